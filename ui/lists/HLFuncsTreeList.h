#pragma once
// The list core (TqdHLListCore): the state every list view shares, without widgets. A screen supplies a list
// definition (HLFuncsTreeDefinition.h: columns, statement, rows, cells, actions) and its commands table rather than
// a subclass, and subscribes to the core's events; the core reads the rows through the database core into
// the node tree, keeps the sorting, the column layout, the check marks, the visibility mode and the toolbar state,
// stores them per user (HLFuncsTreeSettings.h), manages the ten saved views and runs the configuration commands
// 200 to 216 and the visibility commands 300 to 307. The widget (ui/lists/widgets/) shows the core and forwards
// the user's actions to it.
//
// Main thread only. A read may fetch its rows on a worker thread (ReadThread, HLFuncsTreeListRead.h); the tree is
// built from them on the main thread.
#include "core/HLHook.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "ui/lists/HLFuncsTreeCellStyle.h"
#include "ui/lists/HLFuncsTreeColumns.h"
#include "ui/lists/HLFuncsTreeCommands.h"
#include "ui/lists/HLFuncsTreeDefinition.h"
#include "ui/lists/HLFuncsTreeNodes.h"
#include "ui/lists/HLFuncsTreeSQL.h"
#include "ui/lists/HLFuncsTreeSettings.h"
#include "ui/lists/HLFuncsTreeSignal.h"
#include "ui/lists/HLFuncsTreeVisibility.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace hl {

class THLADConnection;
class THLDataSet;
class THLListReadThread;

// What a worker thread needs to open a connection like the list's, taken on the main thread.
struct THLWorkerConnectionSpec {
    bool Known = false; // false: the list has no connection
    std::string Params, Definition, User;
    bool Raw = false;
};
// A connection of the same database for the same user; null when the list had none.
std::unique_ptr<THLADConnection> HLOpenWorkerConnection(const THLWorkerConnectionSpec& like);

// The name of a view to save, asked with the input dialog of the interaction interface; nullopt when cancelled.
std::optional<std::string> HLAskViewName(const std::string& preset);

// The end of a background read applied as it is, with nothing around it (a list without a widget).
inline void HLApplyRowsAtOnce(const std::function<void()>& apply) {
    apply();
}

// What the program or the widget supplies to a list.
// The old column keys of the whole store converted (HLConvertTreeOptionsColumnsIn, core/HLFuncsUserParams.h).
void HLListConvertLegacyColumns(TqdMemIniFile& store);

struct THLListServices {
    // Runs a function on the main thread later; thread-safe (the widget posts to the event loop). Needed by
    // ReadThread; none: every read runs at once on the calling thread.
    std::optional<THLHook<void(std::function<void()>)>> PostToMainThread;
    // Opens the worker's connection, on the worker thread, like the list's Connection (or the program's).
    std::function<std::unique_ptr<THLADConnection>(const THLWorkerConnectionSpec& like)> ThreadConnection =
        HLOpenWorkerConnection;
    // The facts of the list's user that open its visibility modes, given the context the list acts in
    // (UsedContext) and its own connection (null: the context's).
    std::function<THLVisibilityFacts(const THLDesktopContext* context, THLADConnection* connection)> VisibilityFacts =
        HLVisibilityFactsOfContext;
    // Converts the old column keys of the whole store (the user-parameter store's conversion).
    std::function<void(TqdMemIniFile&)> ConvertLegacyColumns = HLListConvertLegacyColumns;
    // The name of a view to save; nullopt when cancelled.
    std::function<std::optional<std::string>(const std::string& preset)> InputViewName = HLAskViewName;
    // Wraps the end of a background read (the widget shows its state after it): the tree built from the fetched rows
    // (none when the fetch failed), ReadFinished and the read's done; by default those alone.
    std::function<void(const std::function<void()>& apply)> ApplyRows = HLApplyRowsAtOnce;
};

// The toolbars and fields a list is linked to, and how they are shown.
struct THLListToolbars {
    bool HasMain = true, HasFilter = false, HasViews = false, HasQuickEntry = false, HasSearchField = false;
    bool MainCaptions = false, FilterCaptions = false;
    bool FilterVisible = true, ViewsVisible = true, QuickEntryVisible = true, SearchFieldVisible = true;
};

