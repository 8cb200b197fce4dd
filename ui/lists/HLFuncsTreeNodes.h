#pragma once
// The rows of a list as a tree of nodes: each node carries the texts of its columns, its record key, its node
// kind, picture, font style and check state, and optionally the screen's own node record
// (ui/qdListViewNodeRecords.h). The helpers count and propagate check marks, delete nodes and their emptied
// parents, and answer the expansion queries. Plain C++.
#include "ui/lists/HLFuncsTreeTypes.h"
#include "ui/qdListViewNodeRecords.h"

#include <any>
#include <experimental/propagate_const>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hl {

struct THLTreeNode;
// The links of the tree hand their nodes on as const as the node they are reached from: a tree read through a const
// reference gives no writable node (nor a writable parent or child).
using THLTreeNodeLink = std::experimental::propagate_const<THLTreeNode*>;
using THLTreeNodeOwner = std::experimental::propagate_const<std::unique_ptr<THLTreeNode>>;

struct THLTreeNode {
    std::string Key;                 // the record's number (guid_nr); empty for grouping rows
    std::vector<std::string> Values; // the texts of the columns, by column index
    // By column index: the muted text a list draws after the cell's own text; it ends the column's value too.
    std::vector<std::string> StaticTexts;
    int Kind = 0; // the node kind of the list's enumeration
    int ImageIndex = -1;
    THLFontStyles FontStyle{};
    TqdHLCheckState CheckState = csUncheckedNormal;
    bool Expanded = false;
    bool Selected = false, Focused = false; // as the widget shows them
    std::any Record;                        // the screen's node record, when it keeps one
    THLTreeNodeLink Parent = nullptr;
    std::vector<THLTreeNodeOwner> Children;

    // Appends a child and returns it.
    THLTreeNode* Add(std::vector<std::string> values, std::string key = std::string());
    int Index() const; // among the parent's children; 0 for a node without parent
    // The text of a column; empty beyond the values.
    const std::string& Value(std::size_t column) const;
    // The static text of a column; empty beyond them.
    const std::string& StaticText(std::size_t column) const;
};

// The invisible root whose children are the top-level nodes.
class THLTreeNodes {
public:
    THLTreeNode& Root() { return fRoot; }
    const THLTreeNode& Root() const { return fRoot; }
    void Clear() { fRoot.Children.clear(); }
    bool Empty() const { return fRoot.Children.empty(); }
    // Every node in pre-order.
    std::vector<THLTreeNode*> All();
    std::vector<const THLTreeNode*> All() const;
    // The first node (pre-order) whose key equals; null when none or for an empty key.
    THLTreeNode* Find(const std::string& key);
    const THLTreeNode* Find(const std::string& key) const;

private:
    THLTreeNode fRoot;
};

// --- check marks -----------------------------------------------------------------------------------------------
// The children of the node in the states named: checked counts csCheckedNormal and csMixedNormal, checked-disabled
// csCheckedPressed and csMixedPressed, mixed csMixedNormal, unchecked csUncheckedNormal, unchecked-disabled
// csUncheckedPressed. With recurse each child with children adds the same count over its own children.
int HLCheckedNodesCount(const THLTreeNode& node, bool recurse);
int HLCheckedDisabledNodesCount(const THLTreeNode& node, bool recurse);
int HLMixedNodesCount(const THLTreeNode& node, bool recurse);
int HLUnCheckedNodesCount(const THLTreeNode& node, bool recurse);
int HLUnCheckedDisabledNodesCount(const THLTreeNode& node, bool recurse);
// The state a parent shows from its children.
TqdHLCheckState HLCheckChildCheckMarks(const THLTreeNode& node, bool recurse);
// The same over all descendants; mixed exactly when checked and unchecked nodes are both there.
TqdHLCheckState HLCheckChildCheckMarksForCheckstate(const THLTreeNode& node);
// Sets the node's state; with recurse (the list's hlopRecurseCheckstate) every descendant takes it too. The
// descendants fire no check event; the caller fires its after-checked event once.
void HLSetCheckState(THLTreeNode& node, TqdHLCheckState state, bool recurse);
void HLSetAllCheckStates(THLTreeNodes& nodes, TqdHLCheckState state);

// --- deleting and expansion -------------------------------------------------------------------------------------
// Deletes the node and then every parent it leaves without children (up to the root). Returns the node to focus
// next: the next sibling, else the last node of the list; null when the list is empty.
THLTreeNode* HLDeleteNodeAndFocusNext(THLTreeNodes& nodes, THLTreeNode* node);
// Walks up from the node, deleting each node without children; stops at a node with children or the root.
void HLDeleteEmptyParentNodes(THLTreeNodes& nodes, THLTreeNode* node);
// Makes the node the last child of the parent; then deletes every parent it left without children.
void HLMoveNodeTo(THLTreeNodes& nodes, THLTreeNode& node, THLTreeNode& parent);
// Deletes the node; returns its next sibling, else its previous one, else null.
THLTreeNode* HLDeleteNodeAndFocusSibling(THLTreeNodes& nodes, THLTreeNode* node);
// Every ancestor expanded, outermost first (and the node itself with self).
void HLExpandParentNodes(THLTreeNode* node, bool self = false);

bool HLHasExpandableNodes(const THLTreeNodes& nodes);               // some top-level node has children
bool HLAreNodesExpanded(const THLTreeNodes& nodes);                 // some node with children is expanded
bool HLAreAllNodesExpanded(const THLTreeNodes& nodes);              // every one is; false for an empty list
int HLTotalExpandedCount(const THLTreeNodes& nodes);                // 1 + children for expanded nodes, 1 otherwise
std::vector<std::string> HLExpandedKeys(const THLTreeNodes& nodes); // keys of the expanded nodes with children
void HLExpandKeys(THLTreeNodes& nodes, const std::vector<std::string>& keys);

// Case-insensitive order of two node texts (-1, 0, 1) by the user's locale.
int HLCompareTextUserLocale(const std::string& a, const std::string& b);
// The order of two nodes by a column (-1, 0, 1).
using THLNodeCompare = std::function<int(const THLTreeNode& a, const THLTreeNode& b, int column)>;
// Whole numbers by value, other texts by HLCompareTextUserLocale.
int HLCompareNodeValues(const THLTreeNode& a, const THLTreeNode& b, int column);
// Whether a row keeps its place in a sort.
using THLNodeKeepsPlace = std::function<bool(const THLTreeNode& node)>;
// Sorts every level by the column (stable), direction 1 descending; the comparison HLCompareNodeValues when empty.
// Rows that keep their place stay where they stand; the other rows of their level are sorted into the places left.
void HLSortNodes(THLTreeNodes& nodes, int column, int direction, const THLNodeCompare& compare = nullptr,
                 const THLNodeKeepsPlace& keepsPlace = nullptr);

} // namespace hl
