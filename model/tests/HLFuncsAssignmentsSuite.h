/*
 * Runs the assignment functions against a real database and checks the rows they leave. The
 * fixture prepares the database, sets an acting user and installs fake services in place of
 * dialogs, user look-ups and messages. A test then inserts its rows with the Add helpers, chooses
 * the modules with Settings, calls the function with the settings from Sys() and reads the tables
 * back. Assignments are cancelled by filling storniert and revived by emptying it, so the tests
 * count active rows and all rows separately. Services, cursor interaction and the registered
 * assignment are global to the process and have to be reset after use.
 */
#pragma once
// The project and workgroup assignments on a real database made as the program makes a new one: SQLite in a
// temporary folder, or the test servers named by HL_TEST_<KIND>_* (skipped when those are not set, unless
// HL_TEST_DATABASES_REQUIRED=1). Every test works in a database of its own at the program's level with the
// additions the server makes when it opens one, on which the programs' start-up step ran. One test file per kind
// instantiates the suite.
#include "core/qdFuncsGUID.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreInteraction.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/schema/HLDBDefaultData.h"
#include "data/schema/HLDBOpenFixups.h"
#include "model/HLFuncsAssignments.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDesktopContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hl::test::assignments {

using patchlevel::Id;

// Fixed identifiers of the test rows.
const std::string kActing = Id(999);
// The numbers are grouped by kind so that no two constants meet: users from 1, workgroups from 11,
// projects from 21, price groups from 31. Row keys inside the tests start at 101, generated
// projects at 201 and generated users at 301.
const std::string kUserA = Id(1), kUserB = Id(2), kUserC = Id(3);
const std::string kWgA = Id(11), kWgB = Id(12), kWgDefault = Id(13);
const std::string kMain = Id(21), kSub1 = Id(22), kSub2 = Id(23), kOther = Id(24), kOther2 = Id(25);
// No test inserts a price group with these identifiers; they only have to come back from
// userprojects as they were given.
const std::string kPriceX = Id(31), kPriceY = Id(32);
const std::string kTypeA = Id(41);
// A stored value that counts as "none". It differs from an SQL NULL and from an empty string, and
// the tests use all three.
const std::string kEmpty(HLEmptyGuid);

// Services that record what the assignments asked for and answer as told.
class TFakeServices : public THLAssignmentServices {
public:
    struct TMessage {
        int Command;
        std::string User, Object, Parameter;
    };
    // Answers the same group for every user and project. The settings pointer is kept so that a
    // test can tell which settings object the caller passed on.
    std::string GetUserPricegroupNr(const std::string&, const std::string&, const TSysConfiguration* settings,
                                    THLADConnection*) override {
        AskedIn = settings;
        return UserPricegroup;
    }
    std::string GetUsername(const std::string&, THLADConnection*) override { return "Anna Berg"; }
    // pricegroupNr goes both ways: it arrives as the preselection and leaves as the answer. An
    // empty DialogAnswer leaves it alone, like a user who accepts what is preselected.
    bool ShowPricegroupDialog(THLDialogOwner, const std::string& caption, const std::string& label,
                              std::string& pricegroupNr) override {
        ++Dialogs;
        Caption = caption;
        Label = label;
        Preselected = pricegroupNr;
        if (!DialogAnswer.empty()) pricegroupNr = DialogAnswer;
        // False plays the cancelled dialog; a DialogAnswer has been written to pricegroupNr by
        // then all the same.
        return DialogOk;
    }
    void SendMessage(int command, const std::string& userNr, const std::string& objectNr, const std::string& parameter,
                     THLADConnection*) override {
        Messages.push_back({command, userNr, objectNr, parameter});
    }

    std::string UserPricegroup;
    // Only compared by address, never read through.
    const TSysConfiguration* AskedIn = nullptr; // the settings the price group was asked in
    bool DialogOk = true;
    std::string DialogAnswer;
    // Counts over the whole test and is not reset between calls, so later expectations include the
    // earlier questions.
    int Dialogs = 0;
    std::string Caption, Label, Preselected;
    std::vector<TMessage> Messages;
};

