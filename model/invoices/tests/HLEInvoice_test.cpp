// The e-invoice model's amounts and code lists: subtotals per category and rate, the invoice discount and a
// surcharge as document allowances and charges, prepaid amounts, country and unit codes, file-name parts.
#include "model/invoices/HLEInvoice.h"

#include "core/HLException.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

#include <string>
#include <vector>

namespace hl {
namespace {

Currency M(double v) {
    return Currency::FromDouble(v);
}

// With a quantity of 1 the unit price equals the line amount, so a case needs only an amount and a
// rate.
THLEInvoiceLine Line(double amount, double rate, const char* category = kHLTaxStandard) {
    THLEInvoiceLine l;
    l.Quantity = 1;
    l.NetPriceAmount = l.LineAmount = M(amount);
    l.TaxPercent = rate;
    l.TaxCategory = category;
    return l;
}

// The table rows fill this by position, so the order of the fields matters. A negative Discount is
// a surcharge.
struct TSumsCase {
    const char* Name;
    std::vector<THLEInvoiceLine> Lines;
    double Discount;
    double Prepaid;
    // expected: per subtotal category, percent, taxable, tax; then totals
    std::vector<std::tuple<std::string, double, double, double>> Subtotals;
    double Allowances, Charges, TaxExclusive, Tax, Payable;
};

TEST(EInvoiceSums, CaseTable) {
    // Lines of one rate are merged and the subtotals ascend by rate: 50 and 10 at 7 % give 60 with
    // 4.20 tax, ahead of the 19 % line entered first. In DiscountPerSubtotal 3 % of 1.17 is
    // 0.0351, so 0.04 comes off, and 19 % of 1.13 is 0.2147, so the tax is 0.21. The reverse
    // charge line carries a rate of 19, yet its subtotal reports 0 %.
    const std::vector<TSumsCase> cases = {
        {"OneRate", {Line(100, 19)}, 0, 0, {{"S", 19, 100, 19}}, 0, 0, 100, 19, 119},
        {"TwoRatesOrderedByRate",
         {Line(100, 19), Line(50, 7), Line(10, 7)},
         0,
         0,
         {{"S", 7, 60, 4.2}, {"S", 19, 100, 19}},
         0,
         0,
         160,
         23.2,
         183.2},
        // The discount of every subtotal in cents, the tax from the discounted amount.
        {"DiscountPerSubtotal", {Line(1.17, 19)}, 3, 0, {{"S", 19, 1.13, 0.21}}, 0.04, 0, 1.13, 0.21, 1.34},
        {"Surcharge", {Line(100, 19)}, -5, 0, {{"S", 19, 105, 19.95}}, 0, 5, 105, 19.95, 124.95},
        {"ReverseChargeHasNoTax", {Line(100, 19, kHLTaxReverseCharge)}, 0, 0, {{"AE", 0, 100, 0}}, 0, 0, 100, 0, 100},
        {"Prepaid", {Line(100, 19)}, 0, 50, {{"S", 19, 100, 19}}, 0, 0, 100, 19, 69},
    };
    for (const TSumsCase& c : cases) {
        SCOPED_TRACE(c.Name);
        THLEInvoice inv;
        inv.Lines = c.Lines;
        inv.DiscountPercentage = c.Discount;
        // Prepaid money lowers only what is payable: 119 less 50 leaves 69, while net and tax stay
        // as they are.
        inv.PrepaidAmount = M(c.Prepaid);
        const THLEInvoiceSums s = HLEInvoiceSums(inv);
        // The loop below indexes both lists, so a wrong size has to end the test here; later cases
        // are then not run.
        ASSERT_EQ(s.Subtotals.size(), c.Subtotals.size());
        for (size_t i = 0; i < s.Subtotals.size(); ++i) {
            EXPECT_EQ(s.Subtotals[i].Category, std::get<0>(c.Subtotals[i]));
            EXPECT_DOUBLE_EQ(s.Subtotals[i].Percent, std::get<1>(c.Subtotals[i]));
            EXPECT_EQ(s.Subtotals[i].Taxable, M(std::get<2>(c.Subtotals[i])));
            EXPECT_EQ(s.Subtotals[i].Tax, M(std::get<3>(c.Subtotals[i])));
        }
        EXPECT_EQ(s.AllowanceTotal, M(c.Allowances));
        EXPECT_EQ(s.ChargeTotal, M(c.Charges));
        EXPECT_EQ(s.TaxExclusive, M(c.TaxExclusive));
        EXPECT_EQ(s.TaxTotal, M(c.Tax));
        EXPECT_EQ(s.Payable, M(c.Payable));
    }
}

// The stored totals of an invoice win where they differ by rounding only.
TEST(EInvoiceSums, StoredTotalsWinByRoundingOnly) {
    struct TCase {
        const char* Name;
        std::vector<THLEInvoiceLine> Lines;
        double Discount;
        std::optional<double> StoredNet, StoredVat;
        double Allowances, TaxExclusive, Tax, Payable;
    };
    // The line alone gives 0.77 VAT on 11 at 7 %. A stored 0.80 is near enough to be taken, while
    // 5 and 0 are not. In DiscountOnTheSum 10 % of 22.42 is 2.242, so 20.18 remains; the lines'
    // VAT of 1.91 and 0.86 less 10 % is 2.493, hence 2.49. In RoundedToFiveCents the payable 10.75
    // is the stored 10 plus 0.75, although the net is still reported as 10.02.
    const std::vector<TCase> cases = {
        {"NoStoredTotals", {Line(11, 7)}, 0, {}, {}, 0, 11, 0.77, 11.77},
        {"SumOfTheLinesVat", {Line(11, 7)}, 0, 11, 0.80, 0, 11, 0.80, 11.80},
        {"VatFarOff", {Line(11, 7)}, 0, 11, 5, 0, 11, 0.77, 11.77},
        {"HeadOfOtherLines", {Line(11, 7)}, 0, 0, 0, 0, 11, 0.77, 11.77},
        // The discount on the sum (2,24) and the VAT scaled from the lines' VAT (2,49) of an older invoice.
        {"DiscountOnTheSum", {Line(10.07, 19), Line(12.35, 7)}, 10, 20.18, 2.49, 2.24, 20.18, 2.49, 22.67},
        // Net and VAT rounded to 0.05: the VAT as stored, the lines' net, a rounding amount of -0,02 to the total.
        {"RoundedToFiveCents", {Line(10.02, 7.7)}, 0, 10, 0.75, 0, 10.02, 0.75, 10.75},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        THLEInvoice inv;
        inv.Lines = c.Lines;
        inv.DiscountPercentage = c.Discount;
        // An empty optional leaves the invoice's own default in place, which is a different case
        // from a stored 0.
        if (c.StoredNet) inv.StoredTaxExclusive = M(*c.StoredNet);
        if (c.StoredVat) inv.StoredTaxTotal = M(*c.StoredVat);
        const THLEInvoiceSums s = HLEInvoiceSums(inv);
        EXPECT_EQ(s.AllowanceTotal, M(c.Allowances));
        EXPECT_EQ(s.TaxExclusive, M(c.TaxExclusive));
        EXPECT_EQ(s.TaxTotal, M(c.Tax));
        EXPECT_EQ(s.Payable, M(c.Payable));
    }
}

// Names match in German or English whatever their case, and blanks around a code are dropped.
// Unknown text gives an empty string, even if it has the two-letter form of a code, as XX has.
TEST(EInvoiceCodes, Countries) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Deutschland", "DE"},
        {"GERMANY", "DE"},
        {"Schweiz", "CH"},
        {"switzerland", "CH"},
        {"Österreich", "AT"},
        {"Austria", "AT"},
        {" DE ", "DE"},
        {"fr", "FR"},
        {"France", "FR"},
        {"Frankreich", "FR"},
        {"Atlantis", ""},
        {"", ""},
        {"XX", ""},
        {"D", ""},
    };
    for (const auto& [text, code] : cases) EXPECT_EQ(HLEInvoiceCountryCode(text), code) << text;
    EXPECT_TRUE(HLEInvoiceIsEUCountry("AT"));
    // EL is the prefix Greece uses in VAT identifiers; its ISO country code is GR.
    EXPECT_TRUE(HLEInvoiceIsEUCountry("EL"));
    EXPECT_FALSE(HLEInvoiceIsEUCountry("CH"));
    EXPECT_FALSE(HLEInvoiceIsEUCountry("GB"));
}

