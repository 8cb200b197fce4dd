#include "ui/lists/HLFuncsTreeColumns.h"

#include <algorithm>
#include <cctype>
#include <numeric>

namespace hl {

int HLScaleControlValue(int value, int dpi) {
    return dpi > 120 ? static_cast<int>(static_cast<long long>(value) * dpi / 96) : value;
}

int HLUnscaleControlValue(int value, int dpi) {
    return dpi > 120 ? static_cast<int>(static_cast<long long>(value) * 96 / dpi) : value;
}

int HLAddColumn(THLTreeColumns& columns, const std::string& caption, int width, int minWidth, int maxWidth,
                bool visible, THLColumnAlignment alignment, std::uint32_t options, const std::string& field, int dpi) {
    THLTreeColumn c;
    c.Caption = caption;
    c.Hint = caption;
    c.Field = field;
    c.Width = HLScaleControlValue(width, dpi);
    c.MinWidth = HLScaleControlValue(minWidth, dpi);
    c.MaxWidth = HLScaleControlValue(maxWidth == -1 ? 10000 : maxWidth, dpi);
    c.Visible = visible;
    c.Alignment = alignment;
    c.Options = options == 0 ? kHLDefaultColumnOptions : options;
    c.Position = static_cast<int>(columns.size());
    columns.push_back(c);
    return c.Position;
}

bool HLCellIsChecked(const std::string& value) {
    std::string lower(value);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return !lower.empty() && lower != "0" && lower != "f" && lower != "false";
}

const char* HLCheckedValue(bool checked) {
    return checked ? "1" : "0";
}

int HLVisibleColumnsCount(const THLTreeColumns& columns) {
    return static_cast<int>(std::count_if(columns.begin(), columns.end(), [](const auto& c) { return c.Visible; }));
}

int HLVisibleColumnsWidth(const THLTreeColumns& columns) {
    int width = 0;
    for (const auto& c : columns)
        if (c.Visible) width += c.Width;
    return width;
}

std::vector<int> HLColumnsInHeaderOrder(const THLTreeColumns& columns) {
    std::vector<int> order(columns.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return columns[static_cast<std::size_t>(a)].Position < columns[static_cast<std::size_t>(b)].Position;
    });
    return order;
}

int HLFirstVisibleColumn(const THLTreeColumns& columns) {
    for (int i : HLColumnsInHeaderOrder(columns))
        if (columns[static_cast<std::size_t>(i)].Visible) return i;
    return -1;
}

int HLColumnWidth(const THLTreeColumns& columns, int column) {
    return column >= 0 && column < static_cast<int>(columns.size()) ? columns[static_cast<std::size_t>(column)].Width
                                                                    : 100;
}

void HLMoveColumn(THLTreeColumns& columns, int column, int position) {
    if (column < 0 || column >= static_cast<int>(columns.size())) return;
    std::vector<int> order = HLColumnsInHeaderOrder(columns);
    order.erase(std::find(order.begin(), order.end(), column));
    position = std::clamp(position, 0, static_cast<int>(order.size()));
    order.insert(order.begin() + position, column);
    for (std::size_t p = 0; p < order.size(); ++p)
        columns[static_cast<std::size_t>(order[p])].Position = static_cast<int>(p);
}

int HLTreeFontSize(TqdHLTreeFontScale scale, int dpi) {
    const int points[] = {8, 9, 10, 11};
    return points[scale <= hlfsBig ? scale : hlfsDefault] * dpi / 96;
}

int HLTreeToolbarFontSize(TqdHLTreeFontScale scale) {
    return scale == hlfsSmall ? 7 : scale == hlfsDefault ? 8 : 9;
}

int HLTreeNodeHeight(TqdHLTreeFontScale scale) {
    const int heights[] = {14, 18, 21, 23};
    return heights[scale <= hlfsBig ? scale : hlfsDefault];
}

double HLColumnWidthFactor(TqdHLTreeFontScale scale) {
    return scale == hlfsLarge ? 1.1 : scale == hlfsBig ? 1.2 : 1.0;
}

int HLCWF(int width, TqdHLTreeFontScale scale) {
    return static_cast<int>(width * HLColumnWidthFactor(scale));
}

} // namespace hl
