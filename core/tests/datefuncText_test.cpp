/*
 * Pins down how dates and times become text and how half-typed input is completed: midnight shown
 * as hour 24, missing parts filled in, and the choice between a 12- and a 24-hour clock. The tests
 * run tables of rows through loops, and a trace or message names the row that failed. Completing a
 * date borrows from today, so those tests hold clock and time zone fixed with FixedToday. Format
 * settings are handed in as arguments, except in the last check, which reads the locale from the
 * environment.
 */
#include "core/datefuncText.h"

#include "core/HLException.h"
#include "tests/support/HLTestDates.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace hl;
using hl::test::ScopedEnv;
using hl::test::ScopedTimeZone;

namespace {

using test::D;
using test::DT;

// Today is Saturday 15 June 2024, 10:30 (UTC).
struct FixedToday {
    // Members are built from top to bottom and destroyed in reverse, so the zone is UTC before the
    // clock is fixed and outlives it.
    ScopedTimeZone tz{"UTC"};
    ScopedFixedClock clock{UTCDateTimeToTimePoint(DT(2024, 6, 15, 10, 30))};
};

} // namespace

TEST(DateFuncText, MidnightAsHour24) {
    const TFormatSettings de = TFormatSettings::German();
    struct Row {
        const char* format;
        TDateTime value;
        // Differs from the ordinary text just for a time of exactly midnight; one second later
        // stays 00:00:01. The day is not moved back: 24.12.2024 00:00 becomes 24.12.2024 24:00.
        const char* text24;
        const char* ordinary;
    } rows[] = {
        {"hh:nn:ss", D(2024, 12, 24), "24:00:00", "00:00:00"},
        {"hh:nn:ss", DT(2024, 12, 24, 18, 30), "18:30:00", "18:30:00"},
        {"hh:nn:ss", DT(2024, 12, 24, 0, 0, 1), "00:00:01", "00:00:01"},
        {"dd.mm.yyyy hh:nn", D(2024, 12, 24), "24.12.2024 24:00", "24.12.2024 00:00"},
        {"h:nn", D(2024, 12, 24), "24:00", "0:00"},
        {"dd.mm.yyyy", D(2024, 12, 24), "24.12.2024", "24.12.2024"}, // no time separator: unchanged
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.format);
        EXPECT_EQ(FormatDateTime24(r.format, r.value, de), r.text24);
        EXPECT_EQ(FormatDateTime(r.format, r.value, de), r.ordinary);
    }
    EXPECT_EQ(TimeToText24(D(2024, 12, 24), de), "24:00:00");
    EXPECT_EQ(TimeToText24(DT(2024, 12, 24, 7, 5), de), "07:05:00");
    EXPECT_EQ(TimeToStr(D(2024, 12, 24), de), "00:00:00");
}

TEST(DateFuncText, CompleteDateText) {
    FixedToday today;
    const TFormatSettings de = TFormatSettings::German();
    struct Row {
        const char* typed;
        // Lets a two-digit year above 25 fall into the 1900s: 30 gives 1930 with it and 2030
        // without.
        bool allow19xx;
        // Missing parts come from the fixed today, so "5" becomes 05.06.2024. A day too large
        // shrinks to the length of its month: "31.2" gives the 29th in 2024, "31.2.23" the 28th.
        const char* expected;
    } rows[] = {
        {"", true, "15.06.2024"},
        {"5", true, "05.06.2024"},
        {"31", true, "30.06.2024"}, // clamped to June
        {"5.3", true, "05.03.2024"},
        {"31.2", true, "29.02.2024"},
        {"5.3.24", true, "05.03.2024"},
        {"5.3.30", true, "05.03.1930"},
        {"5.3.30", false, "05.03.2030"},
        {"5.3.25", true, "05.03.2025"}, // 25 is not above 25
        {"5.3.26", true, "05.03.1926"},
        {"5.3.99", false, "05.03.2099"},
        {"31.2.23", true, "28.02.2023"},
        {"5.13.24", true, "05.12.2024"}, // the month is at most 12
        {"5.3.2024", true, "5.3.2024"},  // a full year keeps the text
        {"5.3.0", true, "5.3.0"},
        {"abc", true, "abc"},
        {"05.03.2024xyz", true, "05.03.2024xyz"},
        {"5.3.24   ", true, "05.03.2024"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::Message() << "'" << r.typed << "' " << r.allow19xx);
        EXPECT_EQ(CompleteDateText(r.typed, r.allow19xx, de), r.expected);
    }
    // Too large a day or month is clamped, but a zero is an error.
    EXPECT_THROW(CompleteDateText("0.3.24", true, de), EConvertError);
    EXPECT_THROW(CompleteDateText("5.0", true, de), EConvertError);
}

