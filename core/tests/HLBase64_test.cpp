// labels: unit
// Standard Base64 with padding: the symbols of every byte value, and the texts the decoder refuses.
#include "core/HLBase64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hl {
namespace {

TEST(Base64, EncodesAndDecodesWithPadding) {
    struct Case {
        std::string bytes, text;
    };
    const std::vector<Case> cases = {
        {"", ""},
        {"M", "TQ=="},
        {"Ma", "TWE="},
        {"Man", "TWFu"},
        {std::string("\0\xff\xfe\x80", 4), "AP/+gA=="},
        {"M\xC3\xBCller\r\n", "TcO8bGxlcg0K"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(HLBase64Encode(c.bytes), c.text);
        std::string appended = "x";
        HLBase64EncodeTo(appended, c.bytes);
        EXPECT_EQ(appended, "x" + c.text);
        std::string bytes = "old";
        ASSERT_TRUE(HLBase64Decode(c.text, bytes));
        EXPECT_EQ(bytes, c.bytes);
    }
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    for (std::size_t n = 0; n <= all.size(); n += 37) {
        std::string bytes;
        ASSERT_TRUE(HLBase64Decode(HLBase64Encode(all.substr(0, n)), bytes));
        EXPECT_EQ(bytes, all.substr(0, n));
    }
}

TEST(Base64, SkipsLineBreaksAndRefusesEverythingElseUntouched) {
    struct Case {
        std::string text;
        bool ok;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"TW\r\nFu\n", true, "Man"},
        {"\r\n", true, ""},
        {"TWF", false, ""},      // not a whole group
        {"TW F", false, ""},     // a blank
        {"TW-u", false, ""},     // outside the alphabet
        {"T===", false, ""},     // padding too early in the group
        {"=TWE", false, ""},     // padding first
        {"TQ==TWFu", false, ""}, // padding before the last group
        {"TQ=u", false, ""},     // a symbol after padding
        {"TWFu\r\nTQ\n==", true, "ManM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string bytes = "untouched";
        EXPECT_EQ(HLBase64Decode(c.text, bytes), c.ok);
        EXPECT_EQ(bytes, c.ok ? c.bytes : "untouched");
    }
    std::string same = "TWFuTQ==";
    ASSERT_TRUE(HLBase64Decode(same, same)) << "the text may be the result's own buffer";
    EXPECT_EQ(same, "ManM");
}

} // namespace
} // namespace hl
