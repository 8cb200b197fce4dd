/*
 * Runs the project dialog's presenter, the overview page builders and the users list against one
 * small set of projects, users and time entries that the fixture inserts before each test. A test
 * usually changes rows with Exec, changes settings through System and rights through LogIn, Grant
 * or Withdraw, queues the answers to the expected questions, and then checks the presenter, the
 * page text, the shown questions or the stored rows. Login, settings, broadcasts and question
 * script live in the fixture and are shared by everything a test builds from it. The tests are
 * value-parameterised, so they run only where the suite is instantiated.
 */
#pragma once
// The project dialog's rules on a database at the program's level: the presets of a new project, the round trip
// of the controls, what the dialog shows of a loaded project, the rules after a change, the checks of saving in
// their order and the follow-ups of a save; the overview page of a project against its golden page; the project
// users list. The dialogs'
// questions are answered by a script. One test file per kind instantiates the suite.
#include "screens/projects/HLProjectDialog.h"
#include "screens/projects/HLProjectOverview.h"
#include "screens/projects/HLProjectUsers.h"
#include "screens/projects/HLProjectUsersList.h"

#include "core/HLClock.h"
#include "core/HLFuncsPassword.h"
#include "core/HLFuncsUserParams.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLItemChanged.h"
#include "model/prices/HLPrices.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestUserRights.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace hl::test::projectdialog {

using patchlevel::Id;

// Members are public where free helpers and the case tables' lambdas need them: those lambdas get
// the fixture as an argument and call System, Workgroups and Exec on it from outside the class.
class ProjectDialogDB : public patchlevel::PatchlevelDatabase {
public:
    // "No reference" has two forms in these tests, this identifier and an empty string.
    // NullReferencesStayUnchanged checks when a record holds which of them, so the two must not be
    // exchanged in an expectation.
    const std::string kEmpty{HLEmptyGuid};
    const std::string kMe = Id(1), kOther = Id(2), kThird = Id(3), kClient = Id(5), kClientNoUnit = Id(6),
                      kType = Id(7), kGroup = Id(8), kContact = Id(9);
    // a team main project with two sub-projects and three users, a main project on its own with time entries
    const std::string kMain = Id(21), kSubA = Id(22), kSubB = Id(23), kSolo = Id(24), kNew = Id(40);

    using PatchlevelDatabase::Exec;
    // Gives helpers outside the class, such as UsersListEnv, the connection that C() returns
    // inside it.
    THLADConnection* Connection() { return C(); }

protected:
    // The order matters: rows first, then the program start that reads its settings from the
    // database, then the login that needs the user's row and rights, and last the environment that
    // takes over the resulting context and settings pointers.
    void SetUp() override {
        SetUpAtProgramLevel();
        // A fatal assertion or a skip only leaves the function it stands in, so the state is asked
        // here; without this the inserts below would run on a database that was not set up.
        if (IsSkipped() || HasFatalFailure()) return;
        for (const auto& [nr, shortcut] :
             {std::pair{kMe, "anna"}, std::pair{kOther, "bert"}, std::pair{kThird, "carl"}})
            Exec("insert into users (user_nr, shortcut, firstname, lastname, active, persnr) values (:nr, :s, :s, "
                 ":s, 1, :pn)",
                 [&] {
                     THLDBParams v = P({{"nr", nr}, {"s", shortcut}});
                     // The number follows the first letter of the shortcut: anna gets 10, bert 11
                     // and carl 12. The users query and the list columns are checked against these
                     // values, so a new user with the same initial would share a number.
                     v.Add("pn", Variant(10 + static_cast<int>(shortcut[0] - 'a')));
                     return v;
                 }());
        // Unit 15 at price 90 differs from every system default used in NewProjectPrices, so
        // finding the pair in a new project shows that it came from this client.
        Exec("insert into clients (client_nr, clientname, billingunit, priceperbillingunit) values (:nr, 'Kunde', 15, "
             "90)",
             P({{"nr", kClient}}));
        // The counterpart with unit 0 and price 0: a new project for this client has to fall back
        // to the system settings instead of taking over the zeros.
        Exec("insert into clients (client_nr, clientname, billingunit, priceperbillingunit) values (:nr, 'Leer', 0, 0)",
             P({{"nr", kClientNoUnit}}));
        Exec("insert into projecttypes (projecttype_nr, typename) values (:nr, 'Typ <A>')", P({{"nr", kType}}));
        Exec("insert into workgroups (workgroup_nr) values (:nr)", P({{"nr", kGroup}}));
        Exec("insert into contacts (contact_nr, client_nr, name) values (:nr, :c, 'Meier')",
             P({{"nr", kContact}, {"c", kClient}}));
        // A main project is its own parent, so kMain and kSolo repeat their number. A count over
        // parent_project_nr = kMain therefore gives three rows, not two. The estimates and needed
        // minutes of kMain are 0 while its sub-projects add up to 500 and 180, which lets a test
        // tell the totals from the project's own values.
        const struct {
            std::string Nr, Parent;
            const char* Name;
            int Team, Accountmode, Tsmode, Hmode, Pmode, Estimated, Needed;
        } projects[] = {{kMain, kMain, "Bau", 1, 1, 2, 3, 1, 0, 0},
                        {kSubA, kMain, "Dach", 1, 2, 0, 0, 0, 300, 120},
                        {kSubB, kMain, "Keller", 1, 2, 0, 0, 0, 200, 60},
                        {kSolo, kSolo, "Solo", 0, 2, 0, 0, 0, 600, 300}};
        for (const auto& p : projects) {
            THLDBParams v = P({{"nr", p.Nr},
                               {"parent", p.Parent},
                               {"name", p.Name},
                               {"client", kClient},
                               {"leader", kOther},
                               {"second", kThird},
                               {"group", kGroup},
                               {"type", kType},
                               {"contact", kContact}});
            // The numeric columns are added apart from the texts because P turns each of its
            // values into a text Variant.
            for (const auto& [name, value] :
                 {std::pair{"team", p.Team}, std::pair{"am", p.Accountmode}, std::pair{"ts", p.Tsmode},
                  std::pair{"hm", p.Hmode}, std::pair{"pm", p.Pmode}, std::pair{"est", p.Estimated},
                  std::pair{"need", p.Needed}})
                v.Add(name, Variant(value));
            // Order 0 belongs to a main project; both sub-projects start with 1, the lowest order
            // a sub-project may have according to ControlsRoundTrip.
            v.Add("order", Variant(p.Nr == p.Parent ? 0 : 1));
            v.SetDateTime("lc", EncodeDateTime(2024, 3, 1, 8, 0, 0));
            Exec("insert into projects (project_nr, parent_project_nr, projectname, client_nr, state, teamproject, "
                 "accountmode, timeaccount, addtimestampmode, addhistorymode, progressmode, minutesestimated, "
                 "minutesneeded, user_nr, secondincharge_nr, created_workgroup_nr, projecttype_nr, maincontact_nr, "
                 "getpricefrom, billingunit, priceperbillingunit, subprojectorder, lastchange) values (:nr, :parent, "
                 ":name, :client, 0, :team, :am, 1, :ts, :hm, :pm, :est, :need, :leader, :second, :group, :type, "
                 ":contact, 0, 60, 80, :order, :lc)",
                 v);
        }
        // The three assignments get Id(60) to Id(62), all of them on kMain. The sub-projects and
        // kSolo start without any, which several tests count on; tests that add assignments number
        // them from Id(65).
        int n = 60;
        for (const std::string& user : {kMe, kOther, kThird})
            Exec("insert into userprojects (userproject_nr, project_nr, user_nr) values (:nr, :p, :u)",
                 P({{"nr", Id(n++)}, {"p", kMain}, {"u", user}}));
        // The later entry stands first. A start on 1 March and an end on 5 March can thus only
        // come from comparing the entries, not from the order in which they were inserted.
        const struct {
            int N;
            TDateTime From, Till;
        } times[] = {{70, EncodeDateTime(2024, 3, 5, 9, 0, 0), EncodeDateTime(2024, 3, 5, 12, 0, 0)},
                     {71, EncodeDateTime(2024, 3, 1, 8, 0, 0), EncodeDateTime(2024, 3, 1, 10, 0, 0)}};
        for (const auto& t : times) {
            THLDBParams v = P({{"nr", Id(t.N)}, {"p", kSolo}, {"u", kMe}});
            v.SetDateTime("f", t.From);
            v.SetDateTime("t", t.Till);
            Exec("insert into times (times_nr, project_nr, user_nr, fromtime, tilltime) values (:nr, :p, :u, :f, :t)",
                 v);
        }
        // the program starts on the database: its settings as stored there
        fStart = std::make_unique<TProgramStart>(*C());
        // Anna logs in: security level 3 and the fixture's main workgroup in her row, the project rights in her own
        // rights group
        Exec("update users set securitylevel = 3, mainworkgroup_nr = :wg where user_nr = :me",
             P({{"wg", kGroup}, {"me", kMe}}));
        // The script is installed as the program's dialog interaction and also kept here, so that
        // a test can queue Answers and read the texts in Shown.
        fDialogs = std::make_shared<TQueuedDialogs>();
        HLSetDialogInteraction(fDialogs);
        LogIn({hlrights::EditProject, hlrights::CreateProject, hlrights::ViewProject, hlrights::ChangeProjectState,
               hlrights::ChangeProjectProgress, hlrights::ViewEstimates, hlrights::TimeSumsVisible,
               hlrights::PricesVisible, hlrights::StartProjects});
        Commit();
        // Filled after start and login, when the settings pointers lead to loaded settings. The
        // context is shared with the fixture, so a later login also reaches presenters that were
        // built from this environment.
        fEnv.Context = fContext;
        fEnv.Connection = C();
        fEnv.Sys = SysConfiguration;
        fEnv.Settings = Configuration;
        // The handler is global and its lambda holds this fixture; TearDown has to remove it
        // before the fixture goes. The fourth argument, a second text, is not recorded.
        HLSetItemChangedHandler(
            [this](THLItemType type, THLItemChangedState state, const std::string& nr, const std::string&) {
                fBroadcasts.push_back({type, state, nr});
            });
    }

    void TearDown() override {
        // Both global hooks go first, since the broadcast lambda writes into fBroadcasts and the
        // interaction is the fixture's script. The base class closes the database last, because
        // the program start was given its connection.
        HLSetItemChangedHandler({});
        HLSetDialogInteraction(nullptr);
        fContext.reset();
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }

public:
    // I log in to the started program, my own rights group holding exactly the rights given: the dialog's context
    // is my login (my row, my groups' rights, my own settings and the program's).
    void LogIn(const std::vector<std::string>& rights) {
        // Rights are written to the database first and read back by the new login. Changing
        // fMe.Rights directly would leave the stored group as it was, and the next login would
        // undo the change.
        SetOwnRights(C(), kMe, rights);
        LogInAgain();
    }
    // Assigns into the existing context object instead of making a new one. The reference fMe and
    // the shared pointer in fEnv stay valid and show the new rights at once.
    void LogInAgain() { *fContext = fStart->Context(kMe); }
    // Rights given to my rights group or taken from it, as the group rights dialog writes them; I log in again.
    void Grant(const std::vector<std::string>& rights) {
        GrantRights(C(), kMe, rights);
        LogInAgain();
    }
    void Withdraw(const std::vector<std::string>& rights) {
        WithdrawRights(C(), kMe, rights);
        LogInAgain();
    }

    // Handles texts only. Numbers, dates and nulls are added to the returned set with Add or
    // SetDateTime, as the project rows in SetUp do.
    static THLDBParams P(std::initializer_list<std::pair<const char*, std::string>> values) {
        THLDBParams p;
        for (const auto& [name, value] : values) p.Add(name, Variant(value));
        return p;
    }

    // The user's parameters as the program keeps them: in his own settings, read at his login.
    static TqdMemIniFile& Params() { return *HLUserParamStore(); }
    // The system settings the program read, and a change as the settings dialog writes it, read again.
    static const TSysConfiguration& Sys() { return *SysConfiguration; }
    void System(const std::function<void(TSysConfiguration&)>& change) { fStart->WriteSystemSettings(change); }
    // The workgroups module (on unless the mode is off) and the database's workgroup mode as the program reads them
    // at connect; SQLite has no mode but off, and a case that needs one notes that it cannot run there.
    void Workgroups(THLWorkgroupMode mode) {
        // The module switch follows from the mode, so Workgroups(hlwmOff) turns both off and each
        // other mode turns the module on.
        fStart->WriteWorkgroups(mode != hlwmOff, mode);
        // Compares the mode read back with the one asked for. If hlwmMultiWorkgroup is written and
        // hlwmOff comes back, fNoMode becomes true. The flag is only ever switched on here; a loop
        // over cases has to clear it itself.
        fNoMode = fNoMode || Sys().WorkgroupMode != mode;
    }
    // A presenter on an existing project, displayed.
    std::unique_ptr<THLProjectDialogPresenter> Loaded(const std::string& nr) {
        // ASSERT_TRUE cannot be used in a function that returns a value, so a failed read is
        // recorded with EXPECT_TRUE and the test goes on with the presenter as it is.
        auto d = std::make_unique<THLProjectDialogPresenter>(fEnv);
        EXPECT_TRUE(d->ReadProject(nr));
        d->DisplayProject();
        return d;
    }
    // The number is kNew for each call and has no row after SetUp, so a test can see whether
    // something was stored by counting rows with that number. An empty client or main project
    // stands for none. Like Loaded it displays the project, which fills Inputs before the test
    // touches them.
    std::unique_ptr<THLProjectDialogPresenter> Fresh(const std::string& client, const std::string& main) {
        auto d = std::make_unique<THLProjectDialogPresenter>(fEnv);
        EXPECT_TRUE(d->InitNewProject(kNew, client, std::string(), main));
        d->DisplayProject();
        return d;
    }
    // Looks through all texts since the list was last cleared, not just the newest. A test that
    // expects the same question twice has to clear Shown in between, or an old text satisfies the
    // second check.
    bool Shown(const std::string& part) const {
        for (const std::string& s : fDialogs->Shown)
            if (s.find(part) != std::string::npos) return true;
        return false;
    }
    // For statements with :p as their only parameter. It serves for counts and also for reading a
    // single number, such as minutesneeded of one project.
    int Int(const std::string& sql, const std::string& nr) { return Count(sql, P({{"p", nr}})); }
    // The page equals its golden file beside the tests (HL_WRITE_GOLDEN writes it anew).
    static void ExpectGolden(const std::string& page, const char* name) {
        const std::filesystem::path golden = std::filesystem::path(HL_PROJECTS_TESTS_DIR) / name;
        // The temporary stream closes at the end of the statement, so the reader below sees the
        // whole page, and a run with the variable set compares the page with itself. Binary mode
        // on both sides keeps the line ends unchanged. Without a golden file the expected text is
        // empty and a page with content fails.
        if (std::getenv("HL_WRITE_GOLDEN")) std::ofstream(golden, std::ios::binary) << page;
        std::ifstream in(golden, std::ios::binary);
        std::stringstream expected;
        expected << in.rdbuf();
        EXPECT_EQ(page, expected.str()) << name;
    }

