#pragma once
// How the project list answers the item-changed broadcast: what it does for a project or a client and each change
// state.
#include "model/HLItemChanged.h"

#include <cstdint>
#include <functional>
#include <string>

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

class TqdHLListCore;
class THLProjectsListBinding;

// A project list as a receiver of the broadcast, so that a change made elsewhere refreshes it: the one project read
// again in place, its row removed or selected, the list read again (also for a client's change, as the list reads
// no single client) or the status shown again. While a background read fetches, a change
// of rows asks a new read instead. The core and the binding must outlive the receiver.
class THLProjectsItemChangedReceiver : public THLItemChangedReceiver {
public:
    THLProjectsItemChangedReceiver(TqdHLListCore& core, THLProjectsListBinding& binding)
        : fCore(core), fBinding(binding) {}
    void ItemChanged(THLItemType itemtype, THLItemChangedState& itemstate, const std::string& guid_nr,
                     const std::string& Data, const THLItemChangedReceiver* SelfControl) override;
    std::function<bool()> IsVisible = [] { return true; }; // the list is shown
    // How the list's widget follows a change of the rows; by default the change alone.
    std::function<void(const std::function<void()>& change)> Wrap = [](const std::function<void()>& change) {
        change();
    };

private:
    TqdHLListCore& fCore;
    THLProjectsListBinding& fBinding;
};

} // namespace hl
