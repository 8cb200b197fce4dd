// labels: ui sqlite
// The full-day entry through its widgets on SQLite: a day with a break typed and saved with Ctrl+Enter (six stamps,
// the day's total), the hours the times make, a go time in the future refused while typing, Ctrl+Left/Right moving
// the day, a day of a confirmed month, and the entry's right. The supervisor logs in with the rights of his group
// and the dialog opens in his context with the system settings the program read.
#include "screens/worktime/widgets/FormWTFullDayEntry.h"

#include "data/HLDBRightNames.h"
#include "screens/worktime/widgets/tests/FormWTProgramFixture.h"
#include "tests/support/HLTestQt.h"
#include "ui/components/qdHLEditDuration.h"
#include "ui/components/qdPanels.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace hl::test::wttotals {

// Runs the dialog in a program that is started first and logged in second, because every form is
// bound to the context and acting user of the moment it is made. A test sets times through the
// edits, reads the buttons and labels they drive, and then counts rows in worktimestamps to see
// what a save really wrote. Rights are therefore changed before Form() is called, and Preset()
// fills a form before it is shown.
class WTFullDayEntryWidget : public WTProgramDialogs {
protected:
    void SetUp() override {
        WTProgramDialogs::SetUp();
        // A skip or fatal failure inside the base SetUp() returns from that function only, so
        // without this check the program would start on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        StartProgram();
        LogIn(kSupervisor, {hlrights::AddWorktime, hlrights::EditWorktime, hlrights::DeleteWorktimeOfOthers});
    }
    std::unique_ptr<TfrmWorktimestampAddFull> Form() {
        return std::make_unique<TfrmWorktimestampAddFull>(nullptr, A(), Acting(), Sys(), Context());
    }
    // Initialised with the fixture object, so before SetUp(); Qt allows no widget before the
    // QApplication exists.
    QApplication& fApp = HLTestApplication();
};

