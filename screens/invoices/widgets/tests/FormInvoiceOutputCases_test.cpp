// labels: sqlite ui
// Invoices of a German, a Swiss and a foreign-currency company to domestic, EU and non-EU buyers, typed into the
// invoice dialog and put out through its own buttons: the e-invoice ("XRechnung"), then the PDF with its payment
// code ("PDF-Export" with GiroCode or QR bill). The e-invoices pass the EN 16931 and XRechnung rules; currency, tax
// and totals agree to the cent between the stored invoice, the printed page, the payment code and the XML, and the
// page names the company's own sender and bank, the reason of an invoice without VAT and what is left to pay.
#include "screens/invoices/widgets/FormInvoiceEdit.h"
#include "screens/invoices/widgets/tests/HLInvoiceTestContext.h"

#include "core/HLDateTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsText.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "funcs/HLFuncsPaymentCodes.h"
#include "model/HLFuncsCopies.h"
#include "model/invoices/HLEInvoice.h"
#include "model/invoices/HLEInvoiceExport.h"
#include "model/invoices/HLInvoiceEditRules.h"
#include "model/invoices/HLQuoteEdit.h"
#include "model/invoices/tests/HLEInvoiceValidator.h"
#include "reporting/widgets/HLFRQtOutputs.h"
#include "reporting/widgets/tests/HLFRDesktopPrintFixture.h"
#include "screens/invoices/HLInvoiceItemList.h"
#include "screens/invoices/widgets/FormDocItemsPage.h"
#include "tests/support/HLTestModals.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>

namespace hl::test::documentprint {

namespace {

// The save dialog answers with a file in the test folder; a mailed file is kept as it was sent.
class TCaseOutputs : public THLQtDocumentPrintOutputs {
public:
    std::optional<std::string> ChoosePDFFile(const std::string& proposed) override {
        return (fs::path(Folder) / fs::path(proposed).filename()).string();
    }
    bool Email(const THLDesktopContext*, const std::vector<std::string>& attachments, const std::string&,
               const std::string&, bool, const std::string&, const std::string&) override {
        for (const std::string& a : attachments) {
            const fs::path kept = fs::path(Folder) / fs::path(a).filename();
            fs::copy_file(a, kept, fs::copy_options::overwrite_existing);
            Mailed.push_back(kept.string());
        }
        return true;
    }
    std::string Folder;
    std::vector<std::string> Mailed;
};

enum class TCompany { German, Swiss, ForeignCurrency };

// A line as typed into the grid: text, quantity, price and VAT rate (empty: the default).
struct TLine {
    const char *Text, *Quantity, *Price, *Vat;
};
const std::vector<TLine> kTwoLines = {{"Beratung", "2,125", "80", ""}, {"Material", "3", "120", ""}};

struct TCase {
    const char* Name;
    TCompany Company;
    int ClientCurrency;              // 0: none of its own
    const char *Country, *VatId;     // the buyer's
    bool HasVat;                     // the VAT flag as the dialog leaves it
    bool AskedForVat;                // the question before saving (answered Yes)
    int OutputType;                  // of the PDF
    const char* Number;              // the invoice number typed, empty: the next one
    const char *Currency, *Category; // expected in every output
    double Net, Vat;                 // expected stored, printed, paid and stated
    const char* PaymentMark;         // a text of the payment code's payload; empty: no code
    double Paid = 0;                 // "Bisher bezahlt" as typed
    double Discount = 0;             // the invoice's discount in per cent (negative: a surcharge)
};

// The note on the tax that the page carries, by the tax category of the e-invoice.
const char* TaxNote(const std::string& category) {
    if (category == "AE") return kHLReverseChargeNote;
    if (category == "G") return kHLExportReason;
    if (category == "E") return kHLExemptReason;
    return "";
}

// The rows of the XML that carry one value each, by element name.
std::string Element(const std::string& xml, const std::string& start) {
    const std::size_t at = xml.find(start);
    if (at == std::string::npos) return "<missing " + start + ">";
    const std::size_t from = xml.find('>', at) + 1;
    return xml.substr(from, xml.find('<', from) - from);
}

// The codes of the rendered pages. zbar reads no code whose centre the Swiss cross covers (banking apps do): on a
// page with a QR bill the cross is painted white first, found from the code's corner below the title "Zahlteil".
std::string DecodePage(const fs::path& png, int dpi) {
    QImage page(QString::fromStdString(png.string()));
    const auto px = [dpi](double mm) { return static_cast<int>(mm / 25.4 * dpi); };
    const auto dark = [&](int x, int y) { return qGray(page.pixel(x, y)) < 128; };
    const auto firstDarkRow = [&](int from, int left, int right) {
        for (int y = from; y < page.height(); ++y)
            for (int x = left; x < right; ++x)
                if (dark(x, y)) return y;
        return -1;
    };
    if (!page.isNull() && page.height() > px(250)) {
        const int title = firstDarkRow(px(190), px(66), px(113));
        const int top = title < 0 ? -1 : firstDarkRow(title + px(9), px(60), px(120));
        if (top > 0) {
            int left = px(60);
            while (left < px(120) && !dark(left, top + px(2))) ++left;
            const int cx = left + px(23), cy = top + px(23), half = px(4.5);
            for (int y = cy - half; y <= cy + half; ++y)
                for (int x = cx - half; x <= cx + half; ++x) page.setPixel(x, y, qRgb(255, 255, 255));
            page.save(QString::fromStdString(png.string()));
        }
    }
    // the payload's bytes as they are (UTF-8): zbar's guess of another encoding would garble an umlaut
    return Shell("zbarimg --raw -Sbinary -q '" + png.string() + "' 2>/dev/null");
}

std::string PageCodes(const fs::path& pdf, const fs::path& folder, const std::string& prefix) {
    Shell("pdftoppm -r 300 -png '" + pdf.string() + "' '" + (folder / prefix).string() + "' 2>&1");
    std::string codes;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".png" && entry.path().filename().string().starts_with(prefix + "-"))
            codes += DecodePage(entry.path(), 300);
    return codes;
}

// A German company's printed invoice to a German buyer with VAT, of the net and VAT given.
TCase GermanPrintCase(const char* name, double net, double vat) {
    return {name, TCompany::German, 0, "Deutschland", "DE811111111", true, false, hliotPrint, "", "EUR", "S", net, vat,
            ""};
}

std::string Amount(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

} // namespace

class InvoiceOutputCases : public DesktopPrint {
protected:
    void SetUp() override {
        DesktopPrint::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        fOutputsCase.Folder = Out();
        TestOutputs() = &fOutputsCase;
        C()->HLUserNr = Id(1);
        fUser = test::ProgramUserWithRights(*fStart, Id(1),
                                            {hlrights::ViewInvoices, hlrights::EditInvoice, hlrights::NewInvoice,
                                             hlrights::PricesVisible, hlrights::PrintInvoice});
        WriteSystem([](TSysConfiguration& s) { s.ModuleActiveClients = true; });
    }
    void Company(TCompany company) {
        WriteSystem([company](TSysConfiguration& s) {
            einvoice::SetSampleCompany(s);
            s.invoice_qrinvoice_type = hlQRRT_NON;
            if (company == TCompany::Swiss) {
                s.company_name = "Muster Treuhand AG";
                s.company_address1 = "Weg 2";
                s.company_city = "Bern";
                s.company_zip = "3000";
                s.company_country = "Schweiz";
                s.company_vatid = "CHE123456789";
                s.company_iban = "CH9300762011623852957";
                s.company_bic = "POFICHBEXXX";
                s.company_qriban = "CH4431999123000889012";
                s.company_besr = "210000";
                s.invoice_qrinvoice_printonnewpage = false; // the bill on the invoice's page, where the cases read it
                s.invoice_qrinvoice_type = hlQRIT_QRR;
                s.invoice_default_vat = 8.1;
                s.currency_lcid = 2055;
            } else if (company == TCompany::ForeignCurrency) {
                s.currency_lcid = 1033; // the company bills in US dollars
            }
            // the sender's line of the letters, as the company writes it in the settings instead of the sample
            s.template_Addressline =
                s.company_name + " · " + s.company_address1 + " · " + s.company_zip + " " + s.company_city;
        });
    }
    void Buyer(const TCase& c) {
        Exec("update clients set currency_lcid = :l, vatid = null", P({{"l", Variant(c.ClientCurrency)}}));
        Exec("update contacts set country = :c, vatid = :v",
             P({{"c", Variant(std::string(c.Country))}, {"v", Variant(std::string(c.VatId))}}));
    }
    // Types the invoice: by default two lines of 530,00 net at the company's default rate.
    void TypeInvoice(TfrmInvoiceEdit& form, const TCase& c, const std::vector<TLine>& lines = kTwoLines) {
        form.OutputContext = test::InvoiceOpenerContext(*fStart, fUser.UserNr, &fOutputsCase);
        form.NewInvoice(kClient, std::string(), kContact);
        if (*c.Number) {
            form.edInvoiceNumber->clear();
            QTest::keyClicks(form.edInvoiceNumber, c.Number);
        }
        QTest::keyClicks(form.edInvoicename, c.Name);
        QTest::keyClicks(form.edOrderNumber, "PO-7");
        for (const auto& [text, quantity, price, vat] : lines) {
            for (QToolButton* b : form.ItemsPage().Buttons)
                if (b->text() == "Neuer Posten") b->click();
            const std::string line = form.Items().FocusedKey();
            QAbstractItemModel& m = form.ItemsTree().Model();
            const auto cell = [&](int column) {
                return form.ItemsTree().Model().IndexOf(form.Items().Nodes().Find(line), column);
            };
            ASSERT_TRUE(m.setData(cell(hliicText), text, Qt::EditRole));
            ASSERT_TRUE(m.setData(cell(hliicQuantity), quantity, Qt::EditRole));
            ASSERT_TRUE(m.setData(cell(hliicPrice), price, Qt::EditRole));
            if (*vat) {
                ASSERT_TRUE(m.setData(cell(hliicVATPercent), vat, Qt::EditRole));
            }
        }
        if (form.chkbxHasVAT->isChecked() != c.HasVat) form.chkbxHasVAT->click();
        if (c.Discount != 0) {
            form.edDiscountpercentage->clear();
            QTest::keyClicks(form.edDiscountpercentage, QString::number(c.Discount));
        }
        if (c.Paid != 0) {
            form.edInvoicePaymentReceived->clear();
            QTest::keyClicks(form.edInvoicePaymentReceived, QString::number(c.Paid, 'f', 2).replace('.', ','));
        }
    }
    // Saves the invoice typed, answering Yes to the VAT question where it comes.
    void Save(TfrmInvoiceEdit& form) {
        fDialogs->Answers = {HLDialogIdYes};
        ASSERT_TRUE(form.SaveInvoice()) << testing::PrintToString(fDialogs->Shown);
        fDialogs->Answers.clear();
    }
    // "PDF-Export": the file written, kept under the name given; its text, its codes found by prefix.
    fs::path ExportPDF(TfrmInvoiceEdit& form, const std::string& keptAs) {
        const std::string number =
            Value("select invoicenumber from invoices where invoice_nr = '" + form.InvoiceNr() + "'");
        const fs::path pdf = fs::path(Out()) / HLFRCleanFileName("Rechnung_" + number + ".pdf");
        fs::remove(pdf);
        form.btnPDFExport->click();
        if (!fs::exists(pdf)) return {};
        const fs::path kept = fs::path(Out()) / (keptAs + ".pdf");
        fs::rename(pdf, kept);
        if (const char* keep = std::getenv("HL_KEEP_OUTPUTS"))
            fs::copy_file(kept, fs::path(keep) / kept.filename(), fs::copy_options::overwrite_existing);
        return kept;
    }
    // "XRechnung": the e-invoice as mailed, kept under the name given; its text, empty when none was made.
    std::string MailEInvoice(TfrmInvoiceEdit& form, const fs::path& kept) {
        fOutputsCase.Mailed.clear();
        EXPECT_TRUE(form.ExportXRechnung()) << testing::PrintToString(fDialogs->Shown);
        EXPECT_EQ(fOutputsCase.Mailed.size(), 1u);
        if (fOutputsCase.Mailed.size() != 1) return {};
        fs::rename(fOutputsCase.Mailed[0], kept);
        return einvoice::ReadAll(kept);
    }
    static std::string Text(const fs::path& pdf) {
        return Shell("pdftotext -layout '" + pdf.string() + "' - 2>/dev/null");
    }
    void ChooseOutput(TfrmInvoiceEdit& form, int type) {
        form.cbInvoiceOutputType->setCurrentIndex(type);
        emit form.cbInvoiceOutputType->activated(type);
    }

