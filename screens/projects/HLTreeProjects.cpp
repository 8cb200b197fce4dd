/*
 * Feeds the project list from the database and keeps its rows, sums and texts in step. A full read
 * runs from Read through BuildSQL and BeginRows, then ParentOfRow and FillNode per query row, to
 * EndRows, with fBuilder living from BeginRows to EndRows. RefreshProject and RemoveNr change
 * single rows without that cycle. All these routes end in Finish, which computes the sums and
 * texts over the whole tree. The cell context, filled again by each read, is shared with the
 * drawing, the hints and the blink check.
 */
#include "screens/projects/HLTreeProjects.h"

#include "core/HLDateTime.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsText.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLFuncsAssignments.h"
#include "model/HLFuncsTimeMeasure.h"
#include "screens/projects/HLProjectsLookups.h"
#include "screens/projects/HLProjectsSums.h"

#include <cmath>
#include <set>

namespace hl {

void THLProjectsListBinding::DeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns) {
    fList.DeclareColumns(columns, core.Dpi);
}

THLListSQL THLProjectsListBinding::BuildSQL(const TqdHLListCore& core) {
    fList.TakeCoreState(core);
    return fList.BuildSQL();
}

// Before the first BeginRows there is no core and so nothing blinks. The cast is needed because
// the check marks a node, although the question itself is const.
bool THLProjectsListBinding::HasBlinkingItems() const {
    return fCore && HLProjectsCheckItems(const_cast<THLTreeNodes&>(fCore->Nodes()), HLProjectsBlinkWhenRunning(fList),
                                         fCtx.RunningProject_nr);
}

// Prepares what the builder and the cells need for one read: the lookups, the cell facts for today
// and the running entry. Its results also go into members, so it must run before the rows are
// built and before Finish.
THLProjectsRowServices THLProjectsListBinding::RunningServices(TqdHLListCore& core) {
    THLProjectsRowServices services = HLProjectsRowServicesOf(fList, core.Connection, fServices);
    // The whole part of a date-time is its day, so the cells compare with today at midnight:
    // 45000.75 becomes 45000.
    HLProjectsFillCellFacts(fCtx, fList, core.Connection, std::floor(Now()));
    fReadServices = services;
    fPricetableNames = HLProjectsPricetableNames(fList, core.Connection);
    fRead = true;
    if (!core.Connection || !fList.User().LoggedIn()) return services;
    std::string project;
    int minutes = 0;
    try {
        project = GetRunningProjectNr(*core.Connection, fList.User().UserNr);
        if (!project.empty()) minutes = GetRunningMinutes(*core.Connection, fList.User().UserNr, Now());
    } catch (const std::exception&) {
        return services; // shown by the database core; the list reads without the running entry
    }
    // the running project is marked and blinks; a value set by the window stays until one runs
    if (!project.empty() || fRunningRead) {
        // Once the database has named a running project, its answer counts even when empty, so the
        // mark disappears after a stop. Until then an empty answer leaves the window's value in
        // place.
        fCtx.RunningProject_nr = project;
        fRunningRead = true;
    }
    // The minutes are those at the time of the read and don't advance until the next one. Every
    // other project gets 0, so the running time is added to one project.
    if (minutes > 0)
        services.RunningMinutes = [project, minutes](const std::string& nr) { return nr == project ? minutes : 0; };
    return services;
}

std::vector<std::string> THLProjectsListBinding::EmptyLookups() const {
    std::vector<std::string> empty;
    // Before the first read no lookup has been resolved, so none is reported as empty.
    if (!fRead) return empty;
    if (!fReadServices.User) empty.emplace_back("User");
    if (!fReadServices.WorkgroupName) empty.emplace_back("WorkgroupName");
    if (fCtx.Today.empty()) empty.emplace_back("Today");
    return empty;
}

void THLProjectsListBinding::BeginRows(TqdHLListCore& core) {
    // The core is remembered for the blink check, which is called without one.
    fCore = &core;
    fBuilder = std::make_unique<THLProjectsTreeBuilder>(fList, core.ChangingNodes(), RunningServices(core));
    ReadingAborted = false;
    fEscape = core.ReadProgress.Connect([this](int position, int, bool& abort, TqdHLReadProgress phase) {
        // The first test falls on row 200, then on 300 and so on; asking for each row would slow
        // the read. ReadingAborted isn't reset until the next read, so every later call keeps
        // asking for the abort.
        if (phase == rpProgress && position > 100 && position % 100 == 0 && EscapePressed()) ReadingAborted = true;
        abort = abort || ReadingAborted;
    });
}

