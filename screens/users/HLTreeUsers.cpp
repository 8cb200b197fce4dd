/*
 * Connects the user list model to the list core: every query takes over the core's header state
 * first, and the tree builder then turns the rows read into group and user rows. BeginRows creates
 * the builder, FillNode feeds it row by row and EndRows drops it, so these calls depend on that
 * order. Refreshing or removing a single user changes the loaded tree in place and brings counts
 * and texts up to date as a full read does. The selection accessors and counts work on the loaded
 * nodes and supply the state by which commands are enabled.
 */
#include "screens/users/HLTreeUsers.h"

#include "core/HLFuncsPassword.h"
#include "core/HLFuncsProgramValues.h"
#include "core/HLFuncsUserParams.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"

namespace hl {

namespace {

// Either number counts as built-in. Such rows are left out of the counts, and Selection marks them
// so that the command rules refuse deleting and deactivating them.
bool BuiltInAdmin(const std::string& userNr) {
    return userNr == HLAdminUserNr || userNr == HLAdminUserNr2;
}

// A record with a groupby belongs to a group row even when its nodetype is ntuUser. Null is
// accepted, so the result of a failed lookup can be passed straight in.
bool IsUserRow(const TUserRec* rec) {
    return rec && rec->nodetype == ntuUser && rec->groupby.empty();
}

// The separator depends on the text so far, not on the position: "7" and "9" give "7;9", while an
// empty first item leaves no leading ";".
std::string Joined(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : ";") + item;
    return out;
}

} // namespace

THLUsersListBinding::THLUsersListBinding(TqdHLListCore& core, TqdHLTreeUsersBase& list, THLUsersRowServices services)
    : fCore(core), fList(list), fServices(std::move(services)) {
    // Start value only: each builder receives fVersionMax and its ApplicationVersionMax replaces
    // it afterwards, so the value carries over from read to read.
    HLGetVersionText(false, fVersionMax);
    fCore.Objectname = "Mitarbeiter";
    fCore.ClassName = "TqdHLTreeUsers";
    fCore.VisibilityRights = HLVisibilityRightsOfObjectType(hlotUser);
    // The list's own keys beside the core's: grouping, active and employment filter.
    fEvents += fCore.UserparamsRead.Connect([this] {
        // The core's own store goes before the common one, here and when writing, so both use the
        // same place. With neither, the model keeps its current values.
        if (const TqdMemIniFile* store = fCore.Store ? fCore.Store : HLUserParamStore())
            fList.ReadUserparams(*store, fCore.Section());
    });
    fEvents += fCore.UserparamsWriting.Connect([this] {
        if (TqdMemIniFile* store = fCore.Store ? fCore.Store : HLUserParamStore())
            fList.WriteUserparams(*store, fCore.Section());
    });
}

// The core is the master of these values: ReadOnly, Options or sorting set on the model alone are
// overwritten before the next query.
void THLUsersListBinding::TakeCoreState() {
    const THLTreeColumns& columns = fCore.Columns();
    // Starts with every column hidden at full length, so a column the header doesn't have counts
    // as invisible and the loop can't run past either list.
    fList.ColumnVisible.assign(kHLUsersColumnCount, false);
    for (std::size_t i = 0; i < columns.size() && i < fList.ColumnVisible.size(); ++i)
        fList.ColumnVisible[i] = columns[i].Visible;
    fList.SortColumn = fCore.Header().SortColumn;
    fList.SortDirection = fCore.Header().SortDirection;
    // Before the core has a visibility mode, the model's own stays in force.
    if (fCore.Visibilitymode() != hlvmNotInitialized) fList.Visibilitymode = fCore.Visibilitymode();
    // Anonymised users make the list read-only even when the core allows changes.
    fList.ReadOnly = fCore.ReadOnly || fList.Env.UserAnonymisation;
    fList.Options = fCore.Options;
}

void THLUsersListBinding::DeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns) {
    fList.DeclareColumns(columns, core.Dpi);
}

THLListSQL THLUsersListBinding::BuildSQL(const TqdHLListCore&) {
    TakeCoreState();
    return fList.BuildSQL();
}

THLUsersCellContext THLUsersListBinding::CellContext() const {
    THLUsersCellContext ctx;
    // A negative index means that no column is visible; column 0 then stands in.
    const int first = HLFirstVisibleColumn(fCore.Columns());
    ctx.FirstVisibleColumn = first < 0 ? 0 : first;
    ctx.BothModules = fList.Env.ProjecttimeModule && fList.Env.WorktimeModule;
    return ctx;
}

