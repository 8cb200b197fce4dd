// labels: sqlite ui
// The invoice, quote and payment reminder dialogs after a change: Esc, "Abbrechen" and the close box each ask the
// close question; "Zurück" keeps the dialog open with what was typed, "Speichern und schließen" stores it and closes.
// A save while the database is gone shows the error and keeps the dialog with what was typed. A typed amount or
// date that does not read is refused, never stored as a part of it.
#include "screens/invoices/widgets/FormInvoiceEdit.h"
#include "screens/invoices/widgets/FormInvoiceReminderEdit.h"
#include "screens/invoices/widgets/FormQuoteEdit.h"
#include "screens/invoices/widgets/tests/HLInvoiceTestContext.h"

#include "core/HLDateTime.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "model/invoices/HLInvoiceEdit.h"
#include "reporting/widgets/tests/HLFRDesktopPrintFixture.h"
#include "screens/invoices/HLInvoiceReminderEdit.h"
#include "tests/support/HLTestLostConnection.h"
#include "tests/support/HLTestTaskDialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

namespace hl::test::documentprint {

namespace {

// A dialog under test: the form, the field a change is typed into and its cancel button.
struct TOpenedDocument {
    std::unique_ptr<QDialog> Form;
    QWidget* Field = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Save = nullptr;
};

// A dialog, its close question and the query reading the changed field back.
struct TDocumentCase {
    const char* Name;
    const char* Question;
    const char* StoredSql;
};

// The ways a user closes a window without its OK button.
struct TCloseWay {
    const char* Name;
    std::function<void(QDialog&, QPushButton*)> Close;
};

const TCloseWay kCloseWays[] = {
    {"Esc",
     [](QDialog& form, QPushButton*) {
         QWidget* focus = QApplication::focusWidget();
         QTest::keyClick(focus && form.isAncestorOf(focus) ? focus : &form, Qt::Key_Escape);
     }},
    {"Abbrechen", [](QDialog&, QPushButton* cancel) { cancel->click(); }},
    {"close box", [](QDialog& form, QPushButton*) { form.close(); }},
};

const TDocumentCase kDocuments[] = {
    {"invoice", "Wollen Sie die Änderungen an der Rechnung speichern?",
     "select invoicename from invoices where invoice_nr = :nr"},
    {"quote", "Wollen Sie die Änderungen am Angebot speichern?", "select quotename from quotes where quote_nr = :nr"},
    {"reminder", "Wollen Sie die Änderungen an der Zahlungserinnerung speichern?",
     "select comment from invoicereminders where invoicereminder_nr = :nr"},
};

// A field of a head, the text typed into it key by key, and either the value stored after the save or (with a
// message) the refusal: the message when the field is left and when the user saves, the stored value unchanged.
struct TTypedCase {
    const char* Dialog; // "invoice", "quote" or "reminder"
    const char* Field;
    const char* Typed;
    double Stored;         // the stored value (a date as its days) when the text reads
    const char* Message;   // the refusal, or null
    const char* StoredSql; // the field's column as stored
};

const double k29Feb2024 = EncodeDate(2024, 2, 29);

const TTypedCase kCases[] = {
    // "Bisher bezahlt" shows ",0.00": with and without grouping
    {"invoice", "edInvoicePaymentReceived", "1.200,50", 1200.5, nullptr,
     "select payment_received from invoices where invoice_nr = :nr"},
    {"invoice", "edInvoicePaymentReceived", "1200,75", 1200.75, nullptr,
     "select payment_received from invoices where invoice_nr = :nr"},
    {"invoice", "edInvoicePaymentReceived", "1.20,5", 0, "\"1.20,5\" ist keine gültige Zahl.",
     "select payment_received from invoices where invoice_nr = :nr"},
    {"invoice", "edInvoicePaymentReceived", "12 Euro", 0, "\"12 Euro\" ist keine gültige Zahl.",
     "select payment_received from invoices where invoice_nr = :nr"},
    {"invoice", "edInvoicePaymentReceived", "12345678901234567890", 0,
     "\"12345678901234567890\" ist keine gültige Zahl.",
     "select payment_received from invoices where invoice_nr = :nr"},
    {"invoice", "edDiscountpercentage", "2,5", 2.5, nullptr,
     "select discountpercentage from invoices where invoice_nr = :nr"},
    {"invoice", "edDiscountpercentage", "150", 0, "\"150\" ist keine gültige Zahl.",
     "select discountpercentage from invoices where invoice_nr = :nr"},
    {"invoice", "edDiscountpercentage", "3 %", 3, nullptr,
     "select discountpercentage from invoices where invoice_nr = :nr"},
    {"invoice", "edSkontoPercentage", "3,x", 0, "\"3,x\" ist keine gültige Zahl.",
     "select skontopercentage from invoices where invoice_nr = :nr"},
    {"invoice", "edSkontoDays", "2,5", 0, "\"2,5\" ist keine gültige Zahl.",
     "select skontodays from invoices where invoice_nr = :nr"},
    {"invoice", "edSkontoDays", "14", 14, nullptr, "select skontodays from invoices where invoice_nr = :nr"},
    // dates: a leap day, an impossible one (whose prefix "29.02.20" reads), a day beyond its month's end
    {"invoice", "edInvoiceDate", "29.02.2024", k29Feb2024, nullptr,
     "select invoicedate from invoices where invoice_nr = :nr"},
    {"invoice", "edInvoiceDate", "29.02.2023", 0, "\"29.02.2023\" ist kein gültiges Datum.",
     "select invoicedate from invoices where invoice_nr = :nr"},
    {"invoice", "edDatePayed", "31.02.2024", 0, "\"31.02.2024\" ist kein gültiges Datum.",
     "select date_payed from invoices where invoice_nr = :nr"},
    {"quote", "edQuoteDate", "31.04.2024", 0, "\"31.04.2024\" ist kein gültiges Datum.",
     "select quotedate from quotes where quote_nr = :nr"},
    {"quote", "edDiscountpercentage", "1,25", 1.25, nullptr,
     "select discountpercentage from quotes where quote_nr = :nr"},
    {"reminder", "edDueDate", "Probe", 0, "\"Probe\" ist kein gültiges Datum.",
     "select date_due from invoicereminders where invoicereminder_nr = :nr"},
    {"reminder", "edDueDate", "29.02.2024", k29Feb2024, nullptr,
     "select date_due from invoicereminders where invoicereminder_nr = :nr"},
    {"reminder", "edReminderfee", "1.005,25", 1005.25, nullptr,
     "select reminderfee from invoicereminders where invoicereminder_nr = :nr"},
};

// An amount typed into a head's amount field: taken, it is stored to the ten-thousandth as typed (never through a
// double) and shown as the amount fields show amounts, when left and when the dialog opens again; refused, the
// text stays with the message and nothing is stored.
struct TTypedAmount {
    const char* Typed;
    std::int64_t Raw;  // ten-thousandths stored
    const char* Shown; // null: refused with the message below
};

const TTypedAmount kAmounts[] = {
    {"0,1", 1000, "0,10"},
    {"1.234,56", 12345600, "1.234,56"},
    {"12345678,99", 123456789900, "12.345.678,99"},
    {"1,005", 10050, "1,005"},
    {"-0,01", -100, "-0,01"},
    {"123.456.789.012,3456", 1234567890123456, "123.456.789.012,3456"},
    {"abc", 0, nullptr},
    {"1,00005", 0, nullptr},
};

} // namespace

class DocumentCloseQuestion : public DesktopPrint {
protected:
    void SetUp() override {
        DesktopPrint::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        C()->HLUserNr = Id(1);
        fUser = test::ProgramUserWithRights(*fStart, Id(1),
                                            {hlrights::ViewInvoices, hlrights::EditInvoice, hlrights::ViewQuotes,
                                             hlrights::EditQuote, hlrights::PricesVisible});
        Exec("update invoicereminders set date_due = :d", P({{"d", Variant::FromDateTime(EncodeDate(2026, 4, 1))}}));
        // The quote's stored sums as its (no) lines give them, so that only what a test types changes it.
        Exec("update quotes set total = 0, vat = 0, totalbeforediscount = 0");
    }
    TOpenedDocument Open(const std::string& name) {
        if (name == "invoice") {
            auto form = std::make_unique<TfrmInvoiceEdit>(*C(), fUser, Sys());
            EXPECT_TRUE(form->OpenInvoice(kInvoice));
            return Opened(std::move(form), form->edInvoicename);
        }
        if (name == "quote") {
            auto form = std::make_unique<TfrmQuoteEdit>(*C(), fUser, Sys());
            EXPECT_TRUE(form->OpenQuote(kQuote));
            return Opened(std::move(form), form->edQuotename);
        }
        auto form = std::make_unique<TfrmInvoiceReminderEdit>(*C(), fUser, Sys(),
                                                              test::InvoiceOpenerContext(*fStart, fUser.UserNr));
        EXPECT_TRUE(form->OpenReminder(kReminder));
        return Opened(std::move(form), form->edComment);
    }
    template <class TForm> static TOpenedDocument Opened(std::unique_ptr<TForm>&& form, QWidget* field) {
        TOpenedDocument d;
        d.Field = field;
        d.Cancel = form->btnCancel;
        d.Save = form->btnSave;
        d.Form = std::move(form);
        return d;
    }
    // The dialog shown with " neu" typed at the end of its field.
    TOpenedDocument OpenChanged(const std::string& name) {
        TOpenedDocument d = Open(name);
        d.Form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d.Form.get()));
        d.Field->setFocus();
        QTest::keyClick(d.Field, Qt::Key_End);
        QTest::keyClicks(d.Field, " neu");
        return d;
    }
    static QString Typed(const TOpenedDocument& d) {
        const auto* line = qobject_cast<QLineEdit*>(d.Field);
        return line ? line->text() : qobject_cast<QPlainTextEdit*>(d.Field)->toPlainText();
    }
    // The changed field as stored.
    std::string Stored(const TDocumentCase& c) {
        const std::string nr = c.Name == std::string("invoice") ? kInvoice
                               : c.Name == std::string("quote") ? kQuote
                                                                : kReminder;
        THLDBQueryPtr q = HLDBOpenSql(C(), c.StoredSql, P({{"nr", nr}}), false);
        return q && !q->Eof() ? q->Fields(0).AsString() : std::string();
    }
    double StoredValue(const TTypedCase& c) {
        const std::string nr = c.Dialog == std::string("invoice") ? kInvoice
                               : c.Dialog == std::string("quote") ? kQuote
                                                                  : kReminder;
        return HLDBOpenSQLFieldValue(C(), c.StoredSql, P({{"nr", Variant(nr)}}), std::string(), -1.0, true);
    }
    // The dialog shown, the text typed key by key into its field, and the field left by Tab for the next one; the
    // messages shown before cleared.
    QLineEdit* TypeAndLeave(const TOpenedDocument& d, const char* name, const char* typed) {
        d.Form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d.Form.get()));
        auto* field = d.Form->findChild<QLineEdit*>(name);
        if (!field) return nullptr;
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, typed);
        fDialogs->Shown.clear();
        QTest::keyClick(field, Qt::Key_Tab);
        return field;
    }
    // Whether a message shown since the last clear holds the text.
    bool WasAnswered(const char* message) const {
        for (const std::string& shown : fDialogs->Shown)
            if (shown.find(message) != std::string::npos) return true;
        return false;
    }
    THLUserContext fUser;
};

