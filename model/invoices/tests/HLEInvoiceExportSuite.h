/*
 * Tests the e-invoice against a real database: each test stores invoices for one client and
 * contact, builds the model from them and checks the model, its sums, the XML or the exported
 * file. The fixture creates the sample company, the buyer and a first invoice without lines; tests
 * add lines through the same recalculation and posting that production code uses. Most amounts are
 * therefore computed rather than written by hand, and tests that need a disagreement overwrite the
 * stored values with SQL afterwards. Files go to a temporary folder installed for the duration of
 * the test.
 */
#pragma once
// The e-invoice of stored invoices: the model read from the invoice, its client, contact
// and lines (tax categories, units, period, buyer reference, round mode), the mandatory-field check and its
// question, the export into a private file, the EN 16931 and XRechnung rules over the invoices written from the
// database, and the e-invoice's amounts against the totals the invoice dialog stored.
#include "model/invoices/HLEInvoiceExport.h"
#include "model/invoices/HLInvoiceItemsDB.h"
#include "model/invoices/tests/HLEInvoiceTestCompany.h"
#include "model/invoices/tests/HLEInvoiceValidator.h"

#include "core/HLDateTime.h"
#include "core/qdFuncsNumbers.h"
#include "data/HLConfigSys.h"
#include "funcs/HLFuncsUserContext.h"
#include "platform/HLFolders.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <map>
#include <string>

