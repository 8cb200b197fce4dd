// The prices of a time-entry row: every price source, the user's and the archive's internal rate, the rounding to
// billing units, the state that is not charged and the values a booking archive froze.
#include "screens/timestamps/HLTimestampsPrices.h"

#include <gtest/gtest.h>

namespace hl {

namespace {

// Prices are compared exactly below, so expected amounts that do not come out even are written
// with four decimals, as in 51.6667.
Currency C(double v) {
    return Currency::FromDouble(v);
}

// A project at 25 per 15 minutes, its main project at 100 per hour, the user at 90 per 30 minutes, internally 40.
TTimestampRec Entry(THLGetPriceFromMode from) {
    TTimestampRec r;
    r.Accountmode = hlamInternalAndExternal;
    r.GetPriceFrom = from;
    r.BillingUnitP = 15;
    r.PricePerBillingUnitP = C(25);
    // The main project uses its own rate unless a case redirects it to the user's.
    r.GetPriceFromMP = gpmProject;
    r.BillingUnitMP = 60;
    r.PricePerBillingUnitMP = C(100);
    r.BillingUnitUser = 30;
    r.PricePerBillingUnitUser = C(90);
    // The internal rate applies per billing unit of the user: 40 per 30 minutes, so 31 minutes
    // cost 41.3333.
    r.PricePerBillingUnitInternalUser = C(40);
    return r;
}

} // namespace

// Each case alters one entry and lists the source, unit, minutes and prices expected from it.
// Plain project pricing is 31 / 15 * 25 = 51.6667. Rounding the entry lifts 31 minutes to 45,
// three units of 15, and the external price to 75.
TEST(TimestampsPrices, PriceSources) {
    const struct {
        const char* Name;
        std::function<void(TTimestampRec&)> Set;
        int Minutes;
        THLRoundTimestampMode Round;
        THLGetPriceFromMode From;
        int Unit, Shown;
        double Rate, PerHour, Extern, Intern;
    } cases[] = {
        {"project", [](auto&) {}, 31, rtsmNone, gpmProject, 15, 31, 25, 100, 51.6667, 41.3333},
        {"project rounded", [](auto&) {}, 31, rtsmTimestamp, gpmProject, 15, 45, 25, 100, 75, 41.3333},
        {"rounded price only", [](auto&) {}, 31, rtsmPriceExtern, gpmProject, 15, 31, 25, 100, 51.6667, 41.3333},
        {"project without unit", [](auto& r) { r.BillingUnitP = 0; }, 30, rtsmNone, gpmProject, 0, 30, 25, 0, 0, 40},
        {"main project", [](auto& r) { r.GetPriceFrom = gpmMainProject; }, 90, rtsmNone, gpmMainProject, 60, 90, 100,
         100, 150, 120},
        {"main project priced by the user",
         [](auto& r) {
             // The main project passes the pricing on to the user, and the record then names the
             // user as its source: 45 minutes at 90 per 30 give 135.
             r.GetPriceFrom = gpmMainProject;
             r.GetPriceFromMP = gpmUser;
         },
         45, rtsmNone, gpmUser, 30, 45, 90, 180, 135, 60},
        {"user", [](auto& r) { r.GetPriceFrom = gpmUser; }, 60, rtsmNone, gpmUser, 30, 60, 90, 180, 180, 80},
        {"user unit 0 is an hour",
         [](auto& r) {
             // A user unit of 0 is taken as 60 minutes, so half an hour costs 45, internally 20. A
             // project unit of 0 is treated differently: the unit stays 0 and so does the external
             // price.
             r.GetPriceFrom = gpmUser;
             r.BillingUnitUser = 0;
         },
         30, rtsmNone, gpmUser, 60, 30, 90, 90, 45, 20},
        {"not charged", [](auto& r) { r.timestampstate = hltssDontAccount; }, 60, rtsmTimestamp, gpmProject, 15, 60, 25,
         100, 0, 80},
        {"internal only", [](auto& r) { r.Accountmode = hlamInternalOnly; }, 60, rtsmTimestamp, gpmProject, 60, 60, 0,
         0, 0, 80},
        {"no accounting", [](auto& r) { r.Accountmode = hlamNone; }, 60, rtsmNone, gpmProject, 60, 60, 0, 0, 0, 0},
        {"price table without a lookup", [](auto& r) { r.GetPriceFrom = gpmPricetable; }, 60, rtsmNone, gpmPricetable,
         60, 60, 0, 0, 0, 80},
    };
    // Each case starts from a new entry, because the calculation writes its results, even the
    // price source, back into the record.
    for (const auto& c : cases) {
        TTimestampRec r = Entry(gpmProject);
        c.Set(r);
        THLTimestampPriceRow row;
        row.MinutesNeeded = c.Minutes;
        HLTimestampCalcPrices(r, row, c.Round, nullptr);
        EXPECT_EQ(r.GetPriceFrom, c.From) << c.Name;
        EXPECT_EQ(r.BillingUnit, c.Unit) << c.Name;
        // Only rounding of the entry itself changes the minutes shown; rounding the price alone
        // leaves 31 standing.
        EXPECT_EQ(r.MinutesNeeded, c.Shown) << c.Name;
        EXPECT_EQ(r.PricePerBillingUnitExtern, C(c.Rate)) << c.Name;
        EXPECT_EQ(r.PricePerHourExtern, C(c.PerHour)) << c.Name;
        EXPECT_EQ(r.PriceExtern, C(c.Extern)) << c.Name;
        // The internal price is based on the unrounded minutes: it is 41.3333 with and without
        // rounding.
        EXPECT_EQ(r.PriceIntern, C(c.Intern)) << c.Name;
    }
}

// An archived entry shows the archive's prices, units and currency whatever the project's rates are now; rounded
// minutes price it again at the archive's rate.
TEST(TimestampsPrices, BookingArchiveWins) {
    TTimestampRec r = Entry(gpmProject);
    // The archive key alone decides the source. Entry has set the project as source, and the
    // calculation replaces it with the booking archive.
    r.bookingarchive_nr = "{A0000000-0000-4000-8000-000000000001}";
    r.ba_billingunit_extern = 10;
    r.ba_billingunit_intern = 0;
    r.ba_priceperunit_extern = C(12);
    r.ba_priceperunit_intern = C(5);
    r.ba_totalprice_extern = C(77.7);
    r.ba_totalprice_intern = C(11.1);
    r.ba_currency_lcid_extern = 2055;
    THLTimestampPriceRow row;
    row.MinutesNeeded = 25;
    // Priced at the archive's rate, 25 minutes would cost 25 / 10 * 12 = 30. The expected 77.7
    // shows that the frozen total is taken over and not calculated.
    HLTimestampCalcPrices(r, row, rtsmNone, nullptr);
    EXPECT_EQ(r.GetPriceFrom, gpmBookingArchive);
    EXPECT_EQ(r.PriceExtern, C(77.7));
    EXPECT_EQ(r.PriceIntern, C(11.1));
    EXPECT_EQ(r.BillingUnit, 10);
    EXPECT_EQ(r.BillingUnitIntern, 0);
    EXPECT_EQ(r.currency_lcid, 2055);
    EXPECT_EQ(r.MinutesNeeded, 25);

    // The archive's unit of 10 rounds 25 minutes up to 30, and three units at 12 make 36 in place
    // of the frozen total.
    HLTimestampCalcPrices(r, row, rtsmTimestamp, nullptr);
    EXPECT_EQ(r.MinutesNeeded, 30);
    EXPECT_EQ(r.PriceExtern, C(36));
}

// A price group in a table: the table of the project, else the main project, else the client, else the default;
// the rate with the day factor and less the discount.
TEST(TimestampsPrices, PriceTable) {
    const std::string tp = "{B0000000-0000-4000-8000-000000000001}", tc = "{B0000000-0000-4000-8000-000000000002}";
    TTimestampRec r = Entry(gpmPricetable);
    // The tables are set from the weakest to the strongest, so each check shows that the newly set
    // one takes precedence over those before it.
    EXPECT_EQ(HLTimestampPricetableOf(r, "default"), "default");
    r.client_pricetable_id_nr = tc;
    EXPECT_EQ(HLTimestampPricetableOf(r, "default"), tc);
    r.project_pricetable_id_nr = tp;
    EXPECT_EQ(HLTimestampPricetableOf(r, "default"), tp);

    r.Pricegroup_nr = "{C0000000-0000-4000-8000-000000000001}";
    std::string asked;
    // Stands in for the price tables: it notes which table was asked for and returns a fixed rate.
    // Returning true reports that a rate was found.
    const THLTimestampTableLookup lookup = [&](const std::string& table, const std::string&, TDateTime,
                                               THLTimestampTableRate& rate) {
        asked = table;
        rate.Pricetablename = "Standard";
        rate.Pricegroupname = "Beratung";
        rate.BillingUnit = 30;
        rate.PricePerBillingUnit = C(50);
        rate.DayFactor = 1.5;
        rate.DiscountPercent = 10;
        rate.CurrencyLcid = 1031;
        return true;
    };
    THLTimestampPriceRow row;
    row.MinutesNeeded = 60;
    HLTimestampCalcPrices(r, row, rtsmNone, lookup);
    EXPECT_EQ(asked, tp);
    EXPECT_EQ(r.Pricetable_id_nr, tp);
    EXPECT_EQ(r.Pricegroupname, "Beratung");
    // The day factor and the discount both act on the rate: 50 * 1.5 = 75, less 10 percent is 67.5
    // per 30 minutes, so 60 minutes cost 135.
    EXPECT_EQ(r.PricePerBillingUnitExtern, C(67.5));
    EXPECT_EQ(r.PriceExtern, C(135));
    EXPECT_FLOAT_EQ(r.PricetabledayFactor, 1.5F);

    TTimestampRec none = Entry(gpmPricetable);
    none.Pricegroup_nr = "{11111111-1111-1111-1111-111111111111}";
    // Without a lookup no group name can be fetched, and the record gets the text for a missing
    // price group.
    HLTimestampCalcPrices(none, row, rtsmNone, nullptr);
    EXPECT_EQ(none.Pricegroupname, "< ohne Preisgruppe >");
}

} // namespace hl
