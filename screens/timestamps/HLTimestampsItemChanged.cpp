/*
 * Turns a broadcast change of a project or time entry into an action on the list and carries it
 * out. One function without side effects picks the action from visibility, type and state. The
 * receiver uses it to drop what does not concern the list and to choose a route: a new read during
 * a fetch, the commands if there are any, else the binding alone.
 */
#include "screens/timestamps/HLTimestampsItemChanged.h"

#include "screens/timestamps/HLTreeTimestampsRefresh.h"
#include "ui/lists/HLFuncsTreeList.h"

namespace hl {

THLTimestampsItemChangeAction HLTimestampsItemChangeAction(bool visible, bool initialized, THLItemType type,
                                                           THLItemChangedState state) {
    THLTimestampsItemChangeAction action;
    if (!visible || !initialized || state == hlicsHandled) return action;
    // Of a project's changes only its deletion touches the rows; other states end here as ignored.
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
    // States not named above count as a change of the entry. hlicsNew gives ClearSel and
    // SelectItem both true, hlicsUpdateAndKeepSelection gives both false, and ReSort is true in
    // either case.
    default:
        action.Kind = hltcRefreshEntry;
        action.ReSort = true;
        action.ClearSel = state != hlicsUpdateAndKeepSelection;
        action.SelectItem = state == hlicsNew || state == hlicsUpdateAndSelect;
        break;
    }
    return action;
}

// Works out the action again from the same inputs, so it can also be called without the receiver.
void HLTimestampsAnswerItemChanged(TqdHLListCore& core, THLTimestampsListBinding& binding,
                                   TqdHLTreeTimestampsCommands& commands, bool visible, THLItemType type,
                                   THLItemChangedState state, const std::string& guid_nr) {
    THLTimestampsCommandBase rows(commands.Context());
    const THLTimestampsItemChangeAction action =
        HLTimestampsItemChangeAction(visible, core.IsInitialized(), type, state);
    switch (action.Kind) {
    case hltcIgnore:
        break;
    case hltcRemoveProjectNodes:
        rows.DeleteNodeByProjectNr(guid_nr);
        break;
    case hltcReread: // the sums follow the rows (the commands' AfterRead)
        commands.Services.Window.Read(core, std::string());
        break;
    case hltcGoto:
        binding.SelectTimes_Nr(guid_nr);
        break;
    case hltcRemoveNode:
        rows.DeleteNodeByNr(guid_nr);
        break;
    case hltcDisplayStatus:
        core.DisplayStatus();
        break;
    case hltcRefreshEntry:
        binding.AddTimeStamp(guid_nr, action.ReSort, action.ClearSel, action.SelectItem);
        // Summed after the entry is back in its group, since its values or its group may have
        // changed.
        rows.RecalcGroupSum();
        break;
    }
}

// Leaves itemstate as it came, not marked as handled, so that other lists can still answer the
// same change.
void THLTimestampsItemChangedReceiver::ItemChanged(THLItemType itemtype, THLItemChangedState& itemstate,
                                                   const std::string& guid_nr, const std::string&,
                                                   const THLItemChangedReceiver*) {
    const bool visible = IsVisible();
    const THLTimestampsItemChangeAction action =
        HLTimestampsItemChangeAction(visible, fCore.IsInitialized(), itemtype, itemstate);
    if (action.Kind == hltcIgnore) return;
    // Jumping to an entry and showing the status change no rows, so a running fetch does not turn
    // them into a new read.
    const bool rows = action.Kind == hltcRemoveProjectNodes || action.Kind == hltcRemoveNode ||
                      action.Kind == hltcRefreshEntry || action.Kind == hltcReread;
    // Captures locals by reference, so Wrap has to run it before returning and must not keep it
    // for later.
    const auto answer = [&] {
        if (rows && fCore.IsFetching()) {
            fCore.Read();
        } else if (fCommands) {
            HLTimestampsAnswerItemChanged(fCore, fBinding, *fCommands, visible, itemtype, itemstate, guid_nr);
        } else if (action.Kind == hltcRemoveProjectNodes || action.Kind == hltcReread) {
            // Without commands there is no removal by project, so the rows are read anew.
            fCore.Read();
        } else if (action.Kind == hltcGoto) {
            fBinding.SelectTimes_Nr(guid_nr);
        } else if (action.Kind == hltcDisplayStatus) {
            fCore.DisplayStatus();
        } else {
            // The entry read again: a deleted one is no longer found and loses its row.
            fBinding.AddTimeStamp(guid_nr, action.ReSort, action.ClearSel, action.SelectItem);
        }
    };
    // Removing rows is a row operation of the list (the views keep their selection and position); the other
    // answers change the rows as a whole.
    const bool removal =
        fCommands && !fCore.IsFetching() && (action.Kind == hltcRemoveProjectNodes || action.Kind == hltcRemoveNode);
    if (!removal) {
        Wrap(answer);
    } else {
        answer();
        // Wrap, which otherwise shows the list's state, is bypassed here, so the status is
        // refreshed directly.
        if (removal) fCore.DisplayStatus();
    }
}

} // namespace hl
