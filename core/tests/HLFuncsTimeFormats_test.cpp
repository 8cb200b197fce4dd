/*
 * Checks the time helpers: the choice between a 12-hour and a 24-hour clock, the rounding of
 * minutes, durations, and the date ranges behind the filters. Most tests walk through a table of
 * rows and name the row in a trace, so a failure shows its inputs. Where the result depends on
 * settings, the clock or the time zone, a scoped object sets them up and puts them back. The
 * filter tests work in both directions, from filter to range and from range to filter.
 */
#include "core/HLFuncsTimeFormats.h"

#include "core/HLFuncsTimeSettings.h"
#include "tests/support/HLTestDates.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace hl;
using hl::test::ScopedTimeZone;

namespace {

// Answers for the user's settings. Only mode and userAMPM vary between rows; the other answers are
// constant.
struct FakeSettings : THLTimeSettings {
    int mode = 0;
    bool userAMPM = false;
    bool TimesDecimal() const override { return false; }
    int TimesDecimalDigits() const override { return 2; }
    bool WeekStartsWithMonday() const override { return true; }
    bool TodoDateformat() const override { return false; }
    int TimeFormatMode() const override { return mode; }
    bool UserTimeFormatHasAMPM() const override { return userAMPM; }
};

// Installs settings, format settings and the time format for one test and restores them afterwards.
class ScopedTimeState {
public:
    // The initialisers save both formats before the body replaces the format settings. The shared
    // pointer lets the fake settings live on after the constructor has returned.
    ScopedTimeState(int mode, bool userAMPM, const TFormatSettings& fs)
        : fFormats(FormatSettings()), fTimeFormat(HLTimeFormat()) {
        auto settings = std::make_shared<FakeSettings>();
        settings->mode = mode;
        settings->userAMPM = userAMPM;
        HLSetTimeSettings(settings);
        SetFormatSettings(fs);
    }
    // Runs at the end of each table row, so one row's formats do not reach the next.
    ~ScopedTimeState() {
        HLSetTimeSettings(nullptr);
        SetFormatSettings(fFormats);
        SetHLTimeFormat(fTimeFormat);
    }
    // Copying is forbidden because a copy would restore the same state a second time.
    ScopedTimeState(const ScopedTimeState&) = delete;
    ScopedTimeState& operator=(const ScopedTimeState&) = delete;

private:
    TFormatSettings fFormats;
    std::string fTimeFormat;
};

using test::D;
// Gives a time as a fraction of a day without a date, so D plus T makes a full date and time.
TDateTime T(int h, int n, int s = 0, int ms = 0) {
    return EncodeTime(h, n, s, ms);
}
// Shows a value down to the second, for messages and for comparing dates together with their time
// part.
std::string Text(TDateTime value) {
    return FormatDateTime("yyyy-mm-dd hh:nn:ss", value);
}

} // namespace

TEST(HLFuncsTimeFormats, ClockKindAndTimeFormat) {
    TFormatSettings vorm = TFormatSettings::German();
    vorm.TimeAMString = "vorm.";
    // In mode 0 the 12-hour clock needs both userAMPM and the English settings. In mode 1 the
    // English settings are enough, and userAMPM does not bring it about with German ones. An AM
    // text of "vorm." still leaves the 24-hour clock.
    struct Row {
        int mode;
        bool userAMPM;
        TFormatSettings fs;
        bool uses24;
    } rows[] = {
        {0, false, TFormatSettings::German(), true},
        {0, true, TFormatSettings::German(), true},
        {0, true, TFormatSettings::English(), false},
        {0, false, TFormatSettings::English(), true},
        {1, false, TFormatSettings::English(), false},
        {1, true, TFormatSettings::German(), true},
        {1, true, vorm, true},
    };
    ScopedFixedClock clock(UTCDateTimeToTimePoint(D(2024, 6, 15) + T(10, 30)));
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.mode << " " << r.userAMPM << " '" << r.fs.TimeAMString << "'");
        // The state has to be in place before the clock is queried and the formats are
        // initialised, as both depend on it.
        ScopedTimeState state(r.mode, r.userAMPM, r.fs);
        EXPECT_EQ(HLUses24HourClock(), r.uses24);
        EXPECT_EQ(HLUses12HourClock(), !r.uses24);
        HLInitTimeFormats();
        EXPECT_EQ(HLTimeFormat(), r.uses24 ? "hh:nn" : "hh:nn AM/PM");
        // Both formats are compared with the row's short format: the long one has to take it over,
        // and the short one must stay unchanged.
        EXPECT_EQ(FormatSettings().LongTimeFormat, r.fs.ShortTimeFormat);
        EXPECT_EQ(FormatSettings().ShortTimeFormat, r.fs.ShortTimeFormat);
    }
}

