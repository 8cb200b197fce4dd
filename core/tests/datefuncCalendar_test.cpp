/*
 * Checks date arithmetic on TDateTime, a count of days whose fraction is the time of day. Tables
 * of known dates cover Easter and its holidays, ISO weeks, quarters, working days, month and
 * second arithmetic, overlapping periods and time spans. Many results are compared as text through
 * one helper, and the ISO week functions are also run against each other over a long range of
 * days. Rows favour the edges: leap days, year ends, the last minute of a day, and zero or
 * negative input.
 */
#include "core/datefuncCalendar.h"

#include "core/HLException.h"
#include "tests/support/HLTestDates.h"

#include <gtest/gtest.h>

#include <string>

using namespace hl;

namespace {

using test::D;
using test::DT;
// Comparing text down to the millisecond hides the tiny differences that sums of day fractions
// leave in a double, and makes failures readable as dates. In the pattern, nn stands for minutes,
// since mm is the month.
std::string Text(TDateTime value) {
    return FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", value);
}

} // namespace

TEST(DateFuncCalendar, EasterSundayAndItsHolidays) {
    // Easter Sunday, and the holidays the calendars count from it (Good Friday -2, Easter Monday +1,
    // Ascension +39, Whit Monday +50, Corpus Christi +60).
    struct Row {
        int year;
        TDateTime easter, goodFriday, ascension, whitMonday, corpusChristi;
    } rows[] = {
        {2024, D(2024, 3, 31), D(2024, 3, 29), D(2024, 5, 9), D(2024, 5, 20), D(2024, 5, 30)},
        {2025, D(2025, 4, 20), D(2025, 4, 18), D(2025, 5, 29), D(2025, 6, 9), D(2025, 6, 19)},
        {2026, D(2026, 4, 5), D(2026, 4, 3), D(2026, 5, 14), D(2026, 5, 25), D(2026, 6, 4)},
        {2000, D(2000, 4, 23), D(2000, 4, 21), D(2000, 6, 1), D(2000, 6, 12), D(2000, 6, 22)},
        {2008, D(2008, 3, 23), D(2008, 3, 21), D(2008, 5, 1), D(2008, 5, 12), D(2008, 5, 22)},
        {2011, D(2011, 4, 24), D(2011, 4, 22), D(2011, 6, 2), D(2011, 6, 13), D(2011, 6, 23)},
        // The two corrections of the computus (E = 25 with G > 11, and E = 24).
        {1954, D(1954, 4, 18), D(1954, 4, 16), D(1954, 5, 27), D(1954, 6, 7), D(1954, 6, 17)},
        {1981, D(1981, 4, 19), D(1981, 4, 17), D(1981, 5, 28), D(1981, 6, 8), D(1981, 6, 18)},
        {2049, D(2049, 4, 18), D(2049, 4, 16), D(2049, 5, 27), D(2049, 6, 7), D(2049, 6, 17)},
        {2076, D(2076, 4, 19), D(2076, 4, 17), D(2076, 5, 28), D(2076, 6, 8), D(2076, 6, 18)},
        // The latest and the earliest possible dates.
        {2038, D(2038, 4, 25), D(2038, 4, 23), D(2038, 6, 3), D(2038, 6, 14), D(2038, 6, 24)},
        {2285, D(2285, 3, 22), D(2285, 3, 20), D(2285, 4, 30), D(2285, 5, 11), D(2285, 5, 21)},
    };
    // The offsets are added here, so only GetEasterSunday is under test and the holiday columns
    // cross-check it. For 2024, 31 March plus 39 days is 9 May and plus 60 is 30 May. The result
    // must be at midnight, or the texts would differ.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.year);
        const TDateTime easter = GetEasterSunday(r.year);
        EXPECT_EQ(Text(easter), Text(r.easter));
        EXPECT_TRUE(IsSunday(easter));
        EXPECT_EQ(Text(easter - 2), Text(r.goodFriday));
        EXPECT_EQ(Text(easter + 39), Text(r.ascension));
        EXPECT_EQ(Text(easter + 50), Text(r.whitMonday));
        EXPECT_EQ(Text(easter + 60), Text(r.corpusChristi));
    }
}

