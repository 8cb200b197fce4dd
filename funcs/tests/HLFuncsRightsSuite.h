/*
 * Checks the rights code against a real database instead of prepared contexts. RightsDatabase
 * brings the database to the program's schema level and makes its connection the global adcMain
 * for the length of one test. Each test writes its rows through the Add helpers or Data(), then
 * loads a user context or fills one by hand and asks the functions under test. Rows must be
 * written before the context is loaded, because rights, level and access mode are taken from the
 * database at that moment. The settings tests go through TProgramStart, which writes the settings
 * and then builds the context from them.
 */
#pragma once
// The rights and roles of a user context on a database of the current schema level: the in-charge-of queries, the
// user context read from the user's row and groups, the listing of assigned rights, the security-level check and
// the system flags. One test file per database kind instantiates the suite.
#include "core/HLClock.h"
#include "core/HLDateTime.h"
#include "core/datefuncZone.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreMacros.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsSystemFlags.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLFuncsWindowContext.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDesktopContext.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace hl::test::rights {

using hl::test::patchlevel::Id;

// Some functions under test, such as HLUserIsInChargeOfWorkgroup, are given no connection, while
// others, such as HLLoadUserContext, get C() passed in. Pointing adcMain at the same connection
// keeps both on the one test database.
class RightsDatabase : public hl::test::patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or fatal failure inside SetUpAtProgramLevel ends only that function, not this
        // one. Without the check the lines below would go on with a database that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        fSavedMain = adcMain;
        adcMain = C();
    }
    void TearDown() override {
        // The global goes back before the base class tears down, so it does not point at a
        // connection that is being closed. Without a connection it is left alone, since fSavedMain
        // may still be null and would overwrite it.
        if (fConnection) adcMain = fSavedMain;
        PatchlevelDatabase::TearDown();
    }

    // The last name is also written as the shortcut, which a loaded context shows as Loginname.
    // The level is the one stored in the row; for an administrator the loaded context can show
    // another. An empty nickname leaves first and last name as the user name.
    void AddUser(const std::string& nr, const std::string& first, const std::string& last, int admin, int level,
                 const std::string& nickname = "") {
        Data()
            .User()
            .Key(nr)
            .FirstName(first)
            .LastName(last)
            .Set("nickname", nickname)
            .Shortcut(last)
            .Set("admin", admin)
            .Set("securitylevel", level)
            .Set("mainworkgroup_nr", Id(900))
            .Set("active", 1)
            .Insert();
    }
    // A cancelled row is cancelled now.
    static TDateTime CancelledNow(bool cancelled) { return cancelled ? Now() : 0; }
    // A cancelled membership stays in the table with its time of cancellation, so the code that
    // loads rights has to filter it out. The same user and group may be linked again under another
    // key.
    void AddMembership(const std::string& nr, const std::string& group, const std::string& user, bool cancelled) {
        Data()
            .Row("userusergroups", "userusergroup_nr")
            .Key(nr)
            .Set("usergroup_nr", group)
            .Set("user_nr", user)
            .Cancelled(CancelledNow(cancelled))
            .Insert();
    }
    // Cancels the link between group and right, not the right itself. It is independent of a
    // cancelled membership, so a test can break the chain from user to right at either place.
    void AddGroupRight(const std::string& nr, const std::string& group, const std::string& right, bool cancelled) {
        Data()
            .Row("usergrouprights", "usergroupright_nr")
            .Key(nr)
            .Set("usergroup_nr", group)
            .Set("right_nr", right)
            .Cancelled(CancelledNow(cancelled))
            .Insert();
    }
    // The group number decides the heading under which the right is listed: in AssignedRightsText,
    // 10 appears under "Kunden" and 4 under "Projekte".
    void AddRight(const std::string& nr, const std::string& name, int group) {
        Data().Row("rights", "right_nr").Key(nr).Set("rightname", name).Set("rightsgroup", group).Insert();
    }
    void AddUsergroup(const std::string& nr, const std::string& name) {
        Data().Row("usergroups", "usergroup_nr").Key(nr).Set("groupname", name).Set("isdefault", 0).Insert();
    }
    TDataBuilder Data() { return TDataBuilder(C()); }

    // The global connection found at set-up, not owned here; it is kept only to be put back.
    THLADConnection* fSavedMain = nullptr;
};

