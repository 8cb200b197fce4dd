/*
 * Runs the user list's SQL, tree, commands, export and printout against a real database filled
 * with five known users. The fixture writes the rows, starts the program on them and logs user 1
 * in; each test then builds a list from Environment() and compares what comes back with user
 * numbers or a text dump of the tree. Query tests read the SQL directly through Read(), while the
 * tree and command tests put the same list under a list core and a binding with TUsersCoreList.
 * Rights live in the database and reach a list through a new login in the shared context, so they
 * can change while a list exists. Tests that need a workgroup mode ask the fixture for it, since
 * not every database kind has one.
 */
#pragma once
// The user list query on a database at the program's level: which users each filter, grouping, visibility mode and
// workgroup mode returns and in which order, with the values bound and the macros and escapes rewritten for the
// kind. One test file per kind instantiates the suite.
#include "screens/users/HLTreeUsers.h"
#include "screens/users/HLTreeUsersBase.h"
#include "screens/users/HLUsersCommands.h"
#include "screens/users/HLUsersExport.h"
#include "screens/users/HLUsersItemChanged.h"
#include "screens/users/HLUsersPrint.h"

#include "core/HLFuncsPassword.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreInteraction.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "reporting/HLFRDocumentPrint.h"
#include "reporting/engine/HLRPDataset.h"
#include "reporting/engine/HLRPRender.h"
#include "reporting/engine/tests/HLRPTextBoxes.h"
#include "screens/users/tests/HLUsersTestDatabase.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestUserRights.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hl::test::users {

using patchlevel::Id;

// The rights that open the user list's visibility modes.
inline constexpr const char* kSeeAllUsers = "{54741AD2-6B8C-436F-A4E8-F4AF2F344CFC}";
// In a workgroup mode this right alone leaves the list on the user's own row; switching to
// hlvmWorkgroup then widens it to the members of the user's workgroups.
inline constexpr const char* kSeeWorkgroupUsers = "{85A43101-D60E-4B08-A996-ABC35DB9455E}";
// Opens hlvmInChargeOfProject, which lists the users assigned to projects the logged-in user
// leads: here Carl and Anna through the project "Bau".
inline constexpr const char* kProjectLeaderSeesUsers = "{0CE26B79-C09D-4AD6-ABF3-45B8D33A41A8}";
// Without workgroups its holder sees all active users by default; hlvmInChargeOfEmployee narrows
// the list to the supervised ones, here Bert.
inline constexpr const char* kSupervisorSeesEmployees = "{B9735C0F-372D-41DA-B224-2D7441985E65}";

// Fixture for the parameterised suite; GetParam() is the database kind. Ids come from Id(n), so
// expected results can be written as the small numbers n. User 1, Anna, is the logged-in user
// throughout.
class UsersQueryDB : public UsersDatabase {
public:
    // Users 1-5, workgroups 8 and 9, user group 10, project 20, site 31 with department 30.
    const std::string kMe = Id(1), kNord = Id(8), kSued = Id(9), kChefs = Id(10), kProject = Id(20),
                      kDepartment = Id(30), kSite = Id(31);

    // Shared by every environment from Environment(), so a login here changes what lists already
    // built may do.
    std::shared_ptr<THLDesktopContext> fContext = std::make_shared<THLDesktopContext>();
    THLUserContext& fUser = fContext->User.Context();

    // My rights as the group rights dialog writes them into my group "Chefs": exactly those given, or those given
    // beside the ones it holds; I log in to the started program again in the list's context.
    void SetMyRights(const std::vector<std::string>& rights) {
        // Removing the old rows first makes the new set exact. With an empty list the group is
        // left with no right at all, which the case "no visibility right" needs.
        Exec("delete from usergrouprights where usergroup_nr = :g", P({{"g", kChefs}}));
        GrantMine(rights);
    }
    // Only adds, and does not look whether the group already holds a right. The caller's earlier
    // rights, such as kSeeAllUsers from SetUp, stay in force.
    void GrantMine(const std::vector<std::string>& rights) {
        for (const std::string& right : rights)
            TDataBuilder(C())
                .Row("usergrouprights", "usergroupright_nr")
                .Set("usergroup_nr", kChefs)
                .Set("right_nr", right)
                .Insert();
        // One login after all rows are written, so the context takes over the whole set. Tests
        // call this with a finished list and expect its next command or menu to follow the new
        // rights.
        LogInTo(*fContext, kMe);
    }

protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or fatal failure inside the helper only ends the helper, so it has to be looked
        // up here before the first row is written.
        if (IsSkipped() || HasFatalFailure()) return;
        // The personnel numbers deliberately do not follow the ids: Bert has 1, Carl 2, Anna 3.
        // The default order is therefore 2, 3, 1 and cannot be mistaken for an order by key. Dora
        // is the one inactive user, and Carl has no main workgroup.
        const struct {
            int N, Persnr;
            const char *Shortcut, *First, *Last, *Nick;
            // Access mode 0 covers project and work time, 1 project time and 2 work time. The
            // filter for work time users thus finds Carl and Anna, the one for project time users
            // Bert and Anna.
            int Active, Accessmode;
            std::string Mainworkgroup;
        } users[] = {
            {1, 3, "anna", "Anna", "Adler", "", 1, 0, kNord}, {2, 1, "bert", "Bert", "Brandt", "Bebe", 1, 1, kSued},
            {3, 2, "carl", "Carl", "O'Neil", "", 1, 2, ""},   {4, 4, "dora", "Dora", "Adam", "", 0, 0, kNord},
            {5, 5, "HLADMIN", "", "Zentrale", "", 1, 0, ""},
        };
        for (const auto& u : users) {
            // The texts go in through P; a user without a main workgroup gets HLEmptyGuid instead
            // of an empty text.
            THLDBParams v = P({{"nr", Id(u.N)},
                               {"s", u.Shortcut},
                               {"f", u.First},
                               {"l", u.Last},
                               {"n", u.Nick},
                               {"wg", u.Mainworkgroup.empty() ? std::string(HLEmptyGuid) : u.Mainworkgroup}});
            // The numbers are added as typed values, not as texts, to match their integer columns.
            v.Add("persnr", Variant(u.Persnr));
            v.Add("active", Variant(u.Active));
            v.Add("acc", Variant(u.Accessmode));
            Exec("insert into users (user_nr, persnr, shortcut, firstname, lastname, nickname, active, accessmode, "
                 "mainworkgroup_nr) values (:nr, :persnr, :s, :f, :l, :n, :active, :acc, :wg)",
                 v);
        }
        for (const auto& [nr, name] : {std::pair{kNord, "Nord"}, std::pair{kSued, "Sued"}})
            Exec("insert into workgroups (workgroup_nr, groupname) values (:nr, :g)", P({{"nr", nr}, {"g", name}}));
        // Bert belongs to both workgroups although his main one is Sued. Grouping by membership
        // therefore lists him twice, grouping by main workgroup once.
        for (const auto& [n, wg, user] : {std::tuple{41, kNord, 1}, {42, kNord, 2}, {43, kSued, 2}})
            Exec("insert into workgroupusers (workgroupuser_nr, workgroup_nr, user_nr) values (:nr, :wg, :u)",
                 P({{"nr", Id(n)}, {"wg", wg}, {"u", Id(user)}}));
        Exec("insert into usergroups (usergroup_nr, groupname) values (:nr, 'Chefs')", P({{"nr", kChefs}}));
        // Anna is the only member, so grouping or filtering by user group yields just her.
        Exec("insert into userusergroups (userusergroup_nr, usergroup_nr, user_nr) values (:nr, :g, :u)",
             P({{"nr", Id(44)}, {"g", kChefs}, {"u", kMe}}));
        // The project is its own parent, hence the same parameter twice. Its user_nr names Anna as
        // the leader, which the visibility mode for led projects depends on.
        Exec("insert into projects (project_nr, parent_project_nr, projectname, user_nr) values (:nr, :nr, 'Bau', "
             ":me)",
             P({{"nr", kProject}, {"me", kMe}}));
        // Anna and Carl are assigned and Bert is not, so the project filter and its inverse give
        // different, non-empty results.
        for (const auto& [n, user] : {std::pair{45, 1}, std::pair{46, 3}})
            Exec("insert into userprojects (userproject_nr, user_nr, project_nr) values (:nr, :u, :p)",
                 P({{"nr", Id(n)}, {"u", Id(user)}, {"p", kProject}}));
        Exec("insert into companysites (companysite_nr, sitename) values (:nr, 'Werk')", P({{"nr", kSite}}));
        Exec("insert into departments (department_nr, departmentname, companysite_nr) values (:nr, 'Lager', :s)",
             P({{"nr", kDepartment}, {"s", kSite}}));
        // Bert employed today under Anna; Carl's employment has ended.
        THLDBParams e = P({{"nr", Id(47)}, {"u", Id(2)}, {"d", kDepartment}, {"s", kSite}, {"me", kMe}});
        e.SetDateTime("start", EncodeDate(2000, 1, 1));
        // No end date is written, so the employment is open and remains valid on whatever day the
        // test runs. The supervisor is Anna; without that the supervised employees would be empty.
        Exec("insert into employments (employment_nr, user_nr, date_start, department_nr, companysite_nr, "
             "supervisor_nr) values (:nr, :u, :start, :d, :s, :me)",
             e);
        // Ended in 2001, this employment still counts for "with an employment" and for the master
        // department and site, but not for "employed today" or the grouping by department.
        THLDBParams ended = P({{"nr", Id(48)}, {"u", Id(3)}, {"d", kDepartment}, {"s", kSite}});
        ended.SetDateTime("start", EncodeDate(2000, 1, 1));
        ended.SetDateTime("end", EncodeDate(2001, 1, 1));
        Exec("insert into employments (employment_nr, user_nr, date_start, date_end, department_nr, companysite_nr) "
             "values (:nr, :u, :start, :end, :d, :s)",
             ended);
        Commit();
        // The program starts on the database; the workgroup conditions follow the system settings.
        InstallSystem();
        // Without the module the workgroup visibility mode does not restrict the list, and the
        // cases expecting only the members of Nord would get all active users.
        WriteSystem([](TSysConfiguration& s) { s.ModuleActiveWorkgroups = true; });
        SetMyRights({kSeeAllUsers}); // my row names my main workgroup, Nord
    }

