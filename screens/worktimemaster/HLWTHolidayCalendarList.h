#pragma once
// The holiday-calendar list without widgets, its rules that touch the database: the statements of a read (the
// calendars, the holiday templates of the country, the holidays of the year) with every outside value bound, the
// country filter limited to "DE", "AT", "CH" and "PL", the date of a day in the filter year, the check state of a
// day, and the tick that assigns a day to a calendar for the year (inserting its holidays row, or restoring a
// cancelled one) or takes it away (cancelling the row). The year column is written in its escape form on every
// database kind.
#include "core/HLDateTime.h"
#include "ui/lists/HLFuncsTreeSQL.h"
#include "ui/lists/HLFuncsTreeTypes.h"

#include <cstdint>
#include <string>

namespace hl {

class THLADConnection;

inline constexpr const char* kWTHolidayCalendarsTreeGUID = "{99EEDF44-EDE9-4923-8959-E5521A398A4F}";

enum TqdWTTreeHolidayCalendarsFilterState : int {
    wtfshdcAll,
    wtfshdcAssignedDaysOnly,
    wtfshdcUnassignedDaysOnly,
    wtfshdcAssignedCalendarsOnly
};

// The country of the filter: one of the four, "DE" for anything else.
std::string WTHolidayCountry(const std::string& countrycode);

// The calendars: live ones, of the calendar key (a valid key), of a name containing the text, of the country (or
// without one), only those that live employments use (wtfshdcAssignedCalendarsOnly); ordered by name.
THLListSQL WTHolidayCalendarsSQL(const std::string& calendar_nr, const std::string& calendarname,
                                 const std::string& countrycode, TqdWTTreeHolidayCalendarsFilterState state);
// The live templates whose country text contains the country, of a name containing the text; ordered by name.
THLListSQL WTHolidayTemplatesSQL(const std::string& countrycode, const std::string& holidayname);
// The holidays rows of the year, cancelled ones too, by calendar.
THLListSQL WTHolidaysOfYearSQL(int year);

// The date of a template's day in the year (a recurring date moved into the year, a movable type computed).
TDateTime WTHolidayDayDate(std::uint8_t holidaytype, TDateTime templatedate, int year);

// The check state of a day: unchecked-disabled outside the year; without the right to change, checked-disabled
// for an assigned row and unchecked-disabled otherwise; else checked for an assigned row (not cancelled).
TqdHLCheckState WTHolidayDayCheckState(bool inYear, bool mayChange, bool hasRow, bool cancelled);

// Assigns (or with assign false takes away) the template's day of the year in the calendar. The row's key is
// looked up when holiday_nr is empty; assigning without a row inserts one with a new key (given back). False when a
// statement failed or there is no row to take away.
bool WTSetHolidayAssigned(THLADConnection& connection, const std::string& calendar_nr, const std::string& template_nr,
                          int year, bool assign, std::string& holiday_nr);

} // namespace hl
