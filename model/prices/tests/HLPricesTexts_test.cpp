// labels: unit
// The display texts of price tables and day entries (German format settings).
#include "model/prices/HLPrices.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

// A date of 0 leaves that end of the validity open: with only the end set the text says "bis",
// with only the start "ab". A discount of 15 prints without decimals but 12.5 with two, and the
// row with nothing set yields the bare currency sign without brackets.
TEST(PriceTexts, ExtendedNames) {
    struct TCase {
        int Currency;
        const char* Name;
        TDateTime From, To;
        float Discount;
        const char* Expected;
    } cases[] = {
        {0, "Basispreise", EncodeDate(2005, 1, 1), EncodeDate(2025, 12, 31), 0,
         "Basispreise [€,01.01.2005-31.12.2025]"},
        {1033, "Basispreise U.S.", 0, EncodeDate(2025, 12, 31), 15, "Basispreise U.S. [$,bis 31.12.2025,-15%]"},
        {0, "Ab", EncodeDate(2024, 3, 1), 0, 12.5f, "Ab [€,ab 01.03.2024,-12,50%]"},
        {0, "", 0, 0, 0, "€"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(HLGetPricetableExtendedName(c.Currency, c.Name, c.From, c.To, c.Discount), c.Expected) << c.Name;
}

// Weekdays count from Monday = 1 to Sunday = 7, and 0 to 0 stands for a holiday. On the weekday
// rows a till time of 0 reads as the end of the day, 24:00:00, not as midnight at its start.
TEST(PriceTexts, DayTexts) {
    struct TCase {
        int Start, End;
        TDateTime From, Till;
        float Factor;
        const char* Expected;
    } cases[] = {
        {6, 7, 0, 0, 2, "Sa.-So. / 00:00:00-24:00:00 / x2,00"},
        {1, 5, EncodeTime(18, 0, 0), EncodeTime(22, 0, 0), 1.25f, "Mo.-Fr. / 18:00:00-22:00:00 / x1,25"},
        {3, 3, EncodeTime(6, 0, 0), 0, 1, "Mi. / 06:00:00-24:00:00 / x1,00"},
        {0, 0, 0, EncodeTime(6, 0, 0), 1.5f, "Feiertag / bis 06:00:00 / x1,50"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(HLGetPricetableDayText(c.Start, c.End, c.From, c.Till, c.Factor), c.Expected);
}

TEST(PriceTexts, TimestampTexts) {
    THLTimestamp part;
    part.fromtime = EncodeDate(2024, 1, 8) + EncodeTime(17, 0, 0);
    part.tilltime = EncodeDate(2024, 1, 9);
    EXPECT_EQ(part.AsString(), "17:00 - 00:00");
    EXPECT_EQ(part.AsStringWithDate(), "08.01.2024 17:00 - 09.01.2024 00:00");
    // Nothing above assigns the factor or the identifier, so both must be in place without the
    // caller's doing.
    EXPECT_EQ(part.factor, 1.0f);
    EXPECT_EQ(part.times_nr.size(), 38u); // a new identifier
}

} // namespace
} // namespace hl
