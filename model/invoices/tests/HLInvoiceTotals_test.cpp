// The totals of invoice and quote line lists: line totals in both rounding modes, subtotals, discounts and
// surcharges, the summary rows and their captions, Swiss rounding, numbering and order.
#include "model/invoices/HLInvoiceTotals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hl {
namespace {

// Expected amounts become Currency before they are compared, so that the comparison is exact and
// does not meet the binary remainders of a double.
Currency M(double v) {
    return Currency::FromDouble(v);
}

TInvoiceItemRec Line(double price, double quantity, double vat = 19, double discountPercent = 0,
                     double discountPrice = 0) {
    TInvoiceItemRec r;
    // The last part of the key is built from price and quantity: 10 x 100 + 3 added to the base
    // gives 100000001003. Lines with the same price and quantity therefore share a key, as in the
    // case with ten equal lines.
    r.invoiceitem_nr = "{00000000-0000-0000-0000-" +
                       std::to_string(100000000000 + static_cast<long long>(price * 100 + quantity)) + "}";
    r.price = M(price);
    r.quantity = quantity;
    r.vatpercentage = vat;
    r.discountpercentage = discountPercent;
    r.discountprice = M(discountPrice);
    return r;
}
// A row of another kind, such as a heading, a text or a subtotal. Price and quantity stay at their
// defaults.
TInvoiceItemRec Kind(THLInvoiceItemType type, std::string text = "") {
    TInvoiceItemRec r;
    r.itemtype = type;
    r.invoiceitemname = std::move(text);
    return r;
}
// The row stays in the list with its mark set. The tests use it to show that such a row adds
// nothing to sums, subtotals or numbers.
TInvoiceItemRec Deleted(TInvoiceItemRec r) {
    r.nodedeleted = true;
    return r;
}
TInvoiceItemRec Unit(TInvoiceItemRec r, const char* unit) {
    r.itemunit_nr = unit;
    return r;
}
// A row billed by time. The quantity passed is 0 because the recalculation takes it from the
// minutes: 95 minutes are 1.58 hours, and 1.58 x 60 gives the 94.80 of the case table.
TInvoiceItemRec Period(int minutes, double pricePerHour) {
    TInvoiceItemRec r = Line(pricePerHour, 0);
    r.catalogitem_nr = kHLBillingPeriodCatalogitemNr;
    r.daterange_minutesneeded = minutes;
    return r;
}

// One input list with its expected results. The table fills this by position, so the order of the
// fields must stay the order of the columns; a field added in the middle shifts every value after
// it.
struct TTotalsCase {
    const char* Name;
    bool Quote;
    THLInvoiceRoundMode Mode;
    std::vector<TInvoiceItemRec> Rows;
    double Discount = 0;
    bool ShowVAT = true;
    THLInvoiceOutputType Output = hliotPrint;
    double Prepaid = 0;
    // expected
    std::vector<double> LineTotals; // total of each input row, in input order
    // Must have as many entries as LineTotals. CaseTable checks only the length of LineTotals and
    // then reads both with the same index.
    std::vector<double> LineVats;
    // TotalPrice is the net before the invoice discount, while TotalVAT and GrandTotal come after
    // it. With 100 net and 10 % discount they are 100, 17.10 and 107.10.
    double TotalPrice, TotalVAT, TotalDiscountPrice, GrandTotal;
    std::vector<std::string> Captions; // the summary rows' captions from the bottom block, in order
};

// A payment already asked for, given as a negative price. It is summed like an ordinary line: 100
// - 40 = 60 net, with 19 - 7.60 = 11.40 VAT.
TInvoiceItemRec PartialPayment(double price) {
    TInvoiceItemRec r = Line(price, 1, 19);
    r.itemtype = hliiElementPartialPayment;
    return r;
}

// The VAT caption without a rate, expected when rounding line by line and also when lines of
// different rates are rounded on the total.
const std::vector<std::string> kPlain = {"Summe:", "MwSt.", "Gesamt:"};
const std::vector<std::string> kRoundTotal = {"Summe:", "MwSt. (19%):", "Gesamt:"};
const std::vector<std::string> kRoundTotal7 = {"Summe:", "MwSt. (7%):", "Gesamt:"};
// An invoice discount puts two rows between the net sum and the VAT: the discount itself and the
// sum after it. A surcharge uses the same two rows with other captions.
std::vector<std::string> WithDiscount(const char* discount, const char* sum) {
    return {"Summe:", discount, sum, "MwSt.", "Gesamt:"};
}

// For a line, the fixed discount comes off the unit price first and the percentage after it.
// Line(10, 3, 19, 10, 1) gives (10 - 1) x 3 = 27, less 10 % = 24.30. Taking the percentage first
// would give 24.00.
std::vector<TTotalsCase> Cases() {
    // The discount is rounded to cents before VAT is taken. For 1.17 at 3 % it is 0.0351, so 0.04;
    // VAT is 19 % of 1.13, so 0.21; the grand total is 1.17 - 0.04 + 0.21 = 1.34.
    const bool Q = true, I = false;
    // Rounding each line turns 4.617 VAT into 4.62 on the line itself. Rounding the total leaves
    // 4.617 on the line and rounds only the sum.
    const THLInvoiceRoundMode Each = hlivrmRoundItems, Total = hlivrmRoundTotal;
    // clang-format off
    return {
        // name, quote, mode, rows, discount, show VAT, output, prepaid, line totals, line VAT, net, VAT, discount, grand total, captions
        {"LineWithUnitAndPercentDiscount", I, Each, {Line(10, 3, 19, 10, 1)}, 0, true, hliotPrint, 0, {24.30}, {4.62}, 24.30, 4.62, 0, 28.92, kPlain},
        {"QuoteRoundTotalKeepsFourDecimals", Q, Total, {Line(10, 3, 19, 10, 1)}, 0, true, hliotPrint, 0, {24.30}, {4.617}, 24.30, 4.62, 0, 28.92, kRoundTotal},
        // Rounded on the total, every line keeps its own rate; the VAT row names the rate where there is one.
        {"InvoiceRoundTotalKeepsLineRates", I, Total, {Line(100, 1, 7), Line(0.5, 1, 7)}, 0, true, hliotPrint, 0, {100, 0.5}, {7, 0.035}, 100.5, 7.04, 0, 107.54, kRoundTotal7},
        {"QuoteRoundTotalKeepsLineRates", Q, Total, {Line(100, 1, 7), Line(0.5, 1, 7)}, 0, true, hliotPrint, 0, {100, 0.5}, {7, 0.035}, 100.5, 7.04, 0, 107.54, kRoundTotal7},
        // 7 % and 19 % lines: each rate's VAT on its net, rounded once (7,04 + 0,10), not all at the default rate.
        {"InvoiceRoundTotalTwoRates", I, Total, {Line(100, 1, 7), Line(0.5, 1, 7), Line(0.5, 1, 19)}, 0, true, hliotPrint, 0, {100, 0.5, 0.5}, {7, 0.035, 0.095}, 101, 7.14, 0, 108.14, kPlain},
        {"LineDiscountHeldAtFourDecimals", I, Each, {Line(9.99, 1, 0, 3.3)}, 0, true, hliotPrint, 0, {9.6603}, {0}, 9.66, 0, 0, 9.66, kPlain},
        {"PercentUnitCountsHundredths", Q, Each, {Unit(Line(200, 5, 0), kHLItemUnitPercentNr)}, 0, true, hliotPrint, 0, {10}, {0}, 10, 0, 0, 10, kPlain},
        {"BillingPeriodBillsRoundedHours", I, Each, {Period(95, 60)}, 0, true, hliotPrint, 0, {94.80}, {18.01}, 94.80, 18.01, 0, 112.81, kPlain},
        {"WithoutVatNoVatRow", I, Each, {Line(10, 1)}, 0, false, hliotPrint, 0, {10}, {0}, 10, 0, 0, 10, {"Summe:", "Gesamt:"}},
        {"InvoiceDiscount", I, Each, {Line(100, 1)}, 10, true, hliotPrint, 0, {100}, {19}, 100, 17.10, 10, 107.10, WithDiscount("Rabatt% (10%):", "Rabattierte Summe")},
        {"QuoteDiscount", Q, Each, {Line(100, 1)}, 10, true, hliotPrint, 0, {100}, {19}, 100, 17.10, 10, 107.10, WithDiscount("Rabatt% (10%):", "Rabattierte Summe")},
        {"Surcharge", I, Each, {Line(100, 1, 0)}, -5, true, hliotPrint, 0, {100}, {0}, 100, 0, -5, 105, WithDiscount("Zuschlag% (5%):", "Summe mit Zuschlag")},
        {"DiscountPercentIsNoExponent", Q, Each, {Line(100, 1, 0)}, 12.5, true, hliotPrint, 0, {100}, {0}, 100, 0, 12.5, 87.5, WithDiscount("Rabatt% (12,5%):", "Rabattierte Summe")},
        // A discount on a small sum: net, discount and VAT in cents add up to the grand total.
        {"DiscountTotalsInCents", I, Each, {Line(1.17, 1)}, 3, true, hliotPrint, 0, {1.17}, {0.22}, 1.17, 0.21, 0.04, 1.34, WithDiscount("Rabatt% (3%):", "Rabattierte Summe")},
        {"SubtotalAfterHeading", I, Each, {Kind(hliiElementTitle, "Material"), Line(10, 1, 0), Line(5, 1, 0), Kind(hliiElementSubTotal), Kind(hliiElementSubTotal)}, 0, true, hliotPrint, 0, {0, 10, 5, 15, 0}, {0, 0, 0, 0, 0}, 15, 0, 0, 15, kPlain},
        {"DeletedRowsCountNowhere", Q, Each, {Line(10, 1, 0), Deleted(Kind(hliiElementTitle, "X")), Deleted(Line(50, 1, 0)), Kind(hliiElementSubTotal)}, 0, true, hliotPrint, 0, {10, 0, 0, 10}, {0, 0, 0, 0}, 10, 0, 0, 10, kPlain},
        // A QR bill keeps net and VAT in cents (basis x rate); only the amount to pay is rounded (HLInvoicePayable).
        {"SwissBillKeepsCents", I, Each, {Line(93.64, 1, 8.1)}, 0, true, hliotSwissInvoice, 0, {93.64}, {7.58}, 93.64, 7.58, 0, 101.22, kPlain},
        {"PrepaidIsDeducted", I, Each, {Line(100, 1, 0)}, 0, true, hliotPrint, 30, {100}, {0}, 100, 0, 0, 70, {"Summe:", "MwSt.", "Vorauszahlungen", "Gesamt:"}},
        // The VAT per rate on the rate's net, not the sum of the lines' rounded VAT (10 x 0,08).
        {"VatPerRateNotSummedFromLines", I, Each, std::vector<TInvoiceItemRec>(10, Line(1.10, 1, 7)), 0, true, hliotPrint, 0, std::vector<double>(10, 1.10), std::vector<double>(10, 0.08), 11, 0.77, 0, 11.77, kPlain},
        // The discount of each rate in cents (1,01 + 1,24, not 2,24 on the sum), the VAT on the rate's net after it
        // (9,06 at 19 % and 11,11 at 7 %: 1,72 + 0,78).
        {"DiscountAndVatPerRate", I, Each, {Line(10.07, 1, 19), Line(12.35, 1, 7)}, 10, true, hliotPrint, 0, {10.07, 12.35}, {1.91, 0.86}, 22.42, 2.50, 2.25, 22.67, WithDiscount("Rabatt% (10%):", "Rabattierte Summe")},
        {"PartialPaymentSummedOnInvoices", I, Each, {Line(100, 1, 19), PartialPayment(-40)}, 0, true, hliotPrint, 0, {100, -40}, {19, -7.6}, 60, 11.40, 0, 71.40, kPlain},
    };
    // clang-format on
}

// Leaves out the summary rows that the recalculation adds. The pointers lead into list.Rows, so
// they hold only until rows are added, removed or sorted; call this again after each
// recalculation.
std::vector<const TInvoiceItemRec*> Items(const THLItemList& list) {
    std::vector<const TInvoiceItemRec*> out;
    for (const TInvoiceItemRec& r : list.Rows)
        if (r.Nodetype == ntiiInvoiceItem) out.push_back(&r);
    return out;
}

TEST(InvoiceTotals, CaseTable) {
    for (const TTotalsCase& c : Cases()) {
        SCOPED_TRACE(c.Name);
        THLItemList list;
        list.IsQuote = c.Quote;
        list.Rows = c.Rows;
        // Positions count from 1 in input order, so that item i can be compared with the expected
        // value i after the recalculation.
        for (size_t i = 0; i < list.Rows.size(); ++i) list.Rows[i].orderpos_intern = static_cast<int>(i + 1);
        list.DiscountPercentage = c.Discount;
        list.ShowVAT = c.ShowVAT;
        list.invoiceoutputtype = c.Output;
        list.InvoicePaymentPrepaid = M(c.Prepaid);
        THLItemTotalsSettings s;
        s.RoundMode = c.Mode;
        HLRecalcGroupSum(list, s, true);
        const auto items = Items(list);
        // Ends the test on a different length, because the loop below indexes the expected values
        // by the items found.
        ASSERT_EQ(items.size(), c.LineTotals.size());
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i]->total, M(c.LineTotals[i])) << "line " << i;
            EXPECT_EQ(items[i]->vat, M(c.LineVats[i])) << "line " << i;
        }
        EXPECT_EQ(list.Totals.TotalPrice, M(c.TotalPrice));
        EXPECT_EQ(list.Totals.TotalVAT, M(c.TotalVAT));
        EXPECT_EQ(list.Totals.TotalDiscountPrice, M(c.TotalDiscountPrice));
        EXPECT_EQ(list.FindByNodeType(ntiiFooterTotal)->total, M(c.GrandTotal));
        // The captions are collected in list order, so the comparison checks the order of the
        // summary rows as well as their texts, and that there is no extra one.
        std::vector<std::string> captions;
        for (const TInvoiceItemRec& r : list.Rows)
            if (r.IsSummaryRow()) captions.push_back(r.nodetext);
        EXPECT_EQ(captions, c.Captions);
    }
}

