/*
 * Turns captioned values into a chart that is ready to draw: values are appended with a colour,
 * small ones merged or dropped, the others sorted, and title, legend and tilt derived from the
 * options. The functions that change a chart work in place on the THLChartData passed in.
 * HLFinishListChart shows the order needed: merging and sorting change the number and places of
 * the slices, so the palette is applied after them.
 */
#include "reporting/charts/HLChartData.h"

#include "core/HLRunTime.h"
#include "core/qdFuncsText.h"
#include "funcs/HLFuncsLookups.h"

#include <array>
#include <utility>

namespace hl {

namespace {

// TColor keeps red in the low byte, so red and blue change places: 0x829BFF becomes 0xFF9B82.
constexpr TColor FromRGB(std::uint32_t rgb) {
    return static_cast<TColor>(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
}

// Scaling the HSV value of a colour by a factor keeps hue and saturation: every channel scales alike.
constexpr TColor Darker(TColor color) {
    // The cast drops the fraction: 255 becomes 229.
    const auto scale = [](int channel) { return static_cast<int>(channel * 0.9); };
    const int r = scale(color & 0xFF), g = scale((color >> 8) & 0xFF), b = scale((color >> 16) & 0xFF);
    return static_cast<TColor>(r | (g << 8) | (b << 16));
}

std::array<TColor, 32> MakePalette() {
    static constexpr std::uint32_t kBase[16] = {0x829BFF, 0xEED04C, 0x81B32C, 0xFD852F, 0x353DA0, 0x62AF63,
                                                0xB89402, 0xC64B0F, 0xFB6E05, 0x006699, 0x669933, 0xCC0033,
                                                0xA0DD4C, 0x0099AA, 0xC60F4B, 0x05FB6E};
    std::array<TColor, 32> palette{};
    for (int i = 0; i < 16; ++i) {
        palette[static_cast<std::size_t>(i)] = FromRGB(kBase[i]);
        palette[static_cast<std::size_t>(i + 16)] = Darker(FromRGB(kBase[i]));
    }
    return palette;
}

} // namespace

double THLChartData::Total() const {
    double sum = 0;
    for (const THLChartSlice& slice : Slices) sum += slice.Value;
    return sum;
}

TColor HLChartPaletteColor(int index) {
    static const std::array<TColor, 32> palette = MakePalette();
    // In C++ the remainder of a negative number is not positive, hence the added 32: -1 gives 31,
    // and 33 gives 1.
    const int i = ((index % 32) + 32) % 32;
    return palette[static_cast<std::size_t>(i)];
}

THLChartSlice& AddChartValue(THLChartData& chart, double value, const std::string& text, TColor color) {
    THLChartSlice slice;
    slice.Caption = TruncateTextMiddle(text, chart.MaxItemTextLength);
    slice.Value = value;
    // The size is read before the slice is appended, so the first one gets palette entry 0. Since
    // 0 is also black, black cannot be requested here.
    slice.Color = color != 0 ? color : HLChartPaletteColor(static_cast<int>(chart.Slices.size()));
    chart.Slices.push_back(std::move(slice));
    // The reference points into the vector; adding another slice may invalidate it.
    return chart.Slices.back();
}

void SetColors(THLChartData& chart) {
    for (std::size_t i = 0; i < chart.Slices.size(); ++i)
        chart.Slices[i].Color = HLChartPaletteColor(static_cast<int>(i));
}

void SortChartValues(THLChartData& chart, int extractFirst) {
    auto& s = chart.Slices;
    // Adjacent exchanges until a pass exchanges nothing: equal values keep their order.
    for (bool exchanged = true; exchanged;) {
        exchanged = false;
        for (std::size_t i = 1; i < s.size(); ++i) {
            if (s[i - 1].Value < s[i].Value) {
                // Explode is left out of the exchange: it belongs to the position, so sorting
                // again keeps the front slice pulled out, whichever value lands there.
                std::swap(s[i - 1].Value, s[i].Value);
                std::swap(s[i - 1].Caption, s[i].Caption);
                std::swap(s[i - 1].Color, s[i].Color);
                exchanged = true;
            }
        }
    }
    if (extractFirst > 0 && !s.empty()) s.front().Explode = extractFirst;
}

void StripChartValues(THLChartData& chart, double percentage, int maxItems) {
    auto& s = chart.Slices;
    // The limit is fixed before anything is removed. For 97, 2 and 1 at 2 percent it is 2, so the
    // 2 stays and the 1 goes to the rest.
    const double limit = percentage * (chart.Total() / 100);
    double rest = 0;
    // Walking backwards keeps the indices still to come valid after an erase.
    for (std::size_t i = s.size(); i-- > 0;) {
        if (s[i].Value < limit) {
            rest += s[i].Value;
            s.erase(s.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    SortChartValues(chart, 20);
    if (maxItems > 0 && static_cast<int>(s.size()) > maxItems) {
        // One place is left for the rest slice: with maxItems 10, twelve slices shrink to nine
        // plus the rest.
        while (static_cast<int>(s.size()) > maxItems - 1) {
            rest += s.back().Value;
            s.pop_back();
        }
    }
    if (rest > 0) AddChartValue(chart, rest, kHLChartRestCaption);
}

void StripDBChartValues(THLChartData& chart, double percentage) {
    auto& s = chart.Slices;
    const double limit = percentage * (chart.Total() / 100);
    for (std::size_t i = s.size(); i-- > 0;)
        if (s[i].Value < limit) s.erase(s.begin() + static_cast<std::ptrdiff_t>(i));
    if (s.size() > 10) s.resize(9);
}

void SetStyle(THLChartData& chart, TqdHLChartOptions options) {
    chart.Options = options;
    // Title has to be set before this call, as a later one does not switch ShowTitle on.
    chart.ShowTitle = !chart.Title.empty();
    chart.ShowLegend = options.Contains(hlctShowLegend);
    const bool tilted = options.Contains(hlctShow3D);
    chart.Rotation = tilted ? -55 : 0;
    chart.PieSize = tilted ? 80 : 50;
}

bool HLChartLegendVisible(const THLChartData& chart, int clientWidth) {
    return clientWidth >= 400 && chart.ShowLegend;
}

int HLChartDepth(int clientHeight) {
    const int depth = clientHeight / 12;
    return depth < 10 ? 10 : depth;
}

std::string HLChartValueText(const THLChartData& chart, double value) {
    if (chart.ValueFormat.empty()) return FloatToStrF(value, 2, true);
    return Format(chart.ValueFormat, value);
}

std::string HLChartFileName(const THLChartData& chart) {
    return HLMakeValidFilename(chart.Title.empty() ? std::string("Kuchendiagramm") : chart.Title) + ".png";
}

void HLFinishListChart(THLChartData& chart, TqdHLChartOptions options) {
    StripChartValues(chart, 2, 10);
    // The rest slice was appended at the end but can outweigh others, so a second sort moves it to
    // its place.
    SortChartValues(chart, 20);
    SetStyle(chart, options);
    SetColors(chart);
    if (chart.Slices.empty()) {
        chart.SeriesCaption.clear();
        chart.ShowLegend = false;
    }
}

} // namespace hl
