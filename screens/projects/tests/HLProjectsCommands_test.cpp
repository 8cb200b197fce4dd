// labels: sqlite
// The project list's commands: the enabled and visible rules over the selected rows, rights and options, and what
// the commands change and hand on, in the list of a user logged in to the program on SQLite.
#include "screens/projects/HLProjectsCommands.h"

#include "core/qdHLDialogsExt.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "screens/projects/HLTreeProjects.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestUserRights.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace hl {

namespace {

// The user each test logs in as. These constants serve as node keys and as the numbers inside the
// records, so a key that a command reads, broadcasts or hands on can be compared with them
// directly.
constexpr const char* kMe = "{5D1C9A40-0000-4000-8000-000000000001}";
constexpr const char* kOther = "{5D1C9A40-0000-4000-8000-000000000002}";
constexpr const char* kClient = "{5D1C9A40-0000-4000-8000-0000000000C1}";
constexpr const char* kMain = "{5D1C9A40-0000-4000-8000-0000000000A1}";
constexpr const char* kSub = "{5D1C9A40-0000-4000-8000-0000000000A2}";
constexpr const char* kTeam = "{5D1C9A40-0000-4000-8000-0000000000A3}";
// The assignments: another user on the sub-project, the logged-in user (removed) on the team project, the logged-in
// user on the main project.
constexpr const char* kOtherOnSub = "{5D1C9A40-0000-4000-8000-0000000000B1}";
// Its record has storniertuser set, which is how the rules recognise a removed assignment.
constexpr const char* kMeOnTeamRemoved = "{5D1C9A40-0000-4000-8000-0000000000B2}";
constexpr const char* kMeOnMain = "{5D1C9A40-0000-4000-8000-0000000000B3}";
// A third user without a row in the tree. Where a test gets this number back, it can only come
// from the master user set on the list.
constexpr const char* kMaster = "{5D1C9A40-0000-4000-8000-000000000003}";

// A list of one client with a main project (the logged-in user's, his assignment below it) over a sub-project of
// another user (with that user's assignment) and a finished team project (with the logged-in user's removed
// assignment).
class ProjectsCommands : public test::patchlevel::PatchlevelDatabase {
protected:
    // Prepares the database first, then the program start on its connection, and only then the
    // rights, since setting rights logs in through fStart.
    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or a fatal failure inside the base call returns only from that call, so it has to
        // be asked for here; otherwise the lines below would run without a usable database.
        if (IsSkipped() || HasFatalFailure()) return;
        fStart = std::make_unique<test::TProgramStart>(*C());
        // Each test starts logged in with an empty rights group and adds what it needs.
        SetRights({});
    }
    // The reverse of SetUp: the program start goes first, because it was built on the connection
    // the base class then takes down.
    void TearDown() override {
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }
    // Builds the tree in memory before SetUp runs, so nothing in here may use the database or
    // fStart. The definition is set before the header, which needs its columns. The members
    // declared further down already exist when this body runs.
    ProjectsCommands() {
        core.SetDefinition(&binding);
        core.CreateHeader();
        // The rows are built inside this callback through ChangingNodes, the nodes that may be
        // changed while it runs.
        core.ChangeRows([this] {
            THLTreeNodes& nodes = core.ChangingNodes();
            THLTreeNode& client = Add(nodes.Root(), kClient, ntClient, [](TProjectRec& r) { r.clientactive = true; });
            THLTreeNode& main = Add(client, kMain, ntMainProject, [](TProjectRec& r) {
                r.project_nr = kMain;
                // Makes the main project the logged-in user's own. Rules that spare the projects
                // of others allow it here and refuse it on the two sub-projects, which have
                // another user in charge.
                r.incharge_nr = kMe;
                // Marks a row that takes times. The sub-project kSub lacks it and so serves as the
                // project without times.
                r.Timeaccount = true;
            });
            Add(main, kMeOnMain, ntUser, [](TProjectRec& r) {
                r.project_nr = kMain;
                r.user_nr = kMe;
                r.userproject_nr = kMeOnMain;
                r.Timeaccount = true;
            });
            THLTreeNode& sub = Add(main, kSub, ntSubProject, [](TProjectRec& r) {
                r.project_nr = kSub;
                r.parent_project_nr = kMain;
                r.incharge_nr = kOther;
            });
            Add(sub, kOtherOnSub, ntUser, [](TProjectRec& r) {
                r.project_nr = kSub;
                r.user_nr = kOther;
                r.userproject_nr = kOtherOnSub;
            });
            THLTreeNode& team = Add(main, kTeam, ntSubProject, [](TProjectRec& r) {
                r.project_nr = kTeam;
                r.parent_project_nr = kMain;
                r.incharge_nr = kOther;
                r.teamproject = true;
                // The finished project. It does take times, so a refused start on it is due to its
                // state and not to a missing time account.
                r.projectstate = 3;
                r.Timeaccount = true;
            });
            Add(team, kMeOnTeamRemoved, ntUser, [](TProjectRec& r) {
                r.project_nr = kTeam;
                r.user_nr = kMe;
                r.userproject_nr = kMeOnTeamRemoved;
                r.teamproject = true;
                // Any day will do; it stands for the date of the removal.
                r.storniertuser = 46000;
            });
        });
        // Stands in for the window's read: it notes the key the list wants to return to and
        // reports success, so no test needs real data behind the list.
        commands.Services.Window.Read = [this](TqdHLListCore&, const std::string& key) {
            reads.push_back(key);
            return true;
        };
        // Keeps the type and the key of each message and drops the state and the flag, which no
        // test here looks at.
        commands.ItemChanged = [this](THLItemType type, THLItemChangedState, const std::string& key, bool) {
            broadcasts.emplace_back(type, key);
        };
        // the list sits in a window that acts on its commands (a test that needs the acts sets its own)
        commands.Action = [](int, std::string&, const std::string&) { return false; };
    }

    THLTreeNode& Add(THLTreeNode& parent, const std::string& key, TProjectNodeType kind,
                     const std::function<void(TProjectRec&)>& set) {
        // The same string is the node's own key and its key within the parent, so Find works with
        // the constants above.
        THLTreeNode& node = *parent.Add({key}, key);
        node.Kind = kind;
        TProjectRec rec;
        rec.Nodetype = kind;
        // Set before the callback, so each row belongs to the client unless a case says otherwise.
        // The commands for the client of a project rely on it.
        rec.client_nr = kClient;
        set(rec);
        node.Record = rec;
        return node;
    }

    // The row's record changed.
    void Change(const char* key, const std::function<void(TProjectRec&)>& set) {
        // The record is looked up inside the callback, in the nodes being changed, and not through
        // a pointer taken earlier.
        core.ChangeRows([&] { set(*HLProjectRecOf(core.ChangingNodes().Find(key))); });
    }

    // The logged-in user's own rights group holds exactly these rights; he logs in again.
    void SetRights(const std::set<std::string>& rights) {
        (void)test::LoginWithOwnRights(*C(), kMe, std::vector<std::string>(rights.begin(), rights.end()));
        // Rights written to the database count only in a newly loaded context.
        LogIn();
    }
    // Writes the new login into the existing context object rather than replacing the pointer, so
    // whoever holds the context sees the new user and rights.
    void LogIn() {
        const std::shared_ptr<THLDesktopServices> services = context->Services; // what the test installed stays
        *context = fStart->Context(kMe);
        // Without this the assignment above would drop the hooks a test has installed. The same
        // object comes back, so references to it stay valid across a change of rights.
        context->Services = services;
        list.Env.Context = context;
    }

    // The rows selected, the first focused.
    void Select(std::initializer_list<const char*> keys) {
        // Clears selection and focus first, so an empty list of keys really leaves no row selected
        // and none focused.
        core.ClearSelection(true);
        core.SetFocusedKey("");
        bool first = true;
        for (const char* key : keys) {
            // The loop keeps the given order, as only the first key gets the focus. Many rules ask
            // the focused row and the selected rows separately.
            core.SetNodeState(*core.Nodes().Find(key), true, first);
            if (first) core.SetFocusedKey(key);
            first = false;
        }
    }