    struct TBroadcast {
        THLItemType Type;
        THLItemChangedState State;
        std::string Nr;
        // The defaulted comparison covers type, state and number, which lets SaveFollowUps compare
        // a whole sequence with one EXPECT_EQ.
        bool operator==(const TBroadcast&) const = default;
    };
    // The dialog's context: my login to the started program; fMe is its user.
    std::shared_ptr<THLDesktopContext> fContext = std::make_shared<THLDesktopContext>();
    // Refers into the object that fContext holds, so it has to be declared after fContext: members
    // are initialised in the order of their declaration.
    THLUserContext& fMe = fContext->User.Context();
    std::shared_ptr<TQueuedDialogs> fDialogs;
    std::unique_ptr<TProgramStart> fStart;
    bool fNoMode = false; // a case asked for a workgroup mode the kind does not have
    // Presenters get this environment when they are built. A callback such as PickUsers is
    // therefore set here before Loaded is called, or on the presenter's own Env afterwards.
    THLProjectDialogEnv fEnv;
    // Collects over the whole test and is never cleared, so a test that saves more than once has
    // to look at the end of it.
    std::vector<TBroadcast> fBroadcasts;
};

// --- new projects ----------------------------------------------------------------------------------------------

TEST_P(ProjectDialogDB, NewSubProjectTakesTheMainProjectsValues) {
    // DisplayProject is left out on purpose of the check: the record must be complete after
    // InitNewProject alone. Accountmode 1, the modes 2, 3 and 1, and the contact, type and people
    // are the values SetUp gave kMain.
    THLProjectDialogPresenter d(fEnv);
    ASSERT_TRUE(d.InitNewProject(kNew, kClient, std::string(), kMain));
    const THLProjectData& r = d.Record();
    EXPECT_EQ(r.parent_project_nr, kMain);
    EXPECT_EQ(r.created_workgroup_nr, kGroup);
    EXPECT_TRUE(r.teamproject);
    EXPECT_EQ(r.accountmode, 1);
    EXPECT_EQ(r.addtimestampmode, 2);
    EXPECT_EQ(r.addhistorymode, 3);
    EXPECT_EQ(r.progressmode, 1);
    EXPECT_EQ(r.maincontact_nr, kContact);
    EXPECT_EQ(r.projecttype_nr, kType);
    EXPECT_EQ(r.incharge_nr, kOther);
    EXPECT_EQ(r.secondincharge_nr, kThird);
    // The creator is the user who is logged in, while the people in charge were taken over from
    // the main project.
    EXPECT_EQ(r.creator_nr, kMe);
    EXPECT_EQ(r.priority, 3);
}

TEST_P(ProjectDialogDB, NewMainProjectTakesTheUsersLastValues) {
    // The modes 4 and 5 stand on no stored project, so finding them in the record shows that they
    // came from the user's parameters. Numbers are kept as texts there.
    Params().WriteString(kHLProjectDialogSection, "Fields.teamproject", "0");
    Params().WriteString(kHLProjectDialogSection, "Fields.accountmode", "1");
    Params().WriteString(kHLProjectDialogSection, "Fields.addtimestampmode", "4");
    Params().WriteString(kHLProjectDialogSection, "Fields.addhistorymode", "5");
    Params().WriteString(kHLProjectDialogSection, "Fields.projecttype_nr", kType);
    THLProjectDialogPresenter d(fEnv);
    ASSERT_TRUE(d.InitNewProject(kNew, std::string(), std::string(), std::string()));
    const THLProjectData& r = d.Record();
    // Without a main project the new one points to itself, the same mark the stored main projects
    // carry.
    EXPECT_EQ(r.parent_project_nr, kNew);
    // The client was passed as an empty text, but the record holds the empty identifier.
    EXPECT_EQ(r.client_nr, kEmpty);
    EXPECT_EQ(r.created_workgroup_nr, kGroup) << "the user's main workgroup";
    EXPECT_FALSE(r.teamproject);
    EXPECT_EQ(r.accountmode, 1);
    EXPECT_EQ(r.addtimestampmode, 4);
    EXPECT_EQ(r.addhistorymode, 5);
    EXPECT_EQ(r.projecttype_nr, kType);
    EXPECT_EQ(r.incharge_nr, kMe);
}

TEST_P(ProjectDialogDB, NewProjectPrices) {
    const struct {
        // Mode is the system's price mode, Source, Unit and Price the expected result; the system
        // price is 50 throughout. In mode 1 the client's 15 and 90 win, while a client with unit 0
        // leaves 60 and 50. Mode 2 refers to the main project only if there is one and otherwise
        // gives the own rate of 50. Modes 3 and 4 name another source, so the project's own price
        // stays 0.
        const char* Name;
        unsigned Mode;
        std::string Client, Main;
        int Source, Unit;
        Currency Price;
    } cases[] = {
        {"client unit 15 and price", 1, kClient, "", hlprsOwn, 15, Currency::FromInt(90)},
        {"client unit 0 leaves 60", 1, kClientNoUnit, "", hlprsOwn, 60, Currency::FromInt(50)},
        {"mode 2, sub-project", 2, kClientNoUnit, kMain, hlprsMainProject, 60, Currency()},
        {"mode 2, main project", 2, kClientNoUnit, "", hlprsOwn, 60, Currency::FromInt(50)},
        {"mode 3", 3, kClientNoUnit, "", hlprsUser, 60, Currency()},
        {"mode 4", 4, kClientNoUnit, "", hlprsPricetable, 60, Currency()},
    };
    for (const auto& c : cases) {
        // The settings outlive a round of the loop, so each case writes both values before its
        // project is set up.
        System([&c](TSysConfiguration& s) {
            s.ProjectNewGetPriceValue = Currency::FromInt(50);
            s.ProjectNewGetPriceMode = c.Mode;
        });
        THLProjectDialogPresenter d(fEnv);
        ASSERT_TRUE(d.InitNewProject(kNew, c.Client, std::string(), c.Main));
        EXPECT_EQ(d.Record().getpricefrom, c.Source) << c.Name;
        EXPECT_EQ(d.Record().billingunit, c.Unit) << c.Name;
        EXPECT_EQ(d.Record().priceperbillingunit, c.Price) << c.Name;
    }
}

TEST_P(ProjectDialogDB, NewProjectNumber) {
    // 41 is the only project number stored in this test. It is copied to a sub-project by the
    // first setting, and a project without a main project has nothing to copy and stays without a
    // number.
    Exec("update projects set projectnumber = '41' where project_nr = :p", P({{"p", kMain}}));
    Commit();
    System([](TSysConfiguration& s) { s.ProjectsSetProjectNumberToMP = true; });
    EXPECT_EQ(Fresh(kClient, kMain)->Record().projectnumber, "41");
    EXPECT_EQ(Fresh(kClient, "")->Record().projectnumber, "");
    // The copy setting is still on from above. With automatic numbers as well, the next number, 41
    // + 1 = 42, takes the place of the copied 41.
    System([](TSysConfiguration& s) { s.ProjectsAutoIncNumber = true; });
    EXPECT_EQ(Fresh(kClient, kMain)->Record().projectnumber, "42");
}

// --- loading and display ---------------------------------------------------------------------------------------

TEST_P(ProjectDialogDB, ControlsRoundTrip) {
    auto dHolder = Loaded(kSubA);
    auto& d = *dHolder;
    const THLProjectData before = d.Record();
    // Writing untouched controls back must not count as a change. Any field whose control loses or
    // rounds something on the way would show up here.
    d.ControlsToProject(false);
    EXPECT_FALSE(d.HasChanged());
    // each control reaches its field
    const struct {
        // Set changes one control and Check looks at the field it leads to. Some values change on
        // the way: 42.6 is rounded to 43, a cleared main project makes the project its own parent
        // with order 0, and the idle pause is stored the other way round. Array indexes start at
        // 0, so Userdefined[9] is userdefined10 and Recipients[2] the third list.
        const char* Name;
        std::function<void(THLProjectDialogInputs&)> Set;
        std::function<bool(const THLProjectData&)> Check;
    } cases[] = {
        {"name", [](auto& in) { in.Projectname = "Neu"; }, [](const auto& r) { return r.projectname == "Neu"; }},
        {"no client", [](auto& in) { in.ClientNr.clear(); }, [this](const auto& r) { return r.client_nr == kEmpty; }},
        {"no main project", [](auto& in) { in.MainProjectNr.clear(); },
         [this](const auto& r) { return r.parent_project_nr == kSubA && r.subprojectorder == 0; }},
        {"priority", [](auto& in) { in.Priority = 0; }, [](const auto& r) { return r.priority == 0; }},
        {"progress rounded", [](auto& in) { in.Progress = 42.6; }, [](const auto& r) { return r.progress == 43; }},
        {"idle pause inverted", [](auto& in) { in.IdlePause = false; }, [](const auto& r) { return r.noidlepause; }},
        {"rate source 3 is the user", [](auto& in) { in.RateSource = 3; },
         [](const auto& r) { return r.getpricefrom == hlprsUser; }},
        {"estimate without time account", [](auto& in) { in.TimeAccount = false; },
         [](const auto& r) { return r.minutesestimated == 0 && !r.hastimeaccount; }},
        {"estimate", [](auto& in) { in.MinutesEstimated = 90; },
         [](const auto& r) { return r.minutesestimated == 90; }},
        {"user field 10", [](auto& in) { in.Userdefined[9] = "x"; },
         [](const auto& r) { return r.userdefined10 == "x"; }},
        {"recipients 3", [](auto& in) { in.Recipients[2] = "a@b"; },
         [](const auto& r) { return r.NotifyOnQuickReportRecepients == "a@b"; }},
    };
    for (const auto& c : cases) {
        // Each case loads its own presenter, so the change of one case cannot make HasChanged true
        // for the next. Nothing is saved, and kSubA keeps its stored values throughout.
        auto pHolder = Loaded(kSubA);
        auto& p = *pHolder;
        c.Set(p.Inputs);
        p.ControlsToProject(false);
        EXPECT_TRUE(c.Check(p.Record())) << c.Name;
        EXPECT_TRUE(p.HasChanged()) << c.Name;
    }
    EXPECT_EQ(before.subprojectorder, 1);
    // -1 means that no entry is selected. The record falls back to 3, whereas 0 is a real choice
    // and is kept, as the priority case above shows.
    d.Inputs.Priority = -1;
    d.ControlsToProject(false);
    EXPECT_EQ(d.Record().priority, 3) << "no priority chosen";
    // Puts the order of a main project on a sub-project. Reading it and writing the controls back
    // has to lift it to 1.
    Exec("update projects set subprojectorder = 0 where project_nr = :p", P({{"p", kSubB}}));
    Commit();
    auto unordered = Loaded(kSubB);
    unordered->ControlsToProject(false);
    EXPECT_EQ(unordered->Record().subprojectorder, 1) << "a sub-project's order is at least 1";
}

TEST_P(ProjectDialogDB, DisplayOfAMainProjectWithSubProjects) {
    // The totals come from the two sub-projects: 300 + 200 = 500 estimated and 120 + 60 = 180
    // needed, which makes 180 of 500, or 36 percent, consumed. The control shows the 500, yet the
    // record keeps the 0 of kMain itself; if the shown total were stored, it would be a second
    // estimate on top of the sub-projects.
    auto dHolder = Loaded(kMain);
    auto& d = *dHolder;
    const THLProjectDialogState& s = d.State();
    EXPECT_TRUE(s.IsMainproject);
    EXPECT_TRUE(s.IsMainProjectWithSubprojects);
    EXPECT_EQ(s.SubProjectCount, 2);
    EXPECT_EQ(s.MinutesEstimatedTotal, 500);
    EXPECT_EQ(s.GesamtMinuten, 180);
    EXPECT_EQ(d.Inputs.MinutesEstimated, 500);
    EXPECT_EQ(s.Header, "Projekt");
    const THLProjectDialogStatus st = d.UpdateControls();
    EXPECT_EQ(st.EstimateLabel, "Geschätzte Stunden aller Unterprojekte");
    EXPECT_FALSE(st.EstimateEnabled) << "a main project with sub-projects cannot edit its estimate";
    EXPECT_EQ(d.Record().minutesestimated, 0) << "stored as 0 for the main project itself";
    EXPECT_EQ(st.TimeConsumed, 36);
    EXPECT_TRUE(st.TabSubprojects);
    EXPECT_FALSE(st.RateMainEnabled);
}

TEST_P(ProjectDialogDB, DisplayOfASubProject) {
    // Only the main project's row is changed, and the checks below are made on the sub-project:
    // its team switch is locked by teamproject 0, and the 2 in getpricefrom comes back as
    // hlprsUser.
    Exec("update projects set getpricefrom = 2, teamproject = 0 where project_nr = :p", P({{"p", kMain}}));
    Commit();
    auto dHolder = Loaded(kSubA);
    auto& d = *dHolder;
    EXPECT_FALSE(d.State().IsMainproject);
    EXPECT_FALSE(d.State().TeamEnabled);
    EXPECT_FALSE(d.Inputs.Team) << "a disabled team switch shows a single user";
    EXPECT_EQ(d.State().GetPriceFromMP, hlprsUser);
    EXPECT_EQ(d.Inputs.MainProjectNr, kMain);
    // The sub-project now follows the main project's rate. The page shown is then the one of the
    // main project's source, here the user's rates.
    d.Inputs.RateSource = hlprsMainProject;
    const THLProjectDialogStatus st = d.UpdateControls();
    EXPECT_EQ(st.RatePage, hlrpUser);
    // rfind with start position 0 can match only at the very beginning, which makes this a test
    // for a prefix.
    EXPECT_EQ(st.Caption.rfind("Projekteigenschaften: Kunde » ", 0), 0u) << st.Caption;
    // The controls differ from the stored project by now, hence the (*) after the name and
    // "Abbruch" instead of "Schließen" on the button.
    EXPECT_NE(st.Caption.find("Dach (*)"), std::string::npos) << st.Caption;
    EXPECT_EQ(st.CancelCaption, "Abbruch");
}

