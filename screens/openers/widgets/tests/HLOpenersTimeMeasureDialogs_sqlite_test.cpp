// labels: ui sqlite
// The time measurement with the desktop's dialogs installed by HLInstallTimeMeasureDialogs, on a new SQLite
// database: a project whose history mode asks opens the history entry dialog at its start and at its stop, and
// the entry written there belongs to the time entry; stopping a quick-start project asks what to do with its time
// and transfers it through the project selection dialog; the idle-pause transfer asks for its project there too.
// Only the message boxes and the clock are scripted; the dialogs are the real windows, answered as a user does.
#include "screens/history/widgets/FormHistoryEdit.h"
#include "screens/projects/widgets/FormHLPickerProject.h"
#include "screens/projects/widgets/qdHLProjectsList.h"
#include "screens/timestamps/widgets/qdHLTimeMeasureDialogs.h"

#include "core/HLClock.h"
#include "core/datefuncCalendar.h"
#include "core/qdFuncsGUID.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestUserRights.h"
#include "ui/lists/widgets/qdHLPickerKinds.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

namespace hl::test::openers {

using patchlevel::Id;
using namespace std::chrono;

// Both projects belong to the one client. kMain is the project that gets started, kOther the
// target of both transfers.
const std::string kClient = Id(10), kMain = Id(21), kOther = Id(22);

// Runs the time functions against real dialogs with a clock that stands still. fSession carries
// the running entry from one call to the next, fDialogs scripts the message boxes, and WhenShown
// queues the answer to a window before the call that opens it.
class TimeMeasureWithDialogs : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        HLTestApplication();
        SetUpAtProgramLevel();
        // A fatal failure in the base set-up only leaves that function, so it has to be asked for
        // here; otherwise the inserts below would run without a usable database.
        if (IsSkipped() || HasFatalFailure()) return;
        THLDBParams p;
        p.Add("u", Variant(Id(1)));
        p.Add("c", Variant(kClient));
        p.Add("m", Variant(kMain));
        p.Add("o", Variant(kOther));
        Exec("insert into users (user_nr, shortcut, firstname, active) values (:u, 'anna', 'Anna', 1)", p);
        Exec("insert into clients (client_nr, clientname) values (:c, 'Anker GmbH')", p);
        // Each project names itself as its parent. This one has history mode 3 and a preset text,
        // which the first test finds in the dialog; the second project has mode 0 and no text.
        Exec("insert into projects (project_nr, parent_project_nr, client_nr, projectname, state, accountmode, "
             "timeaccount, addhistorymode, addtimestampmode, addhistorytext) values (:m, :m, :c, 'Neubau', 0, 2, 1, "
             "3, 0, 'Besprechung')",
             p);
        Exec("insert into projects (project_nr, parent_project_nr, client_nr, projectname, state, accountmode, "
             "timeaccount, addhistorymode, addtimestampmode) values (:o, :o, :c, 'Wartung', 0, 2, 1, 0, 0)",
             p);
        for (const std::string& project : {kMain, kOther}) {
            // A copy for each project, so that the key of the assignment and the project are added
            // to a fresh set and the shared one stays as it is.
            THLDBParams a = p;
            a.Add("n", Variant(CreateGUIDString()));
            a.Add("pr", Variant(project));
            Exec("insert into userprojects (userproject_nr, user_nr, project_nr) values (:n, :u, :pr)", a);
        }
        Commit();
        // the program started on the database, project assignments switched off as its settings dialog writes it;
        // Anna logs in with the rights of her own group
        fStart = std::make_unique<TProgramStart>(*C());
        fStart->WriteSystemSettings([](TSysConfiguration& s) { s.UseProjectAssignments = false; });
        LoginWithOwnRights(*C(), Id(1),
                           {hlrights::StartProjects, hlrights::ViewTimestamps, hlrights::EditTimestamps,
                            hlrights::NewHistory, hlrights::EditHistory, hlrights::ViewHistory, hlrights::CreateProject,
                            hlrights::ViewProject, hlrights::SeeProjectsOfCompany, hlrights::DeleteTimestamps,
                            hlrights::AddTimestamps});
        const std::shared_ptr<const THLDesktopContext> context = fStart->ContextPtr(Id(1));
        fMe = context->User.Context();
        // The fixture keeps its share of the object, so a test can queue answers and read the
        // messages shown while the program uses the same one.
        fDialogs = std::make_shared<TQueuedDialogs>();
        HLSetDialogInteraction(fDialogs);
        // The clock stands at 09:00 UTC and moves by Wait alone, which is why the tests can
        // compare minutes exactly, however long the dialogs really take.
        Clock::SetFixed(system_clock::time_point(sys_days(year(2026) / 3 / 2)) + hours(9));
        HLInstallTimeMeasureDialogs(context);
    }
    // Anna's own settings as her settings dialog writes them; the program reads them again.
    void WriteSettings(const std::function<void(TConfiguration&)>& change) { fStart->WriteUserSettings(Id(1), change); }
    // The dialogs and the fixed clock are program-wide and would reach into later tests. fStart
    // was built on the connection, so it goes before the base class takes the database down.
    void TearDown() override {
        HLSetTimeMeasureDialogs(nullptr);
        Clock::Reset();
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }
    // Put together anew for every call, but always around the same session: the tests read the
    // running entry and project from fSession afterwards.
    THLTimeContext Ctx() { return THLTimeContext{*C(), fMe, *Configuration, *SysConfiguration, fSession, nullptr}; }
    bool Start(const std::string& project) {
        THLStartRequest r;
        r.ProjectNr = project;
        return StartProject(Ctx(), r);
    }
    static void Wait(minutes m) { Clock::Advance(duration_cast<milliseconds>(m)); }

    // Answers the next modal window of the kind once it shows.
    template <class TForm> void WhenShown(std::function<void(TForm&)> answer) {
        // The timer fires only when an event loop runs, which here is the loop of the modal dialog
        // itself. The answer must therefore be queued before the call that opens the dialog,
        // because that call does not return until the dialog is closed.
        QTimer::singleShot(0, [this, answer] {
            HLTestWaitFor([] { return qobject_cast<TForm*>(QApplication::activeModalWidget()) != nullptr; }, 10000);
            auto* form = qobject_cast<TForm*>(QApplication::activeModalWidget());
            // If no window of the kind shows within ten seconds, nothing is answered and fShown
            // stays as it was, so the test fails at its count and not on a null pointer.
            if (!form) return;
            // Counts over the whole test: a second dialog in the same test makes it 2.
            ++fShown;
            answer(*form);
        });
    }
    // Chooses the project in the project selection dialog and confirms it.
    static void ChooseProject(TfrmHLPickerProject& picker, const std::string& project) {
        // The list may get its rows only after the window shows, so the project is waited for
        // before it is looked up.
        HLTestWaitFor([&] { return picker.vtvProjects->Core().Nodes().Find(project) != nullptr; }, 10000);
        TqdHLListCore& core = picker.vtvProjects->Core();
        const THLTreeNode* node = core.Nodes().Find(project);
        // Without the project the dialog is still closed, since an open modal window would hold up
        // the test for good.
        if (!node) return picker.reject();
        core.ClearSelection(true);
        core.SetNodeState(*node, true, true);
        core.SetFocusedKey(project);
        // Selection and focus are both put on the project. A click on a disabled button does
        // nothing, so the dialog's status is brought up to date before OK is pressed.
        picker.Displaystatus();
        picker.btnOk->click();
    }

    std::unique_ptr<TProgramStart> fStart;
    THLUserContext fMe;
    std::shared_ptr<TQueuedDialogs> fDialogs;
    THLTimeSession fSession;
    int fShown = 0;
};

