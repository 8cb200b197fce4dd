// Adding invoice lines without a database: the clipboard parser's cases, insert positions, the open-time block
// and its take-over as grand sum or single sums, and the billing period's arithmetic and texts.
#include "model/invoices/HLInvoiceItemsAdd.h"

#include "core/HLDateTime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hl {
namespace {

// Amounts are compared as Currency, so EXPECT_EQ checks the rounded amount and not a double.
Currency M(double v) {
    return Currency::FromDouble(v);
}

// One clipboard line with the result it must give. Unit is the expected unit key, not the word in
// the line: h, Std and Stunden all give the hours key, while an unknown word such as Kiste gives
// an empty one. For a line with Valid false the fields after it are not compared.
struct TClipCase {
    const char* Line;
    bool Valid;
    TDateTime Date;
    double Quantity;
    double Price;
    const char* Unit;
};

// Fields are separated by tabs: date, text, quantity, price and an optional unit. With German
// settings the dot groups thousands, so "1,5" is 1.5 but "1.5" is 15. Words after a number are
// dropped and set no unit ("2 Stk" is 2 without a unit), and the weekday after a date is ignored.
// An empty price counts as 0, whereas an empty quantity or text rejects the line. Quotes let a
// text contain a tab.
TEST(InvoiceItemsAdd, ClipboardLines) {
    const TFormatSettings de = TFormatSettings::German();
    const std::vector<TClipCase> cases = {
        {"12.03.2024\tBeratung\t1,5\t80,00\th", true, EncodeDate(2024, 3, 12), 1.5, 80, kHLItemUnitHoursNr},
        {"12.03.2024\tBeratung\t1.5\t80,00\tStd", true, EncodeDate(2024, 3, 12), 15, 80, kHLItemUnitHoursNr},
        {"31.12.2024 (Mo)\tText\t2 Stk\t5 EUR", true, EncodeDate(2024, 12, 31), 2, 5, ""},
        {"31.12.2024\tText\t2\t\tStück", true, EncodeDate(2024, 12, 31), 2, 0, kHLItemUnitPieceNr},
        {"31.12.2024\tText\t2\t3\tAnzahl", true, EncodeDate(2024, 12, 31), 2, 3, kHLItemUnitPieceNr},
        {"31.12.2024\tText\t2\t3\tStunden", true, EncodeDate(2024, 12, 31), 2, 3, kHLItemUnitHoursNr},
        {"31.12.2024\tText\t2\t3\tKiste", true, EncodeDate(2024, 12, 31), 2, 3, ""},
        {"31.12.2024\tText\t-1\t3", true, EncodeDate(2024, 12, 31), -1, 3, ""},
        {"31.12.2024\t\"Text\tmit Tab\"\t1\t3", true, EncodeDate(2024, 12, 31), 1, 3, ""},
        {"31.12.2024\tText\t\t3", false, 0, 0, 0, ""},
        {"31.12.2024\tText\tviel\t3", false, 0, 0, 0, ""},
        {"31.12.2024\t\t1\t3", false, 0, 0, 0, ""},
        {"kein Datum\tText\t1\t3", false, 0, 0, 0, ""},
        {"32.13.2024\tText\t1\t3", false, 0, 0, 0, ""},
        {"31.12.2024\tText\t-\t3", false, 0, 0, 0, ""},
        {"31.12.2024\tText\t1,2,3\t3", false, 0, 0, 0, ""},
        {"31.12.2024\tText\t1\t-", false, 0, 0, 0, ""},
    };
    for (const TClipCase& c : cases) {
        SCOPED_TRACE(c.Line);
        THLClipboardItem item;
        // Stops at the first line judged wrongly, since the field checks below make sense only for
        // a line that was accepted; the trace names the line.
        ASSERT_EQ(HLParseClipboardInvoiceItem(c.Line, item, de), c.Valid);
        if (!c.Valid) continue;
        EXPECT_DOUBLE_EQ(item.Date, c.Date);
        EXPECT_DOUBLE_EQ(item.Quantity, c.Quantity);
        EXPECT_EQ(item.Price, M(c.Price));
        EXPECT_EQ(item.UnitNr, c.Unit);
    }
}

// The text mixes both kinds of line ends. Of its five lines the word without tabs, the blank one
// and the one without a quantity are skipped without stopping the rest, which leaves A and B.
TEST(InvoiceItemsAdd, ClipboardTextAddsItsValidLinesInOrder) {
    const auto items = HLParseClipboardInvoiceItems(
        "01.02.2026\tA\t1\t10\r\nMüll\r\n\r\n02.02.2026\tB\t2\t20\th\n03.02.2026\tC\t\t1", TFormatSettings::German());
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].Text, "B");
    EXPECT_EQ(HLClipboardQuestion(2), "Wollen Sie 2 Rechnungsposten aus der Zwischenablage einfügen?");
    THLItemList list;
    EXPECT_EQ(HLAddClipboardItems(list, items, {}), 2);
    EXPECT_EQ(list.Count(), 2);
    // 1 x 10 + 2 x 20 = 50, without VAT.
    EXPECT_EQ(list.Totals.TotalPrice, M(50));
    EXPECT_DOUBLE_EQ(list.Rows[0].vatpercentage, 19) << "the default rate";
    EXPECT_EQ(list.Rows[1].itemunitname, "Stunden");
    EXPECT_TRUE(list.IsModified);
}

