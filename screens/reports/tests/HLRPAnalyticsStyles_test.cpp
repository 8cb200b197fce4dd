// The look of the analytics list's cells: losses, other currencies, row kinds, colours, tints, pictures and the
// progress bar of the time spent with its colour, clamped to the cell and never divided by zero.
#include "screens/reports/HLRPAnalyticsStyles.h"

#include "screens/reports/tests/HLRPCellStyleTesting.h"
#include "tests/support/HLTestDesktopContext.h"

#include "data/HLConfigSys.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace hl {
namespace {

constexpr TColor kNone = kHLCellNoColor;

// A neutral record: one currency throughout, the same currency number the test's system settings
// use, and no picture (-1). Amounts, colours and minutes keep the record's defaults, so a case
// sees only the effect of what it changes itself.
TReportItemAnalyticsRec Row(TReportItemAnalyticsNodeType type) {
    TReportItemAnalyticsRec rec;
    rec.Nodetype = type;
    rec.issamecurrency = rec.issamecurrency_projectitems = true;
    rec.currency_lcid = 1031;
    rec.nodeimageindex = -1;
    return rec;
}

using TSetup = std::function<void(TqdHLTreeReportingAnalytics&, TReportItemAnalyticsRec&)>;

// Sets the three minute values behind the progress bar. 450 of 600 gives 75 and 690 of 600 gives
// 115, which the bar shows as 100. With the task option on, the task estimate is the divisor: 150
// against 300 gives 50, where the plain estimate of 600 would give 25. Leaving out taskEstimate
// means there is none.
void Needed(TReportItemAnalyticsRec& r, int needed, int estimate, int taskEstimate = 0) {
    r.TotalMinutesNeeded = needed;
    r.TotalMinutesEstimated = estimate;
    r.TotalMinutesEstimatedTask = taskEstimate;
}

} // namespace

