#pragma once
// The commands of the project list: their numbers, the rules that enable a command for the selection and show its
// toolbar button, and their bodies, each a small object in the list's command table. The rights are tested on every
// selected row a command acts on, not only on the focused one. What opens a dialog of the program goes through the
// action hook the window gives; what reaches the rest of the program through the shared services
// (THLScreenServices). Plain C++ over the list core and the list model.
#include "core/HLEvent.h"
#include "core/HLHook.h"
#include "funcs/HLFuncsTables.h"
#include "model/HLItemChanged.h"
#include "screens/projects/HLProjectsRows.h"
#include "screens/projects/HLTreeProjectsBase.h"
#include "ui/lists/HLFuncsScreenServices.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace hl {

class TSysConfiguration;
struct THLNotificationMail;

// Ordinals are the tags of buttons and menu items: never reorder.
enum TqdHLTreeProjectsPopupmenuCommand : int {
    pmcprNew,
    pmcprEdit,
    pmcprDelete,
    pmcprPrint,
    pmcprExportToExcel,
    pmcprPrintProject,
    pmcprPrintClient,
    pmcprRefresh,
    pmcprNewProjectItem,
    pmcprNewProjectItemFromCatalog,
    pmcprManualEntry,
    pmcprNewNote,
    pmcprNewDocument,
    pmcprNewTodo,
    pmcprNewHistory,
    pmcprAssignUser,
    pmcprAssignClient,
    pmcprInvoiceProject,
    pmcprClientWriteInvoice,
    pmcprQuoteProject,
    pmcprEditClient,
    pmcprEditUser,
    pmcprDeleteClient,
    pmcprDeleteUser,
    pmcprUnDeleteUser,
    pmcprCollapseAll,
    pmcprExpandAll,
    pmcprReminderAdd,
    pmcprStartProjectOpenPopupMenu,
    pmcprStartProject,
    pmcprQuickstartProject,
    pmcprStartProjectRetroactively,
    pmcprStartProjectWithComment,
    pmcprStopProject,
    pmcprCancelTimestamp,
    pmcprMoveTimestamp,
    pmcprShortenTimestamp,
    pmcprSplittTimestamp,
    pmcprSetHotKeyShortcut,
    pmcprMoveUp,
    pmcprMoveDown,
    pmcprSetProjectState,
    pmcprSetProjectStateRunning,
    pmcprSetProjectStatePaused,
    pmcprSetProjectStateCancled,
    pmcprSetProjectStateFinished,
    pmcprSetProjectStateInactive,
    pmcprSetProjectStateAccounted,
    pmcprSetProjectStateToBeAccounted,
    pmcprSetProjectStateNotStarted,
    pmcprSetProjectStateUserDef1,
    pmcprSetProjectStateUserDef10 = pmcprSetProjectStateUserDef1 + 9,
    pmcprSetComment,
    pmcprSetProgress,
    pmcprSetStartDate,
    pmcprSetEndDate,
    pmcprSetMinutesEstimatedFromTodos,
    pmcprSetMinutesEstimated,
    pmcprSetProjecttype,
    pmcprSetUserInCharge,
    pmcprSetPricePerBillingUnit,
    pmcprSetBillingUnit,
    pmcprSetFlatrate,
    pmcprSetPriority,
    pmcprSetProjectnumber,
    pmcprSetProjectnumberToMP,
    pmcprSetArchived,
    pmcprSetSubprojectOrder,
    pmcprSetAccountmode,
    pmcprSetSubprojectOrderAlphabetical,
    pmcprSetColor,
    pmcprSetEscalationState,
    pmcprSetSecurityLevel,
    pmcprSetMaincontact,
    pmcprSetMainWorkgroup,
    pmcprSetPricetable,
    pmcprSetPricegroup,
    pmcprSetUserdef,
    pmcprProjectDuplicate,
    pmcprRecalcMinutesNeeded,
    pmcprSendStatusReportByEmail,
    pmcprSendEmail,
    pmcprMasterUserSetFromSelected,
    pmcprMasterClientSetFromSelected,
    pmcprMasterParentProjectSetFromSelected,
    pmcprFilterRecordLimitOpenPopupMenu,
    pmcprFilterSetRecordLimit,
    pmcprShowChartTime,
    pmcprShowChartOff,
    pmcprShowChartLegendToogle,
    pmcprShowChart3DToogle,
    pmcprShowChartOpenPopupmenu,
    pmcprFilterStatusOpenPopupmenu,
    pmcprFilterProjecttype,
    pmcprFilterProjectstate,
    pmcprFilterPriority,
    pmcprFilterAccountmode,
    pmcprFilterPriorityOpenPopupMenu,
    pmcprFilterProjecttypeOpenPopupMenu,
    pmcprFilterAccountmodeOpenPopupMenu,
    pmcprFilterSecuritylevel,
    pmcprFilterLastTimestampOpenPopupMenu,
    pmcprFilterLastTimestamp,
    pmcprGroupByNone,
    pmcprGroupByClientAndParentProject,
    pmcprGroupByProjecttype,
    pmcprGroupByUserInCharge,
    pmcprGroupByUser,
    pmcprGroupByStatus,
    pmcprGroupByProgress,
    pmcprGroupByProgressTarget,
    pmcprGroupByStartDate,
    pmcprGroupByEndDate,
    pmcprGroupByPriority,
    pmcprGroupByAccountmode,
    pmcprGroupBySecuritylevel,
    pmcprGroupByWorkgroup,
    pmcprGroupByEscalationstate,
    pmcprGroupByPricetable,
    pmcprGroupByUserdef,
    pmcprGroupByOpenPopupmenu,
    pmcprNewMainProject,
    pmcprNewSubProject,
    pmcprNewOpenPopupMenu,
};
inline constexpr int kHLProjectsCommandLast = pmcprNewOpenPopupMenu;
// An entry of the reports sub-menu (no command of the enumeration): its data is the report's file.
inline constexpr int kHLProjectsReportCommand = kHLProjectsCommandLast + 1;

