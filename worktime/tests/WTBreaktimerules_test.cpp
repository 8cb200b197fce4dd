// The tiers of a break-time rule with hours as single-precision minutes / 60, and the break a day must show.
#include "worktime/WTBreaktimerules.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

TWTBreaktimeRule Rule(long double h1, int m1, long double h2, int m2, long double h3, int m3) {
    TWTBreaktimeRule r;
    r.rule1_workhours = h1;
    r.rule1_breakminutes = m1;
    r.rule2_workhours = h2;
    r.rule2_breakminutes = m2;
    r.rule3_workhours = h3;
    r.rule3_breakminutes = m3;
    return r;
}

float Hours(int minutes) {
    return static_cast<float>(minutes) / 60.0f;
}

TEST(WTBreaktimerules, ANewRuleDeductsAndCountsShortPausesAsBreak) {
    const TWTBreaktimeRule r;
    EXPECT_EQ(r.minimumbreakmode, wtmbmBreaktime);
    EXPECT_EQ(r.breakrulemode, wtbrmAuto);
    EXPECT_FALSE(r.active);
}

TEST(WTBreaktimerules, TiersApplyFromOneMinuteBeyondTheirThreshold) {
    const TWTBreaktimeRule german = Rule(6, 30, 9, 45, 0, 0);
    struct Case {
        int minutes;
        int expected;
    };
    const Case cases[] = {
        {360, 0},  // 6:00
        {361, 30}, // 6:01 rounds up in single precision and reaches the 6-hour tier
        {540, 30}, // 9:00
        {541, 30}, // 9:01 rounds down and does not reach the 9-hour tier
        {542, 45}, // 9:02
        {720, 45}, // 12:00, tier 3 switched off
        {0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(german.GetBreakDurationMinutesByHours(Hours(c.minutes)), c.expected) << c.minutes << " min";
}

TEST(WTBreaktimerules, TierThreeIsTestedFirstWhateverTheThresholds) {
    EXPECT_EQ(Rule(9, 45, 0, 0, 6, 30).GetBreakDurationMinutesByHours(10), 30);
    EXPECT_EQ(Rule(0, 0, 0, 0, 0, 0).GetBreakDurationMinutesByHours(24), 0);
    EXPECT_EQ(Rule(-1, 10, 0, 0, 0, 0).GetBreakDurationMinutesByHours(24), 0);
}

TEST(WTBreaktimerules, TheBreakToShowIsTheTierOfTheLongestStretchButNeverLessThanTaken) {
    const TWTBreaktimeRule r = Rule(6, 30, 0, 0, 0, 0);
    struct Case {
        long double hours, taken;
        float longest;
        long double expected;
    };
    const Case cases[] = {
        {8, 0.75L, 7, 0.75L},     {8, 0.25L, 7, 0.5L},
        {8, 0.5L, 7, 0.5L},       {12, 0, 5, 0}, // the day's hours do not count, only the longest stretch
        {0, 0, Hours(361), 0.5L},
    };
    for (const Case& c : cases)
        EXPECT_EQ(r.CalculateBreakHours(c.hours, c.taken, c.longest), c.expected) << c.longest << " " << c.taken;
}

TEST(WTBreaktimerules, FindByNrComparesTheKeyExactlyAndFindsInactiveRules) {
    TWTBreaktimerules list;
    auto a = std::make_shared<TWTBreaktimeRule>();
    a->breaktimerule_nr = "{AAAAAAAA-0000-0000-0000-000000000001}";
    list.breaktimerules.push_back(a);
    EXPECT_EQ(list.FindByNr("{AAAAAAAA-0000-0000-0000-000000000001}"), a);
    EXPECT_EQ(list.FindByNr("{aaaaaaaa-0000-0000-0000-000000000001}"), nullptr);
    EXPECT_EQ(list.FindByNr(""), nullptr);
}

} // namespace
} // namespace hl
