#pragma once
// The task dialog's rules without its widgets: a new task with its presets, an existing task read (the assignee's
// first opening marks it read), whether the dialog is locked and why, when the save buttons are enabled, and the
// save with its checks and messages in order, the state note, the counters, the write and the broadcast.
#include "core/HLDateTime.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "model/HLObjectsTasks.h"

#include <functional>
#include <memory>
#include <string>

namespace hl {

class THLADConnection;
struct THLDesktopContext;

// The presets of a new task.
struct THLTodoNewTask {
    std::string Project_Nr, User_Nr, Client_Nr, Todocategory_Nr, Todogroup_Nr;
    int Priority = 3;
    bool IsTemplate = false;
    TDateTime DateDue = 0;
    int Textformat = -1; // the user parameter "Textformat"; -1: none stored
};

// What locks the dialog.
struct THLTodoLock {
    bool ReadOnly = false;
    bool ProjectMessage = false; // the lock comes from the project's state: the message shows
    friend bool operator==(const THLTodoLock&, const THLTodoLock&) = default;
};
inline constexpr const char* kHLTodoLockedProjectText =
    "Aufgaben von abgeschlossenen/abgerechneten Projekten können nicht mehr bearbeitet werden.";

class THLTodoEditPresenter {
public:
    THLTodoEditPresenter(std::shared_ptr<const THLDesktopContext> context, THLADConnection& connection);
    THLObjectTaskDB Task;
    bool IsNewTask = false;
    bool AddNoteOnStateChange = true; // "Neue Notiz anlegen"
    THLDialogOwner Owner = nullptr;
    // The field a failed check puts the focus into ("subject", "project").
    std::function<void(const std::string& field)> FocusField;
    // Assigns the user to the project (the price group is asked there); false when not done.
    std::function<bool(const std::string& project_nr, const std::string& user_nr)> AssignUserToProject;

    // A new task under a new GUID (given back in todo_nr when empty) with the presets.
    bool InitNewTask(std::string& todo_nr, const THLTodoNewTask& presets);
    // False when the task cannot be read.
    bool ReadTask(const std::string& todo_nr);
    // The project's state (-1: no project).
    THLTodoLock Lock(int projectState) const;
    int ProjectState() const;
    // The save buttons: a subject, the edit right, not locked, and something changed.
    bool SaveEnabled(bool locked, bool reminderModified) const;
    // The checks in order, the state note, the counters, the write; true when the task was written.
    bool SaveData();

private:
    std::shared_ptr<const THLDesktopContext> fContext;
    THLADConnection& fConnection;
    int fReadState = 0;
    std::string fReadStateComment;
    TDateTime Now() const;
    bool Has(const std::string& right) const;
};

} // namespace hl
