/*
 * Steers Enter, Esc and the opening focus of dialogs through two event filters. One sits on a
 * record dialog, strips its default buttons and swallows Esc in fields; the other sits on the
 * application, clicks a focused push button on Enter and moves a dialog's opening focus to an
 * input. Each filter is a named child of the object it watches, and a repeated install is noticed
 * by that name.
 */
#include "ui/lists/widgets/qdHLDialogEnter.h"

#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/qdHLConnect.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

namespace hl {

namespace {

void NoDefaultButton(QDialog* dialog) {
    for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
        b->setDefault(false);
        b->setAutoDefault(false); // a dialog shown without a default one makes the first of these the default
    }
}

bool PlainKey(const QKeyEvent* event) {
    // Keys of the numeric keypad carry KeypadModifier, so Enter there counts as plain; with Ctrl,
    // Shift or Alt it does not.
    return (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool IsEnter(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// Clears the default buttons when the dialog is shown, before the dialog chooses one of its own; takes Esc in a
// field before the dialog closes on it.
class TEnterRule : public QObject {
public:
    TEnterRule(QDialog* dialog, THLEscapeInField escape) : QObject(dialog), fDialog(dialog), fEscape(escape) {
        setObjectName(kName);
    }
    static constexpr const char* kName = "hlRecordDialogEnterRule";
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != fDialog) return false;
        if (event->type() == QEvent::Show) NoDefaultButton(fDialog);
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Esc reaches the dialog after the focused widget has left it unhandled; returning
            // true ends it here, before QDialog would reject. With DialogAsks, or with the focus
            // on a button, it passes on.
            if (key->key() == Qt::Key_Escape && PlainKey(key) && fEscape == THLEscapeInField::Kept &&
                HLEditOrListFocused(fDialog))
                return true;
        }
        return false;
    }

private:
    QDialog* fDialog;
    THLEscapeInField fEscape;
};

bool NoInput(const QWidget* w) {
    // An editor is judged by its read-only state alone, so a read-only field is passed over like a
    // button.
    if (const auto* line = qobject_cast<const QLineEdit*>(w)) return line->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(w)) return text->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w)) return plain->isReadOnly();
    return qobject_cast<const QPushButton*>(w) || qobject_cast<const QToolButton*>(w) ||
           qobject_cast<const QTabBar*>(w) || qobject_cast<const QDialog*>(w) || qobject_cast<const QScrollArea*>(w);
}

bool TakesTab(const QWidget* w) {
    // A widget with a focus proxy hands its focus to another widget, which NoInput has not judged
    // here, so it is left out.
    return w && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() && !w->focusProxy();
}

// Gives a dialog that was shown with its focus on a button (or a tab, or the frame of a scrolled page) its first input,
// once its own showing is done.
void FocusFirstInput(QDialog* dialog) {
    if (!dialog->isWindow() || qobject_cast<QMessageBox*>(dialog) || qobject_cast<QProgressDialog*>(dialog)) return;
    // The filter sees Show before the dialog handles it, so the focus is read later, when the
    // dialog has set its own; the QPointer covers a dialog freed by then.
    HLSingleShot(0, dialog, [dialog = QPointer<QDialog>(dialog)] {
        if (!dialog || !dialog->isVisible()) return;
        QWidget* focus = dialog->focusWidget();
        if (focus && !NoInput(focus)) return;
        if (QWidget* first = HLFirstInput(dialog)) first->setFocus(Qt::OtherFocusReason);
    });
}

class TKeyboardRules : public QObject {
public:
    explicit TKeyboardRules(QObject* parent) : QObject(parent) { setObjectName(kName); }
    static constexpr const char* kName = "hlKeyboardRules";
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* dialog = qobject_cast<QDialog*>(watched)) FocusFirstInput(dialog);
            return false;
        }
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* button = qobject_cast<QPushButton*>(watched);
        // The key goes to the focused widget; a default or auto-default button takes Enter itself.
        if (button && IsEnter(key) && PlainKey(key) && button->isEnabled() && !button->autoDefault() &&
            !button->isDefault()) {
            button->click();
            return true;
        }
        return false;
    }
};

} // namespace

void HLRecordDialogEnterRule(QDialog* dialog, THLEscapeInField escape) {
    // NoDefaultButton takes away autoDefault and with it the push button's own reaction to Enter;
    // without the application's rule a focused button would ignore the key.
    HLInstallKeyboardRules();
    // The first call decides: a later one with another escape value changes nothing.
    if (!dialog || dialog->findChild<QObject*>(TEnterRule::kName, Qt::FindDirectChildrenOnly)) return;
    NoDefaultButton(dialog);
    dialog->installEventFilter(new TEnterRule(dialog, escape));
}

void HLInstallKeyboardRules() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || app->findChild<QObject*>(TKeyboardRules::kName, Qt::FindDirectChildrenOnly)) return;
    app->installEventFilter(new TKeyboardRules(app));
}

bool HLEditOrListFocused(const QWidget* form) {
    // Goes up from the focused widget, so an editor inside a list's cell is found through its
    // parents too. The form itself is not tested, and read-only fields count.
    for (QWidget* w = form ? form->focusWidget() : nullptr; w && w != form; w = w->parentWidget())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
            qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<TqdHLTreeView*>(w))
            return true;
    return false;
}

QWidget* HLFirstInput(QWidget* window) {
    if (!window) return nullptr;
    // The focus chain is a ring, so the walk ends on coming back to the window.
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (w->window() == window && TakesTab(w) && !NoInput(w)) return w;
    return nullptr;
}

} // namespace hl