// Takes the database and the choice of its kind from PatchlevelDatabase and adds the acting user,
// the program start and the fake services. SetUp makes new services for each test, so messages and
// dialog counts start empty.
class Assignments : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or a fatal failure inside the helper returns from the helper only. Without this
        // check the lines below would go on with a database that was not set up.
        if (IsSkipped() || HasFatalFailure()) return;
        // what the creation of a database and every open by the server add beside the levels (the workgroups'
        // project-type links among them)
        THLDBLogList errors;
        ASSERT_TRUE(HLDBApplyOpenFixups(*C(), errors)) << (errors.empty() ? "" : errors.front());
        Commit();
        // The tests expect this user as creator_nr of new rows and as lastchangeby_nr of changed
        // projects.
        C()->HLUserNr = kActing;
        fStart = std::make_unique<TProgramStart>(*C());
        // The fixture keeps its own reference, so tests can set the answers and read the record
        // while the assignments use the same object.
        fServices = std::make_shared<TFakeServices>();
        HLSetAssignmentServices(fServices);
    }

    void TearDown() override {
        // Goes before the base class tears down the database it works on. Nothing happens here if
        // SetUp returned before making it.
        fStart.reset();
        HLSetAssignmentServices(nullptr);
        PatchlevelDatabase::TearDown();
    }

    // --- rows --------------------------------------------------------------------------------------------------
    static THLDBParams P(std::initializer_list<std::pair<const char*, std::string>> values) {
        return THLDBParams::Texts(values);
    }
    TDataBuilder Data() { return TDataBuilder(C()); }
    // An empty mainWorkgroup is stored as NULL, while kEmpty is stored as the identifier it is.
    // The main workgroup is only a field of the user: being a member takes an AddMembership of its
    // own.
    void AddUser(const std::string& nr, const std::string& mainWorkgroup = "") {
        Data()
            .User()
            .Key(nr)
            .Set("mainworkgroup_nr", mainWorkgroup.empty() ? Variant() : Variant(mainWorkgroup))
            .Insert();
    }
    void AddWorkgroup(const std::string& nr, int isDefault = 0) {
        Data().Workgroup().Key(nr).Name(nr).Set("isdefault", isDefault).Insert();
    }
    // A main project is its own parent, so AddProject(kMain, kMain) makes one and
    // AddProject(kSub1, kMain) a project below it. createdWorkgroup is the project's own
    // workgroup, which is something other than a link in workgroupprojects.
    void AddProject(const std::string& nr, const std::string& parent, const std::string& createdWorkgroup = "",
                    int teamproject = 0) {
        Data()
            .Project()
            .Key(nr)
            .Parent(parent)
            .Set({{"created_workgroup_nr", createdWorkgroup.empty() ? Variant() : Variant(createdWorkgroup)},
                  {"teamproject", teamproject}})
            .Null("projecttype_nr")
            .Null("client_nr")
            .Insert();
    }
    // The key is chosen by the caller, so that a test can recognise the same row after it was
    // moved or revived.
    void AddMembership(const std::string& key, const std::string& workgroup, const std::string& user,
                       bool cancelled = false) {
        Data().WorkgroupUser(workgroup, user).Key(key).CancelledIf(cancelled).Insert();
    }
    // Adds the link only and leaves the project's created_workgroup_nr alone. The modes differ in
    // which of the two they go by.
    void AddWorkgroupProject(const std::string& workgroup, const std::string& project) {
        Data()
            .Row("workgroupprojects", "workgroupproject_nr")
            .Set({{"workgroup_nr", workgroup}, {"project_nr", project}})
            .Insert();
    }
    // The modules as the settings dialog writes them, in the database's workgroup mode (SQLite has none).
    void Settings(bool pricetables, bool workgroups, THLWorkgroupMode mode) {
        fStart->WriteWorkgroups(workgroups, mode);
        fStart->WriteSystemSettings([pricetables](TSysConfiguration& s) { s.ModuleActivePricetables = pricetables; });
    }
    // Tests that need active workgroups ask this first and skip themselves on SQLite.
    bool HasWorkgroupModes() const { return fKind != hldbSQLite; }
    // The settings the program read: those of a window of the program.
    static const TSysConfiguration* Sys() { return SysConfiguration; }

    // --- reading ----------------------------------------------------------------------------------------------
    // Active assignments of the user to the project.
    int Assigned(const std::string& user, const std::string& project) {
        // Also shows doubled rows: two active assignments of one user to one project would give 2
        // where the tests expect 1.
        return Count("select count(*) from userprojects where user_nr = :u and project_nr = :p and storniert is null",
                     P({{"u", user}, {"p", project}}));
    }
    // Counts cancelled rows too, which is how the tests tell a revived row from a second one. A
    // table name cannot be bound, so it is written into the statement; the callers pass literals.
    int Rows(const std::string& table) { return Count("select count(*) from " + table); }
    std::string MainWorkgroup(const std::string& user) {
        // The tests expect an empty string where the field is NULL.
        return Text("select mainworkgroup_nr from users where user_nr = :u", P({{"u", user}}));
    }
    std::string ProjectWorkgroup(const std::string& project) {
        return Text("select created_workgroup_nr from projects where project_nr = :p", P({{"p", project}}));
    }
    int ActiveMemberships(const std::string& user, const std::string& workgroup) {
        return Count("select count(*) from workgroupusers where user_nr = :u and workgroup_nr = :w and storniert is "
                     "null",
                     P({{"u", user}, {"w", workgroup}}));
    }

    std::unique_ptr<TProgramStart> fStart;
    std::shared_ptr<TFakeServices> fServices;
};

// Inline, so that test files including this header share one definition.
inline constexpr const char* kNoWorkgroupModes = "SQLite has no workgroup mode: workgroups are never active";

