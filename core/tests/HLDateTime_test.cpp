/*
 * Pins down date-times held as a double, where the whole part counts days from 30.12.1899 and the
 * fraction is the time of day. The tests go from encoding and decoding of parts, through
 * formatting and reading of text, to time zones and the current time. Tests that depend on a zone
 * or on today first create a scoped zone or a scoped fixed clock, because the functions take both
 * from shared state and not from parameters. The date-time built by the encoders also serves as
 * the expected value for the readers and conversions, so a failure in the first tests explains
 * many later ones.
 */
#include "core/HLDateTime.h"
#include "core/HLException.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace hl;
using hl::test::ScopedTimeZone;

TEST(DateTimeCivil, EncodeDecodeTable) {
    struct Row {
        int y, m, d;
        double day;
        int dayOfWeek; // 1 = Sunday
    } rows[] = {
        {1899, 12, 30, 0, 7},    {1899, 12, 31, 1, 1},     {1900, 1, 1, 2, 2},    {1970, 1, 1, 25569, 5},
        {2000, 2, 29, 36585, 3}, {2024, 12, 24, 45650, 3}, {1, 1, 1, -693593, 2}, {9999, 12, 31, 2958465, 6},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.day);
        EXPECT_DOUBLE_EQ(EncodeDate(r.y, r.m, r.d), r.day);
        int y, m, d;
        DecodeDate(r.day, y, m, d);
        EXPECT_EQ(y, r.y);
        EXPECT_EQ(m, r.m);
        EXPECT_EQ(d, r.d);
        // The time of day is moved away from zero because a negative date-time carries it in the
        // absolute fraction. -693593.75 still belongs to day -693593, while adding 0.75 would give
        // -693592.25, which is the day after.
        EXPECT_EQ(DayOfWeek(r.day < 0 ? r.day - 0.75 : r.day + 0.75), r.dayOfWeek);
    }
}

TEST(DateTimeCivil, DecodeBeyondTheYearsOneTo9999ReadsTheNearestEnd) {
    struct Row {
        double value;
        int y, m, d, h;
    } rows[] = {
        {1e300, 9999, 12, 31, 0},
        {-1e300, 1, 1, 1, 0},
        {2958466, 9999, 12, 31, 0},
        {2958465.5, 9999, 12, 31, 12},
        {-693594, 1, 1, 1, 0},
        {-693593.25, 1, 1, 1, 6},
        {std::numeric_limits<double>::infinity(), 9999, 12, 31, 0},
        {std::nan(""), 1899, 12, 30, 0},
        {-std::numeric_limits<double>::infinity(), 1, 1, 1, 0},
    };
    // Day 2958466 is one past the end and reads as 31.12.9999 at hour 0, while 2958465.5 is still
    // inside and keeps its 12 hours. NaN has no nearest end and reads as day 0, 30.12.1899.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.value);
        int y, m, d, h, n, s, ms;
        DecodeDateTime(r.value, y, m, d, h, n, s, ms);
        EXPECT_EQ(y, r.y);
        EXPECT_EQ(m, r.m);
        EXPECT_EQ(d, r.d);
        EXPECT_EQ(h, r.h);
    }
    // The weekday is limited in the same way: 31.12.9999 is a Friday, number 6 when Sunday is 1.
    EXPECT_EQ(DayOfWeek(1e300), 6);
}

TEST(DateTimeCivil, InvalidPartsRaise) {
    EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
    EXPECT_THROW(EncodeDate(2024, 13, 1), EConvertError);
    EXPECT_THROW(EncodeDate(2024, 1, 0), EConvertError);
    EXPECT_THROW(EncodeTime(24, 0, 0), EConvertError);
    EXPECT_THROW(EncodeTime(12, 60, 0), EConvertError);
    TDateTime t;
    EXPECT_TRUE(TryEncodeDate(2024, 2, 29, t));
    // The Try forms report bad parts by their result and do not throw. 1000 is one past the last
    // valid millisecond.
    EXPECT_FALSE(TryEncodeTime(1, 1, 1, 1000, t));
}

