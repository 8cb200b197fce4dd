/*
 * Seeds one user with a record in each table that a deletion may touch, deletes him through the
 * dialogs or directly, and compares row counts before and after. The fixture commits its data
 * first, and the table-driven test then runs each set of answers in its own transaction and rolls
 * it back, so the cases don't depend on one another. State() condenses the counts of the old and
 * the new owner into one string, which makes a moved, a soft-deleted and a physically deleted row
 * look different. The last test breaks one table for good and expects the direct deletion to leave
 * the checked rows as they were.
 */
#pragma once
// Deleting a user on a database at the program's level: which answers transfer, remove or keep the user's records,
// what the soft delete takes along, and that a failing statement changes nothing. One test file per kind
// instantiates the suite.
#include "screens/users/HLUsersDelete.h"

#include "core/HLFuncsPassword.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "screens/users/tests/HLUsersTestDatabase.h"
#include "tests/support/HLTestDialogs.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>

namespace hl::test::users {

using patchlevel::Id;

// Holds the seed data and the State() summary that the tests compare. Record numbers are fixed, so
// a test can name a user by Id(1) to Id(3) without looking him up.
class UsersDeleteDB : public UsersDatabase {
protected:
    // User 2 is deleted, user 3 takes his records, user 1 deletes.
    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or a fatal failure inside the helper only leaves the helper, so SetUp has to stop
        // here itself before it writes to a database that isn't ready.
        if (IsSkipped() || HasFatalFailure()) return;
        for (int n : {1, 2, 3})
            Exec("insert into users (user_nr, shortcut, active) values (:nr, :s, 1)",
                 P({{"nr", Id(n)}, {"s", "u" + std::to_string(n)}}));
        // User 2 is in charge of the project while user 1 created it, so the "projects" count
        // follows user_nr and not the creator.
        Exec("insert into projects (project_nr, parent_project_nr, projectname, user_nr, creator_nr) values (:p, :p, "
             "'Bau', :u, :me)",
             P({{"p", Id(20)}, {"u", Id(2)}, {"me", Id(1)}}));
        // Finished, finished and deleted, running.
        for (const auto& [n, till, deleted] : {std::tuple{30, true, false}, {31, true, true}, {32, false, false}}) {
            // Entry 30 gets an end and no deletion mark, 31 gets both, 32 gets neither. That gives
            // user 2 two live entries (30 and 32) out of three, the "times 2/0, alltimes 3/0" of
            // the start state.
            THLDBParams v = P({{"nr", Id(n)}, {"u", Id(2)}, {"p", Id(20)}});
            v.SetDateTime("from", EncodeDateTime(2024, 3, 1, 8, 0, 0));
            Exec(std::string("insert into times (times_nr, user_nr, project_nr, todo_nr, fromtime, tilltime, "
                             "minutesneeded, storniert) values (:nr, :u, :p, :emptyguid, :from, ") +
                     (till ? ":from" : "null") + ", 60, " + (deleted ? ":now" : "null") + ")",
                 v);
        }
        Exec("insert into todo (todo_nr, user_nr, creator_nr) values (:nr, :u, :me)",
             P({{"nr", Id(40)}, {"u", Id(2)}, {"me", Id(1)}}));
        Exec("insert into todo (todo_nr, user_nr, creator_nr) values (:nr, :me, :u)",
             P({{"nr", Id(41)}, {"u", Id(2)}, {"me", Id(1)}}));
        Exec("insert into history (history_nr, user_nr) values (:nr, :u)", P({{"nr", Id(42)}, {"u", Id(2)}}));
        Exec("insert into projectprogress (projectprogress_nr, project_nr, user_nr) values (:nr, :p, :u)",
             P({{"nr", Id(43)}, {"p", Id(20)}, {"u", Id(2)}}));
        Exec("insert into workgroupusers (workgroupuser_nr, workgroup_nr, user_nr) values (:nr, :wg, :u)",
             P({{"nr", Id(44)}, {"wg", Id(8)}, {"u", Id(2)}}));
        Exec("insert into syncclients (syncclient_nr, user_nr) values (:nr, :u)", P({{"nr", Id(45)}, {"u", Id(2)}}));
        // The rollback after each case goes back to this point; uncommitted seed rows would be
        // lost with the first one.
        Commit();
        C()->HLUserNr = Id(1);
    }

