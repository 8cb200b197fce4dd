#pragma once
// The clock-stamp pairs list's commands on the work-time list kit: the command set with its enable and visible
// rules, the drop-down menus of grouping, date filter and options, the context menu with the workplace menu over
// the workplace column, deleting pairs, setting the workplace, closing an open pair, breaks and stamps entered
// afterwards, the day total recomputed, and the come time, go time and comment edited in place with their checks.
// Every write goes through the work-time model; the dialogs the commands open are hooks the host fills.
#include "core/HLEvent.h"
#include "core/HLFuncsTimeFormats.h"
#include "core/HLHook.h"
#include "core/HLIncludesEnums.h"
#include "screens/worktime/HLWTList.h"
#include "screens/worktime/HLWTPairsList.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hl {

enum TqdWTTreeWorktimestampPairsPopupmenuCommand : int {
    pmcwtspNew = 0,
    pmcwtspNewBreak = 1,
    pmcwtspFinalizeTimestamp = 2,
    pmcwtspNewFromTime = 3,
    pmcwtspNewTillTime = 4,
    pmcwtspEdit = 5,
    pmcwtspDelete = 6,
    pmcwtspPrint = 7,
    pmcwtspRefresh = 8,
    pmcwtspCollapseAll = 9,
    pmcwtspExpandAll = 10,
    pmcwtspExportToExcel = 11,
    pmcwtspOpenUser = 12,
    pmcwtspSetWorkplace = 13,
    pmcwtspRecalcDayTotal = 14,
    pmcwtspGotoToday = 15,
    pmcwtspFilterStatusOpenPopupmenu = 16,
    pmcwtspOptionsOpenPopupmenu = 17,
    pmcwtspOptionsDisplayTimesDecimalToggle = 18,
    pmcwtspGroupByOpenPopupmenu = 19,
    pmcwtspGroupByNone = 20,
    pmcwtspGroupByDate = 21,
    pmcwtspGroupByUser = 22,
    pmcwtspGroupByWeek = 23,
    pmcwtspGroupByMonth = 24,
    pmcwtspGroupByYear = 25,
    pmcwtspGroupByWorkplace = 26,
    pmcwtspFilterDateOpenPopupmenu = 27,
    pmcwtspFilterDateAll = 28,
    pmcwtspFilterDateUserdefined = 37,
};

// The list's options beside the base's.
struct THLWTPairsOptions {
    bool ShowFilterStatus = false, ShowDateFilter = true, ShowDateFilterUserdefined = false, ShowGroupBy = false;
    bool ShowButtonToday = false, ShowOptions = false;
};

// What the host fills: the dialogs and inputs the commands open. By default they do nothing (or cancel).
struct THLWTPairsServices {
    // The full-day entry for the employee and day; true when something was entered.
    std::function<bool(const std::string& user_nr, TDateTime day)> NewFullDay = [](const std::string&, TDateTime) {
        return false;
    };
    // The pair dialog for the pair; true when saved.
    std::function<bool(const TWorktimestampPairRec& pair)> EditPair = [](const TWorktimestampPairRec&) {
        return false;
    };
    // The employee dialog.
    std::optional<THLHook<void(const std::string& user_nr)>> OpenUser;
    // The Excel export of the list and the print; true when written or printed.
    std::function<bool()> ExportToExcel = [] { return false; };
    std::function<bool(bool preview)> Print = [](bool) { return false; };
    // The time-range input (caption, labels "Anfang"/"Ende") and the time input (caption, label, time in and out);
    // false when cancelled.
    std::function<bool(const std::string& caption, TDateTime& from, TDateTime& till)> InputTimeRange =
        [](const std::string&, TDateTime&, TDateTime&) { return false; };
    std::function<bool(const std::string& caption, const std::string& label, TDateTime& time)> InputTime =
        [](const std::string&, const std::string&, TDateTime&) { return false; };
    // The date range of "Freie Eingabe" (preset with the filter's range); false when cancelled. By default the
    // filter's range as it is.
    std::function<bool(TDateTime& from, TDateTime& till)> InputDateRange = [](TDateTime&, TDateTime&) { return true; };
    // The list's input message changed (shown under the list).
    THLEvent<void(const std::string& message)> InputMessageChanged;
};

