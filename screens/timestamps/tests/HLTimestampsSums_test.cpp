// The sums of a time-entry list: groups and users from their entries, the footer with the totals and rates, and
// entries in two currencies.
#include "screens/timestamps/HLTimestampsSums.h"

#include <gtest/gtest.h>

namespace hl {

namespace {

// Appends one row under parent and returns it, so that a group or user can take rows of its own.
// The pause is a tenth of the minutes in whole numbers and the internal price half of them: 60
// minutes give a pause of 6 and an internal price of 30.
THLTreeNode* Add(THLTreeNode& parent, THLTimestampNodeType type, int minutes = 0, double extern_ = 0, int lcid = 1031,
                 THLTimeStampState state = hltssAccountNormal) {
    THLTreeNode* node = parent.Add({});
    TTimestampRec rec;
    rec.nodetype = type;
    rec.MinutesNeeded = minutes;
    rec.MinutesPause = minutes / 10;
    rec.PriceExtern = Currency::FromDouble(extern_);
    rec.PriceIntern = Currency::FromDouble(minutes / 2.0);
    rec.currency_lcid = lcid;
    rec.timestampstate = state;
    rec.Accountmode = hlamInternalAndExternal;
    node->Record = rec;
    return node;
}
// Needs a node whose Record holds a TTimestampRec. The pointer form of any_cast gives null for any
// other content, and the result is dereferenced at once.
const TTimestampRec& Rec(const THLTreeNode* node) {
    return *std::any_cast<TTimestampRec>(&node->Record);
}

} // namespace

TEST(TimestampsSums, GroupsUsersAndFooter) {
    TqdHLTreeTimestampsBase list;
    THLTreeNodes nodes;
    THLTreeNode* user = Add(nodes.Root(), nttsUser);
    THLTreeNode* group = Add(*user, nttsProjekt);
    Add(*group, nttsTimestamp, 60, 100);
    Add(*group, nttsTimestamp, 30, 40, 1031, hltssDontAccount); // not charged: no external sum
    Add(*user, nttsTimestamp, 30, 50);
    HLTimestampsAddFooter(list, nodes);
    THLTimestampTotals totals;
    HLTimestampsRecalcGroupSum(nodes, totals);
    EXPECT_EQ(Rec(group).MinutesNeeded, 90);
    EXPECT_EQ(Rec(group).PriceExtern, Currency::FromInt(100));
    // The entry that is not charged still counts internally: 60 / 2 + 30 / 2 = 45.
    EXPECT_EQ(Rec(group).PriceIntern, Currency::FromInt(45));
    // The group's 90 minutes and the user's own entry of 30, each entry counted once although it
    // lies at two depths.
    EXPECT_EQ(Rec(user).MinutesNeeded, 120);
    EXPECT_EQ(Rec(user).PriceExtern, Currency::FromInt(150));
    const THLTreeNode* footer = nodes.Root().Children.back().get();
    EXPECT_EQ(Rec(footer).nodetype, nttsTimestampTotal);
    EXPECT_TRUE(Rec(footer).IsSameCurrency);
    EXPECT_EQ(Rec(footer).currency_lcid, 1031);
    EXPECT_EQ(totals.MinutesNeeded, 120);
    EXPECT_EQ(totals.MinutesPause, 12);
    EXPECT_EQ(totals.PriceExtern, Currency::FromInt(150));
    // The external 150 over 120 minutes, that is two hours, gives 75. The internal sum is 30 + 15
    // + 15 = 60 and gives 30.
    EXPECT_EQ(totals.PricePerHourExtern, Currency::FromInt(75));
    EXPECT_EQ(totals.PricePerHourIntern, Currency::FromInt(30));
}

// Entries in two currencies: the footer has no external total; the group of one currency keeps its sum.
TEST(TimestampsSums, TwoCurrencies) {
    TqdHLTreeTimestampsBase list;
    THLTreeNodes nodes;
    THLTreeNode* euro = Add(nodes.Root(), nttsProjekt);
    Add(*euro, nttsTimestamp, 60, 100, 1031);
    THLTreeNode* franc = Add(nodes.Root(), nttsProjekt);
    Add(*franc, nttsTimestamp, 60, 80, 2055);
    HLTimestampsAddFooter(list, nodes);
    THLTimestampTotals totals;
    HLTimestampsRecalcGroupSum(nodes, totals);
    EXPECT_TRUE(Rec(euro).IsSameCurrency);
    EXPECT_EQ(Rec(franc).PriceExtern, Currency::FromInt(80));
    const TTimestampRec& footer = Rec(nodes.Root().Children.back().get());
    EXPECT_FALSE(footer.IsSameCurrency);
    // 100 and 80 in different currencies are not added up, so the total stays at zero, while the
    // minutes still add to 120.
    EXPECT_EQ(totals.PriceExtern, Currency());
    EXPECT_EQ(totals.MinutesNeeded, 120);

    // No footer without rows or without the option.
    THLTreeNodes empty;
    HLTimestampsAddFooter(list, empty);
    EXPECT_TRUE(empty.Empty());
    // The list above had its footer with the options untouched, so it is this exclusion that
    // leaves the single row alone.
    list.OptionsExt.Exclude(hltsShowFooter);
    THLTreeNodes one;
    Add(one.Root(), nttsTimestamp, 10);
    HLTimestampsAddFooter(list, one);
    EXPECT_EQ(one.Root().Children.size(), 1U);
}

} // namespace hl
