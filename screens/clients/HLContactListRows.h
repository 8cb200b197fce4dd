#pragma once
// The rows of the contact list as a tree: the group rows of the list's grouping (a client, a city, a country, a
// user field or a key of the duplicate check) with their "/ n" counts and the contact rows with their records
// (TContactListRec) and cell texts. A read passes the rows of the list query, in its order, to one builder; a
// refresh of one contact passes its rows in update mode. The texts of the focused contact (the number to dial, the
// address to send to, the contact's summary) come from its record.
#include "screens/clients/HLTreeContactList.h"
#include "ui/lists/HLFuncsTreeColumnMap.h"
#include "ui/lists/HLFuncsTreeNodes.h"
#include "ui/qdListViewNodeRecords.h"

#include <string>
#include <vector>

namespace hl {

class THLDataSet;

// The record of a node; null for a node without one.
TContactListRec* HLContactRecOf(THLTreeNode* node);
const TContactListRec* HLContactRecOf(const THLTreeNode* node);
// The texts of a record for the address, phone and e-mail builders.
THLContactTexts HLContactTextsOf(const TContactListRec& rec);

class THLContactListTreeBuilder {
public:
    THLContactListTreeBuilder(const TqdHLTreeContactListBase& list, THLTreeNodes& nodes);

    // Adds the contact of the dataset's current row under the group row of its key (made when there is none) and
    // returns its node. In update mode the contact's existing row is updated in place and moved under the group row
    // of its key (the group it leaves goes when emptied).
    THLTreeNode* AddContactRow(THLDataSet& row, bool update = false);

private:
    THLTreeNode* GroupRow(THLDataSet& row, const std::string& key);
    void Fill(THLTreeNode& node, TContactListRec& rec, THLDataSet& row);

    const TqdHLTreeContactListBase& fList;
    THLTreeNodes& fNodes;
    THLColumnMap fColumns;
    std::string fGroupKey;
    bool fGrouped = false;
    THLTreeNode* fGroupNode = nullptr;
};

// The rows a read ends with: in the duplicate check every top-level group with a single contact goes with it, and
// every top-level row without children; then each group row gets its "/ n" count of contacts.
void HLContactsFinishRows(const TqdHLTreeContactListBase& list, THLTreeNodes& nodes);
// The "/ n" count of one group row.
void HLContactsCountGroup(THLTreeNode& group);

// The first contact row of the number; null when none (group rows never match).
THLTreeNode* HLContactsFindByNr(THLTreeNodes& nodes, const std::string& contact_nr);
const THLTreeNode* HLContactsFindByNr(const THLTreeNodes& nodes, const std::string& contact_nr);
// The contact rows (with a number) of the tree.
int HLContactsCount(const THLTreeNodes& nodes);
// Some top-level row has children.
bool HLContactsHasGroups(const THLTreeNodes& nodes);

// The texts of a contact's record: the trimmed first of phone1, phone2 and mobile; the trimmed email1, else email2;
// and the summary of the contact (creation date, type, client, position, name, address, phone, fax, e-mail, web).
std::string HLContactPhoneToDial(const TContactListRec& rec);
std::string HLContactEmailToSend(const TContactListRec& rec);
std::string HLContactSummaryText(const TContactListRec& rec);

// The tree as text, one row a line indented by two blanks a level: "G" a group row with its caption and count, "K"
// a contact row with its name and client.
std::string HLContactsTreeDump(const THLTreeNodes& nodes);

} // namespace hl