    // Empty until SetUp has run, because it needs the open connection.
    std::unique_ptr<test::TProgramStart> fStart;
    std::shared_ptr<THLDesktopContext> context = std::make_shared<THLDesktopContext>();
    TqdHLTreeProjectsBase list;
    // Refers to the list, as the commands further down refer to the core and the list. The order
    // of these members matters: what is referred to must be declared first.
    THLProjectsListBinding binding{list};
    TqdHLListCore core;
    TqdHLTreeProjectsCommands commands{core, list};
    // The keys of the reads in the order they were asked for. Tests compare the whole vector, so
    // one read too many fails as well.
    std::vector<std::string> reads;
    std::vector<std::pair<THLItemType, std::string>> broadcasts;
};

// One case of a rule table: the rights, the selected rows (the first focused), what else holds, the answer.
struct TRuleCase {
    const char* Name;
    int Command;
    std::set<std::string> Rights;
    // The keys lie in an array that lives as long as the case initialised in place. A case copied
    // out of its table and kept longer would point to keys that are gone.
    std::initializer_list<const char*> Selected;
    // Runs after rights and selection are in place, and may therefore change the rows, the options
    // or the facts on top of them.
    std::function<void(TqdHLListCore&, TqdHLTreeProjectsBase&, TqdHLTreeProjectsCommands&)> Set;
    bool Expected;
};

// For the cases where rights and selection alone decide.
const auto kNone = [](TqdHLListCore&, TqdHLTreeProjectsBase&, TqdHLTreeProjectsCommands&) {};

} // namespace

// A click on the start/stop cell of a project that takes times opens the start menu, on the running project the
// stop menu with its corrections; the hand shows over each such cell, and a click on one of a finished project, of
// a project without times or on a read-only list opens nothing.
TEST_P(ProjectsCommands, StartStopCellOpensTheStartOrTheStopMenu) {
    SetRights({hlrights::StartProjects, hlrights::EditTimestamps});
    // The options are taken out, changed and set again, so the switches that were already on are
    // kept.
    auto options = list.OptionsExt();
    options.Include(hlpoCanStartStopProject);
    list.SetOptionsExt(options);
    // The header is built again after the option has changed, so the start/stop column is set up
    // with it.
    core.CreateHeader();
    // Connects the commands to the core; the questions about cells below go to the core, which
    // passes them on.
    commands.RegisterCommands();
    // Reduces a menu to its visible captions without separators. No menu and an empty menu both
    // give an empty vector, which is why the refusals below ask has_value instead.
    const auto shown = [](const std::optional<THLMenuItems>& items) {
        std::vector<std::string> captions;
        if (items)
            for (const THLMenuItem& i : *items)
                if (i.Visible && !i.IsSeparator()) captions.push_back(i.Caption);
        return captions;
    };
    const THLTreeNode& main = *core.Nodes().Find(kMain);
    Select({kMain});
    EXPECT_TRUE(core.Columns()[vtcActions].ClickActs);
    EXPECT_TRUE(core.CellHandCursor(main, vtcActions));
    EXPECT_EQ(shown(core.CellClickMenu(main, vtcActions)),
              (std::vector<std::string>{"Projekt starten", "Projekt mit Kommentar starten"}));
    // Nothing but this fact changes between the two menus, so the running project alone decides
    // which one opens.
    commands.Facts.RunningProject_Nr = kMain;
    EXPECT_EQ(
        shown(core.CellClickMenu(main, vtcActions)),
        (std::vector<std::string>{"Projekt stoppen", "Zeitstempel verwerfen", "Zeitstempel umbuchen",
                                  "Zeitstempel kürzen", "Zeitstempel splitten", "Zwischenstempeln mit Kommentar"}));
    const THLTreeNode& finished = *core.Nodes().Find(kTeam);
    // The hand follows the time account of the project and the menu follows its state as well, so
    // a finished project shows the hand and opens nothing.
    EXPECT_TRUE(core.CellHandCursor(finished, vtcActions));
    EXPECT_FALSE(core.CellClickMenu(finished, vtcActions).has_value());
    const THLTreeNode& noTimes = *core.Nodes().Find(kSub);
    // Without a time account the cell is inert: no hand and no menu.
    EXPECT_FALSE(core.CellHandCursor(noTimes, vtcActions));
    EXPECT_FALSE(core.CellClickMenu(noTimes, vtcActions).has_value());
    EXPECT_FALSE(core.CellHandCursor(main, vtcProjectname));
    // Checked on the very cell that opened a menu above, so the refusal can only come from the
    // read-only list.
    core.ReadOnly = true;
    EXPECT_FALSE(core.CellClickMenu(main, vtcActions).has_value());
    core.ReadOnly = false;
}

// The chooser offers no column the user's rights or the modules keep away, and no layout, switch or cell shows one:
// without the prices, estimates, team-total and time-sum rights the price and the time columns are gone; the project
// name stays.
TEST_P(ProjectsCommands, ColumnsTheRightsHideAreNeitherOfferedNorShown) {
    SetRights({});
    // Built again after each change of rights, since the columns were set up under the rights held
    // before.
    core.CreateHeader();
    for (int c : {vtcFlatrate, vtcPricePerBillingUnit, vtcProgress_target, vtcMinutesNeededTotal, vtcMinutesEstimated,
                  vtcMinutesLeft, vtcActions}) {
        // Names the column in both failures of this round.
        SCOPED_TRACE(c);
        EXPECT_FALSE(core.ColumnAllowed(c));
        // Tries to switch the column on directly, as a stored layout might. It must stay hidden
        // and not merely be missing from the chooser.
        core.SetColumnVisible(c, true);
        EXPECT_FALSE(core.Columns()[static_cast<std::size_t>(c)].Visible);
    }
    // The menu has two levels, the groups and the columns in them, so the caption is looked for in
    // the items of each group.
    for (const THLMenuItem& group : core.BuildViewsMenu())
        for (const THLMenuItem& item : group.Items)
            EXPECT_NE(item.Caption, "Geschätzt") << "offered without the estimates right";
    // A fixed column cannot be switched off, so the name is there whatever the rights are.
    EXPECT_TRUE(core.Columns()[vtcProjectname].Fixed);
    // The second loop leaves out the start/stop column, because none of these four rights is about
    // starting projects.
    SetRights({hlrights::PricesVisible, hlrights::ViewEstimates, hlrights::ViewTeamTotals, hlrights::TimeSumsVisible});
    core.CreateHeader();
    for (int c : {vtcFlatrate, vtcPricePerBillingUnit, vtcProgress_target, vtcMinutesNeededTotal, vtcMinutesEstimated,
                  vtcMinutesLeft})
        EXPECT_TRUE(core.ColumnAllowed(c)) << c;
}

