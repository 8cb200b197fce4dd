#pragma once
// The desktop's dialogs around a time measurement: the history and time-entry dialogs after a start and at a stop
// by the project's modes, the progress check, the split of the running entry, the screen lock on a pause and the
// question after an idle pause.
#include "data/HLDBRightNames.h"
#include "model/tests/HLFuncsTimeMeasureFixture.h"

namespace hl::test::timemeasure {

// Records what the time measurement opened; the time-entry dialog lets minutes pass while it is open.
class TMeasureDialogs : public THLTimeMeasureDialogs {
public:
    // The key checks are EXPECTs inside the callback: an empty key fails the running test, but the
    // measurement goes on.
    bool ShowHistoryEdit(THLDialogOwner, const std::string& projectNr, const std::string& timesNr,
                         const std::string& text, bool atStart) override {
        Opened.push_back("history " + text);
        HistoryAtStart.push_back(atStart);
        EXPECT_FALSE(projectNr.empty());
        EXPECT_FALSE(timesNr.empty());
        return true;
    }
    bool ShowTimeEdit(THLDialogOwner, const std::string& timesNr, const std::string& text) override {
        Opened.push_back("entry " + text);
        EXPECT_FALSE(timesNr.empty());
        // Moves the test clock instead of waiting, so the caller finds a later time when the
        // dialog returns. With OpenFor 0 no time passes.
        Clock::Advance(duration_cast<milliseconds>(minutes(OpenFor)));
        return true;
    }
    bool IsActiveForm(THLTimeMeasureDialog dialog) override { return dialog == Active; }
    bool CheckProjectProgress(THLDialogOwner, const std::string& projectNr) override {
        Opened.push_back("progress");
        EXPECT_FALSE(projectNr.empty());
        return true;
    }
    // Only makes up a key for the second part and writes no row. On a cancel the key is empty and
    // the result false.
    bool SplitTimestamp(THLDialogOwner, const std::string& timesNr, std::string& newTimesNr) override {
        Opened.push_back("split");
        newTimesNr = Split ? CreateGUIDString() : std::string();
        EXPECT_FALSE(timesNr.empty());
        return Split;
    }
    // An empty Picked plays the user who closes the picker. PickerClient keeps the client of the
    // latest call and is not reset between cases.
    bool PickProject(THLDialogOwner, const std::string& caption, const std::string&, const std::string& clientNr,
                     std::string& projectNr) override {
        Opened.push_back("picker " + caption);
        PickerClient = clientNr;
        projectNr = Picked;
        return !Picked.empty();
    }
    bool PickClient(THLDialogOwner, const std::string& caption, const std::string&, std::string& clientNr) override {
        Opened.push_back("client " + caption);
        clientNr = PickedClient;
        return !PickedClient.empty();
    }
    void LockWorkstation() override { ++Locks; }

