#pragma once
// The desktop's dialogs of the time measurement: the time-entry and split dialogs of this area, the client picker,
// the project progress check and the screen lock. The history entry dialog belongs to the history area and the
// project selection dialog to the project area, both above this one: HLInstallTimeMeasureDialogs (defined where
// all three areas meet) fills the two hooks with them.
#include "model/HLFuncsTimeMeasure.h"
#include "screens/timestamps/HLTimeEdit.h"

#include <functional>

class QWidget;

namespace hl {

class THLTimeMeasureDialogsQt : public THLTimeMeasureDialogs {
public:
    bool ShowHistoryEdit(THLDialogOwner owner, const std::string& projectNr, const std::string& timesNr,
                         const std::string& text, bool atStart) override;
    bool ShowTimeEdit(THLDialogOwner owner, const std::string& timesNr, const std::string& text) override;
    bool IsActiveForm(THLTimeMeasureDialog dialog) override;
    bool CheckProjectProgress(THLDialogOwner owner, const std::string& projectNr) override;
    bool SplitTimestamp(THLDialogOwner owner, const std::string& timesNr, std::string& newTimesNr) override;
    bool PickProject(THLDialogOwner owner, const std::string& caption, const std::string& prompt,
                     const std::string& clientNr, std::string& projectNr) override;
    bool PickClient(THLDialogOwner owner, const std::string& caption, const std::string& prompt,
                    std::string& clientNr) override;
    void LockWorkstation() override;

    // What the time-entry and split dialogs work with (the desktop's connection and user when empty).
    THLTimestampDialogEnv Env;
    // How the screen is locked: the session's lock of the login manager unless a test sets another.
    std::function<void()> Lock;
    // The history entry dialog on a new entry of the project for the time entry, preset with the text; true on OK.
    std::function<bool(QWidget* owner, const std::string& projectNr, const std::string& timesNr,
                       const std::string& text, bool atStart)>
        HistoryEdit;
    // The project selection dialog (caption, prompt, the client's projects first); true when one was chosen.
    std::function<bool(QWidget* owner, const std::string& caption, const std::string& prompt,
                       const std::string& clientNr, std::string& projectNr)>
        ProjectPicker;
};

// Installs the desktop's dialogs for the time measurement: these of the time-entry area with the history entry
// dialog and the project selection dialog.
void HLInstallTimeMeasureDialogs(const std::shared_ptr<const THLDesktopContext>& context);

} // namespace hl
