// Amounts and unit prices of time entries with booking archives and price tables.
#include "model/HLFuncsTimestampAmounts.h"

#include "core/HLFuncsPassword.h"
#include "data/HLFuncsDBCoreDataSet.h"
#include "data/HLFuncsDBCoreTypes.h"
#include "model/HLFuncsTimeMeasureRows.h"

#include <mutex>
#include <utility>

namespace hl {

namespace {

// Prices a time entry by trying sources in a fixed order: the archived values of a booking
// archive, then the rate of a price table, then the price settings. CalcTimestampAmounts does this
// for totals from explicit values, GetTimestampUnitPricesFromDataset for the unit price of a query
// row, and both reach price tables through GetPricetableUnitPrice. That function asks the one
// installed services object, which is shared by the process behind a mutex. The arithmetic itself
// is left to CalcTimestampPricesFromRate and CalcTimestampPrices.
constexpr int kPriceFromPricetable = 4;

// Guards installedServices, which is both read and replaced while this is held.
std::mutex servicesLock;
std::shared_ptr<THLTimestampPriceServices> installedServices;

// A column of the row, when the row has it.
struct TColumns {
    THLDataSet& Row;
    // True for a column that exists but is null. The readers below cannot tell these cases apart,
    // as they give the same empty or zero value for a null and for a missing column.
    bool Has(const char* name) const { return Row.FindField(name) != nullptr; }
    std::string Text(const char* name) const {
        THLDBField* f = Row.FindField(name);
        return f && !f->IsNull() ? f->AsString() : std::string();
    }
    int Int(const char* name) const {
        THLDBField* f = Row.FindField(name);
        return f && !f->IsNull() ? f->AsInteger() : 0;
    }
    Currency Money(const char* name) const {
        THLDBField* f = Row.FindField(name);
        return f && !f->IsNull() ? f->AsCurrency() : Currency();
    }
    TDateTime Stamp(const char* name) const {
        THLDBField* f = Row.FindField(name);
        return f && !f->IsNull() ? f->AsDateTime() : 0;
    }
};

} // namespace

// The default answers "no rate" and leaves the output alone, so GetPricetableUnitPrice falls back
// to unit 60 and price 0.
bool THLTimestampPriceServices::PricegroupRate(const std::string&, const std::string&, TDateTime, THLUnitPriceCurrency&,
                                               const TSysConfiguration*, THLADConnection&) {
    return false;
}

bool THLTimestampPriceServices::PricegroupRounding(THLADConnection&, const std::string&, const std::string&,
                                                   THLRoundingRule&, const TSysConfiguration*) {
    return false;
}

std::string THLTimestampPriceServices::PricetableFromHierarchy(const std::string&, const std::string&,
                                                               const std::string&, const TSysConfiguration*) {
    return std::string();
}

std::string THLTimestampPriceServices::PricegroupName(const std::string&, THLADConnection&) {
    return std::string();
}

bool THLTimestampPriceServices::PricetableNameAndCurrency(const std::string&, TDateTime, std::string&, int&,
                                                          THLADConnection&) {
    return false;
}

bool THLTimestampPriceServices::SplitTimestampByDayFactors(THLADConnection&, const THLUserContext&,
                                                           const std::string&) {
    return false;
}

// Creates the default services on first use, under the lock so that two threads cannot create two.
// The caller gets its own shared pointer, so the object stays alive during a call even if other
// services are installed meanwhile.
std::shared_ptr<THLTimestampPriceServices> HLTimestampPriceServices() {
    std::lock_guard lock(servicesLock);
    if (!installedServices) installedServices = std::make_shared<THLTimestampPriceServices>();
    return installedServices;
}

// Null needs no special case: the next HLTimestampPriceServices finds the pointer empty and
// creates the defaults again.
void HLSetTimestampPriceServices(std::shared_ptr<THLTimestampPriceServices> services) {
    std::lock_guard lock(servicesLock);
    installedServices = std::move(services);
}

bool HLHasBookingArchive(const std::string& bookingarchiveNr) {
    return !bookingarchiveNr.empty() && !HLCheckGuidEmpty(bookingarchiveNr);
}

THLUnitPriceCurrency GetPricetableUnitPrice(const std::string& pricetableIdNr, const std::string& pricegroupNr,
                                            int accountmode, TDateTime date, const TSysConfiguration* settings,
                                            THLADConnection* connection) {
    THLUnitPriceCurrency unit;
    if (accountmode != 2 || !connection) return unit;
    // The service fills a separate variable that is taken over only on success, so whatever a
    // failed lookup leaves in it never reaches the caller.
    THLUnitPriceCurrency rate;
    if (HLTimestampPriceServices()->PricegroupRate(pricetableIdNr, pricegroupNr, date, rate, settings, *connection))
        unit = rate;
    return unit;
}

THLTimestampAmounts CalcTimestampPricesFromPricetable(const std::string& pricetableIdNr,
                                                      const std::string& pricegroupNr, int& minutes, int accountmode,
                                                      int state, int roundmode, TDateTime date, int userBillingUnit,
                                                      Currency internalPrice, const TSysConfiguration* settings,
                                                      THLADConnection* connection) {
    // Only unit and price are used further on; the currency of the rate is dropped because the
    // amounts carry none.
    const THLUnitPriceCurrency rate =
        GetPricetableUnitPrice(pricetableIdNr, pricegroupNr, accountmode, date, settings, connection);
    // These two fields are all that CalcTimestampPricesFromRate reads from the settings, both for
    // the internal amount; the external one comes from the rate.
    THLPriceSettings user;
    user.BillingUnitUser = userBillingUnit;
    user.PricePerBillingUnitInternalUser = internalPrice;
    return CalcTimestampPricesFromRate(THLUnitPrice{rate.BillingUnit, rate.Price}, minutes, accountmode, state,
                                       roundmode, user);
}

THLTimestampAmounts CalcTimestampAmounts(const THLTimestampAmountInput& in, int& minutes,
                                         const TSysConfiguration* settings, THLADConnection* connection) {
    // Must come first: an archived entry keeps its stored totals even if prices or rounding have
    // changed since, and the caller's minutes are not rounded.
    if (HLHasBookingArchive(in.BookingarchiveNr)) return THLTimestampAmounts{in.ArchivedExternal, in.ArchivedInternal};
    // An entry without a price group is priced with the default group here, whereas
    // GetTimestampUnitPricesFromDataset goes on to the price settings in that case.
    if (in.ModulePricetables && !in.PricetableIdNr.empty() && in.Prices.GetPriceFromP == kPriceFromPricetable)
        return CalcTimestampPricesFromPricetable(
            in.PricetableIdNr,
            in.PricegroupNr.empty() ? std::string(timedetail::HLDefaultPricegroupNr) : in.PricegroupNr, minutes,
            in.Accountmode, in.State, in.Roundmode, in.Date, in.Prices.BillingUnitUser,
            in.Prices.PricePerBillingUnitInternalUser, settings, connection);
    return CalcTimestampPrices(minutes, in.Accountmode, in.State, in.Roundmode, in.Prices);
}

THLUnitPriceCurrency GetTimestampUnitPricesFromDataset(THLDataSet& row, bool modulePricetables,
                                                       const TSysConfiguration* settings, THLADConnection* connection) {
    const TColumns r{row};
    if (HLHasBookingArchive(r.Text("bookingarchive_nr")))
        return THLUnitPriceCurrency{r.Int("ba_billingunit_extern"), r.Money("ba_priceperunit_extern"),
                                    r.Int("ba_currency_lcid_extern")};
    const std::string pricegroup = r.Text("pricegroup_nr");
    // The column test tells a query that does not select price tables from a row that has none
    // set. In the second case the hierarchy is still asked, as main project, client or system may
    // supply one.
    if (modulePricetables && r.Int("GetPriceFromP") == kPriceFromPricetable && !pricegroup.empty() &&
        r.Has("project_pricetable_id_nr")) {
        const std::string pricetable = HLTimestampPriceServices()->PricetableFromHierarchy(
            r.Text("client_pricetable_id_nr"), r.Text("parentproject_pricetable_id_nr"),
            r.Text("project_pricetable_id_nr"), settings);
        return GetPricetableUnitPrice(pricetable, pricegroup, r.Int("accountmode"), r.Stamp("FromTime"), settings,
                                      connection);
    }
    // The internal price is not copied, since GetTimestampUnitPrices works out only the external
    // unit price. Missing columns read as 0, so a row without `GetPriceFromP` counts as price
    // source 0, the project's own price.
    THLPriceSettings s;
    s.GetPriceFromP = r.Int("GetPriceFromP");
    s.BillingUnitP = r.Int("BillingUnitP");
    s.PricePerBillingUnitP = r.Money("PricePerBillingUnitP");
    s.GetPriceFromMP = r.Int("GetPriceFromMP");
    s.BillingUnitMP = r.Int("BillingUnitMP");
    s.PricePerBillingUnitMP = r.Money("PricePerBillingUnitMP");
    s.BillingUnitUser = r.Int("BillingUnitUser");
    s.PricePerBillingUnitUser = r.Money("PricePerBillingUnitUser");
    const THLUnitPrice unit = GetTimestampUnitPrices(r.Int("accountmode"), s);
    return THLUnitPriceCurrency{unit.BillingUnit, unit.Price, r.Int("currency_lcid")};
}

} // namespace hl