// What the refresh cycle worked out for the widget.
struct THLListDisplay {
    std::string EmptyListText;
    int MainColumn = 0;
    int AutoSizeColumn = -1;
    bool VisibilityButtonVisible = false;
    std::string VisibilityCaption, VisibilityHint;
    int VisibilityImage = 233;
    bool HelpButtonVisible = false;
    bool ViewsButtonVisible = true; // "Ansicht" on the main toolbar
    bool QuickEntryEnabled = true;
};

enum THLListKey : std::uint8_t { hlkDelete, hlkF5, hlkInsert, hlkEnter };

class TqdHLListCore {
public:
    TqdHLListCore();
    virtual ~TqdHLListCore();
    TqdHLListCore(const TqdHLListCore&) = delete;
    TqdHLListCore& operator=(const TqdHLListCore&) = delete;

    // --- what the screen supplies -------------------------------------------------------------------------------
    // The list's definition (columns, statement, rows, cells, actions, the screen's read); not owned. A list
    // without one has no columns and reads nothing.
    void SetDefinition(IHLListDefinition* definition) { fDefinition = definition; }
    IHLListDefinition* Definition() const { return fDefinition; }
    // The screen's commands object answers the context menu, the actions and the print instead of the definition,
    // as long as the returned connection lives.
    [[nodiscard]] THLConnection SetCommandHandler(IHLListCommandHandler* handler);
    std::string ClassName = "TqdHLCustomTree"; // names the section of user-defined column titles
    std::string Objectname;                    // plural of the listed objects, for the empty-list texts
    std::string HelpPage;
    std::string KeyField;     // the result column that holds a row's record number
    THLListCommands Commands; // the screen's commands; the base's own are added by StandardCommands

    // What the program or the widget supplies.
    THLListServices Services;

    // --- settings and state -------------------------------------------------------------------------------------
    const std::string& TreeGUID() const { return fTreeGuid; }
    // A single blank assigns a newly created GUID.
    void SetTreeGUID(const std::string& guid);
    TqdHLTreeOptions Options = kHLDefaultTreeOptions;
    int SortDirectionDefault = 0;   // the header's sorting until the stored settings say otherwise
    int SortColumnDefault = 0;      // (the first column when there are fewer)
    int AutoSizeColumnDefault = -1; // the column that takes the spare width until the settings say otherwise
    bool HasOption(TqdHLTreeOption option) const { return Options.Contains(option); }
    bool ReadOnly = false;
    // A click on a cell that the list edits opens its editor (a list that edits several cells of a row); else F2 and
    // Enter edit. Tab and Shift+Tab in an editor go on to the next or previous cell of the row that the list edits.
    bool EditOnClick = false;
    // The cells are a grid for the keyboard (also with EditOnClick): the cursor keys and Tab move between cells,
    // typing or F2 edits the focused one, Enter takes the value and goes on to the next editable cell.
    bool CellGrid = false;
    int Dpi = 96;
    TqdHLTreeFontScale FontScale = hlfsDefault;
    THLListToolbars Toolbars;
    TqdMemIniFile* Store = nullptr;        // the user parameters; the logged-in user's when null
    THLADConnection* Connection = nullptr; // null: the context's connection
    // The desktop context of the list's owner: whose list it is (the visibility facts, the stored column layout's
    // conversion) and the connection when Connection is null. Null: the definition's (UsedContext).
    std::shared_ptr<const THLDesktopContext> Context;
    // The context the list acts in: its own, else its definition's (IHLListDefinition::ListContext); null: nobody's.
    const THLDesktopContext* UsedContext() const;
    THLVisibilityRights VisibilityRights = HLListDefaultVisibilityRights();

