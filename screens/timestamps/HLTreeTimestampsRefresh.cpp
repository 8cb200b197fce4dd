#include "screens/timestamps/HLTreeTimestampsRefresh.h"

#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"

#include <algorithm>
#include <set>

namespace hl {

namespace {

template <class TNodes>
auto FindEntry(TNodes& nodes, const std::string& times_nr) -> typename decltype(nodes.All())::value_type {
    for (auto* n : nodes.All()) {
        const TTimestampRec* rec = HLTimestampRecOf(n);
        if (rec && rec->nodetype == nttsTimestamp && rec->times_nr == times_nr) return n;
    }
    return nullptr;
}

// The footer row stays the last top-level row, and goes with the last entry; each change is a row of its own.
void RenewFooter(TqdHLListCore& core, const TqdHLTreeTimestampsBase& list, THLTreeNodes& nodes) {
    const auto& top = nodes.Root().Children;
    const auto footer =
        std::find_if(top.begin(), top.end(), [](const auto& n) { return n->Kind == nttsTimestampTotal; });
    const bool present = footer != top.end();
    const bool wanted = top.size() > (present ? 1U : 0U) && list.OptionsExt.Contains(hltsShowFooter);
    if (present && wanted && footer + 1 == top.end()) return; // in its place
    if (present) core.RemoveNode(**footer);
    if (wanted) HLTimestampsFillFooter(*core.InsertNode(nodes.Root(), {}));
}

} // namespace

const THLTreeNode* THLTimestampsListBinding::AddTimeStamp(const std::string& times_nr, bool ReSort, bool ClearSel,
                                                          bool SelectItem) {
    if (times_nr.empty()) return nullptr;
    if (fCore.IsFetching()) {
        // The rows on their way may predate the change: a newer read of the whole list supersedes them.
        fCore.Read();
        return nullptr;
    }
    // A read of one row: the window applies its filters first and follows the rows after it, as for a read.
    fCore.ReadStarted();
    TakeLookups();
    const THLTreeNode* result = nullptr;
    fList.SortDirection = fCore.Header().SortDirection;
    const THLListSQL sql = fList.BuildSQL(times_nr);
    THLDBQueryPtr q;
    try {
        q = HLDBOpenSql(fCore.Connection, sql.SQL, sql.Params, true);
    } catch (const std::exception&) {
        q.reset(); // shown by the database core; a failed read leaves the list as it was
    }
    // The entry's row comes, goes, moves or changes as a row of the list; the texts and sums of the rows change
    // with it.
    if (q)
        fCore.ChangeValues([&](THLTreeNodes& nodes) {
            std::set<const THLTreeNode*> known;
            for (const THLTreeNode* n : nodes.All()) known.insert(n);
            THLTreeNode* node = FindEntry(nodes, times_nr);
            q->First();
            if (!q->Eof()) {
                THLTimestampsTreeBuilder builder(fList, nodes, *fServices);
                builder.AddNode = [this](THLTreeNode& parent) { return fCore.InsertNode(parent, {}); };
                builder.FindRunningValues(*q);
                THLTreeNode* parent = builder.GroupFor(*q);
                if (!node)
                    node = fCore.InsertNode(*parent, {});
                else if (node->Parent != parent)
                    fCore.MoveNode(*node, *parent);
                builder.FillEntryNode(*node, *q);
                result = node;
            } else if (node) {
                // Deleted, or outside the filters now.
                if (const THLTreeNode* next = fCore.RemoveNodeAndFocusNext(*node)) {
                    fCore.SetNodeState(*next, next->Selected, true);
                    fCore.SetFocusedKey(next->Key);
                } else {
                    fCore.SetFocusedKey(std::string());
                }
            }
            RenewFooter(fCore, fList, nodes);
            HLTimestampsRecalcGroupSum(nodes, Totals);
            for (THLTreeNode* n : nodes.All()) {
                HLTimestampsFillNodeTexts(fList, fCtx, *n);
                if (!known.contains(n)) n->Expanded = !n->Children.empty();
            }
        });
    if (ReSort && fCore.HasSortColumn()) fCore.SortLoaded();
    if (ClearSel) fCore.ClearSelection();
    if (SelectItem && result) SelectTimes_Nr(times_nr);
    fCore.DisplayStatus();
    fCore.ReadFinished();
    return result;
}

bool THLTimestampsListBinding::SelectTimes_Nr(const std::string& times_nr) {
    const THLTreeNode* node = times_nr.empty() ? nullptr : FindEntry(fCore.Nodes(), times_nr);
    if (!node) return false;
    fCore.ClearSelection(true);
    fCore.SetNodeState(*node, true, true);
    fCore.SetFocusedKey(times_nr);
    fCore.ExpandParents(node);
    return true;
}

void HLTimestampsConnectRefresh(TqdHLTreeTimestampsCommands& commands, THLTimestampsListBinding& binding,
                                THLTimestampsRowsChange wrap) {
    commands.Area.AddTimeStamp = [&binding, wrap = std::move(wrap)](const std::string& times_nr) {
        const auto refresh = [&] { binding.AddTimeStamp(times_nr, true, false, false); };
        if (wrap)
            wrap(refresh);
        else
            refresh();
    };
    // The start/stop column's hint follows the running entry the commands know.
    binding.CellContext().RunningEntry = [&commands] {
        return std::pair(commands.Facts.RunningProject_Nr, commands.Facts.RunningTodo_Nr);
    };
}

} // namespace hl
