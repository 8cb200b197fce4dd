// labels: sqlite
// The print runs of payment reminders, quotes and order confirmations on a new SQLite database: templates, titles,
// file names, the day printed on the confirmation, surcharges, and the filing in each document folder.
#include "reporting/HLFRQuotePrint.h"

#include "reporting/tests/HLFRDocumentPrintFixture.h"

namespace hl::test::documentprint {

// The suite adds nothing to DocumentPrint; a class of its own lets the instantiation at the end of
// the file choose the database kinds for these tests alone.
class QuotePrint : public DocumentPrint {};

// The title is a variable filled by the print run, while the number comes from the query bound to
// the invoice. A reminder level without a wording therefore leaves just "zu" and the number.
const char* const kReminderTemplate = R"({"queries": [{"name": "sqlInvoice",
  "sql": "select invoicenumber from invoices where invoice_nr = :invoice_nr", "params": {"invoice_nr": "<invoice_nr>"}}],
  "pages": [{"name": "Page1", "bands": [{"kind": "masterData", "name": "MasterData", "dataSet": "sqlInvoice",
  "height": 1, "objects": [{"kind": "memo", "name": "memTitle", "width": 18, "height": 0.6,
  "text": "[reporttitle] zu [sqlInvoice.\"invoicenumber\"]"}]}]}]})";

// The print run finds memos by name and changes them: lbreporttitle gets the configured title,
// memDate the day of printing and memTotalDiscountLabel the surcharge text. memQuoteDate reads the
// same field as memDate under another name and must keep the quote's date, so renaming a memo here
// changes what is tested.
const char* const kConfirmationTemplate = R"({"queries": [{"name": "sqlQuote",
  "sql": "select quotenumber, quotedate, discountpercentage from quotes where quote_nr = :quote_nr",
  "params": {"quote_nr": "<Quote_nr>"}}],
  "pages": [{"name": "Page1", "bands": [{"kind": "masterData", "name": "MasterData", "dataSet": "sqlQuote",
  "height": 4, "objects": [
  {"kind": "memo", "name": "lbreporttitle", "width": 18, "height": 0.6, "text": "Bestätigung"},
  {"kind": "memo", "name": "memDate", "top": 1, "width": 18, "height": 0.6, "text": "Datum: [sqlQuote.\"quotedate\"]",
   "displayFormat": "dd.mm.yyyy", "formatKind": 2},
  {"kind": "memo", "name": "memQuoteDate", "top": 2, "width": 18, "height": 0.6,
   "text": "Angebot vom [formatdatetime('dd.mm.yyyy', <sqlQuote.\"quotedate\">)]"},
  {"kind": "memo", "name": "memTotalDiscountLabel", "top": 3, "width": 18, "height": 0.6, "text": "Rabatt"}]}]}]})";

// With both switches set this way the run writes a PDF file without a preview. An empty template
// name leaves the choice to the quote or the settings.
THLInvoicePrintOptions Pdf(const std::string& templateName = "") {
    THLInvoicePrintOptions o;
    o.preview = false;
    o.PDFExport = true;
    o.templatename = templateName;
    return o;
}

// Error output is discarded, so a failed conversion shows up only as missing text. A check that
// some text is absent therefore needs a check beside it that other text is present.
std::string PdfText(const fs::path& file) {
    return Shell("pdftotext '" + file.string() + "' - 2>/dev/null");
}

