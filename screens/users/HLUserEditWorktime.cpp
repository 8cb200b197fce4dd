/*
 * Decides which work-time tabs are shown and whether the whole page is, and does the month
 * arithmetic behind the list filter. The rules read only the facts given at construction, and
 * HLUserEditListFilterFor turns a user, a month and a text into the bounds a list reads by.
 */
#include "screens/users/HLUserEditWorktime.h"

namespace hl {

bool THLUserEditWorktimeRules::TabVisible(THLUserEditWorktimeTab tab) const {
    if (!Base()) return false;
    switch (tab) {
    case hluwtWorktimes:
        return true;
    case hluwtEmployments:
        return fFacts.ViewEmployments;
    case hluwtOvertimes:
        return fFacts.ViewOvertimes;
    case hluwtVacation:
        return fFacts.ViewVacation;
    case hluwtVacationRequests:
        return fFacts.ViewVacationRequests && fFacts.VacationRequestsActive;
    }
    return false;
}

bool THLUserEditWorktimeRules::DayTotalsVisible() const {
    return Base() && fFacts.ViewDayTotals;
}

bool THLUserEditWorktimeRules::PageVisible(int editedAccessmode) const {
    // The tabs of working times and vacation requests do not count here: a viewer who could see
    // just those gets no page.
    const bool any =
        TabVisible(hluwtEmployments) || DayTotalsVisible() || TabVisible(hluwtOvertimes) || TabVisible(hluwtVacation);
    return any && fFacts.WorktimeModule && (editedAccessmode == 0 || editedAccessmode == 2);
}

THLUserEditMonth HLUserEditCurrentMonth(TDateTime today) {
    int y = 0, m = 0, d = 0;
    DecodeDate(today, y, m, d);
    return {y, m};
}

THLUserEditMonth HLUserEditNextMonth(THLUserEditMonth m) {
    return m.Month >= 12 ? THLUserEditMonth{m.Year + 1, 1} : THLUserEditMonth{m.Year, m.Month + 1};
}

THLUserEditMonth HLUserEditPreviousMonth(THLUserEditMonth m) {
    return m.Month <= 1 ? THLUserEditMonth{m.Year - 1, 12} : THLUserEditMonth{m.Year, m.Month - 1};
}

TDateTime HLUserEditMonthFirstDay(THLUserEditMonth m) {
    return EncodeDate(m.Year, m.Month, 1);
}

TDateTime HLUserEditMonthLastDay(THLUserEditMonth m) {
    // Dates count in days, so the end of February 2024 is its first day + 29 - 1, the 29th.
    return HLUserEditMonthFirstDay(m) + CivilDaysInMonth(m.Year, m.Month) - 1;
}

THLUserEditListFilter HLUserEditListFilterFor(const std::string& user_nr, THLUserEditMonth month,
                                              const std::string& text) {
    // AbsenceYear is not derived from the month; it keeps its 0 here.
    THLUserEditListFilter f;
    f.User_nr = user_nr;
    f.Month = month;
    f.From = HLUserEditMonthFirstDay(month);
    f.Till = HLUserEditMonthLastDay(month);
    f.Text = text;
    return f;
}

} // namespace hl
