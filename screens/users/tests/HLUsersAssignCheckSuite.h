#pragma once
// The check of the users' project assignments against their workgroups on a database at the program's level: the
// assignments outside the workgroups and the led projects without assignment, written into the user rows, their
// repair after the question, nothing without workgroups in use, and the selected users assigned to a project. One
// test file per kind instantiates the suite.
#include "screens/users/HLTreeUsers.h"
#include "screens/users/HLUsersAssignCheck.h"
#include "screens/users/HLUsersRows.h"

#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/users/tests/HLUsersTestDatabase.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestUserRights.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hl::test::users {

using patchlevel::Id;

class UsersAssignCheckDB : public UsersDatabase {
protected:
    // Anna (1) is logged in; Bert (2) is a member of Nord (8), which holds Bau (21). Bert is assigned to Bau and to
    // Dach (22, outside Nord) and leads Keller (23) without an assignment. Bau was created in Nord.
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const auto& [n, name] : {std::pair{1, "Adler"}, {2, "Brandt"}})
            Exec("insert into users (user_nr, shortcut, lastname, active) values (:nr, :s, :s, 1)",
                 P({{"nr", Id(n)}, {"s", name}}));
        Exec("insert into workgroups (workgroup_nr, groupname) values (:nr, 'Nord')", P({{"nr", Id(8)}}));
        Exec("insert into workgroupusers (workgroupuser_nr, workgroup_nr, user_nr) values (:nr, :wg, :u)",
             P({{"nr", Id(40)}, {"wg", Id(8)}, {"u", Id(2)}}));
        for (const auto& [n, name, lead] : {std::tuple{21, "Bau", 1}, {22, "Dach", 1}, {23, "Keller", 2}})
            Exec("insert into projects (project_nr, parent_project_nr, projectname, user_nr, created_workgroup_nr) "
                 "values (:nr, :nr, :name, :lead, :wg)",
                 P({{"nr", Id(n)}, {"name", name}, {"lead", Id(lead)}, {"wg", n == 21 ? Id(8) : Id(9)}}));
        Exec("insert into workgroupprojects (workgroupproject_nr, workgroup_nr, project_nr) values (:nr, :wg, :p)",
             P({{"nr", Id(41)}, {"wg", Id(8)}, {"p", Id(21)}}));
        for (const auto& [nr, project] : {std::pair{42, 21}, {43, 22}})
            Exec("insert into userprojects (userproject_nr, user_nr, project_nr) values (:nr, :u, :p)",
                 P({{"nr", Id(nr)}, {"u", Id(2)}, {"p", Id(project)}}));
        Commit();
        // I log in with my main workgroup and my group's right to see every user of the company
        LoginWithOwnRights(*C(), Id(1), {"{54741AD2-6B8C-436F-A4E8-F4AF2F344CFC}"});
        Exec("update users set mainworkgroup_nr = :w where user_nr = :u", P({{"w", Id(8)}, {"u", Id(1)}}));
        Commit();
        fUser = LoginUser(*C(), Id(1));
        // the program starts on the database, in the multi-workgroup mode where the kind has it
        InstallSystem();
        WriteWorkgroups(hlwmMultiWorkgroup);
    }
    int Assigned(int user, int project) {
        return Count("select count(*) from userprojects where user_nr = :u and project_nr = :p and storniert is null",
                     P({{"u", Id(user)}, {"p", Id(project)}}));
    }
    THLUsersAssignCheckEnv Env(THLWorkgroupMode mode) { return {mode, &fUser, C()}; }
    // The user list of both users on the list core.
    struct TList {
        TqdHLTreeUsersBase List;
        TqdHLListCore Core;
        THLUsersListBinding Binding;
        explicit TList(UsersAssignCheckDB& t) : List(t.Environment()), Binding(Core, List) {
            Core.Connection = t.C();
            Core.SetDefinition(&Binding);
            Core.Initialize();
            Core.SetVisibilitymode(hlvmAll);
        }
        const TUserRec& Row(int n) { return *HLUserRecOf(Core.Nodes().Find(Id(n))); }
    };
    THLUsersEnvironment Environment() {
        THLUsersEnvironment env;
        env.Context = fContext;
        env.Kind = GetParam();
        env.WorkgroupMode = hlwmMultiWorkgroup;
        return env;
    }
    std::shared_ptr<THLDesktopContext> fContext = std::make_shared<THLDesktopContext>();
    THLUserContext& fUser = fContext->User.Context();
};

