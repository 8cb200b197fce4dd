#pragma once
// What the client list and the contact list share in answering the item-changed broadcast and in placing their
// rows: which change means what (by the list's kind), the receiver that carries it out on the list's rows, the
// selection of one row by its number and the focus after a row went. A kind says by its table which record type
// its rows are, whether a deleted client takes rows with it and which changes read a row again.
#include "model/HLItemChanged.h"

#include <cstdint>
#include <functional>
#include <string>

namespace hl {

class TqdHLListCore;
class THLDataSet;
class THLTreeNodes;
struct THLListSQL;
struct THLTreeNode;

enum THLRecordListChangeKind : std::uint8_t {
    hlrlIgnore,
    hlrlReread,
    hlrlGoto,
    hlrlRemoveNode,
    hlrlRemoveClient, // every row of the deleted client goes
    hlrlDisplayStatus,
    hlrlUpdateUserdefs,
    hlrlRefreshRecord, // the one record read again with the flags below
};
struct THLRecordListChangeAction {
    THLRecordListChangeKind Kind = hlrlIgnore;
    bool ReSort = false, ClearSel = false, SelectItem = false;
    friend bool operator==(const THLRecordListChangeAction&, const THLRecordListChangeAction&) = default;
};

// What tells the client list's answers from the contact list's.
struct THLRecordListKind {
    THLItemType Item;            // the record type of the rows
    bool FollowsClientDeletes;   // a deleted client takes its rows with it
    bool RefreshesOnOtherStates; // every other change reads the record again (else only new, reread and update)
};
inline constexpr THLRecordListKind kHLClientsListKind{hlitClient, false, false};
inline constexpr THLRecordListKind kHLContactsListKind{hlitContact, true, true};

// How a list of the kind answers the broadcast (while visible and initialised, the change not handled yet).
THLRecordListChangeAction HLRecordListChangeAction(const THLRecordListKind& kind, bool visible, bool initialized,
                                                   THLItemType type, THLItemChangedState state);

// The rows a receiver changes: one record selected, removed, read again; the rows of a client removed.
class IHLRecordListRows {
public:
    virtual ~IHLRecordListRows() = default;
    virtual bool SelectNr(TqdHLListCore& core, const std::string& nr) = 0;
    virtual bool RemoveNr(TqdHLListCore& core, const std::string& nr) = 0;
    virtual bool RemoveClientNr(TqdHLListCore&, const std::string&) { return false; }
    virtual const THLTreeNode* RefreshRecord(TqdHLListCore& core, const std::string& nr, bool ReSort, bool ClearSel,
                                             bool SelectItem) = 0;
};

// A list of the kind as a receiver of the broadcast. The core and the rows must outlive the receiver.
class THLRecordListReceiver : public THLItemChangedReceiver {
public:
    THLRecordListReceiver(const THLRecordListKind& kind, TqdHLListCore& core, IHLRecordListRows& rows)
        : fKind(kind), fCore(core), fRows(rows) {}
    void ItemChanged(THLItemType itemtype, THLItemChangedState& itemstate, const std::string& guid_nr,
                     const std::string& Data, const THLItemChangedReceiver* SelfControl) override;
    std::function<bool()> IsVisible = [] { return true; }; // the list is shown
    // The captions of the user-field columns are read again (the header is declared anew); by default the list has
    // none to read.
    std::function<void()> UpdateUserdefs = [] {};

private:
    const THLRecordListKind& fKind;
    TqdHLListCore& fCore;
    IHLRecordListRows& fRows;
};

// Reads one record again by the statement (its first row): add places the row (the node, or null), else remove
// takes the old row away; then the rows are sorted again, the selection cleared and the record selected as asked
// (select), the status shown. A failed read leaves the list as it was. The record's node, or null.
const THLTreeNode* HLRecordListRefresh(TqdHLListCore& core, const THLListSQL& sql,
                                       const std::function<THLTreeNode*(THLTreeNodes&, THLDataSet&)>& add,
                                       const std::function<void(THLTreeNodes&)>& remove, bool ReSort, bool ClearSel,
                                       const std::function<void()>& select);
// Clears the selection, then selects and focuses the row (null: false), its parents expanded.
bool HLRecordListSelect(TqdHLListCore& core, const THLTreeNode* node);
// After a row went: the row that took the focus (null: none) focused, keeping its selection.
void HLRecordListFocusAfterRemove(TqdHLListCore& core, const THLTreeNode* next);

} // namespace hl
