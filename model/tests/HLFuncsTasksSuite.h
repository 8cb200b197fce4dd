/*
 * Runs the task functions against a live database and checks each call by what it returns, what
 * the rows then hold, which broadcasts were collected and how many messages a user got. A test
 * prepares its rows by SQL or the data builder, calls the function as fMe and reads the result
 * back. Broadcasts and messages pile up within a test, so a check either clears the list first or
 * counts a running total. The tests take the database kind as parameter, and the source that
 * includes this header must instantiate them.
 */
#pragma once
// Task field setters, reassignment, moves and deletion on a database at the program's level.
#include "core/qdHLDialogsExtInteraction.h"
#include "model/HLFuncsTasks.h"
#include "model/tests/HLFuncsTaskTestBase.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDialogs.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hl::test::tasks {

class Tasks : public TaskDatabase {
protected:
    // Binds nr to :t whatever kind of key it is, so the statement has to name its placeholder :t
    // even when it looks up a reminder, a time entry or a document. Without nr it asks about
    // kTask.
    int Rows(const std::string& sql, const std::string& nr = kTask) { return Count(sql, P({{"t", Variant(nr)}})); }
    // Writes two rows: the document, then the link that ties it to a task and a project. Both keys
    // come from the caller, so a test can check the cancelling or moving of each row on its own.
    void AddDocument(const std::string& doc, const std::string& link, const std::string& todo,
                     const std::string& project) {
        TDataBuilder data(C());
        data.Document().Key(doc).Insert();
        data.DocumentLink(doc).Key(link).Set({{"todo_nr", todo}, {"project_nr", project}}).Insert();
    }
    // The returned object is the one that was installed, so the caller can read afterwards what
    // was asked. It stays installed for the following calls of the test.
    std::shared_ptr<TScriptedDialogs> Answer(int id) {
        auto dialogs = std::make_shared<TScriptedDialogs>(id);
        HLSetDialogInteraction(dialogs);
        return dialogs;
    }
};

// TEST_P defines ordinary functions in this header, so two sources that include it cannot be
// linked into one executable. kTask2 is cancelled first, and each setter must still write to it.
TEST_P(Tasks, SingleFieldSettersWriteOneColumnAlsoOfCancelledTasks) {
    Exec("update todo set storniert = :now where todo_nr = :t", P({{"t", Variant(kTask2)}}));
    using Setter = std::function<bool(const std::string&, bool)>;
    struct Case {
        const char* column;
        Setter set;
        std::string stored; // empty: null
    };
    THLADConnection& c = *C();
    const std::vector<Case> cases = {
        {"priority", [&c](const std::string& t, bool b) { return SetTaskPriority(t, 1, b, c); }, "1"},
        {"todocategory_nr", [&c](const std::string& t, bool b) { return SetTaskCategory(t, Id(60), b, c); }, Id(60)},
        {"todogroup_nr", [&c](const std::string& t, bool b) { return SetTaskGroup(t, Id(61), b, c); }, Id(61)},
        {"progress", [&c](const std::string& t, bool b) { return SetTaskProgress(t, 40, b, c); }, "40"},
        {"minutesestimated", [&c](const std::string& t, bool b) { return SetTaskMinutesEstimated(t, 90, b, c); }, "90"},
        {"project_nr", [&c](const std::string& t, bool b) { return SetTaskProject(t, kOther, b, c); }, kOther},
        {"readdate", [&c](const std::string& t, bool b) { return SetTaskReadDate(t, 0, b, c); }, ""},
        {"donedate", [&c](const std::string& t, bool b) { return SetTaskDoneDate(t, 0, b, c); }, ""},
        {"tobedonefrom", [&c](const std::string& t, bool b) { return SetTaskStartDate(t, 0, b, c); }, ""},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.column);
        // Without a where clause this fills the three dates of all tasks again in each round. A
        // column that is null afterwards was therefore emptied by the setter and not empty from
        // the start.
        Exec("update todo set readdate = :d, donedate = :d, tobedonefrom = :d",
             P({{"d", Variant::FromDateTime(46000.5)}}));
        Broadcasts.clear();
        EXPECT_TRUE(t.set(kTask2, true));
        if (t.stored.empty()) {
            EXPECT_TRUE(TaskNull(t.column, kTask2)) << "0 stores null, not 1899-12-30";
        } else {
            EXPECT_EQ(TaskText(t.column, kTask2), t.stored);
        }
        EXPECT_FALSE(TaskNull("lastchange", kTask2));
        // Comparing the whole list also proves that nothing else was sent. The two size checks
        // below still count this one broadcast.
        EXPECT_EQ(Broadcasts, (std::vector<TBroadcast>{{hlitTodo, hlicsUpdateAndKeepSelection, kTask2, ""}}));
        EXPECT_TRUE(t.set(kTask, false));
        EXPECT_EQ(Broadcasts.size(), 1u) << "no broadcast without the switch";
        // An empty key is refused and sends nothing, although the switch is on.
        EXPECT_FALSE(t.set("", true));
        EXPECT_EQ(Broadcasts.size(), 1u);
    }
    // The table only stores 0 in the date columns, so a real date is checked here. The tolerance
    // of 1e-6 days is about 0.09 seconds and absorbs rounding in the stored value.
    EXPECT_TRUE(SetTaskReadDate(kTask, 46001.25, false, *C()));
    EXPECT_NEAR(TaskDate("readdate"), 46001.25, 1e-6);
}

