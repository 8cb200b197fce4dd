// labels: ui sqlite
// The absence dialog through its widgets on SQLite (clock at 15.04.2026): a sick note over a range with a full and
// a half holiday and a weekend (the counted days, the days written with the block's key), the caption by the type,
// a vacation without vacation left refused with its message, a sick note of another employee without that right
// turned to the user's own, an existing block unchanged or read-only, and the entries' refusals. The supervisor logs
// in with the rights of his group and the dialog opens in his context with the system settings the program read.
#include "screens/worktime/widgets/FormWTAbsenceEdit.h"

#include "data/HLDBRightNames.h"
#include "screens/worktime/widgets/tests/FormWTProgramFixture.h"
#include "tests/support/HLTestModals.h"
#include "tests/support/HLTestQt.h"
#include "ui/components/qdPanels.h"
#include "ui/lists/widgets/qdHLPickDate.h"
#include "ui/lists/widgets/qdHLPicker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace hl::test::wttotals {

// Fixture for the absence dialog: the absence types are in the database, the program has been
// started and the supervisor is logged in with the view, create and edit rights and both rights
// for other employees. Tests that need fewer rights log in again and open a new dialog, which
// takes the acting user and context of that moment.
class WTAbsenceDialogWidget : public WTProgramDialogs {
protected:
    void SetUp() override {
        WTProgramDialogs::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        InsertAbsenceTypes();
        StartProgram();
        LogIn(kSupervisor, {hlrights::ViewAbsences, hlrights::NewAbsence, hlrights::EditAbsences,
                            hlrights::AddAbsencesForOthers, hlrights::AddSickNotesForOthers});
    }
    // Builds the dialog directly instead of through its modal entry function, so a test can work
    // the widgets and look at them while it is open. The end date 0 means that none is set yet.
    // The system settings are handed over before the block is created.
    std::unique_ptr<TfrmAbsenceEditWT> New(TDateTime from, const std::string& type) {
        auto form = std::make_unique<TfrmAbsenceEditWT>(nullptr, A(), Acting(), Context());
        form->Presenter().Sys = &Sys();
        form->Presenter().NewBlock(std::string(), kUser, from, 0, type);
        form->show();
        return form;
    }
    int Days(const std::string& block) {
        // Cancelled days stay out of the count, so it tells how many days of the block are in
        // force.
        return Count("select count(*) from absencedays where storniert is null and absenceblock_nr = :nr", P(block));
    }
    // Initialised together with the fixture, because Qt needs its application object before the
    // first widget is created.
    QApplication& fApp = HLTestApplication();
};

