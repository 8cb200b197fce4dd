#pragma once
// The rights groups on a database at the program's level: granting and revoking with the one usergrouprights row,
// the built-in group and the acting user's own group refused, copies, members, the default group and the
// deletion. One test file per kind instantiates the suite.
#include "screens/users/HLTreeUsergroups.h"
#include "screens/users/HLUsergroupsRights.h"

#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDialogs.h"

#include <gtest/gtest.h>

#include <string>

namespace hl::test::users {

using patchlevel::Id;

class UsergroupsDB : public patchlevel::PatchlevelDatabase {
protected:
    // Anna (1, no administrator) in Team (9); Sales (10) with the export right; Bert (2).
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
        fAnna.UserNr = Id(1);
        fAnna.Rights = {hlrights::ExportData, hlrights::ViewUsers};
    }

    static THLDBParams P(std::initializer_list<std::pair<const char*, std::string>> values) {
        THLDBParams p;
        for (const auto& [name, value] : values) p.Add(name, Variant(value));
        return p;
    }
    int Rows(const std::string& group, const char* right, bool live) {
        return Count(std::string("select count(*) from usergrouprights where usergroup_nr = :g and right_nr = :r") +
                         (live ? " and storniert is null" : ""),
                     P({{"g", group}, {"r", right}}));
    }
    THLUserContext fAnna;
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
    // An administrator may.
    fAnna.Admin = true;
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

} // namespace hl::test::users