TEST_P(WTFullDayEntryWidget, ADayWithABreakTypedAndSaved) {
    const auto opened = Form();
    auto& form = *opened;
    // A time of 0 means none given: the day is set but all four time edits start empty.
    form.Preset(kUser, std::string(), EncodeDate(2026, 3, 2), 0, 0, 0, 0, std::string());
    form.show();
    EXPECT_FALSE(form.btnOk->isEnabled()) << "no come time yet";
    form.edStamptimeFrom->SetTimeValue(EncodeTime(8, 0, 0, 0));
    form.edStamptimeTill->SetTimeValue(EncodeTime(16, 30, 0, 0));
    form.edBreakFrom->SetTimeValue(EncodeTime(12, 0, 0, 0));
    form.edBreakTill->SetTimeValue(EncodeTime(12, 30, 0, 0));
    // 8:00 to 16:30 is 510 minutes; the break from 12:00 to 12:30 takes off 30, which leaves 480.
    EXPECT_EQ(form.edWorkhours->MinutesTotal(), 480);
    EXPECT_TRUE(form.lbmsgError->isHidden()) << form.lbmsgError->text().toStdString();
    // Only the first 24 characters are compared, so the target hours after "Soll:" are not pinned
    // here.
    EXPECT_EQ(form.lbmsginfo->text().left(24), "Montag, 02.03.2026 Soll:");
    ASSERT_TRUE(form.btnOk->isEnabled());
    form.edRichViewText->setFocus();
    // The apostrophe would end a quoted SQL text if the comment were pasted into the statement
    // unescaped; the count below has to double it for that reason.
    QTest::keyClicks(form.edRichViewText, "Messe O'Neill");
    QTest::keyClick(&form, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(form.isVisible()) << "saved and closed";
    EXPECT_FALSE(form.worktimetotal_nr.empty());
    // Four typed times become six rows, and only two of them carry the comment. Rows with
    // storniert set are left out of the count.
    EXPECT_EQ(Count("select count(*) from worktimestamps where storniert is null and user_nr = :nr", P(kUser)), 6);
    EXPECT_EQ(Count("select count(*) from worktimestamps where comment = 'Messe O''Neill'", THLDBParams()), 2)
        << "the come and the go stamp carry the comment";
}

TEST_P(WTFullDayEntryWidget, TheStateWhileTyping) {
    const auto opened = Form();
    auto& form = *opened;
    form.Preset(kUser, std::string(), EncodeDate(2026, 4, 15), EncodeTime(8, 0, 0, 0), 0, 0, 0, std::string());
    form.show();
    form.edStamptimeTill->SetTimeValue(EncodeTime(10, 10, 0, 0));
    // The fixture's clock stands at 10:00 on this day, so 10:10 is ten minutes ahead and refused,
    // while 10:04 further down passes.
    EXPECT_EQ(form.lbmsgError->text(), "Sie können keine Stempelung für die Zukunft eintragen.");
    ASSERT_TRUE(form.btnOk->isEnabled()) << "the save refuses it";
    // Emptied first, so that the single entry expected below can only come from this key press. An
    // entry is recorded as title, bar, text.
    fDialogs->Shown.clear();
    QTest::keyClick(&form, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_EQ(fDialogs->Shown[0], "Eingabeprüfung|Sie können keine Stempelung für die Zukunft eintragen.");
    EXPECT_TRUE(form.isVisible()) << "stays open";
    EXPECT_EQ(Count("select count(*) from worktimestamps where storniert is null and user_nr = :nr", P(kUser)), 0);
    form.edStamptimeTill->SetTimeValue(EncodeTime(10, 4, 0, 0));
    EXPECT_TRUE(form.btnOk->isEnabled()) << "four minutes ahead are accepted";

    form.edStamptimeFrom->setFocus();
    QTest::keyClick(&form, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(form.Input().date, EncodeDate(2026, 4, 14));
    form.btnDateNext->click();
    EXPECT_EQ(form.Input().date, EncodeDate(2026, 4, 15));

    // The request for March comes first because the day's row stores its key. Setting the date in
    // the open form must then lock it without another Preset().
    const std::string request = Request(kUser, 2026, 3, 1, true, false, false, false);
    Day(kUser, EncodeDate(2026, 3, 3), 8, 8, 0, kEmpty, "", request);
    form.edDate->SetDateValue(EncodeDate(2026, 3, 3));
    EXPECT_TRUE(form.lbMessageIsAccounted->isVisible());
    EXPECT_FALSE(form.btnOk->isEnabled());
}

TEST_P(WTFullDayEntryWidget, OtherEmployeesAndTheEntryRight) {
    LogInWithout({hlrights::DeleteWorktimeOfOthers});
    const auto opened = Form();
    auto& form = *opened;
    // Come and go are both filled in, so the disabled OK button cannot be blamed on a missing
    // time.
    form.Preset(kUser, std::string(), EncodeDate(2026, 3, 2), EncodeTime(8, 0, 0, 0), EncodeTime(16, 0, 0, 0), 0, 0,
                std::string());
    form.show();
    EXPECT_FALSE(form.paUser->isEnabled());
    EXPECT_FALSE(form.paDetail->isEnabled()) << "another employee's day without the right";
    EXPECT_FALSE(form.btnOk->isEnabled());
    LogInWithout({hlrights::AddWorktime});
    std::string nr;
    // No timer waits here to answer a dialog, so the refusal has to come before one opens.
    EXPECT_FALSE(
        ShowWorktimestampAddFull(nullptr, nr, kUser, EncodeDate(2026, 3, 2), &A(), &Acting(), &Sys(), Context()))
        << "without the entry right";
}

// The standard times: asked for while none are stored, then put into the edits by a click; the hint names them.
TEST_P(WTFullDayEntryWidget, TheStandardTimesButton) {
    const auto opened = Form();
    auto& form = *opened;
    std::vector<std::string> asked;
    // Stands in for the question to the user and returns true as if confirmed. The caption picks
    // the range: 8:00-16:30 for work, 12:00-12:30 for the break.
    form.InputTimeRange = [&](const std::string& caption, TDateTime& from, TDateTime& till) {
        asked.push_back(caption);
        const bool work = caption == "Arbeitszeit eingeben";
        from = EncodeTime(work ? 8 : 12, 0, 0, 0);
        till = EncodeTime(work ? 16 : 12, 30, 0, 0);
        return true;
    };
    form.Preset(kUser, std::string(), EncodeDate(2026, 3, 2), 0, 0, 0, 0, std::string());
    form.show();
    EXPECT_EQ(form.btnFillTime->toolTip(), "Standardzeit eintragen< Bitte eingeben >");
    form.btnFillTime->click();
    EXPECT_EQ(asked, (std::vector<std::string>{"Arbeitszeit eingeben", "Pause eingeben"}));
    EXPECT_EQ(form.edStamptimeTill->text(), "16:30");
    EXPECT_EQ(form.edBreakFrom->text(), "12:00");
    EXPECT_EQ(form.edWorkhours->MinutesTotal(), 480);
    EXPECT_EQ(form.btnFillTime->toolTip(), "Standardzeit eintragen: 08:00-16:30 / Pause: 12:00-12:30");
    // Only the come time is emptied, giving the second click something to fill; the count staying
    // at two shows that it used the stored times.
    form.edStamptimeFrom->clear();
    form.btnFillTime->click();
    EXPECT_EQ(asked.size(), 2u) << "stored times are not asked again";
    EXPECT_EQ(form.edStamptimeFrom->text(), "08:00");
}

INSTANTIATE_TEST_SUITE_P(Kinds, WTFullDayEntryWidget, ::testing::Values(hldbSQLite), KindLabel);

} // namespace hl::test::wttotals
