/*
 * Keeps an absence block and its single absence days in step while a user edits it. NewBlock hands
 * the record's starting values to the base dialog. State then works out what the screen shows from
 * the record and the acting user's rights, and also writes the counted days, and sometimes the
 * employee, back into the record. On saving, the guard step sets the request date, and the step
 * after saving rebuilds the day rows from the stored range. The counting function reads holidays
 * and employments through the connection and can be used without a dialog.
 */
#include "screens/worktime/HLWTAbsenceEdit.h"

#include "core/HLFuncsPassword.h"
#include "core/HLFuncsUserParams.h"
#include "core/HLRunTime.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/worktime/HLWTDayTotalsCommands.h"
#include "worktime/WTAbsences.h"
#include "worktime/WTAbsencetypes.h"
#include "worktime/WTEmployments.h"
#include "worktime/WTFuncsCaches.h"
#include "worktime/WTFuncsDateRules.h"
#include "worktime/WTFuncsUserLookups.h"
#include "worktime/WTVacationAccounts.h"
#include "worktime/WTWorkmodels.h"

#include <cmath>

namespace hl {

namespace {

constexpr const char* kSection = "frmAbsenceEditWT";
constexpr const char* kKey = "cbAbsencetype";

// Two values stand for "no type": an empty GUID and kWTEmptyKey. Both have to be ruled out before
// the type is passed on to the checks by kind.
bool TypeChosen(const std::string& nr) {
    return HLCheckGuidNotEmpty(nr) && nr != kWTEmptyKey;
}
// A vacation type that may start with half a day: any but the half vacation day.
bool FullVacation(const std::string& nr) {
    return TypeChosen(nr) && IsAbsencetypeVacation(nr) && nr != wtabsencetypes::UHalf;
}
int YearOf(TDateTime date) {
    int y = 0, m = 0, d = 0;
    DecodeDate(date, y, m, d);
    return y;
}
std::string OneDecimal(double value) {
    return FormatFloat("0.0", value);
}

} // namespace

std::string HLWTAbsenceLastType() {
    return HLReadUserParam(kSection, kKey, Variant(std::string(wtabsencetypes::U))).AsString();
}

void HLWTSetAbsenceLastType(const std::string& absencetype_nr) {
    HLWriteUserParam(kSection, kKey, Variant(absencetype_nr));
}

TWTDialogRights WTAbsenceEditRights() {
    return {hlrights::ViewAbsences, hlrights::NewAbsence, hlrights::EditAbsences};
}

THLWTAbsenceEdit::THLWTAbsenceEdit(THLADConnection& connection, const THLUserContext& user)
    : THLWTRecordDialog(connection, user, WTAbsenceEditRights(), hlitAbsence, "Abwesenheit") {
    // The request date is the block's creation date; the days follow the block.
    Steps.Guard = [this] {
        Data().date_requested = Data().datecreated;
        return true;
    };
    // Runs after the block is saved, because the day rows are written under the block's key. Both
    // steps capture this, so they belong to this one dialog object.
    Steps.AfterSave = [this] { WriteDays(); };
}

void THLWTAbsenceEdit::NewBlock(const std::string& key, const std::string& user_nr, TDateTime from, TDateTime till,
                                const std::string& absencetype_nr) {
    // The arguments are captured by value, so the stored function does not depend on the caller's
    // strings still existing when it runs.
    Preset = [this, user_nr, from, till, absencetype_nr] {
        auto& d = Data();
        d.user_nr = HLCheckGuidNotEmpty(user_nr) ? user_nr : User().UserNr;
        d.creator_nr = User().UserNr;
        // The time of day is cut off: 45000.75 becomes 45000. Zero or a negative value is stored
        // as 0, which State reads as "no date".
        d.date_from = from > 0 ? std::floor(from) : 0;
        d.date_till = till > 0 ? std::floor(till) : 0;
        d.absencetype_nr = TypeChosen(absencetype_nr) ? absencetype_nr : HLWTAbsenceLastType();
        // Comes last because CountDays reads the employee and the dates from the record, not from
        // the arguments.
        d.days = CountDays(false); // as the dialog counts them: a new block is changed only by the user
    };
    New(key);
}

float HLWTAbsenceDaysInRange(THLADConnection& connection, const std::string& user_nr, TDateTime from, TDateTime till,
                             bool halfdayBegin) {
    if (from <= 0 || till < from) return 0;
    float days = 0;
    if (const auto employments = WTEmploymentsRead(connection))
        days = employments->GetNumberOfWorkDaysInRange(user_nr, from, till);
    // With a Monday-to-Friday range of 5 work days and no holiday, a half-day start gives 4.5.
    // When the Monday is itself a half-day holiday, the count already holds it as a half, so
    // nothing more is taken off.
    if (halfdayBegin &&
        !(IsHolidayForUser(connection, user_nr, from) && IsHolidayHalfdayForUser(connection, user_nr, from)))
        days -= 0.5f;
    return days;
}

// The half-day flag has an effect just for the types FullVacation accepts, so a box left ticked
// has no influence on a sick note or another absence.
float THLWTAbsenceEdit::CountDays(bool halfdayBegin) const {
    const auto& d = Data();
    return HLWTAbsenceDaysInRange(Connection(), d.user_nr, d.date_from, d.date_till,
                                  halfdayBegin && FullVacation(d.absencetype_nr));
}

// Not a pure query: it can replace the employee and it updates the counted days in the record, so
// call it again after a value changes. The employee is settled first, then the range is counted,
// then the messages and the OK state are derived from both.
THLWTAbsenceEditState THLWTAbsenceEdit::State(bool halfdayBegin) {
    auto& d = Data();
    THLWTAbsenceEditState s;
    const std::string& type = d.absencetype_nr;
    const bool sick = TypeChosen(type) && IsAbsencetypeSick(type);
    const bool vacation = TypeChosen(type) && IsAbsencetypeVacation(type);
    const bool mayChange =
        HLUserHasRightByRules(User(), Rights().Create) || HLUserHasRightByRules(User(), Rights().Edit);
    // The employee: another one only with the right for the kind of absence; a new block of one who may not choose
    // is the logged-in user's own.
    const bool choose = (HLUserHasRightByRules(User(), hlrights::AddAbsencesForOthers) || sick) &&
                        (HLUserHasRightByRules(User(), hlrights::AddSickNotesForOthers) || !sick);
    // For a sick type the condition above comes down to the right for sick notes of others, for
    // other types to the right for absences of others. Changing the type can therefore lock or
    // unlock the employee.
    s.UserEnabled = choose && mayChange;
    // Done before the employee is checked and the days are counted, so both use the corrected
    // user. An existing block keeps its employee.
    if (!s.UserEnabled && IsNew()) d.user_nr = User().UserNr;
    s.DetailEnabled = mayChange;
    s.UserValid = HLCheckGuidNotEmpty(d.user_nr);
    s.EditUserEnabled = HLUserHasRightByRules(User(), hlrights::EditUsers) && s.UserValid && s.UserEnabled;
    s.FromValid = d.date_from > 0;
    s.TillValid = d.date_till > 0 && d.date_till >= d.date_from;
    s.TypeValid = TypeChosen(type);

    // The counted days first: the vacation check reads them.
    s.HalfdayVisible = FullVacation(type);
    const int year = d.date_from > 0 ? YearOf(d.date_from) : 0;
    // Without an employee or a start date the account lookup is skipped and the type is 0, which
    // also hides the vacation left.
    const int accounttype = s.UserValid && year > 0 ? GetVacationAccountType(Connection(), d.user_nr, year) : 0;
    s.LeftVisible = accounttype == 1 && vacation;
    s.DaysCaption = sick ? "Kranktage" : vacation ? "Urlaub" : "Arbeitstage";
    if (d.date_from > 0 && d.date_till >= d.date_from) {
        // The count is stored in the record, not just shown, since the vacation check below and
        // the save use it. With an incomplete or reversed range the earlier count stays as it was.
        d.days = CountDays(halfdayBegin && s.HalfdayVisible);
        s.DaysText = OneDecimal(d.days) + " Tage";
        if (s.LeftVisible) {
            // The last argument tells whether the block runs into a later year than the one it
            // starts in. The text shows the rest after this block: 12 left and 4.5 counted are
            // passed on as 7.5.
            const float left = GetVacationLeft(Connection(), d.user_nr, year, YearOf(d.date_till) > year);
            s.LeftText = GetVacationAccountUnitText(Connection(), d.user_nr, year, left - d.days);
        }
    }

    if (d.date_from > 0) {
        if (const auto employments = WTEmploymentsRead(Connection()))
            s.Message = employments->HasEmploymentGetText(d.user_nr, d.date_from);
        static const TSysConfiguration none;
        const TSysConfiguration* sys = Sys ? Sys : &none;
        // The employment text has priority: the date rules are asked just when it is empty. New
        // blocks are tested as manual entries, existing ones as changes.
        if (s.Message.empty())
            s.Message = IsNew() ? WTCheckManualEntryDateAllowed(d.date_from, sys, HLIsAdminUser(User()))
                                : WTCheckDateEditable(d.date_from, sys, HLIsAdminUser(User()));
        // Checked just for blocks starting in the current year, and it replaces a message set
        // above. Taking exactly what is left is accepted: with 3 days left, 3 pass and 3.5 are
        // refused.
        if (vacation && d.days > 0 && year == YearOf(Date())) {
            const float left = GetVacationLeft(Connection(), d.user_nr, year, false);
            if (left < d.days)
                s.Message = "Sie haben nicht mehr genug freien Urlaub übrig um " + OneDecimal(d.days) +
                            " zu nehmen.\r\nVorhandener Urlaub: " +
                            GetVacationAccountUnitText(Connection(), d.user_nr, year, left) + ".";
        }
    }

    s.Caption = std::string(sick                 ? "Krankmeldung"
                            : FullVacation(type) ? "Urlaubseintrag"
                                                 : "Abwesenheit") +
                (Changed() && mayChange ? " (*)" : "");
    // A range whose end lies before its start would write no day: it cannot be saved either.
    s.OkEnabled = s.FromValid && s.TillValid && s.TypeValid && s.Message.empty() && Changed() && MayEdit();
    s.CancelCaption = Changed() ? "Abbruch" : "Schließen";
    return s;
}

void THLWTAbsenceEdit::WriteDays() {
    const auto& d = Data();
    THLADConnection& c = Connection();
    // The old days go first, so that a shortened range, a changed type or another employee leaves
    // no rows of the former state behind.
    DeleteAbsenceDaysOfBlock(c, User(), Key());
    // Both ends are cut to whole days and the end date is included; a block from Monday to Monday
    // covers one day.
    for (TDateTime day = std::floor(d.date_from); day <= std::floor(d.date_till); day += 1) {
        // Full holidays get no row, while a half-day holiday goes on to the work-day checks.
        if (IsHolidayForUser(c, d.user_nr, day) && !IsHolidayHalfdayForUser(c, d.user_nr, day)) continue;
        if (!IsWorkdayByWorkmodel(c, d.user_nr, day)) continue;
        const auto model = GetDayModelOfUser(c, d.user_nr, day);
        // A work day also needs a day model with hours. Days are written one at a time, so that
        // the gaps remain: Friday to Monday under a Monday-to-Friday model gives two rows.
        if (!model || model->hoursday <= 0) continue;
        SetAbsenceForDateRange(c, User(), d.user_nr, d.absencetype_nr, Key(), day);
    }
}

} // namespace hl
