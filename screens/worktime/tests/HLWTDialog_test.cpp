// The conversions and the shown state of the work-time record dialogs.
#include "screens/worktime/HLWTDialog.h"

#include "core/HLDateTime.h"

#include <gtest/gtest.h>

namespace hl::test {

TEST(WTDialog, Conversions) {
    // The result is rounded to the nearest minute: 0.28333333f times 60 is just below 17 and must
    // not become 16, while 0.0083f gives 0.498 and so 0.
    const struct {
        double Hours;
        int Minutes;
    } minutes[] = {{0.28333333f, 17}, {0.75, 45}, {0, 0}, {1.0 / 3, 20}, {24, 1440}, {0.0083f, 0}};
    for (const auto& c : minutes) EXPECT_EQ(WTHoursToMinutes(c.Hours), c.Minutes) << c.Hours;
    EXPECT_DOUBLE_EQ(WTMinutesToHours(20), 1.0 / 3);
    EXPECT_DOUBLE_EQ(WTMinutesToHours(72), 1.2); // exact as a decimal, no single-precision noise
    for (int m = 0; m <= 1440; ++m) ASSERT_EQ(WTHoursToMinutes(WTMinutesToHours(m)), m) << "no minute lost";

    const auto T = [](int h, int m) { return EncodeTime(h, m, 0, 0); };
    // An end before the start counts as the next day, so 22:00 to 06:00 is 8 hours, but equal
    // times give 0, not 24. A value of 0 on either side means no time, which also covers a start
    // at midnight. Dates are ignored: 7:15 to 8:00 is 0.75 although the days differ.
    const struct {
        TDateTime From, Till;
        float Hours;
    } ranges[] = {{T(8, 0), T(16, 30), 8.5f},
                  {T(22, 0), T(6, 0), 8},
                  {T(9, 0), T(9, 0), 0},
                  {0, T(6, 0), 0},
                  {T(6, 0), 0, 0},
                  {45000 + T(7, 15), 46000 + T(8, 0), 0.75f}};
    for (const auto& c : ranges) EXPECT_FLOAT_EQ(WTTimeRangeHours(c.From, c.Till), c.Hours) << c.From << " " << c.Till;

    EXPECT_DOUBLE_EQ(WTTimePart(45000.25), 0.25);
    EXPECT_DOUBLE_EQ(WTDatePart(45000.75), 45000);
    EXPECT_EQ(WTKeyToCombo(""), kWTEmptyKey);
    EXPECT_EQ(WTKeyToCombo("{A}"), "{A}");
    EXPECT_EQ(WTFormat("Name \"%s\" da", std::string("X")), "Name \"X\" da");
    EXPECT_EQ(WTFormat("%d mal", 3), "3 mal");
}

TEST(WTDialog, Status) {
    // Save needs all three flags. The Cancel text follows Changed alone, so a changed but locked
    // record shows "Abbruch" without the mark in its caption.
    const struct {
        bool Changed, Editable, Required;
        TWTDialogStatus Status;
    } cases[] = {
        {false, true, true, {"Art", true, false, "Schließen"}},
        {true, true, true, {"Art (*)", true, true, "Abbruch"}},
        {true, true, false, {"Art (*)", true, false, "Abbruch"}},
        {true, false, true, {"Art", false, false, "Abbruch"}},
        {false, false, true, {"Art", false, false, "Schließen"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WTDialogStatus("Art", c.Changed, c.Editable, c.Required), c.Status)
            << c.Changed << c.Editable << c.Required;
}

} // namespace hl::test
