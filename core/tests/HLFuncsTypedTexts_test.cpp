// labels: unit
#include "core/HLFuncsTypedTexts.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

// A typed number reads in the form the field shows it, grouping included; a misplaced separator is no number.
TEST(HLFuncsTypedTexts, TypedNumbers) {
    // A thousands separator must be followed by groups of exactly three digits: "1.200,50" reads
    // as 1200.5, while "1.20,5" and "1.2" are refused and the dot is not taken for a decimal
    // point. Grouping may be left out and blanks around the text are ignored, but a blank between
    // digits is refused.
    const struct {
        const char* Text;
        bool Reads;
        double Value;
    } cases[] = {
        {"1.200,50", true, 1200.5},
        {"1200,50", true, 1200.5},
        {"-1.234.567,5", true, -1234567.5},
        {" 12 ", true, 12},
        {"", true, 0},
        {"0,005", true, 0.005},
        {"1.20,5", false, 0},
        {"1.2", false, 0},
        {"1.200.", false, 0},
        {".200", false, 0},
        {"1,200.5", false, 0},
        {"1,2,3", false, 0},
        {"2,5 %", false, 0},
        {"12 Euro", false, 0},
        {"1.200,5.0", false, 0},
        {"+5", true, 5},
        {",5", true, 0.5},
        {"1e3", false, 0},
        {"1 200", false, 0},
        {"-", false, 0},
        {",", false, 0},
        {"0x10", false, 0},
        {"inf", false, 0},
        {"nan", false, 0},
    };
    for (const auto& c : cases) {
        // No row expects -7, so finding it afterwards proves that a refused text leaves the
        // caller's variable untouched.
        double value = -7;
        EXPECT_EQ(HLReadNumberText(c.Text, value, TFormatSettings::German()), c.Reads) << c.Text;
        EXPECT_DOUBLE_EQ(value, c.Reads ? c.Value : -7) << c.Text;
    }
    double value = 0;
    // The separators come from the settings: with the German ones this way of grouping is refused,
    // as the row "1,200.5" shows.
    EXPECT_TRUE(HLReadNumberText("1,200.50", value, TFormatSettings::English()));
    EXPECT_DOUBLE_EQ(value, 1200.5);
    EXPECT_EQ(HLNotANumberMessage("1.20,5"), "\"1.20,5\" ist keine gültige Zahl.");
}

// A typed date names a day of the calendar or is refused; an empty text is no date.
TEST(HLFuncsTypedTexts, TypedDates) {
    // A day the month does not have is refused and not carried over, so "31.04.2024" must not turn
    // into 1 May. 29 February is accepted for the leap year 2024 and refused for 2023.
    const struct {
        const char* Text;
        bool Reads;
        TDateTime Value;
    } cases[] = {
        {"29.02.2024", true, EncodeDate(2024, 2, 29)},
        {"01.04.2024", true, EncodeDate(2024, 4, 1)},
        {"", true, 0},
        {"29.02.2023", false, 0},
        {"31.02.2024", false, 0},
        {"31.04.2024", false, 0},
        {"Probe", false, 0},
        {"1.13.2024", false, 0},
    };
    for (const auto& c : cases) {
        TDateTime value = -7;
        EXPECT_EQ(HLReadDateText(c.Text, value, TFormatSettings::German()), c.Reads) << c.Text;
        EXPECT_DOUBLE_EQ(value, c.Reads ? c.Value : -7) << c.Text;
    }
    EXPECT_EQ(HLNotADateMessage("31.02.2024"), "\"31.02.2024\" ist kein gültiges Datum.");
}

