/*
 * Fills a database with a few users, projects and time entries, runs the statement the list model
 * builds on it and compares the keys that come back with the expected ones. SetUp writes the rows
 * and logs a user in, after which a test changes fList and takes both text and values from
 * BuildSQL. The same rows also go through the tree builder and the list core, so the names of the
 * columns and the reading of the records are checked together with the conditions. The list needs
 * its context and database kind before a statement is built, and both must be set again whenever
 * the list is replaced.
 */
#pragma once
// The time-entry list query on a database at the program's level: which entries each filter and grouping returns,
// with the values bound and the macros and escapes rewritten for the kind. One test file per kind instantiates
// the suite.
#include "screens/timestamps/HLTreeTimestamps.h"

#include "core/HLFuncsPassword.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestUserRights.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hl::test::timestamps {

using patchlevel::Id;

// Its tests share the rows written by SetUp, and the expected results are lists of their entry
// numbers. A row added or changed there can alter the result of every case.
class TimestampsQueryDB : public patchlevel::PatchlevelDatabase {
protected:
    // Stands for "none" where a project has no type or an entry no task.
    const std::string kEmpty{HLEmptyGuid};
    const std::string kU1 = Id(1), kU2 = Id(2), kClient = Id(5), kType = Id(7), kTask = Id(41);
    const std::string kMain = Id(21), kSub = Id(22), kArchived = Id(23), kInvoice = Id(31), kItem = Id(32);

    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or fatal failure in the called function ends only that function. SetUp has to ask
        // for itself before it writes to a database that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        // Inserts the row with the empty key unless the table already has one, so it works whether
        // or not the database brings these rows along. Projects without a type and entries without
        // a task refer to them.
        const auto ensure = [this](const std::string& table, const std::string& key, const std::string& insert) {
            THLDBParams p;
            p.Add("nr", Variant(kEmpty));
            if (Count("select count(*) from " + table + " where " + key + " = :nr", p) == 0) Exec(insert, p);
        };
        ensure("clients", "client_nr", "insert into clients (client_nr, storniert) values (:nr, :now)");
        ensure("projecttypes", "projecttype_nr", "insert into projecttypes (projecttype_nr) values (:nr)");
        ensure("todo", "todo_nr", "insert into todo (todo_nr, storniert) values (:nr, :now)");
        for (const auto& [nr, shortcut] : {std::pair{kU1, "anna"}, std::pair{kU2, "bert"}})
            Exec("insert into users (user_nr, shortcut, firstname) values (:nr, :s, :s)",
                 P({{"nr", nr}, {"s", shortcut}}));
        Exec("insert into clients (client_nr, clientname) values (:nr, 'Kunde')", P({{"nr", kClient}}));
        Exec("insert into projecttypes (projecttype_nr, typename) values (:nr, 'Typ')", P({{"nr", kType}}));
        Exec("insert into todo (todo_nr, text) values (:nr, 'Aufgabe')", P({{"nr", kTask}}));
        // A top-level project names itself as its parent. That is why a search for kMain as parent
        // finds the entries of kMain itself as well as those of its sub-project kSub.
        const struct {
            std::string Nr, Parent, Name, Type;
            bool Archived;
        } projects[] = {{kMain, kMain, "Hauptbau", kType, false},
                        {kSub, kMain, "Übergabe", kEmpty, false},
                        {kArchived, kArchived, "Altbau", kType, true}};
        for (const auto& p : projects)
            Exec(
                std::string("insert into projects (project_nr, parent_project_nr, projectname, client_nr, "
                            "projecttype_nr, accountmode, archived) values (:nr, :parent, :name, :client, :type, 2, ") +
                    (p.Archived ? ":now" : "null") + ")",
                P({{"nr", p.Nr}, {"parent", p.Parent}, {"name", p.Name}, {"client", kClient}, {"type", p.Type}}));
        Exec("insert into invoices (invoice_nr) values (:nr)", P({{"nr", kInvoice}}));
        Exec("insert into invoiceitems (invoiceitem_nr, invoice_nr) values (:nr, :inv)",
             P({{"nr", kItem}, {"inv", kInvoice}}));
        // Each entry has a part to play: 61 has a task and an existing invoice item, 62 is already
        // accounted and belongs to the second user, 63 lies in an archived project, 64 is deleted,
        // and 65 names an invoice item that does not exist. All last one hour, which keeps the
        // sums easy to follow.
        const struct {
            int N;
            std::string User, Project, Todo, Item;
            int Day, State;
            const char* Comment;
            bool Deleted;
        } times[] = {{61, kU1, kMain, kTask, kItem, 4, 0, "Alpha Besprechung", false},
                     {62, kU2, kSub, kEmpty, "", 5, 2, "beta", false},
                     {63, kU1, kArchived, kEmpty, "", 5, 0, "alt", false},
                     {64, kU1, kMain, kEmpty, "", 5, 0, "gelöscht", true},
                     {65, kU1, kSub, kEmpty, Id(99), 6, 0, "gamma", false}};
        for (const auto& t : times) {
            THLDBParams p = P({{"nr", Id(t.N)}, {"u", t.User}, {"p", t.Project}, {"td", t.Todo}, {"c", t.Comment}});
            p.Add("s", Variant(t.State));
            p.SetDateTime("from", EncodeDateTime(2024, 3, t.Day, 8, 0, 0));
            p.SetDateTime("till", EncodeDateTime(2024, 3, t.Day, 9, 0, 0));
            // An empty item is stored as null and not as an empty string, so entries without an
            // item differ from 65, whose key leads nowhere.
            if (t.Item.empty())
                p.Add("ii", Variant());
            else
                p.Add("ii", Variant(t.Item));
            Exec(std::string("insert into times (times_nr, user_nr, project_nr, todo_nr, fromtime, tilltime, "
                             "minutesneeded, state, comment, invoiceitem_nr, storniert) values (:nr, :u, :p, :td, "
                             ":from, :till, 60, :s, :c, :ii, ") +
                     (t.Deleted ? ":now" : "null") + ")",
                 p);
        }
        Commit();
        // Has to come before LogIn, which reads the user's row: the level given here is the one
        // the session gets.
        Exec("update users set securitylevel = 3 where user_nr = :nr", P({{"nr", kU1}}));
        LogIn({hlrights::SeeTimesOfCompany});
        fList.Env.Context = fContext;
        fList.Env.Kind = GetParam();
        fList.Visibilitymode = hlvmAll;
        // Sorting by user would come before the start time and change the order the expected
        // numbers rely on.
        fList.GroupByUser = false;
        fList.SetFilterDate(hlfdDateAll);
    }

    // Binds texts only. Numbers, dates and nulls are added to the returned parameters one by one,
    // as for the entries above.
    static THLDBParams P(std::initializer_list<std::pair<const char*, std::string>> values) {
        THLDBParams p;
        for (const auto& [name, value] : values) p.Add(name, Variant(value));
        return p;
    }

    // The entry numbers (Id(n) -> n) the list query returns, in its order.
    std::vector<int> Read() {
        const THLListSQL sql = fList.BuildSQL();
        THLADQuery q(C());
        q.SQL = sql.SQL;
        q.Params = sql.Params;
        std::vector<int> found;
        // A statement the database refuses is reported with its text and gives an empty list, so
        // the remaining cases of a table still run.
        try {
            q.Open();
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what() << "\n" << sql.SQL;
            return found;
        }
        for (; !q.Eof(); q.Next()) {
            const std::string nr = q.FieldByName("times_nr").AsString();
            // Recognises Id(60) to Id(69). A row with another key adds nothing to the result, so
            // entries added to the shared data need a number in this range.
            for (int n = 60; n < 70; ++n)
                if (Id(n) == nr) found.push_back(n);
        }
        return found;
    }

    // Anna logs in while her own rights group holds the rights given: her row and her groups' rights, asked by
    // the rules.
    void LogIn(const std::vector<std::string>& rights) {
        SetOwnRights(C(), kU1, rights);
        // The rights are committed before LoginUser reads them.
        Commit();
        // Replaces the user inside the existing context. The list shares that context through its
        // pointer and sees the new rights without being given it again.
        fContext->User = THLDesktopUser(LoginUser(*C(), kU1));
    }

    std::shared_ptr<THLDesktopContext> fContext = std::make_shared<THLDesktopContext>();
    TqdHLTreeTimestampsBase fList;
};

