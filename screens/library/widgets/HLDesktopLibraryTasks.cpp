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
#include "screens/timestamps/widgets/qdHLTimeMeasureDialogs.h"
#include "ui/lists/widgets/FormHLBaseInputDialog.h"

namespace hl {

namespace {

// The correction of the running entry, with what it asks first: the question of the discard, the project it is
// rebooked to, the end it is shortened to, the split dialog.
void CorrectRunningEntry(THLDesktopLibrary::TState& s, QWidget* owner, THLRunningCorrection correction) {
    const std::optional<THLTimeContext> time = s.Time(owner);
    if (!time) return;
    switch (correction) {
    case THLRunningCorrection::Discard:
        DiscardRunningTimestamp(*time);
        break;
    case THLRunningCorrection::Rebook: {
        std::string project;
        if (HLTimeMeasureDialogs()->PickProject(
                owner, "Zeitstempel umbuchen",
                "Bitte wählen Sie ein Projekt zum dem der Zeitstempel umgebucht werden soll.", std::string(),
                project) &&
            !project.empty())
            RebookRunningTimestamp(*time, project);
        break;
    }
    case THLRunningCorrection::Shorten: {
        TDateTime end = Now();
        if (InputDateTime(owner, "Zeitstempel kürzen", "Endzeitpunkt:", end)) ShortenRunningTimestamp(*time, end);
        break;
    }
    case THLRunningCorrection::Split:
        SplitRunningTimestamp(*time);
        break;
    }
}

// Another user's running entry ended after the question at the end the user enters.
bool EndOtherUsersEntry(THLDesktopLibrary::TState& s, QWidget* owner, const std::string& times_nr) {
    const std::optional<THLTimeContext> time = s.Time(owner);
    return time && StopOtherUsersTimestamp(*time, times_nr, [owner](TDateTime start, TDateTime& end) {
               return InputDateTime(owner, "Endzeit ändern", "Datum/Zeit", end,
                                    "Gestartet am:\n" + DateTimeToStr(start));
           });
}

} // namespace

void HLLibraryInstallTasksAndNotes(THLDesktopLibrary::TState& s) {
    // time entries dragged onto a task of a task list go to its project and task
    s.Context->Services->MoveTimeEntries = [](const THLListDrag& drag, const std::string& project_nr,
                                              const std::string& todo_nr) {
        return HLTimestampsDropOnProject(drag, project_nr, todo_nr);
    };
    // the task dialog's "Starten" and the start commands of the task lists in the project and client dialogs
    THLDesktopServices& services = *s.Context->Services;
    services.StartTask = [&s](QWidget* owner, const std::string& project_nr, const std::string& todo_nr,
                              const std::string& comment, bool retroactively) {
        return s.Start(owner, project_nr, todo_nr, comment, retroactively);
    };
    // their "Aufgabe stoppen", the running entry's corrections and the mark of the running task
    services.StopTask = [&s](QWidget* owner) {
        if (const std::optional<THLTimeContext> time = s.Time(owner)) StopProject(*time);
    };
    // the corrections of the running entry for every list, and the end of another user's entry
    services.CorrectRunning = [&s](QWidget* owner, THLRunningCorrection correction) {
        CorrectRunningEntry(s, owner, correction);
    };
    services.EndOtherEntry = [&s](QWidget* owner, const std::string& times_nr) {
        return EndOtherUsersEntry(s, owner, times_nr);
    };
    services.RunningTask = [&s] {
        if (!s.Connection() || s.Context->User.UserNr().empty()) return std::string();
        const std::string todo = GetRunningTodoNr(*s.Connection(), s.Context->User.UserNr());
        return HLCheckGuidEmpty(todo) ? std::string() : todo;
    };
    // the note dialog's printout, new contact and reminder
    services.PrintNote = [&s](QWidget* owner, const std::string& note_nr) {
        THLTodoDialogEnv env;
        env.Context = s.Context;
        env.Connection = s.Connection();
        PrintNote(owner, note_nr, env);
    };
    services.NewContactName = [&s](QWidget* owner, const std::string& client_nr) {
        std::string contact;
        if (client_nr.empty() ||
            !ShowContactEdit(owner, contact, client_nr, true, std::string(), HLLibraryContactEnv(s)) || contact.empty())
            return std::string();
        return HLGetContactnameExt(contact, true, false, false, false, s.Connection());
    };
}

bool HLLibraryTaskStart(const THLDesktopLibrary::TState& s) {
    const THLDesktopServices& services = *s.Context->Services;
    return services.StartTask && services.StopTask && services.RunningTask && services.CorrectRunning &&
           services.EndOtherEntry;
}

bool HLLibraryNoteDialog(const THLDesktopLibrary::TState& s) {
    const THLDesktopServices& services = *s.Context->Services;
    return services.PrintNote && services.NewContactName && services.NewReminder;
}

} // namespace hl
