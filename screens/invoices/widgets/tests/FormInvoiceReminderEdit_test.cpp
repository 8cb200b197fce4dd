// labels: sqlite ui
// The payment reminder dialog on a new SQLite database with the test's print outputs: a new reminder typed in (the
// level's fee and due date, the invoice's amounts, the level combo changing only the fee, the due date required)
// and saved with its invoice marked; the preview of a sent reminder keeping its sent date and the PDF export moving
// it to today and saving; the save question before the output; the right and a missing reminder; the invoice
// dialog's "Zahlungserinnerung schreiben".
#include "screens/invoices/widgets/FormInvoiceReminderEdit.h"
#include "screens/invoices/widgets/tests/HLInvoiceTestContext.h"

#include "core/HLFuncsEnumTexts.h"
#include "data/HLDBRightNames.h"
#include "platform/HLShellOpen.h"
#include "reporting/widgets/tests/HLFRDesktopPrintFixture.h"
#include "screens/invoices/widgets/FormInvoiceEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace hl::test::documentprint {

namespace {

// A layout just big enough to run: one query fetches the invoice number for the key put in place
// of <invoice_nr>, and one memo joins that number to the report title. The tests look at titles,
// file names and dates, so both template files can share it.
const char* const kTemplate = R"({"queries": [{"name": "sqlInvoice",
  "sql": "select invoicenumber from invoices where invoice_nr = :invoice_nr", "params": {"invoice_nr": "<invoice_nr>"}}],
  "pages": [{"name": "Page1", "bands": [{"kind": "masterData", "name": "MasterData", "dataSet": "sqlInvoice",
  "height": 1, "objects": [{"kind": "memo", "name": "memTitle", "width": 18, "height": 0.6,
  "text": "[reporttitle] zu [sqlInvoice.\"invoicenumber\"]"}]}]}]})";

// Takes the place of the preview window and keeps the report titles it was asked to show. Printing
// and the choice of a file stay with TFakeOutputs, whose Folder, Printed and Proposed the tests
// use as well.
class TPreviewOutputs : public TFakeOutputs {
public:
    // Returns true without opening a window, so the dialog's code runs on as after a preview that
    // worked.
    bool Preview(const THLRPPrepared&, const THLDocumentPrintInfo& info) override {
        Previews.push_back(info.Title);
        return true;
    }
    // One title per preview in the order of the calls; an empty list shows that no preview was
    // started.
    std::vector<std::string> Previews;
};

} // namespace

