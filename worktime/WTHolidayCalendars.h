#pragma once
// Holiday calendars: the public holidays of one region. A holiday template describes a holiday once (name, date or
// movable-date type, half day); a calendar takes a template for a year by a row of `holidays`. This module holds
// the calendar values with their holidays and computed dates, the lookups by date, the date of each holiday type
// and the generation of a year's holiday rows from the year before.
//
// Calendars are plain values; the process-wide list (with its read on first use and its re-read on a lookup miss)
// is kept by WTFuncsCaches.h.
#include "core/HLDateTime.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;

struct TWTHoliday {
    std::string holiday_nr;
    std::string holidaycalendar_nr;
    std::string holidaytemplate_nr;
    std::string holidayname;
    int year = 0;
    TDateTime date_holiday = 0; // the computed date in `year`
    std::uint8_t holidaytype = 0;
    bool halfday = false;
};

struct TWTHolidayCalendar {
    std::string holidaycalendar_nr;
    std::string calendarname;
    std::string state;
    std::string countrycode;
    bool active = false;
    std::vector<TWTHoliday> Days; // ordered by name, not by date

    // Replaces Days by the calendar's live holidays with their dates. Database failures are raised.
    void ReadDaysFromDatabase(THLADConnection& adc);
    // The first holiday whose year is that of the date and whose date equals it exactly (a date with a time of day
    // finds nothing), else null.
    const TWTHoliday* FindDay(TDateTime itemdate) const;
    bool IsHoliday(TDateTime itemdate) const { return FindDay(itemdate) != nullptr; }
    bool IsHalfday(TDateTime itemdate) const;
    int CountDaysByYear(int year) const;
    bool HasYear(int year) const { return CountDaysByYear(year) > 0; }
};

struct TWTHolidayCalendars {
    std::vector<std::shared_ptr<const TWTHolidayCalendar>> HolidayCalendars;

    // The live, active calendars (with forcereadall false only those that a live employment names), ordered by name,
    // each with its holidays. Database failures are raised.
    static TWTHolidayCalendars ReadFromDatabase(bool forcereadall, THLADConnection& adc);
    // The first active calendar with exactly that key, else null (no read here).
    std::shared_ptr<const TWTHolidayCalendar> FindCalendarByNr(const std::string& holidaycalendar_nr) const;
};

// The date of a movable holiday type in a year (types 10 to 24, Easter-based and the days of prayer), else 0.
TDateTime GetHolidayDateByType(std::uint8_t holidaytype, int year);
// The date of a holiday read for a year: the type's date for types above 2, else the template's date with a year of
// 1900 or earlier replaced by the given one (a later template date stays as it is).
TDateTime WTHolidayDateInYear(std::uint8_t holidaytype, TDateTime templatedate, int year);

// True when the calendar has live holiday rows in the year (false before 2020 or for an empty key).
bool HolidaysOfYearExist(THLADConnection& adc, const std::string& holidaycalendar_nr, int year);
// Copies the holiday rows of the source year (the larger of year - 1 and the current year of the clock) into the
// year: every template that recurs (dated 1900 or earlier, the movable types included) or is dated in the target
// year. False before 2020, for an empty key, when the year has rows already, or when the source year has none.
// A failed insert leaves that holiday out and does not change the result.
bool GenerateHolidaysOfYear(THLADConnection& adc, const std::string& holidaycalendar_nr, int year);

} // namespace hl
