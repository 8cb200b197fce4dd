/*
 * Computes the fixed choices and measures of labels, glow effects, message labels, record-info
 * texts and the wizard header from plain values. The functions are independent of each other and
 * hold nothing but constant tables, so callers may use them in any order. Numbers outside a table
 * give null, false or an index of -1 instead of a read past its end.
 */
#include "ui/qdLabelRules.h"

#include "core/HLRunTime.h"

#include <algorithm>
#include <cmath>

namespace hl {

// The pointer refers to a static table and must not be deleted. The table follows the
// enumeration's order: lpHeader2 minus lpHeader1 is 1, the second row.
const TLabelPresetInfo* HLLabelPreset(TLabelPreset preset) {
    static const TLabelPresetInfo presets[] = {
        {0x404040, gtVertical, 0xF1F1F1}, {0x404040, gtHorizontal, 0xF1F1F1}, {clWhite, gtVertical, 0xA0A0A0}};
    return preset >= lpHeader1 && preset <= lpHeader3 ? &presets[preset - lpHeader1] : nullptr;
}

int HLThemeNumber(const std::string& resourceName) {
    if (resourceName.size() < 9) return 0;
    // "pngtheme7" yields "7" and so 7; max turns a negative such as "-1" into 0.
    return std::max(0, StrToIntDef(resourceName.substr(8, 2), 0));
}

bool HLThemeColors(int theme, TColor& fontColor, TColor& alternateColor) {
    static const TColor table[16][2] = {
        {0xFFFFFF, 0x40C9EF}, {0xFFFFFF, 0xCCCCCC}, {0xFFFFFF, 0x999999}, {0x000000, 0x999999},
        {0xFFFFFF, 0xCCCCCC}, {0xFFFFFF, 0x999999}, {0xFFFFFF, 0x999999}, {0xFFFFFF, 0x999999},
        {0xFFFFFF, 0xCCCCCC}, {0xFFFFFF, 0x999999}, {0xFFFFFF, 0xCCCCCC}, {0xFFFFFF, 0xCCCCCC},
        {0xFFFFFF, 0xCCCCCC}, {0x000000, 0x999999}, {0x000000, 0x999999}, {0xFFFFFF, 0xCCCCCC}};
    // On false both output colours keep the values the caller gave them.
    if (theme < 1 || theme > 16) return false;
    fontColor = table[theme - 1][0];
    alternateColor = table[theme - 1][1];
    return true;
}

// From 0.8 with intensity 10 the steps are 0.9, 1.0, 0.9 and 0.8; the start itself is not listed
// first.
std::vector<double> HLGlowSteps(double factor, int intensity, TGradientType gradient) {
    std::vector<double> steps;
    if (gradient != gtHorizontal && gradient != gtVertical && gradient != gtHorizontalStripes &&
        gradient != gtVerticalStripes)
        return steps;
    const double origin = factor;
    double increment = intensity / 100.0;
    if (increment <= 0) return steps; // a glow that never rises would never end
    // A small tolerance keeps steps that land on 1 or on the start by their decimal value.
    constexpr double eps = 1e-9;
    for (int guard = 0; guard < 10000; ++guard) {
        factor += increment;
        steps.push_back(factor);
        if (factor >= 1 - eps) increment = -std::abs(increment);
        if (origin >= factor - eps) break;
    }
    return steps;
}

// If nothing fits, size 10 asks for 10, 10, 9 and 8 and returns 7 without asking for it.
int HLFitFontSize(int size, const std::function<bool(int)>& fits) {
    if (size <= 7) return size;
    int canvas = size;
    for (int s = size; s >= 7; --s) {
        if (fits(canvas)) break;
        canvas = s;
    }
    return canvas;
}

int HLLabelCalcWidth(const TLabelWidthParts& p) {
    int width = p.TextWidth + p.Margins + p.Padding + (p.Bevel ? 4 : 0);
    // The offset counts with a glyph alone. Text 50, margins 4, padding 6 and a bevel give 64; a
    // 16-pixel glyph with the default distances makes 88.
    if (p.GlyphWidth > 0) width += p.GlyphWidth + p.GlyphOffset + p.GlyphSpacing - p.Offset;
    return width;
}

TLabelMessageInfo HLLabelMessageInfo(THLLabelMessageType type) {
    if (type <= hllbmtNone || type > hllbmtForbidden) return {-1, false, false};
    const bool small = type <= hllbmtForbiddenSmall;
    // Both halves of the enumeration must keep the same order, since they share indexes:
    // hllbmtErrorSmall and hllbmtError both give 3, which is red.
    const int index = small ? type - hllbmtWarningSmall : type - hllbmtWarning;
    return {index, small, index == 0 || index == 3};
}

TObjectInfoTexts HLObjectInfoTexts(TDateTime created, const std::string& createdBy, TDateTime changed,
                                   const std::string& changedBy) {
    TObjectInfoTexts t;
    const auto fill = [](TDateTime date, const std::string& name, std::string& dateText, std::string& hint,
                         std::string& nameText) {
        const bool set = date != 0;
        dateText = set ? FormatDateTime(FormatSettings().ShortDateFormat, date) : "-";
        hint = set ? FormatDateTime("dddd", date) + ", " +
                         FormatDateTime(FormatSettings().ShortDateFormat + " hh:nn:ss", date)
                   : "-";
        nameText = set && !name.empty() ? name : "-";
    };
    fill(created, createdBy, t.CreatedDate, t.CreatedDateHint, t.CreatedName);
    fill(changed, changedBy, t.ChangedDate, t.ChangedDateHint, t.ChangedName);
    return t;
}

bool HLWizardTextVisible(const std::string& text, bool showText) {
    return showText && text.find_first_not_of(" \t\r\n") != std::string::npos;
}

int HLWizardCollapsedHeight(int dpi) {
    // Multiplying before dividing keeps the integer result exact: 36 * 120 / 96 is 45, while 120 /
    // 96 first would give 1.
    return dpi > 96 ? 36 * dpi / 96 : 36;
}

} // namespace hl
