// The project list's money columns: the columns whose members the project (or its user) marks as money, and only
// those, are withheld from a user without "Preise sichtbar", in the header and in ColumnsAvailable.
#include "screens/projects/HLTreeProjectsBase.h"

#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestMoneyColumns.h"

#include <gtest/gtest.h>

#include <memory>

namespace hl {

TEST(ProjectsMoneyColumns, OnlyTheColumnsOfMarkedMembersNeedThePricesRight) {
    const auto listFor = [](bool prices) {
        THLProjectsEnvironment env;
        env.Context = test::DesktopContextPtr(
            {.Rights = [prices](const std::string& r) { return prices || r != hlrights::PricesVisible; }});
        env.UseProjectAssignments = true;
        env.PricetablesAllowed = true;
        env.TelephonyActive = true;
        auto list = std::make_unique<TqdHLTreeProjectsBase>(env);
        list->SetColumnsAvailable(TqdHLTreeProjectsColumns::FromBits(~0ULL));
        list->FitColumnsToRights();
        return list;
    };
    const auto with = listFor(true), without = listFor(false);
    test::ExpectMoneyColumns(kHLProjectsColumnCount, &TqdHLTreeProjectsBase::ColumnShows,
                             {vtcFlatrate, vtcPricePerBillingUnit},
                             [&](int column, bool prices) { return (prices ? with : without)->ColumnMayShow(column); });
    for (auto c : {hlpcFlatrate, hlpcPricePerBillingUnit}) {
        EXPECT_TRUE(with->ColumnsAvailable().Contains(c)) << int(c);
        EXPECT_FALSE(without->ColumnsAvailable().Contains(c)) << int(c);
    }
    EXPECT_TRUE(without->ColumnsAvailable().Contains(hlpcBillingUnit));
}

} // namespace hl
