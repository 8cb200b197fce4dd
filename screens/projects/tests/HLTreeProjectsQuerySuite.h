/*
 * Each test starts from the rows SetUp writes and follows the list from its filters through
 * BuildSQL and the query to the tree, then on to the commands, drops, export, print and mail that
 * work on it. Results are checked as project numbers, as tree dumps or by counting in the tables.
 * Project n has the key Id(n), and Read turns keys back into numbers. TCoreList joins list,
 * binding and core. Rights come first, through LogIn or Grant, and the core has to read before a
 * node can be looked up.
 */
#pragma once
// The project list query on a database at the program's level: which projects each filter, visibility mode and
// workgroup mode returns and in which order, with the values bound and the macros and escapes rewritten for the
// kind. One test file per kind instantiates the suite.
#include "core/qdFuncsFiles.h"
#include "screens/projects/HLProjectsCommands.h"
#include "screens/projects/HLProjectsExport.h"
#include "screens/projects/HLProjectsItemChanged.h"
#include "screens/projects/HLProjectsPrint.h"
#include "screens/projects/HLProjectsRows.h"
#include "screens/projects/HLTreeProjects.h"
#include "screens/projects/HLTreeProjectsBase.h"

#include "core/HLFuncsPassword.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLFuncsUserFields.h"
#include "model/HLFuncsNotifications.h"
#include "model/prices/HLPrices.h"
#include "reporting/HLFRDocumentPrint.h"
#include "reporting/HLFRLayoutBuilder.h"
#include "reporting/engine/HLRPDataset.h"
#include "reporting/engine/HLRPRender.h"
#include "reporting/engine/tests/HLRPTestTools.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestSupport.h"
#include "tests/support/HLTestUserRights.h"
#include "tests/support/HLTestWorkgroupMode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace hl::test::projects {

using patchlevel::Id;

class ProjectsQueryDB : public patchlevel::PatchlevelDatabase {
public:
    // Public, as the cases' functions take the fixture.
    const std::string kEmpty{HLEmptyGuid};
    // The small numbers leave 20 to 29 to the projects, the range Read translates back. Some tests
    // write Id(5) or Id(6) directly for the clients kAlpha and kBeta, so a change here has to be
    // carried over there.
    const std::string kMe = Id(1), kOther = Id(2), kAlpha = Id(5), kBeta = Id(6), kType = Id(7), kGroup = Id(8);

    std::shared_ptr<THLDesktopContext> fContext = std::make_shared<THLDesktopContext>();
    // A reference into *fContext, which lists and environments share by pointer. LogIn and Grant
    // therefore assign to *fContext and do not replace the pointer: this reference stays valid,
    // and a list already built sees the new user.
    THLUserContext& fUser = fContext->User.Context();

    // I log in to the started program as the login reads me: my row's security level and main workgroup (the
    // fixture's group), my own rights group holding exactly the rights given, the settings the program read.
    void LogIn(const std::vector<std::string>& rights, int securitylevel = 2) {
        // P makes string values only, so the numeric level is added separately as an integer
        // Variant. The user's row is written before the context is read, because the login takes
        // level and main workgroup from it.
        THLDBParams p = P({{"me", kMe}, {"wg", kGroup}});
        p.Add("level", Variant(securitylevel));
        Exec("update users set securitylevel = :level, mainworkgroup_nr = :wg where user_nr = :me", p);
        SetOwnRights(C(), kMe, rights);
        *fContext = fStart->Context(kMe);
    }
    // A right given to my rights group; I log in again.
    void Grant(const std::vector<std::string>& rights) {
        // Adds to the rights already held, while LogIn replaces them. Use LogIn where a test needs
        // an exact set, and Grant where an earlier right has to stay in force.
        GrantRights(C(), kMe, rights);
        *fContext = fStart->Context(kMe);
    }

protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or a fatal failure inside the called function ends that function, not this one.
        // Without the return, the inserts below would run without a usable database.
        if (IsSkipped() || HasFatalFailure()) return;
        // Inserts the row only if its key is not there yet, so a database that already has its
        // placeholder rows does not get a second one with the same key.
        const auto ensure = [this](const std::string& table, const std::string& key, const std::string& insert) {
            if (Count("select count(*) from " + table + " where " + key + " = :nr", P({{"nr", kEmpty}})) == 0)
                Exec(insert, P({{"nr", kEmpty}}));
        };
        // The placeholders are marked as deleted with storniert, so that the rows exist for joins
        // without being clients or projects of their own.
        ensure("clients", "client_nr", "insert into clients (client_nr, storniert) values (:nr, :now)");
        ensure("projecttypes", "projecttype_nr", "insert into projecttypes (projecttype_nr) values (:nr)");
        // A project that is its own parent is a main project. The placeholder follows this rule
        // too, and the tests rely on it when they look for main projects with project_nr =
        // parent_project_nr.
        ensure("projects", "project_nr",
               "insert into projects (project_nr, parent_project_nr, storniert) values (:nr, :nr, :now)");
        // The placeholder client sorts first on every kind (a null name would not).
        Exec("update clients set clientname = '', active = 1 where client_nr = :nr", P({{"nr", kEmpty}}));
        for (const auto& [nr, shortcut] : {std::pair{kMe, "anna"}, std::pair{kOther, "bert"}})
            Exec("insert into users (user_nr, shortcut, firstname) values (:nr, :s, :s)",
                 P({{"nr", nr}, {"s", shortcut}}));
        Exec("insert into clients (client_nr, clientname, active) values (:nr, 'Alpha', 1)", P({{"nr", kAlpha}}));
        Exec("insert into clients (client_nr, clientname, active) values (:nr, 'Beta', 0)", P({{"nr", kBeta}}));
        Exec("insert into projecttypes (projecttype_nr, typename) values (:nr, 'Typ')", P({{"nr", kType}}));
        // N equal to Parent makes a main project, so 22 and 23 are the sub-projects of 21. Their
        // Order of 2 and 1 puts Keller before Dach, against the alphabet, which tells manual order
        // from name order. The others each fail one condition or none: 24 is archived, 25 deleted,
        // 26 needs level 4, and 28 hangs on the placeholder client.
        const struct {
            int N, Parent;
            std::string Client, Name, Number, Type;
            int State, Priority, Accountmode, Order, Level, Estimated, Needed, Timeaccount;
            const char* Flags; // a: archived, d: deleted
            std::string InCharge, Workgroup;
        } projects[] = {
            {21, 21, kAlpha, "Bau", "P-21", kType, 0, 3, 2, 0, 0, 600, 300, 1, "", kOther, kGroup},
            {22, 21, kAlpha, "Dach", "P-22", kEmpty, 1, 0, 1, 2, 0, 0, 60, 1, "", kOther, ""},
            {23, 21, kAlpha, "Keller", "P-23", kEmpty, 0, 2, 0, 1, 0, 0, 60, 1, "", kMe, ""},
            {24, 24, kAlpha, "Alt", "P-24", kEmpty, 3, 3, 2, 0, 0, 0, 0, 0, "a", kOther, ""},
            {25, 25, kAlpha, "Weg", "P-25", kEmpty, 0, 3, 2, 0, 0, 0, 0, 0, "d", kOther, ""},
            {26, 26, kBeta, "Geheim", "B-2", kEmpty, 0, 3, 2, 0, 4, 0, 0, 0, "", kOther, ""},
            {27, 27, kBeta, "Beta-Projekt", "B-1", kEmpty, 0, 3, 2, 0, 0, 0, 0, 1, "", kOther, ""},
            {28, 28, kEmpty, "Ohne", "X-9", kEmpty, 0, 3, 2, 0, 0, 0, 0, 0, "", kOther, ""},
        };
        for (const auto& p : projects) {
            THLDBParams v = P({{"nr", Id(p.N)},
                               {"parent", Id(p.Parent)},
                               {"client", p.Client},
                               {"name", p.Name},
                               {"number", p.Number},
                               {"type", p.Type},
                               {"incharge", p.InCharge},
                               {"wg", p.Workgroup.empty() ? kEmpty : p.Workgroup}});
            // The numbers are bound as integers under short names. The name "lvl" is added for
            // each project, although the statement mentions it only when the level is not 0.
            for (const auto& [name, value] :
                 {std::pair{"state", p.State}, std::pair{"prio", p.Priority}, std::pair{"acc", p.Accountmode},
                  std::pair{"ord", p.Order}, std::pair{"lvl", p.Level}, std::pair{"est", p.Estimated},
                  std::pair{"need", p.Needed}, std::pair{"ta", p.Timeaccount}})
                v.Add(name, Variant(value));
            const std::string flags = p.Flags;
            // A level of 0 is written as null, so every project but 26 has no level at all. The
            // archive and deletion times depend on the flag letters in the same way: the current
            // time if the letter is there, null if not.
            Exec(std::string("insert into projects (project_nr, parent_project_nr, client_nr, projectname, "
                             "projectnumber, projecttype_nr, state, priority, accountmode, subprojectorder, "
                             "securitylevel, minutesestimated, minutesneeded, timeaccount, user_nr, "
                             "created_workgroup_nr, maincontact_nr, archived, storniert) values (:nr, :parent, "
                             ":client, :name, :number, :type, :state, :prio, :acc, :ord, ") +
                     (p.Level == 0 ? "null" : ":lvl") + ", :est, :need, :ta, :incharge, :wg, :emptyguid, " +
                     (flags.find('a') != std::string::npos ? ":now" : "null") + ", " +
                     (flags.find('d') != std::string::npos ? ":now" : "null") + ")",
                 v);
        }
        // Both assignments of project 27 are removed, but only 45 has booked minutes. The list of
        // all users still shows 27 because of those 30 minutes, while the list of kMe leaves it
        // out, as assignment 44 has none.
        const struct {
            int N;
            std::string User;
            int Project, Minutes;
            bool Removed;
        } assignments[] = {{41, kMe, 21, 0, false},
                           {42, kMe, 22, 15, false},
                           {43, kOther, 23, 0, false},
                           {44, kMe, 27, 0, true},
                           {45, kOther, 27, 30, true}};
        for (const auto& a : assignments) {
            THLDBParams v = P({{"nr", Id(a.N)}, {"u", a.User}, {"p", Id(a.Project)}});
            v.Add("m", Variant(a.Minutes));
            Exec(std::string("insert into userprojects (userproject_nr, user_nr, project_nr, minutesneeded, "
                             "storniert) values (:nr, :u, :p, :m, ") +
                     (a.Removed ? ":now" : "null") + ")",
                 v);
        }
        // One time entry each for 22 (5 March 2024) and 23 (10 January 2024). The range filter
        // finds the first. "Idle since 1 February" finds 23 alone, so a project without any entry
        // does not count as idle.
        const struct {
            int N, Project, Month, Day;
            std::string User;
        } times[] = {{61, 22, 3, 5, kMe}, {62, 23, 1, 10, kOther}};
        for (const auto& t : times) {
            THLDBParams v = P({{"nr", Id(t.N)}, {"u", t.User}, {"p", Id(t.Project)}});
            v.SetDateTime("from", EncodeDateTime(2024, t.Month, t.Day, 8, 0, 0));
            Exec("insert into times (times_nr, user_nr, project_nr, todo_nr, fromtime, tilltime, minutesneeded) "
                 "values (:nr, :u, :p, :emptyguid, :from, :from, 60)",
                 v);
        }
        // The workgroup has kMe as its member and the projects 21 and 23. Project 22 is left out
        // on purpose: it shows that a sub-project does not come in through its main project's
        // workgroup.
        Exec("insert into workgroups (workgroup_nr) values (:nr)", P({{"nr", kGroup}}));
        Exec("insert into workgroupusers (workgroupuser_nr, workgroup_nr, user_nr) values (:nr, :wg, :u)",
             P({{"nr", Id(71)}, {"wg", kGroup}, {"u", kMe}}));
        for (const auto& [nr, project] : {std::pair{72, 21}, std::pair{73, 23}})
            Exec("insert into workgroupprojects (workgroupproject_nr, workgroup_nr, project_nr) values (:nr, :wg, :p)",
                 P({{"nr", Id(nr)}, {"wg", kGroup}, {"p", Id(project)}}));
        // The data is committed before the program start looks at the database, and fStart has to
        // exist before LogIn, which asks it for the user's context.
        Commit();
        fStart = std::make_unique<TProgramStart>(*C());
        LogIn({hlrights::SeeProjectsOfCompany});
    }
    void TearDown() override {
        // The program start was built on the connection, so it has to go before the base class
        // takes the database down.
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }
    std::unique_ptr<TProgramStart> fStart;

    // Builds string parameters only. Integers are added afterwards with Add and a Variant, dates
    // with SetDateTime.
    static THLDBParams P(std::initializer_list<std::pair<const char*, std::string>> values) {
        THLDBParams p;
        for (const auto& [name, value] : values) p.Add(name, Variant(value));
        return p;
    }

    // Display names for the two users of the fixture, and nothing for others. They differ from the
    // shortcuts in the table by the capital letter, so an output shows its source: the tree takes
    // its names from here, the menus from the users table.
    std::optional<THLProjectsUser> UserOf(const std::string& nr) const {
        if (nr == kMe) return THLProjectsUser{"Anna", true};
        if (nr == kOther) return THLProjectsUser{"Bert", true};
        return std::nullopt;
    }
    // Project states are all reported as active, and the kind comes from the parameter of the
    // test. What is not set here keeps the default of THLProjectsEnvironment.
    THLProjectsEnvironment Environment() {
        THLProjectsEnvironment env;
        env.Context = fContext;
        env.Kind = GetParam();
        env.ProjectstateActive = [](int) { return true; };
        return env;
    }
    // The list on the list core, every project visible.
    struct TCoreList {
        // Declared in the order of use: the binding refers to List and the core gets a pointer to
        // Binding, so they are built in this order and destroyed in reverse. For the same reason
        // an object of this type must not be moved or copied.
        TqdHLTreeProjectsBase List;
        THLProjectsListBinding Binding;
        TqdHLListCore Core;
        // set: applied after the list is initialised; env: to its environment before.
        TCoreList(ProjectsQueryDB& t, const std::function<void(TqdHLTreeProjectsBase&)>& set,
                  const std::function<void(THLProjectsEnvironment&)>& env = {})
            : List(EnvironmentOf(t, env)), Binding(List, UsersOf(t)) {
            // Connection and definition have to be in place before Initialize. The visibility is
            // set to all projects after it, and set comes last, so a test can still choose another
            // visibility or its own options.
            Core.Connection = t.C();
            Core.SetDefinition(&Binding);
            Core.Initialize();
            Core.SetVisibilitymode(hlvmAll);
            if (set) set(List);
        }
        static THLProjectsRowServices UsersOf(ProjectsQueryDB& t) {
            THLProjectsRowServices services;
            services.User = [&t](const std::string& nr) { return t.UserOf(nr); };
            return services;
        }
        // Static, like UsersOf, because both run in the constructor's initialiser list, before
        // there is a list. They may use only the database fixture passed in.
        static THLProjectsEnvironment EnvironmentOf(ProjectsQueryDB& t,
                                                    const std::function<void(THLProjectsEnvironment&)>& env) {
            THLProjectsEnvironment e = t.Environment();
            if (env) env(e);
            return e;
        }
    };

    // The project numbers (Id(n) -> n) the list query returns, in its order.
    std::vector<int> Read(TqdHLTreeProjectsBase& list, const std::string& guid_nr = std::string()) {
        // With guid_nr the query is narrowed to that project, without it the whole list is read.
        // Text and values belong together and have to be taken from the same THLListSQL.
        const THLListSQL sql = list.BuildSQL(guid_nr);
        THLADQuery q(C());
        q.SQL = sql.SQL;
        q.Params = sql.Params;
        std::vector<int> found;
        // A statement the database refuses is reported with its full text, and the numbers found
        // so far are returned. The caller's loop then goes on with its next case.
        try {
            q.Open();
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what() << "\n" << sql.SQL;
            return found;
        }
        for (; !q.Eof(); q.Next()) {
            const std::string nr = q.FieldByName("project_nr").AsString();
            // Translates a key back by trying Id(20) to Id(29), and other keys are passed over. A
            // project that the query returns twice is also listed twice, so a join that multiplies
            // rows makes the comparison fail.
            for (int n = 20; n < 30; ++n)
                if (Id(n) == nr) found.push_back(n);
        }
        return found;
    }
};

