// labels: unit
#include "core/qdGraphicFuncs.h"

#include <gtest/gtest.h>

#include <cmath>

namespace hl {
namespace {

// Hue comes out in degrees and saturation from 0 to 1, while value keeps the 0 to 255 scale of the
// channels. Magenta ties red with blue; taken from red its angle is 60 * (0 - 255) / 255 = -60,
// which has to wrap to 300.
TEST(qdGraphicFuncs, RGBToHSVFollowsTheHexconeModel) {
    struct Case {
        double r, g, b, h, s, v;
    } cases[] = {
        {255, 0, 0, 0, 1, 255},     {0, 0, 255, 240, 1, 255},  {255, 0, 255, 300, 1, 255},
        {0, 255, 0, 120, 1, 255},   {255, 255, 0, 60, 1, 255}, // ties go to red
        {0, 255, 255, 180, 1, 255},                            // ties between green and blue go to green
    };
    for (const Case& c : cases) {
        double h, s, v;
        RGBToHSV(c.r, c.g, c.b, h, s, v);
        EXPECT_DOUBLE_EQ(h, c.h) << c.r << "," << c.g << "," << c.b;
        EXPECT_DOUBLE_EQ(s, c.s);
        EXPECT_DOUBLE_EQ(v, c.v);
    }
    double h, s, v;
    RGBToHSV(128, 128, 128, h, s, v);
    EXPECT_EQ(s, 0);
    // A grey has no hue, which is reported as NaN. NaN compares unequal even to itself, so the
    // check needs isnan.
    EXPECT_TRUE(std::isnan(h));
    RGBToHSV(0, 0, 0, h, s, v);
    EXPECT_EQ(s, 0);
}

TEST(qdGraphicFuncs, HSVToRGBSectorsAndGreys) {
    double r = -1, g = -1, b = -1;
    HSVToRGB(360, 1, 1, r, g, b);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 0);
    // NaN is the hue that goes with saturation 0, matching what RGBToHSV returns for a grey; the
    // value is then given to the three channels alike.
    HSVToRGB(std::nan(""), 0, 77, r, g, b);
    EXPECT_EQ(r, 77);
    EXPECT_EQ(g, 77);
    EXPECT_EQ(b, 77);
    HSVToRGB(240, 1, 200, r, g, b);
    EXPECT_EQ(b, 200);
    EXPECT_EQ(r, 0);
    // A hue outside the circle leaves the channels as they were.
    r = g = b = 5;
    HSVToRGB(400, 1, 200, r, g, b);
    EXPECT_EQ(r, 5);
    try {
        HSVToRGB(10, 0, 100, r, g, b);
        FAIL();
    } catch (const EColorError& e) {
        EXPECT_STREQ(e.what(), "HSVtoRGB: S = 0 and H has a value");
    }
}

TEST(qdGraphicFuncs, ColourArithmetic) {
    const TColor grey240 = RGBToColor(240, 240, 240);
    // Channels saturate instead of wrapping: 240 + 32 = 272 becomes 255, and 16 - 32 = -16 becomes
    // 0 in the next check.
    EXPECT_EQ(LightenColor(grey240, 32), clWhite);
    EXPECT_EQ(DarkenColor(RGBToColor(16, 16, 16), 32), clBlack);
    EXPECT_EQ(RGBToColor(40, 162, 43), 0x2BA228);
    EXPECT_EQ(GetRValue(ScaleColorLightness(RGBToColor(255, 0, 0), 0.5)), 127);
    EXPECT_EQ(ScaleColorLightness(RGBToColor(128, 128, 128), 0.5), RGBToColor(64, 64, 64));
    // Channels taken above 255 stay at 255.
    EXPECT_EQ(ScaleColorLightness(RGBToColor(200, 200, 200), 2), clWhite);
    // The high byte is dropped; system colours resolve to their RGB values.
    EXPECT_EQ(LightenColor(static_cast<TColor>(0x12000000 | 0x101010), 1), 0x111111);
    EXPECT_FALSE(IsSystemColor(ColorToRGBValue(clBtnFace)));
    EXPECT_TRUE(IsSystemColor(clBtnFace));
}

TEST(qdGraphicFuncs, GradientLinesSegments) {
    struct Case {
        int length;
        int colors;
        std::vector<int> segmentStarts; // positions where a new colour is reached exactly
        int lines, first, last;
    } cases[] = {
        {100, 3, {0, 50, 99}, 51 + 50, 0, 99},
        {7, 2, {0, 6}, 7, 0, 6},
        {7, 3, {0, 4, 6}, 5 + 3, 0, 6},
    };
    const TColor palette[] = {RGBToColor(0, 0, 0), RGBToColor(200, 100, 50), RGBToColor(10, 20, 30)};
    for (const Case& c : cases) {
        std::vector<TColor> colors(palette, palette + c.colors);
        const std::vector<TGradientLine> lines = GradientLines(c.length, gtVertical, colors);
        // The position where two segments meet is emitted twice, once by each: 100 pixels with
        // three colours give 0 to 50 (51 lines) and 50 to 99 (50 lines). ASSERT stops here on a
        // wrong count, before front and back touch a possibly empty vector.
        ASSERT_EQ(static_cast<int>(lines.size()), c.lines) << c.length << "/" << c.colors;
        EXPECT_EQ(lines.front().Position, c.first);
        EXPECT_EQ(lines.back().Position, c.last);
        EXPECT_EQ(lines.front().Color, colors.front());
        EXPECT_EQ(lines.back().Color, colors.back());
    }
    // Over 7 pixels with two colours each line is t = r / 6 of the way.
    const auto two = GradientLines(7, gtHorizontal, {RGBToColor(0, 0, 0), RGBToColor(60, 0, 0)});
    for (int r = 0; r <= 6; ++r) EXPECT_EQ(GetRValue(two[static_cast<std::size_t>(r)].Color), r * 10);
}

TEST(qdGraphicFuncs, GradientLinesErrorsAndStripes) {
    EXPECT_THROW(GradientLines(10, gtVertical, {clBlack}), EMathError);
    EXPECT_TRUE(GradientLines(0, gtVertical, {clBlack, clWhite}).empty());
    EXPECT_TRUE(GradientLines(-3, gtVertical, {clBlack, clWhite}).empty());
    // Two equal colours keep the gradient flat, so the stripes alone change it: positions 0, 3 and
    // 6 drop from 255 to 204, which is 80 percent.
    const auto lines = GradientLines(7, gtVerticalStripes, {clWhite, clWhite});
    for (const TGradientLine& line : lines)
        EXPECT_EQ(line.Color, line.Position % 3 == 0 ? RGBToColor(204, 204, 204) : clWhite) << line.Position;
    EXPECT_TRUE(GradientIsLeftToRight(gtHorizontalStripes));
    EXPECT_FALSE(GradientIsLeftToRight(gtTheme));
}

TEST(qdGraphicFuncs, ResampleLineAveragesBoxes) {
    struct Case {
        std::vector<std::uint8_t> in; // one channel, the last value repeated at the end
        std::vector<std::uint8_t> out;
    } cases[] = {
        {{0, 100, 200, 200}, {33, 166}},
        {{10, 20, 20}, {10, 10, 10, 20, 20, 20}},
        {{0, 50, 100, 150, 150}, {25, 125}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> out(c.out.size());
        // An output pixel averages the input it covers, weighted by overlap and cut to an integer.
        // From 3 pixels to 2 a box is 1.5 wide: (0 + 100 * 0.5) / 1.5 gives 33 and (100 * 0.5 +
        // 200) / 1.5 gives 166. The repeated last value is not counted in the length passed.
        ResampleLine(c.in.data(), static_cast<int>(c.in.size()) - 1, out.data(), static_cast<int>(out.size()), 1);
        EXPECT_EQ(out, c.out);
    }
}

TEST(qdGraphicFuncs, PixelBrightnessAndGrey) {
    struct Case {
        std::uint8_t r, g, b;
        float factor;
        std::uint8_t er, eg, eb;
    } cases[] = {
        {100, 50, 0, 2, 200, 100, 0},
        {200, 100, 0, 2, 255, 200, 0},
        {80, 80, 80, 0.5f, 40, 40, 40},
        {0, 0, 0, 3, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The call changes its channels in place, so it works on copies. They are capped one by
        // one: 200 * 2 stops at 255 while 100 * 2 gives 200.
        std::uint8_t r = c.r, g = c.g, b = c.b;
        AdjustPixelBrightness(r, g, b, c.factor);
        EXPECT_EQ(r, c.er);
        EXPECT_EQ(g, c.eg);
        EXPECT_EQ(b, c.eb);
    }
    EXPECT_EQ(GrayValue(255, 255, 255), 255);
    // Red counts for about 30 percent of the grey and blue for about 11, so equally strong
    // channels give different greys.
    EXPECT_EQ(GrayValue(255, 0, 0), 76);
    EXPECT_EQ(GrayValue(0, 0, 255), 29);
}

} // namespace
} // namespace hl