// The second in charge counts only while the flag is set and today lies within the dates that are
// given. A missing date leaves that side open.
TEST_P(RightsDatabase, InChargeOfWorkgroupFollowsTheSecondInChargeDates) {
    const std::string lead = Id(1), second = Id(2), nobody = Id(3);
    const TDateTime today = Date();
    struct Row {
        const char* Name;
        int Active;
        double FromOffset, TillOffset; // days from today; 9999 = no date
        bool Expected;
    };
    const std::vector<Row> rows = {
        {"active without dates", 1, 9999, 9999, true}, {"not active", 0, 9999, 9999, false},
        {"active from yesterday", 1, -1, 9999, true},  {"active from tomorrow", 1, 1, 9999, false},
        {"active till tomorrow", 1, 9999, 1, true},    {"active till yesterday", 1, 9999, -1, false},
        {"active inside the range", 1, -2, 2, true},
    };
    int n = 100;
    for (const Row& row : rows) {
        // The question is asked over all workgroups, not for one. A row left from the pass before
        // would answer for this one: after "active without dates", "not active" would still come
        // out true.
        Exec("delete from workgroups");
        // Turns an offset into a date value: -1 gives yesterday, 1 tomorrow, and 9999 an empty
        // Variant, so that the column carries no date.
        const auto day = [&](int offset) { return offset == 9999 ? Variant() : Variant::FromDateTime(today + offset); };
        Data()
            .Workgroup()
            .Key(Id(++n))
            .Name("W")
            .Set("isdefault", 0)
            .Set("incharge_nr", lead)
            .Set("secondincharge_nr", second)
            .Set("secondinchargeactive", row.Active)
            .Set("date_secondinchargeactive_from", day(row.FromOffset))
            .Set("date_secondinchargeactive_till", day(row.TillOffset))
            .Insert();
        THLUserContext ctx;
        ctx.UserNr = second;
        EXPECT_EQ(HLUserIsInChargeOfWorkgroup(ctx), row.Expected) << row.Name;
        // The person in charge is expected to pass in every row, also where the second is inactive
        // or out of range: flag and dates limit the second alone.
        ctx.UserNr = lead;
        EXPECT_TRUE(HLUserIsInChargeOfWorkgroup(ctx)) << row.Name;
        ctx.UserNr = nobody;
        EXPECT_FALSE(HLUserIsInChargeOfWorkgroup(ctx)) << row.Name;
    }
    // Nobody logged in is in charge of nothing.
    EXPECT_FALSE(HLUserIsInChargeOfWorkgroup(THLUserContext()));
}

// Each role is reached through its own columns: projects by user_nr or secondincharge_nr,
// employees by the supervisor of an employment or supervisor2_nr of a department, vacation
// requests by supervisor2_nr. One role does not bring another, which is why the department head
// gets employees but no vacation requests.
TEST_P(RightsDatabase, InChargeOfProjectsEmployeesAndVacationRequests) {
    const std::string lead = Id(1), second = Id(2), supervisor = Id(3), deptHead = Id(4), other = Id(5), gone = Id(6);
    TDataBuilder data(C());
    data.Project().Key(Id(201)).Name("P").Set("user_nr", lead).Set("secondincharge_nr", second).Insert();
    // The only project of this user is cancelled, so he must come out as in charge of nothing.
    data.Project().Key(Id(202)).Name("Q").Set("user_nr", gone).Cancelled(Now()).Insert();
    data.Row("employments", "employment_nr").Key(Id(301)).Set("supervisor_nr", supervisor).Insert();
    data.Row("departments", "department_nr")
        .Key(Id(401))
        .Set("departmentname", "D")
        .Set("supervisor2_nr", deptHead)
        .Insert();
    data.Row("vacationrequests", "vacationrequest_nr").Key(Id(501)).Set("supervisor2_nr", supervisor).Insert();
    struct Row {
        std::string User;
        bool Project, Employee, Vacation;
    };
    const std::vector<Row> rows = {
        {lead, true, false, false},     {second, true, false, false}, {supervisor, false, true, true},
        {deptHead, false, true, false}, {other, false, false, false}, {gone, false, false, false},
    };
    for (const Row& row : rows) {
        THLUserContext ctx;
        ctx.UserNr = row.User;
        EXPECT_EQ(HLUserIsInChargeOfProject(ctx), row.Project) << row.User;
        EXPECT_EQ(HLUserIsInChargeOfEmployee(ctx), row.Employee) << row.User;
        EXPECT_EQ(HLUserIsInChargeOfVacationRequests(ctx), row.Vacation) << row.User;
    }
    // A number that is outside text never becomes SQL.
    THLUserContext evil;
    // Pasted between quotes, this value would turn the condition into user_nr = '' or 1=1 or
    // user_nr = '', which the live project 201 fulfils. The expected false therefore shows that
    // the text is not taken over as it stands.
    evil.UserNr = "' or 1=1 or user_nr = '";
    EXPECT_FALSE(HLUserIsInChargeOfProject(evil));
}

