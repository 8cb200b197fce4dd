/*
 * Checks what the reminder, task state, history and note operations leave behind in the database
 * and what they tell the rest of the program. A test calls the operation as the acting user fMe,
 * then reads the rows back with SQL and compares the broadcasts, alerts and dialog texts that the
 * base fixture recorded. Settings are switched through System and UserSettings before the call,
 * because they decide whether reminders, notes, history rows and tickets are written at all.
 * Broadcasts and messages add up within a test, so expected counts build on the calls before them.
 */
#pragma once
// Reminders, task state changes and history entries on a database at the program's level.
#include "core/HLDateTime.h"
#include "core/HLFuncsUserParams.h"
#include "core/qdFuncsErrors.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "data/HLFuncsDBCoreInteraction.h"
#include "funcs/HLFuncsStateTexts.h"
#include "model/HLFuncsTaskHistory.h"
#include "model/tests/HLFuncsTaskTestBase.h"
#include "tests/support/HLTestDialogs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hl::test::tasks {

// Adds row counts to the task database, so that a test can compare the numbers before and after an
// operation.
class TaskHistory : public TaskDatabase {
protected:
    // A reminder is open while it is neither done nor cancelled, so both date columns have to be
    // null.
    int OpenReminders(const std::string& objectNr) {
        return Count("select count(*) from reminders where object_nr = :o and date_done is null and storniert is null",
                     P({{"o", Variant(objectNr)}}));
    }
    int HistoryRows(const std::string& todoNr) {
        return Count("select count(*) from history where todo_nr = :t", P({{"t", Variant(todoNr)}}));
    }
    int Notes(const std::string& todoNr) {
        return Count("select count(*) from notes where todo_nr = :t", P({{"t", Variant(todoNr)}}));
    }
};

// With the reminder module off the call returns an empty number, otherwise the number of the new
// row. An empty user means the acting user, a given one gets the reminder instead.
TEST_P(TaskHistory, CreateReminderFillsTheRowOnlyWithTheModule) {
    System([&](TSysConfiguration& written) { written.ModuleActiveReminders = false; });
    EXPECT_EQ(CreateReminder(fMe, "todo", kTask, "Aufgabe", 46010.5, 0.25, "Bitte", "", 3, *C()), "");
    System([&](TSysConfiguration& written) { written.ModuleActiveReminders = true; });
    const std::string nr = CreateReminder(fMe, "todo", kTask, "Aufgabe", 46010.5, 0.25, "Bitte öffnen", "", 3, *C());
    ASSERT_FALSE(nr.empty());
    const THLDBParams key = P({{"r", Variant(nr)}});
    EXPECT_EQ(Text("select user_nr from reminders where reminder_nr = :r", key), kMe);
    EXPECT_EQ(Text("select creator_nr from reminders where reminder_nr = :r", key), kMe);
    EXPECT_EQ(Text("select comment from reminders where reminder_nr = :r", key), "Bitte öffnen");
    EXPECT_EQ(Count("select id from reminders where reminder_nr = :r", key), 3);
    // The next reminder is the due date minus the lead time: 46010.5 - 0.25 = 46010.25, which is
    // six hours before noon of that day.
    const TDateTime again = HLDBOpenSQLFieldValue(C(), "select date_remind_again from reminders where reminder_nr = :r",
                                                  key, std::string(), TDateTime(0), true);
    EXPECT_NEAR(again, 46010.25, 1e-6);
    EXPECT_TRUE(Broadcasted(hlitReminder, hlicsNew, nr));
    const std::string forAnna = CreateReminder(fMe, "todo", kTask, "Aufgabe", 46010.5, 0, "", kAnna, 0, *C());
    EXPECT_EQ(Text("select user_nr from reminders where reminder_nr = :r", P({{"r", Variant(forAnna)}})), kAnna);
}

