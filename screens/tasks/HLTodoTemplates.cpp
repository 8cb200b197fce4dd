/*
 * Puts a task list into template mode and decides, for a picker on such a list, which commands run
 * and which row counts as a choice. The picker writes its filters into the list before a read and
 * afterwards takes the key of the focused row. That key stays in mytodo_nr between focus changes,
 * while the OK check looks at the focused row alone.
 */
#include "screens/tasks/HLTodoTemplates.h"

#include "core/HLFuncsPassword.h"
#include "screens/tasks/HLTodoCommands.h"
#include "ui/lists/HLFuncsTreeList.h"
#include "ui/qdListViewNodeRecords.h"

namespace hl {

void HLTodoTemplatesSetup(TqdHLTreeTodoBase& list) {
    list.ColumnsAvailable = {hltcCategory,         hltcDate, hltcUser,     hltcCreator, hltcPriority, hltcSubject,
                             hltcMinutesEstimated, hltcText, hltcTodoGroup};
    list.OptionsExt.Include(hloeShowTemplatesOnly);
    list.GroupBy = hlgbtdTodoGroup;
    list.GroupByCategory = true;
    list.nt = false;
}

// Column numbers at or past the list's column count are skipped, so a list with fewer columns is
// not indexed beyond its end.
void HLTodoTemplatesFixColumns(TqdHLListCore& core) {
    const int columns = static_cast<int>(core.Columns().size());
    const auto set = [&core, columns](int column, bool visible) {
        if (column < columns) core.SetColumnVisible(column, visible);
    };
    for (int c : {vtcCategory, vtcTodoGroup, vtcSubject}) set(c, true);
    for (int c : {vtcTodoNumber, vtcDateDone, vtcDateDue, vtcDateStart, vtcTaskstate, vtcTaskstateComment, vtcProgress,
                  vtcMinutesNeeded, vtcProject, vtcCreator})
        set(c, false);
}

bool HLTodoTemplatePickerCommand(const THLTodoCommandTable& table, int command) {
    switch (command) {
    case pmctGroupByOpenPopupmenu:
    case pmctFilterOpenPopupmenu:
    case pmctFilterTaskstateOpenPopupMenu:
    case pmctFilterCategoryOpenPopupMenu:
    case pmctFilterPriorityOpenPopupMenu:
    case pmctFilterRecordLimitOpenPopupMenu:
    case pmctExpandAll:
    case pmctCollapseAll:
        return true;
    case pmctPreviewOn:
    case pmctPreviewOff:
    case pmctPreviewSwitch:
        return false;
    // A command not named above needs a table entry with a Run handler; an id the table doesn't
    // know gives false.
    default: {
        const THLTodoCommand* c = table.Find(command);
        return c && c->Run;
    }
    }
}

void THLTodoTemplatePicker::BeforeRead(TqdHLTreeTodoBase& list, const std::string& searchText,
                                       const std::string& pickedUser) const {
    list.FilterText = searchText;
    list.FilterState = hlfstdAll;
    // Without a user picker the list keeps the user filter it already had.
    if (UserVisible()) list.FilterUser_Nr = pickedUser;
}

// Null, a category row, or a package row while packages can't be chosen leaves the earlier choice,
// including a preselected one, in place.
void THLTodoTemplatePicker::SelectionChanged(const TTodoRec* focused) {
    if (!focused) return;
    if (focused->Nodetype == nttdTodo)
        mytodo_nr = focused->todo_nr;
    else if (focused->Nodetype == nttdTodogroup && myCanSelectTodoGroups)
        mytodo_nr = focused->todogroup_nr;
}

bool THLTodoTemplatePicker::OkEnabled(const TTodoRec* focused) const {
    if (!focused) return false;
    if (focused->Nodetype == nttdTodo) return HLCheckGuidNotEmpty(focused->todo_nr);
    return myCanSelectTodoGroups && focused->Nodetype == nttdTodogroup && HLCheckGuidNotEmpty(focused->todogroup_nr);
}

} // namespace hl