    // Openings in the order they happened, each with its text or caption, so comparing the list
    // checks order and number as well.
    std::vector<std::string> Opened;
    int OpenFor = 0; // minutes the time-entry dialog stays open
    // -1 stands for no dialog, so IsActiveForm says false until a test names one.
    THLTimeMeasureDialog Active = static_cast<THLTimeMeasureDialog>(-1);
    bool Split = true;
    std::string Picked, PickedClient, PickerClient;
    // One flag per history dialog, in the order of opening.
    std::vector<bool> HistoryAtStart;
    int Locks = 0;
};

class TimeMeasureDialogs : public TimeMeasure {
protected:
    void SetUp() override {
        TimeMeasure::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function. Without this check
        // the rights would be granted on a database that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        Grant({hlrights::NewHistory});
        fMeasure = std::make_shared<TMeasureDialogs>();
        HLSetTimeMeasureDialogs(fMeasure);
    }
    void TearDown() override {
        // The registration outlives the fixture, so it is taken back before the base tears down.
        // GoogleTest also calls this after a skipped set-up, when fMeasure is still null; nothing
        // here uses it.
        HLSetTimeMeasureDialogs(nullptr);
        TimeMeasure::TearDown();
    }
    // The two texts are fixed and come back in the log, for example as "history Besprechung",
    // which shows that the dialog got the project's text.
    void Modes(int history, int stamp) {
        Exec("update projects set addhistorymode = :h, addtimestampmode = :s, addhistorytext = 'Besprechung', "
             "addtimestamptext = 'Kundentermin' where project_nr = :p",
             P({{"h", Variant(history)}, {"s", Variant(stamp)}, {"p", Variant(kMain)}}));
    }
    std::shared_ptr<TMeasureDialogs> fMeasure;
};

TEST_P(TimeMeasureDialogs, TheProjectsModesOpenTheRecordDialogsAtStartAndStop) {
    struct TCase {
        int History, Stamp, UserHistory, UserStamp;
        std::vector<std::string> AtStart, AtStop;
    };
    // As the rows show, 1 opens at the start, 2 at the stop and 3 at both, with the history before
    // the time entry. 6 hands the choice to the user's setting: with 6/6 and user 1/2 the history
    // opens at the start and the entry at the stop. User 0 then opens nothing.
    const std::vector<TCase> cases = {
        {0, 0, 0, 0, {}, {}},
        {1, 0, 0, 0, {"history Besprechung"}, {}},
        {0, 1, 0, 0, {"entry Kundentermin"}, {}},
        {2, 2, 0, 0, {}, {"history Besprechung", "entry Kundentermin"}},
        {3, 3, 0, 0, {"history Besprechung", "entry Kundentermin"}, {"history Besprechung", "entry Kundentermin"}},
        {4, 5, 0, 0, {}, {}}, // the automatic texts open nothing
        {6, 6, 1, 2, {"history Besprechung"}, {"entry Kundentermin"}},
        {6, 6, 0, 0, {}, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "modes " << c.History << "/" << c.Stamp << " user " << c.UserHistory << "/"
                                        << c.UserStamp);
        Modes(c.History, c.Stamp);
        UserSettings([&](TConfiguration& written) {
            written.AddHistoryMode = static_cast<decltype(TConfiguration::AddHistoryMode)>(c.UserHistory);
        });
        UserSettings([&](TConfiguration& written) {
            written.AddTimestampMode = static_cast<decltype(TConfiguration::AddTimestampMode)>(c.UserStamp);
        });
        fMeasure->Opened.clear();
        fMeasure->HistoryAtStart.clear();
        ASSERT_TRUE(Start(kMain));
        EXPECT_EQ(fMeasure->Opened, c.AtStart);
        // Keeps the flags of the start. HistoryAtStart is not cleared before the stop, so its
        // flags follow behind: mode 3 gives true, false, and the second loop begins at index 1.
        const std::vector<bool> atStart = fMeasure->HistoryAtStart;
        fMeasure->Opened.clear();
        Wait(minutes(5));
        ASSERT_TRUE(Stop());
        EXPECT_EQ(fMeasure->Opened, c.AtStop);
        for (const bool start : atStart) EXPECT_TRUE(start) << "the history dialog of the start says so";
        for (std::size_t i = atStart.size(); i < fMeasure->HistoryAtStart.size(); ++i)
            EXPECT_FALSE(fMeasure->HistoryAtStart[i]) << "the history dialog of the stop says so";
    }
}

// Each case starts a new quick-start project, lets it run for 20 minutes and stops it. The stop
// then asks or acts by the user's setting, and the rows show what became of entry and project.
TEST_P(TimeMeasureDialogs, StoppingAQuickStartProjectDoesWhatItsActionSays) {
    const std::string otherClient = Id(11);
    TDataBuilder(C()).Client().Key(otherClient).Name("Zweitkunde").Insert();
    Grant({hlrights::CreateProject, hlrights::DeleteTimestamps});
    UserSettings([&](TConfiguration& written) { written.QuickStartActive = true; });
    // The buttons count up from the first custom id, so these numbers depend on their order in the
    // question.
    const int transfer = HLDialogIdFirstCustom, discard = HLDialogIdFirstCustom + 1, move = HLDialogIdFirstCustom + 2,
              nothing = HLDialogIdFirstCustom + 3;
    struct TCase {
        const char* Name;
        THLQuickStartAction Action;
        std::deque<int> Answers; // the quick-start question (when asked)
        std::string Picked, PickedClient;
        std::deque<std::string> Names;
        std::vector<std::string> Opened; // the pickers
        bool Asked;
        bool EntryOnTarget, EntryCancelled, ProjectCancelled;
        std::string Client, NewName; // of the quick-start project afterwards (empty name: the old one)
    };
    // A transfer or discard also cancels the quick-start project; a picker closed without a choice
    // leaves everything as it was. Typed names are trimmed, a blank one keeps the old name, and an
    // apostrophe is stored as a double quote.
    const std::vector<TCase> cases = {
        {"no action", hlqsNone, {}, "", "", {}, {}, false, false, false, false, kClient, ""},
        {"asked, nothing", hlqsOpenMenu, {nothing}, "", "", {}, {}, true, false, false, false, kClient, ""},
        {"asked, closed", hlqsOpenMenu, {-1}, "", "", {}, {}, true, false, false, false, kClient, ""},
        {"asked, transfer",
         hlqsOpenMenu,
         {transfer},
         kOther,
         "",
         {},
         {"picker Zeitstempel übertragen"},
         true,
         true,
         false,
         true,
         kClient,
         ""},
        {"asked, transfer cancelled",
         hlqsOpenMenu,
         {transfer},
         "",
         "",
         {},
         {"picker Zeitstempel übertragen"},
         true,
         false,
         false,
         false,
         kClient,
         ""},
        {"asked, discard", hlqsOpenMenu, {discard}, "", "", {}, {}, true, false, true, true, kClient, ""},
        {"asked, move and name",
         hlqsOpenMenu,
         {move},
         "",
         otherClient,
         {"Kunde's Dach"},
         {"client Projekt zu Kunde verschieben"},
         true,
         false,
         false,
         false,
         otherClient,
         "Kunde\"s Dach"},
        {"name only",
         hlqsQueryProjectname,
         {},
         "",
         "",
         {"  Dachrinne  "},
         {},
         false,
         false,
         false,
         false,
         kClient,
         "Dachrinne"},
        {"name left blank", hlqsQueryProjectname, {}, "", "", {"   "}, {}, false, false, false, false, kClient, ""},
        {"move without asking",
         hlqsMoveProjectToClient,
         {},
         "",
         otherClient,
         {},
         {"client Projekt zu Kunde verschieben"},
         false,
         false,
         false,
         false,
         otherClient,
         ""},
        {"transfer without asking",
         hlqsMoveTimestampToProject,
         {},
         kOther,
         "",
         {},
         {"picker Zeitstempel übertragen"},
         false,
         true,
         false,
         true,
         kClient,
         ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        UserSettings([&](TConfiguration& written) { written.QuickStartAction = c.Action; });
        ASSERT_TRUE(StartQuickStartProject(Ctx(), kClient));
        // Both keys are taken while the project runs, because the checks after the stop need them.
        const std::string project = fSession.ActiveProjectNr, nr = fSession.ActiveTimesNr;
        const std::string name =
            Text("select projectname from projects where project_nr = :p", P({{"p", Variant(project)}}));
        // Two cases transfer to kOther and their minutes stay there, so only the difference is
        // compared: 20 after a transfer, otherwise 0.
        const int before = ProjectMinutes(kOther);
        Wait(minutes(20));
        // Cleared and filled after the start, so that what is asked and answered below belongs to
        // the stop.
        fDialogs->Captions.clear();
        fDialogs->Answers = c.Answers;
        fDialogs->Replies = c.Names;
        fMeasure->Opened.clear();
        fMeasure->Picked = c.Picked;
        fMeasure->PickedClient = c.PickedClient;
        ASSERT_TRUE(Stop());
        EXPECT_EQ(fDialogs->Showed("Schnellstartprojekt"), c.Asked);
        EXPECT_EQ(fMeasure->Opened, c.Opened);
        // Checked only when a project was picked, since PickerClient may still hold the value of
        // an earlier case.
        if (!c.Picked.empty()) {
            EXPECT_EQ(fMeasure->PickerClient, kClient) << "the project's client first";
        }
        EXPECT_EQ(Count("select count(*) from times where times_nr = :n and project_nr = :p",
                        P({{"n", Variant(nr)}, {"p", Variant(kOther)}})),
                  c.EntryOnTarget ? 1 : 0);
        EXPECT_EQ(ProjectMinutes(kOther) - before, c.EntryOnTarget ? 20 : 0) << "the minutes move with the entry";
        EXPECT_EQ(Stored("select count(*) from times where times_nr = :n and storniert is not null", nr),
                  c.EntryCancelled ? 1 : 0);
        EXPECT_EQ(Stored("select count(*) from projects where project_nr = :n and storniert is not null", project),
                  c.ProjectCancelled ? 1 : 0);
        EXPECT_EQ(Text("select client_nr from projects where project_nr = :p", P({{"p", Variant(project)}})), c.Client);
        EXPECT_EQ(Text("select projectname from projects where project_nr = :p", P({{"p", Variant(project)}})),
                  c.NewName.empty() ? name : c.NewName);
        // The flag must be gone in every case, also when the question was closed without an
        // answer.
        EXPECT_FALSE(fSession.QuickStartRunning);
    }
}

TEST_P(TimeMeasureDialogs, DialogsStayClosedWhereTheRulesSaySo) {
    // Mode 3 would open both dialogs at start and stop, so each empty log below comes from the
    // rule being tested.
    Modes(3, 3);
    Withdraw({hlrights::NewHistory});
    THLStartRequest r;
    r.ProjectNr = kMain;
    // The missing right holds back the history dialog and the comment the time-entry dialog;
    // neither alone would keep the log empty.
    r.Comment = "schon kommentiert";
    ASSERT_TRUE(StartProject(Ctx(), r));
    EXPECT_TRUE(fMeasure->Opened.empty()) << "no history right, a comment given";
    Grant({hlrights::NewHistory});
    // Stays set until the end of the test. The time-entry dialog is not affected, so the later
    // checks still have one that could open.
    fMeasure->Active = THLTimeMeasureDialog::HistoryEdit;
    Wait(minutes(5));
    ASSERT_TRUE(Stop());
    EXPECT_EQ(fMeasure->Opened, std::vector<std::string>{"entry Kundentermin"}) << "the history dialog is open";
    fMeasure->Opened.clear();
    fSession.NoDialogs = true;
    ASSERT_TRUE(Start(kMain));
    Wait(minutes(5));
    ASSERT_TRUE(Stop());
    EXPECT_TRUE(fMeasure->Opened.empty()) << "the no-dialog switch";
    // Switched off again so that the automatic pause is the only new reason in the last check.
    fSession.NoDialogs = false;
    fSession.AutoPauseActive = true;
    ASSERT_TRUE(Start(kMain));
    EXPECT_TRUE(fMeasure->Opened.empty()) << "while the automatic pause acts";
}

TEST_P(TimeMeasureDialogs, ADialogAtTheStopMovesTheStopTimeUnlessTheEndIsKept) {
    // Opens the time-entry dialog at the stop only, so the 7 minutes cannot fall into the start.
    Modes(0, 2);
    fMeasure->OpenFor = 7;
    for (const bool keepEnd : {false, true}) {
        SCOPED_TRACE(keepEnd);
        ASSERT_TRUE(Start(kMain));
        const std::string nr = fSession.ActiveTimesNr;
        Wait(minutes(30));
        // The stop is asked for 10 minutes back, 20 minutes after the start. With KeepEnd the
        // entry has these 20 minutes. Without it the entry ends when the dialog closes: 30 minutes
        // waited plus 7 open make 37, not 20 plus 7.
        TDateTime stop = At(-10);
        THLStopOptions o;
        o.KeepEnd = keepEnd;
        ASSERT_TRUE(HLBLProjectStop(Ctx(), stop, o));
        EXPECT_EQ(EntryMinutes(nr), keepEnd ? 20 : 37) << "the dialog was open for 7 minutes";
    }
}

// Two conditions must meet: the project's progress mode and the user's reminder setting. The loop
// varies the setting; the last part varies the project.
TEST_P(TimeMeasureDialogs, TheProgressCheckFollowsTheStopOfAProjectThatAsksForIt) {
    Exec("update projects set progressmode = 1 where project_nr = :p", P({{"p", Variant(kMain)}}));
    for (const bool reminder : {false, true}) {
        UserSettings([&](TConfiguration& written) { written.ProgressReminder = reminder; });
        fMeasure->Opened.clear();
        ASSERT_TRUE(Start(kMain));
        Wait(minutes(5));
        ASSERT_TRUE(Stop());
        EXPECT_EQ(fMeasure->Opened.size(), reminder ? 1u : 0u);
    }
    fMeasure->Opened.clear();
    // The reminder is still on from the last round, so only the project's mode can keep the check
    // closed.
    ASSERT_TRUE(Start(kSub)); // progress mode 0
    Wait(minutes(5));
    ASSERT_TRUE(Stop());
    EXPECT_TRUE(fMeasure->Opened.empty());
}

TEST_P(TimeMeasureDialogs, SplittingTheRunningEntryAnnouncesBothParts) {
    // Without a running entry the call fails before the split dialog opens.
    EXPECT_FALSE(SplitRunningTimestamp(Ctx())) << "nothing runs";
    EXPECT_TRUE(fMeasure->Opened.empty());
    ASSERT_TRUE(Start(kMain));
    const std::string nr = fSession.ActiveTimesNr;
    fMeasure->Split = false;
    EXPECT_FALSE(SplitRunningTimestamp(Ctx())) << "cancelled";
    fMeasure->Split = true;
    Broadcasts.clear();
    ASSERT_TRUE(SplitRunningTimestamp(Ctx()));
    // The running entry existed before, yet it is announced as new together with the part split
    // off. That makes two broadcasts, and the last check finds the running entry's key among them.
    int news = 0;
    for (const TBroadcast& b : Broadcasts)
        if (b.Type == hlitTimestamp && b.State == hlicsNew) ++news;
    EXPECT_EQ(news, 2);
    EXPECT_TRUE(Broadcasted(hlitTimestamp, hlicsNew, nr));
}

TEST_P(TimeMeasureDialogs, APauseLocksTheScreenWhenTheUserAsksForIt) {
    UserSettings([&](TConfiguration& written) { written.LockWorkstationOnPause = false; });
    ASSERT_TRUE(Start(kMain));
    // The same call starts a pause and ends it the next time, so calls come in pairs here. An odd
    // call can lock the screen, an even one cannot.
    ASSERT_TRUE(PauseRunningTimestamp(Ctx(), false));
    ASSERT_TRUE(PauseRunningTimestamp(Ctx(), false));
    EXPECT_EQ(fMeasure->Locks, 0);
    UserSettings([&](TConfiguration& written) { written.LockWorkstationOnPause = true; });
    ASSERT_TRUE(PauseRunningTimestamp(Ctx(), false));
    EXPECT_EQ(fMeasure->Locks, 1) << "the start of a pause locks";
    ASSERT_TRUE(PauseRunningTimestamp(Ctx(), false));
    EXPECT_EQ(fMeasure->Locks, 1) << "its end does not";
    // From here a pause starts another project instead of pausing the entry. The call then returns
    // false in both directions, which here does not mean that nothing happened: the lock count
    // still rises at the start.
    UserSettings([&](TConfiguration& written) { written.ActionStartProjectOnPause = kStopProject; });
    EXPECT_FALSE(PauseRunningTimestamp(Ctx(), false));
    EXPECT_EQ(fMeasure->Locks, 2) << "the pause project starts and the screen locks";
    EXPECT_FALSE(PauseRunningTimestamp(Ctx(), false));
    EXPECT_EQ(fMeasure->Locks, 2) << "what ran before starts again";
}

TEST_P(TimeMeasureDialogs, TheIdlePauseQuestionDropsAcceptsOrTransfersThePause) {
    UserSettings([&](TConfiguration& written) { written.UseIdlePauseShowMenu = true; });
    UserSettings([&](TConfiguration& written) { written.UseIdlePauseShowMenuMinutes = 10; });
    struct TCase {
        const char* Name;
        int Pause;               // minutes paused
        std::deque<int> Answers; // the buttons pressed
        std::string Picked;      // the project picked for a transfer
        std::deque<std::string> Minutes;
        // Written is the result expected from the call that ends the pause. It is false only when
        // the question is closed.
        bool Asked, Written;
        int Booked, Transferred; // the pause booked on the entry, the minutes of the transferred entry
    };
    const int drop = HLDialogIdFirstCustom, transfer = HLDialogIdFirstCustom + 1, accept = HLDialogIdFirstCustom + 2;
    // With the limit at 10, a pause of 9 minutes is booked without a question. In the last case 15
    // of 20 minutes go to kOther as an entry of their own and the remaining 5 stay booked as
    // pause.
    const std::vector<TCase> cases = {
        {"below the minutes: no question", 9, {}, "", {}, false, true, 9, 0},
        {"drop", 20, {drop}, "", {}, true, true, 0, 0},
        {"accept", 20, {accept}, "", {}, true, true, 20, 0},
        {"closed: nothing changes", 20, {-1}, "", {}, true, false, 0, 0},
        {"transfer without a project: accepted", 20, {transfer}, "", {}, true, true, 20, 0},
        {"transfer 15 of 20 minutes", 20, {transfer}, kOther, {"15"}, true, true, 5, 15},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The check for transferred minutes searches by project and length, not by key, so entries
        // of earlier cases must be gone.
        Exec("delete from times");
        ASSERT_TRUE(Start(kMain));
        const std::string nr = fSession.ActiveTimesNr;
        Wait(minutes(30));
        ASSERT_TRUE(PauseRunningTimestamp(Ctx(), false));
        Wait(minutes(c.Pause));
        // Reset only after the pause has begun, so that captions and answers belong to the call
        // that ends it.
        fDialogs->Captions.clear();
        fDialogs->Answers = c.Answers;
        fDialogs->Replies = c.Minutes;
        fMeasure->Picked = c.Picked;
        EXPECT_EQ(PauseRunningTimestamp(Ctx(), true, 0, std::string(), true), c.Written);
        EXPECT_EQ(fDialogs->Showed("Erinnerung"), c.Asked);
        EXPECT_EQ(Stored("select minutespause from times where times_nr = :n", nr), c.Booked);
        // An empty pausedsince means that the pause has ended. After a closed question it is still
        // set and the entry stays paused.
        EXPECT_EQ(Stored("select count(*) from times where times_nr = :n and pausedsince is null", nr),
                  c.Written ? 1 : 0);
        EXPECT_EQ(Count("select count(*) from times where project_nr = :p and tilltime is not null and "
                        "minutesneeded = :m",
                        P({{"p", Variant(kOther)}, {"m", Variant(c.Transferred)}})),
                  c.Transferred > 0 ? 1 : 0);
        if (c.Transferred > 0) {
            EXPECT_EQ(GetRunningProjectNr(*C(), kMe), kMain) << "what ran starts again";
            // 30 minutes of work and 20 of pause make 50 on the clock. With 15 transferred the
            // entry ends at minute 35, and less the 5 booked as pause 30 remain.
            EXPECT_EQ(EntryMinutes(nr), 30) << "the entry ends where the kept pause ends";
        }
        // Ends what the case left running or paused before the next one starts. The result is not
        // checked, as it is not what the case is about.
        Stop();
    }
}

} // namespace hl::test::timemeasure
