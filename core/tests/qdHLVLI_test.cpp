/*
 * Checks the big integer TVLI through its text, hex and 64-bit conversions, its arithmetic and its
 * error cases. Operations store their result in the object they are called on, so most checks
 * build operands, run one operation and read the target back with AsString or AsInt64. Divide also
 * fills a second object with the remainder.
 */
#include "core/qdHLVLI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hl {
namespace {

TEST(TVLI, DecimalAndHexTexts) {
    TVLI big;
    big.SetAsString("1");
    big.Multiply(TVLI(std::int64_t{1}));
    TVLI ten(std::int64_t{10});
    big.Power(ten, 30);
    // 10 to the power of 30 is a 1 with 30 zeros, so 31 digits; the minus sign makes it 32
    // characters.
    EXPECT_EQ(big.AsString().size(), 31u);
    big.Negate();
    EXPECT_EQ(big.AsString().size(), 32u);
    EXPECT_EQ(big.AsString()[0], '-');

    TVLI two(std::int64_t{2});
    two.Power(32);
    EXPECT_EQ(two.AsHex(), "$100000000");
    TVLI back;
    back.SetAsHex("$100000000");
    EXPECT_TRUE(back.Equal(two));

    struct Case {
        const char* text;
        const char* expected;
    };
    // One foreign character makes the whole text count as 0: "12a" does not give 12. Leading and
    // trailing blanks and a plus sign are accepted.
    const std::vector<Case> cases = {
        {"12a", "0"},
        {"  -42 ", "-42"},
        {"+7", "7"},
        {"", "0"},
        {"123456789012345678901234567890", "123456789012345678901234567890"},
    };
    for (const Case& c : cases) {
        TVLI v;
        v.SetAsString(c.text);
        EXPECT_EQ(v.AsString(), c.expected) << c.text;
    }
    TVLI hex;
    hex.SetAsHex("$1G");
    EXPECT_TRUE(hex.IsZero());
}

TEST(TVLI, DivisionTruncatesAndRemainderFollowsDividend) {
    struct Case {
        std::int64_t x, y, quotient, remainder;
    };
    // Quotient times divisor plus remainder gives the dividend: -3 * 2 + -1 = -7. Rounding down
    // would give -4 and 1 instead.
    const std::vector<Case> cases = {{-7, 2, -3, -1}, {7, -2, -3, 1}, {7, 2, 3, 1}, {-7, -2, 3, -1},
                                     {6, 7, 0, 6},    {-7, 7, -1, 0}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        TVLI q, r;
        q.Divide(TVLI(c.x), TVLI(c.y), r);
        EXPECT_EQ(q.AsInt64(), c.quotient) << c.x << "/" << c.y;
        EXPECT_EQ(r.AsInt64(), c.remainder) << c.x << "/" << c.y;
    }
    TVLI q, r;
    // A dividend other than 0 over zero throws, while the 0/0 row above yields 0 and 0.
    EXPECT_THROW(q.Divide(TVLI(std::int64_t{5}), TVLI(), r), EDivByZero);
}

TEST(TVLI, ComparisonsShiftsAndFailures) {
    TVLI minusFive(std::int64_t{-5}), three(std::int64_t{3});
    EXPECT_EQ(minusFive.Compare(three), -1);
    EXPECT_EQ(minusFive.CompareAbs(three), 1);
    EXPECT_EQ(minusFive.Sign(), -1);
    EXPECT_TRUE(minusFive.Odd());
    minusFive.ShiftLeft(2);
    EXPECT_EQ(minusFive.AsInt64(), -20);
    minusFive.ShiftRight(0);
    EXPECT_EQ(minusFive.AsInt64(), -20);
    minusFive.ShiftRight(3);
    // -20 / 8 is -2.5 and is cut towards zero; an arithmetic shift of a machine integer would give
    // -3.
    EXPECT_EQ(minusFive.AsInt64(), -2);
    TVLI g;
    g.GCD(TVLI(std::int64_t{84}), TVLI(std::int64_t{36}));
    EXPECT_EQ(g.AsInt64(), 12);
    EXPECT_THROW(g.Assign(nullptr), EAssignError);
    TVLI huge("100000000000000000000");
    // 10 to the power of 20 lies above the 64-bit maximum of about 9.2 * 10^18, so the conversion
    // throws rather than wrapping.
    EXPECT_THROW(huge.AsInt64(), EIntOverflow);
}

} // namespace
} // namespace hl
