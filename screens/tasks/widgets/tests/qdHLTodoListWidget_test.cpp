// The task list through its widget: a key released on the rows runs the command the list's rules give it (Ctrl+V
// switches the preview, Ctrl+P goes to the window's print, P alone nothing), Ctrl+C copies the focused task's subject,
// and a double click on a task opens it.
#include "screens/tasks/widgets/qdHLTodoListWidget.h"

#include "reporting/charts/widgets/qdHLChart.h"

#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsCaches.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/tasks/tests/HLTodoTestRows.h"
#include "tests/support/HLTestQt.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace hl {

namespace {

TEST(TodoListWidget, KeysAndDoubleClickThroughTheRules) {
    test::HLTestApplication();
    auto context = std::make_shared<THLDesktopContext>();
    context->User.Context().UserNr = "{00000000-0000-4000-8000-000000000001}";
    context->User.Context().Rights = {hlrights::ViewTodos, hlrights::EditTodos, hlrights::EditOthersTodos};
    TqdMemIniFile store;
    TqdHLListCore core;
    core.Store = &store;
    core.SetTreeGUID("{8B0E6D21-3C4F-4A59-8E72-1D9C0A3B5F65}");
    TqdHLTreeTodoBase list;
    list.Env.Context = context;
    THLTodoListBinding binding(core, list);
    THLTodoListCommands commands(core, list);
    commands.RegisterCommands();
    std::vector<int> other;
    commands.RunOther = [&other](THLTodoCommandCall& call) {
        other.push_back(call.Command);
        return true;
    };
    TqdHLCustomTree tree(core);
    tree.Initialize(0);
    tree.Model().Change([&core] {
        core.ChangeRows([&core] {
            test::AddTodoRow(core.ChangingNodes().Root(), test::TodoTask("{A}", "Dach decken", 1));
            test::AddTodoRow(core.ChangingNodes().Root(), test::TodoTask("{B}", "Fenster", 2));
        });
    });
    HLTodoConnectWidget(commands, tree);
    core.SetNodeState(*core.Nodes().Find("{B}"), true, true);
    core.SetFocusedKey("{B}");
    HLTodoShowState(tree);
    tree.resize(800, 300);
    tree.show();

    // Ctrl+V turns the preview on and off.
    QTest::keyRelease(tree.View(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(list.ShowPreviewHint);
    QTest::keyRelease(tree.View(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(list.ShowPreviewHint);
    // Ctrl+P prints through the window; P alone does nothing.
    QTest::keyRelease(tree.View(), Qt::Key_P);
    EXPECT_TRUE(other.empty());
    QTest::keyRelease(tree.View(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(other, std::vector<int>{pmctPrint});
    EXPECT_FALSE(tree.View()->rootIsDecorated()); // nothing to expand

    // Ctrl+C copies the focused task's subject.
    QGuiApplication::clipboard()->clear();
    QTest::keyPress(tree.View(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Fenster");

    // A double click on the focused task opens it.
    other.clear();
    const QModelIndex row = tree.Model().index(1, vtcSubject);
    ASSERT_TRUE(row.isValid());
    emit tree.View()->doubleClicked(row); // as the view signals a double click on the row
    EXPECT_EQ(other, std::vector<int>{pmctEdit});
}

// A click into the priority cell of a task the user may change opens the priority menu with the task's priority
// ticked; its item runs the command with the priority. The state cell opens the states, the subject cell nothing;
// the context menu of the priority column stays empty then, on another user's task it is the general menu. The hand
// shows over the cells a click acts on.
TEST(TodoListWidget, CellClickMenusAndTheContextMenuByColumn) {
    test::HLTestApplication();
    HLTaskstateCache().Free(); // no state dictionary: every built-in state is active
    const std::string me = "{00000000-0000-4000-8000-000000000001}";
    auto context = std::make_shared<THLDesktopContext>();
    context->User.Context().UserNr = me;
    context->User.Context().Rights = {hlrights::ViewTodos, hlrights::EditTodos, hlrights::NewTodo};
    TqdMemIniFile store;
    TqdHLListCore core;
    core.Store = &store;
    core.SetTreeGUID("{8B0E6D21-3C4F-4A59-8E72-1D9C0A3B5F66}");
    TqdHLTreeTodoBase list;
    list.Env.Context = context;
    list.ColumnsAvailable = {hltcSubject, hltcPriority, hltcTaskstate};
    THLTodoListBinding binding(core, list);
    THLTodoListCommands commands(core, list);
    commands.RegisterCommands();
    std::vector<std::string> other;
    commands.RunOther = [&other](THLTodoCommandCall& call) {
        other.push_back(std::to_string(call.Command) + ":" + call.Value);
        return true;
    };
    TqdHLCustomTree tree(core);
    tree.Initialize(0);
    tree.Model().Change([&] {
        core.ChangeRows([&] {
            TTodoRec mine = test::TodoTask("{A}", "Dach decken", 1);
            mine.user_nr = me;
            mine.priority = hlpriHigh;
            test::AddTodoRow(core.ChangingNodes().Root(), mine);
            TTodoRec others = test::TodoTask("{B}", "Fenster", 2);
            others.user_nr = "{00000000-0000-4000-8000-000000000002}";
            test::AddTodoRow(core.ChangingNodes().Root(), others);
        });
    });
    HLTodoConnectWidget(commands, tree);
    std::vector<THLMenuItems> shown;
    tree.View()->CellMenu = [&shown](const THLMenuItems& items, const QPoint&) { shown.push_back(items); };
    tree.resize(800, 300);
    tree.show();
    const auto click = [&](int row, int column) {
        const QModelIndex index = tree.Model().index(row, column);
        QTest::mouseClick(tree.View()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          tree.View()->visualRect(index).center());
    };
    const auto captions = [](const THLMenuItems& items) {
        std::string text;
        for (const THLMenuItem& i : items) text += i.Caption + (i.Checked ? "*" : "") + (i.Enabled ? "" : "-") + " ";
        return text;
    };

    click(0, vtcPriority);
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(captions(shown[0]), "Sofort Höchste Hoch*- Normal Niedrig Niedrigste ");
    const THLMenuItem& lowest = shown[0].back();
    tree.ExecuteCommand(lowest.Command, lowest.String1);
    EXPECT_EQ(other, std::vector<std::string>{std::to_string(pmctSetPriority) + ":5"});

    click(0, vtcTaskstate);
    ASSERT_EQ(shown.size(), 2U);
    EXPECT_EQ(shown[1].front().Caption, "Erledigt");
    EXPECT_EQ(shown[1].front().Command, pmctStatusDone);
    click(0, vtcSubject);
    click(1, vtcPriority); // another user's task
    EXPECT_EQ(shown.size(), 2U);
    // the hand shows where a click acts: over the own task's state and priority, not its subject nor another's task
    const THLTreeNode& mine = *core.Nodes().Find("{A}");
    const THLTreeNode& others = *core.Nodes().Find("{B}");
    core.SetFocusedKey("{A}");
    EXPECT_TRUE(core.CellHandCursor(mine, vtcPriority));
    EXPECT_TRUE(core.CellHandCursor(mine, vtcTaskstate));
    EXPECT_FALSE(core.CellHandCursor(mine, vtcSubject));
    core.SetFocusedKey("{B}");
    EXPECT_FALSE(core.CellHandCursor(others, vtcPriority));

    core.SetFocusedKey("{A}");
    EXPECT_TRUE(core.BuildContextMenu(vtcPriority).empty());
    core.SetFocusedKey("{B}");
    const THLMenuItems general = core.BuildContextMenu(vtcPriority);
    ASSERT_FALSE(general.empty());
    EXPECT_EQ(general.front().Caption, "&Bearbeiten");
}

// The pie chart beside the list follows the chart menu: shown with the hours of the tasks, hidden again with "no
// chart"; a read refills it.
TEST(TodoListWidget, ChartFollowsTheChartMenu) {
    test::HLTestApplication();
    TqdHLListCore core;
    TqdHLTreeTodoBase list;
    list.Env.Context = std::make_shared<THLDesktopContext>();
    THLTodoListBinding binding(core, list);
    THLTodoListCommands commands(core, list);
    commands.RegisterCommands();
    TqdHLChart chart;
    HLTodoConnectChart(commands, core, list, &chart);
    EXPECT_TRUE(commands.Facts.ChartAttached);
    EXPECT_TRUE(chart.isHidden()) << "no chart by default";
    core.ChangeRows([&core] {
        TTodoRec task = test::TodoTask("{A}", "Dach decken", 1);
        task.minutesneeded = 90;
        test::AddTodoRow(core.ChangingNodes().Root(), task);
    });
    EXPECT_TRUE(commands.ExecutePopupmenuCommand(pmctShowChartTime));
    EXPECT_FALSE(chart.isHidden());
    ASSERT_EQ(chart.Data().Slices.size(), 1U);
    EXPECT_EQ(chart.Data().Slices[0].Caption, "Dach decken");
    EXPECT_DOUBLE_EQ(chart.Data().Slices[0].Value, 1.5);
    EXPECT_TRUE(commands.ExecutePopupmenuCommand(pmctShowChartOff));
    EXPECT_TRUE(chart.isHidden());
}

} // namespace

} // namespace hl
