#pragma once
// The full-day entry "Nachtrag Kommt/Geht", headless: the entry (employee, day, come, go, break), the facts of that
// day (employment, absence, holiday, work day, the range for entries afterwards, the minimum break, a closed month,
// hours already there), the state the dialog shows (the first problem, the information line, the valid fields, the
// save button) and the save: the questions, then the work-time model's full-day writer and the day's total, in one
// transaction. The facts are read for every date (also before 2020).
#include "core/HLDateTime.h"

#include <string>

namespace hl {

class THLADConnection;
class THLUserContext;
class TSysConfiguration;

struct THLWTFullDayInput {
    std::string user_nr, workplace_nr, comment;
    TDateTime date = 0;                                       // whole day
    TDateTime come = 0, go = 0, breakfrom = 0, breaktill = 0; // times of day; 0: empty
};

// What is known of the employee's day.
struct THLWTFullDayFacts {
    std::string EmploymentText; // empty when an employment holds at the date
    std::string AbsencetypeNr;  // of the existing daily total; empty: none
    std::string AbsencetypeName;
    bool CanWorkOnHolidays = false, CanWorkOnVacation = false;
    bool IsWorkday = true;
    bool IsHoliday = false, IsHalfHoliday = false;
    std::string HolidayName, Username;
    std::string ManualEntryText;    // empty when the date is inside the range for entries afterwards
    std::string EditableText;       // empty when the date is inside the range for changes
    int DayModelBreakMinutes = 0;   // the flexible break of the day model
    int MinimumBreakMinutes = 0;    // of the break rule; 0: none
    bool MonthClosed = false;       // confirmed, approved or accounted
    double ActualHours = 0;         // already there
    double TargetHours = 0;         // of the day model; -1: no day model
    bool FixedBreaks = false;       // the logged-in user's model uses fixed breaks today
    bool PunchClockPresent = false; // the logged-in user is stamped in
};
THLWTFullDayFacts HLWTReadFullDayFacts(THLADConnection& connection, const THLUserContext& acting,
                                       const TSysConfiguration& sys, const std::string& user_nr, TDateTime date);

struct THLWTFullDayState {
    std::string Error; // the first problem; empty: none
    std::string Info;  // the information line
    bool EntryAllowed = false;
    bool BreakTooShort = false, BreakOutside = false, Future = false;
    bool UserValid = false, DateValid = false, ComeValid = false, GoValid = false, BreakFromValid = false,
         BreakTillValid = false;
    bool ShowClosed = false; // "Diese Tagessumme wurde bereits Bestätigt, ..."
    bool BreakEnabled = true;
    double WorkHours = 0; // (go - come) - (break end - break start), hours
    bool SaveEnabled = false;
};
// Times may be entered on the day: no absence, a half-day vacation, holiday or short work, a holiday or vacation
// day whose work model allows work then.
bool HLWTEntryAllowedOnDay(const THLWTFullDayFacts& facts);
// "Mittwoch, 15.04.2026".
std::string HLWTFullDayDayText(TDateTime date);
THLWTFullDayState HLWTFullDayStatus(const THLWTFullDayInput& in, const THLWTFullDayFacts& facts, TDateTime now);

// The user's standard times of day (user parameters of "frmWorktimestampAddFull_default"; 0: none).
struct THLWTStandardTimes {
    TDateTime come = 0, go = 0, breakfrom = 0, breaktill = 0;
};
THLWTStandardTimes HLWTReadStandardTimes();
// The work times ("fromtime", "tilltime") or the break ("breakfrom", "breaktill").
void HLWTWriteStandardTimes(bool breakTimes, TDateTime from, TDateTime till);
// "Standardzeit eintragen: 08:00-16:30 / Pause: 12:00-12:30" (without standard come time "< Bitte eingeben >"
// instead of the times, without break start no break).
std::string HLWTFillTimeHint(const THLWTStandardTimes& times);

// Asks the questions (hours already there, an overlapping pair) and writes the day; true when the stamps were
// written. worktimetotal_nr receives the key of the day's total.
bool HLWTFullDaySave(THLADConnection& connection, const THLUserContext& acting, const THLWTFullDayInput& in,
                     const THLWTFullDayFacts& facts, TDateTime now, std::string& worktimetotal_nr);

} // namespace hl
