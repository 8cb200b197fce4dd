#pragma once
// How the user list answers the item-changed broadcast of a user: the list read again, the user selected, his row
// removed, the status shown again, or the one user read again in place (selected after "new" and "update and
// select", the selection kept after "update and keep selection").
#include "model/HLItemChanged.h"

#include <functional>
#include <string>

namespace hl {

class TqdHLListCore;
class THLUsersListBinding;

// The core and the binding must outlive the receiver.
class THLUsersItemChangedReceiver : public THLItemChangedReceiver {
public:
    THLUsersItemChangedReceiver(TqdHLListCore& core, THLUsersListBinding& binding) : fCore(core), fBinding(binding) {}
    void ItemChanged(THLItemType itemtype, THLItemChangedState& itemstate, const std::string& guid_nr,
                     const std::string& Data, const THLItemChangedReceiver* SelfControl) override;
    std::function<bool()> IsVisible = [] { return true; }; // the list and its window are shown

private:
    TqdHLListCore& fCore;
    THLUsersListBinding& fBinding;
};

} // namespace hl
