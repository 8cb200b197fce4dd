#pragma once
// The rights groups on a database at the program's level: granting and revoking with the one usergrouprights row,
// the built-in group and the acting user's own group refused, copies, members, the default group and the
// deletion. One test file per kind instantiates the suite.
#include "screens/users/HLTreeUsergroups.h"
#include "screens/users/HLUsergroupsCommands.h"
#include "screens/users/HLUsergroupsRights.h"

#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "screens/users/tests/HLUsersTestDatabase.h"
#include "tests/support/HLTestDialogs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace hl::test::users {

using patchlevel::Id;

class UsergroupsDB : public UsersDatabase {
protected:
    // Anna (1, no administrator) in Team (9) and her own rights group; Sales (10) with the export right; Bert (2).
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        for (int n : {1, 2})
            Exec("insert into users (user_nr, shortcut, lastname, active) values (:nr, :s, :s, 1)",
                 P({{"nr", Id(n)}, {"s", "u" + std::to_string(n)}}));
        for (const auto& [n, name] : {std::pair{9, "Team"}, std::pair{10, "Vertrieb"}})
            Exec("insert into usergroups (usergroup_nr, groupname) values (:nr, :g)", P({{"nr", Id(n)}, {"g", name}}));
        Exec("insert into userusergroups (userusergroup_nr, user_nr, usergroup_nr) values (:nr, :u, :g)",
             P({{"nr", Id(40)}, {"u", Id(1)}, {"g", Id(9)}}));
        Exec("insert into usergrouprights (usergroupright_nr, right_nr, usergroup_nr) values (:nr, :r, :g)",
             P({{"nr", Id(41)}, {"r", hlrights::ExportData}, {"g", Id(10)}}));
        Commit();
        // her own rights group; the program starts and she logs in
        GrantRights(C(), Id(1), {hlrights::ExportData, hlrights::ViewUsers});
        Commit();
        InstallSystem();
        fAnna = LoginUser(*C(), Id(1));
    }
    // Rights given to Anna's own group, or taken from it with every right that grants them; she logs in again.
    void GrantAnna(const std::vector<std::string>& rights) {
        GrantRights(C(), Id(1), rights);
        fAnna = LoginUser(*C(), Id(1));
    }
    void WithdrawFromAnna(const std::vector<std::string>& rights) {
        WithdrawRightsByRules(C(), Id(1), rights);
        fAnna = LoginUser(*C(), Id(1));
    }
    int Rows(const std::string& group, const char* right, bool live) {
        return Count(std::string("select count(*) from usergrouprights where usergroup_nr = :g and right_nr = :r") +
                         (live ? " and storniert is null" : ""),
                     P({{"g", group}, {"r", right}}));
    }
    THLUserContext fAnna;

public:
    THLADConnection* Connection() { return C(); }
    // The program's context of a user logged in; the questions go to the dialogs the test installs.
    THLDesktopContext ContextOf(const std::string& user) {
        THLDesktopContext context = fStart->Context(user);
        return context;
    }
};

