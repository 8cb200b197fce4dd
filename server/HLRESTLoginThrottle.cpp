#include "server/HLRESTLoginThrottle.h"

#include <algorithm>
#include <cstdint>

namespace hl {

std::chrono::milliseconds THLLoginThrottle::Delay(const std::string& address, TClock::time_point now) const {
    std::lock_guard<std::mutex> lock(fLock);
    const auto it = fFailures.find(address);
    if (it == fFailures.end() || now - it->second.Last > kForgetAfter) return std::chrono::milliseconds(0);
    const int doublings = std::min(it->second.Count - 1, 16);
    const std::chrono::milliseconds step = kFirstStep * (std::int64_t{1} << doublings);
    return std::min(kLongest, step);
}

void THLLoginThrottle::Failed(const std::string& address, TClock::time_point now) {
    std::lock_guard<std::mutex> lock(fLock);
    if (fFailures.size() >= kMaxAddresses) {
        for (auto it = fFailures.begin(); it != fFailures.end();)
            it = now - it->second.Last > kForgetAfter ? fFailures.erase(it) : std::next(it);
        if (fFailures.size() >= kMaxAddresses) fFailures.erase(fFailures.begin());
    }
    TFailures& failures = fFailures[address];
    if (now - failures.Last > kForgetAfter) failures.Count = 0;
    ++failures.Count;
    failures.Last = now;
}

void THLLoginThrottle::Succeeded(const std::string& address) {
    std::lock_guard<std::mutex> lock(fLock);
    fFailures.erase(address);
}

} // namespace hl