    THLUserContext fUser;
    TCaseOutputs fOutputsCase;
};

TEST_P(InvoiceOutputCases, EveryOutputStatesTheSameCurrencyTaxAndTotals) {
    const std::string missing = einvoice::MissingValidation();
    const std::vector<TCase> cases = {
        {"DE-Inland", TCompany::German, 0, "Deutschland", "DE811111111", true, false, hliotGiroCode, "", "EUR", "S",
         530, 100.70, "EUR630.70"},
        {"DE-EU-ReverseCharge", TCompany::German, 0, "Österreich", "ATU12345678", false, false, hliotGiroCode, "",
         "EUR", "AE", 530, 0, "EUR530"},
        {"DE-EU-mit-USt", TCompany::German, 0, "Österreich", "ATU12345678", true, true, hliotGiroCode, "", "EUR", "S",
         530, 100.70, "EUR630.70"},
        {"DE-Drittland-CHF", TCompany::German, 2055, "Schweiz", "CHE987654321", false, false, hliotPrint, "", "CHF",
         "G", 530, 0, ""},
        {"DE-Inland-steuerfrei", TCompany::German, 0, "Deutschland", "DE811111111", false, false, hliotGiroCode, "",
         "EUR", "E", 530, 0, "EUR530"},
        // A QR bill in francs: net and VAT in cents (8,1 % of 530,00 is 42,93), the amount due rounded to 0,05.
        {"CH-Inland-QRR", TCompany::Swiss, 0, "Schweiz", "CHE987654321", true, false, hliotSwissInvoice, "", "CHF", "S",
         530, 42.93, "CHF"},
        {"CH-Inland-Druck", TCompany::Swiss, 0, "Schweiz", "CHE987654321", true, false, hliotPrint, "", "CHF", "S", 530,
         42.93, ""},
        // A Swiss company's QR bill in euros asks the cent.
        {"CH-EUR-QRR", TCompany::Swiss, 1031, "Schweiz", "CHE987654321", true, false, hliotSwissInvoice, "", "EUR", "S",
         530, 42.93, "572.93\r\nEUR"},
        // With a discount and with a surcharge: their rows' labels on one line.
        {"DE-Rabatt", TCompany::German, 0, "Deutschland", "DE811111111", true, false, hliotGiroCode, "", "EUR", "S",
         477, 90.63, "EUR567.63", 0, 10},
        {"DE-Zuschlag", TCompany::German, 0, "Deutschland", "DE811111111", true, false, hliotGiroCode, "", "EUR", "S",
         556.50, 105.74, "EUR662.24", 0, -5},
        // Partly paid: the page, the code and the e-invoice ask what is left.
        {"DE-teilbezahlt", TCompany::German, 0, "Deutschland", "DE811111111", true, false, hliotGiroCode, "", "EUR",
         "S", 530, 100.70, "EUR130.70", 500},
        {"USD-Inland", TCompany::ForeignCurrency, 0, "Deutschland", "DE811111111", true, false, hliotPrint, "", "USD",
         "S", 530, 100.70, ""},
    };
    const fs::path xmlDir = fs::path(fTemp->Path()) / "xml";
    fs::create_directories(xmlDir);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Company(c.Company);
        Buyer(c);
        fOutputsCase.Mailed.clear();
        fDialogs->Shown.clear();
        TfrmInvoiceEdit form(*C(), fUser, Sys());
        TypeInvoice(form, c);
        const int lcid = form.Presenter().Record().currency_lcid;
        EXPECT_EQ(HLGetCurrencyText(lcid), c.Currency) << "the dialog's currency";
        EXPECT_EQ(form.cbCurrency->currentText().toStdString().substr(0, 3), c.Currency);
        EXPECT_FALSE(form.cbCurrency->isEnabled());

        // A payment code of the SEPA transfer takes euros only.
        if (std::string(c.Currency) != "EUR") {
            fDialogs->Shown.clear();
            ChooseOutput(form, hliotGiroCode);
            EXPECT_EQ(form.cbInvoiceOutputType->currentIndex(), hliotPrint);
            ASSERT_EQ(fDialogs->Shown.size(), 1u);
            EXPECT_NE(fDialogs->Shown[0].find("GiroCode nur möglich wenn Währung in EURO!"), std::string::npos);
        }
        ChooseOutput(form, c.OutputType);
        ASSERT_EQ(form.cbInvoiceOutputType->currentIndex(), c.OutputType) << testing::PrintToString(fDialogs->Shown);
        fDialogs->Shown.clear();
        Save(form);
        const bool asked =
            !fDialogs->Shown.empty() &&
            fDialogs->Shown[0].find("Wollen Sie die Rechnung mit Umsatzsteuer speichern?") != std::string::npos;
        EXPECT_EQ(asked, c.AskedForVat) << testing::PrintToString(fDialogs->Shown);
        const std::string nr = form.InvoiceNr();
        EXPECT_EQ(Value("select currency_lcid from invoices where invoice_nr = '" + nr + "'"), std::to_string(lcid))
            << "stored with the invoice";
        EXPECT_EQ(form.Presenter().Stored().total, Currency::FromDouble(c.Net));
        EXPECT_EQ(form.Presenter().Stored().vat, Currency::FromDouble(c.Vat));
        const std::string number = Value("select invoicenumber from invoices where invoice_nr = '" + nr + "'");

        // The PDF with its payment code, through "PDF-Export".
        form.btnPDFExport->click();
        const fs::path pdf = fs::path(Out()) / HLFRCleanFileName("Rechnung_" + number + ".pdf");
        ASSERT_TRUE(fs::exists(pdf)) << testing::PrintToString(fDialogs->Shown);
        const fs::path kept = fs::path(Out()) / (std::string(c.Name) + ".pdf");
        fs::rename(pdf, kept);
        const std::string text = Text(kept);
        const Currency gross = Currency::FromDouble(c.Net + c.Vat);
        const std::string grossText = HLFormatCurrency(lcid, 2, true, gross);
        EXPECT_NE(text.find(grossText), std::string::npos) << grossText << "\n" << text;
        // The quantity as stored and the lines' rate, in the currency's number format like the amounts.
        EXPECT_NE(text.find(HLFormatCurrencyNumber(lcid, 4, Currency::FromDouble(2.125)) + " "), std::string::npos)
            << "the quantity as stored\n"
            << text;
        if (c.Company == TCompany::Swiss) {
            EXPECT_NE(text.find(std::string(c.Currency) == "CHF" ? "8.1%" : "8,1%"), std::string::npos) << text;
        }
        // What is left to pay: less what was paid, rounded to 0,05 on a QR bill in francs only.
        Currency due = gross - Currency::FromDouble(c.Paid);
        const bool francsBill = c.OutputType == hliotSwissInvoice && std::string(c.Currency) == "CHF";
        if (francsBill) due = HLRoundCurrencySwiss(due);
        if (due != gross) {
            EXPECT_NE(text.find("Zu zahlen"), std::string::npos) << text;
            EXPECT_NE(text.find(HLFormatCurrency(lcid, 2, true, due)), std::string::npos) << text;
        }
        if (c.Paid != 0) {
            EXPECT_NE(text.find("Bisher bezahlt"), std::string::npos) << text;
            EXPECT_NE(text.find(HLFormatCurrency(lcid, 2, true, -Currency::FromDouble(c.Paid))), std::string::npos);
        }
        EXPECT_EQ(text.find("Rundung") != std::string::npos, francsBill) << text;
        if (c.Discount != 0) {
            EXPECT_NE(text.find(c.Discount > 0 ? "Nettobetrag rabattiert" : "Nettobetrag mit Zuschlag"),
                      std::string::npos)
                << text;
        }
        // The headings on one line each; the VAT of the lines before the invoice's discount would not add up to
        // its VAT, and is left out then.
        for (const char* heading : {"Rabatt ", "MwSt. ", "Betrag "})
            EXPECT_EQ(text.find(heading + HLGetCurrency(lcid)) != std::string::npos,
                      c.Discount == 0 || std::string(heading) != "MwSt. ")
                << heading << "\n"
                << text;
        // The lines in the number format of the totals (the currency's).
        EXPECT_NE(text.find(HLFormatCurrencyNumber(lcid, 2, Currency::FromInt(360))), std::string::npos) << text;
        for (const char* note : {kHLReverseChargeNote, kHLExportReason, kHLExemptReason})
            EXPECT_EQ(text.find(note) != std::string::npos, note == std::string(TaxNote(c.Category))) << note;
        // The company's own sender and bank, never the layout's sample.
        EXPECT_NE(text.find(Sys().company_name), std::string::npos) << text;
        if (c.OutputType != hliotSwissInvoice) { // the bill takes the footer's place
            EXPECT_NE(text.find("IBAN " + HLFormatIBAN(Sys().company_iban)), std::string::npos) << text;
            EXPECT_NE(
                text.find(std::string(c.Company == TCompany::Swiss ? "MWST-Nr. " : "USt-IdNr. ") + Sys().company_vatid),
                std::string::npos)
                << text;
        }
        for (const char* sample : {"Musterbank", "Musterstadt", "DE00 1234", "Steuernummer 12/345"})
            EXPECT_EQ(text.find(sample), std::string::npos) << sample;
        const std::string codes = PageCodes(kept, Out(), c.Name);
        if (*c.PaymentMark) {
            EXPECT_NE(codes.find(c.PaymentMark), std::string::npos) << codes;
        } else {
            EXPECT_EQ(codes, "") << "no payment code";
        }
        if (c.OutputType == hliotSwissInvoice) {
            EXPECT_NE(codes.find(Amount(due.ToDouble()) + "\r\n" + c.Currency), std::string::npos) << codes;
            EXPECT_NE(codes.find("QRR"), std::string::npos) << codes;
        }
        if (c.OutputType == hliotGiroCode) {
            EXPECT_NE(codes.find(std::string("EUR") + Amount(due.ToDouble())), std::string::npos) << codes;
        }
        if (c.OutputType == hliotGiroCode) {
            EXPECT_NE(codes.find("Rechnungsnummer: " + number), std::string::npos) << codes;
            EXPECT_NE(text.find("Seite 1 von 1"), std::string::npos) << "the code stands where there is room";
            // Above the code its invoice number, where it stands alone on a last page too.
            EXPECT_NE(text.find("Rechnungsnr. " + number), std::string::npos) << text;
        }

        // The e-invoice of the same stored invoice, as the dialog writes it.
        const fs::path xmlFile = xmlDir / (std::string(c.Name) + ".xml");
        const std::string xml = MailEInvoice(form, xmlFile);
        ASSERT_FALSE(xml.empty());
        const std::string cur = "currencyID=\"" + std::string(c.Currency) + "\"";
        EXPECT_EQ(Element(xml, "<cbc:DocumentCurrencyCode"), c.Currency);
        EXPECT_EQ(Element(xml, "<cbc:TaxExclusiveAmount " + cur), Amount(c.Net));
        EXPECT_EQ(Element(xml, "<cbc:TaxAmount " + cur), Amount(c.Vat));
        EXPECT_EQ(Element(xml, "<cbc:PayableAmount " + cur), Amount(due.ToDouble()));
        if (c.Paid != 0)
            EXPECT_EQ(Element(xml, "<cbc:PrepaidAmount " + cur), Amount(c.Paid));
        else
            EXPECT_EQ(xml.find("<cbc:PrepaidAmount"), std::string::npos);
        if (due != gross - Currency::FromDouble(c.Paid))
            EXPECT_EQ(Element(xml, "<cbc:PayableRoundingAmount " + cur), Amount((due - gross).ToDouble()));
        else
            EXPECT_EQ(xml.find("<cbc:PayableRoundingAmount"), std::string::npos) << "no rounding beyond the cent";
        EXPECT_EQ(Element(xml.substr(xml.find("<cac:TaxSubtotal>")), "<cbc:ID"), c.Category);
        EXPECT_EQ(Element(xml.substr(xml.find("<cac:ClassifiedTaxCategory>")), "<cbc:ID"), c.Category);
        // One way to pay, in the e-invoice as in the code: a QR bill's QR-IBAN and QR reference, else the IBAN and
        // the invoice number.
        if (c.OutputType == hliotSwissInvoice || c.OutputType == hliotGiroCode) {
            const bool qr = c.OutputType == hliotSwissInvoice;
            const std::size_t at = qr ? codes.find("QRR\r\n") + 5 : std::string::npos;
            EXPECT_EQ(Element(xml, "<cbc:PaymentID"),
                      qr ? codes.substr(at, codes.find("\r\n", at) - at) : "Rechnungsnummer: " + number);
            EXPECT_EQ(Element(xml.substr(xml.find("<cac:PayeeFinancialAccount>")), "<cbc:ID"),
                      RemoveBlanks(qr ? Sys().company_qriban : Sys().company_iban));
        }
        // HL_KEEP_OUTPUTS names a folder that keeps the files for a look at them.
        if (const char* keep = std::getenv("HL_KEEP_OUTPUTS")) {
            fs::copy_file(kept, fs::path(keep) / kept.filename(), fs::copy_options::overwrite_existing);
            fs::copy_file(xmlFile, fs::path(keep) / xmlFile.filename(), fs::copy_options::overwrite_existing);
        }
    }
    if (!missing.empty()) GTEST_SKIP() << "e-invoice validation skipped: " << missing;
    const auto fatal = einvoice::RunXRechnungRules(xmlDir, fs::path(fTemp->Path()) / "rules");
    EXPECT_TRUE(fatal.empty()) << einvoice::Describe(fatal);
}

