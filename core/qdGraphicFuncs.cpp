/*
 * Calculates colours, gradient lines and resampled pixels on plain numbers. Colours are packed
 * into one integer, and ColorToRGBValue turns system colours into RGB through a resolver shared by
 * the whole program. Lightness changes go from RGB to HSV, scale V and go back; the two
 * conversions belong together because a grey travels between them as saturation 0 with a NaN hue.
 * GradientLines builds on both, resolving its colours first and darkening its stripes through
 * ScaleColorLightness.
 */
#include "core/qdGraphicFuncs.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hl {

namespace {

// The classic defaults of the system colours by index (red, green, blue), used until the desktop installs its
// palette's resolver.
constexpr int kClassicSystemColors[][3] = {
    {200, 200, 200}, {0, 0, 0},     {153, 180, 209}, {191, 205, 219}, {240, 240, 240}, {255, 255, 255},
    {100, 100, 100}, {0, 0, 0},     {0, 0, 0},       {0, 0, 0},       {180, 180, 180}, {244, 247, 252},
    {171, 171, 171}, {0, 120, 215}, {255, 255, 255}, {240, 240, 240}, {160, 160, 160}, {109, 109, 109},
    {0, 0, 0},       {0, 0, 0},     {255, 255, 255}, {105, 105, 105}, {227, 227, 227}, {0, 0, 0},
    {255, 255, 225}, {0, 0, 0},     {0, 102, 204},   {185, 209, 234}, {215, 228, 242}, {0, 120, 215},
    {240, 240, 240}};

// The low byte is the index: clBtnFace ends in 0x0F, entry 15, which is (240, 240, 240). An index
// past the table gives black.
TColor ClassicSystemColor(TColor color) {
    const int index = static_cast<int>(static_cast<std::uint32_t>(color) & 0xFF);
    if (index >= static_cast<int>(std::size(kClassicSystemColors))) return clBlack;
    const int* c = kClassicSystemColors[index];
    return RGBToColor(c[0], c[1], c[2]);
}

// Built on first use and empty until HLSetSystemColorResolver fills it; setting an empty function
// brings the classic table back.
THLSystemColorResolver& Resolver() {
    static THLSystemColorResolver resolver;
    return resolver;
}

// Cuts towards zero, so 254.9 becomes 254. Clamping happens before the cast because converting a
// double outside the int range is undefined.
int Clamp255(double value) {
    return static_cast<int>(std::clamp(std::trunc(value), 0.0, 255.0));
}

} // namespace

