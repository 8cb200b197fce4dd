/*
 * Lets the user choose a colour: a button shows the current one and owns a popup with colour
 * cells, optional default and custom fields, and a honeycomb with an intensity slider.
 * SetDroppedDown hands the button's colour to the popup and shows it; the popup ends in
 * CloseWithChoice, which writes a choice back and calls SetDroppedDown(false). The popup reads its
 * texts and options from the button, so the button's setters for them call Relayout. Since closing
 * can start on either side, fDroppedDown and fClosing keep the two from calling each other in a
 * circle.
 */
#include "ui/components/qdColorPickerButton.h"

#include "ui/qdFuncsQt.h"
#include "ui/qdGraphicFuncsQt.h"
#include "ui/qdHLConnect.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyleOptionButton>

#include <cmath>

namespace hl {
namespace {

constexpr int kMargin = 2; // the edge width
constexpr int kSpacing = 8;
// The side of a colour cell; the honeycomb's radius and comb size are derived from it too, so a
// change here resizes the whole popup.
constexpr int kBox = 18;

QColor Face() {
    return QApplication::palette().color(QPalette::Button);
}

// Turns system colour k into its red, green and blue value by going through QColor, which holds no
// system index. SetSelectedColor passes this function to the palette lookup.
int SystemRGB(int k) {
    return HLTColor(HLQColor(kColorSystemBase + k));
}

} // namespace

// --- TColorPopup ------------------------------------------------------------------------------------------------

TColorPopup::TColorPopup(TqdColorPickerButton* button)
    : QWidget(button, Qt::Popup), fButton(button), fCombSize(HLCombSize(HLCombRadius(kBox))) {
    // Without tracking, move events arrive only while a mouse button is held, and the hover mark
    // would not follow the pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    fGreyCombs = HLGreyCombs(fCombSize);
    fColorCombs = HLColorCombs(HLCombRadius(kBox), fCombSize, fIntensity);
    // Runs while the button is still in its own initialiser list, and reads the button's texts and
    // options. Those members must therefore be declared before fPopup in the button.
    Relayout();
}

// Built afresh from the button on each call, so drawing, sizes and arrow keys follow the same
// options. An empty text removes its field. The order of the values must match the fields of
// TqdPaletteLayout.
TqdPaletteLayout TColorPopup::Layout() const {
    return {!fButton->DefaultText().empty(), !fButton->CustomText().empty(), fButton->ShowSystemColors()};
}

// Places the parts from top to bottom, with height as the running lower edge. With neither text
// nor system colours the popup is 2*2 + 8*18 + 2*8 = 164 wide and 4*18 + 4*2 = 80 high. It must
// run again after a change to a text or to the system colour option, since hit tests and drawing
// use the stored rectangles.
void TColorPopup::Relayout() {
    const TqdPaletteLayout l = Layout();
    const QFontMetrics fm(font());
    const QString dt = HLQ(fButton->DefaultText()), ct = HLQ(fButton->CustomText());
    // Takes the wider of the two texts, so the default and custom fields come out equally wide
    // although they are placed one after the other.
    const int p = std::max(fm.horizontalAdvance(dt), fm.horizontalAdvance(ct)) + 2 * kMargin;
    const int q = fm.height() + 4 * kMargin + 2;
    int width = 2 * kMargin + 8 * kBox + 2 * kSpacing;
    int height = 4 * kBox + 4 * kMargin;
    fDefaultRect = QRect();
    fCustomRect = QRect();
    if (l.HasDefault) {
        width = std::max(width, p);
        fDefaultRect =
            QRect(QPoint(kMargin + kSpacing, 2 * kMargin), QPoint(width - kMargin - kSpacing, 2 * kMargin + q));
        height += q + 2 * kMargin;
    }
    // The 25 system cells need four rows of eight, the last holding a single cell; the extra 4
    // pixels make room for the separator.
    if (l.ShowSysColors) height += 4 * kBox + 2 * kMargin;
    if (l.HasCustom) {
        width = std::max(width, p);
        fCustomRect = QRect(QPoint(kMargin + kSpacing, height), QPoint(width - kMargin - kSpacing, height + q));
        height += q + 2 * kMargin;
    }
    const int radius = HLCombRadius(kBox);
    // The honeycomb starts at the lower edge of the base size, so it lies outside the window until
    // ShowCustomArea enlarges it.
    fColorCombRect = QRect(kMargin + kSpacing, height, 2 * radius, 2 * radius);
    fGreyCombRect = QRect(QPoint(fColorCombRect.left(), fColorCombRect.bottom() - 4),
                          QPoint(static_cast<int>(std::lround(std::cos(M_PI / 6) * fCombSize * 17 / 2)) + 6 * fCombSize,
                                 fColorCombRect.bottom() + 2 * fCombSize));
    fSliderRect =
        QRect(fColorCombRect.right() + kSpacing, fColorCombRect.top() + fCombSize, 20, 2 * radius - 2 * fCombSize);
    fBaseSize = QSize(width, height);
    // An open custom area must stay open when a text or option changes, so its larger size is
    // worked out again.
    if (fCustomShown)
        ShowCustomArea();
    else
        resize(fBaseSize);
}

void TColorPopup::ShowCustomArea() {
    fCustomShown = true;
    resize(std::max(fBaseSize.width(), fSliderRect.right() + kSpacing + kMargin),
           fGreyCombRect.bottom() + 2 * kMargin + fCombSize);
    update();
}

// Cells run in rows of eight: without a default field, cell 10 is column 2, row 1, with its top
// left corner at (46, 22). A default field moves the first row to 2 pixels below the field's
// bottom edge. Cells from 32 on sit 6 pixels lower, which leaves the gap for the separator.
QRect TColorPopup::CellRect(int cell) const {
    const int column = cell % 8, row = cell / 8;
    int top = row * kBox + 2 * kMargin;
    if (!fDefaultRect.isNull()) top += fDefaultRect.bottom() - 2 * kMargin + kMargin;
    if (cell >= 32) top += 3 * kMargin;
    return QRect(column * kBox + kMargin + kSpacing, top, kBox, kBox);
}

// Finds the cell or field under p. Points over the honeycomb and slider give kCellNone, which
// callers take as the sign to try PickComb.
int TColorPopup::CellAt(const QPoint& p) const {
    if (!fCustomRect.isNull() && fCustomRect.contains(p)) return kCellCustom;
    if (!fDefaultRect.isNull() && fDefaultRect.contains(p)) return kCellDefault;
    const int last = HLPaletteLastCell(fButton->ShowSystemColors());
    for (int i = 0; i <= last; ++i)
        if (CellRect(i).contains(p)) return i;
    return kCellNone;
}

// Moves only the popup's marks; the button's colour is not touched.
void TColorPopup::SetSelectedColor(int color) {
    const TqdPaletteLookup r = HLPaletteLookup(color, fButton->ShowSystemColors(), SystemRGB, fGreyCombs, fColorCombs);
    fSelected = r.Cell;
    fCustomColor = r.CustomColor;
    update();
}

// Ends the drop-down, with or without taking the marked colour. fClosing turns away a second call
// that arrives while the signals and the hiding below are still running.
void TColorPopup::CloseWithChoice(bool choice) {
    if (fClosing) return;
    fClosing = true;
    int color = fButton->SelectionColor();
    if (choice) {
        if (fSelected >= 0)
            color = HLPaletteCellColor(fSelected);
        else if (fSelected == kCellCustom) {
            // If no comb has been picked yet, the button keeps the colour it had.
            if (fCustomColor != kColorNone) color = fCustomColor;
        } else {
            fButton->DefaultSelect();
            color = fButton->SelectionColor();
        }
        // The colour is settled before this call because the button is still dropped down and will
        // reset fSelected through SetSelectedColor. After DefaultSelect the value is already the
        // button's own, so the call returns without a second Change.
        fButton->SetSelectionColor(color);
    }
    fButton->SetDroppedDown(false);
    fClosing = false;
    // Sent last, when the button's state is settled. Unlike Change, it is also sent when the
    // chosen colour equals the old one.
    if (choice) emit SelectionChanged(color);
}

// Returns true only for a hit on a comb. The slider changes the intensity and returns false, so
// that releasing the mouse on it leaves the popup open.
bool TColorPopup::PickComb(const QPoint& p) {
    if (fSliderRect.contains(p)) {
        // The top of the slider is full intensity: on a slider 100 pixels high, a point 25 below
        // the top gives 0.75. The colour combs depend on this value and are rebuilt at once.
        fIntensity = std::clamp(1.0 - static_cast<double>(p.y() - fSliderRect.top()) / fSliderRect.height(), 0.0, 1.0);
        fColorCombs = HLColorCombs(HLCombRadius(kBox), fCombSize, fIntensity);
        setToolTip(QString("Intensity: %1%").arg(std::lround(fIntensity * 100)));
        update();
        return false;
    }
    const int radius = HLCombRadius(kBox);
    // Grey combs are measured from the corner of their rectangle, colour combs from the centre of
    // theirs, hence the radius taken off below. A grey hit wins.
    int comb = HLCombAt(fGreyCombs, p.x() - fGreyCombRect.left(), p.y() - fGreyCombRect.top(), fCombSize, true);
    const TqdComb* hit = comb >= 0 ? &fGreyCombs[static_cast<std::size_t>(comb)] : nullptr;
    if (hit == nullptr) {
        comb = HLCombAt(fColorCombs, p.x() - fColorCombRect.left() - radius, p.y() - fColorCombRect.top() - radius,
                        fCombSize, false);
        if (comb >= 0) hit = &fColorCombs[static_cast<std::size_t>(comb)];
    }
    // A miss clears the custom colour, and with it the preview square.
    fCustomColor = hit != nullptr ? hit->Color : kColorNone;
    // Red is the lowest byte: 0xFF8040 reads as red 64, green 128, blue 255.
    if (hit != nullptr)
        setToolTip(QString("red: %1, green: %2, blue: %3")
                       .arg(hit->Color & 0xFF)
                       .arg((hit->Color >> 8) & 0xFF)
                       .arg((hit->Color >> 16) & 0xFF));
    update();
    return hit != nullptr;
}

void TColorPopup::PaintCell(QPainter& p, const QRect& r, int cell, int color) {
    const bool selected = cell == fSelected, hovered = cell == fHover;
    // The highlight fill is dropped while the pointer is over the selected cell; its dark frame
    // still shows the selection.
    p.fillRect(r, selected && !hovered ? palette().color(QPalette::Highlight) : Face());
    if (selected || hovered) {
        p.setPen(selected ? palette().color(QPalette::Dark) : palette().color(QPalette::Light));
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
    // The text fields pass kColorNone to get the background and frame without a colour square.
    if (color == kColorNone) return;
    p.setPen(Qt::gray);
    p.setBrush(HLQColor(color));
    // drawRect covers one pixel more than the rectangle's width and height, so the right and
    // bottom insets are one larger. In an 18 pixel cell the square covers pixels 3 to 14 and
    // leaves 3 free on each side.
    p.drawRect(r.adjusted(kMargin + 1, kMargin + 1, -kMargin - 2, -kMargin - 2));
    p.setBrush(Qt::NoBrush);
}

void TColorPopup::paintEvent(QPaintEvent*) {
    HLGuardHandler([&] {
        QPainter p(this);
        p.fillRect(rect(), Face());
        const TqdPaletteLayout l = Layout();
        if (l.HasDefault) {
            PaintCell(p, fDefaultRect, kCellDefault, kColorNone);
            p.setPen(palette().color(QPalette::Dark));
            p.drawRect(fDefaultRect.adjusted(kMargin + 1, kMargin + 1, -kMargin - 2, -kMargin - 2));
            p.setPen(palette().color(QPalette::ButtonText));
            p.drawText(fDefaultRect, Qt::AlignCenter | Qt::TextShowMnemonic, HLQ(fButton->DefaultText()));
        }
        for (int i = 0; i < 32; ++i) PaintCell(p, CellRect(i), i, HLPaletteCellColor(i));
        if (l.ShowSysColors) {
            // The two lines fall into the gap left by CellRect: without a default field, cell 31
            // ends at 75, the lines are at 79 and 80, and cell 32 starts at 82.
            const int y = CellRect(31).bottom() + 1 + kMargin + 1;
            p.setPen(palette().color(QPalette::Dark));
            p.drawLine(kMargin + kSpacing, y, width() - kMargin - kSpacing, y);
            p.setPen(palette().color(QPalette::Light));
            p.drawLine(kMargin + kSpacing, y + 1, width() - kMargin - kSpacing, y + 1);
            for (int i = 32; i < 57; ++i) PaintCell(p, CellRect(i), i, HLPaletteCellColor(i));
        }
        if (l.HasCustom) {
            PaintCell(p, fCustomRect, kCellCustom, kColorNone);
            p.setPen(palette().color(QPalette::ButtonText));
            // The last 18 pixels are kept out of the text area for the preview square.
            p.drawText(fCustomRect.adjusted(0, 0, -kBox, 0), Qt::AlignCenter | Qt::TextShowMnemonic,
                       HLQ(fButton->CustomText()));
            const QRect preview(fCustomRect.right() - kBox - kMargin, fCustomRect.center().y() - kBox / 2 + kMargin + 1,
                                kBox - 2 * kMargin - 2, kBox - 2 * kMargin - 2);
            p.setPen(fCustomColor != kColorNone ? QColor(Qt::gray) : palette().color(QPalette::Dark));
            if (fCustomColor != kColorNone) p.setBrush(HLQColor(fCustomColor));
            p.drawRect(preview);
            p.setBrush(Qt::NoBrush);
        }
        if (fCustomShown) {
            const int radius = HLCombRadius(kBox);
            // Gives a hexagon standing on a corner, where size is its full height: size 12 has
            // corners at (0, 6), (5, 3), (5, -3) and their mirror images.
            const auto hexagon = [this](QPoint centre, int size) {
                QPolygon poly;
                for (int i = 0; i < 6; ++i) {
                    const double a = M_PI / 2 - M_PI / 3 * i;
                    poly << centre + QPoint(static_cast<int>(std::lround(size * std::cos(a) * 0.5)),
                                            static_cast<int>(std::lround(size * std::sin(a) * 0.5)));
                }
                return poly;
            };
            p.setPen(Qt::NoPen);
            for (const TqdComb& c : fColorCombs) {
                p.setBrush(HLQColor(c.Color));
                const QPoint centre(fColorCombRect.left() + radius + c.X, fColorCombRect.top() + radius + c.Y);
                p.drawPolygon(hexagon(centre, fCombSize));
                // The comb is drawn a second time with a white outline; the pen is then removed so
                // that the next combs have none.
                if (c.Color == fCustomColor && fSelected == kCellCustom) {
                    p.setPen(QPen(Qt::white, 2));
                    p.drawPolygon(hexagon(centre, fCombSize));
                    p.setPen(Qt::NoPen);
                }
            }
            for (std::size_t i = 0; i < fGreyCombs.size(); ++i) {
                const TqdComb& c = fGreyCombs[i];
                p.setBrush(HLQColor(c.Color));
                // The first and the seventeenth grey comb are drawn at double size, so this
                // depends on the order in which HLGreyCombs returns them.
                const int size = i == 0 || i == 16 ? 2 * fCombSize : fCombSize;
                p.drawPolygon(hexagon(QPoint(fGreyCombRect.left() + c.X, fGreyCombRect.top() + c.Y), size));
            }
            const int h = fSliderRect.height() - 1;
            for (int k = 0; k <= h; ++k) {
                // The ramp runs from white at the top to black at the bottom; max keeps a slider
                // one pixel high from dividing by zero.
                const int grey = static_cast<int>(std::lround((h - k) * 255.0 / std::max(h, 1)));
                p.setPen(QColor(grey, grey, grey));
                p.drawLine(fSliderRect.left(), fSliderRect.top() + k, fSliderRect.left() + 9, fSliderRect.top() + k);
            }
            // The pointer reverses the reckoning in PickComb: intensity 0.75 with h = 100 puts it
            // 25 pixels below the top.
            const int x = fSliderRect.left() + 11,
                      y = fSliderRect.top() + static_cast<int>(std::lround(h * (1 - fIntensity)));
            p.setPen(Qt::black);
            p.setBrush(Qt::black);
            p.drawPolygon(QPolygon({QPoint(x, y), QPoint(x + 5, y - 3), QPoint(x + 5, y + 3)}));
            p.setBrush(Qt::NoBrush);
        }
        // The outline comes last so that no cell or field covers it.
        p.setPen(palette().color(QPalette::Dark));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    });
}

void TColorPopup::mouseMoveEvent(QMouseEvent* event) {
    HLGuardHandler([&] {
        const int cell = CellAt(event->position().toPoint());
        // Repaints only when the pointer enters another cell, not on each move.
        if (cell != fHover) {
            fHover = cell;
            setToolTip(HLQ(HLPaletteCellHint(cell)));
            update();
        }
        // With the left button held, the pick follows the pointer over the combs and the slider.
        if (cell == kCellNone && fCustomShown && (event->buttons() & Qt::LeftButton))
            PickComb(event->position().toPoint());
    });
}

void TColorPopup::mousePressEvent(QMouseEvent* event) {
    HLGuardHandler([&] {
        // A popup window also receives presses outside itself; such a press closes it and the
        // colour stays.
        if (!rect().contains(event->position().toPoint())) {
            CloseWithChoice(false);
            return;
        }
        // A press only previews the comb or moves the slider; the choice is made on release.
        if (CellAt(event->position().toPoint()) == kCellNone && fCustomShown) PickComb(event->position().toPoint());
    });
}

// The place of the release decides, not that of the press, so the user can drag to a cell. The
// custom field opens the honeycomb instead of closing the popup.
void TColorPopup::mouseReleaseEvent(QMouseEvent* event) {
    HLGuardHandler([&] {
        const QPoint pos = event->position().toPoint();
        const int cell = CellAt(pos);
        if (cell != kCellNone) {
            fSelected = cell;
            if (cell == kCellCustom) {
                ShowCustomArea();
                return;
            }
            CloseWithChoice(true);
            return;
        }
        if (fCustomShown && PickComb(pos)) {
            // CloseWithChoice takes fCustomColor, which PickComb has just set, only under this
            // mark.
            fSelected = kCellCustom;
            CloseWithChoice(true);
        }
    });
}

void TColorPopup::keyPressEvent(QKeyEvent* event) {
    HLGuardHandler([&] {
        // Keys continue from the hovered cell, or from the selected one if none is hovered. The
        // arrows move only fHover, so nothing is chosen until Enter or Space.
        const int start = fHover != kCellNone ? fHover : fSelected;
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            fSelected = start;
            // The first Enter on the custom field opens the honeycomb; with it open, Enter closes
            // with the custom colour.
            if (fSelected == kCellCustom && !fCustomShown) {
                ShowCustomArea();
                return;
            }
            CloseWithChoice(true);
            return;
        case Qt::Key_Escape:
            CloseWithChoice(false);
            return;
        case Qt::Key_Left:
            fHover = HLPaletteMove(start, pkLeft, Layout());
            break;
        case Qt::Key_Right:
            fHover = HLPaletteMove(start, pkRight, Layout());
            break;
        case Qt::Key_Up:
            fHover = HLPaletteMove(start, pkUp, Layout());
            break;
        case Qt::Key_Down:
            fHover = HLPaletteMove(start, pkDown, Layout());
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
        }
        update();
    });
}

void TColorPopup::hideEvent(QHideEvent* event) {
    HLGuardHandler([&] {
        QWidget::hideEvent(event);
        // Qt can hide a popup by itself, and the button would then stay pressed. When
        // SetDroppedDown does the hiding, its flag is already false and nothing more happens here.
        if (fButton->DroppedDown()) CloseWithChoice(false);
    });
}

// --- TqdColorPickerButton ---------------------------------------------------------------------------------------

TqdColorPickerButton::TqdColorPickerButton(QWidget* parent) : QAbstractButton(parent), fPopup(new TColorPopup(this)) {
    setMinimumSize(45, 22);
}

// An equal colour returns early without a signal. The new value is stored before Change is sent,
// so handlers read it from the button, and an open popup moves its mark along.
void TqdColorPickerButton::SetSelectionColor(int color) {
    if (color == fSelectionColor) return;
    fSelectionColor = color;
    if (fDroppedDown) fPopup->SetSelectedColor(color);
    update();
    emit Change();
}

void TqdColorPickerButton::SetDefaultText(const std::string& text) {
    fDefaultText = text;
    fPopup->Relayout();
}

void TqdColorPickerButton::SetCustomText(const std::string& text) {
    fCustomText = text;
    // An empty text removes the custom field, so a mark on it is cleared first.
    if (text.empty() && fPopup->SelectedIndex() == kCellCustom) fPopup->SetSelectedColor(kColorNone);
    fPopup->Relayout();
}

void TqdColorPickerButton::SetShowSystemColors(bool on) {
    fShowSystemColors = on;
    fPopup->Relayout();
}

void TqdColorPickerButton::SetDroppedDown(bool down) {
    if (down == fDroppedDown) return;
    bool allowed = true;
    // A handler can set allowed to false, which stops closing as well as opening, before any state
    // has changed.
    emit DropChanging(allowed);
    if (!allowed) return;
    // Must be set before hide(), because hideEvent reads it to tell whether the button still has
    // to be released.
    fDroppedDown = down;
    setDown(down);
    if (down) {
        fPopup->SetSelectedColor(fSelectionColor);
        fPopup->ResetHover();
        QPoint at = mapToGlobal(QPoint(-1, height()));
        if (const QScreen* s = screen()) {
            const QRect area = s->availableGeometry();
            // If there is no room below, the popup moves up to the screen's edge, and if that
            // would reach above the button's top, it goes wholly above. With the area ending at
            // 1079, a popup 300 high and a button from 1000 to 1021, y goes from 1022 to 779 and
            // then to 700.
            if (at.y() + fPopup->height() > area.bottom()) {
                at.setY(area.bottom() - fPopup->height());
                if (at.y() < mapToGlobal(QPoint(0, 0)).y()) at.setY(mapToGlobal(QPoint(0, 0)).y() - fPopup->height());
            }
            if (at.x() + fPopup->width() > area.right()) at.setX(area.right() - fPopup->width());
            // The left edge is applied last, so a popup wider than the screen is cut off on the
            // right.
            at.setX(std::max(at.x(), area.left()));
        }
        fPopup->move(at);
        fPopup->show();
        fPopup->setFocus();
    } else {
        fPopup->hide();
    }
    emit DropChanged();
    update();
}

void TqdColorPickerButton::mousePressEvent(QMouseEvent* event) {
    HLGuardHandler([&] {
        // Opens on the press; the base class is not called, so a mouse press here does not lead to
        // clicked.
        if (event->button() == Qt::LeftButton && isEnabled() && !fDroppedDown) SetDroppedDown(true);
    });
}

void TqdColorPickerButton::paintEvent(QPaintEvent*) {
    HLGuardHandler([&] {
        QPainter p(this);
        QStyleOptionButton option;
        option.initFrom(this);
        option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &p, this);
        const int split = width() - DropDownWidth;
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(split, 2, split, height() - 3);
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(split - 1, 2, split - 1, height() - 3);
        // The colour field ends before the arrow part: at width 100 with DropDownWidth 15, split
        // is 85 and the field covers 4 to 80. It moves by one pixel with the pressed button.
        QRect indicator(4, 4, split - 8, height() - 8);
        if (isDown()) indicator.translate(1, 1);
        const QColor fill = fSelectionColor == kColorNone || fSelectionColor == 0 ? palette().color(QPalette::Button)
                                                                                  : HLQColor(fSelectionColor);
        switch (IndicatorBorder) {
        case ibNone:
            p.fillRect(indicator, fill);
            break;
        case ibFlat:
            p.setPen(palette().color(QPalette::Dark));
            p.setBrush(fill);
            p.drawRect(indicator.adjusted(0, 0, -1, -1));
            break;
        case ibSunken:
        case ibRaised:
            p.setPen(IndicatorBorder == ibSunken ? palette().color(QPalette::Dark) : palette().color(QPalette::Light));
            p.drawRect(indicator.adjusted(0, 0, -1, -1));
            p.fillRect(indicator.adjusted(1, 1, -1, -1), fill);
            break;
        }
        int size = 5;
        // An even size lets the tip sit exactly in the middle: 5 becomes 6, so the arrow is 6 wide
        // with its tip 3 from either end.
        if (size % 2 != 0) ++size;
        const int x = width() + (DropDownWidth + size) / 2 - DropDownWidth - size - 1 + size / 2;
        const int y = height() / 2;
        p.setPen(Qt::NoPen);
        p.setBrush(isEnabled() ? QColor(Qt::black) : palette().color(QPalette::Dark));
        p.drawPolygon(QPolygon(
            {QPoint(x, y - size / 4), QPoint(x + size, y - size / 4), QPoint(x + size / 2, y + size / 4 + 1)}));
    });
}

} // namespace hl
