#include "ui/HLFuncsToolbarRules.h"

#include "core/qdGraphicFuncs.h"

namespace hl {

std::vector<bool> HLSeparatorsToHide(const std::vector<TToolbarEntry>& entries) {
    std::vector<bool> hide(entries.size(), false);
    bool afterSeparator = true; // the start counts as one: a separator shown first goes
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TToolbarEntry& e = entries[i];
        if (e.Separator && i > 0 && entries[i - 1].Separator) hide[i] = true;
        if (!e.Visible || hide[i]) continue;
        if (!e.Separator) {
            afterSeparator = false;
        } else if (afterSeparator) {
            hide[i] = true; // only hidden buttons since the last separator shown: they would stand side by side
        } else {
            afterSeparator = true;
        }
    }
    // A separator shown last has no button after it.
    for (std::size_t i = entries.size(); i-- > 0;) {
        if (!entries[i].Visible || hide[i]) continue;
        if (entries[i].Separator) hide[i] = true;
        break;
    }
    return hide;
}

std::vector<std::pair<int, int>> HLCellCornerMarkPolygon(const THLRect& cell) {
    const int right = cell.Right(), top = cell.Top;
    return {{right - 5, top}, {right - 1, top}, {right - 1, top + 4}, {right - 5, top}};
}

std::vector<std::pair<int, int>> HLDropDownArrowPolygon(const THLRect& rect, bool atLeft) {
    const int x = atLeft ? rect.Left + 3 : rect.Right() - 9;
    const int y = rect.Top + rect.Height / 2;
    return {{x, y}, {x + 6, y}, {x + 3, y + 3}, {x, y}};
}

TColor HLGetValidationColor(bool valid, TColor normal, TColor error) {
    return valid ? ColorToRGBValue(normal) : (error == 0 ? kValidationErrorColor : ColorToRGBValue(error));
}

TColor HLGetValidationColorKeep(bool styled, TColor color, TColor styleColor) {
    if (styled) return ColorToRGBValue(styleColor);
    return color == 6604780 ? kValidationErrorColor : color;
}

} // namespace hl