TEST(DateTimeCivil, TimeOfDayRoundsToMillisecondAndCarries) {
    int h, n, s, ms;
    DecodeTime(EncodeTime(18, 30, 15, 250), h, n, s, ms);
    // Packs the four parts into one number so that one check covers them: 180000000 + 3000000 +
    // 15000 + 250.
    EXPECT_EQ(h * 10000000 + n * 100000 + s * 1000 + ms, 183015250);
    // Just below midnight rounds to the next day.
    const TDateTime almost = EncodeDate(2024, 12, 31) + (MSecsPerDay - 0.2) / MSecsPerDay;
    int y, m, d;
    // The time is 0.2 ms short of a full day and rounds up to 24 hours. The carry has to reach the
    // date too, here across the end of the year, or the parts would show the old day at 00:00.
    DecodeDateTime(almost, y, m, d, h, n, s, ms);
    EXPECT_EQ(y, 2025);
    EXPECT_EQ(m, 1);
    EXPECT_EQ(d, 1);
    EXPECT_EQ(h + n + s + ms, 0);
    // Negative date-times keep the time in the absolute fraction: -1.25 is 29.12.1899 06:00.
    DecodeDateTime(-1.25, y, m, d, h, n, s, ms);
    EXPECT_EQ(d, 29);
    EXPECT_EQ(h, 6);
}

// The letter m is the month, except after an hour, where it is the minute: d.m.yy gives 5.3.24,
// but h:mm gives 14:07. A slash is replaced by the date separator of the settings, quoted text is
// copied, and an am/pm mark turns the hours to the 12-hour clock. An empty format gives the same
// text as c.
TEST(DateTimeText, FormatTable) {
    const TFormatSettings de;
    const TFormatSettings en = TFormatSettings::English();
    const TDateTime v = EncodeDateTime(2024, 3, 5, 14, 7, 9, 45);
    struct Row {
        const char* format;
        const TFormatSettings* fs;
        const char* expected;
    } rows[] = {
        {"dd.mm.yyyy", &de, "05.03.2024"},
        {"d.m.yy", &de, "5.3.24"},
        {"ddd, dd. mmm yyyy", &de, "Di, 05. M\xC3\xA4r 2024"},
        {"dddd d. mmmm", &de, "Dienstag 5. M\xC3\xA4rz"},
        {"hh:nn:ss.zzz", &de, "14:07:09.045"},
        {"h:mm", &de, "14:07"},
        {"hh:mm am/pm", &de, "02:07 pm"},
        {"h:nn AMPM", &en, "2:07 PM"},
        {"yyyy-mm-dd\"T\"hh:nn:ss", &de, "2024-03-05T14:07:09"},
        {"dd/mm/yyyy", &de, "05.03.2024"},
        {"dd/mm/yyyy", &en, "05/03/2024"},
        {"'Week' dd", &de, "Week 05"},
        {"c", &de, "05.03.2024 14:07:09"},
        {"ddddd t", &en, "3/5/2024 2:07 PM"},
        {"", &de, "05.03.2024 14:07:09"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.format);
        EXPECT_EQ(FormatDateTime(r.format, v, *r.fs), r.expected);
    }
    // A date-time at midnight is written without its time, so a pure date stays a date.
    EXPECT_EQ(DateTimeToStr(EncodeDate(2024, 3, 5), de), "05.03.2024");
    // Hour 0 is written as 12 on the 12-hour clock.
    EXPECT_EQ(FormatDateTime("hh:nn am/pm", EncodeTime(0, 5, 0), de), "12:05 am");
}