void THLUsersListBinding::BeginRows(TqdHLListCore& core) {
    fBuilder =
        std::make_unique<THLUsersTreeBuilder>(fList, core.ChangingNodes(), fServices, fVersionMax, core.Connection);
    // Added before the first query row is read, so it exists even when the query returns nothing.
    if (fList.OptionsExt.Contains(hloeuAddItemAllUsers)) fBuilder->AddAllUsersRow();
}

// The builder makes the rows of the tree itself (group rows and the user rows under them), so the core's node of a
// query row goes to a scratch parent that each row empties again.
THLTreeNode* THLUsersListBinding::ParentOfRow(TqdHLListCore&, THLDataSet&) {
    fScratch.Children.clear();
    return &fScratch;
}

void THLUsersListBinding::FillNode(TqdHLListCore&, THLTreeNode&, THLDataSet& row) {
    // The core's node is ignored. The builder must exist, which BeginRows sees to.
    fBuilder->AddItem(row);
}

// Needed after every change of rows, whether by a read, a single refresh or a removal; otherwise
// the group counts would still include rows that are gone.
void THLUsersListBinding::Finish(THLTreeNodes& nodes) {
    HLUsersUpdateGroupCounts(nodes);
    HLUsersFillTexts(nodes, CellContext());
}

void THLUsersListBinding::EndRows(TqdHLListCore& core) {
    fScratch.Children.clear();
    if (!fBuilder) return;
    // Has to be taken before the reset, which destroys the builder.
    fVersionMax = fBuilder->ApplicationVersionMax();
    fBuilder.reset();
    Finish(core.ChangingNodes());
}

// The query for one user has three outcomes: a failed read leaves the rows alone, an empty result
// removes the user's row, and a found user goes through a builder of its own. Sorting, selection
// and status follow in all three cases.
const THLTreeNode* THLUsersListBinding::AddUserEntry(const std::string& user_nr, bool ReSort, bool ClearSel) {
    if (user_nr.empty()) return nullptr;
    // The return for an empty number stands before this call, so that it needs no matching
    // ReadFinished.
    fCore.ReadStarted();
    TakeCoreState();
    const THLListSQL sql = fList.BuildSQL(user_nr);
    THLDBQueryPtr q;
    try {
        q = HLDBOpenSql(fCore.Connection, sql.SQL, sql.Params, true);
    } catch (const std::exception&) {
        q.reset(); // shown by the database core; a failed read leaves the list as it was
    }
    const THLTreeNode* result = nullptr;
    if (q) {
        q->First();
        if (q->Eof()) {
            DeleteNodeByNr(user_nr);
        } else {
            fCore.ChangeRows([&] {
                THLTreeNodes& nodes = fCore.ChangingNodes();
                THLUsersTreeBuilder builder(fList, nodes, fServices, fVersionMax, fCore.Connection);
                THLTreeNode* node = builder.AddItem(*q, true);
                fVersionMax = builder.ApplicationVersionMax();
                Finish(nodes);
                result = node;
            });
        }
    }
    if (ReSort && fCore.HasSortColumn()) fCore.SortLoaded();
    // ClearSel wins over selecting the refreshed user, who is selected only if a row came out of
    // the read.
    if (ClearSel)
        fCore.ClearSelection();
    else if (result)
        SetSelectedUser_Nr(user_nr);
    fCore.DisplayStatus();
    fCore.ReadFinished();
    return result;
}

bool THLUsersListBinding::DeleteByNr(const std::string& user_nr, bool ask) {
    const TUserRec* rec = user_nr.empty() ? nullptr : HLUserRecOf(fCore.Nodes().Find(user_nr));
    if (!IsUserRow(rec) || !fCore.Connection) return false;
    // Built while the row still exists, because the record's fields are no longer available once
    // the row is removed.
    const std::string name = HLBuildUsername(fList.User(), rec->firstname, rec->lastname, rec->title, rec->nickname,
                                             rec->persnr, rec->user_nr, false, false);
    const bool deleted = HLDeleteUserAsk(user_nr, name, ask, DeleteServices, fList.User().UserNr, *fCore.Connection);
    if (deleted) DeleteNodeByNr(user_nr);
    fCore.DisplayStatus();
    return deleted;
}

