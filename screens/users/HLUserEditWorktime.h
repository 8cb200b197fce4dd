#pragma once
// The user dialog's page "Arbeitszeiterfassung": which of its tabs show (the work-time module, the logged-in user's
// work-time access and a view right per tab), whether the page shows for the edited user, and the month filter of
// its tab "Arbeitszeiten" (the current, previous and next month, the days of a month for the clock stamps). Plain
// C++.
#include "core/HLDateTime.h"

#include <cstdint>
#include <string>

namespace hl {

enum THLUserEditWorktimeTab : std::uint8_t {
    hluwtWorktimes,        // "Arbeitszeiten" (its inner tabs "Tagessummen" and "Zeitstempel")
    hluwtEmployments,      // "Beschäftigungen"
    hluwtOvertimes,        // "Überstundenkonto"
    hluwtVacation,         // "Urlaubskonto"
    hluwtVacationRequests, // "Urlaubsanträge"
};

// What the tabs follow: the work-time module, the logged-in user's work-time access, his view rights of the lists
// and the vacation-request setting.
struct THLUserEditWorktimeFacts {
    bool WorktimeModule = false;
    bool ViewerHasWorktime = false;
    bool ViewDayTotals = false, ViewEmployments = false, ViewOvertimes = false, ViewVacation = false;
    bool ViewVacationRequests = false, VacationRequestsActive = false;
};

class THLUserEditWorktimeRules {
public:
    explicit THLUserEditWorktimeRules(THLUserEditWorktimeFacts facts) : fFacts(std::move(facts)) {}
    // Every tab needs the module and the viewer's work-time access; then its view right ("Arbeitszeiten" none).
    bool TabVisible(THLUserEditWorktimeTab tab) const;
    // The inner tab "Tagessummen" of "Arbeitszeiten".
    bool DayTotalsVisible() const;
    // The page shows when one of "Beschäftigungen", "Tagessummen", "Überstundenkonto" and "Urlaubskonto" shows and
    // the edited user records work time (access mode 0 or 2).
    bool PageVisible(int editedAccessmode) const;

private:
    bool Base() const { return fFacts.WorktimeModule && fFacts.ViewerHasWorktime; }
    THLUserEditWorktimeFacts fFacts;
};

// One month of the filter: the year and the month (1 to 12).
struct THLUserEditMonth {
    int Year = 2000, Month = 1;
    bool operator==(const THLUserEditMonth&) const = default;
};

THLUserEditMonth HLUserEditCurrentMonth(TDateTime today);
// December is followed by January of the next year, January preceded by December of the previous one.
THLUserEditMonth HLUserEditNextMonth(THLUserEditMonth m);
THLUserEditMonth HLUserEditPreviousMonth(THLUserEditMonth m);
// The first and the last day of the month (leap years counted).
TDateTime HLUserEditMonthFirstDay(THLUserEditMonth m);
TDateTime HLUserEditMonthLastDay(THLUserEditMonth m);

// What an embedded list of the page receives before it reads: the edited user, the month of "Arbeitszeiten" with
// its first and last day, the search text of the list, and the year of the absences (the selected vacation
// account's, else the current year).
struct THLUserEditListFilter {
    std::string User_nr;
    THLUserEditMonth Month;
    TDateTime From = 0, Till = 0;
    std::string Text;
    int AbsenceYear = 0;
};

// The filter for the user and the month, from and till its first and last day.
THLUserEditListFilter HLUserEditListFilterFor(const std::string& user_nr, THLUserEditMonth month,
                                              const std::string& text = std::string());

} // namespace hl
