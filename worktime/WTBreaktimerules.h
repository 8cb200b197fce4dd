#pragma once
// Break-time rules: how long the statutory break must be after a given amount of work (up to three tiers), how
// short a single pause may be before it stops counting as a break, and what the daily total does with a shortfall.
//
// Hours keep their floating-point widths on purpose: the hours tested against a tier arrive as single precision
// (whole minutes / 60), the thresholds are extended precision. A tier applies from one minute beyond its threshold,
// and at exactly one minute beyond the result follows that rounding (361 minutes reach a 6-hour tier, 541 minutes do
// not reach a 9-hour tier).
//
// A rule list is a plain value; the process-wide list is kept by WTFuncsCaches.h.
#include "worktime/records/WTTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;

struct TWTBreaktimeRule {
    std::string breaktimerule_nr;
    std::string breakrulename;
    std::string breakruleshortcut;
    bool active = false;
    long double maximumworkhoursday = 0;
    int minimumbreakminutes = 0;
    TWTMinimumbreakMode minimumbreakmode = wtmbmBreaktime;
    bool minimumbreakshowhint = false;
    long double rule1_workhours = 0;
    int rule1_breakminutes = 0;
    long double rule2_workhours = 0;
    int rule2_breakminutes = 0;
    long double rule3_workhours = 0;
    int rule3_breakminutes = 0;
    TWTBreakrulemode breakrulemode = wtbrmAuto;

    // The break minutes of the tier that applies to that many hours of work (tiers tested 3, 2, 1; a threshold of
    // 0 or less switches its tier off), else 0.
    int GetBreakDurationMinutesByHours(long double hours) const;
    // The break in hours the day must show: the tier of the longest uninterrupted stretch, but never less than the
    // break taken (the hours argument is not used).
    long double CalculateBreakHours(long double hours, long double breakhours,
                                    float LongestUninterruptedRangeHours) const;
};

struct TWTBreaktimerules {
    std::vector<std::shared_ptr<const TWTBreaktimeRule>> breaktimerules;

    // "select *  from breaktimerules where storniert is null order by breakrulename": every rule, inactive ones
    // too, in that order. Database failures are raised.
    static TWTBreaktimerules ReadFromDatabase(THLADConnection& adc);
    // The first rule with exactly that key (inactive ones too), else null.
    std::shared_ptr<const TWTBreaktimeRule> FindByNr(const std::string& breaktimerule_nr) const;
};

// True when another live rule (not the one with that key) already has the name.
bool WTBreakruleNameExists(THLADConnection& adc, const std::string& breakrulename, const std::string& breaktimerule_nr);

} // namespace hl