// Each case sets rights, selects rows, applies its own change and asks CheckEnabled once. The
// cases share one fixture, so what a case changes must be put back at the end of the round; a case
// that touches something new needs a line there.
TEST_P(ProjectsCommands, EnabledTable) {
    using namespace hlrights;
    const std::set<std::string> start = {StartProjects};
    // the list that starts and stops (every start and stop case but the first two of the quick start)
    const auto startStop = [](auto&, auto& l, auto&) {
        auto options = l.OptionsExt();
        options.Include(hlpoCanStartStopProject);
        l.SetOptionsExt(options);
    };
    // Builds on startStop, so the running project is added to a list that may start and stop.
    const auto running = [=](auto& c, auto& l, auto& m) {
        startStop(c, l, m);
        m.Facts.RunningProject_Nr = kMain;
    };
    const TRuleCase cases[] = {
        {"new with the general right", pmcprNew, {CreateProject}, {kMain}, kNone, true},
        {"new with the sub-project right", pmcprNew, {CreateSubProject}, {kMain}, kNone, true},
        {"new without a creating right", pmcprNew, {EditProject}, {kMain}, kNone, false},
        {"new while read-only",
         pmcprNew,
         {CreateProject},
         {kMain},
         [](auto& c, auto&, auto&) { c.ReadOnly = true; },
         false},
        {"new while grouped by estimate used",
         pmcprNew,
         {CreateProject},
         {kMain},
         [](auto&, auto& l, auto&) { l.SetGroupBy(hlgbprProgress_target); },
         false},
        {"new while sorted by estimate used",
         pmcprNew,
         {CreateProject},
         {kMain},
         [](auto& c, auto&, auto&) { c.SetSort(vtcProgress_target, 0); },
         false},
        {"new switched off",
         pmcprNew,
         {CreateProject},
         {kMain},
         [](auto& c, auto&, auto&) { c.Options.Include(hlopActionDisabledNew); },
         false},
        {"edit with the viewing right", pmcprEdit, {ViewProject}, {kMain}, kNone, true},
        {"edit without a row", pmcprEdit, {EditProject}, {}, kNone, false},
        {"edit of the master project it may not edit",
         pmcprEdit,
         {EditProject},
         {kMain},
         [](auto&, auto& l, auto&) {
             // Both settings are needed: the row is the list's master project, and that project
             // may not be edited. The edit right alone would allow the command.
             l.MasterParentProject_Nr = kMain;
             l.CanEditMasterProject = false;
         },
         false},
        {"delete of the own project", pmcprDelete, {DeleteProject}, {kMain}, kNone, true},
        {"delete of another's project", pmcprDelete, {DeleteProject}, {kSub}, kNone, false},
        {"delete of the own and another's, focused own", pmcprDelete, {DeleteProject}, {kMain, kSub}, kNone, false},
        {"delete of both with the right for others",
         pmcprDelete,
         {DeleteProject, DeleteProjectsOfOthers},
         {kMain, kSub},
         kNone,
         true},
        {"delete of a user row alone", pmcprDelete, {DeleteProject}, {kMeOnMain}, kNone, false},
        {"delete of the master project",
         pmcprDelete,
         {DeleteProject},
         {kMain},
         [](auto&, auto& l, auto&) { l.MasterParentProject_Nr = kMain; },
         false},
        {"assign users to the own project", pmcprAssignUser, {AssignProjectToUser}, {kMain}, kNone, true},
        {"assign users to another's project", pmcprAssignUser, {AssignProjectToUser}, {kSub}, kNone, false},
        {"assign users to a finished team project", pmcprAssignUser, {AssignProjectToUser}, {kTeam}, kNone, false},
        {"assign users to the own and a finished one",
         pmcprAssignUser,
         {AssignProjectToUser},
         {kMain, kTeam},
         kNone,
         false},
        {"remove the own assignment", pmcprDeleteUser, {AssignProjectToUser}, {kMeOnMain}, kNone, true},
        {"remove another's assignment on no team project",
         pmcprDeleteUser,
         {AssignProjectToUser},
         {kOtherOnSub},
         kNone,
         false},
        {"remove the own and a removed assignment",
         pmcprDeleteUser,
         {AssignProjectToUser},
         {kMeOnMain, kMeOnTeamRemoved},
         kNone,
         false},
        {"remove the master user's assignment",
         pmcprDeleteUser,
         {AssignProjectToUser},
         {kMeOnMain},
         [](auto&, auto& l, auto&) { l.SetMasterUser_Nr(kMe); },
         false},
        {"start a project that takes times", pmcprStartProject, start, {kMain}, startStop, true},
        {"start on a list that does not start", pmcprStartProject, start, {kMain}, kNone, false},
        {"start without the right", pmcprStartProject, {CreateProject}, {kMain}, startStop, false},
        {"start as built-in administrator",
         pmcprStartProject,
         start,
         {kMain},
         [=](auto& c, auto& l, auto& m) {
             // The start would be allowed up to here, as an earlier case shows, so the refusal
             // comes from the built-in administrator alone.
             startStop(c, l, m);
             m.Facts.BuiltInAdmin = true;
         },
         false},
        {"start a finished project", pmcprStartProjectWithComment, start, {kTeam}, startStop, false},
        {"start a project without times", pmcprStartProjectRetroactively, start, {kSub}, startStop, false},
        {"quick start on a project",
         pmcprQuickstartProject,
         {StartProjects, CreateMainProject},
         {kSub},
         startStop,
         true},
        // the quick start makes a project of its own: the list's start option does not matter
        {"quick start on a list that does not start",
         pmcprQuickstartProject,
         {StartProjects, CreateMainProject},
         {kSub},
         kNone,
         true},
        {"quick start without the start right", pmcprQuickstartProject, {CreateMainProject}, {kSub}, startStop, false},
        {"quick start without a creating right", pmcprQuickstartProject, start, {kSub}, startStop, false},
        {"stop without a running project", pmcprStopProject, start, {kMain}, startStop, false},
        {"stop the running project", pmcprStopProject, start, {kMain}, running, true},
        {"stop on a list that does not stop",
         pmcprStopProject,
         start,
         {kMain},
         [](auto&, auto&, auto& m) { m.Facts.RunningProject_Nr = kMain; },
         false},
        {"stop as built-in administrator",
         pmcprStopProject,
         start,
         {kMain},
         [=](auto& c, auto& l, auto& m) {
             // As with the start: stopping is allowed until the next line makes the user the
             // built-in administrator.
             running(c, l, m);
             m.Facts.BuiltInAdmin = true;
         },
         false},
        {"time entry on the own project", pmcprManualEntry, {AddTimestamps}, {kMeOnMain}, kNone, true},
        {"time entry for another without the right", pmcprManualEntry, {AddTimestamps}, {kOtherOnSub}, kNone, false},
        {"time entry for another with the right",
         pmcprManualEntry,
         {AddTimestamps, EditTimestampsOfOthers},
         {kOtherOnSub},
         kNone,
         true},
        {"task on a finished project", pmcprNewTodo, {NewTodo}, {kTeam}, kNone, false},
        {"task on a project", pmcprNewTodo, {NewTodo}, {kSub}, kNone, true},
        {"note on the client", pmcprNewNote, {NewNote}, {kClient}, kNone, true},
        {"invoice for the client of every client",
         pmcprInvoiceProject,
         {NewInvoice},
         {kMain},
         [](auto& c, auto&, auto&) {
             c.ChangeValues([](THLTreeNodes& nodes) {
                 // Changes the record of a shared row, so the end of the round gives the project
                 // its client back.
                 HLProjectRecOf(nodes.Find(kMain))->client_nr = "{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}";
             });
         },
         false},
        {"quote for a project", pmcprQuoteProject, {NewQuote}, {kMain}, kNone, true},
        {"edit the client with the viewing right", pmcprEditClient, {ViewClients}, {kClient}, kNone, true},
        {"edit the master client it may not edit",
         pmcprEditClient,
         {EditClient},
         {kClient},
         [](auto&, auto& l, auto&) {
             // As with the master project: the client right is there, and the switch of the list
             // takes the command away.
             l.MasterClient_Nr = kClient;
             l.CanEditMasterClient = false;
         },
         false},
        {"delete the master client",
         pmcprDeleteClient,
         {DeleteClient},
         {kClient},
         [](auto&, auto& l, auto&) { l.MasterClient_Nr = kClient; },
         false},
        {"print before a read", pmcprPrint, {PrintProjectList}, {kMain}, kNone, false},
        {"print after a read",
         pmcprPrint,
         {PrintProjectList},
         {kMain},
         [](auto& c, auto&, auto&) { c.ReadFinished(); },
         true},
        {"print one project of two selected",
         pmcprPrintProject,
         {PrintProjectList},
         {kMain, kSub},
         [](auto& c, auto&, auto&) { c.ReadFinished(); },
         false},
        {"collapse with nothing expanded", pmcprCollapseAll, {}, {}, kNone, false},
        {"collapse with the client expanded",
         pmcprCollapseAll,
         {},
         {},
         [](auto& c, auto&, auto&) { c.SetNodeExpanded(*c.Nodes().Find(kClient), true); },
         true},
        {"expand", pmcprExpandAll, {}, {}, kNone, true},
        {"move up the first sub-row", pmcprMoveUp, {}, {kMeOnMain}, kNone, false},
        {"move up the second sub-row", pmcprMoveUp, {}, {kSub}, kNone, true},
        {"move down the last sub-row", pmcprMoveDown, {}, {kTeam}, kNone, false},
        {"group menu while sorted by name", pmcprGroupByOpenPopupmenu, {}, {}, kNone, true},
        {"group menu while sorted by number",
         pmcprGroupByOpenPopupmenu,
         {},
         {},
         [](auto& c, auto&, auto&) { c.SetSort(vtcProjectnumber, 0); },
         false},
        {"a command without a rule", pmcprRefresh, {}, {}, kNone, true},
        {"a command without a rule in a disabled window",
         pmcprRefresh,
         {},
         {},
         [](auto&, auto&, auto& m) { m.Services.Window.ControlEnabled = [] { return false; }; },
         false},
    };
    // The order of the cases matters in one place. ReadFinished is not undone, so the case that
    // wants to print before a read must stay ahead of those that report one.
    for (const TRuleCase& c : cases) {
        // Before the case's own change, as the login replaces the contents of the context.
        SetRights(c.Rights);
        Select(c.Selected);
        c.Set(core, list, commands);
        EXPECT_EQ(commands.CheckEnabled(c.Command), c.Expected) << c.Name;
        // undo what the case changed
        core.ReadOnly = false;
        core.Options.Exclude(hlopActionDisabledNew);
        // Sorting by the name is the state the group menu cases start from; they expect the menu
        // there and not while sorted by number.
        core.SetSort(vtcProjectname, 0);
        core.SetNodeExpanded(*core.Nodes().Find(kClient), false);
        list.SetGroupBy(hlgbprNone);
        list.MasterParentProject_Nr.clear();
        list.MasterClient_Nr.clear();
        list.SetMasterUser_Nr("");
        list.CanEditMasterProject = list.CanEditMasterClient = true;
        commands.Facts = {};
        // Takes the default callback from a fresh object and replaces just this one. Resetting the
        // services as a whole would also drop the Read stub of the fixture.
        commands.Services.Window.ControlEnabled = THLListWindowServices{}.ControlEnabled;
        auto options = list.OptionsExt();
        options.Exclude(hlpoCanStartStopProject);
        list.SetOptionsExt(options);
        core.ChangeValues([](THLTreeNodes& nodes) { HLProjectRecOf(nodes.Find(kMain))->client_nr = kClient; });
    }
}