// The result is built step by step: C with anchor {1} lands behind A (A, C, B), the heading with
// the same anchor lands in front of it, and E without an anchor goes behind the last line but
// above the footer.
TEST(InvoiceItemsAdd, InsertPositions) {
    THLItemList list;
    list.Rows = {HLNewItemRow("{1}", "A", "", 19, 1, M(1), 46000, 19),
                 HLNewItemRow("{2}", "B", "", 19, 1, M(1), 46000, 19)};
    HLRecalcGroupSum(list, {}, true);
    HLInsertItemRow(list, HLNewItemRow("{3}", "C", "", -1, 1, M(1), 0, 19), "{1}");
    HLInsertItemRow(list, HLNewElementRow(hliiElementTitle, "{4}", "Überschrift", ""), "{1}");
    HLInsertItemRow(list, HLNewItemRow("{5}", "E", "Kommentar", -1, 1, M(1), 0, 19));
    HLRecalcGroupSum(list, {}, true);
    std::vector<std::string> order;
    // Headings count as ntiiInvoiceItem too, so this keeps the heading and leaves out the footer
    // rows.
    for (const TInvoiceItemRec& r : list.Rows)
        if (r.Nodetype == ntiiInvoiceItem) order.push_back(r.invoiceitemname);
    EXPECT_EQ(order, (std::vector<std::string>{"Überschrift", "A", "C", "B", "E"}));
    EXPECT_EQ(list.Rows.back().Nodetype, ntiiFooterTotal);
    const TInvoiceItemRec* e = list.FindByNr("{5}");
    ASSERT_EQ(e->Children.size(), 1u);
    EXPECT_EQ(e->Children[0].Nodetype, ntiiInvoiceItemComment);
    EXPECT_EQ(e->itemdate, Date()) << "no date: today";
}

// One row of open times, as summed for a project and an employee. Only the minutes and the total
// are given, so the price per hour has to be derived from them. The dates are the same in each
// row, which fixes the period text the tests expect.
THLOpenTimeSum Sum(const char* name, int minutes, double total, THLTimeStampState state = hltssAccountNormal) {
    THLOpenTimeSum s;
    s.ReportItemName = name;
    s.UserName = "Erika";
    s.User_Nr = "{U}";
    s.TotalMinutesNeeded = minutes;
    s.TotalPriceExtern = M(total);
    s.DateMin = EncodeDate(2026, 2, 2);
    s.DateMax = EncodeDate(2026, 2, 20);
    s.State = state;
    return s;
}