// Table-driven: each entry names a row kind, a column, an optional change and the complete
// expected look. A field not named in Expected keeps the default of TExpectedCellStyle, so an
// entry of {} describes a cell without any special look. Most entries change one thing; those that
// combine several check which rule wins.
TEST(AnalyticsStyles, WhichCellGetsWhichLook) {
    const TColor green = kHLRPProgressGreen, orange = kHLRPProgressOrange, red = kHLRPProgressRed;
    // Shared by the two task-estimate cases, which copy it into their own setup and call it before
    // setting the minutes. The loop switches this option off first, so it is on only where this
    // runs.
    const TSetup tasks = [](auto& l, auto&) { l.OptionsExt.Include(hloerpaOptionUseEstimateOfTask); };
    const struct {
        const char* Name;
        TSetup Setup;
        TReportItemAnalyticsNodeType Type;
        int Column;
        test::TExpectedCellStyle Expected;
    } cases[] = {
        {"summed row, name", nullptr, ntrpaReportItem, acName, {}},
        {"profit tint", nullptr, ntrpaReportItem, acProfit, {.Background = 0xCC9900, .Opacity = 20}},
        {"profit percentage tint",
         nullptr,
         ntrpaReportItem,
         acProfitPercentage,
         {.Background = 0xCC9900, .Opacity = 20}},
        {"loss in maroon",
         [](auto&, auto& r) { r.TotalPriceProfit = Currency::FromInt(-50); },
         ntrpaReportItem,
         acProfitPercentage,
         {.Font = 0x000080, .Background = 0xCC9900, .Opacity = 20}},
        {"loss of a group in maroon",
         [](auto&, auto& r) { r.TotalPriceProfit = Currency::FromInt(-50); },
         ntrpaClient,
         acProfit,
         {.Font = 0x000080, .FontBits = test::kStyleBold, .Background = 0xCC9900, .Opacity = 20}},
        {"a loss leaves the other columns",
         [](auto&, auto& r) { r.TotalPriceProfit = Currency::FromInt(-50); },
         ntrpaReportItem,
         acIntern,
         {}},
        {"no loss at 0", nullptr, ntrpaReportItem, acProfit, {.Background = 0xCC9900, .Opacity = 20}},
        {"hourly price grey under a flat rate",
         [](auto&, auto& r) { r.FlatratePrice = Currency::FromInt(500); },
         ntrpaReportItem,
         acExtern,
         {.Font = 0x808080}},
        {"group name navy and bold",
         nullptr,
         ntrpaMasterGroup,
         acName,
         {.Font = 0x800000, .FontBits = test::kStyleBold}},
        {"group sums grey and bold",
         nullptr,
         ntrpaProject,
         acMinutesNeeded,
         {.Font = 0x808080, .FontBits = test::kStyleBold}},
        {"footer sums underlined",
         nullptr,
         ntrpaFooter,
         acIntern,
         {.FontBits = test::kStyleBold | test::kStyleUnderline}},
        {"footer name only bold", nullptr, ntrpaFooter, acName, {.FontBits = test::kStyleBold}},
        {"another currency: grey and small",
         [](auto&, auto& r) { r.currency_lcid = 2055; },
         ntrpaReportItem,
         acFlatrate,
         {.Font = 0x808080, .FontBits = 0, .Small = true}},
        {"mixed currencies: grey and small",
         [](auto&, auto& r) { r.issamecurrency = false; },
         ntrpaReportItem,
         acPriceEstimated,
         {.Font = 0x808080, .FontBits = 0, .Small = true}},
        {"mixed currencies leave the costs",
         [](auto&, auto& r) { r.issamecurrency = false; },
         ntrpaReportItem,
         acIntern,
         {}},
        {"mixed item currencies: items grey",
         [](auto&, auto& r) { r.issamecurrency_projectitems = false; },
         ntrpaReportItem,
         acProjectItems,
         {.Font = 0x808080, .FontBits = 0, .Small = true}},
        {"mixed item currencies: profit grey over maroon",
         [](auto&, auto& r) {
             // Two font rules meet on this cell: the loss asks for maroon and the mixed item
             // currencies for grey and small. The expected 0x808080 shows that grey wins, while
             // the profit tint behind it stays.
             r.issamecurrency_projectitems = false;
             r.TotalPriceProfit = Currency::FromInt(-5);
         },
         ntrpaReportItem,
         acProfit,
         {.Font = 0x808080, .FontBits = 0, .Small = true, .Background = 0xCC9900, .Opacity = 20}},
        {"charted times",
         [](auto& l, auto&) { l.ChartLinked = true, l.ChartMode = hlcmShowTimes; },
         ntrpaReportItem,
         acMinutesNeeded,
         {.Background = 0xCC66AA, .Opacity = 20}},
        {"charted money: the hourly prices the pie shows",
         [](auto& l, auto&) { l.ChartLinked = true, l.ChartMode = hlcmShowMoney; },
         ntrpaReportItem,
         acExtern,
         {.Background = 0xCC66AA, .Opacity = 20}},
        {"no linked chart: no tint",
         [](auto& l, auto&) { l.ChartMode = hlcmShowMoney; },
         ntrpaReportItem,
         acExtern,
         {}},
        {"project colour of a project row",
         [](auto& l, auto& r) { l.OptionsExt.Include(hloerpaShowColorsSumBy), r.project_color = 0x00FF00; },
         ntrpaReportItem,
         acName,
         {.Background = 0x00FF00, .Opacity = 145}},
        {"client group colour and picture",
         [](auto& l, auto& r) {
             // The colour needs both the option and a nodecolor. The group's navy bold font and
             // its button picture are expected alongside it, so the three looks must not displace
             // one another.
             l.OptionsExt.Include(hloerpaShowColorsGroupBy);
             r.nodecolor = 0x0000FF, r.nodeimageindex = 29;
         },
         ntrpaClient,
         acName,
         {.Font = 0x800000,
          .FontBits = test::kStyleBold,
          .Background = 0x0000FF,
          .Opacity = 145,
          .Images = hlciButtons,
          .Image = 29}},
        {"activity groups have no colour",
         [](auto& l, auto& r) { l.OptionsExt.Include(hloerpaShowColorsGroupBy), r.nodecolor = 0x0000FF; },
         ntrpaActivity,
         acName,
         {.Font = 0x800000, .FontBits = test::kStyleBold}},
        {"project group picture",
         [](auto&, auto& r) { r.nodeimageindex = 12; },
         ntrpaProject,
         acName,
         {.Font = 0x800000, .FontBits = test::kStyleBold, .Images = hlciProjectTree, .Image = 12}},
        {"workgroup group: no project type",
         [](auto&, auto& r) { r.nodeimageindex = 275; },
         ntrpaWorkgroup,
         acName,
         {.Font = 0x800000, .FontBits = test::kStyleBold, .Images = hlciProjectTree, .Image = 275}},
        {"summed client rows: button pictures",
         [](auto& l, auto& r) { l.SumUpMode = hlrpasuClient, r.nodeimageindex = 29; },
         ntrpaReportItem,
         acName,
         {.Images = hlciButtons, .Image = 29}},
        // The time spent against the estimate: green up to 75 %, orange to 100 %, red beyond, the bar at most full.
        {"75 % green",
         [](auto&, auto& r) { Needed(r, 450, 600); },
         ntrpaReportItem,
         acProgress,
         {.Progress = 75, .ProgressColor = green}},
        {"80 % orange",
         [](auto&, auto& r) { Needed(r, 480, 600); },
         ntrpaReportItem,
         acProgress,
         {.Progress = 80, .ProgressColor = orange}},
        {"100 % orange",
         [](auto&, auto& r) { Needed(r, 600, 600); },
         ntrpaReportItem,
         acProgress,
         {.Progress = 100, .ProgressColor = orange}},
        {"115 % a full red bar",
         [](auto&, auto& r) { Needed(r, 690, 600); },
         ntrpaReportItem,
         acProgress,
         {.Progress = 100, .ProgressColor = red}},
        {"a group's progress",
         [](auto&, auto& r) { Needed(r, 150, 600); },
         ntrpaProject,
         acProgress,
         {.Font = 0x800000, .FontBits = test::kStyleBold, .Progress = 25, .ProgressColor = green}},
        {"task estimates",
         [tasks](auto& l, auto& r) { tasks(l, r), Needed(r, 150, 600, 300); },
         ntrpaReportItem,
         acProgress,
         {.Progress = 50, .ProgressColor = green}},
        {"without an estimate no bar", [](auto&, auto& r) { Needed(r, 150, 0); }, ntrpaReportItem, acProgress, {}},
        {"without a task estimate no bar",
         [tasks](auto& l, auto& r) { tasks(l, r), Needed(r, 150, 600, 0); },
         ntrpaReportItem,
         acProgress,
         {}},
        {"nothing spent no bar", [](auto&, auto& r) { Needed(r, 0, 600); }, ntrpaReportItem, acProgress, {}},
        {"0,4 % rounds to no bar", [](auto&, auto& r) { Needed(r, 2, 600); }, ntrpaReportItem, acProgress, {}},
        {"the footer has no bar",
         [](auto&, auto& r) { Needed(r, 450, 600); },
         ntrpaFooter,
         acProgress,
         {.FontBits = test::kStyleBold}},
    };
    for (const auto& c : cases) {
        // A new list for every entry, so options and chart modes set by one setup cannot leak into
        // the next.
        TqdHLTreeReportingAnalytics list;
        TSysConfiguration sys;
        // Equal to the currency number that Row sets, so rows count as being in the system
        // currency unless a setup changes it, as the entry with 2055 does.
        sys.currency_lcid = 1031;
        // The context is given the address of sys, not a copy made here, so sys has to stay alive
        // while the style is computed.
        list.Env.Context = test::DesktopContextPtr({.User = THLUserContext(), .Settings = {.System = &sys}});
        // From here on the list is put into a plain state: no chart, summed by project, and the
        // three options off. The expectations then do not depend on the defaults of the list
        // class, and whatever a setup includes is the only thing switched on.
        list.ChartMode = hlcmNone;
        list.SumUpMode = hlrpasuProject;
        list.OptionsExt.Exclude(hloerpaOptionUseEstimateOfTask);
        list.OptionsExt.Exclude(hloerpaShowColorsGroupBy);
        list.OptionsExt.Exclude(hloerpaShowColorsSumBy);
        TReportItemAnalyticsRec rec = Row(c.Type);
        // Must come after the resets above, which would otherwise undo the setup. The test for an
        // empty function is needed because calling one throws std::bad_function_call.
        if (c.Setup) c.Setup(list, rec);
        // acName is passed as the first visible column, so row colours and pictures are expected
        // in the name cells only.
        const THLCellStyle s = HLAnalyticsCellStyle(list, rec, c.Column, acName);
        // The entry's name goes along so that a failure can be traced to its row in the table.
        test::ExpectCellStyle(s, c.Expected, c.Name);
    }
}

