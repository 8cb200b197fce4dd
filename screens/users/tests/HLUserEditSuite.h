/*
 * Runs the presenter and the page logic of the user dialog against a real database, with the
 * database kind as the test parameter. The fixture writes two users, a workgroup and a rights
 * group, logs the first user in and hands out an environment built on that login. The save tests
 * take the form from the presenter, change it, save it and then compare the result, the dialogs
 * shown and the table rows. Dialogs are replaced by a queue, so an answer has to be queued before
 * the call that asks for it.
 */
#pragma once
// The user dialog's presenter on a database at the program's level: a new user's defaults, the save checks in
// their order with their messages, the password stored only as its hash, and the effects of a save. One test file
// per kind instantiates the suite.
#include "screens/users/HLUserEditPages.h"
#include "screens/users/HLUserEditPresenter.h"

#include "core/HLDateTime.h"
#include "core/HLFuncsPassword.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "funcs/HLFuncsRights.h"
#include "screens/users/tests/HLUsersTestDatabase.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestUserRights.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hl::test::users {

using patchlevel::Id;

class UserEditDB : public UsersDatabase {
protected:
    // Anna (administrator, the acting user) and Bert (personnel number 7); Nord is the default workgroup, Team the
    // default rights group.
    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or a fatal failure inside the call above only leaves that function, so it has to
        // be asked for here; otherwise the inserts would run without a usable database.
        if (IsSkipped() || HasFatalFailure()) return;
        // Personnel numbers 1 and 7 matter to the tests: 7 is the one a new user collides with,
        // and 8 is the next number proposed. Login name and last name get the same value, so a
        // message reads BERT whichever of the two it uses.
        for (const auto& [n, login, persnr, admin] : {std::tuple{1, "ANNA", 1, 1}, {2, "BERT", 7, 0}}) {
            THLDBParams v = P({{"nr", Id(n)}, {"s", login}});
            v.Add("persnr", Variant(persnr));
            v.Add("admin", Variant(admin));
            Exec("insert into users (user_nr, shortcut, lastname, persnr, admin, active, loginmode, hoursday) values "
                 "(:nr, :s, :s, :persnr, :admin, 1, 0, 8)",
                 v);
        }
        // Rows that are already in the table lose their default flag first, so that Id(8) is the
        // only default workgroup. The same is done below for the rights groups and Id(9).
        Exec("update workgroups set isdefault = 0", {});
        Exec("insert into workgroups (workgroup_nr, groupname, isdefault) values (:nr, 'Nord', 1)", P({{"nr", Id(8)}}));
        Exec("update usergroups set isdefault = 0", {});
        Exec("insert into usergroups (usergroup_nr, groupname, isdefault) values (:nr, 'Team', 1)", P({{"nr", Id(9)}}));
        // The rows must be committed before the tests start: SaveChecksInOrder rolls back after
        // each case and would otherwise take them along.
        Commit();
        fContext->User = THLDesktopUser(LoginUser(*C(), Id(1))); // Anna logs in
    }

    THLUserEditEnvironment Environment() {
        THLUserEditEnvironment env;
        env.Context = fContext;
        // CARL, the login name that Valid fills in, is the one account this lookup knows. Any
        // other name counts as unknown, which is how the DORA case gets to the question about the
        // network account.
        env.NetworkAccountExists = [](const std::string& login) { return login == "CARL"; };
        return env;
    }
    // A new user's form that passes every check.
    static THLUserEditForm Valid(THLUserEditForm f) {
        // The other fields, such as the personnel number and the main workgroup, keep what the
        // passed form holds. A case that changes one field therefore fails because of that field
        // and nothing else.
        f.Loginname = "CARL";
        f.Lastname = "Clausen";
        f.Password1 = f.Password2 = "geheim1";
        f.HoursDay = 8;
        return f;
    }

    // Environments are built on this object, so a test that changes the user in it also changes
    // who is acting for pages that already exist. ModuleSwitchesWriteAtOnce relies on that when it
    // turns the viewer into Bert.
    std::shared_ptr<THLDesktopContext> fContext = std::make_shared<THLDesktopContext>();
};

