// labels: unit
// The record mapping over a small record of every field kind: column lists, JSON and HTTP parameters in the three
// REST encodings, the REST text encoding itself, and the record object base (change detection, lists, identity).
#include "core/HLJSONParse.h"
#include "model/HLObject.h"
#include "model/HLObjectJSONArrays.h"

#include "core/HLException.h"
#include "core/qdFuncsScramble.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace hl {
namespace {

// The width of one byte matters: it limits the field to 0 to 255, which the test of the
// enumeration numbers relies on.
enum TSample : std::uint8_t { smFirst, smSecond, smThird };
// The names are in the order of the values, so a name's index is its number: "smThird" is 2.
constexpr std::string_view kSampleNames[] = {"smFirst", "smSecond", "smThird"};

// Brings the field kinds together in one record, so that each conversion is run by the same tests.
// typename is a keyword in C++, hence the trailing underscore, which the field table removes again
// for the outside name.
struct TSampleData {
    std::string sample_nr;
    std::string Text;
    std::int32_t count = 0;
    std::int64_t big = 0;
    bool active = false;
    TSample mode = smFirst;
    TDateTime lastchange = 0;
    double factor = 0;
    float share = 0;
    Currency price;
    std::string filecontent;
    std::string typename_;
    TDateTime datecreated = 0;
    TDateTime _lastread = 0;
    static const THLRecordType& TypeInfo();
    // active is false in the struct and true after SetDefaults, which shows whether the defaults
    // were applied.
    static void SetDefaults(TSampleData& d) { d.active = true; }
};

// The order here is the order of the JSON members and of the column lists. active is marked
// read-only and stays out of both column lists, while in JSON and in the parameters it appears
// like the others.
const THLFieldDef kSampleFields[] = {
    HL_FIELD(TSampleData, sample_nr, hlfInList | hlfPrimaryKey),
    HL_FIELD(TSampleData, Text, hlfInList),
    HL_FIELD(TSampleData, count, hlfInList),
    HL_FIELD(TSampleData, big),
    HL_FIELD(TSampleData, active, hlfInList | hlfReadOnly),
    HL_FIELD(TSampleData, mode, hlfNone, {}, kSampleNames),
    HL_DATETIME(TSampleData, lastchange, hlfInList),
    HL_FIELD(TSampleData, factor),
    HL_FIELD(TSampleData, share),
    HL_FIELD(TSampleData, price),
    HL_FIELD(TSampleData, filecontent),
    HL_FIELD_AS(TSampleData, typename_, "typename"),
    HL_DATETIME_COLUMN(TSampleData, datecreated, "date_created", hlfNone),
    HL_DATETIME(TSampleData, _lastread, hlfInList),
};

const THLRecordType& TSampleData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<TSampleData>("TSampleData", kSampleFields);
    return type;
}

class TSampleObject : public THLRecordObject<TSampleData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "sample"; }
};

// Restores the default encoding after each test.
class Mapping : public ::testing::Test {
protected:
    // The encoding is one setting for the whole process, so a test that leaves it changed would
    // affect the next one.
    void TearDown() override { HLSetRESTEncoding(1); }

    // The JSON text with the value of one member replaced.
    static std::string WithMember(std::string json, const std::string& member, const std::string& value) {
        // The value is taken to end at the next comma or closing brace, so this suits members
        // whose present value has neither, and sample_nr, with its braces, is not one of them. The
        // member must be in the text. From "count":-42 and the value 5 comes "count":5.
        const std::string key = "\"" + member + "\":";
        const std::size_t start = json.find(key) + key.size();
        const std::size_t end = json.find_first_of(",}", start);
        return json.replace(start, end - start, value);
    }

    // The values are chosen to show losses: big needs more than 32 bits, Text has a line break,
    // quotes, a backslash and letters beyond ASCII, the price uses all four decimals, and 1.25 and
    // 0.5 are exact in binary. _lastread stays 0.
    static TSampleData Filled() {
        TSampleData d;
        d.sample_nr = "{0D1E2F30-0000-4000-8000-000000000001}";
        d.Text = "Grüße\r\n\"zitiert\" \\";
        d.count = -42;
        d.big = 1234567890123;
        d.active = true;
        d.mode = smThird;
        d.lastchange = 46000.5;
        d.factor = 1.25;
        d.share = 0.5f;
        d.price = Currency::FromDouble(12.3456);
        d.filecontent = EncodeBytes64({0, 1, 255});
        d.typename_ = "Typ";
        d.datecreated = 45000.25;
        return d;
    }
};