public:
    // Gives helpers outside the fixture, such as TUsersCoreList, the connection the tests run on.
    THLADConnection* Connection() { return C(); }
    // The environment, the database's workgroup mode set to its mode (where the kind has it).
    THLUsersEnvironment Environment(THLWorkgroupMode mode = hlwmOff) {
        // The result is dropped here: on a kind without workgroup modes the environment still
        // carries the mode asked for. A test whose outcome depends on the mode has to check for it
        // itself.
        UseWorkgroupMode(mode);
        THLUsersEnvironment env;
        env.Context = fContext;
        env.Kind = GetParam();
        env.WorkgroupMode = mode;
        return env;
    }
    // The list with the default columns shown.
    static void ShowDefaultColumns(TqdHLTreeUsersBase& list) {
        // BuildSQL selects according to ColumnVisible, so a list has to get its columns before it
        // is queried. Both containers are indexed by the same column constants.
        THLTreeColumns columns;
        list.DeclareColumns(columns);
        for (std::size_t i = 0; i < columns.size(); ++i) list.ColumnVisible[i] = columns[i].Visible;
    }

    // The user numbers (Id(n) -> n) the list query returns, in its order.
    std::vector<int> Read(const TqdHLTreeUsersBase& list, const std::string& user_nr = std::string()) {
        const THLListSQL sql = list.BuildSQL(user_nr);
        THLADQuery q(C());
        q.SQL = sql.SQL;
        q.Params = sql.Params;
        std::vector<int> found;
        // A statement the database rejects becomes a test failure that carries the SQL text, and
        // the remaining cases of a table still run.
        try {
            q.Open();
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what() << "\n" << sql.SQL;
            return found;
        }
        for (; !q.Eof(); q.Next()) {
            const std::string nr = q.FieldByName("user_nr").AsString();
            // Translates the key back to its small number. A key that belongs to none of the five
            // users is passed over, and a user listed in two groups appears twice, as in {1, 2,
            // 2}.
            for (int n = 1; n <= 5; ++n)
                if (Id(n) == nr) found.push_back(n);
        }
        return found;
    }
};