TEST_P(ProjectsQueryDB, FiltersVisibilityAndOrder) {
    if (IsSkipped()) GTEST_SKIP();
    using L = TqdHLTreeProjectsBase;
    // Env changes the environment before the list is constructed from it, Set works on the
    // finished list. Either may be empty and is then skipped.
    const struct {
        const char* Name;
        std::function<void(ProjectsQueryDB&, THLProjectsEnvironment&)> Env; // before construction
        std::function<void(ProjectsQueryDB&, L&)> Set;
        // The order counts as well as the numbers. Without a filter: 28 under the placeholder
        // client, then Alpha with 21 and its sub-projects 23 (position 1) and 22 (position 2),
        // then 27 of Beta. Missing are 24 (archived), 25 (deleted) and 26 (level 4 against the
        // user's 2).
        std::vector<int> Expected;
    } cases[] = {
        // Clients by name (the placeholder first), main project before its sub-projects in their order.
        {"no filter", {}, {}, {28, 21, 23, 22, 27}},
        {"main projects only", {}, [](auto&, L& l) { l.SetOptionsExt({hlpoMainprojectsOnly}); }, {28, 21, 27}},
        {"master client", {}, [](auto& t, L& l) { l.MasterClient_Nr = t.kAlpha; }, {21, 23, 22}},
        {"master main project", {}, [](auto&, L& l) { l.MasterParentProject_Nr = Id(21); }, {21, 23, 22}},
        {"state paused", {}, [](auto&, L& l) { l.FilterStatus = {1}; }, {22}},
        {"all states", {}, [](auto&, L& l) { l.FilterStatus = {kHLProjectStateAll}; }, {28, 21, 23, 22, 27}},
        {"archived state", {}, [](auto&, L& l) { l.FilterStatus = {kHLProjectStateArchived}; }, {24}},
        {"archived shown",
         {},
         [](auto&, L& l) { l.SetOptionsExt({hlpoShowArchivedProjects}); },
         {28, 24, 21, 23, 22, 27}},
        {"deleted only", {}, [](auto&, L& l) { l.SetOptionsExt({hlpoShowStornierteProjectsOnly}); }, {25}},
        {"priority",
         {},
         [](auto&, L& l) {
             // Matches 22 with priority 0 and 23 with priority 2. They come out as 23, 22, because
             // the filter does not change the order of the sub-projects.
             l.FilterPriority = {hlpriASAP, hlpriHigh};
         },
         {23, 22}},
        {"internal only", {}, [](auto&, L& l) { l.FilterAccountMode = hlfamInternalOnly; }, {22}},
        {"not billed", {}, [](auto&, L& l) { l.FilterAccountMode = hlfamNone; }, {23}},
        {"project type", {}, [](auto& t, L& l) { l.FilterProjectType_Nr = t.kType + ";kein"; }, {21}},
        {"without type", {}, [](auto&, L& l) { l.FilterProjectType_Nr = kHLProjecttypeWithoutType; }, {28, 23, 22, 27}},
        {"active clients", {}, [](auto&, L& l) { l.SetOptionsExt({hlpoShowActiveClientsOnly}); }, {28, 21, 23, 22}},
        {"name text", {}, [](auto&, L& l) { l.FilterText = "dach"; }, {22}},
        {"name or main project's name", {}, [](auto&, L& l) { l.FilterText = "b*u"; }, {21, 23, 22}},
        {"either term", {}, [](auto&, L& l) { l.FilterText = "dach ODER keller"; }, {23, 22}},
        {"number",
         {},
         [](auto&, L& l) {
             // The star is needed here: a project number is searched without surrounding
             // wildcards, unlike the project name, where "dach" alone finds a match.
             l.FilterText = "X-*";
             l.FilterSearchField = hlsfprProjectnumber;
         },
         {28}},
        {"client name",
         {},
         [](auto&, L& l) {
             // Finds the client Beta by part of its name. Of its two projects only 27 comes back,
             // since the security level still holds beside a text filter.
             l.FilterText = "bet";
             l.FilterSearchField = hlsfprClientname;
         },
         {27}},
        {"higher level",
         {},
         [](auto& t, L&) { t.LogIn({hlrights::SeeProjectsOfCompany}, 4); },
         {28, 21, 23, 22, 27, 26}},
        {"record limit", {}, [](auto&, L& l) { l.LimitRecordCount = 2; }, {28, 21}},
        {"estimate used", {}, [](auto&, L& l) { l.SetGroupBy(hlgbprProgress_target); }, {21}},
        {"sorted by number", {}, [](auto&, L& l) { l.SortColumn = vtcProjectnumber; }, {27, 21, 22, 23, 28}},
        {"entries in a range",
         {},
         [](auto&, L& l) {
             // The entry of project 22 lies at 8:00 on the last day of the range and is found, so
             // the end date counts with its whole day.
             l.FilterLastTimestampAfter = hlftsUserdefined;
             l.FilterLastTimestampAfterDateFrom = EncodeDate(2024, 3, 1);
             l.FilterLastTimestampAfterDateTill = EncodeDate(2024, 3, 5);
         },
         {22}},
        {"range before the entry",
         {},
         [](auto&, L& l) {
             // The range now ends one day before the entry, and the result is empty. Compared with
             // the case above, this fixes the upper limit to the day.
             l.FilterLastTimestampAfter = hlftsUserdefined;
             l.FilterLastTimestampAfterDateFrom = EncodeDate(2024, 3, 1);
             l.FilterLastTimestampAfterDateTill = EncodeDate(2024, 3, 4);
         },
         {}},
        {"one range date only",
         {},
         [](auto&, L& l) {
             // With the end date missing, the filter is not applied at all: the result is the same
             // five projects as without a filter, not the ones booked since 1 March.
             l.FilterLastTimestampAfter = hlftsUserdefined;
             l.FilterLastTimestampAfterDateFrom = EncodeDate(2024, 3, 1);
         },
         {28, 21, 23, 22, 27}},
        {"idle since", {}, [](auto&, L& l) { l.FilterDateNoTimestampAfter = EncodeDate(2024, 2, 1); }, {23}},
        // Assignment rows: own assignments, every user's, a removed one with booked minutes still listed.
        {"own assignments", {}, [](auto&, L& l) { l.Visibilitymode = hlvmOwn; }, {21, 22}},
        {"all users", {}, [](auto&, L& l) { l.SetOptionsExt({hlpoShowUsers}); }, {21, 23, 22, 27}},
        {"master user", {}, [](auto& t, L& l) { l.SetMasterUser_Nr(t.kOther); }, {23}},
        {"assigned projects only", {}, [](auto& t, L&) { t.LogIn({}); }, {21, 22}},
        {"in charge",
         [](auto&, THLProjectsEnvironment& e) { e.UseProjectAssignments = false; },
         [](auto& t, L& l) {
             // The login comes after the list was built and still counts, because the list looks
             // into the shared context. Project 23 is the one that has kMe in charge.
             t.LogIn({hlrights::SeeProjectsOfCompany, hlrights::ProjectLeaderSeesOwnProjects});
             l.Visibilitymode = hlvmInChargeOfProject;
         },
         {23}},
        {"assigned workgroups",
         [](auto&, THLProjectsEnvironment& e) { e.WorkgroupMode = hlwmMultiWorkgroup; },
         [](auto& t, L& l) {
             // This login has no right to the company's projects, so what is listed comes from the
             // workgroup alone: 21 and 23, the two that SetUp assigned to kGroup.
             t.LogIn({hlrights::SeeProjectsOfAssignedWorkgroups});
             l.Visibilitymode = hlvmWorkgroup;
         },
         {21, 23}},
        {"master workgroup",
         [](auto&, THLProjectsEnvironment& e) { e.WorkgroupMode = hlwmMultiWorkgroup; },
         [](auto& t, L& l) { l.MasterWorkgroup_Nr = t.kGroup; },
         {21, 23}},
        {"master workgroup, workgroups off", {}, [](auto& t, L& l) { l.MasterWorkgroup_Nr = t.kGroup; }, {21, 23}},
        {"single workgroup",
         [](auto&, THLProjectsEnvironment& e) { e.WorkgroupMode = hlwmSingleworkgroup; },
         [](auto&, L& l) { l.Visibilitymode = hlvmOwn; },
         {21}},
        {"single workgroup, all",
         [](auto&, THLProjectsEnvironment& e) { e.WorkgroupMode = hlwmSingleworkgroup; },
         {},
         {28, 21, 23, 22, 27}},
    };
    // the workgroups module on as the settings dialog writes it
    fStart->WriteSystemSettings([](TSysConfiguration& s) { s.ModuleActiveWorkgroups = true; });
    for (const auto& c : cases) {
        // Some cases log in with other rights or another level. The standard login is repeated at
        // the start of each case, so that none of this reaches the next one.
        LogIn({hlrights::SeeProjectsOfCompany});
        THLProjectsEnvironment env;
        env.Context = fContext;
        env.Kind = GetParam();
        env.ProjectstateActive = [](int) { return true; };
        if (c.Env) c.Env(*this, env);
        // The workgroup leaders' conditions follow the system settings: the database's mode is the list's (the
        // workgroup modes run on the kinds that have them).
        if (!WriteWorkgroupMode(*C(), env.WorkgroupMode)) continue;
        // Built only after the workgroup mode was written, so list and database start from the
        // same mode. Kinds that cannot take the mode have left the loop before this line.
        TqdHLTreeProjectsBase list(env);
        if (c.Set) c.Set(*this, list);
        EXPECT_EQ(Read(list), c.Expected) << c.Name;
    }
}

