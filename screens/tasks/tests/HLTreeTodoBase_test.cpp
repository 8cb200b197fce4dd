// The task list model: columns and preset views, the sort order, the query's conditions and bound values, the user
// parameters, the columns fitted to the rights, the filter texts and the defaults of a new task.
#include "screens/tasks/HLTreeTodoBase.h"

#include "core/HLFuncsPassword.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsCaches.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "ui/qdListViewNodeRecords.h"

#include <gtest/gtest.h>

#include <functional>

namespace hl {

namespace {

constexpr const char* kUser = "{5D1C9A40-0000-4000-8000-000000000001}";
constexpr const char* kUser2 = "{5D1C9A40-0000-4000-8000-000000000002}";
constexpr const char* kCategory = "{5D1C9A40-0000-4000-8000-000000000003}";

// A list with a logged-in user at security level 3, whose rights each test can choose. The user is
// a reference into the context, so context has to be declared before it.
struct Fixture {
    std::shared_ptr<THLDesktopContext> context = std::make_shared<THLDesktopContext>();
    THLUserContext& user = context->User.Context();
    TqdHLTreeTodoBase list;
    explicit Fixture(THLRightSet rights = {hlrights::SeeTodosOfCompany}) {
        user.UserNr = kUser;
        user.Securitylevel = 3;
        user.Rights = std::move(rights);
        // The list shares the context with the fixture, so later changes to user are seen by the
        // list as well.
        list.Env.Context = context;
    }
};

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(TodoColumns, TableAndDisplayOrder) {
    const auto& columns = HLTodoColumns();
    // Each entry's Index is its place in the table. Code may therefore use a column number
    // directly as an index, as the checks below do; inserting an entry without renumbering would
    // break that.
    for (std::size_t i = 0; i < columns.size(); ++i) EXPECT_EQ(columns[i].Index, static_cast<int>(i));
    const auto order = HLTodoColumnDisplayOrder();
    ASSERT_EQ(order.size(), 29u);
    // The display order differs from the table's: priority, actions and subject have to stand next
    // to each other at places 11 to 13.
    EXPECT_EQ(order[11], vtcPriority);
    EXPECT_EQ(order[12], vtcActions);
    EXPECT_EQ(order[13], vtcSubject);
    EXPECT_STREQ(columns[vtcMinutesLeft].Right, hlrights::TimeSumsVisible);
    EXPECT_EQ(columns[vtcActions].Image, 278);
}

TEST(TodoPresetViews, SixInOrder) {
    const auto views = HLTodoPresetViews(false);
    ASSERT_EQ(views.size(), 6u);
    EXPECT_EQ(views[0].Name, "Ungelesene");
    EXPECT_TRUE(views[0].Columns.Contains(hltcCreator));
    // The argument decides whether the first view offers the creator column: it is there with
    // false and gone with true.
    EXPECT_FALSE(HLTodoPresetViews(true)[0].Columns.Contains(hltcCreator));
    EXPECT_TRUE(views[2].Columns.Contains(hltcTaskstateComment));
    EXPECT_EQ(views[4].GroupBy, hlgbtdUser);
    EXPECT_EQ(views[3].SortColumn, vtcDateDone);
    // Direction 1 sorts descending, so this view starts with the tasks done last.
    EXPECT_EQ(views[3].SortDirection, 1);
    const auto& last = views.back();
    EXPECT_EQ(last.Name, "Wichtige Aufgaben [Priorität]");
    EXPECT_EQ(last.FilterState, hlfstdOpen);
    // The view has a grouping to set, and that grouping is none, so the flag has to be checked
    // apart from the value.
    EXPECT_TRUE(last.SetsGroupBy);
    EXPECT_EQ(last.GroupBy, hlgbtdNone);
    EXPECT_EQ(last.Priorities, (THLPriorities{hlpriASAP, hlpriHighest, hlpriHigh}));
}

// The cases fit two runs: states 0 to 11 are commands 102 to 113, and states 100 to 104 are
// commands 114 to 118. State 6 gives 6 + 102 = 108 and state 104 gives 104 + 14 = 118. States
// outside, such as 12, 20 and 105, fall back to command 102 and so come back as 0.
TEST(TodoCommands, TaskstateAndCommand) {
    const struct {
        int State, Command, Back;
    } cases[] = {{0, 102, 0},     {1, 103, 1},     {6, 108, 6},   {11, 113, 11}, {12, 102, 0},
                 {100, 114, 100}, {104, 118, 104}, {105, 102, 0}, {20, 102, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(HLTodoTaskstateToCommand(c.State), c.Command) << c.State;
        EXPECT_EQ(HLTodoCommandToTaskstate(c.Command), c.Back) << c.State;
    }
    // 100 and 119 lie outside the commands 102 to 118 and give state 0.
    EXPECT_EQ(HLTodoCommandToTaskstate(100), 0);
    EXPECT_EQ(HLTodoCommandToTaskstate(119), 0);
}

// The grouping comes first, then the category, then the chosen column. A column that the grouping
// already sorts by is not repeated, so grouping and sorting by user gives just t.user_nr. Without
// a column, or with one like vtcText that has no order of its own, the creation date is used.
TEST(TodoSortOrder, GroupingAndColumn) {
    const struct {
        TqdHLTreeTodoGroupBy GroupBy;
        bool ByCategory, Templates;
        int Column, Direction;
        const char* Expected;
    } cases[] = {
        {hlgbtdNone, false, false, -1, 0, "t.date_created asc "},
        {hlgbtdNone, false, false, vtcPriority, 1, "t.priority desc "},
        {hlgbtdUser, false, false, vtcUser, 0, "t.user_nr"},
        {hlgbtdUser, false, false, vtcSubject, 0, "t.user_nr,t.text asc "},
        {hlgbtdProject, false, false, vtcUser, 0,
         "c.clientname, p.client_nr, pp.projectname, p.subprojectorder, p.projectname, t.project_nr, t.text, "
         "t.user_nr"},
        {hlgbtdClient, false, false, vtcProject, 0, "c.clientname, c.client_nr, t.user_nr"},
        {hlgbtdNone, false, false, vtcProject, 0, "c.clientname, pp.projectname, p.projectname, t.text asc "},
        {hlgbtdTaskstateComment, false, false, vtcMinutesLeft, 0,
         "{SUBSTRING(t.taskstatecomment,1,80)},(t.minutesestimated-t.minutesneeded) asc "},
        {hlgbtdTodoGroup, false, false, vtcTodoGroup, 0, ""},
        {hlgbtdTodoGroup, false, true, vtcTodoGroup, 0, "tg.groupname"},
        {hlgbtdUserdef3, false, false, vtcUserdefined5, 0, "t.userdefined3,t.userdefined5 asc "},
        {hlgbtdNone, true, false, vtcCategory, 1, "tdc.categoryname desc"},
        {hlgbtdPriority, true, false, vtcText, 0, "t.priority, tdc.categoryname,t.date_created asc "},
    };
    for (const auto& c : cases) {
        TqdHLTreeTodoBase list;
        list.GroupBy = c.GroupBy;
        list.GroupByCategory = c.ByCategory;
        list.nt = !c.Templates;
        list.SortColumn = c.Column;
        list.SortDirection = c.Direction;
        // The whole text is compared, including the blank after asc or desc where a column was
        // appended.
        EXPECT_EQ(list.GetSQLSortOrder(), c.Expected) << c.GroupBy << "/" << c.Column;
    }
}

TEST(TodoQuery, SearchTextAndNumber) {
    Fixture f;
    f.list.FilterText = "42";
    // With the number as the only field, 42 is compared as a number and no text parameter may
    // appear in the SQL.
    f.list.Searchfields = {hltdsfNumber};
    THLListSQL sql = f.list.BuildSQL();
    EXPECT_TRUE(Has(sql.SQL, "(t.todonumber = :tdnumber)"));
    EXPECT_FALSE(Has(sql.SQL, ":tdsearch"));
    f.list.Searchfields = {hltdsfSubject, hltdsfNumber, hltdsfText, hltdsfTaskstateComment};
    sql = f.list.BuildSQL();
    // Several fields are joined with or inside one pair of brackets, so that the search stays a
    // single condition beside the others.
    EXPECT_TRUE(Has(sql.SQL, "((t.todonumber = :tdnumber) or ({fn UCASE(t.text)}")) << sql.SQL;
    // A typed text never becomes SQL text.
    f.list.FilterText = "x' or 1=1 --";
    sql = f.list.BuildSQL();
    EXPECT_FALSE(Has(sql.SQL, "1=1"));
    ASSERT_NE(sql.Params.FindParam("tdsearch"), nullptr);
    // The typed text, quote included, is found only in the bound value, between percent signs so
    // that it matches anywhere in a field.
    EXPECT_EQ(sql.Params.FindParam("tdsearch")->Value.AsString(), "%x' or 1=1 --%");
}

TEST(TodoQuery, IgnoredFiltersWhileSearching) {
    HLTaskstateCache().Free(); // no state dictionary: every built-in state is active
    Fixture f;
    // Shows all tasks, so that only the category, the priority and the state narrow the query.
    f.list.FilterState = hlfstdAll;
    f.list.FilterCategory_Nr = kCategory;
    f.list.FilterPriority = {hlpriHigh};
    f.list.FilterStatus = {2};
    THLListSQL sql = f.list.BuildSQL();
    EXPECT_TRUE(Has(sql.SQL, "t.todocategory_nr = :tdcategory1"));
    EXPECT_TRUE(Has(sql.SQL, "t.priority = :tdprio2"));
    // The number in the parameter's name is the state itself, as tdstate101 further down shows.
    EXPECT_TRUE(Has(sql.SQL, "t.taskstate = :tdstate2"));
    f.list.FilterText = "abc";
    sql = f.list.BuildSQL();
    // With a search text and the default FilterIgnore, none of the three filters reaches the SQL,
    // though all are still set.
    EXPECT_FALSE(Has(sql.SQL, "t.todocategory_nr = :"));
    EXPECT_FALSE(Has(sql.SQL, "t.priority = :"));
    EXPECT_FALSE(Has(sql.SQL, "t.taskstate = :"));
    // An empty FilterIgnore brings the category and the priority back during a search. The state
    // filter is not governed by it and stays out as long as there is a search text.
    f.list.FilterIgnore = {};
    sql = f.list.BuildSQL();
    EXPECT_TRUE(Has(sql.SQL, "t.todocategory_nr = :tdcategory1"));
    EXPECT_TRUE(Has(sql.SQL, "t.priority = :tdprio2"));
    EXPECT_FALSE(Has(sql.SQL, "t.taskstate = :"));

    // A built-in state that the dictionary holds inactive is not filtered; a user-defined one always is.
    HLTaskstateCache().Create();
    // Without a search text the state filter counts again, so a missing condition can only come
    // from the dictionary.
    f.list.FilterText.clear();
    f.list.FilterStatus = {2, 101};
    sql = f.list.BuildSQL();
    EXPECT_FALSE(Has(sql.SQL, "t.taskstate = :tdstate2"));
    EXPECT_TRUE(Has(sql.SQL, "t.taskstate = :tdstate101"));
    // The cache outlives this test, so it is emptied again for the tests that expect no
    // dictionary.
    HLTaskstateCache().Free();
}

TEST(TodoQuery, PoolMasterAndOneTask) {
    Fixture f;
    // The empty GUID as master client must not become a condition on the client.
    f.list.MasterClient_Nr = std::string(HLEmptyGuid);
    THLListSQL sql = f.list.BuildSQL("{T}");
    EXPECT_FALSE(Has(sql.SQL, "p.client_nr = :"));
    EXPECT_TRUE(Has(sql.SQL, "t.todo_nr = :tdtodo_nr"));
    // Without a pool filter, tasks with no user or with the empty GUID as user are left out, and
    // so are templates. Asking for one task by its key does not lift these conditions.
    EXPECT_TRUE(Has(sql.SQL, "(t.user_nr is not null and t.user_nr <> :emptyguid)"));
    EXPECT_TRUE(Has(sql.SQL, "t.istemplate <> 1"));
}

TEST(TodoUserparams, RoundTripAndDefaults) {
    TqdMemIniFile store;
    TqdHLTreeTodoBase read;
    // The store is still empty, so this read shows the defaults.
    read.ReadUserparams(store, "S");
    EXPECT_EQ(read.FilterState, hlfstdOpen);
    EXPECT_EQ(read.ChartMode, 2);
    EXPECT_TRUE(read.ShowPreviewHint);
    TqdHLTreeTodoBase templates;
    // The option has to be set before reading, because the default of ShowPreviewHint depends on
    // it: on for tasks, off for templates.
    templates.OptionsExt.Include(hloeShowTemplatesOnly);
    templates.ReadUserparams(store, "S");
    EXPECT_FALSE(templates.ShowPreviewHint);

    TqdHLTreeTodoBase list;
    list.FilterStatus = {1, 101, 103};
    list.FilterPriority = {hlpriHighest, hlpriLowest};
    list.FilterState = hlfstdDueThisWeek;
    list.GroupBy = hlgbtdUserdef2;
    list.GroupByCategory = true;
    list.FilterTaskPool = hlftpMixed;
    list.FilterText = "Bau";
    list.FilterCategory_Nr = kCategory;
    list.LimitRecordCount = 50;
    list.ShowPreviewHint = false;
    list.WriteUserparams(store, "S");
    // The states are packed into one integer. State 1 takes bit 1, while the user-defined states
    // from 100 on follow at bit 12: 101 gives bit 13 and 103 gives bit 15, in all 2 + 8192 + 32768
    // = 40962.
    EXPECT_EQ(store.ReadInteger("S", "FilterStatus", 0), (1 << 1) | (1 << 13) | (1 << 15));
    // Each priority takes the bit of its own value: 2 + 32 = 34.
    EXPECT_EQ(store.ReadInteger("S", "FilterPriority", 0), (1 << 1) | (1 << 5));
    // Reads into the list that already holds the defaults, so every value checked below has to be
    // overwritten.
    read.ReadUserparams(store, "S");
    EXPECT_EQ(read.FilterStatus, list.FilterStatus);
    EXPECT_EQ(read.FilterPriority, list.FilterPriority);
    EXPECT_EQ(read.FilterState, hlfstdDueThisWeek);
    EXPECT_EQ(read.GroupBy, hlgbtdUserdef2);
    EXPECT_TRUE(read.GroupByCategory);
    EXPECT_EQ(read.FilterTaskPool, hlftpMixed);
    EXPECT_EQ(read.FilterText, "Bau");
    EXPECT_EQ(read.FilterCategory_Nr, kCategory);
    EXPECT_EQ(read.LimitRecordCount, 50);
    EXPECT_FALSE(read.ShowPreviewHint);
}

TEST(TodoColumnsAvailable, FittedToRights) {
    const TqdHLTreeTodoColumns all = TqdHLTreeTodoColumns::FromBits(~std::uint64_t{0});
    const struct {
        const char* Name;
        THLRightSet Rights;
        bool Anonymised, NoStart;
        std::vector<TqdHLTreeTodoColumn> Gone, Kept;
    } cases[] = {
        {"every right",
         {hlrights::ViewEstimates, hlrights::TimeSumsVisible, hlrights::StartTodos},
         false,
         false,
         {},
         {hltcUser, hltcCreator, hltcMinutesEstimated, hltcMinutesNeeded, hltcMinutesLeft, hltcActions}},
        {"no duration sums",
         {hlrights::ViewEstimates, hlrights::StartTodos},
         false,
         false,
         {hltcMinutesNeeded, hltcMinutesLeft},
         {hltcMinutesEstimated, hltcActions}},
        {"no estimates",
         {hlrights::TimeSumsVisible, hlrights::StartTodos},
         false,
         false,
         {hltcMinutesEstimated, hltcMinutesLeft},
         {hltcMinutesNeeded}},
        {"anonymised, start switched off",
         {hlrights::ViewEstimates, hlrights::TimeSumsVisible, hlrights::StartTodos},
         true,
         true,
         {hltcUser, hltcCreator, hltcActions},
         {hltcMinutesLeft}},
        {"no start right", {hlrights::ViewEstimates}, false, false, {hltcActions, hltcMinutesNeeded}, {hltcSubject}},
    };
    for (const auto& c : cases) {
        Fixture f(c.Rights);
        // Starts from every column, so that whatever is missing afterwards was taken away by
        // FitColumnsToRights. The minutes left need both rights, being the estimate minus the
        // minutes needed; the actions column goes without the start right or with
        // hloeDisableTodoStart.
        f.list.ColumnsAvailable = all;
        f.list.Env.Anonymised = c.Anonymised;
        if (c.NoStart) f.list.OptionsExt.Include(hloeDisableTodoStart);
        f.list.FitColumnsToRights();
        for (const auto column : c.Gone) EXPECT_FALSE(f.list.ColumnsAvailable.Contains(column)) << c.Name << column;
        for (const auto column : c.Kept) EXPECT_TRUE(f.list.ColumnsAvailable.Contains(column)) << c.Name << column;
    }
    Fixture noStart(THLRightSet{});
    // InitColumnsAvailable has to look at the start right by itself; FitColumnsToRights is not
    // called here.
    noStart.list.InitColumnsAvailable();
    EXPECT_FALSE(noStart.list.ColumnsAvailable.Contains(hltcActions));
    Fixture start({hlrights::StartTodos});
    start.list.InitColumnsAvailable();
    EXPECT_TRUE(start.list.ColumnsAvailable.Contains(hltcActions));
}

TEST(TodoFilter, HasFilterAndTexts) {
    TqdHLTreeTodoBase list;
    // The state of all tasks is the one that counts as no filter, so it is the base for every case
    // below.
    list.FilterState = hlfstdAll;
    EXPECT_FALSE(list.HasFilter());
    EXPECT_EQ(list.FilterTextSimple(), "");
    const std::function<void(TqdHLTreeTodoBase&)> filters[] = {
        [](auto& l) { l.FilterStatus = {3}; },           [](auto& l) { l.FilterText = "x"; },
        [](auto& l) { l.FilterState = hlfstdDone; },     [](auto& l) { l.FilterCategory_Nr = kCategory; },
        [](auto& l) { l.FilterPriority = {hlpriHigh}; }, [](auto& l) { l.FilterDateTill = 45000; },
        [](auto& l) { l.FilterDateDoneFrom = 45000; },
    };
    for (const auto& set : filters) {
        TqdHLTreeTodoBase l;
        // Set before the case's own change, so that a true result comes from that one filter
        // alone. The case for hlfstdDone then replaces it.
        l.FilterState = hlfstdAll;
        set(l);
        EXPECT_TRUE(l.HasFilter());
    }
    list.FilterState = hlfstdDueTomorow;
    list.FilterPriority = {hlpriHigh};
    list.FilterTaskPool = hlftpOnly;
    // The parts stand in a fixed order: state, priority, the text passed in, task pool.
    EXPECT_EQ(list.FilterTextSimple("Bau"), "[Fällig Morgen] [" + list.FilterPriorityText() + "] [Bau] [Aufgabenpool]");
    list.FilterText = "Dach";
    // A search text pushes out the priority, the passed text and the pool; only the state stays
    // before it. The quotes tell a typed text from the other parts.
    EXPECT_EQ(list.FilterTextSimple("Bau"), "[Fällig Morgen] ['Dach']");
}

TEST(TodoFilter, HtmlTextAndGroupCaption) {
    HLTaskstateCache().Free(); // no state dictionary: every built-in state is active
    TqdHLTreeTodoBase list;
    list.GroupBy = hlgbtdUser;
    list.GroupByCategory = true;
    list.FilterState = hlfstdDueTomorow;
    list.FilterTaskPool = hlftpOnly;
    // The grouping comes before the filters and names the user before the category; GroupByCaption
    // below puts the category first.
    EXPECT_EQ(list.FilterTextHtml(), "<FONT size=\"7\" color=\"#008000\"> [G: Bearbeiter, Kategorie]</FONT>"
                                     "<FONT size=\"7\" color=\"#FF5050\"> [Fällig Morgen]</FONT>"
                                     "<FONT size=\"7\" color=\"#00A000\"> [Aufgabenpool]</FONT>");
    EXPECT_EQ(list.GroupByCaption(), "Kategorie/Bearbeiter");
    list.GroupByCategory = false;
    list.GroupBy = hlgbtdUserdef2;
    // The caption of a user-defined field comes from the function passed in, which gets the
    // field's number, here 2.
    EXPECT_EQ(list.GroupByCaption([](int field) { return "Feld " + std::to_string(field); }), "Feld 2");
    list.GroupBy = hlgbtdNone;
    list.FilterState = hlfstdOpen;
    list.FilterText = "Dach";
    EXPECT_EQ(list.FilterTextHtml(), "<FONT size=\"7\" color=\"#000090\"> [Offene]</FONT>"
                                     "<FONT size=\"7\" color=\"#00A000\"> ['Dach']</FONT>");
    // The task-state text is cut in the middle to 60 characters.
    list.FilterText.clear();
    list.FilterState = hlfstdAll;
    // Twelve states make a text longer than the limit.
    for (int state = 0; state <= 11; ++state) list.FilterStatus.Include(state);
    const std::string states = list.FilterTaskstateText();
    EXPECT_NE(states.find("..."), std::string::npos);
    // The cut is in the middle, so the name of the first state has to survive at the start.
    EXPECT_EQ(states.rfind("Nicht begonnen", 0), 0u);
}

TEST(TodoNewTask, DefaultsFromFilterAndRows) {
    TqdHLTreeTodoBase list;
    list.Env.DefaultCategory_Nr = "{DEFAULT}";
    list.FilterUser_Nr = kUser;
    // Without rows the user comes from the filter, the category from Env and the priority is
    // normal.
    auto d = list.GetFilterBeforeAdd(nullptr, nullptr);
    EXPECT_EQ(d.User_Nr, kUser);
    EXPECT_EQ(d.Todocategory_Nr, "{DEFAULT}");
    EXPECT_EQ(d.Priority, hlpriNormal);

    TTodoRec userRow;
    userRow.Nodetype = nttdUser;
    userRow.user_nr = kUser2;
    TTodoRec categoryRow;
    categoryRow.Nodetype = nttdCategory;
    categoryRow.todocategory_nr = kCategory;
    // Both rows count, each for the value it groups by, and the user of the row goes before the
    // user of the filter.
    d = list.GetFilterBeforeAdd(&categoryRow, &userRow);
    EXPECT_EQ(d.User_Nr, kUser2);
    EXPECT_EQ(d.Todocategory_Nr, kCategory);

    TTodoRec task;
    task.priority = hlpriASAP;
    task.user_nr = kUser2;
    list.GroupBy = hlgbtdPriority;
    // A task row passes on only what the list is grouped by. Grouped by priority, the new task
    // takes hlpriASAP from it but keeps the filter's user kUser, not the row's kUser2.
    d = list.GetFilterBeforeAdd(&task, nullptr);
    EXPECT_EQ(d.Priority, hlpriASAP);
    EXPECT_EQ(d.User_Nr, kUser);
    // The group of tasks without a category carries the empty GUID, which must not be handed to a
    // new task; the default category is used instead.
    categoryRow.todocategory_nr = std::string(HLEmptyGuid);
    EXPECT_EQ(list.GetFilterBeforeAdd(&categoryRow, nullptr).Todocategory_Nr, "{DEFAULT}");
}

} // namespace

} // namespace hl