TEST_F(Mapping, ColumnListsKeyAndChangeTime) {
    const THLRecordType& type = TSampleData::TypeInfo();
    // Of the fields marked for lists, active is missing because it is read-only and _lastread
    // because it is a local field without a column.
    EXPECT_EQ(RttiGetListFieldnames(type), "sample_nr,Text,count,lastchange");
    // The lists hold column names, so datecreated appears as date_created and typename_ as
    // typename.
    EXPECT_EQ(RttiGetObjectFieldnames(type),
              "sample_nr,Text,count,big,mode,lastchange,factor,share,price,filecontent,typename,date_created");
    EXPECT_EQ(RttiGetPrimaryKeyName(type), "sample_nr");
    TSampleData d = Filled();
    EXPECT_EQ(RttiGetPrimaryKeyValue(type, &d), d.sample_nr);
    EXPECT_EQ(RttiGetLastChange(type, &d), 46000.5);

    // A record whose only fields are a read-only and a local one has no column to name. Both lists
    // then become "*" and not an empty text, which would make a select statement invalid.
    static const THLFieldDef onlyReadOnly[] = {HL_FIELD(TSampleData, Text, hlfInList | hlfReadOnly),
                                               HL_DATETIME(TSampleData, _lastread, hlfInList)};
    const THLRecordType bare = HLMakeRecordType<TSampleData>("bare", onlyReadOnly);
    EXPECT_EQ(RttiGetListFieldnames(bare), "*");
    EXPECT_EQ(RttiGetObjectFieldnames(bare), "*");
    // Without a lastchange field the answer is 0, although the data passed has a change time.
    EXPECT_EQ(RttiGetLastChange(bare, &d), 0);
}

TEST_F(Mapping, JSONRoundTripsInEveryEncoding) {
    for (int encoding : {0, 1, 2}) {
        HLSetRESTEncoding(encoding);
        TSampleObject a;
        a.fields = Filled();
        // The own 6-bit encoding carries the characters up to U+00FF only.
        if (encoding != 1) a.fields.Text += " 🙂";
        const std::string json = a.ToJSONString();
        // The loop variable is unsigned on purpose: where char is signed, a byte from 128 on would
        // be negative and pass the comparison.
        for (unsigned char c : json) EXPECT_LT(c, 128) << "ASCII only, encoding " << encoding;
        TSampleObject b;
        ASSERT_EQ(b.FromJSONString(json), 0) << json;
        // Comparing the two whole texts covers every member at once; the single comparisons below
        // tell which field differs.
        EXPECT_EQ(b.ToJSONString(), json) << "encoding " << encoding;
        EXPECT_EQ(b.fields.Text, a.fields.Text) << "encoding " << encoding;
        EXPECT_EQ(b.fields.mode, smThird);
        EXPECT_EQ(b.fields.price, a.fields.price);
        EXPECT_EQ(b.fields.filecontent, a.fields.filecontent);
        EXPECT_EQ(b.fields.typename_, "Typ");
        // The lastchange of the filled record falls on noon exactly, so the milliseconds of the
        // ISO text lose nothing.
        EXPECT_NEAR(b.fields.lastchange, a.fields.lastchange, 1e-9);
    }
}

// Texts longer than any piece the writer and the reader take at once, with escapes throughout.
TEST_F(Mapping, LongTextsRoundTripInEveryEncoding) {
    std::string text;
    // Of the 3000 pieces 429 are the line break with a control character and the rest have 14
    // bytes, about 37,000 bytes in all. The literal is split before the "e" because that letter is
    // a hex digit and would otherwise be read as part of the escape before it.
    for (int i = 0; i < 3000; ++i)
        text += i % 7 ? "Gr\xC3\xBC\xC3\x9F"
                        "e \"x\" \\ "
                      : "\r\n\x01";
    for (int encoding : {0, 1, 2}) {
        HLSetRESTEncoding(encoding);
        TSampleObject a;
        a.fields = Filled();
        a.fields.Text = text;
        // Again without the character beyond U+00FF under encoding 1, which cannot carry it.
        if (encoding != 1) a.fields.Text += " \xF0\x9F\x99\x82";
        const std::string json = a.ToJSONString();
        TSampleObject b;
        ASSERT_EQ(b.FromJSONString(json), 0);
        EXPECT_EQ(b.fields.Text, a.fields.Text) << "encoding " << encoding;
        EXPECT_EQ(b.ToJSONString(), json) << "encoding " << encoding;
    }
}

