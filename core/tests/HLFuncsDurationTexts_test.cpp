/*
 * Checks the German texts for durations, week bounds, start and end dates and date filters. The
 * functions under test read the user's choices from one shared settings object, so a test installs
 * a fake one for a scope and takes it away afterwards. Words such as Heute depend on the current
 * day, so those tests also fix the zone and the clock before the first call. Most tests are
 * tables: each round sets up what its row asks for, calls the function and compares the whole
 * text. Number and date separators come from the format settings passed in, not from the shared
 * object.
 */
#include "core/HLFuncsDurationTexts.h"

#include "core/HLFuncsTimeSettings.h"
#include "tests/support/HLTestDates.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace hl;
using hl::test::ScopedTimeZone;

namespace {

// Plain fields stand behind the overrides, so a test changes just what it varies and takes the
// defaults for the rest.
struct FakeSettings : THLTimeSettings {
    bool decimal = false;
    int digits = 2;
    bool monday = true;
    bool todoDates = false;
    bool TimesDecimal() const override { return decimal; }
    int TimesDecimalDigits() const override { return digits; }
    bool WeekStartsWithMonday() const override { return monday; }
    bool TodoDateformat() const override { return todoDates; }
    int TimeFormatMode() const override { return 0; }
    bool UserTimeFormatHasAMPM() const override { return false; }
};

class ScopedSettings {
public:
    // The values are copied into a new shared object, so the argument may be a temporary, and
    // later changes to it have no effect on the installed settings.
    explicit ScopedSettings(const FakeSettings& values) { HLSetTimeSettings(std::make_shared<FakeSettings>(values)); }
    // Sets null and does not bring back an earlier object, so these scopes may follow one another
    // but must not be nested.
    ~ScopedSettings() { HLSetTimeSettings(nullptr); }
    // A copy would clear the shared settings a second time, possibly while another scope is using
    // them.
    ScopedSettings(const ScopedSettings&) = delete;
    ScopedSettings& operator=(const ScopedSettings&) = delete;
};

FakeSettings Decimal(bool on, int digits = 2) {
    FakeSettings s;
    s.decimal = on;
    s.digits = digits;
    return s;
}

using test::D;
TDateTime T(int h, int n, int s = 0) {
    return EncodeTime(h, n, s, 0);
}
// Comparing dates as text down to the second ignores tiny differences in the fraction of the
// double, and a failed check shows a readable date.
std::string Text(TDateTime value) {
    return FormatDateTime("yyyy-mm-dd hh:nn:ss", value);
}

// Today is Saturday 15 June 2024, 10:30 (UTC).
struct FixedToday {
    // With UTC the local time equals the time of the clock, so today is 15 June whatever zone the
    // machine uses.
    ScopedTimeZone tz{"UTC"};
    ScopedFixedClock clock{UTCDateTimeToTimePoint(D(2024, 6, 15) + T(10, 30))};
};

const TFormatSettings de = TFormatSettings::German();

} // namespace

