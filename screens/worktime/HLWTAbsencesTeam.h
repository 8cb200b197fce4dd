#pragma once
// The team absence calendar's rows: one row per employee with one day slot per day of the shown week, month or
// year (366 slots in a leap year), the period of the view, the statement of the absence days with the visibility
// of the acting user (every value bound), the rows filled from its result and the employees' day facts, and the
// row sums of vacation and sick days. Plain C++ over the work-time model.
#include "core/HLDateTime.h"
#include "data/HLFuncsDBCoreTypes.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "ui/lists/HLFuncsTreeSQL.h"
#include "worktime/WTAbsencetypes.h"
#include "worktime/records/WTTypes.h"

#include <functional>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;
class THLDataSet;
class THLUserContext;

enum TqdWTTreeAbsencesTeamViewMode : std::uint8_t { wtabtvmWeek, wtabtvmMonth, wtabtvmYear };

struct TAbsenceDayRec {
    std::string absenceday_nr, absenceblock_nr, absencetype_nr;
    TDateTime itemdate = 0;
    double hours = 0;
    int daytime = 0;
    std::string absencetext;
    bool isabsencehalfday = false;
    bool isholiday = false;
    std::string holidayname;
    bool isholidayhalfday = false;
    bool isworkday = false;
    std::string daymodelname;
    bool isweekend = false;
    bool hasnoemployment = false;
    bool isvacationrequest = false;
    std::string vacationrequest_nr;
    int vacationrequestapprovementstate = 0;
    bool isvacationrequesthalfday_begin = false;
    std::string user_nr;
    TWTAbsencetypeRec absencetype;
};

struct TAbsenceTeamRec {
    std::string user_nr, username, nodecomment;
    int persnr = 0;
    double rowsumvacation = 0, rowsumsick = 0;
    std::vector<TAbsenceDayRec> Absences; // slot k (from 0) holds FilterDateFrom + k
};

// The period shown and what limits the reading.
struct THLWTAbsencesTeamFilter {
    TqdWTTreeAbsencesTeamViewMode ViewMode = wtabtvmMonth;
    int FilterYear = 0, FilterMonth = 0, FilterWeek = 0;
    TDateTime FilterDateFrom = 0, FilterDateTill = 0;
    std::string MasterUser_Nr, MasterWorkgroup_Nr;
    std::string FilterAbsencetype_Nr;
    TWTAbsencetypeCategory FilterAbsencetypeCategory = wtatcNone;
    bool ShowWeekends = false, ShowPersNumbers = false, ShowHours = true, ShowVacationRequests = true;
    bool ShowUsername = true;
};

// The period of the view: the year, the month of the year or the week of the year (first day as configured).
void HLWTAbsencesTeamSetPeriod(THLWTAbsencesTeamFilter& filter);
// The number of day slots of the view: 7, the month's days, or the year's days (366 in a leap year).
int HLWTAbsencesTeamSlotCount(const THLWTAbsencesTeamFilter& filter);
// "yyyy"; "mmmm yyyy: dd.mm.yyyy - dd.mm.yyyy"; "KW05/2025: 27.01.2025 - 02.02.2025".
std::string HLWTAbsencesTeamFilterDateText(const THLWTAbsencesTeamFilter& filter);

// The facts of an employee's day: holiday, work day, employment (the work-time model's by default).
struct THLWTAbsenceDayFacts {
    bool IsHoliday = false, IsHolidayHalfday = false, IsWorkday = false, HasNoEmployment = false;
    std::string HolidayName, DaymodelName;
};
using THLWTAbsenceDayFactsFunc = std::function<THLWTAbsenceDayFacts(const std::string& user_nr, TDateTime day)>;
THLWTAbsenceDayFactsFunc HLWTAbsenceDayFactsOfModel(THLADConnection& connection);

// What the visibility of the reading needs.
struct THLWTAbsencesVisibility {
    TqdHLVisibilityMode Mode = hlvmOwn;
    bool WorkgroupsActive = false, MultiWorkgroups = false;
};

// The statement of the absence days of the filter for the acting user (one absence day only when its key is
// given); every value bound.
THLListSQL HLWTAbsencesTeamBuildSQL(const THLWTAbsencesTeamFilter& filter, const THLUserContext& acting,
                                    const THLWTAbsencesVisibility& visibility, int sortDirection,
                                    const std::string& absenceday_nr = std::string());

// The rows of the calendar.
class THLWTAbsencesTeamRows {
public:
    THLWTAbsencesTeamFilter Filter;
    // Where the rows read the facts of the days and the employees' names (the list's connection and acting user,
    // which outlive the rows); without a connection the days have no facts.
    THLADConnection* Connection = nullptr;
    const THLUserContext* Acting = nullptr;
    // The facts of an employee's day on the connection: the work-time model's.
    std::function<THLWTAbsenceDayFacts(THLADConnection& connection, const std::string& user_nr, TDateTime day)>
        DayFacts = [](THLADConnection& connection, const std::string& user_nr, TDateTime day) {
            return HLWTAbsenceDayFactsOfModel(connection)(user_nr, day);
        };
    // The employee's display name as the acting user may see him, read on the connection (the user cache); without
    // an acting user the key.
    std::function<std::string(const THLUserContext* acting, const std::string& user_nr, THLADConnection* connection)>
        Username = [](const THLUserContext* acting, const std::string& user_nr, THLADConnection* connection) {
            return acting ? HLGetUsernameCached(*acting, user_nr, false, false, false, connection) : user_nr;
        };
    std::vector<TAbsenceTeamRec> Rows;

    // The row of the employee (made with its day slots initialised when missing); null for an empty key.
    TAbsenceTeamRec* RowOf(const std::string& user_nr, bool initialise = true);
    // A row for every master employee, then the result rows put into their slots.
    void Fill(THLDataSet* absencedays);
    // Puts the current result row into its employee's slot (clamped to the period).
    void AddItem(THLDataSet& row);
    // The vacation and sick days of every row.
    void RecalcSums();

private:
    void InitialiseSlots(TAbsenceTeamRec& row) const;
    void Facts(TAbsenceDayRec& slot) const;
};

} // namespace hl