// The answers only copy what the dialog shows into locals, and the checks follow after the call.
// Capturing these locals by reference works because Start and StopProject return only after the
// dialog is closed.
TEST_P(TimeMeasureWithDialogs, TheHistoryModeOpensTheHistoryEntryDialogAtStartAndStop) {
    if (IsSkipped()) GTEST_SKIP();
    std::string title, preset;
    // Starts as the opposite of what is expected, so a dialog that never showed cannot pass the
    // check.
    bool projectSelectable = true;
    WhenShown<TFrmHistoryEdit>([&](TFrmHistoryEdit& form) {
        title = form.Title;
        preset = form.edRichViewText->toPlainText().toStdString();
        projectSelectable = form.cbProject->isEnabled();
        form.edRichViewText->setPlainText("Planung mit dem Bauherrn");
        form.btnOk->click();
    });
    ASSERT_TRUE(Start(kMain));
    EXPECT_EQ(fShown, 1);
    EXPECT_EQ(title, "Historieneintrag erstellen bei Projektstart");
    EXPECT_EQ(preset, "Besprechung");
    EXPECT_FALSE(projectSelectable) << "the entry of the project started";
    // The key of the running entry, taken before the stop, links both counts to the same time
    // entry.
    const std::string entry = fSession.ActiveTimesNr;
    THLDBParams p;
    p.Add("t", Variant(entry));
    EXPECT_EQ(Count("select count(*) from history where times_nr = :t and text = 'Planung mit dem Bauherrn' and "
                    "storniert is null",
                    p),
              1)
        << "the entry belongs to the running time entry";

    Wait(minutes(30));
    // Cancelling the entry dialog does not cancel the stop: StopProject still answers true, and
    // the count stays at the one entry written at the start.
    WhenShown<TFrmHistoryEdit>([&](TFrmHistoryEdit& form) {
        title = form.Title;
        form.btnCancel->click();
    });
    ASSERT_TRUE(StopProject(Ctx()));
    EXPECT_EQ(fShown, 2);
    EXPECT_EQ(title, "Historieneintrag erstellen bei Projektstopp");
    EXPECT_EQ(Count("select count(*) from history where times_nr = :t", p), 1) << "cancelled: nothing written";
}

