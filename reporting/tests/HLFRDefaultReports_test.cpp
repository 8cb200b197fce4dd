/*
 * Builds the default invoice and quote and a barcode label, fills the documents with sample data
 * and checks what Prepare() makes of them. Payment sections and the time entry page are added to a
 * report before it is prepared, since the prepared pages are what the checks read. Texts are
 * searched in the plain text or in the draw items of one page, while the Swiss bill's code and the
 * label's code are rendered to a PNG and read back with the external program zbarimg.
 */
#include "reporting/HLFRDefaultReports.h"
#include "reporting/HLFRLayoutBuilder.h"
#include "reporting/HLFRPaymentSections.h"

#include "core/HLRunTime.h"
#include "reporting/engine/HLRPRender.h"
#include "reporting/engine/tests/HLRPTestTools.h"
#include "reporting/engine/tests/HLRPTextBoxes.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace hl {
namespace {

using test::Count;
using test::Shell;

TEST(HLFRDefaultReports, TheBuiltInTemplatesLoad) {
    for (const char* name : {"HL_INVOICE_DEFAULT", "HL_QUOTE_DEFAULT"}) {
        const std::string text = HLFRBuiltInTemplate(name);
        ASSERT_FALSE(text.empty()) << name;
        EXPECT_NO_THROW(HLRPLoadTemplate(text)) << name;
    }
    // A name that is no built-in template gives an empty text, not an exception.
    EXPECT_EQ(HLFRBuiltInTemplate("../etc/passwd"), "");
}

TEST(HLFRDefaultReports, AnInvoiceCarriesItsSumOverThePages) {
    auto report = CreateDefaultInvoiceReport(THLFRCreateSettings{}, THLFRCompanySettings{});
    HLFRFillSampleDocument(*report, true, 40);
    const THLRPPrepared pages = report->Prepare();
    // The 40 rows have to fill at least two pages. On a single page the expected number of carried
    // sums below would be 0 and the check would prove nothing.
    ASSERT_GE(pages.Pages.size(), 2u);
    const std::string text = pages.PlainText();
    const int n = static_cast<int>(pages.Pages.size());
    EXPECT_NE(text.find("Rechnung\n"), std::string::npos);
    EXPECT_NE(text.find("R-2026-117"), std::string::npos);
    // the day the invoice was issued, not the day it is printed
    EXPECT_NE(text.find("01.12.2026"), std::string::npos) << text;
    EXPECT_NE(text.find("Seite 1 von " + IntToStr(n)), std::string::npos);
    // Three pages give 2 * (3 - 1) = 4 lines, as the first page has none at its head and the last
    // none at its foot.
    EXPECT_EQ(Count(text, "Übertrag: "), 2 * (n - 1)); // at the foot and at the head of the next page
    EXPECT_NE(text.find("Gesamtbetrag"), std::string::npos);
    EXPECT_EQ(text.find("Nettobetrag rabattiert"), std::string::npos); // no discount: three rows without gaps
    EXPECT_NE(text.find("Phase 2: Umsetzung"), std::string::npos);
    // The position counts regular items only: the 40 sample rows hold 32 of them.
    EXPECT_NE(text.find("\n32\n"), std::string::npos);
    EXPECT_EQ(text.find("\n33\n"), std::string::npos);
}

TEST(HLFRDefaultReports, AQuoteHasItsNumberInTheTitleAndNoDateColumn) {
    auto report = CreateDefaultQuoteReport(THLFRCreateSettings{}, THLFRCompanySettings{});
    HLFRFillSampleDocument(*report, false, 5);
    const std::string text = report->Prepare().PlainText();
    EXPECT_NE(text.find("Angebot A-2026-042"), std::string::npos);
    EXPECT_NE(text.find("01.12.2026"), std::string::npos) << "the quote's own date";
    EXPECT_EQ(text.find("Ausgeführt"), std::string::npos);
}

TEST(HLFRPaymentSections, TheSwissBillPrintsAndItsCodeReadsBack) {
    test::TempDir dir("hlbill");
    auto report = CreateDefaultInvoiceReport(THLFRCreateSettings{}, THLFRCompanySettings{});
    HLFRFillSampleDocument(*report, true, 3);
    ASSERT_NE(AddSwissQRBill(*report, HLFRSampleSwissCompany(hlQRIT_QRR)), nullptr);
    // A refused section is reported by a null pointer, so callers have to test the result before
    // using the band.
    EXPECT_EQ(AddSwissQRBill(*report, HLFRSampleSwissCompany(hlQRIT_QRR)), nullptr); // one payment part only
    THLRPPrepared pages = report->Prepare();
    const std::string text = pages.PlainText();
    for (const char* part : {"Empfangsschein", "Zahlteil", "Konto / Zahlbar an", "CH44 3199 9123 0008 8901 2",
                             "Referenz", "Muster AG\r\nBahnhofstrasse 1\r\n8001 Zürich\r\nCH"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
    // zbar reads no code whose centre the 7 mm Swiss cross covers (banking apps do): the check reads the symbol
    // without the cross; the cross itself is checked apart.
    bool crossed = false;
    // The loop changes the prepared draw items, not the template, and has to run before the page
    // is rendered below.
    for (THLRPDrawItem& item : pages.Pages.back().Items)
        if (item.Kind == THLRPDrawKind::QRCode) {
            // The flag stays false if the last page holds no QR code, so a missing code fails here
            // too. The side of the code must be 4.6 cm, with a tolerance for rounding.
            crossed = item.SwissCross && item.ErrorLevel == 'M' && std::abs(item.W - HLRPcm(4.6)) < 0.01;
            item.SwissCross = false;
        }
    EXPECT_TRUE(crossed);
    const QImage last = HLRPRenderPage(pages.Pages.back(), 200);
    ASSERT_TRUE(last.save(QString::fromStdString(dir / "bill.png")));
    // Error output is dropped, so if zbarimg is not installed the decoded text is empty and the
    // following checks fail instead of being skipped.
    const std::string decoded = Shell("zbarimg --raw -q '" + (dir / "bill.png") + "' 2>/dev/null");
    // The 14 characters are three elements with their line ends: 3 + 2, 4 + 2 and 1 + 2.
    EXPECT_EQ(decoded.substr(0, 14), "SPC\r\n0200\r\n1\r\n") << decoded;
    // The account stands here without the blanks it is printed with. The elements are told apart
    // by their position alone, so one without a value, as after the street, still takes up an
    // empty line.
    EXPECT_NE(decoded.find("CH4431999123000889012\r\nS\r\nHoralog AG\r\nWeg 2\r\n\r\n3000\r\nBern\r\nCH\r\n"),
              std::string::npos)
        << decoded;
    // The digits of the invoice number R-2026-117 end the part searched for. Whatever follows them
    // in the reference is not compared.
    EXPECT_NE(decoded.find("\r\nQRR\r\n21000000000000000002026117"), std::string::npos) << decoded;
    EXPECT_NE(decoded.find("EPD"), std::string::npos);
}

TEST(HLFRPaymentSections, TheAccountOfTheReferenceTypeIsRequired) {
    auto report = CreateDefaultInvoiceReport(THLFRCreateSettings{}, THLFRCompanySettings{});
    HLFRFillSampleDocument(*report, true, 1);
    THLFRCompanySettings noQr = HLFRSampleSwissCompany(hlQRIT_QRR);
    noQr.company_qriban.clear();
    // A QRR reference needs the QR-IBAN, and the section does not fall back to the ordinary IBAN.
    // The refused call must leave no payment part behind, or the second call on the same report
    // would be refused as well.
    EXPECT_EQ(AddSwissQRBill(*report, noQr), nullptr);
    THLFRCompanySettings scor = HLFRSampleSwissCompany(hlQRRT_SCOR);
    scor.company_qriban.clear(); // a creditor reference goes with the ordinary IBAN
    EXPECT_NE(AddSwissQRBill(*report, scor), nullptr);
    // After the call the report variable holds the ordinary IBAN, the account that belongs to this
    // reference type.
    EXPECT_EQ(report->VariableValue("company_iban").AsString(), "CH9300762011623852957");
}

TEST(HLFRPaymentSections, GiroCodePayloadAndSection) {
    THLFRCompanySettings s = HLFRSampleSwissCompany(hlQRRT_NON);
    s.company_iban = "DE02 3002 0900 0106 5310 65";
    s.company_bic = "GENODEF1S04";
    const std::string payload = HLFRGiroCodePayload(s, Currency::FromInt(119), "R-7", 1031);
    // Four elements with their line ends make 18 characters: 5 + 5 + 3 + 5.
    EXPECT_EQ(payload.substr(0, 18), "BCD\r\n002\r\n1\r\nSCT\r\n");
    // The IBAN loses its blanks, and the amount is written with a point and two decimals: 119
    // becomes EUR119.00. The two empty lines keep the places of unused elements before the
    // remittance text.
    EXPECT_NE(payload.find("\r\nDE02300209000106531065\r\nEUR119.00\r\n\r\n\r\nRechnungsnummer: R-7\r\n"),
              std::string::npos)
        << payload;
    EXPECT_EQ(HLFRGiroCodePayload(s, Currency(), "R-7", 1031), ""); // nothing to pay

    auto report = CreateDefaultInvoiceReport(THLFRCreateSettings{}, THLFRCompanySettings{});
    HLFRFillSampleDocument(*report, true, 2);
    THLRPBand* band = AddGiroCodeSection(*report, payload);
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->Name, "rsGiroCode");
    const std::string text = report->Prepare().PlainText();
    EXPECT_NE(text.find("scannen einfach folgenden QR-Code ein:"), std::string::npos);
    // A template's own code takes the payload instead.
    THLReport own(
        HLRPLoadTemplate(R"({"pages": [{"name": "Page1", "bands": [{"kind": "reportTitle", "height": 3, "objects": [
        {"kind": "qrCode", "name": "bcQRCode", "width": 2, "height": 2}]}]}]})"));
    // Null is no failure here: no band was added because the template has an object named
    // bcQRCode, which received the payload as its text.
    EXPECT_EQ(AddGiroCodeSection(own, payload), nullptr);
    EXPECT_EQ(own.Template().FindObject("bcQRCode")->Text, payload);
}

} // namespace
} // namespace hl

