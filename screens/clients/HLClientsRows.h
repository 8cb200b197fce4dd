#pragma once
// The rows of the client list as a tree: the optional all-clients row, the group rows of the list's grouping and
// the client rows with their records (TClientRec) and cell texts. A read passes the rows of the list query, in its
// order, to one builder; a refresh of one client passes its rows in update mode.
#include "screens/clients/HLTreeClientsBase.h"
#include "ui/lists/HLFuncsTreeColumnMap.h"
#include "ui/lists/HLFuncsTreeNodes.h"
#include "ui/qdListViewNodeRecords.h"

#include <string>

namespace hl {

class THLDataSet;

// The record of a node; null for a node without one.
TClientRec* HLClientRecOf(THLTreeNode* node);
const TClientRec* HLClientRecOf(const THLTreeNode* node);

class THLClientsTreeBuilder {
public:
    THLClientsTreeBuilder(const TqdHLTreeClientsBase& list, THLTreeNodes& nodes);

    // The all-clients row, first at the root.
    THLTreeNode* AddAllClientsRow();
    // Adds the client of the dataset's current row under its group row (made when the group changes) and returns
    // its node; null when the row is skipped (currency or category filter). In update mode the client's existing
    // row is updated in place, moved under its new group row when its group changed (emptied group rows go).
    THLTreeNode* AddClientRow(THLDataSet& row, bool update = false);
    // The group key of the row under the list's grouping (empty without grouping).
    std::string GroupKey(THLDataSet& row);

private:
    THLTreeNode* GroupRow(THLDataSet& row, const std::string& key);
    void Fill(THLTreeNode& node, TClientRec& rec, THLDataSet& row);
    int Currency(THLDataSet& row);

    const TqdHLTreeClientsBase& fList;
    THLTreeNodes& fNodes;
    THLColumnMap fColumns;
    std::string fGroupKey;
    bool fGrouped = false;
    THLTreeNode* fGroupNode = nullptr;
};

// The client row of the number; null when no client row has it (group rows and the all-clients row never match).
THLTreeNode* HLClientsFindByNr(THLTreeNodes& nodes, const std::string& client_nr);
const THLTreeNode* HLClientsFindByNr(const THLTreeNodes& nodes, const std::string& client_nr);
// The client rows (with a number) of the tree.
int HLClientsCount(const THLTreeNodes& nodes);
// The client's name as the list names it: the trimmed name, " [number]" when the number is above 0.
std::string HLClientsObjecttext(const THLTreeNode* node);

// The tree as text, one row a line indented by two blanks a level: "A" the all-clients row, "G" a group row with
// its caption, "C" a client row with its name, number, an "x" for a checked row and the contact after a "/".
std::string HLClientsTreeDump(const THLTreeNodes& nodes);

} // namespace hl