// The hourly price is total / (minutes / 60): 150 / 1.5 and 50 / 0.5 both give 100. Until the
// take-over the block adds to the invoice, 100 + 150 + 50 + 20 = 320. The grand sum then puts a
// single line in its place with 90 + 30 + 0 = 120 minutes, which is a quantity of 2 hours.
TEST(InvoiceItemsAdd, OpenTimesBlockCountsAndIsTakenOverAsGrandSum) {
    THLItemList list;
    list.Rows = {HLNewItemRow("{1}", "A", "", 19, 1, M(100), 46000, 19)};
    THLOpenTimesOptions o;
    o.MasterClient_Nr = "{00000000-0000-0000-0000-000000000020}";
    HLSetOpenTimes(list, {Sum("Projekt X", 90, 150), Sum("Projekt Y", 30, 50), Sum("Leer", 0, 20)}, o, {});
    ASSERT_EQ(list.Rows.front().Nodetype, ntiiTimestampGrandTotal);
    EXPECT_EQ(list.Rows.front().Children[0].invoiceitemname, "Projekt X - Erika");
    EXPECT_EQ(list.Rows.front().Children[0].price, M(100));
    EXPECT_EQ(list.Rows.front().Children[2].price, M(0)) << "no minutes: no price per hour";
    EXPECT_EQ(list.Totals.TotalPrice, M(320)) << "the block counts while it is shown";
    EXPECT_EQ(HLOpenTimesTakeOverButtons(3).size(), 3u);
    // With a single row the grand sum would equal the single sum, so that button is left out.
    EXPECT_EQ(HLOpenTimesTakeOverButtons(1),
              (std::vector<std::string>{"Einzelsummen in Rechnung übernehmen", "Abbruch"}));
    // Cancelling must leave the block as it is, because the next call takes over the same block.
    EXPECT_FALSE(HLTakeOverOpenTimes(list, THLOpenTimesTakeOver::Cancel, {}));
    ASSERT_TRUE(HLTakeOverOpenTimes(list, THLOpenTimesTakeOver::GrandSum, {}));
    const TInvoiceItemRec& line = list.Rows.front();
    EXPECT_EQ(line.Nodetype, ntiiInvoiceItem);
    EXPECT_EQ(line.invoiceitemname, "Abrechnungszeitraum: 02.02.2026 - 20.02.2026");
    EXPECT_EQ(line.daterange_minutesneeded, 120);
    EXPECT_DOUBLE_EQ(line.quantity, 2.0);
    EXPECT_EQ(line.client_nr, o.MasterClient_Nr);
    EXPECT_FALSE(line.daterange_saved) << "bound at the save";
    EXPECT_EQ(list.Count(), 2);
    EXPECT_TRUE(list.IsModified);
}

// Only X and Y become lines; Z is marked as not to be billed and stays behind as the only child of
// the block.
TEST(InvoiceItemsAdd, OpenTimesSingleSumsLeaveTheNotBillableOnes) {
    THLItemList list;
    list.Rows = {HLNewItemRow("{1}", "A", "", 19, 1, M(100), 46000, 19)};
    HLSetOpenTimes(list, {Sum("X", 60, 100), Sum("Y", 60, 80), Sum("Z", 60, 10, hltssDontAccount)}, {}, {});
    ASSERT_TRUE(HLTakeOverOpenTimes(list, THLOpenTimesTakeOver::SingleSums, {}));
    ASSERT_EQ(list.Rows.front().Nodetype, ntiiTimestampGrandTotal) << "the row not to be billed stays";
    ASSERT_EQ(list.Rows.front().Children.size(), 1u);
    std::vector<std::string> order;
    for (const TInvoiceItemRec& r : list.Rows)
        if (r.Nodetype == ntiiInvoiceItem) order.push_back(r.invoiceitemname);
    // The new lines stand above the existing one, in the reverse order of the block.
    EXPECT_EQ(order, (std::vector<std::string>{"Y - Erika", "X - Erika", "A"}));
    // 100 + 100 + 80 = 280; the 10 of the row left in the block is not part of it.
    EXPECT_EQ(list.FindByNodeType(ntiiFooter)->total, M(280));
}

