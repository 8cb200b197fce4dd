#pragma once
// The commands of a time-entry list: their numbers, ExecutePopupmenuCommand, CheckEnabled and CheckVisible, the
// four standard actions, the bulk setters of the selected entries (state, comment, location, price group,
// activity), duplicating and joining, moving, copying and deleting, and the toolbar and menus built from them.
// Plain C++ over the list core and the list model; what opens a window or reaches the rest of the program goes
// through THLTimestampsCommandSeams, which the desktop (or a test) fills.
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "model/HLItemChanged.h"
#include "screens/timestamps/HLTimestampsRows.h"
#include "screens/timestamps/HLTimestampsSums.h"
#include "screens/timestamps/HLTreeTimestampsBase.h"
#include "ui/lists/HLFuncsScreenServices.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;
class THLUserContext;

// Ordinals are the tags of buttons and menu items: never reorder.
enum TqdHLTreeTimestampsPopupmenuCommand : int {
    pmctsNew,
    pmctsEdit,
    pmctsDelete,
    pmctsPrint,
    pmctsRefresh,
    pmctsGroupByNone,
    pmctsGroupByComment,
    pmctsGroupByProject,
    pmctsGroupByParentProject,
    pmctsGroupByDate,
    pmctsGroupByUser,
    pmctsGroupByWeek,
    pmctsGroupByMonth,
    pmctsGroupByYear,
    pmctsGroupByTodo,
    pmctsGroupByLocation,
    pmctsGroupByActivity,
    pmctsGroupByPricegroup,
    pmctsGroupByProjecttype,
    pmctsGroupByInvoiceItem,
    pmctsGroupByProjectItem,
    pmctsGroupByClient,
    pmctsGroupByTimestampState,
    pmctsSetStateAccountNormal,
    pmctsSetStateDontAccount,
    pmctsSetStateIsAccounted,
    pmctsSetLocationDirect,
    pmctsSetLocation,
    pmctsSetPricegroup,
    pmctsSetActivity,
    pmctsFilterShowAll,
    pmctsFilterNotAccounted,
    pmctsFilterAccounted,
    pmctsFilterNotToBeAccounted,
    pmctsFilterDateAll,
    pmctsFilterDateToday,
    pmctsFilterDateYesterday,
    pmctsFilterDateThisWeek,
    pmctsFilterDateLastWeek,
    pmctsFilterDateThisMonth,
    pmctsFilterDateLastMonth,
    pmctsFilterDateThisYear,
    pmctsFilterDateLastYear,
    pmctsFilterDateUserdefined,
    pmctsFilterDateUserdefinedDialog,
    pmctsFilterAccountmodeOpenPopupMenu,
    pmctsFilterAccountmode,
    pmctsFilterBookingArchiveOpenPopupMenu,
    pmctsFilterBookingArchive,
    pmctsFilterProjecttypeOpenPopupMenu,
    pmctsFilterProjecttype,
    pmctsFilterRecordLimitOpenPopupMenu,
    pmctsFilterSetRecordLimit,
    pmctsCollapseAll,
    pmctsExpandAll,
    pmctsReminderAdd,
    pmctsMarkFullEntryOn,
    pmctsMarkFullEntryOff,
    pmctsShowDateOnlyOn,
    pmctsShowDateOnlyOff,
    pmctsShowLocationOnMap,
    pmctsDuplicateWholeDay,
    pmctsDuplicate,
    pmctsStartProject,
    pmctsStartProjectRetroactively,
    pmctsStartProjectWithComment,
    pmctsStopProject,
    pmctsCancelTimestamp,
    pmctsMoveTimestamp,
    pmctsShortenTimestamp,
    pmctsTimestampSplit,
    pmctsTimestampJoin,
    pmctsTimestampEnd,
    pmctsShowChartTime,
    pmctsShowChartMoney,
    pmctsShowChartOff,
    pmctsShowChartLegendToogle,
    pmctsShowChart3DToogle,
    pmctsShowChartOpenPopupmenu,
    pmctsOptionsOpenPopupmenu,
    pmctsOptionsShowClientNumbersToggle,
    pmctsOptionsShowProjectNumbersToggle,
    pmctsOptionsShowPersNumbersToggle,
    pmctsOptionsDisplayTimesDecimalToggle,
    pmctsOptionsShowRowTotalToggle,
    pmctsOptionsShowCalendarToggle,
    pmctsMultilineOff,
    pmctsMultilineOn,
    pmctsGroupByOpenPopupmenu,
    pmctsFilterStatusOpenPopupmenu,
    pmctsFilterDateOpenPopupmenu,
    pmctsFilterVisibilityOpenPopupmenu,
    pmctsRoundModeNone,
    pmctsRoundModeTimestamp,
    pmctsRoundModeToggle,
    pmctsExportToExcel,
    pmctsInvoice,
    pmctsGroupByUserOn,
    pmctsGroupByUserOff,
    pmctsMoveToOtherUser,
    pmctsCopyToClipboard,
    pmctsEditProject,
    pmctsEditTodo,
    pmctsEditProjectitem,
    pmctsEditInvoiceitem,
    pmctsEditClient,
    pmctsEditUser,
};
inline constexpr int kHLTimestampsCommandLast = pmctsEditUser;
// The items of the comment menu (no command of the list's enumeration).
inline constexpr int kHLTimestampsCommentMenuCommand = 150;

