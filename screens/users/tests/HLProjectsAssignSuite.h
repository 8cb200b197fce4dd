#pragma once
// The project assignment list's rules on a database at the program's level: the marking of the rows, the right
// tested before each write, the questions for the sub-projects and the way up to the parent project. One test
// file per kind instantiates the suite.
#include "screens/users/HLProjectsAssign.h"
#include "screens/users/HLProjectsAssignList.h"

#include "data/HLFuncsDBCoreQuery.h"
#include "screens/users/tests/HLUsersTestDatabase.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestUserRights.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace hl::test::users {

using patchlevel::Id;

class ProjectsAssignDB : public UsersDatabase {
public:
    std::shared_ptr<THLDesktopContext> fContext = std::make_shared<THLDesktopContext>();
    THLUserContext& fUser = fContext->User.Context();

protected:
    // Anna (1) is the target and the logged-in user; Bau (21, team) with Dach (22, team) and Keller (23, led by
    // Bert); Garten (24) led by Anna. Anna is assigned to Dach.
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        for (int n : {1, 2})
            Exec("insert into users (user_nr, shortcut, lastname, active) values (:nr, :s, :s, 1)",
                 P({{"nr", Id(n)}, {"s", "u" + std::to_string(n)}}));
        for (const auto& [n, parent, name, team, lead] : {std::tuple{21, 21, "Bau", 1, 2},
                                                          {22, 21, "Dach", 1, 2},
                                                          {23, 21, "Keller", 0, 2},
                                                          {24, 24, "Garten", 0, 1}}) {
            THLDBParams v = P({{"nr", Id(n)}, {"parent", Id(parent)}, {"name", name}, {"lead", Id(lead)}});
            v.Add("team", Variant(team));
            Exec("insert into projects (project_nr, parent_project_nr, projectname, teamproject, user_nr) values (:nr, "
                 ":parent, :name, :team, :lead)",
                 v);
        }
        Exec("insert into userprojects (userproject_nr, user_nr, project_nr) values (:nr, :u, :p)",
             P({{"nr", Id(40)}, {"u", Id(1)}, {"p", Id(22)}}));
        Commit();
        fUser = LoginWithOwnRights(*C(), Id(1), {hlrights::assign::AssignProjectToUser});
    }

    // The client row with the projects as the project list builds them.
    void Build(THLTreeNodes& nodes) {
        const auto add = [](THLTreeNode& parent, TProjectNodeType kind, int n, const char* name, bool team, int lead) {
            THLTreeNode* node = parent.Add({}, Id(n));
            TProjectRec r;
            r.Nodetype = kind;
            r.project_nr = Id(n);
            r.projectname = r.clientname = name;
            r.teamproject = team;
            r.incharge_nr = Id(lead);
            node->Record = r;
            return node;
        };
        THLTreeNode* client = add(nodes.Root(), ntClient, 5, "Alpha", false, 0);
        THLTreeNode* bau = add(*client, ntMainProject, 21, "Bau", true, 2);
        add(*bau, ntSubProject, 22, "Dach", true, 2);
        add(*bau, ntSubProject, 23, "Keller", false, 2);
        add(*client, ntProject, 24, "Garten", false, 1);
    }
    int Assigned(int project) {
        return Count("select count(*) from userprojects where user_nr = :u and project_nr = :p and storniert is null",
                     P({{"u", Id(1)}, {"p", Id(project)}}));
    }
    THLProjectsAssigner Assigner() {
        THLProjectsAssignTarget target;
        target.Users = {Id(1)};
        return THLProjectsAssigner(*C(), fContext, target);
    }
};

