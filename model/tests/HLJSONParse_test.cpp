// labels: unit
// The flat object reader against the full parser: every text it takes reads member for member as the parser reads it
// (the last of several members of one name counts), the rarer forms of JSON are left to the parser, and a text that
// is no JSON is refused by both.
#include "core/HLJSONParse.h"
#include "model/HLObjectMapping.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace hl {
namespace {

// Receives the members during the flat read and keeps them for comparison afterwards. The string
// values are held as views, so the JSON text and the scratch buffer must outlive this object's use
// and stay unmodified.
class TCollected final : public THLJSONMembers {
public:
    std::map<std::string, THLJSONScalar> Last;
    // String values in order of arrival, repeated names included, so that a test can look at where
    // each view points.
    std::vector<std::string_view> Texts;
    void Member(std::string_view key, const THLJSONScalar& value) override {
        Last[std::string(key)] = value;
        if (value.Kind == boost::json::kind::string) Texts.push_back(value.Text);
    }
};

void ExpectSame(const THLJSONScalar& flat, const boost::json::value& parsed) {
    // The kinds must agree before a value is fetched, so a mismatch leaves this function at once;
    // the caller's loop goes on with the next member.
    ASSERT_EQ(flat.Kind, parsed.kind());
    switch (parsed.kind()) {
    case boost::json::kind::string:
        EXPECT_EQ(flat.Text, std::string_view(parsed.get_string().data(), parsed.get_string().size()));
        break;
    case boost::json::kind::int64:
        EXPECT_EQ(flat.Int, parsed.get_int64());
        break;
    case boost::json::kind::double_:
        // The bits are compared because -0.0 == 0.0 would hide a lost sign. It also demands
        // exactly the parser's rounding, down to the last bit.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(flat.Double), std::bit_cast<std::uint64_t>(parsed.get_double()));
        break;
    case boost::json::kind::bool_:
        EXPECT_EQ(flat.Bool, parsed.get_bool());
        break;
    default:
        break;
    }
}

// Taken: both read the text and their members are compared. LeftToTheParser: the flat reader
// declines but the parser accepts. NoJSON: both refuse. NotTaken: the flat reader declines and the
// parser's answer is not checked.
enum class TRead { Taken, LeftToTheParser, NotTaken, NoJSON };

struct TCase {
    // A std::string and not a char pointer, because the last case ends with a NUL character that
    // has to reach both readers.
    std::string json;
    TRead read;
};

// Builds a long value that switches between escaped and plain stretches. Every third round, 267 of
// 800, adds escapes that decode to 8 bytes; the other 533 add 12 plain bytes, so "a" decodes to
// 8532 bytes. The member "b" follows with 5000 bytes and no escape.
std::string LongEscapedText() {
    std::string json = "{\"a\":\"";
    for (int i = 0; i < 800; ++i) json += i % 3 ? "plain words " : "\\n\\u00e9\\ud83d\\ude00\\\"";
    return json + "\",\"b\":\"" + std::string(5000, 'x') + "\"}";
}

TEST(FlatJSONObject, ReadsAsTheParserDoesOrLeavesTheTextToIt) {
    // The flat reader's limits are narrower than JSON's: integers of 18 digits are taken, while
    // 1234567890123456789 with 19 is left to the parser although it fits into 64 bits. A row with
    // a new form needs the right TRead, since declining valid JSON and refusing broken JSON are
    // checked separately.
    const std::vector<TCase> cases = {
        {"{}", TRead::Taken},
        {" \r\n\t{ \"a\" : \"x\" ,\r\n\t\"b\":null } \n", TRead::Taken},
        {R"({"a":"plain","b":"\u00fc\u20AC\ud83d\ude00","c":"\"\\\/\b\f\n\r\t","d":"one \u0041 two"})", TRead::Taken},
        {R"({"\u0061":1,"a":2,"b":3,"a":"last"})", TRead::Taken},
        {R"({"a":"\u0000","b":"x\u007f"})", TRead::Taken},
        {"{\"a\":\"M\xC3\xBCller \xE2\x82\xAC \xF0\x9F\x98\x80 \x7F\"}", TRead::Taken},
        {R"({"a":0,"b":-0,"c":999999999999999999,"d":-999999999999999999,"e":1.5e300,"f":5e-324})", TRead::Taken},
        {R"({"a":-0.0,"b":1E+2,"c":0.1,"d":2.5e-3,"e":1e0,"f":0e5,"g":123456789012345678901234.5})", TRead::Taken},
        {R"({"a":true,"b":false,"c":null})", TRead::Taken},
        {LongEscapedText(), TRead::Taken},
        {R"({"a":{}})", TRead::LeftToTheParser},
        {R"({"a":1,"b":[1,{"c":2}]})", TRead::LeftToTheParser},
        {R"({"a":1234567890123456789})", TRead::LeftToTheParser},
        {R"({"a":-9223372036854775808})", TRead::LeftToTheParser},
        {R"({"a":18446744073709551615})", TRead::LeftToTheParser},
        {R"({"a":1e400})", TRead::LeftToTheParser},
        // the parser refuses an exponent beyond the int range, so the flat reader leaves every long one to it
        {R"({"a":0e999999999,"b":-0e-999999999,"c":1e-000000000000000000005})", TRead::Taken},
        {R"({"a":1e2147483647})", TRead::LeftToTheParser},
        {R"({"a":-0e77777777777777777777777777777777777777})", TRead::NoJSON},
        {R"({"a":1.5e-2147483648})", TRead::NoJSON},
        {"[1]", TRead::LeftToTheParser},
        {"\"x\"", TRead::LeftToTheParser},
        {"1", TRead::LeftToTheParser},
        {R"({"a":"\ud800"})", TRead::NotTaken},
        {R"({"a":"\udc00"})", TRead::NotTaken},
        {R"({"a":"\ud800\u0041"})", TRead::NotTaken},
        {R"({"a":"\ude00\ud83d"})", TRead::NotTaken},
        {"", TRead::NoJSON},
        {"{", TRead::NoJSON},
        {R"({"a":1,})", TRead::NoJSON},
        {R"({,"a":1})", TRead::NoJSON},
        {R"({"a":01})", TRead::NoJSON},
        {R"({"a":1.})", TRead::NoJSON},
        {R"({"a":1.e5})", TRead::NoJSON},
        {R"({"a":1e})", TRead::NoJSON},
        {R"({"a":-})", TRead::NoJSON},
        {R"({"a":.5})", TRead::NoJSON},
        {R"({"a":+1})", TRead::NoJSON},
        {"{\"a\":\"\x01\"}", TRead::NoJSON},
        {"{\"a\":\"\xC3\"}", TRead::NoJSON},
        {"{\"a\":\"\xC3x\"}", TRead::NoJSON},
        {"{\"a\":\"\xC0\x80\"}", TRead::NoJSON},
        {"{\"a\":\"\xED\xA0\x80\"}", TRead::NoJSON},
        {"{\"a\":\"\xF4\x90\x80\x80\"}", TRead::NoJSON},
        {"{\"a\":\"\xFF\"}", TRead::NoJSON},
        {"{\"\xC3\":1}", TRead::NoJSON},
        {R"({"a":"\x"})", TRead::NoJSON},
        {R"({"a":"\u12g4"})", TRead::NoJSON},
        {R"({"a":"\u12"})", TRead::NoJSON},
        {R"({"a":tru})", TRead::NoJSON},
        {R"({"a":nulll})", TRead::NoJSON},
        {R"({"a":1} x)", TRead::NoJSON},
        {R"({"a":1}{})", TRead::NoJSON},
        {R"({a:1})", TRead::NoJSON},
        {R"({"a" 1})", TRead::NoJSON},
        {R"({"a":"x})", TRead::NoJSON},
        {R"({"a":"x"})" + std::string(1, '\0'), TRead::NoJSON},
    };
    // One buffer serves all the cases in turn, so a call must cope with what an earlier one left
    // in it.
    std::string scratch;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.json.substr(0, 80));
        TCollected flat;
        const bool taken = HLParseFlatJSONObject(c.json, flat, scratch);
        boost::json::value parsed;
        const bool json = HLParseJSON(c.json, parsed);
        EXPECT_EQ(taken, c.read == TRead::Taken);
        // These are the rows with surrogates that form no valid pair; just the flat reader's
        // refusal is required for them.
        if (c.read == TRead::NotTaken) continue;
        EXPECT_EQ(json, c.read != TRead::NoJSON);
        // The checks above do not stop the test, so this keeps a failed row from comparing members
        // that one side never read.
        if (!taken || !json) continue;
        ASSERT_TRUE(parsed.is_object());
        const boost::json::object& object = parsed.get_object();
        // Equal counts, together with finding each flat key in the parsed object, prove that
        // neither side has a member the other lacks.
        ASSERT_EQ(flat.Last.size(), object.size());
        for (const auto& [key, value] : flat.Last) {
            SCOPED_TRACE(key);
            const boost::json::value* member = object.if_contains(key);
            ASSERT_NE(member, nullptr);
            ExpectSame(value, *member);
        }
    }
}

