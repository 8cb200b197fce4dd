/*
 * Turns the state of the task list into enabled and visible commands and runs them. State()
 * condenses rows, options and window facts into one struct, which the command table's rules read
 * in CheckEnabled and CheckVisible. Buttons, menu entries, keys and double clicks meet in
 * ExecutePopupmenuCommand, which tries the table first, then the time measurement, then RunOther.
 * HLTodoConnectBulk wraps the RunOther set at that moment, so a handler assigned afterwards
 * replaces the bulk commands instead of joining them. In-place editing takes its own path:
 * EditColumn picks the cell and SetCellText writes it to the database.
 */
#include "screens/tasks/HLTodoListCommands.h"

#include "data/HLConfigUser.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "screens/tasks/HLTodoInteraction.h"
#include "screens/tasks/HLTodoMenus.h"
#include "screens/tasks/HLTodoRows.h"
#include "screens/tasks/HLTodoToolbar.h"
#include "ui/lists/HLFuncsTreeList.h"
#include "ui/qdListViewNodeRecords.h"

#include <charconv>
#include <set>

namespace hl {

// Core and list are held by reference and have to outlive this object. The handler connection is
// the last member of the class, so it is destroyed first, while the other members still exist.
THLTodoListCommands::THLTodoListCommands(TqdHLListCore& core, TqdHLTreeTodoBase& list)
    : fCore(core), fList(list), fHandler(core.SetCommandHandler(this)) {}

// Nothing is cached: each call walks all rows again, so the rules see the present selection and
// expansion. Focused refers to a record owned by the rows; use the state at once and do not keep
// it across a read.
THLTodoCommandState THLTodoListCommands::State() const {
    THLTodoCommandState s;
    const THLTreeNodes& nodes = fCore.Nodes();
    s.Focused = HLTodoRecOf(nodes.Find(fCore.FocusedKey()));
    s.ReadOnly = fCore.ReadOnly || fList.OptionsExt.Contains(hloeShowArchivedProjectsOnly);
    s.ActionDisabledNew = fCore.HasOption(hlopActionDisabledNew);
    s.ActionDisabledEdit = fCore.HasOption(hlopActionDisabledEdit);
    s.ActionDisabledDelete = fCore.HasOption(hlopActionDisabledDelete);
    s.ActionDisabledPrint = fCore.HasOption(hlopActionDisabledPrint);
    s.ActionDisabledExport = fCore.HasOption(hlopActionDisabledExport);
    s.ShowButtonRefresh = fCore.HasOption(hlopShowButtonRefresh);
    int rows = 0;
    for (const THLTreeNode* n : nodes.All()) {
        const TTodoRec* rec = HLTodoRecOf(n);
        ++rows;
        // Selected counts package rows as well, SelectedTasks only tasks: with two tasks and one
        // package row selected they are 3 and 2.
        if (n->Selected) ++s.Selected;
        if (rec && rec->Nodetype == nttdTodo) {
            s.HasTaskRows = true;
            if (n->Selected) ++s.SelectedTasks;
        }
        // The Expanded flag of a row without children does not count, as there is nothing to
        // collapse.
        if (!n->Children.empty() && n->Expanded) s.AnyExpanded = true;
    }
    s.HasRows = rows > 0;
    s.MoreThanOneRow = rows > 1;
    s.HasSQL = fCore.IsInitialized();
    s.HasExpandable = HLTodoShowTreeButtons(nodes);
    s.RunningTodo_Nr = Facts.RunningTodo_Nr;
    s.OutlookOn = Facts.OutlookOn;
    // the window's fact and the user's Excel setting
    const TConfiguration* settings = HLContextUserSettings(fList.Env.Context.get());
    // Both have to agree; without user settings the window's fact decides alone.
    s.UseExcel = Facts.UseExcel && (!settings || settings->UseExcel);
    s.ChartAttached = Facts.ChartAttached;
    s.PreviewControl = Facts.PreviewControl;
    s.ProjectAssignments = Facts.ProjectAssignments;
    const THLTreeColumns& columns = fCore.Columns();
    // The size is tested before the index, so a core whose columns are not set up yet reports the
    // column as not visible.
    s.ActionsColumnVisible =
        static_cast<int>(columns.size()) > vtcActions && columns[static_cast<std::size_t>(vtcActions)].Visible;
    return s;
}

THLTodoNewTask THLTodoListCommands::NewTaskPresets(bool templateCommand) const {
    const THLTreeNode* node = fCore.Nodes().Find(fCore.FocusedKey());
    // A focused row at the top level, or no focused row, gives no parent; GetFilterBeforeAdd then
    // gets null for it.
    const TTodoRec* parent = node && node->Parent ? HLTodoRecOf(node->Parent) : nullptr;
    const TqdHLTreeTodoBase::TNewTodoDefaults d = fList.GetFilterBeforeAdd(HLTodoRecOf(node), parent);
    THLTodoNewTask presets;
    presets.Client_Nr = d.Client_Nr;
    presets.Project_Nr = d.Project_Nr;
    presets.User_Nr = d.User_Nr;
    presets.Todocategory_Nr = d.Todocategory_Nr;
    presets.Todogroup_Nr = d.Todogroup_Nr;
    presets.Priority = static_cast<int>(d.Priority);
    presets.IsTemplate = templateCommand || !fList.nt;
    return presets;
}

// ActionInstalled is asked first, which also saves the walk over the rows in State(). CheckVisible
// does not ask it, so a command the window does not carry out can still be shown, but disabled.
bool THLTodoListCommands::CheckEnabled(int command) const {
    if (!ActionInstalled(command)) return false;
    return fTable.CheckEnabled(fList, State(), command);
}

bool THLTodoListCommands::CheckVisible(int command) const {
    return fTable.CheckVisible(fList, State(), command);
}

// Does not test whether the command is enabled; that is up to the caller, as ExecuteAction does.
// True means that something took the command, not that it changed data.
bool THLTodoListCommands::ExecutePopupmenuCommand(int command, const std::string& value) {
    THLTodoCommandCall call;
    call.Command = command;
    call.Value = value;
    call.Todo_Nr = fCore.FocusedKey();
    // The flags in the call are looked at only when the table ran the command. Bodies reached
    // through StartStop or RunOther have to refresh the list themselves.
    if (!fTable.Execute(fList, call)) return StartStop(call) || RunOther(call);
    if (call.WriteUserparams) fCore.WriteUserparams("", 0);
    if (call.Reread) fCore.Read();
    // A read replaces the rows the rules look at, so it brings a status refresh even if the
    // command did not ask for one.
    if (call.DisplayStatus || call.Reread) DisplayStatus();
    return true;
}

// False passes the command on to RunOther, either because it is not one of these or because its
// service is not installed. A refused or cancelled start returns true, so that no other handler
// picks it up.
bool THLTodoListCommands::StartStop(const THLTodoCommandCall& call) {
    const THLTimeMeasurementServices& t = TimeMeasurement;
    switch (call.Command) {
    case pmctStartTodo:
    case pmctStartTodoRetroactively:
    case pmctStartTodoWithComment: {
        if (!t.StartProject) return false;
        const THLTreeNode* node = fCore.Nodes().Find(call.Todo_Nr);
        const TTodoRec* rec = HLTodoRecOf(node);
        if (fList.OptionsExt.Contains(hloeDisableTodoStart) || !rec || rec->Nodetype != nttdTodo) return true;
        std::string comment;
        if (call.Command == pmctStartTodoWithComment && !AskStartComment(comment)) return true;
        // Copied because rec points into the rows, which may be read again while the service runs.
        // For the same reason the row is looked up anew by this key after the start.
        const std::string todo_nr = rec->todo_nr;
        if ((*t.StartProject)(rec->project_nr, todo_nr, comment, call.Command == pmctStartTodoRetroactively)) {
            // Set before DisplayStatus, because State() hands this number to the rules that decide
            // on the buttons.
            Facts.RunningTodo_Nr = todo_nr;
            if (const THLTreeNode* started = fCore.Nodes().Find(todo_nr)) fCore.ExpandParents(started);
            DisplayStatus();
            if (OnAfterTodoStarted) OnAfterTodoStarted(todo_nr);
        }
        return true;
    }
    case pmctStopTodo: {
        if (!t.StopProject) return false;
        // Kept before the fact is cleared, so that OnAfterTodoStopped still learns which task was
        // running.
        const std::string running = Facts.RunningTodo_Nr;
        (*t.StopProject)();
        Facts.RunningTodo_Nr.clear();
        DisplayStatus();
        if (OnAfterTodoStopped) OnAfterTodoStopped(running);
        return true;
    }
    case pmctCancelTimestamp:
    case pmctMoveTimestamp:
    case pmctShortenTimestamp:
    case pmctSplittTimestamp:
        if (!t.RunningTimestamp) return false;
        // Without a focused row nothing is run, but the command still counts as handled.
        if (!call.Todo_Nr.empty()) (*t.RunningTimestamp)(call.Command);
        return true;
    default:
        return false;
    }
}

// Works in two passes: first the toolbar's commands get their run and menu functions, then each id
// without a button gets an entry of its own. The functions capture this object, so the core must
// not call them after it is gone. A button's entry already in VisibleButtons is kept, since
// emplace does not overwrite.
void THLTodoListCommands::RegisterCommands() {
    fCore.Commands = HLTodoToolbarCommands(
        fList, fCore.Toolbars.HasFilter, [this](int id) { return CheckEnabled(id); },
        [this](int id) { return CheckVisible(id); });
    std::set<int> onBar;
    for (THLListCommand& c : fCore.Commands) {
        if (c.Style == hlcsSeparator) continue;
        // The functions capture a copy of the id and not c, which refers into a vector that grows
        // in the second pass and may move its elements.
        const int id = c.Id;
        c.Run = [this, id](TqdHLListCore&, const THLListCommand&, const std::string& data) {
            ExecutePopupmenuCommand(id, data);
        };
        // a drop-down button with no work of its own drops its menu; New, Print and Start run their default entry
        // (the start menu's "Aufgabe starten" and the context menu's run it through here)
        if (c.Style == hlcsDropDown && id != pmctNew && id != pmctPrint && id != pmctStartTodo)
            c.Run = HLDropDownCommandMenu;
        // The New button becomes a drop-down with the templates option (HLTodoButtonFaces).
        if (id == pmctPrint)
            c.Menu = [](const TqdHLListCore& core) { return core.BuildPrintViewsMenu(); };
        else if (c.Style == hlcsDropDown || id == pmctNew)
            c.Menu = [this, id](const TqdHLListCore&) { return THLTodoMenus(*this, fCore, fList).DropDownMenu(id); };
        onBar.insert(id);
    }
    // Their buttons start hidden; the user shows them in the toolbar's configuration.
    for (int id :
         {pmctEdit, pmctSendTasksToOutlook, pmctImportTasksFromOutlook, pmctImportEmailsFromOutlook, pmctExportToExcel})
        if (onBar.count(id)) fCore.VisibleButtons.emplace(id, false);
    // The commands of the menus: no button, the same path.
    for (int id = 0; id < kHLTodoCommandCount; ++id) {
        // Without this test a command with a button would stand in the table twice.
        if (onBar.count(id)) continue;
        THLListCommand c;
        c.Id = id;
        c.Places = hlcpNone;
        c.Configurable = false;
        c.Enabled = [this, id](const TqdHLListCore&) { return CheckEnabled(id); };
        c.Run = [this, id](TqdHLListCore&, const THLListCommand&, const std::string& data) {
            ExecutePopupmenuCommand(id, data);
        };
        fCore.Commands.push_back(std::move(c));
    }
}

// The faces are written into the commands table before the core refreshes, so the refresh finds
// the new ones; the attached views follow last.
void THLTodoListCommands::DisplayStatus() {
    HLTodoButtonFaces(fList, fCore.Commands);
    fCore.DisplayStatus();
    if (AfterDisplayStatus) AfterDisplayStatus();
}

namespace {

int ActionCommand(THLListAction action) {
    switch (action) {
    case THLListAction::New:
        return pmctNew;
    case THLListAction::Edit:
        return pmctEdit;
    case THLListAction::Delete:
        return pmctDelete;
    }
    // Lies outside the registered ids, which start at 0.
    return -1;
}

} // namespace

bool THLTodoListCommands::HasAction(THLListAction action) const {
    return CheckEnabled(ActionCommand(action));
}

bool THLTodoListCommands::ExecuteAction(THLListAction action, const std::string& guid) {
    const int command = ActionCommand(action);
    if (!CheckEnabled(command)) return false;
    // The command works on the focused row, so the focus moves to the given row first. An empty or
    // unknown guid leaves the focus where it is.
    if (!guid.empty() && fCore.Nodes().Find(guid)) fCore.SetFocusedKey(guid);
    return ExecutePopupmenuCommand(command);
}

// False for package rows, which start or open nothing here. For a task row the click counts as
// handled whatever the command returned.
bool THLTodoListCommands::DoubleClick(const THLTreeNode& node) {
    const TTodoRec* rec = HLTodoRecOf(&node);
    if (!rec || rec->Nodetype != nttdTodo) return false;
    const auto& context = fList.Env.Context;
    const bool start = context && context->Settings.User && context->Settings.User->DoubelClickActionTodo != 0;
    ExecutePopupmenuCommand(HLTodoDoubleClickCommand(start));
    return true;
}

int THLTodoListCommands::EditColumn(const TqdHLListCore& core, const THLTreeNode& node) const {
    const TTodoRec* rec = HLTodoRecOf(&node);
    if (!rec) return -1;
    const THLTreeColumns& columns = core.Columns();
    THLTodoEditFacts facts;
    facts.EditRight = fList.HasRight(hlrights::EditTodos);
    facts.EditEnabled = CheckEnabled(pmctEdit);
    facts.EditGroupEnabled = CheckEnabled(pmctEditTodoGroup);
    facts.SubjectVisible =
        static_cast<int>(columns.size()) > vtcSubject && columns[static_cast<std::size_t>(vtcSubject)].Visible;
    // Task rows are edited in the subject, package rows in whichever column is shown first.
    // HLTodoCanEditInPlace has the last word for both, using the rights and rules gathered above.
    const int column = rec->Nodetype == nttdTodogroup ? HLFirstVisibleColumn(columns) : vtcSubject;
    return HLTodoCanEditInPlace(fList, *rec, column, facts) ? column : -1;
}

bool THLTodoListCommands::SetCellText(const THLTreeNode& node, int column, const std::string& text) {
    const TTodoRec* rec = HLTodoRecOf(&node);
    if (!rec) return false;
    THLADConnection* c = fCore.Connection;
    if (rec->Nodetype == nttdTodo && column == vtcSubject) {
        THLDBParams key;
        key.Add("todo_nr", Variant(rec->todo_nr));
        if (!HLDBSetFieldValue("todo", "text", "todo_nr = :todo_nr", text, false, true, false, key, c)) return false;
        const std::string todo_nr = rec->todo_nr;
        fCore.ChangeValues([&](THLTreeNodes& nodes) {
            THLTreeNode* changed = nodes.Find(todo_nr);
            // The record and the row's displayed values each hold the subject, so both are
            // changed; this spares the full read that a package name needs.
            if (TTodoRec* r = HLTodoRecOf(changed)) r->subject = text;
            if (changed && changed->Values.size() > vtcSubject) changed->Values[vtcSubject] = text;
        });
        return true;
    }
    // A package row without a number has no record to rename. The column has to be the one
    // EditColumn offers for packages.
    if (rec->Nodetype != nttdTodogroup || rec->todogroup_nr.empty() || column != HLFirstVisibleColumn(fCore.Columns()))
        return false;
    THLDBParams params;
    params.Add("groupname", Variant(text));
    params.Add("todogroup_nr", Variant(rec->todogroup_nr));
    std::int64_t affected = 0;
    try {
        HLDBExecuteParams("update todogroups set groupname = :groupname,lastchange=:utcnow where todogroup_nr = "
                          ":todogroup_nr",
                          affected, c, params);
    } catch (const std::exception&) {
        return false; // shown by the database core
    }
    // The read may replace the rows, so node and rec must not be used after it.
    fCore.Read();
    return true;
}

std::optional<THLMenuItems> THLTodoListCommands::ContextMenu(const TqdHLListCore&, int column) const {
    return THLTodoMenus(*this, fCore, fList).ContextMenu(column);
}

std::optional<THLMenuItems> THLTodoListCommands::CellClickMenu(const TqdHLListCore&, const THLTreeNode& node,
                                                               int column) const {
    return THLTodoMenus(*this, fCore, fList).CellClickMenu(node, column);
}

bool THLTodoListCommands::ColumnListed(const TqdHLListCore& core, int column) const {
    const THLTreeColumns& columns = core.Columns();
    const std::string caption = column >= 0 && column < static_cast<int>(columns.size())
                                    ? columns[static_cast<std::size_t>(column)].Caption
                                    : std::string();
    // A column index out of range arrives with an empty caption instead of reading past the
    // columns.
    return HLTodoColumnListed(fList, column, caption);
}

bool THLTodoListCommands::ColumnCanHide(const TqdHLListCore&, int column) const {
    return HLTodoColumnCanHide(column);
}

bool THLTodoListCommands::CellHandCursor(const TqdHLListCore&, const THLTreeNode& node, int column) const {
    // Builds the cell's menu just to learn whether there is one; the column test comes first so
    // that moving over other cells does not cost that.
    return column == vtcActions && THLTodoMenus(*this, fCore, fList).CellClickMenu(node, column).has_value();
}

// Binding and list are captured by reference and have to live as long as the handler. The earlier
// RunOther is copied into the new one, so connecting twice nests the handlers.
void HLTodoConnectBulk(THLTodoListCommands& commands, THLTodoListBinding& binding, const TqdHLTreeTodoBase& list) {
    commands.RunOther = [&binding, &list, before = commands.RunOther](THLTodoCommandCall& call) {
        // The whole value has to be a number: "50" gives 50, while "50%", an empty value or one
        // too large for an int gives 0.
        const auto number = [&call] {
            int n = 0;
            const char* text = call.Value.c_str();
            const auto [end, error] = std::from_chars(text, text + call.Value.size(), n);
            return error == std::errc() && end == text + call.Value.size() ? n : 0;
        };
        // Fills one slot of the value, in the order number, date, text, and reports the command as
        // handled whatever the binding did.
        const auto set = [&binding](THLTodoBulkField field, THLTodoBulkValue value) {
            binding.SetForSelectedItems(field, std::move(value));
            return true;
        };
        switch (call.Command) {
        case pmctSetPriority:
            return set(hltbfPriority, {number(), 0, {}});
        case pmctSetProgress:
            return set(hltbfProgress, {number(), 0, {}});
        case pmctSetMinutesEstimated:
            return set(hltbfMinutesEstimated, {number(), 0, {}});
        case pmctSetCategory:
            return set(hltbfCategory, {0, 0, call.Value});
        case pmctSetTodoGroup:
            return set(hltbfTodoGroup, {0, 0, call.Value});
        case pmctSetUser:
            return set(hltbfUser, {0, 0, call.Value});
        case pmctSetUserSelf:
            return set(hltbfUser, {0, 0, list.User().UserNr});
        case pmctSetTaskstateCommentDirect:
            return set(hltbfTaskstateComment, {0, 0, call.Value});
        case pmctMarkAsRead:
            return set(hltbfReadDate, {0, list.Now(), {}});
        case pmctMarkAsUnread:
            // Date 0 stands for no read date, so the same field serves both read marks.
            return set(hltbfReadDate, {0, 0, {}});
        default:
            break;
        }
        // Relies on the state commands having consecutive ids from pmctStatusNotStarted to
        // pmctStatusUserDef5; a command inserted between them would be treated as a state.
        if (call.Command >= pmctStatusNotStarted && call.Command <= pmctStatusUserDef5)
            return set(hltbfTaskstate, {HLTodoCommandToTaskstate(call.Command), 0, {}});
        return before(call);
    };
}

} // namespace hl