// A right reaches the user only if both the membership and the group's right are live. Of three
// rights one is left: r1 passes, r2 fails at its own cancelled link, and r3 is live in its group
// but the membership there is cancelled.
TEST_P(RightsDatabase, UserContextReadsTheRowAndTheGroupRights) {
    const std::string user = Id(1), admin = Id(2), group = Id(10), otherGroup = Id(11);
    const std::string r1 = Id(21), r2 = Id(22), r3 = Id(23);
    AddUser(user, "Anna", "Berg", 0, 3);
    AddUser(admin, "Max", "Mahler", 1, 1, "Maxi");
    AddUsergroup(group, "Team");
    AddUsergroup(otherGroup, "Other");
    AddMembership(Id(31), group, user, false);
    AddMembership(Id(32), otherGroup, user, true); // membership cancelled
    AddGroupRight(Id(41), group, r1, false);
    AddGroupRight(Id(42), group, r2, true); // right cancelled
    AddGroupRight(Id(43), otherGroup, r3, false);

    THLUserContext ctx;
    ASSERT_TRUE(HLLoadUserContext(ctx, user, *C()));
    EXPECT_EQ(ctx.UserNr, user);
    EXPECT_EQ(ctx.Username, "Anna Berg");
    EXPECT_EQ(ctx.Loginname, "Berg");
    EXPECT_FALSE(ctx.Admin);
    EXPECT_EQ(ctx.Securitylevel, 3);
    EXPECT_EQ(ctx.MainWorkgroupNr, Id(900));
    EXPECT_EQ(ctx.Rights, THLRightSet({r1}));

    // The context that held Anna's data is used again on purpose. The empty rights further down
    // show that loading replaces the former user's rights instead of adding to them.
    ASSERT_TRUE(HLLoadUserContext(ctx, admin, *C()));
    EXPECT_EQ(ctx.Username, "Maxi");
    EXPECT_TRUE(ctx.Admin);
    // The row stores level 1, yet the loaded context has 5: for an administrator the stored level
    // does not count.
    EXPECT_EQ(ctx.Securitylevel, 5);
    EXPECT_TRUE(ctx.Rights.empty());

    // An unknown number must not leave the administrator of the last load in the context, so the
    // failed load has to end with nobody logged in.
    EXPECT_FALSE(HLLoadUserContext(ctx, Id(99), *C()));
    EXPECT_FALSE(ctx.LoggedIn());
}

// The work-time module is always on, so the access mode of the user's row decides at login whether it is active
// for him: project and work time (0) or work time only (2) give it; project time only (1), none, and a mode the
// dialogs never write do not.
TEST_P(RightsDatabase, TheAccessModeDecidesTheWorktimeModuleAtLogin) {
    const struct {
        int Mode;
        bool Worktime;
    } cases[] = {{0, true}, {1, false}, {2, true}, {-1, false}, {255, false}, {7, false}};
    AddUser(Id(1), "Anna", "Berg", 0, 0);
    AddUser(Id(2), "Max", "Mahler", 1, 5); // an administrator gets no work time beyond his mode
    for (const auto& c : cases)
        for (const std::string& user : {Id(1), Id(2)}) {
            // The mode is changed in the row and a new context is loaded each time, because the
            // module flag is set by the load and not looked up later.
            Exec("update users set accessmode = " + std::to_string(c.Mode) + " where user_nr = '" + user + "'");
            THLUserContext ctx;
            ASSERT_TRUE(HLLoadUserContext(ctx, user, *C()));
            EXPECT_EQ(ctx.WorktimeModuleActive, c.Worktime) << "access mode " << c.Mode << ", user " << user;
        }
}

