#pragma once
// The task list query on a database at the program's level: which tasks each filter state, search, master, pool
// and visibility setting returns on a fixed clock (a Wednesday), with the values bound and the macros and escapes
// rewritten for the kind; the list read into the list core as a tree, and one task read again into it; the list's
// read rules; the changes and the deletion of its selected tasks. One test file per kind instantiates the suite.
#include "screens/tasks/tests/HLTreeTodoQueryFixture.h"

#include "data/HLConfigUser.h"
#include "funcs/HLFuncsPickLists.h"
#include "model/HLObjectsStates.h"

#include <algorithm>

namespace hl::test::tasks {

using patchlevel::Id;

// The answers fit together and can be checked against each other: all is done plus open, {2, 5}
// and {1, 3, 9}. The due states reach up to their day instead of picking it out: task 1 answers to
// due today and comes back under tomorrow, this week and 7 days, where task 3 joins it.
TEST_P(TodoQueryDB, FilterStates) {
    if (IsSkipped()) GTEST_SKIP();
    const struct {
        TqdHLTreeTodoFilterState State;
        // Numbers of the tasks, not their keys, in the order the statement returns them.
        std::vector<int> Expected;
    } cases[] = {
        {hlfstdAll, {1, 2, 3, 5, 9}},
        {hlfstdDone, {2, 5}},
        {hlfstdOpen, {1, 3, 9}},
        {hlfstdDueToday, {1}},
        {hlfstdUnread, {1}},
        {hlfstdStarted, {3, 9}},
        {hlfstdDoneThisWeek, {2}},
        {hlfstdDoneYesterday, {2}},
        {hlfstdDoneToday, {2}},
        {hlfstdDone7Days, {2, 5}},
        {hlfstdDueThisWeek, {1, 3}},
        {hlfstdDueTomorow, {1, 3}},
        {hlfstdDue7Days, {1, 3}},
        {hlfstdToBeDoneToday, {3}},
        {hlfstdToBeDoneThisWeek, {3}},
        {hlfstdToBeDoneTomorow, {3}},
        {hlfstdToBeDone7Days, {3}},
        {hlfstdCreatedToday, {3}},
        {hlfstdCreatedThisWeek, {3, 9}},
        {hlfstdCreatedLast7Days, {1, 3, 9}},
        {hlfstdTesting, {}},
        {hlfstdTestOk, {}},
        {hlfstdTestFailed, {}},
        {hlfstdProblem, {}},
        {hlfstdReady, {9}},
    };
    for (const auto& c : cases) {
        // A fresh list for every state, so that no setting of the case before is carried over. The
        // right to see the company's tasks keeps the visibility rules from narrowing the answer,
        // which leaves the filter state as the only difference between the cases.
        Reset({hlrights::SeeTodosOfCompany});
        fList.FilterState = c.State;
        EXPECT_EQ(Read(), c.Expected) << c.State;
    }
}

// Every case changes a fresh list through its own function and compares the numbers read. Where a
// case sets no filter state, the list shows open tasks, so {1, 3, 9} is the answer of a filter
// that has no effect. A missing right does not work the same everywhere: asking for another user's
// tasks gives nothing, while asking for the pool falls back to the normal {1, 3, 9}.
TEST_P(TodoQueryDB, FiltersMastersAndVisibility) {
    if (IsSkipped()) GTEST_SKIP();
    const std::vector<std::string> company{hlrights::SeeTodosOfCompany},
        pool{hlrights::SeeTodosOfCompany, hlrights::SeePoolTodos};
    const TDateTime T = kToday;
    const struct {
        const char* Name;
        std::vector<std::string> Rights;
        // Gets the list alone, but the functions that capture this also change the user or the
        // context. That is why the loop prepares both before it calls the function.
        std::function<void(TqdHLTreeTodoBase&)> Set;
        // Compared in order, not as a set: the sorting cases at the end hold the same three tasks
        // in different orders.
        std::vector<int> Expected;
    } cases[] = {
        {"subject in any case", company, [](auto& l) { l.FilterText = "dACH"; }, {1}},
        {"description", company, [](auto& l) { l.FilterText = "ZIEGELN"; }, {1}},
        {"a quote in the search text", company, [](auto& l) { l.FilterText = "keller's"; }, {3}},
        {"state comment", company, [](auto& l) { l.FilterText = "wartet"; }, {3}},
        {"number alone",
         company,
         [](auto& l) {
             // Task 2 is done, so the number finds nothing as long as the list shows open tasks.
             // The next case differs only in the filter state and finds it.
             l.FilterText = "2";
             l.Searchfields = {hltdsfNumber};
         },
         {}},
        {"number alone, every state",
         company,
         [](auto& l) {
             l.FilterText = "2";
             l.Searchfields = {hltdsfNumber};
             l.FilterState = hlfstdAll;
         },
         {2}},
        {"category",
         company,
         [this](auto& l) {
             l.FilterState = hlfstdAll;
             // The category filter is one string whose entries are separated by semicolons; a task
             // needs to match one of them.
             l.FilterCategory_Nr = "kein;" + kCatA;
         },
         {1, 3, 5}},
        {"priorities",
         company,
         [](auto& l) {
             l.FilterState = hlfstdAll;
             l.FilterPriority = {hlpriASAP, hlpriHigh};
         },
         {1, 3}},
        {"task states",
         company,
         [](auto& l) {
             l.FilterState = hlfstdAll;
             // State 6 with every filter state gives the same two tasks as the filter state done.
             // The case after the next one sets the same state without hlfstdAll and gets {1, 3,
             // 9}: the state list is then not applied.
             l.FilterStatus = {6};
         },
         {2, 5}},
        {"task states only with every state", company, [](auto& l) { l.FilterStatus = {6}; }, {1, 3, 9}},
        {"user-defined state in archived projects",
         company,
         [](auto& l) {
             l.FilterState = hlfstdAll;
             l.FilterStatus = {101};
             l.OptionsExt.Include(hloeShowArchivedProjectsOnly);
         },
         {6}},
        {"due from and till",
         company,
         [T](auto& l) {
             // A TDateTime counts days, so T + 1 is one day later. The range does not pick the
             // tasks of the due-today state: task 1 is in that answer but not in this one.
             l.FilterDateDueFrom = T;
             l.FilterDateDueTill = T + 1;
         },
         {3}},
        {"done from by the general date field",
         company,
         [this](auto& l) {
             l.FilterState = hlfstdAll;
             // The general bounds apply to the date chosen here. With the done date from Monday
             // on, task 2 remains; task 5 is done too but earlier, which agrees with its absence
             // from the state done this week.
             l.FilterDatefield = hlfdfDone;
             l.FilterDateFrom = kMonday;
         },
         {2}},
        {"created till",
         company,
         [T](auto& l) {
             l.FilterState = hlfstdAll;
             // Three days before the clock. Tasks 3 and 9, the two created this week, fall out,
             // and the done tasks stay because every state is shown.
             l.FilterDateCreatedTill = T - 3;
         },
         {1, 2, 5}},
        {"one user", company, [this](auto& l) { l.FilterUser_Nr = kU2; }, {3}},
        {"another user without the right", {}, [this](auto& l) { l.FilterUser_Nr = kU2; }, {}},
        {"own tasks", {}, [](auto& l) { l.Visibilitymode = hlvmOwn; }, {1, 9}},
        {"pool only", pool, [](auto& l) { l.FilterTaskPool = hlftpOnly; }, {4}},
        {"pool only, testing",
         pool,
         [](auto& l) {
             l.FilterTaskPool = hlftpOnly;
             l.FilterState = hlfstdTesting;
         },
         {4}},
        {"pool mixed", pool, [](auto& l) { l.FilterTaskPool = hlftpMixed; }, {1, 3, 4, 9}},
        {"pool without the right", company, [](auto& l) { l.FilterTaskPool = hlftpOnly; }, {1, 3, 9}},
        {"sub-project", company, [this](auto& l) { l.MasterProject_Nr = kSub; }, {9}},
        {"project and its sub-projects", company, [this](auto& l) { l.MasterProject_Nr = kMain; }, {1, 3, 9}},
        {"main project", company, [this](auto& l) { l.MasterParentProject_Nr = kMain; }, {1, 3, 9}},
        {"client", company, [this](auto& l) { l.MasterClient_Nr = kClient; }, {1, 3, 9}},
        {"project list",
         company,
         [this](auto& l) {
             l.FilterProjectGUIDS = {kSub};
             l.Env.MaxFilterProjects = 5;
         },
         {9}},
        {"archived projects", company, [](auto& l) { l.OptionsExt.Include(hloeShowArchivedProjectsOnly); }, {6}},
        {"templates",
         company,
         [](auto& l) {
             l.OptionsExt.Include(hloeShowTemplatesOnly);
             l.FilterState = hlfstdAll;
         },
         {7}},
        {"template list: package name searched, package filter ignored",
         company,
         [this](auto& l) {
             l.nt = false;
             l.OptionsExt.Include(hloeShowTemplatesOnly);
             l.FilterTodoGroup_Nr = kOtherGroup;
             l.FilterText = "rohbau";
         },
         {7}},
        {"template list: package filter",
         company,
         [this](auto& l) {
             l.nt = false;
             l.OptionsExt.Include(hloeShowTemplatesOnly);
             // The counterpart of the case above: the same package filter without a search text
             // does apply, and template 7 lies in another package. With the text the template is
             // found in spite of the filter.
             l.FilterTodoGroup_Nr = kOtherGroup;
         },
         {}},
        {"security level", company, [this](auto&) { fUser.Securitylevel = 2; }, {1, 3}},
        {"record limit", company, [](auto& l) { l.LimitRecordCount = 2; }, {1, 3}},
        {"workgroups: the tasks of the users of the user's workgroups in their projects",
         {hlrights::SeeTodosOfAssignedWorkgroups},
         [](auto& l) {
             l.Env.WorkgroupMode = hlwmMultiWorkgroup;
             l.Visibilitymode = hlvmWorkgroup;
         },
         {9}},
        {"workgroup leader: the tasks of the staff",
         {hlrights::WorkgroupLeaderSeesTodosOfStaff},
         [](auto& l) {
             // The leader's view holds the staff's tasks and not his own: task 3 belongs to the
             // second user, while 1 and 9, the own open tasks, are missing.
             l.Env.WorkgroupMode = hlwmMultiWorkgroup;
             l.Visibilitymode = hlvmInChargeOfWorkgroup;
         },
         {3}},
        {"workgroups without the right: the own tasks",
         {},
         [](auto& l) {
             // Without any right the workgroup view shrinks to {1, 9}, the same answer as the
             // own-tasks visibility, instead of failing or coming back empty.
             l.Env.WorkgroupMode = hlwmMultiWorkgroup;
             l.Visibilitymode = hlvmWorkgroup;
         },
         {1, 9}},
        {"workgroups, all",
         company,
         [](auto& l) {
             l.Env.WorkgroupMode = hlwmMultiWorkgroup;
             l.Visibilitymode = hlvmAll;
         },
         {1, 3, 9}},
        {"workgroup filter",
         company,
         [this](auto& l) {
             l.Env.WorkgroupMode = hlwmMultiWorkgroup;
             l.Visibilitymode = hlvmAll;
             l.FilterWorkgroup_Nr = kWorkgroup;
         },
         {9}},
        {"workgroup filter without the workgroups module",
         company,
         [this](auto& l) {
             l.Env.WorkgroupMode = hlwmMultiWorkgroup;
             l.Visibilitymode = hlvmAll;
             l.FilterWorkgroup_Nr = kWorkgroup;
             // With the module off the workgroup filter is ignored and all open tasks return. The
             // loop switches the module on again before the next case.
             fContext->Modules.Workgroups = false;
         },
         {1, 3, 9}},
        {"single workgroup: the projects the main workgroup created",
         company,
         [this](auto& l) {
             l.Env.WorkgroupMode = hlwmSingleworkgroup;
             l.Visibilitymode = hlvmWorkgroup;
             fUser.MainWorkgroupNr = kWorkgroup;
         },
         {9}},
        {"single workgroup without a main workgroup",
         company,
         [](auto& l) {
             // No main workgroup is set here, so there is nothing to restrict by and the list
             // shows every open task. The case above, with one set, gets {9}.
             l.Env.WorkgroupMode = hlwmSingleworkgroup;
             l.Visibilitymode = hlvmWorkgroup;
         },
         {1, 3, 9}},
        {"single workgroup, own",
         company,
         [this](auto& l) {
             l.Env.WorkgroupMode = hlwmSingleworkgroup;
             l.Visibilitymode = hlvmOwn;
             // Both limits apply together: the own open tasks are 1 and 9, and the main workgroup
             // leaves 9 of them.
             fUser.MainWorkgroupNr = kWorkgroup;
         },
         {9}},
        {"single workgroup filter",
         company,
         [this](auto& l) {
             l.Env.WorkgroupMode = hlwmSingleworkgroup;
             l.Visibilitymode = hlvmAll;
             l.FilterWorkgroup_Nr = kWorkgroup;
         },
         {9}},
        {"by priority", company, [](auto& l) { l.SortColumn = vtcPriority; }, {3, 9, 1}},
        {"grouped by category, by priority",
         company,
         [](auto& l) {
             // The category sorts before the chosen column. By priority alone the order is 3, 9,
             // 1; with the grouping task 1 moves ahead of 9, and the priority decides only within
             // a category.
             l.GroupByCategory = true;
             l.SortColumn = vtcPriority;
         },
         {3, 1, 9}},
    };
    // The workgroup conditions follow the system settings: the module on, the database's mode the list's.
    fStart->WriteSystemSettings([](TSysConfiguration& s) { s.ModuleActiveWorkgroups = true; });
    for (const auto& c : cases) {
        Reset(c.Rights);
        // Set before the case's own function runs, since one case turns the module off and must
        // have the last word.
        fContext->Modules.Workgroups = true;
        c.Set(fList);
        // a workgroup mode is had on the kinds that have one (none on SQLite)
        if (!WriteWorkgroupMode(*C(), fList.Env.WorkgroupMode)) continue;
        // The name in the message is the only sign of which case failed, as all of them share this
        // line.
        EXPECT_EQ(Read(), c.Expected) << c.Name;
    }
    Reset(company);
    fList.FilterState = hlfstdAll;
    // With a key the read is narrowed to that one task. The binding's refresh of a single row
    // needs such a read.
    EXPECT_EQ(Read(Id(103)), std::vector<int>{3});
}

// The state filter offers and filters by the task states the program read from table taskstates: a state stored
// inactive is no longer filtered by, and one stored active again is.
TEST_P(TodoQueryDB, StateFilterFollowsTheStoredTaskStates) {
    if (IsSkipped()) GTEST_SKIP();
    // The object is read by the key of its row, while the list filters by the state's number, so
    // the key is looked up from number 6 first.
    const std::string nr = Text("select taskstate_nr from taskstates where taskstate_id = 6");
    ASSERT_FALSE(nr.empty());
    // An ASSERT inside this function leaves the function only, not the test: after a failed store
    // the case still runs and reports its own differences too. The commit ends the change before
    // the list reads again.
    const auto store = [&](bool active) {
        THLObjectTaskStateDB state(C());
        ASSERT_EQ(state.ReadFromDB(nr), 0);
        state.fields.active = active;
        ASSERT_EQ(state.WriteToDB(true), 0);
        Commit();
    };
    // Collects the state numbers the pick list offers at this moment. It is called after every
    // store, so it shows whether the program's copy of the table followed the change.
    const auto offered = [] {
        std::vector<int> states;
        for (const THLPickItem& item : HLTaskstateItems()) states.push_back(item.Object);
        return states;
    };
    const struct {
        const char* Name;
        std::optional<bool> Store; // none: as the program read the table at its start
        // When state 6 is inactive its filter is dropped, not answered with nothing: all five
        // tasks return instead of {2, 5}.
        std::vector<int> Expected;
        bool Offered;
    } cases[] = {
        {"as read at the start", std::nullopt, {2, 5}, true},
        {"stored inactive", false, {1, 2, 3, 5, 9}, false},
        {"stored active again", true, {2, 5}, true},
    };
    // The cases run as a sequence on one stored row. The second switches the state off, and the
    // third needs that and also puts the state back for whatever reads the table next.
    for (const auto& c : cases) {
        if (c.Store) store(*c.Store);
        Reset({hlrights::SeeTodosOfCompany});
        fList.FilterState = hlfstdAll;
        fList.FilterStatus = {6};
        EXPECT_EQ(Read(), c.Expected) << c.Name;
        // Counting instead of searching also catches a state offered twice.
        EXPECT_EQ(std::ranges::count(offered(), 6), c.Offered ? 1 : 0) << c.Name;
    }
}

TEST_P(TodoQueryDB, ReadIntoListCoreAndRefreshOneTask) {
    if (IsSkipped()) GTEST_SKIP();
    // Gives every task an estimate that can be told from the sum: the list shows tasks 1, 2, 3, 5
    // and 9, so the footer must be 10 + 20 + 30 + 50 + 90 = 200, and 170 once task 3 is gone.
    Exec("update todo set minutesestimated = todonumber * 10");
    Commit();
    // the estimates are the user's to see
    Reset({hlrights::SeeTodosOfCompany, hlrights::TimeSumsVisible, hlrights::ViewEstimates});
    fList.FilterState = hlfstdAll;
    fList.GroupBy = hlgbtdUser;
    fList.ColumnsAvailable = {hltcSubject, hltcMinutesEstimated};
    // Declared before the core, which keeps a pointer to it: locals are destroyed in reverse
    // order, so the store outlives the core. For the same reason the binding, which works on the
    // core, comes after it.
    TqdMemIniFile store;
    TqdHLListCore core;
    core.Store = &store;
    core.Connection = C();
    core.SetTreeGUID("{6F2B8C1A-4D3E-4A7B-9C0D-1E2F3A4B5C6D}");
    THLTodoRowServices services;
    // Supplies the names of the group rows. Any number other than the first user's is answered
    // with bert, which is enough as only two users own tasks here.
    services.UserName = [this](const THLUserContext&, const std::string& nr) { return nr == kU1 ? "anna" : "bert"; };
    THLTodoListBinding binding(core, fList, services);
    // No project, client or other master is set on this list. Without this switch the read would
    // return false and leave the tree empty.
    binding.ReadContext.DisplayDataWithoutMaster = true;
    core.Initialize(0);
    core.SetSort(vtcTodoNumber, 0);
    ASSERT_TRUE(core.Read());
    // In the dump a group row carries its number of tasks, a task row is indented and ends with
    // its key, and the last line is the sum of the estimates.
    EXPECT_EQ(TodoTreeDump(core), "anna (4)\n"
                                  "  Dach decken  ! 101\n"
                                  "  Fenster 102\n"
                                  "  Alt erledigt 105\n"
                                  "  Kellertreppe  ! 109\n"
                                  "bert (1)\n"
                                  "  Keller's Tür  ! 103\n"
                                  "= 200\n");
    EXPECT_EQ(binding.TotalMinutesEstimated, 200);

    // A column switched in the chooser: a minute column recalculates the footer in place, the text column reads
    // again.
    int reads = 0;
    const THLConnection counted = core.ReadFinished.Connect([&reads] { ++reads; });
    const std::string rows = "anna (4)\n  Dach decken  ! 101\n  Fenster 102\n  Alt erledigt 105\n  Kellertreppe  ! "
                             "109\nbert (1)\n  Keller's Tür  ! 103\n";
    core.SetColumnVisible(vtcMinutesEstimated, false);
    EXPECT_EQ(TodoTreeDump(core), rows) << "no minute column: no footer";
    core.SetColumnVisible(vtcMinutesEstimated, true);
    EXPECT_EQ(TodoTreeDump(core), rows + "= 200\n");
    // Hiding and showing the minute column has changed the footer twice up to here without one
    // read. The counter moves to 1 only when the text column is shown, as its content was not
    // loaded.
    EXPECT_EQ(reads, 0);
    core.SetColumnVisible(vtcText, true);
    EXPECT_EQ(reads, 1);
    // Back to the columns the list started with, so that the dumps below compare with the ones
    // above.
    core.SetColumnVisible(vtcText, false);

    // Each change is read back into the loaded tree; the rows it does not touch stay the same nodes.
    const std::string anna = "anna (4)\n  Dach neu  ! 101\n  Fenster 102\n  Alt erledigt 105\n  Kellertreppe  ! 109\n";
    // The cases are steps of one story and follow the footer: 200 with the new subject, 200 after
    // the move, 170 when task 3 is cancelled, 200 when it returns. A case cannot be moved or left
    // out without changing the texts expected after it.
    const struct {
        const char* Name;
        const char* Change;
        std::string User; // bound as :u
        std::string Expected;
    } cases[] = {
        {"a new subject in place", "update todo set text = 'Dach neu' where todonumber = 1", "",
         anna + "bert (1)\n  Keller's Tür  ! 103\n= 200\n"},
        {"to another user: its old group goes", "update todo set user_nr = :u where todonumber = 3", kU1,
         "anna (5)\n  Dach neu  ! 101\n  Fenster 102\n  Keller's Tür  ! 103\n  Alt erledigt 105\n  Kellertreppe  ! "
         "109\n"
         "= 200\n"},
        {"deleted: its row goes", "update todo set storniert = :now where todonumber = 3", "", anna + "= 170\n"},
        {"back with a user of its own: a new group",
         "update todo set user_nr = :u, storniert = null where "
         "todonumber = 3",
         kU2, anna + "bert (1)\n  Keller's Tür  ! 103\n= 200\n"},
    };
    for (const auto& c : cases) {
        // Task 102 is touched by none of the changes, so its node must keep its address. A refresh
        // that rebuilt the tree would give the same dump but a different pointer, and that would
        // lose what the tree keeps on the node.
        const THLTreeNode* kept = core.Nodes().Find(Id(102));
        Exec(c.Change, c.User.empty() ? THLDBParams() : P({{"u", c.User}}));
        Commit();
        // Both tasks are read again in every case, although only one of them changed. The
        // unchanged one must come back in its place without a trace. A task the query no longer
        // returns loses its row, and its group goes with it when it was the last one.
        binding.AddTodoEntry(Id(103));
        binding.AddTodoEntry(Id(101));
        EXPECT_EQ(TodoTreeDump(core), c.Expected) << c.Name;
        EXPECT_EQ(core.Nodes().Find(Id(102)), kept) << c.Name;
    }
}

TEST_P(TodoQueryDB, NotesHintListsTheNewestTwenty) {
    if (IsSkipped()) GTEST_SKIP();
    // The minute is the note's number, so the order by time is known: note 1 is from 08:01, note
    // 25 from 08:25. The newest twenty are then 25 down to 6.
    for (int n = 1; n <= 25; ++n) {
        THLDBParams p = P({{"nr", Id(500 + n)}, {"t", Id(101)}, {"u", kU2}, {"s", "Notiz " + std::to_string(n)}});
        p.SetDateTime("at", EncodeDateTime(2024, 3, 1, 8, n, 0));
        Exec("insert into notes (note_nr, todo_nr, creator_nr, subject, date_created) values (:nr, :t, :u, :s, :at)",
             p);
    }
    // The notes go in by plain SQL, which does not touch the task's own counter, so it is set by
    // hand to match them.
    Exec("update todo set notecount = 25 where todonumber = 1");
    Commit();
    Reset({hlrights::SeeTodosOfCompany});
    TqdMemIniFile store;
    TqdHLListCore core;
    core.Store = &store;
    core.Connection = C();
    core.SetTreeGUID("{6F2B8C1A-4D3E-4A7B-9C0D-1E2F3A4B5C6E}");
    THLTodoListBinding binding(core, fList);
    binding.ReadContext.DisplayDataWithoutMaster = true;
    binding.CellContext().ShowHints = true;
    core.Initialize(0);
    ASSERT_TRUE(core.Read());
    const THLTreeNode* task = core.Nodes().Find(Id(101));
    ASSERT_NE(task, nullptr);
    const std::string hint = core.Hint(*task, vtcNoteCount).value_or("");
    // A search from the end limited to position 0 finds the text only at the very start, so this
    // checks that the newest note comes first.
    EXPECT_EQ(hint.rfind("01.03.2024 08:25: Notiz 25 [", 0), 0U) << hint;
    EXPECT_NE(hint.find("08:06: Notiz 6 ["), std::string::npos) << hint;
    EXPECT_EQ(hint.find("Notiz 5 ["), std::string::npos) << hint;
    // Lines are counted as line breaks plus one. Twenty therefore also means that no break follows
    // the last note.
    int lines = 1;
    for (char ch : hint) lines += ch == '\n' ? 1 : 0;
    EXPECT_EQ(lines, 20);
}

// The list's own read: without a master nothing is read; a first read expands every group, a re-read keeps a
// collapsed one; Escape stops a long read with the rows read so far, the progress at its pace; a read of 65 seconds
// shows the slow-read notice, one of 4 seconds none.
TEST_P(TodoQueryDB, ListReadRules) {
    if (IsSkipped()) GTEST_SKIP();
    // With the five tasks the list already shows this makes 255, enough rows to pass the point at
    // which a long read asks for the Escape key.
    AddSeries(1001, 250);
    Commit();
    auto dialogs = std::make_shared<test::TRecordingHeadlessDialogs>();
    HLSetDialogInteraction(dialogs);
    Reset({hlrights::SeeTodosOfCompany});
    fList.FilterState = hlfstdAll;
    fList.GroupBy = hlgbtdUser;
    fList.ColumnsAvailable = {hltcSubject};
    TqdMemIniFile store;
    TqdHLListCore core;
    core.Store = &store;
    core.Connection = C();
    core.SetTreeGUID("{6F2B8C1A-4D3E-4A7B-9C0D-1E2F3A4B5C6F}");
    THLTodoRowServices services;
    services.UserName = [this](const THLUserContext&, const std::string& nr) { return nr == kU1 ? "anna" : "bert"; };
    THLTodoListBinding binding(core, fList, services);
    core.Initialize(0);
    // The binding still has its default of showing nothing without a master: the read reports
    // false and leaves no rows behind. The switch below lifts that for the rest of the test.
    EXPECT_FALSE(core.Read());
    EXPECT_TRUE(core.Nodes().Empty());

    THLTodoReadContext& ctx = binding.ReadContext;
    ctx.DisplayDataWithoutMaster = true;
    TDateTime clock = kToday;
    double seconds = 4;
    // A clock that moves only when it is asked: each call returns the present time and then steps
    // on by the given seconds, divided by 86400 because a TDateTime counts days. Two calls around
    // a read make it last exactly one step. The variables are captured by reference, so changing
    // seconds later changes the length of the next read.
    ctx.Now = [&](const TqdHLTreeTodoBase&) {
        const TDateTime t = clock;
        clock += seconds / 86400.0;
        return t;
    };
    // Writes the top groups in their order, with a plus for an expanded one and a minus for a
    // collapsed one.
    const auto expansion = [&core] {
        std::string text;
        for (const auto& group : core.Nodes().Root().Children)
            text += HLTodoRecOf(group.get())->groupbytext + (group->Expanded ? "+ " : "- ");
        return text;
    };
    // Counts task rows only; the group rows are nodes of the same tree and would make the count
    // two too high.
    const auto tasks = [&core] {
        int n = 0;
        for (const THLTreeNode* node : core.Nodes().All()) n += HLTodoRecOf(node)->Nodetype == nttdTodo ? 1 : 0;
        return n;
    };
    ASSERT_TRUE(core.Read());
    EXPECT_EQ(expansion(), "anna+ bert+ ");
    EXPECT_EQ(tasks(), 255);
    EXPECT_TRUE(dialogs->Shown.empty());

    // Collapses the last group, bert, before the second read. The new nodes must take over its
    // state while anna stays open.
    core.SetNodeExpanded(*core.Nodes().Root().Children.back(), false);
    seconds = 65;
    ASSERT_TRUE(core.Read());
    EXPECT_EQ(expansion(), "anna+ bert- ");
    ASSERT_EQ(dialogs->Captions(), std::vector<std::string>{"Leistungsprüfung"});
    const std::string& notice = dialogs->Shown.front().Text;
    EXPECT_NE(notice.find("Einlesen der 255 Aufgaben vergleichsweise langsam war. (65 Sek.)"), std::string::npos);
    EXPECT_NE(notice.find("- Die erledigten 2 Aufgaben über den Filter"), std::string::npos);

    // Time stands still from here on, so the stopped read cannot count as a slow one.
    seconds = 0;
    int escapes = 0;
    std::vector<int> positions;
    ctx.Owner = &core;
    // Reports the key as pressed from the first question on and counts the questions. One question
    // and 200 rows together show that the key is first looked at on the 200th row and that the
    // read stops right there.
    ctx.EscapePressed = [&escapes] { return ++escapes > 0; };
    ctx.OnReadProgress = [&positions](int position, int, bool&, TqdHLReadProgress) { positions.push_back(position); };
    ASSERT_TRUE(core.Read());
    EXPECT_EQ(escapes, 1);
    EXPECT_EQ(tasks(), 200);
    ASSERT_EQ(positions.size(), 22U); // the start, every 10th row up to the 200th, the end
    EXPECT_EQ(positions[1], 10);
    EXPECT_EQ(positions[20], 200);
    EXPECT_EQ(positions[21], 200);
    HLSetDialogInteraction(nullptr);
}

// A change of one selected task is broadcast and kept in its row, one of several tasks is written for all of them
// with the broadcasts held and one read; a state asks its comment first where it should (done too), and a
// cancelled comment changes nothing; the done state gives every task the same time.
TEST_P(TodoQueryDB, BulkChangesOfTheSelectedTasks) {
    if (IsSkipped()) GTEST_SKIP();
    Reset({hlrights::SeeTodosOfCompany});
    fList.FilterState = hlfstdAll;
    fList.GroupBy = hlgbtdUser;
    fList.ColumnsAvailable = {hltcSubject, hltcDueDate};
    // Built after the list has its filter, grouping and columns, as it reads the tree with them.
    // It also records the reads and broadcasts the cases compare.
    TodoBulkList list(C(), fList);
    const TDateTime due = EncodeDateTime(2024, 3, 20, 12, 0, 0);
    const std::string keep = std::to_string(hlicsUpdateAndKeepSelection);
    // The value has one slot each for a number, a date and a text, and the field decides which of
    // them is used. The three helpers fill one slot and leave the others empty.
    const auto N = [](int n) { return THLTodoBulkValue{n, 0, {}}; };
    const auto D = [](TDateTime d) { return THLTodoBulkValue{0, d, {}}; };
    const auto T = [](std::string text) { return THLTodoBulkValue{0, 0, std::move(text)}; };
    // One selected task is updated in its row without a read, several lead to one read and no
    // broadcasts. The changes add up in the database: once tasks 2 and 3 have gone to the pool,
    // the later cases select 1 and 9 only.
    const struct {
        const char* Name;
        std::vector<int> Selected;
        THLTodoBulkField Field;
        THLTodoBulkValue Value;
        std::string Check;    // the column read from the selected tasks' rows (a date with "d:" in front)
        std::string Expected; // its values joined by "|"
        int Reads;
        std::vector<std::string> Broadcasts;
        bool Asked = false;
    } cases[] = {
        {"priority of one", {1}, hltbfPriority, N(5), "priority", "5", 0, {keep + "101"}},
        {"priority of three", {1, 2, 9}, hltbfPriority, N(4), "priority", "4|4|4", 1, {}},
        {"category of two", {1, 3}, hltbfCategory, T(kCatB), "todocategory_nr", kCatB + "|" + kCatB, 1, {}},
        {"progress of one", {3}, hltbfProgress, N(40), "progress", "40", 0, {keep + "103"}},
        {"estimate of two", {2, 3}, hltbfMinutesEstimated, N(90), "minutesestimated", "90|90", 1, {}},
        {"due date of one", {9}, hltbfDateDue, D(due), "d:tobedonetill", "2024-03-20 12:00", 0, {}},
        {"no due date", {9}, hltbfDateDue, D(0), "d:tobedonetill", "", 0, {}}, // told with a reminder only
        {"to the pool", {2, 3}, hltbfUser, T(kEmpty), "user_nr", kEmpty + "|" + kEmpty, 1, {}},
        {"a comment of two", {1, 9}, hltbfTaskstateComment, T("neu"), "taskstatecomment", "neu|neu", 1, {}},
        {"state in work asks nothing", {1, 9}, hltbfTaskstate, N(2), "taskstate", "2|2", 1, {}},
        {"state waiting asks a comment",
         {1, 9},
         hltbfTaskstate,
         N(4),
         "taskstatecomment",
         "geprüft|geprüft",
         1,
         {},
         true},
        {"state done, one time",
         {1, 9},
         hltbfTaskstate,
         N(6),
         "d:donedate",
         "2024-03-13 10:00|2024-03-13 10:00",
         1,
         {},
         true},
    };
    for (const auto& c : cases) {
        list.Select(c.Selected);
        std::vector<std::string> asked;
        // Replaced in every round because it holds the round's own list of questions by reference,
        // and that list ends with the round. It answers every question with the same comment,
        // which the case of state waiting then expects in both rows.
        list.Binding->AskStateComment = [&asked](int state, std::string& comment) {
            asked.push_back(std::to_string(state) + ":" + comment);
            comment = "geprüft";
            return true;
        };
        ASSERT_TRUE(list.Binding->SetForSelectedItems(c.Field, c.Value)) << c.Name;
        std::string values;
        // Reads the values from the database and not from the tree, so a change shown but not
        // written would be noticed.
        for (int n : c.Selected) {
            THLADQuery q(C());
            const bool date = c.Check.rfind("d:", 0) == 0;
            q.SQL = "select " + c.Check.substr(date ? 2 : 0) + " from todo where todo_nr = :nr";
            q.Params = P({{"nr", Id(100 + n)}});
            q.Open();
            const std::string text = q.Fields(0).IsNull() ? std::string()
                                     : date               ? FormatDateTime("yyyy-mm-dd hh:nn", q.Fields(0).AsDateTime())
                                                          : q.Fields(0).AsString();
            // The separator is put in front of a value only when text is already there, so an
            // empty first value leaves no mark.
            values += (values.empty() ? "" : "|") + text;
        }
        EXPECT_EQ(values, c.Expected) << c.Name;
        EXPECT_EQ(list.Reads, c.Reads) << c.Name;
        EXPECT_EQ(list.Broadcasts, c.Broadcasts) << c.Name;
        EXPECT_EQ(asked.size(), c.Asked ? 1U : 0U) << c.Name;
    }
    // The due date of the single task is in its row at once.
    list.Select({9});
    ASSERT_TRUE(list.Binding->SetForSelectedItems(hltbfDateDue, D(due)));
    // No read has happened in between, so the new date can only have come from the change itself.
    EXPECT_EQ(HLTodoRecOf(list.Core().Nodes().Find(Id(109)))->duedate, due);
    // A cancelled comment writes nothing.
    list.Select({1, 9});
    list.Binding->AskStateComment = [](int, std::string&) { return false; };
    EXPECT_FALSE(list.Binding->SetForSelectedItems(hltbfTaskstate, N(5)));
    // Counts over the whole table: neither selected task, nor any other, may have reached state 5
    // after the question was cancelled.
    EXPECT_EQ(Count("select count(*) from todo where taskstate = 5", {}), 0);
    EXPECT_EQ(list.Reads, 0);
}

// A state comment given to the selected tasks keeps a note of each by the settings of the list's user, read from his
// settings row, whatever the program's logged-in user keeps; a list whose context carries no settings keeps none.
TEST_P(TodoQueryDB, TheStateCommentNotesFollowTheListUsersOwnSettings) {
    if (IsSkipped()) GTEST_SKIP();
    Reset({hlrights::SeeTodosOfCompany});
    fList.FilterState = hlfstdAll;
    fStart->WriteUserSettings(kU2, [](TConfiguration& s) { s.TodoAddNoteOnStateChange = true; });
    (void)fStart->Context(kU2); // the program's logged-in user keeps notes
    // Writes the setting to the first user's row and reads the row back into an object of its own.
    // The two objects below are made one after the other, so the first holds the setting off
    // although the row ends up with it on.
    const auto stored = [this](bool notes) {
        fStart->WriteUserSettings(kU1, [notes](TConfiguration& s) { s.TodoAddNoteOnStateChange = notes; });
        auto read = std::make_unique<TConfiguration>();
        EXPECT_TRUE(read->ReadConfig(kU1, C()));
        return read;
    };
    const std::unique_ptr<TConfiguration> without = stored(false), with = stored(true);
    const struct {
        const char* Name;
        TConfiguration* Settings;
        // Every case uses a different text, so none of them sets a comment the tasks already have.
        const char* Comment;
        int Notes;
    } cases[] = {
        {"the list user keeps none", without.get(), "geprüft", 0},
        {"the list user keeps them", with.get(), "erneut geprüft", 2},
        {"a context without settings: the setting's default (on)", nullptr, "zuletzt geprüft", 2},
    };
    const THLDBParams tasks = P({{"a", Id(101)}, {"b", Id(109)}});
    for (const auto& c : cases) {
        // The context and the user carry plain pointers, and both must be set before the list is
        // built. The objects behind them live until the end of the test, and the last case leaves
        // both pointers null.
        fContext->Settings.User = c.Settings;
        fUser.UserSettings = c.Settings;
        TodoBulkList list(C(), fList);
        list.Select({1, 9});
        // The notes of earlier cases stay in the table, so each case is measured from its own
        // starting count. Two tasks are selected, hence two new notes where notes are kept.
        const int before = Count("select count(*) from notes where todo_nr in (:a, :b)", tasks);
        ASSERT_TRUE(list.Binding->SetForSelectedItems(hltbfTaskstateComment, THLTodoBulkValue{0, 0, c.Comment}))
            << c.Name;
        EXPECT_EQ(Count("select count(*) from notes where todo_nr in (:a, :b)", tasks), before + c.Notes) << c.Name;
    }
}

// Deleting a task cancels its notes when the system settings of the list's context keep notes, whatever the program's
// say; a list whose context carries no system settings cancels them by the module's default (on).
TEST_P(TodoQueryDB, DeletingCancelsTheNotesByTheSystemSettingsOfTheListsContext) {
    if (IsSkipped()) GTEST_SKIP();
    // Changes the flag in the object only and writes nothing back. The stored program settings can
    // so differ from the ones the list is given.
    const auto notesOn = [this](bool on) {
        auto read = std::make_unique<TSysConfiguration>();
        EXPECT_TRUE(read->ReadConfig(true, C()));
        read->ModuleActiveNotes = on;
        return read;
    };
    const std::unique_ptr<TSysConfiguration> without = notesOn(false), with = notesOn(true);
    // In the first two cases the program's setting is the opposite of the list's, so a deletion
    // that asked the wrong one would give the wrong count. Each case has a task of its own,
    // because the deletion uses it up.
    const struct {
        const char* Name;
        bool ProgramNotes;
        const TSysConfiguration* Settings;
        int Task;
        int Cancelled;
    } cases[] = {
        {"the list's settings keep no notes", true, without.get(), 1, 0},
        {"the list's settings keep notes", false, with.get(), 2, 2},
        {"a context without settings: the module's default (on)", false, nullptr, 5, 2},
    };
    for (const auto& c : cases) {
        for (int n = 0; n < 2; ++n) {
            // Ten keys are set aside per task: task 1 gets 610 and 611, task 2 gets 620 and 621,
            // task 5 gets 650 and 651, so the cases cannot collide.
            THLDBParams p = P({{"nr", Id(600 + 10 * c.Task + n)}, {"t", Id(100 + c.Task)}, {"u", kU1}});
            p.SetDateTime("at", EncodeDateTime(2024, 3, 1, 8, n, 0));
            Exec("insert into notes (note_nr, todo_nr, creator_nr, subject, date_created) values (:nr, :t, :u, "
                 "'Notiz', :at)",
                 p);
        }
        Exec("update todo set notecount = 2 where todo_nr = :t", P({{"t", Id(100 + c.Task)}}));
        Commit();
        fStart->WriteSystemSettings([&c](TSysConfiguration& s) { s.ModuleActiveNotes = c.ProgramNotes; });
        Reset({hlrights::SeeTodosOfCompany, hlrights::DeleteTodos});
        fList.FilterState = hlfstdAll;
        fContext->Settings.System = c.Settings;
        fUser.Settings = c.Settings;
        TodoBulkList list(C(), fList);
        list.Select({c.Task});
        ASSERT_TRUE(list.Binding->DeleteByNr(Id(100 + c.Task), false)) << c.Name;
        // A deleted task stays in the table with its cancellation date filled; the list then
        // leaves it out. The notes are checked by the same column below.
        EXPECT_EQ(Count("select count(*) from todo where todo_nr = :t and storniert is not null",
                        P({{"t", Id(100 + c.Task)}})),
                  1)
            << c.Name;
        EXPECT_EQ(Count("select count(*) from notes where todo_nr = :t and storniert is not null",
                        P({{"t", Id(100 + c.Task)}})),
                  c.Cancelled)
            << c.Name;
    }
}

// Deleting asks first (No changes nothing), cancels every selected task in one go, tells the lists, and focuses
// the row after the last one deleted, or the tree's last row.
TEST_P(TodoQueryDB, DeleteTheSelectedTasks) {
    if (IsSkipped()) GTEST_SKIP();
    auto dialogs = std::make_shared<test::TRecordingHeadlessDialogs>();
    HLSetDialogInteraction(dialogs);
    Reset({hlrights::SeeTodosOfCompany, hlrights::DeleteTodos});
    fList.FilterState = hlfstdAll;
    fList.GroupBy = hlgbtdUser;
    fList.ColumnsAvailable = {hltcSubject};
    TodoBulkList list(C(), fList);
    // anna: 101 102 105 109; bert: 103.
    list.Select({1, 2});
    dialogs->Answer = HLDialogIdNo;
    // The key names one task, yet the question and the deletion cover the whole selection, here
    // two tasks.
    EXPECT_FALSE(list.Binding->DeleteByNr(Id(101), true));
    ASSERT_EQ(dialogs->Shown.size(), 1U);
    EXPECT_EQ(dialogs->Shown[0].Caption, "Aufgabe löschen");
    EXPECT_EQ(dialogs->Shown[0].Text, "Wollen Sie die 2 Aufgaben wirklich löschen?");
    EXPECT_EQ(Count("select count(*) from todo where storniert is not null and todonumber in (1, 2)", {}), 0);
    EXPECT_FALSE(list.Binding->DeleteByNr(Id(104), true)); // no row of the list

    dialogs->Answer = HLDialogIdYes;
    EXPECT_TRUE(list.Binding->DeleteByNr(Id(101), true));
    EXPECT_EQ(Count("select count(*) from todo where storniert is not null and todonumber in (1, 2)", {}), 2);
    const std::string del = std::to_string(hlicsDelete);
    EXPECT_EQ(list.Broadcasts, (std::vector<std::string>{del + "101", del + "102"}));
    EXPECT_EQ(list.Core().Nodes().Find(Id(101)), nullptr);
    // Tasks 101 and 102 are gone, so the focus moves to 105, the next row in the same group.
    EXPECT_EQ(list.Core().FocusedKey(), Id(105));
    EXPECT_TRUE(list.Core().Nodes().Find(Id(105))->Selected);

    // The single task's question names it; without a row after it the tree's last row takes the focus.
    list.Select({3});
    EXPECT_TRUE(list.Binding->DeleteByNr(Id(103), true));
    EXPECT_EQ(dialogs->Shown.back().Text, "Wollen Sie die Aufgabe\r\n\r\n\"Keller's Tür\"\r\n\r\nwirklich löschen?");
    // Task 103 was bert's only row and the last of the tree. With nothing after it the focus goes
    // back to 109, now the last row.
    EXPECT_EQ(list.Core().FocusedKey(), Id(109));
    EXPECT_TRUE(list.Binding->DeleteByNr(Id(109), false));
    // Three questions in all: the refused one, the one for the two tasks and the one for task 103.
    // Neither the key without a row nor the last deletion, called with false, asked anything.
    EXPECT_EQ(dialogs->Shown.size(), 3U);
    HLSetDialogInteraction(nullptr);
}

// Moving the selected tasks: only tasks of another user move to a user, the rows read again one by one and the
// last one selected; more than ten tasks report their progress (a cancel keeps the ones handled) and are read once;
// a category under a user row gives that user too; a closed project takes no tasks; the date column is one of two.
TEST_P(TodoQueryDB, MoveTheSelectedTasks) {
    if (IsSkipped()) GTEST_SKIP();
    AddSeries(1001, 8);
    Commit();
    Reset({hlrights::SeeTodosOfCompany});
    fList.FilterState = hlfstdAll;
    fList.GroupBy = hlgbtdUser;
    fList.ColumnsAvailable = {hltcSubject};
    TodoBulkList list(C(), fList);
    // Reads one column of one task from the database. The column name is put into the statement as
    // text, as a name cannot be bound; the number is bound.
    const auto column = [this](const char* name, int n) {
        THLADQuery q(C());
        q.SQL = std::string("select ") + name + " from todo where todonumber = :n";
        q.Params.Add("n", Variant(n));
        q.Open();
        return q.Fields(0).AsString();
    };

    // Task 3 already belongs to the second user, so only task 1 moves. It is also the last one
    // handled, which is why the focus ends on 101 and not on 103.
    list.Select({1, 3});
    EXPECT_TRUE(list.Binding->MoveSelectedNodesToAnotherUser(kU2));
    EXPECT_EQ(column("user_nr", 1), kU2);
    EXPECT_EQ(list.Reads, 0);
    EXPECT_EQ(list.Core().FocusedKey(), Id(101));
    EXPECT_EQ(HLTodoRecOf(list.Core().Nodes().Find(Id(101))->Parent.get())->groupbytext, "bert");
    list.Select({1, 3});
    EXPECT_FALSE(list.Binding->MoveSelectedNodesToAnotherUser(kU2)); // nothing to move
    EXPECT_FALSE(list.Binding->MoveSelectedNodesToAnotherUser(""));

    // Eleven tasks: the progress counts them, one read.
    const std::vector<int> eleven{1, 2, 3, 9, 1001, 1002, 1003, 1004, 1005, 1006, 1007};
    std::vector<std::string> progress;
    list.Binding->MoveProgress = [&progress](const std::string& text, int, int) {
        progress.push_back(text);
        return true;
    };
    list.Select(eleven);
    EXPECT_TRUE(list.Binding->MoveSelectedNodesToAnotherPriority(hlpriLowest));
    ASSERT_EQ(progress.size(), 11U);
    EXPECT_EQ(progress.front(), "Verschiebe Aufgabe 1 / 11 ...");
    EXPECT_EQ(progress.back(), "Verschiebe Aufgabe 11 / 11 ...");
    EXPECT_EQ(list.Reads, 1);
    EXPECT_EQ(Count("select count(*) from todo where priority = 5 and storniert is null", {}), 11 + 1); // the pool's
    // Cancelled before the fifth: four handled, still one read.
    list.Binding->MoveProgress = [](const std::string&, int i, int) { return i < 5; };
    list.Select(eleven);
    list.Binding->MoveSelectedNodesToAnotherPriority(hlpriHigh);
    // All eleven had the lowest priority after the move before, so exactly four of them can have
    // changed; the one added is a task outside the selection.
    EXPECT_EQ(Count("select count(*) from todo where priority = 2 and storniert is null", {}), 4 + 1);
    EXPECT_EQ(list.Reads, 1);
    list.Binding->MoveProgress = nullptr;

    // A category row under bert's row.
    TTodoRec bert;
    bert.Nodetype = nttdUser;
    bert.user_nr = kU2;
    list.Select({2, 9});
    EXPECT_TRUE(list.Binding->MoveSelectedNodesToAnotherCategory(kCatA, &bert));
    // Category and user are joined into one text, so a single comparison shows that both were
    // changed by the one move.
    EXPECT_EQ(column("todocategory_nr", 2) + column("user_nr", 2), kCatA + kU2);
    EXPECT_EQ(column("todocategory_nr", 9) + column("user_nr", 9), kCatA + kU2);
    // An empty category is refused, as is an empty user above, whereas an empty state comment is
    // accepted further down as clearing the comment.
    EXPECT_FALSE(list.Binding->MoveSelectedNodesToAnotherCategory("", &bert));

    // A closed project takes no tasks; an open one takes them with their time entries.
    Exec("update projects set state = 3 where project_nr = :p", P({{"p", kSub}}));
    Commit();
    list.Select({1});
    EXPECT_FALSE(list.Binding->MoveSelectedNodesToAnotherProject(kSub, ""));
    EXPECT_EQ(column("project_nr", 1), kMain);
    Exec("update projects set state = 0 where project_nr = :p", P({{"p", kSub}}));
    Commit();
    list.Select({1});
    EXPECT_TRUE(list.Binding->MoveSelectedNodesToAnotherProject(kSub, ""));
    EXPECT_EQ(column("project_nr", 1), kSub);

    // The due date and the start date; no other column.
    const TDateTime at = EncodeDateTime(2024, 4, 2, 9, 30, 0);
    list.Select({3});
    // The column is chosen by its name in any case of letters. The third call names a real column
    // of the table that is not one of the two dates; it must return false, and the subject is read
    // back below to show it was left alone.
    EXPECT_TRUE(list.Binding->MoveSelectedNodesToAnotherDate(at, "ToBeDoneTill"));
    EXPECT_TRUE(list.Binding->MoveSelectedNodesToAnotherDate(at, "tobedonefrom"));
    EXPECT_FALSE(list.Binding->MoveSelectedNodesToAnotherDate(at, "text"));
    THLADQuery q(C());
    q.SQL = "select tobedonetill, tobedonefrom, text from todo where todonumber = 3";
    q.Open();
    EXPECT_EQ(q.Fields(0).AsDateTime(), at);
    EXPECT_EQ(q.Fields(1).AsDateTime(), at);
    EXPECT_EQ(q.Fields(2).AsString(), "Keller's Tür");
    // An empty comment clears it; an empty package takes the task out of its package.
    list.Select({3});
    EXPECT_TRUE(list.Binding->MoveSelectedNodesToAnotherTaskstateComment(""));
    EXPECT_EQ(column("taskstatecomment", 3), "");
}

// Copying: into another project the list stays as it was; a selected package row of the template list asks for
// its templates (No copies nothing, still true), Yes announces every new task.
TEST_P(TodoQueryDB, CopyTheSelectedTasks) {
    if (IsSkipped()) GTEST_SKIP();
    auto dialogs = std::make_shared<test::TRecordingHeadlessDialogs>();
    HLSetDialogInteraction(dialogs);
    Reset({hlrights::SeeTodosOfCompany});
    fList.FilterState = hlfstdAll;
    fList.GroupBy = hlgbtdUser;
    fList.ColumnsAvailable = {hltcSubject};
    {
        // The block ends this list before Reset and the settings below turn fList, to which it is
        // bound, into the template list.
        TodoBulkList list(C(), fList);
        list.Select({1, 2});
        const std::string before = TodoTreeDump(list.Core());
        EXPECT_TRUE(list.Binding->CopySelectedNodesToAnotherProject(kSub, kU2));
        // The two copies go to another project and another user, yet the tree shows no new row and
        // no read took place: the copies are found in the database only.
        EXPECT_EQ(TodoTreeDump(list.Core()), before);
        EXPECT_EQ(list.Reads, 0);
        EXPECT_TRUE(list.Broadcasts.empty());
        EXPECT_EQ(Count("select count(*) from todo where project_nr = :p and user_nr = :u and storniert is null",
                        P({{"p", kSub}, {"u", kU2}})),
                  2);
        EXPECT_FALSE(list.Binding->CopySelectedNodesToAnotherProject("", kU2));
        list.Select({1});
        EXPECT_TRUE(list.Binding->CopySelectedNodesToTemplates(kOtherGroup));
        EXPECT_EQ(
            Count("select count(*) from todo where istemplate = 1 and todogroup_nr = :g", P({{"g", kOtherGroup}})), 1);
        EXPECT_TRUE(list.Broadcasts.empty());
    }
    Reset({hlrights::SeeTodosOfCompany});
    fList.FilterState = hlfstdAll;
    fList.nt = false;
    fList.OptionsExt.Include(hloeShowTemplatesOnly);
    fList.GroupBy = hlgbtdTodoGroup;
    fList.ColumnsAvailable = {hltcSubject};
    TodoBulkList templates(C(), fList);
    ASSERT_TRUE(templates.Core().Read());
    // The package is found by its number among the top rows, as its place in the tree is not
    // fixed.
    const THLTreeNode* package = nullptr;
    for (const auto& top : templates.Core().Nodes().Root().Children)
        if (HLTodoRecOf(top.get())->todogroup_nr == kGroup) package = top.get();
    ASSERT_NE(package, nullptr) << TodoTreeDump(templates.Core());
    // Leaves the package row as the only one selected. Its templates are not selected themselves,
    // so the copy has to collect them from below the row, and the question counts them: one.
    templates.Core().ClearSelection();
    templates.Core().SetNodeState(*package, true, true);
    const int tasks = Count("select count(*) from todo where project_nr = :p", P({{"p", kSub}}));
    dialogs->Answer = HLDialogIdNo;
    // Answering No still returns true, so the result does not tell whether anything was copied;
    // the count of the project's tasks does.
    EXPECT_TRUE(templates.Binding->CopySelectedTemplateNodesToProject(kSub, kU1));
    ASSERT_EQ(dialogs->Shown.size(), 1U);
    EXPECT_EQ(dialogs->Shown[0].Text, "Wollen Sie wirklich die 1 Aufgaben in das Projekt kopieren?");
    EXPECT_EQ(Count("select count(*) from todo where project_nr = :p", P({{"p", kSub}})), tasks);
    dialogs->Answer = HLDialogIdYes;
    templates.Broadcasts.clear();
    EXPECT_TRUE(templates.Binding->CopySelectedTemplateNodesToProject(kSub, kU1));
    EXPECT_EQ(Count("select count(*) from todo where project_nr = :p", P({{"p", kSub}})), tasks + 1);
    ASSERT_EQ(templates.Broadcasts.size(), 1U);
    // The key of the new task is not known beforehand, so only the leading code of the broadcast
    // is compared. This works while that code has one digit.
    EXPECT_EQ(templates.Broadcasts[0].substr(0, 1), std::to_string(hlicsNew));
    HLSetDialogInteraction(nullptr);
}

// The exports of the list: the CSV file holds the tasks of the statement, not the selection; the workbook holds the
// two selected tasks alone; nothing before a read, nothing for the clipboard, nothing when the options are
// cancelled.
TEST_P(TodoQueryDB, ExportTheTasks) {
    if (IsSkipped()) GTEST_SKIP();
    Reset({hlrights::SeeTodosOfCompany});
    fList.FilterState = hlfstdAll;
    fList.ColumnsAvailable = {hltcSubject};
    TodoBulkList list(C(), fList);
    test::TempDir dir("hltodoexport");
    THLTodoExportContext context;
    context.Folder = dir.Path() + "/";
    std::string file = dir.Path() + "/Aufgaben.csv";
    // The list has not been read yet, which the third argument says, so there is no statement to
    // export and the call returns false.
    EXPECT_FALSE(HLTodoExportToFile(fList, list.Core().Nodes(), false, exCSV, *C(), context, file));
    list.Select({1, 3});
    ASSERT_TRUE(HLTodoExportToFile(fList, list.Core().Nodes(), true, exCSV, *C(), context, file));
    std::ifstream in(file, std::ios::binary);
    const std::string csv((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(csv.find("Dach decken"), std::string::npos) << csv;
    EXPECT_NE(csv.find("Kellertreppe"), std::string::npos) << csv;
    EXPECT_NE(csv.find("Fenster"), std::string::npos) << csv; // not selected
    EXPECT_FALSE(HLTodoExportToFile(fList, list.Core().Nodes(), true, exClipboard, *C(), context, file));

    std::vector<std::string> offered;
    // Stands in for the options dialog: it notes the columns offered, in their order, and
    // confirms. Returning false, as the last function here does, cancels the export.
    context.ShowOptions = [&offered](THLExportOptions& options) {
        offered = options.ColumnListByOrder();
        return true;
    };
    // Empty at first, unlike the name of the CSV file: the export writes the name of the file it
    // made into it, and the check for the file uses that name.
    std::string workbook;
    ASSERT_TRUE(HLTodoExportToFile(fList, list.Core().Nodes(), true, exExcel, *C(), context, workbook));
    EXPECT_TRUE(std::filesystem::exists(workbook)) << workbook;
    ASSERT_FALSE(offered.empty());
    EXPECT_EQ(offered.front(), "TODONUMBER");
    // Builds the rows of the selected tasks directly instead of opening the workbook. The subjects
    // of tasks 1 and 3, and no others, show that the selection was followed.
    const std::unique_ptr<THLMemTable> rows = HLTodoTaskDataset(fList, list.Core().Nodes());
    std::string subjects;
    for (rows->First(); !rows->Eof(); rows->Next()) subjects += rows->FieldByName("subject").AsString() + ";";
    EXPECT_EQ(subjects, "Dach decken;Keller's Tür;");
    context.ShowOptions = [](THLExportOptions&) { return false; };
    EXPECT_FALSE(HLTodoExportToFile(fList, list.Core().Nodes(), true, exExcel, *C(), context, workbook));
}

} // namespace hl::test::tasks
