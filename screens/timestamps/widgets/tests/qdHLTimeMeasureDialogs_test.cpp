// labels: ui sqlite
// The desktop's dialogs of the time measurement on a new SQLite database: a start on a project whose time-entry
// mode asks at the start opens the time-entry dialog on the new running entry with the project's text, and what
// the user types there is saved; a pause locks the screen through the installed lock when her own settings ask
// for it. The program starts on the database and Anna logs in from her own rights group.
#include "screens/timestamps/widgets/FormTimeEdit.h"
#include "screens/timestamps/widgets/qdHLTimeMeasureDialogs.h"

#include "core/HLFuncsPassword.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestUserRights.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace hl::test::timemeasuredialogs {

using patchlevel::Id;

class TimeMeasureDialogsQt : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        HLTestApplication();
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        THLDBParams p;
        p.Add("u", Variant(Id(1)));
        p.Add("p", Variant(Id(21)));
        Exec("insert into users (user_nr, shortcut, firstname, active) values (:u, 'anna', 'Anna', 1)", p);
        Exec("insert into projects (project_nr, parent_project_nr, projectname, state, accountmode, timeaccount, "
             "addhistorymode, addtimestampmode, addtimestamptext) values (:p, :p, 'Neubau', 0, 2, 1, 0, 1, "
             "'Baustelle')",
             p);
        Commit();
        // the program started on the database, project assignments switched off as its settings dialog writes it;
        // Anna logs in with the rights of her own group
        fStart = std::make_unique<TProgramStart>(*C());
        fStart->WriteSystemSettings([](TSysConfiguration& s) { s.UseProjectAssignments = false; });
        LoginWithOwnRights(*C(), Id(1), {hlrights::ViewTimestamps, hlrights::EditTimestamps, hlrights::StartProjects});
        fDialogs = std::make_shared<TQueuedDialogs>();
        HLSetDialogInteraction(fDialogs);
        fContext = fStart->ContextPtr(Id(1));
        fMe = fContext->User.Context();
        fMeasure = std::make_shared<THLTimeMeasureDialogsQt>();
        fMeasure->Env = HLTimestampDialogEnvOf(fContext);
        fMeasure->Lock = [this] { ++fLocks; };
        HLSetTimeMeasureDialogs(fMeasure);
    }
    void TearDown() override {
        HLSetTimeMeasureDialogs(nullptr);
        HLSetDialogInteraction(nullptr);
        fMeasure.reset();
        fContext.reset();
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }
    THLTimeContext Ctx() { return THLTimeContext{*C(), fMe, *Configuration, *SysConfiguration, fSession, nullptr}; }

    std::unique_ptr<TProgramStart> fStart;
    // the dialogs' context: Anna logged in to the started program
    std::shared_ptr<const THLDesktopContext> fContext;
    THLUserContext fMe;
    std::shared_ptr<TQueuedDialogs> fDialogs;
    std::shared_ptr<THLTimeMeasureDialogsQt> fMeasure;
    THLTimeSession fSession;
    int fLocks = 0;
};

TEST_P(TimeMeasureDialogsQt, AStartOpensTheTimeEntryDialogOnTheRunningEntry) {
    if (IsSkipped()) GTEST_SKIP();
    QString shown;
    bool active = false;
    QTimer::singleShot(0, [&] {
        HLTestWaitFor([] { return qobject_cast<TfrmTimeEdit*>(QApplication::activeModalWidget()) != nullptr; }, 10000);
        auto* form = qobject_cast<TfrmTimeEdit*>(QApplication::activeModalWidget());
        if (!form) return;
        active = fMeasure->IsActiveForm(THLTimeMeasureDialog::TimeEdit);
        shown = form->edRichViewText->toPlainText();
        form->edRichViewText->setPlainText("Baustelle Dach");
        form->btnOk->click();
    });
    THLStartRequest r;
    r.ProjectNr = Id(21);
    ASSERT_TRUE(StartProject(Ctx(), r));
    EXPECT_TRUE(shown.contains("Baustelle")) << shown.toStdString();
    EXPECT_TRUE(active) << "the dialog is the active form while it is open";
    EXPECT_FALSE(fMeasure->IsActiveForm(THLTimeMeasureDialog::TimeEdit));
    EXPECT_EQ(Text("select comment from times where tilltime is null"), "Baustelle Dach");
}

TEST_P(TimeMeasureDialogsQt, APauseLocksTheScreenThroughTheInstalledLock) {
    if (IsSkipped()) GTEST_SKIP();
    Exec("update projects set addtimestampmode = 0");
    THLStartRequest r;
    r.ProjectNr = Id(21);
    ASSERT_TRUE(StartProject(Ctx(), r));
    // her own settings as her settings dialog writes them
    fStart->WriteUserSettings(Id(1), [](TConfiguration& s) { s.LockWorkstationOnPause = true; });
    ASSERT_TRUE(PauseRunningTimestamp(Ctx(), false));
    EXPECT_EQ(fLocks, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TimeMeasureDialogsQt, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLite"); });

} // namespace hl::test::timemeasuredialogs
