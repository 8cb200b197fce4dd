#pragma once
// The case tables of the report lists' cell looks: the parts of a cell style a case expects, compared in one place.
#include "ui/lists/HLFuncsTreeCellStyle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace hl::test {

inline constexpr int kStyleBold = 1, kStyleUnderline = 4;

struct TExpectedCellStyle {
    TColor Font = kHLCellNoColor;
    int FontBits = -1; // -1: the node's own font style
    bool Small = false;
    TColor Background = kHLCellNoColor;
    int Opacity = 0;
    int Progress = -1;
    TColor ProgressColor = kHLCellNoColor;
    THLCellImageList Images = hlciNone;
    int Image = -1;
};

inline void ExpectCellStyle(const THLCellStyle& s, const TExpectedCellStyle& e, const std::string& name) {
    EXPECT_EQ(s.FontColor, e.Font) << name;
    EXPECT_EQ(s.FontStyle.has_value(), e.FontBits >= 0) << name;
    EXPECT_EQ(s.FontStyle.value_or(THLFontStyles()).Bits(), static_cast<std::uint64_t>(std::max(e.FontBits, 0)))
        << name;
    EXPECT_EQ(s.SmallFont, e.Small) << name;
    EXPECT_EQ(s.Background, e.Background) << name;
    EXPECT_EQ(s.BackgroundOpacity, e.Opacity) << name;
    EXPECT_EQ(s.Progress, e.Progress) << name;
    EXPECT_EQ(e.Progress >= 0 ? s.ProgressColor : kHLCellNoColor, e.ProgressColor) << name;
    EXPECT_EQ(s.ImageList, e.Images) << name;
    EXPECT_EQ(s.ImageIndex, e.Image) << name;
}

} // namespace hl::test
