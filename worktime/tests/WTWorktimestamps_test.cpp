// The stamp list in memory: order, finders, range and presence tests, pairing with its totals, in-memory breaks and
// the pair text. The clock stands at Monday 16 March 2026, 10:15.
#include "core/HLClock.h"
#include "core/datefuncCalendar.h"
#include "worktime/WTWorktimestampEdits.h"
#include "worktime/WTWorktimestampQueries.h"
#include "worktime/WTWorktimestamps.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace hl {
namespace {

// TDateTime counts days, with the time of day as the fraction, so subtracting 1 gives the previous
// midnight and 0.75 is 18:00. Minute differences between two such values come from the fraction
// times 1440.
const TDateTime kToday = EncodeDate(2026, 3, 16);
const TDateTime kYesterday = kToday - 1;

TDateTime At(TDateTime day, int h, int n, int s = 0) {
    return day + EncodeTime(h, n, s, 0);
}

// One input stamp. The constructor supplies defaults, so a plain work stamp needs only time and
// type in the tables below; a non-empty pair is copied to the stamp's pair key.
struct TStampCase {
    TStampCase(TDateTime atime, TWTStampType atype, TWTStampMode amode = wtsmWorktime, std::string apair = "")
        : time(atime), type(atype), mode(amode), pair(std::move(apair)) {}
    TDateTime time;
    TWTStampType type;
    TWTStampMode mode;
    std::string pair;
};

// One expected pair. A till of 0 means the pair has no end; current marks a running period whose
// end is the clock's time instead of a stamp.
struct TPairCase {
    TPairCase(TDateTime afrom, TDateTime atill, TWTStampMode amode = wtsmWorktime, bool acurrent = false)
        : from(afrom), till(atill), mode(amode), current(acurrent) {}
    TDateTime from, till;
    TWTStampMode mode;
    bool current;
};

class WTWorktimestampsTest : public ::testing::Test {
protected:
    // Members are built in declaration order and destroyed in reverse, so the clock is already
    // fixed when the list is constructed and stays fixed until the list is gone. Keep it ahead of
    // fList.
    ScopedFixedClock fClock{LocalDateTimeToTimePoint(At(kToday, 10, 15))};
    TWTWorktimestamps fList{"{00000000-0000-0000-0000-000000000101}"};

