#pragma once
// Date and time texts of datefunc for the date and time edits: midnight as hour 24 at the end of a day, the
// completion of partly typed dates and times, and whether the program shows a 12-hour or a 24-hour clock.
//
// Texts follow a TFormatSettings value (the program's by default); "today" comes from hl::Clock.
#include "core/HLDateTime.h"

#include <string>
#include <string_view>

namespace hl {

// The ordinary time text (TimeToStr); at an exact midnight the hour digits before the first time separator
// are "24" ("24:00:00" for the end of a day).
std::string TimeToText24(TDateTime value, const TFormatSettings& fs = FormatSettings());
// FormatDateTime with the same replacement at an exact midnight.
std::string FormatDateTime24(std::string_view format, TDateTime value, const TFormatSettings& fs = FormatSettings());

// A complete date in the short date format from a typed text (its first 10 characters, split at the date
// separator into day, month and year): a day alone lies in the current month and year, day and month in the
// current year; a year of 1..999 becomes 2000 + year, or 1900 + year when it is above 25 and allow19xx is
// set; the day is clamped to the month's length and the month to 12. A text whose year is 1000 or more (or 0
// or less) is returned as typed; an empty text gives today. Parts are read by their leading digits; a typed
// date with day 0 raises EConvertError.
std::string CompleteDateText(std::string_view text, bool allow19xx, const TFormatSettings& fs = FormatSettings());
// A complete time "hh:nn", or "hh:nn AM/PM" when the format settings have an AM designator (a blank is put in
// front of a designator that lacks it). The text is cut to the format's length; hours at most 23 (24 when
// allow24 is set; without AM/PM an hour of 24 gives "24:00"), minutes at most 59; with AM/PM a text that
// holds the PM designator and an hour below 12 adds 12.
std::string CompleteTimeText(std::string_view text, bool allow24, const TFormatSettings& fs = FormatSettings());
// The completed date of characters 1-10 (years in the 2000s) and the completed time of characters 12-19 (hour 24
// with allow24, as CompleteTimeText), joined by a blank.
std::string CompleteDateTimeText(std::string_view text, bool allow24, const TFormatSettings& fs = FormatSettings());

// Whether the user's own time format (the locale's, LC_TIME) shows AM/PM.
bool UserTimeFormatHasAMPM();
// False only when the user's time format shows AM/PM and the AM designator of the format settings is not
// empty.
bool Is24HourClock(bool userTimeFormatHasAMPM, const TFormatSettings& fs = FormatSettings());
bool Is24HourClock();
// True when the AM designator (upper case) is not "AM" and the current time, as text, contains neither "AM"
// nor "PM".
bool HasNoAMPMDesignator(const TFormatSettings& fs = FormatSettings());

} // namespace hl
