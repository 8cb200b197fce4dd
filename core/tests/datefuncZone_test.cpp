/*
 * Checks the functions that tie dates to a time zone: daylight transitions, offsets, conversion
 * between local time and UTC, and the readers and writers of ISO 8601, SQL and plain date texts.
 * Tests that depend on the zone set it first with ScopedTimeZone, and the one about the present
 * moment also fixes the clock. Values are mostly compared through Text, which turns both sides
 * into the same readable form. The readers differ in how they fail: some raise EConvertError,
 * TryParseISO8601 returns false, and the two ParseDateTime functions give 0 for some short texts.
 */
#include "core/datefuncZone.h"

#include "core/HLException.h"
#include "core/datefuncCalendar.h"
#include "tests/support/HLTestDates.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace hl;
using hl::test::ScopedTimeZone;

namespace {

using test::D;
using test::DT;
// Comparing texts down to the millisecond keeps smaller rounding differences from failing a test,
// and a failure prints dates instead of day numbers.
std::string Text(TDateTime value) {
    return FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", value);
}

} // namespace

TEST(DateFuncZone, DaylightTransitionsOfTheLocalZone) {
    struct Row {
        const char* zone;
        int year;
        // Both are local wall-clock times, the end still read on daylight time: 03:00 in Berlin,
        // 02:00 in New York. Both are 0 for a zone without daylight time. In Sydney the end in
        // April comes before the start in October of the same year.
        TDateTime start, end;
    } rows[] = {
        {"Europe/Berlin", 2024, DT(2024, 3, 31, 2, 0), DT(2024, 10, 27, 3, 0)},
        {"Europe/Berlin", 2025, DT(2025, 3, 30, 2, 0), DT(2025, 10, 26, 3, 0)},
        {"America/New_York", 2024, DT(2024, 3, 10, 2, 0), DT(2024, 11, 3, 2, 0)},
        {"Australia/Sydney", 2024, DT(2024, 10, 6, 2, 0), DT(2024, 4, 7, 3, 0)},
        {"Asia/Kolkata", 2024, 0, 0},
        {"UTC", 2024, 0, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.zone << " " << r.year);
        // Set before the calls below, since they take no zone argument and work on the process's
        // local zone.
        ScopedTimeZone tz(r.zone);
        EXPECT_EQ(Text(DaylightStartOfYear(r.year)), Text(r.start));
        EXPECT_EQ(Text(DaylightEndOfYear(r.year)), Text(r.end));
    }
}

TEST(DateFuncZone, UTCOffsetHoursAtLocalDateTimes) {
    struct Row {
        const char* zone;
        TDateTime local;
        // Hours to add to UTC to get local time, so zones west of Greenwich are negative and half
        // or quarter hours are fractions: 5.75 is 5 hours 45 minutes.
        double hours;
    } rows[] = {
        {"Europe/Berlin", D(2024, 1, 15), 1},
        {"Europe/Berlin", D(2024, 7, 1), 2},
        {"Europe/Berlin", DT(2024, 3, 31, 1, 59), 1},
        {"Europe/Berlin", DT(2024, 3, 31, 2, 0), 2},  // the start is included
        {"Europe/Berlin", DT(2024, 10, 27, 3, 0), 2}, // the end is included
        {"Europe/Berlin", DT(2024, 10, 27, 3, 1), 1},
        {"America/New_York", D(2024, 1, 15), -5},
        {"America/New_York", D(2024, 7, 1), -4},
        {"Australia/Sydney", D(2024, 1, 15), 11}, // daylight time over the turn of the year
        {"Australia/Sydney", D(2024, 7, 1), 10},
        {"Australia/Sydney", D(2024, 12, 31), 11},
        {"Asia/Kolkata", D(2024, 7, 1), 5.5}, // no daylight rule: the standard offset
        {"Asia/Kathmandu", D(2024, 1, 15), 5.75},
        {"UTC", D(2024, 7, 1), 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.zone << " " << Text(r.local));
        ScopedTimeZone tz(r.zone);
        EXPECT_DOUBLE_EQ(GetUTCOffsetHours(r.local), r.hours);
    }
}