TEST(HLFuncsDurationTexts, MinutesToTimeString) {
    struct Row {
        bool decimal;
        int digits;
        int minutes;
        bool strip;
        // With -1 the function picks the limits itself: at least two decimals, and at most the
        // digits of the settings but not fewer than two. 61 minutes are 1.01667 hours and give
        // 1,017 with three digits, while 75 minutes with one digit still give 1,25.
        int minDecimals, maxDecimals;
        const char* expected;
    } rows[] = {
        {false, 2, 90, false, -1, -1, "1:30"},
        {true, 2, 90, false, -1, -1, "1,50"},
        {true, 2, 60, true, -1, -1, "1"},
        {true, 2, 60, false, -1, -1, "1,00"},
        {false, 2, 60, true, -1, -1, "1:00"}, // strip works on decimal hours only
        {true, 2, 600, true, -1, -1, "10"},
        {true, 2, -90, false, -1, -1, "-1,50"},
        {false, 2, -30, false, -1, -1, "-0:30"},
        {false, 2, 1500, false, -1, -1, "25:00"},
        {true, 3, 61, false, -1, -1, "1,017"}, // at most TimesDecimalDigits decimals
        {true, 1, 75, false, -1, -1, "1,25"},  // the maximum is at least the minimum
        {true, 2, 75, false, 1, 1, "1,3"},     // halves round away from zero
        {true, 2, 45, false, 1, 1, "0,8"},
        {true, 2, 63, true, 1, 2, "1,05"}, // only an all-zero fraction is stripped
        {true, 2, 60, true, 0, 2, "1"},
        {true, 2, 90, true, 0, 2, "1,5"}, // no minimum: the separator stays
        {true, 4, 1, false, -1, -1, "0,0167"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.minutes << " decimal " << r.decimal << " digits " << r.digits
                                          << " strip " << r.strip << " " << r.minDecimals << "/" << r.maxDecimals);
        ScopedSettings settings(Decimal(r.decimal, r.digits));
        EXPECT_EQ(HLMinutesToTimeString(r.minutes, r.strip, r.minDecimals, r.maxDecimals, de), r.expected);
        // In decimal mode both functions must give the same text. Otherwise the expected text is
        // in hours and minutes, which the decimal function does not produce.
        if (r.decimal) {
            EXPECT_EQ(HLMinutesToTimeStringDecimal(r.minutes, r.strip, r.minDecimals, r.maxDecimals, de), r.expected);
        }
    }
    // The decimal switch is off from here on, yet the decimal function still writes 90 minutes as
    // 1,50. It takes no notice of the switch, and the separator follows the format settings: 1.50
    // in English.
    ScopedSettings settings(Decimal(false));
    EXPECT_EQ(HLMinutesToTimeStringDecimal(90, false, -1, -1, de), "1,50");
    EXPECT_EQ(HLMinutesToTimeStringDecimal(120, true, -1, -1, de), "2");
    EXPECT_EQ(HLMinutesToTimeStringDecimal(90, false, -1, -1, TFormatSettings::English()), "1.50");
    struct Clock {
        int minutes;
        const char* expected;
    } clocks[] = {{90, "1:30"}, {5, "0:05"}, {-30, "-0:30"}, {1500, "25:00"}, {0, "0:00"}};
    // Hours run on past 24, so 1500 minutes are 25:00 and not 1:00 of the next day. The sign
    // stands before the whole text, since the hour part of -30 minutes is 0 and could not carry
    // it.
    for (const auto& c : clocks) EXPECT_EQ(HLMinutesToTimeStringNotDecimal(c.minutes), c.expected) << c.minutes;
}

// The size without its sign picks the unit: minutes below 60, even in decimal mode, then hours,
// and days from 1440 minutes on if they are allowed. So -3000 minutes are 3000 / 1440 = 2.083 days
// and give -2,08 d.
TEST(HLFuncsDurationTexts, ReadableDurations) {
    struct Row {
        bool decimal;
        // In these texts the digits are the exact number of decimals and not an upper limit: 75
        // minutes with one digit give 1,3 h, where HLMinutesToTimeString gives 1,25.
        int digits;
        int minutes;
        // The long form drops a fraction of zeros and the short form keeps it: 120 decimal minutes
        // are 2 Stunden or 2,00 h. Hours and minutes keep their zeros in both forms, as in 1:00
        // Stunden.
        bool shortForm, allowDays;
        const char* expected;
    } rows[] = {
        {false, 2, 45, false, false, "45 Minuten"},
        {false, 2, 45, true, false, "45 min."},
        {false, 2, 0, false, false, "0 Minuten"},
        {false, 2, 59, true, true, "59 min."},
        {false, 2, 60, false, false, "1:00 Stunden"},
        {false, 2, 90, false, false, "1:30 Stunden"},
        {false, 2, 90, true, false, "1:30 h"},
        {false, 2, 1440, false, false, "24:00 Stunden"}, // days only when allowed
        {false, 2, 3000, false, true, "2,08 Tage"},
        {false, 2, 1440, false, true, "1 Tage"},
        {false, 2, 1440, true, true, "1,00 d"},
        {false, 2, 1512, false, true, "1,05 Tage"},
        {false, 2, 3060, true, true, "2,13 d"}, // 2.125 days: the half rounds away from zero
        {false, 2, -45, false, false, "-45 Minuten"},
        {false, 2, -3000, true, true, "-2,08 d"},
        {false, 2, -90, true, false, "-1:30 h"},
        {true, 2, 90, false, false, "1,50 Stunden"},
        {true, 2, 120, false, false, "2 Stunden"},
        {true, 2, 120, true, false, "2,00 h"},
        {true, 1, 75, true, false, "1,3 h"}, // 1.25 hours with one decimal
        {true, 1, 105, true, false, "1,8 h"},
        {true, 0, 90, false, false, "2 Stunden"},
        {true, 2, 45, false, false, "45 Minuten"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.minutes << " decimal " << r.decimal << " digits " << r.digits
                                          << " short " << r.shortForm << " days " << r.allowDays);
        ScopedSettings settings(Decimal(r.decimal, r.digits));
        EXPECT_EQ(HLMinutesToDurationText(r.minutes, r.shortForm, r.allowDays, de), r.expected);
    }
}