TEST_P(UsersQueryDB, FiltersGroupingsVisibilityAndOrder) {
    if (IsSkipped()) GTEST_SKIP();
    using L = TqdHLTreeUsersBase;
    using T = UsersQueryDB;
    // Makes a step that sets the rights later. The list is copied into a vector because the array
    // behind an initializer_list is gone by the time the returned function runs.
    const auto rights = [](std::initializer_list<const char*> list) {
        return
            [r = std::vector<std::string>(list.begin(), list.end())](T& t, THLUsersEnvironment&) { t.SetMyRights(r); };
    };
    const auto workgroups = [](THLWorkgroupMode mode) {
        return [mode](T&, THLUsersEnvironment& env) { env.WorkgroupMode = mode; };
    };
    // Env changes the rights or the environment before the list exists, Set changes the finished
    // list. Either may be left empty and is then not called.
    const struct {
        const char* Name;
        std::function<void(T&, THLUsersEnvironment&)> Env; // before construction
        std::function<void(T&, L&)> Set;
        std::vector<int> Expected;
    } cases[] = {
        // Active users, not HLADMIN, by personnel number.
        {"default", {}, {}, {2, 3, 1}},
        {"all states", {}, [](T&, L& l) { l.FilterState = hlfsuAll; }, {2, 3, 1, 4}},
        {"inactive", {}, [](T&, L& l) { l.FilterState = hlfsuInactive; }, {4}},
        {"with HLADMIN",
         {},
         [](T&, L& l) {
             // Clears all extended options, including the default one that keeps HLADMIN out. With
             // all states shown as well, the fifth user appears at the end by personnel number 5.
             l.OptionsExt = {};
             l.FilterState = hlfsuAll;
         },
         {2, 3, 1, 4, 5}},
        {"personnel number replaces the search text",
         {},
         [](T&, L& l) {
             // Personnel number 3 is Anna's and the text would match Bert. Were both applied,
             // nobody would be left; the result {1} shows that the text is ignored.
             l.FilterPersnr = 3;
             l.SetFilterText("bert");
         },
         {1}},
        {"search in last names", {}, [](T&, L& l) { l.SetFilterText(" adl "); }, {1}},
        {"search in nicknames", {}, [](T&, L& l) { l.SetFilterText("BEBE"); }, {2}},
        {"search text with an apostrophe", {}, [](T&, L& l) { l.SetFilterText("o'ne"); }, {3}},
        {"search placeholder", {}, [](T&, L& l) { l.SetFilterText("Suchen ..."); }, {2, 3, 1}},
        {"letter A", {}, [](T&, L& l) { l.FilterAlphabet = 1; }, {1}},
        {"workgroup", {}, [](T& t, L& l) { l.FilterWorkgroup_Nr = t.kSued; }, {2}},
        {"user group", {}, [](T& t, L& l) { l.FilterUsergroup_Nr = t.kChefs; }, {1}},
        {"assigned to the project", {}, [](T& t, L& l) { l.FilterProject_Nr = t.kProject; }, {3, 1}},
        {"not assigned to the project",
         {},
         [](T& t, L& l) {
             l.FilterProject_Nr = t.kProject;
             // Assigning replaces the whole set, so hloeuNoHLADMIN has to be named again. HLADMIN
             // is active and not assigned either, and would otherwise be listed beside Bert.
             l.OptionsExt = {hloeuNoHLADMIN, hloeuShowOnlyUserNotAssignedToProject};
         },
         {2}},
        {"without project assignments the project filter is off",
         [](T&, THLUsersEnvironment& env) { env.UseProjectAssignments = false; },
         [](T& t, L& l) { l.FilterProject_Nr = t.kProject; },
         {2, 3, 1}},
        {"not in the project", {}, [](T& t, L& l) { l.FilterNotInProject_Nr = t.kProject; }, {2}},
        {"checked users, none", {}, [](T&, L& l) { l.OptionsExt = {hloeuUseFilterGUIDS}; }, {}},
        {"checked users",
         {},
         [](T&, L& l) {
             l.OptionsExt = {hloeuUseFilterGUIDS};
             // Given as 3, 2 and returned as 2, 3: the set only selects, and the order still comes
             // from the personnel number.
             l.FilterGUIDS = {Id(3), Id(2)};
         },
         {2, 3}},
        {"work time users",
         {},
         [](T&, L& l) {
             l.OptionsExt = {hloeuNoHLADMIN, hloeuShowOnlyUsersWithWorktime};
         },
         {3, 1}},
        {"project time users",
         {},
         [](T&, L& l) {
             l.OptionsExt = {hloeuNoHLADMIN, hloeuShowOnlyUsersWithProjecttime};
         },
         {2, 1}},
        {"employment filter outside the work time screens",
         {},
         [](T&, L& l) { l.FilterEmployment = hlfempWithAnyEmployment; },
         {2, 3, 1}},
        {"with an employment",
         {},
         [](T&, L& l) {
             // The employment filter takes effect in this usage mode only; the case before sets
             // the same filter without it and gets all active users.
             l.UsageMode = hlumWorktime;
             l.FilterEmployment = hlfempWithAnyEmployment;
         },
         {2, 3}},
        {"without an employment",
         {},
         [](T&, L& l) {
             l.UsageMode = hlumWorktime;
             l.FilterEmployment = hlfempWithoutAnyEmployment;
         },
         {1}},
        {"employed today",
         {},
         [](T&, L& l) {
             l.UsageMode = hlumWorktime;
             // Bert's open employment is valid today. Carl's has ended, and Anna has none.
             l.FilterEmployment = hlfempWithEmploymentValidToday;
         },
         {2}},
        {"master department", {}, [](T& t, L& l) { l.MasterDepartment_Nr = t.kDepartment; }, {2, 3}},
        {"master site", {}, [](T& t, L& l) { l.MasterCompanySite_Nr = t.kSite; }, {2, 3}},
        {"last name descending",
         {},
         [](T&, L& l) {
             // Direction 1 is descending: O'Neil, Brandt, Adler.
             l.SortColumn = vtcuLastname;
             l.SortDirection = 1;
         },
         {3, 2, 1}},
        {"by letter, the sort field dropped",
         {},
         [](T&, L& l) {
             // The grouping already sorts by last name, so the sort column falls away together
             // with its direction. The result runs upwards, Adler, Brandt, O'Neil, although
             // descending was set.
             l.SetGroupBy(hlgbuAlphabet);
             l.SortColumn = vtcuLastname;
             l.SortDirection = 1;
         },
         {1, 2, 3}},
        {"by workgroup memberships",
         workgroups(hlwmMultiWorkgroup),
         [](T&, L& l) { l.SetGroupBy(hlgbuWorkgroup); },
         {1, 2, 2}},
        {"by main workgroup", workgroups(hlwmSingleworkgroup), [](T&, L& l) { l.SetGroupBy(hlgbuWorkgroup); }, {1, 2}},
        {"workgroup filter by main workgroup",
         workgroups(hlwmSingleworkgroup),
         [](T& t, L& l) {
             l.SetGroupBy(hlgbuWorkgroup);
             l.FilterWorkgroup_Nr = t.kSued;
         },
         {2}},
        {"by user group", {}, [](T&, L& l) { l.SetGroupBy(hlgbuUsergroup); }, {1}},
        {"by department: employed today", {}, [](T&, L& l) { l.SetGroupBy(hlgbuDepartment); }, {2}},
        {"by site", {}, [](T&, L& l) { l.SetGroupBy(hlgbuCompanysite); }, {2}},
        {"the host's condition is ignored in mode all", {}, [](T&, L& l) { l.FilterSQL = "u.persnr = 1"; }, {2, 3, 1}},
        {"the host's condition in mode own",
         {},
         [](T&, L& l) {
             l.Visibilitymode = hlvmOwn;
             // Personnel number 3 is Anna's own, so the condition and the mode agree on her. In
             // mode all, the case before, a host condition changes nothing.
             l.FilterSQL = "u.persnr = 3";
         },
         {1}},
        {"own mode", {}, [](T&, L& l) { l.Visibilitymode = hlvmOwn; }, {1}},
        {"no visibility right", rights({}), {}, {1}},
        {"a supervisor sees all without workgroups", rights({kSupervisorSeesEmployees}), {}, {2, 3, 1}},
        {"supervised employees",
         rights({kSupervisorSeesEmployees}),
         [](T&, L& l) { l.Visibilitymode = hlvmInChargeOfEmployee; },
         {2}},
        {"users of the led projects",
         rights({kProjectLeaderSeesUsers}),
         [](T&, L& l) { l.Visibilitymode = hlvmInChargeOfProject; },
         {3, 1}},
        {"workgroups: all with the right", workgroups(hlwmMultiWorkgroup), {}, {2, 3, 1}},
        {"workgroups: own without the right",
         [](T& t, THLUsersEnvironment& env) {
             env.WorkgroupMode = hlwmMultiWorkgroup;
             // Replaces kSeeAllUsers. With only the workgroup right the list opens on the user's
             // own row.
             t.SetMyRights({kSeeWorkgroupUsers});
         },
         {},
         {1}},
        {"workgroups: the members of the user's workgroups",
         [](T& t, THLUsersEnvironment& env) {
             env.WorkgroupMode = hlwmMultiWorkgroup;
             t.SetMyRights({kSeeWorkgroupUsers});
         },
         [](T&, L& l) { l.Visibilitymode = hlvmWorkgroup; },
         {2, 1}},
        {"one workgroup: the users of the main workgroup",
         [](T& t, THLUsersEnvironment& env) {
             // In this mode the main workgroup decides instead of the memberships. Bert's is Sued
             // and Dora is inactive, so Nord leaves Anna alone.
             env.WorkgroupMode = hlwmSingleworkgroup;
             t.SetMyRights({kSeeWorkgroupUsers});
         },
         [](T&, L& l) { l.Visibilitymode = hlvmWorkgroup; },
         {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The rights are stored in the database and an earlier case may have replaced them, so
        // each case starts from the same set.
        SetMyRights({kSeeAllUsers});
        THLUsersEnvironment env = Environment();
        if (c.Env) c.Env(*this, env);
        // Environment() has set the mode to off; here the database is switched to the mode the
        // case chose, before the list is built and read.
        if (!UseWorkgroupMode(env.WorkgroupMode)) continue; // the workgroup modes: on the kinds that have them
        L list(env);
        // Comes before Set, so that a case can still change the columns or the sort order.
        ShowDefaultColumns(list);
        if (c.Set) c.Set(*this, list);
        EXPECT_EQ(Read(list), c.Expected);
    }
}

// Two windows of mine, the program's own settings with the workgroups module on: a list filters the users of my
// workgroups by the system settings of its window's context (another connection's, with the module off, shows
// every user), and a context that carries no settings uses no workgroups, whatever the program's say.
TEST_P(UsersQueryDB, EachListFiltersTheWorkgroupsByTheSettingsOfItsContext) {
    if (IsSkipped()) GTEST_SKIP();
    if (!WriteWorkgroups(hlwmMultiWorkgroup)) GTEST_SKIP() << "the kind has no workgroup modes";
    SetMyRights({kSeeWorkgroupUsers});
    // The contexts below keep only a pointer to these settings, so the object is declared before
    // them and outlives them. It is read from the database and changed in one flag, which leaves
    // the module as the only difference.
    TSysConfiguration withoutWorkgroups;
    ASSERT_TRUE(withoutWorkgroups.ReadConfig(true, C()));
    withoutWorkgroups.ModuleActiveWorkgroups = false;
    // The settings are held in two places, the desktop context and its user context. Both are set
    // together so that they cannot disagree.
    const auto withSettings = [](THLDesktopContext& context, const TSysConfiguration* settings) {
        context.Settings.System = settings;
        context.User.Context().Settings = settings;
    };
    const auto other = std::make_shared<THLDesktopContext>(), none = std::make_shared<THLDesktopContext>();
    LogInTo(*other, kMe);
    // Set after the login, so that nothing the login does can replace them.
    withSettings(*other, &withoutWorkgroups);
    LogInTo(*none, kMe);
    withSettings(*none, nullptr);
    const struct {
        const char* Name;
        std::shared_ptr<THLDesktopContext> Context;
        std::vector<int> Expected;
    } cases[] = {
        {"the program's settings: the members of my workgroup Nord", fContext, {2, 1}},
        {"settings without the workgroups module", other, {2, 3, 1}},
        {"a context without settings", none, {2, 3, 1}},
    };
    for (const auto& c : cases) {
        // The environment asks for the same workgroup mode in all three cases; only the context
        // differs.
        THLUsersEnvironment env = Environment(hlwmMultiWorkgroup);
        env.Context = c.Context;
        TqdHLTreeUsersBase list(env);
        ShowDefaultColumns(list);
        // With the module on, Anna's workgroup Nord gives Bert and Anna. Without the module, or
        // without settings, the same mode lists all active users, Carl included.
        list.Visibilitymode = hlvmWorkgroup;
        EXPECT_EQ(Read(list), c.Expected) << c.Name;
    }
}

TEST_P(UsersQueryDB, OneUserAndHiddenColumns) {
    if (IsSkipped()) GTEST_SKIP();
    TqdHLTreeUsersBase list(Environment());
    ShowDefaultColumns(list);
    // Passing a user number narrows the query to one user on top of the list's filters, which is
    // how a single row can be read again.
    EXPECT_EQ(Read(list, Id(3)), std::vector<int>{3});
    EXPECT_EQ(Read(list, Id(4)), std::vector<int>{}); // inactive: the filters still hold
    // Every column hidden but the last name: the fixed fields are still read.
    std::fill(list.ColumnVisible.begin(), list.ColumnVisible.end(), false);
    list.ColumnVisible[vtcuLastname] = true;
    // The last name is the only column left visible, so the order is moved to it too. Adler then
    // comes first, since Adam is inactive and filtered out.
    list.SortColumn = vtcuLastname;
    const THLListSQL sql = list.BuildSQL();
    THLADQuery q(C());
    q.SQL = sql.SQL;
    q.Params = sql.Params;
    q.Open();
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName("lastname").AsString(), "Adler");
    // FindField returns null for a field the query does not have. These are selected whatever the
    // columns show, while the hidden personnel number below must be missing.
    for (const char* field : {"user_nr", "active", "admin", "accessmode", "cardnumber", "applicationversion"})
        EXPECT_NE(q.FindField(field), nullptr) << field;
    EXPECT_EQ(q.FindField("persnr"), nullptr);
}

// The list on the list core, every user visible.
struct TUsersCoreList {
    // The two workgroups by name; the price groups as the list reads them.
    static THLUsersRowServices Names(UsersQueryDB& t) {
        // The names come from the fixture's two keys instead of the database; another key gives an
        // empty name. The function holds a reference to the fixture, which has to outlive the
        // list.
        THLUsersRowServices s;
        s.WorkgroupName = [&t](const TqdHLTreeUsersBase&, THLADConnection*, const std::string& nr) {
            return nr == t.kNord ? "Nord" : (nr == t.kSued ? "Sued" : "");
        };
        return s;
    }
    // The order of the members matters: Binding is constructed from references to Core and List
    // and so has to come after both.
    TqdHLTreeUsersBase List;
    TqdHLListCore Core;
    THLUsersListBinding Binding;
    TUsersCoreList(UsersQueryDB& t, THLWorkgroupMode mode, const std::function<void(TqdHLTreeUsersBase&)>& set)
        : List(t.Environment(mode)), Binding(Core, List, Names(t)) {
        // The core gets its connection and its definition before Initialize. The visibility mode
        // follows, and the test's own settings come last so that nothing done here overrides them.
        Core.Connection = t.Connection();
        Core.SetDefinition(&Binding);
        Core.Initialize();
        Core.SetVisibilitymode(hlvmAll);
        if (set) set(List);
    }
};

TEST_P(UsersQueryDB, TreeOfRows) {
    if (IsSkipped()) GTEST_SKIP();
    using L = TqdHLTreeUsersBase;
    // The rows of a group by the sort column (Pers.Nr.).
    const struct {
        const char* Name;
        THLWorkgroupMode Mode;
        std::function<void(L&)> Set;
        // One line per node of the tree, children indented by two blanks. A user shows as U with
        // the last name, a group as W or M with its caption and the number of users below it, the
        // additional entry for all users as A.
        const char* Expected;
    } cases[] = {
        {"plain", hlwmOff, {}, "U Brandt\nU O'Neil\nU Adler\n"},
        {"all users first", hlwmOff, [](L& l) { l.OptionsExt.Include(hloeuAddItemAllUsers); },
         "A \nU Brandt\nU O'Neil\nU Adler\n"},
        {"by letter", hlwmOff,
         [](L& l) {
             l.SetGroupBy(hlgbuAlphabet);
             // All states are shown, so the inactive Dora Adam joins Adler under the letter A.
             // Adler comes first because rows in a group follow the personnel number: 3 before 4.
             l.FilterState = hlfsuAll;
         },
         "M A /2\n  U Adler\n  U Adam\nM B /1\n  U Brandt\nM O /1\n  U O'Neil\n"},
        {"by workgroup memberships", hlwmMultiWorkgroup, [](L& l) { l.SetGroupBy(hlgbuWorkgroup); },
         "W Nord /2\n  U Brandt\n  U Adler\nW Sued /1\n  U Brandt\n"},
        {"by access mode", hlwmOff, [](L& l) { l.SetGroupBy(hlgbuAccessmode); },
         "M Projekt- und Arbeitszeit /1\n  U Adler\nM Projektzeit /1\n  U Brandt\nM Arbeitszeit /1\n"
         "  U O'Neil\n"},
        {"by department", hlwmOff, [](L& l) { l.SetGroupBy(hlgbuDepartment); },
         "M Werk \xC2\xBB Lager /1\n  U Brandt\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TUsersCoreList t(*this, c.Mode, c.Set);
        // Fatal, as the dump of a tree that was not read would tell nothing.
        ASSERT_TRUE(t.Core.Read());
        EXPECT_EQ(HLUsersTreeDump(t.Core.Nodes()), c.Expected);
    }
}

TEST_P(UsersQueryDB, OneUserRefreshed) {
    if (IsSkipped()) GTEST_SKIP();
    // In this mode a user sits in exactly one group, that of the main workgroup, so a changed main
    // workgroup moves one row instead of adding another.
    TUsersCoreList t(*this, hlwmSingleworkgroup, [](TqdHLTreeUsersBase& l) { l.SetGroupBy(hlgbuWorkgroup); });
    ASSERT_TRUE(t.Core.Read());
    EXPECT_EQ(HLUsersTreeDump(t.Core.Nodes()), "W Nord /1\n  U Adler\nW Sued /1\n  U Brandt\n");
    // Bert moves to Nord: his row follows, the emptied group goes.
    Exec("update users set mainworkgroup_nr = :wg where user_nr = :u", P({{"wg", kNord}, {"u", Id(2)}}));
    Commit();
    // AddUserEntry reads this one user again, replaces the old row and returns the new node. Bert
    // leaves Sued, which disappears with its last user, and comes before Adler in Nord by
    // personnel number 1.
    ASSERT_NE(t.Binding.AddUserEntry(Id(2)), nullptr);
    EXPECT_EQ(HLUsersTreeDump(t.Core.Nodes()), "W Nord /2\n  U Brandt\n  U Adler\n"); // by Pers.Nr.
    EXPECT_EQ(t.Binding.SelectedUser_Nr(), Id(2));
    // Deactivated: no longer listed.
    Exec("update users set active = 0 where user_nr = :u", P({{"u", Id(1)}}));
    Commit();
    // The filter on active users also holds for the single read, so it finds nobody: the old row
    // is removed and null is returned.
    EXPECT_EQ(t.Binding.AddUserEntry(Id(1)), nullptr);
    EXPECT_EQ(HLUsersTreeDump(t.Core.Nodes()), "W Nord /1\n  U Brandt\n");
    // Counts users and not rows; the tree holds a group row as well.
    EXPECT_EQ(t.Binding.Count(), 1);
    // Deleting the last user takes the group row with it, so nothing is left.
    EXPECT_TRUE(t.Binding.DeleteNodeByNr(Id(2)));
    EXPECT_TRUE(t.Core.Nodes().Empty());
}

// The answer to the item-changed broadcast of a user, and a group's expansion kept over a read by its group key.
TEST_P(UsersQueryDB, ItemChangedAndExpansion) {
    if (IsSkipped()) GTEST_SKIP();
    TUsersCoreList t(*this, hlwmSingleworkgroup, [](TqdHLTreeUsersBase& l) { l.SetGroupBy(hlgbuWorkgroup); });
    ASSERT_TRUE(t.Core.Read());
    THLUsersItemChangedReceiver receiver(t.Core, t.Binding);
    bool shown = false;
    // Refers to the local flag, so switching the flag later changes the receiver's answer without
    // setting the function again.
    receiver.IsVisible = [&shown] { return shown; };
    const auto send = [&receiver](THLItemType type, THLItemChangedState state, const std::string& nr) {
        receiver.ItemChanged(type, state, nr, "", nullptr);
    };
    // Changed before the first message. The tree still shows the old state, which makes it visible
    // whether a message was acted on or ignored.
    Exec("update users set mainworkgroup_nr = :wg where user_nr = :u", P({{"wg", kNord}, {"u", Id(2)}}));
    Commit();
    send(hlitUser, hlicsUpdateAndSelect, Id(2)); // not shown: nothing
    EXPECT_EQ(HLUsersTreeDump(t.Core.Nodes()), "W Nord /1\n  U Adler\nW Sued /1\n  U Brandt\n");
    shown = true;
    send(hlitProject, hlicsUpdateAndSelect, Id(2)); // another item type
    EXPECT_EQ(HLUsersTreeDump(t.Core.Nodes()), "W Nord /1\n  U Adler\nW Sued /1\n  U Brandt\n");
    // The same message as the first one; only the visibility has changed, and now Bert moves to
    // Nord and is selected.
    send(hlitUser, hlicsUpdateAndSelect, Id(2));
    EXPECT_EQ(HLUsersTreeDump(t.Core.Nodes()), "W Nord /2\n  U Brandt\n  U Adler\n");
    EXPECT_EQ(t.Binding.SelectedUser_Nr(), Id(2));
    // Only selects the row; the tree stays as it is.
    send(hlitUser, hlicsGoto, Id(1));
    EXPECT_EQ(t.Binding.SelectedUser_Nr(), Id(1));
    // Takes the row out of the tree, while the database still holds the user. That is why reading
    // the list again brings Adler back.
    send(hlitUser, hlicsDelete, Id(1));
    EXPECT_EQ(HLUsersTreeDump(t.Core.Nodes()), "W Nord /1\n  U Brandt\n");
    send(hlitUser, hlicsRereadList, "");
    EXPECT_EQ(HLUsersTreeDump(t.Core.Nodes()), "W Nord /2\n  U Brandt\n  U Adler\n");

    // The group row carries its group value as key: collapsed and expanded rows stay so over a read.
    const THLTreeNode* nord = t.Core.Nodes().Find("Nord");
    ASSERT_NE(nord, nullptr);
    t.Core.SetNodeExpanded(*nord, false);
    ASSERT_TRUE(t.Core.Read());
    // The read builds the nodes anew, so the node is looked up again by its key; the pointer taken
    // before the read must not be used any more.
    EXPECT_FALSE(t.Core.Nodes().Find("Nord")->Expanded);
    t.Core.SetNodeExpanded(*t.Core.Nodes().Find("Nord"), true);
    ASSERT_TRUE(t.Core.Read());
    EXPECT_TRUE(t.Core.Nodes().Find("Nord")->Expanded);
}

TEST_P(UsersQueryDB, DeletedFromTheList) {
    if (IsSkipped()) GTEST_SKIP();
    TInstalledDialogs<TQueuedDialogs> dialogs;
    // Answers are used up in the order of the dialogs.
    dialogs->Answers = {1, HLDialogIdYes}; // the information, the question; no records to ask about
    TUsersCoreList t(*this, hlwmOff, {});
    ASSERT_TRUE(t.Core.Read());
    // The delete action needs the right.
    EXPECT_FALSE(t.Core.ExecuteAction(THLListAction::Delete, Id(3)));
    // Adds the right and logs in again in the context the list already uses, so the same list may
    // delete from now on.
    GrantMine({hlrights::users::DeleteUsers});
    t.Binding.SetSelectedUser_Nr(Id(3));
    // Without a key the action takes the selected user, set just before.
    EXPECT_TRUE(t.Core.ExecuteAction(THLListAction::Delete));
    EXPECT_EQ(HLUsersTreeDump(t.Core.Nodes()), "U Brandt\nU Adler\n");
    // Deleting marks the record in storniert and leaves the row in the table; the list no longer
    // shows it.
    EXPECT_EQ(Count("select count(*) from users where user_nr = :u and storniert is not null", P({{"u", Id(3)}})), 1);
    // Two dialogs in all, so the attempt refused for lack of the right asked nothing.
    ASSERT_EQ(dialogs->Shown.size(), 2u);
    EXPECT_EQ(dialogs->Shown[1],
              "Mitarbeiter löschen|Wollen Sie den Mitarbeiter\r\n\r\n\"Carl O'Neil [2]\"\r\n\r\nwirklich "
              "löschen?");
}

// A right-click on the price-group cell of a user whom the list may change offers the active price groups (the
// user's own ticked); a user who may not edit users gets the general menu there.
TEST_P(UsersQueryDB, PricegroupCellMenuOffersThePriceGroups) {
    if (IsSkipped()) GTEST_SKIP();
    TInstalledDialogs<TQueuedDialogs> dialogs;
    const std::string master = "{5A000000-0000-4000-8000-0000000000F1}";
    Exec("insert into pricegroups (pricegroup_nr, pricegroupname, active) values (:nr, 'Meister', 1)",
         P({{"nr", master}}));
    TUsersCoreList t(*this, hlwmOff, [](TqdHLTreeUsersBase& l) { l.Env.PricetablesAllowed = true; });
    // The list core was initialised in the constructor of t, before price tables were allowed. It
    // has to be set up again for the price group column to become available, which the ASSERT on
    // ColumnAllowed confirms.
    t.Core.ReInitialize(0);
    THLUsersCommandServices services;
    services.Sys = &Sys();
    THLUsersCommands commands(t.Core, t.Binding, services);
    t.Core.Commands = commands.Table();
    // The connection is declared after commands and is therefore destroyed before the handler it
    // refers to.
    const THLConnection handler = t.Core.SetCommandHandler(&commands);
    GrantMine({hlrights::ViewUsers});
    ASSERT_TRUE(t.Core.Read());
    ASSERT_TRUE(t.Core.ColumnAllowed(vtcuPricegroup));
    t.Binding.SetSelectedUser_Nr(Id(3));
    t.Core.SetNodeState(*t.Core.Nodes().Find(Id(3)), true, true);
    // Builds the menu anew at each call, so the captions reflect the rights at that moment.
    // Separators and invisible items are left out.
    const auto captions = [&] {
        std::vector<std::string> shown;
        for (const THLMenuItem& i : t.Core.BuildContextMenu(vtcuPricegroup))
            if (i.Visible && !i.IsSeparator()) shown.push_back(i.Caption);
        return shown;
    };
    const std::vector<std::string> general = captions();
    ASSERT_FALSE(general.empty());
    EXPECT_EQ(general.front(), "&Öffnen") << "without the edit right: the general menu";
    GrantMine({hlrights::EditUsers});
    EXPECT_EQ(captions(), std::vector<std::string>{"Meister"});
    const THLMenuItems menu = t.Core.BuildContextMenu(vtcuPricegroup);
    // Checked before the item is accessed: one active price group exists, so there is one entry.
    ASSERT_EQ(menu.size(), 1u);
    EXPECT_EQ(menu[0].Command, pmcuSetPricegroup);
    // The entry carries the key of the price group, from which the command knows what to assign.
    EXPECT_EQ(menu[0].String1, master);
    EXPECT_TRUE(menu[0].Enabled);
}

TEST_P(UsersQueryDB, Commands) {
    if (IsSkipped()) GTEST_SKIP();
    TInstalledDialogs<TQueuedDialogs> dialogs;
    TUsersCoreList t(*this, hlwmMultiWorkgroup, {});
    THLUsersCommandServices services;
    services.Sys = &Sys();
    THLUsersCommands commands(t.Core, t.Binding, services);
    t.Core.Commands = commands.Table();
    const THLConnection handler = t.Core.SetCommandHandler(&commands);
    GrantMine({hlrights::EditUsers, hlrights::ViewUsers, hlrights::users::AssignUsersToWorkgroups});
    ASSERT_TRUE(t.Core.Read());

    // Deactivating asks first; the row stays until the next read.
    t.Binding.SetSelectedUser_Nr(Id(3));
    // The first attempt is declined and must leave Carl active; the second is confirmed.
    dialogs->Answers = {HLDialogIdNo, HLDialogIdYes};
    commands.ExecutePopupmenuCommand(pmcuDeactivate, "", "");
    const std::string carlActive = "select count(*) from users where active <> 0 and user_nr = :u";
    EXPECT_EQ(Count(carlActive, P({{"u", Id(3)}})), 1);
    commands.ExecutePopupmenuCommand(pmcuDeactivate, "", "");
    EXPECT_EQ(Count(carlActive, P({{"u", Id(3)}})), 0);
    EXPECT_EQ(dialogs->Shown.back(),
              "Mitarbeiterkonto deaktivieren|Wollen Sie den Mitarbeiter\r\n\r\n\"Carl O'Neil [2]\"\r\n\r\nwirklich "
              "deaktivieren?");

    // The main workgroup of every selected user; the cell menu offers the workgroups.
    t.Core.SetNodeState(*t.Core.Nodes().Find(Id(1)), true, false);
    // Carl is already deactivated in the database, but his row stays until the next read, so he
    // can still be selected here together with Anna.
    t.Core.SetNodeState(*t.Core.Nodes().Find(Id(3)), true, true);
    const std::optional<THLMenuItems> menu = t.Core.BuildContextMenu(vtcuMainWorkgroup);
    ASSERT_TRUE(menu.has_value());
    // Compared with the database and not with a fixed number, so further workgroups in it do no
    // harm.
    EXPECT_EQ(static_cast<int>(menu->size()), Count("select count(*) from workgroups where storniert is null", {}));
    const auto nord =
        std::find_if(menu->begin(), menu->end(), [](const THLMenuItem& i) { return i.Caption == "Nord"; });
    ASSERT_NE(nord, menu->end());
    EXPECT_EQ(nord->String1, kNord);
    EXPECT_TRUE(nord->Enabled); // two selected: the checked one too
    // Returns how many users were set, here Anna and Carl.
    EXPECT_EQ(commands.SetMainWorkgroupForSelected(kSued), 2);
    // Those two and Bert, whose main workgroup was Sued from the start.
    EXPECT_EQ(Count("select count(*) from users where mainworkgroup_nr = :wg", P({{"wg", kSued}})), 3);
    // the cell names it where the program works in a workgroup mode (the kinds that have one)
    if (Sys().WorkgroupMode != hlwmOff) {
        EXPECT_EQ(t.Core.Nodes().Find(Id(1))->Values[vtcuMainWorkgroup], "Sued");
    }

    // A grouping command reads again and keeps the grouping.
    commands.ExecutePopupmenuCommand(pmcuGroupByWorkgroup, "", "");
    EXPECT_EQ(t.List.GroupBy(), hlgbuWorkgroup);
    // Anna now appears in Sued as well as in Nord, so the new main workgroup also made her a
    // member there. Carl was given it too but is inactive and drops out with this read.
    EXPECT_EQ(HLUsersTreeDump(t.Core.Nodes()), "W Nord /2\n  U Brandt\n  U Adler\nW Sued /2\n  U Brandt\n  U Adler\n");
    const std::optional<THLMenuItems> full = t.Core.BuildContextMenu(vtcuLastname);
    ASSERT_TRUE(full.has_value());
    std::string captions;
    for (const THLMenuItem& i : *full) captions += i.Caption + "|";
    EXPECT_EQ(captions, "&Bearbeiten|-|Alles zuklappen|Alles aufklappen|-|&Gruppierung|-|Liste &drucken|");
}

// The bulk creation from network accounts: a login an active user has (in any letter case) is reported and
// skipped, the others become users in the filtered workgroup and the default user group, login in upper case and the
// first two words of the full name; the list is read again. The reminder goes to the host with the user's name.
TEST_P(UsersQueryDB, NetworkAccountsAndReminder) {
    if (IsSkipped()) GTEST_SKIP();
    TInstalledDialogs<TQueuedDialogs> dialogs;
    TUsersCoreList t(*this, hlwmMultiWorkgroup, {});
    // All defaults are cleared first, so that the group Chefs is the only one new users can be put
    // in by default.
    Exec("update usergroups set isdefault = 0", {});
    Exec("update usergroups set isdefault = 1 where usergroup_nr = :g", P({{"g", kChefs}}));
    Commit();
    // The workgroup the list is filtered by is also the one the new users join.
    t.List.FilterWorkgroup_Nr = kSued;
    THLUsersCommandServices services;
    services.Sys = &Sys();
    // Each line is a login and a full name, parted by a bar. The first clashes with the existing
    // "anna" despite its capitals, the last has no login and produces no user, so two new users
    // remain.
    std::vector<std::string> offered = {"ANNA|Anna Adler", "eva|Eva Maria Ernst", "o'hara|Olaf", "|leer"};
    bool cancel = true;
    // The lines are filled in even when the selection is cancelled. The return value decides, and
    // the first run must create nobody.
    services.SelectNetworkUsers = [&](std::vector<std::string>& lines) {
        lines = offered;
        return !cancel;
    };
    std::vector<std::string> reminders;
    services.Reminder = [&](const std::string& table, const std::string& key, const std::string& text) {
        reminders.push_back(table + "|" + key + "|" + text);
    };
    THLUsersCommands commands(t.Core, t.Binding, services);
    ASSERT_TRUE(t.Core.Read());
    const std::string users = "select count(*) from users where storniert is null";
    const int before = Count(users, {});

    commands.ExecutePopupmenuCommand(pmcuAddDomainUsers, "", "");
    EXPECT_EQ(Count(users, {}), before);
    cancel = false;
    commands.ExecutePopupmenuCommand(pmcuAddDomainUsers, "", "");
    EXPECT_EQ(Count(users, {}), before + 2);
    // The cancelled run showed nothing, and of the four lines only the existing login is reported.
    EXPECT_EQ(dialogs->Shown.size(), 1u);
    EXPECT_EQ(dialogs->Shown.front(),
              "Mitarbeiter bereits vorhanden|Der Mitarbeiter \"ANNA\" ist bereits in der Datenbank enthalten.");
    // From "Eva Maria Ernst" the first two words are kept as first and last name and the third is
    // dropped. The apostrophe in the second login has to survive the insert.
    const struct { const char *Login, *First, *Last; } rows[] = {{"EVA", "Eva", "Maria"}, {"O'HARA", "Olaf", ""}};
    for (const auto& r : rows) {
        const THLDBParams p = P({{"s", r.Login}, {"f", r.First}, {"l", r.Last}, {"wg", kSued}, {"g", kChefs}});
        EXPECT_EQ(Count("select count(*) from users u where u.shortcut = :s and u.firstname = :f and "
                        "coalesce(u.lastname, '') = :l and exists (select 1 from workgroupusers w where w.user_nr = "
                        "u.user_nr and w.workgroup_nr = :wg) and exists (select 1 from userusergroups g where "
                        "g.user_nr = u.user_nr and g.usergroup_nr = :g)",
                        p),
                  1)
            << r.Login;
    }
    // Looks for the new user's key in the tree, which shows that the list was read again after the
    // creation.
    EXPECT_NE(t.Core.Nodes().Find(HLDBOpenSQLFieldValue<std::string>(Connection(),
                                                                     "select user_nr from users where shortcut = 'EVA'",
                                                                     {}, std::string(), std::string(), true)),
              nullptr);

    t.Binding.SetSelectedUser_Nr(Id(3));
    // Carl is selected, but the command names Bert, and the given key wins. The text uses Bert's
    // nickname with his personnel number, "Bebe [1]".
    commands.ExecutePopupmenuCommand(pmcuReminderAdd, Id(2), "");
    EXPECT_EQ(reminders, std::vector<std::string>{"users|" + Id(2) + "|Bebe [1]"});
}

// The printed list: two selected users print alone, one selected prints the whole list; the visible printable
// columns in header order; the filter line with the names read; the rows' texts, grouped by workgroup, and
// anonymised names and numbers.
// The export: the listed users with their main workgroup, as CSV and as a workbook after its options; the options
// cancelled write nothing.
TEST_P(UsersQueryDB, ExportOfTheListedUsers) {
    if (IsSkipped()) GTEST_SKIP();
    THLTreeNodes nodes;
    // User 2 occurs twice, as in a list grouped by workgroup memberships. The export keys keep the
    // first occurrence only and the order of the list.
    for (int n : {1, 2, 3, 2}) {
        TUserRec r;
        r.nodetype = ntuUser;
        r.user_nr = Id(n);
        nodes.Root().Add({}, Id(n))->Record = r;
    }
    EXPECT_EQ(HLUsersExportKeys(nodes), (std::vector<std::string>{Id(1), Id(2), Id(3)}));
    // Qt deletes the directory and the files written into it when the object goes out of scope.
    const QTemporaryDir dir;
    std::string csv = QDir(dir.path()).filePath("mitarbeiter.csv").toStdString();
    ASSERT_TRUE(HLUsersExportToFile(nodes, *C(), exCSV, csv));
    QFile file(QString::fromStdString(csv));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(file.readAll());
    EXPECT_TRUE(text.contains("Adler") && text.contains("Brandt") && text.contains("Nord")) << text.toStdString();
    std::string book;
    std::vector<std::string> captions;
    // The options function returns false, as for a cancelled dialog, and the export reports
    // failure.
    EXPECT_FALSE(HLUsersExportToFile(nodes, *C(), exExcel, book, [](THLExportOptions&) { return false; }));
    ASSERT_TRUE(HLUsersExportToFile(nodes, *C(), exExcel, book, [&captions, &dir](THLExportOptions& options) {
        for (const std::string& field : options.ColumnListByOrder())
            captions.push_back(options.Columns.at(field)->DisplayName);
        options.exportpath = dir.path().toStdString() + "/"; // as the options dialog sets it
        return true;
    }));
    // The path was passed in empty and comes back as the file that was written, in the directory
    // chosen in the options.
    EXPECT_EQ(QFileInfo(QString::fromStdString(book)).dir(), QDir(dir.path()));
    EXPECT_EQ(captions.front(), "Erstellungsdatum");
    EXPECT_EQ(captions.back(), "Hauptarbeitsgruppe");
    QFile workbook(QString::fromStdString(book));
    ASSERT_TRUE(workbook.open(QIODevice::ReadOnly));
    // A workbook in the xlsx format is a ZIP archive, and such an archive begins with these two
    // letters.
    EXPECT_EQ(workbook.read(2), QByteArray("PK"));
    EXPECT_FALSE(HLUsersExportToFile(THLTreeNodes(), *C(), exCSV, csv)) << "no users";

    // The list's command writes the listed users' workbook and opens it.
    GrantMine({hlrights::ViewUsers, hlrights::ExportData, kSeeAllUsers});
    TUsersCoreList t(*this, hlwmMultiWorkgroup, {});
    THLUsersCommandServices services;
    services.Sys = &Sys();
    services.ExportOptions = [&dir](THLExportOptions& options) {
        options.exportpath = dir.path().toStdString() + "/";
        options.exportfilename = "Liste.xlsx";
        return true;
    };
    std::string opened;
    // Takes the place of opening the workbook and keeps the path instead, so the test can check
    // name and existence.
    services.OpenFile = [&opened](const std::string& written) { opened = written; };
    THLUsersCommands commands(t.Core, t.Binding, services);
    ASSERT_TRUE(t.Core.Read());
    commands.ExecutePopupmenuCommand(pmcuExportToExcel, "", "");
    EXPECT_EQ(QFileInfo(QString::fromStdString(opened)).fileName().toStdString(), "Liste.xlsx");
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(opened)));
}

