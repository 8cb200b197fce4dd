#pragma once
// Windows a widget test meets: every modal window that opens while a TModalScript lives is recorded (its class, its
// object name and its title) and answered by the script's next step in turn (a step gets the window and closes or
// fills it); without a step the window is closed with Cancel (reject). The edge a user would answer: a dialog of
// another area opened by a command, the file dialog, the print dialog. A menu that pops up (a drop-down button's)
// is recorded as "QMenu|popup|<its first entries>" and closed.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace hl::test {

class TModalScript {
public:
    using TStep = std::function<void(QWidget& modal)>;

    TModalScript() {
        fTimer.setInterval(5);
        QObject::connect(&fTimer, &QTimer::timeout, [this] { Look(); });
        fTimer.start();
    }
    TModalScript(const TModalScript&) = delete;
    TModalScript& operator=(const TModalScript&) = delete;

    // "Class|objectName|title" of every modal window, in the order they opened.
    std::vector<std::string> Opened;
    std::deque<TStep> Steps;

    // The next modal window that opens is the test's own: it is not answered while it shows (the windows it
    // opens are), and the test closes it.
    void HoldNext() {
        fHoldNext = true;
        fHeld = nullptr;
    }
    QWidget* Held() const { return fHeld; }

    // The class names only.
    std::vector<std::string> Classes() const {
        std::vector<std::string> classes;
        for (const std::string& o : Opened) classes.push_back(o.substr(0, o.find('|')));
        return classes;
    }
    // Closes the window with Cancel. A window that asks about unsaved changes and stays open (the question was
    // answered with "Zurück") is closed as after "discard", so that no test waits on it.
    static void Reject(QWidget& modal) {
        if (auto* dialog = qobject_cast<QDialog*>(&modal)) {
            dialog->reject();
            if (dialog->isVisible()) dialog->QDialog::done(QDialog::Rejected);
        } else {
            modal.close();
        }
    }

private:
    void Look() {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            std::string entries;
            for (QAction* a : popup->actions())
                if (!a->isSeparator()) entries += a->text().toStdString() + ";";
            Opened.push_back("QMenu|popup|" + entries);
            popup->close();
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == fHeld) fLast = nullptr; // a window shown again is met again
        if (!modal || modal == fLast || modal == fHeld) return;
        if (fHoldNext) {
            fHoldNext = false;
            fHeld = modal;
            return;
        }
        fLast = modal;
        Opened.push_back(std::string(modal->metaObject()->className()) + "|" + modal->objectName().toStdString() + "|" +
                         modal->windowTitle().toStdString());
        TStep step = Steps.empty() ? TStep(&TModalScript::Reject) : std::move(Steps.front());
        if (!Steps.empty()) Steps.pop_front();
        step(*modal);
    }
    QTimer fTimer;
    QPointer<QWidget> fLast;
    bool fHoldNext = false;
    QPointer<QWidget> fHeld;
};

// The file dialog answered as its user does: the file's path typed into the name field, then its Open or Save
// button. Selecting the file alone does not do: the name field keeps its text while it has the focus, and whether it
// has it when the step runs depends on how fast the window manager activates the dialog.
inline void TypeFileAndAccept(QFileDialog& dialog, const std::string& file) {
    const QString path = QString::fromStdString(file);
    dialog.selectFile(path); // opens the file's folder
    if (auto* name = dialog.findChild<QLineEdit*>("fileNameEdit")) name->setText(path);
    static_cast<QDialog&>(dialog).accept(); // the file dialog's own, as its button runs it
}

// A step that answers the file dialog with the file.
inline TModalScript::TStep ChooseFile(std::string file) {
    return [file](QWidget& modal) {
        auto* dialog = qobject_cast<QFileDialog*>(&modal);
        ASSERT_NE(dialog, nullptr) << modal.metaObject()->className();
        TypeFileAndAccept(*dialog, file);
    };
}

} // namespace hl::test
