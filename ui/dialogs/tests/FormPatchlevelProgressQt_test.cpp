// The schema run's progress window driven through the run's unit: caption, title, level, steps and status line.
#include "ui/dialogs/FormPatchlevelProgressQt.h"

#include "tests/support/HLTestQt.h"

#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

namespace hl {
namespace {

TEST(PatchlevelProgressQt, TheRunsTextsReachTheWindow) {
    test::HLTestApplication();
    // Has to come before ShowPatchlevelProgress, which gets its window from the installed factory;
    // the cast below proves that it is the Qt one.
    HLInstallPatchlevelProgressWindow();
    auto* window = dynamic_cast<TfrmPatchlevelProgress*>(ShowPatchlevelProgress(nullptr, true));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Datenbank erstellen");
    EXPECT_TRUE(window->isVisible());
    PatchlevelProgressSetTitle(0);
    EXPECT_EQ(window->lbTitle->text(), "Erstellung Datenbank (Patchlevel 93)");
    PatchlevelProgressShowLevel(83);
    EXPECT_EQ(window->lbPatchlevelInProgress->text(), "In Bearbeitung: PL 83");
    EXPECT_TRUE(window->lbPatchlevelInProgress->isVisible());
    // The count sets the bar's maximum, and each step then moves it by one: one step of 4 gives
    // the value 1.
    PatchlevelProgressSetStepCount(4);
    PatchlevelProgressStep();
    EXPECT_EQ(window->pbProgressSub->maximum(), 4);
    EXPECT_EQ(window->pbProgressSub->value(), 1);
    PatchlevelProgressSetText("Patchlevel 83 abgeschlossen", HLPatchColorGreen);
    EXPECT_EQ(window->lbProgresstext->text(), "Patchlevel 83 abgeschlossen");
    EXPECT_EQ(window->lbProgresstext->styleSheet(), "color: rgb(0, 128, 0);");
    // From here on the unit hands out no window, so the local pointer must not be used any more.
    ClosePatchlevelProgress();
    EXPECT_EQ(PatchlevelProgressWindow(), nullptr);
    // The factory is shared by the whole process; without the reset later tests would still get Qt
    // windows.
    HLSetPatchlevelProgressWindowFactory(nullptr);
}

} // namespace
} // namespace hl