TEST(DateTimeText, ReadersTable) {
    const TFormatSettings de;
    const TFormatSettings en = TFormatSettings::English();
    // The clock must stand still before the rows are read: a text without a year, such as 24.12.,
    // takes the year of today, here 2026.
    ScopedFixedClock clock(UTCDateTimeToTimePoint(EncodeDate(2026, 6, 15)));
    struct Row {
        const char* text;
        const TFormatSettings* fs;
        bool ok;
        TDateTime expected;
    } rows[] = {
        {"24.12.2024", &de, true, EncodeDate(2024, 12, 24)},
        {" 1.2.2024 ", &de, true, EncodeDate(2024, 2, 1)},
        {"24.12.", &de, true, EncodeDate(2026, 12, 24)},
        {"24.12", &de, true, EncodeDate(2026, 12, 24)},
        {"1.2.30", &de, true, EncodeDate(2030, 2, 1)},
        {"1.2.80", &de, true, EncodeDate(1980, 2, 1)},
        {"12/24/2024", &en, true, EncodeDate(2024, 12, 24)},
        {"31.2.2024", &de, false, 0},
        {"24-12-2024", &de, false, 0},
        {"abc", &de, false, 0},
        {"", &de, false, 0},
        {"24.12.2024x", &de, false, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        // The output starts at -1 and is compared on success only, so the test leaves open what a
        // failed read does to it.
        TDateTime got = -1;
        EXPECT_EQ(TryStrToDate(r.text, got, *r.fs), r.ok);
        if (r.ok) {
            EXPECT_DOUBLE_EQ(got, r.expected);
        }
    }
    EXPECT_THROW(StrToDate("x", de), EConvertError);

    TDateTime t;
    ASSERT_TRUE(TryStrToTime("18:30", t, de));
    EXPECT_DOUBLE_EQ(t, EncodeTime(18, 30, 0));
    ASSERT_TRUE(TryStrToTime("18:30:15", t, de));
    EXPECT_DOUBLE_EQ(t, EncodeTime(18, 30, 15));
    ASSERT_TRUE(TryStrToTime("2:05 PM", t, en));
    EXPECT_DOUBLE_EQ(t, EncodeTime(14, 5, 0));
    ASSERT_TRUE(TryStrToTime("12:00 AM", t, en));
    // 12 AM is the start of the day, so the result is exactly 0. With a mark the hour must fit the
    // 12-hour clock, which is why 13:00 PM is refused below.
    EXPECT_DOUBLE_EQ(t, 0);
    EXPECT_FALSE(TryStrToTime("25:00", t, de));
    EXPECT_FALSE(TryStrToTime("13:00 PM", t, en));
    ASSERT_TRUE(TryStrToDateTime("24.12.2024 18:30:15", t, de));
    EXPECT_DOUBLE_EQ(t, EncodeDateTime(2024, 12, 24, 18, 30, 15));
    // A time without a date is accepted as well and lands on day 0, so the value equals the bare
    // time fraction.
    ASSERT_TRUE(TryStrToDateTime("18:30", t, de));
    EXPECT_DOUBLE_EQ(t, EncodeTime(18, 30, 0));
}

TEST(DateTimeZone, OffsetsAndTransitions) {
    {
        ScopedTimeZone zone("Europe/Berlin");
        EXPECT_EQ(LocalUTCOffsetMinutes(EncodeDateTime(2024, 1, 15, 12, 0, 0)), 60);
        EXPECT_EQ(LocalUTCOffsetMinutes(EncodeDateTime(2024, 7, 15, 12, 0, 0)), 120);
        EXPECT_DOUBLE_EQ(LocalToUTC(EncodeDateTime(2024, 7, 15, 12, 0, 0)), EncodeDateTime(2024, 7, 15, 10, 0, 0));
        // The offset is looked up for the given instant and then added: 23:30 plus 60 minutes
        // crosses into the next year.
        EXPECT_DOUBLE_EQ(UTCToLocal(EncodeDateTime(2024, 12, 31, 23, 30, 0)), EncodeDateTime(2025, 1, 1, 0, 30, 0));
        TLocalZoneYear year;
        ASSERT_TRUE(LocalZoneYear(2024, year));
        EXPECT_EQ(year.StandardOffsetMinutes, 60);
        EXPECT_EQ(year.DaylightOffsetMinutes, 120);
        // Each change is given in the local time in force just before it: 02:00 standard time in
        // March, 03:00 daylight time in October.
        EXPECT_DOUBLE_EQ(year.DaylightStart, EncodeDateTime(2024, 3, 31, 2, 0, 0));
        EXPECT_DOUBLE_EQ(year.DaylightEnd, EncodeDateTime(2024, 10, 27, 3, 0, 0));
        EXPECT_EQ(LocalZoneName(EncodeDateTime(2024, 7, 1, 0, 0, 0)), "CEST");
    }
    {
        ScopedTimeZone zone("Asia/Kolkata");
        EXPECT_EQ(LocalUTCOffsetMinutes(EncodeDateTime(2024, 7, 15, 12, 0, 0)), 330);
        TLocalZoneYear year;
        // A zone without daylight saving gives false, yet the standard offset is filled in, so
        // callers may read it in either case.
        EXPECT_FALSE(LocalZoneYear(2024, year));
        EXPECT_EQ(year.StandardOffsetMinutes, 330);
    }
}

TEST(DateTimeZone, LocalAndUTCBeyondTheClocksRange) {
    ScopedTimeZone zone("Europe/Berlin");
    struct Row {
        TDateTime local, utc;
        int offsetMinutes; // before 1893 Berlin's local mean time, +0:53:28
    } rows[] = {
        {EncodeDateTime(1012, 2, 29, 10, 0, 0), EncodeDateTime(1012, 2, 29, 9, 6, 32), 53},
        {EncodeDateTime(1600, 7, 1, 0, 30, 0), EncodeDateTime(1600, 6, 30, 23, 36, 32), 53},
        {EncodeDateTime(1899, 12, 29, 6, 0, 0), EncodeDateTime(1899, 12, 29, 5, 0, 0), 60},
        {EncodeDateTime(2300, 1, 15, 12, 0, 0), EncodeDateTime(2300, 1, 15, 11, 0, 0), 60},
        {EncodeDateTime(9999, 7, 15, 12, 0, 0), EncodeDateTime(9999, 7, 15, 10, 0, 0), 120},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.local);
        // The offset comes in whole minutes, 53 for +0:53:28, but the conversions keep the
        // seconds: 10:00:00 local less 53:28 is 09:06:32 UTC. Code that needs the exact instant
        // must therefore not rebuild it from the offset.
        EXPECT_EQ(LocalUTCOffsetMinutes(r.local), r.offsetMinutes);
        // The tolerance is half a millisecond, expressed as a fraction of a day.
        EXPECT_NEAR(LocalToUTC(r.local), r.utc, 0.5 / MSecsPerDay);
        EXPECT_NEAR(UTCToLocal(r.utc), r.local, 0.5 / MSecsPerDay);
    }
    // Instants before day 0 keep the time of day in the absolute fraction.
    EXPECT_DOUBLE_EQ(TimePointToUTCDateTime(UTCDateTimeToTimePoint(-1.25)), -1.25);
    // The clock's own time points stop at the ends of their range.
    EXPECT_EQ(UTCDateTimeToTimePoint(EncodeDate(1012, 1, 1)), UTCDateTimeToTimePoint(EncodeDate(1600, 1, 1)));
    // The year 2200 must still come out before 9999, so the upper end may not cut it off.
    EXPECT_LT(UTCDateTimeToTimePoint(EncodeDate(2200, 1, 1)), UTCDateTimeToTimePoint(EncodeDate(9999, 1, 1)));
}

