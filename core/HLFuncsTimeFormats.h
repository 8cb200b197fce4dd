#pragma once
// Clock time shared by many screens: the 12- or 24-hour display of times, the rounding of booked minutes to a
// configured step, the length of a time span, and the translation between a named date filter of a list and
// its date range.
//
// "Today" comes from hl::Clock; the settings in force are those of HLFuncsTimeSettings.h.
#include "core/HLDateTime.h"

#include <cstdint>
#include <string>

namespace hl {

// The named date filters of the lists.
enum TqdHLTreeFilterDate : std::uint8_t {
    hlfdDateAll,
    hlfdDateToday,
    hlfdDateYesterday,
    hlfdDateThisWeek,
    hlfdDateLastWeek,
    hlfdDateThisMonth,
    hlfdDateLastMonth,
    hlfdDateThisQuarter,
    hlfdDateLastQuarter,
    hlfdDateLast3Days,
    hlfdDateLast7Days,
    hlfdDateLast14Days,
    hlfdDateLast21Days,
    hlfdDateLast30Days,
    hlfdDateThisYear,
    hlfdDateLastYear,
    hlfdDateUserdefined,
};

// The program-wide time-of-day format: "hh:nn AM/PM" with a 12-hour clock, else "hh:nn" (the default until
// HLInitTimeFormats runs). Safe from any thread.
std::string HLTimeFormat();
void SetHLTimeFormat(const std::string& format);

// Sets the long time format of the program's format settings to the short one and chooses HLTimeFormat by
// HLUses12HourClock. Runs at start, when the per-user settings are read and when the language changes.
void HLInitTimeFormats();
// With the formats of the interface language (TimeFormatMode 1): HasNoAMPMDesignator; otherwise
// Is24HourClock with the user's own time format.
bool HLUses24HourClock();
bool HLUses12HourClock();

// The minutes rounded up to the next multiple of the mode's step (0 none, 1 ownStep, 2 5, 3 10, 4 15, 5 30,
// 6 45, 7 60, 8 6, others none) unless the remainder (integer division) is below the threshold; no step or a
// step below 1 leaves them unchanged.
int HLRoundMinutes(int minutes, int mode, int ownStep, int threshold);
// Whole minutes from start to end (both cut to whole minutes; an end before the start lies on the next day;
// 0 when not positive) minus the break, which may make the result negative.
int HLGetDurationMinutes(int breakMinutes, TDateTime start, TDateTime end);
// Whole seconds from start to end; 0 when the end does not lie after the start.
std::int64_t HLGetDurationSeconds(TDateTime start, TDateTime end);

// The from and till dates (whole days) of a named date filter; both 0 for hlfdDateAll, both unchanged for
// hlfdDateUserdefined.
void HLGetFilterDateRange(TqdHLTreeFilterDate filter, TDateTime& from, TDateTime& till);
// The first named filter (today, yesterday, this week ... last year) whose range today equals from and till
// exactly; else hlfdDateAll (allWhenEmpty) or the default filter when both are 0, and hlfdDateUserdefined for
// any other pair.
TqdHLTreeFilterDate HLGetFilterDateFromRange(TqdHLTreeFilterDate defaultFilter, bool allWhenEmpty, TDateTime from,
                                             TDateTime till);

} // namespace hl
