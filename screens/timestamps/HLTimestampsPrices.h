#pragma once
// The rates and prices of one row of a time-entry list: the external rate by the entry's price source (project,
// main project, user, booking archive, price table), the internal rate of the user or the archive, the hourly
// rates, the rounding of the minutes to billing units, the prices and the values a booking archive froze. Money is
// fixed-point with four decimals; each product or quotient is rounded to the fourth decimal, halves to even.
#include "core/HLCurrency.h"
#include "core/HLIncludesEnums.h"
#include "ui/qdListViewNodeRecords.h"

#include <functional>
#include <string>

namespace hl {

// What the price table gives for an entry's price group.
struct THLTimestampTableRate {
    std::string Pricetablename, Pricetablenameextended, Pricegroupname;
    int BillingUnit = 60;
    Currency PricePerBillingUnit; // the group's rate, before the day factor and the discount
    double DayFactor = 1.0;
    double DiscountPercent = 0;
    int CurrencyLcid = 0;
};
// Looks up the rate of the price group in the table valid at the time; false when the table or the group has none.
using THLTimestampTableLookup = std::function<bool(const std::string& pricetableIdNr, const std::string& pricegroupNr,
                                                   TDateTime at, THLTimestampTableRate& rate)>;

// The row values the prices start from beside the record's own fields (GetPriceFromP/MP, BillingUnitP/MP/User,
// PricePerBillingUnitP/MP/User/InternalUser, Accountmode, timestampstate, the ba_ fields and the price tables).
struct THLTimestampPriceRow {
    int MinutesNeeded = 0; // as stored
    Currency FlatratepriceP, FlatratepriceMP;
    std::string DefaultPricetable_id_nr; // the system's default table
};

// The price table of the entry: the project's, else the main project's, else the client's, else the default.
std::string HLTimestampPricetableOf(const TTimestampRec& rec, const std::string& defaultTable);

// Sets GetPriceFrom, the units, rates, hourly rates and prices of the record (MinutesNeeded rounded with
// rtsmTimestamp). The lookup may be empty: entries priced by a table then get no table rate.
void HLTimestampCalcPrices(TTimestampRec& rec, const THLTimestampPriceRow& row, THLRoundTimestampMode roundMode,
                           const THLTimestampTableLookup& lookup);

} // namespace hl
