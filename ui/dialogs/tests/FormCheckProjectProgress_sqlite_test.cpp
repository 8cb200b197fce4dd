// labels: sqlite ui
// The progress check on a database of the program acts as its desktop context's user, whoever logged in to the
// program after its window opened: today's minutes are the context user's, the query mode may be changed by his right,
// and the project is read from the context's connection.
#include "ui/dialogs/FormCheckProjectProgress.h"

#include "core/HLDateTime.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestUserRights.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace hl::test::projectprogress {

using patchlevel::Id;

class ProjectProgressDB : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        HLTestApplication();
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        TDataBuilder data(C());
        // I, and another user with the administrator flag, who holds every right
        data.User().Key(kMe).LastName("Ich").Set({{"active", 1}}).Insert();
        data.User().Key(kOther).LastName("Andere").Set({{"active", 1}, {"admin", 1}}).Insert();
        data.Project().Key(kProject).Name("Umbau").Set({{"progress", 40}, {"minutesestimated", 600}}).Insert();
        const TDateTime today = Date();
        for (const auto& [user, minutes] : {std::pair{kMe, 45}, std::pair{kOther, 120}})
            data.TimeEntry(user, kProject).From(today + 9.0 / 24).Till(today + 10.0 / 24).Minutes(minutes).Insert();
        Commit();
        fStart = std::make_unique<TProgramStart>(*C());
    }
    // The other user logs in to the program after mine.
    void OtherLogsIn() { (void)fStart->Context(kOther); }
    void TearDown() override {
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }
    const std::string kProject = Id(20), kMe = Id(1), kOther = Id(2);
    std::unique_ptr<TProgramStart> fStart;
};

TEST_P(ProjectProgressDB, TodaysMinutesAreTheGivenUsers) {
    if (IsSkipped()) GTEST_SKIP();
    const THLUserContext me = fStart->Context(kMe).User.Context();
    OtherLogsIn();
    THLProjectProgressStoreDB store(*C(), me);
    TqdProjectProgressData data;
    ASSERT_TRUE(store.Read(kProject, data));
    EXPECT_EQ(data.MinutesNeededToday, 45) << "not the 120 minutes of the user logged in since";
    EXPECT_EQ(data.progress, 40);
}

// The progress saved for the dialog's user is his change, not that of the user who logged in to the program since.
TEST_P(ProjectProgressDB, TheSavedProgressIsTheGivenUsersChange) {
    if (IsSkipped()) GTEST_SKIP();
    const THLUserContext me = fStart->Context(kMe).User.Context();
    OtherLogsIn();
    THLProjectProgressStoreDB store(*C(), me);
    TqdProjectProgressData data;
    ASSERT_TRUE(store.Read(kProject, data));
    data.progress = 60;
    ASSERT_TRUE(store.Write(data));
    const THLDBParams project = THLDBParams::Texts({{"p", kProject}});
    EXPECT_EQ(Text("select progress from projects where project_nr = :p", project), "60");
    EXPECT_EQ(Text("select lastchangeby_nr from projects where project_nr = :p", project), kMe);
}

TEST_P(ProjectProgressDB, TheModeFollowsTheContextsRight) {
    if (IsSkipped()) GTEST_SKIP();
    for (const bool holds : {false, true}) {
        SCOPED_TRACE(holds);
        // the right of my group to change the settings, or none; I log in
        SetOwnRights(C(), kMe,
                     holds ? std::vector<std::string>{hlrights::EditConfiguration} : std::vector<std::string>{});
        const auto context = fStart->ContextPtr(kMe);
        OtherLogsIn();
        int shown = 0;
        bool enabled = !holds;
        int today = -1;
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<TfrmCheckProjectProgress*>(w); d && d->isVisible()) {
                    ++shown;
                    enabled = d->cbFortschritt->isEnabled();
                    today = d->lbMinutesNeededToday->text() == "45 min." ? 45 : 0;
                    d->btnCancel->click();
                }
        });
        EXPECT_FALSE(CheckProjectProgress(nullptr, kProject, context, nullptr));
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(enabled, holds);
        EXPECT_EQ(today, 45);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ProjectProgressDB, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLite"); });

} // namespace hl::test::projectprogress
