// How far back times may be added or changed, and hour texts.
#include "worktime/WTFuncsDateRules.h"

#include "core/HLClock.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

// Checks the two limits on late changes against a fixed today, and the texts that durations are
// shown as. The fixture holds the clock and both limits, so the date tests can change one setting
// and ask again. The yes/no functions and the message functions are tested on the same limits, an
// empty message meaning that the date is allowed. The hour tests need no clock and pass the
// display form directly or through the user's configuration.
class WTDateRules : public ::testing::Test {
protected:
    void SetUp() override {
        // Today is 20 May at 10:00, so 7 days back is 13 May and 3 days back is 17 May. Held as a
        // pointer because the clock is set here, after the fixture is constructed.
        fClock = std::make_unique<ScopedFixedClock>(LocalDateTimeToTimePoint(EncodeDateTime(2026, 5, 20, 10, 0, 0)));
        fSys.WTEditTimesRangeActive = true;
        fSys.WTEditTimesRangeDays = 7;
        fSys.WTManualEntryRangeActive = true;
        fSys.WTManualEntryRangeDays = 3;
    }
    std::unique_ptr<ScopedFixedClock> fClock;
    TSysConfiguration fSys;
};

TEST_F(WTDateRules, DatesFromTodayMinusTheDaysOnAreAllowed) {
    struct Case {
        TDateTime date;
        bool sysadmin;
        bool editable, manual;
    };
    // The limit falls at midnight, not at 10:00: 13 May 0:00 may be edited, 12 May 23:59 may not.
    // Future dates pass. An administrator is free of the limits, but a date of 0 is refused even
    // then.
    const Case cases[] = {
        {EncodeDate(2026, 5, 13), false, true, false},
        {EncodeDateTime(2026, 5, 12, 23, 59, 0), false, false, false},
        {EncodeDateTime(2026, 5, 17, 0, 0, 0), false, true, true},
        {EncodeDateTime(2026, 5, 16, 23, 0, 0), false, true, false},
        {EncodeDate(2026, 7, 1), false, true, true},
        {EncodeDate(2020, 1, 1), true, true, true},
        {0, true, false, false},
        {-1, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WTIsDateEditable(c.date, &fSys, c.sysadmin), c.editable) << c.date;
        EXPECT_EQ(WTIsManualEntryDateAllowed(c.date, &fSys, c.sysadmin), c.manual) << c.date;
    }
}

TEST_F(WTDateRules, MessagesNameTheRuleAndItsDays) {
    EXPECT_EQ(WTCheckDateEditable(EncodeDate(2026, 5, 12), &fSys, false),
              "Änderungen können nur 7 Tage rückwirkend vorgenommen werden.");
    EXPECT_EQ(WTCheckManualEntryDateAllowed(EncodeDate(2026, 5, 12), &fSys, false),
              "Nachträge können nur 3 Tage rückwirkend vorgenommen werden.");
    EXPECT_EQ(WTCheckDateEditable(EncodeDate(2026, 5, 13), &fSys, false), "");
}

TEST_F(WTDateRules, RuleOffAllowsEveryDateNoSettingsAllowNone) {
    fSys.WTEditTimesRangeActive = false;
    // Date 1 lies more than a century back and still passes, as no limit is active.
    EXPECT_TRUE(WTIsDateEditable(1, &fSys, false));
    // Null settings refuse even today's date for an administrator.
    EXPECT_FALSE(WTIsDateEditable(EncodeDate(2026, 5, 20), nullptr, true));
}

TEST(WTFormatHours, DecimalAndTimeForms) {
    const TFormatSettings& fs = FormatSettings();
    // The separator is read from the settings in use, so the expected texts hold under a comma as
    // well as a point.
    const char separator = fs.DecimalSeparator;
    const std::string dec(1, separator);
    struct Case {
        TWTDurationDisplayMode mode;
        // With fixed set, decimals are padded to two places, even for digits 4; blank turns zero
        // hours into a single space.
        bool fixed, blank;
        long double hours;
        int digits;
        std::string expected;
    };
    // The time form rounds to whole minutes before splitting: 0.999 hours are 59.94 minutes, which
    // become 60 and thus 1:00, not 0:60.
    const Case cases[] = {
        {wtddmDecimal, true, false, 1.5L, 4, "1" + dec + "50"},
        {wtddmDecimal, false, false, 1.5L, 2, "1" + dec + "5"},
        {wtddmDecimal, false, false, 1.25L, 1, "1" + dec + "3"}, // digits 1: "0.#", the half rounded away from 0
        {wtddmDecimal, true, false, 2.0L, 2, "2" + dec + "00"},
        {wtddmDecimal, false, false, 2.0L, 3, "2"},
        {wtddmTime, false, false, 1.5L, 2, "1:30"},
        {wtddmTime, false, false, 0.999L, 2, "1:00"},
        {wtddmTime, false, false, -0.5L, 2, "-0:30"},
        {wtddmTime, false, false, 0.375L, 2, "0:22"}, // 22.5 minutes to the even neighbour 22
        {wtddmTime, false, false, 0.625L, 2, "0:38"}, // 37.5 minutes to 38
        {wtddmTime, true, true, 0, 2, " "},
        {wtddmDecimal, false, true, 0, 2, " "},
        {wtddmDecimal, false, false, 0, 2, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WTFormatHours(c.mode, c.fixed, c.blank, c.hours, c.digits), c.expected)
            << static_cast<double>(c.hours);
}

TEST(WTFormatHours, ByTheUsersDisplayMode) {
    TConfiguration config;
    config.WTDurationdisplaymode = wtddmTime;
    EXPECT_EQ(WTFormatHoursByDisplayMode(1.5L, config), "1:30");
    config.WTDurationdisplaymode = wtddmDecimal;
    // Three digits are an upper bound here: 1.25 is shown without a padding zero.
    config.WTDurationdisplayDigits = 3;
    EXPECT_EQ(WTFormatHoursByDisplayMode(1.25L, config),
              "1" + std::string(1, FormatSettings().DecimalSeparator) + "25");
    EXPECT_EQ(WTFormatHoursByDisplayMode(0, config), "0");
}

} // namespace
} // namespace hl
