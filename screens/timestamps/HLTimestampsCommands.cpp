/*
 * Connects the commands of a time-entry list with its rows, its rights and the program's services.
 * The constructor lets the topics fill one command table, which the enabled and visible checks and
 * the execution then search by number. Executing a command picks its target entry, lets an event
 * cancel it, runs the body, saves the user's parameters and rereads the list when asked. Topics
 * and dispatcher work over one shared context, so its facts, services and totals are common to
 * them. A map from list core to command object lets a drop on another list find the commands of
 * the source list.
 */
#include "screens/timestamps/HLTimestampsCommands.h"
#include "funcs/HLFuncsDesktopSettings.h"

#include "core/HLFuncsPassword.h"
#include "core/HLFuncsUserParams.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigUser.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/prices/HLPrices.h"
#include "screens/timestamps/HLTimestampsCommandTopics.h"
#include "screens/timestamps/HLTimestampsPrint.h"

#include <map>

namespace hl {

namespace {
// The commands of every time-entry list by the core it shows, for the drops of its rows onto other lists.
std::map<const TqdHLListCore*, TqdHLTreeTimestampsCommands*>& ListsByCore() {
    // never destroyed: lists may end after the program's statics
    static auto* lists = new std::map<const TqdHLListCore*, TqdHLTreeTimestampsCommands*>;
    return *lists;
}
} // namespace

THLTimestampsCommandContext::THLTimestampsCommandContext(TqdHLListCore& core, TqdHLTreeTimestampsBase& list,
                                                         THLADConnection* connection)
    : Core(core), List(list), Connection(connection) {}

std::vector<std::pair<std::string, std::string>>
THLTimestampsCommandContext::PricegroupRows(const TTimestampRec& rec) const {
    // Declared outside the try, so the rows read before a failure are still returned; without a
    // connection the result is empty.
    std::vector<std::pair<std::string, std::string>> rows;
    THLADConnection* c = ListConnection();
    if (!c) return rows;
    try {
        THLADQuery q(c);
        q.SQL = HLGetPricegroupsSQL(rec.Pricetable_id_nr, List.User(), q.Params);
        q.Open();
        for (; !q.Eof(); q.Next()) rows.emplace_back(q.Fields(0).AsString(), q.Fields(1).AsString());
    } catch (const std::exception&) {
    }
    return rows;
}

// Works out the connection on each call, so one set later through SetConnection takes effect at
// once. The list's own connection goes before the core's.
THLADConnection* THLTimestampsCommandContext::ListConnection() const {
    return HLContextConnection(List.Env.Context, Connection ? Connection : Core.Connection);
}

// Locked are the states 2 to 99 and everything from 110 up. So 99 is locked, 100 to 109 are open
// again and 110 is locked; 0, 1 and negative states are open too.
bool HLTimestampLockedByProject(int projectstate) {
    return (projectstate >= 2 && projectstate <= 99) || projectstate >= 110;
}

TqdHLTreeTimestampsCommands::TqdHLTreeTimestampsCommands(TqdHLListCore& core, TqdHLTreeTimestampsBase& list,
                                                         THLADConnection* connection)
    : fContext(core, list, connection), fShared(fContext), fMenus(std::make_unique<THLTimestampsMenus>(fContext)) {
    // The printed list of the listed (or selected) entries; the key and the preview flag do not change it.
    Services.Outputs.Print = [this](const std::string&, bool) {
        // The connection is chosen when printing, not when the hook is set, so a later
        // SetConnection counts here as well.
        return HLTimestampsPrint(fContext.List, fContext.Core,
                                 fContext.Connection ? fContext.Connection : fContext.Core.Connection);
    };
    // There is one entry per core: a second command object over the same core takes the place of
    // the first.
    ListsByCore()[&core] = this;
    fTopics.push_back(std::make_unique<THLTimestampsEntryCommands>(fContext));
    fTopics.push_back(std::make_unique<THLTimestampsViewCommands>(fContext));
    fTopics.push_back(std::make_unique<THLTimestampsEditCommands>(fContext));
    fTopics.push_back(std::make_unique<THLTimestampsJoinCommands>(fContext));
    fTopics.push_back(std::make_unique<THLTimestampsTimingCommands>(fContext));
    fTopics.push_back(std::make_unique<THLTimestampsOutputCommands>(fContext));
    // Registration fills the table that fShared searches later. A number that no topic registers
    // counts as enabled, and executing it runs no body but still goes through the steps around it.
    for (const auto& topic : fTopics) topic->Register(fContext.Table);
    // The sums, the chart and the status follow the rows: a read on a worker thread has none yet when Read returns.
    fAfterRead = fContext.Core.ReadFinished.Connect([this] { fShared.AfterRead(); });
}

TqdHLTreeTimestampsCommands::~TqdHLTreeTimestampsCommands() {
    // The entry goes only if it still points to this object; a newer object over the same core may
    // have replaced it and must stay findable.
    if (const auto it = ListsByCore().find(&fContext.Core); it != ListsByCore().end() && it->second == this)
        ListsByCore().erase(it);
}

TqdHLTreeTimestampsCommands* TqdHLTreeTimestampsCommands::Of(const TqdHLListCore* core) {
    // A null core gives the same answer as an unknown one, so callers need to test only the
    // result.
    const auto it = core ? ListsByCore().find(core) : ListsByCore().end();
    return it == ListsByCore().end() ? nullptr : it->second;
}

bool HLTimestampsDropOnProject(const THLListDrag& drag, const std::string& project_nr, const std::string& todo_nr) {
    TqdHLTreeTimestampsCommands* source = TqdHLTreeTimestampsCommands::Of(drag.Source);
    if (!source) return false;
    try {
        // The temporary command object works over the source list's context, so it moves the rows
        // selected there, not those of the list dropped on.
        return THLTimestampsMoveCommands(source->Context())
            .MoveSelectedNodesToAnotherProject(project_nr, todo_nr, prmAllUsers);
    } catch (const std::exception& e) {
        HLShowErrorMessage(e.what(), "Datenbankfehler");
        return false;
    }
}

// Unlike the drop on a project this copies the entries. An exception is shown and reported as
// false, so it does not reach the list that received the drop.
bool HLTimestampsDropOnUser(const THLListDrag& drag, const std::string& user_nr) {
    TqdHLTreeTimestampsCommands* source = TqdHLTreeTimestampsCommands::Of(drag.Source);
    if (!source) return false;
    try {
        return THLTimestampsMoveCommands(source->Context()).CopySelectedNodesToAnotherUser(user_nr, prmAllUsers);
    } catch (const std::exception& e) {
        HLShowErrorMessage(e.what(), "Datenbankfehler");
        return false;
    }
}

void TqdHLTreeTimestampsCommands::ExecutePopupmenuCommand(int pmcmd, std::string guid_nr, std::string& result,
                                                          const std::string& data) {
    fShared.ExecutePopupmenuCommand(pmcmd, std::move(guid_nr), result, data);
}

void TqdHLTreeTimestampsCommands::ExecutePopupmenuCommand(int pmcmd, const std::string& data) {
    fShared.ExecutePopupmenuCommand(pmcmd, data);
}

bool TqdHLTreeTimestampsCommands::CheckEnabled(int pmcmd, std::string guid_nr) const {
    return fShared.CheckEnabled(pmcmd, std::move(guid_nr));
}

bool TqdHLTreeTimestampsCommands::CheckVisible(int pmcmd, const std::string& guid_nr) const {
    return fShared.CheckVisible(pmcmd, guid_nr);
}

THLTimestampsCommandBase::THLTimestampsCommandBase(THLTimestampsCommandContext& context)
    : fContext(context), fCore(context.Core), fList(context.List), Facts(context.Facts), Services(context.Services),
      Area(context.Area), Events(context.Events), ClassName(context.ClassName) {}

// --- helpers ----------------------------------------------------------------------------------------------------

bool THLTimestampsCommandBase::Has(const char* right) const {
    return fList.HasRight(right);
}

const THLUserContext& THLTimestampsCommandBase::User() const {
    return fList.User();
}

const TSysConfiguration& THLTimestampsCommandBase::Sys() const {
    // Static, because the function returns a reference, which must stay valid after the call.
    // These defaults serve when neither the window's facts nor the context have settings.
    static const TSysConfiguration kNoSettings;
    if (Facts.Sys) return *Facts.Sys;
    const TSysConfiguration* sys = HLContextSystemSettings(fList.Env.Context.get());
    return sys ? *sys : kNoSettings;
}

bool THLTimestampsCommandBase::ExcelInUse() const {
    const TConfiguration* settings = HLContextUserSettings(fList.Env.Context.get());
    // The user's setting can only switch Excel off: with Facts.UseExcel false it stays off, and
    // missing user settings do not block it.
    return Facts.UseExcel && (!settings || settings->UseExcel);
}

bool THLTimestampsCommandBase::ReadOnly() const {
    return fList.ReadOnly(fCore.ReadOnly);
}

bool THLTimestampsCommandBase::MayChange(const TTimestampRec& rec) const {
    // Entries with a booking archive number are refused even to their own user and to holders of
    // the right; the right only replaces the ownership.
    return (rec.user_nr == User().UserNr || Has(hlrights::EditTimestampsOfOthers)) && rec.bookingarchive_nr.empty();
}

void THLTimestampsCommandBase::Broadcast(THLItemType type, THLItemChangedState state, const std::string& key) const {
    Area.ItemChanged(type, state, key);
}

bool THLTimestampsCommandBase::ReadList(const std::string& times_nr) {
    return Services.Window.Read(fCore, times_nr);
}

void THLTimestampsCommandBase::DisplayStatus() const {
    if (Services.Window.DisplayStatus) Services.Window.DisplayStatus();
}

void THLTimestampsCommandBase::CalcChart() const {
    if (fList.ChartMode != hlcmNone) Area.CalcChart();
}

THLADConnection* THLTimestampsCommandBase::Connection() const {
    return fContext.ListConnection();
}

// For work that cannot go on without a database: it raises where Connection returns null, so
// callers can use the reference untested.
THLADConnection& THLTimestampsCommandBase::Conn() const {
    THLADConnection* connection = Connection();
    if (!connection) throw Exception("Keine Datenbankverbindung");
    return *connection;
}

// --- the rows ---------------------------------------------------------------------------------------------------

const THLTreeNode* THLTimestampsCommandBase::FocusedNode() const {
    for (const THLTreeNode* n : fCore.Nodes().All())
        if (n->Focused) return n;
    // Only when no row carries the focus flag is the core's remembered key looked up.
    return fCore.FocusedKey().empty() ? nullptr : fCore.Nodes().Find(fCore.FocusedKey());
}

// Gives the record of the focused row, whatever rows are selected. The result can be null, so
// callers test it first.
const TTimestampRec* THLTimestampsCommandBase::SelectedData() const {
    return HLTimestampRecOf(FocusedNode());
}

std::vector<const THLTreeNode*> THLTimestampsCommandBase::SelectedEntryNodes() const {
    std::vector<const THLTreeNode*> nodes;
    for (const THLTreeNode* n : fCore.Nodes().All()) {
        const TTimestampRec* rec = HLTimestampRecOf(n);
        // Selected group rows are passed over here, so that commands on entries get entries only.
        if (n->Selected && rec && rec->nodetype == nttsTimestamp) nodes.push_back(n);
    }
    return nodes;
}

// Returns copies of the keys in row order; they stay usable after rows have been removed or read
// anew, which node pointers need not.
std::vector<std::string> THLTimestampsCommandBase::SelectedListTimes_Nr() const {
    std::vector<std::string> keys;
    for (const THLTreeNode* n : SelectedEntryNodes()) keys.push_back(HLTimestampRecOf(n)->times_nr);
    return keys;
}

int THLTimestampsCommandBase::SelectedTimestampsCount() const {
    return static_cast<int>(SelectedEntryNodes().size());
}

// Counts group rows too, unlike SelectedTimestampsCount: with one group row and two entries
// selected this gives 3, the other 2.
int THLTimestampsCommandBase::SelectedCount() const {
    int count = 0;
    for (const THLTreeNode* n : fCore.Nodes().All()) count += n->Selected ? 1 : 0;
    return count;
}

const THLTreeNode* THLTimestampsCommandBase::FindByNr(const std::string& times_nr) const {
    // Without this test an entry that has no number yet would match an empty key.
    if (times_nr.empty()) return nullptr;
    for (const THLTreeNode* n : fCore.Nodes().All()) {
        const TTimestampRec* rec = HLTimestampRecOf(n);
        if (rec && rec->nodetype == nttsTimestamp && rec->times_nr == times_nr) return n;
    }
    return nullptr;
}

// Takes the row out of the list only; no database statement is run here. False means that no entry
// row has this number.
bool THLTimestampsCommandBase::DeleteNodeByNr(const std::string& times_nr) {
    const THLTreeNode* node = FindByNr(times_nr);
    if (!node) return false;
    if (const THLTreeNode* next = fCore.RemoveNodeAndFocusNext(*node)) {
        // The next row keeps its selection and gets the focus. The focused key is set along with
        // it, since FocusedNode falls back on that key.
        fCore.SetNodeState(*next, next->Selected, true);
        fCore.SetFocusedKey(next->Key);
    }
    RecalcGroupSum();
    return true;
}

bool THLTimestampsCommandBase::DeleteNodeByProjectNr(const std::string& project_nr) {
    bool removed = false;
    // Each pass removes at most one row and then starts over with a fresh list of nodes. With
    // three matching entries there are four passes, the last of which finds nothing and ends the
    // loop.
    for (bool again = true; again;) {
        again = false;
        const std::vector<const THLTreeNode*> all = fCore.Nodes().All();
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            const TTimestampRec* rec = HLTimestampRecOf(*it);
            if (rec && rec->nodetype == nttsTimestamp && rec->project_nr == project_nr) {
                fCore.RemoveNodeAndFocusNext(**it);
                removed = again = true;
                break; // the deletion may have removed parents: walk anew
            }
        }
    }
    // Once after all removals, rather than per row, as every recalculation covers the whole list.
    RecalcGroupSum();
    return removed;
}

