#pragma once
// The desktop's dialogs of the time measurement: the time-entry and split dialogs of this area, the client picker,
// the project progress check and the screen lock. The history entry dialog belongs to the history area and the
// project selection dialog to the project area, both above this one: HLInstallTimeMeasureDialogs (defined where
// all three areas meet) fills the two hooks with them.
#include "model/HLFuncsTimeMeasure.h"
#include "screens/timestamps/HLTimeEdit.h"
#include "ui/lists/HLFuncsScreenServices.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

class QWidget;

namespace hl {

struct THLDesktopContext;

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
    static void LockSession();
    std::function<void()> Lock = LockSession;
    // The history entry dialog on a new entry of the project for the time entry, preset with the text; true on OK
    // (cancelled until the installer gives it).
    std::function<bool(QWidget* owner, const std::string& projectNr, const std::string& timesNr,
                       const std::string& text, bool atStart)>
        HistoryEdit = [](QWidget*, const std::string&, const std::string&, const std::string&, bool) { return false; };
    // The project selection dialog (caption, prompt, the client's projects first); true when one was chosen
    // (cancelled until the installer gives it).
    std::function<bool(QWidget* owner, const std::string& caption, const std::string& prompt,
                       const std::string& clientNr, std::string& projectNr)>
        ProjectPicker =
            [](QWidget*, const std::string&, const std::string&, const std::string&, std::string&) { return false; };
};

// The corrections of the desktop user's running entry.
enum class THLRunningCorrection { Discard, Rebook, Shorten, Split };

// Fills the list's time measurement that is still empty from the desktop's over the owner (the services of the
// context that the desktop library installs: the start and stop of a task, the correction of the running entry, the
// end of another user's entry), the list's commands of the corrections mapped to them; what runs comes from the
// database on the list's connection for the user.
void HLConnectTimeMeasurement(THLTimeMeasurementServices& services, QWidget* owner,
                              const std::shared_ptr<const THLDesktopContext>& context,
                              std::map<int, THLRunningCorrection> corrections,
                              std::function<THLADConnection*()> connection, const std::string& user_nr);

// Installs the desktop's dialogs for the time measurement: these of the time-entry area with the history entry
// dialog and the project selection dialog.
void HLInstallTimeMeasureDialogs(const std::shared_ptr<const THLDesktopContext>& context);

} // namespace hl
