#pragma once
// The task dialog's rules without its widgets: a new task with its presets, an existing task read (the assignee's
// first opening marks it read), whether the dialog is locked and why, when the save buttons are enabled, and the
// save with its checks and messages in order, the state note, the counters, the write and the broadcast; whether it
// opens modally, what its pages and buttons show, the state of its controls after a change, and its actions (the
// start-date rule, the state and progress rules, reopening, the text size, a new task package, the question to save
// first, the next new task, a template taken over).
#include "core/HLDateTime.h"
#include "core/HLEvent.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "funcs/HLFuncsRequestContext.h"
#include "model/HLObjectsTasks.h"

#include <array>
#include <cstddef>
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

// What shows when the dialog opens, by rights, modules and the template flag. The text page and the user fields
// always show.
struct THLTodoDialogShown {
    bool PageNotes = false, PageAttachments = false, PageTimes = false;
    bool SaveAndNew = false, Print = false, SendToOutlook = false, StartTodo = false, EditCategory = false;
    bool AddNoteOnStateChange = false; // "Neue Notiz anlegen"
    bool UserLine = false;             // the assignee, with "Aufgabe an anderen Mitarbeiter senden"
    bool TaskLines = false;            // dates, project, state, ID, needed time and the times page: tasks only
    bool TodoGroupLine = false;        // the task package: templates only
    bool Reminders = false;
    friend bool operator==(const THLTodoDialogShown&, const THLTodoDialogShown&) = default;
};

// What the controls hold beyond the record.
struct THLTodoDialogInputs {
    bool ClientFilter = false; // "Kundenfilter für Projekt" checked
    bool ShowToolbar = true;   // "Werkzeugleiste anzeigen" checked
    bool ReminderModified = false;
    bool OutlookModule = false; // the user's mail-client module
    std::string RunningTodo_Nr; // the user's running task
    bool ProjectPicked = false; // the project picker shows a text
};

// The state of the controls after a change.
struct THLTodoDialogStatus {
    std::string Caption, CancelCaption;
    bool Modified = false;
    bool SubjectInvalid = false, ProjectInvalid = false, TemplateLabel = false;
    bool ClientLine = false;
    bool EstimateVisible = false, NeededVisible = false, NeededEditable = false, TimestampsView = false;
    bool EditorToolbar = false, InsertPicture = false;
    bool Save = false, Print = false, Start = false, SendToOutlook = false;
    bool DateDoneLine = false, ReminderFrom = false, ReminderTill = false, Reopen = false, QuickNote = false;
    THLTodoLock Lock;
};

// The large-text message and the text-phrase check box.
struct THLTodoTextSize {
    std::string Message; // empty: the message is hidden
    bool PhraseEnabled = false, PhraseVisible = false;
    friend bool operator==(const THLTodoTextSize&, const THLTodoTextSize&) = default;
};
inline constexpr std::size_t kHLTodoLargeText = 0x80000, kHLTodoPhraseLimit = 1024;

// The dialog's controls as values: dates are date plus time of day; -1 is a combo without selection; an empty
// picker is an empty text.
struct THLTodoControls {
    std::string Subject, Project_Nr, User_Nr, Client_Nr, Creator_Nr, Todocategory_Nr, Todogroup_Nr, Taskstatecomment,
        Text;
    int Priority = -1, Textformat = -1, Taskstate = 0, Progress = 0, Todonumber = 0;
    TDateTime DateStart = 0, DateDue = 0, DateDone = 0, DateCreated = 0;
    int MinutesEstimated = 0, MinutesNeeded = 0;
    bool MinutesNeededEnabled = false;
    std::array<std::string, 5> Userdefined;
};

// Which list asks to save first: the notes list names "Notizen", the documents and times lists "Anhänge".
enum class THLTodoSaveFirstList { Notes, Documents, Times };

class THLTodoEditPresenter {
public:
    THLTodoEditPresenter(std::shared_ptr<const THLDesktopContext> context, THLADConnection& connection);
    THLTodoEditPresenter(const THLTodoEditPresenter&) = delete;
    THLTodoEditPresenter& operator=(const THLTodoEditPresenter&) = delete;

private:
    THLUserRequest fRequest; // the record acts for the window's user

public:
    THLObjectTaskDB Task;
    bool IsNewTask = false;
    // The done date as read, saved or reopened: a task done then stays locked until reopened; one marked done in
    // the dialog is saved first.
    TDateTime DatedoneAsRead = 0;
    bool AddNoteOnStateChange = true; // "Neue Notiz anlegen"
    THLDialogOwner Owner = nullptr;
    // The field a failed check puts the focus into ("subject", "project").
    THLEvent<void(const std::string& field)> FocusField;
    // Assigns the user to the project (the price group is asked over Owner); false when not done, which the save
    // reports and stops at. By default the assignment of the domain layer on the presenter's connection.
    std::function<bool(const std::string& project_nr, const std::string& user_nr)> AssignUserToProject =
        [this](const std::string& project_nr, const std::string& user_nr) {
            return AssignUserOnConnection(project_nr, user_nr);
        };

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

    // The record into the controls (the client is the project's).
    THLTodoControls DisplayData() const;
    // The controls into the record; true when it differs from the state read.
    bool GetData(const THLTodoControls& in);

    // Modal with the user setting for modal dialogs, for a new task, when forced, or for a template.
    static bool Modal(bool useModalDialogs, bool isNewTask, bool forceModal, bool isTemplate);
    THLTodoDialogShown Shown(bool outlookModule) const;
    THLTodoDialogStatus Status(const THLTodoDialogInputs& in) const;
    // No start date, or a due date before it: the start date becomes the due date (only with a due date).
    void DueDateRule();
    // Done (6): an empty done date becomes now, the progress 100.
    void StateChanged();
    // A progress above 0 lifts a state below 2 to 2 ("In Bearbeitung").
    void ProgressChanged();
    // The done task open again in state 2; the next save announces it as new.
    void Reopen();
    THLTodoTextSize CheckTextSize(std::size_t textLength) const;
    // "Neues Aufgabenpaket": the package under a new GUID; false when nothing was stored.
    bool NewTodoGroup(const std::string& name, std::string& todogroup_nr);
    // A list command that attaches to the task: while the task was never saved the command is refused (true) and
    // the question to save first is asked; Yes saves (through save when given) and the dialog stays open.
    bool RefuseBeforeFirstSave(THLTodoSaveFirstList list, const std::function<bool()>& save = nullptr);
    // "Speichern && Neu": a new task keeping project, client, assignee, category, task package and template flag.
    void PrepareNextNewTask(const THLTodoNewTask& kept);
    // The template's priority, subject, text, estimate and category taken over; false when it cannot be read.
    bool ApplyTemplate(const std::string& template_nr);

private:
    bool AssignUserOnConnection(const std::string& project_nr, const std::string& user_nr);
    std::shared_ptr<const THLDesktopContext> fContext;
    THLADConnection& fConnection;
    int fReadState = 0;
    std::string fReadStateComment;
    TDateTime Now() const;
    bool Has(const std::string& right) const;
};

} // namespace hl
