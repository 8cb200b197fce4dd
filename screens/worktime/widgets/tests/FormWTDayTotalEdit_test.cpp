// labels: ui sqlite
// The daily total dialog through its widgets on SQLite: the day shown, a new absence type and comment typed and
// saved with Ctrl+Enter (the row and the absence day written), the comment alone for a user without the edit right,
// a day of a started month closing with its warning and no save, and the entry's refusals. The supervisor logs in
// with the rights of his group and the dialog opens in his context.
#include "screens/worktime/widgets/FormWTDayTotalEdit.h"

#include "data/HLDBRightNames.h"
#include "screens/worktime/widgets/qdWTPairsTree.h"
#include "screens/worktime/widgets/tests/FormWTProgramFixture.h"
#include "tests/support/HLTestQt.h"
#include "ui/components/qdHLEditDuration.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace hl::test::wttotals {

// Fixture for the daily total dialog. It inserts the absence types and starts the program but
// leaves the login to the tests, because the rights are what they vary. A test writes its day
// first, then logs in and opens the dialog, which takes the user and context of that login.
class WTDayTotalDialogWidget : public WTProgramDialogs {
protected:
    void SetUp() override {
        WTProgramDialogs::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        InsertAbsenceTypes();
        StartProgram();
    }
    std::unique_ptr<TfrmWorktimetotalEditWT> Open(const std::string& nr) {
        auto form = std::make_unique<TfrmWorktimetotalEditWT>(nullptr, A(), Acting(), Context());
        // Google Test allows its fatal assertions only in functions returning void, so a failed
        // opening is recorded here and the form is returned anyway.
        EXPECT_TRUE(form->OpenEdit(nr));
        form->show();
        return form;
    }
    QApplication& fApp = HLTestApplication();
};