// What the commands know of the program around the list.
struct THLProjectsCommandFacts {
    std::string RunningProject_Nr; // of the logged-in user; empty when nothing runs
    bool BuiltInAdmin = false;     // one of the built-in administrator users
    bool DeveloperSwitch = false;
    bool QuickStart = false; // the user configuration's quick start
    bool ChartAttached = false;
    // The modules the system switches hold apart from the list's environment.
    bool NotesModule = true, DocumentsModule = true, HistoryModule = true, RemindersModule = true;
    bool AutoProjectNumbers = false; // the system's automatic project numbers
    // Shift and Ctrl held at a drop (the widget tests the keyboard; until then neither).
    std::function<std::pair<bool, bool>()> DropKeys = [] { return std::pair{false, false}; };
    // Whether a quick-access hot key is registered for the virtual key code.
    std::function<bool(int key)> HotkeyAvailable = [](int key) {
        return HLIsHotkeyAvailable(static_cast<std::uint32_t>(key));
    };
    // The system settings the business rules read; the program's (or none) when null.
    const TSysConfiguration* Sys = nullptr;
};

// The window's part of a command: the actions that open the program's dialogs (new, edit and delete of projects,
// clients and users, the printouts, the assignments, the new notes, documents, tasks, history entries, items and
// reminders). The command, the key it is for (a command may name the one to select afterwards) and its data; true
// when the list must be read again. Unset: the window's commands are disabled.
using THLProjectsActionHook = THLHook<bool(int command, std::string& guid_nr, const std::string& data)>;

// What the screen hears of the commands.
struct THLProjectsCommandEvents {
    THLEvent<void(int command, std::string& guid_nr, bool& canceled)> OnBeforeExecuteCommand;
    THLEvent<void(int command, const std::string& guid_nr)> OnAfterExecuteCommand;
    THLEvent<void()> OnFilterChanged;
};

// What the enabled and visible rules of the commands look at, worked out once per question.
struct THLProjectsCommandState {
    std::string Guid_nr;                  // the command's key: named, or the focused row's
    const TProjectRec* Focused = nullptr; // the focused row's record
    // The selected rows (the focused one when nothing is selected), by kind.
    std::vector<const TProjectRec*> Projects, Users, Clients;
    bool ReadOnly = false;
    bool RightsInUse = false; // the user's rights cache is not empty
    bool ProjectRow() const;  // the focused row is a project, sub-project or main project
    bool Kind(TProjectNodeType kind) const { return Focused && Focused->Nodetype == kind; }
};
using THLProjectsCommandRule = std::function<bool(const THLProjectsCommandState&)>;

// One run of a command: the key it is for, its data text and whether the list is read again afterwards.
struct THLProjectsCommandCall {
    int Command = -1;
    std::string Guid_nr;
    std::string Data;
    const TProjectRec* Focused = nullptr;
    bool Reread = false;
};

