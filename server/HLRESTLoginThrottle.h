#pragma once
// Failed logins of the REST server (basic authentication and the login command) slow down the next attempts for
// the same user name from the same client address step by step, up to a few seconds per attempt. Attempts for one
// address and user name are answered one after the other: an attempt made while the answer to an earlier one is
// still held back waits until that answer is out and then its own step, whether it fails or succeeds, so that
// guesses sent in parallel are answered no faster than guesses sent one by one. A successful login of that user
// from that address, or a quarter of an hour without failures, ends the steps; the success of another user does
// not. While the answers held back for one address and user name reach beyond kMostHeld, further attempts for them
// are refused at once without being checked, so that a flood neither piles up held answers nor guesses faster.
// Thread-safe.
#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>

namespace hl {

class THLLoginThrottle {
public:
    using TClock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kFirstStep{100};
    static constexpr std::chrono::milliseconds kLongest{3000};
    static constexpr std::chrono::minutes kForgetAfter{15};
    static constexpr std::chrono::milliseconds kMostHeld{10 * kLongest};

    // The step the next failed attempt for the user from the address waits (the answers still held back aside).
    std::chrono::milliseconds Delay(const std::string& address, const std::string& user,
                                    TClock::time_point now = TClock::now()) const;
    // True when an attempt for the user from the address is refused unchecked: the answers held back for them
    // go out later than kMostHeld from now.
    bool Refused(const std::string& address, const std::string& user, TClock::time_point now = TClock::now()) const;
    // Counts a failed attempt; how long its answer waits (the transport holds it back without holding a thread).
    std::chrono::milliseconds Failed(const std::string& address, const std::string& user,
                                     TClock::time_point now = TClock::now());
    // Ends the steps of the user from the address; how long the answer waits for the answers still held back.
    std::chrono::milliseconds Succeeded(const std::string& address, const std::string& user,
                                        TClock::time_point now = TClock::now());

private:
    struct TFailures {
        int Count = 0;
        TClock::time_point Last;
        // When the last answer held back for the key goes out.
        TClock::time_point AnswerAt;
    };
    static constexpr std::size_t kMaxKeys = 10000;
    static std::string Key(const std::string& address, const std::string& user);
    static std::chrono::milliseconds Step(int failures);

    mutable std::mutex fLock;
    std::map<std::string, TFailures> fFailures;
};

} // namespace hl