    // The declared columns as the stored settings and the user arranged them (read only: the header operations
    // below change them), and the header's sorting.
    const THLTreeColumns& Columns() const { return fColumns; }
    const THLHeaderState& Header() const { return fHeader; }
    // The header's sort column is one of the columns.
    bool HasSortColumn() const {
        return fHeader.SortColumn >= 0 && fHeader.SortColumn < static_cast<int>(fColumns.size());
    }
    // The loaded rows, read only: every change goes through the row operations below, which announce it.
    const THLTreeNodes& Nodes() const { return fNodes; }
    // The record the list keeps focused (the widget's current row); empty for none.
    const std::string& FocusedKey() const { return fFocusedKey; }
    void SetFocusedKey(std::string key) { fFocusedKey = std::move(key); }
    std::map<int, bool> VisibleButtons;
    // The columns the user may show: an entry for every declared column, from the columns' declarations
    // (THLTreeColumn::Allowed) and what the host narrowed with SetAvailableColumns (empty before the header).
    const THLAvailableColumns& AvailableColumns() const { return AvailableColumnIds; }
    // Narrows the columns the user may show (a column missing from a non-empty map may not be shown); the list's
    // own declarations narrow further when the header is made.
    void SetAvailableColumns(THLAvailableColumns columns);
    // Whether the user may see the column (and its cells are filled).
    bool ColumnAllowed(int column) const;
    // The saved view shown (0: the list's own settings), its name, and the section of its settings.
    int ActiveConfigId() const { return activeconfigid; }
    const std::string& ActiveConfigName() const { return activeconfigname; }
    const std::string& Section() const { return section; }
    // A read runs (from its start to ReadFinished).
    bool IsReading() const { return fIsReading; }
    bool IsInitialized() const { return fInitialized; }
    // Reads fetch their rows on a worker thread (Read goes to ReadThread); the windows' lists set it.
    bool IsThread = false;
    bool NoEvents = false;

    TqdHLVisibilityMode Visibilitymode() const { return fMode; }
    // hlvmWorkgroup without active workgroups becomes all at once (no refresh, no event); another new mode is
    // stored, the refresh runs and VisibilityChanged fires.
    void SetVisibilitymode(TqdHLVisibilityMode mode);
    THLVisibilityFacts Facts() const;

    // --- what the definition answers, for the widget and the model ------------------------------------------------
    std::optional<THLCellStyle> CellStyle(const THLTreeNode& node, int column) const;
    int CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const;
    bool SpansRow(const THLTreeNode& node) const { return fDefinition && fDefinition->SpansRow(node); }
    bool KeepsPlace(const THLTreeNode& node) const { return fDefinition && fDefinition->KeepsPlace(node); }
    bool HasAction(THLListAction action) const;
    bool ExecuteAction(THLListAction action, const std::string& guid = std::string());
    bool Print(const std::string& guid, bool preview);
    std::unique_ptr<TqdHLListCore> CreateNewTreeView();
    // The user on the rows (IHLListCommandHandler): a cell's hint, a double click, the cell edited in place,
    // dragging and dropping rows.
    std::optional<std::string> Hint(const THLTreeNode& node, int column) const;
    bool DoubleClick(const THLTreeNode& node);
    int EditColumn(const THLTreeNode& node) const;
    bool CellEditable(const THLTreeNode& node, int column) const;
    std::optional<THLMenuItems> CellClickMenu(const THLTreeNode& node, int column) const;
    bool CellHandCursor(const THLTreeNode& node, int column) const;
    bool SetCellText(const THLTreeNode& node, int column, const std::string& text);
    // The user ticked or unticked the box of a check-box column's cell (hlcoCheckBox): stored by the definition's
    // CellChecked when the list edits the cell, then the cell's value "1" or "0", the row announced and
    // CellCheckChanged. False when refused (the cell keeps its state).
    bool SetCellChecked(const THLTreeNode& node, int column, bool checked);
    bool CanDrag(const THLTreeNode& node) const;
    bool CanDrop(const std::string& source, const THLTreeNode& target) const;
    bool Drop(const std::string& source, const THLTreeNode& target);
    // Dragged rows onto the row parent (row -1), between its children before child row, or onto the empty space
    // (the root, row -1), as the definition's CanDropRows and DropRows take them.
    bool CanDropRows(const THLListDrag& drag, const THLTreeNode& parent, int row) const;
    bool DropRows(const THLListDrag& drag, const THLTreeNode& parent, int row);
    // The rows of the drop under way while CanDropRows and DropRows ask the definition (for the hooks that read the
    // dragged rows); null otherwise.
    const THLListDrag* Dropping() const { return fDropping; }
    // The command of a key sequence ("Ctrl+T", "Space") in the commands table; null when none has it.
    std::optional<THLListCommand> CommandOfShortcut(const std::string& keys) const;