// Done and cancel follow the same rules and differ in the column they stamp, so one body runs both
// through lambdas of the same signature.
TEST_P(TaskHistory, ClosingAndCancellingTakeOneReminderPerCall) {
    struct Case {
        const char* name;
        std::function<bool(THLDialogOwner, const std::string&, const std::string&, bool)> op;
        const char* column;
    };
    const std::vector<Case> cases = {
        {"done",
         [this](THLDialogOwner f, const std::string& o, const std::string& u, bool pass) {
             return SetRemindersDone(f, o, u, pass, *C());
         },
         "date_done"},
        {"cancel",
         [this](THLDialogOwner f, const std::string& o, const std::string& u, bool pass) {
             return CancelReminder(f, o, u, pass, *C());
         },
         "storniert"},
    };
    // Counts on through both cases, because AddReminder builds the row's number from it. The first
    // case uses object 700 with reminders 1 to 3, the second object 703 with 4 to 6.
    int n = 0;
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        const std::string object = Id(700 + n);
        const std::string a1 = AddReminder(object, kAnna, ++n), a2 = AddReminder(object, kAnna, ++n);
        const std::string b = AddReminder(object, kBen, ++n);
        Broadcasts.clear();
        // The fake FormClassName only tests the handle for null, so the fixture's own address
        // serves as a form.
        THLDialogOwner form = reinterpret_cast<THLDialogOwner>(this);
        EXPECT_TRUE(t.op(form, object, kAnna, true));
        // Of three open reminders one is gone: Anna's second and Ben's are left, although Anna had
        // two that matched.
        EXPECT_EQ(OpenReminders(object), 2);
        ASSERT_EQ(Broadcasts.size(), 1u);
        EXPECT_EQ(Broadcasts[0].State, hlicsDelete);
        EXPECT_EQ(Broadcasts[0].Sender, "TFormTodoList");
        // The last flag decides whether the form's class name is passed on as the sender; with
        // false it stays empty.
        EXPECT_TRUE(t.op(form, object, kAnna, false));
        EXPECT_EQ(Broadcasts[1].Sender, "");
        EXPECT_FALSE(t.op(nullptr, object, kAnna, true)) << "Anna has no open reminder left";
        // Exactly Anna's two rows carry the stamp at this point, Ben's is still untouched.
        EXPECT_EQ(
            Count(std::string("select count(*) from reminders where object_nr = :o and ") + t.column + " is not null",
                  P({{"o", Variant(object)}})),
            2);
        EXPECT_TRUE(t.op(nullptr, object, "", false)) << "without a user any open reminder";
        EXPECT_EQ(OpenReminders(object), 0);
        // Without an object there is nothing to look for, and the call says false.
        EXPECT_FALSE(t.op(nullptr, "", "", false));
        (void)a1, (void)a2, (void)b;
    }
}

// A date moves the user's open reminder and date 0 cancels it. The result is false when the table
// does not match or no open reminder is left.
TEST_P(TaskHistory, ReminderDateMovesOrDeletesTheUsersReminder) {
    const std::string mine = AddReminder(kTask, kMe, 1);
    const std::string anna = AddReminder(kTask, kAnna, 2);
    EXPECT_TRUE(SetTaskReminderDate(fMe, "todo", kTask, kEmpty, 46100.5, *C()))
        << "unassigned user: the logged-in user";
    const THLDBParams key = P({{"r", Variant(mine)}});
    EXPECT_NEAR(HLDBOpenSQLFieldValue(C(), "select date_due from reminders where reminder_nr = :r", key, std::string(),
                                      TDateTime(0), true),
                46100.5, 1e-6);
    // The lead time of one day set by AddReminder still holds after the move: 46100.5 - 1 =
    // 46099.5.
    EXPECT_NEAR(HLDBOpenSQLFieldValue(C(), "select date_remind_again from reminders where reminder_nr = :r", key,
                                      std::string(), TDateTime(0), true),
                46099.5, 1e-6);
    EXPECT_TRUE(Broadcasted(hlitReminder, hlicsNew, mine));
    EXPECT_FALSE(SetTaskReminderDate(fMe, "vacationrequests", kTask, kMe, 46100.5, *C())) << "other table";
    EXPECT_FALSE(SetTaskReminderDate(fMe, "", kTask, kMe, 46100.5, *C()));
    EXPECT_TRUE(SetTaskReminderDate(fMe, "todo", kTask, kAnna, 0, *C()));
    // The row stays in the table with its cancel date set; it is not removed, though the broadcast
    // says deleted.
    EXPECT_EQ(Count("select count(*) from reminders where reminder_nr = :r and storniert is not null",
                    P({{"r", Variant(anna)}})),
              1);
    EXPECT_TRUE(Broadcasted(hlitReminder, hlicsDelete, anna));
    EXPECT_FALSE(SetTaskReminderDate(fMe, "todo", kTask, kAnna, 0, *C())) << "nothing open any more";
}

