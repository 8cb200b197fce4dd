#pragma once
// The ringing of the telephone call dialog: a timer that plays a sound of the program again and again at a fixed
// interval until it is stopped ("sound_RingIn" every 2500 ms for an incoming call, "sound_RingOut" every 3500 ms for
// an outgoing one).
//
// This build has no sound output: the player is silent and says so (HLRingSoundAvailable is false and
// HLRingSoundUnavailableText gives the reason); the timer, its ticks and its notification work all the same. The
// clock and the player are interfaces so that the rules run without a window, a sound device or real time.
//
// Ticks come on a thread of the clock (the default clock's own thread), not on the main thread; a handler set in
// OnTimer must be safe to run there. StopTimer waits for a tick that is running (so that no tick runs after the
// timer was stopped or destroyed), except when called from a tick itself; a timer is never destroyed from its own
// tick.
#include "core/HLEvent.h"
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace hl {

inline constexpr const char* HLSoundRingIn = "sound_RingIn";
inline constexpr const char* HLSoundRingOut = "sound_RingOut";
inline constexpr unsigned HLRingInIntervalMs = 2500;
inline constexpr unsigned HLRingOutIntervalMs = 3500;

// Plays the program's sounds by name, asynchronously; a new sound cuts one that is still playing.
class THLSoundPlayer {
public:
    virtual ~THLSoundPlayer() = default;
    virtual void Play(const std::string& soundName) = 0;
    // Stops whatever sound of the program is playing.
    virtual void StopAll() = 0;
};

// A periodic clock: the first tick at once, then one every interval.
class THLTickClock {
public:
    virtual ~THLTickClock() = default;
    // False when the clock could not be started.
    virtual bool Start(unsigned intervalMs, std::function<void()> tick) = 0;
    // No tick runs any more when this returns (unless called from a tick).
    virtual void Stop() = 0;
};

// False: this build plays no sounds.
bool HLRingSoundAvailable();
// Why the ringing is silent.
const char* HLRingSoundUnavailableText();

// The player of this build: plays nothing.
class THLSilentSoundPlayer : public THLSoundPlayer {
public:
    void Play(const std::string&) override {}
    void StopAll() override {}
};

// A clock on a thread of its own.
class THLThreadTickClock : public THLTickClock {
public:
    ~THLThreadTickClock() override;
    bool Start(unsigned intervalMs, std::function<void()> tick) override;
    void Stop() override;

private:
    std::mutex fMutex;
    std::condition_variable fWake;
    bool fStopping = false;
    std::thread fThread;
};

class THLSoundTimer {
public:
    using TNotify = THLEvent<void(THLSoundTimer& sender)>;

    // With the silent player and a clock on a thread of its own unless others are given.
    explicit THLSoundTimer(std::shared_ptr<THLSoundPlayer> player = nullptr,
                           std::unique_ptr<THLTickClock> clock = nullptr);
    ~THLSoundTimer();
    THLSoundTimer(const THLSoundTimer&) = delete;
    THLSoundTimer& operator=(const THLSoundTimer&) = delete;

    // Keeps the name and starts ticking (a running timer is stopped first); every tick calls OnTimer, then plays
    // the sound. When the clock cannot start, nothing plays and Running stays false.
    void StartTimer(const std::string& soundName, unsigned intervalMs);
    // Stops the ticks, then any sound that is playing.
    void StopTimer();
    bool Running() const { return fRunning; }
    const std::string& SoundName() const { return fSoundName; }

    TNotify OnTimer; // optional, called at every tick with the timer

private:
    void Tick();

    std::shared_ptr<THLSoundPlayer> fPlayer;
    std::unique_ptr<THLTickClock> fClock;
    std::string fSoundName;
    bool fRunning = false;
};

} // namespace hl
