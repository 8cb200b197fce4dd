/*
 * Runs a repeating tick on a separate thread and plays a named sound at each tick. THLSoundTimer
 * starts the clock, whose thread calls back into Tick, which notifies OnTimer before playing. The
 * mutex guards the stop flag, and the condition variable cuts the wait short when stopping.
 */
#include "ui/qdRingSoundTimer.h"

#include <chrono>

namespace hl {

bool HLRingSoundAvailable() {
    return false;
}

const char* HLRingSoundUnavailableText() {
    return "Keine Tonausgabe: dieses Programm wurde ohne Klangwiedergabe erstellt, der Klingelton bleibt stumm.";
}

THLThreadTickClock::~THLThreadTickClock() {
    Stop();
}

bool THLThreadTickClock::Start(unsigned intervalMs, std::function<void()> tick) {
    // Ends an earlier thread first, because assigning to a joinable std::thread terminates the
    // program.
    Stop();
    if (!tick) return false;
    {
        std::lock_guard<std::mutex> lock(fMutex);
        fStopping = false;
    }
    fThread = std::thread([this, intervalMs, tick = std::move(tick)] {
        std::unique_lock<std::mutex> lock(fMutex);
        while (!fStopping) {
            // The tick runs unlocked so that it can call Stop, which takes the same mutex.
            lock.unlock();
            tick();
            lock.lock();
            // The interval counts from the end of a tick. The predicate ends the wait early on
            // Stop and ignores spurious wake-ups.
            fWake.wait_for(lock, std::chrono::milliseconds(intervalMs), [this] { return fStopping; });
        }
    });
    return true;
}

void THLThreadTickClock::Stop() {
    {
        std::lock_guard<std::mutex> lock(fMutex);
        fStopping = true;
    }
    fWake.notify_all();
    if (!fThread.joinable()) return;
    // A thread cannot join itself.
    if (fThread.get_id() == std::this_thread::get_id())
        fThread.detach(); // stopped from a tick: it ends by itself
    else
        fThread.join();
}

THLSoundTimer::THLSoundTimer(std::shared_ptr<THLSoundPlayer> player, std::unique_ptr<THLTickClock> clock)
    : fPlayer(player ? std::move(player) : std::make_shared<THLSilentSoundPlayer>()),
      fClock(clock ? std::move(clock) : std::make_unique<THLThreadTickClock>()) {}

THLSoundTimer::~THLSoundTimer() {
    StopTimer();
}

void THLSoundTimer::StartTimer(const std::string& soundName, unsigned intervalMs) {
    if (fRunning) StopTimer();
    // Set before the clock starts, since the first tick reads it on the other thread.
    fSoundName = soundName;
    fRunning = fClock->Start(intervalMs, [this] { Tick(); });
}

void THLSoundTimer::StopTimer() {
    if (fRunning) {
        fClock->Stop();
        fRunning = false;
    }
    fPlayer->StopAll();
}

void THLSoundTimer::Tick() {
    if (OnTimer) OnTimer(*this);
    fPlayer->Play(fSoundName);
}

} // namespace hl
