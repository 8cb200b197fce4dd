// labels: sqlite
// Accounting a month on SQLite: compensation, monthly cap, booking and linking, the read filter of the workflow,
// the refusals, the rollback of a failed closing, the period choices and the batch run, and undoing a closing.
#include "worktime/tests/WTTotalsFixture.h"

namespace hl::test::wttotals {

namespace {

// A Monday. Adding a whole number moves on by days, so kMarch2 + 1 is 3 March and still falls in
// the month being closed.
const TDateTime kMarch2 = EncodeDate(2026, 3, 2);

} // namespace

// Puts days, stamps and requests into the database, runs a closing for a user and month, and reads
// the rows back to see what was booked and linked. The refusals are told from the successes by the
// return value, the aborted flag and the dialogs recorded in fDialogs, whose Answers are set
// before a call that asks.
class WTMonthEndClosing : public WTTotals {
protected:
    // Lets one test run several closings of the same user and month. Without it Booking() and the
    // request lookup would meet the rows of the closing before.
    void Reset() {
        for (const char* table : {"worktimetotals", "worktimestamps", "overtimes", "overtimeaccounts"})
            Exec(std::string("delete from ") + table);
        // The row numbered with the empty guid has to stay: days and stamps that belong to no
        // request carry that number.
        Exec("delete from monthtotalrequests where monthtotalrequest_nr <> :emptyguid");
    }
    // One March day of the user with the overtime, and a stamp.
    std::string MarchDay(double overtime, const std::string& user = kUser) {
        // Worked hours are the target of 8 plus the overtime, so the three figures agree: -6 gives
        // 2 worked hours, 12.5 gives 20.5.
        const std::string day = Day(user, kMarch2, 8 + overtime, 8, overtime);
        // Holds the stamp of the latest call only; a second MarchDay overwrites it.
        fStamp = StampOf(user, day, At(kMarch2, 8));
        return day;
    }
    // Uses a fresh list for each call, so no days read by an earlier closing are carried over. The
    // return value says whether the month was accounted, while aborted reports separately that the
    // run was stopped; a month can fail with aborted false.
    bool Account(int year, int month, bool& aborted, bool ask = false, const std::string& user = kUser) {
        TWTWorktimeTotals list;
        return list.MonthtotalRequestAccountTimes(A(), fActing, fSys, nullptr, user, year, month, aborted, ask);
    }
    // Gives the number of the live booking, or an empty string if there is none. It does not
    // filter by user, so it suits tests that have at most one live booking.
    std::string Booking() { return Text("select overtime_nr from overtimes where storniert is null"); }
    std::string fStamp;
};

// Compensation comes off first and the monthly cap is applied to the rest. For 30.5 hours with
// 0.25 compensated, 30.25 remain, the cap of 20 cuts 10.25, and 20 are booked.
TEST_P(WTMonthEndClosing, TheOvertimeIsCompensatedCappedAndBooked) {
    const struct {
        const char* Name;
        // Compensated reduces positive overtime down to zero at the lowest: 8 less 10 books 0, not
        // -2. Negative overtime passes through unchanged, so -6 stays -6.
        double Overtime, Compensated, Cut;
        // Cut takes effect here only with wtcmMonthly; with wtcmQuarterly the 30 hours are booked
        // in full although Cut is 20.
        int Mode;
        double Booked;
        // The exact text stored with the booking. It is empty unless the cap removed hours;
        // compensation alone leaves no comment.
        const char* Comment;
    } cases[] = {
        {"compensated", 12.5, 10, 0, wtcmOff, 2.5, ""},
        {"compensated to zero", 8, 10, 0, wtcmOff, 0, ""},
        {"capped monthly", 30, 0, 20, wtcmMonthly, 20,
         "Die tatsächlichen Überstunden von 30,00 wurden bei 20,00 um 10,00 gekappt."},
        {"capped after compensation", 30.5, 0.25, 20, wtcmMonthly, 20,
         "Die tatsächlichen Überstunden von 30,25 wurden bei 20,00 um 10,25 gekappt."},
        {"quarterly cap not here", 30, 0, 20, wtcmQuarterly, 30, ""},
        {"negative", -6, 10, 20, wtcmMonthly, -6, ""},
        {"zero", 0, 0, 0, wtcmOff, 0, ""},
    };
    for (const auto& c : cases) {
        Reset();
        SetRule(c.Compensated, c.Cut, c.Mode);
        const std::string day = MarchDay(c.Overtime);
        // Starts as true so that the check below proves the call itself sets it to false.
        bool aborted = true;
        ASSERT_TRUE(Account(2026, 3, aborted)) << c.Name;
        EXPECT_FALSE(aborted);
        TWTWorktimeTotals list;
        const std::string request = list.MonthtotalRequestGet_Nr(A(), kUser, 2026, 3);
        ASSERT_FALSE(request.empty()) << c.Name;
        EXPECT_EQ(RequestColumn(request, "approvalstate"), "3") << c.Name;
        EXPECT_EQ(RequestColumn(request, "accountedby_nr"), kSupervisor);
        // The request stores the hours after compensation and cap, the same figure as the booking
        // and the account.
        EXPECT_DOUBLE_EQ(Hours("monthtotalrequests", "monthtotalrequest_nr", request, "overtimehours"), c.Booked)
            << c.Name;
        // Closing links both the day and its stamp to the request; undoing relies on the same
        // links.
        EXPECT_EQ(DayRequest(day), request) << c.Name;
        EXPECT_EQ(StampRequest(fStamp), request) << c.Name;
        EXPECT_DOUBLE_EQ(AccountHours(kUser), c.Booked) << c.Name;
        const std::string booking = Booking();
        // Checked before the zero case leaves the loop: without a booking both sides must be
        // empty.
        EXPECT_EQ(RequestColumn(request, "overtime_nr"), booking) << c.Name;
        if (c.Booked == 0) {
            EXPECT_EQ(booking, "") << c.Name << ": no booking of 0 hours";
            continue;
        }
        EXPECT_DOUBLE_EQ(Hours("overtimes", "overtime_nr", booking, "totalhours"), c.Booked) << c.Name;
        EXPECT_EQ(Text("select comment from overtimes where overtime_nr = :nr", P(booking)), c.Comment) << c.Name;
        EXPECT_EQ(Text("select creator_nr from overtimes where overtime_nr = :nr", P(booking)), kSupervisor);
        // The booking spans the whole month, 1 to 31 March, although the only day with hours is
        // the 2nd.
        EXPECT_EQ(Count("select count(*) from overtimes where date_begin = {dt 2026-03-01 00:00:00} and date_end = "
                        "{dt 2026-03-31 00:00:00}"),
                  1)
            << c.Name;
    }
}

// Goes through the refusals one after the other on the same data, so the final counts cover all of
// them together.
TEST_P(WTMonthEndClosing, RefusalsBookNothing) {
    bool aborted = false;
    MarchDay(2);
    // The last day of the month is still too early to close it.
    SetToday(2026, 3, 31);
    EXPECT_FALSE(Account(2026, 3, aborted));
    EXPECT_TRUE(aborted) << "the month end has not come";
    // Moves past the month end, so that the next refusals come from the answer and from the
    // missing days, not from the date.
    SetToday(2026, 4, 15);

    // The question appears only because the next call passes ask as true; No then counts as an
    // abort.
    fDialogs->Answers = {HLDialogIdNo};
    EXPECT_FALSE(Account(2026, 3, aborted, true));
    EXPECT_TRUE(aborted);
    // One day with 8 target and 10 worked hours gives the difference of 2:00 and the count of 1
    // day. Entries in Shown are the title and the text joined by a bar.
    EXPECT_EQ(fDialogs->Shown.back(),
              "Monatsabschluss durchführen - März 2026|Monatsabschluss für \"Erika Muster\" für März 2026 "
              "berechnen?\r\n\r\nSoll: 8:00 Stunden\r\nIst: 10:00 Stunden\r\n+/-: 2:00 Stunden\r\n\r\nWollen Sie die "
              "1 Tage jetzt abschließen und die 2:00 Stunden dem Überstundenkonto gutschreiben?");
    EXPECT_FALSE(Account(2026, 1, aborted)) << "no days";
    EXPECT_TRUE(aborted);

    // Without employment the month total is computed but nothing is booked or marked, and the user is told.
    MarchDay(3, kNoEmployment);
    // Emptied so that the whole list can be compared, which also proves that exactly one message
    // appears.
    fDialogs->Shown.clear();
    EXPECT_FALSE(Account(2026, 3, aborted, false, kNoEmployment));
    // Unlike the refusals above, this one is not an abort: the call returns false but leaves
    // aborted false.
    EXPECT_FALSE(aborted);
    EXPECT_EQ(fDialogs->Shown,
              std::vector<std::string>{"Monatsabschluss nicht möglich|Der Mitarbeiter \"Erika Ohne\" hat im Monat März "
                                       "2026 keine Beschäftigung mit einem Arbeitsmodell. Der Monat wurde nicht "
                                       "abgeschlossen."});
    EXPECT_EQ(Count("select count(*) from overtimeaccounts"), 0) << "the account made for the booking is rolled back";
    EXPECT_EQ(LiveRequests(kNoEmployment), 0);
    EXPECT_EQ(LiveBookings(), 0);
}

// With the workflow on, a day is read for closing only once its request is approved; the automatic
// mode drops that condition.
TEST_P(WTMonthEndClosing, TheWorkflowDecidesWhichDaysAreAccounted) {
    fSys.WTUseApprovementWorkflow = true;
    fSys.WTUserHasToConfirmTimes = true;
    fSys.WTSupervisorHasToApproveTimes = true;
    // State 1 with just the confirmation set: the flags stand for confirmed, approved, accounted
    // and rejected, in that order.
    const std::string confirmed = Request(kUser, 2026, 3, 1, true, false, false, false);
    Day(kUser, kMarch2, 10, 8, 2, kEmpty, "", confirmed);
    bool aborted = false;
    EXPECT_FALSE(Account(2026, 3, aborted)) << "only confirmed: not read";
    EXPECT_TRUE(aborted);
    EXPECT_EQ(LiveBookings(), 0);

    // Approves by statement, so the only changes between the refused and the accepted closing are
    // the approval date and the state.
    Exec("update monthtotalrequests set date_approvedbysupervisor = :now, approvalstate = 2 where "
         "monthtotalrequest_nr = :nr",
         P(confirmed));
    ASSERT_TRUE(Account(2026, 3, aborted));
    EXPECT_EQ(LiveRequests(kUser), 1) << "the approved request is accounted";
    // The closing takes over the existing request and raises it to state 3 instead of making a
    // second one.
    EXPECT_EQ(RequestColumn(confirmed, "approvalstate"), "3");
    EXPECT_EQ(RequestColumn(confirmed, "overtime_nr"), Booking());

    fSys.WTMonthEndClosingMode = wtmecmAuto;
    // This day has no request at all, which the workflow would not accept.
    Day(kUser, kMarch2 + 1, 9, 8, 1);
    ASSERT_TRUE(Account(2026, 3, aborted)) << "automatic closing reads every day not accounted";
    // 2 hours from the first closing plus 1 from the new day. A day already accounted is not
    // booked again, or the sum would be 5.
    EXPECT_DOUBLE_EQ(AccountHours(kUser), 3);
}

// Makes the database refuse the step to state 3 and checks that nothing else of the closing
// survives.
TEST_P(WTMonthEndClosing, AFailedStepLeavesNoBookingWithoutItsRequest) {
    const std::string day = MarchDay(4);
    // Fires only when approvalstate is set to 3, so other writes of the closing can succeed first
    // and have to be rolled back.
    Exec("CREATE TRIGGER refuse_accounting BEFORE UPDATE OF approvalstate ON monthtotalrequests WHEN "
         "NEW.approvalstate = 3 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    bool aborted = true;
    EXPECT_FALSE(Account(2026, 3, aborted));
    ASSERT_FALSE(fDialogs->Shown.empty());
    // Compares only the start of the entry, since the text after the title comes from the database
    // error.
    EXPECT_EQ(fDialogs->Shown.back().rfind("Datenbankfehler|", 0), 0u) << fDialogs->Shown.back();
    EXPECT_EQ(LiveBookings(), 0);
    EXPECT_EQ(Count("select count(*) from overtimeaccounts"), 0);
    EXPECT_EQ(LiveRequests(kUser), 0);
    EXPECT_EQ(DayRequest(day), kEmpty);
    // An open transaction left behind would swallow the statements that follow.
    EXPECT_FALSE(C()->InTransaction());
    Exec("DROP TRIGGER refuse_accounting");
    // The same month closes normally once the trigger is gone, and the account shows 4 hours, with
    // no trace of the failed run.
    ASSERT_TRUE(Account(2026, 3, aborted));
    EXPECT_DOUBLE_EQ(AccountHours(kUser), 4);
}

// Undoing cancels the request and its booking, sets the day and the stamp back to the empty guid,
// and takes the hours off the account again.
TEST_P(WTMonthEndClosing, UndoingAClosingFreesTheMonth) {
    const std::string day = MarchDay(5);
    bool aborted = false;
    ASSERT_TRUE(Account(2026, 3, aborted));
    TWTWorktimeTotals list;
    const std::string request = list.MonthtotalRequestGet_Nr(A(), kUser, 2026, 3);
    const std::string booking = Booking();
    ASSERT_FALSE(booking.empty());
    ASSERT_TRUE(list.MonthEndClosingDelete(A(), fActing, request));
    EXPECT_EQ(LiveRequests(kUser), 0);
    EXPECT_EQ(DayRequest(day), kEmpty);
    EXPECT_EQ(StampRequest(fStamp), kEmpty);
    EXPECT_EQ(LiveBookings(), 0);
    EXPECT_DOUBLE_EQ(AccountHours(kUser), 0);
    EXPECT_FALSE(list.MonthEndClosingDelete(A(), fActing, request)) << "undone already";
    EXPECT_FALSE(WTDeleteMonthEndClosing(A(), fActing, ""));
    // The empty guid is the number of all unlinked days, so it must not pass as a closing that can
    // be undone.
    EXPECT_FALSE(WTDeleteMonthEndClosing(A(), fActing, kEmpty));

    // The month is open again: the days read as not accounted and a new closing makes a new request.
    ASSERT_TRUE(WTHasUnaccountedDays(A(), kUser, 2026, 3));
    ASSERT_TRUE(Account(2026, 3, aborted));
    EXPECT_NE(list.MonthtotalRequestGet_Nr(A(), kUser, 2026, 3), request);

    // A closing without booking.
    Reset();
    // Overtime of 0 makes a request but no booking, so undoing has to work with nothing to cancel
    // in overtimes.
    MarchDay(0);
    ASSERT_TRUE(Account(2026, 3, aborted));
    EXPECT_TRUE(WTDeleteMonthEndClosing(A(), fActing, list.MonthtotalRequestGet_Nr(A(), kUser, 2026, 3)));
    EXPECT_EQ(LiveRequests(kUser), 0);
}

// Month 0 asks for the whole year. 2026 as a year is true because of the March day, although
// February is fully accounted; -1 is no valid month and gives false.
TEST_P(WTMonthEndClosing, UnaccountedDaysOfAMonthOrAYear) {
    const std::string accounted = Request(kUser, 2026, 2, 3, true, true, true, false);
    Day(kUser, EncodeDate(2026, 2, 2), 8, 8, 0, kEmpty, "", accounted);
    // The last day of the month, so the upper end of the range is tested as well.
    Day(kUser, EncodeDate(2026, 3, 31), 8, 8, 0);
    const struct {
        int Year, Month;
        bool Expected;
    } cases[] = {{2026, 3, true},  {2026, 2, false}, {2026, 4, false}, {2026, 0, true},
                 {2025, 0, false}, {1999, 3, false}, {2026, -1, false}};
    for (const auto& c : cases)
        EXPECT_EQ(WTHasUnaccountedDays(A(), kUser, c.Year, c.Month), c.Expected) << c.Year << "/" << c.Month;
    EXPECT_FALSE(WTHasUnaccountedDays(A(), kUser2, 2026, 3));
}

// The month choices count back from the last finished month, the year choices from today's year.
// On 15 January 2025 the current choice is therefore December 2024, while the current year is
// 2025.
TEST_P(WTMonthEndClosing, ThePeriodChoicesNameTheirMonths) {
    SetToday(2025, 1, 15);
    // One bit per choice, in list order: 31 is 1 + 2 + 4 + 8 + 16 and selects all five.
    const std::vector<TWTMonthEndClosingChoice> all = WTMonthEndClosingChoices(31);
    ASSERT_EQ(all.size(), 5u);
    const struct {
        const char* Caption;
        // Month 0 stands for a whole year, and year 0 with month 0 for everything.
        int Year, Month;
    } expected[] = {{"Aktuell (Dezember 2024)", 2024, 12},
                    {"Vormonat (November 2024)", 2024, 11},
                    {"Aktuelles Jahr (2025)", 2025, 0},
                    {"Vorjahr (2024)", 2024, 0},
                    {"Alles", 0, 0}};
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].Caption, expected[i].Caption);
        EXPECT_EQ(all[i].Year, expected[i].Year) << all[i].Caption;
        EXPECT_EQ(all[i].Month, expected[i].Month) << all[i].Caption;
    }
    // Bits 2 and 16 pick the second and the fifth choice, so the last one moves up to index 1.
    const auto some = WTMonthEndClosingChoices(2 | 16);
    ASSERT_EQ(some.size(), 2u);
    EXPECT_EQ(some[1].Caption, "Alles");

    // The first button closes December 2024.
    Exec("update employments set date_start = {dt 2024-01-01 00:00:00}");
    // The employments were changed directly in the database, so the caches are built again before
    // the closing needs them.
    WTCreateCaches();
    Day(kUser, EncodeDate(2024, 12, 2), 9, 8, 1);
    // Buttons are numbered by their place among the offered choices, starting at
    // HLDialogIdFirstCustom.
    fDialogs->Answers = {HLDialogIdFirstCustom + 1};
    EXPECT_FALSE(WTMonthEndClosingDialog(A(), fActing, fSys, nullptr, kUser, 1 | 2)) << "second button: November";
    EXPECT_EQ(fDialogs->Shown[0], "Monat abschließen|Wählen Sie den Zeitraum den Sie abschließen möchten.");
    EXPECT_EQ(fDialogs->Shown.back(), "Keine Zeiten vorhanden|Es konnten keine noch nicht abgeschlossenen Zeiten für "
                                      "den Monat November 2024 gefunden werden.");
    // Two answers are needed now, the period and then the question whether to close it. November
    // had no days, so it never got to the second one.
    fDialogs->Answers = {HLDialogIdFirstCustom, HLDialogIdYes};
    ASSERT_TRUE(WTMonthEndClosingDialog(A(), fActing, fSys, nullptr, kUser, 1 | 2));
    TWTWorktimeTotals list;
    EXPECT_FALSE(list.MonthtotalRequestGet_Nr(A(), kUser, 2024, 12).empty());
    EXPECT_DOUBLE_EQ(AccountHours(kUser), 1);
}

