/*
 * Works out whether a whole working day with come, go and break may be entered afterwards for an
 * employee, and writes it. HLWTReadFullDayFacts gathers what the database and settings say about
 * the day. HLWTFullDayStatus combines these facts with the inputs into messages, valid flags and
 * the save button, and touches no database itself, so it can run after each input. HLWTFullDaySave
 * takes the same input and facts, asks its questions, writes the stamps and then has the day's
 * total calculated. The standard times are kept apart from this in the user parameters.
 */
#include "screens/worktime/HLWTFullDayEntry.h"

#include "core/HLFormatSettings.h"
#include "core/HLFuncsTimeFormats.h"
#include "core/HLFuncsUserParams.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLItemChanged.h"
#include "screens/worktime/HLWTDayTotalsCommands.h"
#include "worktime/WTAbsencetypes.h"
#include "worktime/WTDayTotals.h"
#include "worktime/WTFuncsCaches.h"
#include "worktime/WTFuncsDateRules.h"
#include "worktime/WTFuncsUserLookups.h"
#include "worktime/WTWorkmodels.h"
#include "worktime/WTWorktimeTotals.h"
#include "worktime/WTWorktimestampEdits.h"
#include "worktime/WTWorktimestampQueries.h"

#include <cmath>

namespace hl {

namespace {

// Date-time values count in days, so five minutes are 5/1440. Both future checks allow this much,
// which lets a time slightly ahead of the clock pass.
constexpr double kFiveMinutes = 5.0 / 1440;

std::string Hhmm(TDateTime t) {
    return FormatDateTime("hh:nn", t);
}
std::string Hours(double h) {
    return FormatFloat("0.00", h);
}

} // namespace

std::string HLWTFullDayDayText(TDateTime date) {
    return FormatDateTime("dddd, ", date) + FormatDateTime(FormatSettings().ShortDateFormat, date);
}

// MinimumBreakMinutes and PunchClockPresent are not set here. While they keep their defaults, the
// status knows no minimum break and accepts an empty go, so a caller that needs either rule fills
// them in afterwards.
THLWTFullDayFacts HLWTReadFullDayFacts(THLADConnection& connection, const THLUserContext& acting,
                                       const TSysConfiguration& sys, const std::string& user_nr, TDateTime date) {
    THLWTFullDayFacts f;
    date = DateOf(date);
    if (const auto employments = WTEmploymentsRead(connection))
        f.EmploymentText = employments->HasEmploymentGetText(user_nr, date);
    TWTWorktimeTotals totals;
    // The range runs from the day to the same day, so the first total is the one wanted. Without a
    // total the absence stays empty, the hours 0 and the month open.
    if (date > 0 && totals.ReadFromDatabase(connection, user_nr, date, date, {}) && !totals.Worktimetotals.empty()) {
        const TWTWorktimeTotal& day = *totals.Worktimetotals.front();
        f.ActualHours = day.actualhours;
        f.AbsencetypeNr = HLCheckGuidEmpty(day.absencetype_nr) ? std::string() : day.absencetype_nr;
        f.MonthClosed =
            day.mtr_date_confirmedbyuser != 0 || day.mtr_date_approvedbysupervisor != 0 || day.mtr_date_accounted != 0;
    }
    f.AbsencetypeName = f.AbsencetypeNr.empty() ? std::string() : GetAbsencetypeName(f.AbsencetypeNr, true);
    f.CanWorkOnHolidays = CanWorkOnHolidays(connection, user_nr, date);
    f.CanWorkOnVacation = CanWorkOnVacation(connection, user_nr, date);
    f.IsWorkday = IsWorkdayByWorkmodel(connection, user_nr, date);
    f.IsHoliday = IsHolidayForUser(connection, user_nr, date);
    f.IsHalfHoliday = f.IsHoliday && IsHolidayHalfdayForUser(connection, user_nr, date);
    if (f.IsHoliday) f.HolidayName = GetHolidayNameForUser(connection, user_nr, date);
    f.ManualEntryText = WTCheckManualEntryDateAllowed(date, &sys, HLIsAdminUser(acting));
    f.EditableText = WTCheckDateEditable(date, &sys, HLIsAdminUser(acting));
    if (HLCheckGuidNotEmpty(user_nr))
        f.Username = HLGetUsernameCached(acting, user_nr, false, false, false, &connection);
    const auto day = GetDayModelOfUser(connection, user_nr, date);
    // -1 keeps "no day model" apart from a model with 0 hours; the information line treats the two
    // differently.
    f.TargetHours = day ? day->hoursday : -1;
    // Rounded, not cut: a stored 0.28333 h gives 16.9998 and must become 17 minutes.
    f.DayModelBreakMinutes = day ? static_cast<int>(std::lround(day->flexibreakhours * 60)) : 0;
    f.FixedBreaks = IsFixBreakMode(connection, acting, std::string(), 0);
    return f;
}

// The half-day types pass without a flag, the other two only with the flag of the work model. An
// absence key not listed here blocks the entry.
bool HLWTEntryAllowedOnDay(const THLWTFullDayFacts& f) {
    const std::string& a = f.AbsencetypeNr;
    return a.empty() || a == wtabsencetypes::UHalf || a == wtabsencetypes::FHalf || a == wtabsencetypes::KUGHalf ||
           (a == wtabsencetypes::F && f.CanWorkOnHolidays) || (a == wtabsencetypes::U && f.CanWorkOnVacation);
}

THLWTFullDayState HLWTFullDayStatus(const THLWTFullDayInput& in, const THLWTFullDayFacts& f, TDateTime now) {
    THLWTFullDayState s;
    // Only the first text is kept, so the order of the calls below is the priority of the
    // messages.
    const auto problem = [&s](const std::string& text) {
        if (s.Error.empty()) s.Error = text;
    };
    const std::string dayText = in.date > 0 ? HLWTFullDayDayText(in.date) : std::string();
    problem(f.EmploymentText);
    s.EntryAllowed = HLWTEntryAllowedOnDay(f);
    // With an employment problem this block is skipped, and EntryAllowed keeps the answer from the
    // absence alone.
    if (s.Error.empty()) {
        if (HLCheckGuidNotEmpty(in.user_nr) && !f.IsWorkday) {
            problem("Der " + dayText + " ist kein Arbeitstag für den Mitarbeiter \"" + f.Username + "\".");
        } else if (s.EntryAllowed) {
            if (f.IsHoliday) {
                problem("Der " + dayText + " ist ein Feiertag: " + f.HolidayName);
                // The message and the permission are separate: on a half holiday the error text
                // appears, yet the entry stays allowed. This is why SaveEnabled cannot be derived
                // from an empty Error.
                s.EntryAllowed = f.CanWorkOnHolidays || f.IsHalfHoliday;
            }
        } else {
            problem(dayText + " Abwesenheit bereits erfasst: " + AnsiUpperCase(f.AbsencetypeName));
        }
    }
    if (!f.ManualEntryText.empty()) {
        s.Info = f.ManualEntryText;
    } else {
        s.Info = dayText;
        // A model with 0 target hours shows no "Soll", but its break and the hours already there
        // are still listed.
        if (f.TargetHours >= 0) {
            if (f.TargetHours != 0)
                s.Info += " Soll: " + WTFormatHours(wtddmTime, false, false, f.TargetHours, 2) + " h";
            if (f.DayModelBreakMinutes != 0) s.Info += " / Pause: " + std::to_string(f.DayModelBreakMinutes) + " min";
            if (f.ActualHours != 0)
                s.Info += " / Ist: " + WTFormatHours(wtddmTime, false, false, f.ActualHours, 2) + " h";
        } else if (!f.IsWorkday) {
            s.Info += " Kein Arbeitstag";
        }
    }
    const int breakMinutes =
        in.breakfrom != 0 || in.breaktill != 0 ? HLGetDurationMinutes(0, in.breakfrom, in.breaktill) : 0;
    // With a minimum of 30 minutes, 15 are too short and 30 are enough; 0 means no break and
    // passes.
    s.BreakTooShort = breakMinutes > 0 && f.MinimumBreakMinutes > 0 && breakMinutes < f.MinimumBreakMinutes;
    if (s.BreakTooShort)
        problem("Die kürzest mögliche Pause beträgt " + std::to_string(f.MinimumBreakMinutes) + " Minuten.");
    // An empty go is 0 and so lies before any break end: a complete break without a go counts as
    // outside.
    s.BreakOutside = in.breakfrom != 0 && in.go < in.breaktill;
    if (s.BreakOutside)
        problem("Die Pausenzeit muss innerhalb der zu stempelnden Arbeitszeit liegen. " + Hhmm(in.come) + " - " +
                Hhmm(in.go));
    // The date is a whole day and go a fraction of one, so their sum is the moment to compare with
    // now.
    s.Future = in.go != 0 && in.date + in.go > now + kFiveMinutes;
    if (s.Future) problem("Sie können keine Stempelung für die Zukunft eintragen.");
    s.ShowClosed = f.MonthClosed;
    s.BreakEnabled = !f.FixedBreaks;
    // For 08:00 to 16:30 with a break from 12:00 to 12:30 this is (510 - 30) / 60 = 8 hours.
    const double span = in.go != 0 ? HLGetDurationMinutes(0, in.come, in.go) : 0;
    s.WorkHours = (span - breakMinutes) / 60.0;
    s.UserValid = HLCheckGuidNotEmpty(in.user_nr);
    s.DateValid = in.date > 0 && !s.Future;
    s.ComeValid = in.come > 0;
    // Go may stay empty as long as PunchClockPresent is false; come is required in every case.
    const bool goOk = in.go > 0 || !f.PunchClockPresent;
    s.GoValid = goOk;
    s.BreakFromValid = !s.BreakTooShort && !s.BreakOutside;
    s.BreakTillValid = s.BreakFromValid && (in.breakfrom == 0 || in.breaktill > in.breakfrom);
    s.SaveEnabled = s.UserValid && in.date > 0 && f.ManualEntryText.empty() && s.EntryAllowed &&
                    f.EmploymentText.empty() && !f.MonthClosed && in.come > 0 && goOk &&
                    (in.breakfrom == 0 || in.breaktill > in.breakfrom) && f.IsWorkday && !s.BreakTooShort &&
                    !s.BreakOutside; // a future time is refused by the save with its message
    return s;
}

namespace {
const char* const kStandardSection = "frmWorktimestampAddFull_default";
} // namespace

// The values are placed by position, so the reads must follow the field order of
// THLWTStandardTimes. A parameter not stored yet reads as 0, which means no standard time.
THLWTStandardTimes HLWTReadStandardTimes() {
    const auto read = [](const char* key) { return HLReadUserParam(kStandardSection, key, Variant(0.0)).AsFloat(); };
    return {read("fromtime"), read("tilltime"), read("breakfrom"), read("breaktill")};
}

void HLWTWriteStandardTimes(bool breakTimes, TDateTime from, TDateTime till) {
    // Subtracting the whole days leaves the time of day: 45000.5 is stored as 0.5, which is 12:00.
    HLWriteUserParam(kStandardSection, breakTimes ? "breakfrom" : "fromtime", Variant(from - std::floor(from)));
    HLWriteUserParam(kStandardSection, breakTimes ? "breaktill" : "tilltime", Variant(till - std::floor(till)));
}

std::string HLWTFillTimeHint(const THLWTStandardTimes& t) {
    std::string hint = "Standardzeit eintragen";
    hint += t.come != 0 ? ": " + Hhmm(t.come) + "-" + Hhmm(t.go) : std::string("< Bitte eingeben >");
    if (t.breakfrom != 0) hint += " / Pause: " + Hhmm(t.breakfrom) + "-" + Hhmm(t.breaktill);
    return hint;
}

// Of the conditions in HLWTFullDayStatus only the future is tested again here; the others must
// hold before the call. Answering No to either question returns false with nothing written.
bool HLWTFullDaySave(THLADConnection& connection, const THLUserContext& acting, const THLWTFullDayInput& in,
                     const THLWTFullDayFacts& facts, TDateTime now, std::string& worktimetotal_nr) {
    // Cleared first, so the key is empty on every early return, and afterwards an empty key means
    // that no total was calculated.
    worktimetotal_nr.clear();
    // The status leaves the save button enabled for a future time, so the entry is stopped here.
    // Come is tested as well, because go may be empty.
    if ((in.come != 0 && in.date + in.come > now + kFiveMinutes) ||
        (in.go != 0 && in.date + in.go > now + kFiveMinutes)) {
        HLShowInfoMessage("Sie können keine Stempelung für die Zukunft eintragen.", "Eingabeprüfung");
        return false;
    }
    if (facts.ActualHours > 0 &&
        !HLShowQuestion("Für " + HLWTFullDayDayText(in.date) + " wurden bereits " + Hours(facts.ActualHours) +
                            " Stunden eingetragen.\r\n\r\nWollen Sie den Zeitraum trotzdem eintragen?",
                        "Zeiten bereits vorhanden", "{DD424BFC-6C24-4755-A01B-C1767DB861EC}"))
        return false;
    // The range inside a stamp pair of the day already there.
    if (WTIsUserPresentInTimeRange(connection, acting, in.user_nr, true, in.date, in.come,
                                   in.go != 0 ? in.go : in.come) &&
        !HLShowQuestion("Der Zeitraum überschneidet sich mit einem bereits vorhandenem Zeitraum.\r\n\r\nWollen Sie die "
                        "Zeiten trotzdem eintragen?",
                        "Zeiten überschneiden sich", "{B1C94377-D995-4F19-91E8-C6E94EFBF3E5}"))
        return false;
    // The writer enters every stamp and the day's total in one transaction: a failure leaves nothing behind.
    const bool withBreak = !facts.FixedBreaks && in.breakfrom != 0 && in.breaktill != 0;
    // The break goes along only when both its times are given and the breaks are not fixed;
    // otherwise both are passed as 0, never just one.
    if (!WTAddWorktimestampPair(connection, acting, in.user_nr, in.workplace_nr, wtsmWorktime, in.date, in.come, in.go,
                                withBreak ? in.breakfrom : 0, withBreak ? in.breaktill : 0, wtsdPC, in.comment)) {
        HLShowErrorMessage("Fehler beim Schreiben der Zeitstempel");
        return false;
    }
    // The stamps are written by now. A failure of the total is therefore reported, but the result
    // stays true, so the caller does not take the day as unsaved.
    WTCalculateDayTotal(connection, acting, in.user_nr, true, worktimetotal_nr, in.date);
    if (!worktimetotal_nr.empty())
        WTItemChanged(hlitWorktimetotal, hlicsUpdateAndKeepSelection, worktimetotal_nr);
    else
        HLShowErrorMessage("Fehler beim Berechnen der Tagessumme");
    return true;
}

} // namespace hl
