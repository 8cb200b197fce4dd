/*
 * Decides whether a work time of a given date may still be added or changed, and turns hours into
 * text. Both date rules run through DateAllowed with their own switch and number of days, and the
 * check functions turn a refusal into a German message.
 */
#include "worktime/WTFuncsDateRules.h"

#include "core/HLRunTime.h"
#include "core/qdStringHelpers.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"

#include <algorithm>
#include <cmath>

namespace hl {

namespace {
// The date and the settings are tested first, so even the administrator is refused for date 0 or
// without settings. With 3 days and today the 10th, the 7th from 0:00 on is allowed and the 6th at
// 23:59 is not; later dates have no upper limit.
bool DateAllowed(TDateTime date, const TSysConfiguration* sys, bool isSysAdmin, bool active, unsigned days) {
    if (date <= 0 || !sys) return false;
    if (isSysAdmin || !active) return true;
    return date >= Date() - days;
}

std::string Message(const char* what, unsigned days) {
    return std::string(what) + " können nur " + std::to_string(days) + " Tage rückwirkend vorgenommen werden.";
}
} // namespace

bool WTIsManualEntryDateAllowed(TDateTime date, const TSysConfiguration* sys, bool isSysAdmin) {
    return DateAllowed(date, sys, isSysAdmin, sys && sys->WTManualEntryRangeActive,
                       sys ? sys->WTManualEntryRangeDays : 0);
}

bool WTIsDateEditable(TDateTime date, const TSysConfiguration* sys, bool isSysAdmin) {
    return DateAllowed(date, sys, isSysAdmin, sys && sys->WTEditTimesRangeActive, sys ? sys->WTEditTimesRangeDays : 0);
}

std::string WTCheckManualEntryDateAllowed(TDateTime date, const TSysConfiguration* sys, bool isSysAdmin) {
    if (WTIsManualEntryDateAllowed(date, sys, isSysAdmin)) return std::string();
    return Message("Nachträge", sys ? sys->WTManualEntryRangeDays : 0);
}

std::string WTCheckDateEditable(TDateTime date, const TSysConfiguration* sys, bool isSysAdmin) {
    if (WTIsDateEditable(date, sys, isSysAdmin)) return std::string();
    return Message("Änderungen", sys ? sys->WTEditTimesRangeDays : 0);
}

std::string WTFormatHours(TWTDurationDisplayMode mode, bool fixeddecimals, bool blankforzero, long double hours,
                          int digits) {
    if (hours == 0 && blankforzero) return " ";
    if (mode == wtddmDecimal) {
        // The mask already holds two or one decimals, so only the rest is added: 3 digits give
        // "0.00#" when fixed and "0.###" otherwise. The lower bound of 0 matters because a
        // negative count would become a huge string length.
        const int k = std::max(0, fixeddecimals ? digits - 2 : digits - 1);
        const std::string mask = std::string(fixeddecimals ? "0.00" : "0.#") + std::string(k, '#');
        return FormatFloat(mask, static_cast<double>(hours));
    }
    // Round to nearest, an exact half to the even neighbour.
    const long minutes = std::lrint(static_cast<double>(hours * 60));
    // For example, 0.125 hours are 7.5 minutes and become 8, while 0.375 hours are 22.5 and become
    // 22.
    return MinutesToHoursText(static_cast<int>(minutes), false, 0, 0);
}

std::string WTFormatHoursByDisplayMode(long double hours, const TConfiguration& configuration) {
    if (configuration.WTDurationdisplaymode == wtddmDecimal)
        return WTFormatHours(wtddmDecimal, false, false, hours, configuration.WTDurationdisplayDigits);
    // Every mode other than decimal ends here; the digits argument has no effect on "h:mm".
    return WTFormatHours(wtddmTime, false, false, hours, 2);
}

} // namespace hl
