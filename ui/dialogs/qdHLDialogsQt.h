#pragma once
// The Qt backend of the message dialogs: a window for each TqdTaskDialog (title, instruction, text, icon,
// buttons or command links, the "Dialog nicht wieder anzeigen" box, footer, count-down in the title) and the
// input dialogs. The dialog functions of core/qdHLDialogsExt.h decide everything else; this backend only shows,
// forwards the box's clicks and timer events to them and reports the pressed button.
#include "core/qdHLDialogsExtInteraction.h"

#include <QDialog>
#include <QString>

#include <map>
#include <memory>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QTimer;

namespace hl {

// The icon resource of a standard icon kind ("icoQuestion" for Question); empty for None.
std::string HLTaskDialogIconResource(THLTaskDialogIcon icon);

// The window of one task dialog. The answer is the identifier of the pressed button, 2 when dismissed.
class TqdTaskDialogForm : public QDialog {
    Q_OBJECT
public:
    TqdTaskDialogForm(TqdTaskDialog& dialog, QWidget* parent);
    ~TqdTaskDialogForm() override;

    TqdTaskDialog& Dialog() { return fDialog; }
    int Answer() const { return fAnswer; }
    // The button of an identifier; null when there is none.
    QAbstractButton* Button(int id) const;
    QCheckBox* VerificationBox() const { return fVerify; }
    QLabel* InstructionLabel() const { return fInstruction; }
    QLabel* ContentLabel() const { return fContent; }
    // One event of the count-down timer (every 100 ms while the dialog's timer is active).
    void TimerTick();
    // Presses the button of the identifier: the dialog ends with it as the answer.
    void PressButton(int id);
    // Closed from outside: Canceled set, answer 2.
    void CloseFromOutside();
    // Escape and the close box: answer 2 when the dialog allows cancelling.
    void reject() override;

private:
    void SyncButtons();
    TqdTaskDialog& fDialog;
    std::map<int, QAbstractButton*> fButtons;
    QCheckBox* fVerify = nullptr;
    QLabel* fInstruction = nullptr;
    QLabel* fContent = nullptr;
    QTimer* fTimer = nullptr;
    int fAnswer = HLDialogIdCancel;
};

class THLQtDialogInteraction : public THLDialogInteraction {
public:
    explicit THLQtDialogInteraction(std::string applicationTitle);
    int ExecuteTaskDialog(TqdTaskDialog& dialog) override;
    bool ExecuteInputDialog(THLInputDialogRequest& request) override;
    void CloseMessageDialogs(TqdTaskDialogFormType formType) override;
    // The Shift key (the window system does not tell the left one from the right one).
    bool IsLeftShiftDown() const override;
    std::string ApplicationTitle() const override { return fApplicationTitle; }

    // The dialogs open now, the newest last.
    const std::vector<TqdTaskDialogForm*>& OpenForms() const { return fOpen; }

private:
    std::string fApplicationTitle;
    std::vector<TqdTaskDialogForm*> fOpen;
};

// The owner widget of a dialog owner (the desktop's forms are QWidgets).
inline QWidget* HLOwnerWidget(THLDialogOwner owner) {
    return static_cast<QWidget*>(owner);
}

} // namespace hl
