#pragma once
// The work-time dialogs opened as the programs open them, in the world of the daily totals: the programs' start-up
// step on the test's database once the rows it reads are there, the acting user logged in from his row and the
// rights of his groups, and each dialog given what its opener gives it (the user of the context, the system
// settings the program read and the context itself). The questions go to the fixture's script.
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestUserRights.h"
#include "worktime/tests/WTTotalsFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace hl::test::wttotals {

class WTProgramDialogs : public WTTotals {
protected:
    void TearDown() override {
        fLogins.clear();
        fStart.reset();
        WTTotals::TearDown();
    }
    // The program starts on the database as it stands.
    void StartProgram() {
        Commit();
        fStart = std::make_unique<TProgramStart>(A());
    }
    // The user logs in with his own rights group holding exactly the rights given.
    void LogIn(const std::string& user, const std::vector<std::string>& rights) {
        SetOwnRights(C(), user, rights);
        LogInAgain(user);
    }
    // The acting user logs in again without the rights withheld and without every right that grants one of them.
    void LogInWithout(const std::vector<std::string>& withheld) {
        WithdrawRightsByRules(C(), Acting().UserNr, withheld);
        LogInAgain(Acting().UserNr);
    }
    // The user logs in as his rows now say. The earlier logins stay for the dialogs still open on them.
    void LogInAgain(const std::string& user) {
        Commit();
        fLogins.push_back(fStart->ContextPtr(user));
    }
    const std::shared_ptr<const THLDesktopContext>& Context() const { return fLogins.back(); }
    const THLUserContext& Acting() const { return Context()->User.Context(); }
    const TSysConfiguration& Sys() const { return *Context()->Settings.System; }

    std::unique_ptr<TProgramStart> fStart;
    std::vector<std::shared_ptr<const THLDesktopContext>> fLogins;
};

} // namespace hl::test::wttotals