// The rows of the list query as a tree (client, main project, sub-project, group, user and total rows).
TEST_P(ProjectsQueryDB, TreeOfRows) {
    if (IsSkipped()) GTEST_SKIP();
    using L = TqdHLTreeProjectsBase;
    const struct {
        const char* Name;
        std::function<void(L&)> Set;
        // Dump format: G group, C client, M main project with sub-projects below it, P project, U
        // user, T total, and the minutes after the bar. Bau has 420 = 300 + 60 + 60 in the plain
        // list. Grouped by state it has 360, because Dach stands in another group and its 60
        // minutes stay there.
        std::string Expected;
    } cases[] = {
        {"clients, main and sub-projects",
         {},
         "P Ohne |0\n"
         "C Alpha\n"
         "  M Bau |420\n"
         "    P Keller |60\n"
         "    P Dach |60\n"
         "C Beta\n"
         "  P Beta-Projekt |0\n"
         "T\n"},
        {"grouped by state", [](L& l) { l.SetGroupBy(hlgbprStatus); },
         "G Aktiv\n"
         "  P Ohne |0\n"
         "  C Alpha\n"
         "    M Bau |360\n"
         "  P Keller |60\n"
         "  C Beta\n"
         "    P Beta-Projekt |0\n"
         "G Pausiert\n"
         "  C Alpha\n"
         "    P Bau \xC2\xBB Dach |60\n"
         "T\n"},
        {"users", [](L& l) { l.SetOptionsExt({hlpoShowUsers}); },
         "C Alpha\n"
         "  M Bau |15\n"
         "    U Anna |0\n"
         "    P Keller |0\n"
         "      U Bert |0\n"
         "    P Dach |15\n"
         "      U Anna |15\n"
         "C Beta\n"
         "  P Beta-Projekt |30\n"
         "    U Bert |30\n"},
        {"sorted by a column: flat",
         [](L& l) {
             l.SortColumn = vtcProjectnumber;
             // Replaces the default options and with them the footer, so this dump ends without a
             // "T" row. The same happens in the case with users, where only hlpoShowUsers is set.
             l.SetOptionsExt({});
         },
         "P Beta \xC2\xBB [B-1] Beta-Projekt |0\n"
         "P Alpha \xC2\xBB [P-21] Bau |300\n"
         "P Alpha \xC2\xBB Bau \xC2\xBB [P-22] Dach |60\n"
         "P Alpha \xC2\xBB Bau \xC2\xBB [P-23] Keller |60\n"
         "P [X-9] Ohne |0\n"},
    };
    for (const auto& c : cases) {
        TqdHLTreeProjectsBase list(Environment());
        if (c.Set) c.Set(list);
        // Must come after the case has set its options, as the text and the values are made from
        // the state of the list at this moment.
        const THLListSQL sql = list.BuildSQL();
        THLADQuery q(C());
        q.SQL = sql.SQL;
        q.Params = sql.Params;
        ASSERT_NO_THROW(q.Open()) << sql.SQL;
        THLTreeNodes nodes;
        THLProjectsRowServices services;
        services.User = [this](const std::string& nr) { return UserOf(nr); };
        // The builder keeps working on the nodes given here and decides about parents row by row.
        // It relies on the order of the query, so the rows have to be added as they come.
        THLProjectsTreeBuilder builder(list, nodes, services);
        for (; !q.Eof(); q.Next()) builder.AddItem(q);
        // Called for every case, though the row appears only where the footer option is set.
        builder.AddTotalRow();
        EXPECT_EQ(HLProjectsTreeDump(nodes), c.Expected) << c.Name;
        // The same rows read by the list core through the binding (its header sorts by the first column).
        if (list.SortColumn > 0) continue;
        // The second path to the same tree: the core builds the query and feeds the rows through
        // the binding. The expected text is shared, so a difference between the two paths shows at
        // once.
        TCoreList core(*this, c.Set);
        EXPECT_TRUE(core.Core.Read()) << c.Name;
        EXPECT_EQ(HLProjectsTreeDump(core.Core.Nodes()), c.Expected) << c.Name << " (list core)";
    }
}

// One project read again after a change: its row is updated in place and moves to the end of its new group (the
// list sorts afterwards), the group it left empty goes; a project the list no longer shows loses its row.
TEST_P(ProjectsQueryDB, OneProjectRefreshed) {
    if (IsSkipped()) GTEST_SKIP();
    THLProjectsEnvironment env;
    env.Context = fContext;
    env.Kind = GetParam();
    env.ProjectstateActive = [](int) { return true; };
    TqdHLTreeProjectsBase list(env);
    list.SetGroupBy(hlgbprStatus);
    THLTreeNodes nodes;
    // No row services are needed, since this list shows no user rows and so never asks for a
    // user's name.
    THLProjectsTreeBuilder builder(list, nodes, {});
    // The query lives only during the call, so whatever needs its rows has to happen inside use.
    // With an empty number the whole list is read, otherwise one project.
    const auto open = [&](const std::string& nr, const std::function<void(THLADQuery&)>& use) {
        const THLListSQL sql = list.BuildSQL(nr);
        THLADQuery q(C());
        q.SQL = sql.SQL;
        q.Params = sql.Params;
        q.Open();
        use(q);
    };
    open("", [&](THLADQuery& q) {
        for (; !q.Eof(); q.Next()) builder.AddItem(q);
    });
    // A copy, because builder.Counts goes on changing. The check after the refresh shows that a
    // project read again is not counted a second time.
    const THLProjectsCounts before = builder.Counts;
    Exec("update projects set state = 0, projectname = 'Dachboden' where project_nr = :nr", P({{"nr", Id(22)}}));
    Commit();
    // Held across the refresh on purpose. RefreshProject has to return this very node, so that
    // selections and pointers to the row survive the change of its group.
    const THLTreeNode* dach = nodes.Find(Id(22));
    open(Id(22), [&](THLADQuery& q) { EXPECT_EQ(builder.RefreshProject(q, Id(22)), dach); });
    // Dach was the only project in "G Pausiert", so that group and the client row in it are gone.
    // The row now stands at the end of "G Aktiv", and Bau still shows 360. There is no total row,
    // as AddTotalRow was not called.
    EXPECT_EQ(HLProjectsTreeDump(nodes), "G Aktiv\n"
                                         "  P Ohne |0\n"
                                         "  C Alpha\n"
                                         "    M Bau |360\n"
                                         "  P Keller |60\n"
                                         "  C Beta\n"
                                         "    P Beta-Projekt |0\n"
                                         "  P Dachboden |60\n");
    EXPECT_EQ(builder.Counts.Projects, before.Projects);
    // Once deleted, project 27 no longer meets the list's conditions. The query for it returns
    // nothing, which RefreshProject takes as the sign to remove the row and return null.
    Exec("update projects set storniert = :now where project_nr = :nr", P({{"nr", Id(27)}}));
    Commit();
    open(Id(27), [&](THLADQuery& q) { EXPECT_EQ(builder.RefreshProject(q, Id(27)), nullptr); });
    EXPECT_EQ(nodes.Find(Id(27)), nullptr);
    EXPECT_EQ(nodes.Find(Id(6)), nullptr); // its client row went with it
}

// Asking for one project adds a condition and lifts none of the others: project 22 is found, while
// the archived 24 gives an empty result even when asked for by its number.
TEST_P(ProjectsQueryDB, OneProjectReadAgain) {
    if (IsSkipped()) GTEST_SKIP();
    THLProjectsEnvironment env;
    env.Context = fContext;
    env.Kind = GetParam();
    TqdHLTreeProjectsBase list(env);
    EXPECT_EQ(Read(list, Id(22)), std::vector<int>{22});
    EXPECT_EQ(Read(list, Id(24)), std::vector<int>{}); // archived: the list's conditions still hold
}

// The list on the list core: the rule of its read, and the broadcast refreshing one project in place and removing a
// deleted one.
TEST_P(ProjectsQueryDB, ListCoreReadAndBroadcast) {
    if (IsSkipped()) GTEST_SKIP();
    // The list is made on the heap since its members refer to each other and the object must stay
    // in place.
    const auto make = [this] { return std::make_unique<TCoreList>(*this, nullptr); };
    // Without a logged-in user, or without a master when the list shows nothing without one, no read.
    {
        auto list = make();
        // Now a read is refused until the list has a master. Read returns false and leaves the
        // nodes empty. Once a client is given, his three projects 21, 22 and 23 are counted.
        list->Binding.DisplayDataWithoutMaster = false;
        EXPECT_FALSE(list->Core.Read());
        EXPECT_TRUE(list->Core.Nodes().Empty());
        list->List.MasterClient_Nr = kAlpha;
        EXPECT_TRUE(list->Core.Read());
        EXPECT_EQ(list->Binding.Counts.Projects, 3);
        // The user is cleared in the shared context, so it affects every list of this test. The
        // number has to be put back before the second half, which reads again.
        fUser.UserNr.clear();
        EXPECT_FALSE(list->Core.Read());
        fUser.UserNr = kMe;
    }

    auto list = make();
    ASSERT_TRUE(list->Core.Read());
    // Kept to compare after the broadcast: the update has to reach this node and not put a new one
    // in its place.
    const THLTreeNode* dach = list->Core.Nodes().Find(Id(22));
    ASSERT_NE(dach, nullptr);
    THLProjectsItemChangedReceiver receiver(list->Core, list->Binding);
    Exec("update projects set projectname = 'Dachboden', minutesneeded = 90 where project_nr = :nr",
         P({{"nr", Id(22)}}));
    Commit();
    // This state asks for two things, the refresh of the row and its selection. Both are checked,
    // the second on the node kept from before.
    THLItemChangedState state = hlicsUpdateAndSelect;
    receiver.ItemChanged(hlitProject, state, Id(22), std::string(), nullptr);
    EXPECT_EQ(list->Core.Nodes().Find(Id(22)), dach); // the same row, read again in place
    EXPECT_TRUE(dach->Selected);
    Exec("update projects set storniert = :now where project_nr = :nr", P({{"nr", Id(27)}}));
    Commit();
    // Deleting goes by the key alone. Beta had no other listed project, so the dump below has lost
    // its client row too, and Bau still shows 420 although Dachboden now has 90 minutes.
    state = hlicsDelete;
    receiver.ItemChanged(hlitProject, state, Id(27), std::string(), nullptr);
    // A main project that takes times keeps the minutes its sub-projects had at the read.
    EXPECT_EQ(HLProjectsTreeDump(list->Core.Nodes()), "P Ohne |0\n"
                                                      "C Alpha\n"
                                                      "  M Bau |420\n"
                                                      "    P Keller |60\n"
                                                      "    P Dachboden |90\n"
                                                      "T\n");
}

