#include "screens/history/HLHistoryRefresh.h"

#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "screens/history/HLTreeHistory.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <cmath>

namespace hl {

namespace {

const THistoryRec* RecordOf(const THLTreeNode& node) {
    return std::any_cast<THistoryRec>(&node.Record);
}

// The first entry row of the day and the project, in tree order.
THLTreeNode* FirstEntryOf(THLTreeNodes& nodes, TDateTime day, const std::string& project_nr) {
    for (THLTreeNode* node : nodes.All()) {
        const THistoryRec* rec = node->Kind == nthHistory ? RecordOf(*node) : nullptr;
        if (rec && std::trunc(rec->itemdate) == day && rec->Project_Nr == project_nr) return node;
    }
    return nullptr;
}

std::string FieldText(THLDataSet& row, const char* name) {
    THLDBField* f = row.FindField(name);
    return f && !f->IsNull() ? f->AsString() : std::string();
}

} // namespace

const THLTreeNode* HLAddHistoryEntry(TqdHLListCore& core, const THLHistoryListDefinition& definition,
                                     THLADConnection& connection, const std::string& history_nr, bool resort,
                                     bool clearSel, bool selectItem) {
    if (history_nr.empty()) return nullptr;
    const THLListSQL sql = definition.BuildEntrySQL(core, history_nr);
    THLDBQueryPtr row;
    try {
        row = HLDBOpenSql(&connection, sql.SQL, sql.Params, true);
    } catch (const std::exception&) {
        return core.Nodes().Find(history_nr); // the error was shown
    }
    if (!row) return core.Nodes().Find(history_nr);
    core.ChangeRows([&] {
        THLTreeNodes& nodes = core.ChangingNodes();
        THLTreeNode* old = nodes.Find(history_nr);
        if (row->Eof()) {
            if (old) HLDeleteNodeAndFocusNext(nodes, old);
            return;
        }
        THLDBField* date = row->FindField("itemdate");
        const TDateTime day = date && !date->IsNull() ? std::trunc(date->AsDateTime()) : 0;
        THLTreeNode* sibling = FirstEntryOf(nodes, day, FieldText(*row, "project_nr"));
        THLHistoryTreeBuilder builder(nodes, definition.RowTextOptions(), definition.User());
        builder.Continue(sibling ? sibling->Parent.get() : nullptr);
        THLTreeNode* fresh = builder.AddItem(*row);
        if (!old) return;
        if (fresh && fresh->Parent.get() == old->Parent.get()) {
            // The same project row: the row keeps its place and takes the entry as now stored.
            old->Values = fresh->Values;
            old->Record = std::move(fresh->Record);
            auto& children = fresh->Parent->Children;
            children.pop_back();
            return;
        }
        HLDeleteNodeAndFocusNext(nodes, old);
    });
    const THLTreeNode* node = core.Nodes().Find(history_nr);
    core.ExpandParents(node);
    if (resort && core.HasSortColumn()) core.SortLoaded();
    if (clearSel) core.ClearSelection();
    if (selectItem && node) {
        core.SetNodeState(*node, true, true);
        core.SetFocusedKey(history_nr);
    }
    core.DisplayStatus();
    return node;
}

bool HLDeleteHistoryNodeByNr(TqdHLListCore& core, const std::string& history_nr) {
    const THLTreeNode* node = core.Nodes().Find(history_nr);
    if (!node || node->Kind != nthHistory) return false;
    core.RemoveNodeAndFocusNext(*node);
    return true;
}

bool HLDeleteHistoryNodesByProjectNr(TqdHLListCore& core, const std::string& project_nr) {
    std::vector<std::string> keys;
    for (const THLTreeNode* node : core.Nodes().All()) {
        const THistoryRec* rec = node->Kind == nthHistory ? RecordOf(*node) : nullptr;
        if (rec && rec->Project_Nr == project_nr) keys.push_back(node->Key);
    }
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) HLDeleteHistoryNodeByNr(core, *key);
    return !keys.empty();
}

bool HLHistoryProgressDue(int position, int count) {
    return position % 100 == 0 || (count < 1000 && position % 10 == 0);
}

THLHistoryItemChangeAction HLHistoryItemChangeAction(bool visible, bool initialized, THLItemType type,
                                                     THLItemChangedState state) {
    THLHistoryItemChangeAction action;
    if (!visible || !initialized || state == hlicsHandled) return action;
    if (type == hlitProject) {
        if (state == hlicsDelete) action.Kind = hlhcRemoveProject;
        return action;
    }
    if (type != hlitHistory) return action;
    switch (state) {
    case hlicsRereadList:
        action.Kind = hlhcReread;
        break;
    case hlicsGoto:
        action.Kind = hlhcGoto;
        break;
    case hlicsDelete:
        action.Kind = hlhcRemoveEntry;
        break;
    case hlicsDisplayStatus:
        action.Kind = hlhcDisplayStatus;
        break;
    default:
        action.Kind = hlhcAddHistoryEntry;
        action.ClearSel = state != hlicsUpdateAndKeepSelection;
        action.SelectItem = state == hlicsUpdateAndSelect;
        break;
    }
    return action;
}

void THLHistoryItemChangedReceiver::ItemChanged(THLItemType itemtype, THLItemChangedState& itemstate,
                                                const std::string& guid_nr, const std::string&,
                                                const THLItemChangedReceiver*) {
    const bool visible = IsVisible();
    const THLHistoryItemChangeAction action =
        HLHistoryItemChangeAction(visible, fCore.IsInitialized(), itemtype, itemstate);
    if (action.Kind == hlhcIgnore) return;
    const auto answer = [&] {
        switch (action.Kind) {
        case hlhcIgnore:
            break;
        case hlhcReread:
            fCore.Read();
            break;
        case hlhcGoto:
            fCore.ClearSelection(true);
            if (const THLTreeNode* node = fCore.Nodes().Find(guid_nr)) {
                fCore.ExpandParents(node);
                fCore.SetNodeState(*node, true, true);
                fCore.SetFocusedKey(guid_nr);
            }
            fCore.DisplayStatus();
            break;
        case hlhcRemoveEntry:
            HLDeleteHistoryNodeByNr(fCore, guid_nr);
            fCore.DisplayStatus();
            break;
        case hlhcRemoveProject:
            HLDeleteHistoryNodesByProjectNr(fCore, guid_nr);
            fCore.DisplayStatus();
            break;
        case hlhcDisplayStatus:
            fCore.DisplayStatus();
            break;
        case hlhcAddHistoryEntry:
            HLAddHistoryEntry(fCore, fDefinition, fConnection, guid_nr, true, action.ClearSel, action.SelectItem);
            break;
        }
    };
    Wrap(answer);
}

} // namespace hl