// Year 0 and month 0 run over all open months. With today at 10 May 2026, April is the last that
// can be closed and May stays open.
TEST_P(WTMonthEndClosing, TheBatchRunClosesEveryOpenMonthUpToTheLastOne) {
    SetToday(2026, 5, 10);
    for (const TDateTime day : {EncodeDate(2025, 1, 6), EncodeDate(2025, 2, 3), EncodeDate(2025, 3, 3),
                                EncodeDate(2026, 4, 6), EncodeDate(2026, 5, 4)})
        Day(kUser, day, 9, 8, 1);
    // February 2025 has an error that blocks its closing: the rest of 2025 is skipped, 2026 goes on.
    Exec("update worktimetotals set warningtags = '15' where fromtime < {dt 2025-02-28 00:00:00} and fromtime > "
         "{dt 2025-02-01 00:00:00}");
    // Turns the error in February from something that can be confirmed into something that blocks.
    fSys.WTAccountOnlyWhenNoErrors = true;
    // Returns true although February was blocked, because other months were closed.
    ASSERT_TRUE(WTMonthEndClosingRun(A(), fActing, fSys, nullptr, kUser, 0, 0));
    TWTWorktimeTotals list;
    const struct {
        int Year, Month;
        bool Closed;
    } cases[] = {{2025, 1, true}, {2025, 2, false}, {2025, 3, false}, {2026, 4, true}, {2026, 5, false}};
    for (const auto& c : cases)
        EXPECT_EQ(list.MonthtotalRequestGet_Nr(A(), kUser, c.Year, c.Month).empty(), !c.Closed)
            << c.Year << "/" << c.Month;
    // One hour each from January 2025 and April 2026.
    EXPECT_DOUBLE_EQ(AccountHours(kUser), 2);
    EXPECT_FALSE(WTMonthEndClosingRun(A(), fActing, fSys, nullptr, kUser2, 0, 0)) << "nothing to close";
}

// SQLite only: the trigger with RAISE in the rollback test is written in its dialect.
INSTANTIATE_TEST_SUITE_P(Kinds, WTMonthEndClosing, ::testing::Values(hldbSQLite), KindLabel);

} // namespace hl::test::wttotals
