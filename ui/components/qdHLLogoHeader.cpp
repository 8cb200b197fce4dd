/*
 * Paints a strip with a background, a symbol at the left and a text picture at the right, and
 * answers hover, click and fade. The setters only store state and ask for a repaint; paintEvent
 * reads that state and fetches the pictures anew each time, so nothing drawn is cached. A fade is
 * a list of opacities that StartBlend prepares and the timer feeds to SetBlend one by one until an
 * end signal is emitted. Where a resource is absent, a gradient, an icon or the application's name
 * takes its place.
 */
#include "ui/components/qdHLLogoHeader.h"

#include "platform/HLShellOpen.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdGraphicFuncsQt.h"
#include "ui/qdHLConnect.h"
#include "ui/qdHLIcons.h"

#include <QApplication>
#include <QFile>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QScreen>

#include <algorithm>

namespace hl {
namespace {

// A missing resource gives a null image; the callers test isNull() to choose their fallback.
QImage Resource(const std::string& name) {
    const QString path = ":/logo/" + HLQ(name) + ".png";
    return QFile::exists(path) ? QImage(path) : QImage();
}

// Fully grey, keeping the transparency of the picture.
void GreyKeepingAlpha(QImage& image) {
    // Four bytes a pixel with colours not premultiplied: the cast of the scan line to QRgb relies
    // on the first, a correct grey of half transparent pixels on the second.
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int g = qGray(line[x]);
            line[x] = qRgba(g, g, g, qAlpha(line[x]));
        }
    }
}

} // namespace

TqdHLLogoHeader::TqdHLLogoHeader(QWidget* parent) : QWidget(parent) {
    setMinimumHeight(38);
    setMouseTracking(true);
    SetBackgroundId(16);
    fBlendTimer.setInterval(30);
    HLConnect(&fBlendTimer, &QTimer::timeout, this, &TqdHLLogoHeader::BlendStep);
}

void TqdHLLogoHeader::BlendStep() {
    // A call without a running fade does nothing, so the end signal comes once per completed fade.
    if (!fBlendTimer.isActive()) return;
    // The end is noticed one tick after the last value: with three steps, ticks one to three set
    // the opacity and the fourth stops the timer and emits the signal.
    if (fBlendIndex < fBlendSteps.size()) {
        SetBlend(fBlendSteps[fBlendIndex++]);
        return;
    }
    // Stopped before the signal, so that a slot may start the next fade without having it stopped
    // again here.
    fBlendTimer.stop();
    if (fBlendingIn)
        emit BlendInFinish();
    else
        emit BlendOutFinish();
}

void TqdHLLogoHeader::SetLogotype(THLLogoType type) {
    fLogotype = type;
    // The background depends on the logotype as well, so the current id is mapped again for the
    // new type.
    SetBackgroundId(fBackgroundId);
}

void TqdHLLogoHeader::SetBackgroundId(int id) {
    fBackgroundId = HLLogoBackgroundId(fLogotype, id);
    // bounded(1, 25) yields 1 to 24. The chosen name is kept in fBackground, so repaints show the
    // same picture until the next call.
    fBackground = HLLogoBackgroundResource(fBackgroundId, QRandomGenerator::global()->bounded(1, 25));
    update();
}

void TqdHLLogoHeader::SetBlend(int blend) {
    fBlend = std::clamp(blend, 0, 255);
    update();
}

void TqdHLLogoHeader::SetHighlight(bool on) {
    fHighlight = on;
    update();
}

