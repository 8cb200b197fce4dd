// Holiday dates by type over several years, the date of a template read for a year, and the calendar lookups.
#include "worktime/WTHolidayCalendars.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

struct DateCase {
    int type, year, month, day;
};

TEST(WTHolidayCalendars, MovableHolidaysByTypeAndYear) {
    const DateCase cases[] = {
        // Easter Sunday 2025 is 20 April.
        {16, 2025, 4, 20},
        {10, 2025, 6, 9},   // Pfingstmontag
        {11, 2025, 6, 19},  // Fronleichnam
        {12, 2025, 5, 29},  // Christi Himmelfahrt
        {13, 2025, 4, 21},  // Ostermontag
        {14, 2025, 4, 18},  // Karfreitag
        {15, 2025, 3, 5},   // Aschermittwoch
        {17, 2025, 6, 8},   // Pfingstsonntag
        {18, 2025, 11, 19}, // Buß- und Bettag
        {19, 2025, 2, 27},  // Weiberfastnacht
        {20, 2025, 5, 28},  // Vor Auffahrt
        {21, 2025, 3, 10},  // Fasnachtsmontag
        {22, 2025, 3, 12},  // Fasnachtsmittwoch
        {23, 2025, 4, 17},  // Gründonnerstag
        {24, 2025, 9, 21},  // Eidg. Buss- und Bettag
        // Easter Sunday 2024 is 31 March, 2026 is 5 April.
        {16, 2024, 3, 31},
        {14, 2024, 3, 29},
        {24, 2024, 9, 15},
        {18, 2024, 11, 20},
        {16, 2026, 4, 5},
        {10, 2026, 5, 25},
        {24, 2026, 9, 20},
        {18, 2026, 11, 18},
        {24, 2023, 9, 17}, // 1 September 2023 is a Friday
        {24, 2030, 9, 15}, // 1 September 2030 is a Sunday itself
        {18, 2027, 11, 17},
    };
    for (const DateCase& c : cases)
        EXPECT_EQ(GetHolidayDateByType(static_cast<std::uint8_t>(c.type), c.year), EncodeDate(c.year, c.month, c.day))
            << "type " << c.type << " in " << c.year;
}

TEST(WTHolidayCalendars, TypesWithoutComputedDateGiveZero) {
    for (int type : {0, 1, 2, 3, 9, 25, 255}) EXPECT_EQ(GetHolidayDateByType(static_cast<std::uint8_t>(type), 2026), 0);
}

TEST(WTHolidayCalendars, TemplateDatesOf1900RecurEveryYearLaterOnesCountOnce) {
    EXPECT_EQ(WTHolidayDateInYear(0, EncodeDate(1900, 5, 1), 2026), EncodeDate(2026, 5, 1));
    EXPECT_EQ(WTHolidayDateInYear(2, EncodeDate(1899, 12, 25), 2027), EncodeDate(2027, 12, 25));
    EXPECT_EQ(WTHolidayDateInYear(1, EncodeDate(2025, 5, 8), 2026), EncodeDate(2025, 5, 8));
    EXPECT_EQ(WTHolidayDateInYear(13, 0, 2026), EncodeDate(2026, 4, 6));
}

TEST(WTHolidayCalendars, FindDayWantsTheExactDateOfTheYear) {
    TWTHolidayCalendar c;
    TWTHoliday may;
    may.holidayname = "Tag der Arbeit";
    may.year = 2026;
    may.date_holiday = EncodeDate(2026, 5, 1);
    TWTHoliday newYear;
    newYear.holidayname = "Neujahr";
    newYear.year = 2027;
    newYear.date_holiday = EncodeDate(2027, 1, 1);
    newYear.halfday = true;
    TWTHoliday liberation; // dated in 2025, read for 2026: found by no lookup
    liberation.year = 2026;
    liberation.date_holiday = EncodeDate(2025, 5, 8);
    c.Days = {may, newYear, liberation};

    EXPECT_TRUE(c.IsHoliday(EncodeDate(2026, 5, 1)));
    EXPECT_FALSE(c.IsHalfday(EncodeDate(2026, 5, 1)));
    EXPECT_FALSE(c.IsHoliday(EncodeDateTime(2026, 5, 1, 12, 0, 0)));
    EXPECT_TRUE(c.IsHalfday(EncodeDate(2027, 1, 1)));
    EXPECT_FALSE(c.IsHoliday(EncodeDate(2025, 5, 8)));
    EXPECT_FALSE(c.IsHoliday(EncodeDate(2026, 5, 8)));
    EXPECT_EQ(c.CountDaysByYear(2026), 2);
    EXPECT_TRUE(c.HasYear(2027));
    EXPECT_FALSE(c.HasYear(2028));
}

TEST(WTHolidayCalendars, FindCalendarByNrSkipsInactiveCalendars) {
    TWTHolidayCalendars list;
    auto inactive = std::make_shared<TWTHolidayCalendar>();
    inactive->holidaycalendar_nr = "{C0000000-0000-0000-0000-000000000001}";
    auto active = std::make_shared<TWTHolidayCalendar>(*inactive);
    active->active = true;
    list.HolidayCalendars = {inactive, active};
    EXPECT_EQ(list.FindCalendarByNr("{C0000000-0000-0000-0000-000000000001}"), active);
    list.HolidayCalendars = {inactive};
    EXPECT_EQ(list.FindCalendarByNr("{C0000000-0000-0000-0000-000000000001}"), nullptr);
}

} // namespace
} // namespace hl
