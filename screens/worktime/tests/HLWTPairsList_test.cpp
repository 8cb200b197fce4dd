// The clock-stamp pairs list's rows as tables: group keys and captions, cell texts, the sums with pauses and the
// running pair, the order with the total row last, looks and hints.
#include "screens/worktime/HLWTPairsList.h"

#include "core/HLClock.h"
#include "core/qdGraphicFuncs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hl::test::wtpairs {
namespace {

const TDateTime kToday = EncodeDate(2026, 3, 19);

TDateTime At(TDateTime day, int h, int n) {
    return day + EncodeTime(h, n, 0, 0);
}

// Builds a finished record without a database. A negative tillH leaves the pair open, with go time
// and duration 0; otherwise 8:00 to 12:30 gives (750 - 480) / 60 = 4.5 hours. The number comes
// from the come time alone, 8:00 giving "{P800}", so pairs used as siblings in one tree need
// different come times.
TWorktimestampPairRec Pair(TDateTime day, int fromH, int fromN, int tillH, int tillN,
                           TWTStampMode mode = wtsmWorktime) {
    TWorktimestampPairRec r;
    r.worktimestamp_pair_nr = "{P" + std::to_string(fromH * 100 + fromN) + "}";
    r.itemdate = day;
    r.fromtime = At(day, fromH, fromN);
    r.tilltime = tillH < 0 ? 0 : At(day, tillH, tillN);
    r.duration = tillH < 0 ? 0 : ((tillH * 60 + tillN) - (fromH * 60 + fromN)) / 60.0;
    r.stampmode = mode;
    r.user_nr = "{U1}";
    r.username = "Erika Muster";
    return r;
}

// Stops the clock at the same 10:15 the tests pass as now, so code reading the clock and code
// taking the argument agree.
class WTPairsRows : public ::testing::Test {
protected:
    void SetUp() override { fClock = std::make_unique<ScopedFixedClock>(LocalDateTimeToTimePoint(At(kToday, 10, 15))); }
    std::unique_ptr<ScopedFixedClock> fClock;
};

TEST_F(WTPairsRows, GroupKeysAndCaptions) {
    TWorktimestampPairRec r = Pair(EncodeDate(2024, 12, 31), 8, 0, 12, 0);
    // Tuesday and Wednesday of the week that starts on Monday, 30 December 2024. Its number is 1
    // and its Monday lies in 2024, hence "1/2024" for both days, although their day, month and
    // year keys differ.
    TWorktimestampPairRec next = Pair(EncodeDate(2025, 1, 1), 8, 0, 12, 0);
    const struct {
        int GroupBy;
        std::string Key, Caption;
        TWTWorktimestampPairNodeType Kind;
    } cases[] = {
        {wtgbwtspUser, "Erika Muster", "Erika Muster", ntwtspUser},
        {wtgbwtspDay, "20241231", "Di, 31.12.2024", ntwtspMasterGroup},
        {wtgbwtspWeek, "1/2024", "KW 1/2024", ntwtspMasterGroup},
        {wtgbwtspMonth, "202412", "Dezember 2024", ntwtspMasterGroup},
        {wtgbwtspYear, "2024", "2024", ntwtspMasterGroup},
        {wtgbwtspWorkplace, "< ohne Arbeitsplatz >", "< ohne Arbeitsplatz >", ntwtspWorkplace},
    };
    // Key and caption are checked separately because they differ for day, week and month:
    // "20241231" is the key, "Di, 31.12.2024" the text shown. The pair has no workplace name and
    // so falls into the group for pairs without one.
    for (const auto& c : cases) {
        EXPECT_EQ(HLWTPairsGroupKey(r, c.GroupBy), c.Key) << c.GroupBy;
        const TWorktimestampPairRec g = HLWTPairsGroupRow(r, c.GroupBy);
        EXPECT_EQ(g.groupbytext, c.Caption) << c.GroupBy;
        EXPECT_EQ(g.Nodetype, c.Kind) << c.GroupBy;
    }
    // 31 December 2024 and 1 January 2025 share one week, by the year of its Monday.
    EXPECT_EQ(HLWTPairsGroupKey(next, wtgbwtspWeek), HLWTPairsGroupKey(r, wtgbwtspWeek));
    // -1 means no picture.
    EXPECT_EQ(HLWTPairsGroupRow(r, wtgbwtspUser).nodeimageindex, 28);
    EXPECT_EQ(HLWTPairsGroupRow(r, wtgbwtspWorkplace).nodeimageindex, -1);
    // Two users group by employee whatever was chosen.
    EXPECT_EQ(HLWTPairsEffectiveGroupBy(wtgbwtspDay, "{U1};{U2}"), wtgbwtspUser);
    EXPECT_EQ(HLWTPairsEffectiveGroupBy(wtgbwtspDay, "{U1}"), wtgbwtspDay);
    // 9 is no known grouping and ends up as the one by workplace instead of failing.
    EXPECT_EQ(HLWTPairsEffectiveGroupBy(9, "{U1}"), wtgbwtspWorkplace);
}

TEST_F(WTPairsRows, CellTexts) {
    // Open since yesterday: the missing go time is named, and the duration stays blank rather than
    // showing 0:00.
    TWorktimestampPairRec open = Pair(kToday - 1, 8, 0, -1, 0);
    TWorktimestampPairRec running = Pair(kToday, 8, 0, -1, 0);
    // These flags set the running pair apart from the forgotten one above. Its tilltime is 0 as
    // well, yet the cell shows the current time.
    running.iscurrenttimestamp = running.isvirtual_till = true;
    running.duration = 2.25;
    // Has a comment and a workplace on purpose: both cells must stay blank for a pause.
    TWorktimestampPairRec pause = Pair(kToday - 1, 12, 0, 12, 30, wtsmPause);
    pause.comment = "Mittag";
    pause.workplacename = "Halle";
    TWorktimestampPairRec work = Pair(kToday - 1, 8, 0, 12, 30);
    work.ismanualentry = true;
    // Without dates, user or number, as the total row needs only its kind and the sum.
    TWorktimestampPairRec footer;
    footer.Nodetype = ntwtspFooter;
    footer.duration = 4.5;
    // The first switch turns 4:30 into 4,50; the default shows hours and minutes.
    const THLWTPairsDisplay time, decimal{true, false};
    const TDateTime now = At(kToday, 10, 15);
    const struct {
        const TWorktimestampPairRec* Row;
        int Column;
        THLWTPairsDisplay Display;
        std::string Text;
    } cases[] = {
        {&open, wtwtspTillTime, time, "Fehlt"},    {&open, wtwtspDuration, time, " "},
        {&running, wtwtspTillTime, time, "10:15"}, {&running, wtwtspDuration, time, "2:15"},
        {&pause, wtwtspStampMode, time, "Pause"},  {&pause, wtwtspComment, time, " "},
        {&pause, wtwtspWorkplace, time, " "},      {&work, wtwtspDate, time, "18.03.2026"},
        {&work, wtwtspFromTime, time, "08:00"},    {&work, wtwtspDuration, time, "4:30"},
        {&work, wtwtspDuration, decimal, "4,50"},  {&work, wtwtspManualEntry, time, "J"},
        {&work, wtwtspStampDevice, time, "PC"},    {&footer, wtwtspDate, time, "Gesamt:"},
        {&footer, wtwtspDuration, time, "4:30"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HLWTPairsCellText(*c.Row, c.Column, c.Display, now), c.Text) << c.Column << " " << c.Text;
}

// Pauses count nothing and show the sum so far; the open pair of yesterday counts 0; the running pair counts up to
// now; group counts stay the same over two recalculations.
TEST_F(WTPairsRows, SumsRunningTotalsAndGroups) {
    THLTreeNodes nodes;
    // The tree is group, running pair and total row, in this order. The checks below go by
    // position in Children, and the running total depends on the order too.
    THLTreeNode* group = nodes.Root().Add({"g"}, "g");
    TWorktimestampPairRec g;
    g.Nodetype = ntwtspMasterGroup;
    group->Record = g;
    const std::vector<TWorktimestampPairRec> rows = {
        Pair(kToday - 1, 8, 0, 12, 0), Pair(kToday - 1, 12, 0, 12, 10, wtsmPause), Pair(kToday - 1, 13, 0, -1, 0)};
    for (const TWorktimestampPairRec& r : rows) group->Add({""}, r.worktimestamp_pair_nr)->Record = r;
    TWorktimestampPairRec running = Pair(kToday, 8, 0, -1, 0);
    running.iscurrenttimestamp = running.isvirtual_till = true;
    // Hangs directly below the root, so the sums must take in pairs outside a group as well.
    nodes.Root().Add({""}, "run")->Record = running;
    TWorktimestampPairRec footer;
    footer.Nodetype = ntwtspFooter;
    nodes.Root().Add({""}, "footer")->Record = footer;
    // The second pass works on records that already hold results. Were the sums added to the old
    // values, the group would show 8 hours and a count of 4.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_DOUBLE_EQ(HLWTPairsRecalcSums(nodes, At(kToday, 10, 15)), 4 + 2.25);
        const auto rec = [&](const THLTreeNode& n) { return *THLWTPairsListBinding::Rec(n); };
        EXPECT_DOUBLE_EQ(rec(*group).duration, 4);
        // Three rows, but the pause is not counted; the open pair is, although it adds no time.
        EXPECT_EQ(rec(*group).totalcount, 2);
        EXPECT_DOUBLE_EQ(rec(*group->Children[1]).total, 4) << "a pause shows the sum so far";
        // The record started with duration 0, so the 2.25 hours from 08:00 to 10:15 are worked out
        // here and written back.
        EXPECT_DOUBLE_EQ(rec(*nodes.Root().Children[1]).duration, 2.25);
        // The running total carries on across the group: 4 + 2.25.
        EXPECT_DOUBLE_EQ(rec(*nodes.Root().Children[1]).total, 6.25);
        EXPECT_DOUBLE_EQ(rec(*nodes.Root().Children[2]).duration, 6.25);
    }
}

TEST_F(WTPairsRows, OrderKeepsTheTotalRowLast) {
    // Same day, but a runs one hour from 08:00 and b two hours from 07:00, and the comments are in
    // reverse order. That way a comparison by the wrong column shows.
    TWorktimestampPairRec a = Pair(kToday, 8, 0, 9, 0), b = Pair(kToday, 7, 0, 9, 0), footer;
    a.comment = "B";
    b.comment = "A";
    footer.Nodetype = ntwtspFooter;
    for (int direction : {0, 1}) {
        // For direction 1 the caller turns the result round. The function has to allow for that
        // and give the total row the opposite sign, -1 instead of 1, so that it is last again
        // after the turn.
        const int sign = direction == 1 ? -1 : 1;
        EXPECT_EQ(HLWTPairsCompare(footer, a, wtwtspComment, direction) * sign, 1) << direction;
        EXPECT_EQ(HLWTPairsCompare(a, footer, wtwtspComment, direction) * sign, -1) << direction;
    }
    EXPECT_EQ(HLWTPairsCompare(a, b, wtwtspComment, 0), 1);
    EXPECT_EQ(HLWTPairsCompare(a, b, wtwtspDate, 0), 1) << "the date decides nothing: the come time does";
    // The only column here where a comes first: one hour is less than two.
    EXPECT_EQ(HLWTPairsCompare(a, b, wtwtspDuration, 0), -1);
}

TEST_F(WTPairsRows, LooksAndHints) {
    const TDateTime now = At(kToday, 10, 15);
    TWorktimestampPairRec open = Pair(kToday - 1, 8, 0, -1, 0);
    EXPECT_EQ(HLWTPairsHint(open, wtwtspTillTime, now, 0), "Zeitstempel wurde nicht abgeschlossen");
    EXPECT_EQ(HLWTPairsCellStyle(open, wtwtspTillTime, false, now, 0, false, false).FontColor, clGray);
    // The date cell is coloured as well, so the open pair stands out beyond its missing go time.
    EXPECT_NE(HLWTPairsCellStyle(open, wtwtspDate, false, now, 0, false, false).Background, kHLCellNoColor);
    // Ten minutes long, which is below the minimum of 30 passed further down.
    TWorktimestampPairRec pause = Pair(kToday - 1, 12, 0, 12, 10, wtsmPause);
    pause.hasnoemployment = true;
    pause.comment = "kurz";
    // Each remark that applies becomes a paragraph, in a fixed order with a blank line between.
    // The one on the minimum belongs to the duration column, so the date column below leaves it
    // out.
    EXPECT_EQ(HLWTPairsHint(pause, wtwtspDuration, now, 30),
              "Keine Beschäftigung vorhanden\r\n\r\nMinimale Pauseneinheit unterschritten\r\n\r\nKommentar: kurz");
    EXPECT_EQ(HLWTPairsHint(pause, wtwtspDate, now, 30), "Keine Beschäftigung vorhanden\r\n\r\nKommentar: kurz");
    // Taken back so that the colours below depend on the short pause alone.
    pause.hasnoemployment = false;
    // The same cell with the flag on and off: the minimum of 30 alone does not give this colour.
    EXPECT_EQ(HLWTPairsCellStyle(pause, wtwtspDuration, false, now, 30, true, false).FontColor, 0x0000FF);
    EXPECT_NE(HLWTPairsCellStyle(pause, wtwtspDuration, false, now, 30, false, false).FontColor, 0x0000FF);
    // Pauses are in italics even with no minimum set.
    EXPECT_TRUE(HLWTPairsCellStyle(pause, wtwtspDuration, false, now, 0, false, false).FontStyle->Contains(fsItalic));
    TWorktimestampPairRec work = Pair(kToday - 1, 8, 0, 12, 0);
    EXPECT_EQ(HLWTPairsHint(work, wtwtspDate, now, 30), "");
    // With the last flag on, a work pair offers the drop-down and a pause still does not, matching
    // the blank workplace cell pauses have.
    EXPECT_TRUE(HLWTPairsCellStyle(work, wtwtspWorkplace, false, now, 0, false, true).DropDown);
    EXPECT_FALSE(HLWTPairsCellStyle(pause, wtwtspWorkplace, false, now, 0, false, true).DropDown);
    // The group row is fresh and has not been through HLWTPairsRecalcSums, so its count is still
    // 0. Workplace groups show no count at all.
    EXPECT_EQ(HLWTPairsStaticText(HLWTPairsGroupRow(work, wtgbwtspDay), wtwtspDate), "/ 0");
    EXPECT_EQ(HLWTPairsStaticText(HLWTPairsGroupRow(work, wtgbwtspWorkplace), wtwtspDate), "");
}

// Employee groups and the running pair show their picture from the program's button pictures, only in the first
// visible column; workplace groups show none.
TEST_F(WTPairsRows, PicturesComeFromTheButtonPictures) {
    const TDateTime now = At(kToday, 10, 15);
    // Starts from the plain pair and lets HLWTPairRec make the record, so the running flag has to
    // survive the conversion for the picture to appear.
    TWTWorktimestampPair running;
    running.iscurrenttimestamp = true;
    running.itemdate = kToday;
    running.fromtime = At(kToday, 8, 0);
    TWorktimestampPairRec pair = HLWTPairRec(running, "Anna", "Büro");
    // The employee's group row takes this number over. It decides between picture 28 and, for the
    // empty number further down, 100.
    pair.user_nr = "{00000000-0000-0000-0000-000000000001}";
    const TWorktimestampPairRec employee = HLWTPairsGroupRow(pair, wtgbwtspUser);
    TWorktimestampPairRec none = pair;
    none.user_nr = HLEmptyGuid;
    const TWorktimestampPairRec nobody = HLWTPairsGroupRow(none, wtgbwtspUser);
    const TWorktimestampPairRec workplace = HLWTPairsGroupRow(pair, wtgbwtspWorkplace);
    struct {
        const TWorktimestampPairRec* Row;
        bool FirstVisible;
        int Image;
    } cases[] = {{&pair, true, 14},    {&pair, false, -1},     {&employee, true, 28},
                 {&nobody, true, 100}, {&employee, false, -1}, {&workplace, true, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Image);
        const THLCellStyle s = HLWTPairsCellStyle(*c.Row, wtwtspDate, c.FirstVisible, now, 0, false, false);
        EXPECT_EQ(s.ImageIndex, c.Image);
        // Without a picture the list it would come from does not matter, so it is checked only for
        // 0 and above.
        if (c.Image >= 0) {
            EXPECT_EQ(s.ImageList, hlciButtons);
        }
    }
}

} // namespace
} // namespace hl::test::wtpairs
