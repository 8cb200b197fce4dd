/*
 * Draws and lays out the building blocks of the dialogs, largely by custom painting. Many setters
 * store a value and then either ask for a repaint or, in the wizard header, recompute margins,
 * visibility and height through Relayout. TqdHLWizardHeader appends a record-info panel to the
 * layout its base constructor built, so the two depend on the same layout type. The two elided
 * widgets compare ShownText with text() to choose between Qt's painting and their own. The paint
 * handlers run their bodies inside HLGuardHandler.
 */
#include "ui/components/qdPanels.h"

#include "core/HLFuncsTranslate.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdGraphicFuncsQt.h"
#include "ui/qdHLConnect.h"
#include "ui/qdHLIcons.h"

#include <QEnterEvent>
#include <QGridLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QPolygon>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <cmath>

namespace hl {

// --- dialog panel -------------------------------------------------------------------------------

TqdDialogPanel::TqdDialogPanel(QWidget* parent) : QWidget(parent) {
    setObjectName("qdDialogPanel");
    // The width stays at the 65 of sizeHint while the height follows the dialog.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

void TqdDialogPanel::SetColor(TColor color) {
    if (color == fColor) return;
    fColor = color;
    update();
}
void TqdDialogPanel::SetGradient(TGradientType gradient) {
    if (gradient == fGradient) return;
    fGradient = gradient;
    update();
}
// The factor only enters the gradients other than gtNone and gtTheme; with those two a new value
// changes nothing visible.
void TqdDialogPanel::SetGradientFactor(double factor) {
    if (factor == fGradientFactor) return;
    fGradientFactor = factor;
    update();
}
void TqdDialogPanel::SetGlyph(const QImage& glyph) {
    fGlyph = glyph;
    update();
}

// Paints background, picture and frame in this order. The picture sits 16 below the top: in a
// panel 65 wide, one of 64 pixels at scale factor 2 counts as 32 wide and starts at (65 - 32) / 2
// = 16.
void TqdDialogPanel::paintEvent(QPaintEvent*) {
    HLGuardHandler([&] {
        QPainter p(this);
        QRect r = rect();
        if (fGradient == gtNone)
            p.fillRect(r, HLQColor(fColor));
        else if (fGradient == gtTheme)
            // Our theme: the colour fading to a lighter shade downwards.
            DrawGradient(p, r, gtVertical, {fColor, LightenColor(fColor, 60)});
        else
            DrawGradient(p, r, fGradient, {fColor, ScaleColorLightness(fColor, fGradientFactor)});
        // centred by its size on the screen: a picture for scale factor 2 has twice as many pixels
        if (!fGlyph.isNull())
            p.drawImage((width() - static_cast<int>(fGlyph.deviceIndependentSize().width())) / 2, 16, fGlyph);
        // Drawn last so that neither the background nor a wide picture covers the edge.
        DrawFrame3D(p, r, clBtnHighlight, clBtnShadow, 1);
    });
}

// --- wizard header ------------------------------------------------------------------------------

TqdWizardheader::TqdWizardheader(QWidget* parent) : QFrame(parent) {
    setObjectName("qdWizardheader");
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // TqdHLWizardHeader casts layout() back to QHBoxLayout to append its panel, so this layout has
    // to keep that type.
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    fInner = new QWidget;
    outer->addWidget(fInner, 1);
    auto* column = new QVBoxLayout(fInner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    fTitle = new QLabel("Titel");
    fTitle->setObjectName("title");
    fTitle->setTextFormat(Qt::PlainText);
    QFont bold = font();
    bold.setPointSize(bold.pointSize() + 3);
    bold.setBold(true);
    fTitle->setFont(bold);
    column->addWidget(fTitle);
    fText = new QLabel("Text");
    fText->setObjectName("text");
    fText->setWordWrap(true);
    column->addWidget(fText);
    column->addStretch();
    // The picture is a child outside the layouts: Relayout and paintEvent place it by hand, and
    // the labels keep clear of it through their margins.
    fImage = new QLabel(this);
    fImage->setObjectName("image");
    fImage->setFixedSize(32, 32);
    fImage->setScaledContents(true);
    // Relayout uses both labels, the picture and fInner, so it can run only once they exist.
    Relayout();
}

// The title is kept in the label alone; Relayout reads it back from there to decide whether the
// title row shows.
void TqdWizardheader::SetTitel(const QString& title) {
    fTitle->setText(title);
    Relayout();
}
void TqdWizardheader::SetText(const QStringList& lines) {
    fLines = lines;
    Relayout();
}
void TqdWizardheader::SetTyp(TqdIcontyp typ) {
    // A picture takes precedence: while one is set, a new type is ignored and not remembered. To
    // return to a type icon, call SetGlyph with a null picture first and SetTyp after it.
    if (typ == fTyp || !fGlyph.isNull()) return;
    fTyp = typ;
    Relayout();
}
void TqdWizardheader::SetGlyph(const QImage& glyph) {
    fGlyph = glyph;
    // Setting a picture drops the type, so removing that picture later leaves no icon until SetTyp
    // is called again.
    if (!glyph.isNull()) fTyp = itNone;
    Relayout();
}
void TqdWizardheader::SetGlyphPos(TqdGlyphPos pos) {
    fGlyphPos = pos;
    Relayout();
}
void TqdWizardheader::SetShowTitel(bool show) {
    fShowTitel = show;
    Relayout();
}
void TqdWizardheader::SetShowText(bool show) {
    fShowText = show;
    Relayout();
}
void TqdWizardheader::SetGlyphShow(bool show) {
    fGlyphShow = show;
    Relayout();
}
void TqdWizardheader::SetSeparator(TqdSeparatorPos separator) {
    fSeparator = separator;
    // The line takes no room in the layout, so a repaint is enough here.
    update();
}

bool TqdWizardheader::IconVisible() const {
    return fGlyphShow && !(fGlyph.isNull() && fTyp == itNone);
}

// Recomputes everything that depends on title, text and icon: the picture, the label margins, the
// visibility and the fixed height. The setters that change one of these have to call it, since the
// header's height does not adapt by itself.
void TqdWizardheader::Relayout() {
    // Indexed by TqdIcontyp, so the order has to match the enum; the small types share the names
    // of the large ones. itNone has no entry and is caught before the lookup.
    static const char* const typeIcons[] = {"icoInfo", "icoWarning", "icoHint", "icoInfo", "icoWarning", "icoHint"};
    if (!fGlyph.isNull())
        fImage->setPixmap(QPixmap::fromImage(fGlyph));
    else if (fTyp != itNone)
        fImage->setPixmap(HLIconByResourceName(typeIcons[fTyp]).pixmap(32, 32));
    else
        fImage->clear();
    const bool icon = IconVisible();
    fImage->setVisible(icon);
    // With an icon the labels leave 32 + 8 + 8 = 48 pixels free on its side, otherwise the plain
    // margin of 8.
    const int imageSpace = icon ? fImage->width() + 8 + 8 : 8;
    // Line breaks at the end are cut so that empty last lines do not add height: "A", "", ""
    // becomes "A".
    QString text = fLines.join('\n');
    while (text.endsWith('\n')) text.chop(1);
    fText->setText(text);
    const bool textVisible = HLWizardTextVisible(text.toStdString(), fShowText);
    const bool titleVisible = fShowTitel && !fTitle->text().trimmed().isEmpty();
    fText->setVisible(textVisible);
    fTitle->setVisible(titleVisible);
    const int left = icon && fGlyphPos == gpLeft ? imageSpace : 8;
    const int right = icon && fGlyphPos == gpRight ? imageSpace : 8;
    fTitle->setContentsMargins(left, titleVisible ? 8 : 0, right, titleVisible ? 8 : 0);
    // Below a visible title the text needs no top margin, as the title's own bottom margin of 8
    // makes the gap. On the right it keeps at least 12: without an icon max(8, 12) gives 12, with
    // one on that side 48.
    fText->setContentsMargins(left, titleVisible ? 0 : 8, std::max(right, 12), 8);
    if (textVisible) {
        // The margins and visibility have just changed; the layout has to take them in before its
        // size hint is read. The header is at least 70 high while it shows a text.
        fInner->layout()->activate();
        setFixedHeight(std::max(70, fInner->sizeHint().height()));
    } else {
        // Without a text the height comes from the screen's resolution, but a title that needs
        // more room than that still gets it.
        setFixedHeight(titleVisible ? std::max(HLWizardCollapsedHeight(logicalDpiY()), fTitle->sizeHint().height())
                                    : HLWizardCollapsedHeight(logicalDpiY()));
    }
    // Uses the width of this moment; paintEvent repeats the calculation for a header resized
    // later.
    const int x = fGlyphPos == gpRight ? width() - 8 - fImage->width() : 8;
    fImage->move(x, 8);
    // fInner covers the same area, so the picture has to lie above it.
    fImage->raise();
    update();
}

void TqdWizardheader::paintEvent(QPaintEvent* event) {
    HLGuardHandler([&] {
        QFrame::paintEvent(event);
        // A resize does not go through Relayout, so a picture on the right is brought back to the
        // edge here, 8 pixels from it.
        if (fImage->isVisible()) fImage->move(fGlyphPos == gpRight ? width() - 8 - fImage->width() : 8, 8);
        QPainter p(this);
        p.setPen(HLQColor(clBtnShadow));
        if (fSeparator == spTop) p.drawLine(0, 0, width(), 0);
        if (fSeparator == spBottom) p.drawLine(0, height() - 1, width(), height() - 1);
    });
}

// --- record info --------------------------------------------------------------------------------

std::string TqdHLObjectInfoCreated::CachedUserName(const std::string& userNr) const {
    // UserName is a replaceable function; the default gives an empty name for an empty number and
    // otherwise asks the user cache on behalf of Viewer.
    return UserName(Viewer, userNr);
}

TqdHLObjectInfoCreated::TqdHLObjectInfoCreated(QWidget* parent) : QFrame(parent) {
    setObjectName("qdHLObjectInfoCreated");
    QFont f = font();
    f.setPointSize(8);
    setFont(f);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(3, 3, 3, 3);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(0);
    // Builds one label in the shared look. It has no parent yet; adding it to the grid hands it to
    // the panel.
    const auto make = [this](const char* name, Qt::Alignment alignment) {
        auto* l = new QLabel;
        l->setObjectName(name);
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(alignment);
        l->setEnabled(false); // the disabled look
        l->setFont(font());
        return l;
    };
    // The upper row is aligned to the bottom and the lower one to the top, so the two stay
    // together in the middle when the panel is higher than they need.
    lbCreatedLabel = make("lbCreatedLabel", Qt::AlignRight | Qt::AlignBottom);
    lbCreatedLabel->setText("Erstellt:");
    lbCreatedDate = make("lbCreatedDate", Qt::AlignLeft | Qt::AlignBottom);
    lbCreatedName = make("lbCreatedName", Qt::AlignLeft | Qt::AlignBottom);
    lbChangedLabel = make("lbChangedLabel", Qt::AlignRight | Qt::AlignTop);
    lbChangedLabel->setText("Geändert:");
    lbChangedDate = make("lbChangedDate", Qt::AlignLeft | Qt::AlignTop);
    lbChangedName = make("lbChangedName", Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(lbCreatedLabel, 0, 0);
    grid->addWidget(lbCreatedDate, 0, 1);
    grid->addWidget(lbCreatedName, 0, 2);
    grid->addWidget(lbChangedLabel, 1, 0);
    grid->addWidget(lbChangedDate, 1, 1);
    grid->addWidget(lbChangedName, 1, 2);
    Displaystatus();
}

// The names are looked up here and stored, so Viewer and UserName have to be set before this call.
// Changing them afterwards has no effect on the names shown until the values are assigned again.
void TqdHLObjectInfoCreated::AssignValues(TDateTime created, const std::string& creatorNr, TDateTime changed,
                                          const std::string& changerNr) {
    fCreated = created;
    fCreatedBy = CachedUserName(creatorNr);
    fChanged = changed;
    fChangedBy = CachedUserName(changerNr);
    Displaystatus();
}

// Refreshes the labels from the stored values without looking up names, then fixes the panel's
// width to the new texts.
void TqdHLObjectInfoCreated::Displaystatus() {
    const TObjectInfoTexts t = HLObjectInfoTexts(fCreated, fCreatedBy, fChanged, fChangedBy);
    lbCreatedDate->setText(HLQ(t.CreatedDate));
    lbCreatedDate->setToolTip(HLQ(t.CreatedDateHint));
    lbCreatedName->setText(HLQ(t.CreatedName));
    lbCreatedName->setToolTip(HLQ(t.CreatedName));
    lbChangedDate->setText(HLQ(t.ChangedDate));
    lbChangedDate->setToolTip(HLQ(t.ChangedDateHint));
    lbChangedName->setText(HLQ(t.ChangedName));
    lbChangedName->setToolTip(HLQ(t.ChangedName));
    // The panel is as wide as its widest name needs.
    const QFontMetrics m(font());
    const int names = std::max(m.horizontalAdvance(lbCreatedName->text()), m.horizontalAdvance(lbChangedName->text()));
    const int labels = m.horizontalAdvance("Geändert:") + 4;
    const int dates = m.horizontalAdvance(lbCreatedDate->text()) + 4;
    // Of the two names the wider one counts. With labels of 54, dates of 64 and names of 80, the
    // latter without any addition so far, the width is 54 + 64 + 80 + 36 = 234.
    setFixedWidth(labels + dates + names + 10 + 12 + 6 + 8);
    update();
}

TqdHLWizardHeader::TqdHLWizardHeader(QWidget* parent) : TqdWizardheader(parent) {
    setObjectName("qdHLWizardHeader");
    fInfo = new TqdHLObjectInfoCreated;
    // The cast relies on the horizontal layout created by the base constructor.
    auto* row = static_cast<QHBoxLayout*>(layout());
    // The panel gets no stretch while fInner has 1, so extra width goes to title and text.
    row->addWidget(fInfo, 0, Qt::AlignVCenter | Qt::AlignRight);
    row->addSpacing(4);
    // Hidden until AssignValues brings a record or the owner asks for the panel.
    fInfo->hide();
}

void TqdHLWizardHeader::SetShowObjectInfoCreated(bool show) {
    // Kept as a flag of its own because a widget's isVisible() is also false while its window is
    // not shown.
    fShowInfo = show;
    fInfo->setVisible(show);
}

void TqdHLWizardHeader::AssignValues(TDateTime created, const std::string& creatorNr, TDateTime changed,
                                     const std::string& changerNr) {
    fInfo->AssignValues(created, creatorNr, changed, changerNr);
    // Assigning values also shows the panel; a caller that wants it hidden has to hide it after
    // this call.
    SetShowObjectInfoCreated(true);
}

// --- group box panel ----------------------------------------------------------------------------

TqdGroupboxPanel::TqdGroupboxPanel(QWidget* parent) : QFrame(parent) {
    setObjectName("qdGroupboxPanel");
    // The etched line takes the outer two pixels, so this margin keeps a layout's content off it.
    setContentsMargins(3, 3, 3, 3);
}

void TqdGroupboxPanel::paintEvent(QPaintEvent*) {
    HLGuardHandler([&] {
        QPainter p(this);
        // The etched line of a group box: a shadow frame over a highlight frame offset by one pixel.
        p.setPen(HLQColor(clBtnHighlight));
        // With a one-pixel pen drawRect reaches one pixel beyond the rectangle's width and height,
        // hence the extra pixel taken off. In a panel 100 wide the highlight runs from 0 + 1 to 99
        // and the shadow from 0 to 98. The shadow comes second and wins where the two cross.
        p.drawRect(rect().adjusted(1, 1, -1, -1));
        p.setPen(HLQColor(clBtnShadow));
        p.drawRect(rect().adjusted(0, 0, -2, -2));
    });
}

void TqdGroupboxPanel::enterEvent(QEnterEvent*) {
    HLGuardHandler([&] {
        // fMouseIn pairs the signals: a repeated enter event emits nothing, and MouseLeave is
        // emitted only after a MouseEnter. The flag is set before the signal, so a slot that
        // causes another enter event finds it already set.
        if (!isEnabled() || fMouseIn) return;
        fMouseIn = true;
        emit MouseEnter();
    });
}

void TqdGroupboxPanel::leaveEvent(QEvent*) {
    HLGuardHandler([&] {
        if (!isEnabled() || !fMouseIn) return;
        fMouseIn = false;
        emit MouseLeave();
    });
}

// --- busy circle --------------------------------------------------------------------------------

TQDProgressCircle::TQDProgressCircle(QWidget* parent) : QWidget(parent), fTimer(new QTimer(this)) {
    setObjectName("qdProgressCircle");
    setFixedSize(32, 32);
    // Twelve frames of 80 ms make one turn in about a second (960 ms).
    fTimer->setInterval(80);
    HLConnect(fTimer, &QTimer::timeout, this, [this] {
        fFrame = (fFrame + 1) % 12;
        update();
    });
}

// Stopping keeps fFrame, so the circle freezes where it is and later goes on from there; it stays
// visible. Activating it while it runs restarts the current interval.
void TQDProgressCircle::SetActive(bool active) {
    if (active)
        fTimer->start();
    else
        fTimer->stop();
}

bool TQDProgressCircle::Active() const {
    return fTimer->isActive();
}

void TQDProgressCircle::paintEvent(QPaintEvent*) {
    HLGuardHandler([&] {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(width() / 2.0, height() / 2.0);
        const double radius = std::min(width(), height()) / 2.0;
        for (int i = 0; i < 12; ++i) {
            // The stick of the current frame darkest, the ones behind it fading.
            const int age = (fFrame - i + 12) % 12;
            // The 12 added to the age keeps it from going negative. At frame 2, stick 2 has age 0
            // and alpha 255, stick 1 has age 1 and alpha 237, and stick 3 has age 11 and alpha 57,
            // so the alpha stays above zero.
            QColor c(60, 60, 60);
            c.setAlpha(255 - age * 18);
            p.setPen(QPen(c, radius / 5, Qt::SolidLine, Qt::RoundCap));
            // Rotation adds up in the painter, so it is undone after each stick; stick i then
            // stands at i * 30 degrees clockwise from the top.
            p.save();
            p.rotate(i * 30);
            p.drawLine(QPointF(0, -radius * 0.45), QPointF(0, -radius * 0.85));
            p.restore();
        }
    });
}

// --- header panel -------------------------------------------------------------------------------

TqdHLHeaderPanel::TqdHLHeaderPanel(QWidget* parent) : QFrame(parent) {
    setObjectName("qdHLHeaderPanel");
    auto* layout = new QVBoxLayout(this);
    // The body starts one pixel below the caption bar and leaves one pixel on the other sides for
    // the frame.
    layout->setContentsMargins(1, CaptionHeight() + 1, 1, 1);
    fBody = new QWidget;
    layout->addWidget(fBody, 1);
    fBody->installEventFilter(this); // the arrow follows the body's showing and hiding
    if (HLIconLook() == gmModern) fCaptionLineColor = clSilver;
}

void TqdHLHeaderPanel::SetCollapsible(bool on) {
    // This only switches the arrow. Collapsing itself is done by hiding Body(), whose hidden state
    // is what Collapsed() reports.
    fCollapsible = on;
    update();
}

bool TqdHLHeaderPanel::eventFilter(QObject* watched, QEvent* event) {
    return HLGuardHandler(true, [&]() -> bool {
        // These two events also arrive when the body is shown or hidden while the panel itself is
        // not visible, which matches the isHidden() behind Collapsed(). The event is only observed
        // and then passed on.
        if (watched == fBody && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
            update();
        return QFrame::eventFilter(watched, event);
    });
}

int TqdHLHeaderPanel::CaptionHeight() const {
    return HLIconLook() == gmModern ? 23 : 21;
}

void TqdHLHeaderPanel::SetCaption(const std::string& caption) {
    // The business terms are replaced once, here; Caption() returns the result, not the text
    // passed in.
    fCaption = HLQ(TranslateBusinessTerms(caption));
    update();
}

void TqdHLHeaderPanel::paintEvent(QPaintEvent*) {
    HLGuardHandler([&] {
        QPainter p(this);
        const int h = CaptionHeight();
        const QRect bar(0, 0, width(), h);
        if (HLIconLook() == gmModern)
            p.fillRect(bar, HLQColor(RGBToColor(249, 249, 249)));
        else
            DrawGradient(p, bar, gtVertical, {clWhite, clWhite});
        QFont f = font();
        f.setPointSize(9);
        p.setFont(f);
        p.setPen(palette().color(QPalette::WindowText));
        // The arrow's 16 pixels are taken from the drawing area and from the width for cutting
        // alike. In a collapsible panel 200 wide the text gets 200 - 8 - 16 = 176 pixels and ends
        // at 180, while the arrow starts at 185.
        const int arrow = fCollapsible ? 16 : 0;
        p.drawText(bar.adjusted(4, 2, -4 - arrow, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   QFontMetrics(f).elidedText(fCaption, Qt::ElideRight, bar.width() - 8 - arrow));
        if (fCollapsible) {
            // Down while open, right while collapsed.
            const int x = bar.right() - 14, y = bar.top() + h / 2;
            QPolygon shape;
            if (Collapsed())
                shape << QPoint(x + 2, y - 4) << QPoint(x + 6, y) << QPoint(x + 2, y + 4);
            else
                shape << QPoint(x, y - 2) << QPoint(x + 8, y - 2) << QPoint(x + 4, y + 2);
            // Antialiasing and the brush are for the arrow only; restoring them keeps the
            // one-pixel lines below sharp.
            p.save();
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(palette().color(QPalette::WindowText));
            p.drawPolygon(shape);
            p.restore();
        }
        // The modern look draws a line under the caption and then the right, bottom and left
        // edges; the top edge has no line.
        if (HLIconLook() == gmModern) {
            p.setPen(HLQColor(fCaptionLineColor));
            p.drawLine(0, h - 2, width(), h - 2);
            p.drawLine(width() - 1, 0, width() - 1, height() - 1);
            p.drawLine(0, height() - 1, width() - 1, height() - 1);
            p.drawLine(0, 0, 0, height() - 1);
        } else {
            QRect r = rect();
            DrawFrame3D(p, r, clBtnShadow, clBtnHighlight, 1);
        }
    });
}

// --- elided labels -----------------------------------------------------------------------------

QSize TqdElidedLabel::minimumSizeHint() const {
    // With QLabel's own hint a layout would keep the label as wide as its text, and nothing would
    // ever be cut. The label may shrink to the width of "..." plus 8, while a text shorter than
    // that keeps its smaller hint.
    const QSize hint = QLabel::minimumSizeHint();
    return {std::min(hint.width(), fontMetrics().horizontalAdvance(QStringLiteral("...")) + 8), hint.height()};
}

QString TqdElidedLabel::ShownText() const {
    // paintEvent computes the same area; the two have to agree, or the text would be cut for
    // another width than it is drawn in.
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    return fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
}

void TqdElidedLabel::paintEvent(QPaintEvent* event) {
    HLGuardHandler([&] {
        if (!Elided()) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter p(this);
        const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
        // Colour role and alignment are the label's own, so a cut text looks like an uncut one.
        p.setPen(palette().color(foregroundRole()));
        p.drawText(area, static_cast<int>(alignment()) | Qt::TextSingleLine, ShownText());
    });
}

bool TqdElidedLabel::event(QEvent* event) {
    return HLGuardHandler(true, [&]() -> bool {
        // The whole text as the hint of a cut text, unless the label has a hint of its own.
        if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && Elided()) {
            // Returning true ends the handling here, so QLabel does not process the hint event as
            // well.
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
            return true;
        }
        return QLabel::event(event);
    });
}

// --- elided fields -----------------------------------------------------------------------------

QRect TqdElidedLineEdit::TextArea() const {
    // Both the width for cutting and the place for drawing come from here, so they cannot drift
    // apart. A contents rectangle 100 wide without text margins leaves 96 for the text.
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    // the margins QLineEdit keeps around its text: 2 px left and right, 1 px above and below
    return style()
        ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
        .marginsRemoved(textMargins())
        .adjusted(2, 1, -2, -1);
}

QString TqdElidedLineEdit::ShownText() const {
    // In the other echo modes the text counts as uncut: QLineEdit then draws its mask, and event()
    // does not show the text as a hint.
    if (echoMode() != QLineEdit::Normal) return text();
    return fontMetrics().elidedText(text(), Qt::ElideRight, TextArea().width());
}

void TqdElidedLineEdit::paintEvent(QPaintEvent* event) {
    HLGuardHandler([&] {
        // with the focus the field is edited as any other, the cursor moving through the whole text
        if (hasFocus() || !Elided()) {
            QLineEdit::paintEvent(event);
            return;
        }
        QPainter p(this);
        QStyleOptionFrame panel;
        initStyleOption(&panel);
        // Here QLineEdit does not paint at all, so the field's background and frame have to be
        // drawn before the text.
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);
        p.setPen(palette().color(QPalette::Text));
        p.drawText(TextArea(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, ShownText());
    });
}

// With the focus the hint for a cut text is left out, because the field is then drawn by QLineEdit
// and not cut.
bool TqdElidedLineEdit::event(QEvent* event) {
    return HLGuardHandler(true, [&]() -> bool {
        // The whole text as the hint of a cut text, unless the field has a hint of its own.
        if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && !hasFocus() && Elided()) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
            return true;
        }
        return QLineEdit::event(event);
    });
}

// --- popup menus --------------------------------------------------------------------------------

TqdMenuItem* TqdPopupMenu::AddItem(const QString& caption) {
    // The menu is the item's parent and deletes it; addAction alone would not take ownership. The
    // returned pointer serves to fill the data slots and is valid as long as the menu keeps the
    // item.
    auto* item = new TqdMenuItem(caption, this);
    addAction(item);
    return item;
}

void TqdHLPopupMenu::Translate() {
    if (!BusinessTranslationsActive()) return;
    // Goes through this menu's own actions only: the caption of a submenu is translated, the
    // entries inside it are not.
    for (QAction* action : actions()) action->setText(HLQ(TranslateBusinessTerms(action->text().toStdString())));
}

void TqdHLPopupMenu::showEvent(QShowEvent* event) {
    HLGuardHandler([&] {
        TqdPopupMenu::showEvent(event);
        // Emitted before Translate so that entries which a directly connected slot adds or renames
        // are translated too.
        emit AfterPopup(this);
        Translate();
    });
}

} // namespace hl
