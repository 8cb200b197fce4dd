// The add-afterwards dialog's calendar rules: the week fields of a date, the day navigation of week mode across
// week-ends and years, the work days and the split of long durations over them.
#include "screens/timestamps/HLTimeAdd.h"

#include "core/datefuncCalendar.h"

#include <gtest/gtest.h>

#include <cmath>

namespace hl {

TEST(TimeAdd, WeekOfDate) {
    const struct {
        TDateTime Date;
        int Year, Week, Day;
    } cases[] = {
        {EncodeDate(2024, 3, 20), 2024, 12, 2},
        {EncodeDate(2024, 12, 30), 2025, 1, 0}, // the ISO year: the date stays when the week fields are read back
        {EncodeDate(2021, 1, 3), 2020, 53, 6},
        {EncodeDate(2026, 12, 27), 2026, 52, 6},
    };
    for (const auto& c : cases) {
        int y = 0, w = 0, d = 0;
        HLTimeAddWeekOfDate(c.Date, y, w, d);
        EXPECT_EQ(y, c.Year);
        EXPECT_EQ(w, c.Week);
        EXPECT_EQ(d, c.Day);
        EXPECT_EQ(HLTimeAddDateOfWeek(y, w, d), c.Date);
    }
}

TEST(TimeAdd, WeekNavigation) {
    const struct {
        int Year, Week, Day;
        bool Next;
        int ToYear, ToWeek, ToDay;
    } cases[] = {
        {2024, 12, 0, true, 2024, 12, 1},  {2024, 12, 4, true, 2024, 12, 5},  // Friday to Saturday
        {2024, 12, 5, true, 2024, 13, 0},                                     // Saturday goes on to Monday
        {2024, 12, 6, true, 2024, 13, 0},  {2025, 52, 5, true, 2026, 1, 0},   // 2025 has 52 weeks
        {2020, 52, 5, true, 2020, 53, 0},                                     // 2020 has 53
        {2024, 12, 3, false, 2024, 12, 2}, {2024, 12, 0, false, 2024, 11, 6}, // Monday back to Sunday
        {2026, 1, 0, false, 2025, 52, 6},  {2021, 1, 0, false, 2020, 53, 6},
    };
    for (const auto& c : cases) {
        int y = c.Year, w = c.Week, d = c.Day;
        (c.Next ? HLTimeAddNextWeekday : HLTimeAddPreviousWeekday)(y, w, d);
        EXPECT_EQ(y, c.ToYear) << c.Year << "/" << c.Week << "/" << c.Day;
        EXPECT_EQ(w, c.ToWeek) << c.Year << "/" << c.Week << "/" << c.Day;
        EXPECT_EQ(d, c.ToDay) << c.Year << "/" << c.Week << "/" << c.Day;
    }
}

TEST(TimeAdd, Workdays) {
    const TDateTime friday = EncodeDate(2024, 3, 22), saturday = friday + 1;
    EXPECT_EQ(HLTimeAddNextWorkday(friday, 0), friday);
    EXPECT_EQ(HLTimeAddNextWorkday(saturday, 0), friday + 3);
    EXPECT_EQ(HLTimeAddNextWorkday(saturday, 1), saturday);
    EXPECT_EQ(HLTimeAddNextWorkday(saturday + 1, 1), friday + 3);
    EXPECT_EQ(HLTimeAddNextWorkday(saturday + 1, 2), saturday + 1);
}

TEST(TimeAdd, SplitOverWorkdaysKeepsTheNetMinutes) {
    // 20 hours with 60 minutes break from 08:00 on a Friday, 8 hours a day, Monday to Friday
    const TDateTime friday = EncodeDate(2024, 3, 22);
    const auto parts = HLTimeAddSplitOverWorkdays(friday, EncodeTime(8, 0, 0), 1200, 60, 3, 8.0, 0);
    ASSERT_EQ(parts.size(), 3U);
    const TDateTime days[] = {friday, friday + 3, friday + 4};
    const int net[] = {480, 480, 240};
    int sum = 0;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(DateOf(parts[i].From), days[i]);
        EXPECT_NEAR(TimeOf(parts[i].From), EncodeTime(8, 0, 0), 1e-9);
        EXPECT_EQ(parts[i].Pause, 20);
        const int minutes = static_cast<int>(std::lround((parts[i].Till - parts[i].From) * 1440)) - parts[i].Pause;
        EXPECT_EQ(minutes, net[i]);
        sum += minutes;
    }
    EXPECT_EQ(sum, 1200);
}

} // namespace hl
