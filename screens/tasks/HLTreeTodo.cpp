/*
 * Connects the task list model to the general list core: it declares the columns, supplies the
 * SQL, turns rows into tree nodes and answers the core's questions about style, hints and sorting.
 * During a full read the core's calls have to come as BeginRows, then ParentOfRow and FillNode for
 * a row, then EndRows, because the tree builder exists only in between. Cell texts and group sums
 * are stored in the nodes, so code that changes rows, columns or the running task ends with Finish
 * to work them out again. Changes reported from outside enter through ItemChanged, which mostly
 * touches single rows instead of reading everything.
 */
#include "screens/tasks/HLTreeTodo.h"

#include "core/HLFuncsPassword.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLFuncsDBCoreDataSet.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLFuncsTimeMeasure.h"
#include "screens/tasks/HLTodoCommands.h"
#include "screens/tasks/HLTodoMenus.h"
#include "screens/tasks/HLTodoToolbar.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace hl {

namespace {

// Any value without a case of its own ends up left-aligned.
THLColumnAlignment Alignment(THLTodoColumnAlign align) {
    switch (align) {
    case hltcaRight:
        return hlcaRight;
    case hltcaCenter:
        return hlcaCenter;
    case hltcaLeft:
        break;
    }
    return hlcaLeft;
}

// Everything that is neither a task nor the footer counts as a group, so a new node type is
// treated as a group row until it is excluded here.
bool IsGroupRow(const TTodoRec& rec) {
    return rec.Nodetype != nttdTodo && rec.Nodetype != nttdFooter;
}

// Walks all nodes, groups included, and returns the first task row with this number, or null when
// the task is not listed. The core hands out const nodes here; the cast lets callers pass the row
// to the core's removing operations.
THLTreeNode* FindTodo(const TqdHLListCore& core, const std::string& todo_nr) {
    for (const THLTreeNode* n : core.Nodes().All()) {
        const TTodoRec* rec = HLTodoRecOf(n);
        if (rec && rec->Nodetype == nttdTodo && rec->todo_nr == todo_nr) return const_cast<THLTreeNode*>(n);
    }
    return nullptr;
}

// The range check lets callers ask with a fixed column constant even while no columns are
// declared; the answer is then false.
bool ColumnVisible(const THLTreeColumns& columns, int c) {
    return c >= 0 && c < static_cast<int>(columns.size()) && columns[static_cast<std::size_t>(c)].Visible;
}

// The footer row as the last top-level row, through the core's row operations, while a minute column shows and a
// task is listed (its totals are summed afterwards).
void PlaceFooter(TqdHLListCore& core, THLTreeNodes& nodes) {
    const auto& top = nodes.Root().Children;
    const auto footer = std::ranges::find_if(top, [](const auto& n) { return n->Kind == nttdFooter; });
    const bool present = footer != top.end();
    bool hasTask = false;
    for (const THLTreeNode* n : std::as_const(nodes).All()) hasTask = hasTask || n->Kind == nttdTodo;
    const bool wanted = hasTask && (ColumnVisible(core.Columns(), vtcMinutesNeeded) ||
                                    ColumnVisible(core.Columns(), vtcMinutesEstimated));
    // A footer that is already last stays, so its node survives. One that is followed by other
    // rows, as after a task or group was added at top level, is removed and inserted again to get
    // back to the end.
    if (present && wanted && footer + 1 == top.end()) return;
    // The iterator is used up by this call; the removal changes the container it points into, so
    // nothing below may use it.
    if (present) core.RemoveNode(**footer);
    if (!wanted) return;
    // The footer gets no key, so it can't be found or focused by a task number.
    THLTreeNode* node = core.InsertNode(nodes.Root(), {});
    TTodoRec rec;
    rec.Nodetype = nttdFooter;
    rec.nodeimageindex = -1;
    node->Kind = nttdFooter;
    node->Record = std::move(rec);
}

} // namespace

