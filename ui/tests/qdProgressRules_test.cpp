// labels: unit
#include "ui/qdProgressRules.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

TEST(qdProgressRules, PercentIsTruncatedAndIgnoresTheMinimum) {
    // The percentage is position * 100 / max without the fraction: 3700 / 200 = 18.5 gives 18%. A
    // minimum of 20 changes nothing. With a maximum of 0 the caption stays empty, even if a text
    // is set.
    struct Case {
        std::int64_t min, max, position;
        bool showPercentage;
        std::string text, caption;
    } cases[] = {
        {0, 200, 37, true, "", "18%"}, {20, 200, 37, true, "", "18%"}, {0, 100, 100, true, "", "100%"},
        {0, 0, 0, true, "", ""},       {0, 100, 50, false, "", ""},    {0, 100, 50, false, "Export", "Export"},
        {0, 3, 2, true, "", "66%"},    {0, 0, 0, false, "Export", ""},
    };
    for (const Case& c : cases) {
        TqdProgressbarValues bar;
        // The limits are set before the position, because SetPosition cuts its value to them.
        bar.SetMax(c.max);
        bar.SetMin(c.min);
        bar.SetPosition(c.position);
        bar.ShowPercentage = c.showPercentage;
        bar.Text = c.text;
        EXPECT_EQ(bar.CaptionText(), c.caption) << c.position << "/" << c.max;
    }
}

TEST(qdProgressRules, LimitsKeepThePositionInside) {
    TqdProgressbarValues bar;
    // A new bar already has the maximum 100; the setter returns false when nothing changes.
    EXPECT_FALSE(bar.SetMax(100)); // unchanged
    bar.SetPosition(150);
    EXPECT_EQ(bar.Position(), 100);
    bar.SetMax(60);
    EXPECT_EQ(bar.Position(), 60); // follows the maximum down
    bar.SetMin(70);
    EXPECT_EQ(bar.Position(), 70); // follows the minimum up
    bar.SetMin(-5);
    EXPECT_EQ(bar.Min(), 0);
    bar.SetMax(-1);
    EXPECT_EQ(bar.Max(), 0);
    EXPECT_EQ(bar.Position(), 0);

    TqdProgressbarValues step;
    step.Step = 10;
    step.SetPosition(95);
    // 95 + 10 would be 105 and is cut to 100, which still counts as a change.
    EXPECT_TRUE(step.StepIt());
    EXPECT_EQ(step.Position(), 100);
}

TEST(qdProgressRules, FillWidth) {
    TqdProgressbarValues bar;
    bar.SetPosition(50);
    // The share is taken of the right edge itself: 147 * 50 / 100 = 73. Taking it of the 144
    // pixels between the edges would give 75.
    EXPECT_EQ(bar.FillRight(3, 147), 73);
    bar.SetPosition(0);
    EXPECT_EQ(bar.FillRight(3, 147), 3);
    // A maximum of 0 must give the empty bar and not a division by zero.
    bar.SetMax(0);
    EXPECT_EQ(bar.FillRight(3, 147), 3);
}

TEST(qdProgressRules, DurationText) {
    const TDateTime start = EncodeDate(2026, 3, 1) + EncodeTime(8, 0, 0, 0);
    struct Case {
        int h, m, s;
        std::string text;
    } cases[] = {
        {0, 59, 59, "Dauer: 59:59"},
        {1, 2, 3, "Dauer: 1:02:03"},
        {25, 0, 5, "Dauer: 1:00:05"},
        {0, 0, 0, "Dauer: 00:00"},
    };
    // Seconds are divided by 86400 because a TDateTime counts days. Whole days are dropped from
    // the text, so 25 hours read as 1:00:05, and the hour is left out when it is 0.
    for (const Case& c : cases)
        EXPECT_EQ(HLProgressDurationText(start, start + (c.h * 3600 + c.m * 60 + c.s) / 86400.0), c.text);
    EXPECT_EQ(HLProgressDurationText(0, start), "Dauer: -");
}

TEST(qdProgressRules, DetailsList) {
    TqdProgressDetails d;
    EXPECT_EQ(d.Add("a", false), 0);
    EXPECT_EQ(d.Add("b", false), 1);
    // The text is still appended as a third line, but the returned index is that of the earlier
    // line.
    EXPECT_EQ(d.Add("a", true), 0); // the first line with the text is checked and selected
    EXPECT_EQ(d.Count(), 3);
    EXPECT_TRUE(d.Checked(0));
    EXPECT_FALSE(d.Checked(2));
    EXPECT_EQ(d.Selected(), 0);
    // Indexes outside the list are ignored by all three calls, and reading them gives an empty
    // text or false.
    d.Change(7, "x");
    d.SetChecked(-1, true);
    d.Remove(9);
    EXPECT_EQ(d.Text(7), "");
    EXPECT_FALSE(d.Checked(7));
    d.Change(d.Last(), "c");
    EXPECT_EQ(d.Text(2), "c");
    d.Remove(d.Last());
    EXPECT_EQ(d.Count(), 2);
}

} // namespace
} // namespace hl
