/*
 * Builds a small world of users, workgroups, projects, clients and time entries in the database
 * and runs the SQL conditions of the filter builders against it. SetUp inserts the rows, Mode
 * stores how workgroups are used, and User gives the context a condition is built for. Rows then
 * executes a statement with that condition and turns the returned keys back into short names,
 * which the tests compare with expected lists. While a test runs, adcMain points to the test
 * connection and fStart stands for the started program. Tests that need a stored workgroup mode
 * skip themselves on databases without one.
 */
#pragma once
// The workgroup visibility filters on a database of the full schema: which users, projects, clients and time
// entries each condition lets through, for a few users, workgroups, memberships and project assignments. One test
// file per database kind instantiates the suite.
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsLookups.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsWorkgroupFilters.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestUserRights.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hl::test::workgroupfilters {

using hl::test::patchlevel::Id;
using Names = std::vector<std::string>;

// The world of every test:
//   WG1 led by U1; members U1, U2, U4 (and U5, membership deleted); projects P1
//   WG2 led by U9, U1 second in charge until yesterday; members U3, U4; project P2
//   WG3 led by U7, U1 second in charge from yesterday on; member U6; project P3
//   P4 in no workgroup. Assignments: U2-P1, U3-P2, U4-P2, U5-P4, U6-P3.
//   Clients: C1 (P1), C2 (P2), C3 (P3), C4 (P4), C5 created in WG1, C6 created in WG2.
//   Main workgroups: U1, U2 WG1; U3, U4 WG2; U5 WG1 but inactive; U6 WG3.
const std::map<std::string, std::string> kIds = {
    {"U1", Id(1)},  {"U2", Id(2)},   {"U3", Id(3)},   {"U4", Id(4)},   {"U5", Id(5)},  {"U6", Id(6)},  {"U7", Id(7)},
    {"U9", Id(9)},  {"WG1", Id(11)}, {"WG2", Id(12)}, {"WG3", Id(13)}, {"P1", Id(21)}, {"P2", Id(22)}, {"P3", Id(23)},
    {"P4", Id(24)}, {"C1", Id(31)},  {"C2", Id(32)},  {"C3", Id(33)},  {"C4", Id(34)}, {"C5", Id(35)}, {"C6", Id(36)},
    {"T1", Id(41)}, {"T2", Id(42)},  {"T3", Id(43)},  {"T4", Id(44)},  {"T6", Id(46)}};

// An unknown name throws std::out_of_range through at(), so a misspelt name ends the test instead
// of silently matching no row. The empty name is unknown too, which is why callers test for it
// first.
inline std::string N(const std::string& name) {
    return kIds.at(name);
}

// SetUp inserts fixed keys before each test, so it counts on a database that does not hold them
// yet.
class WorkgroupFilters : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        fSavedMain = adcMain;
        adcMain = C();
        // Mode works through fStart, so the program start has to exist before the first Mode call.
        fStart = std::make_unique<TProgramStart>(*C());
        Mode(true, hlwmMultiWorkgroup);
        // Users name a main workgroup and workgroups name the user in charge, so whichever goes in
        // first refers to rows that are not there yet; here it is the users. Shortcut and names
        // repeat the key, which keeps them distinct. U5 is the one inactive user.
        for (const auto& [u, main, active] : std::vector<std::tuple<const char*, const char*, int>>{{"U1", "WG1", 1},
                                                                                                    {"U2", "WG1", 1},
                                                                                                    {"U3", "WG2", 1},
                                                                                                    {"U4", "WG2", 1},
                                                                                                    {"U5", "WG1", 0},
                                                                                                    {"U6", "WG3", 1},
                                                                                                    {"U7", "WG3", 1},
                                                                                                    {"U9", "WG2", 1}})
            Data()
                .User()
                .Key(N(u))
                .Shortcut(N(u))
                .LastName(N(u))
                .FirstName(N(u))
                .Set("active", active)
                .Set("mainworkgroup_nr", N(main))
                .Insert();
        // U1 gets three different positions: in charge of WG1, second in charge of WG2 from ten
        // days ago until yesterday, and second in charge of WG3 since yesterday without an end.
        // The leader tests rest on WG2 having run out and WG3 still running.
        AddWorkgroup("WG1", "U1", "", 0, 0, 0);
        AddWorkgroup("WG2", "U9", "U1", 1, -10, -1);
        AddWorkgroup("WG3", "U7", "U1", 1, -1, 9999);
        // One counter numbers the rows that have no short name: memberships take 101 to 107, the
        // workgroupprojects rows 108 to 110 and the assignments 111 to 115. That keeps them clear
        // of the named keys, which end at 46.
        int key = 100;
        for (const auto& [wg, u, deleted] :
             std::vector<std::tuple<const char*, const char*, bool>>{{"WG1", "U1", false},
                                                                     {"WG1", "U2", false},
                                                                     {"WG1", "U4", false},
                                                                     {"WG1", "U5", true},
                                                                     {"WG2", "U3", false},
                                                                     {"WG2", "U4", false},
                                                                     {"WG3", "U6", false}}) {
            auto member = Data().WorkgroupUser(N(wg), N(u)).Key(Id(++key));
            // The membership of U5 in WG1 is stored but cancelled, so a filter that returned him
            // as a member would have overlooked the cancellation.
            if (deleted) member.Cancelled();
            member.Insert();
        }
        for (const auto& [p, client, leader, wg] :
             std::vector<std::tuple<const char*, const char*, const char*, const char*>>{{"P1", "C1", "U2", "WG1"},
                                                                                         {"P2", "C2", "U3", "WG2"},
                                                                                         {"P3", "C3", "U6", "WG3"},
                                                                                         {"P4", "C4", "U5", ""}}) {
            // The client goes in before the project that refers to it. The project's user_nr names
            // its leader: U2 leads P1, U3 leads P2, U6 leads P3 and U5 leads P4.
            Data().Client().Key(N(client)).Insert();
            Data().Project(N(client)).Key(N(p)).Main().Name(N(p)).Set("user_nr", N(leader)).Insert();
            // P4 has an empty workgroup here and gets no link, so neither P4 nor its client C4 may
            // appear where a filter goes by workgroups.
            if (*wg)
                Data()
                    .Row("workgroupprojects", "workgroupproject_nr")
                    .Key(Id(++key))
                    .Set("workgroup_nr", N(wg))
                    .Set("project_nr", N(p))
                    .Insert();
        }
        // The administrator gets WG2 as his main workgroup. He has no short name in kIds, so Rows
        // drops him, and the single mode list for WG2 shows U3, U4 and U9 only.
        Exec("update users set mainworkgroup_nr = :w where user_nr = :u",
             P({{"w", N("WG2")}, {"u", Variant(std::string(HLAdminUserNr))}}));
        Data().Client().Key(N("C5")).Set("created_workgroup_nr", N("WG1")).Insert();
        Data().Client().Key(N("C6")).Set("created_workgroup_nr", N("WG2")).Insert();
        // Clients C1 to C4 belong to no workgroup by creation.
        Exec("update clients set created_workgroup_nr = null where client_nr in (:a, :b, :c, :d)",
             P({{"a", N("C1")}, {"b", N("C2")}, {"c", N("C3")}, {"d", N("C4")}}));
        Exec("update projects set created_workgroup_nr = null where project_nr in (:a, :b, :c, :d)",
             P({{"a", N("P1")}, {"b", N("P2")}, {"c", N("P3")}, {"d", N("P4")}}));
        // U1 gets no assignment, although T1 below puts him on P1, so he is missing where a filter
        // asks for assigned users. U4 is a member of WG1 and WG2 but is assigned to P2 only, which
        // links the staff of WG1 to a project of WG2.
        for (const auto& [u, p] : std::vector<std::pair<const char*, const char*>>{
                 {"U2", "P1"}, {"U3", "P2"}, {"U4", "P2"}, {"U5", "P4"}, {"U6", "P3"}})
            Data().UserProject(N(u), N(p)).Key(Id(++key)).Set("shortcut", 0).Insert();
        // One time entry per user of the assignments, on the assigned project; T1 of U1 on P1.
        for (const auto& [t, u, p] : std::vector<std::tuple<const char*, const char*, const char*>>{
                 {"T1", "U1", "P1"}, {"T2", "U2", "P1"}, {"T3", "U3", "P2"}, {"T4", "U4", "P2"}, {"T6", "U6", "P3"}})
            Data().TimeEntry(N(u), N(p)).Key(N(t)).Insert();
        Commit();
    }

    void TearDown() override {
        // The program start was built on the test connection, so it goes first, before the base
        // class tears down.
        fStart.reset();
        if (fConnection) adcMain = fSavedMain;
        PatchlevelDatabase::TearDown();
    }

    // The offsets are days counted from today: -10 and -1 give a span that ended yesterday. A till
    // offset of 9999 is stored as null and leaves the end open, and an empty second stores null
    // for the second in charge.
    void AddWorkgroup(const char* wg, const char* lead, const char* second, int active, int fromOffset,
                      int tillOffset) {
        // Today is read once for both dates. WG2 ends and WG3 begins a whole day before it, so a
        // test that runs past midnight still finds the first run out and the second running.
        const TDateTime today = Date();
        Data()
            .Workgroup()
            .Key(N(wg))
            .Name(N(wg))
            .Set("isdefault", 0)
            .Set("incharge_nr", N(lead))
            .Set("secondincharge_nr", *second ? Variant(N(second)) : Variant())
            .Set("secondinchargeactive", active)
            .Date("date_secondinchargeactive_from", today + fromOffset)
            .Set("date_secondinchargeactive_till",
                 tillOffset == 9999 ? Variant() : Variant::FromDateTime(today + tillOffset))
            .Insert();
    }

    TDataBuilder Data() { return TDataBuilder(C()); }

    // The workgroups as the settings dialog writes them, in the database's workgroup mode (SQLite has none).
    void Mode(bool module, THLWorkgroupMode mode) { fStart->WriteWorkgroups(module, mode); }
    bool HasWorkgroupModes() const { return fKind != hldbSQLite; }

    // Names are given without the colon that the statement puts before them: {"w", ...} fills :w.
    static THLDBParams P(const std::vector<std::pair<const char*, Variant>>& values) {
        THLDBParams p;
        for (const auto& [name, value] : values) p.Add(name, value);
        return p;
    }

    // The user logged in as the programs log him in, his own rights group holding the rights given.
    THLUserContext User(const std::string& name, const std::vector<std::string>& rights = {}) {
        // "ADMIN" has no entry in kIds and would throw in N, so it is turned into HLAdminUserNr
        // first.
        const std::string nr = name == "ADMIN" ? std::string(HLAdminUserNr) : N(name);
        // The rights have to be stored before the context is made, because the context is built as
        // at a login.
        SetOwnRights(C(), nr, rights);
        return fStart->Context(nr).User.Context();
    }

    // The names of the test rows the statement returns (rows of other identifiers are left out), sorted.
    Names Rows(const std::string& sql, const THLDBParams& params) {
        // kIds leads from name to key; the result needs the way back.
        std::map<std::string, std::string> names;
        for (const auto& [name, id] : kIds) names[id] = name;
        Names found;
        THLDBQueryPtr q = HLDBOpenSql(C(), sql, params, true);
        for (q->First(); !q->Eof(); q->Next()) {
            const auto it = names.find(q->Fields(0).AsString());
            // A key returned twice is listed twice, so a condition that multiplies rows fails the
            // comparison just like one that lets a wrong row through.
            if (it != names.end()) found.push_back(it->second);
        }
        // Sorting by name spares the statements an order of their own, but expected lists have to
        // be written alphabetically.
        std::sort(found.begin(), found.end());
        return found;
    }
    // The aliases in this and the next two statements are fixed as u, p and c, so a builder has to
    // be called with the same one. The condition comes directly after "where", so an empty
    // condition would make the statement invalid.
    Names Users(const THLSQLWorkgroupCondition& c) {
        return Rows("select u.user_nr from users u where " + c.Condition, c.Params);
    }
    Names Projects(const THLSQLWorkgroupCondition& c) {
        return Rows("select p.project_nr from projects p where " + c.Condition, c.Params);
    }
    Names Clients(const THLSQLWorkgroupCondition& c) {
        return Rows("select c.client_nr from clients c where " + c.Condition, c.Params);
    }

    // Null when set-up ended early or once a test has reset it. Mode and User dereference it
    // without a check, so neither may be called then.
    std::unique_ptr<TProgramStart> fStart;
    THLADConnection* fSavedMain = nullptr;
};

