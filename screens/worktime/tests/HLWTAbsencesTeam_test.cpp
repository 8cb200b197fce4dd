// The team absence calendar's periods, slot counts and date texts, as a table.
#include "screens/worktime/HLWTAbsencesTeam.h"

#include <gtest/gtest.h>

#include <string>

namespace hl::test::wtabs {
namespace {

TEST(WTAbsencesTeamPeriod, PeriodsSlotsAndTexts) {
    // Month counts only in month mode and Week only in week mode: the row with week 5 carries
    // month 5 as well, yet its period starts in January. Week 1 of 2025 begins on 30 December
    // 2024, so a week may start in the year before FilterYear.
    const struct {
        TqdWTTreeAbsencesTeamViewMode Mode;
        int Year, Month, Week;
        TDateTime From, Till;
        int Slots;
        std::string Text;
    } cases[] = {
        {wtabtvmMonth, 2026, 2, 0, EncodeDate(2026, 2, 1), EncodeDate(2026, 2, 28), 28,
         "Februar 2026: 01.02.2026 - 28.02.2026"},
        {wtabtvmMonth, 2028, 2, 0, EncodeDate(2028, 2, 1), EncodeDate(2028, 2, 29), 29,
         "Februar 2028: 01.02.2028 - 29.02.2028"},
        {wtabtvmYear, 2028, 1, 0, EncodeDate(2028, 1, 1), EncodeDate(2028, 12, 31), 366, "2028"},
        {wtabtvmYear, 2026, 1, 0, EncodeDate(2026, 1, 1), EncodeDate(2026, 12, 31), 365, "2026"},
        {wtabtvmWeek, 2025, 5, 5, EncodeDate(2025, 1, 27), EncodeDate(2025, 2, 2), 7,
         "KW05/2025: 27.01.2025 - 02.02.2025"},
        {wtabtvmWeek, 2025, 1, 1, EncodeDate(2024, 12, 30), EncodeDate(2025, 1, 5), 7,
         "KW01/2025: 30.12.2024 - 05.01.2025"},
    };
    // The period has to be set first, as the slot count and the text are checked on its dates.
    // Both ends belong to it: 27 January to 2 February makes 7 slots.
    for (const auto& c : cases) {
        THLWTAbsencesTeamFilter f;
        f.ViewMode = c.Mode;
        f.FilterYear = c.Year;
        f.FilterMonth = c.Month;
        f.FilterWeek = c.Week;
        HLWTAbsencesTeamSetPeriod(f);
        EXPECT_DOUBLE_EQ(f.FilterDateFrom, c.From) << c.Text;
        EXPECT_DOUBLE_EQ(f.FilterDateTill, c.Till) << c.Text;
        EXPECT_EQ(HLWTAbsencesTeamSlotCount(f), c.Slots) << c.Text;
        EXPECT_EQ(HLWTAbsencesTeamFilterDateText(f), c.Text);
    }
}

} // namespace
} // namespace hl::test::wtabs
