// labels: ui sqlite
// The overtime booking dialog through its widgets on SQLite: a new manual booking typed and saved with Enter in the
// hours (the row written, the account's total recomputed), the period of a manual booking changed while its hours
// stay, a booking of the month closing that changes only its comment, a view-only user who cannot save, and the
// entries' refusals; the bookings list's New and Edit open the dialog. The supervisor logs in with the rights of
// his group.
#include "screens/worktime/widgets/FormWTOvertimeEdit.h"

#include "screens/worktime/widgets/qdWTOvertimeTree.h"
#include "screens/worktime/widgets/tests/FormWTProgramFixture.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestQt.h"
#include "ui/components/qdHLEditDuration.h"
#include "ui/lists/widgets/qdHLPickDate.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace hl::test::wttotals {

// Seeds one account with a closing booking of 2.5 hours and a manual one of 1.0 before the program
// starts, and leaves the login to each test, since the rights are what many of them vary. A test
// opens the form on a key or on a new booking, works the controls and reads the rows back. The
// account is stored with a total of 0 although its bookings make 3.5, so a correct total can only
// come from the recomputing that a save does.
class WTOvertimeDialogWidget : public WTProgramDialogs {
protected:
    QApplication& fApp = HLTestApplication();
    const std::string kAccount = Id(801), kClosing = Id(811), kManual = Id(812);
    // Taken from the dialog's own function rather than written out as names, so the logins here
    // follow it when it changes.
    const TWTDialogRights fRights = WTOvertimeEditRights();

    void SetUp() override {
        WTProgramDialogs::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Insert("overtimeaccounts",
               {V("overtimeaccount_nr", kAccount), V("user_nr", kUser), I("accounttype", 1), N("totalhours", 0)});
        // The manual flag is what separates the two: 0 for the closing of January, 1 for the entry
        // of 3 February. ControlsByKindAndRights relies on it to expect a locked or an open
        // period.
        Booking(kClosing, 2.5, EncodeDate(2026, 1, 1), EncodeDate(2026, 1, 31), 0, "Monatsabschluss");
        Booking(kManual, 1.0, EncodeDate(2026, 2, 3), EncodeDate(2026, 2, 3), 1, "Inventur");
        StartProgram();
    }
    void Booking(const std::string& nr, double hours, TDateTime begin, TDateTime end, int manual, const char* comment) {
        Insert("overtimes", {V("overtime_nr", nr), V("overtimeaccount_nr", kAccount), N("totalhours", hours),
                             D("date_begin", begin), D("date_end", end), I("manualentry", manual),
                             V("comment", comment), D("date_created", EncodeDate(2026, 3, 2))});
    }
    double Total() { return Hours("overtimeaccounts", "overtimeaccount_nr", kAccount, "totalhours"); }
    // The column as stored, read at full precision.
    double Stored(const std::string& table, const std::string& key, const std::string& nr) {
        // Table and column names cannot be bound as parameters, so they are joined into the text
        // and must stay literals of the tests; only the key is bound.
        return HLDBOpenSQLFieldValue(C(), "select totalhours from " + table + " where " + key + " = :nr", P(nr),
                                     std::string(), 0.0, true);
    }
};

TEST_P(WTOvertimeDialogWidget, ANewBookingTypedAndSavedWithEnter) {
    LogIn(kSupervisor, {fRights.Create, fRights.Edit});
    TfrmOvertimeEditWT form(nullptr, A(), Acting());
    // Account and preset comment are put on the presenter before OpenNew(), so that the new record
    // is shown with them from the start.
    form.Presenter().Overtimeaccount_nr = kAccount;
    form.Presenter().PresetComment = "Sonderschicht";
    // Empty at first; OpenNew() takes it so that the key of the new booking is known here, and the
    // queries below find the saved row by it.
    std::string key;
    form.OpenNew(key);
    form.show();
    EXPECT_EQ(form.windowTitle(), "Überstunden hinzufügen (*)") << "the caller's comment is a change";
    EXPECT_TRUE(form.chkbxManualEntry->isChecked());
    EXPECT_FALSE(form.chkbxManualEntry->isEnabled());
    EXPECT_EQ(form.edRichViewText->toPlainText(), "Sonderschicht");
    EXPECT_FALSE(form.btnOk->isEnabled()) << "0 hours, no period";
    EXPECT_TRUE(form.btnSave->isVisible());
    EXPECT_FALSE(form.btnSaveAndNew->isVisible());

    // The hours are valid (150 minutes are 2.5 hours) and both dates are set, so the reversed
    // period alone keeps OK disabled until the end is moved to the 10th.
    form.edDateFrom->SetDate(EncodeDate(2026, 3, 10));
    form.edDateTill->SetDate(EncodeDate(2026, 3, 9));
    form.edTotalhours->SetMinutesTotal(150);
    EXPECT_FALSE(form.btnOk->isEnabled()) << "the begin after the end";
    form.edDateTill->SetDate(EncodeDate(2026, 3, 10));
    ASSERT_TRUE(form.btnOk->isEnabled());
    // With the input valid again, none of the three fields may keep this colour in its style
    // sheet.
    for (QWidget* w : std::initializer_list<QWidget*>{form.edDateFrom, form.edDateTill, form.edTotalhours})
        EXPECT_FALSE(w->styleSheet().contains("#f1b06b")) << w->objectName().toStdString();
    // Filling the controls a second time is the step at which a preset comment could be appended
    // twice.
    form.ShowRecord();
    EXPECT_EQ(form.edRichViewText->toPlainText(), "Sonderschicht") << "the caller's comment is added once";
    EXPECT_EQ(form.btnCancel->text(), "Abbruch");
    form.edTotalhours->setFocus();
    // The key goes to the inner line edit, which is where a user's key press in the hours would
    // land.
    QTest::keyClick(form.edTotalhours->lineEdit(), Qt::Key_Return);
    EXPECT_FALSE(form.isVisible()) << "saved and closed";
    EXPECT_EQ(Text("select comment from overtimes where overtime_nr = :nr", P(key)), "Sonderschicht");
    EXPECT_NEAR(Hours("overtimes", "overtime_nr", key, "totalhours"), 2.5, 1e-6);
    // Two seeded bookings and the new one make 6.0. Adding the new hours to the stored total of 0
    // would give 2.5, so this also proves that the sum is built from the bookings.
    EXPECT_NEAR(Total(), 2.5 + 1.0 + 2.5, 1e-6) << "the account follows its bookings";
}