TEST(HLFuncsTimeFormats, RoundMinutes) {
    // A remainder that reaches the threshold lifts the value to the next multiple; a smaller one
    // leaves it as it is and does not round down. Mode 4 has step 15: 65 leaves 5 and becomes 75,
    // while 61 leaves 1 and stays 61, not 60. An exact multiple stays even with threshold 0. For
    // -7 and step 5 the remainder in C++ is -2, which is below 0, so nothing changes.
    struct Row {
        int minutes, mode, ownStep, threshold, expected;
    } rows[] = {
        {61, 4, 0, 5, 61}, // remainder 1 below the threshold
        {65, 4, 0, 5, 75}, // remainder equal to the threshold rounds up
        {75, 4, 0, 5, 75}, // a multiple stays
        {1, 4, 0, 0, 15},  // threshold 0 always rounds up
        {0, 4, 0, 0, 0},    {13, 2, 0, 3, 15}, {12, 2, 0, 3, 12}, {11, 2, 0, 3, 11},
        {13, 3, 0, 3, 20},  {44, 6, 0, 0, 45}, {46, 6, 0, 0, 90}, {61, 7, 0, 1, 120},
        {61, 7, 0, 2, 61},  {61, 5, 0, 0, 90}, {61, 8, 0, 0, 66}, {62, 1, 7, 0, 63}, // the own step
        {62, 1, 0, 0, 62},                                                           // no own step
        {62, 1, -5, 0, 62},                                                          // a step below 1
        {62, 0, 0, 0, 62},                                                           // rounding off
        {62, 9, 0, 0, 62},                                                           // unknown mode
        {-7, 2, 0, 0, -7}, // a negative remainder is below any threshold of 0 or more
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::Message()
                     << r.minutes << " mode " << r.mode << " step " << r.ownStep << " threshold " << r.threshold);
        EXPECT_EQ(HLRoundMinutes(r.minutes, r.mode, r.ownStep, r.threshold), r.expected);
    }
}

TEST(HLFuncsTimeFormats, DurationMinutesAndSeconds) {
    // An end before the start counts as the next day: 22:00 to 2:00 is 240 minutes, less a break
    // of 30 gives 210, and 10:00 to 9:59 gives 1439. Equal times give 0 and not a whole day. With
    // dates given, the days themselves carry the span over midnight.
    struct Row {
        int breakMinutes;
        TDateTime start, end;
        int minutes;
    } rows[] = {
        {30, T(22, 0), T(2, 0), 210},  // over midnight
        {0, T(8, 0, 59), T(9, 0), 60}, // seconds cut before subtracting
        {0, T(8, 0), T(8, 59, 59), 59},
        {60, T(8, 0), T(8, 30), -30}, // the break may make it negative
        {0, T(8, 0), T(8, 0), 0},
        {0, T(10, 0), T(9, 59), 1439},
        {0, D(2024, 3, 1) + T(22, 0), D(2024, 3, 2) + T(2, 0), 240},
        {15, D(2024, 3, 1) + T(7, 45), D(2024, 3, 1) + T(16, 15), 495},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::Message() << Text(r.start) << " - " << Text(r.end) << " break " << r.breakMinutes);
        EXPECT_EQ(HLGetDurationMinutes(r.breakMinutes, r.start, r.end), r.minutes);
    }
    // Seconds follow another rule than minutes: an end before the start gives 0 and is not moved
    // to the next day. Milliseconds are cut, so 90.5 seconds count as 90.
    struct SecondsRow {
        TDateTime start, end;
        long long seconds;
    } secondRows[] = {
        {T(8, 0), T(8, 1, 30, 500), 90},
        {T(8, 0), T(8, 0), 0},
        {T(9, 0), T(8, 0), 0},
        {D(2024, 3, 1) + T(23, 0), D(2024, 3, 2) + T(1, 0), 7200},
    };
    for (const auto& r : secondRows) {
        SCOPED_TRACE(::testing::Message() << Text(r.start) << " - " << Text(r.end));
        EXPECT_EQ(HLGetDurationSeconds(r.start, r.end), r.seconds);
    }
}

