// The date edit of the pickers: a set date outside the bounds raises the error that names the bounds set and
// leaves the date, the null date shows empty, a typed date outside the bounds goes back, the highlight follows
// the date; Tab passes an empty date at once and a set one after its sections.
#include "ui/lists/widgets/qdHLPickDate.h"

#include "core/HLException.h"
#include "core/qdHLDialogsExtHeadless.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "tests/support/HLTestQt.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace hl {

namespace {

class PickDate : public ::testing::Test {
protected:
    QApplication& app = test::HLTestApplication();
    THLPickDate edit;
};

TEST_F(PickDate, RangeErrors) {
    const TDateTime min = EncodeDate(1900, 1, 1), max = EncodeDate(2999, 12, 31);
    const TDateTime early = EncodeDate(1899, 12, 31), late = EncodeDate(3000, 1, 1);
    const struct {
        TDateTime Value, Min, Max;
        const char* Error;
    } cases[] = {
        {early, min, max, "Das Datum 31.12.1899 liegt nicht zwischen 01.01.1900 und 31.12.2999."},
        {early, min, 0, "Das Datum 31.12.1899 liegt vor dem 01.01.1900."},
        {late, 0, max, "Das Datum 01.01.3000 liegt nach dem 31.12.2999."},
        {late, min, 0, ""},
        {early, 0, 0, ""},
        {0, min, max, ""}, // the null date is never checked
        {EncodeDate(2026, 3, 2) + 0.5, min, max, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(HLPickDateRangeError(c.Value, c.Min, c.Max), c.Error) << c.Value;
}

TEST_F(PickDate, SetDateChecksTheBoundsUnlessAutoBetween) {
    EXPECT_EQ(edit.Date(), 0);
    EXPECT_EQ(edit.text().trimmed().toStdString(), ""); // the null date shows empty
    edit.SetDate(EncodeDate(2026, 3, 2));
    EXPECT_EQ(edit.text().toStdString(), "02.03.2026");
    try {
        edit.SetDate(EncodeDate(1899, 12, 31));
        ADD_FAILURE() << "no range error";
    } catch (const Exception& e) {
        EXPECT_EQ(std::string(e.what()), "Das Datum 31.12.1899 liegt nicht zwischen 01.01.1900 und 31.12.2999.");
    }
    EXPECT_EQ(edit.Date(), EncodeDate(2026, 3, 2)); // unchanged
    edit.SetMaxDate(0);
    EXPECT_THROW(edit.SetDate(EncodeDate(1899, 12, 31)), Exception);
    edit.DateAutoBetween = true;
    edit.SetDate(EncodeDate(1899, 12, 31));
    EXPECT_EQ(edit.Date(), EncodeDate(1899, 12, 31));
    edit.SetDate(0);
    EXPECT_EQ(edit.Date(), 0);
}

TEST_F(PickDate, TypedDateOutsideTheBoundsGoesBack) {
    edit.SetDate(EncodeDate(2026, 3, 2));
    edit.SetMinDate(EncodeDate(2026, 1, 1));
    QSignalSpy invalid(&edit, &THLPickDate::InvalidDate);
    QSignalSpy accepted(&edit, &THLPickDate::AcceptDate);
    edit.setDate(QDate(2025, 6, 1)); // as typed
    emit edit.editingFinished();
    EXPECT_EQ(invalid.count(), 1);
    EXPECT_EQ(edit.Date(), EncodeDate(2026, 3, 2));
    edit.setDate(QDate(2026, 6, 1));
    emit edit.editingFinished();
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_EQ(edit.Date(), EncodeDate(2026, 6, 1));
}

TEST_F(PickDate, HighlightWhileSetAndEnterOpensTheCalendar) {
    edit.ColorizeWhenSet = true;
    edit.SetDate(EncodeDate(2026, 3, 2));
    EXPECT_EQ(edit.palette().color(QPalette::Base), QColor(241, 176, 107));
    edit.SetDate(0);
    EXPECT_EQ(edit.palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));

    edit.show();
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_TRUE(edit.calendarWidget()->isVisible());
    EXPECT_EQ(edit.calendarWidget()->firstDayOfWeek(), Qt::Monday);
}

// Tab in a form: an empty date and a set one pass the focus on at once, as every field does.
TEST(PickDateInAForm, TabLeavesAnEmptyAndASetDate) {
    test::HLTestApplication();
    QWidget form;
    auto* before = new QLineEdit(&form);
    auto* date = new THLPickDate(&form);
    auto* after = new QLineEdit(&form);
    before->move(0, 0);
    date->move(0, 30);
    after->move(0, 60);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    for (const TDateTime value : {TDateTime(0), EncodeDate(2026, 3, 2)}) {
        SCOPED_TRACE(value);
        date->SetDate(value);
        before->setFocus();
        int presses = 0;
        do {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        } while (QApplication::focusWidget() != after && ++presses < 10);
        EXPECT_EQ(QApplication::focusWidget(), after);
        EXPECT_EQ(presses, 1) << "into the field, then on, not through its sections";
    }
}

class PickDateRecorder : public THLHeadlessDialogInteraction {
public:
    std::vector<std::string> Texts;
    int ExecuteTaskDialog(TqdTaskDialog& dialog) override {
        Texts.push_back(dialog.Instruction + "|" + dialog.Content);
        return THLHeadlessDialogInteraction::ExecuteTaskDialog(dialog);
    }
};

// Counts the Ctrl+Enter presses that reach the window (the dialog's save).
class TCtrlEnters : public QObject {
public:
    int Count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return && (key->modifiers() & Qt::ControlModifier)) ++Count;
        }
        return false;
    }
};

