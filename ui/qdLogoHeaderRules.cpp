/*
 * Turns a logo type, a dpi value and a background number into picture resource names, a scale, a
 * margin and fade opacities. The functions hold no state and can be called in any order. Text and
 * symbol names share one dpi suffix, so both pictures come from the same resolution set. The
 * numeric order of THLLogoType matters: it indexes a name table and decides the margin.
 */
#include "ui/qdLogoHeaderRules.h"

#include <algorithm>
#include <cmath>

namespace hl {

std::string HLLogoDpiSuffix(int dpi) {
    if (dpi == 144) return "144DPI";
    return dpi > 144 ? "192DPI" : "";
}

std::string HLLogoTextResource(THLLogoType type, int dpi) {
    // Indexed directly by the enum value, so a type added or moved in THLLogoType needs the same
    // change here. hlltStandard and hlltV10 have no suffix.
    static const char* const suffixes[] = {"",      "Pro_V9", "Basic", "Web",  "Beta_V9",    "V2",  "V3",
                                           "V4",    "V5",     "V6",    "V7",   "V8",         "V9",  "",
                                           "Admin", "Report", "Sync",  "Tool", "WorktimeV9", "Card"};
    return "pngHLLogoHeaderText" + HLLogoDpiSuffix(dpi) + suffixes[type];
}

std::string HLLogoSymbolResource(THLLogoType type, int dpi) {
    return "pngHLLogoHeaderSymbol" + HLLogoDpiSuffix(dpi) + (type == hlltWorktime ? "Worktime" : "Pro") + "V9";
}

int HLLogoBackgroundId(THLLogoType type, int backgroundId) {
    switch (type) {
    case hlltBasic:
    case hlltWeb:
    case hlltSync:
    case hlltTool:
    case hlltWorktime:
    case hlltCard:
        return 18;
    case hlltAdmin:
        return 16;
    default:
        return backgroundId;
    }
}

std::string HLLogoBackgroundResource(int backgroundId, int randomNumber) {
    // The random number is clamped too, so 0 gives "pngTheme1" and 30 gives "pngTheme24".
    if (backgroundId == -1) return "pngTheme" + std::to_string(std::clamp(randomNumber, 1, 24));
    if (backgroundId > 0) return "pngTheme" + std::to_string(std::min(backgroundId, 24));
    return "pngHLLogoHeaderBackground";
}

double HLLogoPictureScale(int dpi) {
    if (dpi <= 96 || dpi == 120 || dpi == 144 || dpi == 192) return 1.0;
    // 168 dpi gives 0.875 and 240 dpi gives 1.25, applied to the "192DPI" pictures.
    return dpi / 192.0;
}

int HLLogoMargin(THLLogoType type, int contentHeight, int pictureHeight) {
    // Compares enum positions, so hlltAdmin to hlltCard also get the 4. Heights 60 and 40 give 10
    // for hlltPro and 14 for hlltV6.
    return (contentHeight - pictureHeight) / 2 + (type > hlltV5 ? 4 : 0);
}

std::vector<int> HLLogoBlendSteps(double step) {
    std::vector<int> steps;
    double value = step >= 0 ? 0.0 : M_PI / 2;
    for (;;) {
        value += step;
        // The negated test also ends the loop at once for a step of 0 or NaN, leaving the list
        // empty. A step of 0.5 gives 122, 214 and 254, then stops at 2.0.
        if (!(value > 0 && value < M_PI / 2)) break;
        steps.push_back(static_cast<int>(std::sin(value) * 255));
    }
    return steps;
}

} // namespace hl
