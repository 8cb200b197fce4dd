#include "screens/projects/HLProjectsItemChanged.h"

namespace hl {

THLProjectsItemChangeAction HLProjectsItemChangeAction(bool visible, bool initialized, THLItemType type,
                                                       THLItemChangedState state, bool hasNumber) {
    THLProjectsItemChangeAction action;
    if (!visible || !initialized || state == hlicsHandled) return action;
    if (type != hlitProject && type != hlitClient) return action;
    const bool project = type == hlitProject;
    switch (state) {
    case hlicsRereadList:
        if (project)
            action.Kind = hlpcReread;
        else if (hasNumber)
            action.Kind = hlpcRefreshClient;
        break;
    case hlicsGoto:
        action.Kind = hlpcGoto;
        break;
    case hlicsDelete:
        action.Kind = hlpcRemoveNode;
        break;
    case hlicsDisplayStatus:
        action.Kind = hlpcDisplayStatus;
        break;
    case hlicsUpdateColumnHeaderUserdefs:
        if (project)
            action.Kind = hlpcUpdateUserdefs;
        else if (hasNumber)
            action.Kind = hlpcRefreshClient;
        break;
    case hlicsOpenDialogEdit:
        if (project) action.Kind = hlpcRefreshProject;
        break;
    default:
        if (!project && !hasNumber) break;
        action.Kind = project ? hlpcRefreshProject : hlpcRefreshClient;
        break;
    }
    if (action.Kind == hlpcRefreshProject || action.Kind == hlpcRefreshClient) {
        action.ReSort = true;
        action.ClearSel = state != hlicsUpdateAndKeepSelection;
        action.SelectItem = state == hlicsNew || state == hlicsUpdateAndSelect;
    }
    return action;
}

} // namespace hl
