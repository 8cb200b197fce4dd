#pragma once
// What a time entry is worth when its prices may come from a booking archive or a price table: the amounts of an
// entry (archived totals, a price-table rate or the price settings of project, main project and user) and the unit
// prices shown for an entry, from explicit values or from a row of a time-entry query.
//
// The price tables belong to a higher layer (the price model), which installs what the time entries need of them
// here (HLSetTimestampPriceServices). Until then no price table is known: no rate, no rounding rule of a rate, no
// split at day factors.
#include "core/HLCurrency.h"
#include "core/HLDateTime.h"
#include "model/HLFuncsTimestampOps.h"

#include <memory>
#include <string>

namespace hl {

class THLADConnection;
class THLUserContext;
class THLDataSet;
class TSysConfiguration;

// A unit price with its currency (a locale identifier; 0 when none is known).
struct THLUnitPriceCurrency {
    int BillingUnit = 60;
    Currency Price;
    int CurrencyLcid = 0;
};

// The rounding rule of a time entry: the mode of HLRoundMinutes (0: none), the unit and the threshold.
struct THLRoundingRule {
    int Mode = 0, BillingUnit = 0, Threshold = 0;
};

// --- what the time entries need of the price tables ----------------------------------------------------------------
class THLTimestampPriceServices {
public:
    virtual ~THLTimestampPriceServices() = default;
    // The rate of the price group in the version of the price table valid at the moment: its billing unit, its price
    // per unit times the day factor at that moment less the price table's discount, and the currency. False, and
    // the rate as it was, when the group has no rate there.
    // Each answer comes from the price tables of the connection's database and the system settings given (the
    // acting context's).
    virtual bool PricegroupRate(const std::string& pricetableIdNr, const std::string& pricegroupNr, TDateTime at,
                                THLUnitPriceCurrency& rate, const TSysConfiguration* settings, THLADConnection& c);
    // The rounding rule of the price group's rate in the project's price table (through the hierarchy, the version
    // valid today). False when there is no such price table or rate.
    virtual bool PricegroupRounding(THLADConnection& c, const std::string& projectNr, const std::string& pricegroupNr,
                                    THLRoundingRule& rule, const TSysConfiguration* settings);
    // The first price table set of project, main project and client, else the system default; empty when none.
    virtual std::string PricetableFromHierarchy(const std::string& clientPricetableIdNr,
                                                const std::string& parentprojectPricetableIdNr,
                                                const std::string& projectPricetableIdNr,
                                                const TSysConfiguration* settings);
    // The price group's name; empty when unknown.
    virtual std::string PricegroupName(const std::string& pricegroupNr, THLADConnection& c);
    // The name of the price table's version valid at the moment and its currency (-1 when none); false without
    // such a version.
    virtual bool PricetableNameAndCurrency(const std::string& pricetableIdNr, TDateTime at, std::string& name,
                                           int& currencyLcid, THLADConnection& c);
    // Splits the finished entry at the day factors of its project's price table, in one transaction; true when it
    // was split. The further parts are created by the acting user.
    virtual bool SplitTimestampByDayFactors(THLADConnection& c, const THLUserContext& acting,
                                            const std::string& timesNr);
};
// The installed services (the default ones until another is installed). Safe from any thread.
std::shared_ptr<THLTimestampPriceServices> HLTimestampPriceServices();
// Installs services (null: back to the default ones). Start-up and tests only.
void HLSetTimestampPriceServices(std::shared_ptr<THLTimestampPriceServices> services);

// --- amounts -------------------------------------------------------------------------------------------------------
// The amounts of the minutes priced by the rate of the price group in the price table at the date (account mode 2;
// otherwise unit 60 and price 0). The internal amount uses the user's billing unit (60 when not above 0) and
// internal price. With roundmode 1 the caller gets the rounded minutes. The rate is looked up as
// THLTimestampPriceServices::PricegroupRate does, on the connection given (null: no price table is known).
THLTimestampAmounts CalcTimestampPricesFromPricetable(const std::string& pricetableIdNr,
                                                      const std::string& pricegroupNr, int& minutes, int accountmode,
                                                      int state, int roundmode, TDateTime date, int userBillingUnit,
                                                      Currency internalPrice, const TSysConfiguration* settings,
                                                      THLADConnection* connection);

// What CalcTimestampAmounts prices.
struct THLTimestampAmountInput {
    std::string BookingarchiveNr;                // the entry's booking archive; empty or the empty identifier: none
    Currency ArchivedExternal, ArchivedInternal; // `ba_totalprice_extern`, `ba_totalprice_intern`
    THLPriceSettings Prices;
    int Accountmode = 0, State = 0, Roundmode = 0;
    bool ModulePricetables = false; // the price-table module is on
    std::string PricetableIdNr;     // the entry's price table (through the hierarchy)
    std::string PricegroupNr;       // empty: the default price group
    TDateTime Date = 0;             // the entry's moment, for the version and the day factor
};
// An archived entry takes its archived totals (the minutes stay); otherwise, with the price-table module on, a
// price table and price source 4, the rate of the price group decides; otherwise the price settings. Flat-rate
// prices play no part.
THLTimestampAmounts CalcTimestampAmounts(const THLTimestampAmountInput& input, int& minutes,
                                         const TSysConfiguration* settings, THLADConnection* connection);

// --- unit prices ---------------------------------------------------------------------------------------------------
// Billing unit 60 and price 0; for account mode 2 the unit, price and currency of the price group's rate.
THLUnitPriceCurrency GetPricetableUnitPrice(const std::string& pricetableIdNr, const std::string& pricegroupNr,
                                            int accountmode, TDateTime date, const TSysConfiguration* settings,
                                            THLADConnection* connection);
// The unit price of a row of a time-entry query; every column is used only when the row has it: an archived row
// its archived unit price; with the price-table module on, price source 4, a price group and the column
// `project_pricetable_id_nr` the rate of the row's price table at its `FromTime`; otherwise the price settings of
// the row with the currency of `currency_lcid`.
THLUnitPriceCurrency GetTimestampUnitPricesFromDataset(THLDataSet& row, bool modulePricetables,
                                                       const TSysConfiguration* settings, THLADConnection* connection);

// True when the booking-archive reference names an archive (neither empty nor the empty identifier).
bool HLHasBookingArchive(const std::string& bookingarchiveNr);

} // namespace hl