TEST_P(WTAbsenceDialogWidget, ASickNoteOverHolidaysAndAWeekend) {
    auto form = New(EncodeDate(2026, 2, 12), kSick);
    EXPECT_EQ(form->windowTitle(), "Krankmeldung");
    EXPECT_EQ(form->lbTotalDays->text(), "Kranktage");
    EXPECT_FALSE(form->chkbxHalfdayBegin->isVisible()) << "only for vacation";
    EXPECT_FALSE(form->btnOk->isEnabled()) << "no end date yet";
    form->edDateTill->SetDate(EncodeDate(2026, 2, 17));
    // 12 February 2026 is a Thursday and counts 1, the full holiday on Friday and the weekend
    // count 0, Monday counts 0.5 and Tuesday 1, which makes 2.5.
    EXPECT_EQ(form->edTotalDays->text(), "2,5 Tage") << "Thursday, the half holiday on Monday, Tuesday";
    ASSERT_TRUE(form->btnOk->isEnabled()) << form->lbmsginfo->text().toStdString();
    form->edRichViewText->setFocus();
    QTest::keyClicks(form->edRichViewText, "Grippe");
    // The shortcut is sent to the form itself, so this covers its key handling and not a click on
    // the button.
    QTest::keyClick(form.get(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(form->isVisible()) << "saved and closed";
    const std::string block = form->Presenter().Key();
    EXPECT_EQ(Text("select comment from absenceblocks where absenceblock_nr = :nr", P(block)), "Grippe");
    // This counts rows, not their share of a day: the half Monday has a row like Thursday and
    // Tuesday, so 2.5 days are 3 rows.
    EXPECT_EQ(Days(block), 3) << "no day on the full holiday and the weekend";
    // The helper reads the date as a number; a value above 0 shows that it was set, not which date
    // it is.
    EXPECT_GT(Hours("absenceblocks", "absenceblock_nr", block, "date_requested"), 0) << "the creation date";
}

TEST_P(WTAbsenceDialogWidget, VacationChecksAndTheEmployeeRule) {
    auto form = New(EncodeDate(2026, 4, 20), kVacation);
    EXPECT_EQ(form->windowTitle(), "Urlaubseintrag");
    EXPECT_TRUE(form->chkbxHalfdayBegin->isVisible());
    form->edDateTill->SetDate(EncodeDate(2026, 4, 21));
    EXPECT_EQ(form->edTotalDays->text(), "2,0 Tage");
    form->chkbxHalfdayBegin->setChecked(true);
    // Monday and Tuesday count 2; taking half of the first day leaves 1.5, the same figure the
    // message below has to name.
    EXPECT_EQ(form->edTotalDays->text(), "1,5 Tage");
    EXPECT_TRUE(form->lbmsginfo->text().startsWith("Sie haben nicht mehr genug freien Urlaub übrig um 1,5 zu nehmen."))
        << form->lbmsginfo->text().toStdString();
    EXPECT_FALSE(form->btnOk->isEnabled());
    // Types are found by their stored key, so the test does not depend on the text shown in the
    // list.
    const int half = form->cbAbsencetype->findData(QString::fromStdString(kVacationHalf));
    form->cbAbsencetype->setCurrentIndex(half);
    EXPECT_EQ(form->windowTitle(), "Abwesenheit (*)") << "the half vacation day";
    EXPECT_FALSE(form->chkbxHalfdayBegin->isVisible());

    // The right to enter other absences for colleagues is not taken away, so the vacation below
    // still offers the employee and only the change of type locks the choice.
    LogInWithout({hlrights::AddSickNotesForOthers});
    auto sick = New(EncodeDate(2026, 4, 13), kVacation);
    EXPECT_TRUE(sick->paUser->isEnabled());
    EXPECT_EQ(sick->cbUser->user_nr(), kUser);
    // The type is changed in the open dialog: the employee has to jump from the one given at the
    // start to the logged-in supervisor.
    sick->cbAbsencetype->setCurrentIndex(sick->cbAbsencetype->findData(QString::fromStdString(kSick)));
    EXPECT_FALSE(sick->paUser->isEnabled()) << "a sick note of another employee needs its own right";
    EXPECT_EQ(sick->cbUser->user_nr(), kSupervisor);
}

TEST_P(WTAbsenceDialogWidget, AnExistingBlock) {
    auto form = New(EncodeDate(2026, 3, 2), kSick);
    form->edDateTill->SetDate(EncodeDate(2026, 3, 3));
    ASSERT_TRUE(form->btnSave->isEnabled());
    form->btnSave->click();
    EXPECT_TRUE(form->isVisible()) << "saved without closing";
    const std::string block = form->Presenter().Key();
    EXPECT_EQ(Days(block), 2);
    EXPECT_FALSE(form->btnOk->isEnabled()) << "an unchanged block cannot be saved";
    EXPECT_EQ(form->btnCancel->text(), "Schließen");
    form->edDateTill->SetDate(EncodeDate(2026, 3, 2));
    // A click on a disabled button does nothing in Qt, so the drop to one day also shows that the
    // changed end date enabled saving again.
    form->btnOk->click();
    EXPECT_EQ(Days(block), 1) << "the days follow the block";

    // The same block is now opened by a user who may only view: opening succeeds, but the panels
    // are locked.
    LogIn(kSupervisor, {hlrights::ViewAbsences});
    TfrmAbsenceEditWT view(nullptr, A(), Acting(), Context());
    view.Presenter().Sys = &Sys();
    ASSERT_TRUE(view.OpenEdit(block));
    view.show();
    EXPECT_FALSE(view.paDetail->isEnabled());
    EXPECT_FALSE(view.paUser->isEnabled());
    EXPECT_EQ(view.cbUser->user_nr(), kUser) << "an existing block keeps its employee";
    EXPECT_EQ(view.windowTitle(), "Krankmeldung");

    std::string key;
    // The entry functions have to refuse before they show a modal dialog, as no script is set up
    // here to close one.
    EXPECT_FALSE(
        ShowAbsenceNew(nullptr, key, kUser, EncodeDate(2026, 3, 2), 0, kSick, &A(), &Acting(), &Sys(), Context()))
        << "without the create right";
    EXPECT_FALSE(ShowAbsenceEdit(nullptr, std::string(), &A(), &Acting(), &Sys(), Context())) << "an empty key";
    EXPECT_FALSE(ShowAbsenceEdit(nullptr, Id(999), &A(), &Acting(), &Sys(), Context()))
        << "a block that cannot be read";
    LogInWithout({hlrights::ViewAbsences});
    // The block exists and was opened above, so the missing right is the reason for this refusal.
    EXPECT_FALSE(ShowAbsenceEdit(nullptr, block, &A(), &Acting(), &Sys(), Context())) << "without the view right";
}

// A new block opens unchanged, with or without its dates preset: " (*)" and "Abbruch" only after the user typed.
TEST_P(WTAbsenceDialogWidget, ANewBlockIsChangedOnlyByTheUser) {
    // A date of 0 stands for a field that is not preset.
    const struct {
        const char* Name;
        TDateTime From, Till;
    } cases[] = {
        {"no dates", 0, 0},
        {"the start", EncodeDate(2026, 3, 2), 0},
        {"start and end", EncodeDate(2026, 3, 2), EncodeDate(2026, 3, 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string opened, typed, cancel;
        TModalScript modals;
        // The step runs while the entry function waits in its modal dialog. The form must not be
        // touched after that call, so its texts are copied into strings and compared later.
        modals.Steps = {[&](QWidget& modal) {
            auto& form = static_cast<TfrmAbsenceEditWT&>(modal);
            opened = form.windowTitle().toStdString();
            cancel = form.btnCancel->text().toStdString();
            QTest::keyClicks(form.edRichViewText, "Grippe");
            typed = form.windowTitle().toStdString();
            // The typed text has changed the block and closing it asks a question, so the answer
            // No is queued before the dialog is rejected.
            fDialogs->Answers = {HLDialogIdNo};
            TModalScript::Reject(modal);
        }};
        std::string key;
        ShowAbsenceNew(nullptr, key, kUser, c.From, c.Till, kSick, &A(), &Acting(), &Sys(), Context());
        EXPECT_EQ(opened, "Krankmeldung");
        EXPECT_EQ(cancel, "Schließen");
        EXPECT_EQ(typed, "Krankmeldung (*)");
    }
}

// The database kind is the test parameter; this suite runs for SQLite alone, and KindLabel
// supplies the name shown for it.
INSTANTIATE_TEST_SUITE_P(Kinds, WTAbsenceDialogWidget, ::testing::Values(hldbSQLite), KindLabel);

} // namespace hl::test::wttotals
