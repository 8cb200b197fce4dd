#include "ui/lists/HLFuncsTreeCellStyle.h"

#include <algorithm>
#include <cmath>

namespace hl {

namespace {

int Channel(TColor color, int shift) {
    return static_cast<int>((static_cast<std::uint32_t>(color) >> shift) & 0xFF);
}

} // namespace

bool HLCellColorSet(TColor color) {
    return color > 0 && color != kHLCellNoColor;
}

void THLCellStyle::Blend(TColor color, int opacity) {
    opacity = std::clamp(opacity, 0, 255);
    if (color == kHLCellNoColor || opacity == 0) return;
    if (!HasBackground()) {
        Background = color & 0xFFFFFF;
        BackgroundOpacity = opacity;
        return;
    }
    // The new colour over the old one (both over the same unknown ground): the opacities combine to
    // 1 - (1 - a)(1 - b), the colour is the weighted mean of the two.
    const double top = opacity / 255.0, below = BackgroundOpacity / 255.0;
    const double combined = top + below * (1 - top);
    TColor result = 0;
    for (int shift : {0, 8, 16}) {
        const double value = (Channel(color, shift) * top + Channel(Background, shift) * below * (1 - top)) / combined;
        result |= static_cast<TColor>(std::clamp(static_cast<int>(std::lround(value)), 0, 255)) << shift;
    }
    Background = result;
    BackgroundOpacity = std::clamp(static_cast<int>(std::lround(combined * 255)), 0, 255);
}

void THLCellStyle::SetProgress(int percent, TColor color) {
    Progress = std::clamp(percent, 0, 100);
    ProgressColor = color;
}

} // namespace hl
