// Calendar arithmetic of datefunc.
#include "core/datefuncCalendar.h"

#include "core/HLException.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace hl {

namespace {

// Calendar functions work on TDateTime values, whose whole part counts days and whose fraction is
// the time of day. They take a value apart into date parts or its ISO weekday, calculate in whole
// numbers, then shift by days or encode a new date, so an impossible date is refused by the
// encoder. Functions that carry or cut time go through splitValue and joinValue in whole
// milliseconds, while the minute and epsilon shifts add plain fractions of a day.
constexpr std::int64_t MSecsPerDayInt = 86400000;

// Integer division rounding towards minus infinity, where C++ rounds towards zero: floorDiv(-1,
// 12) is -1, not 0. AddMonths and AddSeconds need this so that the remainder they derive is never
// negative.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// A date-time as its civil day number and the milliseconds of its time of day (rounded to the millisecond,
// as the decoders do). Date-times before day 0 keep the time in the absolute fraction.
void splitValue(TDateTime value, std::int64_t& day, std::int64_t& ms) {
    const double whole = std::trunc(value);
    day = static_cast<std::int64_t>(whole);
    ms = std::llround(std::fabs(value - whole) * MSecsPerDay);
    // Rounding can reach a full 24 hours: 1.9999999999 gives 86400000 ms, which becomes day 2 with
    // 0 ms. Callers can therefore rely on ms staying below one day.
    if (ms >= MSecsPerDayInt) {
        ms -= MSecsPerDayInt;
        day += value < 0 ? -1 : 1;
    }
}

// The inverse of splitValue: before day 0 the time is subtracted, so day -1 with 6 hours gives
// -1.25, not -0.75.
TDateTime joinValue(std::int64_t day, std::int64_t ms) {
    const double time = static_cast<double>(ms) / MSecsPerDay;
    return day < 0 ? static_cast<double>(day) - time : static_cast<double>(day) + time;
}

int dayOfWeekISO(TDateTime date) {
    const int d = DayOfWeek(date); // 1 = Sunday
    return d == 1 ? 7 : d - 1;
}

} // namespace

// --- holidays and calendar -------------------------------------------------------------------------

TDateTime GetEasterSunday(int year) {
    // For 2025 the steps give g = 12, c = 21, x = 3, z = 1, d = 2518 and e = 0. All divisions are
    // meant to drop their remainder.
    const int g = year % 19 + 1;
    const int c = year / 100 + 1;
    const int x = 3 * c / 4 - 12;
    const int z = (8 * c + 5) / 25 - 5;
    const int d = 5 * year / 4 - x - 10;
    int e = (11 * g + 20 + z - x) % 30;
    if ((e == 25 && g > 11) || e == 24) ++e;
    // From here n counts days from 1 March, running on past 31 into April. For 2025 it starts at
    // 44.
    int n = 44 - e;
    if (n < 21) n += 30;
    // Moves on to the following Sunday, by 1 to 7 days. For 2025, (2518 + 44) % 7 is 0, so n
    // becomes 51, which is 20 April.
    n = n + 7 - ((d + n) % 7);
    return n > 31 ? EncodeDate(year, 4, n - 31) : EncodeDate(year, 3, n);
}

TDateTime GetRepentanceDay(int year) {
    TDateTime day = EncodeDate(year, 12, 24);
    while (dayOfWeekISO(day) != 7) day -= 1;
    // 32 days are four weeks and four days, so going back from a Sunday ends on a Wednesday. In
    // 2024 the loop stops at 22 December and the result is 20 November.
    return day - 32;
}

TDateTime StartOfQuarter(TDateTime date) {
    return EncodeDate(YearOfDate(date), (QuarterOfDate(date) - 1) * 3 + 1, 1);
}

TDateTime EndOfQuarter(TDateTime date) {
    const int year = YearOfDate(date);
    const int month = QuarterOfDate(date) * 3;
    return EncodeDate(year, month, GetMonthDayCount(year, month));
}

int QuarterOfDate(TDateTime date) {
    return (MonthOfDate(date) - 1) / 3 + 1;
}

