#pragma once
// Colour arithmetic and the pixel maths of the drawing helpers, without any window system: colour values
// (red in the low byte, then green, then blue; values with the high byte 0xFF name system colours), the
// hexcone RGB/HSV conversion, the line plan of a gradient, the box filter of the smooth resize and the
// brightness change of one pixel. The painting functions over these live in qdGraphicFuncsQt.h.
#include "core/HLException.h"
#include "core/HLIncludesRecords.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace hl {

// The failure of the colour conversions.
class EColorError : public Exception {
public:
    using Exception::Exception;
};

inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
// System colours (high byte 0xFF, the index in the low byte).
inline constexpr TColor clBtnFace = static_cast<TColor>(0xFF00000F);
inline constexpr TColor clBtnShadow = static_cast<TColor>(0xFF000010);
inline constexpr TColor clBtnHighlight = static_cast<TColor>(0xFF000014);
inline constexpr TColor clWindowText = static_cast<TColor>(0xFF000008);
inline constexpr TColor clWindowFrame = static_cast<TColor>(0xFF000006);
inline constexpr TColor clHighlight = static_cast<TColor>(0xFF00000D);
inline constexpr TColor clGrayText = static_cast<TColor>(0xFF000011);

inline constexpr int GetRValue(TColor c) {
    return static_cast<int>(static_cast<std::uint32_t>(c) & 0xFF);
}
inline constexpr int GetGValue(TColor c) {
    return static_cast<int>((static_cast<std::uint32_t>(c) >> 8) & 0xFF);
}
inline constexpr int GetBValue(TColor c) {
    return static_cast<int>((static_cast<std::uint32_t>(c) >> 16) & 0xFF);
}
inline constexpr bool IsSystemColor(TColor c) {
    return (static_cast<std::uint32_t>(c) >> 24) == 0xFF;
}

// red + green x 256 + blue x 65536.
TColor RGBToColor(int red, int green, int blue);
// The colour with a system colour resolved (by the installed resolver), rebuilt from its three bytes.
TColor ColorToRGBValue(TColor color);
// Resolves system colours; the desktop installs one that reads its palette (none: the classic defaults).
using THLSystemColorResolver = std::function<TColor(TColor systemColor)>;
void HLSetSystemColorResolver(THLSystemColorResolver resolver);
// Each channel raised by the amount, at most 255 (the high byte is dropped).
TColor LightenColor(TColor color, int amount);
// Each channel lowered by the amount, not below 0.
TColor DarkenColor(TColor color, int amount);
// The HSV value scaled by the factor (system colour resolved), every channel cut to a whole number and kept
// within 0..255.
TColor ScaleColorLightness(TColor color, double factor);

// Hexcone model: V the largest channel, S = (V - min) / V (0 for V = 0), H in degrees from red, NaN for greys.
void RGBToHSV(double r, double g, double b, double& h, double& s, double& v);
// Raises EColorError "HSVtoRGB: S = 0 and H has a value" for S 0 with a defined hue; a hue outside 0..360 leaves
// r, g and b as they are.
void HSVToRGB(double h, double s, double v, double& r, double& g, double& b);

// The directions and kinds of DrawGradient.
enum TGradientType { gtNone, gtHorizontal, gtVertical, gtHorizontalStripes, gtVerticalStripes, gtTheme };
// True for the kinds that change the colour from left to right.
bool GradientIsLeftToRight(TGradientType kind);

// One line of a gradient: its offset from the start edge and its colour (RGB).
struct TGradientLine {
    int Position = 0;
    TColor Color = 0;
    bool operator==(const TGradientLine&) const = default;
};
// The lines a gradient of the length over the colours draws, in drawing order (a later line at the same
// position wins). Raises EMathError "Es müssen mindestens zwei Farben angegeben werden." for fewer than two
// colours; empty for a length of 0 or less; stops at a segment without lines.
std::vector<TGradientLine> GradientLines(int length, TGradientType kind, const std::vector<TColor>& colors);

class EMathError : public Exception {
public:
    using Exception::Exception;
};

// Area-averaging resample of a line of n pixels (bytesPerPixel channels each, one extra pixel repeating the
// last one at the end of src) into m pixels.
void ResampleLine(const std::uint8_t* src, int n, std::uint8_t* dst, int m, int bytesPerPixel);

// One pixel with its HSV value multiplied by the factor, each channel cut to a whole number, 255 at most.
void AdjustPixelBrightness(std::uint8_t& r, std::uint8_t& g, std::uint8_t& b, float factor);
// The ITU-R BT.601 grey of a pixel, rounded half to even.
std::uint8_t GrayValue(int r, int g, int b);

} // namespace hl
