// The project items list's sums, cell texts and dataset rows without a database.
#include "screens/prices/HLProjectItemEdit.h"
#include "screens/prices/HLTreeCatalogItems.h"
#include "screens/prices/HLTreeProjectItems.h"

#include "core/HLDateTime.h"
#include "core/HLFuncsDurationTexts.h"
#include "funcs/HLFuncsCurrencyTexts.h"

#include <gtest/gtest.h>

namespace hl::test::prices {

namespace {

// Serves as the plain unit: the sums multiply quantity by unit price for it, with no percentage
// and no time.
const std::string kPieces = "{00000000-0000-0000-0000-000000000022}";

// Kind and Record.Nodetype get the same type, so a node built here never disagrees with its own
// record. IsSameCurrency starts as true, so a false seen after the recalculation was set by the
// recalculation. The record is copied into the node; later changes have to go through Rec.
THLTreeNode* Add(THLTreeNode& parent, THLProjectItemNodeType type, const std::string& key = std::string()) {
    THLTreeNode* n = parent.Add({}, key);
    TProjectItemRec r;
    r.Nodetype = type;
    r.IsSameCurrency = true;
    n->Kind = type;
    n->Record = r;
    return n;
}

// The pointer form of any_cast reaches the record inside the node, so writes through the reference
// change the tree itself. It yields null for a node that holds another type, so use this only on
// nodes made by Add.
TProjectItemRec& Rec(THLTreeNode* n) {
    return *std::any_cast<TProjectItemRec>(&n->Record);
}

// Prices are per unit: quantity 2 with payable 40 stands for 80. The key comes from the number of
// children ("item0", "item1"), so it is unique under one parent but repeats under another.
THLTreeNode* AddItem(THLTreeNode& parent, const std::string& unit, double quantity, int payable, int accountable,
                     int lcid, bool billed = true) {
    THLTreeNode* n = Add(parent, ntpiProjectItem, "item" + std::to_string(parent.Children.size()));
    TProjectItemRec& r = Rec(n);
    r.itemunit_nr = unit;
    r.itemunitname = unit == kHLItemUnitHours ? "Std." : "Stk.";
    r.quantity = static_cast<float>(quantity);
    r.PricePayable = Currency::FromInt(payable);
    r.PriceAccountable = Currency::FromInt(accountable);
    r.currency_lcid = lcid;
    r.accountable = billed;
    return n;
}

} // namespace

// Two top-level groups feed the totals: a project with four items and a timestamp group with one
// time row. The items are multiplied by their quantity, the time row is not.
TEST(ProjectItemsSums, MixedUnitsPercentAndTimeRows) {
    THLTreeNodes nodes;
    THLTreeNode* project = Add(nodes.Root(), ntpiProject);
    AddItem(*project, kHLItemUnitHours, 2, 40, 80, 1031);
    AddItem(*project, kPieces, 1, 10, 30, 1031);
    AddItem(*project, kHLItemUnitPercent, 50, 0, 200, 1031); // counts a half
    AddItem(*project, kHLItemUnitHours, 1, 0, 0, 1031);      // the first unit again: still no quantity
    THLTreeNode* open = Add(nodes.Root(), ntpiTimestampGrandTotal);
    THLTreeNode* time = Add(*open, ntpiTimestampTotal);
    // A quantity of 3 beside a price of 150 makes a wrong multiplication visible: it would give
    // 450 instead of the 150 expected for the group.
    Rec(time).quantity = 3;
    Rec(time).daterange_minutesneeded = 180;
    Rec(time).PricePayable = Currency::FromInt(90);
    Rec(time).PriceAccountable = Currency::FromInt(150);
    Rec(time).accountable = true;
    Rec(time).itemunit_nr = kHLItemUnitHours;
    Rec(time).currency_lcid = 1031;
    Add(nodes.Root(), ntpiFooter);

    // The call writes the group sums into the records of the tree and returns the overall totals,
    // so the records are looked at only after it.
    const THLProjectItemsTotals totals = HLProjectItemsRecalcGroupSum(nodes);
    const TProjectItemRec& p = Rec(project);
    EXPECT_EQ(p.PricePayable, Currency::FromInt(90));      // 2 x 40 + 10
    EXPECT_EQ(p.PriceAccountable, Currency::FromInt(290)); // 160 + 30 + 100
    EXPECT_EQ(p.quantity, 0) << "hours and pieces: no quantity";
    EXPECT_TRUE(p.itemunitname.empty());
    EXPECT_EQ(p.totalcount, 4);
    EXPECT_EQ(Rec(open).PriceAccountable, Currency::FromInt(150)) << "a time row counts its prices once";
    EXPECT_EQ(Rec(open).daterange_minutesneeded, 180);
    // Payable is 90 from the project plus 90 from the time row; accountable is 290 + 150 = 440.
    EXPECT_EQ(totals.TotalPricePayable, Currency::FromInt(180));
    EXPECT_EQ(totals.TotalPriceAccountable, Currency::FromInt(440));
    EXPECT_TRUE(totals.DontShowQuantityInFooter);
}

TEST(ProjectItemsSums, MixedCurrenciesMakeTheGroupAndTheFooterMixed) {
    THLTreeNodes nodes;
    THLTreeNode* client = Add(nodes.Root(), ntpiClient);
    AddItem(*client, kPieces, 1, 10, 20, 1031);
    // Same unit, quantity and prices as the row before; the currency alone differs, so nothing
    // else can clear IsSameCurrency.
    AddItem(*client, kPieces, 1, 10, 20, 2057);
    THLTreeNode* footer = Add(nodes.Root(), ntpiFooter);
    // The second argument brings in amounts of 5 from outside the tree. With one currency the
    // payable total would be 10 + 10 + 5 = 25; with mixed ones neither the items nor these amounts
    // may show up, and the totals stay zero.
    const THLProjectItemsTotals totals =
        HLProjectItemsRecalcGroupSum(nodes, {Currency::FromInt(5), Currency::FromInt(5), false});
    EXPECT_FALSE(Rec(client).IsSameCurrency);
    EXPECT_FALSE(Rec(footer).IsSameCurrency);
    EXPECT_EQ(Rec(client).PriceAccountable, Currency::FromInt(40)) << "the money sums stay";
    EXPECT_EQ(totals.TotalPricePayable, Currency());
    EXPECT_EQ(totals.TotalPriceAccountable, Currency());
    EXPECT_EQ(HLProjectItemCellText(Rec(client), hlpicTotalAccountable, true, false), "Untersch.Währungen");
    EXPECT_EQ(HLProjectItemCellText(Rec(footer), hlpicTotalPayable, true, false), "Untersch.Währungen");
    // Hidden prices win over the text for mixed currencies, and the cell holds one space, not an
    // empty string.
    EXPECT_EQ(HLProjectItemCellText(Rec(footer), hlpicTotalPayable, false, false), " ") << "prices hidden";
}

TEST(ProjectItemsSums, CellTextsOfAnItem) {
    TProjectItemRec r;
    r.Nodetype = ntpiProjectItem;
    r.projectitemname = "Montage";
    r.itemunit_nr = kPieces;
    r.itemunitname = "Stk.";
    r.quantity = 3;
    r.PricePayable = Currency::FromInt(10);
    r.PriceAccountable = Currency::FromInt(25);
    r.currency_lcid = 1031;
    r.accountable = true;
    r.vatpercentage = 19;
    // Expected amounts go through the formatter, so the cases pin which amount a cell shows and
    // not how money is written.
    const auto money = [](int v) { return HLFormatCurrencyTwoDecimals(1031, true, Currency::FromInt(v)); };
    // With quantity 3 the totals are 3 x 10 = 30 and 3 x 25 = 75, and the profit is 75 - 30 = 45.
    // Unset dates and locations give a single space.
    const struct {
        int Column;
        bool Prices;
        std::string Text, Second;
    } cases[] = {
        {hlpicName, true, "Montage", ""},
        {hlpicPricePayable, true, money(10), ""},
        {hlpicQuantity, true, "3,00", "Stk."},
        {hlpicTotalPayable, true, money(30), ""},
        {hlpicTotalAccountable, true, money(75), ""},
        {hlpicProfit, true, money(45), ""},
        {hlpicVat, true, "19,00", ""},
        {hlpicDateAccounted, true, " ", ""},
        {hlpicLocation, true, " ", ""},
        {hlpicTotalAccountable, false, " ", ""},
    };
    for (const auto& c : cases) {
        // Declared inside the loop so that the "Stk." of the quantity case cannot linger and be
        // read as the second text of a later column.
        std::string second;
        EXPECT_EQ(HLProjectItemCellText(r, c.Column, c.Prices, false, &second), c.Text) << c.Column;
        EXPECT_EQ(second, c.Second) << c.Column;
    }
    // Without billing the revenue drops out but the cost stays: 0 - 30 = -30.
    r.accountable = false;
    EXPECT_EQ(HLProjectItemCellText(r, hlpicTotalAccountable, true, false), " ") << "not billed";
    EXPECT_EQ(HLProjectItemCellText(r, hlpicProfit, true, false), money(-30));
    r.accountable = true;
    r.PriceAccountable = Currency();
    std::string second;
    HLProjectItemCellText(r, hlpicPriceAccountable, true, false, &second);
    EXPECT_EQ(second, "!") << "billed without a price";
}

TEST(ProjectItemsSums, TheDatasetOfABillingPeriodItem) {
    THLTreeNodes nodes;
    THLTreeNode* period = AddItem(nodes.Root(), kHLItemUnitHours, 1, 150, 300, 1031);
    Rec(period).catalogitem_nr = kHLCatalogBillingPeriodItem;
    // The minutes replace the stored quantity of 1: 90 / 60 = 1.5 hours. The stored prices are
    // those of the whole period, so the unit prices become 150 / 1.5 = 100 and 300 / 1.5 = 200,
    // while the total stays 150.
    Rec(period).daterange_minutesneeded = 90;
    AddItem(nodes.Root(), kHLItemUnitPercent, 50, 0, 200, 1031, false);
    const std::vector<THLProjectItemDatasetRow> rows = HLProjectItemsDataset(nodes, "Anna Alt");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_DOUBLE_EQ(rows[0].Quantity, 1.5);
    EXPECT_EQ(rows[0].PricePayable, Currency::FromInt(100));
    EXPECT_EQ(rows[0].PriceAccountable, Currency::FromInt(200));
    EXPECT_EQ(rows[0].TotalPayable, Currency::FromInt(150));
    EXPECT_EQ(rows[0].Username, "Anna Alt") << "the user filter's name for an item without user";
    EXPECT_EQ(rows[1].TotalAccountable, Currency()) << "not billed";
    EXPECT_EQ(rows[1].TotalProfit, Currency());
    EXPECT_EQ(HLProjectItemCellText(Rec(period), hlpicQuantity, true, false), HLMinutesToTimeString(90, false));

    nodes.Root().Children[1]->Selected = true;
    EXPECT_EQ(HLProjectItemsDataset(nodes).size(), 2u) << "one selected: all rows";
    nodes.Root().Children[0]->Selected = true;
    // The third item makes the check meaningful: with only two rows in the tree, "the selected
    // ones" and "all rows" would both count 2.
    AddItem(nodes.Root(), kPieces, 1, 1, 1, 1031);
    EXPECT_EQ(HLProjectItemsDataset(nodes).size(), 2u) << "two selected: those";
}

TEST(ProjectItemPeriod, TheNameAndTheCaptionOfABillingPeriod) {
    const TDateTime d1 = EncodeDate(2026, 3, 2), d2 = EncodeDate(2026, 3, 6);
    // A zero date means not set. From and Till come first, and equal days are written once. First
    // and Last step in when both are zero, and then the project name is left out; with no date at
    // all the name is empty.
    const struct {
        TDateTime From, Till, First, Last;
        std::string Project, Name;
    } cases[] = {
        {d1, d2, 0, 0, "Wartung", DateToStr(d1) + " - " + DateToStr(d2) + " | Wartung"},
        {d1, d1, 0, 0, "Wartung", DateToStr(d1) + " | Wartung"},
        {d1, 0, 0, 0, "", DateToStr(d1)},
        {0, 0, d1, d2, "Wartung", DateToStr(d1) + " - " + DateToStr(d2)},
        {0, 0, 0, 0, "Wartung", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HLProjectItemPeriodName(c.From, c.Till, c.First, c.Last, c.Project), c.Name) << c.Name;
    // Rate and sum are separate arguments; the values agree with each other, as 90 minutes at 100
    // an hour make 150.
    EXPECT_EQ(HLProjectItemPeriodCaption(d1, d1, 0, 0, 90, Currency::FromInt(100), Currency::FromInt(150), 1031),
              "Zeitstempel im Abrechnungszeitraum " + DateToStr(d1) + " -> " + HLMinutesToTimeString(90, false) +
                  " Std. * " + HLFormatCurrencyTwoDecimals(1031, true, Currency::FromInt(100)) + " = " +
                  HLFormatCurrencyTwoDecimals(1031, true, Currency::FromInt(150)));
}

} // namespace hl::test::prices
