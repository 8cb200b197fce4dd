#pragma once
// The rules of the preview host and the picture crop dialog without widgets: which kind of preview a file gets,
// the selected rectangle of the crop and the dialog's client size.
#include <string>
#include <vector>

namespace hl {

inline constexpr const char* kNoPreview = "Keine Vorschau vorhanden.";

enum TqdPreviewKind { pkNone, pkText, pkImage, pkPdf };
// By the extension (any letter case): the given picture formats ("png", "jpg" ...) show as pictures, plain text
// formats as text, "pdf" as its rendered pages, everything else gets no preview.
TqdPreviewKind HLPreviewKind(const std::string& fileName, const std::vector<std::string>& imageFormats);

// The PDF preview renders at most this many pages.
inline constexpr int kPreviewPdfMaxPages = 20;

struct TqdCropRect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool operator==(const TqdCropRect&) const = default;
};
// The corners ordered and kept inside the picture; an empty rectangle when nothing is selected.
TqdCropRect HLCropRect(int x1, int y1, int x2, int y2, int pictureWidth, int pictureHeight);
// Client size of the crop dialog: the picture width at most work width - 40, the picture height + the
// scroll box's top + 8 at most work height - 80.
void HLCropClientSize(int pictureWidth, int pictureHeight, int scrollTop, int workWidth, int workHeight, int& width,
                      int& height);

} // namespace hl
