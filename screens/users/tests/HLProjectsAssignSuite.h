#pragma once
// The project assignment list's rules on a database at the program's level: the marking of the rows, the right
// tested before each write, the questions for the sub-projects and the way up to the parent project. One test
// file per kind instantiates the suite.
#include "screens/users/HLProjectsAssign.h"

#include "data/HLFuncsDBCoreQuery.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDialogs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace hl::test::users {

using patchlevel::Id;

class ProjectsAssignDB : public patchlevel::PatchlevelDatabase {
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
        fUser.UserNr = Id(1);
        fUser.Rights = {hlrights::assign::AssignProjectToUser};
    }

    static THLDBParams P(std::initializer_list<std::pair<const char*, std::string>> values) {
        THLDBParams p;
        for (const auto& [name, value] : values) p.Add(name, Variant(value));
        return p;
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
    fUser.Rights.clear();
    garten.CheckState = csCheckedNormal;
    a.Checked(nodes, garten);
    EXPECT_EQ(Assigned(24), 0);
    EXPECT_EQ(dialogs->Shown.back(), "Rechtesystem|Sie haben nicht das Recht Projekte Mitarbeitern zuzuweisen.");
    fUser.Rights = {hlrights::assign::AssignProjectToUser};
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

} // namespace hl::test::users