bool THLUsersListBinding::ExecuteAction(THLListAction action, const std::string& guid_nr) {
    if (action != THLListAction::Delete || !fList.HasRight(hlrights::users::DeleteUsers) ||
        fCore.HasOption(hlopActionDisabledDelete))
        return false;
    const std::string nr = guid_nr.empty() ? SelectedUser_Nr() : guid_nr;
    // With multi-selection nr may be "7;9". No row has that key, so the check finds no row and
    // refuses; an empty nr is refused as well.
    if (!CheckEnabled(pmcuDelete, nr)) return false;
    return DeleteByNr(nr, true);
}

bool THLUsersListBinding::DeleteNodeByNr(const std::string& user_nr) {
    const THLTreeNode* node = user_nr.empty() ? nullptr : fCore.Nodes().Find(user_nr);
    if (!node) return false;
    if (const THLTreeNode* next = fCore.RemoveNodeAndFocusNext(*node)) {
        // Hands on the row's own Selected, so moving the focus doesn't select it.
        fCore.SetNodeState(*next, next->Selected, true);
        fCore.SetFocusedKey(next->Key);
    } else {
        // With no row to move to, the focused key must not go on naming the removed one.
        fCore.SetFocusedKey(std::string());
    }
    fCore.ChangeValues([&](THLTreeNodes& nodes) { Finish(nodes); });
    return true;
}

// Without a focused row the result is empty, even if other rows are selected.
std::string THLUsersListBinding::SelectedUser_Nr() const {
    const THLTreeNode* focused = fCore.FocusedKey().empty() ? nullptr : fCore.Nodes().Find(fCore.FocusedKey());
    if (!focused) return std::string();
    const TUserRec* rec = HLUserRecOf(focused);
    if (!fList.OptionsExt.Contains(hloeuMultiSelect)) return rec ? rec->user_nr : std::string();
    std::vector<std::string> numbers;
    // The focused user comes first and is skipped in the loop, so it appears once: focus on 9 with
    // 7, 9 and 12 selected in tree order gives "9;7;12". A focused but unselected row is left out.
    if (IsUserRow(rec) && focused->Selected) numbers.push_back(rec->user_nr);
    for (const THLTreeNode* node : fCore.Nodes().All()) {
        const TUserRec* r = HLUserRecOf(node);
        if (node != focused && node->Selected && IsUserRow(r)) numbers.push_back(r->user_nr);
    }
    return Joined(numbers);
}

bool THLUsersListBinding::SetSelectedUser_Nr(const std::string& user_nr) {
    const std::string first = user_nr.substr(0, user_nr.find(';'));
    const THLTreeNode* node = first.empty() ? nullptr : fCore.Nodes().Find(first);
    if (!node) return false;
    // If the row already has the focus, the selection stays untouched, so a multi-selection around
    // it survives.
    if (fCore.FocusedKey() != first) {
        fCore.ClearSelection(true);
        fCore.SetNodeState(*node, true, true);
        fCore.SetFocusedKey(first);
        fCore.ExpandParents(node);
    }
    return true;
}

const TUserRec* THLUsersListBinding::SelectedData() const {
    return fCore.FocusedKey().empty() ? nullptr : HLUserRecOf(fCore.Nodes().Find(fCore.FocusedKey()));
}

// Built-in administrators are included here, unlike in Count.
std::string THLUsersListBinding::AllUsersListUser_Nr() const {
    std::vector<std::string> numbers;
    for (const THLTreeNode* node : fCore.Nodes().All())
        if (const TUserRec* r = HLUserRecOf(node); IsUserRow(r) && r->Active) numbers.push_back(r->user_nr);
    return Joined(numbers);
}

// Comes from the model's filter and not from the nodes, so it doesn't depend on which rows are
// loaded.
std::string THLUsersListBinding::CheckedListUser_Nr() const {
    return Joined(fList.FilterGUIDS);
}

int THLUsersListBinding::Count() const {
    int n = 0;
    for (const THLTreeNode* node : fCore.Nodes().All())
        if (const TUserRec* r = HLUserRecOf(node); IsUserRow(r) && !r->user_nr.empty() && !BuiltInAdmin(r->user_nr))
            ++n;
    return n;
}

