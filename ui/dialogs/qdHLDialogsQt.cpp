/*
 * Turns a task dialog description into a modal window and hands back the identifier of the pressed
 * button. The form keeps a reference to the caller's TqdTaskDialog: it builds its widgets from it,
 * writes the check box state into it and copies the Enabled flags from it onto the buttons. Each
 * way of ending stores fAnswer before the dialog loop is left, and ExecuteTaskDialog reads that
 * value. Running forms stand in fOpen, where CloseMessageDialogs finds them; input dialogs are not
 * listed there.
 */
#include "ui/dialogs/qdHLDialogsQt.h"

#include "core/qdHLDialogsExt.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"
#include "ui/qdHLIcons.h"

#include <QApplication>
#include <QCheckBox>
#include <QCommandLinkButton>
#include <QCursor>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace hl {

namespace {

// The task dialogs write line ends as CR LF or CR alone.
QString DialogText(const std::string& text) {
    QString s = HLQLines(text);
    while (s.endsWith('\n')) s.chop(1);
    return s;
}

// Centred on the owner when it is visible, else on the screen under the mouse.
void PlaceDialog(QWidget* dialog, QWidget* owner) {
    // The size has to be settled before the position is worked out from it. An owner of 1000 x 800
    // at 0,0 has its centre at 499,399, so a dialog of 400 x 200 goes to 299,299.
    dialog->adjustSize();
    QRect area;
    if (owner && owner->isVisible())
        area = owner->window()->frameGeometry();
    else if (QScreen* screen = QGuiApplication::screenAt(QCursor::pos()))
        area = screen->availableGeometry();
    else if (QScreen* primary = QGuiApplication::primaryScreen())
        area = primary->availableGeometry();
    if (area.isValid()) dialog->move(area.center() - QPoint(dialog->width() / 2, dialog->height() / 2));
}

} // namespace

std::string HLTaskDialogIconResource(THLTaskDialogIcon icon) {
    switch (icon) {
    case THLTaskDialogIcon::Warning:
        return "icoWarning";
    case THLTaskDialogIcon::Error:
        return "icoError";
    case THLTaskDialogIcon::Information:
        return "icoInfo";
    case THLTaskDialogIcon::Shield:
        return "icoShield";
    case THLTaskDialogIcon::Question:
        return "icoQuestion";
    case THLTaskDialogIcon::None:
        break;
    }
    return std::string();
}

