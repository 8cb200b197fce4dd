/*
 * Turns hours of work into a required break by way of up to three tiers per rule, and loads the
 * rules from the database. CalculateBreakHours takes the longest uninterrupted stretch, asks
 * GetBreakDurationMinutesByHours for its tier and compares the result with the break taken.
 * ReadFromDatabase returns a new list, in which FindByNr searches by key.
 */
#include "worktime/WTBreaktimerules.h"

#include "worktime/WTFuncsDB.h"

namespace hl {

namespace {
// One minute in hours, in extended precision.
constexpr long double kOneMinute = 1.0L / 60.0L;

// The test for a positive threshold keeps an unset tier, whose hours are 0, from applying to
// nearly every stretch. With a threshold of 6, 6.0 hours do not reach the tier and 6.25 hours do.
bool Reaches(long double hours, long double threshold) {
    return threshold > 0 && hours >= threshold + kOneMinute;
}
} // namespace

// The first tier reached wins, so thresholds must rise with the tier number. With 6 h/30 min, 9
// h/45 min and tier 3 at 0, 10 hours give 45 and 7 hours give 30.
int TWTBreaktimeRule::GetBreakDurationMinutesByHours(long double hours) const {
    if (Reaches(hours, rule3_workhours)) return rule3_breakminutes;
    if (Reaches(hours, rule2_workhours)) return rule2_breakminutes;
    if (Reaches(hours, rule1_workhours)) return rule1_breakminutes;
    return 0;
}

// Minutes are divided by 60 to match breakhours. If the longest stretch calls for 30 minutes, a
// break of 0.25 hours is raised to 0.5, while one of 0.75 stays.
long double TWTBreaktimeRule::CalculateBreakHours(long double /*hours*/, long double breakhours,
                                                  float LongestUninterruptedRangeHours) const {
    const long double required = GetBreakDurationMinutesByHours(LongestUninterruptedRangeHours) / 60.0L;
    return required > breakhours ? required : breakhours;
}

TWTBreaktimerules TWTBreaktimerules::ReadFromDatabase(THLADConnection& adc) {
    using namespace wtdb;
    TWTBreaktimerules list;
    THLDBQueryPtr q =
        HLDBOpenSql(&adc, "select *  from breaktimerules where storniert is null order by breakrulename", true);
    for (q->First(); !q->Eof(); q->Next()) {
        auto r = std::make_shared<TWTBreaktimeRule>();
        r->breaktimerule_nr = TextOf(*q, "breaktimerule_nr");
        r->breakrulename = TextOf(*q, "breakrulename");
        r->breakruleshortcut = TextOf(*q, "breakruleshortcut");
        r->active = FlagOf(*q, "active");
        r->maximumworkhoursday = FloatOf(*q, "maximumworkhoursday");
        r->minimumbreakminutes = IntegerOf(*q, "minimumbreakminutes");
        r->minimumbreakmode = static_cast<TWTMinimumbreakMode>(IntegerOf(*q, "minimumbreakmode"));
        r->minimumbreakshowhint = FlagOf(*q, "minimumbreakshowhint");
        r->rule1_workhours = FloatOf(*q, "rule1_workhours");
        r->rule1_breakminutes = IntegerOf(*q, "rule1_breakminutes");
        r->rule2_workhours = FloatOf(*q, "rule2_workhours");
        r->rule2_breakminutes = IntegerOf(*q, "rule2_breakminutes");
        r->rule3_workhours = FloatOf(*q, "rule3_workhours");
        r->rule3_breakminutes = IntegerOf(*q, "rule3_breakminutes");
        r->breakrulemode = static_cast<TWTBreakrulemode>(IntegerOf(*q, "breakrulemode"));
        list.breaktimerules.push_back(std::move(r));
    }
    return list;
}

std::shared_ptr<const TWTBreaktimeRule> TWTBreaktimerules::FindByNr(const std::string& breaktimerule_nr) const {
    for (const auto& r : breaktimerules)
        if (r->breaktimerule_nr == breaktimerule_nr) return r;
    return nullptr;
}

bool WTBreakruleNameExists(THLADConnection& adc, const std::string& breakrulename,
                           const std::string& breaktimerule_nr) {
    return wtdb::NameExists(adc, "breaktimerules", "breaktimerule_nr", "breakrulename", breakrulename,
                            breaktimerule_nr);
}

} // namespace hl
