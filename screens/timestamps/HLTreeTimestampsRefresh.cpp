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

// Moves the node as last child under the new parent; the rows its old parent leaves empty go.
void MoveNode(THLTreeNodes& nodes, THLTreeNode& node, THLTreeNode& parent) {
    THLTreeNode* old = node.Parent;
    auto& siblings = old->Children;
    const auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == &node; });
    std::unique_ptr<THLTreeNode> owned = std::move(*it);
    siblings.erase(it);
    owned->Parent = &parent;
    parent.Children.push_back(std::move(owned));
    HLDeleteEmptyParentNodes(nodes, old);
}

// The footer row stays the last top-level row, and goes with the last entry.
void RenewFooter(const TqdHLTreeTimestampsBase& list, THLTreeNodes& nodes) {
    auto& top = nodes.Root().Children;
    std::erase_if(top, [](const auto& n) { return n->Kind == nttsTimestampTotal; });
    HLTimestampsAddFooter(list, nodes);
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
    const THLTreeNode* result = nullptr;
    fList.SortDirection = fCore.Header.SortDirection;
    const THLListSQL sql = fList.BuildSQL(times_nr);
    THLDBQueryPtr q;
    try {
        q = HLDBOpenSql(fCore.Connection, sql.SQL, sql.Params, true);
    } catch (const std::exception&) {
        q.reset(); // shown by the database core; a failed read leaves the list as it was
    }
    // The entry's row, its group and the sums change in one announcement.
    if (q)
        fCore.ChangeRows([&] {
            THLTreeNodes& nodes = fCore.ChangingNodes();
            std::set<const THLTreeNode*> known;
            for (const THLTreeNode* n : nodes.All()) known.insert(n);
            if (ClearSel)
                for (THLTreeNode* n : nodes.All()) n->Selected = false;
            THLTreeNode* node = FindEntry(nodes, times_nr);
            q->First();
            if (!q->Eof()) {
                THLTimestampsTreeBuilder builder(fList, nodes, fServices);
                builder.FindRunningValues(*q);
                THLTreeNode* parent = builder.GroupFor(*q);
                if (!node)
                    node = parent->Add({});
                else if (node->Parent != parent)
                    MoveNode(nodes, *node, *parent);
                builder.FillEntryNode(*node, *q);
                result = node;
            } else if (node) {
                // Deleted, or outside the filters now.
                if (THLTreeNode* next = HLDeleteNodeAndFocusNext(nodes, node)) {
                    next->Focused = true;
                    fCore.SetFocusedKey(next->Key);
                } else {
                    fCore.SetFocusedKey(std::string());
                }
            }
            RenewFooter(fList, nodes);
            HLTimestampsRecalcGroupSum(nodes, Totals);
            for (THLTreeNode* n : nodes.All()) {
                HLTimestampsFillNodeTexts(fList, fCtx, *n);
                if (!known.contains(n)) n->Expanded = !n->Children.empty();
            }
        });
    const int column = fCore.Header.SortColumn;
    if (ReSort && column >= 0 && column < static_cast<int>(fCore.Columns.size())) fCore.SortLoaded();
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
}

} // namespace hl
