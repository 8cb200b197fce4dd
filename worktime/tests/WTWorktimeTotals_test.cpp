// labels: sqlite
// The daily-totals list on SQLite: the read with its placeholder-row join, the eight filters, several users and the
// range; day classification and absence hours; error and warning counts; ignoring errors; the period totals.
#include "worktime/tests/WTTotalsFixture.h"

namespace hl::test::wttotals {

namespace {

using F = TWTWorktimetotalReadFilter;
// The tests add whole days to it: + 4 is the Friday of the same week and + 7 the next Monday.
const TDateTime kMarch2 = EncodeDate(2026, 3, 2); // a Monday

} // namespace

// Compares the statement as text, down to the double blanks between its parts, so even a change of
// spacing shows up here.
TEST(WTWorktimeTotalsSQL, FiltersFollowInTheirFixedOrderAndUsersAreBound) {
    const std::string head =
        "SELECT wtt.*, mtr.year as mtr_year, mtr.month as mtr_month, mtr.approvalstate as mtr_approvalstate, "
        "mtr.confirmedbyuser_nr as mtr_confirmedbyuser_nr, mtr.date_confirmedbyuser as mtr_date_confirmedbyuser, "
        "mtr.approvedbysupervisor_nr as mtr_approvedbysupervisor_nr, mtr.date_approvedbysupervisor as "
        "mtr_date_approvedbysupervisor, mtr.accountedby_nr as mtr_accountedby_nr, mtr.date_accounted as "
        "mtr_date_accounted, mtr.date_rejected as mtr_date_rejected, mtr.rejectedby_nr as mtr_rejectedby_nr, "
        "mtr.rejectioncomment as mtr_rejectioncomment  FROM worktimetotals wtt, monthtotalrequests mtr  WHERE "
        "wtt.storniert is null  and mtr.monthtotalrequest_nr = wtt.monthtotalrequest_nr  and wtt.fromtime >= "
        ":date_start and wtt.fromtime < :date_end ";
    EXPECT_EQ(WTWorktimetotalsReadSQL({}), head + " ORDER BY wtt.user_nr, wtt.fromtime");
    // All eight bits are set. The conditions then appear in a fixed order: the four "is not null"
    // ones for accounted, approved, confirmed and rejected, followed by the four "is null" ones in
    // the same order. As a query this would contradict itself, but only the text matters here.
    EXPECT_EQ(WTWorktimetotalsReadSQL(TWTWorktimetotalReadFilters::FromBits(0xFF)),
              head + " and mtr.date_accounted is not null  and mtr.date_approvedbysupervisor is not null  and "
                     "mtr.date_confirmedbyuser is not null  and mtr.date_rejected is not null  and mtr.date_accounted "
                     "is null  and mtr.date_approvedbysupervisor is null  and mtr.date_confirmedbyuser is null  and "
                     "mtr.date_rejected is null  ORDER BY wtt.user_nr, wtt.fromtime");
    THLDBParams params;
    // The condition goes in directly after "where", and the original one follows behind AND. The
    // outer parentheses are needed because AND binds more tightly than OR. The middle part "x" is
    // no user number: it gets no parameter, and the numbering goes on without a gap from :user0 to
    // :user1.
    const std::string sql = WTWorktimetotalsReadUserSQL("select * from t where a = 1", kUser + ";x;" + kUser2, params);
    EXPECT_EQ(sql, "select * from t where ( (wtt.user_nr = :user0)  OR  (wtt.user_nr = :user1) ) AND  a = 1");
    ASSERT_EQ(params.Count(), 2);
    EXPECT_EQ(params.FindParam("user1")->Value.AsString(), kUser2);
}

// Has no members of its own. It gives the reading tests their own suite name, apart from the
// period totals below.
class WTWorktimeTotalsRead : public WTTotals {};

TEST_P(WTWorktimeTotalsRead, EachFilterSelectsByTheRequestColumns) {
    // An unlinked day meets the placeholder request: every "Not" filter reads it, no "Is" filter does. A day of a
    // request with every date set is the other way round.
    const std::string full = Request(kUser2, 2026, 3, 3, true, true, true, true);
    // The numbers are the actual hours, the target hours and the overtime. After them come the
    // absence type, the error codes and the monthly request the day belongs to. Left out, as here,
    // the day is not linked to a request.
    Day(kUser, kMarch2, 8, 8, 0);
    Day(kUser2, kMarch2, 8, 8, 0, kEmpty, "", full);
    const struct {
        F Filter;
        const char* Expected; // users read, in order
    } cases[] = {
        {wtwtrfNotConfirmed, "U1"}, {wtwtrfNotApproved, "U1"}, {wtwtrfNotAccounted, "U1"}, {wtwtrfNotRejected, "U1"},
        {wtwtrfIsConfirmed, "U2"},  {wtwtrfIsApproved, "U2"},  {wtwtrfIsAccounted, "U2"},  {wtwtrfIsRejected, "U2"},
    };
    for (const auto& c : cases) {
        TWTWorktimeTotals list;
        ASSERT_TRUE(list.ReadFromDatabase(A(), "", 2026, 3, {c.Filter}));
        std::string users;
        // Joins a short name for each day that was read, so a day read twice would show as "U1U1"
        // and fail.
        for (const auto& d : list.Worktimetotals) users += d->user_nr == kUser ? "U1" : "U2";
        EXPECT_EQ(users, c.Expected) << "filter " << int(c.Filter);
    }
    TWTWorktimeTotals all;
    ASSERT_TRUE(all.ReadFromDatabase(A(), "", 2026, 3, {}));
    EXPECT_EQ(all.Worktimetotals.size(), 2u) << "the empty set reads every day";
    TWTWorktimeTotals none;
    // The filters are joined with AND, so a pair that excludes itself finds no row. The read still
    // succeeds, since an empty result is not an error.
    ASSERT_TRUE(none.ReadFromDatabase(A(), "", 2026, 3, {wtwtrfIsConfirmed, wtwtrfNotConfirmed}));
    EXPECT_TRUE(none.Worktimetotals.empty());
    // The fields that start with mtr_ come from the joined request. The day without a link meets
    // the placeholder row, whose missing date arrives as 0.
    EXPECT_EQ(all.Worktimetotals[1]->mtr_date_accounted, EncodeDate(2026, 4, 1));
    EXPECT_EQ(all.Worktimetotals[0]->monthtotalrequest_nr, kEmpty);
    EXPECT_EQ(all.Worktimetotals[0]->mtr_date_accounted, 0);
}

// The days are inserted out of order, by user and by date, so a correct sequence can only come
// from the sorting of the read.
TEST_P(WTWorktimeTotalsRead, UsersAreSplitAtSemicolonsAndOrderedByUserThenDay) {
    Day(kUser2, kMarch2 + 1, 8, 8, 0);
    Day(kUser, kMarch2 + 1, 8, 8, 0);
    Day(kUser2, kMarch2, 8, 8, 0);
    Day(kNoEmployment, kMarch2, 8, 8, 0);
    // Parts that are no user number are dropped. If none is left, there is no user condition at
    // all, and the read returns all four days just as it does for an empty string.
    const struct {
        std::string Users;
        std::vector<std::pair<std::string, TDateTime>> Expected;
    } cases[] = {
        {kUser2 + ";" + kUser, {{kUser, kMarch2 + 1}, {kUser2, kMarch2}, {kUser2, kMarch2 + 1}}},
        {kUser + ";no guid", {{kUser, kMarch2 + 1}}},
        {"no guid", {{kUser, kMarch2 + 1}, {kUser2, kMarch2}, {kUser2, kMarch2 + 1}, {kNoEmployment, kMarch2}}},
        {"", {{kUser, kMarch2 + 1}, {kUser2, kMarch2}, {kUser2, kMarch2 + 1}, {kNoEmployment, kMarch2}}},
        {"' or 1=1 --", {{kUser, kMarch2 + 1}, {kUser2, kMarch2}, {kUser2, kMarch2 + 1}, {kNoEmployment, kMarch2}}},
    };
    for (const auto& c : cases) {
        TWTWorktimeTotals list;
        ASSERT_TRUE(list.ReadFromDatabase(A(), c.Users, 2026, 3, {}));
        std::vector<std::pair<std::string, TDateTime>> got;
        for (const auto& d : list.Worktimetotals) got.emplace_back(d->user_nr, d->itemdate);
        EXPECT_EQ(got.size(), c.Expected.size()) << c.Users;
        // The exact sequence is compared only for the lists with a semicolon. For the others the
        // number of days is enough.
        if (c.Users.find(";") != std::string::npos) {
            EXPECT_EQ(got, c.Expected) << c.Users;
        }
        // The list keeps the text as it was passed, including the parts that were not used for the
        // query.
        EXPECT_EQ(list.user_nr, c.Users);
    }
}

// The days lie on both sides of a month end, and those in May are inserted as 3, 5, 1, so neither
// Mindate nor Maxdate can be right by mere order of insertion.
TEST_P(WTWorktimeTotalsRead, TheRangeCoversWholeDaysAndBadDatesChangeNothing) {
    Day(kUser, EncodeDate(2023, 3, 31), 8, 8, 0);
    Day(kUser, EncodeDate(2023, 4, 1), 8, 8, 0);
    for (const int d : {3, 5, 1}) Day(kUser, EncodeDate(2023, 5, d), 8, 8, 0);
    TWTWorktimeTotals list;
    // The end is given as noon on 31 March. The time is dropped, so date_end reads as the plain
    // date, and the whole of the 31st is covered although the statement compares with "less than".
    // The day on 1 April stays out.
    ASSERT_TRUE(list.ReadFromDatabase(A(), kUser, EncodeDate(2023, 3, 1), At(EncodeDate(2023, 3, 31), 12), {}));
    ASSERT_EQ(list.Worktimetotals.size(), 1u);
    EXPECT_EQ(list.Worktimetotals[0]->itemdate, EncodeDate(2023, 3, 31));
    EXPECT_EQ(list.date_end, EncodeDate(2023, 3, 31));

    ASSERT_TRUE(list.ReadFromDatabase(A(), kUser, 2023, 5, {}));
    EXPECT_EQ(list.Mindate(), EncodeDate(2023, 5, 1));
    EXPECT_EQ(list.Maxdate(), EncodeDate(2023, 5, 5));
    // Three days with a target of 8 hours each give 24. The days in March and April are no longer
    // in the list, since the new read replaced it.
    EXPECT_DOUBLE_EQ(list.targethours(), 24);

    // A date in 1999 is refused both as the start and as the end. The call names the second user,
    // so a read that stored its arguments before checking the dates would be noticed by the
    // changed user_nr.
    for (const auto& [start, end] : {std::pair{EncodeDate(1999, 6, 1), EncodeDate(2023, 6, 1)},
                                     std::pair{EncodeDate(2023, 6, 1), EncodeDate(1999, 6, 1)}}) {
        EXPECT_FALSE(list.ReadFromDatabase(A(), kUser2, start, end, {}));
        EXPECT_EQ(list.Worktimetotals.size(), 3u) << "a refused read keeps the previous content";
        EXPECT_EQ(list.user_nr, kUser);
        EXPECT_DOUBLE_EQ(list.targethours(), 24);
    }
    // This overload takes only a year and reads all of it: one day in March, one in April and
    // three in May.
    ASSERT_TRUE(list.ReadFromDatabase(A(), kUser, 2023, {}));
    EXPECT_EQ(list.Worktimetotals.size(), 5u);
    EXPECT_NE(list.FindByDate(kUser, EncodeDate(2023, 5, 3)), nullptr);
    EXPECT_EQ(list.FindByDate(kUser2, EncodeDate(2023, 5, 3)), nullptr);
    EXPECT_EQ(list.FindByDate(kUser, 0), nullptr);
    // The result is a plain pointer to the object the list itself holds, so the caller must not
    // delete it.
    EXPECT_EQ(list.FindByNr(list.Worktimetotals[2]->worktimetotal_nr), list.Worktimetotals[2].get());
    EXPECT_EQ(list.FindByNr(""), nullptr);
}

// Target and actual hours go in, and the read derives the flags and shares out the hours by kind
// of absence.
TEST_P(WTWorktimeTotalsRead, DaysAreClassifiedWithTheirAbsenceHours) {
    const TDateTime saturday = EncodeDate(2026, 2, 7);
    // On the half holiday the target is already down to 4, so half a vacation day takes all of it
    // and leaves 6 - 4 = 2 actual hours. On 17 February the same figures without a holiday give 2
    // of vacation and 4 of actual hours. For the other absence the total is 3 worked + 8 = 11.
    // Compensated and short-work days add nothing to the total, while parental leave adds its
    // target of 8 without a field of its own.
    const struct {
        TDateTime Day;
        std::string Absence;
        double Target, Actual;
        const char* Flags; // W workday, V vacation, v half vacation, S sick, N no doctor, X special, H holiday,
                           // h half holiday, O other, C compensated, P parental, K short work
        double Vacation, ActualAfter, Sick, Other, Special, Compensated, ActualTotal;
    } cases[] = {
        {EncodeDate(2026, 2, 2), kEmpty, 8, 8.5, "W", 0, 8.5, 0, 0, 0, 0, 8.5},
        {saturday, kEmpty, 0, 3, "", 0, 3, 0, 0, 0, 0, 3},
        {kHalfHoliday, kVacationHalf, 4, 6, "vHh", 4, 2, 0, 0, 0, 0, 6},
        {EncodeDate(2026, 2, 17), kVacationHalf, 4, 6, "v", 2, 4, 0, 0, 0, 0, 6},
        {kHoliday, kVacation, 8, 0, "VH", 8, 0, 0, 0, 0, 0, 8},
        {EncodeDate(2026, 2, 18), kSick, 8, 0, "S", 0, 0, 8, 0, 0, 0, 8},
        {EncodeDate(2026, 2, 19), kSickNoDoc, 8, 0, "SN", 0, 0, 8, 0, 0, 0, 8},
        {EncodeDate(2026, 2, 20), kWedding, 8, 0, "X", 0, 0, 0, 0, 8, 0, 8},
        {EncodeDate(2026, 2, 23), kZeitausgleich, 8, 0, "C", 0, 0, 0, 0, 0, 8, 0},
        {EncodeDate(2026, 2, 24), kParental, 8, 0, "P", 0, 0, 0, 0, 0, 0, 8},
        {EncodeDate(2026, 2, 25), kOtherType, 8, 3, "O", 0, 3, 0, 8, 0, 0, 11},
        {EncodeDate(2026, 2, 26), kShortwork, 8, 0, "K", 0, 0, 0, 0, 0, 0, 0},
    };
    // The helper takes the actual hours before the target hours, the other way round than in the
    // table.
    for (const auto& c : cases) Day(kUser, c.Day, c.Actual, c.Target, 0, c.Absence);
    Day(kNoEmployment, EncodeDate(2026, 2, 2), 8, 8, 0);
    TWTWorktimeTotals list;
    ASSERT_TRUE(list.ReadFromDatabase(A(), "", 2026, 2, {}));
    for (const auto& c : cases) {
        const TWTWorktimeTotal* d = list.FindByDate(kUser, c.Day);
        ASSERT_NE(d, nullptr);
        std::string flags;
        // The letters are joined in the order of this array, so the expected flags must follow it:
        // a half vacation on a half holiday is "vHh" and not "Hhv".
        const std::pair<bool, char> all[] = {
            {d->IsWorkday, 'W'},     {d->IsVacation, 'V'},       {d->IsVacationHalfday, 'v'},
            {d->IsSickday, 'S'},     {d->IsSickdayNoDoc, 'N'},   {d->IsSpecialVacation, 'X'},
            {d->IsHoliday, 'H'},     {d->IsHolidayHalfday, 'h'}, {d->IsOtherabsence, 'O'},
            {d->IsCompensated, 'C'}, {d->IsParentalleave, 'P'},  {d->IsShortworkday, 'K'}};
        for (const auto& [on, letter] : all)
            if (on) flags += letter;
        const std::string at = FormatDateTime("dd.mm.", c.Day);
        EXPECT_EQ(flags, c.Flags) << at;
        EXPECT_DOUBLE_EQ(d->vacationhours, c.Vacation) << at;
        EXPECT_DOUBLE_EQ(d->actualhours, c.ActualAfter) << at;
        EXPECT_DOUBLE_EQ(d->sickhours, c.Sick) << at;
        EXPECT_DOUBLE_EQ(d->otherabsenceshours, c.Other) << at;
        EXPECT_DOUBLE_EQ(d->specialvacationhours, c.Special) << at;
        EXPECT_DOUBLE_EQ(d->compensatedhours, c.Compensated) << at;
        EXPECT_DOUBLE_EQ(d->actualtotalhours, c.ActualTotal) << at;
        EXPECT_FALSE(d->hasnoemployment);
    }
    // The figures match those of the ordinary work day on the same date. Only the missing
    // employment keeps this one from counting as a work day.
    const TWTWorktimeTotal* without = list.FindByDate(kNoEmployment, EncodeDate(2026, 2, 2));
    ASSERT_NE(without, nullptr);
    EXPECT_TRUE(without->hasnoemployment);
    EXPECT_FALSE(without->IsWorkday);
    // The sum is made up of the half holiday with 4, the half vacation day on the 17th with 2 and
    // the vacation on the holiday with 8, in all 14. The two sick days give 2 * 8 = 16.
    EXPECT_DOUBLE_EQ(list.vacationhours(), 4 + 2 + 8);
    EXPECT_DOUBLE_EQ(list.sickhours(), 16);
}

TEST_P(WTWorktimeTotalsRead, ErrorsAndWarningsAreCountedAndIgnoringLeavesTheListAsRead) {
    // 15 not stamped out and 16 not stamped at all are errors, 0 core time start is a warning, 14 holiday is
    // information.
    Day(kUser, kMarch2, 8, 8, 0, kEmpty, "15");
    // Codes are separated by semicolons, and one day can count on both sides: this one adds one
    // error and one warning.
    Day(kUser, kMarch2 + 1, 8, 8, 0, kEmpty, "0;16");
    Day(kUser, kMarch2 + 2, 8, 8, 0, kEmpty, "0");
    Day(kUser, kMarch2 + 3, 8, 8, 0, kEmpty, "14");
    // The empty part and the "x" are skipped, so the day counts as one error for its 15.
    Day(kUser, kMarch2 + 4, 8, 8, 0, kEmpty, "15;;x");
    const std::string ignored = Day(kUser, kMarch2 + 7, 8, 8, 0, kEmpty, "16");
    // The date of ignoring takes the day out of the count, although its code 16 is still stored.
    Exec("update worktimetotals set date_ignore_errors = {dt 2026-04-01 00:00:00} where worktimetotal_nr = :nr",
         P(ignored));
    TWTWorktimeTotals list;
    ASSERT_TRUE(list.ReadFromDatabase(A(), kUser, 2026, 3, {}));
    // Three days count as errors: those with "15", "0;16" and "15;;x". The two warnings come from
    // "0;16" and "0".
    EXPECT_EQ(list.ErrorCount(), 3);
    EXPECT_EQ(list.WarningCount(), 2);
    // Returns how many days were marked. The day with only a warning, the one with only
    // information and the one ignored before are not among them.
    EXPECT_EQ(list.IgnoreAllErrors(A(), fActing), 3);
    EXPECT_EQ(list.ErrorCount(), 3) << "the list keeps its values until the next read";
    EXPECT_EQ(Count("select count(*) from worktimetotals where ignoredby_nr = :nr", P(kSupervisor)), 3);
    ASSERT_TRUE(list.ReadFromDatabase(A(), kUser, 2026, 3, {}));
    EXPECT_EQ(list.ErrorCount(), 0);
    // After the new read no error is left to ignore, so a second run has nothing to mark.
    EXPECT_EQ(list.IgnoreAllErrors(A(), fActing), 0);
}

class WTPeriodTotals : public WTTotals {};

// On a plain absence the target goes to its own kind and the overtime goes to the actual hours: 8
// - 5 = 3 for the other absence, which is exactly what was worked, and 8 + 2 = 10 for the
// vacation. Training counts its hours as other absence, but no more than the target: 5 of 8 gives
// 5, and 10 of 8 gives 8 with 2 left as overtime. Work on a Saturday without a target shows only
// in the overtime.
TEST_P(WTPeriodTotals, DaysAddTheirHoursByKind) {
    const struct {
        const char* Name;
        TDateTime Day;
        std::string Absence;
        double Target, Actual, Overtime;
        double Actualhours, Other, Vacation, Targethours, Overtimehours;
    } cases[] = {
        {"saturday", EncodeDate(2026, 3, 7), kEmpty, 0, 3, 3, 0, 0, 0, 0, 3},
        {"training below target", EncodeDate(2026, 3, 2), kTraining, 8, 5, -3, 0, 5, 0, 8, -3},
        {"training above target", EncodeDate(2026, 3, 2), kTraining, 8, 10, 2, 0, 8, 0, 8, 2},
        {"vacation with overtime", EncodeDate(2026, 3, 2), kVacation, 8, 2, 2, 2, 0, 8, 8, 2},
        {"other absence", EncodeDate(2026, 3, 2), kOtherType, 8, 3, -5, -5, 8, 0, 8, -5},
        {"work day", EncodeDate(2026, 3, 2), kEmpty, 8, 9, 1, 9, 0, 0, 8, 1},
    };
    for (const auto& c : cases) {
        // Most of the cases use the same Monday, so the days of the previous case have to go
        // first.
        Exec("delete from worktimetotals");
        Day(kUser, c.Day, c.Actual, c.Target, c.Overtime, c.Absence);
        TWTWorktimeTotals list;
        ASSERT_TRUE(list.ReadFromDatabase(A(), kUser, 2026, 3, {}));
        TWTMonthTotal t;
        ASSERT_TRUE(list.CalculateMonthTotal(&t, kUser, 2026, 3));
        EXPECT_DOUBLE_EQ(t.actualhours, c.Actualhours) << c.Name;
        EXPECT_DOUBLE_EQ(t.otherabsenceshours, c.Other) << c.Name;
        EXPECT_DOUBLE_EQ(t.vacationhours, c.Vacation) << c.Name;
        EXPECT_DOUBLE_EQ(t.targethours, c.Targethours) << c.Name;
        EXPECT_DOUBLE_EQ(t.overtimehours, c.Overtimehours) << c.Name;
        // The total is the sum of the three kinds and leaves the overtime out, so the Saturday has
        // 0 here in spite of its 3 hours.
        EXPECT_DOUBLE_EQ(t.actualtotalhours, c.Actualhours + c.Other + c.Vacation) << c.Name;
        EXPECT_EQ(t.year, 2026);
        EXPECT_EQ(t.month, 3);
        EXPECT_EQ(t.date_end, EncodeDate(2026, 3, 31));
    }
}

// Two days should count and two should not, and those two carry an overtime of 4 and 5. If either
// slipped in, the expected sum of 1 - 2 = -1 would no longer come out.
TEST_P(WTPeriodTotals, UsersRangesAndYears) {
    Day(kUser, EncodeDate(2026, 3, 2), 9, 8, 1);
    Day(kUser2, EncodeDate(2026, 3, 2), 6, 8, -2);
    Day(kNoEmployment, EncodeDate(2026, 3, 2), 8, 8, 4);
    const std::string unknownWeek = Day(kUser, EncodeDate(2026, 3, 3), 8, 8, 5);
    // Points the day to a week model that does not exist, which is enough to leave it out of the
    // totals.
    Exec("update worktimetotals set workmodelweek_nr = :nr where worktimetotal_nr = '" + unknownWeek + "'", P(Id(999)));
    TWTWorktimeTotals list;
    ASSERT_TRUE(list.ReadFromDatabase(A(), "", 2026, 3, {}));
    TWTMonthTotal both;
    ASSERT_TRUE(list.CalculateDateRangeTotal(&both, kUser + ";" + kUser2 + ";" + kNoEmployment, EncodeDate(2026, 3, 1),
                                             EncodeDate(2026, 3, 31)));
    EXPECT_DOUBLE_EQ(both.targethours, 16) << "no employment and an unknown week model are left out";
    EXPECT_DOUBLE_EQ(both.overtimehours, -1);
    EXPECT_DOUBLE_EQ(both.actualhours, 15);
    // Starts the second run with an object that is already filled. The calculation must clear its
    // values first, otherwise the actual hours would go from 15 to 30.
    TWTMonthTotal again = both;
    ASSERT_TRUE(list.CalculateDateRangeTotal(&again, kUser + ";" + kUser2 + ";" + kNoEmployment, EncodeDate(2026, 3, 1),
                                             EncodeDate(2026, 3, 31)));
    EXPECT_DOUBLE_EQ(again.actualhours, both.actualhours) << "a second run gives the same values";
    EXPECT_DOUBLE_EQ(again.targethours, both.targethours);
    TWTMonthTotal none;
    // No user means no days here, whereas an empty user in ReadFromDatabase means every user.
    ASSERT_TRUE(list.CalculateDateRangeTotal(&none, "", EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 31)));
    EXPECT_DOUBLE_EQ(none.targethours, 0);
    // Without an object to fill, the call still has to return true.
    EXPECT_TRUE(list.CalculateDateRangeTotal(nullptr, kUser, EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 31)));

    // The year is built from the days already in the list, and only March was read. All twelve
    // months get an entry even so, with January at index 0, and eleven of them stay at zero.
    ASSERT_TRUE(list.CalculateYearTotal(kUser, 2026));
    ASSERT_EQ(list.MonthTotals.size(), 12u);
    int zero = 0;
    for (const auto& m : list.MonthTotals) zero += m->targethours == 0 ? 1 : 0;
    EXPECT_EQ(zero, 11);
    // Of the two March days of this user only the one with a known week model counts, so the
    // target is 8 and not 16.
    EXPECT_DOUBLE_EQ(list.MonthTotals[2]->targethours, 8);
    EXPECT_EQ(list.MonthTotals[2]->month, 3);
    EXPECT_FALSE(list.YearEndClosingCalculate(kUser, 2026));
}

// Each suite with parameters needs its own line here, since the tests of a suite that is not
// instantiated do not run.
INSTANTIATE_TEST_SUITE_P(Kinds, WTWorktimeTotalsRead, ::testing::Values(hldbSQLite), KindLabel);
INSTANTIATE_TEST_SUITE_P(Kinds, WTPeriodTotals, ::testing::Values(hldbSQLite), KindLabel);

} // namespace hl::test::wttotals