TEST_P(DocumentCloseQuestion, EveryWayOfClosingAChangedDocumentAsksFirst) {
    for (const TDocumentCase& c : kDocuments) {
        SCOPED_TRACE(c.Name);
        TOpenedDocument d = OpenChanged(c.Name);
        ASSERT_NE(d.Form, nullptr);

        for (const TCloseWay& way : kCloseWays) {
            SCOPED_TRACE(way.Name);
            fDialogs->Shown.clear();
            fDialogs->Answers = {HLDialogIdNo}; // "Zurück"
            way.Close(*d.Form, d.Cancel);
            ASSERT_EQ(fDialogs->Shown.size(), 1u);
            EXPECT_NE(fDialogs->Shown[0].find(c.Question), std::string::npos) << fDialogs->Shown[0];
            EXPECT_TRUE(d.Form->isVisible()) << "\"Zurück\" keeps the dialog";
        }
        EXPECT_TRUE(Typed(d).endsWith(" neu")) << "what was typed is kept";

        fDialogs->Shown.clear();
        fDialogs->Answers = {HLDialogIdYes}; // "Speichern und schließen"
        kCloseWays[0].Close(*d.Form, d.Cancel);
        EXPECT_FALSE(d.Form->isVisible());
        EXPECT_TRUE(Stored(c).ends_with("neu")) << Stored(c);
    }
}