// --- users and projects ----------------------------------------------------------------------------------------
TEST_P(Assignments, AssigningAUserTwiceKeepsOneRowAndARevivalTakesTheNewPriceGroup) {
    AddUser(kUserA);
    AddProject(kMain, kMain);
    // The first switch sends the message, the second allows the question for the price group. With
    // both off the call changes the database only.
    const std::string key = AssignUserToProject(nullptr, kMain, kUserA, false, false, "", Sys(), *C());
    ASSERT_FALSE(key.empty());
    // No price group is stored as the empty identifier, not as NULL.
    EXPECT_EQ(Text("select pricegroup_nr from userprojects where userproject_nr = :k", P({{"k", key}})), kEmpty);
    EXPECT_EQ(Text("select creator_nr from userprojects where userproject_nr = :k", P({{"k", key}})), kActing);
    EXPECT_EQ(Count("select menuitem from userprojects where userproject_nr = :k", P({{"k", key}})), 1);
    // an active row stays as it is, its price group too
    EXPECT_EQ(AssignUserToProject(nullptr, kMain, kUserA, false, false, kPriceX, Sys(), *C()), key);
    EXPECT_EQ(Rows("userprojects"), 1);
    EXPECT_EQ(Text("select pricegroup_nr from userprojects where userproject_nr = :k", P({{"k", key}})), kEmpty);
    // cancelled, then assigned again: the same row, revived with this call's price group
    EXPECT_TRUE(CancelUserProject(key, *C()));
    // The row is still there, only marked as cancelled; the next call has to find it by user and
    // project and not insert another.
    EXPECT_EQ(Assigned(kUserA, kMain), 0);
    EXPECT_EQ(AssignUserToProject(nullptr, kMain, kUserA, false, false, kPriceX, Sys(), *C()), key);
    EXPECT_EQ(Rows("userprojects"), 1);
    EXPECT_EQ(Assigned(kUserA, kMain), 1);
    EXPECT_EQ(Text("select pricegroup_nr from userprojects where userproject_nr = :k", P({{"k", key}})), kPriceX);
    EXPECT_EQ(GetProjectUserCount(kMain, *C()), 1);
}

// The wait cursor as the user sees it.
struct TCursorSeen : THLDBInteraction {
    // Keeps the order of the calls, so an end without a beginning, or a second round, would show
    // in the comparison.
    void SetWaitCursor(bool on) override { Events.push_back(on ? "wait" : "end"); }
    std::vector<std::string> Events;
};

// The repair of doubled assignments: of one user's rows on a project the active, newest one stays; the rows of the
// empty user and of users that do not exist go; all of it under the wait cursor.
TEST_P(Assignments, RepairingDoubledAssignmentsKeepsOneRowOfEachUserThatExists) {
    AddUser(kUserA);
    AddUser(kUserB); // the placeholder user kEmpty is one every database has
    AddProject(kMain, kMain);
    const std::string gone = Id(77); // no such user (a foreign key keeps such rows out of the server kinds)
    // Only SQLite takes rows of a user that does not exist; on the servers the loop below leaves
    // out the two rows of "gone".
    const bool keyless = fKind == hldbSQLite;
    struct Row {
        std::string nr, user, lastchange;
        bool cancelled;
    };
    // Row 103 has the newest date but is cancelled: being active counts before being newest, so
    // 102 stays. Each date is an escape literal that becomes part of the statement's text.
    const Row rows[] = {
        {Id(101), kUserA, "{dt 2025-01-01 00:00:00}", false},
        {Id(102), kUserA, "{dt 2026-01-01 00:00:00}", false}, // stays: active and newest
        {Id(103), kUserA, "{dt 2027-01-01 00:00:00}", true},
        {Id(104), kUserB, "{dt 2025-01-01 00:00:00}", false}, // stays: B's only row
        {Id(105), kEmpty, "{dt 2025-01-01 00:00:00}", false},
        {Id(106), gone, "{dt 2025-01-01 00:00:00}", false},
        {Id(107), gone, "{dt 2026-01-01 00:00:00}", false},
    };
    for (const Row& row : rows) {
        if (row.user == gone && !keyless) continue;
        // A cancelled row gets its change date as the cancellation date as well. Dates and null
        // are written as SQL text, the identifiers are bound.
        Exec("insert into userprojects (userproject_nr, user_nr, project_nr, storniert, lastchange) values (:nr, :u, "
             ":p, " +
                 std::string(row.cancelled ? row.lastchange : "null") + ", " + row.lastchange + ")",
             P({{"nr", row.nr}, {"u", row.user}, {"p", kMain}}));
    }
    auto seen = std::make_shared<TCursorSeen>();
    HLSetDBInteraction(seen);
    const int deleted = HLRemoveDoubleUserAssignments(*C());
    // Taken back before the first expectation, so the second run at the end is not recorded and
    // Events holds the first run only.
    HLSetDBInteraction(nullptr);
    // Two rows stay, 102 and 104. SQLite starts with seven rows and loses 101, 103, 105, 106 and
    // 107; the servers start with five and lose 101, 103 and 105.
    EXPECT_EQ(deleted, keyless ? 5 : 3);
    EXPECT_EQ(Text("select userproject_nr from userprojects where user_nr = :u", P({{"u", kUserA}})), Id(102));
    EXPECT_EQ(Assigned(kUserB, kMain), 1);
    EXPECT_EQ(Rows("userprojects"), 2);
    EXPECT_EQ(seen->Events, (std::vector<std::string>{"wait", "end"}));
    // A second run finds nothing left to repair.
    EXPECT_EQ(HLRemoveDoubleUserAssignments(*C()), 0);
}