// The entry is moved, not copied: it keeps its key and gets another project, which is why the
// checks look for the old entry key under kOther.
TEST_P(TimeMeasureWithDialogs, StoppingAQuickStartProjectTransfersItsTimeThroughTheProjectSelectionDialog) {
    if (IsSkipped()) GTEST_SKIP();
    WriteSettings([](TConfiguration& s) {
        s.QuickStartActive = true;
        s.QuickStartAction = hlqsOpenMenu;
    });
    ASSERT_TRUE(StartQuickStartProject(Ctx(), kClient));
    // Both keys are copied while the project runs, because the stop changes the session.
    const std::string quick = fSession.ActiveProjectNr, entry = fSession.ActiveTimesNr;
    Wait(minutes(25));
    // Drops whatever the start has shown, so that the first message left is the one of the stop.
    fDialogs->Shown.clear();
    fDialogs->Answers = {HLDialogIdFirstCustom}; // "Zeitstempel übertragen"
    WhenShown<TfrmHLPickerProject>([&](TfrmHLPickerProject& picker) { ChooseProject(picker, kOther); });
    ASSERT_TRUE(StopProject(Ctx()));
    ASSERT_FALSE(fDialogs->Shown.empty());
    // Searching backwards from position 0 can match only at the very beginning, so this tests for
    // a prefix. A recorded message is its caption, a bar and its text.
    EXPECT_EQ(fDialogs->Shown.front().rfind("Schnellstartprojekt|Sie haben Zeiten auf ein Schnellstartprojekt", 0), 0u)
        << fDialogs->Shown.front();
    EXPECT_EQ(fShown, 1) << "the project selection dialog opened";
    THLDBParams p;
    p.Add("t", Variant(entry));
    p.Add("o", Variant(kOther));
    p.Add("q", Variant(quick));
    EXPECT_EQ(Count("select count(*) from times where times_nr = :t and project_nr = :o and minutesneeded = 25", p), 1);
    // The query returns the column itself and not a number of rows: kOther had no time before, so
    // its total is the 25 minutes moved, 09:00 to 09:25.
    EXPECT_EQ(Count("select minutesneeded from projects where project_nr = :o", p), 25);
    EXPECT_EQ(Count("select count(*) from projects where project_nr = :q and storniert is not null", p), 1)
        << "the quick-start project is gone";
}

// The times run as follows: start at 09:00, pause at 09:30, end of the pause at 11:30. Of these
// 120 minutes the typed 1:30 moves 90 to kOther, and 30 stay as pause on the running entry.
TEST_P(TimeMeasureWithDialogs, TheIdlePauseTransferAsksForItsProjectInTheProjectSelectionDialog) {
    if (IsSkipped()) GTEST_SKIP();
    // Switches the history dialog off for both projects, so the start opens no window and fShown
    // counts the project selection alone.
    Exec("update projects set addhistorymode = 0");
    WriteSettings([](TConfiguration& s) {
        s.UseIdlePauseShowMenu = true;
        // The pause of 120 minutes is well above this limit of 10, so the menu is due when the
        // pause ends.
        s.UseIdlePauseShowMenuMinutes = 10;
        s.LockWorkstationOnPause = false; // the screen lock is the session's, not the test's
    });
    ASSERT_TRUE(Start(kMain));
    const std::string entry = fSession.ActiveTimesNr;
    Wait(minutes(30));
    ASSERT_TRUE(PauseRunningTimestamp(Ctx(), false));
    Wait(minutes(120));
    // The second of the custom buttons; the answer and the typed duration must both be in place
    // before the pause ends, as the call asks for them while it runs.
    fDialogs->Answers = {HLDialogIdFirstCustom + 1}; // "Pausenzeit als Zeitstempel auf anderes Projekt übertragen"
    fDialogs->ScriptInput = true;
    fDialogs->InputText = "1:30"; // a duration as typed: 90 minutes
    WhenShown<TfrmHLPickerProject>([&](TfrmHLPickerProject& picker) { ChooseProject(picker, kOther); });
    ASSERT_TRUE(PauseRunningTimestamp(Ctx(), true, 0, std::string(), true));
    EXPECT_EQ(fShown, 1) << "the project selection dialog opened";
    THLDBParams p;
    p.Add("t", Variant(entry));
    p.Add("o", Variant(kOther));
    // The moved time is a finished entry of its own with an end time, unlike the entry that goes
    // on running on kMain.
    EXPECT_EQ(
        Count("select count(*) from times where project_nr = :o and tilltime is not null and minutesneeded = 90", p), 1)
        << "90 of the 120 minutes of pause went to the chosen project";
    // What is left on the entry: 120 minutes less the 90 moved.
    EXPECT_EQ(Count("select minutespause from times where times_nr = :t", p), 30);
}

// The tests take the database kind as their parameter and run here for SQLite only. The function
// gives the readable ending "/SQLite" to the test names in place of an index.
INSTANTIATE_TEST_SUITE_P(Kinds, TimeMeasureWithDialogs, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLite"); });

} // namespace hl::test::openers
