/*
 * Computes plain values for the look of page controls and for one position in an alert's slide;
 * callers apply the results to the widgets themselves.
 */
#include "ui/HLFuncsPageStyleRules.h"

#include "core/qdGraphicFuncs.h"

#include <algorithm>
#include <cmath>

namespace hl {

THLPageControlStyle HLPageControlStyle(bool modern, bool hasImages, TColor modernColor, const std::string& fontName) {
    THLPageControlStyle style;
    style.ActiveTabColor = RGBToColor(221, 238, 255);
    style.ModernTabs = modern;
    style.Images = !modern && hasImages;
    style.Color = modern ? modernColor : clBtnFace;
    style.FontName = fontName;
    style.TabPadding = style.Images ? THLPadding{8, 1, 1, 8} : THLPadding{6, 1, 1, 6};
    style.TabsPadding = THLPadding{modern ? 0 : 1, 4, 0, 8};
    style.TabSpacing = -1;
    style.PageBorderColor = clSilver;
    style.PageBorderWidth = 1;
    return style;
}

std::string HLPaddedTabCaption(const std::string& caption) {
    // An empty caption becomes a single blank, and the empty test comes first because back() needs
    // at least one character.
    return !caption.empty() && caption.back() == ' ' ? caption : caption + ' ';
}

int HLDesktopAlertSlideTop(int finalTop, int areaBottom, int step, int steps) {
    const int start = areaBottom + 1;
    if (steps <= 0 || step >= steps) return finalTop;
    if (step <= 0) return start;
    // With finalTop 800, areaBottom 1000 and step 5 of 15, t is 1/3 and eased 5/9, so the top is
    // 1001 - 112 = 889.
    const double t = static_cast<double>(step) / steps;
    const double eased = 1.0 - (1.0 - t) * (1.0 - t); // fast at first, slow at the end
    return start + static_cast<int>(std::lround((finalTop - start) * eased));
}

} // namespace hl