TEST_P(Assignments, NothingIsAssignedWithoutAnAssignedUserOrProject) {
    AddUser(kUserA);
    AddProject(kMain, kMain);
    const struct {
        std::string Project, User;
    } cases[] = {{"", kUserA}, {kEmpty, kUserA}, {kMain, ""}, {kMain, kEmpty}};
    // In each case one side is missing, as an empty string or as the empty identifier, and both
    // count as missing. The message switch is on, so a message sent despite the refusal would show
    // below.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Project + " / " + c.User);
        EXPECT_EQ(AssignUserToProject(nullptr, c.Project, c.User, true, false, "", Sys(), *C()), "");
    }
    EXPECT_EQ(Rows("userprojects"), 0);
    EXPECT_TRUE(fServices->Messages.empty());
    EXPECT_FALSE(CancelUserProject("", *C()));
    // Both identifiers are valid here, but there is no row to cancel, and that is reported as
    // false.
    EXPECT_FALSE(RemoveUserFromProject(kMain, kUserA, *C())); // no assignment to cancel
    EXPECT_EQ(GetProjectUserCount("", *C()), 0);
}

TEST_P(Assignments, ThePriceGroupQuestionFollowsTheModuleAndItsAnswer) {
    AddUser(kUserA);
    AddProject(kMain, kMain);
    AddProject(kSub1, kMain);
    fServices->UserPricegroup = kPriceX;

    // module off: no question, the given group (here none: the empty identifier)
    Settings(false, false, hlwmOff);
    // The question is allowed by the call but not by the settings: both have to agree before the
    // dialog appears.
    const std::string first = AssignUserToProject(nullptr, kMain, kUserA, false, true, "", Sys(), *C());
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(fServices->Dialogs, 0);

    // module on, cancelled: nothing changes
    Settings(true, false, hlwmOff);
    fServices->DialogOk = false;
    // Cancelling the dialog cancels the whole assignment: no key, no row and, although the switch
    // is on, no message.
    EXPECT_EQ(AssignUserToProject(nullptr, kSub1, kUserA, true, true, "", Sys(), *C()), "");
    EXPECT_EQ(fServices->Dialogs, 1);
    EXPECT_EQ(fServices->Caption, "Preisgruppe wählen: Anna Berg");
    EXPECT_EQ(fServices->Label, "Preisgruppe");
    EXPECT_EQ(fServices->Preselected, kPriceX); // the user's price group for the project
    EXPECT_EQ(Assigned(kUserA, kSub1), 0);
    EXPECT_TRUE(fServices->Messages.empty());

    // module on, OK with another group; the message goes out
    fServices->DialogOk = true;
    // Differs from the preselected kPriceX, so the stored group shows that the answer was taken
    // and not the preselection.
    fServices->DialogAnswer = kPriceY;
    const std::string key = AssignUserToProject(nullptr, kSub1, kUserA, true, true, "", Sys(), *C());
    ASSERT_FALSE(key.empty());
    EXPECT_EQ(Text("select pricegroup_nr from userprojects where userproject_nr = :k", P({{"k", key}})), kPriceY);
    // Asserted, not just expected, because the next lines read the first element.
    ASSERT_EQ(fServices->Messages.size(), 1u);
    EXPECT_EQ(fServices->Messages[0].Command, 14);
    EXPECT_EQ(fServices->Messages[0].User, kUserA);
    EXPECT_EQ(fServices->Messages[0].Object, kSub1);
    EXPECT_EQ(fServices->Messages[0].Parameter, "projects");

    // a given group is preselected instead of the user's
    AssignUserToProject(nullptr, kSub1, kUserA, false, true, kPriceX, Sys(), *C());
    EXPECT_EQ(fServices->Preselected, kPriceX);
}

// A window whose user acts in other settings than those the program read (another database's, or changed since):
// the switches of the assignments are those of the acting settings, and so are those the price group is read in.
TEST_P(Assignments, TheSwitchesAreThoseOfTheActingSettingsNotTheProgramsOnes) {
    AddUser(kUserA);
    AddWorkgroup(kWgA);
    AddProject(kMain, kMain);
    AddProject(kOther, kOther);
    AddMembership(Id(101), kWgA, kUserA);
    Settings(false, false, hlwmOff); // the program: price tables and workgroups off
    // Changed in memory only and never written, so the program's settings stay as Settings left
    // them and the two really differ.
    TSysConfiguration acting;        // the acting user's: both on, several workgroups per project
    ASSERT_TRUE(acting.ReadConfig(true, C()));
    acting.ModuleActivePricetables = true;
    acting.ModuleActiveWorkgroups = true;
    acting.WorkgroupMode = hlwmMultiWorkgroup;

    fServices->UserPricegroup = kPriceX;
    EXPECT_FALSE(AssignUserToProject(nullptr, kMain, kUserA, false, true, "", &acting, *C()).empty());
    EXPECT_EQ(fServices->Dialogs, 1) << "the acting settings have price tables: the group is asked";
    // The very object passed in has to reach the services, not a copy and not the program's
    // settings.
    EXPECT_EQ(fServices->AskedIn, &acting);
    EXPECT_EQ(fServices->Preselected, kPriceX);
    // The second switch makes the workgroup's members join the project; the first one is for the
    // messages.
    EXPECT_TRUE(AssignWorkgroupToProject(kOther, kWgA, false, true, &acting, *C()));
    EXPECT_EQ(Assigned(kUserA, kOther), 1) << "the workgroup's member joins its new project";

    // the other way round: the program has them, the acting settings do not
    Settings(true, true, hlwmMultiWorkgroup);
    acting.ModuleActivePricetables = false;
    acting.ModuleActiveWorkgroups = false;
    // The user already joined kOther through the workgroup, so this returns the key of the
    // existing row. The dialog count stays at the 1 from the first half.
    EXPECT_FALSE(AssignUserToProject(nullptr, kOther, kUserA, false, true, "", &acting, *C()).empty());
    EXPECT_EQ(fServices->Dialogs, 1) << "no question without price tables in the acting settings";
    EXPECT_FALSE(AssignWorkgroupToProject(kMain, kWgA, false, true, &acting, *C()));
    // The membership itself is cancelled and the call succeeds; only the cascade to the projects
    // depends on the module.
    EXPECT_TRUE(RemoveUserFromWorkgroup(kUserA, kWgA, true, &acting, *C()));
    EXPECT_EQ(Assigned(kUserA, kOther), 1) << "without workgroups leaving one cancels none of its projects";
}

