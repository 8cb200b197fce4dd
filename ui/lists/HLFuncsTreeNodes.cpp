/*
 * Keeps a list's rows as a tree under an invisible root and finds, checks, deletes, moves, expands
 * and sorts them. A node is owned by its parent's Children and points back through Parent, so the
 * two must change together, and erasing a node frees its whole subtree. Walks over the whole tree
 * go through Collect or Visit, both in pre-order and without the root. A parent's check state is
 * derived from counts that CountChildren makes with different predicates. HLDeleteNodeAndFocusNext
 * and HLMoveNodeTo prune emptied parents through HLDeleteEmptyParentNodes.
 */
#include "ui/lists/HLFuncsTreeNodes.h"

#include "core/HLRunTime.h"

#include <algorithm>

namespace hl {

TqdHLVisibilityMode HLVisibilityModeOfCommand(int command) {
    switch (command) {
    case hlcmdVisibilityAll:
        return hlvmAll;
    case hlcmdVisibilityWorkgroup:
        return hlvmWorkgroup;
    case hlcmdVisibilityOwn:
        return hlvmOwn;
    case hlcmdVisibilityInChargeOfProject:
        return hlvmInChargeOfProject;
    case hlcmdVisibilityInChargeOfWorkgroup:
        return hlvmInChargeOfWorkgroup;
    case hlcmdVisibilityInChargeOfEmployee:
        return hlvmInChargeOfEmployee;
    // Any other command gives hlvmNotInitialized, which lets a caller tell that the command names
    // no visibility mode.
    default:
        return hlvmNotInitialized;
    }
}

THLTreeNode* THLTreeNode::Add(std::vector<std::string> values, std::string key) {
    auto child = std::make_unique<THLTreeNode>();
    child->Values = std::move(values);
    child->Key = std::move(key);
    child->Parent = this;
    // Only the owning pointer moves when the vector grows, so node pointers handed out earlier
    // stay valid until their node is erased.
    Children.push_back(std::move(child));
    return Children.back().get();
}

int THLTreeNode::Index() const {
    if (!Parent) return 0;
    for (std::size_t i = 0; i < Parent->Children.size(); ++i)
        if (Parent->Children[i].get() == this) return static_cast<int>(i);
    return 0;
}

const std::string& THLTreeNode::Value(std::size_t column) const {
    // The function returns a reference, so the fallback for a missing column has to outlive the
    // call.
    static const std::string empty;
    return column < Values.size() ? Values[column] : empty;
}

const std::string& THLTreeNode::StaticText(std::size_t column) const {
    static const std::string empty;
    return column < StaticTexts.size() ? StaticTexts[column] : empty;
}

namespace {

void Collect(THLTreeNode& node, std::vector<THLTreeNode*>& out) {
    for (auto& child : node.Children) {
        out.push_back(child.get());
        Collect(*child, out);
    }
}

// Tests the nodes below the given one, never the node itself.
template <class Pred> int CountChildren(const THLTreeNode& node, bool recurse, Pred pred) {
    int n = 0;
    for (const auto& child : node.Children) {
        if (pred(child->CheckState)) ++n;
        if (recurse && !child->Children.empty()) n += CountChildren(*child, recurse, pred);
    }
    return n;
}

bool IsChecked(TqdHLCheckState s) {
    return s == csCheckedNormal || s == csMixedNormal;
}
bool IsCheckedDisabled(TqdHLCheckState s) {
    return s == csCheckedPressed || s == csMixedPressed;
}

// Needs a node with a parent. The node and its subtree are destroyed here, so callers read its
// parent, index and siblings beforehand.
void Erase(THLTreeNode* node) {
    auto& siblings = node->Parent->Children;
    siblings.erase(std::remove_if(siblings.begin(), siblings.end(), [node](const auto& c) { return c.get() == node; }),
                   siblings.end());
}

// Follows the last child downwards, which ends at the last node in pre-order, whether or not its
// ancestors are expanded.
THLTreeNode* LastNode(THLTreeNode& root) {
    THLTreeNode* node = &root;
    while (!node->Children.empty()) node = node->Children.back().get();
    return node == &root ? nullptr : node;
}

} // namespace

std::vector<THLTreeNode*> THLTreeNodes::All() {
    std::vector<THLTreeNode*> out;
    Collect(fRoot, out);
    return out;
}

THLTreeNode* THLTreeNodes::Find(const std::string& key) {
    // Grouping rows carry empty keys, so an empty search would otherwise hit the first of them.
    if (key.empty()) return nullptr;
    for (THLTreeNode* node : All())
        if (node->Key == key) return node;
    return nullptr;
}

std::vector<const THLTreeNode*> THLTreeNodes::All() const {
    // The cast only reuses the walk, which changes nothing; the pointers go out as const again.
    std::vector<THLTreeNode*> all = const_cast<THLTreeNodes&>(*this).All();
    return {all.begin(), all.end()};
}

const THLTreeNode* THLTreeNodes::Find(const std::string& key) const {
    return const_cast<THLTreeNodes&>(*this).Find(key);
}

int HLCheckedNodesCount(const THLTreeNode& node, bool recurse) {
    return CountChildren(node, recurse, IsChecked);
}
int HLCheckedDisabledNodesCount(const THLTreeNode& node, bool recurse) {
    return CountChildren(node, recurse, IsCheckedDisabled);
}
int HLMixedNodesCount(const THLTreeNode& node, bool recurse) {
    return CountChildren(node, recurse, [](TqdHLCheckState s) { return s == csMixedNormal; });
}
int HLUnCheckedNodesCount(const THLTreeNode& node, bool recurse) {
    return CountChildren(node, recurse, [](TqdHLCheckState s) { return s == csUncheckedNormal; });
}
int HLUnCheckedDisabledNodesCount(const THLTreeNode& node, bool recurse) {
    return CountChildren(node, recurse, [](TqdHLCheckState s) { return s == csUncheckedPressed; });
}

namespace {

// The rules both parent states share up to the last one; true when one of them decided.
bool DisabledOrEmpty(int checked, int checkedDisabled, int uncheckedDisabled, int children, TqdHLCheckState& out) {
    // Nothing is checked and nothing disabled; a node without children ends here too.
    if (checked == 0 && checkedDisabled == 0 && uncheckedDisabled == 0) {
        out = csUncheckedNormal;
        return true;
    }
    // Disabled states pass up only when their count equals the number of direct children. Two
    // children in csCheckedPressed give 2 == 2 and a csCheckedPressed parent; if one of them is
    // csCheckedNormal instead, it is 1 against 2 and the caller decides.
    if (checkedDisabled != 0 && checkedDisabled == children) {
        out = csCheckedPressed;
        return true;
    }
    if (uncheckedDisabled != 0 && uncheckedDisabled == children) {
        out = csUncheckedPressed;
        return true;
    }
    return false;
}

} // namespace

TqdHLCheckState HLCheckChildCheckMarks(const THLTreeNode& node, bool recurse) {
    const int children = static_cast<int>(node.Children.size());
    const int checked = HLCheckedNodesCount(node, recurse);
    TqdHLCheckState out{};
    if (DisabledOrEmpty(checked, HLCheckedDisabledNodesCount(node, recurse),
                        HLUnCheckedDisabledNodesCount(node, recurse), children, out))
        return out;
    // A mixed child counts as checked, so the count alone is not enough: one mixed child gives 1
    // of 1 checked, and only the second test makes the parent mixed. Without recurse, two checked
    // children of three give 2 < 3, also mixed.
    return checked < children || HLMixedNodesCount(node, recurse) > 0 ? csMixedNormal : csCheckedNormal;
}

TqdHLCheckState HLCheckChildCheckMarksForCheckstate(const THLTreeNode& node) {
    const int children = static_cast<int>(node.Children.size());
    const int checked = HLCheckedNodesCount(node, true);
    TqdHLCheckState out{};
    if (DisabledOrEmpty(checked, HLCheckedDisabledNodesCount(node, true), HLUnCheckedDisabledNodesCount(node, true),
                        children, out))
        return out;
    // Compares descendants with descendants rather than with the child count: a checked child
    // holding one unchecked node gives 1 and 1, so the result is mixed.
    return checked > 0 && HLUnCheckedNodesCount(node, true) > 0 ? csMixedNormal : csCheckedNormal;
}

void HLSetCheckState(THLTreeNode& node, TqdHLCheckState state, bool recurse) {
    node.CheckState = state;
    if (!recurse) return;
    for (auto& child : node.Children) HLSetCheckState(*child, state, true);
}

void HLSetAllCheckStates(THLTreeNodes& nodes, TqdHLCheckState state) {
    for (THLTreeNode* node : nodes.All()) node->CheckState = state;
}

void HLMoveNodeTo(THLTreeNodes& nodes, THLTreeNode& node, THLTreeNode& parent) {
    THLTreeNode* old = node.Parent;
    // The root has no parent to leave, and a node already under this parent keeps its position
    // instead of going to the end.
    if (!old || old == &parent) return;
    auto& siblings = old->Children;
    const auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == &node; });
    // Ownership is taken out first, so that the erase removes an empty slot and not the node.
    THLTreeNodeOwner owned = std::move(*it);
    siblings.erase(it);
    owned->Parent = &parent;
    parent.Children.push_back(std::move(owned));
    // Pruning comes after the node has been attached. If the old parent was the only child of the
    // new one, pruning first would empty the new parent and delete it as well.
    HLDeleteEmptyParentNodes(nodes, old);
}

