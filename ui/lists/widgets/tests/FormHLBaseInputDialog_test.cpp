// The input dialogs: OK copies the value back (an amount as typed, grouped as shown, or refused), Cancel and Esc leave
// it unchanged, Enter in the input control confirms, a number outside its bounds is held at them.
#include "ui/lists/widgets/FormHLBaseInputDialog.h"

#include "core/qdHLDialogsExt.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestQt.h"
#include "ui/lists/widgets/tests/qdHLTestInputDialogs.h"

#include "ui/components/qdHLEditDuration.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace hl {

namespace {

using test::OnDialog;

// Checks the two conversions without a dialog. An amount is an integer in ten-thousandths with a
// decimal comma in its text, so "12,35" is 123500 and "-0,01" is -100.
TEST(InputDialogs, AmountTexts) {
    const struct {
        const char* Text;
        bool Ok;
        std::int64_t Value;
    } cases[] = {{"12,35", true, 123500},
                 {"1.200,50", true, 12005000},
                 {"12.346", true, 123460000}, // "." groups the thousands
                 {"5", true, 50000},
                 {"-0,01", true, -100},
                 {"12,346", false, 0}, // more decimals than the amount shows
                 {"-0,005", false, 0},
                 {"95 €", false, 0},
                 {"12345678901234567890", false, 0}, // beyond an amount, never saturated
                 {"abc", false, 0},
                 {"", false, 0}};
    for (const auto& c : cases) {
        std::int64_t value = 0;
        EXPECT_EQ(HLInputAmountFromText(c.Text, value), c.Ok) << c.Text;
        // The value is compared only on success; what a refused text leaves in it is not laid down
        // here.
        if (c.Ok) {
            EXPECT_EQ(value, c.Value) << c.Text;
        }
    }
    EXPECT_EQ(HLInputAmountText(50000), "5,00");
    EXPECT_EQ(HLInputAmountText(12005000), "1.200,50");
    // 123456 stands for 12.3456 and is rounded to "12,35", so the shown text can hold less than
    // the stored amount.
    EXPECT_EQ(HLInputAmountText(123456), "12,35") << "shown with its two decimals";
}

// An amount typed key by key into the dialog the program opens: OK stores the amount typed; a text that is no amount,
// confirmed by Enter, is answered and kept as typed while the dialog stays and the value is not taken.
TEST(InputDialogs, TheAmountTypedIsTakenAsTypedOrRefusedWithTheTextKept) {
    test::HLTestApplication();
    auto dialogs = std::make_shared<test::TScriptedDialogs>(mrOk);
    HLSetDialogInteraction(dialogs);
    // The -1 can mark a refusal because no accepted case in this table is negative; a negative
    // amount added here would need another marker.
    const struct {
        const char* Typed;
        std::int64_t Stored; // -1: refused
    } cases[] = {{"1.200,50", 12005000}, {"95", 950000}, {"12,346", -1}, {"95 €", -1}, {"12345678901234567890", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        // Only Captions is emptied per case, while Texts keeps growing. The count of exactly one
        // answer further down therefore relies on each refused text standing in the table once.
        dialogs->Captions.clear();
        std::int64_t value = 50000;
        bool stayed = false;
        std::string kept;
        // Capturing by reference works because the handler runs inside InputAmount below, while
        // stayed, kept and c are still alive.
        OnDialog([&](TFrmHLBaseInputDialog& d) {
            auto* edit = d.findChild<QLineEdit*>("edAmount");
            edit->setFocus();
            // The field opens with "5,00"; with everything selected, the first key replaces it
            // instead of adding to it.
            edit->selectAll();
            for (const QChar key : QString::fromUtf8(c.Typed)) {
                // keyClick with a char covers ASCII only. The "€" is therefore sent as a press and
                // a release of an unknown key that carries the character as its text.
                if (key.unicode() < 128) {
                    QTest::keyClick(edit, key.toLatin1());
                    continue;
                }
                QTest::sendKeyEvent(QTest::Press, edit, Qt::Key_unknown, QString(key), Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Release, edit, Qt::Key_unknown, QString(key), Qt::NoModifier);
            }
            QTest::keyClick(edit, Qt::Key_Return);
            // An accepted amount has closed the dialog by now, so the handler ends. A refused one
            // leaves it open, and it must be cancelled or InputAmount would not return.
            stayed = d.isVisible();
            if (!stayed) return;
            kept = edit->text().toStdString();
            d.btnCancel->click();
        });
        const bool taken = InputAmount(nullptr, "Betrag", "Betrag eingeben:", value);
        EXPECT_EQ(taken, c.Stored >= 0);
        EXPECT_EQ(stayed, c.Stored < 0);
        if (c.Stored >= 0) {
            EXPECT_EQ(value, c.Stored);
            EXPECT_TRUE(dialogs->Captions.empty());
            continue;
        }
        const std::string answer = "\"" + std::string(c.Typed) + "\" ist keine gültige Zahl.";
        // The answer may be recorded as a caption or as a text, so both lists are searched; the
        // sum must be one, which also rules out a message shown twice.
        EXPECT_TRUE(std::count(dialogs->Captions.begin(), dialogs->Captions.end(), answer) +
                        std::count(dialogs->Texts.begin(), dialogs->Texts.end(), answer) ==
                    1)
            << "answered once: " << answer;
        EXPECT_EQ(kept, c.Typed) << "the text is kept";
        EXPECT_EQ(value, 50000) << "nothing taken";
    }
    // The interaction is set globally, so it is taken out again for the tests that follow.
    HLSetDialogInteraction(nullptr);
}

TEST(InputDialogs, AmountOkAndCancel) {
    test::HLTestApplication();
    // The same variable runs through all three dialogs: 50000 becomes 123500 by Enter and must
    // then survive Esc and Cancel.
    std::int64_t value = 50000;
    OnDialog([](TFrmHLBaseInputDialog& d) {
        auto* edit = d.findChild<QLineEdit*>("edAmount");
        EXPECT_EQ(edit->text().toStdString(), "5,00");
        edit->setText("12,35");
        QTest::keyClick(edit, Qt::Key_Return); // Enter in the edit confirms
    });
    EXPECT_TRUE(InputAmount(nullptr, "Betrag", "Betrag eingeben:", value));
    EXPECT_EQ(value, 123500);

    OnDialog([](TFrmHLBaseInputDialog& d) {
        d.findChild<QLineEdit*>("edAmount")->setText("99");
        // Esc goes to the dialog itself, not to the edit field.
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_FALSE(InputAmount(nullptr, "Betrag", "Betrag eingeben:", value));
    EXPECT_EQ(value, 123500);

    OnDialog([](TFrmHLBaseInputDialog& d) {
        // setText emits textChanged but not textEdited, so the state of the OK button must not
        // depend on textEdited alone.
        d.findChild<QLineEdit*>("edAmount")->setText("");
        EXPECT_FALSE(d.btnOk->isEnabled()) << "nothing to take";
        d.btnCancel->click();
    });
    EXPECT_FALSE(InputAmount(nullptr, "Betrag", "Betrag eingeben:", value));
}

// The amount and price-group dialogs put "&Ok" left of "Abbrechen", as the message dialogs do; the text
// dialog keeps the row dialogs' order.
TEST(InputDialogs, ButtonOrder) {
    test::HLTestApplication();
    struct Row {
        const char* name;
        // The builders return a dialog that is not yet shown and, built without a parent, has no
        // owner; the unique_ptr below deletes it.
        std::function<TFrmHLBaseInputDialog*()> build;
        bool okFirst;
    } rows[] = {
        {"amount", [] { return HLBuildInputAmount(nullptr, "Betrag", "Betrag:", 0); }, true},
        {"price group", [] { return HLBuildInputPricegroup(nullptr, nullptr, "Preisgruppe", "Preisgruppe:", ""); },
         true},
        {"text", [] { return HLBuildInputText(nullptr, "Text", "Text:", ""); }, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<TFrmHLBaseInputDialog> form(row.build());
        form->show();
        // The buttons have their final positions only after the layout has run, so the form is
        // shown and the pending events are handled before x() is compared.
        QApplication::processEvents();
        EXPECT_EQ(form->btnOk->x() < form->btnCancel->x(), row.okFirst);
    }
}

TEST(InputDialogs, TextAndNumber) {
    test::HLTestApplication();
    std::string text = "alt";
    OnDialog([](TFrmHLBaseInputDialog& d) {
        d.findChild<QLineEdit*>("edText")->setText("neu");
        // Ctrl+Enter is sent to the dialog, so it has to confirm without the focus being in the
        // text field.
        QTest::keyClick(&d, Qt::Key_Return, Qt::ControlModifier);
    });
    EXPECT_TRUE(InputText(nullptr, "Text", "Text:", text));
    EXPECT_EQ(text, "neu");

    int number = 5;
    OnDialog([](TFrmHLBaseInputDialog& d) {
        auto* spin = d.findChild<QSpinBox*>("edNumber");
        EXPECT_EQ(spin->minimum(), 2);
        EXPECT_GT(spin->maximum(), 1000000); // a maximum of 0 applies none
        // The spin box itself raises 1 to its minimum of 2, so OK returns 2 although 5 was passed
        // in.
        spin->setValue(1);
        d.btnOk->click();
    });
    EXPECT_TRUE(InputNumber(nullptr, "Anzahl", "Anzahl:", number, 2, 0));
    EXPECT_EQ(number, 2);
}

TEST(InputDialogs, DateRangeKeepsTimesAndCancelKeepsDates) {
    test::HLTestApplication();
    const TDateTime from = EncodeDate(2026, 3, 2) + EncodeTime(8, 0, 0, 0);
    // date1 carries 08:00, which a date edit does not show; comparing it exactly after OK proves
    // that the time is not lost.
    TDateTime date1 = from, date2 = EncodeDate(2026, 3, 6);
    OnDialog([](TFrmHLBaseInputDialog& d) {
        // Both dates are changed before Cancel, so a value written back too early would show in
        // either of them.
        d.findChild<QDateEdit*>("edDate1")->setDate(QDate(2026, 4, 1));
        d.findChild<QDateEdit*>("edDate2")->setDate(QDate(2026, 4, 30));
        d.btnCancel->click();
    });
    EXPECT_FALSE(InputDateRange(nullptr, "Zeitraum", "Von:", "Bis:", date1, date2));
    EXPECT_EQ(date1, from);
    EXPECT_EQ(date2, EncodeDate(2026, 3, 6));

    OnDialog([](TFrmHLBaseInputDialog& d) {
        auto* edit2 = d.findChild<QDateEdit*>("edDate2");
        // Only the second date is changed, so date1 has to come back with its day and its 08:00.
        edit2->setDate(QDate(2026, 4, 30));
        QTest::keyClick(edit2, Qt::Key_Return); // Enter in a picker confirms
    });
    EXPECT_TRUE(InputDateRange(nullptr, "Zeitraum", "Von:", "Bis:", date1, date2));
    EXPECT_EQ(date1, from);
    EXPECT_EQ(date2, EncodeDate(2026, 4, 30));
}

TEST(InputDialogs, TimeAndDateTime) {
    test::HLTestApplication();
    const TDateTime day = EncodeDate(2026, 5, 4);
    TDateTime time = EncodeTime(9, 15, 0, 0);
    OnDialog([](TFrmHLBaseInputDialog& d) {
        // The text is set without leaving the field; Esc must drop it, and the exact comparison
        // below shows that time was not even rewritten.
        d.findChild<TqdHLDateTimeEdit*>("edTime")->setText("17:45");
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_FALSE(InputTime(nullptr, "Uhrzeit", "Uhrzeit:", time));
    EXPECT_EQ(time, EncodeTime(9, 15, 0, 0));

    OnDialog([](TFrmHLBaseInputDialog& d) {
        auto* edit = d.findChild<TqdHLDateTimeEdit*>("edTime");
        edit->setText("17:45");
        QTest::keyClick(edit, Qt::Key_Return); // the typed text counts although Enter never reaches the edit
    });
    EXPECT_TRUE(InputTime(nullptr, "Uhrzeit", "Uhrzeit:", time));
    EXPECT_NEAR(time, EncodeTime(17, 45, 0, 0), 1e-9);

    // One value feeds two controls: the day goes to edDate and the time to edTime, and OK adds
    // them up again.
    TDateTime stamp = day + EncodeTime(9, 15, 0, 0);
    OnDialog([](TFrmHLBaseInputDialog& d) {
        EXPECT_EQ(d.findChild<QDateEdit*>("edDate")->date(), QDate(2026, 5, 4));
        d.findChild<QDateEdit*>("edDate")->setDate(QDate(2026, 5, 8));
        d.findChild<TqdHLDateTimeEdit*>("edTime")->setText("06:30");
        // reject() ends the dialog without any button, and both changed fields must be dropped as
        // with Cancel.
        d.reject(); // the close box
    });
    EXPECT_FALSE(InputDateTime(nullptr, "Beginn", "Beginn:", stamp));
    EXPECT_EQ(stamp, day + EncodeTime(9, 15, 0, 0));

    OnDialog([](TFrmHLBaseInputDialog& d) {
        d.findChild<QDateEdit*>("edDate")->setDate(QDate(2026, 5, 8));
        d.findChild<TqdHLDateTimeEdit*>("edTime")->setText("06:30");
        d.btnOk->click();
    });
    EXPECT_TRUE(InputDateTime(nullptr, "Beginn", "Beginn:", stamp));
    // 8 May comes from the date field and 06:30 from the time field; the tolerance covers the
    // rounding of the sum.
    EXPECT_NEAR(stamp, EncodeDate(2026, 5, 8) + EncodeTime(6, 30, 0, 0), 1e-9);
}

TEST(InputDialogs, DurationMinutesAndDefaultHint) {
    test::HLTestApplication();
    int minutes = 90;
    OnDialog([](TFrmHLBaseInputDialog& d) {
        // Called without options, the dialog shows the plain duration with the default hint and
        // creates no edTime at all, so findChild gives nullptr.
        EXPECT_EQ(d.findChild<TqdHLEditDuration*>("edDuration")->MinutesTotal(), 90);
        EXPECT_EQ(d.findChild<TqdHLDateTimeEdit*>("edTime"), nullptr); // no link mode: no time edit
        auto* info = d.findChild<QLabel*>("lbInfo");
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(info->text().startsWith("Minuten/Stunden"));
        d.findChild<TqdHLEditDuration*>("edDuration")->setEditText("8h 20m");
        d.btnCancel->click();
    });
    EXPECT_FALSE(InputDuration(nullptr, "Dauer", "Dauer:", minutes));
    EXPECT_EQ(minutes, 90);

    THLInputDurationOptions options;
    // A link mode adds the edTime control, and a text in Info replaces the default hint.
    options.LinkMode = hlstmAddToTime;
    options.Info = "Geschätzte Dauer";
    OnDialog([](TFrmHLBaseInputDialog& d) {
        auto* time = d.findChild<TqdHLDateTimeEdit*>("edTime");
        ASSERT_NE(time, nullptr);
        EXPECT_FALSE(time->text().isEmpty()); // the linked time shows now plus the duration
        EXPECT_EQ(d.findChild<QLabel*>("lbInfo")->text(), "Geschätzte Dauer");
        d.findChild<TqdHLEditDuration*>("edDuration")->setEditText("8h 20m");
        d.btnOk->click();
    });
    EXPECT_TRUE(InputDuration(nullptr, "Dauer", "Dauer:", minutes, options));
    // "8h 20m" is 8 * 60 + 20 = 500 minutes. The same text was dropped by Cancel before, so
    // minutes was still 90 when this dialog opened.
    EXPECT_EQ(minutes, 500);
}

TEST(InputDialogs, MemoSortReadOnlyAndCancel) {
    test::HLTestApplication();
    std::string text = "Birne\nApfel";
    OnDialog([](TFrmHLBaseInputDialog& d) {
        auto* memo = d.findChild<QPlainTextEdit*>("edMemo");
        QTest::keyClick(memo, Qt::Key_Return); // Enter alone only starts a new line
        EXPECT_TRUE(d.isVisible());
        // Replacing the whole text also removes the line break that Enter has just put in, so the
        // sort works on three known lines.
        memo->setPlainText("zebra\nApfel\nBirne");
        d.findChild<QPushButton*>("btnSort")->click();
        EXPECT_EQ(memo->toPlainText().toStdString(), "Apfel\nBirne\nzebra");
        QTest::keyClick(&d, Qt::Key_Return, Qt::ControlModifier);
    });
    // The sort button exists only with CanSort; the read-only dialog below has none. The options
    // are filled after the handler is set up but before the dialog is built.
    THLInputMemoOptions sortable;
    sortable.CanSort = true;
    EXPECT_TRUE(InputMemo(nullptr, "Liste", "Einträge:", text, sortable));
    // The sorted order is what OK returns, so sorting changes the text itself and not just its
    // display.
    EXPECT_EQ(text, "Apfel\nBirne\nzebra");

    OnDialog([](TFrmHLBaseInputDialog& d) {
        EXPECT_EQ(d.findChild<QPushButton*>("btnSort"), nullptr);
        EXPECT_FALSE(d.btnOk->isEnabled());
        QTest::keyClick(&d, Qt::Key_Return, Qt::ControlModifier); // OK is disabled: nothing happens
        EXPECT_TRUE(d.isVisible());
        // setPlainText also works on a read-only memo, since that setting blocks only the user's
        // input. The text now differs, so the last check would notice if it were copied back on
        // Esc.
        d.findChild<QPlainTextEdit*>("edMemo")->setPlainText("anders");
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    THLInputMemoOptions readOnly;
    readOnly.ReadOnly = true;
    EXPECT_FALSE(InputMemo(nullptr, "Notiz", "Notiz:", text, readOnly));
    EXPECT_EQ(text, "Apfel\nBirne\nzebra");
}

} // namespace

} // namespace hl
