#pragma once
// The world of the daily totals suites: the lookups of the list over the work-time caches, with the names of the
// statement (the test databases hold the work-time tables only, not the whole users table the user cache reads),
// the logged-in user and the arguments of a read of March 2026.
#include "screens/worktime/HLWTDayTotalsRead.h"
#include "worktime/tests/WTTotalsFixture.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hl::test::wtdaytotals {

class TQueryNameLookups final : public IHLWTDayTotalsLookups {
public:
    explicit TQueryNameLookups(std::unique_ptr<IHLWTDayTotalsLookups> inner) : fInner(std::move(inner)) {}
    std::string Username(const std::string&) const override { return std::string(); }
    std::string AbsencetypeName(const std::string& nr) const override { return fInner->AbsencetypeName(nr); }
    int AbsencetypeCategory(const std::string& nr) const override { return fInner->AbsencetypeCategory(nr); }
    std::string WorkmodelName(const std::string& nr) const override { return fInner->WorkmodelName(nr); }
    bool HasEmployment(const std::string& user_nr, TDateTime day) const override {
        return fInner->HasEmployment(user_nr, day);
    }
    std::string HolidayName(const std::string& user_nr, TDateTime day) const override {
        return fInner->HolidayName(user_nr, day);
    }

private:
    std::unique_ptr<IHLWTDayTotalsLookups> fInner;
};

class WTDayTotalsDB : public hl::test::wttotals::WTTotals {
protected:
    void SetUp() override {
        WTTotals::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        fMe.UserNr = hl::test::wttotals::kUser;
        fMe.Username = "Erika Muster";
        fLookups = std::make_unique<TQueryNameLookups>(HLWTDayTotalsCacheLookups(A(), fMe));
        A().HLUserNr = fMe.UserNr;
    }
    // The program starts on the database and Erika logs in from her row and her own rights group, which holds
    // exactly these rights.
    void StartAndLogIn(const std::vector<std::string>& rights) {
        StartProgram();
        MeWith(rights);
    }
    // Her own rights group holds exactly these rights, and she logs in again.
    void MeWith(const std::vector<std::string>& rights) { fMe = LogInWith(hl::test::wttotals::kUser, rights); }
    THLWTDayTotalsReadArgs Args(TqdHLVisibilityMode mode = hlvmOwn) {
        THLWTDayTotalsReadArgs args;
        args.User = &fMe;
        args.Lookups = fLookups.get();
        args.Filter.FilterYear = 2026;
        args.Filter.FilterMonth = 3;
        args.Filter.Visibility = mode;
        args.Filter.GroupBy = wtgbwttNone;
        return args;
    }
    THLUserContext fMe;
    std::unique_ptr<IHLWTDayTotalsLookups> fLookups;
};

} // namespace hl::test::wtdaytotals
