#pragma once
// The commands of a time-entry list: their numbers and the object that registers them. Each command is a rule and
// a body in the list's command table (HLTimestampsCommandContext.h), filled in by the topic it belongs to
// (HLTimestampsCommandTopics.h); the toolbar and the menus are built from that table. Plain C++ over the list core
// and the list model; what opens a window or reaches the rest of the program goes through the shared services
// (THLScreenServices) and the few of the time-entry list (THLTimestampsListServices), which the desktop (or a test)
// fills.
#include "screens/timestamps/HLTimestampsCommandContext.h"
#include "ui/lists/HLFuncsTreeDrag.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hl {

class THLTimestampsMenus;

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
// The keys without a command of their own: Space starts or stops the focused row's project, Ctrl+V overwrites the
// selected entries' comments with the clipboard's text.
inline constexpr int kHLTimestampsStartStopKey = 151;
inline constexpr int kHLTimestampsPasteCommentKey = 152;
// An entry of the reports menu: its data is the report's file.
inline constexpr int kHLTimestampsReportCommand = 153;
// The report group whose stored reports the list's print menus offer.
inline constexpr const char* kHLTimestampsReportGroup = "Zeitstempel";

// The commands of one list: it holds their state, lets every topic register its commands and lays out the
// toolbar in the core's commands table; once registered the commands answer the core's context menu, actions and
// print. The list core, the model and the connection must outlive it.
class TqdHLTreeTimestampsCommands : private IHLListCommandHandler {
    THLTimestampsCommandContext fContext; // first: the members below refer to it

public:
    // Follows every finished read of the core (AfterRead).
    TqdHLTreeTimestampsCommands(TqdHLListCore& core, TqdHLTreeTimestampsBase& list,
                                THLADConnection* connection = nullptr);
    ~TqdHLTreeTimestampsCommands() override;
    TqdHLTreeTimestampsCommands(const TqdHLTreeTimestampsCommands&) = delete;
    TqdHLTreeTimestampsCommands& operator=(const TqdHLTreeTimestampsCommands&) = delete;

    void SetConnection(THLADConnection* connection) { fContext.Connection = connection; }
    // The commands of the time-entry list that shows the core; null for any other core.
    static TqdHLTreeTimestampsCommands* Of(const TqdHLListCore* core);
    // The state the topics share (HLTimestampsCommandTopics.h: a topic is made over it).
    THLTimestampsCommandContext& Context() { return fContext; }
    // What the window fills.
    THLTimestampsCommandFacts& Facts = fContext.Facts;
    THLScreenServices& Services = fContext.Services;
    THLTimestampsListServices& Area = fContext.Area;
    THLTimestampsCommandEvents& Events = fContext.Events;
    std::string& ClassName = fContext.ClassName;
    bool& DisplayDataWithoutMaster = fContext.DisplayDataWithoutMaster;

    void ExecutePopupmenuCommand(int pmcmd, std::string guid_nr, std::string& result, const std::string& data);
    void ExecutePopupmenuCommand(int pmcmd, const std::string& data = std::string());
    bool CheckEnabled(int pmcmd, std::string guid_nr = std::string()) const;
    bool CheckVisible(int pmcmd, const std::string& guid_nr = std::string()) const;
    // Fills the core's commands table (toolbar buttons with their drop-down menus) and answers its context menu,
    // actions and print.
    void RegisterCommands();

private:
    std::optional<THLMenuItems> ContextMenu(const TqdHLListCore& core, int column) const override;
    bool HasAction(THLListAction) const override { return true; }
    bool ExecuteAction(THLListAction action, const std::string& guid) override;
    bool Print(const std::string& guid, bool preview) override;
    // The user on the rows (HLTimestampsUserActions.cpp): the double click by the row's kind, the comment edited in
    // place, entries dragged onto group rows; the keys of the commands table.
    bool DoubleClick(const THLTreeNode& node) override;
    std::optional<THLMenuItems> CellClickMenu(const TqdHLListCore& core, const THLTreeNode& node,
                                              int column) const override;
    bool CellHandCursor(const TqdHLListCore& core, const THLTreeNode& node, int column) const override;
    int EditColumn(const TqdHLListCore& core, const THLTreeNode& node) const override;
    bool SetCellText(const THLTreeNode& node, int column, const std::string& text) override;
    bool CanDrag(const TqdHLListCore& core, const THLTreeNode& node) const override;
    bool CanDrop(const TqdHLListCore& core, const std::string& source, const THLTreeNode& target) const override;
    bool Drop(const std::string& source, const THLTreeNode& target) override;
    void RegisterKeys();

    THLTimestampsCommandBase fShared;
    std::unique_ptr<THLTimestampsMenus> fMenus;
    std::vector<std::unique_ptr<THLTimestampsCommandBase>> fTopics;
    THLConnection fAfterRead, fHandler, fUserparamsRead;
};

// Time entries dragged out of a time-entry list of the program (the drag's source) onto another list: the source
// list's selected entries moved to the project (and task) for all users, or copied to the user, with the checks and
// messages of the source list's own moves. False when nothing moved or the rows come from elsewhere.
bool HLTimestampsDropOnProject(const THLListDrag& drag, const std::string& project_nr,
                               const std::string& todo_nr = std::string());
bool HLTimestampsDropOnUser(const THLListDrag& drag, const std::string& user_nr);

} // namespace hl