TEST_F(Mapping, JSONForms) {
    struct Case {
        const char* name;
        int encoding;
        TDateTime lastchange;
        const char* member; // the expected "lastchange" member
    };
    // Rounding to milliseconds decides between null and a text: -0.49 ms becomes 0 and is written
    // as null, 0.5 ms becomes the first millisecond. Encoding 1 writes the day count itself, so
    // there 0 is a number.
    const std::vector<Case> cases = {
        {"encoding 1: a zero date-time is the number 0", 1, 0, "\"lastchange\":0"},
        {"encoding 0: a zero date-time is null", 0, 0, "\"lastchange\":null"},
        // the text has milliseconds: a date-time that they round to 0 reads back as 0, so it is null already
        {"encoding 2: a date-time a tiny fraction after zero is null", 2, 1e-300, "\"lastchange\":null"},
        {"encoding 0: a date-time under half a millisecond before zero is null", 0, -0.49 / MSecsPerDay,
         "\"lastchange\":null"},
        {"encoding 0: half a millisecond after zero is the first millisecond", 0, 0.5 / MSecsPerDay,
         "\"lastchange\":\"1899-12-30T00:00:00.001Z\""},
        {"encoding 2: ISO text taken as UTC", 2, 45658.5, "\"lastchange\":\"2025-01-01T12:00:00.000Z\""},
        {"encoding 1: the day count", 1, 45658.5, "\"lastchange\":45658.5"},
        {"encoding 0: every part with its leading zeros", 0, EncodeDateTime(2026, 3, 4, 5, 6, 7, 89),
         "\"lastchange\":\"2026-03-04T05:06:07.089Z\""},
    };
    for (const Case& c : cases) {
        HLSetRESTEncoding(c.encoding);
        TSampleObject o;
        o.fields.lastchange = c.lastchange;
        const std::string json = o.ToJSONString();
        EXPECT_NE(json.find(c.member), std::string::npos) << c.name << ": " << json;
        TSampleObject back;
        // Starts at a value that no case has, so a null or 0 that the reader passed over would not
        // be taken for a zero read.
        back.fields.lastchange = 1;
        ASSERT_EQ(back.FromJSONString(json), 0);
        // One millisecond of tolerance is needed because the ISO text drops what is finer; the
        // text written from the value read back must still be the same.
        EXPECT_NEAR(back.fields.lastchange, c.lastchange, 1 / MSecsPerDay) << c.name << ": to the millisecond";
        EXPECT_EQ(back.ToJSONString(), json) << c.name << ": read back, the object writes the same text";
    }

    HLSetRESTEncoding(0);
    TSampleObject o;
    o.fields.Text = "ä";
    EXPECT_NE(o.ToJSONString().find("\"Text\":\"\\u00e4\""), std::string::npos);
    // A search backwards from position 0 can match only at the start, so this asks for a prefix.
    EXPECT_EQ(o.ToJSONString().rfind("{\"sample_nr\":\"\",\"Text\"", 0), 0u) << "members in field order";

    // The object's text and the list writer's are the record mapping's, in every encoding (one without a form for
    // texts leaves all but the binary ones out).
    for (int encoding : {0, 1, 2, 3}) {
        HLSetRESTEncoding(encoding);
        TSampleObject filled;
        filled.fields = Filled();
        const THLRecordType& type = TSampleData::TypeInfo();
        EXPECT_EQ(filled.ToJSONString(), RttiFieldsToJSON(type, &filled.fields, encoding)) << encoding;
        std::string list = "[";
        // The writer is made once for the type and then appends one record after another; true
        // selects the in-list fields. It puts no separator between the records, as the expected
        // text shows, so the commas of an array are left to the caller.
        const THLRecordJSONWriter writer(type, true);
        writer.Append(list, &filled.fields, encoding);
        writer.Append(list, &o.fields, encoding);
        EXPECT_EQ(list, "[" + RttiListFieldsToJSON(type, &filled.fields, encoding) +
                            RttiListFieldsToJSON(type, &o.fields, encoding))
            << encoding;
    }
}

