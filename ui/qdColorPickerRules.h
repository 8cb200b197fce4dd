#pragma once
// The rules of the colour picker without widgets: the 32 named colours and the 25 system colours of the
// palette, the cell a colour selects, the key moves between the cells and buttons, and the colour and grey
// combs of the custom area.
//
// Colour values have red in the low byte; 0x1FFFFFFF means none and 0x20000000 default; 0xFF000000 + k is
// system colour k.
#include <functional>
#include <string>
#include <vector>

namespace hl {

inline constexpr int kColorNone = 0x1FFFFFFF;
inline constexpr int kColorDefault = 0x20000000;
inline constexpr int kColorSystemBase = static_cast<int>(0xFF000000u);

// Cells: 0..31 named, 32..56 system colours, -1 nothing, -2 the custom button, -3 the default button.
inline constexpr int kCellNone = -1;
inline constexpr int kCellCustom = -2;
inline constexpr int kCellDefault = -3;

struct TqdPaletteLayout {
    bool HasDefault = false; // a default text is set
    bool HasCustom = false;  // a custom text is set
    bool ShowSysColors = false;
};

// The colour value of a cell (named value, or the system colour value); kColorNone for other cells.
int HLPaletteCellColor(int cell);
// "Red", ..., "system color: window", ...; empty for other cells.
std::string HLPaletteCellHint(int cell);
// 56 with system colours, else 31.
int HLPaletteLastCell(bool showSysColors);

enum TqdPaletteKey { pkLeft, pkRight, pkUp, pkDown };
// The cell a key moves to from `cell` (kCellNone moves to cell 0 forward and to the last cell back).
int HLPaletteMove(int cell, TqdPaletteKey key, const TqdPaletteLayout& layout);

struct TqdComb {
    int X = 0, Y = 0; // centre, relative to the comb area
    int Color = 0;
};
inline constexpr int kCombLevels = 7;
// Radius trunc(8 b 7 / 16) and comb size round(radius / (levels - 1) + 0.5) of a box size b (63 and 11).
int HLCombRadius(int boxSize);
int HLCombSize(int radius);
// The 127 colour combs around the centre (white times the intensity), corners magenta, red, yellow, green, cyan
// and blue, clockwise from the right.
std::vector<TqdComb> HLColorCombs(int radius, int combSize, double intensity);
// The 17 grey combs from white to black.
std::vector<TqdComb> HLGreyCombs(int combSize);
// The first comb whose centre is at most the comb's hit radius away; -1 when none. Grey combs 0 and 16 have
// the radius combSize, all others combSize div 2.
int HLCombAt(const std::vector<TqdComb>& combs, int x, int y, int combSize, bool grey);

// The cell a colour selects when the palette opens.
struct TqdPaletteLookup {
    int Cell = kCellNone;
    int CustomColor = kColorNone; // the matching comb's colour for kCellCustom
    bool operator==(const TqdPaletteLookup&) const = default;
};
// systemRGB gives the current RGB value of system colour k.
TqdPaletteLookup HLPaletteLookup(int color, bool showSysColors, const std::function<int(int)>& systemRGB,
                                 const std::vector<TqdComb>& greyCombs, const std::vector<TqdComb>& colorCombs);

} // namespace hl
