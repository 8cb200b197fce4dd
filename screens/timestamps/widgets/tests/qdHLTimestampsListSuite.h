#pragma once
// The time-entry list widget on a database: entries that come, change, move, go or are joined after a command reach
// the item model as rows of their own (Qt's model tester in fatal mode watching, no reset), and the user's
// selection, the current row and the scroll position stay where they were; a full read still comes back to the
// focused entry. The user's keys, hints, double clicks, in-place edits and drops go through the widget to their
// commands and the database. One test file per kind instantiates the suite.
#include "data/HLDBRightNames.h"
#include "screens/timestamps/HLTimestampsCommandTopics.h"
#include "screens/timestamps/HLTimestampsExt.h"
#include "screens/timestamps/tests/HLTreeTimestampsRefreshFixture.h"
#include "screens/timestamps/widgets/qdHLTimestampsDesktop.h"
#include "screens/timestamps/widgets/qdHLTimestampsExtDesktop.h"

#include "tests/support/HLTestListWidget.h"
#include "tests/support/HLTestProgressWatch.h"
#include "tests/support/HLTestQt.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLPickerDialogs.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

namespace hl::test::timestamps {

class TimestampsListWidgetDB : public TimestampsRefreshDB {
protected:
    // Anna works every command of the list: her group holds every right, and she logs in again.
    void SetUp() override {
        TimestampsRefreshDB::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        std::vector<std::string> every;
        for (const THLNamedRight& right : HLNamedRights) every.emplace_back(right.RightNr);
        GrantRights(C(), kU1, every);
        Commit();
        LogIn();
    }
    // The keys of the selected rows, in tree order.
    static std::vector<std::string> SelectedKeys(TqdHLCustomTree& tree) {
        std::vector<std::string> keys;
        for (const THLTreeNode* n : tree.List().Nodes().All())
            if (tree.View()->selectionModel()->isSelected(tree.Model().IndexOf(n))) keys.push_back(n->Key);
        return keys;
    }