// Marking a task done again sends its creator another message but leaves the done date as it was.
TEST_P(TaskHistory, DoneTwiceKeepsTheFirstDateAndTellsTheCreatorAgain) {
    System([&](TSysConfiguration& written) { written.ModuleActiveReminders = true; });
    // Needed for the history row below, since a task goes into the history only with the task
    // module on.
    System([&](TSysConfiguration& written) { written.ModuleActiveTodo = true; });
    UserSettings([&](TConfiguration& written) { written.TodoWriteToHistoryWhenDone = true; });
    AddReminder(kTask, kAnna, 1);
    // Makes kTask the running task, so that finishing it has a time entry to stop.
    fServices->Active = kTask;
    TDateTime first = 46020.5;
    // The empty number in the middle of the list is passed over and the tasks on both sides of it
    // are still done.
    EXPECT_TRUE(SetTasksDone(nullptr, fMe, kTask + ";" + kEmpty + ";" + kTask2, first, "fertig", false, true, *C()));
    EXPECT_EQ(fServices->Stops, 1) << "the running task's entry is stopped first";
    EXPECT_EQ(fServices->Active, "") << "and the running task cleared";
    for (const std::string& t : {kTask, kTask2}) {
        EXPECT_EQ(TaskText("taskstate", t), "6");
        EXPECT_NEAR(TaskDate("donedate", t), 46020.5, 1e-6);
        EXPECT_EQ(TaskText("taskstatecomment", t), "fertig");
        EXPECT_TRUE(Broadcasted(hlitTodo, hlicsUpdateAndKeepSelection, t));
    }
    // Finishing the task also closed Anna's open reminder on it.
    EXPECT_EQ(OpenReminders(kTask), 0);
    EXPECT_EQ(HistoryRows(kTask), 1);
    EXPECT_EQ(Messages(11, kBen), 2) << "the creator of both tasks";

    // The later date is ignored for the done date, which stays 46020.5, while the third message
    // and the second history row show that the rest ran again.
    TDateTime second = 46030.5;
    EXPECT_TRUE(SetTasksDone(nullptr, fMe, kTask, second, "fertig", false, false, *C()));
    EXPECT_NEAR(TaskDate("donedate"), 46020.5, 1e-6);
    EXPECT_EQ(Messages(11, kBen), 3);
    EXPECT_EQ(HistoryRows(kTask), 2) << "an entry dated another day is not one of today's";

    // The date is passed by reference: 0 is replaced by the current time, and the caller sees
    // which time was used. The tolerance of 1e-6 days is just under a tenth of a second.
    TDateTime now = 0;
    const TDateTime before = Now();
    EXPECT_TRUE(SetTasksDone(nullptr, fMe, kTask3, now, "", false, false, *C()));
    EXPECT_GE(now, before - 1e-6) << "0 means now, handed back";
    // A list of nothing but the empty number finishes no task, so the result is false.
    EXPECT_FALSE(SetTasksDone(nullptr, fMe, kEmpty, now, "", false, false, *C()));
}

TEST_P(TaskHistory, DoneGoesToTheTicketSystemThroughTheProgramsOwnServices) {
    // Takes the recording fake away, so the call runs through the program's own services and
    // reaches the real ticket post.
    HLSetTaskServices(nullptr);
    UserSettings([&](TConfiguration& written) { written.TodoSendToTicketsystemOnDone = true; });
    UserSettings([&](TConfiguration& written) { written.UseTicketsystem = true; });
    HLDeveloperSwitch = true;
    auto dialogs = std::make_shared<test::TQueuedDialogs>();
    HLSetDialogInteraction(dialogs);
    TDateTime now = 0;
    EXPECT_TRUE(SetTasksDone(nullptr, fMe, kTask, now, "", false, false, *C()));
    // The dialogs and the developer switch are global, so both are put back before the assertion,
    // which would leave the test on failure.
    HLSetDialogInteraction(nullptr);
    HLDeveloperSwitch = false;
    ASSERT_EQ(dialogs->Shown.size(), 1u) << "without a ticket address the post says so";
    EXPECT_NE(dialogs->Shown[0].find("Sie haben noch keine URL für das externe Ticketsystem angegeben."),
              std::string::npos);
}