TEST(DateFuncText, CompleteTimeText) {
    const TFormatSettings de = TFormatSettings::German();
    const TFormatSettings en = TFormatSettings::English();
    struct Row {
        const char* typed;
        // Decides where a large hour ends: "25" becomes 23:00 without it and 24:00 with it. At
        // hour 24 the minutes are dropped, so "24:30" gives 24:00.
        bool allow24;
        // The English settings write a 12-hour clock, where hour 24 has no form of its own and
        // shows as 12:00 AM.
        bool english;
        const char* expected;
    } rows[] = {
        {"9", false, false, "09:00"},         {"9:5", false, false, "09:05"},        {"18:75", false, false, "18:59"},
        {"25", false, false, "23:00"},        {"25", true, false, "24:00"},          {"24:30", true, false, "24:00"},
        {"", false, false, "00:00"},          {"18:30:45", false, false, "18:30"}, // cut to the format's length
        {"9:30 pm", false, true, "09:30 PM"}, {"9:30PM", false, true, "09:30 PM"},   {"11:15", false, true, "11:15 AM"},
        {"13:00", false, true, "01:00 PM"},   {"12:30 PM", false, true, "12:30 PM"}, {"24", true, true, "12:00 AM"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::Message() << "'" << r.typed << "' " << r.allow24 << " " << r.english);
        EXPECT_EQ(CompleteTimeText(r.typed, r.allow24, r.english ? en : de), r.expected);
    }
}

TEST(DateFuncText, CompleteDateTimeText) {
    FixedToday today;
    const TFormatSettings de = TFormatSettings::German();
    EXPECT_EQ(CompleteDateTimeText("05.03.2024 18:30", true, de), "05.03.2024 18:30");
    // A run of blanks still separates just two halves, and each is completed by itself: "9"
    // becomes 09:00.
    EXPECT_EQ(CompleteDateTimeText("5.3.24     9", true, de), "05.03.2024 09:00");
    EXPECT_EQ(CompleteDateTimeText("", true, de), "15.06.2024 00:00");
    // the time half takes hour 24 only when it is allowed; the date half keeps two-digit years in the 2000s
    EXPECT_EQ(CompleteDateTimeText("05.03.2024 24:00", true, de), "05.03.2024 24:00");
    EXPECT_EQ(CompleteDateTimeText("05.03.2024 24:00", false, de), "05.03.2024 23:00");
    EXPECT_EQ(CompleteDateTimeText("5.3.30", true, de), "05.03.2030 00:00");
}

TEST(DateFuncText, ClockKind) {
    struct Row {
        bool userAMPM;
        const char* am;
        // False needs both the user's AM/PM flag and a non-empty AM text.
        bool is24;
    } rows[] = {{false, "", true}, {false, "AM", true}, {true, "", true}, {true, "AM", false}};
    for (const auto& r : rows) {
        TFormatSettings fs;
        fs.TimeAMString = r.am;
        EXPECT_EQ(Is24HourClock(r.userAMPM, fs), r.is24) << r.userAMPM << " '" << r.am << "'";
    }
    // The fixed 10:30 lies before noon; the row whose format holds AM/PM needs a morning time to
    // show AM.
    FixedToday today;
    struct AmRow {
        const char* am;
        const char* longTime;
        bool noDesignator;
    } amRows[] = {
        {"", "hh:nn:ss", true},         {"vorm.", "hh:nn:ss", true}, {"am", "hh:nn:ss", false}, // "AM" in upper case
        {"x", "hh:nn:ss AM/PM", false}, // the time text shows AM
        {"x", "hh:nn:ss", true},
    };
    for (const auto& r : amRows) {
        TFormatSettings fs;
        fs.TimeAMString = r.am;
        fs.LongTimeFormat = r.longTime;
        EXPECT_EQ(HasNoAMPMDesignator(fs), r.noDesignator) << r.am << " " << r.longTime;
    }
    // The C locale's time format is "%H:%M:%S".
    ScopedEnv locale("LC_ALL", "C");
    // LC_ALL overrides the other locale variables, so the user's own language settings cannot
    // change this result.
    EXPECT_FALSE(UserTimeFormatHasAMPM());
}
