// labels: sqlite
// The print run of a stored invoice on a new SQLite database: the PDF with its totals, carried-over sums, GiroCode
// and embedded e-invoice, the same amounts in all three for invoices made through the dialog, the printed stamp,
// the filed document, and the runs that end without output.
#include "reporting/HLFRInvoicePrint.h"

#include "data/HLConfigUser.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "model/invoices/tests/HLEInvoiceValidator.h"
#include "reporting/HLFRPaymentSections.h"
#include "reporting/engine/tests/HLRPTextBoxes.h"
#include "reporting/tests/HLFRDocumentPrintFixture.h"

#include <algorithm>

namespace hl::test::documentprint {

// Gives these tests a suite name of their own; database, recorded dialogs and recorded outputs
// come from the shared fixture.
class InvoicePrint : public DocumentPrint {};

TEST_P(InvoicePrint, ThePdfCarriesTotalsCarryOverGiroCodeAndTheEInvoice) {
    THLInvoicePrintOptions o = PdfFile();
    o.IsZugferd = true;
    o.SaveToDMS = true;
    // The single answer is for the question whether to file the invoice in the document store,
    // which the end of the test looks for.
    fDialogs->Answers = {HLDialogIdYes};
    ASSERT_TRUE(PrintInvoiceReport(kInvoice, o, PrintContext())) << testing::PrintToString(fDialogs->Shown);
    ASSERT_EQ(fOutputs->Proposed.size(), 1u);
    // The slash and the colon of RE/2026:42 cannot stand in a file name on every platform, so both
    // become underscores.
    EXPECT_EQ(fs::path(fOutputs->Proposed[0]).filename(), "Rechnung_RE_2026_42.pdf");
    const fs::path pdf = fs::path(Out()) / "Rechnung_RE_2026_42.pdf";
    ASSERT_TRUE(fs::exists(pdf));
    // The mask keeps only the read bit for others; the group's rights do not matter here.
    EXPECT_EQ(fs::status(pdf).permissions() & fs::perms::others_read, fs::perms::none) << "a private file";
    for (const auto& e : fs::directory_iterator(Out())) EXPECT_EQ(e.path(), pdf) << "no temporary file is left";

    const std::string text = Shell("pdftotext '" + pdf.string() + "' - 2>/dev/null");
    EXPECT_NE(text.find("RE/2026:42"), std::string::npos) << text;
    EXPECT_NE(text.find("Max Kunde"), std::string::npos);
    EXPECT_NE(text.find("Beratung 40"), std::string::npos);
    EXPECT_NE(text.find("Übertrag"), std::string::npos) << "the sum carried over to page 2";
    EXPECT_NE(text.find("Seite 2"), std::string::npos);
    // A continuation page names the invoice and repeats the column headings below the carried-over sum.
    const std::string second = Shell("pdftotext -f 2 -l 2 '" + pdf.string() + "' - 2>/dev/null");
    EXPECT_NE(second.find("Rechnungsnr. RE/2026:42"), std::string::npos) << second;
    // The text was taken from page 2 alone, so the headings of page 1 cannot satisfy these
    // searches.
    for (const char* heading : {"Pos.", "Beschreibung", "Menge", "Betrag"})
        EXPECT_NE(second.find(heading), std::string::npos) << heading << "\n" << second;
    // 4.000,00 net and 760,00 VAT give 4.760,00. The GiroCode below must carry the same sum in its
    // own notation, EUR4760.00, with a point and without a thousands separator.
    EXPECT_NE(text.find("4.000,00"), std::string::npos) << "net";
    EXPECT_NE(text.find("760,00"), std::string::npos) << "VAT";
    EXPECT_NE(text.find("4.760,00"), std::string::npos) << "gross";

    // The GiroCode on the last page decodes.
    Shell("pdftoppm -r 150 -png '" + pdf.string() + "' '" + (fs::path(fTemp->Path()) / "page").string() + "'");
    // pdftoppm writes one image per page. The results of all images are joined, so the test needs
    // neither the number of the last page nor a certain order of the directory entries, which the
    // iterator does not promise.
    std::string decoded;
    for (const auto& e : fs::directory_iterator(fTemp->Path()))
        if (e.path().extension() == ".png")
            decoded += Shell("zbarimg --raw -q '" + e.path().string() + "' 2>/dev/null");
    EXPECT_NE(
        decoded.find(
            "BCD\r\n002\r\n1\r\nSCT\r\nBYLADEM1001\r\nMuster Software GmbH\r\nDE02120300000000202051\r\nEUR4760.00"),
        std::string::npos)
        << decoded;

    // The embedded e-invoice passes the EN 16931 rules.
    const std::string list = Shell("pdfdetach -list '" + pdf.string() + "' 2>&1");
    EXPECT_NE(list.find("1 embedded files"), std::string::npos) << list;
    // RunRules takes a folder, not a file, so the XML gets one to itself, apart from the page
    // images. It has to exist before pdfdetach writes into it.
    const fs::path xmlDir = fs::path(fTemp->Path()) / "xml";
    fs::create_directories(xmlDir);
    Shell("pdfdetach -save 1 -o '" + (xmlDir / "invoice.xml").string() + "' '" + pdf.string() + "' 2>&1");
    const std::string xml = einvoice::ReadAll(xmlDir / "invoice.xml");
    EXPECT_NE(xml.find("RE/2026:42"), std::string::npos);
    EXPECT_NE(xml.find("<rsm:CrossIndustryInvoice"), std::string::npos) << "the CII the rules below read";
    // MissingValidation returns a text naming what the machine lacks, and an empty text means the
    // rules can run. Otherwise the test only prints that text and goes on, so a machine without
    // the tools still passes.
    if (const std::string missing = einvoice::MissingValidation(); missing.empty()) {
        const auto fatal = einvoice::RunRules(einvoice::CIIRules(), xmlDir, fs::path(fTemp->Path()) / "rules");
        EXPECT_TRUE(fatal.empty()) << einvoice::Describe(fatal);
    } else {
        std::cout << "EN 16931 rules not run: " << missing << "\n";
    }

    // Stamped as printed, and filed in the invoices' folder with the client and project.
    EXPECT_NE(Value("select date_printed from invoices where invoice_nr = '" + kInvoice + "'"), "");
    // Folder and title are both in the condition, so a document filed elsewhere or under another
    // title counts as 0.
    EXPECT_EQ(Value("select count(*) from documents where documentfolder_nr = '{26FAD0CB-B65C-440F-906B-284DD9F62208}'"
                    " and title = 'Rechnung RE/2026:42'"),
              "1");
    EXPECT_EQ(Value("select count(*) from documentprojects where project_nr = '" + kProject + "'"), "1");
    // Exactly one dialog for the whole run: the filing question, and no warning or error beside
    // it.
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_NE(fDialogs->Shown[0].find("Rechnung in Dokumentenverwaltung|Wollen Sie die Rechnung als PDF-Dokument"),
              std::string::npos);
}

// Invoices made through the dialog's own rounding: the printed totals, the GiroCode and the embedded e-invoice
// state the amounts the invoice stored, to the cent.
TEST_P(InvoicePrint, PrintPaymentCodeAndEInvoiceStateTheStoredTotals) {
    // The amounts are strings with a decimal point because the GiroCode and the XML are searched
    // for them literally; the printed page needs the comma form.
    struct TCase {
        const char* Name;
        std::vector<einvoice::TDialogLine> Lines;
        double Discount;
        const char* Net; // after the invoice discount
        const char* Vat;
        const char* Gross;
    };
    // Each case fails if rounding happens at another step. Ten lines of 1.10 at 7 % give 0.77 VAT
    // on 11.00, but 0.80 if each line's 0.077 were rounded. The mixed lines add up to 708.69, and
    // 3 % off that sum would be 687.43; taken per rate, 605.13 and 82.29 make 687.42. In the last
    // case 3 x 249.90 less 10 % is 674.73, and 7 x 1.1157 is 7.81, together 682.54.
    const std::vector<TCase> cases = {
        {"TenLinesAtSevenPercent", std::vector<einvoice::TDialogLine>(10, {1.10, 1, 7, 0}), 0, "11.00", "0.77",
         "11.77"},
        {"MixedRatesWithDiscount",
         {{120, 3.5, 19, 0}, {24.95, 3, 7, 0}, {0.30, 42, 19, 0}, {85, 2.25, 19, 0}, {9.99, 1, 7, 0}},
         3,
         "687.42",
         "120.73",
         "808.15"},
        {"LineDiscountAndFourDecimalPrice", {{249.90, 3, 19, 10}, {1.1157, 7, 19, 0}}, 0, "682.54", "129.68", "812.22"},
    };
    // Only the decimal point is exchanged. That is enough because the amounts of the table stay
    // below a thousand and need no separator.
    auto german = [](std::string amount) {
        std::replace(amount.begin(), amount.end(), '.', ',');
        return amount;
    };
    THLUserContext user;
    user.UserNr = Id(1);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The invoice is saved by the dialog's code instead of being inserted by SQL, so the
        // stored amounts come from the program's own rounding.
        const THLInvoiceData saved =
            einvoice::SaveThroughTheDialog(*C(), user, Sys(), kClient, kContact, c.Lines, [&](THLInvoiceEdit& e) {
                e.Record().hasvat = true;
                e.Record().discountpercentage = c.Discount;
                e.Record().xrechnungversion = hlxvZugferd;
                e.ChooseOutputType(hliotGiroCode);
            });
        // The record's total is the net after the discount, with the VAT held apart. Checking both
        // before printing shows whether a wrong amount was stored or only printed.
        EXPECT_EQ(saved.total, Currency::FromDouble(std::stod(c.Net)));
        EXPECT_EQ(saved.vat, Currency::FromDouble(std::stod(c.Vat)));

        THLInvoicePrintOptions o = PdfFile();
        o.IsZugferd = true;
        ASSERT_TRUE(PrintInvoiceReport(saved.invoice_nr, o, PrintContext())) << testing::PrintToString(fDialogs->Shown);
        // The recorded proposals pile up over the cases, so the last one belongs to this print.
        // The name is read from there because each saved invoice has its own number.
        const fs::path pdf = fs::path(Out()) / fs::path(fOutputs->Proposed.back()).filename();
        const std::string text = Shell("pdftotext '" + pdf.string() + "' - 2>/dev/null");
        for (const char* amount : {c.Net, c.Vat, c.Gross})
            EXPECT_NE(text.find(german(amount)), std::string::npos) << amount << "\n" << text;
        // Rounded to cents the price would read 1,12, and seven times that is 7,84 instead of the
        // billed 7,81.
        if (std::string(c.Name) == "LineDiscountAndFourDecimalPrice") {
            EXPECT_NE(text.find("1,1157"), std::string::npos) << "the unit price as stored";
        }

        // A folder per case keeps the page images of an earlier invoice out of the decoding, where
        // an old code could hide a wrong new one.
        const fs::path pages = fs::path(fTemp->Path()) / c.Name;
        fs::create_directories(pages);
        Shell("pdftoppm -r 150 -png '" + pdf.string() + "' '" + (pages / "page").string() + "'");
        std::string decoded;
        for (const auto& entry : fs::directory_iterator(pages))
            decoded += Shell("zbarimg --raw -q '" + entry.path().string() + "' 2>/dev/null");
        // The line breaks on both sides make the amount a whole line, so a longer number that
        // contains it does not match.
        EXPECT_NE(decoded.find(std::string("\r\nEUR") + c.Gross + "\r\n"), std::string::npos) << decoded;

        // This has to follow the decoding loop, which hands each file of the folder to zbarimg
        // without looking at the extension.
        Shell("pdfdetach -save 1 -o '" + (pages / "invoice.xml").string() + "' '" + pdf.string() + "' 2>&1");
        const std::string xml = einvoice::ReadAll(pages / "invoice.xml");
        // The opening tag before and the "</" behind pin the complete value: 11.00 would not match
        // 11.001 or 111.00.
        EXPECT_NE(xml.find(std::string("<ram:TaxBasisTotalAmount>") + c.Net + "</"), std::string::npos) << xml;
        EXPECT_NE(xml.find(std::string("<ram:TaxTotalAmount currencyID=\"EUR\">") + c.Vat + "</"), std::string::npos);
        EXPECT_NE(xml.find(std::string("<ram:DuePayableAmount>") + c.Gross + "</"), std::string::npos);
    }
}