    // Where the records are: "user" deleted or not, then per table the live rows of users 2 and 3 ("times 1/0").
    std::string State() {
        // Runs a count for one user; the statement must name him as :u.
        const auto n = [this](const std::string& sql, int user) {
            return std::to_string(Count(sql, P({{"u", Id(user)}})));
        };
        std::string s = "user " + n("select count(*) from users where user_nr = :u and storniert is not null", 2);
        // A row is live while storniert is null. "alltimes" leaves that condition out: a
        // soft-deleted entry drops out of "times" only, a physically deleted one out of both.
        const struct {
            const char* Name;
            const char* Sql;
        } tables[] = {
            {"times", "select count(*) from times where user_nr = :u and storniert is null"},
            {"alltimes", "select count(*) from times where user_nr = :u"},
            {"todo", "select count(*) from todo where user_nr = :u and storniert is null"},
            {"created", "select count(*) from todo where creator_nr = :u and storniert is null"},
            {"history", "select count(*) from history where user_nr = :u and storniert is null"},
            {"progress", "select count(*) from projectprogress where user_nr = :u and storniert is null"},
            {"projects", "select count(*) from projects where user_nr = :u and storniert is null"},
            {"workgroups", "select count(*) from workgroupusers where user_nr = :u and storniert is null"},
            {"sync", "select count(*) from syncclients where user_nr = :u and storniert is null"},
        };
        // The number before the slash belongs to user 2, the one after it to user 3, so a transfer
        // moves the count from left to right.
        for (const auto& t : tables) s += std::string(", ") + t.Name + " " + n(t.Sql, 2) + "/" + n(t.Sql, 3);
        return s;
    }
};

