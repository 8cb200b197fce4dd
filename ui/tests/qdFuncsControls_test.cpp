#include "ui/qdFuncsControls.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

TEST(qdFuncsControls, RotatedBounds) {
    struct Case {
        int Width, Height, Orientation;
        THLSize Expected;
    };
    const Case cases[] = {
        {100, 20, 0, {100, 20}},
        {100, 20, 3600, {100, 20}},
        {100, 20, 900, {20, 100}},
        {100, 20, -900, {20, 100}},
        {100, 20, 1800, {100, 20}},
        {100, 20, 450, {84, 84}},
        {100, 20, 2700, {20, 100}},
        {0, 0, 450, {0, 0}},
        // 30 degrees: the corners at x 1.70 .. 98.30 and y -23.66 .. 43.66 round to 2 .. 98 and -24 .. 44.
        {100, 20, 300, {96, 68}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Orientation);
        const THLSize got = HLRotatedBounds(c.Width, c.Height, c.Orientation);
        EXPECT_EQ(got.Width, c.Expected.Width);
        EXPECT_EQ(got.Height, c.Expected.Height);
    }
}

TEST(qdFuncsControls, RoundingOfHalvesGoesToEven) {
    // 2 by 1 at 90 degrees around (1, 0.5): corners at x 0.5 and 1.5, y -0.5 and 1.5; to even: 0 .. 2 and
    // 0 .. 2 (halves away from zero would give 1 by 3).
    EXPECT_EQ(HLRotatedBounds(2, 1, 900), (THLSize{2, 2}));
    EXPECT_EQ(HLRotatedBounds(2, 1, -2700), (THLSize{2, 2}));
    // 5 by 2 at 180 degrees: the corners map onto themselves.
    EXPECT_EQ(HLRotatedBounds(5, 2, 1800), (THLSize{5, 2}));
}

TEST(qdFuncsControls, DropWidthGrowsOnlyBeyondTheBox) {
    EXPECT_EQ(HLComboDropWidth(180, 16, 120), 196);
    EXPECT_EQ(HLComboDropWidth(90, 16, 120), 120);
    EXPECT_EQ(HLCheckListScrollWidth(200, 2, 17), 221);
    EXPECT_EQ(HLAverageCharSize(363, 15), (THLSize{6, 15})); // 6.98 is 6 whole pixels
}

} // namespace
} // namespace hl
