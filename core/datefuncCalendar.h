#pragma once
// Calendar arithmetic of datefunc: Easter and the Day of Prayer and Repentance, quarters, ISO 8601 weeks,
// working days, month and minute arithmetic and the parts of date-time values.
//
// Weekdays are numbered the ISO way (1 = Monday ... 7 = Sunday) unless a name says otherwise. Day types, as the
// price tables and the weekly work models use them: 1..7 = Monday..Sunday, 0 and 8 = holiday.
//
// Invalid dates raise EConvertError through the date encoders of HLDateTime.h. No operation keeps state; all
// may be called from any thread.
#include "core/HLDateTime.h"

#include <cstdint>
#include <string>

namespace hl {

// --- holidays and calendar -------------------------------------------------------------------------
// Easter Sunday of a Gregorian year.
TDateTime GetEasterSunday(int year);
// The Day of Prayer and Repentance: the last Sunday on or before 24 December, minus 32 days.
TDateTime GetRepentanceDay(int year);

// First and last day of the date's calendar quarter (January, April, July, October), without time.
TDateTime StartOfQuarter(TDateTime date);
TDateTime EndOfQuarter(TDateTime date);
// (month - 1) div 3 + 1.
int QuarterOfDate(TDateTime date);

int GetMonthDayCount(int year, int month);
bool IsLeapYear(int year);
int DaysInYear(int year);

// Monday of ISO week 1 of the ISO year that holds the date.
TDateTime StartOfISOYear(TDateTime date);
// ISO 8601 week 1..53 (week 1 holds the year's first Thursday). GetWeekNumber is the same.
int CalcISOWeekNumber(TDateTime date);
int GetWeekNumber(TDateTime date);
// 53 when 31 December lies in week 53, else 52.
int GetWeeksInYear(int year);
// The date of an ISO weekday (1..7; 0 is the Sunday before the week's Monday) of an ISO week.
TDateTime DateFromISOWeek(int year, int week, int weekday);
// Day `dayNumber` of a year (1 = 1 January). A number beyond the year's length rolls once into the next year;
// 0 and less count back into the previous year.
TDateTime DateFromDayOfYear(int year, int dayNumber);

// Monday of the date's week, no time.
TDateTime GetWeekStart(TDateTime date);
int GetISODayOfWeek(TDateTime date);
bool IsWeekend(TDateTime date);
bool IsSaturday(TDateTime date);
bool IsSunday(TDateTime date);

// The date (time dropped) when it is a working day, else the next one: mode 0 Monday-Friday, 1 Monday-Saturday,
// 2 any day. Other modes raise hl::Exception.
TDateTime NextWorkingDay(int mode, TDateTime date);

// "Mo." ... "So." for the day types 1..7, "Feiertag" for 0 and 8; any other value leaves the text unchanged.
void GetDayTypeShortName(int dayType, std::string& text);
// The German month name of 1..12; any other value leaves the text unchanged.
void GetMonthName(int month, std::string& text);

int MonthOfDate(TDateTime value);
int YearOfDate(TDateTime value);
int DayOfDate(TDateTime value);
int HourOfTime(TDateTime value);
int MinuteOfTime(TDateTime value);
int SecondOfTime(TDateTime value);

// --- arithmetic ------------------------------------------------------------------------------------
// The month moved by the count (years carried), the day clamped to the target month's length, time dropped.
TDateTime AddMonths(int count, TDateTime date);
TDateTime SubtractMonths(int count, TDateTime date);
// Plus the seconds; hours past midnight are carried into whole days (to the millisecond).
TDateTime AddSeconds(int count, TDateTime value);
// Plus or minus count x 60 / 86400 days.
TDateTime AddMinutes(int count, TDateTime value);
TDateTime SubtractMinutes(int count, TDateTime value);
// Minus count sixtieths of a second; 1 puts a bound just before a date.
TDateTime SubtractTimeEpsilon(int count, TDateTime value);
// Seconds and milliseconds (TruncToMinute) or milliseconds (TruncToSecond) set to 0.
TDateTime TruncToMinute(TDateTime value);
TDateTime TruncToSecond(TDateTime value);
// second - first, in days.
double DaysBetween(TDateTime first, TDateTime second);
// start2 <= end1 and end2 >= start1, bounds included.
bool PeriodsOverlap(TDateTime start1, TDateTime end1, TDateTime start2, TDateTime end2);
// The same, an end of 0 meaning that the period has no end.
bool PeriodsOverlapOpen(TDateTime start1, TDateTime end1, TDateTime start2, TDateTime end2);

// Whole days and hh:nn of a count of minutes (hours div 24 as days); 0 or less gives 0.
TDateTime MinutesToDateTime(int minutes);
// days x 1440 + hours x 60 + minutes (seconds dropped); 0 or less gives 0.
int DateTimeToMinutes(TDateTime value);
// The same without the guard; a negative value gives the negative count of its magnitude.
int DateTimeToMinutesRaw(TDateTime value);
// days x 86400 + hours x 3600 + minutes x 60 + seconds (milliseconds dropped); 0 or less gives 0.
std::int64_t DateTimeToSeconds(TDateTime value);

} // namespace hl