TEST_P(UserEditDB, NewUserDefaults) {
    if (IsSkipped()) GTEST_SKIP();
    THLUserEditPresenter p(*C(), Environment());
    p.InitNewUser("NEU");
    // The number is one above the highest in use (7), not the first gap, which would be 2.
    EXPECT_EQ(p.Record().persnr, 8);
    EXPECT_EQ(p.Record().loginname, "NEU");
    // Id(8) is the workgroup that SetUp marked as default.
    EXPECT_EQ(p.Record().mainworkgroup_nr, Id(8));
    EXPECT_EQ(p.Record().pricegroup_nr, kHLDefaultPricegroupNr);
    EXPECT_EQ(p.Record().accessmode, 1); // project time only
    EXPECT_FALSE(p.Record().isadmin);    // Anna is an administrator besides HLADMIN
    const THLUserEditForm f = p.DisplayData();
    EXPECT_EQ(f.Password1, "");
    EXPECT_EQ(f.Persnr, "8");
    EXPECT_EQ(p.AccessModes(), (std::vector<int>{-1, 1}));
    // Without another administrator the new user is one.
    Exec("update users set admin = 0", {});
    Commit();
    // The update above has no condition, so no row in users is an administrator any more. A new
    // presenter is started on that state, and the same acting user now gets a record with the
    // administrator flag set.
    THLUserEditPresenter q(*C(), Environment());
    q.InitNewUser();
    EXPECT_TRUE(q.Record().isadmin);
    EXPECT_TRUE(q.Record().hlapienabled);
}

