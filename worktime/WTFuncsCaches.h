#pragma once
// The work-time master data in memory: the seven process-wide lists (break-time rules, overtime rules, holiday
// calendars, company sites, employments, day and week work models), when they are read, how they are re-read after
// master data changed, and the name caches of sites, departments and workplaces.
//
// Design
// - Each list is one immutable snapshot (THLSnapshotCache): readers on any thread take the current snapshot and
//   keep it for as long as they use it; a read builds a complete new list aside and puts it in place whole.
// - Links between lists (a week model's day models and rules, an employment's week models, calendar, site and
//   department) are shared pointers into the snapshot the target came from. A re-read of one list therefore never
//   leaves a holder with a discarded target; the holders see the new targets once they are re-read themselves,
//   which the re-read functions do in the order rules, models, employments.
// - No list is read at start. The lookups read their own list when it is empty (employments: the week models first
//   when those are empty; every week-model read re-reads the day models first); a calendar lookup that misses
//   re-reads the calendars with every active calendar once and searches again.
// - Reads and re-reads are serialised by one lock; lookups take none. Database failures are raised and leave the
//   old content in place.
#include "funcs/HLFuncsCaches.h"
#include "worktime/WTBreaktimerules.h"
#include "worktime/WTCompanysites.h"
#include "worktime/WTEmployments.h"
#include "worktime/WTHolidayCalendars.h"
#include "worktime/WTOvertimerules.h"
#include "worktime/WTWorkmodels.h"

#include <memory>
#include <optional>
#include <string>

namespace hl {

class THLADConnection;

// --- the seven lists -------------------------------------------------------------------------------------------
extern THLSnapshotCache<TWTBreaktimerules> gWTBreaktimerules;
extern THLSnapshotCache<TWTOvertimeRules> gWTOvertimeRules;
extern THLSnapshotCache<TWTHolidayCalendars> gWTHolidayCalendars;
extern THLSnapshotCache<TWTCompanysites> gWTCompanysites;
extern THLSnapshotCache<TWTEmployments> gWTEmployments;
extern THLSnapshotCache<TWTWorkmodeldays> gWTWorkmodeldays;
extern THLSnapshotCache<TWTWorkmodelweeks> gWTWorkmodelweeks;

// --- the name caches -------------------------------------------------------------------------------------------
struct TCompanysiteRec {
    std::string companysite_nr;
    std::string sitename;
    bool active = false;
};
struct TDepartmentRec {
    std::string department_nr;
    std::string departmentname;
    bool active = false;
};
struct TWorkplaceRec {
    std::string workplace_nr;
    std::string workplacename;
    bool active = false;
};
extern THLLookupCache<std::string, TCompanysiteRec> gWTCompanysiteCache;
extern THLLookupCache<std::string, TDepartmentRec> gWTDepartmentCache;
extern THLLookupCache<std::string, TWorkplaceRec> gWTWorkplaceCache;

// Makes every list and name cache above (and the absence-type cache) exist, empty; frees them. Start-up, program
// end and tests.
void WTCreateCaches();
void WTFreeCaches();
// Whether every list and name cache above exists (between WTCreateCaches and WTFreeCaches).
bool WTCachesExist();
// The start-up of the work-time caches: makes them exist when they do not, has the absence types read whenever the
// program's connection opens (HLAddDatabaseOpenedReader) and reads them at once on the connection given when it is
// open.
void WTStartupCaches(THLADConnection* open = nullptr);

// --- lists as read on first use ---------------------------------------------------------------------------------
// The current list, read first when it is empty; null while the list does not exist.
std::shared_ptr<const TWTBreaktimerules> WTBreaktimerulesRead(THLADConnection& adc);
std::shared_ptr<const TWTOvertimeRules> WTOvertimeRulesRead(THLADConnection& adc);
std::shared_ptr<const TWTHolidayCalendars> WTHolidayCalendarsRead(THLADConnection& adc);
std::shared_ptr<const TWTCompanysites> WTCompanysitesRead(THLADConnection& adc);
std::shared_ptr<const TWTEmployments> WTEmploymentsRead(THLADConnection& adc);

// --- lookups ------------------------------------------------------------------------------------------------------
std::shared_ptr<const TWTBreaktimeRule> WTFindBreaktimeRuleByNr(THLADConnection& adc, const std::string& nr);
std::shared_ptr<const TWTOvertimeRule> WTFindOvertimeRuleByNr(THLADConnection& adc, const std::string& nr);
// The active calendar; a miss re-reads the calendars (every active one) and searches once more. An empty key
// names no calendar and is answered without a re-read.
std::shared_ptr<const TWTHolidayCalendar> WTFindCalendarByNr(THLADConnection& adc, const std::string& nr);
std::optional<TWTHoliday> WTFindHolidayDay(THLADConnection& adc, const std::string& holidaycalendar_nr,
                                           TDateTime itemdate);
// The calendar's name, empty when there is none.
std::string GetHolidayCalendarName(THLADConnection& adc, const std::string& holidaycalendar_nr);
std::shared_ptr<const TWTCompanysite> WTFindCompanysiteByNr(THLADConnection& adc, const std::string& nr);
std::shared_ptr<const TWTDepartment> WTFindDepartmentByNr(THLADConnection& adc, const std::string& companysite_nr,
                                                          const std::string& department_nr);
std::shared_ptr<const TWTEmployment> WTFindEmploymentByNr(THLADConnection& adc, const std::string& nr);
std::shared_ptr<const TWTEmployment> WTFindEmploymentByUserNr(THLADConnection& adc, const std::string& user_nr,
                                                              TDateTime itemdate);
// The week models are not read by their lookups: an empty list finds nothing.
bool FindWorkmodelWeek(const std::string& workmodelweek_nr, std::shared_ptr<const TWTWorkmodelweek>& week);
// Empty for an empty key; the name; else "[unbekannt]" with showunknown, or empty.
std::string GetWorkmodelWeekName(const std::string& workmodelweek_nr, bool showunknown);

// --- re-reads -----------------------------------------------------------------------------------------------------
// Each re-reads one list (false while it does not exist); the calendar and week-model re-reads then re-read the
// employments when alsoemployments is set and their own read succeeded. The week-model re-read reads the day
// models first.
bool WTRereadBreaktimeRules(THLADConnection& adc);
bool WTRereadOvertimeRules(THLADConnection& adc);
bool WTRereadHolidayCalendars(bool alsoemployments, bool forcereadall, THLADConnection& adc);
bool WTRereadWorkmodelWeeks(bool alsoemployments, THLADConnection& adc);
bool WTRereadEmployments(THLADConnection& adc);
// Calendars, break-time rules, overtime rules, day and week models, then (with reademployments, when the models
// were read) the employments; the result of the week-model read. The sites are read once, on first use.
bool WTReadAllFromDatabase(bool reademployments, bool forcereadall, THLADConnection& adc);

// --- name caches --------------------------------------------------------------------------------------------------
// Refill one name cache from its live, active rows (a later row of the same key replaces an earlier one); false
// while the cache does not exist.
bool WTReadCompanysitesCache(THLADConnection& adc);
bool WTReadDepartmentsCache(THLADConnection& adc);
bool WTReadWorkplacesCache(THLADConnection& adc);
// The name from the cache; empty for an empty key, a key not cached or a cache that does not exist.
std::string WTGetCompanysiteName(const std::string& companysite_nr);
std::string WTGetDepartmentName(const std::string& department_nr);
std::string WTGetWorkplaceName(const std::string& workplace_nr);

} // namespace hl
