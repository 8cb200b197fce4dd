// The time-rule checks of day and week models, the days per week and the hours of a vacation day.
#include "worktime/WTWorkmodels.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

// Gives only the fraction of a day, the form in which a day model keeps its bounds. The checks are
// called with full date-times from Mon, so they have to compare the time of day alone.
TDateTime T(int h, int m, int s = 0) {
    return EncodeTime(h, m, s, 0);
}
// A date-time on Monday 1 June 2026.
TDateTime Mon(int h, int m, int s = 0) {
    return EncodeDate(2026, 6, 1) + T(h, m, s);
}

const std::string kDay = "{D0000000-0000-0000-0000-000000000001}";

// Core time from 9 to 15 lies inside the frame from 6 to 20. It is returned by value, so each test
// can change its own copy without touching the others.
TWTWorkmodelday CoreDay() {
    TWTWorkmodelday d;
    d.workmodelday_nr = kDay;
    d.active = true;
    d.hoursday = 8;
    d.coretime_from = T(9, 0);
    d.coretime_till = T(15, 0);
    d.frametime_from = T(6, 0);
    d.frametime_till = T(20, 0);
    return d;
}

TEST(WTWorkmodels, CoreAndFrameTimeChecks) {
    const TWTWorkmodelday d = CoreDay();
    struct Case {
        const char* name;
        // Lambdas without a capture convert to this plain function pointer, which lets the core
        // and the frame check share one table.
        bool (*check)(const TWTWorkmodelday&, TDateTime, TDateTime);
        TDateTime from, till;
        bool expected;
    };
    const auto core = [](const TWTWorkmodelday& m, TDateTime f, TDateTime t) { return m.CheckCoreTime(f, t); };
    const auto frame = [](const TWTWorkmodelday& m, TDateTime f, TDateTime t) { return m.CheckFrameTime(f, t); };
    // Seconds are dropped before comparing: an end at 14:59:59 counts as 14:59 and misses 15:00,
    // while a start at 9:00:45 counts as 9:00 and is in time. A time of 0 is not given, and then
    // only the other side is checked. With neither given the core check fails. Monday 0:00 has a
    // time part of 0, so the frame check passes although 0:00 is before 6:00.
    const Case cases[] = {
        {"core in time", core, Mon(8, 55), Mon(15, 10), true},
        {"core late", core, Mon(9, 5), Mon(15, 10), false},
        {"core seconds dropped at the end", core, Mon(8, 55), Mon(14, 59, 59), false},
        {"core from with seconds", core, Mon(9, 0, 45), 0, true},
        {"core from only late", core, Mon(9, 1), 0, false},
        {"core till only", core, 0, Mon(15, 0), true},
        {"core neither given", core, 0, 0, false},
        {"frame inside", frame, Mon(6, 0), Mon(20, 0), true},
        {"frame too early", frame, Mon(5, 59), Mon(19, 0), false},
        {"frame too late", frame, Mon(7, 0), Mon(20, 1), false},
        {"frame midnight counts as not given", frame, Mon(0, 0), 0, true},
    };
    for (const Case& c : cases) EXPECT_EQ(c.check(d, c.from, c.till), c.expected) << c.name;
}

// A bound of 0 sets no limit. Against the usual 9:00 a start at 11:00 would be late, and against
// 20:00 an end at 23:00 would be outside the frame, yet both pass here.
TEST(WTWorkmodels, ABoundOfZeroPassesAGivenTimeOfItsSide) {
    TWTWorkmodelday d = CoreDay();
    d.coretime_from = 0;
    EXPECT_TRUE(d.CheckCoreTimeFrom(Mon(11, 0)));
    EXPECT_TRUE(d.CheckFlexTimeFrom(Mon(11, 0)));
    d.frametime_till = 0;
    EXPECT_TRUE(d.CheckFrameTimeTill(Mon(23, 0)));
}

// Only a start or end that falls inside a break counts. Work from 11:00 to 17:00 spans both breaks
// completely and passes, while an end at 15:05 lies in the second one and fails.
TEST(WTWorkmodels, FixedBreaksAreViolatedOnlyByAStartOrEndInsideThem) {
    TWTWorkmodelday d = CoreDay();
    d.fixedbreak1_from = T(12, 0);
    d.fixedbreak1_till = T(12, 30);
    d.fixedbreak2_from = T(15, 0);
    d.fixedbreak2_till = T(15, 15);
    EXPECT_FALSE(d.CheckBreakTime(Mon(12, 10), Mon(17, 0)));
    EXPECT_FALSE(d.CheckBreakTime(Mon(11, 0), Mon(15, 5)));
    EXPECT_TRUE(d.CheckBreakTime(Mon(11, 0), Mon(17, 0)));
    EXPECT_FALSE(d.CheckBreakTime(Mon(12, 30), Mon(17, 0))); // bounds included
    // A break whose start is later than its end runs over midnight, so 0:05 lies between 23:30 and
    // 0:15.
    d.fixedbreak3_from = T(23, 30);
    d.fixedbreak3_till = T(0, 15);
    EXPECT_FALSE(d.CheckBreakTime(Mon(0, 5), Mon(6, 0))); // over midnight
    EXPECT_TRUE(TWTWorkmodelday().CheckBreakTime(Mon(12, 10), 0));
}

