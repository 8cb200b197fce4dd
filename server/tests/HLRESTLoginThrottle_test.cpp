// labels: unit
// The throttle of failed logins: failures of a name and of an address slow the next attempts down step by step,
// parallel attempts are answered one after the other, and an address cannot have more checks at once than a few.
#include "server/HLRESTLoginThrottle.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace hl {
namespace {

TEST(HLLoginThrottle, SlowsFailuresDownStepByStepAndForgets) {
    THLLoginThrottle throttle;
    const auto start = THLLoginThrottle::TClock::now();
    const std::string address = "192.0.2.1";
    std::vector<long> delays;
    for (int i = 0; i < 8; ++i) {
        // One attempt after the other, each after the answer to the one before.
        throttle.Failed(address, "anna", start + std::chrono::seconds(10 * i));
        delays.push_back(static_cast<long>(throttle.Delay(address, "anna", start).count()));
    }
    EXPECT_EQ(delays, (std::vector<long>{100, 200, 400, 800, 1600, 3000, 3000, 3000}));
    EXPECT_EQ(throttle.Delay("192.0.2.2", "anna", start).count(), 0) << "other addresses do not wait";
    EXPECT_EQ(throttle.Delay(address, "chef", start).count(), 0) << "other users do not wait";
    EXPECT_EQ(throttle.Delay(address, "ANNA", start).count(), 3000) << "the user name in any letter case";
    const auto later = start + std::chrono::seconds(80) + THLLoginThrottle::kForgetAfter + std::chrono::seconds(1);
    EXPECT_EQ(throttle.Delay(address, "anna", later).count(), 0);
    // The success of another user from the address ends nothing; the user's own does.
    throttle.Succeeded(address, "chef", "", start);
    EXPECT_EQ(throttle.Delay(address, "anna", start).count(), 3000);
    throttle.Succeeded(address, "anna", "", start + std::chrono::seconds(100));
    EXPECT_EQ(throttle.Delay(address, "anna", start).count(), 0);
}

// Failures made at once are answered one after the other, each a step later. A success waits for none of them; it
// ends the steps only once their answers are out, so that the right password of one client behind the address
// does not speed up the guesses of another.
TEST(HLLoginThrottle, AnswersParallelAttemptsOneAfterTheOther) {
    THLLoginThrottle throttle;
    const auto now = THLLoginThrottle::TClock::now();
    std::vector<long> waits;
    for (int i = 0; i < 5; ++i) waits.push_back(static_cast<long>(throttle.Failed("192.0.2.1", "anna", now).count()));
    EXPECT_EQ(waits, (std::vector<long>{0, 100, 300, 700, 1500}));
    EXPECT_EQ(throttle.Failed("192.0.2.1", "chef", now).count(), 0) << "another user does not queue behind";
    throttle.Succeeded("192.0.2.1", "anna", "", now);
    EXPECT_EQ(throttle.Delay("192.0.2.1", "anna", now).count(), 1600);
    throttle.Succeeded("192.0.2.1", "anna", "", now + std::chrono::milliseconds(1500));
    EXPECT_EQ(throttle.Delay("192.0.2.1", "anna", now).count(), 0);
    // A long user name is counted by its beginning: it keeps no more than that.
    const std::string longName(300, 'n');
    throttle.Failed("192.0.2.1", longName + "1", now);
    EXPECT_EQ(throttle.Delay("192.0.2.1", longName + "2", now).count(), 100);
}

// The login looks a user up by his name without the characters no login name holds: the attempts for such a
// spelling count for that name, and give no fresh counter.
TEST(HLLoginThrottle, CountsANameAsTheLoginLooksItUp) {
    THLLoginThrottle throttle;
    const auto now = THLLoginThrottle::TClock::now();
    throttle.Failed("192.0.2.1", "HLADMIN", now);
    for (const std::string name : {"HLA\tDMIN", "\nHLADMIN", "HLADMIN\r\n", "hladmin", "HL\"ADMIN", "HL,ADMIN"})
        EXPECT_EQ(throttle.Delay("192.0.2.1", name, now).count(), 100) << name;
    EXPECT_EQ(throttle.Delay("192.0.2.1", "HLADMIN2", now).count(), 0);
    // Parallel guesses in other spellings queue behind the name's own.
    EXPECT_EQ(throttle.Failed("192.0.2.1", "HLADMIN\t", now).count(), 100);
    EXPECT_EQ(throttle.Failed("192.0.2.1", "\tHLADMIN", now).count(), 300);
}

// A flood of guesses for one name and address holds no more than kMostHeld of answers back: beyond that (a
// lock-out, told once) the guesses are refused unchecked until the held answers are out, whatever their password;
// only a client with the cookie of an earlier success is still checked. Other names and addresses are not refused.
TEST(HLLoginThrottle, RefusesUncheckedBeyondTheAnswersItHoldsBack) {
    THLLoginThrottle throttle;
    const auto now = THLLoginThrottle::TClock::now();
    const std::string known = throttle.Succeeded("192.0.2.1", "anna", "", now);
    const std::string other = throttle.Succeeded("192.0.2.1", "anna", "", now);
    EXPECT_EQ(known.size(), 64u);
    EXPECT_NE(known, other) << "every client its own cookie";
    EXPECT_EQ(throttle.Succeeded("192.0.2.1", "chef", known, now), known) << "a client keeps its cookie";
    int failures = 0, lockOuts = 0;
    std::chrono::milliseconds longest{0};
    while (!throttle.Refused("192.0.2.1", "anna", "", now) && failures < 1000) {
        bool lockOut = false;
        longest = std::max(longest, throttle.Failed("192.0.2.1", "anna", now, &lockOut));
        lockOuts += lockOut ? 1 : 0;
        ++failures;
    }
    EXPECT_LT(failures, 20);
    EXPECT_EQ(lockOuts, 1);
    std::string forged = known;
    forged[0] = forged[0] == 'a' ? 'b' : 'a';
    struct TCase {
        const char* Name;
        std::string Address, User, Cookie;
        bool Refused;
    } cases[] = {
        {"no cookie", "192.0.2.1", "anna", "", true},
        {"another spelling of the name", "192.0.2.1", "An\tna", "", true},
        {"a known client", "192.0.2.1", "anna", known, false},
        {"another known client", "192.0.2.1", "ANNA", other, false},
        {"a forged cookie", "192.0.2.1", "anna", forged, true},
        {"a cookie cut short", "192.0.2.1", "anna", known.substr(0, 63), true},
        {"a cookie known for another name only", "192.0.2.1", "anna", throttle.Succeeded("192.0.2.1", "chef", "", now),
         true},
        {"a cookie of the name from another address", "192.0.2.1", "anna",
         throttle.Succeeded("192.0.2.9", "anna", "", now), true},
        {"another name", "192.0.2.1", "chef", "", false},
        {"another address", "192.0.2.2", "anna", "", false},
    };
    for (const TCase& c : cases) EXPECT_EQ(throttle.Refused(c.Address, c.User, c.Cookie, now), c.Refused) << c.Name;
    EXPECT_FALSE(throttle.Refused("192.0.2.1", "anna", "", now + std::chrono::seconds(10)));
    // A known client's failure holds its answer back no longer than the lock-out's, tells no second lock-out, and
    // its cookie is known no more.
    bool again = true;
    longest = std::max(longest, throttle.Failed("192.0.2.1", "anna", now, &again, other));
    EXPECT_FALSE(again);
    EXPECT_LE(longest, THLLoginThrottle::kMostHeld + THLLoginThrottle::kLongest);
    EXPECT_TRUE(throttle.Refused("192.0.2.1", "anna", other, now));
    EXPECT_FALSE(throttle.Refused("192.0.2.1", "anna", known, now));
    // A client that brings its cookie back stays known while clients without cookies succeed again and again.
    EXPECT_EQ(throttle.Succeeded("192.0.2.1", "anna", known, now), known);
    for (std::size_t i = 0; i < 3 * THLLoginThrottle::kMostKnownClients; ++i)
        throttle.Succeeded("192.0.2.1", "anna", "", now);
    EXPECT_FALSE(throttle.Refused("192.0.2.1", "anna", known, now));
}

// A guesser behind the address of a client that logged in keeps sending guesses as fast as he likes, each again
// until it is checked, the right password among them: during the lock-out no more than one guess per step is
// checked, so the right one is reached no sooner than the steps allow, while the known client is checked at once.
TEST(HLLoginThrottle, ALockOutFloodReachesTheRightPasswordNoFasterThanTheSteps) {
    THLLoginThrottle throttle;
    const auto start = THLLoginThrottle::TClock::now();
    const std::string address = "192.0.2.1";
    const std::string cookie = throttle.Succeeded(address, "admin", "", start);
    constexpr int kRight = 60; // the right password is the 60th guess
    constexpr auto kTick = std::chrono::milliseconds(5);
    int guess = 0, checked = 0, refused = 0;
    std::optional<THLLoginThrottle::TClock::time_point> found;
    bool knownClientServed = true;
    for (auto now = start; !found && now < start + std::chrono::minutes(10); now += kTick) {
        {
            const THLLoginThrottle::TCheck check = throttle.Check(address, "admin", "", now);
            if (!check) {
                ++refused;
            } else {
                ++checked;
                if (++guess == kRight)
                    found = now;
                else
                    throttle.Failed(address, "admin", now);
            }
        }
        // Now and then the client that knows the password comes in with its cookie.
        if ((now - start) % std::chrono::seconds(7) < kTick) {
            const THLLoginThrottle::TCheck known = throttle.Check(address, "admin", cookie, now);
            knownClientServed = knownClientServed && static_cast<bool>(known);
        }
    }
    ASSERT_TRUE(found);
    EXPECT_GT(refused, 10000);
    EXPECT_TRUE(knownClientServed);
    // Fewer than 20 guesses are checked before the lock-out begins (their answers fill kMostHeld); every further
    // one waits a full step.
    EXPECT_GE(*found - start, (kRight - 20) * THLLoginThrottle::kLongest);
}

// At most kMostChecks attempts for one name and address are checked at once, the right password's too; the next
// one is refused unchecked until a check ends.
TEST(HLLoginThrottle, ChecksFewAttemptsForANameAtOnce) {
    // No wait for a free check: a further attempt is refused as busy at once.
    THLLoginThrottle throttle(std::chrono::milliseconds(0));
    std::vector<THLLoginThrottle::TCheck> checks;
    for (int i = 0; i < THLLoginThrottle::kMostChecks; ++i) {
        checks.push_back(throttle.Check("192.0.2.1", "anna", ""));
        EXPECT_TRUE(checks.back()) << i;
    }
    const THLLoginThrottle::TCheck further = throttle.Check("192.0.2.1", "anna", "");
    EXPECT_EQ(throttle.Waiting("192.0.2.1", "anna"), 0);
    EXPECT_FALSE(further);
    EXPECT_TRUE(further.Busy());
    EXPECT_TRUE(throttle.Check("192.0.2.1", "chef", ""));
    EXPECT_TRUE(throttle.Check("192.0.2.2", "anna", ""));
    checks.pop_back();
    EXPECT_TRUE(throttle.Check("192.0.2.1", "anna", ""));
}

// Across names one address holds at most kMostChecksPerAddress checks: a guesser with a new name each time waits for
// his own checks (and is refused as busy beyond the wait), while another address's login is checked at once.
TEST(HLLoginThrottle, ChecksFewAttemptsOfAnAddressAtOnceWhateverTheNames) {
    THLLoginThrottle throttle(std::chrono::milliseconds(0));
    std::vector<THLLoginThrottle::TCheck> checks;
    for (int i = 0; i < THLLoginThrottle::kMostChecksPerAddress; ++i) {
        checks.push_back(throttle.Check("192.0.2.1", "U" + std::to_string(i), ""));
        EXPECT_TRUE(checks.back()) << i;
    }
    const THLLoginThrottle::TCheck further = throttle.Check("192.0.2.1", "U-new", "");
    EXPECT_FALSE(further);
    EXPECT_TRUE(further.Busy());
    EXPECT_TRUE(throttle.Check("192.0.2.2", "anna", ""));
    checks.pop_back();
    EXPECT_TRUE(throttle.Check("192.0.2.1", "U-new", ""));
}

// An attempt beyond the checks under way waits for one of them to end instead of being refused.
TEST(HLLoginThrottle, AnAttemptBeyondTheChecksWaitsForAFreeOne) {
    THLLoginThrottle throttle;
    std::vector<THLLoginThrottle::TCheck> checks;
    for (int i = 0; i < THLLoginThrottle::kMostChecks; ++i) checks.push_back(throttle.Check("192.0.2.1", "anna", ""));
    bool admitted = false, busy = true;
    std::thread waiting([&] {
        const THLLoginThrottle::TCheck check = throttle.Check("192.0.2.1", "anna", "");
        admitted = static_cast<bool>(check);
        busy = check.Busy();
    });
    checks.pop_back();
    waiting.join();
    EXPECT_TRUE(admitted);
    EXPECT_FALSE(busy);
    // A lock-out still refuses at once, and not as busy.
    const auto now = THLLoginThrottle::TClock::now();
    for (int i = 0; i < 40; ++i) throttle.Failed("192.0.2.9", "anna", now);
    const THLLoginThrottle::TCheck locked = throttle.Check("192.0.2.9", "anna", "", now);
    EXPECT_FALSE(locked);
    EXPECT_FALSE(locked.Busy());
}

} // namespace
} // namespace hl