// A creditor reference made of the invoice number: the separators go, the check digits are computed; a number
// that cannot become one refuses the QR bill with the reason.
TEST_P(InvoiceOutputCases, TheSwissCreditorReferenceOfAnInvoiceNumber) {
    const TCase c{
        "CH-SCOR",    TCompany::Swiss, 0,   "Schweiz", "CHE987654321", true,          false, hliotSwissInvoice,
        "RE-CH-0043", "CHF",           "S", 530,       42.95,          "RF38RECH0043"};
    Company(c.Company);
    WriteSystem([](TSysConfiguration& s) { s.invoice_qrinvoice_type = hlQRRT_SCOR; });
    Buyer(c);
    TfrmInvoiceEdit form(*C(), fUser, Sys());
    TypeInvoice(form, c);
    ChooseOutput(form, hliotSwissInvoice);
    ASSERT_TRUE(form.SaveInvoice()) << testing::PrintToString(fDialogs->Shown);
    form.btnPDFExport->click();
    const fs::path pdf = fs::path(Out()) / "Rechnung_RE-CH-0043.pdf";
    ASSERT_TRUE(fs::exists(pdf)) << testing::PrintToString(fDialogs->Shown);
    const std::string codes = PageCodes(pdf, Out(), "scor");
    EXPECT_NE(codes.find(c.PaymentMark), std::string::npos) << codes;
    EXPECT_NE(Shell("pdftotext '" + pdf.string() + "' - 2>/dev/null").find("RF38 RECH 0043"), std::string::npos);
    // The e-invoice pays to the IBAN with the same creditor reference.
    const std::string xml = MailEInvoice(form, fs::path(Out()) / "scor.xml");
    EXPECT_EQ(Element(xml, "<cbc:PaymentID"), "RF38RECH0043");
    EXPECT_EQ(Element(xml.substr(xml.find("<cac:PayeeFinancialAccount>")), "<cbc:ID"),
              RemoveBlanks(Sys().company_iban));

    // A number of 22 letters and digits has no room in a creditor reference.
    TfrmInvoiceEdit second(*C(), fUser, Sys());
    TypeInvoice(second, TCase{c.Name, c.Company, 0, c.Country, c.VatId, true, false, hliotSwissInvoice,
                              "RE-2026-1234567890123456", "", "", 0, 0, ""});
    ChooseOutput(second, hliotSwissInvoice);
    ASSERT_TRUE(second.SaveInvoice());
    fDialogs->Shown.clear();
    second.btnPDFExport->click();
    EXPECT_FALSE(fs::exists(fs::path(Out()) / "Rechnung_RE-2026-1234567890123456.pdf"));
    ASSERT_FALSE(fDialogs->Shown.empty());
    EXPECT_NE(fDialogs->Shown.back().find("höchstens 21"), std::string::npos) << fDialogs->Shown.back();
    EXPECT_EQ(Value("select date_printed from invoices where invoice_nr = '" + second.InvoiceNr() + "'"), "")
        << "nothing was put out";
}

