/*
 * Gives the preview host files written to a temporary folder and checks which kind of view it
 * chooses, then drives the crop dialog with simulated mouse input. The fixture creates the folder
 * before each test and removes it with its content afterwards. Within a test one host shows
 * several files in turn, so each new file also has to replace whatever the previous one left
 * behind.
 */
#include "ui/components/qdPreviewHost.h"

#include "tests/support/HLTestQt.h"

#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace hl {
namespace {

class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::HLTestApplication();
        // The process number in the name keeps test programs running at the same time out of each
        // other's files.
        fDir = std::filesystem::temp_directory_path() / ("hl_preview_" + std::to_string(::getpid()));
        std::filesystem::create_directories(fDir);
    }
    void TearDown() override { std::filesystem::remove_all(fDir); }
    std::filesystem::path fDir;
};

TEST_F(PreviewTest, PicturesTextAndNothing) {
    TqdHLHostPreviewHandler host;
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(QString::fromStdString((fDir / "bild.png").string())));
    host.SetFileName((fDir / "bild.png").string());
    EXPECT_EQ(host.Kind(), pkImage);
    EXPECT_EQ(host.ImageView()->pixmap().size(), QSize(40, 20));
    // The temporary stream is destroyed at the end of this statement, which writes and closes the
    // file before the host opens it.
    std::ofstream(fDir / "notiz.txt") << "Rückruf bei Muster GmbH";
    host.SetFileName((fDir / "notiz.txt").string());
    EXPECT_EQ(host.Kind(), pkText);
    EXPECT_EQ(host.TextView()->toPlainText(), "Rückruf bei Muster GmbH");
    std::ofstream(fDir / "vertrag.docx") << "x";
    host.SetFileName((fDir / "vertrag.docx").string());
    EXPECT_EQ(host.Kind(), pkNone);
    // The extension is one the host can show, but the file does not exist: nothing is shown, and
    // the call does not fail.
    host.SetFileName((fDir / "fehlt.png").string());
    EXPECT_EQ(host.Kind(), pkNone);
}

TEST_F(PreviewTest, PdfPages) {
    const std::string pdf = (fDir / "bericht.pdf").string();
    {
        // The inner block matters: at its end the painter is destroyed first and then the writer,
        // which completes the file before the host reads it.
        QPdfWriter writer(QString::fromStdString(pdf));
        writer.setPageSize(QPageSize(QPageSize::A5));
        QPainter painter(&writer);
        painter.drawText(QPointF(100, 100), "Seite 1");
        writer.newPage();
        painter.drawText(QPointF(100, 100), "Seite 2");
    }
    TqdHLHostPreviewHandler host;
    host.resize(400, 300);
    host.SetFileName(pdf);
    EXPECT_EQ(host.Kind(), pkPdf);
    EXPECT_EQ(host.PdfPageCount(), 2);
    // Each page is one label. A5 is 148 mm wide, so 148 / 25.4 * 96 gives 559 pixels. The host is
    // only 400 wide, so the pages are not scaled down to fit it.
    const QList<QLabel*> pages = host.PdfView()->findChildren<QLabel*>();
    ASSERT_EQ(pages.size(), 2);
    // A5 at 96 dpi, drawn
    EXPECT_NEAR(pages[0]->pixmap().width(), 559, 2);
    const QImage first = pages[0]->pixmap().toImage();
    // Counts the pixels darker than mid-grey. At least one proves that the text was drawn; fewer
    // than a tenth of all proves that the paper is not black.
    int dark = 0;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x) dark += qGray(first.pixel(x, y)) < 128;
    EXPECT_GT(dark, 0);
    EXPECT_LT(dark, first.width() * first.height() / 10); // white paper with a little text
    // a damaged file and the next file replace the pages
    std::ofstream(fDir / "kaputt.pdf") << "%PDF-1.4 nichts";
    host.SetFileName((fDir / "kaputt.pdf").string());
    EXPECT_EQ(host.Kind(), pkNone);
    EXPECT_EQ(host.PdfPageCount(), 0);
    // The event loop has not run since the file changed, so the old labels must leave the view at
    // once; deleteLater() alone would still leave them as children here.
    EXPECT_TRUE(host.PdfView()->findChildren<QLabel*>().isEmpty());
}

TEST_F(PreviewTest, CropDialog) {
    QImage picture(100, 80, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    TFrmQDHLImage dialog(picture);
    dialog.show();
    QWidget* image = dialog.findChild<QLabel*>();
    ASSERT_NE(image, nullptr);
    // The drag runs from the lower right to the upper left, so the corners have to be put in
    // order: 60 - 10 = 50 wide and 50 - 20 = 30 high.
    QTest::mousePress(image, Qt::LeftButton, {}, QPoint(60, 50));
    QTest::mouseMove(image, QPoint(10, 20));
    QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(10, 20));
    EXPECT_EQ(dialog.Picture().size(), QSize(50, 30));
    EXPECT_TRUE(dialog.isVisible());
    QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(5, 5)); // a click without moving closes
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The closing click must keep the cropped picture and not crop it again.
    EXPECT_EQ(dialog.Picture().size(), QSize(50, 30));
}

TEST_F(PreviewTest, ShowImageCropDialogReturnsThePicture) {
    QImage picture(30, 30, QImage::Format_RGB32);
    // The call below blocks in the dialog's own event loop, so the closing has to be queued
    // beforehand; the timer fires once that loop runs.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<TFrmQDHLImage*>(w)) d->close();
    });
    // Closing without a selection still counts as success and leaves the picture at its full size.
    EXPECT_TRUE(ShowImageCropDialog(nullptr, picture));
    EXPECT_EQ(picture.size(), QSize(30, 30));
    TqdTrayIcon tray;
    EXPECT_FALSE(tray.isVisible());
}

} // namespace
} // namespace hl
