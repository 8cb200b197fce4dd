/*
 * Maps between palette cells, colour values and the combs of the custom area, using plain numbers
 * only. Cell numbers are the common currency: HLPaletteMove walks them, HLPaletteCellColor turns
 * one into a colour, and HLPaletteLookup goes the other way. The comb lists are built by
 * HLColorCombs and HLGreyCombs and then passed by the caller to HLCombAt for hit tests and to
 * HLPaletteLookup for colour matches. Their order matters, since both functions take the first
 * match and the grey hit test treats two positions specially.
 */
#include "ui/qdColorPickerRules.h"

#include <cmath>

namespace hl {
namespace {

struct NamedColor {
    const char* Name;
    int Value;
};

// The index is the cell number, so reordering rows moves colours in the palette. Red is the low
// byte: Orange 0x0066FF is red 255, green 102, blue 0.
const NamedColor kNamed[32] = {
    {"Dark Red", 0x000080},
    {"Orange", 0x0066FF},
    {"Dark Yellow", 0x008080},
    {"Green", 0x008000},
    {"Teal", 0x808000},
    {"Blue", 0xFF0000},
    {"Blue-Gray", 0x996666},
    {"Gray-50%", 0x808080},
    {"Red", 0x0000FF},
    {"Light Orange", 0x0099FF},
    {"Lime", 0x00CC99},
    {"Sea Green", 0x669933},
    {"Aqua", 0xCCCC33},
    {"Light Blue", 0xFF6633},
    {"Violet", 0x800080},
    {"Grey-40%", 0x969696},
    {"Pink", 0xFF00FF},
    {"Gold", 0x00CCFF},
    {"Yellow", 0x00FFFF},
    {"Bright Green", 0x00FF00},
    {"Turquoise", 0xFFFF00},
    {"Sky Blue", 0xFFCC00},
    {"Plum", 0x663399},
    {"Gray-25%", 0xC0C0C0},
    {"Rose", 0xCC99FF},
    {"Tan", 0x99CCFF},
    {"Light Yellow", 0x99FFFF},
    {"Light Green", 0xCCFFCC},
    {"Light Turquoise", 0xFFFFCC},
    {"Pale Blue", 0xFFCC99},
    {"Lavender", 0xFF99CC},
    {"White", 0xFFFFFF},
};

// The index is the system colour number k, shown in cell 32 + k. The length 25 is also built into
// the bounds 57 and 56 and the loops below.
const char* const kSystemNames[25] = {
    "scroll bar",
    "background",
    "active caption",
    "inactive caption",
    "menu",
    "window",
    "window frame",
    "menu text",
    "window text",
    "caption text",
    "active border",
    "inactive border",
    "application workspace",
    "highlight",
    "highlight text",
    "button face",
    "button shadow",
    "gray text",
    "button text",
    "inactive caption text",
    "button highlight",
    "3D dark shadow",
    "3D light",
    "info text",
    "info background",
};

const double kCos30 = std::cos(M_PI / 6);

// Takes channels from 0 to 1; a larger value would spill into the next channel's byte. 0.5 gives
// 127.5, rounded to 128.
int Rgb(double r, double g, double b) {
    const auto c = [](double v) { return static_cast<int>(std::nearbyint(v * 255)); };
    return c(r) | (c(g) << 8) | (c(b) << 16);
}

} // namespace

int HLPaletteCellColor(int cell) {
    if (cell >= 0 && cell < 32) return kNamed[cell].Value;
    // Cell 37 gives 0xFF000005, system colour 5, "window". The value is negative as an int.
    if (cell >= 32 && cell < 57) return kColorSystemBase + (cell - 32);
    return kColorNone;
}

std::string HLPaletteCellHint(int cell) {
    if (cell >= 0 && cell < 32) return kNamed[cell].Name;
    if (cell >= 32 && cell < 57) return std::string("system color: ") + kSystemNames[cell - 32];
    return "";
}

int HLPaletteLastCell(bool showSysColors) {
    return showSysColors ? 56 : 31;
}

// The cells and buttons form a ring: default button, cells 0 to last, custom button, then the
// default button again. Buttons the layout lacks are skipped. Left and Right step by one cell, Up
// and Down by a row of 8.
int HLPaletteMove(int cell, TqdPaletteKey key, const TqdPaletteLayout& layout) {
    const int last = HLPaletteLastCell(layout.ShowSysColors);
    const int defaultOr = layout.HasDefault ? kCellDefault : kCellNone;
    // The targets when a step leaves the grid at its start or end. The column is not kept: without
    // buttons, Up from cell 3 lands on the last cell and Down from cell 28 of 31 on cell 0.
    const auto backOut = [&] { return layout.HasDefault ? kCellDefault : layout.HasCustom ? kCellCustom : last; };
    const auto forwardOut = [&] { return layout.HasCustom ? kCellCustom : layout.HasDefault ? kCellDefault : 0; };
    switch (key) {
    case pkLeft:
    case pkUp: {
        if (cell == kCellNone) return last;
        if (cell == kCellCustom) return last;
        if (cell == kCellDefault) return layout.HasCustom ? kCellCustom : last;
        const int step = key == pkLeft ? 1 : 8;
        return cell - step >= 0 ? cell - step : backOut();
    }
    case pkRight:
    case pkDown: {
        if (cell == kCellNone) return 0;
        if (cell == kCellDefault) return 0;
        if (cell == kCellCustom) return defaultOr == kCellDefault ? kCellDefault : 0;
        const int step = key == pkRight ? 1 : 8;
        return cell + step <= last ? cell + step : forwardOut();
    }
    }
    return cell;
}

int HLCombRadius(int boxSize) {
    return 8 * boxSize * 7 / 16;
}

int HLCombSize(int radius) {
    // For box size 18 the radius is 1008 / 16 = 63, and 63 / 6 + 0.5 gives 11.
    return static_cast<int>(std::nearbyint(static_cast<double>(radius) / (kCombLevels - 1) + 0.5));
}

std::vector<TqdComb> HLColorCombs(int radius, int combSize, double intensity) {
    (void)combSize;
    struct C {
        double R, G, B;
    };
    const C centre{intensity, intensity, intensity};
    const C corners[6] = {{1, 0, 1}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}};
    // Distance from the centre to the outermost corner combs, about 54.6 for radius 63, which puts
    // the rings about 9.1 apart.
    const double d = kCos30 * radius;
    std::vector<TqdComb> combs;
    combs.push_back({0, 0, Rgb(centre.R, centre.G, centre.B)});
    const int levels = kCombLevels;
    // Each of the six sectors lies between corner k and the next one. Ring j adds j combs per
    // sector, so the total is 1 + 6 * (1 + ... + 6) = 127.
    for (int k = 0; k < 6; ++k) {
        const int k1 = (k + 1) % 6;
        const double ax0 = d * std::cos(M_PI / 3 * k), ay0 = d * std::sin(M_PI / 3 * k);
        const double bx0 = d * std::cos(M_PI / 3 * k1), by0 = d * std::sin(M_PI / 3 * k1);
        for (int j = 1; j < levels; ++j) {
            const double f = static_cast<double>(j) / (levels - 1);
            const double ax = ax0 * f, ay = ay0 * f, bx = bx0 * f, by = by0 * f;
            // Colours at the two ends of the ring's edge, blended from the centre to the corner by
            // the same f as the positions. With intensity 1, ring 3 towards magenta has f = 0.5
            // and gives 0xFF80FF at x = 27.
            const C ca{centre.R + (corners[k].R - centre.R) * f, centre.G + (corners[k].G - centre.G) * f,
                       centre.B + (corners[k].B - centre.B) * f};
            const C cb{centre.R + (corners[k1].R - centre.R) * f, centre.G + (corners[k1].G - centre.G) * f,
                       centre.B + (corners[k1].B - centre.B) * f};
            // Stops before n = j, because that end point is the first comb of the next sector and
            // would appear twice.
            for (int n = 0; n < j; ++n) {
                const double t = static_cast<double>(n) / j;
                combs.push_back({static_cast<int>(std::nearbyint(ax + (bx - ax) * t)),
                                 static_cast<int>(std::nearbyint(ay + (by - ay) * t)),
                                 Rgb(ca.R + (cb.R - ca.R) * t, ca.G + (cb.G - ca.G) * t, ca.B + (cb.B - ca.B) * t)});
            }
        }
    }
    return combs;
}