TEST_P(TimestampsQueryDB, FiltersAndGroupings) {
    if (IsSkipped()) GTEST_SKIP();
    const struct {
        const char* Name;
        std::function<void(TqdHLTreeTimestampsBase&)> Set;
        // The order counts as well. Without a grouping the entries come by start time, here 61,
        // 62, 65.
        std::vector<int> Expected;
    } cases[] = {
        {"no filter: neither deleted nor archived", [](auto&) {}, {61, 62, 65}},
        {"one day by its start",
         [](auto& l) {
             l.SetFilterDate(hlfdDateUserdefined);
             // Noon as the start must not drop entry 62, which begins at 8:00: the range works on
             // whole days. 63 and 64 start on the same day but are archived and deleted.
             l.FilterDateFrom = EncodeDateTime(2024, 3, 5, 12, 0, 0);
             l.FilterDateTill = EncodeDate(2024, 3, 5);
         },
         {62}},
        {"user", [this](auto& l) { l.FilterUser_Nr = kU2 + ";kein"; }, {62}},
        {"project and its sub-projects", [this](auto& l) { l.MasterProject_Nr = kMain; }, {61, 62, 65}},
        {"sub-project", [this](auto& l) { l.MasterProject_Nr = kSub; }, {62, 65}},
        {"main project", [this](auto& l) { l.MasterParent_Project_Nr = kMain; }, {61, 62, 65}},
        {"client", [this](auto& l) { l.MasterClient_Nr = "x;" + kClient; }, {61, 62, 65}},
        {"project list",
         [this](auto& l) {
             l.FilterProjectGUIDS = {kSub};
             l.Env.MaxFilterProjects = 5;
         },
         {62, 65}},
        {"project type", [this](auto& l) { l.FilterProjecttype_Nr = kType; }, {61}},
        {"projects without a type",
         [](auto& l) { l.FilterProjecttype_Nr = std::string("?;") + kHLProjecttypeWithoutType; },
         {62, 65}},
        {"comment in any case", [](auto& l) { l.FilterText = "ALPHA"; }, {61}},
        {"comment or", [](auto& l) { l.FilterText = "beta ODER gamma"; }, {62, 65}},
        {"project name in any case", [](auto& l) { l.FilterProjectname = "hAUPT"; }, {61}},
        {"accounted", [](auto& l) { l.FilterStatus = hlfstsAccounted; }, {62}},
        {"not accounted", [](auto& l) { l.FilterStatus = hlfstsNotAccounted; }, {61, 65}},
        {"task", [this](auto& l) { l.MasterTodo_Nr = kTask; }, {61}},
        {"invoice", [this](auto& l) { l.FilterInvoice_Nr = kInvoice; }, {61}},
        {"grouped by invoice item: only existing items", [](auto& l) { l.GroupBy = hlgbtsInvoiceitem; }, {61}},
        {"grouped by project, descending",
         [](auto& l) {
             l.GroupBy = hlgbtsProject;
             // Descending turns only the start times around. Hauptbau still comes before its
             // sub-project, and within the sub-project 65 of 6 March precedes 62 of 5 March, which
             // gives 61, 65, 62.
             l.SortDirection = 1;
         },
         {61, 65, 62}},
        {"grouped by comment", [](auto& l) { l.GroupBy = hlgbtsComment; }, {61, 62, 65}},
        {"archived projects only", [](auto& l) { l.OptionsExt.Include(hltsShowArchivedProjectsOnly); }, {63}},
        {"record limit", [](auto& l) { l.LimitRecordCount = 2; }, {61, 62}},
        {"own entries without the visibility right",
         [this](auto& l) {
             // Logs the same user in again without any right, so only her own entries remain. Her
             // entry 64 stays out as deleted and 63 because its project is archived.
             LogIn({});
             l.Visibilitymode = hlvmOwn;
         },
         {61, 65}},
    };
    for (const auto& c : cases) {
        // Restores the right, since a case may have logged in without it and the context outlives
        // the case.
        LogIn({hlrights::SeeTimesOfCompany});
        // A new list drops all filters of the case before. It also loses the context, kind and
        // view settings from SetUp, so they are set again before the case applies its own.
        fList = TqdHLTreeTimestampsBase();
        fList.Env.Context = fContext;
        fList.Env.Kind = GetParam();
        fList.Visibilitymode = hlvmAll;
        fList.GroupByUser = false;
        fList.SetFilterDate(hlfdDateAll);
        c.Set(fList);
        EXPECT_EQ(Read(), c.Expected) << c.Name;
    }
}