// An empty result adds no block, not even an empty one, and a take-over without a block returns
// false instead of adding a line.
TEST(InvoiceItemsAdd, NoOpenTimesNoBlock) {
    THLItemList list;
    list.Rows = {HLNewItemRow("{1}", "A", "", 19, 1, M(100), 46000, 19)};
    HLSetOpenTimes(list, {}, {}, {});
    EXPECT_EQ(list.FindByNodeType(ntiiTimestampGrandTotal), nullptr);
    EXPECT_EQ(list.Totals.TotalPrice, M(100));
    EXPECT_FALSE(HLTakeOverOpenTimes(list, THLOpenTimesTakeOver::GrandSum, {}));
}

// The quantity is the minutes as hours, rounded to two places, and the price is the total divided
// by that rounded quantity, so that both multiplied give the total again. VAT is taken from the
// total: 19 % of 150 is 28.50.
TEST(InvoiceItemsAdd, BillingPeriodArithmetic) {
    TInvoiceItemRec r = HLNewElementRow(hliiElementInvoiceitem, "", "Abrechnungszeitraum", "");
    r.daterange_from = EncodeDate(2026, 3, 1);
    r.daterange_till = EncodeDate(2026, 3, 31);
    HLApplyBillingPeriod(r, 90, M(150), M(100), {});
    EXPECT_DOUBLE_EQ(r.quantity, 1.5);
    EXPECT_EQ(r.price, M(100));
    EXPECT_EQ(r.vat, M(28.5));
    EXPECT_TRUE(r.IsBillingPeriod());
    EXPECT_EQ(r.nodecomment, "Abrechnungszeitraum: 01.03.2026 - 31.03.2026");
    EXPECT_EQ(HLItemLineTotal(r, 2), M(150));
    HLApplyBillingPeriod(r, 0, M(40), M(0), {});
    EXPECT_EQ(r.price, M(40)) << "below one minute the price is the total";
    // 95 / 60 is rounded to 1.58, and 95 / 1.58 gives 60.13. The 60 passed in is not kept, since
    // 1.58 x 60 would be only 94.80.
    HLApplyBillingPeriod(r, 95, M(95), M(60), {});
    EXPECT_DOUBLE_EQ(r.quantity, 1.58);
    EXPECT_EQ(r.price, M(60.13));
}

// The parts that are present are joined with a bar, the period standing before the project. A date
// of 0 means not set; the last two dates step in when the first two are missing, and equal dates
// are written once. The bare word appears only if there is nothing else to show.
TEST(InvoiceItemsAdd, BillingPeriodTexts) {
    const TDateTime a = EncodeDate(2026, 3, 1);
    const TDateTime b = EncodeDate(2026, 3, 31);
    EXPECT_EQ(HLBillingPeriodItemText(0, 0, "", "", "", 0, 0), "Abrechnungszeitraum");
    EXPECT_EQ(HLBillingPeriodItemText(a, b, "P", "", "", 0, 0), "01.03.2026 - 31.03.2026 | P");
    EXPECT_EQ(HLBillingPeriodItemText(a, b, "P", "", "E", 0, 0), "E | 01.03.2026 - 31.03.2026 | P");
    EXPECT_EQ(HLBillingPeriodItemText(a, a, "", "T", "", 0, 0), "01.03.2026 | T");
    EXPECT_EQ(HLBillingPeriodItemText(0, 0, "P", "", "", 0, 0), "P");
    EXPECT_EQ(HLBillingPeriodItemText(0, 0, "", "", "", a, b), "01.03.2026 - 31.03.2026");
    EXPECT_EQ(HLDaterangeText(a, 0), "01.03.2026");
    EXPECT_EQ(HLDaterangeText(0, 0), "");
}

} // namespace
} // namespace hl
