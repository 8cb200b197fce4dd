#pragma once
// Failed logins of the REST server (basic authentication and the login command) slow down the next failures for
// the same user name from the same client address step by step, up to a few seconds per attempt. The failures for
// one address and user name are answered one after the other: a failure made while the answer to an earlier one is
// still held back waits until that answer is out and then its own step, so that guesses sent in parallel are
// answered no faster than guesses sent one by one. A right password is never held back. A success of that user
// from that address ends the steps once no failure's answer is held back any more (so that the right password of
// one client does not speed up the guesses of another behind the same address), and so does a quarter of an hour
// without failures; the success of another user does not.
//
// While the answers held back for one address and user name reach beyond kMostHeld (a lock-out), an attempt for
// them is refused at once without being checked, whatever its password, unless the client brings a client cookie
// that it was given at an earlier success of that user from that address: a random value signed with a secret key
// of the process, which a guesser behind the same address does not have. So no guess without it is checked faster
// than the throttle's step, and the right password of a known client is not locked out. A cookie that comes with a
// failed attempt is known no longer. At most kMostChecks attempts for one address and user name are checked at
// once; a further one that is not refused waits for a free check, at most kLongestWait and with at most kMostWaiting
// others, and is refused as busy (not as a failed login) only beyond that. Across user names, at most
// kMostChecksPerAddress attempts from one address are checked at once, the same way: a guesser who tries a new name
// each time holds no more checks (and password hashes) than that, and the others' logins find theirs free.
// Thread-safe.
#include "rest/server/HLRESTRequest.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace hl {

class THLLoginThrottle {
public:
    using TClock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kFirstStep{100};
    static constexpr std::chrono::milliseconds kLongest{3000};
    static constexpr std::chrono::minutes kForgetAfter{15};
    static constexpr std::chrono::milliseconds kMostHeld{10 * kLongest};
    static constexpr int kMostChecks = 8;
    static constexpr int kMostChecksPerAddress = 2 * kMostChecks;
    static constexpr int kMostWaiting = 64;
    static constexpr std::chrono::milliseconds kLongestWait{5000};
    // The name of the client cookie, and how many clients behind one address are known for a user name (of
    // those that bring their cookie back, and of the others).
    static constexpr const char* kCookieName = kHLRESTClientCookie;
    static constexpr std::size_t kMostKnownClients = 32;

    // longestWait: how long an attempt waits for a free check (kLongestWait; tests give less).
    explicit THLLoginThrottle(std::chrono::milliseconds longestWait = kLongestWait);

    // One attempt being checked: while it lives it counts against kMostChecks of its address and user name. An
    // attempt that is not admitted (false) is refused unchecked.
    class TCheck {
    public:
        TCheck() = default;
        TCheck(TCheck&& other) noexcept;
        TCheck& operator=(TCheck&& other) noexcept;
        ~TCheck();
        explicit operator bool() const { return fAdmitted; }
        // Not admitted for load: no check was free in time (not a lock-out).
        bool Busy() const { return fBusy; }

    private:
        friend class THLLoginThrottle;
        THLLoginThrottle* fThrottle = nullptr;
        std::string fKey, fAddress;
        bool fAdmitted = false;
        bool fBusy = false;
    };

    // The step the next failed attempt for the user from the address waits (the answers still held back aside).
    std::chrono::milliseconds Delay(const std::string& address, const std::string& user,
                                    TClock::time_point now = TClock::now()) const;
    // True when an attempt of a client with that cookie (empty: none) for the user from the address is refused
    // unchecked: the answers held back for them go out later than kMostHeld from now, and the cookie is not one
    // given to a client at a success of theirs.
    bool Refused(const std::string& address, const std::string& user, const std::string& cookie,
                 TClock::time_point now = TClock::now()) const;
    // Admits an attempt to be checked unless it is refused (Refused); while kMostChecks attempts for the user from the
    // address are being checked it waits for one of them to end (busy when none ends in time).
    TCheck Check(const std::string& address, const std::string& user, const std::string& cookie,
                 TClock::time_point now = TClock::now());
    // How many attempts for the user from the address wait for a free check.
    int Waiting(const std::string& address, const std::string& user) const;
    // Counts a failed attempt; how long its answer waits (the transport holds it back without holding a thread),
    // at most kMostHeld. lockOut (when given) tells whether this failure began a lock-out. The cookie that came
    // with it (when given) is no longer known for the user from the address.
    std::chrono::milliseconds Failed(const std::string& address, const std::string& user,
                                     TClock::time_point now = TClock::now(), bool* lockOut = nullptr,
                                     const std::string& cookie = std::string());
    // Counts a successful attempt of a client with that cookie (empty: none): its answer waits for nothing; the
    // steps end unless a failure's answer is still held back. Returns the cookie the client is known by from now
    // on for the user from the address: its own when it is one of this process's, else a new one.
    std::string Succeeded(const std::string& address, const std::string& user, const std::string& cookie,
                          TClock::time_point now = TClock::now());

    // The client cookie of a "Cookie" header's value; empty when it has none.
    static std::string CookieOf(const std::string& header);

private:
    struct TFailures {
        int Count = 0;
        TClock::time_point Last;
        // When the last answer held back for the key goes out.
        TClock::time_point AnswerAt;
        // The cookies of the clients that succeeded, the last one first: those that clients brought back, and
        // those given out and not brought back yet (which clients without cookies make many of; they do not push
        // out the others).
        std::vector<std::string> Returned;
        std::vector<std::string> Fresh;
        int Checks = 0;
        int Waiting = 0;
        bool LockedOut = false;
    };
    static constexpr std::size_t kMaxKeys = 10000;
    static std::string Key(const std::string& address, const std::string& user);
    static std::chrono::milliseconds Step(int failures);
    std::string Signature(const std::string& nonce) const;
    bool Genuine(const std::string& cookie) const;
    bool RefusedLocked(const std::string& key, const std::string& cookie, TClock::time_point now) const;
    TFailures& Entry(const std::string& key, TClock::time_point now);
    void EndCheck(const std::string& key, const std::string& address);
    // Waits for a free check of the address (the lock held); false when none is free in time.
    bool AddressCheckFree(const std::string& address, std::unique_lock<std::mutex>& lock);
    struct TAddressChecks {
        int Checks = 0;
        int Waiting = 0;
    };

    std::array<unsigned char, 32> fCookieKey{};
    std::chrono::milliseconds fLongestWait;
    mutable std::mutex fLock;
    std::condition_variable fCheckEnded;
    std::map<std::string, TFailures> fFailures;
    std::map<std::string, TAddressChecks> fAddresses;
};

} // namespace hl