TEST(EInvoiceCodes, Units) {
    EXPECT_EQ(HLEInvoiceUnitCode("{194A12FC-A93C-4F52-B550-D778ED9C02C8}"), "HUR");
    EXPECT_EQ(HLEInvoiceUnitCode("{194a12fc-a93c-4f52-b550-d778ed9c02c8}"), "HUR");
    EXPECT_EQ(HLEInvoiceUnitCode("{00486995-FF3F-4BE2-8825-F28362A7EFF0}"), "KMT");
    EXPECT_EQ(HLEInvoiceUnitCode("{BD9DA0EA-95CB-4E7A-8416-27A228E2AAA0}"), "H87");
    // A unit that is not known falls back to H87, the code for a piece.
    EXPECT_EQ(HLEInvoiceUnitCode("{11111111-1111-1111-1111-111111111111}"), "H87");
}

TEST(EInvoiceCodes, FileNamePart) {
    EXPECT_EQ(HLEInvoiceFileNamePart("RE-0042"), "RE-0042");
    // Each slash becomes one underscore while the dots stay, so the result is one name without
    // directories.
    EXPECT_EQ(HLEInvoiceFileNamePart("../../etc/passwd"), ".._.._etc_passwd");
    EXPECT_EQ(HLEInvoiceFileNamePart("A\\B:C*?"), "A_B_C__");
    // Two dots alone mean the parent directory and hold no separator to replace, so the whole name
    // becomes an underscore.
    EXPECT_EQ(HLEInvoiceFileNamePart(".."), "_");
    EXPECT_EQ(HLEInvoiceFileNamePart(""), "_");
}