// What is asked to be paid: the gross less what was received, rounded to 0.05 only on a QR bill in francs.
TEST(InvoiceTotals, PayableAmount) {
    struct Case {
        const char* Name;
        double Net, Vat, Received;
        const char* Currency;
        int Output;
        // The three results fit together as Due = Gross - Paid + Rounding. For 1026.93 francs with
        // 500 received, 526.93 is left and rounded to 526.95, so Rounding is 0.02. It is the rest
        // that is rounded, not the gross.
        double Paid, Rounding, Due;
    };
    // clang-format off
    const Case cases[] = {
        {"EuroQRBillInCents", 93.64, 7.58, 0, "EUR", hliotSwissInvoice, 0, 0, 101.22},
        {"FrancsQRBillRoundsToFiveCents", 93.64, 7.58, 0, "CHF", hliotSwissInvoice, 0, -0.02, 101.20},
        {"FrancsQRBillRoundsDown", 10.02, 0, 0, "CHF", hliotSwissInvoice, 0, -0.02, 10.00},
        {"FrancsPrintedInCents", 10.02, 0, 0, "CHF", hliotPrint, 0, 0, 10.02},
        {"PartlyPaid", 950, 180.50, 500, "EUR", hliotGiroCode, 500, 0, 630.50},
        {"PartlyPaidFrancsRoundsTheRest", 950, 76.93, 500, "CHF", hliotSwissInvoice, 500, 0.02, 526.95},
        // Paid too much: all of it counts, the rest is the buyer's, not rounded.
        {"PaidMoreThanTheGross", 100, 19, 150, "EUR", hliotGiroCode, 150, 0, -31},
        {"PaidMoreFrancsNotRounded", 93.64, 7.58, 120, "CHF", hliotSwissInvoice, 120, 0, -18.78},
        {"PaidExactlyFrancs", 93.64, 7.58, 101.22, "CHF", hliotSwissInvoice, 101.22, 0, 0},
        {"CreditNotePaysNothingBack", -100, -19, 50, "EUR", hliotPrint, 0, 0, -119},
        {"CreditNoteFrancsQRBillNotRounded", -93.64, -7.58, 0, "CHF", hliotSwissInvoice, 0, 0, -101.22},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Received can differ from the Paid that comes back: on a credit note, whose gross is
        // negative, the 50 received count as 0 and Due stays at -119.
        const THLInvoicePayable p = HLInvoicePayable(M(c.Net), M(c.Vat), M(c.Received), c.Currency, c.Output);
        // The gross must stay unrounded even where the amount due is rounded to five cents.
        EXPECT_EQ(p.Gross, M(c.Net + c.Vat));
        EXPECT_EQ(p.Paid, M(c.Paid));
        EXPECT_EQ(p.Rounding, M(c.Rounding));
        EXPECT_EQ(p.Due, M(c.Due));
    }
}