// Invoices of 6 to 12 short lines: the totals stay on the first page, where they have room (no page of their own
// holding only the carried-over sum and the totals), with a GiroCode below them for up to 6 lines and on a page of
// its own from 7 lines; 14 lines fill the page, and the sum is carried over.
TEST_P(InvoiceOutputCases, TheTotalsStayWithTheLinesWhereThereIsRoom) {
    Company(TCompany::German);
    const TCase c{
        "Kurz", TCompany::German, 0, "Deutschland", "DE811111111", true, false, hliotPrint, "", "EUR", "S", 0, 0, ""};
    Buyer(c);
    struct TPages {
        int Lines, Pages, Output;
    };
    const TPages cases[] = {{6, 1, hliotPrint},    {9, 1, hliotPrint},    {10, 1, hliotPrint},
                            {11, 1, hliotPrint},   {12, 1, hliotPrint},   {14, 2, hliotPrint},
                            {5, 1, hliotGiroCode}, {6, 1, hliotGiroCode}, {7, 2, hliotGiroCode},
                            {8, 2, hliotGiroCode}, {9, 2, hliotGiroCode}, {10, 2, hliotGiroCode}};
    for (const auto& [lines, pages, output] : cases) {
        SCOPED_TRACE(std::to_string(lines) + (output == hliotGiroCode ? " with a GiroCode" : ""));
        TfrmInvoiceEdit form(*C(), fUser, Sys());
        TypeInvoice(form, c, std::vector<TLine>(static_cast<std::size_t>(lines), TLine{"Kabel", "1", "1,10", "7"}));
        ChooseOutput(form, output);
        Save(form);
        const std::string name = "lines-" + std::to_string(lines) + "-" + std::to_string(output);
        const fs::path pdf = ExportPDF(form, name);
        ASSERT_FALSE(pdf.empty()) << testing::PrintToString(fDialogs->Shown);
        const std::string text = Text(pdf);
        const std::string last = "Seite " + std::to_string(pages) + " von " + std::to_string(pages);
        EXPECT_NE(text.find(last), std::string::npos) << text;
        // Lines beyond the first page carry their sum over; a GiroCode without room below the totals goes to a
        // page of its own, the totals stay with the lines.
        EXPECT_EQ(text.find("Übertrag") != std::string::npos, lines > 12) << "a sum is carried over to a next page";
        // The VAT of each line (0,08) does not add up to the VAT of the rate: the column is left out.
        EXPECT_EQ(text.find("MwSt. €"), std::string::npos) << text;
        EXPECT_NE(text.find("MwSt.%"), std::string::npos) << text;
        const double net = 1.10 * lines;
        const Currency gross = Currency::FromDouble(net + std::round(net * 7) / 100);
        const std::size_t total = text.find(HLFormatCurrency(1031, 2, true, gross));
        EXPECT_NE(total, std::string::npos) << text;
        if (lines <= 12) {
            EXPECT_LT(total, text.find("Seite 1 von")) << text;
        }
        if (output == hliotGiroCode) {
            EXPECT_NE(PageCodes(pdf, Out(), name).find("EUR" + Amount(gross.ToDouble())), std::string::npos);
        }
    }
}

// Creditor references typed into the dialog: a valid one is stored and goes into the bill in capitals, as the
// standard writes it; a mistyped one is refused with the reason when it is saved.
TEST_P(InvoiceOutputCases, ATypedCreditorReference) {
    Company(TCompany::Swiss);
    WriteSystem([](TSysConfiguration& s) { s.invoice_qrinvoice_type = hlQRRT_SCOR; });
    const TCase c{"CH-RF", TCompany::Swiss, 0,   "Schweiz", "CHE987654321", true, false, hliotSwissInvoice,
                  "",      "CHF",           "S", 530,       42.93,          ""};
    Buyer(c);
    struct Typed {
        const char *Name, *Text, *Stored, *Code, *Refusal;
    };
    const Typed typed[] = {
        {"rf-valid", "RF18 5390 0754 7034", "RF18 5390 0754 7034", "SCOR\r\nRF18539007547034", ""},
        {"rf-small", "rf18 5390 0754 7034", "RF18 5390 0754 7034", "SCOR\r\nRF18539007547034", ""},
        {"rf-plain", "abc 4711 x", "ABC 4711 X", "SCOR\r\nRF33ABC4711X", ""},
        {"rf-wrong", "RF99 5390 0754 7034", "", "", "falsche Prüfziffern"},
    };
    for (const Typed& t : typed) {
        SCOPED_TRACE(t.Name);
        TfrmInvoiceEdit form(*C(), fUser, Sys());
        TypeInvoice(form, c);
        ChooseOutput(form, hliotSwissInvoice);
        form.edReferencenumber->clear();
        QTest::keyClicks(form.edReferencenumber, QString::fromUtf8(t.Text));
        EXPECT_EQ(form.edReferencenumber->text().toStdString(), t.Text) << "letters and digits as typed";
        fDialogs->Shown.clear();
        if (*t.Refusal) {
            fDialogs->Answers = {HLDialogIdYes};
            EXPECT_FALSE(form.SaveInvoice());
            ASSERT_FALSE(fDialogs->Shown.empty());
            EXPECT_NE(fDialogs->Shown.back().find(t.Refusal), std::string::npos) << fDialogs->Shown.back();
            EXPECT_EQ(Value("select count(*) from invoices where invoice_nr = '" + form.InvoiceNr() + "'"), "0");
            continue;
        }
        Save(form);
        EXPECT_EQ(Value("select referencenumber from invoices where invoice_nr = '" + form.InvoiceNr() + "'"),
                  t.Stored);
        const fs::path pdf = ExportPDF(form, t.Name);
        ASSERT_FALSE(pdf.empty()) << testing::PrintToString(fDialogs->Shown);
        const std::string codes = PageCodes(pdf, Out(), t.Name);
        EXPECT_NE(codes.find(t.Code), std::string::npos) << codes;
    }
}

// Two number series with the same digits: two QR references, each with its check digit; an invoice printed
// before keeps the reference it was printed with.
TEST_P(InvoiceOutputCases, QRReferencesOfTwoNumberSeries) {
    Company(TCompany::Swiss);
    const std::string participant = Sys().company_besr;
    std::vector<std::string> references;
    for (const char* number : {"RE-2027-0042", "AB-2027-0042"}) {
        SCOPED_TRACE(number);
        const TCase c{number, TCompany::Swiss, 0,   "Schweiz", "CHE987654321", true, false, hliotSwissInvoice,
                      number, "CHF",           "S", 530,       42.93,          ""};
        Buyer(c);
        TfrmInvoiceEdit form(*C(), fUser, Sys());
        TypeInvoice(form, c);
        ChooseOutput(form, hliotSwissInvoice);
        Save(form);
        const fs::path pdf = ExportPDF(form, number);
        ASSERT_FALSE(pdf.empty()) << testing::PrintToString(fDialogs->Shown);
        const std::string codes = PageCodes(pdf, Out(), number);
        const std::size_t at = codes.find("QRR\r\n");
        ASSERT_NE(at, std::string::npos) << codes;
        const std::string reference = codes.substr(at + 5, 27);
        EXPECT_EQ(reference.substr(0, participant.size()), participant);
        EXPECT_EQ(CalcMod10RecursiveCheckDigit(reference.substr(0, 26)), reference[26]) << reference;
        // Printed as encoded, on one line in the receipt and in the payment part, in the bill's font.
        const std::string text = Text(pdf);
        const std::string printed = HLFormatQRReferenceESR(reference, true, true, "");
        const std::size_t first = text.find(printed);
        ASSERT_NE(first, std::string::npos) << text;
        EXPECT_NE(text.find(printed, first + printed.size()), std::string::npos) << text;
        EXPECT_NE(Shell("pdffonts '" + pdf.string() + "' 2>/dev/null").find("LiberationSans"), std::string::npos);
        references.push_back(reference);
        // Printed again, the invoice asks with the same reference.
        EXPECT_NE(PageCodes(ExportPDF(form, std::string(number) + "-again"), Out(), std::string(number) + "-again")
                      .find(reference),
                  std::string::npos);
    }
    ASSERT_EQ(references.size(), 2u);
    EXPECT_NE(references[0], references[1]);

    // An invoice printed before the references counted the series keeps the one of its digits.
    const TCase c{"old",          TCompany::Swiss, 0,   "Schweiz", "CHE987654321", true, false, hliotSwissInvoice,
                  "RE-2026-0007", "CHF",           "S", 530,       42.93,          ""};
    TfrmInvoiceEdit form(*C(), fUser, Sys());
    TypeInvoice(form, c);
    ChooseOutput(form, hliotSwissInvoice);
    Save(form);
    Exec("update invoices set referencenumber = null, date_printed = invoicedate where invoice_nr = :nr",
         P({{"nr", Variant(form.InvoiceNr())}}));
    TfrmInvoiceEdit reopened(*C(), fUser, Sys());
    reopened.OutputContext = test::InvoiceOpenerContext(*fStart, fUser.UserNr, &fOutputsCase);
    ASSERT_TRUE(reopened.OpenInvoice(form.InvoiceNr()));
    const fs::path pdf = ExportPDF(reopened, "printed-before");
    ASSERT_FALSE(pdf.empty()) << testing::PrintToString(fDialogs->Shown);
    EXPECT_NE(
        PageCodes(pdf, Out(), "printed-before").find(HLFormatQRReferenceESR("20260007", true, false, participant)),
        std::string::npos);
}

// A stored VAT 0,50 away from the lines' (basis x rate per rate) is no rounding: the e-invoice is refused with
// the reason, as it is for 2,00.
TEST_P(InvoiceOutputCases, AStoredVatOffByMoreThanRoundingIsRefused) {
    Company(TCompany::German);
    const TCase c{
        "Abweichung", TCompany::German, 0, "Deutschland", "DE811111111", true, false, hliotPrint, "", "EUR", "S",
        530,          100.70,           ""};
    Buyer(c);
    TfrmInvoiceEdit form(*C(), fUser, Sys());
    TypeInvoice(form, c);
    Save(form);
    for (const char* gap : {"0.5", "2"}) {
        SCOPED_TRACE(gap);
        Exec("update invoices set vat = " + std::string(gap) + " + 100.70 where invoice_nr = :nr",
             P({{"nr", Variant(form.InvoiceNr())}}));
        fDialogs->Shown.clear();
        fOutputsCase.Mailed.clear();
        EXPECT_FALSE(form.ExportXRechnung());
        EXPECT_TRUE(fOutputsCase.Mailed.empty());
        ASSERT_FALSE(fDialogs->Shown.empty());
        EXPECT_NE(fDialogs->Shown.back().find("wurde nicht erstellt"), std::string::npos) << fDialogs->Shown.back();
    }
    // A gap of a cent is rounding: the e-invoice states the stored VAT.
    Exec("update invoices set vat = 100.71 where invoice_nr = :nr", P({{"nr", Variant(form.InvoiceNr())}}));
    fOutputsCase.Mailed.clear();
    ASSERT_TRUE(form.ExportXRechnung()) << testing::PrintToString(fDialogs->Shown);
    ASSERT_EQ(fOutputsCase.Mailed.size(), 1u);
    EXPECT_EQ(Element(einvoice::ReadAll(fOutputsCase.Mailed[0]), "<cbc:TaxAmount currencyID=\"EUR\""), "100.71");
}

