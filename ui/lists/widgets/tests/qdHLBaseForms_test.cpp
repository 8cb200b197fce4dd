// The record dialog base: saving enabled only while the record differs from what was read, the modified marker,
// Ctrl+Enter saves and closes, Shift+Enter saves and starts anew, Esc inside an edit field keeps the dialog open,
// Enter presses a focused button, a dialog opens with the focus in its first input;
// a simple dialog shown without modality shows no button panel; the bases take the look when first shown.
#include "ui/lists/widgets/qdHLBaseForms.h"

#include "core/HLException.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestQt.h"
#include "ui/HLFuncsDesktopRules.h"
#include "ui/components/qdHLEditDuration.h"
#include "ui/components/qdPanels.h"
#include "ui/lists/widgets/FormHLBaseInputDialog.h"
#include "ui/lists/widgets/qdHLDialogEnter.h"
#include "ui/lists/widgets/qdHLPicker.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace hl {

namespace {

struct TRecord : THLRecordEditor {
    std::string Name = "Muster", Nr = "{1}";
    int Saves = 0, Loads = 0;
    bool Lost = false; // the database gone: the save raises the failure
    bool Load(const std::string&) override { return ++Loads, true; }
    bool Save() override {
        if (Lost) throw Exception("Error Locating Server");
        return ++Saves, true;
    }
    std::string JSON() const override { return "{\"name\":\"" + Name + "\"}"; }
    std::string Number() const override { return Nr; }
};

class TNameDialog : public TfrmHLBaseDBObject {
public:
    TNameDialog() {
        edit = new QLineEdit(paMain);
        (new QVBoxLayout(paMain))->addWidget(edit);
        connect(edit, &QLineEdit::textEdited, this, [this] { Displaystatus(); });
    }
    TRecord& R() { return *static_cast<TRecord*>(Record()); }
    void DisplayData() override { edit->setText(QString::fromStdString(R().Name)); }
    void GetData() override { R().Name = edit->text().toStdString(); }
    void NewData() override {
        ++News;
        R().Name.clear();
        DisplayData();
    }
    QLineEdit* edit;
    int News = 0;
};

// A record of a date, a time and a duration, each in its own field.
class TTimesDialog : public TfrmHLBaseDBObject {
public:
    TTimesDialog() {
        date = new TqdHLDateTimeEdit(paMain);
        date->SetDataType(dtDate);
        time = new TqdHLDateTimeEdit(paMain);
        duration = new TqdHLEditDuration(paMain);
        auto* layout = new QVBoxLayout(paMain);
        for (QWidget* w : std::initializer_list<QWidget*>{date, time, duration}) layout->addWidget(w);
        for (QLineEdit* e : std::initializer_list<QLineEdit*>{date, time, duration->lineEdit()})
            connect(e, &QLineEdit::textEdited, this, [this] { Displaystatus(); });
    }
    TRecord& R() { return *static_cast<TRecord*>(Record()); }
    void GetData() override {
        R().Name = date->text().toStdString() + "|" + time->text().toStdString() + "|" +
                   std::to_string(duration->MinutesTotal());
    }
    TqdHLDateTimeEdit* date;
    TqdHLDateTimeEdit* time;
    TqdHLEditDuration* duration;
};

} // namespace

