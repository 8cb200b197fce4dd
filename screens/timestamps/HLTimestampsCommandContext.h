#pragma once
// What the commands of a time-entry list share: the facts of the program around the list, the services (those every
// area shares and the few only a time-entry list has), the events, the table that maps a command number to its
// rules and its body, and the base of the command topics (THLTimestampsCommandBase): the selection, the rights and
// the dispatch through the table. Each topic (edit, move, join, timing, view, outputs, entries, menus) is a small
// class over this base in a file of its own (HLTimestampsCommandTopics.h); the base is implemented in
// HLTimestampsCommands.cpp. Plain C++.
#include "core/HLEvent.h"
#include "core/HLHook.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "model/HLItemChanged.h"
#include "screens/timestamps/HLTimestampsRows.h"
#include "screens/timestamps/HLTimestampsSums.h"
#include "screens/timestamps/HLTreeTimestampsBase.h"
#include "ui/lists/HLFuncsScreenServices.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hl {

class THLADConnection;
class THLUserContext;
struct THLDesktopContext;

// What the commands know of the program around the list.
struct THLTimestampsCommandFacts {
    std::string RunningProject_Nr, RunningTimes_Nr; // of the logged-in user; empty when nothing runs
    std::string RunningTodo_Nr;                     // the running entry's task; empty without one
    bool BuiltInAdmin = false;                      // one of the two built-in administrator users
    bool DeveloperSwitch = false;
    bool UseExcel = true; // the window offers the workbook export; the user's Excel setting decides besides
    bool ChartAttached = false;
    bool UseLocations = true;
    // The back-dating limits, project assignments and workgroup mode: the list context's system settings unless a
    // window gives other ones.
    const TSysConfiguration* Sys = nullptr;
};

// What only a time-entry list reaches beyond the services every area shares (THLScreenServices). By default a
// dialog answers "cancelled" and a notice does nothing; the refresh of one entry is given by the list's widget or
// not at all (the list is read again then).
struct THLTimestampsListServices {
    // The split dialog for an entry: true on OK, the key of the entry to select afterwards.
    std::function<bool(const std::string& times_nr, std::string& newTimes_nr)> SplitTimestamp =
        [](const std::string&, std::string&) { return false; };
    // The chart: filled anew (CalcChart).
    std::function<void()> CalcChart = [] {};
    // Adding or refreshing one entry in the list; absent: the list has no single-entry refresh, and a command reads
    // the list again where it needs the rows to follow.
    std::optional<THLHook<void(const std::string& times_nr)>> AddTimeStamp;
    // The broadcast of a change (HLItemChanged).
    std::function<void(THLItemType type, THLItemChangedState state, const std::string& key)> ItemChanged =
        [](THLItemType type, THLItemChangedState state, const std::string& key) { HLItemChanged(type, state, key); };
    // The commands of the extended list (55, 96, 99, 101-106), after the list's own handling, also when that was
    // cancelled: true when the list must be read again. By default no list of its own: nothing to read again.
    std::function<bool(int command, const std::string& guid_nr)> ExtendedCommand = [](int, const std::string&) {
        return false;
    };
    // The price-group lookups of the price-group setter (a table's name, currency and day factor, a rate) and the
    // activity cache, of the list's context and connection when the command runs.
    THLHook<THLTimestampRowServices(const THLDesktopContext* context, THLADConnection* connection)> RowServices =
        [](const THLDesktopContext* context, THLADConnection* connection) {
            return THLTimestampRowServices(context, connection);
        };
};

// What the screen hears of the commands, and the dialogs of the new and edit actions.
struct THLTimestampsCommandEvents {
    THLEvent<void(int command, std::string& guid_nr, bool& canceled)> OnBeforeExecuteCommand;
    THLEvent<void(int command, const std::string& guid_nr)> OnAfterExecuteCommand;
    // The dialog of a new entry and the one of the entry named (reread: the list is read again afterwards, with the
    // key to select). The plain list offers neither action and opens nothing; the extended list opens its add-
    // afterwards and time-entry dialogs (TqdHLTreeTimestampsExt), a window that shows another dialog replaces them
    // after that.
    THLHook<void(std::string& guid_nr, bool& reread)> OnActionNewClicked = [](std::string&, bool&) {};
    THLHook<void(std::string& guid_nr, bool& reread)> OnActionEditClicked = [](std::string&, bool&) {};
    THLEvent<void()> OnFilterDateChanged;
};

// What the enabled and visible rules of the commands look at, worked out once per question.
struct THLTimestampsCommandState {
    const TTimestampRec* Focused = nullptr;
    bool EntryKey = false; // a record is named or focused
    bool ReadOnly = false;
    bool NoEdits = false;  // the list's edit action is switched off
    bool Deleted = false;  // the focused row is cancelled
    bool ExtClass = false; // one of the lists that may create entries
    bool Edit = false;     // the right to edit entries
    bool RightsLoaded = false;
    int Selected = 0; // every selected row, groups too
};
using THLTimestampsCommandRule = std::function<bool(const THLTimestampsCommandState&)>;

