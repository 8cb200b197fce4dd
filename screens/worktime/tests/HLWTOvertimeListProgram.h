#pragma once
// The overtime bookings list opened as the programs open it, for the tests of the work-time list kit: on SQLite in
// the world of the daily totals, the employee's overtime account with three bookings ("eins" and "zwei" of 2025,
// "drei" of 2026); the program starts on the database and the supervisor logs in from his row with the overtime
// rights of his own rights group. A list is opened in the context of his last login (its settings, his rights by
// the rules) with the layout store in memory; the broadcasts are recorded.
#include "data/HLDBRightNames.h"
#include "model/HLItemChanged.h"
#include "screens/worktime/HLWTOvertimeList.h"
#include "screens/worktimemaster/tests/HLWTMasterListFixture.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestUserRights.h"
#include "worktime/tests/WTTotalsFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace hl::test::wtlist {

using namespace hl::test::wttotals;

inline const std::vector<std::string> kOvertimeRights = {hlrights::ViewOvertimes, hlrights::AddOvertimes,
                                                         hlrights::EditOvertimes, hlrights::DeleteOvertimes};

class WTOvertimeProgram : public WTTotals {
protected:
    const std::string kAccount = Id(611), kOne = Id(621), kTwo = Id(622), kThree = Id(623);

    void SetUp() override {
        WTTotals::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Exec("update users set active = 1");
        Insert("overtimeaccounts",
               {V("overtimeaccount_nr", kAccount), V("user_nr", kUser), I("accounttype", 0), N("totalhours", 4.5)});
        Booking(kOne, "eins", EncodeDate(2025, 3, 3));
        Booking(kTwo, "zwei", EncodeDate(2025, 6, 2));
        Booking(kThree, "drei", EncodeDate(2026, 2, 2));
        SetOwnRights(C(), kSupervisor, kOvertimeRights);
        Commit();
        StartProgram();
        HLSetItemChangedHandler(
            [this](THLItemType type, THLItemChangedState state, const std::string& nr, const std::string&) {
                if (type == hlitOvertime) Sent.push_back(std::to_string(state) + "/" + nr);
            });
        LogInAgain();
    }
    void TearDown() override {
        HLSetItemChangedHandler(nullptr);
        fContext.reset();
        WTTotals::TearDown();
    }
    // A booking of 1.5 hours on the day.
    void Booking(const std::string& nr, const std::string& comment, TDateTime day) {
        Insert("overtimes",
               {V("overtime_nr", nr), V("overtimeaccount_nr", kAccount), N("totalhours", 1.5), D("date_begin", day),
                D("date_end", day), I("manualentry", 1), V("comment", comment), D("date_created", day)});
    }
    // The supervisor logs in as his rows now say; a list opened before keeps the login it was opened in.
    void LogInAgain() {
        Commit();
        fContext = fProgram->ContextPtr(kSupervisor);
    }
    // He logs in again without the rights withheld and without every right that grants one of them.
    void LogInWithout(const std::vector<std::string>& withheld) {
        WithdrawRightsByRules(C(), kSupervisor, withheld);
        LogInAgain();
    }

    using TList = wtmaster::TWTTestList<THLWTOvertimeList, THLWTOvertimeCommands>;
    // The bookings list of the account (none: no master) in the context of the last login, its commands for the
    // user of that context on the program's connection.
    std::unique_ptr<TList> OpenList(const std::string& account) {
        auto l = std::make_unique<TList>();
        l->Core.Context = fContext;
        l->Definition.MasterOvertimeaccount_Nr = account;
        for (int c = wtotcDatecreated; c <= wtotcComment; ++c) l->Definition.ColumnsAvailable.insert(c);
        const THLUserContext& user = fContext->User.Context();
        l->Attach(A(), "{77D9A857-A037-4114-9D81-6D87686C0B8C}", "overtime_nr",
                  [this, &user](TqdHLListCore& core, THLWTOvertimeList& list) {
                      return std::make_unique<THLWTOvertimeCommands>(core, list, user, A());
                  });
        return l;
    }

    std::shared_ptr<const THLDesktopContext> fContext;
    std::vector<std::string> Sent; // "<state>/<key>" of the overtime broadcasts
};

} // namespace hl::test::wtlist
