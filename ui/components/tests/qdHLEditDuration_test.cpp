#include "ui/components/qdHLEditDuration.h"

#include "core/HLClock.h"
#include "core/qdHLDialogsExtHeadless.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "tests/support/HLTestQt.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <tuple>

namespace hl {
namespace {

// Records the texts of the dialogs it is asked to show.
class RecordingInteraction : public THLHeadlessDialogInteraction {
public:
    std::vector<std::string> Texts;
    int ExecuteTaskDialog(TqdTaskDialog& dialog) override {
        Texts.push_back(dialog.Instruction + "|" + dialog.Content);
        return THLHeadlessDialogInteraction::ExecuteTaskDialog(dialog);
    }
};

class DurationEditTest : public ::testing::Test {
protected:
    void SetUp() override { test::HLTestApplication(); }
    ScopedFixedClock clock{LocalDateTimeToTimePoint(EncodeDateTime(2026, 12, 16, 10, 0, 0))};
};

TEST_F(DurationEditTest, TypedDurationIsReformattedOnEnter) {
    TqdHLEditDuration duration;
    duration.SetEntrymode(hldemMinutes);
    QSignalSpy exits(&duration, &TqdHLEditDuration::Exited);
    QTest::keyClicks(&duration, "8h 20m");
    EXPECT_EQ(duration.MinutesTotal(), 500);
    QTest::keyClick(&duration, Qt::Key_Return);
    EXPECT_EQ(duration.currentText(), "8:20 Stunden");
    EXPECT_EQ(exits.count(), 1);
    EXPECT_EQ(duration.Hours(), 8);
    EXPECT_EQ(duration.Minutes(), 20);
}

// Every key goes into the text; a duration that does not read, a negative one and one past the bounds stay as typed
// and are answered on Enter, the minutes those from before.
TEST_F(DurationEditTest, TypedDurationsReadAsShownOrAreAnswered) {
    auto recorder = std::make_shared<RecordingInteraction>();
    HLSetDialogInteraction(recorder);
    const struct {
        const char* Typed;
        bool AllowNegative;
        int Minutes; // -1: refused
        const char* Answer;
    } cases[] = {
        {"30 min", false, 30, ""},
        {"1.200,50", false, 72030, ""},
        {"1:30", false, 90, ""},
        {"-30", true, -1800, ""},
        {"-30", false, -1, "Sie können keine Dauer kleiner als 0 eingeben."},
        {"99999999999", false, -1, "\"99999999999\" ist keine gültige Dauer."},
        {"25:70", false, -1, "\"25:70\" ist keine gültige Dauer."},
        {"1;30", false, -1, "\"1;30\" ist keine gültige Dauer."},
        {"x1:30", false, -1, "\"x1:30\" ist keine gültige Dauer."},
        {"1.5x.h", false, -1, "\"1.5x.h\" ist keine gültige Dauer."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        recorder->Texts.clear();
        TqdHLEditDuration duration;
        if (c.AllowNegative) duration.SetMinutesMinimum(-999999);
        duration.SetMinutesTotal(15);
        duration.lineEdit()->selectAll();
        QTest::keyClicks(&duration, c.Typed);
        EXPECT_EQ(duration.currentText().toStdString(), c.Typed); // no key dropped
        QTest::keyClick(&duration, Qt::Key_Return);
        if (c.Minutes == -1) {
            EXPECT_EQ(duration.currentText().toStdString(), c.Typed);
            EXPECT_EQ(duration.MinutesTotal(), 15);
            EXPECT_EQ(duration.InputError(), c.Answer);
            ASSERT_EQ(recorder->Texts.size(), 1u);
            EXPECT_NE(recorder->Texts[0].find(c.Answer), std::string::npos) << recorder->Texts[0];
        } else {
            EXPECT_EQ(duration.MinutesTotal(), c.Minutes);
            EXPECT_EQ(duration.InputError(), "");
            EXPECT_TRUE(recorder->Texts.empty());
        }
    }
    HLSetDialogInteraction(nullptr);
}

// A time that names no time of day is kept as typed and answered, never the nearest one ("2570" was 23:59).
TEST_F(DurationEditTest, ATimeThatDoesNotReadIsKeptAndAnswered) {
    auto recorder = std::make_shared<RecordingInteraction>();
    HLSetDialogInteraction(recorder);
    // typed key by key, and the text the typing help shows: a key it does not expect goes in, never dropped
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"2570", "25:70"}, {"25:70", "25:70"}, {"12:75", "12:75"}, {"15:304", "15:304"},
                 {"15a", "15a"},    {"1a", "1a"},       {"ab:cd", "ab:cd"}, {"15:a", "15:a"}};
    for (const auto& [typed, shown] : cases) {
        SCOPED_TRACE(typed);
        recorder->Texts.clear();
        TqdHLDateTimeEdit edit;
        edit.SetTimeValue(EncodeTime(8, 0, 0, 0));
        edit.selectAll();
        QTest::keyClicks(&edit, typed);
        QTest::keyClick(&edit, Qt::Key_Return);
        EXPECT_EQ(edit.text().toStdString(), shown);
        EXPECT_DOUBLE_EQ(edit.TimeValue(), EncodeTime(8, 0, 0, 0));
        EXPECT_EQ(edit.InputError(), "\"" + edit.text().toStdString() + "\" ist keine gültige Uhrzeit.");
        ASSERT_EQ(recorder->Texts.size(), 1u);
        EXPECT_NE(recorder->Texts[0].find("ist keine gültige Uhrzeit."), std::string::npos);
    }
    HLSetDialogInteraction(nullptr);
}

TEST_F(DurationEditTest, MaximumAndPresetList) {
    TqdHLEditDuration duration;
    duration.SetMinutesMaximum(480);
    duration.SetListmode(hldlmPause);
    EXPECT_EQ(duration.count(), 12);
    EXPECT_EQ(duration.itemText(duration.count() - 1), "8:00 Stunden");
    duration.SetMinutesTotal(600);
    EXPECT_EQ(duration.currentText(), "8:00 Stunden");
    duration.SetMinutesTotal(0);
    EXPECT_EQ(duration.currentText(), "");
    EXPECT_EQ(duration.MinutesTotal(), 0);
    duration.SetMinutesDecimal(1.5);
    EXPECT_EQ(duration.MinutesTotal(), 90);
    duration.SetListmode(hldlmLeadTime);
    duration.SetMinutesTotal(60);
    EXPECT_EQ(duration.currentText(), "1:00 Stunden vorher");
    EXPECT_EQ(duration.MinutesTotal(), 60);
}

TEST_F(DurationEditTest, TimeEditTypingAndStepping) {
    TqdHLDateTimeEdit edit;
    ASSERT_TRUE(edit.ValidateInput);
    QTest::keyClicks(&edit, "15");
    EXPECT_EQ(edit.text(), "15:00");
    EXPECT_EQ(edit.selectedText(), "00");
    EXPECT_DOUBLE_EQ(edit.TimeValue(), 15.0 / 24);
    TqdHLDateTimeEdit empty;
    QTest::keyClick(&empty, Qt::Key_Up);
    EXPECT_EQ(empty.text(), "00:01");
    EXPECT_EQ(empty.selectedText(), "01");
    TqdHLDateTimeEdit down;
    QTest::keyClick(&down, Qt::Key_Down);
    EXPECT_EQ(down.text(), "23:58");
}

// A date-and-time edit that allows 24:00 keeps it as typed, as the end of that day; one that does not answers it
// with the text kept.
TEST_F(DurationEditTest, DateTimeEditEndOfTheDay) {
    auto recorder = std::make_shared<RecordingInteraction>();
    HLSetDialogInteraction(recorder);
    for (const bool allow24 : {true, false}) {
        SCOPED_TRACE(allow24);
        TqdHLDateTimeEdit edit;
        edit.SetDataType(dtDatetime);
        edit.Allow24hourEntry = allow24;
        edit.setText("01.02.2026 24:00");
        EXPECT_EQ(edit.Commit(), allow24);
        EXPECT_EQ(edit.text(), "01.02.2026 24:00");
        if (allow24) {
            EXPECT_DOUBLE_EQ(edit.Datetime(), EncodeDate(2026, 2, 2));
            EXPECT_EQ(edit.InputError(), "");
        } else {
            EXPECT_EQ(edit.InputError(), "\"01.02.2026 24:00\" ist keine gültige Uhrzeit.");
        }
    }
    HLSetDialogInteraction(nullptr);
}

TEST_F(DurationEditTest, DateEditCommitAndRange) {
    auto recorder = std::make_shared<RecordingInteraction>();
    HLSetDialogInteraction(recorder);
    TqdHLDateTimeEdit edit;
    edit.SetDataType(dtDate);
    QSignalSpy changes(&edit, &TqdHLDateTimeEdit::DatetimeChange);
    QTest::keyClicks(&edit, "1.2.");
    edit.Commit();
    EXPECT_EQ(edit.text(), "01.02.2026");
    EXPECT_DOUBLE_EQ(edit.Datetime(), EncodeDate(2026, 2, 1));
    EXPECT_GE(changes.count(), 1);
    edit.MinValue = EncodeDate(2026, 1, 1);
    edit.MaxValue = EncodeDate(2026, 12, 31);
    edit.setText("15.12.2025");
    edit.Commit();
    EXPECT_EQ(edit.text(), ""); // the text from the focus entry comes back
    ASSERT_EQ(recorder->Texts.size(), 1u);
    EXPECT_NE(recorder->Texts[0].find("Der Wert darf nicht kleiner sein als 01.01.2026"), std::string::npos);
    HLSetDialogInteraction(nullptr);
}

// A date typed key by key is no date until it reads: "29.02.2023" never becomes 29.02.2020 (its prefix "29.02.20"
// reads); the value stays the one before, the text stays as typed, and Enter answers it.
TEST_F(DurationEditTest, ADateThatDoesNotReadKeepsTheValueBeforeAndIsAnswered) {
    auto recorder = std::make_shared<RecordingInteraction>();
    HLSetDialogInteraction(recorder);
    // typed key by key, and the text the typing help shows: no key is dropped, no day or month is moved
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"29.02.2023", "29.02.2023"},   {"31.02.2024", "31.02.2024"},
        {"31.04.2024", "31.04.2024"},   {"5.3.26x", "05.03.26x"},
        {"12.03.2026x", "12.03.2026x"}, {"12.03.20266", "12.03.20266"},
        {"31.4.26", "31.04.26"},        {"1x2", "1x2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        recorder->Texts.clear();
        TqdHLDateTimeEdit edit;
        edit.SetDataType(dtDate);
        edit.SetDatetime(EncodeDate(2024, 3, 4));
        edit.clear();
        QTest::keyClicks(&edit, c.typed);
        EXPECT_DOUBLE_EQ(edit.Datetime(), EncodeDate(2024, 3, 4));
        EXPECT_EQ(edit.InputError(), "\"" + std::string(c.shown) + "\" ist kein gültiges Datum.");
        QTest::keyClick(&edit, Qt::Key_Return);
        EXPECT_EQ(edit.text().toStdString(), c.shown);
        EXPECT_DOUBLE_EQ(edit.Datetime(), EncodeDate(2024, 3, 4));
        ASSERT_EQ(recorder->Texts.size(), 1u);
        EXPECT_NE(recorder->Texts[0].find("ist kein gültiges Datum."), std::string::npos) << recorder->Texts[0];
    }
    HLSetDialogInteraction(nullptr);
}

