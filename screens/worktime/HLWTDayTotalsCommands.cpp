/*
 * Decides which commands of the daily totals list are enabled, visible or offered, and handles the
 * filter behind the buttons: captions, stepping the period, changing the view mode and the days a
 * recalculation covers. The command functions wrap the caller's facts in a short-lived TTerms,
 * which works out the user's relation to the focused row and the row's closing state once;
 * EnabledRule and VisibleRule then answer per command number. The two rule sets are separate, so a
 * command can be visible and still disabled. The filter functions share no state: stepping and
 * mode changes alter the caller's filter in place, the others return new values.
 */
#include "screens/worktime/HLWTDayTotalsCommands.h"

#include "core/HLRunTime.h"
#include "core/datefuncCalendar.h"
#include "core/qdFuncsGUID.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsRights.h"

#include <cstdio>

namespace hl {

namespace {

// The focused row and the user as the rules name them.
struct TTerms {
    // Held by reference, so the facts must outlive the terms. The members below are initialised in
    // their declared order, and Own, MasterIsMe and the row flags read Row and Me; keep those two
    // first.
    const THLWTDayTotalsFacts& F;
    const TWorktimetotalRec* Row;
    std::string Me;
    // Without a focused row all row flags are false. A rule that asks for a set flag is thereby
    // refused by itself, but a negated one such as !Approved comes out true, which is why such
    // rules also test the row. Own and MasterIsMe demand a non-empty Me, so a missing user never
    // matches a row or filter with a blank user number.
    bool Admin, Own, MasterIsMe, Confirmed, Approved, Closed, Rejected, InClosed;
    // True for manual and automatic closing alike; rules that apply to manual closing only compare
    // ClosingMode themselves.
    bool ClosingOn;

