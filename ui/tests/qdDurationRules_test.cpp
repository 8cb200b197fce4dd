// labels: unit
#include "ui/qdDurationRules.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

// Checks how durations are read from typed text, shown again and offered as presets, with whole
// minutes as the common unit. The entry mode first becomes a borderline number, which tells the
// parser whether a bare number means minutes or hours. A format record with limits, display mode
// and list mode then steers both the shown text and the preset list. Shown texts must be readable
// again, since leaving a field parses its text and formats the result.
TEST(qdDurationRules, TypedTextsByEntryMode) {
    struct Case {
        TqdHLEditDurationEntrymode mode;
        // Used only by the borderline mode: with 10, a "5" stays 5 minutes, while "15" is taken as
        // hours, 15 * 60 = 900.
        int borderline;
        const char* text;
        int minutes;
    } cases[] = {
        {hldemMinutes, 0, "30", 30},
        {hldemMinutes, 0, "1.5", 90},
        {hldemMinutes, 0, "1,5", 90},
        {hldemMinutes, 0, "2:25", 145},
        {hldemMinutes, 0, "8h 20m", 500},
        {hldemMinutes, 0, "1d", 1440},
        {hldemMinutes, 0, "1w", 10080},
        {hldemMinutes, 0, "-1:30", -90},
        {hldemMinutes, 0, "", 0},
        {hldemMinutes, 0, "h", 0},
        {hldemHours, 0, "8", 480},
        {hldemUseBorderline, 10, "5", 5},
        {hldemUseBorderline, 10, "15", 900},
        {hldemMinutes, 0, "1:00 Stunden vorher", 60},
    };
    // A unit, a colon or a decimal part overrides the mode, so "1.5" gives 90 even in minutes
    // mode. Text without a number gives 0.
    for (const Case& c : cases)
        EXPECT_EQ(HLDurationTextMinutes(c.text, HLDurationBorderline(c.mode, c.borderline)), c.minutes) << c.text;
}

TEST(qdDurationRules, ShownTexts) {
    struct Case {
        // The first two values are the maximum and the minimum in minutes, and 0 switches a limit
        // off. With a maximum of 480, 600 minutes are shown as 8 hours; with a minimum of 15, 5
        // minutes are shown as 15.
        TqdDurationFormat format;
        int minutes;
        const char* text;
    } cases[] = {
        {{0, 0, hlddmTextualLong, true, hldlmPause}, 0, ""},
        {{0, 0, hlddmTextualLong, false, hldlmPause}, 0, "0 Minuten"},
        {{0, 0, hlddmTextualLong, true, hldlmPause}, 45, "45 Minuten"},
        {{0, 0, hlddmTextualLong, true, hldlmPause}, 90, "1:30 Stunden"},
        {{0, 0, hlddmTextualShort, true, hldlmPause}, 90, "1:30 h"},
        {{0, 0, hlddmTextualMinutes, true, hldlmPause}, 90, "90 min."},
        {{0, 0, hlddmTextualHours, true, hldlmPause}, 90, "1,50 h"},
        {{0, 0, hlddmTime, true, hldlmPause}, 90, "1:30"},
        {{0, 0, hlddmTextualLong, true, hldlmLeadTime}, 60, "1:00 Stunden vorher"},
        {{0, 0, hlddmTextualLong, true, hldlmLeadTime}, 0, ""},
        {{480, 0, hlddmTextualLong, true, hldlmPause}, 600, "8:00 Stunden"},
        {{0, 15, hlddmTextualLong, true, hldlmPause}, 5, "15 Minuten"},
        // without the unit, for a field with the unit's label beside it
        {{0, 0, hlddmTextualMinutes, false, hldlmPause, false}, 45, "45"},
        {{0, 0, hlddmTextualHours, false, hldlmPause, false}, 0, "0,00"},
        {{0, 0, hlddmTextualHours, true, hldlmPause, false}, 90, "1,50"},
    };
    for (const Case& c : cases) EXPECT_EQ(HLDurationText(c.minutes, c.format), c.text) << c.minutes;
}

TEST(qdDurationRules, LeaveWithTooLargeValueShowsMaximum) {
    TqdDurationFormat f;
    f.MinutesMaximum = 480;
    EXPECT_EQ(HLDurationReformat("600", -1, f), "8:00 Stunden");
    // A text the formatter produced itself must come back the same, or a field would change each
    // time it is left.
    EXPECT_EQ(HLDurationReformat("1:00 Stunden", -1, f), "1:00 Stunden");
}

TEST(qdDurationRules, PresetLists) {
    TqdDurationFormat f;
    f.Displaymode = hlddmTextualMinutes;
    f.ShowEmptyStringWhenZero = false;
    f.Listmode = hldlmPause;
    f.MinutesMaximum = 120;
    EXPECT_EQ(HLDurationPresetTexts(f), (std::vector<std::string>{"0 min.", "5 min.", "10 min.", "15 min.", "30 min.",
                                                                  "45 min.", "60 min.", "120 min."}));
    // The same record is used again, so the old maximum has to be lifted before the minimum is
    // tested.
    f.MinutesMaximum = 0;
    f.MinutesMinimum = 30;
    f.Listmode = hldlmEstimated;
    EXPECT_EQ(HLDurationPresetTexts(f).front(), "30 min.");
    EXPECT_EQ(HLDurationPresetTexts(f).size(), 8u);
    // The zero entry skips the bound test and shows the minimum.
    f.Listmode = hldlmLeadTime;
    EXPECT_EQ(HLDurationPresetTexts(f).front(), "30 min. vorher");
    TqdDurationFormat pause;
    const auto lines = HLDurationPresetTexts(pause);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines.front(), "");
    EXPECT_EQ(lines.back(), "8:00 Stunden");
    // The list is in minutes: 38400 / 60 = 640 hours.
    EXPECT_EQ(HLDurationPresetMinutes(hldlmEstimatedLong).back(), 38400);
    // A short list still gets 8 rows; a longer one gets as many rows as it has entries.
    EXPECT_EQ(HLDurationDropDownCount(7), 8);
    EXPECT_EQ(HLDurationDropDownCount(12), 12);
}

// 2.5 going to 2 rules out rounding halves up, and 3.5 going to 4 rules out cutting off.
TEST(qdDurationRules, DecimalHoursRoundHalvesToEven) {
    EXPECT_EQ(HLDurationDecimalToMinutes(1.5), 90);
    EXPECT_EQ(HLDurationDecimalToMinutes(0.5 / 60), 0); // half a minute to the even neighbour
    EXPECT_EQ(HLDurationDecimalToMinutes(2.5 / 60), 2); // 2.5 minutes to the even neighbour
    EXPECT_EQ(HLDurationDecimalToMinutes(3.5 / 60), 4);
}

} // namespace
} // namespace hl