namespace hl {
namespace {

// Both time entries are printed, but only the one with accountmode 1 counts towards the total.
TEST(HLFRDefaultReports, TheTimeEntryPageCountsBillableProjectsOnly) {
    auto report = CreateDefaultInvoiceReport(THLFRCreateSettings{}, THLFRCompanySettings{});
    HLFRFillSampleDocument(*report, true, 2);
    AddInvoiceTimestampPage(*report, "{4C1B6F2A-7E0D-4A53-9C1E-0B6A2D9F3E71}", "Muster AG", "Alpha", "Alpha");
    // The dataset supplies the rows under the name sqlTimes. The values of each row below follow
    // the order of these column names.
    auto times = std::make_shared<THLRPDataset>(
        "sqlTimes", std::vector<std::string>{"FromTime", "TillTime", "MinutesNeeded", "MinutesPause", "accountmode",
                                             "mainprojectname", "projectname", "comment"});
    // From 8:00 to 9:30 without a pause is 90 minutes, the 1:30 expected as the total.
    times->AddRow({Variant::FromDateTime(EncodeDateTime(2026, 11, 2, 8, 0, 0)),
                   Variant::FromDateTime(EncodeDateTime(2026, 11, 2, 9, 30, 0)), Variant(90), Variant(0), Variant(1),
                   Variant("Alpha"), Variant("Konzept"), Variant("Workshop")});
    // With accountmode 0 these 60 minutes stay out of the total. Counted in, they would make 90 +
    // 60 = 150 minutes, the 2:30 that must not appear.
    times->AddRow({Variant::FromDateTime(EncodeDateTime(2026, 11, 3, 10, 0, 0)),
                   Variant::FromDateTime(EncodeDateTime(2026, 11, 3, 11, 0, 0)), Variant(60), Variant(0), Variant(0),
                   Variant("Intern"), Variant("Schulung"), Variant("nicht abrechenbar")});
    report->AddDataset(times);
    const THLRPPrepared pages = report->Prepare();
    ASSERT_EQ(pages.Pages.back().PageName, "PageTimestamps");
    EXPECT_GT(pages.Pages.back().Width, pages.Pages.back().Height); // landscape
    std::string last;
    // Each item's text ends with a line break, so a search for "\nKonzept\n" matches a whole text
    // and would miss one with the main project in front.
    for (const THLRPDrawItem& item : pages.Pages.back().Items) last += item.Text + "\n";
    for (const char* part :
         {"Zeitnachweis", "Kunde:", "Muster AG", "02.11.2026", "08:00", "Workshop", "Gesamt:", "1:30"})
        EXPECT_NE(last.find(part), std::string::npos) << part;
    EXPECT_NE(last.find("\nKonzept\n"), std::string::npos); // the invoice's main project is left out
    EXPECT_NE(last.find("Intern"), std::string::npos);      // another main project stays
    EXPECT_EQ(last.find("2:30"), std::string::npos);        // the unbillable hour is not in the total
    // Dates, times and labels whole within their boxes.
    THLRPPrepared timesPage;
    // The box checks get this page alone, so a finding cannot come from the invoice pages before
    // it.
    timesPage.Pages = {pages.Pages.back()};
    EXPECT_EQ(test::TextsOutsideTheirBoxes(timesPage), std::vector<std::string>{});
    EXPECT_EQ(test::OverlappingTexts(timesPage), std::vector<std::string>{});
}

} // namespace
} // namespace hl