// The core adds a node per query row; the builder makes the rows of the tree itself (a query row is a project with
// one of its assignments), so the core's nodes go to a scratch parent that each row empties again.
THLTreeNode* THLProjectsListBinding::ParentOfRow(TqdHLListCore&, THLDataSet&) {
    fScratch.Children.clear();
    return &fScratch;
}

void THLProjectsListBinding::FillNode(TqdHLListCore&, THLTreeNode&, THLDataSet& row) {
    // The core's node is ignored. The builder decides from the row which nodes to add or extend,
    // and it exists only between BeginRows and EndRows.
    fBuilder->AddItem(row);
}

void THLProjectsListBinding::Finish(THLTreeNodes& nodes) {
    // The sums come first, so that the texts are filled from nodes that already hold them.
    HLProjectsRecalcTotals(nodes, fList.OptionsExt().Contains(hlpoShowUsers),
                           HLContextSystemSettings(fList.Env.Context), fPricetableNames);
    HLProjectsFillTexts(fList, fCtx, nodes);
}

void THLProjectsListBinding::EndRows(TqdHLListCore& core) {
    fScratch.Children.clear();
    // The handler is disconnected before the early return, so that it can't stay attached when no
    // builder was made.
    fEscape.Disconnect();
    if (!fBuilder) return;
    // With a master client or main project the list is confined to it, so clients without projects
    // would not belong there.
    if (fList.OptionsExt().Contains(hlpoShowClientsWithoutProjects) && fList.ModuleActive("Clients") &&
        fList.MasterClient_Nr.empty() && fList.MasterParentProject_Nr.empty()) {
        const THLListSQL sql = fList.BuildClientsWithoutProjectsSQL();
        THLDBQueryPtr q;
        try {
            q = HLDBOpenSql(core.Connection, sql.SQL, sql.Params, true);
        } catch (const std::exception&) {
            q.reset(); // shown by the database core; the projects stay listed
        }
        if (q) fBuilder->AddClientsWithoutProjects(*q);
    }
    // The total row follows the added clients, and everything needed from the builder is copied
    // out before it is released. Finish works on the nodes alone.
    fBuilder->AddTotalRow();
    Counts = fBuilder->Counts;
    DoubleAssignment = fBuilder->DoubleAssignment;
    DoubleUser_Nr = fBuilder->DoubleUser_Nr;
    DoubleProject_Nr = fBuilder->DoubleProject_Nr;
    fBuilder.reset();
    Finish(core.ChangingNodes());
}

// Wraps the core's read with the conditions before it and the follow-up after it: expansion, check
// marks, the question about double assignments and the notice of a slow read. The follow-up relies
// on the rows being complete, hence ReadNow.
bool THLProjectsListBinding::Read(TqdHLListCore& core, const std::string& project_nr) {
    if (!fList.User().LoggedIn()) return false;
    if (!core.IsInitialized()) core.Initialize(0);
    if (!DisplayDataWithoutMaster && !IsValidGUID(fList.MasterClient_Nr) &&
        !IsValidGUID(fList.MasterParentProject_Nr)) {
        // A read still on its way is cancelled before the rows are cleared; otherwise its rows
        // could fill the emptied list again.
        core.CancelRead();
        core.ChangeRows([&] { core.ChangingNodes().Clear(); });
        core.DisplayStatus();
        return false;
    }
    const TDateTime start = Now();
    // This must be taken before the read, which replaces the nodes and with them their expanded
    // state.
    const bool allExpanded = HLAreAllNodesExpanded(core.Nodes());
    const std::string keep = project_nr == HLAllZeroGuid ? std::string() : project_nr;
    if (!core.ReadNow(keep)) return false; // the error was shown
    const auto& top = core.Nodes().Root().Children;
    if (!top.empty() &&
        (allExpanded || top.size() < 3 || !fList.FilterText.empty() || IsValidGUID(fList.MasterClient_Nr)))
        core.SetNodeExpanded(*top.front(), true);
    core.ExpandParents(core.Nodes().Find(core.FocusedKey()));
    if (!ReadingAborted) ReadCheckBoxesProjectManager(core);
    if (DoubleAssignment && !ReadingAborted && core.Connection) {
        // Clearing the flag doesn't hide a remaining case, since the next read sets it again from
        // its builder. The repeated Read below happens only if at least one assignment was
        // removed, so the recursion ends when nothing is left to remove.
        DoubleAssignment = false; // asked once per read
        const std::string question =
            DoubleAssignmentQuestion(HLGetUsername(fList.User(), DoubleUser_Nr, false, false, true, core.Connection),
                                     HLGetProjectname(DoubleProject_Nr, true, true, core.Connection));
        if (HLShowQuestionOnForm(Owner, question, "Doppelzuordnung des Mitarbeiters",
                                 "{9A02E99A-3D0D-4631-ADC2-5904EB2CA108}") &&
            HLRemoveDoubleUserAssignments(*core.Connection) > 0)
            return Read(core, project_nr);
    }
    if (SlowReadNotice) {
        int finished = 0;
        // Client, user, group and total rows are left out, so that the number given in the notice
        // is one of projects.
        for (const THLTreeNode* n : core.Nodes().All())
            if (const TProjectRec* rec = HLProjectRecOf(n); rec && n->Kind != ntUser && n->Kind != ntClient &&
                                                            n->Kind != ntMasterGroup && n->Kind != ntProjectTotal &&
                                                            rec->projectstate == 3)
                ++finished;
        // Date-times count in days: a difference of 0.0001 is 8.64 seconds.
        const double seconds = (Now() - start) * 86400.0;
        if (const std::string text = HLProjectsSlowReadText(fList, Counts, finished, seconds); !text.empty())
            SlowReadNotice(text);
    }
    return true;
}

