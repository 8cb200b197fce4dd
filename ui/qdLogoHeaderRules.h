#pragma once
// The rules of the logo header without widgets: the picture names of a logo type at a dpi, the background
// chosen by its number, the placement of the pictures and the opacity steps of the fade.
#include <string>
#include <vector>

namespace hl {

enum THLLogoType {
    hlltStandard,
    hlltPro,
    hlltBasic,
    hlltWeb,
    hlltBeta,
    hlltV2,
    hlltV3,
    hlltV4,
    hlltV5,
    hlltV6,
    hlltV7,
    hlltV8,
    hlltV9,
    hlltV10,
    hlltAdmin,
    hlltReport,
    hlltSync,
    hlltTool,
    hlltWorktime,
    hlltCard
};

// "144DPI" at exactly 144 dpi, "192DPI" above, else empty.
std::string HLLogoDpiSuffix(int dpi);
std::string HLLogoTextResource(THLLogoType type, int dpi);
std::string HLLogoSymbolResource(THLLogoType type, int dpi);
// The background number a logo type forces (18 or 16), else the given one.
int HLLogoBackgroundId(THLLogoType type, int backgroundId);
// "pngTheme<n>" for 1..24 (larger numbers give 24), "pngHLLogoHeaderBackground" for 0 and other values;
// -1 takes the random number 1..24 given.
std::string HLLogoBackgroundResource(int backgroundId, int randomNumber);
// The scale of the pictures: 1 at 96, 120, 144 and 192 dpi, else dpi / 192 above 96 dpi (1 below).
double HLLogoPictureScale(int dpi);
// The margin (content height - picture height) / 2, plus 4 for logo types after hlltV5.
int HLLogoMargin(THLLogoType type, int contentHeight, int pictureHeight);
// The opacities a fade sets: truncated sin(value) x 255 while 0 < value < pi/2, the value starting at 0 (in)
// or pi/2 (out) and moving by the step.
std::vector<int> HLLogoBlendSteps(double step);

} // namespace hl