// The stored invoice and reminder come from DesktopPrint; this class adds settings that differ
// between the reminder levels and sends the output to fPreviews. The tests build their dialogs
// after their own changes to the rows, because a dialog shows what it read when it was opened.
class InvoiceReminderDialog : public DesktopPrint {
protected:
    void SetUp() override {
        DesktopPrint::SetUp();
        // A skip or a fatal failure in the base SetUp ends that function alone, so it has to be
        // asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // Exported PDFs land in this folder, where the tests look them up by file name.
        fPreviews.Folder = Out();
        TestOutputs() = &fPreviews;
        C()->HLUserNr = Id(1);
        // PricesVisible is among the rights because the dialog does not open without it, see
        // NeedsThePriceRightAndAnExistingReminder.
        fUser = test::ProgramUserWithRights(*fStart, Id(1),
                                            {hlrights::ViewInvoices, hlrights::EditInvoice, hlrights::PricesVisible});
        WriteSystem([&](TSysConfiguration& s) {
            s.invoice_default_vat = 19;
            // The combo counts from zero, these names from one: index 0 takes level1 with 14 days
            // and no fee, index 2 takes level3 with 12,50. Level3 has 7 days, so a due date that
            // followed the combo would show as Date() + 7 instead of Date() + 14.
            s.invoicereminder_days_level1 = 14;
            s.invoicereminder_days_level3 = 7;
            s.invoicereminder_fee_level1 = Currency::FromInt(0);
            s.invoicereminder_fee_level3 = Currency::FromDouble(12.5);
            s.invoicereminder_template = "HL_REMINDER";
        });
        WriteTemplate("HL_REMINDER.json", kTemplate);
        // The second name gives the template combo its second entry; the first test counts 2.
        WriteTemplate("MAHNUNG_KURZ.json", kTemplate);
        WriteSystem([&](TSysConfiguration& s) { s.ReportPath = Templates(); });
    }
    // Builds a new dialog per call and hands it the fake outputs through the opener context. Call
    // it after the rows and settings are written.
    std::unique_ptr<TfrmInvoiceReminderEdit> Form() {
        return std::make_unique<TfrmInvoiceReminderEdit>(*C(), fUser, Sys(),
                                                         test::InvoiceOpenerContext(*fStart, fUser.UserNr, &fPreviews));
    }
    // Replaces the text by key presses, as a user would, so that the field's textEdited signal is
    // sent, which setText leaves out.
    static void Retype(QLineEdit* edit, const QString& text) {
        edit->selectAll();
        QTest::keyClicks(edit, text.isEmpty() ? QString() : text);
        // Typing an empty string sends no key and would leave the selected text standing, so
        // Delete removes it.
        if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_Delete);
    }
    // Reads the stored row through a separate THLInvoiceReminderEdit, so that tests compare with
    // the database and not with what the form holds. EXPECT_TRUE is used because ASSERT_TRUE
    // cannot stand in a function that returns a value.
    THLInvoiceReminderData Stored() {
        THLInvoiceReminderEdit edit(*C(), fUser, Sys());
        EXPECT_TRUE(edit.Open(kReminder));
        return edit.Record();
    }
    // Takes the key as an argument so that it serves both kReminder and a reminder just created,
    // whose number comes from ReminderNr().
    std::string Reminder(const std::string& column, const std::string& nr) {
        return Value("select " + column + " from invoicereminders where invoicereminder_nr = '" + nr + "'");
    }
    THLUserContext fUser;
    TPreviewOutputs fPreviews;
};

