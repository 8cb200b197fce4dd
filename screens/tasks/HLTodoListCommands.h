#pragma once
// The task list's commands on the list core: the state their rules look at, worked out from the core's rows,
// selection and columns; the rules themselves; the toolbar buttons and the menu commands in the core's commands
// table; and the run of a command, its view bodies here, the others through the window's handler.
#include "core/HLEvent.h"
#include "core/HLHook.h"
#include "screens/tasks/HLTodoCommands.h"
#include "screens/tasks/HLTodoDrops.h"
#include "screens/tasks/HLTodoEdit.h"
#include "screens/tasks/HLTreeTodo.h"
#include "ui/lists/HLFuncsScreenServices.h"
#include "ui/lists/HLFuncsTreeDrag.h"

#include <functional>
#include <optional>
#include <string>

namespace hl {

// What the window tells the rules beside the rows.
struct THLTodoCommandFacts {
    bool OutlookOn = false, UseExcel = true, ChartAttached = false, PreviewControl = false;
    bool ProjectAssignments = false;
    std::string RunningTodo_Nr;
    bool MultiUser = true;           // more than one user works with the data (user items, creator names)
    bool StartOnDoubleClick = false; // the user's setting: a double click starts the task
    // The caption of a user field (1-5) whose definition is shown; empty: the field is not offered (the window
    // gives the tasks' definitions).
    std::function<std::string(int field)> UserFieldCaption = [](int) { return std::string(); };
};

class THLTodoListCommands : public IHLListCommandHandler {
public:
    // Answers the user on the rows of the core (double click, in-place editing) while it lives.
    THLTodoListCommands(TqdHLListCore& core, TqdHLTreeTodoBase& list);
    THLTodoCommandFacts Facts;
    // A command without a body here (a dialog, a write): true when the window ran it; by default none ran.
    std::function<bool(THLTodoCommandCall&)> RunOther = [](THLTodoCommandCall&) { return false; };
    // Whether the window carries out the command (its dialog or work is installed); by default every one. A
    // command the window does not carry out is disabled.
    std::function<bool(int command)> ActionInstalled = [](int) { return true; };
    // Starting and stopping the focused task through the program's time measurement: the start (retroactive, with
    // a comment asked through AskStartComment first) and the stop, and the running entry's commands (given the
    // task list's command number); without the services those commands go to RunOther.
    THLTimeMeasurementServices TimeMeasurement;
    // The start comment asked; false when cancelled (by default nothing is asked and the start is cancelled).
    std::function<bool(std::string& comment)> AskStartComment = [](std::string&) { return false; };
    THLEvent<void(const std::string&todo_nr)> OnAfterTodoStarted, OnAfterTodoStopped;

    THLTodoCommandState State() const;
    bool CheckEnabled(int command) const;
    bool CheckVisible(int command) const;
    // Runs the command for the focused task with the item value: the list's own body (then a read again, the
    // user parameters written, the status refreshed as it says), else RunOther. False when nothing ran it.
    bool ExecutePopupmenuCommand(int command, const std::string& value = std::string());
    // The toolbar buttons (on the filter bar when the core has one) and every other command, without a button, in
    // the core's commands table.
    void RegisterCommands();
    // The faces of the buttons after a change of the filters or the grouping, the columns' layout; then
    // AfterDisplayStatus (the window's attached views).
    void DisplayStatus();
    THLEvent<void()> AfterDisplayStatus;
    const THLTodoCommandTable& Table() const { return fTable; }
    // The presets of a new task from the filter and the focused row with its parent row; a template for the
    // template command and in the template list.
    THLTodoNewTask NewTaskPresets(bool templateCommand) const;

    // The list's own actions, as the keys reach them (Insert, Enter, Delete): the commands New, Edit and Delete for
    // the focused task, each under its rule.
    bool HasAction(THLListAction action) const override;
    bool ExecuteAction(THLListAction action, const std::string& guid) override;

    // --- the user on the rows ---------------------------------------------------------------------------------------
    // A task row starts the task or opens it, as the user's setting says.
    bool DoubleClick(const THLTreeNode& node) override;
    // The subject of a task row the user may edit, the first visible column of a package row; -1 otherwise.
    int EditColumn(const TqdHLListCore& core, const THLTreeNode& node) const override;
    // The subject is stored with the last change; the package's name too, and the list is read again.
    bool SetCellText(const THLTreeNode& node, int column, const std::string& text) override;
    // The context menu by the column under the mouse, the state, priority and start/stop cells' menus
    // (HLTodoMenus.h).
    std::optional<THLMenuItems> ContextMenu(const TqdHLListCore& core, int column) const override;
    std::optional<THLMenuItems> CellClickMenu(const TqdHLListCore& core, const THLTreeNode& node,
                                              int column) const override;
    bool CellHandCursor(const TqdHLListCore& core, const THLTreeNode& node, int column) const override;
    // The column chooser's columns (HLTodoColumnListed) and the subject that stays.
    bool ColumnListed(const TqdHLListCore& core, int column) const override;
    bool ColumnCanHide(const TqdHLListCore& core, int column) const override;
    // Task rows are dragged; a drop of task rows onto a group row moves the selected tasks to that group, onto the
    // template list copies them as templates; a drop of time entries onto a row of a project moves them there.
    bool CanDrag(const TqdHLListCore& core, const THLTreeNode& node) const override;
    bool CanDrop(const TqdHLListCore& core, const std::string& source, const THLTreeNode& target) const override;
    bool Drop(const std::string& source, const THLTreeNode& target) override;
    // Task rows of another task list: only the template list takes them, between rows or on any row, with the
    // right to make or edit templates; dropped there with the right to make templates, the other list's selected
    // tasks become templates, in the package of a package row (none elsewhere), and this list reads again.
    bool ShowsTemplates() const;
    bool CanDropFromOtherList() const;
    bool DropFromOtherList(THLTodoListBinding& source, const THLTreeNode* target);
    // The list's binding that carries out the moves of a drop (none: nothing is dropped).
    THLTodoListBinding* Binding = nullptr;
    // Time entries dragged from a time-entry list onto a task are moved to its project and the task by the list
    // context's service (MoveTimeEntries); without it they are not taken.

private:
    // The list context's move of dropped time entries; null while it is not installed.
    using TMoveTimeEntries =
        THLHook<bool(const THLListDrag& drag, const std::string& project_nr, const std::string& todo_nr)>;
    const TMoveTimeEntries* MoveTimeEntries() const;
    // The start, stop and running-entry commands; false when they are not the time measurement's.
    bool StartStop(const THLTodoCommandCall& call);
    TqdHLListCore& fCore;
    TqdHLTreeTodoBase& fList;
    THLTodoCommandTable fTable;
    THLConnection fHandler;
};

// The commands that write the selected tasks (priority, progress, estimate, category, package, user, taking a task
// over, the state commands, a remembered comment, the read marks) run through the binding; the others go on to the
// handler set before.
void HLTodoConnectBulk(THLTodoListCommands& commands, THLTodoListBinding& binding, const TqdHLTreeTodoBase& list);

} // namespace hl