TEST_P(Assignments, CopyingProjectUsersTakesTheirPriceGroups) {
    AddUser(kUserA);
    AddUser(kUserB);
    AddProject(kMain, kMain);
    AddProject(kOther, kOther);
    AddProject(kOther2, kOther2);
    AssignUserToProject(nullptr, kMain, kUserA, false, false, kPriceX, Sys(), *C());
    // B's row is cancelled before the copy, so the source holds one active and one cancelled
    // assignment.
    const std::string cancelled = AssignUserToProject(nullptr, kMain, kUserB, false, false, kPriceY, Sys(), *C());
    CancelUserProject(cancelled, *C());

    // The target comes before the source: kOther receives the users of kMain.
    EXPECT_TRUE(CopyProjectUsers(Sys(), *C(), kOther, kMain));
    EXPECT_EQ(Assigned(kUserA, kOther), 1);
    EXPECT_EQ(Assigned(kUserB, kOther), 0); // cancelled rows are not copied
    EXPECT_EQ(Text("select pricegroup_nr from userprojects where project_nr = :p", P({{"p", kOther}})), kPriceX);
    // The assignments above were made without messages, so this one comes from copying A.
    ASSERT_EQ(fServices->Messages.size(), 1u);
    EXPECT_TRUE(CopyProjectUsers(Sys(), *C(), kOther2, kOther2)); // no users: true
    // A missing target is a failure, while a source without users is not.
    EXPECT_FALSE(CopyProjectUsers(Sys(), *C(), "", kMain));
}

TEST_P(Assignments, RemovingFromSubprojectsAlsoCancelsTheMainProject) {
    AddUser(kUserA);
    AddUser(kUserB);
    AddProject(kMain, kMain);
    AddProject(kSub1, kMain);
    AddProject(kSub2, kMain);
    AddProject(kOther, kOther);
    // Both users get all four projects, so the table below can show what has to stay: A's project
    // outside the family and everything of B's.
    for (const std::string& p : {kMain, kSub1, kSub2, kOther}) {
        AssignUserToProject(nullptr, p, kUserA, false, false, "", Sys(), *C());
        AssignUserToProject(nullptr, p, kUserB, false, false, "", Sys(), *C());
    }
    EXPECT_TRUE(RemoveUserFromSubprojects(kMain, kUserA, *C()));
    const struct {
        std::string User, Project;
        int Expected;
    } cases[] = {{kUserA, kMain, 0}, {kUserA, kSub1, 0}, {kUserA, kSub2, 0}, {kUserA, kOther, 1},
                 {kUserB, kMain, 1}, {kUserB, kSub1, 1}, {kUserB, kSub2, 1}, {kUserB, kOther, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.User + " " + c.Project);
        EXPECT_EQ(Assigned(c.User, c.Project), c.Expected);
    }
    // Four projects for each of two users make 8 rows, before and after.
    EXPECT_EQ(Rows("userprojects"), 8); // cancelled, never deleted
    // A's cancelled row does not count, which leaves B.
    EXPECT_EQ(GetProjectUserCount(kSub1, *C()), 1);
}

// --- workgroups and projects -------------------------------------------------------------------------------------
TEST_P(Assignments, WorkgroupToProjectPerMode) {
    if (!HasWorkgroupModes()) GTEST_SKIP() << kNoWorkgroupModes;
    // Multi mode writes a link row and, as these projects have no workgroup yet, sets that too.
    // Single mode sets the project's workgroup and writes no link. With the module or the mode off
    // nothing is written and the call returns false.
    const struct {
        const char* Name;
        bool Module;
        THLWorkgroupMode Mode;
        bool Result;
        int LinkRows;
        bool ProjectWorkgroupSet;
        int UserAssigned;
    } cases[] = {
        {"module off", false, hlwmMultiWorkgroup, false, 0, false, 0},
        {"mode off", true, hlwmOff, false, 0, false, 0},
        {"multi", true, hlwmMultiWorkgroup, true, 1, true, 1},
        {"single", true, hlwmSingleworkgroup, true, 0, true, 1},
    };
    AddUser(kUserA);
    AddUser(kUserB);
    AddWorkgroup(kWgA);
    AddMembership(Id(101), kWgA, kUserA);
    AddMembership(Id(102), kWgA, kUserB, true); // a cancelled membership assigns nobody
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new project for each case, Id(201) to Id(204), so nothing from an earlier mode is left
        // on it.
        const std::string project = Id(200 + ++n);
        AddProject(project, project);
        Settings(false, c.Module, c.Mode);
        EXPECT_EQ(AssignWorkgroupToProject(project, kWgA, false, true, Sys(), *C()), c.Result);
        EXPECT_EQ(Count("select count(*) from workgroupprojects where project_nr = :p and workgroup_nr = :w and "
                        "storniert is null",
                        P({{"p", project}, {"w", kWgA}})),
                  c.LinkRows);
        EXPECT_EQ(ProjectWorkgroup(project), c.ProjectWorkgroupSet ? kWgA : "");
        EXPECT_EQ(Assigned(kUserA, project), c.UserAssigned);
        // B's membership is cancelled from the start, so B is not assigned in any of the modes.
        EXPECT_EQ(Assigned(kUserB, project), 0);
    }
    EXPECT_FALSE(AssignWorkgroupToProject("", kWgA, false, true, Sys(), *C()));
}