// Every grouping, with and without the archived projects, selects the same columns, among them every one the rows
// are read from, and its rows build the tree; an entry carries its invoice only where the grouping joins it.
TEST_P(TimestampsQueryDB, EveryGroupingSelectsTheSameColumns) {
    if (IsSkipped()) GTEST_SKIP();
    // Takes the columns of the first grouping as the measure for all later ones. Names and order
    // both have to match.
    std::vector<std::string> first;
    // Goes through the groupings by number. A new one is covered as long as its number does not
    // exceed kHLTimestampsGroupByLast.
    for (int g = hlgbtsNone; g <= kHLTimestampsGroupByLast; ++g)
        for (const bool archived : {false, true}) {
            const std::string name = "grouping " + std::to_string(g) + (archived ? ", archived projects" : "");
            fList.GroupBy = static_cast<TqdHLTreeTimestampsGroupBy>(g);
            if (archived)
                fList.OptionsExt.Include(hltsShowArchivedProjectsOnly);
            else
                fList.OptionsExt.Exclude(hltsShowArchivedProjectsOnly);
            // The list is kept from round to round, which is why the archive option is switched
            // off explicitly above and not just left alone.
            const THLListSQL sql = fList.BuildSQL();
            const std::unique_ptr<THLADQuery> q = OpenQuery(sql.SQL, sql.Params);
            ASSERT_TRUE(q) << name;
            const std::vector<std::string> columns = ColumnNames(*q);
            if (first.empty()) first = columns;
            EXPECT_EQ(columns, first) << name;
            // A new tree for each statement, so rows of one grouping cannot end up under the
            // groups of another.
            THLTreeNodes nodes;
            THLTimestampsTreeBuilder builder(fList, nodes, THLTimestampRowServices(fList.Env.Context.get(), C()));
            for (; !q->Eof(); q->Next()) {
                const TTimestampRec* rec = nullptr;
                // The assignment stands inside the assertion: if the reader throws, the test ends
                // here and rec is not used while still null.
                ASSERT_NO_THROW(rec = HLTimestampRecOf(builder.AddItem(*q))) << name;
                if (rec->times_nr == Id(61)) {
                    // Entry 61 has its invoice item in the table under every grouping, but the key
                    // reaches the record only where the invoice is joined. In the rounds with
                    // archived projects 61 is not among the rows, and this check does not run.
                    EXPECT_EQ(rec->invoice_nr, g == hlgbtsInvoiceitem ? kInvoice : "") << name;
                }
            }
        }
}