TEST(DateTimeNow, ComesFromTheClock) {
    ScopedTimeZone zone("UTC");
    ScopedFixedClock clock(UTCDateTimeToTimePoint(EncodeDateTime(2026, 12, 19, 8, 15, 30, 500)));
    EXPECT_DOUBLE_EQ(Now(), EncodeDateTime(2026, 12, 19, 8, 15, 30, 500));
    EXPECT_DOUBLE_EQ(Date(), EncodeDate(2026, 12, 19));
    // 08:15:30.500 plus 16 hours is 00:15:30.500 on the next day, so the date must follow the
    // moved clock.
    Clock::Advance(std::chrono::hours(16));
    EXPECT_DOUBLE_EQ(Date(), EncodeDate(2026, 12, 20));
}

TEST(DateTimeNow, FollowsTheZoneWithinTheSameSecond) {
    // One instant of the clock, read under one zone after another and back: each reading is the zone's own.
    ScopedFixedClock clock(UTCDateTimeToTimePoint(EncodeDateTime(2026, 7, 1, 10, 0, 0)));
    const struct {
        const char* zone;
        TDateTime local;
    } rows[] = {
        {"UTC", EncodeDateTime(2026, 7, 1, 10, 0, 0)},
        {"Europe/Berlin", EncodeDateTime(2026, 7, 1, 12, 0, 0)},
        {"Asia/Kolkata", EncodeDateTime(2026, 7, 1, 15, 30, 0)},
        {"UTC", EncodeDateTime(2026, 7, 1, 10, 0, 0)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.zone);
        ScopedTimeZone zone(r.zone);
        EXPECT_DOUBLE_EQ(Now(), r.local);
        // The second reading covers a repeated call in an unchanged zone, the first one a call
        // just after a change. The return to UTC in the last row shows that no offset of an
        // earlier zone is kept.
        EXPECT_DOUBLE_EQ(Now(), r.local);
    }
}
