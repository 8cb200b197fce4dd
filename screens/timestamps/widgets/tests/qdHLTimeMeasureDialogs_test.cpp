// labels: ui sqlite
// The desktop's dialogs of the time measurement on a new SQLite database: a start on a project whose time-entry
// mode asks at the start opens the time-entry dialog on the new running entry with the project's text, and what
// the user types there is saved; a pause locks the screen through the installed lock.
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
        Exec("insert into users (user_nr, shortcut, firstname) values (:u, 'anna', 'Anna')", p);
        Exec("insert into projects (project_nr, parent_project_nr, projectname, state, accountmode, timeaccount, "
             "addhistorymode, addtimestampmode, addtimestamptext) values (:p, :p, 'Neubau', 0, 2, 1, 0, 1, "
             "'Baustelle')",
             p);
        Commit();
        fMe.UserNr = Id(1);
        fMe.Rights = {hlrights::ViewTimestamps, hlrights::EditTimestamps, hlrights::StartProjects};
        fScope = std::make_unique<THLUserContextScope>(fMe);
        fDialogs = std::make_shared<TQueuedDialogs>();
        HLSetDialogInteraction(fDialogs);
        fSys.UseProjectAssignments = false;
        fMeasure = std::make_shared<THLTimeMeasureDialogsQt>();
        fContext->Connections.Main = C();
        fContext->Interaction = fDialogs;
        fContext->Settings = {&fSys, &fSettings};
        fMeasure->Env.Context = fContext;
        fMeasure->Env.Connection = C();
        fMeasure->Env.Sys = &fSys;
        fMeasure->Env.Settings = &fSettings;
        fMeasure->Lock = [this] { ++fLocks; };
        HLSetTimeMeasureDialogs(fMeasure);
    }
    void TearDown() override {
        HLSetTimeMeasureDialogs(nullptr);
        fScope.reset();
        PatchlevelDatabase::TearDown();
    }
    THLTimeContext Ctx() { return THLTimeContext{*C(), fMe, fSettings, fSys, fSession, nullptr}; }

    // The dialogs' context; its user is fMe, with the rights he holds.
    std::shared_ptr<THLDesktopContext> fContext = test::MutableDesktopContext({.User = THLUserContext()});
    THLUserContext& fMe = fContext->User.Context();
    std::unique_ptr<THLUserContextScope> fScope;
    std::shared_ptr<TQueuedDialogs> fDialogs;
    std::shared_ptr<THLTimeMeasureDialogsQt> fMeasure;
    TSysConfiguration fSys;
    TConfiguration fSettings;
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
    fSettings.LockWorkstationOnPause = true;
    ASSERT_TRUE(PauseRunningTimestamp(Ctx(), false));
    EXPECT_EQ(fLocks, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TimeMeasureDialogsQt, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLite"); });

} // namespace hl::test::timemeasuredialogs