TEST_P(ProjectDialogDB, ActualDatesFromTimeEntries) {
    auto dHolder = Loaded(kSolo);
    auto& d = *dHolder;
    // The earliest fromtime of the two entries, 1 March at 8:00. The end is held back as long as
    // the project is not closed, although the entries would give one.
    EXPECT_DOUBLE_EQ(d.Inputs.DateStarted, EncodeDateTime(2024, 3, 1, 8, 0, 0));
    EXPECT_DOUBLE_EQ(d.Inputs.DateFinished, 0) << "open: no end";
    // State 3 is the closed state. StateChanged has to be called after setting it, since it fills
    // in progress 100 and takes the latest tilltime, 5 March at 12:00, as the end.
    d.Inputs.State = 3;
    d.StateChanged();
    EXPECT_DOUBLE_EQ(d.Inputs.Progress, 100);
    EXPECT_DOUBLE_EQ(d.Inputs.DateFinished, EncodeDateTime(2024, 3, 5, 12, 0, 0));
    // A project without time entries can be closed too: progress goes to 100, and both dates stay
    // at 0 because there is nothing to take them from.
    auto noneHolder = Loaded(kSubB);
    auto& none = *noneHolder;
    none.Inputs.State = 3;
    none.StateChanged();
    EXPECT_DOUBLE_EQ(none.Inputs.Progress, 100);
    EXPECT_DOUBLE_EQ(none.Inputs.DateStarted, 0);
    EXPECT_DOUBLE_EQ(none.Inputs.DateFinished, 0);
}

// --- rules after a change --------------------------------------------------------------------------------------

TEST_P(ProjectDialogDB, UpdateControlsRules) {
    const struct {
        // Set gets the fixture besides the controls, so that a case can also switch the workgroup
        // mode. The cases start from kSolo: open, billable, a single user, 300 of 600 minutes
        // needed, which gives the 50 percent consumed. Bert and Carl are in charge of it, so Anna
        // can start it only after the last case makes her, Id(1), the second in charge.
        const char* Name;
        std::function<void(ProjectDialogDB&, THLProjectDialogInputs&)> Set;
        std::function<bool(const THLProjectDialogStatus&)> Check;
    } cases[] = {
        {"unchanged: closing caption, save disabled", [](auto&, auto&) {},
         [](const auto& s) { return s.CancelCaption == "Schließen" && !s.SaveEnabled; }},
        {"changed: save enabled", [](auto&, auto& in) { in.Projectname = "Solo 2"; },
         [](const auto& s) { return s.SaveEnabled && s.CancelCaption == "Abbruch"; }},
        {"no name: save disabled, name invalid", [](auto&, auto& in) { in.Projectname.clear(); },
         [](const auto& s) { return !s.SaveEnabled && s.NameInvalid; }},
        {"state paused: caption", [](auto&, auto& in) { in.State = 1; },
         [](const auto& s) { return s.Caption.ends_with(" [Pausiert]") && s.ProgressEnabled; }},
        {"state closed: progress locked", [](auto&, auto& in) { in.State = 3; },
         [](const auto& s) { return !s.ProgressEnabled && !s.EstimateEnabled; }},
        {"not billable", [](auto&, auto& in) { in.Accountmode = 1; },
         [](const auto& s) { return s.MessageNotAccountable && !s.RateGroupEnabled && !s.BillingKindEnabled; }},
        {"flat rate: rate group hidden, save hint",
         [](auto&, auto& in) {
             // The flat rate is set without calling BillingKindChanged, so the case sees only what
             // UpdateControls derives from the controls.
             in.Flatrate = true;
             in.FlatratePrice = Currency::FromInt(500);
         },
         [](const auto& s) { return !s.RateGroupVisible && s.FlatrateGroupVisible && s.MessageSaveForFlatrate; }},
        {"rate changed: save hint", [](auto&, auto& in) { in.BillingUnit = 30; },
         [](const auto& s) { return s.MessageSaveForRate; }},
        {"own rate panel", [](auto&, auto& in) { in.RateSource = hlprsPricetable; },
         [](const auto& s) { return !s.OwnRateEnabled && s.RatePage == hlrpPricetable; }},
        {"no time account", [](auto&, auto& in) { in.TimeAccount = false; },
         [](const auto& s) { return !s.InterruptVisible && !s.AccountmodeEnabled && !s.TimesRowEnabled; }},
        {"single user: no users tab", [](auto&, auto& in) { in.Team = false; },
         [](const auto& s) { return !s.TabUsers && !s.WorkgroupGroupVisible; }},
        {"team with workgroups",
         [](auto& f, auto& in) {
             // kSolo is stored as a single-user project; without the team switch the users tab and
             // the workgroup group would stay hidden for that reason alone.
             in.Team = true;
             f.Workgroups(hlwmMultiWorkgroup);
         },
         [](const auto& s) { return s.TabUsers && s.TabWorkgroups && s.WorkgroupGroupVisible && !s.WorkgroupInvalid; }},
        {"no workgroup chosen",
         [](auto& f, auto& in) {
             // Needs a mode other than off as well as the cleared number, since the choice of a
             // workgroup matters only while workgroups are in use.
             f.Workgroups(hlwmSingleworkgroup);
             in.WorkgroupNr.clear();
         },
         [](const auto& s) { return s.WorkgroupInvalid; }},
        {"estimate shown: time consumed", [](auto&, auto&) {},
         [](const auto& s) { return s.TimeConsumedVisible && s.TimeConsumed == 50 && s.DaysText.empty(); }},
        {"start: the user is not in charge", [](auto&, auto&) {},
         [](const auto& s) { return s.StartVisible && !s.StartEnabled; }},
        {"start: in charge", [](auto&, auto& in) { in.InCharge2 = Id(1); },
         [](const auto& s) { return s.StartEnabled; }},
    };
    for (const auto& c : cases) {
        Workgroups(hlwmOff);
        // Workgroups can only raise the flag, so it is cleared here, after the mode was set back
        // and before the case may ask for a mode of its own.
        fNoMode = false;
        auto dHolder = Loaded(kSolo);
        auto& d = *dHolder;
        // Runs after the project was loaded. A case that switches the workgroup mode thus also
        // checks that UpdateControls goes by the present settings rather than by those at loading.
        c.Set(*this, d.Inputs);
        if (fNoMode) continue; // the mode's case runs on the kinds that have one
        EXPECT_TRUE(c.Check(d.UpdateControls())) << c.Name;
    }
}

TEST_P(ProjectDialogDB, ReadOnlyWithoutTheEditRight) {
    Withdraw({hlrights::EditProject, hlrights::CreateProject}); // creating projects grants editing them
    auto dHolder = Loaded(kSolo);
    auto& d = *dHolder;
    EXPECT_TRUE(d.State().IsReadOnly);
    // The name differs from the stored one, which would normally enable saving and add (*) to the
    // caption. Read only takes precedence over both.
    d.Inputs.Projectname = "Anders";
    const THLProjectDialogStatus s = d.UpdateControls();
    EXPECT_FALSE(s.SaveEnabled);
    EXPECT_FALSE(s.StateEnabled);
    EXPECT_TRUE(s.DescriptionReadOnly);
    EXPECT_FALSE(s.AssignmentEnabled);
    EXPECT_EQ(s.Caption.find("(*)"), std::string::npos);
}

TEST_P(ProjectDialogDB, HourlyBillingWithAFlatRateAsks) {
    auto dHolder = Loaded(kSolo);
    auto& d = *dHolder;
    // Switching to hourly billing while a flat price is still entered leads to a question. No puts
    // the flat rate back and keeps the 100; Yes lets the switch stand and sets the price to 0. The
    // return value tells whether the switch was kept.
    d.Inputs.Flatrate = false;
    d.Inputs.FlatratePrice = Currency::FromInt(100);
    fDialogs->Answers = {HLDialogIdNo};
    EXPECT_FALSE(d.BillingKindChanged());
    EXPECT_TRUE(d.Inputs.Flatrate);
    EXPECT_EQ(d.Inputs.FlatratePrice, Currency::FromInt(100));
    EXPECT_TRUE(Shown("darf kein Pauschalpreis"));
    d.Inputs.Flatrate = false;
    fDialogs->Answers = {HLDialogIdYes};
    EXPECT_TRUE(d.BillingKindChanged());
    EXPECT_EQ(d.Inputs.FlatratePrice, Currency());
    // The other direction asks nothing here, but it moves the rate source from the user's rate to
    // the project's own.
    d.Inputs.Flatrate = true;
    d.Inputs.RateSource = hlprsUser;
    EXPECT_TRUE(d.BillingKindChanged());
    EXPECT_EQ(d.Inputs.RateSource, hlprsOwn) << "a flat rate takes the own rate";
}

// --- saving ------------------------------------------------------------------------------------------------------

TEST_P(ProjectDialogDB, ChecksInTheirOrder) {
    const struct {
        // Check is the number of the check that stopped the save, Page and Focus say where the
        // dialog should take the user. Each case spoils one thing on a project that is otherwise
        // valid, because an earlier check would stop the save first and report its own number. An
        // empty Message means that no text is looked for.
        const char* Name;
        THLProjectSaveButton Sender;
        std::function<void(ProjectDialogDB&, THLProjectDialogInputs&)> Set;
        int Check;
        THLProjectPage Page;
        THLProjectFocus Focus;
        const char* Message;
    } cases[] = {
        {"empty name", hlpsbOk, [](auto&, auto& in) { in.Projectname = "  "; }, 1, hlppGeneral, hlpfName, ""},
        {"name of a sibling", hlpsbOk, [](auto&, auto& in) { in.Projectname = "Keller"; }, 2, hlppGeneral, hlpfName,
         "Ein Projekt mit dem Namen \"Keller\" ist für das Hauptprojekt"},
        {"number not numeric", hlpsbOk,
         [](auto& f, auto& in) {
             // The number has to be numeric only while automatic numbering is on, so the case
             // switches it on itself; the loop switches it off again for the next one.
             f.System([](TSysConfiguration& s) { s.ProjectsAutoIncNumber = true; });
             in.Projectnumber = "A-1";
         },
         3, hlppGeneral, hlpfNumber, "Sie müssen eine nummerische Projektnummer vergeben."},
        {"number taken, declined", hlpsbOk,
         [](auto& f, auto& in) {
             // Gives the number to another project directly in the database. It stays there for
             // the following cases, which do not touch the number of kSubA and so do not meet this
             // check.
             f.Exec("update projects set projectnumber = '7' where project_nr = :p", f.P({{"p", f.kSolo}}));
             in.Projectnumber = "7";
         },
         4, hlppGeneral, hlpfNumber, "Ein Projekt mit der Projektnummer \"7\" ist bereits vorhanden."},
        {"end before start", hlpsbOk,
         [](auto&, auto& in) {
             // One day apart in the wrong order. The check is about the planned dates, not about
             // the actual ones from the time entries.
             in.StartDate = EncodeDate(2024, 5, 2);
             in.EndDate = EncodeDate(2024, 5, 1);
         },
         5, hlppGeneral, hlpfEndDate, ""},
        {"nobody in charge", hlpsbOk, [](auto&, auto& in) { in.InCharge1.clear(); }, 6, hlppUsers, hlpfInCharge1,
         "Sie müssen einen Projektverantwortlichen zuweisen."},
        {"no main workgroup", hlpsbOk,
         [](auto& f, auto& in) {
             f.Workgroups(hlwmSingleworkgroup);
             in.WorkgroupNr.clear();
         },
         9, hlppGeneral, hlpfWorkgroup, "Bitte geben Sie erst noch eine Hauptarbeitsgruppe für das Projekt an."},
        {"no workgroup assigned", hlpsbOk, [](auto& f, auto&) { f.Workgroups(hlwmMultiWorkgroup); }, 10, hlppWorkgroups,
         hlpfWorkgroupList, "Bitte ordnen Sie dem Projekt mindestens eine Arbeitsgruppe zu."},
        {"closing without being asked yes", hlpsbOk, [](auto&, auto& in) { in.State = 3; }, 11, hlppGeneral, hlpfNone,
         ""},
    };
    for (const auto& c : cases) {
        // Settings, mode and the flag survive a case, so they are set back before the project is
        // loaded.
        System([](TSysConfiguration& s) { s.ProjectsAutoIncNumber = false; });
        Workgroups(hlwmOff);
        fNoMode = false;
        fDialogs->Shown.clear();
        // No answers are queued for any case. The two that end in a question, the taken number and
        // the closing of a project, then count as declined and stop the save.
        fDialogs->Answers.clear();
        auto dHolder = Loaded(kSubA);
        auto& d = *dHolder;
        c.Set(*this, d.Inputs);
        if (fNoMode) continue; // the mode's case runs on the kinds that have one
        const THLProjectSaveResult r = d.Save(c.Sender);
        EXPECT_FALSE(r.Saved) << c.Name;
        EXPECT_EQ(r.Check, c.Check) << c.Name;
        EXPECT_EQ(r.Page, c.Page) << c.Name;
        EXPECT_EQ(r.Focus, c.Focus) << c.Name;
        EXPECT_TRUE(!*c.Message || Shown(c.Message)) << c.Name;
        // Read from the table rather than from the presenter, since a refused save must not have
        // written anything. The cases with an empty name and with a sibling's name would be
        // noticed here.
        EXPECT_EQ(Text("select projectname from projects where project_nr = :p", P({{"p", kSubA}})), "Dach") << c.Name;
    }
}

TEST_P(ProjectDialogDB, TakenNumberConfirmedAndInChargeOnlyForOk) {
    Exec("update projects set projectnumber = '7' where project_nr = :p", P({{"p", kSolo}}));
    Commit();
    auto dHolder = Loaded(kSubA);
    auto& d = *dHolder;
    // Two things are in the way of this save: a number that kSolo already has, and nobody in
    // charge. The first can be confirmed by the user, the second cannot.
    d.Inputs.Projectnumber = "7";
    d.Inputs.InCharge1.clear();
    fDialogs->Answers = {HLDialogIdYes};
    EXPECT_EQ(d.Save(hlpsbOk).Check, 6) << "Yes goes on with the next checks";
    // The first save stopped before storing, so the second one asks about the number again and
    // needs an answer of its own.
    fDialogs->Answers = {HLDialogIdYes};
    EXPECT_TRUE(d.Save(hlpsbSave).Saved) << "the save-without-closing button needs nobody in charge";
    EXPECT_EQ(Text("select projectnumber from projects where project_nr = :p", P({{"p", kSubA}})), "7");
    EXPECT_FALSE(d.HasChanged()) << "read and shown again";
}