// The built-in layout dates the invoice by its own date, the day it was issued, not by the day it is printed.
TEST_P(InvoiceOutputCases, TheInvoiceDateIsPrinted) {
    Company(TCompany::German);
    const TCase c{"Datum", TCompany::German, 0, "Deutschland", "DE811111111", true, false, hliotPrint, "", "EUR", "S",
                  530,     100.70,           ""};
    Buyer(c);
    TfrmInvoiceEdit form(*C(), fUser, Sys());
    TypeInvoice(form, c);
    form.edInvoiceDate->clear();
    QTest::keyClicks(form.edInvoiceDate, "15.12.2026");
    Save(form);
    ASSERT_EQ(DateToStr(form.Presenter().Stored().invoicedate), "15.12.2026");
    const fs::path pdf = ExportPDF(form, "datum");
    ASSERT_FALSE(pdf.empty()) << testing::PrintToString(fDialogs->Shown);
    const std::string text = Text(pdf);
    EXPECT_NE(text.find("Berlin, 15.12.2026"), std::string::npos) << text;
    EXPECT_EQ(text.find("Berlin, " + DateToStr(Date())), std::string::npos) << "not the print date";
}

// The QR reference of the code a bank reports a payment by: one per invoice. A number corrected before the first
// print makes a new one (and the old number, given again, its own); a copy makes its own at its first save; the
// "..." button proposes by the same rule, and only where the reference is a QR reference.
TEST_P(InvoiceOutputCases, EachInvoiceHasItsOwnQRReference) {
    Company(TCompany::Swiss);
    const auto reference = [&](TfrmInvoiceEdit& form, const std::string& name) {
        const fs::path pdf = ExportPDF(form, name);
        EXPECT_FALSE(pdf.empty()) << testing::PrintToString(fDialogs->Shown);
        const std::string codes = pdf.empty() ? std::string() : PageCodes(pdf, Out(), name);
        const std::size_t at = codes.find("QRR\r\n");
        return at == std::string::npos ? "<none in " + codes + ">" : codes.substr(at + 5, 27);
    };
    const auto typed = [&](const char* number) {
        return TCase{number, TCompany::Swiss, 0,   "Schweiz", "CHE987654321", true, false, hliotSwissInvoice,
                     number, "CHF",           "S", 530,       42.93,          ""};
    };
    Buyer(typed(""));
    std::set<std::string> references;
    // saved, renumbered before its first print and saved again
    TfrmInvoiceEdit renumbered(*C(), fUser, Sys());
    TypeInvoice(renumbered, typed("RE-2027-0050"));
    ChooseOutput(renumbered, hliotSwissInvoice);
    Save(renumbered);
    renumbered.edInvoiceNumber->clear();
    QTest::keyClicks(renumbered.edInvoiceNumber, "RE-2027-0051");
    Save(renumbered);
    references.insert(reference(renumbered, "renumbered"));
    // the old number given to a new invoice
    TfrmInvoiceEdit again(*C(), fUser, Sys());
    TypeInvoice(again, typed("RE-2027-0050"));
    ChooseOutput(again, hliotSwissInvoice);
    Save(again);
    references.insert(reference(again, "old-number"));
    // copies of a printed and of a not yet printed invoice
    TfrmInvoiceEdit unprinted(*C(), fUser, Sys());
    TypeInvoice(unprinted, typed("RE-2027-0071"));
    ChooseOutput(unprinted, hliotSwissInvoice);
    Save(unprinted);
    for (const std::string& original : {renumbered.InvoiceNr(), unprinted.InvoiceNr()}) {
        SCOPED_TRACE(original);
        const std::string copy = CopyInvoice(*C(), fUser, Sys(), original, "");
        ASSERT_FALSE(copy.empty());
        EXPECT_EQ(Value("select referencenumber from invoices where invoice_nr = '" + copy + "'"), "");
        EXPECT_EQ(Value("select isreadonly from invoices where invoice_nr = '" + copy + "'"), "0");
        TfrmInvoiceEdit opened(*C(), fUser, Sys());
        opened.OutputContext = test::InvoiceOpenerContext(*fStart, fUser.UserNr, &fOutputsCase);
        ASSERT_TRUE(opened.OpenInvoice(copy));
        EXPECT_TRUE(opened.edInvoicename->isEnabled()) << "a copy is not write-protected";
        Save(opened);
        references.insert(reference(opened, "copy-" + copy.substr(1, 8)));
    }
    references.insert(reference(unprinted, "unprinted"));
    EXPECT_EQ(references.size(), 5u) << testing::PrintToString(references);
    for (const std::string& r : references) EXPECT_EQ(r.find("<none"), std::string::npos) << r;

    // "...": the reference of the number as the save makes it, in another series another one
    TfrmInvoiceEdit proposed(*C(), fUser, Sys());
    TypeInvoice(proposed, typed("AB-2027-0060"));
    ChooseOutput(proposed, hliotSwissInvoice);
    ASSERT_TRUE(proposed.btnBuildReference->isVisibleTo(&proposed));
    proposed.btnBuildReference->click();
    EXPECT_EQ(proposed.edReferencenumber->text().toStdString(),
              HLInvoiceQRReference("AB-2027-0060", Sys().company_besr));
    EXPECT_NE(proposed.edReferencenumber->text().toStdString(),
              HLInvoiceQRReference("RE-2027-0060", Sys().company_besr));
    // a creditor reference is no QR reference: no button proposes one
    WriteSystem([](TSysConfiguration& s) { s.invoice_qrinvoice_type = hlQRRT_SCOR; });
    TfrmInvoiceEdit creditor(*C(), fUser, Sys());
    TypeInvoice(creditor, typed("RE-2027-0061"));
    ChooseOutput(creditor, hliotSwissInvoice);
    EXPECT_FALSE(creditor.btnBuildReference->isVisibleTo(&creditor));
}

// Nothing to pay, no payment part: a credit note put out as QR bill or with a GiroCode, an invoice paid in full;
// an overpaid invoice states what was paid and the balance in the buyer's favour, on paper and in the e-invoice.
TEST_P(InvoiceOutputCases, NothingToPayGetsNoPaymentPart) {
    const std::string missing = einvoice::MissingValidation();
    const fs::path xmlDir = fs::path(fTemp->Path()) / "xml-nothing";
    fs::create_directories(xmlDir);
    struct TNothing {
        TCase Case;
        std::vector<TLine> Lines;
        const char* Printed;   // a row the totals show; empty: none beyond the gross
        const char* Payable;   // the e-invoice's amount due
        bool Corrects = false; // a credit note whose order reference is the invoice before it
    };
    const std::vector<TLine> credit = {{"Gutschrift", "1", "-93,64", ""}};
    const std::vector<TNothing> cases = {
        {{"CH-Gutschrift", TCompany::Swiss, 0, "Schweiz", "CHE987654321", true, false, hliotSwissInvoice, "", "CHF",
          "S", -93.64, -7.58, ""},
         credit,
         "",
         "101.22"},
        {{"CH-bezahlt", TCompany::Swiss, 0, "Schweiz", "CHE987654321", true, false, hliotSwissInvoice, "", "CHF", "S",
          530, 42.93, "", 572.93},
         kTwoLines,
         "Zu zahlen",
         "0.00"},
        {{"DE-bezahlt", TCompany::German, 0, "Deutschland", "DE811111111", true, false, hliotGiroCode, "", "EUR", "S",
          530, 100.70, "", 630.70},
         kTwoLines,
         "Zu zahlen",
         "0.00"},
        {{"DE-Gutschrift", TCompany::German, 0, "Deutschland", "DE811111111", true, false, hliotGiroCode, "", "EUR",
          "S", -93.64, -17.79, ""},
         credit,
         "",
         "111.43"},
        {{"DE-ueberzahlt", TCompany::German, 0, "Deutschland", "DE811111111", true, false, hliotGiroCode, "", "EUR",
          "S", 530, 100.70, "", 700},
         kTwoLines,
         "Ihr Guthaben",
         "-69.30"},
    };
    std::string previous;
    for (const TNothing& n : cases) {
        const TCase& c = n.Case;
        SCOPED_TRACE(c.Name);
        Company(c.Company);
        Buyer(c);
        fDialogs->Shown.clear();
        TfrmInvoiceEdit form(*C(), fUser, Sys());
        TypeInvoice(form, c, n.Lines);
        ChooseOutput(form, c.OutputType);
        if (n.Corrects) {
            form.edOrderNumber->clear();
            QTest::keyClicks(form.edOrderNumber, QString::fromStdString(previous));
        }
        Save(form);
        previous = form.Presenter().Stored().invoicenumber;
        EXPECT_EQ(form.Presenter().Stored().total, Currency::FromDouble(c.Net));
        EXPECT_EQ(form.Presenter().Stored().vat, Currency::FromDouble(c.Vat));
        const fs::path pdf = ExportPDF(form, c.Name);
        ASSERT_FALSE(pdf.empty()) << testing::PrintToString(fDialogs->Shown);
        const std::string text = Text(pdf);
        EXPECT_EQ(PageCodes(pdf, Out(), c.Name), "") << "no payment code";
        EXPECT_EQ(text.find("Zahlteil"), std::string::npos) << text;
        EXPECT_EQ(text.find("Rundung"), std::string::npos) << text;
        const int lcid = form.Presenter().Record().currency_lcid;
        const Currency gross = Currency::FromDouble(c.Net + c.Vat), paid = Currency::FromDouble(c.Paid);
        if (*n.Printed) {
            EXPECT_NE(text.find(HLFormatCurrency(lcid, 2, true, -paid)), std::string::npos) << "paid in full\n" << text;
            const Currency rest = gross - paid;
            EXPECT_NE(text.find(n.Printed), std::string::npos) << text;
            EXPECT_NE(text.find(HLFormatCurrency(lcid, 2, true, rest < Currency() ? -rest : rest)), std::string::npos)
                << text;
        } else {
            EXPECT_EQ(text.find("Zu zahlen"), std::string::npos) << text;
        }
        const std::string xml = MailEInvoice(form, xmlDir / (std::string(c.Name) + ".xml"));
        ASSERT_FALSE(xml.empty());
        const std::string cur = "currencyID=\"" + std::string(c.Currency) + "\"";
        EXPECT_EQ(Element(xml, "<cbc:PayableAmount " + cur), n.Payable);
        if (c.Paid != 0) {
            EXPECT_EQ(Element(xml, "<cbc:PrepaidAmount " + cur), Amount(c.Paid));
        }
        EXPECT_EQ(xml.find("<cbc:PayableRoundingAmount"), std::string::npos);
        // the invoice a credit note corrects
        EXPECT_EQ(xml.find("<cac:BillingReference>") != std::string::npos, n.Corrects) << xml;
    }
    if (!missing.empty()) GTEST_SKIP() << "e-invoice validation skipped: " << missing;
    const auto fatal = einvoice::RunXRechnungRules(xmlDir, fs::path(fTemp->Path()) / "rules-nothing");
    EXPECT_TRUE(fatal.empty()) << einvoice::Describe(fatal);
}