// Rebuilds the column vector from the definitions. The vtc constants are used as indexes into it,
// so the definitions have to stand in the order of those constants; the lines after the loop
// already rely on that.
void HLTodoDeclareColumns(const TqdHLTreeTodoBase& list, THLTreeColumns& columns, int dpi) {
    columns.clear();
    for (const THLTodoColumnDef& d : HLTodoColumns()) {
        // A definition without a positive maximum width passes -1. The user's available columns
        // decide visibility, while the check below forbids a column outright.
        const int index = HLAddColumn(columns, d.Caption, d.Width, d.MinWidth, d.MaxWidth > 0 ? d.MaxWidth : -1,
                                      list.ColumnsAvailable.Contains(d.Bit), Alignment(d.Align), 0, "", dpi);
        THLTreeColumn& c = columns[static_cast<std::size_t>(index)];
        c.ImageIndex = d.Image;
        // A column is forbidden when it names a right the user lacks, or when the list's own rule
        // refuses it; a definition without a right skips the first test.
        if ((d.Right && !list.HasRight(d.Right)) || !HLTodoColumnMayShow(list, index)) c.Forbid();
    }
    columns[vtcSubject].Fixed = true;
    // A click on the start/stop, state and priority cells opens their menus.
    for (int column : {vtcActions, vtcTaskstate, vtcPriority})
        columns[static_cast<std::size_t>(column)].ClickActs = true;
    HLMoveColumn(columns, vtcActions, 12);
}

// Stores the finished texts in the node, one entry per column in both vectors. Values holds the
// cell text together with the static text, StaticTexts the static part alone. Nodes without a task
// record are left untouched.
void HLTodoFillNodeTexts(const TqdHLTreeTodoBase& list, const THLTodoCellContext& ctx, THLTreeNode& node) {
    const TTodoRec* rec = HLTodoRecOf(&node);
    if (!rec) return;
    node.Values.assign(kHLTodoColumnCount, std::string());
    node.StaticTexts.assign(kHLTodoColumnCount, std::string());
    for (int column = 0; column < kHLTodoColumnCount; ++column) {
        std::string text = HLTodoCellText(list, ctx, *rec, column);
        std::string extra = HLTodoStaticText(list, ctx, *rec, column);
        // A cell text of one blank counts as empty here. "Call" with the static text "(3)" becomes
        // "Call  (3)" with two blanks between, while " " with "(3)" becomes just "(3)".
        if (!extra.empty()) text = (text == " " ? std::string() : text + "  ") + extra;
        node.Values[static_cast<std::size_t>(column)] = std::move(text);
        node.StaticTexts[static_cast<std::size_t>(column)] = std::move(extra);
    }
    if (rec->Nodetype != nttdTodo) node.FontStyle.Include(fsBold);
}

// Decides what a reported change means for the list without touching it, so the rules stay apart
// from their execution in ItemChanged. A hidden or uninitialized list, an already handled change
// and the empty guid all give the default action.
THLTodoItemChangeAction HLTodoItemChangeAction(bool visible, bool initialized, THLItemType type,
                                               THLItemChangedState state, const std::string& guid_nr) {
    if (!visible || !initialized || state == hlicsHandled || guid_nr == HLEmptyGuid) return {};
    switch (type) {
    case hlitProject:
        return {state == hlicsDelete ? hltdcRemoveProjectNodes : hltdcIgnore};
    case hlitProjectStarted:
    case hlitProjectStopped:
    case hlitProjectPaused:
        return {hltdcDisplayStatus};
    case hlitTodo:
        switch (state) {
        case hlicsRereadList:
            return {hltdcReread};
        case hlicsGoto:
            return {hltdcGoto};
        case hlicsDelete:
            return {hltdcRemoveNode};
        case hlicsDisplayStatus:
            return {hltdcDisplayStatus};
        case hlicsUpdateColumnHeaderUserdefs:
            return {hltdcUserdefCaptions};
        default:
            // Any other task state, new or changed, refreshes that one row and sorts again. The
            // selection is cleared except for hlicsUpdateAndKeepSelection, and the row is selected
            // only for hlicsUpdateAndSelect.
            return {hltdcRefreshTodo, true, state != hlicsUpdateAndKeepSelection, state == hlicsUpdateAndSelect};
        }
    default:
        return {};
    }
}