    // --- events ---------------------------------------------------------------------------------------------------
    // A read starts: once per read, before the screen's rules and the statement (the window applies its filters).
    THLSignal<> ReadStarted;
    // The rows of a read replaced the tree (after the definition's EndRows).
    THLSignal<> RowsReplaced;
    // A read ended (also a failed or cancelled one): the rows are as they stay.
    THLSignal<> ReadFinished;
    THLSignal<int, int, bool&, TqdHLReadProgress> ReadProgress; // position, count, abort, state
    // A background read starts (true) or no background read runs any more (false): the widget is disabled so long.
    THLSignal<bool> FetchingChanged;
    THLSignal<> DisplayChanged, VisibilityChanged, Checked, LegendRequested, UserparamsRead, UserparamsWriting;
    // The list opens in a window of its own; the configuration menu offers it only with a subscriber.
    THLSignal<> OpenInWindowRequested;
    THLSignal<int, std::string&, std::string&, bool&> ConfigCommandStarting; // command, data, name, canceled
    THLSignal<int, const std::string&, const std::string&> ConfigCommandDone;
    THLSignal<int> DropDownRequested; // opens the menu of the drop-down button of that command
    THLSignal<const std::string&> HelpRequested;

    // --- row-level changes of the loaded nodes (the item model maps them to its own signals) -------------------
    // The whole tree anew (a read); the changes between them are part of it.
    THLSignal<> RowsResetting, RowsReset;
    // Rows first..last of the parent (the root for the top level) come or go; the tree changes between the two.
    THLSignal<const THLTreeNode&, int, int> RowsInserting, RowsRemoving;
    THLSignal<> RowsInserted, RowsRemoved;
    // The texts or the look of a row changed.
    THLSignal<const THLTreeNode&> RowChanged;
    // The user's tick or untick of the row's box in that check-box column was stored (SetCellChecked).
    THLSignal<const THLTreeNode&, int> CellCheckChanged;
    // The order of the rows changes (a sort): the same nodes, elsewhere.
    THLSignal<> LayoutChanging, LayoutChanged;

    // Row operations that announce themselves. The nodes they take are the list's own (from Nodes()). A node with
    // its values and key, appended to the parent's children; the caller fills the rest of the new node at once (inside
    // ChangeValues, or followed by NodeChanged).
    THLTreeNode* InsertNode(const THLTreeNode& parent, std::vector<std::string> values,
                            std::string key = std::string());
    // The node and its descendants go; the focus moves off them.
    void RemoveNode(const THLTreeNode& node);
    // The node goes, and with it every parent it leaves without children (one removal of the topmost). The node to
    // focus next: the next sibling, else the last node of the list; null when the list is empty.
    const THLTreeNode* RemoveNodeAndFocusNext(const THLTreeNode& node);
    // The node becomes the last child of the parent (a removal and an insertion); the parents it leaves without
    // children go.
    void MoveNode(const THLTreeNode& node, const THLTreeNode& parent);
    // Changes the node's values, texts or look, then announces the row.
    void ChangeNode(const THLTreeNode& node, const std::function<void(THLTreeNode&)>& change);
    // The node's texts or look changed.
    void NodeChanged(const THLTreeNode& node);
    // The texts of every row changed (sums summed again).
    void AllNodesChanged();
    // Changes the values of any rows (sums summed again), then announces every row changed. Rows that come, go or
    // move meanwhile do so through the row operations above, each announced as it happens.
    void ChangeValues(const std::function<void(THLTreeNodes&)>& change);
    // The widget's own state of a row (selection, focus, expansion), which the view shows already: no announcement.
    void SetNodeState(const THLTreeNode& node, bool selected, bool focused);
    void SetNodeExpanded(const THLTreeNode& node, bool expanded);
    // Every ancestor of the node expanded (nothing for null).
    void ExpandParents(const THLTreeNode* node);
    // Every node unselected (and unfocused with focus).
    void ClearSelection(bool focus = false);
    // The whole tree changes in ways no row operation says (a read, a builder's regrouping); nested calls announce
    // once.
    void ChangeRows(const std::function<void()>& change);
    // The tree for such a change: only while ChangeRows runs (a read's rows too); a logic_error otherwise.
    THLTreeNodes& ChangingNodes();