// The counterpart for CheckVisible. A command can be visible and still disabled, so the answers
// here may differ from those above for the same rows.
TEST_P(ProjectsCommands, VisibleTable) {
    using namespace hlrights;
    const auto startStop = [](auto&, auto& l, auto&) {
        auto options = l.OptionsExt();
        options.Include(hlpoCanStartStopProject);
        l.SetOptionsExt(options);
    };
    // An empty rights set is not the same as a missing right for these rules: "new" shows with no
    // rights at all and is hidden when the set holds only the right to edit. A case for a missing
    // right therefore has to give some other right.
    const TRuleCase cases[] = {
        {"new without a rights cache", pmcprNew, {}, {kMain}, kNone, true},
        {"new without the right", pmcprNew, {EditProject}, {kMain}, kNone, false},
        {"delete on a user row", pmcprDelete, {DeleteProject}, {kMeOnMain}, kNone, false},
        {"delete without a row", pmcprDelete, {DeleteProject}, {}, kNone, true},
        {"delete client on the client", pmcprDeleteClient, {DeleteClient}, {kClient}, kNone, true},
        {"delete client on a project", pmcprDeleteClient, {DeleteClient}, {kMain}, kNone, false},
        {"remove user on a user row", pmcprDeleteUser, {AssignProjectToUser}, {kOtherOnSub}, kNone, true},
        {"export without the right", pmcprExportToExcel, {PrintProjectList}, {}, kNone, false},
        {"export without Excel",
         pmcprExportToExcel,
         {ExportData},
         {},
         [](auto&, auto& l, auto&) { l.Env.ExcelEnabled = false; },
         false},
        {"refresh without its option", pmcprRefresh, {}, {}, kNone, false},
        {"start without the option", pmcprStartProject, {StartProjects}, {kMain}, kNone, false},
        {"start with the option", pmcprStartProject, {StartProjects}, {kMain}, startStop, true},
        {"start of the running project",
         pmcprStartProject,
         {StartProjects},
         {kMain},
         [=](auto& c, auto& l, auto& m) {
             startStop(c, l, m);
             // Start and stop change places on the running project's row: this case hides the
             // start, and the next one shows the stop with the same facts.
             m.Facts.RunningProject_Nr = kMain;
         },
         false},
        {"stop of the running project",
         pmcprStopProject,
         {},
         {kMain},
         [=](auto& c, auto& l, auto& m) {
             startStop(c, l, m);
             m.Facts.RunningProject_Nr = kMain;
         },
         true},
        {"stop of another project",
         pmcprStopProject,
         {},
         {kSub},
         [=](auto& c, auto& l, auto& m) {
             // The stop belongs to the row of the running project; on the sub-project it stays
             // hidden although a project is running.
             startStop(c, l, m);
             m.Facts.RunningProject_Nr = kMain;
         },
         false},
        {"quick start switched off", pmcprQuickstartProject, {StartProjects}, {kMain}, startStop, false},
        {"quick start",
         pmcprQuickstartProject,
         {StartProjects},
         {kMain},
         [=](auto& c, auto& l, auto& m) {
             startStop(c, l, m);
             // Needed besides the start right and the list option; the case before has both of
             // those and stays hidden.
             m.Facts.QuickStart = true;
         },
         true},
        {"history without its module",
         pmcprNewHistory,
         {NewHistory},
         {kMain},
         [](auto&, auto&, auto& m) { m.Facts.HistoryModule = false; },
         false},
        {"status filter button", pmcprFilterStatusOpenPopupmenu, {}, {}, kNone, true},
        {"status filter not shown",
         pmcprFilterStatusOpenPopupmenu,
         {},
         {},
         [](auto&, auto& l, auto&) { l.ShowFilters.Exclude(hlsfStatus); },
         false},
        {"a setter without a rule", pmcprSetProgress, {}, {}, kNone, true},
    };
    for (const TRuleCase& c : cases) {
        SetRights(c.Rights);
        Select(c.Selected);
        c.Set(core, list, commands);
        EXPECT_EQ(commands.CheckVisible(c.Command), c.Expected) << c.Name;
        // Sets the whole option set instead of removing one switch, so the start/stop option is
        // gone again and starts go through the window that measures the time.
        list.SetOptionsExt({hlpoShowFooter, hlpoStartStopViaProjectmanager});
        list.Env.ExcelEnabled = true;
        list.ShowFilters.Include(hlsfStatus);
        commands.Facts = {};
    }
}

// The cases run one after the other on the same list and are not reset. The cleared priority
// filter therefore starts from the one left before it, and the toggled state from the
// archived-only filter.
TEST_P(ProjectsCommands, ViewCommandsChangeTheListAndReadAgain) {
    const struct {
        const char* Name;
        int Command;
        // One command is run for each entry. The types A, B, C, B add three and take the second
        // out again, which leaves "{A};{C}"; the priorities 2, 4, 2 leave just the one for 4.
        std::vector<std::string> Data;
        std::function<bool(const TqdHLTreeProjectsBase&)> Holds;
    } cases[] = {
        {"grouped by state", pmcprGroupByStatus, {""}, [](auto& l) { return l.GroupBy() == hlgbprStatus; }},
        {"grouped by estimate used",
         pmcprGroupByProgressTarget,
         {""},
         [](auto& l) { return l.GroupBy() == hlgbprProgress_target; }},
        {"grouped by price table",
         pmcprGroupByPricetable,
         {""},
         [](auto& l) { return l.GroupBy() == hlgbprPricetable; }},
        {"grouped by user field 3", pmcprGroupByUserdef, {"3"}, [](auto& l) { return l.GroupBy() == hlgbprUserdef3; }},
        {"a priority toggled twice and another once",
         pmcprFilterPriority,
         {"2", "4", "2"},
         [](auto& l) { return l.FilterPriority == THLPriorities{hlpriLower}; }},
        {"the priority filter cleared",
         pmcprFilterPriority,
         {"2", ""},
         [](auto& l) { return l.FilterPriority == THLPriorities(); }},
        {"project types added and one removed",
         pmcprFilterProjecttype,
         {"{A}", "{B}", "{C}", "{B}"},
         [](auto& l) { return l.FilterProjectType_Nr == "{A};{C}"; }},
        {"archived only",
         pmcprFilterProjectstate,
         {"1", "11"},
         [](auto& l) { return l.FilterStatus == TFilterProjectStates{kHLProjectStateArchived}; }},
        {"a state toggled",
         pmcprFilterProjectstate,
         {"11", "1"},
         [](auto& l) { return l.FilterStatus == TFilterProjectStates{1}; }},
        {"record limit", pmcprFilterSetRecordLimit, {"500"}, [](auto& l) { return l.LimitRecordCount == 500; }},
        {"billing filter",
         pmcprFilterAccountmode,
         {"2"},
         [](auto& l) { return l.FilterAccountMode == static_cast<TFilterAccountmodes>(2); }},
        {"master client from the row",
         pmcprMasterClientSetFromSelected,
         {""},
         [](auto& l) { return l.MasterClient_Nr == kClient; }},
        {"master main project from a sub-project",
         pmcprMasterParentProjectSetFromSelected,
         {""},
         [](auto& l) { return l.MasterParentProject_Nr == kMain; }},
    };
    // A sub-project gives each command what it needs: its key for the reads, its client for the
    // master client and its parent for the master main project.
    Select({kSub});
    for (const auto& c : cases) {
        // Counted afresh for each case, because the check below expects one read for each command
        // run, intermediate toggles included.
        reads.clear();
        for (const std::string& data : c.Data) commands.ExecutePopupmenuCommand(c.Command, data);
        EXPECT_TRUE(c.Holds(list)) << c.Name;
        // read again for the focused project each time
        EXPECT_EQ(reads, std::vector<std::string>(c.Data.size(), kSub)) << c.Name;
    }
}

