// The time-entry list on the list core: the header by available columns and rights, and the texts of every node
// after the rows are filled.
#include "screens/timestamps/HLTreeTimestamps.h"
#include "screens/timestamps/tests/HLTimestampsTestRows.h"

#include "data/HLFuncsDBCoreMemTable.h"
#include "tests/support/HLTestDesktopContext.h"

#include <gtest/gtest.h>

namespace hl {

// The rights callback refuses just the price right, so the price columns are declared but hidden
// while the comment column stays visible. The second half changes the options of the same list and
// declares into the same column vector again, so it also shows that a new declaration replaces the
// earlier captions, alignment and visibility.
TEST(TimestampsList, Header) {
    TqdHLTreeTimestampsBase list;
    list.Env.Context = test::DesktopContextPtr({.User = THLUserContext(), .Rights = [](const std::string& right) {
                                                    return right != hlrights::PricesVisible;
                                                }});
    THLTreeColumns columns;
    HLTimestampsDeclareColumns(list, columns);
    ASSERT_EQ(columns.size(), 19U);
    EXPECT_EQ(columns[tscDate].Caption, "Von / Bis");
    EXPECT_EQ(columns[tscMinutes].Alignment, hlcaRight);
    for (int c : {tscPriceIntern, tscPriceExtern, tscPricePerUnit}) EXPECT_FALSE(columns[c].Visible) << c;
    EXPECT_TRUE(columns[tscComment].Visible);
    EXPECT_FALSE(columns[tscLocation].Visible);
    // The start/stop column stands right after the minutes.
    EXPECT_EQ(HLColumnsInHeaderOrder(columns)[3], tscActions);

    list.OptionsExt.Include(hltsShowDateOnly);
    list.ColumnsAvailable.Exclude(hltsFrom);
    HLTimestampsDeclareColumns(list, columns);
    EXPECT_EQ(columns[tscDate].Caption, "Datum");
    EXPECT_FALSE(columns[tscDate].Visible);
    EXPECT_EQ(columns[tscMinutes].Alignment, hlcaLeft);
}

// The price list and price group columns need the module and the user's right to see price tables.
TEST(TimestampsList, PriceTableColumnsNeedTheModuleAndTheRight) {
    // All four combinations run, and just the last one, module and right both true, may show the
    // columns. A check that joined the two with "or" would fail on the second and third case.
    const struct { bool Module, Right; } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Module) + " " + std::to_string(c.Right));
        THLModuleSwitches modules;
        modules.Pricetables = c.Module;
        TqdHLTreeTimestampsBase list;
        list.Env.Context = test::DesktopContextPtr(
            {.User = THLUserContext(),
             .Rights = [right = c.Right](const std::string& r) { return right || r != hlrights::ViewPricetables; },
             .Modules = modules});
        // Both columns are made available in each case, so module and right are the only things
        // that differ between the cases.
        list.ColumnsAvailable.Include(hltsPricetablename);
        list.ColumnsAvailable.Include(hltsPricegroupname);
        THLTreeColumns columns;
        HLTimestampsDeclareColumns(list, columns);
        for (const int column : {tscPricetable, tscPricegroup}) {
            EXPECT_EQ(columns[column].Allowed, c.Module && c.Right) << columns[column].Caption;
            EXPECT_EQ(columns[column].Visible, c.Module && c.Right) << columns[column].Caption;
        }
    }
}

TEST(TimestampsList, FillTexts) {
    THLMemTable rows;
    // The two rows stand for day 4 and day 5 with one hour each. The values below follow from
    // that: 60 + 60 = 120 minutes, shown as "2:00".
    test::timestamps::HourRows(rows, "{00000000-0000-4000-8000-000000000001}", {4, 5}, hlamInternalOnly);
    TqdHLListCore core;
    TqdHLTreeTimestampsBase list;
    list.GroupBy = hlgbtsProject;
    list.GroupByUser = false;
    list.OptionsExt.Include(hltsShowOptionsButton);
    // With decimal display off, the 120 minutes are expected as hours and minutes.
    list.OptionsExt.Exclude(hltsOptionDisplayTimesDecimal);
    THLTimestampsListBinding binding(core, list);
    // The name and the key field are expected before Fill runs, so constructing the binding has to
    // set them.
    EXPECT_EQ(core.Objectname, "Zeitstempel");
    EXPECT_EQ(core.KeyField, "times_nr");
    binding.Fill(rows);
    ASSERT_EQ(core.Nodes().Root().Children.size(), 2U); // the group and the footer
    EXPECT_EQ(core.Nodes().Root().Children[1]->Value(tscDate), "Gesamt:");
    EXPECT_EQ(core.Nodes().Root().Children[1]->Value(tscMinutes), "2:00");
    EXPECT_EQ(binding.Totals.MinutesNeeded, 120);
    const THLTreeNode& group = *core.Nodes().Root().Children[0];
    // The group node carries its project name and its own sum in the date column. With a single
    // group that sum equals the footer's.
    EXPECT_EQ(group.Value(tscDate), "Haus  (2:00h)");
    EXPECT_TRUE(group.Expanded);
    ASSERT_EQ(group.Children.size(), 2U);
    // The second child belongs to day 5, so the rows keep the order in which they were filled.
    EXPECT_EQ(group.Children[1]->Key, "{T5}");
    EXPECT_EQ(group.Children[1]->Value(tscMinutes), "1:00");
    EXPECT_EQ(group.Children[1]->Value(tscComment), "Tag 5");
}

} // namespace hl
