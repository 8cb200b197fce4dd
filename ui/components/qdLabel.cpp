/*
 * Paints a caption widget from stored fields: the setters only record a value and ask for a
 * repaint, and paintEvent turns the fields into background, glyph, text and frame in that order.
 * Setters that can change the needed space also call updateGeometry, after which a layout asks
 * sizeHint again. DrawnGlyph decides which picture counts, for measuring and painting alike, so
 * the two agree. A glow is a timer that feeds prepared values into the gradient factor. The
 * message label only drives these setters, while the currency label is a QLabel that fills in its
 * own text.
 */
#include "ui/components/qdLabel.h"

#include "core/HLFormatSettings.h"
#include "core/qdFuncsNumbers.h"
#include "ui/qdGraphicFuncsQt.h"
#include "ui/qdHLConnect.h"
#include "ui/qdHLIcons.h"

#include <QEnterEvent>
#include <QPainter>
#include <QTimer>

namespace hl {

QImage HLThemeStrip(int theme) {
    if (theme < 1 || theme > 24) return QImage();
    // These starting values shade the strip for a theme in range whose colours HLThemeColors does
    // not supply.
    TColor font = clBlack, alternate = 0x999999;
    HLThemeColors(theme, font, alternate);
    // Our own strips: a caption bar shaded from the theme's alternate colour, darker for light text.
    const TColor base = font == clWhite ? ScaleColorLightness(alternate, 0.7) : LightenColor(alternate, 60);
    // A new QImage has undefined pixels; the gradient over the whole rectangle fills them, so it
    // has to come before the line in the bottom row (y = 25 of 26).
    QImage strip(30, 26, QImage::Format_RGB32);
    QPainter p(&strip);
    DrawGradient(p, strip.rect(), gtVertical, {LightenColor(base, 40), base});
    p.setPen(HLQColor(DarkenColor(base, 40)));
    p.drawLine(0, 25, 29, 25);
    return strip;
}

TqdLabel::TqdLabel(QWidget* parent) : QWidget(parent) {
    setObjectName("qdLabel");
    // The vertical policy is Fixed, so a layout gives the label exactly the height from sizeHint,
    // while its width may vary.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

TqdLabel::TqdLabel(const QString& caption, QWidget* parent) : TqdLabel(parent) {
    fCaption = caption;
}

void TqdLabel::SetCaption(const QString& caption) {
    if (caption == fCaption) return;
    fCaption = caption;
    updateGeometry();
    update();
}

void TqdLabel::SetCaptionSmall(const QString& caption) {
    fCaptionSmall = caption;
    updateGeometry();
    update();
}

// Overwrites font, colours, gradient, bevel and transparency in one go, so individual settings
// must follow this call to survive. When HLLabelPreset returns null only fPreset changes and the
// present look stays.
void TqdLabel::SetPreset(TLabelPreset preset) {
    fPreset = preset;
    if (const TLabelPresetInfo* info = HLLabelPreset(preset)) {
        fFontColor = info->FontColor;
        QFont f = font();
        f.setBold(true);
        f.setPointSize(11);
        setFont(f);
        fGradient = info->Gradient;
        fGradientFactor = 0.9;
        fTransparent = false;
        fBevel = cbRaised;
        fColor = info->Color;
    }
    updateGeometry();
    update();
}

void TqdLabel::SetColor(TColor color) {
    if (color == fColor) return;
    fColor = color;
    update();
}
// Sets the alternate colour as well. To keep a theme's alternate colour, call this before
// SetBackgroundResourcename, not after it.
void TqdLabel::SetFontColor(TColor color) {
    fFontColor = color;
    fAlternateColor = color;
    update();
}
void TqdLabel::SetGradient(TGradientType gradient) {
    fGradient = gradient;
    update();
}
void TqdLabel::SetGradientFactor(double factor) {
    if (factor == fGradientFactor) return;
    fGradientFactor = factor;
    // Paints at once instead of queueing an update, so that successive glow steps are not merged
    // into one paint.
    repaint();
}
void TqdLabel::SetTransparent(bool transparent) {
    fTransparent = transparent;
    update();
}
void TqdLabel::SetCaptionBevel(TCaptionBevel bevel) {
    fBevel = bevel;
    updateGeometry();
    update();
}
void TqdLabel::SetTexteffekt(TTexteffekt effect) {
    fEffect = effect;
    update();
}
void TqdLabel::SetAlignment(Qt::Alignment alignment) {
    fAlignment = alignment;
    update();
}
void TqdLabel::SetWordWrap(bool wrap) {
    fWordWrap = wrap;
    update();
}
void TqdLabel::SetAutoFontFitting(bool fit) {
    fAutoFit = fit;
    update();
}
void TqdLabel::SetHighlight(bool highlight) {
    if (highlight == fHighlight) return;
    fHighlight = highlight;
    update();
}
void TqdLabel::SetShowText(bool show) {
    fShowText = show;
    update();
}
void TqdLabel::SetShowGlyph(bool show) {
    fShowGlyph = show;
    update();
}
void TqdLabel::SetGlyphPNG(const QImage& glyph) {
    fGlyphPNG = glyph;
    updateGeometry();
    update();
}
void TqdLabel::SetImages(const TqdImageList* images) {
    fImages = images;
    update();
}
void TqdLabel::SetGlyphImageindex(int index) {
    fGlyphImageindex = index;
    updateGeometry();
    update();
}

// A strip from a file has priority: while a file name is set, resource names are ignored. The
// strip is shown only when the gradient is gtTheme.
void TqdLabel::SetBackgroundResourcename(const std::string& name) {
    if (!fBackgroundFile.isEmpty() || name == fBackgroundName) return;
    fBackgroundName = name;
    TColor font = 0, alternate = 0;
    // Without colours for the theme the present font and alternate colours stay, but the strip is
    // built all the same.
    if (HLThemeColors(HLThemeNumber(name), font, alternate)) {
        fFontColor = font;
        fAlternateColor = alternate;
    }
    fTheme = HLThemeStrip(HLThemeNumber(name));
    update();
}

void TqdLabel::SetBackgroundResourcefilename(const QString& fileName) {
    if (fileName == fBackgroundFile) return;
    fBackgroundFile = fileName;
    // Dropped before loading, so the former strip does not linger if the load writes nothing to
    // the image.
    fTheme = QImage();
    LoadPNGFileIntoImage(fileName, fTheme);
    update();
}

// The steps are computed once from the present gradient factor, then one is applied per tick: five
// steps take five ticks of 20 ms, about 100 ms. The timer is a child of the label and goes with it
// if the label is destroyed in the middle of a glow.
void TqdLabel::Glow(int intensity) {
    if (fGlowTimer) return;
    fGlowSteps = HLGlowSteps(fGradientFactor, intensity, fGradient);
    if (fGlowSteps.empty()) return;
    fGlowStep = 0;
    fGlowTimer = new QTimer(this);
    fGlowTimer->setInterval(20);
    HLConnect(fGlowTimer, &QTimer::timeout, this, [this] {
        SetGradientFactor(fGlowSteps[fGlowStep++]);
        if (fGlowStep >= fGlowSteps.size()) {
            // This runs inside the timer's own signal, so the timer may only be deleted later.
            // Clearing the pointer is what ends Glowing() and lets the next Glow start.
            fGlowTimer->deleteLater();
            fGlowTimer = nullptr;
        }
    });
    fGlowTimer->start();
}

// A valid index into the image list wins over the PNG; an index outside the list, such as the
// initial -1, falls back to the PNG.
QPixmap TqdLabel::DrawnGlyph() const {
    if (!fShowGlyph) return QPixmap();
    if (fImages && fGlyphImageindex >= 0 && fGlyphImageindex < fImages->Count())
        return fImages->Pixmap(fGlyphImageindex);
    if (!fGlyphPNG.isNull()) return QPixmap::fromImage(fGlyphPNG);
    return QPixmap();
}

// With a small caption set, a passed text is measured 4 points smaller but not below 8 (11 gives
// 8), as paintEvent does for the first line. The label's own caption is measured in the full font
// with 4 pixels added.
int TqdLabel::CalcWidth(const QString& text) const {
    TLabelWidthParts parts;
    QFont f = font();
    if (!fCaptionSmall.isEmpty()) f.setPointSize(std::max(f.pointSize() - 4, 8));
    const QFontMetrics metrics(f);
    parts.TextWidth =
        text.isEmpty() ? QFontMetrics(font()).horizontalAdvance(fCaption) + 4 : metrics.horizontalAdvance(text);
    parts.Bevel = fBevel != cbNone;
    const QPixmap glyph = DrawnGlyph();
    parts.GlyphWidth = glyph.isNull() ? 0 : glyph.width();
    parts.GlyphOffset = fGlyphOffset;
    parts.GlyphSpacing = fGlyphSpacing;
    parts.Offset = fOffset;
    return HLLabelCalcWidth(parts);
}

int TqdLabel::DrawnFontSize() const {
    const int size = font().pointSize();
    // Sizes of 7 points or less are never fitted.
    if (!fAutoFit || size <= 7) return size;
    const int available = width();
    // The test measures the caption in a copy of the font; the widget's own font stays as it is,
    // so fitting during a paint causes no new layout.
    return HLFitFontSize(size, [this, available](int s) {
        QFont f = font();
        f.setPointSize(s);
        return QFontMetrics(f).horizontalAdvance(fCaption) <= available;
    });
}

// Example with a font height of 16: 16 + 6 = 22; a glyph 32 high raises that to 36, but with a
// small caption the text needs 22 + 16 = 38 and decides.
QSize TqdLabel::sizeHint() const {
    const QFontMetrics metrics(font());
    int height = metrics.height() + 6;
    if (!fCaptionSmall.isEmpty()) height += metrics.height();
    const QPixmap glyph = DrawnGlyph();
    if (!glyph.isNull()) height = std::max(height, glyph.height() + 4);
    return QSize(CalcWidth(), height);
}

void TqdLabel::enterEvent(QEnterEvent*) {
    HLGuardHandler([&] {
        // fMouseIn pairs the two signals: a second enter without a leave between them is dropped.
        // The signals come even without fUseHover, which governs only the highlight.
        if (!isEnabled() || fMouseIn) return;
        fMouseIn = true;
        if (fUseHover) SetHighlight(true);
        emit MouseEnter();
    });
}

void TqdLabel::leaveEvent(QEvent*) {
    HLGuardHandler([&] {
        if (!isEnabled() || !fMouseIn) return;
        fMouseIn = false;
        if (fUseHover) SetHighlight(false);
        emit MouseLeave();
    });
}

void TqdLabel::paintEvent(QPaintEvent*) {
    HLGuardHandler([&] {
        QPainter p(this);
        p.setRenderHint(QPainter::TextAntialiasing);
        const QRect client = rect();
        // A theme strip is painted even on a transparent label, since the condition below lets
        // either case through.
        const bool themed = fGradient == gtTheme && (!fBackgroundName.empty() || !fBackgroundFile.isEmpty());
        // 1. background
        if (!fTransparent || themed) {
            // The highlight scales the base colour before the gradient is derived from it, so both
            // ends of the gradient change; a theme strip does not use this colour.
            const TColor brush = fHighlight ? ScaleColorLightness(fColor, 0.9) : fColor;
            if (fGradient == gtNone)
                p.fillRect(client, HLQColor(brush));
            else if (fGradient == gtTheme) {
                if (themed)
                    DrawThreeSliceImage(p, client, fTheme);
                else
                    p.fillRect(client, HLQColor(brush));
            } else
                DrawGradient(p, client, fGradient, {brush, ScaleColorLightness(brush, fGradientFactor)});
        }
        // 2. text rectangle
        QRect text = client;
        if (fBevel != cbNone) text.adjust(1, 1, -1, -1);
        // 3. glyph
        const QPixmap glyph = DrawnGlyph();
        if (!glyph.isNull()) {
            // Centred in the area inside the bevel: a client height of 26 leaves 24 from top 1, so
            // a glyph 16 high starts at 1 + 4 = 5.
            const int y = text.top() + (text.height() - glyph.height()) / 2;
            int x;
            if (fAlignment & Qt::AlignHCenter) {
                const int captionWidth = QFontMetrics(font()).horizontalAdvance(fCaption);
                // The glyph goes left of the centred caption, and the text rectangle stays whole
                // so the caption keeps its centre. Width 200, caption 80, glyph 16 and spacing 4
                // give 60 - 16 - 4 = 40; in a narrow label fGlyphOffset is the lower limit.
                x = std::max(fGlyphOffset, (width() - captionWidth) / 2 - glyph.width() - fGlyphSpacing);
                x = std::max(fGlyphOffset, text.left() + x - fOffset);
            } else {
                x = text.left() + fGlyphOffset;
                // For the other alignments the text starts after the glyph: 16 + 4 + 4 = 24 for a
                // glyph 16 wide with the default offset and spacing.
                text.setLeft(glyph.width() + fGlyphOffset + fGlyphSpacing);
            }
            p.drawPixmap(x, y, glyph);
        }
        // 4. text
        if (fShowText) {
            QFont f = font();
            f.setPointSize(DrawnFontSize());
            if (fUseHover && fHighlight && fEffect == teNone && fCaptionSmall.isEmpty()) f.setUnderline(true);
            p.setFont(f);
            if (fBevel != cbNone) text.setLeft(text.left() + 4);
            int flags = static_cast<int>(fAlignment) | Qt::AlignVCenter | Qt::TextExpandTabs | Qt::TextShowMnemonic;
            if (fWordWrap) flags |= Qt::TextWordWrap;
            // The branches exclude each other in this order, so the small caption appears only on
            // an enabled label without shadowed or lowered text.
            if (!isEnabled()) {
                p.setPen(HLQColor(clBtnHighlight));
                // The light copy one pixel down and to the right must be drawn first; the darker
                // text over it gives the engraved look.
                p.drawText(text.translated(1, 1), flags, fCaption);
                p.setPen(HLQColor(clBtnShadow));
                p.drawText(text, flags, fCaption);
            } else if (fEffect == teShadow) {
                DrawTextWithShadow(p, text, fCaption, fFontColor, clBlack, 2, 2, flags);
            } else if (fEffect == teLowered) {
                p.setPen(Qt::black);
                p.drawText(text.translated(-1, -1), flags, fCaption);
            } else if (!fCaptionSmall.isEmpty()) {
                QFont big = f;
                // Each line is reduced from the one before, with 8 as the floor: a 20-point font
                // gives 16 and then 11, a 12-point font gives 8 and 8.
                big.setPointSize(std::max(f.pointSize() - 4, 8));
                p.setFont(big);
                p.setPen(HLQColor(fFontColor));
                const QRect top(text.left() + 2, text.top() + 1, text.width() - 4, QFontMetrics(big).height());
                p.drawText(top, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, fCaption);
                QFont small = big;
                small.setPointSize(std::max(big.pointSize() - 5, 8));
                small.setBold(false);
                p.setFont(small);
                p.setPen(fFontColor == clWhite ? HLQColor(0xF1F1F1) : HLQColor(fFontColor));
                // Only the text up to the first line break is shown, and it is elided to the width
                // of the band.
                const QString line = fCaptionSmall.section('\n', 0, 0);
                const QRect band(text.left() + 2, top.bottom(), text.width() - 4, client.bottom() - top.bottom());
                p.drawText(band, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                           QFontMetrics(small).elidedText(line, Qt::ElideRight, band.width()));
            } else {
                p.setPen(fUseHover && fHighlight ? HLQColor(0xED9564) : HLQColor(fFontColor));
                p.drawText(text, flags, fCaption);
            }
        }
        // 5. frame
        if (fBevel != cbNone && fBackgroundName.empty() && fBackgroundFile.isEmpty()) {
            QRect r = client;
            const bool sunken = fBevel == cbLowered || fBevel == cbLoweredDouble;
            const int rings = fBevel == cbRaisedDouble || fBevel == cbLoweredDouble || fBevel == cbFrame ? 2 : 1;
            // cbFrame draws two one-pixel frames with opposite colour order; the double bevels
            // draw a single frame two pixels wide.
            if (fBevel == cbFrame) {
                DrawFrame3D(p, r, clBtnShadow, clBtnHighlight, 1);
                DrawFrame3D(p, r, clBtnHighlight, clBtnShadow, 1);
            } else {
                DrawFrame3D(p, r, sunken ? clBtnShadow : clBtnHighlight, sunken ? clBtnHighlight : clBtnShadow, rings);
            }
        }
    });
}

TqdHLLabelMessage::TqdHLLabelMessage(QWidget* parent) : TqdLabel(parent) {
    setObjectName("qdHLLabelMessage");
    SetMessageType(hllbmtNone);
}

void TqdHLLabelMessage::SetMessageType(THLLabelMessageType type) {
    fType = type;
    const TLabelMessageInfo info = HLLabelMessageInfo(type);
    // The setters only queue an update, so no paint can fall between the new index and the
    // matching image list.
    SetGlyphImageindex(info.ImageIndex);
    SetFontColor(info.Red ? kLabelMessageRed : static_cast<TColor>(0xFF000012)); // button text
    SetImages(GetLabelMessageImages(info.Small));
}

TqdLabelCurrency::TqdLabelCurrency(QWidget* parent) : QLabel(parent) {
    setObjectName("qdLabelCurrency");
    // Keeps QLabel from reading a currency symbol as rich text.
    setTextFormat(Qt::PlainText);
    DisplayCurrency();
}

void TqdLabelCurrency::SetCurrencyLcid(int lcid) {
    // An unchanged number does not refresh the text; after a change of the program's own currency
    // string, call DisplayCurrency directly.
    if (lcid == fLcid) return;
    fLcid = lcid;
    DisplayCurrency();
}

void TqdLabelCurrency::DisplayCurrency() {
    setText(QString::fromStdString(fLcid < 1 ? FormatSettings().CurrencyString : GetCurrencySymbol(fLcid)));
}

} // namespace hl
