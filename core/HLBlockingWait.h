#pragma once
// A thread that waits for what another thread holds (the turn to write a database file) says so while it waits:
// the event loop that runs it counts its waiting threads and may give its other connections threads of their own,
// where a thread that works (or is only slow) holds its connections back no longer than its work takes.
#include <atomic>
#include <cstddef>

namespace hl {

namespace blockingwait {
inline thread_local std::atomic<std::size_t>* tWaiting = nullptr;
} // namespace blockingwait

// The calling thread's waits are counted in counter from now on (null: not counted).
inline void HLCountBlockingWaitsIn(std::atomic<std::size_t>* counter) {
    blockingwait::tWaiting = counter;
}

// The calling thread waits for its lifetime.
class THLBlockingWait {
public:
    THLBlockingWait() : fCounter(blockingwait::tWaiting) {
        if (fCounter) ++*fCounter;
    }
    ~THLBlockingWait() {
        if (fCounter) --*fCounter;
    }
    THLBlockingWait(const THLBlockingWait&) = delete;
    THLBlockingWait& operator=(const THLBlockingWait&) = delete;

private:
    std::atomic<std::size_t>* const fCounter;
};

} // namespace hl
