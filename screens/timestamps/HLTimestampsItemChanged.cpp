#include "screens/timestamps/HLTimestampsItemChanged.h"

#include "screens/timestamps/HLTreeTimestampsRefresh.h"

namespace hl {

THLTimestampsItemChangeAction HLTimestampsItemChangeAction(bool visible, bool initialized, THLItemType type,
                                                           THLItemChangedState state) {
    THLTimestampsItemChangeAction action;
    if (!visible || !initialized || state == hlicsHandled) return action;
    if (type == hlitProject) {
        if (state == hlicsDelete) action.Kind = hltcRemoveProjectNodes;
        return action;
    }
    if (type != hlitTimestamp) return action;
    switch (state) {
    case hlicsRereadList:
        action.Kind = hltcReread;
        break;
    case hlicsGoto:
        action.Kind = hltcGoto;
        break;
    case hlicsDelete:
        action.Kind = hltcRemoveNode;
        break;
    case hlicsDisplayStatus:
        action.Kind = hltcDisplayStatus;
        break;
    default:
        action.Kind = hltcRefreshEntry;
        action.ReSort = true;
        action.ClearSel = state != hlicsUpdateAndKeepSelection;
        action.SelectItem = state == hlicsNew || state == hlicsUpdateAndSelect;
        break;
    }
    return action;
}

void HLTimestampsAnswerItemChanged(TqdHLListCore& core, THLTimestampsListBinding& binding,
                                   TqdHLTreeTimestampsCommands& commands, bool visible, THLItemType type,
                                   THLItemChangedState state, const std::string& guid_nr) {
    const THLTimestampsItemChangeAction action =
        HLTimestampsItemChangeAction(visible, core.IsInitialized(), type, state);
    switch (action.Kind) {
    case hltcIgnore:
        break;
    case hltcRemoveProjectNodes:
        commands.DeleteNodeByProjectNr(guid_nr);
        break;
    case hltcReread:
        if (commands.Seams.Read)
            commands.Seams.Read(std::string());
        else
            core.Read();
        commands.RecalcGroupSum();
        break;
    case hltcGoto:
        binding.SelectTimes_Nr(guid_nr);
        break;
    case hltcRemoveNode:
        commands.DeleteNodeByNr(guid_nr);
        break;
    case hltcDisplayStatus:
        core.DisplayStatus();
        break;
    case hltcRefreshEntry:
        binding.AddTimeStamp(guid_nr, action.ReSort, action.ClearSel, action.SelectItem);
        commands.RecalcGroupSum();
        break;
    }
}

} // namespace hl