TEST(HLFuncsDurationTexts, HoursAndMinutesTexts) {
    struct Row {
        int digits, minutes;
        bool shortForm;
        const char* expected;
    } rows[] = {
        {2, 90, true, "1,50 h"},       {2, 90, false, "1,50 Stunden"}, {2, 120, false, "2 Stunden"},
        {2, 120, true, "2,00 h"},      {2, -90, true, "-1,50 h"},      {0, 90, true, "2 h"},
        {1, 45, false, "0,8 Stunden"}, {2, 0, false, "0 Stunden"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.minutes << " digits " << r.digits << " short " << r.shortForm);
        // The decimal switch is off for all rows, and still the hours come out as decimals; this
        // function depends on the digit count alone. It does not change to minutes below an hour
        // either: 45 minutes are 0.75 hours and give 0,8 with one digit.
        ScopedSettings settings(Decimal(false, r.digits));
        EXPECT_EQ(HLMinutesToHoursText(r.minutes, r.shortForm, de), r.expected);
    }
    // The unit is fixed here too: 90 minutes stay minutes and do not become hours.
    EXPECT_EQ(HLMinutesToMinutesText(90, true), "90 min.");
    EXPECT_EQ(HLMinutesToMinutesText(90, false), "90 Minuten");
    EXPECT_EQ(HLMinutesToMinutesText(-5, false), "-5 Minuten");
}

// In these rows week 1 is the week that holds 4 January, so it may begin in the old year, and week
// 53 may end in the new one. A start on Sunday moves both ends back by one day and keeps the
// number: week 1 of 2025 begins on 30.12.2024 or on 29.12.2024.
TEST(HLFuncsDurationTexts, WeekBounds) {
    struct Row {
        int year, week;
        bool monday;
        TDateTime first, last;
    } rows[] = {
        {2025, 1, true, D(2024, 12, 30), D(2025, 1, 5)},    {2025, 1, false, D(2024, 12, 29), D(2025, 1, 4)},
        {2024, 52, true, D(2024, 12, 23), D(2024, 12, 29)}, {2020, 53, true, D(2020, 12, 28), D(2021, 1, 3)},
        {2021, 1, false, D(2021, 1, 3), D(2021, 1, 9)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.year << "/" << r.week << " monday " << r.monday);
        FakeSettings s;
        s.monday = r.monday;
        ScopedSettings settings(s);
        EXPECT_EQ(Text(HLWeekFirstDay(r.year, r.week)), Text(r.first));
        EXPECT_EQ(Text(HLWeekLastDay(r.year, r.week)), Text(r.last));
    }
}