TEST_P(UsergroupsDB, GrantAndRevokeReuseTheRow) {
    if (IsSkipped()) GTEST_SKIP();
    TInstalledDialogs<TRecordingHeadlessDialogs> dialogs;
    THLUsergroupOps ops(*C(), fAnna);
    std::string row;
    EXPECT_EQ(ops.SetRight(Id(10), hlrights::ViewUsers, true, row), hlugcDone);
    EXPECT_EQ(Rows(Id(10), hlrights::ViewUsers, true), 1);
    EXPECT_EQ(ops.SetRight(Id(10), hlrights::ViewUsers, false, row), hlugcDone);
    EXPECT_EQ(Rows(Id(10), hlrights::ViewUsers, true), 0);
    std::string fresh; // looked up again
    EXPECT_EQ(ops.SetRight(Id(10), hlrights::ViewUsers, true, fresh), hlugcDone);
    EXPECT_EQ(fresh, row);
    EXPECT_EQ(Rows(Id(10), hlrights::ViewUsers, false), 1);

    // Refusals: the built-in group, the own group, a right not held.
    const struct {
        const char* Name;
        std::string Group;
        const char* Right;
        THLUsergroupChange Expected;
    } refused[] = {
        {"built-in group", kHLUsergroupAllRights, hlrights::ViewUsers, hlugcBuiltInGroup},
        {"own group", Id(9), hlrights::ViewUsers, hlugcOwnGroup},
        {"right not held", Id(10), hlrights::EditUsers, hlugcRightNotHeld},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.Name);
        std::string nr;
        EXPECT_EQ(ops.SetRight(c.Group, c.Right, true, nr), c.Expected);
        EXPECT_TRUE(nr.empty());
        if (c.Group != kHLUsergroupAllRights) {
            EXPECT_EQ(Rows(c.Group, c.Right, false), 0);
        }
        ASSERT_FALSE(dialogs->Shown.empty());
        EXPECT_EQ(dialogs->Shown.back().Text, HLUsergroupChangeText(c.Expected));
    }
    // An administrator may: her row's flag, as the user dialog writes it.
    Exec("update users set {id admin} = 1 where user_nr = :u", P({{"u", Id(1)}}));
    Commit();
    fAnna = LoginUser(*C(), Id(1));
    ASSERT_TRUE(fAnna.Admin);
    std::string nr;
    EXPECT_EQ(ops.SetRight(Id(9), hlrights::EditUsers, true, nr), hlugcDone);
    EXPECT_EQ(ops.DeleteGroup(kHLUsergroupAllRights), hlugcBuiltInGroup);
    EXPECT_EQ(ops.Rename(kHLUsergroupAllRights, "X"), hlugcBuiltInGroup);
}

TEST_P(UsergroupsDB, GroupsAndMembers) {
    if (IsSkipped()) GTEST_SKIP();
    TInstalledDialogs<TRecordingHeadlessDialogs> dialogs;
    THLUsergroupOps ops(*C(), fAnna);
    const std::string copy = ops.CopyGroup(Id(10));
    ASSERT_FALSE(copy.empty());
    EXPECT_EQ(Count("select count(*) from usergroups where usergroup_nr = :g and groupname = 'Kopie von Vertrieb'",
                    P({{"g", copy}})),
              1);
    EXPECT_EQ(Rows(copy, hlrights::ExportData, true), 1);
    EXPECT_EQ(Count("select count(*) from userusergroups where usergroup_nr = :g", P({{"g", copy}})), 0);

    const std::string group = ops.NewGroup("Lager's");
    ASSERT_FALSE(group.empty());
    EXPECT_EQ(Count("select count(*) from userusergroups where usergroup_nr = :g and user_nr = :u and storniert is "
                    "null",
                    P({{"g", group}, {"u", Id(1)}})),
              1);
    EXPECT_TRUE(ops.AddMember(group, Id(2)));
    const std::string member = "select count(*) from userusergroups where usergroup_nr = :g and user_nr = :u";
    EXPECT_TRUE(ops.RemoveMember(Id(40)));
    EXPECT_TRUE(ops.AddMember(Id(9), Id(1))); // the same row again
    EXPECT_EQ(Count(member, P({{"g", Id(9)}, {"u", Id(1)}})), 1);
    EXPECT_EQ(Count(member + std::string(" and storniert is null"), P({{"g", Id(9)}, {"u", Id(1)}})), 1);

    EXPECT_TRUE(ops.SetDefault(group, true));
    EXPECT_TRUE(ops.SetDefault(Id(9), true));
    EXPECT_EQ(Count("select count(*) from usergroups where isdefault = 1", {}), 1);
    EXPECT_EQ(ops.DeleteGroup(group), hlugcDone);
    EXPECT_EQ(Count("select count(*) from usergroups where usergroup_nr = :g and storniert is null", P({{"g", group}})),
              0);
    EXPECT_EQ(
        Count("select count(*) from userusergroups where usergroup_nr = :g and storniert is null", P({{"g", group}})),
        0);
}