// The result tells whether a reminder of the logged-in user followed, not whether the task was
// written. The first call returns false and sends no broadcast, yet its date is in the row.
TEST_P(Tasks, DueDateFollowsTheLoggedInUsersReminder) {
    EXPECT_FALSE(SetTaskDueDate(fMe, kTask, 46050.5, true, *C())) << "no open reminder of mine";
    EXPECT_NEAR(TaskDate("tobedonetill"), 46050.5, 1e-6) << "the date is stored all the same";
    EXPECT_TRUE(Broadcasts.empty());
    const std::string mine = AddReminder(kTask, kMe, 1);
    EXPECT_TRUE(SetTaskDueDate(fMe, kTask, 46060.5, true, *C()));
    EXPECT_NEAR(HLDBOpenSQLFieldValue(C(), "select date_due from reminders where reminder_nr = :r",
                                      P({{"r", Variant(mine)}}), std::string(), TDateTime(0), true),
                46060.5, 1e-6);
    EXPECT_TRUE(Broadcasted(hlitTodo, hlicsUpdateAndKeepSelection, kTask));
    // Due date 0 empties the column and cancels the user's reminder, since there is no longer a
    // time to remind of.
    EXPECT_TRUE(SetTaskDueDate(fMe, kTask, 0, false, *C()));
    EXPECT_TRUE(TaskNull("tobedonetill"));
    EXPECT_EQ(Rows("select count(*) from reminders where reminder_nr = :t and storniert is not null", mine), 1);
}

// The cases run on the same task, so each starts with the user the one before has set. Reminders
// have to move along every time, closed ones included.
TEST_P(Tasks, SetTaskUserMovesEveryReminderAndTellsBoth) {
    UserSettings([&](TConfiguration& written) { written.TodoAddNoteOnStateChange = true; });
    AddReminder(kTask, kAnna, 1);
    // A reminder both done and cancelled, to show that the move does not stop at open ones.
    const std::string closed = AddReminder(kTask, kAnna, 2);
    Exec("update reminders set date_done = :now, storniert = :now where reminder_nr = :r", P({{"r", Variant(closed)}}));
    struct Case {
        std::string user, stored, note;
        int toUser;
    };
    // An empty note means that the case does not check for one. Setting Anna again, who already
    // has the task, still writes the note and the message. The acting user gets no message about
    // himself, and an empty user is stored as kEmpty.
    const std::vector<Case> cases = {
        {kAnna, kAnna, "Bearbeiter geändert auf Anna Test", 1},
        {kMe, kMe, "", 0},
        {"", kEmpty, "Bearbeiter geändert auf Aufgabenpool", 0},
    };
    int creatorMessages = 0;
    for (const Case& t : cases) {
        SCOPED_TRACE(t.stored);
        Broadcasts.clear();
        EXPECT_TRUE(SetTaskUser(fMe, kTask, t.user, true, *C()));
        EXPECT_EQ(TaskText("user_nr"), t.stored);
        // The two counts belong together: none left with another user and two with the new one
        // means that no reminder was lost or doubled.
        EXPECT_EQ(Count("select count(*) from reminders where object_nr = :t and user_nr <> :u",
                        P({{"t", Variant(kTask)}, {"u", Variant(t.stored)}})),
                  0);
        EXPECT_EQ(Count("select count(*) from reminders where object_nr = :t and user_nr = :u",
                        P({{"t", Variant(kTask)}, {"u", Variant(t.stored)}})),
                  2);
        EXPECT_EQ(Messages(7, t.stored), t.toUser);
        // The message to kBen comes with every change and is never removed, so the expected count
        // grows 1, 2, 3 over the cases.
        EXPECT_EQ(Messages(13, kBen), ++creatorMessages);
        if (!t.note.empty()) {
            EXPECT_EQ(Count("select count(*) from notes where todo_nr = :t and subject = :s",
                            P({{"t", Variant(kTask)}, {"s", Variant(t.note)}})),
                      1);
        }
        EXPECT_TRUE(Broadcasted(hlitTodo, hlicsUpdateAndKeepSelection, kTask));
        // The reminder broadcast carries the key of the task, not that of a reminder.
        EXPECT_TRUE(Broadcasted(hlitReminder, hlicsUpdateAndKeepSelection, kTask));
    }
    EXPECT_FALSE(SetTaskUser(fMe, kEmpty, kAnna, true, *C()));
}