inline constexpr const char* kNoWorkgroupModes = "SQLite has no workgroup mode: workgroups are never active";

TEST_P(WorkgroupFilters, EveryBuilderIsNeutralWhileWorkgroupsAreOff) {
    // The context is created once, and each later Mode call has to show through it. It holds a
    // leader right because the rights filter has no text at all for a user without one while
    // workgroups are in use.
    const THLUserContext me = User("U1", {hlrights::WorkgroupLeaderSeesProjectsOfStaff});
    // Each builder is kept as a call and not as a finished condition, so the loop builds it afresh
    // after every change of mode.
    const std::vector<std::function<THLSQLWorkgroupCondition()>> builders = {
        [&] { return HLBuildSQLInChargeOfWorkgroupFilter(me, "u", "p", "", ""); },
        [&] { return HLBuildSQLInChargeOfWorkgroupUsersFilter(me, "u", "", ""); },
        [&] { return HLBuildSQLInChargeOfWorkgroupUserProjectsFilter(me, "u", "", ""); },
        [&] { return HLBuildSQLInChargeOfWorkgroupClientsFilter(me, "c", "", ""); },
        [&] { return HLBuildSQLInChargeOfWorkgroupRightsFilter(me, "u", "user_nr", "", ""); },
        [&] { return HLBuildSQLWorkgroupVisibilityFilter(me, "u", "p", "", "", "", ""); },
        [&] { return HLBuildSQLWorkgroupUsersFilter(me, "u", "", N("WG1")); },
        [&] { return HLBuildSQLWorkgroupMemberFilter(me, "u", N("WG1")); },
        [&] { return HLBuildSQLWorkgroupProjectsFilter(me, "p", "", ""); },
        [&] { return HLBuildSQLWorkgroupClientsFilter(me, "c", "", ""); },
    };
    // Workgroups are off in two ways: the module is inactive, whichever mode is stored, or the
    // module is active and the mode is hlwmOff.
    for (const auto& [module, mode] : std::vector<std::pair<bool, THLWorkgroupMode>>{
             {false, hlwmMultiWorkgroup}, {false, hlwmSingleworkgroup}, {true, hlwmOff}}) {
        Mode(module, mode);
        EXPECT_FALSE(HLProgramWorkgroupsActive());
        for (std::size_t i = 0; i < builders.size(); ++i) {
            const THLSQLWorkgroupCondition c = builders[i]();
            // The neutral text is true for each row, so it can stand after "where" or "and"
            // without special handling, and it brings no parameters.
            EXPECT_EQ(c.Condition, " 1=1 ") << "builder " << i << " mode " << int(mode);
            EXPECT_TRUE(c.Params.Empty()) << "builder " << i;
        }
        EXPECT_EQ(HLGetWorkgroupUserNrs(me, N("WG1"), false, *C()), "");
    }
    // With the module active and a mode other than off, the answer depends on the database kind
    // alone: false on SQLite, true elsewhere.
    Mode(true, hlwmSingleworkgroup);
    EXPECT_EQ(HLProgramWorkgroupsActive(), HasWorkgroupModes());
    fStart.reset(); // no program started, no settings
    EXPECT_FALSE(HLProgramWorkgroupsActive());
}

