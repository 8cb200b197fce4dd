/*
 * Carries the rules of the employment dialog around loading and saving. fRead holds the values as
 * last prepared, loaded or saved, and both the change checks and Guard compare the dialog's values
 * with it. Guard decides whether a save goes on and may swap the record for a copy that begins
 * later; AfterWrite then sets up the accounts and offers to close older employments. fWritingNew
 * is set in Guard and read in AfterWrite, so the two belong to the same save, in that order.
 */
#include "screens/worktimemaster/HLWTEmploymentEdit.h"

#include "core/datefuncCalendar.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "worktime/WTEmployments.h"
#include "worktime/WTFuncsCaches.h"
#include "worktime/WTOvertimeAccounts.h"
#include "worktime/WTVacationAccounts.h"

#include <vector>

namespace hl {

namespace {
// Both the empty text and kWTEmptyKey count as nothing chosen.
bool ValidKey(const std::string& key) {
    return !key.empty() && key != kWTEmptyKey;
}
} // namespace

const TWTDialogRights& WTEmploymentRights() {
    static const TWTDialogRights rights{hlrights::ViewEmployments, "{E7FE4C0C-D785-4B55-A9C0-4F66EE78B348}",
                                        hlrights::EditEmployment};
    return rights;
}

THLWTEmploymentEdit::THLWTEmploymentEdit(THLADConnection& connection, const THLUserContext& user)
    : THLWTRecordDialog(connection, user, WTEmploymentRights(), hlitEmployment, "Beschäftigung") {
    Steps.Guard = [this] { return Guard(); };
    Steps.AfterSave = [this] { AfterWrite(); };
}

void THLWTEmploymentEdit::Prepare(const std::string& key, const std::string& user_nr, TDateTime start, TDateTime end,
                                  const std::string& workmodelweek_nr, const std::string& holidaycalendar_nr) {
    // The arguments are captured by value, so the preset doesn't depend on the caller's strings;
    // it has to be set before New is called.
    Preset = [=, this] {
        auto& d = Data();
        d.user_nr = user_nr;
        d.date_start = WTDatePart(start);
        d.date_end = WTDatePart(end);
        d.employmenttype = wtemtFulltime;
        d.vacationdaysentitlement = d.vacationdaysentitlementfirstyear = 30;
        d.workmodelweek_nr = WTKeyToCombo(workmodelweek_nr);
        d.holidaycalendar_nr = WTKeyToCombo(holidaycalendar_nr);
        d.companysite_nr = d.department_nr = kWTEmptyKey;
    };
    New(key);
    CopyPrepared = false;
    // Taken after New, so that the preset values themselves don't count as changes.
    fRead = Data();
}

// A failed load leaves fRead and CopyPrepared as they were; a successful one ends the state of a
// prepared copy, which is why Guard sets the flag again after loading its copy.
bool THLWTEmploymentEdit::Load(const std::string& key) {
    if (!THLWTRecordDialog::Load(key)) return false;
    fRead = Data();
    CopyPrepared = false;
    return true;
}

bool THLWTEmploymentEdit::ModelValid() const {
    return ValidKey(Data().workmodelweek_nr);
}

bool THLWTEmploymentEdit::CalendarValid() const {
    return ValidKey(Data().holidaycalendar_nr);
}

// Counts the user's live totals in the period as it was read, not as edited, since those are the
// times a change would reach back to. The upper bound is the day after the end, exclusive: with an
// end of 31 March, everything before 1 April counts, whatever its time of day. An end of 0 means
// open and sets no upper bound.
int THLWTEmploymentEdit::TotalDaysInPeriod() const {
    THLDBParams p = THLDBParams::Texts({{"user", fRead.user_nr}});
    p.SetDateTime("from", WTDatePart(fRead.date_start));
    std::string sql = "select count(*) from worktimetotals where storniert is null and user_nr = :user and fromtime >= "
                      ":from";
    if (fRead.date_end != 0) {
        p.SetDateTime("till", WTDatePart(fRead.date_end) + 1);
        sql += " and fromtime < :till";
    }
    return HLDBOpenSQLFieldValue(&Connection(), sql, p, std::string(), 0, true);
}

// The limit is 1 January of the current year, not today: in June a new employment from February
// doesn't count, one from last December does.
bool THLWTEmploymentEdit::BeginInPast() const {
    return IsNew() && StartValid() && Data().date_start < EncodeDate(YearOfDate(Date()), 1, 1);
}

// The last day still belongs to the employment, so one that ends today has not ended.
bool THLWTEmploymentEdit::Ended() const {
    return Data().date_end != 0 && WTDatePart(Data().date_end) < Date();
}

bool THLWTEmploymentEdit::BeginChanged() const {
    return !IsNew() && !CopyPrepared && StartValid() && Data().date_start != fRead.date_start;
}

// Holds only once the employment has begun by the edited start date; with a start in the future
// there are no past days to change.
bool THLWTEmploymentEdit::WorkmodelChanged() const {
    return !IsNew() && !CopyPrepared && ModelValid() && Data().workmodelweek_nr != fRead.workmodelweek_nr &&
           Data().date_start <= Date();
}

bool THLWTEmploymentEdit::HolidayCalendarChanged() const {
    return !IsNew() && !CopyPrepared && CalendarValid() && Data().holidaycalendar_nr != fRead.holidaycalendar_nr &&
           Data().date_start <= Date();
}

// Not a mere lookup: a missing account is created here, so calling it can write to the database.
// Without a user the key is empty and nothing is created.
std::string THLWTEmploymentEdit::OvertimeAccount() {
    const std::string& user = Data().user_nr;
    if (user.empty()) return std::string();
    std::string nr = WTGetOvertimeAccountNr(Connection(), user, 0);
    return nr.empty() ? WTCreateOvertimeAccount(Connection(), user, 0) : nr;
}

// The entitlement and the days left are used only when this year's account is missing; an existing
// one is returned unchanged.
std::string THLWTEmploymentEdit::VacationAccountOfThisYear(float entitlement, float daysleft) {
    const std::string& user = Data().user_nr;
    if (user.empty()) return std::string();
    std::string nr = GetVacationAccountNr(Connection(), user, Date());
    if (nr.empty())
        nr = CreateOrUpdateVacationAccount(Connection(), user, YearOfDate(Date()), VacationAccounttype, entitlement,
                                           daysleft, 0);
    return nr;
}

// True lets the save go on, false stops it. New records and prepared copies pass at once, as do
// changes that touch no recorded day.
bool THLWTEmploymentEdit::Guard() {
    fWritingNew = IsNew();
    if (IsNew() || CopyPrepared) return true;
    const TWTEmploymentData& d = Data();
    const bool model = d.workmodelweek_nr != fRead.workmodelweek_nr;
    const bool calendar = d.holidaycalendar_nr != fRead.holidaycalendar_nr;
    // A start moved into the future doesn't count as a change here, unlike in BeginChanged.
    const bool start = d.date_start != fRead.date_start && d.date_start <= Date();
    if (!model && !calendar && !start) return true;
    const int days = TotalDaysInPeriod();
    if (days < 1) return true;
    // Only one change is named even if several were made, the work model before the calendar
    // before the start.
    const std::string what = model      ? "das Arbeitszeitmodell"
                             : calendar ? "den Feiertagskalender"
                             : start    ? "den Beginn"
                                        : "das Enddatum";
    const std::string text = WTFormat(
        WTFormat("Sie haben %s der Beschäftigung geändert aber an bereits %d Tagen Zeiten im Zeitraum der "
                 "Beschäftigung erfasst.\r\n\r\nDie Änderung würde sich rückwirkend auf diese Zeiten auswirken.\r\n\r\n"
                 "Es wird empfohlen eine Kopie der Beschäftigung anzulegen und die alte Beschäftigung "
                 "abzuschließen.\r\n\r\nWollen Sie jetzt eine Kopie anlegen?",
                 what),
        days);
    if (!HLShowQuestionOnForm(Owner, text, "Beschäftigung kopieren", "{4BBE792B-07BC-4790-A3A2-AAFDE11D1C6A}"))
        return true; // saved with the retroactive change
    TDateTime begin = Date() + 1;
    // Cancelling the date stops the save with nothing written; the dialog keeps its edited values.
    if (!InputDate(begin)) return false;
    begin = WTDatePart(begin);
    // A copy, not a reference: Load(copy) below replaces the dialog's data, and the user's edits
    // would be lost.
    const TWTEmploymentData values = Data();
    std::string copy;
    CopyEmployment(Connection(), User(), Key(), values.user_nr, copy, begin, 0);
    // The old employment ends only when its copy exists and can be read.
    THLWTEmploymentEdit check(Connection(), User());
    if (copy.empty() || !check.Load(copy)) return false;
    // The old employment ends the day before the copy begins, so a begin of 1 June gives an end of
    // 31 May, with neither gap nor overlap.
    if (!CloseEmployment(Connection(), User(), Key(), begin - 1)) return false;
    if (!Load(copy)) return false;
    auto& c = Data();
    const std::string key = c.employment_nr;
    const TDateTime created = c.datecreated;
    c = values; // the dialog's values go into the copy
    // The key and creation date must stay those of the copy; with the old key still in the values,
    // the next save would aim at the closed employment.
    c.employment_nr = key;
    c.datecreated = created;
    c.date_start = begin;
    c.date_end = 0;
    Unmodified();
    fRead = Data();
    CopyPrepared = true;
    // False although all went well: the dialog now shows the copy for checking, and CopyPrepared
    // lets its next save pass without asking again.
    return false;
}

void THLWTEmploymentEdit::AfterWrite() {
    const auto& d = Data();
    const int year = YearOfDate(d.date_start);
    // The starting hours are booked only on an account created here, so an account the user
    // already has keeps its balance.
    if (fWritingNew && WTGetOvertimeAccountNr(Connection(), d.user_nr, 0).empty()) {
        const std::string account = WTCreateOvertimeAccount(Connection(), d.user_nr, 0);
        if (!account.empty() && OvertimeStartHours != 0)
            WTInsertOvertimeBooking(Connection(), User(), account, 0, 0, OvertimeStartHours);
    }
    // A new employment sets the account of its starting year even if there is one; an edited one
    // only fills in a missing account. For a new one the first year's entitlement counts if above
    // 0: with 30 days a year and 12 in the first, the account gets 12; with 0 in the first, 30.
    if (fWritingNew || !VacationAccountExists(Connection(), d.user_nr, year)) {
        const float entitlement = fWritingNew && d.vacationdaysentitlementfirstyear > 0
                                      ? d.vacationdaysentitlementfirstyear
                                      : d.vacationdaysentitlement;
        CreateOrUpdateVacationAccount(Connection(), d.user_nr, year, VacationAccounttype, entitlement, entitlement, 0);
    }
    if (fWritingNew && d.date_end == 0) {
        // Only the open employments that began before this one can end the day before it.
        std::vector<std::string> earlier;
        THLDBParams p = THLDBParams::Texts({{"user", d.user_nr}, {"self", Key()}});
        for (THLDBQueryPtr q = HLDBOpenSql(&Connection(),
                                           "select employment_nr, date_start, date_end from employments where "
                                           "storniert is null and user_nr = :user and employment_nr <> :self",
                                           p, true);
             q && !q->Eof(); q->Next())
            if (q->FieldByName("date_end").AsDateTime() == 0 &&
                q->FieldByName("date_start").AsDateTime() < d.date_start)
                earlier.push_back(q->FieldByName("employment_nr").AsString());
        // With a new start of 1 July the earlier ones end on 30 June; one starting on 1 July
        // itself is not in the list, as its end would fall before its start.
        if (!earlier.empty() &&
            HLShowQuestionOnForm(
                Owner,
                WTFormat("Es gibt noch %d offene Beschäftigungen für diesen Mitarbeiter.\r\n\r\nWollen "
                         "Sie diese abschließen?",
                         static_cast<int>(earlier.size())),
                "Zurückliegende Beschäftigungen abschließen", "{355E26E9-7B16-43DF-9C9B-CA0DD37DA258}"))
            for (const std::string& nr : earlier) CloseEmployment(Connection(), User(), nr, d.date_start - 1);
    }
    // From here on the saved values are the basis again, so the next change to this employment is
    // guarded like any other.
    CopyPrepared = false;
    fRead = Data();
    WTReadAllFromDatabase(true, false, Connection());
}

} // namespace hl
