// labels: unit
#include "ui/qdLabelRules.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

// A name and its colours are two separate lookups: "pngtheme24" parses to 24, yet no colours are
// known for 24, so the second lookup returns false.
TEST(qdLabelRules, PresetsAndThemes) {
    EXPECT_EQ(HLLabelPreset(lpNone), nullptr);
    EXPECT_EQ(HLLabelPreset(lpHeader2)->Gradient, gtHorizontal);
    EXPECT_EQ(HLLabelPreset(lpHeader3)->FontColor, clWhite);
    EXPECT_EQ(HLLabelPreset(lpHeader3)->Color, 0xA0A0A0);
    struct Case {
        std::string name;
        int number;
        bool known;
        TColor font, alternate;
    } cases[] = {
        {"pngtheme16", 16, true, 0xFFFFFF, 0xCCCCCC},
        {"pngtheme1", 1, true, 0xFFFFFF, 0x40C9EF},
        {"pngtheme4", 4, true, 0x000000, 0x999999},
        {"pngtheme24", 24, false, 0, 0},
        {"pngthemeX", 0, false, 0, 0},
        {"short", 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HLThemeNumber(c.name), c.number) << c.name;
        // Both colours start at 0 in each pass, so the rows for unknown themes also show that a
        // failed lookup leaves no colour behind.
        TColor font = 0, alternate = 0;
        EXPECT_EQ(HLThemeColors(c.number, font, alternate), c.known) << c.name;
        EXPECT_EQ(font, c.font);
        EXPECT_EQ(alternate, c.alternate);
    }
}

TEST(qdLabelRules, GlowGoesUpToOneAndBack) {
    const std::vector<double> steps = HLGlowSteps(0.8, 5, gtVertical);
    // The list leaves out the starting 0.8, climbs in steps of 0.05, holds the peak 1.0 once and
    // ends on the starting value, so a glow that has played through rests where it began.
    const double expected[] = {0.85, 0.9, 0.95, 1.0, 0.95, 0.9, 0.85, 0.8};
    // This has to stop the test on a mismatch, because the loop below indexes expected with the
    // size of steps.
    ASSERT_EQ(steps.size(), std::size(expected));
    for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_NEAR(steps[i], expected[i], 1e-9) << i;
    EXPECT_TRUE(HLGlowSteps(0.8, 5, gtNone).empty());
    EXPECT_TRUE(HLGlowSteps(0.8, 5, gtTheme).empty());
    EXPECT_TRUE(HLGlowSteps(0.8, 0, gtVertical).empty());
}

TEST(qdLabelRules, FontFitting) {
    // The callback says whether a size fits. From 12 the sizes 12, 11 and 10 are refused and 9 is
    // the largest accepted.
    EXPECT_EQ(HLFitFontSize(12, [](int s) { return s <= 9; }), 9);
    // Shrinking ends at 7 even if nothing fits. A start below that floor, like the 6 further down,
    // is returned as it is and not raised to 7.
    EXPECT_EQ(HLFitFontSize(12, [](int) { return false; }), 7);
    EXPECT_EQ(HLFitFontSize(12, [](int) { return true; }), 12);
    EXPECT_EQ(HLFitFontSize(6, [](int) { return false; }), 6);
}

TEST(qdLabelRules, CalcWidth) {
    EXPECT_EQ(HLLabelCalcWidth({80}), 80);
    TLabelWidthParts p{80, 2, 6, true, 16, 4, 4, 1};
    // The sum is 115. One of the three fours is a fixed gap that is not among the parts, and the
    // last part is subtracted.
    EXPECT_EQ(HLLabelCalcWidth(p), 80 + 2 + 6 + 4 + 16 + 4 + 4 - 1);
}

TEST(qdLabelRules, MessageTypes) {
    struct Case {
        // The image index does not identify a type: the small and the large warning share index 0
        // and differ in Small. An index of -1 stands for no image.
        THLLabelMessageType type;
        int index;
        bool small, red;
    } cases[] = {
        {hllbmtNone, -1, false, false},         {hllbmtWarningSmall, 0, true, true}, {hllbmtStopSmall, 4, true, false},
        {hllbmtForbiddenSmall, 5, true, false}, {hllbmtWarning, 0, false, true},     {hllbmtError, 3, false, true},
        {hllbmtInfo, 1, false, false},
    };
    for (const Case& c : cases) {
        const TLabelMessageInfo info = HLLabelMessageInfo(c.type);
        EXPECT_EQ(info.ImageIndex, c.index) << c.type;
        EXPECT_EQ(info.Small, c.small) << c.type;
        EXPECT_EQ(info.Red, c.red) << c.type;
    }
    EXPECT_EQ(GetRValue(kLabelMessageRed), 237);
    EXPECT_EQ(GetBValue(kLabelMessageRed), 13);
}

TEST(qdLabelRules, ObjectInfoTexts) {
    // Without a date the name is dropped too, so "Anna" does not appear.
    const TObjectInfoTexts none = HLObjectInfoTexts(0, "Anna", 0, "");
    EXPECT_EQ(none.CreatedDate, "-");
    EXPECT_EQ(none.CreatedDateHint, "-");
    EXPECT_EQ(none.CreatedName, "-");
    EXPECT_EQ(none.ChangedName, "-");
    const TDateTime when = EncodeDate(2026, 3, 2) + EncodeTime(14, 5, 6, 0);
    const TObjectInfoTexts set = HLObjectInfoTexts(when, "", when, "Berta Beispiel");
    EXPECT_EQ(set.CreatedDate, "02.03.2026");
    EXPECT_EQ(set.CreatedDateHint, "Montag, 02.03.2026 14:05:06");
    EXPECT_EQ(set.CreatedName, "-"); // a date without a creator
    EXPECT_EQ(set.ChangedName, "Berta Beispiel");
}

TEST(qdLabelRules, WizardHeader) {
    EXPECT_FALSE(HLWizardTextVisible("  \r\n", true));
    EXPECT_FALSE(HLWizardTextVisible("Text", false));
    EXPECT_TRUE(HLWizardTextVisible("Text", true));
    // The height is 36 at 96 DPI and grows in proportion: 36 * 144 / 96 = 54.
    EXPECT_EQ(HLWizardCollapsedHeight(96), 36);
    EXPECT_EQ(HLWizardCollapsedHeight(144), 54);
}

} // namespace
} // namespace hl