// A user acting in a context (a window, a request) whose settings differ from the program's: the builders without
// a settings argument and the workgroup look-ups decide by the context's settings.
TEST_P(WorkgroupFilters, BuildersAndLookupsDecideByTheSettingsOfTheUsersContext) {
    TSysConfiguration withWorkgroups, withoutWorkgroups;
    // Both objects start from the stored configuration and differ afterwards in the workgroup
    // fields set here. The context takes only their address, so they are declared before it and
    // outlive it.
    for (TSysConfiguration* s : {&withWorkgroups, &withoutWorkgroups}) ASSERT_TRUE(s->ReadConfig(true, C()));
    withWorkgroups.ModuleActiveWorkgroups = true;
    withWorkgroups.WorkgroupMode = hlwmMultiWorkgroup;
    withoutWorkgroups.ModuleActiveWorkgroups = false;

    Mode(false, hlwmMultiWorkgroup); // the program's: workgroups off
    THLUserContext me = User("U2");
    // This half also runs on SQLite, since these settings are changed in memory and need no stored
    // mode. U2 is a member of WG1 alone, hence its members U1, U2 and U4 and its project P1 below.
    me.Settings = &withWorkgroups;
    EXPECT_FALSE(HLProgramWorkgroupsActive());
    EXPECT_TRUE(HLUserWorkgroupsActive(me));
    EXPECT_EQ(Users(HLBuildSQLWorkgroupUsersFilter(me, "u", "", "")), (Names{"U1", "U2", "U4"}));
    EXPECT_EQ(Projects(HLBuildSQLWorkgroupProjectsFilter(me, "p", "", "")), (Names{"P1"}));
    // AddWorkgroup stores the key as the name too, so the expected workgroup names are written
    // with N.
    EXPECT_EQ(HLGetWorkgroupname(me, N("WG1"), C()), N("WG1"));
    EXPECT_EQ(HLGetUserWorkgroupnames(me, "", false, false, false, false, C()), N("WG1"));
    EXPECT_EQ(HLGetCaptionWithWorkgroups(me, "Auswahl", C()), "Auswahl [" + N("WG1") + "]");

    // The opposite case needs the program's workgroups to be on, which takes a database that has a
    // workgroup mode.
    if (HasWorkgroupModes()) {
        Mode(true, hlwmMultiWorkgroup); // the program's: workgroups on
        me.Settings = &withoutWorkgroups;
        EXPECT_TRUE(HLProgramWorkgroupsActive());
        EXPECT_FALSE(HLUserWorkgroupsActive(me));
        EXPECT_EQ(HLBuildSQLWorkgroupUsersFilter(me, "u", "", "").Condition, " 1=1 ");
        EXPECT_EQ(HLGetWorkgroupname(me, N("WG1"), C()), "");
        EXPECT_EQ(HLGetCaptionWithWorkgroups(me, "Auswahl", C()), "Auswahl");
        me.Settings = nullptr; // a context without settings: workgroups not in use, whatever the program's say
        EXPECT_TRUE(HLProgramWorkgroupsActive());
        EXPECT_FALSE(HLUserWorkgroupsActive(me));
        EXPECT_EQ(HLBuildSQLWorkgroupUsersFilter(me, "u", "", "").Condition, " 1=1 ");
        EXPECT_EQ(HLGetWorkgroupname(me, N("WG1"), C()), "");
    }
}

