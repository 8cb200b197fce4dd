// The tree of a task list from sorted rows: the group rows of each grouping, sub-projects below their main project,
// the state-comment rule, category rows, overdue counts on a fixed clock, the totals with the footer row, the
// running task's minutes and its blink.
#include "screens/tasks/HLTodoRows.h"

#include "core/HLFuncsPassword.h"
#include "data/HLFuncsDBCoreMemTable.h"

#include <gtest/gtest.h>

#include <map>

namespace hl {

namespace {

// kSub and kSub2 are sub-projects of kMain: Build writes kMain as their parent. kEmpty is the
// value for "no user" and "no category", which the expectations show as the task pool and as tasks
// without a category row.
const std::string kU1 = "{00000000-0000-4000-8000-000000000001}", kU2 = "{00000000-0000-4000-8000-000000000002}";
const std::string kMain = "{00000000-0000-4000-8000-000000000021}", kSub = "{00000000-0000-4000-8000-000000000022}",
                  kSub2 = "{00000000-0000-4000-8000-000000000023}";
const std::string kCatA = "{00000000-0000-4000-8000-000000000031}";
const std::string kEmpty(HLEmptyGuid);
// Wednesday, 13 March 2024, 10:00.
const TDateTime kNow = EncodeDateTime(2024, 3, 13, 10, 0, 0), kToday = EncodeDate(2024, 3, 13);

// The cases fill this by position, so the order of the members matters: {1, kU1, kMain, kEmpty,
// "", 0, 0, 10, 20} is task 1 with 10 minutes needed and 20 estimated. A Due or Done of 0 means no
// date.
struct Row {
    int N;
    std::string User, Project = kMain, Category = kEmpty, StateComment = std::string();
    TDateTime Due = 0, Done = 0;
    int Needed = 0, Estimated = 0;
};

using namespace readtypes;
// Build creates the table from this list and then sets fields by name, so each name it sets must
// appear here. Columns it does not set, such as readdate, keep the value of a fresh record.
const std::vector<THLReadColumn> kColumns = {
    {"todo_nr", S},
    {"date_created", D},
    {"text", S},
    {"creator_nr", S},
    {"user_nr", S},
    {"priority", I},
    {"tobedonefrom", D},
    {"tobedonetill", D},
    {"project_nr", S},
    {"lastchange", D},
    {"textformat", I},
    {"notecount", I},
    {"attachmentcount", I},
    {"donedate", D},
    {"readdate", D},
    {"minutesneeded", I},
    {"minutesestimated", I},
    {"todonumber", I},
    {"progress", I},
    {"taskstate", I},
    {"taskstatecomment", S},
    {"dependsontodo_nr", S},
    {"todocategory_nr", S},
    {"client_color", I},
    {"project_color", I},
    {"client_nr", S},
    {"clientid", I},
    {"clientname", S},
    {"projectname", S},
    {"projectnumber", S},
    {"mainprojectname", S},
    {"mainprojectnumber", S},
    {"icon", I},
    {"myparent_project_nr", S},
    {"categoryname", S},
    {"categorycolor", I},
};

// Any number other than kMain and kSub gives "Dach", which in these tests means kSub2.
std::string ProjectName(const std::string& nr) {
    return nr == kMain ? "Haus" : nr == kSub ? "Keller" : "Dach";
}

// Holds everything a tree needs: the list with its options, the services and the nodes that
// receive the rows. A test sets options and services first, then calls Build, then looks at the
// nodes.
struct Fixture {
    std::shared_ptr<THLDesktopContext> context = std::make_shared<THLDesktopContext>();
    TqdHLTreeTodoBase list;
    THLTreeNodes nodes;
    THLTodoRowServices services;
    Fixture() {
        // The fixed clock makes the overdue counts and the running task's minutes the same on
        // every run.
        context->Now = [] { return LocalDateTimeToTimePoint(kNow); };
        list.Env.Context = context;
        // Anna's name comes with a leading blank and dot, yet records and group rows are expected
        // to show plain "Anna"; this checks that the prefix is removed.
        services.UserName = [](const THLUserContext&, const std::string& nr) {
            return nr == kU1 ? std::string(" .Anna") : "Bert";
        };
    }
    // The rows go into a memory table and from there to the builder in the order given. Nothing
    // here sorts them, so a case has to list its rows already ordered by its grouping.
    void Build(const std::vector<Row>& rows) {
        THLMemTable table;
        for (const THLReadColumn& c : kColumns) table.AddFieldDef(c.Name, c.Type);
        table.CreateDataSet();
        for (const Row& r : rows) {
            table.Insert();
            // A main project gets its own number as parent, a sub-project gets kMain; the nesting
            // of the project rows rests on this.
            const auto set = [&table](const char* f, const Variant& v) { table.FieldByName(f).SetValue(v); };
            set("todo_nr", Variant("{T" + std::to_string(r.N) + "}"));
            set("todonumber", Variant(r.N));
            set("text", Variant("Aufgabe " + std::to_string(r.N)));
            set("user_nr", Variant(r.User));
            set("creator_nr", Variant(kU1));
            set("project_nr", Variant(r.Project));
            set("myparent_project_nr", Variant(r.Project == kSub2 || r.Project == kSub ? kMain : r.Project));
            set("projectname", Variant(ProjectName(r.Project)));
            set("mainprojectname", Variant(std::string("Haus")));
            set("projectnumber", Variant(std::string(r.Project == kMain  ? "2024-07"
                                                     : r.Project == kSub ? "2024-07-1"
                                                                         : "")));
            set("clientname", Variant(std::string("Bauherr")));
            set("client_nr", Variant(std::string("{C}")));
            set("icon", Variant(12));
            set("todocategory_nr", Variant(r.Category));
            set("categoryname", Variant(std::string(r.Category == kCatA ? "A" : "")));
            set("taskstatecomment", Variant(r.StateComment));
            set("priority", Variant(3));
            set("minutesneeded", Variant(r.Needed));
            set("minutesestimated", Variant(r.Estimated));
            // Written only when a date is given, so the field stays unset otherwise. Writing 0
            // would make it a date far in the past instead of no date.
            if (r.Due > 0) table.FieldByName("tobedonetill").SetAsDateTime(r.Due);
            if (r.Done > 0) table.FieldByName("donedate").SetAsDateTime(r.Done);
            table.Post();
        }
        // The builder lives only for this call; what it made stays in nodes, where the tests look
        // it up.
        THLTodosTreeBuilder builder(list, nodes, services);
        for (table.First(); !table.Eof(); table.Next()) builder.AddItem(table);
    }
};

// The tree as indented lines: tasks as their number, group rows as their text with the overdue and total counts
// and the needed minutes, the footer as "=" and its minutes.
void Outline(const THLTreeNode& node, int depth, std::vector<std::string>& lines) {
    // Depth first, a parent before its children, with two blanks for each level, so a list of
    // strings describes the whole tree including its nesting.
    for (const auto& child : node.Children) {
        const TTodoRec* rec = HLTodoRecOf(child.get());
        std::string text = rec->Nodetype == nttdTodo ? "#" + std::to_string(rec->todonumber)
                           : rec->Nodetype == nttdFooter
                               ? "= " + std::to_string(rec->minutesneeded) + "/" + std::to_string(rec->minutesestimated)
                               : rec->groupbytext + " (" + std::to_string(rec->duecount) + " " +
                                     std::to_string(rec->totalcount) + " " + std::to_string(rec->minutesneeded) + ")";
        lines.push_back(std::string(static_cast<std::size_t>(depth) * 2, ' ') + text);
        Outline(*child, depth + 1, lines);
    }
}

// The group sums are computed before the outline is taken; this call also adds the footer row,
// which is why every expected tree ends with a "=" line. The two totals are not used here, since
// the footer line shows them already.
std::vector<std::string> Tree(Fixture& f) {
    int needed = -1, estimated = -1;
    HLTodoRecalcGroupSum(f.nodes, {}, needed, estimated);
    std::vector<std::string> lines;
    Outline(f.nodes.Root(), 0, lines);
    return lines;
}

} // namespace

// Each case compares a whole tree. With the user grouping, tasks of 10 and 5 needed minutes give
// "Anna (0 2 15)". The row of a main project counts its sub-projects too: one task of its own and
// one in each of two sub-projects make 3. If the main project has no task among the rows, it gets
// no row and the sub-projects stand on the top level.
TEST(TodoRows, Groupings) {
    const struct {
        const char* Name;
        TqdHLTreeTodoGroupBy GroupBy;
        bool ByCategory;
        std::vector<Row> Rows;
        std::vector<std::string> Tree;
    } cases[] = {
        {"none", hlgbtdNone, false, {{1, kU1}, {2, kU2}}, {"#1", "#2", "= 0/0"}},
        {"users with the pool",
         hlgbtdUser,
         false,
         {{1, kU1, kMain, kEmpty, "", 0, 0, 10, 20}, {2, kU1, kMain, kEmpty, "", 0, 0, 5}, {3, kEmpty}},
         {"Anna (0 2 15)", "  #1", "  #2", "Allgemeiner Aufgabenpool (0 1 0)", "  #3", "= 15/20"}},
        {"sub-projects below their main project",
         hlgbtdProject,
         false,
         {{1, kU1, kMain}, {2, kU1, kSub}, {3, kU1, kSub2}},
         {"Haus (0 3 0)", "  #1", "  Keller (0 1 0)", "    #2", "  Dach (0 1 0)", "    #3", "= 0/0"}},
        {"sub-projects without tasks of the main project",
         hlgbtdProject,
         false,
         {{2, kU1, kSub}, {3, kU1, kSub2}},
         {"Keller (0 1 0)", "  #2", "Dach (0 1 0)", "  #3", "= 0/0"}},
        {"tasks without state comment stay on the top level",
         hlgbtdTaskstateComment,
         false,
         {{1, kU1, kMain, kEmpty, " "}, {2, kU1, kMain, kEmpty, "wartet"}, {3, kU1, kMain, kEmpty, "wartet"}},
         {"#1", "wartet (0 2 0)", "  #2", "  #3", "= 0/0"}},
        {"categories below the users, none for the pool category",
         hlgbtdUser,
         true,
         {{1, kU1, kMain, kCatA, "", 0, 0, 30}, {2, kU1, kMain, kEmpty}, {3, kU2, kMain, kCatA, "", 0, 0, 5}},
         {"Anna (0 2 30)", "  A (0 1 30)", "    #1", "  #2", "Bert (0 1 5)", "  A (0 1 5)", "    #3", "= 35/0"}},
        // Overdue: open and due today 00:00 or before; a task due later today and a done one do not count.
        {"overdue counts",
         hlgbtdUser,
         true,
         {{1, kU1, kMain, kCatA, "", kToday - 1},
          {2, kU1, kMain, kCatA, "", kToday},
          {3, kU1, kMain, kCatA, "", kToday + 0.6},
          {4, kU1, kMain, kCatA, "", kToday - 2, kToday - 1}},
         {"Anna (2 4 0)", "  A (2 4 0)", "    #1", "    #2", "    #3", "    #4", "= 0/0"}},
    };
    for (const auto& c : cases) {
        Fixture f;
        // The grouping has to be set before Build, as the tree takes shape while the rows are
        // added; the recalculation afterwards changes sums and the footer, not the grouping.
        f.list.GroupBy = c.GroupBy;
        f.list.GroupByCategory = c.ByCategory;
        f.Build(c.Rows);
        EXPECT_EQ(Tree(f), c.Tree) << c.Name;
    }
}

// Checks what the outline does not show: names, image indexes and project paths. The recalculation
// is not called here, so the root holds just the two group rows, Anna's first and the pool's
// second.
TEST(TodoRows, RowRecords) {
    Fixture f;
    f.list.GroupBy = hlgbtdUser;
    f.Build({{1, kU1}, {2, kEmpty}});
    const TTodoRec* task = HLTodoRecOf(f.nodes.Find("{T1}"));
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->username, "Anna");
    EXPECT_EQ(task->nodeimageindex, -1);
    // The two escaped bytes are the UTF-8 form of the » sign between the parts of the path. The
    // blank after them also ends the hex escape, which would otherwise take in a following hex
    // digit.
    EXPECT_EQ(task->fullprojectname, "Bauherr \xC2\xBB Haus") << "a main project is not its own main project";
    const TTodoRec* pool = HLTodoRecOf(f.nodes.Find("{T2}"));
    // The task's user text for the pool differs from the pool's group row, which reads
    // "Allgemeiner Aufgabenpool"; both carry image 100.
    EXPECT_EQ(pool->username, "< Aufgabenpool >");
    EXPECT_EQ(pool->nodeimageindex, 100);
    EXPECT_EQ(HLTodoRecOf(f.nodes.Root().Children[0].get())->nodeimageindex, 28);
    EXPECT_EQ(HLTodoRecOf(f.nodes.Root().Children[1].get())->nodeimageindex, 100);

