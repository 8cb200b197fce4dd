#pragma once
// The task list's commands on the list core: the state their rules look at, worked out from the core's rows,
// selection and columns; the rules themselves; the toolbar buttons and the menu commands in the core's commands
// table; and the run of a command, its view bodies here, the others through the window's handler.
#include "screens/tasks/HLTodoCommands.h"
#include "screens/tasks/HLTodoEdit.h"
#include "screens/tasks/HLTreeTodo.h"

#include <functional>
#include <string>

namespace hl {

// What the window tells the rules beside the rows.
struct THLTodoCommandFacts {
    bool OutlookOn = false, UseExcel = true, ChartAttached = false, PreviewControl = false;
    bool ProjectAssignments = false;
    std::string RunningTodo_Nr;
};

class THLTodoListCommands : public IHLListCommandHandler {
public:
    // Answers the user on the rows of the core (double click, in-place editing) while it lives.
    THLTodoListCommands(TqdHLListCore& core, TqdHLTreeTodoBase& list);
    THLTodoCommandFacts Facts;
    // A command without a body here (a dialog, a write): true when the window ran it.
    std::function<bool(THLTodoCommandCall&)> RunOther;

    THLTodoCommandState State() const;
    bool CheckEnabled(int command) const;
    bool CheckVisible(int command) const;
    // Runs the command for the focused task with the item value: the list's own body (then a read again, the
    // user parameters written, the status refreshed as it says), else RunOther. False when nothing ran it.
    bool ExecutePopupmenuCommand(int command, const std::string& value = std::string());
    // The toolbar buttons (on the filter bar when the core has one) and every other command, without a button, in
    // the core's commands table.
    void RegisterCommands();
    // The faces of the buttons after a change of the filters or the grouping, the columns' layout.
    void DisplayStatus();
    const THLTodoCommandTable& Table() const { return fTable; }
    // The presets of a new task from the filter and the focused row with its parent row; a template for the
    // template command and in the template list.
    THLTodoNewTask NewTaskPresets(bool templateCommand) const;

    // --- the user on the rows ---------------------------------------------------------------------------------------
    // A task row starts the task or opens it, as the user's setting says.
    bool DoubleClick(const THLTreeNode& node) override;
    // The subject of a task row the user may edit, the first visible column of a package row; -1 otherwise.
    int EditColumn(const TqdHLListCore& core, const THLTreeNode& node) const override;
    // The subject is stored with the last change; the package's name too, and the list is read again.
    bool SetCellText(const THLTreeNode& node, int column, const std::string& text) override;

private:
    TqdHLListCore& fCore;
    TqdHLTreeTodoBase& fList;
    THLTodoCommandTable fTable;
    THLConnection fHandler;
};

} // namespace hl