TEST_P(WorkgroupFilters, MemberConditionsLetThroughTheRowsOfTheUsersWorkgroups) {
    if (!HasWorkgroupModes()) GTEST_SKIP() << kNoWorkgroupModes;
    struct Case {
        const char* name;
        THLWorkgroupMode mode;
        std::string context; // the logged-in user
        std::string user;    // the user argument ("" = the logged-in user)
        std::string workgroup;
        char kind; // 'u' users filter, 'm' member filter, 'p' projects filter, 'c' clients filter
        Names expected;
    };
    // U5 is missing from the lists of WG1 because his membership is cancelled and, in single mode,
    // because he is inactive. U7 and U9 lead workgroups without a membership row, so lists drawn
    // from memberships leave them out; U9 returns in the single mode list of WG2, where the main
    // workgroup counts. For U4 the members of WG1 and WG2 add up to U1, U2, U3 and U4.
    const std::vector<Case> cases = {
        {"users sharing a workgroup with U1", hlwmMultiWorkgroup, "U1", "", "", 'u', {"U1", "U2", "U4"}},
        {"users sharing a workgroup with U4", hlwmMultiWorkgroup, "U1", "U4", "", 'u', {"U1", "U2", "U3", "U4"}},
        {"U4's workgroups narrowed to WG2", hlwmMultiWorkgroup, "U1", "U4", N("WG2"), 'u', {"U3", "U4"}},
        {"U1 is no member of WG2", hlwmMultiWorkgroup, "U1", "", N("WG2"), 'u', {}},
        {"the administrator sees everyone",
         hlwmMultiWorkgroup,
         "ADMIN",
         "",
         "",
         'u',
         {"U1", "U2", "U3", "U4", "U5", "U6", "U7", "U9"}},
        {"single mode: the active users of the main workgroup", hlwmSingleworkgroup, "U1", "", "", 'u', {"U1", "U2"}},
        {"single mode: the logged-in user's main workgroup, not the given user's",
         hlwmSingleworkgroup,
         "U1",
         "U3",
         "",
         'u',
         {"U1", "U2"}},
        {"members of WG1", hlwmMultiWorkgroup, "U1", "", N("WG1"), 'm', {"U1", "U2", "U4"}},
        {"members of any workgroup", hlwmMultiWorkgroup, "U1", "", "", 'm', {"U1", "U2", "U3", "U4", "U6"}},
        {"the all-zero workgroup is neutral",
         hlwmMultiWorkgroup,
         "U1",
         "",
         "{00000000-0000-0000-0000-000000000000}",
         'm',
         {"U1", "U2", "U3", "U4", "U5", "U6", "U7", "U9"}},
        {"the member filter also limits the administrator", hlwmMultiWorkgroup, "ADMIN", "", N("WG3"), 'm', {"U6"}},
        {"single mode member filter: the logged-in user's main workgroup",
         hlwmSingleworkgroup,
         "U3",
         "",
         "",
         'm',
         {"U3", "U4", "U9"}},
        {"single mode member filter narrowed to another workgroup", hlwmSingleworkgroup, "U3", "", N("WG1"), 'm', {}},
        {"projects of U1's workgroups", hlwmMultiWorkgroup, "U1", "", "", 'p', {"P1"}},
        {"projects of U4's workgroups", hlwmMultiWorkgroup, "U1", "U4", "", 'p', {"P1", "P2"}},
        {"projects of U4 in WG2", hlwmMultiWorkgroup, "U1", "U4", N("WG2"), 'p', {"P2"}},
        {"projects in single mode", hlwmSingleworkgroup, "U6", "", "", 'p', {"P3"}},
        {"the administrator sees every project", hlwmMultiWorkgroup, "ADMIN", "", "", 'p', {"P1", "P2", "P3", "P4"}},
        {"clients of U1's workgroups and created in them", hlwmMultiWorkgroup, "U1", "", "", 'c', {"C1", "C5"}},
        {"clients of U4's workgroups", hlwmMultiWorkgroup, "U1", "U4", "", 'c', {"C1", "C2", "C5", "C6"}},
        {"single mode: created in the logged-in user's main workgroup",
         hlwmSingleworkgroup,
         "U3",
         "U1",
         "",
         'c',
         {"C1", "C6"}},
    };
    for (const Case& row : cases) {
        // Mode and rights are set again for each row, so the rows do not depend on their order.
        Mode(true, row.mode);
        const THLUserContext ctx = User(row.context);
        // N throws for an empty name, so an empty user argument is passed on as it is.
        const std::string user = row.user.empty() ? std::string() : N(row.user);
        Names found;
        switch (row.kind) {
        case 'u':
            found = Users(HLBuildSQLWorkgroupUsersFilter(ctx, "u", user, row.workgroup));
            break;
        case 'm':
            // This builder takes no user argument; its rows leave that column empty.
            found = Users(HLBuildSQLWorkgroupMemberFilter(ctx, "u", row.workgroup));
            break;
        case 'p':
            found = Projects(HLBuildSQLWorkgroupProjectsFilter(ctx, "p", user, row.workgroup));
            break;
        default:
            // In the single mode row with U3 logged in and U1 given, both users count: C1 comes
            // through P1 in WG1, the workgroup of U1, and C6 because it was created in WG2, the
            // main workgroup of U3.
            found = Clients(HLBuildSQLWorkgroupClientsFilter(ctx, "c", user, row.workgroup));
            break;
        }
        EXPECT_EQ(found, row.expected) << row.name;
    }
}

