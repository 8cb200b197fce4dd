#pragma once
// The look of page controls (tab widgets) in the classic and the modern look, and the slide-in of the desktop
// alerts, without widgets.
#include "core/HLIncludesRecords.h"

#include <string>

namespace hl {

struct THLPadding {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const THLPadding&) const = default;
};

struct THLPageControlStyle {
    TColor ActiveTabColor = 0;
    bool ModernTabs = false; // modern: flat tabs in Color; classic: the platform's own tabs
    bool Images = true;      // the tabs keep their pictures
    TColor Color = 0;
    std::string FontName;
    THLPadding TabPadding, TabsPadding;
    int TabSpacing = -1;
    TColor PageBorderColor = 0;
    int PageBorderWidth = 1;
};

// The modern look has no tab pictures and the window colour of the modern forms; without pictures the tab
// padding is smaller.
THLPageControlStyle HLPageControlStyle(bool modern, bool hasImages, TColor modernColor, const std::string& fontName);
// A caption that does not end with a blank gets one, so that the bold caption of the active tab keeps its width.
std::string HLPaddedTabCaption(const std::string& caption);

// The slide-in of a desktop alert: its top after the step (0 .. steps) of a slide from just below the work area
// (areaBottom + 1) up to finalTop, slowing down towards the end.
int HLDesktopAlertSlideTop(int finalTop, int areaBottom, int step, int steps);
inline constexpr int kDesktopAlertSlideSteps = 15;
inline constexpr int kDesktopAlertSlideInterval = 20; // milliseconds per step

} // namespace hl