// What an existing booking lets change, by its kind and the rights.
TEST_P(WTOvertimeDialogWidget, ControlsByKindAndRights) {
    // The second and third case open the same booking, so the difference between them comes from
    // the edit right alone. The hours stay locked in all three.
    const struct {
        const char* Name;
        std::string Key;
        std::vector<std::string> Rights;
        bool Hours, Period, CommentReadOnly;
    } cases[] = {
        {"closing", kClosing, {fRights.View, fRights.Edit}, false, false, false},
        {"manual", kManual, {fRights.View, fRights.Edit}, false, true, false},
        {"view only", kManual, {fRights.View}, false, false, true},
    };
    for (const auto& c : cases) {
        // Logged in before the form is built, because the form takes the acting user in its
        // constructor.
        LogIn(kSupervisor, c.Rights);
        TfrmOvertimeEditWT form(nullptr, A(), Acting());
        ASSERT_TRUE(form.OpenEdit(c.Key)) << c.Name;
        form.show();
        EXPECT_EQ(form.windowTitle(), "Überstunden") << c.Name;
        EXPECT_EQ(form.edTotalhours->isEnabled(), c.Hours) << c.Name;
        EXPECT_EQ(form.edDateFrom->isEnabled(), c.Period) << c.Name;
        EXPECT_EQ(form.edDateTill->isEnabled(), c.Period) << c.Name;
        EXPECT_EQ(form.edRichViewText->isReadOnly(), c.CommentReadOnly) << c.Name;
        EXPECT_EQ(form.btnCancel->text(), "Schließen") << c.Name;
        // setPlainText() also changes a read-only field, since that flag stops only the user's
        // input. In the view-only case the text therefore does change, and OK and the title must
        // still stay as they were.
        form.edRichViewText->setPlainText("geändert");
        EXPECT_EQ(form.btnOk->isEnabled(), !c.CommentReadOnly) << c.Name;
        EXPECT_EQ(form.windowTitle(), c.CommentReadOnly ? "Überstunden" : "Überstunden (*)") << c.Name;
    }
}

TEST_P(WTOvertimeDialogWidget, AManualBookingsPeriodSavedWithoutClosing) {
    LogIn(kSupervisor, {fRights.View, fRights.Edit});
    TfrmOvertimeEditWT form(nullptr, A(), Acting());
    ASSERT_TRUE(form.OpenEdit(kManual));
    form.show();
    // The stored 1.0 hours appear as 60 minutes in the field.
    EXPECT_EQ(form.edTotalhours->MinutesTotal(), 60);
    form.edDateTill->SetDate(EncodeDate(2026, 2, 5));
    ASSERT_TRUE(form.btnSave->isEnabled());
    // Unlike OK, this button saves and leaves the dialog open; the title losing its "(*)" and the
    // button reading "Schließen" show that the saved state is the new starting point.
    form.btnSave->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.btnCancel->text(), "Schließen");
    EXPECT_EQ(form.windowTitle(), "Überstunden");
    // Hours() reads a column as a number, which suits a date too, as TDateTime is a count of days.
    EXPECT_NEAR(Hours("overtimes", "overtime_nr", kManual, "date_end"), EncodeDate(2026, 2, 5), 1e-6);
    EXPECT_NEAR(Hours("overtimes", "overtime_nr", kManual, "totalhours"), 1.0, 1e-6);
}