// A member of the administrators' group holds every live right but the anonymisation of users, whatever rows the
// group has; a cancelled membership gives nothing.
TEST_P(RightsDatabase, TheAdministratorsGroupGivesEveryRightButOne) {
    const std::string member = Id(1), former = Id(2);
    // The admin flag is 0 for both users, so whatever they hold can come only from the group and
    // not from the administrator rule.
    AddUser(member, "Max", "Mahler", 0, 1);
    AddUser(former, "Lena", "Lang", 0, 1);
    AddRight(Id(21), "Zeta Recht", 10);
    // The right is added only if the schema has not brought it along, as a second row with the
    // same key would fail. It has to exist, or the later check that the member lacks it would pass
    // for the wrong reason.
    if (HLDBOpenSQLFieldValue(
            C(), std::string("select count(*) from rights where right_nr = '") + hlrights::AnonymizeUsers + "'", 0,
            false) == 0)
        AddRight(hlrights::AnonymizeUsers, "Mitarbeiter anonymisieren", 10);
    AddRight(Id(22), "gelöschtes Recht", 10);
    // Here the right itself is cancelled, not its link to a group. A member of the administrators'
    // group must not receive it either.
    Exec("update rights set storniert = " + DateTimeToSQL(NowUTC()) + " where right_nr = '" + Id(22) + "'");
    AddMembership(Id(31), HLAdministratorsUsergroupNr, member, false);
    AddMembership(Id(32), HLAdministratorsUsergroupNr, former, true);

    THLUserContext ctx;
    ASSERT_TRUE(HLLoadUserContext(ctx, member, *C()));
    EXPECT_TRUE(ctx.HoldsRight(Id(21)));
    EXPECT_TRUE(ctx.HoldsRight(hlrights::ViewClients)) << "a right of the schema's own list";
    EXPECT_FALSE(ctx.HoldsRight(hlrights::AnonymizeUsers));
    EXPECT_FALSE(ctx.HoldsRight(Id(22)));
    EXPECT_TRUE(HLUserHasRight(ctx, hlrights::DeleteTimestamps));
    EXPECT_FALSE(HLUserHasRight(ctx, hlrights::AnonymizeUsers));

    // Loaded into the context that just held nearly every right, so an empty set also shows that
    // nothing of the member's rights is left.
    ASSERT_TRUE(HLLoadUserContext(ctx, former, *C()));
    EXPECT_TRUE(ctx.Rights.empty());
}

// The text is compared to the character, including the line breaks as \r\n, one blank line between
// groups and none after the last right.
TEST_P(RightsDatabase, AssignedRightsText) {
    const std::string user = Id(1), member = Id(2), lonely = Id(3), group = Id(10);
    AddUser(user, "Anna", "Berg", 0, 0);
    AddUser(member, "Max", "Mahler", 0, 0);
    AddUser(lonely, "Lena", "Lang", 0, 0);
    AddUsergroup(group, "Team");
    AddRight(Id(21), "Zeta Recht", 10);
    AddRight(Id(22), "alpha Recht", 10);
    AddRight(Id(23), "Projekt Recht", 4);
    AddRight(Id(24), "ZETA RECHT", 10); // same name in other letter case: listed once
    AddMembership(Id(31), group, user, false);
    // The keys run beside the rights: link 61 gives right 21, and so on up to link 64 for right
    // 24.
    for (int i = 21; i <= 24; ++i) AddGroupRight(Id(40 + i), group, Id(i), false);
    AddMembership(Id(32), HLAdministratorsUsergroupNr, member, false);

    // of the two spellings, the right with the lower number gives the one listed
    const std::string line = "==================================";
    // Groups are ordered by heading and not by number, as "Kunden" is group 10 and "Projekte"
    // group 4. Within a group letter case does not count: a plain comparison of characters would
    // put "Zeta" before "alpha".
    const std::string body = "Kunden\r\n" + line + "\r\n  - alpha Recht\r\n  - Zeta Recht\r\n\r\nProjekte\r\n" + line +
                             "\r\n  - Projekt Recht";
    const THLUserContext nobody; // the text is asked with nobody logged in
    EXPECT_EQ(HLGetAssignedRightsText(nobody, user, false, ""), body);
    EXPECT_EQ(HLGetAssignedRightsText(nobody, user, true, ""),
              line + "\r\nMitarbeiter: Anna Berg\r\n" + line + "\r\n\r\n" + body);
    // With a group given, the rights are those of the group and the user serves only for the
    // heading: this user belongs to no group and still gets the full list. The group name appears
    // in capitals.
    EXPECT_EQ(HLGetAssignedRightsText(nobody, lonely, true, group),
              line + "\r\nMitarbeiter: Lena Lang\r\nRechtegruppe: TEAM\r\n" + line + "\r\n\r\n" + body);
    // A known user without rights gets a sentence saying so, whereas the next call, with neither a
    // number nor a logged-in user, gets an empty text.
    EXPECT_EQ(HLGetAssignedRightsText(nobody, lonely, false, ""), "< keine Rechte zugewiesen >");
    EXPECT_EQ(HLGetAssignedRightsText(nobody, "", false, ""), "");

    const std::string all = HLGetAssignedRightsText(nobody, member, false, "");
    EXPECT_EQ(all.find("Mitarbeiter anonymisieren"), std::string::npos);
    EXPECT_NE(all.find("  - Kunden anzeigen"), std::string::npos);
    EXPECT_NE(all.find("  - Zeta Recht"), std::string::npos);
    // The member holds both spellings through the administrators' group, so double names must be
    // dropped on this way too.
    EXPECT_EQ(all.find("ZETA RECHT"), std::string::npos);

    THLUserContext ctx;
    ASSERT_TRUE(HLLoadUserContext(ctx, user, *C()));
    EXPECT_EQ(HLGetAssignedRightsText(ctx, "", false, ""), body); // no number: the logged-in user's own
}