// Monday to Friday share one day object, so a change through fDay reaches all five days of fWeek.
// Saturday has a model with 0 hours, and Sunday has a number but no model behind it. These are the
// two different ways in which a day is not a working day.
class WTWeek : public ::testing::Test {
protected:
    void SetUp() override {
        // A copy made anew for each test, so the breaks that one test sets do not show up in
        // another.
        fDay = std::make_shared<TWTWorkmodelday>(CoreDay());
        auto zero = std::make_shared<TWTWorkmodelday>(CoreDay());
        zero->workmodelday_nr = "{D0000000-0000-0000-0000-000000000002}";
        zero->hoursday = 0;
        fWeek.workmodelweek_nr = "{E0000000-0000-0000-0000-000000000001}";
        fWeek.active = true;
        fWeek.hoursweek = 40;
        fWeek.workmodelday1_nr = fWeek.workmodelday2_nr = fWeek.workmodelday3_nr = fWeek.workmodelday4_nr =
            fWeek.workmodelday5_nr = kDay;
        fWeek.workmodelday1 = fWeek.workmodelday2 = fWeek.workmodelday3 = fWeek.workmodelday4 = fWeek.workmodelday5 =
            fDay;
        fWeek.workmodelday6_nr = zero->workmodelday_nr;
        fWeek.workmodelday6 = zero;
        fWeek.workmodelday7_nr = "{11111111-1111-1111-1111-111111111111}";
    }
    std::shared_ptr<TWTWorkmodelday> fDay;
    TWTWorkmodelweek fWeek;
};

// Saturday with 0 hours and Sunday without a model are not counted, which leaves 5 days and 40 / 5
// = 8 hours for a vacation day. The fixed value of 7.5 replaces this result once it is switched
// on. An empty week has no days to divide by and must give 0.
TEST_F(WTWeek, DaysPerWeekAndTheHoursOfAVacationDay) {
    EXPECT_EQ(fWeek.DaysPerWeek(), 5);
    EXPECT_EQ(fWeek.VacationdayHours(), 8);
    EXPECT_EQ(fWeek.HoursDay(), 8);
    fWeek.vacationvalueactive = true;
    fWeek.vacationvalue = 7.5L;
    EXPECT_EQ(fWeek.VacationdayHours(), 7.5L);
    EXPECT_EQ(TWTWorkmodelweek().VacationdayHours(), 0);
}

TEST_F(WTWeek, DaysByWeekdayAndDate) {
    // Weekdays run from 1 to 7, and numbers on either side give a null pointer.
    EXPECT_EQ(fWeek.FindDayByDayOfWeek(0), nullptr);
    EXPECT_EQ(fWeek.FindDayByDayOfWeek(8), nullptr);
    EXPECT_EQ(fWeek.FindDay(Mon(10, 0)), fDay);
    EXPECT_EQ(fWeek.FindDay(EncodeDate(2026, 6, 7)), nullptr); // Sunday
    TWTWorkmodelweeks weeks;
    // The copy keeps the number of the week and differs only in the flag. An inactive week is not
    // found by its number, and therefore no day is found through it either.
    auto inactive = std::make_shared<TWTWorkmodelweek>(fWeek);
    inactive->active = false;
    weeks.Workmodelweeks = {inactive};
    EXPECT_EQ(weeks.FindWorkmodelWeekByNr(fWeek.workmodelweek_nr), nullptr);
    EXPECT_EQ(weeks.FindDay(fWeek.workmodelweek_nr, Mon(10, 0)), nullptr);
}

// The switches are turned on one after the other and stay on, so each later check relies on the
// settings made above it.
TEST_F(WTWeek, WeekChecksApplyOnlyTheEnforcedRulesInDayTotalMode) {
    const TDateTime late = Mon(9, 30), sunday = EncodeDate(2026, 6, 7) + T(8, 0);
    EXPECT_TRUE(fWeek.CheckCoreTimeOk(late, 0)); // core time not enforced
    fWeek.coretimeactive = true;
    EXPECT_FALSE(fWeek.CheckCoreTimeOk(late, 0));
    EXPECT_TRUE(fWeek.CheckCoreTimeFromOk(Mon(8, 0)));
    EXPECT_FALSE(fWeek.CheckCoreTimeOk(0, 0));      // neither time: no day model
    EXPECT_FALSE(fWeek.CheckCoreTimeOk(sunday, 0)); // no day model for Sunday
    fWeek.frametimeactive = true;
    EXPECT_FALSE(fWeek.CheckFrameTimeFromOk(Mon(5, 0)));
    fWeek.flextimeactive = true;
    // With neither time given the flex check passes, unlike the core check above, which fails for
    // the same arguments.
    EXPECT_TRUE(fWeek.CheckFlexTimeOK(0, 0));
    EXPECT_FALSE(fWeek.CheckFlexTimeOK(late, 0));
    // The week holds the same object as fDay, so the break is at once part of its Monday.
    fDay->fixedbreak1_from = T(12, 0);
    fDay->fixedbreak1_till = T(12, 30);
    EXPECT_TRUE(fWeek.CheckBreakTimeOk(Mon(12, 10), 0)); // not in fixed-break mode
    fWeek.breakmode = wtbmFixBreak;
    EXPECT_FALSE(fWeek.CheckBreakTimeOk(Mon(12, 10), 0));
    // In month-total mode none of the four rules applies. The times used are the ones that failed
    // above, and the rules are all still switched on, so only the mode can make them pass.
    fWeek.hoursmode = wthmMonthTotal;
    EXPECT_TRUE(fWeek.CheckCoreTimeOk(late, 0));
    EXPECT_TRUE(fWeek.CheckFrameTimeOk(Mon(5, 0), 0));
    EXPECT_TRUE(fWeek.CheckFlexTimeOK(late, 0));
    EXPECT_TRUE(fWeek.CheckBreakTimeOk(Mon(12, 10), 0));
}

} // namespace
} // namespace hl