TEST_P(UsergroupsDB, RightsRows) {
    if (IsSkipped()) GTEST_SKIP();
    TqdHLListCore core;
    THLUsergroupsList list(core);
    core.Connection = C();
    core.Options.Include(hlopCheckboxSupport);
    core.SetDefinition(&list);
    core.Initialize();
    list.Rights = [] {
        return std::vector<THLListedRight>{{hlrights::ExportData, "Daten exportieren", "", 1},
                                           {hlrights::ViewUsers, "Mitarbeiter anzeigen", "", 1},
                                           {hlrights::NewClient, "Kunde anlegen", "", 3},
                                           {kHLRightAnonymizeUsers, "Mitarbeiter anonymisieren", "", 8},
                                           {"{00000000-0000-0000-0000-000000000099}", "Alt", "", 2}};
    };
    list.FilterGroupname = "e"; // Team, Vertrieb, Alle Rechte
    ASSERT_TRUE(core.Read());
    const std::string dump = HLUsergroupsTreeDump(core.Nodes());
    EXPECT_NE(dump.find("G Vertrieb (1 / 4)\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("    R Daten exportieren [x]\n    R Mitarbeiter anzeigen\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("R Mitarbeiter anonymisieren [_]"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("Alt"), std::string::npos) << dump;
    // Without the clients module its rights are not listed; a right-name filter leaves the built-in group out.
    list.Modules.Clients = false;
    list.FilterRightname = "export";
    ASSERT_TRUE(core.Read());
    EXPECT_EQ(HLUsergroupsTreeDump(core.Nodes()).find("Kunde"), std::string::npos);
    EXPECT_EQ(HLUsergroupsTreeDump(core.Nodes()).find("SYSTEM"), std::string::npos);
}

// The rights list with its commands on the list core, read, for Anna with the rights-group rights.
struct TUsergroupsCommandList {
    std::shared_ptr<THLDesktopContext> Context = std::make_shared<THLDesktopContext>();
    TqdHLListCore Core;
    THLUsergroupsList List{Core, Context};
    THLUsergroupsCommands Commands{Core, List, Context};
    THLConnection Handler;
    explicit TUsergroupsCommandList(UsergroupsDB& t, const THLUserContext& acting) {
        *Context = t.ContextOf(acting.UserNr);
        Core.Connection = t.Connection();
        Core.Options.Include(hlopCheckboxSupport);
        Core.SetDefinition(&List);
        Core.Commands = Commands.Table();
        Handler = Core.SetCommandHandler(&Commands);
        Core.Initialize();
        List.Rights = [] {
            return std::vector<THLListedRight>{{hlrights::ExportData, "Daten exportieren", "", 1},
                                               {hlrights::ViewUsers, "Mitarbeiter anzeigen", "", 1}};
        };
    }
    const THLTreeNode& Row(const std::string& key) const { return *Core.Nodes().Find(key); }
};

TEST_P(UsergroupsDB, BoxesGrantAndRevoke) {
    if (IsSkipped()) GTEST_SKIP();
    TInstalledDialogs<TRecordingHeadlessDialogs> dialogs;
    GrantAnna({hlrights::EditUsergroup});
    TUsergroupsCommandList t(*this, fAnna);
    ASSERT_TRUE(t.Core.Read());
    const std::string sales = Id(10);
    t.Core.SetChecked(t.Row(sales + hlrights::ViewUsers), csCheckedNormal);
    EXPECT_EQ(Rows(sales, hlrights::ViewUsers, true), 1);
    std::string dump = HLUsergroupsTreeDump(t.Core.Nodes());
    EXPECT_NE(dump.find("G Vertrieb (2 / 2)\n  C Mitarbeiterverwaltung [x] (2 / 2)\n"), std::string::npos) << dump;

    // Anna's own group and the built-in group keep their rights; the boxes go back.
    t.Core.SetChecked(t.Row(Id(9) + hlrights::ViewUsers), csCheckedNormal);
    EXPECT_EQ(t.Row(Id(9) + hlrights::ViewUsers).CheckState, csUncheckedNormal);
    EXPECT_EQ(Rows(Id(9), hlrights::ViewUsers, false), 0);
    t.Core.SetChecked(t.Row(std::string(kHLUsergroupAllRights) + hlrights::ViewUsers), csUncheckedNormal);
    EXPECT_EQ(t.Row(std::string(kHLUsergroupAllRights) + hlrights::ViewUsers).CheckState, csCheckedPressed);
    EXPECT_EQ(dialogs->Shown.back().Text, "Sie können die Rechte der Gruppe \"Alle Rechte\" nicht verändern.");

    // A category's box revokes each of its rights.
    t.Core.SetChecked(t.Row(sales + "1"), csUncheckedNormal);
    EXPECT_EQ(Rows(sales, hlrights::ViewUsers, true), 0);
    EXPECT_EQ(Rows(sales, hlrights::ExportData, true), 0);
    dump = HLUsergroupsTreeDump(t.Core.Nodes());
    EXPECT_NE(dump.find("G Vertrieb (0 / 2)\n"), std::string::npos) << dump;

    // Without the edit right nothing is written.
    WithdrawFromAnna({hlrights::EditUsergroup});
    TUsergroupsCommandList without(*this, fAnna);
    ASSERT_TRUE(without.Core.Read());
    without.Core.SetChecked(without.Row(sales + hlrights::ViewUsers), csCheckedNormal);
    EXPECT_EQ(without.Row(sales + hlrights::ViewUsers).CheckState, csUncheckedNormal);
    EXPECT_EQ(Rows(sales, hlrights::ViewUsers, true), 0);
}

// The group's ticked right to anonymise users paints the group and the right's category maroon, else the group is
// navy and the category plain; a box changed repaints them.
TEST_P(UsergroupsDB, AnonymizingGroupsAreMaroon) {
    if (IsSkipped()) GTEST_SKIP();
    TInstalledDialogs<TRecordingHeadlessDialogs> dialogs;
    GrantAnna({hlrights::EditUsergroup, kHLRightAnonymizeUsers});
    TUsergroupsCommandList t(*this, fAnna);
    t.List.Rights = [] {
        return std::vector<THLListedRight>{{hlrights::ExportData, "Daten exportieren", "", 1},
                                           {kHLRightAnonymizeUsers, "Mitarbeiter anonymisieren", "", 8}};
    };
    ASSERT_TRUE(t.Core.Read());
    const std::string sales = Id(10);
    const auto colours = [&t, &sales] {
        std::string text;
        for (const std::string& key : {sales, sales + "1", sales + "8"}) {
            const std::optional<THLCellStyle> style = t.List.CellStyle(t.Core, t.Row(key), 0);
            text += !style                         ? "-"
                    : style->FontColor == 0x000080 ? "maroon"
                    : style->FontColor == 0x800000 ? "navy"
                                                   : "other";
            text += " ";
        }
        return text;
    };
    EXPECT_EQ(colours(), "navy - - ");
    t.Core.SetChecked(t.Row(sales + kHLRightAnonymizeUsers), csCheckedNormal);
    ASSERT_EQ(Rows(sales, kHLRightAnonymizeUsers, true), 1);
    EXPECT_EQ(colours(), "maroon - maroon ");
    t.Core.SetChecked(t.Row(sales + kHLRightAnonymizeUsers), csUncheckedNormal);
    EXPECT_EQ(colours(), "navy - - ");
    // Read again with the right granted.
    t.Core.SetChecked(t.Row(sales + "8"), csCheckedNormal);
    ASSERT_TRUE(t.Core.Read());
    EXPECT_EQ(colours(), "maroon - maroon ");
}

TEST_P(UsergroupsDB, GroupCommands) {
    if (IsSkipped()) GTEST_SKIP();
    TInstalledDialogs<TQueuedDialogs> dialogs;
    GrantAnna({hlrights::NewUsergroup, hlrights::EditUsergroup, hlrights::DeleteUsergroup});
    TUsergroupsCommandList t(*this, fAnna);
    ASSERT_TRUE(t.Core.Read());
    using U = TqdHLTreeUsergroupsPopupmenuCommand;
    const struct {
        std::string Focus;
        std::vector<U> Enabled, Disabled;
    } rules[] = {
        {kHLUsergroupAllRights, {pmcugNew, pmcugSetDefault}, {pmcugEdit, pmcugDelete, pmcugAddRight, pmcugRemoveRight}},
        {Id(10), {pmcugEdit, pmcugDelete, pmcugAddRight}, {pmcugRemoveRight}},
    };
    for (const auto& r : rules) {
        SCOPED_TRACE(r.Focus);
        t.Core.SetFocusedKey(r.Focus);
        for (const U u : r.Enabled) EXPECT_TRUE(t.Commands.CheckEnabled(u)) << int(u);
        for (const U u : r.Disabled) EXPECT_FALSE(t.Commands.CheckEnabled(u)) << int(u);
    }
    const std::string sales = Id(10);
    t.Core.SetFocusedKey(sales + hlrights::ExportData);
    EXPECT_TRUE(t.Commands.CheckEnabled(pmcugRemoveRight));
    t.Commands.ExecutePopupmenuCommand(pmcugRemoveRight, "");
    EXPECT_EQ(Rows(sales, hlrights::ExportData, true), 0);
    EXPECT_EQ(t.Row(sales + hlrights::ExportData).CheckState, csUncheckedNormal);

    // The default group after the question, the description, a copy.
    t.Core.SetFocusedKey(sales);
    dialogs->Answers = {HLDialogIdYes};
    t.Commands.ExecutePopupmenuCommand(pmcugSetDefault, "");
    EXPECT_EQ(Count("select count(*) from usergroups where isdefault = 1 and usergroup_nr = :g", P({{"g", sales}})), 1);
    dialogs->ScriptInput = true;
    dialogs->InputText = "Innen's Dienst";
    t.Core.SetFocusedKey(sales);
    t.Commands.ExecutePopupmenuCommand(pmcugChangeDescription, "");
    EXPECT_EQ(Count("select count(*) from usergroups where description = 'Innen''s Dienst'", {}), 1);
    t.Core.SetFocusedKey(sales);
    t.Commands.ExecutePopupmenuCommand(pmcugAddRight, std::string(hlrights::ViewUsers) + ";" + hlrights::ViewUsers);
    EXPECT_EQ(Rows(sales, hlrights::ViewUsers, false), 1);
    t.Core.SetFocusedKey(sales);
    t.Commands.ExecutePopupmenuCommand(pmcugDuplicate, "");
    EXPECT_EQ(Count("select count(*) from usergroups where groupname = 'Kopie von Vertrieb' and storniert is null", {}),
              1);

    // A new group asks for its name; the group filter shows one group.
    dialogs->InputText = "Lager";
    EXPECT_TRUE(t.Core.ExecuteAction(THLListAction::New));
    EXPECT_EQ(Count("select count(*) from usergroups where groupname = 'Lager' and storniert is null", {}), 1);
    t.Commands.ExecutePopupmenuCommand(pmcugFilterUsergroupSet, "", sales);
    EXPECT_EQ(t.Core.Nodes().Root().Children.size(), 1U);
    t.Commands.ExecutePopupmenuCommand(pmcugFilterUsergroupAll, "");
    EXPECT_GT(t.Core.Nodes().Root().Children.size(), 1U);

    // Deleting after the question.
    t.Core.SetFocusedKey(sales);
    dialogs->Answers = {HLDialogIdYes};
    EXPECT_TRUE(t.Core.ExecuteAction(THLListAction::Delete));
    EXPECT_EQ(Count("select count(*) from usergroups where usergroup_nr = :g and storniert is null", P({{"g", sales}})),
              0);
    EXPECT_EQ(t.Core.Nodes().Find(sales), nullptr);

    // A group with members asks a second time, naming them; No keeps it, Yes ends the memberships too.
    Exec("update users set firstname = 'Anna' where user_nr = :u", P({{"u", Id(1)}}));
    Commit();
    const std::string team = Id(9);
    dialogs->Answers = {HLDialogIdYes, HLDialogIdNo};
    t.Core.SetFocusedKey(team);
    EXPECT_FALSE(t.Core.ExecuteAction(THLListAction::Delete));
    ASSERT_FALSE(dialogs->Shown.empty());
    EXPECT_NE(dialogs->Shown.back().find("Es sind noch folgende Mitarbeiter mit dieser Rechtegruppe verbunden:\r\n\r\n"
                                         "1. Anna u1\r\n"),
              std::string::npos)
        << dialogs->Shown.back();
    EXPECT_NE(t.Core.Nodes().Find(team), nullptr);
    dialogs->Answers = {HLDialogIdYes, HLDialogIdYes};
    EXPECT_TRUE(t.Core.ExecuteAction(THLListAction::Delete));
    EXPECT_EQ(
        Count("select count(*) from userusergroups where usergroup_nr = :g and storniert is null", P({{"g", team}})),
        0);
}

// With the members shown each group lists its active members by name with their count; removing one asks and ends
// the membership; with the rights shown too, a group without members is left out.
TEST_P(UsergroupsDB, MemberRowsAndTheirRemoval) {
    if (IsSkipped()) GTEST_SKIP();
    TInstalledDialogs<TQueuedDialogs> dialogs;
    Exec("update users set firstname = 'Anna' where user_nr = :u", P({{"u", Id(1)}}));
    Exec("update users set firstname = 'Bert' where user_nr = :u", P({{"u", Id(2)}}));
    Exec("insert into userusergroups (userusergroup_nr, user_nr, usergroup_nr) values (:nr, :u, :g)",
         P({{"nr", Id(42)}, {"u", Id(2)}, {"g", Id(9)}}));
    Exec("insert into users (user_nr, shortcut, lastname, active) values (:nr, 'u3', 'Alt', 0)", P({{"nr", Id(3)}}));
    Exec("insert into userusergroups (userusergroup_nr, user_nr, usergroup_nr) values (:nr, :u, :g)",
         P({{"nr", Id(43)}, {"u", Id(3)}, {"g", Id(9)}}));
    Commit();
    GrantAnna({hlrights::EditUsergroup});
    TUsergroupsCommandList t(*this, fAnna);
    t.List.ShowUsers = true;
    t.List.ShowRights = false;
    t.List.FilterGroupname = "e"; // Team, Vertrieb, Alle Rechte
    ASSERT_TRUE(t.Core.Read());
    std::string dump = HLUsergroupsTreeDump(t.Core.Nodes());
    EXPECT_NE(dump.find("G Team (2)\n  U Anna u1\n  U Bert u2\n"), std::string::npos) << dump; // the inactive one not
    EXPECT_NE(dump.find("G Vertrieb (0)\n"), std::string::npos) << dump;

    // Command 27 on Bert's row: after the question his membership ends and the row goes.
    t.Core.SetFocusedKey(Id(42));
    EXPECT_TRUE(t.Commands.CheckEnabled(pmcugRemoveUser));
    dialogs->Answers = {HLDialogIdNo, HLDialogIdYes};
    EXPECT_TRUE(t.Commands.ExecutePopupmenuCommand(pmcugRemoveUser, "").empty()) << "No keeps him";
    EXPECT_NE(t.Core.Nodes().Find(Id(42)), nullptr);
    t.Commands.ExecutePopupmenuCommand(pmcugRemoveUser, "");
    ASSERT_FALSE(dialogs->Shown.empty());
    EXPECT_NE(dialogs->Shown.back().find("Mitarbeiter \"Bert u2\" wirklich aus der Rechtegruppe entfernen?"),
              std::string::npos)
        << dialogs->Shown.back();
    EXPECT_EQ(t.Core.Nodes().Find(Id(42)), nullptr);
    EXPECT_EQ(Count("select count(*) from userusergroups where userusergroup_nr = :m and storniert is null",
                    P({{"m", Id(42)}})),
              0);
    EXPECT_NE(HLUsergroupsTreeDump(t.Core.Nodes()).find("G Team (1)\n"), std::string::npos);
    t.Core.SetFocusedKey(Id(9));
    EXPECT_FALSE(t.Commands.CheckEnabled(pmcugRemoveUser)) << "a group row";

    // Members and rights: members are built, groups without members go.
    t.List.ShowRights = true;
    ASSERT_TRUE(t.Core.Read());
    dump = HLUsergroupsTreeDump(t.Core.Nodes());
    EXPECT_EQ(dump.find("Vertrieb"), std::string::npos) << dump;
    EXPECT_NE(dump.find("G Team (1)\n  U Anna u1\n"), std::string::npos) << dump;
}

// The display filter takes right rows out (and the categories and groups it leaves empty); the counts then show the
// rows left. The built-in group's ticked and disabled rows count as ticked, its unticked and disabled one stays
// with "assigned only".
TEST_P(UsergroupsDB, DisplayFilterStates) {
    if (IsSkipped()) GTEST_SKIP();
    TqdMemIniFile store;
    store.WriteString("Start", "Used", "1"); // an empty store keeps no parameters
    TUsergroupsCommandList t(*this, fAnna);
    t.Core.Store = &store;
    t.Core.SetTreeGUID("{3F50878E-6AF3-4C05-A444-F8F84BF5E41F}");
    // The rows of one group in the dump.
    const auto group = [&t](const std::string& name) {
        const std::string dump = HLUsergroupsTreeDump(t.Core.Nodes());
        const std::size_t from = dump.find("G " + name + " ");
        if (from == std::string::npos) return std::string();
        const std::size_t till = dump.find("\nG ", from);
        return dump.substr(from, till == std::string::npos ? std::string::npos : till + 1 - from);
    };
    t.List.Rights = [] {
        return std::vector<THLListedRight>{{hlrights::ExportData, "Daten exportieren", "", 1},
                                           {hlrights::ViewUsers, "Mitarbeiter anzeigen", "", 1},
                                           {kHLRightAnonymizeUsers, "Mitarbeiter anonymisieren", "", 8}};
    };
    const struct {
        TqdHLTreeUsergroupsPopupmenuCommand Command;
        const char* Group;
        std::string Expected;
    } cases[] = {
        {pmcugFilterShowAll, "Vertrieb",
         "G Vertrieb (1 / 3)\n  C Allgemein (0 / 1)\n    R Mitarbeiter anonymisieren\n  C Mitarbeiterverwaltung [-] (1 "
         "/ 2)\n    R Daten exportieren [x]\n    R Mitarbeiter anzeigen\n"},
        {pmcugFilterAssignedRightsOnly, "Vertrieb",
         "G Vertrieb (1)\n  C Mitarbeiterverwaltung [-] (1)\n    R Daten exportieren [x]\n"},
        {pmcugFilterAssignedRightsOnly, "Alle Rechte",
         "G Alle Rechte (3)\n  C Allgemein (1)\n    R Mitarbeiter anonymisieren [_]\n  C Mitarbeiterverwaltung [#] "
         "(2)\n    R Daten exportieren [#]\n    R Mitarbeiter anzeigen [#]\n"},
        {pmcugFilterUnassignedRightsOnly, "Vertrieb",
         "G Vertrieb (2)\n  C Allgemein (1)\n    R Mitarbeiter anonymisieren\n  C Mitarbeiterverwaltung [-] (1)\n    "
         "R Mitarbeiter anzeigen\n"},
        {pmcugFilterUnassignedRightsOnly, "Alle Rechte",
         "G Alle Rechte (1)\n  C Allgemein (1)\n    R Mitarbeiter anonymisieren [_]\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.Command)) + " " + c.Group);
        t.Commands.ExecutePopupmenuCommand(c.Command, "");
        EXPECT_EQ(int(t.List.FilterState), int(c.Command - pmcugFilterShowAll));
        EXPECT_EQ(group(c.Group), c.Expected);
    }

    // The state is a user parameter: a new list reads it back.
    t.Core.WriteUserparams("", 0);
    TUsergroupsCommandList again(*this, fAnna);
    again.Core.Store = &store;
    again.Core.SetTreeGUID("{3F50878E-6AF3-4C05-A444-F8F84BF5E41F}");
    again.Core.ReadUserparams(0);
    EXPECT_EQ(again.List.FilterState, hlfsugUnassignedRightsOnly);

    // With the work-time module off the work-time filter removes nothing.
    t.List.Modules.Worktime = false;
    t.Commands.ExecutePopupmenuCommand(pmcugFilterWorktimeOnly, "");
    EXPECT_EQ(group("Vertrieb").substr(0, 15), "G Vertrieb (3)\n");
    EXPECT_FALSE(HLUsergroupsFilterRemoves(hlfsugProjecttimeOnly, hlrights::ExportData, csUncheckedNormal,
                                           THLRightsModules{.Projecttime = false}));
}

} // namespace hl::test::users