// One run of a command: the record it is for (the focused entry's when none was named; a command may name the one
// to select afterwards), its data text and whether the list is read again afterwards.
struct THLTimestampsCommandCall {
    int Command = -1;
    std::string Guid_nr;
    std::string Data;
    const TTimestampRec* Focused = nullptr;
    bool Reread = false;
};

// A command's rules and body. By default it is enabled and has no body (it is carried out by the extended list
// alone); without a visible rule it is shown (and noted in developer mode).
struct THLTimestampsCommand {
    THLTimestampsCommandRule Enabled = [](const THLTimestampsCommandState&) { return true; };
    std::optional<THLHook<bool(const THLTimestampsCommandState&)>> Visible;
    std::function<void(THLTimestampsCommandCall&)> Run = [](THLTimestampsCommandCall&) {};
};

// The commands of a list by number; each topic fills in its own.
class THLTimestampsCommandTable {
public:
    THLTimestampsCommand& At(int id) { return fCommands[id]; }
    const THLTimestampsCommand* Find(int id) const {
        const auto it = fCommands.find(id);
        return it == fCommands.end() ? nullptr : &it->second;
    }

private:
    std::map<int, THLTimestampsCommand> fCommands;
};

// The state of one list's commands. The list core, the model and the connection must outlive it.
struct THLTimestampsCommandContext {
    THLTimestampsCommandContext(TqdHLListCore& core, TqdHLTreeTimestampsBase& list, THLADConnection* connection);
    THLTimestampsCommandContext(const THLTimestampsCommandContext&) = delete;
    THLTimestampsCommandContext& operator=(const THLTimestampsCommandContext&) = delete;
    // The list's connection, else its context's; null when there is none.
    THLADConnection* ListConnection() const;
    // The price groups of the entry's price table for its user and date (key, name), for the price-group menu: the
    // price model's query of the table's groups on the list's connection (none without one or when it fails).
    std::vector<std::pair<std::string, std::string>> PricegroupRows(const TTimestampRec& rec) const;
    TqdHLListCore& Core;
    TqdHLTreeTimestampsBase& List;
    THLADConnection* Connection;
    THLTimestampsCommandFacts Facts;
    THLScreenServices Services;
    THLTimestampsListServices Area;
    THLTimestampsCommandEvents Events;
    // The list's class: "TqdHLTreeTimestamps", or "TqdHLTreeTimestampsExt" / "TqdHLTreeTimestampsExtREST" for the
    // lists that may create entries.
    std::string ClassName = "TqdHLTreeTimestamps";
    bool DisplayDataWithoutMaster = false;
    THLTimestampTotals Totals; // of the last recalculation of the group sums
    THLTimestampsCommandTable Table;
};

// The base of the command topics: the selection, the rights and the dispatch of a command through the table.
class THLTimestampsCommandBase {
public:
    explicit THLTimestampsCommandBase(THLTimestampsCommandContext& context);
    virtual ~THLTimestampsCommandBase() = default;
    THLTimestampsCommandBase(const THLTimestampsCommandBase&) = delete;
    THLTimestampsCommandBase& operator=(const THLTimestampsCommandBase&) = delete;
    // Adds the topic's commands to the table.
    virtual void Register(THLTimestampsCommandTable&) {}

    // --- the dispatch -------------------------------------------------------------------------------------------
    void ExecutePopupmenuCommand(int pmcmd, std::string guid_nr, std::string& result, const std::string& data);
    void ExecutePopupmenuCommand(int pmcmd, const std::string& data = std::string());
    bool CheckEnabled(int pmcmd, std::string guid_nr = std::string()) const;
    bool CheckVisible(int pmcmd, const std::string& guid_nr = std::string()) const;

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
    // What runs for the logged-in user, read again through the time measurement (the facts stay as they are when it
    // cannot tell).
    void ReadRunning() const;
    // Own entry or the right to change others' entries, and not archived.
    bool MayChange(const TTimestampRec& rec) const;
    bool ReadOnly() const;

protected:
    bool Has(const char* right) const;
    const THLUserContext& User() const;
    // The system settings of the facts, else of the list's context; the defaults without either.
    const TSysConfiguration& Sys() const;
    // "Export nach Excel" is offered: the window's fact and the Excel setting of the list context's user settings.
    bool ExcelInUse() const;
    // The list's connection, else its context's; null when there is none. Conn() raises then.
    THLADConnection* Connection() const;
    THLADConnection& Conn() const;
    void Broadcast(THLItemType type, THLItemChangedState state, const std::string& key = std::string()) const;
    // The sums and the status follow in AfterRead, when the rows are in.
    bool ReadList(const std::string& times_nr);
    void DisplayStatus() const;
    void CalcChart() const; // when a chart is shown

    THLTimestampsCommandContext& fContext;
    TqdHLListCore& fCore;
    TqdHLTreeTimestampsBase& fList;
    THLTimestampsCommandFacts& Facts;
    THLScreenServices& Services;
    THLTimestampsListServices& Area;
    THLTimestampsCommandEvents& Events;
    const std::string& ClassName;

private:
    THLTimestampsCommandState State(const std::string& guid_nr) const;
};

// Whether the project state blocks the entry (2 to 99, 110 and above).
bool HLTimestampLockedByProject(int projectstate);

} // namespace hl