void TqdHLLogoHeader::SetClickToWebsite(bool on, const std::string& address) {
    // An empty address is what switches the click off; mouseReleaseEvent tests nothing else
    // besides the button.
    fWebAddress = on ? address : std::string();
    setCursor(on ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (on) {
        UseHover = true;
        setToolTip(HLQ(address));
    }
}

void TqdHLLogoHeader::StartBlend(double step) {
    // The sign of the step gives the direction, and with it which end signal BlendStep emits.
    // Starting during a running fade replaces its steps and begins at the first of the new ones,
    // without an end signal for the old fade.
    fBlendingIn = step >= 0;
    fBlendSteps = HLLogoBlendSteps(step);
    fBlendIndex = 0;
    fBlendTimer.start();
}

void TqdHLLogoHeader::BlendIn() {
    StartBlend(0.05);
}

void TqdHLLogoHeader::BlendOut() {
    StartBlend(-0.05);
}

int TqdHLLogoHeader::Dpi() const {
    const QScreen* s = screen();
    // Physical density: 96 logical dpi at a device pixel ratio of 2 give 192. Without a screen 96
    // is assumed.
    return s != nullptr ? static_cast<int>(s->logicalDotsPerInch() * devicePixelRatioF()) : 96;
}

// The pictures are drawn for the screen's pixels (crisp at every scale factor) and placed by their size in the
// window's coordinates.
QImage TqdHLLogoHeader::SymbolPicture() const {
    QImage image = Resource(HLLogoSymbolResource(fLogotype, Dpi()));
    if (!image.isNull()) {
        // The product is compared first, then 2.0 or 1.0 chosen. With 2.0 a picture 60 pixels high
        // takes 30 units in the window.
        image.setDevicePixelRatio(devicePixelRatioF() * HLLogoPictureScale(Dpi()) > 1.0 ? 2.0 : 1.0);
        return image;
    }
    return HLIconByResourceName("icoclock").pixmap(QSize(30, 30), devicePixelRatioF()).toImage();
}

QImage TqdHLLogoHeader::TextPicture() const {
    QImage image = Resource(HLLogoTextResource(fLogotype, Dpi()));
    if (!image.isNull()) return image;
    QFont f = font();
    f.setBold(true);
    f.setPointSize(14);
    const QString name = QApplication::applicationDisplayName();
    const QFontMetrics fm(f);
    const QSize size(fm.horizontalAdvance(name) + 4, fm.height());
    const qreal ratio = devicePixelRatioF();
    // The image is allocated in device pixels and then told its ratio, so the painter works in
    // window units: at ratio 2 a text of 100 x 20 gets 200 x 40 pixels. The ratio has to be set
    // before the painter is opened.
    image = QImage(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(f);
    p.setPen(QColor(0x20, 0x40, 0x70));
    p.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, name);
    return image;
}

QSize TqdHLLogoHeader::sizeHint() const {
    const QSizeF symbol = SymbolPicture().deviceIndependentSize(), text = TextPicture().deviceIndependentSize();
    // Two pictures 30 and 24 high ask for 34 and get 38; one 50 high gets 54.
    const int height = std::max(38, static_cast<int>(std::max(symbol.height(), text.height())) + 4);
    return {std::max(400, static_cast<int>(symbol.width() + text.width()) + 40), height};
}

void TqdHLLogoHeader::paintEvent(QPaintEvent*) {
    HLGuardHandler([&] {
        QPainter p(this);
        const QImage background = Resource(fBackground);
        if (!background.isNull()) {
            DrawThreeSliceImage(p, rect(), background);
        } else {
            QLinearGradient g(0, 0, 0, height());
            g.setColorAt(0, QColor(0xF4, 0xF7, 0xFB));
            g.setColorAt(1, QColor(0xD6, 0xE1, 0xEE));
            p.fillRect(rect(), g);
            p.setPen(QColor(0xB0, 0xC0, 0xD4));
            p.drawLine(0, height() - 1, width(), height() - 1);
        }
        const QRect content = contentsRect();
        // Set after the background is drawn, so a fade touches only the symbol and the text; at 0
        // the bare strip remains.
        p.setOpacity(fBlend / 255.0);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        for (int i = 0; i < 2; ++i) {
            // The first pass draws the symbol, the second the text. The image is a local copy, so
            // greying or brightening it leaves no trace for the next paint; disabled wins over
            // highlighted.
            QImage image = i == 0 ? SymbolPicture() : TextPicture();
            if (!isEnabled())
                GreyKeepingAlpha(image);
            else if (fHighlight)
                AdjustPNGBrightness(image, 1.2f);
            // The size in the window's coordinates; a picture taller than the strip is drawn to fit it.
            QSizeF size = image.deviceIndependentSize();
            // Both sides shrink by the same factor: 120 x 60 in a strip 38 high becomes 76 x 38.
            if (size.height() > content.height() && size.height() > 0) size *= content.height() / size.height();
            const int h = static_cast<int>(size.height()), w = static_cast<int>(size.width());
            const int m = std::max(HLLogoMargin(fLogotype, content.height(), h), 0);
            // Centred vertically: a picture 30 high in a content height of 38 starts 4 below its
            // top.
            const int top = content.top() + std::max((content.height() - h) / 2, 0);
            const QRect target =
                i == 0 ? QRect(content.left() + m, top, w, h) : QRect(content.right() - m - w, top, w, h);
            p.drawImage(target, image);
        }
    });
}

void TqdHLLogoHeader::enterEvent(QEnterEvent* event) {
    HLGuardHandler([&] {
        QWidget::enterEvent(event);
        // fMouseInside pairs the signals: a second enter without a leave is ignored, and
        // MouseLeave follows only an enter that was reported.
        if (!isEnabled() || fMouseInside) return;
        fMouseInside = true;
        if (UseHover) SetHighlight(true);
        emit MouseEnter();
    });
}

void TqdHLLogoHeader::leaveEvent(QEvent* event) {
    HLGuardHandler([&] {
        QWidget::leaveEvent(event);
        if (!isEnabled() || !fMouseInside) return;
        fMouseInside = false;
        if (UseHover) SetHighlight(false);
        emit MouseLeave();
    });
}

void TqdHLLogoHeader::mouseReleaseEvent(QMouseEvent* event) {
    HLGuardHandler([&] {
        QWidget::mouseReleaseEvent(event);
        // The stored address has no scheme, so it is added here.
        if (event->button() == Qt::LeftButton && !fWebAddress.empty()) HLShell().Open("https://" + fWebAddress);
    });
}

} // namespace hl
