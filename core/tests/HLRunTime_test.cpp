/*
 * Pins the exact results of the runtime helpers for numbers, currency, text, UTF-8 and file names.
 * Most tests run a table of rows through one function and print the row's input on failure, so a
 * new case is usually one more row. The parsers come in families: the Try form reports success,
 * the Def form returns a fallback and the plain form raises EConvertError. Functions that depend
 * on the locale get their settings as an argument, mostly one of two shared constants, so the
 * results do not depend on the machine's locale.
 */
#include "core/HLException.h"
#include "core/HLRunTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace hl {
namespace {

// German settings write 1.234,50 and English ones 1,234.50. Both objects are const and shared, so
// a test that needs another layout changes a copy.
const TFormatSettings de = TFormatSettings::German();
const TFormatSettings en = TFormatSettings::English();

TEST(HLRunTime, IntegerTexts) {
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(-42), "-42");
    // The smallest value has no positive counterpart in 64 bits, so negating it before writing the
    // digits would overflow.
    EXPECT_EQ(IntToStr(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    struct Row {
        std::uint64_t value;
        int digits;
        const char* expected;
    };
    // The digit count is a minimum: 255 with 4 is padded to 00FF, while 0xDEADBEEF with 2 keeps
    // its eight digits.
    const Row rows[] = {{255, 0, "FF"}, {255, 4, "00FF"}, {0, 0, "0"}, {0xDEADBEEF, 2, "DEADBEEF"}};
    for (const auto& r : rows) EXPECT_EQ(IntToHex(r.value, r.digits), r.expected) << r.value;
}

TEST(HLRunTime, StrToIntReadsDecimalAndHex) {
    struct Row {
        const char* text;
        bool ok;
        int value;
    };
    // Hex digits fill the 32-bit pattern, decimal digits must fit the signed range. So $FFFFFFFF
    // reads as -1, but 2147483648 is refused, as is $100000000, which needs 33 bits. Blanks may
    // surround the number but not split it, and a sign or prefix without digits is no number.
    const Row rows[] = {
        {"0", true, 0},
        {"123", true, 123},
        {"  -17 ", true, -17},
        {"+5", true, 5},
        {"$FF", true, 255},
        {"0x1a", true, 26},
        {"-$10", true, -16},
        {"$FFFFFFFF", true, -1},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, std::numeric_limits<int>::min()},
        {"2147483648", false, 0},
        {"$100000000", false, 0},
        {"", false, 0},
        {" ", false, 0},
        {"-", false, 0},
        {"$", false, 0},
        {"12a", false, 0},
        {"1 2", false, 0},
        {"1,5", false, 0},
    };
    for (const auto& r : rows) {
        // No row expects -99, so a call that reports success without storing a result fails the
        // comparison below.
        int value = -99;
        EXPECT_EQ(TryStrToInt(r.text, value), r.ok) << r.text;
        if (r.ok) {
            EXPECT_EQ(value, r.value) << r.text;
        }
        // The fallback -7 is no row's value either, which keeps a parsed result and a fallback
        // apart.
        EXPECT_EQ(StrToIntDef(r.text, -7), r.ok ? r.value : -7) << r.text;
    }
}

TEST(HLRunTime, StrToInt64Range) {
    struct Row {
        const char* text;
        bool ok;
        std::int64_t value;
    };
    // The same rules at 64 bits. 4294967296 is 2^32 and would come back as 0 if the value passed
    // through 32 bits on the way.
    const Row rows[] = {
        {"9223372036854775807", true, std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", true, std::numeric_limits<std::int64_t>::min()},
        {"9223372036854775808", false, 0},
        {"99999999999999999999", false, 0},
        {"$FFFFFFFFFFFFFFFF", true, -1},
        {"4294967296", true, 4294967296LL},
    };
    for (const auto& r : rows) {
        std::int64_t value = 0;
        EXPECT_EQ(TryStrToInt64(r.text, value), r.ok) << r.text;
        if (r.ok) {
            EXPECT_EQ(value, r.value) << r.text;
        }
    }
}

TEST(HLRunTime, StrToIntRaisesWithTheText) {
    // Caught by hand because the wording is checked too: the message quotes the rejected text.
    try {
        StrToInt("abc");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'abc' is not a valid integer value");
    }
    EXPECT_THROW(StrToInt64("1.0"), EConvertError);
}

TEST(HLRunTime, FloatToStrGeneralForm) {
    struct Row {
        double value;
        const char* expected;
    };
    // Numbers are written with at most 15 significant digits and no trailing zeros, which is why
    // 0.1 + 0.2, stored as slightly more than 0.3, reads "0,3". The exponent form starts at 1E15
    // and, at the small end, below 0.0001: 0.00001 becomes "1E-5".
    const Row rows[] = {
        {0, "0"},
        {1, "1"},
        {-1.5, "-1,5"},
        {0.1, "0,1"},
        {1.0 / 3, "0,333333333333333"},
        {2.0 / 3, "0,666666666666667"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {1.5e20, "1,5E20"},
        {0.0001, "0,0001"},
        {0.00001, "1E-5"},
        {-1.25e-7, "-1,25E-7"},
        {0.1 + 0.2, "0,3"},
        {100, "100"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
        {std::nan(""), "NAN"},
    };
    for (const auto& r : rows) EXPECT_EQ(FloatToStr(r.value, de), r.expected) << r.value;
    EXPECT_EQ(FloatToStr(-1.5, en), "-1.5");
}

// Rounding follows the decimal digits a reader sees, not the stored binary value. 1.005 is held as
// slightly less than that, yet two decimals give 1,01. Ties go away from zero, so 2.5 gives 3 and
// -2.5 gives -3, and a negative number that rounds to zero loses its sign.
TEST(HLRunTime, FormatFloatPatterns) {
    struct Row {
        const char* format;
        double value;
        const char* expected;
    };
    // A "0" forces a digit and a "#" shows one only if it is needed, so 0.5 under "#.##" has no
    // leading zero. Literals keep their place among the digits: 1234 under "00-00" is 12-34.
    // Semicolons separate the positive, negative and zero sections. The zero section also takes
    // values that round to zero, such as 0.01 under "0.0", and an empty negative section falls
    // back to the first one with a minus. "E+" writes the exponent's sign even when it is
    // positive, "E-" only when it is negative.
    const Row rows[] = {
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"0", 1.49, "1"},
        {"0.00", 1.005, "1,01"},
        {"0.00", 2.675, "2,68"},
        {"0.00", -0.125, "-0,13"},
        {"0.00", 0.125, "0,13"},
        {"0.00", 0.124, "0,12"},
        {"0.00", 3, "3,00"},
        {"#,##0.00", 1234567.891, "1.234.567,89"},
        {"#,##0.00", -1234.5, "-1.234,50"},
        {"#,##0", 999.5, "1.000"},
        {"#,##0", 12, "12"},
        {"#.##", 0.5, ",5"},
        {"#.##", 1, "1"},
        {"#.##", 1.239, "1,24"},
        {"0.0##", 1.5, "1,5"},
        {"0.0##", 1.23456, "1,235"},
        {"000", 7, "007"},
        {"#", 0, ""},
        {"0.00", -0.001, "0,00"},
        {"00-00", 1234, "12-34"},
        {"0", 123456, "123456"},
        {"\"EUR \"0.00", 5, "EUR 5,00"},
        {"0.00' h'", 1.5, "1,50 h"},
        {"0;(0)", -5, "(5)"},
        {"0;(0)", 5, "5"},
        {"0.0;-0.0;\"zero\"", 0, "zero"},
        {"0.0;-0.0;\"zero\"", 0.01, "zero"},
        {"0.0;-0.0;\"zero\"", -0.04, "zero"},
        {"0.0;;\"zero\"", -2, "-2,0"},
        {"0.00E+00", 12345, "1,23E+04"},
        {"0.00E+00", 0.000123, "1,23E-04"},
        {"0.0E-0", 12345, "1,2E4"},
        {"0.00E+00", 0, "0,00E+00"},
        {"", 1.5, "1,5"},
    };
    for (const auto& r : rows) EXPECT_EQ(FormatFloat(r.format, r.value, de), r.expected) << r.format << " " << r.value;
    EXPECT_EQ(FormatFloat("#,##0.00", 1234.5, en), "1,234.50");
}

TEST(HLRunTime, FloatToStrFFixed) {
    struct Row {
        double value;
        int decimals;
        bool thousands;
        const char* expected;
    };
    // Ties and vanishing negatives behave as in FormatFloat: 0.125 gives 0,13 and -0.004 gives
    // 0,00 without a minus.
    const Row rows[] = {
        {1234.5, 2, false, "1234,50"}, {1234.5, 2, true, "1.234,50"}, {0.125, 2, false, "0,13"},
        {-0.004, 2, false, "0,00"},    {2.5, 0, false, "3"},          {-1234567.0, 0, true, "-1.234.567"},
    };
    for (const auto& r : rows) EXPECT_EQ(FloatToStrF(r.value, r.decimals, r.thousands, de), r.expected) << r.value;
}

TEST(HLRunTime, StrToFloatReadsTheDecimalSeparator) {
    struct Row {
        const char* text;
        bool ok;
        double value;
    };
    // Thousands separators are not skipped but refused, so "1.234,5" fails under German settings.
    // Digits may be missing on one side of the decimal separator, not on both. Too large is an
    // error, while too small quietly becomes 0: compare 1E999 with 1E-999.
    const Row rows[] = {
        {"1,5", true, 1.5},    {" -2,25 ", true, -2.25}, {"3", true, 3},     {",5", true, 0.5}, {"1,", true, 1},
        {"1,5E3", true, 1500}, {"1e-2", true, 0.01},     {"+4", true, 4},    {"1.5", false, 0}, {"1.234,5", false, 0},
        {"", false, 0},        {",", false, 0},          {"1,5E", false, 0}, {"abc", false, 0}, {"1,5,5", false, 0},
        {"1E999", false, 0},   {"1E-999", true, 0},      {"0,1", true, 0.1},
    };
    for (const auto& r : rows) {
        double value = -99;
        EXPECT_EQ(TryStrToFloat(r.text, value, de), r.ok) << r.text;
        if (r.ok) {
            EXPECT_DOUBLE_EQ(value, r.value) << r.text;
        }
    }
    double value = 0;
    // The text that German settings refuse is valid here, so the separator comes from the argument
    // alone.
    EXPECT_TRUE(TryStrToFloat("1.5", value, en));
    EXPECT_DOUBLE_EQ(value, 1.5);
    EXPECT_DOUBLE_EQ(StrToFloatDef("x", 7.5, de), 7.5);
    try {
        StrToFloat("1.5", de);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'1.5' is not a valid floating point value");
    }
}

TEST(HLRunTime, CurrencyTexts) {
    struct Row {
        // Counts ten-thousandths of a unit, so 125000 is 12.5.
        std::int64_t raw;
        const char* plain;
        const char* money;
    };
    // The plain text keeps up to four decimals, the money text rounds to two with ties away from
    // zero. Raw 50 is 0,005 and shows as 0,01, while raw -49 is -0,0049 and shows as 0,00 without
    // a sign. The smallest raw value again has no positive counterpart to format.
    const Row rows[] = {
        {0, "0", "0,00 \xE2\x82\xAC"},
        {125000, "12,5", "12,50 \xE2\x82\xAC"},
        {-125000, "-12,5", "-12,50 \xE2\x82\xAC"},
        {12345678901, "1234567,8901", "1.234.567,89 \xE2\x82\xAC"},
        {50, "0,005", "0,01 \xE2\x82\xAC"},
        {-50, "-0,005", "-0,01 \xE2\x82\xAC"},
        {-49, "-0,0049", "0,00 \xE2\x82\xAC"},
        {std::numeric_limits<std::int64_t>::min(), "-922337203685477,5808", "-922.337.203.685.477,58 \xE2\x82\xAC"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(CurrToStr(Currency::FromRaw(r.raw), de), r.plain) << r.raw;
        EXPECT_EQ(CurrToStrMoney(Currency::FromRaw(r.raw), de), r.money) << r.raw;
    }
    EXPECT_EQ(CurrToStrMoney(Currency::FromRaw(-12345000), en), "-$1,234.50");
    EXPECT_EQ(CurrToStrMoney(Currency::FromRaw(12345000), en), "$1,234.50");
}

TEST(HLRunTime, CurrencyPlacements) {
    struct Row {
        int format;
        int negFormat;
        std::int64_t raw;
        const char* expected;
    };
    // For negative amounts the second code alone decides where sign, symbol and blank go. Those
    // rows keep the first code at 0, which puts the symbol in front, and code 5 still writes it
    // behind: -1.00$.
    const Row rows[] = {
        {0, 0, 10000, "$1.00"},     {1, 0, 10000, "1.00$"},     {2, 0, 10000, "$ 1.00"},   {3, 0, 10000, "1.00 $"},
        {0, 0, -10000, "($1.00)"},  {0, 5, -10000, "-1.00$"},   {0, 8, -10000, "-1.00 $"}, {0, 15, -10000, "(1.00 $)"},
        {0, 12, -10000, "$ -1.00"}, {0, 13, -10000, "1.00- $"},
    };
    for (const auto& r : rows) {
        TFormatSettings fs = en;
        fs.CurrencyFormat = static_cast<std::uint8_t>(r.format);
        fs.NegCurrFormat = static_cast<std::uint8_t>(r.negFormat);
        EXPECT_EQ(CurrToStrMoney(Currency::FromRaw(r.raw), fs), r.expected) << r.format << "/" << r.negFormat;
    }
}

TEST(HLRunTime, StrToCurrIsExact) {
    struct Row {
        const char* text;
        bool ok;
        std::int64_t raw;
    };
    // Text goes to ten-thousandths without passing through a double, which could not hold the 19
    // digits of the largest value. Ties go to the even neighbour, unlike in the money text:
    // 0,00015 is 1.5 steps and gives 2, 0,00025 is 2.5 steps and gives 2 as well, and 0,000251 is
    // past the tie and gives 3.
    const Row rows[] = {
        {"12,5", true, 125000},
        {"-0,0001", true, -1},
        {"0,00015", true, 2}, // half to even
        {"0,00025", true, 2}, // half to even
        {"0,000251", true, 3},
        {"0,00001", true, 0},
        {"1E2", true, 1000000},
        {"922337203685477,5807", true, std::numeric_limits<std::int64_t>::max()},
        {"922337203685477,5808", false, 0},
        {"1.000", false, 0},
        {"", false, 0},
    };
    for (const auto& r : rows) {
        Currency c;
        EXPECT_EQ(TryStrToCurr(r.text, c, de), r.ok) << r.text;
        if (r.ok) {
            EXPECT_EQ(c.Raw(), r.raw) << r.text;
        }
    }
    EXPECT_THROW(StrToCurr("x", de), EConvertError);
}

TEST(HLRunTime, Booleans) {
    EXPECT_EQ(BoolToStr(true), "True");
    EXPECT_EQ(BoolToStr(false), "False");
    // With false as second argument the result is a number text, and true is written as -1, not 1.
    EXPECT_EQ(BoolToStr(true, false), "-1");
    EXPECT_EQ(BoolToStr(false, false), "0");
    struct Row {
        const char* text;
        bool ok;
        bool value;
    };
    // Words match in any letter case, and a number is true unless it is zero. Other words, "yes"
    // among them, are refused.
    const Row rows[] = {{"true", true, true}, {"FALSE", true, false}, {"0", true, false}, {"-1", true, true},
                        {"2", true, true},    {"yes", false, false},  {"", false, false}};
    for (const auto& r : rows) {
        // Starts as the opposite of the expected value, so a result that is never stored is
        // noticed.
        bool b = !r.value;
        EXPECT_EQ(TryStrToBool(r.text, b), r.ok) << r.text;
        if (r.ok) {
            EXPECT_EQ(b, r.value) << r.text;
        }
    }
}

TEST(HLRunTime, TrimAndCase) {
    EXPECT_EQ(Trim(" \t a b \r\n"), "a b");
    EXPECT_EQ(TrimLeft("  a "), "a ");
    EXPECT_EQ(TrimRight("  a "), "  a");
    EXPECT_EQ(Trim("   "), "");
    // Where char is signed, the bytes of an umlaut are negative and would count as smaller than a
    // blank if compared without a cast.
    EXPECT_EQ(Trim("\xC3\xA4 "), "\xC3\xA4");
    // The plain case functions change ASCII letters only; the Ansi ones also convert umlauts and
    // turn one sharp s into two letters, so the text can gain characters.
    EXPECT_EQ(UpperCase("abc\xC3\xA4"), "ABC\xC3\xA4");
    EXPECT_EQ(LowerCase("ABC\xC3\x84"), "abc\xC3\x84");
    // The literal is split because a hex escape takes in as many hex digits as follow it: the "e"
    // would otherwise become part of the escape. Other literals below are split for the same
    // reason.
    EXPECT_EQ(AnsiUpperCase("stra\xC3\x9F"
                            "e \xC3\xA4"),
              "STRASSE \xC3\x84");
    EXPECT_EQ(AnsiLowerCase("\xC3\x84\xC3\x96\xC3\x9C X"), "\xC3\xA4\xC3\xB6\xC3\xBC x");
}

TEST(HLRunTime, CaseInsensitiveComparisons) {
    struct Row {
        const char* a;
        const char* b;
        bool same;
        bool ansiSame;
    };
    // The two flags differ where letters beyond ASCII are involved: only the Ansi comparison
    // equates upper and lower umlauts, or sharp s with "SS".
    const Row rows[] = {
        {"Hello", "hELLO", true, true},
        {"\xC3\xA4pfel", "\xC3\x84PFEL", false, true},
        {"stra\xC3\x9F"
         "e",
         "STRASSE", false, true},
        {"a", "ab", false, false},
        {"", "", true, true},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(SameText(r.a, r.b), r.same) << r.a;
        EXPECT_EQ(AnsiSameText(r.a, r.b), r.ansiSame) << r.a;
    }
    EXPECT_EQ(CompareText("abc", "ABD"), -1);
    EXPECT_EQ(CompareText("b", "A"), 1);
    EXPECT_EQ(CompareText("ab", "AB"), 0);
    EXPECT_LT(CompareText("ab", "abc"), 0);
    EXPECT_TRUE(StartsText("HEL", "hello"));
    EXPECT_FALSE(StartsText("hello!", "hello"));
    EXPECT_TRUE(EndsText("LO", "hello"));
    // The prefix, suffix and substring checks ignore case as the Ansi comparison does, so an
    // upper-case umlaut matches a lower-case one.
    EXPECT_TRUE(EndsText("\xC3\x84", "b\xC3\xA4"));
    EXPECT_FALSE(EndsText("x", "hello"));
    EXPECT_TRUE(ContainsText("Gr\xC3\xB6\xC3\x9F"
                             "e",
                             "\xC3\x96"));
    // An empty part counts as contained, whereas Pos reports it as not found.
    EXPECT_TRUE(ContainsText("abc", ""));
    EXPECT_FALSE(ContainsText("abc", "abcd"));
}

TEST(HLRunTime, SameTextAtComparesAsciiLettersOnly) {
    struct Row {
        const char* text;
        std::size_t at;
        const char* word;
        bool same;
    };
    // The offset counts bytes from 0. An offset equal to the length is still valid and matches the
    // empty word; one beyond it matches nothing, not even that.
    const Row rows[] = {
        {"HTTPS://host", 0, "https://", true},
        {"xam/PM", 1, "am/pm", true},
        {"am", 1, "am", false},              // runs past the end
        {"am", 3, "", false},                // starts past the end
        {"am", 2, "", true},                 // an empty word at the end
        {"\xC3\x84x", 0, "\xC3\xA4", false}, // no folding beyond ASCII
        {"\xC5\xBF", 0, "s", false},         // long s is no "s"
    };
    for (const auto& r : rows) EXPECT_EQ(SameTextAt(r.text, r.at, r.word), r.same) << r.text << " @" << r.at;
}

TEST(HLRunTime, TrimViews) {
    // TrimView drops control characters as well as blanks, but 0x7F lies above the blank and
    // stays. The octal escape ends after three digits, so the "a" behind it remains a letter.
    EXPECT_EQ(TrimView(" \001a b\x7F\t"), "a b\x7F");
    EXPECT_EQ(TrimView(""), "");
    struct Row {
        const char* text;
        const char* chars;
        const char* trimmed;
    };
    // Only the listed characters are trimmed: with just a blank in the set, the control characters
    // at both ends stay and shield the blanks inside them. An empty set trims nothing.
    const Row rows[] = {
        {" \t a b \r\n", " \t\r\n", "a b"},
        {"\x01 a \x01", " ", "\x01 a \x01"},
        {" \t ", " \t", ""},
        {"", " ", ""},
        {"abc", "", "abc"},
    };
    for (const auto& r : rows) EXPECT_EQ(TrimCharsView(r.text, r.chars), r.trimmed) << r.text;
}

TEST(HLRunTime, HexDigits) {
    // The refused characters sit directly beside the valid ranges: "/" and ":" enclose the digits
    // in ASCII, and "G" follows "F". 0xFF is negative where char is signed, so it must not serve
    // as a table index unconverted.
    const std::pair<char, int> values[] = {{'0', 0},  {'9', 9},  {'a', 10}, {'f', 15}, {'A', 10}, {'F', 15},
                                           {'g', -1}, {'G', -1}, {' ', -1}, {'/', -1}, {':', -1}, {'\xFF', -1}};
    for (const auto& [c, value] : values) EXPECT_EQ(HexDigitValue(c), value) << c;
    EXPECT_EQ(HexDigitChar(11), 'B');
    EXPECT_EQ(HexDigitChar(11, true), 'b');
    EXPECT_EQ(HexDigitChar(0x1F), 'F'); // the lowest four bits only
    // The length is given because the data begins with a zero byte, at which a view built from the
    // bare literal would end.
    EXPECT_EQ(BytesToHex(std::string_view("\x00\x7F\x80\xFF", 4)), "007F80FF");
    EXPECT_EQ(BytesToHex(std::string_view("\x00\x7F\x80\xFF", 4), true), "007f80ff");
    EXPECT_EQ(BytesToHex(""), "");
}

TEST(HLRunTime, PosAndCopy) {
    struct PosRow {
        const char* part;
        const char* text;
        int offset;
        int expected;
    };
    // Positions count from 1 and 0 means not found. The result is counted from the start of the
    // text, not from the offset: searching "abcb" for "b" from 3 gives 4. An offset of 0 or past
    // the end finds nothing.
    const PosRow posRows[] = {{"b", "abcb", 1, 2}, {"b", "abcb", 3, 4}, {"x", "abc", 1, 0}, {"", "abc", 1, 0},
                              {"a", "abc", 0, 0},  {"c", "abc", 4, 0},  {"bc", "abc", 2, 2}};
    for (const auto& r : posRows) EXPECT_EQ(Pos(r.part, r.text, r.offset), r.expected) << r.part << r.offset;
    struct CopyRow {
        const char* text;
        int index;
        int count;
        const char* expected;
    };
    // An index below 1 is raised to 1 without shortening the count, so index 0 with count 2 gives
    // "ab" and not "a". A count that reaches too far is cut at the end, and a negative one gives
    // an empty text.
    const CopyRow copyRows[] = {{"abcdef", 2, 3, "bcd"}, {"abcdef", 5, 10, "ef"}, {"abcdef", 0, 2, "ab"},
                                {"abcdef", 7, 1, ""},    {"abcdef", 2, -1, ""},   {"", 1, 1, ""}};
    for (const auto& r : copyRows) EXPECT_EQ(Copy(r.text, r.index, r.count), r.expected) << r.index << r.count;
}

TEST(HLRunTime, StringReplaceAll) {
    struct Row {
        const char* text;
        const char* from;
        const char* to;
        bool ignoreCase;
        const char* expected;
    };
    // The search goes on behind each replacement and does not look at inserted text again. In
    // "aaa" the first "aa" becomes "a", the last "a" is left over, and the result is "aa". An
    // empty search text changes nothing, and ignoring case includes umlauts.
    const Row rows[] = {
        {"a-b-c", "-", "+", false, "a+b+c"},
        {"aAa", "a", "x", false, "xAx"},
        {"aAa", "a", "x", true, "xxx"},
        {"aaa", "aa", "a", false, "aa"},
        {"abc", "", "x", false, "abc"},
        {"\xC3\x84pfel und \xC3\xA4pfel", "\xC3\xA4pfel", "Birnen", true, "Birnen und Birnen"},
        {"xyz", "y", "", false, "xz"},
    };
    for (const auto& r : rows) EXPECT_EQ(StringReplaceAll(r.text, r.from, r.to, r.ignoreCase), r.expected) << r.text;
}

TEST(HLRunTime, FormatDirectives) {
    EXPECT_EQ(FormatV("%s und %s", {"a", "b"}, de), "a und b");
    EXPECT_EQ(FormatV("%d", {42}, de), "42");
    EXPECT_EQ(FormatV("%5d|%-5d|", {42, 42}, de), "   42|42   |");
    // For integers the precision is a minimum number of digits, and the minus sign is not counted.
    EXPECT_EQ(FormatV("%.3d", {-7}, de), "-007");
    // An int argument keeps its 32 bits when read as unsigned, here and for %x below, so -1 is not
    // widened to 64 bits.
    EXPECT_EQ(FormatV("%u", {-1}, de), "4294967295");
    EXPECT_EQ(FormatV("%x", {255}, de), "FF");
    EXPECT_EQ(FormatV("%.4x", {255}, de), "00FF");
    EXPECT_EQ(FormatV("%x", {-1}, de), "FFFFFFFF");
    EXPECT_EQ(FormatV("%f", {1.5}, de), "1,50");
    EXPECT_EQ(FormatV("%.1f", {0.25}, de), "0,3");
    EXPECT_EQ(FormatV("%.0f", {-2.5}, de), "-3");
    EXPECT_EQ(FormatV("%8.2f", {3.14159}, de), "    3,14");
    EXPECT_EQ(FormatV("%n", {1234567.5}, de), "1.234.567,50");
    EXPECT_EQ(FormatV("%.0n", {1234567.5}, en), "1,234,568");
    EXPECT_EQ(FormatV("%m", {1234.5}, de), "1.234,50 \xE2\x82\xAC");
    EXPECT_EQ(FormatV("%m", {Currency::FromRaw(-12345000)}, en), "-$1,234.50");
    EXPECT_EQ(FormatV("%.0m", {2.5}, de), "3 \xE2\x82\xAC");
    EXPECT_EQ(FormatV("%g", {1.5}, de), "1,5");
    // Exponents have at least three digits here, whereas FloatToStr writes the same value as
    // 1,5E20.
    EXPECT_EQ(FormatV("%g", {1.5e20}, de), "1,5E020");
    // For %g and %e the precision counts significant digits, not decimals, so 3 leaves two digits
    // behind the separator.
    EXPECT_EQ(FormatV("%.3g", {1234.5}, de), "1,23E003");
    EXPECT_EQ(FormatV("%e", {1.5}, de), "1,50000000000000E+000");
    EXPECT_EQ(FormatV("%.3e", {-12345.0}, en), "-1.23E+004");
    EXPECT_EQ(FormatV("100%%", {}, de), "100%");
    // An explicit index also moves the position for what follows: after %0:s the plain %s takes
    // argument 1, which is "b".
    EXPECT_EQ(FormatV("%1:s %0:s %s", {"a", "b"}, de), "b a b");
    // Width counts characters, not bytes. The word has five characters in seven bytes, so a width
    // of 6 adds one blank.
    EXPECT_EQ(FormatV("%-6s|",
                      {"Gr\xC3\xB6\xC3\x9F"
                       "e"},
                      de),
              "Gr\xC3\xB6\xC3\x9F"
              "e |");
    EXPECT_EQ(FormatV("%.2s", {"\xC3\xA4\xC3\xB6\xC3\xBC"}, de), "\xC3\xA4\xC3\xB6");
    // The star takes its width from the argument list, before the value itself: 4 is the width and
    // 7 the number.
    EXPECT_EQ(FormatV("%*d", {4, 7}, de), "   7");
    EXPECT_EQ(FormatV("%S %D", {"x", 1}, de), "x 1");
    EXPECT_EQ(Format("%s: %d", "n", 3), "n: 3");
}

TEST(HLRunTime, FormatRejectsBadDirectives) {
    struct Row {
        const char* format;
    };
    // In order: a text given to %d, too few arguments, two directives that break off, an unknown
    // letter, and an index beyond the list. They share one message that quotes the whole format.
    const Row rows[] = {{"%d"}, {"%s %s"}, {"%"}, {"%5"}, {"%z"}, {"%2:s"}};
    for (const auto& r : rows) {
        try {
            FormatV(r.format, {"only"}, de);
            // Records the failure and goes on with the next row, where FAIL would leave the test.
            ADD_FAILURE() << r.format;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), std::string("Format '") + r.format + "' invalid or incompatible with argument");
        }
    }
    // Numbers are not converted to suit the directive: an integer is refused by %f, and a floating
    // point value by %d and %s.
    EXPECT_THROW(FormatV("%f", {1}, de), EConvertError);
    EXPECT_THROW(FormatV("%s", {1.5}, de), EConvertError);
    EXPECT_THROW(FormatV("%d", {1.5}, de), EConvertError);
}

TEST(HLRunTime, Utf8Helpers) {
    struct Row {
        const char* text;
        int length;
        bool valid;
    };
    // A byte that belongs to no valid sequence counts as one character, so the length is defined
    // for any input: a cut two-byte sequence gives 1, an encoded surrogate 3.
    const Row rows[] = {
        {"", 0, true},
        {"abc", 3, true},
        {"\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80", 3, true},
        {"a\xFF"
         "b",
         3, false},
        {"\xC3", 1, false},             // cut sequence
        {"\xC0\xAF", 2, false},         // overlong
        {"\xED\xA0\x80", 3, false},     // surrogate
        {"\xF4\x90\x80\x80", 4, false}, // beyond U+10FFFF
    };
    for (const auto& r : rows) {
        EXPECT_EQ(Utf8Length(r.text), r.length) << r.text;
        EXPECT_EQ(IsValidUtf8(r.text), r.valid) << r.text;
    }
    // Index and count are in characters from 1, so the two characters taken here are three bytes.
    // As in Copy, an index of 0 acts as 1.
    EXPECT_EQ(Utf8Copy("a\xC3\xA4"
                       "b\xE2\x82\xAC",
                       2, 2),
              "\xC3\xA4"
              "b");
    EXPECT_EQ(Utf8Copy("a\xC3\xA4"
                       "b",
                       0, 2),
              "a\xC3\xA4");
    EXPECT_EQ(Utf8Copy("a\xC3\xA4"
                       "b",
                       3, 9),
              "b");
    EXPECT_EQ(Utf8Copy("a\xC3\xA4"
                       "b",
                       4, 1),
              "");
}

TEST(HLRunTime, Utf8ByteClasses) {
    // The length comes from the lead byte's bit pattern alone. 0xC0 gives 2 and 0xF7 gives 4
    // although neither can begin valid UTF-8, so the result does not replace a validity check.
    // Bytes that lead nothing give 1, which lets a loop stepping by this length move on.
    const std::pair<char, int> leads[] = {{'a', 1},    {'\x7F', 1}, {'\x80', 1}, {'\xBF', 1}, {'\xC0', 2}, {'\xDF', 2},
                                          {'\xE0', 3}, {'\xEF', 3}, {'\xF0', 4}, {'\xF7', 4}, {'\xF8', 1}, {'\xFF', 1}};
    for (const auto& [c, length] : leads) {
        EXPECT_EQ(Utf8LeadLength(c), length) << static_cast<int>(static_cast<unsigned char>(c));
        // Comparing the plain char with 0x80 would fail where char is signed.
        const auto b = static_cast<unsigned char>(c);
        EXPECT_EQ(IsUtf8ContinuationByte(c), b >= 0x80 && b <= 0xBF);
    }
}

TEST(HLRunTime, CodePointsReadAnyByteSequence) {
    struct Row {
        const char* label;
        std::string text;
        std::u32string codePoints; // invalid bytes read as their own values
        int firstLength;           // Utf8SequenceLength at 0
    };
    const Row rows[] = {
        {"empty", "", U"", 0},
        {"ASCII", "a\x7F", U"a\x7F", 1},
        {"two to four bytes", "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80", U"\u00E4\u20AC\U0001F600", 2},
        {"stray continuation byte", "\x80-", U"\x80-", 0},
        {"Latin-1 byte", "\xE9t\xE9", U"\u00E9t\u00E9", 0},
        {"cut sequence", "\xE2\x82", U"\u00E2\u0082", 0},
        {"overlong", "\xC0\xAF", U"\u00C0\u00AF", 0},
        {"encoded surrogate", "\xED\xA0\x80", U"\u00ED\u00A0\u0080", 0},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", U"\u00F4\u0090\u0080\u0080", 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.label);
        EXPECT_EQ(DecodeCodePoints(r.text), r.codePoints);
        char32_t cp = 0;
        EXPECT_EQ(Utf8SequenceLength(r.text, 0, cp), r.firstLength);
        // Only valid text survives the round trip. A lone 0xE9 decodes to U+00E9, which encodes as
        // the two bytes C3 A9.
        if (IsValidUtf8(r.text)) {
            EXPECT_EQ(EncodeCodePoints(r.codePoints), r.text);
        }
    }
    char32_t cp = 0;
    // The position is a byte offset, and the code point is handed back through the last argument.
    EXPECT_EQ(Utf8SequenceLength("a\xC3\xA4", 1, cp), 2);
    EXPECT_EQ(cp, U'\u00E4');
    EXPECT_EQ(Utf8SequenceLength("a", 1, cp), 0); // past the end
    // What UTF-8 cannot hold is written as U+FFFD.
    EXPECT_EQ(EncodeCodePoints(std::u32string{0xD800, U'x', 0x110000}), "\xEF\xBF\xBDx\xEF\xBF\xBD");
}

TEST(HLRunTime, FileNameParts) {
    struct Row {
        const char* path;
        const char* name;
        const char* dir;
        const char* pathWithSlash;
        const char* iniName; // ChangeFileExt(path, ".ini")
    };
    // Only a dot in the last path part starts an extension, so "/opt/my.dir/tool" gets ".ini"
    // appended. With several dots the last one counts, and a name that begins with its only dot is
    // all extension: ".hidden" becomes ".ini". The directory loses its closing slash except at the
    // root, where nothing would be left.
    const Row rows[] = {
        {"/opt/hl/horasync", "horasync", "/opt/hl", "/opt/hl/", "/opt/hl/horasync.ini"},
        {"/opt/hl/tool.bin", "tool.bin", "/opt/hl", "/opt/hl/", "/opt/hl/tool.ini"},
        {"/opt/my.dir/tool", "tool", "/opt/my.dir", "/opt/my.dir/", "/opt/my.dir/tool.ini"},
        {"/horasync", "horasync", "/", "/", "/horasync.ini"},
        {"a.tar.gz", "a.tar.gz", "", "", "a.tar.ini"},
        {"/opt/hl/", "", "/opt/hl", "/opt/hl/", "/opt/hl/.ini"},
        {"/opt/.hidden", ".hidden", "/opt", "/opt/", "/opt/.ini"},
        {"", "", "", "", ".ini"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.path);
        EXPECT_EQ(ExtractFileName(r.path), r.name);
        EXPECT_EQ(ExtractFileDir(r.path), r.dir);
        EXPECT_EQ(ExtractFilePath(r.path), r.pathWithSlash);
        EXPECT_EQ(ChangeFileExt(r.path, ".ini"), r.iniName);
    }
    // An empty extension removes the dot too.
    EXPECT_EQ(ChangeFileExt("/opt/hl/tool.bin", ""), "/opt/hl/tool");
}

TEST(HLRunTime, Latin1Conversions) {
    struct Row {
        const char* latin1;
        const char* utf8;
    };
    // Bytes 0x80 to 0x9F follow Windows-1252, so 0x80 is the euro sign. 0x81 has no character
    // there and maps to the control with the same number, which lets it convert back unchanged.
    const Row rows[] = {
        {"abc", "abc"},           {"\xE4\xF6\xFC\xDF", "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F"},
        {"\x80", "\xE2\x82\xAC"}, {"\x84\x93\x94", "\xE2\x80\x9E\xE2\x80\x9C\xE2\x80\x9D"},
        {"\x81", "\xC2\x81"},     {"\xA0\xFF", "\xC2\xA0\xC3\xBF"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(Latin1ToUtf8(r.latin1), r.utf8) << r.latin1;
        EXPECT_EQ(Utf8ToLatin1(r.utf8), r.latin1) << r.utf8;
    }
    // One question mark stands for the whole character, not for each of its three bytes.
    EXPECT_EQ(Utf8ToLatin1("\xE2\x98\x83x"), "?x"); // snowman
    EXPECT_EQ(Utf8ToLatin1("\xC2\x80"), "?");       // a control that Windows-1252 uses for the euro
    EXPECT_EQ(Utf8ToLatin1("a\xFF"), "a?");         // invalid byte
}

} // namespace
} // namespace hl
