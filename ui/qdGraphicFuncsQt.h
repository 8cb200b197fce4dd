#pragma once
// The drawing helpers of the controls on QPainter and QImage: colour values to and from QColor, gradients,
// translucent fills, shadowed text, 3D frames, grey and brightness changes, three-slice backgrounds, PNG loading
// and the smooth (box filter), plain and bilinear resizes. The pixel maths is in qdGraphicFuncs.h.
#include "core/qdGraphicFuncs.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

#include <vector>

namespace hl {

// A colour value as QColor (system colours resolved; none and default give an invalid QColor).
QColor HLQColor(TColor color);
TColor HLTColor(const QColor& color);
// Resolves the system colours from the application palette from now on.
void HLInstallPaletteColorResolver();

// Fills the rectangle with a gradient over the colours (see GradientLines); raises EMathError for fewer than two
// colours before drawing anything.
void DrawGradient(QPainter& painter, const QRect& rect, TGradientType kind, const std::vector<TColor>& colors);
// Blends the colour with the opacity 0..255 over the rectangle.
void AlphaBlendFillRect(QPainter& painter, const QRect& rect, TColor color, int alpha);
// The text in the shadow colour shifted by dx, dy, then in the text colour; flags are Qt alignment and text flags.
void DrawTextWithShadow(QPainter& painter, const QRect& rect, const QString& text, TColor textColor, TColor shadowColor,
                        int dx, int dy, int flags);
// width rings from the outside inwards, left and top edges in topLeft, bottom and right in bottomRight; the
// rectangle (right and bottom first pulled in by one) ends inside the rings.
void DrawFrame3D(QPainter& painter, QRect& rect, TColor topLeft, TColor bottomRight, int width);

// Every pixel replaced by its grey value (the picture becomes 24-bit).
void ConvertToGrayscale(QImage& image);
// The HSV value of every pixel multiplied by the factor; alpha untouched.
void AdjustPNGBrightness(QImage& image, float factor);
// The width doubled, the right half a grey copy of the left (normal and disabled glyph).
void AppendGrayscaleGlyph(QImage& image);
// Left cap (10 pixels), stretched middle and right cap of a 26-pixel strip over the rectangle.
void DrawThreeSliceImage(QPainter& painter, const QRect& rect, const QImage& image);
// True when the file or resource (":/...") holds a picture; never raises.
bool LoadPNGFileIntoImage(const QString& fileName, QImage& image);

// Resizes in place: area-averaging box filter, or plain stretch; true on success. A source that is neither 24-
// nor 32-bit becomes 32-bit first when the size changes.
bool ResizeBitmap(QImage& image, int width, int height, bool plainStretch);
// Bilinear resize of an RGB or RGB-with-alpha picture; raises hl::Exception for other formats and for a source
// one pixel wide or high (the picture stays as it was).
void ResizePNG(QImage& image, int width, int height);

} // namespace hl
