/*
 * These tests call the vacation-account dialog's logic directly and compare its record, the view
 * state it computes and the stored row. The fixture provides one user with accounts for two
 * consecutive years, so one account has a successor and the other has none. The view is computed
 * from a date passed in by the test, which keeps the year-change rules independent of the clock.
 * The dialog works with the login held by the fixture, so a change of rights needs a new login and
 * a new dialog.
 */
#pragma once
// The vacation-account dialog without widgets on a database at the program's level: the preset of a new account,
// the read-only rules of an existing or closed one, the type change written at once, the recalculation question,
// the bonus days, the year-change window and the account shown after the year change. One test file per kind
// instantiates the suite.
#include "core/HLDateTime.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/worktimemaster/HLWTVacationAccountEdit.h"
#include "worktime/WTFuncsCaches.h"

#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestUserRights.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hl::test::wtmaster {

using patchlevel::Id;

class WTVacationAccountDialogDB : public patchlevel::PatchlevelDatabase {
public:
    // The login the dialogs are built with. It is assigned in SetUp and again in the test that
    // withdraws a right.
    THLUserContext fUser;

protected:
    // The user and both accounts must be committed before the login, which reads rights for that
    // user key. The caches are created last, on the prepared database and with the user number
    // already set.
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        THLDBParams u;
        u.Add("nr", Variant(Id(21)));
        Exec(
            "insert into users (user_nr, shortcut, firstname, lastname, active) values (:nr, 'AA', 'Anna', 'Adler', 1)",
            u);
        // Key 81 is the account for 2026 and key 82 the one for 2027, both of type 1 with 30 days.
        // No account for 2028 exists, which the year-change test relies on.
        for (const auto& [nr, year] : {std::pair{Id(81), 2026}, std::pair{Id(82), 2027}}) {
            THLDBParams p;
            p.Add("nr", Variant(nr));
            p.Add("u", Variant(Id(21)));
            p.Add("y", Variant(year));
            Exec("insert into vacationaccounts (vacationaccount_nr, user_nr, {id year}, accounttype, daysentitlement, "
                 "daysleft) values (:nr, :u, :y, 1, 30, 30)",
                 p);
        }
        Commit();
        C()->HLUserNr = Id(21);
        namespace r = hlrights;
        fUser =
            LoginWithOwnRights(*C(), Id(21), {r::ViewVacationaccount, r::NewVacationaccount, r::EditVacationaccount});
        WTCreateCaches();
    }
    std::string Stored(const std::string& column, const std::string& key) {
        THLDBParams p;
        p.Add("k", Variant(key));
        THLDBQueryPtr q =
            HLDBOpenSql(C(), "select " + column + " from vacationaccounts where vacationaccount_nr = :k", p, true);
        return q && !q->Eof() ? q->Fields(0).AsString() : std::string("<none>");
    }
};

TEST_P(WTVacationAccountDialogDB, NewAccountPresetAndTheLockedFields) {
    if (IsSkipped()) GTEST_SKIP();
    THLWTVacationaccountDialog dialog(*C(), fUser);
    dialog.NewAccount(Id(90), Id(21), 2025, wtvaDays, 30, 28, 2);
    // The hours are derived from the days at 8 hours a day: 30 days give 240, 28 give 224 and 2
    // give 16.
    EXPECT_DOUBLE_EQ(dialog.Data().hoursentitlement, 240);
    EXPECT_DOUBLE_EQ(dialog.Data().hoursleft, 224);
    EXPECT_DOUBLE_EQ(dialog.Data().hourslastyear, 16);
    EXPECT_EQ(dialog.Data().creator_nr, Id(21));
    EXPECT_EQ(Stored("accounttype", Id(90)), "<none>") << "a new account is written only by the save";
    const TDateTime june = EncodeDate(2026, 6, 1);
    TWTVacationaccountView v = dialog.View(june);
    EXPECT_TRUE(v.IdentityEnabled);
    EXPECT_FALSE(v.HoursPanel);
    EXPECT_EQ(v.Caption, "Urlaubskonto 2025");
    EXPECT_TRUE(dialog.Save());
    // Loading the saved account turns it from a new into an existing one, and only that locks
    // user, year and dates. The type stays changeable.
    ASSERT_TRUE(dialog.Load(Id(90)));
    v = dialog.View(june);
    EXPECT_FALSE(v.IdentityEnabled) << "an existing account keeps user, year and dates";
    EXPECT_TRUE(v.TypeEnabled);
    dialog.Data().daysentitlement = 31;
    // The marker appears as soon as the record differs from what was loaded, here 31 days instead
    // of 30.
    EXPECT_EQ(dialog.View(june).Caption, "Urlaubskonto 2025 (*)");

    // The rights are part of the login context, so the user is logged in again after the
    // withdrawal and a second dialog is built from the new context.
    WithdrawRights(C(), Id(21), {hlrights::EditVacationaccount});
    fUser = LoginUser(*C(), Id(21));
    THLWTVacationaccountDialog readOnly(*C(), fUser);
    ASSERT_TRUE(readOnly.Load(Id(81)));
    // The record itself can still be changed in memory. What the missing right affects is the
    // marker, the detail fields and the type change.
    readOnly.Data().daysentitlement = 12;
    v = readOnly.View(june);
    EXPECT_EQ(v.Caption, "Urlaubskonto 2026") << "no marker without the edit right";
    EXPECT_FALSE(v.DetailEnabled);
    EXPECT_FALSE(readOnly.ChangeType(wtvaHours));
}