TEST_P(ProjectDialogDB, NewSubProjectAsksForTheMainProjectsUsers) {
    for (const int answer : {HLDialogIdNo, HLDialogIdYes}) {
        // Both runs store a sub-project of kMain. They need different numbers and also different
        // names, because a second sibling of the same name would be refused by the name check.
        const std::string nr = answer == HLDialogIdNo ? Id(41) : Id(42);
        THLProjectDialogPresenter d(fEnv);
        // The person in charge of the new project is Bert, taken over from kMain, who is also one
        // of the three users offered. With Yes the count is therefore 3 and not 4, and with No it
        // is 1.
        ASSERT_TRUE(d.InitNewProject(nr, kClient, std::string(), kMain));
        d.DisplayProject();
        d.Inputs.Projectname = answer == HLDialogIdNo ? "Neu ohne" : "Neu mit";
        fDialogs->Shown.clear();
        fDialogs->Answers = {answer};
        ASSERT_TRUE(d.Save(hlpsbOk).Saved);
        EXPECT_TRUE(Shown("Sollen die 3 Mitarbeiter des Hauptprojekts ebenfalls dem Unterprojekt zugeordnet werden?"));
        // the project assignments are on (the stored default): the person in charge is assigned either way
        EXPECT_EQ(Int("select count(*) from userprojects where project_nr = :p and storniert is null", nr),
                  answer == HLDialogIdNo ? 1 : 3);
        EXPECT_EQ(
            Count("select count(*) from userprojects where project_nr = :p and user_nr = :u and storniert is null",
                  P({{"p", nr}, {"u", d.Record().incharge_nr}})),
            1);
        // The save leaves its time stamp in the presenter's record as well, not just in the row.
        EXPECT_GT(d.Record().lastchange, 0);
        EXPECT_EQ(Text("select lastchangeby_nr from projects where project_nr = :p", P({{"p", nr}})), kMe)
            << "stamped with the user who saved it";
        EXPECT_EQ(Text("select creator_nr from userprojects where project_nr = :p and user_nr = :u",
                       P({{"p", nr}, {"u", d.Record().incharge_nr}})),
                  kMe)
            << "the assignment made by the save names him as its creator";
    }
}

TEST_P(ProjectDialogDB, SaveFollowUps) {
    // Status and client of a main project are changed together, and both have to reach the
    // sub-projects. The expected count is 3 because kMain is its own parent and is counted with
    // kSubA and kSubB.
    auto dHolder = Loaded(kMain);
    auto& d = *dHolder;
    d.Inputs.State = 1;
    d.Inputs.ClientNr = kClientNoUnit;
    d.Inputs.ClientText = "Leer";
    d.Inputs.InCharge1 = kOther;
    fDialogs->Answers = {HLDialogIdYes};
    ASSERT_TRUE(d.Save(hlpsbOk).Saved);
    EXPECT_TRUE(Shown("Wollen Sie den Projektstatus der Unterprojekte ebenfalls"));
    EXPECT_EQ(Int("select count(*) from projects where parent_project_nr = :p and state = 1", kMain), 3);
    EXPECT_EQ(Int("select count(*) from projects where parent_project_nr = :p and client_nr = '" + kClientNoUnit + "'",
                  kMain),
              3)
        << "moved with its sub-projects";
    // Compares the last two broadcasts only, in their order: the list is reread first, then the
    // entry is updated with its selection kept. What the save sent before them is left open.
    const std::vector<TBroadcast> tail(fBroadcasts.end() - 2, fBroadcasts.end());
    EXPECT_EQ(tail, (std::vector<TBroadcast>{{hlitProject, hlicsRereadList, kMain},
                                             {hlitProject, hlicsUpdateAndKeepSelection, kMain}}));
    // After a save the values become the user's presets, under the same keys from which
    // NewMainProjectTakesTheUsersLastValues reads them. They are those of kMain: accountmode 1,
    // team 1, unit 60.
    EXPECT_EQ(Params().ReadString(kHLProjectDialogSection, "Fields.accountmode", ""), "1");
    EXPECT_EQ(Params().ReadString(kHLProjectDialogSection, "Fields.teamproject", ""), "1");
    EXPECT_EQ(Params().ReadString(kHLProjectDialogSection, "Fields.billingunit", ""), "60");
    EXPECT_FALSE(d.HasChanged());
}

TEST_P(ProjectDialogDB, SaveKeepsMinutesBookedMeanwhile) {
    auto dHolder = Loaded(kSolo);
    auto& d = *dHolder;
    // The presenter has already read 300 needed minutes when the row changes to 420. A save that
    // wrote back its whole record would lose the 120 minutes in between; the name must change and
    // the minutes must not.
    Exec("update projects set minutesneeded = 420 where project_nr = :p", P({{"p", kSolo}}));
    Commit();
    d.Inputs.Projectname = "Solo neu";
    ASSERT_TRUE(d.Save(hlpsbSave).Saved);
    EXPECT_EQ(Int("select minutesneeded from projects where project_nr = :p", kSolo), 420);
    EXPECT_EQ(Text("select projectname from projects where project_nr = :p", P({{"p", kSolo}})), "Solo neu");
}

TEST_P(ProjectDialogDB, NullReferencesStayUnchanged) {
    // Sets real nulls, which a record shows as empty texts. If writing the controls back turned
    // them into the empty identifier, each such project would look changed as soon as it was
    // opened.
    Exec("update projects set client_nr = null, maincontact_nr = null, projecttype_nr = null where project_nr = :p",
         P({{"p", kSolo}}));
    Commit();
    auto d = Loaded(kSolo);
    d->ControlsToProject(false);
    EXPECT_FALSE(d->HasChanged()) << "opening a project does not change it";
    // Chooses a contact and clears it again. What a cleared control means depends on the loaded
    // value: this project had no key, so the field returns to the empty text.
    d->Inputs.MaincontactNr = kContact;
    d->ControlsToProject(false);
    d->Inputs.MaincontactNr.clear();
    d->ControlsToProject(false);
    EXPECT_EQ(d->Record().maincontact_nr, "") << "a field without a key keeps its empty value";
    // The counterpart on a project that was loaded with a contact: here clearing has to give the
    // empty identifier, since a key was taken away.
    auto e = Loaded(kSubA);
    e->Inputs.MaincontactNr.clear();
    e->ControlsToProject(false);
    EXPECT_EQ(e->Record().maincontact_nr, kEmpty) << "a cleared key becomes the empty identifier";
}

TEST_P(ProjectDialogDB, NeverSavedProjectGuardsItsTabs) {
    // One presenter goes through all stages: without a name it is refused with a message, with a
    // name the user is asked, No changes nothing and Yes stores the project.
    auto d = Fresh(kClient, "");
    fDialogs->Shown.clear();
    EXPECT_FALSE(d->AllowTabChange(false)) << "without a name";
    EXPECT_TRUE(Shown("Bitte geben Sie erst einen gültigen Projektnamen ein."));
    d->Inputs.Projectname = "Neu";
    fDialogs->Answers = {HLDialogIdNo};
    EXPECT_FALSE(d->AllowTabChange(true)) << "declined";
    EXPECT_TRUE(Shown("Sie haben Änderungen an den Basisdaten des Projekts vorgenommen."));
    fDialogs->Answers = {HLDialogIdYes};
    EXPECT_TRUE(d->AllowTabChange(true)) << "saved first";
    // The row exists only now, which shows that it was the Yes that stored it and neither of the
    // two attempts before.
    EXPECT_EQ(Int("select count(*) from projects where project_nr = :p", kNew), 1);
    EXPECT_TRUE(d->AllowTabChange(false)) << "a stored project changes tabs freely";
    EXPECT_TRUE(d->EnsureSaved(true)) << "nothing unsaved";
    // A stored project can have unsaved changes again. ControlsToProject brings the new name into
    // the record; EnsureSaved(false) then finds the change and may not save it.
    d->Inputs.Projectname = "Neu 2";
    d->ControlsToProject(false);
    EXPECT_FALSE(d->EnsureSaved(false)) << "unsaved and saving not allowed";
}

// --- the overview page ---------------------------------------------------------------------------------------------

TEST_P(ProjectDialogDB, OverviewPage) {
    // Holds the program's time at noon on 20 March 2024 as long as the object lives. Otherwise
    // anything on the page that depends on the current day would differ from the golden file on
    // the next one.
    const ScopedFixedClock clock(LocalDateTimeToTimePoint(EncodeDateTime(2024, 3, 20, 12, 0, 0)));
    Exec("update projects set priority = 1, startdate = :s, enddate = :e, comment = 'Alles \"neu\" & <gut>', "
         "userdefined1 = 'blau', userdefined2 = 'geheim', userdefined3 = 'x' where project_nr = :p",
         [&] {
             THLDBParams v = P({{"p", kMain}});
             v.SetDateTime("s", EncodeDate(2024, 3, 1));
             v.SetDateTime("e", EncodeDate(2024, 6, 30));
             return v;
         }());
    Exec("update projects set progress = 40, startdate = :s where project_nr = :p", [&] {
        THLDBParams v = P({{"p", kSubA}});
        v.SetDateTime("s", EncodeDate(2024, 4, 1));
        return v;
    }());
    Exec("update projects set minutesneeded = 260 where project_nr = :p", P({{"p", kSubB}}));
    // SetUp assigned Anna to kMain only; these two rows add her to both sub-projects.
    Exec("insert into userprojects (userproject_nr, project_nr, user_nr) values (:nr, :p, :u)",
         P({{"nr", Id(65)}, {"p", kSubA}, {"u", kMe}}));
    Exec("insert into userprojects (userproject_nr, project_nr, user_nr) values (:nr, :p, :u)",
         P({{"nr", Id(66)}, {"p", kSubB}, {"u", kMe}}));
    // Tasks 0 to 6 go in turn to kMain and kSubA, with estimates of 0 to 180 and last changes from
    // 10 to 16 March, so task 6 is the latest. Seven are needed because a section shows five and
    // then points to the rest.
    for (int n = 0; n < 7; ++n) {
        THLDBParams v = P({{"nr", Id(80 + n)},
                           {"p", n % 2 ? kSubA : kMain},
                           {"u", kMe},
                           {"text", "Aufgabe <" + std::to_string(n) + ">"}});
        v.Add("est", Variant(n * 30));
        v.SetDateTime("lc", EncodeDateTime(2024, 3, 10 + n, 9, 0, 0));
        Exec("insert into todo (todo_nr, project_nr, user_nr, text, taskstate, minutesestimated, minutesneeded, "
             "lastchange) values (:nr, :p, :u, :text, 0, :est, 15, :lc)",
             v);
    }
    Commit();
    // Comes before the page is built because the builder goes by the rights in fMe. The right to
    // see the company's tasks is taken away again further down for the view of one's own tasks.
    Grant({hlrights::ViewTodos, hlrights::SeeProjectsOfCompany, hlrights::SeeTodosOfCompany});
    System([](TSysConfiguration& s) {
        s.ModuleActiveTodo = true;
        s.ModuleActiveWorkgroups = false;
    });
    THLOverviewEnv env;
    env.Connection = C();
    env.User = &fMe; // the viewer and the settings, as the dialogs give theirs
    env.Sys = fContext->Settings.System;
    // One caption to a line, for the values blau, geheim and x stored above. The second begins
    // with an underscore and hides its field; the third has one inside the word, which is another
    // matter.
    env.ProjectUserFieldCaptions = [] { return std::string("Farbe\r\n_Intern\r\nGr_oesse"); };
    THLConfigClientOverview config;
    // Naming a project gives the page of that project. ClientOverviewPage leaves this field alone
    // and gets the page of the client.
    config.project_nr = kMain;
    const std::string page = HLBuildHtmlOverview(env, kClient, config);
    ExpectGolden(page, "HLProjectOverview.golden.html");
    // the sections' rules on the same data
    EXPECT_NE(page.find("Letzte Aufgaben (5)"), std::string::npos);
    EXPECT_NE(page.find("Weitere Aufgaben vorhanden..."), std::string::npos) << "seven tasks, five shown";
    EXPECT_EQ(page.find("Weitere Projekte vorhanden..."), std::string::npos) << "three projects";
    // The raw text was stored in the comment. Finding it on the page unchanged would mean that a
    // value went into the HTML without escaping.
    EXPECT_EQ(page.find("<gut>"), std::string::npos) << "every value escaped";
    EXPECT_EQ(page.find("Intern"), std::string::npos) << "a caption with a leading underscore is never shown";
    config.Visibilitymode = hlvmOwn;
    Withdraw({hlrights::SeeTodosOfCompany});
    // Task 6 goes to Bert, so it has to leave Anna's own view while task 5 stays. The searches use
    // &lt; and &gt; because the page holds the names in escaped form.
    Exec("update todo set user_nr = :u where todo_nr = :nr", P({{"u", kOther}, {"nr", Id(86)}}));
    Commit();
    const std::string own = HLBuildHtmlOverview(env, kClient, config);
    EXPECT_EQ(own.find("Aufgabe &lt;6&gt;"), std::string::npos) << "own: only the user's tasks";
    EXPECT_NE(own.find("Aufgabe &lt;5&gt;"), std::string::npos);
    // With the four sections switched off the page consists of the notice that nothing was found.
    // A call without a client gives no page at all, not even that notice.
    config.ShowProjectInfo = config.ShowUserFields = config.ShowProjects = config.ShowTodos = false;
    EXPECT_NE(HLBuildHtmlOverview(env, kClient, config).find("<h1>Keine Einträge für das Projekt gefunden.</h1>"),
              std::string::npos);
    EXPECT_EQ(HLBuildHtmlOverview(env, "", THLConfigClientOverview()), "");
}