namespace hl::test::einvoiceexport {

using patchlevel::Id;

// The rows SetUp creates; tests that need further invoices take the Ids from 11 upwards.
const std::string kInvoice = Id(10);
const std::string kClient = Id(20);
const std::string kContact = Id(21);

// Turns a literal into money, so that comparisons are exact on the stored decimals and not on
// doubles.
Currency M(double v) {
    return Currency::FromDouble(v);
}

// GoogleTest builds a new fixture object for each test, so changes a test makes to the settings in
// s do not reach the next one.
class EInvoiceExport : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        // The base class can skip or fail when there is no usable database; going on would run
        // inserts without one.
        if (IsSkipped() || HasFatalFailure()) return;
        fUser.UserNr = Id(1);
        fTemp = std::make_unique<TempDir>("hlxr");
        fFolders.FTemp = fTemp->Path();
        // The folders are set globally by pointer to a member of this fixture, which is why
        // TearDown has to take the pointer back.
        HLSetFolders(&fFolders);
        einvoice::SetSampleCompany(s);
        // The client gets an empty VAT identifier, so a buyer starts as a domestic one without an
        // ID until SetBuyerVat changes the contact.
        TDataBuilder(C()).Client().Key(kClient).Name("Kunde AG").Number(4711).Set("vatid", "").Insert();
        TDataBuilder(C())
            .Contact(kClient)
            .Key(kContact)
            .Name("Max Kunde")
            .Set({{"description", "Einkauf"},
                  {"address1", "Marktplatz 5"},
                  {"city", "München"},
                  {"zip", "80331"},
                  {"country", "Deutschland"},
                  {"email1", "einkauf@kunde.example"},
                  {"phone1", "+49 89 555"}})
            .Insert();
        // The invoice has no lines yet; each test adds those it needs with AddLines.
        AddInvoice(kInvoice, "RE-0042", 2);
    }
    void TearDown() override {
        // Cleared before the base class shuts down and before fFolders is destroyed, so no later
        // code meets a dangling pointer.
        HLSetFolders(nullptr);
        PatchlevelDatabase::TearDown();
    }
    static THLDBParams P(std::initializer_list<std::pair<const char*, Variant>> values) {
        THLDBParams p;
        for (const auto& [name, value] : values) p.Add(name, value);
        return p;
    }
    // Stores the head alone. The end of the invoice period is left out on purpose of the model
    // test, which expects the start to be used in its place, and no totals are set here.
    void AddInvoice(const std::string& nr, const std::string& number, int version, bool hasvat = true,
                    double discount = 0) {
        TDataBuilder(C())
            .Invoice(kClient)
            .Key(nr)
            .Set({{"contact_nr", kContact}, {"invoicenumber", number}, {"ordernumber", "PO-1"}})
            .Date("invoicedate", EncodeDate(2026, 3, 2))
            .Date("date_due", EncodeDate(2026, 3, 16))
            .Date("date_invoiceperiod_start", EncodeDate(2026, 2, 1))
            .Set({{"xrechnungversion", version},
                  {"hasvat", hasvat ? 1 : 0},
                  {"discountpercentage", discount},
                  {"paymentterms", "Zahlbar in 14 Tagen"}})
            .Insert();
    }
    // Runs the lines through HLRecalcGroupSum with default settings, so they are stored with
    // totals, VAT and positions as a saved list would have them. The discount has to be the one
    // given to AddInvoice, since the head is not read here.
    void AddLines(const std::string& invoiceNr, std::vector<TInvoiceItemRec> rows, double discount = 0) {
        THLItemList list;
        list.Rows = std::move(rows);
        list.DiscountPercentage = discount;
        HLRecalcGroupSum(list, {}, true);
        ASSERT_TRUE(HLPostItems(*C(), fUser, list, invoiceNr));
    }
    // Unless told otherwise, a line is billed in hours at 19 percent.
    static TInvoiceItemRec Line(const char* text, double price, double quantity, double vat = 19,
                                const char* unit = kHLItemUnitHoursNr) {
        TInvoiceItemRec r;
        r.invoiceitemname = text;
        r.price = M(price);
        r.quantity = quantity;
        r.vatpercentage = vat;
        r.itemunit_nr = unit;
        return r;
    }
    // For rows that carry no price, such as titles and subtotals.
    static TInvoiceItemRec Kind(THLInvoiceItemType type, const char* text) {
        TInvoiceItemRec r;
        r.itemtype = type;
        r.invoiceitemname = text;
        return r;
    }
    void SetBuyerVat(const std::string& vat, const std::string& country) {
        // There is no where clause: it changes all contacts, which is enough because the fixture
        // creates a single buyer.
        Exec("update contacts set vatid = :v, country = :c", P({{"v", Variant(vat)}, {"c", Variant(country)}}));
    }
    THLEInvoice Build(const std::string& nr = kInvoice) {
        THLEInvoice m;
        // EXPECT does not stop the test, so after a failure the caller goes on with whatever the
        // model holds.
        EXPECT_TRUE(HLBuildEInvoice(*C(), s, nr, m));
        return m;
    }

    THLUserContext fUser;
    TSysConfiguration s;
    std::unique_ptr<TempDir> fTemp;
    THLFakeFolders fFolders;
};

