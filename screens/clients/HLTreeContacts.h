#pragma once
// The contact list on the list core: its definition (columns and query, with the core's header state and visibility
// mode taken over before every statement), the rows through the tree builder with the duplicate check's single
// groups removed, the sort rules, the looks and hints of the cells, one contact read again in place, the selection
// and the answers to the item-changed broadcast. The expansion of group rows is the core's (group rows are keyed by
// their group key, contact rows by the contact's number).
#include "model/HLItemChanged.h"
#include "screens/clients/HLClientsListChanges.h"
#include "screens/clients/HLContactListRows.h"
#include "screens/clients/HLTreeContactList.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hl {

class THLContactListBinding : public IHLListDefinition, public IHLRecordListRows {
public:
    // The model must live as long as the binding.
    explicit THLContactListBinding(TqdHLTreeContactListBase& list) : fList(list) {}
    TqdHLTreeContactListBase& List() const { return fList; }

    // Reads one contact again (AddContactEntry): its row updated in place, moved when its group changed, added when
    // new, removed when the query no longer returns it. The contact's node, or null.
    const THLTreeNode* RefreshContact(TqdHLListCore& core, const std::string& contact_nr, bool ReSort = true,
                                      bool ClearSel = false, bool SelectItem = false);
    // Clears the selection, then selects and focuses the contact's row, its group expanded; false when not listed.
    bool SelectNr(TqdHLListCore& core, const std::string& contact_nr) override;
    // Removes the contact's row (and a group row it leaves empty); false when it is not listed.
    bool RemoveNr(TqdHLListCore& core, const std::string& contact_nr) override;
    // Removes every contact row of the client, from the last one backwards; false when none was listed.
    bool RemoveClientNr(TqdHLListCore& core, const std::string& client_nr) override;
    const THLTreeNode* RefreshRecord(TqdHLListCore& core, const std::string& nr, bool ReSort, bool ClearSel,
                                     bool SelectItem) override {
        return RefreshContact(core, nr, ReSort, ClearSel, SelectItem);
    }
    // The focused row's record (null without one), its contact (empty on a group row) and client.
    const TContactListRec* SelectedData(const TqdHLListCore& core) const;
    std::string SelectedContact_Nr(const TqdHLListCore& core) const;
    std::string SelectedClient_Nr(const TqdHLListCore& core) const;
    // ";"-joined numbers of the selected contact rows; their number.
    std::string SelectedListContact_Nr(const TqdHLListCore& core) const;
    int SelectedContactCount(const TqdHLListCore& core) const;
    // The selected contact rows (the focused one without a selection), in the order of the list.
    std::vector<std::string> SelectedContacts(const TqdHLListCore& core) const;
    // Moves the selected contacts to the client on the list's connection; more than ten read the list again, fewer
    // each moved contact. True when moved.
    bool MoveSelectedToClient(TqdHLListCore& core, const std::string& client_nr);

    // The statement of the last read (print and export run it again); empty before the first read.
    THLListSQL LastRead;
    // Contacts dragged from a contact list: onto a client row while the list groups by client, else onto any row
    // while Ctrl is held; the dragged (selected) contacts move to the row's client (by default through
    // MoveSelectedToClient), then the contact selected before is selected again.
    std::string ContactListClass = "TqdHLTreeContactList";
    std::function<bool()> CtrlHeld = [] { return false; }; // the widget tests the keyboard
    std::function<bool(const std::string& client_nr)> MoveToClient = [this](const std::string& client_nr) {
        return fCore && MoveSelectedToClient(*fCore, client_nr);
    };

    // --- the definition ---------------------------------------------------------------------------------------
    void DeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns) override;
    THLListSQL BuildSQL(const TqdHLListCore& core) override;
    void BeginRows(TqdHLListCore& core) override;
    THLTreeNode* ParentOfRow(TqdHLListCore& core, THLDataSet& row) override;
    void FillNode(TqdHLListCore& core, THLTreeNode& node, THLDataSet& row) override;
    // The duplicate check's single groups go, the groups get their counts; everything is expanded when there are
    // fewer than 3 top-level rows or a search text is set.
    void EndRows(TqdHLListCore& core) override;
    // Texts case-insensitively in the user's locale, the contact type by number, the dates by whole days; the
    // creator and other columns compare equal.
    int CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const override;
    bool SortReads() const override { return true; } // the statement's order builds the groups
    bool SpansRow(const THLTreeNode& node) const override { return node.Kind != ntctContact; }
    // Group rows bold navy with the client's colour in the first visible column; a contact's client colour under
    // the client column; the count text grey and not bold.
    std::optional<THLCellStyle> CellStyle(const TqdHLListCore& core, const THLTreeNode& node,
                                          int column) const override;
    // The cell's text cut to 1000 characters.
    std::optional<std::string> Hint(const TqdHLListCore& core, const THLTreeNode& node, int column) const override;
    bool CanDrag(const TqdHLListCore&, const THLTreeNode& node) const override { return node.Kind == ntctContact; }
    bool CanDrop(const TqdHLListCore& core, const std::string& source, const THLTreeNode& target) const override;
    bool Drop(const std::string& source, const THLTreeNode& target) override;
    bool HasFilter() const override { return fList.HasFilter(); }

private:
    TqdHLTreeContactListBase& fList;
    std::unique_ptr<THLContactListTreeBuilder> fBuilder;
    THLTreeNode fScratch; // the core's node of each query row: the builder places the rows itself
    TqdHLListCore* fCore = nullptr;
};

// A contact list as a receiver of the broadcast. The core and the binding must outlive the receiver.
class THLContactsItemChangedReceiver : public THLRecordListReceiver {
public:
    THLContactsItemChangedReceiver(TqdHLListCore& core, THLContactListBinding& binding)
        : THLRecordListReceiver(kHLContactsListKind, core, binding) {}
};

} // namespace hl
