// labels: unit
#include "ui/qdButtonRules.h"

#include "core/HLFuncsEnumTexts.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

// Checks the rules behind buttons with drop-down menus, arrow zones and splitter dots. Menu
// entries travel as semicolon-separated lines: the security level rules build such lines and the
// parser turns them into items, so both sides must agree on the field order. The remaining tests
// call functions that work from plain arguments, with no window involved.
TEST(qdButtonRules, DropDownLines) {
    struct Case {
        std::string line;
        int imageCount;
        TqdDropDownItem item;
    } cases[] = {
        {"Kopieren;copy;0;7;1;1", 20, {"Kopieren", "copy", false, 7, true, true, 0}},
        {"Kopieren;copy;0;7;1;1", 5, {"Kopieren", "copy", false, 4, true, true, 0}},   // cut to the last picture
        {"Kopieren;copy;0;7;1;1", -1, {"Kopieren", "copy", false, -1, true, true, 0}}, // no image list
        {"Nur Text", 3, {"Nur Text", "", true, -1, false, false, 0}},
        {"A;b;x;zz;2;0", 3, {"A", "b", true, -1, false, false, 0}},
        {"\"A;B\";d", -1, {"A;B", "d", true, -1, false, false, 0}}, // quoted field keeps its separator
    };
    // Bad fields fall back instead of failing: in "A;b;x;zz;2;0" the x leaves the item enabled, zz
    // gives picture -1 and the 2 does not count as checked.
    for (const Case& c : cases) EXPECT_EQ(HLParseDropDownItem(c.line, c.imageCount), c.item) << c.line;
}

// Only one item may end up as the default, so the third line takes the mark away from the first.
TEST(qdButtonRules, LastDefaultLineWinsAndTagsCountFromOne) {
    const auto items = HLParseDropDownItems({"a;;;;;1", "b", "c;;;;;1"}, -1);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_FALSE(items[0].Default);
    EXPECT_TRUE(items[2].Default);
    EXPECT_EQ(items[0].Tag, 1);
    EXPECT_EQ(items[2].Tag, 3);
}

// The arguments are the current level, the user's own level and the administrator flag.
TEST(qdButtonRules, SecuritylevelMenu) {
    const auto user = HLSecuritylevelItems(1, 2, false);
    ASSERT_EQ(user.size(), 3u);                            // levels 0 to 2
    EXPECT_EQ(user[1], HLGetSecuritytext(1) + ";1;0;1;1"); // the current level: checked, not selectable
    EXPECT_EQ(user[2], HLGetSecuritytext(2) + ";2;1;2;0");
    const auto items = HLParseDropDownItems(user, 6);
    EXPECT_FALSE(items[1].Enabled);
    EXPECT_TRUE(items[1].Checked);
    EXPECT_EQ(items[2].ImageIndex, 2);
    EXPECT_EQ(HLSecuritylevelItems(0, 2, true).size(), 6u); // an administrator sees 0 to 5
    // A user level of 9 is cut to the highest level, 5, which again gives six entries.
    EXPECT_EQ(HLSecuritylevelItems(0, 9, false).size(), 6u);
    EXPECT_TRUE(HLSecuritylevelButtonEnabled(2, 2, false));
    EXPECT_FALSE(HLSecuritylevelButtonEnabled(3, 2, false));
    EXPECT_TRUE(HLSecuritylevelButtonEnabled(3, 0, true));
    EXPECT_EQ(HLSecuritylevelOfData("3"), 3);
    EXPECT_EQ(HLSecuritylevelOfData("x"), 0);
    EXPECT_EQ(HLSecuritylevelHint(0), "Sicherheitsstufe: " + HLGetSecuritytext(0));
}

TEST(qdButtonRules, TypesArrowZoneAndHelp) {
    EXPECT_STREQ(HLButtonTypeInfo(bstSaveAndClose).Caption, "Sp&eichern und Schließen");
    EXPECT_STREQ(HLButtonTypeInfo(bstLeft).Caption, "");
    EXPECT_EQ(HLButtonPictureIcon(bstFind), "btn_search");
    EXPECT_EQ(HLButtonPictureIcon(bstNone), "");
    EXPECT_EQ(HLPrintMenuTexts().size(), 3u);
    EXPECT_FALSE(HLHelpButtonEnabled(false, false, false));
    EXPECT_TRUE(HLHelpButtonEnabled(false, true, false));
    const TqdArrowMetrics normal = HLDropDownArrowMetrics(96);
    EXPECT_EQ(normal.Zone, 13);
    const TqdArrowMetrics large = HLDropDownArrowMetrics(192);
    EXPECT_EQ(large.Zone, 26);
    EXPECT_EQ(large.ArrowWidth, 15); // 14 raised to odd
    EXPECT_EQ(large.ArrowHeight, 8);
    // With a separate arrow zone the position decides: on a button 90 wide, 60 is still the button
    // itself and 80 is the arrow. Without one, a press at 5 opens the menu too.
    EXPECT_FALSE(HLDropDownPressOpensMenu(true, 60, 90));
    EXPECT_TRUE(HLDropDownPressOpensMenu(true, 80, 90));
    EXPECT_TRUE(HLDropDownPressOpensMenu(false, 5, 90));
}

TEST(qdButtonRules, SplitterDots) {
    // A vertical splitter 6 wide on a 200-pixel-high form: 13 dots centred vertically.
    const auto dots = HLSplitterDotOffsets(6, 200);
    ASSERT_EQ(dots.size(), 13u);
    // Thirteen dots 3 apart span 36, so the first offset is 82 - 6 = 76.
    EXPECT_EQ(dots.front(), (200 - 36) / 2 - 6);
    EXPECT_EQ(dots[1] - dots[0], 3);
    EXPECT_EQ(HLSplitterDotOffsets(700, 700).size(), 21u);
}

} // namespace
} // namespace hl