TEST_P(ProjectsAssignDB, MarkingAndWrites) {
    if (IsSkipped()) GTEST_SKIP();
    TInstalledDialogs<TQueuedDialogs> dialogs;
    THLTreeNodes nodes;
    Build(nodes);
    THLProjectsAssigner a = Assigner();
    a.Mark(nodes);
    EXPECT_EQ(HLProjectsAssignDump(nodes), "4 Alpha\n  4 Bau\n    2 Dach\n    1 Keller\n  0 Garten\n");
    EXPECT_EQ(THLProjectsAssigner::CountCheckedProjects(nodes), 2);

    // A project led by another stays pressed and writes nothing.
    THLTreeNode& keller = *nodes.Find(Id(23));
    keller.CheckState = csCheckedNormal;
    a.Checked(nodes, keller);
    EXPECT_EQ(keller.CheckState, csUncheckedPressed);
    EXPECT_EQ(Assigned(23), 0);

    // The right is tested before the write.
    THLTreeNode& garten = *nodes.Find(Id(24));
    fUser = LoginWithOwnRights(*C(), Id(1), {});
    garten.CheckState = csCheckedNormal;
    a.Checked(nodes, garten);
    EXPECT_EQ(Assigned(24), 0);
    EXPECT_EQ(dialogs->Shown.back(), "Rechtesystem|Sie haben nicht das Recht Projekte Mitarbeitern zuzuweisen.");
    fUser = LoginWithOwnRights(*C(), Id(1), {hlrights::assign::AssignProjectToUser});
    a.Checked(nodes, garten);
    EXPECT_EQ(Assigned(24), 1);

    // Unchecking the main project asks for its sub-projects; No keeps everything.
    THLTreeNode& bau = *nodes.Find(Id(21));
    bau.CheckState = csUncheckedNormal;
    dialogs->Answers = {HLDialogIdNo};
    a.Checked(nodes, bau);
    EXPECT_EQ(bau.CheckState, csCheckedNormal);
    EXPECT_EQ(Assigned(22), 1);
    bau.CheckState = csUncheckedNormal;
    dialogs->Answers = {HLDialogIdYes};
    a.Checked(nodes, bau);
    EXPECT_EQ(Assigned(22), 0);
    EXPECT_EQ(HLProjectsAssignDump(nodes), "4 Alpha\n  0 Bau\n    0 Dach\n    1 Keller\n  2 Garten\n");

    // Checking a sub-project under an unchecked main project assigns the main project too.
    THLTreeNode& dach = *nodes.Find(Id(22));
    dach.CheckState = csCheckedNormal;
    a.Checked(nodes, dach);
    EXPECT_EQ(Assigned(22), 1);
    EXPECT_EQ(Assigned(21), 1);
    EXPECT_EQ(bau.CheckState, csMixedNormal);
}

// The list's assignment filter: the assigned or unassigned projects of a user or a workgroup (both workgroup modes),
// and the projects of the user's workgroups under the visibility "own" or "workgroup"; every value bound.
TEST_P(ProjectsAssignDB, FilterConditions) {
    if (IsSkipped()) GTEST_SKIP();
    // Workgroup 30 holds Bau and Garten and has Anna as a member (her main workgroup); Keller was created in 30,
    // the others in 31.
    Exec("insert into workgroups (workgroup_nr, groupname) values (:nr, 'Nord')", P({{"nr", Id(30)}}));
    for (const auto& [nr, project] : {std::pair{50, 21}, {51, 24}})
        Exec("insert into workgroupprojects (workgroupproject_nr, workgroup_nr, project_nr) values (:nr, :wg, :p)",
             P({{"nr", Id(nr)}, {"wg", Id(30)}, {"p", Id(project)}}));
    Exec("insert into workgroupusers (workgroupuser_nr, workgroup_nr, user_nr) values (:nr, :wg, :u)",
         P({{"nr", Id(52)}, {"wg", Id(30)}, {"u", Id(1)}}));
    Exec("update users set mainworkgroup_nr = :wg where user_nr = :u", P({{"wg", Id(30)}, {"u", Id(1)}}));
    Exec("update projects set created_workgroup_nr = :wg", P({{"wg", Id(31)}}));
    Exec("update projects set created_workgroup_nr = :wg where project_nr = :p", P({{"wg", Id(30)}, {"p", Id(23)}}));
    Commit();
    const struct {
        const char* Name;
        TqdHLAssignmode Mode;
        std::string User, Workgroup, Master;
        TqdHLProjectAssignFilterMode Filter;
        THLWorkgroupMode Workgroups;
        TqdHLVisibilityMode Visibility;
        std::vector<int> Expected;
    } cases[] = {
        {"user, all", hlamUser, Id(1), "", "", hlpafmAll, hlwmOff, hlvmAll, {21, 22, 23, 24}},
        {"user, assigned", hlamUser, Id(1), "", "", hlpafmAlreadyAssigned, hlwmOff, hlvmAll, {22}},
        {"user list, first counts",
         hlamUser,
         Id(1) + ";" + Id(2),
         "",
         "",
         hlpafmAlreadyAssigned,
         hlwmOff,
         hlvmAll,
         {22}},
        {"user, not assigned", hlamUser, Id(1), "", "", hlpafmNotAssigned, hlwmOff, hlvmAll, {21, 23, 24}},
        {"apostrophe", hlamUser, "a' or '1'='1", "", "", hlpafmAlreadyAssigned, hlwmOff, hlvmAll, {}},
        {"workgroup multi, assigned",
         hlamWorkgroup,
         "",
         Id(30),
         "",
         hlpafmAlreadyAssigned,
         hlwmMultiWorkgroup,
         hlvmAll,
         {21, 24}},
        {"workgroup multi, not assigned",
         hlamWorkgroup,
         "",
         Id(30),
         "",
         hlpafmNotAssigned,
         hlwmMultiWorkgroup,
         hlvmAll,
         {22, 23}},
        {"workgroup single, assigned",
         hlamWorkgroup,
         "",
         Id(30),
         "",
         hlpafmAlreadyAssigned,
         hlwmSingleworkgroup,
         hlvmAll,
         {23}},
        {"workgroup single, not assigned",
         hlamWorkgroup,
         "",
         Id(30),
         "",
         hlpafmNotAssigned,
         hlwmSingleworkgroup,
         hlvmAll,
         {21, 22, 24}},
        {"user's workgroups, own", hlamUser, Id(1), "", "", hlpafmAll, hlwmMultiWorkgroup, hlvmOwn, {21, 24}},
        {"user's workgroups, all shown",
         hlamUser,
         Id(1),
         "",
         "",
         hlpafmAll,
         hlwmMultiWorkgroup,
         hlvmAll,
         {21, 22, 23, 24}},
        {"user's workgroups and assigned",
         hlamUser,
         Id(1),
         "",
         "",
         hlpafmNotAssigned,
         hlwmMultiWorkgroup,
         hlvmWorkgroup,
         {21, 24}},
        {"user's workgroups, other master",
         hlamUser,
         Id(1),
         "",
         Id(31),
         hlpafmAll,
         hlwmMultiWorkgroup,
         hlvmWorkgroup,
         {}},
        {"user's main workgroup, single", hlamUser, Id(1), "", "", hlpafmAll, hlwmSingleworkgroup, hlvmWorkgroup, {23}},
        {"user without membership", hlamUser, Id(2), "", "", hlpafmAll, hlwmSingleworkgroup, hlvmOwn, {}},
    };
    for (const auto& c : cases) {
        THLProjectsAssignFilter f;
        f.Mode = c.Mode;
        f.FilterUser_Nr = c.User;
        f.FilterWorkgroup_Nr = c.Workgroup;
        f.MasterWorkgroup_Nr = c.Master;
        f.FilterMode = c.Filter;
        f.WorkgroupMode = c.Workgroups;
        f.Visibility = c.Visibility;
        const THLListSQL cond = HLProjectsAssignFilterSQL(f);
        THLADQuery q(C());
        q.SQL = "select p.project_nr from projects p where p.storniert is null" +
                (cond.SQL.empty() ? std::string() : " and " + cond.SQL) + " order by p.projectname";
        q.Params = cond.Params;
        std::vector<int> found;
        try {
            q.Open();
            for (; !q.Eof(); q.Next())
                for (int n : {21, 22, 23, 24})
                    if (q.FieldByName("project_nr").AsString() == Id(n)) found.push_back(n);
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.Name << ": " << e.what();
        }
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, c.Expected) << c.Name;
        EXPECT_EQ(cond.SQL.find('\''), std::string::npos) << c.Name;
    }
    EXPECT_EQ(HLProjectsAssignCountText(5, 2), "Anzahl Projekte: 5 / Zugeordnete Projekte: 2");
}