TEST_F(Mapping, JSONReading) {
    HLSetRESTEncoding(0);
    TSampleObject o;
    const std::string full = o.ToJSONString();
    const auto with = [&](const std::string& member, const std::string& value) {
        return WithMember(full, member, value);
    };
    // active is true from the defaults, so the false below proves that the member was read and not
    // skipped.
    ASSERT_EQ(o.FromJSONString(with("active", "true")), 0);
    EXPECT_FALSE(o.fields.active) << "JSON true reads as 0";
    ASSERT_EQ(o.FromJSONString(with("active", "1")), 0);
    EXPECT_TRUE(o.fields.active);
    // After the C++ and the JSON escapes the value holds a backslash and an r, then a backslash
    // and an n, as separate characters. Encoding 0 turns these four into a real line break.
    ASSERT_EQ(o.FromJSONString(with("Text", "\"a\\\\r\\\\nb\"")), 0);
    EXPECT_EQ(o.fields.Text, "a\r\nb") << "backslash r backslash n becomes a line break under encoding 0";
    HLSetRESTEncoding(1);
    // The same characters arrive encoded here and must come out unchanged, since this encoding
    // carries a line break without such a substitute.
    ASSERT_EQ(o.FromJSONString(with("Text", "\"" + Encode64("a\\r\\nb") + "\"")), 0);
    EXPECT_EQ(o.fields.Text, "a\\r\\nb") << "unchanged under encoding 1";
    ASSERT_EQ(o.FromJSONString(with("count", "\"x\"")), 0);
    EXPECT_EQ(o.fields.count, 0) << "no integer: 0";
    ASSERT_EQ(o.FromJSONString(with("factor", "\"2.5\"")), 0);
    EXPECT_EQ(o.fields.factor, 2.5);

    std::string withoutLastread = full;
    // _lastread is the last member, so cutting from its comma to the end takes the closing brace
    // along, which the next line puts back.
    withoutLastread.erase(withoutLastread.find(",\"_lastread\""), std::string::npos);
    withoutLastread += "}";
    EXPECT_EQ(o.FromJSONString(withoutLastread), 0) << "a local field may be missing";
    try {
        // The fields are looked up in their order, so with sample_nr present the first one missed
        // is Text, and the message names it.
        o.FromJSONString("{\"sample_nr\":\"x\"}");
        ADD_FAILURE() << "a missing member must raise";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "RttiSetValue(JSON->RTTI): Field not found: \"Text\"");
    }
    // A text that is no JSON gives the result 5, while proper JSON that is no object raises an
    // exception; callers have to handle both.
    EXPECT_EQ(o.FromJSONString("kein JSON"), 5);
    EXPECT_THROW(o.FromJSONString("[1,2]"), Exception);

    TSampleData list;
    // The reader for list fields is content with some of them: one in-list member is enough for 0,
    // and a text with none gives 5. A member outside the list, such as big, is passed over.
    EXPECT_EQ(RttiReadListFieldsFromJSON("{\"count\":7,\"big\":9}", TSampleData::TypeInfo(), &list, HLRESTEncoding()),
              0);
    EXPECT_EQ(list.count, 7);
    EXPECT_EQ(list.big, 0) << "not an in-list field";
    EXPECT_EQ(RttiReadListFieldsFromJSON("{\"big\":9}", TSampleData::TypeInfo(), &list, HLRESTEncoding()), 5);
    EXPECT_EQ(RttiListFieldsToJSON(TSampleData::TypeInfo(), &list, HLRESTEncoding()).find("\"big\""),
              std::string::npos);
}