// The user's level must be at least that of the project: with level 3 on the project, 2 is refused
// and 3 passes. Administrators pass at any level, here 0, and an empty project number asks for no
// level.
TEST_P(RightsDatabase, SecuritylevelCheck) {
    Data().Project().Key(Id(201)).Name("P").Set("securitylevel", 3).Insert();
    struct Row {
        bool Admin;
        int Level;
        std::string Project;
        bool Expected;
    };
    const std::vector<Row> rows = {
        {false, 2, Id(201), false}, {false, 3, Id(201), true}, {true, 0, Id(201), true},
        {false, 0, "", true},       {false, 0, Id(299), true}, // unknown project: level 0
    };
    for (const Row& row : rows) {
        THLUserContext ctx;
        ctx.UserNr = Id(1);
        ctx.Admin = row.Admin;
        ctx.Securitylevel = row.Level;
        // The dialogs add up over the rows, so the count before the call is the base: a refusal
        // must add exactly one and a pass none.
        const std::size_t shown = fDialogs->Shown.size();
        EXPECT_EQ(HLCheckSecuritylevel(ctx, nullptr, hlsoProject, row.Project, true), row.Expected) << row.Level;
        EXPECT_EQ(fDialogs->Shown.size(), shown + (row.Expected ? 0 : 1));
    }
    EXPECT_TRUE(
        DialogShown("Rechtesystem", "Sie haben nicht die notwendige Sicherheitsstufe um das Projekt zu öffnen."));
    THLUserContext low;
    low.Securitylevel = 2;
    const std::size_t shown = fDialogs->Shown.size();
    // The last argument decides whether a refusal is shown. With false the answer is the same, but
    // no dialog may appear.
    EXPECT_FALSE(HLCheckSecuritylevel(low, nullptr, hlsoProject, Id(201), false));
    EXPECT_EQ(fDialogs->Shown.size(), shown);
}

// The company-wide "all clients" and "all projects" rights are given by the settings alone: without project
// assignments while the workgroups module is on and the workgroup mode off, as the settings dialog writes them and
// the program reads them into the context of the user who logs in. SQLite has no workgroup mode.
TEST_P(RightsDatabase, SettingsRuleForCompanyWideRights) {
    const std::string allClients = "{7295AB51-6E7F-4475-9530-99D830C8A10F}";
    const std::string allProjects = "{A7668ECE-1613-4022-9A9C-0018AC108697}";
    // Without a workgroup mode on SQLite, the two rows that write one behave there as if it were
    // off and expect the right to be granted; on the other kinds they expect a refusal.
    const bool modes = fKind != hldbSQLite;
    // No administrator and in no group, so a right that is granted can only come from the
    // settings.
    AddUser(Id(1), "Anna", "Arm", 0, 1);
    struct Row {
        bool UseAssignments, Workgroups;
        THLWorkgroupMode Mode;
        std::string Text;
        bool Expected;
    };
    const std::vector<Row> rows = {
        {false, true, hlwmOff, allClients, true},
        {false, true, hlwmOff, allProjects, true},
        {false, true, hlwmMultiWorkgroup, allClients, !modes},
        {false, true, hlwmSingleworkgroup, allClients, !modes},
        {true, true, hlwmOff, allClients, false},
        {false, false, hlwmOff, allClients, false},
        {false, true, hlwmOff, allClients + ";" + allProjects, false}, // a list is no single right
    };
    for (const Row& row : rows) {
        // Both settings have to be written before Context() is called, since the context is built
        // from what the database holds by then.
        TProgramStart start(*C());
        start.WriteWorkgroups(row.Workgroups, row.Mode);
        start.WriteSystemSettings([&row](TSysConfiguration& s) { s.UseProjectAssignments = row.UseAssignments; });
        const THLDesktopContext context = start.Context(Id(1));
        EXPECT_EQ(context.HasRight(row.Text), row.Expected)
            << row.UseAssignments << row.Workgroups << int(row.Mode) << " " << row.Text;
        // Asks the rule directly on the plain user context, which must carry the settings itself
        // and agree with the desktop context above.
        EXPECT_EQ(HLUserHasRightByRules(context.User.Context(), row.Text), row.Expected) << "the user's own context";
    }
}

