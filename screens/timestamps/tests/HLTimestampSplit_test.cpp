// The split arithmetic: the split point of each mode, the shares of the break, the part totals, the invalid inputs
// and when OK is enabled, with the clock given for running entries.
#include "screens/timestamps/HLTimestampSplit.h"

#include <gtest/gtest.h>

namespace hl {

namespace {
// The fixed month means an entry over midnight only needs the next day's number.
TDateTime At(int day, int hour, int minute = 0) {
    return EncodeDateTime(2024, 3, day, hour, minute, 0);
}
} // namespace

// A row holds an entry, the inputs and the expected result. The net totals are each part's length
// less its share of the break: 08:00 to 10:00 with 15 of the 30 minutes gives 120 - 15 = 105.
TEST(TimestampSplit, CalcSplit) {
    const struct {
        const char* Name;
        TDateTime From, Till;
        int Pause;
        THLSplitMode Mode;
        TDateTime SplitTime;
        int Duration;
        bool FromEnd;
        int Percentage;
        THLSplitPause PauseMode;
        // Ends the entry where Till is 0: start 09:00, split 11:00 and clock 12:30 give 120 and 90
        // minutes. Rows with an end pass 0.
        TDateTime Now;
        TDateTime Split;
        // The break is shared in whole minutes and part 2 takes the remainder, so none is lost: 5
        // minutes give 2 and 3. Total2 wraps over midnight when the split lies after the end:
        // 09:30 to 09:00 is -30, plus 1440 is 1410, and Ok is false there.
        int Pause1, Pause2, Total1, Total2;
        bool Ok;
    } cases[] = {
        {"defaults: split at the start, nothing in part 1", At(4, 8), At(4, 12), 0, hlsmTime, At(4, 8), 60, false, 50,
         hlspBoth, 0, At(4, 8), 0, 0, 0, 240, false},
        {"50 percent of the gross time, the break shared", At(4, 8), At(4, 12), 30, hlsmPercentage, 0, 60, false, 50,
         hlspBoth, 0, At(4, 10), 15, 15, 105, 105, true},
        {"2.5 minutes of break go to the even minute", At(4, 8), At(4, 8, 10), 5, hlsmTime, At(4, 8, 5), 60, false, 50,
         hlspBoth, 0, At(4, 8, 5), 2, 3, 3, 2, true},
        {"one hour from the end", At(4, 8), At(4, 12), 0, hlsmDuration, 0, 60, true, 50, hlspBoth, 0, At(4, 11), 0, 0,
         180, 60, true},
        {"one hour from the start, the break to the first", At(4, 8), At(4, 12), 20, hlsmDuration, 0, 60, false, 50,
         hlspFirst, 0, At(4, 9), 20, 0, 40, 180, true},
        {"the break to the second", At(4, 8), At(4, 12), 20, hlsmDuration, 0, 60, false, 50, hlspSecond, 0, At(4, 9), 0,
         20, 60, 160, true},
        {"a time before the start's lies on the next day", At(4, 22), At(5, 3), 0, hlsmTime, EncodeTime(1, 0, 0), 60,
         false, 50, hlspBoth, 0, At(5, 1), 0, 0, 180, 120, true},
        {"a running entry ends now", At(4, 9), 0, 0, hlsmTime, At(4, 11), 60, false, 50, hlspBoth, At(4, 12, 30),
         At(4, 11), 0, 0, 120, 90, true},
        {"a running entry of this minute: no division by zero", At(4, 9), 0, 10, hlsmPercentage, 0, 60, false, 50,
         hlspBoth, At(4, 9), At(4, 9), 0, 10, 0, -10, false},
        {"a duration beyond the entry is refused", At(4, 8), At(4, 9), 0, hlsmDuration, 0, 90, false, 50, hlspBoth, 0,
         At(4, 9, 30), 0, 0, 90, 1410, false},
        {"a percentage of 100 is refused", At(4, 8), At(4, 9), 0, hlsmPercentage, 0, 60, false, 100, hlspBoth, 0,
         At(4, 9), 0, 0, 60, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        THLSplitSource s;
        s.FromTime = c.From;
        s.TillTime = c.Till;
        s.Pause = c.Pause;
        THLSplitInputs in;
        in.Mode = c.Mode;
        in.SplitTime = c.SplitTime;
        in.DurationMinutes = c.Duration;
        in.DurationFromEnd = c.FromEnd;
        in.Percentage = c.Percentage;
        in.Pause = c.PauseMode;
        const THLSplitResult r = HLCalcSplit(s, in, c.Now);
        // TDateTime counts days in floating point, so a calculated split is compared with a
        // tolerance; 1e-9 days is under a tenth of a millisecond.
        EXPECT_NEAR(r.End1, c.Split, 1e-9);
        EXPECT_EQ(r.Start2, r.End1);
        EXPECT_EQ(r.Pause1, c.Pause1);
        EXPECT_EQ(r.Pause2, c.Pause2);
        EXPECT_EQ(r.Total1, c.Total1);
        EXPECT_EQ(r.Total2, c.Total2);
        EXPECT_EQ(HLSplitStatus(s, in, r, c.Now, true).OkEnabled, c.Ok);
    }
}

// TillTime stays unset, so the entry is running and the end hint comes from the clock passed in.
TEST(TimestampSplit, Status) {
    THLSplitSource s;
    s.FromTime = At(4, 9);
    s.State = 2;
    THLSplitInputs in;
    in.SplitTime = At(4, 11);
    const THLSplitResult r = HLCalcSplit(s, in, At(4, 12, 30));
    THLSplitStatus st = HLSplitStatus(s, in, r, At(4, 12, 30), true);
    EXPECT_EQ(st.EndHint, "12:30");
    EXPECT_FALSE(st.AccountVisible) << "billed entries keep their state";
    EXPECT_FALSE(st.PauseGroupVisible);
    // The same result r is passed again, so the changed visibility comes from the source's state
    // and break alone.
    s.State = 1;
    s.Pause = 5;
    st = HLSplitStatus(s, in, r, At(4, 12, 30), true);
    EXPECT_TRUE(st.AccountVisible);
    EXPECT_TRUE(st.PauseGroupVisible);
    EXPECT_FALSE(HLSplitStatus(s, in, r, At(4, 12, 30), false).AccountVisible) << "without the right";
    // 13:00 lies after the clock's 12:30, the end of the running entry. The split is calculated
    // anew because r still belongs to 11:00.
    in.SplitTime = At(4, 13);
    EXPECT_TRUE(HLSplitStatus(s, in, HLCalcSplit(s, in, At(4, 12, 30)), At(4, 12, 30), true).SplitTimeInvalid);
}

} // namespace hl