// The list has two ways to start and stop: it asks another window by a broadcast, or it calls the
// time measurement itself. One option decides, and each half of the test also checks that the
// other way stayed quiet.
TEST_P(ProjectsCommands, StartAndStopAreRequestedFromTheTimeMeasurement) {
    std::vector<std::string> started;
    int stopped = 0;
    commands.Services.TimeMeasurement.StartProject = [&](const std::string& project, const std::string&,
                                                         const std::string& comment, bool retro) {
        // Writes a call as project, comment and an optional "retro" with bars between them, so a
        // retroactive start without a comment ends in "||retro".
        started.push_back(project + "|" + comment + (retro ? "|retro" : ""));
        return true;
    };
    commands.Services.TimeMeasurement.StopProject = [&] { ++stopped; };
    // Answers the question for a comment with a fixed text and accepts it, so no dialog opens.
    commands.Services.Input.InputMemo = [](const std::string&, const std::string&, const std::string&,
                                           std::string& text) {
        text = "Besprechung";
        return true;
    };
    // An assignment row and not a project: the start must take the project number from the record,
    // since the key of the row is that of the assignment.
    Select({kMeOnMain});
    // By default the list only asks the window that measures the time.
    commands.ExecutePopupmenuCommand(pmcprStartProject);
    commands.ExecutePopupmenuCommand(pmcprQuickstartProject);
    commands.ExecutePopupmenuCommand(pmcprStopProject);
    // The key depends on the request: the start names the project, the quick start the client of
    // the row, and the stop nothing, as it means whatever is running.
    const std::vector<std::pair<THLItemType, std::string>> requests = {
        {hlitStartProject, kMain}, {hlitQuickStartProject, kClient}, {hlitStopProject, ""}};
    EXPECT_EQ(broadcasts, requests);
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(stopped, 0);

    // Leaves out hlpoStartStopViaProjectmanager, and from here on the commands call the time
    // measurement directly.
    list.SetOptionsExt({hlpoShowFooter});
    broadcasts.clear();
    commands.ExecutePopupmenuCommand(pmcprStartProjectWithComment);
    commands.ExecutePopupmenuCommand(pmcprStartProjectRetroactively);
    commands.ExecutePopupmenuCommand(pmcprStopProject);
    EXPECT_EQ(started, (std::vector<std::string>{std::string(kMain) + "|Besprechung", std::string(kMain) + "||retro"}));
    EXPECT_EQ(stopped, 1);
    EXPECT_TRUE(broadcasts.empty());
}

// Space and Ctrl+Enter: the focused project started, the running one stopped; nothing without the right to start.
TEST_P(ProjectsCommands, StartOrStopTheFocusedProject) {
    // In the second case another project is running: the focused one is simply started, and no
    // separate stop is asked for. The third case has the focus on the running project itself and
    // so asks for the stop.
    const struct {
        std::set<std::string> Rights;
        const char* Row;
        const char* Running;
        bool Ran;
        std::vector<std::pair<THLItemType, std::string>> Requests;
    } cases[] = {
        {{hlrights::StartProjects}, kMeOnMain, "", true, {{hlitStartProject, kMain}}},
        {{hlrights::StartProjects}, kMeOnMain, kSub, true, {{hlitStartProject, kMain}}},
        {{hlrights::StartProjects}, kMain, kMain, true, {{hlitStopProject, ""}}},
        {{}, kMain, "", false, {}},
        {{hlrights::StartProjects}, kTeam, "", false, {}}, // finished: no times booked on it
        {{hlrights::StartProjects}, kClient, "", false, {}},
    };
    // Without this option no start is allowed, and the refused cases at the end would prove
    // nothing.
    auto options = list.OptionsExt();
    options.Include(hlpoCanStartStopProject);
    list.SetOptionsExt(options);
    for (const auto& c : cases) {
        SetRights(c.Rights);
        commands.Facts.RunningProject_Nr = c.Running;
        // Cleared before the call, so a refused case can expect an empty vector.
        broadcasts.clear();
        Select({c.Row});
        EXPECT_EQ(commands.StartOrStopFocused(), c.Ran) << c.Row;
        EXPECT_EQ(broadcasts, c.Requests) << c.Row;
    }
}

// The numbers and the text of the focused row the dialogs of other areas are opened with.
TEST_P(ProjectsCommands, SelectedNumbersAndObjectText) {
    Change(kClient, [](TProjectRec& r) {
        r.clientname = "Lindner";
        r.clientid = 7;
    });
    // The sub-project carries its own copies of the client's and the parent's name. The text is
    // built from the focused row's record, so these must be filled here too.
    Change(kSub, [](TProjectRec& r) {
        r.clientname = "Lindner";
        r.clientid = 7;
        r.parentprojectname = "Haus";
        r.projectname = "Dach";
        r.projectnumber = "P-2";
    });
    Change(kOtherOnSub, [](TProjectRec& r) { r.username = "Kurt"; });
    // The fallback: rows without a user of their own return this one, while the assignment row
    // returns the user in its record.
    list.SetMasterUser_Nr(kMaster);
    const struct {
        const char* Row;
        // The client's number stands behind the name on the client row, "Lindner [7]", and in
        // front of it in the path of a project. An assignment row gives the user's name alone.
        std::string Project, User, Text;
    } cases[] = {
        {kClient, "", kMaster, "Lindner [7]"},
        {kSub, kSub, kMaster, "[7] Lindner » Haus » [P-2] Dach"},
        {kOtherOnSub, kSub, kOther, "Kurt"},
    };
    for (const auto& c : cases) {
        Select({c.Row});
        EXPECT_EQ(commands.SelectedProject_Nr(), c.Project) << c.Row;
        EXPECT_EQ(commands.SelectedUser_Nr(), c.User) << c.Row;
        EXPECT_EQ(commands.SelectedObjecttext(), c.Text) << c.Row;
    }
    // With no row selected the master user still answers, so a dialog opened from an empty list is
    // preset to him.
    Select({});
    EXPECT_EQ(commands.SelectedUser_Nr(), kMaster);
}

// The colour chooser opens preset to the row's colour; the colour chosen is stored nowhere.
TEST_P(ProjectsCommands, ColourChooserPresetToTheRow) {
    Change(kSub, [](TProjectRec& r) { r.Color = 0x00336699; });
    std::vector<TColor> offered;
    // Notes the colour it is offered, then picks another and accepts. The checks below could not
    // tell a stored choice from a kept one if it returned the same colour.
    commands.ChooseColor = [&](TColor& color) {
        offered.push_back(color);
        color = 0x00FF0000;
        return true;
    };
    Select({kSub});
    commands.ExecutePopupmenuCommand(pmcprSetColor);
    EXPECT_EQ(offered, std::vector<TColor>{0x00336699});
    // Read from the tree again after the command, and still the colour set at the start.
    EXPECT_EQ(HLProjectRecOf(core.Nodes().Find(kSub))->Color, static_cast<TColor>(0x00336699));
    EXPECT_TRUE(broadcasts.empty());
}