// A cancelled dialog changes nothing. Otherwise the state and comment chosen there are stored, and
// only the preset state 6 would have meant done.
TEST_P(TaskHistory, DoneDialogChoosesTheStateOrCancels) {
    TDateTime date = 46020.5;
    fServices->DialogOK = false;
    EXPECT_FALSE(SetTasksDone(nullptr, fMe, kTask, date, "", true, false, *C()));
    EXPECT_EQ(TaskText("taskstate"), "0");
    // With DialogState still at -1 the fake leaves the state alone and just records the one it was
    // offered.
    EXPECT_EQ(fServices->DialogPresetState, 6);
    EXPECT_EQ(fServices->DialogTexts,
              (std::vector<std::string>{"Aufgabe erledigt",
                                        "Erledigt am:", "Neuer Aufgabenstatus:", "Notiz:", "MRUTaskStateComment"}));
    fServices->DialogOK = true;
    // The fake dialog now answers with state 2 instead of the offered 6.
    fServices->DialogState = 2;
    fServices->DialogComment = "halb";
    EXPECT_TRUE(SetTasksDone(nullptr, fMe, kTask, date, "", true, false, *C()));
    EXPECT_EQ(TaskText("taskstate"), "2");
    EXPECT_TRUE(TaskNull("donedate")) << "another state leaves the done date alone";
    EXPECT_EQ(TaskText("taskstatecomment"), "halb");
}

// The order of the cases matters: 2 starts without a done date, 6 sets it, and 3 afterwards has to
// clear it again.
TEST_P(TaskHistory, StateChangeStampsReadDateCommentAndMessages) {
    UserSettings([&](TConfiguration& written) { written.TodoAddNoteOnStateChange = true; });
    struct Case {
        int state;
        bool done;
    };
    for (const Case& t : std::vector<Case>{{2, false}, {6, true}, {3, false}}) {
        SCOPED_TRACE(t.state);
        // Without this a broadcast of the previous state would satisfy the check for this one.
        Broadcasts.clear();
        const int notes = Notes(kTask);
        EXPECT_TRUE(SetTaskState(fMe, kTask, t.state, "Kommentar " + std::to_string(t.state), true, *C()));
        EXPECT_EQ(TaskText("taskstate"), std::to_string(t.state));
        if (t.done) {
            EXPECT_NEAR(TaskDate("donedate"), Date(), 1e-6) << "done today at 00:00";
        } else {
            EXPECT_TRUE(TaskNull("donedate"));
        }
        EXPECT_EQ(TaskText("taskstatecomment"), "Kommentar " + std::to_string(t.state));
        EXPECT_TRUE(Broadcasted(hlitTodo, hlicsUpdateAndKeepSelection, kTask));
        // At least one more, so further notes from the same call would not fail the test.
        EXPECT_GE(Notes(kTask), notes + 1);
        // The subject is searched by the very text that is expected, so the query gives it back
        // only if such a note exists.
        EXPECT_EQ(Text("select subject from notes where todo_nr = :t and subject = :s",
                       P({{"t", Variant(kTask)}, {"s", Variant(HLGetTaskstateText(t.state, true))}})),
                  HLGetTaskstateText(t.state, true));
    }
    EXPECT_FALSE(TaskNull("readdate"));
    // Three changes give two messages of this command, because the change to 6 does not send it.
    EXPECT_EQ(Messages(10, kBen), 2) << "creator, for the two other states";
    EXPECT_EQ(Messages(10, kAnna), 2) << "the task's user";
    EXPECT_FALSE(SetTaskState(fMe, kEmpty, 2, "", true, *C()));
}

// Setting the same comment again is not a change: the result is false and no broadcast goes out.
// An empty task number is false too.
TEST_P(TaskHistory, StateCommentIsTrueOnlyWhenItChanged) {
    UserSettings([&](TConfiguration& written) { written.TodoAddNoteOnStateChange = false; });
    EXPECT_TRUE(SetTaskStateComment(fMe, kTask, "neu", true, *C()));
    EXPECT_TRUE(Broadcasted(hlitTodo, hlicsUpdateAndKeepSelection, kTask));
    Broadcasts.clear();
    EXPECT_FALSE(SetTaskStateComment(fMe, kTask, "neu", true, *C()));
    EXPECT_TRUE(Broadcasts.empty());
    EXPECT_FALSE(SetTaskStateComment(fMe, "", "x", true, *C()));
    EXPECT_EQ(Notes(kTask), 0) << "no note without the setting";
}

