/*
 * Hooks a second command handler in front of the one the list commands already have. A call first
 * reaches ExecuteExtendedCommand, whose true ends it there and whose false passes it to the
 * earlier handler. The commands work on the focused row, the list's master client and project and,
 * for the transfer to the task store, the selected rows. New and edit go through action methods
 * that check rights and read-only state before the dialog opens; the list is read again after
 * certain successful dialogs.
 */
#include "screens/tasks/HLTodoMailExt.h"

#include "core/HLRunTime.h"
#include "data/HLDBRightNames.h"
#include "exchange/HLImportMail.h"
#include "exchange/HLImportMailDialogs.h"
#include "model/HLFuncsNotifications.h"
#include "model/HLFuncsProjectChecks.h"
#include "model/HLItemChanged.h"
#include "screens/tasks/HLTodoInteraction.h"
#include "screens/tasks/HLTodoRows.h"
#include "ui/qdListViewNodeRecords.h"

namespace hl {

// Without a ";" find returns npos and substr gives the whole text; "a;b" gives "a", and an empty
// filter stays empty.
std::string HLTodoTemplateUserOf(const std::string& filterUser) {
    return filterUser.substr(0, filterUser.find(';'));
}

std::string HLTodoReminderTable(THLTodoNodeType type) {
    return type == nttdUser ? "users" : type == nttdProject ? "projects" : "todo";
}

// The earlier handler is moved into the lambda before RunOther is assigned anew, so it stays
// reachable as the fallback. The lambda keeps a pointer to this object, which therefore has to
// stay alive and in place as long as commands may call RunOther.
THLTodoListExt::THLTodoListExt(THLTodoListCommands& commands, TqdHLListCore& core, TqdHLTreeTodoBase& list,
                               THLTodoExtServices services)
    : fCommands(commands), fCore(core), fList(list), fServices(std::move(services)) {
    commands.RunOther = [this, other = std::move(commands.RunOther)](THLTodoCommandCall& call) {
        return ExecuteExtendedCommand(call) || other(call);
    };
}

// Group rows for users or projects are skipped even when selected, as are task rows without a
// number. The result follows the order of the nodes, not the order of selecting.
std::vector<std::string> THLTodoListExt::SelectedTasks() const {
    std::vector<std::string> out;
    for (const THLTreeNode* n : fCore.Nodes().All()) {
        const TTodoRec* rec = HLTodoRecOf(n);
        if (n->Selected && rec && rec->Nodetype == nttdTodo && !rec->todo_nr.empty()) out.push_back(rec->todo_nr);
    }
    // The focused row counts only when no task was selected: with just a project row selected and
    // the focus on a task, that task is returned.
    const TTodoRec* focused = HLTodoRecOf(fCore.Nodes().Find(fCore.FocusedKey()));
    if (out.empty() && focused && focused->Nodetype == nttdTodo && !focused->todo_nr.empty())
        out.push_back(focused->todo_nr);
    return out;
}

bool THLTodoListExt::ExecuteActionEdit(std::string todo_nr) {
    if (!fList.HasRight(hlrights::ViewTodos) || fCore.HasOption(hlopActionDisabledEdit) || fCore.ReadOnly) return false;
    if (todo_nr.empty()) todo_nr = fCore.FocusedKey();
    // Only a record known to be a different kind of row is refused. A task number with no record
    // in the list still opens the dialog, so tasks not loaded here can be edited.
    const TTodoRec* rec = HLTodoRecOf(fCore.Nodes().Find(todo_nr));
    if (todo_nr.empty() || (rec && rec->Nodetype != nttdTodo) || !Dialogs.ShowTodoEdit) return false;
    const bool result = (*Dialogs.ShowTodoEdit)(todo_nr, THLTodoNewTask());
    // The list is read again only with modal dialogs switched on; the result is returned either
    // way.
    if (result && Dialogs.UseModalDialogs) fCore.Read(todo_nr);
    return result;
}

// Checks no rights itself; the two callers do that first, each with its own right. The number is
// cleared so that the dialog starts a new task and the caller never gets back an old number. The
// list is read only if the dialog saved and returned a number.
bool THLTodoListExt::NewTask(std::string& todo_nr, bool templateCommand) {
    todo_nr.clear();
    if (!Dialogs.ShowTodoEdit) return false;
    const bool result = (*Dialogs.ShowTodoEdit)(todo_nr, fCommands.NewTaskPresets(templateCommand));
    if (result && !todo_nr.empty()) fCore.Read(todo_nr);
    return result;
}

bool THLTodoListExt::ExecuteActionNew(std::string& todo_nr) {
    if (!fList.HasRight(hlrights::NewTodo) || fCore.HasOption(hlopActionDisabledNew) || fCore.ReadOnly) return false;
    return NewTask(todo_nr, false);
}

bool THLTodoListExt::ExecuteActionNewTemplate(std::string& todo_nr) {
    if (!fList.HasRight(hlrights::NewTodoTemplate) || fCore.HasOption(hlopActionDisabledNew) || fCore.ReadOnly)
        return false;
    return NewTask(todo_nr, true);
}

// The result tells whether the command was dealt with, not whether it succeeded: pmctNew without
// the right to create tasks still returns true, which keeps the earlier handler from running it as
// well.
bool THLTodoListExt::ExecuteExtendedCommand(THLTodoCommandCall& call) {
    // A task named in the call goes before the focused row. Client and project values below still
    // come from the focused row or the masters.
    const std::string todo_nr = call.Todo_Nr.empty() ? fCore.FocusedKey() : call.Todo_Nr;
    const TTodoRec* focused = HLTodoRecOf(fCore.Nodes().Find(fCore.FocusedKey()));
    // The list's master wins; the row's value is used only where the master is empty.
    const auto pick = [](const std::string& master, const std::string& row) {
        return HLCheckGuidEmpty(master) ? row : master;
    };
    // A command whose dialog the window did not give goes on to the handler before.
    switch (call.Command) {
    case pmctNew: {
        if (!Dialogs.ShowTodoEdit) return false;
        std::string nr;
        ExecuteActionNew(nr);
        return true;
    }
    case pmctEdit:
        if (!Dialogs.ShowTodoEdit) return false;
        ExecuteActionEdit(todo_nr);
        return true;
    case pmctNewTemplate: {
        if (!Dialogs.ShowTodoEdit) return false;
        std::string nr;
        ExecuteActionNewTemplate(nr);
        return true;
    }
    case pmctNewFromtemplate: {
        if (!Dialogs.PickTemplate) return false;
        const std::string user = HLTodoTemplateUserOf(fList.FilterUser_Nr);
        const std::string project = pick(fList.MasterProject_Nr, focused ? focused->project_nr : std::string());
        // A project that isn't open for tasks ends the command before the picker appears, with
        // call.Value emptied. Without a project there is nothing to check and the picker opens
        // directly.
        if (!HLCheckGuidEmpty(project) &&
            !CheckProjectOpenForTasks(fServices.Ops.Owner, project, true, fServices.Ops.Connection)) {
            call.Value.clear();
            return true;
        }
        std::string chosen;
        if ((*Dialogs.PickTemplate)(user, chosen)) CreateTasksFromTemplate(fServices.Ops, chosen, project, user);
        return true;
    }
    case pmctTimeAdd: {
        if (!Dialogs.ShowTimeAdd) return false;
        const std::string client = pick(fList.MasterClient_Nr, focused ? focused->client_nr : std::string());
        const std::string project = pick(fList.MasterProject_Nr, focused ? focused->project_nr : std::string());
        // On a user or project row the task stays empty, so the time entry gets just the client
        // and project.
        const std::string task = focused && focused->Nodetype == nttdTodo ? focused->todo_nr : std::string();
        (*Dialogs.ShowTimeAdd)(client, project, task, fServices.Ops.User.UserNr, Dialogs.Now());
        // the chart attached to the list is drawn again with the status (HLTodoConnectChart)
        if (fList.ChartMode != 2) fCommands.DisplayStatus();
        return true;
    }
    case pmctSendTasksToOutlook: {
        const THLMailImportContext ctx{fServices.Ops.Connection, fServices.Ops.User, fServices.Ops.Owner};
        HLSendTodosToStore(ctx, fServices.TaskStore, SelectedTasks(), Dialogs.Ask, Dialogs.ShowMessage);
        return true;
    }
    case pmctReminderAdd:
        if (!Dialogs.ReminderAdd) return false;
        if (focused) {
            const std::string key = focused->Nodetype == nttdUser      ? focused->user_nr
                                    : focused->Nodetype == nttdProject ? focused->project_nr
                                                                       : focused->todo_nr;
            (*Dialogs.ReminderAdd)(HLTodoObjectText(*focused), key, HLTodoReminderTable(focused->Nodetype));
        }
        return true;
    case pmctEditClient:
        if (!Dialogs.EditClient) return false;
        // The list is read again once the dialog returns true, regardless of UseModalDialogs.
        if (focused && !focused->client_nr.empty() && (*Dialogs.EditClient)(focused->client_nr)) fCore.Read(todo_nr);
        return true;
    case pmctEditProject:
        if (!Dialogs.EditProject) return false;
        if (focused && !focused->project_nr.empty() && (*Dialogs.EditProject)(focused->project_nr)) fCore.Read(todo_nr);
        return true;
    default:
        return false;
    }
}

void HLSendTodosToStore(const THLMailImportContext& ctx, const THLTaskStore& store,
                        const std::vector<std::string>& tasks, const std::function<bool(const std::string&)>& ask,
                        const std::function<void(const std::string&)>& show) {
    if (tasks.empty()) return;
    // Tested before the question, so the user doesn't confirm a transfer that can't start.
    if (!store.Available()) {
        if (show) show(HLMailStoreNotAvailableMessage());
        return;
    }
    const std::string question = tasks.size() == 1 ? "Möchten Sie die Aufgabe in die Mailablage übertragen?"
                                                   : "Möchten Sie die " + std::to_string(tasks.size()) +
                                                         " markierten Aufgaben in die Mailablage übertragen?";
    if (!ask || !ask(question)) return;
    std::string list;
    // The numbers are joined with ";" between them and none at the ends: three tasks a, b and c
    // give "a;b;c".
    for (const std::string& t : tasks) list += (list.empty() ? "" : ";") + t;
    const THLImportSummary summary = HLSendTasksToStore(ctx, store, list);
    if (show) show(summary.Text("Die Aufgaben wurden übertragen."));
}

} // namespace hl
