#include "screens/library/widgets/HLDesktopLibraryParts.h"

#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "screens/clients/widgets/FormContactEdit.h"
#include "screens/history/widgets/FormNoteEdit.h"
#include "screens/tasks/HLTodoCommands.h"
#include "screens/tasks/HLTodoListCommands.h"
#include "screens/tasks/widgets/FormTodoEdit.h"
#include "screens/tasks/widgets/HLTodoPrintForms.h"
#include "screens/timestamps/HLTimestampsCommands.h"
#include "ui/lists/widgets/FormHLBaseInputDialog.h"

namespace hl {

namespace {

// The running entry's correction of a task list's command, with what it asks first: the question of the discard,
// the project it is rebooked to, the end it is shortened to, the split dialog.
void CorrectRunningEntry(THLDesktopLibrary::TState& s, QWidget* owner, int command) {
    const std::optional<THLTimeContext> time = s.Time(owner);
    if (!time) return;
    switch (command) {
    case pmctCancelTimestamp:
        DiscardRunningTimestamp(*time);
        break;
    case pmctMoveTimestamp: {
        std::string project;
        if (HLTimeMeasureDialogs()->PickProject(
                owner, "Zeitstempel umbuchen",
                "Bitte wählen Sie ein Projekt zum dem der Zeitstempel umgebucht werden soll.", std::string(),
                project) &&
            !project.empty())
            RebookRunningTimestamp(*time, project);
        break;
    }
    case pmctShortenTimestamp: {
        TDateTime end = Now();
        if (InputDateTime(owner, "Zeitstempel kürzen", "Endzeitpunkt:", end)) ShortenRunningTimestamp(*time, end);
        break;
    }
    case pmctSplittTimestamp:
        SplitRunningTimestamp(*time);
        break;
    default:
        break;
    }
}

} // namespace

void HLLibraryInstallTasksAndNotes(THLDesktopLibrary::TState& s) {
    // time entries dragged onto a task of a task list go to its project and task
    THLTodoListCommands::DefaultDropTimeEntries() = [](const THLListDrag& drag, const std::string& project_nr,
                                                       const std::string& todo_nr) {
        return HLTimestampsDropOnProject(drag, project_nr, todo_nr);
    };
    // the task dialog's "Starten" and the start commands of the task lists in the project and client dialogs
    HLTodoDialogHooks().StartTodo = [&s](QWidget* owner, const std::string& project_nr, const std::string& todo_nr,
                                         const std::string& comment, bool retroactively) {
        return s.Start(owner, project_nr, todo_nr, comment, retroactively);
    };
    // their "Aufgabe stoppen", the running entry's corrections and the mark of the running task
    HLTodoDialogHooks().StopTodo = [&s](QWidget* owner) {
        if (const std::optional<THLTimeContext> time = s.Time(owner)) StopProject(*time);
    };
    HLTodoDialogHooks().RunningTimestamp = [&s](QWidget* owner, int command) {
        CorrectRunningEntry(s, owner, command);
    };
    HLTodoDialogHooks().RunningTodo = [&s] {
        if (!s.Connection() || s.Context->User.UserNr().empty()) return std::string();
        const std::string todo = GetRunningTodoNr(*s.Connection(), s.Context->User.UserNr());
        return HLCheckGuidEmpty(todo) ? std::string() : todo;
    };
    THLNoteEditHooks& hooks = HLNoteEditHooks();
    hooks.Print = [&s](QWidget* owner, const std::string& note_nr) {
        THLTodoDialogEnv env;
        env.Context = s.Context;
        env.Connection = s.Connection();
        PrintNote(owner, note_nr, env);
    };
    hooks.AddContact = [&s](QWidget* owner, const std::string& client_nr) {
        std::string contact;
        if (client_nr.empty() ||
            !ShowContactEdit(owner, contact, client_nr, true, std::string(), HLLibraryContactEnv(s)) || contact.empty())
            return std::string();
        return HLGetContactnameExt(contact, true, false, false, false, s.Connection());
    };
    hooks.Reminder = [&s](QWidget* owner, const THLNoteData& note) {
        HLLibraryNewReminder(s.Context, owner, "notes", note.note_nr, note.subject, note.Text);
    };
}

void HLLibraryRemoveTasksAndNotes() {
    THLTodoListCommands::DefaultDropTimeEntries() = nullptr;
    HLTodoDialogHooks() = {};
    HLNoteEditHooks() = {};
}

bool HLLibraryTaskStart() {
    const THLTodoDialogHooks& hooks = HLTodoDialogHooks();
    return hooks.StartTodo && hooks.StopTodo && hooks.RunningTimestamp && hooks.RunningTodo;
}

bool HLLibraryNoteDialog() {
    const THLNoteEditHooks& notes = HLNoteEditHooks();
    return notes.Print && notes.AddContact && notes.Reminder;
}

} // namespace hl