// Registers itself with the core as the list's definition and listens to its display changes. The
// core and the list are held by reference and have to outlive the binding; the services and the
// context are the binding's own.
THLTodoListBinding::THLTodoListBinding(TqdHLListCore& core, TqdHLTreeTodoBase& list, THLTodoRowServices services,
                                       THLTodoCellContext ctx)
    : fCore(core), fList(list), fServices(std::move(services)), fCtx(std::move(ctx)) {
    fCore.ClassName = "TqdHLTreeTodo";
    fCore.Objectname = "Aufgaben";
    fCore.KeyField = "todo_nr";
    fCore.SetDefinition(this);
    fList.InitColumnsAvailable(); // the start/stop column for a user who may start tasks
    fDisplayChanged = fCore.DisplayChanged.Connect([this] {
        // The old state is copied and the new one taken before any column is reported, so a
        // display change raised during ColumnSwitched compares with the current columns and
        // doesn't report the same switch again.
        const std::vector<bool> before = fShownColumns;
        TakeShownColumns();
        // Different sizes mean the columns were declared anew rather than switched, and comparing
        // them by position would say nothing.
        if (before.size() != fShownColumns.size()) return;
        for (std::size_t c = 0; c < before.size(); ++c)
            if (before[c] != fShownColumns[c]) ColumnSwitched(static_cast<int>(c));
    });
}

void THLTodoListBinding::TakeShownColumns() {
    fShownColumns.clear();
    for (const THLTreeColumn& c : fCore.Columns()) fShownColumns.push_back(c.Visible);
}

// Does as little as the switched column needs. The text column reads the list again and keeps the
// focused task, the start/stop column only updates the status, and for the others the footer may
// come or go and the sums and texts are worked out again.
void THLTodoListBinding::ColumnSwitched(int column) {
    if (column == vtcText) {
        fCore.Read(fCore.FocusedKey());
        return;
    }
    if (column == vtcActions) {
        DisplayStatus();
        return;
    }
    fCore.ChangeValues([this](THLTreeNodes& nodes) {
        PlaceFooter(fCore, nodes);
        Finish(nodes);
    });
    DisplayStatus();
}

void THLTodoListBinding::DeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns) {
    HLTodoDeclareColumns(fList, columns, core.Dpi);
    // The layout comes second, since it adjusts alignment and widths of columns that must already
    // exist. Grouping by category alone also counts as grouped.
    HLTodoColumnLayout(columns, fList.GroupBy != hlgbtdNone || fList.GroupByCategory, core.Dpi);
}

THLListSQL THLTodoListBinding::BuildSQL(const TqdHLListCore& core) {
    // Without a sort column in the header the list keeps its own, while the direction is taken
    // over in either case.
    if (core.HasSortColumn()) fList.SortColumn = core.Header().SortColumn;
    fList.SortDirection = core.Header().SortDirection;
    return fList.BuildSQL();
}

// Asks the database whether the running task is paused. The flag is cleared first, so a missing
// connection, no known running task or a failed query all end as not paused.
void THLTodoListBinding::ReadRunningPaused() {
    THLADConnection* connection = HLContextConnection(fList.Env.Context, fCore.Connection);
    fRunningPaused = false;
    if (!connection || (fCtx.RunningTodo_Nr.empty() && fServices.RunningTodo_Nr.empty())) return;
    try {
        fRunningPaused = IsRunningTimestampPaused(*connection, fList.User().UserNr);
    } catch (const std::exception&) {
        // shown by the database core; the task then shows as running
    }
}

void THLTodoListBinding::BeginRows(TqdHLListCore& core) {
    ReadRunningPaused();
    // The builder works on the nodes being changed in this read and is replaced for each read.
    fBuilder = std::make_unique<THLTodosTreeBuilder>(fList, core.ChangingNodes(), fServices);
}

THLTreeNode* THLTodoListBinding::ParentOfRow(TqdHLListCore& core, THLDataSet& row) {
    // This has to run before FillNode for the same row: the builder sees the data set only here,
    // and FillTodoNode later gets nothing but the node.
    THLTreeNode* parent = fBuilder->ParentFor(row);
    // The builder answers with the root for a top-level row, which is passed on to the core as
    // null.
    return parent == &core.ChangingNodes().Root() ? nullptr : parent;
}

void THLTodoListBinding::FillNode(TqdHLListCore& core, THLTreeNode& node, THLDataSet&) {
    fBuilder->FillTodoNode(node);
    // The check mark mirrors the done date, and is set only when the list has checkboxes switched
    // on.
    if (const TTodoRec* rec = HLTodoRecOf(&node); rec && core.HasOption(hlopCheckboxSupport))
        node.CheckState = rec->donedate > 0 ? csCheckedNormal : csUncheckedNormal;
}