    // Adds the stamps, then numbers them S1, S2 and so on in the order given, not in time order;
    // the count restarts with each call. Two stamps of the same time and type can't both be used,
    // because the second add returns null. A failed ASSERT_NE leaves only this helper, not the
    // calling test.
    void Fill(const std::vector<TStampCase>& stamps) {
        int n = 0;
        for (const TStampCase& s : stamps) {
            TWTWorktimestamp* stamp = fList.AddWorktimestamp(s.time, s.type, s.mode, false);
            ASSERT_NE(stamp, nullptr);
            stamp->worktimestamp_nr = "S" + std::to_string(++n);
            stamp->worktimestamp_pair_nr = s.pair;
        }
        // Numbers and pair keys are set only after each stamp is in the list, so the sort has to
        // come last: the tests read WorktimestampPairs straight after Fill, and the {K} cases pass
        // only if pairing has seen the keys.
        fList.Sort();
    }
};

struct TPairingCase {
    const char* name;
    std::vector<TStampCase> stamps;
    bool fixbreakmode;
    std::vector<TPairCase> pairs;
    // Break minutes are reported beside the total and not taken off it: 08:00 to 17:00 with a
    // pause stamped inside gives 540 and 30, not 510.
    int totalminutes, breakminutes;
    // The day start is the earliest stamp even when it belongs to no pair, as with the lone Out at
    // 07:00. A dayend of 0 means no work period supplies an end, as in the errand case, although
    // its pair is closed at 11:00.
    TDateTime daystart, dayend;
};

// Each row gives stamps and the pairs and totals they must produce. One Out may close several open
// Ins: with Ins at 08:00 and 09:00 and an Out at 12:00 the pairs overlap and both count, 240 + 180
// = 420 minutes. An Out closes only Ins of its own mode. A matching pair key wins over an earlier
// Out unless FixBreakMode is set.
TEST_F(WTWorktimestampsTest, PairingCases) {
    const TPairingCase cases[] = {
        {"two work periods",
         {{At(kYesterday, 8, 0), wtstIn},
          {At(kYesterday, 12, 0), wtstOut},
          {At(kYesterday, 12, 30), wtstIn},
          {At(kYesterday, 17, 0), wtstOut}},
         false,
         {{At(kYesterday, 8, 0), At(kYesterday, 12, 0)}, {At(kYesterday, 12, 30), At(kYesterday, 17, 0)}},
         510,
         0,
         At(kYesterday, 8, 0),
         At(kYesterday, 17, 0)},
        {"pause inside work",
         {{At(kYesterday, 8, 0), wtstIn},
          {At(kYesterday, 12, 0), wtstIn, wtsmPause},
          {At(kYesterday, 12, 30), wtstOut, wtsmPause},
          {At(kYesterday, 17, 0), wtstOut}},
         false,
         {{At(kYesterday, 8, 0), At(kYesterday, 17, 0)}, {At(kYesterday, 12, 0), At(kYesterday, 12, 30), wtsmPause}},
         540,
         30,
         At(kYesterday, 8, 0),
         At(kYesterday, 17, 0)},
        {"running period closed at now",
         {{At(kToday, 8, 0), wtstIn}},
         false,
         {{At(kToday, 8, 0), At(kToday, 10, 15), wtsmWorktime, true}},
         135,
         0,
         At(kToday, 8, 0),
         At(kToday, 10, 15)},
        {"two In, one Out",
         {{At(kYesterday, 8, 0), wtstIn}, {At(kYesterday, 9, 0), wtstIn}, {At(kYesterday, 12, 0), wtstOut}},
         false,
         {{At(kYesterday, 8, 0), At(kYesterday, 12, 0)}, {At(kYesterday, 9, 0), At(kYesterday, 12, 0)}},
         420,
         0,
         At(kYesterday, 8, 0),
         At(kYesterday, 12, 0)},
        {"pause Out does not close work",
         {{At(kYesterday, 8, 0), wtstIn}, {At(kYesterday, 12, 0), wtstOut, wtsmPause}},
         false,
         {{At(kYesterday, 8, 0), 0}},
         0,
         0,
         At(kYesterday, 8, 0),
         0},
        {"Out at the In's moment closes nothing",
         // (the open In is the current stamp, so its minutes up to now count)
         {{At(kYesterday, 8, 0), wtstIn}, {At(kYesterday, 8, 0), wtstOut}},
         false,
         {{At(kYesterday, 8, 0), 0}},
         26 * 60 + 15,
         0,
         At(kYesterday, 8, 0),
         At(kToday, 10, 15)},
        {"pair key before next Out",
         {{At(kYesterday, 8, 0), wtstIn, wtsmWorktime, "{K}"},
          {At(kYesterday, 10, 0), wtstOut},
          {At(kYesterday, 11, 0), wtstOut, wtsmWorktime, "{K}"}},
         false,
         {{At(kYesterday, 8, 0), At(kYesterday, 11, 0)}},
         180,
         0,
         At(kYesterday, 8, 0),
         At(kYesterday, 11, 0)},
        {"fixed-break mode takes the next Out",
         {{At(kYesterday, 8, 0), wtstIn, wtsmWorktime, "{K}"},
          {At(kYesterday, 10, 0), wtstOut},
          {At(kYesterday, 11, 0), wtstOut, wtsmWorktime, "{K}"}},
         true,
         {{At(kYesterday, 8, 0), At(kYesterday, 10, 0)}},
         120,
         0,
         At(kYesterday, 8, 0),
         At(kYesterday, 10, 0)},
        {"Out before the first In",
         {{At(kYesterday, 7, 0), wtstOut}, {At(kYesterday, 8, 0), wtstIn}, {At(kYesterday, 9, 0), wtstOut}},
         false,
         {{At(kYesterday, 8, 0), At(kYesterday, 9, 0)}},
         60,
         0,
         At(kYesterday, 7, 0),
         At(kYesterday, 9, 0)},
        {"errand counts nowhere",
         {{At(kYesterday, 10, 0), wtstIn, wtsmDienstgang}, {At(kYesterday, 11, 0), wtstOut, wtsmDienstgang}},
         false,
         {{At(kYesterday, 10, 0), At(kYesterday, 11, 0), wtsmDienstgang}},
         0,
         0,
         At(kYesterday, 10, 0),
         0},
        {"over midnight",
         {{At(kYesterday - 1, 22, 0), wtstIn}, {At(kYesterday, 6, 0), wtstOut}},
         false,
         {{At(kYesterday - 1, 22, 0), At(kYesterday, 6, 0)}},
         480,
         0,
         At(kYesterday - 1, 22, 0),
         At(kYesterday, 6, 0)},
    };
    for (const TPairingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one list, so the previous row's stamps must go first. FixBreakMode has to
        // be set before Fill, since pairing happens there.
        fList.Clear();
        fList.FixBreakMode = c.fixbreakmode;
        Fill(c.stamps);
        // Fatal on purpose: the loop below indexes both lists with the same i. A mismatch ends the
        // whole test, so later rows are not run.
        ASSERT_EQ(fList.WorktimestampPairs.size(), c.pairs.size());
        for (std::size_t i = 0; i < c.pairs.size(); ++i) {
            const TWTWorktimestampPair& p = *fList.WorktimestampPairs[i];
            EXPECT_DOUBLE_EQ(p.fromtime, c.pairs[i].from) << i;
            // The end may be the clock's time, which has passed through a time point and back, so
            // exact equality is too strict. 1e-9 of a day is about 0.09 milliseconds.
            EXPECT_NEAR(p.tilltime, c.pairs[i].till, 1e-9) << i;
            EXPECT_EQ(p.stampmode, c.pairs[i].mode) << i;
            EXPECT_EQ(p.iscurrenttimestamp, c.pairs[i].current) << i;
            // In these rows the only end without a stamp of its own is that of the running period,
            // so both flags must agree.
            EXPECT_EQ(p.isvirtual_till, c.pairs[i].current) << i;
            // The number of the closing stamp is present only when a real Out ended the pair;
            // running and open pairs have none.
            EXPECT_EQ(p.worktimestamp_leaves_nr.empty(), c.pairs[i].current || p.tilltime == 0) << i;
        }
        EXPECT_EQ(fList.TotalMinutes(), c.totalminutes);
        EXPECT_EQ(fList.TotalBreakMinutes(), c.breakminutes);
        EXPECT_DOUBLE_EQ(fList.DayStartTime(), c.daystart);
        EXPECT_NEAR(fList.DayEndTime(), c.dayend, 1e-9);
    }
}

TEST_F(WTWorktimestampsTest, OpenPairOfAnEarlierDayCountsOnlyWhenItIsTheCurrentStamp) {
    Fill({{At(kYesterday, 8, 0), wtstIn}});
    ASSERT_EQ(fList.WorktimestampPairs.size(), 1u);
    const TWTWorktimestampPair& p = *fList.WorktimestampPairs[0];
    EXPECT_EQ(p.tilltime, 0);
    // From 08:00 yesterday to 08:00 today is 24 hours, plus 2:15 up to the clock, so 1575 minutes.
    // The pair carries these minutes although its tilltime stays 0.
    EXPECT_EQ(p.minutes, 26 * 60 + 15); // minutes to now
    EXPECT_FALSE(p.iscurrenttimestamp);
    // Its In stamp is the current stamp, so the minutes up to now are counted, without the current mark.
    EXPECT_EQ(fList.TotalMinutes(), 26 * 60 + 15);

    fList.Clear();
    Fill({{At(kYesterday, 8, 0), wtstIn}, {At(kToday, 11, 0), wtstOut, wtsmPause}});
    EXPECT_EQ(fList.TotalMinutes(), 26 * 60 + 15) << "the future stamp is not current";
    fList.Clear();
    // At 09:00 the pause Out lies before the clock and takes over as current stamp. It can't close
    // the work In, so that pair stays open and now adds nothing.
    Fill({{At(kYesterday, 8, 0), wtstIn}, {At(kToday, 9, 0), wtstOut, wtsmPause}});
    EXPECT_EQ(fList.TotalMinutes(), 0) << "another stamp is current";
}

TEST_F(WTWorktimestampsTest, OrderFindersAndCurrentStamp) {
    // Sorted, these become S3 (08:00 In), S2 (09:00 Out), S1 (09:00 In) and S4 (10:16 Out), which
    // the indexes below refer to.
    Fill({{At(kToday, 9, 0), wtstIn},
          {At(kToday, 9, 0), wtstOut},
          {At(kToday, 8, 0), wtstIn},
          {At(kToday, 10, 16), wtstOut}});
    ASSERT_EQ(fList.Worktimestamps.size(), 4u);
    EXPECT_EQ(fList.Worktimestamps[1]->stamptype, wtstOut) << "Out before In at the same moment";
    EXPECT_EQ(fList.Worktimestamps[2]->stamptype, wtstIn);
    EXPECT_EQ(fList.CurrentTimestamp(), fList.Worktimestamps[2].get()) << "a stamp a minute ahead is not current";
    EXPECT_DOUBLE_EQ(fList.CurrentTimestampTime(), At(kToday, 9, 0));
    EXPECT_EQ(fList.FirstTimestamp()->stamptime, At(kToday, 8, 0));
    EXPECT_EQ(fList.FindByDateTime(At(kToday, 9, 0), wtstIn), fList.Worktimestamps[2].get());
    EXPECT_EQ(fList.FindByNr("S3"), fList.Worktimestamps[0].get());
    // The mode doesn't make a stamp distinct: a pause In is refused where a work In already stands
    // at the same time.
    EXPECT_EQ(fList.AddWorktimestamp(At(kToday, 9, 0), wtstIn, wtsmPause, false), nullptr);
    EXPECT_EQ(fList.Worktimestamps.size(), 4u);
    // The Out at 18:00 would be free, yet it isn't added alone; the call adds both stamps or
    // neither.
    EXPECT_FALSE(fList.AddTimestampFull(At(kToday, 8, 0), At(kToday, 18, 0), false));
    EXPECT_EQ(fList.Worktimestamps.size(), 4u) << "nothing added when the In exists";
}

TEST_F(WTWorktimestampsTest, RangeAndPresenceTests) {
    using L = TWTWorktimestamps;
    // An end of 0 is not read as unlimited: nothing lies in a range that has no end.
    EXPECT_FALSE(L::IsTimstampInTimeRange(At(kToday, 9, 0), At(kToday, 8, 0), 0, true));
    EXPECT_TRUE(L::IsTimstampInTimeRange(At(kToday, 8, 0), At(kToday, 8, 0), At(kToday, 9, 0), true));
    // The last argument decides whether a stamp exactly on the border belongs to the range.
    EXPECT_FALSE(L::IsTimstampInTimeRange(At(kToday, 8, 0), At(kToday, 8, 0), At(kToday, 9, 0), false));
    Fill({{At(kYesterday, 8, 0), wtstIn}, {At(kYesterday, 12, 0), wtstOut}, {At(kYesterday, 14, 0), wtstIn}});
    // Equal start and end ask about a single moment.
    EXPECT_TRUE(fList.IsUserPresentAtTimerange(At(kYesterday, 10, 0), At(kYesterday, 10, 0), false, true));
    EXPECT_TRUE(fList.IsUserPresentAtTimerange(At(kYesterday, 14, 0), At(kYesterday, 14, 0), false, true))
        << "a stamp exactly at the moment";
    EXPECT_FALSE(fList.IsUserPresentAtTimerange(At(kYesterday, 15, 0), At(kYesterday, 15, 0), false, true))
        << "an open pair contains nothing";
    EXPECT_TRUE(fList.IsUserPresentAtTimerange(At(kYesterday, 9, 0), At(kYesterday, 11, 0), true, true));
    // Overlap isn't enough here: 11:00 lies in the 08:00 to 12:00 pair, but 13:00 doesn't.
    EXPECT_FALSE(fList.IsUserPresentAtTimerange(At(kYesterday, 11, 0), At(kYesterday, 13, 0), true, true));
    EXPECT_TRUE(fList.IsTimstampInTimeRangePairs(At(kYesterday, 10, 0), "", false));
    // The number given excludes the pair of that stamp. Without S1's pair, no closed pair is left
    // around 10:00.
    EXPECT_FALSE(fList.IsTimstampInTimeRangePairs(At(kYesterday, 10, 0), "S1", false));
}

TEST_F(WTWorktimestampsTest, AddBreakSplitsAWorkPeriodWithoutPairKeys) {
    Fill({{At(kYesterday, 8, 0), wtstIn}, {At(kYesterday, 17, 0), wtstOut}});
    // The break times are fractions of the day passed first, while BreakExists below takes full
    // date-times. The split adds four stamps, an Out and an In for work and the same for the
    // pause, giving 08:00 to 12:00, the pause, and 12:30 to 17:00.
    fList.AddBreak(kYesterday, EncodeTime(12, 0, 0), EncodeTime(12, 30, 0));
    ASSERT_EQ(fList.Worktimestamps.size(), 6u);
    ASSERT_EQ(fList.WorktimestampPairs.size(), 3u);
    EXPECT_DOUBLE_EQ(fList.WorktimestampPairs[0]->tilltime, At(kYesterday, 12, 0));
    EXPECT_EQ(fList.WorktimestampPairs[1]->stampmode, wtsmPause);
    EXPECT_TRUE(fList.WorktimestampPairs[1]->isvirtual_from && fList.WorktimestampPairs[1]->isvirtual_till);
    EXPECT_DOUBLE_EQ(fList.WorktimestampPairs[2]->fromtime, At(kYesterday, 12, 30));
    // Here the break does lower the total, because the work period itself is cut: 240 + 270 = 510.
    EXPECT_EQ(fList.TotalMinutes(), 510);
    EXPECT_EQ(fList.TotalBreakMinutes(), 30);
    EXPECT_TRUE(fList.BreakExists(kYesterday, At(kYesterday, 12, 0), At(kYesterday, 12, 30)));
    // The asked range meets the 12:00 to 12:30 break only from 12:10 to 12:30. That partial
    // overlap counts with a last argument of false and not with true.
    EXPECT_TRUE(fList.CheckBreakExists(At(kYesterday, 12, 10), At(kYesterday, 12, 50), "", false));
    EXPECT_FALSE(fList.CheckBreakExists(At(kYesterday, 12, 10), At(kYesterday, 12, 50), "", true));
    fList.AddBreak(kYesterday, EncodeTime(19, 0, 0), EncodeTime(19, 30, 0));
    EXPECT_EQ(fList.Worktimestamps.size(), 6u) << "no break outside presence";
    // The third pair ends at the real 17:00 Out and is dropped.
    EXPECT_EQ(fList.KeepOnlyNotFinalizedTimestamps(), 2) << "the pairs ending at a virtual stamp stay";
}

TEST_F(WTWorktimestampsTest, KeepOnlyNotFinalizedKeepsTheRunningPeriod) {
    Fill({{At(kToday, 6, 0), wtstIn},
          {At(kToday, 7, 0), wtstOut},
          {At(kToday, 7, 30), wtstIn},
          {At(kToday, 8, 0), wtstOut},
          {At(kToday, 9, 0), wtstIn}});
    // The result is the number of pairs left. The two closed periods are removed, so the running
    // one moves up to index 0.
    EXPECT_EQ(fList.KeepOnlyNotFinalizedTimestamps(), 1);
    EXPECT_TRUE(fList.WorktimestampPairs[0]->iscurrenttimestamp);
}

TEST_F(WTWorktimestampsTest, PairText) {
    EXPECT_EQ(fList.GeneratePairsText(true, wtddmTime), "Noch keine Stempel\r\nvorhanden.");
    Fill({{At(kToday, 8, 0), wtstIn}, {At(kToday, 8, 30), wtstIn, wtsmPause}, {At(kToday, 9, 0), wtstOut, wtsmPause}});
    // The running work period is listed ahead of the pause inside it, and its 135 minutes still
    // include those 30.
    EXPECT_EQ(fList.GeneratePairsText(false, wtddmTime),
              "  08:00 - 10:15 ( 135 min) (*)\r\n  08:30 - 09:00 (Pause 30 min)");
    // The first argument adds the heading line and a closing line break. Decimal mode prints hours
    // with a comma and three places: 135 / 60 is 2,250.
    EXPECT_EQ(fList.GeneratePairsText(true, wtddmDecimal),
              "Zeitstempel\r\n  08:00 - 10:15 ( 2,250 h) (*)\r\n  08:30 - 09:00 (Pause 0,500 h)\r\n");
    // Pairing again with false leaves the running period without a clock end, so the text shows
    // Jetzt in its place while the minutes still run to now. Only the first 25 characters are
    // compared.
    fList.GeneratePairsFromTimestamps(false);
    EXPECT_EQ(fList.GeneratePairsText(false, wtddmTime).substr(0, 25), "  08:00 - Jetzt ( 135 min");
}

TEST(WTItemChangedTest, ReachesTheBroadcastAndSwallowsAReceiversFailure) {
    std::vector<std::string> seen;
    // The handler outlives this call and holds a reference to the local vector, so it must be
    // reset before the test ends.
    HLSetItemChangedHandler(
        [&](THLItemType type, THLItemChangedState state, const std::string& nr, const std::string& sender) {
            // Recorded before the throw, so the failing call also shows up in seen and proves that
            // it reached the handler.
            seen.push_back(std::to_string(type) + "/" + std::to_string(state) + "/" + nr + "/" + sender);
            if (nr == "boom") throw std::runtime_error("receiver failed");
        });
    // The fourth argument isn't passed on; the handler's sender is the fifth. Left out, as in the
    // next call, it arrives empty, hence the trailing slash expected below.
    WTItemChanged(hlitWorktimestamp, hlicsNew, "{K}", "data", "TqdWTTreeWorktimeTotals");
    EXPECT_NO_THROW(WTItemChanged(hlitWorktimetotal, hlicsDelete, "boom"));
    HLSetItemChangedHandler(nullptr);
    ASSERT_EQ(seen.size(), 2u);
    // The leading numbers are the enum values themselves, so renumbering either enum breaks this
    // test.
    EXPECT_EQ(seen[0], "42/1/{K}/TqdWTTreeWorktimeTotals");
    EXPECT_EQ(seen[1], "43/2/boom/");
}

TEST(WTFormatTimeTest, Forms) {
    std::string text;
    // 18:00 plus 5 seconds and 42 milliseconds.
    const TDateTime t = 0.75 + EncodeTime(0, 0, 5, 42);
    EXPECT_EQ(WTFormatTime(false, false, text, 0.75), "18:00");
    EXPECT_EQ(WTFormatTime(true, false, text, 0.75), "18:00:00");
    // Asking for milliseconds brings the seconds along even when the seconds flag is false. The
    // result is both returned and written to text.
    EXPECT_EQ(WTFormatTime(false, true, text, t), "18:00:05.042");
    EXPECT_EQ(text, "18:00:05.042");
    EXPECT_EQ(WTFormatDateTime(true, false, text, EncodeDate(2026, 3, 16) + 0.75), "16.03.2026 18:00:00");
}

} // namespace
} // namespace hl