// The rule reads the settings of the context it is asked in, not the program's: a window opened on other settings
// (a second database's) and a user who acts in no context decide by their own.
TEST_P(RightsDatabase, SettingsRuleReadsTheSettingsOfItsContext) {
    const std::string allClients = "{7295AB51-6E7F-4475-9530-99D830C8A10F}";
    AddUser(Id(1), "Anna", "Arm", 0, 1);
    TProgramStart start(*C());
    start.WriteWorkgroups(true, hlwmOff);
    start.WriteSystemSettings([](TSysConfiguration& s) { s.UseProjectAssignments = false; });
    const auto program = start.ContextPtr(Id(1));
    ASSERT_TRUE(program->HasRight(allClients));

    // Declared before the contexts that point to it, so it outlives them. They keep the pointer
    // and not a copy, which is why the changes below take effect without a new context.
    TSysConfiguration other; // the other database's settings: project assignments on
    other.UseProjectAssignments = true;
    other.ModuleActiveWorkgroups = true;
    // User and connection are the same as in the program's context; only the settings differ, so a
    // different answer can come from them alone.
    const auto window = DesktopContextPtr(
        {.User = program->User.Context(), .ProgramRights = true, .Settings = {&other, nullptr}, .Connection = C()});
    EXPECT_FALSE(window->HasRight(allClients));
    THLUserContext withOther = program->User.Context();
    withOther.Settings = &other;
    THLUserContext nowhere = program->User.Context();
    nowhere.Settings = nullptr;
    EXPECT_FALSE(HLUserHasRightByRules(withOther, allClients));
    EXPECT_FALSE(HLUserHasRightByRules(nowhere, allClients)) << "no context: the settings grant nothing";
    // Turning assignments off now fulfils the rule, and the context made earlier must answer
    // differently without being touched.
    other.UseProjectAssignments = false;
    EXPECT_TRUE(HLUserHasRightByRules(withOther, allClients)) << "the settings are read when asked";
    // a window narrowed to another user acts in its opener's settings
    const auto opener = DesktopContextPtr(
        {.User = THLUserContext(), .ProgramRights = true, .Settings = {&other, nullptr}, .Connection = C()});
    // This context carries a number only, with neither rights nor settings. What it is granted
    // after narrowing must therefore come from the opener's settings, and it is lost again once
    // those change.
    THLUserContext colleague;
    colleague.UserNr = Id(1);
    EXPECT_TRUE(HLNarrowContext(opener, &colleague)->HasRight(allClients));
    other.UseProjectAssignments = true;
    EXPECT_FALSE(HLNarrowContext(opener, &colleague)->HasRight(allClients));
    EXPECT_TRUE(program->HasRight(allClients)) << "the program's own context keeps its settings";
}

TEST_P(RightsDatabase, SystemFlags) {
    Exec("update {id system} set usepassword = 1, workgroupmode = 2");
    EXPECT_EQ(HLGetUsePassword(*C()), 1);
    // Asked twice on purpose: a repeated call must give the same value as the first.
    EXPECT_EQ(HLGetUsePassword(*C()), 1);
    // The update stores 2 on each kind, but on SQLite the stored value is passed over and the mode
    // reads as 0.
    EXPECT_EQ(HLGetWorkgroupMode(*C()), fKind == hldbSQLite ? 0 : 2);
}

} // namespace hl::test::rights
