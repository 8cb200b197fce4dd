#pragma once
// The lookups of the daily totals list over the work-time caches, with the names of the statement: the test
// databases hold the work-time tables only, not the whole users table the user cache reads.
#include "screens/worktime/HLWTDayTotalsList.h"

#include <memory>
#include <string>
#include <utility>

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

} // namespace hl::test::wtdaytotals
