#pragma once
// How the project list answers the item-changed broadcast: what it does for a project or a client and each change
// state.
#include "model/HLItemChanged.h"

#include <cstdint>

namespace hl {

enum THLProjectsItemChangeKind : std::uint8_t {
    hlpcIgnore,
    hlpcReread,     // the whole list
    hlpcGoto,       // clear the selection, select the project or client
    hlpcRemoveNode, // the project's or the client's row
    hlpcDisplayStatus,
    hlpcUpdateUserdefs, // the captions of the user-field columns
    hlpcRefreshProject, // the one project read again (RefreshProject) with the flags below
    hlpcRefreshClient,  // the one client read again with the flags below
};

struct THLProjectsItemChangeAction {
    THLProjectsItemChangeKind Kind = hlpcIgnore;
    bool ReSort = false, ClearSel = false, SelectItem = false;
    friend bool operator==(const THLProjectsItemChangeAction&, const THLProjectsItemChangeAction&) = default;
};

// Nothing unless the list is visible and initialised and the change is not handled yet; other item types than
// projects and clients are not answered, nor a client change without a number.
THLProjectsItemChangeAction HLProjectsItemChangeAction(bool visible, bool initialized, THLItemType type,
                                                       THLItemChangedState state, bool hasNumber = true);

} // namespace hl
