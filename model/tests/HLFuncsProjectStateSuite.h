/*
 * Checks how projects in a tree affect each other: reordering shifts siblings, archiving the last
 * sub-project reaches the main project, and cancelling closes tasks and reminders. The second part
 * covers setters that write one column and tells a real change from an unchanged value by the
 * change stamp. Trees are built by SQL under kMain2, then an operation runs through Ops() or
 * Setter(), and the stored columns are compared.
 */
#pragma once
// Sub-project order, archiving, progress and project state, and the single-field setters, on a database at the
// program's level.
#include "model/HLFuncsFieldSetters.h"
#include "model/HLFuncsProjectState.h"
#include "model/tests/HLFuncsProjectOpsFixture.h"

namespace hl::test::timemeasure {

class ProjectState : public ProjectOps {
protected:
    // A main project with sub-projects at the given order numbers; their numbers in that order.
    std::vector<std::string> Tree(const std::vector<int>& orders) {
        // Uses fixed keys, kMain2 and Id(200) onwards, so a second tree in one test needs the
        // first one deleted. The names are A, B, C and so on, in the sequence of the given orders.
        AddProject(kMain2, kMain2, "Baum");
        std::vector<std::string> subs;
        for (std::size_t i = 0; i < orders.size(); ++i) {
            subs.push_back(Id(200 + static_cast<int>(i)));
            AddSub(subs.back(), kMain2, orders[i], std::string(1, static_cast<char>('A' + i)));
        }
        return subs;
    }
    // Reads the numbers in the sequence of subs, not sorted by position, so a result can be
    // compared with the starting list item by item.
    std::vector<int> Orders(const std::vector<std::string>& subs) {
        std::vector<int> orders;
        for (const std::string& s : subs) orders.push_back(ProjectInt("subprojectorder", s));
        return orders;
    }
    THLSetterContext Setter() { return THLSetterContext{*C(), fMe}; }
};

TEST_P(ProjectState, MovingSubProjectsRenumbersTheirSiblings) {
    const struct {
        const char* Name;
        // Moved is an index into Start, and After keeps the sequence of Start: {3, 2, 4} says that
        // the first project now has 3 and the second 2. Result is the moved project's own number
        // after the call.
        std::vector<int> Start;
        int Moved;
        bool Down;
        int Result;
        std::vector<int> After;
    } cases[] = {
        {"down swaps with the next", {2, 3, 4}, 0, true, 3, {3, 2, 4}},
        {"up swaps with the previous", {2, 3, 4}, 2, false, 3, {2, 4, 3}},
        {"the last one down stays", {2, 3, 4}, 2, true, 4, {2, 3, 4}},
        {"the first one up stays", {2, 3, 4}, 0, false, 2, {2, 3, 4}},
        {"all at 0: the others get 2, 4, 6", {0, 0, 0, 0}, 0, true, 0, {0, 2, 4, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The next case inserts the same keys again. The main project and its sub-projects are
        // both covered by the condition.
        Exec("delete from projects where project_nr = :m or parent_project_nr = :m", P({{"m", Variant(kMain2)}}));
        const std::vector<std::string> subs = Tree(c.Start);
        const std::string& moved = subs[static_cast<std::size_t>(c.Moved)];
        // The operation is told the present position by its caller, so it has to match the one
        // stored.
        const int current = c.Start[static_cast<std::size_t>(c.Moved)];
        const int result = c.Down ? MoveSubprojectDown(Ops(), current, moved, kMain2)
                                  : MoveSubprojectUp(Ops(), current, moved, kMain2);
        EXPECT_EQ(result, c.Result);
        EXPECT_EQ(Orders(subs), c.After);
    }
}

TEST_P(ProjectState, APlacedSubProjectMakesRoom) {
    const std::vector<std::string> subs = Tree({2, 3, 4, 0});
    const std::string placed = Id(299);
    AddSub(placed, kMain2, 0);
    // Position 3 is taken, so 3 and 4 move up to 4 and 5. The 2 before it stays, and so does the
    // 0, which counts as not placed.
    ASSERT_TRUE(SetSubprojectOrder(Ops(), kMain2, placed, 3));
    EXPECT_EQ(Orders(subs), (std::vector<int>{2, 4, 5, 0}));
    EXPECT_EQ(ProjectInt("subprojectorder", placed), 3);
}

TEST_P(ProjectState, ArchivingTheLastSubProjectArchivesItsMainProject) {
    const std::vector<std::string> subs = Tree({2, 3});
    const TDateTime day = EncodeDate(2026, 2, 1);
    auto archived = [&](const std::string& nr) {
        // The default of 0 makes a column without a date compare equal to 0, the value expected
        // for projects not archived.
        return HLDBOpenSQLFieldValue(C(), "select archived from projects where project_nr = :p",
                                     P({{"p", Variant(nr)}}), std::string(), TDateTime(0), true);
    };
    ASSERT_TRUE(ArchiveProject(Ops(), subs[0], true, "", day));
    EXPECT_EQ(archived(subs[0]), day);
    EXPECT_EQ(archived(kMain2), 0) << "a sub-project is left";
    // No open sub-project remains after this one, so the main project gets the same day.
    ASSERT_TRUE(ArchiveProject(Ops(), subs[1], true, kMain2, day));
    EXPECT_EQ(archived(kMain2), day);
    // Going back works downwards as well: the call names the main project alone, and both
    // sub-projects lose their date with it.
    ASSERT_TRUE(ArchiveProject(Ops(), kMain2, false, "", 0)) << "un-archiving a main project";
    for (const std::string& nr : {kMain2, subs[0], subs[1]}) EXPECT_EQ(archived(nr), 0);
    EXPECT_FALSE(ArchiveProject(Ops(), Id(998), true, "", day));
}

TEST_P(ProjectState, CancellingAProjectRejectsItsTasksAndClosesItsReminders) {
    // A reminder attached to the sub-project, which should be marked done and not deleted when the
    // project is cancelled.
    const std::string reminder = AddReminder(kSub, kMe, 1, "projects");
    fDialogs->Answer = HLDialogIdYes;
    ASSERT_TRUE(SetProjectState(Ops(), kSub, 2));
    EXPECT_EQ(ProjectInt("state", kSub), 2);
    // Both tasks belong to kSub and go to state 5, while the task of another project keeps its 0.
    for (const std::string& t : {kTask, kTask2}) EXPECT_EQ(TaskText("taskstate", t), "5");
    EXPECT_EQ(TaskText("taskstate", kTask3), "0") << "another project's task";
    EXPECT_EQ(Count("select count(*) from reminders where reminder_nr = :r and date_done is not null",
                    P({{"r", Variant(reminder)}})),
              1);
    // The change of state also leaves a row in projectprogress, and so does the change of progress
    // further down, so a new setter that skips this would break the record.
    EXPECT_EQ(
        Count("select count(*) from projectprogress where project_nr = :p and state = 2", P({{"p", Variant(kSub)}})),
        1);
    ASSERT_TRUE(SetProjectProgress(Ops(), kMain, 40));
    EXPECT_EQ(ProjectInt("progress", kMain), 40);
    EXPECT_EQ(Count("select count(*) from projectprogress where project_nr = :p and progress = 40",
                    P({{"p", Variant(kMain)}})),
              1);
}

TEST_P(ProjectState, SubProjectStatesLeaveTheMainProjectAlone) {
    AddSub(Id(27), kMain, 3, "Drittes");
    ASSERT_TRUE(SetSubprojectStates(Ops(), kMain, 1, false));
    EXPECT_EQ(ProjectInt("state", kSub), 1);
    EXPECT_EQ(ProjectInt("state", Id(27)), 1);
    EXPECT_EQ(ProjectInt("state", kMain), 0);
    // The sub-projects are at 1 now. With a No the call returns false and the state stays where it
    // was.
    fDialogs->Answer = HLDialogIdNo;
    EXPECT_FALSE(SetSubprojectStates(Ops(), kMain, 0, false));
    EXPECT_EQ(ProjectInt("state", kSub), 1);
}

// --- field setters ------------------------------------------------------------------------------------------------
TEST_P(ProjectState, FieldSettersWriteOneColumnWithTheirGuard) {
    using TSet = std::function<bool()>;
    const THLSetterContext s = Setter();
    // Gives the first case its equal value, 0 against 0. The second case then writes 4 to the same
    // row, so the sequence of the cases counts.
    Exec("update projects set priority = 0");
    const struct {
        const char* Name;
        TSet Set;
        const char* Read; // select of the stored value (":k" the key)
        std::string Expected;
        bool Stamped; // the change stamp moved
    } cases[] = {
        {"priority stays when equal", [&] { return SetProjectPriority(s, kMain, 0); },
         "select priority from projects where project_nr = :k", "0", false},
        {"priority", [&] { return SetProjectPriority(s, kMain, 4); },
         "select priority from projects where project_nr = :k", "4", true},
        {"a name with an apostrophe", [&] { return SetProjectName(s, kMain, "O'Brien & Söhne"); },
         "select projectname from projects where project_nr = :k", "O'Brien & Söhne", true},
        {"user-defined field 10", [&] { return SetProjectUserdefined(s, kMain, 10, "frei"); },
         "select userdefined10 from projects where project_nr = :k", "frei", true},
        {"a flat-rate price", [&] { return SetProjectFlatRatePrice(s, kMain, Currency::FromInt(12)); },
         "select flatrateprice from projects where project_nr = :k", "12", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The stamp is set far back before each case, so a new one is clearly later than the limit
        // of January 2 below, whatever the precision of the stored time.
        Exec("update projects set lastchange = :old where project_nr = :k", [&] {
            THLDBParams p = P({{"k", Variant(kMain)}});
            p.SetDateTime("old", EncodeDate(2000, 1, 1));
            return p;
        }());
        // True is also expected when the value was equal and nothing was written; the stamp, not
        // the result, shows the difference.
        EXPECT_TRUE(c.Set());
        EXPECT_EQ(Text(c.Read, P({{"k", Variant(kMain)}})), c.Expected);
        const TDateTime stamp = HLDBOpenSQLFieldValue(C(), "select lastchange from projects where project_nr = :k",
                                                      P({{"k", Variant(kMain)}}), std::string(), TDateTime(0), true);
        EXPECT_EQ(stamp > EncodeDate(2000, 1, 2), c.Stamped);
    }
    // Field 10 was accepted above and 11 is refused, so the number is checked before a column name
    // is made from it.
    EXPECT_FALSE(SetProjectUserdefined(s, kMain, 11, "x"));
    EXPECT_FALSE(SetProjectPriority(s, "", 3)) << "an empty key";
    // A key that is not a record number is refused, whereas quotes in a value, as in the names
    // above and below, are stored as they are.
    EXPECT_FALSE(SetClientName(s, "{x}' or '1'='1", "y"));
    ASSERT_TRUE(SetProjectEndDate(s, kMain, 0));
    EXPECT_EQ(Count("select count(*) from projects where project_nr = :k and enddate is not null",
                    P({{"k", Variant(kMain)}})),
              1)
        << "0 stores the zero date, not null";
    ASSERT_TRUE(SetClientName(s, kClient, "Müller's"));
    EXPECT_EQ(Text("select clientname from clients where client_nr = :k", P({{"k", Variant(kClient)}})), "Müller's");
    EXPECT_TRUE(StoreProjectName(s, kMain, "Neu"));
    // No row has this key, and the caller learns it from the result.
    EXPECT_FALSE(StoreProjectName(s, Id(998), "Neu"));
}

TEST_P(ProjectState, ANewLeaderIsAssignedEvenWhenNoLeaderWasStored) {
    System([&](TSysConfiguration& written) { written.UseProjectAssignments = true; });
    // The setter's context is made from the connection and the user, without the settings that
    // Ops() passes, so the flag is set in the program's loaded settings as well as in the
    // database.
    SysConfiguration->UseProjectAssignments = true;
    // In SQL a comparison of null with a number is not true, so a guard that writes only where the
    // leader differs has to treat null separately.
    Exec("update projects set user_nr = null where project_nr = :k", P({{"k", Variant(kOther)}}));
    ASSERT_TRUE(SetProjectUser(Setter(), kOther, kAnna));
    EXPECT_EQ(Count("select count(*) from projects where project_nr = :k and user_nr = :u",
                    P({{"k", Variant(kOther)}, {"u", Variant(kAnna)}})),
              1)
        << "the empty leader is filled";
    // Beside the column, a live assignment has to exist, or the new leader would be missing among
    // the project's users.
    EXPECT_EQ(Count("select count(*) from userprojects where project_nr = :k and user_nr = :u and storniert is null",
                    P({{"k", Variant(kOther)}, {"u", Variant(kAnna)}})),
              1);
}

} // namespace hl::test::timemeasure
