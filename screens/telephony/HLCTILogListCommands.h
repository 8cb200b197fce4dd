#pragma once
// The call log's commands on the list core: the commands table (tool buttons with their drop-down menus of record
// limits, dates, call types, grouping and chart), the context menu, the list's actions (Enter dials a call or opens a
// group's object, Delete deletes the selected calls after the question), the comment edited in place, "Zeitstempel
// erstellen", the print, the list's user parameters and its answer to the change broadcast. What opens a window of
// another area or works the line goes through the services of the list's context; a command whose service is not
// installed is disabled.
#include "core/HLEvent.h"
#include "core/HLFuncsTimeFormats.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "model/HLItemChanged.h"
#include "reporting/charts/HLChartData.h"
#include "screens/telephony/HLCTILogCommands.h"
#include "screens/telephony/HLCTILogList.h"
#include "screens/telephony/HLCTILogPrint.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hl {

class THLUserContext;
struct THLDesktopServices;

// What the window fills: the list's own dialogs (its widget's; by default a dialog answers "cancelled" and nothing
// is printed), the new call and the broadcast. The line and the other areas' dialogs (dialling and hanging up, a
// new contact for the number, the client, contact, project and user dialogs, the project picker and the time entry
// of a call) are the services of the list's context (THLDesktopServices): each command is offered exactly while
// its service is installed there.
struct THLCTILogListServices {
    THLDialogOwner Owner = nullptr;
    // The comment typed (with its history), while the comment column is hidden; none when cancelled.
    std::function<std::optional<std::string>(const std::string& comment)> InputComment = [](const std::string&) {
        return std::optional<std::string>();
    };
    // Starts editing the focused row's comment cell, while the comment column is shown.
    std::function<void()> EditCommentInPlace = [] {};
    // The user-defined date range; false when cancelled.
    std::function<bool(TDateTime& from, TDateTime& till)> InputDateRange = [](TDateTime&, TDateTime&) { return false; };
    // The report options and the print of the list; false when nothing printed.
    std::function<bool(const THLCTILogPrintArgs& args, bool preview)> Print = [](const THLCTILogPrintArgs&, bool) {
        return false;
    };
    // The list's new action (Insert, with "Anrufe anlegen"): the program's handler; the new call's key, empty when
    // nothing was made. The list has no dialog of its own for new calls.
    THLEvent<std::string()> NewCall;
    // The broadcast of a change (HLItemChanged); the list's commands send it as the list.
    std::function<void(THLItemType type, THLItemChangedState state, const std::string& nr)> ItemChanged =
        [](THLItemType type, THLItemChangedState state, const std::string& nr) { HLItemChanged(type, state, nr); };
};

// The list's switches beside the user's rights.
struct THLCTILogListFacts {
    bool DisabledEdit = false, DisabledDelete = false, DisabledPrint = false;
    bool ShowDateFilter = true, ShowDateFilterUserdefined = false, ShowRefresh = false;
    bool HasChart = true;
    bool ClientsModule = true;
};

class THLCTILogListCommands : private IHLListCommandHandler, public THLItemChangedReceiver {
public:
    // The core, the binding, the user and the connection must outlive the commands.
    THLCTILogListCommands(TqdHLListCore& core, THLCTILogListBinding& binding, const THLUserContext& user,
                          THLADConnection& connection);
    ~THLCTILogListCommands() override;
    THLCTILogListCommands(const THLCTILogListCommands&) = delete;
    THLCTILogListCommands& operator=(const THLCTILogListCommands&) = delete;

    THLCTILogListServices Services;
    THLCTILogListFacts Facts;
    // The date filter's kind; the chart's mode (0 time, 2 none), legend and 3D view; a kept flag.
    TqdHLTreeFilterDate FilterDate = hlfdDateAll;
    int ChartMode = 0;
    bool ShowChartLegend = true, ShowChart3D = true, FilterShowAllProjects = false;

    // The rules' view of the list now.
    THLCTILogCommandState State() const;
    bool CheckEnabled(int command) const;
    // Whether the service behind the command is there (in the list's context: dialling, hanging up, a new contact,
    // the open commands, the project picker and the time entry; of the window: the comment, the date range, the
    // print); a command without it is disabled in the toolbar, the menu and the keys, whatever CheckEnabled says.
    bool Installed(int command) const;
    // Runs a command of the table, a menu item (its data: the record limit) or a context-menu entry.
    void ExecutePopupmenuCommand(int command, const std::string& data = std::string());
    // The focused call, and the selected calls (the focused one when none is selected).
    const THLCTILogRow* FocusedCall() const;
    std::vector<const THLTreeNode*> SelectedCalls() const;
    // After the question (when asked) the selected calls are soft-deleted in one transaction, their rows removed,
    // the next row focused and the deletions announced; false when nothing was deleted.
    bool DeleteSelected(bool ask);
    // "Zeitstempel erstellen" for the focused call: the project picker, the call's project and client written,
    // the time entry, the list read again; false when cancelled or not possible.
    bool CreateTimeEntry();
    // The comment of the focused call written and shown; false when nothing was written.
    bool SetComment(const THLTreeNode& node, const std::string& text);
    // The keys of the focused row for the pickers: a call's client, project and user, or a group's.
    std::string SelectedClientNr() const;
    std::string SelectedProjectNr() const;
    std::string SelectedUserNr() const;
    // The print's arguments: the filter, the visible columns in display order, the selected calls and the header.
    THLCTILogPrintArgs PrintArgs() const;
    // The pie of the groups' durations (hours), with the legend and 3D switches; shown unless the chart mode is 2.
    THLChartData Chart() const;
    bool ChartShown() const { return Facts.HasChart && ChartMode != 2; }
    // The grouping's caption ("Kunde", ...), empty without grouping.
    std::string GroupByText() const;
    void SetFilterDate(TqdHLTreeFilterDate filter);

    // The answer to the change broadcast: a call made, changed or deleted elsewhere reads the list again (a
    // deletion removes its row); a goto selects the call alone and opens its group.
    void ItemChanged(THLItemType type, THLItemChangedState& state, const std::string& nr, const std::string& data,
                     const THLItemChangedReceiver* self) override;

private:
    std::optional<THLMenuItems> ContextMenu(const TqdHLListCore& core, int column) const override;
    bool HasAction(THLListAction) const override { return true; }
    bool ExecuteAction(THLListAction action, const std::string& guid) override;
    bool Print(const std::string& guid, bool preview) override;
    int EditColumn(const TqdHLListCore& core, const THLTreeNode& node) const override;
    bool SetCellText(const THLTreeNode& node, int column, const std::string& text) override;
    bool DoubleClick(const THLTreeNode& node) override;

    void Register();
    THLMenuItems DropDownMenu(int command) const;
    void ReadUserparams();
    void WriteUserparams();
    bool Right(const char* right) const;
    // The services installed on the list's context; null without a context.
    const THLDesktopServices* ContextServices() const;
    void Broadcast(THLItemChangedState state, const std::string& nr) const;
    // The focused group's key of its object for a command (client, contact, project, user), empty for none.
    std::string GroupObject(int command) const;
    bool OpenObject(int command);
    bool ColumnVisible(int column) const;

    TqdHLListCore& fCore;
    THLCTILogListBinding& fBinding;
    const THLUserContext& fUser;
    THLADConnection& fConnection;
    bool fRead = false;
    THLConnections fEvents;
};

} // namespace hl
