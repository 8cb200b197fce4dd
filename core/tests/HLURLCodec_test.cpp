// labels: unit
// Percent-decoding of paths and query texts: escapes of every case, escapes that are none, and "+" as a blank only
// where asked.
#include "core/HLURLCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hl {
namespace {

TEST(URLDecode, EscapesDecodeAndWhatIsNoEscapeStaysAsSent) {
    struct Case {
        std::string text;
        bool plusAsSpace;
        std::string decoded;
    };
    const std::vector<Case> cases = {
        {"", false, ""},
        {"/client/C0000000000040008000", false, "/client/C0000000000040008000"},
        {"a%20b%2fc%2Fd", false, "a b/c/d"},
        {"%41%42", false, "AB"},
        {"%%41", false, "%A"},
        {"100%", false, "100%"},
        {"%4", false, "%4"},
        {"%4x%zz", false, "%4x%zz"},
        {"%C3%BCber", false,
         "\xC3\xBC"
         "ber"},
        {"a+b%2B", false, "a+b+"},
        {"a+b%2B+", true, "a b+ "},
        {"+", true, " "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(HLURLDecode(c.text, c.plusAsSpace), c.decoded);
    }
}

} // namespace
} // namespace hl
