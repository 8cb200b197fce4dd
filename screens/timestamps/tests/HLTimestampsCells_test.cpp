// The cells of a time-entry list: the date cell over midnight, several days and exactly 24 hours, with a rounding
// mode and date only; minutes, states and static texts; group summaries; hints and their cut; the row order with the
// footer last.
#include "screens/timestamps/HLTimestampsCells.h"

#include "core/HLFuncsDurationTexts.h"
#include "core/HLFuncsTimeFormats.h"
#include "tests/support/HLTestDesktopContext.h"

#include <gtest/gtest.h>

namespace hl {

namespace {

// The minutes are passed separately and not derived from the times, so a test has to give a
// matching number itself. The entry belongs to no user.
TTimestampRec Entry(TDateTime from, TDateTime till, int minutes) {
    TTimestampRec r;
    r.nodetype = nttsTimestamp;
    r.FromTime = from;
    r.TillTime = till;
    r.MinutesNeeded = minutes;
    r.Accountmode = hlamInternalAndExternal;
    return r;
}

TDateTime At(int day, int hour, int minute = 0) {
    return EncodeDateTime(2024, 3, day, hour, minute, 0);
}

} // namespace

TEST(TimestampsCells, DateCell) {
    // The format is not a property of the list, so it is set before the texts with hours and
    // minutes are built.
    SetHLTimeFormat("hh:nn");
    // The end's date appears only where it is needed: 22:00 to 06:00 shows the time alone, 4 March
    // 08:00 to 6 March 10:00 the date as well. An end exactly one day later reads 24:00, since
    // 06:00 - 06:00 would look like an empty entry. Grouping by day drops the start's date;
    // together with date only, a single space remains.
    const struct {
        const char* Name;
        TDateTime From, Till;
        THLRoundTimestampMode Round;
        TqdHLTreeTimestampsGroupBy GroupBy;
        bool DateOnly;
        const char* Text;
    } cases[] = {
        {"same day", At(4, 8), At(4, 12, 30), rtsmNone, hlgbtsNone, false, "04.03.2024   08:00 - 12:30"},
        {"22:00 to 06:00", At(4, 22), At(5, 6), rtsmNone, hlgbtsNone, false, "04.03.2024   22:00 - 06:00"},
        {"several days", At(4, 8), At(6, 10), rtsmNone, hlgbtsNone, false, "04.03.2024   08:00 - 06.03.2024 10:00"},
        {"exactly 24 hours", At(4, 6), At(5, 6), rtsmNone, hlgbtsNone, false, "04.03.2024   06:00 - 24:00"},
        {"running", At(4, 8), 0, rtsmNone, hlgbtsNone, false, "04.03.2024   08:00 - < Offen >"},
        {"grouped by day", At(4, 8), At(4, 9), rtsmNone, hlgbtsDate, false, "08:00 - 09:00"},
        {"rounding mode: start only", At(4, 8), At(4, 9), rtsmTimestamp, hlgbtsNone, false, "04.03.2024   08:00"},
        {"rounding mode running", At(4, 8), 0, rtsmPriceExtern, hlgbtsDate, false, "08:00< Offen >"},
        {"date only", At(4, 8), At(4, 9), rtsmNone, hlgbtsNone, true, "04.03.2024"},
        {"date only by day", At(4, 8), At(4, 9), rtsmNone, hlgbtsDate, true, " "},
        {"no start", 0, 0, rtsmNone, hlgbtsNone, false, "< Offen >"},
    };
    for (const auto& c : cases) {
        // A new list for each case keeps the date-only option of one case out of the next.
        TqdHLTreeTimestampsBase list;
        list.RoundMode = c.Round;
        list.GroupBy = c.GroupBy;
        if (c.DateOnly) list.OptionsExt.Include(hltsShowDateOnly);
        EXPECT_EQ(HLTimestampDateText(list, {}, Entry(c.From, c.Till, 60)), c.Text) << c.Name;
    }
    // The entry has no user and so is not the logged-in one's. With anonymising on, the date stays
    // and both times become xx:xx.
    THLTimestampCellContext anonymous;
    anonymous.OtherUsersAnonymised = true;
    anonymous.LoggedInUser = "{ME}";
    EXPECT_EQ(HLTimestampDateText(TqdHLTreeTimestampsBase(), anonymous, Entry(At(4, 8), At(4, 9), 60)),
              "04.03.2024  xx:xx - xx:xx");
}

// More than ten hours ending after the next day marks the start and minutes red and adds the hint.
TEST(TimestampsCells, LongEntries) {
    // The 50 hours are too long. The night shift crosses midnight but lasts 8 hours, and a running
    // entry is not judged even with 3000 minutes stored.
    EXPECT_TRUE(HLTimestampTooLong(Entry(At(4, 8), At(6, 10), 3000)));
    EXPECT_FALSE(HLTimestampTooLong(Entry(At(4, 22), At(5, 6), 480)));
    EXPECT_FALSE(HLTimestampTooLong(Entry(At(4, 8), 0, 3000)));
    TqdHLTreeTimestampsBase list;
    // The warning belongs to the minutes cell; the user cell of the same entry gets no hint at
    // all.
    EXPECT_NE(HLTimestampHint(list, {}, Entry(At(4, 8), At(6, 10), 3000), tscMinutes).find("mehr als 10 Stunden"),
              std::string::npos);
    EXPECT_EQ(HLTimestampHint(list, {}, Entry(At(4, 8), At(6, 10), 3000), tscUser), "");
}

// One record is changed step by step, so an expectation rests on the fields set above it and
// moving a block changes its result. A single space stands for a blank cell.
TEST(TimestampsCells, EntryTexts) {
    TqdHLTreeTimestampsBase list;
    list.Env.Context = test::DesktopContextPtr({.User = THLUserContext()});
    list.OptionsExt.Include(hltsShowOptionsButton);
    // Without the decimal option 90 minutes read 1:30.
    list.OptionsExt.Exclude(hltsOptionDisplayTimesDecimal);
    TTimestampRec r = Entry(At(4, 8), At(4, 9, 30), 90);
    r.nodecomment = "eins\r\nzwei";
    r.BillingUnit = 15;
    r.GetPriceFrom = gpmProject;
    EXPECT_EQ(HLTimestampCellText(list, {}, r, tscMinutes), "1:30");
    EXPECT_EQ(HLTimestampCellText(list, {}, r, tscPause), " ");
    EXPECT_EQ(HLTimestampCellText(list, {}, r, tscComment), "eins\r\nzwei"); // multi-line by default
    // On one line the line break becomes a full stop and a space, which keeps the two parts of the
    // comment apart.
    list.OptionsExt.Exclude(hltsMultiline);
    EXPECT_EQ(HLTimestampCellText(list, {}, r, tscComment), "eins. zwei");
    EXPECT_EQ(HLTimestampCellText(list, {}, r, tscBillingUnit), "15min");
    EXPECT_EQ(HLTimestampCellText(list, {}, r, tscState), "Verrechnen");
    EXPECT_EQ(HLTimestampStaticText(list, {}, r, tscPricePerUnit), "(P)");
    // A flat-rate price takes the place of the 15-minute unit.
    r.Flatrateprice = Currency::FromInt(100);
    EXPECT_EQ(HLTimestampCellText(list, {}, r, tscBillingUnit), "(Pauschale)");
    // The project is not billable but the entry was billed already, and the text names both. With
    // hltssDontAccount only the project's part is left, and the billing unit goes blank although
    // the flat-rate price is still set.
    r.Accountmode = hlamInternalOnly;
    r.timestampstate = hltssIsAccounted;
    EXPECT_EQ(HLTimestampCellText(list, {}, r, tscState), "Projekt nicht verrechenbar (Bereits verrechnet)");
    r.timestampstate = hltssDontAccount;
    EXPECT_EQ(HLTimestampCellText(list, {}, r, tscState), "Projekt nicht verrechenbar");
    EXPECT_EQ(HLTimestampCellText(list, {}, r, tscBillingUnit), " ");
    // A price group without a price table is reported in the cell itself, with the day on which
    // the entry starts.
    r.Pricegroup_nr = "{G}";
    EXPECT_EQ(HLTimestampCellText(list, {}, r, tscPricetable), "< keine Preisliste für den 04.03.2024 gefunden >");
    r.Pricegroupname = "Beratung";
    // The factor follows the group's name with two decimals: 1.5 reads x1.50.
    r.PricetabledayFactor = 1.5F;
    EXPECT_EQ(HLTimestampCellText(list, {}, r, tscPricegroup), "Beratung (x1.50)");

    // Static texts: added afterwards with its time-zone offset, rounded, archived.
    r.manualentry = true;
    // The offset is held in minutes and keeps its sign: -90 reads -01:30.
    r.timezonebias = -90;
    EXPECT_EQ(HLTimestampStaticText(list, {}, r, tscDate), "(N) -01:30");
    r.fulltimestampmode = static_cast<THLRoundMinutesMode>(1);
    EXPECT_EQ(HLTimestampStaticText(list, {}, r, tscMinutes), "(R)");
    // The archive mark appears at the internal price and the billing unit, but not at the external
    // price.
    r.bookingarchive_nr = "{BA}";
    EXPECT_EQ(HLTimestampStaticText(list, {}, r, tscPriceIntern), "(BA)");
    EXPECT_EQ(HLTimestampStaticText(list, {}, r, tscPriceExtern), "");
    EXPECT_EQ(HLTimestampStaticText(list, {}, r, tscBillingUnit), "(BA)");

    // Without the price right no prices and no price source.
    list.Env.Context =
        test::DesktopContextPtr({.User = THLUserContext(), .Rights = [](const std::string&) { return false; }});
    // A new record drops the flat rate, price group and archive set above; with them left in, the
    // blank price could have another cause than the missing right.
    r = Entry(At(4, 8), At(4, 9), 60);
    r.PriceExtern = Currency::FromInt(50);
    EXPECT_EQ(HLTimestampCellText(list, {}, r, tscPriceExtern), " ");
    EXPECT_EQ(HLTimestampStaticText(list, {}, r, tscPricePerUnit), "");
}

// A group row puts its name and totals into the date column: 150 minutes read 2:30h and 15 minutes
// of break 0:15h. Its minutes cell stays blank, whereas the footer shows its 60 minutes there as
// 1:00. All rights are refused, and the expected summary holds no amounts.
TEST(TimestampsCells, GroupAndFooterRows) {
    TqdHLTreeTimestampsBase list;
    list.Env.Context =
        test::DesktopContextPtr({.User = THLUserContext(), .Rights = [](const std::string&) { return false; }});
    list.OptionsExt.Include(hltsShowOptionsButton);
    list.OptionsExt.Exclude(hltsOptionDisplayTimesDecimal);
    TTimestampRec g;
    g.nodetype = nttsProjekt;
    g.fullprojectname = "Kunde » Haus";
    g.MinutesNeeded = 150;
    g.MinutesPause = 15;
    EXPECT_EQ(HLTimestampCellText(list, {}, g, tscDate), "Kunde » Haus");
    EXPECT_EQ(HLTimestampCellText(list, {}, g, tscMinutes), " ");
    EXPECT_EQ(HLTimestampStaticText(list, {}, g, tscDate), "(2:30h) (Pause 0:15h)");
    // With the break's column hidden, the break also leaves the summary.
    THLTimestampCellContext noPause;
    noPause.ColumnVisible = [](int column) { return column != tscPause; };
    EXPECT_EQ(HLTimestampStaticText(list, noPause, g, tscDate), "(2:30h)");
    TTimestampRec footer;
    footer.nodetype = nttsTimestampTotal;
    footer.MinutesNeeded = 60;
    EXPECT_EQ(HLTimestampCellText(list, {}, footer, tscDate), "Gesamt:");
    EXPECT_EQ(HLTimestampCellText(list, {}, footer, tscMinutes), "1:00");
}

// The limit of 1000 characters includes the three dots: 1001 characters are cut to 997 plus "...",
// while exactly 1000 stay whole.
TEST(TimestampsCells, HintCut) {
    EXPECT_EQ(HLTimestampCutHint("kurz"), "kurz");
    const std::string exact(1000, 'x');
    EXPECT_EQ(HLTimestampCutHint(exact), exact);
    const std::string cut = HLTimestampCutHint(std::string(1001, 'x'));
    EXPECT_EQ(cut.size(), 1000U);
    EXPECT_EQ(cut.substr(997), "...");
    TqdHLTreeTimestampsBase list;
    THLTimestampCellContext ctx;
    // The date cell's hint carries the comment while the comment column is hidden. "Kommentar: "
    // has 11 characters and the comment 2000; the cut applies to the whole hint, so label, text
    // and dots together make 1000.
    ctx.ColumnVisible = [](int column) { return column != tscComment; };
    TTimestampRec r = Entry(At(4, 8), At(4, 9), 60);
    r.nodecomment = std::string(2000, 'k');
    const std::string hint = HLTimestampHint(list, ctx, r, tscDate);
    EXPECT_EQ(hint.size(), 1000U);
    EXPECT_EQ(hint.substr(0, 12), "Kommentar: k");
    EXPECT_EQ(hint.substr(997), "...");
    // Two parts of a hint are set apart by an empty line.
    r.nodecomment = "a";
    r.timezonename = "UTC";
    EXPECT_EQ(HLTimestampHint(list, ctx, r, tscDate), "Kommentar: a\r\n\r\nZeitzone: UTC");
}

// The parts of the start/stop column, the time-zone offset on the zone's line, the stored rounding and the price
// table with its day information.
TEST(TimestampsCells, HintParts) {
    SetHLTimeFormat("hh:nn");
    const std::string running = "{00000000-0000-0000-0000-000000000021}";
    // Built once in advance, because the expected text is calculated from the same times that go
    // into the row. The end was 08:50 before rounding and is 09:00 after it.
    const auto rounding = [] {
        TTimestampRec r = Entry(At(4, 8), At(4, 9), 60);
        r.fulltimestampmode = static_cast<THLRoundMinutesMode>(1);
        r.TillTimeBeforeRounding = At(4, 8, 50);
        return r;
    }();
    const struct {
        const char* Name;
        // Gets the plain entry and may alter single fields or replace it whole, as the rounding
        // case does.
        std::function<void(TTimestampRec&)> Change;
        int Column;
        bool PriceRight;
        std::string Hint;
    } cases[] = {
        {"the running entry stops", [&](TTimestampRec& r) { r.project_nr = running, r.TillTime = 0; }, tscActions, true,
         "Zeitstempel stoppen"},
        {"another project starts", [](TTimestampRec& r) { r.project_nr = "{P}"; }, tscActions, true, "Projekt starten"},
        {"a finished entry of the running project", [&](TTimestampRec& r) { r.project_nr = running; }, tscActions, true,
         ""},
        {"the offset after one line break", [](TTimestampRec& r) { r.timezonename = "UTC", r.timezonebias = 60; },
         tscDate, true, "Zeitzone: UTC\r\nZeitzonenoffset: " + HLFormatTimezoneBias(60) + " [08:00 - 09:00]"},
        {"a stored rounding", [&](TTimestampRec& r) { r = rounding; }, tscDate, true,
         "Dieser Zeitstempel wurde automatisch gerundet: " +
             HLGetFulltimestampmodeText(1, rounding.FromTime, rounding.TillTime, rounding.TillTimeBeforeRounding)},
        {"the price table and its day", [](TTimestampRec& r) { r.pricetablenameextended = "Standard (2024)"; }, tscUser,
         true, "Preisliste: Standard (2024)\r\nFaktor: Wochenende"},
        {"no price table without the right", [](TTimestampRec& r) { r.pricetablenameextended = "Standard (2024)"; },
         tscUser, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TqdHLTreeTimestampsBase list;
        const bool right = c.PriceRight;
        // The right to see price tables follows the case and all others are granted, so an empty
        // hint can only come from that one. The flag is captured by value because the function is
        // stored in the context.
        list.Env.Context = test::DesktopContextPtr({.User = THLUserContext(), .Rights = [right](const std::string& r) {
                                                        return right || r != hlrights::ViewPricetables;
                                                    }});
        THLTimestampCellContext ctx;
        // The local zone differs from the UTC used in the case with an offset.
        ctx.LocalTimezoneName = "CET";
        // The hook names only the running project. The stop hint also needs a row without an end:
        // the same project with an end of 09:00 gives an empty hint.
        ctx.RunningEntry = [&] { return std::pair<std::string, std::string>(running, ""); };
        // A fixed answer for the text after "Faktor: ", so the test needs no price table in a
        // database.
        ctx.PricetableDayInfo = [](const std::string&, TDateTime, THLADConnection*) {
            return std::string("Wochenende");
        };
        TTimestampRec r = Entry(At(4, 8), At(4, 9), 60);
        c.Change(r);
        EXPECT_EQ(HLTimestampHint(list, ctx, r, c.Column), c.Hint);
    }
}

// The footer stays last in both directions; rows compare by the column, then by their start.
TEST(TimestampsCells, Order) {
    TqdHLTreeTimestampsBase list;
    THLTreeNodes nodes;
    // The key spells minutes and day so that the order can be read off: 30/4 is the entry of 30
    // minutes on the 4th.
    const auto add = [&](THLTimestampNodeType type, int minutes, int day) {
        THLTreeNode* n = nodes.Root().Add({});
        TTimestampRec r = Entry(At(day, 8), At(day, 9), minutes);
        r.nodetype = type;
        r.times_nr = std::to_string(minutes) + "/" + std::to_string(day);
        n->Record = r;
    };
    // The footer is added first and has the most minutes, so a plain comparison would put it at
    // the top when sorting downwards.
    add(nttsTimestampTotal, 999, 1);
    add(nttsTimestamp, 30, 5);
    add(nttsTimestamp, 60, 4);
    add(nttsTimestamp, 30, 4);
    const auto order = [&] {
        std::string text;
        // any_cast on a pointer gives null for another type, so each node has to hold a
        // TTimestampRec.
        for (const auto& n : nodes.Root().Children) text += std::any_cast<TTimestampRec>(&n->Record)->times_nr + " ";
        return text;
    };
    HLSortNodes(nodes, tscMinutes, 0, HLTimestampNodeCompare(list, 0));
    EXPECT_EQ(order(), "30/4 30/5 60/4 999/1 ");
    // Sorting downwards turns the tie as well: of the two 30-minute rows the 5th now comes before
    // the 4th. The comparison takes the direction too, which lets it hold the footer last either
    // way.
    HLSortNodes(nodes, tscMinutes, 1, HLTimestampNodeCompare(list, 1));
    EXPECT_EQ(order(), "60/4 30/5 30/4 999/1 ");
}

} // namespace hl