TEST_P(WTVacationAccountDialogDB, TypeChangeWritesAtOnceAndRecalculationAsks) {
    if (IsSkipped()) GTEST_SKIP();
    TInstalledDialogs<TRecordingHeadlessDialogs> dialogs;
    THLWTVacationaccountDialog dialog(*C(), fUser);
    ASSERT_TRUE(dialog.Load(Id(81)));
    // Needs no Save: the stored type goes from 1 to 0 within this call, and the dialog then counts
    // as unchanged.
    EXPECT_TRUE(dialog.ChangeType(wtvaHours));
    EXPECT_EQ(Stored("accounttype", Id(81)), "0");
    EXPECT_TRUE(dialog.View(EncodeDate(2026, 6, 1)).HoursPanel);
    EXPECT_FALSE(dialog.Changed());
    dialogs->Answer = HLDialogIdNo;
    dialog.Data().daysentitlement = 25;
    EXPECT_FALSE(dialog.Recalculate());
    EXPECT_TRUE(dialogs->WasShown("Summe neu berechnen", kWTVacationRecalcQuestion));
    // Only the first two characters are compared, so the decimals a database returns with the
    // number do not matter.
    EXPECT_EQ(Stored("daysentitlement", Id(81)).substr(0, 2), "30");
    dialogs->Answer = HLDialogIdYes;
    // The 25 days set before the refusal are still in the record, so the same call with the answer
    // yes now writes them.
    EXPECT_TRUE(dialog.Recalculate());
    EXPECT_EQ(Stored("daysentitlement", Id(81)).substr(0, 2), "25");
    // The sum does not drop below zero: 0 with -10 gives 0, while 5 with -3 gives 2. Half days are
    // kept, as 1.5 with 99 gives 100.5.
    const struct {
        double Current;
        int Added;
        double Expected;
    } days[] = {{2, 1, 3}, {0, -10, 0}, {5, -3, 2}, {1.5, 99, 100.5}};
    for (const auto& c : days)
        EXPECT_DOUBLE_EQ(THLWTVacationaccountDialog::AddDays(c.Current, c.Added), c.Expected) << c.Current;
}

// The window covers December of the account's year and the following January. Outside it the year
// change is neither visible nor enabled.
TEST_P(WTVacationAccountDialogDB, YearChangeWindowAndTheNextAccount) {
    if (IsSkipped()) GTEST_SKIP();
    THLWTVacationaccountDialog dialog(*C(), fUser);
    ASSERT_TRUE(dialog.Load(Id(82)));
    const struct {
        const char* Name;
        TDateTime Today;
        bool Visible, Enabled;
    } cases[] = {{"December of the year", EncodeDate(2027, 12, 10), true, true},
                 {"January after it", EncodeDate(2028, 1, 5), true, true},
                 {"June", EncodeDate(2027, 6, 1), false, false},
                 {"December of another year", EncodeDate(2026, 12, 1), false, false}};
    for (const auto& c : cases) {
        const TWTVacationaccountView v = dialog.View(c.Today);
        EXPECT_EQ(v.YearChangeVisible, c.Visible) << c.Name;
        EXPECT_EQ(v.YearChangeEnabled, c.Enabled) << c.Name;
    }
    // Account 81 is for 2026 and its successor 82 is already stored. Inside the window the year
    // change therefore stays visible but is disabled.
    ASSERT_TRUE(dialog.Load(Id(81)));
    EXPECT_TRUE(dialog.View(EncodeDate(2026, 12, 10)).YearChangeVisible);
    EXPECT_FALSE(dialog.View(EncodeDate(2026, 12, 10)).YearChangeEnabled) << "the next year's account exists";
    int asked = 0;
    // Stands in for the real year change. The dialog passes the user and the following year, 2026
    // + 1 = 2027, and takes the key of the account to show from the reference parameter. The key
    // must belong to a stored account, as the dialog loads it afterwards.
    dialog.YearChange = [&](const std::string& user, int year, std::string& key) {
        ++asked;
        EXPECT_EQ(user, Id(21));
        EXPECT_EQ(year, 2027);
        key = Id(82);
        return true;
    };
    EXPECT_TRUE(dialog.ChangeYear());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(dialog.Key(), Id(82));
    EXPECT_EQ(dialog.Data().year, 2027);
}

} // namespace hl::test::wtmaster