std::string THLProjectsListBinding::DoubleAssignmentQuestion(const std::string& username,
                                                             const std::string& projectpath) {
    return "Der Mitarbeiter\r\n\r\n\"" + username + "\"\r\n\r\nwurde dem Projekt\r\n\r\n\"" + projectpath +
           "\"\r\n\r\nmehrfach zugeordnet.\r\n\r\nBitte entfernen Sie alle Zuordnungen bis auf eine." + "\r\n\r\n" +
           "Sollen die Zuordnungen nun automatisch bereinigt werden?";
}

void THLProjectsListBinding::ReadCheckBoxesProjectManager(TqdHLListCore& core) {
    if (fList.CheckboxMode != hlcbmProjectManager || !fList.Env.UseProjectAssignments) return;
    // The master user may be a list separated by ";". The check marks follow its first entry.
    const std::string user = GetDelimitedField(fList.MasterUser_Nr(), 1, ';');
    if (user.empty() || core.Nodes().Empty()) return;
    THLDBParams params;
    params.Add("user", Variant(user));
    std::set<std::string> onMenu;
    try {
        THLDBQueryPtr q = HLDBOpenSql(core.Connection,
                                      "select project_nr from userprojects where storniert is null and user_nr = "
                                      ":user and menuitem = 1",
                                      params, true);
        for (q->First(); !q->Eof(); q->Next()) onMenu.insert(q->Fields(0).AsString());
    } catch (const std::exception&) {
        return; // shown by the database core
    }
    core.ChangeValues([&](THLTreeNodes& nodes) {
        const std::vector<THLTreeNode*> all = nodes.All();
        // Going backwards relies on All() listing a parent before its descendants: the projects
        // get their marks first, and the client row is then computed from finished children. In
        // forward order a client would show the state from before this read.
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            THLTreeNode& n = **it;
            const TProjectRec* rec = HLProjectRecOf(&n);
            if (n.Kind == ntClient && !n.Children.empty())
                n.CheckState = HLCheckChildCheckMarksForCheckstate(n);
            else if (rec && n.Kind != ntClient && onMenu.count(rec->project_nr))
                n.CheckState = csCheckedNormal;
        }
    });
}