// The built-in layout with payment terms that wrap: every text whole within its box, no two texts on each other,
// and every page with its footer.
TEST_P(InvoicePrint, TheLayoutShowsEveryTextWholeAndEveryPageItsFooter) {
    // The text is long enough to need more than one line, which pushes down what follows it and
    // shows whether boxes grow with their text.
    Exec("update invoices set paymentterms = :t",
         P({{"t", Variant("Zahlbar innerhalb von 10 Tagen mit 2 % Skonto, innerhalb von 30 Tagen netto ohne Abzug "
                          "auf das unten genannte Konto")}}));
    THLInvoicePrintOptions o;
    o.preview = false;
    o.templatename = "einfach";
    ASSERT_TRUE(PrintInvoiceReport(kInvoice, o, PrintContext()));
    // The prepared pages still hold each text with its box, which a finished PDF no longer tells,
    // so positions are checked here.
    const THLRPPrepared& pages = fOutputs->LastPrinted;
    // With one page the footer loop would prove nothing about continuation pages.
    ASSERT_GE(pages.Pages.size(), 2u);
    EXPECT_EQ(TextsOutsideTheirBoxes(pages), std::vector<std::string>{});
    EXPECT_EQ(OverlappingTexts(pages), std::vector<std::string>{});
    // Page numbers start at 1 and the vector at 0. The items are joined with line breaks, so
    // "Seite 2 von 3" must come from a single text and not from two neighbours.
    for (std::size_t n = 1; n <= pages.Pages.size(); ++n) {
        std::string text;
        for (const THLRPDrawItem& item : pages.Pages[n - 1].Items) text += item.Text + "\n";
        EXPECT_NE(text.find("Seite " + std::to_string(n) + " von " + std::to_string(pages.Pages.size())),
                  std::string::npos)
            << text;
    }
}