// A record read from texts that differ from the one written in what the reader must take as JSON does: member order,
// repeated and unknown members, escapes, values of other kinds; a text that is no JSON leaves the record alone.
TEST_F(Mapping, JSONReadingTakesTheMembersAsTheParsedValueHasThem) {
    HLSetRESTEncoding(0);
    TSampleObject written;
    written.fields = Filled();
    const std::string full = written.ToJSONString();
    const auto with = [&](const std::string& member, const std::string& value) {
        return WithMember(full, member, value);
    };
    boost::json::value parsed;
    ASSERT_TRUE(HLParseJSON(full, parsed));
    boost::json::object reversed;
    const boost::json::object& members = parsed.as_object();
    // Walks backwards from the end, so the iterator is moved before it is used. The object keeps
    // the order of insertion, and its text then has the last member first.
    for (auto it = members.end(); it != members.begin();) {
        --it;
        reversed.emplace(it->key(), it->value());
    }
    // A null change means that the read must give Filled(). The result is that of FromJSONString,
    // except that -1 marks the date-time case, which succeeds with 0 but is compared differently.
    struct Case {
        const char* what;
        std::string json;
        std::function<void(TSampleData&)> change; // from Filled()
        int result;
    };
    // For the escaped name, the position found in the full text still holds after the value was
    // replaced, because the value comes after the name. 18446744073709551615 fits only an unsigned
    // 64-bit integer, so the signed field reads 0 and not -1.
    const std::vector<Case> cases = {
        {"as written", full, nullptr, 0},
        {"members in the other order", boost::json::serialize(reversed), nullptr, 0},
        {"a repeated member: the last counts", full.substr(0, full.size() - 1) + ",\"count\":7}",
         [](TSampleData& d) { d.count = 7; }, 0},
        {"unknown members, nested", "{\"extra\":{\"count\":9,\"Text\":[1,{\"a\":2}]},\"x\":[]," + full.substr(1),
         nullptr, 0},
        {"a member's name with an escape", with("count", "5").replace(full.find("\"count\""), 7, "\"\\u0063ount\""),
         [](TSampleData& d) { d.count = 5; }, 0},
        {"escapes in a text", with("Text", "\"\\u00fc\\\"x\\/\\ud83d\\ude00\""),
         [](TSampleData& d) { d.Text = "\xC3\xBC\"x/\xF0\x9F\x98\x80"; }, 0},
        {"an object as a text", with("Text", "{\"a\": [1, true]}"), [](TSampleData& d) { d.Text = "{\"a\":[1,true]}"; },
         0},
        {"a number as a text", with("Text", "12.5"), [](TSampleData& d) { d.Text = "12.5"; }, 0},
        {"null as a text", with("Text", "null"), [](TSampleData& d) { d.Text.clear(); }, 0},
        {"null as a number", with("count", "null"), [](TSampleData& d) { d.count = 0; }, 0},
        {"a float as an integer", with("big", "2.5"), [](TSampleData& d) { d.big = 0; }, 0},
        {"the smallest integer", with("big", "-9223372036854775808"),
         [](TSampleData& d) { d.big = std::numeric_limits<std::int64_t>::min(); }, 0},
        {"an integer past the largest", with("big", "18446744073709551615"), [](TSampleData& d) { d.big = 0; }, 0},
        {"an integer as a float", with("factor", "3"), [](TSampleData& d) { d.factor = 3; }, 0},
        {"a date-time text", with("lastchange", "\"2025-12-10T06:00:00.000Z\""), nullptr, -1},
        {"no JSON: a leading zero", with("count", "01"), nullptr, 5},
        {"no JSON: something after the object", full + " x", nullptr, 5},
        {"no JSON: an open object", full.substr(0, full.size() - 1), nullptr, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TSampleObject o;
        o.fields = Filled();
        // A value that neither Filled() nor a case expects after a good read: if it is still
        // there, nothing was written.
        o.fields.count = 99; // changed by every read of a whole text
        ASSERT_EQ(o.FromJSONString(c.json), c.result < 0 ? 0 : c.result);
        TSampleData expected = Filled();
        // For a text refused with 5 the whole record must be untouched, so even members that stand
        // before the broken place may not have been taken over.
        if (c.result == 5) expected.count = 99;
        if (c.change) c.change(expected);
        if (c.result < 0) {
            // The text stands for 46001.25 and Filled() has 46000.5, so a changed value shows that
            // the member was read.
            EXPECT_NE(o.fields.lastchange, Filled().lastchange) << "read from its text";
            continue;
        }
        TSampleObject want;
        want.fields = expected;
        EXPECT_EQ(o.ToJSONString(), want.ToJSONString());
        // Compared directly as well, since two different texts could in principle be written as
        // the same JSON.
        EXPECT_EQ(o.fields.Text, expected.Text);
    }
}

TEST_F(Mapping, HTTPParameters) {
    for (int encoding : {0, 1, 2}) {
        HLSetRESTEncoding(encoding);
        TSampleObject a;
        a.fields = Filled();
        THLHTTPParams params = a.ToHTTPParameters();
        EXPECT_EQ(params["active"], "True");
        EXPECT_EQ(params["mode"], "smThird");
        // The value 1.25 is written with a comma; the reader takes the comma here and the point
        // further down.
        EXPECT_EQ(params["factor"], "1,25") << "the locale's decimal separator";
        TSampleObject b;
        // The default is true and so is the value sent, so without this line a parameter that was
        // not read would go unnoticed.
        b.fields.active = false;
        EXPECT_TRUE(b.FromHTTPParameters(params));
        EXPECT_EQ(b.ToJSONString(), a.ToJSONString()) << "encoding " << encoding;
    }
    HLSetRESTEncoding(0);
    TSampleObject o;
    // The names differ in case from those of the fields, and the mapping must still find them: the
    // line "text" is removed for the field Text.
    THLHTTPParams params = {{"text", "stays"}, {"COUNT", "x"}};
    o.fields.Text = "";
    o.ToHTTPParameters(params);
    EXPECT_EQ(params.count("Text"), 0u) << "an empty text removes the line";
    // An enumeration is taken by its number as well as by its name, so "2" gives smThird.
    EXPECT_TRUE(o.FromHTTPParameters({{"COUNT", "12"}, {"Active", "FALSE"}, {"factor", "3.5"}, {"mode", "2"}}));
    EXPECT_EQ(o.fields.count, 12);
    EXPECT_FALSE(o.fields.active);
    EXPECT_EQ(o.fields.factor, 3.5) << "both separators";
    EXPECT_EQ(o.fields.mode, smThird);
    // False says that no parameter belonged to a field.
    EXPECT_FALSE(o.FromHTTPParameters({{"unknown", "1"}}));
}

TEST_F(Mapping, IntegersFromOutsideText) {
    // Integer fields take a decimal number in their range; anything else reads as 0, never as a wrapped number.
    struct Case {
        std::string field, text;
        std::int64_t expected;
    };
    // 4294967356 is 2^32 + 60: cut to 32 bits it would read as 60, which looks like a proper
    // count, so the 32-bit field must give 0 while the 64-bit one takes it whole. The pairs around
    // each limit differ by one.
    const std::vector<Case> cases = {
        {"count", "-5", -5},
        {"count", "2147483647", 2147483647},
        {"count", "2147483648", 0},
        {"count", "-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"count", "-2147483649", 0},
        {"count", "4294967356", 0},
        {"count", "1e10", 0},
        {"count", "12abc", 0},
        {"count", "", 0},
        {"big", "4294967356", 4294967356},
        {"big", "9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"big", "-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"big", "9223372036854775808", 0},
        {"big", "-9223372036854775809", 0},
        {"big", "1e10", 0},
        {"big", "12abc", 0},
    };
    TSampleObject written;
    written.fields = Filled();
    const std::string full = written.ToJSONString();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field + " = \"" + c.text + "\"");
        TSampleObject fromParams;
        // Starts at 99, so an expected 0 must have been written by the read and cannot be left
        // over.
        fromParams.fields.count = 99;
        fromParams.fields.big = 99;
        EXPECT_TRUE(fromParams.FromHTTPParameters({{c.field, c.text}}));
        const std::int64_t read = c.field == "count" ? fromParams.fields.count : fromParams.fields.big;
        EXPECT_EQ(read, c.expected) << "from a request parameter";
        EXPECT_EQ(fromParams.fields.Text, "") << "the other fields keep their value";

        // A JSON number for a 32-bit field meets the same range.
        const bool number = c.text.find_first_not_of("-0123456789") == std::string::npos && !c.text.empty();
        // Goes on only with texts that are JSON integers for the 32-bit field; "12abc" or an empty
        // text would make the whole text invalid JSON, which is another case.
        if (c.field != "count" || !number) continue;
        TSampleObject fromJSON;
        ASSERT_EQ(fromJSON.FromJSONString(WithMember(full, c.field, c.text)), 0);
        EXPECT_EQ(fromJSON.fields.count, c.expected) << "from a JSON number";
    }
}