TEST_P(ProjectDialogDB, ClientOverviewPage) {
    const ScopedFixedClock clock(LocalDateTimeToTimePoint(EncodeDateTime(2024, 3, 20, 12, 0, 0)));
    const std::string own = Id(10), call = Id(11), quote = Id(12), invoice = Id(13), note = Id(14), category = Id(15);
    Exec("update contacts set firstname = 'Eva', phone1 = '0711 1', email1 = 'eva@example.org', address1 = "
         "'Hauptstr. 1', zip = '70173', city = 'Stuttgart', contacttype = 1 where contact_nr = :nr",
         P({{"nr", kContact}}));
    // A second contact of the same client with contact type 0 and the client's name, which serves
    // as the company's address record. Meier has type 1 and is the main contact at first, so the
    // two addresses appear in separate sections.
    Exec("insert into contacts (contact_nr, client_nr, contacttype, name, address1, zip, city) values (:nr, :c, 0, "
         "'Kunde', 'Werkstr. 5', '70565', 'Stuttgart')",
         P({{"nr", own}, {"c", kClient}}));
    THLDBParams client = P({{"c", kClient}, {"m", kContact}});
    client.SetDateTime("d", EncodeDateTime(2024, 2, 1, 9, 30, 0));
    Exec("update clients set maincontact_nr = :m, relationstate = 2, relationcomment = 'Stammkunde <A>', "
         "relationstatedate = :d, userdefined1 = 'Nord' where client_nr = :c",
         client);
    // The start of the call is bound once and used for both fromtime and lastchange.
    THLDBParams c = P({{"nr", call}, {"c", kClient}, {"ct", kContact}, {"p", kMain}, {"u", kMe}});
    c.SetDateTime("f", EncodeDateTime(2024, 3, 4, 10, 0, 0));
    Exec("insert into ctilog (ctilog_nr, client_nr, contact_nr, project_nr, creator_nr, calltype, duration, fromtime, "
         "lastchange) values (:nr, :c, :ct, :p, :u, 1, 12, :f, :f)",
         c);
    Exec("insert into notecategory (notecategory_nr, categoryname) values (:nr, 'Besuch')", P({{"nr", category}}));
    // The note belongs to the project and to no task, so its task reference gets the empty
    // identifier.
    THLDBParams n = P({{"nr", note}, {"c", kClient}, {"p", kMain}, {"u", kMe}, {"k", category}, {"e", kEmpty}});
    n.SetDateTime("d", EncodeDateTime(2024, 3, 6, 8, 0, 0));
    Exec("insert into notes (note_nr, client_nr, project_nr, todo_nr, creator_nr, notecategory_nr, subject, "
         "contactname, lastchange) values (:nr, :c, :p, :e, :u, :k, 'Termin', 'Eva Meier', :d)",
         n);
    // Quotes and invoices differ in their column names, so one statement is put together for both.
    // Only literals from this loop are joined into the text; the values are bound.
    for (const auto& [nr, table] : {std::pair{quote, "quotes"}, std::pair{invoice, "invoices"}}) {
        THLDBParams d = P({{"nr", nr}, {"c", kClient}, {"p", kMain}, {"u", kMe}});
        d.SetDateTime("d", EncodeDateTime(2024, 3, 8, 8, 0, 0));
        // The table name is a plain character pointer here. Comparing it through std::string
        // compares the letters, not two addresses.
        const bool inv = std::string(table) == "invoices";
        Exec(std::string("insert into ") + table + " (" +
                 (inv ? "invoice_nr, invoicenumber, invoicename, invoicedate, "
                      : "quote_nr, quotenumber, quotename, quotedate, ") +
                 (inv ? "payment_received, " : "state, ") +
                 "client_nr, project_nr, creator_nr, total, lastchange) values (:nr, 'R-1', 'Dach & Fach', :d, " +
                 (inv ? "100" : "1") + ", :c, :p, :u, 1190.5, :d)",
             d);
    }
    Commit();
    Grant({hlrights::ViewContacts, hlrights::ViewClients, hlrights::ViewCalls, hlrights::ViewNotes,
           hlrights::ViewQuotes, hlrights::ViewInvoices, hlrights::SeeClientsOfCompany, hlrights::SeeNotesOfCompany,
           hlrights::SeeCallsOfCompany, hlrights::SeeProjectsOfCompany});
    System([](TSysConfiguration& s) {
        s.ModuleActiveCTI = s.ModuleActiveNotes = s.ModuleActiveInvoice = true;
        s.ModuleActiveWorkgroups = false;
    });
    THLOverviewEnv env;
    env.Connection = C();
    env.User = &fMe; // the viewer and the settings, as the dialogs give theirs
    env.Sys = fContext->Settings.System;
    env.ClientUserFieldCaptions = [] { return std::string("Region"); };
    // The page leaves the writing of amounts to this callback. The 1190.5 stored above is expected
    // as "1190,50 EUR", so Format has to supply the decimal comma.
    env.AmountText = [](Currency amount) { return Format("%.2f EUR", amount.ToDouble()); };
    THLConfigClientOverview config;
    const std::string page = HLBuildHtmlOverview(env, kClient, config);
    ExpectGolden(page, "HLClientOverview.golden.html");
    // The number in brackets is the count of entries in a section. "Stammkunde" and "Dach & Fach"
    // are looked for in escaped form, again because the stored texts contain characters that mean
    // something in HTML.
    for (const char* part :
         {"<h1>Ansprechpartner</h1>", "<h1>Firmenanschrift</h1>", "Kundenbeziehung", "Stammkunde &lt;A&gt;",
          "Letzte Anrufe (1)", "Letzte Notizen Projekte (1)", "Letzte Angebote (1)", "Letzte Rechnungen (1)",
          "Dach &amp; Fach", "1190,50 EUR", "Zusatzfelder"})
        EXPECT_NE(page.find(part), std::string::npos) << part;
    // the main contact is the client's own address record: the address once
    Exec("update clients set maincontact_nr = :m where client_nr = :c", P({{"m", own}, {"c", kClient}}));
    Commit();
    EXPECT_EQ(HLBuildHtmlOverview(env, kClient, config).find("<h1>Firmenanschrift</h1>"), std::string::npos);
    // without the rights and modules of the sections only the projects remain
    System([](TSysConfiguration& s) { s.ModuleActiveCTI = s.ModuleActiveNotes = s.ModuleActiveInvoice = false; });
    // These three sections do not hang on the modules switched off above and have to be turned off
    // in the configuration.
    config.ShowAddress = config.ShowRelationstate = config.ShowUserFields = false;
    const std::string bare = HLBuildHtmlOverview(env, kClient, config);
    for (const char* part : {"Ansprechpartner", "Kundenbeziehung", "Anrufe", "Notizen", "Angebote", "Rechnungen"})
        EXPECT_EQ(bare.find(part), std::string::npos) << part;
    EXPECT_NE(bare.find("Letzte Projekte"), std::string::npos);
}

TEST_P(ProjectDialogDB, OverviewMenu) {
    const struct {
        // A menu item is visible when its module is on and the user has the right to the section.
        // Quotes need the right to see prices as well, which is why the second case stays without
        // them although it has ViewQuotes.
        const char* Name;
        THLRightSet Rights;
        bool Modules;
        bool Calls, Quotes, Invoices;
    } cases[] = {
        {"no rights", {}, true, false, false, false},
        {"quotes need prices", {hlrights::ViewQuotes}, true, false, false, false},
        {"all",
         {hlrights::PricesVisible, hlrights::ViewQuotes, hlrights::ViewInvoices, hlrights::ViewCalls},
         true,
         true,
         true,
         true},
        {"no modules",
         {hlrights::PricesVisible, hlrights::ViewQuotes, hlrights::ViewInvoices, hlrights::ViewCalls},
         false,
         false,
         false,
         false},
    };
    for (const auto& c : cases) {
        // Logs in as Bert into a context of its own. The rights in fMe stay as SetUp gave them,
        // and the second half of the test works with them.
        const THLUserContext user = LoginWithOwnRights(*C(), kOther, {c.Rights.begin(), c.Rights.end()});
        System([&c](TSysConfiguration& s) { s.ModuleActiveCTI = s.ModuleActiveInvoice = c.Modules; });
        THLOverviewMenu menu = HLOverviewMenu(user, Sys());
        EXPECT_EQ(menu.Visible[hlomCalls], c.Calls) << c.Name;
        EXPECT_EQ(menu.Visible[hlomQuotes], c.Quotes) << c.Name;
        EXPECT_EQ(menu.Visible[hlomInvoicesPending], c.Invoices) << c.Name;
        EXPECT_FALSE(menu.Visible[hlomAddress]) << c.Name;
        const THLConfigClientOverview config = HLOverviewConfig(menu, hlvmOwn, kMain);
        EXPECT_EQ(config.ShowCalls, c.Calls) << c.Name << ": a hidden item switches its section off";
        EXPECT_TRUE(config.ShowAddress) << c.Name << ": the hidden address item keeps its mark";
        EXPECT_EQ(config.Visibilitymode, hlvmOwn);
        EXPECT_EQ(config.project_nr, kMain);
    }
    // the kept marks per section (dialog and computer); the items that are not kept start checked again
    THLOverviewMenu menu = HLOverviewMenu(fMe, Sys());
    // Two marks are taken away before writing, but only the one for notes is kept. Quotes come
    // back checked, which tells a stored mark from one that merely stayed in the object.
    menu.Checked[hlomNotes] = menu.Checked[hlomQuotes] = false;
    HLWriteOverviewMenu(menu, "frmProjectEditPC1");
    // A new menu starts with its default marks, so what differs after reading must come from the
    // stored section. The section name includes the computer, and PC2 has nothing stored.
    THLOverviewMenu again = HLOverviewMenu(fMe, Sys());
    HLReadOverviewMenu(again, "frmProjectEditPC1");
    EXPECT_FALSE(again.Checked[hlomNotes]);
    EXPECT_TRUE(again.Checked[hlomQuotes]) << "not kept";
    EXPECT_FALSE(HLOverviewConfig(again, hlvmAll, kMain).ShowNotes);
    THLOverviewMenu elsewhere = HLOverviewMenu(fMe, Sys());
    HLReadOverviewMenu(elsewhere, "frmProjectEditPC2");
    EXPECT_TRUE(elsewhere.Checked[hlomNotes]) << "another computer";
}

// --- the project users list ----------------------------------------------------------------------------------------

TEST_P(ProjectDialogDB, UsersQuery) {
    using Names = std::vector<std::string>;
    const struct {
        // Set changes a query for all assignments of kMain, sorted by last name; SetUp made the
        // last names equal to the shortcuts. The right to see the company's users opens the whole
        // list, and without it only the login's own row remains. Ticked users with an empty
        // selection mean nobody, not everybody. The text with the quote has to be searched for as
        // it stands: as part of the statement it would match all three rows.
        const char* Name;
        std::function<void(THLProjectUsersQuery&)> Set;
        THLRightSet Rights;
        Names Expected;
    } cases[] = {
        {"all with the right", [](auto&) {}, {hlprojectusersrights::SeeUsersOfCompany}, {"anna", "bert", "carl"}},
        {"no visibility right: oneself", [](auto&) {}, {}, {"anna"}},
        {"own with the right", [](auto& q) { q.Mode = hlvmOwn; }, {hlprojectusersrights::SeeUsersOfCompany}, {"anna"}},
        {"personnel number", [](auto& q) { q.Persnr = 11; }, {hlprojectusersrights::SeeUsersOfCompany}, {"bert"}},
        {"personnel number beats the text",
         [](auto& q) {
             // The text alone would match no one, so finding Bert shows that it is ignored once a
             // personnel number is given.
             q.Persnr = 11;
             q.Text = "zzz";
         },
         {hlprojectusersrights::SeeUsersOfCompany},
         {"bert"}},
        {"text", [](auto& q) { q.Text = "er"; }, {hlprojectusersrights::SeeUsersOfCompany}, {"bert"}},
        {"text bound, not spliced",
         [](auto& q) { q.Text = "' or 1=1 --"; },
         {hlprojectusersrights::SeeUsersOfCompany},
         {}},
        {"inactive users", [](auto& q) { q.State = hlfsupInactive; }, {hlprojectusersrights::SeeUsersOfCompany}, {}},
        {"ticked, none", [](auto& q) { q.UseFilterGuids = true; }, {hlprojectusersrights::SeeUsersOfCompany}, {}},
        {"ticked",
         [this](auto& q) {
             q.UseFilterGuids = true;
             q.FilterGuids = {kOther, kThird};
         },
         {hlprojectusersrights::SeeUsersOfCompany},
         {"bert", "carl"}},
        {"in charge of no project",
         [](auto& q) { q.Mode = hlvmInChargeOfProject; },
         {hlprojectusersrights::ProjectLeaderSeesUsersOfProjects},
         {}},
        {"one user", [this](auto& q) { q.UserNr = kThird; }, {hlprojectusersrights::SeeUsersOfCompany}, {"carl"}},
    };
    for (const auto& c : cases) {
        THLProjectUsersQuery q;
        q.ProjectNr = kMain;
        q.SortColumn = hlcolupLastname;
        c.Set(q);
        // LogIn replaces the rights of the group, so a right of the case before cannot help this
        // one.
        LogIn({c.Rights.begin(), c.Rights.end()});
        THLDBParams params;
        // The statement and its parameters are made together, and the same set has to be passed on
        // when reading. It is new for each case, since the statement differs as well.
        const std::string sql = HLProjectUsersSQL(fMe, q, false, Sys(), params);
        Names got;
        for (const THLUserProjectRow& r : HLReadProjectUsers(*C(), sql, params)) got.push_back(r.lastname);
        EXPECT_EQ(got, c.Expected) << c.Name << ": " << sql;
    }
    LogIn({hlprojectusersrights::ProjectLeaderSeesUsersOfProjects});
    // No project is named, so the query runs across projects and is narrowed to Anna's rows. She
    // has one on Bau from SetUp and gets one on Solo below, where she also becomes the person in
    // charge; that makes two.
    THLProjectUsersQuery q;
    q.Mode = hlvmInChargeOfProject;
    q.UserNr = kMe;
    Exec("update projects set user_nr = :u where project_nr = :p", P({{"u", kMe}, {"p", kSolo}}));
    Exec("insert into userprojects (userproject_nr, project_nr, user_nr) values (:nr, :p, :u)",
         P({{"nr", Id(67)}, {"p", kSolo}, {"u", kMe}}));
    THLDBParams params;
    const std::string sql = HLProjectUsersSQL(fMe, q, false, Sys(), params);
    EXPECT_EQ(HLReadProjectUsers(*C(), sql, params).size(), 2u) << "the leader's own projects: Bau and Solo";
}

