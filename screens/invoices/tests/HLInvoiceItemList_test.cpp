// The invoice line grid without a database: which cells are edited in place, typed values applied to a line with
// their input messages, the row operations (move, delete, new lines) keeping the numbering, and the merge, copy and
// comment of lines.
#include "screens/invoices/HLInvoiceItemList.h"

#include "core/HLDateTime.h"
#include "core/qdFuncsMemIni.h"
#include "model/invoices/HLInvoiceItemsAdd.h"
#include "model/invoices/HLInvoiceTotals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hl {
namespace {

// Several tests lean on these defaults: the date of 5 January 2026 is the one TypedValues expects
// back after a refused date, and a quantity of 1 at 10 is what its refused plain lines must still
// show.
TInvoiceItemRec Item(const std::string& nr, const std::string& text, double quantity, double price) {
    return HLNewItemRow(nr, text, std::string(), 19, quantity, Currency::FromDouble(price), EncodeDate(2026, 1, 5), 19);
}

// The catalogue item number is what turns a plain line into a billing period. Quantity and price
// start at 0 because the time is held in minutes. The 120 minutes return in the expectations: two
// periods merge to 240, a refused duration leaves 120, and decimal hours make them a quantity of
// 2.
TInvoiceItemRec BillingPeriod(const std::string& nr) {
    TInvoiceItemRec r = Item(nr, "Zeitraum", 0, 0);
    r.catalogitem_nr = kHLBillingPeriodCatalogitemNr;
    r.daterange_minutesneeded = 120;
    return r;
}

// Whether a cell can be edited depends on the row's kind, the column, the deleted mark and the
// grid's read-only fact. The cases vary these one at a time, against a list that holds no rows.
TEST(InvoiceItemGrid, EditableCells) {
    THLItemList list;
    THLInvoiceItemGridFacts facts;
    TInvoiceItemRec item = Item("a", "Wartung", 1, 10);
    TInvoiceItemRec period = BillingPeriod("b");
    TInvoiceItemRec title = HLNewElementRow(hliiElementTitle, "c", "Kapitel", "");
    TInvoiceItemRec separator = HLNewElementRow(hliiElementSeperator, "d", "", "");
    TInvoiceItemRec comment;
    comment.Nodetype = ntiiInvoiceItemComment;
    // Copied from the plain item so that the deleted mark is the sole difference: the text cell
    // that is editable on the item must be closed here.
    TInvoiceItemRec deleted = item;
    deleted.nodedeleted = true;
    struct TCase {
        const char* Name;
        const TInvoiceItemRec* Row;
        int Column;
        bool ReadOnly, Editable;
    };
    // A billing period keeps its unit and catalogue number fixed but lets its quantity be typed. A
    // heading is edited in the position column, which is where its text is shown, and a separator
    // has nothing to edit there.
    const std::vector<TCase> cases = {
        {"item text", &item, hliicText, false, true},
        {"item quantity", &item, hliicQuantity, false, true},
        {"item VAT amount", &item, hliicVAT, false, false},
        {"item total", &item, hliicTotal, false, false},
        {"item VAT rate", &item, hliicVATPercent, false, true},
        {"read only", &item, hliicText, true, false},
        {"deleted", &deleted, hliicText, false, false},
        {"period unit", &period, hliicUnit, false, false},
        {"period number", &period, hliicCatalogNumber, false, false},
        {"period quantity", &period, hliicQuantity, false, true},
        {"heading text", &title, hliicPos, false, true},
        {"heading price", &title, hliicPrice, false, false},
        {"separator", &separator, hliicPos, false, false},
        {"comment text", &comment, hliicText, false, true},
        {"comment date", &comment, hliicDate, false, false},
    };
    for (const TCase& c : cases) {
        // The facts are shared by the cases, so the flag is set anew for each one and none
        // inherits it from the row before.
        facts.ReadOnly = c.ReadOnly;
        EXPECT_EQ(HLInvoiceItemCellEditable(*c.Row, c.Column, list, facts), c.Editable) << c.Name;
    }
    // Cleared explicitly so that the check below does not depend on which case stands last in the
    // table.
    facts.ReadOnly = false;
    facts.Totals.RoundMode = hlivrmRoundTotal;
    EXPECT_TRUE(HLInvoiceItemCellEditable(item, hliicVATPercent, list, facts))
        << "the line's own rate, rounded on the total";
}

// An open time sum becomes a child row under one block row. The child takes its texts from the
// sum, while the block shows a fixed heading of its own.
TEST(InvoiceItemGrid, OpenTimeRowTexts) {
    THLItemList list;
    THLOpenTimeSum sum;
    sum.ReportItemName = "Projekt X";
    sum.TotalMinutesNeeded = 90;
    sum.TotalPriceExtern = Currency::FromInt(150);
    sum.DateMin = EncodeDate(2026, 3, 2);
    sum.DateMax = EncodeDate(2026, 3, 20);
    THLItemTotalsSettings totals;
    totals.DefaultVat = 19;
    HLSetOpenTimes(list, {sum}, {}, totals);
    // The pointer leads into the list's own rows, so the list must not be changed while block and
    // row are in use.
    const TInvoiceItemRec* block = list.FindByNodeType(ntiiTimestampGrandTotal);
    ASSERT_NE(block, nullptr);
    // One sum must give exactly one child. The check is fatal because the next line indexes the
    // first child.
    ASSERT_EQ(block->Children.size(), 1u);
    const TInvoiceItemRec& row = block->Children[0];
    const THLInvoiceItemGridFacts facts;
    EXPECT_EQ(HLInvoiceItemCellText(row, hliicText, list, facts), "Projekt X");
    EXPECT_EQ(HLInvoiceItemCellText(row, hliicDate, list, facts), "02.03.2026 - 20.03.2026");
    // With default facts the time is shown as a duration, not as decimal hours: 90 minutes read as
    // 1:30.
    EXPECT_EQ(HLInvoiceItemCellText(row, hliicQuantity, list, facts), "1:30");
    EXPECT_EQ(HLInvoiceItemCellText(row, hliicCategory, list, facts), "Zeiten");
    EXPECT_EQ(HLInvoiceItemCellText(row, hliicTotal, list, facts), "150,00");
    EXPECT_EQ(HLInvoiceItemCellText(*block, hliicText, list, facts), "Noch nicht abgerechnete Zeiten");
}

// The grid's amounts are the stored ones to the cent, also where a double would lose the cents.
TEST(InvoiceItemGrid, AmountsAreShownToTheCentAsStored) {
    // The raw value divided by 10000 is the amount, and the cell rounds it to the cent.
    // 123456789949 is 12345678.9949 and shows ,99, while 123456789999 is 12345678.9999 and carries
    // over to 12.345.679,00. A half cent goes away from zero: -50 is -0.005 and shows -0,01.
    const struct {
        std::int64_t Raw; // ten-thousandths
        const char* Shown;
    } cases[] = {
        {1000 + 2000, "0,30"},
        {123456789999, "12.345.679,00"},
        {123456789949, "12.345.678,99"},
        {8999999999999999900, "899.999.999.999.999,99"},
        {-50, "-0,01"},
        {0, "0,00"},
    };
    const THLInvoiceItemGridFacts facts;
    for (const auto& c : cases) {
        TInvoiceItemRec r = Item("a", "Wartung", 1, 0);
        // Set from the raw integer because a double cannot hold all 19 digits of the largest case.
        // The same amount goes into three fields, so the three columns have to agree on its text.
        r.price = Currency::FromRaw(c.Raw);
        r.discountprice = Currency::FromRaw(c.Raw);
        r.total = Currency::FromRaw(c.Raw);
        for (const int column : {hliicPrice, hliicDiscountPrice, hliicTotal})
            EXPECT_EQ(HLInvoiceItemCellText(r, column, THLItemList(), facts), c.Shown) << c.Raw << " column " << column;
    }
}

// Merging takes two steps: a plan is made from the chosen keys, holding either a warning or the
// question to ask, and is then applied to the list. The cases check the text of the plan and the
// rows after the attempt, including that a warning leaves them as they were.
TEST(InvoiceItemGrid, MergePlans) {
    TInvoiceItemRec piece = Item("p", "Ziegel", 2, 10);
    piece.itemunit_nr = kHLItemUnitPieceNr;
    piece.itemunitname = "Stück";
    // The copies are taken once the unit of the piece is set, so each starts out equal to it. Each
    // then needs its own key, since the merge finds the rows by key.
    TInvoiceItemRec same = piece, dearer = piece, hours = piece, vat7 = piece;
    same.invoiceitem_nr = "s";
    same.quantity = 3;
    dearer.invoiceitem_nr = "d";
    dearer.quantity = 1;
    dearer.price = Currency::FromInt(12);
    hours.invoiceitem_nr = "h";
    hours.itemunit_nr = kHLItemUnitHoursNr;
    vat7.invoiceitem_nr = "v";
    vat7.vatpercentage = 7;
    TInvoiceItemRec periodA = BillingPeriod("a"), periodB = BillingPeriod("b");
    // The periods get the same unit as the hours line. Without that, the mixed case of a line and
    // a period would differ in its unit as well, and the warning about billing periods would not
    // be tested by itself.
    periodA.itemunit_nr = periodB.itemunit_nr = kHLItemUnitHoursNr;
    periodA.total = Currency::FromInt(150);
    periodB.total = Currency::FromInt(50);
    struct TCase {
        const char* Name;
        std::vector<TInvoiceItemRec> Rows;
        bool Quote;
        // One column serves both outcomes, because a plan with a warning is judged by the warning
        // and any other by its question.
        const char* Text; // the warning, else the question
        double Quantity;
        double Price;
    };
    // Quote switches the wording between Angebotsposten and Rechnungsposten. Quantity and Price
    // describe the first row afterwards, so the refused cases repeat its starting values of 2 at
    // 10.
    const std::vector<TCase> cases = {
        {"equal prices sum the quantities",
         {piece, same},
         false,
         "Wollen Sie wirklich die 2 gewählten Rechnungsposten zu einem Posten mit Menge 5,00 Stück zusammenfassen?",
         5,
         10},
        {"different prices: one at the sum",
         {piece, dearer},
         true,
         "Wollen Sie wirklich die 2 gewählten Angebotsposten zu einem Posten mit Preis 22,00 € zusammenfassen?",
         1,
         22},
        {"another unit",
         {piece, hours},
         false,
         "Sie können nur Rechnungsposten mit der selben Einheit zusammenfassen.",
         2,
         10},
        {"another VAT rate",
         {piece, vat7},
         true,
         "Sie können nur Angebotsposten mit dem selben Mehrwertsteuersatz zusammenfassen.",
         2,
         10},
        {"a billing period after a line",
         {hours, periodA},
         false,
         "Sie können nur Rechnungsposten die ebenfalls Abrechnungszeiträume sind zusammenfassen.",
         2,
         10},
        {"billing periods sum time and amount",
         {periodA, periodB},
         false,
         "Wollen Sie wirklich die 2 gewählten Rechnungsposten zu einem Posten mit Zeit 4:00 und Summe 200,00 € "
         "zusammenfassen?",
         0,
         0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        THLItemList list;
        std::vector<std::string> nrs;
        for (const TInvoiceItemRec& r : c.Rows) {
            list.Rows.push_back(r);
            nrs.push_back(r.invoiceitem_nr);
        }
        const THLItemsMergePlan plan = HLInvoiceItemsMergePlan(list, nrs, c.Quote, 1031);
        EXPECT_EQ(plan.Warning.empty() ? plan.Question : plan.Warning, c.Text);
        // Applying a plan that carries a warning must fail and change nothing. The expectations
        // below therefore hold for merged and refused cases alike.
        EXPECT_EQ(HLInvoiceItemsMerge(list, plan), plan.Warning.empty());
        // The first chosen row receives the result: quantities 2 and 3 at the same price become 5
        // at 10.
        EXPECT_DOUBLE_EQ(list.Rows[0].quantity, c.Quantity);
        EXPECT_EQ(list.Rows[0].price, Currency::FromDouble(c.Price));
        // The second row is marked as deleted but stays in the list, which is why it can still be
        // read by its index after a merge.
        EXPECT_EQ(list.Rows[1].nodedeleted, plan.Warning.empty()) << "the other line goes with the merge";
        // Periods add up in minutes and total, not in quantity and price, which stay 0: 120 + 120
        // gives 240 minutes, shown as 4:00 in the question, and 150 + 50 gives 200.
        if (plan.BillingPeriod) {
            EXPECT_EQ(list.Rows[0].daterange_minutesneeded, 240);
            EXPECT_EQ(list.Rows[0].total, Currency::FromInt(200));
        }
    }
}

// The steps build on one another in a single list: the comment set last before the duplication is
// the one the copy must carry, and it is removed from the source afterwards.
TEST(InvoiceItemGrid, DuplicateCommentAndSubject) {
    THLItemList list;
    TInvoiceItemRec a = Item("a", "Wartung", 2, 10);
    // The project item and the position number are filled so that the checks on the copy can tell
    // a cleared field from one that was never set.
    a.projectitem_nr = "{PI}";
    a.itemposnumber = "1.1";
    list.Rows = {a, Item("b", "Anfahrt", 1, 5)};
    // A comment lives in two places that must agree: the child row below the line, and the line's
    // own nodecomment.
    HLInvoiceItemSetComment(list, "a", "vor Ort");
    ASSERT_EQ(list.Rows[0].Children.size(), 1u);
    EXPECT_EQ(list.Rows[0].Children[0].nodecomment, "vor Ort");
    HLInvoiceItemSetComment(list, "a", "im Haus");
    ASSERT_EQ(list.Rows[0].Children.size(), 1u) << "the comment row reused";
    EXPECT_EQ(list.Rows[0].nodecomment, "im Haus");

    // The result is the key of the new line, empty when the source key is unknown, as the call
    // with "x" shows further down.
    const std::string copy = HLInvoiceItemDuplicate(list, "a", "Wartung - Kopie");
    ASSERT_FALSE(copy.empty());
    ASSERT_EQ(list.Rows.size(), 3u);
    // The copy takes index 1 and pushes the line "b" to index 2.
    const TInvoiceItemRec& c = list.Rows[1];
    EXPECT_EQ(c.invoiceitem_nr, copy) << "right after the source";
    EXPECT_EQ(c.invoiceitemname, "Wartung - Kopie");
    EXPECT_DOUBLE_EQ(c.quantity, 2);
    EXPECT_EQ(c.nodecomment, "im Haus");
    EXPECT_TRUE(c.projectitem_nr.empty()) << "the project item stays with the source";
    EXPECT_TRUE(c.itemposnumber.empty());
    EXPECT_TRUE(list.IsModified);
    EXPECT_TRUE(HLInvoiceItemDuplicate(list, "x", "nichts").empty());

    // Clearing the comment must take the child row away altogether, not leave an empty one behind.
    HLInvoiceItemSetComment(list, "a", "");
    EXPECT_TRUE(list.Rows[0].Children.empty()) << "an empty comment removes its row";
    // The doubled backslashes make these two-character sequences in the text, not control
    // characters. Both spellings of the r sequence are dropped without leaving a blank, while the
    // n sequence is kept.
    EXPECT_EQ(HLInvoiceItemSubjectText("Dach\\rdecken\\R neu\\n"), "Dachdecken neu\\n");
}

// HLInvoiceItemApplyText returns an empty string when it took the value, otherwise the message for
// the user. The tables check both halves of that contract: what an accepted text changes, and that
// a refused one leaves the line as it was.
TEST(InvoiceItemGrid, TypedValues) {
    THLInvoiceItemGridFacts facts;
    struct TCase {
        const char* Name;
        // TimesDecimal decides how the hours of a billing period are typed and stored: as a
        // duration such as 1:30 in minutes, or as a decimal number in the quantity.
        bool Period, TimesDecimal;
        int Column;
        const char* Text;
        std::string Message;
        double Quantity;
        int Minutes;
        double Price;
        bool StillPeriod;
    };
    // With decimal times an accepted edit ends the billing period: the minutes drop to 0 and the
    // hours move into the quantity. Typing the price 80 on 120 minutes thus gives a quantity of 2
    // at 80. With durations the line stays a period, and 1:30 is stored as 90 minutes. A negative
    // duration has a message of its own, unlike one that cannot be read.
    const std::vector<TCase> cases = {
        {"quantity", false, true, hliicQuantity, "2,5", "", 2.5, 0, 10, false},
        {"quantity not a number", false, true, hliicQuantity, "abc", "\"abc\" ist keine gültige Zahl.", 1, 0, 10,
         false},
        {"price", false, true, hliicPrice, "12,40", "", 1, 0, 12.4, false},
        {"price not a number", false, true, hliicPrice, "x", "\"x\" ist keine gültige Zahl.", 1, 0, 10, false},
        {"period hours as a duration", true, false, hliicQuantity, "1:30", "", 0, 90, 0, true},
        {"period hours as a number", true, true, hliicQuantity, "1,5", "", 1.5, 0, 0, false},
        {"period price keeps the hourly price", true, false, hliicPrice, "80", "", 0, 120, 80, true},
        {"period price with decimal hours", true, true, hliicPrice, "80", "", 2, 0, 80, false},
        {"trailing blanks", false, true, hliicQuantity, "3  \n", "", 3, 0, 10, false},
        // Read as the grid shows it, or refused with nothing changed.
        {"grouped price as shown", false, true, hliicPrice, "1.200,50", "", 1, 0, 1200.5, false},
        {"misplaced grouping", false, true, hliicPrice, "1.20,5", "\"1.20,5\" ist keine gültige Zahl.", 1, 0, 10,
         false},
        {"price beyond an amount", false, true, hliicPrice, "12345678901234567890",
         "\"12345678901234567890\" ist keine gültige Zahl.", 1, 0, 10, false},
        {"price with a unit it does not show", false, true, hliicPrice, "95 €", "\"95 €\" ist keine gültige Zahl.", 1,
         0, 10, false},
        {"quantity with more decimals than it holds", false, true, hliicQuantity, "1,23456",
         "\"1,23456\" ist keine gültige Zahl.", 1, 0, 10, false},
        {"period hours not a duration", true, false, hliicQuantity, "abc", "\"abc\" ist keine gültige Dauer.", 0, 120,
         0, true},
        {"period hours with a wrong separator", true, false, hliicQuantity, "1;30", "\"1;30\" ist keine gültige Dauer.",
         0, 120, 0, true},
        {"period hours with a prefix", true, false, hliicQuantity, "x1:30", "\"x1:30\" ist keine gültige Dauer.", 0,
         120, 0, true},
        {"period hours negative", true, false, hliicQuantity, "-30", "Sie können keine Dauer kleiner als 0 eingeben.",
         0, 120, 0, true},
    };
    for (const TCase& c : cases) {
        // A fresh line for each case, so that an accepted value cannot hide a failure in the next
        // one.
        TInvoiceItemRec r = c.Period ? BillingPeriod("p") : Item("i", "Wartung", 1, 10);
        facts.TimesDecimal = c.TimesDecimal;
        EXPECT_EQ(HLInvoiceItemApplyText(nullptr, r, nullptr, c.Column, c.Text, facts), c.Message) << c.Name;
        EXPECT_DOUBLE_EQ(r.quantity, c.Quantity) << c.Name;
        EXPECT_EQ(r.daterange_minutesneeded, c.Minutes) << c.Name;
        EXPECT_EQ(r.price, Currency::FromDouble(c.Price)) << c.Name;
        EXPECT_EQ(r.IsBillingPeriod(), c.StillPeriod) << c.Name;
        if (c.Period && c.Column == hliicPrice) {
            // The hourly price is stored in both price cases, even in the one where the line is no
            // longer a billing period.
            EXPECT_EQ(r.daterange_priceperhour, Currency::FromDouble(80)) << c.Name;
        }
    }
    // Percentages and catalogue numbers: within their range, whole where whole, or refused with the line unchanged.
    const struct {
        // A percentage may carry its sign but must not be negative or reach 150, a catalogue
        // number must be whole and free of letters, and an amount may be grouped but not written
        // with an exponent.
        int Column;
        const char* Text;
        bool Reads;
    } numbers[] = {
        {hliicVATPercent, "19 %", true},    {hliicVATPercent, "150", false},     {hliicVATPercent, "-5", false},
        {hliicDiscount, "2,5 %", true},     {hliicDiscount, "150", false},       {hliicCatalogNumber, "12a", false},
        {hliicCatalogNumber, "1,5", false}, {hliicDiscountPrice, "1.000", true}, {hliicDiscountPrice, "1e3", false},
    };
    for (const auto& n : numbers) {
        TInvoiceItemRec r = Item("i", "Wartung", 1, 10);
        // Starting values that differ from the texts typed, so that a refused input which still
        // changed the line would show up in its cell.
        r.vatpercentage = 7;
        r.discountpercentage = 1;
        r.catalogitemnumber = 4;
        const TInvoiceItemRec before = r;
        const std::string message = HLInvoiceItemApplyText(nullptr, r, nullptr, n.Column, n.Text, facts);
        EXPECT_EQ(message.empty(), n.Reads) << n.Text << ": " << message;
        if (!n.Reads) {
            EXPECT_EQ(message, "\"" + std::string(n.Text) + "\" ist keine gültige Zahl.");
            // Compared as cell texts, which lets one check serve the differently typed fields
            // behind these columns.
            EXPECT_EQ(HLInvoiceItemCellText(r, n.Column, THLItemList(), facts),
                      HLInvoiceItemCellText(before, n.Column, THLItemList(), facts))
                << n.Text;
        }
    }
    // Amounts of 15 and more digits are the ones typed, to the ten-thousandth.
    for (const int column : {hliicPrice, hliicDiscountPrice}) {
        // The typed amount has 19 digits in ten-thousandths. That still fits a signed 64-bit
        // integer but not the precision of a double, so reading it by way of a double would change
        // the last digits.
        TInvoiceItemRec big = Item("i", "Wartung", 1, 10);
        EXPECT_EQ(HLInvoiceItemApplyText(nullptr, big, nullptr, column, "899.999.999.999.999,9999", facts), "");
        EXPECT_EQ((column == hliicPrice ? big.price : big.discountprice).Raw(), 8999999999999999999) << column;
    }
    // This line is carried through all the remaining steps, so their order matters: the comment,
    // category and unit checks work on the same record.
    TInvoiceItemRec r = Item("i", "Wartung", 1, 10);
    EXPECT_EQ(HLInvoiceItemApplyText(nullptr, r, nullptr, hliicDate, "31.02.2026", facts),
              "\"31.02.2026\" ist kein gültiges Datum.");
    // 31 February is refused rather than rolled over into March, and the date given by Item stays.
    EXPECT_EQ(r.itemdate, EncodeDate(2026, 1, 5));
    EXPECT_EQ(HLInvoiceItemApplyText(nullptr, r, nullptr, hliicDate, "07.01.2026", facts), "");
    EXPECT_EQ(r.itemdate, EncodeDate(2026, 1, 7));
    // A comment typed into its row is the item's comment too.
    TInvoiceItemRec comment;
    comment.Nodetype = ntiiInvoiceItemComment;
    // The third argument is the line that owns the comment row. It receives the text as well,
    // which keeps both places of the comment in step.
    EXPECT_EQ(HLInvoiceItemApplyText(nullptr, comment, &r, hliicText, "vor Ort", facts), "");
    EXPECT_EQ(r.nodecomment, "vor Ort");
    // A category or unit that cannot be found is refused and the line keeps its own; an emptied cell takes it away.
    r.itemcategory_nr = "{c}";
    r.itemcategoryname = "Material";
    r.itemunit_nr = "{u}";
    r.itemunitname = "Stk";
    EXPECT_EQ(HLInvoiceItemApplyText(nullptr, r, nullptr, hliicCategory, "Std", facts),
              "\"Std\" ist keine bekannte Kategorie.");
    EXPECT_EQ(HLInvoiceItemApplyText(nullptr, r, nullptr, hliicUnit, "Unsinn", facts),
              "\"Unsinn\" ist keine bekannte Einheit.");
    // Key and name are joined into one string to check that neither half of the category or the
    // unit was changed by the refusals.
    EXPECT_EQ(r.itemcategory_nr + r.itemcategoryname + r.itemunit_nr + r.itemunitname, "{c}Material{u}Stk");
    EXPECT_EQ(HLInvoiceItemApplyText(nullptr, r, nullptr, hliicUnit, " ", facts), "");
    // A blank text does not leave the unit empty: the key becomes this fixed one and the name a
    // single blank.
    EXPECT_EQ(r.itemunit_nr, "{11111111-1111-1111-1111-111111111111}");
    EXPECT_EQ(r.itemunitname, " ");
}

// A billing period's decimal hours are rounded once: the grid shows the hours the line bills, with the user's digits.
TEST(InvoiceItemGrid, BillingPeriodHoursAreShownAsBilled) {
    // The minutes become hours rounded to the given digits, and the bill uses the rounded hours.
    // 95 minutes are 1.5833 hours: with one digit 1,6 is shown and 1.6 x 60 = 96 billed, with two
    // digits 1.58 x 60 = 94.80. An exact half goes to the even digit, so 150 minutes, or 2.5
    // hours, give 2 without decimals.
    const struct {
        int Minutes, Digits;
        const char* Shown;
        double Billed;
    } cases[] = {
        {95, 0, "2", 120}, {95, 1, "1,6", 96}, {95, 2, "1,58", 94.8}, {150, 0, "2", 120}, {90, 2, "1,50", 90},
    };
    for (const auto& c : cases) {
        TInvoiceItemRec r = BillingPeriod("p");
        r.daterange_minutesneeded = c.Minutes;
        r.price = Currency::FromDouble(60);
        THLInvoiceItemGridFacts facts;
        facts.TimesDecimal = true;
        // The cell takes the digits from the facts while the line total gets them as an argument.
        // Both must be the same number for the shown hours to match the amount.
        facts.Totals.TimesDecimalDigits = c.Digits;
        SCOPED_TRACE(testing::Message() << c.Minutes << " min, " << c.Digits << " digits");
        EXPECT_EQ(HLInvoiceItemCellText(r, hliicQuantity, THLItemList(), facts), c.Shown);
        EXPECT_EQ(HLItemLineTotal(r, c.Digits), Currency::FromDouble(c.Billed));
    }
}

// Joins an item list, the grid's binding and the list core, so that edits run the way the grid
// makes them. The tests act on the core or the binding and then check both sides: the nodes shown
// and the items behind them.
class InvoiceItemGridRows : public ::testing::Test {
protected:
    void SetUp() override {
        for (const auto& [nr, text] : {std::pair{"a", "Eins"}, std::pair{"b", "Zwei"}, std::pair{"c", "Drei"}})
            fItems.Rows.push_back(Item(nr, text, 1, 10));
        HLRecalcGroupSum(fItems, fBinding.Facts.Totals, true);
        fCore.Store = &fStore;
        fCore.SetDefinition(&fBinding);
        fEvents += fCore.SetCommandHandler(&fBinding);
        // The binding works on the fixture's own list through this pointer and must have it before
        // the read that builds the nodes. Edits made through the grid therefore show up in fItems
        // directly.
        fBinding.Items = &fItems;
        fCore.Initialize(0);
        // A fatal failure here keeps the test body from running, so the tests can count on the
        // nodes being there.
        ASSERT_TRUE(fCore.Read());
    }
    // Reads the core's top-level nodes instead of fItems, so a change that never reached the grid
    // would be noticed. Headings count as items here too.
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (const auto& node : fCore.Nodes().Root().Children)
            if (node->Kind == THLInvoiceItemListBinding::KindItem)
                out.push_back(node->Value(hliicPos) + " " + node->Value(hliicText));
        return out;
    }
    // Needs at least one key, and each must have a node, because the first key and the nodes found
    // are used unchecked. The first key also becomes the focused one.
    void Select(const std::vector<std::string>& keys) {
        fCore.ClearSelection(true);
        for (const std::string& key : keys) fCore.SetNodeState(*fCore.Nodes().Find(key), true, key == keys.front());
        fCore.SetFocusedKey(keys.front());
    }
    THLItemList fItems;
    TqdMemIniFile fStore;
    TqdHLListCore fCore;
    THLInvoiceItemListBinding fBinding;
    // Declared last and so destroyed first: the connections go before the binding and the core
    // they join.
    THLConnections fEvents;
};

// The cases run on one list, and each starts from the order the one before left behind, so they
// cannot be rearranged on their own.
TEST_F(InvoiceItemGridRows, RowOperationsKeepTheNumbering) {
    struct TCase {
        const char* Name;
        std::vector<std::string> Selected;
        int Operation; // 0 up, 1 down, 2 delete
        std::vector<std::string> Lines;
    };
    // From Eins, Zwei, Drei, moving c up gives Eins, Drei, Zwei. Moving a up changes nothing, as
    // it is already first. Moving a and c down together shifts the pair below Zwei and keeps their
    // order. Deleting a leaves two lines, numbered 1 and 2 without a gap.
    const std::vector<TCase> cases = {
        {"third up", {"c"}, 0, {"1 Eins", "2 Drei", "3 Zwei"}},
        {"first up stays", {"a"}, 0, {"1 Eins", "2 Drei", "3 Zwei"}},
        {"first two down", {"a", "c"}, 1, {"1 Zwei", "2 Eins", "3 Drei"}},
        {"delete the middle", {"a"}, 2, {"1 Zwei", "2 Drei"}},
    };
    for (const TCase& c : cases) {
        Select(c.Selected);
        if (c.Operation == 2)
            EXPECT_TRUE(fBinding.DeleteSelected(fCore)) << c.Name;
        else
            fBinding.MoveSelected(fCore, c.Operation == 0);
        EXPECT_EQ(Lines(), c.Lines) << c.Name;
    }
    EXPECT_TRUE(fItems.IsModified);
    EXPECT_EQ(fCore.FocusedKey(), "c") << "the line after the deleted one";
    EXPECT_TRUE(fItems.FindByNr("a")->nodedeleted) << "deleted lines stay in the list until the save";
    // The deleted line is still in the list but no longer counts: two lines at 10 remain.
    EXPECT_EQ(fItems.Totals.TotalPrice, Currency::FromDouble(20));
}

// Edits go through the core here, which passes them to the binding and reports by its result
// whether the value was taken. The binding hands the reason for a refusal to its callback.
TEST_F(InvoiceItemGridRows, EditsNewLinesAndReadOnly) {
    // A typed quantity recomputes the line and the sums; an unreadable one keeps it and says why.
    std::string message;
    fBinding.InputMessageChanged = [&](const std::string& m) { message = m; };
    const THLTreeNode* b = fCore.Nodes().Find("b");
    ASSERT_TRUE(fCore.SetCellText(*b, hliicQuantity, "3"));
    EXPECT_EQ(fItems.FindByNr("b")->total, Currency::FromDouble(30));
    EXPECT_EQ(fItems.Totals.TotalPrice, Currency::FromDouble(50));
    // The node is looked up again after the edit, so the test does not depend on the earlier
    // pointer still being valid.
    EXPECT_FALSE(fCore.SetCellText(*fCore.Nodes().Find("b"), hliicQuantity, "viel"));
    EXPECT_EQ(message, "\"viel\" ist keine gültige Zahl.");
    EXPECT_EQ(fItems.FindByNr("b")->quantity, 3);

    // A heading after the focused line, numbered lines around it.
    Select({"a"});
    // AddLine returns the key of the new row, or an empty string when nothing was added, as on the
    // locked grid at the end.
    const std::string title = fBinding.AddLine(fCore, hliiElementTitle, "Kapitel 2");
    ASSERT_NE(fCore.Nodes().Find(title), nullptr);
    EXPECT_EQ(fCore.Nodes().Find(title)->Value(hliicPos), "Kapitel 2");
    const std::string line = fBinding.AddLine(fCore, hliiElementInvoiceitem, "Neu");
    EXPECT_EQ(Lines().size(), 5u); // the three lines, the heading and the new line
    // The new line takes the focus.
    EXPECT_EQ(fCore.FocusedKey(), line);

    // A locked invoice's grid takes nothing.
    fBinding.Facts.ReadOnly = true;
    // The flag is set after the read and must take effect without another one. The cell check, the
    // edit, the deletion and the new line each have to refuse by themselves.
    EXPECT_FALSE(fCore.CellEditable(*fCore.Nodes().Find("a"), hliicText));
    EXPECT_FALSE(fCore.SetCellText(*fCore.Nodes().Find("a"), hliicText, "x"));
    EXPECT_FALSE(fBinding.DeleteSelected(fCore));
    EXPECT_TRUE(fBinding.AddLine(fCore, hliiElementText, "x").empty());
}

} // namespace
} // namespace hl