TqdTaskDialogForm::TqdTaskDialogForm(TqdTaskDialog& dialog, QWidget* parent) : QDialog(parent), fDialog(dialog) {
    setWindowTitle(HLQ(dialog.Title));
    setMinimumWidth(std::max(dialog.MinWidth, 200));
    setObjectName("qdTaskDialog");

    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    outer->addLayout(top);
    // A custom icon takes precedence over the standard kind; an empty name leaves the icon label
    // out.
    const std::string iconName =
        dialog.CustomIcon.Empty() ? HLTaskDialogIconResource(dialog.Icon) : dialog.CustomIcon.ResourceName();
    if (!iconName.empty()) {
        auto* icon = new QLabel;
        icon->setPixmap(HLIconByResourceName(iconName).pixmap(32, 32));
        icon->setAlignment(Qt::AlignTop);
        top->addWidget(icon, 0, Qt::AlignTop);
    }
    auto* texts = new QVBoxLayout;
    top->addLayout(texts, 1);
    fInstruction = new QLabel(DialogText(dialog.Instruction));
    fInstruction->setObjectName("instruction");
    QFont big = fInstruction->font();
    big.setPointSizeF(big.pointSizeF() * 1.3);
    fInstruction->setFont(big);
    fInstruction->setStyleSheet("color: #1c3d8c");
    fInstruction->setWordWrap(true);
    // Plain text keeps a "<" in a message from being read as markup.
    fInstruction->setTextFormat(Qt::PlainText);
    fInstruction->setVisible(!dialog.Instruction.empty());
    texts->addWidget(fInstruction);
    fContent = new QLabel(DialogText(dialog.Content));
    fContent->setObjectName("content");
    fContent->setWordWrap(true);
    fContent->setTextFormat(Qt::PlainText);
    fContent->setTextInteractionFlags(Qt::TextSelectableByMouse);
    fContent->setVisible(!dialog.Content.empty());
    texts->addWidget(fContent);

    // Buttons: command links one under the other, else a row on the right.
    QBoxLayout* row = dialog.CommandLinks ? static_cast<QBoxLayout*>(new QVBoxLayout) : new QHBoxLayout;
    if (!dialog.CommandLinks) row->addStretch();
    // Custom buttons come before the common ones; this order also decides which button is the
    // default when none is named.
    std::vector<TqdTaskDialogButton> all = dialog.CustomButtons;
    all.insert(all.end(), dialog.CommonButtons.begin(), dialog.CommonButtons.end());
    for (const TqdTaskDialogButton& b : all) {
        QAbstractButton* button;
        if (dialog.CommandLinks && b.Id >= HLDialogIdFirstCustom)
            button = new QCommandLinkButton(HLQ(b.Caption));
        else
            button = new QPushButton(HLQ(b.Caption));
        button->setObjectName(QString("button%1").arg(b.Id));
        // The handler keeps its own copy, since b belongs to a local list that is gone by the time
        // of a click.
        const int id = b.Id;
        HLConnect(button, &QAbstractButton::clicked, this, [this, id] { PressButton(id); });
        if (auto* push = qobject_cast<QPushButton*>(button)) push->setAutoDefault(true);
        fButtons[id] = button;
        row->addWidget(button);
    }
    if (dialog.CommandLinks) texts->addLayout(row);
    texts->addStretch();
    if (!dialog.CommandLinks) outer->addLayout(row);
    // With DefaultButton 0 the first button is taken: 6 for the buttons 6 and 7. Without buttons
    // the identifier is 0 as well, which finds none, and no focus is set.
    const int defaultId = dialog.DefaultButton != 0 ? dialog.DefaultButton : all.empty() ? 0 : all.front().Id;
    if (auto* push = qobject_cast<QPushButton*>(Button(defaultId))) {
        push->setDefault(true);
        push->setFocus();
    } else if (QAbstractButton* first = Button(defaultId)) {
        first->setFocus();
    }

    if (!dialog.VerificationText.empty()) {
        fVerify = new QCheckBox(HLQ(dialog.VerificationText));
        fVerify->setObjectName("verification");
        fVerify->setChecked(dialog.VerifyChecked);
        // Connected after the stored state is set, so building the window does not count as a
        // click. The new state goes into fDialog before HLDialogVerifyClick runs, and SyncButtons
        // then takes over the Enabled flags as they stand after it.
        HLConnect(fVerify, &QCheckBox::toggled, this, [this](bool checked) {
            fDialog.VerifyChecked = checked;
            HLDialogVerifyClick(fDialog);
            SyncButtons();
        });
        outer->addWidget(fVerify);
    }
    if (!dialog.Footer.empty()) {
        auto* footer = new QHBoxLayout;
        const std::string footerIcon = HLTaskDialogIconResource(dialog.FooterIcon);
        if (!footerIcon.empty()) {
            auto* icon = new QLabel;
            icon->setPixmap(HLIconByResourceName(footerIcon).pixmap(16, 16));
            footer->addWidget(icon);
        }
        auto* text = new QLabel(DialogText(dialog.Footer));
        text->setObjectName("footer");
        text->setWordWrap(true);
        footer->addWidget(text, 1);
        outer->addLayout(footer);
    }
    SyncButtons();
    if (dialog.TimerActive) {
        fTimer = new QTimer(this);
        fTimer->setInterval(100);
        HLConnect(fTimer, &QTimer::timeout, this, &TqdTaskDialogForm::TimerTick);
        fTimer->start();
        // The first event as soon as the window runs: the title shows the whole count-down at once.
        HLSingleShot(0, this, &TqdTaskDialogForm::TimerTick);
    }
}

TqdTaskDialogForm::~TqdTaskDialogForm() = default;

QAbstractButton* TqdTaskDialogForm::Button(int id) const {
    const auto it = fButtons.find(id);
    return it == fButtons.end() ? nullptr : it->second;
}

// Copies Enabled from the dialog's data to the widgets, not back. Code that changes a flag while
// the window is open has to call this for the change to show.
void TqdTaskDialogForm::SyncButtons() {
    for (const std::vector<TqdTaskDialogButton>* row : {&fDialog.CustomButtons, &fDialog.CommonButtons})
        for (const TqdTaskDialogButton& b : *row)
            if (QAbstractButton* button = Button(b.Id)) button->setEnabled(b.Enabled);
}

void TqdTaskDialogForm::TimerTick() {
    if (!fDialog.TimeOutActive) return;
    const int id = HLDialogTimeOutTick(fDialog);
    setWindowTitle(HLQ(fDialog.Title));
    SyncButtons();
    // A non-zero identifier ends the dialog: the timer stops first so that no later tick presses
    // again.
    if (id != 0) {
        if (fTimer) fTimer->stop();
        PressButton(id);
    }
}

// Goes straight to done, so a button ends the dialog even when AllowCancel is false. A way through
// reject would put the cancel answer in place of this one.
void TqdTaskDialogForm::PressButton(int id) {
    fAnswer = id;
    done(id);
}

void TqdTaskDialogForm::CloseFromOutside() {
    fDialog.Canceled = true;
    fAnswer = HLDialogIdCancel;
    done(HLDialogIdCancel);
}