void THLTimestampsCommandBase::RecalcGroupSum() {
    // the sums of the groups and the footer
    fCore.ChangeValues([this](THLTreeNodes& nodes) { HLTimestampsRecalcGroupSum(nodes, fContext.Totals); });
}

void THLTimestampsCommandBase::ReadRunning() const {
    // Without this hook the facts keep the values they already have.
    if (!Services.TimeMeasurement.Running) return;
    // One call fetches project, entry and task together, so the three facts describe the same
    // running measurement.
    const THLRunningEntry running = (*Services.TimeMeasurement.Running)();
    Facts.RunningProject_Nr = running.Project_Nr;
    Facts.RunningTimes_Nr = running.Times_Nr;
    Facts.RunningTodo_Nr = running.Todo_Nr;
}

// Runs after each finished read of the core. The sums are renewed before the chart and the status
// are updated, so neither is asked to show the new rows while the totals are still the old ones.
void THLTimestampsCommandBase::AfterRead() {
    ReadRunning();
    RecalcGroupSum();
    CalcChart();
    DisplayStatus();
}

// --- the dispatch -----------------------------------------------------------------------------------------------

THLTimestampsCommandState THLTimestampsCommandBase::State(const std::string& guid_nr) const {
    THLTimestampsCommandState s;
    s.Focused = SelectedData();
    // A given key is enough here, even without a focused row. The other row facts, such as
    // Deleted, still describe the focused row and not the entry with the given key.
    s.EntryKey = !guid_nr.empty() || (s.Focused && !s.Focused->times_nr.empty());
    s.ReadOnly = ReadOnly();
    s.NoEdits = fCore.HasOption(hlopActionDisabledEdit);
    s.Deleted = s.Focused && s.Focused->storniert != 0;
    s.ExtClass = ClassName == "TqdHLTreeTimestampsExt" || ClassName == "TqdHLTreeTimestampsExtREST";
    s.Edit = Has(hlrights::EditTimestamps);
    s.RightsLoaded = !User().Rights.empty();
    s.Selected = SelectedCount();
    return s;
}

