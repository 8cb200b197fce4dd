// The look of the sums list's cells: which cell of which row gets which colour, font, background and picture.
#include "screens/reports/HLRPSumsListStyles.h"

#include "core/HLFuncsEnumTexts.h"
#include "data/HLConfigSys.h"
#include "screens/reports/tests/HLRPCellStyleTesting.h"
#include "tests/support/HLTestDesktopContext.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace hl::test::reporting {
namespace {

constexpr TColor kNone = kHLCellNoColor;

// A record with no special look: one currency, no picture, and 1031 as its currency, the same as
// in the settings of the table test. That match is needed for the loss cases, because a price in
// another currency is not held against the costs.
TReportItemRec Row(TReportItemNodeType type) {
    TReportItemRec rec;
    rec.Nodetype = type;
    rec.issamecurrency = true;
    rec.currency_lcid = 1031;
    rec.nodeimageindex = -1;
    return rec;
}

} // namespace

// Colours are TColor values with blue in the high byte and red in the low one, so 0x800000 is navy
// and 0x000080 maroon. The row type sets the basic look: a group row is bold, with a navy name and
// grey sums, the footer is bold with underlined sums, and a summed row is plain. The cases then
// add one circumstance at a time and check what it replaces and what it leaves alone.
TEST(SumsListStyles, WhichCellGetsWhichLook) {
    const struct {
        const char* Name;
        // Empty for a case that needs no change to the list or the record.
        std::function<void(TqdHLTreeReporting&, TReportItemRec&)> Setup;
        TReportItemNodeType Type;
        int Column;
        // Fields left out keep their defaults and are compared as well, so {} demands a plain cell
        // and a look that should not be there fails the case.
        test::TExpectedCellStyle Expected;
    } cases[] = {
        {"summed row, name", nullptr, ntrpReportItem, rpcReportitemname, {}},
        {"time column tint", nullptr, ntrpReportItem, rpcMinutesNeeded, {.Background = 0xCC9900, .Opacity = 20}},
        {"the charted times",
         [](auto& l, auto&) { l.ChartLinked = true, l.ChartMode = hlcmShowTimes; },
         ntrpReportItem,
         rpcMinutesNeeded,
         {.Background = 0xCC7E58, .Opacity = 38}},
        {"the charted money",
         [](auto& l, auto&) { l.ChartLinked = true, l.ChartMode = hlcmShowMoney; },
         ntrpReportItem,
         rpcTotalPriceExtern,
         {.Background = 0xCC66AA, .Opacity = 20}},
        {"no chart",
         [](auto& l, auto&) { l.ChartLinked = true, l.ChartMode = hlcmNone; },
         ntrpReportItem,
         rpcTotalPriceExtern,
         {}},
        {"no linked chart",
         [](auto& l, auto&) { l.ChartMode = hlcmShowMoney; },
         ntrpReportItem,
         rpcTotalPriceExtern,
         {}},
        {"group name navy and bold",
         nullptr,
         ntrpUser,
         rpcReportitemname,
         {.Font = 0x800000, .FontBits = test::kStyleBold}},
        {"group sums grey and bold",
         nullptr,
         ntrpUser,
         rpcTotalPriceIntern,
         {.Font = 0x808080, .FontBits = test::kStyleBold}},
        {"group rate column navy",
         nullptr,
         ntrpUser,
         rpcPricePerBillingUnit,
         {.Font = 0x800000, .FontBits = test::kStyleBold}},
        {"footer name bold", nullptr, ntrpFooter, rpcReportitemname, {.FontBits = test::kStyleBold}},
        {"footer sums underlined",
         nullptr,
         ntrpFooter,
         rpcTotalPriceExtern,
         {.FontBits = test::kStyleBold | test::kStyleUnderline}},
        {"loss: price below the costs, maroon",
         [](auto&, auto& r) {
             // Costs of 100 against a price of 80 make the loss; equal amounts, tried further
             // down, do not.
             r.TotalPriceIntern = Currency::FromInt(100), r.TotalPriceExtern = Currency::FromInt(80);
         },
         ntrpReportItem,
         rpcTotalPriceExtern,
         {.Font = 0x000080}},
        {"loss in a group row, maroon over grey",
         [](auto&, auto& r) {
             // The same loss in a group row: maroon takes the place of the grey, while the bold of
             // the group stays.
             r.TotalPriceIntern = Currency::FromInt(100), r.TotalPriceExtern = Currency::FromInt(80);
         },
         ntrpUser,
         rpcTotalPriceExtern,
         {.Font = 0x000080, .FontBits = test::kStyleBold}},
        {"no loss at equal amounts",
         [](auto&, auto& r) { r.TotalPriceIntern = r.TotalPriceExtern = Currency::FromInt(80); },
         ntrpReportItem,
         rpcTotalPriceExtern,
         {}},
        {"price in another currency is no loss",
         [](auto&, auto& r) {
             r.TotalPriceIntern = Currency::FromInt(100), r.TotalPriceExtern = Currency::FromInt(80);
             // The amounts are those of the loss cases; only the currency, now different from the
             // 1031 of the settings, keeps the cell plain.
             r.currency_lcid = 2055;
         },
         ntrpReportItem,
         rpcTotalPriceExtern,
         {}},
        {"billing units of a range",
         [](auto&, auto& r) { r.BillingUnitMin = 15, r.BillingUnitMax = 60; },
         ntrpReportItem,
         rpcBillingUnit,
         {.Font = 0x000080}},
        {"rates of a range",
         [](auto&, auto& r) {
             // The upper end is zero and so below the lower one, yet the two differ, and the cell
             // is still marked as a range.
             r.PricePerBillingUnitMin = Currency::FromInt(60), r.PricePerBillingUnitMax = Currency();
         },
         ntrpReportItem,
         rpcPricePerBillingUnit,
         {.Font = 0x000080}},
        {"mixed currencies: grey, small, plain",
         [](auto&, auto& r) { r.issamecurrency = false; },
         ntrpUser,
         rpcTotalPriceExtern,
         {.Font = 0x808080, .FontBits = 0, .Small = true}},
        {"mixed currencies: the currency column",
         [](auto&, auto& r) { r.issamecurrency = false; },
         ntrpReportItem,
         rpcCurrency,
         {.Font = 0x808080, .FontBits = 0, .Small = true}},
        {"mixed currencies leave the time alone",
         [](auto&, auto& r) { r.issamecurrency = false; },
         ntrpReportItem,
         rpcAccountmode,
         {}},
        {"client group colour",
         [](auto& l, auto& r) {
             // The background comes from the option together with the node's colour. The picture
             // does not hang on that option: other cases show one with the group colours switched
             // off.
             l.OptionsExt.Include(hloerpShowColorsGroupBy);
             r.nodecolor = 0x00FF00, r.nodeimageindex = 29;
         },
         ntrpClient,
         rpcReportitemname,
         {.Font = 0x800000,
          .FontBits = test::kStyleBold,
          .Background = 0x00FF00,
          .Opacity = 145,
          .Images = hlciButtons,
          .Image = 29}},
        {"group colour only in the first column",
         [](auto& l, auto& r) { l.OptionsExt.Include(hloerpShowColorsGroupBy), r.nodecolor = 0x00FF00; },
         ntrpClient,
         rpcAccountmode,
         {.Font = 0x800000, .FontBits = test::kStyleBold}},
        {"group colour off",
         [](auto&, auto& r) { r.nodecolor = 0x00FF00; },
         ntrpClient,
         rpcReportitemname,
         {.Font = 0x800000, .FontBits = test::kStyleBold}},
        {"group colour of none",
         [](auto& l, auto& r) { l.OptionsExt.Include(hloerpShowColorsGroupBy), r.nodecolor = kNone; },
         ntrpClient,
         rpcReportitemname,
         {.Font = 0x800000, .FontBits = test::kStyleBold}},
        {"user groups have no colour",
         [](auto& l, auto& r) { l.OptionsExt.Include(hloerpShowColorsGroupBy), r.nodecolor = 0x00FF00; },
         ntrpUser,
         rpcReportitemname,
         {.Font = 0x800000, .FontBits = test::kStyleBold}},
        {"project colour of a project row",
         [](auto& l, auto& r) { l.OptionsExt.Include(hloerpShowColorsSumBy), r.project_color = 0x0000FF; },
         ntrpReportItem,
         rpcReportitemname,
         {.Background = 0x0000FF, .Opacity = 145}},
        {"client colour of a client row",
         [](auto& l, auto& r) {
             // Both colours are filled with different values, so taking the project's colour for a
             // client row would show. The sum-up mode also decides about the picture: 29 comes
             // from the buttons here, while a summed project takes 14 from the project tree
             // pictures and shows none for 4.
             l.OptionsExt.Include(hloerpShowColorsSumBy), l.Query.SumUpMode = hlsurpClient;
             r.client_color = 0x0000FF, r.project_color = 0x00FF00, r.nodeimageindex = 29;
         },
         ntrpReportItem,
         rpcReportitemname,
         {.Background = 0x0000FF, .Opacity = 145, .Images = hlciButtons, .Image = 29}},
        {"activity colour over every cell",
         [](auto&, auto& r) { r.activitycolor = 0x0000FF; },
         ntrpReportItem,
         rpcAccountmode,
         {.Background = 0x0000FF, .Opacity = 145}},
        {"activity colour under the time tint",
         [](auto&, auto& r) { r.activitycolor = 0x0000FF; },
         ntrpReportItem,
         rpcMinutesNeeded,
         {.Background = 0x1B14DE, .Opacity = 154}},
        {"a white activity has no colour",
         [](auto&, auto& r) { r.activitycolor = 0xFFFFFF; },
         ntrpActivity,
         rpcAccountmode,
         {.Font = 0x800000, .FontBits = test::kStyleBold}},
        {"project group: its project type",
         [](auto&, auto& r) { r.nodeimageindex = 14; },
         ntrpProject,
         rpcReportitemname,
         {.Font = 0x800000, .FontBits = test::kStyleBold, .Images = hlciProjectTree, .Image = 14}},
        {"summed project: its project type",
         [](auto&, auto& r) { r.nodeimageindex = 14; },
         ntrpReportItem,
         rpcReportitemname,
         {.Images = hlciProjectTree, .Image = 14}},
        {"summed project: a tree picture is none",
         [](auto&, auto& r) { r.nodeimageindex = 4; },
         ntrpReportItem,
         rpcReportitemname,
         {}},
        {"summed month: the date picture",
         [](auto& l, auto& r) { l.Query.SumUpMode = hlsurpMonth, r.nodeimageindex = 16; },
         ntrpReportItem,
         rpcReportitemname,
         {.Images = hlciButtons, .Image = 16}},
        {"picture only in the first column",
         [](auto&, auto& r) { r.nodeimageindex = 14; },
         ntrpReportItem,
         rpcMinutesNeeded,
         {.Background = 0xCC9900, .Opacity = 20}},
    };
    for (const auto& c : cases) {
        // The context gets the address of the settings. Declared before the list, they are
        // destroyed after it.
        TSysConfiguration settings;
        settings.currency_lcid = 1031;
        TqdHLTreeReporting list;
        list.Env.Context = test::DesktopContextPtr({.User = THLUserContext(), .Settings = {&settings, nullptr}});
        // A fixed starting point, set before the case's own setup so that the setup can override
        // it: summed by project, no chart, and both colour options off whatever the list's
        // defaults are.
        list.Query.SumUpMode = hlsurpProject;
        list.ChartMode = hlcmNone;
        list.OptionsExt.Exclude(hloerpShowColorsGroupBy);
        list.OptionsExt.Exclude(hloerpShowColorsSumBy);
        TReportItemRec rec = Row(c.Type);
        // Calling an empty std::function throws, hence the test for the cases without a setup.
        if (c.Setup) c.Setup(list, rec);
        // Where two backgrounds meet, the expected value is their blend. The time tint 0xCC9900 at
        // 20 over an activity's 0x0000FF at 145 has the opacity 20 + 145 * 235 / 255, about 154,
        // and weighting the channels by their share gives 0x1B14DE. The charted times work the
        // same way: 0xCC66AA at 20 over the time tint at 20 gives 0xCC7E58 at 38. A change to
        // either tint therefore changes the blended cases too.
        const THLCellStyle s = HLSumsListCellStyle(list, rec, c.Column, rpcReportitemname);
        test::ExpectCellStyle(s, c.Expected, c.Name);
    }
}

