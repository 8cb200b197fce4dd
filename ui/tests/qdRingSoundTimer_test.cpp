// labels: unit
// The ring sound timer with a hand-driven clock and a recording player, and once on its own thread.
#include "ui/qdRingSoundTimer.h"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

namespace hl::test::ringtimer {

namespace {

// What the timer asked of the player and the clock, in order.
struct TLog {
    // The player and the clock write into this one list, so a test can check the order between
    // sound and clock calls, not just each on its own.
    std::vector<std::string> Calls;
    // The callback the timer handed to the clock. It is set only while the clock runs, and a test
    // calls it to stand for the next interval.
    std::function<void()> Tick;
};

class TRecordingPlayer : public THLSoundPlayer {
public:
    explicit TRecordingPlayer(TLog* log) : fLog(log) {}
    void Play(const std::string& soundName) override { fLog->Calls.push_back("play " + soundName); }
    void StopAll() override { fLog->Calls.push_back("stop sound"); }

private:
    // Not owned: the log has to outlive the timer that holds this player, so the tests declare it
    // first.
    TLog* fLog;
};

class THandClock : public THLTickClock {
public:
    THandClock(TLog* log, bool starts) : fLog(log), fStarts(starts) {}
    bool Start(unsigned intervalMs, std::function<void()> tick) override {
        fLog->Calls.push_back("start " + std::to_string(intervalMs));
        // A refused start is still logged, but the callback is neither kept nor run.
        if (!fStarts) return false;
        fLog->Tick = std::move(tick);
        // Runs inside Start, before StartTimer has returned to the test.
        fLog->Tick(); // the first tick comes at once
        return true;
    }
    void Stop() override {
        fLog->Calls.push_back("stop clock");
        fLog->Tick = nullptr;
    }

private:
    TLog* fLog;
    bool fStarts;
};

std::unique_ptr<THLSoundTimer> Timer(TLog& log, bool clockStarts = true) {
    return std::make_unique<THLSoundTimer>(std::make_shared<TRecordingPlayer>(&log),
                                           std::make_unique<THandClock>(&log, clockStarts));
}

} // namespace

TEST(RingSoundTimer, RingsAtOnceThenAtEveryTickUntilDestroyed) {
    TLog log;
    auto timer = Timer(log);
    int notified = 0;
    // Set before StartTimer, because the first tick arrives during that call and would otherwise
    // go unnoticed.
    timer->OnTimer = [&](THLSoundTimer& sender) {
        EXPECT_EQ(&sender, timer.get());
        ++notified;
        log.Calls.push_back("notify");
    };
    timer->StartTimer(HLSoundRingIn, HLRingInIntervalMs);
    EXPECT_TRUE(timer->Running());
    ASSERT_TRUE(log.Tick);
    log.Tick();
    // Destroyed before the log is compared, so that the two stop entries of the destructor are in
    // it.
    timer.reset();
    EXPECT_EQ(notified, 2);
    // One start, then a notify and play pair for the immediate tick and one for the manual tick.
    // The handler is told before the sound plays, and the clock stops before the sound does.
    const std::vector<std::string> expected = {"start 2500",        "notify",     "play sound_RingIn", "notify",
                                               "play sound_RingIn", "stop clock", "stop sound"};
    EXPECT_EQ(log.Calls, expected) << "destroying a running timer stops the ringing";
}

TEST(RingSoundTimer, StopWithoutStartOnlyStopsTheSound) {
    TLog log;
    auto timer = Timer(log);
    timer->StopTimer();
    // The clock was never started, so no "stop clock" entry may appear.
    EXPECT_EQ(log.Calls, std::vector<std::string>{"stop sound"});
    EXPECT_FALSE(timer->Running());
}

TEST(RingSoundTimer, RestartAndAClockThatCannotStart) {
    TLog log;
    auto timer = Timer(log);
    timer->StartTimer(HLSoundRingIn, HLRingInIntervalMs);
    // No StopTimer in between: the restart itself has to log both stops before the new start.
    // OnTimer is unset here, so ticks log only the play.
    timer->StartTimer(HLSoundRingOut, HLRingOutIntervalMs);
    EXPECT_EQ(timer->SoundName(), "sound_RingOut");
    const std::vector<std::string> expected = {"start 2500", "play sound_RingIn", "stop clock",
                                               "stop sound", "start 3500",        "play sound_RingOut"};
    EXPECT_EQ(log.Calls, expected) << "a second start stops the first ringing";

    TLog failed;
    auto silent = Timer(failed, false);
    silent->StartTimer(HLSoundRingIn, HLRingInIntervalMs);
    EXPECT_FALSE(silent->Running());
    EXPECT_EQ(failed.Calls, std::vector<std::string>{"start 2500"}) << "nothing plays";
}

// The build's own clock ticks on its thread, the first tick at once; stopping waits for it.
TEST(RingSoundTimer, OwnThreadAndSilentPlayer) {
    EXPECT_FALSE(HLRingSoundAvailable());
    EXPECT_NE(std::string(HLRingSoundUnavailableText()), "");
    std::promise<std::thread::id> ticked;
    // A promise accepts one value and throws on a second, so only the first tick may set it. Both
    // variables are declared before the timer and therefore outlive its thread.
    bool first = true;
    THLSoundTimer timer;
    timer.OnTimer = [&](THLSoundTimer&) {
        if (first) ticked.set_value(std::this_thread::get_id());
        first = false;
    };
    // With a minute between ticks, only the immediate first one can satisfy the wait below.
    timer.StartTimer(HLSoundRingOut, 60000);
    // get() blocks until the tick has come, then the ids show that it ran on another thread.
    EXPECT_NE(ticked.get_future().get(), std::this_thread::get_id());
    timer.StopTimer();
    EXPECT_FALSE(timer.Running());
}

} // namespace hl::test::ringtimer
