#pragma once
// The data of a chart, without widgets: a title, one series of values with their captions, colours and the
// pulled-out slice, the chart kind (pie, area, bar) and the options (legend, tilted view). The lists fill a
// chart here (AddChartValue, StripChartValues, SortChartValues, SetStyle, SetColors) and hand it to the chart
// widget or to the picture renderer (reporting/charts/widgets/qdHLChart.h). Plain C++.
#include "core/HLIncludesEnums.h"
#include "core/HLIncludesRecords.h"

#include <cstdint>
#include <string>
#include <vector>

namespace hl {

enum TqdHLChartOption : std::uint8_t { hlctShowLegend, hlctShow3D };
using TqdHLChartOptions = THLEnumSet<TqdHLChartOption, 2>;

// The small buttons of a chart (bit values 1, 2, 4, 8, 16).
enum TqdhlChartButton : std::uint8_t { hlctbZoom, hlctbPrint, hlctbSave, hlctbClipboard, hlctbClose };
using TqdhlChartButtons = THLEnumSet<TqdhlChartButton, 5>;
inline constexpr TqdhlChartButtons kHLAllChartButtons{hlctbZoom, hlctbPrint, hlctbSave, hlctbClipboard, hlctbClose};

// The commands of the buttons and the context menu (their tags).
enum THLChartCommand : int {
    hlccSave = 1,
    hlccPrint = 2,
    hlccCopy = 3,
    hlccOwnWindow = 4,
    hlccClose = 5,
};

enum THLChartKind : std::uint8_t { hlckPie, hlckArea, hlckBar };

// One value: a pie slice, or a point of an area or bar chart (the caption is its label on the X axis).
struct THLChartSlice {
    std::string Caption;
    double Value = 0;
    TColor Color = 0; // $BBGGRR
    int Explode = 0;  // how far the slice is pulled out of the pie (0: not)
};

struct THLChartData {
    THLChartKind Kind = hlckPie;
    std::string Title;
    std::string SeriesCaption; // "Zeit benötigt", "Preis", ...
    std::string ValueFormat;   // how values are labelled: "%0.2fh", "%0.2m" or empty (plain number)
    int MaxItemTextLength = 30;
    std::vector<THLChartSlice> Slices;
    // What SetStyle worked out.
    TqdHLChartOptions Options{hlctShowLegend, hlctShow3D};
    bool ShowLegend = true;
    bool ShowTitle = false;
    int PieSize = 80; // percent of the chart's area
    int Rotation = -55;

    double Total() const;
};

// The caption of the rest slice that merges small values.
inline constexpr const char* kHLChartRestCaption = "Weitere";

// The palette: 32 colours, indexed modulo 32; the second 16 are the first 16 a tenth darker.
TColor HLChartPaletteColor(int index);

// Adds a value: the caption cut in the middle to MaxItemTextLength, the palette colour of its index when the
// colour is 0. Returns the new slice.
THLChartSlice& AddChartValue(THLChartData& chart, double value, const std::string& text, TColor color = 0);
// Every slice gets the palette colour of its own index.
void SetColors(THLChartData& chart);
// Largest first; equal values keep their order. With extractFirst > 0 the first slice is pulled out by it.
void SortChartValues(THLChartData& chart, int extractFirst);
// Slices below percentage % of the total and the smallest beyond maxItems - 1 are merged into one slice
// "Weitere" at the end; the slices are sorted (largest pulled out by 20) on the way.
void StripChartValues(THLChartData& chart, double percentage, int maxItems);
// The database chart's reduction: values below percentage % of the total are removed, then of more than ten
// values only the first nine (in their order) are kept; no rest slice.
void StripDBChartValues(THLChartData& chart, double percentage);
// Captions, values and percentages; the title only with text; the legend with hlctShowLegend; the tilted view
// (hlctShow3D) draws the pie at 80 % of the area, the flat view at 50 %.
void SetStyle(THLChartData& chart, TqdHLChartOptions options);
// The legend at that client width: hidden below 400 pixels, else as the style says.
bool HLChartLegendVisible(const THLChartData& chart, int clientWidth);
// The depth of the tilted pie: the client height div 12, at least 10.
int HLChartDepth(int clientHeight);
// The label of a value by the chart's ValueFormat ("1,50h", "1.234,56 €" in the German format, else "1,5").
std::string HLChartValueText(const THLChartData& chart, double value);
// The pie of a list once its values are added: small ones and those beyond nine merged into "Weitere", the
// largest first and pulled out by 20, the style of the list's options and the palette; without any slice the
// series has no caption and the legend is hidden.
void HLFinishListChart(THLChartData& chart, TqdHLChartOptions options);
// The suggested file name of a saved chart: the title, or "Kuchendiagramm", cleaned, with ".png".
std::string HLChartFileName(const THLChartData& chart);

} // namespace hl
