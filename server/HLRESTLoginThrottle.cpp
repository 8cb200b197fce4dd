/*
 * Paces password guesses per address and user name by giving each failure a time at which its
 * answer may go out. An attempt passes through Check, which hands out a counted slot, and its
 * outcome is then reported to Failed or Succeeded. Failed pushes AnswerAt forward, and
 * RefusedLocked reads it to turn attempts away before they are checked. Succeeded hands out the
 * signed cookie that lets a client past that refusal. One mutex guards both maps, and one
 * condition variable wakes waiters for either kind of slot.
 */
#include "server/HLRESTLoginThrottle.h"

#include "core/HLFuncsLogin.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <utility>

namespace hl {

namespace {

constexpr std::size_t kNonceBytes = 16;
constexpr std::size_t kCookieLength = 4 * kNonceBytes; // the nonce and its signature, in hex

std::string Hex(const unsigned char* bytes, std::size_t count) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(2 * count);
    for (std::size_t i = 0; i < count; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

// CRYPTO_memcmp takes the same time wherever the first difference lies, so timing does not tell
// how much of a guessed cookie was right. It needs equal lengths, hence the size test first.
bool SameCookie(const std::string& a, const std::string& b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// Rounds up, so an answer is not released before its time: 0.2 ms left becomes 1 ms. A time
// already past gives zero, not a negative wait.
std::chrono::milliseconds Until(THLLoginThrottle::TClock::time_point then, THLLoginThrottle::TClock::time_point now) {
    return then > now ? std::chrono::ceil<std::chrono::milliseconds>(then - now) : std::chrono::milliseconds(0);
}

} // namespace

// The key is drawn per object, so cookies signed by an earlier process do not pass Genuine.
// Without random bytes construction fails, as a predictable key would let anyone sign a cookie.
THLLoginThrottle::THLLoginThrottle(std::chrono::milliseconds longestWait) : fLongestWait(longestWait) {
    if (RAND_bytes(fCookieKey.data(), static_cast<int>(fCookieKey.size())) != 1)
        throw std::runtime_error("No random key for the login throttle");
}

// Takes over the slot: the source's fThrottle becomes null, so that its destructor does not give
// the same slot back twice.
THLLoginThrottle::TCheck::TCheck(TCheck&& other) noexcept
    : fThrottle(std::exchange(other.fThrottle, nullptr)), fKey(std::move(other.fKey)),
      fAddress(std::move(other.fAddress)), fAdmitted(std::exchange(other.fAdmitted, false)),
      fBusy(std::exchange(other.fBusy, false)) {}

THLLoginThrottle::TCheck& THLLoginThrottle::TCheck::operator=(TCheck&& other) noexcept {
    if (this != &other) {
        // The slot held so far is given back before its key and address are overwritten, as
        // EndCheck needs both to find the counters.
        if (fThrottle) fThrottle->EndCheck(fKey, fAddress);
        fThrottle = std::exchange(other.fThrottle, nullptr);
        fKey = std::move(other.fKey);
        fAddress = std::move(other.fAddress);
        fAdmitted = std::exchange(other.fAdmitted, false);
        fBusy = std::exchange(other.fBusy, false);
    }
    return *this;
}

// Gives the slot back on every way out of the caller's scope, exceptions included. The throttle is
// held by plain pointer, so it must outlive its checks.
THLLoginThrottle::TCheck::~TCheck() {
    if (fThrottle) fThrottle->EndCheck(fKey, fAddress);
}

// Builds the map key. Lower-casing makes "Admin" and "admin" share one counter, and the line feed
// keeps address and name apart.
std::string THLLoginThrottle::Key(const std::string& address, const std::string& user) {
    // The name as the login looks it up: characters that a login name cannot hold give no fresh counter. A user
    // name from outside may be long; its beginning tells the attempts apart well enough.
    constexpr std::size_t kUserPart = 256;
    std::string key = address + '\n' + HLCleanLoginname(user).substr(0, kUserPart);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // bytes above 127 have where char is signed.
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

// Doubles from 100 ms: 1 failure gives 100, 2 give 200, 5 give 1600, and 6 would give 3200 but are
// cut to 3000. Capping the doublings at 16 keeps the shift and the product in range however large
// the count grows.
std::chrono::milliseconds THLLoginThrottle::Step(int failures) {
    if (failures <= 0) return std::chrono::milliseconds(0);
    const int doublings = std::min(failures - 1, 16);
    return std::min(kLongest, kFirstStep * (std::int64_t{1} << doublings));
}

// Signs the nonce's hex text, not its raw bytes, so Genuine can recompute it from the cookie
// without decoding. Only the first 16 of the digest's 32 bytes are used, giving 32 hex digits.
std::string THLLoginThrottle::Signature(const std::string& nonce) const {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), fCookieKey.data(), static_cast<int>(fCookieKey.size()),
         reinterpret_cast<const unsigned char*>(nonce.data()), nonce.size(), digest, &length);
    return Hex(digest, kNonceBytes);
}

// Needs no stored state: 32 hex digits of nonce are signed again and compared with the other 32.
// It proves only that this object issued the cookie, not for which user or address; RefusedLocked
// checks that against the entry's lists.
bool THLLoginThrottle::Genuine(const std::string& cookie) const {
    if (cookie.size() != kCookieLength) return false;
    const std::string nonce = cookie.substr(0, kCookieLength / 2);
    return SameCookie(Signature(nonce), cookie.substr(kCookieLength / 2));
}

// Walks the parts between semicolons, skipping blanks before each name and cutting those after the
// value. The first part with the name wins, even when its value is empty.
std::string THLLoginThrottle::CookieOf(const std::string& header) {
    const std::string name = std::string(kCookieName) + '=';
    std::size_t at = 0;
    while (at < header.size()) {
        std::size_t end = header.find(';', at);
        if (end == std::string::npos) end = header.size();
        std::size_t begin = at;
        while (begin < end && (header[begin] == ' ' || header[begin] == '\t')) ++begin;
        if (header.compare(begin, name.size(), name) == 0) {
            std::string value = header.substr(begin + name.size(), end - begin - name.size());
            while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.pop_back();
            return value;
        }
        at = end + 1;
    }
    return std::string();
}

// Finds or creates the entry; the caller must hold fLock. Only a new key arriving at a full map
// triggers the clean-up, which spares entries with recent failures, held answers, running checks
// or waiters. If that frees nothing, the first entry in key order goes, so a reference must not be
// kept across a wait.
THLLoginThrottle::TFailures& THLLoginThrottle::Entry(const std::string& key, TClock::time_point now) {
    if (fFailures.size() >= kMaxKeys && !fFailures.count(key)) {
        for (auto it = fFailures.begin(); it != fFailures.end();)
            it = now - it->second.Last > kForgetAfter && it->second.AnswerAt <= now && it->second.Checks == 0 &&
                         it->second.Waiting == 0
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

// The caller holds fLock. An answer due exactly kMostHeld from now is not yet a refusal, only a
// later one is.
bool THLLoginThrottle::RefusedLocked(const std::string& key, const std::string& cookie, TClock::time_point now) const {
    const auto it = fFailures.find(key);
    if (it == fFailures.end() || it->second.AnswerAt <= now + kMostHeld) return false;
    const auto knows = [&](const std::vector<std::string>& known) {
        return std::any_of(known.begin(), known.end(),
                           [&](const std::string& value) { return SameCookie(value, cookie); });
    };
    return cookie.empty() || !(knows(it->second.Returned) || knows(it->second.Fresh));
}

bool THLLoginThrottle::Refused(const std::string& address, const std::string& user, const std::string& cookie,
                               TClock::time_point now) const {
    std::lock_guard<std::mutex> lock(fLock);
    return RefusedLocked(Key(address, user), cookie, now);
}

THLLoginThrottle::TCheck THLLoginThrottle::Check(const std::string& address, const std::string& user,
                                                 const std::string& cookie, TClock::time_point now) {
    TCheck check;
    std::string key = Key(address, user);
    std::unique_lock<std::mutex> lock(fLock);
    // Neither admitted nor busy: this is how the caller tells a lock-out from a lack of free
    // slots.
    if (RefusedLocked(key, cookie, now)) return check;
    if (Entry(key, now).Checks >= kMostChecks) {
        // The entry is looked up again after each wait: another key's entry may have made room by removing it.
        const auto checking = [&] {
            const auto it = fFailures.find(key);
            return it == fFailures.end() ? 0 : it->second.Checks;
        };
        TFailures& waiting = Entry(key, now);
        if (waiting.Waiting >= kMostWaiting) {
            check.fBusy = true;
            return check;
        }
        ++waiting.Waiting;
        // wait_for releases the lock while waiting, so other threads can end checks and change the
        // maps meanwhile.
        const bool free = fCheckEnded.wait_for(lock, fLongestWait, [&] { return checking() < kMostChecks; });
        if (const auto it = fFailures.find(key); it != fFailures.end() && it->second.Waiting > 0) --it->second.Waiting;
        if (!free) {
            check.fBusy = true;
            return check;
        }
    }
    // Both waits come before either counter is raised, so giving up here leaves no slot to return.
    if (!AddressCheckFree(address, lock)) {
        check.fBusy = true;
        return check;
    }
    ++fAddresses[address].Checks;
    // Looked up afresh, since the wait for the address may have released the lock.
    TFailures& entry = Entry(key, now);
    ++entry.Checks;
    // From here on the destructor calls EndCheck; a refused or busy check keeps a null pointer and
    // returns nothing.
    check.fThrottle = this;
    check.fKey = std::move(key);
    check.fAddress = address;
    check.fAdmitted = true;
    return check;
}

bool THLLoginThrottle::AddressCheckFree(const std::string& address, std::unique_lock<std::mutex>& lock) {
    const auto checking = [&] {
        const auto it = fAddresses.find(address);
        return it == fAddresses.end() ? 0 : it->second.Checks;
    };
    if (checking() < kMostChecksPerAddress) return true;
    TAddressChecks& waiting = fAddresses[address];
    if (waiting.Waiting >= kMostWaiting) return false;
    ++waiting.Waiting;
    const bool free = fCheckEnded.wait_for(lock, fLongestWait, [&] { return checking() < kMostChecksPerAddress; });
    // The address entry still exists here, because EndCheck does not erase one that has waiters.
    --fAddresses[address].Waiting;
    return free;
}

int THLLoginThrottle::Waiting(const std::string& address, const std::string& user) const {
    std::lock_guard<std::mutex> lock(fLock);
    const auto it = fFailures.find(Key(address, user));
    return it == fFailures.end() ? 0 : it->second.Waiting;
}

void THLLoginThrottle::EndCheck(const std::string& key, const std::string& address) {
    {
        std::lock_guard<std::mutex> lock(fLock);
        const auto it = fFailures.find(key);
        if (it != fFailures.end() && it->second.Checks > 0) --it->second.Checks;
        const auto from = fAddresses.find(address);
        // An address is dropped once it has neither checks nor waiters, so this map holds only
        // addresses in use.
        if (from != fAddresses.end() && from->second.Checks > 0 && --from->second.Checks == 0 &&
            from->second.Waiting == 0)
            fAddresses.erase(from);
    }
    // Wakes all, because waiters for different keys and addresses share the condition: a single
    // wake-up could reach one whose slot is still taken.
    fCheckEnded.notify_all();
}

// The step uses the count before this failure, so a first failure waits for nothing. Failures
// arriving at the same moment are answered after 0, 100, 300, 700, 1500, 3100, 6100 ms and so on;
// the 15th reaches 30100 ms, passes kMostHeld and begins the lock-out.
std::chrono::milliseconds THLLoginThrottle::Failed(const std::string& address, const std::string& user,
                                                   TClock::time_point now, bool* lockOut, const std::string& cookie) {
    std::lock_guard<std::mutex> lock(fLock);
    TFailures& failures = Entry(Key(address, user), now);
    if (now - failures.Last > kForgetAfter) {
        failures.Count = 0;
        failures.LockedOut = false;
    }
    if (!cookie.empty())
        for (std::vector<std::string>* known : {&failures.Returned, &failures.Fresh})
            std::erase_if(*known, [&](const std::string& value) { return SameCookie(value, cookie); });
    // A failure let through by a known client's cookie queues no further than the lock-out's held answers reach.
    failures.AnswerAt = std::min(std::max(now, failures.AnswerAt) + Step(failures.Count), now + kMostHeld + kLongest);
    ++failures.Count;
    failures.Last = now;
    // LockedOut stays set until a success resets it or the failures are forgotten, so further
    // failures in between do not report a new beginning.
    const bool begins = !failures.LockedOut && failures.AnswerAt > now + kMostHeld;
    if (begins) failures.LockedOut = true;
    if (lockOut) *lockOut = begins;
    return Until(failures.AnswerAt, now);
}

std::string THLLoginThrottle::Succeeded(const std::string& address, const std::string& user, const std::string& cookie,
                                        TClock::time_point now) {
    std::string known = cookie;
    // An empty, foreign or altered cookie fails here and is replaced by a new one.
    const bool returned = Genuine(known);
    if (!returned) {
        unsigned char nonce[kNonceBytes];
        if (RAND_bytes(nonce, static_cast<int>(kNonceBytes)) != 1)
            throw std::runtime_error("No random value for the client cookie");
        const std::string text = Hex(nonce, kNonceBytes);
        known = text + Signature(text);
    }
    const std::string key = Key(address, user);
    std::lock_guard<std::mutex> lock(fLock);
    TFailures& entry = Entry(key, now);
    // Removed from both lists first, so a cookie is listed once and moves from Fresh to Returned
    // when its client brings it back.
    for (std::vector<std::string>* list : {&entry.Returned, &entry.Fresh})
        std::erase_if(*list, [&](const std::string& value) { return SameCookie(value, known); });
    std::vector<std::string>& into = returned ? entry.Returned : entry.Fresh;
    into.insert(into.begin(), known);
    // New cookies go in at the front, so the cut drops those whose success lies furthest back.
    if (into.size() > kMostKnownClients) into.resize(kMostKnownClients);
    // The cookie is already stored at this point, so the client counts as known even though the
    // steps go on.
    if (entry.AnswerAt > now) return known;
    entry.Count = 0;
    entry.LockedOut = false;
    return known;
}

} // namespace hl
