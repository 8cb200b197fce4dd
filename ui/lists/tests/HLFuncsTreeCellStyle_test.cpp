// The cell style of the lists: colours blended one over the other, the progress bar clamped, the colour values of
// records that name no colour.
#include "ui/lists/HLFuncsTreeCellStyle.h"

#include <gtest/gtest.h>

#include <vector>

namespace hl::test::lists {

TEST(CellStyle, ColoursBlendOverEachOther) {
    struct TLayer {
        TColor Color;
        int Opacity;
    };
    const struct {
        std::vector<TLayer> Layers;
        TColor Background;
        int Opacity;
    } cases[] = {
        {{}, kHLCellNoColor, 0},
        {{{0x0000FF, 145}}, 0x0000FF, 145},
        {{{0x0000FF, 0}}, kHLCellNoColor, 0},                // transparent: nothing
        {{{kHLCellNoColor, 200}}, kHLCellNoColor, 0},        // no colour: nothing
        {{{0x0000FF, 300}}, 0x0000FF, 255},                  // opacity clamped
        {{{0x0000FF, 255}, {0xFF0000, 255}}, 0xFF0000, 255}, // opaque over anything is itself
        // Half red, half blue over it: 1 - 1/2 x 1/2 = 3/4 covered, one third red and two thirds blue.
        {{{0x0000FF, 128}, {0xFF0000, 128}}, 0xAA0055, 192},
        // The time column's tint under the chart's tint, both at 20.
        {{{0xCC9900, 20}, {0xCC66AA, 20}}, 0xCC7E58, 38},
        {{{0x0000FF, 255}, {0xFF0000, 0}}, 0x0000FF, 255},
    };
    for (const auto& c : cases) {
        THLCellStyle style;
        for (const TLayer& layer : c.Layers) style.Blend(layer.Color, layer.Opacity);
        EXPECT_EQ(style.Background, c.Background) << std::hex << c.Background;
        EXPECT_EQ(style.BackgroundOpacity, c.Opacity) << std::hex << c.Background;
        EXPECT_EQ(style.HasBackground(), c.Opacity > 0);
    }
}

TEST(CellStyle, ProgressIsClampedToTheCell) {
    const struct {
        int Percent, Bar;
    } cases[] = {{-20, 0}, {0, 0}, {1, 1}, {75, 75}, {100, 100}, {115, 100}, {100000, 100}};
    for (const auto& c : cases) {
        THLCellStyle style;
        EXPECT_EQ(style.Progress, -1) << "no bar by default";
        style.SetProgress(c.Percent, 0x0000FF);
        EXPECT_EQ(style.Progress, c.Bar) << c.Percent;
        EXPECT_EQ(style.ProgressColor, 0x0000FF);
    }
}

TEST(CellStyle, RecordColoursThatNameNone) {
    const struct {
        TColor Color;
        bool Set;
    } cases[] = {{0, false}, {-1, false}, {kHLCellNoColor, false}, {1, true}, {0xFFFFFF, true}, {0x00FF00, true}};
    for (const auto& c : cases) EXPECT_EQ(HLCellColorSet(c.Color), c.Set) << std::hex << c.Color;
}

} // namespace hl::test::lists