// The note of a changed state comment follows the acting user's own settings in the context he acts in (his
// window's), not the program's.
TEST_P(TaskHistory, StateCommentNoteFollowsTheUserSettingsOfTheActingContext) {
    UserSettings([&](TConfiguration& written) { written.TodoAddNoteOnStateChange = false; });
    // A second settings object beside the program's, filled with my stored settings and then
    // changed only in memory. The context just points to it, so it has to live as long as the
    // context is used.
    TConfiguration windows;
    windows.ReadConfig(kMe, C());
    windows.TodoAddNoteOnStateChange = true;
    THLUserContext acting = fMe;
    acting.UserSettings = &windows;
    EXPECT_TRUE(SetTaskStateComment(acting, kTask, "neu", false, *C()));
    EXPECT_EQ(Notes(kTask), 1);
    // Now the two are swapped, so a note could only come from the program's settings. The comments
    // differ from call to call because an unchanged one would write no note in any case.
    windows.TodoAddNoteOnStateChange = false;
    UserSettings([&](TConfiguration& written) { written.TodoAddNoteOnStateChange = true; });
    EXPECT_TRUE(SetTaskStateComment(acting, kTask, "neuer", false, *C()));
    EXPECT_EQ(Notes(kTask), 1) << "the program's settings have it on, the window's off";
    UserSettings([&](TConfiguration& written) { written.TodoAddNoteOnStateChange = false; });
    THLUserContext without = fMe;
    without.UserSettings = nullptr;
    EXPECT_TRUE(SetTaskStateComment(without, kTask, "am neuesten", false, *C()));
    EXPECT_EQ(Notes(kTask), 2) << "a context that carries no settings keeps the note by the setting's default (on), "
                                  "whatever the program's";
}

// The second call for the same day returns true without a new row, and only its alert differs.
// False is kept for a switched-off module or an empty task number.
TEST_P(TaskHistory, TaskIntoHistoryOncePerDayAndUser) {
    System([&](TSysConfiguration& written) { written.ModuleActiveTodo = false; });
    EXPECT_FALSE(AddTaskToHistory(fMe, kTask, 0, *C())) << "task module off";
    System([&](TSysConfiguration& written) { written.ModuleActiveTodo = true; });
    EXPECT_TRUE(AddTaskToHistory(fMe, kTask, 0, *C()));
    EXPECT_TRUE(AddTaskToHistory(fMe, kTask, Date() - 3, *C())) << "already there today, whatever the item date";
    EXPECT_EQ(HistoryRows(kTask), 1);
    ASSERT_EQ(fServices->Alerts.size(), 2u);
    EXPECT_EQ(fServices->Alerts[0], "Aufgabe \"Prüfen & ändern\" als Tätigkeit in Projekthistorie aufgenommen");
    EXPECT_EQ(fServices->Alerts[1],
              "Aufgabe \"Prüfen & ändern\" wurde für heute bereits in die Projekthistorie aufgenommen.");
    // Image and duration are those of the last alert, as the fake overwrites them.
    EXPECT_EQ(fServices->AlertImage, 42);
    EXPECT_EQ(fServices->AlertMs, 5000);
    const THLDBParams t = P({{"t", Variant(kTask)}});
    EXPECT_EQ(Text("select user_nr from history where todo_nr = :t", t), kAnna);
    EXPECT_EQ(Text("select project_nr from history where todo_nr = :t", t), kSub);
    EXPECT_EQ(Text("select creator_nr from history where todo_nr = :t", t), kMe);
    EXPECT_EQ(Text("select text from history where todo_nr = :t", t), "Prüfen & ändern");
    EXPECT_FALSE(AddTaskToHistory(fMe, kEmpty, 0, *C()));
}