TEST_P(QuotePrint, TheReminderPrintsItsLevelAndIsFiled) {
    WriteTemplate("HL_REMINDER.json", kReminderTemplate);
    struct Case {
        int level;
        const char* title;
    };
    // Level 3 has a wording of its own, level 7 has none. "zu RE/2026:42" is also part of the
    // level 3 line, which is why level 7 is checked for the absence of "Mahnung" as well.
    for (const Case& c : {Case{3, "Letzte Mahnung zu RE/2026:42"}, Case{7, "zu RE/2026:42"}}) {
        Exec("update invoicereminders set reminderlevel = :l", P({{"l", Variant(c.level)}}));
        // Both rounds write the same file name, so the folder is emptied first; otherwise the
        // second round could pass on the PDF of the first.
        fs::remove_all(Out());
        fs::create_directories(Out());
        THLInvoicePrintOptions o = Pdf("einfach");
        o.templatepath = Templates();
        o.SaveToDMS = true;
        // Yes accepts the offer to file the PDF that SaveToDMS brings up.
        fDialogs->Answers = {HLDialogIdYes};
        ASSERT_TRUE(PrintInvoiceReminderReport(kReminder, o, PrintContext())) << c.level;
        // The slash and the colon of RE/2026:42 become underscores in the file name, while the
        // title of the filed document keeps the number as it is.
        const fs::path pdf = fs::path(Out()) / "Zahlungserinnerung_Rechnung_RE_2026_42.pdf";
        ASSERT_TRUE(fs::exists(pdf)) << c.level;
        const std::string text = PdfText(pdf);
        EXPECT_NE(text.find(c.title), std::string::npos) << text;
        if (c.level == 7) {
            EXPECT_EQ(text.find("Mahnung"), std::string::npos);
        }
    }
    // Two rounds give two rows: a second reminder with the same title is filed beside the first
    // and does not replace it.
    EXPECT_EQ(Value("select count(*) from documents where documentfolder_nr = '{11C66112-19C3-4469-A6CB-CFCB58AA4155}'"
                    " and title = 'Zahlungserinnerung zu Rechnung RE/2026:42'"),
              "2");
    EXPECT_EQ(Value("select date_printed from invoices"), "") << "a reminder stamps nothing";
    // Without a template of its own (a fresh installation) the built-in layout prints the letter with the sums.
    fs::remove(fs::path(Out()) / "Zahlungserinnerung_Rechnung_RE_2026_42.pdf");
    // The loop ended on level 7, so the level goes back to 3 to get its wording again. The fee of
    // 5 on the invoice amount of 4.760,00 gives the 4.765,00 expected below.
    Exec("update invoicereminders set reminderlevel = 3, reminderfee = 5, date_due = :d, date_sent = :s",
         P({{"d", Variant::FromDateTime(EncodeDate(2026, 4, 1))},
            {"s", Variant::FromDateTime(EncodeDate(2026, 3, 16))}}));
    fDialogs->Shown.clear();
    // The template name is the same as in the loop, but no template folder is given, so
    // HL_REMINDER.json is not used and the built-in layout appears.
    ASSERT_TRUE(PrintInvoiceReminderReport(kReminder, Pdf("einfach"), PrintContext()));
    const std::string text = PdfText(fs::path(Out()) / "Zahlungserinnerung_Rechnung_RE_2026_42.pdf");
    for (const char* part : {"Letzte Mahnung", "RE/2026:42", "Rechnungsbetrag", "4.760,00", "Mahngebühr", "5,00",
                             "zu zahlen", "4.765,00", "bis zum 01.04.2026", "16.03.2026"}) // the day it was sent
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    // A template named but missing is reported.
    fDialogs->Shown.clear();
    // Unlike "einfach", a name that stands for a real template has no built-in layout to fall back
    // on: the run returns false and shows one message that names the template.
    EXPECT_FALSE(PrintInvoiceReminderReport(kReminder, Pdf("HL_MAHNUNG_KUNDE"), PrintContext()));
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_NE(fDialogs->Shown[0].find("HL_MAHNUNG_KUNDE"), std::string::npos) << fDialogs->Shown[0];
}

TEST_P(QuotePrint, AQuoteWithTheSimpleTemplatePrintsTheBuiltInLayout) {
    // The simple template is recognised with a capital here and in lower case for the reminder.
    THLInvoicePrintOptions o = Pdf("Einfach");
    o.SaveToDMS = true;
    fDialogs->Answers = {HLDialogIdYes};
    ASSERT_TRUE(PrintQuoteReport(kQuote, o, PrintContext()));
    const fs::path pdf = fs::path(Out()) / "Angebot_A-7.pdf";
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_NE(PdfText(pdf).find("Angebot A-7"), std::string::npos) << PdfText(pdf);
    EXPECT_EQ(Value("select count(*) from documents where documentfolder_nr = '{5C34EF46-B15C-4501-960C-D321DC8E72A2}'"
                    " and title = 'Angebot A-7'"),
              "1");
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    // The first 32 characters are the caption and the bar that ends it, so the wording of the
    // question itself stays open.
    EXPECT_EQ(fDialogs->Shown[0].substr(0, 32), "Angebot in Dokumentenverwaltung|");
    // dated by the quote's own date
    EXPECT_NE(PdfText(pdf).find("Berlin, 20.02.2026"), std::string::npos) << PdfText(pdf);
}