// A subtotal without a text of its own is named after the heading above it.
TEST(InvoiceTotals, SubtotalTakesHeadingText) {
    THLItemList list;
    list.Rows = {Kind(hliiElementTitle, "Material"), Line(10, 1), Kind(hliiElementSubTotal)};
    HLRecalcGroupSum(list, {}, true);
    EXPECT_EQ(Items(list)[2]->invoiceitemname, "Summe Material");
}

TEST(InvoiceTotals, SurchargeAndDiscountRowAmounts) {
    THLItemList list;
    list.Rows = {Line(100, 1, 0)};
    // A negative discount is a surcharge. Its row shows the positive amount 5, while
    // Totals.TotalDiscountPrice keeps the sign, as the Surcharge case expects. The VAT row is
    // there even at a rate of 0.
    list.DiscountPercentage = -5;
    HLRecalcGroupSum(list, {}, true);
    EXPECT_EQ(list.FindByNodeType(ntiiTotalDiscount)->total, M(5));
    EXPECT_EQ(list.FindByNodeType(ntiiTotalDiscountSum)->total, M(105));
    EXPECT_EQ(list.FindByNodeType(ntiiTotalVAT)->total, M(0));
}

TEST(InvoiceTotals, WithoutPriceRightNoSummaryRowsAndTotalsKept) {
    THLItemList list;
    list.Rows = {Line(10, 1)};
    // A value that the line could not produce, so that a recalculation writing into Totals would
    // show.
    list.Totals.TotalPrice = M(3);
    THLItemTotalsSettings s;
    s.PricesVisible = false;
    HLRecalcGroupSum(list, s, true);
    EXPECT_EQ(list.Rows.size(), 1u);
    EXPECT_EQ(list.Totals.TotalPrice, M(3));
    EXPECT_EQ(list.Rows[0].total, M(10)) << "line totals are computed in every case";
}