// Clients without a listed project follow the projects at root level: those the user created, or with the right to
// see clients without projects every active one the user has no assignment under.
TEST_P(ProjectsQueryDB, ClientsWithoutProjects) {
    if (IsSkipped()) GTEST_SKIP();
    // Two active clients without projects, which differ in their creator. Without the extra right
    // kMe gets only Gamma, which he created. With it Delta comes too, placed before Gamma by name.
    for (const auto& [nr, name, creator] : {std::tuple{Id(9), "Gamma", kMe}, std::tuple{Id(10), "Delta", kOther}})
        Exec("insert into clients (client_nr, clientname, active, creator_nr) values (:nr, :name, 1, :creator)",
             P({{"nr", nr}, {"name", name}, {"creator", creator}}));
    Commit();
    const struct {
        const char* Name;
        std::set<std::string> Rights;
        std::string Tail;
        int Count;
    } cases[] = {
        {"created by the user", {hlrights::SeeProjectsOfCompany}, "C Beta\n  P Beta-Projekt |0\nC Gamma\nT\n", 1},
        {"with the right to see them",
         {hlrights::SeeProjectsOfCompany, hlrights::ClientsVisibleWithoutProject},
         "C Beta\n  P Beta-Projekt |0\nC Delta\nC Gamma\nT\n",
         2},
    };
    for (const auto& c : cases) {
        // The rights are replaced for each case, so the second one does not depend on what the
        // first one held.
        LogIn(std::vector<std::string>(c.Rights.begin(), c.Rights.end()));
        TCoreList list(*this, [](TqdHLTreeProjectsBase& l) {
            // The footer is named again because the set replaces the default options. Without it
            // the "T" line at the end of the expected text would be missing.
            l.SetOptionsExt({hlpoShowFooter, hlpoShowClientsWithoutProjects});
        });
        ASSERT_TRUE(list.Core.Read()) << c.Name;
        const std::string dump = HLProjectsTreeDump(list.Core.Nodes());
        // Guards the subtraction below: the sizes are unsigned, so a dump shorter than the
        // expected tail would give a huge start position and substr would throw.
        ASSERT_GE(dump.size(), c.Tail.size()) << dump;
        EXPECT_EQ(dump.substr(dump.size() - c.Tail.size()), c.Tail) << c.Name << "\n" << dump;
        EXPECT_EQ(list.Binding.Counts.ClientsNoProjects, c.Count) << c.Name;
    }
}

// The project manager's check boxes: the projects on the master user's menu are checked, a client shows the state
// of its rows.
TEST_P(ProjectsQueryDB, ProjectManagerCheckBoxes) {
    if (IsSkipped()) GTEST_SKIP();
    // Assignment 42 joins kMe to project 22, so Dach is the one project on his menu. The check
    // boxes are read from the assignment, not from the project.
    Exec("update userprojects set menuitem = 1 where userproject_nr = :nr", P({{"nr", Id(42)}}));
    Commit();
    TCoreList list(*this, [this](TqdHLTreeProjectsBase& l) {
        // Mode and master user are both set before the read, which fills the check states. The
        // master user also limits the list to 21 and 22, the projects he is assigned to.
        l.CheckboxMode = hlcbmProjectManager;
        l.SetMasterUser_Nr(kMe);
    });
    ASSERT_TRUE(list.Core.Read());
    // Collects the last three characters of each key with the check state, in tree order and
    // without the total row. Expected are the client as mixed, since one of its projects is
    // checked and one is not, then 21 unchecked and 22 checked.
    std::string states;
    for (const THLTreeNode* n : list.Core.Nodes().All())
        if (n->Kind != ntProjectTotal)
            states += n->Key.substr(n->Key.size() - 3) + "=" + std::to_string(n->CheckState) + " ";
    EXPECT_EQ(states, Id(5).substr(Id(5).size() - 3) + "=" + std::to_string(csMixedNormal) + " " +
                          Id(21).substr(Id(21).size() - 3) + "=" + std::to_string(csUncheckedNormal) + " " +
                          Id(22).substr(Id(22).size() - 3) + "=" + std::to_string(csCheckedNormal) + " ");
}

// Deleting the selected projects: only those the user may delete, all in one transaction (a failure deletes none);
// a setter writes every selected project and updates its row.
TEST_P(ProjectsQueryDB, DeleteSelectedAndSetters) {
    if (IsSkipped()) GTEST_SKIP();
    LogIn({hlrights::SeeProjectsOfCompany, hlrights::DeleteProject});
    TCoreList list(*this, nullptr);
    TqdHLTreeProjectsCommands commands(list.Core, list.List);
    // Takes the place of the broadcast to other windows. What changes in this list afterwards is
    // done by the command itself and not by a message that comes back to it.
    commands.ItemChanged = [](THLItemType, THLItemChangedState, const std::string&, bool) {};
    ASSERT_TRUE(list.Core.Read());
    // Selects the given rows and focuses the first one. The old selection is cleared first, as
    // SetNodeState only adds to it. The list must not be empty, because its first element is read.
    const auto select = [&](std::initializer_list<int> projects) {
        list.Core.ClearSelection(true);
        for (int n : projects) list.Core.SetNodeState(*list.Core.Nodes().Find(Id(n)), true, n == *projects.begin());
        list.Core.SetFocusedKey(Id(*projects.begin()));
    };
    // Deleting means setting storniert. The row stays in the table, so the check looks for the
    // mark and not for a missing project.
    const auto deleted = [&](int n) {
        return Count("select count(*) from projects where project_nr = :nr and storniert is not null",
                     P({{"nr", Id(n)}})) == 1;
    };
    // Another's project (22) is kept, the own one (23) deleted and its row gone.
    select({22, 23});
    EXPECT_TRUE(commands.DeleteSelected(false));
    EXPECT_FALSE(deleted(22));
    EXPECT_TRUE(deleted(23));
    EXPECT_EQ(list.Core.Nodes().Find(Id(23)), nullptr);
    // With the right for others' projects, but one of them deleted meanwhile: none is deleted.
    Grant({hlrights::DeleteProjectsOfOthers});
    // Deletes 27 behind the list's back. Its node is still in the tree and can be selected, so the
    // command meets the deleted project only when it writes.
    Exec("update projects set storniert = :now where project_nr = :nr", P({{"nr", Id(27)}}));
    Commit();
    select({22, 27});
    EXPECT_FALSE(commands.DeleteSelected(false));
    // Project 22 could have been deleted by itself, but the failure on 27 takes it back as well.
    // That is the point of the single transaction.
    EXPECT_FALSE(deleted(22));
    // A value for the selection: both projects written, both rows changed.
    select({21, 22});
    // The value travels as text. hlpriASAP is 0, the number the count looks for. Project 22 had
    // this priority from the start, so the change shows on 21, which had 3.
    commands.ExecutePopupmenuCommand(pmcprSetPriority, std::to_string(hlpriASAP));
    EXPECT_EQ(Count("select count(*) from projects where priority = 0 and project_nr in (:a, :b)",
                    P({{"a", Id(21)}, {"b", Id(22)}})),
              2);
    // Read from the record in the node without another read of the list, so it shows that the
    // setter updates the rows along with the database.
    for (int n : {21, 22}) EXPECT_EQ(HLProjectRecOf(list.Core.Nodes().Find(Id(n)))->priority, hlpriASAP) << n;
}

// A state or progress set from the list tells whom the project names, only for the projects that ask for it.
TEST_P(ProjectsQueryDB, StateAndProgressSetFromTheListNotify) {
    if (IsSkipped()) GTEST_SKIP();
    // State and progress have different recipients, so the address in a mail tells which of the
    // two settings was used. Project 22 gets neither setting and has to stay silent.
    Exec("update projects set notifyonstatechange = 1, notifyonstatechangerecepients = 'chef@example.org', "
         "notifyonprogress = 1, notifyonprogressrecepients = 'bau@example.org' where project_nr = :nr",
         P({{"nr", Id(21)}}));
    Commit();
    TCoreList list(*this, nullptr);
    TqdHLTreeProjectsCommands commands(list.Core, list.List);
    commands.ItemChanged = [](THLItemType, THLItemChangedState, const std::string&, bool) {};
    std::vector<THLNotificationMail> mails;
    // Collects the mails instead of sending them and reports success. The vector is captured by
    // reference and has to outlive the commands' use of it.
    commands.Notify = [&mails](const THLNotificationMail& mail) {
        mails.push_back(mail);
        return true;
    };
    ASSERT_TRUE(list.Core.Read());
    list.Core.ClearSelection(true);
    for (int n : {21, 22}) list.Core.SetNodeState(*list.Core.Nodes().Find(Id(n)), true, n == 21);
    list.Core.SetFocusedKey(Id(21));
    commands.ExecutePopupmenuCommand(pmcprSetProjectState, "1");
    EXPECT_EQ(Count("select count(*) from projects where state = 1 and project_nr in (:a, :b)",
                    P({{"a", Id(21)}, {"b", Id(22)}})),
              2);
    // Asserted before mails[0] is read. Two projects were written but one mail was made, as 22
    // does not ask for notification.
    ASSERT_EQ(mails.size(), 1u) << "only the project that asks for it";
    EXPECT_EQ(mails[0].Recipients, "chef@example.org");
    EXPECT_NE(mails[0].Body.find("Status: "), std::string::npos) << mails[0].Body;
    // Without clearing, the mail about the state would still be at the front, and the check of the
    // progress mail would look at the wrong one.
    mails.clear();
    commands.ExecutePopupmenuCommand(pmcprSetProgress, "40");
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].Recipients, "bau@example.org");
    EXPECT_NE(mails[0].Body.find("Fortschritt: 40%"), std::string::npos) << mails[0].Body;
}

// A value set from the list on a project that has none yet (null) is stored.
TEST_P(ProjectsQueryDB, SettersFillAnEmptyValue) {
    if (IsSkipped()) GTEST_SKIP();
    // In SQL a comparison with null is not true, so an update limited to rows with a differing
    // value would pass this project over. The null is written explicitly, so the case does not
    // depend on the column's default.
    Exec("update projects set pricetable_id_nr = null where project_nr = :nr", P({{"nr", Id(22)}}));
    Commit();
    TCoreList list(*this, nullptr);
    TqdHLTreeProjectsCommands commands(list.Core, list.List);
    commands.ItemChanged = [](THLItemType, THLItemChangedState, const std::string&, bool) {};
    ASSERT_TRUE(list.Core.Read());
    const THLTreeNode* row = list.Core.Nodes().Find(Id(22));
    ASSERT_NE(row, nullptr);
    list.Core.ClearSelection(true);
    list.Core.SetNodeState(*row, true, true);
    list.Core.SetFocusedKey(Id(22));
    // The project has no price table before the command, and the count that follows looks for
    // exactly the value passed here.
    commands.ExecutePopupmenuCommand(pmcprSetPricetable, "{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}");
    EXPECT_EQ(Count("select count(*) from projects where pricetable_id_nr = :t and project_nr = :nr",
                    P({{"t", "{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}"}, {"nr", Id(22)}})),
              1);
}

// The export of the listed projects: their numbers bound, never in the text; the file holds each listed project.
TEST_P(ProjectsQueryDB, ExportListedProjects) {
    if (IsSkipped()) GTEST_SKIP();
    TCoreList list(*this, nullptr);
    ASSERT_TRUE(list.Core.Read());
    // Gives the keys of project rows only. The tree also holds two client rows and the total, but
    // five keys come back, one for each listed project.
    const std::vector<std::string> keys = HLProjectsExportKeys(list.Core.Nodes());
    EXPECT_EQ(keys.size(), 5u);
    const THLListSQL sql = HLProjectsExportSQL(list.List, keys, false);
    for (const std::string& key : keys) EXPECT_EQ(sql.SQL.find(key), std::string::npos) << key;
    // With no keys the statement is empty, so a caller can tell that there is nothing to export
    // before opening a query.
    EXPECT_TRUE(HLProjectsExportSQL(list.List, {}, false).SQL.empty());
    // CSV and the XML data file: each listed project, nothing else
    for (const auto& [mode, ext] : {std::pair{exCSV, ".csv"}, std::pair{exXML, ".xml"}}) {
        // The kind is part of the name, which keeps the files of the different databases apart in
        // the shared temporary folder.
        std::string file =
            (std::filesystem::temp_directory_path() / ("hl_projects_export_" + std::to_string(GetParam()) + ext))
                .string();
        ASSERT_TRUE(HLProjectsExportToFile(list.List, list.Core.Nodes(), *C(), mode, file, false)) << ext;
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        for (const char* name : {"Bau", "Dach", "Keller", "Beta-Projekt", "Ohne"})
            EXPECT_NE(text.str().find(name), std::string::npos) << name << ext;
        // Project 26 exists in the table but needs a higher level than the user has. It must not
        // reach the file, as the export follows the listed rows and not the whole table.
        EXPECT_EQ(text.str().find("Geheim"), std::string::npos) << ext; // not listed
        if (mode == exXML) {
            EXPECT_NE(text.str().find("<projects>"), std::string::npos) << text.str().substr(0, 400);
        }
        std::filesystem::remove(file);
    }
    std::string none;
    // The clipboard is no file target, so the call returns false. The file name is passed empty
    // and not looked at afterwards.
    EXPECT_FALSE(HLProjectsExportToFile(list.List, list.Core.Nodes(), *C(), exClipboard, none, false));
}