TEST_P(QuotePrint, TheOrderConfirmationCarriesTheDayItIsPrinted) {
    WriteTemplate("Bestaetigung.json", kConfirmationTemplate);
    WriteSystem([&](TSysConfiguration& s) { s.OrderConfirmation_Title = "Auftragsbestätigung"; });
    // The stored name ends in .fr3 although the file written above is a .json. The options are
    // asked with the name as stored, and the template is still found by its base name.
    Exec("update quotes set templatename = 'Bestaetigung.fr3'");
    THLInvoicePrintOptions o = Pdf();
    o.templatepath = Templates();
    ASSERT_TRUE(PrintOrderConfirmationReport(kQuote, o, PrintContext()));
    ASSERT_EQ(fOutputs->OptionsAsked.size(), 1u);
    EXPECT_EQ(fOutputs->OptionsAsked[0], "orderconfirmations|Bestaetigung.fr3");
    const fs::path pdf = fs::path(Out()) / "Angebot_A-7.pdf";
    ASSERT_TRUE(fs::exists(pdf));
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("Auftragsbestätigung"), std::string::npos) << text;
    // The search respects case, so the "bestätigung" inside "Auftragsbestätigung" does not match;
    // only the template's own placeholder left on a line would.
    EXPECT_EQ(text.find("Bestätigung\n"), std::string::npos);
    EXPECT_NE(text.find("Datum: " + DateToStr(Date())), std::string::npos) << text;
    EXPECT_NE(text.find("Angebot vom 20.02.2026"), std::string::npos) << "other memos keep the quote's date";
    EXPECT_NE(text.find("Zuschlag 5%"), std::string::npos) << text;

    // Through the print dialog: its own title and file name.
    THLInvoicePrintOptions dialog = o;
    // With neither preview nor PDF export the run hands its pages to the fake outputs. There title
    // and file name are built from the configured title, whereas the direct export above used
    // Angebot_A-7.pdf.
    dialog.PDFExport = false;
    ASSERT_TRUE(PrintOrderConfirmationReport(kQuote, dialog, PrintContext()));
    ASSERT_EQ(fOutputs->Printed.size(), 1u);
    EXPECT_EQ(fOutputs->Printed[0], "Auftragsbestätigung zu Angebot A-7|Auftragsbestätigung_A-7|1");
}