TEST_P(InvoicePrint, RunsWithoutOutputNeitherStampNorFile) {
    struct Case {
        const char* name;
        // The raw number written to invoiceoutputtype.
        int outputType;
        std::string qriban, templateName;
        bool cancel;
        const char* message;
    };
    // Each case stops the run at another point: a missing setting, the user's refusal in the save
    // dialog, a missing template. The refusal is the one that has no message expected.
    const Case cases[] = {
        {"Swiss bill without QR-IBAN", 1, "", "", false, "Fehlende Eingabe in der Konfiguration"},
        {"save dialog cancelled", 2, "", "", true, ""},
        {"template missing", 0, "", "Meine.rtf", false, "Vorlage nicht gefunden"},
    };
    for (const Case& c : cases) {
        // The stamp is cleared for each case, so an empty value afterwards speaks for this run
        // alone.
        Exec("update invoices set invoiceoutputtype = :t, date_printed = null", P({{"t", Variant(c.outputType)}}));
        WriteSystem([&](TSysConfiguration& s) { s.company_qriban = c.qriban; });
        // Set in each round, not only where it is true, or the cancel of the second case would
        // still hold in the third.
        fOutputs->Cancel = c.cancel;
        fDialogs->Shown.clear();
        THLInvoicePrintOptions o = PdfFile();
        o.templatename = c.templateName;
        EXPECT_FALSE(PrintInvoiceReport(kInvoice, o, PrintContext())) << c.name;
        EXPECT_EQ(Value("select date_printed from invoices"), "") << c.name;
        EXPECT_TRUE(fs::is_empty(Out())) << c.name;
        // Tests for a first character: with an empty message nothing is demanded of the dialogs.
        if (*c.message) {
            ASSERT_EQ(fDialogs->Shown.size(), 1u) << c.name;
            // Only the beginning is compared, so the rest of the dialog text may change.
            EXPECT_EQ(fDialogs->Shown[0].substr(0, std::string(c.message).size()), c.message) << c.name;
        }
    }
}