std::string HLProjectsSlowReadText(const TqdHLTreeProjectsBase& list, const THLProjectsCounts& counts, int finished,
                                   double seconds) {
    // Whole seconds count: 5.9 gives no notice, 6.0 does.
    if (std::floor(seconds) <= 5) return {};
    const bool noFilter = list.FilterText.empty() && list.FilterProjectType_Nr.empty();
    const bool noLimit = list.LimitRecordCount <= 0;
    // The notice is dropped only when the list is narrowed in all four ways. With a filter text, a
    // status filter and a limit of 500 but visibility set to all, it still appears, as there is
    // one more thing to suggest.
    if (!noFilter && !list.FilterStatus.Empty() && list.Visibilitymode != hlvmAll && !noLimit) return {};
    std::string objects = "Projekte";
    if (counts.Users > 0) objects += " (" + std::to_string(counts.Users) + " Projektzuordnungen)";
    std::string text = "Eine Zeitmessung hat ergeben, dass das Einlesen der " + std::to_string(counts.Projects) + " " +
                       objects + " vergleichsweise langsam war. (" +
                       std::to_string(static_cast<long long>(std::floor(seconds))) + " Sek.)";
    const auto paragraph = [&text](const std::string& p) { text += "\r\n\r\n" + p; };
    paragraph("Um die Anzeigegeschwindigkeit zu erhöhen können Sie z.B. \r\n\r\n- Vergangene Projekte die nicht "
              "mehr verwendet werden über die Archivierung von der weiteren Verarbeitung ausschliessen.");
    if (finished > 0)
        paragraph("- Die abgeschlossenen " + std::to_string(finished) +
                  " Projekte über den Filter \"Status\" ausblenden");
    // Hiding the user level is suggested only if user rows were counted and are being shown; the
    // other hints likewise depend on the setting they would change.
    if (list.Visibilitymode != hlvmOwn && counts.Users > 0 && list.OptionsExt().Contains(hlpoShowUsers))
        paragraph("- Die Mitarbeiterebene ausblenden. Über den Hauptmenüpunkt \"Ansicht->Mitarbeiterebene anzeigen\"");
    if (noLimit) paragraph("- Die Datensätze über die Filterfunktion \"Anzahl einzulesende Datensätze\" reduzieren.");
    if (list.Visibilitymode != hlvmOwn)
        paragraph("Einen großen Geschwindigkeitsvorteil bringt es auch wenn Sie über den Filter \"Sichtbarkeit\" nur "
                  "die Ihnen zugeordneten Projekte anzeigen lassen.");
    return text;
}

const THLTreeNode* THLProjectsListBinding::RefreshProject(TqdHLListCore& core, const std::string& project_nr,
                                                          bool ReSort, bool ClearSel, bool SelectItem) {
    if (project_nr.empty()) return nullptr;
    if (core.IsFetching()) {
        // The rows on their way may predate the change: a newer read of the whole list supersedes them.
        core.Read();
        return nullptr;
    }
    // From here each path must reach ReadFinished below, so a failed query clears q and runs on
    // instead of returning.
    core.ReadStarted();
    fList.TakeCoreState(core);
    const THLListSQL sql = fList.BuildSQL(project_nr);
    THLDBQueryPtr q;
    try {
        q = HLDBOpenSql(core.Connection, sql.SQL, sql.Params, true);
    } catch (const std::exception&) {
        q.reset(); // shown by the database core; a failed read leaves the list as it was
    }
    const THLTreeNode* result = nullptr;
    if (q)
        core.ChangeRows([&] {
            THLTreeNodes& nodes = core.ChangingNodes();
            // The temporary builder starts from the present counts and hands them back, so one
            // project adjusts the numbers of the last full read instead of replacing them.
            THLProjectsTreeBuilder builder(fList, nodes, RunningServices(core));
            builder.Counts = Counts;
            q->First();
            result = builder.RefreshProject(*q, project_nr);
            Counts = builder.Counts;
            // Sums and texts are computed for the whole tree, because one changed project also
            // changes its parents and the total row.
            Finish(nodes);
        });
    if (ReSort && core.HasSortColumn()) core.SortLoaded();
    if (ClearSel) core.ClearSelection();
    // result is null when the project is no longer listed, and then there is no row to select.
    if (SelectItem && result) SelectNr(core, project_nr);
    core.DisplayStatus();
    core.ReadFinished();
    return result;
}

// The old selection is cleared after the row is found, so an unknown key leaves the selection and
// the focus untouched.
bool THLProjectsListBinding::SelectNr(TqdHLListCore& core, const std::string& nr) {
    const THLTreeNode* node = nr.empty() ? nullptr : core.Nodes().Find(nr);
    if (!node) return false;
    core.ClearSelection(true);
    core.SetNodeState(*node, true, true);
    core.SetFocusedKey(nr);
    core.ExpandParents(node);
    return true;
}

bool THLProjectsListBinding::RemoveNr(TqdHLListCore& core, const std::string& nr) {
    const THLTreeNode* node = nr.empty() ? nullptr : core.Nodes().Find(nr);
    if (!node) return false;
    if (const THLTreeNode* next = core.RemoveNodeAndFocusNext(*node)) {
        // The neighbour takes the focus but keeps its own selected state, so removing a row
        // doesn't select another one.
        core.SetNodeState(*next, next->Selected, true);
        core.SetFocusedKey(next->Key);
    } else {
        // With no row left to take the focus, the key is emptied so that it doesn't name the
        // removed row.
        core.SetFocusedKey(std::string());
    }
    // Removing a row changes the sums above it. This runs last, when the tree already has its new
    // shape.
    core.ChangeValues([&](THLTreeNodes& nodes) { Finish(nodes); });
    return true;
}

} // namespace hl