int THLUsersListBinding::ActiveUserCount() const {
    int n = 0;
    for (const THLTreeNode* node : fCore.Nodes().All())
        if (const TUserRec* r = HLUserRecOf(node);
            IsUserRow(r) && !r->user_nr.empty() && !BuiltInAdmin(r->user_nr) && r->Active)
            ++n;
    return n;
}

// Counts built-in administrators too, so one selected beside another user already makes two and
// disables Delete.
int THLUsersListBinding::SelectedUsersCount() const {
    int n = 0;
    for (const THLTreeNode* node : fCore.Nodes().All())
        if (node->Selected && IsUserRow(HLUserRecOf(node))) ++n;
    return n;
}

THLUsersSelection THLUsersListBinding::Selection(const std::string& guid_nr) const {
    THLUsersSelection s;
    const std::string selected = SelectedUser_Nr();
    // Only the own selection is cut to its first number, "9;7" becoming "9"; a given guid_nr is
    // looked up whole.
    s.User_Nr = guid_nr.empty() ? selected.substr(0, selected.find(';')) : guid_nr;
    const TUserRec* row = s.User_Nr.empty() ? nullptr : HLUserRecOf(fCore.Nodes().Find(s.User_Nr));
    s.HasRow = IsUserRow(row);
    s.RowActive = s.HasRow && row->Active;
    s.RowBuiltInAdmin = s.HasRow && BuiltInAdmin(row->user_nr);
    // The focused row is reported separately, as guid_nr may name another user; the administrator
    // commands go by the focus.
    const TUserRec* focused = SelectedData();
    s.FocusedRow = focused != nullptr;
    s.FocusedUser_Nr = focused ? focused->user_nr : std::string();
    s.SelectedUserRows = SelectedUsersCount();
    s.QueryRead = fCore.IsInitialized();
    s.HasNodes = !fCore.Nodes().Empty();
    s.HasExpandableNodes = HLHasExpandableNodes(fCore.Nodes());
    s.SomeExpanded = HLAreNodesExpanded(fCore.Nodes());
    s.Count = Count();
    return s;
}

int THLUsersListBinding::CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const {
    const TUserRec* ra = HLUserRecOf(&a);
    const TUserRec* rb = HLUserRecOf(&b);
    // Nodes without a user record can only be compared by their cell values.
    if (!ra || !rb) return HLCompareNodeValues(a, b, column);
    return HLUsersCompare(*ra, *rb, column, fCore.Header().SortDirection);
}

std::optional<THLCellStyle> THLUsersListBinding::CellStyle(const TqdHLListCore& core, const THLTreeNode& node,
                                                           int column) const {
    THLUsersLookContext ctx;
    ctx.AdminHints = fList.OptionsExt.Contains(hloeuShowAdminHints);
    ctx.WorkgroupsActive = fList.WorkgroupsActive();
    ctx.ReadOnly = core.ReadOnly;
    ctx.CellMenus = core.HasOption(hlopCreatePopupmenu);
    ctx.VersionMax = fVersionMax;
    return HLUsersCellStyle(node, column, ctx);
}

// The column plays no part: all cells of a row show the same hint.
std::optional<std::string> THLUsersListBinding::Hint(const TqdHLListCore&, const THLTreeNode& node, int) const {
    const TUserRec* rec = HLUserRecOf(&node);
    if (!rec) return std::nullopt;
    return HLUsersHint(*rec, fList.OptionsExt.Contains(hloeuShowAdminHints), fVersionMax);
}

bool THLUsersListBinding::SpansRow(const THLTreeNode& node) const {
    const TUserRec* rec = HLUserRecOf(&node);
    return rec && (!rec->groupby.empty() || rec->nodetype == ntuAllUsers);
}

namespace {

// One pointer for the whole program, returned by reference so that the setter can replace it. It
// doesn't own the binding, so it must be set to null or another list before that binding is
// destroyed.
const THLUsersListBinding*& DragSource() {
    static const THLUsersListBinding* binding = nullptr;
    return binding;
}

} // namespace

void HLUsersSetDragSource(const THLUsersListBinding* binding) {
    DragSource() = binding;
}

const THLUsersListBinding* HLUsersDragSource() {
    return DragSource();
}

// Asks the list at the time of the call, so a selection changed since the drag began is the one
// returned.
std::string HLUsersDraggedSelection() {
    return DragSource() ? DragSource()->SelectedUser_Nr() : std::string();
}

} // namespace hl