TEST(HLFuncsTimeFormats, FilterDateRanges) {
    // Both ends belong to the range. The filters for the last days go back that many days from
    // today and include today as well, so hlfdDateLast3Days on 1 March 2024 starts on 27 February
    // and covers four days.
    struct Row {
        TDateTime today;
        TqdHLTreeFilterDate filter;
        TDateTime from, till;
    } rows[] = {
        // Friday 1 March of a leap year.
        {D(2024, 3, 1), hlfdDateAll, 0, 0},
        {D(2024, 3, 1), hlfdDateToday, D(2024, 3, 1), D(2024, 3, 1)},
        {D(2024, 3, 1), hlfdDateYesterday, D(2024, 2, 29), D(2024, 2, 29)},
        {D(2024, 3, 1), hlfdDateThisWeek, D(2024, 2, 26), D(2024, 3, 3)},
        {D(2024, 3, 1), hlfdDateLastWeek, D(2024, 2, 19), D(2024, 2, 25)},
        {D(2024, 3, 1), hlfdDateThisMonth, D(2024, 3, 1), D(2024, 3, 31)},
        {D(2024, 3, 1), hlfdDateLastMonth, D(2024, 2, 1), D(2024, 2, 29)},
        {D(2024, 3, 1), hlfdDateThisQuarter, D(2024, 1, 1), D(2024, 3, 31)},
        {D(2024, 3, 1), hlfdDateLastQuarter, D(2023, 10, 1), D(2023, 12, 31)},
        {D(2024, 3, 1), hlfdDateLast3Days, D(2024, 2, 27), D(2024, 3, 1)},
        {D(2024, 3, 1), hlfdDateLast7Days, D(2024, 2, 23), D(2024, 3, 1)},
        {D(2024, 3, 1), hlfdDateLast14Days, D(2024, 2, 16), D(2024, 3, 1)},
        {D(2024, 3, 1), hlfdDateLast21Days, D(2024, 2, 9), D(2024, 3, 1)},
        {D(2024, 3, 1), hlfdDateLast30Days, D(2024, 1, 31), D(2024, 3, 1)},
        {D(2024, 3, 1), hlfdDateThisYear, D(2024, 1, 1), D(2024, 12, 31)},
        {D(2024, 3, 1), hlfdDateLastYear, D(2023, 1, 1), D(2023, 12, 31)},
        // Tuesday 31 December: the week runs into the next year.
        {D(2024, 12, 31), hlfdDateThisWeek, D(2024, 12, 30), D(2025, 1, 5)},
        {D(2024, 12, 31), hlfdDateLastMonth, D(2024, 11, 1), D(2024, 11, 30)},
        {D(2024, 12, 31), hlfdDateThisQuarter, D(2024, 10, 1), D(2024, 12, 31)},
        {D(2024, 12, 31), hlfdDateLastQuarter, D(2024, 7, 1), D(2024, 9, 30)},
        // Mid-January: last month and quarter lie in the previous year; Sunday's week started on Monday.
        {D(2024, 1, 14), hlfdDateLastMonth, D(2023, 12, 1), D(2023, 12, 31)},
        {D(2024, 1, 14), hlfdDateLastQuarter, D(2023, 10, 1), D(2023, 12, 31)},
        {D(2024, 1, 14), hlfdDateThisWeek, D(2024, 1, 8), D(2024, 1, 14)},
        {D(2023, 3, 1), hlfdDateLastMonth, D(2023, 2, 1), D(2023, 2, 28)},
    };
    // The zone must be set before the loop, since LocalToUTC and the local date both depend on it.
    ScopedTimeZone tz("Europe/Berlin");
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::Message() << Text(r.today) << " filter " << int(r.filter));
        // Late in the local evening: the local date counts.
        ScopedFixedClock clock(UTCDateTimeToTimePoint(LocalToUTC(r.today + T(23, 30))));
        // No row expects -1, so the zeros of hlfdDateAll must really be written.
        TDateTime from = -1, till = -1;
        HLGetFilterDateRange(r.filter, from, till);
        // The text includes the time, so a range that kept the 23:30 of the clock would fail here.
        EXPECT_EQ(Text(from), Text(r.from));
        EXPECT_EQ(Text(till), Text(r.till));
        if (r.filter != hlfdDateAll) {
            // The way back must find the same filter, so two filters may not share a range on the
            // days tested here.
            EXPECT_EQ(HLGetFilterDateFromRange(hlfdDateAll, true, from, till), r.filter);
        }
    }
    // A user-defined filter has no range of its own, so the caller's values must stay untouched;
    // 17 and 18 are just recognisable numbers.
    TDateTime from = 17, till = 18;
    HLGetFilterDateRange(hlfdDateUserdefined, from, till);
    EXPECT_EQ(from, 17);
    EXPECT_EQ(till, 18);
}

TEST(HLFuncsTimeFormats, FilterFromRange) {
    ScopedTimeZone tz("UTC");
    const TDateTime today = D(2024, 3, 1);
    ScopedFixedClock clock(UTCDateTimeToTimePoint(today + T(9, 0)));
    // The first two fields matter only when both dates are 0: then allWhenEmpty gives hlfdDateAll,
    // and otherwise the default filter is returned. One date of 0 is not empty enough and gives
    // hlfdDateUserdefined, as do swapped ends, a month that is one day short, and dates with a
    // time part such as noon.
    struct Row {
        TqdHLTreeFilterDate defaultFilter;
        bool allWhenEmpty;
        TDateTime from, till;
        TqdHLTreeFilterDate expected;
    } rows[] = {
        {hlfdDateAll, true, today - 7, today, hlfdDateLast7Days},
        {hlfdDateAll, true, today, today - 7, hlfdDateUserdefined},
        {hlfdDateThisMonth, false, 0, 0, hlfdDateThisMonth},
        {hlfdDateThisMonth, true, 0, 0, hlfdDateAll},
        {hlfdDateAll, false, today, today, hlfdDateToday},
        {hlfdDateAll, false, 0, today, hlfdDateUserdefined},
        {hlfdDateAll, false, D(2024, 2, 1), D(2024, 2, 29), hlfdDateLastMonth},
        {hlfdDateAll, false, D(2024, 2, 1), D(2024, 2, 28), hlfdDateUserdefined},
        {hlfdDateAll, false, today + 0.5, today + 0.5, hlfdDateUserdefined}, // exact match only
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        const auto& r = rows[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(HLGetFilterDateFromRange(r.defaultFilter, r.allWhenEmpty, r.from, r.till), r.expected);
    }
}