// Brings sums and texts up to date after a change to the rows. The sums come first because the
// texts are built from the records afterwards; in the other order group and footer rows would show
// the totals from before the change.
void THLTodoListBinding::Finish(THLTreeNodes& nodes) {
    const THLTreeColumns& columns = fCore.Columns();
    THLTodoSumColumns sums;
    sums.Exist = static_cast<int>(columns.size()) > vtcMinutesNeeded;
    sums.NeededVisible = ColumnVisible(columns, vtcMinutesNeeded);
    sums.EstimatedVisible = ColumnVisible(columns, vtcMinutesEstimated);
    HLTodoRecalcGroupSum(nodes, sums, TotalMinutesNeeded, TotalMinutesEstimated);
    // One context serves all rows, so the column state, running task and blink phase are the same
    // throughout the pass.
    const THLTodoCellContext ctx = LookContext(fCore);
    for (THLTreeNode* node : nodes.All()) HLTodoFillNodeTexts(fList, ctx, *node);
}

// The new number must be stored before the paused state is read, because that read is skipped when
// no running task is known. All rows get new texts, since the task that ran before may change its
// look as well as the new one.
void THLTodoListBinding::SetRunningTodo(const std::string& todo_nr) {
    if (fCtx.RunningTodo_Nr == todo_nr) return;
    fCtx.RunningTodo_Nr = todo_nr;
    ReadRunningPaused();
    fCore.ChangeValues([this](THLTreeNodes& nodes) { Finish(nodes); });
}

void THLTodoListBinding::PlaceFooterRow(THLTreeNodes& nodes) {
    PlaceFooter(fCore, nodes);
}

void THLTodoListBinding::EndRows(TqdHLListCore& core) {
    fBuilder.reset();
    // Sums and texts wait until the last row is in, as a group's total depends on all its tasks.
    Finish(core.ChangingNodes());
    TakeShownColumns();
}

// Reads one task again and replaces its row, or drops the row when the task no longer meets the
// filter. Returns the new node, or null for an empty number, a failed query or a task not listed.
// After ReadStarted every path has to reach ReadFinished, which is why a failed query is caught
// and carried on as a null q.
const THLTreeNode* THLTodoListBinding::AddTodoEntry(const std::string& todo_nr, bool ReSort, bool ClearSel,
                                                    bool SelectItem) {
    if (todo_nr.empty()) return nullptr;
    fCore.ReadStarted();
    if (fCore.HasSortColumn()) fList.SortColumn = fCore.Header().SortColumn;
    fList.SortDirection = fCore.Header().SortDirection;
    // The list's normal statement narrowed to one task, so the current filters decide whether it
    // still belongs in the list.
    const THLListSQL sql = fList.BuildSQL(todo_nr);
    THLDBQueryPtr q;
    try {
        q = HLDBOpenSql(fCore.Connection, sql.SQL, sql.Params, true);
    } catch (const std::exception&) {
        q.reset(); // shown by the database core; the rows stay as they were
    }
    const THLTreeNode* result = nullptr;
    if (q) {
        q->First();
        const bool listed = !q->Eof();
        if (THLTreeNode* old = FindTodo(fCore, todo_nr)) {
            // Its row goes with the groups it leaves empty; a task still listed comes back into its group below.
            if (const THLTreeNode* next = fCore.RemoveNodeAndFocusNext(*old); next && !listed) {
                // Focus moves on only when the task is gone for good; the neighbour keeps its
                // selected state and just gains the focus. For a task that returns below, the
                // focus is not moved here.
                fCore.SetNodeState(*next, next->Selected, true);
                fCore.SetFocusedKey(next->Key);
            }
        }
        fCore.ChangeValues([&](THLTreeNodes& nodes) {
            if (listed) {
                THLTodosTreeBuilder builder(fList, nodes, fServices);
                // Group rows the builder needs are created through the core, as the task row is.
                builder.AddNode = [this](THLTreeNode& parent) { return fCore.InsertNode(parent, {}); };
                builder.Single = true;
                THLTreeNode* parent = builder.ParentFor(*q);
                THLTreeNode* node = fCore.InsertNode(*parent, {}, todo_nr);
                builder.FillTodoNode(*node);
                // Opens the groups above the new row up to the root, as it would stay hidden in a
                // collapsed one.
                for (THLTreeNode* up = node->Parent.get(); up && up != &nodes.Root(); up = up->Parent.get())
                    up->Expanded = true;
                result = node;
            }
            // A new group or task at top level may now stand behind the footer, so the footer is
            // placed again before the sums are formed.
            PlaceFooter(fCore, nodes);
            Finish(nodes);
        });
    }
    if (ReSort && fCore.HasSortColumn()) fCore.SortLoaded();
    if (ClearSel) fCore.ClearSelection();
    // The row is looked up by number again, and this comes after sorting and clearing so that
    // neither undoes the selection.
    if (SelectItem && result) SelectTodo_Nr(todo_nr);
    DisplayStatus();
    fCore.ReadFinished();
    return result;
}

