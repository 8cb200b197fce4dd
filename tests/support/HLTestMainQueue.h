#pragma once
// A stand-in for the event loop of the main thread: functions posted from any thread wait in a queue until the
// test runs them on its own thread. RunUntil waits for posted work on a condition, with a generous bound that only
// a hung worker reaches.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace hl::test {

class TMainQueue {
public:
    // Thread-safe.
    void Post(std::function<void()> run) {
        {
            std::lock_guard lock(fGuard);
            fQueue.push_back(std::move(run));
        }
        fWake.notify_all();
    }
    // A poster for TqdHLListCore::PostToMainThread; the queue must outlive every worker that posts to it.
    std::function<void(std::function<void()>)> Poster() {
        return [this](std::function<void()> run) { Post(std::move(run)); };
    }
    // Runs the posted functions, on this thread, until done holds; false when nothing more came within the bound.
    bool RunUntil(const std::function<bool()>& done, std::chrono::seconds bound = std::chrono::seconds(120)) {
        while (!done()) {
            std::function<void()> run;
            {
                std::unique_lock lock(fGuard);
                if (!fWake.wait_for(lock, bound, [this] { return !fQueue.empty(); })) return false;
                run = std::move(fQueue.front());
                fQueue.pop_front();
            }
            run();
        }
        return true;
    }
    // Runs what is queued now.
    void RunPending() {
        for (;;) {
            std::function<void()> run;
            {
                std::lock_guard lock(fGuard);
                if (fQueue.empty()) return;
                run = std::move(fQueue.front());
                fQueue.pop_front();
            }
            run();
        }
    }

private:
    std::mutex fGuard;
    std::condition_variable fWake;
    std::deque<std::function<void()>> fQueue;
};

} // namespace hl::test
