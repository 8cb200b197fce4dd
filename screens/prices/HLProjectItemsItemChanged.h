#pragma once
// How the project items list answers the item-changed broadcast: for a deleted project its rows go; for a project
// item the list is read again, the item selected, its row removed, or the state shown again; any other change reads
// the list again on that item (selecting it after "update and select", keeping the selection after "update and keep
// selection").
#include "model/HLItemChanged.h"
#include "ui/qdListViewNodeRecords.h"

#include <functional>
#include <string>

namespace hl {

class TqdHLListCore;
class THLProjectItemsBinding;

// The core and the binding must outlive the receiver.
class THLProjectItemsItemChangedReceiver : public THLItemChangedReceiver {
public:
    THLProjectItemsItemChangedReceiver(TqdHLListCore& core, THLProjectItemsBinding& binding)
        : fCore(core), fBinding(binding) {}
    void ItemChanged(THLItemType itemtype, THLItemChangedState& itemstate, const std::string& guid_nr,
                     const std::string& Data, const THLItemChangedReceiver* SelfControl) override;
    std::function<bool()> IsVisible = [] { return true; }; // the list and its window are shown

private:
    TqdHLListCore& fCore;
    THLProjectItemsBinding& fBinding;
};

// Removes the item rows that match (and the group rows they leave empty), then sums again; the number removed.
int HLProjectItemsDeleteRows(TqdHLListCore& core, THLProjectItemsBinding& binding,
                             const std::function<bool(const TProjectItemRec&)>& which);

} // namespace hl