// Follows one invoice from its rows to the model: what is taken over, what gets a default, and how
// lines are numbered.
TEST_P(EInvoiceExport, ModelFromTheStoredInvoice) {
    // Mixes a title, a subtotal, two VAT rates and three units, so that the three real lines have
    // to be picked out. The last one is 42 times 0.30, hence the 12.60 expected below.
    AddLines(kInvoice, {Kind(hliiElementTitle, "Leistungen"), Line("Beratung", 100, 2),
                        Line("Buch", 20, 1, 7, kHLItemUnitPieceNr), Kind(hliiElementSubTotal, ""),
                        Line("Anfahrt", 0.3, 42, 19, "{00486995-FF3F-4BE2-8825-F28362A7EFF0}")});
    const THLEInvoice m = Build();
    EXPECT_EQ(m.InvoiceNumber, "RE-0042");
    EXPECT_EQ(m.InvoiceTypeCode, 380);
    EXPECT_EQ(m.CurrencyCode, "EUR");
    EXPECT_EQ(m.BuyerReference, "0") << "no Leitweg-ID";
    EXPECT_EQ(m.PeriodEnd, m.PeriodStart) << "no end of the period: its start";
    EXPECT_EQ(m.Seller.CountryCode, "DE");
    EXPECT_EQ(m.Buyer.CountryCode, "DE");
    EXPECT_EQ(m.Buyer.CompanyID, "") << "the customer number is no legal registration identifier";
    EXPECT_EQ(m.PaymentMeansCode, 58);
    EXPECT_EQ(m.PaymentID, "Rechnungsnummer: RE-0042");
    ASSERT_EQ(m.Lines.size(), 3u) << "headings and subtotals are no lines";
    EXPECT_EQ(m.Lines[0].UnitCode, "HUR");
    EXPECT_EQ(m.Lines[1].UnitCode, "H87");
    EXPECT_EQ(m.Lines[2].UnitCode, "KMT");
    EXPECT_EQ(m.Lines[0].TaxCategory, "S");
    EXPECT_DOUBLE_EQ(m.Lines[1].TaxPercent, 7);
    EXPECT_EQ(m.Lines[2].LineAmount, M(12.6));
    const THLEInvoiceSums sums = HLEInvoiceSums(m);
    ASSERT_EQ(sums.Subtotals.size(), 2u);
    // The breakdown is ordered by rate, so 7 percent comes before 19.
    EXPECT_DOUBLE_EQ(sums.Subtotals[0].Percent, 7);

    // The rows stay as stored; only the setting changes before the model is built again.
    s.invoice_roundmode = hlivrmRoundTotal;
    const THLEInvoice total = Build();
    EXPECT_DOUBLE_EQ(total.Lines[1].TaxPercent, 7) << "round mode total: each line keeps its own rate";

    // The line numbers are the printed positions: the heading and the subtotal take none.
    std::vector<std::string> ids;
    for (const THLEInvoiceLine& l : m.Lines) ids.push_back(l.ID);
    EXPECT_EQ(ids, (std::vector<std::string>{"1", "2", "3"}));
    // A deduction is no printed position: it takes the number before it with a suffix.
    AddInvoice(Id(12), "RE-0044", 3);
    TInvoiceItemRec partial = Line("Abschlag RE-0040", -500, 1);
    partial.itemtype = hliiElementPartialPayment;
    // The title takes no number, the project line is 1, the deduction after it 1.1, and the next
    // line goes on with 2.
    AddLines(Id(12), {Kind(hliiElementTitle, "Leistungen"), Line("Projekt", 90, 20), partial, Line("Reise", 50, 1)});
    ids.clear();
    for (const THLEInvoiceLine& l : Build(Id(12)).Lines) ids.push_back(l.ID);
    EXPECT_EQ(ids, (std::vector<std::string>{"1", "1.1", "2"}));
}

