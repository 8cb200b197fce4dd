/*
 * Checks the page control style, the padded tab captions and the path of the sliding alert. The
 * functions are called with plain values and their results compared, so no window is needed. The
 * style is checked over all four combinations of look and images, the slide over its whole run of
 * steps.
 */
#include "ui/HLFuncsPageStyleRules.h"

#include "core/qdGraphicFuncs.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

TEST(HLFuncsPageStyleRules, PageControlStyleOfBothLooks) {
    struct Case {
        bool Modern, HasImages;
        bool Images;
        TColor Color;
        THLPadding TabPadding, TabsPadding;
    };
    const TColor modernColor = 0xF5F0EE;
    // The modern look shows no images even when there are some, so its two rows are equal. In the
    // classic look images widen the outer tab padding from 6 to 8.
    const Case cases[] = {
        {true, true, false, modernColor, {6, 1, 1, 6}, {0, 4, 0, 8}},
        {true, false, false, modernColor, {6, 1, 1, 6}, {0, 4, 0, 8}},
        {false, true, true, clBtnFace, {8, 1, 1, 8}, {1, 4, 0, 8}},
        {false, false, false, clBtnFace, {6, 1, 1, 6}, {1, 4, 0, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Modern << c.HasImages);
        const THLPageControlStyle s = HLPageControlStyle(c.Modern, c.HasImages, modernColor, "DejaVu Sans");
        EXPECT_EQ(s.ActiveTabColor, RGBToColor(221, 238, 255));
        EXPECT_EQ(s.ModernTabs, c.Modern);
        EXPECT_EQ(s.Images, c.Images);
        EXPECT_EQ(s.Color, c.Color);
        EXPECT_EQ(s.TabPadding, c.TabPadding);
        EXPECT_EQ(s.TabsPadding, c.TabsPadding);
        EXPECT_EQ(s.TabSpacing, -1);
        EXPECT_EQ(s.PageBorderColor, clSilver);
        EXPECT_EQ(s.PageBorderWidth, 1);
        EXPECT_EQ(s.FontName, "DejaVu Sans");
    }
}

TEST(HLFuncsPageStyleRules, TabCaptionsGetOneBlank) {
    EXPECT_EQ(HLPaddedTabCaption("Allgemein"), "Allgemein ");
    EXPECT_EQ(HLPaddedTabCaption("Allgemein "), "Allgemein ");
    EXPECT_EQ(HLPaddedTabCaption(""), " ");
}

TEST(HLFuncsPageStyleRules, AlertSlidesUpFromBelowTheWorkArea) {
    const int finalTop = 900, bottom = 1039, steps = kDesktopAlertSlideSteps;
    // The slide starts one pixel below the bottom edge, 1039 + 1, and a step past the last one
    // stays at the final place.
    EXPECT_EQ(HLDesktopAlertSlideTop(finalTop, bottom, 0, steps), 1040);
    EXPECT_EQ(HLDesktopAlertSlideTop(finalTop, bottom, steps, steps), finalTop);
    EXPECT_EQ(HLDesktopAlertSlideTop(finalTop, bottom, steps + 3, steps), finalTop);
    EXPECT_EQ(HLDesktopAlertSlideTop(finalTop, bottom, 5, 0), finalTop); // no steps: there at once
    // Both start values lie beyond what can occur: the first top is 1040, just under 1041, and the
    // whole way is 140, far less than 1000.
    int previous = 1041, previousMove = 1000;
    for (int step = 0; step <= steps; ++step) {
        const int top = HLDesktopAlertSlideTop(finalTop, bottom, step, steps);
        EXPECT_LT(top, previous) << step; // always moving up
        EXPECT_GE(top, finalTop) << step; // never beyond its place
        if (step > 0) {
            EXPECT_LE(previous - top, previousMove) << step; // slowing down
            previousMove = previous - top;
        }
        previous = top;
    }
}

} // namespace
} // namespace hl