// The rights the commands test beside those of the list model.
namespace tsrights {
inline constexpr const char* EditCommentOnly = hlrights::EditTimestampCommentOnly;
inline constexpr const char* EditOthers = hlrights::EditTimestampsOfOthers;
inline constexpr const char* DeleteOthers = hlrights::DeleteTimestampsOfOthers;
inline constexpr const char* ChangeState = hlrights::ChangeAccountState;
inline constexpr const char* StartRetroactively = hlrights::StartProjectsRetroactively;
inline constexpr const char* ViewClients = hlrights::ViewClients;
inline constexpr const char* ViewProjects = hlrights::ViewProject;
inline constexpr const char* ViewUsers = hlrights::ViewUsers;
inline constexpr const char* ViewInvoices = hlrights::ViewInvoices;
inline constexpr const char* EditInvoice = hlrights::EditInvoice;
inline constexpr const char* NewInvoice = hlrights::NewInvoice;
inline constexpr const char* ViewProjectItems = hlrights::ViewProjectItems;
inline constexpr const char* EditProjectItem = hlrights::EditProjectItem;
inline constexpr const char* ViewTextphrases = hlrights::ViewTextphrases;
inline constexpr const char* ViewPricetables = hlrights::ViewPricetables;
} // namespace tsrights

// What the commands know of the program around the list.
struct THLTimestampsCommandFacts {
    std::string RunningProject_Nr, RunningTimes_Nr; // of the logged-in user; empty when nothing runs
    bool BuiltInAdmin = false;                      // one of the two built-in administrator users
    bool DeveloperSwitch = false;
    bool UseExcel = true;
    bool ChartAttached = false;
    bool UseLocations = true;
    TSysConfiguration Sys; // back-dating limits, project assignments, workgroup mode
};

// What opens a window, asks for a value or reaches the rest of the program: the services every area shares
// (THLScreenServices: input dialogs, clipboard, time measurement, outputs) and the list's own. An empty member
// answers "cancelled" or does nothing; the desktop fills the dialogs, the time measurement and the exports.
struct THLTimestampsCommandSeams : THLScreenServices {
    // The split dialog for an entry: true on OK, the key of the entry to select afterwards. The registered dialog
    // (HLTimestampsDialogSeam.h) unless replaced.
    std::function<bool(const std::string& times_nr, std::string& newTimes_nr)> SplitTimestamp;
    // The chart: filled anew (CalcChart).
    std::function<void()> CalcChart;
    // The status display of the list (DisplayStatus).
    std::function<void()> DisplayStatus;
    // The broadcast of a change; HLItemChanged when empty.
    std::function<void(THLItemType type, THLItemChangedState state, const std::string& key)> ItemChanged;
    // A button of the toolbar drops its menu down (commands 45-51, 78, 79, 88-90).
    std::function<void(int command)> DropDown;
    // Reading the list again (selecting the key) and adding or refreshing one entry; the list core's Read and
    // nothing when empty.
    std::function<bool(const std::string& times_nr)> Read;
    std::function<void(const std::string& times_nr)> AddTimeStamp;
    // Whether the list's control and all its parents are enabled; always when empty.
    std::function<bool()> ControlEnabled;
    // The commands of the extended list (55, 96, 99, 101-106), after the list's own handling, also when that was
    // cancelled: true when the list must be read again.
    std::function<bool(int command, const std::string& guid_nr)> ExtendedCommand;
};