// The widest values on paper: a name as long as its database column (50 characters), an e-mail address longer than its
// column, a personnel number of nine digits. With every column shown, on either page, every word lies in its cell and
// no column leaves the paper without the print's warning.
TEST_P(UsersQueryDB, ThePrintoutHoldsItsWidestValues) {
    if (IsSkipped()) GTEST_SKIP();
    // Qt needs a GUI application object before it can measure fonts, and the layout of the pages
    // depends on that.
    HLRPEnsureGuiApplication();
    Exec("update users set lastname = :n, email = :e, persnr = 123456789 where user_nr = :u",
         THLDBParams::Texts({{"u", Id(1)},
                             {"n", "Ähnlich-Großmann von Hohenstein zu Bewässerungsbau"},
                             {"e", "gartengestaltung.bewaesserung.beleuchtung@landschaftsbau-hohenstein.example"}}));
    Commit();
    TqdHLTreeUsersBase list(Environment(hlwmMultiWorkgroup));
    ShowDefaultColumns(list);
    THLTreeColumns columns;
    list.DeclareColumns(columns);
    // Shows more columns than the default, so that the width is as short as it can get on either
    // page.
    for (THLTreeColumn& c : columns) c.Visible = true;
    for (const int orientation : {0, 1}) {
        SCOPED_TRACE(orientation);
        THLReportOptions options = HLUsersReportOptions("");
        options.orientation = orientation;
        const THLListSQL sql = HLUsersPrintSQL(list, {});
        std::vector<std::pair<std::string, Variant>> params;
        // The dataset takes its parameters as pairs of name and value, so the bound values of the
        // list query are copied over one by one.
        for (const THLDBParam& p : sql.Params.Items()) params.emplace_back(p.Name, p.Value);
        auto report = HLUsersBuildReport(list, columns, THLRPDataset::FromQuery(*C(), "sqlquery", sql.SQL, params),
                                         options, "", THLFRCreateSettings{});
        ASSERT_NE(report, nullptr);
        const THLRPPrepared pages = report->Prepare();
        // Compared with an empty list instead of testing for emptiness, so that a failure prints
        // the faults themselves.
        EXPECT_EQ(test::RenderFaults(pages), std::vector<std::string>{});
        // With this environment variable set to a directory, each orientation is also written
        // there as a PDF to look at. Without it nothing is written.
        if (const char* out = std::getenv("HL_PRINT_OUT"))
            HLRPExportPDF(pages, std::string(out) + "/users-" + std::to_string(orientation) + ".pdf");
    }
}

