#pragma once
// Failed logins of the REST server (basic authentication and the login command) slow down the next attempts from
// the same client address step by step, up to a few seconds per attempt; a successful login, or a quarter of an
// hour without failures, ends the wait. Thread-safe.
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

    // How long the answer to a failed login attempt from the address waits (the transport holds it back without
    // holding a thread).
    std::chrono::milliseconds Delay(const std::string& address, TClock::time_point now = TClock::now()) const;
    void Failed(const std::string& address, TClock::time_point now = TClock::now());
    void Succeeded(const std::string& address);

private:
    struct TFailures {
        int Count = 0;
        TClock::time_point Last;
    };
    static constexpr std::size_t kMaxAddresses = 10000;

    mutable std::mutex fLock;
    std::map<std::string, TFailures> fFailures;
};

} // namespace hl