// The category of an invoice that charges no VAT comes from the VAT identifiers; one that charges VAT states it,
// whoever the buyer is (the dialog asked before it was saved so).
TEST_P(EInvoiceExport, TaxCategoriesFromTheVatIds) {
    AddLines(kInvoice, {Line("Beratung", 100, 1)});
    struct TCase {
        const char* BuyerVat;
        const char* Country;
        bool HasVat;
        const char* Category;
    };
    // The same four buyers run twice. Without VAT the category depends on the identifier: AE for a
    // buyer in another EU country, G for one outside the EU, E for a domestic one or none at all.
    // With VAT it is S for all four.
    for (const TCase& c :
         {TCase{"ATU12345678", "Österreich", false, "AE"}, TCase{"CHE123456789", "Schweiz", false, "G"},
          TCase{"DE999999999", "Deutschland", false, "E"}, TCase{"", "Deutschland", false, "E"},
          TCase{"ATU12345678", "Österreich", true, "S"}, TCase{"CHE123456789", "Schweiz", true, "S"},
          TCase{"DE999999999", "Deutschland", true, "S"}, TCase{"", "Deutschland", true, "S"}}) {
        SCOPED_TRACE(std::string(c.BuyerVat) + (c.HasVat ? " with VAT" : " without VAT"));
        SetBuyerVat(c.BuyerVat, c.Country);
        // Total and VAT are written to fit the single line of 100.00, 19.00 or nothing, because
        // AgreesWithStored compares them with the breakdown.
        Exec("update invoices set hasvat = :h, total = 100, vat = :v",
             P({{"h", Variant(c.HasVat ? 1 : 0)}, {"v", Variant(c.HasVat ? 19 : 0)}}));
        const THLEInvoice m = Build();
        EXPECT_EQ(m.Lines[0].TaxCategory, c.Category);
        const THLEInvoiceSums sums = HLEInvoiceSums(m);
        EXPECT_EQ(sums.TaxTotal, M(c.HasVat ? 19 : 0));
        EXPECT_TRUE(sums.AgreesWithStored);
        EXPECT_EQ(HLInvoiceIsReverseCharge(*C(), s, kInvoice), std::string(c.Category) == "AE");
    }
    // The VAT of a reverse-charge invoice as stored (a printed 19 %) and a breakdown of none do not agree: no file.
    SetBuyerVat("ATU12345678", "Österreich");
    // Now the head says no VAT but stores 19.00, so the breakdown of 0 cannot match it.
    Exec("update invoices set hasvat = 0, total = 100, vat = 19");
    EXPECT_FALSE(HLEInvoiceSums(Build()).AgreesWithStored);
    // Emptied so that the message checked below can only come from this export.
    fDialogs->Shown.clear();
    EXPECT_EQ(ExportEInvoice(*C(), s, kInvoice), "");
    ASSERT_FALSE(fDialogs->Shown.empty());
    EXPECT_NE(fDialogs->Shown.back().Text.find("weichen von den gespeicherten Beträgen"), std::string::npos)
        << fDialogs->Shown.back().Text;
}

// The list is compared as a whole, so a changed order fails just as a missing field does.
TEST_P(EInvoiceExport, MandatoryFieldsInTheirOrder) {
    // Default settings without the sample company, which makes the fields of the own company show
    // up as missing.
    TSysConfiguration empty;
    // A country name that is not recognised is reported like an empty one, next to the missing
    // e-mail address.
    Exec("update contacts set email1 = null, country = 'Atlantis'");
    Exec("update invoices set ordernumber = null");
    bool found = false;
    const std::vector<std::string> missing = HLEInvoiceMissingFields(*C(), empty, kInvoice, &found);
    ASSERT_TRUE(found);
    const std::vector<std::string> expected = {"Eigene Firma: Umsatzst.ID",
                                               "Eigene Firma: IBAN",
                                               "Eigene Firma: BIC",
                                               "Eigene Firma: Firmenname",
                                               "Eigene Firma: Strasse",
                                               "Eigene Firma: Ort",
                                               "Eigene Firma: PLZ",
                                               "Eigene Firma: Land",
                                               "Eigene Firma: Kontaktname",
                                               "Eigene Firma: Telefon",
                                               "Eigene Firma: E-Mail",
                                               "Kunde: Land",
                                               "Kunde: E-Mail",
                                               "Rechnung: Bestellnummer"};
    EXPECT_EQ(missing, expected);
    EXPECT_EQ(HLEInvoiceMissingFieldsQuestion({"A: B", "C: D"}),
              "Folgende Felder müssen gefüllt sein um eine korrekte XRechnung erstellen zu können:\r\n\r\nA: B\r\nC: "
              "D\r\n\r\nWollen Sie trotzdem fortfahren?");
    // An unknown invoice also gives an empty list; the found flag is what tells it from a complete
    // one.
    EXPECT_TRUE(HLEInvoiceMissingFields(*C(), s, Id(999), &found).empty());
    EXPECT_FALSE(found);
    EXPECT_FALSE(CheckEInvoiceMandatoryFields(*C(), empty, kInvoice, false));
}