void HLDeleteEmptyParentNodes(THLTreeNodes& nodes, THLTreeNode* node) {
    while (node && node != &nodes.Root() && node->Children.empty()) {
        // Read before Erase frees the node.
        THLTreeNode* parent = node->Parent;
        Erase(node);
        node = parent;
    }
}

THLTreeNode* HLDeleteNodeAndFocusNext(THLTreeNodes& nodes, THLTreeNode* node) {
    if (!node || node == &nodes.Root() || !node->Parent) return nullptr;
    THLTreeNode* parent = node->Parent;
    const int index = node->Index();
    // Picked before the erase, while the index still fits the vector.
    THLTreeNode* next =
        index + 1 < static_cast<int>(parent->Children.size()) ? parent->Children[index + 1].get() : nullptr;
    Erase(node);
    if (parent != &nodes.Root() && parent->Children.empty()) {
        HLDeleteEmptyParentNodes(nodes, parent);
        next = nullptr; // the sibling went with the emptied parent, if there was one
    }
    // With no following sibling the focus goes to the end of the whole list, not to the previous
    // sibling.
    return next ? next : LastNode(nodes.Root());
}

// Unlike HLDeleteNodeAndFocusNext this leaves an emptied parent in place, and null can therefore
// mean that only the siblings ran out.
THLTreeNode* HLDeleteNodeAndFocusSibling(THLTreeNodes& nodes, THLTreeNode* node) {
    if (!node || node == &nodes.Root() || !node->Parent) return nullptr;
    THLTreeNode* parent = node->Parent;
    const int index = node->Index();
    const int count = static_cast<int>(parent->Children.size());
    THLTreeNode* sibling = index + 1 < count ? parent->Children[index + 1].get()
                           : index > 0       ? parent->Children[index - 1].get()
                                             : nullptr;
    Erase(node);
    return sibling;
}

