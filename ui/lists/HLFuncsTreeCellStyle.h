#pragma once
// The look of one cell of a list as the list's own rules work it out, without widgets: text colour, font style
// and size, the colours blended over the cell, a progress bar, a corner mark, the picture before the text and the
// small text drawn after it. A list supplies it per node and column (TqdHLListCore::CellStyle); the item model
// hands it to the view through its roles and the list delegate draws the parts Qt does not.
#include "core/HLIncludesRecords.h"
#include "ui/qdListViewNodeRecords.h"

#include <cstdint>
#include <optional>
#include <string>

namespace hl {

// The height of a list's rows in pixels (the view scales it with the screen), and of group rows that ask for it.
inline constexpr int kHLTreeDefaultNodeHeight = 21;

// Colour values as everywhere in the program (red in the low byte); this one means "none: the view's".
inline constexpr TColor kHLCellNoColor = 0x1FFFFFFF;

// Where the picture before a cell's text comes from.
enum THLCellImageList : std::uint8_t {
    hlciNodeImage,      // the node's own picture (ImageIndex) from the list's pictures, in column 0
    hlciNone,           // no picture
    hlciProjectTree,    // ImageIndex of the project tree's pictures
    hlciButtons,        // ImageIndex of the program's button pictures
    hlciProjectStates,  // ImageIndex of the project-state pictures (HLGetProjectstateImageIndex)
    hlciSecuritylevels, // ImageIndex of the security-level shields (HLGetSecuritylevelImageIndex)
};

struct THLCellStyle {
    TColor FontColor = kHLCellNoColor;
    std::optional<THLFontStyles> FontStyle; // replaces the node's font style when set
    bool SmallFont = false;                 // one step below the list's font size
    // The colour over the cell's own background with its opacity (0 transparent .. 255 opaque); several colours
    // blended one over the other make one (Blend).
    TColor Background = kHLCellNoColor;
    int BackgroundOpacity = 0;
    // The bar's length in percent of the cell (0..100) and its colour; -1: no bar.
    int Progress = -1;
    TColor ProgressColor = kHLCellNoColor;
    bool CornerMark = false; // the small mark of a cell with a comment
    // A small square of the colour at the cell's left, the text after it (HLPaintColorBox); "none": no square.
    TColor ColorBox = kHLCellNoColor;
    // A vertical gradient over the cell from the top colour to the bottom colour (drawn under the text).
    TColor GradientTop = kHLCellNoColor, GradientBottom = kHLCellNoColor;
    // The mark of a cell (a time seam or an overlap): a vertical gradient from the top to the bottom colour in a
    // strip of 4 pixels at the cell's left edge, or over the whole cell.
    TColor MarkTop = kHLCellNoColor, MarkBottom = kHLCellNoColor;
    bool MarkWholeCell = false;
    bool DropDown = false; // a small drop-down arrow at the right edge of the focused row's cell: it offers choices
    bool Wrap = false;     // the text wraps at the column's width; the row takes the height of its lines
    int RowHeight = 0;     // the row's height in pixels; 0: the list's
    THLCellImageList ImageList = hlciNodeImage;
    int ImageIndex = -1;
    // The picture instead of ImageIndex under the mouse and on a selected row; -1: ImageIndex.
    int ImageIndexHot = -1, ImageIndexSelected = -1;
    // The small grey text drawn after the cell's text (the "static text"; when the text already ends with it, that
    // end is drawn so), with its own font style.
    std::string StaticText;
    THLFontStyles StaticTextStyle{};

    // Lays the colour with the opacity (0..255, clamped) over the background as it is now; a colour of "none"
    // or an opacity of 0 leaves it.
    void Blend(TColor color, int opacity);
    // A bar of the percentage clamped to 0..100 in the colour.
    void SetProgress(int percent, TColor color);
    bool HasBackground() const { return Background != kHLCellNoColor && BackgroundOpacity > 0; }
    bool HasGradient() const { return GradientTop != kHLCellNoColor && GradientBottom != kHLCellNoColor; }
    bool HasMark() const { return MarkTop != kHLCellNoColor && MarkBottom != kHLCellNoColor; }
    bool operator==(const THLCellStyle&) const = default;
};

// Whether a colour of a record means one: above 0 and not the "none" value.
bool HLCellColorSet(TColor color);

} // namespace hl