TEST(EInvoiceXML, OldVersionIsRefusedAndTextsAreEscaped) {
    THLEInvoice inv;
    inv.InvoiceNumber = "RE-1";
    inv.Buyer.Name = "A & B <GmbH>";
    inv.Lines = {Line(10, 19)};
    EXPECT_THROW(HLEInvoiceXML(inv, hlxv1_2_2), Exception);
    const std::string ubl = HLEInvoiceXML(inv, hlxv3_x);
    EXPECT_NE(ubl.find("A &amp; B &lt;GmbH&gt;"), std::string::npos);
    // ZUGFeRD is written in the CII syntax with its own root element, not in UBL like the versions
    // below.
    EXPECT_NE(HLEInvoiceXML(inv, hlxvZugferd).find("rsm:CrossIndustryInvoice"), std::string::npos);
    // The customization identifier (BT-24) of each version, exactly: receivers choose their rules by it.
    const std::vector<std::pair<int, std::string>> ids = {
        {hlxv2_x, "urn:cen.eu:en16931:2017#compliant#urn:xoev-de:kosit:standard:xrechnung_2.3"},
        {hlxv3_x, "urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0"},
        {7, "urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0"}, // versions above 3 are 3.0
    };
    // The search includes both tags, so an identifier with anything before or after it does not
    // match.
    for (const auto& [version, id] : ids)
        EXPECT_NE(HLEInvoiceXML(inv, version).find("<cbc:CustomizationID>" + id + "</cbc:CustomizationID>"),
                  std::string::npos)
            << version;
}

} // namespace
} // namespace hl
