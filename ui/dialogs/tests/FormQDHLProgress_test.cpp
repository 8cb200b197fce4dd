/*
 * Checks the progress window from both of its sides: the TQDHLProgressQt object a long job talks
 * to, and the form whose widgets it drives. Texts, positions and steps go from the object to the
 * form; clicks on the form come back as GetCanceled and IsPausing, which the job has to ask for.
 * Showing the window again starts a fresh run, without the cancel mark and the elapsed time of the
 * last one. Most tests share a fixture that creates the window and leaves Show to them; the last
 * one gets it through the installed factory and plays a whole run that the user cancels.
 */
#include "ui/dialogs/FormQDHLProgress.h"

#include "core/HLClock.h"
#include "tests/support/HLTestQt.h"
#include "ui/components/QDProgressbar.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

namespace hl {
namespace {

class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::HLTestApplication();
        fProgress = CreateProgressWindowEx("Export", piExport, "", "", 100, true, nullptr, false);
        // Keeps Close from holding up the tests.
        fProgress->DelayBeforeClose = 0;
        fForm = fProgress->Window();
    }
    std::unique_ptr<TQDHLProgressQt> fProgress;
    // Borrowed from fProgress and usable only as long as that lives.
    TFrmQDHLProgress* fForm = nullptr;
};

TEST_F(ProgressTest, PositionIsCutAtTheMaximum) {
    fProgress->Show();
    fProgress->SetPosition(150);
    EXPECT_EQ(fProgress->Position(), 100);
    EXPECT_EQ(fForm->pb->Position(), 100);
    EXPECT_EQ(fForm->pb->CaptionText(), "100%");
    fProgress->SetMax(200);
    fProgress->SetPosition(37);
    // 37 of 200 is 18.5 percent, and the caption shows 18, not 19.
    EXPECT_EQ(fForm->pb->CaptionText(), "18%");
}

TEST_F(ProgressTest, CancelAndPauseButtons) {
    fProgress->SetPauseButton(true);
    fProgress->Show();
    EXPECT_EQ(fForm->windowTitle().toStdString(), "Export");
    EXPECT_TRUE(fForm->btnCancel->isVisible());
    fForm->btnPause->click();
    EXPECT_TRUE(fProgress->IsPausing());
    EXPECT_EQ(fForm->btnPause->text().toStdString(), "&Fortsetzen");
    // Without the second bar the pause message goes into the line of SubText.
    EXPECT_EQ(fForm->lbStatusSub->text().toStdString(), "Pause wird eingeleitet. Bitte warten ...");
    // Clicked while the pause is still on: the cancel has to end it, or a job waiting for the
    // pause to finish would never see that it was cancelled.
    fForm->btnCancel->click();
    EXPECT_TRUE(fProgress->GetCanceled());
    EXPECT_FALSE(fProgress->IsPausing()); // cancelled wins
    EXPECT_FALSE(fForm->btnCancel->isEnabled());
    EXPECT_FALSE(fForm->btnPause->isEnabled());
    EXPECT_EQ(fForm->lbStatus2->text().toStdString(), "Abbruch läuft ...");
    EXPECT_TRUE(fForm->lbStatus2->isVisible());
}

TEST_F(ProgressTest, CancelWithTheSecondBarWritesItsLine) {
    // With the second bar the cancel message moves to lbStatusSub2, and lbStatus2, which shows it
    // otherwise, stays empty.
    fProgress->SetSecondBarVisible(true);
    fProgress->Show();
    fForm->btnCancel->click();
    EXPECT_EQ(fForm->lbStatusSub2->text().toStdString(), "Abbruch läuft ...");
    EXPECT_EQ(fForm->lbStatus2->text().toStdString(), "");
}

TEST_F(ProgressTest, ElapsedTimeAndShowingAgain) {
    // The time now moves only through Advance. It is fixed before Show, since the duration counts
    // from the showing.
    ScopedFixedClock clock(Clock::NowPoint());
    fProgress->SetElapsedTimeVisible(true);
    fProgress->Show();
    // 3599 seconds, the last value shown without hours.
    Clock::Advance(std::chrono::seconds(59 * 60 + 59));
    fForm->RefreshDuration();
    EXPECT_EQ(fForm->lbDuration->text().toStdString(), "Dauer: 59:59");
    // 124 more seconds make 3723, which is 1 hour, 2 minutes and 3 seconds.
    Clock::Advance(std::chrono::seconds(2 * 60 + 4));
    fProgress->NextStep(); // every step refreshes the time
    EXPECT_EQ(fForm->lbDuration->text().toStdString(), "Dauer: 1:02:03");

    // Cancelled on purpose before closing, so that the second Show has a cancel mark and a
    // disabled button to reset.
    fForm->btnCancel->click();
    fProgress->Close();
    EXPECT_FALSE(fProgress->Visible());
    // Close leaves a single space in the text, not an empty string.
    EXPECT_EQ(fProgress->Text1(), " ");
    fProgress->Show();
    EXPECT_FALSE(fProgress->GetCanceled());
    EXPECT_TRUE(fForm->btnCancel->isEnabled());
    // The clock has not moved since the second Show, so the count starts at zero again.
    EXPECT_EQ(fForm->lbDuration->text().toStdString(), "Dauer: 00:00");
}

