// The bodies of the project list's commands: the actions the window carries out, the view (grouping, filters,
// chart, master context, collapsing and expanding) and the time measurement (start, quick start, stop and the
// running entry).
#include "core/HLRunTime.h"
#include "core/HLURLCodec.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsContactTexts.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsLookups.h"
#include "funcs/HLFuncsStateTexts.h"
#include "screens/projects/HLProjectsCommands.h"

#include <algorithm>

namespace hl {

// Each part keeps its own set of plain characters. The recipient keeps "@", "," and ";", so a list
// such as "a@b;c@d" still reads as two addresses, while an "&" or "?" in the subject is encoded
// and can't be taken for the start of another mailto field.
std::string HLProjectsMailtoAddress(const std::string& recipient, const std::string& subject) {
    return "mailto:" + HLPercentEncode(recipient, "@.-_+,;", false) +
           "?subject=" + HLPercentEncode(subject, "-._~", false);
}

// Fills the table entries whose work is done by the window or by an output service. Nothing is
// carried out here. Action and Services are looked up when a command runs, so the window may set
// them after registration, and a command whose handler is missing does nothing.
void TqdHLTreeProjectsCommands::RegisterActions() {
    // The command the window carries out for the key; it says whether the list is read again.
    const auto action = [this](std::initializer_list<int> ids) {
        for (int id : ids) {
            // The set records which commands go through Action. The print commands below aren't
            // entered, since they may be served by the print output instead.
            fActionCommands.insert(id);
            fTable[id].Run = [this](THLProjectsCommandCall& call) {
                // Reread is raised on a true answer and otherwise left as it was, so a cancelled
                // dialog doesn't cost a new query.
                if (Action && (*Action)(call.Command, call.Guid_nr, call.Data)) call.Reread = true;
            };
        }
    };
    action({pmcprNew, pmcprEdit, pmcprManualEntry, pmcprDelete, pmcprNewProjectItem, pmcprNewNote, pmcprNewDocument,
            pmcprNewTodo, pmcprNewHistory, pmcprAssignUser, pmcprAssignClient, pmcprEditClient, pmcprDeleteClient,
            pmcprDeleteUser, pmcprUnDeleteUser, pmcprReminderAdd, pmcprSendStatusReportByEmail, pmcprSendEmail});
    // the invoices and quotes of the other area
    action({pmcprInvoiceProject, pmcprClientWriteInvoice, pmcprQuoteProject});
    // The printed list of the listed projects, of the focused project or of the focused row's client, through the
    // print output; without one the window's hook.
    const auto print = [this](int id, const std::function<std::string(const THLProjectsCommandCall&)>& key,
                              const char* data) {
        // key and data are captured by value because the entry outlives this function. data stays
        // a bare pointer, so callers must pass a string literal or null; null means that the data
        // of the call is handed on.
        fTable[id].Run = [this, key, data](THLProjectsCommandCall& call) {
            std::string nr = key(call);
            if (Services.Outputs.Print)
                (*Services.Outputs.Print)(nr, false);
            else if (Action && (*Action)(call.Command, nr, data ? std::string(data) : call.Data))
                call.Reread = true;
        };
    };
    // The empty key stands for the whole list. With the window's hook, "list" is sent as the data
    // in place of what the call carried.
    print(
        pmcprPrint, [](const THLProjectsCommandCall&) { return std::string(); }, "list");
    print(
        pmcprPrintProject, [](const THLProjectsCommandCall& call) { return call.Guid_nr; }, nullptr);
    // Without a focused row the key of the call is used, which lets a caller name the client
    // directly.
    print(
        pmcprPrintClient,
        [](const THLProjectsCommandCall& call) { return call.Focused ? call.Focused->client_nr : call.Guid_nr; },
        nullptr);
    // These commands change the key or the command before they reach Action, so they are entered
    // in the set here and get their own bodies below.
    fActionCommands.insert({pmcprEditUser, pmcprNewMainProject, pmcprNewSubProject});
    // The key sent is the user of the focused row, not the key of the call. Without a focused row
    // the window receives an empty one.
    fTable[pmcprEditUser].Run = [this](THLProjectsCommandCall& call) {
        std::string user = call.Focused ? call.Focused->user_nr : std::string();
        if (Action && (*Action)(pmcprEditUser, user, call.Data)) call.Reread = true;
    };
    for (int id : {pmcprNewMainProject, pmcprNewSubProject})
        fTable[id].Run = [this](THLProjectsCommandCall& call) {
            // Both commands reach the window as pmcprNew and differ just in the key: a sub project
            // carries the key of the call, a main project an empty one. The test has to use
            // call.Command, since the window no longer sees which of the two was chosen.
            if (call.Command == pmcprNewMainProject) call.Guid_nr.clear();
            if (Action && (*Action)(pmcprNew, call.Guid_nr, call.Data)) call.Reread = true;
        };
    // The export returns the name of the file it wrote. An empty name means there is nothing to
    // open, and the list isn't read again in either case.
    fTable[pmcprExportToExcel].Run = [this](THLProjectsCommandCall&) {
        if (!Services.Outputs.ExportToExcel) return;
        const std::string file = (*Services.Outputs.ExportToExcel)();
        if (!file.empty() && Services.Outputs.OpenDocument) Services.Outputs.OpenDocument(file);
    };
}

// Fills the entries that change how the list is shown. Filters and groupings are written to fList
// and take effect through the next statement, so they ask for a new read; the chart, collapsing
// and the drop-downs work on the rows already loaded.
void TqdHLTreeProjectsCommands::RegisterView() {
    // Settings the statement reads: the list is read again.
    const auto reread = [this](int id, const std::function<void(THLProjectsCommandCall&)>& change) {
        // The change is captured by copy, as the parameter is a reference that ends with the
        // registration. It runs before Reread is set, and Reread is set even when the change
        // returned early on unusable data.
        fTable[id].Run = [change](THLProjectsCommandCall& call) {
            change(call);
            call.Reread = true;
        };
    };
    reread(pmcprRefresh, [](THLProjectsCommandCall&) {});

    // --- grouping: the commands in the order of the groupings, the client grouping being none ---
    static constexpr TqdHLTreeProjectsGroupBy kGroupings[] = {
        hlgbprNone,          hlgbprNone,      hlgbprProjecttype,     hlgbprUserInCharge,
        hlgbprUser,          hlgbprStatus,    hlgbprProgress,        hlgbprProgress_target,
        hlgbprStartDate,     hlgbprEndDate,   hlgbprPriority,        hlgbprAccountmode,
        hlgbprSecuritylevel, hlgbprWorkgroup, hlgbprEscalationstate, hlgbprPricetable};
    // The table is indexed by the distance from pmcprGroupByNone, so the command ids must stay
    // consecutive and in the table's order. A new grouping needs its id and its table entry at the
    // same position. The skipped id keeps its slot in the table so that the later ones don't
    // shift.
    for (int id = pmcprGroupByNone; id <= pmcprGroupByPricetable; ++id)
        if (id != pmcprGroupByClientAndParentProject)
            reread(id, [this, id](THLProjectsCommandCall&) { fList.SetGroupBy(kGroupings[id - pmcprGroupByNone]); });
    reread(pmcprGroupByUserdef, [this](THLProjectsCommandCall& call) {
        // The data is the number of the user-defined field, counted from 1: "3" selects
        // hlgbprUserdef1 + 2. Text that isn't a number becomes 0 and, like 11, leaves the grouping
        // unchanged.
        const int n = StrToIntDef(call.Data, 0);
        if (n >= 1 && n <= 10) fList.SetGroupBy(hlgbprUserdef1 + n - 1);
    });

    // --- filters ---
    reread(pmcprFilterSetRecordLimit,
           [this](THLProjectsCommandCall& call) { fList.LimitRecordCount = std::max(0, StrToIntDef(call.Data, 0)); });
    // Toggles one type in a list separated by ";". Empty data clears the filter, a type already in
    // the list is taken out, and a new one is appended.
    reread(pmcprFilterProjecttype, [this](THLProjectsCommandCall& call) {
        const std::string& data = call.Data;
        std::string& types = fList.FilterProjectType_Nr;
        if (data.empty()) {
            types.clear();
        } else if (types.find(data) != std::string::npos) {
            // Taking "b" out of "a;b;c" leaves "a;;c", which the next loop shortens to "a;c".
            // Taking out "a" leaves a leading separator and "c" a trailing one, which the last two
            // loops remove.
            for (std::size_t at; (at = types.find(data)) != std::string::npos;) types.erase(at, data.size());
            // no empty entries left behind
            for (std::size_t at; (at = types.find(";;")) != std::string::npos;) types.erase(at, 1);
            while (!types.empty() && types.front() == ';') types.erase(0, 1);
            while (!types.empty() && types.back() == ';') types.pop_back();
        } else {
            types += (types.empty() ? "" : ";") + data;
        }
    });
    reread(pmcprFilterProjectstate, [this](THLProjectsCommandCall& call) {
        // The toggle helper works on a set of state numbers, so the filter is copied into one,
        // changed and written back. States 0 to 111 are carried over; a state beyond that range
        // would be lost here, so the bound must grow with the states.
        THLProjectStatusFilter states;
        for (int state = 0; state < 112; ++state)
            if (fList.FilterStatus.Contains(state)) states.insert(state);
        // Missing or non-numeric data counts as the choice of all states.
        states = HLToggleProjectStatusFilter(states, StrToIntDef(call.Data, kHLProjectStateAll));
        fList.FilterStatus = TFilterProjectStates();
        for (int state : states) fList.FilterStatus.Include(state);
    });
    reread(pmcprFilterPriority, [this](THLProjectsCommandCall& call) {
        if (call.Data.empty()) {
            fList.FilterPriority = THLPriorities();
            return;
        }
        // The default of -1 falls outside the valid range, so text that isn't a number is ignored
        // instead of toggling priority 0.
        const int priority = StrToIntDef(call.Data, -1);
        if (priority < 0 || priority > hlpriLowest) return;
        const auto p = static_cast<THLPriority>(priority);
        if (fList.FilterPriority.Contains(p))
            fList.FilterPriority.Exclude(p);
        else
            fList.FilterPriority.Include(p);
    });
    reread(pmcprFilterAccountmode, [this](THLProjectsCommandCall& call) {
        fList.FilterAccountMode =
            call.Data.empty() ? hlfamAll : static_cast<TFilterAccountmodes>(StrToIntDef(call.Data, 0));
    });
    reread(pmcprFilterLastTimestamp, [this](THLProjectsCommandCall& call) {
        // Clamping keeps the cast below within the enumeration: "-4" becomes 0, and a number that
        // is too large becomes hlftsUserdefined, which then asks for the dates.
        const int value = std::clamp(StrToIntDef(call.Data, 0), 0, static_cast<int>(hlftsUserdefined));
        fList.FilterLastTimestampAfter = static_cast<TqdHLFilterLastTimestampAfter>(value);
        if (value != hlftsUserdefined || !Services.Input.InputDateRange) return;
        // The dialog edits copies, so cancelling it keeps the earlier dates. The user-defined mode
        // itself is already set by then and stays.
        TDateTime from = fList.FilterLastTimestampAfterDateFrom, till = fList.FilterLastTimestampAfterDateTill;
        if (Services.Input.InputDateRange("Datumsbereich eingeben", "Von", "bis", from, till)) {
            fList.FilterLastTimestampAfterDateFrom = from;
            fList.FilterLastTimestampAfterDateTill = till;
        }
    });

    // --- the master context from the focused row ---
    const auto master = [this](int id, const std::function<bool(const TProjectRec&)>& set) {
        // set returns false when the row lacks the key in question, and then neither the context
        // nor the list changes. A handler in OnFilterChanged takes the place of the new read, so
        // Reread isn't raised as well.
        fTable[id].Run = [this, set](THLProjectsCommandCall& call) {
            if (!call.Focused || !set(*call.Focused)) return;
            if (Events.OnFilterChanged)
                Events.OnFilterChanged();
            else
                call.Reread = true;
        };
    };
    master(pmcprMasterUserSetFromSelected, [this](const TProjectRec& r) {
        if (r.user_nr.empty()) return false;
        fList.SetMasterUser_Nr(r.user_nr);
        return true;
    });
    master(pmcprMasterClientSetFromSelected, [this](const TProjectRec& r) {
        if (r.client_nr.empty()) return false;
        fList.MasterClient_Nr = r.client_nr;
        return true;
    });
    master(pmcprMasterParentProjectSetFromSelected, [this](const TProjectRec& r) {
        // A row without a parent is itself the main project: a sub project P2 under P1 sets P1,
        // and P1 sets P1 too.
        const std::string& parent = r.parent_project_nr.empty() ? r.project_nr : r.parent_project_nr;
        if (parent.empty()) return false;
        fList.MasterParentProject_Nr = parent;
        return true;
    });

    // --- the drop-down buttons ---
    for (int id :
         {pmcprFilterRecordLimitOpenPopupMenu, pmcprShowChartOpenPopupmenu, pmcprFilterStatusOpenPopupmenu,
          pmcprFilterPriorityOpenPopupMenu, pmcprFilterProjecttypeOpenPopupMenu, pmcprFilterAccountmodeOpenPopupMenu,
          pmcprFilterLastTimestampOpenPopupMenu, pmcprGroupByOpenPopupmenu})
        fTable[id].Run = [this, id](THLProjectsCommandCall&) { DropDown(id); };

    // --- collapsing, expanding and the chart: the status follows in the dispatch ---
    fTable[pmcprCollapseAll].Run = [this](THLProjectsCommandCall&) { fCore.FullCollapse(); };
    fTable[pmcprExpandAll].Run = [this](THLProjectsCommandCall&) { fCore.FullExpand(); };
    for (int id : {pmcprShowChartTime, pmcprShowChartOff})
        fTable[id].Run = [this, id](THLProjectsCommandCall&) {
            fList.ChartMode = id == pmcprShowChartTime ? hlcmShowTimes : hlcmNone;
        };
    fTable[pmcprShowChartLegendToogle].Run = [this](THLProjectsCommandCall&) {
        fList.ChartShowLegend = !fList.ChartShowLegend;
    };
    fTable[pmcprShowChart3DToogle].Run = [this](THLProjectsCommandCall&) { fList.ChartShow3D = !fList.ChartShow3D; };
}

// Tells the user that sorting by another column hides the groups. It stays silent when nothing is
// grouped, when no sort column is set, and for column 0, the project name, under which the groups
// remain visible.
void TqdHLTreeProjectsCommands::HeaderClicked() const {
    if (fList.GroupBy() == hlgbprNone || !fCore.HasSortColumn() || fCore.Header().SortColumn == 0) return;
    HLShowInfoMessage("Durch das Aktivieren der Spaltensortierung wird die Gruppierungsebene vorübergehend "
                      "ausgeblendet.\r\rSie können die Gruppierung wieder sichtbar machen, indem Sie wieder nach der "
                      "Spalte \"Projektname\" sortieren.",
                      "Programmhinweis", "{2547ECBD-D3F7-47D8-8E1A-7F79BCC63342}", "icoInfo");
}

// True means that a command was handed on, not that the time measurement accepted it. The enabled
// state of the start command decides for stopping as well.
bool TqdHLTreeProjectsCommands::StartOrStopFocused() {
    const TProjectRec* rec = SelectedData();
    if (!rec || !CheckEnabled(pmcprStartProject)) return false;
    // The test for an empty key matters for rows without a project: their empty key would
    // otherwise equal the empty running key and be taken for the running project.
    const bool running = !Facts.RunningProject_Nr.empty() && rec->project_nr == Facts.RunningProject_Nr;
    ExecutePopupmenuCommand(running ? pmcprStopProject : pmcprStartProject);
    return true;
}

// Each start or stop takes one of two routes: with the project manager option it is broadcast for
// the window that measures the time, otherwise the service or hook of this window is called. The
// option is read at each run, so a change applies without registering again.
void TqdHLTreeProjectsCommands::RegisterTiming() {
    const auto byManager = [this] { return fList.OptionsExt().Contains(hlpoStartStopViaProjectmanager); };
    static constexpr struct {
        int Id;
        THLItemType Request;
    } kStarts[] = {{pmcprStartProject, hlitStartProject},
                   {pmcprStartProjectRetroactively, hlitStartProjectRetroactively},
                   {pmcprStartProjectWithComment, hlitStartProjectWithComment}};
    for (const auto& start : kStarts)
        fTable[start.Id].Run = [this, byManager, start](THLProjectsCommandCall& call) {
            if (!call.Focused) return;
            const std::string project = call.Focused->project_nr;
            // The window that measures the time starts it.
            if (byManager()) {
                Broadcast(start.Request, hlicsNone, project, false);
                return;
            }
            // The comment stays empty for the plain and the retroactive start. For a start with
            // comment, a missing or cancelled input ends the command before anything is started.
            std::string comment;
            if (start.Id == pmcprStartProjectWithComment &&
                (!Services.Input.InputMemo ||
                 !Services.Input.InputMemo("Projektstart mit Kommentar", "Kommentar",
                                           "Memo_TqdHLTreeTimestampsBase_Comment", comment)))
                return;
            // The last argument marks the retroactive start. The parents of the focused row are
            // expanded only after the service reports success.
            if (Services.TimeMeasurement.StartProject &&
                (*Services.TimeMeasurement.StartProject)(project, std::string(), comment,
                                                         start.Id == pmcprStartProjectRetroactively))
                fCore.ExpandParents(FocusedNode());
        };
    fTable[pmcprQuickstartProject].Run = [this, byManager](THLProjectsCommandCall& call) {
        // The master client takes precedence over the client of the focused row. With neither, the
        // quick start goes out with an empty client.
        std::string client = fList.MasterClient_Nr;
        if (client.empty() && call.Focused) client = call.Focused->client_nr;
        if (byManager())
            Broadcast(hlitQuickStartProject, hlicsNone, client, false);
        else if (Action)
            (*Action)(pmcprQuickstartProject, client, call.Data);
    };
    fTable[pmcprStopProject].Run = [this, byManager](THLProjectsCommandCall&) {
        if (byManager())
            Broadcast(hlitStopProject, hlicsNone, std::string(), false);
        else if (Services.TimeMeasurement.StopProject)
            (*Services.TimeMeasurement.StopProject)();
    };
    for (int id : {pmcprCancelTimestamp, pmcprMoveTimestamp, pmcprShortenTimestamp, pmcprSplittTimestamp})
        fTable[id].Run = [this](THLProjectsCommandCall& call) {
            // The key of the call serves as a condition only. The service receives just the
            // command, because it acts on the running entry and not on a chosen row.
            if (!call.Guid_nr.empty() && Services.TimeMeasurement.RunningTimestamp)
                (*Services.TimeMeasurement.RunningTimestamp)(call.Command);
        };
}

} // namespace hl
