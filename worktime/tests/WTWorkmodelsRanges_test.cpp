// The time-range algorithms of a week model: longest stretch, surcharge and midnight splits, fixed-break cut.
#include "worktime/WTWorkmodels.h"

#include "core/HLFuncsTimeFormats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>

namespace hl {
namespace {

constexpr int kDay = 46174; // Monday 1 June 2026

// The whole part of a TDateTime counts days and the fraction is the time, so At(6, 0, 1) gives
// 46174 + 1 + 0.25, six in the morning on Tuesday.
TDateTime At(int h, int m, int dayOffset = 0) {
    return kDay + dayOffset + EncodeTime(h, m, 0, 0);
}
// The offset moves only the end, so Work(22, 0, 6, 0, 1) is a night shift of eight hours from
// Monday to Tuesday.
TWTTimeRange Work(int h1, int m1, int h2, int m2, int till2Offset = 0) {
    return TWTTimeRange(At(h1, m1), At(h2, m2, till2Offset), wtsmWorktime);
}
TWTTimeRange Pause(int h1, int m1, int h2, int m2) {
    return TWTTimeRange(At(h1, m1), At(h2, m2), wtsmPause);
}

// "hh:nn-hh:nn" per range (with "+1" for the next day, "P" for a pause), comma-separated.
std::string Text(const TWTTimeRanges& ranges) {
    std::ostringstream s;
    for (const TWTTimeRange& r : ranges) {
        if (s.tellp() > 0) s << ",";
        for (TDateTime t : {r.fromtime, r.tilltime}) {
            // Fractions of a day are seldom exact in a double, so the minutes are rounded and not
            // cut off. Cutting could turn 12:30 into 12:29. A day has 1440 minutes, hence midnight
            // at the end of Monday prints as "00:00+1".
            const int minutes = static_cast<int>(std::lround((t - kDay) * 1440));
            char buf[16];
            std::snprintf(buf, sizeof buf, "%02d:%02d", (minutes / 60) % 24, minutes % 60);
            s << buf << (minutes >= 1440 ? "+1" : "") << (t == r.fromtime ? "-" : "");
        }
        if (r.stampmode == wtsmPause) s << "P";
    }
    return s.str();
}

// The rule asks for a break of 30 minutes at 6 hours of work. The tests on gaps use the 30 minutes
// as the longest gap that does not end a stretch.
std::shared_ptr<TWTBreaktimeRule> SixHourRule() {
    auto r = std::make_shared<TWTBreaktimeRule>();
    r->rule1_workhours = 6;
    r->rule1_breakminutes = 30;
    return r;
}

// A gap no longer than the required break joins two work ranges but is not counted itself:
// 08:00-12:00 and 12:30-17:00 give 4 + 4.5 = 8.5. One minute more ends the stretch, and the longer
// part with 4.5 is the result. The stamped pause until 12:20 does not shorten the gap, which runs
// from 12:00 to 12:30.
TEST(WTWorkmodelsRanges, LongestUninterruptedRange) {
    TWTWorkmodelweek withRule;
    withRule.breaktimerule = SixHourRule();
    const TWTWorkmodelweek without;
    struct Case {
        const char* name;
        const TWTWorkmodelweek* week;
        TWTTimeRanges ranges;
        float expected;
    };
    const Case cases[] = {
        {"gap of the required break", &withRule, {Work(8, 0, 12, 0), Work(12, 30, 17, 0)}, 8.5f},
        {"gap longer than the break", &withRule, {Work(8, 0, 12, 0), Work(12, 31, 17, 1)}, 4.5f},
        {"without rule every gap ends the stretch", &without, {Work(8, 0, 12, 0), Work(12, 30, 17, 0)}, 4.5f},
        {"pauses are not counted, gaps from the last work",
         &withRule,
         {Work(8, 0, 12, 0), Pause(12, 0, 12, 20), Work(12, 30, 17, 0)},
         8.5f},
        {"an open range adds nothing and ends the stretch",
         &withRule,
         {Work(8, 0, 12, 0), TWTTimeRange(At(12, 10), 0, wtsmWorktime), Work(12, 30, 14, 0)},
         4.0f},
        {"pauses only", &withRule, {Pause(8, 0, 9, 0)}, 0.0f},
        {"empty", &withRule, {}, 0.0f},
    };
    // In the case with the open range, 4.0 shows that the stretch is not resumed after it. Joined
    // with 12:30-14:00 it would be 5.5.
    for (const Case& c : cases) EXPECT_EQ(c.week->GetLongestUninterruptedRange(c.ranges, 8.5f), c.expected) << c.name;
}

// The rule holds minutes while the result is in hours, so 30 minutes come back as 0.5. The same
// arguments give 0 as long as the week has no rule.
TEST(WTWorkmodelsRanges, CalculateBreakHoursFollowsTheRuleOrIsZero) {
    TWTWorkmodelweek week;
    EXPECT_EQ(week.CalculateBreakHours(8, 0.25L, 7), 0);
    week.breaktimerule = SixHourRule();
    EXPECT_EQ(week.CalculateBreakHours(8, 0.25L, 7), 0.5L);
}

TEST(WTWorkmodelsRanges, SurchargeAndMidnightSplits) {
    // A negative hour stands for a bound that is not set and is stored as 0. The time 0:00 has the
    // same value, so this helper cannot express a window bound at midnight.
    const auto rule = [](int h50from, int h50till, int h100from, int h100till, bool active = true) {
        auto r = std::make_shared<TWTOvertimeRule>();
        r->active = active;
        r->extracharge50_from = h50from < 0 ? 0 : EncodeTime(h50from, 0, 0, 0);
        r->extracharge50_till = h50till < 0 ? 0 : EncodeTime(h50till, 0, 0, 0);
        r->extracharge100_from = h100from < 0 ? 0 : EncodeTime(h100from, 0, 0, 0);
        r->extracharge100_till = h100till < 0 ? 0 : EncodeTime(h100till, 0, 0, 0);
        return r;
    };
    struct Case {
        const char* name;
        std::shared_ptr<TWTOvertimeRule> rule;
        TWTTimeRanges ranges;
        const char* expected;
    };
    // A range is cut at the window bounds inside it and at midnight, and neighbouring pieces share
    // the cut time so that no minute is lost. With a window from 22 to 6, work from 20:00 to 23:30
    // is cut at 22:00, whereas 22:00 to 06:00 is cut only at midnight because its ends already lie
    // on the bounds. A range over midnight gets just the midnight cut: 17:00 to 01:00 stays whole
    // at 18:00 and 20:00.
    const Case cases[] = {
        {"50 % window start", rule(22, 6, -1, -1), {Work(20, 0, 23, 30)}, "20:00-22:00,22:00-23:30"},
        {"100 % window start and end",
         rule(-1, -1, 12, 13),
         {Work(8, 0, 18, 0)},
         "08:00-12:00,12:00-13:00,13:00-18:00"},
        {"midnight loses no minute", rule(22, 6, -1, -1), {Work(22, 0, 6, 0, 1)}, "22:00-00:00+1,00:00+1-06:00+1"},
        {"a range ending at midnight stays", rule(-1, -1, -1, -1), {Work(20, 0, 0, 0, 1)}, "20:00-00:00+1"},
        {"pauses are not split", rule(-1, -1, 12, 13), {Pause(11, 0, 14, 0)}, "11:00-14:00P"},
        {"an open range is not split", rule(-1, -1, 12, 13), {TWTTimeRange(At(8, 0), 0, wtsmWorktime)}, ""},
        {"inactive rule", rule(-1, -1, 12, 13, false), {Work(8, 0, 18, 0)}, "08:00-18:00"},
        {"both windows with their ends",
         rule(18, 20, 21, 23),
         {Work(17, 0, 23, 30)},
         "17:00-18:00,18:00-20:00,20:00-21:00,21:00-23:00,23:00-23:30"},
        {"a window is not split in a range over midnight",
         rule(18, 20, -1, -1),
         {Work(17, 0, 1, 0, 1)},
         "17:00-00:00+1,00:00+1-01:00+1"},
    };
    for (const Case& c : cases) {
        TWTWorkmodelweek week;
        week.overtimerule = c.rule;
        // The split changes the list in place, and the table is const, so each case works on a
        // copy.
        TWTTimeRanges ranges = c.ranges;
        week.SplitTimestampsForExtraCharge(ranges);
        // An open range has a tilltime of 0, which Text would turn into a large negative number of
        // minutes. Its size and its end are compared directly, and the expected text of this case
        // is not used.
        if (std::string(c.name) == "an open range is not split") {
            EXPECT_EQ(ranges.size(), 1u) << c.name;
            EXPECT_EQ(ranges[0].tilltime, 0) << c.name;
            continue;
        }
        EXPECT_EQ(Text(ranges), c.expected) << c.name;
    }
}

TEST(WTWorkmodelsRanges, TheNightShiftCounts480Minutes) {
    TWTWorkmodelweek week;
    week.overtimerule = std::make_shared<TWTOvertimeRule>();
    // The week holds its rule as a pointer to const, so the cast is needed to set the flag. The
    // object was created non-const by make_shared, which makes the write valid.
    std::const_pointer_cast<TWTOvertimeRule>(week.overtimerule)->active = true;
    TWTTimeRanges ranges = {Work(22, 0, 6, 0, 1)};
    week.SplitTimestampsForExtraCharge(ranges);
    ASSERT_EQ(ranges.size(), 2u);
    // From 22:00 to 00:00 there are 120 minutes and up to 06:00 another 360, together 480. A first
    // piece that ended at 23:59 would give 119 and lose a minute of the shift.
    EXPECT_EQ(HLGetDurationMinutes(0, ranges[0].fromtime, ranges[0].tilltime), 120);
    EXPECT_EQ(HLGetDurationMinutes(0, ranges[0].fromtime, ranges[0].tilltime) +
                  HLGetDurationMinutes(0, ranges[1].fromtime, ranges[1].tilltime),
              480);
}

// The ranges lie on a Monday, so the model in workmodelday1 is enough and the other days of the
// week stay empty.
TEST(WTWorkmodelsRanges, FixedBreaksAreCutOut) {
    auto day = std::make_shared<TWTWorkmodelday>();
    day->workmodelday_nr = "{D0000000-0000-0000-0000-000000000001}";
    day->fixedbreak1_from = EncodeTime(12, 0, 0, 0);
    day->fixedbreak1_till = EncodeTime(12, 30, 0, 0);
    TWTWorkmodelweek week;
    week.breakmode = wtbmFixBreak;
    week.workmodelday1 = day;
    struct Case {
        const char* name;
        TWTTimeRanges ranges;
        const char* expected;
    };
    // A range around the break falls into two parts: 08:00-17:00 becomes 08:00-12:00 and
    // 12:30-17:00. An end inside the break moves back to 12:00 and a start inside it moves on to
    // 12:30. Ranges that only touch the break, as when it was stamped already, are left as they
    // are.
    const Case cases[] = {
        {"break inside", {Work(8, 0, 17, 0)}, "08:00-12:00,12:30-17:00"},
        {"end inside", {Work(8, 0, 12, 15)}, "08:00-12:00"},
        {"start inside", {Work(12, 10, 14, 0)}, "12:30-14:00"},
        {"both inside", {Work(12, 5, 12, 20)}, "12:00-12:30"},
        {"break stamped already",
         {Work(8, 0, 12, 0), Pause(12, 0, 12, 30), Work(12, 30, 17, 0)},
         "08:00-12:00,12:00-12:30P,12:30-17:00"},
        {"a pause is cut too", {Pause(11, 50, 12, 40)}, "11:50-12:00P,12:30-12:40"},
        {"two ranges", {Work(8, 0, 13, 0), Work(13, 30, 17, 0)}, "08:00-12:00,12:30-13:00,13:30-17:00"},
    };
    for (const Case& c : cases) {
        TWTTimeRanges ranges = c.ranges;
        week.CutOutFixedBreaks(ranges);
        EXPECT_EQ(Text(ranges), c.expected) << c.name;
    }
    // Without an end there is nothing to cut, and the 0 must survive because it marks the range as
    // still open.
    TWTTimeRanges open = {TWTTimeRange(At(8, 0), 0, wtsmWorktime)};
    week.CutOutFixedBreaks(open);
    EXPECT_EQ(open[0].fromtime, At(8, 0));
    EXPECT_EQ(open[0].tilltime, 0);

    // The day model still has its fixed break, but the cut depends on the mode of the week, so the
    // range stays whole.
    week.breakmode = wtbmFlexiBreak;
    TWTTimeRanges ranges = {Work(8, 0, 17, 0)};
    week.CutOutFixedBreaks(ranges);
    EXPECT_EQ(Text(ranges), "08:00-17:00");
}

} // namespace
} // namespace hl
