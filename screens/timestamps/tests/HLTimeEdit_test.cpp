// The time-entry dialog's arithmetic: the duration of the inputs, the price by the project's price source with
// rounding, flat rate, booking archive and price-table rate, and the "too old" rule with its message.
#include "screens/timestamps/HLTimeEdit.h"

#include "data/HLConfigSys.h"

#include <gtest/gtest.h>

namespace hl {

// The result is the range in minutes less the break, and it is not cut off at zero. 22:00 to 02:00
// on the next day is 240 minutes, less 30 makes 210, while a break of 90 in a range of 60 gives
// -30. A missing start or end date gives 0, whatever times stand beside it.
TEST(TimeEdit, RecalcTotal) {
    const TDateTime day = EncodeDate(2024, 3, 10);
    const struct {
        TDateTime DateFrom, TimeFrom, DateTill, TimeTill;
        int Pause, Expected;
    } cases[] = {
        {day, EncodeTime(9, 0, 0), day, EncodeTime(10, 0, 0), 0, 60},
        {day, EncodeTime(9, 0, 0), day, EncodeTime(10, 0, 0), 90, -30},
        {day, EncodeTime(22, 0, 0), day + 1, EncodeTime(2, 0, 0), 30, 210},
        {day, EncodeTime(9, 0, 0), day + 2, EncodeTime(9, 0, 0), 0, 2880},
        {day, EncodeTime(9, 0, 0), 0, 0, 0, 0},                    // running
        {0, EncodeTime(9, 0, 0), day, EncodeTime(10, 0, 0), 0, 0}, // no start date
        {day, EncodeTime(10, 0, 0), day, EncodeTime(9, 0, 0), 0, -60},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HLTimeEditRecalcTotal(c.DateFrom, c.TimeFrom, c.DateTill, c.TimeTill, c.Pause), c.Expected);
}

// The base row holds three different pairs of unit and price (15 at 20, 30 at 50, 60 at 90), so
// the unit in the result tells which source was taken. The price is minutes / unit * price: 90
// minutes at the user's rate are 90 / 60 * 90 = 135.
TEST(TimeEdit, CalcPrice) {
    THLTimeEditPriceRow base;
    base.BillingUnit = 15;
    base.PricePerBillingUnit = Currency::FromInt(20);
    base.BillingUnitMP = 30;
    base.PricePerBillingUnitMP = Currency::FromInt(50);
    base.BillingUnitUser = 60;
    base.PricePerBillingUnitUser = Currency::FromInt(90);
    const struct {
        const char* Name;
        std::function<void(THLTimeEditPriceRow&, THLTimeEditRate&)> Set;
        int Minutes, State;
        int Unit;
        double Price;
        const char* UnitText;
    } cases[] = {
        {"project", nullptr, 50, 0, 15, 50.0 / 15 * 20, "15min"},
        {"project rounding to units: 50 minutes are priced as 60", [](auto& r, auto&) { r.Roundmode = 1; }, 50, 0, 15,
         80, "15min"},
        {"main project", [](auto& r, auto&) { r.GetPriceFrom = 1; }, 60, 0, 30, 100, "30min"},
        {"main project with the rounding of the main project",
         [](auto& r, auto&) {
             // 40 minutes are raised to two units of 30, and 2 * 50 makes 100; without the
             // rounding it would be about 66.67.
             r.GetPriceFrom = 1;
             r.RoundmodeMP = 1;
         },
         40, 0, 30, 100, "30min"},
        {"main project taking the user's rate",
         [](auto& r, auto&) {
             // The price source is followed a second step, from the main project on to the user:
             // 30 of 60 minutes at 90 make 45.
             r.GetPriceFrom = 1;
             r.GetPriceFromMP = 2;
         },
         30, 0, 60, 45, "60min"},
        {"user", [](auto& r, auto&) { r.GetPriceFrom = 2; }, 90, 0, 60, 135, "60min"},
        {"other sources: the defaults", [](auto& r, auto&) { r.GetPriceFrom = 3; }, 60, 0, 60, 0, "60min"},
        {"not to be billed", nullptr, 60, 1, 15, 0, "15min"},
        {"flat rate", [](auto& r, auto&) { r.Flatrateprice = Currency::FromInt(500); }, 60, 0, 15, 0, "(Pausch.)"},
        {"price-table rate",
         [](auto& r, auto& rate) {
             r.GetPriceFrom = 4;
             rate.Found = true;
             rate.BillingUnit = 6;
             rate.PricePerUnit = Currency::FromInt(3);
         },
         60, 0, 6, 30, "6min"},
        {"booking archive: its unit and total",
         [](auto& r, auto&) {
             // The archive's total is taken as it stands. 60 minutes at 7 for each 10 would be 42,
             // so the expected 33 shows that nothing is calculated again.
             r.BookingarchiveNr = "{00000000-0000-4000-8000-000000000090}";
             r.BaBillingunitExtern = 10;
             r.BaPriceperunitExtern = Currency::FromInt(7);
             r.BaTotalpriceExtern = Currency::FromInt(33);
         },
         60, 0, 10, 33, "10min"},
        {"a billing unit of 0 prices nothing", [](auto& r, auto&) { r.BillingUnit = 0; }, 60, 0, 0, 0, "0min"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        THLTimeEditPriceRow row = base;
        THLTimeEditRate rate;
        // A case with nullptr runs on the unchanged base row; calling an empty std::function would
        // throw.
        if (c.Set) c.Set(row, rate);
        const THLTimeEditPrice p = HLTimeEditCalcPrice(row, c.Minutes, c.State, rate);
        EXPECT_EQ(p.BillingUnit, c.Unit);
        EXPECT_EQ(p.Price, Currency::FromDouble(c.Price));
        EXPECT_EQ(p.BillingUnitText(), c.UnitText);
    }
}

TEST(TimeEdit, TooOld) {
    TSysConfiguration sys;
    const TDateTime today = EncodeDate(2024, 3, 20);
    EXPECT_FALSE(HLTimestampTooOld(today - 30, today, sys, false)) << "no limit";
    sys.EditTimesRangeActive = true;
    sys.EditTimesRange = 7;
    // The seventh day back still counts as inside the limit and the eighth does not.
    EXPECT_FALSE(HLTimestampTooOld(today - 7 + 0.5, today, sys, false));
    EXPECT_TRUE(HLTimestampTooOld(today - 8, today, sys, false));
    EXPECT_FALSE(HLTimestampTooOld(today - 8, today, sys, true)) << "administrator";
    // The second range has no effect while its flag is off, so the text still names 7. Once the
    // flag is on, the smaller range of 3 decides, and an entry four days old is too old although
    // it lies within the 7.
    sys.ManualEntryRange = 3;
    EXPECT_EQ(HLTimestampTooOldText(sys), "Zeiten können nur 7 Tage rückwirkend bearbeitet werden.");
    sys.ManualEntryRangeActive = true;
    EXPECT_TRUE(HLTimestampTooOld(today - 4, today, sys, false));
    EXPECT_EQ(HLTimestampTooOldText(sys), "Zeiten können nur 3 Tage rückwirkend bearbeitet werden.");
}

TEST(TimeEdit, ProjectStateAndTimezone) {
    for (const auto& [state, admin, active] :
         {std::tuple{0, false, true}, std::tuple{1, false, true}, std::tuple{2, false, false},
          std::tuple{6, false, false}, std::tuple{6, true, true}, std::tuple{100, false, true},
          std::tuple{109, false, true}, std::tuple{110, false, false}})
        EXPECT_EQ(HLTimeEditProjectActive(state, admin), active) << state;
    // The offset follows the name for 60 minutes, but -300 leaves the name alone. An empty zone or
    // the local one gives no text.
    EXPECT_EQ(HLTimeEditTimezoneText("Europe/London", 60, "Europe/Berlin"), "Zeitzone: Europe/London (+01:00)");
    EXPECT_EQ(HLTimeEditTimezoneText("America/New_York", -300, "Europe/Berlin"), "Zeitzone: America/New_York");
    EXPECT_EQ(HLTimeEditTimezoneText("Europe/Berlin", 60, "Europe/Berlin"), "");
    EXPECT_EQ(HLTimeEditTimezoneText("", 60, "Europe/Berlin"), "");
}

} // namespace hl