// Typed key by key into the field entered by Tab and left by Tab: a separator moves to the next section inside the
// field (the next field gets none of the date), digits only read as the date they spell, and a date that names no
// day is answered and never taken as the nearest one.
TEST_F(PickDate, TypedDatesAreReadAsTheySpell) {
    auto recorder = std::make_shared<PickDateRecorder>();
    HLSetDialogInteraction(recorder);
    const TDateTime set = EncodeDate(2026, 3, 2);
    const struct {
        TDateTime Before; // 0: the field is empty
        const char* Typed;
        TDateTime Stored; // 0: refused, the date stays the one before
        const char* Answer;
    } cases[] = {
        {set, "12.05.2026", EncodeDate(2026, 5, 12), ""},
        {set, "12052026", EncodeDate(2026, 5, 12), ""},
        {set, "1.4.2024", EncodeDate(2024, 4, 1), ""},
        {set, "1.4.", EncodeDate(2026, 4, 1), ""},
        {set, "31.04.2024", 0, "\"31.04.2024\" ist kein gültiges Datum."},
        {set, "31042024", 0, "\"31.04.2024\" ist kein gültiges Datum."},
        {set, "29.02.2023", 0, "\"29.02.2023\" ist kein gültiges Datum."},
        {set, "29022024", EncodeDate(2024, 2, 29), ""},
        // An empty field shows no sections: its digits are read as a set field's, not as the last that fit the day.
        {0, "12.05.2026", EncodeDate(2026, 5, 12), ""},
        {0, "12052026", EncodeDate(2026, 5, 12), ""},
        {0, "31.04.2026", 0, "\"31.04.2026\" ist kein gültiges Datum."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        recorder->Texts.clear();
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* date = new THLPickDate(&window);
        auto* next = new QLineEdit(&window);
        layout->addWidget(date);
        layout->addWidget(next);
        date->SetDate(c.Before);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        date->setFocus(Qt::TabFocusReason);
        if (c.Before != 0) date->setSelectedSection(QDateTimeEdit::DaySection);
        QTest::keyClicks(date, c.Typed);
        QTest::keyClick(date, Qt::Key_Tab);
        EXPECT_EQ(next->text().toStdString(), ""); // nothing of the date in the next field
        EXPECT_EQ(date->InputError(), c.Answer);
        if (c.Stored == 0) {
            EXPECT_EQ(date->Date(), c.Before);
            ASSERT_EQ(recorder->Texts.size(), 1u);
            EXPECT_NE(recorder->Texts[0].find(c.Answer), std::string::npos) << recorder->Texts[0];
            EXPECT_EQ(QApplication::focusWidget(), date);
            // Ctrl+Enter, the dialog's save, is answered in the field too and goes no further
            const QString typed = date->findChild<QLineEdit*>()->text();
            TCtrlEnters reached;
            window.installEventFilter(&reached);
            QTest::keyClick(date, Qt::Key_Return, Qt::ControlModifier);
            EXPECT_EQ(reached.Count, 0);
            EXPECT_EQ(recorder->Texts.size(), 2u);
            EXPECT_EQ(date->findChild<QLineEdit*>()->text(), typed);
            EXPECT_EQ(date->Date(), c.Before);
        } else {
            EXPECT_EQ(date->Date(), c.Stored);
            EXPECT_TRUE(recorder->Texts.empty());
        }
    }
    HLSetDialogInteraction(nullptr);
}

} // namespace
} // namespace hl
