// The desktop's dialogs of the time measurement of the time-entry area (HLInstallTimeMeasureDialogs in
// screens/openers/widgets adds those of the areas above).
#include "screens/timestamps/widgets/qdHLTimeMeasureDialogs.h"

#include "screens/timestamps/widgets/FormTimeEdit.h"
#include "screens/timestamps/widgets/FormTimestampSplit.h"
#include "ui/dialogs/FormCheckProjectProgress.h"
#include "ui/lists/widgets/qdHLPickerDialogs.h"

#include <QApplication>
#include <QProcess>

#include <memory>

namespace hl {

namespace {

QWidget* Owner(THLDialogOwner owner) {
    return static_cast<QWidget*>(owner);
}

} // namespace

bool THLTimeMeasureDialogsQt::ShowHistoryEdit(THLDialogOwner owner, const std::string& projectNr,
                                              const std::string& timesNr, const std::string& text, bool atStart) {
    return HistoryEdit && HistoryEdit(Owner(owner), projectNr, timesNr, text, atStart);
}

bool THLTimeMeasureDialogsQt::ShowTimeEdit(THLDialogOwner owner, const std::string& timesNr, const std::string& text) {
    return hl::ShowTimeEdit(Owner(owner), timesNr, text, acpNone, true, Env);
}

bool THLTimeMeasureDialogsQt::IsActiveForm(THLTimeMeasureDialog dialog) {
    const QWidget* active = QApplication::activeModalWidget();
    if (!active) return false;
    if (dialog == THLTimeMeasureDialog::TimeEdit) return qobject_cast<const TfrmTimeEdit*>(active) != nullptr;
    // The history entry dialog is the history area's: known here by its name.
    return active->objectName() == "FrmHistoryEdit";
}

bool THLTimeMeasureDialogsQt::CheckProjectProgress(THLDialogOwner owner, const std::string& projectNr) {
    return hl::CheckProjectProgress(Owner(owner), projectNr, Env.Context, Env.Connection);
}

bool THLTimeMeasureDialogsQt::SplitTimestamp(THLDialogOwner owner, const std::string& timesNr,
                                             std::string& newTimesNr) {
    return ShowTimestampSplit(Owner(owner), timesNr, newTimesNr, Env);
}

bool THLTimeMeasureDialogsQt::PickProject(THLDialogOwner owner, const std::string& caption, const std::string& prompt,
                                          const std::string& clientNr, std::string& projectNr) {
    return ProjectPicker && ProjectPicker(Owner(owner), caption, prompt, clientNr, projectNr);
}

bool THLTimeMeasureDialogsQt::PickClient(THLDialogOwner owner, const std::string& caption, const std::string& prompt,
                                         std::string& clientNr) {
    return ShowClientPicker(Owner(owner), HLPickerEnvironmentOf(Env.Context, Env.Connection), clientNr, {}, prompt,
                            caption, std::string()) &&
           !clientNr.empty();
}

void THLTimeMeasureDialogsQt::LockWorkstation() {
    if (Lock)
        Lock();
    else
        QProcess::startDetached("loginctl", {"lock-session"});
}

} // namespace hl