// A dialog's stand-in: counts the Enter and Ctrl+Enter presses its fields pass on.
class TEnterCountingForm : public QWidget {
public:
    int CtrlEnters = 0, Enters = 0;
    // A date, a time and a duration field in a column.
    std::tuple<TqdHLDateTimeEdit*, TqdHLDateTimeEdit*, TqdHLEditDuration*> Fields() {
        auto* column = new QVBoxLayout(this);
        auto* date = new TqdHLDateTimeEdit(this);
        date->SetDataType(dtDate);
        auto* time = new TqdHLDateTimeEdit(this);
        auto* duration = new TqdHLEditDuration(this);
        for (QWidget* w : std::initializer_list<QWidget*>{date, time, duration}) column->addWidget(w);
        return {date, time, duration};
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return) ++((event->modifiers() & Qt::ControlModifier) ? CtrlEnters : Enters);
    }
};

// Ctrl+Enter in a date, time or duration field goes on to the dialog (its save) after the field took its text; a
// plain Enter stays in the field.
TEST_F(DurationEditTest, CtrlEnterGoesOnToTheDialog) {
    TEnterCountingForm form;
    auto [date, time, duration] = form.Fields();
    QTest::keyClicks(date, "1.2.");
    QTest::keyClick(date, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(date->text(), "01.02.2026");
    QTest::keyClicks(time, "0930");
    QTest::keyClick(time, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(duration, "45m");
    QTest::keyClick(duration, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(form.CtrlEnters, 3);
    for (QWidget* w : std::initializer_list<QWidget*>{date, time, duration}) QTest::keyClick(w, Qt::Key_Return);
    EXPECT_EQ(form.Enters, 0);
}

// Ctrl+Enter with a text that does not read is answered in the field, the text kept: the dialog does not save.
TEST_F(DurationEditTest, CtrlEnterWithARefusedTextStaysInTheField) {
    auto recorder = std::make_shared<RecordingInteraction>();
    HLSetDialogInteraction(recorder);
    TEnterCountingForm form;
    auto [date, time, duration] = form.Fields();
    auto* whole = new TqdHLSpinBox(&form);
    whole->setRange(0, 100);
    auto* decimal = new TqdHLDoubleSpinBox(&form);
    decimal->setRange(0, 1000);
    const struct {
        QWidget* Field;
        const char* Typed;
    } cases[] = {{date, "31.04.2026"}, {time, "25:70"}, {duration, "-30"},   {duration, "abc"},
                 {whole, "150"},       {whole, "-5"},   {decimal, "12,5 %"}, {decimal, "12345678901234567890"}};
    for (QWidget* w : std::initializer_list<QWidget*>{whole, decimal}) form.layout()->addWidget(w);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        recorder->Texts.clear();
        QLineEdit* edit = qobject_cast<QLineEdit*>(c.Field);
        if (!edit) edit = c.Field->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClicks(edit, c.Typed);
        const QString typed = edit->text();
        QTest::keyClick(c.Field, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(form.CtrlEnters, 0);
        EXPECT_EQ(edit->text(), typed);
        ASSERT_EQ(recorder->Texts.size(), 1u);
        EXPECT_EQ(recorder->Texts[0].rfind("Eingabeprüfung|", 0), 0u) << recorder->Texts[0];
    }
    HLSetDialogInteraction(nullptr);
}

TEST_F(DurationEditTest, LinkedDurationAndTime) {
    TqdHLEditDuration duration;
    TqdHLDateTimeEdit time;
    duration.SetEntrymode(hldemMinutes);
    duration.SetDateTimeControl(&time, hlstmAddToTime);
    time.SetDurationControl(&duration, hlstmAddToTime);
    duration.SetMinutesTotal(90);
    EXPECT_EQ(time.text(), "11:30");
    time.selectAll();
    QTest::keyClicks(&time, "1230");
    EXPECT_EQ(time.text(), "12:30");
    EXPECT_EQ(duration.MinutesTotal(), 150);
    EXPECT_EQ(duration.DateTimeControl(), &time); // the back-references are restored
    EXPECT_EQ(time.DurationControl(), &duration);
}

} // namespace
} // namespace hl