std::vector<TqdComb> HLGreyCombs(int combSize) {
    std::vector<TqdComb> combs;
    combs.push_back({combSize, combSize, 0xFFFFFF});
    const int dx = static_cast<int>(std::nearbyint(kCos30 * combSize / 2));
    const int dy = static_cast<int>(std::nearbyint(0.75 * combSize));
    for (int n = 1; n <= 15; ++n) {
        // Falls from 225 at n = 1 to 15 at n = 15; pure white and black are the separate combs at
        // index 0 and 16, which HLCombAt gives the larger radius.
        const int grey = 15 * (16 - n);
        const int x = static_cast<int>(std::nearbyint(dx * (n - 1) + 3.0 * combSize));
        // Even combs sit lower, making two interlocking rows. For comb size 11, n = 1 lies at (33,
        // 6) and n = 2 at (38, 14).
        const int y = (combSize / 4) * 3 + (n % 2 == 0 ? dy : 0);
        combs.push_back({x, y, grey | (grey << 8) | (grey << 16)});
    }
    combs.push_back({static_cast<int>(std::nearbyint(16.0 * dx + 3.0 * combSize + combSize)), combSize, 0});
    return combs;
}

int HLCombAt(const std::vector<TqdComb>& combs, int x, int y, int combSize, bool grey) {
    for (int i = 0; i < static_cast<int>(combs.size()); ++i) {
        const TqdComb& c = combs[static_cast<std::size_t>(i)];
        const int r = grey && (i == 0 || i == 16) ? combSize : combSize / 2;
        const int dx = x - c.X, dy = y - c.Y;
        // Compares squares, so no root is needed. A point on the circle counts as a hit, and where
        // circles overlap the lower index wins.
        if (dx * dx + dy * dy <= r * r) return i;
    }
    return -1;
}