// Rows of the other lists dropped on a row: accepted by the source, the target's kind and the rights, and handed to
// that list's hook with the target's project, user or client.
TEST_P(ProjectsCommands, RowsOfOtherListsDropped) {
    commands.RegisterCommands(); // the list core asks the commands
    // Each hook adds one line with what it was given, so a wrong hook, a wrong key and a double
    // call all show up in the comparison.
    std::vector<std::string> done;
    // The hooks return true, which reports the drop as done.
    const auto note = [&done](std::string what) {
        done.push_back(std::move(what));
        return true;
    };
    // Stays valid while the rights change in the loop, since each login puts the same services
    // object back into the context.
    THLDesktopServices& services = *context->Services;
    services.MoveTimeEntries = [&](const THLListDrag&, const std::string& p, const std::string&) {
        return note("move times " + p);
    };
    services.CopyTimeEntries = [&](const THLListDrag&, const std::string& u) { return note("copy times " + u); };
    services.MoveProjectItems = [&](const THLListDrag&, const std::string& p, const std::string& u) {
        return note("items " + p + " " + u);
    };
    services.DropTasks = [&](const THLListDrag&, const std::string& p, const std::string& u, bool ctrl) {
        return note("tasks " + p + " " + u + (ctrl ? " copied" : " moved"));
    };
    // Gets the client and the project. On a client row the project is empty, which is why that
    // expected text ends in a blank.
    services.MoveDocuments = [&](const THLListDrag&, const std::string& c, const std::string& p) {
        return note("documents " + c + " " + p);
    };
    const std::set<std::string> all = {hlrights::EditTimestamps, hlrights::AddTimestamps, hlrights::EditProjectItem,
                                       hlrights::EditTodos, hlrights::EditProject};
    // The source is the name of the list the rows come from. It picks both the hook and the rules
    // for right and target kind.
    const struct {
        std::set<std::string> Rights;
        const char* Source;
        const char* Target;
        std::string Done; // empty: refused
    } cases[] = {
        {all, "TqdHLTreeTimestampsExt", kMain, std::string("move times ") + kMain},
        {all, "TqdHLTreeTimestamps", kOtherOnSub, std::string("copy times ") + kOther},
        {all, "TqdHLTreeTimestamps", kSub, ""}, // takes no times
        {{hlrights::EditTimestamps}, "TqdHLTreeTimestamps", kOtherOnSub, ""},
        // the right to add entries grants the one to change them by the rules
        {{hlrights::AddTimestamps}, "TqdHLTreeTimestamps", kMain, std::string("move times ") + kMain},
        {{hlrights::EditProject}, "TqdHLTreeTimestamps", kMain, ""},
        {all, "TqdHLTreeTimestamps", kClient, ""},
        {all, "TqdHLTreeProjectItems", kOtherOnSub, std::string("items ") + kSub + " " + kOther},
        {{}, "TqdHLTreeProjectItems", kSub, ""},
        {all, "TqdHLTreeTodo", kSub, std::string("tasks ") + kSub + "  moved"},
        {{hlrights::EditProject}, "TqdHLTreeTodo", kSub, ""},
        {all, "TqdHLTreeTodo", kClient, ""},
        {{}, "TqdHLTreeDocuments", kClient, std::string("documents ") + kClient + " "},
        {{}, "TqdHLTreeDocuments", kSub, std::string("documents ") + kClient + " " + kSub},
        {{}, "TqdHLTreeDocuments", kOtherOnSub, ""},
        {all, "TqdHLTreeHistory", kSub, ""},
    };
    for (const auto& c : cases) {
        // The rights differ from case to case, so each round logs in again; the hooks survive
        // that.
        SetRights(c.Rights);
        done.clear();
        const THLTreeNode& target = *core.Nodes().Find(c.Target);
        // Asked both ways: CanDrop must say no, and Drop must then do nothing on its own account
        // instead of relying on the question before it.
        EXPECT_EQ(core.CanDrop(c.Source, target), !c.Done.empty()) << c.Source << " " << c.Target;
        core.Drop(c.Source, target);
        EXPECT_EQ(done, c.Done.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Done})
            << c.Source << " " << c.Target;
    }
    // Ctrl held copies the tasks; the list refuses every drop while it is read-only or takes none.
    SetRights(all);
    // The second value of the pair is the Ctrl key, going by the result: with it the tasks are
    // copied, and in the loop above they were moved.
    commands.Facts.DropKeys = [] { return std::pair{false, true}; };
    done.clear();
    core.Drop("TqdHLTreeTodo", *core.Nodes().Find(kMain));
    EXPECT_EQ(done, std::vector<std::string>{std::string("tasks ") + kMain + "  copied"});
    // Each refusal below is set up on its own and taken back, on a target that accepts the same
    // rows otherwise.
    list.DropAllowedInternal = false;
    EXPECT_FALSE(core.CanDrop("TqdHLTreeTimestamps", *core.Nodes().Find(kMain)));
    list.DropAllowedInternal = true;
    core.ReadOnly = true;
    EXPECT_FALSE(core.CanDrop("TqdHLTreeTimestamps", *core.Nodes().Find(kMain)));
    core.ReadOnly = false;
    // without the service for a list its rows are refused
    services.MoveTimeEntries.reset();
    EXPECT_FALSE(core.CanDrop("TqdHLTreeTimestamps", *core.Nodes().Find(kMain)));
}

// Users dropped on a project that is no team project: refused with the information, nothing assigned.
TEST_P(ProjectsCommands, UsersDroppedOnlyOnTeamProjects) {
    commands.RegisterCommands(); // the list core asks the commands
    int asked = 0;
    // Counts how often the dragged users are fetched. The count must stay zero, so the refusal has
    // to come before the list asks who is being dragged.
    context->Services->DraggedUsers = [&asked] {
        ++asked;
        return std::string(kOther);
    };
    // Answers each question with yes, so a question asked by mistake would let the assignment go
    // on and the checks would notice it.
    auto dialogs = std::make_shared<test::TScriptedDialogs>(mrYes);
    HLSetDialogInteraction(dialogs);
    // Accepted while dragging although the project is no team project; that is found out only on
    // the drop, where the user can be told the reason. An assignment row is refused at once.
    EXPECT_TRUE(core.CanDrop("TqdHLTreeUsers", *core.Nodes().Find(kSub)));
    EXPECT_FALSE(core.CanDrop("TqdHLTreeUsers", *core.Nodes().Find(kOtherOnSub)));
    EXPECT_FALSE(core.Drop("TqdHLTreeUsers", *core.Nodes().Find(kSub)));
    // Taken out before the checks, because the interaction is global and a failing ASSERT would
    // leave the test with it still installed.
    HLSetDialogInteraction(nullptr);
    // ASSERT and not EXPECT, since the next line reads the first text.
    ASSERT_EQ(dialogs->Texts.size(), 1u);
    EXPECT_EQ(dialogs->Texts[0], "Dieses Projekt ist kein Teamprojekt!");
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(reads.empty());
}

// Dropped where no row is: only this list's projects, with the right to edit projects.
TEST_P(ProjectsCommands, DropOnEmptySpace) {
    SetRights({hlrights::EditProject});
    Select({kSub});
    EXPECT_TRUE(commands.CanDropOnEmpty("TqdHLTreeProjects"));
    EXPECT_FALSE(commands.CanDropOnEmpty("TqdHLTreeTodo"));
    // The source list is right, but what is dragged is the selected row, and that is a client and
    // not a project.
    Select({kClient});
    EXPECT_FALSE(commands.CanDropOnEmpty("TqdHLTreeProjects"));
    // Back on the project, so that in the last check only the right is missing.
    Select({kSub});
    SetRights({});
    EXPECT_FALSE(commands.CanDropOnEmpty("TqdHLTreeProjects"));
}

// Sorting by another column than the first while grouped hides the grouping: the notice says so.
TEST_P(ProjectsCommands, HeaderClickNotice) {
    // The notice needs both a grouping and a sort by another column than the name. The second and
    // third case each lack one of them.
    const struct {
        TqdHLTreeProjectsGroupBy GroupBy;
        int Column;
        bool Notice;
    } cases[] = {{hlgbprStatus, vtcState, true}, {hlgbprStatus, vtcProjectname, false}, {hlgbprNone, vtcState, false}};
    for (const auto& c : cases) {
        list.SetGroupBy(c.GroupBy);
        // The sort is set first, because HeaderClicked looks at the order the click has already
        // led to.
        core.SetSort(c.Column, 0);
        // New for each case, so its texts count only what this click has shown.
        auto dialogs = std::make_shared<test::TScriptedDialogs>(mrYes);
        HLSetDialogInteraction(dialogs);
        commands.HeaderClicked();
        HLSetDialogInteraction(nullptr);
        EXPECT_EQ(dialogs->Texts.size(), c.Notice ? 1u : 0u) << c.Column;
        if (c.Notice && !dialogs->Texts.empty()) {
            // rfind with position 0 tests for the beginning only, so the rest of the notice may
            // change.
            EXPECT_EQ(dialogs->Texts[0].rfind("Durch das Aktivieren der Spaltensortierung", 0), 0u)
                << dialogs->Texts[0];
        }
    }
}