TEST_P(UsersAssignCheckDB, FindingsOfOneUser) {
    if (IsSkipped()) GTEST_SKIP();
    std::vector<std::string> list{"alt"};
    EXPECT_FALSE(HLGetProjectAssignmentsNotVisible(Env(hlwmOff), Id(2), list));
    EXPECT_EQ(list, std::vector<std::string>{"alt"}); // untouched without workgroups
    EXPECT_FALSE(HLGetProjectAssignmentsNotVisible(Env(hlwmMultiWorkgroup), Id(2), list));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_NE(list[0].find("Dach"), std::string::npos) << list[0];
    // Single-workgroup mode: outside Anna's main workgroup Nord.
    EXPECT_FALSE(HLGetProjectAssignmentsNotVisible(Env(hlwmSingleworkgroup), Id(2), list));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_NE(list[0].find("Dach"), std::string::npos) << list[0];
    EXPECT_TRUE(HLGetProjectAssignmentsNotVisible(Env(hlwmMultiWorkgroup), Id(1), list));
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(HLGetProjectsInChargeWithoutAssignment(Env(hlwmOff), Id(2), list));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_NE(list[0].find("Keller"), std::string::npos) << list[0];
    EXPECT_FALSE(HLGetProjectAssignmentsNotVisible(Env(hlwmMultiWorkgroup), "", list));
    // A key with an apostrophe finds nothing.
    EXPECT_TRUE(HLGetProjectAssignmentsNotVisible(Env(hlwmMultiWorkgroup), "x' or '1'='1", list));
}

TEST_P(UsersAssignCheckDB, CheckAndCorrectTheRows) {
    if (IsSkipped()) GTEST_SKIP();
    TInstalledDialogs<TQueuedDialogs> dialogs;
    TList l(*this);
    ASSERT_TRUE(l.Core.Read());
    EXPECT_FALSE(HLUsersCheckProjectAssignment(l.Core, Env(hlwmOff)));
    EXPECT_TRUE(l.Row(2).AssignedProjectsNotvisibleInWorkgroups.empty());

    std::vector<std::string> steps;
    EXPECT_FALSE(
        HLUsersCheckProjectAssignment(l.Core, Env(hlwmMultiWorkgroup), [&steps](const std::string& text, int, int) {
            steps.push_back(text);
            return true;
        }));
    EXPECT_EQ(steps, (std::vector<std::string>{"Prüfe Mitarbeiter 1 / 2", "Prüfe Mitarbeiter 2 / 2"}));
    EXPECT_NE(l.Row(2).AssignedProjectsNotvisibleInWorkgroups.find("Dach"), std::string::npos);
    EXPECT_NE(l.Row(2).ProjectsInchargeWithoutUserproject.find("Keller"), std::string::npos);
    EXPECT_FALSE(l.Row(1).ProjectsInchargeWithoutUserproject.empty()); // Anna leads Bau and Dach unassigned

    // No: nothing changes.
    EXPECT_FALSE(HLUsersCorrectProjectAssignment(l.Core, Env(hlwmMultiWorkgroup), Id(2)));
    EXPECT_EQ(dialogs->Shown.back(), "Ungültige Zuordnungen entfernen|Wollen Sie wirklich die nicht sichtbaren "
                                     "Zuordnungen von Mitarbeiter \"Brandt\" entfernen?");
    EXPECT_EQ(Assigned(2, 22), 1);
    // Yes for Bert only: Dach taken away, Keller assigned, his row's lists cleared; Anna's stay.
    dialogs->Answers = {HLDialogIdYes};
    EXPECT_TRUE(HLUsersCorrectProjectAssignment(l.Core, Env(hlwmMultiWorkgroup), Id(2)));
    EXPECT_EQ(Assigned(2, 22), 0);
    EXPECT_EQ(Assigned(2, 21), 1);
    EXPECT_EQ(Assigned(2, 23), 1);
    EXPECT_TRUE(l.Row(2).AssignedProjectsNotvisibleInWorkgroups.empty());
    EXPECT_TRUE(l.Row(2).ProjectsInchargeWithoutUserproject.empty());
    EXPECT_FALSE(l.Row(1).ProjectsInchargeWithoutUserproject.empty());
    // Every row: the count in the question.
    dialogs->Answers = {HLDialogIdNo};
    HLUsersCorrectProjectAssignment(l.Core, Env(hlwmMultiWorkgroup), "");
    EXPECT_EQ(dialogs->Shown.back(), "Ungültige Zuordnungen entfernen|Wollen Sie wirklich die nicht sichtbaren "
                                     "Zuordnungen von 2 Mitarbeitern entfernen?");
}

TEST_P(UsersAssignCheckDB, SelectedUsersAssignedToAProject) {
    if (IsSkipped()) GTEST_SKIP();
    TList l(*this);
    ASSERT_TRUE(l.Core.Read());
    EXPECT_FALSE(HLUsersAssignSelectedToProject(l.Core, "", false, fUser.Settings, *C()));
    for (int n : {1, 2}) l.Core.SetNodeState(*l.Core.Nodes().Find(Id(n)), true, false);
    EXPECT_TRUE(HLUsersAssignSelectedToProject(l.Core, Id(23), false, fUser.Settings, *C()));
    EXPECT_EQ(Assigned(1, 23), 1);
    EXPECT_EQ(Assigned(2, 23), 1);
}

} // namespace hl::test::users