// The comment mark in the name column, the static text with its style.
TEST(SumsListStyles, CommentMarkAndStaticText) {
    // One group record and later one summed row are changed step by step, so each check builds on
    // the values set above it and the order of the lines matters.
    TqdHLTreeReporting list;
    list.Env.Context = test::DesktopContextPtr({.User = THLUserContext()});
    TReportItemRec group = Row(ntrpUser);
    group.totalcount = 2;
    group.nodecomment = "  ";
    EXPECT_FALSE(HLSumsListCellStyle(list, group, rpcReportitemname, 0).CornerMark) << "a blank comment";
    group.nodecomment = "nachfragen";
    EXPECT_TRUE(HLSumsListCellStyle(list, group, rpcReportitemname, 0).CornerMark);
    EXPECT_FALSE(HLSumsListCellStyle(list, group, rpcMinutesNeeded, 0).CornerMark);
    // The text after the group's name is the total count of 2 set above.
    EXPECT_EQ(HLSumsListCellStyle(list, group, rpcReportitemname, 0).StaticText, "/ 2");
    EXPECT_TRUE(HLSumsListCellStyle(list, group, rpcReportitemname, 0).StaticTextStyle.Empty());
    // The sum sign after a group's amounts of one currency.
    group.TotalPriceExtern = Currency::FromInt(120);
    EXPECT_EQ(HLSumsListCellStyle(list, group, rpcTotalPriceExtern, 0).StaticText, "\u2211");
    // The internal total was never set and is zero, and a zero amount gets no sum sign.
    EXPECT_EQ(HLSumsListCellStyle(list, group, rpcTotalPriceIntern, 0).StaticText, "") << "no costs";
    group.issamecurrency = false;
    EXPECT_EQ(HLSumsListCellStyle(list, group, rpcTotalPriceExtern, 0).StaticText, "") << "mixed currencies";
    TReportItemRec row = Row(ntrpReportItem);
    row.TotalPriceExtern = Currency::FromInt(120);
    // The same 120 that brought the sign in a group row: a summed row gets none.
    EXPECT_EQ(HLSumsListCellStyle(list, row, rpcTotalPriceExtern, 0).StaticText, "") << "a summed row";
    row.accountmode = hlamInternalAndExternal;
    row.GetPriceFrom = gpmUser;
    // This state has no part in the price source text expected next; it shows at the end, where
    // the flat rate text is struck out.
    row.timestampstate = hltssDontAccount;
    EXPECT_EQ(HLSumsListCellStyle(list, row, rpcBillingUnit, 0).StaticText, HLGetPriceFromModeShortText(gpmUser));
    // From here the name cell is checked: with this option on, a row with a flat rate and a price
    // of 90 carries the flat rate text after its name.
    list.OptionsExt.Include(hloerpSeperateItemsPerBillingUnit);
    row.HasFlatrate = true;
    row.PricePerBillingUnit = Currency::FromInt(90);
    const THLCellStyle name = HLSumsListCellStyle(list, row, rpcReportitemname, 0);
    EXPECT_EQ(name.StaticText, "(Pauschale)");
    // The strike-out belongs to the static text's own style, which was empty for the group row
    // above.
    EXPECT_TRUE(name.StaticTextStyle.Contains(fsStrikeOut)) << "an entry not to be billed";
}

} // namespace hl::test::reporting
