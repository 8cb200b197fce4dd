/*
 * Checks the drawing and picture helpers by painting into tiny in-memory images and reading single
 * pixels back. The expected values are small enough to work out by hand, so a changed rounding or
 * weighting shows at once. Most helpers change the image they are given, which is why size, format
 * and content are checked on the same variable after the call. The fixture makes sure the Qt
 * application exists before any test paints.
 */
#include "ui/qdGraphicFuncsQt.h"

#include "tests/support/HLTestQt.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

class GraphicsQtTest : public ::testing::Test {
protected:
    void SetUp() override { test::HLTestApplication(); }
};

TEST_F(GraphicsQtTest, GradientPaintsItsLines) {
    // Seven rows leave six steps between the two colours, so red grows by 60 / 6 = 10 per row and
    // the last row reaches exactly 60.
    QImage image(1, 7, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        // The block ends this painter before the pixels are read and before the second painter
        // below opens the same image; Qt allows one active painter per device.
        QPainter p(&image);
        DrawGradient(p, image.rect(), gtVertical, {RGBToColor(0, 0, 0), RGBToColor(60, 0, 0)});
    }
    for (int y = 0; y < 7; ++y) EXPECT_EQ(qRed(image.pixel(0, y)), y * 10) << y;
    QPainter p(&image);
    // One colour is not enough for a gradient and raises EMathError.
    EXPECT_THROW(DrawGradient(p, image.rect(), gtVertical, {clWhite}), EMathError);
}

TEST_F(GraphicsQtTest, FrameRings) {
    QImage image(6, 6, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The rectangle is passed on as a variable because the call shrinks it: two rings off each
    // side of 6 by 6 leave 2 by 2 at (2, 2), ready for the content.
    QRect r = image.rect();
    {
        QPainter p(&image);
        DrawFrame3D(p, r, RGBToColor(255, 0, 0), RGBToColor(0, 0, 255), 2);
    }
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(5, 5), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(4, 4), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(2, 2), qRgb(255, 255, 255));
    EXPECT_EQ(r, QRect(2, 2, 2, 2));
}

TEST_F(GraphicsQtTest, BrightnessAndGrey) {
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(100, 50, 0, 128));
    image.setPixel(1, 0, qRgba(200, 100, 0, 255));
    // Each colour channel is multiplied and capped: 100 * 2 gives 200, while 200 * 2 = 400 stops
    // at 255.
    AdjustPNGBrightness(image, 2);
    EXPECT_EQ(image.pixel(0, 0), qRgba(200, 100, 0, 128)); // alpha untouched
    EXPECT_EQ(image.pixel(1, 0), qRgba(255, 200, 0, 255));
    QImage grey(1, 1, QImage::Format_RGB32);
    grey.setPixel(0, 0, qRgb(255, 0, 0));
    // Pure red becomes 76, its luminance share of about 0.299 * 255. The image also changes from
    // 32 to 24 bits per pixel.
    ConvertToGrayscale(grey);
    EXPECT_EQ(grey.format(), QImage::Format_RGB888);
    EXPECT_EQ(grey.pixel(0, 0), qRgb(76, 76, 76));
    QImage glyph(4, 3, QImage::Format_ARGB32);
    glyph.fill(Qt::red);
    // The grey copy is placed to the right of the original, so the width doubles and x 6 is the
    // counterpart of x 2.
    AppendGrayscaleGlyph(glyph);
    EXPECT_EQ(glyph.width(), 8);
    EXPECT_EQ(qRed(glyph.pixel(6, 1)), qGreen(glyph.pixel(6, 1)));
}

TEST_F(GraphicsQtTest, ResizeBitmapBoxFilterAndFormats) {
    QImage line(3, 1, QImage::Format_RGB888);
    line.setPixel(0, 0, qRgb(0, 0, 0));
    line.setPixel(1, 0, qRgb(100, 100, 100));
    line.setPixel(2, 0, qRgb(200, 200, 200));
    // Each target pixel covers 1.5 source pixels: (0 + 100 * 0.5) / 1.5 = 33.3 and (100 * 0.5 +
    // 200) / 1.5 = 166.7, both cut to whole numbers.
    ASSERT_TRUE(ResizeBitmap(line, 2, 1, false));
    EXPECT_EQ(qRed(line.pixel(0, 0)), 33);
    EXPECT_EQ(qRed(line.pixel(1, 0)), 166);
    QImage sixteen(4, 4, QImage::Format_RGB16);
    sixteen.fill(Qt::blue);
    ASSERT_TRUE(ResizeBitmap(sixteen, 4, 4, false));
    EXPECT_EQ(sixteen.format(), QImage::Format_RGB16); // same size: unchanged
    // A real change of size turns the 16 bit image into a 32 bit one; a zero width is refused with
    // false.
    ASSERT_TRUE(ResizeBitmap(sixteen, 2, 2, false));
    EXPECT_EQ(sixteen.depth(), 32);
    EXPECT_FALSE(ResizeBitmap(sixteen, 0, 2, false));
}

TEST_F(GraphicsQtTest, ResizePNGBilinear) {
    // Both rows are equal, so the vertical blend has no effect and the red values show the
    // horizontal one alone.
    QImage png(2, 2, QImage::Format_ARGB32);
    png.setPixel(0, 0, qRgba(0, 0, 0, 255));
    png.setPixel(1, 0, qRgba(100, 0, 0, 255));
    png.setPixel(0, 1, qRgba(0, 0, 0, 255));
    png.setPixel(1, 1, qRgba(100, 0, 0, 255));
    ResizePNG(png, 4, 2);
    EXPECT_EQ(png.size(), QSize(4, 2));
    EXPECT_EQ(qRed(png.pixel(0, 0)), 0);
    EXPECT_EQ(qRed(png.pixel(1, 0)), 25); // x / (4 / 1): a quarter of the way
    EXPECT_EQ(qRed(png.pixel(2, 0)), 50);
    QImage indexed(2, 2, QImage::Format_Indexed8);
    EXPECT_THROW(ResizePNG(indexed, 4, 4), Exception);
    // A picture one pixel wide has no neighbour to blend with and is refused before it is touched.
    QImage thin(1, 5, QImage::Format_ARGB32);
    thin.fill(Qt::red);
    EXPECT_THROW(ResizePNG(thin, 4, 4), Exception);
    EXPECT_EQ(thin.size(), QSize(1, 5)); // unchanged
}

TEST_F(GraphicsQtTest, ColoursAndPictures) {
    EXPECT_EQ(HLQColor(RGBToColor(1, 2, 3)), QColor(1, 2, 3));
    EXPECT_FALSE(HLQColor(clNone).isValid());
    // A TColor keeps red in the lowest byte: 43, 162 and 40 are 2B, A2 and 28, written blue first.
    EXPECT_EQ(HLTColor(QColor(40, 162, 43)), 0x2BA228);
    QImage image;
    EXPECT_FALSE(LoadPNGFileIntoImage("", image));
    EXPECT_FALSE(LoadPNGFileIntoImage("/nonexistent.png", image));
    // Despite its name the loader also takes an SVG from the compiled-in resources.
    EXPECT_TRUE(LoadPNGFileIntoImage(":/hl/icons/icoinfo.svg", image));
}

} // namespace
} // namespace hl
