/*
 * Serves the current time from the system clock or from a process-wide fixed instant. The instant
 * is guarded by the mutex, while the atomic flag lets readers skip the lock when nothing is fixed.
 */
#include "core/HLClock.h"

#include <atomic>
#include <mutex>

namespace hl {

namespace {
std::mutex clockMutex;
std::optional<Clock::TimePoint> fixedPoint;
std::atomic<bool> fixed{false};
} // namespace

Clock::TimePoint Clock::NowPoint() {
    if (!fixed.load(std::memory_order_acquire)) return std::chrono::system_clock::now();
    std::lock_guard lock(clockMutex);
    // Reset() may have run between the flag test and the lock, so the instant is checked again.
    return fixedPoint ? *fixedPoint : std::chrono::system_clock::now();
}

void Clock::SetFixed(TimePoint point) {
    std::lock_guard lock(clockMutex);
    fixedPoint = point;
    fixed.store(true, std::memory_order_release);
}

void Clock::Advance(std::chrono::milliseconds delta) {
    std::lock_guard lock(clockMutex);
    // Without a fixed instant this freezes the clock at the system time plus delta.
    fixedPoint = (fixedPoint ? *fixedPoint : std::chrono::system_clock::now()) + delta;
    fixed.store(true, std::memory_order_release);
}

void Clock::Reset() {
    std::lock_guard lock(clockMutex);
    fixedPoint.reset();
    fixed.store(false, std::memory_order_release);
}

bool Clock::IsFixed() {
    return fixed.load(std::memory_order_acquire);
}

} // namespace hl
