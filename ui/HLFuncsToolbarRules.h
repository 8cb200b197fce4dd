#pragma once
// The rules of the list toolbars, the cell marks and the input colours without widgets.
#include "core/HLIncludesRecords.h"
#include "ui/qdFuncsForms.h"

#include <utility>
#include <vector>

namespace hl {

// Tool-button styles: 2 drop-down, 3 separator.
constexpr int HLToolbuttonStyleDropDown = 2;
constexpr int HLToolbuttonStyleSeparator = 3;

struct TToolbarEntry {
    bool Separator = false;
    bool Visible = true;
};
// The entries that tidying hides: the first visible entry when it is a separator, every separator whose direct
// predecessor is a separator too (whether that one is visible or not), every separator that only hidden buttons
// part from the separator shown before it, and the last visible entry when it is a separator: no separator is left
// with nothing shown on one of its sides.
std::vector<bool> HLSeparatorsToHide(const std::vector<TToolbarEntry>& entries);

// The corners of the cell's top-right mark: (right - 5, top), (right - 1, top), (right - 1, top + 4).
std::vector<std::pair<int, int>> HLCellCornerMarkPolygon(const THLRect& cell);
// The drop-down arrow: x = left + 3 at the left, else right - 9; y = the middle; (x, y), (x + 6, y), (x + 3, y + 3).
std::vector<std::pair<int, int>> HLDropDownArrowPolygon(const THLRect& rect, bool atLeft);
inline constexpr TColor kCellCornerMarkColor = 0xACACDD; // red 221, green 172, blue 172

// The colour of an input field: normal when valid, else the error colour (RGB 241, 176, 107 for 0).
TColor HLGetValidationColor(bool valid, TColor normal, TColor error = 0);
// The style colour when styled, else the colour with RGB 236, 199, 100 replaced by RGB 241, 176, 107.
TColor HLGetValidationColorKeep(bool styled, TColor color, TColor styleColor);
inline constexpr TColor kValidationErrorColor = 0x6BB0F1; // red 241, green 176, blue 107

} // namespace hl