TEST_P(Assignments, MultiWorkgroupLinksAreRevivedAndKeepTheProjectsWorkgroup) {
    if (!HasWorkgroupModes()) GTEST_SKIP() << kNoWorkgroupModes;
    Settings(false, true, hlwmMultiWorkgroup);
    AddWorkgroup(kWgA);
    AddWorkgroup(kWgB);
    AddProject(kMain, kMain, kWgB);
    // Both switches are off: the link is made without messages and without assigning members.
    ASSERT_TRUE(AssignWorkgroupToProject(kMain, kWgA, false, false, Sys(), *C()));
    EXPECT_EQ(ProjectWorkgroup(kMain), kWgB); // already had one
    EXPECT_EQ(Text("select creator_nr from workgroupprojects where project_nr = :p", P({{"p", kMain}})), kActing);
    // Cancels the only link there is; the next call has to revive it. One row in all and one
    // active row together show that it did.
    Exec("update workgroupprojects set storniert = :now");
    ASSERT_TRUE(AssignWorkgroupToProject(kMain, kWgA, false, false, Sys(), *C()));
    EXPECT_EQ(Rows("workgroupprojects"), 1);
    EXPECT_EQ(Count("select count(*) from workgroupprojects where storniert is null"), 1);

    // the empty identifier counts as none; in single-workgroup mode the workgroup is set whatever it was
    AddProject(kOther, kOther, kEmpty);
    ASSERT_TRUE(AssignWorkgroupToProject(kOther, kWgA, false, false, Sys(), *C()));
    EXPECT_EQ(ProjectWorkgroup(kOther), kWgA);
    Settings(false, true, hlwmSingleworkgroup);
    // Here B is replaced by A, although the same call in multi mode left B in place.
    ASSERT_TRUE(AssignWorkgroupToProject(kMain, kWgA, false, false, Sys(), *C()));
    EXPECT_EQ(ProjectWorkgroup(kMain), kWgA);
    EXPECT_EQ(Text("select lastchangeby_nr from projects where project_nr = :p", P({{"p", kMain}})), kActing);
}

TEST_P(Assignments, WorkgroupToProjecttypeIsRevivedAndCancelled) {
    EXPECT_EQ(AssignWorkgroupToProjecttype("", kWgA, *C()), "");
    // Takes no settings, so it does not depend on the workgroup mode and is tested on SQLite as
    // well.
    const std::string key = AssignWorkgroupToProjecttype(kTypeA, kWgA, *C());
    ASSERT_FALSE(key.empty());
    // Repeating the call on an active link returns its key and adds nothing.
    EXPECT_EQ(AssignWorkgroupToProjecttype(kTypeA, kWgA, *C()), key);
    EXPECT_TRUE(CancelWorkgroupProjecttype(key, *C()));
    EXPECT_EQ(Count("select count(*) from workgroupprojecttypes where storniert is null"), 0);
    EXPECT_EQ(AssignWorkgroupToProjecttype(kTypeA, kWgA, *C()), key);
    EXPECT_EQ(Rows("workgroupprojecttypes"), 1);
    EXPECT_EQ(Count("select count(*) from workgroupprojecttypes where storniert is null"), 1);
    EXPECT_FALSE(CancelWorkgroupProjecttype("", *C()));
}

// --- users and workgroups ------------------------------------------------------------------------------------------
TEST_P(Assignments, SingleWorkgroupModeMovesTheOneMembership) {
    if (!HasWorkgroupModes()) GTEST_SKIP() << kNoWorkgroupModes;
    Settings(false, true, hlwmSingleworkgroup);
    AddWorkgroup(kWgA);
    AddWorkgroup(kWgB);
    AddUser(kUserA, kWgA);
    // The two projects belong in different ways: kMain only by its own workgroup, kOther by its
    // own workgroup and by a link.
    AddProject(kMain, kMain, kWgA); // A's project
    AddProject(kOther, kOther, kWgB);
    AddWorkgroupProject(kWgB, kOther); // B's project by link (assigned with assign-projects)
    AddMembership(Id(101), kWgA, kUserA);
    AssignUserToProject(nullptr, kMain, kUserA, false, false, "", Sys(), *C());

    // The old membership's key comes back: its row now names B, so there is still one row and none
    // left for A. The last switch makes the projects follow, out of A's and into B's.
    EXPECT_EQ(AssignUserToWorkgroup(kUserA, kWgB, false, Sys(), *C(), true), Id(101));
    EXPECT_EQ(Assigned(kUserA, kMain), 0);  // left A's projects
    EXPECT_EQ(Assigned(kUserA, kOther), 1); // joined B's
    EXPECT_EQ(Rows("workgroupusers"), 1);
    EXPECT_EQ(ActiveMemberships(kUserA, kWgB), 1);
    // The main workgroup was A and moves along with the membership.
    EXPECT_EQ(MainWorkgroup(kUserA), kWgB);
}

