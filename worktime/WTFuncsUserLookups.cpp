/*
 * Answers questions about one user on one date: holiday, week and day model, break and hours
 * rules, and whether a time range fits the day model. Most answers start at the cached employment
 * valid on that date and follow its links to the week model, or its calendar key to the holiday.
 * ResolveHolidayCalendarNrOfUser reads the database instead, and the two generating functions add
 * missing holidays and then refresh the caches. A user without an employment gets a neutral answer
 * such as false, null or empty text, not an error.
 */
#include "worktime/WTFuncsUserLookups.h"

#include "core/HLFuncsPassword.h"
#include "core/datefuncCalendar.h"
#include "core/qdFuncsGUID.h"
#include "funcs/HLFuncsUserContext.h"
#include "worktime/WTFuncsCaches.h"
#include "worktime/WTFuncsDB.h"

#include <algorithm>

namespace hl {

// Does nothing for an invalid key, an unknown calendar or one that already holds both the year and
// the following one, so repeated calls cost only the lookup.
void GenerateHolidaysForYears(THLADConnection& adc, const std::string& holidaycalendar_nr, int year) {
    if (!IsValidGUID(holidaycalendar_nr) || !gWTHolidayCalendars.Exists()) return;
    const auto calendar = WTFindCalendarByNr(adc, holidaycalendar_nr);
    if (!calendar || (calendar->HasYear(year) && calendar->HasYear(year + 1))) return;
    bool generated = GenerateHolidaysOfYear(adc, holidaycalendar_nr, year);
    if (!generated) generated = GenerateHolidaysOfYear(adc, holidaycalendar_nr, year + 1);
    // The employments are re-read as well because they hold pointers into the previous calendar
    // snapshot and would keep showing it without the new holidays.
    if (generated) WTRereadHolidayCalendars(true, false, adc);
}

void GenerateHolidaysForUser(THLADConnection& adc, const std::string& user_nr, TDateTime itemdate) {
    if (!IsValidGUID(user_nr)) return;
    const std::string calendar = GetEmploymentHolidayCalendarNr(adc, user_nr, itemdate);
    if (IsValidGUID(calendar)) GenerateHolidaysForYears(adc, calendar, YearOfDate(itemdate));
}

// Takes the first calendar found in this order: the employment's own, then that of its site. The
// department only supplies a site when the employment names none, so an employment whose site has
// no calendar gets an empty result even if its department belongs to another site that has one.
std::string ResolveHolidayCalendarNrOfUser(THLADConnection& adc, const std::string& user_nr, TDateTime itemdate) {
    using namespace wtdb;
    THLDBParams p;
    p.Add("user", Variant(user_nr));
    const std::string sql = SQLAddWhere("select holidaycalendar_nr,department_nr, companysite_nr from employments "
                                        "where storniert is null and user_nr = :user",
                                        WTEmploymentAtDateCondition(adc.GetDatabaseType(), itemdate, p));
    THLDBQueryPtr q = HLDBOpenSql(&adc, sql, p, true);
    q->First();
    // Only the first matching employment counts; without one the result is empty.
    if (q->Eof()) return std::string();
    std::string calendar = TextOf(*q, "holidaycalendar_nr");
    const std::string department = TextOf(*q, "department_nr");
    std::string site = TextOf(*q, "companysite_nr");
    if (HLCheckGuidEmpty(calendar) && HLCheckGuidEmpty(site) && HLCheckGuidNotEmpty(department))
        site = HLDBOpenSQLFieldValue(&adc,
                                     "select companysite_nr from departments where storniert is null and "
                                     "department_nr = :dep",
                                     Params({{"dep", department}}), std::string(), std::string(), true);
    if (HLCheckGuidEmpty(calendar) && HLCheckGuidNotEmpty(site))
        calendar = HLDBOpenSQLFieldValue(&adc,
                                         "select holidaycalendar_nr from companysites where storniert is null and "
                                         "companysite_nr = :site",
                                         Params({{"site", site}}), std::string(), std::string(), true);
    return calendar;
}

namespace {
// The holiday of the employment's own calendar at the date.
std::optional<TWTHoliday> HolidayOfUser(THLADConnection& adc, const std::string& user_nr, TDateTime itemdate) {
    const auto employment = WTFindEmploymentByUserNr(adc, user_nr, itemdate);
    if (!employment) return std::nullopt;
    // The key stored in the cached employment is used as it stands; the fallback to site and
    // department in ResolveHolidayCalendarNrOfUser does not apply here.
    return WTFindHolidayDay(adc, employment->holidaycalendar_nr, itemdate);
}
} // namespace

bool IsHolidayForUser(THLADConnection& adc, const std::string& user_nr, TDateTime itemdate) {
    return HolidayOfUser(adc, user_nr, itemdate).has_value();
}

std::string GetHolidayNameForUser(THLADConnection& adc, const std::string& user_nr, TDateTime itemdate) {
    const auto holiday = HolidayOfUser(adc, user_nr, itemdate);
    return holiday ? holiday->holidayname : std::string();
}

bool IsHolidayHalfdayForUser(THLADConnection& adc, const std::string& user_nr, TDateTime itemdate) {
    const auto holiday = HolidayOfUser(adc, user_nr, itemdate);
    return holiday && holiday->halfday;
}

// The date is not used, since the caller has already picked the employment by date. The returned
// shared pointer keeps the week model alive after the employment is released or the lists are
// re-read.
std::shared_ptr<const TWTWorkmodelweek> GetEmploymentWeekModel(const TWTEmployment* employment, TDateTime) {
    return employment ? employment->workmodelweek : nullptr;
}

std::shared_ptr<const TWTWorkmodelweek> GetWorkmodelWeekOfUser(THLADConnection& adc, const std::string& user_nr,
                                                               TDateTime itemdate) {
    const auto employment = WTFindEmploymentByUserNr(adc, user_nr, itemdate);
    return GetEmploymentWeekModel(employment.get(), itemdate);
}

// Null has three causes the caller cannot tell apart: no employment, no week model, or no day
// model for the date.
std::shared_ptr<const TWTWorkmodelday> GetDayModelOfUser(THLADConnection& adc, const std::string& user_nr,
                                                         TDateTime itemdate) {
    const auto week = GetWorkmodelWeekOfUser(adc, user_nr, itemdate);
    return week ? week->FindDay(itemdate) : nullptr;
}

std::string GetDayModelShortcut(THLADConnection& adc, const std::string& user_nr, TDateTime itemdate) {
    const auto day = GetDayModelOfUser(adc, user_nr, itemdate);
    return day ? day->daymodelshortcut : std::string();
}

bool IsWorkdayByWorkmodel(THLADConnection& adc, const std::string& user_nr, TDateTime itemdate) {
    const auto week = GetWorkmodelWeekOfUser(adc, user_nr, itemdate);
    if (!week) return false;
    // With a monthly total no single day is prescribed, so every date counts as a workday; in the
    // other modes a date counts only when the week has a day model for it.
    return week->hoursmode == wthmMonthTotal || week->FindDay(itemdate) != nullptr;
}

// An empty user means the acting user and date 0 means today.
bool IsFixBreakMode(THLADConnection& adc, const THLUserContext& acting, const std::string& user_nr,
                    TDateTime itemdate) {
    const auto week =
        GetWorkmodelWeekOfUser(adc, user_nr.empty() ? acting.UserNr : user_nr, itemdate == 0 ? Date() : itemdate);
    return week && week->breakmode == wtbmFixBreak;
}

bool CanWorkOnHolidays(THLADConnection& adc, const std::string& user_nr, TDateTime itemdate) {
    const auto week = GetWorkmodelWeekOfUser(adc, user_nr, itemdate);
    return week && week->canworkonholidays;
}

bool CanWorkOnVacation(THLADConnection& adc, const std::string& user_nr, TDateTime itemdate) {
    const auto week = GetWorkmodelWeekOfUser(adc, user_nr, itemdate);
    return week && week->canworkonvacation;
}

// Without a week model this answers wthmMonthTotal, while IsWorkdayByWorkmodel answers false in
// the same case, so a monthly total here does not prove that a model exists.
TWTHoursMode GetHoursModeOfUser(THLADConnection& adc, const std::string& user_nr, TDateTime itemdate) {
    const auto week = GetWorkmodelWeekOfUser(adc, user_nr, itemdate);
    return week ? week->hoursmode : wthmMonthTotal;
}

TWTMinimumBreak GetMinimumBreakOfUser(THLADConnection& adc, const std::string& user_nr, TDateTime itemdate) {
    const auto week = GetWorkmodelWeekOfUser(adc, user_nr, itemdate);
    if (!week || !week->breaktimerule) return {};
    // A negative number of minutes in the rule counts as 0.
    return {std::max(0, week->breaktimerule->minimumbreakminutes), week->breaktimerule->minimumbreakshowhint};
}

// Returns the codes of the failed checks in fixed order, for example "KZ, P" when core time and
// break time fail. An empty text means that all four passed or that there was no employment or day
// model to check against. Employment and day model both follow from fromtime, so a range running
// past midnight is judged by the day it starts.
std::string CheckTimeRange(THLADConnection& adc, const std::string& user_nr, TDateTime fromtime, TDateTime tilltime) {
    const auto employment = WTFindEmploymentByUserNr(adc, user_nr, DateOf(fromtime));
    // Taken after the employment lookup on purpose: that lookup may be the one that first fills
    // the week models, and a snapshot taken earlier would still be empty.
    const auto weeks = gWTWorkmodelweeks.Snapshot();
    if (!employment || !weeks) return std::string();
    const auto day = weeks->FindDay(employment->workmodelweek_nr, fromtime);
    if (!day) return std::string();
    std::string result;
    const auto add = [&result](bool ok, const char* code) {
        if (ok) return;
        if (!result.empty()) result += ", ";
        result += code;
    };
    add(day->CheckCoreTime(fromtime, tilltime), "KZ");
    add(day->CheckFrameTime(fromtime, tilltime), "RZ");
    add(day->CheckBreakTime(fromtime, tilltime), "P");
    add(day->CheckFlexTime(fromtime, tilltime), "GZ");
    return result;
}

} // namespace hl