namespace hl {
namespace {

TEST(HLFRLayoutBuilder, TheBarcodeLabelCarriesItsCode) {
    test::TempDir dir("hllabel");
    const auto report = CreateBarcodeLabel("{6A1E3C1D-8C5B-4E0B-9F4E-2B8C2A9E7D11}", "Projekt Alpha");
    const THLRPPrepared pages = report->Prepare();
    ASSERT_EQ(pages.Pages.size(), 1u);
    // 148 mm is the short side of A5. At 96 units to the inch it makes about 559.4.
    EXPECT_NEAR(pages.Pages[0].Width, 148 / 25.4 * 96, 0.5); // A5
    EXPECT_NE(pages.PlainText().find("Projekt Alpha"), std::string::npos);
    ASSERT_TRUE(HLRPRenderPage(pages.Pages[0], 150).save(QString::fromStdString(dir / "label.png")));
    // The whole output is compared, so exactly one code must be read, with its braces. The final
    // line break comes from zbarimg.
    EXPECT_EQ(test::Shell("zbarimg --raw -q '" + (dir / "label.png") + "' 2>/dev/null"),
              "{6A1E3C1D-8C5B-4E0B-9F4E-2B8C2A9E7D11}\n");
    // A missing dataset is answered with false, not with an exception.
    EXPECT_FALSE(CheckPrintDataset(nullptr));
}

} // namespace
} // namespace hl