// The close question as its window shows it: Enter after Esc presses its default, "Zurück", which keeps the dialog
// open with what was typed and stores nothing.
TEST_P(DocumentCloseQuestion, EnterAfterEscGoesBackToTheDialog) {
    TQtTaskDialogs questions(fDialogs);
    for (const TDocumentCase& c : kDocuments) {
        SCOPED_TRACE(c.Name);
        TOpenedDocument d = OpenChanged(c.Name);
        ASSERT_NE(d.Form, nullptr);
        QString asked, byDefault;
        questions.AnswerNext([&](TqdTaskDialogForm& question) {
            asked = question.ContentLabel()->text();
            for (QPushButton* button : question.findChildren<QPushButton*>())
                if (button->isDefault()) byDefault = button->text();
            // the key goes where the user's would: into the question, also while its focus is still on its way
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus && focus->window() == &question ? focus : &question, Qt::Key_Return);
        });
        QTest::keyClick(d.Field, Qt::Key_Escape);
        EXPECT_EQ(asked.toStdString(), c.Question);
        EXPECT_TRUE(byDefault.contains("Zurück")) << byDefault.toStdString();
        EXPECT_TRUE(d.Form->isVisible()) << "Enter went back to the dialog";
        EXPECT_TRUE(Typed(d).endsWith(" neu")) << "what was typed is kept";
        EXPECT_FALSE(Stored(c).ends_with("neu")) << "nothing stored";
        d.Form->hide();
    }
}

