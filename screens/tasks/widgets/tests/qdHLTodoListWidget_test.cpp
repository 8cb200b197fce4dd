// The task list through its widget: a key released on the rows runs the command the list's rules give it (Ctrl+V
// switches the preview, Ctrl+P goes to the window's print, P alone nothing), Ctrl+C copies the focused task's subject,
// and a double click on a task opens it.
#include "screens/tasks/widgets/qdHLTodoListWidget.h"

#include "data/HLDBRightNames.h"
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

} // namespace

} // namespace hl
