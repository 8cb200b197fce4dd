/*
 * Tests the functions on THLChartData alone, with neither a database nor a window. Chart builds
 * points captioned v1, v2 and so on in input order, a function under test changes them, and
 * Describe turns the slices into one line of text. One string comparison thus covers order,
 * captions, values and the pulled-out slice together.
 */
#include "reporting/charts/HLChartData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hl {
namespace {

THLChartData Chart(const std::vector<double>& values) {
    THLChartData chart;
    for (std::size_t i = 0; i < values.size(); ++i) AddChartValue(chart, values[i], "v" + std::to_string(i + 1));
    return chart;
}

// std::to_string writes six decimals, and the cut keeps one of them without rounding: 0.5 becomes
// "0.5", 1.25 would become "1.2". A pulled-out slice gets its distance after a star, as in
// "v1=50.0*20"; a distance of 0 adds nothing.
std::string Describe(const THLChartData& chart) {
    std::string text;
    for (const THLChartSlice& s : chart.Slices) {
        if (!text.empty()) text += " ";
        text += s.Caption + "=" + std::to_string(s.Value).substr(0, std::to_string(s.Value).find('.') + 2);
        if (s.Explode) text += "*" + std::to_string(s.Explode);
    }
    return text;
}

TEST(HLChartData, StripMergesSmallAndSurplusSlicesIntoRest) {
    // In the first case the total is 100, so 2 percent is 2 and both values of 0.5 go into the
    // rest of 1.0. Ten values exactly fill the limit of ten and need no rest. With fifteen, the
    // rest takes the tenth place: 6+5+4+3+2+1 = 21.
    const struct {
        const char* Name;
        std::vector<double> Values;
        double Percentage;
        int MaxItems;
        std::string Expected;
    } cases[] = {
        {"two small slices become one rest", {50, 30, 19, 0.5, 0.5}, 2, 10, "v1=50.0*20 v2=30.0 v3=19.0 Weitere=1.0"},
        {"ten values, none small: nothing merged",
         {10, 10, 10, 10, 10, 10, 10, 10, 10, 10},
         2,
         10,
         "v1=10.0*20 v2=10.0 v3=10.0 v4=10.0 v5=10.0 v6=10.0 v7=10.0 v8=10.0 v9=10.0 v10=10.0"},
        {"fifteen values: nine and the rest",
         {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1},
         0,
         10,
         "v1=15.0*20 v2=14.0 v3=13.0 v4=12.0 v5=11.0 v6=10.0 v7=9.0 v8=8.0 v9=7.0 Weitere=21.0"},
        {"unsorted values come out largest first", {1, 3, 2}, 0, 10, "v2=3.0*20 v3=2.0 v1=1.0"},
        {"no values", {}, 2, 10, ""},
    };
    for (const auto& c : cases) {
        THLChartData chart = Chart(c.Values);
        StripChartValues(chart, c.Percentage, c.MaxItems);
        EXPECT_EQ(Describe(chart), c.Expected) << c.Name;
    }
}

// Captions tell equal values apart: v2 stays before v4 and v1 before v3, and only the first of the
// two sevens is pulled out.
TEST(HLChartData, SortKeepsOrderOfEqualValuesAndPullsOutTheLargest) {
    THLChartData chart = Chart({5, 7, 5, 7});
    SortChartValues(chart, 20);
    EXPECT_EQ(Describe(chart), "v2=7.0*20 v4=7.0 v1=5.0 v3=5.0");
    SortChartValues(chart, 0);
    EXPECT_EQ(chart.Slices[0].Explode, 20) << "a second sort pulls nothing back";
}

TEST(HLChartData, DatabaseChartStripKeepsNineInDataOrderWithoutRest) {
    // The total is 76.1, so 1 percent is 0.761: v12 with 0.1 drops out and v1 with 1 stays. Of the
    // eleven left the first nine remain by position, so v10 and v11 go although both are larger
    // than v1.
    THLChartData chart = Chart({1, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 0.1});
    StripDBChartValues(chart, 1);
    ASSERT_EQ(chart.Slices.size(), 9U);
    EXPECT_EQ(chart.Slices.front().Caption, "v1");
    EXPECT_EQ(chart.Slices.back().Caption, "v9");
}

TEST(HLChartData, CaptionsAreCutInTheMiddle) {
    THLChartData chart;
    const std::string caption = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd";
    ASSERT_EQ(caption.size(), 40U);
    AddChartValue(chart, 1, caption);
    EXPECT_EQ(chart.Slices[0].Caption, "ABCDEFGHIJKL...Z0123456789abcd") << "12 + ... + last 15";
    EXPECT_EQ(chart.Slices[0].Caption.substr(15), caption.substr(25));
}

TEST(HLChartData, PaletteAndColours) {
    // The blue byte is the highest, the red one the lowest. Sixteen colours are followed by their
    // darker round, cut to whole numbers (255 to 229, 155 to 139, 130 to 117), and index 32 starts
    // again.
    EXPECT_EQ(HLChartPaletteColor(0), 0xFF9B82) << "#829BFF as $BBGGRR";
    EXPECT_EQ(HLChartPaletteColor(15), 0x6EFB05);
    EXPECT_EQ(HLChartPaletteColor(16), (229 << 16) | (139 << 8) | 117) << "a tenth darker";
    EXPECT_EQ(HLChartPaletteColor(32), HLChartPaletteColor(0));
    THLChartData chart;
    AddChartValue(chart, 1, "a");
    AddChartValue(chart, 2, "b", 0x123456);
    EXPECT_EQ(chart.Slices[1].Color, 0x123456);
    // SetColors also replaces a colour that was given explicitly.
    SetColors(chart);
    EXPECT_EQ(chart.Slices[1].Color, HLChartPaletteColor(1));
}

TEST(HLChartData, StyleLegendAndDepth) {
    THLChartData chart;
    SetStyle(chart, {hlctShowLegend, hlctShow3D});
    EXPECT_TRUE(chart.ShowLegend);
    EXPECT_FALSE(chart.ShowTitle) << "no title text";
    EXPECT_EQ(chart.PieSize, 80);
    EXPECT_FALSE(HLChartLegendVisible(chart, 399));
    EXPECT_TRUE(HLChartLegendVisible(chart, 400));
    chart.Title = "Zeit";
    SetStyle(chart, {});
    EXPECT_TRUE(chart.ShowTitle);
    EXPECT_EQ(chart.PieSize, 50);
    EXPECT_FALSE(HLChartLegendVisible(chart, 400)) << "the style without legend";
    EXPECT_EQ(HLChartDepth(60), 10);
    EXPECT_EQ(HLChartDepth(240), 20);
}

TEST(HLChartData, ValueTextsAndFileName) {
    THLChartData chart;
    chart.ValueFormat = "%0.2fh";
    EXPECT_EQ(HLChartValueText(chart, 1.5), "1,50h");
    EXPECT_EQ(HLChartFileName(chart), "Kuchendiagramm.png");
    // The colon and the slash each become a blank; with the blank already after the colon that
    // makes two.
    chart.Title = "Kunde: A/B";
    EXPECT_EQ(HLChartFileName(chart), "Kunde  A B.png");
}

} // namespace
} // namespace hl
