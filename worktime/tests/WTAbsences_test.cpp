// labels: sqlite
// Absences on SQLite: blocks, setting, changing and clearing a day with the remaining-vacation check and its
// follow-ups in the daily total and the vacation account.
#include "worktime/WTAbsences.h"
#include "worktime/WTAbsencetypes.h"
#include "worktime/WTVacationAccounts.h"
#include "worktime/tests/WTTotalsFixture.h"

namespace hl::test::wttotals {

// Each test writes an absence through the worktime functions and then reads the tables back, to
// see that the day, its daily total and the vacation account of its year agree. The fixture adds
// the absence types to the base data and fixes the acting user and the employee, so a test passes
// only type, day and block. Accounts are not part of the setup: a test creates one before it sets
// vacation it expects to be granted. Absence days are cancelled by filling storniert, not removed,
// so the helpers that look for current rows filter on it.
class WTAbsences : public WTTotals {
protected:
    void SetUp() override {
        WTTotals::SetUp();
        // A skip or fatal failure in the base only ends the base's own SetUp, so without this test
        // the inserts would still run on a fixture that isn't ready.
        if (IsSkipped() || HasFatalFailure()) return;
        InsertAbsenceTypes();
    }
    // The user's days account of the year with the days left (entitlement).
    std::string DaysAccount(int year, double days, int type = wtvaDays, double hours = 0) {
        const std::string nr = CreateGUIDString();
        // Entitlement and rest start out equal, as if nothing had been taken; a later
        // recalculation brings the rest down by the days set.
        Insert("vacationaccounts",
               {V("vacationaccount_nr", nr), V("user_nr", kUser), I("year", year), I("accounttype", type),
                N("daysentitlement", days), N("daysleft", days), N("hoursentitlement", hours), N("hoursleft", hours)});
        return nr;
    }
    // Returns the key of the day written, changed or cleared, and an empty string when nothing was
    // written or the vacation was refused. An empty type clears the day.
    std::string Set(const std::string& type, TDateTime day, const std::string& block = "") {
        return SetAbsenceForDateRange(A(), fActing, kUser, type, block, day);
    }
    std::string LiveDay(TDateTime day) {
        THLDBParams p = P(kUser);
        p.SetDateTime("day", day);
        return Text(
            "select absenceday_nr from absencedays where user_nr = :nr and itemdate = :day and storniert is null", p);
    }
    int LiveDays() { return Count("select count(*) from absencedays where storniert is null"); }
    // The time range has no upper end, so the answer belongs to the given day only while no later
    // day of the user has a live total.
    std::string TotalType(TDateTime day) {
        THLDBParams p = P(kUser);
        p.SetDateTime("day", day);
        return Text("select absencetype_nr from worktimetotals where user_nr = :nr and fromtime >= :day and "
                    "storniert is null",
                    p);
    }
    // A real Monday, so that fMonday + 1 is a working day as well.
    const TDateTime fMonday = EncodeDate(2026, 3, 2);
};

TEST_P(WTAbsences, SettingChangingAndClearingADay) {
    EXPECT_EQ(Set("", fMonday), "") << "clearing a day without absence writes nothing";
    const std::string sick = Set(kSick, fMonday, Id(601));
    ASSERT_FALSE(sick.empty());
    EXPECT_EQ(GetAbsencetypeNrOfDay(A(), kUser, fMonday), kSick);
    EXPECT_EQ(TotalType(fMonday), kSick) << "the daily total was computed with the type";
    EXPECT_EQ(Text("select creator_nr from absencedays where absenceday_nr = :nr", P(sick)), kSupervisor);

    // Both years need their account before the vacation types are set below.
    DaysAccount(2025, 10);
    DaysAccount(2026, 10);
    const TDateTime lastYear = EncodeDate(2025, 3, 3);
    const std::string old = Set(kSick, lastYear);
    EXPECT_EQ(Set(kVacation, lastYear), old) << "another year: changed in place without a check";

    const std::string changed = Set(kVacationHalf, fMonday);
    EXPECT_EQ(changed, sick) << "a change keeps the key";
    // The change passed no block, yet the day keeps the one it was created with.
    EXPECT_EQ(Text("select absenceblock_nr from absencedays where absenceday_nr = :nr", P(sick)), Id(601));
    EXPECT_EQ(TotalType(fMonday), kVacationHalf);

    EXPECT_EQ(Set("", fMonday), sick);
    EXPECT_EQ(GetAbsencetypeNrOfDay(A(), kUser, fMonday), "");
    // Clearing leaves a live total behind, now carrying kEmpty as its type.
    EXPECT_EQ(TotalType(fMonday), kEmpty);
    EXPECT_EQ(GetAbsencetypeNrOfDay(A(), kUser, 0), "");
    EXPECT_EQ(SetAbsenceForDateRange(A(), fActing, "", kSick, "", fMonday), "");
}

TEST_P(WTAbsences, TheVacationLeftDecidesAndARefusalKeepsTheOldDay) {
    // No account: a days account of 0 days left.
    EXPECT_EQ(Set(kVacation, fMonday), "");
    EXPECT_EQ(fDialogs->Shown.back(), "Keine Urlaubstage mehr|Sie haben nicht mehr genug freien Urlaub übrig um 1,0 "
                                      "zu nehmen.\r\n\r\nVorhandener Urlaub: 0,0");
    const std::string account = DaysAccount(2026, 1.5);
    const std::string first = Set(kVacation, fMonday);
    ASSERT_FALSE(first.empty());
    // 1.5 days less one full day leaves 0.5, which is just enough for the half day that follows.
    EXPECT_DOUBLE_EQ(Hours("vacationaccounts", "vacationaccount_nr", account, "daysleft"), 0.5)
        << "the account is recalculated";
    const std::string half = Set(kVacationHalf, fMonday + 1);
    ASSERT_FALSE(half.empty()) << "half a day fits into 0.5 days";
    EXPECT_DOUBLE_EQ(Hours("vacationaccounts", "vacationaccount_nr", account, "daysleft"), 0);

    // Replacing the half day by a full day is refused: the half day stays as it was.
    fDialogs->Shown.clear();
    EXPECT_EQ(Set(kVacation, fMonday + 1), "");
    // Comparing the whole list, emptied before the call, also proves that exactly one message
    // appeared. Even with the half day given back, only 0.5 would be free against the 1.0 needed.
    EXPECT_EQ(fDialogs->Shown, std::vector<std::string>{"Keine Urlaubstage mehr|Sie haben nicht mehr genug freien "
                                                        "Urlaub übrig um 1,0 zu nehmen.\r\n\r\nVorhandener Urlaub: "
                                                        "0,0"});
    EXPECT_EQ(LiveDay(fMonday + 1), half);
    EXPECT_EQ(GetAbsencetypeNrOfDay(A(), kUser, fMonday + 1), kVacationHalf);
    EXPECT_EQ(TotalType(fMonday + 1), kVacationHalf);

    // With room, a vacation day on a vacation day is released and written anew.
    Exec("update vacationaccounts set daysentitlement = 5");
    // The update touched only the entitlement; the rest has to be derived again, 5 less the 1.5
    // taken, before the next check can pass.
    RecalcVacationAccount(A(), account);
    const std::string replaced = Set(kVacation, fMonday + 1);
    ASSERT_FALSE(replaced.empty());
    // Unlike the change from sick to vacation, this gives a new key, and the old row stays as
    // cancelled.
    EXPECT_NE(replaced, half);
    EXPECT_EQ(Count("select count(*) from absencedays where absenceday_nr = :nr and storniert is not null", P(half)),
              1);
    EXPECT_TRUE(IsFullVacationDay(A(), kUser, fMonday + 1));
}

TEST_P(WTAbsences, AnHoursAccountNeedsTheDayModelsHours) {
    // The account has 6 hours and no days: a full day needs 8 and is refused, half a day needs 4
    // and fits.
    DaysAccount(2026, 0, wtvaHours, 6);
    fDialogs->Shown.clear();
    EXPECT_EQ(Set(kVacation, fMonday), "");
    EXPECT_EQ(fDialogs->Shown.back(), "Keine Urlaubsstunden mehr|Sie haben nicht mehr genug freien Urlaub übrig um "
                                      "8,0 Stunden zu nehmen.\r\n\r\nVorhandener Urlaub: 6,0 Stunden");
    EXPECT_FALSE(Set(kVacationHalf, fMonday).empty()) << "4 hours fit";
    // A user without employment needs 0 hours.
    Exec("update vacationaccounts set user_nr = :nr", P(kNoEmployment));
    // Called directly because Set always uses kUser. The account was moved to this user first.
    EXPECT_FALSE(SetAbsenceForDateRange(A(), fActing, kNoEmployment, kVacation, "", fMonday).empty());
}

TEST_P(WTAbsences, BlocksAndTheirDaysAreDeletedWithTheAccountsOfTheirYears) {
    const std::string block = InsertAbsenceBlock(A(), fActing, kUser, "", "", fMonday, fMonday + 1, true);
    ASSERT_FALSE(block.empty());
    EXPECT_EQ(Text("select absencetype_nr from absenceblocks where absenceblock_nr = :nr", P(block)), kEmpty);
    EXPECT_EQ(InsertAbsenceBlock(A(), fActing, "", kSick, "", fMonday, fMonday, false), "");
    // A key handed in is used for the block instead of a new one.
    EXPECT_EQ(InsertAbsenceBlock(A(), fActing, kUser, kSick, Id(602), fMonday, fMonday, false), Id(602));

    // A block of last year's vacation: deleting it gives last year's account its days back.
    const std::string lastYear = DaysAccount(2025, 10);
    const std::string lastBlock =
        InsertAbsenceBlock(A(), fActing, kUser, kVacation, "", EncodeDate(2025, 3, 3), EncodeDate(2025, 3, 4), false);
    // The block row brings no days with it; each is set separately and linked by the block's key.
    for (const TDateTime day : {EncodeDate(2025, 3, 3), EncodeDate(2025, 3, 4)})
        ASSERT_FALSE(Set(kVacation, day, lastBlock).empty());
    // Two full days taken from 10.
    EXPECT_DOUBLE_EQ(Hours("vacationaccounts", "vacationaccount_nr", lastYear, "daysleft"), 8);
    ASSERT_TRUE(DeleteAbsenceBlock(A(), fActing, lastBlock));
    EXPECT_EQ(Count("select count(*) from worktimetotals where vacationhours > 0"), 0) << "the totals are recomputed";
    EXPECT_EQ(LiveDays(), 0);
    // Counted without a storniert filter: the block row is really gone, whereas its days are only
    // checked for not being live.
    EXPECT_EQ(Count("select count(*) from absenceblocks where absenceblock_nr = :nr", P(lastBlock)), 0);
    EXPECT_DOUBLE_EQ(Hours("vacationaccounts", "vacationaccount_nr", lastYear, "daysleft"), 10);
    EXPECT_FALSE(DeleteAbsenceBlock(A(), fActing, lastBlock)) << "gone already";
    EXPECT_FALSE(DeleteAbsenceDaysOfBlock(A(), fActing, ""));
    // Having no days to delete counts as success; only the empty key above is refused.
    EXPECT_TRUE(DeleteAbsenceDaysOfBlock(A(), fActing, block)) << "a block without days";
}

TEST_P(WTAbsences, CancellingADayRecomputesItsTotal) {
    const std::string sick = Set(kSick, fMonday);
    ASSERT_TRUE(CancelAbsenceDay(A(), fActing, sick));
    EXPECT_EQ(TotalType(fMonday), kEmpty);
    EXPECT_FALSE(CancelAbsenceDay(A(), fActing, sick)) << "cancelled already";
    EXPECT_FALSE(CancelAbsenceDay(A(), fActing, ""));
    // The cancelled row still tells user and day, so its total can be recomputed; an unknown key
    // gives nothing to work from.
    EXPECT_TRUE(RecalcDayOfAbsenceDay(A(), fActing, sick));
    EXPECT_FALSE(RecalcDayOfAbsenceDay(A(), fActing, Id(777)));
}

// Without an instantiation the parameterized tests above would not run for any database kind.
INSTANTIATE_TEST_SUITE_P(Kinds, WTAbsences, ::testing::Values(hldbSQLite), KindLabel);

} // namespace hl::test::wttotals
