#pragma once
// The two rules that limit how far back work times may be added afterwards or changed, and the formatting of hour
// values for dialogs and lists. "Today" comes from hl::Clock; the settings and whether the acting user is the
// built-in system administrator are passed in by the caller.
#include "core/HLDateTime.h"
#include "data/HLConfigTypes.h"

#include <string>

namespace hl {

class TSysConfiguration;
class TConfiguration;

// A date above 0 is allowed for the built-in system administrator, while the rule is off, or when it is not
// earlier than today minus the rule's days. Without system settings nothing is allowed.
bool WTIsManualEntryDateAllowed(TDateTime date, const TSysConfiguration* sys, bool isSysAdmin);
bool WTIsDateEditable(TDateTime date, const TSysConfiguration* sys, bool isSysAdmin);
// Empty when allowed, else "Nachträge können nur %d Tage rückwirkend vorgenommen werden." (respectively
// "Änderungen ...").
std::string WTCheckManualEntryDateAllowed(TDateTime date, const TSysConfiguration* sys, bool isSysAdmin);
std::string WTCheckDateEditable(TDateTime date, const TSysConfiguration* sys, bool isSysAdmin);

// Hours as text: a single blank for exactly 0 with blankforzero; decimal hours with the locale's separator (mask
// "0.00" with fixeddecimals, else "0.#", followed by digits - 2, respectively digits - 1, hash signs), or "h:mm" of
// the hours turned into whole minutes (an exact half minute goes to the even neighbour).
std::string WTFormatHours(TWTDurationDisplayMode mode, bool fixeddecimals, bool blankforzero, long double hours,
                          int digits);
// By the user's display mode and digits: decimal without fixed decimals, else "h:mm".
std::string WTFormatHoursByDisplayMode(long double hours, const TConfiguration& configuration);

} // namespace hl