TEST_P(InvoiceReminderDialog, NewReminderTypedInNeedsADueDateAndMarksTheInvoice) {
    // With no earlier reminder the new one starts at level 0, and the count of 0 further down
    // shows that the refused save wrote nothing.
    ASSERT_TRUE(HLDBExecSql(C(), "delete from invoicereminders", false));
    // 760 paid of 4.760 leaves the 4.000,00 € expected in lbOpenAmount.
    Exec("update invoices set payment_received = :p", P({{"p", Variant(Currency::FromInt(760))}}));
    auto form = Form();
    form->NewReminder(kInvoice);
    // Closing with OK would otherwise go on to print; the empty Printed list at the end relies on
    // this.
    form->chkbxPrintOnClose->setChecked(false);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_EQ(form->windowTitle(), "Zahlungserinnerung");
    EXPECT_EQ(form->lbTitle->text(), "Neue Zahlungserinnerung erstellen (*)") << "a new reminder is not stored yet";
    {
        // F1 and "Hilfe" open the dialog's page of the online manual.
        THLFakeShellOpen shell;
        const THLScopedShell scoped(shell);
        QTest::keyClick(form->edReminderfee, Qt::Key_F1);
        form->btnHelp->click();
        // The count is asserted first, because the loop below would also pass with no page opened.
        ASSERT_EQ(shell.FOpened.size(), 2u);
        for (const std::string& page : shell.FOpened)
            EXPECT_TRUE(page.ends_with("/invoicereminders.htm#invoicereminder_edit")) << page;
    }
    EXPECT_EQ(form->cbReminderlevel->currentText().toStdString(), HLGetReminderleveltext(0));
    EXPECT_EQ(form->edReminderfee->text(), "0,00");
    EXPECT_EQ(form->edDueDate->text(), HLDocDay(Date() + 14));
    EXPECT_EQ(form->edDateSent->text(), HLDocDay(Date()));
    EXPECT_EQ(form->lbInvoiceAmount->text().toStdString(), "4.760,00 €");
    EXPECT_EQ(form->lbPaid->text().toStdString(), "760,00 €");
    EXPECT_EQ(form->lbOpenAmount->text().toStdString(), "4.000,00 €");
    EXPECT_EQ(form->lbInvoiceDue->text(), HLDocDay(EncodeDate(2026, 3, 16)));
    EXPECT_EQ(form->lbClient->text(), "Kunde AG");
    EXPECT_EQ(form->cbTemplates->currentText(), "HL_REMINDER");
    EXPECT_EQ(form->cbTemplates->count(), 2);

    // The level changes the fee and keeps the due date.
    form->cbReminderlevel->setCurrentIndex(2);
    // setCurrentIndex does not send activated, which Qt keeps for a choice made by the user, so
    // the signal is sent by hand.
    emit form->cbReminderlevel->activated(2);
    EXPECT_EQ(form->edReminderfee->text(), "12,50");
    EXPECT_EQ(form->edDueDate->text(), HLDocDay(Date() + 14));
    EXPECT_TRUE(form->btnOK->isEnabled());
    EXPECT_NE(form->lbTitle->text().indexOf("(*)"), -1);

    // Without a due date nothing is saved.
    Retype(form->edDueDate, QString());
    EXPECT_EQ(form->edDueDate->text(), "");
    // Emptied so that the count of 1 covers the message of this click alone.
    fDialogs->Shown.clear();
    form->btnOK->click();
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_NE(fDialogs->Shown[0].find("Bitte geben Sie erst noch ein Fälligkeitsdatum ein."), std::string::npos);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Value("select count(*) from invoicereminders"), "0");

    Retype(form->edDueDate, HLDocDay(EncodeDate(2026, 7, 1)));
    QTest::keyClicks(form->edComment, "Bitte begleichen");
    // Two line breaks are typed after the comment to show that the save drops them: the stored
    // text ends with "begleichen".
    QTest::keyClick(form->edComment, Qt::Key_Return);
    QTest::keyClick(form->edComment, Qt::Key_Return);
    form->btnOK->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    const std::string nr = form->ReminderNr();
    // What is stored is the zero-based level, so the third entry of the combo gives 2.
    EXPECT_EQ(Reminder("reminderlevel", nr), "2");
    EXPECT_EQ(Reminder("comment", nr), "Bitte begleichen");
    EXPECT_EQ(Reminder("templatename", nr), "HL_REMINDER");
    EXPECT_EQ(Reminder("currency_lcid", nr), "1031");
    // The save writes to two tables: the invoice row carries the key of its new reminder.
    EXPECT_EQ(Value("select invoicereminder_nr from invoices where invoice_nr = '" + kInvoice + "'"), nr);
    EXPECT_TRUE(fPreviews.Printed.empty()) << "not printed on closing when unchecked";
}

TEST_P(InvoiceReminderDialog, PreviewKeepsASentDatePdfExportMovesItToTodayAndSaves) {
    // Both dates are fixed, so a sent date that stayed can be told from one moved to today. The
    // due date is filled because a reminder without one is not saved, and the PDF export below
    // saves.
    Exec("update invoicereminders set date_due = :d, date_sent = :s",
         P({{"d", Variant::FromDateTime(EncodeDate(2026, 4, 1))},
            {"s", Variant::FromDateTime(EncodeDate(2026, 3, 20))}}));
    auto form = Form();
    ASSERT_TRUE(form->OpenReminder(kReminder));
    EXPECT_EQ(form->lbTitle->text(), "Zahlungserinnerung bearbeiten");
    EXPECT_FALSE(form->chkbxPrintOnClose->isChecked()) << "already sent";
    EXPECT_FALSE(form->btnOK->isEnabled()) << "unchanged";
    form->btnPreview->click();
    ASSERT_EQ(fPreviews.Previews.size(), 1u);
    EXPECT_EQ(fPreviews.Previews[0], "Zahlungserinnerung zu Rechnung RE/2026:42");
    EXPECT_EQ(form->edDateSent->text(), HLDocDay(EncodeDate(2026, 3, 20)));
    // The preview changes neither the field nor the row; the PDF export below is what counts as
    // sending.
    EXPECT_EQ(DateOf(Stored().date_sent), EncodeDate(2026, 3, 20));

    form->btnPDFExport->click();
    ASSERT_EQ(fPreviews.Proposed.size(), 1u);
    // The proposed name may carry a folder of its own, so just its file name is looked up under
    // Out().
    EXPECT_TRUE(fs::exists(fs::path(Out()) / fs::path(fPreviews.Proposed[0]).filename()));
    EXPECT_EQ(form->edDateSent->text(), HLDocDay(Date()));
    EXPECT_EQ(DateOf(Stored().date_sent), DateOf(Date()));
    // The export has stored the new date itself, so nothing is left to save.
    EXPECT_FALSE(form->Presenter().IsModified());
}

