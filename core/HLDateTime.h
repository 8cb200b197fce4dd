#pragma once
// TDateTime: days since 30 December 1899 as a double; the fraction is the time of day. Local time
// unless a name says UTC. Civil-date conversion, the current time from hl::Clock, the local time zone
// (the system's tz database; tests set TZ), and date-time texts after TFormatSettings.
#include "core/HLClock.h"
#include "core/HLFormatSettings.h"

#include <string>
#include <string_view>

namespace hl {

using TDateTime = double;

constexpr int HoursPerDay = 24;
constexpr int MinsPerDay = 1440;
constexpr int SecsPerDay = 86400;
constexpr double MSecsPerDay = 86400000.0;
// Day number of 1 January 1970 (the Unix epoch).
constexpr double UnixDateDelta = 25569.0;

// --- civil dates ---------------------------------------------------------------------------------
bool TryEncodeDate(int year, int month, int day, TDateTime& result);
// Raises EConvertError "Invalid argument to date encode" on an invalid date.
TDateTime EncodeDate(int year, int month, int day);
bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime& result);
// Raises EConvertError "Invalid argument to time encode"; hour 0..23, minute and second 0..59, msec 0..999.
TDateTime EncodeTime(int hour, int minute, int second, int msec = 0);
bool TryEncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec, TDateTime& result);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec = 0);

// The time part is read from the absolute fraction, rounded to the millisecond (as the run-time library does). A
// value before 0001-01-01 or after 9999-12-31 reads as that day at midnight, one that is no number as 0.
void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& msec);
void DecodeDateTime(TDateTime value, int& year, int& month, int& day, int& hour, int& minute, int& second, int& msec);

TDateTime DateOf(TDateTime value); // the whole day (time 0)
TDateTime TimeOf(TDateTime value); // the time of day only
// 1 = Sunday ... 7 = Saturday (the run-time library's numbering).
int DayOfWeek(TDateTime value);
int CivilDaysInMonth(int year, int month);
bool CivilIsLeapYear(int year);

// --- now -----------------------------------------------------------------------------------------
TDateTime Now();  // local date and time from hl::Clock
TDateTime Date(); // today, time 0
TDateTime Time(); // the time of day now

// --- time zone -----------------------------------------------------------------------------------
// The clock's time points reach from about 1678 to 2261: a date-time beyond gives the nearest end of that range.
// LocalToUTC, UTCToLocal and the offsets hold for every date-time of the years 1 to 9999.
TDateTime TimePointToUTCDateTime(Clock::TimePoint point);
TDateTime TimePointToLocalDateTime(Clock::TimePoint point);
Clock::TimePoint UTCDateTimeToTimePoint(TDateTime utc);
Clock::TimePoint LocalDateTimeToTimePoint(TDateTime local);
TDateTime LocalToUTC(TDateTime local);
TDateTime UTCToLocal(TDateTime utc);
// The time zone setting (TZ) is read again: the C library reads it at its first conversion and then only when
// asked to (tzset), and the clock keeps the offset it found for each second. Whoever changes TZ calls this after.
void HLTimeZoneChanged();
// Offset of local time from UTC, in minutes, at a local date-time (east positive: +60 for CET).
int LocalUTCOffsetMinutes(TDateTime local);
// Standard and daylight offsets of the local zone in a year, and the transitions (local time) into and out of
// daylight time; false when the zone keeps one offset all year.
struct TLocalZoneYear {
    int StandardOffsetMinutes = 0;
    int DaylightOffsetMinutes = 0;
    TDateTime DaylightStart = 0; // local standard time of the change to daylight time
    TDateTime DaylightEnd = 0;   // local daylight time of the change back
};
bool LocalZoneYear(int year, TLocalZoneYear& result);
// Abbreviated name of the local zone at a local date-time ("CET", "CEST").
std::string LocalZoneName(TDateTime local);

// --- texts ---------------------------------------------------------------------------------------
// Format codes as the run-time library reads them: c d dd ddd dddd ddddd dddddd e ee yy yyyy m mm mmm mmmm
// h hh n nn s ss z zzz t tt am/pm a/p ampm / : and quoted literals. "m" after "h" means minutes.
std::string FormatDateTime(std::string_view format, TDateTime value, const TFormatSettings& fs = FormatSettings());
std::string DateToStr(TDateTime value, const TFormatSettings& fs = FormatSettings());
std::string TimeToStr(TDateTime value, const TFormatSettings& fs = FormatSettings());
// Date, and the long time when the time part is not 0.
std::string DateTimeToStr(TDateTime value, const TFormatSettings& fs = FormatSettings());

// Read after the short date format's order of day, month and year with the date separator; a two-digit year
// lies within 50 years of now; a missing year is this year.
bool TryStrToDate(std::string_view text, TDateTime& result, const TFormatSettings& fs = FormatSettings());
TDateTime StrToDate(std::string_view text, const TFormatSettings& fs = FormatSettings());
// hours[:minutes[:seconds[.msec]]] with the time separator, optional AM/PM designator.
bool TryStrToTime(std::string_view text, TDateTime& result, const TFormatSettings& fs = FormatSettings());
TDateTime StrToTime(std::string_view text, const TFormatSettings& fs = FormatSettings());
bool TryStrToDateTime(std::string_view text, TDateTime& result, const TFormatSettings& fs = FormatSettings());
TDateTime StrToDateTime(std::string_view text, const TFormatSettings& fs = FormatSettings());

} // namespace hl
