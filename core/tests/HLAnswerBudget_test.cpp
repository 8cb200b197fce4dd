// labels: unit
// The budget of answer bytes: shares grow within it, a share that finds no room is refused after its wait, the
// share that began first always grows, and a share's bytes come back when it ends.
#include "core/HLAnswerBudget.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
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

// One client holds at most a quarter of the budget with more than one answer: a client that does not read its large
// answer is refused its next one at once, while another client's answer finds the room.
TEST(AnswerBudget, AClientsFurtherAnswersStayWithinAQuarterOfTheBudget) {
    THLAnswerBudget budget(32 * kMiB, std::chrono::milliseconds(0));
    THLAnswerBudget::THold slow(budget, "192.0.2.1");
    EXPECT_TRUE(slow.Grow(10 * kMiB)) << "a client's only answer is not bound by the quarter";
    THLAnswerBudget::THold again(budget, "192.0.2.1");
    EXPECT_FALSE(again.Grow(1 * kMiB));
    EXPECT_EQ(budget.InUse(), 10 * kMiB);
    THLAnswerBudget::THold other(budget, "192.0.2.2");
    EXPECT_TRUE(other.Grow(8 * kMiB));
    EXPECT_TRUE(slow.Grow(12 * kMiB)) << "the only answer grows on";
    {
        THLAnswerBudget::THold small(budget, "192.0.2.3");
        EXPECT_TRUE(small.Grow(1 * kMiB));
        THLAnswerBudget::THold second(budget, "192.0.2.3");
        EXPECT_TRUE(second.Grow(2 * kMiB)) << "within the quarter together";
        EXPECT_FALSE(second.Grow(8 * kMiB));
        EXPECT_EQ(second.Bytes(), 2 * kMiB);
    }
    EXPECT_EQ(budget.InUse(), 20 * kMiB);
}

// Many answers of one client at once (clients behind one address): the one it began first grows beyond the quarter
// while the others hold their shares, so one of them is always served.
TEST(AnswerBudget, TheOldestOfAClientsAnswersGrowsBeyondTheQuarter) {
    THLAnswerBudget budget(32 * kMiB, std::chrono::milliseconds(0));
    std::optional<THLAnswerBudget::THold> first;
    first.emplace(budget, "127.0.0.1");
    THLAnswerBudget::THold second(budget, "127.0.0.1");
    EXPECT_TRUE(first->Grow(2 * kMiB));
    EXPECT_TRUE(second.Grow(2 * kMiB));
    {
        THLAnswerBudget::THold refused(budget, "127.0.0.1");
        EXPECT_FALSE(refused.Grow(6 * kMiB)) << "beyond the quarter, and not the oldest";
    }
    EXPECT_FALSE(second.Grow(7 * kMiB));
    EXPECT_TRUE(first->Grow(20 * kMiB)) << "the oldest grows on";
    EXPECT_EQ(budget.InUse(), 22 * kMiB);
    first.reset();
    EXPECT_EQ(budget.InUse(), 2 * kMiB);
    EXPECT_TRUE(second.Grow(20 * kMiB)) << "the next one is the oldest once the first ended";
}

} // namespace
} // namespace hl
