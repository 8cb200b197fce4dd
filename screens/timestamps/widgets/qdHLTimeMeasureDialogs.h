#pragma once
// The desktop's dialogs of the time measurement: the time-entry and split dialogs of this area, the project
// progress check and the screen lock. The history entry dialog belongs to the history area and the project picker
// to the pickers; until they register theirs, those two open nothing.
#include "model/HLFuncsTimeMeasure.h"
#include "screens/timestamps/HLTimeEdit.h"

#include <functional>

class QWidget;

namespace hl {

class THLTimeMeasureDialogsQt : public THLTimeMeasureDialogs {
public:
    bool ShowTimeEdit(THLDialogOwner owner, const std::string& timesNr, const std::string& text) override;
    bool IsActiveForm(THLTimeMeasureDialog dialog) override;
    bool CheckProjectProgress(THLDialogOwner owner, const std::string& projectNr) override;
    bool SplitTimestamp(THLDialogOwner owner, const std::string& timesNr, std::string& newTimesNr) override;
    void LockWorkstation() override;

    // What the time-entry and split dialogs work with (the desktop's connection and user when empty).
    THLTimestampDialogEnv Env;
    // How the screen is locked: the session's lock of the login manager unless a test sets another.
    std::function<void()> Lock;
};

// Installs the desktop's dialogs for the time measurement.
void HLInstallTimeMeasureDialogs();

} // namespace hl
