// labels: unit
#include "ui/qdDateRangeRules.h"

#include "core/HLClock.h"
#include "core/HLFuncsUserParams.h"
#include "tests/support/HLTestDates.h"
#include "tests/support/HLTestUserParams.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

using test::D;

// Checks how a chosen kind of date range becomes a from and a till date, a caption and a stored
// setting. One value record holds the kind, both dates and the year, week and month spinners; the
// rules change it in place, so the order of calls matters. A date of 0 means that no date is set.
// The clock is fixed for each test because empty days, fresh settings and relative filters start
// from today.
class DateRangeRules : public ::testing::Test {
protected:
    // 16 December 2026 is a Wednesday in calendar week 51; the expected weeks, months and day
    // names below depend on it. As a member of the fixture, the clock is set up anew for each
    // test.
    ScopedFixedClock clock{UTCDateTimeToTimePoint(EncodeDateTime(2026, 12, 16, 10, 0, 0))};
};

// Week 1 of 2026 starts on 29 December 2025, because a week belongs to the year that holds its
// Thursday, here 1 January. For a single day the from date wins: 3 March replaces a till date of 9
// September.
TEST_F(DateRangeRules, RecomputeTable) {
    struct Case {
        TqdDateRangeValues in;
        TDateTime from, till;
    } cases[] = {
        {{hldrFree, D(2026, 1, 5), D(2026, 2, 1), 2026, 1, 1}, D(2026, 1, 5), D(2026, 2, 1)},
        {{hldrDay, 0, 0, 2026, 1, 1}, D(2026, 12, 16), D(2026, 12, 16)},
        {{hldrDay, D(2026, 3, 3), D(2026, 9, 9), 2026, 1, 1}, D(2026, 3, 3), D(2026, 3, 3)},
        {{hldrWeek, 0, 0, 2026, 51, 0}, D(2026, 12, 14), D(2026, 12, 20)},
        {{hldrWeek, 0, 0, 2026, 1, 0}, D(2025, 12, 29), D(2026, 1, 4)},
        {{hldrMonth, 0, 0, 2028, 0, 2}, D(2028, 2, 1), D(2028, 2, 29)},
        {{hldrMonth, 0, 0, 2027, 0, 0}, D(2027, 1, 1), D(2027, 1, 31)}, // no month chosen: January
        {{hldrYear, 0, 0, 2026, 0, 0}, D(2026, 1, 1), D(2026, 12, 31)},
        {{hldrQuartal1, 0, 0, 2026, 0, 0}, D(2026, 1, 1), D(2026, 3, 31)},
        {{hldrQuartal4, 0, 0, 2026, 0, 0}, D(2026, 10, 1), D(2026, 12, 31)},
        {{hldrAll, D(2026, 1, 1), D(2026, 1, 2), 2026, 0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        // The rule overwrites the record, so it works on a copy and the table row stays intact for
        // the failure message.
        TqdDateRangeValues v = c.in;
        HLDateRangeRecompute(v);
        EXPECT_DOUBLE_EQ(v.From, c.from) << "range " << c.in.Range;
        EXPECT_DOUBLE_EQ(v.Till, c.till) << "range " << c.in.Range;
    }
}

TEST_F(DateRangeRules, TypedFromDateMovesTheSpinners) {
    TqdDateRangeValues v{hldrWeek, D(2026, 12, 16), 0, 2020, 1, 1};
    // This must run before the recomputation, which derives the dates from the spinners. In the
    // other order, week 1 of 2020 would overwrite the typed date.
    HLDateRangeFollowFrom(v);
    EXPECT_EQ(v.Week, 51);
    EXPECT_EQ(v.Year, 2026);
    HLDateRangeRecompute(v);
    EXPECT_DOUBLE_EQ(v.From, D(2026, 12, 14)); // Monday
    EXPECT_DOUBLE_EQ(v.Till, D(2026, 12, 20)); // Sunday
    TqdDateRangeValues m{hldrMonth, D(2028, 2, 10), 0, 2020, 1, 1};
    HLDateRangeFollowFrom(m);
    EXPECT_EQ(m.Month, 2);
    EXPECT_EQ(m.Year, 2028);
}

TEST_F(DateRangeRules, DayButtonsMoveBothDates) {
    TqdDateRangeValues v{hldrDay, 0, 0, 2026, 1, 1};
    // Turns the empty dates into today first, so that moving by one day gives the 17th and not the
    // day after date 0.
    HLDateRangeRecompute(v);
    HLDateRangeMoveDay(v, 1);
    EXPECT_DOUBLE_EQ(v.From, D(2026, 12, 17));
    EXPECT_DOUBLE_EQ(v.Till, D(2026, 12, 17));
}

// Missing dates read differently by kind: a free range without dates is "Alles", while a month
// without dates has no caption.
TEST_F(DateRangeRules, Captions) {
    struct Case {
        TqdHLDateRange range;
        TDateTime from, till;
        const char* text;
    } cases[] = {
        {hldrWeek, D(2026, 12, 16), D(2026, 12, 20), "KW 51/2026"},
        {hldrFree, 0, D(2026, 12, 16), "bis 16.12.2026"},
        {hldrFree, D(2026, 12, 16), 0, "ab 16.12.2026"},
        {hldrFree, D(2026, 12, 1), D(2026, 12, 16), "01.12.2026 - 16.12.2026"},
        {hldrFree, 0, 0, "Alles"},
        {hldrDay, D(2026, 12, 16), D(2026, 12, 16), "Mi. 16.12.2026"},
        {hldrMonth, D(2026, 12, 1), D(2026, 12, 31), "Dezember 2026"},
        {hldrYear, D(2026, 1, 1), D(2026, 12, 31), "2026"},
        {hldrQuartal4, D(2026, 10, 1), D(2026, 12, 31), "Quartal IV: 01.10.2026 - 31.12.2026"},
        {hldrMonth, 0, 0, ""},
        {hldrAll, 0, 0, "Alles"},
    };
    for (const Case& c : cases) EXPECT_EQ(HLDateRangeText(c.range, c.from, c.till), c.text) << c.text;
}

TEST_F(DateRangeRules, RangeListWithoutAll) {
    EXPECT_EQ(HLDateRangeItems(true).size(), 10u);
    EXPECT_EQ(HLDateRangeItems(false).size(), 9u);
    EXPECT_EQ(HLDateRangeOfIndex(9, false), hldrFree); // a stored "Alles" selects nothing: Range reads 0
    EXPECT_EQ(HLDateRangeOfIndex(9, true), hldrAll);
}

TEST_F(DateRangeRules, VisibilityChoices) {
    // With no rights at all the user's own entries remain as the one choice. Each of the five
    // flags adds an entry, and the own entries stay last.
    EXPECT_EQ(HLDateRangeVisibilityItems({}), (std::vector<TqdVisibilityItem>{{"Nur Eigene", hlvmOwn}}));
    const auto all = HLDateRangeVisibilityItems({true, true, true, true, true});
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all[0].Mode, hlvmAll);
    EXPECT_EQ(all[1].Mode, hlvmInChargeOfWorkgroup);
    EXPECT_EQ(all[2].Mode, hlvmWorkgroup);
    EXPECT_EQ(all[5].Mode, hlvmOwn);
}

TEST_F(DateRangeRules, StoredChoice) {
    test::TInstalledUserParams installed;
    TqdMemIniFile& store = installed.Store;
    // Nothing is stored under this section yet, so the two defaults passed in and the current date
    // fill the record.
    const TqdDateRangeStored fresh = HLDateRangeReadStored("{P}", 0, 3);
    EXPECT_EQ(fresh.Range, 3);
    EXPECT_EQ(fresh.Month, 11); // the current month's item
    EXPECT_EQ(fresh.Year, 2026);
    EXPECT_EQ(fresh.Week, 51);
    EXPECT_DOUBLE_EQ(fresh.DateFrom, D(2026, 12, 16));

    TqdDateRangeStored s{1, 2, 4, 2027, 7, D(2026, 1, 1), D(2026, 1, 31)};
    // The flag picks what is kept: false stores the week and leaves out the dates, true stores the
    // dates and leaves out the week. Two sections are used so that values of the first call cannot
    // hide a missing one in the second.
    HLDateRangeWriteStored("{P}", s, false);
    EXPECT_FALSE(store.ValueExists("{P}", "DateFrom"));
    EXPECT_EQ(store.ReadString("{P}", "Week", ""), "7");
    HLDateRangeWriteStored("{Q}", s, true);
    EXPECT_FALSE(store.ValueExists("{Q}", "Week"));
    // The defaults are 0 here, so 1 and 2 can only come from the store.
    const TqdDateRangeStored back = HLDateRangeReadStored("{Q}", 0, 0);
    EXPECT_EQ(back.Visibilitymode, 1);
    EXPECT_EQ(back.Range, 2);
    EXPECT_DOUBLE_EQ(back.DateTill, D(2026, 1, 31));
}

TEST_F(DateRangeRules, FilterList) {
    const auto items = HLDateFilterItems(HLDateFilterDefaultItems());
    ASSERT_EQ(items.size(), 10u);
    EXPECT_EQ(items.front().Caption, "< Alles >");
    EXPECT_EQ(items[7].Caption, "Dieses Jahr");
    EXPECT_EQ(items.back().Caption, "Freie Eingabe");
    const auto last7 = HLDateFilterItems({hlfdDateLast7Days});
    EXPECT_EQ(last7.front().Caption, "Letzte 7 Tage");
    TDateTime from = 0, till = 0;
    HLGetFilterDateRange(hlfdDateLast7Days, from, till);
    // The range reaches back seven days from today, 16 - 7 = 9, and today is the till date.
    EXPECT_DOUBLE_EQ(from, D(2026, 12, 9));
    EXPECT_DOUBLE_EQ(till, D(2026, 12, 16));
}

} // namespace
} // namespace hl