TEST_P(WorkgroupFilters, LeaderConditionsFollowTheWorkgroupsTheLoggedInUserLeads) {
    if (!HasWorkgroupModes()) GTEST_SKIP() << kNoWorkgroupModes;
    struct Case {
        const char* name;
        THLWorkgroupMode mode;
        std::string context;
        std::vector<std::string> rights;
        std::string workgroup;
        char kind; // 'u' leader users, 'j' leader user projects, 'c' leader clients, 'i' in-charge over u and p,
                   // 'r' rights filter over u.user_nr, 'l' led workgroups, 'o' workgroups of led projects,
                   // 'a' workgroups of assigned projects
        Names expected;
    };
    // U4 shows how far the staff of a led workgroup reaches: he is a member of WG1 and assigned to
    // P2, so C2 and T4 count for U1 although U1 no longer leads WG2. U3 works on the same project
    // but is no member of WG1 or WG3, so T3 stays out. C5 was created in WG1 but has no project,
    // and the leader filter for clients leaves it out.
    const std::vector<Case> cases = {
        // U1 leads WG1 and, as second in charge from yesterday on, WG3; his time on WG2 ended yesterday.
        {"led workgroups", hlwmMultiWorkgroup, "U1", {}, "", 'l', {"WG1", "WG3"}},
        {"workgroups of the projects U2 leads", hlwmMultiWorkgroup, "U2", {}, "", 'o', {"WG1"}},
        {"workgroups of the projects U4 is assigned to", hlwmMultiWorkgroup, "U4", {}, "", 'a', {"WG2"}},
        {"members of the led workgroups", hlwmMultiWorkgroup, "U1", {}, "", 'u', {"U1", "U2", "U4", "U6"}},
        {"members of one led workgroup", hlwmMultiWorkgroup, "U1", {}, N("WG3"), 'u', {"U6"}},
        {"a workgroup not led gives nobody", hlwmMultiWorkgroup, "U1", {}, N("WG2"), 'u', {}},
        {"single mode: main workgroup led", hlwmSingleworkgroup, "U1", {}, "", 'u', {"U1", "U2", "U6"}},
        {"the leader users filter limits the administrator", hlwmMultiWorkgroup, "ADMIN", {}, "", 'u', {}},
        {"users assigned with members or to projects of led workgroups",
         hlwmMultiWorkgroup,
         "U1",
         {},
         "",
         'j',
         {"U2", "U4", "U6"}},
        {"leader user projects are neutral in single mode",
         hlwmSingleworkgroup,
         "U1",
         {},
         "",
         'j',
         {"U1", "U2", "U3", "U4", "U5", "U6", "U7", "U9"}},
        {"the leader user projects filter limits the administrator", hlwmMultiWorkgroup, "ADMIN", {}, "", 'j', {}},
        {"clients reached through the led workgroups", hlwmMultiWorkgroup, "U1", {}, "", 'c', {"C1", "C2", "C3"}},
        {"clients reached through WG3 only", hlwmMultiWorkgroup, "U1", {}, N("WG3"), 'c', {"C3"}},
        {"users and projects of the led workgroups", hlwmMultiWorkgroup, "U1", {}, "", 'i', {"T1", "T2", "T4", "T6"}},
        {"the administrator is not limited by the leader filter",
         hlwmMultiWorkgroup,
         "ADMIN",
         {},
         "",
         'i',
         {"T1", "T2", "T3", "T4", "T6"}},
        {"rights filter with the staff right",
         hlwmMultiWorkgroup,
         "U1",
         {hlrights::WorkgroupLeaderSeesProjectsOfStaff},
         "",
         'r',
         {"U2", "U4", "U6"}},
        {"rights filter with the project right",
         hlwmMultiWorkgroup,
         "U1",
         {hlrights::WorkgroupLeaderSeesStaffOfProjects},
         "",
         'r',
         {"U2", "U6"}},
    };
    for (const Case& row : cases) {
        Mode(true, row.mode);
        const THLUserContext ctx = User(row.context, row.rights);
        Names found;
        switch (row.kind) {
        case 'l':
            // The builders of the kinds l, o and a return the operand of "in" and not a whole
            // condition, so the statement supplies the column. The two calls here have to agree in
            // their parameter names, since the text of one runs with the parameters of the other.
            found = Rows("select workgroup_nr from workgroups where workgroup_nr in " +
                             HLBuildSQLWorkgroupsInCharge(ctx).Condition,
                         HLBuildSQLWorkgroupsInCharge(ctx).Params);
            break;
        case 'o': {
            const THLSQLWorkgroupCondition c = HLBuildSQLWorkgroupsOfLedProjects(ctx);
            found = Rows("select workgroup_nr from workgroups where workgroup_nr in " + c.Condition, c.Params);
            break;
        }
        case 'a': {
            const THLSQLWorkgroupCondition c = HLBuildSQLWorkgroupsOfAssignedProjects(ctx);
            found = Rows("select workgroup_nr from workgroups where workgroup_nr in " + c.Condition, c.Params);
            break;
        }
        case 'u':
            // The single mode list holds users whose membership and main workgroup are the same
            // led workgroup. U4 is a member of WG1 but has WG2 as his main one, and U7 has WG3 as
            // his main one without a membership, so both are missing.
            found = Users(HLBuildSQLInChargeOfWorkgroupUsersFilter(ctx, "u", "", row.workgroup));
            break;
        case 'j':
            found = Users(HLBuildSQLInChargeOfWorkgroupUserProjectsFilter(ctx, "u", "", row.workgroup));
            break;
        case 'c':
            found = Clients(HLBuildSQLInChargeOfWorkgroupClientsFilter(ctx, "c", "", row.workgroup));
            break;
        case 'i': {
            // The times table holds both user_nr and project_nr, so the alias t serves for the
            // user and the project side and no join is needed.
            const THLSQLWorkgroupCondition c = HLBuildSQLInChargeOfWorkgroupFilter(ctx, "t", "t", "", row.workgroup);
            found = Rows("select t.times_nr from times t where " + c.Condition, c.Params);
            break;
        }
        default:
            // The right decides the list: the staff right gives U2, U4 and U6, the assigned
            // members of WG1 and WG3, and the project right gives U2 and U6, who are assigned to
            // P1 and P3. U4 drops out there because his project P2 belongs to WG2.
            found = Users(HLBuildSQLInChargeOfWorkgroupRightsFilter(ctx, "u", "user_nr", "", row.workgroup));
            break;
        }
        EXPECT_EQ(found, row.expected) << row.name;
    }
}