    // The list widget shown and read, its commands registered as a window's list has them (the extended list's
    // class), the commands the user runs recorded and stopped before they open anything (when record is set).
    struct TShownList {
        explicit TShownList(TimestampsListWidgetDB& test, bool record = true)
            : Tree(test.fCore), Commands(test.fCore, test.fList, test.C()) {
            Tree.resize(900, 300);
            Tree.show();
            Commands.ClassName = "TqdHLTreeTimestampsExt";
            HLTimestampsConnectRefresh(Commands, *test.fBinding);
            Commands.Services.Clipboard.SetClipboardText = [this](const std::string& text) { Clipboard = text; };
            Commands.Services.Clipboard.ClipboardText = [this] { return Clipboard; };
            // a program's list reaches the time measurement (the recorded commands stop before it)
            Commands.Services.TimeMeasurement.StartProject = [](const std::string&, const std::string&,
                                                                const std::string&, bool) { return false; };
            if (record)
                Commands.Events.OnBeforeExecuteCommand = [this](int command, std::string&, bool& canceled) {
                    Run.push_back(command);
                    canceled = true;
                };
            Commands.RegisterCommands();
            Tree.Read();
            Tree.View()->setFocus();
        }
        QModelIndex Index(const std::string& key, int column = tscDate) {
            return Tree.Model().IndexOf(Tree.List().Nodes().Find(key), column);
        }
        QModelIndex GroupOf(const std::string& key) {
            return Tree.Model().IndexOf(Tree.List().Nodes().Find(key)->Parent);
        }
        void Select(std::initializer_list<std::string> keys) {
            TqdHLTreeView& view = *Tree.View();
            view.setCurrentIndex(Index(*keys.begin()));
            for (const std::string& key : keys)
                view.selectionModel()->select(Index(key), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        TqdHLCustomTree Tree;
        TqdHLTreeTimestampsCommands Commands;
        std::vector<int> Run;
        std::string Clipboard;
    };
    std::string Stored(const char* field, int n) {
        return Text("select " + std::string(field) + " from times where times_nr = :nr", P({{"nr", E(n)}}));
    }
};

TEST_P(TimestampsListWidgetDB, KeysRunTheirCommands) {
    if (IsSkipped()) GTEST_SKIP();
    HLTestApplication();
    Exec("update times set comment = 'Notiz' where times_nr = :nr", P({{"nr", E(71)}}));
    TShownList shown(*this);
    TqdHLTreeView& view = *shown.Tree.View();
    const struct {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        std::initializer_list<int> Selected;
        int Command; // -1: none
    } cases[] = {
        {Qt::Key_T, Qt::ControlModifier, {71}, pmctsNew},
        {Qt::Key_P, Qt::ControlModifier, {71}, pmctsPrint},
        {Qt::Key_R, Qt::ControlModifier, {71}, pmctsReminderAdd},
        {Qt::Key_D, Qt::ControlModifier, {71}, pmctsDuplicate},
        {Qt::Key_S, Qt::ControlModifier, {71}, pmctsTimestampSplit},
        {Qt::Key_Space, Qt::NoModifier, {71}, pmctsStartProject},
        {Qt::Key_C, Qt::ControlModifier, {71, 72}, pmctsCopyToClipboard},
        {Qt::Key_C, Qt::ControlModifier, {71}, -1},     // the comment to the clipboard
        {Qt::Key_S, Qt::ControlModifier, {71, 72}, -1}, // split: one entry only
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.Key | c.Modifiers).toString().toStdString());
        view.clearSelection();
        std::vector<std::string> keys;
        for (int n : c.Selected) keys.push_back(E(n));
        view.setCurrentIndex(shown.Index(keys.front()));
        for (const std::string& key : keys)
            view.selectionModel()->select(shown.Index(key), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        shown.Run.clear();
        HLTestKey(view, c.Key, c.Modifiers);
        EXPECT_EQ(shown.Run, c.Command < 0 ? std::vector<int>() : std::vector<int>{c.Command});
    }
    EXPECT_EQ(shown.Clipboard, "Notiz");
    // The menus name the same keys, in German.
    view.clearSelection();
    view.setCurrentIndex(shown.Index(E(71)));
    std::unique_ptr<QMenu> menu(shown.Tree.BuildMenu(fCore.BuildContextMenu(tscDate), nullptr));
    QStringList texts;
    for (const QAction* a : menu->actions()) texts << a->text();
    EXPECT_TRUE(texts.contains("Liste &drucken\tStrg+P")) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("&Löschen\tEntf")) << texts.join('|').toStdString();
}

TEST_P(TimestampsListWidgetDB, HoverGivesTheHint) {
    if (IsSkipped()) GTEST_SKIP();
    HLTestApplication();
    Exec("update times set comment = 'Notiz' where times_nr = :nr", P({{"nr", E(71)}}));
    TShownList shown(*this);
    TqdHLTreeView& view = *shown.Tree.View();
    EXPECT_EQ(HLTestHoverText(view, shown.Index(E(71), tscComment)), "Kommentar: Notiz");
    EXPECT_EQ(HLTestHoverText(view, shown.Index(E(71), tscProject)).left(8), "Projekt:");
    EXPECT_EQ(HLTestHoverText(view, shown.Index(E(72), tscUser)), "") << "no hint repeats the cell text";
}

// A click on the start/stop column of the user's own entry opens the start menu, or the stop menu when the entry's
// project runs; the mouse shows the hand there.
TEST_P(TimestampsListWidgetDB, StartStopColumnClickOpensItsMenu) {
    if (IsSkipped()) GTEST_SKIP();
    HLTestApplication();
    TShownList shown(*this);
    TqdHLTreeView& view = *shown.Tree.View();
    view.header()->showSection(tscActions);
    THLUserContext& user = fContext->User.Context(); // whose entry the clicked row is, as the list sees it
    const std::string me = user.UserNr;
    const struct {
        const char* Name;
        std::string User, RunningProject, RunningTimes;
        QString First; // the menu's first item; empty: no menu
    } cases[] = {
        {"nothing runs", me, "", "", "Projekt fortsetzen"},
        {"the entry runs", me, kAlpha, E(71), "Zeitstempel stoppen"},
        {"its project runs", me, kAlpha, E(73), "Projekt stoppen"},
        {"another user's entry", E(99), "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        user.UserNr = c.User;
        shown.Commands.Facts.RunningProject_Nr = c.RunningProject;
        shown.Commands.Facts.RunningTimes_Nr = c.RunningTimes;
        QTest::mouseMove(view.viewport(), HLTestCellCentre(view, shown.Index(E(71), tscDate))); // away first
        const QPoint at = HLTestCellCentre(view, shown.Index(E(71), tscActions));
        QTest::mouseMove(view.viewport(), at);
        EXPECT_EQ(view.viewport()->cursor().shape(), c.First.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QCoreApplication::processEvents();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        EXPECT_EQ(menu ? menu->actions().value(0)->text() : QString(), c.First);
        if (menu) menu->close();
        QCoreApplication::processEvents();
    }
    user.UserNr = me;
    const QPoint date = HLTestCellCentre(view, shown.Index(E(71), tscDate));
    QTest::mouseMove(view.viewport(), date);
    EXPECT_EQ(view.viewport()->cursor().shape(), Qt::ArrowCursor) << "only the start/stop column";
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, date);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_P(TimestampsListWidgetDB, DoubleClickByRowKind) {
    if (IsSkipped()) GTEST_SKIP();
    HLTestApplication();
    TShownList shown(*this);
    TqdHLTreeView& view = *shown.Tree.View();
    HLTestDoubleClick(view, shown.Index(E(71)));
    HLTestDoubleClick(view, shown.GroupOf(E(71)));
    EXPECT_EQ(shown.Run, (std::vector<int>{pmctsEdit, pmctsEditProject}));
}

TEST_P(TimestampsListWidgetDB, EditStoresTheFirstLineOfTheComment) {
    if (IsSkipped()) GTEST_SKIP();
    HLTestApplication();
    TShownList shown(*this, false);
    int dialogs = 0; // the entry's dialog, which a key that ends the edit must not reach
    shown.Commands.Events.OnActionEditClicked = [&dialogs](std::string&, bool&) { ++dialogs; };
    TqdHLTreeView& view = *shown.Tree.View();
    const struct {
        Qt::Key End;
        const char* Typed;
        const char* Stored;
    } cases[] = {{Qt::Key_F2, "Erste Zeile\nzweite", "Erste Zeile"}, {Qt::Key_Return, "Neu", "Neu"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        view.setCurrentIndex(shown.Index(E(72)));
        HLTestKey(view, Qt::Key_F2);
        QLineEdit* editor = HLTestCellEditor(view);
        ASSERT_NE(editor, nullptr);
        editor->setText(c.Typed);
        QTest::keyClick(editor, c.End);
        QCoreApplication::processEvents();
        EXPECT_EQ(HLTestCellEditor(view), nullptr);
        EXPECT_EQ(Stored("comment", 72), c.Stored);
        EXPECT_EQ(Stored("lastchangeby_nr", 72), kU1);
        EXPECT_EQ(fCore.Nodes().Find(E(72))->Value(tscComment), c.Stored);
        EXPECT_EQ(dialogs, 0);
    }
    // A group row has no editor.
    view.setCurrentIndex(shown.GroupOf(E(72)));
    HLTestKey(view, Qt::Key_F2);
    EXPECT_EQ(HLTestCellEditor(view), nullptr);
}

TEST_P(TimestampsListWidgetDB, DropMovesTheEntryToTheGroupsProject) {
    if (IsSkipped()) GTEST_SKIP();
    HLTestApplication();
    auto dialogs = std::make_shared<TAnswerDialogs>();
    HLSetDialogInteraction(dialogs);
    Exec("insert into userprojects (userproject_nr, project_nr, user_nr) values (:nr, :p, :u)",
         P({{"nr", E(80)}, {"p", kAlpha}, {"u", kU1}}));
    TShownList shown(*this, false);
    TqdHLTreeView& view = *shown.Tree.View();
    shown.Select({E(73)});
    EXPECT_FALSE(HLTestDropSelectedOn(view, shown.Index(E(71)))) << "onto an entry";
    ASSERT_TRUE(HLTestDropSelectedOn(view, shown.GroupOf(E(71))));
    EXPECT_EQ(Stored("project_nr", 73), kAlpha);
    ASSERT_NE(fCore.Nodes().Find(E(73)), nullptr);
    EXPECT_NE(fCore.Nodes().Find(E(73))->Parent->Value(tscDate).find("Alpha"), std::string::npos);
    EXPECT_EQ(SelectedKeys(shown.Tree), std::vector<std::string>{E(73)}) << "the entry stays selected";
    // Grouped by day, a group row takes no entries.
    fList.GroupBy = hlgbtsDate;
    ASSERT_TRUE(shown.Tree.Read());
    shown.Select({E(71)});
    EXPECT_FALSE(HLTestDropSelectedOn(view, shown.GroupOf(E(72))));
    HLSetDialogInteraction(nullptr);
}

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
        (*commands.Area.AddTimeStamp)(E(c.Key));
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

// Moving more than ten entries shows the progress window of the program's list; "Abbruch" there stops before the
// next entry.
TEST_P(TimestampsListWidgetDB, MovingManyEntriesShowsTheProgressAndCancels) {
    if (IsSkipped()) GTEST_SKIP();
    HLTestApplication();
    auto dialogs = std::make_shared<TAnswerDialogs>();
    HLSetDialogInteraction(dialogs);
    for (int n = 101; n <= 109; ++n) Insert(n, kBeta, 10 + n - 101, 30);
    Exec("insert into userprojects (userproject_nr, project_nr, user_nr) values (:nr, :p, :u)",
         P({{"nr", E(80)}, {"p", kGamma}, {"u", kU1}}));
    struct Case {
        const char* name;
        bool cancel;
        int moved;
    } cases[] = {{"cancelled", true, 0}, {"to the end", false, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TShownList shown(*this, false);
        HLTimestampsConnectWidget(shown.Commands, shown.Tree);
        shown.Select({E(71), E(72), E(73), E(101), E(102), E(103), E(104), E(105), E(106), E(107), E(108), E(109)});
        THLProgressWatch user(c.cancel);
        THLTimestampsMoveCommands move(shown.Commands.Context());
        move.MoveSelectedNodesToAnotherProject(kGamma, "", prmNone);
        EXPECT_EQ(user.Title, "Fortschritt");
        EXPECT_EQ(user.Text.rfind("Verschiebe Zeitstempel", 0), 0u) << user.Text;
        EXPECT_EQ(Count("select count(*) from times where project_nr = :p", P({{"p", kGamma}})), c.moved);
        EXPECT_FALSE(THLProgressWatch::Showing()) << "the window goes with the move";
    }
    HLSetDialogInteraction(nullptr);
}

// The system user's entries go to the user the user picker returns (command 99).
TEST_P(TimestampsListWidgetDB, SystemUserEntriesMoveToThePickedUser) {
    if (IsSkipped()) GTEST_SKIP();
    HLTestApplication();
    auto dialogs = std::make_shared<TAnswerDialogs>();
    HLSetDialogInteraction(dialogs);
    Exec("update times set user_nr = :e where times_nr = :nr", P({{"e", kEmpty}, {"nr", E(73)}}));
    TShownList shown(*this, false);
    TqdHLTreeTimestampsExt ext(shown.Commands, fList, fCore, C());
    HLTimestampsConnectExtWidget(ext, shown.Tree);
    shown.Select({E(71)});
    std::string header, picked;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* picker = qobject_cast<TFrmQDHLPickerBase*>(w); picker && picker->isVisible()) {
                header = picker->windowTitle().toStdString();
                picker->SetHeld(kU1);
                picker->ReadList();
                picked = picker->SelectedGuid();
                picker->btnOk->click();
            }
    });
    shown.Commands.ExecutePopupmenuCommand(pmctsMoveToOtherUser);
    EXPECT_FALSE(header.empty()) << "the picker was shown";
    EXPECT_EQ(picked, kU1);
    EXPECT_EQ(Stored("user_nr", 73), kU1);
    HLSetDialogInteraction(nullptr);
}

} // namespace hl::test::timestamps