TEST(HLFuncsDurationTexts, SmallConversions) {
    // The whole days count as well, and the seconds are cut off, not rounded: 1440 + 60 minutes
    // and 59 seconds give 1500.
    EXPECT_EQ(HLTimeToMinutes(1 + T(1, 0, 59)), 1500);
    EXPECT_EQ(HLTimeToMinutes(T(0, 0, 59)), 0);
    EXPECT_EQ(Text(HLTruncSeconds(D(2024, 6, 1) + T(18, 30, 59))), Text(D(2024, 6, 1) + T(18, 30)));
    struct Row {
        int minutes;
        TDateTime value, expected;
    } rows[] = {
        {30, D(2024, 6, 1) + T(10, 0), D(2024, 6, 1) + T(10, 30)},
        {90, D(2024, 6, 1) + T(23, 0), D(2024, 6, 2) + T(0, 30)},
        {0, D(2024, 6, 1) + T(10, 0), D(2024, 6, 1) + T(10, 0)},
        {-5, D(2024, 6, 1) + T(10, 0), D(2024, 6, 1) + T(10, 0)},
    };
    // Zero and negative minutes leave the value as it is. A positive count may pass midnight:
    // 23:00 plus 90 minutes is 00:30 on the next day.
    for (const auto& r : rows) EXPECT_EQ(Text(HLAddMinutesIfPositive(r.minutes, r.value)), Text(r.expected));

    // The time format is shared and outlives this test, so it is read first and put back at the
    // end. The checks between are EXPECT and not ASSERT: a failure does not leave the test early,
    // and the last line still runs.
    const std::string format = HLTimeFormat();
    SetHLTimeFormat("hh:nn");
    EXPECT_EQ(HLFormatTime(D(2024, 6, 1) + T(18, 30, 15), de), "18:30");
    SetHLTimeFormat("hh:nn AM/PM");
    EXPECT_EQ(HLFormatTime(D(2024, 6, 1) + T(18, 30, 15), de), "06:30 PM");
    SetHLTimeFormat(format);
}

// After a plus sign the hours have two digits, after a minus sign they have no leading zero: 330
// gives +05:30 and -210 gives -3:30. Zero counts as positive.
TEST(HLFuncsDurationTexts, TimezoneBias) {
    struct Row {
        int minutes;
        const char* expected;
    } rows[] = {
        {60, "+01:00"}, {330, "+05:30"}, {-210, "-3:30"},  {0, "+00:00"},   {45, "+00:45"},
        {-30, "-0:30"}, {-60, "-1:00"},  {-600, "-10:00"}, {765, "+12:45"},
    };
    for (const auto& r : rows) EXPECT_EQ(HLFormatTimezoneBias(r.minutes), r.expected) << r.minutes;
}

TEST(HLFuncsDurationTexts, FulltimestampmodeText) {
    const TDateTime start = D(2024, 6, 1) + T(8, 0), rounded = D(2024, 6, 1) + T(9, 15);
    const TDateTime stamped = D(2024, 6, 1) + T(9, 7, 40);
    struct Row {
        int mode;
        // With all three times at 0 the text is just the name of the mode. With times given, the
        // original stamp is added, but only for a known mode whose rounded end differs from the
        // real one; otherwise the text is empty. From 08:00 to 09:07:40 are 67 full minutes, since
        // the seconds are dropped.
        TDateTime start, roundedEnd, end;
        const char* expected;
    } rows[] = {
        {0, 0, 0, 0, "Aus"},
        {1, 0, 0, 0, "Volle Abrechnungseinheit"},
        {2, 0, 0, 0, "Volle 5 Minuten"},
        {4, 0, 0, 0, "Volle 15 Minuten"},
        {7, 0, 0, 0, "Volle 60 Minuten"},
        {8, 0, 0, 0, "Volle 6 Minuten"},
        {9, 0, 0, 0, ""},
        {-1, 0, 0, 0, ""},
        {4, start, rounded, stamped, "Volle 15 Minuten (Originalstempel: 08:00 - 09:07 = 67 Min.)"},
        {4, start, rounded, rounded, ""}, // nothing was rounded
        {9, start, rounded, stamped, ""},
        {0, start, stamped, stamped, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.mode << " " << Text(r.end));
        EXPECT_EQ(HLGetFulltimestampmodeText(r.mode, r.start, r.roundedEnd, r.end), r.expected);
    }
}

