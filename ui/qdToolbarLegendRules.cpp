/*
 * Builds the entry texts of the toolbar legend and calculates its row spacing, window size and
 * position. The row step feeds the window size, and the placement takes a finished size. All
 * results depend on the arguments alone.
 */
#include "ui/qdToolbarLegendRules.h"

#include <algorithm>

namespace hl {

std::string HLLegendEntryText(const std::string& hint, const std::string& caption, const std::string& shortcut) {
    std::string text = hint.empty() ? caption : hint;
    if (!shortcut.empty() && text.find(shortcut) == std::string::npos) text += " (" + shortcut + ")";
    return text;
}

int HLLegendRowHeight(int imageHeight) {
    return imageHeight + 3;
}

int HLLegendRowStep(int imageHeight) {
    // Image height 16 gives a row of 19 and a step of 28.
    return HLLegendRowHeight(imageHeight) * 3 / 2;
}

TqdLegendSize HLLegendSize(int widestEntry, int buttons, int imageHeight, int workAreaWidth) {
    TqdLegendSize s;
    // One row step more than there are buttons.
    const int c = HLLegendRowStep(imageHeight) * (buttons + 1);
    const int limit = imageHeight == 16 || buttons < 12 ? 300 : 400;
    s.Height = std::min(c + 8, limit);
    // With 20 buttons and 16 pixel images, c is 588 and the height 300, which gives 2 columns.
    s.Columns = std::max(1, (c + s.Height - 1) / s.Height);
    s.Width = std::min(std::clamp(widestEntry, 250, 450) * s.Columns, workAreaWidth - 10);
    return s;
}

TqdLegendRect HLLegendPlace(int kind, int x, int y, int width, int height, const TqdLegendRect& workArea) {
    TqdLegendRect r{x, y, width, height};
    switch (kind) {
    case 0:
        r.Left = workArea.Left + (workArea.Width - width) / 2;
        r.Top = workArea.Top + (workArea.Height - height) / 2;
        break;
    case 2:
        r.Left = x - width;
        break;
    case 4:
        r.Top = y - height;
        break;
    default:
        break;
    }
    // The left and top edges are applied last, so a window larger than the work area keeps its top
    // left corner visible.
    r.Left = std::max(std::min(r.Left, workArea.Left + workArea.Width - width), workArea.Left);
    r.Top = std::max(std::min(r.Top, workArea.Top + workArea.Height - height), workArea.Top);
    return r;
}

} // namespace hl