TEST(FlatJSONObject, TextsWithoutEscapesAreViewsIntoTheText) {
    const std::string json = R"({"a":"plain","b":"esc\naped","c":"plain too"})";
    TCollected flat;
    std::string scratch;
    ASSERT_TRUE(HLParseFlatJSONObject(json, flat, scratch));
    ASSERT_EQ(flat.Texts.size(), 3u);
    // Tells by address whether a view lies within the JSON text, which a comparison of the
    // characters could not show.
    const auto inside = [&](std::string_view v) {
        return v.data() >= json.data() && v.data() + v.size() <= json.data() + json.size();
    };
    EXPECT_TRUE(inside(flat.Texts[0]));
    // The escape takes two characters in the text and one in the value, so the decoded string
    // exists nowhere in the input and has to be stored elsewhere.
    EXPECT_FALSE(inside(flat.Texts[1]));
    EXPECT_EQ(flat.Texts[1], "esc\naped");
    EXPECT_TRUE(inside(flat.Texts[2]));
}

TEST(DateTimeISOUTC, WrittenAtTheEdgesOfTheCalendar) {
    struct Case {
        TDateTime value;
        const char* text;
    };
    // The value counts days from 1899-12-30, with the fraction as the time of day, and is written
    // without a zone shift. In the last row .25 is 06:00 and 1.5 / 86400 adds one and a half
    // seconds. That sum has no exact binary form, so the milliseconds must be rounded to reach
    // .500 reliably.
    const std::vector<Case> cases = {
        {46000.5, "2025-12-09T12:00:00.000Z"},
        {0, "1899-12-30T00:00:00.000Z"},
        {-693593, "0001-01-01T00:00:00.000Z"},
        {2958465.5, "9999-12-31T12:00:00.000Z"},
        {45000.25 + 1.5 / 86400, "2023-03-15T06:00:01.500Z"},
    };
    for (const Case& c : cases) EXPECT_EQ(HLDateTimeToISOUTC(c.value), c.text) << c.text;
}

} // namespace
} // namespace hl
