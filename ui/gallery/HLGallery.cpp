/*
 * Builds the gallery's sample widgets and turns each into a PNG file. An entry pairs a name and a
 * size with a factory, so no widget exists until that factory runs. Rendering makes the widget,
 * shows it off screen, sizes it, lets pending events run and saves a grab of it.
 */
#include "ui/gallery/HLGallery.h"

#include "core/qdHLDialogsExtInteraction.h"
#include "ui/qdGraphicFuncsQt.h"
#include "ui/qdHLIcons.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <memory>

namespace hl {

namespace {

// All pictures of an image list side by side.
QWidget* ImageListStrip(const TqdImageList& list) {
    auto* widget = new QWidget;
    auto* grid = new QGridLayout(widget);
    for (int i = 0; i < list.Count(); ++i) {
        auto* label = new QLabel;
        // The label keeps its own pixmap, so the list may be a temporary that ends with the call,
        // as the one for the dialog icons does.
        label->setPixmap(list.Pixmap(i, list.Size() * 2));
        label->setToolTip(QString::fromStdString(list.Names()[static_cast<std::size_t>(i)]));
        // Twelve to a row: picture 14 lands in row 1, column 2, both counted from 0.
        grid->addWidget(label, i / 12, i % 12);
    }
    return widget;
}

QWidget* GradientSample() {
    class W : public QWidget {
    protected:
        void paintEvent(QPaintEvent*) override {
            QPainter p(this);
            // Four equal bands: at a height of 200 each is 50 high and the last one starts at 150.
            const int h = height() / 4;
            DrawGradient(p, QRect(0, 0, width(), h), gtHorizontal, {RGBToColor(40, 162, 43), clWhite});
            DrawGradient(p, QRect(0, h, width(), h), gtVertical,
                         {RGBToColor(255, 0, 0), RGBToColor(0, 255, 0), RGBToColor(0, 0, 255)});
            DrawGradient(p, QRect(0, 2 * h, width(), h), gtHorizontalStripes, {clNavy, clSilver});
            AlphaBlendFillRect(p, QRect(20, 3 * h + 5, width() - 40, h - 10), RGBToColor(0, 0, 255), 96);
            DrawTextWithShadow(p, QRect(0, 3 * h, width(), h), "Schatten", clWhite, clBlack, 2, 2, Qt::AlignCenter);
        }
    };
    return new W;
}

} // namespace

void HLGalleryPrepare() {
    HLInstallPaletteColorResolver();
}

std::vector<THLGalleryEntry> HLGalleryEntries() {
    std::vector<THLGalleryEntry> entries = {
        {"graphics_gradients", QSize(320, 200), GradientSample},
        {"icons_dialogs", QSize(), [] { return ImageListStrip(TqdImageList(32, HLDialogIconResourceNames())); }},
        {"icons_buttons", QSize(), [] { return ImageListStrip(*GetButtonImages(false)); }},
        {"icons_buttons_disabled", QSize(), [] { return ImageListStrip(*GetButtonImages(true)); }},
        {"icons_securitylevels", QSize(), [] { return ImageListStrip(*GetSecuritylevelImages()); }},
        {"icons_labelmessages", QSize(), [] { return ImageListStrip(*GetLabelMessageImages(false)); }},
        {"icons_progress", QSize(), [] { return ImageListStrip(*GetProgressImages()); }},
    };
    return entries;
}

bool HLGalleryRender(const THLGalleryEntry& entry, const QString& fileName) {
    std::unique_ptr<QWidget> widget(entry.Make());
    // Must be set before show(), so that Qt treats the widget as shown without a window appearing
    // on the screen.
    widget->setAttribute(Qt::WA_DontShowOnScreen);
    widget->show();
    // QSize() is invalid and so counts as empty: such an entry takes its widget's size hint, while
    // the gradients get 320 x 200.
    widget->resize(entry.Size.isEmpty() ? widget->sizeHint() : entry.Size);
    QApplication::processEvents();
    return widget->grab().save(fileName, "PNG");
}

} // namespace hl