    // A master client hides the client in the path.
    Fixture m;
    // This is the client number Build gives every row. It is set before Build because the path is
    // already complete in the record afterwards.
    m.list.MasterClient_Nr = "{C}";
    m.Build({{1, kU1, kSub}});
    EXPECT_EQ(HLTodoRecOf(m.nodes.Find("{T1}"))->fullprojectname, "Haus \xC2\xBB Keller");
}

TEST(TodoRows, ProjectGroupRowsShowTheProjectPathOnce) {
    Fixture f;
    f.list.GroupBy = hlgbtdProject;
    f.Build({{1, kU1, kMain}, {2, kU1, kSub}});
    // Fatal, because the next line takes the first child without a further check.
    ASSERT_FALSE(f.nodes.Root().Children.empty());
    const THLTreeNode& main = *f.nodes.Root().Children[0];
    EXPECT_EQ(HLTodoRecOf(&main)->fullprojectname, "[2024-07] Haus") << "the main project's name once, with its number";
    const THLTreeNode* sub = nullptr;
    // The main project's row holds its own task as well as the nested project row, so the loop
    // picks the child that is not a task.
    for (const auto& child : main.Children)
        if (HLTodoRecOf(child.get())->Nodetype != nttdTodo) sub = child.get();
    ASSERT_NE(sub, nullptr);
    // The nested row names just its own project with its number; the main project's name already
    // stands in the row above it.
    EXPECT_EQ(HLTodoRecOf(sub)->fullprojectname, "[2024-07-1] Keller") << "nested below its main project";
}

