/*
 * Keeps a loaded document list in step with single changes. A broadcast is first turned into a
 * plain decision without side effects, and the receiver then carries it out on the core's rows,
 * through Reread for the whole list or inside Wrap for single rows. A new or changed document is
 * queried alone and its row replaced, moved or removed. Rows are added and deleted inside
 * ChangeRows; sorting, selection and focus follow once the rows stand.
 */
#include "screens/documents/HLDocumentsRefresh.h"

#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "screens/documents/HLTreeDocuments.h"
#include "ui/lists/HLFuncsTreeList.h"

namespace hl {

const THLTreeNode* HLAddDocumentEntry(TqdHLListCore& core, THLDocumentsListDefinition& definition,
                                      THLADConnection& connection, const std::string& document_nr, bool resort,
                                      bool selectItem, bool clearSel) {
    if (document_nr.empty()) return nullptr;
    const THLListSQL sql = definition.BuildDocumentSQL(core, document_nr);
    THLDBQueryPtr row;
    try {
        row = HLDBOpenSql(&connection, sql.SQL, sql.Params, true);
    } catch (const std::exception&) {
        // A failed query says nothing about the document, so its row stays as loaded; a query that
        // succeeds but finds nothing removes the row further down.
        return core.Nodes().Find(document_nr); // the error was shown
    }
    if (!row) return core.Nodes().Find(document_nr);
    core.ChangeRows([&] {
        THLTreeNodes& nodes = core.ChangingNodes();
        // The old row is looked up before AddItem, because afterwards two rows can stand for the
        // same document.
        THLTreeNode* old = HLFindDocumentNode(nodes, document_nr);
        if (!row->Eof()) {
            THLDocumentsTreeBuilder builder(nodes, definition.Filter, definition.User());
            builder.UserName = definition.NameLookup(core);
            builder.Continue(*row);
            THLTreeNode* fresh = builder.AddItem(*row);
            if (old && fresh && fresh->Parent.get() == old->Parent.get()) {
                // The same group and folder: the row keeps its place and takes the document as now stored.
                old->Values = fresh->Values;
                old->Record = std::move(fresh->Record);
                // pop_back relies on AddItem having put the fresh row last among its parent's
                // children. Clearing old then keeps the surviving row from the deletion below.
                fresh->Parent->Children.pop_back();
                old = nullptr;
            }
        }
        // Here old is still set when the query found no document or when the fresh row went under
        // another parent.
        if (old) HLDeleteNodeAndFocusNext(nodes, old);
        HLRecalcDocumentGroupSum(nodes);
    });
    const THLTreeNode* node = core.Nodes().Find(document_nr);
    core.ExpandParents(node);
    if (resort && core.HasSortColumn()) core.SortLoaded();
    // Clearing comes before selecting, otherwise the document's row would lose its selection
    // again.
    if (clearSel) core.ClearSelection();
    if (selectItem && node) {
        core.SetNodeState(*node, true, true);
        core.SetFocusedKey(document_nr);
    }
    core.DisplayStatus();
    return node;
}

THLDocumentsItemChangeAction HLDocumentsItemChangeAction(bool visible, bool initialized, THLItemType type,
                                                         THLItemChangedState state) {
    THLDocumentsItemChangeAction action;
    if (!visible || !initialized || state == hlicsHandled) return action;
    if (type == hlitProject) {
        if (state == hlicsDelete) action.Kind = hldicRemoveProject;
        return action;
    }
    if (type != hlitDocument) return action;
    switch (state) {
    case hlicsRereadList:
        action.Kind = hldicReread;
        break;
    case hlicsGoto:
        action.Kind = hldicGoto;
        break;
    case hlicsDelete:
        action.Kind = hldicRemoveDocument;
        break;
    case hlicsDisplayStatus:
        action.Kind = hldicDisplayStatus;
        break;
    default:
        // hlicsUpdateAndSelect gives SelectItem and ClearSel both true,
        // hlicsUpdateAndKeepSelection gives both false, and the remaining states that get here
        // clear the selection without selecting the document.
        action.Kind = hldicAddDocument;
        action.SelectItem = state == hlicsUpdateAndSelect;
        action.ClearSel = state != hlicsUpdateAndKeepSelection;
        break;
    }
    return action;
}

void THLDocumentsItemChangedReceiver::ReadCore() {
    fCore.Read();
}

void THLDocumentsItemChangedReceiver::ItemChanged(THLItemType itemtype, THLItemChangedState& itemstate,
                                                  const std::string& guid_nr, const std::string&,
                                                  const THLItemChangedReceiver*) {
    const bool visible = IsVisible();
    const THLDocumentsItemChangeAction action =
        HLDocumentsItemChangeAction(visible, fCore.IsInitialized(), itemtype, itemstate);
    if (action.Kind == hldicIgnore) return;
    if (action.Kind == hldicReread) {
        Reread();
        return;
    }
    const auto answer = [&] {
        switch (action.Kind) {
        case hldicIgnore:
        case hldicReread:
            break;
        case hldicGoto:
            fCore.ClearSelection(true);
            // When the document is not loaded, the selection is cleared all the same and the focus
            // is left alone.
            if (const THLTreeNode* node = fCore.Nodes().Find(guid_nr)) {
                fCore.ExpandParents(node);
                fCore.SetNodeState(*node, true, true);
                fCore.SetFocusedKey(guid_nr);
            }
            break;
        case hldicRemoveDocument:
            fCore.ChangeRows([&] {
                THLTreeNodes& nodes = fCore.ChangingNodes();
                if (THLTreeNode* node = HLFindDocumentNode(nodes, guid_nr)) HLDeleteNodeAndFocusNext(nodes, node);
                HLRecalcDocumentGroupSum(nodes);
            });
            break;
        case hldicRemoveProject:
            fCore.ChangeRows([&] { HLDeleteDocumentNodesOfProject(fCore.ChangingNodes(), guid_nr); });
            break;
        case hldicDisplayStatus:
            break;
        case hldicAddDocument:
            HLAddDocumentEntry(fCore, fDefinition, fConnection, guid_nr, true, action.SelectItem, action.ClearSel);
            // Returns past the DisplayStatus below, as HLAddDocumentEntry shows the status itself
            // after its changes.
            return;
        }
        fCore.DisplayStatus();
    };
    // The lambda holds action and guid_nr by reference, so Wrap has to call it before returning
    // and must not keep it for later.
    Wrap(answer);
}

} // namespace hl