TEST_P(ProjectDialogDB, UsersCellsAndEdits) {
    // Project and user together leave exactly one row, Bert's on kMain. The edits below change
    // this row object as well as the table.
    THLProjectUsersQuery q;
    q.ProjectNr = kMain;
    q.UserNr = kOther;
    LogIn({hlprojectusersrights::SeeUsersOfCompany});
    THLDBParams params;
    std::vector<THLUserProjectRow> rows =
        HLReadProjectUsers(*C(), HLProjectUsersSQL(fMe, q, false, Sys(), params), params);
    ASSERT_EQ(rows.size(), 1u);
    THLUserProjectRow& row = rows.front();
    EXPECT_EQ(HLProjectUsersCellText(row, hlcolupPersnr), "11");
    EXPECT_EQ(HLProjectUsersCellText(row, hlcolupProgress), " ") << "progress 0 shows nothing";
    EXPECT_EQ(HLProjectUsersCellText(row, hlcolupMainWorkgroup), "< ohne >");
    // Set in memory only, to see how the cells write numbers: two decimals with a comma.
    row.HoursPerDay = 8;
    row.DaysPerWeek = 4.5;
    EXPECT_EQ(HLProjectUsersCellText(row, hlcolupHoursPerDay), "8,00") << "the user's number format";
    EXPECT_EQ(HLProjectUsersCellText(row, hlcolupDaysPerWeek), "4,50");
    const struct {
        // The cases build on each other. Stored is the value in the table afterwards, so a refused
        // entry shows the last accepted one: -1 leaves the 90 that came from "1,5". Estimates are
        // entered in hours and stored in minutes, so "2" gives 120 and "1:45" 105, while "30 min"
        // is taken as minutes. Progress takes whole numbers from 0 to 100, with a percent sign or
        // trailing blanks and line ends allowed.
        bool Progress;
        const char* Text;
        bool Ok;
        const char* Message;
        int Stored;
    } cases[] = {
        {false, "2", true, "", 120},
        {false, "1,5", true, "", 90},
        {false, "-1", false, "Sie können keine Dauer kleiner als 0 eingeben.", 90},
        {false, "abc", false, "\"abc\" ist keine gültige Zahl.", 90},
        {true, "100", true, "", 100},
        {true, "101", false, "Sie müssen einen Prozentsatz zwischen 0 und 100% eingeben.", 100},
        {true, "-1", false, "Sie müssen einen Prozentsatz zwischen 0 und 100% eingeben.", 100},
        {true, "40 \r\n", true, "", 40},
        {true, "x1", false, "\"x1\" ist keine gültige Zahl.", 40},
        {true, "1,5", false, "\"1,5\" ist keine gültige Zahl.", 40},
        {true, "99999999999", false, "\"99999999999\" ist keine gültige Zahl.", 40},
        {true, "60%", true, "", 60},
        {false, "1:45", true, "", 105},
        {false, "30 min", true, "", 30},
        {false, "1;30", false, "\"1;30\" ist keine gültige Zahl.", 30},
    };
    for (const auto& c : cases) {
        std::string message;
        // Each function writes its text into message, which is new for each case; after an
        // accepted entry it has to be empty.
        const bool ok = c.Progress ? HLProjectUsersEditProgress(*C(), row, c.Text, message)
                                   : HLProjectUsersEditEstimate(*C(), row, c.Text, message);
        EXPECT_EQ(ok, c.Ok) << c.Text;
        EXPECT_EQ(message, c.Message) << c.Text;
        // Reads the table, since a refused entry must change nothing there and an accepted one
        // must be stored at once.
        EXPECT_EQ(Int(c.Progress ? "select progress from userprojects where userproject_nr = :p"
                                 : "select minutesestimated from userprojects where userproject_nr = :p",
                      row.userproject_nr),
                  c.Stored)
            << c.Text;
    }
}

TEST_P(ProjectDialogDB, UsersRemovalQuestions) {
    // Logs in again with the right to see all users, because the query would otherwise return the
    // login's own row only. A user without an assignment gives an empty row.
    const auto rowOf = [this](const std::string& project, const std::string& user) {
        THLProjectUsersQuery q;
        q.ProjectNr = project;
        q.UserNr = user;
        THLDBParams params;
        LogIn({hlprojectusersrights::SeeUsersOfCompany});
        const std::vector<THLUserProjectRow> rows =
            HLReadProjectUsers(*C(), HLProjectUsersSQL(fMe, q, false, Sys(), params), params);
        return rows.empty() ? THLUserProjectRow() : rows.front();
    };
    // Puts Bert on both sub-projects, so that removing him from kMain with the last question
    // answered Yes has three rows to take away.
    for (const std::string& sub : {kSubA, kSubB})
        Exec("insert into userprojects (userproject_nr, project_nr, user_nr) values (:nr, :p, :u)",
             P({{"nr", sub == kSubA ? Id(68) : Id(69)}, {"p", sub}, {"u", kOther}}));
    const auto count = [this](const std::string& user) {
        return Count("select count(*) from userprojects where user_nr = :u and storniert is null", P({{"u", user}}));
    };
    // the person in charge of a main project with sub-projects: asked, in charge, the sub-projects
    fDialogs->Shown.clear();
    // One answer to each question in the order in which they come: the removal itself, that Bert
    // is in charge, and the sub-projects. A further question would find no answer here, and the
    // size check below would show it.
    fDialogs->Answers = {HLDialogIdYes, HLDialogIdYes, HLDialogIdYes};
    EXPECT_TRUE(HLProjectUsersDelete(nullptr, fMe, *C(), kMain, rowOf(kMain, kOther), true));
    ASSERT_EQ(fDialogs->Shown.size(), 3u);
    EXPECT_NE(fDialogs->Shown[0].find("aus dem Projekt wirklich löschen?"), std::string::npos);
    EXPECT_NE(fDialogs->Shown[1].find("ist der derzeitige Projektverantwortliche."), std::string::npos);
    EXPECT_NE(fDialogs->Shown[2].find("Dem Projekt sind Unterprojekte zugeordnet."), std::string::npos);
    EXPECT_EQ(count(kOther), 0) << "removed from the sub-projects as well";
    // oneself: the extra question after the first one; No keeps the assignment
    fDialogs->Shown.clear();
    // Anna removes herself. She is not in charge of the project, so her second question is the one
    // about losing her own assignment, and the No there stops the removal as a whole.
    fDialogs->Answers = {HLDialogIdYes, HLDialogIdNo};
    EXPECT_FALSE(HLProjectUsersDelete(nullptr, fMe, *C(), kMain, rowOf(kMain, kMe), true));
    ASSERT_EQ(fDialogs->Shown.size(), 2u);
    EXPECT_NE(fDialogs->Shown[1].find("Wenn Sie sich selbst aus der Projektzuordnung löschen"), std::string::npos);
    EXPECT_EQ(count(kMe), 1);
    // the second in charge, several selected: one question with the count; the sub-project question answered No
    fDialogs->Shown.clear();
    // Carl is the second in charge and has no assignment on the sub-projects. The No refers to
    // those alone, so he is still taken off kMain and the result counts 1.
    fDialogs->Answers = {HLDialogIdYes, HLDialogIdYes, HLDialogIdNo};
    EXPECT_EQ(HLProjectUsersDeleteSelected(nullptr, fMe, *C(), kMain, {rowOf(kMain, kThird)}), 1);
    ASSERT_EQ(fDialogs->Shown.size(), 3u);
    EXPECT_NE(fDialogs->Shown[0].find("Wollen Sie wirklich die Projektzuordnung des Mitarbeiters"), std::string::npos);
    EXPECT_EQ(count(kThird), 0);
    fDialogs->Shown.clear();
    fDialogs->Answers = {HLDialogIdNo};
    // The same row is passed twice. The question counts the rows it was given and says 2; after
    // the No nothing is removed and the result is 0.
    const THLUserProjectRow me = rowOf(kMain, kMe);
    EXPECT_EQ(HLProjectUsersDeleteSelected(nullptr, fMe, *C(), kMain, {me, me}), 0);
    EXPECT_NE(fDialogs->Shown.at(0).find("Wollen Sie die 2 Mitarbeiter wirklich aus dem Projekt entfernen?"),
              std::string::npos);
}

TEST_P(ProjectDialogDB, UsersAssignedWithTheMainProject) {
    const std::string fourth = Id(4);
    // A user without any assignment, so that each count below starts from 0.
    Exec("insert into users (user_nr, shortcut, firstname, active) values (:nr, 'dora', 'dora', 1)",
         P({{"nr", fourth}}));
    Commit();
    // Assigning to a sub-project gives two rows, one there and one on its main project. kSolo is
    // its own main project and gets one row. An empty list of users assigns nothing and returns
    // false.
    EXPECT_TRUE(HLProjectUsersAssign(nullptr, &Sys(), *C(), kSubA, {fourth}, false));
    const auto assigned = [&](const std::string& project) {
        return Count("select count(*) from userprojects where user_nr = :u and project_nr = :p and storniert is null",
                     P({{"u", fourth}, {"p", project}}));
    };
    EXPECT_EQ(assigned(kSubA), 1);
    EXPECT_EQ(assigned(kMain), 1) << "a sub-project's user joins its main project";
    EXPECT_TRUE(HLProjectUsersAssign(nullptr, &Sys(), *C(), kSolo, {fourth}, false));
    EXPECT_EQ(assigned(kSolo), 1);
    EXPECT_FALSE(HLProjectUsersAssign(nullptr, &Sys(), *C(), kSolo, {}, false));
}

// --- the dialog's buttons ----------------------------------------------------------------------------------------

TEST_P(ProjectDialogDB, EstimateFromTheTasks) {
    auto d = Loaded(kSolo);
    fDialogs->Shown.clear();
    // kSolo has no tasks yet: there is just a message, and the estimate stays.
    EXPECT_FALSE(d->CalcEstimateFromTodos());
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_NE(fDialogs->Shown[0].find("keine Aufgabenschätzungen"), std::string::npos);
    // The sum is 120 + 60 = 180. The third task has estimate 0 and counts as not yet estimated,
    // which is the one the question mentions.
    for (const auto& [n, minutes] : {std::pair{90, 120}, std::pair{91, 60}, std::pair{92, 0}}) {
        THLDBParams v = P({{"nr", Id(n)}, {"p", kSolo}, {"u", kMe}});
        v.Add("est", Variant(minutes));
        Exec("insert into todo (todo_nr, project_nr, user_nr, text, taskstate, minutesestimated) values (:nr, :p, :u, "
             "'x', 0, :est)",
             v);
    }
    Commit();
    // Remembered to show that the sum does not reach the control before the user has agreed.
    const int before = d->Inputs.MinutesEstimated;
    fDialogs->Shown.clear();
    fDialogs->Answers = {HLDialogIdNo};
    EXPECT_FALSE(d->CalcEstimateFromTodos());
    EXPECT_EQ(d->Inputs.MinutesEstimated, before) << "No keeps the estimate";
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_NE(fDialogs->Shown[0].find("(1 Aufgaben wurden noch nicht abgeschätzt.)"), std::string::npos);
    fDialogs->Answers = {HLDialogIdYes};
    EXPECT_TRUE(d->CalcEstimateFromTodos());
    EXPECT_EQ(d->Inputs.MinutesEstimated, 180);
}

TEST_P(ProjectDialogDB, EndDateFromTheEstimate) {
    // 8 hours a day on 5 days a week are what the calculation goes by for Bert, whom the callback
    // below picks.
    Exec("update users set hoursdayplan = 8, daysweek = 5 where user_nr = :u", P({{"u", kOther}}));
    Commit();
    // Has to be in place before the presenter is built from fEnv. It checks the texts and that
    // just one user may be picked, then answers in place of the selection dialog.
    fEnv.PickUsers = [this](const std::string& caption, const std::string& prompt, bool several) {
        EXPECT_EQ(caption, "Mitarbeiter auswählen");
        EXPECT_EQ(prompt, "Bitte wählen Sie den Mitarbeiter für den Sie die Berechnung durchführen wollen.");
        EXPECT_FALSE(several);
        return std::vector<std::string>{kOther};
    };
    auto d = Loaded(kSolo);
    d->Inputs.StartDate = EncodeDate(2024, 3, 4); // a Monday
    // 41 hours at 8 a day are five full days and one hour. They fill Monday 4 March to Friday 8
    // March, and the last hour falls on the next working day, Monday 11 March.
    d->Inputs.MinutesEstimated = 41 * 60;
    fDialogs->Answers = {HLDialogIdNo, HLDialogIdYes}; // weekends not counted, the date taken
    EXPECT_TRUE(d->CalcEndDate());
    EXPECT_EQ(d->Inputs.EndDate, EncodeDate(2024, 3, 11)) << "five working days after the start, the weekend skipped";
    // An empty list is what a cancelled selection returns. A new presenter is built so that it
    // gets this callback.
    fEnv.PickUsers = [](const std::string&, const std::string&, bool) { return std::vector<std::string>(); };
    auto cancelled = Loaded(kSolo);
    EXPECT_FALSE(cancelled->CalcEndDate()) << "no user picked";
}

TEST_P(ProjectDialogDB, NotificationRecipients) {
    // Only Bert gets an address. Carl stays without one and leads to the message below.
    Exec("update users set email = 'bert@example.org' where user_nr = :u", P({{"u", kOther}}));
    Commit();
    fEnv.PickUsers = [this](const std::string& caption, const std::string&, bool several) {
        EXPECT_EQ(caption, "Empfänger wählen");
        EXPECT_TRUE(several);
        // Bert is picked twice on purpose: he must be added once, and the result counts the
        // addresses that were added, here 1.
        return std::vector<std::string>{kOther, kThird, kOther};
    };
    auto d = Loaded(kSolo);
    d->Inputs.Recipients[1] = "chef@example.org";
    fDialogs->Shown.clear();
    EXPECT_EQ(d->AddRecipients(1), 1);
    EXPECT_EQ(d->Inputs.Recipients[1], "chef@example.org ; bert@example.org") << "each address once";
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_NE(fDialogs->Shown[0].find("Mitarbeiter \"carl\" hat keine E-Mailadresse"), std::string::npos);
    // The address is already in the list in capitals, so the comparison has to ignore upper and
    // lower case.
    d->Inputs.Recipients[0] = "BERT@example.org";
    EXPECT_EQ(d->AddRecipients(0), 0) << "already there in other letters";
    // The lists are numbered 0 to 2; another index adds nothing and does not raise an error.
    EXPECT_EQ(d->AddRecipients(3), 0) << "no such list";
}