TqdPaletteLookup HLPaletteLookup(int color, bool showSysColors, const std::function<int(int)>& systemRGB,
                                 const std::vector<TqdComb>& greyCombs, const std::vector<TqdComb>& colorCombs) {
    if (color == kColorNone) return {kCellNone, kColorNone};
    if (color == kColorDefault) return {kCellDefault, kColorNone};
    // The none and default values have top bytes 0x1F and 0x20, so they never count as system
    // colours.
    const bool isSystem = (static_cast<unsigned>(color) & 0xFF000000u) == 0xFF000000u;
    if (showSysColors && isSystem) {
        const int k = color & 0xFF;
        // A system number of 25 or more has no cell and goes on to the comparison by RGB value.
        if (k < 25) return {32 + k, kColorNone};
    }
    // Without systemRGB a system colour keeps its top byte 0xFF and therefore equals no named
    // colour.
    const int rgb = isSystem && systemRGB ? systemRGB(color & 0xFF) : color;
    for (int i = 0; i < 32; ++i)
        if (kNamed[i].Value == rgb) return {i, kColorNone};
    // Runs after the named colours, so a plain white selects cell 31 even if a system colour is
    // white too. The combs come last and yield the custom button with the matched colour.
    if (showSysColors && systemRGB)
        for (int k = 0; k < 25; ++k)
            if (systemRGB(k) == rgb) return {32 + k, kColorNone};
    for (const TqdComb& c : greyCombs)
        if (c.Color == rgb) return {kCellCustom, c.Color};
    for (const TqdComb& c : colorCombs)
        if (c.Color == rgb) return {kCellCustom, c.Color};
    return {kCellNone, kColorNone};
}

} // namespace hl
