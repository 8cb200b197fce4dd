/*
 * Bridges the program's TColor values and pixel helpers to Qt's painter and image classes. The
 * drawing functions convert colours through HLQColor and paint on a painter owned by the caller.
 * The image functions replace the caller's QImage in place and may leave it in another pixel
 * format. ResizeBitmap filters in one or two passes of ResamplePass, whereas ResizePNG
 * interpolates between four neighbouring pixels and restores the original format.
 * HLInstallPaletteColorResolver registers the callback that answers system colours from the
 * application palette.
 */
#include "ui/qdGraphicFuncsQt.h"

#include "ui/qdHLIcons.h"

#include <QApplication>
#include <QPalette>

#include <cmath>

namespace hl {

QColor HLQColor(TColor color) {
    // Both special values become an invalid QColor, which callers can tell apart from black with
    // isValid().
    if (color == clNone || color == clDefault) return QColor();
    const TColor rgb = ColorToRGBValue(color);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

TColor HLTColor(const QColor& color) {
    // The alpha channel is dropped here, since only red, green and blue are passed on.
    return RGBToColor(color.red(), color.green(), color.blue());
}

void HLInstallPaletteColorResolver() {
    HLSetSystemColorResolver([](TColor systemColor) -> TColor {
        // The palette is fetched inside the callback, on each query, so a palette changed after
        // the installation is respected. The lambda captures nothing and therefore has no lifetime
        // to watch.
        const QPalette palette = QApplication::palette();
        QPalette::ColorRole role;
        QPalette::ColorGroup group = QPalette::Active;
        // Only the low byte selects the colour; indices not listed fall back to the window
        // background role.
        switch (static_cast<std::uint32_t>(systemColor) & 0xFF) {
        case 5:
            role = QPalette::Base;
            break; // window
        case 8:
            role = QPalette::Text;
            break; // window text
        case 13:
            role = QPalette::Highlight;
            break; // highlight
        case 14:
            role = QPalette::HighlightedText;
            break; // highlight text
        case 15:
            role = QPalette::Button;
            break; // button face
        case 16:
            role = QPalette::Mid;
            break; // button shadow
        case 17:
            role = QPalette::Text, group = QPalette::Disabled;
            break; // grey text
        case 18:
            role = QPalette::ButtonText;
            break; // button text
        case 20:
            role = QPalette::Light;
            break; // button highlight
        case 21:
            role = QPalette::Shadow;
            break; // dark shadow
        case 23:
            role = QPalette::ToolTipText;
            break; // info text
        case 24:
            role = QPalette::ToolTipBase;
            break; // info background
        default:
            role = QPalette::Window;
            break;
        }
        return HLTColor(palette.color(group, role));
    });
}

void DrawGradient(QPainter& painter, const QRect& rect, TGradientType kind, const std::vector<TColor>& colors) {
    const bool leftToRight = GradientIsLeftToRight(kind);
    // The number of lines follows the side along which the colours run, and each line is painted
    // as a strip one pixel thick. The positions count from 0, so the rectangle's own origin is
    // added below.
    const std::vector<TGradientLine> lines = GradientLines(leftToRight ? rect.width() : rect.height(), kind, colors);
    painter.save();
    for (const TGradientLine& line : lines) {
        // A line from one edge to the other without its end point: the whole width or height of the rectangle.
        if (leftToRight)
            painter.fillRect(QRect(rect.left() + line.Position, rect.top(), 1, rect.height()), HLQColor(line.Color));
        else
            painter.fillRect(QRect(rect.left(), rect.top() + line.Position, rect.width(), 1), HLQColor(line.Color));
    }
    painter.restore();
}

void AlphaBlendFillRect(QPainter& painter, const QRect& rect, TColor color, int alpha) {
    QColor c = HLQColor(color);
    // QColor accepts an alpha of 0 to 255 only, so values outside are pulled to the nearest end.
    c.setAlpha(std::clamp(alpha, 0, 255));
    painter.fillRect(rect, c);
}

void DrawTextWithShadow(QPainter& painter, const QRect& rect, const QString& text, TColor textColor, TColor shadowColor,
                        int dx, int dy, int flags) {
    painter.save();
    painter.setPen(HLQColor(shadowColor));
    // The shadow has to be drawn first so that the text covers it where the two overlap.
    painter.drawText(rect.translated(dx, dy), flags, text);
    painter.setPen(HLQColor(textColor));
    painter.drawText(rect, flags, text);
    painter.restore();
}

void DrawFrame3D(QPainter& painter, QRect& rect, TColor topLeft, TColor bottomRight, int width) {
    // QRect's right() and bottom() are the last pixels inside: the edges of the outer ring.
    const QColor tl = HLQColor(topLeft), br = HLQColor(bottomRight);
    int l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    // Each ring leaves the bottom-left and top-right corner pixels to the bottomRight colour. For
    // a 4 x 3 rectangle at 0,0 the left edge covers rows 0 to 1, the top columns 0 to 2, the right
    // rows 0 to 2 and the bottom columns 0 to 3. The loop stops early when the rings have used up
    // the rectangle.
    for (int ring = 0; ring < width && l <= r && t <= b; ++ring) {
        painter.fillRect(QRect(QPoint(l, t), QPoint(l, b - 1)), tl); // left
        painter.fillRect(QRect(QPoint(l, t), QPoint(r - 1, t)), tl); // top
        painter.fillRect(QRect(QPoint(r, t), QPoint(r, b)), br);     // right
        painter.fillRect(QRect(QPoint(l, b), QPoint(r, b)), br);     // bottom
        ++l, ++t, --r, --b;
    }
    // The caller's rectangle shrinks to the area inside the frame, ready for the content: 4 x 3
    // with width 1 becomes 2 x 1 at 1,1.
    rect = QRect(QPoint(l, t), QPoint(r, b));
}

void ConvertToGrayscale(QImage& image) {
    if (image.isNull()) return;
    // This format has three bytes per pixel and no alpha, so transparency is lost. The conversion
    // also guarantees the 3 * x addressing below, whatever the format was before.
    image = image.convertToFormat(QImage::Format_RGB888);
    for (int y = 0; y < image.height(); ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            uchar* p = line + 3 * x;
            p[0] = p[1] = p[2] = GrayValue(p[0], p[1], p[2]);
        }
    }
}

void AdjustPNGBrightness(QImage& image, float factor) {
    if (image.isNull()) return;
    const bool alpha = image.hasAlphaChannel();
    // Both formats hold 32-bit pixels with colours not premultiplied by alpha, so the QRgb access
    // fits and the brightness can change without touching transparency.
    image = image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            auto r = static_cast<std::uint8_t>(qRed(line[x])), g = static_cast<std::uint8_t>(qGreen(line[x])),
                 b = static_cast<std::uint8_t>(qBlue(line[x]));
            AdjustPixelBrightness(r, g, b, factor);
            line[x] = qRgba(r, g, b, qAlpha(line[x]));
        }
    }
}