TEST_P(DocumentCloseQuestion, AnUnchangedDocumentClosesWithoutAQuestion) {
    for (const char* name : {"invoice", "quote", "reminder"}) {
        SCOPED_TRACE(name);
        TOpenedDocument d = Open(name);
        d.Form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d.Form.get()));
        fDialogs->Shown.clear();
        d.Cancel->click();
        EXPECT_TRUE(fDialogs->Shown.empty());
        EXPECT_FALSE(d.Form->isVisible());
    }
}

// A locked invoice or quote that the user unlocks and changes asks before it closes like any other change; one
// left locked closes without a question.
TEST_P(DocumentCloseQuestion, ALockedDocumentUnlockedAndChangedAsksFirst) {
    Exec("update invoices set isreadonly = 1");
    Exec("update quotes set isreadonly = 1");
    for (const char* name : {"invoice", "quote"}) {
        SCOPED_TRACE(name);
        for (const bool unlock : {true, false}) {
            SCOPED_TRACE(unlock ? "unlocked" : "left locked");
            TOpenedDocument d = Open(name);
            auto* form = static_cast<TfrmDocEdit*>(d.Form.get());
            form->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
            ASSERT_TRUE(form->btnLock->isChecked());
            EXPECT_FALSE(d.Field->isEnabled());
            if (unlock) {
                ASSERT_TRUE(form->btnLock->isEnabled());
                form->btnLock->click();
                ASSERT_TRUE(d.Field->isEnabled());
                d.Field->setFocus();
                QTest::keyClick(d.Field, Qt::Key_End);
                QTest::keyClicks(d.Field, " neu");
            }
            fDialogs->Shown.clear();
            fDialogs->Answers = {HLDialogIdNo}; // "Zurück"
            d.Cancel->click();
            EXPECT_EQ(fDialogs->Shown.size(), unlock ? 1u : 0u) << ::testing::PrintToString(fDialogs->Shown);
            EXPECT_EQ(form->isVisible(), unlock) << "\"Zurück\" keeps the changed dialog";
        }
    }
}

