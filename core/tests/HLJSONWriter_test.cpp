// The JSON string literals and numbers that replies are written from.
#include "core/HLJSONWriter.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace hl {
namespace {

TEST(JSONWriter, QuotesEveryCharacterBelow32OrAbove127AsUnits) {
    struct Case {
        std::string text, quoted;
    };
    const std::vector<Case> cases = {
        {"", R"("")"},
        {"a\"b\\c/", R"("a\"b\\c/")"},
        {std::string("\x01\n\x1f", 3), R"("\u0001\u000a\u001f")"},
        // 127 is no character above 127: it stands for itself, in a short text and in a long one read by words
        {std::string("a\x7f~", 3), std::string("\"a\x7f~\"")},
        {std::string("abcdefgh\x7fijklmnopq\x01"), std::string("\"abcdefgh\x7fijklmnopq\\u0001\"")},
        {std::string("\0", 1), R"("\u0000")"},
        {"Grüße", R"("Gr\u00fc\u00dfe")"},
        {"€", R"("\u20ac")"},
        {"\xF0\x9F\x98\x80", R"("\ud83d\ude00")"},
        // Bytes that start no well-formed sequence stand for U+FFFD each.
        {"\xff", R"("\ufffd")"},
        {"\xC3", R"("\ufffd")"},
        {"\xE2\x82", R"("\ufffd\ufffd")"},
        {"\x80x", R"("\ufffdx")"},
        {"\xC0\x80", R"("\ufffd\ufffd")"},
        {"\xED\xA0\x80", R"("\ufffd\ufffd\ufffd")"},
    };
    for (const Case& c : cases) EXPECT_EQ(HLJSONQuote(c.text), c.quoted) << c.quoted;
}

// Long texts are written piece by piece: characters of every kind on and across the pieces' edges read as they do
// alone, and what was in the buffer before stays.
TEST(JSONWriter, LongTextsQuoteAsTheirCharactersDo) {
    struct Unit {
        std::string text, quoted;
    };
    const std::vector<Unit> units = {
        {"a", "a"},
        {"\"", "\\\""},
        {"\n", "\\u000a"},
        {"\xC3\xBC", "\\u00fc"},
        {"\xE2\x82\xAC", "\\u20ac"},
        {"\xF0\x9F\x98\x80", "\\ud83d\\ude00"},
        {"\xFF", "\\ufffd"},
    };
    for (std::size_t lead = 500; lead < 520; ++lead) {
        for (const Unit& u : units) {
            SCOPED_TRACE(lead);
            std::string text(lead, 'x'), quoted = "\"" + std::string(lead, 'x');
            for (int k = 0; k < 300; ++k) {
                text += u.text;
                quoted += u.quoted;
            }
            quoted += '"';
            std::string out = "[";
            HLJSONQuoteTo(out, text);
            EXPECT_EQ(out, "[" + quoted);
        }
    }
}

TEST(JSONWriter, NumbersInTheShortestFormThatReadsBack) {
    struct Case {
        double value;
        const char* text;
    };
    const std::vector<Case> cases = {
        {0, "0"}, {1, "1"}, {-2.5, "-2.5"}, {0.1, "0.1"}, {1e21, "1e+21"}, {46000.25, "46000.25"}, {-0.0, "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HLJSONNumber(c.value), c.text) << c.text;
        std::string out = "[";
        HLJSONNumberTo(out, c.value);
        EXPECT_EQ(out, std::string("[") + c.text);
    }
    EXPECT_EQ(HLJSONNumber(std::numeric_limits<double>::infinity()), "0");
    EXPECT_EQ(HLJSONNumber(std::numeric_limits<double>::quiet_NaN()), "0");
}

} // namespace
} // namespace hl
