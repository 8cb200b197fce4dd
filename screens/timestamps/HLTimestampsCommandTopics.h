#pragma once
// The topics of a time-entry list's commands, each a small class over the shared base with the commands it puts in
// the list's command table and the operations behind them; one file each. A topic is made over the commands'
// context (TqdHLTreeTimestampsCommands::Context()) wherever it is needed: it keeps nothing of its own. Plain C++.
#include "screens/timestamps/HLTimestampsCommands.h"

#include <string>
#include <vector>

namespace hl {

// The standard actions (the list's keys, the double click, the toolbar): new, edit, delete and print, and the rules
// of the commands that open the row's project, task, item, invoice, client or user, of billing and of the reminder
// (carried out by the extended list). HLTimestampsEntryCommands.cpp.
class THLTimestampsEntryCommands : public THLTimestampsCommandBase {
public:
    using THLTimestampsCommandBase::THLTimestampsCommandBase;
    void Register(THLTimestampsCommandTable& table) override;
    bool ExecuteActionNew(std::string& guid_nr);
    bool ExecuteActionEdit(std::string guid_nr);
    bool ExecuteActionDelete(std::string guid_nr);
    bool ExecuteActionPrint(std::string guid_nr, const std::string& data);
};

// The view: the grouping, the filters and their drop-down buttons, collapsing and expanding, the view options, the
// chart, rounding and refreshing. HLTimestampsViewCommands.cpp.
class THLTimestampsViewCommands : public THLTimestampsCommandBase {
public:
    using THLTimestampsCommandBase::THLTimestampsCommandBase;
    void Register(THLTimestampsCommandTable& table) override;
};

// The bulk setters of the selected entries: accounting state, comment, location, price group and activity, and the
// most recently used locations. HLTimestampsEdit.cpp.
class THLTimestampsEditCommands : public THLTimestampsCommandBase {
public:
    using THLTimestampsCommandBase::THLTimestampsCommandBase;
    void Register(THLTimestampsCommandTable& table) override;
    // Commands 23, 24, 25; true when the whole list must be read again.
    bool SetSelectedState(int pmcmd);
    void SetSelectedComment(const std::string& text, bool ask);
    // The comment of one entry edited in place: its first line written (with the change stamp) and shown; false
    // when the write failed (the row keeps its text).
    bool SetComment(const THLTreeNode& node, const std::string& text);
    void SetSelectedLocation(const std::string& text, bool ask);
    void SetSelectedPricegroup(const std::string& pricegroup_nr, bool ask);
    void SetSelectedActivity(const std::string& activity_nr, bool ask);
    // The most recently used locations (at most 100, without duplicates).
    std::vector<std::string> RecentLocations() const;
    void AddRecentLocation(const std::string& location);

private:
    // The selected entries that may be changed and whose write succeeded, written in one transaction (none when it
    // failed); apply changes each one's row after the commit, announced. Their numbers.
    std::vector<std::string> WriteSelected(const std::function<bool(THLADConnection&, const TTimestampRec&)>& write,
                                           const std::function<void(TTimestampRec&)>& apply);
};

// Moving the selected entries to another project, task or location, copying them to another user and deleting
// them. HLTimestampsMove.cpp.
class THLTimestampsMoveCommands : public THLTimestampsCommandBase {
public:
    using THLTimestampsCommandBase::THLTimestampsCommandBase;
    bool MoveSelectedNodesToAnotherProject(const std::string& project_nr, std::string todo_nr,
                                           THLProjectRefreshMode refresh);
    bool MoveSelectedNodesToAnotherLocation(const std::string& location);
    bool CopySelectedNodesToAnotherUser(const std::string& user_nr, THLProjectRefreshMode refresh);
    bool DeleteByNr(const std::string& times_nr, bool ask);
    bool DeleteSelected(bool ask);

private:
    bool TooOld(const TTimestampRec& rec, bool bothLimits) const;
    // Why a selected entry is not moved or copied (a message shown, true), with the back-dating limits of moving
    // (both) or copying, the assignment of the project and user tested.
    bool RefusedForTransfer(THLADConnection& c, const TTimestampRec& rec, bool bothLimits,
                            const std::string& project_nr, const std::string& user_nr) const;
    void ShowTooOld() const;
};

// Duplicating a day or the selected entries, splitting one entry and joining the selected entries.
// HLTimestampsJoin.cpp.
class THLTimestampsJoinCommands : public THLTimestampsCommandBase {
public:
    using THLTimestampsCommandBase::THLTimestampsCommandBase;
    void Register(THLTimestampsCommandTable& table) override;
    bool DuplicateWholeDay(TDateTime day);
    bool DuplicateSelected();
    // True when the selected entries were joined into the focused one, or into the first of them when the focused
    // entry is not one of them (left out of the selection); kept, when given, receives the key that survived. With a
    // refresh of single entries (Area.AddTimeStamp) the rows follow at once; else the caller reads the list again.
    bool JoinSelected(const std::string& focused, std::string* kept = nullptr);
};

// The time measurement: starting and stopping projects and tasks, the running entry's operations and ending
// another user's running entry. HLTimestampsTiming.cpp.
class THLTimestampsTimingCommands : public THLTimestampsCommandBase {
public:
    using THLTimestampsCommandBase::THLTimestampsCommandBase;
    void Register(THLTimestampsCommandTable& table) override;
    bool IsRunningProject(const TTimestampRec* rec) const;
    // The focused row is an entry, project, sub-project or task row of a project that does not run, or a master
    // project (or main project) is set that does not run.
    bool StartOffered(const TTimestampRec* rec) const;

private:
    void StartCommand(int pmcmd);
    bool ViaProjectManager() const;
    // Whether the start of the row reaches a time measurement.
    bool StartInstalled(const TTimestampRec* rec) const;
    // What runs and the status follow each start, stop and correction.
    void AfterTiming();
};

// The outputs: the Excel export, the clipboard and the map. HLTimestampsOutputCommands.cpp.
class THLTimestampsOutputCommands : public THLTimestampsCommandBase {
public:
    using THLTimestampsCommandBase::THLTimestampsCommandBase;
    void Register(THLTimestampsCommandTable& table) override;
    // The map search address of a location (query parameter q, URL-encoded).
    static std::string MapSearchURL(const std::string& location);
};

// The drop-down menus of the toolbar and the context menu, their items carrying the command numbers and data texts
// and enabled by the commands' rules when built; the comment menu and its click; the column chooser.
// HLTimestampsMenus.cpp.
class THLTimestampsMenus : public THLTimestampsCommandBase {
public:
    using THLTimestampsCommandBase::THLTimestampsCommandBase;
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
    // The start/stop column of the logged-in user's entry: the stop menu when the entry's project runs without a
    // task or its task runs, else the start menu; none on other rows. The hand cursor shows over it when the entry
    // has a project.
    std::optional<THLMenuItems> StartStopCellMenu(const TTimestampRec& rec) const;
    bool StartStopCellHand(const TTimestampRec& rec) const;
    THLMenuItems PricegroupItems(const TTimestampRec& rec) const;
    THLMenuItems ActivityItems(const TTimestampRec& rec) const;
    THLMenuItems CommentMenu() const;
    // The sub-menu "Reports": the stored reports of the list's report group that the user may run, hidden while it
    // is empty (without the reporting module, on a read-only list); and the print of one of them with the focused
    // entry's user, client and projects.
    THLMenuItem ReportsItem() const;
    void PrintReport(const std::string& file) const;
    // The context menu for the column under the mouse.
    THLMenuItems BuildPopupmenu(int column) const;
    // The drop-down menu of a toolbar button by its tag.
    THLMenuItems DropDownMenu(int tag) const;
    // The click of an item of the comment menu.
    void CommentMenuClick(const THLMenuItem& item);
    // The column chooser: whether the header offers the column.
    bool ColumnOffered(int column) const;
};

} // namespace hl