// A billing period of 95 minutes at 60,00 an hour prints its hours as the invoice bills them: rounded once to the
// user's decimals of hours and shown with those decimals, never the unrounded hours beside a total of the rounded.
TEST_P(InvoicePrint, ABillingPeriodPrintsItsHoursAsBilled) {
    THLItemList list;
    TInvoiceItemRec r;
    r.invoiceitemname = "Wartung März";
    r.catalogitem_nr = kHLBillingPeriodCatalogitemNr;
    r.itemunit_nr = kHLItemUnitHoursNr;
    r.daterange_project_nr = kProject;
    r.daterange_from = EncodeDate(2026, 3, 1);
    r.daterange_till = EncodeDate(2026, 3, 31);
    // 95 minutes are 1.58333 hours, which no number of decimals in the table shows exactly, so
    // each setting gives a different text: 2, 1,6, 1,58 and 1,5833.
    r.daterange_minutesneeded = 95;
    r.daterange_priceperhour = Currency::FromInt(60);
    r.price = Currency::FromInt(60);
    r.vatpercentage = 19;
    list.Rows.push_back(r);
    THLUserContext user;
    user.UserNr = Id(1);
    ASSERT_TRUE(HLPostItems(*C(), user, list, kInvoice));
    // The blank behind the hours ends the number, so "1,6 " does not accept 1,60 or 1,65. With
    // four decimals the roles turn round: there the short "1,58 " is the wrong text.
    const struct {
        int Digits;
        const char* Hours;
        const char* Unrounded; // what the line must not show
    } cases[] = {{0, "2 ", "1,58"}, {1, "1,6 ", "1,58"}, {2, "1,58 ", "1,5833"}, {4, "1,5833 ", "1,58 "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Digits);
        WritePrinter([&c](TConfiguration& s) {
            s.TimesDecimal = true;
            s.TimesDecimalDigits = c.Digits;
        });
        // Fetched after the settings are written, so the print works with this round's decimals.
        const THLDesktopContext context = PrintContext();
        const fs::path pdf = fs::path(Out()) / "Rechnung_RE_2026_42.pdf";
        // Each round prints to the same name. Removing the file keeps a print that wrote nothing
        // from being judged by the previous round's PDF; in the first round there may be nothing
        // to remove, which is no error.
        fs::remove(pdf);
        ASSERT_TRUE(PrintInvoiceReport(kInvoice, PdfFile(), context)) << testing::PrintToString(fDialogs->Shown);
        // The raw mode keeps the order in which the texts were drawn, so an item's name and its
        // hours come out on one line.
        const std::string text = Shell("pdftotext -raw '" + pdf.string() + "' - 2>/dev/null");
        const std::size_t line = text.find("Wartung März");
        ASSERT_NE(line, std::string::npos) << text;
        // Cuts out the item's line, because other lines of the invoice may hold the same digits.
        // Without a line break behind it, substr simply takes the rest of the text.
        const std::string row = text.substr(line, text.find('\n', line) - line);
        // The blank in front keeps 11,58 from passing as 1,58.
        EXPECT_NE(row.find(std::string(" ") + c.Hours), std::string::npos) << row;
        EXPECT_EQ(row.find(c.Unrounded), std::string::npos) << row;
    }
}