// Follows one client group through a series of changes, checking the static text after each. The
// steps build on each other, so their order matters: the flags are cleared one at a time and never
// set back.
TEST(AnalyticsStyles, StaticTextAndCommentMark) {
    TqdHLTreeReportingAnalytics list;
    list.Env.Context = test::DesktopContextPtr({.User = THLUserContext()});
    TReportItemAnalyticsRec group = Row(ntrpaClient);
    // A group's count appears behind its name as "/ 3". The profit cell of the same record must
    // show neither the count nor the comment mark.
    group.totalcount = 3;
    group.nodecomment = "Abnahme offen";
    EXPECT_EQ(HLAnalyticsCellStyle(list, group, acName, acName).StaticText, "/ 3");
    EXPECT_TRUE(HLAnalyticsCellStyle(list, group, acName, acName).CornerMark);
    EXPECT_EQ(HLAnalyticsCellStyle(list, group, acProfit, acName).StaticText, "");
    EXPECT_FALSE(HLAnalyticsCellStyle(list, group, acProfit, acName).CornerMark);
    // Summed rows and the footer carry no count in the name cell.
    EXPECT_EQ(HLAnalyticsCellStyle(list, Row(ntrpaReportItem), acName, acName).StaticText, "");
    EXPECT_EQ(HLAnalyticsCellStyle(list, Row(ntrpaFooter), acName, acName).StaticText, "");
    // The sum sign after a group's amounts of one currency that are not 0.
    group.TotalPriceExtern = Currency::FromInt(300);
    // Hourly prices and profit now have amounts, while the flat rate is left at 0 so that the same
    // group also covers the case without a sign.
    group.TotalPriceProfit = Currency::FromInt(40);
    EXPECT_EQ(HLAnalyticsCellStyle(list, group, acExtern, acName).StaticText, "\u2211");
    EXPECT_EQ(HLAnalyticsCellStyle(list, group, acProfit, acName).StaticText, "\u2211");
    EXPECT_EQ(HLAnalyticsCellStyle(list, group, acFlatrate, acName).StaticText, "") << "no flat rate";
    // Only the item currencies differ now, issamecurrency still being true. That is enough to take
    // the sign from the profit, so the profit depends on both flags.
    group.issamecurrency_projectitems = false;
    EXPECT_EQ(HLAnalyticsCellStyle(list, group, acProfit, acName).StaticText, "") << "Untersch.Währungen";
    // With the general flag cleared too, the hourly prices lose their sign although the amount of
    // 300 is unchanged.
    group.issamecurrency = false;
    EXPECT_EQ(HLAnalyticsCellStyle(list, group, acExtern, acName).StaticText, "") << "mixed currencies";
    // Same amount as the group had and a single currency, so the row kind alone accounts for the
    // missing sign.
    TReportItemAnalyticsRec row = Row(ntrpaReportItem);
    row.TotalPriceExtern = Currency::FromInt(300);
    EXPECT_EQ(HLAnalyticsCellStyle(list, row, acExtern, acName).StaticText, "") << "a summed row";
}

} // namespace hl
