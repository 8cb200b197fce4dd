#pragma once
// Which holidays and which work model apply to a user on a date, through the employment valid at that date: the
// holiday lookups of a user, the generation of holiday rows for a user's calendar and the coming year, the user's
// week and day model, hours mode, break mode and can-work flags, and the time-range check of a day. The lookups read
// the master-data lists of WTFuncsCaches.h on first use; the week model is always the employment's own, never the
// short-work one. Missing data gives false, null or the empty text.
#include "core/HLDateTime.h"
#include "worktime/WTEmployments.h"
#include "worktime/WTWorkmodels.h"

#include <memory>
#include <string>

namespace hl {

class THLADConnection;
class THLUserContext;

// Generates the calendar's holidays of the year, or (when the year has them) of the next one, unless both exist;
// the calendars and employments are re-read when rows were generated.
void GenerateHolidaysForYears(THLADConnection& adc, const std::string& holidaycalendar_nr, int year);
// The same for the calendar of the user's employment at the date, for the date's year.
void GenerateHolidaysForUser(THLADConnection& adc, const std::string& user_nr, TDateTime itemdate);
// The calendar of the user's employment at the date, else that of its site (the site taken from its department
// when the employment names none); empty when there is none.
std::string ResolveHolidayCalendarNrOfUser(THLADConnection& adc, const std::string& user_nr, TDateTime itemdate);

// By the calendar the employment itself names (an employment without calendar has no holidays here).
bool IsHolidayForUser(THLADConnection& adc, const std::string& user_nr, TDateTime itemdate);
std::string GetHolidayNameForUser(THLADConnection& adc, const std::string& user_nr, TDateTime itemdate);
bool IsHolidayHalfdayForUser(THLADConnection& adc, const std::string& user_nr, TDateTime itemdate);

std::shared_ptr<const TWTWorkmodelweek> GetEmploymentWeekModel(const TWTEmployment* employment, TDateTime itemdate);
std::shared_ptr<const TWTWorkmodelweek> GetWorkmodelWeekOfUser(THLADConnection& adc, const std::string& user_nr,
                                                               TDateTime itemdate);
std::shared_ptr<const TWTWorkmodelday> GetDayModelOfUser(THLADConnection& adc, const std::string& user_nr,
                                                         TDateTime itemdate);
std::string GetDayModelShortcut(THLADConnection& adc, const std::string& user_nr, TDateTime itemdate);
// False without week model; true in month-total mode; else whether the weekday has a day model.
bool IsWorkdayByWorkmodel(THLADConnection& adc, const std::string& user_nr, TDateTime itemdate);
// An empty user stands for the acting user, a date of 0 for today.
bool IsFixBreakMode(THLADConnection& adc, const THLUserContext& acting, const std::string& user_nr, TDateTime itemdate);
bool CanWorkOnHolidays(THLADConnection& adc, const std::string& user_nr, TDateTime itemdate);
bool CanWorkOnVacation(THLADConnection& adc, const std::string& user_nr, TDateTime itemdate);
// wthmMonthTotal without week model.
TWTHoursMode GetHoursModeOfUser(THLADConnection& adc, const std::string& user_nr, TDateTime itemdate);

// The shortest pause that still counts as a break, by the break-time rule of the user's week model at the date,
// and whether a shorter one is to be marked; 0 minutes without employment, week model or rule.
struct TWTMinimumBreak {
    int Minutes = 0;
    bool ShowHint = false;
};
TWTMinimumBreak GetMinimumBreakOfUser(THLADConnection& adc, const std::string& user_nr, TDateTime itemdate);

// The codes of the failed checks of the day model at the day of fromtime, in the order "KZ" (core time), "RZ"
// (frame time), "P" (fixed breaks), "GZ" (flexible time), joined by ", "; empty without employment or day model.
std::string CheckTimeRange(THLADConnection& adc, const std::string& user_nr, TDateTime fromtime, TDateTime tilltime);

} // namespace hl
