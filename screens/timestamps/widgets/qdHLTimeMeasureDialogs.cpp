// The desktop's dialogs of the time measurement of the time-entry area (HLInstallTimeMeasureDialogs in
// screens/openers/widgets adds those of the areas above).
#include "screens/timestamps/widgets/qdHLTimeMeasureDialogs.h"

#include "core/HLFuncsPassword.h"
#include "funcs/HLFuncsDesktopContext.h"

#include "screens/timestamps/widgets/FormTimeEdit.h"
#include "screens/timestamps/widgets/FormTimestampSplit.h"
#include "ui/dialogs/FormCheckProjectProgress.h"
#include "ui/lists/widgets/qdHLPickerDialogs.h"

#include <QApplication>
#include <QProcess>

#include <memory>

namespace hl {

namespace {

// The cast is unchecked, so callers must pass a QWidget or null as the owner.
QWidget* Owner(THLDialogOwner owner) {
    return static_cast<QWidget*>(owner);
}

} // namespace

// Each service is set only if it is still empty and the desktop offers its counterpart, so a
// function set beforehand, for instance by a test, stays. The closures hold the owner as a plain
// pointer, so it must live as long as the services are used.
void HLConnectTimeMeasurement(THLTimeMeasurementServices& services, QWidget* owner,
                              const std::shared_ptr<const THLDesktopContext>& context,
                              std::map<int, THLRunningCorrection> corrections,
                              std::function<THLADConnection*()> connection, const std::string& user_nr) {
    // Stands in when the context has no installed services: all its members are empty, so the task
    // services below are skipped and only Running can still be set.
    static const THLDesktopServices kNone;
    const THLDesktopServices* installed = HLContextServices(context);
    const THLDesktopServices& desktop = installed ? *installed : kNone;
    // The desktop's function is copied into the closure, so the service does not look it up again
    // when it is called.
    if (!services.StartProject && desktop.StartTask)
        services.StartProject = [owner, start = *desktop.StartTask](const std::string& project_nr,
                                                                    const std::string& todo_nr,
                                                                    const std::string& comment, bool retroactively) {
            return start(owner, project_nr, todo_nr, comment, retroactively);
        };
    if (!services.StopProject && desktop.StopTask)
        services.StopProject = [owner, stop = *desktop.StopTask] { stop(owner); };
    if (!services.RunningTimestamp && desktop.CorrectRunning)
        services.RunningTimestamp = [owner, correct = *desktop.CorrectRunning,
                                     corrections = std::move(corrections)](int command) {
            // A command without an entry in the map does nothing.
            if (const auto it = corrections.find(command); it != corrections.end()) correct(owner, it->second);
        };
    if (!services.EndTimestamp && desktop.EndOtherEntry)
        services.EndTimestamp = [owner, end = *desktop.EndOtherEntry](const std::string& times_nr) {
            return end(owner, times_nr);
        };
    // Without a way to a connection or without a user there is nobody to ask for, and the service
    // stays empty.
    if (!services.Running && connection && !user_nr.empty())
        services.Running = [connection = std::move(connection), user_nr] {
            THLRunningEntry running;
            // The connection is asked for on each call and not kept, so a later change of it is
            // followed. With none, the result is an empty entry, the same as when nothing runs.
            THLADConnection* c = connection();
            if (!c) return running;
            running.Times_Nr = GetRunningTimesNr(*c, user_nr);
            // The project and the task are read only when an entry runs, which saves two queries
            // otherwise.
            if (running.Times_Nr.empty()) return running;
            running.Project_Nr = GetRunningProjectNr(*c, user_nr);
            const std::string todo = GetRunningTodoNr(*c, user_nr);
            if (!HLCheckGuidEmpty(todo)) running.Todo_Nr = todo;
            return running;
        };
}

bool THLTimeMeasureDialogsQt::ShowHistoryEdit(THLDialogOwner owner, const std::string& projectNr,
                                              const std::string& timesNr, const std::string& text, bool atStart) {
    // HistoryEdit answers false until the installer sets it, so the dialog then counts as
    // cancelled.
    return HistoryEdit(Owner(owner), projectNr, timesNr, text, atStart);
}

bool THLTimeMeasureDialogsQt::ShowTimeEdit(THLDialogOwner owner, const std::string& timesNr, const std::string& text) {
    // The hl:: is needed: inside the class the method of the same name hides the free function.
    // The same holds for CheckProjectProgress below.
    return hl::ShowTimeEdit(Owner(owner), timesNr, text, acpNone, true, Env);
}

bool THLTimeMeasureDialogsQt::IsActiveForm(THLTimeMeasureDialog dialog) {
    const QWidget* active = QApplication::activeModalWidget();
    if (!active) return false;
    // The time-entry dialog is known by its class; any other value of the enum is taken as the
    // history entry dialog.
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
    return ProjectPicker(Owner(owner), caption, prompt, clientNr, projectNr);
}

bool THLTimeMeasureDialogsQt::PickClient(THLDialogOwner owner, const std::string& caption, const std::string& prompt,
                                         std::string& clientNr) {
    // OK with no client chosen counts as cancelled, so after true clientNr is never empty.
    return ShowClientPicker(Owner(owner), HLPickerEnvironmentOf(Env.Context, Env.Connection), clientNr, {}, prompt,
                            caption, std::string()) &&
           !clientNr.empty();
}

void THLTimeMeasureDialogsQt::LockSession() {
    // Asks the systemd login manager to lock the session and goes on without waiting for the
    // command.
    QProcess::startDetached("loginctl", {"lock-session"});
}

void THLTimeMeasureDialogsQt::LockWorkstation() {
    // Goes through the hook so that a test can lock nothing. The hook must not be empty, as
    // calling an empty std::function throws.
    Lock();
}

} // namespace hl