// The Swiss code names the countries of the addresses it carries by their ISO codes: a German buyer's is "DE". Its
// address fields keep the standard's lengths (name and street 70, town 35 characters): a longer one is cut by
// characters, an umlaut whole.
TEST_P(InvoiceOutputCases, TheSwissCodeNamesTheBuyersCountryAndKeepsTheLengths) {
    Company(TCompany::Swiss);
    const std::string longName = std::string(75, 'N') + " Müller AG";   // 86 characters
    const std::string longStreet = "Mühlenweg " + std::string(65, 'S'); // 75 characters
    const std::string longTown = "Zürich " + std::string(41, 'T');      // 48 characters
    struct TAddress {
        const char* Name;
        std::string Client, Street, Town;
        std::string CodeName, CodeStreet, CodeTown; // in the code
    };
    const TAddress addresses[] = {
        {"CH-an-DE", "", "", "", "", "", ""},
        {"CH-lang", longName, longStreet, longTown, std::string(70, 'N'), "Mühlenweg " + std::string(60, 'S'),
         "Zürich " + std::string(28, 'T')},
        // letters and quotes outside the code's character set: transliterated in the code only
        {"CH-fremd", "ΕΛΑΙΑ „Ölmühle“ Α.Ε.", "Ermou 5 – Hof", "ΑΘΗΝΑ", "ELAIA \"Ölmühle\" A.E.", "Ermou 5 - Hof",
         "ATHINA"},
    };
    for (const TAddress& a : addresses) {
        SCOPED_TRACE(a.Name);
        const TCase c{a.Name, TCompany::Swiss, 0,   "Deutschland", "DE811111111", true, false, hliotSwissInvoice,
                      "",     "CHF",           "S", 530,           42.93,         ""};
        Buyer(c);
        if (!a.Client.empty()) {
            Exec("update clients set clientname = :n", P({{"n", Variant(a.Client)}}));
            Exec("update contacts set address1 = :s, city = :t, clientnameaddress = null",
                 P({{"s", Variant(a.Street)}, {"t", Variant(a.Town)}}));
        }
        TfrmInvoiceEdit form(*C(), fUser, Sys());
        TypeInvoice(form, c);
        ChooseOutput(form, hliotSwissInvoice);
        Save(form);
        const fs::path pdf = ExportPDF(form, c.Name);
        ASSERT_FALSE(pdf.empty()) << testing::PrintToString(fDialogs->Shown);
        const std::string code = PageCodes(pdf, Out(), c.Name);
        std::vector<std::string> lines;
        for (std::size_t from = 0, at; from <= code.size(); from = at + 2) {
            at = code.find("\r\n", from);
            if (at == std::string::npos) at = code.size();
            lines.push_back(code.substr(from, at - from));
        }
        ASSERT_GT(lines.size(), 27u) << code;
        EXPECT_EQ(lines[10], "CH") << "the creditor's country";
        EXPECT_EQ(lines[20], "S") << code;
        EXPECT_EQ(lines[26], "DE") << "the debtor's country";
        if (!a.Client.empty()) {
            EXPECT_EQ(lines[21], a.CodeName);
            EXPECT_EQ(lines[22], a.CodeStreet);
            EXPECT_EQ(lines[25], a.CodeTown);
        }
        const std::string text = Text(pdf);
        EXPECT_NE(text.find("Deutschland"), std::string::npos) << "printed as the address says";
        if (!a.Client.empty()) {
            // the address window, the receipt and the payment part each print the whole debtor, town and country
            // included, and the paper keeps the names as they are
            const std::string town = a.Town.substr(0, a.Town.find(' '));
            EXPECT_GE(test::Count(text, "Deutschland"), 3) << text;
            EXPECT_GE(test::Count(text, town), 3) << town << "\n" << text;
            const std::string first = a.Client.substr(0, 6); // a word longer than the field breaks
            EXPECT_GE(test::Count(text, first), 2) << first << "\n" << text;
        }
    }
}

// Rounded on the total, 7 % lines stay at 7 %: the VAT of each rate is its own, on paper and in the e-invoice.
TEST_P(InvoiceOutputCases, RoundedOnTheTotalEachRateKeepsItsVat) {
    const std::string missing = einvoice::MissingValidation();
    Company(TCompany::German);
    const TCase c = GermanPrintCase("Gesamt-7-19", 200.50, 33.04);
    Buyer(c);
    TfrmInvoiceEdit typedForm(*C(), fUser, Sys());
    TypeInvoice(typedForm, c, {{"Fachbuch", "1", "100,50", "7"}, {"Beratung", "1", "100", "19"}});
    Save(typedForm);
    WriteSystem([](TSysConfiguration& s) { s.invoice_roundmode = hlivrmRoundTotal; });
    TfrmInvoiceEdit form(*C(), fUser, Sys());
    form.OutputContext = test::InvoiceOpenerContext(*fStart, fUser.UserNr, &fOutputsCase);
    ASSERT_TRUE(form.OpenInvoice(typedForm.InvoiceNr()));
    form.edInvoicename->setText("Gesamt gerundet");
    Save(form);
    // 7,035 + 19,00: each rate rounded once, not 38,10 at 19 %
    EXPECT_EQ(form.Presenter().Stored().vat, Currency::FromDouble(26.04));
    const fs::path pdf = ExportPDF(form, c.Name);
    ASSERT_FALSE(pdf.empty()) << testing::PrintToString(fDialogs->Shown);
    const std::string text = Text(pdf);
    EXPECT_NE(text.find("26,04"), std::string::npos) << text;
    EXPECT_NE(text.find("226,54"), std::string::npos) << text;
    const fs::path xmlDir = fs::path(fTemp->Path()) / "xml-total";
    fs::create_directories(xmlDir);
    const std::string xml = MailEInvoice(form, xmlDir / "total.xml");
    EXPECT_NE(xml.find("<cbc:Percent>7</cbc:Percent>"), std::string::npos) << xml;
    EXPECT_EQ(Element(xml, "<cbc:TaxAmount currencyID=\"EUR\""), "26.04");
    if (!missing.empty()) GTEST_SKIP() << "e-invoice validation skipped: " << missing;
    const auto fatal = einvoice::RunXRechnungRules(xmlDir, fs::path(fTemp->Path()) / "rules-total");
    EXPECT_TRUE(fatal.empty()) << einvoice::Describe(fatal);
}

// A franc invoice of two VAT rates states the net and the VAT of each rate as its lines write the rate: with the
// franc's decimal point ("8.1"), not the program's comma.
TEST_P(InvoiceOutputCases, AFrancInvoiceStatesEachRateAsItsLinesDo) {
    Company(TCompany::Swiss);
    const TCase c{"CH-zwei-Saetze",
                  TCompany::Swiss,
                  0,
                  "Schweiz",
                  "CHE987654321",
                  true,
                  false,
                  hliotPrint,
                  "",
                  "CHF",
                  "S",
                  150,
                  9.40,
                  ""};
    Buyer(c);
    TfrmInvoiceEdit form(*C(), fUser, Sys());
    TypeInvoice(form, c, {{"Beratung", "1", "100", "8,1"}, {"Fachbuch", "1", "50", "2,6"}});
    Save(form);
    EXPECT_EQ(form.Presenter().Stored().vat, Currency::FromDouble(9.40));
    const fs::path pdf = ExportPDF(form, c.Name);
    ASSERT_FALSE(pdf.empty()) << testing::PrintToString(fDialogs->Shown);
    const std::string text = Text(pdf);
    for (const char* row : {"8.1%", "2.6%", "MwSt. 8.1 % auf", "MwSt. 2.6 % auf"})
        EXPECT_NE(text.find(row), std::string::npos) << row << "\n" << text;
    EXPECT_EQ(text.find("8,1"), std::string::npos) << text;
}