// Days are counted from the fixed 15 June. One day either way has its own word, 2 to 14 days ahead
// read as in 2 Tagen and so on, and 30 June, 15 days ahead, is written as a date. Anything before
// yesterday is a date with seit in front.
TEST(HLFuncsDurationTexts, EndDateText) {
    FixedToday today;
    struct Row {
        bool todoDates, weekday, countdown, showTime;
        // A value on day 0 means no end date, even if it holds a time and showDate is off. A time
        // of exactly midnight counts as no time, so showTime adds nothing to it.
        TDateTime value;
        // When off, the time keeps the blank that would have parted it from the date, and without
        // showTime the text is empty.
        bool showDate;
        const char* expected;
    } rows[] = {
        {false, false, false, false, 0, true, "< Kein Enddatum >"},
        {false, false, false, true, T(18, 0), false, "< Kein Enddatum >"},
        {false, false, false, false, D(2024, 6, 15), true, "Heute"},
        {false, false, false, false, D(2024, 6, 16), true, "Morgen"},
        {false, false, false, false, D(2024, 6, 14), true, "Gestern"},
        {false, false, false, false, D(2024, 6, 17), true, "in 2 Tagen"},
        {false, false, false, false, D(2024, 6, 29), true, "in 14 Tagen"},
        {false, false, false, false, D(2024, 6, 30), true, "30.06.2024"},
        {false, false, false, false, D(2024, 6, 13), true, "seit 13.06.2024"},
        {false, true, false, false, D(2024, 6, 17), true, "in 2 Tagen Montag"},
        {false, true, false, false, D(2024, 6, 15), true, "Heute Samstag"},
        {false, true, false, false, D(2024, 7, 1), true, "01.07.2024 Montag"},
        {false, false, true, false, D(2024, 6, 20), true, "5T"},
        {false, false, true, false, D(2024, 6, 10), true, "-5T"},
        {true, false, false, false, D(2024, 6, 16), true, "16.06.2024"},
        {true, false, false, false, D(2024, 6, 10), true, "seit 10.06.2024"},
        {true, true, true, false, D(2024, 6, 15), true, "15.06.2024"},
        {false, false, false, true, D(2024, 6, 16) + T(18, 30), true, "Morgen 18:30:00"},
        {false, false, false, true, D(2024, 6, 16), true, "Morgen"},
        {false, false, false, true, D(2024, 6, 16) + T(18, 30), false, " 18:30:00"},
        {false, false, false, false, D(2024, 6, 16) + T(18, 30), false, ""},
    };
    // The index goes into the trace because several rows share the same date and differ only in
    // their flags.
    for (size_t i = 0; i < std::size(rows); ++i) {
        const auto& r = rows[i];
        SCOPED_TRACE(::testing::Message() << "row " << i << " " << Text(r.value));
        FakeSettings s;
        s.todoDates = r.todoDates;
        ScopedSettings settings(s);
        EXPECT_EQ(HLGetEndDateText(r.weekday, r.countdown, r.showTime, r.value, r.showDate, de), r.expected);
    }
}

