#pragma once
// Overtime rules: how overtime is valued and limited (hours already compensated per day and month, the cut-off and
// its period, the notification threshold) and the surcharges in percent for Saturdays, Sundays, holidays and two
// daily surcharge windows. Window times are times of day; an end earlier than its start runs over midnight, and a
// window start of 0 (midnight) switches the window off for splitting.
//
// A rule list is a plain value; the process-wide list is kept by WTFuncsCaches.h.
#include "core/HLDateTime.h"
#include "worktime/records/WTTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;

struct TWTOvertimeRule {
    std::string overtimerule_nr;
    std::string rulename;
    std::string ruleshortcut;
    bool active = false;
    long double compensatedhoursday = 0;
    long double compensatedhoursmonth = 0;
    long double cuthours = 0;
    TWTCuthoursMode cuthoursmode = wtcmOff;
    long double notifyhours = 0;
    TWTNotifyhoursMode notifyhoursmode = wtnmOff;
    int factor_saturday = 0;
    int factor_sunday = 0;
    int factor_holiday = 0;
    int factor_extracharge50 = 0;
    int factor_extracharge100 = 0;
    TDateTime extracharge50_from = 0;
    TDateTime extracharge50_till = 0;
    TDateTime extracharge100_from = 0;
    TDateTime extracharge100_till = 0;
};

struct TWTOvertimeRules {
    std::vector<std::shared_ptr<const TWTOvertimeRule>> overtimerules;

    // "select *  from overtimerules where storniert is null order by rulename": every rule, inactive ones too.
    // Database failures are raised.
    static TWTOvertimeRules ReadFromDatabase(THLADConnection& adc);
    // The first rule with exactly that key (inactive ones too), else null.
    std::shared_ptr<const TWTOvertimeRule> FindByNr(const std::string& overtimerule_nr) const;
};

// True when another live rule (not the one with that key) already has the name.
bool WTOvertimeruleNameExists(THLADConnection& adc, const std::string& rulename, const std::string& overtimerule_nr);

} // namespace hl