bool THLTimestampsCommandBase::CheckEnabled(int pmcmd, std::string guid_nr) const {
    // While the list is being read every command is disabled, known or not.
    if (fList.IsReading || fCore.IsReading()) return false;
    const THLTimestampsCommand* command = fContext.Table.Find(pmcmd);
    return !command || command->Enabled(State(guid_nr));
}

bool THLTimestampsCommandBase::CheckVisible(int pmcmd, const std::string& guid_nr) const {
    const THLTimestampsCommand* command = fContext.Table.Find(pmcmd);
    bool visible = true;
    if (command && command->Visible)
        visible = (*command->Visible)(State(guid_nr));
    else if (Facts.DeveloperSwitch)
        HLShowInfoMessage(ClassName + ". CheckVisible. Button \"" + std::to_string(pmcmd) + "\" not supported");
    // The toolbar setting can only hide further: a command refused by its own rule stays hidden,
    // and one whose number is not in VisibleButtons depends on the rule alone.
    return visible && (!fCore.VisibleButtons.count(pmcmd) || fCore.IsToolbarButtonVisible(pmcmd));
}

void THLTimestampsCommandBase::ExecutePopupmenuCommand(int pmcmd, const std::string& data) {
    std::string result;
    // The empty key makes the focused entry the target; the result text is dropped.
    ExecutePopupmenuCommand(pmcmd, std::string(), result, data);
}

