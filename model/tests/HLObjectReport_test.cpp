// labels: unit
// What the report and status objects compute without a database: the date macros of peer statements and the
// ranges of the minute-total periods.
#include "model/HLObjectReport.h"
#include "model/HLObjectUserStatus.h"

#include "core/HLDateTime.h"

#include <gtest/gtest.h>

#include <string>

namespace hl::test::report {

TEST(MinutesPeriods, Ranges) {
    const TDateTime wednesday = EncodeDateTime(2026, 12, 16, 15, 0, 0);
    struct TCase {
        int Period;
        TDateTime From, Till;
    } cases[] = {
        {hlmpToday, EncodeDate(2026, 12, 16), EncodeDate(2026, 12, 17)},
        {hlmpWeek, EncodeDate(2026, 12, 14), EncodeDate(2026, 12, 21)},
        {hlmpMonth, EncodeDate(2026, 12, 1), EncodeDate(2027, 1, 1)},
        {hlmpYear, EncodeDate(2026, 1, 1), EncodeDate(2027, 1, 1)},
        {9, EncodeDate(2026, 12, 16), EncodeDate(2026, 12, 17)},
    };
    for (const TCase& c : cases) {
        TDateTime from = 0, till = 0;
        EXPECT_TRUE(HLMinutesPeriodRange(c.Period, wednesday, from, till)) << c.Period;
        EXPECT_EQ(from, c.From) << c.Period;
        EXPECT_EQ(till, c.Till) << c.Period;
    }
    TDateTime from = 0, till = 0;
    EXPECT_FALSE(HLMinutesPeriodRange(hlmpAll, wednesday, from, till));
    // A Sunday belongs to the week that began on the Monday before.
    HLMinutesPeriodRange(hlmpWeek, EncodeDateTime(2026, 12, 20, 23, 0, 0), from, till);
    EXPECT_EQ(from, EncodeDate(2026, 12, 14));
}

TEST(ReportMacros, DateMacrosAnyCaseEverywhere) {
    const TDateTime now = EncodeDateTime(2026, 5, 6, 13, 14, 15);
    const TDateTime utc = EncodeDateTime(2026, 5, 6, 11, 14, 15);
    struct TCase {
        std::string Sql, Expected;
    } cases[] = {
        {"a = :now", "a = {dt 2026-05-06 13:14:15}"},
        {"a = :NOW and b = :Today", "a = {dt 2026-05-06 13:14:15} and b = {dt 2026-05-06}"},
        {"c = :utcNow", "c = {dt 2026-05-06 11:14:15}"},
        {"d = ':now'", "d = '{dt 2026-05-06 13:14:15}'"},
        {"e = 1", "e = 1"},
    };
    for (const TCase& c : cases) EXPECT_EQ(HLReportReplaceDateMacros(c.Sql, now, utc), c.Expected) << c.Sql;
}

} // namespace hl::test::report
