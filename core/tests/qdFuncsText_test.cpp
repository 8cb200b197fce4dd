/*
 * Checks the text helpers against tables of input and expected result: delimited fields,
 * wildcards, trimming, shortening, phone numbers, replacing, file names and word wrap. Most tables
 * run through one loop that prints the input when a row fails, so a new case is one more row.
 * Field numbers and character positions count from 1, and widths count characters rather than
 * UTF-8 bytes. The rows also fix the edge cases, such as empty text, open quotes and limits too
 * small for the result.
 */
#include "core/HLFormatSettings.h"
#include "core/qdFuncsText.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace hl {
namespace {

// Three fields, the middle one quoted because it contains the separator.
const std::string kFields = "a;\"b;c\";d";

TEST(qdFuncsText, GetDelimitedField) {
    struct Row {
        std::string text;
        int field;
        std::string expected;
    };
    // Numbers below 1 read the first field, numbers past the end give an empty text. Quotes count
    // only at the very start of a field: a blank before them keeps them as text, and an open quote
    // keeps the separators after it as text too. CR, LF and the zero byte also separate, so "b" in
    // "a\r\nb" is field 3, after an empty field 2.
    const Row rows[] = {
        {kFields, 1, "a"},
        {kFields, 2, "b;c"},
        {kFields, 3, "d"},
        {kFields, 4, ""},
        {kFields, 0, "a"},
        {kFields, -1, "a"},
        {"", 1, ""},
        {"", 0, ""},
        {"\"x\";y", 1, "x"},
        {" \"x\" ;y", 1, " \"x\" "},
        {"a;;b", 2, ""},
        {"a;;b", 3, "b"},
        {"a\r\nb", 3, "b"},
        {"\"open;x", 1, "\"open;x"},
        {"\"open;x", 2, ""},
        {"\"\"", 1, ""},
        {"\"a\"\"b\";c", 1, "a\"\"b"},
        {"\"a\"\"b\";c", 2, "c"},
        {std::string("a\0b", 3), 2, "b"},
        {"x;", 2, ""},
        {"x;", 3, ""},
    };
    for (const auto& r : rows)
        EXPECT_EQ(GetDelimitedField(r.text, r.field, ';'), r.expected) << r.text << " #" << r.field;
    // This form takes the field number first and lets the caller choose the quote character.
    EXPECT_EQ(ExtractDelimitedField(1, "'a;b';c", ';', '\''), "a;b");
    EXPECT_EQ(ExtractDelimitedField(2, "'a;b';c", ';', '\''), "c");
    // The count goes by separators and ignores quotes: three semicolons make 4, although reading
    // by number finds three fields.
    EXPECT_EQ(CountDelimitedFields(kFields, ';'), 4);
}

TEST(qdFuncsText, DelimitedIntegersAndCounts) {
    struct Row {
        const char* text;
        int field;
        int expected;
    };
    // Text that is no number and a missing field both give 0, so the result alone cannot tell them
    // from a real 0. Blanks around the number are accepted.
    const Row rows[] = {{"1;22;x", 2, 22}, {"1;22;x", 3, 0}, {"1;22;x", 4, 0}, {" 7 ;8", 1, 7}, {"-3", 1, -3}};
    for (const auto& r : rows) EXPECT_EQ(GetDelimitedFieldInt(r.text, r.field, ';'), r.expected) << r.text;
    EXPECT_EQ(CountFieldsByChar("", ','), 0);
    EXPECT_EQ(CountFieldsByChar("a", ','), 1);
    EXPECT_EQ(CountFieldsByChar("a,b,,c", ','), 4);
    // Line breaks do not separate here, unlike in GetDelimitedField.
    EXPECT_EQ(CountFieldsByChar("a\nb", ','), 1);
}

TEST(qdFuncsText, SplitFirstItemAndSplitAtText) {
    struct Row {
        const char* text;
        const char* separator;
        const char* item;
        const char* rest;
    };
    // The item is returned and the text is left holding the rest. Just one character is taken off
    // after the item, so "::" leaves ":b". Single or double quotes are removed when they match; a
    // pair like "\"q'" stays. An empty separator takes the whole text.
    const Row first[] = {
        {"a;b;c", ";", "a", "b;c"}, {"abc", ";", "abc", ""},      {"\"x y\";z", ";", "x y", "z"},
        {"'q';z", ";", "q", "z"},   {"a::b", "::", "a", ":b"},    {"", ";", "", ""},
        {"a;b", "", "a;b", ""},     {"\"q';z", ";", "\"q'", "z"}, {"\"x\"", ";", "x", ""},
    };
    for (const auto& r : first) {
        // A copy is needed, because the call changes its argument.
        std::string text = r.text;
        EXPECT_EQ(SplitFirstItem(text, r.separator), r.item) << r.text;
        EXPECT_EQ(text, r.rest) << r.text;
    }
    // Here the whole separator is removed and quotes are kept, so the two functions cannot be
    // swapped for each other.
    const Row at[] = {{"a::b", "::", "a", "b"}, {"\"x\"::y", "::", "\"x\"", "y"}, {"ab", "::", "ab", ""}};
    for (const auto& r : at) {
        std::string text = r.text;
        EXPECT_EQ(SplitAtText(text, r.separator), r.item) << r.text;
        EXPECT_EQ(text, r.rest) << r.text;
    }
}

TEST(qdFuncsText, MatchesWildcard) {
    struct Row {
        std::string name;
        std::string mask;
        bool expected;
    };
    // "?" needs exactly one character, while "*" also accepts none. "*.*" and "a*.*" match names
    // without a dot. An empty mask matches nothing but an empty name. Case is ignored for umlauts
    // too. The last row has many ways to spread 40 letters over eight stars, which makes a matcher
    // that tries them all very slow.
    const Row rows[] = {
        {"192.168.0.17", "192.168.0.*", true},
        {"192.168.0.17", "192.168.1.?", false},
        {"192.168.1.7", "192.168.1.?", true},
        {"192.168.0.1", "192.168.0.1?", false},
        {"anything", "*.*", true},
        {"", "*.*", true},
        {"", "*", true},
        {"abc", "*.*", true},
        {"abc", "a*.*", true},
        {"abc.txt", "*.TXT", true},
        {"abc.txt", "a?c.*", true},
        {"abc", "*c", true},
        {"abc", "*b", false},
        {"abc", "ABC", true},
        {"abcd", "abc", false},
        {"abc", "abcd", false},
        {"x", "", false},
        {"", "", true},
        {"\xC3\xA4rger.doc", "\xC3\x84*.DOC", true},
        {std::string(1000, 'x'), "*", true},
        {std::string(300, 'a'), std::string(300, 'A'), true},
        {std::string(300, 'a'), std::string(299, 'a'), false},
        {std::string(40, 'a'), "*a*a*a*a*a*a*a*a*b", false},
    };
    for (const auto& r : rows) EXPECT_EQ(MatchesWildcard(r.name, r.mask), r.expected) << r.name << " ~ " << r.mask;
}

TEST(qdFuncsText, MatchesAnyWildcard) {
    struct Row {
        const char* name;
        const char* masks;
        bool expected;
    };
    const Row rows[] = {{" 10.0.0.5 ", "192.168.*; 10.0.0.*", true},
                        {"10.0.1.5", "192.168.*;10.0.0.*", false},
                        {"x", "", false},
                        {"report.PDF", "*.doc;*.pdf", true},
                        {"127.0.0.1", "127.0.0.1", true},
                        {"127.0.0.10", "127.0.0.1", false}};
    for (const auto& r : rows) EXPECT_EQ(MatchesAnyWildcard(r.name, r.masks), r.expected) << r.name << " ~ " << r.masks;
}

TEST(qdFuncsText, TrimmingAndPaddingTable) {
    using Fn = std::string (*)(std::string_view);
    struct Row {
        const char* name;
        Fn fn;
        const char* text;
        const char* expected;
    };
    // Both kinds of slash end up as "/", and a blank at the end is dropped before the slash is
    // checked. Line break trimming also removes blanks but stops at a tab. A tag runs from the
    // first "<" to the next ">", so "<<x>y>" leaves "y>", and an open "<" stays. In
    // EscapeAmpersands "|" also becomes "&&". The literal with "ä" is split because "b" would
    // count as a further hex digit.
    const Row rows[] = {
        {"AddTrailingBackslash", AddTrailingBackslash, "", "/"},
        {"AddTrailingBackslash", AddTrailingBackslash, "/tmp", "/tmp/"},
        {"AddTrailingBackslash", AddTrailingBackslash, "/tmp/ ", "/tmp/"},
        {"AddTrailingBackslash", AddTrailingBackslash, "a\\", "a/"},
        {"SlashesToBackslashes", SlashesToBackslashes, "a\\b/c", "a/b/c"},
        {"TrimTrailingLineBreaks", TrimTrailingLineBreaks, "a \r\n \n", "a"},
        {"TrimTrailingLineBreaks", TrimTrailingLineBreaks, "\r\n", ""},
        {"TrimTrailingLineBreaks", TrimTrailingLineBreaks, "a\tb\t", "a\tb\t"},
        {"TrimTrailingBlanks", TrimTrailingBlanks, " a  ", " a"},
        {"ReverseString", ReverseString, "abc", "cba"},
        {"ReverseString", ReverseString,
         "\xC3\xA4"
         "b",
         "b\xC3\xA4"},
        {"ReverseString", ReverseString, "", ""},
        {"GetFirstLine", GetFirstLine, "a\r\nb", "a"},
        {"GetFirstLine", GetFirstLine, "ab\nc", "ab"},
        {"GetFirstLine", GetFirstLine, "abc", "abc"},
        {"RemoveBlanks", RemoveBlanks, " a b ", "ab"},
        {"RemoveTags", RemoveTags, "<b>bold</b> text", "bold text"},
        {"RemoveTags", RemoveTags, "a < b", "a < b"},
        {"RemoveTags", RemoveTags, "<<x>y>", "y>"},
        {"RemoveTags", RemoveTags, "a<b>c<d", "ac<d"},
        {"RemoveTags", RemoveTags, "<>", ""},
        {"EscapeAmpersands", EscapeAmpersands, "Save & Close", "Save && Close"},
        {"EscapeAmpersands", EscapeAmpersands, "a|b&&c", "a&&b&&&&c"},
        {"ContainsAtSign", [](std::string_view t) { return std::string(ContainsAtSign(t) ? "1" : "0"); }, "a@b", "1"},
        {"ContainsAtSign", [](std::string_view t) { return std::string(ContainsAtSign(t) ? "1" : "0"); }, "ab", "0"},
    };
    for (const auto& r : rows) EXPECT_EQ(r.fn(r.text), r.expected) << r.name << "(" << r.text << ")";

    using CharFn = std::string (*)(std::string_view, char);
    struct CharRow {
        const char* name;
        CharFn fn;
        const char* text;
        char c;
        const char* expected;
    };
    // Blanks and separators mixed at the end go together. At the start, blanks before the
    // separators go, but a blank after the last one stays: " ;; a" gives " a".
    const CharRow charRows[] = {
        {"TrimTrailingSeparator", TrimTrailingSeparator, "a; ;;", ';', "a"},
        {"TrimTrailingSeparator", TrimTrailingSeparator, "a;b", ';', "a;b"},
        {"TrimLeadingSeparator", TrimLeadingSeparator, " ;; a", ';', " a"},
        {"TrimLeadingSeparator", TrimLeadingSeparator, ";a", ';', "a"},
        {"TrimLeadingSeparator", TrimLeadingSeparator, "  a", ';', "a"},
        {"EnsureTrailingChar", EnsureTrailingChar, "", ';', ";"},
        {"EnsureTrailingChar", EnsureTrailingChar, "a;", ';', "a;"},
        {"EnsureTrailingChar", EnsureTrailingChar, "a", ';', "a;"},
    };
    for (const auto& r : charRows) EXPECT_EQ(r.fn(r.text, r.c), r.expected) << r.name << "(" << r.text << ")";

    struct PadRow {
        const char* text;
        int width;
        const char* fill;
        const char* expected;
    };
    // The fill is repeated once per missing character whatever its length, so "x" with width 3 and
    // "ab" gives "ababx", five characters. Longer text is not cut, and "ä" counts as one.
    const PadRow pads[] = {{"7", 3, "0", "007"},
                           {"abcd", 3, "0", "abcd"},
                           {"\xC3\xA4", 3, "*", "**\xC3\xA4"},
                           {"x", 3, "ab", "ababx"},
                           {"", 2, " ", "  "}};
    for (const auto& r : pads) EXPECT_EQ(PadLeft(r.text, r.width, r.fill), r.expected) << r.text;
    // The first argument is a set of characters, not a text to search for; the second call shows
    // that a two-byte character is removed as a whole.
    EXPECT_EQ(RemoveChars("-/", "12-34/5"), "12345");
    EXPECT_EQ(RemoveChars("\xC3\xA4", "b\xC3\xA4r"), "br");
}

TEST(qdFuncsText, TruncateAndShorten) {
    struct Row {
        const char* text;
        int n;
        const char* end;
        const char* middle;
    };
    // The limit includes the three dots. In the middle form half the limit goes to the end and the
    // remainder to the front: for 10 that is 5 at the end, 10 - 3 - 5 = 2 at the front. Below 3
    // the dots still appear, so the result can be longer than the limit.
    const Row rows[] = {
        {"abcdefghijklmnop", 10, "abcdefg...", "ab...lmnop"},
        {"abc", 3, "abc", "abc"},
        {"abcd", 2, "...", "...d"},
        {"\xC3\xA4\xC3\xB6\xC3\xBC\xC3\xA4\xC3\xB6\xC3\xBC", 5, "\xC3\xA4\xC3\xB6...", "...\xC3\xB6\xC3\xBC"},
        {"", 0, "", ""},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(TruncateText(r.text, r.n), r.end) << r.text;
        EXPECT_EQ(TruncateTextMiddle(r.text, r.n), r.middle) << r.text;
    }
    struct PathRow {
        const char* path;
        int n;
        const char* expected;
    };
    // The file name is kept whole even when it exceeds the limit. In the first row "/report.pdf"
    // takes 11 characters and the dots 3, which leaves 30 - 14 = 16 for the front. Backslashes are
    // turned even when nothing is shortened.
    const PathRow paths[] = {
        {"/home/user/documents/projects/report.pdf", 30, "/home/user/docum.../report.pdf"},
        {"/a/b.txt", 30, "/a/b.txt"},
        {"C:\\x\\y.txt", 100, "C:/x/y.txt"},
        {"/abc/averyveryverylongfilename.txt", 10, ".../averyveryverylongfilename.txt"},
    };
    for (const auto& r : paths) EXPECT_EQ(ShortenPath(r.path, r.n), r.expected) << r.path;
}

TEST(qdFuncsText, FilterCharsFollowFormatSettings) {
    const TFormatSettings de = TFormatSettings::German();
    const TFormatSettings en = TFormatSettings::English();
    // What stays depends on the settings: the German date keeps dots, the English one slashes. For
    // numbers the sign and the decimal separator stay and the thousands separator goes, so the
    // same text gives "-1234,50" or "-1.23450". Callers must pass the settings the text was
    // written with.
    EXPECT_EQ(FilterDateChars("24.12.2024 (Di)", de), "24.12.2024");
    EXPECT_EQ(FilterDateChars("12/24/2024x", en), "12/24/2024");
    EXPECT_EQ(FilterNumberChars("-1.234,50 \xE2\x82\xAC", de), "-1234,50");
    EXPECT_EQ(FilterNumberChars("-1.234,50", en), "-1.23450");
}

TEST(qdFuncsText, NormalizePhoneNumber) {
    struct Row {
        const char* number;
        bool zeros;
        const char* expected;
    };
    // The flag chooses the international prefix: "00" when set, otherwise "+". A single leading
    // zero is part of the number and stays, as does the zero in brackets. The last rows show that
    // an empty text and a lone "+" are left as they are.
    const Row rows[] = {
        {"+49 (0)171 234", false, "+490171234"},
        {"+0049 171", false, "+049171"},
        {"0049 171 2", false, "+491712"},
        {"+49 171", true, "0049171"},
        {"+049 1", true, "00491"},
        {"0171-234", false, "0171234"},
        {"", false, ""},
        {"+", false, "+"},
    };
    for (const auto& r : rows) EXPECT_EQ(NormalizePhoneNumber(r.number, r.zeros), r.expected) << r.number;
}

TEST(qdFuncsText, RandomDigitsArrayAndBuffer) {
    const std::string digits = RandomDigits(200);
    ASSERT_EQ(digits.size(), 200u);
    // Zero is left out, so the text cannot lose leading digits when it is read as a number.
    for (char c : digits) EXPECT_TRUE(c >= '1' && c <= '9') << c;
    EXPECT_EQ(RandomDigits(0), "");
    EXPECT_EQ(RandomDigits(-2), "");

    std::vector<std::string> array{"a"};
    AppendToStringArray(array, "b");
    EXPECT_EQ(array, (std::vector<std::string>{"a", "b"}));

    std::array<unsigned char, 8> buffer{1, 2, 3, 4, 5, 6, 7, 8};
    // The result is the pointer passed in. With a size of 6 the last two bytes must keep their
    // values, which shows that nothing is written past the given size.
    EXPECT_EQ(ZeroBuffer(buffer.data(), 6), buffer.data());
    EXPECT_EQ(buffer, (std::array<unsigned char, 8>{0, 0, 0, 0, 0, 0, 7, 8}));
}

TEST(qdFuncsText, ReplaceTextAll) {
    struct Row {
        const char* text;
        const char* find;
        const char* replacement;
        const char* expected;
    };
    // The search ignores case, and the replacement is inserted as given. An empty search text
    // leaves the text alone; it would otherwise match at each position.
    const Row rows[] = {
        {"Xaa", "A", "b", "Xbb"},
        {"Aa-aa", "a", "ba", "baba-baba"},
        {"Xaa", "a", "aa", "Xaaaa"}, // every original "a" replaced, nothing inserted searched again
        {"a\nb\nc", "\n", "\r\n", "a\r\nb\r\nc"},
        {"abc", "", "x", "abc"},
        {"", "a", "x", ""},
    };
    for (const auto& r : rows) EXPECT_EQ(ReplaceTextAll(r.text, r.find, r.replacement), r.expected) << r.text;
    // The search runs from left to right without overlap: "aaa" with "aa" replaced by "b" gives
    // "ba".
    const Row exact[] = {
        {"aAa", "a", "b", "bAb"}, {"aaa", "aa", "b", "ba"}, {"x", "", "y", "x"}, {"abab", "ab", "", ""}};
    for (const auto& r : exact) EXPECT_EQ(ReplaceAllCaseSensitive(r.text, r.find, r.replacement), r.expected) << r.text;
}

TEST(qdFuncsText, MakeValidFileName) {
    struct Row {
        const char* text;
        bool keepPath;
        bool dots;
        const char* expected;
    };
    // With keepPath the folder part is left untouched, including its dots; without it the slashes
    // become underscores as well. The dots flag also replaces the dot before the extension.
    // Joining pairs twice turns 8 underscores into 4 and then 2, but 4 into a single one.
    const Row rows[] = {
        {"a:b*c?.txt", false, false, "a_b_c_.txt"},
        {"a:b*c?.txt", false, true, "a_b_c_txt"},
        {"/tmp/x/re:port.txt", true, false, "/tmp/x/re_port.txt"},
        {"/tmp/x/re:port.txt", false, false, "_tmp_x_re_port.txt"},
        {"/tmp/x.y/a.b", true, true, "/tmp/x.y/a_b"},
        {"a<<>>b", false, false, "a_b"},
        {"a||||||||b", false, false, "a__b"}, // pairs are joined twice, not until none is left
        {"Quote \"x\" | y\\z", false, false, "Quote _x_ _ y_z"},
        {"", true, true, ""},
    };
    for (const auto& r : rows) EXPECT_EQ(MakeValidFileName(r.text, r.keepPath, r.dots), r.expected) << r.text;
}

TEST(qdFuncsText, InvalidFileNameChars) {
    struct Row {
        const char* text;
        int pos;
        const char* what;
    };
    // The position counts characters from 1, with 0 for a valid name. Characters are searched one
    // kind after the other, so the result need not be the leftmost: in "a/b:c" the colon at 4 is
    // reported before the slash at 2.
    const Row rows[] = {
        {"abc", 0, ""},
        {".hidden", 1, "\".\" an erster Stelle"},
        {"a/b:c", 4, ":"},
        {"a|b", 2, "|"},
        {"a*b/c", 4, "/"},
        {"a\\b*c", 4, "\\"}, // the position tests the asterisk first, the text the backslash
        {"\xC3\xA4:x", 2, ":"},
        {"x\\y", 2, "\\"},
        {"", 0, ""},
    };
    // Position and text come from separate functions with their own order of tests, so a message
    // must not assume that both mean the same character.
    for (const auto& r : rows) {
        EXPECT_EQ(InvalidFileNameCharPos(r.text), r.pos) << r.text;
        EXPECT_EQ(InvalidFileNameCharText(r.text), r.what) << r.text;
    }
}

TEST(qdFuncsText, WordWrapText) {
    struct Row {
        const char* text;
        int width;
        int indent;
        const char* prefix;
        bool indentFirst;
        const char* expected;
    };
    // The width includes prefix and indent. With width 10 and indent 2, 8 characters remain, so
    // "four five" with 9 is split. Words too long for a line are cut one short of the width: 12
    // letters at width 5 give three lines of 4. A line takes at least one character even if prefix
    // and indent use up the width, otherwise wrapping would not end. Line ends of either kind come
    // out as CR LF, and an empty text gets no prefix.
    const Row rows[] = {
        {"one two three four", 10, 0, "", false, "one two\r\nthree four"},
        {"abcdefghijkl", 5, 0, "", false, "abcd\r\nefgh\r\nijkl"},
        {"abcde fghij", 5, 0, "", false, "abcd\r\ne\r\nfghij"},
        {"ab\r\ncd", 10, 0, "", false, "ab\r\ncd"},
        {"ab\rcd", 10, 0, "", false, "ab\r\ncd"},
        {"one two three four five", 10, 2, "> ", false, "> one two\r\n>   three\r\n>   four\r\n>   five"},
        {"one two three four five", 10, 2, "", true, "  one two\r\n  three\r\n  four\r\n  five"},
        {"", 10, 0, "> ", false, ""},
        {"short", 10, 0, "", false, "short"},
        {"abc", 1, 0, "", false, "a\r\nbc"},
        {"abc", 3, 5, "", true, "     a\r\n     bc"},
        {"\xC3\xA4\xC3\xB6\xC3\xBC \xC3\xA4\xC3\xB6\xC3\xBC", 4, 0, "", false,
         "\xC3\xA4\xC3\xB6\xC3\xBC\r\n\xC3\xA4\xC3\xB6\xC3\xBC"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(WordWrapText(r.text, r.width, r.indent, r.prefix, r.indentFirst), r.expected) << r.text;
}

} // namespace
} // namespace hl