// Returns false and leaves selection and focus as they were when the number is empty or not
// listed. Otherwise the old selection is cleared before the row is marked, or its own mark would
// be lost too.
bool THLTodoListBinding::SelectTodo_Nr(const std::string& todo_nr) {
    const THLTreeNode* node = todo_nr.empty() ? nullptr : FindTodo(fCore, todo_nr);
    if (!node) return false;
    fCore.ClearSelection(true);
    fCore.SetNodeState(*node, true, true);
    fCore.SetFocusedKey(todo_nr);
    fCore.ExpandParents(node);
    return true;
}

bool THLTodoListBinding::DeleteNodeByProjectNr(const std::string& project_nr) {
    bool removed = false;
    // Each removal can also take away groups left empty, so node pointers from before it can't be
    // trusted and the search starts over. Three matching tasks take four passes, the last one
    // finding nothing.
    for (;;) {
        const THLTreeNode* found = nullptr; // the last task row of the project
        for (const THLTreeNode* n : fCore.Nodes().All()) {
            const TTodoRec* rec = HLTodoRecOf(n);
            if (rec && rec->Nodetype == nttdTodo && rec->project_nr == project_nr) found = n;
        }
        if (!found) break;
        fCore.RemoveNodeAndFocusNext(*found);
        removed = true;
    }
    fCore.ChangeValues([this](THLTreeNodes& nodes) { Finish(nodes); });
    return removed;
}

void THLTodoListBinding::ItemChanged(THLItemType type, THLItemChangedState state, const std::string& guid_nr,
                                     bool visible) {
    // The decision is made first from plain values; the cases below only carry it out.
    const THLTodoItemChangeAction action = HLTodoItemChangeAction(visible, fCore.IsInitialized(), type, state, guid_nr);
    switch (action.Kind) {
    case hltdcIgnore:
        break;
    case hltdcRemoveProjectNodes:
        DeleteNodeByProjectNr(guid_nr);
        break;
    case hltdcReread:
        fCore.Read();
        break;
    case hltdcGoto:
        SelectTodo_Nr(guid_nr);
        break;
    case hltdcRemoveNode:
        if (const THLTreeNode* node = FindTodo(fCore, guid_nr)) {
            fCore.RemoveNodeAndFocusNext(*node);
            // The totals of the remaining groups and of the footer still include the removed task
            // until this runs.
            fCore.ChangeValues([this](THLTreeNodes& nodes) { Finish(nodes); });
        }
        break;
    case hltdcDisplayStatus:
        DisplayStatus();
        break;
    case hltdcUserdefCaptions:
        fCore.CreateHeader();
        break;
    case hltdcRefreshTodo:
        AddTodoEntry(guid_nr, action.ReSort, action.ClearSel, action.SelectItem);
        break;
    }
}

// Completes the binding's stored context with what is known at the moment of the call. Flags
// already set there are kept, as the others are only added with "or". The result refers to the
// core's columns and to this binding, so it is meant for immediate use and not for keeping.
THLTodoCellContext THLTodoListBinding::LookContext(const TqdHLListCore& core) const {
    THLTodoCellContext ctx = fCtx;
    if (ctx.LoggedInUser.empty()) ctx.LoggedInUser = fList.User().UserNr;
    if (ctx.RunningTodo_Nr.empty()) ctx.RunningTodo_Nr = fServices.RunningTodo_Nr;
    // the running state, the blinking and the start/stop rule of the list's context
    ctx.RunningPaused = ctx.RunningPaused || fRunningPaused;
    const auto& context = fList.Env.Context;
    // The time in milliseconds is cut into steps of 500, and odd steps are the lit phase: 1200
    // gives step 2, off, and 1700 gives step 3, on.
    if (context && context->Settings.User && context->Settings.User->BlinkIconWhenRunning)
        ctx.BlinkOn = ctx.BlinkOn || (std::llround(Now() * 86400000.0) / 500) % 2 == 1;
    const TSysConfiguration* sys = HLContextSystemSettings(context);
    // Without system settings the project assignments count as in use.
    const bool assignments = !sys || sys->UseProjectAssignments;
    ctx.CanStartStop = [this, assignments](const TTodoRec& rec) {
        return HLTodoStartStopRule(fList, rec, assignments);
    };
    const THLTreeColumns& columns = core.Columns();
    ctx.FirstVisibleColumn = HLFirstVisibleColumn(columns);
    ctx.ColumnVisible = [&columns](int c) { return ColumnVisible(columns, c); };
    ctx.ColumnWidth = [&columns](int c) { return HLColumnWidth(columns, c); };
    return ctx;
}

