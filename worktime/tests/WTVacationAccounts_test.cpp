// labels: sqlite
// Vacation accounts on SQLite: the queries and their defaults, days and hours taken, the recalculation, a first
// account from the employment, the year change from the previous account, and the year-change dialogs.
#include "worktime/WTVacationAccounts.h"
#include "worktime/tests/WTTotalsFixture.h"

namespace hl::test::wttotals {

namespace {

// Checks the vacation-account functions against rows written to SQLite and read back column by
// column. A test shapes the employment, puts in accounts or vacation days through the fixture's
// helpers, calls the function and compares days and hours, which stand side by side in one account
// row. The order matters: an employment has to be set before an account is created from it, and
// the rows of an earlier step are deleted before the next creation, because an existing open
// account of the year is updated instead. The prorating test alone works without a database.
const std::string kVacationOther = Id(502);

} // namespace

class WTVacationAccounts : public WTTotals {
protected:
    // Writes an account from which nothing has been taken yet, so what is left is entitlement plus
    // carry-over: 30 and 2.5 days give 32.5. Without closed the closing date stays unset and the
    // account counts as open; with it the account is closed on 2 January of the following year.
    std::string Account(const std::string& user, int year, int type, double de, double dly, double he, double hly,
                        bool closed = false) {
        const std::string nr = CreateGUIDString();
        std::vector<TValue> v = {V("vacationaccount_nr", nr), V("user_nr", user),       I("year", year),
                                 I("accounttype", type),      N("daysentitlement", de), N("dayslastyear", dly),
                                 N("hoursentitlement", he),   N("hourslastyear", hly),  N("daysleft", de + dly),
                                 N("hoursleft", he + hly)};
        if (closed) v.push_back(D("date_closed", EncodeDate(year + 1, 1, 2)));
        Insert("vacationaccounts", v);
        return nr;
    }
    double Column(const std::string& nr, const char* column) {
        return Hours("vacationaccounts", "vacationaccount_nr", nr, column);
    }
    // Day() does not write the vacationhours column, so it is set by a second statement on the
    // same row. The hours are independent of the type, which lets a test pair a vacation type with
    // 0 hours.
    void VacationDay(TDateTime day, const std::string& type, double hours) {
        const std::string nr = Day(kUser, day, 0, 8, 0, type);
        THLDBParams p = P(nr);
        p.Add("h", Variant(hours));
        Exec("update worktimetotals set vacationhours = :h where worktimetotal_nr = :nr", p);
    }
    // Changes the employment row InsertWorld wrote instead of adding one, so the user keeps a
    // single employment. The caches are created anew afterwards, as in SetRule, so that nothing
    // read before the change reaches the call under test.
    void Employment(double days, TDateTime start, const std::string& user = kUser) {
        THLDBParams p = P(user);
        p.Add("d", Variant(days));
        p.SetDateTime("s", start);
        Exec("update employments set vacationdaysentitlement = :d, date_start = :s where user_nr = :nr", p);
        WTCreateCaches();
    }
};

TEST(WTVacationFirstYear, TheEntitlementIsProratedFromTheStartMonth) {
    const struct {
        float Entitlement;
        int Month;
        int Expected;
    } cases[] = {{30, 7, 15}, {25, 3, 21}, {3, 3, 2}, {3, 7, 2}, {30, 1, 30}, {30, 12, 2}, {27, 12, 2}, {0, 5, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(GetVacationDaysFirstYear(c.Entitlement, EncodeDate(2026, c.Month, 1)), c.Expected)
            << c.Entitlement << " from month " << c.Month;
    // A start date of 0 gives no entitlement, whatever the yearly figure.
    EXPECT_EQ(GetVacationDaysFirstYear(30, 0), 0);
}

TEST_P(WTVacationAccounts, QueriesWithAndWithoutAccount) {
    EXPECT_EQ(GetVacationAccountType(A(), kUser, 2026), wtvaDays);
    // Without an account the type falls back to days while the text still speaks of hours.
    EXPECT_EQ(GetVacationLeftText(A(), kUser, 2026, false), "0,0 Stunden");
    EXPECT_EQ(GetVacationLeftText(A(), "", 2026, false), "");
    // Without a user even a request for 0 days is refused.
    EXPECT_FALSE(HasEnoughVacationDays(A(), "", 2026, false, 0));
    EXPECT_FALSE(VacationAccountExists(A(), kUser, 2026));
    const std::string days = Account(kUser, 2026, wtvaDays, 30, 2.5, 240, 20);
    const std::string hours = Account(kUser2, 2026, wtvaHours, 25, 0, 200, 0);
    Account(kUser, 2019, wtvaDays, 30, 0, 240, 0);
    EXPECT_TRUE(VacationAccountExists(A(), kUser, 2026));
    EXPECT_FALSE(VacationAccountExists(A(), kUser, 2019)) << "no account before 2020";
    EXPECT_EQ(GetVacationAccountNr(A(), kUser, EncodeDate(2026, 8, 1)), days);
    EXPECT_FLOAT_EQ(GetVacationDaysLeft(A(), kUser, 2026, false), 32.5);
    // With true the year's entitlement is added once more, without the carry-over: 32.5 + 30 =
    // 62.5, not 65. The hours account below goes from 200 to 400 in the same way.
    EXPECT_FLOAT_EQ(GetVacationDaysLeft(A(), kUser, 2026, true), 62.5);
    // The unit follows the account type: days for the first user, hours for the second, whose 25
    // days are ignored here.
    EXPECT_FLOAT_EQ(GetVacationLeft(A(), kUser, 2026, false), 32.5);
    EXPECT_FLOAT_EQ(GetVacationLeft(A(), kUser2, 2026, false), 200);
    EXPECT_EQ(GetVacationLeftText(A(), kUser, 2026, false), "32,5 Tage");
    EXPECT_EQ(GetVacationLeftText(A(), kUser2, 2026, true), "400,0 Stunden");
    EXPECT_EQ(GetVacationAccountUnitText(A(), kUser2, 2026, 1.26f), "1,3 Stunden");
    // The limit is inclusive: exactly what is left is enough, half a day or half an hour more is
    // not.
    EXPECT_TRUE(HasEnoughVacationDays(A(), kUser, 2026, false, 32.5));
    EXPECT_FALSE(HasEnoughVacationDays(A(), kUser, 2026, false, 33));
    EXPECT_TRUE(HasEnoughVacationHours(A(), kUser2, 2026, false, 200));
    EXPECT_FALSE(HasEnoughVacationHours(A(), kUser2, 2026, false, 200.5));
    EXPECT_FALSE(VacationAccountIsClosed(A(), kUser, 2026));
    ASSERT_TRUE(CloseVacationAccount(A(), days));
    EXPECT_TRUE(VacationAccountIsClosed(A(), kUser, 2026));
    EXPECT_FALSE(CloseVacationAccount(A(), days)) << "a closed account keeps its closing time";
    EXPECT_EQ(hours.empty(), false);
}

TEST_P(WTVacationAccounts, TakenIsCountedFromTheDailyTotals) {
    const std::string nr = Account(kUser, 2026, wtvaDays, 30, 0, 240, 0);
    VacationDay(EncodeDate(2026, 3, 2), kVacation, 8);
    VacationDay(EncodeDate(2026, 3, 3), kVacation, 8);
    VacationDay(EncodeDate(2026, 3, 4), kVacationHalf, 4);
    // A half-day type counts as 0.5 days; the next row's type adds its 7.75 hours but no day. The
    // row with 0 hours counts for neither, and the one from December 2025 belongs to another year.
    // That leaves 1 + 1 + 0.5 = 2.5 days and 8 + 8 + 4 + 7.75 = 27.75 hours.
    VacationDay(EncodeDate(2026, 3, 5), kVacationOther, 7.75);
    VacationDay(EncodeDate(2026, 3, 6), kVacation, 0);
    VacationDay(EncodeDate(2025, 12, 30), kVacation, 8);
    EXPECT_FLOAT_EQ(GetVacationDaysTaken(A(), kUser, 2026), 2.5);
    EXPECT_FLOAT_EQ(GetVacationHoursTaken(A(), kUser, 2026), 27.75);
    ASSERT_TRUE(RecalcVacationAccountOfYear(A(), kUser, 2026));
    EXPECT_DOUBLE_EQ(Column(nr, "daystaken"), 2.5);
    // What is left is worked out anew from the account's own amounts: 30 - 2.5 days and 240 -
    // 27.75 hours.
    EXPECT_DOUBLE_EQ(Column(nr, "daysleft"), 27.5);
    EXPECT_DOUBLE_EQ(Column(nr, "hoursleft"), 212.25);
    EXPECT_FALSE(RecalcVacationAccountOfYear(A(), kUser, 2027));
    EXPECT_FALSE(RecalcVacationAccount(A(), ""));
    EXPECT_FALSE(RecalcVacationAccount(A(), Id(777)));
}

TEST_P(WTVacationAccounts, AFirstAccountComesFromTheEmployment) {
    const struct {
        const char* Name;
        double Entitlement;
        TDateTime Start;
        // The hours come from the rounded days times the 8 hours of the day model: 25 days from
        // March become 21, so 168 hours rather than 166.67. A start in an earlier year is not
        // prorated, even though it is also in July.
        double Days, Hours;
    } cases[] = {
        {"begins in July", 30, EncodeDate(2026, 7, 1), 15, 120},
        {"begins in March", 25, EncodeDate(2026, 3, 1), 21, 168},
        {"employed before the year", 30, EncodeDate(2025, 7, 1), 30, 240},
    };
    for (const auto& c : cases) {
        Exec("delete from vacationaccounts");
        Employment(c.Entitlement, c.Start);
        // The three zeros mean that no amounts are given, so the entitlement is taken from the
        // employment.
        const std::string nr = CreateOrUpdateVacationAccount(A(), kUser, 2026, wtvaDays, 0, 0, 0);
        ASSERT_FALSE(nr.empty()) << c.Name;
        EXPECT_DOUBLE_EQ(Column(nr, "daysentitlement"), c.Days) << c.Name;
        EXPECT_DOUBLE_EQ(Column(nr, "daysleft"), c.Days) << c.Name;
        EXPECT_DOUBLE_EQ(Column(nr, "hoursentitlement"), c.Hours) << c.Name;
        EXPECT_DOUBLE_EQ(Column(nr, "hoursleft"), c.Hours) << c.Name;
        ASSERT_TRUE(RecalcVacationAccount(A(), nr));
        EXPECT_DOUBLE_EQ(Column(nr, "daysleft"), c.Days) << c.Name << ": a recalculation keeps it";
    }
    Exec("delete from vacationaccounts");
    Account(kUser, 2019, wtvaDays, 30, 0, 240, 0);
    // A year before 2020 yields an empty number even though a row for 2019 is there.
    EXPECT_EQ(CreateOrUpdateVacationAccount(A(), kUser, 2019, wtvaDays, 0, 0, 0), "");
    EXPECT_EQ(CreateOrUpdateVacationAccount(A(), "", 2026, wtvaDays, 0, 0, 0), "");
}

TEST_P(WTVacationAccounts, TheYearChangeCarriesOverAndClosesThePreviousYear) {
    Employment(28, EncodeDate(2025, 1, 1));
    // An hours account on purpose: the call below asks for days, and the previous account's type
    // wins.
    const std::string previous = Account(kUser, 2025, wtvaHours, 4.5, 0, 36, 0);
    const std::string nr = CreateOrUpdateVacationAccount(A(), kUser, 2026, wtvaDays, 0, 0, 0);
    ASSERT_FALSE(nr.empty());
    EXPECT_DOUBLE_EQ(Column(nr, "dayslastyear"), 4.5);
    EXPECT_DOUBLE_EQ(Column(nr, "daysentitlement"), 28);
    EXPECT_DOUBLE_EQ(Column(nr, "daysleft"), 32.5);
    EXPECT_DOUBLE_EQ(Column(nr, "hourslastyear"), 36);
    // The entitlement is converted at 8 hours a day and the carried hours are added as they stand:
    // 224 + 36 = 260.
    EXPECT_DOUBLE_EQ(Column(nr, "hoursleft"), 28 * 8 + 36);
    EXPECT_EQ(GetVacationAccountType(A(), kUser, 2026), wtvaHours) << "taken over from the previous account";
    EXPECT_TRUE(VacationAccountIsClosed(A(), kUser, 2025));

    // Given amounts: the employment is not consulted and the days left come from carry-over and entitlement.
    Exec("delete from vacationaccounts");
    // The 20 hours deliberately differ from 3 * 8, so the 220 expected below shows that hours are
    // carried over from their own column and not converted from the days.
    Account(kUser, 2025, wtvaDays, 3, 0, 20, 0);
    // The 25 replaces the employment's 28, and the 99 shows up in none of the columns checked: the
    // days left are 3 + 25 = 28.
    const std::string given = CreateOrUpdateVacationAccount(A(), kUser, 2026, wtvaDays, 25, 99, 0);
    EXPECT_DOUBLE_EQ(Column(given, "daysleft"), 28);
    EXPECT_DOUBLE_EQ(Column(given, "hoursentitlement"), 200);
    EXPECT_DOUBLE_EQ(Column(given, "hoursleft"), 220);

    // Without employment the days carried over are 0 while the hours left stay.
    Account(kNoEmployment, 2025, wtvaDays, 3, 0, 20, 0);
    const std::string without = CreateOrUpdateVacationAccount(A(), kNoEmployment, 2026, wtvaDays, 0, 0, 0);
    EXPECT_DOUBLE_EQ(Column(without, "dayslastyear"), 0);
    EXPECT_DOUBLE_EQ(Column(without, "daysleft"), 0);
    EXPECT_DOUBLE_EQ(Column(without, "hourslastyear"), 20);
    EXPECT_DOUBLE_EQ(Column(without, "hoursleft"), 20);
}

TEST_P(WTVacationAccounts, TheYearChangeDialogs) {
    Employment(28, EncodeDate(2025, 1, 1));
    Account(kUser, 2025, wtvaDays, 2, 0, 16, 0);
    std::string nr;
    fDialogs->Answers = {HLDialogIdNo};
    // Declining ends the call before anything is written, so the year has no account afterwards.
    EXPECT_FALSE(ConfirmVacationYearChange(A(), fActing, nullptr, kUser, 2026, wtvaDays, 0, 0, 0, nr));
    EXPECT_EQ(fDialogs->Shown.back(),
              "Urlaubskonto Jahreswechsel|Urlaubskonto für Jahr 2025 abschließen und für Jahr 2026 eröffnen?");
    EXPECT_FALSE(VacationAccountExists(A(), kUser, 2026));
    fDialogs->Answers = {HLDialogIdYes};
    ASSERT_TRUE(ConfirmVacationYearChange(A(), fActing, nullptr, kUser, 2026, wtvaDays, 0, 0, 0, nr));
    EXPECT_FALSE(nr.empty());
    // The last dialog shown is now the result message, not the question: 2 days carried over plus
    // 28 make 30.
    EXPECT_EQ(fDialogs->Shown.back(), "Urlaubsabschluss 2025|Urlaub für 2026: 30,0 Tage");
    // An open account of the year is updated, not refused.
    fDialogs->Answers = {HLDialogIdYes};
    std::string again;
    ASSERT_TRUE(ConfirmVacationYearChange(A(), fActing, nullptr, kUser, 2026, wtvaDays, 0, 0, 0, again));
    EXPECT_EQ(again, nr);
    // A closed one is refused.
    ASSERT_TRUE(CloseVacationAccount(A(), nr));
    // The number returned is cleared on refusal; before the call again still held the account's
    // number.
    EXPECT_FALSE(OpenVacationAccountForYear(A(), fActing, nullptr, kUser, 2026, wtvaDays, 0, 0, 0, again));
    EXPECT_EQ(fDialogs->Shown.back(),
              "Urlaubsjahresabschluss|Es exisitiert bereits ein Urlaubskonto 2026 für Mitarbeiter \"Erika Muster\".");
    EXPECT_EQ(again, "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, WTVacationAccounts, ::testing::Values(hldbSQLite), KindLabel);

} // namespace hl::test::wttotals