// Recalculates the same list again and again, as happens while an invoice is edited. Summary rows
// left by one run must be updated or removed by the next one and not pile up.
TEST(InvoiceTotals, SkontoSentenceComesAndGoes) {
    THLItemList list;
    list.Rows = {Line(10, 1)};
    list.SkontoPercentage = 2;
    list.SkontoDays = 10;
    HLRecalcGroupSum(list, {}, true);
    ASSERT_NE(list.FindByNodeType(ntiiSkonto), nullptr);
    EXPECT_EQ(list.FindByNodeType(ntiiSkonto)->nodetext, "2% Skonto bei Zahlung innerhalb 10 Tagen.");
    // The sentence stands below the grand total, at the very end of the list.
    EXPECT_EQ(list.Rows.back().Nodetype, ntiiSkonto);
    // A whole percentage is written without decimals, any other with two: 2 becomes "2%" and 2.5
    // becomes "2,50%".
    list.SkontoPercentage = 2.5;
    HLRecalcGroupSum(list, {}, true);
    EXPECT_EQ(list.FindByNodeType(ntiiSkonto)->nodetext, "2,50% Skonto bei Zahlung innerhalb 10 Tagen.");
    // Zero days is enough to remove the row, although the percentage is still set.
    list.SkontoDays = 0;
    HLRecalcGroupSum(list, {}, true);
    EXPECT_EQ(list.FindByNodeType(ntiiSkonto), nullptr);
    list.DiscountPercentage = 10;
    HLRecalcGroupSum(list, {}, true);
    // Unlike the Skonto sentence, the discount rows are not removed when their percentage returns
    // to 0; they remain with the amount 0.
    list.DiscountPercentage = 0;
    HLRecalcGroupSum(list, {}, true);
    ASSERT_NE(list.FindByNodeType(ntiiTotalDiscount), nullptr) << "the discount rows stay until the list is read";
    EXPECT_EQ(list.FindByNodeType(ntiiTotalDiscount)->total, M(0));
}

