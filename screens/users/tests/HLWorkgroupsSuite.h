/*
 * Runs the workgroup list, its commands and its edit dialog's presenter against a real database
 * and checks both what they return and what the tables hold afterwards. The fixture writes two
 * users, two workgroups and a project, starts the program on them and logs in user 1. The list
 * structs then build a list on the fixture's connection and context, and a test reads it before it
 * looks at rows. Fixture, lists and presenters share one context, so a change of rights reaches
 * objects that already exist. Removed rows stay in their tables with storniert set, which is why
 * many counts ask for "storniert is null".
 */
#pragma once
// The workgroup list on a database at the program's level: its rows per option and workgroup mode, the check
// boxes of the master user and project with their rights, the default and main workgroup and the deletion's
// effects. One test file per kind instantiates the suite.
#include "screens/users/HLTreeUsersBase.h"
#include "screens/users/HLTreeWorkgroups.h"
#include "screens/users/HLWorkgroupEditPresenter.h"
#include "screens/users/HLWorkgroupsCommands.h"

#include "core/HLFuncsPassword.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreQuery.h"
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

// The fixture of the suite, with the members the list structs need made public. The tests are
// parameterised, so they run once a test file instantiates the suite for its kind of database.
class WorkgroupsDB : public UsersDatabase {
public:
    // Must stay declared before fUser, which is bound to the user context inside it. The object is
    // shared with the lists and presenters, so new rights are assigned into it through fUser;
    // putting another context in its place would leave fUser and those objects on the old one.
    std::shared_ptr<THLDesktopContext> fContext = std::make_shared<THLDesktopContext>();
    THLUserContext& fUser = fContext->User.Context();
    bool fWorkgroupModes = false; // the database works in the multi-workgroup mode
    THLADConnection* Connection() { return C(); }

    // My rights as the group rights dialog writes them into my own rights group, exactly those given or beside the
    // ones I hold, and my main workgroup as my user dialog writes it; read into the list's context as my next login
    // reads me.
    void SetMyRights(const std::vector<std::string>& rights) { fUser = LoginWithOwnRights(*C(), Id(1), rights); }
    void GrantMine(const std::vector<std::string>& rights) { GrantAndLogIn(*C(), fUser, rights); }
    // The update alone would not reach the list, because the context holds what the last login
    // read. Logging in again brings the new main workgroup into fUser.
    void SetMyMainWorkgroup(const std::string& workgroup) {
        Exec("update users set mainworkgroup_nr = :wg where user_nr = :u", P({{"wg", workgroup}, {"u", Id(1)}}));
        fUser = LoginUser(*C(), Id(1));
    }

protected:
    // Anna (1) in Nord, Bert (2) in Nord and Sued; Nord is the default and the main workgroup of project 20.
    void SetUp() override {
        // The order counts: first the level of the database, then the rows, then the program's
        // start, then the settings and last the login, which reads what the steps before it wrote.
        SetUpAtProgramLevel();
        // A skip or a fatal failure inside a called function ends just that function, so it has to
        // be asked for here; otherwise the inserts would run on a database that was not set up.
        if (IsSkipped() || HasFatalFailure()) return;
        // Cancels the workgroups the database already has. Nord and Sued are then the only ones in
        // force, on which the expected trees and the counts of default workgroups rest.
        Exec("update workgroups set storniert = :now", {});
        // User 1 has Nord (8) as main workgroup and user 2 has Sued (9). The value :s fills both
        // shortcut and last name, so the rows show up as Adler and Brandt.
        for (const auto& [n, last, wg] : {std::tuple{1, "Adler", 8}, {2, "Brandt", 9}})
            Exec("insert into users (user_nr, shortcut, lastname, active, mainworkgroup_nr) values (:nr, :s, :s, 1, "
                 ":wg)",
                 P({{"nr", Id(n)}, {"s", last}, {"wg", Id(wg)}}));
        // The name also becomes the description, which is why the dialog for a new description
        // later offers "Sued". P() binds strings, so the numeric isdefault is added separately.
        for (const auto& [n, name, isdefault] : {std::tuple{8, "Nord", 1}, {9, "Sued", 0}}) {
            THLDBParams v = P({{"nr", Id(n)}, {"g", name}});
            v.Add("d", Variant(isdefault));
            Exec("insert into workgroups (workgroup_nr, groupname, isdefault, description) values (:nr, :g, :d, :g)",
                 v);
        }
        // The first number is the key of the member row in the list: 41 is Adler in Nord, 42
        // Brandt in Nord and 43 Brandt in Sued. The tests focus and remove members by these keys,
        // not by the user's number.
        for (const auto& [n, wg, user] : {std::tuple{41, 8, 1}, {42, 8, 2}, {43, 9, 2}})
            Exec("insert into workgroupusers (workgroupuser_nr, workgroup_nr, user_nr) values (:nr, :wg, :u)",
                 P({{"nr", Id(n)}, {"wg", Id(wg)}, {"u", Id(user)}}));
        // The project names itself as its parent. Its created_workgroup_nr is the main workgroup
        // that the check box rules protect; the membership itself is the separate row 44 below.
        Exec("insert into projects (project_nr, parent_project_nr, projectname, created_workgroup_nr) values (:p, :p, "
             "'Bau', :wg)",
             P({{"p", Id(20)}, {"wg", Id(8)}}));
        Exec("insert into workgroupprojects (workgroupproject_nr, workgroup_nr, project_nr) values (:nr, :wg, :p)",
             P({{"nr", Id(44)}, {"wg", Id(8)}, {"p", Id(20)}}));
        Commit();
        // The program starts on the database, in the multi-workgroup mode where the kind has it.
        InstallSystem();
        TProgramStart::GiveSettings(*fContext); // the list's window acts in the program's settings
        // Needs InstallSystem before it, since the settings are written through fStart. The result
        // is false on a kind without this mode, and TreeOfRows then leaves out the cases that
        // depend on rights.
        fWorkgroupModes = WriteWorkgroups(hlwmMultiWorkgroup);
        SetMyRights({hlrights::workgroups::SeeAllWorkgroups}); // my row names my main workgroup, Nord
    }
};

