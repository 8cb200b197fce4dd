// The group of the times not yet booked and the pie chart of the project items list, without a database.
#include "screens/prices/HLProjectItemEdit.h"
#include "screens/prices/HLProjectItemsOpenTimes.h"
#include "screens/prices/HLTreeCatalogItems.h"
#include "screens/prices/HLTreeProjectItems.h"

#include "core/HLDateTime.h"

#include <gtest/gtest.h>

#include <functional>

namespace hl::test::prices {

namespace {

// One row as the sums read would deliver it. The totals and the rate are passed separately and
// nothing here checks that they agree, so a caller picks matching numbers: 90 minutes at 25 per
// 15-minute unit are six units, hence an externTotal of 150.
TReportItemRec SumsRow(const std::string& name, const std::string& user, int minutes, int intern, int externTotal,
                       int unit, int rate, TDateTime first, TDateTime last) {
    TReportItemRec r;
    r.Nodetype = ntrpReportItem;
    r.reportitemname = name;
    r.username = user;
    // A row without a user name gets no user key either, as when the sums are not split by user.
    r.user_nr = user.empty() ? std::string() : "{00000000-0000-0000-0000-000000000001}";
    r.project_nr = "{00000000-0000-0000-0000-000000000007}";
    r.client_nr = "{00000000-0000-0000-0000-000000000005}";
    r.currency_lcid = 1031;
    r.TotalMinutesNeeded = minutes;
    r.TotalPriceIntern = Currency::FromInt(intern);
    r.TotalPriceExtern = Currency::FromInt(externTotal);
    r.BillingUnit = unit;
    r.PricePerBillingUnit = Currency::FromInt(rate);
    r.daterange_min = first;
    r.daterange_max = last;
    // The list of entries is derived from the name, so a test can tell which rows went into a
    // joined list and in which order.
    r.included_timestamps = name + "-times";
    return r;
}

// The node must already hold a TProjectItemRec: the pointer form of any_cast gives null for any
// other content, and the result is dereferenced unchecked. The reference points into the node and
// ends with it.
const TProjectItemRec& Rec(const THLTreeNode& n) {
    return *std::any_cast<TProjectItemRec>(&n.Record);
}

} // namespace

// Name and user are joined by " - " only when both are there and the sums are split by user. The
// user's trailing blank is trimmed, a user row does not repeat its own name, and a row with
// neither text falls back to "Aufwand".
TEST(ProjectItemsOpenTimes, RowTextsBySumUpMode) {
    const struct {
        std::string Name, User;
        TqdHLTreeReportingSumUpMode Mode;
        bool ByUser;
        std::string Text;
    } cases[] = {
        {"Wartung", "Anna Alt ", hlsurpProject, false, "Wartung"},
        {"Wartung", "Anna Alt ", hlsurpProject, true, "Wartung - Anna Alt"},
        {"", "Anna Alt", hlsurpProject, true, "Anna Alt"},
        {"Wartung", "", hlsurpProject, true, "Wartung"},
        {"Anna Alt", "Anna Alt", hlsurpUser, true, "Anna Alt"},
        {"", "", hlsurpProject, true, "Aufwand"},
    };
    for (const auto& c : cases) {
        THLOpenTimesRequest request;
        request.SumUpMode = c.Mode;
        request.SumUpByUser = c.ByUser;
        EXPECT_EQ(HLOpenTimesRowText(SumsRow(c.Name, c.User, 60, 0, 0, 60, 0, 0, 0), request), c.Text) << c.Name;
    }
}

// Open dates take each row's first and last time entry, the group spans them all; quarter-hour prices become hourly
// prices; the time rows count their prices once in the group sums and the footer.
TEST(ProjectItemsOpenTimes, GroupFirstWithOneRowPerSumsRow) {
    THLTreeNodes nodes;
    // The item is in the tree before the group is placed, so finding the group at the front later
    // shows that it is inserted ahead of existing rows. The key identifies the item once the group
    // is gone again.
    THLTreeNode* item = nodes.Root().Add({}, "item");
    TProjectItemRec r;
    r.Nodetype = ntpiProjectItem;
    // Two pieces at 10 and 20 bring 20 payable and 40 accountable into the footer totals below.
    r.quantity = 2;
    r.PricePayable = Currency::FromInt(10);
    r.PriceAccountable = Currency::FromInt(20);
    r.accountable = r.IsSameCurrency = true;
    r.currency_lcid = 1031;
    r.itemunit_nr = "{00000000-0000-0000-0000-000000000022}";
    item->Record = r;
    item->Kind = ntpiProjectItem;

    // The request carries no date range, so the dates have to come from the rows.
    THLOpenTimesRequest request;
    THLOpenTimesSums sums;
    sums.Read = true;
    // The total is a field of its own beside the rows, here 90 + 60; the last step of this test
    // sets it to zero and keeps the rows.
    sums.TotalMinutes = 150;
    // The ranges overlap on purpose: the earliest day belongs to the second row and the latest to
    // the first, so the group's span of 27 February to 9 March cannot be copied from a single row.
    sums.Rows = {SumsRow("Wartung", "", 90, 60, 150, 15, 25, EncodeDate(2026, 3, 2), EncodeDate(2026, 3, 9)),
                 SumsRow("Teil", "", 60, 40, 90, 60, 90, EncodeDate(2026, 2, 27), EncodeDate(2026, 3, 4))};
    ASSERT_TRUE(HLProjectItemsPlaceOpenTimes(nodes, request, sums, 255));
    ASSERT_EQ(nodes.Root().Children.size(), 2u);
    // The references group, g and t point into the placed node. Appending the footer does not move
    // it, since the children are held by pointer, but placing the group again removes it, so none
    // of them may be used after that.
    const THLTreeNode& group = *nodes.Root().Children.front();
    const TProjectItemRec& g = Rec(group);
    EXPECT_EQ(g.Nodetype, ntpiTimestampGrandTotal);
    EXPECT_EQ(g.nodetext, "Noch nicht verbuchte Zeiten");
    EXPECT_EQ(g.itemcategoryname, "Zeiten");
    EXPECT_EQ(g.categorycolor, 255);
    EXPECT_TRUE(group.Expanded);
    EXPECT_EQ(g.daterange_from, EncodeDate(2026, 2, 27));
    EXPECT_EQ(g.daterange_till, EncodeDate(2026, 3, 9));
    EXPECT_EQ(g.included_timestamps, "Wartung-times,Teil-times");
    ASSERT_EQ(group.Children.size(), 2u);
    const TProjectItemRec& t = Rec(*group.Children[0]);
    EXPECT_EQ(t.Nodetype, ntpiTimestampTotal);
    EXPECT_EQ(t.projectitemname, "Wartung");
    // 90 minutes / 60 = 1.5 hours, a value a float holds exactly.
    EXPECT_FLOAT_EQ(t.quantity, 1.5f);
    EXPECT_EQ(t.daterange_minutesneeded, 90);
    EXPECT_EQ(t.PricePayable, Currency::FromInt(60));
    EXPECT_EQ(t.PriceAccountable, Currency::FromInt(150));
    // Derived from the total: 60 for 90 minutes is 60 * 60 / 90 = 40 an hour.
    EXPECT_EQ(t.daterange_priceperhour_intern, Currency::FromInt(40));
    // Derived from the billing unit: 25 * 60 / 15 = 100. The second row's unit is already 60
    // minutes, so its 90 stays as it is.
    EXPECT_EQ(t.daterange_priceperhour_extern, Currency::FromInt(100)) << "25 per quarter hour";
    EXPECT_EQ(Rec(*group.Children[1]).daterange_priceperhour_extern, Currency::FromInt(90));
    EXPECT_EQ(t.itemunit_nr, kHLItemUnitHours);
    EXPECT_EQ(t.catalogitem_nr, kHLCatalogBillingPeriodItem);
    EXPECT_EQ(t.daterange_project_nr, t.project_nr);
    // rfind with position 0 tests for a prefix; the dates that follow it are not checked.
    EXPECT_EQ(t.nodecomment.rfind("Abrechnungszeitraum: ", 0), 0u) << t.nodecomment;

    // The footer is appended last, and its type is entered twice, in the record here and in the
    // node's Kind below, because the two are separate fields.
    nodes.Root().Add({}, std::string())->Record = [] {
        TProjectItemRec f;
        f.Nodetype = ntpiFooter;
        return f;
    }();
    nodes.Root().Children.back()->Kind = ntpiFooter;
    const THLProjectItemsTotals totals = HLProjectItemsRecalcGroupSum(nodes);
    // 150 + 90 = 240. The record is fetched anew because the recalculation writes the group's
    // sums.
    EXPECT_EQ(Rec(group).PriceAccountable, Currency::FromInt(240)) << "the time rows once each";
    // Counting the group row as well as its two children would give 520 instead of 280.
    EXPECT_EQ(totals.TotalPriceAccountable, Currency::FromInt(280)) << "2 x 20 + 240";
    // 2 x 10 for the item plus 60 and 40 for the time rows.
    EXPECT_EQ(totals.TotalPricePayable, Currency::FromInt(120));

    // Placed again, the old group goes; without minutes no group is left.
    sums.TotalMinutes = 0;
    // The sums still contain both rows, so it is the zero total alone that prevents a new group.
    // False means that no group was placed; the two children left are the item and the footer.
    EXPECT_FALSE(HLProjectItemsPlaceOpenTimes(nodes, request, sums, 0));
    EXPECT_EQ(nodes.Root().Children.size(), 2u);
    EXPECT_EQ(nodes.Root().Children.front()->Key, "item");
}

TEST(ProjectItemsOpenTimes, AFailedReadOrNoRowsLeaveNoGroup) {
    THLTreeNodes nodes;
    THLOpenTimesRequest request;
    request.From = EncodeDate(2026, 3, 1);
    request.Till = EncodeDate(2026, 3, 31);
    // Read is left at its default, which has to be false for the first expectation to hold,
    // although minutes and a row are present.
    THLOpenTimesSums failed;
    failed.TotalMinutes = 60;
    failed.Rows = {SumsRow("Wartung", "", 60, 0, 0, 60, 0, 0, 0)};
    EXPECT_FALSE(HLProjectItemsPlaceOpenTimes(nodes, request, failed, 0));
    // The opposite case: the read succeeded and reports minutes, but there is no row to show.
    THLOpenTimesSums empty;
    empty.Read = true;
    empty.TotalMinutes = 60;
    EXPECT_FALSE(HLProjectItemsPlaceOpenTimes(nodes, request, empty, 0));
    EXPECT_TRUE(nodes.Empty());
    // The same sums with only the flag changed now give a group, which proves that the flag caused
    // the refusal above. The row's own dates are zero, so the range checked below can only come
    // from the request.
    failed.Read = true;
    ASSERT_TRUE(HLProjectItemsPlaceOpenTimes(nodes, request, failed, 0));
    const TProjectItemRec& t = Rec(*nodes.Root().Children.front()->Children.front());
    EXPECT_EQ(t.daterange_from, request.From) << "the date filter wins over the entries' dates";
    EXPECT_EQ(t.daterange_till, request.Till);
}

TEST(ProjectItemsOpenTimes, ChartOfTheGroupsOrOfTheCategories) {
    THLTreeNodes nodes;
    // The type goes into the record only and the node's Kind keeps its default, so the chart has
    // to tell the rows apart by their records. The caption comes from groupbytext.
    const auto add = [&nodes](THLProjectItemNodeType type, const std::string& text, int amount, TColor color) {
        THLTreeNode* n = nodes.Root().Add({}, std::string());
        TProjectItemRec r;
        r.Nodetype = type;
        r.groupbytext = text;
        r.PriceAccountable = Currency::FromInt(amount);
        r.categorycolor = color;
        n->Record = r;
    };
    add(ntpiProject, "Wartung", 300, 0);
    add(ntpiProject, "Teil", 100, 0);
    // A group without an amount gets no slice.
    add(ntpiProject, "Ohne", 0, 0);
    add(ntpiCategory, "Hardware", 50, 0x0000FF);
    // The largest amount of all, yet a single item is not a slice in any of the cases.
    add(ntpiProjectItem, "Item", 500, 0);
    const struct {
        bool Grouped, ByCategory;
        std::vector<std::string> Captions;
    } cases[] = {
        {true, true, {"Wartung", "Teil"}},
        {true, false, {"Wartung", "Teil"}},
        {false, true, {"Hardware"}},
    };
    // Grouping takes precedence: with both switches on the project rows are drawn, and the
    // category rows appear only when the list is not grouped.
    for (const auto& c : cases) {
        const THLChartData chart = HLProjectItemsChartData(nodes, c.Grouped, c.ByCategory, {hlctShowLegend});
        std::vector<std::string> captions;
        for (const THLChartSlice& s : chart.Slices) captions.push_back(s.Caption);
        EXPECT_EQ(captions, c.Captions) << c.Grouped << c.ByCategory;
        EXPECT_EQ(chart.SeriesCaption, "Preis");
        if (!c.Grouped) {
            EXPECT_EQ(chart.Slices.front().Color, 0x0000FFu) << "the category's own colour";
        }
    }
    THLTreeNodes none;
    // Without slices the chart stays blank altogether: the legend is asked for but not shown, and
    // the series gets no caption.
    const THLChartData empty = HLProjectItemsChartData(none, true, false, {hlctShowLegend});
    EXPECT_TRUE(empty.Slices.empty());
    EXPECT_TRUE(empty.SeriesCaption.empty());
    EXPECT_FALSE(empty.ShowLegend);
}

// The settings survive in the user parameters; missing keys give the stored defaults, out-of-range numbers the last
// value; the dates only with a user-defined date filter.
TEST(ProjectItemsParams, WrittenAndReadBack) {
    THLProjectItemsBinding written;
    written.FilterBookingArchive = hlfbaOnlyWhenArchived;
    written.FilterBookingArchive_Nr = "{00000000-0000-0000-0000-000000000031}";
    written.ChartMode = hlcmNone;
    // The set leaves out the legend, so reading back has to replace the options of the fresh
    // object; merely adding the stored ones would leave hlctShowLegend in it if it is on by
    // default.
    written.ChartOptions = {hlctShow3D};
    written.ShowClientNumbers = false;
    written.FilterCurrency = 2057;
    written.FilterText = "Wart";
    written.FilterStatus = hlfspiInvoiced;
    written.FilterDate = hlfdDateUserdefined;
    written.FilterDateFrom = EncodeDate(2026, 3, 1);
    written.FilterDateTill = EncodeDate(2026, 3, 31);
    written.FilterItemCategory_Nr = "{00000000-0000-0000-0000-000000000020}";
    written.GroupBy = hlgbpiUser;
    written.GroupByCategory = false;
    written.ShowTimestamps = true;
    written.OpenTimesSumUpMode = hlsurpMonth;
    written.OpenTimesSumUpByUser = false;
    written.ShowItemsWithNoUser = false;
    TqdMemIniFile store;
    written.WriteUserparams(store, "TreeOptions_X");
    // A fresh object, so each changed setting can only have come through the store. The section
    // name must be the same for writing and reading.
    THLProjectItemsBinding read;
    read.ReadUserparams(store, "TreeOptions_X");
    EXPECT_EQ(read.FilterBookingArchive, hlfbaOnlyWhenArchived);
    EXPECT_EQ(read.FilterBookingArchive_Nr, written.FilterBookingArchive_Nr);
    EXPECT_EQ(read.ChartMode, hlcmNone);
    EXPECT_FALSE(read.ChartOptions.Contains(hlctShowLegend));
    EXPECT_TRUE(read.ChartOptions.Contains(hlctShow3D));
    EXPECT_FALSE(read.ShowClientNumbers);
    // Not touched before writing: switching off the client numbers must not affect the project
    // numbers.
    EXPECT_TRUE(read.ShowProjectNumbers);
    EXPECT_EQ(read.FilterCurrency, 2057);
    EXPECT_EQ(read.FilterText, "Wart");
    EXPECT_EQ(read.FilterStatus, hlfspiInvoiced);
    EXPECT_EQ(read.FilterDate, hlfdDateUserdefined);
    EXPECT_EQ(read.FilterDateFrom, written.FilterDateFrom);
    EXPECT_EQ(read.FilterDateTill, written.FilterDateTill);
    EXPECT_EQ(read.FilterItemCategory_Nr, written.FilterItemCategory_Nr);
    EXPECT_EQ(read.GroupBy, hlgbpiUser);
    EXPECT_FALSE(read.GroupByCategory);
    EXPECT_TRUE(read.ShowTimestamps);
    EXPECT_EQ(read.OpenTimesSumUpMode, hlsurpMonth);
    EXPECT_FALSE(read.OpenTimesSumUpByUser);
    EXPECT_FALSE(read.ShowItemsWithNoUser);

    const struct {
        const char* Key;
        int Value;
        // A check per case, since the settings compared have different enum and bool types.
        std::function<bool(const THLProjectItemsBinding&)> Check;
    } cases[] = {
        {"GroupBy", 20, [](const auto& b) { return b.GroupBy == hlgbpiUserdef5; }},
        {"OpenTimesSumUpMode", 40, [](const auto& b) { return b.OpenTimesSumUpMode == hlsurpLocation; }},
        {"ShowItemsWithNoUser", 2, [](const auto& b) { return !b.ShowItemsWithNoUser; }},
        {"ChartMode", 9, [](const auto& b) { return b.ChartMode == hlcmNone; }},
    };
    // Each store holds a single key, so the other settings show what a missing key gives. For
    // example, 20 for GroupBy ends at hlgbpiUserdef5, and 2 for ShowItemsWithNoUser reads as
    // false, not as a non-zero "on".
    for (const auto& c : cases) {
        TqdMemIniFile one;
        one.WriteUserParam("S", c.Key, Variant(c.Value));
        THLProjectItemsBinding b;
        b.ReadUserparams(one, "S");
        EXPECT_TRUE(c.Check(b)) << c.Key;
        EXPECT_TRUE(b.OpenTimesSumUpByUser) << "its stored default";
        EXPECT_FALSE(b.GroupByCategory);
    }
}

} // namespace hl::test::prices