// The day can be counted back from the last Sunday up to 24 December, the fourth in Advent. In
// 2024 that is 22 December, so the first Advent Sunday is 1 December, and eleven days earlier is
// 20 November.
TEST(DateFuncCalendar, RepentanceDayIsTheWednesdayElevenDaysBeforeAdvent) {
    struct Row {
        int year;
        TDateTime expected;
    } rows[] = {
        {2024, D(2024, 11, 20)}, // 24 December is a Tuesday
        {2023, D(2023, 11, 22)}, // 24 December itself is the Sunday
        {2022, D(2022, 11, 16)}, // a Saturday
        {2025, D(2025, 11, 19)}, {2021, D(2021, 11, 17)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.year);
        EXPECT_EQ(Text(GetRepentanceDay(r.year)), Text(r.expected));
        // Tests the table itself: a mistyped expected date would rarely be a Wednesday.
        EXPECT_EQ(GetISODayOfWeek(r.expected), 3);
    }
}

// An ISO week belongs to the year that holds its Thursday, so days around New Year may count to
// the neighbouring year. 1 January 2021 is 368 days after Monday 30 December 2019; 368 / 7 gives
// 52 full weeks, which puts it in week 53 of that ISO year.
TEST(DateFuncCalendar, ISOWeekNumbers) {
    struct Row {
        TDateTime date;
        int week;
        TDateTime isoYearStart;
    } rows[] = {
        {DT(2024, 12, 31, 23, 59), 1, D(2024, 12, 30)},
        {D(2021, 1, 1), 53, D(2019, 12, 30)},
        {D(2021, 1, 3), 53, D(2019, 12, 30)},
        {D(2021, 1, 4), 1, D(2021, 1, 4)},
        {D(2020, 12, 31), 53, D(2019, 12, 30)},
        {D(2026, 1, 1), 1, D(2025, 12, 29)},  // Thursday
        {D(2027, 1, 1), 53, D(2025, 12, 29)}, // Friday after a 53-week year
        {D(2023, 1, 1), 52, D(2022, 1, 3)},   // Sunday
        {D(2024, 1, 1), 1, D(2024, 1, 1)},    // Monday
        {D(2025, 6, 15), 24, D(2024, 12, 30)},
        {D(2008, 12, 29), 1, D(2008, 12, 29)},
        {D(2010, 1, 3), 53, D(2008, 12, 29)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(Text(r.date));
        EXPECT_EQ(CalcISOWeekNumber(r.date), r.week);
        // Both functions must give the ISO number, also late in the evening of a day.
        EXPECT_EQ(GetWeekNumber(r.date), r.week);
        EXPECT_EQ(Text(StartOfISOYear(r.date)), Text(r.isoYearStart));
    }
}

// A year has 53 ISO weeks when 1 January is a Thursday, as in 2015 and 2026, or a Wednesday in a
// leap year, as in 2020.
TEST(DateFuncCalendar, WeeksInYear) {
    struct Row {
        int year, weeks;
    } rows[] = {{2020, 53}, {2015, 53}, {2026, 53}, {2004, 53}, {2009, 53},
                {2021, 52}, {2024, 52}, {2023, 52}, {2025, 52}, {2100, 52}};
    for (const auto& r : rows) EXPECT_EQ(GetWeeksInYear(r.year), r.weeks) << r.year;
}

// Weekdays run from Monday as 1 to Sunday as 7. Weekday 0 is the day before the week's Monday, so
// it names the Sunday of the previous week: 2025/1/0 is 29 December 2024.
TEST(DateFuncCalendar, DateFromISOWeek) {
    struct Row {
        int year, week, weekday;
        TDateTime expected;
    } rows[] = {
        {2021, 1, 1, D(2021, 1, 4)},    {2025, 1, 1, D(2024, 12, 30)}, {2025, 1, 0, D(2024, 12, 29)},
        {2020, 1, 1, D(2019, 12, 30)},  {2020, 53, 7, D(2021, 1, 3)},  {2026, 1, 1, D(2025, 12, 29)},
        {2026, 53, 5, D(2027, 1, 1)},   {2024, 1, 1, D(2024, 1, 1)},   {2023, 1, 1, D(2023, 1, 2)},
        {2024, 52, 7, D(2024, 12, 29)}, {2022, 1, 6, D(2022, 1, 8)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.year << "/" << r.week << "/" << r.weekday);
        EXPECT_EQ(Text(DateFromISOWeek(r.year, r.week, r.weekday)), Text(r.expected));
    }
}

TEST(DateFuncCalendar, ISOWeekRoundTripOverThirtyYears) {
    // Every day maps to its ISO week and back to itself.
    for (TDateTime day = D(2000, 1, 1); day <= D(2030, 12, 31); day += 1) {
        const int week = CalcISOWeekNumber(day);
        // Adding 3 to the first Monday gives the Thursday of week 1, which lies in the year the
        // ISO year is named after. The Monday itself may not: ISO year 2025 starts on 30 December
        // 2024, and its Thursday is 2 January 2025.
        const int isoYear = YearOfDate(StartOfISOYear(day) + 3);
        // ASSERT stops at the first bad day, where EXPECT could report thousands. Whole days are
        // exact in a double, so the values can be compared directly.
        ASSERT_EQ(DateFromISOWeek(isoYear, week, GetISODayOfWeek(day)), day) << Text(day);
        ASSERT_LE(week, GetWeeksInYear(isoYear)) << Text(day);
    }
}

TEST(DateFuncCalendar, DateFromDayOfYear) {
    struct Row {
        int year, day;
        TDateTime expected;
    } rows[] = {
        {2024, 1, D(2024, 1, 1)},     {2024, 60, D(2024, 2, 29)},   {2023, 60, D(2023, 3, 1)},
        {2023, 365, D(2023, 12, 31)}, {2024, 366, D(2024, 12, 31)}, {2024, 367, D(2025, 1, 1)},
        {2023, 366, D(2024, 1, 1)},   {2024, 0, D(2023, 12, 31)},   {2025, -1, D(2024, 12, 30)},
    };
    // Day numbers outside the year roll into its neighbour: day 367 of 2024 is 1 January 2025, and
    // day 0 is 31 December 2023. For day 800 of 2023, taking off 365 leaves 435, still more than
    // the 366 days of 2024, hence the exception.
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.year << "/" << r.day);
        EXPECT_EQ(Text(DateFromDayOfYear(r.year, r.day)), Text(r.expected));
    }
    // Rolling happens once: a number beyond two years is no date.
    EXPECT_THROW(DateFromDayOfYear(2023, 800), EConvertError);
}

