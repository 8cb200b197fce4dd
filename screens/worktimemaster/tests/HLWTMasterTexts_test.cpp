// The texts of the work-model and rule lists, the state filter, and the dates and check states of the holiday days.
#include "screens/worktimemaster/HLWTHolidayCalendarList.h"
#include "screens/worktimemaster/HLWTMasterTexts.h"

#include "core/HLDateTime.h"
#include "core/qdFuncsMemIni.h"

#include <gtest/gtest.h>

namespace hl::test::wtmaster {

// Whole hours print without decimals and fractions with three and a decimal comma; zero still
// prints, but a negative value gives a single space.
TEST(WTMasterTexts, HoursTimesAndAmounts) {
    const struct {
        double Hours;
        const char* Text;
    } hours[] = {{8, "8 h"}, {7.5, "7,500 h"}, {0, "0 h"}, {-1, " "}, {10.25, "10,250 h"}};
    for (const auto& c : hours) EXPECT_EQ(WTHoursText(c.Hours), c.Text) << c.Hours;
    EXPECT_EQ(WTTimeRangeText(EncodeTime(7, 0, 0, 0), EncodeTime(16, 0, 0, 0)), "07:00-16:00");
    EXPECT_EQ(WTTimeRangeText(0, EncodeTime(12, 0, 0, 0)), " ") << "00:00 counts as not given";
    // An amount keeps only the decimals it has, and unlike the hours, zero counts as not given.
    EXPECT_EQ(WTAmountText(30, " min"), "30 min");
    EXPECT_EQ(WTAmountText(0.5, " h"), "0,5 h");
    EXPECT_EQ(WTAmountText(0, " h"), " ");
}

TEST(WTMasterTexts, TheStateFilter) {
    // With the base 8, command 11 (8 + 3) picks the inactive state, while 8 and 12 are refused.
    TWTStateFilter f{8, "Tagesmodelle"};
    EXPECT_EQ(f.StateText(), "Alle Anzeigen");
    EXPECT_EQ(f.Image(), 35);
    THLListSQL sql{"select * from t x where x.a = 1", {}};
    f.AddCondition(sql, "x");
    EXPECT_EQ(sql.SQL, "select * from t x where x.a = 1");
    EXPECT_FALSE(f.Execute(8)) << "the drop-down itself";
    EXPECT_FALSE(f.Execute(12));
    ASSERT_TRUE(f.Execute(11));
    EXPECT_EQ(f.State, wtfsInactive);
    EXPECT_EQ(f.StateText(), "nur Inaktive");
    EXPECT_EQ(f.Image(), 124);
    // The first call left this sql unchanged, so the condition found now can only come from the
    // inactive state.
    f.AddCondition(sql, "x");
    EXPECT_NE(sql.SQL.find("x.active = 0"), std::string::npos) << sql.SQL;
    const THLMenuItems menu = f.Menu(false);
    ASSERT_GE(menu.size(), 5u);
    EXPECT_TRUE(menu.back().Checked);
    TqdMemIniFile store;
    f.Write(store, "S");
    TWTStateFilter g{8, ""};
    // The section name must match the one written; g starts in the default state, so the inactive
    // one comes from the store.
    g.Read(store, "S");
    EXPECT_EQ(g.State, wtfsInactive);
}

TEST(WTHolidayDays, DatesAndCheckStates) {
    EXPECT_EQ(WTHolidayDayDate(0, EncodeDate(1900, 1, 1), 2027), EncodeDate(2027, 1, 1));
    // Easter plus 39 days: 28 March 2027 gives 6 May, 5 April 2026 gives 14 May.
    EXPECT_EQ(WTHolidayDayDate(12, 0, 2027), EncodeDate(2027, 5, 6)) << "Ascension Day";
    EXPECT_EQ(WTHolidayDayDate(12, 0, 2026), EncodeDate(2026, 5, 14));
    EXPECT_EQ(WTHolidayDayDate(1, EncodeDate(2026, 5, 2), 2027), EncodeDate(2026, 5, 2)) << "a one-off date";
    const struct {
        bool InYear, MayChange, HasRow, Cancelled;
        TqdHLCheckState State;
    } cases[] = {
        {false, true, true, false, csUncheckedPressed}, {true, true, true, false, csCheckedNormal},
        {true, true, true, true, csUncheckedNormal},    {true, true, false, false, csUncheckedNormal},
        {true, false, true, false, csCheckedPressed},   {true, false, true, true, csUncheckedPressed},
    };
    // Checked needs a row that is not cancelled. The pressed look means unchangeable, and a day
    // outside the year is unchecked even with a row.
    for (const auto& c : cases)
        EXPECT_EQ(WTHolidayDayCheckState(c.InYear, c.MayChange, c.HasRow, c.Cancelled), c.State)
            << c.InYear << c.MayChange << c.HasRow << c.Cancelled;
    EXPECT_EQ(WTHolidayCountry("AT"), "AT");
    EXPECT_EQ(WTHolidayCountry("XX"), "DE");
}

} // namespace hl::test::wtmaster