TEST(DateFuncZone, ZoneOfNow) {
    struct Row {
        const char* zone;
        // The instant given to the fixed clock. The local time follows from it: 10:00 UTC in
        // Kolkata is 10:00 plus 5.5 hours, 15:30.
        TDateTime utcNow;
        // The offset during daylight time, whatever the season: Berlin gives 2 in January too,
        // while the name is CET and the local time is just one hour ahead. A zone without daylight
        // time gives its standard offset.
        double daylightHours;
        const char* name;
        TDateTime localNow;
    } rows[] = {
        {"Europe/Berlin", DT(2024, 1, 15, 10, 0), 2, "CET", DT(2024, 1, 15, 11, 0)},
        {"Europe/Berlin", DT(2024, 7, 1, 10, 0), 2, "CEST", DT(2024, 7, 1, 12, 0)},
        {"America/New_York", DT(2024, 7, 1, 10, 0), -4, "EDT", DT(2024, 7, 1, 6, 0)},
        {"Asia/Kolkata", DT(2024, 7, 1, 10, 0), 5.5, "IST", DT(2024, 7, 1, 15, 30)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.zone << " " << Text(r.utcNow));
        ScopedTimeZone tz(r.zone);
        // The clock takes an instant rather than a wall-clock time, so the row's UTC value goes in
        // unchanged and Now has to apply the zone.
        ScopedFixedClock clock(UTCDateTimeToTimePoint(r.utcNow));
        EXPECT_EQ(Text(NowUTC()), Text(r.utcNow));
        EXPECT_EQ(Text(Now()), Text(r.localNow));
        EXPECT_DOUBLE_EQ(GetDaylightUTCOffsetHours(), r.daylightHours);
        EXPECT_EQ(GetLocalTimeZoneName(), r.name);
    }
}

