// The user dialog's page "Arbeitszeiterfassung": which tabs and whether the page show, and the month filter of
// "Arbeitszeiten" (the months around the turn of the year, the last day of February in a leap year).
#include "screens/users/HLUserEditWorktime.h"

#include <gtest/gtest.h>

#include <string>

namespace hl {
namespace {

// Each row turns the facts into a seven-character string of 1s and 0s and compares it with the
// expected one, so a mismatch shows at once which tab or page flag differs.
TEST(UserEditWorktime, TabsAndPageFollowModuleAccessAndRights) {
    struct TCase {
        const char* Name;
        THLUserEditWorktimeFacts Facts;
        // Only PageVisible receives this value; the tabs do not depend on it. With every right, 0
        // and 2 show the page, while 1 hides it and leaves all six tab flags at 1.
        int Accessmode;
        // Arbeitszeiten, Tagessummen, Beschäftigungen, Überstundenkonto, Urlaubskonto, Urlaubsanträge, page
        const char* Expected;
    };
    // The eight flags are positional and all bool, so swapping two still compiles and silently
    // tests another case. Their order is module, access, then the rights in tab order, and last
    // the setting for requests.
    const auto facts = [](bool module, bool access, bool totals, bool employments, bool overtimes, bool vacation,
                          bool requests, bool requestsActive) {
        THLUserEditWorktimeFacts f;
        f.WorktimeModule = module;
        f.ViewerHasWorktime = access;
        f.ViewDayTotals = totals;
        f.ViewEmployments = employments;
        f.ViewOvertimes = overtimes;
        f.ViewVacation = vacation;
        f.ViewVacationRequests = requests;
        f.VacationRequestsActive = requestsActive;
        return f;
    };
    // "no right" still yields 1000000: the first tab needs just the module and the viewer's
    // access. Neither that tab nor the requests tab brings up the page, but the employments alone
    // do (1010001).
    const TCase cases[] = {
        {"every right", facts(true, true, true, true, true, true, true, true), 0, "1111111"},
        {"work time only", facts(true, true, true, true, true, true, true, true), 2, "1111111"},
        {"project time only: no page", facts(true, true, true, true, true, true, true, true), 1, "1111110"},
        {"module off", facts(false, true, true, true, true, true, true, true), 0, "0000000"},
        {"viewer without work-time access", facts(true, false, true, true, true, true, true, true), 0, "0000000"},
        {"requests off in the settings", facts(true, true, true, true, true, true, true, false), 0, "1111101"},
        {"only the employments", facts(true, true, false, true, false, false, false, false), 0, "1010001"},
        {"only the requests: no page", facts(true, true, false, false, false, false, true, true), 0, "1000010"},
        {"no right", facts(true, true, false, false, false, false, false, false), 0, "1000000"},
    };
    for (const TCase& c : cases) {
        const THLUserEditWorktimeRules rules(c.Facts);
        std::string got;
        // The day totals have their own query instead of a tab value, so their digit is added
        // right after hluwtWorktimes; elsewhere it would shift the string against Expected.
        for (THLUserEditWorktimeTab tab : {hluwtWorktimes, hluwtEmployments}) {
            got += rules.TabVisible(tab) ? '1' : '0';
            if (tab == hluwtWorktimes) got += rules.DayTotalsVisible() ? '1' : '0';
        }
        for (THLUserEditWorktimeTab tab : {hluwtOvertimes, hluwtVacation, hluwtVacationRequests})
            got += rules.TabVisible(tab) ? '1' : '0';
        got += rules.PageVisible(c.Accessmode) ? '1' : '0';
        EXPECT_EQ(got, c.Expected) << c.Name;
    }
}

TEST(UserEditWorktime, MonthNavigationAndRange) {
    struct TCase {
        THLUserEditMonth Month, Next, Previous;
        int LastDay;
    };
    // 2100 is divisible by 4 and by 100 but not by 400, so a leap-year check on 4 alone would fail
    // here.
    const TCase cases[] = {
        {{2026, 12}, {2027, 1}, {2026, 11}, 31}, {{2026, 1}, {2026, 2}, {2025, 12}, 31},
        {{2024, 2}, {2024, 3}, {2024, 1}, 29},                                          // leap year
        {{2026, 2}, {2026, 3}, {2026, 1}, 28},   {{2100, 2}, {2100, 3}, {2100, 1}, 28}, // no leap year
        {{2026, 4}, {2026, 5}, {2026, 3}, 30},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(HLUserEditNextMonth(c.Month), c.Next) << c.Month.Year << "-" << c.Month.Month;
        EXPECT_EQ(HLUserEditPreviousMonth(c.Month), c.Previous) << c.Month.Year << "-" << c.Month.Month;
        // Both bounds are days within the month: {2026, 12} gives 1 December to 31 December, not 1
        // January.
        const THLUserEditListFilter f = HLUserEditListFilterFor("{U}", c.Month, "Text");
        EXPECT_EQ(f.From, EncodeDate(c.Month.Year, c.Month.Month, 1));
        EXPECT_EQ(f.Till, EncodeDate(c.Month.Year, c.Month.Month, c.LastDay));
        EXPECT_EQ(f.User_nr, "{U}");
        EXPECT_EQ(f.Text, "Text");
    }
    // The day is dropped. The parentheses around the expected value are needed because the
    // preprocessor would otherwise split the macro arguments at the comma inside the braces.
    EXPECT_EQ(HLUserEditCurrentMonth(EncodeDate(2026, 12, 29)), (THLUserEditMonth{2026, 12}));
}

} // namespace
} // namespace hl