TEST_F(Mapping, EnumerationNumbersPastTheFieldsWidth) {
    // A 1-byte enumeration holds 0 to 255: a number past that is named as refused and, where a reader takes it all
    // the same, reads as 0, never as its low bits.
    struct Case {
        std::string text;
        bool refused;
        std::int64_t read;
    };
    // The low 8 bits of 300 are 44 and those of -1 are 255, so a reader that cut the number would
    // store a value nobody sent. "abc" also reads as 0 but is not refused, since it is no number
    // out of range.
    const std::vector<Case> cases = {
        {"2", false, 2}, {"255", false, 255},   {"256", true, 0},   {"300", true, 0},
        {"-1", true, 0}, {"smThird", false, 2}, {"true", false, 1}, {"abc", false, 0},
    };
    TSampleObject written;
    written.fields = Filled();
    const std::string full = written.ToJSONString();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The answer is the name of the field whose parameter is refused, or an empty text. count
        // is sent along to show that a good parameter is not named.
        EXPECT_EQ(HLParameterPastRange(TSampleData::TypeInfo(), {{"mode", c.text}, {"count", "5"}}),
                  c.refused ? "mode" : "");
        TSampleObject fromParams;
        EXPECT_TRUE(fromParams.FromHTTPParameters({{"mode", c.text}}));
        EXPECT_EQ(static_cast<std::int64_t>(fromParams.fields.mode), c.read) << "from a request parameter";
        // Names and words are left out here, since they would need quotes to be JSON.
        if (c.text.find_first_not_of("-0123456789") != std::string::npos) continue;
        TSampleObject fromJSON;
        ASSERT_EQ(fromJSON.FromJSONString(WithMember(full, "mode", c.text)), 0);
        EXPECT_EQ(static_cast<std::int64_t>(fromJSON.fields.mode), c.read) << "from a JSON number";
    }
    // Only enumerations are named; a 32-bit integer past its range reads as 0 as before.
    EXPECT_EQ(HLParameterPastRange(TSampleData::TypeInfo(), {{"count", "4294967356"}}), "");
}