// A typed date and time reads as its date and its time of day, each by its own reader, or not at all.
TEST(HLFuncsTypedTexts, TypedDatesAndTimes) {
    // Both halves must be valid: "31.04.2024 08:00" fails through its date, "02.03.2027 25:70"
    // through its time. A date alone stands for midnight of that day.
    const struct {
        const char* Text;
        bool Reads;
        TDateTime Value;
    } cases[] = {
        {"02.03.2027 08:15:00", true, EncodeDateTime(2027, 3, 2, 8, 15, 0)},
        {" 02.03.2027  8:15 ", true, EncodeDateTime(2027, 3, 2, 8, 15, 0)},
        {"29.02.2024", true, EncodeDate(2024, 2, 29)},
        {"29.02.2024 0815", true, EncodeDateTime(2024, 2, 29, 8, 15, 0)},
        {"", true, 0},
        {"31.04.2024 08:00", false, 0},
        {"02.03.2027 25:70", false, 0},
        {"02.03.2027 08:15 Uhr", false, 0},
        {"2027-03-02 08:15", false, 0},
        {"abc", false, 0},
    };
    for (const auto& c : cases) {
        TDateTime value = -7;
        EXPECT_EQ(HLReadDateTimeText(c.Text, value, TFormatSettings::German()), c.Reads) << c.Text;
        // Date and time of day share one floating-point number of days, so the last bits may
        // differ. The tolerance of 1e-9 days is less than a tenth of a millisecond.
        EXPECT_NEAR(value, c.Reads ? c.Value : -7, 1e-9) << c.Text;
    }
}

// A typed time of day names one or is refused, never the nearest one.
TEST(HLFuncsTypedTexts, TypedTimes) {
    const TFormatSettings fs = TFormatSettings::German();
    // Without a colon the last two of three or four digits are the minutes, so "815" is 8:15,
    // while "8" is a full hour. A single digit behind the colon is taken as it stands: "12:5" is
    // 12:05, not 12:50. Allow24 admits 24:00, but "24:01" is refused even then.
    const struct {
        const char* Text;
        bool Allow24, Reads;
        int Hour, Minute;
    } cases[] = {
        {"08:15", false, true, 8, 15}, {"8:15", false, true, 8, 15},  {"0815", false, true, 8, 15},
        {"815", false, true, 8, 15},   {"8", false, true, 8, 0},      {"23:59", false, true, 23, 59},
        {"12:", false, true, 12, 0},   {"", false, true, 0, 0},       {"24:00", true, true, 24, 0},
        {"24:00", false, false, 0, 0}, {"25:70", false, false, 0, 0}, {"2570", false, false, 0, 0},
        {"12:75", false, false, 0, 0}, {"12:5", false, true, 12, 5},  {"1:2:3:4", false, false, 0, 0},
        {"abc", false, false, 0, 0},   {"-1:00", false, false, 0, 0}, {"24:01", true, false, 0, 0},
    };
    for (const auto& c : cases) {
        TDateTime value = -7;
        EXPECT_EQ(HLReadTimeText(c.Text, value, c.Allow24, fs), c.Reads) << c.Text;
        // A time is a fraction of a day: 8:15 is 8.25 / 24 = 0.34375. 24:00 is the whole day, so
        // 1.0 is given directly and not through EncodeTime.
        EXPECT_DOUBLE_EQ(value, c.Reads ? (c.Hour == 24 ? 1.0 : EncodeTime(c.Hour, c.Minute, 0, 0)) : -7) << c.Text;
    }
    EXPECT_EQ(HLNotATimeMessage("25:70"), "\"25:70\" ist keine gültige Uhrzeit.");
}