TEST_P(UsersDeleteDB, AnswersAndEffects) {
    if (IsSkipped()) GTEST_SKIP();
    ASSERT_EQ(State(), "user 0, times 2/0, alltimes 3/0, todo 1/0, created 1/0, history 1/0, progress 1/0, "
                       "projects 1/0, workgroups 1/0, sync 1/0");
    // The running entry 32 is live for State() but not counted here, which is why Times is 1 while
    // the state says 2.
    const THLUserRecordCounts counts = HLUserRecordCounts(Id(2), *C());
    EXPECT_EQ(counts.Times, 1); // finished and not deleted
    EXPECT_EQ(counts.Todos, 1);
    EXPECT_EQ(counts.History, 1);
    EXPECT_EQ(counts.Projects, 1);
    EXPECT_EQ(HLUserRecordsQuestion(counts),
              "Für den Mitarbeiter sind bereits Datensätze erfasst worden.\r\n\r\nZeiten: 1\r\nAufgaben: 1\r\n"
              "Historie: 1\r\nProjekte: 1\r\n\r\nWollen Sie die bisher erfassten Datensätze dieses Mitarbeiters auf "
              "einen anderen Mitarbeiter übertragen?");

    // Answers are used up in the order the dialogs appear. After the first ok, no to the second
    // question ends the deletion; at the third, yes leads to the transfer, no to the removal and
    // cancel ends it; the removal then needs a fourth answer, yes.
    constexpr int ok = 1, yes = HLDialogIdYes, no = HLDialogIdNo, cancel = HLDialogIdCancel;
    const struct {
        const char* Name;
        bool Ask;
        std::deque<int> Answers;
        // What the picker returns; an empty value means that nobody was picked, and the user must
        // then stay undeleted.
        std::optional<std::string> Target;
        bool Deleted;
        const char* State;
    } cases[] = {
        {"not wanted",
         true,
         {ok, no},
         {},
         false,
         "user 0, times 2/0, alltimes 3/0, todo 1/0, created 1/0, history 1/0, progress 1/0, projects 1/0, "
         "workgroups 1/0, sync 1/0"},
        {"transfer cancelled",
         true,
         {ok, yes, cancel},
         {},
         false,
         "user 0, times 2/0, alltimes 3/0, todo 1/0, created 1/0, history 1/0, progress 1/0, projects 1/0, "
         "workgroups 1/0, sync 1/0"},
        {"picker cancelled",
         true,
         {ok, yes, yes},
         std::nullopt,
         false,
         "user 0, times 2/0, alltimes 3/0, todo 1/0, created 1/0, history 1/0, progress 1/0, projects 1/0, "
         "workgroups 1/0, sync 1/0"},
        {"removal not confirmed",
         true,
         {ok, yes, no, no},
         {},
         false,
         "user 0, times 2/0, alltimes 3/0, todo 1/0, created 1/0, history 1/0, progress 1/0, projects 1/0, "
         "workgroups 1/0, sync 1/0"},
        // Every time entry goes over, the deleted one too; the running one of the target stays.
        {"transferred",
         true,
         {ok, yes, yes},
         Id(3),
         true,
         "user 1, times 0/2, alltimes 0/3, todo 0/1, created 0/1, history 0/1, progress 0/1, projects 0/1, "
         "workgroups 0/0, sync 0/0"},
        // The running entry is deleted for good; projects and created tasks stay.
        {"removed",
         true,
         {ok, yes, no, yes},
         {},
         true,
         "user 1, times 0/0, alltimes 2/0, todo 0/0, created 1/0, history 0/0, progress 0/0, projects 1/0, "
         "workgroups 0/0, sync 0/0"},
        {"without asking",
         false,
         {ok},
         {},
         true,
         "user 1, times 1/0, alltimes 2/0, todo 1/0, created 1/0, history 1/0, progress 1/0, projects 1/0, "
         "workgroups 0/0, sync 0/0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Whatever the case writes stays inside this transaction, so the Rollback at the end of
        // the loop body restores the start state for the next case.
        C()->StartTransaction();
        TInstalledDialogs<TQueuedDialogs> dialogs;
        dialogs->Answers = c.Answers;
        THLUserDeleteServices services;
        // Capturing the row by reference is fine because the services object lives only for this
        // pass of the loop.
        services.PickTransferTarget = [&c] { return c.Target; };
        // With yes to the transfer, the picker of "picker cancelled" answers none.
        EXPECT_EQ(HLDeleteUserAsk(Id(2), "Bert Brandt", c.Ask, services, Id(1), *C()), c.Deleted);
        // Memberships and sync clients end at 0/0 after each successful deletion, even on a
        // transfer: they are not handed to user 3. Without asking, "times 1/0, alltimes 2/0" means
        // that entry 30 stays live, 31 stays marked and the running 32 is gone.
        EXPECT_EQ(State(), c.State);
        // A left-over answer means that a dialog expected by the row did not appear.
        EXPECT_TRUE(dialogs->Answers.empty());
        C()->Rollback();
    }
}

TEST_P(UsersDeleteDB, FailureChangesNothing) {
    if (IsSkipped()) GTEST_SKIP();
    TInstalledDialogs<TRecordingHeadlessDialogs> dialogs;
    // The sync clients' statement fails after the records and the user were written.
    Exec("drop table syncclients");
    // The drop must be committed before the deletion starts; otherwise, where a database can roll
    // back a drop, undoing the deletion could bring the table back.
    Commit();
    // No target is needed for the removal, so it is passed empty. This calls the deletion
    // directly, without the questions of HLDeleteUserAsk.
    EXPECT_FALSE(HLDeleteUserInDB(Id(2), hlurfRemove, "", Id(1), *C()));
    // The failure has to reach the user as a dialog and not only as the return value.
    EXPECT_FALSE(dialogs->Shown.empty());
    const THLDBParams u = P({{"u", Id(2)}});
    // These counts equal the seed data: the user unmarked, entries 30 and 32 live, one history row
    // and one membership. A removal that went through would have brought each of them to 0.
    EXPECT_EQ(Count("select count(*) from users where user_nr = :u and storniert is null", u), 1);
    EXPECT_EQ(Count("select count(*) from times where user_nr = :u and storniert is null", u), 2);
    EXPECT_EQ(Count("select count(*) from history where user_nr = :u and storniert is null", u), 1);
    EXPECT_EQ(Count("select count(*) from workgroupusers where user_nr = :u and storniert is null", u), 1);
}

} // namespace hl::test::users
