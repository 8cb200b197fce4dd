// The time-measurement commands of a time-entry list: starting and stopping the focused row's project or task
// (directly or through the project manager's broadcast), the running entry's operations and ending another user's
// running entry.
#include "core/HLFuncsPassword.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLFuncsProjectChecks.h"
#include "screens/timestamps/HLTimestampsCommandTopics.h"

namespace hl {

namespace {

// Client, user, location and footer rows, among others, do not qualify as something to start or
// stop.
bool IsProjectRow(const TTimestampRec& rec) {
    return rec.nodetype == nttsTimestamp || rec.nodetype == nttsProjekt || rec.nodetype == nttsTeilprojekt ||
           rec.nodetype == nttsTodo;
}

} // namespace

// The test for an empty running number keeps a row without a project from matching when nothing is
// running. A true result also guarantees that rec is not null, which the stop command relies on.
bool THLTimestampsTimingCommands::IsRunningProject(const TTimestampRec* rec) const {
    return rec && !Facts.RunningProject_Nr.empty() && rec->project_nr == Facts.RunningProject_Nr;
}

// Offered when there is something to start that is not already running: the focused row's project,
// else the list's master project, else its parent project. With A running, a focused row of A and
// master project B, the first test fails and the second one offers the start.
bool THLTimestampsTimingCommands::StartOffered(const TTimestampRec* rec) const {
    const std::string& running = Facts.RunningProject_Nr;
    if (rec && IsProjectRow(*rec) && (running.empty() || rec->project_nr != running)) return true;
    if (!fList.MasterProject_Nr.empty() && fList.MasterProject_Nr != running) return true;
    return !fList.MasterParent_Project_Nr.empty() && fList.MasterParent_Project_Nr != running;
}

// The handlers stored in the table capture this, so this object must live at least as long as the
// table uses them.
void THLTimestampsTimingCommands::Register(THLTimestampsCommandTable& table) {
    for (int id : {pmctsStartProject, pmctsStartProjectRetroactively, pmctsStartProjectWithComment}) {
        THLTimestampsCommand& start = table.At(id);
        // The focused row is tested before its project state is read; StartInstalled, which comes
        // earlier, accepts null. Unlike Visible, Enabled therefore needs a focused row.
        start.Enabled = [this](const THLTimestampsCommandState& s) {
            return StartInstalled(s.Focused) && Has(hlrights::StartProjects) && !Facts.BuiltInAdmin && !s.ReadOnly &&
                   s.Focused && CheckProjectStateOpenForTimestamps(nullptr, User(), s.Focused->projectstate, false) &&
                   StartOffered(s.Focused);
        };
        // With the hltsActions column available the start commands are hidden, as that column has
        // its own start and stop menu.
        start.Visible = [this](const THLTimestampsCommandState& s) {
            return (Has(hlrights::StartProjects) || Has(hlrights::StartTodos)) &&
                   !fList.ColumnsAvailable.Contains(hltsActions) && StartOffered(s.Focused);
        };
        start.Run = [this, id](THLTimestampsCommandCall&) {
            StartCommand(id);
            AfterTiming();
        };
    }
    THLTimestampsCommand& stop = table.At(pmctsStopProject);
    // IsRunningProject has to stand before IsProjectRow: it rejects a missing focused row, which
    // the next call dereferences.
    stop.Enabled = [this](const THLTimestampsCommandState& s) {
        return (ViaProjectManager() || Services.TimeMeasurement.StopProject) && Has(hlrights::StartProjects) &&
               !Facts.BuiltInAdmin && !s.ReadOnly && IsRunningProject(s.Focused) && IsProjectRow(*s.Focused);
    };
    // The broadcast takes precedence over the installed service when the list is set to work
    // through the project manager.
    stop.Run = [this](THLTimestampsCommandCall&) {
        if (ViaProjectManager())
            Broadcast(hlitStopProject, hlicsNone);
        else if (Services.TimeMeasurement.StopProject)
            (*Services.TimeMeasurement.StopProject)();
        AfterTiming();
    };
    // The three corrections share one handler, which passes the command id on so that the service
    // can tell them apart.
    for (int id : {pmctsCancelTimestamp, pmctsMoveTimestamp, pmctsShortenTimestamp}) {
        THLTimestampsCommand& correction = table.At(id);
        correction.Enabled = [this](const THLTimestampsCommandState&) {
            return static_cast<bool>(Services.TimeMeasurement.RunningTimestamp);
        };
        correction.Run = [this](THLTimestampsCommandCall& call) {
            // Without the number of an entry, or without the service, nothing is done and the
            // status is not refreshed.
            if (call.Guid_nr.empty() || !Services.TimeMeasurement.RunningTimestamp) return;
            (*Services.TimeMeasurement.RunningTimestamp)(call.Command);
            AfterTiming();
        };
    }
    THLTimestampsCommand& end = table.At(pmctsTimestampEnd);
    end.Enabled = [this](const THLTimestampsCommandState& s) {
        return Services.TimeMeasurement.EndTimestamp && s.Selected == 1 && s.EntryKey && !s.ReadOnly && s.Edit &&
               Has(hlrights::EditTimestampsOfOthers);
    };
    end.Run = [this](THLTimestampsCommandCall& call) {
        // The hook is tested before it is called, and the list is read again only when the service
        // reports success. The running entry is then read anew as well.
        call.Reread = Services.TimeMeasurement.EndTimestamp && (*Services.TimeMeasurement.EndTimestamp)(call.Guid_nr);
        if (call.Reread) ReadRunning();
    };
}

bool THLTimestampsTimingCommands::ViaProjectManager() const {
    return fList.OptionsExt.Contains(hltsStartStopViaProjectmanager);
}

bool THLTimestampsTimingCommands::StartInstalled(const TTimestampRec* rec) const {
    // a task is always started here; a project without one by the project manager's broadcast when it answers
    const bool task = rec && !rec->todo_nr.empty() && rec->todo_nr != HLEmptyGuid;
    return static_cast<bool>(Services.TimeMeasurement.StartProject) || (ViaProjectManager() && !task);
}

void THLTimestampsTimingCommands::AfterTiming() {
    // The running project is read first, so the status is displayed after the facts have been
    // renewed.
    ReadRunning();
    DisplayStatus();
}

// Takes the project and task from the focused row, or the list's own project when no row has the
// focus, then either broadcasts the start or calls the installed service. Only the service path
// asks for a comment and passes the task on.
void THLTimestampsTimingCommands::StartCommand(int pmcmd) {
    const TTimestampRec* focused = SelectedData();
    std::string project, todo;
    if (focused) {
        project = focused->project_nr;
        // HLEmptyGuid is turned into an empty text, so the later tests for a task need only check
        // for empty.
        todo = focused->todo_nr == HLEmptyGuid ? std::string() : focused->todo_nr;
    } else {
        project = !fList.MasterProject_Nr.empty() ? fList.MasterProject_Nr : fList.MasterParent_Project_Nr;
    }
    if (fList.OptionsExt.Contains(hltsStartStopViaProjectmanager) && todo.empty()) {
        static constexpr THLItemType kItems[] = {hlitStartProject, hlitStartProjectRetroactively,
                                                 hlitStartProjectWithComment};
        // The command id is the index into kItems, so the three start commands must have
        // consecutive ids in the order of the table: pmctsStartProject gives 0, and an id two
        // higher gives hlitStartProjectWithComment.
        Broadcast(kItems[pmcmd - pmctsStartProject], hlicsNone, project);
        return;
    }
    std::string comment;
    if (pmcmd == pmctsStartProjectWithComment) {
        const std::string caption = todo.empty() ? "Projekt mit Kommentar starten" : "Aufgabe mit Kommentar starten";
        // A missing or cancelled input ends the command before anything is started.
        if (!Services.Input.InputMemo ||
            !Services.Input.InputMemo(caption, "Kommentar", "Memo_TqdHLTreeTimestampsBase_Comment", comment))
            return;
    }
    // The status is displayed here only after a successful start; the command's Run handler calls
    // AfterTiming in either case.
    if (Services.TimeMeasurement.StartProject &&
        (*Services.TimeMeasurement.StartProject)(project, todo, comment, pmcmd == pmctsStartProjectRetroactively))
        DisplayStatus();
}

} // namespace hl
