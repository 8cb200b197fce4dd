#pragma once
// The time-entry list widget on a database: entries that come, change, move, go or are joined after a command reach
// the item model as rows of their own (Qt's model tester in fatal mode watching, no reset), and the user's
// selection, the current row and the scroll position stay where they were; a full read still comes back to the
// focused entry. One test file per kind instantiates the suite.
#include "screens/timestamps/HLTimestampsCommandTopics.h"
#include "screens/timestamps/tests/HLTreeTimestampsRefreshFixture.h"

#include "tests/support/HLTestQt.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QAbstractItemModelTester>
#include <QScrollBar>

namespace hl::test::timestamps {

class TimestampsListWidgetDB : public TimestampsRefreshDB {
protected:
    // The keys of the selected rows, in tree order.
    static std::vector<std::string> SelectedKeys(TqdHLCustomTree& tree) {
        std::vector<std::string> keys;
        for (const THLTreeNode* n : tree.List().Nodes().All())
            if (tree.View()->selectionModel()->isSelected(tree.Model().IndexOf(n))) keys.push_back(n->Key);
        return keys;
    }
};

TEST_P(TimestampsListWidgetDB, CommandsChangeRowsAndTheViewStays) {
    if (IsSkipped()) GTEST_SKIP();
    HLTestApplication();
    // Enough entries in Alpha for the list to scroll.
    for (int n = 100; n < 140; ++n) Insert(n, kAlpha, 3, 10);
    TqdHLCustomTree tree(fCore);
    TqdHLTreeModel& model = tree.Model();
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    int resets = 0;
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    tree.resize(600, 240);
    tree.show();
    ASSERT_TRUE(tree.Read());
    TqdHLTreeTimestampsCommands commands(fCore, fList, C());
    HLTimestampsConnectRefresh(commands, *fBinding);

    // The user selects two entries of Alpha, the second one current, and scrolls down to them.
    TqdHLTreeView* view = tree.View();
    const QModelIndex first = model.IndexOf(fCore.Nodes().Find(E(120))),
                      second = model.IndexOf(fCore.Nodes().Find(E(121)));
    ASSERT_TRUE(first.isValid() && second.isValid());
    view->selectionModel()->select(first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->selectionModel()->setCurrentIndex(second, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view->scrollTo(second, QAbstractItemView::PositionAtTop);
    QCoreApplication::processEvents();
    const int position = view->verticalScrollBar()->value();
    ASSERT_GT(position, 0);
    const std::vector<std::string> selected{E(120), E(121)};
    ASSERT_EQ(SelectedKeys(tree), selected);
    resets = 0;

    const struct {
        const char* Name;
        std::function<void()> Change;
        int Key;
    } cases[] = {
        {"a new entry in a new group", [&] { Insert(74, kGamma, 7, 15); }, 74},
        {"a changed entry",
         [&] {
             Exec("update times set minutesneeded = 90 where times_nr = :nr", P({{"nr", E(72)}}));
         },
         72},
        {"an entry moved into the new group",
         [&] {
             Exec("update times set project_nr = :p where times_nr = :nr", P({{"p", kGamma}, {"nr", E(73)}}));
         },
         73},
        {"a deleted entry",
         [&] {
             Exec("update times set storniert = :now where times_nr = :nr", P({{"nr", E(74)}}));
         },
         74},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_NO_FATAL_FAILURE(c.Change());
        commands.Area.AddTimeStamp(E(c.Key));
        tree.ShowState();
        QCoreApplication::processEvents();
        EXPECT_EQ(resets, 0);
        EXPECT_EQ(SelectedKeys(tree), selected);
        EXPECT_EQ(model.Node(view->currentIndex())->Key, E(121));
        EXPECT_EQ(view->verticalScrollBar()->value(), position);
    }
    ASSERT_NE(fCore.Nodes().Find(E(73)), nullptr);
    EXPECT_NE(fCore.Nodes().Find(E(73))->Parent->Value(tscDate).find("Gamma"), std::string::npos);

    // A full read is a new tree: it comes back to the entry the user made current.
    view->setCurrentIndex(model.IndexOf(fCore.Nodes().Find(E(120))));
    ASSERT_EQ(fCore.FocusedKey(), E(120));
    const int before = view->verticalScrollBar()->value();
    ASSERT_TRUE(tree.Read());
    EXPECT_EQ(resets, 1);
    ASSERT_TRUE(view->currentIndex().isValid());
    EXPECT_EQ(model.Node(view->currentIndex())->Key, E(120));
    EXPECT_EQ(view->verticalScrollBar()->value(), before);
}

// Moving one entry to another project and joining two entries, as the commands do them on the rows the user
// selected in the view: rows of the model again, the kept entry of the join the one selection.
TEST_P(TimestampsListWidgetDB, MovingAndJoiningAreRows) {
    if (IsSkipped()) GTEST_SKIP();
    HLTestApplication();
    auto dialogs = std::make_shared<TAnswerDialogs>(); // yes, and the gaps taken over
    HLSetDialogInteraction(dialogs);
    Insert(74, kAlpha, 4, 30); // beside 71 on the same day
    Exec("insert into userprojects (userproject_nr, project_nr, user_nr) values (:nr, :p, :u)",
         P({{"nr", E(80)}, {"p", kAlpha}, {"u", kU1}}));
    TqdHLCustomTree tree(fCore);
    TqdHLTreeModel& model = tree.Model();
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    tree.resize(600, 240);
    tree.show();
    ASSERT_TRUE(tree.Read());
    TqdHLTreeTimestampsCommands commands(fCore, fList, C());
    HLTimestampsConnectRefresh(commands, *fBinding);
    THLTimestampsMoveCommands move(commands.Context());
    THLTimestampsJoinCommands join(commands.Context());
    int resets = 0;
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    TqdHLTreeView* view = tree.View();
    const auto index = [&](int n) { return model.IndexOf(fCore.Nodes().Find(E(n))); };
    const auto group = [&](int n) { return fCore.Nodes().Find(E(n))->Parent->Value(tscDate); };

    view->setCurrentIndex(index(73));
    ASSERT_EQ(SelectedKeys(tree), std::vector<std::string>{E(73)});
    EXPECT_TRUE(move.MoveSelectedNodesToAnotherProject(kAlpha, "", prmNone));
    EXPECT_TRUE(dialogs->Shown.empty());
    tree.ShowState();
    EXPECT_EQ(resets, 0);
    EXPECT_NE(group(73).find("Alpha"), std::string::npos);
    for (const std::string& row : Outline()) EXPECT_EQ(row.find("Beta"), std::string::npos) << "the emptied group";

    view->setCurrentIndex(index(71));
    view->selectionModel()->select(index(74), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_EQ(SelectedKeys(tree).size(), 2U);
    EXPECT_TRUE(join.JoinSelected(E(71)));
    tree.ShowState();
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(fCore.Nodes().Find(E(74)), nullptr);
    EXPECT_EQ(SelectedKeys(tree), std::vector<std::string>{E(71)});
    EXPECT_EQ(model.Node(view->currentIndex())->Key, E(71));
    HLSetDialogInteraction(nullptr);
}

} // namespace hl::test::timestamps