// Channels are masked, not clamped: 256 would become 0, so callers limit them first. (255, 128, 0)
// gives 0x0080FF.
TColor RGBToColor(int red, int green, int blue) {
    return static_cast<TColor>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

void HLSetSystemColorResolver(THLSystemColorResolver resolver) {
    Resolver() = std::move(resolver);
}

// Only the high byte 0xFF is resolved. Other special values just lose their high byte: clNone
// becomes white and clDefault black.
TColor ColorToRGBValue(TColor color) {
    if (IsSystemColor(color)) color = Resolver() ? Resolver()(color) : ClassicSystemColor(color);
    return RGBToColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

// Works on the raw bytes, so a system colour has to go through ColorToRGBValue first.
TColor LightenColor(TColor color, int amount) {
    return RGBToColor(std::min(255, GetRValue(color) + amount), std::min(255, GetGValue(color) + amount),
                      std::min(255, GetBValue(color) + amount));
}

TColor DarkenColor(TColor color, int amount) {
    return RGBToColor(std::max(0, GetRValue(color) - amount), std::max(0, GetGValue(color) - amount),
                      std::max(0, GetBValue(color) - amount));
}

TColor ScaleColorLightness(TColor color, double factor) {
    const TColor rgb = ColorToRGBValue(color);
    double h, s, v;
    RGBToHSV(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb), h, s, v);
    double r = 0, g = 0, b = 0;
    HSVToRGB(h, s, v * factor, r, g, b);
    return RGBToColor(Clamp255(r), Clamp255(g), Clamp255(b));
}

void RGBToHSV(double r, double g, double b, double& h, double& s, double& v) {
    v = std::max({r, g, b});
    const double delta = v - std::min({r, g, b});
    // Black has no saturation, and the test avoids dividing by 0. For (200, 100, 50), v is 200, s
    // is 150 / 200 = 0.75 and h is 60 * 50 / 150 = 20.
    s = v != 0 ? delta / v : 0;
    if (s == 0) {
        h = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    if (r == v)
        h = 60 * (g - b) / delta;
    else if (g == v)
        h = 120 + 60 * (b - r) / delta;
    else
        h = 240 + 60 * (r - g) / delta;
    // Reds that lean to blue come out negative: (200, 50, 100) gives -20, which becomes 340.
    if (h < 0) h += 360;
}

void HSVToRGB(double h, double s, double v, double& r, double& g, double& b) {
    if (s == 0) {
        if (!std::isnan(h)) throw EColorError("HSVtoRGB: S = 0 and H has a value");
        r = g = b = v;
        return;
    }
    // 360 would be sector 6, which has no case below.
    if (h == 360) h = 0;
    const double sector = h / 60;
    const double i = std::trunc(sector);
    // f is the way through the 60-degree sector. Hue 20 with s 0.75 and v 200 lies in sector 0 at
    // f = 1/3, so r is v = 200, g is t, about 100, and b is p = 50.
    const double f = sector - i;
    const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (static_cast<int>(i)) {
    case 0:
        r = v, g = t, b = p;
        break;
    case 1:
        r = q, g = v, b = p;
        break;
    case 2:
        r = p, g = v, b = t;
        break;
    case 3:
        r = p, g = q, b = v;
        break;
    case 4:
        r = t, g = p, b = v;
        break;
    case 5:
        r = v, g = p, b = q;
        break;
    default:
        break;
    }
}

bool GradientIsLeftToRight(TGradientType kind) {
    return kind == gtHorizontal || kind == gtHorizontalStripes;
}

std::vector<TGradientLine> GradientLines(int length, TGradientType kind, const std::vector<TColor>& colors) {
    if (colors.size() < 2) throw EMathError("Es müssen mindestens zwei Farben angegeben werden.");
    std::vector<TGradientLine> lines;
    if (length <= 0) return lines;
    std::vector<TColor> rgb;
    for (const TColor c : colors) rgb.push_back(ColorToRGBValue(c));
    const int segments = static_cast<int>(rgb.size()) - 1;
    const int seg = static_cast<int>(std::nearbyint(static_cast<double>(length) / segments)); // halves to even
    const bool stripes = kind == gtHorizontalStripes || kind == gtVerticalStripes;
    for (int j = 0; j < segments; ++j) {
        // Segments share their border position, and the last one ends at length - 1. Length 10
        // with three colours gives seg 5: positions 0 to 5, then 5 to 9. Stopping at a count of 0
        // also keeps t from dividing by 0.
        const int count = j == segments - 1 ? length - j * seg - 1 : seg;
        if (count <= 0) break; // a segment without lines ends the drawing
        const TColor from = rgb[static_cast<std::size_t>(j)], to = rgb[static_cast<std::size_t>(j) + 1];
        for (int r = 0; r <= count; ++r) {
            const double t = static_cast<double>(r) / count;
            const auto mix = [t](int a, int b) { return static_cast<int>(std::trunc(a + (b - a) * t)); };
            TColor c = RGBToColor(mix(GetRValue(from), GetRValue(to)), mix(GetGValue(from), GetGValue(to)),
                                  mix(GetBValue(from), GetBValue(to)));
            const int position = j * seg + r;
            // Counted from the start edge, not within the segment, so the stripe rhythm runs on
            // across colour borders.
            if (stripes && position % 3 == 0) c = ScaleColorLightness(c, 0.8);
            lines.push_back({position, c});
        }
    }
    return lines;
}

// need is the source width still missing for the current target pixel, rest the unused part of the
// current source pixel. Shrinking 10, 20, 30, 40 to two pixels collects 10 + 20 and 30 + 40, and
// scale 0.5 gives 15 and 35. n must be above 0 and bytesPerPixel at most 4, the size of acc.
// Rounding can carry i to n, where the extra source pixel is read.
void ResampleLine(const std::uint8_t* src, int n, std::uint8_t* dst, int m, int bytesPerPixel) {
    const long double scale = static_cast<long double>(m) / n;
    long double need = static_cast<long double>(n) / m, rest = 1;
    long double acc[4] = {0, 0, 0, 0};
    int i = 0, j = 0;
    while (j < m) {
        const std::uint8_t* v = src + static_cast<std::ptrdiff_t>(i) * bytesPerPixel;
        if (rest < need) {
            for (int c = 0; c < bytesPerPixel; ++c) acc[c] += v[c] * rest;
            need -= rest;
            rest = 1;
            ++i;
        } else {
            for (int c = 0; c < bytesPerPixel; ++c) {
                acc[c] += v[c] * need;
                dst[static_cast<std::ptrdiff_t>(j) * bytesPerPixel + c] =
                    static_cast<std::uint8_t>(static_cast<int>(std::trunc(acc[c] * scale)));
                acc[c] = 0;
            }
            rest -= need;
            need = static_cast<long double>(n) / m;
            ++j;
        }
    }
}

void AdjustPixelBrightness(std::uint8_t& r, std::uint8_t& g, std::uint8_t& b, float factor) {
    double h, s, v;
    RGBToHSV(r, g, b, h, s, v);
    // Preset with the old channels, which remain if HSVToRGB assigns nothing.
    double nr = r, ng = g, nb = b;
    HSVToRGB(h, s, v * factor, nr, ng, nb);
    // Each channel is limited on its own: (200, 100, 50) doubled is about (400, 200, 100), and
    // only red is cut to 255, which shifts the hue.
    r = static_cast<std::uint8_t>(Clamp255(nr));
    g = static_cast<std::uint8_t>(Clamp255(ng));
    b = static_cast<std::uint8_t>(Clamp255(nb));
}

std::uint8_t GrayValue(int r, int g, int b) {
    // The weights add up to 1, so a grey keeps its value; pure red gives 76.245, stored as 76.
    return static_cast<std::uint8_t>(std::clamp(std::nearbyint(0.299 * r + 0.587 * g + 0.114 * b), 0.0, 255.0));
}

} // namespace hl