// The statement's row carries every value the reader takes - the user's personnel number, the entry's day, the
// invoice's number and date where the grouping joins the invoice - which a result without their columns left empty.
TEST_P(TimestampsQueryDB, TheStatementsRowFillsTheRecord) {
    if (IsSkipped()) GTEST_SKIP();
    TDataBuilder data(C());
    // Insert returns the new key. The rows are made in the order in which they depend on each
    // other: the item needs the invoice, and the entry needs the user and the item.
    const std::string user = data.User().Shortcut("carl").FirstName("Carl").Set("persnr", 17).Insert();
    const std::string invoice =
        data.Invoice(kClient).Number("R-9").Date("invoicedate", EncodeDate(2024, 3, 20)).Insert();
    const std::string item = data.Row("invoiceitems", "invoiceitem_nr").Set("invoice_nr", invoice).Insert();
    const std::string entry = data.TimeEntry(user, kMain)
                                  .Task(kTask)
                                  .Day(EncodeDate(2024, 3, 8))
                                  .From(EncodeDateTime(2024, 3, 8, 8, 0, 0))
                                  .Till(EncodeDateTime(2024, 3, 8, 9, 0, 0))
                                  .Minutes(60)
                                  .Set("invoiceitem_nr", item)
                                  .Insert();
    Commit();
    const struct {
        TqdHLTreeTimestampsGroupBy GroupBy;
        std::string Number;
        TDateTime Date;
    } cases[] = {{hlgbtsNone, "", 0}, {hlgbtsInvoiceitem, "R-9", EncodeDate(2024, 3, 20)}};
    for (const auto& c : cases) {
        fList.GroupBy = c.GroupBy;
        // The key narrows the result to this one entry, so the first row is the right one and no
        // loop is needed.
        const THLListSQL sql = fList.BuildSQL(entry);
        const std::unique_ptr<THLADQuery> q = OpenQuery(sql.SQL, sql.Params);
        // The pointer is tested before Eof is asked, and the test ends if either fails, because
        // the builder reads the current row straight away.
        ASSERT_TRUE(q && !q->Eof()) << c.GroupBy;
        THLTreeNodes nodes;
        THLTimestampsTreeBuilder builder(fList, nodes, THLTimestampRowServices(fList.Env.Context.get(), C()));
        const TTimestampRec* rec = HLTimestampRecOf(builder.AddItem(*q));
        EXPECT_EQ(rec->persnr, 17) << c.GroupBy;
        // Compares the day alone. The whole part of a TDateTime counts the days and the fraction
        // is the time of day, which floor removes.
        EXPECT_DOUBLE_EQ(std::floor(rec->itemdate), EncodeDate(2024, 3, 8)) << c.GroupBy;
        EXPECT_EQ(rec->invoicenumber, c.Number) << c.GroupBy;
        EXPECT_DOUBLE_EQ(std::floor(rec->invoicedate), c.Date) << c.GroupBy;
    }
}

