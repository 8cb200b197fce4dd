/*
 * Checks the tree view's indented text format, its check boxes, its search by guid and its
 * sorting. Each test fills an empty tree from the fixture, either from indented lines or node by
 * node. Many expectations depend on the order in which the nodes were added, since duplicates and
 * unsorted nodes are told apart by it.
 */
#include "ui/components/qdTreeview.h"

#include "core/HLException.h"
#include "tests/support/HLTestQt.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace hl {
namespace {

class TreeviewTest : public ::testing::Test {
protected:
    // Stands above the tree so that the application object exists before the widget is
    // constructed.
    struct App {
        App() { test::HLTestApplication(); }
    } app;
    TqdTreeview tree;
};

TEST_F(TreeviewTest, IndentedTextRoundTrip) {
    // Each leading space is one level: B and D become children of A, C a child of B, and E a
    // second root.
    tree.SetItemList({"A", " B", "  C", " D", "E"});
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    EXPECT_EQ(tree.topLevelItem(0)->childCount(), 2);
    EXPECT_EQ(tree.topLevelItem(0)->child(0)->child(0)->text(0), "C");
    EXPECT_EQ(tree.GetItemList(), (std::vector<std::string>{"A", " B", "  C", " D", "E"}));
    const auto file = std::filesystem::temp_directory_path() / ("hl_tree_" + std::to_string(::getpid()) + ".txt");
    tree.SaveToFile(file.string());
    TqdTreeview loaded;
    loaded.LoadFromFile(file.string());
    EXPECT_EQ(loaded.GetItemList(), tree.GetItemList());
    std::filesystem::remove(file);
    // The file has just been removed, so loading it must raise instead of leaving an empty tree
    // silently.
    EXPECT_THROW(loaded.LoadFromFile(file.string()), Exception);
}

TEST_F(TreeviewTest, BadIndentationRaisesAndKeepsTheNodesRead) {
    try {
        // C has three spaces below B with one, which skips a level; a line may be at most one
        // level deeper than the line before it. A and B, read before the error, stay in the tree.
        tree.SetItemList({"A", " B", "   C"});
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Invalid TreeNode Level");
    }
    EXPECT_EQ(tree.Nodes().size(), 2u);
}

TEST_F(TreeviewTest, CheckingAParentChecksItsDescendants) {
    TqdTreeNode* parent = tree.AddDatatreenode(nullptr, "Ordner", false, tcsUnchecked, -1, 0, "{P}");
    TqdTreeNode* child = tree.AddDatatreenode(parent, "Unterordner", false, tcsUnchecked, -1, 0, "{C}");
    // A node without a check box: neither checking its parent nor UncheckAll may give it a state.
    TqdTreeNode* plain = tree.AddDatatreenode(parent, "Ohne Kästchen", false, tcsNone);
    TqdTreeNode* grand = tree.AddDatatreenode(child, "Datei", false, tcsGrey, -1, 0, "{G}");
    QSignalSpy toggles(&tree, &TqdTreeview::Toggle);
    tree.SetSelectedDatatreenode(parent);
    QTest::keyClick(&tree, Qt::Key_Space);
    // One key press is one Toggle signal, although three nodes change their state.
    EXPECT_EQ(toggles.count(), 1);
    EXPECT_EQ(parent->State(), tcsChecked);
    EXPECT_EQ(child->State(), tcsChecked);
    EXPECT_EQ(grand->State(), tcsChecked);
    EXPECT_EQ(plain->State(), tcsNone);
    grand->SetState(tcsGrey);
    EXPECT_EQ(tree.CheckCount(), 2); // grey does not count
    tree.UncheckAll();
    EXPECT_EQ(tree.CheckCount(), 0);
    EXPECT_EQ(plain->State(), tcsNone);
    // With three states the order is unchecked, checked, grey, so two toggles end at grey.
    // ToggleChilds is off, so the node below stays unchecked.
    tree.TristateToggle = true;
    tree.ToggleChilds = false;
    tree.ToggleNode(child);
    tree.ToggleNode(child);
    EXPECT_EQ(child->State(), tcsGrey);
    EXPECT_EQ(grand->State(), tcsUnchecked);
}

TEST_F(TreeviewTest, SearchAndSelection) {
    TqdTreeNode* a = tree.AddDatatreenode(nullptr, "A", false, tcsNone, -1, 0, "{X}");
    // Parent and child share a guid on purpose: the search must return the later node, here the
    // child.
    TqdTreeNode* b = tree.AddDatatreenode(a, "B", false, tcsNone, -1, 0, "{X}");
    b->Data().guid1 = "g";
    EXPECT_EQ(tree.FindDatatreenode("{X}"), b);
    // The second argument has to match guid1 as well. The child has "g" there and the parent was
    // given none, so "h" finds nothing.
    EXPECT_EQ(tree.FindDatatreenode("{X}", "h"), nullptr);
    EXPECT_EQ(tree.FindDatatreenode(""), nullptr);
    tree.SetSelectedGuid("{X}");
    EXPECT_EQ(tree.SelectedDatatreenode(), b);
    EXPECT_EQ(tree.IndexOfDatatreenode(b), 1);
    tree.SetSelectedGuid("");
    EXPECT_EQ(tree.SelectedGuid(), "");
    tree.AddDatatreenode(nullptr, "c", false);
    tree.AddDatatreenode(nullptr, "B", true);
    // The roots were added as A, c, B, so B in second place shows that the nodes were really
    // sorted.
    tree.SetSortType(stText);
    EXPECT_EQ(tree.topLevelItem(0)->text(0), "A");
    EXPECT_EQ(tree.topLevelItem(1)->text(0), "B");
    EXPECT_EQ(tree.topLevelItem(2)->text(0), "c");
    // Swapping the two operands reverses the order. The function has to be set before
    // SetSortType(stData), which sorts with it at once.
    tree.OnCompare = [](const TqdTreeNode* x, const TqdTreeNode* y) {
        return y->text(0).compare(x->text(0), Qt::CaseInsensitive); // reversed
    };
    tree.SetSortType(stData);
    EXPECT_EQ(tree.topLevelItem(0)->text(0), "c");
}

TEST_F(TreeviewTest, SortByDataWithoutComparisonKeepsOrderSelectionAndExpansion) {
    TqdTreeNode* c = tree.AddDatatreenode(nullptr, "c", false);
    TqdTreeNode* a = tree.AddDatatreenode(nullptr, "a", false);
    TqdTreeNode* z = tree.AddDatatreenode(a, "z", false);
    tree.AddDatatreenode(a, "y", false);
    a->setExpanded(true);
    tree.setCurrentItem(z);
    // No OnCompare is set, so there is nothing to sort by and the order must stay c, a, z, y;
    // sorting by text would give a, y, z, c.
    tree.SetSortType(stData);
    EXPECT_EQ(tree.GetItemList(), (std::vector<std::string>{"c", "a", " z", " y"}));
    // The same pointer must still be in place: the nodes may not be replaced by copies, as callers
    // hold on to them.
    EXPECT_EQ(tree.topLevelItem(0), c);
    // Items taken out of a QTreeWidget and put back lose their expansion, so a sort that moves
    // nodes has to restore it, and likewise the current item.
    EXPECT_TRUE(a->isExpanded());
    EXPECT_EQ(tree.currentItem(), z);
}

} // namespace
} // namespace hl
