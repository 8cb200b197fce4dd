// labels: unit
#include "ui/qdUserFieldsRules.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

// Follows user field definitions from text to fields and back to lines: a leading underscore marks
// an invisible field.
TEST(qdUserFieldsRules, DefinitionLines) {
    const auto fields = HLUserFieldsParse("Kostenstelle\r\n_Bereich\r\nPro_jekt\r\n", 4);
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[0], (TqdUserField{"Kostenstelle", true, true}));
    EXPECT_EQ(fields[1], (TqdUserField{"Bereich", false, true}));
    EXPECT_EQ(fields[2], (TqdUserField{"Projekt", true, true})); // underscores inside do not survive
    // Three lines were given for four fields, so the fourth is filled with a numbered name and is
    // invisible, which is why it is written back with an underscore.
    EXPECT_EQ(fields[3], (TqdUserField{"Benutzerfeld 4", false, false}));
    EXPECT_EQ(HLUserFieldsLines(fields),
              (std::vector<std::string>{"Kostenstelle", "_Bereich", "Projekt", "_Benutzerfeld 4"}));
    EXPECT_EQ(HLUserFieldsText({"a", "_b"}), "a\r\n_b\r\n");
    EXPECT_EQ(HLUserFieldsParse("", 10).size(), 10u);
    EXPECT_FALSE(HLUserFieldsParse("", 10)[0].Visible);
}

} // namespace
} // namespace hl
