// The desktop's dialogs of the time measurement.
#include "screens/timestamps/widgets/qdHLTimeMeasureDialogs.h"

#include "screens/timestamps/widgets/FormTimeEdit.h"
#include "screens/timestamps/widgets/FormTimestampSplit.h"
#include "ui/dialogs/FormCheckProjectProgress.h"

#include <QApplication>
#include <QProcess>

#include <memory>

namespace hl {

namespace {

QWidget* Owner(THLDialogOwner owner) {
    return static_cast<QWidget*>(owner);
}

} // namespace

bool THLTimeMeasureDialogsQt::ShowTimeEdit(THLDialogOwner owner, const std::string& timesNr, const std::string& text) {
    return hl::ShowTimeEdit(Owner(owner), timesNr, text, acpNone, true, Env);
}

bool THLTimeMeasureDialogsQt::IsActiveForm(THLTimeMeasureDialog dialog) {
    const QWidget* active = QApplication::activeModalWidget();
    return dialog == THLTimeMeasureDialog::TimeEdit && active && qobject_cast<const TfrmTimeEdit*>(active);
}

bool THLTimeMeasureDialogsQt::CheckProjectProgress(THLDialogOwner owner, const std::string& projectNr) {
    return hl::CheckProjectProgress(Owner(owner), projectNr);
}

bool THLTimeMeasureDialogsQt::SplitTimestamp(THLDialogOwner owner, const std::string& timesNr,
                                             std::string& newTimesNr) {
    return ShowTimestampSplit(Owner(owner), timesNr, newTimesNr, Env);
}

void THLTimeMeasureDialogsQt::LockWorkstation() {
    if (Lock)
        Lock();
    else
        QProcess::startDetached("loginctl", {"lock-session"});
}

void HLInstallTimeMeasureDialogs() {
    HLSetTimeMeasureDialogs(std::make_shared<THLTimeMeasureDialogsQt>());
}

} // namespace hl
