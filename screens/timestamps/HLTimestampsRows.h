#pragma once
// The rows of a time-entry list as a tree: the user level, one level of group rows of the list's grouping (main
// projects above their sub-projects when these follow directly), the entry rows with their records, prices and
// images, and the sums of each group. A read passes the rows sorted by the list's order to one builder, which reads
// them through the columns of their result resolved once: a column the list's statement does not select raises
// THLMissingColumn (the statement selects the same columns in every grouping and filter).
#include "core/HLHook.h"
#include "screens/timestamps/HLTimestampsPrices.h"
#include "screens/timestamps/HLTreeTimestampsBase.h"
#include "ui/lists/HLFuncsTreeColumnMap.h"
#include "ui/lists/HLFuncsTreeNodes.h"
#include "ui/qdListViewNodeRecords.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;
class THLDataSet;
struct THLDesktopContext;

// An activity as the activity cache knows it.
struct THLTimestampActivity {
    std::string Name, Shortcut;
    TColor Color = 0;
};

// The look-ups the rows use, of a context and a connection (the context's main connection when none is given): the
// activity cache, the price model's price-group names and table rates (both caches read on the connection when
// still empty, the activities again once for an activity not yet known) and the default table of the context's
// system settings. Without a connection no table has a rate and a price group's name is unknown. A list that needs
// other look-ups replaces a member. Made in HLTimestampsLookups.cpp.
struct THLTimestampRowServices {
    THLTimestampRowServices(const THLDesktopContext* context, THLADConnection* connection);
    THLHook<std::optional<THLTimestampActivity>(const std::string& activityNr)> Activity;
    THLHook<std::string(const std::string& pricegroupNr)> PricegroupName;
    THLHook<bool(const std::string& pricetableIdNr, const std::string& pricegroupNr, TDateTime at,
                 THLTimestampTableRate& rate)>
        TableRate;
    std::string DefaultPricetable_id_nr;
};

// Every column the rows are read from, as the list's statement selects it; a result without one of them is not read.
const std::vector<THLReadColumn>& HLTimestampRowColumns();

// The record of a node; null for a node without one.
TTimestampRec* HLTimestampRecOf(THLTreeNode* node);
const TTimestampRec* HLTimestampRecOf(const THLTreeNode* node);

class THLTimestampsTreeBuilder {
public:
    THLTimestampsTreeBuilder(const TqdHLTreeTimestampsBase& list, THLTreeNodes& nodes,
                             THLTimestampRowServices services);

    // Adds the row (the dataset's current row) to the tree and returns the entry's node.
    THLTreeNode* AddItem(THLDataSet& row);
    // The two halves of AddItem for a reader that adds the entry node itself: the user and group levels of the row
    // (the node the entry goes under), then the entry node's record, key, image and the group's sums.
    THLTreeNode* GroupFor(THLDataSet& row);
    void FillEntryNode(THLTreeNode& node, THLDataSet& row);
    // Before the row of one entry goes into a tree read earlier: its group is the parent of the first entry of the
    // row's group key and user, its user row the first one of its user; a group or user row not found is made anew
    // by GroupFor.
    void FindRunningValues(THLDataSet& row);

    TDateTime MinTimestamp = 0, MaxTimestamp = 0;
    // Adds an empty node as the parent's last child: appended by default; a list whose loaded rows change passes
    // its core's InsertNode, so that every new group and entry row is announced.
    std::function<THLTreeNode*(THLTreeNode& parent)> AddNode = [](THLTreeNode& parent) { return parent.Add({}); };

private:
    THLTreeNode* Append(THLTreeNode& parent) { return AddNode(parent); }
    std::string ProjectPath(const TTimestampRec& rec, bool forGroup) const;
    THLTreeNode* NewGroup(THLTreeNode* parent, const std::string& key, THLTimestampNodeType type,
                          const std::string& text, const std::string& userNr);
    void FillEntry(TTimestampRec& rec, THLDataSet& row);

    const TqdHLTreeTimestampsBase& fList;
    THLTreeNodes& fNodes;
    THLTimestampRowServices fServices;
    THLColumnMap fColumns; // of the result the rows come from
    std::string fGroupKey, fUserKey;
    THLTreeNode* fGroupNode = nullptr;
    THLTreeNode* fMainProjectNode = nullptr;
    THLTreeNode* fUserNode = nullptr;
};

} // namespace hl
