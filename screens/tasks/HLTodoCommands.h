#pragma once
// The commands of a task list: their numbers, what their rules look at, and the table that maps a command to its
// enabled rule, its offered rule and its body. The rules are filled in by HLTodoCommandRules.cpp, the bodies of the
// view commands (filters, grouping, pool, preview, line mode) by HLTodoViewCommands.cpp; commands that write tasks
// or open windows get their bodies from the widget half. Plain C++ over the list model.
#include "core/HLHook.h"
#include "screens/tasks/HLTreeTodoBase.h"
#include "ui/qdListViewNodeRecords.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace hl {

// Ordinals are the tags of buttons and menu items: never reorder.
enum TqdHLTreeTodoPopupmenuCommand : int {
    pmctNewOpenPopupmenu,
    pmctNewFromtemplate,
    pmctNew,
    pmctEdit,
    pmctDelete,
    pmctPrint,
    pmctMarkAsDone,
    pmctMarkAsUnread,
    pmctMarkAsRead,
    pmctMarkActiveTodoAsDone,
    pmctRefresh,
    pmctTimeAdd,
    pmctPrintTodo,
    pmctSetPriority,
    pmctSetProgress,
    pmctSetCategory,
    pmctSetMinutesEstimated,
    pmctSetTodoGroup,
    pmctSetUser,
    pmctSetUserSelf,
    pmctFilterTaskPoolToggle,
    pmctFilterTaskPoolOnly,
    pmctFilterTaskPoolOff,
    pmctFilterTaskPoolMixed,
    pmctSetDateDone,
    pmctSetDateDue,
    pmctSetDateStart,
    pmctSetTaskstateComment,
    pmctSetTaskstateCommentDirect,
    pmctSetTaskstate,
    pmctViewAttachment,
    pmctViewNote,
    pmctNewNote,
    pmctAddAttachement,
    pmctShowChartTime,
    pmctShowChartOff,
    pmctShowChartLegendToogle,
    pmctShowChart3DToogle,
    pmctShowChartOpenPopupmenu,
    pmctFilterOpenPopupmenu,
    pmctFilterShowAll,
    pmctFilterNotDone,
    pmctFilterUnread,
    pmctFilterStarted,
    pmctFilterReady,
    pmctFilterDone,
    pmctFilterDone7Days,
    pmctFilterDoneToday,
    pmctFilterDoneYesterday,
    pmctFilterDueToday,
    pmctFilterDueThisWeek,
    pmctFilterDueTomorow,
    pmctFilterDue7Days,
    pmctFilterToBeDoneToday,
    pmctFilterToBeDoneThisWeek,
    pmctFilterToBeDoneTomorow,
    pmctFilterToBeDone7Days,
    pmctFilterCreatedToday,
    pmctFilterCreatedThisWeek,
    pmctFilterCreatedLast7Days,
    pmctFilterCategory,
    pmctFilterPriority,
    pmctFilterTesting,
    pmctFilterTestOk,
    pmctFilterTestFailed,
    pmctFilterProblem,
    pmctFilterTaskstate,
    pmctFilterRecordLimitOpenPopupMenu,
    pmctFilterSetRecordLimit,
    pmctSendTasksToOutlook,
    pmctImportTasksFromOutlook,
    pmctImportEmailsFromOutlook,
    pmctSendToTicketsystem,
    pmctCollapseAll,
    pmctExpandAll,
    pmctReminderAdd,
    pmctDuplicate,
    pmctSendEmail,
    pmctGroupByOpenPopupmenu,
    pmctGroupByNone,
    pmctGroupByUser,
    pmctGroupByProject,
    pmctGroupByClient,
    pmctGroupByDateCreated,
    pmctGroupByDateDue,
    pmctGroupByDateDone,
    pmctGroupByPriority,
    pmctGroupByDateStart,
    pmctGroupByCreator,
    pmctGroupByTaskstate,
    pmctGroupByTodoGroup,
    pmctGroupByTaskstateComment,
    pmctGroupByCategoryOn,
    pmctGroupByCategoryOff,
    pmctGroupByUserDef,
    pmctEditClient,
    pmctEditProject,
    pmctEditTodoGroup,
    pmctDeleteTodoGroup,
    pmctAddTodoGroup,
    pmctExportToExcel,
    pmctPackTodosToTodoGroup,
    pmctStatusNotStarted,
    pmctStatusChecking,
    pmctStatusInProgress,
    pmctStatusPaused,
    pmctStatusWaiting,
    pmctStatusDeclined,
    pmctStatusDone,
    pmctStatusTesting,
    pmctStatusTestFailed,
    pmctStatusTestOk,
    pmctStatusProblem,
    pmctStatusReady,
    pmctStatusUserDef1,
    pmctStatusUserDef2,
    pmctStatusUserDef3,
    pmctStatusUserDef4,
    pmctStatusUserDef5,
    pmctFilterCategoryOpenPopupMenu,
    pmctFilterPriorityOpenPopupMenu,
    pmctFilterTaskstateOpenPopupMenu,
    pmctFilterTaskPoolOpenPopupMenu,
    pmctStartTodo,
    pmctStartTodoOpenPopupMenu,
    pmctStartTodoRetroactively,
    pmctStartTodoWithComment,
    pmctStopTodo,
    pmctCancelTimestamp,
    pmctMoveTimestamp,
    pmctShortenTimestamp,
    pmctSplittTimestamp,
    pmctPreviewOn,
    pmctPreviewOff,
    pmctPreviewSwitch,
    pmctMultilineOff,
    pmctMultilineOn,
    pmctNewTemplate,
};
inline constexpr int kHLTodoCommandCount = pmctNewTemplate + 1;

