#include "core/qdFuncsNumbers.h"

#include "core/HLClock.h"
#include "core/HLFormatSettings.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>

namespace hl {
namespace {

Currency Money(double value) {
    return Currency::FromDouble(value);
}

TEST(qdFuncsNumbers, RoundCurrencyHalvesAwayFromZero) {
    struct Row {
        int decimals;
        std::int64_t raw;
        std::int64_t expected;
    };
    const Row rows[] = {
        {2, 50, 100},   // 0.005 -> 0.01
        {2, -50, -100}, // -0.005 -> -0.01
        {2, 49, 0},     // 0.0049 -> 0
        {2, -49, 0},
        {2, 123450, 123500}, // 12.345 -> 12.35
        {2, -123450, -123500},
        {2, 123449, 123400},
        {3, 5, 10},        // 0.0005 -> 0.001
        {1, 12500, 13000}, // 1.25 -> 1.3
        {0, 25000, 30000}, // 2.5 -> 3
        {0, -25000, -30000},
        {0, 24999, 20000},
        {-1, 250000, 300000},     // 25 -> 30
        {-2, -1500000, -2000000}, // -150 -> -200
        {-3, 5000000, 10000000},  // 500 -> 1000
        {-3, 4999999, 0},
        {4, 12345, 12345},
        {5, 12345, 12345}, // any amount stays
        {-4, 0, 0},        // zero stays even for an invalid count
        {2, std::numeric_limits<std::int64_t>::max(), 9223372036854775800},
        {-3, std::numeric_limits<std::int64_t>::max(), 9223372036850000000}, // the nearest step that fits
    };
    for (const auto& r : rows)
        EXPECT_EQ(RoundCurrency(r.decimals, Currency::FromRaw(r.raw)).Raw(), r.expected) << r.decimals << " " << r.raw;
}

TEST(qdFuncsNumbers, RoundCurrencyRejectsTooFewDecimals) {
    try {
        RoundCurrency(-4, Currency::FromRaw(10000));
        FAIL();
    } catch (const EInvalidArgument& e) {
        EXPECT_STREQ(e.what(), "RoundCurrency(,-4): invalid arg");
    }
    EXPECT_THROW(RoundCurrency(-10, Currency::FromRaw(-1)), EInvalidArgument);
}

TEST(qdFuncsNumbers, RoundHalfAwayFromZero) {
    struct Row {
        double number;
        double expected;
    };
    const Row rows[] = {
        {2.5, 3}, {-2.5, -3}, {2.4, 2},     {-2.4, -2}, {0.5, 1}, {-0.5, -1}, {1.5, 2}, {0.49999999999999994, 0},
        {3, 3},   {0, 0},     {1e16, 1e16},
    };
    for (const auto& r : rows) EXPECT_EQ(RoundHalfAwayFromZero(r.number), r.expected) << r.number;
}

TEST(qdFuncsNumbers, RoundToDecimals) {
    struct Row {
        int decimals;
        double number;
        double expected;
    };
    const Row rows[] = {
        {2, 0.125, 0.13}, // exact half in binary
        {2, -0.125, -0.13}, {1, 0.25, 0.3},     {1, -0.25, -0.3},
        {0, 2.5, 3},        {2, 1.234, 1.23},   {2, 1.005, 1.0}, // 1.005 is stored as 1.00499999999999989...
        {-1, 25, 30},       {-1, -25, -30},     {-2, 149, 100},
        {-2, 150, 200},     {3, 2.0005, 2.001}, // 2.0005 is stored slightly above the half
    };
    for (const auto& r : rows) EXPECT_DOUBLE_EQ(RoundToDecimals(r.decimals, r.number), r.expected) << r.number;
}

TEST(qdFuncsNumbers, CompareCurrencyCents) {
    struct Row {
        double a;
        double b;
        int expected;
    };
    const Row rows[] = {
        {10.004, 10.0, 0},    {10.006, 10.0, 1}, {10.0, 10.006, -1}, {10.005, 10.01, 0},
        {-10.005, -10.01, 0}, {1, 2, -1},        {0, 0, 0},          {-0.004, 0.004, 0},
    };
    for (const auto& r : rows) EXPECT_EQ(CompareCurrencyCents(Money(r.a), Money(r.b)), r.expected) << r.a << " " << r.b;
}

TEST(qdFuncsNumbers, NumberTexts) {
    EXPECT_EQ(FloatToDotText(1.5), "1.5");
    EXPECT_EQ(FloatToDotText(-1234.25), "-1234.25");
    EXPECT_EQ(FloatToDotText(1.5e20), "1.5E20");
    struct Row {
        const char* text;
        double expected;
    };
    const Row rows[] = {
        {"1,5", 1.5}, {"1.5", 1.5}, {" 2 ", 2}, {"1.234,5", -1}, {"", -1}, {"x", -1}, {"-0.25", -0.25},
    };
    for (const auto& r : rows) EXPECT_DOUBLE_EQ(StrToFloatAnySeparator(r.text, -1), r.expected) << r.text;
    {
        test::ScopedValue<TFormatSettings> english(FormatSettings, SetFormatSettings, TFormatSettings::English());
        EXPECT_DOUBLE_EQ(StrToFloatAnySeparator("1,5", -1), 1.5);
        EXPECT_EQ(FloatToDotText(2.5), "2.5");
    }
    struct NumberRow {
        const char* text;
        bool number;
    };
    const NumberRow numberRows[] = {{"12", true}, {"-3", true},  {"1,5", true},  {"1.5", false},
                                    {"", false},  {"1e3", true}, {"abc", false}, {"$1F", true}};
    for (const auto& r : numberRows) EXPECT_EQ(IsNumber(r.text), r.number) << r.text;
    EXPECT_TRUE(IsDateTimeStr("24.12.2023"));
    EXPECT_TRUE(IsDateTimeStr("24.12.2023 18:30"));
    EXPECT_FALSE(IsDateTimeStr("31.02.2023"));
    EXPECT_FALSE(IsDateTimeStr("Heiligabend"));
}

TEST(qdFuncsNumbers, ParseDuration) {
    struct Row {
        const char* text;
        int threshold;
        int hours;
        int minutes;
    };
    const Row rows[] = {
        // plain numbers and the threshold
        {"2", 0, 2, 0},
        {"2", -1, 0, 2},
        {"8", 10, 0, 8},
        {"12", 10, 12, 0},
        {"10", 10, 0, 10},
        {"90", -1, 1, 30},
        {"1500", -1, 25, 0},
        {"26", 0, 26, 0},
        {"-30", -1, 0, -30},
        {"-2", 0, -2, 0},
        // colon
        {"1:30", 0, 1, 30},
        {"-0:45", 0, 0, -45},
        {"-1:30", 0, -1, -30},
        {"2:5", 0, 2, 5},
        {"2:75", 0, 3, 15},
        {"1:3x", 0, 1, 0},
        {"x:30", 0, 0, 30},
        // decimal hours, halves to the even minute
        {"1,5", 0, 1, 30},
        {"1.5", 0, 1, 30},
        {"1,5h", 0, 1, 30},
        {"-1,5", 0, -1, -30},
        {"0,125", 0, 0, 8},  // 7.5 minutes
        {"0,375", 0, 0, 22}, // 22.5 minutes
        {"0,025", 0, 0, 2},  // 1.5 minutes
        {"26,5", 0, 26, 30},
        {"1,5 Stunden", 0, 1, 30},
        // units
        {"1d 2h 30m", 0, 26, 30},
        {"2 Tage", 0, 48, 0},
        {"1 Tag", 0, 24, 0},
        {"3 T", 0, 72, 0},
        {"1w", 0, 168, 0},
        {"2 Wochen", 0, 336, 0},
        {"90m", 0, 1, 30},
        {"30 Minuten", 0, 0, 30},
        {"45 min.", 0, 0, 45},
        {"3 Std.", 0, 3, 0},
        {"2 STUNDEN", 0, 2, 0},
        {"1 h 30 min.", 0, 1, 30},
        {"10 Minuten vorher", 0, 0, 10},
        {"-2h", 0, -2, 0},
        {"-1h 30m", 0, -1, -30},
        {"-1d 2h", 0, -26, 0},
        {"30m 2h", 0, 0, 0}, // the hours part holds "30m 2", no number
        // nothing usable
        {"h", 0, 0, 0},
        {"abc", 0, 0, 0},
        {"", 0, 0, 0},
        {"   ", 10, 0, 0},
    };
    for (const auto& r : rows) {
        int hours = -99, minutes = -99;
        EXPECT_TRUE(ParseDuration(r.text, hours, minutes, r.threshold)) << r.text;
        EXPECT_EQ(hours, r.hours) << r.text << " / " << r.threshold;
        EXPECT_EQ(minutes, r.minutes) << r.text << " / " << r.threshold;
        EXPECT_EQ(DurationTextToMinutes(r.text, r.threshold), r.hours * 60 + r.minutes) << r.text;
    }
}

TEST(qdFuncsNumbers, ParseDurationFollowsADotDecimalSeparator) {
    test::ScopedValue<TFormatSettings> english(FormatSettings, SetFormatSettings, TFormatSettings::English());
    struct Row {
        const char* text;
        int minutes;
    };
    const Row rows[] = {{"1.5", 90}, {"1,5", 90}, {"0.75h", 45}, {"1:15", 75}, {"2 Std.", 120}};
    for (const auto& r : rows) EXPECT_EQ(DurationTextToMinutes(r.text, 0), r.minutes) << r.text;
}

TEST(qdFuncsNumbers, FormatByteSize) {
    struct Row {
        std::int64_t bytes;
        const char* expected;
    };
    const Row rows[] = {
        {0, "0 Byte"},          {1023, "1023 Byte"},          {1024, "1,0 KB"},          {1536, "1,5 KB"},
        {1075, "1,0 KB"}, // 1.0498 KB
        {1076, "1,1 KB"}, // 1.0508 KB
        {1280, "1,3 KB"}, // 1.25 KB: the half rounds away from zero
        {1048575, "1024,0 KB"}, {1048576, "1,0 MB"},          {1073741823, "1024,0 MB"}, {1073741824, "1,0 GB"},
        {2147483647, "2,0 GB"}, {5497558138880, "5120,0 GB"}, {-5, "-5 Byte"},
    };
    for (const auto& r : rows) EXPECT_EQ(FormatByteSize(r.bytes), r.expected) << r.bytes;
    test::ScopedValue<TFormatSettings> english(FormatSettings, SetFormatSettings, TFormatSettings::English());
    EXPECT_EQ(FormatByteSize(1536), "1.5 KB");
}

TEST(qdFuncsNumbers, FormatElapsed) {
    struct Row {
        double days;
        const char* expected;
    };
    const Row rows[] = {
        {26.0 / 24, "01d 02h"},
        {1, "01d 00h"},
        {123.5, "123d 12h"},
        {90.0 / 1440, "01h:30m"},
        {1.0 / 24, "01h:00m"},
        {75.0 / 86400, "01m:15s"},
        {0, "00m:00s"},
        {3599.0 / 86400, "59m:59s"},
        {-75.0 / 86400, "-01m:15s"},
    };
    for (const auto& r : rows) EXPECT_EQ(FormatElapsed(r.days), r.expected) << r.days;
}

TEST(qdFuncsNumbers, GetCurrencySymbol) {
    struct Row {
        int lcid;
        const char* expected;
    };
    const Row rows[] = {
        {1031, "\xE2\x82\xAC"}, // German (Germany)
        {1033, "$"},            // English (United States)
        {2057, "\xC2\xA3"},     // English (United Kingdom)
        {2055, "CHF"},          // German (Switzerland)
        {0, ""},
        {-1, ""},
    };
    for (const auto& r : rows) EXPECT_EQ(GetCurrencySymbol(r.lcid), r.expected) << r.lcid;
}

TEST(qdFuncsNumbers, IsRunningLongerThan) {
    using namespace std::chrono;
    const TDateTime start = ProgramStartTime();
    const Clock::TimePoint startPoint = LocalDateTimeToTimePoint(start);
    ScopedFixedClock clock(startPoint + seconds(10));
    struct Row {
        int seconds;
        bool expected;
    };
    const Row rows[] = {{0, true}, {5, true}, {15, false}, {59, false}, {3600, false}, {-5, true}};
    for (const auto& r : rows) EXPECT_EQ(IsRunningLongerThan(r.seconds), r.expected) << r.seconds;
}

} // namespace
} // namespace hl