// A window whose context carries other system settings than the program's (as one on another database does): the
// built-in layout shows that context's company and the document store is offered only where its switch is on.
TEST_P(InvoicePrint, TheBuiltInLayoutAndTheDocumentStoreFollowTheContext) {
    // Starts as a full copy of the stored configuration and then differs only in company name,
    // city and the document store switch, so a difference in the output can only come from these.
    TSysConfiguration other;
    ASSERT_TRUE(other.ReadConfig(true, C()));
    other.company_name = "Beispiel AG";
    other.company_city = "Bern";
    other.ModuleActiveDMS = false;
    THLDesktopContext window = PrintContext();
    // The settings hang on the context in two places, its own and the user's, and both must point
    // to the same object. They are plain pointers, so the object has to outlive the prints.
    window.Settings.System = &other;
    window.User.Context().Settings = &other;
    THLInvoicePrintOptions o;
    o.preview = false;
    o.templatename = "einfach";
    o.SaveToDMS = true;
    // Answering no leaves the store unchanged; what counts is whether the question comes up at
    // all.
    fDialogs->Answers = {HLDialogIdNo};
    struct Case {
        const char* Name;
        // A reference, not a copy: both contexts are locals declared before the table and live as
        // long as it does.
        const THLDesktopContext& Context;
        const char *Company, *OtherCompany;
        bool Offered;
    };
    const THLDesktopContext program = PrintContext();
    const Case cases[] = {{"the window's", window, "Beispiel AG", "Muster Software GmbH", false},
                          {"the program's", program, "Muster Software GmbH", "Beispiel AG", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fDialogs->Shown.clear();
        ASSERT_TRUE(PrintInvoiceReport(kInvoice, o, c.Context)) << testing::PrintToString(fDialogs->Shown);
        const std::string text = fOutputs->LastPrinted.PlainText();
        EXPECT_NE(text.find(c.Company), std::string::npos) << text;
        // The other company must be absent as well, or a layout that mixed both settings would
        // pass.
        EXPECT_EQ(text.find(c.OtherCompany), std::string::npos) << text;
        EXPECT_EQ(!fDialogs->Shown.empty(), c.Offered) << testing::PrintToString(fDialogs->Shown);
    }
}

// The amount a QR bill asks is rounded to five centimes only in francs: an invoice without a currency of its own is
// in its client's francs by the program's settings, but in the company's euros by those of a print whose context
// has the clients module off.
TEST_P(InvoicePrint, ThePayableAmountsCurrencyFollowsThePrintsSettings) {
    // The language identifiers stand for currencies: 1031 is German for Germany and gives euros,
    // 2055 is German for Switzerland and gives francs.
    WriteSystem([](TSysConfiguration& s) {
        s.ModuleActiveClients = true;
        s.currency_lcid = 1031;
    });
    Exec("update clients set currency_lcid = 2055");
    // No currency and no project on the invoice leaves the client and the company as sources.
    // 100.02 is chosen because it is no multiple of five centimes.
    Exec("update invoices set currency_lcid = 0, project_nr = null, invoiceoutputtype = 1, total = 100.02, vat = 0, "
         "payment_received = 0");
    // Read after the change above, so it carries the same company currency and differs in the
    // clients switch alone.
    TSysConfiguration theirs;
    ASSERT_TRUE(theirs.ReadConfig(true, C()));
    theirs.ModuleActiveClients = false;
    const struct {
        const char* Name;
        const TSysConfiguration* Settings;
        double Due;
    } cases[] = {{"the program's: francs", &Sys(), 100.0}, {"theirs: euros", &theirs, 100.02}};
    // In francs 100.02 goes to the nearest 0.05, which is 100.00; in euros it stays 100.02.
    for (const auto& c : cases)
        EXPECT_EQ(HLFRInvoicePayable(*C(), kInvoice, c.Settings).Due, Currency::FromDouble(c.Due)) << c.Name;
}

// An invoice that sums up negative is a credit note, as its e-invoice says, and is titled so.
TEST_P(InvoicePrint, ACreditNoteIsTitledSo) {
    // Net and VAT turn negative together, -22.8 being 19 % of -120, so the sums stay consistent.
    Exec("update invoices set total = -120, vat = -22.8, totalbeforediscount = -120, invoiceoutputtype = 0");
    ASSERT_TRUE(PrintInvoiceReport(kInvoice, PdfFile(), PrintContext())) << testing::PrintToString(fDialogs->Shown);
    const std::string text =
        Shell("pdftotext '" + (fs::path(Out()) / "Rechnung_RE_2026_42.pdf").string() + "' - 2>/dev/null");
    EXPECT_NE(text.find("Gutschrift"), std::string::npos) << text;
    // The line break limits the search to a line ending in the word, as a title does; labels such
    // as "Rechnungsnr." may still appear.
    EXPECT_EQ(text.find("Rechnung\n"), std::string::npos) << text;
}

// The time-entry page printed with an invoice names the invoice.
TEST_P(InvoicePrint, TheTimeEntryPageNamesItsInvoice) {
    Exec("update projects set parent_project_nr = project_nr");
    TDataBuilder data(C());
    data.Row("activities", "activity_nr").Key(Id(50)).Set({{"activityname", "Beratung"}}).Insert();
    // Dates are day numbers with the time as a fraction, so 8 / 24.0 is eight o'clock. From eight
    // to ten matches the 120 minutes, and the link to one of the invoice's items ties the entry to
    // this print.
    data.TimeEntry(Id(1), kProject)
        .Key(Id(51))
        .Day(EncodeDate(2026, 2, 3))
        .From(EncodeDate(2026, 2, 3) + 8 / 24.0)
        .Till(EncodeDate(2026, 2, 3) + 10 / 24.0)
        .Minutes(120)
        .Set({{"activity_nr", Id(50)},
              {"invoiceitem_nr",
               Value("select min(invoiceitem_nr) from invoiceitems where invoice_nr = '" + kInvoice + "'")}})
        .Insert();
    THLInvoicePrintOptions o = PdfFile();
    o.PrintTimestampList = true;
    // The global connection is swapped only for the print. It is put back before the assertion,
    // since a failing ASSERT leaves the function at once and later tests would keep this test's
    // connection.
    THLADConnection* const main = adcMain; // the page's names are read on the program's connection
    adcMain = C();
    const bool printed = PrintInvoiceReport(kInvoice, o, PrintContext());
    adcMain = main;
    ASSERT_TRUE(printed) << testing::PrintToString(fDialogs->Shown);
    const std::string text =
        Shell("pdftotext '" + (fs::path(Out()) / "Rechnung_RE_2026_42.pdf").string() + "' - 2>/dev/null");
    EXPECT_NE(text.find("Zeitnachweis zu Rechnung RE/2026:42"), std::string::npos) << text;
}

TEST_P(InvoicePrint, ThePrintDialogStampsAndATemplateWithoutInvoiceIsNamedPlainly) {
    THLInvoicePrintOptions o;
    o.preview = false;
    o.templatename = "Simple";
    ASSERT_TRUE(PrintInvoiceReport(kInvoice, o, PrintContext()));
    ASSERT_EQ(fOutputs->Printed.size(), 1u);
    // The record joins title and document name with a bar. The 37 characters end inside the name
    // and show that a print job keeps the slash and the colon, which a file name replaces.
    EXPECT_EQ(fOutputs->Printed[0].substr(0, 37), "Rechnung RE/2026:42|Rechnung_RE/2026:");
    EXPECT_NE(Value("select date_printed from invoices"), "");
    // The preview completes nothing here: no stamp.
    Exec("update invoices set date_printed = null");
    // Options left at their defaults ask for the preview, and the run then reports false although
    // nothing failed.
    EXPECT_FALSE(PrintInvoiceReport(kInvoice, THLInvoicePrintOptions{}, PrintContext()));
    EXPECT_EQ(Value("select date_printed from invoices"), "");
    // Without an invoice: the plain name and nothing stamped.
    THLInvoicePrintOptions plain = PdfFile();
    plain.templatename = "einfach";
    ASSERT_TRUE(PrintInvoiceReport("", plain, PrintContext()));
    EXPECT_EQ(fs::path(fOutputs->Proposed.back()).filename(), "Rechnung_.pdf");
    EXPECT_TRUE(fs::exists(fs::path(Out()) / "Rechnung_.pdf"));
}

TEST_P(InvoicePrint, TheMailsCarryThePdfAndNoFileStays) {
    WriteSystem([&](TSysConfiguration& s) { s.company_datev_email = "buchhaltung@kanzlei.example"; });
    THLInvoicePrintOptions o;
    o.SendByEmail = true;
    o.SendToDATEV = true; // the mail to the contact wins
    ASSERT_TRUE(PrintInvoiceReport(kInvoice, o, PrintContext()));
    // With the contact's mail switched off, the second option, still set, takes effect and the
    // same call goes to the other recipient.
    o.SendByEmail = false;
    ASSERT_TRUE(PrintInvoiceReport(kInvoice, o, PrintContext()));
    ASSERT_EQ(fOutputs->Mails.size(), 2u);
    // A recorded mail reads recipient, subject, way of sending, contact, kind and attachments.
    // This one opens a dialog and names the contact.
    EXPECT_EQ(fOutputs->Mails[0],
              "einkauf@kunde.example|Rechnung RE/2026:42|dialog|" + kContact + "|Invoice|Rechnung_RE_2026_42.pdf");
    // The 93 characters reach to the bar behind the PDF's name. This mail goes out directly and
    // names no contact, hence the two bars in a row; the XML follows as a further attachment.
    EXPECT_EQ(fOutputs->Mails[1].substr(0, 93),
              "buchhaltung@kanzlei.example|Rechnung_RE/2026:42|direct||InvoiceDatev|Rechnung_RE_2026_42.pdf|");
    EXPECT_NE(fOutputs->Mails[1].find("|XRechnung_RE_2026_42.xml"), std::string::npos) << fOutputs->Mails[1];
    EXPECT_EQ(fOutputs->Mails[1].find("(missing)"), std::string::npos);
    // The attachments are files made for the mail, so none may be left on disk once the run is
    // over.
    for (const std::string& file : fOutputs->Attached) EXPECT_FALSE(fs::exists(file)) << file;
    EXPECT_EQ(Value("select date_printed from invoices"), "") << "mails stamp nothing";
}

// The bodies above run only through this instantiation, here for SQLite alone. The kind's name
// becomes the suffix of each test name, for which GoogleTest accepts letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, InvoicePrint, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(patchlevel::KindName(param.param));
                         });

} // namespace hl::test::documentprint
