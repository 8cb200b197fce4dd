// The command rules of the daily totals list as tables: enabled and visible by rights, settings, the focused row
// and the counters; the toolbar commands; the button texts; next, previous and view mode; the recalculation days.
#include "data/HLDBRightNames.h"
#include "screens/worktime/HLWTDayTotalsCommands.h"

#include "core/datefuncCalendar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hl {
namespace {

// kMe is the logged-in user of every fixture and also the one who sets its stamps; kOther only
// serves as the owner of a row that is not his.
const std::string kMe = "{00000000-0000-0000-0000-000000000001}", kOther = "{00000000-0000-0000-0000-000000000002}";
// The rules get today through the facts or as an argument, so the expected results do not depend
// on the clock. Moving this date changes worked numbers below: the year up to 15 April has 31 + 28
// + 31 + 15 = 105 days.
const TDateTime kToday = EncodeDate(2026, 4, 15);

// The order carries meaning: TFixture compares states with >=, so a later step includes the
// earlier ones. rsRejected stands after rsClosed and is therefore excluded by name in those
// comparisons. A new state needs its place chosen with both in mind.
enum TRowState { rsNone, rsOpen, rsConfirmed, rsApproved, rsClosed, rsRejected };

// Facts holds pointers to the User and the Row of the same object. A test can therefore change Row
// after construction and the rules see it at once, but a copied fixture would still point into the
// one it was copied from. Build each one in place.
struct TFixture {
    THLUserContext User;
    TWorktimetotalRec Row;
    THLWTDayTotalsFacts Facts;

