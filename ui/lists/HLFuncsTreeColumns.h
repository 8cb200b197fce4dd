#pragma once
// The declared columns of a list and the measures of its font scale. A screen declares its columns once; the
// stored view settings (HLFuncsTreeSettings.h) change their visibility, width and order per user. Plain C++.
#include "ui/lists/HLFuncsTreeTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace hl {

// Column options (bits).
enum THLColumnOption : std::uint32_t {
    hlcoAllowClick = 1,
    hlcoDraggable = 2,
    hlcoEnabled = 4,
    hlcoParentBidiMode = 8,
    hlcoParentColor = 16,
    hlcoResizable = 32,
    hlcoShowDropMark = 64,
    // The column shows its field as a check box instead of a text in the rows with a record (HLCellIsChecked); the
    // user changes it where the
    // list edits the cell (CellEditable), the list's CellChecked storing it. Not among the default options.
    hlcoCheckBox = 128,
};
inline constexpr std::uint32_t kHLDefaultColumnOptions = 127;

enum THLColumnAlignment : std::uint8_t { hlcaLeft, hlcaRight, hlcaCenter };

struct THLTreeColumn {
    std::string Caption;
    std::string Field; // the result column the list reads the column's text from (may be empty)
    int Width = 100;
    int MinWidth = 0;
    int MaxWidth = 10000;
    bool Visible = true;
    THLColumnAlignment Alignment = hlcaLeft;
    std::uint32_t Options = kHLDefaultColumnOptions;
    int Position = 0; // the place in the header, left to right
    std::string Hint;
    int ImageIndex = -1; // the header's button picture; a header with a picture shows no caption
    // Whether the list's user may see the column at all (his rights, the modules, the settings). The list core
    // makes its "may be shown" map from it: a column that may not be shown stays hidden whatever the chooser, a
    // switch or a stored layout asks, and its cells stay blank, so that exports and prints show nothing of it.
    bool Allowed = true;
    // Whether the column chooser lists the column at all (a column without caption or of another view is not).
    bool Listed = true;
    // Whether the column always stays shown (the chooser does not let it be switched off).
    bool Fixed = false;
    // Whether a left click on its cells acts: it opens the list's click menu of the cell (CellClickMenu), and the
    // mouse shows the hand over a cell whose click menu has an enabled item.
    bool ClickActs = false;

    bool AllowsClick() const { return (Options & hlcoAllowClick) != 0; }
    bool Draggable() const { return (Options & hlcoDraggable) != 0; }
    bool IsCheckBox() const { return (Options & hlcoCheckBox) != 0; }
    // The user may not see the column: hidden, not offered in the chooser and never filled.
    void Forbid() { Allowed = Listed = Visible = false; }
};

using THLTreeColumns = std::vector<THLTreeColumn>;

// A value scaled to the monitor: times dpi / 96 above 120 dpi only, truncated.
int HLScaleControlValue(int value, int dpi);
// The value at 96 dpi of a value scaled by HLScaleControlValue.
int HLUnscaleControlValue(int value, int dpi);

// Adds a column: empty options mean the default options, a maximum width of -1 means 10000; widths are scaled
// to the monitor; the position is the column's index. Returns the column's index.
int HLAddColumn(THLTreeColumns& columns, const std::string& caption, int width, int minWidth, int maxWidth,
                bool visible, THLColumnAlignment alignment = hlcaLeft, std::uint32_t options = 0,
                const std::string& field = std::string(), int dpi = 96);

// Whether the value of a check-box column is ticked: every value but an empty one, "0", "f" and "false" (in any
// letter case), as the databases give a flag.
bool HLCellIsChecked(const std::string& value);
// The value a ticked (true) or unticked check-box cell takes: "1" or "0".
const char* HLCheckedValue(bool checked);
int HLVisibleColumnsCount(const THLTreeColumns& columns);
int HLVisibleColumnsWidth(const THLTreeColumns& columns);
// The visible column with the lowest position; -1 when none is visible.
int HLFirstVisibleColumn(const THLTreeColumns& columns);
// A column's width; 100 for an index the list has no column for.
int HLColumnWidth(const THLTreeColumns& columns, int column);
// The column indexes in header order (by position, then index).
std::vector<int> HLColumnsInHeaderOrder(const THLTreeColumns& columns);
// Moves a column to a header place, the others keeping their order.
void HLMoveColumn(THLTreeColumns& columns, int column, int position);

// Font scale: point size (8, 9, 10, 11), toolbar size (7, 8, 9, 9), node height (14, 18, 21, 23) and column
// width factor (1.0, 1.0, 1.1, 1.2).
int HLTreeFontSize(TqdHLTreeFontScale scale, int dpi = 96);
int HLTreeToolbarFontSize(TqdHLTreeFontScale scale);
int HLTreeNodeHeight(TqdHLTreeFontScale scale);
double HLColumnWidthFactor(TqdHLTreeFontScale scale);
int HLCWF(int width, TqdHLTreeFontScale scale);

} // namespace hl