// A single task without grouping, so the root has one child without the footer and two with it. In
// these calls the result follows the first flag, and with it set, either of the other two flags is
// enough for a footer.
TEST(TodoRows, FooterFollowsTheMinuteColumns) {
    Fixture f;
    f.Build({{1, kU1, kMain, kEmpty, "", 0, 0, 10, 15}});
    int needed = 0, estimated = 0;
    // With the first flag off nothing is added, although both other flags are on.
    EXPECT_FALSE(HLTodoRecalcGroupSum(f.nodes, {false, true, true}, needed, estimated));
    EXPECT_EQ(f.nodes.Root().Children.size(), 1u);
    EXPECT_TRUE(HLTodoRecalcGroupSum(f.nodes, {true, true, false}, needed, estimated));
    EXPECT_EQ(f.nodes.Root().Children.size(), 2u);
    EXPECT_EQ(needed, 10);
    EXPECT_EQ(estimated, 15);
    // With both of the last flags off the footer added before is taken away again, and the result
    // is still true.
    EXPECT_TRUE(HLTodoRecalcGroupSum(f.nodes, {true, false, false}, needed, estimated));
    EXPECT_EQ(f.nodes.Root().Children.size(), 1u);
    EXPECT_EQ(needed, 10); // kept without a footer
    // The third flag alone brings the footer back.
    EXPECT_TRUE(HLTodoRecalcGroupSum(f.nodes, {true, false, true}, needed, estimated));
    EXPECT_EQ(f.nodes.Root().Children.size(), 2u);
}