TEST_P(Tasks, ReassignClearsTheReadDateForSomebodyElse) {
    struct Case {
        std::string user;
        bool keepsReadDate;
        bool notify;
    };
    for (const Case& t : std::vector<Case>{{kMe, true, false}, {kAnna, false, true}}) {
        SCOPED_TRACE(t.user);
        // The read date is set again for each round; otherwise the second could not tell a cleared
        // date from one that was never there.
        Exec("update todo set readdate = :d where todo_nr = :t",
             P({{"d", Variant::FromDateTime(46000.5)}, {"t", Variant(kTask)}}));
        EXPECT_TRUE(ReassignTask(fMe, kTask, t.user, t.notify, *C()));
        EXPECT_EQ(TaskText("user_nr"), t.user);
        EXPECT_EQ(TaskNull("readdate"), !t.keepsReadDate);
        EXPECT_EQ(Messages(7, t.user), t.notify ? 1 : 0);
    }
    // One message after two rounds: the round without notify sent none.
    EXPECT_EQ(Messages(13, kBen), 1);
    // Unlike SetTaskUser, which takes an empty user as the task pool, a reassignment needs a user.
    EXPECT_FALSE(ReassignTask(fMe, kTask, "", true, *C()));
    EXPECT_FALSE(ReassignTask(fMe, "", kAnna, true, *C()));
}

// The task is already in kSub, while its document link and its time entry are set to kOther on
// purpose. Only the link is brought in line. The empty user leaves the task with Anna, who gets no
// message.
TEST_P(Tasks, MoveToTheSameProjectOnlyMendsDocumentLinks) {
    AddDocument(Id(80), Id(81), kTask, kOther);
    AddTime(Id(90), kOther, kTask, 45);
    EXPECT_TRUE(MoveTaskToProject(fMe, kTask, kSub, "", true, *C()));
    EXPECT_EQ(
        Text("select project_nr from documentprojects where documentproject_nr = :t", P({{"t", Variant(Id(81))}})),
        kSub);
    EXPECT_EQ(Text("select project_nr from times where times_nr = :t", P({{"t", Variant(Id(90))}})), kOther)
        << "the task stayed in its project: its time entries are left alone";
    EXPECT_EQ(Messages(7, kAnna), 0);
}

TEST_P(Tasks, MoveToAnotherProjectTakesTimesAndTotals) {
    AddTime(Id(90), kSub, kTask, 45);
    AddTime(Id(91), kSub, kTask, 15, kMe, true);
    // 60 is the sum of both entries, 45 and the cancelled 15. After the move kSub must hold 0 and
    // kOther 45: the totals count only entries that are not cancelled. Just subtracting the moved
    // 45 would leave 15.
    Exec("update projects set minutesneeded = 60 where project_nr = :t", P({{"t", Variant(kSub)}}));
    EXPECT_TRUE(MoveTaskToProject(fMe, kTask, kOther, kBen, true, *C()));
    EXPECT_EQ(TaskText("project_nr"), kOther);
    EXPECT_EQ(TaskText("user_nr"), kBen);
    EXPECT_EQ(Count("select count(*) from times where todo_nr = :t and project_nr = :p",
                    P({{"t", Variant(kTask)}, {"p", Variant(kOther)}})),
              2)
        << "cancelled entries move too";
    EXPECT_EQ(Count("select minutesneeded from projects where project_nr = :p", P({{"p", Variant(kOther)}})), 45);
    EXPECT_EQ(Count("select minutesneeded from projects where project_nr = :p", P({{"p", Variant(kSub)}})), 0);
    EXPECT_EQ(Messages(7, kBen), 1) << "a new user is told";
    EXPECT_FALSE(MoveTaskToProject(fMe, kTask, "", kBen, true, *C()));
}

