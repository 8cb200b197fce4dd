#pragma once
// The list core (TqdHLListCore): the state every list view shares, without widgets. A screen supplies data rather
// than a subclass: its columns (DeclareColumns), its SQL builder (BuildSQL, text with bound values), how a row
// becomes a node (KeyField, OnRow) and its commands table; the core reads the rows through the database core into
// the node tree, keeps the sorting, the column layout, the check marks, the visibility mode and the toolbar state,
// stores them per user (HLFuncsTreeSettings.h), manages the ten saved views and runs the configuration commands
// 200 to 216 and the visibility commands 300 to 307. The widget (ui/lists/widgets/) shows the core and forwards
// the user's actions to it.
//
// Main thread only. A read may fetch its rows on a worker thread (ReadThread, HLFuncsTreeListRead.h); the tree is
// built from them on the main thread.
#include "ui/lists/HLFuncsTreeCellStyle.h"
#include "ui/lists/HLFuncsTreeColumns.h"
#include "ui/lists/HLFuncsTreeCommands.h"
#include "ui/lists/HLFuncsTreeNodes.h"
#include "ui/lists/HLFuncsTreeSQL.h"
#include "ui/lists/HLFuncsTreeSettings.h"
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
    std::string ClassName = "TqdHLCustomTree"; // names the section of user-defined column titles
    std::string Objectname;                    // plural of the listed objects, for the empty-list texts
    std::string HelpPage;
    std::function<void(TqdHLListCore&, THLTreeColumns&)> DeclareColumns;
    std::function<THLListSQL(const TqdHLListCore&)> BuildSQL;
    std::string KeyField; // the result column that holds a row's record number
    // Fills a node from the current row (after the declared columns' fields are taken); may set Kind, picture...
    // The row is the query's or, after a read on the worker thread, the fetched rows'.
    std::function<void(TqdHLListCore&, THLTreeNode&, THLDataSet&)> OnRow;
    // The node a row goes under (grouping); the root when empty.
    std::function<THLTreeNode*(TqdHLListCore&, THLDataSet&)> ParentOfRow;
    // The look of a cell (colours, fonts, progress bar, picture, static text), asked whenever the cell is shown;
    // empty: every cell as the view draws it, with the node's font style and picture.
    std::function<THLCellStyle(const TqdHLListCore&, const THLTreeNode&, int column)> CellStyle;
    THLNodeCompare CompareNodes; // the order of the column sort; HLCompareNodeValues when empty
    THLListCommands Commands;    // the screen's commands; the base's own are added by StandardCommands
    // The context menu for the column under the mouse (-1: none); the menu of the commands table when empty.
    std::function<THLMenuItems(const TqdHLListCore&, int column)> BuildPopupmenu;
    std::function<bool()> HasFilter;
    std::function<std::string()> FilterTextSimple;
    std::function<bool(const std::string&guid)> ExecuteActionNew, ExecuteActionEdit, ExecuteActionDelete;
    std::function<bool(const std::string& guid, bool preview)> Print;
    // A new list of the same kind, for a window of its own (OpenInWindow of the widget); none: no window.
    std::function<std::unique_ptr<TqdHLListCore>()> CreateNewTreeView;

    // --- settings and state -------------------------------------------------------------------------------------
    const std::string& TreeGUID() const { return fTreeGuid; }
    // A single blank assigns a newly created GUID.
    void SetTreeGUID(const std::string& guid);
    TqdHLTreeOptions Options = kHLDefaultTreeOptions;
    bool HasOption(TqdHLTreeOption option) const { return Options.Contains(option); }
    bool ReadOnly = false;
    int Dpi = 96;
    TqdHLTreeFontScale FontScale = hlfsDefault;
    THLListToolbars Toolbars;
    TqdMemIniFile* Store = nullptr;        // the user parameters; the logged-in user's when null
    THLADConnection* Connection = nullptr; // null: the program's connection
    THLVisibilityRights VisibilityRights = HLListDefaultVisibilityRights();
    std::function<THLVisibilityFacts()> VisibilityFacts; // the logged-in user's when empty
    // Converts the old column keys of the whole store (the user-parameter store's conversion).
    std::function<void(TqdMemIniFile&)> ConvertLegacyColumns;

    THLTreeColumns Columns;
    THLHeaderState Header;
    THLTreeNodes Nodes;
    std::string FocusedKey;
    THLAvailableColumns AvailableColumnIds;
    std::map<int, bool> VisibleButtons;
    int activeconfigid = 0;
    std::string activeconfigname;
    std::string section;
    bool IsReading = false;
    bool IsInitialized() const { return fInitialized; }
    // Reads fetch their rows on a worker thread (Read goes to ReadThread); the windows' lists set it.
    bool IsThread = false;
    // Runs a function on the main thread later; thread-safe (the widget posts to the event loop). Needed by
    // ReadThread.
    std::function<void(std::function<void()>)> PostToMainThread;
    // Opens the worker's connection, on the worker thread. Empty: a connection of the same database as
    // Connection (or the program's), for the same user.
    std::function<std::unique_ptr<THLADConnection>()> ThreadConnection;
    bool NoEvents = false;

    TqdHLVisibilityMode Visibilitymode() const { return fMode; }
    // hlvmWorkgroup without active workgroups becomes all at once (no refresh, no event); another new mode is
    // stored, the refresh runs and OnVisibilityChanged fires.
    void SetVisibilitymode(TqdHLVisibilityMode mode);
    THLVisibilityFacts Facts() const;

    // --- events ---------------------------------------------------------------------------------------------------
    std::function<void()> OnBeforeRead, OnAfterRead, OnDisplaystatus, OnVisibilityChanged, OnAfterChecked,
        OnOpenInWindow, OnShowLegend, OnBeforeWriteUserparams, OnAfterReadUserparams;
    std::function<void(int position, int maxcount, bool& abort, TqdHLReadProgress state)> OnReadProgress;
    // The screen's read of the whole list (its rules before and its steps after the rows); Read hands over to it,
    // and it reads the rows through ReadNow or ReadThread (never Read).
    std::function<bool(const std::string& guid)> OnRead;
    // Wraps the end of a background read (the widget's model reset): the tree built from the fetched rows (none
    // when the fetch failed), OnAfterRead and the read's done; those alone when empty.
    std::function<void(const std::function<void()>& apply)> OnApplyRows;
    // A background read starts (true) or no background read runs any more (false): the widget is disabled so long.
    std::function<void(bool fetching)> OnFetching;
    std::function<void(int command, std::string& data, std::string& configname, bool& canceled)>
        OnBeforeExecuteConfigCommand;
    std::function<void(int command, const std::string& data, const std::string& configname)>
        OnAfterExecuteConfigCommand;
    std::function<void(int command)> OnDropDown; // opens the menu of the drop-down button of that command
    std::function<void(const std::string& page)> OnHelp;
    // The name of a view to save; nullopt when cancelled. Empty: the input dialog of the interaction interface.
    std::function<std::optional<std::string>(const std::string& preset)> InputViewName;

    // --- life cycle -----------------------------------------------------------------------------------------------
    // Nothing when initialised and settingsid is 0. Else: the default visibility mode, the font scale, the columns
    // (DeclareColumns, user-defined titles), the stored settings of configuration settingsid, the refresh.
    void Initialize(int settingsid = 0);
    void ReInitialize(int settingsid);
    // Rebuilds the declared columns and the header defaults.
    void CreateHeader();
    // Reads the list: through OnRead when the screen set one, else ReadThread when IsThread is set and a poster
    // is given, else ReadNow. The record to select afterwards.
    bool Read(const std::string& guid = std::string());
    // Reads the rows on this thread; false without an SQL builder or when the query fails (the list is then
    // empty). A background read still running is superseded: it never ends, this read ends once (OnAfterRead).
    bool ReadNow(const std::string& guid = std::string());
    // Builds the tree from rows fetched elsewhere (fixtures, the background read), as ReadNow does from its query:
    // OnBeforeRead, the rows through ParentOfRow and OnRow, the sort, the kept expansion and focus, OnAfterRead. A
    // background read still running is superseded as by ReadNow.
    bool ReadRows(THLDataSet& rows, const std::string& guid = std::string());
    // Starts a read whose rows are fetched on a worker thread with a connection of its own (ThreadConnection);
    // OnBeforeRead and the statement run now, the tree is built on the main thread when the rows arrive, and
    // OnAfterRead and done(true) follow, all inside OnApplyRows. A read asked while one runs supersedes it. A failing
    // fetch shows its error and keeps the rows that were there; OnAfterRead runs over them and done(false) follows,
    // inside OnApplyRows too. False (and nothing started) without an SQL builder or a poster, or when the statement
    // cannot be built.
    bool ReadThread(const std::string& guid = std::string(), std::function<void(bool ok)> done = nullptr);
    // Ends the background read that runs: the rows stay as they were, OnAfterRead runs. Nothing when none runs.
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
    // then read, sort and store.
    void HeaderClick(int column);
    void ColumnMoved(int column, int position);
    void ColumnResized(int column, int width);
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
    // Whether the list has blinking items (the screen repaints them); the list without one has none.
    std::function<bool()> CheckItems;
    // One step of the blinking-icon timer: nothing before initialisation or without hlopCanBlinkIcon; else
    // CheckItems. Returns the next interval: 500 ms while items blink, else 1000 ms.
    int CheckItemsStep();

    // --- check marks --------------------------------------------------------------------------------------------
    // Sets the node's check state; with hlopRecurseCheckstate the descendants take it; OnAfterChecked once.
    void SetChecked(THLTreeNode& node, TqdHLCheckState state);
    void CheckAll();
    void UncheckAll();

private:
    void BeginRead();
    void EndRead();
    // Drops the result of the background read that runs without ending the read: the read that follows ends it.
    void SupersedeFetch();
    // The tree anew from the rows (none: empty), the sort, the kept expansion and focus; false when a row failed.
    bool FillRows(THLDataSet* rows, const std::string& guid);
    std::function<std::unique_ptr<THLADConnection>()> WorkerConnection() const;
    TqdMemIniFile* ParamStore() const;
    bool SettingsUsable() const;
    void WriteExpansionState();
    void ReadToolbarParams();
    std::string fTreeGuid;
    TqdHLVisibilityMode fMode = hlvmNotInitialized;
    bool fInitialized = false;
    THLListDisplay fDisplay;
    std::unique_ptr<THLListReadThread> fReadThread;
};

} // namespace hl
