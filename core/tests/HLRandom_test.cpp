/*
 * Checks the random helpers by properties that hold for any draw, since no fixed result can be
 * expected.
 */
#include "core/HLRandom.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <set>

namespace hl {
namespace {

TEST(HLRandom, IntStaysInItsRangeAndReachesEveryValue) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int value = HLRandomInt(1, 9);
        ASSERT_GE(value, 1);
        ASSERT_LE(value, 9);
        seen.insert(value);
    }
    // With 2000 draws over nine values, missing one by chance is practically impossible.
    EXPECT_EQ(seen.size(), 9u);
}

TEST(HLRandom, IntOfAnEmptyOrSingleRangeIsItsLowEnd) {
    EXPECT_EQ(HLRandomInt(5, 5), 5);
    EXPECT_EQ(HLRandomInt(5, 2), 5);
}

// The range holds 2^32 values, more than an int can count, so a width computed in int would
// overflow.
TEST(HLRandom, IntTakesTheWholeIntegerRange) {
    bool negative = false, positive = false;
    for (int i = 0; i < 200; ++i) {
        const int value = HLRandomInt(INT_MIN, INT_MAX);
        negative = negative || value < 0;
        positive = positive || value > 0;
    }
    EXPECT_TRUE(negative);
    EXPECT_TRUE(positive);
}

TEST(HLRandom, BytesFillTheBuffer) {
    std::array<unsigned char, 64> a{}, b{};
    HLRandomBytes(a.data(), a.size());
    HLRandomBytes(b.data(), b.size());
    EXPECT_NE(a, b); // two equal draws of 512 bits do not happen
    // A null pointer is accepted when the length is zero.
    HLRandomBytes(nullptr, 0);
}

} // namespace
} // namespace hl
