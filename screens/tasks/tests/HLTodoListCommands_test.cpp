// The task list's commands on the list core without a database: the table the toolbar and the menus take, the
// state the rules see, a view command's body and the window's handler for the others.
#include "screens/tasks/HLTodoListCommands.h"

#include "funcs/HLFuncsDesktopContext.h"
#include "screens/tasks/tests/HLTodoTestRows.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace hl {

namespace {

TEST(TodoListCommands, TableStateAndRuns) {
    TqdHLListCore core;
    TqdHLTreeTodoBase list;
    list.Env.Context = std::make_shared<THLDesktopContext>();
    THLTodoListCommands commands(core, list);
    core.Toolbars.HasFilter = true;
    commands.RegisterCommands();
    // Every command once: the buttons with their places, the rest without one.
    std::vector<int> ids;
    for (const THLListCommand& c : core.Commands)
        if (c.Style != hlcsSeparator) ids.push_back(c.Id);
    std::ranges::sort(ids);
    EXPECT_EQ(ids.size(), std::size_t{kHLTodoCommandCount});
    EXPECT_EQ(std::ranges::adjacent_find(ids), ids.end());
    const auto place = [&core](int id) {
        return std::ranges::find_if(core.Commands, [id](const THLListCommand& c) { return c.Id == id; })->Places;
    };
    EXPECT_EQ(place(pmctGroupByOpenPopupmenu), hlcpFilterToolbar);
    EXPECT_EQ(place(pmctNew), hlcpMainToolbar);
    EXPECT_EQ(place(pmctSetPriority), hlcpNone);

    // The state the rules see: the focused row, the selected tasks.
    core.ChangeRows([&core] {
        THLTreeNodes& nodes = core.ChangingNodes();
        test::AddTodoRow(nodes.Root(), test::TodoTask("{A}", "Dach"), true);
        test::AddTodoRow(nodes.Root(), test::TodoTask("{B}", "Fenster"), true);
    });
    core.SetFocusedKey("{B}");
    const THLTodoCommandState state = commands.State();
    ASSERT_NE(state.Focused, nullptr);
    EXPECT_EQ(state.Focused->subject, "Fenster");
    EXPECT_EQ(state.SelectedTasks, 2);
    EXPECT_TRUE(state.HasTaskRows && state.MoreThanOneRow);
    EXPECT_FALSE(state.HasExpandable);

    // A view body runs here; a command without one goes to the window with the focused task.
    EXPECT_TRUE(commands.ExecutePopupmenuCommand(pmctPreviewSwitch));
    EXPECT_TRUE(list.ShowPreviewHint);
    std::vector<std::string> other;
    EXPECT_FALSE(commands.ExecutePopupmenuCommand(pmctEdit));
    commands.RunOther = [&other](THLTodoCommandCall& call) {
        other.push_back(std::to_string(call.Command) + call.Todo_Nr + call.Value);
        return true;
    };
    EXPECT_TRUE(commands.ExecutePopupmenuCommand(pmctSetPriority, "2"));
    EXPECT_EQ(other, std::vector<std::string>{std::to_string(pmctSetPriority) + "{B}2"});

    // A double click on a task opens it (the list's handler answers for the core); a multi-line list edits no
    // cell in place.
    other.clear();
    const THLTreeNode& task = *core.Nodes().Find("{A}");
    EXPECT_TRUE(core.DoubleClick(task));
    EXPECT_EQ(other, std::vector<std::string>{std::to_string(pmctEdit) + "{B}"});
    EXPECT_EQ(core.EditColumn(task), -1);
}

// Starting and stopping through the time measurement: the focused task with its project, retroactively or with the
// comment asked first (a cancelled comment starts nothing); the started task becomes the running one, the stop
// clears it; with starts switched off nothing starts.
TEST(TodoListCommands, StartAndStopThroughTheTimeMeasurement) {
    TqdHLListCore core;
    TqdHLTreeTodoBase list;
    list.Env.Context = std::make_shared<THLDesktopContext>();
    THLTodoListCommands commands(core, list);
    commands.RegisterCommands();
    core.ChangeRows([&core] {
        TTodoRec task = test::TodoTask("{A}", "Dach");
        task.project_nr = "{P}";
        test::AddTodoRow(core.ChangingNodes().Root(), task);
    });
    core.SetFocusedKey("{A}");
    std::vector<std::string> calls;
    commands.TimeMeasurement.StartProject = [&calls](const std::string& project, const std::string& todo,
                                                     const std::string& comment, bool retro) {
        calls.push_back(project + todo + comment + (retro ? " retro" : ""));
        return true;
    };
    commands.TimeMeasurement.StopProject = [&calls] { calls.push_back("stop"); };
    std::string answer;
    bool answered = true;
    commands.AskStartComment = [&](std::string& comment) {
        comment = answer;
        return answered;
    };
    std::vector<std::string> started;
    commands.OnAfterTodoStarted = [&started](const std::string& nr) { started.push_back(nr); };
    const struct {
        int Command;
        std::string Answer;
        bool Answered;
        std::vector<std::string> Calls;
    } cases[] = {
        {pmctStartTodo, "", true, {"{P}{A}"}},
        {pmctStartTodoRetroactively, "", true, {"{P}{A} retro"}},
        {pmctStartTodoWithComment, "Aufmaß", true, {"{P}{A}Aufmaß"}},
        {pmctStartTodoWithComment, "", false, {}},
        {pmctStopTodo, "", true, {"stop"}},
    };
    for (const auto& c : cases) {
        calls.clear();
        answer = c.Answer;
        answered = c.Answered;
        EXPECT_TRUE(commands.ExecutePopupmenuCommand(c.Command)) << c.Command;
        EXPECT_EQ(calls, c.Calls) << c.Command;
    }
    EXPECT_EQ(started, (std::vector<std::string>{"{A}", "{A}", "{A}"}));
    EXPECT_TRUE(commands.Facts.RunningTodo_Nr.empty()) << "stopped";
    calls.clear();
    list.OptionsExt.Include(hloeDisableTodoStart);
    EXPECT_TRUE(commands.ExecutePopupmenuCommand(pmctStartTodo));
    EXPECT_TRUE(calls.empty());
}

} // namespace

} // namespace hl