// Rounded on the total, the rate typed into a line's grid cell is kept: 7 % and 0 % lines are billed at their rates,
// stored, printed and stated in the e-invoice so, never at the default 19 %.
TEST_P(InvoiceOutputCases, RoundedOnTheTotalATypedRateIsBilled) {
    const std::string missing = einvoice::MissingValidation();
    Company(TCompany::German);
    WriteSystem([](TSysConfiguration& s) { s.invoice_roundmode = hlivrmRoundTotal; });
    const TCase c = GermanPrintCase("Gesamt-getippt", 205.30, 26.04);
    Buyer(c);
    TfrmInvoiceEdit form(*C(), fUser, Sys());
    TypeInvoice(form, c,
                {{"Fachbuch", "1", "100,50", "7"}, {"Porto", "1", "4,80", "0"}, {"Beratung", "1", "100", "19"}});
    Save(form);
    const std::string nr = form.InvoiceNr();
    EXPECT_EQ(Value("select count(*) from invoiceitems where invoice_nr = '" + nr + "' and vatpercentage = 7"), "1");
    EXPECT_EQ(Value("select count(*) from invoiceitems where invoice_nr = '" + nr + "' and vatpercentage = 0"), "1");
    EXPECT_EQ(Value("select count(*) from invoiceitems where invoice_nr = '" + nr + "' and vatpercentage = 19"), "1");
    // 7,035 + 0 + 19,00, each rate rounded once
    EXPECT_EQ(form.Presenter().Stored().total, Currency::FromDouble(205.30));
    EXPECT_EQ(form.Presenter().Stored().vat, Currency::FromDouble(26.04));
    const fs::path pdf = ExportPDF(form, c.Name);
    ASSERT_FALSE(pdf.empty()) << testing::PrintToString(fDialogs->Shown);
    const std::string text = Text(pdf);
    for (const char* part : {"26,04", "231,34"}) EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    // the totals state the net and the VAT of each rate that bears tax, one row each
    for (const char* row : {"MwSt. 7 % auf 100,50 €", "MwSt. 19 % auf 100,00 €"})
        EXPECT_NE(text.find(row), std::string::npos) << row << "\n" << text;
    for (const char* amount : {"7,04 €", "19,00 €"})
        EXPECT_NE(text.find(amount), std::string::npos) << amount << "\n" << text;
    EXPECT_EQ(text.find("MwSt. 0 %"), std::string::npos) << "no tax row of 0 %\n" << text;
    // no head label without its value (no due date, no terms, no VAT identifier of the buyer)
    for (const char* label : {"Fällig am:", "Zahlungsbedingung:", "Ihre USt.-ID-Nr.:"})
        EXPECT_EQ(text.find(label), std::string::npos) << label << "\n" << text;
    const fs::path xmlDir = fs::path(fTemp->Path()) / "xml-total-typed";
    fs::create_directories(xmlDir);
    const std::string xml = MailEInvoice(form, xmlDir / "typed.xml");
    EXPECT_EQ(Element(xml, "<cbc:TaxAmount currencyID=\"EUR\""), "26.04");
    std::set<std::string> rates;
    for (std::size_t at = xml.find("<cac:TaxSubtotal>"); at != std::string::npos;
         at = xml.find("<cac:TaxSubtotal>", at + 1))
        rates.insert(Element(xml.substr(at), "<cbc:Percent"));
    EXPECT_EQ(rates, (std::set<std::string>{"0", "7", "19"})) << xml;
    if (!missing.empty()) GTEST_SKIP() << "e-invoice validation skipped: " << missing;
    const auto fatal = einvoice::RunXRechnungRules(xmlDir, fs::path(fTemp->Path()) / "rules-total-typed");
    EXPECT_TRUE(fatal.empty()) << einvoice::Describe(fatal);
}

// An invoice worth nothing with VAT on (discounted by 100 %, a free line, a sale and its return) keeps its lines
// taxable supplies at their rates with no tax: no exemption in the e-invoice and no exemption sentence on paper.
TEST_P(InvoiceOutputCases, AnInvoiceWorthNothingKeepsTheLinesTaxable) {
    const std::string missing = einvoice::MissingValidation();
    Company(TCompany::German);
    struct TZero {
        const char* Name;
        double Discount;
        std::vector<TLine> Lines;
        std::set<std::string> Categories;
    };
    const TZero cases[] = {
        {"Rabatt-100", 100, {{"Fachbuch", "1", "100,50", "7"}, {"Beratung", "1", "100", "19"}}, {"S 7", "S 19"}},
        {"Gratis", 0, {{"Beratung", "2", "0", "19"}}, {"S 19"}},
        {"Rueckgabe", 0, {{"Lizenz", "1", "100", "19"}, {"Lizenz zurück", "-1", "100", "19"}}, {"S 19"}},
    };
    for (const TZero& z : cases) {
        SCOPED_TRACE(z.Name);
        TCase c = GermanPrintCase(z.Name, 0, 0);
        c.Discount = z.Discount;
        Buyer(c);
        TfrmInvoiceEdit form(*C(), fUser, Sys());
        TypeInvoice(form, c, z.Lines);
        Save(form);
        EXPECT_EQ(form.Presenter().Stored().vat, Currency());
        const fs::path pdf = ExportPDF(form, z.Name);
        ASSERT_FALSE(pdf.empty()) << testing::PrintToString(fDialogs->Shown);
        EXPECT_EQ(Text(pdf).find(kHLExemptReason), std::string::npos) << Text(pdf);
        const fs::path xmlDir = fs::path(fTemp->Path()) / (std::string("xml-") + z.Name);
        fs::create_directories(xmlDir);
        const std::string xml = MailEInvoice(form, xmlDir / "zero.xml");
        std::set<std::string> categories;
        for (std::size_t at = xml.find("<cac:TaxSubtotal>"); at != std::string::npos;
             at = xml.find("<cac:TaxSubtotal>", at + 1))
            categories.insert(Element(xml.substr(at), "<cbc:ID") + " " + Element(xml.substr(at), "<cbc:Percent"));
        EXPECT_EQ(categories, z.Categories) << xml;
        EXPECT_EQ(Element(xml, "<cbc:TaxAmount currencyID=\"EUR\""), "0.00");
        if (!missing.empty()) continue;
        const auto fatal =
            einvoice::RunXRechnungRules(xmlDir, fs::path(fTemp->Path()) / (std::string("rules-") + z.Name));
        EXPECT_TRUE(fatal.empty()) << einvoice::Describe(fatal);
    }
    if (!missing.empty()) GTEST_SKIP() << "e-invoice validation skipped: " << missing;
}

// A short invoice of two or three rates keeps its totals with one row for each rate that bears tax on its one sheet;
// one whose lines fill the first sheet carries its sum over to a second that holds the totals.
TEST_P(InvoiceOutputCases, AShortInvoiceOfThreeRatesFitsOneSheet) {
    Company(TCompany::German);
    const TCase c = GermanPrintCase("Drei-Saetze", 0, 0);
    Buyer(c);
    const std::vector<TLine> three = {
        {"Beratung", "1", "100", "19"}, {"Fachbuch", "1", "20", "7"}, {"Porto", "1", "4,90", "0"}};
    for (const std::size_t rates : {2u, 3u})
        for (const int lines : {4, 7, 10, 11, 14}) {
            SCOPED_TRACE(std::to_string(rates) + " rates, " + std::to_string(lines) + " lines");
            std::vector<TLine> typed;
            for (int n = 0; n < lines; ++n) typed.push_back(three[static_cast<std::size_t>(n) % rates]);
            TfrmInvoiceEdit form(*C(), fUser, Sys());
            TypeInvoice(form, c, typed);
            Save(form);
            const fs::path pdf = ExportPDF(form, "saetze-" + std::to_string(rates) + "-" + std::to_string(lines));
            ASSERT_FALSE(pdf.empty()) << testing::PrintToString(fDialogs->Shown);
            const std::string text = Text(pdf);
            EXPECT_NE(text.find(lines <= 10 ? "Seite 1 von 1" : "Seite 2 von 2"), std::string::npos) << text;
            EXPECT_EQ(text.find("Übertrag:") != std::string::npos, lines > 10) << text;
            EXPECT_NE(text.find("Gesamtbetrag"), std::string::npos) << text;
            EXPECT_NE(text.find("MwSt. 19 % auf"), std::string::npos) << text;
            EXPECT_NE(text.find("MwSt. 7 % auf"), std::string::npos) << text;
            EXPECT_EQ(text.find("MwSt. 0 %"), std::string::npos) << text;
        }
}

// What a receiver of the e-invoice refuses is refused when it is saved, with the typed text kept: a service period
// that ends before it starts, a discount or skonto beyond the whole amount, a negative amount paid.
TEST_P(InvoiceOutputCases, WhatAReceiverRefusesIsRefusedOnSave) {
    Company(TCompany::German);
    const TCase c = GermanPrintCase("Refused", 0, 0);
    Buyer(c);
    struct TRefused {
        const char* Name;
        std::function<void(TfrmInvoiceEdit&)> Type;
        std::function<std::string(TfrmInvoiceEdit&)> Kept;
        const char* Message;
    };
    const auto typeInto = [](TqdHLValueEdit* edit, const char* text) {
        edit->clear();
        QTest::keyClicks(edit, QString::fromUtf8(text));
    };
    const TRefused cases[] = {
        {"period reversed",
         [](TfrmInvoiceEdit& f) {
             f.edInvoicePeriodStart->SetDate(EncodeDate(2026, 11, 1));
             f.edInvoicePeriodEnd->SetDate(EncodeDate(2026, 10, 1));
         },
         [](TfrmInvoiceEdit& f) { return DateToStr(f.edInvoicePeriodEnd->Date()); },
         "Das Ende des Leistungszeitraums liegt vor seinem Beginn"},
        {"discount 1.500", [&](TfrmInvoiceEdit& f) { typeInto(f.edDiscountpercentage, "1.500"); },
         [](TfrmInvoiceEdit& f) { return f.edDiscountpercentage->text().toStdString(); },
         "\"1.500\" ist keine gültige Zahl."}, // the field reads -100 to 100 % only
        {"surcharge 120", [&](TfrmInvoiceEdit& f) { typeInto(f.edDiscountpercentage, "-120"); },
         [](TfrmInvoiceEdit& f) { return f.edDiscountpercentage->text().toStdString(); },
         "\"-120\" ist keine gültige Zahl."},
        {"skonto 150", [&](TfrmInvoiceEdit& f) { typeInto(f.edSkontoPercentage, "150"); },
         [](TfrmInvoiceEdit& f) { return f.edSkontoPercentage->text().toStdString(); },
         "\"150\" ist keine gültige Zahl."},
        {"paid -50", [&](TfrmInvoiceEdit& f) { typeInto(f.edInvoicePaymentReceived, "-50,00"); },
         [](TfrmInvoiceEdit& f) { return f.edInvoicePaymentReceived->text().toStdString(); },
         "Der bisher bezahlte Betrag darf nicht negativ sein"},
    };
    for (const TRefused& r : cases) {
        SCOPED_TRACE(r.Name);
        TfrmInvoiceEdit form(*C(), fUser, Sys());
        TypeInvoice(form, c);
        r.Type(form);
        const std::string typed = r.Kept(form);
        fDialogs->Shown.clear();
        fDialogs->Answers = {HLDialogIdYes};
        EXPECT_FALSE(form.SaveInvoice());
        ASSERT_FALSE(fDialogs->Shown.empty());
        EXPECT_NE(fDialogs->Shown.back().find(r.Message), std::string::npos) << fDialogs->Shown.back();
        EXPECT_EQ(Value("select count(*) from invoices where invoice_nr = '" + form.InvoiceNr() + "'"), "0");
        EXPECT_EQ(r.Kept(form), typed) << "the typed value stays in its field";
    }
    // Stored before such a value was refused, the e-invoice's check names it.
    TfrmInvoiceEdit form(*C(), fUser, Sys());
    TypeInvoice(form, c);
    Save(form);
    Exec("update invoices set date_invoiceperiod_start = :s, date_invoiceperiod_end = :e, discountpercentage = 150, "
         "skontopercentage = -101 where invoice_nr = :nr",
         P({{"s", Variant::FromDateTime(EncodeDate(2026, 11, 1))},
            {"e", Variant::FromDateTime(EncodeDate(2026, 10, 1))},
            {"nr", Variant(form.InvoiceNr())}}));
    const std::vector<std::string> named = HLEInvoiceMissingFields(*C(), Sys(), form.InvoiceNr());
    for (const char* field :
         {"Rechnung: Leistungszeitraum (Ende vor dem Beginn)", "Rechnung: Rabatt (zwischen -100 und 100 %)",
          "Rechnung: Skonto (zwischen -100 und 100 %)"})
        EXPECT_NE(std::find(named.begin(), named.end(), field), named.end()) << field << testing::PrintToString(named);
}

