/*
 * Keeps the project items list in step with item-changed broadcasts. The receiver drops a
 * broadcast that is already handled or that reaches a list not initialised or not shown; otherwise
 * it reads the list again through the core, changes the focus, or takes deleted rows out in place.
 * Taking rows out runs inside ChangeRows and ends with the binding summing the groups again, so
 * the group amounts match the rows that are left.
 */
#include "screens/prices/HLProjectItemsItemChanged.h"

#include "screens/prices/HLTreeProjectItems.h"

namespace hl {

int HLProjectItemsDeleteRows(TqdHLListCore& core, THLProjectItemsBinding& binding,
                             const std::function<bool(const TProjectItemRec&)>& which) {
    int removed = 0;
    core.ChangeRows([&] {
        THLTreeNodes& nodes = core.ChangingNodes();
        // Erasing a row frees its node and may free its parents too, so the walk over All() cannot
        // go on from there. It starts anew after each removal until a full pass finds no match:
        // three matching rows take four passes.
        for (bool again = true; again;) {
            again = false;
            for (THLTreeNode* n : nodes.All()) {
                const TProjectItemRec* r = THLProjectItemsBinding::ItemOf(*n);
                if (!r || !which(*r)) continue;
                THLTreeNode* parent = n->Parent.get();
                std::erase_if(parent->Children, [n](const THLTreeNodeOwner& c) { return c.get() == n; });
                HLDeleteEmptyParentNodes(nodes, parent);
                ++removed;
                again = true;
                break;
            }
        }
        // A footer alone stays not.
        auto& top = nodes.Root().Children;
        if (top.size() == 1 && top.front()->Kind == ntpiFooter) top.clear();
    });
    if (removed > 0) binding.RecalcGroupSum(core);
    return removed;
}

void THLProjectItemsItemChangedReceiver::ItemChanged(THLItemType itemtype, THLItemChangedState& itemstate,
                                                     const std::string& guid_nr, const std::string&,
                                                     const THLItemChangedReceiver*) {
    if (!fCore.IsInitialized() || itemstate == hlicsHandled || !IsVisible()) return;
    if (itemtype == hlitProject) {
        // Other changes of a project leave the rows as they are.
        if (itemstate == hlicsDelete)
            HLProjectItemsDeleteRows(fCore, fBinding,
                                     [&guid_nr](const TProjectItemRec& r) { return r.project_nr == guid_nr; });
        return;
    }
    if (itemtype != hlitProjectItem) return;
    switch (itemstate) {
    case hlicsRereadList:
    case hlicsUpdateColumnHeaderUserdefs:
        fCore.Read(fCore.FocusedKey());
        break;
    case hlicsGoto:
        if (const THLTreeNode* node = fCore.Nodes().Find(guid_nr)) {
            fCore.ClearSelection(true);
            fCore.SetNodeState(*node, true, true);
            fCore.SetFocusedKey(guid_nr);
            fCore.ExpandParents(node);
        }
        break;
    case hlicsDelete:
        HLProjectItemsDeleteRows(fCore, fBinding,
                                 [&guid_nr](const TProjectItemRec& r) { return r.ProjectItem_Nr == guid_nr; });
        break;
    case hlicsDisplayStatus:
        fCore.DisplayStatus();
        break;
    default: {
        // The item read again with the list: selected after "update and select", else the selection kept or not.
        const std::string keep = itemstate == hlicsUpdateAndSelect          ? guid_nr
                                 : itemstate == hlicsUpdateAndKeepSelection ? fCore.FocusedKey()
                                                                            : std::string();
        // The key is empty for states such as hlicsNew; the list is then read without naming a row
        // to return to.
        fCore.Read(keep);
        break;
    }
    }
}

} // namespace hl