TEST_P(ProjectsCommands, ActionsGoToTheWindowWithTheRowsKey) {
    std::vector<std::string> calls;
    // Notes command, key and data, and returns true for the new project alone. A true answer makes
    // the list read again, so the reads checked below come from the two new projects.
    commands.Action = [&](int command, std::string& guid, const std::string& data) {
        calls.push_back(std::to_string(command) + " " + guid + " " + data);
        return command == pmcprNew;
    };
    std::vector<std::string> events;
    // Cancels the edit before it is run, and so it must be missing from the calls and from the
    // events alike.
    commands.Events.OnBeforeExecuteCommand = [&](int command, std::string&, bool& canceled) {
        canceled = command == pmcprEdit;
    };
    commands.Events.OnAfterExecuteCommand = [&](int command, const std::string& guid) {
        events.push_back(std::to_string(command) + " " + guid);
    };
    // On an assignment row the key depends on the command: restoring the assignment gets the key
    // of the assignment, editing the user gets the user's number.
    Select({kOtherOnSub});
    commands.ExecutePopupmenuCommand(pmcprUnDeleteUser);
    commands.ExecutePopupmenuCommand(pmcprEditUser);
    commands.ExecutePopupmenuCommand(pmcprEdit); // cancelled before it runs
    Select({kSub});
    commands.ExecutePopupmenuCommand(pmcprNewSubProject);
    // Both special commands reach the window as pmcprNew, and the key makes the difference: the
    // selected project for a sub-project, empty for a main project.
    commands.ExecutePopupmenuCommand(pmcprNewMainProject);
    commands.ExecutePopupmenuCommand(pmcprPrint);
    const std::vector<std::string> expected = {std::to_string(pmcprUnDeleteUser) + " " + kOtherOnSub + " ",
                                               std::to_string(pmcprEditUser) + " " + kOther + " ",
                                               std::to_string(pmcprNew) + " " + kSub + " ",
                                               std::to_string(pmcprNew) + "  ", std::to_string(pmcprPrint) + "  list"};
    EXPECT_EQ(calls, expected);
    // New reads again for the key the window names; the cancelled command has no after-event.
    EXPECT_EQ(reads, (std::vector<std::string>{kSub, ""}));
    // Six commands were run and one of them was cancelled.
    EXPECT_EQ(events.size(), 5u);
}

// The print commands go to the print output with the list's, the focused project's or the row's client's key.
TEST_P(ProjectsCommands, PrintCommandsGoToThePrintOutput) {
    std::vector<std::string> printed;
    // Once this output is set, printing no longer goes to the window's action, where the test
    // before still saw it.
    commands.Services.Outputs.Print = [&](const std::string& key, bool preview) {
        printed.push_back(key + (preview ? " preview" : ""));
        return true;
    };
    // Must not be called at all, so a call is a failure in itself and names the command.
    commands.Action = [](int command, std::string&, const std::string&) {
        ADD_FAILURE() << command;
        return false;
    };
    // The sub-project supplies two of the three keys: its own for the project and its client's for
    // the client. The list is printed with an empty key.
    Select({kSub});
    commands.ExecutePopupmenuCommand(pmcprPrint);
    commands.ExecutePopupmenuCommand(pmcprPrintProject);
    commands.ExecutePopupmenuCommand(pmcprPrintClient);
    EXPECT_EQ(printed, (std::vector<std::string>{"", kSub, kClient}));
}

namespace {

// A menu as text: one item a line, "-" for a separator; after the caption "[x]" ticked, "*" default, "(off)"
// disabled; sub-menus indented.
std::string Dump(const THLMenuItems& items, const std::string& indent = std::string()) {
    std::string out;
    for (const THLMenuItem& i : items) {
        // Leaves out the sub-items of a hidden item as well, since the recursion below is never
        // reached for it.
        if (!i.Visible) continue;
        // A separator never gets "(off)", whatever its Enabled says, so the expected texts can
        // write it as a plain line.
        out += indent + i.Caption + (i.Checked ? " [x]" : "") + (i.Default ? " *" : "") +
               (i.Enabled || i.IsSeparator() ? "" : " (off)") + "\n";
        out += Dump(i.Items, indent + "  ");
    }
    return out;
}

} // namespace

TEST_P(ProjectsCommands, ToolbarButtonsInTheirOrder) {
    // Set before the commands are registered, because the toolbars they go to are settled there.
    core.Toolbars.HasFilter = true;
    commands.RegisterCommands();
    std::vector<int> main, filter;
    // The order of the command table is the order on the toolbars, so one pass gives both. Places
    // is a set of bits, and a command may sit on either toolbar, on both or on none.
    for (const THLListCommand& c : core.Commands) {
        if (c.Places & hlcpMainToolbar) main.push_back(c.Id);
        if (c.Places & hlcpFilterToolbar) filter.push_back(c.Id);
    }
    // An entry of -1 is a separator. It is compared like a command, so a lost or doubled separator
    // fails the test too.
    const std::vector<int> expectedFilter = {pmcprFilterRecordLimitOpenPopupMenu, pmcprFilterLastTimestampOpenPopupMenu,
                                             pmcprFilterAccountmodeOpenPopupMenu, pmcprFilterPriorityOpenPopupMenu,
                                             pmcprFilterProjecttypeOpenPopupMenu, pmcprFilterStatusOpenPopupmenu,
                                             pmcprGroupByOpenPopupmenu,           -1};
    EXPECT_EQ(filter, expectedFilter);
    const std::vector<int> expectedMain = {pmcprCollapseAll,
                                           pmcprExpandAll,
                                           -1,
                                           pmcprShowChartOpenPopupmenu,
                                           -1,
                                           pmcprNewNote,
                                           pmcprNewProjectItem,
                                           pmcprNewHistory,
                                           pmcprNewTodo,
                                           pmcprManualEntry,
                                           -1,
                                           pmcprStopProject,
                                           pmcprStartProject,
                                           pmcprQuickstartProject,
                                           -1,
                                           pmcprRefresh,
                                           -1,
                                           pmcprExportToExcel,
                                           -1,
                                           pmcprPrint,
                                           pmcprEdit,
                                           pmcprDelete,
                                           pmcprDeleteClient,
                                           pmcprDeleteUser,
                                           pmcprNew};
    EXPECT_EQ(main, expectedMain);
    // Every command (and the reports sub-menu's entry) is in the table once; a click on a menu item runs it.
    std::set<int> ids;
    // Separators share the id -1 and are left out before the ids are tested for doubles.
    for (const THLListCommand& c : core.Commands)
        if (c.Id >= 0) {
            EXPECT_TRUE(ids.insert(c.Id).second) << c.Id;
        }
    // With each id unique and none negative, this count fits numbers that run from 0 to the report
    // command without a gap. A command added without its table entry makes the count differ.
    EXPECT_EQ(static_cast<int>(ids.size()), kHLProjectsReportCommand + 1);
}

