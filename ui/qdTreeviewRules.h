#pragma once
// The rules of the plain tree view without widgets: the check states of the nodes and their toggling, and the
// indented text format in which the tree loads and saves its node texts.
#include "core/HLVariant.h"
#include "ui/qdListViewRules.h"

#include <string>
#include <vector>

namespace hl {

// The record and free data slots of a tree node.
struct TTreenodeDataItem : TqdDataSlots {
    std::string FBezeichnung; // the node text
    bool FAktiv = true;       // inactive nodes are silver
    int FColor = -1;          // text colour, -1 = the tree's
    int FFontStyle = 0;
    int NodeType = 0;
    Variant Variant1, Variant2;
};

// Check states of a node: 0 no check box, 1 checked, 2 unchecked, 3 grey (partly checked).
enum TqdTreeCheckState { tcsNone = 0, tcsChecked = 1, tcsUnchecked = 2, tcsGrey = 3 };

// The state a toggle gives a node: a value other than 0 is set (when the node has a check box); 0 toggles:
// with tristate checked becomes grey, else unchecked becomes checked and checked or grey unchecked. Without
// a check box nothing changes.
int HLTreeToggledState(int state, int value, bool tristate);

// Toggles a node, and with toggleChilds hands the new state to every descendant that has a check box; a node
// without a check box hands on the plain toggle, so each child toggles by itself. Node is any type; the
// accessors read and write its state and list its children.
template <class Node, class GetState, class SetState, class Children>
void HLTreeToggle(Node node, int value, bool tristate, bool toggleChilds, GetState get, SetState set,
                  Children children) {
    const int state = get(node);
    const int next = HLTreeToggledState(state, value, tristate);
    if (next != state) set(node, next);
    if (!toggleChilds) return;
    for (Node child : children(node)) {
        if (state == tcsNone)
            HLTreeToggle(child, value, tristate, toggleChilds, get, set, children);
        else if (get(child) != tcsNone)
            HLTreeToggle(child, next, tristate, toggleChilds, get, set, children);
    }
}

inline constexpr const char* kInvalidTreeNodeLevel = "Invalid TreeNode Level";

// One node of the indented text: its text and the index of its parent among the nodes before it (-1 at the
// top level).
struct TqdIndentedNode {
    std::string Text;
    int Parent = -1;
    bool operator==(const TqdIndentedNode&) const = default;
};
// The level of a line: its leading blanks and tabs.
int HLIndentLevel(const std::string& line);
// The nodes of the lines in pre-order; a line of the single character 0x1A ends the list. A line more than one
// level deeper than the one before, or one that climbs above the top level, ends the reading with `invalid`
// set; the nodes read so far are returned.
std::vector<TqdIndentedNode> HLParseIndentedText(const std::vector<std::string>& lines, bool& invalid);
// One line per node (in pre-order, with its level): a blank per level, then the text.
std::vector<std::string> HLIndentedLines(const std::vector<std::pair<int, std::string>>& nodes);

} // namespace hl