class THLWTPairsListCommands : public THLWTListKit {
public:
    // The core, binding, acting user and connection must outlive the commands. The Excel setting comes from the
    // user settings of the core's context (set it before), the fixed breaks from the user's work model of today.
    THLWTPairsListCommands(TqdHLListCore& core, THLWTPairsListBinding& binding, const THLUserContext& user,
                           THLADConnection& connection);

    THLWTPairsServices Services;
    THLWTPairsOptions ListOptions;
    TqdHLTreeFilterDate FilterDate = hlfdDateAll;
    bool UseExcel = false;
    // The logged-in user's weekly work model of today uses fixed breaks (no breaks entered afterwards).
    bool FixBreakMode = false;
    const std::string& InputMessage() const { return fInputMessage; }

    std::vector<int> AvailableCommands() const override;
    bool CheckEnabled(int command) const override;
    bool CheckVisible(int command) const override;
    // The focused pair (none on group and total rows), the selected pair rows.
    const TWorktimestampPairRec* FocusedPair() const;
    std::vector<const THLTreeNode*> SelectedPairs() const;
    // The master is the logged-in user alone.
    bool MasterIsMe() const;
    // The range read is one day.
    bool SingleDay() const { return fBinding.Filter.FilterDateFrom == fBinding.Filter.FilterDateTill; }
    void SetFilterDate(TqdHLTreeFilterDate filter);

    // The question, then both stamps of every selected pair deleted through the model; the stamp keys and the
    // day totals broadcast once each; the list read again. False when nothing was deleted.
    bool DeleteSelected(bool ask) override;
    static std::string DeleteQuestion(const std::vector<const TWorktimestampPairRec*>& pairs);
    // The workplace of every selected pair that is no pause.
    void SetWorkplaceOfSelected(const std::string& workplace_nr);
    // The go stamp of the focused open pair of a past day, asked until valid or cancelled; true when written.
    bool FinalizeTimestamp();
    // A break afterwards for the focused row's employee and day; true when a day total resulted.
    bool NewBreak();
    // A come (in) or go stamp afterwards for the logged-in user; true when written.
    bool NewStamp(bool in);

    // In-place editing: whether the cell may be edited, and the new text checked and written (the message of a
    // refused text is the input message). True when the text passed the checks.
    bool CanEditCell(const TWorktimestampPairRec& pair, int column) const;
    bool SetPairCellText(const THLTreeNode& node, int column, const std::string& text);

    THLMenuItems DateFilterMenu() const;

protected:
    void AddCommands(THLListCommands& table) override;
    void AddCommandsAfterExpand(THLListCommands& table) override;
    void AddCommandsBeforeNew(THLListCommands& table) override;
    bool Execute(int command, const std::string& data) override;
    THLMenuItems DropDownMenu(int command) const override;
    void AddContextItems(THLMenuItems& items) const override;
    void ReadUserparams(TqdMemIniFile& store, const std::string& section) override;
    void WriteUserparams(TqdMemIniFile& store, const std::string& section) override;

    std::optional<THLMenuItems> ContextMenu(const TqdHLListCore& core, int column) const override;
    int EditColumn(const TqdHLListCore&, const THLTreeNode& node) const override;
    bool CellEditable(const TqdHLListCore&, const THLTreeNode& node, int column) const override;
    bool SetCellText(const THLTreeNode& node, int column, const std::string& text) override;

private:
    bool Mine(const std::string& user_nr) const;
    bool FocusedUserIsMe() const;
    void SetInputMessage(const std::string& message);
    bool DayClosed(const TWorktimestampPairRec& pair) const;
    TDateTime FocusedDayOrFrom() const;

    THLWTPairsListBinding& fBinding;
    THLADConnection& fConnection;
    std::string fInputMessage;
};

} // namespace hl
