#pragma once
// How a time-entry list answers the item-changed broadcast: what it does for each item type and change state.
#include "model/HLItemChanged.h"

#include <functional>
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

// A time-entry list of a window as a receiver of the broadcast, so that a change made elsewhere refreshes it. With
// commands it answers as HLTimestampsAnswerItemChanged; without (a plain list of a dialog) the entry's row is read
// again or removed through the binding, a deleted project's rows go with a new read. While a background read
// fetches, a change of rows asks a new read instead (the rows on their way may predate the change). The core, the
// binding and the commands must outlive the receiver.
class THLTimestampsItemChangedReceiver : public THLItemChangedReceiver {
public:
    THLTimestampsItemChangedReceiver(TqdHLListCore& core, THLTimestampsListBinding& binding,
                                     TqdHLTreeTimestampsCommands* commands = nullptr)
        : fCore(core), fBinding(binding), fCommands(commands) {}
    void ItemChanged(THLItemType itemtype, THLItemChangedState& itemstate, const std::string& guid_nr,
                     const std::string& Data, const THLItemChangedReceiver* SelfControl) override;
    std::function<bool()> IsVisible = [] { return true; }; // the list is shown
    // How the list's widget follows a change of the rows (it shows its state afterwards); by default the change
    // alone.
    std::function<void(const std::function<void()>& change)> Wrap = [](const std::function<void()>& change) {
        change();
    };

private:
    TqdHLListCore& fCore;
    THLTimestampsListBinding& fBinding;
    TqdHLTreeTimestampsCommands* fCommands;
};

} // namespace hl