// A project that takes its prices from a price table shows the one in force in "Preisliste": its own, else its main
// project's, else its client's, named as valid today; one without a version valid today says so. Without the right
// to see price tables nothing is looked up.
TEST_P(ProjectsQueryDB, PricetableColumnShowsTheTableInForce) {
    if (IsSkipped()) GTEST_SKIP();
    // Id is the number of the price table, to which clients and projects refer. The row's own key
    // is Id + 1, because one table can have several versions with different validity.
    const struct {
        int Id;
        const char* Name;
        int From, To;
    } tables[] = {{81, "Standard", 2020, 2099}, {83, "Alt-Tarif", 2000, 2001}};
    for (const auto& t : tables) {
        THLDBParams v = P({{"nr", Id(t.Id + 1)}, {"id", Id(t.Id)}, {"name", t.Name}});
        v.SetDateTime("from", EncodeDate(t.From, 1, 1));
        v.SetDateTime("to", EncodeDate(t.To, 12, 31));
        Exec("insert into pricetables (pricetable_nr,pricetable_id_nr,pricetablename,date_valid_from,date_valid_to,"
             "active,dayfactorsactive,discountpercentage,currency_lcid) values (:nr,:id,:name,:from,:to,1,0,0,1031)",
             v);
    }
    // Dach has no table of its own, and neither has its main project Bau, so the search ends at
    // this client's table, "Standard".
    Exec("update clients set pricetable_id_nr = :t where client_nr = :nr", P({{"t", Id(81)}, {"nr", kAlpha}}));
    // Dach and Keller take their prices from a price table, Keller from its own expired one; Bau from itself
    Exec("update projects set getpricefrom = 4 where project_nr in (:a, :b)", P({{"a", Id(22)}, {"b", Id(23)}}));
    // The project's own table is valid from 2000 to 2001 only. It still ends the search: the cell
    // reports that no version is valid today and does not go on to the client's table.
    Exec("update projects set pricetable_id_nr = :t where project_nr = :nr", P({{"t", Id(83)}, {"nr", Id(23)}}));
    Commit();
    // The price tables are kept outside the fixture and have to be dropped, so that the rows just
    // written are read. The call at the end keeps them from reaching the next test.
    HLClearPricetables();
    const std::string today = DateToStr(Date());
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right);
        // The login has to come before the list is built, because the environment below takes
        // PricetablesAllowed from the rights of this context.
        LogIn(right ? std::vector<std::string>{hlrights::SeeProjectsOfCompany, hlrights::ViewPricetables}
                    : std::vector<std::string>{hlrights::SeeProjectsOfCompany});
        // as the programs open the list: price tables by the module and the right to see them
        TCoreList l(*this, nullptr, [this](THLProjectsEnvironment& env) {
            env.PricetablesAllowed = HLProjectsEnvironmentOf(fContext).PricetablesAllowed;
        });
        ASSERT_TRUE(l.Core.Read());
        // A missing row gives a text of its own, so that it cannot be mistaken for an empty cell,
        // which is the expected result without the right.
        const auto cell = [&l](int n) {
            const THLTreeNode* node = l.Core.Nodes().Find(Id(n));
            return node ? node->Value(vtcPricetable) : std::string("(not listed)");
        };
        EXPECT_EQ(cell(21), right ? " " : "") << "prices of the project itself";
        if (right) {
            // The expected name comes from the program's own function, as it may hold more than
            // the bare name. The check for "Standard" makes sure that the comparison is not
            // between two empty texts.
            const std::string standard = HLGetPricetablename(Id(81), true, Date(), *C());
            EXPECT_NE(standard.find("Standard"), std::string::npos) << standard;
            EXPECT_EQ(cell(22), standard) << "the client's table, through the main project";
            EXPECT_EQ(cell(23), "< keine Preisliste für den " + today + " gefunden >") << "no version today";
        } else {
            EXPECT_EQ(cell(22), "") << "the column may not show";
        }
    }
    HLClearPricetables();
}

// A window's project list takes the stored project user fields: their captions head the columns, a hidden one
// ("_" first) is not shown at first.
TEST_P(ProjectsQueryDB, TheWindowsListTakesTheStoredUserFields) {
    if (IsSkipped()) GTEST_SKIP();
    ASSERT_TRUE(HLWriteUserdefFields({"Bauabschnitt", "_Intern"}, "userfields_projects", *C()));
    Commit();
    // Has to follow the write and the commit, since the captions are read from the database when
    // the environment is made.
    THLProjectsEnvironment env = HLProjectsEnvironmentOf(fContext);
    env.Kind = GetParam();
    TqdHLTreeProjectsBase list(env);
    THLTreeColumns columns;
    list.DeclareColumns(columns, 96);
    EXPECT_EQ(columns[vtcUserdefined1].Caption, "Bauabschnitt");
    EXPECT_EQ(columns[vtcUserdefined1 + 1].Caption, "Intern");
    EXPECT_EQ(columns[vtcUserdefined1 + 2].Caption, "Benutzerdefiniert 3");
    // Starts as true, so the false expected below can only have been set by the call.
    bool shown = true;
    // User fields are counted from 1 here, while columns are counted from vtcUserdefined1. Field 2
    // is therefore the column vtcUserdefined1 + 1, the one with the hidden "_Intern".
    list.UserFieldCaption(2, &shown);
    EXPECT_FALSE(shown);

    // An open list heads its columns by a changed definition when the change is broadcast.
    TCoreList l(*this, nullptr, [&env](THLProjectsEnvironment& e) { e.UserFields = env.UserFields; });
    EXPECT_EQ(l.Core.Columns()[vtcUserdefined1].Caption, "Bauabschnitt");
    ASSERT_TRUE(HLWriteUserdefFields({"Gewerk", "_Intern"}, "userfields_projects", *C()));
    Commit();
    THLProjectsItemChangedReceiver receiver(l.Core, l.Binding);
    THLItemChangedState state = hlicsUpdateColumnHeaderUserdefs;
    // The message carries no keys, because it concerns the header and not a project. The receiver
    // reads the changed definition itself, and no new list is opened.
    receiver.ItemChanged(hlitProject, state, std::string(), std::string(), nullptr);
    EXPECT_EQ(l.Core.Columns()[vtcUserdefined1].Caption, "Gewerk");
}

// The sub-projects of a main project back in name order: every manual position becomes 1, after the question.
TEST_P(ProjectsQueryDB, SubprojectsAlphabetical) {
    if (IsSkipped()) GTEST_SKIP();
    // Together with 22, which has position 2, both sub-projects now stand above 1. The count of
    // positions above 1 can only reach 0 if both are written.
    Exec("update projects set subprojectorder = 3 where project_nr = :nr", P({{"nr", Id(23)}}));
    Commit();
    TCoreList list(*this, nullptr);
    ASSERT_TRUE(list.Core.Read());
    TqdHLTreeProjectsCommands commands(list.Core, list.List);
    std::vector<std::string> reads;
    // Stands in for the window's read and notes the key it is asked to show. The tree itself is
    // not rebuilt, so the checks go to the database.
    commands.Services.Window.Read = [&reads](TqdHLListCore&, const std::string& key) {
        reads.push_back(key);
        return true;
    };
    // A sub-project is focused, not the main project. The command finds the main project by
    // itself, as the question names "Bau" and counts two sub-projects.
    list.Core.SetFocusedKey(Id(22));
    auto dialogs = std::make_shared<test::TScriptedDialogs>(mrYes);
    HLSetDialogInteraction(dialogs);
    commands.ExecutePopupmenuCommand(pmcprSetSubprojectOrderAlphabetical);
    // The dialogs are set for the whole process, so they are reset before the first assertion. A
    // failing ASSERT leaves the function at once and would otherwise keep the scripted answers for
    // later tests.
    HLSetDialogInteraction(nullptr);
    ASSERT_EQ(dialogs->Texts.size(), 1u);
    EXPECT_NE(dialogs->Texts[0].find("alle 2 Unterprojekte des Hauptprojekts\r\r\"Bau\""), std::string::npos)
        << dialogs->Texts[0];
    EXPECT_EQ(
        Count("select count(*) from projects where parent_project_nr = :m and subprojectorder > 1", P({{"m", Id(21)}})),
        0);
    EXPECT_EQ(reads, std::vector<std::string>{Id(22)});
}