// A month outside 1..12 gives 0 instead of raising; CompleteDateText depends on that when it
// limits a typed day.
int GetMonthDayCount(int year, int month) {
    static constexpr std::array<int, 12> lengths{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : lengths[static_cast<size_t>(month - 1)];
}

bool IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInYear(int year) {
    return IsLeapYear(year) ? 366 : 365;
}

namespace {

// Monday of ISO week 1 of a year: after 1 January when that is a Friday to Sunday, else on or before it.
TDateTime firstISOMonday(int year) {
    // In 2021, 1 January is a Friday (5), so the result is 4 January; in 2020 it is a Wednesday
    // (3), so the result is 30 December 2019.
    const TDateTime first = EncodeDate(year, 1, 1);
    const int weekday = dayOfWeekISO(first);
    return first + (weekday >= 5 ? 8 - weekday : 1 - weekday);
}

} // namespace

TDateTime StartOfISOYear(TDateTime date) {
    const TDateTime day = DateOf(date);
    const int year = YearOfDate(day);
    // The last days of December may already lie in week 1 of the next year.
    if (const TDateTime next = firstISOMonday(year + 1); day >= next) return next;
    // The first days of January may still belong to the last week of the previous year; the start
    // of that ISO year is then returned.
    const TDateTime monday = firstISOMonday(year);
    return day < monday ? firstISOMonday(year - 1) : monday;
}

int CalcISOWeekNumber(TDateTime date) {
    const TDateTime day = DateOf(date);
    // Looks 31 days ahead first, so a late December day that already belongs to week 1 finds the
    // new ISO year. When that start lies after the day, the day's own ISO year is used.
    TDateTime start = StartOfISOYear(day + 31);
    if (day < start) start = StartOfISOYear(day);
    // Adding 7 before dividing makes the count start at 1: the first day gives 7 / 7 = 1, the
    // seventh 13 / 7 = 1, the eighth 2.
    return static_cast<int>(floorDiv(static_cast<std::int64_t>(day + 7 - start), 7));
}

int GetWeekNumber(TDateTime date) {
    return CalcISOWeekNumber(date);
}

int GetWeeksInYear(int year) {
    return CalcISOWeekNumber(EncodeDate(year, 12, 31)) == 53 ? 53 : 52;
}

TDateTime DateFromISOWeek(int year, int week, int weekday) {
    const int c = dayOfWeekISO(EncodeDate(year, 1, 1));
    // Week 1 contains 1 January when that is a Monday to Thursday, and the week count must then
    // start at 0. A year beginning on a Thursday has 53 weeks, so the second test covers c = 4.
    // For Monday of week 1 of 2015 (c = 4) the day number is 1 + 0 - 4 + 1 = -2, which is 29
    // December 2014.
    if (c < 4 || GetWeeksInYear(year) == 53) --week;
    return DateFromDayOfYear(year, weekday + 7 * week - c + 1);
}

TDateTime DateFromDayOfYear(int year, int dayNumber) {
    if (dayNumber > DaysInYear(year)) {
        dayNumber -= DaysInYear(year);
        ++year;
    }
    // Day 0 becomes 31 December of the previous year. DateFromISOWeek needs this for weeks that
    // begin before 1 January.
    if (dayNumber < 1) return EncodeDate(year, 1, 1) + dayNumber - 1;
    int month = 1;
    // The bound on month keeps the search inside the year; a number still too large after the
    // single roll leaves a day above 31, which EncodeDate refuses.
    while (month < 12 && dayNumber > GetMonthDayCount(year, month)) {
        dayNumber -= GetMonthDayCount(year, month);
        ++month;
    }
    return EncodeDate(year, month, dayNumber);
}

TDateTime GetWeekStart(TDateTime date) {
    const TDateTime day = DateOf(date);
    return day - (dayOfWeekISO(day) - 1);
}

int GetISODayOfWeek(TDateTime date) {
    return dayOfWeekISO(date);
}

bool IsWeekend(TDateTime date) {
    return dayOfWeekISO(date) >= 6;
}
bool IsSaturday(TDateTime date) {
    return dayOfWeekISO(date) == 6;
}
bool IsSunday(TDateTime date) {
    return dayOfWeekISO(date) == 7;
}

// Only the weekday decides; public holidays are not looked at. With mode 2 the limit is 7, so the
// loop never moves the day.
TDateTime NextWorkingDay(int mode, TDateTime date) {
    if (mode < 0 || mode > 2) throw Exception("NextWorkingDay: unknown mode " + std::to_string(mode));
    const int lastWorkday = mode == 0 ? 5 : mode == 1 ? 6 : 7;
    TDateTime day = DateOf(date);
    while (dayOfWeekISO(day) > lastWorkday) day += 1;
    return day;
}

void GetDayTypeShortName(int dayType, std::string& text) {
    static const std::array<const char*, 7> names{"Mo.", "Di.", "Mi.", "Do.", "Fr.", "Sa.", "So."};
    if (dayType >= 1 && dayType <= 7)
        text = names[static_cast<size_t>(dayType - 1)];
    else if (dayType == 0 || dayType == 8)
        text = "Feiertag";
}

void GetMonthName(int month, std::string& text) {
    static const std::array<const char*, 12> names{"Januar",    "Februar", "M\xC3\xA4rz", "April",
                                                   "Mai",       "Juni",    "Juli",        "August",
                                                   "September", "Oktober", "November",    "Dezember"};
    if (month >= 1 && month <= 12) text = names[static_cast<size_t>(month - 1)];
}

int MonthOfDate(TDateTime value) {
    int y, m, d;
    DecodeDate(value, y, m, d);
    return m;
}

int YearOfDate(TDateTime value) {
    int y, m, d;
    DecodeDate(value, y, m, d);
    return y;
}

int DayOfDate(TDateTime value) {
    int y, m, d;
    DecodeDate(value, y, m, d);
    return d;
}

int HourOfTime(TDateTime value) {
    int h, n, s, ms;
    DecodeTime(value, h, n, s, ms);
    return h;
}

int MinuteOfTime(TDateTime value) {
    int h, n, s, ms;
    DecodeTime(value, h, n, s, ms);
    return n;
}

int SecondOfTime(TDateTime value) {
    int h, n, s, ms;
    DecodeTime(value, h, n, s, ms);
    return s;
}

// --- arithmetic ------------------------------------------------------------------------------------

TDateTime AddMonths(int count, TDateTime date) {
    int y, m, d;
    DecodeDate(date, y, m, d);
    // Counts months from year 0 with January as 0, which makes the year carry a plain division.
    // For 31 January 2024 plus 1 this is 24289, giving year 2024 and month 2, and the day is cut
    // to 29.
    const std::int64_t months = static_cast<std::int64_t>(y) * 12 + (m - 1) + count;
    const int year = static_cast<int>(floorDiv(months, 12));
    const int month = static_cast<int>(months - static_cast<std::int64_t>(year) * 12) + 1;
    return EncodeDate(year, month, std::min(d, GetMonthDayCount(year, month)));
}

// Does not undo AddMonths once a day was clamped: 31 January 2024 plus one month minus one month
// is 29 January.
TDateTime SubtractMonths(int count, TDateTime date) {
    return AddMonths(-count, date);
}

TDateTime AddSeconds(int count, TDateTime value) {
    std::int64_t day, ms;
    splitValue(value, day, ms);
    const std::int64_t total = ms + static_cast<std::int64_t>(count) * 1000;
    // One second before midnight shows the carry: the total is -1000, the carry -1, and 86399000
    // ms remain, which is 23:59:59 of the previous day.
    const std::int64_t carry = floorDiv(total, MSecsPerDayInt);
    return joinValue(day + carry, total - carry * MSecsPerDayInt);
}

TDateTime AddMinutes(int count, TDateTime value) {
    return value + count * 60.0 / SecsPerDay;
}

TDateTime SubtractMinutes(int count, TDateTime value) {
    return value - count * 60.0 / SecsPerDay;
}

// Dividing by 60.0 rather than 60 keeps the fraction; a count of 1 takes off about 16.7 ms.
TDateTime SubtractTimeEpsilon(int count, TDateTime value) {
    return value - count / 60.0 / SecsPerDay;
}

// Splitting rounds to the millisecond before cutting, so a 10:30 stored a hair too low stays 10:30
// and does not drop to 10:29.
TDateTime TruncToMinute(TDateTime value) {
    std::int64_t day, ms;
    splitValue(value, day, ms);
    return joinValue(day, ms - ms % 60000);
}

TDateTime TruncToSecond(TDateTime value) {
    std::int64_t day, ms;
    splitValue(value, day, ms);
    return joinValue(day, ms - ms % 1000);
}

double DaysBetween(TDateTime first, TDateTime second) {
    return second - first;
}

bool PeriodsOverlap(TDateTime start1, TDateTime end1, TDateTime start2, TDateTime end2) {
    return start2 <= end1 && end2 >= start1;
}

// Only an end may be open; a start of 0 is compared as an ordinary date.
bool PeriodsOverlapOpen(TDateTime start1, TDateTime end1, TDateTime start2, TDateTime end2) {
    return (end1 == 0 || start2 <= end1) && (end2 == 0 || end2 >= start1);
}

// 1500 minutes give 1 day and a rest of 60, so the result is day 1 at 01:00.
TDateTime MinutesToDateTime(int minutes) {
    if (minutes <= 0) return 0;
    const int days = minutes / MinsPerDay;
    const int rest = minutes % MinsPerDay;
    return days + EncodeTime(rest / 60, rest % 60, 0, 0);
}

int DateTimeToMinutes(TDateTime value) {
    return value <= 0 ? 0 : DateTimeToMinutesRaw(value);
}

// -1.25 is turned into 1.25, counted as 1440 + 360, and returned as -1800.
int DateTimeToMinutesRaw(TDateTime value) {
    // A negative span counts like its magnitude (the day-number form of negative values would mix signs).
    if (value < 0) return -DateTimeToMinutesRaw(-value);
    std::int64_t day, ms;
    splitValue(value, day, ms);
    return static_cast<int>(day * MinsPerDay + ms / 60000);
}

std::int64_t DateTimeToSeconds(TDateTime value) {
    if (value <= 0) return 0;
    std::int64_t day, ms;
    splitValue(value, day, ms);
    return day * SecsPerDay + ms / 1000;
}

} // namespace hl