// Start dates have words for yesterday, today and tomorrow only; five days ahead is already a
// date, not a count of days. The weekday is left out after such a word, unlike with end dates, and
// the time is written without seconds: 07:05:30 gives 07:05.
TEST(HLFuncsDurationTexts, StartDateText) {
    FixedToday today;
    struct Row {
        bool todoDates, weekday, shortForm, showTime;
        TDateTime value;
        bool showDate;
        const char* expected;
    } rows[] = {
        {false, false, false, false, 0, true, "< Kein Startdatum >"},
        {false, true, true, false, D(2024, 6, 15), true, "Heute"},
        {false, false, false, false, D(2024, 6, 16), true, "Morgen"},
        {false, false, false, false, D(2024, 6, 14), true, "Gestern"},
        {false, true, true, false, D(2024, 6, 20), true, "20.06. Do"},
        {false, true, false, false, D(2024, 6, 20), true, "20.06.2024 Donnerstag"},
        {false, false, true, false, D(2024, 6, 20), true, "20.06."},
        {false, false, false, false, D(2024, 6, 20), true, "20.06.2024"},
        {true, true, true, false, D(2024, 6, 15), true, "15.06. Sa"},
        {true, false, false, false, D(2024, 6, 16), true, "16.06.2024"},
        {false, false, false, true, D(2024, 6, 16) + T(7, 5, 30), true, "Morgen 07:05"},
        {false, false, false, true, D(2024, 6, 16) + T(7, 5), false, " 07:05"},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        const auto& r = rows[i];
        SCOPED_TRACE(::testing::Message() << "row " << i << " " << Text(r.value));
        FakeSettings s;
        s.todoDates = r.todoDates;
        ScopedSettings settings(s);
        EXPECT_EQ(HLGetStartDateText(r.weekday, r.shortForm, r.showTime, r.value, r.showDate, de), r.expected);
    }
}

TEST(HLFuncsDurationTexts, FilterDateTitles) {
    // Thursday 15 February 2024: last quarter lies in the previous year.
    ScopedTimeZone tz("UTC");
    // The clock must be fixed before the first row, because all the titles for today, week, month,
    // quarter and year are worked out from it. From 15 February the last quarter is Q4/2023, so
    // the year has to step back with the quarter.
    ScopedFixedClock clock(UTCDateTimeToTimePoint(D(2024, 2, 15) + T(9, 0)));
    struct Row {
        int filter;
        // Both dates matter for the user-defined filter, where 0 leaves a side open: a start alone
        // gives ab, an end alone gives bis, and neither gives Alles. Equal dates shrink to a
        // single one. Filters without a title, such as the last 3 or 30 days, and unknown numbers
        // give an empty text.
        TDateTime from, till;
        const char* expected;
    } rows[] = {
        {hlfdDateAll, 0, 0, "Alles"},
        {hlfdDateToday, 0, 0, "Heute: Do. 15.02.2024"},
        {hlfdDateYesterday, 0, 0, "Gestern: Mi. 14.02.2024"},
        {hlfdDateThisWeek, 0, 0, "Diese Woche: KW 7"},
        {hlfdDateLastWeek, 0, 0, "Letzte Woche: KW 6"},
        {hlfdDateThisMonth, 0, 0, "Dieser Monat: Februar"},
        {hlfdDateLastMonth, 0, 0, "Letzter Monat: Januar"},
        {hlfdDateThisQuarter, 0, 0, "Dieses Quartal: Q1/2024"},
        {hlfdDateLastQuarter, 0, 0, "Letztes Quartal: Q4/2023"},
        {hlfdDateLast3Days, 0, 0, ""},
        {hlfdDateLast30Days, 0, 0, ""},
        {hlfdDateThisYear, 0, 0, "Dieses Jahr: 2024"},
        {hlfdDateLastYear, 0, 0, "Letztes Jahr: 2023"},
        {hlfdDateUserdefined, D(2024, 1, 1), D(2024, 1, 31), "01.01.2024 - 31.01.2024"},
        {hlfdDateUserdefined, D(2024, 1, 1), D(2024, 1, 1), "01.01.2024"},
        {hlfdDateUserdefined, D(2024, 1, 1), 0, "ab 01.01.2024"},
        {hlfdDateUserdefined, 0, D(2024, 1, 31), "bis 31.01.2024"},
        {hlfdDateUserdefined, 0, 0, "Alles"},
        {17, 0, 0, ""},
        {-1, 0, 0, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.filter);
        EXPECT_EQ(HLGetFilterDateText(r.filter, r.from, r.till, de), r.expected);
    }
}
