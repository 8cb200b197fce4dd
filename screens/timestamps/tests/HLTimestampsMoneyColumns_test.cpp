// The time-entry list's money columns: the columns whose members the entry, its project or its user marks as money,
// and only those, are withheld from a user without "Preise sichtbar", in the header and in ColumnsAvailable.
#include "screens/timestamps/HLTimestampsCells.h"
#include "screens/timestamps/HLTreeTimestampsBase.h"

#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestMoneyColumns.h"

#include <gtest/gtest.h>

#include <memory>

namespace hl {

TEST(TimestampsMoneyColumns, OnlyTheColumnsOfMarkedMembersNeedThePricesRight) {
    const auto listFor = [](bool prices) {
        auto list = std::make_unique<TqdHLTreeTimestampsBase>();
        list->Env.Context = test::DesktopContextPtr(
            {.Rights = [prices](const std::string& r) { return prices || r != hlrights::PricesVisible; }});
        list->OptionsExt.Include(hltsCanStartStopProject);
        list->ColumnsAvailable = TqdHLTreeTimestampsColumns::FromBits(~0ULL);
        list->FitColumnsToRights();
        return list;
    };
    const auto with = listFor(true), without = listFor(false);
    test::ExpectMoneyColumns(tscActions + 1, &TqdHLTreeTimestampsBase::ColumnShows,
                             {tscPriceIntern, tscPriceExtern, tscPricePerUnit},
                             [&](int column, bool prices) { return (prices ? with : without)->ColumnMayShow(column); });
    for (auto c : {hltsPriceIntern, hltsPriceExtern, hltsPricePerUnitExtern}) {
        EXPECT_TRUE(with->ColumnsAvailable.Contains(c)) << int(c);
        EXPECT_FALSE(without->ColumnsAvailable.Contains(c)) << int(c);
    }
    EXPECT_TRUE(without->ColumnsAvailable.Contains(hltsBillingUnit));
    EXPECT_TRUE(without->ColumnsAvailable.Contains(hltsMinutes));
}

} // namespace hl