TEST_P(WTDayTotalDialogWidget, AbsenceAndCommentSavedThroughTheKeys) {
    // The three figures fit together: 7.999 hours worked against 8 leave -0.001.
    const std::string nr = Day(kUser, EncodeDate(2026, 3, 2), 7.999, 8, -0.001);
    LogIn(kSupervisor, {hlrights::ViewDayTotals, hlrights::EditDayTotals, hlrights::EditAbsences});
    const auto opened = Open(nr);
    auto& form = *opened;
    // 7.999 times 60 is 479.94 minutes; cutting it off gives 479, where rounding would give 480.
    EXPECT_EQ(form.edtotalhours->MinutesTotal(), 479) << "7.999 hours shown truncated";
    EXPECT_EQ(form.windowTitle(), "Tagessumme");
    EXPECT_EQ(form.btnCancel->text(), "Schließen");
    EXPECT_FALSE(form.btnOk->isEnabled());
    EXPECT_FALSE(form.lbMessageIsAccounted->isVisible());
    EXPECT_TRUE(form.paAbsence->isEnabled());
    EXPECT_FALSE(form.paShortworkHours->isEnabled());
    EXPECT_FALSE(form.edFromtime->isEnabled());
    EXPECT_EQ(form.cbAbsencetype->currentText(), "< kein >");

    // Here the type is chosen by its visible text, as a user would, and the stored key is checked
    // in the database at the end.
    form.cbAbsencetype->setCurrentIndex(form.cbAbsencetype->findText("Krank"));
    form.edRichViewText->setFocus();
    QTest::keyClicks(form.edRichViewText, "Arzt");
    EXPECT_EQ(form.windowTitle(), "Tagessumme (*)");
    EXPECT_EQ(form.btnCancel->text(), "Abbruch");
    ASSERT_TRUE(form.btnOk->isEnabled());
    QTest::keyClick(&form, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(form.isVisible()) << "saved and closed";
    EXPECT_EQ(Text("select comment from worktimetotals where worktimetotal_nr = :nr", P(nr)), "Arzt");
    THLDBParams p;
    p.Add("t", Variant(kSick));
    // The query names neither day nor employee, so a second row written by mistake for another day
    // would fail the test too.
    EXPECT_EQ(Count("select count(*) from absencedays where storniert is null and absencetype_nr = :t", p), 1);
}

TEST_P(WTDayTotalDialogWidget, WithoutTheEditRightOnlyTheCommentChanges) {
    const std::string nr = Day(kUser, EncodeDate(2026, 3, 3), 8, 8, 0);
    LogIn(kSupervisor, {hlrights::ViewDayTotals, hlrights::EditDayTotals, hlrights::EditAbsences});
    // The second login drops just the edit right for daily totals; the right to edit absences is
    // still there.
    LogInWithout({hlrights::EditDayTotals});
    const auto opened = Open(nr);
    auto& form = *opened;
    EXPECT_FALSE(form.paDetail->isEnabled());
    // The absence right alone is not enough: the type stays locked without the edit right for the
    // day.
    EXPECT_FALSE(form.cbAbsencetype->isEnabled());
    // In Qt a child of a disabled widget is disabled as well, so the comment field being usable
    // shows that it lies outside the locked detail panel.
    ASSERT_TRUE(form.edRichViewText->isEnabled());
    form.edRichViewText->setFocus();
    QTest::keyClicks(form.edRichViewText, "Notiz");
    EXPECT_EQ(form.windowTitle(), "Tagessumme") << "no marker without the edit right";
    // Saving is offered although the title has no marker, so the marker cannot be used to tell
    // whether there is something to save.
    ASSERT_TRUE(form.btnSave->isEnabled());
    form.btnSave->click();
    EXPECT_TRUE(form.isVisible()) << "saved without closing";
    EXPECT_EQ(form.btnCancel->text(), "Schließen");
    EXPECT_EQ(Text("select comment from worktimetotals where worktimetotal_nr = :nr", P(nr)), "Notiz");
}

TEST_P(WTDayTotalDialogWidget, ABlockedDayShowsItsWarningAndStaysUnchanged) {
    // The day is tied to this request of its month by the last argument of Day, and that makes it
    // a blocked one.
    const std::string request = Request(kUser, 2026, 3, 1, true, false, false, false);
    const std::string nr = Day(kUser, EncodeDate(2026, 3, 4), 8, 8, 0, kEmpty, "", request);
    LogIn(kSupervisor, {hlrights::ViewDayTotals, hlrights::EditDayTotals});
    const auto opened = Open(nr);
    auto& form = *opened;
    EXPECT_TRUE(form.lbMessageIsAccounted->isVisible());
    EXPECT_FALSE(form.paData->isEnabled());
    // Setting the text from code works even on a locked field. The buttons must stay off all the
    // same, so the block does not rest on the field being disabled.
    form.edRichViewText->setPlainText("geändert");
    EXPECT_FALSE(form.btnOk->isEnabled());
    EXPECT_FALSE(form.btnSave->isEnabled());
    // The stamps list is checked after its page has been selected.
    form.pc->setCurrentIndex(1);
    ASSERT_NE(form.vtvWorktimestamps, nullptr);
    EXPECT_TRUE(form.vtvWorktimestamps->Core().ReadOnly) << "the stamps of a blocked day are read-only";
    // The command for a new stamp is absent from the table, not merely disabled.
    EXPECT_EQ(form.vtvWorktimestamps->Core().FindCommand(pmcwtspNew), nullptr);
    // Called past the disabled buttons, the presenter itself has to refuse, and the comment in the
    // database stays empty.
    EXPECT_FALSE(form.Presenter().Save());
    EXPECT_EQ(Text("select comment from worktimetotals where worktimetotal_nr = :nr", P(nr)), "");
}

TEST_P(WTDayTotalDialogWidget, StampCommandsThatChangeTheDayShowItAgain) {
    const std::string nr = Day(kUser, EncodeDate(2026, 3, 6), 8, 8, 0);
    LogIn(kSupervisor, {hlrights::ViewDayTotals, hlrights::EditDayTotals});
    const auto opened = Open(nr);
    auto& form = *opened;
    form.pc->setCurrentIndex(1);
    ASSERT_NE(form.vtvWorktimestamps, nullptr);
    // This differs from the GUID set in the constructor of the pairs list, so the list in the
    // dialog has its own user parameters.
    EXPECT_EQ(form.vtvWorktimestamps->Core().TreeGUID(), "{9175F25F-9E61-4DC9-8F86-CB2978010F5B}");
    EXPECT_FALSE(form.vtvWorktimestamps->Core().ReadOnly);
    ASSERT_NE(form.vtvWorktimestamps->Commands(), nullptr);
    THLDBParams p;
    p.Add("nr", Variant(nr));
    // The total is changed directly in the database, unknown to the open dialog, which makes a new
    // read visible: 6.5 hours are 390 minutes, while the dialog still shows 480 from 8 hours.
    Exec("update worktimetotals set actualhours = 6.5 where worktimetotal_nr = :nr", p);
    ASSERT_EQ(HLWTDayTotalMinutes(Hours("worktimetotals", "worktimetotal_nr", nr, "actualhours")), 390);
    // A transaction still open from the statements above is ended before the commands run.
    if (C()->InTransaction()) C()->Commit();
    form.vtvWorktimestamps->Commands()->ExecutePopupmenuCommand(pmcwtspRefresh);
    EXPECT_EQ(form.edtotalhours->MinutesTotal(), 480) << "a refresh leaves the dialog";
    // Finalising counts as a command that changes the day, so the dialog loads it again and picks
    // up the 390 minutes, which the refresh before did not do.
    form.vtvWorktimestamps->Commands()->ExecutePopupmenuCommand(pmcwtspFinalizeTimestamp);
    EXPECT_EQ(form.edtotalhours->MinutesTotal(), 390) << "the day read again";
}

TEST_P(WTDayTotalDialogWidget, TheEntryRefuses) {
    const std::string nr = Day(kUser, EncodeDate(2026, 3, 5), 8, 8, 0);
    LogIn(kUser2, {hlrights::ViewDayTotals, hlrights::EditDayTotals});
    LogInWithout({hlrights::ViewDayTotals});
    EXPECT_FALSE(ShowWorktimetotalEdit(nullptr, nr, &A(), &Acting(), Context())) << "without the view right";
    // With the view right back, the two refusals below can only come from the key: one is empty,
    // the other has no row.
    LogIn(kSupervisor, {hlrights::ViewDayTotals});
    EXPECT_FALSE(ShowWorktimetotalEdit(nullptr, std::string(), &A(), &Acting(), Context())) << "an empty key";
    EXPECT_FALSE(ShowWorktimetotalEdit(nullptr, Id(999), &A(), &Acting(), Context())) << "a day that cannot be read";
}

// The tests run once, with SQLite as the database kind.
INSTANTIATE_TEST_SUITE_P(Kinds, WTDayTotalDialogWidget, ::testing::Values(hldbSQLite), KindLabel);

} // namespace hl::test::wttotals