// A command's rules and body. By default a command is enabled and does nothing in the list; without a visible rule
// it is shown (noted in developer mode).
struct THLProjectsCommand {
    THLProjectsCommandRule Enabled = [](const THLProjectsCommandState&) { return true; };
    std::optional<THLHook<bool(const THLProjectsCommandState&)>> Visible;
    std::function<void(THLProjectsCommandCall&)> Run = [](THLProjectsCommandCall&) {};
};

// The commands of one project list; once registered they answer the core's toolbar, context menu and actions. The
// list core and the model must outlive it.
class TqdHLTreeProjectsCommands : private IHLListCommandHandler {
public:
    TqdHLTreeProjectsCommands(TqdHLListCore& core, TqdHLTreeProjectsBase& list);
    ~TqdHLTreeProjectsCommands() override = default;
    TqdHLTreeProjectsCommands(const TqdHLTreeProjectsCommands&) = delete;
    TqdHLTreeProjectsCommands& operator=(const TqdHLTreeProjectsCommands&) = delete;

    // What the window fills.
    THLProjectsCommandFacts Facts;
    THLScreenServices Services;
    THLProjectsCommandEvents Events;
    std::optional<THLProjectsActionHook> Action;
    // The commands the window's action carries out (it may leave some to no one); by default every one it is
    // given. A command of the window that no one carries out is disabled.
    std::function<bool(int command)> ActionInstalled = [](int) { return true; };
    // The broadcast of a change (sender: this list or none); HLItemChanged, sent as ClassName when from the list.
    std::function<void(THLItemType type, THLItemChangedState state, const std::string& key, bool fromList)>
        ItemChanged = [this](THLItemType type, THLItemChangedState state, const std::string& key, bool fromList) {
            HLItemChanged(type, state, key, fromList ? ClassName : std::string());
        };
    std::string ClassName = "TqdHLTreeProjects";
    // Stores a dropped file as a document of the project (or, without one, of the client); true when stored. Unset
    // while the program has no document store: the list then accepts no dropped files.
    std::optional<THLHook<bool(const std::string& file, const std::string& project_nr, const std::string& client_nr)>>
        AddDocument;

    // The colour chooser preset to a colour; true when one was chosen (it is then in color). The list's widget shows
    // the chooser; until then none is chosen.
    std::function<bool(TColor& color)> ChooseColor = [](TColor&) { return false; };
    // The mail of a project that asks to be told of a changed state or progress (the desktop's mail dialogs, which
    // the list's widget installs); by default no notification is sent.
    std::function<bool(const THLNotificationMail& mail)> Notify = [](const THLNotificationMail&) { return false; };

    // Rows of a list dropped where no row is: only projects of this list, which become main projects.
    bool CanDropOnEmpty(const std::string& source) const;
    bool DropOnEmpty(const std::string& source);

    // --- dropped files (HLProjectsDragDrop.cpp) ----------------------------------------------------------------
    bool AcceptsFiles() const { return AddDocument.has_value() && !fCore.ReadOnly; }
    // The files dropped on the row (null: on no row): the row is focused; each file (a link as the file it points
    // to) goes to the document store for the focused project, else its client. Without either the information
    // "Sie müssen erst ein Projekt oder einen Kunden auswählen". The number of files stored.
    int DropFiles(const std::vector<std::string>& files, const THLTreeNode* target);

    void ExecutePopupmenuCommand(int pmcmd, std::string guid_nr, std::string& result, const std::string& data);
    void ExecutePopupmenuCommand(int pmcmd, const std::string& data = std::string());
    bool CheckEnabled(int pmcmd, std::string guid_nr = std::string()) const;
    // Whether the work of the command is there: the window's action for the commands of the window, the outputs
    // for the printouts and the export.
    bool CommandInstalled(int pmcmd) const;
    bool CheckVisible(int pmcmd, const std::string& guid_nr = std::string()) const;
    const THLProjectsCommand* Find(int pmcmd) const;

    // --- deleting and the setters of the selection (HLProjectsEdit.cpp) ---------------------------------------
    // The selected projects the user may delete (his own, or any with the right for others' projects; not the
    // master main project), after the question and the delete code, deleted in one transaction: all or none. The
    // rows go, the next sibling of the last is focused, and the deletions are announced. True when deleted.
    bool DeleteSelected(bool ask);
    // The selected active assignments on team projects or of the user himself, after the question, removed in one
    // transaction; their rows stay, shown as removed. True when removed.
    bool DeleteSelectedUsers(bool ask);
    // One value for every selected row of the kinds: the write of each (in one transaction: all or none), then
    // the rows updated and each project announced. The number of rows written.
    int SetSelected(std::initializer_list<TProjectNodeType> kinds,
                    const std::function<bool(THLADConnection&, const TProjectRec&)>& write,
                    const std::function<void(TProjectRec&)>& apply, bool fromList = false);