// A typed duration reads in the forms the duration fields show, units included, or is refused; no part of it counts
// as 0 and no overlong number becomes 0.
TEST(HLFuncsTypedTexts, TypedDurations) {
    const TFormatSettings fs = TFormatSettings::German();
    const struct {
        const char* Text;
        // Decides the unit of a bare whole number. With 10, "8" means 8 minutes but "12" means 12
        // hours, 720 minutes; with 0, "2" means 2 hours; with -1, "90" stays 90 minutes. A number
        // with decimals reads as hours even with -1: "1,5" gives 1.5 * 60 = 90.
        int Borderline;
        bool Reads;
        // Days count 24 hours and weeks seven such days: "1d 2h 30m" gives 1440 + 120 + 30 = 1590,
        // and "1 Woche" gives 10080.
        std::int64_t Minutes;
    } cases[] = {
        {"1:30", 0, true, 90},
        {"1:30 Stunden", 0, true, 90},
        {"90", -1, true, 90},
        {"2", 0, true, 120},
        {"8", 10, true, 8},
        {"12", 10, true, 720},
        {"1,5", -1, true, 90},
        {"1.200,50", 0, true, 72030},
        {"30 min", 0, true, 30},
        {"30 min.", 0, true, 30},
        {"30 Minuten", 0, true, 30},
        {"30m", 0, true, 30},
        {"2 Std.", 0, true, 120},
        {"1,5 h", 0, true, 90},
        {"1d 2h 30m", 0, true, 1590},
        {"2 Tage", 0, true, 2880},
        {"1 Woche", 0, true, 10080},
        {"-30", -1, true, -30},
        {"-1:00", 0, true, -60},
        {"", 0, true, 0},
        {"1:00 Stunden vorher", 0, true, 60},
        {"99999999999", -1, false, 0},
        {"25:70", 0, false, 0},
        {"1;30", 0, false, 0},
        {"x1:30", 0, false, 0},
        {"abc", 0, false, 0},
        {"30 mins", 0, false, 0},
        {"1.20,5", 0, false, 0},
        {"--5", 0, false, 0},
        {"1:3", 0, false, 0},
    };
    for (const auto& c : cases) {
        std::int64_t minutes = -7;
        EXPECT_EQ(HLReadDurationText(c.Text, c.Borderline, minutes, fs), c.Reads) << c.Text;
        EXPECT_EQ(minutes, c.Reads ? c.Minutes : -7) << c.Text;
    }
    EXPECT_EQ(HLNotADurationMessage("30 mins"), "\"30 mins\" ist keine gültige Dauer.");
}

// A number field reads its unit as shown and refuses what lies outside its bounds or holds more decimals than it
// shows: no clamping, no dropped digits.
TEST(HLFuncsTypedTexts, TypedNumbersOfAField) {
    const TFormatSettings fs = TFormatSettings::German();
    // The unit may be typed with its blank, without it or not at all: "15 %", "15%" and "15" read
    // as 15. "2,5 %" fails because the field has no decimals.
    THLNumberField percent;
    percent.Minimum = 0;
    percent.Maximum = 100;
    percent.Decimals = 0;
    percent.Suffix = " %";
    THLNumberField hours;
    hours.Minimum = 0;
    hours.Maximum = 99999;
    hours.Decimals = 2;
    const THLNumberField amount = HLAmountField();
    const struct {
        const THLNumberField* Field;
        const char* Text;
        bool Reads;
        double Value;
    } cases[] = {
        {&percent, "15", true, 15},
        {&percent, "15 %", true, 15},
        {&percent, "15%", true, 15},
        {&percent, "100", true, 100},
        {&percent, "", true, 0},
        {&percent, "150", false, 0},
        {&percent, "-5", false, 0},
        {&percent, "2,5 %", false, 0},
        {&percent, "12.5", false, 0},
        {&hours, "1.200,50", true, 1200.5},
        {&hours, "12,5", true, 12.5},
        {&hours, "12.5", false, 0},
        {&hours, "1,234", false, 0},
        {&hours, "12345678901234567890", false, 0},
        {&amount, "1.200,5025", true, 1200.5025},
        {&amount, "95 €", false, 0},
        {&amount, "12345678901234567890", false, 0},
        {&amount, "-5", true, -5},
        {&amount, "abc", false, 0},
    };
    for (const auto& c : cases) {
        double value = -7;
        // This reader returns the message for the user, and an empty string on success, where the
        // readers above return a bool. The number itself comes back through the reference.
        const std::string error = HLReadNumberField(c.Text, *c.Field, value, fs);
        EXPECT_EQ(error.empty(), c.Reads) << c.Text;
        EXPECT_DOUBLE_EQ(value, c.Reads ? c.Value : -7) << c.Text;
        if (!c.Reads) {
            EXPECT_EQ(error, "\"" + std::string(c.Text) + "\" ist keine gültige Zahl.");
        }
    }
}

