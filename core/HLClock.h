#pragma once
// The clock every piece of logic asks for the current time. Tests fix or move it;
// production reads the system clock.
#include <chrono>
#include <optional>

namespace hl {

class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // The current instant (UTC based). A fixed instant, when set, is returned instead of the system clock.
    static TimePoint NowPoint();

    // Fix the clock at an instant (tests); Reset() returns to the system clock.
    static void SetFixed(TimePoint point);
    static void Advance(std::chrono::milliseconds delta);
    static void Reset();
    static bool IsFixed();
};

// Fixes the clock for the lifetime of a scope (tests).
class ScopedFixedClock {
public:
    explicit ScopedFixedClock(Clock::TimePoint point) { Clock::SetFixed(point); }
    ~ScopedFixedClock() { Clock::Reset(); }
    ScopedFixedClock(const ScopedFixedClock&) = delete;
    ScopedFixedClock& operator=(const ScopedFixedClock&) = delete;
};

} // namespace hl
