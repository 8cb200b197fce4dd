/*
 * Works out what one time entry costs internally and externally. HLTimestampCalcPrices first picks
 * unit and rate from the entry's price source, lets a price table replace them, derives the hourly
 * rates and finally multiplies the minutes. For an archived entry the frozen values then overwrite
 * the result, so that block has to stay last. The small helpers divide by the unit, which
 * therefore must be at least 1 when they are called.
 */
#include "screens/timestamps/HLTimestampsPrices.h"

#include "core/HLFuncsPassword.h"

namespace hl {

namespace {

// Keeps a missing or negative unit from becoming a divisor.
int UnitOrHour(int unit) {
    return unit < 1 ? 60 : unit;
}

// minutes / unit x rate, rounded to four decimals.
Currency PriceOf(int minutes, int unit, Currency rate) {
    // 50 minutes at 20.00 per 15 minutes give 66.6667.
    return Currency::FromDouble(static_cast<double>(minutes) / unit * rate.ToDouble());
}
Currency HourlyOf(int unit, Currency rate) {
    // A rate per 60 minutes is passed through without a trip through double; 20.00 per 15 minutes
    // becomes 80.00.
    return unit == 60 ? rate : Currency::FromDouble(rate.ToDouble() * 60 / unit);
}
int RoundedUp(int minutes, int unit) {
    // Integer division does the rounding: 50 minutes in units of 15 give 64 / 15 = 4 units, that
    // is 60.
    return (minutes + unit - 1) / unit * unit;
}

} // namespace

std::string HLTimestampPricetableOf(const TTimestampRec& rec, const std::string& defaultTable) {
    for (const std::string* table :
         {&rec.project_pricetable_id_nr, &rec.parentproject_pricetable_id_nr, &rec.client_pricetable_id_nr})
        if (HLCheckGuidNotEmpty(*table)) return *table;
    return defaultTable;
}

void HLTimestampCalcPrices(TTimestampRec& rec, const THLTimestampPriceRow& row, THLRoundTimestampMode roundMode,
                           const THLTimestampTableLookup& lookup) {
    const bool archived = !rec.bookingarchive_nr.empty();
    // Overrides the stored price source, so that the switch below takes the ba_ values.
    if (archived) rec.GetPriceFrom = gpmBookingArchive;
    rec.roundmode = roundMode;
    // These defaults remain for sources the switch does not handle and for entries without
    // external accounting.
    rec.BillingUnit = 60;
    rec.PricePerBillingUnitExtern = Currency();
    rec.Flatrateprice = Currency();
    rec.PriceIntern = Currency();
    rec.PriceExtern = Currency();
    rec.PricePerHourExtern = Currency();
    rec.PricePerHourIntern = Currency();
    if (rec.Accountmode == hlamInternalAndExternal) {
        switch (rec.GetPriceFrom) {
        case gpmProject:
            rec.BillingUnit = rec.BillingUnitP;
            rec.PricePerBillingUnitExtern = rec.PricePerBillingUnitP;
            rec.Flatrateprice = row.FlatratepriceP;
            break;
        case gpmMainProject:
            // The main project itself refers to the user's rate. The flat rate then comes from the
            // entry's own project, and GetPriceFrom is rewritten to show the source really used.
            if (rec.GetPriceFromMP == gpmUser) {
                rec.BillingUnit = UnitOrHour(rec.BillingUnitUser);
                rec.PricePerBillingUnitExtern = rec.PricePerBillingUnitUser;
                rec.Flatrateprice = row.FlatratepriceP;
                rec.GetPriceFrom = gpmUser;
            } else {
                rec.BillingUnit = rec.BillingUnitMP;
                rec.PricePerBillingUnitExtern = rec.PricePerBillingUnitMP;
                rec.Flatrateprice = row.FlatratepriceMP;
            }
            break;
        case gpmUser:
            rec.BillingUnit = UnitOrHour(rec.BillingUnitUser);
            rec.PricePerBillingUnitExtern = rec.PricePerBillingUnitUser;
            rec.Flatrateprice = row.FlatratepriceP;
            break;
        case gpmBookingArchive:
            rec.BillingUnit = UnitOrHour(rec.ba_billingunit_extern);
            rec.PricePerBillingUnitExtern = rec.ba_priceperunit_extern;
            rec.Flatrateprice = row.FlatratepriceP;
            break;
        default:
            break;
        }
    }
    if (archived) {
        rec.BillingUnitIntern = UnitOrHour(rec.ba_billingunit_intern);
        rec.PricePerBillingUnitIntern = rec.ba_priceperunit_intern;
    } else {
        rec.BillingUnitIntern = UnitOrHour(rec.BillingUnitUser);
        rec.PricePerBillingUnitIntern = rec.PricePerBillingUnitInternalUser;
    }

    // Archived entries pass through here too and get their table and group names; their rates are
    // replaced again at the end.
    if (!rec.Pricegroup_nr.empty() && (rec.GetPriceFrom == gpmBookingArchive || rec.GetPriceFrom == gpmPricetable)) {
        rec.Pricetable_id_nr = HLTimestampPricetableOf(rec, row.DefaultPricetable_id_nr);
        rec.PricetabledayFactor = 1.0F;
        THLTimestampTableRate rate;
        // Without a lookup or a hit, the factor stays 1 and the rate chosen above is kept.
        if (lookup && lookup(rec.Pricetable_id_nr, rec.Pricegroup_nr, rec.FromTime, rate)) {
            rec.Pricetablename = rate.Pricetablename;
            rec.pricetablenameextended = rate.Pricetablenameextended;
            rec.PricetabledayFactor = static_cast<float>(rate.DayFactor);
            rec.BillingUnit = rate.BillingUnit;
            rec.Pricegroupname = rate.Pricegroupname;
            rec.currency_lcid = rate.CurrencyLcid;
            // A rate of 80.00 with day factor 1.5 and 10 percent discount gives 108.00.
            rec.PricePerBillingUnitExtern = Currency::FromDouble(rate.PricePerBillingUnit.ToDouble() * rate.DayFactor *
                                                                 (100.0 - rate.DiscountPercent) / 100.0);
        }
        if (rec.Pricegroupname.empty() && HLCheckGuidEmpty(rec.Pricegroup_nr))
            rec.Pricegroupname = "< ohne Preisgruppe >";
    }

    if (rec.BillingUnit > 0) rec.PricePerHourExtern = HourlyOf(rec.BillingUnit, rec.PricePerBillingUnitExtern);
    if (rec.BillingUnitIntern > 0)
        rec.PricePerHourIntern = HourlyOf(rec.BillingUnitIntern, rec.PricePerBillingUnitIntern);
    // The internal price uses the stored minutes, before any rounding to billing units.
    if (rec.Accountmode == hlamInternalOnly || rec.Accountmode == hlamInternalAndExternal)
        rec.PriceIntern = PriceOf(row.MinutesNeeded, rec.BillingUnitIntern, rec.PricePerBillingUnitIntern);
    rec.MinutesNeeded = row.MinutesNeeded;
    const bool billable = rec.timestampstate != hltssDontAccount;
    if (rec.BillingUnit > 0 && rec.Accountmode == hlamInternalAndExternal) {
        if (roundMode == rtsmTimestamp && rec.MinutesNeeded > 0)
            rec.MinutesNeeded = RoundedUp(rec.MinutesNeeded, rec.BillingUnit);
        // An entry marked hltssDontAccount keeps its rounded minutes but has no external price.
        if (billable) rec.PriceExtern = PriceOf(rec.MinutesNeeded, rec.BillingUnit, rec.PricePerBillingUnitExtern);
    }
    if (archived) {
        rec.PricePerBillingUnitIntern = rec.ba_priceperunit_intern;
        rec.PricePerBillingUnitExtern = rec.ba_priceperunit_extern;
        rec.PriceExtern = rec.ba_totalprice_extern;
        rec.PriceIntern = rec.ba_totalprice_intern;
        rec.BillingUnit = rec.ba_billingunit_extern;
        rec.BillingUnitIntern = rec.ba_billingunit_intern;
        rec.currency_lcid = rec.ba_currency_lcid_extern;
        if (roundMode == rtsmTimestamp && rec.MinutesNeeded > 0 && rec.BillingUnit > 0 && billable) {
            // Starts again from the stored minutes, since the record's may already be rounded to
            // another unit. 50 minutes rounded to 60 by a unit of 30 would become 75 with an
            // archived unit of 25, instead of 50.
            rec.MinutesNeeded = RoundedUp(row.MinutesNeeded, rec.BillingUnit);
            rec.PriceExtern = PriceOf(rec.MinutesNeeded, rec.BillingUnit, rec.PricePerBillingUnitExtern);
        }
    }
}

} // namespace hl
