/*
 * Answers a broadcast record change in two steps: a decision without side effects, made from the
 * list's kind, then a switch that hands the resulting action to the core or to the rows object.
 * The free functions below hold what row implementations can share: rereading one record,
 * selecting a row and moving the focus after a removal. Nodes are changed inside ChangeRows;
 * sorting, selection and status follow after it.
 */
#include "screens/clients/HLClientsListChanges.h"

#include "data/HLFuncsDBCoreSQL.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <utility>

namespace hl {

THLRecordListChangeAction HLRecordListChangeAction(const THLRecordListKind& kind, bool visible, bool initialized,
                                                   THLItemType type, THLItemChangedState state) {
    THLRecordListChangeAction action;
    if (!visible || !initialized || state == hlicsHandled) return action;
    if (type != kind.Item) {
        // A record of another type matters only when a client is deleted: the contact list then
        // drops that client's rows, while the client list ignores changed contacts.
        if (kind.FollowsClientDeletes && type == hlitClient && state == hlicsDelete) action.Kind = hlrlRemoveClient;
        return action;
    }
    // The answers every kind gives; the new, reread and update states read the record again.
    static constexpr std::pair<THLItemChangedState, THLRecordListChangeKind> kAnswers[] = {
        {hlicsRereadList, hlrlReread},
        {hlicsGoto, hlrlGoto},
        {hlicsDelete, hlrlRemoveNode},
        {hlicsDisplayStatus, hlrlDisplayStatus},
        {hlicsUpdateColumnHeaderUserdefs, hlrlUpdateUserdefs},
    };
    for (const auto& [answered, kindOfAnswer] : kAnswers)
        if (state == answered) {
            action.Kind = kindOfAnswer;
            return action;
        }
    const bool rereads = state == hlicsNew || state == hlicsRereadItem || state == hlicsUpdateAndKeepSelection ||
                         state == hlicsUpdateAndSelect || state == hlicsUpdateAndClearSelection;
    // States left over here are ignored by the client list but refresh the record in the contact
    // list, whose kind sets RefreshesOnOtherStates.
    if (!rereads && !kind.RefreshesOnOtherStates) return action;
    action.Kind = hlrlRefreshRecord;
    action.ReSort = true;
    // hlicsUpdateAndSelect sets SelectItem and ClearSel, hlicsUpdateAndKeepSelection neither;
    // hlicsNew only clears the selection.
    action.SelectItem = state == hlicsUpdateAndSelect;
    action.ClearSel = state != hlicsUpdateAndKeepSelection;
    return action;
}

void THLRecordListReceiver::ItemChanged(THLItemType itemtype, THLItemChangedState& itemstate,
                                        const std::string& guid_nr, const std::string&, const THLItemChangedReceiver*) {
    const THLRecordListChangeAction action =
        HLRecordListChangeAction(fKind, IsVisible(), fCore.IsInitialized(), itemtype, itemstate);
    switch (action.Kind) {
    case hlrlIgnore:
        break;
    case hlrlReread:
        fCore.Read();
        break;
    case hlrlGoto:
        fRows.SelectNr(fCore, guid_nr);
        break;
    case hlrlRemoveNode:
        fRows.RemoveNr(fCore, guid_nr);
        break;
    case hlrlRemoveClient:
        fRows.RemoveClientNr(fCore, guid_nr);
        break;
    case hlrlDisplayStatus:
        fCore.DisplayStatus();
        break;
    case hlrlUpdateUserdefs:
        UpdateUserdefs();
        break;
    case hlrlRefreshRecord:
        fRows.RefreshRecord(fCore, guid_nr, action.ReSort, action.ClearSel, action.SelectItem);
        break;
    }
}

const THLTreeNode* HLRecordListRefresh(TqdHLListCore& core, const THLListSQL& sql,
                                       const std::function<THLTreeNode*(THLTreeNodes&, THLDataSet&)>& add,
                                       const std::function<void(THLTreeNodes&)>& remove, bool ReSort, bool ClearSel,
                                       const std::function<void()>& select) {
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
            q->First();
            if (!q->Eof()) result = add(nodes, *q);
            // Reached both when the statement returns no row and when add declines the row with
            // null. After a failed read this block is skipped, so no row is removed by mistake.
            if (!result) remove(nodes);
        });
    if (ReSort && core.HasSortColumn()) core.SortLoaded();
    // Clearing has to precede select, or it would wipe the selection just made.
    if (ClearSel) core.ClearSelection();
    if (select && result) select();
    core.DisplayStatus();
    return result;
}

bool HLRecordListSelect(TqdHLListCore& core, const THLTreeNode* node) {
    // The clearing comes before the null test, so it happens even when there is no row to select.
    core.ClearSelection(true);
    if (!node) return false;
    core.SetNodeState(*node, true, true);
    core.SetFocusedKey(node->Key);
    core.ExpandParents(node);
    return true;
}

void HLRecordListFocusAfterRemove(TqdHLListCore& core, const THLTreeNode* next) {
    if (next) {
        core.SetNodeState(*next, next->Selected, true);
        core.SetFocusedKey(next->Key);
    } else {
        // Without a next row the key is emptied, so it does not keep naming the removed row.
        core.SetFocusedKey(std::string());
    }
}

} // namespace hl