TEST_P(EInvoiceExport, ExportWritesAPrivateFile) {
    AddLines(kInvoice, {Line("Beratung", 100, 1)});
    const std::string path = ExportEInvoice(*C(), s, kInvoice);
    ASSERT_FALSE(path.empty());
    const std::string name = std::filesystem::path(path).filename().string();
    EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::path(fTemp->Path()));
    EXPECT_EQ(name, "XRechnung_RE-0042.xml");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The file may be read and written by its owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_NE(ReadFile(path).find("<cbc:ID>RE-0042</cbc:ID>"), std::string::npos);
    const std::string second = ExportEInvoice(*C(), s, kInvoice);
    EXPECT_EQ(std::filesystem::path(second).filename(), "XRechnung_RE-0042_2.xml") << "the first name is taken";
    // Two exports of an unchanged invoice give the same bytes, so nothing in the file depends on
    // the moment of writing.
    EXPECT_EQ(ReadFile(path), ReadFile(second));
    std::filesystem::remove(path);
    std::filesystem::remove(second);

    // With a path chosen by the caller, the invoice number is added to the name and the extension
    // becomes .xml.
    const std::string chosen = ExportEInvoice(*C(), s, kInvoice, *fTemp / "Rechnung.pdf");
    EXPECT_EQ(chosen, *fTemp / "Rechnung_RE-0042.xml");
    EXPECT_TRUE(std::filesystem::exists(chosen));

    // Separators in the invoice number must not carry the file out of the temporary folder.
    Exec("update invoices set invoicenumber = '../../x'");
    const std::string odd = ExportEInvoice(*C(), s, kInvoice);
    EXPECT_EQ(std::filesystem::path(odd).parent_path(), std::filesystem::path(fTemp->Path()));

    // Version 0 gets a message and no file; an empty and an unknown invoice number below also
    // yield an empty path.
    Exec("update invoices set xrechnungversion = 0");
    EXPECT_EQ(ExportEInvoice(*C(), s, kInvoice), "");
    ASSERT_FALSE(fDialogs->Shown.empty());
    EXPECT_NE(fDialogs->Shown.back().Text.find("1.2.2 ist veraltet"), std::string::npos);
    EXPECT_EQ(ExportEInvoice(*C(), s, ""), "");
    EXPECT_EQ(ExportEInvoice(*C(), s, Id(999)), "");
}