TEST(InvoiceTotals, NumberingSkipsNonBillableKinds) {
    THLItemList list;
    list.Rows = {Kind(hliiElementTitle, "A"),
                 Kind(hliiElementTitle, "B"),
                 Line(1, 1),
                 Kind(hliiElementText, "t"),
                 Line(2, 1),
                 Deleted(Line(3, 1)),
                 Line(4, 1)};
    // Numbered 1 to 7, the deleted row included. After the recalculation the last line has the
    // internal position 6, so the gap of the deleted row is closed.
    for (size_t i = 0; i < list.Rows.size(); ++i) list.Rows[i].orderpos_intern = static_cast<int>(i + 1);
    HLRecalcGroupSum(list, {}, true);
    std::vector<std::pair<int, int>> numbers;
    for (const TInvoiceItemRec* r : Items(list))
        if (!r->nodedeleted) numbers.emplace_back(r->orderpos_intern, r->orderpos_display);
    // The second number of a pair is the one displayed. Headings and texts get 0 there and do not
    // use up a number, so the three billable lines show 1, 2 and 3.
    EXPECT_EQ(numbers, (std::vector<std::pair<int, int>>{{1, 0}, {2, 0}, {3, 1}, {4, 0}, {5, 2}, {6, 3}}));
    EXPECT_EQ(list.Rows.front().Nodetype, ntiiInvoiceItem);
    EXPECT_EQ(list.Rows.back().Nodetype, ntiiFooterTotal);
}

