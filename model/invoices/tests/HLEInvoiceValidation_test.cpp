// E-invoices of a table of invoices (standard rate, several rates, reverse charge inside the EU, an export outside
// it, no VAT, a discount, a surcharge, partial payments, a credit note, an invoice made from a quote, a line
// discount and a price of four decimals, the stored VAT of an older invoice, a total rounded to 0.05), written as
// XRechnung 2.3 and 3.0 (UBL) and as CII: the CII files pass the CII schema, every file passes the EN 16931
// rules without a fatal failed assertion, and the XRechnung files also pass the national rules.
#include "model/invoices/HLEInvoice.h"
#include "model/invoices/tests/HLEInvoiceValidator.h"
#include "tests/support/HLTestSupport.h"

#include "core/HLDateTime.h"
#include "core/qdFuncsNumbers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hl::test::einvoice {
namespace {

// Turns a double literal into Currency, so amounts in the table are Currency values while
// quantities, rates and percentages stay plain doubles.
Currency M(double v) {
    return Currency::FromDouble(v);
}

// Builds one line whose amount and tax category follow from its arguments. A case that needs
// something else, such as a line discount or reverse charge, must overwrite the fields afterwards.
THLEInvoiceLine Line(const char* id, const char* name, double qty, double price, double rate,
                     const char* unit = "HUR") {
    THLEInvoiceLine l;
    l.ID = id;
    l.Name = name;
    l.Quantity = qty;
    l.UnitCode = unit;
    l.NetPriceAmount = M(price);
    // The unrounded price is multiplied first and only the product is rounded to cents: 7 x 1.1157
    // = 7.8099 becomes 7.81. Rounding the price first would give 7 x 1.12 = 7.84.
    l.LineAmount = RoundCurrency(2, M(price) * qty);
    l.TaxPercent = rate;
    // A rate of 0 means exempt here. Reverse charge and export lines are created with rate 19, so
    // they start as standard and get their category from WithCategory.
    l.TaxCategory = rate > 0 ? kHLTaxStandard : kHLTaxExempt;
    return l;
}

// The head shared by every invoice of this file, with German seller and buyer. It has no lines, so
// each caller must add them, and it leaves the discount, prepaid and stored amounts untouched.
THLEInvoice Base(const char* number) {
    THLEInvoice inv;
    inv.InvoiceNumber = number;
    inv.PurchaseOrderReference = "PO-4711";
    inv.IssueDate = EncodeDate(2026, 3, 2);
    inv.DueDate = EncodeDate(2026, 3, 16);
    inv.PeriodStart = EncodeDate(2026, 2, 1);
    inv.PeriodEnd = EncodeDate(2026, 2, 28);
    // The national XRechnung rules require a buyer reference, so removing it would break every UBL
    // case at once.
    inv.BuyerReference = "04011000-12345-03";
    // Both parties are filled by position. The values are all string literals, so the empty ones
    // must stay as placeholders: dropping one shifts every later value into the wrong field.
    inv.Seller = {"Muster Software GmbH",
                  "Muster Software GmbH",
                  "",
                  "Hauptstraße 1",
                  "",
                  "",
                  "Berlin",
                  "10115",
                  "DE",
                  "DE123456789",
                  "Erika Muster",
                  "+49 30 123456",
                  "rechnung@muster.example",
                  "rechnung@muster.example",
                  "K-77"};
    // The ampersand and the umlauts make every written file depend on correct XML escaping and
    // encoding. The VAT ID is empty here; the cases with a foreign buyer set it.
    inv.Buyer = {"Kunde & Söhne AG",
                 "Kunde & Söhne AG",
                 "",
                 "Marktplatz 5",
                 "Hinterhaus",
                 "Einkauf",
                 "München",
                 "80331",
                 "DE",
                 "",
                 "Max Kunde",
                 "+49 89 555",
                 "einkauf@kunde.example",
                 "einkauf@kunde.example",
                 ""};
    inv.PaymentMeansCode = 58;
    inv.FinancialAccount = "DE02120300000000202051";
    inv.FinancialAccountName = "Muster Software GmbH";
    inv.FinancialInstitutionBranch = "BYLADEM1001";
    inv.PaymentID = std::string("Rechnungsnummer: ") + number;
    inv.PaymentTermNetNote = "Zahlbar innerhalb 14 Tagen ohne Abzug.";
    return inv;
}

// Works on its own copy and changes only lines already present, so call it after Lines is filled.
// TaxPercent keeps the value given to Line, 19 in both uses.
THLEInvoice WithCategory(THLEInvoice inv, const char* category) {
    for (THLEInvoiceLine& l : inv.Lines) l.TaxCategory = category;
    return inv;
}

// Name becomes part of the file names, so it must be unique in the table; a duplicate would
// overwrite the earlier case's files.
struct TCase {
    const char* Name;
    THLEInvoice Invoice;
};

std::vector<TCase> Cases() {
    std::vector<TCase> cases;
    {
        THLEInvoice inv = Base("RE-1001");
        inv.Lines = {Line("1", "Beratung", 3.5, 120, 19)};
        cases.push_back({"standard", inv});
    }
    {
        THLEInvoice inv = Base("RE-1002");
        inv.Lines = {Line("1", "Beratung", 2, 100, 19), Line("2", "Fachbuch", 3, 24.95, 7, "H87"),
                     Line("3", "Anfahrt", 42, 0.3, 19, "KMT")};
        cases.push_back({"several_rates", inv});
    }
    {
        THLEInvoice inv = Base("RE-1003");
        inv.Buyer.CountryCode = "AT";
        // EN 16931 asks for the buyer's VAT ID on a reverse charge invoice, and Base leaves it
        // empty.
        inv.Buyer.VATCompanyID = "ATU12345678";
        inv.Lines = {Line("1", "Wartung", 10, 95, 19)};
        cases.push_back({"reverse_charge", WithCategory(inv, kHLTaxReverseCharge)});
    }
    {
        THLEInvoice inv = Base("RE-1004");
        inv.Buyer.CountryCode = "CH";
        inv.Buyer.VATCompanyID = "CHE123456789";
        inv.Lines = {Line("1", "Lizenz", 5, 199, 19, "H87")};
        cases.push_back({"export", WithCategory(inv, kHLTaxExport)});
    }
    {
        THLEInvoice inv = Base("RE-1005");
        inv.Lines = {Line("1", "Schulung", 8, 80, 0)};
        cases.push_back({"no_vat", inv});
    }
    {
        THLEInvoice inv = Base("RE-1006");
        // The discount covers two rates: 3.3 % of 192.42 at 19 % is 6.34986 and of 9.99 at 7 % is
        // 0.32967, so neither share is a whole number of cents.
        inv.DiscountPercentage = 3.3;
        inv.Lines = {Line("1", "Beratung", 1, 1.17, 19), Line("2", "Handbuch", 1, 9.99, 7, "H87"),
                     Line("3", "Support", 2.25, 85, 19)};
        cases.push_back({"discount", inv});
    }
    {
        THLEInvoice inv = Base("RE-1007");
        // A surcharge is a negative discount percentage: -5 on 440.00 adds 22.00.
        inv.DiscountPercentage = -5;
        inv.Lines = {Line("1", "Eilauftrag", 4, 110, 19)};
        cases.push_back({"surcharge", inv});
    }
    {
        THLEInvoice inv = Base("RE-1008");
        // The deduction has a negative quantity and a positive price, because EN 16931 forbids a
        // negative net price. The lines sum to 1800 - 500 = 1300; the 100 below is prepaid and not
        // part of that sum.
        THLEInvoiceLine deduction = Line("2", "Abschlagsrechnung RE-0900", -1, 500, 19, "H87");
        inv.Lines = {Line("1", "Projekt Phase 1", 20, 90, 19), deduction};
        inv.PrepaidAmount = M(100);
        cases.push_back({"partial_payments", inv});
    }
    {
        THLEInvoice inv = Base("GS-1009");
        inv.InvoiceTypeCode = 381;
        inv.PrecedingInvoiceNumber = "RE-1001";
        // The credited amount stays positive (1.5 x 120 = 180.00); the type code marks the
        // document as a credit.
        inv.Lines = {Line("1", "Gutschrift Beratung", 1.5, 120, 19)};
        cases.push_back({"credit_note", inv});
    }
    {
        THLEInvoice inv = Base("RE-1010");
        inv.PurchaseOrderReference = "AN-2026-17";
        inv.DiscountPercentage = 10;
        inv.Lines = {Line("1", "Pauschale laut Angebot AN-2026-17", 1, 2500, 19, "H87"),
                     Line("2", "Zusatzstunden", 6, 95, 19)};
        cases.push_back({"from_quote", inv});
    }
    {
        THLEInvoice inv = Base("RE-1011");
        THLEInvoiceLine discounted = Line("1", "Lizenz", 3, 249.90, 19, "H87");
        discounted.AllowancePercent = 10;
        discounted.AllowanceAmount = M(74.97);
        // Line has set 3 x 249.90 = 749.70, so the amount is replaced by the value after the 10 %
        // allowance: 749.70 - 74.97 = 674.73.
        discounted.LineAmount = M(674.73);
        inv.Lines = {discounted, Line("2", "Kleinteile", 7, 1.1157, 19, "H87")};
        cases.push_back({"line_discount_and_four_decimal_price", inv});
    }
    {
        // Stored with the sum of the lines' VAT (10 x 0,08) before the VAT was computed per rate.
        THLEInvoice inv = Base("RE-1012");
        for (int n = 1; n <= 10; ++n)
            inv.Lines.push_back(Line(std::to_string(n).c_str(), "Artikel", 1, 1.10, 7, "H87"));
        inv.StoredTaxExclusive = M(11);
        // Computed once on the sum, 7 % of 11.00 would be 0.77, so the stored VAT differs from it
        // by 0.03.
        inv.StoredTaxTotal = M(0.80);
        cases.push_back({"stored_vat_of_an_older_invoice", inv});
    }
    {
        // A Swiss invoice: net and VAT stored rounded to 0.05, reached by a rounding amount.
        THLEInvoice inv = Base("RE-1013");
        inv.CurrencyCode = "CHF";
        inv.Lines = {Line("1", "Beratung", 1, 10.02, 7.7)};
        // The line gives 10.02 net and 0.77 VAT, together 10.79, while the stored amounts give
        // 10.75: a difference of -0.04.
        inv.StoredTaxExclusive = M(10);
        inv.StoredTaxTotal = M(0.75);
        cases.push_back({"rounded_to_five_cents", inv});
    }
    return cases;
}

TEST(EInvoiceValidation, EveryInvoiceOfTheTablePassesSchemaAndRules) {
    const std::string missing = MissingValidation();
    if (!missing.empty()) GTEST_SKIP() << "e-invoice validation skipped: " << missing;
    TempDir dir("hleinv");
    // UBL and CII need separate folders because a rules run applies one stylesheet to its whole
    // input folder. The report folders lie beside them, since every entry of an input folder is
    // expected to have a report.
    const fs::path ubl = fs::path(dir.Path()) / "ubl";
    const fs::path cii = fs::path(dir.Path()) / "cii";
    fs::create_directories(ubl);
    fs::create_directories(cii);
    std::vector<fs::path> ciiFiles;
    for (const TCase& c : Cases()) {
        WriteFile((ubl / (std::string(c.Name) + "_xr23.xml")).string(), HLEInvoiceXML(c.Invoice, hlxv2_x));
        WriteFile((ubl / (std::string(c.Name) + "_xr30.xml")).string(), HLEInvoiceXML(c.Invoice, hlxv3_x));
        ciiFiles.push_back(cii / (std::string(c.Name) + ".xml"));
        WriteFile(ciiFiles.back().string(), HLEInvoiceXML(c.Invoice, hlxvZugferd));
    }
    // Comparing with an empty string puts the xmllint output into the failure message. The checks
    // do not abort the test, so one run shows schema and rule failures together.
    EXPECT_EQ(SchemaErrors(ciiFiles, fs::path(dir.Path()) / "xmllint.log"), "");
    const auto ublFatal = RunXRechnungRules(ubl, fs::path(dir.Path()) / "ubl-reports");
    EXPECT_TRUE(ublFatal.empty()) << Describe(ublFatal);
    const auto ciiFatal = RunRules(CIIRules(), cii, fs::path(dir.Path()) / "cii-reports");
    EXPECT_TRUE(ciiFatal.empty()) << Describe(ciiFatal);
}

// The rules see what they are meant to see: a broken invoice fails them.
TEST(EInvoiceValidation, TheRulesCatchABrokenInvoice) {
    const std::string missing = MissingValidation();
    if (!missing.empty()) GTEST_SKIP() << "e-invoice validation skipped: " << missing;
    TempDir dir("hleinv");
    const fs::path in = fs::path(dir.Path()) / "in";
    fs::create_directories(in);
    THLEInvoice inv = Base("RE-2001");
    inv.Lines = {Line("1", "Beratung", 1, 100, 19)};
    inv.Seller.CountryCode = "France"; // not a code of the list
    WriteFile((in / "broken.xml").string(), HLEInvoiceXML(inv, hlxv3_x));
    const auto fatal = RunRules(UBLRules(), in, fs::path(dir.Path()) / "reports");
    // Stops before front() is called on an empty vector. A failed Saxon run also adds an entry,
    // but its Id is "saxon", so the next check does not take it for the expected rule.
    ASSERT_FALSE(fatal.empty());
    EXPECT_EQ(fatal.front().Id, "BR-CL-14");

    // The national rules refuse a 3.0 file under the identifier of the older form.
    const fs::path wrong = fs::path(dir.Path()) / "wrong";
    fs::create_directories(wrong);
    // Restores the valid country, so that the identifier is the only thing left to report.
    inv.Seller.CountryCode = "DE";
    std::string xml = HLEInvoiceXML(inv, hlxv3_x);
    const std::string id = kXRechnung30Id;
    // Without this check, a changed identifier would make replace throw on npos.
    ASSERT_NE(xml.find(id), std::string::npos);
    // This text differs from the 2.3 identifier only in its version, so the exact comparison in
    // RunXRechnungRules does not exempt the file and the BR-DE-21 warning stays in the result.
    xml.replace(xml.find(id), id.size(), "urn:cen.eu:en16931:2017#compliant#urn:xoev-de:kosit:standard:xrechnung_3.0");
    WriteFile((wrong / "wrong_id.xml").string(), xml);
    const auto national = RunXRechnungRules(wrong, fs::path(dir.Path()) / "wrong-reports");
    // The result holds the EN 16931 failures as well, so a size of one also shows that those rules
    // accept the file.
    ASSERT_EQ(national.size(), 1u) << Describe(national);
    EXPECT_EQ(national.front().Id, "BR-DE-21");
}

} // namespace
} // namespace hl::test::einvoice