    // The users (";"-separated) assigned to the project, asking for the price group with price tables in use and
    // telling each user; for a sub-project also to its main project (without question or message). The project
    // is announced; the number of users assigned to it.
    int AssignUsers(const std::string& project_nr, const std::string& users);
    // The focused client deleted after the question and the delete code; its row goes, the deletion announced.
    bool DeleteFocusedClient();
    // The focused removed user taken back into his project, after the question; its row shown as assigned again.
    bool UndeleteFocusedUser();
    // The project with its sub-projects moved to the client; announced when moved.
    bool AssignClient(const std::string& project_nr, const std::string& client_nr);

    // --- toolbar and menus (HLProjectsMenus.cpp) ---------------------------------------------------------------
    // Fills the core's commands table (the toolbar buttons in their order with their drop-down menus, every other
    // command without a place) and answers the core's context menu and actions.
    void RegisterCommands();
    // The drop-down menu of a toolbar button, headed by its title when the toolbar shows no captions.
    THLMenuItems DropDownMenu(int pmcmd) const;
    // The context menu for the clicked column (-1: none): the values of a project's property on its column, else
    // the commands of the focused row; empty for the start/stop column of an editable project.
    THLMenuItems BuildPopupmenu(int column) const;

    // --- the rows -----------------------------------------------------------------------------------------------
    const THLTreeNode* FocusedNode() const;
    const TProjectRec* SelectedData() const; // the focused row's record
    // The key of a command for the focused row: a project row's project, a user row's assignment, a client row's
    // client; empty without a focused row.
    std::string FocusedGuid() const;
    // The selected rows of the kinds (the focused one when none is selected).
    std::vector<const TProjectRec*> SelectedRecs(std::initializer_list<TProjectNodeType> kinds) const;
    int SelectedProjectsCount() const;
    // The focused row's project (a user row's, or its parent row's when it has none in a list without grouping).
    std::string SelectedProject_Nr() const;
    // The focused row's user: a user row's; grouped by user or user in charge, the group's over a project or client
    // row; else the master user.
    std::string SelectedUser_Nr() const;
    // The focused object as text: a project with client, main project and numbers, a user's name, a client with
    // his number; empty for other rows.
    std::string SelectedObjecttext() const;
    // After the list's display changed: a column whose values only a read brings ("Verantwortlich",
    // "Ansprechpartner", "Hauptarbeitsgruppe") switched on since the last look asks to read the list again.
    void ColumnsSwitched();
    // After the header sorted the list: sorted by another column than the first while grouped, the notice that the
    // grouping is hidden for the time being.
    void HeaderClicked() const;
    // Space and Ctrl+Enter: when the start is enabled for the focused row, the project is started, or stopped when
    // it is the running one. True when a command ran.
    bool StartOrStopFocused();

private:
    std::optional<THLMenuItems> ContextMenu(const TqdHLListCore& core, int column) const override;
    bool HasAction(THLListAction) const override { return true; }
    // A click on the start/stop cell of a project that takes times: the stop menu on the running project, else the
    // start menu; the hand shows over every such cell.
    std::optional<THLMenuItems> CellClickMenu(const TqdHLListCore& core, const THLTreeNode& node,
                                              int column) const override;
    bool CellHandCursor(const TqdHLListCore& core, const THLTreeNode& node, int column) const override;
    // Dragging projects, users and clients; dropping projects of this list on another row (HLProjectsDragDrop.cpp).
    bool CanDrag(const TqdHLListCore& core, const THLTreeNode& node) const override;
    bool CanDrop(const TqdHLListCore& core, const std::string& source, const THLTreeNode& target) const override;
    bool Drop(const std::string& source, const THLTreeNode& target) override;
    // Onto a row as CanDrop and Drop, onto the empty space as CanDropOnEmpty and DropOnEmpty; never between rows.
    bool CanDropRows(const TqdHLListCore& core, const THLListDrag& drag, const THLTreeNode& parent,
                     int row) const override;
    bool DropRows(const THLListDrag& drag, const THLTreeNode& parent, int row) override;
    enum class TSource { Projects, Timestamps, Users, ProjectItems, Todos, Documents, Other };
    TSource SourceOf(const std::string& source) const;
    bool DropFromOtherList(TSource from, const TProjectRec& to);
    bool ExecuteAction(THLListAction action, const std::string& guid) override;
    // The sub-menus (HLProjectsMenus.cpp).
    THLMenuItems StartProjectItems() const;
    THLMenuItems StopProjectItems() const;
    THLMenuItems RecordLimitItems() const;
    THLMenuItems LastTimestampFilterItems() const;
    THLMenuItems StatusFilterItems() const;
    THLMenuItems NewProjectItems() const;
    THLMenuItems PriorityFilterItems() const;
    THLMenuItems AccountmodeFilterItems() const;
    THLMenuItems ChartItems() const;
    THLMenuItems GroupByItems() const;
    std::optional<THLMenuItems> ColumnMenu(int column) const;
    // The menus that read their items (HLProjectsValueMenus.cpp). A setter's item is ticked and default for the
    // current value, enabled with the right when it is not current or more than one row is selected.
    THLMenuItems UserInChargeItems(const std::string& current, const std::string& projectNr) const;
    THLMenuItems MaincontactItems(const char* right, const std::string& current, const std::string& clientNr) const;
    THLMenuItems ProjecttypeItems() const;
    THLMenuItems ProjecttypeFilterItems() const;
    THLMenuItems MainWorkgroupItems(const char* right, const std::string& current) const;
    THLMenuItems PricetableItems(TDateTime date, const char* right, const std::string& current) const;
    THLMenuItems PricegroupItems(const std::string& pricetable, const char* right, const std::string& current) const;
    THLMenuItems QuickAccessItems() const;
    // The stored reports of the focused row's kind; hidden when there are none.
    THLMenuItem ReportsItem() const;
    // Prints the report file for the focused row: its user (none: the empty key), its client or the master
    // client, its project or the master main project.
    void PrintReport(const std::string& file) const;
    THLMenuItem Setter(const std::string& caption, int pmcmd, const std::string& data, bool current, bool right,
                       int image = -1) const;
    THLMenuItems GeneralMenu() const;
    THLMenuItem Item(const std::string& caption, int pmcmd, int image = -1, bool visible = true) const;
    // A value of the selected rows: ticked and default when it is the focused row's, enabled when it is not or
    // more than one row is selected.
    THLMenuItem Value(const std::string& caption, int pmcmd, const std::string& data, bool current, int image = -1,
                      int group = 0) const;
    int SelectedCount() const;