// A quote and an order confirmation printed in a context whose system settings differ from the program's show the
// context's sender line and texts, and look for their template where the context names it.
TEST_P(QuotePrint, TheDocumentsShowTheCompanyDataOfTheirContext) {
    WriteTemplate("Anschreiben.json", R"({"queries": [{"name": "sqlQuote",
  "sql": "select quotenumber from quotes where quote_nr = :quote_nr", "params": {"quote_nr": "<Quote_nr>"}}],
  "pages": [{"name": "Page1", "bands": [{"kind": "masterData", "name": "MasterData", "dataSet": "sqlQuote",
  "height": 2, "objects": [
  {"kind": "memo", "name": "lbreporttitle", "width": 18, "height": 0.6, "text": "Bestätigung"},
  {"kind": "memo", "name": "memSender", "top": 1, "width": 18, "height": 0.6, "text": "Von: [addressline]"}]}]}]})");
    // These are the settings the program has stored. HL_QUOTE names a template this test does not
    // write, so the "Von:" line cannot come from it.
    WriteSystem([](TSysConfiguration& s) {
        s.template_Addressline = "Muster GmbH, Hauptstraße 1, Berlin";
        s.OrderConfirmation_Title = "Auftragsbestätigung Muster";
        s.quote_template = "HL_QUOTE";
    });
    // The second set starts as a copy of the stored settings and is changed in memory only, so the
    // database still holds the Muster values while the context carries the Beispiel ones.
    TSysConfiguration other;
    ASSERT_TRUE(other.ReadConfig(true, C()));
    other.template_Addressline = "Beispiel AG, Bahnhofstrasse 2, Bern";
    other.OrderConfirmation_Title = "Auftragsbestätigung Beispiel";
    other.quote_template = "Anschreiben";
    other.OrderConfirmation_Template = "Anschreiben";
    THLDesktopContext context = PrintContext();
    // The context refers to the settings in two places and both must point to the same object. It
    // holds plain pointers, so the settings have to outlive it.
    context.Settings.System = &other;
    context.User.Context().Settings = &other;
    THLInvoicePrintOptions o = Pdf();
    o.templatepath = Templates();

    ASSERT_TRUE(PrintQuoteReport(kQuote, o, context));
    const fs::path pdf = fs::path(Out()) / "Angebot_A-7.pdf";
    ASSERT_TRUE(fs::exists(pdf));
    std::string text = PdfText(pdf);
    EXPECT_NE(text.find("Von: Beispiel AG, Bahnhofstrasse 2, Bern"), std::string::npos) << text;
    EXPECT_EQ(text.find("Muster GmbH"), std::string::npos) << text;

    // The confirmation is exported under the same file name as the quote, so the first PDF has to
    // go before the second can prove anything.
    fs::remove(pdf);
    ASSERT_TRUE(PrintOrderConfirmationReport(kQuote, o, context));
    // One entry after two runs: the quote was printed without asking for options, only the
    // confirmation asks.
    ASSERT_EQ(fOutputs->OptionsAsked.size(), 1u);
    EXPECT_EQ(fOutputs->OptionsAsked[0], "orderconfirmations|Anschreiben") << "the context's template offered";
    ASSERT_TRUE(fs::exists(pdf));
    text = PdfText(pdf);
    EXPECT_NE(text.find("Auftragsbestätigung Beispiel"), std::string::npos) << text;
    EXPECT_NE(text.find("Von: Beispiel AG, Bahnhofstrasse 2, Bern"), std::string::npos) << text;
}

TEST_P(QuotePrint, TheOrderConfirmationEndsWithoutOutput) {
    WriteTemplate("Bestaetigung.json", kConfirmationTemplate);
    struct Case {
        const char* name;
        std::string templateName;
        bool cancelOptions, cancelSave;
        std::string message;
    };
    // Each case stops the run at a different point. The simple template counts as an ending here
    // because a confirmation has no built-in layout: "einfach" is looked up as einfach.json and
    // reported as missing.
    const Case cases[] = {
        {"options cancelled", "Bestaetigung", true, false, ""},
        {"simple template", "einfach", false, false,
         "Vorlage nicht gefunden|Angebotsvorlage\r\r\"" + Templates() + "/einfach.json\"\r\rnicht gefunden."},
        {"save dialog cancelled", "Bestaetigung", false, true, ""},
    };
    for (const Case& c : cases) {
        fDialogs->Shown.clear();
        // Both flags are set in every round, so a cancel from one case does not carry over into
        // the next.
        fOutputs->CancelOptions = c.cancelOptions;
        fOutputs->Cancel = c.cancelSave;
        THLInvoicePrintOptions o = Pdf(c.templateName);
        o.templatepath = Templates();
        // Filing is switched on so that the missing offer means something: without a finished PDF
        // nobody may be asked to file it.
        o.SaveToDMS = true;
        EXPECT_FALSE(PrintOrderConfirmationReport(kQuote, o, PrintContext())) << c.name;
        EXPECT_TRUE(fs::is_empty(Out())) << c.name;
        if (!c.message.empty()) {
            EXPECT_EQ(fDialogs->Shown, std::vector<std::string>{c.message}) << c.name;
        } else {
            EXPECT_TRUE(fDialogs->Shown.empty()) << c.name << ": no filing offer";
        }
    }
    EXPECT_EQ(Value("select count(*) from documents"), "0");
}

// Every test runs once for each kind listed here, and the kind's name becomes the suffix of the
// test name. GoogleTest accepts only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Kinds, QuotePrint, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(patchlevel::KindName(param.param));
                         });

} // namespace hl::test::documentprint
