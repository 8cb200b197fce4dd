// labels: unit
#include "ui/qdLogoHeaderRules.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

TEST(qdLogoHeaderRules, PictureNames) {
    // The picture size follows the DPI in steps: 96 and 120 use the names without a number, 144
    // has its own pictures and 168 takes the 192 DPI ones.
    struct Case {
        THLLogoType type;
        int dpi;
        const char* text;
        const char* symbol;
    } cases[] = {
        {hlltStandard, 96, "pngHLLogoHeaderText", "pngHLLogoHeaderSymbolProV9"},
        {hlltPro, 144, "pngHLLogoHeaderText144DPIPro_V9", "pngHLLogoHeaderSymbol144DPIProV9"},
        {hlltBeta, 168, "pngHLLogoHeaderText192DPIBeta_V9", "pngHLLogoHeaderSymbol192DPIProV9"},
        {hlltWorktime, 120, "pngHLLogoHeaderTextWorktimeV9", "pngHLLogoHeaderSymbolWorktimeV9"},
        {hlltV10, 96, "pngHLLogoHeaderText", "pngHLLogoHeaderSymbolProV9"},
        {hlltV7, 96, "pngHLLogoHeaderTextV7", "pngHLLogoHeaderSymbolProV9"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HLLogoTextResource(c.type, c.dpi), c.text);
        EXPECT_EQ(HLLogoSymbolResource(c.type, c.dpi), c.symbol);
    }
}

TEST(qdLogoHeaderRules, Backgrounds) {
    // Theme numbers above 24 are cut to 24. With -1 the second argument is used instead, and 0 in
    // both gives the default background.
    EXPECT_EQ(HLLogoBackgroundResource(30, 0), "pngTheme24");
    EXPECT_EQ(HLLogoBackgroundResource(16, 0), "pngTheme16");
    EXPECT_EQ(HLLogoBackgroundResource(-1, 7), "pngTheme7");
    EXPECT_EQ(HLLogoBackgroundResource(0, 0), "pngHLLogoHeaderBackground");
    // Sync and admin have fixed backgrounds and ignore the 3 passed in, which the other type
    // keeps.
    EXPECT_EQ(HLLogoBackgroundId(hlltSync, 3), 18);
    EXPECT_EQ(HLLogoBackgroundId(hlltAdmin, 3), 16);
    EXPECT_EQ(HLLogoBackgroundId(hlltPro, 3), 3);
}

TEST(qdLogoHeaderRules, ScaleAndMargin) {
    EXPECT_DOUBLE_EQ(HLLogoPictureScale(144), 1.0);
    // At 168 DPI the larger 192 DPI picture is scaled down to 0.875.
    EXPECT_DOUBLE_EQ(HLLogoPictureScale(168), 168.0 / 192);
    EXPECT_DOUBLE_EQ(HLLogoPictureScale(96), 1.0);
    // The margin centres the picture: (38 - 30) / 2 = 4. The other type takes the whole difference
    // of 8.
    EXPECT_EQ(HLLogoMargin(hlltStandard, 38, 30), 4);
    EXPECT_EQ(HLLogoMargin(hlltV6, 38, 30), 8);
}

TEST(qdLogoHeaderRules, FadeSteps) {
    const auto in = HLLogoBlendSteps(0.05);
    ASSERT_EQ(in.size(), 31u);
    // The last blend value is 254 when fading in and 5 when fading out, so neither list ends
    // exactly on 255 or 0.
    EXPECT_EQ(in.back(), 254);
    const auto out = HLLogoBlendSteps(-0.05);
    ASSERT_EQ(out.size(), 31u);
    EXPECT_EQ(out.back(), 5);
}

} // namespace
} // namespace hl
