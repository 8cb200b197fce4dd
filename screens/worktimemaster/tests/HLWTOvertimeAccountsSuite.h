#pragma once
// The overtime-account list on a database at the program's level: the accounts by visibility mode and rights
// (own, all, the supervisor's employees by employment or department), grouped by user, and the hint of the last
// bookings. One test file per kind instantiates the suite.
#include "screens/worktimemaster/HLWTOvertimeAccountList.h"

#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDialogs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace hl::test::wtmaster {

using patchlevel::Id;

// Adler (21, the logged-in user), Brandt (22, Adler supervises his employment), Conrad (23, in a department Adler
// supervises), Dorn (24); each with one account, Brandt's with two bookings.
class WTOvertimeAccountsDB : public patchlevel::PatchlevelDatabase {
public:
    THLUserContext fUser;
    static TDateTime Today() { return EncodeDate(2026, 6, 15); }

protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        const auto params = [](std::initializer_list<std::pair<const char*, std::string>> v) {
            THLDBParams p;
            for (const auto& [n, s] : v) p.Add(n, Variant(s));
            return p;
        };
        for (const auto& [n, first, last] :
             {std::tuple{21, "Anna", "Adler"}, {22, "Bert", "Brandt"}, {23, "Carl", "Conrad"}, {24, "Dora", "Dorn"}})
            Exec("insert into users (user_nr, shortcut, firstname, lastname, active) values (:nr, :l, :f, :l, 1)",
                 params({{"nr", Id(n)}, {"f", first}, {"l", last}}));
        Exec("insert into departments (department_nr, departmentname, companysite_nr, supervisor_nr, active) values "
             "(:d, 'Lager', :emptyguid, :me, 1)",
             params({{"d", Id(11)}, {"me", Id(21)}}));
        const struct {
            int Nr, User;
            std::string Supervisor, Department;
        } employments[] = {{31, 22, Id(21), std::string(HLEmptyGuid)},
                           {32, 23, std::string(HLEmptyGuid), Id(11)},
                           {33, 24, std::string(HLEmptyGuid), std::string(HLEmptyGuid)}};
        for (const auto& e : employments) {
            THLDBParams p = params({{"nr", Id(e.Nr)}, {"u", Id(e.User)}, {"s", e.Supervisor}, {"d", e.Department}});
            p.SetDateTime("start", EncodeDate(2026, 1, 1));
            Exec("insert into employments (employment_nr, user_nr, supervisor_nr, department_nr, date_start) values "
                 "(:nr, :u, :s, :d, :start)",
                 p);
        }
        for (int u : {21, 22, 23, 24}) {
            THLDBParams p = params({{"nr", Id(40 + u)}, {"u", Id(u)}});
            p.Add("h", Variant(1.5 * u));
            Exec("insert into overtimeaccounts (overtimeaccount_nr, user_nr, accounttype, totalhours) values (:nr, "
                 ":u, 0, :h)",
                 p);
        }
        for (const auto& [n, hours, day] : {std::tuple{51, 2.0, 3}, {52, -1.25, 9}}) {
            THLDBParams p = params({{"nr", Id(n)}, {"a", Id(62)}});
            p.Add("h", Variant(hours));
            p.SetDateTime("c", EncodeDate(2026, 6, day));
            p.SetDateTime("b", n == 51 ? EncodeDate(2026, 6, 1) : 0);
            p.SetDateTime("e", n == 51 ? EncodeDate(2026, 6, 2) : 0);
            Exec("insert into overtimes (overtime_nr, overtimeaccount_nr, totalhours, date_created, date_begin, "
                 "date_end, manualentry) values (:nr, :a, :h, :c, :b, :e, 1)",
                 p);
        }
        Commit();
        C()->HLUserNr = Id(21);
        fUser.UserNr = Id(21);
    }
};

TEST_P(WTOvertimeAccountsDB, AccountsByVisibility) {
    if (IsSkipped()) GTEST_SKIP();
    const THLVisibilityRights r = HLWTOvertimeaccountsVisibilityRights();
    const struct {
        const char* Name;
        THLRightSet Rights;
        TqdHLVisibilityMode Mode;
        int GroupBy;
        const char* Expected;
    } cases[] = {
        {"no right: own", {}, hlvmAll, wtgbotaNone, "A A. Adler\n"},
        {"own mode", {r.All}, hlvmOwn, wtgbotaNone, "A A. Adler\n"},
        {"all", {r.All}, hlvmAll, wtgbotaNone, "A A. Adler\nA B. Brandt\nA C. Conrad\nA D. Dorn\n"},
        {"supervisor", {r.InChargeOfEmployee}, hlvmInChargeOfEmployee, wtgbotaNone, "A B. Brandt\nA C. Conrad\n"},
        {"by user",
         {r.All},
         hlvmAll,
         wtgbotaUser,
         "U A. Adler (1)\n  A A. Adler\nU B. Brandt (1)\n  A B. Brandt\nU C. Conrad (1)\n  A C. Conrad\nU D. Dorn "
         "(1)\n  A D. Dorn\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        fUser.Rights = c.Rights;
        TqdHLListCore core;
        THLWTOvertimeaccountsList list(core, fUser);
        list.Today = &WTOvertimeAccountsDB::Today;
        list.GroupBy = c.GroupBy;
        core.Connection = C();
        core.Services.VisibilityFacts = [] { return THLVisibilityFacts{}; };
        core.Initialize();
        core.SetVisibilitymode(c.Mode);
        TInstalledDialogs<TRecordingHeadlessDialogs> dialogs;
        core.Read();
        EXPECT_TRUE(dialogs->Shown.empty()) << "no database error";
        EXPECT_EQ(HLWTOvertimeaccountsTreeDump(core.Nodes()), c.Expected);
    }
}

TEST_P(WTOvertimeAccountsDB, CellsAndTheHintOfTheLastBookings) {
    if (IsSkipped()) GTEST_SKIP();
    fUser.Rights = {HLWTOvertimeaccountsVisibilityRights().All};
    TqdHLListCore core;
    THLWTOvertimeaccountsList list(core, fUser);
    core.Connection = C();
    core.Initialize();
    core.SetVisibilitymode(hlvmAll);
    list.MasterUser_nr = Id(22);
    core.Read();
    const THLTreeNode* node = core.Nodes().Find(Id(62));
    ASSERT_TRUE(node);
    EXPECT_EQ(node->Value(1), "33,00 h");
    EXPECT_EQ(list.BookingsHint(Id(62)), "Letzte Buchungen:\r\n09.06.2026: -1,25 h\r\n03.06.2026: 2,00 h 01.06.2026 - "
                                         "02.06.2026");
    EXPECT_EQ(list.BookingsHint(Id(61)), "");
}

} // namespace hl::test::wtmaster
