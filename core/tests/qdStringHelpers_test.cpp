/*
 * Pins down the string helpers with tables of inputs and expected results, one test for each group
 * of helpers. A loop runs every row and prints the input with most failures, so a new case usually
 * needs just a new row. Several tables hold UTF-8 text as byte escapes, because lengths and
 * positions count characters and not bytes. Tests with two columns of results run two related
 * functions over the same rows, and the hex and scrambling tests also feed the output of one
 * function into its inverse.
 */
#include "core/HLFormatSettings.h"
#include "core/HLRunTime.h"
#include "core/qdStringHelpers.h"

#include <gtest/gtest.h>

#include <string>

namespace hl {
namespace {

TEST(qdStringHelpers, IntToStrPadded) {
    struct Row {
        long long value;
        int width;
        const char* expected;
    };
    // The width counts the minus sign: -5 at width 4 becomes "-005". It is a minimum, so 1234 at
    // width 2 keeps all its digits, and a width of zero or less adds nothing.
    const Row rows[] = {{7, 3, "007"}, {-5, 4, "-005"}, {1234, 2, "1234"}, {0, 2, "00"},
                        {5, 0, "5"},   {-12, 2, "-12"}, {-1, 3, "-01"},    {42, -3, "42"}};
    for (const auto& r : rows) EXPECT_EQ(IntToStrPadded(r.value, r.width), r.expected) << r.value << "/" << r.width;
}

TEST(qdStringHelpers, PadToLengthCountsCharacters) {
    struct Row {
        const char* text;
        int n;
        const char* fill;
        bool atEnd;
        const char* expected;
    };
    // The fill text is added once for each missing character, so "abc" to 5 with "xy" gets it
    // twice and ends up 7 characters long. The three umlauts take six bytes but count as 3. Text
    // that is too long is cut at its end even when the fill would go in front, and an empty fill
    // leaves short text as it is.
    const Row rows[] = {
        {"abc", 5, "0", false, "00abc"},
        {"abc", 5, "0", true, "abc00"},
        {"abc", 5, "xy", false, "xyxyabc"},
        {"abcdef", 3, "0", true, "abc"},
        {"\xC3\xA4\xC3\xB6\xC3\xBC", 5, ".", true, "\xC3\xA4\xC3\xB6\xC3\xBC.."},
        {"\xC3\xA4\xC3\xB6\xC3\xBC", 2, ".", true, "\xC3\xA4\xC3\xB6"},
        {"", 2, "-", false, "--"},
        {"abc", -1, "0", true, ""},
        {"abc", 5, "", true, "abc"},
    };
    for (const auto& r : rows) EXPECT_EQ(PadToLength(r.text, r.n, r.fill, r.atEnd), r.expected) << r.text;
}

TEST(qdStringHelpers, HexTexts) {
    struct Row {
        std::string text;
        std::string hex;
    };
    // The digits stand for the character code and not for the UTF-8 bytes: C3 A9 is character 233
    // and gives "E9", not "C3A9". The lengths given to std::string matter where a literal would
    // end early.
    const Row rows[] = {
        {"AB", "4142"},           {"", ""}, {std::string("\x01z"), "017A"}, {"\xC3\xA9", "E9"}, // e acute, code 233
        {"\xE2\x82\xAC", "20AC"}, // euro sign: four digits, not read back
    };
    for (const auto& r : rows) EXPECT_EQ(StringToHex(r.text), r.hex) << r.text;

    // Reading is lenient: a single digit "4" gives the character with code 4, lower-case digits
    // work, and an invalid pair adds nothing, so "41Z2" gives just "A". "00" gives a real zero
    // character, which a plain literal could not express.
    const Row back[] = {
        {"AB", "4142"},
        {"\x04", "4"},
        {"A", "41Z2"},
        {"\xC3\xA9", "e9"},
        {"", ""},
        {"", "G1"},
        {std::string(1, '\0') + "\xC3\xBF", "00FF"},
    };
    for (const auto& r : back) EXPECT_EQ(HexToString(r.hex), r.text) << r.hex;

    std::string all;
    // From 128 on a lone byte is not valid UTF-8, so the loop does not compare with the input
    // byte. It collects what one round trip yields, and the check below requires that a second one
    // leaves this unchanged.
    for (int c = 1; c < 256; ++c) all += HexToString(StringToHex(std::string(1, static_cast<char>(c))));
    EXPECT_EQ(HexToString(StringToHex(all)), all);
}

TEST(qdStringHelpers, PathDelimitersAndTrimming) {
    struct Row {
        const char* text;
        const char* nonEmpty;
        const char* removed;
    };
    // Trailing blanks and repeated delimiters collapse, and a backslash counts as a delimiter too:
    // "dir\" becomes "dir/". The root "/" stays as it is when a delimiter is wanted but becomes
    // empty when it is removed.
    const Row rows[] = {
        {"", "", ""},   {"/tmp", "/tmp/", "/tmp"}, {"/tmp// ", "/tmp/", "/tmp"}, {"dir\\", "dir/", "dir"},
        {"/", "/", ""}, {"a b", "a b/", "a b"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(AddTrailingBackslashNonEmpty(r.text), r.nonEmpty) << r.text;
        EXPECT_EQ(RemoveTrailingBackslash(r.text), r.removed) << r.text;
    }
    EXPECT_EQ(TrimTrailingChar("xx;a;;", ';'), "xx;a");
    EXPECT_EQ(TrimLeadingChar(";;a;", ';'), "a;");
    EXPECT_EQ(TrimLeadingChar(";;", ';'), "");
    EXPECT_EQ(TrimBlanks("  a b  "), "a b");
    // Only spaces are trimmed here; the leading tab stays.
    EXPECT_EQ(TrimBlanks("\ta "), "\ta");
    EXPECT_EQ(DigitsOnly("+49 (0) 171-23"), "49017123");
}

TEST(qdStringHelpers, MinutesToHoursText) {
    const TFormatSettings de = TFormatSettings::German();
    const TFormatSettings en = TFormatSettings::English();
    struct Row {
        int minutes;
        bool asDecimal;
        int minDec;
        int maxDec;
        const TFormatSettings* fs;
        const char* expected;
    };
    // The sign has to be written separately, since the hour part of -30 minutes is 0 and would
    // lose it. Hours do not wrap into days: 1500 minutes are 25:00. In decimal form 100 / 60 is
    // rounded to 1,67, and 60 minutes with no required decimals lose the separator as well.
    const Row rows[] = {
        {90, false, 0, 0, &de, "1:30"}, {5, false, 0, 0, &de, "0:05"},     {-30, false, 0, 0, &de, "-0:30"},
        {0, false, 0, 0, &de, "0:00"},  {1500, false, 0, 0, &de, "25:00"}, {90, true, 2, 2, &de, "1,50"},
        {100, true, 0, 2, &de, "1,67"}, {60, true, 0, 2, &de, "1"},        {-90, true, 1, 1, &de, "-1,5"},
        {90, true, 2, 2, &en, "1.50"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(MinutesToHoursText(r.minutes, r.asDecimal, r.minDec, r.maxDec, *r.fs), r.expected) << r.minutes;
}

TEST(qdStringHelpers, DecimalHoursMask) {
    struct Row {
        int minDec;
        int maxDec;
        const char* expected;
    };
    // Required decimals become "0" and optional ones "#", so 1 and 3 give "0.0##". If the maximum
    // is below the minimum, the minimum wins, and 12 decimals are limited to nine. The point
    // remains even without decimals.
    const Row rows[] = {{2, 2, "0.00"},  {0, 2, "0.##"},          {1, 3, "0.0##"},
                        {3, 1, "0.000"}, {12, 12, "0.000000000"}, {0, 0, "0."}};
    for (const auto& r : rows) EXPECT_EQ(DecimalHoursMask(r.minDec, r.maxDec), r.expected);
}

TEST(qdStringHelpers, PosFrom) {
    struct Row {
        const char* pattern;
        const char* text;
        int start;
        int expected;
    };
    // Positions start at 1 and 0 means not found. The result counts from the beginning of the text
    // and not from the start position: "b" in "abcb" from 3 is 4. A start below 1 searches from
    // the beginning, and an empty pattern is not found.
    const Row rows[] = {{"b", "abcb", 0, 2}, {"b", "abcb", 1, 2}, {"b", "abcb", 3, 4},
                        {"b", "abcb", 5, 0}, {"", "abc", 1, 0},   {"B", "abc", 1, 0},
                        {"c", "abc", -3, 3}, {"bc", "abc", 2, 2}, {"abcd", "abc", 1, 0}};
    for (const auto& r : rows) EXPECT_EQ(PosFrom(r.pattern, r.text, r.start), r.expected) << r.pattern << r.start;
}

TEST(qdStringHelpers, TrimmedFields) {
    struct Row {
        std::string text;
        int index;
        const char* expected;
    };
    // Quotes are removed only as a matching pair around the field, and they do not protect the
    // delimiter: a;"b;c" splits inside the quotes. CR and LF each end a field, so "x\r\ny" has an
    // empty second field and y is the third. A zero character separates as well, and index 0 reads
    // the first field.
    const Row rows[] = {
        {"a;'b c'; d", 1, "a"},
        {"a;'b c'; d", 2, "b c"},
        {"a;'b c'; d", 3, "d"},
        {"a;'b c'; d", 4, ""},
        {"a;'b c'; d", 0, "a"},
        {" \"q\" ;x", 1, "q"},
        {"'x\";y", 1, "'x\""},
        {"x\r\ny", 2, ""},
        {"x\r\ny", 3, "y"},
        {"a;\"b;c\"", 2, "\"b"},
        {"", 1, ""},
        {std::string("a\0b", 3), 2, "b"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(GetTrimmedField(r.text, r.index, ';'), r.expected) << r.text << " #" << r.index;
        // Both functions must agree on every row; they differ in the order of their arguments.
        EXPECT_EQ(ExtractTrimmedField(r.index, r.text, ';'), r.expected) << r.text << " #" << r.index;
    }
}

TEST(qdStringHelpers, CountDelimitedFields) {
    struct Row {
        std::string text;
        int expected;
    };
    // Counts by the same separators as the field functions: CR LF adds two fields and quotes
    // protect nothing. Empty text has 0 fields, while a lone delimiter has two empty ones.
    const Row rows[] = {{"", 0},
                        {"a", 1},
                        {"a;b;c", 3},
                        {"line 1\nline 2", 2},
                        {"a\r\nb", 3},
                        {"a;\"b;c\";d", 4},
                        {std::string("a\0b", 3), 2},
                        {";", 2}};
    for (const auto& r : rows) EXPECT_EQ(CountDelimitedFields(r.text, ';'), r.expected) << r.text;
}

TEST(qdStringHelpers, IsValidDateTime) {
    struct Row {
        const char* text;
        bool expected;
    };
    // The form alone is not enough: 31.02.2024 is rejected because February has no such day.
    const Row rows[] = {
        {"24.12.2024", true}, {"24.12.2024 13:45", true}, {"31.02.2024", false}, {"abc", false}, {"", false}};
    for (const auto& r : rows) EXPECT_EQ(IsValidDateTime(r.text), r.expected) << r.text;
}

TEST(qdStringHelpers, ReplaceTextAllNoCase) {
    struct Row {
        const char* text;
        const char* pattern;
        const char* replacement;
        const char* expected;
    };
    // Inserted text is not searched again; otherwise replacing "a" by "ba" would never end.
    // Matches are taken from the left without overlap, so "aaa" with "aa" gives "ba". Case is
    // ignored for umlauts too.
    const Row rows[] = {
        {"Aa-aa", "a", "ba", "baba-baba"},
        {"abc", "", "x", "abc"},
        {"Hello", "L", "l", "Hello"},
        {"\xC3\x84rger \xC3\xA4rger", "\xC3\xA4", "ae", "aerger aerger"},
        {"aaa", "aa", "b", "ba"},
        {"line\nline\n", "\n", "\r\n", "line\r\nline\r\n"},
        {"x", "xyz", "a", "x"},
        {"Xaa", "A", "b", "Xbb"},
    };
    for (const auto& r : rows) EXPECT_EQ(ReplaceTextAllNoCase(r.text, r.pattern, r.replacement), r.expected) << r.text;
}

TEST(qdStringHelpers, WildcardMatch) {
    struct Row {
        std::string text;
        std::string pattern;
        bool exact;
        bool noCase;
    };
    // The pattern must cover the whole text, so "a*b" does not match "abc". "?" takes one
    // character, even one of two bytes. The literals before "b" and "B" are split because these
    // letters are hex digits and would be read into the escape. The rows with 300 letters have
    // many stars, where plain backtracking would take extremely long on the failing one.
    const Row rows[] = {
        {"REPORT_2024", "REPORT_*", true, true},
        {"REPORT_2024", "REPORT_?", false, false},
        {"REPORT_2", "REPORT_?", true, true},
        {"report_1", "REPORT_?", false, true},
        {"", "*", true, true},
        {"", "", true, true},
        {"a", "", false, false},
        {"abc", "a*c", true, true},
        {"abc", "a*b", false, false},
        {"aXBYc", "a*b*c", false, true},
        {"axbyc", "a*b*c", true, true},
        {"\xC3\xA4", "?", true, true},
        {"\xC3\xA4"
         "b",
         "\xC3\x84"
         "B",
         false, true},
        {std::string(300, 'a'), "*a*a*a*a*a*a*a*a*b", false, false},
        {std::string(300, 'a') + "b", "*a*a*a*a*a*a*a*a*b", true, true},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(WildcardMatch(r.text, r.pattern), r.exact) << r.text << " ~ " << r.pattern;
        EXPECT_EQ(MatchesWildcardText(r.text, r.pattern), r.noCase) << r.text << " ~ " << r.pattern;
    }
}

TEST(qdStringHelpers, FirstDifferencePos) {
    struct Row {
        const char* a;
        const char* b;
        int expected;
    };
    // Counts characters from 1. -1 also comes back when one text is the beginning of the other, so
    // it does not mean that the two are equal.
    const Row rows[] = {{"abc", "abd", 3}, {"abc", "abc", -1}, {"ab", "abc", -1},
                        {"", "x", -1},     {"x", "y", 1},      {"\xC3\xA4x", "\xC3\xA4y", 2}};
    for (const auto& r : rows) EXPECT_EQ(FirstDifferencePos(r.a, r.b), r.expected) << r.a << "/" << r.b;
}

TEST(qdStringHelpers, ScrambledPasswordFormatIsStable) {
    // A stored value: the constants of the scrambler must never change.
    EXPECT_EQ(UnscrambleText(HexToString("1DE436AA5BEE"), PrintPasswordKeyDefault), "Geheim");
    // Both directions are checked against the fixed text, since a round trip alone would still
    // pass if both functions changed together.
    EXPECT_EQ(StringToHex(ScrambleText("Geheim", PrintPasswordKeyDefault)), "1DE436AA5BEE");
}

TEST(qdStringHelpers, ScrambledPasswordReadsBack) {
    struct Row {
        std::string password;
        std::uint16_t key;
    };
    const Row rows[] = {{"Geheim", PrintPasswordKeyDefault},
                        {"p\xC3\xA4ss w\xC3\xB6rd!", PrintPasswordKeyDefault},
                        {"", PrintPasswordKeyDefault},
                        {"aaaaaaaaaaaaaaaa", 1},
                        {std::string("\x01\x7F", 2), 65535}};
    for (const auto& r : rows) {
        const std::string stored = StringToHex(ScrambleText(r.password, r.key));
        // Two digits per character means that each scrambled character keeps a code up to 255; a
        // larger one would take four digits and could not be read back.
        EXPECT_EQ(stored.size(), 2 * static_cast<std::size_t>(Utf8Length(r.password))) << r.password;
        EXPECT_EQ(UnscrambleText(HexToString(stored), r.key), r.password) << r.password;
        // Empty text stays empty under any key, so it cannot show a difference. For key 65535 the
        // cast below wraps the next key to 0.
        if (!r.password.empty()) {
            EXPECT_NE(UnscrambleText(HexToString(stored), static_cast<std::uint16_t>(r.key + 1)), r.password);
        }
    }
}

} // namespace
} // namespace hl