// The list core reads the query through the binding: a group per project under the users, the entries' records
// and texts.
TEST_P(TimestampsQueryDB, ReadsIntoTheListCore) {
    if (IsSkipped()) GTEST_SKIP();
    // Begins empty, so no settings saved earlier take part in the result.
    TqdMemIniFile store;
    TqdHLListCore core;
    core.Store = &store;
    core.Connection = C();
    core.SetTreeGUID("{5E2B7C41-8A0D-4C3F-9B15-7D6E1A2C3B40}");
    fList.GroupBy = hlgbtsProject;
    fList.GroupByUser = true;
    // Connects the core with the list and is declared after the core, so it is destroyed before
    // it. It has to exist before the core initialises and reads.
    THLTimestampsListBinding binding(core, fList);
    core.Initialize(0);
    // Without a successful read there is no outline to compare, so the test ends here.
    ASSERT_TRUE(core.Read());
    std::vector<std::string> outline;
    // A std::function because the lambda calls itself by name. Each level gets its own copy of the
    // indent, two blanks longer than its parent's, so the flat list still shows the nesting.
    const std::function<void(const THLTreeNode&, std::string)> walk = [&](const THLTreeNode& node, std::string indent) {
        for (const auto& child : node.Children) {
            // Entries are shown by their key. Rows without one, the users, groups and the footer,
            // are shown by the text of their date column.
            outline.push_back(indent + (child->Key.empty() ? child->Value(tscDate) : child->Key));
            walk(*child, indent + "  ");
        }
    };
    walk(core.Nodes().Root(), "");
    // Anna's sub-project group follows her main project's group directly and nests under it.
    // Every row above an entry sums it; the footer comes last.
    const std::vector<std::string> expected = {"anna  (2:00h)",
                                               "  Kunde » Hauptbau  (2:00h)",
                                               "    " + Id(61),
                                               "    Kunde » Hauptbau » Übergabe  (1:00h)",
                                               "      " + Id(65),
                                               "bert  (1:00h)",
                                               "  Kunde » Hauptbau » Übergabe  (1:00h)",
                                               "    " + Id(62),
                                               "Gesamt:"};
    // Anna's 2:00h are entries 61 and 65 with one hour each, since 63 and 64 are not read at all.
    // Her main project sums both, as the sub-project nests under it. Bert has no entry on the main
    // project, so his sub-project stands directly under him.
    EXPECT_EQ(outline, expected);
}

} // namespace hl::test::timestamps
