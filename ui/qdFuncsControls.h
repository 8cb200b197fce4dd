#pragma once
// The measures of the small control helpers without widgets: drop-down widths of combo boxes, the scroll width
// of check lists, the average character width and the bounds of a caption drawn at an angle.
namespace hl {

struct THLSize {
    int Width = 0, Height = 0;
    bool operator==(const THLSize&) const = default;
};

// The drop-down list's width: the widest caption plus the image width, when that is wider than the box;
// otherwise the box's own width.
int HLComboDropWidth(int widestCaption, int imageWidth, int boxWidth);
// The widest line plus twice the frame width plus the vertical scroll bar's width.
int HLCheckListScrollWidth(int widestLine, int frameWidth, int scrollBarWidth);
// The text of the average character: the 52 letters A to Z and a to z.
inline constexpr const char* kAverageCharSample = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// The width of the 52 letters divided by 52 (whole pixels) and their height.
THLSize HLAverageCharSize(int sampleWidth, int sampleHeight);
// A measured caption rotated by the font's orientation (tenths of degrees) around its centre: the bounding box
// of the four corners, each rounded to whole pixels (halves to even). Orientation 0 gives the size itself.
THLSize HLRotatedBounds(int width, int height, int orientation);

} // namespace hl
