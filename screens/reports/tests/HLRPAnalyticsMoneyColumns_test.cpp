// The money columns of the analytics and the sums lists: the columns whose sums are made of members the records mark
// as money, and only those, are withheld from a user without "Preise sichtbar", in the header and in
// ColumnsAvailable.
#include "screens/reports/HLRPAnalytics.h"
#include "screens/reports/HLRPSumsList.h"

#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestMoneyColumns.h"

#include "core/qdFuncsMemIni.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace hl {

// Builds two lists that differ only in the answer to the price right, then compares the declared
// columns and the ColumnsAvailable set of both. A column that is withheld without being in the
// money set should fail just like a money column that stays visible.
TEST(AnalyticsMoneyColumns, OnlyTheColumnsOfMarkedMembersNeedThePricesRight) {
    const auto listFor = [](bool prices) {
        auto list = std::make_unique<TqdHLTreeReportingAnalytics>();
        // Every right except PricesVisible is granted in both lists, so a difference between them
        // can only come from that one right.
        list->Env.Context =
            test::DesktopContextPtr({.User = THLUserContext(), .Rights = [prices](const std::string& r) {
                                         return prices || r != hlrights::PricesVisible;
                                     }});
        // All modules count as active, which keeps module checks from hiding a column and blurring
        // the result.
        list->Env.ModuleActive = [](const THLAnalyticsEnvironment&, const char*) { return true; };
        // Starts with all 64 bits set, so that a column absent afterwards was taken away by
        // FitColumnsToRights and was not simply never switched on.
        list->ColumnsAvailable = TqdHLTreeReportingAnalysisColumns::FromBits(~0ULL);
        list->FitColumnsToRights();
        return list;
    };
    const auto with = listFor(true), without = listFor(false);
    THLTreeColumns withColumns, withoutColumns;
    HLAnalyticsDeclareColumns(*with, withColumns);
    HLAnalyticsDeclareColumns(*without, withoutColumns);
    const std::set<int> money = {acProfitPercentage, acProfit,       acFlatrate, acExtern,
                                 acPriceEstimated,   acProjectItems, acIntern};
    // acProgress + 1 is the number of columns up to and including acProgress; a column added
    // behind it needs a new bound here. The callback picks the declaration made with or without
    // the price right.
    test::ExpectMoneyColumns(acProgress + 1, &TqdHLTreeReportingAnalytics::ColumnShows, money,
                             [&](int column, bool prices) {
                                 return (prices ? withColumns : withoutColumns).at(std::size_t(column)).Allowed;
                             });
    // ColumnsAvailable has its own enum, separate from the column numbers used above, so the same
    // seven money columns are listed again in its terms.
    for (auto c : {hlrpaProfitPercentage, hlrpaTotalPriceProfit, hlrpaTotalPriceFlatrate, hlrpaTotalExtern,
                   hlrpaTotalPriceEstimated, hlrpaTotalPriceProjectItems, hlrpaTotalIntern}) {
        EXPECT_TRUE(with->ColumnsAvailable.Contains(c)) << int(c);
        EXPECT_FALSE(without->ColumnsAvailable.Contains(c)) << int(c);
    }
    // Counter-check: time and progress hold no amounts and must survive, which a fit that cleared
    // the whole set would fail.
    EXPECT_TRUE(without->ColumnsAvailable.Contains(hlrpaMinutesNeeded));
    EXPECT_TRUE(without->ColumnsAvailable.Contains(hlrpaProgress));
}

// The same comparison for the sums list, where the test reaches the rights filter through
// ReadUserparams instead of a direct call.
TEST(SumsListMoneyColumns, OnlyTheColumnsOfMarkedMembersNeedThePricesRight) {
    const auto listFor = [](bool prices) {
        auto list = std::make_unique<TqdHLTreeReporting>();
        list->Env.Context =
            test::DesktopContextPtr({.User = THLUserContext(), .Rights = [prices](const std::string& r) {
                                         return prices || r != hlrights::PricesVisible;
                                     }});
        list->ColumnsAvailable = TqdHLTreeReportingColumns::FromBits(~0ULL);
        TqdMemIniFile store;
        // The store has nothing written to it, so no saved user setting takes part.
        // ColumnsAvailable has to be filled before this call, because the checks below expect the
        // money columns to be gone after it.
        list->ReadUserparams(store, "TreeOptions_x");
        return list;
    };
    const auto with = listFor(true), without = listFor(false);
    THLTreeColumns withColumns, withoutColumns;
    HLSumsListDeclareColumns(*with, withColumns);
    HLSumsListDeclareColumns(*without, withoutColumns);
    test::ExpectMoneyColumns(kHLSumsListColumnCount, &TqdHLTreeReporting::ColumnShows,
                             {rpcTotalPriceIntern, rpcTotalPriceExtern, rpcPricePerBillingUnit},
                             [&](int column, bool prices) {
                                 return (prices ? withColumns : withoutColumns).at(std::size_t(column)).Allowed;
                             });
    for (auto c : {hlrpTotalIntern, hlrpTotalExtern, hlrpPricePerBillingUnit}) {
        EXPECT_TRUE(with->ColumnsAvailable.Contains(c)) << int(c);
        EXPECT_FALSE(without->ColumnsAvailable.Contains(c)) << int(c);
    }
    // The billing unit and the currency stand next to the prices but are not amounts, so they stay
    // without the right.
    EXPECT_TRUE(without->ColumnsAvailable.Contains(hlrpBillingUnit));
    EXPECT_TRUE(without->ColumnsAvailable.Contains(hlrpCurrency));
}

} // namespace hl
