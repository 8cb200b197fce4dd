/*
 * Drives the progress check dialog against a store held in memory, so no database is needed. The
 * fixture fills one project; the tests build the dialog on it or call CheckProjectProgress, then
 * look at the widgets, the dialog's result and the records the store collected. The dialog is
 * handed its data and needs the store for saving, while CheckProjectProgress reads the project
 * through the store first. That call is modal, so whatever closes its dialog has to be queued
 * before it.
 */
#include "ui/dialogs/FormCheckProjectProgress.h"

#include "platform/HLShellOpen.h"
#include "tests/support/HLTestQt.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace hl {
namespace {

class FakeStore : public THLProjectProgressStore {
public:
    TqdProjectProgressData Project;
    bool Readable = true;
    bool WriteResult = true;
    std::vector<TqdProjectProgressData> Writes;
    // The record is filled even when Readable is false, so a caller has to go by the result and
    // not by the data.
    bool Read(const std::string& nr, TqdProjectProgressData& data) override {
        data = Project;
        data.project_nr = nr;
        return Readable;
    }
    bool Write(const TqdProjectProgressData& data) override {
        // Recorded before the result is returned, so refused writes are counted as well.
        Writes.push_back(data);
        return WriteResult;
    }
};

class ProjectProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::HLTestApplication();
        store.Project.Projectname = "Umbau Lager Nord (Muster GmbH)";
        store.Project.progress = 40;
        store.Project.minutesneeded = 450;
        store.Project.minutesestimated = 600;
        store.Project.progressmode = 1;
        store.Project.MinutesNeededToday = 45;
    }
    // The dialogs get this by reference; as a fixture member it outlives those built in the tests.
    FakeStore store;
};

TEST_F(ProjectProgressTest, ShowsTimesAndTarget) {
    TfrmCheckProjectProgress dialog(store.Project, store);
    // 450 of 600 estimated minutes: 450 * 100 / 600 = 75.
    EXPECT_EQ(dialog.lbProzentSoll->text(), "75%");
    EXPECT_EQ(dialog.lbMinutesNeededToday->text(), "45 min.");
    // 450 minutes are 7 * 60 + 30.
    EXPECT_EQ(dialog.lbMinutesNeededTotal->text(), "7:30 h (7:30 h)");
    EXPECT_EQ(dialog.edProgress->value(), 40);
    EXPECT_EQ(dialog.cbFortschritt->currentIndex(), 1);
    EXPECT_FALSE(dialog.cbFortschritt->isEnabled()); // nobody holds the right
    // 70 lies below the target of 75 and turns its label red, 80 lies above it and turns it green.
    dialog.edProgress->setValue(70);
    EXPECT_EQ(dialog.lbProzentSoll->palette().color(QPalette::WindowText), QColor(0xFF, 0, 0));
    dialog.edProgress->setValue(80);
    EXPECT_EQ(dialog.lbProzentSoll->palette().color(QPalette::WindowText), QColor(0, 0x80, 0));
    // Without an estimate there is nothing to divide by: the target reads 0% and the estimate's
    // label is hidden. The first dialog is not refreshed, so a second one is built.
    store.Project.minutesestimated = 0;
    TfrmCheckProjectProgress noEstimate(store.Project, store);
    EXPECT_TRUE(noEstimate.lbMinutesEstimated->isHidden());
    EXPECT_EQ(noEstimate.lbProzentSoll->text(), "0%");
}

TEST_F(ProjectProgressTest, OkWritesOnlyAChangedPercentage) {
    TfrmCheckProjectProgress same(store.Project, store);
    // Only the mode changes here, from 1 to 2; the percentage stays 40, so "Ok" accepts without a
    // write.
    same.cbFortschritt->setCurrentIndex(2);
    same.btnOk->click();
    EXPECT_EQ(same.result(), QDialog::Accepted);
    EXPECT_TRUE(store.Writes.empty());
    TfrmCheckProjectProgress changed(store.Project, store);
    changed.edProgress->setValue(80);
    store.WriteResult = false;
    changed.btnOk->click();
    EXPECT_EQ(changed.result(), 0); // a failed write keeps it open
    store.WriteResult = true;
    changed.btnOk->click();
    EXPECT_EQ(changed.result(), QDialog::Accepted);
    // One refused and one successful write, both from the second dialog.
    ASSERT_EQ(store.Writes.size(), 2u);
    EXPECT_EQ(store.Writes.back().progress, 80);
}

TEST_F(ProjectProgressTest, CheckFunction) {
    // No timer is queued for this call or the next: a dialog opened for an empty number or an
    // unreadable project would block the test.
    EXPECT_FALSE(CheckProjectProgress(nullptr, "", store));
    store.Readable = false;
    EXPECT_FALSE(CheckProjectProgress(nullptr, "{P}", store));
    store.Readable = true;
    // Fires inside the dialog's own event loop and cancels it, which makes the call below return
    // false.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<TfrmCheckProjectProgress*>(w)) d->btnCancel->click();
    });
    EXPECT_FALSE(CheckProjectProgress(nullptr, "{P}", store)); // "Alle Weiteren überspringen"
}

// Ctrl+Enter in the progress field saves what was typed there and closes the dialog.
TEST_F(ProjectProgressTest, CtrlEnterSavesTheTypedProgress) {
    TfrmCheckProjectProgress dialog(store.Project, store);
    dialog.show();
    // Without an active window focusWidget() may be null, and the keys below would have no
    // receiver.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.edProgress->setFocus();
    // With the old value selected, "65" replaces the 40 instead of being added to its digits.
    dialog.edProgress->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), "65");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_FALSE(store.Writes.empty());
    EXPECT_EQ(store.Writes.back().progress, 65);
}

// F1 and "Hilfe" open the dialog's page of the manual.
TEST_F(ProjectProgressTest, HelpOpensTheManualPage) {
    THLFakeShellOpen shell;
    const THLScopedShell scoped(shell);
    TfrmCheckProjectProgress dialog(store.Project, store);
    dialog.show();
    ASSERT_TRUE(dialog.btnHelp->isEnabled());
    QTest::keyClick(&dialog, Qt::Key_F1);
    dialog.btnHelp->click();
    // One page from F1 and one from the button.
    ASSERT_EQ(shell.FOpened.size(), 2u);
    for (const std::string& page : shell.FOpened) EXPECT_TRUE(page.ends_with("/project_progress.htm")) << page;
}

} // namespace
} // namespace hl