// The list on the list core: the project list's rows marked for the target user after the read; a tick writes the
// assignment at once and the count follows; the core's events off write nothing.
TEST_P(ProjectsAssignDB, ListReadMarksAndWrites) {
    if (IsSkipped()) GTEST_SKIP();
    TInstalledDialogs<TQueuedDialogs> dialogs;
    fUser = LoginWithOwnRights(*C(), Id(1), {hlrights::assign::AssignProjectToUser, hlrights::SeeProjectsOfCompany});
    THLProjectsEnvironment env;
    env.Context = fContext;
    env.Kind = GetParam();
    env.ProjectstateActive = [](int) { return true; };
    TqdHLTreeProjectsBase list(env);
    THLProjectsAssignBinding binding(list);
    binding.Filter.FilterUser_Nr = Id(1);
    std::string count;
    binding.CountChanged = [&count](const std::string& text) { count = text; };
    TqdHLListCore core;
    core.Connection = C();
    core.Options.Include(hlopCheckboxSupport);
    core.SetDefinition(&binding);
    core.Initialize();
    core.SetVisibilitymode(hlvmAll);
    ASSERT_TRUE(core.Read());
    // Bau is mixed and counts as assigned; the list's total row closes it.
    EXPECT_EQ(HLProjectsAssignDump(core.Nodes()), "4 Bau\n  2 Dach\n  1 Keller\n0 Garten\n0 \n");
    EXPECT_EQ(binding.CountText(core), "Anzahl Projekte: 4 / Zugeordnete Projekte: 2");
    const THLTreeNode* garten = core.Nodes().Find(Id(24));
    ASSERT_NE(garten, nullptr);
    EXPECT_TRUE(core.HasCheckBox(*garten));
    core.UserChecked(*garten, csCheckedNormal);
    EXPECT_EQ(Assigned(24), 1);
    EXPECT_EQ(count, "Anzahl Projekte: 4 / Zugeordnete Projekte: 3");
    binding.Filter.FilterMode = hlpafmAlreadyAssigned;
    ASSERT_TRUE(core.Read());
    // Only the assigned ones: the sub-project without its parent shows with its path.
    EXPECT_EQ(HLProjectsAssignDump(core.Nodes()), "2 Bau \u00bb Dach\n2 Garten\n0 \n");
    core.NoEvents = true;
    core.UserChecked(*core.Nodes().Find(Id(24)), csUncheckedNormal);
    EXPECT_EQ(Assigned(24), 1);
}

} // namespace hl::test::users
