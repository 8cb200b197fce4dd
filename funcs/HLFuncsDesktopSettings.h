#pragma once
// The settings a desktop context holds (funcs/HLFuncsDesktopContext.h), for code below the windows that reads
// settings: the context's only; a missing context or a context without settings has none (the readers' defaults).
#include <memory>

namespace hl {

struct THLDesktopContext;
class TConfiguration;
class TSysConfiguration;

// The system settings; null when there are none.
const TSysConfiguration* HLContextSystemSettings(const THLDesktopContext* context);
inline const TSysConfiguration* HLContextSystemSettings(const std::shared_ptr<const THLDesktopContext>& context) {
    return HLContextSystemSettings(context.get());
}
// The system currency (its locale id) of the system settings, read under their lock; 0 without settings.
int HLContextSystemCurrency(const THLDesktopContext* context);
inline int HLContextSystemCurrency(const std::shared_ptr<const THLDesktopContext>& context) {
    return HLContextSystemCurrency(context.get());
}
// The user's settings; null when there are none.
const TConfiguration* HLContextUserSettings(const THLDesktopContext* context);
inline const TConfiguration* HLContextUserSettings(const std::shared_ptr<const THLDesktopContext>& context) {
    return HLContextUserSettings(context.get());
}

// How the user shows times: as decimal hours (with their digits) or as durations; without user settings as
// durations, decimal hours with 2 digits.
struct THLContextTimes {
    bool Decimal = false;
    int DecimalDigits = 2;
};
THLContextTimes HLContextTimes(const THLDesktopContext* context);
inline THLContextTimes HLContextTimes(const std::shared_ptr<const THLDesktopContext>& context) {
    return HLContextTimes(context.get());
}

} // namespace hl