// The commands of one list; once registered they answer the core's context menu, actions and print. The list core,
// the model and the connection must outlive it.
class TqdHLTreeTimestampsCommands : private IHLListCommandHandler {
public:
    // Follows every finished read of the core (AfterRead).
    TqdHLTreeTimestampsCommands(TqdHLListCore& core, TqdHLTreeTimestampsBase& list,
                                THLADConnection* connection = nullptr);
    ~TqdHLTreeTimestampsCommands();
    TqdHLTreeTimestampsCommands(const TqdHLTreeTimestampsCommands&) = delete;
    TqdHLTreeTimestampsCommands& operator=(const TqdHLTreeTimestampsCommands&) = delete;

    void SetConnection(THLADConnection* connection) { fConnection = connection; }
    THLTimestampsCommandFacts Facts;
    THLTimestampsCommandSeams Seams;
    // The list's class: "TqdHLTreeTimestamps", or "TqdHLTreeTimestampsExt" / "TqdHLTreeTimestampsExtREST" for the
    // lists that may create entries.
    std::string ClassName = "TqdHLTreeTimestamps";
    THLTimestampTotals Totals; // of the last recalculation of the group sums
    bool DisplayDataWithoutMaster = false;

    // Events.
    std::function<void(int command, std::string& guid_nr, bool& canceled)> OnBeforeExecuteCommand;
    std::function<void(int command, const std::string& guid_nr)> OnAfterExecuteCommand;
    std::function<void(std::string&guid_nr, bool&reread)> OnActionNewClicked, OnActionEditClicked,
        OnActionDeleteClicked, OnActionPrintClicked;
    std::function<void()> OnFilterDateChanged;

    // --- commands -----------------------------------------------------------------------------------------------
    void ExecutePopupmenuCommand(int pmcmd, std::string guid_nr, std::string& result, const std::string& data);
    void ExecutePopupmenuCommand(int pmcmd, const std::string& data = std::string());
    bool CheckEnabled(int pmcmd, std::string guid_nr = std::string()) const;
    bool CheckVisible(int pmcmd, const std::string& guid_nr = std::string()) const;
    bool ExecuteActionNew(std::string& guid_nr);
    bool ExecuteActionEdit(std::string guid_nr);
    bool ExecuteActionDelete(std::string guid_nr);
    bool ExecuteActionPrint(std::string guid_nr, const std::string& data);
    // The map search address of a location (query parameter q, URL-encoded).
    static std::string MapSearchURL(const std::string& location);

    // --- the rows -----------------------------------------------------------------------------------------------
    const THLTreeNode* FocusedNode() const;
    const TTimestampRec* SelectedData() const; // the focused row's record
    std::vector<const THLTreeNode*> SelectedEntryNodes() const;
    std::vector<std::string> SelectedListTimes_Nr() const;
    int SelectedTimestampsCount() const;
    int SelectedCount() const; // every selected row, groups too
    const THLTreeNode* FindByNr(const std::string& times_nr) const;
    bool DeleteNodeByNr(const std::string& times_nr);
    bool DeleteNodeByProjectNr(const std::string& project_nr);
    void RecalcGroupSum();
    // What follows a finished read, once, on the main thread when the rows arrive (also for a read on a worker
    // thread, never for one that a newer read superseded): the group sums, the chart, the status display with the
    // button faces and the enabled commands.
    void AfterRead();
    // Own entry or the right to change others' entries, and not archived.
    bool MayChange(const TTimestampRec& rec) const;
    bool ReadOnly() const;

    // --- editing the selected entries --------------------------------------------------------------------------
    // Commands 23, 24, 25; true when the whole list must be read again.
    bool SetSelectedState(int pmcmd);
    void SetSelectedComment(const std::string& text, bool ask);
    void SetSelectedLocation(const std::string& text, bool ask);
    void SetSelectedPricegroup(const std::string& pricegroup_nr, bool ask);
    void SetSelectedActivity(const std::string& activity_nr, bool ask);
    // The price-group lookups of the price-group setter (the project's price table, a table's name, currency and
    // day factor, a rate) and the activity cache.
    THLTimestampRowServices RowServices;
    std::function<std::string(const std::string& project_nr)> ProjectPricetable;
    // The price groups of the entry's price table for its user and date (key, name), for the price-group menu; the
    // price model's query of the table's groups when empty.
    std::function<std::vector<std::pair<std::string, std::string>>(const TTimestampRec& rec)> PricegroupRows;