// A fresh installation: no template in the report folder. The dialog opens without a word and "PDF-Export" writes
// the letter of the built-in layout.
TEST_P(InvoiceReminderDialog, AFreshInstallationPrintsTheBuiltInLayout) {
    // The folder exists but is empty, so the test is about missing templates and not about a
    // missing path.
    const fs::path empty = fs::path(fTemp->Path()) / "empty";
    fs::create_directories(empty);
    WriteSystem([&](TSysConfiguration& s) { s.ReportPath = empty.string(); });
    // Level 1 gives the heading "1.Mahnung", and the due date gives the words "bis zum 01.04.2026"
    // looked for in the PDF.
    Exec("update invoicereminders set date_due = :d, reminderlevel = 1",
         P({{"d", Variant::FromDateTime(EncodeDate(2026, 4, 1))}}));
    // Emptied before the dialog is built, so that a message from its constructor would be noticed
    // too.
    fDialogs->Shown.clear();
    auto form = Form();
    ASSERT_TRUE(form->OpenReminder(kReminder));
    EXPECT_TRUE(fDialogs->Shown.empty()) << testing::PrintToString(fDialogs->Shown);
    form->btnPDFExport->click();
    ASSERT_EQ(fPreviews.Proposed.size(), 1u) << testing::PrintToString(fDialogs->Shown);
    const fs::path pdf = fs::path(Out()) / fs::path(fPreviews.Proposed[0]).filename();
    ASSERT_TRUE(fs::exists(pdf));
    // The dash makes pdftotext write to standard output, where Shell picks the text up. Without
    // that program on the machine the text stays empty and the checks below fail.
    const std::string text = Shell("pdftotext '" + pdf.string() + "' - 2>/dev/null");
    for (const char* part : {"1.Mahnung", "RE/2026:42", "4.760,00", "bis zum 01.04.2026"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
}

TEST_P(InvoiceReminderDialog, OutputAsksToSaveChangesFirst) {
    // Without a due date the save after Yes would be refused and the preview would not follow.
    Exec("update invoicereminders set date_due = :d", P({{"d", Variant::FromDateTime(EncodeDate(2026, 4, 1))}}));
    auto form = Form();
    ASSERT_TRUE(form->OpenReminder(kReminder));
    QTest::keyClicks(form->edComment, "Neu");
    fDialogs->Answers = {HLDialogIdNo}; // "Zurück"
    form->btnPreview->click();
    EXPECT_TRUE(fPreviews.Previews.empty());
    EXPECT_NE(fDialogs->Shown.back().find("Wollen Sie die Zahlungserinnerung nun speichern?"), std::string::npos);
    // After No the typed comment is still unsaved in the form, so the second click asks again;
    // with Yes the save comes first and the preview after it.
    fDialogs->Answers = {HLDialogIdYes}; // "&Speichern"
    form->btnPreview->click();
    EXPECT_EQ(fPreviews.Previews.size(), 1u);
    EXPECT_EQ(Reminder("comment", kReminder), "Neu");
}

TEST_P(InvoiceReminderDialog, NeedsThePriceRightAndAnExistingReminder) {
    std::string nr;
    test::WithdrawInProgram(*fStart, fUser, {hlrights::PricesVisible});
    EXPECT_FALSE(HLShowInvoiceReminderEdit(nullptr, *C(), fUser, Sys(), nr, kInvoice, nullptr));
    // Given back so that the second refusal can come from the unknown number alone.
    test::GrantInProgram(*fStart, fUser, {hlrights::PricesVisible});
    nr = Id(999);
    EXPECT_FALSE(HLShowInvoiceReminderEdit(nullptr, *C(), fUser, Sys(), nr, kInvoice,
                                           test::InvoiceOpenerContext(*fStart, fUser.UserNr, &fPreviews)));
    // The number is passed in and out; the refused call leaves it as it was.
    EXPECT_EQ(nr, Id(999));
}

TEST_P(InvoiceReminderDialog, InvoiceDialogWritesAReminderAndTakesItsMark) {
    TfrmInvoiceEdit form(*C(), fUser, Sys());
    ASSERT_TRUE(form.OpenInvoice(kInvoice));
    EXPECT_TRUE(form.btnPaymentReminder->isEnabled()) << "due in March";
    std::string asked;
    // Stands in for the reminder dialog: it creates and stores a reminder through
    // THLInvoiceReminderEdit, and its true tells the invoice dialog that one was written.
    form.NewPaymentReminder = [&](const std::string& invoiceNr) {
        asked = invoiceNr;
        THLInvoiceReminderEdit edit(*C(), fUser, Sys());
        edit.InitNew(invoiceNr);
        return edit.Save() == THLReminderSaveResult::Saved;
    };
    form.btnPaymentReminder->click();
    EXPECT_EQ(asked, kInvoice);
    const std::string mark = Value("select invoicereminder_nr from invoices where invoice_nr = '" + kInvoice + "'");
    EXPECT_EQ(form.Presenter().Record().invoicereminder_nr, mark);
    // The mark was written by the reminder's save, so the invoice dialog takes it over as stored
    // data and not as a change of its own.
    EXPECT_FALSE(form.Presenter().IsModified());

    // With a due date three days ahead the button is off. The invoice is opened again so that the
    // dialog reads the new date.
    Exec("update invoices set date_due = :d", P({{"d", Variant::FromDateTime(Date() + 3)}}));
    ASSERT_TRUE(form.OpenInvoice(kInvoice));
    EXPECT_FALSE(form.btnPaymentReminder->isEnabled()) << "not yet due";
}

// An invoice paid in full is not reminded of: the invoice dialog offers no reminder, and the reminder dialog shows
// nothing open and puts out no letter; paid in part, the open rest is shown and the letter can go out.
TEST_P(InvoiceReminderDialog, NoReminderForAnInvoicePaidInFull) {
    Exec("update invoicereminders set date_due = :d", P({{"d", Variant::FromDateTime(EncodeDate(2026, 4, 1))}}));
    // The invoice amounts to 4.760: with 4.760 received nothing is open and the buttons are off,
    // with 4.000 received 760 is open and they work.
    struct TCase {
        double Received;
        const char* Open;
        bool Offered;
    } const cases[] = {{4760, "0,00", false}, {4000, "760,00", true}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Received);
        // Written before either dialog is built, since both read the amount on opening.
        Exec("update invoices set payment_received = :r", P({{"r", Variant(c.Received)}}));
        TfrmInvoiceEdit invoice(*C(), fUser, Sys());
        ASSERT_TRUE(invoice.OpenInvoice(kInvoice));
        EXPECT_EQ(invoice.btnPaymentReminder->isEnabled(), c.Offered) << "due in March";
        auto form = Form();
        ASSERT_TRUE(form->OpenReminder(kReminder));
        // Searched for and not compared whole, because the label also carries the currency sign.
        EXPECT_NE(form->lbOpenAmount->text().toStdString().find(c.Open), std::string::npos)
            << form->lbOpenAmount->text().toStdString();
        EXPECT_EQ(form->btnPreview->isEnabled(), c.Offered);
        EXPECT_EQ(form->btnPDFExport->isEnabled(), c.Offered);
    }
}

// The fixture takes the database kind as its parameter; SQLite is the one run here, and KindName
// puts it into the test's name.
INSTANTIATE_TEST_SUITE_P(Kinds, InvoiceReminderDialog, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(patchlevel::KindName(param.param));
                         });

} // namespace hl::test::documentprint
