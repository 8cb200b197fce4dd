#include "screens/library/widgets/HLDesktopLibraryParts.h"

#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "screens/clients/widgets/FormContactEdit.h"
#include "screens/history/widgets/FormNoteEdit.h"
#include "screens/tasks/HLTodoListCommands.h"
#include "screens/tasks/widgets/FormTodoEdit.h"
#include "screens/tasks/widgets/HLTodoPrintForms.h"
#include "screens/timestamps/HLTimestampsCommands.h"

namespace hl {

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
        HLLibraryNewReminder(*s.Context, owner, "notes", note.note_nr, note.subject);
    };
}

void HLLibraryRemoveTasksAndNotes() {
    THLTodoListCommands::DefaultDropTimeEntries() = nullptr;
    HLTodoDialogHooks() = {};
    HLNoteEditHooks() = {};
}

bool HLLibraryTaskStart() {
    return static_cast<bool>(HLTodoDialogHooks().StartTodo);
}

bool HLLibraryNoteDialog() {
    const THLNoteEditHooks& notes = HLNoteEditHooks();
    return notes.Print && notes.AddContact && notes.Reminder;
}

} // namespace hl
