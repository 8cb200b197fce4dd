// labels: sqlite
// Overtime accounts and bookings on SQLite: one active account per user and type, bookings and their comments,
// cancelling a booking (also the booking of a closed month), recomputing, and the open overtime.
#include "worktime/tests/WTTotalsFixture.h"

namespace hl::test::wttotals {

class WTOvertimeAccounts : public WTTotals {
protected:
    // Books hours for March 2026. The end is passed as 31 March 12:00, not midnight, so that a
    // test can see whether the time of day is dropped on storing. The result is the key of the new
    // booking, or an empty string when the booking is refused.
    std::string Book(const std::string& account, double hours, const std::string& comment = "") {
        return WTInsertOvertimeBooking(A(), fActing, account, comment, EncodeDate(2026, 3, 1),
                                       At(EncodeDate(2026, 3, 31), 12), hours);
    }
};

TEST_P(WTOvertimeAccounts, OneActiveAccountPerUserAndType) {
    const std::string account = WTCreateOvertimeAccount(A(), kUser, wtotOvertime);
    ASSERT_FALSE(account.empty());
    // A refusal is an empty key, not an exception. The account type is part of the rule, so the
    // same user still gets a second account for wtotGleitzeit.
    EXPECT_EQ(WTCreateOvertimeAccount(A(), kUser, wtotOvertime), "");
    const std::string flexi = WTCreateOvertimeAccount(A(), kUser, wtotGleitzeit);
    EXPECT_FALSE(flexi.empty());
    EXPECT_NE(flexi, account);
    for (const std::string& user : {std::string(), kEmpty}) EXPECT_EQ(WTCreateOvertimeAccount(A(), user, 0), "");
    EXPECT_EQ(WTGetOvertimeAccountNr(A(), kUser, wtotOvertime), account);
    EXPECT_EQ(WTGetOvertimeAccountNr(A(), kUser2, wtotOvertime), "");
    EXPECT_TRUE(WTIsUserOvertimeAccount(A(), kUser, wtotOvertime, account));
    EXPECT_FALSE(WTIsUserOvertimeAccount(A(), kUser, wtotGleitzeit, account));
    EXPECT_FALSE(WTIsUserOvertimeAccount(A(), "", wtotOvertime, account));
    // The cancellation is written straight to the row, which stays in the table. From here on the
    // account no longer counts as the user's, and its place is free for a new one of the same
    // type.
    Exec("update overtimeaccounts set storniert = :now where overtimeaccount_nr = :nr", P(account));
    EXPECT_FALSE(WTIsUserOvertimeAccount(A(), kUser, wtotOvertime, account)) << "a cancelled account";
    EXPECT_DOUBLE_EQ(AccountHours(kUser), 0);
    EXPECT_FALSE(WTCreateOvertimeAccount(A(), kUser, wtotOvertime).empty()) << "a new one after cancelling";
}

TEST_P(WTOvertimeAccounts, BookingsMoveTheTotal) {
    const std::string account = WTCreateOvertimeAccount(A(), kUser, wtotOvertime);
    EXPECT_EQ(Book(account, 0), "") << "0 hours are not booked";
    EXPECT_EQ(Book("", 3), "");
    EXPECT_EQ(Book(kEmpty, 3), "");
    EXPECT_EQ(Book(Id(777), 3), "") << "no such account";
    EXPECT_EQ(Count("select count(*) from overtimes"), 0) << "a booking without its account is rolled back";

    // The quotes, the semicolon and the dashes would end or change a statement the text was pasted
    // into. It comes back unchanged because it is bound as a value.
    const std::string comment = "Nachtrag für 'März'; \"Inventur\" -- ok";
    const std::string four = Book(account, 4, comment);
    ASSERT_FALSE(four.empty());
    EXPECT_EQ(Text("select comment from overtimes where overtime_nr = :nr", P(four)), comment);
    EXPECT_EQ(Count("select count(*) from overtimes where date_end = {dt 2026-03-31 00:00:00}"), 1)
        << "the date part only";
    // The overload without a comment stores an empty one. Its 6 hours and the 4 before make the 10
    // expected below.
    const std::string six =
        WTInsertOvertimeBooking(A(), fActing, account, EncodeDate(2026, 4, 1), EncodeDate(2026, 4, 30), 6);
    ASSERT_FALSE(six.empty());
    EXPECT_EQ(Text("select comment from overtimes where overtime_nr = :nr", P(six)), "");
    EXPECT_DOUBLE_EQ(AccountHours(kUser), 10);
    // Negative hours are booked like positive ones: 10 - 3.5 = 6.5.
    const std::string minus = Book(account, -3.5);
    EXPECT_DOUBLE_EQ(AccountHours(kUser), 6.5);

    SetToday(2026, 4, 20);
    // A cancelled booking leaves the total whatever its sign: 6.5 - 4 + 3.5 = 6.
    ASSERT_TRUE(WTCancelOvertimeBooking(A(), fActing, four));
    ASSERT_TRUE(WTCancelOvertimeBooking(A(), fActing, minus));
    EXPECT_DOUBLE_EQ(AccountHours(kUser), 6);
    EXPECT_EQ(Count("select count(*) from overtimeaccounts where date_lastbooked = {dt 2026-04-20 10:00:00}"), 1);
    EXPECT_EQ(Text("select storniertvon_nr from overtimes where overtime_nr = :nr", P(four)), kSupervisor);
    EXPECT_FALSE(WTCancelOvertimeBooking(A(), fActing, four)) << "cancelled already";
    EXPECT_FALSE(WTCancelOvertimeBooking(A(), fActing, Id(777)));

    // The stored total is spoilt on purpose. Recomputing has to come back to 6 from the bookings,
    // of which the 4 and the -3.5 are cancelled by now.
    Exec("update overtimeaccounts set totalhours = 99");
    ASSERT_TRUE(RecalcOvertimeAccountTotal(A(), account));
    EXPECT_DOUBLE_EQ(AccountHours(kUser), 6);
    EXPECT_FALSE(RecalcOvertimeAccountTotal(A(), ""));
    EXPECT_FALSE(RecalcOvertimeAccountTotal(A(), Id(777)));
}

TEST_P(WTOvertimeAccounts, CancellingTheBookingOfAClosedMonthOpensTheMonthAgain) {
    const std::string day = Day(kUser, EncodeDate(2026, 3, 2), 11, 8, 3);
    TWTWorktimeTotals list;
    // Closing March books the day's surplus, 11 - 8 = 3 hours, and the request keeps the key of
    // that booking.
    ASSERT_TRUE(list.MonthtotalRequestAccountTimes(A(), fActing, fSys, nullptr, kUser, 2026, 3, false));
    const std::string request = list.MonthtotalRequestGet_Nr(A(), kUser, 2026, 3);
    const std::string booking = RequestColumn(request, "overtime_nr");
    ASSERT_FALSE(booking.empty());
    EXPECT_DOUBLE_EQ(AccountHours(kUser), 3);
    // Cancelling this booking also takes back the request and frees the day from it, so the month
    // can be accounted anew.
    ASSERT_TRUE(WTCancelOvertimeBooking(A(), fActing, booking));
    EXPECT_EQ(LiveRequests(kUser), 0);
    EXPECT_EQ(DayRequest(day), kEmpty);
    EXPECT_DOUBLE_EQ(AccountHours(kUser), 0);
}

TEST_P(WTOvertimeAccounts, OpenOvertimeCountsTheDaysNotAccounted) {
    // Today is 15 April 2026.
    const std::string accounted = Request(kUser, 2026, 2, 3, true, true, true, false);
    // This day hangs on the February request, so its 2 hours are already accounted and February
    // yields 0.
    Day(kUser, EncodeDate(2026, 2, 2), 10, 8, 2, kEmpty, "", accounted);
    Day(kUser, EncodeDate(2026, 3, 2), 9, 8, 1);
    const std::string overMidnight = Day(kUser, EncodeDate(2026, 3, 31), 8, 8, 0.5);
    // This day starts in March and ends in April. Its 0.5 hours are part of the 1.75 for the year,
    // but of neither the 1 for March nor the 0.25 for April.
    Exec("update worktimetotals set tilltime = {dt 2026-04-01 06:00:00} where worktimetotal_nr = :nr", P(overMidnight));
    Day(kUser, EncodeDate(2026, 4, 14), 8.25, 8, 0.25);
    Day(kUser, EncodeDate(2026, 4, 15), 12, 8, 4);
    Day(kUser2, EncodeDate(2026, 3, 2), 20, 8, 12);
    // Zero stands for no limit, on the month alone or on year and month. The 1.75 is 1 + 0.5 +
    // 0.25; today's 4 hours and the 12 of the other user stay out.
    const struct {
        int Year, Month;
        double Expected;
    } cases[] = {{0, 0, 1.75}, {2026, 0, 1.75}, {2026, 3, 1}, {2026, 4, 0.25}, {2026, 2, 0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(WTGetOpenOvertimeHoursOfMonth(A(), kUser, c.Year, c.Month), c.Expected)
            << c.Year << "/" << c.Month;
    EXPECT_DOUBLE_EQ(WTGetOpenOvertimeHoursOfMonth(A(), "", 0, 0), 0);
    EXPECT_DOUBLE_EQ(WTGetOpenOvertimeHours(A(), kUser), 1.75) << "up to yesterday";
    EXPECT_DOUBLE_EQ(WTGetOpenOvertimeHours(A(), Id(777)), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WTOvertimeAccounts, ::testing::Values(hldbSQLite), KindLabel);

} // namespace hl::test::wttotals