void THLTimestampsCommandBase::ExecutePopupmenuCommand(int pmcmd, std::string guid_nr, std::string& result,
                                                       const std::string& data) {
    // Cleared before the first return, so a call refused during a read does not leave the caller
    // with an older result.
    result.clear();
    if (fList.IsReading || fCore.IsReading()) return;
    THLTimestampsCommandCall call;
    call.Command = pmcmd;
    call.Focused = SelectedData();
    // An explicit key wins over the focus. With neither, the key stays empty and the command still
    // runs.
    call.Guid_nr = guid_nr.empty() && call.Focused ? call.Focused->times_nr : std::move(guid_nr);
    call.Data = data;
    if (Events.OnBeforeExecuteCommand) {
        bool canceled = false;
        Events.OnBeforeExecuteCommand(pmcmd, call.Guid_nr, canceled);
        if (canceled) {
            // A canceled command is still offered to the extended list, which may carry it out
            // itself. Either way the body, the saving of parameters and the closing event are
            // skipped.
            if (Area.ExtendedCommand(pmcmd, call.Guid_nr)) ReadList(call.Guid_nr);
            return;
        }
    }
    try {
        if (const THLTimestampsCommand* command = fContext.Table.Find(pmcmd)) command->Run(call);
        // Without a body (55, 84, 91, 96, 99, 101-106): carried out by the extended list after this call.
    } catch (const std::exception& e) {
        // The failure ends here and not the whole call: parameters are still saved, the extended
        // list is still asked and the closing event is still raised.
        HLShowErrorMessage(e.what(), "Datenbankfehler");
    }
    fCore.WriteUserparams("", 0);
    // The core's own store goes before the program's shared one. Without a store or a section name
    // the list's parameters are not written.
    if (TqdMemIniFile* store = fCore.Store ? fCore.Store : HLUserParamStore())
        if (!fCore.Section().empty()) fList.WriteUserparams(*store, fCore.Section());
    // Both the body and the extended list can ask for a reread; collecting this in one flag keeps
    // it to a single read, placed before the closing event.
    if (Area.ExtendedCommand(pmcmd, call.Guid_nr)) call.Reread = true;
    if (call.Reread) ReadList(call.Guid_nr);
    if (Events.OnAfterExecuteCommand) Events.OnAfterExecuteCommand(pmcmd, call.Guid_nr);
}

} // namespace hl