TEST_P(UsersQueryDB, Printout) {
    if (IsSkipped()) GTEST_SKIP();
    HLRPEnsureGuiApplication();
    TqdHLTreeUsersBase list(Environment(hlwmMultiWorkgroup));
    ShowDefaultColumns(list);
    const auto rows = [this](const THLListSQL& sql) {
        std::vector<std::pair<std::string, Variant>> params;
        for (const THLDBParam& p : sql.Params.Items()) params.emplace_back(p.Name, p.Value);
        return THLRPDataset::FromQuery(*C(), "sqlquery", sql.SQL, params);
    };
    EXPECT_EQ(rows(HLUsersPrintSQL(list, {Id(1), Id(3)}))->RowCount(), 2);
    // One key does not narrow the printout: all three active users are read. From two keys on,
    // only those are printed.
    EXPECT_EQ(rows(HLUsersPrintSQL(list, {Id(1)}))->RowCount(), 3);

    THLTreeColumns columns;
    list.DeclareColumns(columns);
    for (THLTreeColumn& c : columns) c.Visible = false;
    for (int c : {vtcuPersNr, vtcuLastname, vtcuEmail, vtcuActive}) columns[static_cast<std::size_t>(c)].Visible = true;
    columns[vtcuPersNr].Position = 99; // moved to the right
    // The e-mail column is visible but not among the printed ones. Position 99 puts the personnel
    // number last, so the result follows the header positions and not the column constants.
    EXPECT_EQ(HLUsersPrintColumns(columns), (std::vector<int>{vtcuLastname, vtcuActive, vtcuPersNr}));

    // The default filter on active users is not mentioned in the line, whereas the one on inactive
    // users is.
    EXPECT_EQ(HLUsersPrintFilterLine(list, *C()), "");
    list.SetFilterText("Ad");
    list.FilterState = hlfsuInactive;
    list.FilterWorkgroup_Nr = kNord;
    list.FilterUsergroup_Nr = kChefs;
    EXPECT_EQ(HLUsersPrintFilterLine(list, *C()),
              "Name = Ad  |  Nur Inaktive  |  Arbeitsgruppe = Nord  |  Rechtegruppe = Chefs");
    // A key that matches no workgroup, with quotes in it that must be taken as part of the value.
    // The entry stays with an empty name, while the cleared user group disappears from the line.
    list.FilterWorkgroup_Nr = "x' or '1'='1";
    list.FilterUsergroup_Nr.clear();
    EXPECT_EQ(HLUsersPrintFilterLine(list, *C()), "Name = Ad  |  Nur Inaktive  |  Arbeitsgruppe = ");

    TqdHLTreeUsersBase grouped(Environment(hlwmMultiWorkgroup));
    ShowDefaultColumns(grouped);
    grouped.SetGroupBy(hlgbuWorkgroup);
    const THLReportOptions options = HLUsersReportOptions("");
    EXPECT_EQ(options.reportname, "users");
    EXPECT_EQ(options.orientation, 1);
    auto report = HLUsersBuildReport(grouped, columns, rows(HLUsersPrintSQL(grouped, {})), options, "Name = Ad",
                                     THLFRCreateSettings{});
    ASSERT_NE(report, nullptr);
    std::string text = report->Prepare().PlainText();
    for (const char* expected : {"Nachname", "Aktiv", "Pers.Nr.", "Nord", "Sued", "Adler", "Brandt", "Name = Ad"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    EXPECT_EQ(text.find("E-Mail"), std::string::npos) << text;

    // Changed on the existing list and effective at the next build. The dataset is created again,
    // since the earlier one was handed over to the first report.
    grouped.Env.UserAnonymisation = true;
    report =
        HLUsersBuildReport(grouped, columns, rows(HLUsersPrintSQL(grouped, {})), options, "", THLFRCreateSettings{});
    text = report->Prepare().PlainText();
    EXPECT_NE(text.find("xxxx"), std::string::npos) << text;
    EXPECT_EQ(text.find("Adler"), std::string::npos) << text;
}

// The printout is built under the wait cursor, which ends before the print dialog shows it.
TEST_P(UsersQueryDB, ThePrintoutShowsTheWaitCursorWhileItIsBuilt) {
    if (IsSkipped()) GTEST_SKIP();
    HLRPEnsureGuiApplication();
    // Receives the wait cursor and the dialogs in one object and one list of events, so their
    // order relative to each other can be checked.
    struct TSeen : THLDBInteraction, THLDocumentPrintOutputs {
        std::vector<std::string> Events;
        void SetWaitCursor(bool on) override { Events.push_back(on ? "wait" : "end"); }
        bool ReportOptions(THLReportOptions&, const THLDesktopContext*) override {
            Events.push_back("options");
            return true;
        }
        bool PrintDialog(const THLRPPrepared& pages, const THLDocumentPrintInfo&) override {
            // The page text is searched at the moment the dialog opens, which shows that the pages
            // are complete by then.
            Events.push_back(pages.PlainText().find("Adler") != std::string::npos ? "dialog Adler" : "dialog");
            return true;
        }
    };
    auto seen = std::make_shared<TSeen>();
    // Shares ownership with seen but points to its interaction part; no second owner is created.
    HLSetDBInteraction(std::shared_ptr<THLDBInteraction>(seen, seen.get()));
    THLDesktopContext context;
    // A plain pointer into seen, which is declared earlier and outlives the context.
    context.Outputs = seen.get();
    TqdHLTreeUsersBase list(Environment(hlwmMultiWorkgroup));
    ShowDefaultColumns(list);
    THLTreeColumns columns;
    list.DeclareColumns(columns);
    const bool printed = HLUsersPrint(list, columns, {}, &context, *C());
    // Taken out before the checks, so the recording object does not stay installed for the tests
    // that follow.
    HLSetDBInteraction(nullptr);
    EXPECT_TRUE(printed);
    // The options are asked before the cursor changes, and the cursor is back before the dialog
    // appears, so the user never faces a dialog under a wait cursor.
    EXPECT_EQ(seen->Events, (std::vector<std::string>{"options", "wait", "end", "dialog Adler"}));
}

} // namespace hl::test::users