TEST_P(Assignments, SingleWorkgroupModeWithoutMembershipLeavesTheMainWorkgroup) {
    if (!HasWorkgroupModes()) GTEST_SKIP() << kNoWorkgroupModes;
    Settings(false, true, hlwmSingleworkgroup);
    AddWorkgroup(kWgB);
    AddUser(kUserA);
    // There is no membership to move, so a new row is made. The user's main workgroup was NULL and
    // stays so, unlike after a move.
    const std::string key = AssignUserToWorkgroup(kUserA, kWgB, false, Sys(), *C(), false);
    ASSERT_FALSE(key.empty());
    EXPECT_EQ(ActiveMemberships(kUserA, kWgB), 1);
    EXPECT_EQ(MainWorkgroup(kUserA), "");
    EXPECT_EQ(AssignUserToWorkgroup("", kWgB, false, Sys(), *C(), false), "");
}

TEST_P(Assignments, MultiWorkgroupModeChangesTheMainWorkgroupOnlyFromNoneOrTheLoneDefault) {
    if (!HasWorkgroupModes()) GTEST_SKIP() << kNoWorkgroupModes;
    Settings(false, true, hlwmMultiWorkgroup);
    AddWorkgroup(kWgA);
    AddWorkgroup(kWgB);
    AddWorkgroup(kWgDefault, 1);
    // The new workgroup becomes the main one if there is none, or if the main one is the default
    // and the user's only membership. A default with a second membership, or without a membership
    // of its own, stays, and so does any other workgroup.
    const struct {
        const char* Name;
        std::string Main;
        std::vector<std::string> Memberships;
        std::string Expected;
    } cases[] = {
        {"none", "", {}, kWgB},
        {"empty identifier", kEmpty, {}, kWgB},
        {"lone default", kWgDefault, {kWgDefault}, kWgB},
        {"default with another membership", kWgDefault, {kWgDefault, kWgA}, kWgDefault},
        {"default without membership", kWgDefault, {}, kWgDefault},
        {"other workgroup", kWgA, {kWgA}, kWgA},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new user for each case, from Id(301) on, because memberships and main workgroup stay
        // behind.
        const std::string user = Id(300 + ++n);
        AddUser(user, c.Main);
        // These rows are looked up by user and workgroup, so any unique key will do.
        for (const std::string& wg : c.Memberships) AddMembership(CreateGUIDString(), wg, user);
        const std::string key = AssignUserToWorkgroup(user, kWgB, false, Sys(), *C(), true);
        EXPECT_FALSE(key.empty());
        EXPECT_EQ(MainWorkgroup(user), c.Expected);
        EXPECT_EQ(ActiveMemberships(user, kWgB), 1);
        // Unlike in single mode the earlier memberships remain, the default one too, even where it
        // is no longer the main workgroup.
        for (const std::string& wg : c.Memberships) EXPECT_EQ(ActiveMemberships(user, wg), 1); // kept
    }
}

TEST_P(Assignments, MultiWorkgroupMembershipIsRevivedAndAssignsTheProjects) {
    if (!HasWorkgroupModes()) GTEST_SKIP() << kNoWorkgroupModes;
    Settings(false, true, hlwmMultiWorkgroup);
    AddWorkgroup(kWgA);
    AddUser(kUserA, kWgA);
    AddProject(kMain, kMain);
    AddProject(kOther, kOther);
    AddWorkgroupProject(kWgA, kMain);
    // Cancelled from the start, so the call has to revive this row; it is recognised by its key.
    AddMembership(Id(101), kWgA, kUserA, true);
    EXPECT_EQ(AssignUserToWorkgroup(kUserA, kWgA, true, Sys(), *C(), true), Id(101));
    EXPECT_EQ(Rows("workgroupusers"), 1);
    EXPECT_EQ(ActiveMemberships(kUserA, kWgA), 1);
    EXPECT_EQ(Assigned(kUserA, kMain), 1);
    EXPECT_EQ(Assigned(kUserA, kOther), 0);
    // One linked project gives one message; kOther has no link and adds none.
    ASSERT_EQ(fServices->Messages.size(), 1u); // the send-message switch is passed on
    EXPECT_EQ(fServices->Messages[0].Object, kMain);
}