TEST_P(WorkgroupFilters, LeaderTextsWithoutAnAliasOrRightAreEmptyAndForeignIdentifiersLetNothingThrough) {
    if (!HasWorkgroupModes()) GTEST_SKIP() << kNoWorkgroupModes;
    const THLUserContext me = User("U1");
    // An empty text differs from " 1=1 ", which can stand alone after "where"; a caller has to
    // test for it before joining it to a statement.
    EXPECT_EQ(HLBuildSQLInChargeOfWorkgroupRightsFilter(me, "u", "user_nr", "", "").Condition, "");
    EXPECT_EQ(HLBuildSQLInChargeOfWorkgroupFilter(me, "", "", "", "").Condition, "");
    // The rights filter is empty for a user without a leader right, so the check of its column
    // name needs a context that holds one.
    const THLUserContext leader = User("U1", {hlrights::WorkgroupLeaderSeesProjectsOfStaff});
    // An alias or column name becomes part of the SQL text and cannot be passed as a parameter. A
    // name with other characters, or with a digit in front as in "1u", therefore gives a condition
    // that is true for no row.
    for (const THLSQLWorkgroupCondition& c : {
             HLBuildSQLWorkgroupUsersFilter(me, "u.x or 1=1 --", "", ""),
             HLBuildSQLWorkgroupProjectsFilter(me, "p;drop table users", "", ""),
             HLBuildSQLInChargeOfWorkgroupRightsFilter(leader, "u", "user_nr) or (1=1", "", ""),
             HLBuildSQLInChargeOfWorkgroupFilter(me, "1u", "p", "", ""),
         })
        EXPECT_EQ(c.Condition, " 1=0 ");
    // A typed workgroup number stays a value.
    const THLSQLWorkgroupCondition typed = HLBuildSQLWorkgroupMemberFilter(me, "u", "x' or '1'='1");
    EXPECT_EQ(Users(typed), Names{});
    EXPECT_EQ(typed.Condition.find("x'"), std::string::npos);
}