TEST(BaseFormsWidgets, RecordDialog) {
    test::HLTestApplication();
    TNameDialog d;
    d.Title = "Kunde";
    d.SetRecord(std::make_unique<TRecord>());
    ASSERT_TRUE(d.LoadData(""));
    d.show();
    EXPECT_FALSE(d.btnOk->isEnabled()) << "unchanged";
    d.edit->setFocus();
    QTest::keyClicks(d.edit, "r");
    EXPECT_TRUE(d.btnOk->isEnabled());
    EXPECT_TRUE(d.btnSaveAndNew->isEnabled());
    EXPECT_TRUE(d.btnSave->isEnabled());
    EXPECT_EQ(d.dialogheader->TitleLabel()->text(), "Kunde (*)");

    QTest::keyClick(d.edit, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible()) << "Esc inside an edit field";
    QTest::keyClick(d.edit, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(d.R().Saves, 1);
    EXPECT_EQ(d.News, 1);
    EXPECT_TRUE(d.isVisible());
    QTest::keyClicks(d.edit, "Neu");
    QTest::keyClick(d.edit, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(d.R().Saves, 2);
    EXPECT_EQ(d.R().Name, "Neu");
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

// A save that fails with an exception (the database gone) ends with the error shown once; the dialog stays open
// with what was typed and the focus where it was. A save that succeeds by "Speichern" keeps the focus too.
TEST(BaseFormsWidgets, AFailedSaveIsShownAndKeepsTheDialogAndTheFocus) {
    test::HLTestApplication();
    test::TInstalledDialogs<test::TRecordingHeadlessDialogs> dialogs;
    TNameDialog d;
    d.Title = "Kunde";
    d.SetRecord(std::make_unique<TRecord>());
    ASSERT_TRUE(d.LoadData(""));
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    d.edit->setFocus();
    QTest::keyClicks(d.edit, " AG");
    d.R().Lost = true;
    for (QPushButton* button : {d.btnSave, d.btnOk}) {
        SCOPED_TRACE(button->objectName().toStdString());
        dialogs->Shown.clear();
        EXPECT_NO_THROW(button->click());
        ASSERT_EQ(dialogs->Shown.size(), 1u);
        EXPECT_NE(dialogs->Shown[0].Text.find("Error Locating Server"), std::string::npos);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_EQ(d.edit->text(), "Muster AG");
        EXPECT_TRUE(d.btnOk->isEnabled()) << "still modified";
    }
    d.R().Lost = false;
    d.edit->setFocus();
    d.btnSave->click();
    EXPECT_EQ(d.R().Saves, 1);
    EXPECT_EQ(QApplication::focusWidget(), d.edit) << "typing goes on in the field";
}

// The Enter rule of the record dialogs: Enter in a field presses no button, also one made the default before the
// dialog is shown or added after the rule; Ctrl+Enter still saves and closes.
TEST(BaseFormsWidgets, EnterInAFieldPressesNoButton) {
    test::HLTestApplication();
    TNameDialog d;
    d.SetRecord(std::make_unique<TRecord>());
    ASSERT_TRUE(d.LoadData(""));
    auto* extra = new QPushButton("Kunde öffnen", d.paMain);
    d.paMain->layout()->addWidget(extra);
    int pressed = 0;
    QObject::connect(extra, &QPushButton::clicked, [&pressed] { ++pressed; });
    d.btnOk->setDefault(true);
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    d.edit->setFocus();
    QTest::keyClicks(d.edit, "x");
    QTest::keyClick(d.edit, Qt::Key_Return);
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(d.R().Saves, 0);
    EXPECT_TRUE(d.isVisible());
    for (QPushButton* b : d.findChildren<QPushButton*>()) EXPECT_FALSE(b->isDefault()) << b->text().toStdString();
    QTest::keyClick(d.edit, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(d.R().Saves, 1);
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

// Enter and Return press the focused button, though no button is a default one.
TEST(BaseFormsWidgets, EnterPressesTheFocusedButton) {
    test::HLTestApplication();
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        TNameDialog d;
        d.SetRecord(std::make_unique<TRecord>());
        ASSERT_TRUE(d.LoadData(""));
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        d.edit->setFocus();
        QTest::keyClicks(d.edit, "x");
        d.btnOk->setFocus();
        QTest::keyClick(d.btnOk, key);
        EXPECT_EQ(d.R().Saves, 1);
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    TfrmHLBaseDialog simple;
    simple.setModal(true);
    simple.show();
    simple.btnCancel->setFocus();
    QTest::keyClick(simple.btnCancel, Qt::Key_Return);
    EXPECT_FALSE(simple.isVisible()) << "the focused Abbruch";
}

// Esc in a field of a record dialog keeps it open, also where the dialog base would close on Esc; Esc in a search
// field clears a typed search first. Esc on a button still cancels.
TEST(BaseFormsWidgets, EscInAFieldKeepsARecordDialogAndClearsASearch) {
    test::HLTestApplication();
    TfrmHLBaseDialog d;
    d.setModal(true);
    HLRecordDialogEnterRule(&d);
    auto* name = new QLineEdit(d.paMain);
    auto* search = new THLSearchEdit(d.paMain);
    auto* layout = new QVBoxLayout(d.paMain);
    layout->addWidget(name);
    layout->addWidget(search);
    int searches = 0;
    QObject::connect(search, &THLSearchEdit::ButtonClicked, [&searches] { ++searches; });
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    name->setFocus();
    QTest::keyClicks(name, "Dach");
    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(name->text(), "Dach");
    search->setFocus();
    QTest::keyClicks(search, "Abn");
    QTest::keyClick(search, Qt::Key_Escape);
    EXPECT_EQ(search->text(), "");
    EXPECT_EQ(searches, 1) << "the list reads again without the search";
    QTest::keyClick(search, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
    d.btnOk->setFocus();
    QTest::keyClick(d.btnOk, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
}

// A dialog that opens with the focus on a button gets it in its first input; one that puts it into a field keeps it.
TEST(BaseFormsWidgets, ADialogOpensWithTheFocusInItsFirstInput) {
    test::HLTestApplication();
    HLInstallKeyboardRules();
    for (bool ownFocus : {false, true}) {
        SCOPED_TRACE(ownFocus);
        QDialog d;
        auto* layout = new QVBoxLayout(&d);
        auto* close = new QPushButton("Schließen");
        auto* readOnly = new QLineEdit("Nr. 7");
        readOnly->setReadOnly(true);
        auto* first = new QLineEdit;
        auto* second = new QDateEdit;
        for (QWidget* w : std::initializer_list<QWidget*>{close, readOnly, first, second}) layout->addWidget(w);
        if (ownFocus) second->setFocus();
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), ownFocus ? static_cast<QWidget*>(second) : first);
    }
}

TEST(BaseFormsWidgets, SimpleDialogWithoutModalityHasNoButtons) {
    test::HLTestApplication();
    TfrmHLBaseDialog d;
    d.show();
    EXPECT_FALSE(d.paButtons->isVisible());
    d.hide();
    d.setModal(true);
    d.show();
    EXPECT_TRUE(d.paButtons->isVisible());
    EXPECT_FALSE(d.btnHelp->isVisible()) << "no help topic";
}

// The dialog bases style the form when it is first shown, so that the controls a derived dialog adds take the look.
TEST(BaseFormsWidgets, DialogBasesTakeTheLookWhenShown) {
    test::HLTestApplication();
    TfrmHLBaseDialog d;
    d.setFont(QFont("Times", 9));
    auto* date = new QDateEdit(d.paMain);
    (new QVBoxLayout(d.paMain))->addWidget(date);
    d.show();
    EXPECT_EQ(d.font().family().toStdString(), HLGetDefaultFontName());
    EXPECT_FALSE(d.windowIcon().isNull());
    EXPECT_EQ(date->minimumDate(), QDate(1900, 1, 1));

    TFrmHLBaseInputDialog input(nullptr, true);
    auto* later = new QDateEdit;
    input.Body()->addWidget(later);
    input.show();
    EXPECT_EQ(later->minimumDate(), QDate(1900, 1, 1));
}

// A form whose own size (or the size stored for it) is below what its layout needs, as with a larger font or a higher
// scale factor, opens at the size the layout needs: its rows are not squashed below their fonts.
TEST(BaseFormsWidgets, AFormOpensNoSmallerThanItsLayoutNeeds) {
    test::HLTestApplication();
    TfrmHLBase plain;
    auto* rows = new QVBoxLayout(&plain);
    for (int i = 0; i < 12; ++i) rows->addWidget(new QLineEdit(&plain));
    plain.setMinimumSize(200, 100); // a fixed minimum keeps the layout from raising the form's own
    plain.resize(200, 100);
    TfrmHLBaseDialog dialog;
    auto* fields = new QVBoxLayout(dialog.paMain);
    for (int i = 0; i < 20; ++i) fields->addWidget(new QLineEdit(dialog.paMain));
    for (QDialog* form : {static_cast<QDialog*>(&plain), static_cast<QDialog*>(&dialog)}) {
        form->show();
        const QSize need = form->layout()->totalMinimumSize();
        EXPECT_GE(form->height(), need.height());
        EXPECT_GE(form->width(), need.width());
        for (const QLineEdit* e : form->findChildren<QLineEdit*>())
            EXPECT_GE(e->height(), e->fontMetrics().height()) << "no squashed row";
    }
}

// Ctrl+Enter saves and closes from a date, a time or a duration field too, with what the field holds; a date that
// does not read is answered and nothing is saved.
TEST(BaseFormsWidgets, CtrlEnterSavesFromADateTimeOrDurationField) {
    test::HLTestApplication();
    test::TInstalledDialogs<test::TRecordingHeadlessDialogs> dialogs;
    const struct {
        const char* Field;
        const char* Typed;
        bool Saved;
    } cases[] = {
        {"date", "02.03.2026", true}, {"time", "0930", true}, {"duration", "45", true}, {"date", "31.02.2026", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Field) + " " + c.Typed);
        TTimesDialog d;
        d.SetRecord(std::make_unique<TRecord>());
        ASSERT_TRUE(d.LoadData(""));
        d.show();
        QWidget* field = c.Field == std::string("date")   ? static_cast<QWidget*>(d.date)
                         : c.Field == std::string("time") ? static_cast<QWidget*>(d.time)
                                                          : static_cast<QWidget*>(d.duration);
        field->setFocus();
        QTest::keyClicks(field, c.Typed);
        dialogs->Shown.clear();
        QTest::keyClick(field, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(d.R().Saves, c.Saved ? 1 : 0);
        EXPECT_EQ(d.isVisible(), !c.Saved);
        if (c.Saved) continue;
        ASSERT_EQ(dialogs->Shown.size(), 1u);
        EXPECT_EQ(dialogs->Shown[0].Text, "\"31.02.2026\" ist kein gültiges Datum.");
        EXPECT_EQ(d.date->text(), "31.02.2026") << "the field keeps what was typed";
    }
}

} // namespace hl