    // --- life cycle -----------------------------------------------------------------------------------------------
    // Nothing when initialised and settingsid is 0. Else: the default visibility mode, the font scale, the columns
    // (DeclareColumns, user-defined titles), the stored settings of configuration settingsid, the refresh.
    void Initialize(int settingsid = 0);
    void ReInitialize(int settingsid);
    // Rebuilds the declared columns and the header defaults (announced as a new tree).
    void CreateHeader();
    // Reads the list: ReadStarted, then the definition's read (ReadPlain unless the screen has rules of its own).
    // The record to select afterwards.
    bool Read(const std::string& guid = std::string());
    // Reads the rows without the screen's rules: ReadThread when IsThread is set and a poster is given, else
    // ReadNow.
    bool ReadPlain(const std::string& guid = std::string());
    // Reads the rows on this thread; false without a definition or when the query fails (the list is then
    // empty). A background read still running is superseded: it never ends, this read ends once (ReadFinished).
    bool ReadNow(const std::string& guid = std::string());
    // Builds the tree from rows fetched elsewhere (fixtures, the background read), as ReadNow does from its query:
    // ReadStarted (unless Read fired it), the rows through the definition, the sort, the kept expansion and focus,
    // RowsReplaced, ReadFinished. A background read still running is superseded as by ReadNow.
    bool ReadRows(THLDataSet& rows, const std::string& guid = std::string());
    // Starts a read whose rows are fetched on a worker thread with a connection of its own (ThreadConnection);
    // ReadStarted and the statement run now, the tree is built on the main thread when the rows arrive, and
    // RowsReplaced, ReadFinished and done(true) follow, all inside Services.ApplyRows. A read asked while one runs
    // supersedes it. A failing fetch shows its error and keeps the rows that were there; ReadFinished follows and
    // done(false), inside ApplyRows too. False (and nothing started) without a definition or a poster, or when the
    // statement cannot be built.
    bool ReadThread(const std::string& guid = std::string(), std::function<void(bool ok)> done = nullptr);
    // Ends the background read that runs: the rows stay as they were, ReadFinished fires. Nothing when none runs.
    void CancelRead();
    // A background read was started whose rows have not been taken yet.
    bool IsFetching() const;
    void DisplayStatus();
    const THLListDisplay& Display() const { return fDisplay; }
    // Writes configuration 0 (the list's own settings) as a list does when it closes.
    void Close();

    // --- stored settings ------------------------------------------------------------------------------------------
    bool ReadUserparams(int configid);
    bool WriteUserparams(const std::string& settingsname, int configid);
    void ReadColumnTitlesFromIni();
    // For every column whose key "Col_%d" is missing in "Columnheaders_" + ClassName, its caption. False when the
    // file cannot be written.
    bool WriteColumnTitlesToIni();

    // --- commands ---------------------------------------------------------------------------------------------------
    // The base's buttons (views 200, visibility 300, help 304) followed by the screen's commands.
    THLListCommands AllCommands() const;
    const THLListCommand* FindCommand(int id) const;
    bool IsToolbarButtonVisible(int command) const;
    // Whether the user's toolbar choice lets the command show: a command the table puts on no toolbar (one of a
    // menu only) does not ask the toolbar's buttons.
    bool ToolbarChoiceShows(int command) const;
    bool CommandVisible(const THLListCommand& command) const;
    bool CommandEnabled(const THLListCommand& command) const;
    // A context-menu entry of a command of the table: enabled and visible as the command is (visible also by the
    // further rule); an entry that no command runs is left disabled.
    THLMenuItem CommandMenuItem(const std::string& caption, int command, int image = -1, bool visible = true) const;
    // The command's toolbar button is shown: the list has its main toolbar and the button passes its rules.
    bool CommandOnToolbar(int command) const;
    // Runs a configuration or visibility command (200-216, 300-307) or the screen's command of that number.
    void ExecuteCommand(int command, const std::string& data = std::string(), const std::string& configname = "");
    void ExecuteConfigCommand(int command, std::string data, std::string configname);
    // The user's keys: Delete, F5 and Insert on key up without modifiers; Enter edits.
    bool HandleKey(THLListKey key, bool shift, bool ctrl, bool alt);
    // A click on a column header: the sort column toggles its direction, another column becomes the sort column;
    // then the loaded rows are sorted (read again first when the definition's statement orders them) and stored.
    void HeaderClick(int column);
    // A header click reads again (SortReads of the definition).
    bool SortReads() const { return fDefinition && fDefinition->SortReads(); }
    // Sorts the loaded nodes by the header's sort column and direction, in the definition's order (a layout change).
    void SortLoaded();
    // The sort column and direction (0 ascending, 1 descending) for the next sort or read; nothing sorted yet.
    void SetSort(int column, int direction);
    void ColumnMoved(int column, int position);
    // A column's width (the user's drag, or a width the screen works out from its rows).
    void ColumnResized(int column, int width);
    // Shows or hides a column (refused for a column the user may not show); stored once the list is initialised.
    void SetColumnVisible(int column, bool visible);

