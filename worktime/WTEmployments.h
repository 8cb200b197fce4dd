#pragma once
// Employments: a user's conditions of work for a period (start and end, site and department, supervisors, the
// weekly work model and the holiday calendar). Everything the work-time model computes for a user and a date starts
// from the employment valid at that date. This module holds the employment values with their links, the match rule
// and the day tests over a list, the database queries that find the employment valid at a date, and the operations
// that close, copy and cancel employments.
//
// Employments are plain values linked by shared pointers to the week models, calendars, sites and departments of
// the lists they were read with; the process-wide list is kept by WTFuncsCaches.h.
#include "core/HLDateTime.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBKind.h"
#include "worktime/WTCompanysites.h"
#include "worktime/WTHolidayCalendars.h"
#include "worktime/WTWorkmodels.h"
#include "worktime/records/WTTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;
class THLDBParams;
class THLUserContext;

struct TWTEmployment {
    std::string employment_nr;
    std::string user_nr;
    std::string comment;
    TDateTime date_start = 0; // 0: open start
    TDateTime date_end = 0;   // 0: open end
    TWTEmploymenttype employmenttype = wtemtFulltime;
    float vacationdaysentitlement = 0;
    std::string positionname;
    std::string department_nr;
    std::string companysite_nr;
    std::string supervisor_nr;
    std::string supervisor2_nr;
    std::string workmodelweek_nr;
    std::string holidaycalendar_nr;
    TDateTime date_shortwork_start = 0;
    TDateTime date_shortwork_end = 0;
    std::string shortworkmodelweek_nr;
    std::shared_ptr<const TWTHolidayCalendar> holidaycalendar;
    std::shared_ptr<const TWTWorkmodelweek> workmodelweek;
    std::shared_ptr<const TWTWorkmodelweek> shortworkmodelweek;
    std::shared_ptr<const TWTDepartment> department;
    std::shared_ptr<const TWTCompanysite> companysite;
};

struct TWTEmployments {
    std::vector<std::shared_ptr<const TWTEmployment>> employments;

    // "select *  from employments where storniert is null order by user_nr, date_start"; each employment passed to
    // link (when given) to set its links before it joins the list. Database failures are raised.
    static TWTEmployments ReadFromDatabase(THLADConnection& adc,
                                           const std::function<void(TWTEmployment&)>& link = nullptr);

    std::shared_ptr<const TWTEmployment> FindEmploymentByNr(const std::string& employment_nr) const;
    // The first employment of the user (in list order) that holds at the date: start and end set and the date's day
    // from the start's day to the end's day; both open; or start set, end open and start <= date. None else (an
    // employment with only an end matches no date).
    std::shared_ptr<const TWTEmployment> FindEmploymentByUserNr(const std::string& user_nr, TDateTime itemdate) const;
    // The calendar link of the employment at the date when it names no company site, else null.
    std::shared_ptr<const TWTHolidayCalendar> FindHolidaycalendarByUserNr(const std::string& user_nr,
                                                                          TDateTime itemdate) const;
    bool HasEmployment(const std::string& user_nr, TDateTime itemdate) const {
        return FindEmploymentByUserNr(user_nr, itemdate) != nullptr;
    }
    // Empty for date 0 or an employment at the date, else "Der Mitarbeiter hat keine gültige Beschäftigung für den
    // <short date>."
    std::string HasEmploymentGetText(const std::string& user_nr, TDateTime itemdate) const;
    // The work days from the day of date_from to the day of date_till by the employment at date_from: in day-total
    // mode the weekdays with a work-day model of more than 0 hours, in month-total mode every day; a full holiday
    // counts 0, a half holiday 0.5.
    float GetNumberOfWorkDaysInRange(const std::string& user_nr, TDateTime date_from, TDateTime date_till) const;
    // A full-day holiday is no work day unless the week model may work on holidays, in either hours mode.
    bool IsWorkday(const std::string& user_nr, TDateTime itemdate) const;
    bool IsHolidayHalfday(const std::string& user_nr, TDateTime itemdate) const;
    bool IsHolidayFullday(const std::string& user_nr, TDateTime itemdate) const;
    // The target hours of the day model at the date; 0 in month-total mode or without one.
    long double HoursDay(const std::string& user_nr, TDateTime itemdate) const;
};

// The employment-at-date condition for a query's WHERE clause: started at or before the date and ended at or after
// the moment one day before it (null, and where the kind compares date-times with numbers 0, meaning open). It names
// the bound parameters
// ":emp_ds" and ":emp_de", which are added to params.
std::string WTEmploymentAtDateCondition(THLDBKind kind, TDateTime itemdate, THLDBParams& params);

// The key, supervisor and holiday calendar of the user's employment at the date (the database's first row when
// several hold), empty when there is none or the user key is empty (supervisor and calendar: no valid GUID).
std::string GetEmploymentNrAtDate(THLADConnection& adc, const std::string& user_nr, TDateTime itemdate);
std::string GetSupervisorNrAtDate(THLADConnection& adc, const std::string& user_nr, TDateTime itemdate);
std::string GetEmploymentHolidayCalendarNr(THLADConnection& adc, const std::string& user_nr, TDateTime itemdate);
// The user's live employments with an open end, but the one with except_nr.
int CountOpenEmployments(THLADConnection& adc, const std::string& user_nr, const std::string& except_nr);
// Ends them at date_end; false for an empty user key or a failed statement.
bool CloseOpenEmployments(THLADConnection& adc, const std::string& user_nr, const std::string& except_nr,
                          TDateTime date_end);
// Ends an employment that has no end yet, written by the acting user; false when it cannot be read, already ends,
// or the write fails.
bool CloseEmployment(THLADConnection& adc, const THLUserContext& acting, const std::string& employment_nr,
                     TDateTime date_end);
// Copies an employment to the user with new bounds, made by the acting user; new_nr is the copy's key, empty when
// nothing was copied (an open employment is not copied to its own user with an open start).
void CopyEmployment(THLADConnection& adc, const THLUserContext& acting, const std::string& employment_nr,
                    const std::string& user_nr, std::string& new_nr, TDateTime date_start, TDateTime date_end);
// Soft-deletes an employment after asking when it is the user's current one (today); when the user has no live
// employment left, offers to delete the user's overtime and vacation accounts too. The question names the user as
// the acting user may see him.
bool CancelEmployment(THLADConnection& adc, const THLUserContext& acting, THLDialogOwner owner,
                      const std::string& employment_nr);
// The employment editor of the work-time master-data screens, opened on a new employment of the user: true with
// the stored employment's key, false when cancelled.
using TWTEmploymentEditor =
    std::function<bool(THLDialogOwner owner, const std::string& user_nr, std::string& employment_nr)>;
// Registers the editor (empty: none; without one the editor counts as cancelled). Start-up and tests only.
void WTSetEmploymentEditor(TWTEmploymentEditor editor);
// True when the user has an employment valid today. Without one, an acting user who may create employments is
// asked first (with ask) and gets the editor; a cancelled editor answers false, a refusal or a missing right says
// that the user needs an employment ("Keine Beschäftigung") and answers false.
bool WTCheckUserEmployment(THLADConnection& adc, const THLUserContext& acting, THLDialogOwner owner,
                           const std::string& user_nr, bool ask);

// "Vollzeit", "Teilzeit", else empty.
std::string GetEmploymentTypeName(int employmenttype);

} // namespace hl