TEST_P(ProjectDialogDB, ClientAndContactButtons) {
    auto d = Loaded(kSubA);
    EXPECT_FALSE(d->AddClient()) << "no client dialog linked";
    std::vector<std::string> clientCalls;
    std::string answer;
    bool ok = false;
    // Plays the client dialog. The variables are captured by reference, so the test can change
    // result and answer between calls without setting the callback again. The number is passed in
    // both directions: the present client goes in, the chosen one comes out.
    d->Env.EditClient = [&](std::string& nr) {
        clientCalls.push_back(nr);
        if (ok) nr = answer;
        return ok;
    };
    EXPECT_FALSE(d->EditClient()) << "cancelled";
    EXPECT_EQ(d->Inputs.MainProjectNr, kMain);
    ok = true;
    answer = kClient;
    EXPECT_TRUE(d->EditClient());
    EXPECT_EQ(d->Inputs.MainProjectNr, kMain) << "the same client keeps the main project";
    // A main project belongs to a client, so it is kept when the dialog returns the same client
    // and cleared when another one comes back.
    answer = kClientNoUnit;
    EXPECT_TRUE(d->AddClient());
    // Editing hands over the present client, adding an empty number. The first entry is from the
    // cancelled call, while AddClient before the callback was set left no trace.
    EXPECT_EQ(clientCalls, (std::vector<std::string>{kClient, kClient, ""}));
    EXPECT_EQ(d->Inputs.ClientNr, kClientNoUnit);
    EXPECT_EQ(d->Inputs.ClientText, "Leer");
    EXPECT_TRUE(d->Inputs.MainProjectNr.empty()) << "another client clears the main project";
    EXPECT_FALSE(d->UpdateControls().ClientAddVisible);
    // Takes the client away again before the right is granted, so the button is checked on a
    // project without a client.
    d->ClientChosen(std::string());
    Grant({hlrights::NewClient});
    EXPECT_TRUE(d->UpdateControls().ClientAddVisible);

    std::vector<std::pair<std::string, std::string>> contactCalls;
    d->Env.EditContact = [&](std::string& nr, const std::string& client) {
        contactCalls.emplace_back(nr, client);
        // An empty number means a new contact; the callback gives it one, as if it had been
        // stored.
        if (nr.empty()) nr = Id(11);
        return true;
    };
    d->ClientChosen(kClient);
    d->Inputs.MaincontactNr.clear();
    // Refused before the dialog is reached: the list of calls at the end has no entry for it.
    EXPECT_FALSE(d->EditContact()) << "no contact chosen";
    EXPECT_TRUE(d->AddContact());
    EXPECT_EQ(d->Inputs.MaincontactNr, Id(11)) << "the new contact becomes the main contact";
    EXPECT_TRUE(d->EditContact());
    EXPECT_EQ(contactCalls, (std::vector<std::pair<std::string, std::string>>{{"", kClient}, {Id(11), kClient}}));
}

TEST_P(ProjectDialogDB, PersonInChargeIsAssigned) {
    const auto assigned = [&](const std::string& project, const std::string& user) {
        return Count("select count(*) from userprojects where user_nr = :u and project_nr = :p and storniert is null",
                     P({{"u", user}, {"p", project}}));
    };
    // The choice goes into the control, but no assignment is written, because the project it would
    // point to has no row yet.
    auto fresh = Fresh(std::string(), std::string());
    EXPECT_FALSE(fresh->InChargeChosen(1, kOther, false)) << "a project never saved assigns nobody";
    EXPECT_EQ(fresh->Inputs.InCharge1, kOther);
    EXPECT_EQ(assigned(kNew, kOther), 0);
    // SetUp assigned no one to kSolo, so the single row counted below comes from the first choice
    // of Bert.
    auto d = Loaded(kSolo);
    // Choosing nobody clears the control and assigns nothing.
    EXPECT_FALSE(d->InChargeChosen(2, std::string(), false));
    EXPECT_TRUE(d->Inputs.InCharge2.empty());
    EXPECT_TRUE(d->InChargeChosen(1, kOther, false));
    EXPECT_EQ(d->Inputs.InCharge1, kOther);
    EXPECT_EQ(assigned(kSolo, kOther), 1);
    // Bert as second in charge as well: the call succeeds, and the count stays at 1 instead of
    // adding a second row for the same user.
    EXPECT_TRUE(d->InChargeChosen(2, kOther, false)) << "assigned already: the assignment stays";
    EXPECT_EQ(assigned(kSolo, kOther), 1);
}

TEST_P(ProjectDialogDB, AutoCommentTextsAndEscalationComment) {
    auto d = Loaded(kSolo);
    const struct {
        // The rows run on one presenter and the texts add up, so the order matters. History mode 4
        // puts the project's name into the history text; mode 3 for the time entries fills
        // nothing, and the "Solo" in that row is left from the one before. Mode 5 fills the text
        // of the time entries too.
        bool History;
        int Mode;
        std::string HistoryText, TimesText;
    } cases[] = {{true, 1, "", ""},
                 {true, 4, "Solo", ""},
                 {false, 3, "Solo", ""},
                 {false, 5, "Solo", "Solo"},
                 {true, 5, "Solo", "Solo"}};
    for (const auto& c : cases) {
        d->AutoCommentModeChosen(c.History, c.Mode);
        EXPECT_EQ(c.History ? d->Inputs.AddHistoryMode : d->Inputs.AddTimestampMode, c.Mode);
        EXPECT_EQ(d->Record().addhistorytext, c.HistoryText) << c.Mode;
        EXPECT_EQ(d->Record().addtimestamptext, c.TimesText) << c.Mode;
    }
    EXPECT_FALSE(d->EditAutoText(true)) << "no text dialog linked";
    std::vector<std::string> asked;
    bool ok = false;
    // Records how it was called, including the text offered, and changes the text only when the
    // dialog is to end with OK.
    d->Env.InputMemo = [&](const std::string& caption, const std::string& label, const std::string& key, bool readOnly,
                           int width, int height, std::string& text) {
        asked.push_back(caption + "|" + label + "|" + key + "|" + (readOnly ? "ro" : "rw") + "|" +
                        std::to_string(width) + "x" + std::to_string(height) + "|" + text);
        if (ok) text = "Neu";
        return ok;
    };
    // Cancelled: the text of the time entries keeps the project's name.
    EXPECT_FALSE(d->EditAutoText(false));
    EXPECT_EQ(d->Record().addtimestamptext, "Solo");
    ok = true;
    EXPECT_TRUE(d->EditAutoText(true));
    EXPECT_EQ(d->Record().addhistorytext, "Neu");
    // The mode would fill in the project's name, but the user has written a text by now. Only a
    // text that is not his own may be replaced.
    d->AutoCommentModeChosen(true, 4);
    EXPECT_EQ(d->Record().addhistorytext, "Neu") << "a text of its own stays";
    // The two calls differ in width, 450 for the time entries and 400 for the history. Both offer
    // "Solo", since the first was cancelled and the second came before "Neu" was entered.
    EXPECT_EQ(asked, (std::vector<std::string>{"Text eingeben|Text|frmProjectEditAutoTextEdit|rw|450x250|Solo",
                                               "Text eingeben|Text|frmProjectEditAutoTextEdit|rw|400x250|Solo"}));
    // Makes the script answer text entries too, first as cancelled and then with a text. The
    // cancelled entry must return false.
    fDialogs->ScriptInput = true;
    fDialogs->InputOk = false;
    EXPECT_FALSE(d->EditEscalationComment());
    fDialogs->InputOk = true;
    fDialogs->InputText = "Verzug";
    EXPECT_TRUE(d->EditEscalationComment());
    EXPECT_EQ(d->Record().escalationstate_comment, "Verzug");
    EXPECT_EQ(fDialogs->Shown.back(), "Text eingeben|Text||400");
    EXPECT_TRUE(d->HasChanged());
    // Stores the record so that the new text can be read from the row, not just from the
    // presenter.
    ASSERT_TRUE(d->SaveProject());
    EXPECT_EQ(HLDBOpenSQLFieldValue<std::string>(C(), "select addhistorytext from projects where project_nr = :p",
                                                 P({{"p", kSolo}}), std::string(), std::string()),
              "Neu");
}

TEST_P(ProjectDialogDB, RecalcTotalFromTheTimeEntries) {
    // The stored total of 5 does not fit the time entries. Both of them get 150 minutes below, so
    // a new calculation has to arrive at 300.
    Exec("update projects set minutesneeded = 5 where project_nr = :p", P({{"p", kSolo}}));
    Exec("update times set minutesneeded = 150 where project_nr = :p", P({{"p", kSolo}}));
    Commit();
    auto d = Loaded(kSolo);
    EXPECT_EQ(d->State().GesamtMinuten, 5);
    EXPECT_TRUE(d->RecalcTotal(true));
    EXPECT_EQ(d->State().GesamtMinuten, 300) << "the two entries' five hours, read and shown again";
    EXPECT_EQ(Int("select minutesneeded from projects where project_nr = :p", kSolo), 300);
    // A new project would have to be stored before its total can be calculated, and the user is
    // asked for that. After the No the calculation is not done.
    auto fresh = Fresh(std::string(), std::string());
    fDialogs->Answers = {HLDialogIdNo};
    EXPECT_FALSE(fresh->RecalcTotal(true)) << "a project never saved is not stored when the user declines";
    EXPECT_TRUE(Shown("Wollen Sie die Änderungen nun speichern?"));
}

// The list tabs of other areas: shown with their module and a right to see them, enabled unless archived.
TEST_P(ProjectDialogDB, AreaTabsByModuleRightsAndArchive) {
    using S = THLProjectDialogStatus;
    using Y = TSysConfiguration;
    // Pointers to members let one loop switch the module and read the two flags of whichever tab a
    // row names. Invoices and quotes share a module and differ in their rights only.
    const struct TTab {
        bool Y::*On;
        bool S::*Visible;
        bool S::*Enabled;
    } history{&Y::ModuleActiveHistory, &S::TabHistory, &S::TabHistoryEnabled},
        items{&Y::ModuleActiveProjectItems, &S::TabProjectItems, &S::TabProjectItemsEnabled},
        invoices{&Y::ModuleActiveInvoice, &S::TabInvoices, &S::TabInvoicesEnabled},
        quotes{&Y::ModuleActiveInvoice, &S::TabQuotes, &S::TabQuotesEnabled},
        documents{&Y::ModuleActiveDMS, &S::TabDocuments, &S::TabDocumentsEnabled},
        notes{&Y::ModuleActiveNotes, &S::TabNotes, &S::TabNotesEnabled};
    const struct {
        // A tab is visible with its module on and a right to see the area. Enabled does not ask
        // for the module: the first row has it off and is still expected as enabled. A project in
        // the archive keeps its tabs visible but disables them.
        const TTab* Tab;
        std::vector<std::string> Rights;
        bool Module, Archived, IsVisible, IsEnabled;
    } cases[] = {{&history, {hlrights::ViewHistory}, false, false, false, true},
                 {&history, {}, true, false, false, false},
                 // adding history entries grants editing them, which grants seeing them
                 {&history, {hlrights::NewHistory}, true, false, true, true},
                 {&history, {hlrights::EditHistory, hlrights::ViewHistory}, true, false, true, true},
                 {&history, {hlrights::ViewHistory}, true, true, true, false},
                 {&items, {hlrights::ViewProjectItems}, true, false, true, true},
                 {&items, {hlrights::ViewProjectItems}, false, true, false, false},
                 {&items, {}, true, false, false, false},
                 {&invoices, {hlrights::ViewInvoices}, true, false, true, true},
                 {&invoices, {hlrights::ViewQuotes}, true, false, false, false},
                 {&quotes, {hlrights::ViewQuotes}, true, true, true, false},
                 // editing documents grants seeing them
                 {&documents, {hlrights::EditDocument}, true, false, true, true},
                 {&documents, {hlrights::ViewDocuments}, true, false, true, true},
                 {&notes, {hlrights::ViewNotes}, true, false, true, true},
                 {&notes, {hlrights::ViewNotes}, false, false, false, true}};
    // Copied before the loop, because LogIn replaces the rights in fMe and each row has to start
    // from the same ones.
    const std::vector<std::string> base(fMe.Rights.begin(), fMe.Rights.end());
    int row = 0;
    for (const auto& c : cases) {
        // Sets the switch of the row's own tab only. The other modules keep the state from earlier
        // rows, which does not matter, since just this tab is checked.
        System([&c](TSysConfiguration& s) { s.*c.Tab->On = c.Module; });
        std::vector<std::string> rights = base;
        rights.insert(rights.end(), c.Rights.begin(), c.Rights.end());
        LogIn(rights);
        Exec("update projects set archived = :a where project_nr = :p", [&] {
            THLDBParams v = P({{"p", kSolo}});
            // The row has to be set in both cases: without the null a project archived by an
            // earlier case would stay in the archive for the next one.
            if (c.Archived)
                v.SetDateTime("a", EncodeDate(2024, 4, 1));
            else
                v.Add("a", Variant());
            return v;
        }());
        Commit();
        // The presenter lives only until the end of this statement, so the status is kept in an
        // object of its own.
        const THLProjectDialogStatus s = Loaded(kSolo)->UpdateControls();
        EXPECT_EQ(s.*c.Tab->Visible, c.IsVisible) << "row " << row;
        EXPECT_EQ(s.*c.Tab->Enabled, c.IsEnabled) << "row " << row;
        ++row;
    }
}

TEST_P(ProjectDialogDB, CurrencyOfTheDialog) {
    // The user's currency is stored before the loop and is the same for both cases. What differs
    // is the format mode of the language: 0 lets the setting through, 2 gives -1 for no currency.
    fStart->WriteUserSettings(kMe, [](TConfiguration& s) { s.currency_lcid = 1031; });
    const struct {
        const char* Name;
        int Mode; // the currency format mode of the language
        int Expected;
    } cases[] = {
        {"no client: the user's setting", 0, 1031},
        {"no client, own currency format: none", 2, -1},
    };
    for (const auto& c : cases) {
        THLCurrencyLanguageState state;
        // The function refers to the present row of the loop and is placed in global state, so
        // each round has to set its own. After the loop the state is set back, because the rows
        // are gone by then.
        state.CurrencyFormatMode = [&c] { return c.Mode; };
        HLSetCurrencyLanguageState(state);
        auto d = Fresh(std::string(), std::string()); // a new project without client shows its currency
        EXPECT_EQ(d->State().CurrencyLcid, c.Expected) << c.Name;
    }
    HLSetCurrencyLanguageState({});
}