    // --- menus ------------------------------------------------------------------------------------------------------
    THLMenuItems BuildViewsMenu() const;
    THLMenuItems BuildToolbarConfigMenu() const;
    THLMenuItems BuildVisibilityMenu() const;
    THLMenuItems BuildPrintViewsMenu() const;
    THLMenuItems BuildContextMenu(int column = -1) const;
    // The saved views as buttons of the views toolbar (command 202), left to right.
    THLMenuItems BuildViewsToolbar() const;

    // --- saved views ----------------------------------------------------------------------------------------------
    std::vector<THLTreeViewSlot> Views() const;
    int GetConfigCount() const;
    int FindConfigSlot(const std::string& name) const;
    // Saves the current view under the name (an existing name in any letter case is overwritten); -1 when all ten
    // slots hold other views.
    int SaveView(const std::string& name);
    // Writes a view with the declared columns and the given sorting (descendants seed their preset views).
    int CreateConfig(const std::string& name, int sortcolumn, int autosizeindex, int sortdirection);

    // --- expansion and blinking icons -----------------------------------------------------------------------------
    // Expands the nodes whose keys "ExpandState" of the base section holds (nothing for a text that is no hex).
    void RestoreExpansionState();
    // Every node expanded, then the settings written (configuration 0).
    void FullExpand();
    // Every node collapsed, then an empty "ExpandState" written into the base section.
    void FullCollapse();
    // One step of the blinking-icon timer: nothing before initialisation or without hlopCanBlinkIcon; else
    // the definition's HasBlinkingItems. Returns the next interval: 500 ms while items blink, else 1000 ms.
    int CheckItemsStep();

    // --- check marks --------------------------------------------------------------------------------------------
    // Sets the node's check state; with hlopRecurseCheckstate the descendants take it; OnAfterChecked once.
    void SetChecked(const THLTreeNode& node, TqdHLCheckState state);
    // Whether the row shows a check box (the option and the definition).
    bool HasCheckBox(const THLTreeNode& node) const;
    // The user ticked or unticked the row's box: the definition answers it, else the row takes the state; then
    // OnAfterChecked. True when the definition answered (it announced its rows itself, the node may be gone).
    bool UserChecked(const THLTreeNode& node, TqdHLCheckState state);
    void CheckAll();
    void UncheckAll();

private:
    void BeginRead();
    void EndRead();
    // Drops the result of the background read that runs without ending the read: the read that follows ends it.
    void SupersedeFetch();
    // The tree anew from the rows (none: empty), the sort, the kept expansion and focus, announced as a reset;
    // false when a row failed.
    bool FillRows(THLDataSet* rows, const std::string& guid);
    bool FillTree(THLDataSet* rows, const std::string& guid); // FillRows inside its reset announcement
    std::function<std::unique_ptr<THLADConnection>()> WorkerConnection() const;
    TqdMemIniFile* ParamStore() const;
    bool SettingsUsable() const;
    void WriteExpansionState();
    void ReadToolbarParams();
    THLTreeNode& Own(const THLTreeNode& node); // the list's own node, writable
    THLTreeColumns fColumns;
    THLHeaderState fHeader;
    THLTreeNodes fNodes;
    std::string fFocusedKey;
    bool fIsReading = false;
    int fChanging = 0; // depth of ChangeRows
    THLAvailableColumns AvailableColumnIds;
    THLAvailableColumns fHostAvailable; // the host's narrowing (SetAvailableColumns)
    void FillAvailableColumns();
    // Empties the cells of the columns the user may not see (every node: all).
    void BlankForbiddenCells(THLTreeNode& node) const;
    void BlankForbiddenCells();
    int activeconfigid = 0;
    std::string activeconfigname;
    std::string section;
    std::string fTreeGuid;
    TqdHLVisibilityMode fMode = hlvmNotInitialized;
    bool fInitialized = false;
    THLListDisplay fDisplay;
    std::unique_ptr<THLListReadThread> fReadThread;
    IHLListCommandHandler* CommandHandler() const;
    IHLListDefinition* fDefinition = nullptr;
    IHLListCommandHandler* fCommandHandler = nullptr;
    std::shared_ptr<bool> fAlive = std::make_shared<bool>(true);
    bool fStartAnnounced = false; // ReadStarted fired by Read for the read that runs
    mutable const THLListDrag* fDropping = nullptr;
};

} // namespace hl