void HLExpandParentNodes(THLTreeNode* node, bool self) {
    if (!node) return;
    std::vector<THLTreeNode*> chain;
    // The test of p->Parent stops the climb below the invisible root, whose Expanded flag is left
    // alone.
    for (THLTreeNode* p = node->Parent; p && p->Parent; p = p->Parent) chain.push_back(p);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Expanded = true;
    if (self) node->Expanded = true;
}

bool HLHasExpandableNodes(const THLTreeNodes& nodes) {
    for (const auto& child : nodes.Root().Children)
        if (!child->Children.empty()) return true;
    return false;
}

namespace {

// The callback is copied at each level, so it must keep its results in variables captured by
// reference, as the callers below do.
template <class F> void Visit(const THLTreeNode& node, F f) {
    for (const auto& child : node.Children) {
        f(*child);
        Visit(*child, f);
    }
}

} // namespace

bool HLAreNodesExpanded(const THLTreeNodes& nodes) {
    bool any = false;
    Visit(nodes.Root(), [&](const THLTreeNode& n) { any = any || (!n.Children.empty() && n.Expanded); });
    return any;
}

bool HLAreAllNodesExpanded(const THLTreeNodes& nodes) {
    if (nodes.Empty()) return false;
    bool all = true;
    // Nodes without children do not count against the answer, so a flat list with rows gives true.
    Visit(nodes.Root(), [&](const THLTreeNode& n) { all = all && (n.Children.empty() || n.Expanded); });
    return all;
}