// "Speichern" while the database is gone: the error is shown, nothing escapes the button, the dialog stays open with
// what was typed and still asks before it closes.
TEST_P(DocumentCloseQuestion, ASaveOnALostDatabaseShowsTheErrorAndKeepsWhatWasTyped) {
    for (const char* name : {"invoice", "quote", "reminder"}) {
        SCOPED_TRACE(name);
        TOpenedDocument d = Open(name);
        d.Form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d.Form.get()));
        d.Field->setFocus();
        QTest::keyClicks(d.Field, " neu");
        {
            TLostConnection lost(*C());
            fDialogs->Shown.clear();
            EXPECT_NO_THROW(d.Save->click());
            ASSERT_FALSE(fDialogs->Shown.empty());
            EXPECT_TRUE(fDialogs->Shown[0].starts_with("Datenbankfehler|")) << fDialogs->Shown[0];
            EXPECT_TRUE(d.Form->isVisible());
        }
        const auto* line = qobject_cast<QLineEdit*>(d.Field);
        const QString typed = line ? line->text() : qobject_cast<QPlainTextEdit*>(d.Field)->toPlainText();
        EXPECT_TRUE(typed.endsWith(" neu"));
        fDialogs->Shown.clear();
        fDialogs->Answers = {HLDialogIdNo}; // "Zurück"
        d.Cancel->click();
        EXPECT_EQ(fDialogs->Shown.size(), 1u) << "still changed";
        EXPECT_TRUE(d.Form->isVisible());
    }
}

// The typed amounts and dates of the heads: a field reads the form it shows (grouping included) and is stored as
// typed; a text that is no number or no date is answered when the field is left and again when the user saves, the
// field keeps the text, and nothing of it (no readable prefix) is stored.
TEST_P(DocumentCloseQuestion, AFieldStoresWhatWasTypedOrRefusesItAndKeepsTheText) {
    for (const TTypedCase& c : kCases) {
        SCOPED_TRACE(std::string(c.Dialog) + " " + c.Field + " \"" + c.Typed + "\"");
        const double before = StoredValue(c);
        TOpenedDocument d = Open(c.Dialog);
        QDialog* form = d.Form.get();
        QPushButton* save = d.Save;
        QLineEdit* field = TypeAndLeave(d, c.Field, c.Typed);
        ASSERT_NE(field, nullptr);
        if (c.Message) {
            EXPECT_TRUE(WasAnswered(c.Message)) << ::testing::PrintToString(fDialogs->Shown);
            EXPECT_EQ(QApplication::focusWidget(), field) << "the field to correct has the focus";
        } else {
            EXPECT_TRUE(fDialogs->Shown.empty()) << ::testing::PrintToString(fDialogs->Shown);
        }

        fDialogs->Shown.clear();
        ASSERT_TRUE(save->isEnabled()) << "what was typed is a change";
        save->click();
        if (c.Message) {
            EXPECT_TRUE(WasAnswered(c.Message)) << ::testing::PrintToString(fDialogs->Shown);
            EXPECT_EQ(field->text().toStdString(), c.Typed) << "the field keeps what was typed";
            EXPECT_DOUBLE_EQ(StoredValue(c), before) << "nothing of the text is stored";
            EXPECT_TRUE(form->isVisible());
        } else {
            EXPECT_TRUE(fDialogs->Shown.empty()) << ::testing::PrintToString(fDialogs->Shown);
            EXPECT_NEAR(StoredValue(c), c.Stored, 1e-9);
        }
        fDialogs->Answers = {HLDialogIdNo, HLDialogIdNo, HLDialogIdNo}; // the close question: discard
        form->hide();
    }
}

