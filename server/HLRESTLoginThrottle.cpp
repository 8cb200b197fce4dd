#include "server/HLRESTLoginThrottle.h"

#include "core/HLFuncsLogin.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <utility>

namespace hl {

namespace {

std::chrono::milliseconds Until(THLLoginThrottle::TClock::time_point then, THLLoginThrottle::TClock::time_point now) {
    return then > now ? std::chrono::ceil<std::chrono::milliseconds>(then - now) : std::chrono::milliseconds(0);
}

} // namespace

THLLoginThrottle::THLLoginThrottle() {
    if (RAND_bytes(fMarkKey.data(), static_cast<int>(fMarkKey.size())) != 1)
        throw std::runtime_error("No random key for the login throttle");
}

THLLoginThrottle::TCheck::TCheck(TCheck&& other) noexcept
    : fThrottle(std::exchange(other.fThrottle, nullptr)), fKey(std::move(other.fKey)),
      fAdmitted(std::exchange(other.fAdmitted, false)) {}

THLLoginThrottle::TCheck& THLLoginThrottle::TCheck::operator=(TCheck&& other) noexcept {
    if (this != &other) {
        if (fThrottle) fThrottle->EndCheck(fKey);
        fThrottle = std::exchange(other.fThrottle, nullptr);
        fKey = std::move(other.fKey);
        fAdmitted = std::exchange(other.fAdmitted, false);
    }
    return *this;
}

THLLoginThrottle::TCheck::~TCheck() {
    if (fThrottle) fThrottle->EndCheck(fKey);
}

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

THLLoginThrottle::TMark THLLoginThrottle::Mark(const std::string& key, const std::string& password) const {
    const std::string text = key + '\0' + password;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), fMarkKey.data(), static_cast<int>(fMarkKey.size()),
         reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest, &length);
    return static_cast<TMark>((digest[0] << 8) | digest[1]);
}

THLLoginThrottle::TFailures& THLLoginThrottle::Entry(const std::string& key, TClock::time_point now) {
    if (fFailures.size() >= kMaxKeys && !fFailures.count(key)) {
        for (auto it = fFailures.begin(); it != fFailures.end();)
            it = now - it->second.Last > kForgetAfter && it->second.AnswerAt <= now && it->second.Checks == 0
                     ? fFailures.erase(it)
                     : std::next(it);
        if (fFailures.size() >= kMaxKeys) fFailures.erase(fFailures.begin());
    }
    return fFailures[key];
}

std::chrono::milliseconds THLLoginThrottle::Delay(const std::string& address, const std::string& user,
                                                  TClock::time_point now) const {
    std::lock_guard<std::mutex> lock(fLock);
    const auto it = fFailures.find(Key(address, user));
    if (it == fFailures.end() || now - it->second.Last > kForgetAfter) return std::chrono::milliseconds(0);
    return Step(it->second.Count);
}

bool THLLoginThrottle::RefusedLocked(const std::string& key, const std::string& password,
                                     TClock::time_point now) const {
    const auto it = fFailures.find(key);
    if (it == fFailures.end() || it->second.AnswerAt <= now + kMostHeld) return false;
    return !it->second.Known || *it->second.Known != Mark(key, password);
}

bool THLLoginThrottle::Refused(const std::string& address, const std::string& user, const std::string& password,
                               TClock::time_point now) const {
    std::lock_guard<std::mutex> lock(fLock);
    return RefusedLocked(Key(address, user), password, now);
}

THLLoginThrottle::TCheck THLLoginThrottle::Check(const std::string& address, const std::string& user,
                                                 const std::string& password, TClock::time_point now) {
    TCheck check;
    std::string key = Key(address, user);
    std::lock_guard<std::mutex> lock(fLock);
    if (RefusedLocked(key, password, now)) return check;
    TFailures& entry = Entry(key, now);
    if (entry.Checks >= kMostChecks) return check;
    ++entry.Checks;
    check.fThrottle = this;
    check.fKey = std::move(key);
    check.fAdmitted = true;
    return check;
}

void THLLoginThrottle::EndCheck(const std::string& key) {
    std::lock_guard<std::mutex> lock(fLock);
    const auto it = fFailures.find(key);
    if (it != fFailures.end() && it->second.Checks > 0) --it->second.Checks;
}

std::chrono::milliseconds THLLoginThrottle::Failed(const std::string& address, const std::string& user,
                                                   TClock::time_point now, bool* lockOut) {
    std::lock_guard<std::mutex> lock(fLock);
    TFailures& failures = Entry(Key(address, user), now);
    if (now - failures.Last > kForgetAfter) {
        failures.Count = 0;
        failures.LockedOut = false;
    }
    // A failure let through by the mark queues no further than the lock-out's held answers reach.
    failures.AnswerAt = std::min(std::max(now, failures.AnswerAt) + Step(failures.Count), now + kMostHeld + kLongest);
    ++failures.Count;
    failures.Last = now;
    const bool begins = !failures.LockedOut && failures.AnswerAt > now + kMostHeld;
    if (begins) failures.LockedOut = true;
    if (lockOut) *lockOut = begins;
    return Until(failures.AnswerAt, now);
}

void THLLoginThrottle::Succeeded(const std::string& address, const std::string& user, const std::string& password,
                                 TClock::time_point now) {
    const std::string key = Key(address, user);
    std::lock_guard<std::mutex> lock(fLock);
    TFailures& entry = Entry(key, now);
    entry.Known = Mark(key, password);
    if (entry.AnswerAt > now) return;
    entry.Count = 0;
    entry.LockedOut = false;
}

} // namespace hl