int HLTotalExpandedCount(const THLTreeNodes& nodes) {
    int total = 0;
    // Every node adds its share whether or not its ancestors are expanded. An expanded node with
    // two collapsed leaves gives 3 + 1 + 1 = 5.
    Visit(nodes.Root(),
          [&](const THLTreeNode& n) { total += n.Expanded ? 1 + static_cast<int>(n.Children.size()) : 1; });
    return total;
}

std::vector<std::string> HLExpandedKeys(const THLTreeNodes& nodes) {
    std::vector<std::string> keys;
    for (const THLTreeNode* n : nodes.All())
        if (n->Expanded && !n->Children.empty()) keys.push_back(n->Key.empty() ? n->Value(0) : n->Key);
    return keys;
}

// Only opens nodes; those not named keep their state. The fallback to the first column's text must
// match HLExpandedKeys, or grouping rows would not be found again. Grouping rows with the same
// text are all expanded.
void HLExpandKeys(THLTreeNodes& nodes, const std::vector<std::string>& keys) {
    for (THLTreeNode* n : nodes.All()) {
        const std::string& key = n->Key.empty() ? n->Value(0) : n->Key;
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) n->Expanded = true;
    }
}

int HLCompareTextUserLocale(const std::string& a, const std::string& b) {
    // Texts that differ only in case compare equal, so the stable sort leaves them in their
    // present order.
    const std::string la = AnsiLowerCase(a), lb = AnsiLowerCase(b);
    return la < lb ? -1 : la > lb ? 1 : 0;
}

namespace {

void SortLevel(THLTreeNode& node, int column, int direction, const THLNodeCompare& compare,
               const THLNodeKeepsPlace& keepsPlace) {
    // Both directions use a strict comparison, as std::stable_sort requires; equal rows therefore
    // keep their order when descending too.
    const auto before = [&](const auto& a, const auto& b) {
        const int c = compare(*a, *b, column);
        return direction == 1 ? c > 0 : c < 0;
    };
    std::vector<std::size_t> places; // the places of the rows that move
    for (std::size_t i = 0; i < node.Children.size(); ++i)
        if (!keepsPlace || !keepsPlace(*node.Children[i])) places.push_back(i);
    if (places.size() == node.Children.size()) {
        std::stable_sort(node.Children.begin(), node.Children.end(), before);
    } else {
        // The movable rows are taken out, sorted and put back into the recorded places in
        // ascending order. With c, X, a, b and X keeping its place, the places are 0, 2 and 3, and
        // an ascending sort gives a, X, b, c.
        std::vector<THLTreeNodeOwner> moving;
        moving.reserve(places.size());
        for (std::size_t i : places) moving.push_back(std::move(node.Children[i]));
        std::stable_sort(moving.begin(), moving.end(), before);
        for (std::size_t i = 0; i < places.size(); ++i) node.Children[places[i]] = std::move(moving[i]);
    }
    // Children are sorted under the rows that keep their place as well.
    for (auto& child : node.Children) SortLevel(*child, column, direction, compare, keepsPlace);
}

bool AsInteger(const std::string& text, long long& value) {
    // At most 18 characters fit a long long, so std::stoll cannot overflow; longer numbers are
    // compared as text.
    if (text.empty() || text.size() > 18) return false;
    std::size_t i = text[0] == '-' ? 1 : 0;
    // A lone minus sign is not a number.
    if (i == text.size()) return false;
    for (std::size_t j = i; j < text.size(); ++j)
        if (text[j] < '0' || text[j] > '9') return false;
    value = std::stoll(text);
    return true;
}

} // namespace

int HLCompareNodeValues(const THLTreeNode& a, const THLTreeNode& b, int column) {
    const std::string& x = a.Value(static_cast<std::size_t>(column));
    const std::string& y = b.Value(static_cast<std::size_t>(column));
    long long i = 0, j = 0;
    // Both texts have to be whole numbers: 9 against 10 gives -1 here, while as text 10 would come
    // first.
    if (AsInteger(x, i) && AsInteger(y, j)) return i < j ? -1 : i > j ? 1 : 0;
    return HLCompareTextUserLocale(x, y);
}

void HLSortNodes(THLTreeNodes& nodes, int column, int direction, const THLNodeCompare& compare,
                 const THLNodeKeepsPlace& keepsPlace) {
    // A negative column stands for no sort column and leaves the order as it is.
    if (column < 0) return;
    SortLevel(nodes.Root(), column, direction, compare ? compare : THLNodeCompare(HLCompareNodeValues), keepsPlace);
}

} // namespace hl
