/*
 * Keeps the columns, the node tree, the sort order, the stored settings and the commands of a
 * list, and tells its views about changes through signals. A read goes from Read through the
 * definition to ReadPlain and on to ReadNow or the worker of ReadThread; each way ends in
 * FillRows, which rebuilds the tree inside ChangeRows. What the user does on the rows goes to the
 * command handler, or to the definition when no handler is set. Initialize has to run first: until
 * then DisplayStatus and WriteUserparams do nothing.
 */
#include "ui/lists/HLFuncsTreeList.h"

#include "core/HLFuncsIni.h"
#include "core/HLFuncsTranslate.h"
#include "core/HLFuncsUserParams.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsIni.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreHandler.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsWorkgroupFilters.h"
#include "ui/lists/HLFuncsTreeColumnMap.h"
#include "ui/lists/HLFuncsTreeListRead.h"

#include <algorithm>
#include <unistd.h>
#include <utility>

namespace hl {

void HLListConvertLegacyColumns(TqdMemIniFile& store) {
    HLConvertTreeOptionsColumnsIn(store);
}

TqdHLListCore::TqdHLListCore() {
    // The entry lets the user switch the views button off, because the toolbar menu offers just
    // those commands that have an entry here.
    VisibleButtons[hlcmdViews] = true;
}

TqdHLListCore::~TqdHLListCore() {
    *fAlive = false; // a background read still running is dropped and its worker ended
}

// A single space asks for a fresh GUID. An empty guid is kept as it is and makes the settings
// unusable, so nothing is read or stored for the list.
void TqdHLListCore::SetTreeGUID(const std::string& guid) {
    fTreeGuid = guid == " " ? CreateGUIDString() : guid;
}

THLVisibilityFacts TqdHLListCore::Facts() const {
    return Services.VisibilityFacts(UsedContext(), Connection);
}

// The list's own context comes before the definition's; null when neither gives one, so users of
// the result have to allow for that.
const THLDesktopContext* TqdHLListCore::UsedContext() const {
    if (Context) return Context.get();
    return fDefinition ? fDefinition->ListContext() : nullptr;
}

// Changes the mode and announces it, but does not read the rows; that is left to the caller. The
// visibility commands in ExecuteConfigCommand set the mode on their own and read at once. Setting
// the present mode again sends no signal.
void TqdHLListCore::SetVisibilitymode(TqdHLVisibilityMode mode) {
    if (mode == hlvmWorkgroup && !Facts().WorkgroupsActive) {
        fMode = hlvmAll;
        return;
    }
    if (mode == fMode) return;
    fMode = mode;
    DisplayStatus();
    VisibilityChanged();
}

// A store given to the list wins over the user's common one. The result can be null, hence the
// tests before it is used.
TqdMemIniFile* TqdHLListCore::ParamStore() const {
    return Store ? Store : HLUserParamStore();
}

// A store without any text counts as unusable too, so a list neither loads from it nor writes its
// settings into it.
bool TqdHLListCore::SettingsUsable() const {
    const TqdMemIniFile* store = ParamStore();
    return !fTreeGuid.empty() && store && !store->Text().empty();
}

// --- what the definition answers ----------------------------------------------------------------------------------

std::optional<THLCellStyle> TqdHLListCore::CellStyle(const THLTreeNode& node, int column) const {
    return fDefinition ? fDefinition->CellStyle(*this, node, column) : std::nullopt;
}

int TqdHLListCore::CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const {
    return fDefinition ? fDefinition->CompareNodes(a, b, column) : HLCompareNodeValues(a, b, column);
}

// The function given to the connection clears the handler only while the list still lives, which
// it sees from its copy of the fAlive pointer, and only if this handler is still the set one.
// Ending an old connection therefore does not remove a handler that replaced it.
THLConnection TqdHLListCore::SetCommandHandler(IHLListCommandHandler* handler) {
    fCommandHandler = handler;
    return THLConnection([this, alive = fAlive, handler] {
        if (*alive && fCommandHandler == handler) fCommandHandler = nullptr;
    });
}

// Null when neither a handler nor a definition is set; the callers test for it and answer with no,
// -1 or no menu.
IHLListCommandHandler* TqdHLListCore::CommandHandler() const {
    return fCommandHandler ? fCommandHandler : fDefinition;
}

bool TqdHLListCore::HasAction(THLListAction action) const {
    const IHLListCommandHandler* h = CommandHandler();
    return h && h->HasAction(action);
}

// HasAction is asked again right before the action, so a key or a double click cannot run an
// action the handler does not offer at this moment.
bool TqdHLListCore::ExecuteAction(THLListAction action, const std::string& guid) {
    IHLListCommandHandler* h = CommandHandler();
    return h && h->HasAction(action) && h->ExecuteAction(action, guid);
}

bool TqdHLListCore::Print(const std::string& guid, bool preview) {
    IHLListCommandHandler* h = CommandHandler();
    return h && h->Print(guid, preview);
}

std::unique_ptr<TqdHLListCore> TqdHLListCore::CreateNewTreeView() {
    return fDefinition ? fDefinition->CreateNewTreeView() : nullptr;
}

std::optional<std::string> TqdHLListCore::Hint(const THLTreeNode& node, int column) const {
    return fDefinition ? fDefinition->Hint(*this, node, column) : std::nullopt;
}

bool TqdHLListCore::DoubleClick(const THLTreeNode& node) {
    IHLListCommandHandler* h = CommandHandler();
    return h && h->DoubleClick(node);
}

// No column is edited while a read is under way. That covers a background fetch as well, because
// BeginRead sets the flag before the worker starts and the nodes are replaced when its rows
// arrive.
int TqdHLListCore::EditColumn(const THLTreeNode& node) const {
    const IHLListCommandHandler* h = CommandHandler();
    return h && !fIsReading ? h->EditColumn(*this, node) : -1;
}

bool TqdHLListCore::CellEditable(const THLTreeNode& node, int column) const {
    const IHLListCommandHandler* h = CommandHandler();
    return h && !fIsReading && h->CellEditable(*this, node, column);
}

std::optional<THLMenuItems> TqdHLListCore::CellClickMenu(const THLTreeNode& node, int column) const {
    const IHLListCommandHandler* h = CommandHandler();
    return h && !fIsReading ? h->CellClickMenu(*this, node, column) : std::nullopt;
}

// The handler's own answer comes first. If it says no, a column with ClickActs is judged by its
// click menu, which is built for this test, so CellClickMenu must do nothing but build a menu.
bool TqdHLListCore::CellHandCursor(const THLTreeNode& node, int column) const {
    const IHLListCommandHandler* h = CommandHandler();
    if (!h || fIsReading || !ColumnAllowed(column)) return false;
    if (h->CellHandCursor(*this, node, column)) return true;
    // A column whose click acts shows the hand where its click menu offers something to do.
    if (column < 0 || column >= static_cast<int>(fColumns.size()) ||
        !fColumns[static_cast<std::size_t>(column)].ClickActs)
        return false;
    const std::optional<THLMenuItems> items = h->CellClickMenu(*this, node, column);
    // An item without a command still counts when it has a submenu: Command -1 with three items
    // shows the hand, Command -1 without items does not.
    return items && std::any_of(items->begin(), items->end(), [](const THLMenuItem& item) {
               return item.Enabled && item.Visible && !item.IsSeparator() && (item.Command >= 0 || !item.Items.empty());
           });
}

void TqdHLListCore::SetAvailableColumns(THLAvailableColumns columns) {
    fHostAvailable = std::move(columns);
    FillAvailableColumns();
}

// An empty table allows every column. Once the table has entries, a column missing from it is
// denied.
bool TqdHLListCore::ColumnAllowed(int column) const {
    if (AvailableColumnIds.empty()) return true;
    const auto it = AvailableColumnIds.find(column);
    return it != AvailableColumnIds.end() && it->second;
}

// Before the columns are declared the host's table is taken as it is; afterwards a column needs
// both its own Allowed and the host's yes. With a host table of {0: true, 2: false} and three
// columns, column 1 is denied as well, because a filled host table has to name a column to allow
// it.
void TqdHLListCore::FillAvailableColumns() {
    if (fColumns.empty()) {
        AvailableColumnIds = fHostAvailable;
        return;
    }
    AvailableColumnIds.clear();
    for (std::size_t i = 0; i < fColumns.size(); ++i) {
        const int column = static_cast<int>(i);
        const auto host = fHostAvailable.find(column);
        const bool byHost = fHostAvailable.empty() || (host != fHostAvailable.end() && host->second);
        AvailableColumnIds[column] = fColumns[i].Allowed && byHost;
        // A denied column is hidden here, but one that becomes allowed again is not shown by
        // itself; its Visible stays as it was.
        if (!AvailableColumnIds[column]) fColumns[i].Visible = false;
    }
}

// Empties the stored texts in addition to hiding the column, so code that reads the node directly
// finds nothing either. A row may hold fewer values than there are columns, hence the size tests.
void TqdHLListCore::BlankForbiddenCells(THLTreeNode& node) const {
    for (const auto& [column, allowed] : AvailableColumnIds) {
        if (allowed) continue;
        const auto c = static_cast<std::size_t>(column);
        if (c < node.Values.size()) node.Values[c].clear();
        if (c < node.StaticTexts.size()) node.StaticTexts[c].clear();
    }
}

// An empty table passes this test too, so a list without denied columns never walks its tree here.
void TqdHLListCore::BlankForbiddenCells() {
    if (std::all_of(AvailableColumnIds.begin(), AvailableColumnIds.end(), [](const auto& e) { return e.second; }))
        return;
    for (THLTreeNode* node : fNodes.All()) BlankForbiddenCells(*node);
}

// CellEditable is asked again at the moment of storing, because a read may have begun since the
// editor was opened.
bool TqdHLListCore::SetCellText(const THLTreeNode& node, int column, const std::string& text) {
    IHLListCommandHandler* h = CommandHandler();
    return h && CellEditable(node, column) && h->SetCellText(node, column, text);
}

bool TqdHLListCore::CanDrag(const THLTreeNode& node) const {
    const IHLListCommandHandler* h = CommandHandler();
    return h && h->CanDrag(*this, node);
}

bool TqdHLListCore::CanDrop(const std::string& source, const THLTreeNode& target) const {
    const IHLListCommandHandler* h = CommandHandler();
    return h && !fIsReading && h->CanDrop(*this, source, target);
}

// CanDrop runs again here, so a drop is refused during a read even if the view had shown the
// target as valid before.
bool TqdHLListCore::Drop(const std::string& source, const THLTreeNode& target) {
    IHLListCommandHandler* h = CommandHandler();
    return h && CanDrop(source, target) && h->Drop(source, target);
}

// The handler stores the state first and the node follows only after its yes. On a no the node
// keeps its value and no signal goes out, so the cell goes on showing what is stored.
bool TqdHLListCore::SetCellChecked(const THLTreeNode& node, int column, bool checked) {
    IHLListCommandHandler* h = CommandHandler();
    if (!h || column < 0 || column >= static_cast<int>(fColumns.size()) ||
        !fColumns[static_cast<std::size_t>(column)].IsCheckBox() || !CellEditable(node, column) ||
        !h->CellChecked(*this, node, column, checked))
        return false;
    ChangeNode(node, [&](THLTreeNode& n) {
        // A row may have fewer values than columns. Ticking column 4 of a row with two values
        // first grows it to five, the new ones empty.
        if (n.Values.size() <= static_cast<std::size_t>(column)) n.Values.resize(static_cast<std::size_t>(column) + 1);
        n.Values[static_cast<std::size_t>(column)] = HLCheckedValue(checked);
    });
    // Sent after ChangeNode, so a listener already finds the new state in the node.
    CellCheckChanged(node, column);
    return true;
}

namespace {

// The drop under way for as long as the definition is asked (nested asks keep the outer one).
class TDropping {
public:
    // Puts the new drag in place and remembers the one before it, which the destructor restores.
    // DropRows calls CanDropRows, whose own guard then hands back the drag of DropRows instead of
    // clearing it.
    TDropping(const THLListDrag*& dropping, const THLListDrag& drag)
        : fDropping(dropping), fBefore(std::exchange(dropping, &drag)) {}
    ~TDropping() { fDropping = fBefore; }
    TDropping(const TDropping&) = delete;
    TDropping& operator=(const TDropping&) = delete;

private:
    const THLListDrag*& fDropping;
    const THLListDrag* fBefore;
};

} // namespace

// The drag stays reachable through fDropping while the handler is asked. This matters for the
// default answer, which hands only the source's kind on to CanDrop and not the rows.
bool TqdHLListCore::CanDropRows(const THLListDrag& drag, const THLTreeNode& parent, int row) const {
    const IHLListCommandHandler* h = CommandHandler();
    const TDropping dropping(fDropping, drag);
    return h && !fIsReading && h->CanDropRows(*this, drag, parent, row);
}

// The guard is set before CanDropRows and lasts until DropRows of the handler has returned, so
// both questions see the same drag.
bool TqdHLListCore::DropRows(const THLListDrag& drag, const THLTreeNode& parent, int row) {
    IHLListCommandHandler* h = CommandHandler();
    const TDropping dropping(fDropping, drag);
    return h && CanDropRows(drag, parent, row) && h->DropRows(drag, parent, row);
}

std::optional<THLListCommand> TqdHLListCore::CommandOfShortcut(const std::string& keys) const {
    // An empty key text would match the first command that has no shortcut.
    if (keys.empty()) return std::nullopt;
    // The first command with the keys wins, in the order of AllCommands. It is returned by value
    // because the table is a temporary that ends with the loop.
    for (THLListCommand& c : AllCommands())
        if (c.Shortcut == keys) return std::move(c);
    return std::nullopt;
}

// The nodes stay the same objects and only change places, so this is announced as a layout change
// and not as a reset. Rows for which KeepsPlace says yes stay where the read put them.
void TqdHLListCore::SortLoaded() {
    LayoutChanging();
    HLSortNodes(
        fNodes, fHeader.SortColumn, fHeader.SortDirection,
        [this](const THLTreeNode& a, const THLTreeNode& b, int column) { return CompareNodes(a, b, column); },
        [this](const THLTreeNode& node) { return KeepsPlace(node); });
    LayoutChanged();
}

THLTreeNode& TqdHLListCore::Own(const THLTreeNode& node) {
    // The nodes handed out read only are the list's own; the core alone changes them.
    return const_cast<THLTreeNode&>(node);
}

// Appends the node as the last child without sorting. The position is taken and announced before
// the node is added, and denied cells are emptied before RowsInserted, so the views never see
// their texts.
THLTreeNode* TqdHLListCore::InsertNode(const THLTreeNode& parent, std::vector<std::string> values, std::string key) {
    const int row = static_cast<int>(parent.Children.size());
    RowsInserting(parent, row, row);
    THLTreeNode* node = Own(parent).Add(std::move(values), std::move(key));
    BlankForbiddenCells(*node);
    RowsInserted();
    return node;
}

// The root has no parent and cannot be removed. The reference must not be used after the call,
// since erasing the node from its parent's children ends its life.
void TqdHLListCore::RemoveNode(const THLTreeNode& node) {
    if (!node.Parent) return;
    THLTreeNode& parent = Own(*node.Parent);
    const int row = node.Index();
    // Climbs from the focused row to the top. If the removed node lies on that path, the focus
    // sits on it or below it and would go with it, as when a group is removed whose child has the
    // focus.
    for (const THLTreeNode* n = fNodes.Find(fFocusedKey); n; n = n->Parent)
        if (n == &node) fFocusedKey.clear();
    RowsRemoving(parent, row, row);
    parent.Children.erase(parent.Children.begin() + row);
    RowsRemoved();
}

// Removes the node together with the parents it would leave empty, and returns the row to focus
// next. With the groups G (only child A) and H below the root, removing A takes G as well. The
// sibling no longer counts then, and the result is the last row of the tree, here the last one
// below H. Null comes back for the root or for a tree that is empty afterwards.
const THLTreeNode* TqdHLListCore::RemoveNodeAndFocusNext(const THLTreeNode& node) {
    const THLTreeNode* parent = node.Parent;
    if (!parent) return nullptr;
    const auto index = static_cast<std::size_t>(node.Index());
    // The sibling has to be looked up before the removal, because node and its index are gone
    // afterwards.
    const THLTreeNode* next = index + 1 < parent->Children.size() ? parent->Children[index + 1].get() : nullptr;
    const THLTreeNode* target = &node;
    // The climb stops below the root and at the first parent that has other children, so only
    // branches that hold nothing but this node go.
    while (target->Parent && target->Parent != &fNodes.Root() && target->Parent->Children.size() == 1)
        target = target->Parent;
    if (target != &node) next = nullptr; // the sibling went with the emptied parent, if there was one
    RemoveNode(*target);
    if (next) return next;
    const THLTreeNode* last = fNodes.Empty() ? nullptr : &fNodes.Root();
    while (last && !last->Children.empty()) last = last->Children.back().get();
    return last;
}

// Moves the node, with the rows below it, to the end of the new parent's children. The root and a
// node already under that parent are left alone. The new parent must not lie inside the moved
// branch, as the branch would then hang below itself. The views are told of a removal and then of
// an insertion, each announced around its own step.
void TqdHLListCore::MoveNode(const THLTreeNode& node, const THLTreeNode& parent) {
    if (!node.Parent || node.Parent == &parent) return;
    THLTreeNode* old = &Own(*node.Parent);
    const int row = node.Index();
    RowsRemoving(*old, row, row);
    // The ownership is taken out before the slot is erased; erasing first would destroy the node.
    THLTreeNodeOwner owned = std::move(old->Children[static_cast<std::size_t>(row)]);
    old->Children.erase(old->Children.begin() + row);
    RowsRemoved();
    // Counted after the removal, so the announced row fits the tree the views know at that point.
    const int to = static_cast<int>(parent.Children.size());
    RowsInserting(parent, to, to);
    owned->Parent = &Own(parent);
    Own(parent).Children.push_back(std::move(owned));
    RowsInserted();
    // The parents the node left empty go, the topmost at once.
    const THLTreeNode* empty = nullptr;
    // The first step needs a parent without children, each further one a parent whose single child
    // is the one just found. If A was the only child of S and S the only child of G, moving A
    // elsewhere removes G in one step. If A moves from S up to G, G has two children and only S
    // goes.
    for (const THLTreeNode* n = old; n->Parent && (n->Children.empty() || (empty && n->Children.size() == 1));
         n = n->Parent)
        empty = n;
    if (empty) RemoveNode(*empty);
}

// The change may write any cell, so denied ones are emptied again before the row is announced. The
// change must not add or remove children, because only this one row is reported as changed.
void TqdHLListCore::ChangeNode(const THLTreeNode& node, const std::function<void(THLTreeNode&)>& change) {
    change(Own(node));
    BlankForbiddenCells(Own(node));
    RowChanged(node);
}

void TqdHLListCore::NodeChanged(const THLTreeNode& node) {
    RowChanged(node);
}

void TqdHLListCore::AllNodesChanged() {
    // Saves the walk over the tree when nobody listens.
    if (RowChanged.Empty()) return;
    for (const THLTreeNode* node : fNodes.All()) RowChanged(*node);
}

// For changes of cell texts and states over many rows. Rows added or removed here would not be
// announced as such; that belongs in ChangeRows.
void TqdHLListCore::ChangeValues(const std::function<void(THLTreeNodes&)>& change) {
    change(fNodes);
    BlankForbiddenCells();
    AllNodesChanged();
}

// Sends no signal, and fFocusedKey stays as it is. A caller that wants the row shown anew calls
// NodeChanged.
void TqdHLListCore::SetNodeState(const THLTreeNode& node, bool selected, bool focused) {
    Own(node).Selected = selected;
    Own(node).Focused = focused;
}

void TqdHLListCore::SetNodeExpanded(const THLTreeNode& node, bool expanded) {
    Own(node).Expanded = expanded;
}

void TqdHLListCore::ExpandParents(const THLTreeNode* node) {
    if (node) HLExpandParentNodes(&Own(*node));
}

// Takes the focus mark off the nodes only when asked to. The remembered key in fFocusedKey stays
// in both cases.
void TqdHLListCore::ClearSelection(bool focus) {
    for (THLTreeNode* n : fNodes.All()) {
        n->Selected = false;
        if (focus) n->Focused = false;
    }
}

// Brackets a change of the whole tree or of the columns between RowsResetting and RowsReset.
// Nested calls join the outer one: Initialize opens the change, CreateHeader runs inside it, and
// the views see a single reset.
void TqdHLListCore::ChangeRows(const std::function<void()>& change) {
    if (fChanging > 0) {
        change(); // part of the change announced outside
        return;
    }
    RowsResetting();
    ++fChanging;
    try {
        change();
    } catch (...) {
        // RowsReset is sent on a failure too, because the views were told that a reset began and
        // have to learn that it ended. The exception then goes on to the caller.
        --fChanging;
        RowsReset();
        throw;
    }
    --fChanging;
    // Done before RowsReset, after which the views read the rows again.
    BlankForbiddenCells();
    RowsReset();
}

// A change outside ChangeRows would leave the views with nodes that no longer exist, so it fails
// loudly instead.
THLTreeNodes& TqdHLListCore::ChangingNodes() {
    if (fChanging == 0) throw std::logic_error("the list's tree changes only inside ChangeRows");
    return fNodes;
}

// --- life cycle ---------------------------------------------------------------------------------------------------

void TqdHLListCore::Initialize(int settingsid) {
    // A second call without a view number keeps the list as it is; a view number sets it up again
    // with that view's settings.
    if (fInitialized && settingsid == 0) return;
    if (HelpPage.empty()) Options.Exclude(hlopShowButtonHelp);
    if (HasOption(hlopShowButtonHelp)) VisibleButtons[hlcmdHelp] = true;
    // Existing entries are kept, so a button the user switched off stays off when the list is set
    // up again. The entries have to be there before ReadUserparams applies the stored choice to
    // them.
    for (const THLListCommand& c : Commands)
        if (c.Id >= 0 && c.Configurable && !VisibleButtons.count(c.Id)) VisibleButtons[c.Id] = true;
    // The default is taken before the settings are read, so a stored mode can still replace it.
    if (fMode == hlvmNotInitialized) fMode = HLListDefaultVisibilityMode(VisibilityRights, Facts());
    if (const TqdMemIniFile* store = ParamStore()) {
        // A stored number outside hlfsSmall to hlfsBig gives the default size.
        const auto scale = store->ReadUserParam("Config", "TreeFontScale", Variant(1)).AsInteger();
        FontScale = scale >= hlfsSmall && scale <= hlfsBig ? static_cast<TqdHLTreeFontScale>(scale) : hlfsDefault;
    }
    // The columns change as a whole: the views see a new tree.
    ChangeRows([&] {
        // The order matters: the columns are declared anew, the ini file may rename them, the
        // stored layout is laid over them, and the terms in the captions are translated last, so
        // that titles from the ini file are covered too. As CreateHeader starts from fresh
        // captions, a later setup does not translate a caption twice.
        CreateHeader();
        ReadColumnTitlesFromIni();
        ReadUserparams(settingsid);
        for (THLTreeColumn& c : fColumns) {
            c.Caption = TranslateBusinessTerms(c.Caption);
            if (c.Fixed && c.Allowed) c.Visible = true; // no stored layout hides it
        }
        // Set before DisplayStatus below, which returns at once for a list that is not
        // initialised.
        fInitialized = true;
    });
    DisplayStatus();
}

// Clearing the flag lets even settingsid 0 through. The rows are not read here; the commands call
// Read after it.
void TqdHLListCore::ReInitialize(int settingsid) {
    fInitialized = false;
    Initialize(settingsid);
}

// Drops the present columns and header state, so widths, order and sort column fall back to the
// declared ones until ReadUserparams lays the stored layout over them.
void TqdHLListCore::CreateHeader() {
    ChangeRows([&] {
        fColumns.clear();
        fHeader = THLHeaderState();
        fHeader.SortDirection = SortDirectionDefault;
        if (fDefinition) fDefinition->DeclareColumns(*this, fColumns);
        // Needs the declared columns and therefore follows DeclareColumns; it also hides the
        // denied ones before a view sees them.
        FillAvailableColumns();
        // A default beyond the last column falls back to the first one: 7 with five columns gives
        // 0. A default of -1 is below the count and stays -1, which leaves the list unsorted; a
        // list without columns gives -1 as well.
        fHeader.SortColumn = fColumns.empty()                                        ? -1
                             : SortColumnDefault < static_cast<int>(fColumns.size()) ? SortColumnDefault
                                                                                     : 0;
        if (AutoSizeColumnDefault < static_cast<int>(fColumns.size())) fHeader.AutoSizeIndex = AutoSizeColumnDefault;
    });
}

// Goes to ReadPlain and not to Read, which would ask the definition again without end.
bool IHLListDefinition::Read(TqdHLListCore& list, const std::string& guid) {
    return list.ReadPlain(guid);
}

bool TqdHLListCore::Read(const std::string& guid) {
    // The screen's rules look at the window's filters: the read is announced before them, and only once.
    const bool outer = !fStartAnnounced;
    if (outer) {
        fStartAnnounced = true;
        ReadStarted();
    }
    bool ok = false;
    try {
        ok = fDefinition ? fDefinition->Read(*this, guid) : ReadPlain(guid);
    } catch (...) {
        // Left set, the flag would keep the next read from being announced.
        if (outer) fStartAnnounced = false;
        throw;
    }
    // Clears the flag in case the definition returned without reading, since otherwise BeginRead
    // has already taken it.
    if (outer) fStartAnnounced = false;
    return ok;
}

// Without a way to post to the main thread the result of a worker could not come back, so the list
// reads here even when IsThread is set. The result of a background read only says that it has
// started.
bool TqdHLListCore::ReadPlain(const std::string& guid) {
    if (IsThread && Services.PostToMainThread) return ReadThread(guid);
    return ReadNow(guid);
}

void TqdHLListCore::BeginRead() {
    fIsReading = true;
    // Takes over the flag that Read set: if it was set, ReadStarted has been sent already. A
    // direct call of ReadNow, ReadRows or ReadThread finds it clear and sends the signal here.
    if (!std::exchange(fStartAnnounced, false)) ReadStarted();
}

// The flag goes first, so listeners of ReadFinished can edit again and DisplayStatus picks the
// text for an empty list instead of the one for a running read.
void TqdHLListCore::EndRead() {
    fIsReading = false;
    ReadFinished();
    DisplayStatus();
}

bool TqdHLListCore::FillRows(THLDataSet* rows, const std::string& guid) {
    bool ok = false;
    ChangeRows([&] { ok = FillTree(rows, guid); });
    return ok;
}

// Rebuilds the tree from the rows. Null rows, from a failed statement, still empty the tree and
// run BeginRows and EndRows, and the result is false. If a row fails midway, the rows read so far
// stay and are sorted and focused as usual, again with false as the result.
bool TqdHLListCore::FillTree(THLDataSet* rows, const std::string& guid) {
    // The focus and the open groups are noted as keys before Clear, because the nodes themselves
    // do not outlive it.
    const std::string keep = guid.empty() ? fFocusedKey : guid;
    const std::vector<std::string> expanded = HLExpandedKeys(fNodes);
    fNodes.Clear();
    if (fDefinition) fDefinition->BeginRows(*this);
    bool ok = rows != nullptr;
    if (rows) {
        try {
            const int count = rows->RecordCount();
            THLColumnMap columns; // the declared columns' fields, resolved once for the result
            bool abort = false;
            // The listener can set abort at the start already, and then no row is taken. An
            // aborted read keeps its rows and still counts as successful.
            ReadProgress(0, count, abort, rpStart);
            int position = 0;
            for (rows->First(); !rows->Eof() && !abort; rows->Next()) {
                THLTreeNode* parent = fDefinition ? fDefinition->ParentOfRow(*this, *rows) : nullptr;
                if (!parent) parent = &fNodes.Root();
                std::vector<std::string> values;
                values.reserve(fColumns.size());
                columns.Resolve(*rows);
                for (const THLTreeColumn& c : fColumns)
                    values.push_back(c.Field.empty() ? std::string() : columns.Field(*rows, c.Field).AsString());
                // A list without a KeyField gives its rows an empty key; the definition can set
                // one in FillNode.
                std::string key = KeyField.empty() ? std::string() : columns.Field(*rows, KeyField).AsString();
                THLTreeNode* node = parent->Add(std::move(values), std::move(key));
                if (fDefinition) fDefinition->FillNode(*this, *node, *rows);
                ReadProgress(++position, count, abort, rpProgress);
            }
            ReadProgress(position, count, abort, rpFinished);
        } catch (const THLMissingColumn&) {
            throw; // the statement and the list's reader disagree: a fault, not a failed read
        } catch (const std::exception&) {
            ok = false;
        }
    }
    // Rows are sorted once at the end, when all of them hang under their parents.
    if (HasSortColumn()) SortLoaded();
    HLExpandKeys(fNodes, expanded);
    fFocusedKey.clear();
    // If the wanted record is not among the rows, the first row of the top level gets the focus,
    // unless the option forbids it. With "B" focused before and only "A" and "C" read, sorted
    // ascending by that text, the focus goes to "A".
    if (fNodes.Find(keep))
        fFocusedKey = keep;
    else if (!fNodes.Empty() && !HasOption(hlopDontSelectNodeAfterRead))
        fFocusedKey = fNodes.Root().Children.front()->Key;
    if (fDefinition) fDefinition->EndRows(*this);
    // EndRows may have written sums or texts into denied columns, so the emptying comes after it
    // and before the views hear of the new rows.
    BlankForbiddenCells();
    RowsReplaced();
    return ok;
}

// Drops a running fetch without ending the read. The caller has to start another read or call
// EndRead itself, as CancelRead does.
void TqdHLListCore::SupersedeFetch() {
    if (!IsFetching()) return;
    fReadThread->Cancel();
    FetchingChanged(false);
}

bool TqdHLListCore::ReadNow(const std::string& guid) {
    if (!fDefinition) return false;
    // A fetch still under way would otherwise replace the rows read here with older ones when it
    // arrives.
    SupersedeFetch();
    BeginRead();
    THLDBQueryPtr q;
    try {
        const THLListSQL sql = fDefinition->BuildSQL(*this);
        q = HLDBOpenSql(Connection, sql.SQL, sql.Params, true); // errors shown as the database core shows them
    } catch (const std::exception&) {
        // A statement that cannot be built ends like one that failed: FillRows gets null, the tree
        // is emptied and the read still ends properly with EndRead.
        q.reset();
    }
    const bool ok = FillRows(q.get(), guid);
    // Releases the query before EndRead, so listeners of ReadFinished do not run while it is still
    // open.
    q.reset();
    EndRead();
    return ok;
}

// For a definition that opens its own rows in Read. The data set stays the caller's and has to
// live until this returns; the tree is filled on the calling thread.
bool TqdHLListCore::ReadRows(THLDataSet& rows, const std::string& guid) {
    SupersedeFetch();
    BeginRead();
    const bool ok = FillRows(&rows, guid);
    EndRead();
    return ok;
}

// Gives nothing when the dialog was cancelled. An empty or blank name comes back as typed; the
// save command turns it away.
std::optional<std::string> HLAskViewName(const std::string& preset) {
    std::string text = preset;
    if (!HLShowInputDialog("Ansicht speichern", "Name", text, false, 0)) return std::nullopt;
    return text;
}

// Opens a connection like the list's own, from a named definition if there is one, else from the
// parameter text. Null when the list had no connection to copy. The user number and the raw flag
// are set on both ways, so the worker's statements run under the same settings.
std::unique_ptr<THLADConnection> HLOpenWorkerConnection(const THLWorkerConnectionSpec& like) {
    if (!like.Known) return nullptr;
    std::unique_ptr<THLADConnection> c;
    if (!like.Definition.empty()) {
        c = std::make_unique<THLADConnection>();
        c->ConnectionDefName = like.Definition;
        c->SetCheckCreateRightsAfterConnect(false);
        c->Open();
    } else {
        c = HLDBCreateConnectionFor(like.Params, false, like.Raw);
    }
    c->HLUserNr = like.User;
    c->RawSQL = like.Raw;
    return c;
}

std::function<std::unique_ptr<THLADConnection>()> TqdHLListCore::WorkerConnection() const {
    // What the worker needs of the list's connection, taken here on the main thread.
    THLWorkerConnectionSpec like;
    if (const THLADConnection* source = HLContextConnection(UsedContext(), Connection)) {
        like.Known = true;
        like.Params = source->ParamsText();
        like.Definition = source->ConnectionDefName;
        like.User = source->HLUserNr;
        like.Raw = source->RawSQL;
    }
    // The function owns copies of the opener and the values and holds nothing of the list, so the
    // worker can call it at any time without touching the list or its connection.
    return [open = Services.ThreadConnection, like = std::move(like)] { return open(like); };
}

// Builds the statement here and lets a worker fetch the rows. True only says that the fetch has
// started; done gets the outcome later. The present rows stay visible until the result arrives,
// and they stay for good if the fetch fails.
bool TqdHLListCore::ReadThread(const std::string& guid, std::function<void(bool ok)> done) {
    if (!fDefinition || !Services.PostToMainThread) return false;
    // Noted before Fetch makes the thread busy. If a fetch was already running, its start has been
    // announced and the views need no second FetchingChanged(true).
    const bool running = IsFetching();
    BeginRead();
    THLListSQL sql;
    try {
        sql = fDefinition->BuildSQL(*this);
    } catch (const std::exception& e) {
        HLShowErrorMessage(e.what(), "Datenbankfehler");
        // The older fetch is given up as well, since EndRead closes the read it belongs to.
        SupersedeFetch();
        EndRead();
        return false;
    }
    if (!fReadThread) fReadThread = std::make_unique<THLListReadThread>();
    // The definition, the list and the rows are touched in this callback and not on the worker: it
    // is posted to the main thread. A failure still runs EndRead and done(false), so the state of
    // the read is closed in either case.
    fReadThread->Fetch(std::move(sql), WorkerConnection(), Services.PostToMainThread->Function(),
                       [this, guid, done = std::move(done)](THLListFetchResult& result) {
                           FetchingChanged(false);
                           if (!result.Rows) HLShowErrorMessage(result.Error, "Datenbankfehler"); // the rows stay
                           // The rows and every step after them in one change of the rows, as a read on this
                           // thread runs inside the widget's change.
                           bool ok = false;
                           const auto apply = [&] {
                               if (result.Rows) ok = FillRows(result.Rows.get(), guid);
                               EndRead();
                               if (done) done(ok);
                           };
                           // The function refers to ok and result on this stack, so ApplyRows has
                           // to call it before it returns and must not put it off.
                           Services.ApplyRows(apply);
                       });
    if (!running) FetchingChanged(true);
    return true;
}

// Ends the read that BeginRead opened, so listeners get their ReadFinished. The rows stay as they
// were; without a running fetch nothing is sent.
void TqdHLListCore::CancelRead() {
    if (!IsFetching()) return;
    SupersedeFetch();
    EndRead();
}

bool TqdHLListCore::IsFetching() const {
    return fReadThread && fReadThread->Busy();
}

// Works out everything the views show besides the rows and announces it with one DisplayChanged.
// It reads the options, toolbars, mode and visible columns, so it has to be called after a change
// to one of them.
void TqdHLListCore::DisplayStatus() {
    if (!fInitialized || fColumns.empty()) return;
    fDisplay.EmptyListText = HLTreeEmptyListText(Objectname, fIsReading, fDefinition && fDefinition->HasFilter(),
                                                 fDefinition ? fDefinition->FilterTextSimple() : std::string());
    for (THLTreeColumn& c : fColumns) c.Hint = c.Caption;
    // With no visible column the search gives a negative index, which is raised to 0.
    fDisplay.MainColumn = std::max(0, HLFirstVisibleColumn(fColumns));
    if (HasOption(hlopAutoSizeSingleColumn)) {
        const bool spare = AutoSizeColumnDefault >= 0 && AutoSizeColumnDefault < static_cast<int>(fColumns.size()) &&
                           fColumns[static_cast<std::size_t>(AutoSizeColumnDefault)].Visible;
        // With one visible column, say 3, that column fills the width. With several, the default
        // column does so if it is visible; if it is hidden the result is -1 and none does. The
        // header state takes the value over, so with this option a stored auto-size column does
        // not last.
        fDisplay.AutoSizeColumn = HLVisibleColumnsCount(fColumns) == 1 ? HLFirstVisibleColumn(fColumns)
                                  : spare                              ? AutoSizeColumnDefault
                                                                       : -1;
        fHeader.AutoSizeIndex = fDisplay.AutoSizeColumn;
    }
    if (Toolbars.HasMain) {
        const THLVisibilityFacts facts = Facts();
        fDisplay.VisibilityImage = HLVisibilityButtonImage(fMode);
        fDisplay.VisibilityButtonVisible = HLIsVisibilityFilterButtonVisible(Options, VisibilityRights, facts);
        fDisplay.VisibilityCaption = HLVisibilityModeCaption(fMode);
        fDisplay.VisibilityHint =
            TranslateBusinessTerms("Sichtbarkeit der Datensätze") + ": " + fDisplay.VisibilityCaption;
        fDisplay.HelpButtonVisible = HasOption(hlopShowButtonHelp);
    }
    // The button's menu is the way to the saved views while no toolbar shows them.
    fDisplay.ViewsButtonVisible = !Toolbars.HasViews || !Toolbars.ViewsVisible;
    fDisplay.QuickEntryEnabled = !ReadOnly;
    DisplayChanged();
}

// Slot 0 holds the current layout; the views saved by name have slots from 1 up to
// kHLTreeViewSlots.
void TqdHLListCore::Close() {
    WriteUserparams("", 0);
}

// --- stored settings ------------------------------------------------------------------------------------------------

void TqdHLListCore::ReadToolbarParams() {
    // Does not test the store; ReadUserparams has done so with SettingsUsable and has set section,
    // which the visibility mode is read from.
    const TqdMemIniFile& s = *ParamStore();
    const std::string base = HLTreeBaseSection(fTreeGuid);
    // The present value is the fallback, so a key that was never stored leaves the toolbar as the
    // list set it up.
    const auto flag = [&](const char* key, bool fallback) {
        return s.ReadUserParam(base, key, Variant(fallback)).AsBoolean();
    };
    THLListToolbars& t = Toolbars;
    if (t.HasMain) t.MainCaptions = flag("ToolbarShowCaptions", t.MainCaptions);
    // With a main toolbar both share one caption setting, and the value just read for the main one
    // serves as the fallback.
    if (t.HasFilter) t.FilterCaptions = flag("ToolbarShowCaptions", t.HasMain ? t.MainCaptions : t.FilterCaptions);
    if (t.HasFilter) t.FilterVisible = flag("ToolbarFilterVisible", t.FilterVisible);
    if (t.HasViews) t.ViewsVisible = flag("ToolbarViewsVisible", t.ViewsVisible);
    if (t.HasQuickEntry) t.QuickEntryVisible = flag("ToolbarQuickEntryVisible", t.QuickEntryVisible);
    if (t.HasSearchField) t.SearchFieldVisible = flag("SearchFieldVisible", t.SearchFieldVisible);
    if (HasOption(hlopShowFilterVisibility)) {
        // The mode belongs to the single view, while the toolbar flags in the base section hold
        // for the whole list. A number outside the range is ignored, and a stored workgroup mode
        // becomes hlvmAll once workgroups are not active.
        const auto mode = s.ReadUserParam(section, "Visibilitymode", Variant(int(fMode))).AsInteger();
        if (mode >= hlvmOwn && mode < hlvmNotInitialized) fMode = static_cast<TqdHLVisibilityMode>(mode);
        if (fMode == hlvmWorkgroup && !Facts().WorkgroupsActive) fMode = hlvmAll;
    }
    if (t.HasMain) HLApplyToolbarButtons(VisibleButtons, s.ReadString(base, "ToolbarButtons", ""));
}

// Loads the settings of a slot over the declared columns. Without a usable store it returns false
// and the list keeps its declared layout.
bool TqdHLListCore::ReadUserparams(int configid) {
    if (!SettingsUsable()) return false;
    // Has to come before ReadToolbarParams, which reads the visibility mode from this section.
    section = HLTreeConfigSection(fTreeGuid, configid);
    activeconfigid = configid;
    activeconfigname = ParamStore()->ReadString(section, "Configname", "");
    ReadToolbarParams();
    HLReadHeaderState(*ParamStore(), section, fColumns, fHeader, AvailableColumnIds, true, Dpi);
    UserparamsRead();
    return true;
}

void TqdHLListCore::WriteExpansionState() {
    // A list without expandable rows writes nothing, so the stored state outlasts a read that came
    // back flat or empty.
    if (!HLHasExpandableNodes(fNodes)) return;
    const std::vector<std::string> keys = HLExpandedKeys(fNodes);
    if (!keys.empty()) ParamStore()->WriteUserParam(section, "ExpandState", Variant(HLEncodeExpandState(keys)));
}

// Writes the layout into a slot: 0 for the current one, a higher number for a named view. Refused
// before the list is initialised, because the undeclared columns would overwrite the stored
// layout.
bool TqdHLListCore::WriteUserparams(const std::string& settingsname, int configid) {
    if (!SettingsUsable() || !fInitialized) return false;
    // Sent before anything is written, so listeners can bring their own values up to date.
    UserparamsWriting();
    // Only a named view becomes the active one. Saving slot 0 leaves activeconfigid as it is, so
    // the menu goes on ticking the view the user picked.
    if (configid > 0) {
        activeconfigid = configid;
        activeconfigname = settingsname;
    }
    TqdMemIniFile& s = *ParamStore();
    section = HLTreeConfigSection(fTreeGuid, configid);
    HLWriteHeaderState(s, section, fColumns, fHeader, true, Services.ConvertLegacyColumns);
    WriteExpansionState();
    if (configid > 0) s.WriteUserParam(section, "Configname", Variant(settingsname));
    const std::string base = HLTreeBaseSection(fTreeGuid);
    const THLListToolbars& t = Toolbars;
    if (t.HasMain) s.WriteUserParam(base, "ToolbarShowCaptions", Variant(t.MainCaptions));
    if (t.HasFilter) s.WriteUserParam(base, "ToolbarFilterVisible", Variant(t.FilterVisible));
    if (t.HasViews) s.WriteUserParam(base, "ToolbarViewsVisible", Variant(t.ViewsVisible));
    if (t.HasQuickEntry) s.WriteUserParam(base, "ToolbarQuickEntryVisible", Variant(t.QuickEntryVisible));
    if (HasOption(hlopShowFilterVisibility)) s.WriteUserParam(section, "Visibilitymode", Variant(int(fMode)));
    if (t.HasSearchField) s.WriteUserParam(base, "SearchFieldVisible", Variant(t.SearchFieldVisible));
    if (t.HasMain) s.WriteUserParam(base, "ToolbarButtons", Variant(HLFormatToolbarButtons(VisibleButtons)));
    return true;
}

// The titles are filed by class and column index, so they hold for all lists of that class:
// "Col_2" names the third declared column. Declaring a column in between gives the stored titles
// to other columns. An empty title keeps the declared one.
void TqdHLListCore::ReadColumnTitlesFromIni() {
    for (std::size_t i = 0; i < fColumns.size(); ++i) {
        const std::string title =
            HLReadIniValue("Columnheaders_" + ClassName, "Col_" + std::to_string(i), Variant(std::string())).AsString();
        if (!title.empty()) fColumns[i].Caption = title;
    }
}

bool TqdHLListCore::WriteColumnTitlesToIni() {
    const std::string file = HLIniFileName().empty() ? HLGetIniFileName("", false) : HLIniFileName();
    const std::string sectionName = "Columnheaders_" + ClassName;
    try {
        for (std::size_t i = 0; i < fColumns.size(); ++i) {
            const std::string key = "Col_" + std::to_string(i);
            // The marker tells a missing key from an empty title. Keys already there are left
            // alone, so a title the user has changed is not overwritten when the command runs
            // again.
            const std::string missing = "\x01"; // no title can be this text
            if (IniReadVariant(file, sectionName, key, Variant(missing)).AsString() == missing)
                IniWriteVariant(file, sectionName, key, Variant(fColumns[i].Caption));
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// --- commands ---------------------------------------------------------------------------------------------------

// A list may place the views, visibility or help button among its own commands (a command of that id marks the
// place, for the list's own order on the toolbars): the base's button goes there instead of to its usual place.
THLListCommands TqdHLListCore::AllCommands() const {
    THLListCommands all;
    const bool ownViews = FindCommand(hlcmdViews) != nullptr;
    const bool ownVisibility = FindCommand(hlcmdVisibility) != nullptr;
    const bool ownHelp = FindCommand(hlcmdHelp) != nullptr;
    THLListCommand views;
    views.Id = hlcmdViews;
    views.Text = "Ansicht";
    views.ImageIndex = 147;
    views.Hint = "Ansichtseinstellungen laden/speichern";
    views.Style = hlcsDropDown;
    views.Visible = [](const TqdHLListCore& l) { return l.Display().ViewsButtonVisible; };
    views.Menu = [](const TqdHLListCore& l) { return l.BuildViewsMenu(); };
    if (!ownViews) {
        all.push_back(views);
        all.push_back(HLCommandSeparator());
    }
    THLListCommand visibility;
    visibility.Id = hlcmdVisibility;
    visibility.Text = "Sichtbarkeit";
    visibility.ImageIndex = 232;
    visibility.Hint = "Sichtbarkeit der Datensätze";
    visibility.Style = hlcsDropDown;
    // The button sits on the filter toolbar only while that one is shown; otherwise it moves to
    // the main toolbar and stays within reach.
    visibility.Places = Toolbars.HasFilter && Toolbars.FilterVisible ? hlcpFilterToolbar : hlcpMainToolbar;
    visibility.Configurable = false;
    visibility.Visible = [](const TqdHLListCore& l) { return l.Display().VisibilityButtonVisible; };
    visibility.Menu = [](const TqdHLListCore& l) { return l.BuildVisibilityMenu(); };
    if (!ownVisibility) all.push_back(visibility);
    THLListCommand help;
    help.Id = hlcmdHelp;
    help.Text = "Hilfe";
    help.ImageIndex = 6;
    help.Hint = "Hilfe";
    help.Shortcut = "F1";
    help.Visible = [](const TqdHLListCore& l) { return l.Display().HelpButtonVisible; };
    // The list's caption, hint and image of such a button win over the base's.
    const auto placed = [](THLListCommand base, const THLListCommand& own) {
        if (!own.Text.empty()) base.Text = own.Text;
        if (!own.Hint.empty()) base.Hint = own.Hint;
        if (own.ImageIndex >= 0) base.ImageIndex = own.ImageIndex;
        return base;
    };
    // Own commands A, hlcmdHelp and B give the views button, a separator, the visibility button,
    // A, help and B, with no second help button at the end.
    for (const THLListCommand& c : Commands)
        all.push_back(c.Id == hlcmdViews        ? placed(views, c)
                      : c.Id == hlcmdVisibility ? placed(visibility, c)
                      : c.Id == hlcmdHelp       ? placed(help, c)
                                                : c);
    if (!ownHelp) {
        all.push_back(HLCommandSeparator());
        all.push_back(help);
    }
    return all;
}

// Looks through the list's own table only, not the buttons AllCommands adds. The pointer goes into
// that table and is good only until the table changes.
const THLListCommand* TqdHLListCore::FindCommand(int id) const {
    for (const THLListCommand& c : Commands)
        if (c.Id == id) return &c;
    return nullptr;
}

// A command missing from the table gives a disabled item that is still visible when the caller
// wants it shown.
THLMenuItem TqdHLListCore::CommandMenuItem(const std::string& caption, int command, int image, bool visible) const {
    THLMenuItem item = HLMenuItem(caption, command, "", false, 0, image);
    const THLListCommand* c = FindCommand(command);
    item.Enabled = c && CommandEnabled(*c);
    item.Visible = visible && (!c || !c->Visible || c->Visible(*this));
    return item;
}

bool TqdHLListCore::CommandOnToolbar(int command) const {
    const THLListCommand* c = FindCommand(command);
    return Toolbars.HasMain && c && (c->Places & (hlcpMainToolbar | hlcpFilterToolbar)) != 0 && CommandVisible(*c);
}

// In a filled table a command without an entry counts as switched off. CommandVisible checks for
// the entry beforehand, because it shows such a command.
bool TqdHLListCore::IsToolbarButtonVisible(int command) const {
    if (command < 0 || VisibleButtons.empty()) return true;
    auto it = VisibleButtons.find(command);
    return it != VisibleButtons.end() && it->second;
}

// Tells only what the user's choice of buttons says, without the command's own Visible rule. A
// command that is not configurable or sits on neither toolbar is not subject to that choice.
bool TqdHLListCore::ToolbarChoiceShows(int command) const {
    const THLListCommand* c = FindCommand(command);
    if (c && (!c->Configurable || (c->Places & (hlcpMainToolbar | hlcpFilterToolbar)) == 0)) return true;
    return IsToolbarButtonVisible(command);
}

bool TqdHLListCore::CommandVisible(const THLListCommand& command) const {
    // (a table may empty the rule it was given: then always)
    if (command.Visible && !command.Visible(*this)) return false;
    if (command.Id == hlcmdVisibility) return true; // never switched off by the user
    // A command added after the list was initialised has no entry yet and is shown.
    return !command.Configurable || !VisibleButtons.count(command.Id) || IsToolbarButtonVisible(command.Id);
}

bool TqdHLListCore::CommandEnabled(const THLListCommand& command) const {
    // (a table may empty a rule it was given: then installed and enabled)
    if (command.Installed && !command.Installed(*this)) return false;
    return !command.Enabled || command.Enabled(*this);
}

// The two number ranges belong to the list itself and the rest to its table. A new command of the
// base has to get a number inside one of them, or it ends up in FindCommand. An unknown number or
// a disabled command does nothing.
void TqdHLListCore::ExecuteCommand(int command, const std::string& data, const std::string& configname) {
    if ((command >= hlcmdViews && command <= hlcmdToggleSearchField) ||
        (command >= hlcmdVisibility && command <= hlcmdVisibilityInChargeOfEmployee)) {
        ExecuteConfigCommand(command, data, configname);
        return;
    }
    if (const THLListCommand* c = FindCommand(command)) {
        if (!CommandEnabled(*c)) return;
        c->Run(*this, *c, data);
    }
}

void HLDropDownCommandMenu(TqdHLListCore& list, const THLListCommand& command, const std::string&) {
    if (command.Style == hlcsDropDown) list.DropDownRequested(command.Id);
}

// Runs the commands every list has. The texts are taken by value because listeners of
// ConfigCommandStarting may change them or cancel the command; the changed ones are used below and
// passed to ConfigCommandDone.
void TqdHLListCore::ExecuteConfigCommand(int command, std::string data, std::string configname) {
    bool canceled = false;
    ConfigCommandStarting(command, data, configname, canceled);
    if (canceled) return;
    // The data carries a slot, a column or a command number. "3" gives 3; a text that is no number
    // gives 0 (the current layout) when a view is switched and -1 (none) for the other commands.
    const int number = StrToIntDef(Trim(data), command == hlcmdSwitchView ? 0 : -1);
    THLListToolbars& t = Toolbars;
    switch (command) {
    case hlcmdViews:
    case hlcmdVisibility:
        DropDownRequested(command);
        break;
    case hlcmdSaveViewAs: {
        HLShowInfoMessage("Über die speicherbaren Ansichten können Sie die Anordnung der Spalten, sowie die gewählten "
                          "Filter- und Gruppierungseinstellungen abspeichern. So können Sie auf einfache Weise mehrere "
                          "Listenansichten verwalten und auf Knopfdruck wieder abrufen.",
                          "Programmhinweis", "{EC3D26E3-CB25-41AD-84B0-288F314B342B}", "icoInfo");
        const std::string preset = activeconfigname.empty() ? "Neue Ansicht" : activeconfigname;
        const std::optional<std::string> name = Services.InputViewName(preset);
        if (name && !Trim(*name).empty()) {
            // Cut to at most 250 characters of the string before it is stored, and kept in
            // configname so that ConfigCommandDone gets the final name.
            configname = Trim(*name).substr(0, 250);
            SaveView(configname);
        }
        break;
    }
    case hlcmdSwitchView:
        // Sets up columns, sorting and visibility mode first, as the statement built by Read can
        // depend on them.
        ReInitialize(number);
        Read();
        break;
    case hlcmdDeleteView:
        // Slot 0 is excluded, so the current layout cannot be deleted this way. The list on the
        // screen keeps its look; only the stored section goes.
        if (number >= 1 && number <= kHLTreeViewSlots &&
            HLShowQuestion(Format("Wollen Sie die Ansichtseinstellung \"%s\" wirklich löschen?", configname),
                           "Ansichtseinstellung löschen"))
            ParamStore()->EraseSection(HLTreeConfigSection(fTreeGuid, number));
        break;
    case hlcmdResetSettings:
        if (HLShowQuestion("Wollen Sie die Ansichtseinstellung wirklich zurücksetzen?",
                           "Ansichtseinstellung zurücksetzen", "{DE7FFDF5-A236-4373-AF2B-DCCD8B5AD072}")) {
            // Has to happen before ReInitialize, which would load the old settings again.
            if (TqdMemIniFile* s = ParamStore()) s->EraseSection(HLTreeBaseSection(fTreeGuid));
            ReInitialize(0);
            Read();
        }
        break;
    case hlcmdShowLegend:
        LegendRequested();
        break;
    case hlcmdToggleCaptions:
        if (t.HasMain) {
            t.MainCaptions = !t.MainCaptions;
            t.FilterCaptions = t.MainCaptions;
        } else {
            t.FilterCaptions = !t.FilterCaptions;
        }
        DisplayStatus();
        break;
    case hlcmdToggleButton: {
        auto it = VisibleButtons.find(number);
        // A number without an entry is ignored, so a stale menu item adds no button.
        if (it != VisibleButtons.end()) it->second = !it->second;
        DisplayStatus();
        break;
    }
    case hlcmdShowAllButtons:
        for (auto& entry : VisibleButtons) entry.second = true;
        DisplayStatus();
        break;
    case hlcmdPrintView:
        if (number < 0) {
            Print("", true);
        } else if (number <= kHLTreeViewSlots) {
            // Printing view 2 stores the present layout in slot 0, loads slot 2, reads and prints,
            // and then brings slot 0 back with another read. Without the first write, changes not
            // yet stored would be lost on the way back.
            WriteUserparams("", 0);
            ReInitialize(number);
            // The view's rows must be there before it prints: this read runs on this thread.
            const bool thread = std::exchange(IsThread, false);
            if (Read()) Print("", true);
            IsThread = thread;
            ReInitialize(0);
            Read();
        }
        break;
    case hlcmdOpenInWindow:
        OpenInWindowRequested();
        break;
    case hlcmdToggleFilterToolbar:
        if (t.HasFilter) t.FilterVisible = !t.FilterVisible;
        DisplayStatus();
        break;
    case hlcmdToggleQuickEntry:
        if (t.HasQuickEntry) t.QuickEntryVisible = !t.QuickEntryVisible;
        DisplayStatus();
        break;
    case hlcmdWriteColumnTitles:
        HLShowInfoMessage("Über diese Funktion können Sie die Spaltenüberschriften der gewählten Listenansicht in die "
                          "\"horalog.ini\" schreiben. Dadurch ist es Ihnen möglich, alle oder einzelne Überschriften "
                          "nach Ihren Bedürfnissen anzupassen.\r\n\r\nZ.B. könnten Sie die Spalte \"Kunde\" in "
                          "\"Mandant\" oder \"Mitarbeiter\" in \"Sachbearbeiter\" umbenennen.\r\n\r\nDie Änderung gilt "
                          "für alle Listen desselben Typs.",
                          "Spaltenüberschriften in Inidatei schreiben", "{E81C1078-9F99-487C-B933-095E4424D37A}");
        if (!WriteColumnTitlesToIni())
            HLShowErrorMessage(Format("Sie haben keinen Schreibzugriff auf die Datei \"%s\".", HLIniFileName()));
        break;
    case hlcmdToggleViewsToolbar:
        if (t.HasViews) t.ViewsVisible = !t.ViewsVisible;
        DisplayStatus();
        break;
    case hlcmdToggleColumn:
        // SetColumnVisible decides whether the switch is allowed, so a fixed or denied column
        // keeps its state.
        if (number >= 0 && number < static_cast<int>(fColumns.size()))
            SetColumnVisible(number, !fColumns[static_cast<std::size_t>(number)].Visible);
        break;
    case hlcmdToggleSearchField:
        if (t.HasSearchField) t.SearchFieldVisible = !t.SearchFieldVisible;
        DisplayStatus();
        break;
    case hlcmdHelp:
        if (!HelpPage.empty()) HelpRequested(HelpPage);
        break;
    case hlcmdVisibilityAll:
    case hlcmdVisibilityWorkgroup:
    case hlcmdVisibilityOwn:
    case hlcmdVisibilityInChargeOfProject:
    case hlcmdVisibilityInChargeOfWorkgroup:
    case hlcmdVisibilityInChargeOfEmployee: {
        const TqdHLVisibilityMode mode = HLVisibilityModeOfCommand(command);
        // The mode is set directly and not through SetVisibilitymode, so choosing the present mode
        // again still reads the rows. VisibilityChanged follows the read, which on a worker may
        // then still be running.
        fMode = mode == hlvmWorkgroup && !Facts().WorkgroupsActive ? hlvmAll : mode;
        DisplayStatus();
        Read();
        VisibilityChanged();
        break;
    }
    default:
        break;
    }
    ConfigCommandDone(command, data, configname);
    // Any command that was not cancelled ends with the current layout stored in slot 0. After
    // switching to view 3 its layout is therefore also the one a setup with settingsid 0 loads
    // next time.
    WriteUserparams("", 0);
}

// The result says whether the key was used; false leaves it to the caller. Delete, F5 and Insert
// act only without modifier keys.
bool TqdHLListCore::HandleKey(THLListKey key, bool shift, bool ctrl, bool alt) {
    const bool plain = !shift && !ctrl && !alt;
    switch (key) {
    case hlkDelete:
        if (plain && !HasOption(hlopActionDisabledDelete)) return ExecuteAction(THLListAction::Delete);
        return false;
    case hlkF5:
        if (plain && !HasOption(hlopDisableRefreshWithF5)) return Read();
        return false;
    case hlkInsert:
        if (plain && !HasOption(hlopActionDisabledNew)) return ExecuteAction(THLListAction::New);
        return false;
    case hlkEnter:
        // Control alone blocks the edit, while Enter with Shift, with Alt or with Control and
        // Shift together still opens it.
        if (HasOption(hlopDisableEditOnKeyPress) || HasOption(hlopActionDisabledEdit) || ReadOnly || (ctrl && !shift))
            return false;
        return ExecuteAction(THLListAction::Edit);
    }
    return false;
}

// A click on the sorted column turns the direction, a click on another one keeps it. Sorted by
// column 2 with direction 0, a click on 2 gives direction 1, and a following click on 4 sorts
// column 4 with direction 1 too.
void TqdHLListCore::HeaderClick(int column) {
    if (column >= 0 && column == fHeader.SortColumn)
        fHeader.SortDirection = fHeader.SortDirection == 0 ? 1 : 0;
    else
        fHeader.SortColumn = column;
    if (SortReads()) Read();
    SortLoaded();
    WriteUserparams("", 0);
}

// Sets the state only. The order shows after the next read or a call of SortLoaded, and it is
// stored with the next WriteUserparams.
void TqdHLListCore::SetSort(int column, int direction) {
    fHeader.SortColumn = column;
    fHeader.SortDirection = direction;
}

void TqdHLListCore::ColumnMoved(int column, int position) {
    HLMoveColumn(fColumns, column, position);
    // Moving a column can change which visible column comes first, and DisplayStatus derives the
    // main column from that.
    DisplayStatus();
    WriteUserparams("", 0);
}

// Nothing is stored here, so a drag of the column's edge does not write at each step; the width
// goes out with the next WriteUserparams, at the latest in Close.
void TqdHLListCore::ColumnResized(int column, int width) {
    if (column >= 0 && column < static_cast<int>(fColumns.size()))
        fColumns[static_cast<std::size_t>(column)].Width = width;
}

// A denied column cannot be shown and a fixed one cannot be hidden. Before the list is initialised
// only the flag is set, because writing then would be refused anyway.
void TqdHLListCore::SetColumnVisible(int column, bool visible) {
    if (column < 0 || column >= static_cast<int>(fColumns.size())) return;
    if (visible && !ColumnAllowed(column)) return;
    if (!visible && fColumns[static_cast<std::size_t>(column)].Fixed) return;
    fColumns[static_cast<std::size_t>(column)].Visible = visible;
    if (!fInitialized) return;
    WriteUserparams("", 0);
    DisplayStatus();
}

// --- menus ------------------------------------------------------------------------------------------------------

THLMenuItems TqdHLListCore::BuildToolbarConfigMenu() const {
    THLMenuItems items;
    if (!Toolbars.HasMain) return items;
    if (!VisibleButtons.empty()) {
        items.push_back(HLMenuItem("Alle Knöpfe einblenden", hlcmdShowAllButtons));
        items.push_back(HLMenuSeparator());
        // Goes through the commands and not through VisibleButtons, so the menu follows the order
        // of the toolbar and an entry whose command no longer exists is left out. The command's
        // number travels as the data of hlcmdToggleButton.
        for (const THLListCommand& c : AllCommands()) {
            if (c.Style == hlcsSeparator || c.Id < 0 || !VisibleButtons.count(c.Id)) continue;
            items.push_back(
                HLMenuItem(c.Text, hlcmdToggleButton, std::to_string(c.Id), VisibleButtons.at(c.Id), 0, c.ImageIndex));
        }
        items.push_back(HLMenuSeparator());
    }
    items.push_back(HLMenuItem("Funktionsübersicht anzeigen", hlcmdShowLegend, "", false, 0, 20));
    items.push_back(HLMenuItem("Beschriftungen anzeigen", hlcmdToggleCaptions, "", Toolbars.MainCaptions));
    if (Toolbars.HasFilter)
        items.push_back(HLMenuItem("Knopfleiste für Filter", hlcmdToggleFilterToolbar, "", Toolbars.FilterVisible));
    if (Toolbars.HasViews)
        items.push_back(HLMenuItem("Knopfleiste für Ansichten", hlcmdToggleViewsToolbar, "", Toolbars.ViewsVisible));
    if (Toolbars.HasQuickEntry)
        items.push_back(
            HLMenuItem("Eingabefeld für Schnellerfassung", hlcmdToggleQuickEntry, "", Toolbars.QuickEntryVisible));
    if (Toolbars.HasSearchField || HasOption(hlopShowPopupMenuItemSearchField))
        items.push_back(HLMenuItem("Suchfeld anzeigen", hlcmdToggleSearchField, "",
                                   Toolbars.HasSearchField && Toolbars.SearchFieldVisible));
    return items;
}

THLMenuItems TqdHLListCore::BuildViewsMenu() const {
    THLMenuItems items;
    // Offered only when somebody listens, since the list cannot open a window itself.
    if (!OpenInWindowRequested.Empty()) items.push_back(HLMenuItem("In eigenem Fenster öffnen", hlcmdOpenInWindow));
    if (!HasOption(hlopCanNotToggleColumns)) {
        THLMenuItem columns = HLMenuItem("Spalten ein/ausblenden", -1);
        const IHLListCommandHandler* h = CommandHandler();
        for (std::size_t i = 0; i < fColumns.size(); ++i) {
            const int column = static_cast<int>(i);
            if (!fColumns[i].Listed || (h && !h->ColumnListed(*this, column))) continue;
            THLMenuItem item =
                HLMenuItem(fColumns[i].Caption, hlcmdToggleColumn, std::to_string(i), fColumns[i].Visible);
            item.Enabled = ColumnAllowed(column);
            // Only a visible column is locked for this reason: one that may not be hidden but is
            // hidden at the moment can still be switched on.
            if (fColumns[i].Visible && (fColumns[i].Fixed || (h && !h->ColumnCanHide(*this, column))))
                item.Enabled = false;
            columns.Items.push_back(item);
        }
        items.push_back(columns);
        items.push_back(HLMenuSeparator());
    }
    THLMenuItem toolbar = HLMenuItem("Knopfleiste", -1);
    toolbar.Items = BuildToolbarConfigMenu();
    items.push_back(toolbar);
    items.push_back(HLMenuSeparator());
    items.push_back(HLMenuItem("Speichern unter ...", hlcmdSaveViewAs, "", false, 0, 142));
    items.push_back(HLMenuItem("Rücksetzen", hlcmdResetSettings));
    THLMenuItem remove = HLMenuItem("Löschen", -1);
    const std::vector<THLTreeViewSlot> views = Views();
    remove.Enabled = !views.empty();
    // The index is kept because the menu already holds a copy of the item, and appending more
    // items can move them in memory, which would break a reference.
    const std::size_t removeIndex = items.size();
    items.push_back(remove);
    // The views are listed here only while the views toolbar does not show them; the submenu for
    // deleting lists them in both cases.
    const bool inMenu = !Toolbars.HasViews || !Toolbars.ViewsVisible;
    int n = 1;
    for (const THLTreeViewSlot& view : views) {
        const std::string caption = Format("%d. %s", n, view.Name);
        if (inMenu) {
            if (n == 1) items.push_back(HLMenuSeparator());
            THLMenuItem item =
                HLMenuItem(caption, hlcmdSwitchView, std::to_string(view.Slot), view.Slot == activeconfigid, 1);
            item.String2 = view.Name;
            item.Default = item.Checked;
            items.push_back(item);
        }
        THLMenuItem del = HLMenuItem(caption, hlcmdDeleteView, std::to_string(view.Slot));
        del.String2 = view.Name;
        items[removeIndex].Items.push_back(del);
        ++n;
    }
    return items;
}

THLMenuItems TqdHLListCore::BuildVisibilityMenu() const {
    THLMenuItems items;
    const THLVisibilityFacts facts = Facts();
    const std::pair<TqdHLVisibilityMode, const char*> modes[] = {
        {hlvmAll, "Alle anzeigen"},
        {hlvmWorkgroup, "Arbeitsgruppen"},
        {hlvmInChargeOfWorkgroup, "Arbeitsgruppenleiter"},
        {hlvmInChargeOfProject, "Projektleiter"},
        {hlvmInChargeOfEmployee, "Vorgesetzter"},
        {hlvmOwn, "Nur Eigene"},
    };
    // Runs parallel to modes above: entry i here is the command for mode i. A new mode needs an
    // entry at the same place in both and a higher count in the loop.
    const int commands[] = {hlcmdVisibilityAll,
                            hlcmdVisibilityWorkgroup,
                            hlcmdVisibilityInChargeOfWorkgroup,
                            hlcmdVisibilityInChargeOfProject,
                            hlcmdVisibilityInChargeOfEmployee,
                            hlcmdVisibilityOwn};
    for (std::size_t i = 0; i < 6; ++i)
        if (HLListVisibilityMenuOffers(modes[i].first, VisibilityRights, facts))
            items.push_back(HLMenuItem(modes[i].second, commands[i], "", fMode == modes[i].first, 1));
    return items;
}

THLMenuItems TqdHLListCore::BuildPrintViewsMenu() const {
    THLMenuItems items;
    // The data "-1" makes hlcmdPrintView print the list as it stands, without loading a view.
    items.push_back(HLMenuItem("Aktuelle Ansicht drucken", hlcmdPrintView, "-1"));
    THLMenuItem separator = HLMenuSeparator();
    const std::vector<THLTreeViewSlot> views = Views();
    separator.Visible = !views.empty();
    items.push_back(separator);
    int n = 1;
    for (const THLTreeViewSlot& view : views) {
        THLMenuItem item = HLMenuItem(Format("%d. %s", n++, view.Name), hlcmdPrintView, std::to_string(view.Slot));
        item.String2 = view.Name;
        items.push_back(item);
    }
    return items;
}

// A menu from the handler replaces the one of the commands table completely. An empty menu counts
// as an answer too; only nullopt leads to the table.
THLMenuItems TqdHLListCore::BuildContextMenu(int column) const {
    THLMenuItems items;
    const IHLListCommandHandler* handler = CommandHandler();
    if (std::optional<THLMenuItems> own = handler ? handler->ContextMenu(*this, column) : std::nullopt) {
        items = std::move(*own);
        // The keys of the commands table, for the items that name none themselves.
        const std::function<void(THLMenuItems&)> keys = [&](THLMenuItems& level) {
            for (THLMenuItem& item : level) {
                if (item.Shortcut.empty() && item.Command >= 0)
                    for (const THLListCommand& c : Commands)
                        if (c.Id == item.Command && !c.Shortcut.empty()) item.Shortcut = c.Shortcut;
                // Submenus get their keys as well. An item whose Command is "edit" in the table,
                // with the shortcut "F2" there and none of its own, shows "F2" at any depth.
                keys(item.Items);
            }
        };
        keys(items);
        HLPopupmenuStripDuplicateSeperators(items);
        return items;
    }
    for (const THLListCommand& c : Commands) {
        if ((c.Places & hlcpContextMenu) == 0) continue;
        if (c.Style == hlcsSeparator) {
            items.push_back(HLMenuSeparator());
            continue;
        }
        THLMenuItem item = HLMenuItem(c.MenuCaption.empty() ? c.Text : c.MenuCaption, c.Id, "", false, 0, c.ImageIndex);
        item.Shortcut = c.Shortcut;
        // A command hidden by its rule stays in the menu as an invisible item; it is not left out.
        item.Visible = !c.Visible || c.Visible(*this);
        item.Enabled = CommandEnabled(c);
        items.push_back(item);
    }
    HLPopupmenuStripDuplicateSeperators(items);
    return items;
}

THLMenuItems TqdHLListCore::BuildViewsToolbar() const {
    THLMenuItems items;
    for (const THLTreeViewSlot& view : Views()) {
        THLMenuItem item;
        item.Command = hlcmdSwitchView;
        item.Caption = HLTreeViewButtonCaption(view.Name);
        item.String1 = std::to_string(view.Slot);
        item.String2 = view.Name;
        item.Checked = view.Slot == activeconfigid;
        items.push_back(item);
    }
    return items;
}

// --- saved views --------------------------------------------------------------------------------------------------

std::vector<THLTreeViewSlot> TqdHLListCore::Views() const {
    const TqdMemIniFile* s = ParamStore();
    return s && !fTreeGuid.empty() ? HLTreeViews(*s, fTreeGuid) : std::vector<THLTreeViewSlot>{};
}

int TqdHLListCore::GetConfigCount() const {
    return static_cast<int>(Views().size());
}

// Gives -1 when there is no store or the list has no guid, which SaveView treats as no place to
// save.
int TqdHLListCore::FindConfigSlot(const std::string& name) const {
    const TqdMemIniFile* s = ParamStore();
    return s && !fTreeGuid.empty() ? HLFindTreeViewSlot(*s, fTreeGuid, name) : -1;
}

int TqdHLListCore::SaveView(const std::string& name) {
    const int slot = FindConfigSlot(name);
    // Slot 0 is refused as well, because a named view stored there would overwrite the current
    // layout.
    if (slot < 1) return -1;
    return WriteUserparams(name, slot) ? slot : -1;
}

// Saves a view made of the declared columns with the given sorting, without the user's changes.
// The list itself is left with these columns, so a caller that wants its earlier layout back has
// to load it again. Gives -1 if nothing could be stored.
int TqdHLListCore::CreateConfig(const std::string& name, int sortcolumn, int autosizeindex, int sortdirection) {
    CreateHeader();
    fHeader.SortColumn = sortcolumn;
    fHeader.AutoSizeIndex = autosizeindex;
    fHeader.SortDirection = sortdirection;
    return SaveView(name);
}

// --- expansion and blinking icons -----------------------------------------------------------------------------

void TqdHLListCore::RestoreExpansionState() {
    const TqdMemIniFile* s = ParamStore();
    if (!s || fTreeGuid.empty()) return;
    std::vector<std::string> keys;
    // Opens rows that are in the tree now, so it has to run after a read. A text that cannot be
    // decoded changes nothing.
    if (HLDecodeExpandState(s->ReadString(HLTreeBaseSection(fTreeGuid), "ExpandState", ""), keys))
        HLExpandKeys(fNodes, keys);
}

void TqdHLListCore::FullExpand() {
    for (THLTreeNode* node : fNodes.All())
        if (!node->Children.empty()) node->Expanded = true;
    WriteUserparams("", 0);
}

void TqdHLListCore::FullCollapse() {
    for (THLTreeNode* node : fNodes.All()) node->Expanded = false;
    // Written here directly, because WriteExpansionState stores nothing when no row is open.
    if (SettingsUsable()) ParamStore()->WriteUserParam(HLTreeBaseSection(fTreeGuid), "ExpandState", Variant(""));
}

int TqdHLListCore::CheckItemsStep() {
    if (!fInitialized || !HasOption(hlopCanBlinkIcon)) return 1000;
    return fDefinition && fDefinition->HasBlinkingItems() ? 500 : 1000;
}

// --- check marks ------------------------------------------------------------------------------------------------

void TqdHLListCore::SetChecked(const THLTreeNode& node, TqdHLCheckState state) {
    // The state goes down to the children only with the option and only for a row that has some.
    // NoEvents mutes the signal, which lets a caller set many marks quietly.
    HLSetCheckState(Own(node), state, HasOption(hlopRecurseCheckstate) && !node.Children.empty());
    if (!NoEvents) Checked();
}

bool TqdHLListCore::HasCheckBox(const THLTreeNode& node) const {
    return HasOption(hlopCheckboxSupport) && (!fDefinition || fDefinition->HasCheckBox(*this, node));
}

// The definition is asked first, unless NoEvents is set. If it answers, the row keeps the state it
// set and Checked is sent here; if not, SetChecked sets the state and sends the signal itself. So
// one tick gives at most one signal, and the result tells the view whether the definition took
// over.
bool TqdHLListCore::UserChecked(const THLTreeNode& node, TqdHLCheckState state) {
    if (NoEvents || !fDefinition || !fDefinition->UserChecked(*this, node, state)) {
        SetChecked(node, state);
        return false;
    }
    Checked();
    return true;
}

// Sets the marks without sending Checked; the views learn of them through the changed rows.
void TqdHLListCore::CheckAll() {
    HLSetAllCheckStates(fNodes, csCheckedNormal);
    AllNodesChanged();
    DisplayStatus();
}

void TqdHLListCore::UncheckAll() {
    HLSetAllCheckStates(fNodes, csUncheckedNormal);
    AllNodesChanged();
    DisplayStatus();
}

} // namespace hl
