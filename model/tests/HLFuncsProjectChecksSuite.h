/*
 * Tests the checks that guard work on a project: its state, booking times, new tasks and items,
 * the estimate, rounding and closing. A test writes the project's row with plain SQL, installs a
 * scripted dialog answer, calls the check and compares the return value with the dialogs recorded,
 * which tells a silent refusal from one that shows a message. The test bodies are ordinary
 * non-inline definitions, so one source per program may include this header, and that source
 * instantiates them for its database kind.
 */
#pragma once
// Project checks on a database at the program's level.
#include "core/qdHLDialogsExtInteraction.h"
#include "data/HLDBRightNames.h"
#include "model/HLFuncsProjectChecks.h"
#include "model/tests/HLFuncsTaskTestBase.h"
#include "tests/support/HLTestDialogs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hl::test::tasks {

class ProjectChecks : public TaskDatabase {
protected:
    // The assignments become part of the SQL text, so they can name columns and literals, while
    // values go in through params. The name nr is taken here for the key; callers bind their own
    // values under other names such as s or a.
    void SetProject(const std::string& nr, const std::string& assignments, const THLDBParams& params = THLDBParams()) {
        THLDBParams p = params;
        p.Add("nr", Variant(nr));
        Exec("update projects set " + assignments + " where project_nr = :nr", p);
    }
    // Answers every dialog with the identifier; the captions shown are kept.
    std::shared_ptr<TScriptedDialogs> Answer(int id) {
        // A new object replaces the installed one, so its counts begin at zero and a test can
        // compare them without subtracting earlier dialogs.
        auto dialogs = std::make_shared<TScriptedDialogs>(id);
        HLSetDialogInteraction(dialogs);
        return dialogs;
    }
};

TEST_P(ProjectChecks, StateOfNoProjectIs200AndOfAMissingRow0) {
    EXPECT_EQ(GetProjectState("", *C()), 200);
    EXPECT_EQ(GetProjectState(kEmpty, *C()), 200);
    // A missing row reads as 0, which is also what an existing project in state 0 gives, so the
    // result alone does not prove that the project exists.
    EXPECT_EQ(GetProjectState(Id(4242), *C()), 0);
    SetProject(kMain, "state = 4");
    EXPECT_EQ(GetProjectState(kMain, *C()), 4);
}

TEST_P(ProjectChecks, TimesOnlyOnOpenStatesUnlessTheRightAllows) {
    struct Case {
        int state;
        bool open;
    };
    // The edges matter here: 1 is open and 2 is not, 109 is open and 110 is not. 200 stands for no
    // project at all and is refused like a closed one.
    const std::vector<Case> cases = {{0, true},  {1, true},   {2, false},  {3, false},   {4, false},  {5, false},
                                     {6, false}, {100, true}, {109, true}, {110, false}, {200, false}};
    auto dialogs = Answer(HLDialogIdOK);
    for (const Case& t : cases) {
        SCOPED_TRACE(t.state);
        // 200 is not written to the row. It is the state an empty project number yields, so that
        // case passes an empty number instead.
        const std::string project = t.state == 200 ? std::string() : kMain;
        if (t.state != 200) SetProject(kMain, "state = :s", P({{"s", Variant(t.state)}}));
        // Cleared for each state, so that the size checked below counts the dialogs of this state
        // alone.
        dialogs->Captions.clear();
        // Both checks must agree on the state, one reading it from the row and one taking it as an
        // argument. The first passes true for showing and the second false, so a refused state
        // adds one caption, not two.
        EXPECT_EQ(CheckProjectOpenForTimestamps(nullptr, fMe, project, true, *C()), t.open);
        EXPECT_EQ(CheckProjectStateOpenForTimestamps(nullptr, fMe, t.state, false), t.open);
        ASSERT_EQ(dialogs->Captions.size(), t.open ? 0u : 1u);
        if (!t.open) {
            EXPECT_EQ(dialogs->Texts[0],
                      "Sie können nur Zeiten auf Projekte buchen die noch nicht abgeschlossen sind.");
        }
        // The right lifts the refusal even for 200. It is withdrawn again at the end of the round,
        // otherwise the next closed state would be accepted.
        Grant({hlrights::TimestampsOnClosedProject});
        EXPECT_TRUE(CheckProjectOpenForTimestamps(nullptr, fMe, project, true, *C()));
        Withdraw({hlrights::TimestampsOnClosedProject});
    }
}

