#pragma once
// The task list that screens place: its new and edit actions open the task dialog, and the commands that reach
// dialogs of other areas (a new task from a template, a time entry, the transfer of tasks to the mail program's task
// folder, the reminder, the client and project dialogs) are carried out here. The dialogs are members of
// THLTodoExtDialogs, filled by the widgets; a command whose dialog is unset goes on to the handler before.
#include "core/HLDateTime.h"
#include "core/HLHook.h"
#include "core/qdHLDialogsExt.h"
#include "model/HLFuncsProjectOps.h"
#include "platform/mail/HLMailStore.h"
#include "screens/tasks/HLTodoListCommands.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hl {

struct THLMailImportContext;

struct THLTodoExtDialogs {
    // The task dialog for a task (new: todo_nr empty, given back), with the presets of a new one; true when saved.
    std::optional<THLHook<bool(std::string& todo_nr, const THLTodoNewTask& presets)>> ShowTodoEdit;
    // The template picker for the user: true with the chosen template or task package.
    std::optional<THLHook<bool(const std::string& user_nr, std::string& todo_nr)>> PickTemplate;
    // The manual time entry, a new reminder, the client's and the project's dialog.
    std::optional<THLHook<void(const std::string& clientNr, const std::string& projectNr, const std::string& todoNr,
                               const std::string& userNr, TDateTime when)>>
        ShowTimeAdd;
    std::optional<THLHook<void(const std::string& objectText, const std::string& key, const std::string& table)>>
        ReminderAdd;
    std::optional<THLHook<bool(const std::string& client_nr)>> EditClient;
    std::optional<THLHook<bool(const std::string& project_nr)>> EditProject;
    // a yes/no question and the summary of a transfer, on the program's window unless the widget names its own
    std::function<bool(const std::string& question)> Ask = [](const std::string& question) {
        return HLShowQuestionOnForm(nullptr, question);
    };
    std::function<void(const std::string& text)> ShowMessage = [](const std::string& text) {
        HLShowInfoMessageOnForm(nullptr, text);
    };
    std::function<TDateTime()> Now = [] { return ::hl::Now(); }; // the clock
    bool UseModalDialogs = false; // the user setting: the list is read again after an edit
};

// What the extended commands reach besides the dialogs: the database, the acting user and the task store.
struct THLTodoExtServices {
    THLOpsContext Ops;
    THLTaskStore TaskStore{std::string()};
};

class THLTodoListExt {
public:
    // Puts the actions and commands in front of the commands' handler; commands, core and list outlive it.
    THLTodoListExt(THLTodoListCommands& commands, TqdHLListCore& core, TqdHLTreeTodoBase& list,
                   THLTodoExtServices services);
    THLTodoExtDialogs Dialogs;

    bool ExecuteActionEdit(std::string todo_nr);
    bool ExecuteActionNew(std::string& todo_nr);
    bool ExecuteActionNewTemplate(std::string& todo_nr);
    // True when the command was one of the extended ones with its dialog given (whatever its outcome).
    bool ExecuteExtendedCommand(THLTodoCommandCall& call);
    // The selected tasks, else the focused one.
    std::vector<std::string> SelectedTasks() const;

private:
    bool NewTask(std::string& todo_nr, bool templateCommand);
    THLTodoListCommands& fCommands;
    TqdHLListCore& fCore;
    TqdHLTreeTodoBase& fList;
    THLTodoExtServices fServices;
};

// The tasks written into the mail program's task folder after the question (one task or "the n marked tasks"),
// then the summary; a store that is not reachable says so and asks nothing. Either dialog may be empty: no
// question means no transfer.
void HLSendTodosToStore(const THLMailImportContext& ctx, const THLTaskStore& store,
                        const std::vector<std::string>& tasks, const std::function<bool(const std::string&)>& ask,
                        const std::function<void(const std::string&)>& show);

// The user of a new task from a template: the list's user filter up to its first ";".
std::string HLTodoTemplateUserOf(const std::string& filterUser);
// The reminder's table for a row: "users" for a user row, "projects" for a project row, else "todo".
std::string HLTodoReminderTable(THLTodoNodeType type);

} // namespace hl
