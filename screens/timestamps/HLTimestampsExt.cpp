/*
 * Opens the dialogs for new, edited and related records of a time-entry list and moves the system
 * user's entries to another user. The constructor hangs callbacks into the commands object, and
 * the Execute methods go through that object, which then calls back into this one. Results of a
 * callback therefore come back by side routes: fNewResult for a new entry, a temporarily wrapped
 * handler for the extended commands. The members of Dialogs are looked up at each call, so they
 * can be filled or replaced after construction.
 */
#include "screens/timestamps/HLTimestampsExt.h"

#include "core/HLFuncsPassword.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/timestamps/HLTimestampsCommandTopics.h"
#include "screens/timestamps/HLTimestampsDB.h"
#include "screens/timestamps/HLTimestampsRows.h"

namespace hl {

// True only says that the broadcast went out, not that a dialog opened or that the record changed.
bool HLTimestampsOpenRecord(THLItemType type, const std::string& key) {
    if (key.empty()) return false;
    HLItemChanged(type, hlicsOpenDialogEdit, key);
    return true;
}

namespace {

constexpr const char* kMoveCaption = "Zeitstempel verschieben";
constexpr const char* kMoveDontShow = "{940F0407-C03F-40EB-886B-AD72DD3ACE83}";

// The empty guid is a non-empty string that still means "no key": entries of the system user carry
// it as their user_nr, so testing for an empty string alone is not enough.
bool Set(const std::string& key) {
    return !key.empty() && key != HLEmptyGuid;
}

// The filter can hold several users while a dialog takes one, so the first one stands for them.
std::string FirstKey(const std::string& list) {
    const std::vector<std::string> keys = HLTimestampsGuidList(list);
    return keys.empty() ? std::string() : keys.front();
}

} // namespace

// Works in two stages: filters and masters first, then the focused row on top. Without a focused
// row, or while another control is active, the first stage is the result.
THLTimestampsNewPresets HLTimestampsNewPresets(const TqdHLTreeTimestampsBase& list, const TTimestampRec* focused,
                                               bool listActive, const std::string& loggedInUser, TDateTime today) {
    THLTimestampsNewPresets p;
    p.Client_Nr = list.MasterClient_Nr;
    p.User_Nr = list.FilterUser_Nr.empty() ? loggedInUser : FirstKey(list.FilterUser_Nr);
    p.Todo_Nr = list.MasterTodo_Nr;
    p.Project_Nr = !list.MasterProject_Nr.empty() ? list.MasterProject_Nr : list.MasterParent_Project_Nr;
    p.Date = today;
    if (!focused || !listActive) return p;
    if (!focused->user_nr.empty()) p.User_Nr = focused->user_nr;
    // A task wins over a project: once the row's task is taken, its project is not looked at. A
    // row's project replaces a preset one only when the list shows all projects. With master
    // project P1 and a row of P2 without a task, the preset stays P1, or becomes P2 with
    // FilterShowAllProjects.
    if (Set(focused->todo_nr))
        p.Todo_Nr = focused->todo_nr;
    else if (Set(focused->project_nr) && (p.Project_Nr.empty() || list.FilterShowAllProjects))
        p.Project_Nr = focused->project_nr;
    // Only a day group changes the date; an entry row keeps today even if it lies on another day.
    if (focused->nodetype == nttsDate && focused->itemdate != 0) p.Date = focused->itemdate;
    return p;
}

// The callbacks capture this, so the object has to stay at its address while the commands can call
// them; a copy would leave them pointing to the original.
TqdHLTreeTimestampsExt::TqdHLTreeTimestampsExt(TqdHLTreeTimestampsCommands& commands, TqdHLTreeTimestampsBase& list,
                                               TqdHLListCore& core, THLADConnection* connection)
    : fCommands(commands), fList(list), fCore(core), fConnection(connection) {
    fCommands.ClassName = "TqdHLTreeTimestampsExt";
    fCommands.Area.ExtendedCommand = [this](int pmcmd, const std::string& guid_nr) {
        return ExecuteExtendedCommand(pmcmd, guid_nr);
    };
    // The new and edit actions open the dialogs.
    fCommands.Events.OnActionNewClicked = [this](std::string&, bool& reread) {
        const TTimestampRec* focused = THLTimestampsCommandBase(fCommands.Context()).SelectedData();
        const bool active = Dialogs.ListActive();
        const TDateTime today = Dialogs.Today();
        const THLTimestampsNewPresets presets =
            HLTimestampsNewPresets(fList, focused, active, fList.User().UserNr, today);
        // The dialog's answer is kept in fNewResult because reread has to be false here;
        // ExecuteActionNew joins the two.
        fNewResult = Dialogs.ShowTimeAdd(presets);
        reread = false; // the dialog puts the entries it saves into the lists itself
    };
    fCommands.Events.OnActionEditClicked = [this](std::string& guid_nr, bool& reread) {
        reread = !guid_nr.empty() && Dialogs.ShowTimeEdit(guid_nr);
    };
}

// The flag is cleared first, so that a result of an earlier call does not count when the callback
// is not reached this time. After a confirmed dialog reread is false and fNewResult true, which
// gives true.
bool TqdHLTreeTimestampsExt::ExecuteActionNew(std::string& guid_nr) {
    fNewResult = false;
    const bool reread = THLTimestampsEntryCommands(fCommands.Context()).ExecuteActionNew(guid_nr);
    return reread || fNewResult;
}

bool TqdHLTreeTimestampsExt::ExecuteActionEdit(std::string guid_nr) {
    return THLTimestampsEntryCommands(fCommands.Context()).ExecuteActionEdit(std::move(guid_nr));
}

// Wraps the extended handler for the length of one call to learn its answer. If the list's
// handling never calls the handler, the answer stays false.
bool TqdHLTreeTimestampsExt::ExecutePopupmenuCommand(int pmcmd, std::string guid_nr, const std::string& data) {
    bool extended = false;
    // This has to be a copy: the wrapper calls it, and calling the member instead would make the
    // wrapper call itself.
    auto seam = fCommands.Area.ExtendedCommand;
    fCommands.Area.ExtendedCommand = [&](int command, const std::string& key) {
        extended = seam(command, key);
        return extended;
    };
    std::string result;
    fCommands.ExecutePopupmenuCommand(pmcmd, std::move(guid_nr), result, data);
    // The wrapper refers to locals of this method, so the former handler must be back in place
    // before returning.
    fCommands.Area.ExtendedCommand = seam;
    return extended;
}

// The key passed in matters only for the reminder; the record commands take theirs from the
// focused row, which may be null.
bool TqdHLTreeTimestampsExt::ExecuteExtendedCommand(int pmcmd, std::string guid_nr) {
    const TTimestampRec* focused = THLTimestampsCommandBase(fCommands.Context()).SelectedData();
    if (guid_nr.empty() && focused) guid_nr = focused->times_nr;
    switch (pmcmd) {
    case pmctsReminderAdd: {
        std::string table = "times", text;
        if (focused) {
            // The row kind picks the table the reminder refers to. Day groups and a missing row
            // stay with "times".
            if (focused->nodetype == nttsUser)
                table = "users";
            else if (focused->nodetype == nttsClient)
                table = "clients";
            else if (focused->nodetype == nttsProjekt || focused->nodetype == nttsTeilprojekt)
                table = "projects";
            text = focused->nodetype == nttsTimestamp ? focused->nodecomment : focused->groupbytext;
        }
        Dialogs.ReminderAdd(text, guid_nr, table);
        return false;
    }
    case pmctsInvoice: {
        THLTimestampsProjectitemPresets p;
        // An empty project key in the row falls through to the master project, then to its parent.
        p.Project_Nr = focused && !focused->project_nr.empty() ? focused->project_nr
                       : !fList.MasterProject_Nr.empty()       ? fList.MasterProject_Nr
                                                               : fList.MasterParent_Project_Nr;
        p.From = fList.FilterDateFrom;
        p.Till = fList.FilterDateTill;
        p.ItemDate = Dialogs.Today();
        p.Client_Nr = fList.MasterClient_Nr;
        p.User_Nr = FirstKey(fList.FilterUser_Nr);
        return Dialogs.ProjectitemNew(p);
    }
    case pmctsMoveToOtherUser:
        // The focused row is only a condition; the move covers all undeleted system entries,
        // whatever the list shows.
        return focused && MoveSystemUserEntries();
    case pmctsEditProject:
        // Unlike the invoice case, a focused row decides alone: its empty project key does not
        // fall back to the masters.
        return Dialogs.EditProject(focused                           ? focused->project_nr
                                   : !fList.MasterProject_Nr.empty() ? fList.MasterProject_Nr
                                                                     : fList.MasterParent_Project_Nr);
    case pmctsEditTodo:
        return focused && Dialogs.EditTodo(focused->todo_nr);
    case pmctsEditProjectitem:
        return focused && Dialogs.EditProjectitem(focused->projectitem_nr);
    case pmctsEditInvoiceitem:
        return focused && Dialogs.EditInvoice(focused->invoice_nr);
    case pmctsEditClient:
        return Dialogs.EditClient(focused ? focused->client_nr : std::string());
    case pmctsEditUser:
        return focused && Dialogs.EditUser(focused->user_nr);
    default:
        return false;
    }
}

// Rights, count, note and user choice come before the update, so leaving at any of them writes
// nothing.
bool TqdHLTreeTimestampsExt::MoveSystemUserEntries() {
    if (!fList.HasRight(hlrights::EditTimestamps) || !fList.HasRight(hlrights::EditTimestampsOfOthers) ||
        THLTimestampsCommandBase(fCommands.Context()).ReadOnly())
        return false;
    THLADConnection& c = *HLContextConnection(fList.Env.Context, fConnection ? fConnection : fCore.Connection);
    const THLDBParams empty = HLTimestampsParams({{"emptyguid", std::string(HLEmptyGuid)}});
    // The leading "0" lets an empty answer parse as 0 instead of throwing; "12" becomes "012",
    // still decimal 12.
    const int count =
        std::stoi("0" + HLTimestampsText(
                            c, "select count(*) from times where user_nr = :emptyguid and storniert is null", empty));
    if (count == 0) return false;
    HLShowInfoMessage("WICHTIG: Diese Funktion verschiebt ALLE " + std::to_string(count) +
                          " Zeitstempel des Bearbeiters \"SYSTEM\" zu einem anderen auszuwählenden Bearbeiter.",
                      kMoveCaption, kMoveDontShow, "icoInfo");
    std::string user;
    if (!Dialogs.PickUser(kMoveCaption,
                          "Bitte wählen Sie einen Bearbeiter aus zu dem die Zeitstempel verschoben werden sollen.",
                          user) ||
        !Set(user))
        return false;
    // Built on the parameters of the count, so both statements select by the same empty guid.
    THLDBParams params = empty;
    params.Add("user", Variant(user));
    HLTimestampsExec(c, "update times set user_nr = :user where user_nr = :emptyguid and storniert is null", params);
    return true;
}

} // namespace hl