    explicit TTerms(const THLWTDayTotalsFacts& f)
        : F(f), Row(f.Focused), Me(f.User ? f.User->UserNr : std::string()), Admin(f.User && f.User->Admin),
          Own(Row && !Me.empty() && Row->user_nr == Me), MasterIsMe(!Me.empty() && f.MasterUser_Nr == Me),
          Confirmed(Row && Row->mtr_date_confirmedbyuser != 0),
          Approved(Row && Row->mtr_date_approvedbysupervisor != 0), Closed(Row && Row->mtr_date_accounted != 0),
          Rejected(Row && Row->mtr_date_rejected != 0), InClosed(Row && Row->InClosedMonth()),
          ClosingOn(f.ClosingMode == wtmecmManual || f.ClosingMode == wtmecmAuto) {}
    // Without a user every right is refused. Admin is not consulted here, so rules that favour
    // administrators name t.Admin separately.
    bool Has(const char* right) const { return F.User && HLUserHasRightByRules(*F.User, right); }
    bool Option(TqdWTTreeWorktimeTotalsOptionExt o) const { return HLWTHasOption(F.Options, o); }
    // The row's absence allows entering times: none, vacation, holiday or short-time work.
    bool AbsenceAllowsTimes() const {
        // No row and no absence both count as free for times, so adding is not blocked on an empty
        // list.
        if (!Row || HLCheckGuidEmpty(Row->absencetype_nr)) return true;
        for (const char* t : {wtabsencetypes::U, wtabsencetypes::UHalf, wtabsencetypes::F, wtabsencetypes::FHalf,
                              wtabsencetypes::KUG, wtabsencetypes::KUGHalf})
            if (Row->absencetype_nr == t) return true;
        return false;
    }
};

// Tells whether a command can run now, given rights, selection and the state of the focused row.
// Commands without a case are enabled, so a new command that needs a condition must get its own
// case.
bool EnabledRule(int command, const TTerms& t) {
    const THLWTDayTotalsFacts& f = t.F;
    const TWorktimetotalRec* row = t.Row;
    const bool notAll = f.ViewMode != wtvmAll;
    switch (command) {
    case pmcwttNew:
    case pmcwttTimestampAddComes:
        // Three ways to be entitled: the right to add for others, a filter set to exactly the
        // user, or a focused row of the user. With no row focused Own is false, so one of the
        // first two must hold.
        return t.Has(hlrights::AddWorktime) && !f.DisabledNew && !f.ReadOnly &&
               (t.Has(hlrights::AddWorktimeForOthers) || t.MasterIsMe || t.Own) && !t.InClosed &&
               t.AbsenceAllowsTimes();
    case pmcwttNewBreak:
    case pmcwttTimestampAddLeaves:
        // A break or a leaving stamp needs an existing row to belong to; beyond that the
        // conditions of pmcwttNew apply unchanged.
        return row && EnabledRule(pmcwttNew, t);
    case pmcwttEdit:
        // Two different things can be edited: a stored day, which needs a key and exactly one
        // selected day, or the person behind a user or month request row, which needs the right to
        // view users and a filled user number.
        return !f.DisabledEdit && !f.ReadOnly && row &&
               ((t.Has(hlrights::ViewDayTotals) && !row->worktimetotal_nr.empty() && f.SelectedDays == 1) ||
                (t.Has(hlrights::ViewUsers) &&
                 (row->Nodetype == ntwttUser || row->Nodetype == ntwttMonthtotalRequest) &&
                 HLCheckGuidNotEmpty(row->user_nr)));
    case pmcwttDelete:
        return t.Has(hlrights::DeleteDayTotals) && t.Has(hlrights::DeleteWorktime) && !f.DisabledDelete &&
               f.SelectedDays >= 1 && !f.ReadOnly &&
               (t.Has(hlrights::DeleteWorktimeOfOthers) || t.MasterIsMe || t.Own) && !t.InClosed;
    case pmcwttPrint:
        return t.Has(hlrights::ViewDayTotals) && f.ReadOnce && f.DayRows > 0;
    case pmcwttCollapseAll:
        return f.AnyExpanded;
    case pmcwttExpandAll:
        return f.NodeCount > 1 && f.TopLevelHasChildren;
    case pmcwttExportToExcel:
        return f.DayRows > 0;
    case pmcwttImportProjecttimes:
        return t.Has(hlrights::WorktimeFromTimeEntries) && !f.ReadOnly;
    case pmcwttOpenUser:
        return row && !row->user_nr.empty();
    case pmcwttFillEmptyDays:
        return row != nullptr;
    // Confirming works on a week or month view only; the year and the unfiltered view refuse it
    // even when ToConfirm is above 0.
    case pmcwttConfirmTimes:
        return f.ToConfirm > 0 && t.Has(hlrights::MonthEndConfirmOwnTimes) &&
               (f.ViewMode == wtvmWeek || f.ViewMode == wtvmMonth) && (t.Admin || t.MasterIsMe || t.Own);
    case pmcwttApproveTimes:
        // Approval follows confirmation, but a missing confirmation blocks it only where
        // ConfirmRequired is set.
        return f.ToApprove > 0 && t.Has(hlrights::MonthEndApproveTimes) && notAll && row &&
               (t.Confirmed || !f.ConfirmRequired) && !t.Approved && !t.Closed;
    case pmcwttAccountTimes: {
        if (f.ToAccount <= 0 || !notAll || !row) return false;
        // A closer is an administrator or a holder of the accounting right. With OwnClosing and no
        // workflow the owner of the row may close too; in every other setup only a closer passes.
        const bool closer = t.Admin || t.Has(hlrights::MonthEndAccountTimes);
        if (f.OwnClosing && !f.Workflow ? !t.Own && !closer : !closer) return false;
        // The order of confirm, approve, account is checked only with the workflow. For example,
        // with both steps required, a confirmed but unapproved row stops at the next line.
        if (!f.Workflow) return true;
        return (t.Confirmed || !f.ConfirmRequired) && (t.Approved || !f.ApproveRequired) && !t.Closed;
    }
    case pmcwttRejectTimes:
        return row && notAll && (t.Confirmed || !f.ConfirmRequired) && !t.Approved && !t.Closed && !t.Rejected &&
               (t.Has(hlrights::MonthEndApproveTimes) || t.Has(hlrights::MonthEndAccountTimes));
    case pmcwttDeleteMonthEndClosing:
        // Somebody who closed their own month may reopen it only if they were also the one who
        // accounted it; anyone else needs the accounting or the revoke right.
        return row && t.Closed &&
               ((f.OwnClosing && !f.Workflow && t.Own && row->mtr_accountedby_nr == t.Me) ||
                t.Has(hlrights::MonthEndAccountTimes) || t.Has(hlrights::MonthEndRevoke));
    case pmcwttDeleteConfirmation:
        // The confirmation must carry the user's own number, for administrators as well, and it
        // can be withdrawn only while no later step, approval or accounting, has been set.
        return row && t.Confirmed && !t.Approved && !t.Closed && (t.Admin || t.Own) &&
               row->mtr_confirmedbyuser_nr == t.Me && t.Has(hlrights::MonthEndConfirmOwnTimes);
    case pmcwttDeleteApprovement:
        // Where approval is not required the Approved date may be missing, but the approver's
        // number must still be the user's.
        return row && (t.Approved || !f.ApproveRequired) && !t.Closed && row->mtr_approvedbysupervisor_nr == t.Me &&
               t.Has(hlrights::MonthEndApproveTimes);
    case pmcwttGotoToday:
        // Disabled only when the focused row is today's; DateOf drops the time from Today so that
        // whole days are compared.
        return !row || row->itemdate != DateOf(f.Today);
    default:
        return true;
    }
}

// Tells whether a command is shown. Several conditions of EnabledRule are left out here, so
// printing, for instance, stays visible but disabled while there are no day rows. Commands without
// a case are visible.
bool VisibleRule(int command, const TTerms& t) {
    const THLWTDayTotalsFacts& f = t.F;
    const TWorktimetotalRec* row = t.Row;
    const bool manual = f.ClosingMode == wtmecmManual;
    switch (command) {
    case pmcwttNew:
    case pmcwttNewBreak:
    case pmcwttTimestampAddComes:
        return t.Has(hlrights::AddWorktime) && !f.DisabledNew && !f.ReadOnly;
    case pmcwttEdit:
        return t.Has(hlrights::EditDayTotals) && !f.DisabledEdit && !f.ReadOnly;
    case pmcwttDelete:
        return t.Has(hlrights::DeleteDayTotals) && t.Has(hlrights::DeleteWorktime) && !f.DisabledDelete && !f.ReadOnly;
    case pmcwttPrint:
        return t.Has(hlrights::ViewDayTotals) && !f.DisabledPrint;
    case pmcwttRefresh:
        return f.ShowButtonRefresh;
    case pmcwttCollapseAll:
    case pmcwttExpandAll:
        return f.TopLevelHasChildren;
    case pmcwttExportToExcel:
        return t.Has(hlrights::ExportData) && f.ExcelInUse && !f.DisabledExport;
    case pmcwttImportProjecttimes:
        return t.Has(hlrights::WorktimeFromTimeEntries) && !f.ReadOnly;
    case pmcwttViewModeOpenPopupmenu:
        return t.Option(wtoewttShowViewMode);
    case pmcwttSetIgnoreError:
        return row && row->HasErrors();
    case pmcwttFillEmptyDays:
        return f.Developer && row;
    case pmcwttConfirmTimes:
        // Confirming, approving and rejecting show only with manual closing and the workflow;
        // accounting below also shows with automatic closing.
        return manual && (t.MasterIsMe || t.Own || t.Admin) && t.Has(hlrights::MonthEndConfirmOwnTimes) && f.Workflow &&
               f.ToConfirm > 0;
    case pmcwttApproveTimes:
        return manual && t.Has(hlrights::MonthEndApproveTimes) && f.Workflow && f.ToApprove > 0;
    case pmcwttAccountTimes:
        // Three independent grounds: own closing without workflow, being an administrator, or the
        // accounting right with something left to account. The first two do not look at ToAccount,
        // which EnabledRule checks.
        return t.ClosingOn && ((f.OwnClosing && !f.Workflow) || t.Admin ||
                               (t.Has(hlrights::MonthEndAccountTimes) && f.Workflow && f.ToAccount > 0));
    case pmcwttRejectTimes:
        return row && manual && t.Confirmed && !t.Closed &&
               (t.Has(hlrights::MonthEndApproveTimes) || t.Has(hlrights::MonthEndAccountTimes)) && f.Workflow;
    case pmcwttDeleteMonthEndClosing:
        return row && t.Closed && t.ClosingOn &&
               ((f.OwnClosing && !f.Workflow && t.Own && row->mtr_accountedby_nr == t.Me) ||
                t.Has(hlrights::MonthEndAccountTimes) || t.Has(hlrights::MonthEndRevoke));
    case pmcwttDeleteConfirmation:
        // An administrator also sees this for confirmations given by others, while EnabledRule
        // enables it only for the user's own.
        return row && t.Confirmed && !t.Approved && !t.Closed && (t.Own || t.Admin) && t.ClosingOn &&
               (row->mtr_confirmedbyuser_nr == t.Me || t.Admin) && t.Has(hlrights::MonthEndConfirmOwnTimes) &&
               f.Workflow;
    case pmcwttDeleteApprovement:
        return row && t.ClosingOn && (t.Approved || !f.ApproveRequired) && !t.Closed &&
               (row->mtr_approvedbysupervisor_nr == t.Me || t.Admin) && t.Has(hlrights::MonthEndApproveTimes) &&
               f.Workflow;
    case pmcwttTimestampAddLeaves:
        return row && VisibleRule(pmcwttNew, t);
    case pmcwttWriteFixedBreaksToDatabase:
        return row && f.FocusedFixBreak && (t.Has(hlrights::EditDayTotals) || t.Admin);
    case pmcwttFilterStatusOpenPopupmenu:
        return t.Option(wtoewttShowFilterStatus);
    case pmcwttDateNext:
    case pmcwttDatePrevious:
        // Stepping and the free date filter exclude each other: the previous and next buttons need
        // a week, month or year view, pmcwttFilterDateOpenPopupmenu needs wtvmAll.
        return f.ViewMode != wtvmAll && t.Option(wtoewttShowViewMode);
    case pmcwttGotoToday:
        // Needs a start date and a range over more than one day. A filter from 08:00 to 17:00 of
        // the same day counts as one day and hides the button.
        return t.Option(wtoewttShowButtonToday) && f.FilterDateFrom != 0 &&
               DateOf(f.FilterDateFrom) != DateOf(f.FilterDateTill);
    case pmcwttGroupByOpenPopupmenu:
        return t.Option(wtoewttShowGroupBy);
    case pmcwttFilterDateOpenPopupmenu:
        return t.Option(wtoewttShowDateFilter) && f.ViewMode == wtvmAll;
    default:
        return true;
    }
}

} // namespace

bool HLWTDayTotalsCheckEnabled(int command, const THLWTDayTotalsFacts& facts) {
    // With Enabled off no command is enabled, whatever its own rule says.
    // HLWTDayTotalsCheckVisible ignores that flag, so a disabled list keeps its buttons.
    return facts.Enabled && EnabledRule(command, TTerms(facts));
}

bool HLWTDayTotalsCheckVisible(int command, const THLWTDayTotalsFacts& facts) {
    return VisibleRule(command, TTerms(facts));
}

// Collects the commands on offer from rights, options and setup alone. The focused row plays no
// part, so the set stays the same while the user moves through the list; row conditions are left
// to the two rules above.
TqdWTTreeWorktimeTotalsPopupmenuCommands HLWTDayTotalsAvailableCommands(const THLWTDayTotalsFacts& facts,
                                                                        bool ownWeekUsesFixedBreaks) {
    const TTerms t(facts);
    TqdWTTreeWorktimeTotalsPopupmenuCommands set;
    const auto add = [&](std::initializer_list<int> commands) {
        // The command number itself is the position in the set.
        for (int c : commands) set.set(static_cast<std::size_t>(c));
    };
    add({pmcwttRefresh, pmcwttCollapseAll, pmcwttExpandAll, pmcwttViewModeOpenPopupmenu,
         pmcwttWriteFixedBreaksToDatabase, pmcwttDateNext, pmcwttDatePrevious, pmcwttGroupByOpenPopupmenu});
    if (!facts.ReadOnly) {
        if (t.Has(hlrights::AddWorktime) && !facts.DisabledNew)
            add({pmcwttNew, pmcwttTimestampAddComes, pmcwttTimestampAddLeaves});
        if (t.Has(hlrights::EditDayTotals) && !facts.DisabledEdit) add({pmcwttEdit});
        if (t.Has(hlrights::DeleteDayTotals) && !facts.DisabledDelete) add({pmcwttDelete});
        // Separate manual breaks are not offered to someone whose week uses fixed breaks.
        if (!ownWeekUsesFixedBreaks) add({pmcwttNewBreak});
    }
    if (t.Has(hlrights::ViewDayTotals) && !facts.DisabledPrint) add({pmcwttPrint});
    if (t.Has(hlrights::ExportData) && !facts.DisabledExport && facts.ExcelInUse) add({pmcwttExportToExcel});
    if (t.Has(hlrights::WorktimeFromTimeEntries) && !facts.DisabledEdit) add({pmcwttImportProjecttimes});
    if (t.Option(wtoewttShowButtonToday)) add({pmcwttGotoToday});
    if (t.Option(wtoewttShowDateFilter)) add({pmcwttFilterDateOpenPopupmenu});
    if (t.Option(wtoewttShowFilterStatus)) add({pmcwttFilterStatusOpenPopupmenu});
    if (t.Has(hlrights::MonthEndConfirmOwnTimes) && facts.Workflow) add({pmcwttConfirmTimes, pmcwttDeleteConfirmation});
    if (t.Has(hlrights::MonthEndApproveTimes) && facts.Workflow) add({pmcwttApproveTimes, pmcwttRejectTimes});
    // OwnClosing is enough without the right, since EnabledRule lets owners account their own rows
    // when there is no workflow.
    if (t.Has(hlrights::MonthEndAccountTimes) || facts.OwnClosing) add({pmcwttAccountTimes});
    add({pmcwttOptionsOpenPopupmenu});
    return set;
}

std::string HLWTDayTotalsGroupByText(TqdWTTreeWorktimeTotalsGroupBy effective) {
    switch (effective) {
    case wtgbwttUser:
        return "Mitarbeiter";
    case wtgbwttWeek:
        return "Woche";
    case wtgbwttMonth:
        return "Monat";
    case wtgbwttYear:
        return "Jahr";
    case wtgbwttMonthtotalRequest:
        return "Monatsabschluss";
    case wtgbwttWorkgroup:
        return "Arbeitsgruppe";
    default:
        return std::string();
    }
}

// Gives an empty text for wtvmAll; HLWTDayTotalsButtonTexts therefore uses its own captions in
// that mode.
std::string HLWTDayTotalsViewModeButtonText(TqdWTTreeWorktimeTotalsViewMode mode) {
    switch (mode) {
    case wtvmWeek:
        return "Woche";
    case wtvmMonth:
        return "Monat";
    case wtvmYear:
        return "Jahr";
    default:
        return std::string();
    }
}

std::string HLWTDayTotalsViewModeText(const THLWTDayTotalsFilter& filter) {
    // Large enough for the week text even with two 32-bit extremes: 3 characters for "KW ", 11 for
    // each number, the slash and the terminator make 27.
    char buffer[32];
    switch (filter.ViewMode) {
    case wtvmWeek:
        std::snprintf(buffer, sizeof buffer, "KW %d/%d", filter.FilterWeek, filter.FilterYear);
        return buffer;
    case wtvmMonth:
        // A month outside 1 to 12 is pulled to the nearest end before the date is built, so 0
        // shows as January.
        return FormatDateTime("mmmm yyyy", EncodeDate(filter.FilterYear, std::clamp(filter.FilterMonth, 1, 12), 1));
    case wtvmYear:
        return std::to_string(filter.FilterYear);
    default:
        return "Alles";
    }
}

THLWTDayTotalsButtonTexts HLWTDayTotalsButtonTexts(const THLWTDayTotalsFilter& filter) {
    THLWTDayTotalsButtonTexts t;
    // Caption and picture follow the effective grouping, which also depends on the chosen persons,
    // and not the stored GroupBy.
    const TqdWTTreeWorktimeTotalsGroupBy effective =
        HLWTDayTotalsEffectiveGroupBy(filter.GroupBy, filter.MasterUser_Nr);
    // In the month view this is "Monat", giving the captions "A:Monat", "Monat +" and "Monat -".
    const std::string view = HLWTDayTotalsViewModeButtonText(filter.ViewMode);
    t.GroupBy = effective != wtgbwttNone ? "G:" + HLWTDayTotalsGroupByText(effective) : "Gruppierung";
    t.ViewMode = filter.ViewMode != wtvmAll ? "A:" + view : "Anzeige";
    t.Next = filter.ViewMode != wtvmAll ? view + " +" : "Weiter";
    t.Previous = filter.ViewMode != wtvmAll ? view + " -" : "Zurück";
    t.GroupByImage = effective != wtgbwttNone ? 106 : 65;
    t.FilterStatusImage = filter.FilterStatus != wtfswttAll ? 124 : 35;
    // Three cases: no date filter, a period around today, and everything else, including date
    // filters added later.
    switch (filter.FilterDate) {
    case hlfdDateAll:
        t.FilterDateImage = 16;
        break;
    case hlfdDateToday:
    case hlfdDateThisWeek:
    case hlfdDateThisMonth:
    case hlfdDateThisYear:
        t.FilterDateImage = 109;
        break;
    default:
        t.FilterDateImage = 123;
        break;
    }
    return t;
}

// Moves the month, year or week of the current view; wtvmAll has no period and stays as it is. The
// overflow is carried into the year once and not by remainder, so step is meant to be 1 or -1.
// FilterDateFrom is not moved, and HLWTDayTotalsSetViewMode reads the period back from it, so a
// step not carried over into that date is lost there.
void HLWTDayTotalsStepPeriod(THLWTDayTotalsFilter& f, int step) {
    switch (f.ViewMode) {
    case wtvmMonth:
        // Clamped first so that an unset month steps from January. December plus 1 gives 13, which
        // becomes month 1 of the next year.
        f.FilterMonth = std::clamp(f.FilterMonth, 1, 12) + step;
        if (f.FilterMonth > 12) f.FilterMonth = 1, ++f.FilterYear;
        if (f.FilterMonth < 1) f.FilterMonth = 12, --f.FilterYear;
        break;
    case wtvmYear:
        f.FilterYear += step;
        break;
    case wtvmWeek:
        f.FilterWeek = std::max(f.FilterWeek, 1) + step;
        // The limit is the week count of the year being left, so it must be read before the year
        // goes up.
        if (f.FilterWeek > GetWeeksInYear(f.FilterYear)) f.FilterWeek = 1, ++f.FilterYear;
        // Here the year goes down first, because the last week has to be that of the year entered:
        // week 1 of 2021 minus 1 gives 0 and becomes week 53 of 2020.
        if (f.FilterWeek < 1) --f.FilterYear, f.FilterWeek = GetWeeksInYear(f.FilterYear);
        break;
    default:
        break;
    }
}

void HLWTDayTotalsSetViewMode(THLWTDayTotalsFilter& f, int mode) {
    // An unknown mode leaves the filter untouched. The test relies on wtvmAll being the lowest and
    // wtvmYear the highest mode.
    if (mode < wtvmAll || mode > wtvmYear) return;
    f.ViewMode = static_cast<TqdWTTreeWorktimeTotalsViewMode>(mode);
    // The new view opens on the period that contains the start of the present range; without a
    // start date the earlier month, week and year are kept.
    if (f.FilterDateFrom != 0) {
        f.FilterMonth = MonthOfDate(f.FilterDateFrom);
        f.FilterWeek = CalcISOWeekNumber(f.FilterDateFrom);
        f.FilterYear = YearOfDate(f.FilterDateFrom);
    }
    // When the grouping button is not shown the user cannot correct the grouping, so it is fitted
    // to the mode here. With the button shown the user's choice stays.
    if (!HLWTHasOption(f.OptionsExt, wtoewttShowGroupBy)) {
        const bool wide = f.ViewMode == wtvmAll || f.ViewMode == wtvmYear;
        // Long ranges get month groups unless they are already grouped by month or month request.
        // This replaces a grouping by user too, and going back to a short view does not restore
        // it.
        if (wide && f.GroupBy != wtgbwttMonth && f.GroupBy != wtgbwttMonthtotalRequest)
            f.GroupBy = wtgbwttMonth;
        else if (!wide && (f.GroupBy == wtgbwttWeek || f.GroupBy == wtgbwttMonth || f.GroupBy == wtgbwttYear))
            f.GroupBy = wtgbwttNone;
    }
}

// Lists the whole days to recalculate, in ascending order with both ends included. A missing day
// or a command other than the four recalculations gives an empty list, so the caller has nothing
// to do.
std::vector<TDateTime> HLWTDayTotalsRecalcDays(int command, TDateTime day, TDateTime today) {
    std::vector<TDateTime> days;
    day = DateOf(day);
    if (day <= 0) return days;
    TDateTime from = day, till = day;
    const int year = YearOfDate(day), month = MonthOfDate(day);
    switch (command) {
    case pmcwttRecalcWeek:
        // The start plus 6 makes seven days, because the loop below includes the last one.
        from = GetWeekStart(day), till = from + 6;
        break;
    case pmcwttRecalcMonth:
        from = EncodeDate(year, month, 1), till = EncodeDate(year, month, CivilDaysInMonth(year, month));
        break;
    case pmcwttRecalcYear:
        from = EncodeDate(year, 1, 1), till = EncodeDate(year, 12, 31);
        break;
    case pmcwttRecalcDay:
        break;
    default:
        return days;
    }
    for (TDateTime d = from; d <= till; d += 1) {
        // Only the year is cut off at today: with today on 10 March it runs from 1 January to 10
        // March, and a future year gives no days. Week and month are listed in full, future days
        // included.
        if (command == pmcwttRecalcYear && d > DateOf(today)) break;
        days.push_back(d);
    }
    return days;
}

// Tells the user that a recalculation covers several persons. One person, no person or no right to
// edit daily totals gives an empty suffix.
std::string HLWTDayTotalsRecalcSuffix(const std::string& masterUser_Nr, bool mayEditDayTotals) {
    int n = 1;
    if (mayEditDayTotals && !Trim(masterUser_Nr).empty()) {
        n = 1;
        // Persons are separated by semicolons, so their number is the separators plus one: "a;b;c"
        // has two and gives " (3 Mitarbeiter)". Empty entries would be counted as well, so the
        // list should have no closing semicolon.
        for (char c : masterUser_Nr) n += c == ';';
    }
    return n > 1 ? " (" + std::to_string(n) + " Mitarbeiter)" : std::string();
}

} // namespace hl
