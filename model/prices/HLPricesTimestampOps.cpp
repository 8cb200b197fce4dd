// The time-entry price services of the model, answered by the price model.
#include "model/prices/HLPricesTimestampOps.h"

#include "model/HLFuncsTimestampAmounts.h"
#include "model/prices/HLPrices.h"

#include <memory>

namespace hl {

namespace {

// Adapts the time-entry price interface to the price model. It keeps no state of its own: each
// call goes straight to the model with the caller's connection, settings or user. The two rate
// lookups and the name lookup fill their out-parameters after every check has passed, so a false
// result leaves the caller's values as they were.
class TPriceTimestampServices final : public THLTimestampPriceServices {
public:
    bool PricegroupRate(const std::string& pricetableIdNr, const std::string& pricegroupNr, TDateTime at,
                        THLUnitPriceCurrency& rate, const TSysConfiguration* settings, THLADConnection& c) override {
        int unit = 0, currency = 0;
        Currency price;
        // The price comes back with day factor and discount applied: 80 at factor 1.25 less 10 %
        // gives 90.
        if (!HLGetPricegroupRateValues(pricetableIdNr, pricegroupNr, unit, currency, price, at, settings, c))
            return false;
        rate = THLUnitPriceCurrency{unit, price, currency};
        return true;
    }

    bool PricegroupRounding(THLADConnection& c, const std::string& projectNr, const std::string& pricegroupNr,
                            THLRoundingRule& rule, const TSysConfiguration* settings) override {
        // Holding the reference keeps the table alive while rate points into it, even if the cache
        // is replaced meanwhile.
        const THLPricetableRef table = HLGetProjectPricetable(projectNr, true, settings, c);
        if (!table) return false;
        const THLPricegroupRate* rate = table->FindPricegroupRateByPricegroupNr(pricegroupNr);
        if (!rate) return false;
        rule =
            THLRoundingRule{static_cast<int>(rate->fulltimestampmode), rate->billingunit, rate->fulltimestampthreshold};
        return true;
    }

    std::string PricetableFromHierarchy(const std::string& clientPricetableIdNr,
                                        const std::string& parentprojectPricetableIdNr,
                                        const std::string& projectPricetableIdNr,
                                        const TSysConfiguration* settings) override {
        // The project's own table wins, then the parent's, then the client's, then the default in
        // the settings, although the arguments run the other way.
        return HLGetPricetableNrFromHierarchy(clientPricetableIdNr, parentprojectPricetableIdNr, projectPricetableIdNr,
                                              settings);
    }

    std::string PricegroupName(const std::string& pricegroupNr, THLADConnection& c) override {
        // With false, an unknown group yields an empty string instead of a placeholder text.
        return HLGetPricegroupname(pricegroupNr, false, c);
    }

    bool PricetableNameAndCurrency(const std::string& pricetableIdNr, TDateTime at, std::string& name,
                                   int& currencyLcid, THLADConnection& c) override {
        THLPricetableRef t;
        if (pricetableIdNr.empty() || !HLFindPricetable(pricetableIdNr, t, at, c) || !t) return false;
        name = t->pricetablename;
        currencyLcid = t->currency_lcid;
        return true;
    }

    bool SplitTimestampByDayFactors(THLADConnection& c, const THLUserContext& acting,
                                    const std::string& timesNr) override {
        // False also covers an entry that needs no split, such as 19:00 to 21:00 within an 18:00
        // to 22:00 day factor.
        return HLPricetables(c)->SplitTimestampByDayFactorsDB(timesNr, c, acting);
    }
};

} // namespace

void HLInstallTimestampPriceServices() {
    HLSetTimestampPriceServices(std::make_shared<TPriceTimestampServices>());
}

} // namespace hl
