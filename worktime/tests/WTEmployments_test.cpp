// The employment match rule and the day tests over an employment list held in memory.
#include "worktime/WTEmployments.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

// Checks which employment of a user holds at a date, and what the work day, holiday and hour
// questions then answer from that employment's week and calendar. The first tests use bare
// employments to settle the date match. The fixture adds a week and a calendar through shared
// pointers that fList also reaches, so a test can change them between two questions without
// rebuilding the list.
const std::string kUser = "{A0000000-0000-0000-0000-000000000001}";
const std::string kDayNr = "{D0000000-0000-0000-0000-000000000001}";

// A date of 0 stands for not set. The week and the calendar are not filled in here; the fixture
// attaches them.
std::shared_ptr<TWTEmployment> Employment(const char* nr, TDateTime start, TDateTime end) {
    auto e = std::make_shared<TWTEmployment>();
    e->employment_nr = nr;
    e->user_nr = kUser;
    e->date_start = start;
    e->date_end = end;
    return e;
}

TEST(WTEmployments, TheFirstEmploymentOfTheUserThatHoldsAtTheDate) {
    TWTEmployments list;
    // The two periods meet at the turn of the year without a gap or an overlap, so the expected
    // letter shows which one matched.
    list.employments = {Employment("A", EncodeDate(2025, 1, 1), EncodeDate(2025, 12, 31)),
                        Employment("B", EncodeDate(2026, 1, 1), 0)};
    struct Case {
        TDateTime date;
        // Null and a letter need different checks, as there is no key to compare when nothing is
        // found.
        const char* expected; // null: none
    };
    const Case cases[] = {
        {EncodeDateTime(2025, 12, 31, 23, 0, 0), "A"}, // whole days of a closed employment
        {EncodeDate(2026, 1, 1), "B"},
        {EncodeDate(2030, 6, 1), "B"},
        {EncodeDate(2024, 12, 31), nullptr},
    };
    for (const Case& c : cases) {
        // The fallback "none" below turns a missing employment into a failed comparison instead of
        // a null dereference.
        const auto found = list.FindEmploymentByUserNr(kUser, c.date);
        if (!c.expected)
            EXPECT_EQ(found, nullptr) << c.date;
        else
            EXPECT_EQ(found ? found->employment_nr : "none", c.expected) << c.date;
    }
    EXPECT_EQ(list.FindEmploymentByUserNr("{A0000000-0000-0000-0000-000000000002}", EncodeDate(2026, 1, 1)), nullptr);

    // Without an end the start is compared with its time of day: 7:00 on the first day is too
    // early, 8:00 matches. The closed employment above still held at 23:00 on its last day.
    list.employments = {Employment("B", EncodeDateTime(2026, 1, 1, 8, 0, 0), 0)};
    EXPECT_EQ(list.FindEmploymentByUserNr(kUser, EncodeDateTime(2026, 1, 1, 7, 0, 0)), nullptr);
    EXPECT_NE(list.FindEmploymentByUserNr(kUser, EncodeDateTime(2026, 1, 1, 8, 0, 0)), nullptr);

    // With neither date set, no limit applies, and even 1990 matches.
    list.employments = {Employment("open", 0, 0)};
    EXPECT_NE(list.FindEmploymentByUserNr(kUser, EncodeDate(1990, 1, 1)), nullptr);
    list.employments = {Employment("end only", 0, EncodeDate(2030, 1, 1))};
    EXPECT_EQ(list.FindEmploymentByUserNr(kUser, EncodeDate(2026, 1, 1)), nullptr);
    // A date of 0 gives no message although no employment matches, so an empty text is not proof
    // of an employment.
    EXPECT_EQ(list.HasEmploymentGetText(kUser, 0), "");
    EXPECT_EQ(list.HasEmploymentGetText(kUser, EncodeDate(2026, 6, 1)),
              "Der Mitarbeiter hat keine gültige Beschäftigung für den " + DateToStr(EncodeDate(2026, 6, 1)) + ".");
}