    void RegisterRules();
    void RegisterActions();
    void RegisterView();
    void RegisterTiming();
    void RegisterSetters();
    void RegisterInputs(); // HLProjectsInputCommands.cpp
    // Whether the tasks of the project and its sub-projects are copied with it: asked when it has any.
    bool AskCopyTasks(const std::string& project_nr) const;
    THLADConnection& Conn() const;
    // The names of the price tables for the sums after a change (unset without price tables).
    THLProjectsPricetableName Pricetables() const;
    // The system settings of the business rules: the facts', else the program's (or none).
    const TSysConfiguration& Sys() const;
    THLProjectsCommandState State(const std::string& guid_nr) const;
    bool Has(const char* right) const { return fList.HasRight(right); }
    bool HasAny(std::initializer_list<const char*> rights) const;
    void Broadcast(THLItemType type, THLItemChangedState state, const std::string& key, bool fromList) const;
    bool ReadList(const std::string& guid_nr);
    void DisplayStatus() const;
    // What runs for the logged-in user, read again through the time measurement (the facts stay as they are when it
    // cannot tell).
    void ReadRunning();
    void DropDown(int pmcmd) const;

    TqdHLListCore& fCore;
    TqdHLTreeProjectsBase& fList;
    std::map<int, THLProjectsCommand> fTable;
    std::set<int> fActionCommands; // carried out by the window's action
    bool fRead = false;            // the list has been read
    // The columns shown of those a read fills, as last looked at (none: not looked at yet).
    std::optional<std::set<int>> fReadColumnsShown;
    std::set<int> ReadColumnsShown() const;
    bool fConfiguring = false; // a configuration command runs (a view it applies reads the list itself)
    THLConnection fReadFinished, fHandler, fDisplayChanged, fConfigStarting, fConfigDone;
};

// The address of a mail to the recipient with the subject, both encoded (the recipient keeps "@", ".", "-", "_",
// "+", "," and ";").
std::string HLProjectsMailtoAddress(const std::string& recipient, const std::string& subject);

// Whether times may be booked on a project in that state for starting it: active, paused or a user state.
bool HLProjectsStartableState(int projectstate);

} // namespace hl