TEST_P(ProjectChecks, NewTasksAndItemsByState) {
    struct Case {
        int state;
        bool tasks, items;
    };
    auto dialogs = Answer(HLDialogIdOK);
    // Tasks and items part at state 3, which refuses new tasks but still takes items. State 5
    // refuses both and has to stay last, because the calls after the loop rely on the row it
    // leaves.
    for (const Case& t : std::vector<Case>{{0, true, true}, {3, false, true}, {2, true, true}, {5, false, false}}) {
        SCOPED_TRACE(t.state);
        SetProject(kMain, "state = :s", P({{"s", Variant(t.state)}}));
        EXPECT_EQ(CheckProjectOpenForTasks(nullptr, kMain, false, *C()), t.tasks);
        EXPECT_EQ(CheckProjectOpenForProjectItems(nullptr, kMain, false, *C()), t.items);
    }
    EXPECT_TRUE(dialogs->Captions.empty()) << "silent without the show switch";
    // The row still holds state 5 from the last case, so both calls refuse, now with their
    // messages in this order.
    EXPECT_FALSE(CheckProjectOpenForTasks(nullptr, kMain, true, *C()));
    EXPECT_FALSE(CheckProjectOpenForProjectItems(nullptr, kMain, true, *C()));
    EXPECT_EQ(dialogs->Texts, (std::vector<std::string>{
                                  "Sie können keine neuen Aufgaben für bereits abgeschlossene oder abgerechnete "
                                  "Projekte erstellen.",
                                  "Sie können keine neuen Leistungen für bereits abgerechnete Projekte erstellen."}));
}

TEST_P(ProjectChecks, EstimateWithCorrectionMinutes) {
    // Both people in charge are set, because a warning is expected to reach each of them as a
    // message of type 21.
    SetProject(kMain, "user_nr = :a, secondincharge_nr = :b", P({{"a", Variant(kAnna)}, {"b", Variant(kBen)}}));
    struct Case {
        int needed, estimated, correction;
        bool exceeded;
    };
    // The correction is taken off the needed minutes before comparing: 130 - 30 = 100 is within
    // 110, 130 - 0 = 130 is over. Equality passes (110 against 110), one minute more does not
    // (111), and an estimate of 0 means there is nothing to exceed.
    const std::vector<Case> cases = {
        {130, 110, 30, false}, {130, 110, 0, true}, {200, 0, 0, false}, {111, 110, 0, true}, {110, 110, 0, false}};
    auto dialogs = Answer(HLDialogIdOK);
    EXPECT_TRUE(CheckProjectEstimate(nullptr, fMe, kMain, 0, *C())) << "no warning setting";
    System([&](TSysConfiguration& written) { written.ProjectsWarnOnEstimation = true; });
    // A running total, since messages and captions are not cleared between cases. It ends at 2,
    // and a case within its estimate must leave all three counts as they were.
    int warnings = 0;
    for (const Case& t : cases) {
        SCOPED_TRACE(t.needed - t.correction);
        SetProject(kMain, "minutesneeded = :n, minutesestimated = :e",
                   P({{"n", Variant(t.needed)}, {"e", Variant(t.estimated)}}));
        EXPECT_EQ(CheckProjectEstimate(nullptr, fMe, kMain, t.correction, *C()), !t.exceeded);
        if (t.exceeded) ++warnings;
        EXPECT_EQ(Messages(21, kAnna), warnings);
        EXPECT_EQ(Messages(21, kBen), warnings);
        EXPECT_EQ(static_cast<int>(dialogs->Captions.size()), warnings);
    }
    ASSERT_FALSE(dialogs->Texts.empty());
    // rfind from position 0 can match at the start only, so this compares the beginning of the
    // text and leaves open what follows the project label.
    EXPECT_EQ(dialogs->Texts[0].rfind("Die Projektschätzung wurde überschritten.\r\rProjekt: ", 0), 0u);
    EXPECT_TRUE(CheckProjectEstimate(nullptr, fMe, "", 0, *C()));
}