// The list on the list core, read.
struct TWorkgroupsCoreList {
    // Declared before List, which is constructed with a reference to it and is destroyed first.
    TqdHLListCore Core;
    THLWorkgroupsList List;
    // Prepares the list but does not read it; the test calls Core.Read() itself. The callback runs
    // last, so its options act on an initialised core, and an empty one leaves the defaults.
    explicit TWorkgroupsCoreList(WorkgroupsDB& t, const std::function<void(TqdHLListCore&, THLWorkgroupsList&)>& set)
        : List(Core, t.fContext) {
        Core.Connection = t.Connection();
        Core.SetDefinition(&List);
        Core.Initialize();
        Core.SetVisibilitymode(hlvmAll);
        if (set) set(Core, List);
    }
};

// Compares the whole tree as text for one set of options and rights after another. The cases share
// one database, so what a case changes has to be put back before the next.
TEST_P(WorkgroupsDB, TreeOfRows) {
    if (IsSkipped()) GTEST_SKIP();
    using C = TqdHLListCore;
    using L = THLWorkgroupsList;
    // An empty Rights means the case keeps the starting rights and runs on every kind; an empty
    // Set means the list keeps its default options.
    const struct {
        const char* Name;
        std::function<void(WorkgroupsDB&)> Rights;
        std::function<void(C&, L&)> Set;
        const char* Expected;
    } cases[] = {
        {"plain", {}, {}, "W Nord [Standard]\nW Sued\n"},
        {"members",
         {},
         [](C&, L& l) { l.OptionsExt = {hloewgShowUsers}; },
         "W Nord / 2\n  U Adler\n  U Brandt\nW Sued / 1\n  U Brandt\n"},
        {"projects", {}, [](C&, L& l) { l.OptionsExt = {hloewgShowProjects}; }, "W Nord [Standard]\n  P Bau\nW Sued\n"},
        {"all workgroups first",
         {},
         [](C&, L& l) { l.OptionsExt = {hloewgAddItemAllWorkgroups}; },
         "A < Alle Arbeitsgruppen >\nW Nord [Standard]\nW Sued\n"},
        {"no all row for one workgroup",
         {},
         [](C&, L& l) {
             l.OptionsExt = {hloewgAddItemAllWorkgroups};
             // User 1 belongs to Nord alone, so the filter leaves one workgroup and the row for
             // all workgroups is dropped although its option is on.
             l.FilterUser_Nr = Id(1);
         },
         "W Nord [Standard]\n"},
        {"name filter with a quote", {}, [](C&, L& l) { l.FilterText = "ue'"; }, ""},
        {"name filter", {}, [](C&, L& l) { l.FilterText = "UE"; }, "W Sued\n"},
        {"own workgroups without the right", [](WorkgroupsDB& t) { t.SetMyRights({}); }, {}, "W Nord [Standard]\n"},
        {"the main workgroup in single mode",
         [](WorkgroupsDB& t) {
             t.SetMyRights({});
             // User 1 is a member of Nord but not of Sued. That Sued alone is listed shows that
             // single mode goes by the main workgroup and not by the member rows.
             t.SetMyMainWorkgroup(Id(9));
         },
         [](C&, L& l) { l.WorkgroupMode = hlwmSingleworkgroup; }, "W Sued\n"},
        {"the master user's boxes",
         {},
         [](C& c, L& l) {
             c.Options.Include(hlopCheckboxSupport);
             // Brandt is in both workgroups, so both boxes are ticked, and Sued is marked as main
             // workgroup because his user row names it.
             l.MasterUser_Nr = Id(2);
         },
         "W Nord [x] [Standard]\nW Sued [x] [Hauptarbeitsgruppe]\n"},
        {"the master project's boxes",
         {},
         [](C& c, L& l) {
             c.Options.Include(hlopCheckboxSupport);
             // The project is linked to Nord by row 44, so Nord is ticked and Sued is not; the
             // main workgroup mark comes from created_workgroup_nr.
             l.MasterProject_Nr = Id(20);
         },
         "W Nord [x] [Hauptarbeitsgruppe] [Standard]\nW Sued\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // the rights narrow the list in the workgroup modes alone: on the kinds that have them
        if (c.Rights && !fWorkgroupModes) continue;
        // Back to Nord and the right to see everything, since an earlier case may have changed
        // both. The case's own rights come after this and before the list is built.
        SetMyMainWorkgroup(Id(8));
        SetMyRights({hlrights::workgroups::SeeAllWorkgroups});
        if (c.Rights) c.Rights(*this);
        TWorkgroupsCoreList t(*this, c.Set);
        // The read has to succeed for the filter "ue'" too: a quote in the filter text finds
        // nothing but must not break the statement.
        ASSERT_TRUE(t.Core.Read());
        EXPECT_EQ(HLWorkgroupsTreeDump(t.Core.Nodes()), c.Expected);
    }
}

// Calls ApplyCheck directly, without the core's check boxes, and follows each result into the
// table. A refused tick must return false, tell the user why and write nothing.
TEST_P(WorkgroupsDB, ChecksNeedTheirRights) {
    if (IsSkipped()) GTEST_SKIP();
    TInstalledDialogs<TRecordingHeadlessDialogs> dialogs;
    TWorkgroupsCoreList t(*this, [](TqdHLListCore&, THLWorkgroupsList& l) { l.MasterUser_Nr = Id(1); });
    ASSERT_TRUE(t.Core.Read());
    const std::string members = "select count(*) from workgroupusers where user_nr = :u and workgroup_nr = :wg and "
                                "storniert is null";
    EXPECT_FALSE(t.List.ApplyCheck(Id(9), true));
    EXPECT_TRUE(
        dialogs->WasShown("Rechtesystem", "Sie haben nicht das Recht Mitarbeiter zu Arbeitsgruppen zuzuordnen."));
    EXPECT_EQ(Count(members, P({{"u", Id(1)}, {"wg", Id(9)}})), 0);
    // The list was built before this grant and still obeys it, because it looks at the shared
    // context.
    GrantMine({hlrights::users::AssignUsersToWorkgroups});
    EXPECT_TRUE(t.List.ApplyCheck(Id(9), true));
    EXPECT_EQ(Count(members, P({{"u", Id(1)}, {"wg", Id(9)}})), 1);
    EXPECT_TRUE(t.List.ApplyCheck(Id(9), false));
    EXPECT_EQ(Count(members, P({{"u", Id(1)}, {"wg", Id(9)}})), 0);

    // The project's main workgroup cannot be unticked; another one is assigned and taken away again.
    TWorkgroupsCoreList p(*this, [](TqdHLListCore&, THLWorkgroupsList& l) { l.MasterProject_Nr = Id(20); });
    ASSERT_TRUE(p.Core.Read());
    EXPECT_FALSE(p.List.ApplyCheck(Id(8), false)); // without the right
    GrantMine({hlrights::workgroups::AssignProjectsToWorkgroups});
    // The right is there now, so this refusal comes from the other rule: workgroup 8 is the
    // project's main workgroup. The message checked next tells the two cases apart.
    EXPECT_FALSE(p.List.ApplyCheck(Id(8), false));
    EXPECT_TRUE(dialogs->WasShown("Eingabeprüfung", "Diese Arbeitsgruppe ist derzeit die Hauptarbeitsgruppe des "
                                                    "Projekts und kann nicht abgewählt werden."));
    const std::string projects = "select count(*) from workgroupprojects where project_nr = :p and workgroup_nr = :wg "
                                 "and storniert is null";
    EXPECT_TRUE(p.List.ApplyCheck(Id(9), true));
    EXPECT_EQ(Count(projects, P({{"p", Id(20)}, {"wg", Id(9)}})), 1);
    EXPECT_TRUE(p.List.ApplyCheck(Id(9), false));
    EXPECT_TRUE(p.List.ApplyCheck(Id(9), true)); // the same row again
    // Counts cancelled rows as well. One row after tick, untick and tick shows that the cancelled
    // assignment was taken up again and no second one inserted.
    EXPECT_EQ(Count("select count(*) from workgroupprojects where project_nr = :p and workgroup_nr = :wg",
                    P({{"p", Id(20)}, {"wg", Id(9)}})),
              1);
}

// Calls the list's write methods without reading the list first. The steps build on each other:
// Nord is deleted after the default and main workgroup were moved, and Sued is what the failing
// deletion must leave alone.
TEST_P(WorkgroupsDB, DefaultMainAndDeletion) {
    if (IsSkipped()) GTEST_SKIP();
    TInstalledDialogs<TRecordingHeadlessDialogs> dialogs;
    TWorkgroupsCoreList t(*this, {});
    // Nord was the default, so the count of 1 below shows that it lost the mark when Sued got it.
    EXPECT_TRUE(t.List.SetDefault(Id(9), true));
    EXPECT_EQ(Count("select count(*) from workgroups where isdefault = 1 and storniert is null", {}), 1);
    EXPECT_EQ(Count("select count(*) from workgroups where isdefault = 1 and workgroup_nr = :wg", P({{"wg", Id(9)}})),
              1);
    // Taking the default away gives it to no other workgroup: none is left.
    EXPECT_TRUE(t.List.SetDefault(Id(9), false));
    EXPECT_EQ(Count("select count(*) from workgroups where isdefault = 1 and storniert is null", {}), 0);

    // The arguments are workgroup, member row and user, and they have to match: 9 goes with row
    // 43, 8 with row 42. After both calls just one of Brandt's rows may carry ismainworkgroup.
    EXPECT_TRUE(t.List.SetMainWorkgroupUser(Id(9), Id(43), Id(2)));
    EXPECT_TRUE(t.List.SetMainWorkgroupUser(Id(8), Id(42), Id(2)));
    EXPECT_EQ(
        Count("select count(*) from workgroupusers where user_nr = :u and ismainworkgroup = 1", P({{"u", Id(2)}})), 1);

    // Deleting cancels the workgroup with its member and project rows, while users and projects
    // stay and merely stop naming it as their main workgroup.
    EXPECT_TRUE(t.List.DeleteByNrInDB(Id(8)));
    const THLDBParams wg = P({{"wg", Id(8)}});
    EXPECT_EQ(Count("select count(*) from workgroups where workgroup_nr = :wg and storniert is null", wg), 0);
    EXPECT_EQ(Count("select count(*) from workgroupusers where workgroup_nr = :wg and storniert is null", wg), 0);
    EXPECT_EQ(Count("select count(*) from workgroupprojects where workgroup_nr = :wg and storniert is null", wg), 0);
    EXPECT_EQ(Count("select count(*) from users where mainworkgroup_nr = :wg", wg), 0);
    EXPECT_EQ(Count("select count(*) from projects where created_workgroup_nr = :wg", wg), 0);

    // A failing statement leaves everything as it was.
    Exec("alter table clients rename to clients_gone");
    // Commits the rename on its own, so that it does not hang on the transaction of the deletion
    // that is about to fail.
    Commit();
    EXPECT_FALSE(t.List.DeleteByNrInDB(Id(9)));
    // Row 43 is still in force and one user still has Sued as main workgroup, so the statements
    // that ran before the failing one were undone.
    EXPECT_EQ(
        Count("select count(*) from workgroupusers where workgroup_nr = :wg and storniert is null", P({{"wg", Id(9)}})),
        1);
    EXPECT_EQ(Count("select count(*) from users where mainworkgroup_nr = :wg", P({{"wg", Id(9)}})), 1);
}

// Takes the presenter through a new workgroup, from the right to open it to the stored row, and
// then checks who may edit an existing one.
TEST_P(WorkgroupsDB, TheDialogSaves) {
    if (IsSkipped()) GTEST_SKIP();
    TInstalledDialogs<TRecordingHeadlessDialogs> dialogs;
    THLWorkgroupEditPresenter p(*C(), fContext);
    EXPECT_FALSE(p.MayOpen()); // seeing all workgroups opens no dialog
    // Replaces my rights, so the right to create is enough by itself. The presenter made above
    // sees the change through the shared context.
    SetMyRights({hlrights::workgroups::NewWorkgroup});
    EXPECT_TRUE(p.MayOpen());
    // The caller chooses the number; the row is later found under it.
    p.InitNewWorkgroup(Id(30));
    EXPECT_FALSE(p.Record().isDefault); // Nord is the default
    EXPECT_EQ(p.Caption(), "Arbeitsgruppe anlegen");
    THLWorkgroupEditForm f = p.DisplayData();
    // The form still has no group name, so saving is refused with a message. The same form is then
    // filled in and saved.
    EXPECT_FALSE(p.SaveData(f));
    EXPECT_TRUE(dialogs->WasShown("Pflichteingabe", "Bitte geben Sie erst einen Gruppennamen ein."));
    // The quote must arrive in the table as typed; the query below doubles it because it stands in
    // an SQL literal.
    f.Groupname = "West's";
    f.IsDefault = true;
    // Eighteen characters, of which the first ten are stored: "WESTLICHER".
    f.Shortcut = "WESTLICHER-BEREICH";
    ASSERT_TRUE(p.SaveData(f));
    // The new workgroup was saved as default, so Nord must have lost the mark: still one default,
    // not two.
    EXPECT_EQ(Count("select count(*) from workgroups where isdefault = 1 and storniert is null", {}), 1);
    EXPECT_EQ(Count("select count(*) from workgroups where workgroup_nr = :wg and groupname = 'West''s' and shortcut "
                    "= 'WESTLICHER' and isdefault = 1",
                    P({{"wg", Id(30)}})),
              1);
    // After the save the presenter works on a stored workgroup, and its caption changes from
    // creating to editing.
    EXPECT_EQ(p.Caption(), "Arbeitsgruppe bearbeiten");
    // the change is mine, whichever user the program's main thread has
    EXPECT_EQ(Text("select lastchangeby_nr from workgroups where workgroup_nr = :wg", P({{"wg", Id(30)}})), Id(1));

    // Without the edit right only the leader may change a stored workgroup.
    SetMyRights({});
    THLWorkgroupEditPresenter q(*C(), fContext);
    ASSERT_TRUE(q.LoadData(Id(9)));
    EXPECT_FALSE(q.Editable());
    Exec("update workgroups set incharge_nr = :u where workgroup_nr = :wg", P({{"u", Id(1)}, {"wg", Id(9)}}));
    Commit();
    // The leader was changed in the table behind the presenter's back, so the record has to be
    // loaded again before Editable() can take him into account.
    ASSERT_TRUE(q.LoadData(Id(9)));
    EXPECT_TRUE(q.Editable());
}

// The list with its commands on the list core, read.
struct TWorkgroupsCommandList : TWorkgroupsCoreList {
    THLWorkgroupsCommands Commands;
    // Declared after Commands and therefore destroyed before them, so the connection does not
    // outlive the object it was made for.
    THLConnection Handler;
    TWorkgroupsCommandList(WorkgroupsDB& t, const std::function<void(TqdHLListCore&, THLWorkgroupsList&)>& set)
        : TWorkgroupsCoreList(t, set), Commands(Core, List) {
        Core.Commands = Commands.Table();
        Handler = Core.SetCommandHandler(&Commands);
    }
    // Finds a row by its key, the workgroup's number or for a member the number of the
    // workgroupusers row. The result is null when the list has no such row, which the tests use to
    // see that a row is gone.
    const THLTreeNode* Row(const std::string& key) const { return Core.Nodes().Find(key); }
    void Focus(const std::string& key) { Core.SetFocusedKey(key); }
};

// Checks which commands are enabled for a set of rights, a focused row and the read-only state; no
// command is executed.
TEST_P(WorkgroupsDB, CommandRules) {
    if (IsSkipped()) GTEST_SKIP();
    namespace r = hlrights;
    using W = TqdHLTreeWorkgroupsPopupmenuCommand;
    const struct {
        const char* Name;
        std::vector<std::string> Rights;
        std::string Focus; // a workgroup (8), a member (41) or none
        bool ReadOnly;
        std::vector<W> Enabled, Disabled;
    } cases[] = {
        {"no rights",
         {},
         Id(8),
         false,
         {pmcwgExpandAll},
         {pmcwgNew, pmcwgEdit, pmcwgDelete, pmcwgPrint, pmcwgAddUser, pmcwgSetDefault}},
        {"every right on a workgroup",
         {r::NewWorkgroup, r::EditWorkgroup, r::DeleteWorkgroup, r::ViewWorkgroups},
         Id(8),
         false,
         {pmcwgNew, pmcwgEdit, pmcwgDelete, pmcwgPrint, pmcwgAddUser, pmcwgSetDefault, pmcwgChangeDescription},
         {pmcwgRemoveUser, pmcwgRemoveProjecttype, pmcwgCollapseAll}},
        {"on a member",
         {r::NewWorkgroup, r::EditWorkgroup, r::DeleteWorkgroup},
         Id(41),
         false,
         {pmcwgNew, pmcwgRemoveUser, pmcwgAddUser},
         {pmcwgEdit, pmcwgDelete, pmcwgSetDefault}},
        {"read only",
         {r::NewWorkgroup, r::EditWorkgroup, r::DeleteWorkgroup},
         Id(8),
         true,
         {},
         {pmcwgNew, pmcwgEdit, pmcwgDelete}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::string> rights = c.Rights;
        // Every case gets this right, even "no rights", so that the workgroups are listed and the
        // focus finds its row.
        rights.push_back(r::workgroups::SeeAllWorkgroups);
        SetMyRights(rights);
        // Members have to be shown, or key 41 of the "on a member" case would have no row to
        // focus.
        TWorkgroupsCommandList t(*this, [](TqdHLListCore&, THLWorkgroupsList& l) { l.OptionsExt = {hloewgShowUsers}; });
        ASSERT_TRUE(t.Core.Read());
        t.Core.ReadOnly = c.ReadOnly;
        t.Focus(c.Focus);
        for (const W w : c.Enabled) EXPECT_TRUE(t.Commands.CheckEnabled(w)) << int(w);
        for (const W w : c.Disabled) EXPECT_FALSE(t.Commands.CheckEnabled(w)) << int(w);
    }
}

// Executes the commands with scripted answers and checks the question, the row in the list and the
// table. Later steps need the earlier ones: Brandt leaves Nord first, so Adler is the one name in
// the deletion's question.
TEST_P(WorkgroupsDB, CommandsWrite) {
    if (IsSkipped()) GTEST_SKIP();
    TInstalledDialogs<TQueuedDialogs> dialogs;
    SetMyRights({hlrights::workgroups::SeeAllWorkgroups, hlrights::workgroups::EditWorkgroup,
                 hlrights::workgroups::DeleteWorkgroup});
    TWorkgroupsCommandList t(*this, [](TqdHLListCore&, THLWorkgroupsList& l) { l.OptionsExt = {hloewgShowUsers}; });
    ASSERT_TRUE(t.Core.Read());

    // A member taken out after the question; No leaves him.
    t.Focus(Id(42));
    dialogs->Answers = {HLDialogIdNo};
    t.Commands.ExecutePopupmenuCommand(pmcwgRemoveUser, "");
    EXPECT_NE(t.Row(Id(42)), nullptr);
    dialogs->Answers = {HLDialogIdYes};
    t.Commands.ExecutePopupmenuCommand(pmcwgRemoveUser, "");
    EXPECT_EQ(dialogs->Shown.back(), "Mitarbeiter löschen|Mitarbeiter \"Brandt\" wirklich aus der Arbeitsgruppe "
                                     "entfernen?");
    // The row is gone without another Read() by the test, so the command brings the list up to
    // date itself.
    EXPECT_EQ(t.Row(Id(42)), nullptr);
    EXPECT_EQ(Count("select count(*) from workgroupusers where workgroupuser_nr = :n and storniert is null",
                    P({{"n", Id(42)}})),
              0);

    // The default workgroup moves to Sued after the question.
    t.Focus(Id(9));
    dialogs->Answers = {HLDialogIdYes};
    t.Commands.ExecutePopupmenuCommand(pmcwgSetDefault, "");
    EXPECT_EQ(Count("select count(*) from workgroups where isdefault = 1 and workgroup_nr = :wg and storniert is null",
                    P({{"wg", Id(9)}})),
              1);
    EXPECT_EQ(Count("select count(*) from workgroups where isdefault = 1 and storniert is null", {}), 1);

    // A new description; a blank one is not written.
    dialogs->ScriptInput = true;
    dialogs->InputText = "Süd's Team";
    t.Commands.ExecutePopupmenuCommand(pmcwgChangeDescription, "");
    // The entry joins title, prompt, the present text and the number 250. The present text is
    // "Sued" because SetUp wrote the name as description.
    EXPECT_EQ(dialogs->Shown.back(), "Beschreibung ändern|Beschreibung|Sued|250");
    dialogs->InputText = "  ";
    t.Commands.ExecutePopupmenuCommand(pmcwgChangeDescription, "");
    // Still one row with the earlier text, so the blank input neither cleared nor replaced it.
    EXPECT_EQ(Count("select count(*) from workgroups where description = 'Süd''s Team'", {}), 1);

    // Deleting asks twice while members are left; No to the second keeps the workgroup.
    t.Focus(Id(8));
    // The first answer is for the deletion itself, the second for the members still in the
    // workgroup. No to the second makes the whole action return false.
    dialogs->Answers = {HLDialogIdYes, HLDialogIdNo};
    EXPECT_FALSE(t.Core.ExecuteAction(THLListAction::Delete));
    EXPECT_EQ(dialogs->Shown.back(), "Mitarbeiter in Arbeitsgruppe|Es sind noch folgende Mitarbeiter mit dieser "
                                     "Arbeitsgruppe verbunden:\r\n\r\n1.  Adler\r\n\r\nWollen Sie die Arbeitsgruppe "
                                     "trotzdem löschen?");
    dialogs->Answers = {HLDialogIdYes, HLDialogIdYes};
    EXPECT_TRUE(t.Core.ExecuteAction(THLListAction::Delete));
    EXPECT_EQ(t.Row(Id(8)), nullptr);
    EXPECT_EQ(
        Count("select count(*) from workgroups where workgroup_nr = :wg and storniert is null", P({{"wg", Id(8)}})), 0);

    // Without members shown the list deletes nothing.
    TWorkgroupsCommandList plain(*this, {});
    ASSERT_TRUE(plain.Core.Read());
    EXPECT_FALSE(plain.Commands.DeleteByNr(Id(9), false));
}

// Changes memberships the way the window does, through the core's check boxes and drops, and
// checks that list and table agree.
TEST_P(WorkgroupsDB, BoxesAndDrops) {
    if (IsSkipped()) GTEST_SKIP();
    TInstalledDialogs<TRecordingHeadlessDialogs> dialogs;
    const std::string members = "select count(*) from workgroupusers where user_nr = :u and workgroup_nr = :wg and "
                                "storniert is null";
    TWorkgroupsCommandList t(*this, [](TqdHLListCore& c, THLWorkgroupsList& l) {
        c.Options.Include(hlopCheckboxSupport);
        l.MasterUser_Nr = Id(1);
    });
    ASSERT_TRUE(t.Core.Read());
    // Without the right the box goes back and nothing is written.
    t.Core.SetChecked(*t.Row(Id(9)), csCheckedNormal);
    // The core had been asked to tick the box; after the refusal the row shows the unticked state
    // again, matching the table.
    EXPECT_EQ(t.Row(Id(9))->CheckState, csUncheckedNormal);
    EXPECT_TRUE(
        dialogs->WasShown("Rechtesystem", "Sie haben nicht das Recht Mitarbeiter zu Arbeitsgruppen zuzuordnen."));
    EXPECT_EQ(Count(members, P({{"u", Id(1)}, {"wg", Id(9)}})), 0);
    GrantMine({hlrights::AssignUsersToWorkgroups});
    t.Core.SetChecked(*t.Row(Id(9)), csCheckedNormal);
    EXPECT_EQ(t.Row(Id(9))->CheckState, csCheckedNormal);
    EXPECT_EQ(Count(members, P({{"u", Id(1)}, {"wg", Id(9)}})), 1);
    t.Core.SetChecked(*t.Row(Id(9)), csUncheckedNormal);
    EXPECT_EQ(Count(members, P({{"u", Id(1)}, {"wg", Id(9)}})), 0);

    // Users of the users list dropped onto Sued; Bert already is a member and gets no second row.
    TWorkgroupsCommandList d(*this, [](TqdHLListCore&, THLWorkgroupsList& l) { l.OptionsExt = {hloewgShowUsers}; });
    THLWorkgroupsCommandServices services;
    // Stands in for the users list: the dragged users come as user numbers joined by semicolons.
    services.DraggedUsers = [] { return Id(1) + ";" + Id(2); };
    d.Commands.SetServices(services);
    ASSERT_TRUE(d.Core.Read());
    EXPECT_FALSE(d.Core.CanDrop(kHLUsersListClass, *d.Row(Id(41)))); // a member row
    EXPECT_TRUE(d.Core.CanDrop(kHLUsersListClass, *d.Row(Id(9))));
    EXPECT_TRUE(d.Core.Drop(kHLUsersListClass, *d.Row(Id(9))));
    EXPECT_EQ(Count(members, P({{"u", Id(1)}, {"wg", Id(9)}})), 1);
    // Cancelled rows are counted here too, so the 1 means Brandt kept row 43 and got no other.
    EXPECT_EQ(Count("select count(*) from workgroupusers where user_nr = :u and workgroup_nr = :wg",
                    P({{"u", Id(2)}, {"wg", Id(9)}})),
              1);
    EXPECT_EQ(HLWorkgroupsTreeDump(d.Core.Nodes()), "W Nord / 2\n  U Adler\n  U Brandt\nW Sued / 2\n  U Adler\n  "
                                                    "U Brandt\n");
    // A member row dragged within the list onto another workgroup: the user is in both.
    Exec("update workgroupusers set storniert = :now where workgroup_nr = :wg", P({{"wg", Id(9)}}));
    Commit();
    // Sued's members were cancelled directly in the table, so the list has to be read again before
    // the next drop.
    ASSERT_TRUE(d.Core.Read());
    // In a drag within the list the focused row says who is dragged: 41 is Adler in Nord.
    d.Focus(Id(41));
    EXPECT_TRUE(d.Core.Drop(kHLWorkgroupsListClass, *d.Row(Id(9))));
    // The membership in Nord must survive: dropping a member on another workgroup adds him there
    // and does not move him.
    EXPECT_EQ(Count(members, P({{"u", Id(1)}, {"wg", Id(8)}})), 1);
    EXPECT_EQ(Count(members, P({{"u", Id(1)}, {"wg", Id(9)}})), 1);
}

// Adds and removes members through the presenter, without a list. Sued starts with Brandt alone,
// so adding both users brings the count to 2.
TEST_P(WorkgroupsDB, TheDialogsMembersPage) {
    if (IsSkipped()) GTEST_SKIP();
    TInstalledDialogs<TQueuedDialogs> dialogs;
    GrantMine({hlrights::users::AssignUsersToWorkgroups}); // members are the assigning user's to change
    THLWorkgroupEditPresenter p(*C(), fContext);
    ASSERT_TRUE(p.LoadData(Id(9)));
    const std::string members = "select count(*) from workgroupusers where workgroup_nr = :wg and storniert is null";
    EXPECT_FALSE(p.AddMembers(Id(1) + ";" + Id(2), false, false).empty());
    EXPECT_EQ(Count(members, P({{"wg", Id(9)}})), 2);
    EXPECT_EQ(Count("select count(*) from workgroupusers where workgroup_nr = :wg and user_nr = :u",
                    P({{"wg", Id(9)}, {"u", Id(2)}})),
              1); // Bert stays with his one row

    // The answers are used in order: the first call gets No and keeps the member, the second gets
    // Yes and removes him.
    dialogs->Answers = {HLDialogIdNo, HLDialogIdYes};
    EXPECT_FALSE(p.RemoveMember(Id(2), "Brandt", false));
    EXPECT_EQ(dialogs->Shown.back(), "Mitarbeiter löschen|Mitarbeiter \"Brandt\" wirklich aus der Arbeitsgruppe "
                                     "entfernen?");
    EXPECT_TRUE(p.RemoveMember(Id(2), "Brandt", false));
    EXPECT_EQ(Count(members, P({{"wg", Id(9)}})), 1);
    // Yes is ready again, so the false below does not come from a declined question but from the
    // missing member.
    dialogs->Answers = {HLDialogIdYes};
    EXPECT_FALSE(p.RemoveMember(Id(2), "Brandt", false)); // no member any more

    EXPECT_EQ(THLWorkgroupEditPresenter::MemberCountText(3, 1), "Anzahl Mitarbeiter: 3 / Ausgewählt: 1");
    THLWorkgroupEditPresenter::WarnAssignOption(true);
    EXPECT_EQ(dialogs->Shown.back(), "ACHTUNG|Durch das Setzen dieser Option werden einem Mitarbeiter alle Projekte "
                                     "der Arbeitsgruppe automatisch zugeordnet, sobald er der Arbeitsgruppe "
                                     "hinzugefügt wird.");
}

} // namespace hl::test::users