// Invoices made through the dialog's own rounding: the e-invoice states the net, VAT and payable amount the
// invoice stored (and prints and asks by its payment code), its lines the stored unit prices and line discounts.
TEST_P(EInvoiceExport, TheEInvoiceStatesTheStoredTotals) {
    // One invoice as typed into the dialog, with the net and VAT that must come out of it.
    struct TCase {
        const char* Name;
        std::vector<einvoice::TDialogLine> Lines;
        double Discount;
        bool HasVat;
        double Net, Vat; // as stored: after the invoice discount
    };
    // A line is price, quantity, VAT rate and line discount in percent. In the mixed case the nets
    // are 623.85 at 19 percent and 84.84 at 7; less 3 percent, 605.13 and 82.29 remain, which
    // makes 687.42, with VAT of 114.97 and 5.76 making 120.73. With four-decimal prices, 7 times
    // 1.1157 is 7.81 and 3 times 2.3367 is 7.01, together 14.82.
    const std::vector<TCase> cases = {
        // 10 x 0,08 of the lines, but 0,77 on the rate's net
        {"TenLinesAtSevenPercent", std::vector<einvoice::TDialogLine>(10, {1.10, 1, 7, 0}), 0, true, 11, 0.77},
        {"TwoRatesWithDiscount", {{10.07, 1, 19, 0}, {12.35, 1, 7, 0}}, 10, true, 20.17, 2.50},
        {"MixedRatesWithDiscount",
         {{120, 3.5, 19, 0}, {24.95, 3, 7, 0}, {0.30, 42, 19, 0}, {85, 2.25, 19, 0}, {9.99, 1, 7, 0}},
         3,
         true,
         687.42,
         120.73},
        {"LineDiscount", {{249.90, 3, 19, 10}}, 0, true, 674.73, 128.20},
        {"FourDecimalPrices", {{1.1157, 7, 19, 0}, {2.3367, 3, 19, 0}}, 0, true, 14.82, 2.82},
        {"WithoutVat", {{80, 8, 0, 0}}, 0, false, 640, 0},
    };
    // Keeps the invoice keys by case name, because some of these invoices are looked at again
    // after the loop.
    std::map<std::string, std::string> made;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const THLInvoiceData saved =
            einvoice::SaveThroughTheDialog(*C(), fUser, s, kClient, kContact, c.Lines, [&](THLInvoiceEdit& e) {
                e.Record().hasvat = c.HasVat;
                e.Record().discountpercentage = c.Discount;
            });
        const std::string nr = saved.invoice_nr;
        made[c.Name] = nr;
        // The stored figures are checked first, so a mismatch further down points to the e-invoice
        // and not to the dialog's totals.
        EXPECT_EQ(saved.total, M(c.Net));
        EXPECT_EQ(saved.vat, M(c.Vat));
        const THLEInvoice m = Build(nr);
        const THLEInvoiceSums sums = HLEInvoiceSums(m);
        EXPECT_EQ(sums.TaxExclusive, M(c.Net));
        EXPECT_EQ(sums.TaxTotal, M(c.Vat));
        EXPECT_EQ(sums.Payable, M(c.Net + c.Vat));
        const std::string xml = HLEInvoiceXML(m, hlxv3_x);
        char payable[64];
        // The payable amount is also looked for in the XML text, since the model could be right
        // while the writer formats it wrongly.
        std::snprintf(payable, sizeof payable, "<cbc:PayableAmount currencyID=\"EUR\">%.2f</cbc:PayableAmount>",
                      c.Net + c.Vat);
        EXPECT_NE(xml.find(payable), std::string::npos) << xml;
        // Every line: quantity times price, less its discount, is its amount.
        for (const THLEInvoiceLine& l : m.Lines)
            EXPECT_EQ(RoundCurrency(2, l.NetPriceAmount * l.Quantity) - l.AllowanceAmount, l.LineAmount);
    }
    const THLEInvoice discounted = Build(made["LineDiscount"]);
    EXPECT_DOUBLE_EQ(discounted.Lines[0].AllowancePercent, 10);
    // 3 times 249.90 is 749.70, and 10 percent of that is 74.97, which leaves the 674.73 of the
    // table.
    EXPECT_EQ(discounted.Lines[0].AllowanceAmount, M(74.97));
    EXPECT_EQ(Build(made["FourDecimalPrices"]).Lines[0].NetPriceAmount, M(1.1157)) << "the price as entered";

    // An invoice stored under the earlier rounding (the sum of the lines' VAT) keeps its figures; a stored VAT
    // that differs by more than rounding does not change the breakdown, and no e-invoice is written of it.
    const std::string older = made["TenLinesAtSevenPercent"];
    // 0.80 is ten times the 0.08 of a single line, 0.03 more than the 0.77 on the rate's net; a
    // gap that small is accepted and the stored figure is stated.
    Exec("update invoices set vat = :v where invoice_nr = :nr", P({{"v", Variant(M(0.80))}, {"nr", Variant(older)}}));
    EXPECT_EQ(HLEInvoiceSums(Build(older)).TaxTotal, M(0.80));
    EXPECT_EQ(HLEInvoiceSums(Build(older)).Payable, M(11.80));
    // 5.00 is far beyond rounding, so the sums go back to the computed 0.77 and the export gives
    // no file.
    Exec("update invoices set vat = :v where invoice_nr = :nr", P({{"v", Variant(M(5))}, {"nr", Variant(older)}}));
    EXPECT_EQ(HLEInvoiceSums(Build(older)).TaxTotal, M(0.77));
    EXPECT_FALSE(HLEInvoiceSums(Build(older)).AgreesWithStored) << "a difference the export refuses";
    EXPECT_EQ(ExportEInvoice(*C(), s, older), "");
}

