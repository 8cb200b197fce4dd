// The enabled and offered rules of the task list's commands, as one table over the rights, the options and the
// state of the list.
#include "core/HLFuncsPassword.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/tasks/HLTodoCommands.h"

#include <initializer_list>

namespace hl {

namespace {

using L = const TqdHLTreeTodoBase&;
using S = const THLTodoCommandState&;

// True as soon as one of the rights is held; an empty list gives false.
bool Any(L l, std::initializer_list<const char*> rights) {
    for (const char* right : rights)
        if (l.HasRight(right)) return true;
    return false;
}
// Rows of another type fail, and so does a task row without a number. Rules may dereference
// s.Focused after this test, because && stops at the first false and a null never gets through.
bool IsTask(S s) {
    return s.Focused && s.Focused->Nodetype == nttdTodo && !s.Focused->todo_nr.empty();
}
// Being the creator is enough: a task the user made and assigned to somebody else still counts.
bool Mine(L l, const TTodoRec& r) {
    return r.user_nr == l.User().UserNr || r.creator_nr == l.User().UserNr;
}
bool Running(S s) {
    return IsTask(s) && s.Focused->todo_nr == s.RunningTodo_Nr;
}
// One of these is enough wherever the set is used: a user with just the new-task right passes this
// part of the print, mark-as-done and export rules.
const auto kViewRights = {hlrights::ViewTodos, hlrights::NewTodo, hlrights::EditTodos};

// Starting and stopping: the start switch on, a record of an open task on a project the user may work on.
bool StartRule(L l, S s) {
    if (l.OptionsExt.Contains(hloeDisableTodoStart) || !s.Focused || !l.HasRight(hlrights::StartTodos)) return false;
    const TTodoRec& r = *s.Focused;
    // While project assignments are in use, the task must be the user's or carry HLEmptyGuid as
    // its user; being its creator is not enough, unlike in Mine. Without project assignments it
    // does not matter whose task it is.
    const bool assigned = r.user_nr == l.User().UserNr || r.user_nr == HLEmptyGuid || !s.ProjectAssignments;
    return assigned && !HLCheckGuidEmpty(r.project_nr) && r.donedate == 0;
}

// One rule shared by several commands. Commands only refers to an array that lives as long as the
// local table it is written in, so a TRule must not be kept beyond that function; the function
// object in Rule is copied and may outlive it.
struct TRule {
    std::initializer_list<int> Commands;
    THLTodoCommandRule Rule;
};

} // namespace

// The mark-as-done and set-value rules use this. Deleting asks for its own right on other users'
// tasks, and pmctSetUser accepts Mine alone, so a change here does not reach those two.
bool HLTodoOwnerRule(const TqdHLTreeTodoBase& list, const TTodoRec& rec) {
    return Mine(list, rec) || list.HasRight(hlrights::EditOthersTodos);
}

// Wraps the row in a temporary state, so a row that is not focused gets the same answer as the
// start commands. StartRule reads just Focused and ProjectAssignments from the state; if it came
// to read another field, that field would have to be filled here as well. Whether the task is
// running plays no part.
bool HLTodoStartStopRule(const TqdHLTreeTodoBase& list, const TTodoRec& rec, bool projectAssignments) {
    THLTodoCommandState state;
    state.Focused = &rec;
    state.ProjectAssignments = projectAssignments;
    return StartRule(list, state);
}

// At creates a command's entry on first use with rules that answer yes, and the two loops then
// replace just the rules listed here. A command missing from one of the tables keeps yes for that
// question, and a second entry for the same command would replace the first.
void HLAddTodoCommandRules(THLTodoCommandTable& table) {
    const TRule enabled[] = {
        {{pmctNewFromtemplate, pmctNew},
         [](L l, S s) {
             return (l.nt ? l.HasRight(hlrights::NewTodo) : l.HasRight(hlrights::NewTodoTemplate)) &&
                    !s.ActionDisabledNew && !s.ReadOnly;
         }},
        {{pmctEdit},
         [](L l, S s) {
             // With nt set, the view right alone is enough to open a task; without it, one of the
             // two template rights is needed.
             const bool right = l.nt ? Any(l, {hlrights::NewTodo, hlrights::EditTodos, hlrights::ViewTodos})
                                     : Any(l, {hlrights::NewTodoTemplate, hlrights::EditTodoTemplates});
             return right && !s.ActionDisabledEdit && IsTask(s) && !s.ReadOnly && s.Selected == 1;
         }},
        {{pmctDelete},
         [](L l, S s) {
             const bool right = l.HasRight(l.nt ? hlrights::DeleteTodos : hlrights::DeleteTodoTemplates);
             // The running task cannot be deleted, whoever owns it. For another user's task
             // DeleteOthersTodos is needed on top of the delete right.
             return right && !s.ActionDisabledDelete && IsTask(s) && !s.ReadOnly && !Running(s) &&
                    (Mine(l, *s.Focused) || l.HasRight(hlrights::DeleteOthersTodos));
         }},
        {{pmctPrint}, [](L l, S s) { return Any(l, kViewRights) && s.HasSQL && s.HasRows && !s.ActionDisabledPrint; }},
        {{pmctMarkAsDone},
         [](L l, S s) { return Any(l, kViewRights) && IsTask(s) && !s.ReadOnly && HLTodoOwnerRule(l, *s.Focused); }},
        {{pmctMarkActiveTodoAsDone},
         [](L l, S s) { return Any(l, kViewRights) && IsTask(s) && !s.ReadOnly && !s.RunningTodo_Nr.empty(); }},
        {{pmctPrintTodo},
         [](L l, S s) { return l.HasRight(hlrights::ViewTodos) && IsTask(s) && !s.ActionDisabledPrint; }},
        {{pmctSetPriority, pmctSetProgress, pmctSetCategory, pmctSetMinutesEstimated, pmctSetTaskstate},
         [](L l, S s) {
             return Any(l, {hlrights::NewTodo, hlrights::EditTodos}) && IsTask(s) && !s.ReadOnly &&
                    HLTodoOwnerRule(l, *s.Focused);
         }},
        {{pmctSetUser},
         [](L l, S s) { return l.HasRight(hlrights::EditTodos) && IsTask(s) && !s.ReadOnly && Mine(l, *s.Focused); }},
        {{pmctSetUserSelf},
         [](L l, S s) {
             // There is no owner test, so a task of another user can be taken over; the command is
             // off just when the task is already assigned to the user.
             return l.HasRight(hlrights::EditTodos) && IsTask(s) && !s.ReadOnly &&
                    s.Focused->user_nr != l.User().UserNr;
         }},
        {{pmctShowChartOpenPopupmenu}, [](L, S s) { return s.ChartAttached; }},
        {{pmctSendTasksToOutlook},
         [](L l, S s) {
             // The assigned user counts here, not the creator, so Mine would be too wide.
             return l.HasRight(hlrights::ViewTodos) && IsTask(s) && s.OutlookOn &&
                    s.Focused->user_nr == l.User().UserNr;
         }},
        {{pmctImportTasksFromOutlook, pmctImportEmailsFromOutlook},
         [](L l, S s) { return l.HasRight(hlrights::NewTodo) && !s.ReadOnly && s.OutlookOn; }},
        {{pmctSendToTicketsystem}, [](L l, S s) { return l.HasRight(hlrights::ViewTodos) && IsTask(s); }},
        {{pmctCollapseAll}, [](L, S s) { return s.AnyExpanded && s.HasExpandable; }},
        {{pmctExpandAll}, [](L, S s) { return s.MoreThanOneRow && s.HasExpandable; }},
        {{pmctReminderAdd}, [](L l, S s) { return l.HasRight(hlrights::NewReminder) && IsTask(s) && !s.ReadOnly; }},
        {{pmctDuplicate}, [](L l, S s) { return l.HasRight(hlrights::NewTodo) && IsTask(s) && !s.ReadOnly; }},
        {{pmctSendEmail}, [](L, S s) { return IsTask(s) && !HLCheckGuidEmpty(s.Focused->client_nr); }},
        {{pmctEditClient},
         [](L l, S s) {
             return l.HasRight(hlrights::ViewClients) && !s.ActionDisabledEdit && !s.ReadOnly && s.Selected == 1 &&
                    s.Focused && s.Focused->Nodetype == nttdClient && !s.Focused->client_nr.empty();
         }},
        {{pmctEditProject},
         [](L l, S s) {
             // Works from a task row too, through the project number it carries, while
             // pmctEditClient needs a client row.
             return l.HasRight(hlrights::ViewProject) && !s.ActionDisabledEdit && !s.ReadOnly && s.Selected == 1 &&
                    s.Focused && !s.Focused->project_nr.empty() &&
                    (s.Focused->Nodetype == nttdTodo || s.Focused->Nodetype == nttdProject);
         }},
        {{pmctEditTodoGroup, pmctDeleteTodoGroup},
         [](L l, S s) {
             // A group row whose number is the empty guid has no group behind it to edit or
             // delete.
             return l.HasRight(hlrights::EditTodos) && !s.ActionDisabledEdit && !s.ReadOnly && s.Selected == 1 &&
                    s.Focused && s.Focused->Nodetype == nttdTodogroup && !HLCheckGuidEmpty(s.Focused->todogroup_nr);
         }},
        {{pmctAddTodoGroup},
         [](L l, S s) { return l.HasRight(hlrights::NewTodo) && !s.ActionDisabledEdit && !s.ReadOnly; }},
        {{pmctExportToExcel},
         [](L l, S s) { return Any(l, kViewRights) && s.HasTaskRows && l.HasRight(hlrights::ExportData); }},
        {{pmctPackTodosToTodoGroup}, [](L l, S s) { return l.HasRight(hlrights::EditTodos) && s.SelectedTasks > 1; }},
        {{pmctFilterCategoryOpenPopupMenu, pmctFilterPriorityOpenPopupMenu},
         [](L l, S) { return l.FilterText.empty(); }},
        {{pmctFilterTaskstateOpenPopupMenu}, [](L l, S) { return l.FilterText.empty() && l.FilterState == hlfstdAll; }},
        {{pmctStartTodo, pmctStartTodoRetroactively, pmctStartTodoWithComment}, StartRule},
        {{pmctStopTodo}, [](L l, S s) { return StartRule(l, s) && Running(s); }},
    };
    for (const auto& rule : enabled)
        for (const int command : rule.Commands) table.At(command).Enabled = rule.Rule;

    // Hides a button for a missing right only while the rights cache is in use. With an empty
    // cache and no right the result is !(false && true), so the button stays, and the enabled rule
    // still asks for the right. The lambda is captured by value because the table keeps the rules
    // after this function returns.
    const auto cacheAllows = [](L l, S s, const char* right) { return !(s.RightsCacheInUse && !l.HasRight(right)); };
    const TRule visible[] = {
        {{pmctNewOpenPopupmenu},
         [](L l, S s) { return l.HasRight(hlrights::NewTodo) && !s.ActionDisabledNew && !s.ReadOnly; }},
        {{pmctNew},
         [cacheAllows](L l, S s) {
             return cacheAllows(l, s, hlrights::NewTodo) && !s.ActionDisabledNew && !s.ReadOnly;
         }},
        {{pmctEdit},
         [cacheAllows](L l, S s) {
             return cacheAllows(l, s, hlrights::ViewTodos) && !s.ActionDisabledEdit && !s.ReadOnly;
         }},
        {{pmctDelete},
         [cacheAllows](L l, S s) {
             return cacheAllows(l, s, hlrights::DeleteTodos) && !s.ActionDisabledDelete && !s.ReadOnly;
         }},
        {{pmctPrint}, [](L l, S s) { return l.nt && l.HasRight(hlrights::ViewTodos) && !s.ActionDisabledPrint; }},
        {{pmctMarkActiveTodoAsDone},
         [](L l, S s) {
             // The button follows the running task, not the focused row; the enabled rule
             // additionally wants a task row in focus.
             return l.nt && !l.OptionsExt.Contains(hloeDisableTodoStart) && !s.RunningTodo_Nr.empty() &&
                    l.HasRight(hlrights::StartTodos);
         }},
        {{pmctRefresh}, [](L, S s) { return s.ShowButtonRefresh; }},
        {{pmctFilterTaskPoolToggle}, [](L l, S) { return l.HasRight(hlrights::SeePoolTodos); }},
        {{pmctShowChartOpenPopupmenu}, [](L, S s) { return s.ChartAttached; }},
        {{pmctFilterOpenPopupmenu}, [](L l, S) { return l.nt; }},
        {{pmctSendTasksToOutlook}, [](L l, S s) { return l.nt && s.OutlookOn; }},
        {{pmctImportTasksFromOutlook, pmctImportEmailsFromOutlook},
         [](L l, S s) { return l.HasRight(hlrights::NewTodo) && l.nt && s.OutlookOn; }},
        {{pmctCollapseAll, pmctExpandAll}, [](L, S s) { return s.HasExpandable; }},
        {{pmctAddTodoGroup}, // the button only in the template list
         [](L l, S s) { return !l.nt && l.HasRight(hlrights::EditTodos) && !s.ActionDisabledNew && !s.ReadOnly; }},
        {{pmctExportToExcel},
         [](L l, S s) { return l.HasRight(hlrights::ExportData) && s.UseExcel && !s.ActionDisabledExport; }},
        {{pmctStartTodo},
         [](L l, S s) {
             // Hidden while the focused row is the running task. With task A running and B
             // focused, both start and stop show; with A focused, only stop does.
             return l.nt && !l.OptionsExt.Contains(hloeDisableTodoStart) && (!Running(s) || s.RunningTodo_Nr.empty()) &&
                    l.HasRight(hlrights::StartTodos) && !s.ActionsColumnVisible;
         }},
        {{pmctStopTodo},
         [](L l, S s) {
             // Shows while any task of the user runs, but the enabled rule also wants the focused
             // row to be that task, so with A running and B focused the button is shown disabled.
             return l.nt && !l.OptionsExt.Contains(hloeDisableTodoStart) && !s.RunningTodo_Nr.empty() &&
                    l.HasRight(hlrights::StartTodos) && !s.ActionsColumnVisible;
         }},
        {{pmctPreviewSwitch}, [](L, S s) { return s.PreviewControl; }},
    };
    // Sets Visible alone, so the Enabled rules from the first loop stay in place.
    for (const auto& rule : visible)
        for (const int command : rule.Commands) table.At(command).Visible = rule.Rule;
}

} // namespace hl
