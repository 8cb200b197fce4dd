#pragma once
// The history list kept up to date without reading it whole: one entry read again (its row added, refreshed, moved
// under its day and project or removed), the rows of an entry or of a project removed, and the list's answer to the
// item-changed broadcast. The pace of the read's progress report. Plain C++ over the list core.
#include "model/HLItemChanged.h"

#include <cstdint>
#include <functional>
#include <string>

namespace hl {

class THLADConnection;
class THLHistoryListDefinition;
class TqdHLListCore;
struct THLTreeNode;

// Reads the entry with the list's filters. Not found (or no longer listed): its row goes. Else its row is refreshed
// in place when it stays under the same project row, or lands under the first project row of the same day and
// project (its old groups go when left empty), or under a new day row at the end of the list. Then the rows are
// sorted (resort), the selection cleared (clearSel) and the entry focused and selected (selectItem). The entry's
// row; null when it has none (also when the query fails: the rows stay).
const THLTreeNode* HLAddHistoryEntry(TqdHLListCore& core, const THLHistoryListDefinition& definition,
                                     THLADConnection& connection, const std::string& history_nr, bool resort,
                                     bool clearSel, bool selectItem);
// Removes the entry's row (false when the list has none) and the groups it leaves empty.
bool HLDeleteHistoryNodeByNr(TqdHLListCore& core, const std::string& history_nr);
// Removes every entry row of the project, from the last row backwards; false when there was none.
bool HLDeleteHistoryNodesByProjectNr(TqdHLListCore& core, const std::string& project_nr);

// Every 100 rows, and every 10 when the result has fewer than 1000 rows.
bool HLHistoryProgressDue(int position, int count);

enum THLHistoryItemChangeKind : std::uint8_t {
    hlhcIgnore,
    hlhcReread,          // the whole list
    hlhcGoto,            // the selection cleared, the entry focused
    hlhcRemoveEntry,     // the entry's row
    hlhcRemoveProject,   // the entry rows of the project
    hlhcDisplayStatus,   // the status shown again
    hlhcAddHistoryEntry, // the one entry read again with the flags below
};

struct THLHistoryItemChangeAction {
    THLHistoryItemChangeKind Kind = hlhcIgnore;
    bool ClearSel = false, SelectItem = false; // a re-read entry is always sorted in
    friend bool operator==(const THLHistoryItemChangeAction&, const THLHistoryItemChangeAction&) = default;
};

// Nothing unless the list is visible and initialised and the change is not handled yet; of the projects only their
// deletion is answered.
THLHistoryItemChangeAction HLHistoryItemChangeAction(bool visible, bool initialized, THLItemType type,
                                                     THLItemChangedState state);

// The history list as a receiver of the broadcast. The core, the definition and the connection outlive it.
class THLHistoryItemChangedReceiver : public THLItemChangedReceiver {
public:
    THLHistoryItemChangedReceiver(TqdHLListCore& core, const THLHistoryListDefinition& definition,
                                  THLADConnection& connection)
        : fCore(core), fDefinition(definition), fConnection(connection) {}
    void ItemChanged(THLItemType itemtype, THLItemChangedState& itemstate, const std::string& guid_nr,
                     const std::string& Data, const THLItemChangedReceiver* SelfControl) override;
    std::function<bool()> IsVisible = [] { return true; }; // the list is shown
    // How the list's widget follows a change of the rows; by default the change alone.
    std::function<void(const std::function<void()>& change)> Wrap = [](const std::function<void()>& change) {
        change();
    };

private:
    TqdHLListCore& fCore;
    const THLHistoryListDefinition& fDefinition;
    THLADConnection& fConnection;
};

} // namespace hl
