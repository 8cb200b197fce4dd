#include "screens/timestamps/HLTimestampsItemChanged.h"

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

} // namespace hl
