#pragma once
// How a time-entry list answers the item-changed broadcast: what it does for each item type and change state.
#include "model/HLItemChanged.h"

#include <string>

namespace hl {

enum THLTimestampsItemChangeKind : std::uint8_t {
    hltcIgnore,
    hltcRemoveProjectNodes, // every entry of the project
    hltcReread,             // the whole list
    hltcGoto,               // clear the selection, select the entry
    hltcRemoveNode,         // the entry's node
    hltcDisplayStatus,
    hltcRefreshEntry, // AddTimeStamp with the flags below
};
struct THLTimestampsItemChangeAction {
    THLTimestampsItemChangeKind Kind = hltcIgnore;
    bool ReSort = false, ClearSel = false, SelectItem = false;
    friend bool operator==(const THLTimestampsItemChangeAction&, const THLTimestampsItemChangeAction&) = default;
};

class TqdHLListCore;
class THLTimestampsListBinding;
class TqdHLTreeTimestampsCommands;

// Nothing unless the list is visible and initialised and the change is not handled yet.
THLTimestampsItemChangeAction HLTimestampsItemChangeAction(bool visible, bool initialized, THLItemType type,
                                                           THLItemChangedState state);

// Answers a broadcast on the list: removes the project's or the entry's rows, reads the list again, selects the
// entry, refreshes the status or reads the one entry again into its group.
void HLTimestampsAnswerItemChanged(TqdHLListCore& core, THLTimestampsListBinding& binding,
                                   TqdHLTreeTimestampsCommands& commands, bool visible, THLItemType type,
                                   THLItemChangedState state, const std::string& guid_nr);

} // namespace hl
