// Check marks of the node tree (counting, the parent's state, propagation) and deleting nodes with their emptied
// groups.
#include "ui/lists/HLFuncsTreeNodes.h"

#include "ui/lists/tests/HLFuncsTreeListTestSupport.h"

#include <gtest/gtest.h>

namespace hl::test::lists {

namespace {

// Puts one node with key "p" under the root and gives it a child for each state, with keys "c0",
// "c1" and so on. The states are written straight into CheckState, so no propagation runs and the
// parent keeps its own initial state. The tree owns the nodes: the returned pointer is good only
// while nodes lives.
THLTreeNode* Parent(THLTreeNodes& nodes, const std::vector<TqdHLCheckState>& children) {
    THLTreeNode* parent = nodes.Root().Add({"p"}, "p");
    for (std::size_t i = 0; i < children.size(); ++i)
        parent->Add({"c"}, "c" + std::to_string(i))->CheckState = children[i];
    return parent;
}

} // namespace

// Direct demands that the children agree exactly: checked-pressed beside checked-normal gives
// mixed. Recursive asks instead whether anything is unchecked, so that same pair, and a mixed
// child beside a checked one, give csCheckedNormal. A pressed result appears only where all
// children are pressed alike.
TEST(TreeNodes, ParentStateFromChildren) {
    const struct {
        std::vector<TqdHLCheckState> Children;
        TqdHLCheckState Direct, Recursive;
    } cases[] = {
        {{csCheckedNormal, csCheckedNormal, csUncheckedNormal}, csMixedNormal, csMixedNormal},
        {{csCheckedNormal, csCheckedNormal, csCheckedNormal}, csCheckedNormal, csCheckedNormal},
        {{csCheckedPressed, csCheckedPressed, csCheckedPressed}, csCheckedPressed, csCheckedPressed},
        {{csUncheckedPressed, csUncheckedPressed}, csUncheckedPressed, csUncheckedPressed},
        {{csUncheckedNormal, csUncheckedNormal}, csUncheckedNormal, csUncheckedNormal},
        {{csMixedNormal, csCheckedNormal}, csMixedNormal, csCheckedNormal}, // no unchecked node at all
        {{csCheckedPressed, csCheckedNormal}, csMixedNormal, csCheckedNormal},
    };
    for (const auto& c : cases) {
        THLTreeNodes nodes;
        THLTreeNode* parent = Parent(nodes, c.Children);
        EXPECT_EQ(HLCheckChildCheckMarks(*parent, false), c.Direct);
        EXPECT_EQ(HLCheckChildCheckMarksForCheckstate(*parent), c.Recursive);
    }
}

TEST(TreeNodes, CountsRecurse) {
    THLTreeNodes nodes;
    THLTreeNode* parent = Parent(nodes, {csCheckedNormal, csMixedNormal, csUncheckedPressed});
    // The plain checked count includes mixed nodes but leaves out pressed ones. Direct children
    // give c0 and the mixed c1, so 2; recursing adds only the csCheckedNormal grandchild, so 3.
    // The pressed grandchild is what the disabled count finds.
    parent->Children[1]->Add({"g"})->CheckState = csCheckedPressed;
    parent->Children[1]->Add({"g"})->CheckState = csCheckedNormal;
    EXPECT_EQ(HLCheckedNodesCount(*parent, false), 2);
    EXPECT_EQ(HLCheckedNodesCount(*parent, true), 3);
    EXPECT_EQ(HLCheckedDisabledNodesCount(*parent, true), 1);
    EXPECT_EQ(HLMixedNodesCount(*parent, true), 1);
    EXPECT_EQ(HLUnCheckedDisabledNodesCount(*parent, false), 1);
    EXPECT_EQ(HLUnCheckedNodesCount(nodes.Root(), true), 1) << "the parent itself";
}

// With hlopRecurseCheckstate checking a parent checks every descendant, and the after-checked event fires once.
TEST(TreeNodes, CheckPropagation) {
    for (const bool recurse : {true, false}) {
        TqdHLListCore list;
        if (recurse) list.Options.Include(hlopRecurseCheckstate);
        int events = 0;
        const THLConnection checked = list.Checked.Connect([&] { ++events; });
        THLTreeNode* parent = nullptr;
        list.ChangeRows([&] {
            parent = Parent(list.ChangingNodes(), {csUncheckedNormal, csUncheckedNormal});
            // A grandchild shows that propagation goes below the direct children. With recursion
            // four nodes change, yet the event count must be 1.
            parent->Children[0]->Add({"g"});
        });
        list.SetChecked(*parent, csCheckedNormal);
        EXPECT_EQ(events, 1);
        EXPECT_EQ(parent->Children[0]->Children[0]->CheckState, recurse ? csCheckedNormal : csUncheckedNormal);
        EXPECT_EQ(parent->Children[1]->CheckState, recurse ? csCheckedNormal : csUncheckedNormal);
        list.NoEvents = true;
        list.SetChecked(*parent, csUncheckedNormal);
        EXPECT_EQ(events, 1) << "no event while NoEvents";
    }
}

// Deleting the last child of a group deletes the emptied group; the node after it is focused next.
TEST(TreeNodes, DeleteNodeAndFocusNext) {
    THLTreeNodes nodes;
    THLTreeNode* g1 = nodes.Root().Add({"G1"});
    THLTreeNode* only = g1->Add({"a"}, "a");
    THLTreeNode* g2 = nodes.Root().Add({"G2"});
    g2->Add({"b"}, "b");
    g2->Add({"c"}, "c");
    // Removing "a" empties G1, which goes too, so neither only nor g1 may be used afterwards. The
    // result is "c", the last leaf, and not "b", the first one left. Later steps look nodes up by
    // key again.
    EXPECT_EQ(HLDeleteNodeAndFocusNext(nodes, only), nodes.Find("c")) << "the last node";
    ASSERT_EQ(nodes.Root().Children.size(), 1u) << "the empty group is gone";
    EXPECT_EQ(HLDeleteNodeAndFocusNext(nodes, nodes.Find("b")), nodes.Find("c"));
    EXPECT_EQ(HLDeleteNodeAndFocusNext(nodes, nodes.Find("c")), nullptr);
    EXPECT_TRUE(nodes.Empty());
}

TEST(TreeNodes, ExpansionQueries) {
    THLTreeNodes nodes;
    EXPECT_FALSE(HLAreAllNodesExpanded(nodes));
    THLTreeNode* g = nodes.Root().Add({"G"});
    THLTreeNode* sub = g->Add({"S"});
    sub->Add({"x"}, "x");
    nodes.Root().Add({"leaf"}, "l");
    EXPECT_TRUE(HLHasExpandableNodes(nodes));
    EXPECT_FALSE(HLAreNodesExpanded(nodes));
    // Starting at the leaf "x", its ancestors S and G are opened. The childless "leaf" does not
    // stop the tree from counting as fully expanded.
    HLExpandParentNodes(nodes.Find("x"));
    EXPECT_TRUE(g->Expanded && sub->Expanded);
    EXPECT_TRUE(HLAreAllNodesExpanded(nodes));
    EXPECT_EQ(HLTotalExpandedCount(nodes), 2 + 2 + 1 + 1);
    // Neither group was given a key, so their texts stand in, parent before child.
    EXPECT_EQ(HLExpandedKeys(nodes), (std::vector<std::string>{"G", "S"}));
}

} // namespace hl::test::lists
