#include "screens/projects/HLTreeProjects.h"

#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/projects/HLProjectsSums.h"

namespace hl {

void THLProjectsListBinding::DeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns) {
    fList.DeclareColumns(columns, core.Dpi);
}

THLListSQL THLProjectsListBinding::BuildSQL(const TqdHLListCore& core) {
    fList.TakeCoreState(core);
    return fList.BuildSQL();
}

void THLProjectsListBinding::BeginRows(TqdHLListCore& core) {
    fBuilder = std::make_unique<THLProjectsTreeBuilder>(fList, core.ChangingNodes(), fServices);
}

// The core adds a node per query row; the builder makes the rows of the tree itself (a query row is a project with
// one of its assignments), so the core's nodes go to a scratch parent that each row empties again.
THLTreeNode* THLProjectsListBinding::ParentOfRow(TqdHLListCore&, THLDataSet&) {
    fScratch.Children.clear();
    return &fScratch;
}

void THLProjectsListBinding::FillNode(TqdHLListCore&, THLTreeNode&, THLDataSet& row) {
    fBuilder->AddItem(row);
}

void THLProjectsListBinding::Finish(THLTreeNodes& nodes) {
    HLProjectsRecalcTotals(nodes, fList.OptionsExt().Contains(hlpoShowUsers));
    HLProjectsFillTexts(fList, fCtx, nodes);
}

void THLProjectsListBinding::EndRows(TqdHLListCore& core) {
    fScratch.Children.clear();
    if (!fBuilder) return;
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
    fBuilder->AddTotalRow();
    Counts = fBuilder->Counts;
    DoubleAssignment = fBuilder->DoubleAssignment;
    fBuilder.reset();
    Finish(core.ChangingNodes());
}

bool THLProjectsListBinding::Read(TqdHLListCore& core, const std::string& project_nr) {
    if (!fList.User().LoggedIn()) return false;
    if (!core.IsInitialized()) core.Initialize(0);
    if (!DisplayDataWithoutMaster && !IsValidGUID(fList.MasterClient_Nr) &&
        !IsValidGUID(fList.MasterParentProject_Nr)) {
        core.CancelRead();
        core.ChangeRows([&] { core.ChangingNodes().Clear(); });
        core.DisplayStatus();
        return false;
    }
    const bool allExpanded = HLAreAllNodesExpanded(core.Nodes());
    const std::string keep = project_nr == HLAllZeroGuid ? std::string() : project_nr;
    if (!core.ReadNow(keep)) return false; // the error was shown
    const auto& top = core.Nodes().Root().Children;
    if (top.empty()) return true;
    if (allExpanded || top.size() < 3 || !fList.FilterText.empty() || IsValidGUID(fList.MasterClient_Nr))
        core.SetNodeExpanded(*top.front(), true);
    core.ExpandParents(core.Nodes().Find(core.FocusedKey()));
    return true;
}

const THLTreeNode* THLProjectsListBinding::RefreshProject(TqdHLListCore& core, const std::string& project_nr,
                                                          bool ReSort, bool ClearSel, bool SelectItem) {
    if (project_nr.empty()) return nullptr;
    if (core.IsFetching()) {
        // The rows on their way may predate the change: a newer read of the whole list supersedes them.
        core.Read();
        return nullptr;
    }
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
            THLProjectsTreeBuilder builder(fList, nodes, fServices);
            builder.Counts = Counts;
            q->First();
            result = builder.RefreshProject(*q, project_nr);
            Counts = builder.Counts;
            Finish(nodes);
        });
    if (ReSort && core.HasSortColumn()) core.SortLoaded();
    if (ClearSel) core.ClearSelection();
    if (SelectItem && result) SelectNr(core, project_nr);
    core.DisplayStatus();
    core.ReadFinished();
    return result;
}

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
        core.SetNodeState(*next, next->Selected, true);
        core.SetFocusedKey(next->Key);
    } else {
        core.SetFocusedKey(std::string());
    }
    core.ChangeValues([&](THLTreeNodes& nodes) { Finish(nodes); });
    return true;
}

} // namespace hl
