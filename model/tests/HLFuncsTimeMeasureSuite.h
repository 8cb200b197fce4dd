#pragma once
// Starting, pausing and stopping a time measurement and the time-entry operations on a database at the program's
// level.
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsStateTexts.h"
#include "model/HLFuncsProjectOps.h"
#include "model/tests/HLFuncsTimeMeasureFixture.h"

#include <latch>
#include <mutex>
#include <thread>

namespace hl::test::timemeasure {

// --- the figures of a stop ----------------------------------------------------------------------------------------
TEST_P(TimeMeasure, StopFiguresCapRoundAndDropAsTheRulesSay) {
    const TDateTime start = EncodeDateTime(2026, 3, 2, 8, 0, 0);
    // Worked rows: 50 minutes are 5 over 45, so a threshold of 1 raises them to 60, while a
    // threshold of 6 leaves them at 50. With a pause of 5 the net 45 is what gets rounded, and it
    // already fits, so the end stays at 45 + 5 = 50. A pause of 30 in a 30-minute entry would
    // leave nothing, so the pause is dropped and all 30 are booked. The cap of 32000 limits the
    // minutes only; the end stays at 40000.
    const struct {
        const char* Name;
        int StopSeconds, Pause, Mode, Threshold;
        bool Flat, KeepEnd;
        int Minutes, BookedPause;
        bool Discard, Reported, Dropped;
        int StartShift, EndShift; // booked start and end in minutes from the start
    } cases[] = {
        {"59 seconds are discarded", 59, 0, 0, 0, false, false, 0, 0, true, false, false, 0, 0},
        {"one minute is booked", 60, 0, 0, 0, false, false, 1, 0, false, false, false, 0, 1},
        {"10081 minutes are reported and booked", 10081 * 60, 0, 0, 0, false, false, 10081, 0, false, true, false, 0,
         10081},
        {"40000 minutes are capped at 32000", 40000 * 60, 0, 0, 0, false, false, 32000, 0, false, true, false, 0,
         40000},
        {"31999 minutes stay", 31999 * 60, 0, 0, 0, false, false, 31999, 0, false, true, false, 0, 31999},
        {"a pause as long as the entry is dropped", 30 * 60, 30, 0, 0, false, false, 30, 0, false, false, true, 0, 30},
        {"a pause is taken off", 60 * 60, 15, 0, 0, false, false, 45, 15, false, false, false, 0, 60},
        {"rounded up to 15 minutes moves the end", 50 * 60, 0, 4, 1, false, false, 60, 0, false, false, false, 0, 60},
        {"rounded with keep-end moves the start", 50 * 60, 0, 4, 1, false, true, 60, 0, false, false, false, -10, 50},
        {"a remainder under the threshold stays", 50 * 60, 0, 4, 6, false, false, 50, 0, false, false, false, 0, 50},
        {"a flat-rate project is never rounded", 50 * 60, 0, 4, 1, true, false, 50, 0, false, false, false, 0, 50},
        {"rounding counts the pause into the span", 50 * 60, 5, 4, 1, false, false, 45, 5, false, false, false, 0, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A TDateTime is a fraction of a day in a double, so a span of exactly 60 seconds could
        // come out just under a minute. The extra tenth of a second prevents that and still keeps
        // 59 seconds below the limit.
        const TDateTime stop = start + c.StopSeconds / 86400.0 + 0.1 / 86400;
        const THLStopFigures f = HLComputeStopFigures(start, stop, c.Pause, c.Mode, 0, c.Threshold, c.Flat, c.KeepEnd);
        EXPECT_EQ(f.Discard, c.Discard);
        EXPECT_EQ(f.Reported, c.Reported);
        // A discarded entry is not booked, so its other figures mean nothing.
        if (c.Discard) continue;
        EXPECT_EQ(f.Minutes, c.Minutes);
        EXPECT_EQ(f.Pause, c.BookedPause);
        EXPECT_EQ(f.PauseDropped, c.Dropped);
        // The shift is negative when the end is kept: 50 minutes rounded to 60 give a start at -10
        // and an end at 50.
        EXPECT_EQ(DateTimeToMinutesRaw(f.Start - start), c.StartShift);
        EXPECT_EQ(DateTimeToMinutesRaw(f.End - start), c.EndShift);
    }
}

// --- start and stop -----------------------------------------------------------------------------------------------
TEST_P(TimeMeasure, AStartWritesOneRunningEntryAndTheStopBooksIt) {
    ASSERT_TRUE(Start(kSub, kTask));
    ASSERT_EQ(Running(), 1);
    // The number is read from the database and then compared with the session, since both must
    // name the same entry.
    const std::string nr = GetRunningTimesNr(*C(), kMe);
    EXPECT_EQ(fSession.ActiveTimesNr, nr);
    EXPECT_EQ(fSession.ActiveProjectNr, kSub);
    EXPECT_EQ(fSession.ActiveTodoNr, kTask);
    EXPECT_EQ(GetRunningTodoNr(*C(), kMe), kTask);
    EXPECT_EQ(Text("select activeproject_nr from users where user_nr = :u", P({{"u", Variant(kMe)}})), kSub);
    EXPECT_EQ(Count("select taskstate from todo where todo_nr = :t", P({{"t", Variant(kTask)}})), 2);
    Wait(minutes(50));
    ASSERT_TRUE(Stop());
    EXPECT_EQ(Running(), 0);
    // The stop books the same 50 minutes three times: on the entry, on its project and on its
    // task.
    EXPECT_EQ(EntryMinutes(nr), 50);
    EXPECT_EQ(ProjectMinutes(kSub), 50);
    EXPECT_EQ(Count("select minutesneeded from todo where todo_nr = :t", P({{"t", Variant(kTask)}})), 50);
    EXPECT_TRUE(fSession.ActiveTimesNr.empty());
    EXPECT_FALSE(Stop()) << "nothing runs any more";
}

// Starting a new task puts it in progress as any state change does: the task counts as read and, where the user
// keeps a note of each state change, the note names the new state.
TEST_P(TimeMeasure, AStartedTaskChangesItsStateWithItsNote) {
    UserSettings([&](TConfiguration& written) { written.TodoAddNoteOnStateChange = true; });
    // The task is put back to unread and state 0, so that the state 2 and the read date found
    // below can only come from the start.
    Exec("update todo set taskstate = 0, readdate = null where todo_nr = :t", P({{"t", Variant(kTask)}}));
    ASSERT_TRUE(Start(kSub, kTask));
    EXPECT_EQ(Count("select taskstate from todo where todo_nr = :t", P({{"t", Variant(kTask)}})), 2);
    EXPECT_EQ(
        Count("select count(*) from todo where todo_nr = :t and readdate is not null", P({{"t", Variant(kTask)}})), 1);
    EXPECT_EQ(Text("select subject from notes where todo_nr = :t", P({{"t", Variant(kTask)}})),
              HLGetTaskstateText(2, true));
}

// The state change of a started task decides by the user's settings the measurement acts with (his window's, read
// from his settings row), not by the program's, also for a user context that carries none of its own.
TEST_P(TimeMeasure, AStartedTasksNoteFollowsTheSettingsOfTheMeasurement) {
    // The stored row says no note and the window's copy says note, so a note can only come from
    // the settings handed in with the context.
    UserSettings([&](TConfiguration& written) { written.TodoAddNoteOnStateChange = false; });
    TConfiguration window;
    // Reading the row first gives the copy the user's real values; only the one switch then
    // differs.
    ASSERT_TRUE(window.ReadConfig(kMe, C()));
    window.TodoAddNoteOnStateChange = true;
    THLUserContext acting = fMe;
    acting.UserSettings = nullptr;
    Exec("update todo set taskstate = 0 where todo_nr = :t", P({{"t", Variant(kTask)}}));
    THLStartRequest r;
    r.ProjectNr = kSub;
    r.TodoNr = kTask;
    // Ctx() would pass Config(), so the context is put together by hand with the window's
    // settings.
    ASSERT_TRUE(StartProject(THLTimeContext{*C(), acting, window, Sys(), fSession, nullptr}, r));
    EXPECT_EQ(Text("select subject from notes where todo_nr = :t", P({{"t", Variant(kTask)}})),
              HLGetTaskstateText(2, true));
}

TEST_P(TimeMeasure, AnEntryUnderOneMinuteIsDeleted) {
    ASSERT_TRUE(Start(kMain));
    Wait(seconds(59));
    EXPECT_TRUE(Stop());
    // Counts cancelled rows as well: the short entry is really deleted, not marked. The stop still
    // returns true, because the measurement has ended.
    EXPECT_EQ(Count("select count(*) from times"), 0);
    EXPECT_EQ(ProjectMinutes(kMain), 0);
}

TEST_P(TimeMeasure, AStopWhileAStopRunsDoesNothing) {
    ASSERT_TRUE(Start(kMain));
    Wait(minutes(5));
    // Set by hand to stand for a stop that is still under way, for example while one of its
    // dialogs is open.
    fSession.StopInProgress = true;
    EXPECT_FALSE(Stop());
    EXPECT_EQ(Running(), 1);
}

TEST_P(TimeMeasure, StartingAnotherProjectEndsTheRunningEntryAtTheNewStart) {
    ASSERT_TRUE(Start(kMain));
    const std::string first = fSession.ActiveTimesNr;
    Wait(minutes(20));
    // The start stops the running entry itself. Both entries share one point in time, so there is
    // neither a gap nor an overlap between them.
    ASSERT_TRUE(Start(kOther));
    EXPECT_EQ(Running(), 1);
    EXPECT_EQ(EntryMinutes(first), 20);
    EXPECT_EQ(EntryDate("tilltime", first), EntryDate("fromtime", fSession.ActiveTimesNr));
    EXPECT_EQ(fSession.LastActiveProjectNr, kMain);
    // The same project again within the minute: the old entry goes, one runs.
    const std::string second = fSession.ActiveTimesNr;
    // 30 seconds are under the one-minute limit, so the stop inside the next start deletes the
    // entry just as a direct stop does.
    Wait(seconds(30));
    ASSERT_TRUE(Start(kOther));
    EXPECT_EQ(Running(), 1);
    EXPECT_EQ(Count("select count(*) from times where times_nr = :n", P({{"n", Variant(second)}})), 0);
}

TEST_P(TimeMeasure, AnOpenEntryLeftInTheDatabaseIsTakenOver) {
    // Written straight to the table, so the session knows nothing of this entry.
    const std::string left = AddEntry(kMain, At(-5), 0);
    fSession.StopInProgress = true; // the stop of the start cannot run: the open entry stays
    ASSERT_TRUE(Start(kOther));
    fSession.StopInProgress = false;
    // The start succeeds without a second running entry: the session now points to the one found,
    // although another project was asked for.
    EXPECT_EQ(Running(), 1);
    EXPECT_EQ(fSession.ActiveTimesNr, left);
}

TEST_P(TimeMeasure, RefusedStartsLeaveNothingRunning) {
    // Granted for a single row, which shows that a task of a closed project is refused even to a
    // user who holds this right.
    const std::string anyState = "{8CAB763A-5496-4AD5-AAFA-71188D9AD6FF}";
    const struct {
        const char* Name;
        const char* Setup;
        std::string Project, Todo;
        bool Assignments, AnyStateRight, NoRight;
        const char* Caption; // empty: refused without a message
    } cases[] = {
        {"no time account", "update projects set timeaccount = 0 where project_nr = :p", kMain, "", false, false, false,
         "Kein Zeitkonto"},
        {"archived", "update projects set archived = :now where project_nr = :p", kMain, "", false, false, false,
         "Projekt archiviert"},
        {"accounted", "update projects set state = 5 where project_nr = :p", kMain, "", false, false, false,
         "Projekt abgerechnet"},
        {"closed", "update projects set state = 3 where project_nr = :p", kMain, "", false, false, false,
         "Falscher Projektstatus"},
        {"not assigned", "update projects set state = 0 where project_nr = :p", kMain, "", true, false, false,
         "Projekt nicht zugewiesen"},
        {"a task of a closed project even with the right", "update projects set state = 3 where project_nr = :p", kSub,
         kTask, false, true, false, "Falscher Projektstatus"},
        {"a done task", "update todo set donedate = :now where project_nr = :p", kSub, kTask, false, false, false,
         "Aufgabe bereits erledigt"},
        {"tasks only", "update projects set tasksonly = 1 where project_nr = :p", kMain, "", false, false, false,
         "Zeiten nur über Aufgaben buchen"},
        {"tasks only by the main project",
         "update projects set tasksonly = 1 where project_nr = (select parent_project_nr from projects where "
         "project_nr = :p)",
         kSub, "", false, false, false, "Zeiten nur über Aufgaben buchen"},
        {"no time recording right", "update projects set state = 0 where project_nr = :p", kMain, "", false, false,
         true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The rows share one database, so whatever an earlier setup blocked is opened again first.
        // Otherwise a start could be refused for the previous row's reason.
        Exec("update projects set timeaccount = 1, archived = null, state = 0, tasksonly = 0");
        Exec("update todo set donedate = null");
        Exec(c.Setup, P({{"p", Variant(c.Project)}}));
        System([&](TSysConfiguration& written) { written.UseProjectAssignments = c.Assignments; });
        if (c.AnyStateRight) Grant({anyState});
        if (c.NoRight) Withdraw({hlrights::StartProjects});
        // Without this, a caption from an earlier row could satisfy the check, and a silent
        // refusal could not be told from one with a message.
        fDialogs->Captions.clear();
        EXPECT_FALSE(Start(c.Project, c.Todo));
        EXPECT_EQ(Running(), 0);
        if (*c.Caption)
            EXPECT_TRUE(fDialogs->Showed(c.Caption));
        else
            EXPECT_TRUE(fDialogs->Captions.empty());
        // The resets at the top of the loop do not cover rights, so they are put back here. The
        // checks above are EXPECTs, so a failing row still gets this far.
        if (c.AnyStateRight) Withdraw({anyState});
        if (c.NoRight) Grant({hlrights::StartProjects});
    }
}

TEST_P(TimeMeasure, PausesAreTakenOffTheBookedMinutes) {
    // The same call begins a pause and, made again, ends it. Here 10 minutes of work, 15 of pause,
    // 10 of work and 5 of pause make 40 in all, of which 20 are pause and 20 are booked.
    ASSERT_TRUE(Start(kMain));
    const std::string nr = fSession.ActiveTimesNr;
    Wait(minutes(10));
    ASSERT_TRUE(PauseRunningTimestamp(Ctx(), false));
    EXPECT_NE(EntryDate("pausedsince", nr), 0);
    Wait(minutes(15));
    ASSERT_TRUE(PauseRunningTimestamp(Ctx(), false));
    EXPECT_EQ(Stored("select minutespause from times where times_nr = :n", nr), 15);
    // With true as the second argument the call may end a pause but not begin one.
    EXPECT_FALSE(PauseRunningTimestamp(Ctx(), true)) << "end-only without a pause writes nothing";
    Wait(minutes(10));
    ASSERT_TRUE(PauseRunningTimestamp(Ctx(), false));
    Wait(minutes(5)); // a pause in progress ends with the stop
    ASSERT_TRUE(Stop());
    EXPECT_EQ(EntryMinutes(nr), 20);
    EXPECT_EQ(Stored("select minutespause from times where times_nr = :n", nr), 20);
}

TEST_P(TimeMeasure, RetroactiveStartWithRoundingKeepsThePreviousEntrysEnd) {
    ASSERT_TRUE(Start(kRound));
    const std::string first = fSession.ActiveTimesNr;
    Wait(minutes(60));
    // 20 minutes back: the previous entry ran 40 minutes, rounded to 45 with its end kept at the new start.
    fDialogs->Replies = {"90", "20"}; // 90 minutes back lies before the running entry's start: asked again
    THLStartRequest r;
    r.ProjectNr = kOther;
    r.AskRetroactive = true;
    ASSERT_TRUE(StartProject(Ctx(), r));
    EXPECT_TRUE(fDialogs->Showed("Eingabeprüfung"));
    const TDateTime newStart = EntryDate("fromtime", fSession.ActiveTimesNr);
    // In minutes from the first start, now is 60 and the new start is 40. The first entry becomes
    // -5 to 40: its 40 minutes grow to 45, and since its end must meet the new start, its own
    // start moves back by 5.
    EXPECT_EQ(DateTimeToMinutesRaw(TruncToMinute(Now()) - newStart), 20);
    EXPECT_EQ(EntryDate("tilltime", first), newStart);
    EXPECT_EQ(EntryMinutes(first), 45);
    EXPECT_EQ(DateTimeToMinutesRaw(newStart - EntryDate("fromtime", first)), 45);
}

// Where the system forbids starting a project over its estimate, the start is refused with the estimate warning
// that names the project, its estimate and its needed time.
TEST_P(TimeMeasure, AProjectOverItsEstimateIsNotStartedWhereTheSystemSaysSo) {
    Exec("update projects set minutesneeded = 130, minutesestimated = 110 where project_nr = :p",
         P({{"p", Variant(kMain)}}));
    // The counter-check: the figures are already 130 against 110, so only the switch set below can
    // make the difference.
    ASSERT_TRUE(Start(kMain)) << "without the switch the estimate does not block";
    // No time has passed, so this stop deletes the entry and the second start finds nothing
    // running.
    ASSERT_TRUE(Stop());
    System([&](TSysConfiguration& written) { written.ProjectsNoStartOnEstimationExceeded = true; });
    fDialogs->Captions.clear();
    fDialogs->Texts.clear();
    EXPECT_FALSE(Start(kMain));
    EXPECT_EQ(Running(), 0);
    // Has to be an ASSERT, as the lines below read the first text. It also proves that exactly one
    // message came.
    ASSERT_EQ(fDialogs->Captions, std::vector<std::string>{"Projektschätzung überschritten"});
    // An rfind from position 0 that returns 0 is a test for a prefix.
    EXPECT_EQ(fDialogs->Texts[0].rfind("Die Projektschätzung wurde überschritten.\r\rProjekt: ", 0), 0u)
        << fDialogs->Texts[0];
    EXPECT_NE(fDialogs->Texts[0].find("Schätzung: "), std::string::npos);
}

TEST_P(TimeMeasure, CancellingTheRetroactiveQuestionCancelsTheStart) {
    THLStartRequest r;
    r.ProjectNr = kMain;
    // No reply is scripted, so the input dialog cancels.
    r.AskRetroactive = true;
    EXPECT_FALSE(StartProject(Ctx(), r));
    EXPECT_EQ(Running(), 0);
}

// The task's estimate and the minutes of a retroactive start are durations as the user types them.
TEST_P(TimeMeasure, TypedDurationsAreReadAsDurations) {
    UserSettings([&](TConfiguration& written) { written.TodoAskForEstimation = true; });
    // The estimate is cleared so that the 90 found afterwards can only come from the typed text.
    Exec("update todo set minutesestimated = 0 where todo_nr = :t", P({{"t", Variant(kTask)}}));
    fDialogs->Replies = {"1:30"};
    ASSERT_TRUE(Start(kSub, kTask));
    ASSERT_EQ(fDialogs->Inputs.size(), 1u);
    EXPECT_EQ(fDialogs->Inputs[0], "Zeitschätzung für Aufgabe");
    EXPECT_EQ(Count("select minutesestimated from todo where todo_nr = :t", P({{"t", Variant(kTask)}})), 90);
    const std::string first = fSession.ActiveTimesNr;
    Wait(minutes(60));
    // Read as a duration, 0:20 is 20 minutes, as 1:30 was 90 above.
    fDialogs->Replies = {"0:20"};
    THLStartRequest r;
    r.ProjectNr = kOther;
    r.AskRetroactive = true;
    ASSERT_TRUE(StartProject(Ctx(), r));
    const TDateTime newStart = EntryDate("fromtime", fSession.ActiveTimesNr);
    EXPECT_EQ(DateTimeToMinutesRaw(TruncToMinute(Now()) - newStart), 20);
    // Of the 60 minutes that passed, the 20 given to the new entry are gone. kSub has no rounding
    // from the fixture, so 40 stay 40.
    EXPECT_EQ(EntryMinutes(first), 40);
}

TEST_P(TimeMeasure, ARefusedOverlapLeavesTheEntryOpen) {
    UserSettings([&](TConfiguration& written) { written.AvoidOverlappingTimestamps = true; });
    ASSERT_TRUE(Start(kMain));
    // Added before the wait because At counts from now: it covers minutes 10 to 20 of the running
    // entry, which is then stopped at minute 30.
    AddEntry(kOther, At(10), At(20));
    Wait(minutes(30));
    // No refuses the stop and leaves the entry open, so the same stop can be tried again. Yes
    // books it in spite of the overlap.
    fDialogs->Answer = HLDialogIdNo;
    EXPECT_FALSE(Stop());
    EXPECT_EQ(Running(), 1);
    EXPECT_TRUE(fDialogs->Showed("Zeitstempelüberschneidung"));
    fDialogs->Answer = HLDialogIdYes;
    EXPECT_TRUE(Stop());
    EXPECT_EQ(Running(), 0);
}

TEST_P(TimeMeasure, TheStopProjectStartsAfterAStop) {
    UserSettings([&](TConfiguration& written) { written.ActionStartProjectOnStop = kStopProject; });
    ASSERT_TRUE(Start(kMain));
    Wait(minutes(5));
    ASSERT_TRUE(Stop());
    // A stop can therefore leave an entry running, the stop project's own.
    EXPECT_EQ(GetRunningProjectNr(*C(), kMe), kStopProject);
    fDialogs->Answer = HLDialogIdNo;
    EXPECT_FALSE(Stop()) << "stopping the stop project asks first";
    EXPECT_EQ(Running(), 1);
}

// Discarding the stop project's entry asks whether to stop the stop project; No keeps the entry running as it was.
TEST_P(TimeMeasure, ADiscardWhoseStopIsDeclinedKeepsTheEntry) {
    UserSettings([&](TConfiguration& written) { written.ActionStartProjectOnStop = kStopProject; });
    ASSERT_TRUE(Start(kMain));
    Wait(minutes(5));
    ASSERT_TRUE(Stop());
    const std::string stopEntry = GetRunningTimesNr(*C(), kMe);
    ASSERT_EQ(GetRunningProjectNr(*C(), kMe), kStopProject);
    Wait(minutes(5));
    // A discard keeps the row and marks it through storniert, so the mark is counted rather than a
    // missing row.
    const auto cancelled = [&] {
        return Count("select count(*) from times where times_nr = :n and storniert is not null",
                     P({{"n", Variant(stopEntry)}}));
    };
    fDialogs->Answers = {HLDialogIdYes, HLDialogIdNo}; // discard: yes; stop the stop project: no
    EXPECT_FALSE(DiscardRunningTimestamp(Ctx()));
    // The mark must not be written before the second question is answered. Otherwise a No would
    // leave an entry that is running and cancelled at once.
    EXPECT_EQ(cancelled(), 0);
    EXPECT_EQ(GetRunningTimesNr(*C(), kMe), stopEntry);
    fDialogs->Answers = {HLDialogIdYes, HLDialogIdYes};
    EXPECT_TRUE(DiscardRunningTimestamp(Ctx()));
    EXPECT_EQ(cancelled(), 1);
    // Discarding the stop project's own entry does not start the stop project again.
    EXPECT_EQ(Running(), 0);
}

TEST_P(TimeMeasure, TwoStartsAtOnceLeaveOneRunningEntry) {
    std::mutex broadcastMutex;
    // Both threads may announce changes at the same time, so the handler for this test does
    // nothing but take a lock.
    HLSetItemChangedHandler([&](THLItemType, THLItemChangedState, const std::string&, const std::string&) {
        std::lock_guard<std::mutex> lock(broadcastMutex);
    });
    // Each thread works on its own connection, so the two starts meet in the database and not in
    // one connection object.
    auto second = OpenSecond();
    // Which thread comes first is left to chance; several rounds give different orders a chance to
    // occur.
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        THLTimeSession one, two;
        // Holds both threads until the other is ready too, so that the starts really fall
        // together.
        std::latch ready(2);
        bool okOne = false, okTwo = false;
        auto run = [&](THLADConnection& c, THLTimeSession& s, const std::string& project, bool& ok) {
            THLTimeContext ctx{c, fMe, Config(), Sys(), s, nullptr};
            THLStartRequest r;
            r.ProjectNr = project;
            ready.arrive_and_wait();
            ok = StartProject(ctx, r);
        };
        std::thread a([&] { run(*C(), one, kMain, okOne); });
        std::thread b([&] { run(*second, two, kOther, okTwo); });
        // The joins come before the checks, which makes the flags written by the threads readable
        // here without a lock.
        a.join();
        b.join();
        EXPECT_TRUE(okOne);
        EXPECT_TRUE(okTwo);
        // Both starts report success, yet only one entry may stay open, whichever came first.
        EXPECT_EQ(Running(), 1);
        // The entry left running is now over a minute old, and the next round's fresh sessions do
        // not know of it, so they have to deal with it through the database.
        Wait(minutes(3));
    }
}

TEST_P(TimeMeasure, DesktopAlertsTellTheStartAndTheStop) {
    UserSettings([&](TConfiguration& written) { written.UseBalloonHint = true; });
    ASSERT_TRUE(Start(kRound));
    Wait(minutes(50));
    ASSERT_TRUE(Stop());
    // One alert each for the start and the stop. kRound turns the 50 minutes into 60, which the
    // second text has to mention.
    ASSERT_EQ(fServices->Alerts.size(), 2u);
    EXPECT_EQ(fServices->Alerts[0].rfind("Projekt gestartet \"", 0), 0u) << fServices->Alerts[0];
    EXPECT_NE(fServices->Alerts[1].find("= 60 Minuten. (automatisch gerundet)"), std::string::npos)
        << fServices->Alerts[1];
    ASSERT_TRUE(Start(kMain));
    Wait(seconds(30));
    ASSERT_TRUE(Stop());
    EXPECT_NE(fServices->Alerts.back().find("weniger als 1 Minute"), std::string::npos);
}

TEST_P(TimeMeasure, WithAPauseProjectAPauseStartsItAndEndsIt) {
    UserSettings([&](TConfiguration& written) { written.ActionStartProjectOnPause = kStopProject; });
    ASSERT_TRUE(Start(kMain));
    Wait(minutes(10));
    EXPECT_FALSE(PauseRunningTimestamp(Ctx(), true)) << "end-only does nothing";
    // False does not mean a failure here: no pause is put on an entry, the measurement switches to
    // the pause project instead. The running project tells whether it worked.
    EXPECT_FALSE(PauseRunningTimestamp(Ctx(), false));
    EXPECT_EQ(GetRunningProjectNr(*C(), kMe), kStopProject) << "the pause project runs";
    Wait(minutes(5));
    EXPECT_FALSE(PauseRunningTimestamp(Ctx(), false));
    EXPECT_EQ(GetRunningProjectNr(*C(), kMe), kMain) << "what ran before runs again";
    EXPECT_EQ(Running(), 1);
}

// --- corrections and the quick start ------------------------------------------------------------------------------
TEST_P(TimeMeasure, CorrectionsOfTheRunningEntry) {
    ASSERT_TRUE(Start(kMain));
    const std::string nr = fSession.ActiveTimesNr;
    Wait(minutes(40));
    // The entry is 40 minutes old, so At(-60) lies 20 minutes before its start and is refused,
    // while At(-10) leaves 30 minutes.
    EXPECT_FALSE(ShortenRunningTimestamp(Ctx(), At(-60))) << "an end before the start";
    EXPECT_TRUE(fDialogs->Showed("Zeitstempel kürzen"));
    ASSERT_TRUE(ShortenRunningTimestamp(Ctx(), At(-10)));
    EXPECT_EQ(EntryMinutes(nr), 30);

    ASSERT_TRUE(Start(kSub, kTask));
    const std::string second = fSession.ActiveTimesNr;
    Wait(minutes(25));
    ASSERT_TRUE(RebookRunningTimestamp(Ctx(), kOther));
    EXPECT_EQ(Text("select project_nr from times where times_nr = :n", P({{"n", Variant(second)}})), kOther);
    // kSub and the task end at 0 and kOther at 25, so no minute is counted twice or left behind on
    // the old task.
    EXPECT_EQ(ProjectMinutes(kSub), 0) << "the minutes move with the entry";
    EXPECT_EQ(ProjectMinutes(kOther), 25);
    EXPECT_EQ(Count("select minutesneeded from todo where todo_nr = :t", P({{"t", Variant(kTask)}})), 0);
    EXPECT_EQ(Running(), 0);
}

TEST_P(TimeMeasure, AnotherUsersRunningEntryIsStoppedAtAValidEnd) {
    const std::string nr = AddEntry(kMain, At(-30), 0, kAnna);
    // Anna's entry began 30 minutes ago, so an end 40 minutes ago is refused and her entry goes
    // on. An end at now books 30 minutes.
    EXPECT_FALSE(StopOtherUsersTimestamp(Ctx(), nr, At(-40)));
    EXPECT_TRUE(fDialogs->Showed("Eingabeprüfung"));
    EXPECT_EQ(Running(kAnna), 1);
    ASSERT_TRUE(StopOtherUsersTimestamp(Ctx(), nr, At(0)));
    EXPECT_EQ(Running(kAnna), 0);
    EXPECT_EQ(EntryMinutes(nr), 30);
    EXPECT_TRUE(fSession.ActiveTimesNr.empty()) << "the acting user's session is not touched";
}

// The end asked after the question comes again while it lies before the start; a cancelled end stops nothing.
TEST_P(TimeMeasure, AnotherUsersRunningEntryAsksTheEndUntilItIsAfterTheStart) {
    const struct {
        const char* Name;
        std::vector<int> Ends; // minutes from now, one per asking; the asking after the last is cancelled
        bool Stopped;
        int Asked;
    } cases[] = {
        {"before the start, then now", {-40, 0}, true, 2},
        {"cancelled", {}, false, 1},
        {"before the start, then cancelled", {-40}, false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A cancelled row leaves Anna's entry open; without the delete the next row would count
        // two.
        Exec("delete from times where user_nr = :u", P({{"u", Variant(kAnna)}}));
        const std::string nr = AddEntry(kMain, At(-30), 0, kAnna);
        fDialogs->Captions.clear();
        int asked = 0;
        std::vector<TDateTime> starts;
        const bool stopped = StopOtherUsersTimestamp(Ctx(), nr, [&](TDateTime start, TDateTime& end) {
            starts.push_back(start);
            // The cancelled asking counts too, so a single end of -40 gives two askings: one too
            // early, one cancelled.
            if (asked >= static_cast<int>(c.Ends.size())) {
                ++asked;
                return false;
            }
            end = At(c.Ends[asked++]);
            return true;
        });
        EXPECT_EQ(stopped, c.Stopped);
        EXPECT_EQ(asked, c.Asked);
        EXPECT_TRUE(fDialogs->Showed("Fremden Zeitstempel abschließen")) << "asked first";
        // Each row that gives an end begins with -40, before the start at -30, so the message is
        // expected exactly when there are ends.
        EXPECT_EQ(fDialogs->Showed("Eingabeprüfung"), !c.Ends.empty());
        // One second of tolerance, as the time is a floating-point value that has been through the
        // database.
        for (TDateTime start : starts) EXPECT_NEAR(start, At(-30), 1.0 / 86400) << "the entry's start is shown";
        EXPECT_EQ(Running(kAnna), c.Stopped ? 0 : 1);
        if (c.Stopped) {
            EXPECT_EQ(EntryMinutes(nr), 30);
        }
    }
}

TEST_P(TimeMeasure, AQuickStartUnderAMinuteLeavesNoProject) {
    Grant({hlrights::CreateProject});
    UserSettings([&](TConfiguration& written) { written.QuickStartActive = false; });
    EXPECT_FALSE(StartQuickStartProject(Ctx(), kClient)) << "quick start is off";
    UserSettings([&](TConfiguration& written) { written.QuickStartActive = true; });
    ASSERT_TRUE(StartQuickStartProject(Ctx(), kClient));
    EXPECT_TRUE(fSession.QuickStartRunning);
    const std::string project = fSession.ActiveProjectNr;
    EXPECT_EQ(Text("select projectname from projects where project_nr = :p", P({{"p", Variant(project)}}))
                  .rfind("Schnellstart ", 0),
              0u);
    Wait(seconds(59));
    ASSERT_TRUE(Stop());
    // The project made for the quick start has to go along with its discarded entry. Leaving out
    // cancelled rows means a cancelled project counts as gone.
    EXPECT_EQ(Count("select count(*) from projects where project_nr = :p and storniert is null",
                    P({{"p", Variant(project)}})),
              0);
    EXPECT_FALSE(fSession.QuickStartRunning);
}

// --- time-entry operations ----------------------------------------------------------------------------------------
TEST_P(TimeMeasure, OverlapsAgainstTheUsersOtherEntries) {
    const TDateTime day = EncodeDate(2026, 3, 3);
    // The tested span is 10:00 to 11:00 on this day. Entries that only touch it, ending at 10:00
    // or starting at 11:00, do not overlap.
    auto hm = [&](int h, int m) { return day + EncodeTime(h, m, 0); };
    const struct {
        const char* Name;
        TDateTime From, Till; // the existing entry; till 0: open
        bool Overlaps;
    } cases[] = {
        {"10:30-12:00 overlaps", hm(10, 30), hm(12, 0), true},
        {"11:00-12:00 does not", hm(11, 0), hm(12, 0), false},
        {"09:00-10:00 does not", hm(9, 0), hm(10, 0), false},
        {"09:00-13:00 surrounds", hm(9, 0), hm(13, 0), true},
        {"10:15-10:45 lies inside", hm(10, 15), hm(10, 45), true},
        {"an open entry never overlaps", hm(10, 30), 0, false},
    };
    // With the check on and every question answered No, an overlap makes the check return false.
    UserSettings([&](TConfiguration& written) { written.AvoidOverlappingTimestamps = true; });
    fDialogs->Answer = HLDialogIdNo;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Exec("delete from times");
        AddEntry(kMain, c.From, c.Till);
        AddEntry(kMain, hm(10, 30), hm(12, 0), kAnna); // another user's entry never counts
        // The end comes before the start in these calls: 11:00 first, then 10:00.
        EXPECT_EQ(CountOverlappingTimestamps(*C(), kMe, "", hm(11, 0), hm(10, 0)), c.Overlaps ? 1 : 0);
        EXPECT_EQ(CheckTimestampOverlap(*C(), Config(), nullptr, kMe, "", false, hm(11, 0), hm(10, 0)), !c.Overlaps);
    }
    UserSettings([&](TConfiguration& written) { written.AvoidOverlappingTimestamps = false; });
    EXPECT_TRUE(CheckTimestampOverlap(*C(), Config(), nullptr, kMe, "", false, hm(11, 0), hm(10, 0)));
}

TEST_P(TimeMeasure, CancellingAnEntryTwiceSubtractsItsMinutesOnce) {
    Exec("update projects set minutesneeded = 100 where project_nr = :p", P({{"p", Variant(kMain)}}));
    const std::string nr = AddEntry(kMain, At(-60), At(-30));
    // AddEntry stores 0 minutes, so the 30 to be subtracted are written here. The first cancel
    // takes 100 down to 70, and the second must leave it there.
    Exec("update times set minutesneeded = 30 where times_nr = :n", P({{"n", Variant(nr)}}));
    EXPECT_TRUE(CancelTimestamp(*C(), fMe, Sys(), nr));
    EXPECT_FALSE(CancelTimestamp(*C(), fMe, Sys(), nr));
    EXPECT_EQ(ProjectMinutes(kMain), 70);
    EXPECT_EQ(Text("select storniertvon_nr from times where times_nr = :n", P({{"n", Variant(nr)}})), kMe);
    Withdraw({hlrights::DeleteTimestamps});
    const std::string other = AddEntry(kMain, At(-20), At(-10));
    EXPECT_FALSE(CancelTimestamp(*C(), fMe, Sys(), other));
    EXPECT_FALSE(CancelTimestamp(*C(), fMe, Sys(), "{x}' or '1'='1"));
    // Entries leaves out cancelled rows: the first entry no longer counts, and the one whose
    // cancelling was refused still does.
    EXPECT_EQ(Entries(), 1);
}

TEST_P(TimeMeasure, ACopyToAnotherDayKeepsTheTimesOfDay) {
    const TDateTime monday = EncodeDate(2026, 3, 2), wednesday = EncodeDate(2026, 3, 4);
    const std::string nr = AddEntry(kMain, monday + EncodeTime(9, 0, 0), monday + EncodeTime(17, 0, 0));
    Exec("update times set bookingarchive_nr = :b, comment = 'Aufbau' where times_nr = :n",
         P({{"n", Variant(nr)}, {"b", Variant(Id(900))}}));
    // The added 0.3 is a time of day, 07:12. It must not show in the copy, which takes only the
    // date from this argument.
    const std::string copy = CopyTimestampToDate(*C(), fMe, nr, wednesday + 0.3);
    ASSERT_FALSE(copy.empty());
    EXPECT_NE(copy, nr);
    EXPECT_EQ(EntryDate("fromtime", copy), wednesday + EncodeTime(9, 0, 0));
    EXPECT_EQ(EntryDate("tilltime", copy), wednesday + EncodeTime(17, 0, 0));
    // The original is set to belong to a booking archive. The copy starts outside of it but keeps
    // the comment.
    EXPECT_EQ(Text("select bookingarchive_nr from times where times_nr = :n", P({{"n", Variant(copy)}})),
              std::string(HLEmptyGuid));
    EXPECT_EQ(Text("select comment from times where times_nr = :n", P({{"n", Variant(copy)}})), "Aufbau");
    const std::string toAnna = CopyTimestampToUser(*C(), fMe, nr, kAnna);
    EXPECT_EQ(Text("select user_nr from times where times_nr = :n", P({{"n", Variant(toAnna)}})), kAnna);
    Exec("update projects set state = 3 where project_nr = :p", P({{"p", Variant(kMain)}}));
    EXPECT_TRUE(CopyTimestampToDate(*C(), fMe, nr, wednesday).empty()) << "a closed project takes no copies";
}

TEST_P(TimeMeasure, AnEntryAddedAfterwardsCountsInTheTotals) {
    THLAfterwardsEntry e;
    e.ProjectNr = kSub;
    e.TodoNr = kTask;
    e.Start = At(-90);
    e.End = At(-30);
    e.Pause = 10;
    const std::string nr = AddTimestampAfterwards(*C(), fMe, Sys(), e);
    ASSERT_FALSE(nr.empty());
    // 60 minutes from start to end less the pause of 10.
    EXPECT_EQ(EntryMinutes(nr), 50);
    EXPECT_EQ(ProjectMinutes(kSub), 50);
    Exec("update projects set accountmode = 0 where project_nr = :p", P({{"p", Variant(kOther)}}));
    e.ProjectNr = kOther;
    // The task belongs to kSub, so it must not go along to the other project.
    e.TodoNr.clear();
    const std::string unbilled = AddTimestampAfterwards(*C(), fMe, Sys(), e);
    // State 1 marks an entry that is not billed; it follows from the project's account mode 0.
    EXPECT_EQ(Stored("select state from times where times_nr = :n", unbilled), 1);
    e.End = e.Start;
    EXPECT_TRUE(AddTimestampAfterwards(*C(), fMe, Sys(), e).empty()) << "an end not after the start";
}

TEST_P(TimeMeasure, MovingAnEntryToAnotherProjectClearsItsTask) {
    const std::string nr = AddEntry(kSub, At(-60), At(-30));
    Exec("update times set todo_nr = :t where times_nr = :n", P({{"t", Variant(kTask)}, {"n", Variant(nr)}}));
    // Setting the project the entry already has must leave its task alone; only a real change
    // clears it.
    EXPECT_TRUE(SetTimestampProject(*C(), nr, kSub));
    EXPECT_EQ(Text("select todo_nr from times where times_nr = :n", P({{"n", Variant(nr)}})), kTask);
    EXPECT_TRUE(SetTimestampProject(*C(), nr, kOther));
    EXPECT_EQ(Text("select todo_nr from times where times_nr = :n", P({{"n", Variant(nr)}})), std::string(HLEmptyGuid));
    EXPECT_FALSE(SetTimestampProject(*C(), Id(999), kOther));
    EXPECT_TRUE(SetTimestampEnd(*C(), nr, At(0)));
    // Setting the end works out the minutes anew: the start lies 60 minutes back and the end is
    // now. Before that the row held 0.
    EXPECT_EQ(EntryMinutes(nr), 60);
}

// --- amounts ------------------------------------------------------------------------------------------------------
TEST(TimestampAmounts, PricesFromTheProjectsAndTheUsersSettings) {
    // For 50 minutes the external amount is 50 / 15 * 20 = 66.6667. Round mode 1 raises the
    // minutes to 60, four units, so 80. Round mode 2 keeps the minutes and raises the amount to
    // the next multiple of 20, again 80. The internal cost is 50 / 60 * 30 = 25 and ignores
    // rounding.
    THLPriceSettings own;
    own.BillingUnitP = 15;
    own.PricePerBillingUnitP = Currency::FromInt(20);
    own.BillingUnitUser = 0; // counts as 60
    own.PricePerBillingUnitInternalUser = Currency::FromInt(30);
    const struct {
        const char* Name;
        int Minutes, Accountmode, State, Roundmode;
        int BookedMinutes;
        const char* External;
        const char* Internal;
    } cases[] = {
        {"rounded up to the unit (the cost of the minutes worked)", 50, 2, 0, 1, 60, "80", "25"},
        {"not rounded", 50, 2, 0, 0, 50, "66.6667", "25"},
        {"an entry not billed has a cost only", 50, 2, 1, 0, 50, "0", "25"},
        {"account mode 1 costs only", 50, 1, 0, 1, 50, "0", "25"},
        {"account mode 0 is worth nothing", 50, 0, 0, 1, 50, "0", "0"},
        {"the amount rounded up to the price", 50, 2, 0, 2, 50, "80", "25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The call changes the minutes passed in, so a copy is handed over and checked against
        // BookedMinutes.
        int minutes = c.Minutes;
        const THLTimestampAmounts a = CalcTimestampPrices(minutes, c.Accountmode, c.State, c.Roundmode, own);
        EXPECT_EQ(minutes, c.BookedMinutes);
        EXPECT_EQ(a.External, Currency::FromDouble(std::stod(c.External)));
        EXPECT_EQ(a.Internal, Currency::FromDouble(std::stod(c.Internal)));
    }
    THLPriceSettings user = own;
    // This value chooses where the unit comes from: 2 takes the user's 30; 1, with GetPriceFromMP
    // at 0, takes BillingUnitMP's 10; 4 takes none of those set here and gives 60.
    user.GetPriceFromP = 2;
    user.BillingUnitUser = 30;
    user.PricePerBillingUnitUser = Currency::FromInt(50);
    EXPECT_EQ(GetTimestampUnitPrices(2, user).BillingUnit, 30);
    user.GetPriceFromP = 1;
    user.GetPriceFromMP = 0;
    user.BillingUnitMP = 10;
    EXPECT_EQ(GetTimestampUnitPrices(2, user).BillingUnit, 10);
    user.GetPriceFromP = 4;
    EXPECT_EQ(GetTimestampUnitPrices(2, user).BillingUnit, 60);
    // Account mode 1 has no external price, in line with the external 0 of its row above.
    EXPECT_EQ(GetTimestampUnitPrices(1, own).Price, Currency());
}

} // namespace hl::test::timemeasure
