// The project list's sums: the total row, the aggregated rows, the users' estimates and the counts.
#include "screens/projects/HLProjectsSums.h"

#include <gtest/gtest.h>

namespace hl {

namespace {

// Builds small project trees by hand and checks the sums worked out over them. Each TRow is turned
// by Add into a node with a filled TProjectRec; its defaults describe a row that takes times and
// is billed, so a test names just what differs. HLProjectsRecalcTotals writes its results back
// into those records, where Rec reads them, so a second run starts from the values the first one
// left. HLProjectsCountRows instead returns its counts as a value.
struct TRow {
    TProjectNodeType Kind;
    int Needed = 0, Estimated = 0;
    bool Timeaccount = true;
    THLAccountMode Mode = hlamInternalAndExternal;
    TDateTime Start = 0, End = 0;
    int Order = 0;
};

THLTreeNode* Add(THLTreeNode& parent, const TRow& row) {
    THLTreeNode* node = parent.Add({});
    node->Kind = row.Kind;
    TProjectRec rec;
    rec.Nodetype = row.Kind;
    rec.MinutesNeededTeam = row.Needed;
    rec.MinutesEstimatedTeam = row.Estimated;
    // Minutes without an estimate must stay out of the progress. Below, a main project has 45
    // needed of 60 estimated plus 30 without an estimate: progress is 45/60 = 75 and 15 minutes
    // are left, although 75 are needed in all.
    if (row.Estimated > 0) rec.MinutesNeededWithEstimateTeam = row.Needed;
    rec.Timeaccount = row.Timeaccount;
    rec.accountmode = row.Mode;
    rec.StartDate = rec.StartDateOrig = row.Start;
    rec.EndDate = rec.EndDateOrig = row.End;
    rec.subprojectorder = row.Order;
    if (row.Kind == ntUser) {
        rec.minutesestimateduser = row.Estimated;
        rec.minutesneededuser = row.Needed;
    }
    node->Record = rec;
    return node;
}

// The reference points into the node's own record, so it needs a node that has one and shows the
// values of the latest recalculation.
const TProjectRec& Rec(const THLTreeNode* node) {
    return *HLProjectRecOf(node);
}

} // namespace

TEST(ProjectsSums, ProgressTarget) {
    // Halves round to the even number: 1/8 is 12.5 and gives 12, 3/8 is 37.5 and gives 38.
    // Progress may pass 100, and a zero estimate gives 0 instead of a division by zero.
    const struct {
        int Needed, Estimated, Expected;
    } cases[] = {{45, 60, 75}, {70, 60, 117}, {0, 60, 0}, {30, 0, 0}, {1, 8, 12}, {3, 8, 38}};
    for (const auto& c : cases)
        EXPECT_EQ(HLProjectsProgressTarget(c.Needed, c.Estimated), c.Expected) << c.Needed << "/" << c.Estimated;
    THLTreeNodes nodes;
    const THLTreeNode* over = Add(nodes.Root(), {ntProject, 70, 60});
    HLProjectsRecalcTotals(nodes, false, nullptr);
    EXPECT_EQ(Rec(over).ProgressTarget, 117);
    EXPECT_EQ(Rec(over).MinutesLeftTeam, -10);
}

TEST(ProjectsSums, AggregatedAndTotalRows) {
    THLTreeNodes nodes;
    THLTreeNode* group = Add(nodes.Root(), {ntMasterGroup, 0, 0, false});
    THLTreeNode* client = Add(*group, {ntClient, 0, 0, false});
    THLTreeNode* main = Add(*client, {ntMainProject, 100, 0, false, hlamInternalAndExternal, 0, 0});
    // Only the first two sub-projects count towards the minutes, 45 + 30 = 75. The hlamNone row
    // adds no minutes, and its order 1 and zero dates do not lower the minimums, yet it is still
    // counted in groupbytotalcount. The client's count of 4 is these three plus its direct
    // project, without the main project itself.
    Add(*main, {ntProject, 45, 60, true, hlamInternalAndExternal, 45300, 45400, 3});
    Add(*main, {ntProject, 30, 0, true, hlamInternalOnly, 45200, 45500, 2});
    Add(*main, {ntProject, 500, 0, true, hlamNone, 0, 0, 1});          // not billed
    Add(*client, {ntProject, 700, 0, false, hlamInternalAndExternal}); // takes no times
    // The total row stands beside the group under the root. Its 75 shows that each project is
    // added once, and not again through the main project, client and group rows.
    const THLTreeNode* total = Add(nodes.Root(), {ntProjectTotal});
    HLProjectsRecalcTotals(nodes, false, nullptr);
    EXPECT_EQ(Rec(total).MinutesNeededTeam, 75);
    EXPECT_EQ(Rec(total).MinutesEstimatedTeam, 60);
    EXPECT_EQ(Rec(main).MinutesNeededTeam, 75); // its own minutes replaced by the sub-projects'
    EXPECT_EQ(Rec(main).ProgressTarget, 75);
    EXPECT_EQ(Rec(main).MinutesLeftTeam, 15);
    EXPECT_EQ(Rec(main).StartDate, 45200);
    EXPECT_EQ(Rec(main).EndDate, 45500);
    EXPECT_EQ(Rec(main).SubProjectOrder_min, 2);
    EXPECT_EQ(Rec(main).SubProjectOrder_max, 3);
    EXPECT_EQ(Rec(main).groupbytotalcount, 3);
    EXPECT_EQ(Rec(client).groupbytotalcount, 4);
    EXPECT_EQ(Rec(group).groupbytotalcount, 4);
    EXPECT_EQ(Rec(group).MinutesNeededTeam, 75);
    // A main project that takes times keeps its own values.
    HLProjectRecOf(main)->Timeaccount = true;
    // The first run overwrote this value with 75, so it is set again. The main project now keeps
    // its 100, but the client still gets 75 from the sub-projects.
    HLProjectRecOf(main)->MinutesNeededTeam = 100;
    HLProjectsRecalcTotals(nodes, false, nullptr);
    EXPECT_EQ(Rec(main).MinutesNeededTeam, 100);
    EXPECT_EQ(Rec(client).MinutesNeededTeam, 75);
}

TEST(ProjectsSums, UsersEstimates) {
    THLTreeNodes nodes;
    THLTreeNode* project = Add(nodes.Root(), {ntProject, 50, 10});
    Add(*project, {ntUser, 20, 30});
    Add(*project, {ntUser, 30, 40});
    const THLTreeNode* none = Add(nodes.Root(), {ntProject, 5, 25});
    // Passing true asks for the users' estimates: 30 + 40 = 70 replaces the project's own 10,
    // leaving 70 - 50 = 20.
    HLProjectsRecalcTotals(nodes, true, nullptr);
    EXPECT_EQ(Rec(project).MinutesEstimatedTeam, 70);
    EXPECT_EQ(Rec(project).MinutesLeftUser, 20);
    EXPECT_EQ(Rec(project->Children[0].get()).MinutesLeftUser, 10);
    EXPECT_EQ(Rec(none).MinutesEstimatedTeam, 25); // no user estimates: its own
}

TEST(ProjectsSums, CountsAndObjectWord) {
    THLTreeNodes nodes;
    THLTreeNode* client = Add(nodes.Root(), {ntClient});
    THLTreeNode* a = Add(*client, {ntMainProject});
    THLTreeNode* b = Add(*a, {ntProject});
    THLTreeNode* u = Add(*b, {ntUser});
    HLProjectRecOf(b)->projectstate = 3;
    b->Selected = true;
    a->CheckState = csCheckedNormal;
    // The user row is only focused, not selected, and still counts in SelectedUsers. Client and
    // user rows are left out of Projects, and state 3 is the one counted as finished.
    u->Focused = true;
    const THLProjectsRowCounts c = HLProjectsCountRows(nodes);
    EXPECT_EQ(c.Projects, 2);
    EXPECT_EQ(c.SelectedProjects, 1);
    EXPECT_EQ(c.SelectedUsers, 1);
    EXPECT_EQ(c.CheckedProjects, 1);
    EXPECT_EQ(c.Finished, 1);
    EXPECT_EQ(HLProjectsProgressObjectname(true, hlvmOwn), "Kunden");
    EXPECT_EQ(HLProjectsProgressObjectname(false, hlvmOwn), "Projekte");
    EXPECT_EQ(HLProjectsProgressObjectname(false, hlvmAll), "Projektzuordnungen");
}

} // namespace hl