// Writes a set of different invoices in both syntaxes and lets the external schema and rule checks
// judge them.
TEST_P(EInvoiceExport, InvoicesFromTheDatabasePassTheRules) {
    const std::string missing = einvoice::MissingValidation();
    // The validation tools are optional on a machine; without them the test is skipped and names
    // what is missing.
    if (!missing.empty()) GTEST_SKIP() << "e-invoice validation skipped: " << missing;
    AddLines(kInvoice, {Line("Beratung", 100, 2), Line("Buch", 24.95, 3, 7, kHLItemUnitPieceNr)});
    // The set covers two rates, an invoice discount of 3.3 percent, a deduction, a credit note and
    // an invoice without VAT. The discount is given to the head and to the lines, because both
    // have to agree.
    AddInvoice(Id(11), "RE-0043", 3, true, 3.3);
    AddLines(Id(11), {Line("Beratung", 1.17, 1), Line("Buch", 9.99, 1, 7, kHLItemUnitPieceNr)}, 3.3);
    AddInvoice(Id(12), "RE-0044", 1);
    TInvoiceItemRec partial = Line("Abschlag RE-0040", -500, 1);
    partial.itemtype = hliiElementPartialPayment;
    AddLines(Id(12), {Line("Projekt", 90, 20), partial});
    AddInvoice(Id(13), "GS-0045", 2);
    // A total of -180.00 is what turns this one into a credit note, type 381 in the loop below.
    AddLines(Id(13), {Line("Gutschrift", -120, 1.5)});
    AddInvoice(Id(14), "RE-0046", 3, false);
    AddLines(Id(14), {Line("Schulung", 80, 8, 0)});
    const std::filesystem::path ubl = std::filesystem::path(fTemp->Path()) / "ubl";
    const std::filesystem::path cii = std::filesystem::path(fTemp->Path()) / "cii";
    std::filesystem::create_directories(ubl);
    std::filesystem::create_directories(cii);
    std::vector<std::filesystem::path> ciiFiles;
    for (int n : {10, 11, 12, 13, 14}) {
        const THLEInvoice m = Build(Id(n));
        if (n == 13) {
            EXPECT_EQ(m.InvoiceTypeCode, 381);
        }
        // Odd numbers are written in the 2.x version and even ones in 3.x, so one run covers both;
        // the other syntax is written for each invoice as well.
        WriteFile((ubl / (std::to_string(n) + ".xml")).string(), HLEInvoiceXML(m, n % 2 ? hlxv2_x : hlxv3_x));
        ciiFiles.push_back(cii / (std::to_string(n) + ".xml"));
        WriteFile(ciiFiles.back().string(), HLEInvoiceXML(m, hlxvZugferd));
    }
    // Done after the loop, since it changes the first invoice, whose files with VAT are already
    // written. The same invoice then serves as a reverse-charge and as an export case, in the ubl
    // folder alone.
    Exec("update invoices set hasvat = 0 where invoice_nr = :nr", P({{"nr", Variant(kInvoice)}}));
    SetBuyerVat("ATU12345678", "Österreich");
    WriteFile((ubl / "rc.xml").string(), HLEInvoiceXML(Build(), hlxv3_x));
    SetBuyerVat("CHE123456789", "Schweiz");
    WriteFile((ubl / "export.xml").string(), HLEInvoiceXML(Build(), hlxv3_x));
    // The schema check takes a list of files, while the rule runs below take a folder and
    // therefore include rc.xml and export.xml.
    EXPECT_EQ(einvoice::SchemaErrors(ciiFiles, std::filesystem::path(fTemp->Path()) / "xmllint.log"), "");
    const auto u = einvoice::RunXRechnungRules(ubl, std::filesystem::path(fTemp->Path()) / "ubl-r");
    EXPECT_TRUE(u.empty()) << einvoice::Describe(u);
    const auto c = einvoice::RunRules(einvoice::CIIRules(), cii, std::filesystem::path(fTemp->Path()) / "cii-r");
    EXPECT_TRUE(c.empty()) << einvoice::Describe(c);
}

} // namespace hl::test::einvoiceexport