    // --- duplicating and joining -------------------------------------------------------------------------------
    bool DuplicateWholeDay(TDateTime day);
    bool DuplicateSelected();
    // True when the selected entries were joined into keep. With a refresh of single entries (Seams.AddTimeStamp)
    // the rows follow at once; else the caller reads the list again.
    bool JoinSelected(const std::string& keep);

    // --- moving, copying, deleting -----------------------------------------------------------------------------
    bool MoveSelectedNodesToAnotherProject(const std::string& project_nr, std::string todo_nr,
                                           THLProjectRefreshMode refresh);
    bool MoveSelectedNodesToAnotherLocation(const std::string& location);
    bool CopySelectedNodesToAnotherUser(const std::string& user_nr, THLProjectRefreshMode refresh);
    bool DeleteByNr(const std::string& times_nr, bool ask);
    bool DeleteSelected(bool ask);

    // --- toolbar and menus -------------------------------------------------------------------------------------
    // Fills the core's commands table (toolbar buttons with their drop-down menus) and answers its context menu,
    // actions and print.
    void RegisterCommands();
    THLMenuItems GroupingItems() const;
    THLMenuItems StatusItems() const;
    THLMenuItems AccountModeItems() const;
    THLMenuItems BookingArchiveItems() const;
    THLMenuItems ProjecttypeItems() const;
    THLMenuItems RecordLimitItems() const;
    THLMenuItems DateItems() const;
    THLMenuItems ChartItems() const;
    THLMenuItems OptionItems() const;
    THLMenuItems StartItems() const;
    THLMenuItems StopItems() const;
    THLMenuItems PricegroupItems(const TTimestampRec& rec) const;
    THLMenuItems ActivityItems(const TTimestampRec& rec) const;
    THLMenuItems CommentMenu() const;
    // The context menu for the column under the mouse.
    THLMenuItems BuildPopupmenu(int column) const;
    // The drop-down menu of a toolbar button by its tag.
    THLMenuItems DropDownMenu(int tag) const;
    // The click of an item of the comment menu.
    void CommentMenuClick(const THLMenuItem& item);
    // The column chooser: whether the header offers the column.
    bool ColumnOffered(int column) const;
    // The most recently used locations (at most 100, without duplicates).
    std::vector<std::string> RecentLocations() const;
    void AddRecentLocation(const std::string& location);

private:
    bool Has(const char* right) const;
    bool RightSetLoaded() const;
    const THLUserContext& User() const;
    bool IsOwnOrMay(const TTimestampRec& rec, const char* othersRight) const;
    bool IsRunningProject(const TTimestampRec* rec) const;
    bool StartOffered(const TTimestampRec* rec) const;
    bool ListEnabled() const;
    void Broadcast(THLItemType type, THLItemChangedState state, const std::string& key = std::string()) const;
    bool ReadList(const std::string& times_nr);
    void StartCommand(int pmcmd);
    bool TooOld(const TTimestampRec& rec, bool bothLimits) const;
    // Why a selected entry is not moved or copied (a message shown, true), with the back-dating limits of moving
    // (both) or copying, the assignment of the project and user tested.
    bool RefusedForTransfer(THLADConnection& c, const TTimestampRec& rec, bool bothLimits,
                            const std::string& project_nr, const std::string& user_nr) const;
    // The selected entries that may be changed and whose write succeeded, written in one transaction (none when it
    // failed); apply changes each one's row after the commit, announced. Their numbers.
    std::vector<std::string> WriteSelected(const std::function<bool(THLADConnection&, const TTimestampRec&)>& write,
                                           const std::function<void(TTimestampRec&)>& apply);
    void ShowTooOld() const;
    THLADConnection& Conn() const;
    // The core's commands.
    std::optional<THLMenuItems> ContextMenu(const TqdHLListCore& core, int column) const override;
    bool HasAction(THLListAction) const override { return true; }
    bool ExecuteAction(THLListAction action, const std::string& guid) override;
    bool Print(const std::string& guid, bool preview) override;

    TqdHLListCore& fCore;
    TqdHLTreeTimestampsBase& fList;
    THLADConnection* fConnection;
    THLConnection fAfterRead, fHandler, fUserparamsRead;
};

// Whether the project state blocks the entry (2 to 99, 110 and above).
bool HLTimestampLockedByProject(int projectstate);

} // namespace hl