// A dialog whose context acts in other system settings than the program's (the clients module off, another company
// currency) shows the client's currency by its own settings: the company's, so the user's rates stay available.
TEST_P(ProjectDialogDB, TheClientsCurrencyFollowsTheDialogsSettings) {
    Exec("update clients set currency_lcid = 2055 where client_nr = :nr", P({{"nr", kClient}}));
    System([](TSysConfiguration& s) {
        s.ModuleActiveClients = true;
        s.currency_lcid = 1031;
    });
    TSysConfiguration theirs;
    // Reads the stored settings completely and then changes two of them in memory. The program's
    // own settings stay as System left them, with clients on and currency 1031.
    ASSERT_TRUE(theirs.ReadConfig(true, C()));
    theirs.ModuleActiveClients = false;
    theirs.currency_lcid = 1033;
    // A copy of the login, so that the fixture's context keeps pointing to the program's settings.
    // The settings are reached by several ways, the context, its user and the environment, and all
    // of them have to lead to the other object, or the dialog would mix the two.
    auto window = std::make_shared<THLDesktopContext>(*fContext);
    window->Settings.System = &theirs;
    window->User.Context().Settings = &theirs;
    THLProjectDialogEnv other = fEnv;
    other.Context = window;
    other.Sys = &theirs;
    const struct {
        const char* Name;
        // References to fEnv and other, both of which outlive the loop.
        const THLProjectDialogEnv& Env;
        int Currency;
        bool UserRates;
    } cases[] = {
        {"the program's: the client's francs", fEnv, 2055, false},
        {"theirs: no clients, their company's dollars", other, 1033, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        THLProjectDialogPresenter d(c.Env);
        ASSERT_TRUE(d.InitNewProject(kNew, kClient, std::string(), std::string()));
        d.DisplayProject();
        EXPECT_EQ(d.State().CurrencyLcid, c.Currency);
        const THLProjectDialogStatus s = d.UpdateControls();
        // The user's rates are available when the currency shown is the company's. The client's
        // 2055 is not the program's 1031, so they are off; with the clients module off the
        // company's 1033 is shown, and they are on.
        EXPECT_EQ(s.RateUserEnabled, c.UserRates) << s.RateUserMessage;
    }
}

// The users list on the list core: the main project's three assignments.
struct TUsersList {
    // Declared before the list, because the list is built on it and must not outlive it: members
    // are destroyed in reverse order.
    TqdHLListCore Core;
    THLProjectUsersList List;
    explicit TUsersList(THLProjectUsersListEnv env, const std::string& project) : List(Core, std::move(env)) {
        // Each list here uses the same tree id. That is why a second list in the next test finds
        // the grouping and the expansion that the first one stored.
        Core.SetTreeGUID("{0C3E8E2A-5B51-4E43-9D0B-2F5A3B1D7E11}");
        // The project has to be set before Read, which queries with the filter as it stands.
        List.Filter.ProjectNr = project;
        Core.Initialize();
        Core.Read();
    }
    // Leaves out the group rows, so the result is the same whether the list is grouped or not.
    std::vector<std::string> Column(int column) const {
        std::vector<std::string> texts;
        for (const THLTreeNode* n : Core.Nodes().All())
            if (n->Kind == ntupUserProject) texts.push_back(n->Value(static_cast<std::size_t>(column)));
        return texts;
    }
    // Rows are found by the user's number. The result is used without a check, so the user must be
    // in the list.
    const THLTreeNode& Node(const std::string& user) const { return *Core.Nodes().Find(user); }
};

// Keeps pointers to the user and the settings, so both have to outlive the list. The tests pass
// fMe and the program's settings, which stay in place over a new login.
THLProjectUsersListEnv UsersListEnv(ProjectDialogDB& t, const THLUserContext& me, const TSysConfiguration& sys) {
    THLProjectUsersListEnv env;
    env.Connection = t.Connection();
    env.User = &me;
    env.Sys = &sys;
    env.PricetablesAllowed = true;
    return env;
}

TEST_P(ProjectDialogDB, UsersListRowsColumnsAndGrouping) {
    Grant({hlprojectusersrights::SeeUsersOfCompany, hlrights::AssignProjectToUser});
    Params().WriteString("Config", "Started", "1");
    TUsersList l(UsersListEnv(*this, fMe, Sys()), kMain);
    EXPECT_EQ(l.Column(hlcolupLastname), (std::vector<std::string>{"anna", "bert", "carl"}));
    EXPECT_EQ(l.Column(hlcolupPersnr), (std::vector<std::string>{"10", "11", "12"}));
    EXPECT_EQ(l.List.Count(), 3);
    const THLTreeColumns& columns = l.Core.Columns();
    ASSERT_EQ(columns.size(), 14u);
    // ViewEstimates was given by SetUp, and Grant adds to those rights instead of replacing them.
    EXPECT_TRUE(columns[hlcolupMinutesEstimated].Visible) << "with the right to see estimates";
    EXPECT_FALSE(columns[hlcolupMinutesNeeded].Visible) << "without the right to see team totals";
    EXPECT_TRUE(columns[hlcolupPricegroup].Visible);
    EXPECT_FALSE(columns[hlcolupEmail].Visible) << "offered, hidden until shown";
    EXPECT_FALSE(l.Core.AvailableColumns().at(hlcolupMainWorkgroup)) << "no workgroups";
    // grouped by project: one group row of the project, the choice stored
    l.List.ExecutePopupmenuCommand(pmcupGroupByProject);
    // Grouping moves the three assignments below one node for the project, so the root has a
    // single child.
    ASSERT_EQ(l.Core.Nodes().Root().Children.size(), 1u);
    const THLTreeNode& group = *l.Core.Nodes().Root().Children.front();
    EXPECT_EQ(group.Kind, ntupProject);
    EXPECT_EQ(group.Value(0), "Bau");
    EXPECT_EQ(group.Children.size(), 3u);
    EXPECT_EQ(l.Core.CellStyle(group, 0)->FontColor, 0x800000u);
    // The default of 0 is what an unwritten value would give; the expected one shows that the
    // command stored the choice.
    EXPECT_EQ(Params().ReadInteger(l.Core.Section(), "GroupBy", 0), hlgbupProject);
    EXPECT_TRUE(l.List.CheckEnabled(pmcupExpandAll));
    // Collapsing makes sense only when some group is open, so the command becomes available after
    // everything was expanded.
    EXPECT_FALSE(l.List.CheckEnabled(pmcupCollapseAll)) << "nothing expanded yet";
    l.List.ExecutePopupmenuCommand(pmcupExpandAll);
    EXPECT_TRUE(l.List.CheckEnabled(pmcupCollapseAll));
    // a new list of the same tree restores the expansion by the project's name
    TUsersList again(UsersListEnv(*this, fMe, Sys()), kMain);
    ASSERT_EQ(again.Core.Nodes().Root().Children.size(), 1u) << "the grouping read back";
    EXPECT_TRUE(again.Core.Nodes().Root().Children.front()->Expanded);
    l.List.ExecutePopupmenuCommand(pmcupGroupByNone);
    // Without grouping the assignments stand directly below the root again.
    EXPECT_EQ(l.Core.Nodes().Root().Children.size(), 3u);
}

TEST_P(ProjectDialogDB, UsersListCommandRules) {
    const struct {
        const char* Name;
        // New and Delete go by the right to assign users to projects, and opening the user by
        // EditUsers. With two rows selected Delete is off while New stays on, since New does not
        // depend on the rows.
        THLRightSet Rights;
        bool Select2;     // a second row selected
        std::string User; // the focused row
        bool Delete, Edit, New;
    } cases[] = {
        {"assign and edit", {hlrights::AssignProjectToUser, hlrights::EditUsers}, false, kOther, true, true, true},
        {"no rights", {}, false, kOther, false, false, false},
        {"two selected", {hlrights::AssignProjectToUser}, true, kOther, false, false, true},
    };
    for (const auto& c : cases) {
        std::vector<std::string> rights(c.Rights.begin(), c.Rights.end());
        // Needed in each case: without it the list would hold Anna's own row only, and selecting
        // Bert would fail before the rules are reached.
        rights.emplace_back(hlprojectusersrights::SeeUsersOfCompany);
        LogIn(rights);
        TUsersList l(UsersListEnv(*this, fMe, Sys()), kMain);
        ASSERT_TRUE(l.List.SetSelectedUser_Nr(c.User)) << c.Name;
        // Adds Carl to the selection and leaves the focus on Bert, who is therefore named first in
        // the joined text below.
        if (c.Select2) l.Core.SetNodeState(l.Node(kThird), true, false);
        EXPECT_EQ(l.List.CheckEnabled(pmcupDelete), c.Delete) << c.Name;
        EXPECT_EQ(l.List.CheckEnabled(pmcupEdit), c.Edit) << c.Name;
        EXPECT_EQ(l.List.CheckEnabled(pmcupNew), c.New) << c.Name;
        EXPECT_EQ(l.List.SelectedUser_Nr(), c.Select2 ? c.User + ";" + kThird : c.User) << c.Name;
        EXPECT_FALSE(l.List.CommandVisible(pmcupNewTodo)) << "no task module";
        // Comes last, because it switches off New even for a user with the right. Each case builds
        // its own list, so the setting does not carry over.
        l.Core.ReadOnly = true;
        EXPECT_FALSE(l.List.CheckEnabled(pmcupNew)) << c.Name << ": read only";
    }
}

TEST_P(ProjectDialogDB, UsersListMenusEditsAndPricegroup) {
    Grant({hlprojectusersrights::SeeUsersOfCompany, hlrights::AssignProjectToUser, hlrights::EditUsers});
    TUsersList l(UsersListEnv(*this, fMe, Sys()), kMain);
    ASSERT_TRUE(l.List.SetSelectedUser_Nr(kOther));
    // the price-group column of an assignment row opens the price groups; another column the list's menu
    const std::optional<THLMenuItems> plain = l.List.ContextMenu(l.Core, hlcolupLastname);
    // An optional without a value and an empty menu are two different results, so both are ruled
    // out before the first item is read.
    ASSERT_TRUE(plain && !plain->empty());
    EXPECT_EQ(plain->front().Caption, "Mitarbeiter öffnen");
    const std::optional<THLMenuItems> prices = l.List.ContextMenu(l.Core, hlcolupPricegroup);
    ASSERT_TRUE(prices);
    for (const THLMenuItem& i : *prices) EXPECT_EQ(i.Command, pmcupSetPricegroup);
    // Selection and focus are cleared one after the other, since the menu goes by the focused row.
    // Without one the price group column gets the general menu.
    l.Core.ClearSelection(true);
    l.Core.SetFocusedKey(std::string());
    ASSERT_FALSE(l.List.ContextMenu(l.Core, hlcolupPricegroup)->empty());
    EXPECT_EQ(l.List.ContextMenu(l.Core, hlcolupPricegroup)->front().Caption, "Mitarbeiter öffnen")
        << "no assignment row focused";
    // the price group of the selected rows
    ASSERT_TRUE(l.List.SetSelectedUser_Nr(kOther));
    // Returns the number of rows changed. The cell then shows the name of the price group, while
    // the table holds its number.
    EXPECT_EQ(l.List.SetPricegroupOfSelected(HLDefaultPricegroupNr), 1);
    EXPECT_EQ(l.Node(kOther).Value(hlcolupPricegroup), HLGetPricegroupname(HLDefaultPricegroupNr, true, *C()));
    EXPECT_EQ(Text("select pricegroup_nr from userprojects where user_nr = :u and project_nr = :p",
                   P({{"u", kOther}, {"p", kMain}})),
              HLDefaultPricegroupNr);
    // in place: only the estimate and the progress, on the cell the user is on
    l.List.SetCurrentColumn(hlcolupLastname);
    // -1 means that the current cell cannot be edited. The answer depends on the column set just
    // before, so SetCurrentColumn has to come first.
    EXPECT_EQ(l.Core.EditColumn(l.Node(kOther)), -1);
    l.List.SetCurrentColumn(hlcolupProgress);
    EXPECT_EQ(l.Core.EditColumn(l.Node(kOther)), hlcolupProgress);
    // The text is entered without a sign and shown as "55%". The refused 101 leaves that value in
    // the cell and its reason in InputMessage.
    EXPECT_TRUE(l.Core.SetCellText(l.Node(kOther), hlcolupProgress, "55"));
    EXPECT_EQ(l.Node(kOther).Value(hlcolupProgress), "55%");
    EXPECT_FALSE(l.Core.SetCellText(l.Node(kOther), hlcolupProgress, "101"));
    EXPECT_EQ(l.List.InputMessage(), "Sie müssen einen Prozentsatz zwischen 0 und 100% eingeben.");
    EXPECT_EQ(l.Node(kOther).Value(hlcolupProgress), "55%") << "refused";
    l.Core.ReadOnly = true;
    EXPECT_EQ(l.Core.EditColumn(l.Node(kOther)), -1) << "read only";
}

TEST_P(ProjectDialogDB, UsersListAssignsAndRemoves) {
    const std::string fourth = Id(4);
    // Gets a last name, unlike the user of the same number in the test before, because the list is
    // checked by that column.
    Exec("insert into users (user_nr, shortcut, firstname, lastname, active, persnr) values (:nr, 'dora', 'dora', "
         "'dora', 1, 13)",
         P({{"nr", fourth}}));
    Commit();
    Grant({hlprojectusersrights::SeeUsersOfCompany, hlrights::AssignProjectToUser});
    THLProjectUsersListEnv env = UsersListEnv(*this, fMe, Sys());
    std::vector<std::string> asked;
    // Answers in place of the selection dialog and notes the project and caption it was called
    // with. The list is given it with env, so it has to be set before the list is built.
    env.PickUsers = [&](const std::string& project, const std::string& caption, const std::string&) {
        asked = {project, caption};
        return std::vector<std::string>{fourth};
    };
    TUsersList l(env, kSubA);
    // SetUp assigned users to kMain only, so a sub-project's list starts empty.
    EXPECT_TRUE(l.Core.Nodes().Empty());
    l.List.ExecutePopupmenuCommand(pmcupNew);
    EXPECT_EQ(asked, (std::vector<std::string>{kSubA, "Mitarbeiter zuordnen"}));
    EXPECT_EQ(l.Column(hlcolupLastname), (std::vector<std::string>{"dora"}));
    EXPECT_EQ(l.List.SelectedUser_Nr(), fourth) << "the assigned user selected";
    EXPECT_EQ(Count("select count(*) from userprojects where user_nr = :u and project_nr = :p and storniert is null",
                    P({{"u", fourth}, {"p", kMain}})),
              1)
        << "the main project's assignment as well";
    // removing: the question, then the row leaves
    fDialogs->Shown.clear();
    // One answer is enough: Dora is not the one logged in and is in charge of nothing, and kSubA
    // has no sub-projects, so none of the further questions applies.
    fDialogs->Answers = {HLDialogIdYes};
    l.List.ExecutePopupmenuCommand(pmcupDelete);
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_NE(fDialogs->Shown[0].find("Wollen Sie wirklich die Projektzuordnung des Mitarbeiters"), std::string::npos);
    EXPECT_TRUE(l.Core.Nodes().Empty());
}

} // namespace hl::test::projectdialog