TEST_P(UserEditDB, SaveChecksInOrder) {
    if (IsSkipped()) GTEST_SKIP();
    using F = THLUserEditForm;
    // Step is the number of the check that must stop the save, with 0 for a save that goes
    // through. Checks run in ascending order and the first failure ends them, so a case that fails
    // at step 6 also shows that the earlier ones let its form pass. An empty Env leaves the
    // environment as the fixture builds it.
    const struct {
        const char* Name;
        std::function<void(F&)> Change;
        std::function<void(THLUserEditEnvironment&)> Env;
        int Step;
        THLUserEditFocus Focus;
        const char* Shown; // "caption|text" of the message
    } cases[] = {
        {"no login name",
         [](F& f) { f.Loginname = "  "; },
         {},
         2,
         hlufLoginname,
         "Pflichteingabe|Bitte geben Sie einen Benutzernamen ein."},
        {"no login name without login",
         [](F& f) {
             // The empty name would stop at step 2 in the case above. Without a login it is
             // accepted, and the taken number 7 is there to show that the save gets as far as step
             // 4.
             f.Loginname = "";
             f.Loginmode = hllmNoLogin;
             f.Persnr = "7";
         },
         {},
         4,
         hlufPersnr,
         "Eingabeprüfung|Personalnummer 7 ist bereits an Benutzer \"BERT\" vergeben.\r\rBitte wählen Sie eine andere."},
        {"login name taken",
         [](F& f) { f.Loginname = "BERT"; },
         {},
         3,
         hlufLoginname,
         "Eingabeprüfung|Der Benutzername \"BERT\" ist bereits vergeben."},
        {"login name with a quote",
         [](F& f) {
             // The quote has to survive the lookup of step 3 that searches for the name in the
             // database. The missing last name then stops the save at step 6, which proves that
             // the lookup neither failed nor found a match.
             f.Loginname = "O'HARA";
             f.Lastname = "";
         },
         {},
         6,
         hlufLastname,
         "Pflichteingabe|Bitte geben Sie einen Nachnamen ein."},
        {"personnel number 0 may repeat", [](F& f) { f.Persnr = "0"; }, {}, 0, hlufNone, ""},
        {"password too short",
         [](F& f) { f.Password1 = f.Password2 = "abc"; },
         {},
         5,
         hlufPassword,
         "Eingabeprüfung|Das Passwort muss mindestens 4 Zeichen haben."},
        {"placeholder on a new user",
         [](F& f) { f.Password1 = f.Password2 = kHLPasswordPlaceholder; },
         {},
         5,
         hlufPassword,
         "Eingabeprüfung|Das Passwort muss mindestens 4 Zeichen haben."},
        {"password too long",
         [](F& f) { f.Password1 = f.Password2 = std::string(21, 'a'); },
         {},
         5,
         hlufPassword,
         "Eingabeprüfung|Das Passwort darf maximal 20 Zeichen lang sein."},
        {"passwords differ",
         [](F& f) { f.Password2 = "geheim2"; },
         {},
         5,
         hlufPassword2,
         "Eingabeprüfung|Bitte geben Sie für Passwort und Passwort Wiederholung jeweils das gleiche Passwort ein."},
        {"web login needs a password",
         [](F& f) {
             // Passwords are switched off in this environment and both fields are empty, yet the
             // web login still insists on one. The next case is the same without the web mode, and
             // it saves.
             f.Loginmode = hllmWebOnly;
             f.Password1 = f.Password2 = "";
         },
         [](THLUserEditEnvironment& e) { e.UsePassword = false; }, 5, hlufPassword,
         "Eingabeprüfung|Bei Anmeldemodus \"Web\" muss immer ein Passwort eingegeben werden."},
        {"no password needed", [](F& f) { f.Password1 = f.Password2 = ""; },
         [](THLUserEditEnvironment& e) { e.UsePassword = false; }, 0, hlufNone, ""},
        {"HLADMIN",
         [](F& f) { f.Loginname = "hladmin"; },
         {},
         7,
         hlufLoginname,
         "Eingabeprüfung|Der Anmeldename \"HLADMIN\" kann nicht vergeben werden."},
        {"no daily hours",
         [](F& f) { f.HoursDay = 0; },
         {},
         8,
         hlufHoursDay,
         "Pflichteingabe|Bitte geben Sie bei \"Arbeitsstunden pro Tag\" einen Wert größer als 0 ein."},
        {"unknown network account declined", [](F& f) { f.Loginname = "DORA"; },
         [](THLUserEditEnvironment& e) { e.UsePassword = false; }, 9, hlufLoginname,
         "Mitarbeiter hinzufügen|Dem Benutzernamen \"DORA\" ist kein Windows-Benutzerkonto auf diesem System bzw. "
         "Netzwerk zugeordnet.\r\rWollen Sie den Benutzer trotzdem unter diesem Namen eintragen?"},
        {"no main workgroup", [](F& f) { f.MainWorkgroup_Nr = ""; },
         [](THLUserEditEnvironment& e) { e.WorkgroupMode = hlwmMultiWorkgroup; }, 11, hlufMainWorkgroup,
         "Pflichteingabe|Sie müssen dem Mitarbeiter eine Hauptarbeitsgruppe zuordnen."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case runs in its own transaction, which is rolled back at the end. Two cases really
        // save CARL; if his row stayed, the cases after them would stop at step 3 because the
        // login name is taken.
        C()->StartTransaction();
        // Installed anew for each case, so Shown holds this case's messages only. No answer is
        // queued, and the DORA question then counts as declined.
        TInstalledDialogs<TQueuedDialogs> dialogs;
        THLUserEditEnvironment env = Environment();
        // Calling an empty std::function throws, hence the test. The change must come before the
        // presenter is built, because the environment is handed to its constructor.
        if (c.Env) c.Env(env);
        THLUserEditPresenter p(*C(), env);
        p.InitNewUser();
        THLUserEditForm f = Valid(p.DisplayData());
        c.Change(f);
        const THLUserSaveResult r = p.SaveUser(f);
        EXPECT_EQ(r.Ok, c.Step == 0);
        EXPECT_EQ(r.FailedStep, c.Step);
        EXPECT_EQ(r.Focus, c.Focus);
        // An empty text stands for a save without any message. Otherwise exactly one message is
        // allowed: with none or with two the comparison gets an empty string and fails.
        if (c.Shown[0] == 0)
            EXPECT_TRUE(dialogs->Shown.empty());
        else
            EXPECT_EQ(dialogs->Shown.size() == 1 ? dialogs->Shown[0] : std::string(), c.Shown);
        C()->Rollback();
    }
}

TEST_P(UserEditDB, PasswordOnlyAsItsHash) {
    if (IsSkipped()) GTEST_SKIP();
    TInstalledDialogs<TQueuedDialogs> dialogs;
    THLUserEditPresenter p(*C(), Environment());
    p.InitNewUser();
    THLUserEditForm f = Valid(p.DisplayData());
    ASSERT_TRUE(p.SaveUser(f).Ok);
    // Read only after the save has succeeded, since the queries below find the row by this number.
    const std::string nr = p.Record().user_nr;
    const std::string stored = HLDBOpenSQLFieldValue<std::string>(C(), "select password from users where user_nr = :nr",
                                                                  P({{"nr", nr}}), std::string(), std::string(), true);
    // "$2a$" is the prefix of a bcrypt hash. The checks that follow make sure that it belongs to
    // the entered password, rejects another one and does not contain the plain text.
    EXPECT_EQ(stored.substr(0, 4), "$2a$");
    EXPECT_TRUE(HLCheckPassword("geheim1", stored, nr));
    EXPECT_FALSE(HLCheckPassword("geheim2", stored, nr));
    EXPECT_EQ(stored.find("geheim1"), std::string::npos);
    // The new user joined the default rights group and the default workgroup.
    EXPECT_EQ(Count("select count(*) from userusergroups where user_nr = :nr and usergroup_nr = :g and storniert is "
                    "null",
                    P({{"nr", nr}, {"g", Id(9)}})),
              1);
    EXPECT_EQ(Count("select count(*) from workgroupusers where user_nr = :nr and storniert is null", P({{"nr", nr}})),
              1);

    // Read again: the placeholder, no check of it, the hash kept.
    THLUserEditPresenter q(*C(), Environment());
    ASSERT_TRUE(q.LoadUser(nr));
    THLUserEditForm g = q.DisplayData();
    EXPECT_EQ(g.Password1, kHLPasswordPlaceholder);
    // The form has not been touched since it was read, so there is nothing to take over; the
    // placeholder in the password field must not count as a new password.
    EXPECT_FALSE(q.ControlsToUser(g));
    g.Firstname = "Carl";
    g.Active = false;
    ASSERT_TRUE(q.SaveUser(g).Ok);
    // The whole stored text is compared, not just whether the password still fits, so a hash made
    // from the placeholder would be noticed. The save itself did write, as the active flag shows
    // below.
    EXPECT_EQ(HLDBOpenSQLFieldValue<std::string>(C(), "select password from users where user_nr = :nr", P({{"nr", nr}}),
                                                 std::string(), std::string(), true),
              stored);
    EXPECT_EQ(Count("select count(*) from users where user_nr = :nr and active = 0", P({{"nr", nr}})), 1);
    // Anna, who has the dialog open, created the user and made the change, whichever user the program's main
    // thread has
    EXPECT_EQ(Text("select creator_nr from users where user_nr = :nr", P({{"nr", nr}})), Id(1));
    // Creator and last change are separate columns, and both must name the user of the
    // environment's context.
    EXPECT_EQ(Text("select lastchangeby_nr from users where user_nr = :nr", P({{"nr", nr}})), Id(1));

    // Losing the desktop login asks first; No changes nothing.
    dialogs->Answers = {HLDialogIdNo};
    // Only the login mode differs from the form just saved. The question is step 1, ahead of all
    // other checks, and after No the row must still have login mode 0.
    g.Loginmode = hllmMobileOnly;
    EXPECT_EQ(q.SaveUser(g).FailedStep, 1);
    EXPECT_EQ(Count("select count(*) from users where user_nr = :nr and loginmode = 0", P({{"nr", nr}})), 1);
}

TEST_P(UserEditDB, PagesShownAndLeft) {
    if (IsSkipped()) GTEST_SKIP();
    // Anna without the administrator flag, as the user dialog writes it
    Exec("update users set admin = 0 where user_nr = :nr", P({{"nr", Id(1)}}));
    // The flag is gone before she logs in again below, so that the pages depend on the rights
    // listed in a case and not on her being an administrator.
    Commit();
    using Pages = std::vector<THLUserEditPage>;
    // Each case starts from Bert's number, and Set may turn the record into her own by giving it
    // Id(1). Stored is false for a user who has not been saved yet.
    const struct {
        const char* Name;
        THLRightSet Rights;
        std::function<void(THLUserEditEnvironment&, THLUserEditModules&, THLUserData&)> Set;
        bool Stored;
        Pages Expected;
    } cases[] = {
        {"no rights", {}, {}, true, {hluepUser}},
        {"workgroups and rights groups",
         {hlrights::ViewWorkgroups, hlrights::ViewUsergroups},
         {},
         true,
         {hluepUser, hluepWorkgroups, hluepUsergroups}},
        {"single workgroup mode hides the workgroups",
         {hlrights::ViewWorkgroups},
         [](THLUserEditEnvironment& e, THLUserEditModules& m, THLUserData&) {
             // The right is granted and the module is on, so only the single workgroup mode can be
             // what removes the page.
             m.WorkgroupsModule = true;
             e.WorkgroupMode = hlwmSingleworkgroup;
         },
         true,
         {hluepUser}},
        {"login mode 1 has no rights groups and no modules",
         {hlrights::ViewUsergroups},
         [](THLUserEditEnvironment&, THLUserEditModules& m, THLUserData& r) {
             // Reporting would bring up the modules page, as the next case shows, and the right
             // would bring up the rights groups. Login mode 1 removes both.
             m.Reporting = true;
             r.loginmode = 1;
         },
         true,
         {hluepUser}},
        {"the own times and reports, the modules",
         {},
         [](THLUserEditEnvironment&, THLUserEditModules& m, THLUserData& r) {
             // The case grants no rights at all: times and reports appear because the record is
             // the viewer's own, and the modules page because Reporting is on.
             m.Reporting = true;
             r.user_nr = Id(1);
         },
         true,
         {hluepUser, hluepTimes, hluepReports, hluepModules}},
        {"a new user's times are not shown",
         {},
         [](THLUserEditEnvironment&, THLUserEditModules&, THLUserData& r) { r.user_nr = Id(1); },
         false,
         {hluepUser}},
        {"project assignments",
         {hlrights::AssignProjectToUser},
         [](THLUserEditEnvironment&, THLUserEditModules& m, THLUserData&) { m.UseProjectAssignments = true; },
         true,
         {hluepUser, hluepProjects}},
        {"no projects for a work-time user",
         {hlrights::AssignProjectToUser},
         [](THLUserEditEnvironment&, THLUserEditModules& m, THLUserData& r) {
             // Right and setting are the same as in the case before, which does show the projects;
             // access mode 2 alone hides them.
             m.UseProjectAssignments = true;
             r.accessmode = 2;
         },
         true,
         {hluepUser}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // the case's rights in her own group; she logs in again
        fContext->User = THLDesktopUser(LoginWithOwnRights(*C(), Id(1), {c.Rights.begin(), c.Rights.end()}));
        THLUserEditEnvironment env = Environment();
        THLUserEditModules modules;
        THLUserData record;
        record.user_nr = Id(2);
        if (c.Set) c.Set(env, modules, record);
        // The pages are compared as a whole vector, so their order counts as well as their
        // presence.
        EXPECT_EQ(THLUserEditPages(*C(), env, modules).VisiblePages(record, c.Stored), c.Expected);
    }

    // Leaving the first page: a login name first; a new user is saved first after the question.
    TInstalledDialogs<TQueuedDialogs> dialogs;
    THLUserEditPages pages(*C(), Environment(), {});
    int saves = 0;
    // Stands in for the save: the first call returns false and the second true (1 > 1, then 2 >
    // 1). The counter also shows whether it was called at all.
    const auto save = [&saves] { return ++saves > 1; };
    EXPECT_FALSE(pages.MayChangePage(hluepWorkgroups, " ", 0, true, save));
    EXPECT_EQ(dialogs->Shown.back(), "Mitarbeiterverwaltung|Bitte geben Sie erst einen Benutzernamen ein.");
    // With 1 as the third argument an empty login name no longer holds the user back, and a stored
    // user is not asked to save.
    EXPECT_TRUE(pages.MayChangePage(hluepWorkgroups, "", 1, true, save));
    // One answer for each of the next three calls. No refuses the change without saving, the first
    // Yes runs into the failing save and stays on the page, and the second Yes saves and moves on,
    // which makes two saves in total.
    dialogs->Answers = {HLDialogIdNo, HLDialogIdYes, HLDialogIdYes};
    EXPECT_FALSE(pages.MayChangePage(hluepProjects, "CARL", 0, false, save));
    EXPECT_EQ(saves, 0);
    EXPECT_FALSE(pages.MayChangePage(hluepProjects, "CARL", 0, false, save)); // the save fails
    EXPECT_TRUE(pages.MayChangePage(hluepProjects, "CARL", 0, false, save));
    EXPECT_EQ(saves, 2);
    // All queued answers are used up by now; going to the user page needs neither a question nor a
    // save.
    EXPECT_TRUE(pages.MayChangePage(hluepUser, "CARL", 0, false, save));
}

TEST_P(UserEditDB, ModuleSwitchesWriteAtOnce) {
    if (IsSkipped()) GTEST_SKIP();
    TInstalledDialogs<TQueuedDialogs> dialogs;
    THLUserEditModules modules;
    modules.Telephony = modules.Reporting = true;
    THLUserEditEnvironment env = Environment();
    THLUserEditPages pages(*C(), env, modules);
    EXPECT_TRUE(pages.SwitchVisible(hlumsTelephony));
    EXPECT_FALSE(pages.SwitchVisible(hlumsOutlook));
    // Telephony stays switched on in modules, but without the project time module its switch is
    // hidden all the same.
    env.ProjecttimeModule = false;
    EXPECT_FALSE(THLUserEditPages(*C(), env, modules).SwitchVisible(hlumsTelephony));

    // The record is filled by hand; last name and personnel number are needed because the messages
    // name the user as "BERT [7]".
    THLUserData bert;
    bert.user_nr = Id(2);
    bert.lastname = "BERT";
    bert.persnr = 7;
    const struct {
        THLUserModuleSwitch Module;
        const char* Column;
        const char* Shown;
    } rows[] = {
        {hlumsTelephony, "HasCTI", "Telefonie|Telefonie für Mitarbeiter \"BERT [7]\" wurde aktiviert."},
        {hlumsOutlook, "HasOutlook", "Outlookmodul|Outlookmodul für Mitarbeiter \"BERT [7]\" wurde aktiviert."},
        {hlumsReporting, "HasReporting", "Reporting|Externes Reporting für Mitarbeiter \"BERT [7]\" wurde aktiviert."}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.Column);
        // Outlook is written here although its module is off and its switch hidden: visibility is
        // decided by SwitchVisible and is no condition for SetModule.
        EXPECT_TRUE(pages.SetModule(r.Module, bert, true));
        EXPECT_EQ(dialogs->Shown.back(), r.Shown);
        // A column name cannot be bound as a parameter, so it is joined into the statement; it
        // comes from the fixed rows above.
        EXPECT_EQ(Count(std::string("select count(*) from users where ") + r.Column + " = 1 and user_nr = :u",
                        P({{"u", Id(2)}})),
                  1);
        EXPECT_TRUE(pages.SetModule(r.Module, bert, false));
        EXPECT_EQ(Count(std::string("select count(*) from users where ") + r.Column + " = 0 and user_nr = :u",
                        P({{"u", Id(2)}})),
                  1);
    }
    // Each round ended with the module switched off, so the record in memory must agree with the
    // table and have none of the three flags set.
    EXPECT_FALSE(bert.hascti || bert.hasoutlook || bert.hasreporting);

    // The own record's telephony switch tells the host (which starts the line); another user's does not.
    std::vector<std::string> told;
    env.ProjecttimeModule = true;
    // Both flags are written down as digits, so "1 0" means switched on without sync.
    env.OwnTelephonyChanged = [&told](bool on, bool sync) { told.push_back(Format("%d %d", on, sync)); };
    THLUserEditPages own(*C(), env, modules);
    EXPECT_TRUE(own.SetModule(hlumsTelephony, bert, true));
    EXPECT_TRUE(told.empty());
    // From here on Bert is the acting user, and the existing pages object must notice it without
    // being rebuilt.
    fContext->User.Context().UserNr = Id(2);
    EXPECT_TRUE(own.SetModule(hlumsTelephony, bert, true));
    EXPECT_TRUE(own.SetModule(hlumsOutlook, bert, true));
    EXPECT_TRUE(own.SetModule(hlumsTelephony, bert, false));
    // Three switches were made as Bert, but only the two for telephony are reported, in their
    // order; Outlook adds no entry.
    EXPECT_EQ(told, (std::vector<std::string>{"1 0", "0 0"}));
    // Without a user number there is no row to write to, so the switch must report failure.
    bert.user_nr.clear();
    EXPECT_FALSE(pages.SetModule(hlumsTelephony, bert, true));
}

TEST_P(UserEditDB, RunningEntryGoesWithTheUsersPointer) {
    if (IsSkipped()) GTEST_SKIP();
    TInstalledDialogs<TQueuedDialogs> dialogs;
    Exec("insert into projects (project_nr, parent_project_nr, projectname, user_nr) values (:p, :p, 'Bau', :u)",
         P({{"p", Id(21)}, {"u", Id(2)}}));
    Exec("update users set activeproject_nr = :p where user_nr = :u", P({{"p", Id(21)}, {"u", Id(2)}}));
    THLDBParams t = P({{"nr", Id(30)}, {"u", Id(2)}, {"p", Id(21)}});
    t.SetDateTime("from", EncodeDateTime(2026, 3, 2, 8, 0, 0));
    // The end time is left out and therefore null, which is what makes this entry a running one.
    Exec("insert into times (times_nr, user_nr, project_nr, fromtime) values (:nr, :u, :p, :from)", t);
    // The database refuses to write the user.
    if (GetParam() == hldbSQLite) {
        // In SQLite raise(abort) takes back the failing statement only and leaves the transaction
        // open. A times row deleted earlier in it would stay deleted unless the presenter rolls
        // back itself.
        Exec("create trigger hl_test_refuse before update on users begin select raise(abort, 'abgelehnt'); end");
    } else {
        // A PostgreSQL trigger can only call a function, so the function has to exist first.
        Exec("create function hl_test_refuse() returns trigger as $$ begin raise exception 'abgelehnt'; end $$ "
             "language plpgsql");
        Exec("create trigger hl_test_refuse before update on users for each row execute function hl_test_refuse()");
    }
    // Rows and trigger are committed so that a rollback during the refused deletion cannot remove
    // them.
    Commit();
    // Packs two counts into one number: the units are open entries, the tens are users with a
    // project pointer. 11 means both are there, 1 only the entry, 10 only the pointer and 0
    // neither, so a half-done deletion can be told from the other results.
    const auto running = [this] {
        return Count("select count(*) from times where user_nr = :u and tilltime is null", P({{"u", Id(2)}})) +
               10 * Count("select count(*) from users where user_nr = :u and activeproject_nr is not null",
                          P({{"u", Id(2)}}));
    };
    THLUserEditPresenter p(*C(), Environment());
    ASSERT_TRUE(p.LoadUser(Id(2)));
    ASSERT_TRUE(p.HasActiveTimestamp());
    dialogs->Answers = {HLDialogIdYes};
    EXPECT_FALSE(p.DeleteCurrentTimestamp());
    EXPECT_EQ(running(), 11) << "the entry and the pointer both kept";

    // PostgreSQL wants the table named when a trigger is dropped, while SQLite accepts the trigger
    // name alone.
    Exec("drop trigger hl_test_refuse" + std::string(GetParam() == hldbSQLite ? "" : " on users"));
    Commit();
    dialogs->Answers = {HLDialogIdYes};
    // The same presenter is used again on purpose: after the refused attempt it must still know
    // the running entry, and this time entry and pointer go together.
    EXPECT_TRUE(p.DeleteCurrentTimestamp());
    EXPECT_EQ(running(), 0);
}

} // namespace hl::test::users