std::optional<THLCellStyle> THLTodoListBinding::CellStyle(const TqdHLListCore& core, const THLTreeNode& node,
                                                          int column) const {
    const TTodoRec* rec = HLTodoRecOf(&node);
    if (!rec) return std::nullopt;
    THLTodoCellContext ctx = LookContext(core);
    ctx.Selected = node.Selected;
    // Rows without a key, such as the footer, would otherwise count as focused whenever the
    // focused key is empty.
    ctx.Focused = !node.Key.empty() && node.Key == core.FocusedKey();
    ctx.ReadOnly = ctx.ReadOnly || core.ReadOnly;
    THLCellStyle style = HLTodoCellStyle(fList, ctx, *rec, column);
    // A multi-line task row wraps its text and subject; the view measures the row's height.
    if (rec->Nodetype == nttdTodo && fList.OptionsExt.Contains(hloeMultiLine) &&
        (column == vtcText || column == vtcSubject))
        style.Wrap = true;
    return style;
}

std::optional<std::string> THLTodoListBinding::Hint(const TqdHLListCore& core, const THLTreeNode& node,
                                                    int column) const {
    const TTodoRec* rec = HLTodoRecOf(&node);
    if (!rec) return std::string();
    THLTodoCellContext ctx = LookContext(core);
    const auto& context = fList.Env.Context;
    ctx.ShowHints = ctx.ShowHints || (context && context->Settings.User && context->Settings.User->TodoShowHintsInTree);
    // Handed on as callbacks, so a query runs only if the hint for this cell asks for notes or
    // attachments.
    const auto read = [&core, rec, this](bool notes) {
        const THLListSQL sql = notes ? HLTodoNotesHintSQL(rec->todo_nr, fList.Env.Kind)
                                     : HLTodoAttachmentsHintSQL(rec->todo_nr, fList.Env.Kind);
        std::vector<THLTodoHintLine> lines;
        try {
            THLDBQueryPtr q = HLDBOpenSql(core.Connection, sql.SQL, sql.Params, true);
            // The conditional start allows for a null query, which then gives no lines. Only notes
            // carry a creator; attachments leave that field empty.
            for (q ? q->First() : void(); q && !q->Eof(); q->Next())
                lines.push_back({q->FieldByName("date_created").AsDateTime(),
                                 q->FieldByName(notes ? "subject" : "title").AsString(),
                                 notes ? q->FieldByName("creatorname").AsString() : std::string()});
        } catch (const std::exception&) {
            // A failure halfway drops the lines already collected, so the hint doesn't show a
            // partial list.
            lines.clear(); // shown by the database core
        }
        return HLTodoHintLines(lines, notes);
    };
    return HLTodoHint(
        fList, ctx, *rec, column, [&] { return read(true); }, [&] { return read(false); });
}

// Blinking depends on the user's setting, and without user settings it is off. The cast is needed
// because the check takes the nodes as changeable.
bool THLTodoListBinding::HasBlinkingItems() const {
    const auto& context = fList.Env.Context;
    const bool blink = context && context->Settings.User && context->Settings.User->BlinkIconWhenRunning;
    return HLTodoCheckItems(const_cast<THLTreeNodes&>(fCore.Nodes()), blink, fServices.RunningTodo_Nr);
}

bool THLTodoListBinding::SpansRow(const THLTreeNode& node) const {
    const TTodoRec* rec = HLTodoRecOf(&node);
    // The footer is left out because its totals stand in their own columns, which a spanning cell
    // would cover.
    return rec && IsGroupRow(*rec);
}

int THLTodoListBinding::CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const {
    // The direction is read from the header at each comparison and handed to the comparer, which
    // has to take account of it itself.
    return HLTodoNodeCompare(fCore.Header().SortDirection)(a, b, column);
}

} // namespace hl