TEST_P(WorkgroupFilters, ParametersAreNumberedAfterTheCallersAndCombineInOneQuery) {
    if (!HasWorkgroupModes()) GTEST_SKIP() << kNoWorkgroupModes;
    const THLUserContext me = User("U1");
    THLDBParams used;
    used.Add("hlwg1", Variant(N("U9")));
    // The caller already uses hlwg1, so the builder goes on with hlwg2. Its Params hold the new
    // parameter only, so a caller that joins the texts has to bind its own set as well.
    const THLSQLWorkgroupCondition users = HLBuildSQLWorkgroupUsersFilter(me, "u", "", "", used);
    ASSERT_EQ(users.Params.Count(), 1);
    EXPECT_EQ(users.Params.Items()[0].Name, "hlwg2");
    EXPECT_NE(users.Condition.find(":hlwg2"), std::string::npos);
    // Another member of the workgroup sees the same users.
    EXPECT_EQ(Users(HLBuildSQLWorkgroupUsersFilter(User("U4"), "u", "", "")), (Names{"U1", "U2", "U3", "U4"}));
    // Nobody's empty context carries no settings, so the workgroups are not in use there.
    EXPECT_EQ(HLBuildSQLWorkgroupUsersFilter(THLUserContext(), "u", "", "").Condition, " 1=1 ");
    // The visibility filter combines its pieces; users of WG1 on projects of WG1.
    const THLSQLWorkgroupCondition both = HLBuildSQLWorkgroupVisibilityFilter(me, "t", "t", "", "", "", "");
    // The user and the project both have to fit: T4 belongs to U4, a member of WG1, but lies on P2
    // of WG2 and stays out.
    EXPECT_EQ(Rows("select t.times_nr from times t where " + both.Condition, both.Params), (Names{"T1", "T2"}));
    // With the staff right the leader condition is added.
    const THLUserContext leader = User("U1", {hlrights::WorkgroupLeaderSeesTimesOfStaff});
    const THLSQLWorkgroupCondition lead =
        HLBuildSQLWorkgroupVisibilityFilter(leader, "t", "t", "", "", hlrights::WorkgroupLeaderSeesTimesOfStaff,
                                            hlrights::WorkgroupLeaderSeesTimesOfProjects);
    // The leader condition widens the result: T4 and T6 come in because U4 and U6 are members of
    // WG1 and WG3, which U1 leads. T3 stays out, as U3 is a member of WG2 alone.
    EXPECT_EQ(Rows("select t.times_nr from times t where " + lead.Condition, lead.Params),
              (Names{"T1", "T2", "T4", "T6"}));
}

TEST_P(WorkgroupFilters, TimeEntryVisibilityByModeAndRights) {
    if (!HasWorkgroupModes()) GTEST_SKIP() << kNoWorkgroupModes;
    // The filter gets a whole statement and has to return one that runs. This one ends in "order
    // by", so a where clause has to go in front of that and cannot simply be appended. The aliases
    // u and p named in the call come from these joins.
    const char* const base = "select t.times_nr from times t left join users u on u.user_nr = t.user_nr left join "
                             "projects p on p.project_nr = t.project_nr left join projects pp on pp.project_nr = "
                             "p.parent_project_nr order by t.times_nr";
    struct Case {
        const char* name;
        bool active;
        THLWorkgroupMode wgmode;
        std::string context;
        std::vector<std::string> rights;
        TqdHLVisibilityMode mode;
        std::string workgroup;
        bool ignore;
        Names expected;
    };
    // U1 in the workgroup leader mode sees T2, T4 and T6 but not his own T1, although he is a
    // member of WG1. U2 as project leader keeps T2 because it lies on P1, which he leads, and not
    // because it is his. The workgroup and project leader modes fall back to the user's own
    // entries when the right for them is missing.
    const std::vector<Case> cases = {
        {"off: own entries without a visibility right",
         false,
         hlwmMultiWorkgroup,
         "U2",
         {},
         hlvmAll,
         "",
         false,
         {"T2"}},
        {"off: own mode", false, hlwmMultiWorkgroup, "U2", {hlrights::SeeTimesOfCompany}, hlvmOwn, "", false, {"T2"}},
        {"off: a visibility right shows all",
         false,
         hlwmMultiWorkgroup,
         "U2",
         {hlrights::SeeTimesOfCompany},
         hlvmAll,
         "",
         false,
         {"T1", "T2", "T3", "T4", "T6"}},
        {"ignored workgroups behave as off", true, hlwmMultiWorkgroup, "U2", {}, hlvmWorkgroup, "", true, {"T2"}},
        {"workgroup mode with the workgroup right",
         true,
         hlwmMultiWorkgroup,
         "U1",
         {hlrights::SeeTimesOfAssignedWorkgroups},
         hlvmWorkgroup,
         "",
         false,
         {"T1", "T2"}},
        {"workgroup mode without the right: own", true, hlwmMultiWorkgroup, "U1", {}, hlvmWorkgroup, "", false, {"T1"}},
        {"all with the company right",
         true,
         hlwmMultiWorkgroup,
         "U1",
         {hlrights::SeeTimesOfCompany},
         hlvmAll,
         "",
         false,
         {"T1", "T2", "T3", "T4", "T6"}},
        {"workgroup leader over staff",
         true,
         hlwmMultiWorkgroup,
         "U1",
         {hlrights::WorkgroupLeaderSeesTimesOfStaff},
         hlvmInChargeOfWorkgroup,
         "",
         false,
         {"T2", "T4", "T6"}},
        {"project leader sees his projects, no own condition",
         true,
         hlwmMultiWorkgroup,
         "U2",
         {hlrights::ProjectLeaderSeesTimesOfStaff},
         hlvmInChargeOfProject,
         "",
         false,
         {"T1", "T2"}},
        {"project leader mode without the right: own",
         true,
         hlwmMultiWorkgroup,
         "U2",
         {},
         hlvmInChargeOfProject,
         "",
         false,
         {"T2"}},
        {"single mode: projects created in the main workgroup",
         true,
         hlwmSingleworkgroup,
         "U3",
         {hlrights::SeeTimesOfAssignedWorkgroups},
         hlvmWorkgroup,
         "",
         false,
         {"T3", "T4"}},
        {"a workgroup narrows to projects created in it",
         true,
         hlwmMultiWorkgroup,
         "U1",
         {hlrights::SeeTimesOfCompany},
         hlvmAll,
         N("WG2"),
         false,
         {"T3", "T4"}},
    };
    for (const Case& row : cases) {
        Mode(row.active, row.wgmode);
        // In single mode the projects of WG2 count as created there.
        Exec("update projects set created_workgroup_nr = :wg where project_nr = :p",
             P({{"wg", N("WG2")}, {"p", N("P2")}}));
        const THLUserContext ctx = User(row.context, row.rights);
        // Starts empty for each row and is filled by the builder, so no parameter of the row
        // before is bound to the next statement.
        THLDBParams params;
        const std::string sql =
            HLBuildSQLTimestampVisibilityFilter(ctx, base, row.mode, "u", "p", row.workgroup, row.ignore, params);
        EXPECT_EQ(Rows(sql, params), row.expected) << row.name << "\n" << sql;
    }
}

