// The task list's commands: the enabled and offered rules as tables over rights, options and the list's state, and
// the view commands' changes of the list model.
#include "screens/tasks/HLTodoCommands.h"

#include "core/HLFuncsPassword.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"

#include <gtest/gtest.h>

#include <functional>

namespace hl {

namespace {

// Two different ids, so a case turns the fixture's own task into a foreign one by assigning kOther
// to its user, its creator or both.
const std::string kMe = "{00000000-0000-4000-8000-000000000001}", kOther = "{00000000-0000-4000-8000-000000000002}";
// No database is opened by these tests, so this id names no stored project; it has to differ from
// HLEmptyGuid, because a task with that project cannot be started.
const std::string kProject = "{00000000-0000-4000-8000-000000000021}";

// The starting point of a case: one selected and focused task, assigned to and created by the
// logged-in user, linked to a project and not running. A case states its difference from this, so
// a changed default here can flip rows far below. state.Focused points into the same object, so a
// Fixture must stay where it was built; Check makes it as a local and hands it on by reference.
struct Fixture {
    std::shared_ptr<THLDesktopContext> context = std::make_shared<THLDesktopContext>();
    TqdHLTreeTodoBase list;
    THLTodoCommandState state;
    TTodoRec task;
    explicit Fixture(THLRightSet rights) {
        context->User.Context().UserNr = kMe;
        context->User.Context().Rights = std::move(rights);
        // The rules receive just the list and the state, so the user and his rights reach them
        // through this context shared with the list.
        list.Env.Context = context;
        task.todo_nr = "{T1}";
        // Assignee and creator are separate facts to the rules: with user_nr alone set to kOther,
        // deletion is still allowed to the creator, while taking the task over becomes possible.
        task.user_nr = kMe;
        task.creator_nr = kMe;
        task.project_nr = kProject;
        // A pointer, not a copy: what a case later writes into task is what the rule sees.
        state.Focused = &task;
        state.Selected = 1;
    }
};

using Adjust = std::function<void(Fixture&)>;
// A real function that does nothing, since Check calls Set without testing it and an empty
// std::function would throw std::bad_function_call.
const Adjust kNothing = [](Fixture&) {};

// A rule's answer for a command with the rights and the adjustments of the case.
struct TRuleCase {
    const char* Name;
    int Command;
    // Exactly the rights the user holds in this case; {} is a user without rights.
    THLRightSet Rights;
    Adjust Set;
    bool Expected;
};

// Runs a table of cases against one rule, passed in as a function so that the enabled and the
// visible tables share the loop. N is deduced from the array, so a new row needs no count. Rows
// don't influence each other, since each gets a fresh Fixture, and EXPECT_EQ lets the remaining
// rows run after a failure.
template <std::size_t N> void Check(const TRuleCase (&cases)[N], const std::function<bool(const Fixture&, int)>& rule) {
    for (const auto& c : cases) {
        Fixture f(c.Rights);
        c.Set(f);
        EXPECT_EQ(rule(f, c.Command), c.Expected) << c.Name;
    }
}

} // namespace

TEST(TodoCommands, Enabled) {
    const THLTodoCommandTable table;
    // Leaves out DeleteOthersTodos and EditOthersTodos, which is why deleting a foreign task or
    // setting its priority is refused with this set; adding these rights would turn those rows
    // around.
    const THLRightSet all{hlrights::NewTodo,         hlrights::EditTodos,          hlrights::ViewTodos,
                          hlrights::DeleteTodos,     hlrights::StartTodos,         hlrights::ExportData,
                          hlrights::ViewClients,     hlrights::ViewProject,        hlrights::NewReminder,
                          hlrights::NewTodoTemplate, hlrights::DeleteTodoTemplates};
    // Read the rows against each other. For deletion, the base task passes; with user_nr and
    // creator_nr both kOther it fails without DeleteOthersTodos; adding that right lets it pass,
    // and so does setting just user_nr to kOther, because the creator is then still kMe.
    const TRuleCase cases[] = {
        {"new", pmctNew, all, kNothing, true},
        {"new without the right", pmctNew, {hlrights::EditTodos}, kNothing, false},
        {"new switched off", pmctNew, all, [](Fixture& f) { f.state.ActionDisabledNew = true; }, false},
        {"new read-only", pmctNew, all, [](Fixture& f) { f.state.ReadOnly = true; }, false},
        {"new template needs the template right",
         pmctNew,
         {hlrights::NewTodo},
         [](Fixture& f) { f.list.nt = false; },
         false},
        {"edit with the view right only", pmctEdit, {hlrights::ViewTodos}, kNothing, true},
        {"edit two rows", pmctEdit, all, [](Fixture& f) { f.state.Selected = 2; }, false},
        {"edit a group row", pmctEdit, all, [](Fixture& f) { f.task.Nodetype = nttdUser; }, false},
        {"delete own", pmctDelete, all, kNothing, true},
        {"delete the running task", pmctDelete, all, [](Fixture& f) { f.state.RunningTodo_Nr = "{T1}"; }, false},
        {"delete another user's task", pmctDelete, all, [](Fixture& f) { f.task.user_nr = f.task.creator_nr = kOther; },
         false},
        {"delete another user's task with the right",
         pmctDelete,
         {hlrights::DeleteTodos, hlrights::DeleteOthersTodos},
         [](Fixture& f) { f.task.user_nr = f.task.creator_nr = kOther; },
         true},
        {"delete a task created by the user",
         pmctDelete,
         {hlrights::DeleteTodos},
         [](Fixture& f) { f.task.user_nr = kOther; },
         true},
        {"set priority of another's task", pmctSetPriority, all,
         [](Fixture& f) { f.task.user_nr = f.task.creator_nr = kOther; }, false},
        {"set priority with the others right",
         pmctSetPriority,
         {hlrights::EditTodos, hlrights::EditOthersTodos},
         [](Fixture& f) { f.task.user_nr = f.task.creator_nr = kOther; },
         true},
        {"take over an own task", pmctSetUserSelf, all, kNothing, false},
        {"take over another's task", pmctSetUserSelf, all, [](Fixture& f) { f.task.user_nr = kOther; }, true},
        {"print without rows", pmctPrint, all, [](Fixture& f) { f.state.HasSQL = true; }, false},
        {"print", pmctPrint, all,
         [](Fixture& f) {
             // Printing needs both flags: the row before sets HasSQL without HasRows and is
             // refused.
             f.state.HasSQL = true;
             f.state.HasRows = true;
         },
         true},
        {"mark running done without a running task", pmctMarkActiveTodoAsDone, all, kNothing, false},
        {"start", pmctStartTodo, all, kNothing, true},
        {"start a done task", pmctStartTodo, all, [](Fixture& f) { f.task.donedate = 45000; }, false},
        {"start without a project", pmctStartTodo, all,
         [](Fixture& f) { f.task.project_nr = std::string(HLEmptyGuid); }, false},
        {"start another's task with project assignments", pmctStartTodo, all,
         [](Fixture& f) {
             // creator_nr is still kMe here, so having created the task does not help: with
             // project assignments the start depends on the assignee.
             f.task.user_nr = kOther;
             f.state.ProjectAssignments = true;
         },
         false},
        {"start a pool task with project assignments", pmctStartTodo, all,
         [](Fixture& f) {
             // An empty GUID as assignee means the task pool; such a task belongs to nobody else
             // and stays startable where a colleague's is not.
             f.task.user_nr = std::string(HLEmptyGuid);
             f.state.ProjectAssignments = true;
         },
         true},
        {"start switched off", pmctStartTodo, all, [](Fixture& f) { f.list.OptionsExt.Include(hloeDisableTodoStart); },
         false},
        {"start without the right", pmctStartTodo, {hlrights::EditTodos}, kNothing, false},
        {"stop another task", pmctStopTodo, all, [](Fixture& f) { f.state.RunningTodo_Nr = "{T2}"; }, false},
        {"stop the running task", pmctStopTodo, all, [](Fixture& f) { f.state.RunningTodo_Nr = "{T1}"; }, true},
        {"task-state filter while searching", pmctFilterTaskstateOpenPopupMenu, all,
         [](Fixture& f) {
             // The menu also needs hlfstdAll, as the next row shows by leaving the default state.
             // Setting it here makes the search text the sole reason for the refusal.
             f.list.FilterState = hlfstdAll;
             f.list.FilterText = "x";
         },
         false},
        {"task-state filter only for every state", pmctFilterTaskstateOpenPopupMenu, all, kNothing, false},
        {"category filter", pmctFilterCategoryOpenPopupMenu, all, kNothing, true},
        {"export without task rows", pmctExportToExcel, all, kNothing, false},
        {"export", pmctExportToExcel, all, [](Fixture& f) { f.state.HasTaskRows = true; }, true},
        {"pack one task", pmctPackTodosToTodoGroup, all, [](Fixture& f) { f.state.SelectedTasks = 1; }, false},
        {"pack two tasks", pmctPackTodosToTodoGroup, all, [](Fixture& f) { f.state.SelectedTasks = 2; }, true},
        {"e-mail without client", pmctSendEmail, all, kNothing, false},
        {"edit a package row", pmctEditTodoGroup, all,
         [](Fixture& f) {
             f.task.Nodetype = nttdTodogroup;
             f.task.todogroup_nr = "{G}";
         },
         true},
        {"refresh always", pmctRefresh, {}, kNothing, true},
        {"a disabled list", pmctRefresh, {}, [](Fixture& f) { f.state.Enabled = false; }, false},
    };
    Check(cases, [&table](const Fixture& f, int command) { return table.CheckEnabled(f.list, f.state, command); });
}

TEST(TodoCommands, Visible) {
    const THLTodoCommandTable table;
    // The rights cache decides how a missing right counts: with RightsCacheInUse false, New and
    // Edit are shown to a user with no rights, yet the New drop-down stays hidden in the same
    // state. pmctStartTodo is hidden when the start/stop column is visible, although the right is
    // there.
    const TRuleCase cases[] = {
        {"new without the right", pmctNew, {hlrights::ViewTodos}, kNothing, false},
        {"new with an empty rights cache", pmctNew, {}, [](Fixture& f) { f.state.RightsCacheInUse = false; }, true},
        {"edit with an empty rights cache", pmctEdit, {}, [](Fixture& f) { f.state.RightsCacheInUse = false; }, true},
        {"delete without the right", pmctDelete, {hlrights::ViewTodos}, kNothing, false},
        {"new drop-down needs the right",
         pmctNewOpenPopupmenu,
         {},
         [](Fixture& f) { f.state.RightsCacheInUse = false; },
         false},
        {"print in the template list", pmctPrint, {hlrights::ViewTodos}, [](Fixture& f) { f.list.nt = false; }, false},
        {"pool toggle", pmctFilterTaskPoolToggle, {hlrights::SeePoolTodos}, kNothing, true},
        {"pool toggle without the right", pmctFilterTaskPoolToggle, {}, kNothing, false},
        {"start beside the start/stop column",
         pmctStartTodo,
         {hlrights::StartTodos},
         [](Fixture& f) { f.state.ActionsColumnVisible = true; },
         false},
        {"start", pmctStartTodo, {hlrights::StartTodos}, kNothing, true},
        {"stop without a running task", pmctStopTodo, {hlrights::StartTodos}, kNothing, false},
        {"stop", pmctStopTodo, {hlrights::StartTodos}, [](Fixture& f) { f.state.RunningTodo_Nr = "{T9}"; }, true},
        {"export without Excel",
         pmctExportToExcel,
         {hlrights::ExportData},
         [](Fixture& f) { f.state.UseExcel = false; },
         false},
        {"refresh switched off", pmctRefresh, {}, [](Fixture& f) { f.state.ShowButtonRefresh = false; }, false},
        {"task package in a task list", pmctAddTodoGroup, {hlrights::EditTodos}, kNothing, false},
        {"task package in the template list",
         pmctAddTodoGroup,
         {hlrights::EditTodos},
         [](Fixture& f) { f.list.nt = false; },
         true},
        {"preview without an editor", pmctPreviewSwitch, {}, kNothing, false},
        {"filter menu in the template list", pmctFilterOpenPopupmenu, {}, [](Fixture& f) { f.list.nt = false; }, false},
        {"any other", pmctDuplicate, {}, kNothing, true},
        {"hidden by the toolbar choice", pmctDuplicate, {}, [](Fixture& f) { f.state.ButtonVisible = false; }, false},
    };
    Check(cases, [&table](const Fixture& f, int command) { return table.CheckVisible(f.list, f.state, command); });
}

TEST(TodoCommands, AvailableCommands) {
    const THLRightSet all{hlrights::NewTodo,   hlrights::EditTodos,  hlrights::DeleteTodos,
                          hlrights::ViewTodos, hlrights::StartTodos, hlrights::ExportData};
    // A command missing from both In and Out is not checked in that row, so a newly offered
    // command passes unnoticed until it is listed.
    const struct {
        const char* Name;
        THLRightSet Rights;
        // Takes the read-only flag as well, because HLTodoAvailableCommands receives it as a
        // parameter of its own and not through state.ReadOnly, which the enabled cases set.
        std::function<void(Fixture&, bool&)> Set;
        std::vector<int> In, Out;
    } cases[] = {
        {"every right",
         all,
         [](Fixture&, bool&) {},
         {pmctNew, pmctNewFromtemplate, pmctEdit, pmctDelete, pmctPrint, pmctStartTodo, pmctExportToExcel,
          pmctFilterOpenPopupmenu, pmctPreviewSwitch, pmctFilterTaskPoolToggle},
         {pmctAddTodoGroup, pmctSendTasksToOutlook, pmctShowChartOpenPopupmenu}},
        {"read-only",
         all,
         [](Fixture&, bool& readOnly) { readOnly = true; },
         {pmctPrint, pmctRefresh},
         {pmctNew, pmctEdit, pmctDelete}},
        {"template list",
         all,
         [](Fixture& f, bool&) { f.list.nt = false; },
         {pmctNew, pmctAddTodoGroup},
         {pmctNewFromtemplate, pmctPrint, pmctStartTodo, pmctMarkActiveTodoAsDone, pmctFilterOpenPopupmenu}},
        {"start switched off",
         all,
         [](Fixture& f, bool&) { f.list.OptionsExt.Include(hloeDisableTodoStart); },
         {},
         {pmctStartTodo, pmctMarkActiveTodoAsDone}},
        {"no export right", {hlrights::ViewTodos}, [](Fixture&, bool&) {}, {pmctPrint}, {pmctExportToExcel, pmctNew}},
        {"Outlook", all, [](Fixture& f, bool&) { f.state.OutlookOn = true; }, {pmctImportTasksFromOutlook}, {}},
    };
    for (const auto& c : cases) {
        Fixture f(c.Rights);
        bool readOnly = false;
        c.Set(f, readOnly);
        const THLTodoAvailableCommands available = HLTodoAvailableCommands(f.list, f.state, readOnly);
        for (const int command : c.In) EXPECT_TRUE(available.Contains(command)) << c.Name << " " << command;
        for (const int command : c.Out) EXPECT_FALSE(available.Contains(command)) << c.Name << " " << command;
    }
    Fixture f(all);
    // The same rights and state as the row for every right, where Contains is true for Edit and
    // the Excel export. Their stored value is nevertheless false, while New has true: Contains
    // answers for the key, and the value is a separate flag. at() throws if the command is missing
    // altogether.
    const THLTodoAvailableCommands available = HLTodoAvailableCommands(f.list, f.state, false);
    EXPECT_FALSE(available.Commands.at(pmctEdit));
    EXPECT_FALSE(available.Commands.at(pmctExportToExcel));
    EXPECT_TRUE(available.Commands.at(pmctNew));
}

TEST(TodoCommands, ViewCommands) {
    const THLTodoCommandTable table;
    const std::string kA = "{A}", kB = "{B}";
    // Commands run in order on one list, and Check looks at the list after the last of them. That
    // is how toggles are tested: categories A, B, A leave ";{B}", because the third call takes A
    // out again and an entry is written with a leading semicolon. Priorities 2, 0, 2 leave
    // hlpriASAP, the value behind "0".
    const struct {
        const char* Name;
        std::vector<std::pair<int, std::string>> Commands;
        std::function<bool(const TqdHLTreeTodoBase&)> Check;
        // Expected flags of the last call: whether the list must be read again and whether the
        // user's parameters are to be stored. They vary independently: the preview switch needs no
        // reread but is written, and the record limit is the reverse.
        bool Reread, Write;
    } cases[] = {
        {"filter state",
         {{pmctFilterDueTomorow, ""}},
         [](auto& l) { return l.FilterState == hlfstdDueTomorow; },
         true,
         true},
        {"problem filter",
         {{pmctFilterProblem, ""}},
         [](auto& l) { return l.FilterState == hlfstdProblem; },
         true,
         true},
        {"category twice",
         {{pmctFilterCategory, kA}, {pmctFilterCategory, kB}, {pmctFilterCategory, kA}},
         [kB](auto& l) { return l.FilterCategory_Nr == ";" + kB; },
         true,
         true},
        {"category cleared",
         {{pmctFilterCategory, kA}, {pmctFilterCategory, ""}},
         [](auto& l) { return l.FilterCategory_Nr.empty(); },
         true,
         true},
        {"priority toggled",
         {{pmctFilterPriority, "2"}, {pmctFilterPriority, "0"}, {pmctFilterPriority, "2"}},
         [](auto& l) { return l.FilterPriority == THLPriorities{hlpriASAP}; },
         true,
         true},
        {"task state 30 clears",
         {{pmctFilterTaskstate, "101"}, {pmctFilterTaskstate, "30"}},
         [](auto& l) { return l.FilterStatus.Empty(); },
         true,
         true},
        {"task state toggled",
         {{pmctFilterTaskstate, "101"}, {pmctFilterTaskstate, "3"}},
         [](auto& l) {
             return l.FilterStatus == TFilterTaskStates{3, 101};
         },
         true,
         true},
        {"record limit not written",
         {{pmctFilterSetRecordLimit, "-1"}},
         [](auto& l) { return l.LimitRecordCount == 0; },
         true,
         false},
        {"pool toggle from mixed",
         {{pmctFilterTaskPoolMixed, ""}, {pmctFilterTaskPoolToggle, ""}},
         [](auto& l) { return l.FilterTaskPool == hlftpOff; },
         true,
         false},
        {"pool toggle from off",
         {{pmctFilterTaskPoolToggle, ""}},
         [](auto& l) { return l.FilterTaskPool == hlftpOnly; },
         true,
         false},
        {"grouping", {{pmctGroupByDateStart, ""}}, [](auto& l) { return l.GroupBy == hlgbtdDateStart; }, true, true},
        {"user-field grouping not written",
         {{pmctGroupByUserDef, "3"}},
         [](auto& l) { return l.GroupBy == hlgbtdUserdef3; },
         true,
         false},
        {"category grouping", {{pmctGroupByCategoryOn, ""}}, [](auto& l) { return l.GroupByCategory; }, true, true},
        {"preview switched", {{pmctPreviewSwitch, ""}}, [](auto& l) { return l.ShowPreviewHint; }, false, true},
        {"single lines",
         {{pmctMultilineOff, ""}},
         [](auto& l) { return !l.OptionsExt.Contains(hloeMultiLine); },
         true,
         false},
    };
    for (const auto& c : cases) {
        // A new list per row, since the filters stay in it between commands.
        TqdHLTreeTodoBase list;
        THLTodoCommandCall call;
        for (const auto& [command, value] : c.Commands) {
            // Reset before each command, so that flags raised by an earlier one cannot pass for
            // those of the last.
            call = THLTodoCommandCall();
            call.Command = command;
            call.Value = value;
            EXPECT_TRUE(table.Execute(list, call)) << c.Name;
        }
        EXPECT_TRUE(c.Check(list)) << c.Name;
        EXPECT_EQ(call.Reread, c.Reread) << c.Name;
        EXPECT_EQ(call.WriteUserparams, c.Write) << c.Name;
    }
    TqdHLTreeTodoBase list;
    THLTodoCommandCall edit;
    edit.Command = pmctEdit;
    // Editing is no change of the list model: Execute returns false and leaves such a command to
    // its caller.
    EXPECT_FALSE(table.Execute(list, edit));
}

} // namespace hl
