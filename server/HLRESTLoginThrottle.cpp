#include "server/HLRESTLoginThrottle.h"

#include "core/HLFuncsLogin.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace hl {

namespace {

std::chrono::milliseconds Until(THLLoginThrottle::TClock::time_point then, THLLoginThrottle::TClock::time_point now) {
    return then > now ? std::chrono::ceil<std::chrono::milliseconds>(then - now) : std::chrono::milliseconds(0);
}

} // namespace

std::string THLLoginThrottle::Key(const std::string& address, const std::string& user) {
    // The name as the login looks it up: characters that a login name cannot hold give no fresh counter. A user
    // name from outside may be long; its beginning tells the attempts apart well enough.
    constexpr std::size_t kUserPart = 256;
    std::string key = address + '\n' + HLCleanLoginname(user).substr(0, kUserPart);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

std::chrono::milliseconds THLLoginThrottle::Step(int failures) {
    if (failures <= 0) return std::chrono::milliseconds(0);
    const int doublings = std::min(failures - 1, 16);
    return std::min(kLongest, kFirstStep * (std::int64_t{1} << doublings));
}

std::chrono::milliseconds THLLoginThrottle::Delay(const std::string& address, const std::string& user,
                                                  TClock::time_point now) const {
    std::lock_guard<std::mutex> lock(fLock);
    const auto it = fFailures.find(Key(address, user));
    if (it == fFailures.end() || now - it->second.Last > kForgetAfter) return std::chrono::milliseconds(0);
    return Step(it->second.Count);
}

bool THLLoginThrottle::Refused(const std::string& address, const std::string& user, TClock::time_point now) const {
    std::lock_guard<std::mutex> lock(fLock);
    const auto it = fFailures.find(Key(address, user));
    return it != fFailures.end() && it->second.AnswerAt > now + kMostHeld;
}

std::chrono::milliseconds THLLoginThrottle::Failed(const std::string& address, const std::string& user,
                                                   TClock::time_point now) {
    std::lock_guard<std::mutex> lock(fLock);
    if (fFailures.size() >= kMaxKeys) {
        for (auto it = fFailures.begin(); it != fFailures.end();)
            it = now - it->second.Last > kForgetAfter && it->second.AnswerAt <= now ? fFailures.erase(it)
                                                                                    : std::next(it);
        if (fFailures.size() >= kMaxKeys) fFailures.erase(fFailures.begin());
    }
    TFailures& failures = fFailures[Key(address, user)];
    if (now - failures.Last > kForgetAfter) failures.Count = 0;
    failures.AnswerAt = std::max(now, failures.AnswerAt) + Step(failures.Count);
    ++failures.Count;
    failures.Last = now;
    return Until(failures.AnswerAt, now);
}

std::chrono::milliseconds THLLoginThrottle::Succeeded(const std::string& address, const std::string& user,
                                                      TClock::time_point now) {
    std::lock_guard<std::mutex> lock(fLock);
    const auto it = fFailures.find(Key(address, user));
    if (it == fFailures.end()) return std::chrono::milliseconds(0);
    const std::chrono::milliseconds wait = Until(it->second.AnswerAt, now);
    fFailures.erase(it);
    return wait;
}

} // namespace hl