void AppendGrayscaleGlyph(QImage& image) {
    if (image.isNull()) return;
    QImage grey = image;
    ConvertToGrayscale(grey);
    QImage strip(image.width() * 2, image.height(), QImage::Format_ARGB32);
    // A new QImage has uninitialised pixels; without the fill, transparent parts of the glyph
    // would blend with random content.
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    painter.drawImage(0, 0, image);
    painter.drawImage(image.width(), 0, grey);
    // The painter has to finish before the strip is handed on, because QImage makes a full copy of
    // an image that is still being painted. A glyph 16 wide ends up as 32, colour in columns 0 to
    // 15 and grey in 16 to 31.
    painter.end();
    image = strip;
}

void DrawThreeSliceImage(QPainter& painter, const QRect& rect, const QImage& image) {
    if (image.isNull()) return;
    const int h = image.height();
    // The two ends keep their 10 pixel width and only the middle stretches sideways, taken from
    // image columns 10 to 19. In a rectangle of width 100 at 0 the parts cover 0 to 9, 10 to 89
    // and 90 to 99; right() is the last pixel inside, hence the 9. The layout presumes a rectangle
    // wider than 20 and an image at least 20 wide.
    painter.drawImage(QRect(rect.left(), rect.top(), 10, rect.height()), image, QRect(0, 0, 10, h));
    painter.drawImage(QRect(rect.left() + 10, rect.top(), rect.width() - 20, rect.height()), image,
                      QRect(10, 0, 10, h));
    painter.drawImage(QRect(rect.right() - 9, rect.top(), 10, rect.height()), image,
                      QRect(image.width() - 10, 0, 10, h));
}

bool LoadPNGFileIntoImage(const QString& fileName, QImage& image) {
    if (fileName.isEmpty()) return false;
    // Paths starting with ":/" lie in Qt's resource system, so the pictures are registered before
    // the load.
    if (fileName.startsWith(":/")) HLRegisterPictures();
    // Loading goes into a separate image so that the caller's one stays untouched when it fails.
    QImage loaded;
    if (!loaded.load(fileName)) return false;
    image = loaded;
    return true;
}