// The amounts of the heads ("Bisher bezahlt" of the invoice, "Mahngebühr" of its payment reminder), typed key by key,
// left by Tab and saved, then read back as the dialog and the program read them. The invoice's save refuses a
// negative amount received, with the amount kept in the field.
TEST_P(DocumentCloseQuestion, TypedAmountsOfTheHeadsAreStoredAndShownExactlyOrRefused) {
    const struct {
        const char* Dialog;
        const char* Field;
        const char* NegativeRefused; // the answer of the save to a negative amount, or null
        std::function<Currency()> Stored;
    } fields[] = {
        {"invoice", "edInvoicePaymentReceived", "Der bisher bezahlte Betrag darf nicht negativ sein.",
         [&] {
             THLInvoiceEdit edit(*C(), fUser, Sys());
             EXPECT_TRUE(edit.Open(kInvoice));
             return edit.Record().payment_received;
         }},
        {"reminder", "edReminderfee", nullptr,
         [&] {
             THLInvoiceReminderEdit edit(*C(), fUser, Sys());
             EXPECT_TRUE(edit.Open(kReminder));
             return edit.Record().reminderfee;
         }},
    };
    for (const auto& f : fields)
        for (const TTypedAmount& c : kAmounts) {
            SCOPED_TRACE(std::string(f.Dialog) + " " + f.Field + " \"" + c.Typed + "\"");
            const Currency before = f.Stored();
            TOpenedDocument d = Open(f.Dialog);
            QLineEdit* field = TypeAndLeave(d, f.Field, c.Typed);
            ASSERT_NE(field, nullptr);
            const std::string refusal = std::string("\"") + c.Typed + "\" ist keine gültige Zahl.";
            if (c.Shown) {
                EXPECT_TRUE(fDialogs->Shown.empty()) << ::testing::PrintToString(fDialogs->Shown);
                EXPECT_EQ(field->text().toStdString(), c.Shown) << "left, the amount is shown as stored";
            } else {
                EXPECT_TRUE(WasAnswered(refusal.c_str())) << ::testing::PrintToString(fDialogs->Shown);
                EXPECT_EQ(QApplication::focusWidget(), field);
            }
            fDialogs->Shown.clear();
            d.Save->click();
            const bool taken = c.Shown && !(c.Raw < 0 && f.NegativeRefused);
            if (c.Shown && !taken) {
                EXPECT_TRUE(WasAnswered(f.NegativeRefused)) << ::testing::PrintToString(fDialogs->Shown);
                EXPECT_EQ(field->text().toStdString(), c.Shown) << "the field keeps the amount typed";
                EXPECT_EQ(f.Stored(), before) << "nothing is stored";
                EXPECT_TRUE(d.Form->isVisible());
            } else if (taken) {
                EXPECT_TRUE(fDialogs->Shown.empty()) << ::testing::PrintToString(fDialogs->Shown);
                EXPECT_EQ(f.Stored().Raw(), c.Raw);
            } else {
                EXPECT_TRUE(WasAnswered(refusal.c_str())) << ::testing::PrintToString(fDialogs->Shown);
                EXPECT_EQ(field->text().toStdString(), c.Typed) << "the field keeps what was typed";
                EXPECT_EQ(f.Stored(), before) << "nothing of the text is stored";
                EXPECT_TRUE(d.Form->isVisible());
            }
            fDialogs->Answers = {HLDialogIdNo, HLDialogIdNo, HLDialogIdNo}; // the close question: discard
            d.Form->hide();
            if (!taken) continue;
            TOpenedDocument again = Open(f.Dialog);
            EXPECT_EQ(again.Form->findChild<QLineEdit*>(f.Field)->text().toStdString(), c.Shown)
                << "opened again, the stored amount is shown";
        }
}

INSTANTIATE_TEST_SUITE_P(Kinds, DocumentCloseQuestion, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(patchlevel::KindName(param.param));
                         });

} // namespace hl::test::documentprint