// What the rules of the commands look at beside the list model, worked out once per question.
struct THLTodoCommandState {
    const TTodoRec* Focused = nullptr; // the focused (or named) row; null without one
    bool ReadOnly = false;
    bool Enabled = true; // the list and all its parents are enabled
    bool ActionDisabledNew = false, ActionDisabledEdit = false, ActionDisabledDelete = false,
         ActionDisabledPrint = false, ActionDisabledExport = false;
    bool ShowButtonRefresh = true;
    int Selected = 0;      // selected rows
    int SelectedTasks = 0; // selected task rows
    bool HasSQL = false;   // the list has been read
    bool HasRows = false, HasTaskRows = false, MoreThanOneRow = false;
    bool AnyExpanded = false;   // some row with children is expanded
    bool HasExpandable = false; // some top-level row has children
    std::string RunningTodo_Nr; // the logged-in user's running task; empty when none runs
    bool OutlookOn = false, UseExcel = true, ChartAttached = false, PreviewControl = false;
    bool RightsCacheInUse = true;    // the user's cached right list is not empty
    bool ProjectAssignments = false; // project assignments are in use
    bool ActionsColumnVisible = false;
    bool ButtonVisible = true; // the base's toolbar choice for the command
};

// One run of a command: the task (the focused one's when empty), the item value, and what follows it.
struct THLTodoCommandCall {
    int Command = -1;
    std::string Todo_Nr;
    std::string Value;
    bool Reread = false;          // the list is read again
    bool WriteUserparams = false; // the user parameters are written
    bool DisplayStatus = false;   // the toolbar and columns are brought up to date
};

using THLTodoCommandRule = std::function<bool(const TqdHLTreeTodoBase&, const THLTodoCommandState&)>;

// A command's rules and body; a rule answers yes unless the command has its own, a command without a body (only
// rules here) is carried out by the list's commands.
struct THLTodoCommand {
    THLTodoCommandRule Enabled = [](const TqdHLTreeTodoBase&, const THLTodoCommandState&) { return true; };
    THLTodoCommandRule Visible = [](const TqdHLTreeTodoBase&, const THLTodoCommandState&) { return true; };
    std::optional<THLHook<void(TqdHLTreeTodoBase&, THLTodoCommandCall&)>> Run;
};

// The commands of a task list by number, with every rule and view body filled in.
class THLTodoCommandTable {
public:
    THLTodoCommandTable();
    THLTodoCommand& At(int id) { return fCommands[id]; }
    const THLTodoCommand* Find(int id) const {
        const auto it = fCommands.find(id);
        return it == fCommands.end() ? nullptr : &it->second;
    }

    // The command's rule, and the list and its parents enabled.
    bool CheckEnabled(const TqdHLTreeTodoBase& list, const THLTodoCommandState& state, int command) const;
    // The command's rule, and the base's toolbar choice.
    bool CheckVisible(const TqdHLTreeTodoBase& list, const THLTodoCommandState& state, int command) const;
    // Runs the command's body; false when it has none here.
    bool Execute(TqdHLTreeTodoBase& list, THLTodoCommandCall& call) const;

private:
    std::map<int, THLTodoCommand> fCommands;
};

// The topics that fill the table.
void HLAddTodoCommandRules(THLTodoCommandTable& table);
void HLAddTodoViewCommands(THLTodoCommandTable& table);

// The commands a list offers at all, worked out once by its set-up, and whether each one's button starts shown.
struct THLTodoAvailableCommands {
    std::map<int, bool> Commands; // command -> its button starts visible
    bool Contains(int command) const { return Commands.count(command) != 0; }
};
THLTodoAvailableCommands HLTodoAvailableCommands(const TqdHLTreeTodoBase& list, const THLTodoCommandState& state,
                                                 bool readOnly);

// The owner rule: the task is assigned to or was created by the user, or the user may edit other users' tasks.
bool HLTodoOwnerRule(const TqdHLTreeTodoBase& list, const TTodoRec& rec);
// Whether the row's task may be started or stopped, as the start and stop commands rule for the focused row: the
// start switch on, the right, an open task on a project, assigned to the user (or nobody) while project
// assignments are used.
bool HLTodoStartStopRule(const TqdHLTreeTodoBase& list, const TTodoRec& rec, bool projectAssignments);

} // namespace hl