// The menus that read their items: which users, contacts, types, workgroups and price tables they offer (the
// current value ticked and, for one row, disabled), the project-type filter, the quick-access slots; and what their
// commands write.
TEST_P(ProjectsQueryDB, MenusThatReadTheirItems) {
    if (IsSkipped()) GTEST_SKIP();
    LogIn({hlrights::SeeProjectsOfCompany, hlrights::EditProject, hlrights::AssignProjectLeader,
           hlrights::AssignProjectsToWorkgroups, hlrights::EditClient, hlrights::ViewPricetables});
    // The user in charge of 21 is not assigned to it by SetUp. The menu offers assigned users, so
    // without this row he would be missing and no entry would be ticked.
    Exec("insert into userprojects (userproject_nr, user_nr, project_nr, minutesneeded) values (:nr, :u, :p, 0)",
         P({{"nr", Id(46)}, {"u", kOther}, {"p", Id(21)}}));
    // Contact 83 is inactive and 84 belongs to Beta. Neither may show up in the menu of an Alpha
    // project, which leaves 81 and 82.
    const struct {
        int N;
        std::string Client;
        const char *First, *Name;
        int Active;
    } contacts[] = {{81, kAlpha, "Zora", "Zeller", 1},
                    {82, kAlpha, "Anna", "Adler", 1},
                    {83, kAlpha, "Paul", "Alt", 0},
                    {84, kBeta, "Berta", "Bohn", 1}};
    for (const auto& c : contacts) {
        THLDBParams v = P({{"nr", Id(c.N)}, {"c", c.Client}, {"f", c.First}, {"n", c.Name}});
        v.Add("a", Variant(c.Active));
        Exec("insert into contacts (contact_nr, client_nr, firstname, name, active) values (:nr, :c, :f, :n, :a)", v);
    }
    Exec("update workgroups set groupname = 'Nord', isdefault = 1 where workgroup_nr = :nr", P({{"nr", kGroup}}));
    Exec("insert into workgroups (workgroup_nr, groupname, isdefault) values (:nr, 'Süd', 0)", P({{"nr", Id(9)}}));
    // Puts project 21 on slot 3 of kMe. The quick-access part below shows it and then takes the
    // slot away again.
    Exec("update userprojects set shortcut = 3 where userproject_nr = :nr", P({{"nr", Id(41)}}));
    Commit();
    TCoreList list(*this, nullptr);
    TqdHLTreeProjectsCommands commands(list.Core, list.List);
    commands.ItemChanged = [](THLItemType, THLItemChangedState, const std::string&, bool) {};
    ASSERT_TRUE(list.Core.Read());
    // Focus and selection are moved together, because a menu for one row differs from one for
    // several: the current value is disabled only when a single row is meant.
    const auto focus = [&](const std::string& key) {
        list.Core.ClearSelection(true);
        list.Core.SetNodeState(*list.Core.Nodes().Find(key), true, true);
        list.Core.SetFocusedKey(key);
    };
    // Invisible items are left out and the rest becomes a set, so neither the order nor the number
    // of separators is checked. The marks "[x]" and "(off)" carry the tick and the disabled state.
    const auto lines = [](const THLMenuItems& items) {
        std::set<std::string> out;
        for (const THLMenuItem& i : items)
            if (i.Visible)
                out.insert(i.IsSeparator() ? "-" : i.Caption + (i.Checked ? " [x]" : "") + (i.Enabled ? "" : " (off)"));
        return out;
    };
    const auto contact = [](const char* first, const char* name) {
        return HLBuildContactnameShort(first, name, 0, "");
    };
    using Lines = std::set<std::string>;
    // For the cellar, kMe is in charge but only kOther is assigned, so the menu offers one user
    // without a tick. A client row takes its contacts and price table from the client itself.
    const struct {
        const char* Name;
        std::string Focus;
        int Column;
        Lines Expected;
    } cases[] = {
        // The users assigned to the project; the one in charge ticked.
        {"in charge", Id(21), vtcInCharge, {"anna", "bert [x] (off)"}},
        {"in charge of the cellar", Id(23), vtcInCharge, {"bert"}},
        // The client's active contacts.
        {"contacts of the project's client",
         Id(21),
         vtcContactname,
         {contact("Anna", "Adler"), contact("Zora", "Zeller")}},
        {"contacts of a client row", kBeta, vtcContactname, {contact("Berta", "Bohn")}},
        {"workgroups", Id(21), vtcMainworkgroup, {"Nord [Standard] [x] (off)", "Standard [Standard]", "Süd"}},
        {"price tables of a client row", kAlpha, vtcPricetable, {"< ohne > [x] (off)", "-"}},
    };
    for (const auto& c : cases) {
        focus(c.Focus);
        EXPECT_EQ(lines(commands.BuildPopupmenu(c.Column)), c.Expected) << c.Name;
    }
    // The active types, the row's ticked (enabled by the command alone).
    focus(Id(21));
    const Lines types = lines(commands.BuildPopupmenu(vtcProjecttype));
    // Only two entries are looked for, as the database may bring project types of its own beside
    // the ones the fixture adds.
    EXPECT_TRUE(types.count("Typ [x]") && types.count("< kein >")) << types.size();
    // The project-type filter offers the types that have projects, the filtered one ticked.
    list.List.FilterProjectType_Nr = kType;
    EXPECT_EQ(lines(commands.DropDownMenu(pmcprFilterProjecttypeOpenPopupMenu)),
              (Lines{"Filter auf Projekttyp (off)", "-", "Alle Anzeigen", "< kein >", "Typ [x]"}));
    // Quick access: the user's slots 2-10 as the digits 1-9 (only of active projects), the empty ones "< leer >",
    // behind the hotkey modifier of his settings (the Windows key where he chose none).
    focus(Id(22));
    const THLMenuItems quick = commands.BuildPopupmenu(vtcQuickAccess);
    // One entry for "none" and nine for the digits, so the index equals the digit. Slot 3 is shown
    // at digit 2, one less than the stored number.
    ASSERT_EQ(quick.size(), 10u);
    EXPECT_EQ(quick[0].Caption, "< kein >");
    EXPECT_EQ(quick[2].Caption, "Windows+&2: \tAlpha \xC2\xBB Bau[nicht verfügbar]");
    EXPECT_EQ(quick[3].Caption, "Windows+&3: \t< leer >[nicht verfügbar]");

    // The commands: a slot moves from the other assignment to this one; a type for two rows; a workgroup.
    const auto shortcut = [&](int assignment) {
        return Count("select shortcut from userprojects where userproject_nr = :nr", P({{"nr", Id(assignment)}}));
    };
    // The command takes the slot number and not the digit shown. A slot belongs to one project per
    // user: assignment 42 gets the 3, and 41, which had it, falls back to 0.
    commands.ExecutePopupmenuCommand(pmcprSetHotKeyShortcut, "3");
    EXPECT_EQ(shortcut(42), 3);
    EXPECT_EQ(shortcut(41), 0);
    EXPECT_EQ(HLProjectRecOf(list.Core.Nodes().Find(Id(22)))->quickaccessshortcut, 3);
    focus(Id(22));
    // Adds a second row to the selection without moving the focus, so the next command has to
    // write both projects.
    list.Core.SetNodeState(*list.Core.Nodes().Find(Id(23)), true, false);
    commands.ExecutePopupmenuCommand(pmcprSetProjecttype, kType);
    EXPECT_EQ(Count("select count(*) from projects where projecttype_nr = :t and project_nr in (:a, :b)",
                    P({{"t", kType}, {"a", Id(22)}, {"b", Id(23)}})),
              2);
    // On a client row the same command writes to the clients table. The count below looks there
    // and not at the client's projects.
    focus(kAlpha);
    commands.ExecutePopupmenuCommand(pmcprSetPricetable, "{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}");
    EXPECT_EQ(Count("select count(*) from clients where pricetable_id_nr = :t and client_nr = :c",
                    P({{"t", "{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}"}, {"c", kAlpha}})),
              1);
}

// Escape during a long read stops it at the next test (every 100 rows past the 100th): the rows read so far stay.
TEST_P(ProjectsQueryDB, EscapeStopsARead) {
    if (IsSkipped()) GTEST_SKIP();
    // Adds 350 main projects to Beta, numbered from 1000 and so out of the way of the fixture's
    // keys. With the five listed before, a full read gives 355.
    for (int n = 0; n < 350; ++n)
        Exec("insert into projects (project_nr, parent_project_nr, client_nr, projectname, projecttype_nr, state, "
             "priority, accountmode, maincontact_nr) values (:nr, :nr, :client, :name, :emptyguid, 0, 3, 2, "
             ":emptyguid)",
             P({{"nr", Id(1000 + n)}, {"client", kBeta}, {"name", "Serie " + std::to_string(1000 + n)}}));
    Commit();
    TCoreList list(*this, nullptr);
    int tests = 0;
    // The first question, at row 200, is answered with no and the second, at row 300, with yes.
    // The read stops there with 300 projects and still returns true, so a caller has to look at
    // ReadingAborted.
    list.Binding.EscapePressed = [&tests] { return ++tests == 2; };
    ASSERT_TRUE(list.Core.Read());
    EXPECT_TRUE(list.Binding.ReadingAborted);
    EXPECT_EQ(tests, 2); // at rows 200 and 300
    EXPECT_EQ(list.Binding.Counts.Projects, 300);
    // The same binding is used again, so the next read has to clear ReadingAborted by itself.
    list.Binding.EscapePressed = [] { return false; };
    ASSERT_TRUE(list.Core.Read());
    EXPECT_FALSE(list.Binding.ReadingAborted);
    EXPECT_EQ(list.Binding.Counts.Projects, 355);
}

// Projects dragged within the list: accepted on project, main-project and client rows (not on themselves, a main
// project only on a client); Shift moves without asking, Ctrl copies under the target, the question otherwise.
TEST_P(ProjectsQueryDB, ProjectsDraggedWithinTheList) {
    if (IsSkipped()) GTEST_SKIP();
    LogIn({hlrights::SeeProjectsOfCompany, hlrights::EditProject});
    TCoreList list(*this, nullptr);
    TqdHLTreeProjectsCommands commands(list.Core, list.List);
    commands.ItemChanged = [](THLItemType, THLItemChangedState, const std::string&, bool) {};
    std::vector<std::string> reads;
    commands.Services.Window.Read = [&reads](TqdHLListCore&, const std::string& key) {
        reads.push_back(key);
        return true;
    };
    // The pair holds Shift first and Ctrl second. The function below captures it by reference, so
    // assigning to it later changes the keys that the next drop sees.
    std::pair<bool, bool> keys{true, false};
    commands.Facts.DropKeys = [&keys] { return keys; };
    // Needed before the drops, which are asked of the list core and not of the commands: this call
    // ties the two together.
    commands.RegisterCommands();
    ASSERT_TRUE(list.Core.Read());
    const auto drag = [&](int project) {
        list.Core.ClearSelection(true);
        list.Core.SetNodeState(*list.Core.Nodes().Find(Id(project)), true, true);
        list.Core.SetFocusedKey(Id(project));
    };
    const auto node = [&](const std::string& key) { return list.Core.Nodes().Find(key); };
    const struct {
        const char* Name;
        int Dragged;
        std::string Target;
        bool Accepted;
    } cases[] = {
        {"sub-project on a main project", 23, Id(21), true},
        {"sub-project on a project", 23, Id(27), true},
        {"on itself", 23, Id(23), false},
        {"main project on a project", 21, Id(27), false},
        {"main project on a client", 21, kBeta, true},
        {"from another list", 23, Id(21), false},
    };
    for (const auto& c : cases) {
        drag(c.Dragged);
        // The class name of the dragged list decides as well. The last case repeats an accepted
        // pair with another source and has to be refused for that reason alone.
        const std::string source = std::string(c.Name) == "from another list" ? "TqdHLTreeTodo" : commands.ClassName;
        EXPECT_EQ(list.Core.CanDrop(source, *node(c.Target)), c.Accepted) << c.Name;
    }
    // Shift: the cellar moves to the client Beta as a main project.
    drag(23);
    // Dropped on a client, the project gets that client and becomes its own parent, which makes it
    // a main project. No dialog is prepared at this point, as Shift moves without a question.
    ASSERT_TRUE(list.Core.Drop(commands.ClassName, *node(kBeta)));
    EXPECT_EQ(Count("select count(*) from projects where project_nr = :p and client_nr = :c and parent_project_nr = :p",
                    P({{"p", Id(23)}, {"c", kBeta}})),
              1);
    // The window's read is replaced, so the tree still shows the old places after a drop. What
    // moved has to be checked in the database.
    EXPECT_EQ(reads, std::vector<std::string>{Id(23)});
    // Ctrl: the roof is copied under the Beta project (its assignment too, after the question).
    keys = {false, true};
    drag(22);
    auto dialogs = std::make_shared<test::TScriptedDialogs>(mrYes);
    HLSetDialogInteraction(dialogs);
    EXPECT_TRUE(list.Core.Drop(commands.ClassName, *node(Id(27))));
    HLSetDialogInteraction(nullptr);
    // The main project is its own parent and would be counted too, so it is excluded. What is left
    // is the copy.
    EXPECT_EQ(
        Count("select count(*) from projects where parent_project_nr = :m and client_nr = :c and project_nr <> :m",
              P({{"m", Id(27)}, {"c", kBeta}})),
        1);
    EXPECT_EQ(Count("select count(*) from projects where project_nr = :p and parent_project_nr = :m",
                    P({{"p", Id(22)}, {"m", Id(21)}})),
              1); // the original stays
    ASSERT_EQ(reads.size(), 2u);
    // The list is read again with the copy in focus. Its key is new and not known here, so the
    // check only rules out that of the original.
    EXPECT_NE(reads.back(), Id(22));
    // Dropped where no row is: the roof becomes a main project of its client.
    drag(22);
    // Asked first, as for a drop on a row. There is no target node here, so the project keeps its
    // client and only its parent changes to itself.
    ASSERT_TRUE(commands.CanDropOnEmpty(commands.ClassName));
    EXPECT_TRUE(commands.DropOnEmpty(commands.ClassName));
    EXPECT_EQ(
        Count("select count(*) from projects where project_nr = :p and parent_project_nr = :p", P({{"p", Id(22)}})), 1);
    EXPECT_EQ(reads.back(), Id(22));
}

// Users assigned to a sub-project are assigned to its main project too; a project moved to another client takes
// its sub-projects along.
TEST_P(ProjectsQueryDB, AssignUsersAndClient) {
    if (IsSkipped()) GTEST_SKIP();
    LogIn({hlrights::SeeProjectsOfCompany, hlrights::EditProject, hlrights::AssignProjectToUser});
    TCoreList list(*this, nullptr);
    TqdHLTreeProjectsCommands commands(list.Core, list.List);
    std::vector<std::string> announced;
    // Notes the keys that are announced. The check at the end expects one per call, so the
    // assignment added to the main project and the sub-projects taken along are not announced
    // separately.
    commands.ItemChanged = [&announced](THLItemType, THLItemChangedState, const std::string& key, bool) {
        announced.push_back(key);
    };
    ASSERT_TRUE(list.Core.Read());
    const auto assigned = [&](const std::string& user, int project) {
        return Count("select count(*) from userprojects where user_nr = :u and project_nr = :p and storniert is null",
                     P({{"u", user}, {"p", Id(project)}}));
    };
    // The users come as a list separated by semicolons, and the unknown "kein" adds nothing. The
    // result is 1, although an assignment to the main project 21 is written too.
    EXPECT_EQ(commands.AssignUsers(Id(22), kOther + ";kein"), 1);
    EXPECT_EQ(assigned(kOther, 22), 1);
    EXPECT_EQ(assigned(kOther, 21), 1);
    EXPECT_EQ(commands.AssignUsers(Id(27), kOther), 1); // a main project: only itself
    EXPECT_EQ(assigned(kOther, 27), 1);
    EXPECT_TRUE(commands.AssignClient(Id(21), kBeta));
    // Counts by parent: the main project itself, as its own parent, and its two sub-projects give
    // 3.
    EXPECT_EQ(Count("select count(*) from projects where client_nr = :c and parent_project_nr = :m",
                    P({{"c", kBeta}, {"m", Id(21)}})),
              3);
    EXPECT_EQ(announced, (std::vector<std::string>{Id(22), Id(27), Id(21)}));
}

