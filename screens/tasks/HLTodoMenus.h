#pragma once
// The task list's menus as menu values: the drop-down menus of the toolbar buttons, the context menu that follows
// the column under the mouse, the menus a click into the state, priority and start/stop cells opens, and the
// sub-menus they share (categories, task packages, users, states, priorities, start and running task, attachments,
// notes, chart). Every item carries its command and value and takes its enabled state from the command's rule; the
// lists read from the database bind every value. Plain C++ over the list core.
#include "screens/tasks/HLTodoListCommands.h"

#include <optional>
#include <string>

namespace hl {

class THLTodoMenus {
public:
    THLTodoMenus(const THLTodoListCommands& commands, const TqdHLListCore& core, const TqdHLTreeTodoBase& list);

    // --- the sub-menus --------------------------------------------------------------------------------------------
    THLMenuItems NewMenu() const;
    THLMenuItems FilterStateMenu() const;
    THLMenuItems TaskPoolMenu() const;
    THLMenuItems RecordLimitMenu() const;
    THLMenuItems GroupByMenu() const;
    THLMenuItems FilterCategoryMenu() const;
    THLMenuItems FilterPriorityMenu() const;
    THLMenuItems FilterTaskstateMenu() const;
    THLMenuItems ChartMenu() const;
    // The current one is ticked and can be chosen only for two or more selected tasks.
    THLMenuItems SetCategoryMenu(const std::string& current) const;
    THLMenuItems SetTodoGroupMenu(const std::string& current) const;
    THLMenuItems SetUserMenu(const std::string& current) const;
    THLMenuItems SetTaskstateMenu(int current) const;
    THLMenuItems SetPriorityMenu(int current) const;
    THLMenuItems StartMenu() const;
    THLMenuItems RunningTaskMenu() const;
    // The newest 20 documents or notes of the task; a count that differs from the row's is stored again.
    THLMenuItems AttachmentsMenu(const TTodoRec& rec) const;
    THLMenuItems NotesMenu(const TTodoRec& rec) const;

    // --- the menus --------------------------------------------------------------------------------------------------
    // The drop-down menu of a toolbar button (headed by its title while the toolbar shows no captions).
    THLMenuItems DropDownMenu(int command) const;
    // The context menu for the column under the mouse (-1: none).
    THLMenuItems ContextMenu(int column) const;
    // The menu a click into a cell opens (none: the click only selects).
    std::optional<THLMenuItems> CellClickMenu(const THLTreeNode& node, int column) const;

    // The focused task may be edited (a task row, the list writable, the edit right, editing not switched off, the
    // task the user's or the right to edit other users' tasks).
    bool CanEditFocused() const;

private:
    THLMenuItem Item(const std::string& caption, int command, int image = -1, bool visible = true) const;
    // A value item; a current one is ticked and default and can be chosen only for two or more selected tasks.
    THLMenuItem Value(const std::string& caption, int command, const std::string& value, bool current, int group = 0,
                      int image = -1) const;
    THLMenuItems GeneralMenu(const TTodoRec* focused) const;
    bool Has(const std::string& right) const { return fList.HasRight(right); }
    int SelectedTasks() const;
    const TTodoRec* Focused() const;
    const THLTodoListCommands& fCommands;
    const TqdHLListCore& fCore;
    const TqdHLTreeTodoBase& fList;
};

// The column chooser: whether it lists the column (the template list only its own columns, the task list not the
// package column, the start/stop column with the start right and starts on, the estimates and durations with their
// rights, no column without caption) and whether the user may switch it off there (not the subject).
bool HLTodoColumnListed(const TqdHLTreeTodoBase& list, int column, const std::string& caption);
bool HLTodoColumnCanHide(int column);
// Whether the user may see the column at all: the start/stop column with the start right and starts on, the
// estimates and durations with their rights.
bool HLTodoColumnMayShow(const TqdHLTreeTodoBase& list, int column);

// The texts of the estimated-minutes items: "%d Minuten" below an hour, "%d Stunden" in whole hours from one.
std::string HLTodoMinutesItemText(int minutes);

} // namespace hl