namespace {

// The horizontal or vertical box-filter pass of the smooth resize (bpp 3 or 4 bytes per pixel).
QImage ResamplePass(const QImage& src, int width, int height, bool horizontal, int bpp) {
    QImage dst(width, height, src.format());
    const int n = horizontal ? src.width() : src.height();
    const int m = horizontal ? width : height;
    const int lines = horizontal ? height : width;
    // The input line has room for one pixel more than the source, filled below with a copy of the
    // last one. A line is a row in the horizontal pass and a column in the vertical one; gathering
    // it into a contiguous buffer lets ResampleLine serve both.
    std::vector<std::uint8_t> in(static_cast<std::size_t>(n + 1) * bpp), out(static_cast<std::size_t>(m) * bpp);
    for (int line = 0; line < lines; ++line) {
        for (int i = 0; i < n; ++i) {
            const uchar* p = horizontal ? src.constScanLine(line) + i * bpp : src.constScanLine(i) + line * bpp;
            std::copy(p, p + bpp, in.begin() + static_cast<std::ptrdiff_t>(i) * bpp);
        }
        std::copy(in.end() - 2 * bpp, in.end() - bpp, in.end() - bpp); // the last pixel repeated
        ResampleLine(in.data(), n, out.data(), m, bpp);
        for (int j = 0; j < m; ++j) {
            uchar* p = horizontal ? dst.scanLine(line) + j * bpp : dst.scanLine(j) + line * bpp;
            std::copy(out.begin() + static_cast<std::ptrdiff_t>(j) * bpp,
                      out.begin() + static_cast<std::ptrdiff_t>(j + 1) * bpp, p);
        }
    }
    return dst;
}

int BytesPerPixel(const QImage& image) {
    if (image.format() == QImage::Format_RGB888 || image.format() == QImage::Format_BGR888) return 3;
    if (image.depth() == 32) return 4;
    // 0 marks a layout the passes cannot work on, such as palette indices, whose averages would
    // mean nothing; ResizeBitmap then converts to 32 bits.
    return 0;
}

} // namespace

bool ResizeBitmap(QImage& image, int width, int height, bool plainStretch) {
    if (width <= 0 || height <= 0 || image.isNull()) return false;
    if (plainStretch) {
        image = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        return true;
    }
    // The size test comes after the plain stretch and avoids filtering, and thereby converting, an
    // image that already fits.
    if (image.width() == width && image.height() == height) return true;
    if (BytesPerPixel(image) == 0) image = image.convertToFormat(QImage::Format_ARGB32);
    const int bpp = BytesPerPixel(image);
    // An unchanged side needs no pass. Otherwise the width goes first: 100 x 50 to 20 x 10 passes
    // through 20 x 50.
    if (image.width() == width)
        image = ResamplePass(image, width, height, false, bpp);
    else if (image.height() == height)
        image = ResamplePass(image, width, height, true, bpp);
    else
        image = ResamplePass(ResamplePass(image, width, image.height(), true, bpp), width, height, false, bpp);
    return true;
}

void ResizePNG(QImage& image, int width, int height) {
    const QImage::Format format = image.format();
    const bool alpha = format == QImage::Format_ARGB32;
    if (!alpha && format != QImage::Format_RGB32 && format != QImage::Format_RGB888)
        throw Exception("Only COLOR_RGBALPHA and COLOR_RGB formats are supported");
    // The scale factors below divide by the source size minus one, so a side of one pixel would
    // mean a division by zero.
    if (image.width() < 2 || image.height() < 2) throw Exception("Division by zero");
    const QImage src = image.convertToFormat(QImage::Format_ARGB32);
    QImage dst(width, height, QImage::Format_ARGB32);
    // The factor maps target columns to source positions. From 5 to 8 columns sx is 8 / 4 = 2, so
    // x = 3 lies at 1.5 and takes half each of columns 1 and 2, while the last x = 7 lies at 3.5.
    const float sx = static_cast<float>(width) / static_cast<float>(src.width() - 1);
    const float sy = static_cast<float>(height) / static_cast<float>(src.height() - 1);
    for (int y = 0; y < height; ++y) {
        const float fy = static_cast<float>(y) / sy;
        const int iy = static_cast<int>(fy);
        const float wy1 = fy - static_cast<float>(iy), wy0 = 1 - wy1;
        auto* out = reinterpret_cast<QRgb*>(dst.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const float fx = static_cast<float>(x) / sx;
            const int ix = static_cast<int>(fx);
            const float wx1 = fx - static_cast<float>(ix), wx0 = 1 - wx1;
            const auto at = [&src](int px, int py) {
                // The right and lower neighbours may lie one past the edge; they are then replaced
                // by the edge pixel.
                return src.pixel(std::min(px, src.width() - 1), std::min(py, src.height() - 1));
            };
            const QRgb p00 = at(ix, iy), p10 = at(ix + 1, iy), p01 = at(ix, iy + 1), p11 = at(ix + 1, iy + 1);
            const auto mix = [&](int (*channel)(QRgb)) {
                const float v =
                    wx0 * wy0 * static_cast<float>(channel(p00)) + wx1 * wy0 * static_cast<float>(channel(p10)) +
                    wx0 * wy1 * static_cast<float>(channel(p01)) + wx1 * wy1 * static_cast<float>(channel(p11));
                // The four weights add up to 1, but float error could push a result slightly
                // outside, and qRgba keeps just the low 8 bits, so 256 would turn into 0.
                return std::clamp(static_cast<int>(std::nearbyint(v)), 0, 255);
            };
            out[x] = qRgba(mix(qRed), mix(qGreen), mix(qBlue), alpha ? mix(qAlpha) : 255);
        }
    }
    image = dst.convertToFormat(format);
}

} // namespace hl