TEST(DateFuncCalendar, QuartersMonthsAndYears) {
    struct Row {
        TDateTime date;
        int quarter;
        // The end is midnight at the start of the quarter's last day, not its last moment. 31
        // March 23:59 belongs to the first quarter yet is greater than this end, so a range check
        // has to drop the time first.
        TDateTime start, end;
    } rows[] = {
        {D(2024, 1, 1), 1, D(2024, 1, 1), D(2024, 3, 31)},
        {DT(2024, 3, 31, 23, 59), 1, D(2024, 1, 1), D(2024, 3, 31)},
        {D(2024, 4, 1), 2, D(2024, 4, 1), D(2024, 6, 30)},
        {D(2024, 8, 15), 3, D(2024, 7, 1), D(2024, 9, 30)},
        {D(2024, 12, 31), 4, D(2024, 10, 1), D(2024, 12, 31)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(Text(r.date));
        EXPECT_EQ(QuarterOfDate(r.date), r.quarter);
        EXPECT_EQ(StartOfQuarter(r.date), r.start);
        EXPECT_EQ(EndOfQuarter(r.date), r.end);
    }
    // Century years are leap years only when 400 divides them: 2000 is one, 1900 is not.
    struct MonthRow {
        int year, month, days;
    } months[] = {{2024, 2, 29}, {2023, 2, 28}, {1900, 2, 28}, {2000, 2, 29}, {2024, 4, 30}, {2024, 12, 31}};
    for (const auto& m : months) EXPECT_EQ(GetMonthDayCount(m.year, m.month), m.days) << m.year << "-" << m.month;
    struct YearRow {
        int year;
        bool leap;
    } years[] = {{2024, true}, {2023, false}, {1900, false}, {2000, true}, {2100, false}};
    for (const auto& y : years) {
        EXPECT_EQ(IsLeapYear(y.year), y.leap) << y.year;
        EXPECT_EQ(DaysInYear(y.year), y.leap ? 366 : 365) << y.year;
    }
}

TEST(DateFuncCalendar, WeekdaysAndWorkingDays) {
    // 2024-12-21 is a Saturday.
    struct Row {
        TDateTime date;
        int isoDay;
        // The mode sets which days are skipped: 0 skips Saturday and Sunday, 1 only Sunday, 2
        // neither. From Saturday 21 December, mode 0 gives Monday the 23rd and mode 1 stays on the
        // 21st. A day that qualifies is returned itself, without its time.
        TDateTime weekStart, mode0, mode1, mode2;
    } rows[] = {
        {DT(2024, 12, 21, 10, 0), 6, D(2024, 12, 16), D(2024, 12, 23), D(2024, 12, 21), D(2024, 12, 21)},
        {D(2024, 12, 22), 7, D(2024, 12, 16), D(2024, 12, 23), D(2024, 12, 23), D(2024, 12, 22)},
        {DT(2024, 12, 23, 8, 0), 1, D(2024, 12, 23), D(2024, 12, 23), D(2024, 12, 23), D(2024, 12, 23)},
        {D(2024, 12, 27), 5, D(2024, 12, 23), D(2024, 12, 27), D(2024, 12, 27), D(2024, 12, 27)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(Text(r.date));
        EXPECT_EQ(GetISODayOfWeek(r.date), r.isoDay);
        EXPECT_EQ(IsWeekend(r.date), r.isoDay >= 6);
        EXPECT_EQ(IsSaturday(r.date), r.isoDay == 6);
        EXPECT_EQ(IsSunday(r.date), r.isoDay == 7);
        EXPECT_EQ(GetWeekStart(r.date), r.weekStart);
        EXPECT_EQ(NextWorkingDay(0, r.date), r.mode0);
        EXPECT_EQ(NextWorkingDay(1, r.date), r.mode1);
        EXPECT_EQ(NextWorkingDay(2, r.date), r.mode2);
    }
    // A mode outside 0 to 2 throws instead of falling back to one of the others.
    EXPECT_THROW(NextWorkingDay(3, D(2024, 12, 21)), Exception);
}

TEST(DateFuncCalendar, DayTypeAndMonthNames) {
    struct Row {
        int value;
        const char* dayType;
        // Month names are UTF-8; the bytes C3 A4 are the umlaut in the name for March.
        const char* month;
    } rows[] = {
        {0, "Feiertag", "(kept)"},  {1, "Mo.", "Januar"},     {2, "Di.", "Februar"},     {3, "Mi.", "M\xC3\xA4rz"},
        {6, "Sa.", "Juni"},         {7, "So.", "Juli"},       {8, "Feiertag", "August"}, {9, "(kept)", "September"},
        {12, "(kept)", "Dezember"}, {13, "(kept)", "(kept)"}, {-1, "(kept)", "(kept)"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.value);
        // Numbers without a name leave the caller's string untouched, which this marker makes
        // visible. It is set again before the month call, or the day name would still be there for
        // values such as 13.
        std::string text = "(kept)";
        GetDayTypeShortName(r.value, text);
        EXPECT_EQ(text, r.dayType);
        text = "(kept)";
        GetMonthName(r.value, text);
        EXPECT_EQ(text, r.month);
    }
}

TEST(DateFuncCalendar, PartsOfDateTimes) {
    // The 999 milliseconds show that parts are cut off, not rounded: the second stays 15.
    const TDateTime value = DT(2024, 12, 24, 18, 30, 15, 999);
    EXPECT_EQ(YearOfDate(value), 2024);
    EXPECT_EQ(MonthOfDate(value), 12);
    EXPECT_EQ(DayOfDate(value), 24);
    EXPECT_EQ(HourOfTime(value), 18);
    EXPECT_EQ(MinuteOfTime(value), 30);
    EXPECT_EQ(SecondOfTime(value), 15);
}

// A day the target month lacks becomes that month's last day: 31 January plus one month is 29
// February in 2024 and 28 February in 2023. The time of day is lost even with a count of 0.
TEST(DateFuncCalendar, MonthArithmetic) {
    struct Row {
        int count;
        TDateTime date, expected;
    } rows[] = {
        {1, D(2024, 1, 31), D(2024, 2, 29)},         {1, D(2023, 1, 31), D(2023, 2, 28)},
        {12, D(2024, 2, 29), D(2025, 2, 28)},        {-1, D(2024, 3, 31), D(2024, 2, 29)},
        {-13, D(2024, 1, 15), D(2022, 12, 15)},      {11, DT(2024, 2, 10, 18, 30), D(2025, 1, 10)}, // time dropped
        {0, DT(2024, 5, 31, 12, 0), D(2024, 5, 31)}, {-12, D(2024, 12, 31), D(2023, 12, 31)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.count << " " << Text(r.date));
        EXPECT_EQ(Text(AddMonths(r.count, r.date)), Text(r.expected));
        // Subtracting the negated count must match adding it, for both signs.
        EXPECT_EQ(Text(SubtractMonths(-r.count, r.date)), Text(r.expected));
    }
}

// Unlike the month functions, these keep the time down to the millisecond. Two days and one second
// from noon on 28 February 2024 cross the leap day and end on 1 March at 12:00:01.
TEST(DateFuncCalendar, SecondAndMinuteArithmetic) {
    struct Row {
        int seconds;
        TDateTime value, expected;
    } rows[] = {
        {3600, DT(2024, 12, 24, 23, 30), DT(2024, 12, 25, 0, 30)},
        {-60, DT(2024, 12, 24, 0, 0, 30), DT(2024, 12, 23, 23, 59, 30)},
        {2 * 86400 + 1, DT(2024, 2, 28, 12, 0), DT(2024, 3, 1, 12, 0, 1)},
        {59, DT(2024, 12, 31, 23, 59, 1), DT(2025, 1, 1, 0, 0, 0)},
        {0, DT(2024, 6, 1, 7, 15, 0, 250), DT(2024, 6, 1, 7, 15, 0, 250)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.seconds << " " << Text(r.value));
        EXPECT_EQ(Text(AddSeconds(r.seconds, r.value)), Text(r.expected));
    }
    EXPECT_EQ(Text(AddMinutes(90, DT(2024, 12, 24, 23, 0))), Text(DT(2024, 12, 25, 0, 30)));
    EXPECT_EQ(Text(SubtractMinutes(90, DT(2024, 12, 25, 0, 30))), Text(DT(2024, 12, 24, 23, 0)));
    // One sixtieth of a second before midnight is still the day before.
    const TDateTime bound = SubtractTimeEpsilon(1, D(2024, 12, 25));
    EXPECT_LT(bound, D(2024, 12, 25));
    EXPECT_EQ(DateOf(bound), D(2024, 12, 24));
    // The difference is in days, so it is scaled to seconds. At this size a double resolves a date
    // to roughly 0.6 microseconds, which is why the tolerance cannot be much tighter.
    EXPECT_NEAR((D(2024, 12, 25) - bound) * SecsPerDay, 1.0 / 60, 1e-6);
}

TEST(DateFuncCalendar, Truncation) {
    struct Row {
        TDateTime value, toMinute, toSecond;
    } rows[] = {
        {DT(2024, 12, 24, 18, 30, 59, 999), DT(2024, 12, 24, 18, 30), DT(2024, 12, 24, 18, 30, 59)},
        {DT(2024, 12, 24, 0, 0, 0, 1), D(2024, 12, 24), D(2024, 12, 24)},
        {D(2024, 12, 24), D(2024, 12, 24), D(2024, 12, 24)},
    };
    // Cutting must not round 59.999 seconds up, nor push an exact midnight into the day before.
    for (const auto& r : rows) {
        SCOPED_TRACE(Text(r.value));
        EXPECT_EQ(Text(TruncToMinute(r.value)), Text(r.toMinute));
        EXPECT_EQ(Text(TruncToSecond(r.value)), Text(r.toSecond));
    }
}

TEST(DateFuncCalendar, PeriodsOverlap) {
    struct Row {
        TDateTime s1, e1, s2, e2;
        // Bounds are inclusive in both functions. An end of 0 means no end only to
        // PeriodsOverlapOpen; PeriodsOverlap reads it as an ordinary date long before the other
        // period, and so finds no overlap.
        bool closed, open;
    } rows[] = {
        {D(2024, 1, 1), D(2024, 1, 10), D(2024, 1, 5), D(2024, 1, 20), true, true},
        {D(2024, 1, 1), D(2024, 1, 10), D(2024, 1, 10), D(2024, 1, 20), true, true}, // touching bounds
        {D(2024, 1, 1), D(2024, 1, 10), D(2024, 1, 11), D(2024, 1, 20), false, false},
        {D(2024, 1, 11), D(2024, 1, 20), D(2024, 1, 1), D(2024, 1, 10), false, false},
        {D(2024, 1, 1), 0, D(2024, 2, 1), D(2024, 2, 5), false, true},  // first has no end
        {D(2024, 3, 1), D(2024, 3, 5), D(2024, 1, 1), 0, false, true},  // second has no end
        {D(2024, 3, 1), D(2024, 3, 5), D(2024, 4, 1), 0, false, false}, // open, but starts later
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        const auto& r = rows[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(PeriodsOverlap(r.s1, r.e1, r.s2, r.e2), r.closed);
        EXPECT_EQ(PeriodsOverlapOpen(r.s1, r.e1, r.s2, r.e2), r.open);
    }
    // The result is signed, second date minus first: 31 days of January and 29 of February make
    // 60.
    EXPECT_DOUBLE_EQ(DaysBetween(D(2024, 1, 1), D(2024, 3, 1)), 60);
    EXPECT_DOUBLE_EQ(DaysBetween(D(2024, 3, 1), D(2024, 1, 1)), -60);
}

TEST(DateFuncCalendar, MinutesAndSecondsOfDateTimes) {
    struct Row {
        // 1500 minutes are one day of 1440 plus an hour. A negative count gives 0, not a time
        // before day zero.
        int minutes;
        TDateTime value;
    } rows[] = {{1500, 1 + EncodeTime(1, 0, 0)}, {59, EncodeTime(0, 59, 0)}, {1440, 1}, {0, 0}, {-5, 0}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.minutes);
        EXPECT_EQ(Text(MinutesToDateTime(r.minutes)), Text(r.value));
    }
    struct Back {
        TDateTime value;
        // Started minutes are dropped, so 1:00:59.999 on day one is still 1500. Only the raw
        // variant keeps a negative span: -1.25 days is -1800 minutes there, and 0 in the other two
        // conversions.
        int minutes, raw;
        // Seconds need 64 bits: 45650 days are 3,944,160,000 seconds, beyond a 32-bit int. The LL
        // suffix in the row makes the product itself 64 bits wide.
        long long seconds;
    } backs[] = {
        {1 + EncodeTime(1, 0, 59, 999), 1500, 1500, 90059},
        {EncodeTime(0, 0, 59), 0, 0, 59},
        {EncodeTime(18, 30, 15), 1110, 1110, 66615},
        {0, 0, 0, 0},
        {-(1 + EncodeTime(6, 0, 0)), 0, -1800, 0}, // a negative span
        {D(2024, 12, 24), 45650 * 1440, 45650 * 1440, 45650LL * 86400},
    };
    for (const auto& b : backs) {
        SCOPED_TRACE(b.value);
        EXPECT_EQ(DateTimeToMinutes(b.value), b.minutes);
        EXPECT_EQ(DateTimeToMinutesRaw(b.value), b.raw);
        EXPECT_EQ(DateTimeToSeconds(b.value), b.seconds);
    }
}