// The commands that ask for a value: each writes what was typed (or summed from the tasks) into the projects named,
// nothing when cancelled or refused.
TEST_P(ProjectsQueryDB, CommandsThatAskForAValue) {
    if (IsSkipped()) GTEST_SKIP();
    LogIn({hlrights::SeeProjectsOfCompany, hlrights::EditProject});
    // The estimate from the tasks is 30 + 45 + 0 = 75. The fourth task is a template, and its 500
    // minutes must not be added.
    for (const auto& [nr, minutes, templ] :
         {std::tuple{91, 30, 0}, std::tuple{92, 45, 0}, std::tuple{93, 0, 0}, std::tuple{94, 500, 1}}) {
        THLDBParams v = P({{"nr", Id(nr)}, {"p", Id(22)}});
        v.Add("m", Variant(minutes));
        v.Add("t", Variant(templ));
        Exec("insert into todo (todo_nr, project_nr, minutesestimated, istemplate) values (:nr, :p, :m, :t)", v);
    }
    Commit();
    TCoreList list(*this, nullptr);
    TqdHLTreeProjectsCommands commands(list.Core, list.List);
    commands.ItemChanged = [](THLItemType, THLItemChangedState, const std::string&, bool) {};
    commands.Services.Window.Read = [](TqdHLListCore&, const std::string&) { return true; };
    ASSERT_TRUE(list.Core.Read());
    std::string typed;
    bool confirm = true;
    // The typed text is handed over even when the answer is cancel. A command that ignored the
    // return value would store it, and the cancelled cases would show that.
    commands.Services.Input.InputText = [&](const std::string&, const std::string&, int, std::string& text) {
        text = typed;
        return confirm;
    };
    std::string asked;
    commands.Services.Input.InputNumber = [&](const std::string&, const std::string&, int& value, int, int,
                                              const std::string& info) {
        // The explanation shown with the number is kept as well, because the question about the
        // position is checked after the loop.
        value = std::atoi(typed.c_str());
        asked = info;
        return confirm;
    };
    commands.Services.Input.InputDate = [&](const std::string&, const std::string&, TDateTime& date) {
        date = EncodeDate(2024, 5, 6);
        return confirm;
    };
    commands.Services.Input.InputDuration = [&](const std::string&, const std::string&, int& minutes) {
        minutes = std::atoi(typed.c_str());
        return confirm;
    };
    commands.Services.Input.InputAmount = [&](const std::string&, const std::string&, Currency& amount, int) {
        // A Currency counts in ten-thousandths, so the typed 99 is passed as the raw value 990000.
        amount = Currency::FromRaw(std::atoll(typed.c_str()) * 10000);
        return confirm;
    };
    commands.Services.Input.InputMemo = [&](const std::string&, const std::string&, const std::string&,
                                            std::string& text) {
        text = typed;
        return confirm;
    };
    const auto select = [&](std::initializer_list<int> projects) {
        list.Core.ClearSelection(true);
        for (int n : projects) list.Core.SetNodeState(*list.Core.Nodes().Find(Id(n)), true, n == *projects.begin());
        list.Core.SetFocusedKey(Id(*projects.begin()));
    };
    // Reads one column as text, with "null" for a missing value. The column name is joined into
    // the statement, since a name cannot be bound, so pass literals from the table of cases only.
    const auto field = [&](int n, const std::string& column) {
        THLDBParams p = P({{"nr", Id(n)}});
        THLDBQueryPtr q = HLDBOpenSql(C(), "select " + column + " from projects where project_nr = :nr", p, true);
        return q && !q->Eof() && !q->Fields(0).IsNull() ? q->Fields(0).AsString() : std::string("null");
    };
    auto dialogs = std::make_shared<test::TScriptedDialogs>(mrYes);
    HLSetDialogInteraction(dialogs);
    // The cases build on each other. A cancelled or refused one expects the value its predecessor
    // stored: 180 minutes, the number N-7 or the position 3. Moving or removing a case changes
    // what the next one finds.
    const struct {
        const char* Name;
        std::initializer_list<int> Selected;
        int Command;
        std::string Typed, Data;
        bool Confirm, AutoNumbers;
        // Where several projects are selected, the one checked is not the focused first: 23 for
        // the main project's number, 27 for the flat rate. This shows that the command covers the
        // whole selection.
        int Project;
        std::string Column, Expected;
    } cases[] = {
        {"estimate", {22}, pmcprSetMinutesEstimated, "180", "", true, false, 22, "minutesestimated", "180"},
        {"estimate cancelled", {22}, pmcprSetMinutesEstimated, "300", "", false, false, 22, "minutesestimated", "180"},
        {"estimate from the tasks",
         {22},
         pmcprSetMinutesEstimatedFromTodos,
         "",
         "",
         true,
         false,
         22,
         "minutesestimated",
         "75"},
        {"project number", {23}, pmcprSetProjectnumber, "N-7", "", true, false, 23, "projectnumber", "N-7"},
        {"not numeric with automatic numbers",
         {23},
         pmcprSetProjectnumber,
         "N-8",
         "",
         true,
         true,
         23,
         "projectnumber",
         "N-7"},
        {"main project's number",
         {22, 23},
         pmcprSetProjectnumberToMP,
         "",
         "",
         true,
         false,
         23,
         "projectnumber",
         "P-21"},
        {"user field", {21}, pmcprSetUserdef, "Blau", "2", true, false, 21, "userdefined2", "Blau"},
        {"description", {21}, pmcprSetComment, "Zweite Bauphase", "", true, false, 21, "comment", "Zweite Bauphase"},
        {"description cancelled", {21}, pmcprSetComment, "Weg", "", false, false, 21, "comment", "Zweite Bauphase"},
        {"its name kept", {21}, pmcprSetComment, "Anders", "", true, false, 21, "projectname", "Bau"},
        {"flat rate of the selection", {21, 27}, pmcprSetFlatrate, "99", "", true, false, 27, "flatrateprice", "99"},
        {"sub-project position", {23}, pmcprSetSubprojectOrder, "2", "1", true, false, 23, "subprojectorder", "3"},
        {"position beyond the sub-projects",
         {23},
         pmcprSetSubprojectOrder,
         "5",
         "3",
         true,
         false,
         23,
         "subprojectorder",
         "3"},
    };
    for (const auto& c : cases) {
        select(c.Selected);
        typed = c.Typed;
        confirm = c.Confirm;
        // With automatic numbers a number has to be numeric. "N-8" is then refused, and the
        // earlier "N-7" stays.
        commands.Facts.AutoProjectNumbers = c.AutoNumbers;
        commands.ExecutePopupmenuCommand(c.Command, c.Data);
        EXPECT_EQ(field(c.Project, c.Column), c.Expected) << c.Name;
    }
    EXPECT_EQ(asked, "An welcher Stelle soll das Unterprojekt einsortiert werden?");
    // A copy of the roof under the same main project, with its three tasks; the list read again with the copy.
    std::vector<std::string> reads;
    commands.Services.Window.Read = [&reads](TqdHLListCore&, const std::string& key) {
        reads.push_back(key);
        return true;
    };
    select({22});
    // The name for the copy is asked through the same text input as before, so typed and confirm
    // have to be set again after the cases.
    typed = "Dach neu";
    confirm = true;
    commands.ExecutePopupmenuCommand(pmcprProjectDuplicate);
    EXPECT_EQ(Count("select count(*) from projects where projectname = 'Dach neu' and parent_project_nr = :nr",
                    P({{"nr", Id(21)}})),
              1);
    EXPECT_EQ(reads.size(), 1u);
    EXPECT_NE(reads.front(), Id(22));
    // The client deleted after the question: its row goes.
    Grant({hlrights::DeleteClient});
    // The client's row is selected and focused by its key. The scripted dialogs are still in place
    // and answer the question before the deletion with yes.
    list.Core.ClearSelection(true);
    list.Core.SetNodeState(*list.Core.Nodes().Find(kBeta), true, true);
    list.Core.SetFocusedKey(kBeta);
    EXPECT_TRUE(commands.DeleteFocusedClient());
    EXPECT_EQ(Count("select count(*) from clients where client_nr = :c and storniert is null", P({{"c", kBeta}})), 0);
    EXPECT_EQ(list.Core.Nodes().Find(kBeta), nullptr);
    // The start date.
    select({21});
    commands.ExecutePopupmenuCommand(pmcprSetStartDate, "0");
    // Reset as soon as the last command is done, as the scripted answers hold for the whole
    // process.
    HLSetDialogInteraction(nullptr);
    THLDBParams range = P({{"nr", Id(21)}});
    // A half-open range from the typed day to the next, so the check does not depend on how a kind
    // stores the time of day.
    range.SetDateTime("a", EncodeDate(2024, 5, 6));
    range.SetDateTime("b", EncodeDate(2024, 5, 7));
    EXPECT_EQ(
        Count("select count(*) from projects where project_nr = :nr and startdate >= :a and startdate < :b", range), 1);
}

namespace {

// Outputs that accept the options dialog and keep what the print dialog was given.
class TPrintRecorder : public THLDocumentPrintOutputs {
public:
    // Lets a test play both answers to the options dialog. With false, printing has to end before
    // PrintDialog is reached, and Text stays empty.
    bool Accept = true;
    std::string Text, FileName;
    bool ReportOptions(THLReportOptions& options, const THLDesktopContext*) override {
        EXPECT_EQ(options.reportname, "Projects");
        return Accept;
    }
    bool PrintDialog(const THLRPPrepared& pages, const THLDocumentPrintInfo& info) override {
        // Keeps the text of the finished pages instead of the pages, which belong to the caller. A
        // later print replaces it.
        Text = pages.PlainText();
        FileName = info.FileName;
        return true;
    }
    std::vector<std::string> Mails; // recipient | contact | whether the attachment exists
    std::vector<std::string> Attachments;
    bool Email(const THLDesktopContext*, const std::vector<std::string>& attachments, const std::string& recipient,
               const std::string&, bool showDialog, const std::string& contactNr, const std::string&) override {
        EXPECT_FALSE(showDialog);
        // Whether the file is there has to be checked during the call, the only moment at which
        // the sender must provide it. Exactly one attachment with the ending .pdf is accepted.
        const bool file = attachments.size() == 1 && std::filesystem::exists(attachments[0]) &&
                          attachments[0].size() > 4 && attachments[0].substr(attachments[0].size() - 4) == ".pdf";
        Mails.push_back(recipient + "|" + contactNr + "|" + (file ? "pdf" : "no file"));
        Attachments.insert(Attachments.end(), attachments.begin(), attachments.end());
        return true;
    }
};

} // namespace