TEST(TodoRows, RunningTaskMinutesAndBlink) {
    Fixture f;
    // The services describe the running task before Build, because its minutes are worked out
    // while the rows are added.
    f.services.RunningTodo_Nr = "{T2}";
    // A day has 1440 minutes, so this is half an hour before the fixed clock. The 30.0 matters: an
    // integer division would give 0.
    f.services.RunningStart = kNow - 30.0 / 1440;
    f.services.RunningPauseMinutes = 5;
    f.Build({{1, kU1, kMain, kEmpty, "", 0, 0, 10}, {2, kU1, kMain, kEmpty, "", 0, 0, 10}, {3, kU1}});
    EXPECT_EQ(HLTodoRecOf(f.nodes.Find("{T1}"))->minutesneeded, 10);
    // The 10 stored minutes plus 30 since the start minus 5 of pause make 35. Task 1 has the same
    // stored minutes but is not running and stays at 10.
    EXPECT_EQ(HLTodoRecOf(f.nodes.Find("{T2}"))->minutesneeded, 35);

    EXPECT_FALSE(HLTodoCheckItems(f.nodes, false, "{T2}"));
    EXPECT_FALSE(HLTodoRecOf(f.nodes.Find("{T2}"))->nodeblinking);
    // Set by hand as a marker: task 3 comes after the running one, so the flag shows whether the
    // pass reaches it.
    HLTodoRecOf(f.nodes.Find("{T3}"))->nodeblinking = true;
    EXPECT_TRUE(HLTodoCheckItems(f.nodes, true, "{T2}"));
    EXPECT_TRUE(HLTodoRecOf(f.nodes.Find("{T2}"))->nodeblinking);
    EXPECT_TRUE(HLTodoRecOf(f.nodes.Find("{T3}"))->nodeblinking); // after the running one: unchanged
    // Without a running task the old blink flag is cleared, yet the result is false, so false does
    // not mean that no flag changed.
    EXPECT_FALSE(HLTodoCheckItems(f.nodes, true, std::string()));
    EXPECT_FALSE(HLTodoRecOf(f.nodes.Find("{T2}"))->nodeblinking);
}

} // namespace hl