TEST(HLFuncsTypedTexts, TypedYesOrNo) {
    // Only a single letter J or N counts, in either case and with blanks around it. An empty text
    // is refused here, whereas the number, date and duration readers take it as 0.
    const struct {
        const char* Typed;
        bool Reads, Value;
    } cases[] = {{"J", true, true},  {"j", true, true},    {" N ", true, false},       {"n", true, false},
                 {"", false, false}, {"ja", false, false}, {"1.200,50", false, false}, {"0", false, false}};
    for (const auto& c : cases) {
        // Starts with the opposite of the row's answer, so an accepted text must really write the
        // variable and a refused one must leave it alone.
        bool value = !c.Value;
        const bool before = value;
        EXPECT_EQ(HLReadYesNoText(c.Typed, value), c.Reads) << c.Typed;
        EXPECT_EQ(value, c.Reads ? c.Value : before) << c.Typed;
    }
    EXPECT_EQ(HLNotYesNoMessage("abc"), "\"abc\": bitte geben Sie J oder N ein.");
}

// Amounts of 15 and more digits are stored as typed, to the ten-thousandth; past what an amount holds they are
// refused, never rounded or saturated.
TEST(HLFuncsTypedTexts, TypedAmountsAreExact) {
    const struct {
        const char* Typed;
        const char* Answer; // empty: taken
        // The largest row has 19 digits, more than a double can hold exactly, so integers are
        // compared. "900000000000001" would be 9000000000000010000 and still fit into 64 bits: it
        // is refused by a limit below the end of the integer range, not by an overflow.
        std::int64_t Raw;   // in ten-thousandths
    } cases[] = {
        {"123.456.789.012,3456", "", 1234567890123456},
        {"899999999999999,9999", "", 8999999999999999999},
        {"-899.999.999.999.999,9999", "", -8999999999999999999},
        {"0,0001", "", 1},
        {"1.200,50", "", 12005000},
        {"12,3", "", 123000},
        {"900000000000001", "\"900000000000001\" ist keine gültige Zahl.", 0},
        {"1,23456", "\"1,23456\" ist keine gültige Zahl.", 0},
        {"12.5", "\"12.5\" ist keine gültige Zahl.", 0},
        {"95 €", "\"95 €\" ist keine gültige Zahl.", 0},
    };
    for (const auto& c : cases) {
        Currency value = Currency::FromRaw(7);
        EXPECT_EQ(HLReadAmountField(c.Typed, HLAmountField(), value), c.Answer) << c.Typed;
        // The first character of Answer is zero when the string is empty, that is, when the amount
        // was taken. On refusal the marker 7 must survive, and the row's Raw is not looked at.
        EXPECT_EQ(value.Raw(), *c.Answer ? 7 : c.Raw) << c.Typed;
    }
}

// An amount is shown from its ten-thousandths as the amount fields show it, and that text reads back as the amount.
TEST(HLFuncsTypedTexts, AmountsAreShownExactlyAndReadBackAsShown) {
    // At least two decimals are shown, and up to four where they are needed: 10050 is 1.0050 and
    // appears as "1,005", while 1000 is 0.1 and appears as "0,10".
    const struct {
        std::int64_t Raw;
        const char* Shown;
    } cases[] = {
        {0, "0,00"},
        {1000, "0,10"},
        {-100, "-0,01"},
        {10050, "1,005"},
        {12345600, "1.234,56"},
        {123456789900, "12.345.678,99"},
        {1234567890123456, "123.456.789.012,3456"},
        {-8999999999999999999, "-899.999.999.999.999,9999"},
        {1000000000, "100.000,00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HLAmountText(Currency::FromRaw(c.Raw)), c.Shown) << c.Raw;
        Currency back;
        // The shown text must pass the field's own reader and give the same integer, so showing an
        // amount and reading it back does not alter it.
        EXPECT_EQ(HLReadAmountField(c.Shown, HLAmountField(), back), "") << c.Shown;
        EXPECT_EQ(back.Raw(), c.Raw) << c.Shown;
    }
    // The calls above pass no settings and get German separators; here both are exchanged.
    TFormatSettings english;
    english.DecimalSeparator = '.';
    english.ThousandSeparator = ',';
    EXPECT_EQ(HLAmountText(Currency::FromRaw(-12345678900), english), "-1,234,567.89");
}

} // namespace
} // namespace hl