TEST(InvoiceTotals, OpenTimeBlockFirstAndSummedIntoItsGrandTotal) {
    THLItemList list;
    list.Rows = {Line(10, 1, 0)};
    TInvoiceItemRec grand;
    grand.Nodetype = ntiiTimestampGrandTotal;
    for (int i = 0; i < 2; ++i) {
        TInvoiceItemRec t;
        t.Nodetype = ntiiTimestampTotal;
        t.total = M(50);
        // The hours stand only in the minutes. With a quantity of 0 there is nothing to divide by,
        // and the grand total row must show the price 0.
        t.quantity = 0;
        t.daterange_minutesneeded = 60;
        t.vatpercentage = 19;
        // Only the first of the two rows is to be billed, so the sums are 50 and 60 minutes and
        // not 100 and 120.
        t.daterange_timestampstate = i == 0 ? hltssAccountNormal : hltssDontAccount;
        grand.Children.push_back(t);
    }
    // The block is added last and must come out first. push_back stores a copy, so the checks read
    // the rows of the list and not grand.
    list.Rows.push_back(grand);
    HLRecalcGroupSum(list, {}, true);
    EXPECT_EQ(list.Rows.front().Nodetype, ntiiTimestampGrandTotal);
    EXPECT_EQ(list.Rows.front().total, M(50)) << "a row not to be billed is left out";
    EXPECT_EQ(list.Rows.front().daterange_minutesneeded, 60);
    EXPECT_EQ(list.Rows.front().price, M(0)) << "no quantity: no average price";
    EXPECT_EQ(list.Rows.front().Children[0].vat, M(9.5));
}

// A tie goes to the even digit: 0.125 becomes 0.12 and 0.135 becomes 0.14. Rounding ties up would
// give 0.13 for the first.
TEST(InvoiceTotals, HalfEvenAndPercentTexts) {
    EXPECT_DOUBLE_EQ(HLRoundHalfEven(95 / 60.0, 2), 1.58);
    EXPECT_DOUBLE_EQ(HLRoundHalfEven(0.125, 2), 0.12);
    EXPECT_DOUBLE_EQ(HLRoundHalfEven(0.135, 2), 0.14);
    EXPECT_EQ(HLFormatPercentG(100, TFormatSettings::German()), "100");
    EXPECT_EQ(HLFormatPercent2(12.5, TFormatSettings::German()), "12,50");
}

} // namespace
} // namespace hl
