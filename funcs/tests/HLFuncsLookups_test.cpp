// labels: unit
// Conversions of the lookups that need no database: line breaks, file names, the small helpers.
#include "funcs/HLFuncsLookups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hl {
namespace {

TEST(LookupConversions, LineBreaksAndFileNames) {
    struct Case {
        std::string in, breaks, filename;
    };
    const std::vector<Case> cases = {
        {"a<br>b/nc/rd", "a\r\nb\r\nc\r\nd", "a br b nc rd"},
        {"A<BR>B/N", "A<BR>B/N", "A BR B N"},
        {" C:\\Daten/Bericht*?.pdf ", " C:\\Daten/Bericht*?.pdf ", "C  Daten Bericht  .pdf"},
        {"<a|b>", "<a|b>", "a b"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HLConvertLineBreaks(c.in), c.breaks) << c.in;
        EXPECT_EQ(HLMakeValidFilename(c.in), c.filename) << c.in;
    }
    EXPECT_EQ(HLIfThenInt(true, 1, 2), 1);
    EXPECT_EQ(HLIfThenInt(false, 1, 2), 2);
    EXPECT_EQ(HLGetVacationRequestExtraFields("a,b"), "");
}

} // namespace
} // namespace hl