TEST_P(ProjectChecks, EstimateBlocksStartOnlyWithTheSetting) {
    SetProject(kMain, "minutesneeded = 130, minutesestimated = 110");
    auto dialogs = Answer(HLDialogIdOK);
    // 130 needed minutes are over the 110 estimated, yet without the setting the result is false
    // even with showing switched on.
    EXPECT_FALSE(IsProjectEstimateExceeded(nullptr, fMe, kMain, true, *C()));
    System([&](TSysConfiguration& written) { written.ProjectsNoStartOnEstimationExceeded = true; });
    // With the setting the start is blocked whether or not a message is shown; the flag decides
    // about the dialog alone.
    EXPECT_TRUE(IsProjectEstimateExceeded(nullptr, fMe, kMain, false, *C()));
    EXPECT_TRUE(dialogs->Captions.empty());
    EXPECT_TRUE(IsProjectEstimateExceeded(nullptr, fMe, kMain, true, *C()));
    EXPECT_EQ(dialogs->Captions.size(), 1u);
    // The needed minutes stay at 130, so the estimate of 0 is the sole reason for the answer
    // below.
    SetProject(kMain, "minutesestimated = 0");
    EXPECT_FALSE(IsProjectEstimateExceeded(nullptr, fMe, kMain, true, *C())) << "no estimate, never exceeded";
    EXPECT_FALSE(IsProjectEstimateExceeded(nullptr, fMe, "", true, *C()));
}

TEST_P(ProjectChecks, TasksOnlyOfTheProjectOrItsMainProject) {
    auto dialogs = Answer(HLDialogIdOK);
    EXPECT_FALSE(IsProjectTasksOnly(nullptr, kSub, true, *C()));
    // Set on the main project alone. The row of kSub stays as it was, so its changed answer must
    // come from the parent.
    SetProject(kMain, "tasksonly = 1");
    EXPECT_TRUE(IsProjectTasksOnly(nullptr, kSub, false, *C())) << "the main project's rule";
    EXPECT_TRUE(IsProjectTasksOnly(nullptr, kMain, true, *C()));
    EXPECT_FALSE(IsProjectTasksOnly(nullptr, kOther, true, *C()));
    // One text from four calls: kSub was asked silently, kMain showed the message, and the two
    // calls answering false had nothing to show.
    EXPECT_EQ(dialogs->Texts,
              (std::vector<std::string>{"Bei diesem Projekt können die Zeiten nur auf Aufgaben gebucht werden!"}));
}

TEST_P(ProjectChecks, RoundingByTheProjectRule) {
    SetProject(kMain, "FulltimestampMode = 4, FulltimestampThreshold = 0, BillingUnit = 15");
    struct Case {
        int minutes;
        bool ask;
        int answer, expected;
        bool asked;
    };
    // With a billing unit of 15, 30 minutes already fit and no question comes up. 20 minutes go up
    // to 30, at once when asking is off, even though the scripted answer is No, and otherwise
    // after a Yes. A No keeps the 20.
    const std::vector<Case> cases = {{30, true, HLDialogIdYes, 30, false},
                                     {20, false, HLDialogIdNo, 30, false},
                                     {20, true, HLDialogIdYes, 30, true},
                                     {20, true, HLDialogIdNo, 20, true}};
    for (const Case& t : cases) {
        SCOPED_TRACE(t.minutes);
        auto dialogs = Answer(t.answer);
        EXPECT_EQ(RoundTimestampByProjectRule(nullptr, kMain, t.minutes, t.ask, *C()), t.expected);
        EXPECT_EQ(dialogs->Captions.size(), t.asked ? 1u : 0u);
    }
    // kOther was given no rounding rule here, so its minutes come back unchanged.
    EXPECT_EQ(RoundTimestampByProjectRule(nullptr, kOther, 20, true, *C()), 20) << "rounding off";
}