TEST_P(WorkgroupFilters, MemberNumbersAndTheDefaultWorkgroup) {
    if (!HasWorkgroupModes()) GTEST_SKIP() << kNoWorkgroupModes;
    // Splits the numbers at the semicolons and sorts them, so the comparison does not depend on
    // the order of the rows. "a;b" gives "a", then starts at 2, finds no further semicolon, takes
    // the rest "b" and leaves through the break. The loop condition never changes; it only makes
    // an empty text give an empty list instead of one empty part.
    auto sorted = [](std::string text) {
        Names parts;
        std::size_t start = 0;
        while (!text.empty()) {
            const std::size_t at = text.find(';', start);
            parts.push_back(text.substr(start, at - start));
            if (at == std::string::npos) break;
            start = at + 1;
        }
        std::sort(parts.begin(), parts.end());
        return parts;
    };
    // Only U4 gets an employment here, so the employed members of WG1 shrink from U1, U2 and U4 to
    // U4.
    Data().Row("employments", "employment_nr").Key(Id(501)).Set("user_nr", N("U4")).Insert();
    struct Case {
        const char* name;
        THLWorkgroupMode mode;
        std::string context;
        std::string workgroup;
        bool employed;
        Names expected;
    };
    // U4 belongs to WG1 and WG2 and is listed once for each membership, while the cancelled one of
    // U5 does not count. The expected numbers are compared with a sorted list and have to be
    // written in that order.
    const std::vector<Case> cases = {
        {"members of WG1", hlwmMultiWorkgroup, "U1", N("WG1"), false, {N("U1"), N("U2"), N("U4")}},
        {"every membership, U4 twice",
         hlwmMultiWorkgroup,
         "U1",
         "{00000000-0000-0000-0000-000000000000}",
         false,
         {N("U1"), N("U2"), N("U3"), N("U4"), N("U4"), N("U6")}},
        {"employed members of WG1", hlwmMultiWorkgroup, "U1", N("WG1"), true, {N("U4")}},
        {"single mode: active users of the main workgroup", hlwmSingleworkgroup, "U1", "", false, {N("U1"), N("U2")}},
    };
    for (const Case& row : cases) {
        Mode(true, row.mode);
        EXPECT_EQ(sorted(HLGetWorkgroupUserNrs(User(row.context), row.workgroup, row.employed, *C())), row.expected)
            << row.name;
    }

    // The default workgroup is looked up in three states: no row flagged gives an empty number,
    // the flag on WG2 gives WG2, and once storniert holds a time the flag on the same row no
    // longer counts.
    Exec("update workgroups set isdefault = 0");
    EXPECT_EQ(HLGetDefaultWorkgroupNr(*C()), "");
    Exec("update workgroups set isdefault = 1 where workgroup_nr = :wg", P({{"wg", N("WG2")}}));
    EXPECT_EQ(HLGetDefaultWorkgroupNr(*C()), N("WG2"));
    Exec("update workgroups set storniert = :now where workgroup_nr = :wg", P({{"wg", N("WG2")}}));
    EXPECT_EQ(HLGetDefaultWorkgroupNr(*C()), "");
}

} // namespace hl::test::workgroupfilters
