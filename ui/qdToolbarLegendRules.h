#pragma once
// The rules of the toolbar legend without widgets: the text of an entry, the size and columns of the legend
// window and its place on the work area.
#include <string>

namespace hl {

inline constexpr const char* kToolbarLegendCaption = "Funktionsübersicht";
inline constexpr const char* kToolbarLegendNoToolbar = "HINWEIS: Property 'Toolbar' ist nicht gesetzt!";

// The hint, or the caption when the hint is empty; " (shortcut)" follows unless the text holds it already.
std::string HLLegendEntryText(const std::string& hint, const std::string& caption, const std::string& shortcut);

struct TqdLegendSize {
    int Width = 0, Height = 0, Columns = 1;
    bool operator==(const TqdLegendSize&) const = default;
};
// widestEntry: text width + image width + 6 + column space + 4 of the widest entry; buttons: the visible
// entries of both toolbars.
TqdLegendSize HLLegendSize(int widestEntry, int buttons, int imageHeight, int workAreaWidth);
// The row height (image height + 3) and the step to the next row (truncated 1.5 row heights).
int HLLegendRowHeight(int imageHeight);
int HLLegendRowStep(int imageHeight);

struct TqdLegendRect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool operator==(const TqdLegendRect&) const = default;
};
// Kind 0 centred in the work area, 2 right edge at x and top y, 4 left x and bottom edge at y, others left x
// and top y; then kept inside the work area.
TqdLegendRect HLLegendPlace(int kind, int x, int y, int width, int height, const TqdLegendRect& workArea);

} // namespace hl