TEST_P(ProjectChecks, ClosingAsksAboutTimesAndOpenTasks) {
    // Open tasks raise a question only while this setting is on; the off case of the last test in
    // this file shows the difference.
    System([&](TSysConfiguration& written) { written.ModuleActiveTodo = true; });
    // kOther: one open task (kTask3), no times yet.
    auto no = Answer(HLDialogIdNo);
    // Going to state 1 closes nothing: it succeeds although the script answers No, and the single
    // caption counted below belongs to the next call.
    EXPECT_TRUE(ConfirmProjectStateChange(nullptr, fMe, kOther, 1, *C()));
    EXPECT_FALSE(ConfirmProjectStateChange(nullptr, fMe, kOther, 3, *C())) << "no times: asked, No";
    EXPECT_EQ(no->Captions.size(), 1u);
    AddTime(Id(800), kOther, kTask3, 60, kMe, false, 0);
    // State 5 asks about times that are not accounted. State 3 does not, as the last call of this
    // test passes without a dialog while the same time is still stored.
    EXPECT_FALSE(ConfirmProjectStateChange(nullptr, fMe, kOther, 5, *C())) << "unaccounted times: asked, No";
    EXPECT_FALSE(ConfirmProjectStateChange(nullptr, fMe, kOther, 3, *C())) << "open task: asked, No";
    auto yes = Answer(HLDialogIdYes);
    // A Yes leads on to the next question, so both reasons for asking appear in one call.
    EXPECT_TRUE(ConfirmProjectStateChange(nullptr, fMe, kOther, 5, *C()));
    EXPECT_EQ(yes->Captions.size(), 2u) << "times not accounted, then the open task";
    // The done date is what takes the task out of the open ones; its row stays in place.
    Exec("update todo set donedate = :d where todo_nr = :t",
         P({{"d", Variant::FromDateTime(46000.0)}, {"t", Variant(kTask3)}}));
    auto quiet = Answer(HLDialogIdNo);
    EXPECT_TRUE(ConfirmProjectStateChange(nullptr, fMe, kOther, 3, *C())) << "times and no open tasks: nothing asked";
    EXPECT_TRUE(quiet->Captions.empty());
}

// The start block of an exceeded estimate and the question about open tasks follow the system settings the acting
// user acts in (a host's own, read from the database before the program's were written otherwise); the program's
// settings never decide.
TEST_P(ProjectChecks, TheChecksFollowTheSettingsTheUserActsIn) {
    SetProject(kOther, "minutesneeded = 130, minutesestimated = 110");
    AddTime(Id(800), kOther, kTask3, 60, kMe, true, 0); // no live times: closing asks first about those
    const struct {
        const char* Name;
        bool Theirs;
        bool Blocked;
        // With the task setting on, the missing times and the open task give 2 questions. With it
        // off, the one about times is left.
        std::size_t Questions; // closing with no times and one open task, answered Yes
    } cases[] = {
        {"theirs on, the program's off", true, true, 2},
        {"theirs off, the program's on", false, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // First the values under test are stored, so that the read below picks them up as the
        // acting user's own settings.
        System([&c](TSysConfiguration& written) {
            written.ProjectsNoStartOnEstimationExceeded = c.Theirs;
            written.ModuleActiveTodo = c.Theirs;
        });
        TSysConfiguration theirs;
        ASSERT_TRUE(theirs.ReadConfig(true, C()));
        // The opposite values are stored after the read. A check that went by the program's
        // settings would now give the reverse result in both cases.
        System([&c](TSysConfiguration& written) {
            written.ProjectsNoStartOnEstimationExceeded = !c.Theirs;
            written.ModuleActiveTodo = !c.Theirs;
        });
        // A copy, so fMe keeps its own settings. The context holds a plain pointer to theirs,
        // which has to live until the last call made with it.
        THLUserContext acting = fMe;
        acting.Settings = &theirs;
        auto dialogs = Answer(HLDialogIdYes);
        EXPECT_EQ(IsProjectEstimateExceeded(nullptr, acting, kOther, false, *C()), c.Blocked);
        EXPECT_TRUE(ConfirmProjectStateChange(nullptr, acting, kOther, 3, *C()));
        EXPECT_EQ(dialogs->Captions.size(), c.Questions);
    }
}

} // namespace hl::test::tasks
