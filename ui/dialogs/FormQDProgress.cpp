/*
 * Gives the progress window a fixed-size variant that takes over its surroundings' background
 * colour and places itself. The form sets its size, colour and first position while it is built;
 * the component then hands it to the base class, which owns it, and steers it through fForm. That
 * pointer becomes null once the form is destroyed, so the colour and font setters do nothing from
 * then on. The create functions set everything up in a fixed order, with the texts last because
 * Show empties some of them.
 */
#include "ui/dialogs/FormQDProgress.h"

#include "ui/components/QDProgressbar.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/qdGraphicFuncsQt.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QScreen>

namespace hl {

namespace {

// Repaints at once instead of waiting for the event loop, which a long operation on the main
// thread may not reach for a while.
void SetLabelColor(QLabel* label, TColor color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, HLQColor(color));
    label->setPalette(palette);
    label->repaint();
}

void SetWindowColor(QWidget* window, const QColor& color) {
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, color);
    window->setPalette(palette);
}

// The active form, else the main form.
QWidget* OuterForm() {
    if (QWidget* active = QApplication::activeWindow()) return active;
    return HLMainForm();
}

} // namespace

// The size has to be set before the move, since centring reads width() and height(). With an outer
// form at x = 100 that is 1036 wide, the 436 wide window lands at 100 + (1036 - 436) / 2 = 400.
TFrmQDProgress::TFrmQDProgress(QWidget* owner) : TFrmQDHLProgress(owner) {
    setObjectName("FrmQDProgress");
    FixedFrame = true;
    for (TqdProgressbar* bar : {pb, pbSub}) {
        bar->setMinimumHeight(18);
        bar->setMaximumHeight(18);
    }
    lbxDetails->setMinimumHeight(138);
    lbxDetails->setMaximumHeight(138);
    SetFormSize(436, 332);
    QWidget* outer = OuterForm();
    if (outer && outer != this) SetWindowColor(this, outer->palette().color(QPalette::Window));
    if (outer && outer != this)
        move(outer->x() + (outer->width() - width()) / 2, outer->y() + (outer->height() - height()) / 2);
    else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    MinimizeFlag = false;
    lbxDetails->clear();
}

TQDProgress::TQDProgress(QWidget* owner)
    : TQDHLProgressQt(owner, new TFrmQDProgress(owner), ScaleByControlDPI(400, owner)) {}

// The cast holds because the constructor passes a TFrmQDProgress to the base; a destroyed form
// gives null.
TFrmQDProgress* TQDProgress::ProgressForm() const {
    return static_cast<TFrmQDProgress*>(fForm.data());
}

void TQDProgress::PositionWindow() {
    if (!fForm) return;
    if (!CenterScreen && fOwner && fOwner->isVisible())
        CenterOnWorkArea(fForm, fOwner->window());
    else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // In a work area of 1920 x 1040 at the origin, center() is (959, 519), so a 436 x 332
        // window goes to (741, 353).
        fForm->move(area.center() - QPoint(fForm->width() / 2, fForm->height() / 2));
    }
}

// Only a hidden window loses its texts and gets the stored colour; a repeated call on a visible
// one keeps both. Afterwards the owner's current background replaces fFormColor, so the next
// showing uses that colour.
void TQDProgress::Show() {
    if (fForm && fForm->isHidden()) {
        fText.clear();
        fSubText.clear();
        if (fFormColor > 0 && !IsSystemColor(fFormColor)) SetWindowColor(fForm, HLQColor(fFormColor));
    }
    TQDHLProgressQt::Show(false);
    if (fOwner) fFormColor = HLTColor(fOwner->palette().color(QPalette::Window));
}

// clNone is stored but leaves the palette as it is.
void TQDProgress::SetFormColor(TColor color) {
    fFormColor = color;
    if (fForm && color != clNone) SetWindowColor(fForm, HLQColor(color));
}

void TQDProgress::SetTextColor(TColor color) {
    if (fForm) SetLabelColor(fForm->lbStatus, color);
}
void TQDProgress::SetText2Color(TColor color) {
    if (fForm) SetLabelColor(fForm->lbStatus2, color);
}
void TQDProgress::SetSubTextColor(TColor color) {
    if (fForm) SetLabelColor(fForm->lbStatusSub, color);
}
void TQDProgress::SetSubText2Color(TColor color) {
    if (fForm) SetLabelColor(fForm->lbStatusSub2, color);
}

void TQDProgress::SetTextBold(bool bold) {
    if (!fForm) return;
    QFont font = fForm->lbStatus->font();
    font.setBold(bold);
    fForm->lbStatus->setFont(font);
}

// Both branches write a second line: primary the one under the main text, otherwise the one of the
// second bar. The first lines stay unchanged.
void TQDProgress::SetProgressText(const std::string& text, bool primary, TColor color) {
    if (primary) {
        SetText2(text);
        SetText2Color(color);
    } else {
        SetSubText2(text);
        SetSubText2Color(color);
    }
}

std::unique_ptr<TQDProgress> CreateQDProgressWindowEx(const std::string& caption, TProgressIcon icon,
                                                      const std::string& text, const std::string& text2, int max,
                                                      int width, bool centerScreen, QWidget* owner) {
    auto progress = std::make_unique<TQDProgress>(owner);
    progress->SetCaption(caption);
    progress->SetProgressIcon(icon);
    if (width > 0) progress->SetWidth(0); // the default width again: a width given here does not last
    // Set before Show because PositionWindow reads it; an owner of this form class gets screen
    // centring even when centerScreen is false.
    progress->CenterScreen = centerScreen || (owner && HLFormClassName(owner) == "TFrmToDoList");
    progress->SetTextBold(true);
    progress->SetMax(max);
    progress->Show();
    // Set before Show, this text would be lost, as Show clears fText while the window is hidden.
    progress->SetText1(text);
    progress->SetText2(text2);
    return progress;
}

std::unique_ptr<TQDProgress> CreateQDProgressWindow(const std::string& caption, TProgressIcon icon, int max, int width,
                                                    bool centerScreen, QWidget* owner) {
    return CreateQDProgressWindowEx(caption, icon, "", "", max, width, centerScreen, owner);
}

} // namespace hl