TEST(DateFuncZone, LocalAndUTCConversion) {
    ScopedTimeZone tz("Europe/Berlin");
    struct Row {
        // The rows cross a year boundary (00:30 on 1 January is 23:30 on 31 December in UTC) and
        // lie just after the autumn change, when the offset is back to one hour.
        TDateTime local, utc;
    } rows[] = {
        {DT(2024, 7, 1, 12, 0), DT(2024, 7, 1, 10, 0)},
        {DT(2024, 1, 1, 0, 30), DT(2023, 12, 31, 23, 30)},
        {DT(2024, 10, 27, 4, 0), DT(2024, 10, 27, 3, 0)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(Text(r.local));
        EXPECT_EQ(Text(LocalToUTCDateTime(r.local)), Text(r.utc));
        // Reading back works because no row lies in the hour repeated in autumn, where one local
        // time stands for two UTC times.
        EXPECT_EQ(Text(UTCToLocalDateTime(r.utc)), Text(r.local));
    }
    // The empty date stays empty.
    EXPECT_EQ(LocalToUTCDateTime(0), 0);
    EXPECT_EQ(UTCToLocalDateTime(0), 0);
    // A negative value counts as empty as well and comes back as 0, not as itself.
    EXPECT_EQ(LocalToUTCDateTime(-3), 0);
}

TEST(DateFuncZone, ISO8601WithOffsetWrittenAndReadBack) {
    struct Row {
        // The sign has to survive a zero hour: -0.5 is written as -00:30. The fraction becomes
        // minutes, so 5.75 gives +05:45.
        double offset;
        // The first row carries 999 milliseconds to show that the writer cuts them off: 5.999
        // seconds is written as 05, not 06.
        TDateTime value;
        const char* text;
    } rows[] = {
        {2, DT(2024, 7, 1, 12, 0, 5, 999), "2024-07-01T12:00:05+02:00"},
        {-5, DT(2024, 12, 24, 18, 30, 15), "2024-12-24T18:30:15-05:00"},
        {0, D(2024, 1, 1), "2024-01-01T00:00:00+00:00"},
        {5.5, DT(2024, 1, 15, 9, 1, 2), "2024-01-15T09:01:02+05:30"},
        {-3.5, DT(2024, 1, 15, 9, 1, 2), "2024-01-15T09:01:02-03:30"},
        {5.75, DT(2024, 1, 15, 9, 1, 2), "2024-01-15T09:01:02+05:45"},
        {-0.5, DT(2024, 1, 15, 9, 1, 2), "2024-01-15T09:01:02-00:30"},
        {10, DT(1999, 12, 31, 23, 59, 59), "1999-12-31T23:59:59+10:00"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(DateTimeToISO8601(r.offset, r.value), r.text);
        // A value no row uses, so a reader that leaves the offset untouched fails the check.
        double offset = 99;
        // The text holds whole seconds, so the value read back can match just the truncated
        // original.
        EXPECT_EQ(Text(ParseISO8601WithOffset(r.text, offset)), Text(TruncToSecond(r.value)));
        EXPECT_DOUBLE_EQ(offset, r.offset);
    }
    // Offsets are written to the nearest minute: half a minute rounds away from zero.
    EXPECT_EQ(DateTimeToISO8601(5 + 30.5 / 60, D(2024, 1, 1)), "2024-01-01T00:00:00+05:31");
    // 5 hours 29.4 minutes are 329.4 minutes, nearest 329, hence -05:29. The line before has 330.5
    // minutes, which becomes 331 and so +05:31.
    EXPECT_EQ(DateTimeToISO8601(-(5 + 29.4 / 60), D(2024, 1, 1)), "2024-01-01T00:00:00-05:29");
    // The writer ignores the program's time separator.
    TFormatSettings dotted = FormatSettings();
    dotted.TimeSeparator = '.';
    // The settings belong to the whole program, so the dotted separator is set through a scoped
    // helper that knows both the getter and the setter.
    const test::ScopedValue<TFormatSettings> settings(FormatSettings, SetFormatSettings, dotted);
    EXPECT_EQ(DateTimeToISO8601(1, DT(2024, 7, 1, 12, 0, 5)), "2024-07-01T12:00:05+01:00");
}

TEST(DateFuncZone, ISO8601WithOffsetReaderForms) {
    struct Row {
        const char* text;
        TDateTime value;
        double offset;
    } rows[] = {
        {"2024-07-01T12.00.05+02:00", DT(2024, 7, 1, 12, 0, 5), 2}, // points read as colons
        {"2024-07-01T12:00:05+02", DT(2024, 7, 1, 12, 0, 5), 2},    // whole hours only
        {"2024-07-01T12:00:05-11:00", DT(2024, 7, 1, 12, 0, 5), -11},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        double offset = 99;
        EXPECT_EQ(Text(ParseISO8601WithOffset(r.text, offset)), Text(r.value));
        EXPECT_DOUBLE_EQ(offset, r.offset);
    }
    // This reader insists on a numeric offset: a Z is refused here though TryParseISO8601 takes
    // it, and so is a bare date.
    for (const char* bad : {"2024-07-01T12:00:05Z", "2024-13-01T12:00:05+02:00", "2024-07-01T25:00:05+02:00",
                            "2024-07-01", "", "garbage"}) {
        SCOPED_TRACE(bad);
        double offset;
        EXPECT_THROW(ParseISO8601WithOffset(bad, offset), EConvertError);
    }
}

TEST(DateFuncZone, SQLDateTime) {
    EXPECT_EQ(Text(ParseSQLDateTime("2024-12-24 18:30:15")), Text(DT(2024, 12, 24, 18, 30, 15)));
    // A T may stand in place of the blank, and the fraction is dropped: .123 leaves second 15.
    EXPECT_EQ(Text(ParseSQLDateTime("2024-12-24T18:30:15.123")), Text(DT(2024, 12, 24, 18, 30, 15)));
    EXPECT_EQ(Text(ParseSQLDateTime("2024-02-29 00:00:00")), Text(D(2024, 2, 29)));
    EXPECT_THROW(ParseSQLDateTime("2023-02-29 00:00:00"), EConvertError);
    // Unlike the more lenient readers below, this one needs the time as well.
    EXPECT_THROW(ParseSQLDateTime("2024-12-24"), EConvertError);
}

TEST(DateFuncZone, TryParseISO8601) {
    // A text without a zone is read as local time, so its UTC value depends on Berlin: 12:00 in
    // July is 10:00 UTC, and the bare date 2024-07-01 starts at 22:00 UTC on the day before.
    ScopedTimeZone tz("Europe/Berlin");
    struct Row {
        const char* text;
        // The second argument picks the result, true for UTC and false for local time. 12:00+05:30
        // in January is 06:30 UTC and 07:30 in Berlin. In the last row .9996 seconds comes out as
        // the next full second, which carries into the new year.
        TDateTime utc, local;
    } rows[] = {
        {"2024-07-01T12:00:00Z", DT(2024, 7, 1, 12, 0), DT(2024, 7, 1, 14, 0)},
        {"2024-07-01T12:00:00+02:00", DT(2024, 7, 1, 10, 0), DT(2024, 7, 1, 12, 0)},
        {"2024-01-15T12:00:00+05:30", DT(2024, 1, 15, 6, 30), DT(2024, 1, 15, 7, 30)},
        {"2024-01-15T12:00:00-0800", DT(2024, 1, 15, 20, 0), DT(2024, 1, 15, 21, 0)},
        {"2024-07-01T12:00:00", DT(2024, 7, 1, 10, 0), DT(2024, 7, 1, 12, 0)}, // no zone: local time
        {"2024-07-01T12:00", DT(2024, 7, 1, 10, 0), DT(2024, 7, 1, 12, 0)},
        {"2024-07-01", DT(2024, 6, 30, 22, 0), D(2024, 7, 1)},
        {"20240701T120000Z", DT(2024, 7, 1, 12, 0), DT(2024, 7, 1, 14, 0)},
        {"2024-07-01T12:00:00.250Z", DT(2024, 7, 1, 12, 0, 0, 250), DT(2024, 7, 1, 14, 0, 0, 250)},
        {"2024-12-31T23:59:59.9996Z", D(2025, 1, 1), DT(2025, 1, 1, 1, 0)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        TDateTime value = -1;
        EXPECT_TRUE(TryParseISO8601(r.text, true, value));
        EXPECT_EQ(Text(value), Text(r.utc));
        EXPECT_TRUE(TryParseISO8601(r.text, false, value));
        EXPECT_EQ(Text(value), Text(r.local));
    }
    // The format is strict: months and days need two digits, the day must exist, T separates date
    // and time, an offset has a two-digit hour, a point needs digits after it, and nothing may
    // follow the Z.
    for (const char* bad :
         {"", "abc", "2024-7-1", "2024-02-30", "2024-07-01T25:00:00", "2024-07-01T12:60", "2024-07-01 12:00:00",
          "2024-07-01T12:00:00+", "2024-07-01T12:00:00+2:00", "2024-07-01T12:00:00.Z", "2024-07-01T12:00:00Zjunk"}) {
        SCOPED_TRACE(bad);
        TDateTime value = -1;
        EXPECT_FALSE(TryParseISO8601(bad, true, value));
        // A failed call leaves the caller's variable as it was.
        EXPECT_EQ(value, -1);
    }
}

TEST(DateFuncZone, ParseDateTimeYMD) {
    struct Row {
        const char* text;
        // The rows fit a choice by length once the separators are out: four or six characters are
        // a time, eight or more begin with a date, and fourteen are needed for date and time. Five
        // characters, as in "2024-1", give 0.
        TDateTime expected;
    } rows[] = {
        {"2024-12-24 18:30:15", DT(2024, 12, 24, 18, 30, 15)},
        {"20241224183015", DT(2024, 12, 24, 18, 30, 15)},
        {"2024-12-24", D(2024, 12, 24)},
        {"2024-12-24 18:30:15.123", DT(2024, 12, 24, 18, 30, 15, 123)},
        {"20241224 18:30", D(2024, 12, 24)}, // fewer than 14 characters: the date only
        {"2024-12-24 xx:30:15", DT(2024, 12, 24, 0, 30, 15)},
        {"1830", EncodeTime(18, 30, 0)},
        {"18:30:15", EncodeTime(18, 30, 15)},
        {"12345", 0},
        {"2024-1", 0},
        {"2024-12", EncodeTime(20, 24, 12)}, // six characters are a time
        {"", 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(Text(ParseDateTimeYMD(r.text)), Text(r.expected));
    }
    EXPECT_THROW(ParseDateTimeYMD("20241324"), EConvertError);
    // Letters in the date raise an error, while letters in the hour, as in the xx row, count as 0.
    EXPECT_THROW(ParseDateTimeYMD("abcdefgh"), EConvertError);
    // Four characters make this a time, and 25:61 is out of range.
    EXPECT_THROW(ParseDateTimeYMD("2561"), EConvertError);
}

TEST(DateFuncZone, ParseDateTimeDMY) {
    struct Row {
        const char* text;
        // A time part without minutes is ignored, so "24.12.2024 18" gives the date alone, and an
        // unreadable hour counts as 0. Text too short for either form gives 0.
        TDateTime expected;
    } rows[] = {
        {"24.12.2024 18:30:15", DT(2024, 12, 24, 18, 30, 15)},
        {"24.12.2024 18:30", DT(2024, 12, 24, 18, 30)},
        {"24.12.2024", D(2024, 12, 24)},
        {"24.12.2024 18", D(2024, 12, 24)},
        {"24.12.2024 ab:30", DT(2024, 12, 24, 0, 30)},
        {"18:30", EncodeTime(18, 30, 0)}, // a time of the day 0
        {"18:30:15", EncodeTime(18, 30, 15)},
        {"123", 0},
        {"", 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(Text(ParseDateTimeDMY(r.text)), Text(r.expected));
    }
    EXPECT_THROW(ParseDateTimeDMY("xx.12.2024"), EConvertError);
    EXPECT_THROW(ParseDateTimeDMY("31.02.2024"), EConvertError);
    // Without a date the text is taken as a time, and hour 25 raises an error instead of giving 0.
    EXPECT_THROW(ParseDateTimeDMY("25:00"), EConvertError);
}
