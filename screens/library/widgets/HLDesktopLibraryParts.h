#pragma once
// The parts of the desktop library, one file each by the areas they reach (the areas' headers do not all go into one
// file): what every part works with, and each part's installation, its check and what it takes back.
#include "model/HLFuncsTimeMeasure.h"
#include "platform/HLPhoneLine.h"
#include "screens/clients/HLContactDialog.h"
#include "screens/library/widgets/HLDesktopLibrary.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace hl {

class TqdHLCTIDesktopActions;

struct THLDesktopLibrary::TState {
    TState();
    ~TState();
    std::shared_ptr<const THLDesktopContext> Context;
    THLDesktopLibraryEdges Edges;
    THLDesktopTelephonyProvider DesktopTelephony;
    std::unique_ptr<TqdHLCTIDesktopActions> CTIActions;
    std::unique_ptr<THLCTI> CTI;
    THLTimeSession Session;

    THLADConnection* Connection() const;
    // What the time measurement acts with: the desktop's connection, user and settings; none without them.
    std::optional<THLTimeContext> Time(QWidget* owner);
    // The project started for the desktop's user, with the task when one is given, the comment written into the
    // entry, the retroactive start offered when asked; true when it runs.
    bool Start(QWidget* owner, const std::string& project_nr, const std::string& todo_nr,
               const std::string& comment = std::string(), bool retroactively = false);
};

// The contact dialog's environment on the library's context.
THLContactDialogEnvironment HLLibraryContactEnv(const THLDesktopLibrary::TState& s);

// The projects area: the other areas' windows of the project list and of the extended time-entry lists (reminder,
// billing), the project dialog's client and price-table
// dialogs, the project selection dialog behind every project picker.
void HLLibraryInstallProjects(THLDesktopLibrary::TState& s);
void HLLibraryRemoveProjects();
bool HLLibraryProjectListWindows(const THLDesktopLibrary::TState& s);
// The tasks and notes: the start of a task from its dialog and from the task lists of the project and client
// dialogs, their stop, the running entry's corrections and the running task they mark, the same time measurement
// for the time-entry and project lists with the end of another user's running entry; the note dialog's printout,
// new contact and reminder.
void HLLibraryInstallTasksAndNotes(THLDesktopLibrary::TState& s);
bool HLLibraryTaskStart(const THLDesktopLibrary::TState& s);
bool HLLibraryNoteDialog(const THLDesktopLibrary::TState& s);
// The user and workgroup lists' dialogs in every window, the user picker's new user; the user dialog's telephony
// switch restarts the line.
void HLLibraryInstallUsers(THLDesktopLibrary::TState& s);
void HLLibraryRemoveUsers();
bool HLLibraryUsers(const THLDesktopLibrary::TState& s);
// The telephony core over the line layer, behind every "Anrufen", and the call log's line and windows, on the
// context's services (a new contact for the number only with the telephony's desktop actions).
void HLLibraryInstallTelephony(THLDesktopLibrary::TState& s);
void HLLibraryRemoveTelephony(const THLDesktopLibrary::TState& s);
bool HLLibraryTelephony(const THLDesktopLibrary::TState& s);

// The domain layer's questions answered with the desktop's dialogs and time measurement: the task services (the
// running task's stop, the done dialog), the assignment services (the price-group dialog) and the lists' start
// requests (quick start among them). The check adds the name of each one not installed.
void HLLibraryInstallDomainServices(THLDesktopLibrary::TState& s);
void HLLibraryRemoveDomainServices();
void HLLibraryDomainServices(std::vector<std::string>& missing);

} // namespace hl