    // The defaults describe a month view with workflow, manual closing and both steps required. A
    // case then departs from them by its rights, its row state or a single changed fact, so a
    // failure points to that one difference.
    TFixture(std::vector<const char*> rights, TRowState state, bool ownRow = true) {
        User.UserNr = kMe;
        THLRightSet set;
        for (const char* r : rights) set.insert(r);
        User.SetRights(set);
        Facts.User = &User;
        Facts.Today = kToday;
        Facts.ViewMode = wtvmMonth;
        Facts.Workflow = true;
        Facts.ConfirmRequired = true;
        Facts.ApproveRequired = true;
        Facts.ClosingMode = wtmecmManual;
        // Every test here runs with these counts at one. A rule that hangs on a count of zero
        // needs a case that sets it.
        Facts.ToConfirm = Facts.ToApprove = Facts.ToAccount = 1;
        Facts.SelectedDays = Facts.DayRows = 1;
        Facts.ReadOnce = true;
        // Without a row the constructor leaves before Focused is set, so the facts keep their
        // default there and Row stays unfilled. The toolbar test uses this to look at rights and
        // options alone.
        if (state == rsNone) return;
        Row.worktimetotal_nr = "{00000000-0000-0000-0000-0000000000D1}";
        Row.user_nr = ownRow ? kMe : kOther;
        // 20 days before 15 April is 26 March, a day of the previous month; the stamps below are
        // dated 10 April, after that month has ended.
        Row.itemdate = kToday - 20;
        const TDateTime d = kToday - 5;
        // Stamps add up: rsApproved sets confirmation and approval, rsClosed all three. They name
        // kMe even when the row belongs to kOther, which gives "take back the own approval" an
        // approval by the logged-in user on someone else's month.
        if (state >= rsConfirmed && state != rsRejected)
            Row.mtr_date_confirmedbyuser = d, Row.mtr_confirmedbyuser_nr = kMe;
        if (state >= rsApproved && state != rsRejected)
            Row.mtr_date_approvedbysupervisor = d, Row.mtr_approvedbysupervisor_nr = kMe;
        if (state == rsClosed) Row.mtr_date_accounted = d, Row.mtr_accountedby_nr = kMe;
        // A rejected row carries the rejection date alone, without confirmation or approval.
        if (state == rsRejected) Row.mtr_date_rejected = d;
        Facts.Focused = &Row;
    }
};

// Each step is allowed only from the state just below it: approving works on rsConfirmed, but
// neither on rsOpen nor a second time on rsApproved. Taking a step back works only until the next
// one is done, so an own confirmation can no longer be withdrawn after approval. For the main
// steps a case without the right stands beside the allowed one.
TEST(WTDayTotalsCommands, MonthClosingStepsNeedTheirRightAndTheRightState) {
    using R = std::vector<const char*>;
    // With all four rights at hand, "confirm another's month" can fail only because of the owner,
    // not for want of a right.
    const R all = {hlrights::MonthEndConfirmOwnTimes, hlrights::MonthEndApproveTimes, hlrights::MonthEndAccountTimes,
                   hlrights::MonthEndRevoke};
    const struct {
        const char* Name;
        int Command;
        R Rights;
        TRowState State;
        bool Own;
        bool Enabled;
    } cases[] = {
        {"confirm own open month", pmcwttConfirmTimes, {hlrights::MonthEndConfirmOwnTimes}, rsOpen, true, true},
        {"confirm without right", pmcwttConfirmTimes, {}, rsOpen, true, false},
        {"confirm another's month", pmcwttConfirmTimes, all, rsOpen, false, false},
        {"approve a confirmed month", pmcwttApproveTimes, {hlrights::MonthEndApproveTimes}, rsConfirmed, false, true},
        {"approve an unconfirmed month", pmcwttApproveTimes, {hlrights::MonthEndApproveTimes}, rsOpen, false, false},
        {"approve twice", pmcwttApproveTimes, {hlrights::MonthEndApproveTimes}, rsApproved, false, false},
        {"close an approved month", pmcwttAccountTimes, {hlrights::MonthEndAccountTimes}, rsApproved, false, true},
        {"close a confirmed month", pmcwttAccountTimes, {hlrights::MonthEndAccountTimes}, rsConfirmed, false, false},
        {"close without right", pmcwttAccountTimes, {hlrights::MonthEndApproveTimes}, rsApproved, false, false},
        {"reject a confirmed month", pmcwttRejectTimes, {hlrights::MonthEndApproveTimes}, rsConfirmed, false, true},
        {"reject a rejected month", pmcwttRejectTimes, {hlrights::MonthEndApproveTimes}, rsRejected, false, false},
        {"withdraw a closing", pmcwttDeleteMonthEndClosing, {hlrights::MonthEndRevoke}, rsClosed, false, true},
        {"withdraw a closing without right", pmcwttDeleteMonthEndClosing, {}, rsClosed, true, false},
        {"take back the own confirmation",
         pmcwttDeleteConfirmation,
         {hlrights::MonthEndConfirmOwnTimes},
         rsConfirmed,
         true,
         true},
        {"take back a confirmation after approval",
         pmcwttDeleteConfirmation,
         {hlrights::MonthEndConfirmOwnTimes},
         rsApproved,
         true,
         false},
        {"take back the own approval",
         pmcwttDeleteApprovement,
         {hlrights::MonthEndApproveTimes},
         rsApproved,
         false,
         true},
        {"take back an approval after closing",
         pmcwttDeleteApprovement,
         {hlrights::MonthEndApproveTimes},
         rsClosed,
         false,
         false},
    };
    for (const auto& c : cases) {
        // A new fixture for each case keeps stamps and rights of one case out of the next.
        TFixture fx(c.Rights, c.State, c.Own);
        EXPECT_EQ(HLWTDayTotalsCheckEnabled(c.Command, fx.Facts), c.Enabled) << c.Name;
    }
    // Nothing is enabled in a disabled list.
    TFixture fx(all, rsConfirmed);
    fx.Facts.Enabled = false;
    EXPECT_FALSE(HLWTDayTotalsCheckEnabled(pmcwttApproveTimes, fx.Facts));
}

// Five states times four commands give 20 checks. The lock begins with the confirmation, not only
// with the closing, and a rejection opens the month again for entries and deletes.
TEST(WTDayTotalsCommands, AClosedMonthIsReadOnlyForEntriesAndDeletes) {
    const std::vector<const char*> rights = {hlrights::AddWorktime, hlrights::DeleteWorktime, hlrights::DeleteDayTotals,
                                             hlrights::AddWorktimeForOthers, hlrights::DeleteWorktimeOfOthers};
    const struct {
        TRowState State;
        bool Enabled;
    } cases[] = {{rsOpen, true}, {rsConfirmed, false}, {rsApproved, false}, {rsClosed, false}, {rsRejected, true}};
    for (const auto& c : cases)
        for (int command : {pmcwttNew, pmcwttNewBreak, pmcwttDelete, pmcwttTimestampAddComes}) {
            TFixture fx(rights, c.State);
            EXPECT_EQ(HLWTDayTotalsCheckEnabled(command, fx.Facts), c.Enabled) << command << " state " << c.State;
        }
    // Another user's day needs the rights for others; a read-only list allows nothing.
    TFixture other({hlrights::AddWorktime, hlrights::DeleteWorktime, hlrights::DeleteDayTotals}, rsOpen, false);
    EXPECT_FALSE(HLWTDayTotalsCheckEnabled(pmcwttNew, other.Facts));
    EXPECT_FALSE(HLWTDayTotalsCheckEnabled(pmcwttDelete, other.Facts));
    // With the list set to kMe as its master user the delete is enabled, although the row still
    // belongs to kOther and the rights for others are still absent.
    other.Facts.MasterUser_Nr = kMe;
    EXPECT_TRUE(HLWTDayTotalsCheckEnabled(pmcwttDelete, other.Facts));
    TFixture ro(rights, rsOpen);
    // Read-only works on both questions: it disables the new entry and hides the delete, even
    // though all rights are given and the month is open.
    ro.Facts.ReadOnly = true;
    EXPECT_FALSE(HLWTDayTotalsCheckEnabled(pmcwttNew, ro.Facts));
    EXPECT_FALSE(HLWTDayTotalsCheckVisible(pmcwttDelete, ro.Facts));
    // A day with sickness takes no entry; one with vacation does.
    TFixture sick(rights, rsOpen);
    sick.Row.absencetype_nr = "{D90A7B19-FD16-4941-8288-0D52EA1CA149}";
    EXPECT_FALSE(HLWTDayTotalsCheckEnabled(pmcwttNew, sick.Facts));
    // Only the absence type changes here; the rule reads it through Facts.Focused, so no new
    // fixture is needed.
    sick.Row.absencetype_nr = wtabsencetypes::U;
    EXPECT_TRUE(HLWTDayTotalsCheckEnabled(pmcwttNew, sick.Facts));
}

// Visibility is asked separately from being enabled. Many cases come in pairs that differ in one
// fact, such as the closing command shown with wtmecmAuto and hidden with wtmecmOff.
TEST(WTDayTotalsCommands, VisibleRules) {
    const struct {
        const char* Name;
        int Command;
        std::vector<const char*> Rights;
        TRowState State;
        // Adjusts the facts after the fixture has set its defaults. An empty function means that
        // the defaults stay; it has to be tested before the call, because calling an empty
        // std::function throws.
        std::function<void(THLWTDayTotalsFacts&)> Change;
        bool Visible;
    } cases[] = {
        {"edit with the right", pmcwttEdit, {hlrights::EditDayTotals}, rsOpen, nullptr, true},
        {"edit without", pmcwttEdit, {}, rsOpen, nullptr, false},
        {"confirm in manual mode", pmcwttConfirmTimes, {hlrights::MonthEndConfirmOwnTimes}, rsOpen, nullptr, true},
        {"confirm without workflow",
         pmcwttConfirmTimes,
         {hlrights::MonthEndConfirmOwnTimes},
         rsOpen,
         [](THLWTDayTotalsFacts& f) { f.Workflow = false; },
         false},
        {"confirm in automatic mode",
         pmcwttConfirmTimes,
         {hlrights::MonthEndConfirmOwnTimes},
         rsOpen,
         [](THLWTDayTotalsFacts& f) { f.ClosingMode = wtmecmAuto; },
         false},
        {"close in automatic mode",
         pmcwttAccountTimes,
         {hlrights::MonthEndAccountTimes},
         rsApproved,
         [](THLWTDayTotalsFacts& f) { f.ClosingMode = wtmecmAuto; },
         true},
        {"close without closing mode",
         pmcwttAccountTimes,
         {hlrights::MonthEndAccountTimes},
         rsApproved,
         [](THLWTDayTotalsFacts& f) { f.ClosingMode = wtmecmOff; },
         false},
        {"ignore errors on an error day",
         pmcwttSetIgnoreError,
         {},
         rsOpen,
         [](THLWTDayTotalsFacts& f) {
             // Focused points to a const record, but the object behind it is the fixture's own
             // non-const Row, so writing through the cast is allowed. The change function gets
             // only the facts and has no other way to the row.
             const_cast<TWorktimetotalRec*>(f.Focused)->warnings.Include(wtwtNotStampedAtAll);
         },
         true},
        {"ignore errors on a clean day", pmcwttSetIgnoreError, {}, rsOpen, nullptr, false},
        {"next in month view",
         pmcwttDateNext,
         {},
         rsNone,
         [](THLWTDayTotalsFacts& f) { f.Options |= HLWTOption(wtoewttShowViewMode); },
         true},
        {"next in view all",
         pmcwttDateNext,
         {},
         rsNone,
         [](THLWTDayTotalsFacts& f) {
             // The option is switched on as in the case before, so that the view mode alone
             // accounts for the hidden button.
             f.Options |= HLWTOption(wtoewttShowViewMode);
             f.ViewMode = wtvmAll;
         },
         false},
        {"date filter only in view all",
         pmcwttFilterDateOpenPopupmenu,
         {},
         rsNone,
         [](THLWTDayTotalsFacts& f) { f.Options |= HLWTOption(wtoewttShowDateFilter); },
         false},
        {"today over a period",
         pmcwttGotoToday,
         {},
         rsNone,
         [](THLWTDayTotalsFacts& f) { f.FilterDateFrom = kToday - 14, f.FilterDateTill = kToday + 16; },
         true},
        {"today over one day",
         pmcwttGotoToday,
         {},
         rsNone,
         [](THLWTDayTotalsFacts& f) { f.FilterDateFrom = f.FilterDateTill = kToday; },
         false},
        {"fill empty days for developers",
         pmcwttFillEmptyDays,
         {},
         rsOpen,
         [](THLWTDayTotalsFacts& f) { f.Developer = true; },
         true},
        {"fill empty days", pmcwttFillEmptyDays, {}, rsOpen, nullptr, false},
    };
    for (const auto& c : cases) {
        TFixture fx(c.Rights, c.State);
        if (c.Change) c.Change(fx.Facts);
        EXPECT_EQ(HLWTDayTotalsCheckVisible(c.Command, fx.Facts), c.Visible) << c.Name;
    }
    // Today's row does not go to today.
    TFixture fx({}, rsOpen);
    EXPECT_TRUE(HLWTDayTotalsCheckEnabled(pmcwttGotoToday, fx.Facts));
    // The row stood at 26 March until now, which gave the command somewhere to go; on today's own
    // row it is disabled.
    fx.Row.itemdate = kToday;
    EXPECT_FALSE(HLWTDayTotalsCheckEnabled(pmcwttGotoToday, fx.Facts));
}

// Both fixtures have no focused row, so the set depends on rights, settings and options only. The
// lists name commands that must be in the set and commands that must not; one named in neither is
// not checked.
TEST(WTDayTotalsCommands, ToolbarCommandsByRightsAndOptions) {
    TFixture plain({}, rsNone);
    plain.Facts.Workflow = false;
    TqdWTTreeWorktimeTotalsPopupmenuCommands set = HLWTDayTotalsAvailableCommands(plain.Facts, true);
    for (int c : {pmcwttRefresh, pmcwttCollapseAll, pmcwttExpandAll, pmcwttViewModeOpenPopupmenu, pmcwttDateNext,
                  pmcwttDatePrevious, pmcwttGroupByOpenPopupmenu, pmcwttOptionsOpenPopupmenu, pmcwttGotoToday,
                  pmcwttFilterStatusOpenPopupmenu})
        EXPECT_TRUE(set.test(c)) << c;
    for (int c : {pmcwttNew, pmcwttEdit, pmcwttDelete, pmcwttPrint, pmcwttConfirmTimes, pmcwttAccountTimes,
                  pmcwttNewBreak, pmcwttFilterDateOpenPopupmenu})
        EXPECT_FALSE(set.test(c)) << c;
    TFixture full({hlrights::AddWorktime, hlrights::EditDayTotals, hlrights::DeleteDayTotals, hlrights::ViewDayTotals,
                   hlrights::MonthEndConfirmOwnTimes, hlrights::MonthEndApproveTimes},
                  rsNone);
    set = HLWTDayTotalsAvailableCommands(full.Facts, false);
    for (int c : {pmcwttNew, pmcwttTimestampAddComes, pmcwttEdit, pmcwttDelete, pmcwttNewBreak, pmcwttPrint,
                  pmcwttConfirmTimes, pmcwttDeleteConfirmation, pmcwttApproveTimes, pmcwttRejectTimes})
        EXPECT_TRUE(set.test(c)) << c;
    EXPECT_FALSE(set.test(pmcwttAccountTimes));
    // The rights of this user do not include MonthEndAccountTimes, hence the missing command just
    // before. OwnClosing alone brings it into the set, without that right.
    full.Facts.OwnClosing = true;
    EXPECT_TRUE(HLWTDayTotalsAvailableCommands(full.Facts, false).test(pmcwttAccountTimes));
}

TEST(WTDayTotalsCommands, ButtonTexts) {
    // Only year and month are filled in. The first expected texts thus also pin the filter's
    // defaults: grouping by user and the month view.
    THLWTDayTotalsFilter f;
    f.FilterYear = 2026;
    f.FilterMonth = 3;
    THLWTDayTotalsButtonTexts t = HLWTDayTotalsButtonTexts(f);
    EXPECT_EQ(t.GroupBy, "G:Mitarbeiter");
    EXPECT_EQ(t.ViewMode, "A:Monat");
    EXPECT_EQ(t.Next, "Monat +");
    EXPECT_EQ(t.Previous, "Monat -");
    EXPECT_EQ(t.GroupByImage, 106);
    EXPECT_EQ(HLWTDayTotalsViewModeText(f), "März 2026");
    // Without a period there is nothing to name, so the view mode, next and previous buttons fall
    // back to their general captions. The same filter object is carried on through the test, and
    // each block builds on the values set before it.
    f.ViewMode = wtvmAll;
    f.MasterUser_Nr = kMe; // one user: no user groups
    f.FilterStatus = wtfswttErrors;
    f.FilterDate = hlfdDateLastMonth;
    t = HLWTDayTotalsButtonTexts(f);
    EXPECT_EQ(t.GroupBy, "Gruppierung");
    EXPECT_EQ(t.ViewMode, "Anzeige");
    EXPECT_EQ(t.Next, "Weiter");
    EXPECT_EQ(t.Previous, "Zurück");
    EXPECT_EQ(t.GroupByImage, 65);
    EXPECT_EQ(t.FilterStatusImage, 124);
    EXPECT_EQ(t.FilterDateImage, 123);
    EXPECT_EQ(HLWTDayTotalsViewModeText(f), "Alles");
    f.ViewMode = wtvmWeek;
    // The year still comes from the top of the test, which is why week 12 reads "KW 12/2026".
    f.FilterWeek = 12;
    EXPECT_EQ(HLWTDayTotalsViewModeText(f), "KW 12/2026");
    EXPECT_EQ(HLWTDayTotalsGroupByText(wtgbwttMonthtotalRequest), "Monatsabschluss");
}

// A step past the end of a year carries into the year: December 2026 plus one is January 2027. For
// weeks the length of the year counts: 2020 has 53 weeks, so week 52 goes on to 53 and only then
// to week 1 of 2021, while 2025 ends with week 52. Going back from week 1 of 2021 must land on 53
// again.
TEST(WTDayTotalsCommands, NextAndPreviousPeriod) {
    const struct {
        TqdWTTreeWorktimeTotalsViewMode Mode;
        int Year, Month, Week, Step;
        // All three values are compared, including those the mode does not step: a year step from
        // May 2026 keeps May, and a week step across the year leaves the month alone.
        int ExpYear, ExpMonth, ExpWeek;
    } cases[] = {
        {wtvmMonth, 2026, 12, 1, 1, 2027, 1, 1}, {wtvmMonth, 2026, 1, 1, -1, 2025, 12, 1},
        {wtvmMonth, 2026, 5, 1, 1, 2026, 6, 1},  {wtvmYear, 2026, 5, 1, -1, 2025, 5, 1},
        {wtvmWeek, 2020, 1, 52, 1, 2020, 1, 53}, {wtvmWeek, 2020, 1, 53, 1, 2021, 1, 1},
        {wtvmWeek, 2025, 1, 52, 1, 2026, 1, 1},  {wtvmWeek, 2021, 1, 1, -1, 2020, 1, 53},
    };
    for (const auto& c : cases) {
        THLWTDayTotalsFilter f;
        f.ViewMode = c.Mode;
        f.FilterYear = c.Year;
        f.FilterMonth = c.Month;
        f.FilterWeek = c.Week;
        HLWTDayTotalsStepPeriod(f, c.Step);
        EXPECT_EQ(f.FilterYear, c.ExpYear) << c.Year << "/" << c.Month << "/" << c.Week << " " << c.Step;
        EXPECT_EQ(f.FilterMonth, c.ExpMonth) << c.Year << "/" << c.Month << "/" << c.Week << " " << c.Step;
        EXPECT_EQ(f.FilterWeek, c.ExpWeek) << c.Year << "/" << c.Month << "/" << c.Week << " " << c.Step;
    }
}

// Changing the view mode takes year, month and week from the start of the shown period: 18 March
// 2026 gives month 3 and week 12.
TEST(WTDayTotalsCommands, ViewModeFollowsTheShownDateAndMayMoveTheGrouping) {
    THLWTDayTotalsFilter f;
    // With the grouping option off, the view mode decides the grouping: months in the year view,
    // none in the month view.
    f.OptionsExt &= ~HLWTOption(wtoewttShowGroupBy);
    f.GroupBy = wtgbwttWeek;
    f.FilterDateFrom = EncodeDate(2026, 3, 18);
    HLWTDayTotalsSetViewMode(f, wtvmYear);
    EXPECT_EQ(f.ViewMode, wtvmYear);
    EXPECT_EQ(f.GroupBy, wtgbwttMonth);
    EXPECT_EQ(f.FilterMonth, 3);
    EXPECT_EQ(f.FilterWeek, 12);
    EXPECT_EQ(f.FilterYear, 2026);
    HLWTDayTotalsSetViewMode(f, wtvmMonth);
    EXPECT_EQ(f.GroupBy, wtgbwttNone);
    f.OptionsExt |= HLWTOption(wtoewttShowGroupBy);
    // The call before left the grouping at none. Setting it to week again gives the last check a
    // value that the year view would otherwise have replaced by month.
    f.GroupBy = wtgbwttWeek;
    HLWTDayTotalsSetViewMode(f, wtvmYear);
    EXPECT_EQ(f.GroupBy, wtgbwttWeek); // the user picks the grouping himself
}

// Only the year command is cut off at today here: May 2026 lies wholly after 15 April and still
// gives its 31 days. A past year is complete with 365 days, and the week runs from Monday to
// Sunday around the given day.
TEST(WTDayTotalsCommands, RecalculationDaysAndCaptions) {
    const TDateTime day = EncodeDate(2026, 4, 8); // a Wednesday
    const struct {
        int Command;
        TDateTime Day;
        std::size_t Count;
        TDateTime First, Last;
    } cases[] = {
        {pmcwttRecalcDay, day, 1, day, day},
        {pmcwttRecalcWeek, day, 7, EncodeDate(2026, 4, 6), EncodeDate(2026, 4, 12)},
        {pmcwttRecalcMonth, EncodeDate(2026, 5, 3), 31, EncodeDate(2026, 5, 1), EncodeDate(2026, 5, 31)},
        {pmcwttRecalcYear, day, 105, EncodeDate(2026, 1, 1), kToday}, // stops at today
        {pmcwttRecalcYear, EncodeDate(2025, 6, 1), 365, EncodeDate(2025, 1, 1), EncodeDate(2025, 12, 31)},
    };
    for (const auto& c : cases) {
        const std::vector<TDateTime> days = HLWTDayTotalsRecalcDays(c.Command, c.Day, kToday);
        // The count has to stop the test on failure, since front() and back() on an empty vector
        // are undefined.
        ASSERT_EQ(days.size(), c.Count) << c.Command;
        EXPECT_EQ(days.front(), c.First) << c.Command;
        EXPECT_EQ(days.back(), c.Last) << c.Command;
    }
    // A day of zero gives no days at all instead of a calculation around the zero date.
    EXPECT_TRUE(HLWTDayTotalsRecalcDays(pmcwttRecalcDay, 0, kToday).empty());
    // kMe stands in the list twice on purpose: the suffix counts entries, not different users, and
    // so says 3. A single user gets no suffix even with the flag set.
    const std::string three = kMe + ";" + kOther + ";" + kMe;
    EXPECT_EQ(HLWTDayTotalsRecalcSuffix(three, true), " (3 Mitarbeiter)");
    EXPECT_EQ(HLWTDayTotalsRecalcSuffix(three, false), "");
    EXPECT_EQ(HLWTDayTotalsRecalcSuffix(kMe, true), "");
}

} // namespace
} // namespace hl
