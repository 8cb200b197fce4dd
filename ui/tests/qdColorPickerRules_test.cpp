// labels: unit
#include "ui/qdColorPickerRules.h"

#include <gtest/gtest.h>

#include <set>

namespace hl {
namespace {

// Checks how the colour picker maps colours to cells, moves between cells by key and lays out its
// honeycombs. One numbering joins the tests: cells 0 to 31 are fixed colours, 32 to 56 are system
// colours, and special constants stand for the default, custom and no cell. The lookup takes the
// combs as input, so they are built before it is called.
TEST(qdColorPickerRules, Lookup) {
    const auto greys = HLGreyCombs(11);
    const auto combs = HLColorCombs(63, 11, 1.0);
    const auto sysRGB = [](int k) { return k == 5 ? 0xFFFFFF : 0x123456 + k; };
    struct Case {
        int color;
        bool sys;
        TqdPaletteLookup result;
    } cases[] = {
        {0x0000FF, false, {8, kColorNone}},  // Red
        {0xFFFFFF, false, {31, kColorNone}}, // White
        {kColorNone, false, {kCellNone, kColorNone}},
        {kColorDefault, false, {kCellDefault, kColorNone}},
        {kColorSystemBase + 5, true, {37, kColorNone}},  // the system cell itself
        {kColorSystemBase + 5, false, {31, kColorNone}}, // its RGB value: White
        {0x123456 + 3, true, {35, kColorNone}},          // a system colour's RGB
        {0, false, {kCellCustom, 0}},                    // black: grey comb 16
        {0xE1E1E1, false, {kCellCustom, 0xE1E1E1}},      // grey comb 1 (225)
        {0xFF00FF, false, {16, kColorNone}},             // Pink before the magenta comb
        {0x010203, false, {kCellNone, kColorNone}},
    };
    // The second member of the result carries a colour only for the custom cell. A system colour k
    // sits in cell 32 + k, so k = 3 is found in cell 35.
    for (const Case& c : cases)
        EXPECT_EQ(HLPaletteLookup(c.color, c.sys, sysRGB, greys, combs), c.result) << std::hex << c.color;
}

TEST(qdColorPickerRules, CellsAndHints) {
    // Colours hold red in the lowest byte, which is why 0x0000FF is Red.
    EXPECT_EQ(HLPaletteCellColor(8), 0x0000FF);
    EXPECT_EQ(HLPaletteCellHint(8), "Red");
    EXPECT_EQ(HLPaletteCellHint(31), "White");
    EXPECT_EQ(HLPaletteCellHint(32), "system color: scroll bar");
    EXPECT_EQ(HLPaletteCellHint(56), "system color: info background");
    EXPECT_EQ(HLPaletteCellColor(37), kColorSystemBase + 5);
    EXPECT_EQ(HLPaletteCellHint(57), "");
}

// Up and Down step by the row length of 8: 12 goes up to 4, and 27 goes down to 35 if system cells
// are shown, else it wraps to 0. Left and Right run through a ring in which the custom cell
// follows the last colour and the default cell precedes cell 0.
TEST(qdColorPickerRules, KeyMoves) {
    const TqdPaletteLayout plain;
    const TqdPaletteLayout both{true, true, false};
    const TqdPaletteLayout custom{false, true, true};
    struct Case {
        int cell;
        TqdPaletteKey key;
        const TqdPaletteLayout& layout;
        int result;
    } cases[] = {
        {0, pkLeft, plain, 31},
        {8, pkLeft, plain, 7},
        {5, pkRight, plain, 6},
        {31, pkRight, plain, 0},
        {31, pkRight, both, kCellCustom},
        {0, pkLeft, both, kCellDefault},
        {kCellDefault, pkLeft, both, kCellCustom},
        {kCellCustom, pkLeft, both, 31},
        {kCellCustom, pkRight, both, kCellDefault},
        {kCellDefault, pkDown, both, 0},
        {3, pkUp, custom, kCellCustom},
        {12, pkUp, plain, 4},
        {27, pkDown, plain, 0},
        {27, pkDown, custom, 35},
        {50, pkDown, custom, kCellCustom},
        {kCellNone, pkRight, plain, 0},
        {kCellNone, pkLeft, custom, 56},
    };
    for (const Case& c : cases) EXPECT_EQ(HLPaletteMove(c.cell, c.key, c.layout), c.result) << c.cell << " " << c.key;
}

TEST(qdColorPickerRules, Combs) {
    EXPECT_EQ(HLCombRadius(18), 63);
    EXPECT_EQ(HLCombSize(63), 11);
    const auto combs = HLColorCombs(63, 11, 1.0);
    // A centre comb and six rings around it: 1 + 6 * (1 + 2 + 3 + 4 + 5 + 6) = 127.
    ASSERT_EQ(combs.size(), 127u);
    EXPECT_EQ(combs[0].Color, 0xFFFFFF);
    // Collecting the colours in a set keeps the check independent of the order of the combs.
    std::set<int> colors;
    for (const TqdComb& c : combs) colors.insert(c.Color);
    EXPECT_TRUE(colors.count(0xFF00FF));              // magenta corner
    EXPECT_TRUE(colors.count(0x0000FF));              // red corner
    EXPECT_EQ(HLColorCombs(63, 11, 0.0)[0].Color, 0); // slider at the bottom: black centre
    const auto greys = HLGreyCombs(11);
    ASSERT_EQ(greys.size(), 17u);
    EXPECT_EQ(greys[16].Color, 0);
    EXPECT_EQ(HLCombAt(greys, greys[16].X + 8, greys[16].Y, 11, true), 16); // the large end comb
    EXPECT_EQ(HLCombAt(combs, 0, 0, 11, false), 0);
    EXPECT_EQ(HLCombAt(combs, 500, 500, 11, false), -1);
}

} // namespace
} // namespace hl
