// The task list on the list core without a database: the header it declares and its answer to the change broadcast.
#include "screens/tasks/HLTreeTodo.h"

#include "core/HLFuncsPassword.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/tasks/tests/HLTodoTestRows.h"

#include <gtest/gtest.h>

namespace hl {

namespace {

const std::string kTask = "{7A3E2B10-0000-4000-8000-000000000001}";

// A column shows when it is listed in ColumnsAvailable and the user's rights allow it. The
// category fails the first condition, the needed minutes fail the second until the right is
// granted.
TEST(TodoListBinding, HeaderShowsTheAvailableColumnsTheUserMaySee) {
    auto context = std::make_shared<THLDesktopContext>();
    TqdHLTreeTodoBase list;
    list.Env.Context = context;
    list.ColumnsAvailable = {hltcSubject, hltcMinutesNeeded, hltcPriority, hltcActions};
    THLTreeColumns columns;
    HLTodoDeclareColumns(list, columns);
    // The header has an entry for every column, available or not, which is why it can be indexed
    // by the vtc constants.
    ASSERT_EQ(columns.size(), std::size_t{kHLTodoColumnCount});
    EXPECT_TRUE(columns[vtcSubject].Visible);
    EXPECT_TRUE(columns[vtcPriority].Visible);
    EXPECT_FALSE(columns[vtcCategory].Visible);
    EXPECT_FALSE(columns[vtcMinutesNeeded].Visible); // without the right to see time sums
    // The position stays 12 although only four columns are available, so columns left out do not
    // move the later ones up.
    EXPECT_EQ(columns[vtcActions].Position, 12);
    // The list holds the same context object through its shared pointer, so the new right is seen
    // by the next declaration. That call reuses the filled columns and has to overwrite the
    // earlier hidden flag.
    context->User.Context().Rights = {hlrights::TimeSumsVisible};
    HLTodoDeclareColumns(list, columns);
    EXPECT_TRUE(columns[vtcMinutesNeeded].Visible);
}

// The first four rows repeat an otherwise valid new-task message and break one condition each:
// visibility, initialisation, the handled state or a real number. An empty action means the
// broadcast is ignored. Projects answer only to deletion and to start, stop and pause, and a new
// timestamp changes nothing here.
TEST(TodoListBinding, ItemChangeActions) {
    using A = THLTodoItemChangeAction;
    const struct {
        const char* Name;
        bool Visible, Initialized;
        THLItemType Type;
        THLItemChangedState State;
        std::string Guid;
        // For a refresh, the three flags tell the variants apart: a new task gives true, true,
        // false; keeping the selection clears the second flag, and selecting sets the third.
        A Expected;
    } cases[] = {
        {"hidden", false, true, hlitTodo, hlicsNew, kTask, {}},
        {"not initialised", true, false, hlitTodo, hlicsNew, kTask, {}},
        {"handled", true, true, hlitTodo, hlicsHandled, kTask, {}},
        {"the pool", true, true, hlitTodo, hlicsNew, std::string(HLEmptyGuid), {}},
        {"project deleted", true, true, hlitProject, hlicsDelete, kTask, {hltdcRemoveProjectNodes}},
        {"project changed", true, true, hlitProject, hlicsNew, kTask, {}},
        {"project started", true, true, hlitProjectStarted, hlicsNone, kTask, {hltdcDisplayStatus}},
        {"project stopped", true, true, hlitProjectStopped, hlicsNone, kTask, {hltdcDisplayStatus}},
        {"project paused", true, true, hlitProjectPaused, hlicsNone, kTask, {hltdcDisplayStatus}},
        {"reread", true, true, hlitTodo, hlicsRereadList, kTask, {hltdcReread}},
        {"goto", true, true, hlitTodo, hlicsGoto, kTask, {hltdcGoto}},
        {"delete", true, true, hlitTodo, hlicsDelete, kTask, {hltdcRemoveNode}},
        {"status", true, true, hlitTodo, hlicsDisplayStatus, kTask, {hltdcDisplayStatus}},
        {"captions", true, true, hlitTodo, hlicsUpdateColumnHeaderUserdefs, kTask, {hltdcUserdefCaptions}},
        {"new", true, true, hlitTodo, hlicsNew, kTask, {hltdcRefreshTodo, true, true, false}},
        {"keep the selection",
         true,
         true,
         hlitTodo,
         hlicsUpdateAndKeepSelection,
         kTask,
         {hltdcRefreshTodo, true, false, false}},
        {"select", true, true, hlitTodo, hlicsUpdateAndSelect, kTask, {hltdcRefreshTodo, true, true, true}},
        {"another item", true, true, hlitTimestamp, hlicsNew, kTask, {}},
    };
    // Each case is evaluated from its arguments alone, with no list or core, so the order of the
    // rows does not matter.
    for (const auto& c : cases)
        EXPECT_EQ(HLTodoItemChangeAction(c.Visible, c.Initialized, c.Type, c.State, c.Guid), c.Expected) << c.Name;
}

// The task rows of a deleted project leave the tree, its other rows stay; nothing left to take is false.
TEST(TodoListBinding, DeleteNodeByProjectNr) {
    TqdHLListCore core;
    TqdHLTreeTodoBase list;
    list.Env.Context = std::make_shared<THLDesktopContext>();
    // Declared after the core and the list it works on, so it is destroyed before them.
    THLTodoListBinding binding(core, list);
    // Rows are added inside ChangeRows, where ChangingNodes gives the tree to be edited; the
    // checks below read through Nodes instead.
    core.ChangeRows([&core] {
        THLTreeNodes& nodes = core.ChangingNodes();
        TTodoRec group;
        group.Nodetype = nttdUser;
        THLTreeNode& user = *test::AddTodoRow(nodes.Root(), group);
        // The first element spells out std::pair so that the element type can be deduced; the
        // others may then stay plain braces. {A} and {C} share project {P}, with {B} of project
        // {Q} between them, so the removal has to pass over a row that stays.
        for (const auto& [nr, project] : {std::pair{"{A}", "{P}"}, {"{B}", "{Q}"}, {"{C}", "{P}"}}) {
            TTodoRec task = test::TodoTask(nr);
            task.project_nr = project;
            test::AddTodoRow(user, task);
        }
    });
    EXPECT_TRUE(binding.DeleteNodeByProjectNr("{P}"));
    EXPECT_EQ(core.Nodes().Find("{A}"), nullptr);
    EXPECT_EQ(core.Nodes().Find("{C}"), nullptr);
    EXPECT_NE(core.Nodes().Find("{B}"), nullptr);
    // {A} and {C} went with the first call, so the same project number now matches no row.
    EXPECT_FALSE(binding.DeleteNodeByProjectNr("{P}"));
}

} // namespace

} // namespace hl