// The printed list on the fixture: which projects each selection prints, the totals of the main project (the
// project without account mode counts for no sum), the columns, the groups, and the PDF's text.
TEST_P(ProjectsQueryDB, PrintedList) {
    if (IsSkipped()) GTEST_SKIP();
    // Has to come before the first report is prepared or exported in this test, since the
    // rendering needs the application object.
    HLRPEnsureGuiApplication();
    TCoreList list(*this, nullptr);
    ASSERT_TRUE(list.Core.Read());
    const auto numbers = [this](const THLRPDataset& rows) {
        std::vector<int> found;
        for (int r = 0; r < rows.RowCount(); ++r) {
            Variant nr;
            rows.Value(r, "project_nr", nr);
            for (int n = 20; n < 30; ++n)
                if (Id(n) == nr.AsString()) found.push_back(n);
        }
        return found;
    };
    // Turns the query's rows into a dataset that is used after the query is gone. The selected
    // keys and the single key have to be bound values, which is checked on each call.
    const auto rows = [&](const std::vector<std::string>& selected, const std::string& key) {
        const THLListSQL sql = HLProjectsPrintSQL(list.List, selected, key);
        for (const std::string& k : selected) EXPECT_EQ(sql.SQL.find(k), std::string::npos) << k;
        if (!key.empty()) {
            EXPECT_EQ(sql.SQL.find(key), std::string::npos) << key;
        }
        THLDBQueryPtr q = HLDBOpenSql(C(), sql.SQL, sql.Params, true);
        return THLRPDataset::FromDataSet("sqlquery", *q);
    };
    // One selected row counts as no selection, and the whole list is printed. From several, main
    // projects bring their sub-projects along, while sub-projects come alone. A key prints one
    // main project with its sub-projects or one client.
    const struct {
        const char* Name;
        std::vector<std::string> Selected;
        std::string Key;
        std::vector<int> Expected;
    } selections[] = {
        {"the listed projects", {}, "", {28, 21, 23, 22, 27}},
        {"one selected: the listed", {Id(22)}, "", {28, 21, 23, 22, 27}},
        {"three selected, with their sub-projects", {Id(21), Id(27), Id(28)}, "", {28, 21, 23, 22, 27}},
        {"two sub-projects", {Id(22), Id(23)}, "", {23, 22}},
        {"a main project", {}, Id(21), {21, 23, 22}},
        {"a client", {}, kBeta, {27}},
    };
    for (const auto& c : selections) EXPECT_EQ(numbers(*rows(c.Selected, c.Key)), c.Expected) << c.Name;

    // The totals: the main project sums its own and the billed sub-project's minutes (300 + 60; the cellar has no
    // account mode), its estimate and its two sub-projects.
    const auto dataset = HLProjectsPrintDataset(list.List, *rows({}, ""));
    // Returns -1 for a null and -2 when the project is not in the dataset, so neither can pass for
    // a real total of 0. Booleans come back as 0 or 1.
    const auto value = [&](int n, const char* field) {
        for (int r = 0; r < dataset->RowCount(); ++r) {
            Variant nr, v;
            dataset->Value(r, "project_nr", nr);
            if (nr.AsString() != Id(n)) continue;
            dataset->Value(r, field, v);
            if (v.IsNull()) return std::int64_t{-1};
            return v.Kind() == VariantKind::Boolean ? std::int64_t{v.AsBoolean()} : v.AsInteger();
        }
        return std::int64_t{-2};
    };
    // Dach's 60 minutes are added to the 300 of Bau, while Keller's own line still shows 60. The
    // last total takes only projects with an estimate, so it is the 300 of Bau alone.
    const struct {
        int Project;
        const char* Field;
        std::int64_t Expected;
    } totals[] = {
        {21, "minutesneededtotalparentproject", 360},
        {21, "minutesestimatedparentproject", 600},
        {21, "subprojectcount", 2},
        {21, "ismainproject", 1},
        {22, "ismainproject", 0},
        {22, "minutesneededtotal", 60},
        {23, "minutesneededtotal", 60},
        {23, "minutesneededtotalclient", 360},
        {27, "minutesneededtotalclient", 0},
        {21, "minutesneededtotalwithestimateparentproject", 300},
    };
    for (const auto& t : totals) EXPECT_EQ(value(t.Project, t.Field), t.Expected) << t.Project << " " << t.Field;

    // The report: the visible columns, the client headers with their totals; the PDF's text.
    THLTreeColumns columns = list.Core.Columns();
    // Everything is hidden first, so the report depends on the six columns named below and not on
    // what the list shows by default.
    for (THLTreeColumn& col : columns) col.Visible = false;
    for (int col :
         {vtcProjectname, vtcProjectnumber, vtcState, vtcProjecttype, vtcMinutesNeededTotal, vtcMinutesEstimated})
        columns[static_cast<std::size_t>(col)].Visible = true;
    THLProjectsPrintContext ctx;
    const auto print = [&](const THLReportOptions& options) {
        // A report may be missing. The result is then an empty set of pages, and the text checks
        // fail with a message where a null pointer would end the run.
        const auto report = HLProjectsBuildReport(list.List, columns, dataset, options, {}, ctx, THLFRCreateSettings{});
        return report ? report->Prepare() : THLRPPrepared{};
    };
    const THLRPPrepared pages = print(HLProjectsReportOptions(list.List, ctx));
    test::TempDir dir("hlprojectsprint");
    ASSERT_TRUE(HLRPExportPDF(pages, dir / "projects.pdf", {"Projektliste", " "}));
    // The file is read back with an external program, so the check covers the finished PDF and not
    // only the prepared pages.
    const std::string text = test::Shell("pdftotext -layout '" + (dir / "projects.pdf") + "' - 2>/dev/null");
    // The times are printed in hours: 360 minutes as 6:00, the estimate of 600 as 10:00 and 60 as
    // 1:00. With the cellar's hour a total would read 7:00, which is ruled out after the loop.
    for (const char* expected :
         {"Projektliste", "Projektname", "Projektnr.", "Status", "Projekttyp", "Zeit ben.(Team)", "Geschätzt", "Alpha",
          "Beta", "Bau", "Dach", "Keller", "P-21", "6:00", "10:00", "1:00"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    EXPECT_EQ(text.find("7:00"), std::string::npos) << text; // the cellar's hour is in no sum
    // The cellar's hour prints grey, the roof's black.
    std::set<std::pair<std::string, std::uint32_t>> minutes;
    // Text and colour are kept as pairs, since both sub-projects print the same "1:00" and can be
    // told apart by colour only.
    for (const THLRPPreparedPage& page : pages.Pages)
        for (const THLRPDrawItem& item : page.Items)
            if (item.Name == "memMinutesNeeded") minutes.insert({item.Text, item.Font.Color});
    EXPECT_TRUE(minutes.count(std::pair<std::string, std::uint32_t>{"1:00", kHLFRGray}));
    EXPECT_TRUE(minutes.count(std::pair<std::string, std::uint32_t>{"1:00", 0U}));
    // The name cells: the main project bold and further left; the project lines tinted in turn, from each client.
    std::string names;
    // Each name gets "!" if bold, its left gap as a whole number, and T for a tinted or p for a
    // plain line. Within Alpha the lines run T, p, T, and Beta starts with T again.
    for (const THLRPPreparedPage& page : pages.Pages)
        for (const THLRPDrawItem& item : page.Items)
            if (item.Name == "memProjectname")
                names += item.Text + (item.Font.Style == 1 ? "!" : "") + "/" +
                         std::to_string(static_cast<int>(item.GapX)) + (item.Fill == kHLFRAlternateRow ? "T " : "p ");
    EXPECT_EQ(names, "Ohne/15T Bau!/5T Keller/15p Dach/15T Beta-Projekt/15T ") << names;

    // A description shares the name's room, two thirds as wide as the name, but never below 190 report units.
    const auto headerWidths = [&](std::initializer_list<int> shown) {
        THLTreeColumns narrow = columns;
        for (THLTreeColumn& col : narrow) col.Visible = false;
        for (int col : shown) narrow[static_cast<std::size_t>(col)].Visible = true;
        const auto report =
            HLProjectsBuildReport(list.List, narrow, dataset, HLProjectsReportOptions(list.List, ctx), {}, ctx, {});
        std::pair<double, double> widths; // name, description
        for (const THLRPPreparedPage& page : report->Prepare().Pages)
            for (const THLRPDrawItem& item : page.Items) {
                if (item.Name == "memLabelProjectname") widths.first = item.W;
                if (item.Name == "memLabelComment") widths.second = item.W;
            }
        return widths;
    };
    // With two columns there is room enough, so the proportion of two thirds decides the width of
    // the description.
    const auto [wideName, wideDescription] = headerWidths({vtcProjectname, vtcDescription});
    EXPECT_NEAR(wideDescription, wideName * 2 / 3, 1.0);
    // Eleven columns leave so little room that two thirds of the name would be narrower than the
    // minimum. The description stays at 190, and the name has to keep some width.
    const auto [name, description] =
        headerWidths({vtcProjectname, vtcDescription, vtcProjectnumber, vtcState, vtcProjecttype, vtcMinutesNeededTotal,
                      vtcMinutesEstimated, vtcStartDate, vtcEndDate, vtcDateCreated, vtcPriority});
    EXPECT_NEAR(description, 190, 1.0);
    EXPECT_GT(name, 0);

    // Grouped by project type: no client headers, the type's column left out, a caption for projects without type.
    list.List.SetGroupBy(hlgbprProjecttype);
    const auto byType = HLProjectsPrintDataset(list.List, *rows({}, ""));
    const auto typed = HLProjectsBuildReport(list.List, columns, byType, HLProjectsReportOptions(list.List, ctx), {},
                                             ctx, THLFRCreateSettings{});
    ASSERT_NE(typed, nullptr);
    const std::string grouped = typed->Prepare().PlainText();
    EXPECT_NE(grouped.find("< ohne Projekttyp >"), std::string::npos) << grouped;
    EXPECT_EQ(grouped.find("Projekttyp\n"), std::string::npos) << grouped;
    EXPECT_NE(grouped.find("Alpha \xC2\xBB Bau"), std::string::npos) << grouped;
    // Main projects only: the sub-projects' lines are not printed.
    list.List.SetGroupBy(hlgbprNone);
    THLReportOptions mainOnly = HLProjectsReportOptions(list.List, ctx);
    mainOnly.arrOptionalParameterValue[prpoMainProjectsOnly] = Variant(true);
    const std::string mains = print(mainOnly).PlainText();
    EXPECT_EQ(mains.find("Dach"), std::string::npos) << mains;
    EXPECT_NE(mains.find("Bau"), std::string::npos) << mains;

    // The print command: the options cancelled print nothing; else the client's projects with its name as file.
    TPrintRecorder recorder;
    // The context holds a plain pointer to a local object. It is set to null again after each use,
    // before the recorder goes out of scope. A login in between would replace the whole context
    // and lose it.
    fContext->Outputs = &recorder;
    recorder.Accept = false;
    // Cancelling is reported as false, and the empty text shows that the print dialog was not
    // reached.
    EXPECT_FALSE(HLProjectsPrint(list.List, list.Core, C(), {}, kAlpha));
    EXPECT_TRUE(recorder.Text.empty());
    recorder.Accept = true;
    EXPECT_TRUE(HLProjectsPrint(list.List, list.Core, C(), {}, kAlpha));
    fContext->Outputs = nullptr;
    EXPECT_NE(recorder.Text.find("Keller"), std::string::npos) << recorder.Text;
    EXPECT_EQ(recorder.Text.find("Beta-Projekt"), std::string::npos) << recorder.Text;
    EXPECT_EQ(recorder.FileName, "Alpha");

    // The e-mail report: to the project's (or its main project's) recipients, else the client's main contact;
    // nothing for a project without recipients and client.
    Exec("update projects set NotifyOnQuickReportRecepients = 'chef@example.org' where project_nr = :nr",
         P({{"nr", Id(21)}}));
    // The number goes into the mail as it stands. No contact with this number is created in the
    // test, so the client's case rests on the number and an empty recipient.
    Exec("update clients set maincontact_nr = :ct where client_nr = :c", P({{"ct", Id(85)}, {"c", kBeta}}));
    Commit();
    fContext->Outputs = &recorder;
    // Project 22 has no recipients of its own, so those of its main project 21 are used. The
    // client has none at all and falls back to its main contact. Project 28 has neither and
    // returns false, so two mails are recorded.
    EXPECT_TRUE(HLProjectsEmailReport(list.List, list.Core, C(), Id(22)));
    EXPECT_TRUE(HLProjectsEmailReport(list.List, list.Core, C(), kBeta));
    EXPECT_FALSE(HLProjectsEmailReport(list.List, list.Core, C(), Id(28)));
    fContext->Outputs = nullptr;
    EXPECT_EQ(recorder.Mails, (std::vector<std::string>{"chef@example.org||pdf", "|" + Id(85) + "|pdf"}));
    // Named after the client, the attachment lies in a folder of the user's own, not in the shared one.
    for (const std::string& attachment : recorder.Attachments) {
        // The name of the file follows the client and can be guessed, so the folder has to protect
        // it: it must differ from the shared temporary folder and give rights to its owner only.
        const std::filesystem::path folder = std::filesystem::path(attachment).parent_path();
        EXPECT_NE(folder.string() + "/", GetTempDir()) << attachment;
        EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_all)
            << attachment;
    }
}

} // namespace hl::test::projects