TEST_P(Tasks, DeleteNeedsTheRightAndAsksAboutTimeEntries) {
    AddTime(Id(90), kSub, kTask, 45);
    Withdraw({kDeleteRight});
    EXPECT_FALSE(DeleteTask(nullptr, fMe, kTask, false, false, *C()));
    EXPECT_TRUE(TaskNull("storniert")) << "without the right nothing changes";
    Grant({kDeleteRight});

    // minutesneeded 0: never asks, never cancels the entries
    auto no = Answer(HLDialogIdNo);
    // The installed dialogs would answer No, so a successful delete and an empty caption list
    // together show that no question came up.
    EXPECT_TRUE(DeleteTask(nullptr, fMe, kTask, true, false, *C()));
    EXPECT_TRUE(no->Captions.empty());
    EXPECT_EQ(Rows("select count(*) from times where times_nr = :t and storniert is null", Id(90)), 1);
    EXPECT_FALSE(TaskNull("storniert"));
    EXPECT_EQ(TaskText("storniertvon_nr"), kMe);
    EXPECT_TRUE(Broadcasted(hlitTodo, hlicsDelete, kTask));

    AddTime(Id(91), kSub, kTask2, 30);
    // The task's own minutesneeded brings up the question; the entry alone did not do so for kTask
    // above.
    Exec("update todo set minutesneeded = 30 where todo_nr = :t", P({{"t", Variant(kTask2)}}));
    EXPECT_FALSE(DeleteTask(nullptr, fMe, kTask2, true, false, *C())) << "asked, No";
    // Stops the test here if nothing was asked, because the next check reads the first text.
    ASSERT_EQ(no->Texts.size(), 1u);
    EXPECT_EQ(no->Texts[0],
              "Es sind 1 Zeitstempel für diese Aufgabe erfasst worden.\r\rWollen Sie die Aufgabe trotzdem löschen?");
    EXPECT_TRUE(TaskNull("storniert", kTask2));
    Broadcasts.clear();
    // The dialogs would still say No, but with the last argument set the task goes without a
    // question and takes its time entry along.
    EXPECT_TRUE(DeleteTask(nullptr, fMe, kTask2, false, true, *C()));
    EXPECT_EQ(Rows("select count(*) from times where times_nr = :t and storniert is not null", Id(91)), 1);
    EXPECT_TRUE(Broadcasts.empty()) << "quiet";
}

TEST_P(Tasks, DeleteCancelsRemindersNotesAndDocuments) {
    System([&](TSysConfiguration& written) { written.ModuleActiveNotes = true; });
    System([&](TSysConfiguration& written) { written.ModuleActiveDMS = true; });
    AddReminder(kTask, kAnna, 1);
    AddDocument(Id(80), Id(81), kTask, kSub);
    // The counterpart on the other task: it shares the project, so a delete that went by project
    // would take it too.
    AddDocument(Id(82), Id(83), kTask2, kSub);
    TDataBuilder(C()).Note(kClient).Key(Id(85)).Set({{"todo_nr", kTask}, {"project_nr", kSub}}).Subject("x").Insert();
    Exec("update todo set notecount = 1, attachmentcount = 1 where todo_nr = :t", P({{"t", Variant(kTask)}}));
    EXPECT_TRUE(DeleteTask(nullptr, fMe, kTask, true, false, *C()));
    EXPECT_EQ(Rows("select count(*) from reminders where object_nr = :t and storniert is null"), 0);
    EXPECT_EQ(Rows("select count(*) from notes where todo_nr = :t and storniert is null"), 0);
    EXPECT_EQ(Rows("select count(*) from notes where todo_nr = :t and storniertvon_nr = :t", kTask), 0);
    EXPECT_EQ(Rows("select count(*) from documentprojects where todo_nr = :t and storniert is null"), 0);
    // Not only the link but the document itself is cancelled.
    EXPECT_EQ(Rows("select count(*) from documents where document_nr = :t and storniert is not null", Id(80)), 1);
    EXPECT_EQ(Rows("select count(*) from documents where document_nr = :t and storniert is null", Id(82)), 1)
        << "another task's document stays";
}

TEST_P(Tasks, AFailingStatementLeavesTheRowsAsTheyWere) {
    AddReminder(kTask, kAnna, 1);
    // With the table gone under its name, any statement on reminders fails. All three functions
    // also write the task, so this shows whether that write is taken back.
    Exec("alter table reminders rename to reminders_away");
    EXPECT_FALSE(SetTaskUser(fMe, kTask, kBen, true, *C()));
    EXPECT_FALSE(ReassignTask(fMe, kTask, kBen, true, *C()));
    EXPECT_FALSE(DeleteTask(nullptr, fMe, kTask, false, false, *C()));
    // The checks above are EXPECTs, which do not leave the test, so the table gets its name back
    // even when one of them fails.
    Exec("alter table reminders_away rename to reminders");
    EXPECT_EQ(TaskText("user_nr"), kAnna) << "the task's change was rolled back";
    EXPECT_TRUE(TaskNull("storniert"));
    EXPECT_EQ(Messages(7, kBen), 0);
    EXPECT_TRUE(Broadcasts.empty());
}

} // namespace hl::test::tasks
