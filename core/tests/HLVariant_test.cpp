/*
 * Checks how a Variant converts between integer, float, currency, date, boolean and text. The
 * conversion tests mostly run tables of values through one As method and then check that unusable
 * input raises EConvertError. Decimal and date text is read and written by the format settings
 * passed in, so the German and English constants are shared by the tests. The German ones also
 * render values for failure messages.
 */
#include "core/HLException.h"
#include "core/HLVariant.h"

#include <gtest/gtest.h>

#include <limits>

namespace hl {
namespace {

const TFormatSettings de = TFormatSettings::German();
const TFormatSettings en = TFormatSettings::English();

// Null converts to zero, false or empty text instead of throwing, so only IsNull or Kind tells it
// from a real zero. Dates go through FromDateTime, because a plain number becomes an Integer or a
// Float.
TEST(HLVariant, KindsAndNull) {
    EXPECT_EQ(Variant().Kind(), VariantKind::Null);
    EXPECT_TRUE(Variant::Null().IsNull());
    EXPECT_EQ(Variant(1).Kind(), VariantKind::Integer);
    EXPECT_EQ(Variant(1.5).Kind(), VariantKind::Float);
    EXPECT_EQ(Variant(Currency::FromInt(1)).Kind(), VariantKind::Currency);
    EXPECT_EQ(Variant::FromDateTime(1).Kind(), VariantKind::DateTime);
    EXPECT_EQ(Variant(true).Kind(), VariantKind::Boolean);
    EXPECT_EQ(Variant("x").Kind(), VariantKind::Text);
    const Variant null;
    EXPECT_EQ(null.AsInteger(), 0);
    EXPECT_EQ(null.AsFloat(de), 0);
    EXPECT_EQ(null.AsCurrency(de).Raw(), 0);
    EXPECT_EQ(null.AsDateTime(de), 0);
    EXPECT_FALSE(null.AsBoolean());
    EXPECT_EQ(null.AsString(de), "");
}

TEST(HLVariant, AsInteger) {
    struct Row {
        Variant value;
        std::int64_t expected;
    };
    // Fractions round to the nearest integer, with halves going to the even neighbour. Currency
    // holds ten-thousandths: raw 25000 is 2.5 and gives 2, while raw -15001 is -1.5001, just past
    // the half, and gives -2. True counts as -1, also when it comes as text.
    const Row rows[] = {
        {Variant(42), 42},
        {Variant(2.5), 2}, // halves to even
        {Variant(3.5), 4},
        {Variant(-2.5), -2},
        {Variant(2.6), 3},
        {Variant(Currency::FromRaw(25000)), 2}, // 2.5
        {Variant(Currency::FromRaw(35000)), 4},
        {Variant(Currency::FromRaw(-15001)), -2},
        {Variant::FromDateTime(45000.75), 45001},
        {Variant(true), -1},
        {Variant(false), 0},
        {Variant("17"), 17},
        {Variant(" -3 "), -3},
        {Variant("2,5"), 2},
        {Variant("True"), -1},
    };
    for (const auto& r : rows) EXPECT_EQ(r.value.AsInteger(), r.expected) << r.value.AsString(de);
    EXPECT_THROW(Variant("abc").AsInteger(), EConvertError);
    // A number beyond the 64-bit range throws; it is neither clamped nor wrapped.
    EXPECT_THROW(Variant(1e300).AsInteger(), EConvertError);
}

TEST(HLVariant, AsFloatReadsTextWithTheSettingsGiven) {
    struct Row {
        Variant value;
        const TFormatSettings* fs;
        double expected;
    };
    const Row rows[] = {
        {Variant(3), &de, 3},
        {Variant(Currency::FromRaw(12345)), &de, 1.2345},
        {Variant::FromDateTime(1.25), &de, 1.25},
        {Variant(true), &de, -1},
        {Variant("1,5"), &de, 1.5},
        {Variant("1.5"), &en, 1.5},
        {Variant("false"), &de, 0},
    };
    for (const auto& r : rows) EXPECT_DOUBLE_EQ(r.value.AsFloat(*r.fs), r.expected);
    // A try block instead of EXPECT_THROW, because the message text is checked too. FAIL is
    // reached only if the German settings accept the point as a decimal sign.
    try {
        Variant("1.5").AsFloat(de);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "Could not convert variant of type (String) into type (Double)");
    }
}

TEST(HLVariant, AsCurrency) {
    struct Row {
        Variant value;
        std::int64_t raw;
    };
    // Values are rounded to four decimals, halves to even: 0.00015 is 1.5 ten-thousandths and
    // becomes 2, and "0,00025" is 2.5 and becomes 2 as well. Rounding halves up would give 3
    // there.
    const Row rows[] = {
        {Variant(7), 70000},
        {Variant(0.00015), 2},
        {Variant(1.23456), 12346},
        {Variant("12,34567"), 123457},
        {Variant("0,00025"), 2},
        {Variant(true), -10000},
        {Variant::FromDateTime(2.5), 25000},
    };
    for (const auto& r : rows) EXPECT_EQ(r.value.AsCurrency(de).Raw(), r.raw) << r.value.AsString(de);
    // Grouping points are refused even under German settings. The two numbers below fail because
    // scaling them by 10000 leaves the 64-bit range.
    EXPECT_THROW(Variant("1.000,00").AsCurrency(de), EConvertError);
    EXPECT_THROW(Variant(std::numeric_limits<std::int64_t>::max()).AsCurrency(de), EConvertError);
    EXPECT_THROW(Variant(1e30).AsCurrency(de), EConvertError);
}

TEST(HLVariant, AsBoolean) {
    struct Row {
        Variant value;
        bool expected;
    };
    // Numbers are compared with zero unrounded, so -0.5 is true. Text may be a boolean word in
    // capitals or a number.
    const Row rows[] = {
        {Variant(0), false},     {Variant(5), true},           {Variant(0.0), false},
        {Variant(-0.5), true},   {Variant(Currency()), false}, {Variant(true), true},
        {Variant("TRUE"), true}, {Variant("0"), false},        {Variant("-1"), true},
    };
    for (const auto& r : rows) EXPECT_EQ(r.value.AsBoolean(), r.expected) << r.value.AsString(de);
    EXPECT_THROW(Variant("ja").AsBoolean(), EConvertError);
}

TEST(HLVariant, AsString) {
    struct Row {
        Variant value;
        const TFormatSettings* fs;
        const char* expected;
    };
    // Booleans stay English words under German settings, currency drops trailing zeros, and a date
    // at midnight is written without a time.
    const Row rows[] = {
        {Variant(-12), &de, "-12"},
        {Variant(1.5), &de, "1,5"},
        {Variant(1.5), &en, "1.5"},
        {Variant(Currency::FromRaw(125000)), &de, "12,5"},
        {Variant(true), &de, "True"},
        {Variant(false), &de, "False"},
        {Variant("text"), &de, "text"},
        {Variant::FromDateTime(EncodeDate(2024, 3, 1)), &de, "01.03.2024"},
        {Variant::FromDateTime(EncodeDateTime(2024, 3, 1, 14, 5, 9)), &de, "01.03.2024 14:05:09"},
    };
    for (const auto& r : rows) EXPECT_EQ(r.value.AsString(*r.fs), r.expected);
}

TEST(HLVariant, AsDateTime) {
    EXPECT_DOUBLE_EQ(Variant::FromDateTime(45000.5).AsDateTime(de), 45000.5);
    EXPECT_DOUBLE_EQ(Variant(45000).AsDateTime(de), 45000);
    EXPECT_DOUBLE_EQ(Variant("01.03.2024").AsDateTime(de), EncodeDate(2024, 3, 1));
    EXPECT_DOUBLE_EQ(Variant("01.03.2024 12:00").AsDateTime(de), EncodeDate(2024, 3, 1) + 0.5);
    EXPECT_THROW(Variant("kein Datum").AsDateTime(de), EConvertError);
}

TEST(HLVariant, Equality) {
    EXPECT_EQ(Variant(1), Variant(std::int64_t{1}));
    // The kind is part of equality: the same number held as Integer, Float or DateTime is not
    // equal.
    EXPECT_FALSE(Variant(1) == Variant(1.0));
    EXPECT_FALSE(Variant::FromDateTime(1.0) == Variant(1.0));
    EXPECT_EQ(Variant(), Variant::Null());
}

} // namespace
} // namespace hl
