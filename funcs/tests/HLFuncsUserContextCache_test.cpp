// The kept user contexts of the login tokens: how long an entry holds, what makes it read afresh, and that a
// context read before a change is not kept after it.
#include "funcs/HLFuncsUserContextCache.h"

#include "core/HLClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace hl {
namespace {

using std::chrono::milliseconds;

// A loader that counts its reads and names the context after the read.
class TReads {
public:
    THLUserContextCache::TLoad For(const std::string& userNr) {
        return [this, userNr](THLKeptUser& kept) {
            THLUserContext& context = kept.Context;
            ++Count;
            if (Missing) return false;
            context.UserNr = userNr;
            context.Username = "read " + std::to_string(Count);
            return true;
        };
    }
    int Count = 0;
    bool Missing = false;
};

TEST(THLUserContextCache, AnEntryHoldsForItsAgeAndChangesThroughTheServerApplyAtOnce) {
    struct TStep {
        const char* Name;
        milliseconds Advance;
        bool Invalidate;
        int Reads; // the reads so far after this step's Get
    };
    const std::vector<TStep> steps = {
        {"first use reads", milliseconds(0), false, 1},
        {"within the age: kept", milliseconds(999), false, 1},
        {"at the age: read again", milliseconds(1), false, 2},
        {"kept again", milliseconds(500), false, 2},
        {"a change through the server", milliseconds(0), true, 3},
        {"the clock went back", milliseconds(-5000), false, 4},
    };
    ScopedFixedClock clock(Clock::TimePoint(std::chrono::hours(24 * 365 * 50)));
    THLUserContextCache cache(milliseconds(1000));
    TReads reads;
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Name);
        Clock::Advance(step.Advance);
        if (step.Invalidate) cache.Invalidate();
        const auto context = cache.Get("{A}", reads.For("{A}"));
        ASSERT_NE(context, nullptr);
        EXPECT_EQ(reads.Count, step.Reads);
        EXPECT_EQ(context->Username, "read " + std::to_string(step.Reads));
    }
    // Each user has an entry of its own.
    EXPECT_EQ(cache.Get("{B}", reads.For("{B}"))->UserNr, "{B}");
    EXPECT_EQ(cache.Size(), 2u);
}

TEST(THLUserContextCache, AUserThatCannotBeReadIsNotKept) {
    ScopedFixedClock clock(Clock::TimePoint(std::chrono::hours(24 * 365 * 50)));
    THLUserContextCache cache;
    TReads reads;
    reads.Missing = true;
    EXPECT_EQ(cache.Get("{A}", reads.For("{A}")), nullptr);
    EXPECT_EQ(cache.Get("{A}", reads.For("{A}")), nullptr);
    EXPECT_EQ(reads.Count, 2);
    EXPECT_EQ(cache.Size(), 0u);
}

TEST(THLUserContextCache, AReadThatAChangeOvertookIsUsedOnceButNotKept) {
    ScopedFixedClock clock(Clock::TimePoint(std::chrono::hours(24 * 365 * 50)));
    THLUserContextCache cache;
    int count = 0;
    // The change through the server lands while the context is being read.
    const auto overtaken = cache.Get("{A}", [&](THLKeptUser& kept) {
        ++count;
        kept.Context.UserNr = "{A}";
        cache.Invalidate();
        return true;
    });
    ASSERT_NE(overtaken, nullptr);
    EXPECT_EQ(cache.Size(), 0u);
    TReads reads;
    cache.Get("{A}", reads.For("{A}"));
    EXPECT_EQ(reads.Count, 1);
}

} // namespace
} // namespace hl
