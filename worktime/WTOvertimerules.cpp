#include "worktime/WTOvertimerules.h"

#include "worktime/WTFuncsDB.h"

namespace hl {

TWTOvertimeRules TWTOvertimeRules::ReadFromDatabase(THLADConnection& adc) {
    using namespace wtdb;
    TWTOvertimeRules list;
    THLDBQueryPtr q = HLDBOpenSql(&adc, "select *  from overtimerules where storniert is null order by rulename", true);
    for (q->First(); !q->Eof(); q->Next()) {
        auto r = std::make_shared<TWTOvertimeRule>();
        r->overtimerule_nr = TextOf(*q, "overtimerule_nr");
        r->rulename = TextOf(*q, "rulename");
        r->ruleshortcut = TextOf(*q, "ruleshortcut");
        r->active = FlagOf(*q, "active");
        r->compensatedhoursday = FloatOf(*q, "compensatedhoursday");
        r->compensatedhoursmonth = FloatOf(*q, "compensatedhoursmonth");
        r->cuthours = FloatOf(*q, "cuthours");
        r->cuthoursmode = static_cast<TWTCuthoursMode>(IntegerOf(*q, "cuthoursmode"));
        r->notifyhours = FloatOf(*q, "notifyhours");
        r->notifyhoursmode = static_cast<TWTNotifyhoursMode>(IntegerOf(*q, "notifyhoursmode"));
        r->factor_saturday = IntegerOf(*q, "factor_saturday");
        r->factor_sunday = IntegerOf(*q, "factor_sunday");
        r->factor_holiday = IntegerOf(*q, "factor_holiday");
        r->factor_extracharge50 = IntegerOf(*q, "factor_extracharge50");
        r->factor_extracharge100 = IntegerOf(*q, "factor_extracharge100");
        r->extracharge50_from = DateTimeOf(*q, "extracharge50_from");
        r->extracharge50_till = DateTimeOf(*q, "extracharge50_till");
        r->extracharge100_from = DateTimeOf(*q, "extracharge100_from");
        r->extracharge100_till = DateTimeOf(*q, "extracharge100_till");
        list.overtimerules.push_back(std::move(r));
    }
    return list;
}

std::shared_ptr<const TWTOvertimeRule> TWTOvertimeRules::FindByNr(const std::string& overtimerule_nr) const {
    for (const auto& r : overtimerules)
        if (r->overtimerule_nr == overtimerule_nr) return r;
    return nullptr;
}

bool WTOvertimeruleNameExists(THLADConnection& adc, const std::string& rulename, const std::string& overtimerule_nr) {
    return wtdb::NameExists(adc, "overtimerules", "overtimerule_nr", "rulename", rulename, overtimerule_nr);
}

} // namespace hl