void TqdTaskDialogForm::reject() {
    // Returning without the base call leaves the window open, for the close box too, since QDialog
    // routes its close event through reject.
    if (!fDialog.AllowCancel) return;
    fAnswer = HLDialogIdCancel;
    QDialog::reject();
}

THLQtDialogInteraction::THLQtDialogInteraction(std::string applicationTitle)
    : fApplicationTitle(std::move(applicationTitle)) {}

int THLQtDialogInteraction::ExecuteTaskDialog(TqdTaskDialog& dialog) {
    QWidget* owner = HLOwnerWidget(dialog.Owner);
    if (!owner) owner = QApplication::activeWindow();
    TqdTaskDialogForm form(dialog, owner);
    form.setWindowModality(Qt::ApplicationModal);
    // Stay on top of an owner that stays on top itself.
    if (owner && (owner->windowFlags() & Qt::WindowStaysOnTopHint)) form.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    PlaceDialog(&form, owner);
    // Taken before exec moves the focus; the QPointer turns null if the control is destroyed while
    // the dialog runs.
    const QPointer<QWidget> focus = QApplication::focusWidget();
    fOpen.push_back(&form);
    form.exec();
    // The form lives on this stack, so its entry must be gone before the method returns.
    fOpen.erase(std::remove(fOpen.begin(), fOpen.end(), &form), fOpen.end());
    // The control that had the focus gets it back, in its window made active again.
    if (focus) {
        focus->window()->activateWindow();
        TrySetFocus(focus);
    }
    // Not the result of exec: after Escape that is 0, while Answer gives 2.
    return form.Answer();
}

// Asks for one line or a memo and writes to request.Text on acceptance alone; after a cancel it
// returns false and the caller's text is as before.
bool THLQtDialogInteraction::ExecuteInputDialog(THLInputDialogRequest& request) {
    QDialog dialog(HLOwnerWidget(request.Owner) ? HLOwnerWidget(request.Owner) : QApplication::activeWindow());
    dialog.setObjectName("qdInputDialog");
    dialog.setWindowTitle(HLQ(request.Caption));
    auto* layout = new QVBoxLayout(&dialog);
    auto* prompt = new QLabel(HLQ(request.Prompt));
    prompt->setWordWrap(true);
    layout->addWidget(prompt);
    QLineEdit* line = nullptr;
    QPlainTextEdit* memo = nullptr;
    // Dialog units: a quarter of the average character width across, an eighth of the line height down.
    const QFontMetrics metrics(dialog.font());
    if (request.Memo) {
        memo = new QPlainTextEdit(HLQ(request.Text));
        memo->setTabChangesFocus(true); // Tab moves on to the next field
        if (request.MemoHeight > 0) memo->setMinimumHeight(request.MemoHeight * metrics.height() / 8);
        layout->addWidget(memo);
    } else {
        line = new QLineEdit(HLQ(request.Text));
        if (request.Password) line->setEchoMode(QLineEdit::Password);
        layout->addWidget(line);
    }
    // The product is formed before the division to keep the fraction: width 160 at 7 pixels per
    // character gives 1120 / 4 = 280 pixels, while 7 / 4 taken first would be 1 and lead to 160.
    if (request.Width > 0) dialog.setMinimumWidth(request.Width * metrics.averageCharWidth() / 4);
    auto* buttons = new QDialogButtonBox;
    if (memo && request.CanSort) {
        QPushButton* sort = buttons->addButton("Sortieren", QDialogButtonBox::ActionRole);
        sort->setAutoDefault(false);
        HLConnect(sort, &QPushButton::clicked, memo, [memo] {
            // Sorts whole lines without regard to case: "b", "A" becomes "A", "b", and empty lines
            // move to the top.
            QStringList lines = memo->toPlainText().split('\n');
            lines.sort(Qt::CaseInsensitive);
            memo->setPlainText(lines.join('\n'));
        });
    }
    buttons->addButton("OK", QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton("Abbrechen", QDialogButtonBox::RejectRole);
    HLConnect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    HLConnect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // The active window may serve as parent but not for placing: without an owner in the request
    // the dialog is centred on the screen under the mouse.
    PlaceDialog(&dialog, HLOwnerWidget(request.Owner));
    if (dialog.exec() != QDialog::Accepted) return false;
    request.Text = (memo ? memo->toPlainText() : line->text()).toStdString();
    return true;
}

void THLQtDialogInteraction::CloseMessageDialogs(TqdTaskDialogFormType formType) {
    // A copy, so that a form leaving fOpen while the loop runs cannot invalidate the iteration.
    // The ExecuteTaskDialog call of a closed form then returns 2 to its caller.
    const std::vector<TqdTaskDialogForm*> open = fOpen;
    for (TqdTaskDialogForm* form : open)
        if (form->Dialog().FormType == formType) form->CloseFromOutside();
}

bool THLQtDialogInteraction::IsLeftShiftDown() const {
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

} // namespace hl