// Ctrl+Enter, the dialog's save from any field, takes the hours typed into the duration field first and saves them
// as typed, without single-precision noise; the booking opened again shows them as typed.
TEST_P(WTOvertimeDialogWidget, CtrlEnterSavesTheHoursTyped) {
    LogIn(kSupervisor, {fRights.Create, fRights.Edit});
    const struct {
        const char* Typed;
        // 1.2 and 0.1 have no exact binary form, so a step through single precision would show:
        // 0.1 would come back as about 0.1000000015. 3.5 and 12.25 are exact in both and check
        // only the comma and the display.
        double Stored;
        const char* Shown;
    } cases[] = {{"3,5", 3.5, "3,50 h"}, {"1,2", 1.2, "1,20 h"}, {"0,1", 0.1, "0,10 h"}, {"12,25", 12.25, "12,25 h"}};
    // Starts with the two seeded bookings and grows with each case, as nothing is removed in
    // between: 7.0, 8.2, 8.3 and last 20.55.
    double total = 2.5 + 1.0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        // Declared outside the block, so that it outlives the form and can open the booking again
        // from the database.
        std::string key;
        {
            TfrmOvertimeEditWT form(nullptr, A(), Acting());
            form.Presenter().Overtimeaccount_nr = kAccount;
            form.OpenNew(key);
            form.show();
            form.edDateFrom->SetDate(EncodeDate(2026, 3, 10));
            form.edDateTill->SetDate(EncodeDate(2026, 3, 10));
            QLineEdit* hours = form.edTotalhours->lineEdit();
            hours->setFocus();
            // Selects what the field shows, so the typed digits replace it instead of being
            // inserted into it.
            QTest::keyClick(hours, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(hours, c.Typed);
            QTest::keyClick(hours, Qt::Key_Return, Qt::ControlModifier);
            EXPECT_FALSE(form.isVisible()) << "saved and closed";
        }
        // Allows only a few units in the last place, which is why the value is read with Stored()
        // and not compared within a tolerance as in the other tests.
        EXPECT_DOUBLE_EQ(Stored("overtimes", "overtime_nr", key), c.Stored);
        total += c.Stored;
        EXPECT_DOUBLE_EQ(Stored("overtimeaccounts", "overtimeaccount_nr", kAccount), total)
            << "the account follows its bookings";
        TfrmOvertimeEditWT again(nullptr, A(), Acting());
        ASSERT_TRUE(again.OpenEdit(key));
        again.show();
        EXPECT_EQ(again.edTotalhours->lineEdit()->text().toStdString(), c.Shown);
    }
}

TEST_P(WTOvertimeDialogWidget, TheEntriesRefuse) {
    std::string key;
    LogIn(kSupervisor, {fRights.View, fRights.Edit, fRights.Create});
    LogInWithout({fRights.View, fRights.Create});
    EXPECT_FALSE(ShowOvertimeEdit(nullptr, kManual, &A(), &Acting())) << "without the view right";
    EXPECT_FALSE(ShowOvertimeAdd(nullptr, key, kAccount, &A(), &Acting())) << "without the create right";
    // The view right is back, so the two refusals below are due to the key: one is empty, the
    // other belongs to no booking the fixture inserted.
    LogIn(kSupervisor, {fRights.View});
    EXPECT_FALSE(ShowOvertimeEdit(nullptr, std::string(), &A(), &Acting())) << "an empty key";
    EXPECT_FALSE(ShowOvertimeEdit(nullptr, Id(999), &A(), &Acting())) << "a booking that cannot be read";
}

// The list's Edit opens the booking; a caller's comment goes below the stored one; Cancel answers false.
TEST_P(WTOvertimeDialogWidget, TheListOpensTheDialog) {
    LogIn(kSupervisor, {fRights.View, fRights.Edit, fRights.Create});
    TqdWTOvertimeTree tree;
    // Context and account are set before Connect(), which hands out the commands that open the
    // dialog.
    tree.Core().Context = Context();
    tree.List().MasterOvertimeaccount_Nr = kAccount;
    THLWTOvertimeCommands& commands = tree.Connect(Acting(), A());
    // Both commands are optional and the edit command is dereferenced below, so the test must stop
    // here if either is missing.
    ASSERT_TRUE(commands.OpenEdit && commands.OpenNew);
    QString shown;
    // The command blocks while the modal dialog is open. The timer is queued first and fires
    // inside the dialog's own event loop, where it notes the title and cancels; if no such dialog
    // opened, shown would stay empty and the check below would fail.
    QTimer::singleShot(0, [&] {
        if (auto* form = qobject_cast<TfrmOvertimeEditWT*>(QApplication::activeModalWidget())) {
            shown = form->windowTitle();
            form->btnCancel->click();
        }
    });
    EXPECT_FALSE((*commands.OpenEdit)(kManual)) << "cancelled";
    EXPECT_EQ(shown, "Überstunden");
    EXPECT_EQ(HLWTOvertimeComment("Inventur", "Nachtrag"), "Inventur\r\nNachtrag");
}

INSTANTIATE_TEST_SUITE_P(Kinds, WTOvertimeDialogWidget, ::testing::Values(hldbSQLite), KindLabel);

} // namespace hl::test::wttotals