TEST_F(ProgressTest, ShowDisablesTheOtherWindowsUntilClose) {
    QWidget other;
    // Shown before the progress window, so that it is among the windows Show disables.
    other.show();
    fProgress->Show();
    EXPECT_FALSE(other.isEnabled());
    fProgress->Close();
    EXPECT_TRUE(other.isEnabled());
    // Close fills the bar and a closed window stays closed.
    EXPECT_EQ(fProgress->Position(), 100);
    fProgress->Close();
}

TEST_F(ProgressTest, ShownAtLeastTenPixelsInsideTheScreen) {
    QWidget owner;
    // The owner's centre is at about (-750, -600), so a window centred over it would lie left of
    // and above the screen; it is moved to 10 pixels inside the corner.
    owner.setGeometry(-900, -700, 300, 200);
    owner.show();
    auto p = CreateProgressWindowEx("Kopieren", piNone, "", "", 10, false, &owner, false);
    p->DelayBeforeClose = 0;
    p->Show();
    const QRect screen = p->Window()->screen()->geometry();
    EXPECT_EQ(p->Window()->pos(), screen.topLeft() + QPoint(10, 10)); // centred over the owner it was outside
    p->Close();
}

TEST_F(ProgressTest, DetailsList) {
    fProgress->SetDetailsButtonVisible(true);
    fProgress->Show();
    EXPECT_EQ(fProgress->AddDetail("Kunde 1", false), 0);
    EXPECT_EQ(fProgress->AddDetail("Kunde 2", false), 1);
    // A text that is already listed still adds a row, making three, yet the result is 0. The
    // returned number is therefore not simply the last row. Row 0 is checked and current
    // afterwards.
    EXPECT_EQ(fProgress->AddDetail("Kunde 1", true), 0);
    EXPECT_TRUE(fProgress->GetDetailCheckstate(0));
    EXPECT_EQ(fForm->lbxDetails->count(), 3);
    EXPECT_EQ(fForm->lbxDetails->currentRow(), 0);
    EXPECT_FALSE(fForm->lbxDetails->isVisible());
    fForm->btnDetails->click();
    EXPECT_TRUE(fForm->lbxDetails->isVisible());
    // A row beyond the list gives an empty text instead of failing.
    EXPECT_EQ(fProgress->GetDetail(9), "");
    // The list scrolls to the end of its widest line.
    fProgress->ChangeDetail(1, std::string(300, 'x'));
    EXPECT_GT(fForm->lbxDetails->item(1)->sizeHint().width(),
              QFontMetrics(fForm->lbxDetails->font()).horizontalAdvance(QString(300, 'x')));
}

TEST_F(ProgressTest, CoreProgressWindowsComeFromTheInstalledFactory) {
    HLInstallQtProgressWindows();
    std::unique_ptr<TQDHLProgress> p = CreateProgressWindow(nullptr, "Import", 5);
    // Taken back as soon as the window exists, so a failing check below cannot leave the factory
    // to other tests; the window already made keeps working.
    HLSetProgressWindowFactory(nullptr);
    auto* qt = dynamic_cast<TQDHLProgressQt*>(p.get());
    ASSERT_NE(qt, nullptr);
    qt->DelayBeforeClose = 0;
    p->SetCancelButtonVisible(true);
    p->Show();
    // The protocol: a step per record; the user cancels during the third.
    int done = 0;
    for (int i = 0; i < p->Max(); ++i) {
        p->SetText1("Datensatz " + std::to_string(i + 1) + " von 5");
        p->NextStep();
        ++done;
        // The click comes after the third record was counted. The cancel is noticed in the same
        // pass, so done stays at 3 and the text of record 3 remains.
        if (i == 2) qt->Window()->btnCancel->click();
        p->ProcessMessages();
        if (p->GetCanceled()) break;
    }
    EXPECT_EQ(done, 3);
    EXPECT_EQ(qt->Window()->lbStatus->text().toStdString(), "Datensatz 3 von 5");
}

} // namespace
} // namespace hl