TEST_P(Assignments, LeavingAWorkgroupCancelsItsProjectsOnlyWithTheCascade) {
    if (!HasWorkgroupModes()) GTEST_SKIP() << kNoWorkgroupModes;
    AddWorkgroup(kWgA);
    AddUser(kUserA, kWgA);
    AddProject(kMain, kMain, kWgA);
    AddProject(kSub1, kSub1);
    AddProject(kOther, kOther);
    AddWorkgroupProject(kWgA, kSub1);
    // Multi mode cancels the projects linked to the workgroup (kSub1), single mode those whose own
    // workgroup it is (kMain). kOther is neither and stays assigned throughout.
    const struct {
        const char* Name;
        bool Module;
        THLWorkgroupMode Mode;
        bool Cascade;
        int MainLeft, Sub1Left; // assignments left afterwards
    } cases[] = {
        {"no cascade", true, hlwmMultiWorkgroup, false, 1, 1},
        {"module off", false, hlwmMultiWorkgroup, true, 1, 1},
        {"multi: linked projects", true, hlwmMultiWorkgroup, true, 1, 0},
        {"single: the workgroup's own projects", true, hlwmSingleworkgroup, true, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Emptied for real, since Id(101) is inserted anew in each round and the row total is
        // expected to be 1.
        Exec("delete from workgroupusers");
        Exec("delete from userprojects");
        AddMembership(Id(101), kWgA, kUserA);
        for (const std::string& p : {kMain, kSub1, kOther})
            AssignUserToProject(nullptr, p, kUserA, false, false, "", Sys(), *C());
        Settings(false, c.Module, c.Mode);
        // Succeeds in all four cases, because leaving the workgroup does not depend on the module
        // or the cascade.
        EXPECT_TRUE(RemoveUserFromWorkgroup(kUserA, kWgA, c.Cascade, Sys(), *C()));
        EXPECT_EQ(ActiveMemberships(kUserA, kWgA), 0);
        EXPECT_EQ(Rows("workgroupusers"), 1);
        EXPECT_EQ(Assigned(kUserA, kMain), c.MainLeft);
        EXPECT_EQ(Assigned(kUserA, kSub1), c.Sub1Left);
        EXPECT_EQ(Assigned(kUserA, kOther), 1);
    }
    EXPECT_FALSE(RemoveUserFromWorkgroup(kUserB, kWgA, true, Sys(), *C())); // no membership
    EXPECT_FALSE(RemoveUserFromWorkgroup("", kWgA, true, Sys(), *C()));
}

TEST_P(Assignments, IdentifiersAreBoundNotWrittenIntoTheStatement) {
    if (!HasWorkgroupModes()) GTEST_SKIP() << kNoWorkgroupModes;
    Settings(false, true, hlwmMultiWorkgroup);
    AddWorkgroup(kWgA);
    AddUser(kUserA, kWgA);
    AddMembership(Id(101), kWgA, kUserA);
    // Written into the statement, this would end the string and add a condition that is true for
    // every row. Bound, it is just an identifier nobody has, so nothing is found and A's
    // membership stays active.
    const std::string hostile = "x' or '1'='1";
    EXPECT_FALSE(RemoveUserFromWorkgroup(hostile, kWgA, true, Sys(), *C()));
    EXPECT_FALSE(RemoveUserFromWorkgroup(kUserA, hostile, true, Sys(), *C()));
    EXPECT_EQ(ActiveMemberships(kUserA, kWgA), 1);
    EXPECT_EQ(GetProjectUserCount(hostile, *C()), 0);
}

// --- the registration with the default-data writers ----------------------------------------------------------------
TEST_P(Assignments, TheMainWorkgroupsRepairAssignsTeamProjectsThroughTheRegisteredAssignment) {
    if (!HasWorkgroupModes()) GTEST_SKIP() << kNoWorkgroupModes;
    Settings(false, true, hlwmMultiWorkgroup);
    // Registers the model's assignment with the data layer, which is how the repair below reaches
    // it.
    HLModelInstallSchemaHooks();
    AddWorkgroup(kWgA);
    AddUser(kUserA);
    // Only the last argument tells the two projects apart: kMain is a team project, kOther is not.
    // The user is assigned to both.
    AddProject(kMain, kMain, "", 1);
    AddProject(kOther, kOther, "", 0);
    AddMembership(Id(101), kWgA, kUserA);
    AssignUserToProject(nullptr, kMain, kUserA, false, false, "", Sys(), *C());
    AssignUserToProject(nullptr, kOther, kUserA, false, false, "", Sys(), *C());

    // The user has no main workgroup and one membership, so that workgroup becomes the main one.
    // His team project is then linked to it and, having none, also gets it as its own workgroup.
    EXPECT_TRUE(HLDBSetMainWorkgroups(C()));
    EXPECT_EQ(MainWorkgroup(kUserA), kWgA);
    EXPECT_EQ(Count("select count(*) from workgroupprojects where workgroup_nr = :w and project_nr = :p",
                    P({{"w", kWgA}, {"p", kMain}})),
              1);
    EXPECT_EQ(Count("select count(*) from workgroupprojects where project_nr = :p", P({{"p", kOther}})), 0);
    EXPECT_EQ(ProjectWorkgroup(kMain), kWgA);
    EXPECT_TRUE(fServices->Messages.empty()); // no message, no users assigned
    // The registration is global, so it is taken back for the tests that follow in the same
    // process.
    HLDBSetAssignWorkgroupToProject(nullptr);
}

} // namespace hl::test::assignments
