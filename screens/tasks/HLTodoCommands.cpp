/*
 * Decides which commands a task list offers, and answers and runs them through the command table.
 * HLTodoAvailableCommands collects the offered commands from rights, options and state. The table
 * is filled by two functions when it is constructed; after that each question or run looks up the
 * command's entry and applies its rule or body to the list and state passed in. A number without
 * an entry counts as enabled and visible but cannot be run.
 */
#include "screens/tasks/HLTodoCommands.h"

#include <algorithm>
#include <vector>

#include "data/HLDBRightNames.h"

namespace hl {

// Read-only comes from the parameter; state.ReadOnly is not looked at here.
THLTodoAvailableCommands HLTodoAvailableCommands(const TqdHLTreeTodoBase& list, const THLTodoCommandState& state,
                                                 bool readOnly) {
    // These are offered whatever the rights, except the export, which is taken out again further
    // down unless its conditions hold.
    std::vector<int> commands = {pmctRefresh,
                                 pmctFilterRecordLimitOpenPopupMenu,
                                 pmctCollapseAll,
                                 pmctExpandAll,
                                 pmctGroupByOpenPopupmenu,
                                 pmctExportToExcel,
                                 pmctFilterCategoryOpenPopupMenu,
                                 pmctFilterPriorityOpenPopupMenu,
                                 pmctFilterTaskstateOpenPopupMenu};
    const auto add = [&commands](std::initializer_list<int> more) { commands.insert(commands.end(), more); };
    if (!readOnly) {
        if (list.HasRight(hlrights::NewTodo) && !state.ActionDisabledNew) {
            add({pmctNewOpenPopupmenu, pmctNew});
            if (list.nt) add({pmctNewFromtemplate});
        }
        if (list.HasRight(hlrights::EditTodos) && !state.ActionDisabledEdit) add({pmctEdit});
        if (list.HasRight(hlrights::DeleteTodos) && !state.ActionDisabledDelete) add({pmctDelete});
        if (state.OutlookOn && list.nt)
            add({pmctSendTasksToOutlook, pmctImportTasksFromOutlook, pmctImportEmailsFromOutlook});
    }
    add({pmctFilterTaskPoolToggle});
    if (list.HasRight(hlrights::ViewTodos) && !state.ActionDisabledPrint && list.nt) add({pmctPrint, pmctPrintTodo});
    if (!list.OptionsExt.Contains(hloeDisableTodoStart) && list.nt) {
        add({pmctMarkActiveTodoAsDone});
        if (list.HasRight(hlrights::StartTodos))
            add({pmctStartTodo, pmctStopTodo, pmctStartTodoRetroactively, pmctStartTodoWithComment});
    }
    if (list.nt)
        add({pmctFilterOpenPopupmenu});
    else if (!readOnly)
        add({pmctAddTodoGroup});
    if (list.HasRight(hlrights::ViewTimestamps) && state.ChartAttached) add({pmctShowChartOpenPopupmenu});
    // All three conditions must hold: with the export right but UseExcel false, the command is
    // removed.
    if (!(list.HasRight(hlrights::ExportData) && !state.ActionDisabledExport && state.UseExcel))
        commands.erase(std::remove(commands.begin(), commands.end(), pmctExportToExcel), commands.end());
    add({pmctPreviewSwitch});

    THLTodoAvailableCommands result;
    // The value only says whether the button starts visible. pmctEdit, when offered, is stored as
    // false: Contains still answers true, but its button starts hidden.
    for (const int command : commands)
        result.Commands[command] = command != pmctEdit && command != pmctSendTasksToOutlook &&
                                   command != pmctImportTasksFromOutlook && command != pmctImportEmailsFromOutlook &&
                                   command != pmctExportToExcel;
    return result;
}

THLTodoCommandTable::THLTodoCommandTable() {
    HLAddTodoCommandRules(*this);
    HLAddTodoViewCommands(*this);
}

bool THLTodoCommandTable::CheckEnabled(const TqdHLTreeTodoBase& list, const THLTodoCommandState& state,
                                       int command) const {
    const THLTodoCommand* c = Find(command);
    // A disabled list overrides every rule, and the rule is not even called then.
    return state.Enabled && (!c || c->Enabled(list, state));
}

bool THLTodoCommandTable::CheckVisible(const TqdHLTreeTodoBase& list, const THLTodoCommandState& state,
                                       int command) const {
    const THLTodoCommand* c = Find(command);
    return state.ButtonVisible && (!c || c->Visible(list, state));
}

bool THLTodoCommandTable::Execute(TqdHLTreeTodoBase& list, THLTodoCommandCall& call) const {
    const THLTodoCommand* c = Find(call.Command);
    // An entry may exist for its rules alone, so the body is tested separately. No rule is asked
    // here; callers that want it respected ask CheckEnabled first.
    if (!c || !c->Run) return false;
    (*c->Run)(list, call);
    // True means that a body was run; what has to follow, such as a reread, is left in call.
    return true;
}

} // namespace hl
