// labels: unit
// The budget of answer bytes: shares grow within it, a share that finds no room is refused after its wait, the
// share that began first always grows, and a share's bytes come back when it ends.
#include "core/HLAnswerBudget.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace hl {
namespace {

constexpr std::size_t kMiB = std::size_t(1) << 20;

TEST(AnswerBudget, SharesStayWithinTheBudgetAndTheFirstAlwaysGrows) {
    THLAnswerBudget budget(10 * kMiB, std::chrono::milliseconds(0));
    auto first = std::make_unique<THLAnswerBudget::THold>(budget);
    THLAnswerBudget::THold second(budget);
    EXPECT_TRUE(first->Grow(4 * kMiB));
    EXPECT_TRUE(second.Grow(6 * kMiB));
    EXPECT_EQ(budget.InUse(), 10 * kMiB);
    // No room: the later share is refused and keeps what it had; the first grows beyond the budget.
    EXPECT_FALSE(second.Grow(7 * kMiB));
    EXPECT_EQ(second.Bytes(), 6 * kMiB);
    EXPECT_TRUE(first->Grow(5 * kMiB));
    EXPECT_TRUE(first->Grow(2 * kMiB)) << "a smaller size changes nothing";
    EXPECT_EQ(first->Bytes(), 5 * kMiB);
    // The first ends: its bytes come back, and the second is the first now.
    first.reset();
    EXPECT_EQ(budget.InUse(), 6 * kMiB);
    EXPECT_TRUE(second.Grow(40 * kMiB));
}

TEST(AnswerBudget, AShareWaitsForRoomThatAnotherGivesBack) {
    THLAnswerBudget budget(10 * kMiB, std::chrono::milliseconds(60000));
    auto first = std::make_unique<THLAnswerBudget::THold>(budget);
    ASSERT_TRUE(first->Grow(8 * kMiB));
    bool grown = false;
    std::thread later([&] {
        THLAnswerBudget::THold second(budget);
        grown = second.Grow(4 * kMiB);
    });
    first.reset();
    later.join();
    EXPECT_TRUE(grown);
    EXPECT_EQ(budget.InUse(), 0u);
}

} // namespace
} // namespace hl