TEST_F(Mapping, RESTTextEncoding) {
    struct Case {
        int encoding;
        std::string text, encoded;
    };
    // Encoding 2 is Base64 over the UTF-8 bytes: "Grüße" has 7 of them, which makes 12 characters
    // including two of padding. An empty text stays empty.
    const std::vector<Case> cases = {
        {0, "Grüße", "Grüße"}, {1, "Grüße", Encode64("Grüße")}, {2, "Grüße", "R3LDvMOfZQ=="}, {2, "", ""},
        {2, "ab", "YWI="},
    };
    for (const Case& c : cases) {
        HLSetRESTEncoding(c.encoding);
        EXPECT_EQ(EncodeRESTParameters(c.text, HLRESTEncoding()), c.encoded) << c.encoding << " " << c.text;
        EXPECT_EQ(DecodeRESTParameters(c.encoded, HLRESTEncoding()), c.text) << c.encoding << " " << c.encoded;
    }
    HLSetRESTEncoding(2);
    // A caller therefore cannot tell from the result whether the text was encoded at all.
    EXPECT_EQ(DecodeRESTParameters("kein base64!", HLRESTEncoding()), "kein base64!")
        << "a text that does not decode stays";
    EXPECT_EQ(DecodeRESTParameters("YW\r\nI=", HLRESTEncoding()), "ab") << "line breaks are ignored";
    // The control character is escaped, 0x7F passes as it is, and 0xFF, which is not valid UTF-8,
    // becomes the replacement character, so the output is ASCII whatever the input.
    EXPECT_EQ(HLJSONQuote(std::string("\x01\x7f\xff", 3)), "\"\\u0001\x7f\\ufffd\"");
    EXPECT_EQ(HLJSONNumber(1.0), "1");
    EXPECT_EQ(HLJSONNumber(0.1), "0.1");
}

