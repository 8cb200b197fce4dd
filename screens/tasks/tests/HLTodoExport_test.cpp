// The task list's outputs without a database: the order of the task table, the tasks it takes, its rows, the
// export statement and the columns the workbook export offers.
#include "screens/tasks/HLTodoExport.h"

#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "screens/tasks/HLTodoRows.h"
#include "ui/qdListViewNodeRecords.h"

#include "screens/tasks/tests/HLTodoTestRows.h"

#include <gtest/gtest.h>

namespace hl {

namespace {

using test::AddTodoRow;
using test::TodoTask;

TEST(TodoExport, IndexFollowsGroupingAndSortColumn) {
    using I = THLTodoPrintIndex;
    const struct {
        TqdHLTreeTodoGroupBy GroupBy;
        bool ByCategory;
        int Sort;
        bool Descending;
        I Expected;
    } cases[] = {
        {hlgbtdNone, false, -1, false, {"idxDatecreated", "date_created", ""}},
        {hlgbtdNone, true, -1, false, {"idxCategoryname", "Categoryname;categoryname", ""}},
        {hlgbtdUser, false, vtcPriority, true, {"idxUsername", "username;priority", "priority"}},
        {hlgbtdProject, false, vtcSubject, true, {"idxProjectname", "clientname;mainprojectname;projectname", ""}},
        {hlgbtdDateDue, true, vtcUser, false, {"idxTobedonetill", "Categoryname;tobedonetill;username", ""}},
        {hlgbtdUserdef3, false, vtcCategory, false, {"idxUserdef3", "userdefined3;categoryname", ""}},
        {hlgbtdTaskstateComment, false, vtcProgress, false, {"idxTaskstateComment", "taskstatecomment;progress", ""}},
    };
    for (const auto& c : cases) {
        TqdHLTreeTodoBase list;
        list.GroupBy = c.GroupBy;
        list.GroupByCategory = c.ByCategory;
        EXPECT_EQ(HLTodoPrintIndex(list, c.Sort, c.Descending), c.Expected) << c.Expected.Name;
    }
}

TEST(TodoExport, TableTakesTheSelectedOrAllTasks) {
    TqdHLTreeTodoBase list;
    list.GroupByCategory = true;
    THLTreeNodes nodes;
    TTodoRec category;
    category.Nodetype = nttdCategory;
    category.todocategory_nr = "{K}";
    category.categoryname = "Bau";
    THLTreeNode* group = AddTodoRow(nodes.Root(), category, true);
    TTodoRec a = TodoTask("{A}", "Dach");
    a.minutesestimated = 90;
    a.minutesneeded = 30;
    a.duedate = 45000.5;
    a.categoryname = "Alt";
    AddTodoRow(*group, a, true);
    TTodoRec b = TodoTask("{B}", "Fenster");
    b.minutesneeded = 20;
    AddTodoRow(nodes.Root(), b);
    TTodoRec footer;
    footer.Nodetype = nttdFooter;
    AddTodoRow(nodes.Root(), footer);

    // One selected task: every task.
    std::unique_ptr<THLMemTable> t = HLTodoTaskDataset(list, nodes);
    std::string rows;
    for (t->First(); !t->Eof(); t->Next())
        rows += t->FieldByName("subject").AsString() + ":" + t->FieldByName("categoryname").AsString() + ":" +
                t->FieldByName("todocategory_nr").AsString() + ":" + t->FieldByName("MinutesLeft").AsString() + ":" +
                (t->FieldByName("tobedonetill").IsNull() ? "-" : "due") + " ";
    EXPECT_EQ(rows, "Dach:Bau:{K}:60:due Fenster:::0:- ");
    // Two selected: those alone.
    nodes.Root().Children[1]->Selected = true;
    EXPECT_EQ(HLTodoOutputTasks(nodes).size(), 2U);
    nodes.Root().Children[1]->Selected = false;
    nodes.Root().Children[0]->Children[0]->Selected = false;
    EXPECT_EQ(HLTodoOutputTasks(nodes).size(), 2U);
}

TEST(TodoExport, StatementAndColumnsByRightsAndModules) {
    auto context = std::make_shared<THLDesktopContext>();
    TqdHLTreeTodoBase list;
    list.Env.Context = context;
    THLTodoExportContext export_;
    const struct {
        const char* Name;
        THLRightSet Rights;
        bool MultiUser, Clients;
        bool Estimates, Users, ClientColumns;
    } cases[] = {
        {"plain", {}, true, false, false, true, false},
        {"estimates, clients", {hlrights::ViewEstimates}, true, true, true, true, true},
        {"single user", {}, false, true, false, false, true},
        {"anonymised", {hlrights::AnonymizeUsers}, true, false, false, false, false},
    };
    for (const auto& c : cases) {
        context->User.Context().Rights = c.Rights;
        context->Modules.Clients = c.Clients;
        export_.MultiUser = c.MultiUser;
        THLExportOptions options;
        HLTodoExportColumns(list, export_, options);
        EXPECT_EQ(options.Columns.count("MINUTESESTIMATED") + options.Columns.count("MINUTESLEFT"),
                  c.Estimates ? 2U : 0U)
            << c.Name;
        EXPECT_EQ(options.Columns.count("USERNAME") + options.Columns.count("CREATORNAME"), c.Users ? 2U : 0U)
            << c.Name;
        EXPECT_EQ(options.Columns.count("CLIENTNAME"), c.ClientColumns ? 1U : 0U) << c.Name;
        EXPECT_FALSE(options.Columns.at("DESCRIPTION")->Visible) << c.Name;
        EXPECT_TRUE(options.Columns.at("MINUTESNEEDED")->SumUpInFooter) << c.Name;
        const std::string sql = HLTodoExportSQL(list, export_, hldbSQLite);
        EXPECT_EQ(sql.find("as USERNAME") != std::string::npos, c.Users) << c.Name;
        EXPECT_EQ(sql.find("as CLIENTNAME") != std::string::npos, c.Clients) << c.Name;
        EXPECT_EQ(sql.find(", from"), std::string::npos) << sql; // the last comma goes
        EXPECT_NE(sql.find("and t.todocategory_nr = tdc.todocategory_nr"), std::string::npos) << c.Name;
    }
}

} // namespace

} // namespace hl
