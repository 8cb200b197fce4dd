// The project list's commands: the rows they act on, the dispatch through the command table and the enabled and
// visible rules of every command.
#include "screens/projects/HLProjectsCommands.h"

#include "core/HLFuncsPassword.h"
#include "core/HLFuncsUserParams.h"
#include "core/qdHLDialogsExt.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsUserContext.h"

#include <algorithm>

namespace hl {

namespace {

// The client key that stands for "every client": no invoice or quote for it.
constexpr const char* kAllClients = "{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}";

// A null record answers false, so the result of a lookup without a focused row can be passed in
// untested.
bool IsProjectKind(const TProjectRec* rec) {
    return rec && (rec->Nodetype == ntProject || rec->Nodetype == ntSubProject || rec->Nodetype == ntMainProject);
}

// Both ends count: 100 and 109 are user states, 99 and 110 are not. That makes ten, matching the
// ten user-defined state commands of the enumeration.
bool UserState(int state) {
    return state >= 100 && state <= 109;
}

// True for an empty vector, so a rule that needs at least one row has to test for emptiness
// itself, as the delete and assign rules do.
template <class Pred> bool All(const std::vector<const TProjectRec*>& recs, Pred pred) {
    for (const TProjectRec* rec : recs)
        if (!pred(*rec)) return false;
    return true;
}

} // namespace

// Shared by the start commands and the assignment of users, which also accepts state 4. Admitting
// another state here opens both.
bool HLProjectsStartableState(int projectstate) {
    return projectstate == 0 || projectstate == 1 || UserState(projectstate);
}

// True only with a focused record, so code that has tested it may dereference Focused without a
// further null check.
bool THLProjectsCommandState::ProjectRow() const {
    return IsProjectKind(Focused);
}

// Fills the command table first and connects to the core's signals afterwards, so a handler meets
// a complete table. Rules and handlers capture this, which is why the object can't be copied.
TqdHLTreeProjectsCommands::TqdHLTreeProjectsCommands(TqdHLListCore& core, TqdHLTreeProjectsBase& list)
    : fCore(core), fList(list) {
    RegisterRules();
    RegisterActions();
    RegisterView();
    RegisterTiming();
    RegisterSetters();
    RegisterInputs();
    // A finished read opens the print rules through fRead and takes the columns now shown as the
    // new baseline: their values have just been read, so they must not raise the question in
    // ColumnsSwitched. It also ends the configuring state, since the read has brought whatever the
    // configuration switched on.
    fReadFinished = fCore.ReadFinished.Connect([this] {
        ReadRunning();
        fRead = true;
        fConfiguring = false;
        fReadColumnsShown = ReadColumnsShown();
    });
    fDisplayChanged = fCore.DisplayChanged.Connect([this] { ColumnsSwitched(); });
    // Raised before the command changes anything, so the display changes it causes on the way are
    // ignored by ColumnsSwitched.
    fConfigStarting =
        fCore.ConfigCommandStarting.Connect([this](int, std::string&, std::string&, bool&) { fConfiguring = true; });
    // a column switched by a configuration command is looked at when it is done (a view reads the list itself)
    fConfigDone = fCore.ConfigCommandDone.Connect([this](int, const std::string&, const std::string&) {
        // Cleared before the call, because ColumnsSwitched returns at once while the flag is set.
        fConfiguring = false;
        ColumnsSwitched();
    });
}

std::set<int> TqdHLTreeProjectsCommands::ReadColumnsShown() const {
    std::set<int> shown;
    const THLTreeColumns& columns = fCore.Columns();
    for (int c = 0; c < static_cast<int>(columns.size()); ++c)
        if (TqdHLTreeProjectsBase::ColumnNeedsRead(c) && columns[static_cast<std::size_t>(c)].Visible) shown.insert(c);
    return shown;
}

// Compares the read-dependent columns now visible with those of the last look. If columns 5 were
// shown before and 5 and 9 are shown now, 9 is new and the user is asked; going from 5 and 9 back
// to 5 only updates the record.
void TqdHLTreeProjectsCommands::ColumnsSwitched() {
    // Returning here leaves the remembered set untouched, so a column switched on meanwhile is
    // still noticed at the next look unless a read has renewed the baseline.
    if (!fCore.IsInitialized() || fCore.IsReading() || fConfiguring) return;
    const std::set<int> now = ReadColumnsShown();
    // Without an earlier look there is nothing to compare with, so the first call records the
    // columns and asks nothing.
    const bool switchedOn = fReadColumnsShown &&
                            std::any_of(now.begin(), now.end(), [this](int c) { return !fReadColumnsShown->count(c); });
    // Stored before the question: after a "no" the same column isn't asked about at every further
    // display change, only once it has been switched off and on again.
    fReadColumnsShown = now;
    if (switchedOn && HLShowQuestionEx("Um den Inhalt dieser Spalte anzeigen zu können müssen Sie die Projektliste "
                                       "neu einlesen.\r\n\r\nWollen Sie das nun tun?",
                                       "Projektliste neu einlesen", "{C72972F5-4C51-43B6-BB2C-4BFA75B68EE2}"))
        ReadList(FocusedGuid());
}

// Null means the command has no entry. CheckEnabled and CheckVisible then let it pass, and running
// it does nothing in the list. The pointer goes into a std::map, so adding other commands doesn't
// invalidate it.
const THLProjectsCommand* TqdHLTreeProjectsCommands::Find(int pmcmd) const {
    const auto it = fTable.find(pmcmd);
    return it == fTable.end() ? nullptr : &it->second;
}

// --- the rows ---------------------------------------------------------------------------------------------------

const THLTreeNode* TqdHLTreeProjectsCommands::FocusedNode() const {
    // A node that carries the focus flag wins. The key the core remembers is looked up only when
    // no node has the flag, and an empty key gives null.
    for (const THLTreeNode* n : fCore.Nodes().All())
        if (n->Focused) return n;
    return fCore.FocusedKey().empty() ? nullptr : fCore.Nodes().Find(fCore.FocusedKey());
}

const TProjectRec* TqdHLTreeProjectsCommands::SelectedData() const {
    return HLProjectRecOf(FocusedNode());
}

std::string TqdHLTreeProjectsCommands::FocusedGuid() const {
    const TProjectRec* rec = SelectedData();
    if (!rec) return std::string();
    switch (rec->Nodetype) {
    case ntUser:
        return rec->userproject_nr;
    case ntClient:
        return rec->client_nr;
    // Takes in every remaining kind, group rows as well as projects, so the key can be empty
    // although a row is focused.
    default:
        return rec->project_nr;
    }
}

std::vector<const TProjectRec*>
TqdHLTreeProjectsCommands::SelectedRecs(std::initializer_list<TProjectNodeType> kinds) const {
    // The copied initializer_list still refers to the caller's array, which lives until the call
    // ends; the lambda must not be kept beyond it. Nodes without a record never fit.
    const auto fits = [kinds](const TProjectRec* rec) {
        if (!rec) return false;
        for (TProjectNodeType kind : kinds)
            if (rec->Nodetype == kind) return true;
        return false;
    };
    std::vector<const TProjectRec*> recs;
    // Set by any selected row, whatever its kind. With a project focused but only two client rows
    // selected, the question for projects gives an empty result and not the focused project, so a
    // command can't hit a row the user didn't select.
    bool anySelected = false;
    for (const THLTreeNode* n : fCore.Nodes().All()) {
        if (!n->Selected) continue;
        anySelected = true;
        if (const TProjectRec* rec = HLProjectRecOf(n); fits(rec)) recs.push_back(rec);
    }
    if (!anySelected)
        if (const TProjectRec* rec = SelectedData(); fits(rec)) recs.push_back(rec);
    return recs;
}

int TqdHLTreeProjectsCommands::SelectedProjectsCount() const {
    return static_cast<int>(SelectedRecs({ntProject, ntSubProject, ntMainProject}).size());
}

std::string TqdHLTreeProjectsCommands::SelectedProject_Nr() const {
    const THLTreeNode* node = FocusedNode();
    const TProjectRec* rec = HLProjectRecOf(node);
    if (!rec) return std::string();
    // In a list without grouping a user row lies below its project, so the parent supplies the
    // missing key. If the parent has no record, the row's own empty key is returned.
    if (rec->Nodetype == ntUser && rec->project_nr.empty() && fList.GroupBy() == hlgbprNone && node->Parent)
        if (const TProjectRec* parent = HLProjectRecOf(node->Parent)) return parent->project_nr;
    return rec->project_nr;
}

std::string TqdHLTreeProjectsCommands::SelectedUser_Nr() const {
    // The master user is the answer whenever neither the row nor its group names one.
    std::string user = fList.MasterUser_Nr();
    const THLTreeNode* node = FocusedNode();
    const TProjectRec* rec = HLProjectRecOf(node);
    if (!rec) return user;
    const TqdHLTreeProjectsGroupBy group = fList.GroupBy();
    const bool byUser = group == hlgbprUser, byInCharge = group == hlgbprUserInCharge;
    // a project or client row under a user's group: the group's (up to three levels up)
    int levels = 0;
    // User and group rows answer for themselves and skip the climb. The loop looks at the parent,
    // its parent and the one above that (levels 0, 1 and 2) and stops at the first group row.
    if ((byUser || byInCharge) && rec->Nodetype != ntUser && rec->Nodetype != ntMasterGroup)
        for (const THLTreeNode* up = node->Parent; up && levels < 3; up = up->Parent, ++levels)
            if (const TProjectRec* g = HLProjectRecOf(up); g && g->Nodetype == ntMasterGroup) {
                // From here on the group stands in for the focused row, so the tests below treat
                // both cases alike.
                rec = g;
                break;
            }
    if (rec->Nodetype == ntUser) return rec->user_nr;
    if (rec->Nodetype == ntMasterGroup) {
        // Each grouping keeps its key in a different field: user_nr when grouped by user,
        // incharge_nr when grouped by user in charge. A group with an empty key falls through to
        // the master user.
        if (byUser && !rec->user_nr.empty()) return rec->user_nr;
        if (byInCharge && !rec->incharge_nr.empty()) return rec->incharge_nr;
    }
    return user;
}

std::string TqdHLTreeProjectsCommands::SelectedObjecttext() const {
    const TProjectRec* rec = SelectedData();
    if (!rec) return std::string();
    switch (rec->Nodetype) {
    case ntProject:
    case ntSubProject:
    case ntMainProject:
        // For a main project the parent's name and number are passed as empty, so whatever its
        // record holds there stays out of the text.
        return HLBuildProjectname(rec->clientname,
                                  rec->Nodetype == ntMainProject ? std::string() : rec->parentprojectname,
                                  rec->projectname, rec->projectnumber, rec->clientid,
                                  rec->Nodetype == ntMainProject ? std::string() : rec->parentprojectnumber, "", "");
    case ntUser:
        return rec->username;
    case ntClient:
        return HLBuildClientname(rec->clientname, rec->clientid);
    default:
        return std::string();
    }
}

// --- helpers ----------------------------------------------------------------------------------------------------

bool TqdHLTreeProjectsCommands::HasAny(std::initializer_list<const char*> rights) const {
    // One right is enough and the search stops at the first one held; an empty list gives false.
    for (const char* right : rights)
        if (Has(right)) return true;
    return false;
}

void TqdHLTreeProjectsCommands::Broadcast(THLItemType type, THLItemChangedState state, const std::string& key,
                                          bool fromList) const {
    // ItemChanged is called without a test, so whoever replaces it must install a callable
    // function.
    ItemChanged(type, state, key, fromList);
}

bool TqdHLTreeProjectsCommands::ReadList(const std::string& guid_nr) {
    return Services.Window.Read(fCore, guid_nr);
}

void TqdHLTreeProjectsCommands::ReadRunning() {
    if (Services.TimeMeasurement.Running) Facts.RunningProject_Nr = (*Services.TimeMeasurement.Running)().Project_Nr;
}

void TqdHLTreeProjectsCommands::DisplayStatus() const {
    if (Services.Window.DisplayStatus) Services.Window.DisplayStatus();
}

void TqdHLTreeProjectsCommands::DropDown(int pmcmd) const {
    if (Services.Window.DropDown) Services.Window.DropDown(pmcmd);
}

// --- the dispatch -----------------------------------------------------------------------------------------------

THLProjectsCommandState TqdHLTreeProjectsCommands::State(const std::string& guid_nr) const {
    // A snapshot for one question. It holds plain pointers to the records of the list, so it must
    // not be kept across a new read.
    THLProjectsCommandState s;
    s.Focused = SelectedData();
    // A named key replaces only Guid_nr. Focused and the selected rows still come from the list,
    // so rules that look at them judge the current selection even when the command is asked for
    // another key.
    s.Guid_nr = guid_nr.empty() ? FocusedGuid() : guid_nr;
    s.Projects = SelectedRecs({ntProject, ntSubProject, ntMainProject});
    s.Users = SelectedRecs({ntUser});
    s.Clients = SelectedRecs({ntClient});
    s.ReadOnly = fCore.ReadOnly;
    s.RightsInUse = !fList.User().Rights.empty();
    return s;
}

// The general conditions come first, so no rule looks at the rows while a read is filling them,
// and the state is gathered only when its answer matters.
bool TqdHLTreeProjectsCommands::CheckEnabled(int pmcmd, std::string guid_nr) const {
    if (fCore.IsReading()) return false;
    if (!Services.Window.ControlEnabled()) return false;
    if (!CommandInstalled(pmcmd)) return false;
    const THLProjectsCommand* command = Find(pmcmd);
    // A command without an entry has no rule against it and counts as enabled.
    return !command || command->Enabled(State(guid_nr));
}

bool TqdHLTreeProjectsCommands::CommandInstalled(int pmcmd) const {
    // The two special forms of "new" are asked of the window as pmcprNew, so a window that carries
    // out pmcprNew covers all three. Without an action hook the answer is false and
    // ActionInstalled isn't asked.
    const auto window = [this](int command) {
        return Action && ActionInstalled(command == pmcprNewMainProject || command == pmcprNewSubProject
                                             ? static_cast<int>(pmcprNew)
                                             : command);
    };
    switch (pmcmd) {
    case pmcprPrint:
    case pmcprPrintProject:
    case pmcprPrintClient:
        // A printout needs only one of two ways: the print output of the services or the window's
        // own action.
        return Services.Outputs.Print || window(pmcmd);
    case pmcprExportToExcel:
        return static_cast<bool>(Services.Outputs.ExportToExcel);
    default:
        // Commands outside fActionCommands are carried out by the list itself and need nothing
        // from the window.
        return !fActionCommands.count(pmcmd) || window(pmcmd);
    }
}

bool TqdHLTreeProjectsCommands::CheckVisible(int pmcmd, const std::string& guid_nr) const {
    const THLProjectsCommand* command = Find(pmcmd);
    bool visible = true;
    // A command without a visible rule stays visible; the developer switch only adds a message
    // about it.
    if (command && command->Visible)
        visible = (*command->Visible)(State(guid_nr));
    else if (Facts.DeveloperSwitch)
        HLShowInfoMessage(ClassName + ". CheckVisible. Button \"" + std::to_string(pmcmd) + "\" not supported");
    // The user's toolbar choice counts only for commands listed in VisibleButtons. For the others,
    // such as pure menu entries, the rule alone decides.
    return visible && (!fCore.VisibleButtons.count(pmcmd) || fCore.IsToolbarButtonVisible(pmcmd));
}

void TqdHLTreeProjectsCommands::ExecutePopupmenuCommand(int pmcmd, const std::string& data) {
    std::string result;
    ExecutePopupmenuCommand(pmcmd, std::string(), result, data);
}

void TqdHLTreeProjectsCommands::ExecutePopupmenuCommand(int pmcmd, std::string guid_nr, std::string& result,
                                                        const std::string& data) {
    // Emptied before the first exit, so the caller's old text doesn't survive a call that runs
    // nothing.
    result.clear();
    if (fCore.IsReading()) return;
    THLProjectsCommandCall call;
    call.Command = pmcmd;
    call.Focused = SelectedData();
    // Moving is possible because guid_nr is this function's own copy and has already been tested
    // for being empty.
    call.Guid_nr = guid_nr.empty() ? FocusedGuid() : std::move(guid_nr);
    call.Data = data;
    if (Events.OnBeforeExecuteCommand) {
        // The handler gets the key by reference and may replace it before the command runs.
        // Cancelling leaves at once: nothing is written or read again, and the event after the
        // command isn't raised.
        bool canceled = false;
        Events.OnBeforeExecuteCommand(pmcmd, call.Guid_nr, canceled);
        if (canceled) return;
    }
    // A failure ends the command's body but not this method. The steps below still follow, so a
    // body that set Reread before throwing still has the list read again, and the listeners still
    // hear of the end.
    try {
        if (const THLProjectsCommand* command = Find(pmcmd); command) command->Run(call);
    } catch (const std::exception& e) {
        HLShowErrorMessage(e.what(), "Datenbankfehler");
    }
    // The grouping goes to the list's unnamed settings, not into a saved view.
    if (pmcmd >= pmcprGroupByNone && pmcmd <= pmcprGroupByOpenPopupmenu) {
        // The range test above relies on the grouping commands standing together in the
        // enumeration, from pmcprGroupByNone to pmcprGroupByOpenPopupmenu. A new one has to be
        // placed between them or its choice isn't stored here.
        fCore.WriteUserparams("", 0);
        // The core's own store takes precedence over the program's. With no store or an empty
        // section name the list's part isn't written.
        if (TqdMemIniFile* store = fCore.Store ? fCore.Store : HLUserParamStore())
            if (!fCore.Section().empty()) fList.WriteUserparams(*store, fCore.Section());
    }
    // The body gets the call by reference, so it can set Guid_nr to the row to be focused after
    // the read, such as a new one. The records may be replaced by the read, so call.Focused must
    // not be used after this point.
    if (call.Reread)
        ReadList(call.Guid_nr);
    else
        fCore.AllNodesChanged();
    ReadRunning(); // a start, a stop or a correction changed it
    DisplayStatus();
    if (Events.OnAfterExecuteCommand) Events.OnAfterExecuteCommand(pmcmd, call.Guid_nr);
}

// --- the rules --------------------------------------------------------------------------------------------------

void TqdHLTreeProjectsCommands::RegisterRules() {
    using S = THLProjectsCommandState;
    // Indexing creates a missing entry with its defaults and sets just this one rule, so an
    // entry's visible rule and body are left as they are, whatever the order of registration.
    const auto enabled = [this](std::initializer_list<int> ids, const THLProjectsCommandRule& rule) {
        for (int id : ids) fTable[id].Enabled = rule;
    };
    const auto visible = [this](std::initializer_list<int> ids, const THLProjectsCommandRule& rule) {
        for (int id : ids) fTable[id].Visible = rule;
    };
    // These helpers read the list when a rule is asked, not at registration, so changed options,
    // rights or sorting take effect at once. The rules outlive this function and therefore capture
    // the helpers by value; capturing them by reference would leave them dangling.
    const auto option = [this](TqdHLTreeOption o) { return fCore.HasOption(o); };
    // An unsorted list gives -1, which the group-by rule accepts together with column 0.
    const auto sortColumn = [this] { return fCore.HasSortColumn() ? fCore.Header().SortColumn : -1; };
    const auto me = [this] { return fList.User().UserNr; };
    const auto selectedProject = [](const S& s) { return s.Focused ? s.Focused->project_nr : std::string(); };
    const auto selectedClient = [](const S& s) { return s.Focused ? s.Focused->client_nr : std::string(); };
    const auto selectedUser = [](const S& s) { return s.Focused ? s.Focused->user_nr : std::string(); };
    const auto printable = [this] { return fRead && !fCore.Nodes().Empty() && Has(hlrights::PrintProjectList); };
    // The focused row's project, when it is a project row.
    const auto project = [](const S& s) { return s.ProjectRow() ? s.Focused : nullptr; };

    // --- enabled ---
    enabled({pmcprNew}, [=, this](const S& s) {
        return HasAny({hlrights::CreateProject, hlrights::CreateMainProject, hlrights::CreateSubProject}) &&
               !option(hlopActionDisabledNew) && !s.ReadOnly && fList.GroupBy() != hlgbprProgress_target &&
               sortColumn() != vtcProgress_target;
    });
    enabled({pmcprEdit}, [=, this](const S& s) {
        // The right to view suffices, as the same command opens a project for reading. The row of
        // the master main project needs CanEditMasterProject as well; two empty keys also count as
        // equal there.
        return HasAny({hlrights::CreateProject, hlrights::EditProject, hlrights::ViewProject}) &&
               !option(hlopActionDisabledEdit) && !s.Guid_nr.empty() && !s.ReadOnly &&
               (selectedProject(s) != fList.MasterParentProject_Nr || fList.CanEditMasterProject);
    });
    // Every selected project is the user's own, or he may delete those of others.
    enabled({pmcprDelete}, [=, this](const S& s) {
        // Asked once for the whole selection. Without this right a single foreign project blocks
        // the command: if user A selects two projects in his own charge and one in B's, the third
        // fails and nothing can be deleted.
        const bool others = Has(hlrights::DeleteProjectsOfOthers);
        return Has(hlrights::DeleteProject) && !option(hlopActionDisabledDelete) && !s.Guid_nr.empty() &&
               !s.Projects.empty() && !s.ReadOnly &&
               All(s.Projects, [&](const TProjectRec& r) { return others || r.incharge_nr == me(); }) &&
               selectedProject(s) != fList.MasterParentProject_Nr;
    });
    enabled({pmcprPrint}, [=](const S&) { return printable(); });
    enabled({pmcprExportToExcel}, [this](const S&) { return fCore.Nodes().All().size() > 1; });
    enabled({pmcprPrintProject}, [=](const S& s) { return printable() && s.Projects.size() == 1; });
    enabled({pmcprPrintClient}, [=](const S& s) { return printable() && HLCheckGuidNotEmpty(selectedClient(s)); });
    enabled({pmcprNewProjectItem, pmcprNewProjectItemFromCatalog}, [=, this](const S& s) {
        // The helper gives null for user, client and group rows, so it is tested before the state
        // is read.
        return Has(hlrights::NewProjectItem) && !s.ReadOnly && project(s) && project(s)->projectstate != 5;
    });
    enabled({pmcprManualEntry}, [=, this](const S& s) {
        const TProjectRec* r = s.Focused;
        // Times go on a row that keeps a time account, or on any user row if the right to edit the
        // times of others is held. A removed assignment and the states 3, 4 and 5 rule it out.
        return Has(hlrights::AddTimestamps) && !s.ReadOnly && !s.Guid_nr.empty() && r &&
               (r->Timeaccount || (r->Nodetype == ntUser && Has(hlrights::EditTimestampsOfOthers))) &&
               r->storniertuser == 0 && r->projectstate != 3 && r->projectstate != 4 && r->projectstate != 5;
    });
    enabled({pmcprNewNote}, [=, this](const S& s) {
        return Has(hlrights::NewNote) && !s.ReadOnly && (!selectedClient(s).empty() || !selectedProject(s).empty());
    });
    enabled({pmcprNewDocument},
            [=, this](const S& s) { return Has(hlrights::NewDocument) && !s.ReadOnly && !selectedProject(s).empty(); });
    enabled({pmcprNewHistory},
            [=, this](const S& s) { return Has(hlrights::NewHistory) && !s.ReadOnly && !selectedProject(s).empty(); });
    enabled({pmcprNewTodo}, [this](const S& s) {
        // Similar to the manual entry, but state 4 is allowed here and no time account is needed.
        const TProjectRec* r = s.Focused;
        return Has(hlrights::NewTodo) && !s.ReadOnly && r && (s.ProjectRow() || r->Nodetype == ntUser) &&
               r->storniertuser == 0 && r->projectstate != 3 && r->projectstate != 5;
    });
    // Every selected project is a team project or one the user is in charge of, in a state that takes users.
    enabled({pmcprAssignUser}, [=, this](const S& s) {
        return Has(hlrights::AssignProjectToUser) && !s.Guid_nr.empty() && !s.Projects.empty() && !s.ReadOnly &&
               All(s.Projects, [&](const TProjectRec& r) {
                   // Both conditions must hold for each project: a team project in state 1 or 4
                   // passes, one in state 3 does not, and neither does a startable project that is
                   // in someone else's charge and has no team.
                   return (r.teamproject || r.incharge_nr == me()) &&
                          (HLProjectsStartableState(r.projectstate) || r.projectstate == 4);
               });
    });
    // Builds the rule for invoices and quotes, which differ only in the right; both need the
    // "Invoice" module. The right is kept as a pointer, so only strings that last as long as the
    // table may be passed.
    const auto invoice = [this](const char* right) {
        return [this, right](const S& s) {
            return Has(right) && !s.ReadOnly && !s.Guid_nr.empty() && fList.ModuleActive("Invoice") && s.Focused &&
                   s.Focused->client_nr != kAllClients;
        };
    };
    enabled({pmcprInvoiceProject}, invoice(hlrights::NewInvoice));
    enabled({pmcprQuoteProject}, invoice(hlrights::NewQuote));
    enabled({pmcprEditClient}, [=, this](const S& s) {
        return HasAny({hlrights::NewClient, hlrights::EditClient, hlrights::ViewClients}) &&
               !option(hlopActionDisabledEdit) && (!s.Guid_nr.empty() || !selectedClient(s).empty()) && !s.ReadOnly &&
               (selectedClient(s) != fList.MasterClient_Nr || fList.CanEditMasterClient);
    });
    enabled({pmcprEditUser}, [=, this](const S& s) {
        return HasAny({hlrights::NewUser, hlrights::EditUsers}) && !option(hlopActionDisabledEdit) &&
               (!s.Guid_nr.empty() || !selectedUser(s).empty()) && !s.ReadOnly &&
               (selectedUser(s) != fList.MasterUser_Nr() || fList.CanEditMasterUser);
    });
    enabled({pmcprDeleteClient}, [=, this](const S& s) {
        // The master client is never deletable from its own list; unlike editing, no setting lifts
        // this.
        return Has(hlrights::DeleteClient) && !option(hlopActionDisabledDelete) &&
               (!s.Guid_nr.empty() || !selectedClient(s).empty()) && !s.ReadOnly &&
               selectedClient(s) != fList.MasterClient_Nr;
    });
    // Every selected assignment is active, on a team project or the user's own.
    enabled({pmcprDeleteUser}, [=, this](const S& s) {
        // The first test asks for the focused row's project, while the last ones go through all
        // selected assignments. One that is already removed has a storniertuser other than 0 and
        // blocks the command.
        return !selectedProject(s).empty() && Has(hlrights::AssignProjectToUser) && !option(hlopActionDisabledDelete) &&
               (!s.Guid_nr.empty() || !selectedUser(s).empty()) && !s.ReadOnly &&
               selectedUser(s) != fList.MasterUser_Nr() && !s.Users.empty() && All(s.Users, [&](const TProjectRec& r) {
                   return r.storniertuser == 0 && (r.teamproject || r.user_nr == me());
               });
    });
    enabled({pmcprCollapseAll}, [this](const S&) {
        // One open node with children is enough; a leaf marked as expanded has nothing to collapse
        // and doesn't count.
        for (const THLTreeNode* n : fCore.Nodes().All())
            if (n->Expanded && !n->Children.empty()) return true;
        return false;
    });
    enabled({pmcprExpandAll}, [this](const S&) {
        // Looking at the top rows is sufficient, since deeper rows can exist only below one of
        // their children. The command stays enabled when everything is already open.
        if (fCore.Nodes().All().size() < 2) return false;
        for (const auto& top : fCore.Nodes().Root().Children)
            if (!top->Children.empty()) return true;
        return false;
    });
    // the list starts and stops only where it may, and only for a user who may start projects
    const auto mayStartStop = [this] {
        // A built-in administrator is refused even when he holds the right.
        return fList.OptionsExt().Contains(hlpoCanStartStopProject) && Has(hlrights::StartProjects) &&
               !Facts.BuiltInAdmin;
    };
    enabled({pmcprStartProject, pmcprStartProjectRetroactively, pmcprStartProjectWithComment},
            [mayStartStop](const S& s) {
                const TProjectRec* r = s.Focused;
                return !s.Guid_nr.empty() && !s.ReadOnly && r && r->Timeaccount &&
                       HLProjectsStartableState(r->projectstate) && mayStartStop();
            });
    // the quick start creates its own project: it asks the start right, not the list's start option
    enabled({pmcprQuickstartProject}, [this](const S& s) {
        // Works without a focused row, on an active client or on any project row whatever its
        // state; other rows, such as users, rule it out.
        return !s.ReadOnly && (!s.Focused || (s.Kind(ntClient) && s.Focused->clientactive) || s.ProjectRow()) &&
               HasAny({hlrights::CreateProject, hlrights::CreateMainProject}) && Has(hlrights::StartProjects) &&
               !Facts.BuiltInAdmin;
    });
    enabled({pmcprStopProject}, [this, mayStartStop](const S& s) {
        // The focused row plays no part: what runs can be stopped from anywhere in the list. Only
        // the visible rule ties the button to the running project's row.
        return !Facts.RunningProject_Nr.empty() && !s.ReadOnly && mayStartStop();
    });
    // Each command gets its own rule with its id captured, because a rule isn't told which command
    // it is asked for.
    for (int id : {pmcprMoveUp, pmcprMoveDown})
        enabled({id}, [this, id](const S&) {
            const THLTreeNode* n = FocusedNode();
            if (!n || !n->Parent) return false;
            const int at = n->Index();
            // Of three siblings, index 0 can only move down, index 1 both ways, and index 2 only
            // up, because 2 + 1 < 3 is false.
            return id == pmcprMoveUp ? at > 0 : at + 1 < static_cast<int>(n->Parent->Children.size());
        });
    enabled({pmcprSetColor}, [=, this](const S& s) {
        return Has(hlrights::EditProject) && !option(hlopActionDisabledEdit) && !s.Guid_nr.empty() && !s.ReadOnly;
    });
    // A client key that isn't empty proves there is a focused record, so the order of the tests
    // protects the dereference at the end.
    enabled({pmcprMasterClientSetFromSelected},
            [=](const S& s) { return !s.ReadOnly && !selectedClient(s).empty() && s.Focused->clientactive; });
    // Serves as both the enabled and the visible rule, so the chart button is hidden whenever it
    // can't be used.
    const auto chart = [this](const S&) {
        return Facts.ChartAttached && !fList.OptionsExt().Contains(hlpoForceHideChart);
    };
    enabled({pmcprShowChartOpenPopupmenu}, chart);
    // Grouping can be chosen only while the list is unsorted or sorted by its first column, since
    // sorting by another one hides the groups.
    enabled({pmcprGroupByOpenPopupmenu}, [=](const S&) { return sortColumn() <= 0; });

    // --- visible: without a rights cache the right tests pass ---
    const auto may = [this](const S& s, const char* right) { return !s.RightsInUse || Has(right); };
    visible({pmcprNew}, [=](const S& s) {
        return may(s, hlrights::CreateProject) && !option(hlopActionDisabledNew) && !s.ReadOnly;
    });
    visible({pmcprEdit}, [=](const S& s) {
        return may(s, hlrights::EditProject) && !option(hlopActionDisabledEdit) && !s.ReadOnly;
    });
    visible({pmcprDelete}, [=](const S& s) {
        // With user or client rows focused this button gives way to the delete commands of those
        // kinds; with no row focused it stays in place.
        return may(s, hlrights::DeleteProject) && !option(hlopActionDisabledDelete) && !s.ReadOnly &&
               (!s.Focused || s.ProjectRow());
    });
    visible({pmcprPrint},
            [=](const S& s) { return may(s, hlrights::PrintProjectList) && !option(hlopActionDisabledPrint); });
    visible({pmcprExportToExcel}, [=, this](const S&) {
        return Has(hlrights::ExportData) && fList.Env.ExcelEnabled && !option(hlopActionDisabledExport);
    });
    visible({pmcprRefresh}, [=](const S&) { return option(hlopShowButtonRefresh); });
    // The module is asked each time, so switching it on or off takes effect without registering
    // again. The right is tested directly here, without the exception that may makes for an empty
    // rights cache.
    const auto module = [this](int id, std::function<bool()> on, const char* right) {
        fTable[id].Visible = [this, on, right](const S& s) { return on() && Has(right) && !s.ReadOnly; };
    };
    module(
        pmcprNewProjectItem, [this] { return fList.ModuleActive("ProjectItems"); }, hlrights::NewProjectItem);
    module(
        pmcprNewNote, [this] { return Facts.NotesModule; }, hlrights::NewNote);
    module(
        pmcprNewDocument, [this] { return Facts.DocumentsModule; }, hlrights::NewDocument);
    module(
        pmcprNewTodo, [this] { return fList.ModuleActive("Todos"); }, hlrights::NewTodo);
    module(
        pmcprNewHistory, [this] { return Facts.HistoryModule; }, hlrights::NewHistory);
    visible({pmcprManualEntry}, [this](const S& s) { return Has(hlrights::AddTimestamps) && !s.ReadOnly; });
    visible({pmcprDeleteClient}, [=](const S& s) {
        return may(s, hlrights::DeleteClient) && !option(hlopActionDisabledDelete) && !s.ReadOnly && s.Kind(ntClient);
    });
    visible({pmcprDeleteUser}, [=](const S& s) {
        return may(s, hlrights::AssignProjectToUser) && !option(hlopActionDisabledDelete) && !s.ReadOnly &&
               s.Kind(ntUser);
    });
    const auto startStop = [this] {
        const auto& columns = fCore.Columns();
        // The bounds test comes first because the columns may not be set up yet. While the actions
        // column is shown, its cells offer start and stop, so the toolbar buttons are left out.
        const bool columnShown = vtcActions < static_cast<int>(columns.size()) && columns[vtcActions].Visible;
        return fList.OptionsExt().Contains(hlpoCanStartStopProject) && !columnShown;
    };
    const auto running = [this](const S& s) {
        return !Facts.RunningProject_Nr.empty() && s.ProjectRow() && s.Focused->project_nr == Facts.RunningProject_Nr;
    };
    // The start demands that the focused row is not the running project and the stop demands that
    // it is, so the two buttons never show together.
    visible({pmcprStartProject},
            [=, this](const S& s) { return !running(s) && Has(hlrights::StartProjects) && startStop(); });
    // Unlike the plain start it stays visible beside the actions column, whose cells act on
    // existing projects only.
    visible({pmcprQuickstartProject}, [this](const S& s) {
        return (!s.Focused || s.ProjectRow() || s.Kind(ntClient)) && Facts.QuickStart && Has(hlrights::StartProjects) &&
               fList.OptionsExt().Contains(hlpoCanStartStopProject);
    });
    visible({pmcprStopProject}, [=](const S& s) { return running(s) && startStop(); });
    visible({pmcprShowChartOpenPopupmenu}, chart);
    const struct {
        int Id;
        TqdHLTreeProjectsShowFilter Filter;
    } filters[] = {{pmcprFilterStatusOpenPopupmenu, hlsfStatus},
                   {pmcprFilterPriorityOpenPopupMenu, hlsfPriority},
                   {pmcprFilterProjecttypeOpenPopupMenu, hlsfProjecttype},
                   {pmcprFilterAccountmodeOpenPopupMenu, hlsfAccountmode},
                   {pmcprFilterLastTimestampOpenPopupMenu, hlsfLasttimestamp}};
    // The filter is copied into the rule; a reference to the table entry would dangle once this
    // function returns.
    for (const auto& f : filters)
        visible({f.Id}, [this, filter = f.Filter](const S&) { return fList.ShowFilters.Contains(filter); });
    // The rule is spelled out although a missing one would show them too: it keeps CheckVisible
    // from reporting these commands as unsupported in developer mode.
    visible({pmcprCollapseAll, pmcprExpandAll, pmcprFilterRecordLimitOpenPopupMenu, pmcprGroupByOpenPopupmenu},
            [](const S&) { return true; });
}

} // namespace hl