TEST_F(Mapping, ObjectBase) {
    TSampleObject o;
    EXPECT_TRUE(o.fields.active) << "defaults of Clear at creation";
    o.fields.count = 5;
    o.Clear();
    EXPECT_EQ(o.fields.count, 0);
    EXPECT_TRUE(o.fields.active);
    // Only a read or a creation from data sets the state that HasChanged compares with; an object
    // made from JSON starts as unchanged, as shown below.
    EXPECT_TRUE(o.HasChanged()) << "a cleared object counts as changed";
    o.Remove(); // no parent list: nothing happens

    auto fromJSON = THLObject::CreateFromJSON<TSampleObject>(o.ToJSONString());
    EXPECT_FALSE(fromJSON->HasChanged());
    fromJSON->fields.Text = "x";
    EXPECT_TRUE(fromJSON->HasChanged());

    o.SetUUID("{11111111-1111-1111-1111-111111111111}");
    // The braces and hyphens are dropped, which leaves 32 of the 38 characters.
    EXPECT_EQ(o.UUIDCompressed(), std::string(32, '1'));
    EXPECT_EQ(o.PrimaryKey(), "sample_nr");

    THLObjectList list;
    // The returned pointer is the object filed in the list under this identifier, not a copy.
    TSampleObject* filed = THLObject::CreateIn<TSampleObject>("{A}", &list);
    EXPECT_EQ(filed->ParentList(), &list);
    EXPECT_EQ(list.Find("{A}"), filed);
    // The second object with the same identifier is refused, and the first one stays in the list
    // alone.
    EXPECT_THROW(THLObject::CreateIn<TSampleObject>("{A}", &list), Exception);
    EXPECT_EQ(list.Count(), 1u);
    // The object takes itself out through its parent list; the pointer is not used after this.
    filed->Remove();
    EXPECT_TRUE(list.Empty());
}

TEST_F(Mapping, NumbersReadBackExactly) {
    // With a fixed start the same 2000 values come up in every run, so a failure can be repeated.
    // The start must not be 0, from which xorshift never leaves 0.
    std::uint64_t state = 88172645463325252ull; // a fixed xorshift sequence of date-times
    for (int i = 0; i < 2000; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        // The remainder divided by 10^8 lies between 0 and 40000 with up to eight decimals, so the
        // values run from 30000 to just below 70000.
        const double when = 30000 + static_cast<double>(state % 4000000000000ull) / 100000000.0;
        boost::json::value v;
        ASSERT_TRUE(HLParseJSON("[" + HLJSONNumber(when) + "]", v));
        // Compared for equality without a tolerance: a number written with too few digits would
        // read back as a neighbouring double.
        ASSERT_EQ(v.as_array()[0].as_double(), when) << HLJSONNumber(when);
    }
    boost::json::value v;
    // The third number is the largest unsigned 64-bit integer, which would lose digits as a
    // double, so the parser has to keep it as an unsigned integer.
    ASSERT_TRUE(HLParseJSON(R"({"a":[1,-2,18446744073709551615,"x",true,null,{"b":2.5e-3}]})", v));
    EXPECT_EQ(v.at("a").at(2).as_uint64(), 18446744073709551615ull);
    EXPECT_EQ(v.at("a").at(6).at("b").as_double(), 2.5e-3);
    // An unfinished object and a second value after the first are both refused.
    EXPECT_FALSE(HLParseJSON("{\"a\":", v));
    EXPECT_FALSE(HLParseJSON("1 2", v));
}

TEST_F(Mapping, JSONArraysToDictionariesAndTheListFilter) {
    HLSetRESTEncoding(0);
    const auto dicts = JSONArrayToDictionaries(R"([{"Nr":"a","Name":"Eins","Wert":1.5},{"Name":"ohne Schlüssel"}])",
                                               "Nr", HLRESTEncoding());
    ASSERT_TRUE(dicts.has_value());
    // The object without the key member is kept too, which makes two entries.
    ASSERT_EQ(dicts->size(), 2u);
    const THLJSONDictionary& a = dicts->at("a");
    EXPECT_EQ(a.at("name").AsString(), "Eins") << "lower-case member names";
    EXPECT_EQ(a.at("wert").AsFloat(), 1.5);
    // A text that is no array gives no value, while a repeated key raises an exception, so that no
    // entry silently replaces another.
    EXPECT_FALSE(JSONArrayToDictionaries("{}", "Nr", HLRESTEncoding()).has_value());
    EXPECT_THROW(JSONArrayToDictionaries(R"([{"Nr":"a"},{"Nr":"a"}])", "Nr", HLRESTEncoding()), Exception);

    struct Case {
        const char* body;
        const char* filter;
    };
    // An empty body, a text that is no JSON, an object without the member and an array all give an
    // empty filter and no exception.
    const std::vector<Case> cases = {
        {R"({"sqlfilter":"abc"})", "abc"}, {"", ""}, {"kein JSON", ""}, {R"({"other":1})", ""}, {"[1]", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(GetSQLFilterFromJSON(c.body), c.filter) << c.body;
}

} // namespace
} // namespace hl
