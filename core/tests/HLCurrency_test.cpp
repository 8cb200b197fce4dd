/*
 * Checks the fixed-point amount type through its raw 64-bit count of ten-thousandths, so each raw
 * expectation is an exact integer. The first test covers the way in from double, with its rounding
 * and its limits; the second covers arithmetic, comparison and the way back to double.
 */
#include "core/HLCurrency.h"

#include <gtest/gtest.h>

#include <cstdint>

using hl::Currency;

// A value halfway between two raw steps goes to the even one: 0.00015 is 1.5 steps and gives 2,
// -0.00025 is -2.5 steps and gives -2.
TEST(Currency, FromDoubleRoundsHalvesToEven) {
    struct Row {
        double value;
        std::int64_t raw;
    } rows[] = {
        {1.5, 15000},
        {0.00005, 0},
        {0.00015, 2},
        {-0.00025, -2},
        {12.34565, 123456},
        {-1.23455, -12346},
        {-1.23465, -12346},
        {92233720368.5477, 922337203685477},
        {1e-9, 0},
        {2.5e-5, 0},
        // Beyond the range: the nearest end of it; near the ends the last representable amounts.
        {922337203685477.5, 9223372036854775000},
        {-922337203685477.5, -9223372036854775000},
        {922337203685477.625, INT64_MAX},
        {-922337203685477.75, INT64_MIN},
        {1e15, INT64_MAX},
        {-1e15, INT64_MIN},
        {1e50, INT64_MAX},
        {1e300, INT64_MAX},
        {-1e300, INT64_MIN},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.value);
        EXPECT_EQ(Currency::FromDouble(r.value).Raw(), r.raw);
    }
}

TEST(Currency, ArithmeticKeepsFourDecimals) {
    const Currency a = Currency::FromRaw(12345); // 1.2345
    const Currency b = Currency::FromRaw(20000); // 2
    EXPECT_EQ((a + b).Raw(), 32345);
    EXPECT_EQ((a - b).Raw(), -7655);
    // The raw product 246900000 carries the scale twice, so it is divided by 10000 once: 24690, or
    // 2.469.
    EXPECT_EQ((a * b).Raw(), 24690);
    // 0.0001 * 0.5 = 0.00005 -> 0 (half to even), 0.0003 * 0.5 = 0.00015 -> 0.0002
    EXPECT_EQ((Currency::FromRaw(1) * Currency::FromRaw(5000)).Raw(), 0);
    EXPECT_EQ((Currency::FromRaw(3) * Currency::FromRaw(5000)).Raw(), 2);
    EXPECT_EQ((Currency::FromRaw(-3) * Currency::FromRaw(5000)).Raw(), -2);
    // Large amounts do not overflow in the intermediate product.
    EXPECT_EQ((Currency::FromInt(1000000000) * Currency::FromInt(1000)).Raw(), Currency::FromInt(1000000000000).Raw());
    EXPECT_LT(Currency::FromRaw(-1), Currency());
    EXPECT_DOUBLE_EQ(Currency::FromRaw(-12345).ToDouble(), -1.2345);
}
