/*
 * Carries out the menu commands of the day totals list. Execute works out the focused row, the
 * employee and the day, and then changes the filter, asks the user or calls the work-time
 * functions with the acting user. Its result tells the caller whether the list has to be read
 * again; deleting days and ignoring errors patch the loaded rows in place instead and return
 * false. Recalculation, absences and deletion run their writes in one transaction, so they take
 * effect together or not at all.
 */
#include "screens/worktime/HLWTDayTotalsActions.h"
#include "funcs/HLFuncsRights.h"

#include "core/HLFormatSettings.h"
#include "core/HLRunTime.h"
#include "core/datefuncCalendar.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "model/HLItemChanged.h"
#include "worktime/WTAbsences.h"
#include "worktime/WTAbsencetypes.h"
#include "worktime/WTDayTotals.h"
#include "worktime/WTVacationAccounts.h"
#include "worktime/WTWorktimeTotals.h"
#include "worktime/WTWorktimestampEdits.h"
#include "worktime/WTWorktimestampQueries.h"

#include <exception>
#include <set>

namespace hl {

namespace {

bool IsVacation(const std::string& absencetype_nr) {
    return absencetype_nr == wtabsencetypes::U || absencetype_nr == wtabsencetypes::UHalf;
}
std::string MonthText(TDateTime day) {
    return FormatDateTime("mmmm yyyy", day);
}
// Replaces the first occurrence only. Fill builds on that: with "%s bis %s" and the values A and
// B, the first pass gives "A bis %s" and the second "A bis B".
std::string Replace(std::string text, const std::string& what, const std::string& with) {
    const std::size_t at = text.find(what);
    if (at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}
// The text with its "%s" filled in order.
std::string Fill(std::string text, std::initializer_list<std::string> values) {
    for (const std::string& v : values) text = Replace(text, "%s", v);
    return text;
}
// Counts separators plus one, so "a;b" gives 2 and a blank text gives 0. A trailing separator
// counts as a further, empty field, just as Fields returns it.
int FieldCount(const std::string& list) {
    if (Trim(list).empty()) return 0;
    int n = 1;
    for (char c : list) n += c == ';';
    return n;
}
std::vector<std::string> Fields(const std::string& list) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // The last field ends at the end of the text, which puts start one past the size and stops the
    // loop. For "a;" the second round still runs with start equal to the size and adds an empty
    // entry.
    while (start <= list.size() && !list.empty()) {
        const std::size_t end = std::min(list.find(';', start), list.size());
        out.push_back(Trim(list.substr(start, end - start)));
        start = end + 1;
    }
    return out;
}

// Runs the writes of a command in one transaction: a failure rolls all of them back and is raised again.
template <typename F> void InTransaction(THLADConnection& connection, F&& work) {
    // Starting lies outside the try block, so a failed start is not answered with a rollback. The
    // commit lies inside, so a failed commit is.
    connection.StartTransaction();
    try {
        work();
        connection.Commit();
    } catch (...) {
        connection.Rollback();
        throw;
    }
}

} // namespace

// Looks among the days first and then among the group rows, which are found by their group value.
// The result can therefore be a group row, and commands meant for a day have to test IsDay. The
// pointer leads into the loaded list and must not be kept across a removal or a new read.
const TWorktimetotalRec* THLWTDayTotalsActions::Focused() const {
    if (FocusedNr.empty()) return nullptr;
    if (const TWorktimetotalRec* day = fList.FindByNr(FocusedNr)) return day;
    for (const THLWTDayTotals::Group& g : fList.Groups)
        if (g.Row.groupby == FocusedNr) return &g.Row;
    return nullptr;
}

// Without a selection the focused row stands in for it. Keys that match no day, such as those of
// group rows, drop out, so the result may be empty.
std::vector<const TWorktimetotalRec*> THLWTDayTotalsActions::Selected() const {
    std::vector<const TWorktimetotalRec*> rows;
    for (const std::string& nr : SelectedNrs.empty() ? std::vector<std::string>{FocusedNr} : SelectedNrs)
        if (const TWorktimetotalRec* day = fList.FindByNr(nr)) rows.push_back(day);
    return rows;
}

bool THLWTDayTotalsActions::MayEditDayTotals() const {
    return HLUserHasRightByRules(fActing, hlrights::EditDayTotals);
}

// Finds whom and when the month commands are about. The focused row wins for both values; without
// one, the employee comes from the filter and the day is the filter's start, or today if the
// filter has no start.
void THLWTDayTotalsActions::ClosingUserAndDay(std::string& user_nr, TDateTime& day) const {
    user_nr = fArgs.Filter.MasterUser_Nr;
    day = Date();
    if (const TWorktimetotalRec* row = Focused()) {
        day = row->itemdate;
        user_nr = row->user_nr;
    } else if (fArgs.Filter.FilterDateFrom != 0) {
        day = fArgs.Filter.FilterDateFrom;
    }
}

// Recalculates the days around the focused row or the filter's start for the employees concerned.
// It returns true as soon as one employee passed the checks below.
bool THLWTDayTotalsActions::Recalculate(int command) {
    const TWorktimetotalRec* row = Focused();
    const std::string& master = fArgs.Filter.MasterUser_Nr;
    if (fList.Count() > 0 && master != fActing.UserNr && !MayEditDayTotals() && !(row && !row->user_nr.empty()))
        return false;
    std::string users = master;
    TDateTime day = fArgs.Filter.FilterDateFrom;
    // An employee filter beats the row: with "A;B" filtered and a row of B focused on the 12th,
    // both A and B are recalculated, and the row contributes just its date. Without a filter, the
    // row supplies both employee and day.
    if (!users.empty() || !row) {
        if (row && row->itemdate > 0) day = row->itemdate;
    } else {
        users = row->user_nr;
        day = row->itemdate;
    }
    const int count = FieldCount(users);
    if (count > 1 && !HLShowQuestion("Wollen Sie wirklich die Tagessummen für " + std::to_string(count) +
                                         " Mitarbeiter neu berechnen?",
                                     "Tagessummen neu berechnen"))
        return false;
    bool reread = false;
    const std::vector<TDateTime> days = HLWTDayTotalsRecalcDays(command, day, Date());
    InTransaction(fConnection, [&] {
        for (const std::string& user : Fields(users)) {
            // Malformed keys and employees the user may not edit are passed over silently, while
            // the rest of the list is still worked on. The user's own days need no right.
            if (!HLIsStrictGUID(user) || (user != fActing.UserNr && !MayEditDayTotals())) continue;
            for (TDateTime d : days) {
                std::string nr;
                WTCalculateDayTotal(fConnection, fActing, user, days.size() == 1, nr, d);
            }
            reread = true;
        }
    });
    return reread;
}

// Works in two passes: the first collects the days and asks the questions, the second writes. No
// transaction is open while a question waits for its answer.
bool THLWTDayTotalsActions::SetAbsencetypeForSelection(const std::string& absencetype_nr) {
    const bool clear = HLCheckGuidEmpty(absencetype_nr);
    // The days first: asked once per current type, then written together.
    std::set<std::string> agreed;
    // Holds plain copies of what a write needs, so the second pass does not depend on the rows of
    // the list.
    struct TWrite {
        std::string User;
        TDateTime Day;
        bool Vacation;
    };
    std::vector<TWrite> writes;
    bool vacation = false;
    for (const TWorktimetotalRec* row : Selected()) {
        const std::string current = HLCheckGuidEmpty(row->absencetype_nr) ? std::string() : row->absencetype_nr;
        // Left out without a question are rows without a date, days that already have the wanted
        // type, days with the holiday type and days of a closed month.
        if (row->itemdate <= 0 || current == (clear ? std::string() : absencetype_nr) || current == wtabsencetypes::F ||
            row->InClosedMonth())
            continue;
        vacation = vacation || IsVacation(absencetype_nr) || IsVacation(current);
        // A yes is remembered per type, a no is not. With three days of the same type, a yes on
        // the first settles the others, while a no skips that day and the next one asks again.
        // Days without a type and half holidays are taken without asking.
        if (!current.empty() && current != wtabsencetypes::FHalf && !agreed.count(current)) {
            const std::string newName = clear ? std::string("< Keine >") : GetAbsencetypeName(absencetype_nr, false);
            if (!HLShowQuestion(Fill("Für den %s ist bereits die Abwesenheit \"%s\" gesetzt.\r\n\r\nWollen Sie diese "
                                     "wirklich mit \"%s\" überschreiben?",
                                     {FormatDateTime(FormatSettings().ShortDateFormat, row->itemdate),
                                      GetAbsencetypeName(current, false), newName}),
                                "Abwesenheit überschreiben", "{095075F8-673C-41DD-B935-D626F23018BD}"))
                continue;
            agreed.insert(current);
        }
        writes.push_back({row->user_nr, row->itemdate, vacation});
    }
    if (writes.empty()) return false;
    InTransaction(fConnection, [&] {
        for (const TWrite& w : writes) {
            SetAbsenceForDateRange(fConnection, fActing, w.User, clear ? std::string() : absencetype_nr, std::string(),
                                   w.Day);
            std::string nr;
            // The total follows the absence it depends on, and the vacation account comes last,
            // all within the same transaction.
            WTCalculateDayTotal(fConnection, fActing, w.User, true, nr, w.Day);
            if (w.Vacation) RecalcVacationAccountOfYear(fConnection, w.User, YearOfDate(w.Day));
        }
    });
    return true;
}

// Sets or clears the ignore mark on the selected days that do not have the wanted state yet.
// Without the right nothing happens.
void THLWTDayTotalsActions::SetIgnoreErrorForSelection(bool ignore) {
    if (!HLUserHasRightByRules(fActing, hlrights::IgnoreDayTotalErrors)) return;
    std::vector<std::string> keys;
    for (const TWorktimetotalRec* row : Selected())
        if (!row->InClosedMonth() && (ignore ? row->date_ignore_errors == 0 : row->date_ignore_errors != 0))
            keys.push_back(row->worktimetotal_nr);
    // Selected returns read-only rows, so the days are looked up again by key in the groups, where
    // they can be changed.
    for (THLWTDayTotals::Group& g : fList.Groups)
        for (TWorktimetotalRec& d : g.Days) {
            if (std::find(keys.begin(), keys.end(), d.worktimetotal_nr) == keys.end()) continue;
            // The loaded row changes only after the database call succeeded, so the list shows the
            // new state without a new read.
            if (ignore && WTIgnoreDayTotalErrors(fConnection, fActing, d.worktimetotal_nr)) {
                d.date_ignore_errors = Now();
                d.ignoredby_nr = fActing.UserNr;
            } else if (!ignore && WTUnignoreDayTotalErrors(fConnection, fActing, d.worktimetotal_nr)) {
                d.date_ignore_errors = 0;
            }
        }
}

// Deletes the selected days as a whole: one failure leaves them all in place. The focused row must
// itself be a day, even when others are selected.
bool THLWTDayTotalsActions::DeleteSelected(bool ask) {
    const TWorktimetotalRec* row = Focused();
    if (!row || !row->IsDay()) return false;
    // Every selected day is checked, not only the focused one.
    std::vector<const TWorktimetotalRec*> rows;
    // A day qualifies when its month is open and it belongs to the user, when the list is filtered
    // to the user, or when the user may delete times of others. Days that do not qualify are
    // dropped, and the question counts what remains.
    for (const TWorktimetotalRec* d : Selected())
        if (!d->InClosedMonth() && (d->user_nr == fActing.UserNr || fArgs.Filter.MasterUser_Nr == fActing.UserNr ||
                                    HLUserHasRightByRules(fActing, hlrights::DeleteWorktimeOfOthers)))
            rows.push_back(d);
    if (rows.empty()) return false;
    if (ask) {
        const std::string text =
            rows.size() == 1
                ? Fill("Wollen Sie die Tagesumme\r\n\r\n\"%s\"\r\n\r\ndes Mitarbeiters\r\n\r\n\"%s\"\r\n\r\nwirklich "
                       "löschen?",
                       {FormatDateTime(FormatSettings().ShortDateFormat, rows[0]->itemdate), rows[0]->username})
                : "Wollen Sie die " + std::to_string(rows.size()) + " Tagessummen wirklich löschen?";
        if (!HLShowQuestionEx(text, "Tagesumme löschen", std::string(), 0, "icoDelete")) return false;
    }
    // The keys are copied because the rows point into the list, and removing days from it below
    // would leave those pointers dangling.
    std::vector<std::string> keys;
    for (const TWorktimetotalRec* d : rows) keys.push_back(d->worktimetotal_nr);
    bool failed = false;
    try {
        InTransaction(fConnection, [&] {
            // The exception turns a refused deletion into a rollback of the ones before it; it is
            // caught right below and reported as one message.
            for (const std::string& nr : keys)
                if (!WTCancelDayTotal(fConnection, fActing, nr)) throw std::runtime_error(nr);
        });
    } catch (const std::exception&) {
        failed = true;
    }
    if (failed) {
        HLShowErrorMessage("Die Tagessummen konnten nicht gelöscht werden.", "Tagesumme löschen");
        return false;
    }
    // List and announcements follow after the commit, so a failed deletion changes nothing on the
    // screen. The group sums are renewed once, when the last day is gone.
    for (const std::string& nr : keys) {
        fList.RemoveDay(nr);
        WTItemChanged(hlitWorktimestamp, hlicsDelete, nr);
    }
    fList.RecalcGroupSum(Date());
    return true;
}

// Adds stamps from 8:00 to 17:00, with 12:00 to 12:30 as the second range, to selected days that
// have no actual hours and lie in an open month.
bool THLWTDayTotalsActions::FillEmptyDays() {
    bool any = false;
    // The call stands before "|| any" on purpose: the other way round, the first success would
    // short-circuit the expression and the remaining days would stay empty.
    for (const TWorktimetotalRec* d : Selected())
        if (d->IsDay() && d->itemdate > 0 && d->actualhours == 0 && !d->InClosedMonth())
            any = WTAddWorktimestampPair(fConnection, fActing, d->user_nr, std::string(), wtsmWorktime,
                                         DateOf(d->itemdate), EncodeTime(8, 0, 0, 0), EncodeTime(17, 0, 0, 0),
                                         EncodeTime(12, 0, 0, 0), EncodeTime(12, 30, 0, 0), wtsdPC, std::string()) ||
                  any;
    return any;
}

bool THLWTDayTotalsActions::ImportProjecttimes() {
    std::string user = fArgs.Filter.MasterUser_Nr;
    TDateTime from = fArgs.Filter.FilterDateFrom, till = fArgs.Filter.FilterDateTill;
    // The focused row fills in just what the filter leaves open, so a filtered employee or date
    // bound takes precedence over it.
    if (const TWorktimetotalRec* row = Focused()) {
        if (user.empty()) user = row->user_nr;
        if (from == 0) from = row->itemdate;
        if (till == 0) till = row->itemdate;
    }
    const int empty = fList.CountEmptyDays();
    const std::string days = empty > 0 ? "für " + std::to_string(empty) + " Tage " : std::string();
    const char* caption = "Projektzeiten einlesen";
    if (!HLShowQuestion("Wollen Sie die fehlende Arbeitszeiten " + days +
                            "aus den Projektzeitstempeln einlesen?\r\n\r\n(Arbeitstage an den bereits Arbeitszeiten "
                            "erfasst wurden, werden ignoriert)",
                        caption, "{451DBD95-991F-4688-A771-16BFF6F39EA7}"))
        return false;
    const int written = WTImportProjecttimeDays(fConnection, fActing, user, from, till);
    // A count below 1 ends the command here, so the breaks further down are read in only when at
    // least one day was written.
    if (written < 1) {
        HLShowInfoMessage("Es wurden keine Zeiten im gewünschten Zeitraum gefunden.", caption,
                          "{21D3737A-9D1E-46E0-A306-058AD255208D}", "icoInfo");
        return false;
    }
    // Without user settings the breaks are skipped, and the imported days still count as a
    // success.
    if (const TConfiguration* settings = UserSettings)

        WTImportPauseProjectBreaks(fConnection, fActing, *settings, user, from, till);
    HLShowInfoMessage("Es wurden für " + std::to_string(written) + " offene Tage Projektzeiten eingelesen.", caption,
                      "{5E8D9046-5A87-4A39-A057-340B83EE518F}", "icoInfo");
    return true;
}

bool THLWTDayTotalsActions::Execute(int command, const std::string& data) {
    THLWTDayTotalsFilter& f = fArgs.Filter;
    // May be null or a group row, so the cases below check it before they touch a day.
    const TWorktimetotalRec* row = Focused();
    std::string user;
    TDateTime day = 0;
    // The confirm, approve, account and reject commands share this employee and day. The month and
    // year they pass on are taken from the day.
    ClosingUserAndDay(user, day);
    const int year = YearOfDate(day), month = MonthOfDate(day);
    TWTWorktimeTotals totals;
    // Flips one option bit and leaves the others alone, so the same command switches an option on
    // and off again.
    const auto toggle = [&](TqdWTTreeWorktimeTotalsOptionExt o) { f.OptionsExt ^= HLWTOption(o); };
    switch (command) {
    case pmcwttDelete:
        // The deletion has already updated the list and its sums, so no new read is asked for,
        // whether it succeeded or not.
        DeleteSelected(true);
        return false;
    case pmcwttRefresh:
        return true;
    case pmcwttRecalcYear:
    case pmcwttRecalcMonth:
    case pmcwttRecalcWeek:
    case pmcwttRecalcDay:
        return Recalculate(command);
    case pmcwttSetAbsencetype:
        return SetAbsencetypeForSelection(data);
    case pmcwttSetViewmode:
        // A command without data passes -1 instead of a view mode. Text that is not a number
        // becomes 0 through atoi.
        HLWTDayTotalsSetViewMode(f, data.empty() ? -1 : std::atoi(data.c_str()));
        return true;
    case pmcwttNewBreak: {
        // A break entered afterwards on the focused day.
        if (!row || !row->IsDay() || row->InClosedMonth()) return false;
        const TDateTime on = DateOf(row->itemdate);
        TDateTime from = 0, till = 0;
        if (!InputTimeRange("Pause nachtragen (" + FormatDateTime(FormatSettings().ShortDateFormat, on) + ")", from,
                            till))
            return false;
        // The dialog's values may carry a date, so their day part is taken off: 45000.5 leaves
        // 0.5, which is 12:00. The day itself is passed separately.
        WTAddBreak(fConnection, fActing, row->user_nr, wtsdPC, false, on, from - DateOf(from), till - DateOf(till));
        return true;
    }
    case pmcwttOpenUser:
        // OpenUser is optional; where it is not set, the command does nothing.
        if (row && HLCheckGuidNotEmpty(row->user_nr) && OpenUser) (*OpenUser)(row->user_nr);
        return false;
    case pmcwttFillEmptyDays:
        return row && FillEmptyDays();
    case pmcwttImportProjecttimes:
        return ImportProjecttimes();
    case pmcwttWriteFixedBreaksToDatabase:
        // The fixed breaks of the focused day's employee on that day, as break stamps.
        if (!row || !row->IsDay() || row->itemdate <= 0 || row->InClosedMonth()) return false;
        WTWriteFixedBreaks(fConnection, fActing, row->user_nr, DateOf(row->itemdate), DateOf(row->itemdate));
        return true;
    case pmcwttTimestampAddComes:
    case pmcwttTimestampAddLeaves: {
        // A clock stamp of the focused day's employee entered afterwards: now on today's row, else the day at 00:00.
        if (!row || !row->IsDay() || row->InClosedMonth()) return false;
        const bool in = command == pmcwttTimestampAddComes;
        TDateTime moment = DateOf(row->itemdate) == Date() ? Now() : DateOf(row->itemdate);
        if (!InputDateTime("Nachstempeln", in ? "Kommt" : "Geht", moment)) return false;
        std::string stamp;
        WTAddWorktimestamp(fConnection, fActing, row->user_nr, in ? wtstIn : wtstOut, std::string(), moment,
                           wtsmWorktime, wtsdPC, std::string(), true, true, false, false, std::string(), stamp);
        // An empty key means that no stamp was added, so there is nothing to recalculate.
        if (stamp.empty()) return false;
        std::string total;
        // Uses the day of the entered moment and not that of the row, as the user may have changed
        // the date in the dialog.
        WTCalculateDayTotal(fConnection, fActing, row->user_nr, true, total, DateOf(moment));
        return !total.empty();
    }
    case pmcwttSetIgnoreError:
        // The focused row sets the direction for the whole selection: if its errors are not
        // ignored yet, the selected days are set to ignored, otherwise the mark is cleared.
        if (row && row->IsDay()) SetIgnoreErrorForSelection(row->date_ignore_errors == 0);
        return false;
    case pmcwttClearIgnoreError:
        if (row && row->IsDay() && !row->InClosedMonth() &&
            HLUserHasRightByRules(fActing, hlrights::IgnoreDayTotalErrors))
            WTUnignoreDayTotalErrors(fConnection, fActing, row->worktimetotal_nr);
        return false;
    case pmcwttConfirmTimes:
        return totals.MonthtotalRequestConfirmTimesByUser(fConnection, fActing, fSys, nullptr, user, year, month, true);
    case pmcwttApproveTimes:
        return totals.MonthtotalRequestApproveTimesBySupervisor(fConnection, fActing, fSys, nullptr, user, year, month,
                                                                true);
    case pmcwttAccountTimes: {
        // Grouping or viewing by year closes the whole year, which is passed as month 0: for a day
        // in March 2024 the run gets 2024 and 3, or 2024 and 0.
        const bool wholeYear =
            HLWTDayTotalsEffectiveGroupBy(f.GroupBy, f.MasterUser_Nr) == wtgbwttYear || f.ViewMode == wtvmYear;
        return WTMonthEndClosingRun(fConnection, fActing, fSys, nullptr, user, year, wholeYear ? 0 : month);
    }
    case pmcwttRejectTimes: {
        // The employee can come from the filter without a focused row; the name in the question is
        // then empty.
        const std::string name = row ? row->username : std::string();
        if (!HLShowQuestion(Fill("Zeiten für Mitarbeiter \"%s\" für %s ablehnen?", {name, MonthText(day)}),
                            "Zeiten ablehnen"))
            return false;
        std::string reason;
        if (!HLShowMemoInputDialogOnForm(nullptr, "Ablehnungsgrund", "Kommentar", reason, 350, 48)) return false;
        return totals.MonthtotalRequestReject(fConnection, fActing, user, year, month, reason);
    }
    case pmcwttDeleteMonthEndClosing:
    case pmcwttDeleteConfirmation:
    case pmcwttDeleteApprovement: {
        // These three commands address the closing by the request key of the row and not by
        // employee and month, so they cannot run without a row.
        if (!row) return false;
        const char* text =
            command == pmcwttDeleteMonthEndClosing ? "Monatsabschluss für Mitarbeiter \"%s\" für %s löschen?"
            : command == pmcwttDeleteConfirmation  ? "Bestätigung für Mitarbeiter \"%s\" für %s zurückziehen?"
                                                   : "Genehmigung für Mitarbeiter \"%s\" für %s zurückziehen?";
        const char* caption = command == pmcwttDeleteMonthEndClosing ? "Monatsabschluss zurückziehen"
                              : command == pmcwttDeleteConfirmation  ? "Bestätigung zurückziehen"
                                                                     : "Genehmigung zurückziehen";
        if (!HLShowQuestion(Fill(text, {row->username, MonthText(row->itemdate)}), caption)) return false;
        if (command == pmcwttDeleteMonthEndClosing)
            return totals.MonthEndClosingDelete(fConnection, fActing, row->monthtotalrequest_nr);
        if (command == pmcwttDeleteConfirmation)
            return totals.MonthtotalRequestRevokeConfirmation(fConnection, fActing, row->monthtotalrequest_nr);
        return totals.MonthtotalRequestRevokeApproval(fConnection, fActing, row->monthtotalrequest_nr);
    }
    case pmcwttFilterStatusShowAll:
        f.FilterStatus = wtfswttAll;
        return true;
    case pmcwttFilterStatusShowWarnings:
        f.FilterStatus = wtfswttWarnings;
        return true;
    case pmcwttFilterStatusShowErrors:
        f.FilterStatus = wtfswttErrors;
        return true;
    case pmcwttFilterStatusShowHints:
        f.FilterStatus = wtfswttHints;
        return true;
    case pmcwttFilterStatusShowHintsWarningsErrors:
        f.FilterStatus = wtfswttHintsWarningsErrors;
        return true;
    case pmcwttOptionsColorizeWarnings:
        toggle(wtoewttColorizeWarnings);
        return true;
    case pmcwttOptionsColorizeErrors:
        toggle(wtoewttColorizeErrors);
        return true;
    case pmcwttOptionsFilterBySupervisor:
        toggle(wtoewttFilterBySupervisor);
        return true;
    case pmcwttOptionsDisplayTimesDecimalToggle:
        toggle(wtoewttDisplayTimesDecimal);
        return true;
    case pmcwttOptionsFilterDontShowAccounted:
        toggle(wtoewttFilterDontShowAccounted);
        // The two accounted filters exclude each other. Switching this one on clears the other,
        // while switching it off leaves the other as it is, so both can be off together.
        if (HLWTHasOption(f.OptionsExt, wtoewttFilterDontShowAccounted))
            f.OptionsExt &= ~HLWTOption(wtoewttFilterOnlyShowAccounted);
        return true;
    case pmcwttOptionsFilterOnlyShowAccounted:
        toggle(wtoewttFilterOnlyShowAccounted);
        if (HLWTHasOption(f.OptionsExt, wtoewttFilterOnlyShowAccounted))
            f.OptionsExt &= ~HLWTOption(wtoewttFilterDontShowAccounted);
        return true;
    case pmcwttDateNext:
        HLWTDayTotalsStepPeriod(f, 1);
        return true;
    case pmcwttDatePrevious:
        HLWTDayTotalsStepPeriod(f, -1);
        return true;
    default:
        break;
    }
    if (command >= pmcwttGroupByNone && command <= pmcwttGroupByWorkgroup) {
        // The table is indexed by the distance from pmcwttGroupByNone, so its order has to match
        // the order of the command numbers: the command two above it selects wtgbwttMonth. A new
        // grouping command needs its entry at the same position.
        static constexpr TqdWTTreeWorktimeTotalsGroupBy kGroups[] = {
            wtgbwttNone,     wtgbwttUser, wtgbwttMonth, wtgbwttWeek, wtgbwttYear, wtgbwttMonthtotalRequest,
            wtgbwttWorkgroup};
        f.GroupBy = kGroups[command - pmcwttGroupByNone];
        return true;
    }
    if (command >= pmcwttFilterDateAll && command <= pmcwttFilterDateUserdefined) {
        // Works like the table above: the command five above pmcwttFilterDateAll selects
        // hlfdDateThisMonth.
        static constexpr TqdHLTreeFilterDate kDates[] = {
            hlfdDateAll,       hlfdDateToday,     hlfdDateYesterday, hlfdDateThisWeek, hlfdDateLastWeek,
            hlfdDateThisMonth, hlfdDateLastMonth, hlfdDateThisYear,  hlfdDateLastYear, hlfdDateUserdefined};
        const TqdHLTreeFilterDate filter = kDates[command - pmcwttFilterDateAll];
        if (filter == hlfdDateUserdefined) {
            // a range of the user's: asked for, the list stays as it is when cancelled
            TDateTime from = f.FilterDateFrom != 0 ? f.FilterDateFrom : Date(),
                      till = f.FilterDateTill != 0 ? f.FilterDateTill : Date();
            // The dialog works on local copies, so a cancelled or unset one leaves the filter
            // untouched.
            if (!InputDateRange || !(*InputDateRange)(from, till)) return false;
            f.FilterDate = filter;
            // The bounds are put in order and cut to whole days: entered as the 20th to the 5th,
            // the range becomes the 5th to the 20th.
            f.FilterDateFrom = DateOf(std::min(from, till));
            f.FilterDateTill = DateOf(std::max(from, till));
            return true;
        }
        f.FilterDate = filter;
        // For the fixed ranges the bounds are worked out from the chosen kind, so kind and dates
        // in the filter stay in step.
        HLGetFilterDateRange(f.FilterDate, f.FilterDateFrom, f.FilterDateTill);
        return true;
    }
    // A command number that no case or range covers changes nothing and asks for no new read.
    return false;
}

} // namespace hl