// An invoice made from a quote takes the quote's payment terms and is due as they say, in the dialog, on paper and
// in the e-invoice.
TEST_P(InvoiceOutputCases, AnInvoiceFromAQuoteIsDueAsItsTermsSay) {
    Company(TCompany::German);
    const TCase c = GermanPrintCase("Aus-Angebot", 100, 19);
    Buyer(c);
    Exec("update clients set paymentterms = 'Zahlbar innerhalb 30 Tagen'");
    THLQuoteEdit quote(*C(), fUser, Sys());
    quote.InitNew(kClient, "", kContact);
    TInvoiceItemRec item;
    item.Nodetype = ntiiInvoiceItem;
    item.itemtype = hliiElementInvoiceitem;
    item.invoiceitem_nr = CreateGUIDString();
    item.invoice_nr = quote.Record().quote_nr;
    item.invoiceitemname = "Beratung";
    item.quantity = 1;
    item.price = Currency::FromInt(100);
    item.vatpercentage = 19;
    quote.Items.Rows = {item};
    ASSERT_TRUE(quote.Save());
    ASSERT_EQ(quote.Record().paymentterms, "Zahlbar innerhalb 30 Tagen");

    TfrmInvoiceEdit form(*C(), fUser, Sys());
    form.OutputContext = test::InvoiceOpenerContext(*fStart, fUser.UserNr, &fOutputsCase);
    ASSERT_TRUE(form.NewInvoiceFromQuote(quote.Record().quote_nr));
    const std::string due = HLDocDay(Date() + 30).toStdString();
    EXPECT_EQ(form.cbPaymentTerms->currentText().toStdString(), "Zahlbar innerhalb 30 Tagen");
    EXPECT_EQ(form.edDueDate->text().toStdString(), due);
    QTest::keyClicks(form.edOrderNumber, "PO-7");
    Save(form);
    EXPECT_EQ(DateOf(form.Presenter().Stored().date_due), DateOf(Date() + 30));
    const fs::path pdf = ExportPDF(form, c.Name);
    ASSERT_FALSE(pdf.empty()) << testing::PrintToString(fDialogs->Shown);
    const std::string text = Text(pdf);
    EXPECT_NE(text.find(due), std::string::npos) << text;
    const fs::path xmlDir = fs::path(fTemp->Path()) / "xml-quote";
    fs::create_directories(xmlDir);
    const std::string xml = MailEInvoice(form, xmlDir / "quote.xml");
    EXPECT_EQ(Element(xml, "<cbc:DueDate"), FormatDateTime("yyyy-mm-dd", Date() + 30)) << xml;
}

// A QR bill in francs asks its rest rounded to 0.05: 101.20 paid on 101.22 is paid in full (with its paid date, no
// reminder offered, an e-invoice that asks 0.00 with the paper's rounding), "Rechnung als bezahlt kennzeichnen"
// records what the bill asks, and a reminder of a part payment asks the rounded rest plus its fee.
TEST_P(InvoiceOutputCases, AFrancBillPaidAsItAsksIsPaid) {
    const std::string missing = einvoice::MissingValidation();
    const fs::path xmlDir = fs::path(fTemp->Path()) / "xml-francs";
    fs::create_directories(xmlDir);
    Company(TCompany::Swiss);
    WriteSystem([](TSysConfiguration& s) { s.invoicereminder_fee_level1 = Currency::FromInt(5); });
    const std::vector<TLine> line = {{"Beratung", "1", "93,64", ""}}; // 93.64 + 7.58 = 101.22, asked as 101.20
    struct TPaid {
        const char* Name;
        double Paid;          // typed into "Bisher bezahlt"
        bool MarkPaid;        // "Rechnung als bezahlt kennzeichnen" clicked after the save
        bool PaidInFull;      // a paid date stored, nothing more to mark or to remind of
        const char* Received; // stored as received
        const char* Payable;  // the e-invoice's amount due
        const char* Rounding; // its rounding amount; empty: none
        const char* Reminder; // "zu zahlen" of a reminder; empty: none offered
    };
    const TPaid cases[] = {
        {"CH-101.20", 101.20, false, true, "101,2", "0.00", "-0.02", ""},
        {"CH-markiert", 0, true, true, "101,2", "0.00", "-0.02", ""},
        {"CH-50", 50, false, false, "50", "51.20", "-0.02", "CHF 56.20"},
    };
    for (const TPaid& p : cases) {
        SCOPED_TRACE(p.Name);
        const TCase c{p.Name, TCompany::Swiss, 0,   "Schweiz", "CHE987654321", true, false, hliotSwissInvoice,
                      "",     "CHF",           "S", 93.64,     7.58,           "",   p.Paid};
        Buyer(c);
        fDialogs->Shown.clear();
        TfrmInvoiceEdit form(*C(), fUser, Sys());
        TypeInvoice(form, c, line);
        ChooseOutput(form, hliotSwissInvoice);
        Save(form);
        const std::string nr = form.InvoiceNr();
        if (p.MarkPaid) {
            ASSERT_TRUE(form.btnMarkPaid->isEnabled());
            TModalScript modals;
            modals.Steps.push_back([](QWidget& modal) { qobject_cast<QDialog*>(&modal)->accept(); });
            form.btnMarkPaid->click();
            EXPECT_EQ(form.edInvoicePaymentReceived->text(), "101,20");
            Save(form);
        }
        EXPECT_EQ(Value("select payment_received from invoices where invoice_nr = '" + nr + "'"), p.Received);
        EXPECT_EQ(Value("select date_payed from invoices where invoice_nr = '" + nr + "'").empty(), !p.PaidInFull);
        EXPECT_EQ(form.btnMarkPaid->isEnabled(), !p.PaidInFull);
        EXPECT_EQ(form.btnPaymentReminder->isEnabled(), !p.PaidInFull) << "due today";

        const std::string xml = MailEInvoice(form, xmlDir / (std::string(p.Name) + ".xml"));
        ASSERT_FALSE(xml.empty());
        EXPECT_EQ(Element(xml, "<cbc:PayableAmount currencyID=\"CHF\""), p.Payable);
        EXPECT_EQ(Element(xml, "<cbc:PayableRoundingAmount currencyID=\"CHF\""),
                  *p.Rounding ? std::string(p.Rounding) : "<missing <cbc:PayableRoundingAmount currencyID=\"CHF\">");

        if (*p.Reminder) {
            // "Zahlungserinnerung schreiben": the dialog shows the rest the bill asks, its PDF asks it with the fee
            std::string open;
            TModalScript modals;
            modals.Steps.push_back([&](QWidget& modal) {
                open = modal.findChild<QLabel*>("lbOpenAmount")->text().toStdString();
                modal.findChild<QPushButton*>("btnPDFExport")->click();
                TModalScript::Reject(modal);
            });
            fDialogs->Answers = {HLDialogIdYes, HLDialogIdNo}; // saved before the output, not filed
            form.btnPaymentReminder->click();
            EXPECT_NE(open.find("51.20"), std::string::npos) << open;
            bool found = false;
            for (const auto& e : fs::directory_iterator(Out()))
                if (e.path().filename().string().starts_with("Zahlungserinnerung")) {
                    found = true;
                    const std::string text = Text(e.path());
                    EXPECT_NE(text.find(p.Reminder), std::string::npos) << text;
                    EXPECT_NE(text.find("CHF 51.20"), std::string::npos) << text;
                    EXPECT_NE(text.find("offener Betrag"), std::string::npos) << "no ligature in the text\n" << text;
                }
            EXPECT_TRUE(found) << testing::PrintToString(fDialogs->Shown);
        }
    }
    if (!missing.empty()) GTEST_SKIP() << "e-invoice validation skipped: " << missing;
    const auto fatal = einvoice::RunXRechnungRules(xmlDir, fs::path(fTemp->Path()) / "rules-francs");
    EXPECT_TRUE(fatal.empty()) << einvoice::Describe(fatal);
}

INSTANTIATE_TEST_SUITE_P(Kinds, InvoiceOutputCases, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(patchlevel::KindName(param.param));
                         });

} // namespace hl::test::documentprint
