#pragma once
// The times not yet booked in the project items list on a database at the program's level: the time entries of the
// master project that are neither accounted nor booked, summed by the sums list per project (or per user), above
// the items in a group of their own whose prices count in the totals; the date filter narrows them. One test file
// per kind instantiates the suite.
#include "screens/prices/HLProjectItemEdit.h"
#include "screens/prices/HLProjectItemsOpenTimes.h"
#include "screens/prices/HLTreeProjectItems.h"

#include "core/HLIncludesEnums.h"
#include "screens/prices/tests/HLProjectItemsFixture.h"
#include "tests/support/HLTestDialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <string>
#include <vector>

namespace hl::test::prices {

class ProjectItemsOpenTimesDB : public ProjectItemsFixture {
protected:
    void SetUp() override {
        ProjectItemsFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        AddOpenTimes();
        fBinding.GroupByCategory = false;
        fBinding.ShowTimestamps = true;
    }

    const THLTreeNode* OpenTimes() const {
        const auto& top = fCore.Nodes().Root().Children;
        return !top.empty() && top.front()->Kind == ntpiTimestampGrandTotal ? top.front().get() : nullptr;
    }
    static const TProjectItemRec& Rec(const THLTreeNode& n) { return *THLProjectItemsBinding::RecOf(n); }
};

TEST_P(ProjectItemsOpenTimesDB, TheOpenTimesOfTheMasterProjectAboveTheItems) {
    if (IsSkipped()) GTEST_SKIP();
    ASSERT_TRUE(fCore.Read());
    const THLTreeNode* group = OpenTimes();
    ASSERT_NE(group, nullptr) << "the group comes first";
    EXPECT_EQ(group->Values[hlpicName], "Noch nicht verbuchte Zeiten");
    const TProjectItemRec& g = Rec(*group);
    EXPECT_EQ(g.daterange_minutesneeded, 150) << "the accounted entry is left out";
    EXPECT_EQ(g.PriceAccountable, Currency::FromInt(250));
    EXPECT_EQ(g.daterange_from, EncodeDate(2026, 3, 2)) << "without a date filter the first entry";
    EXPECT_EQ(std::floor(g.daterange_till), EncodeDate(2026, 3, 5));
    ASSERT_EQ(group->Children.size(), 2u) << "one row per project";
    std::vector<int> minutes;
    std::string included;
    for (const auto& c : group->Children) {
        EXPECT_EQ(Rec(*c).Nodetype, ntpiTimestampTotal);
        minutes.push_back(Rec(*c).daterange_minutesneeded);
        included += Rec(*c).included_timestamps;
    }
    std::sort(minutes.begin(), minutes.end());
    EXPECT_EQ(minutes, (std::vector<int>{60, 90}));
    EXPECT_NE(included.find(Id(61)), std::string::npos);
    EXPECT_EQ(included.find(Id(63)), std::string::npos);
    // The items (2 x 150 + 50 % of 200 + 30) and the open times once.
    EXPECT_EQ(fBinding.Totals.TotalPriceAccountable, Currency::FromInt(680));
    EXPECT_EQ(fCore.Nodes().Root().Children.back()->Kind, ntpiFooter);
}

TEST_P(ProjectItemsOpenTimesDB, TheDateFilterAndTheSwitchDecide) {
    if (IsSkipped()) GTEST_SKIP();
    const struct {
        const char* Name;
        bool Show;
        TDateTime From, Till;
        bool ByUser;
        std::vector<std::string> Rows; // the names of the open-time rows
    } cases[] = {
        {"from the fourth", true, EncodeDate(2026, 3, 4), EncodeDate(2026, 3, 31), false, {"Teil"}},
        {"by user too", true, EncodeDate(2026, 3, 4), EncodeDate(2026, 3, 31), true, {"Teil - A. Alt"}},
        {"before any entry", true, EncodeDate(2026, 2, 1), EncodeDate(2026, 2, 28), false, {}},
        {"switched off", false, 0, 0, false, {}},
    };
    for (const auto& c : cases) {
        fBinding.ShowTimestamps = c.Show;
        fBinding.FilterDate = hlfdDateUserdefined;
        fBinding.FilterDateFrom = c.From;
        fBinding.FilterDateTill = c.Till;
        fBinding.OpenTimesSumUpByUser = c.ByUser;
        ASSERT_TRUE(fCore.Read()) << c.Name;
        std::vector<std::string> rows;
        if (const THLTreeNode* group = OpenTimes())
            for (const auto& r : group->Children) {
                const std::string& name = r->Values[hlpicName];
                rows.push_back(name.substr(name.find("Teil") == std::string::npos ? 0 : name.find("Teil")));
                EXPECT_EQ(Rec(*r).daterange_from, c.From) << "the filter's range";
            }
        EXPECT_EQ(rows, c.Rows) << c.Name;
    }
    // Switched on again without a read: the group is rebuilt in place.
    fBinding.ShowTimestamps = true;
    fBinding.FilterDate = hlfdDateAll;
    fBinding.ReadOpenTimes(fCore);
    ASSERT_NE(OpenTimes(), nullptr);
    EXPECT_EQ(OpenTimes()->Children.size(), 2u);
}

// One open-time row becomes one item at its hourly prices; its entries are marked invoiced and given to the item
// when the user says yes.
TEST_P(ProjectItemsOpenTimesDB, BooksOneRowAndMarksItsEntries) {
    if (IsSkipped()) GTEST_SKIP();
    ASSERT_TRUE(fCore.Read());
    const THLTreeNode* row = nullptr;
    for (const auto& c : OpenTimes()->Children)
        if (Rec(*c).daterange_minutesneeded == 90) row = c.get();
    ASSERT_NE(row, nullptr);
    auto dialogs = std::make_shared<TQueuedDialogs>();
    dialogs->Answers = {HLDialogIdFirstCustom, HLDialogIdYes};
    HLSetDialogInteraction(dialogs);
    ASSERT_TRUE(fBinding.BookOpenTimes(fCore, row));
    ASSERT_EQ(dialogs->Shown.size(), 2u);
    EXPECT_EQ(dialogs->Shown[0], "Offene Zeiten übernehmen|Was wollen Sie tun?");
    THLDBParams p = THLDBParams::Texts({{"p", kProject}, {"c", std::string(kHLItemCategoryTimes)}});
    p.Add("q", Variant(1.5));
    p.Add("vk", Variant(Currency::FromInt(100)));
    EXPECT_EQ(Count("select count(*) from projectitems where project_nr = :p and itemcategory_nr = :c and quantity = "
                    ":q and price_accountable = :vk and accountable = 1 and storniert is null",
                    p),
              1);
    THLDBParams t = THLDBParams::Texts({{"a", Id(61)}, {"b", Id(62)}});
    EXPECT_EQ(Count("select count(*) from times where times_nr = :a and state = 2 and projectitem_nr is not null", t),
              1);
    EXPECT_EQ(Count("select count(*) from times where times_nr = :b and state = 0 and projectitem_nr is null", t), 1)
        << "the other row's entry stays open";
    ASSERT_TRUE(fCore.Read());
    ASSERT_NE(OpenTimes(), nullptr);
    EXPECT_EQ(OpenTimes()->Children.size(), 1u) << "the booked entry is no longer open";
}

// Without a row the user chooses: every row an item of its own, the entries left unmarked when the user says no; or
// nothing at all.
TEST_P(ProjectItemsOpenTimesDB, BooksEveryRowOrNothing) {
    if (IsSkipped()) GTEST_SKIP();
    ASSERT_TRUE(fCore.Read());
    auto dialogs = std::make_shared<TQueuedDialogs>();
    dialogs->Answers = {HLDialogIdFirstCustom + 2};
    HLSetDialogInteraction(dialogs);
    const std::string items = "select count(*) from projectitems where storniert is null";
    const int before = Count(items, THLDBParams());
    EXPECT_FALSE(fBinding.BookOpenTimes(fCore, nullptr)) << "Abbruch";
    EXPECT_EQ(Count(items, THLDBParams()), before);
    dialogs->Answers = {HLDialogIdFirstCustom + 1, HLDialogIdNo};
    ASSERT_TRUE(fBinding.BookOpenTimes(fCore, nullptr));
    EXPECT_EQ(Count(items, THLDBParams()), before + 2);
    EXPECT_EQ(dialogs->Shown.size(), 3u) << "the marking question once";
    EXPECT_EQ(Count("select count(*) from times where state = 2", THLDBParams()), 1) << "only the one accounted before";
}

} // namespace hl::test::prices
