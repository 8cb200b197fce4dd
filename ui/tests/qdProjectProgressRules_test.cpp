// labels: unit
#include "ui/qdProjectProgressRules.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

// Pins the arithmetic and display rules of project progress with fixed inputs: target percentage,
// colour, time texts and whether a new percentage must be written.
TEST(qdProjectProgressRules, TargetAndColour) {
    struct Case {
        // The target is needed * 100 / estimated with the fraction cut off: 599 of 600 is 99.83
        // and gives 99. An estimate of 0 gives 0, and the result is not capped, so 900 of 600
        // gives 150.
        int needed, estimated, target;
    } cases[] = {{450, 600, 75}, {0, 600, 0}, {450, 0, 0}, {599, 600, 99}, {900, 600, 150}};
    for (const Case& c : cases) EXPECT_EQ(HLProgressTarget(c.needed, c.estimated), c.target) << c.needed;
    EXPECT_EQ(HLProgressTargetText(75), "75%");
    EXPECT_EQ(HLProgressTargetColor(70, 75), 0x0000FF); // red
    EXPECT_EQ(HLProgressTargetColor(80, 75), 0x008000); // green
    // Reaching the target exactly already counts as green.
    EXPECT_EQ(HLProgressTargetColor(75, 75), 0x008000);
}

TEST(qdProjectProgressRules, TimeTexts) {
    EXPECT_EQ(HLProgressTotalText(50, false), "0:50 h");
    EXPECT_EQ(HLProgressTotalText(56, false), "0:56 h (56 min.)");
    EXPECT_EQ(HLProgressTotalText(450, false), "7:30 h (7:30 h)");
    EXPECT_EQ(HLProgressTotalText(600, true), "10 h (10:00 h)");
    EXPECT_EQ(HLProgressTodayText(45), "45 min.");
    EXPECT_EQ(HLProgressIconIndex(10), 0);
    EXPECT_EQ(HLProgressIconIndex(11), 11);
}

TEST(qdProjectProgressRules, OkWritesOnlyAChangedPercentage) {
    TqdProjectProgressData d;
    d.progress = 40;
    EXPECT_FALSE(HLProgressNeedsWrite(40, d));
    EXPECT_TRUE(HLProgressNeedsWrite(50, d));
}

} // namespace
} // namespace hl