// An entry without text or without a project is not written, yet the call still returns true; only
// the row count tells the difference.
TEST_P(TaskHistory, HistoryEntryTrimsTheTextAndTakesTheRunningEntry) {
    AddTime(Id(900), kSub, kTask, 0);
    // A time entry without an end is the running one, and new history entries are expected to
    // refer to it.
    Exec("update times set tilltime = null where times_nr = :t", P({{"t", Variant(Id(900))}}));
    struct Case {
        std::string text, project, stored;
        bool system;
    };
    // Blanks and line breaks are cut at the end only: "Arbeit  \r\n" is stored as "Arbeit", while
    // " Mehrzeilig" keeps its leading blank and the line break inside.
    const std::vector<Case> cases = {
        {"\r\n\r\n", kMain, "", false},
        {"  ", kMain, "", false},
        {"Arbeit  \r\n", kMain, "Arbeit", true},
        {"Ohne Projekt", kEmpty, "", false},
        {" Mehrzeilig\r\nzwei", kMain, " Mehrzeilig\r\nzwei", false},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.text);
        const int before = Count("select count(*) from history");
        EXPECT_TRUE(AddHistoryEntry(fMe, t.project, t.text, t.system, 0, "", "", *C()));
        EXPECT_EQ(Count("select count(*) from history"), before + (t.stored.empty() ? 0 : 1));
        // With no row stored there is nothing to read back.
        if (t.stored.empty()) continue;
        const THLDBParams text = P({{"x", Variant(t.stored)}});
        EXPECT_EQ(Text("select user_nr from history where text = :x", text), kMe);
        // The column is compared only on a database that has it; the same goes for the system
        // flag.
        if (C()->FieldExists("history", "times_nr")) {
            EXPECT_EQ(Text("select times_nr from history where text = :x", text), Id(900));
        }
        if (C()->FieldExists("history", "system")) {
            EXPECT_EQ(Count("select {id system} from history where text = :x", text), t.system ? 1 : 0);
        }
    }
    // A given time entry and user take the place of the running entry and the acting user.
    EXPECT_TRUE(AddHistoryEntry(fMe, kMain, "Für Anna", false, 46000.5, Id(901), kAnna, *C()));
    const THLDBParams anna = P({{"x", Variant(std::string("Für Anna"))}});
    EXPECT_EQ(Text("select user_nr from history where text = :x", anna), kAnna);
    if (C()->FieldExists("history", "times_nr")) {
        EXPECT_EQ(Text("select times_nr from history where text = :x", anna), Id(901));
    }
}

// Client and project are passed empty and come from the task, which lies in kSub and so belongs to
// kClient. The creator is the user of the context passed in, not the one logged in to the program.
TEST_P(TaskHistory, TaskNoteIsTheActingUsersAndTakesClientAndProjectAndCountsNotes) {
    // The note is written under the wait cursor, which ends with it.
    struct TCursor : THLDBInteraction {
        std::vector<std::string> Events;
        // Records the switches in order, so a cursor that was never ended or was set twice would
        // show in the comparison.
        void SetWaitCursor(bool on) override { Events.push_back(on ? "wait" : "end"); }
    };
    auto cursor = std::make_shared<TCursor>();
    HLSetDBInteraction(cursor);
    // Anna writes it, while the program's user is me: the note is hers
    const THLUserContext anna = fStart->Context(kAnna).User.Context();
    const std::string nr = AddTaskNote(anna, "", "", kTask, "Betreff", "Text mit ä", true, *C());
    // Put back before the first assertion, as the recorder is meant for this one call.
    HLSetDBInteraction(nullptr);
    EXPECT_EQ(cursor->Events, (std::vector<std::string>{"wait", "end"}));
    ASSERT_FALSE(nr.empty());
    const THLDBParams key = P({{"n", Variant(nr)}});
    EXPECT_EQ(Text("select project_nr from notes where note_nr = :n", key), kSub);
    EXPECT_EQ(Text("select client_nr from notes where note_nr = :n", key), kClient);
    EXPECT_EQ(Text("select " + std::string("{id Text}") + " from notes where note_nr = :n", key), "Text mit ä");
    // The task was inserted with a count of 0, so 1 shows that the note raised it.
    EXPECT_EQ(TaskText("notecount"), "1");
    EXPECT_EQ(Text("select creator_nr from notes where note_nr = :n", key), kAnna);
    EXPECT_EQ(Text("select lastchangeby_nr from notes where note_nr = :n", key), kAnna);
}

} // namespace hl::test::tasks
