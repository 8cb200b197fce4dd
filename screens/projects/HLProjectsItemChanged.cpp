/*
 * Turns a broadcast change into one action for the project list and carries it out.
 * HLProjectsItemChangeAction only decides, from visibility, item type, state and the presence of a
 * number, and touches nothing. ItemChanged feeds it the list's present condition and maps the kind
 * it returns to calls on the core and the binding. The three flags of the action are used by the
 * refresh of a single project alone.
 */
#include "screens/projects/HLProjectsItemChanged.h"

#include "screens/projects/HLTreeProjects.h"

#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserFields.h"
#include "ui/lists/HLFuncsTreeList.h"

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
        // A client's change in this state keeps the default kind and is ignored.
        if (project) action.Kind = hlpcRefreshProject;
        break;
    default:
        // Takes the states not listed above, hlicsNew and the update states among them. A project
        // passes even without a number, a client does not.
        if (!project && !hasNumber) break;
        action.Kind = project ? hlpcRefreshProject : hlpcRefreshClient;
        break;
    }
    if (action.Kind == hlpcRefreshProject || action.Kind == hlpcRefreshClient) {
        action.ReSort = true;
        // hlicsNew gives all three flags, and so does hlicsUpdateAndSelect.
        // hlicsUpdateAndKeepSelection gives ReSort alone, which lets a row change its place while
        // the user's selection stays.
        action.ClearSel = state != hlicsUpdateAndKeepSelection;
        action.SelectItem = state == hlicsNew || state == hlicsUpdateAndSelect;
    }
    return action;
}

void THLProjectsItemChangedReceiver::ItemChanged(THLItemType itemtype, THLItemChangedState& itemstate,
                                                 const std::string& guid_nr, const std::string&,
                                                 const THLItemChangedReceiver*) {
    const bool visible = IsVisible();
    const THLProjectsItemChangeAction action =
        HLProjectsItemChangeAction(visible, fCore.IsInitialized(), itemtype, itemstate, !guid_nr.empty());
    const auto answer = [&] {
        switch (action.Kind) {
        case hlpcIgnore:
            break;
        case hlpcUpdateUserdefs: // the changed definitions read again, the header made anew with their captions
            // Without a connection the definitions and the header both stay as they are, so
            // captions and field lines keep matching.
            if (THLADConnection* c = HLContextConnection(fBinding.List().Env.Context, fCore.Connection)) {
                fBinding.List().Env.UserFields = HLReadUserdefFieldLines("userfields_projects", *c);
                fCore.CreateHeader();
            }
            break;
        case hlpcReread:
        case hlpcRefreshClient:
            fCore.Read();
            break;
        case hlpcGoto:
            fBinding.SelectNr(fCore, guid_nr);
            break;
        case hlpcRemoveNode:
            if (fCore.IsFetching())
                fCore.Read();
            else
                fBinding.RemoveNr(fCore, guid_nr);
            break;
        case hlpcDisplayStatus:
            fCore.DisplayStatus();
            break;
        case hlpcRefreshProject:
            fBinding.RefreshProject(fCore, guid_nr, action.ReSort, action.ClearSel, action.SelectItem);
            break;
        }
    };
    // Leaves before Wrap, so that an ignored change does not make the widget go through a change
    // of its rows.
    if (action.Kind == hlpcIgnore) return;
    // Removing a row is a row operation of the list (the views keep their selection and position); the other
    // answers change the rows as a whole.
    if (action.Kind != hlpcRemoveNode)
        Wrap(answer);
    else
        answer();
}

} // namespace hl