// An employment with a week of Monday to Friday of 8 hours and a calendar holding Thursday 4 June 2026.
class WTEmploymentDays : public ::testing::Test {
protected:
    void SetUp() override {
        auto day = std::make_shared<TWTWorkmodelday>();
        day->workmodelday_nr = kDayNr;
        day->hoursday = 8;
        day->active = true;
        fWeek = std::make_shared<TWTWorkmodelweek>();
        fWeek->active = true;
        fWeek->workmodelday1_nr = fWeek->workmodelday2_nr = fWeek->workmodelday3_nr = fWeek->workmodelday4_nr =
            fWeek->workmodelday5_nr = kDayNr;
        fWeek->workmodelday1 = fWeek->workmodelday2 = fWeek->workmodelday3 = fWeek->workmodelday4 =
            fWeek->workmodelday5 = day;
        fCalendar = std::make_shared<TWTHolidayCalendar>();
        fCalendar->active = true;
        fEmployment = Employment("E", EncodeDate(2026, 1, 1), 0);
        fEmployment->workmodelweek = fWeek;
        fList.employments = {fEmployment};
    }
    // Replaces the list of days, so a second call swaps a full holiday for a half one instead of
    // adding to it. SetUp leaves the calendar unattached; this call connects it.
    void Holiday(bool halfday) {
        TWTHoliday h;
        h.year = 2026;
        h.date_holiday = EncodeDate(2026, 6, 4);
        h.halfday = halfday;
        h.holidayname = "Fronleichnam";
        fCalendar->Days = {h};
        fEmployment->holidaycalendar = fCalendar;
    }
    // The default range is Monday to Sunday, and its end carries a time of day, 18:00, that must
    // not distort the count of whole days.
    float Days(TDateTime from = EncodeDate(2026, 6, 1), TDateTime till = EncodeDateTime(2026, 6, 7, 18, 0, 0)) {
        return fList.GetNumberOfWorkDaysInRange(kUser, from, till);
    }
    // These are the objects the list itself works with, not copies, so a change here shows in the
    // next call on fList.
    std::shared_ptr<TWTWorkmodelweek> fWeek;
    std::shared_ptr<TWTHolidayCalendar> fCalendar;
    std::shared_ptr<TWTEmployment> fEmployment;
    TWTEmployments fList;
};

TEST_F(WTEmploymentDays, WorkDaysOfTheFirstWeekOfJune2026) {
    EXPECT_EQ(Days(), 5.0f);
    Holiday(false);
    EXPECT_EQ(Days(), 4.0f);
    Holiday(true);
    // Thursday counts by half: 4 + 0.5 = 4.5.
    EXPECT_EQ(Days(), 4.5f);
    fEmployment->holidaycalendar = nullptr;
    fWeek->hoursmode = wthmMonthTotal;
    // Month-total mode counts the weekend as well, giving 7 days from 1 to 7 June.
    EXPECT_EQ(Days(), 7.0f);
    // A range that ends before it starts gives 0.
    EXPECT_EQ(Days(EncodeDate(2026, 6, 7), EncodeDate(2026, 6, 1)), 0.0f);
    EXPECT_EQ(Days(EncodeDate(2025, 6, 1), EncodeDate(2026, 6, 7)), 0.0f); // no employment at the first day
    // The employment is still found, but without a week there are no work days to count.
    fEmployment->workmodelweek = nullptr;
    EXPECT_EQ(Days(), 0.0f);
}

TEST_F(WTEmploymentDays, WorkdaysHolidaysAndHours) {
    const TDateTime monday = EncodeDate(2026, 6, 1), thursday = EncodeDate(2026, 6, 4), sunday = EncodeDate(2026, 6, 7);
    EXPECT_TRUE(fList.IsWorkday(kUser, monday));
    EXPECT_FALSE(fList.IsWorkday(kUser, sunday));
    EXPECT_EQ(fList.HoursDay(kUser, monday), 8);
    EXPECT_EQ(fList.HoursDay(kUser, sunday), 0);
    Holiday(false);
    EXPECT_FALSE(fList.IsWorkday(kUser, thursday));
    EXPECT_TRUE(fList.IsHolidayFullday(kUser, thursday));
    EXPECT_FALSE(fList.IsHolidayHalfday(kUser, thursday));
    fWeek->canworkonholidays = true;
    // Permission to work on holidays turns the full holiday back into a work day; a half holiday
    // below is one without it.
    EXPECT_TRUE(fList.IsWorkday(kUser, thursday));
    fWeek->canworkonholidays = false;
    Holiday(true);
    EXPECT_TRUE(fList.IsWorkday(kUser, thursday));
    EXPECT_TRUE(fList.IsHolidayHalfday(kUser, thursday));
    // Month-total mode: every day is a work day but a full holiday that may not be worked.
    Holiday(false);
    fWeek->hoursmode = wthmMonthTotal;
    EXPECT_TRUE(fList.IsWorkday(kUser, sunday));
    EXPECT_FALSE(fList.IsWorkday(kUser, thursday));
    // The day model's 8 hours are not used in this mode, so a work day can have 0 hours.
    EXPECT_EQ(fList.HoursDay(kUser, monday), 0);
    // The date lies before the employment starts, which rules it out even in month-total mode.
    EXPECT_FALSE(fList.IsWorkday(kUser, EncodeDate(2025, 6, 2)));
}

TEST(WTEmployments, TypeNames) {
    EXPECT_EQ(GetEmploymentTypeName(0), "Vollzeit");
    EXPECT_EQ(GetEmploymentTypeName(1), "Teilzeit");
    EXPECT_EQ(GetEmploymentTypeName(2), "");
}

} // namespace
} // namespace hl