TEST_P(ProjectsCommands, DropDownMenus) {
    using namespace hlrights;
    SetRights({CreateProject});
    // With captions shown the button already carries its title, so the menus here start directly
    // with their items.
    core.Toolbars.MainCaptions = core.Toolbars.FilterCaptions = true;
    // Takes the groupings that rest on assignments out of the menu, which the expected list of
    // groupings shows.
    list.Env.UseProjectAssignments = false;
    const struct {
        const char* Name;
        int Command;
        std::initializer_list<const char*> Selected;
        // Runs after the selection, just before the menu is built, since ticks and disabled items
        // reflect the state at that moment.
        std::function<void()> Set;
        std::string Menu;
    } cases[] = {
        {"record limit none",
         pmcprFilterRecordLimitOpenPopupMenu,
         {},
         [] {},
         "< Alle > [x] *\n-\n10\n50\n100\n500\n1000\n2000\n"},
        {"a record limit of no item",
         pmcprFilterRecordLimitOpenPopupMenu,
         {},
         [this] { list.LimitRecordCount = 250; },
         "< Alle >\n-\n10\n50\n100\n500\n1000\n2000\n"},
        {"new without a project", pmcprNew, {kClient}, [] {}, "Neues Hauptprojekt\nNeues Unterprojekt (off)\n"},
        {"new on a project", pmcprNew, {kSub}, [] {}, "Neues Hauptprojekt\nNeues Unterprojekt\n"},
        {"chart", pmcprShowChartOpenPopupmenu, {}, [] {}, "Kein Diagramm\n-\nDiagramm für Zeit [x] *\n"},
        {"groupings without assignments, workgroups and price tables",
         pmcprGroupByOpenPopupmenu,
         {},
         [this] { list.SetGroupBy(hlgbprStatus); },
         "Keine\n-\nProjekttyp\nStatus [x] *\nPriorität\nFortschritt\nZeitverbr. %\nAnfangsdatum\nEnddatum\n"
         "Verantwortlicher\nSicherheitsstufe\nAbr.modus\nEskalationsstatus\n"},
        {"priority filter",
         pmcprFilterPriorityOpenPopupMenu,
         {},
         [this] { list.FilterPriority.Include(hlpriHigh); },
         "Alle Anzeigen\n-\nSofort\nHöchste\nHoch [x]\nNormal\nNiedrig\nNiedrigste\n"},
    };
    for (const auto& c : cases) {
        Select(c.Selected);
        c.Set();
        EXPECT_EQ(Dump(commands.DropDownMenu(c.Command)), c.Menu) << c.Name;
        // Limit and priority filter go back to none. The grouping stays as its case set it,
        // because the one case after it does not show it. The limit of 250 in the second case
        // matches no item and so leaves the menu without a tick.
        list.LimitRecordCount = 0;
        list.FilterPriority = THLPriorities();
    }
    // Without captions on the toolbar the menu is headed by its title.
    core.Toolbars.MainCaptions = false;
    // Twenty characters reach just into the mark of the first item: the title has 14, and " * (of"
    // adds six. That is enough to see that the title is the default item and disabled.
    EXPECT_EQ(Dump(commands.DropDownMenu(pmcprShowChartOpenPopupmenu)).substr(0, 20), "Kuchendiagramm * (of");
}

TEST_P(ProjectsCommands, ColumnMenus) {
    using namespace hlrights;
    SetRights({EditProject, ChangeProjectState});
    // his security level as the user dialog writes it
    THLDBParams level;
    level.Add("u", Variant(std::string(kMe)));
    // Written to the table directly and committed, and then read by a new login, because the level
    // reaches the rules through the user's context.
    Exec("update users set securitylevel = 2 where user_nr = :u", level);
    Commit();
    LogIn();
    // Lets through the states 0 to 6, which are the seven captions ahead of the separator. The
    // archived entry stands apart below it.
    list.Env.ProjectstateActive = [](int state) { return state <= 6; };
    const struct {
        const char* Name;
        int Column;
        std::initializer_list<const char*> Selected;
        std::function<void()> Set;
        // With one row the current value is ticked and disabled, since choosing it would change
        // nothing. With two rows it keeps its tick but can be chosen, because the other row may
        // hold another value. The user's level 2 leaves three security entries, none, low and
        // middle.
        std::string Menu;
    } cases[] = {
        {"start/stop column of an editable project", vtcActions, {kMain}, [] {}, ""},
        {"security levels up to the user's", vtcSecurityLevel, {kMain}, [] {}, "keine [x] * (off)\nNiedrig\nMittel\n"},
        {"state of one row",
         vtcState,
         {kMain},
         [] {},
         "Aktiv [x] * (off)\nPausiert\nAbgebrochen\nInaktiv\nAbgeschlossen\nFreigegeben\nAbgerechnet\n-\n"
         "Archiviert (off)\n"},
        {"state of two rows",
         vtcState,
         {kMain, kSub},
         [] {},
         "Aktiv [x] *\nPausiert\nAbgebrochen\nInaktiv\nAbgeschlossen\nFreigegeben\nAbgerechnet\n-\n"
         "Archiviert (off)\n"},
        {"billing units of a flat-rate project",
         vtcBillingUnit,
         {kMain},
         [this] {
             // Values of an existing row change here and no rows come or go, so ChangeValues is
             // enough.
             core.ChangeValues([](THLTreeNodes& nodes) {
                 TProjectRec* rec = HLProjectRecOf(nodes.Find(kMain));
                 // The flat rate disables every unit in the menu, while the tick still shows the
                 // 15 minutes stored in the record.
                 rec->hasflatrate = true;
                 rec->BillingUnit = 15;
             });
         },
         "0 Minuten (off)\n5 Minuten (off)\n10 Minuten (off)\n15 Minuten [x] * (off)\n30 Minuten (off)\n"
         "45 Minuten (off)\n1 Stunden (off)\n"},
    };
    for (const auto& c : cases) {
        Select(c.Selected);
        c.Set();
        EXPECT_EQ(Dump(commands.BuildPopupmenu(c.Column)), c.Menu) << c.Name;
    }
    // A read-only list offers the commands of the row instead of the values.
    core.ReadOnly = true;
    Select({kMain});
    // One caption of the priority values is enough: if it is missing, the menu is not the list of
    // values.
    EXPECT_EQ(Dump(commands.BuildPopupmenu(vtcPriority)).find("Sofort"), std::string::npos);
}

TEST_P(ProjectsCommands, GeneralMenuOfTheRow) {
    using namespace hlrights;
    // Rights for projects but none for clients, which is why the client's menu begins with the new
    // project and not with an entry to open the client.
    SetRights({EditProject, ViewProject, CreateProject, DeleteProject, PrintProjectList});
    Select({kClient});
    const std::string clientMenu = Dump(commands.BuildPopupmenu(vtcProjectname));
    EXPECT_EQ(clientMenu.find("Neues Projekt"), 0u) << clientMenu; // no right to open the client
    Select({kSub});
    const std::string projectMenu = Dump(commands.BuildPopupmenu(vtcProjectname));
    // The first 37 characters end right after the three tabs of the third line: 14 for the default
    // item with its line end, 2 for the separator, 18 for the caption and 3 tabs. What follows the
    // tabs is left open.
    EXPECT_EQ(projectMenu.substr(0, 37), "&Bearbeiten *\n-\nNeues Unterprojekt\t\t\t") << projectMenu;
    // another's project: offered, but not enabled without the right to delete those of others
    EXPECT_NE(projectMenu.find("Projekt löschen (off)"), std::string::npos) << projectMenu;
    EXPECT_NE(projectMenu.find("Projekt drucken"), std::string::npos) << projectMenu;
    EXPECT_EQ(projectMenu.find("Kunde drucken"), std::string::npos) << projectMenu;
}

// Runs each TEST_P above once, on SQLite. Another database kind would be added to these values.
INSTANTIATE_TEST_SUITE_P(Kinds, ProjectsCommands, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             // Names the instance after the database kind, so a failed test shows
                             // it instead of an index.
                             return std::string(test::patchlevel::KindName(param.param));
                         });

// A plain TEST, as the function only turns two strings into an address and needs no login. The
// subject is encoded byte by byte in UTF-8, so the two bytes C3 BC become %C3%BC. In the recipient
// the at sign, dot and semicolon stay, but a question mark or equals sign is encoded, so it cannot
// begin the fields of the address early.
TEST(ProjectsMail, AddressEncoded) {
    const struct {
        const char *Recipient, *Subject, *Address;
    } cases[] = {
        {"anna@example.org", "[P-1] Bau", "mailto:anna@example.org?subject=%5BP-1%5D%20Bau"},
        {"a.b@x.de; c@y.de", "Dach & Keller?", "mailto:a.b@x.de;%20c@y.de?subject=Dach%20%26%20Keller%3F"},
        {"", "M\xC3\xBCller", "mailto:?subject=M%C3%BCller"},
        {"x@y.de?cc=evil@z.de", "a", "mailto:x@y.de%3Fcc%3Devil@z.de?subject=a"},
    };
    for (const auto& c : cases) EXPECT_EQ(HLProjectsMailtoAddress(c.Recipient, c.Subject), c.Address) << c.Subject;
}

} // namespace hl
