#pragma once
// The built-in master data of the work-time model: absence types, company sites, departments, workplaces,
// break-time and overtime rules, day and week work models, holiday templates and holiday calendars with the
// holidays of a year. Every built-in row has a fixed key that other code compares against, so the rows are data
// here, given exactly.
//
// The writers insert row by row; an insert that fails (in practice: the key exists already) is skipped without
// a message, so an existing row, changed or soft-deleted by the users, stays as it is. Two exceptions: the
// built-in holiday templates are deleted and inserted anew (always reset to the values below), and a built-in
// holiday calendar that exists already gets its built-in name, state and country back and is live again. Every
// value is a bound parameter; `lastchange` gets ":utcnow", `date_created` ":today", `creator_nr` ":hluser_nr".
// Names are the German interface texts, the program's built-in language.
//
// The tables are pure data and may be read from any thread; the writers run on the connection given (none: the
// global connection) and belong to the thread that owns it.
#include "data/HLFuncsDBCoreSQL.h"

#include <array>
#include <span>
#include <string_view>

namespace hl {

class THLADConnection;

// Fixed keys that other rows of the built-in data (and other code) refer to.
inline constexpr std::string_view WTCompanysiteExampleNr = "{D34AD74C-6CD4-4DEB-BBA2-8BEDB4A4AD8D}";
inline constexpr std::string_view WTBreaktimeruleGermanyNr = "{2AEDD884-7A28-423B-B654-59D8289B2404}";
inline constexpr std::string_view WTOvertimeruleStandardNr = "{5CA94272-97A3-4345-BF19-731339D1289E}";

// More holidays than this in one year are taken as a broken generation: the year's holidays are deleted first.
inline constexpr int WTHolidaysPerYearLimit = 500;

// --- the rows -------------------------------------------------------------------------------------------------------
struct TWTDefaultAbsencetypeRow {
    std::string_view Nr;
    std::string_view Shortcut;
    std::string_view Name;
    int Category = 0;
    int Halfday = 0;
    int Color = 0; // a colour value: blue, green, red from the high byte down
};
// A company site, or a workplace (whose site and department are the empty identifier).
struct TWTDefaultNamedRow {
    std::string_view Nr;
    std::string_view Name;
};
struct TWTDefaultDepartmentRow {
    std::string_view Nr;
    std::string_view Name;
    std::string_view CompanysiteNr;
};
struct TWTDefaultBreaktimeruleRow {
    std::string_view Nr;
    std::string_view Name;
    std::string_view Shortcut;
    double MaximumWorkhoursDay = 0;
    int MinimumBreakMinutes = 0;
    // Three tiers: from this many work hours on, this many break minutes.
    double Rule1Workhours = 0;
    int Rule1Breakminutes = 0;
    double Rule2Workhours = 0;
    int Rule2Breakminutes = 0;
    double Rule3Workhours = 0;
    int Rule3Breakminutes = 0;
};
// The four surcharge times are 0 (not set) on every built-in rule.
struct TWTDefaultOvertimeruleRow {
    std::string_view Nr;
    std::string_view Name;
    std::string_view Shortcut;
    double CompensatedHoursDay = 0;
    double CompensatedHoursMonth = 0;
    double CutHours = 0;
    int CutHoursMode = 0;
    int FactorSaturday = 100;
    int FactorSunday = 100;
    int FactorHoliday = 100;
    int FactorExtracharge50 = 50;
    int FactorExtracharge100 = 100;
};
struct TWTDefaultWorkmodeldayRow {
    std::string_view Nr;
    std::string_view Name;
    std::string_view Shortcut;
    int Active = 1;
    double HoursDay = 0;
};
struct TWTDefaultWorkmodelweekRow {
    std::string_view Nr;
    std::string_view Name;
    std::string_view Shortcut;
    int HoursMode = 0;
    double HoursWeek = 0;
    std::array<std::string_view, 7> Days; // Monday to Sunday; the empty identifier for none
};
// A date of year 1900 recurs every year; the computed kinds have no date (all 0).
struct TWTDefaultHolidaytemplateRow {
    std::string_view Nr;
    std::string_view Name;
    std::string_view CountryCode;
    int HolidayType = 0;
    int Halfday = 0;
    int Year = 0;
    int Month = 0;
    int Day = 0;
};
struct TWTDefaultHolidaycalendarRow {
    std::string_view Nr;
    std::string_view Name;
    std::string_view State;
    std::string_view CountryCode;
    // The keys of the calendar's templates in their order (for the German states the base list comes first).
    std::span<const std::string_view> Templates;
};

// A template that a built-in calendar got (its Templates hold it) or lost (Removed: they no longer do) after databases
// had been made with the calendar, in the order the changes were made.
struct TWTDefaultHolidayAddition {
    std::string_view CalendarNr;
    std::string_view TemplateNr;
    bool Removed = false;
};
std::span<const TWTDefaultHolidayAddition> WTDefaultHolidayAdditions();

// The tables, in the order in which the writers store them (the empty identifier first where there is one).
std::span<const TWTDefaultAbsencetypeRow> WTDefaultAbsencetypeRows();
std::span<const TWTDefaultNamedRow> WTDefaultCompanysiteRows();
std::span<const TWTDefaultDepartmentRow> WTDefaultDepartmentRows();
std::span<const TWTDefaultNamedRow> WTDefaultWorkplaceRows();
std::span<const TWTDefaultBreaktimeruleRow> WTDefaultBreaktimeruleRows();
std::span<const TWTDefaultOvertimeruleRow> WTDefaultOvertimeruleRows();
std::span<const TWTDefaultWorkmodeldayRow> WTDefaultWorkmodeldayRows();
std::span<const TWTDefaultWorkmodelweekRow> WTDefaultWorkmodelweekRows();
std::span<const TWTDefaultHolidaytemplateRow> WTDefaultHolidaytemplateRows();
std::span<const TWTDefaultHolidaycalendarRow> WTDefaultHolidaycalendarRows();

// --- the writers -----------------------------------------------------------------------------------------------------
// With noneOnly they stop after the row of the empty identifier. Each answers the number of rows inserted.
int WTCreateDefaultAbsencetypes(THLADConnection* connection, bool noneOnly = false);
int WTCreateDefaultCompanysites(THLADConnection* connection, bool noneOnly = false);
int WTCreateDefaultDepartments(THLADConnection* connection, bool noneOnly = false);
int WTCreateDefaultWorkplaces(THLADConnection* connection, bool noneOnly = false);
int WTCreateDefaultBreaktimerules(THLADConnection* connection, bool noneOnly = false);
int WTCreateDefaultOvertimerules(THLADConnection* connection, bool noneOnly = false);
// The day models, then the week models; the number of week models inserted.
int WTCreateDefaultWorkmodels(THLADConnection* connection);
// Each built-in template deleted and inserted anew; the number of templates inserted.
int WTCreateDefaultHolidayTemplates(THLADConnection* connection);
// The calendars (inserted, or an existing one reset to its built-in name, state and country and made live again)
// and their holidays of the year (0 or less: the current year of the clock); a holiday of a calendar, template
// and year that exists already, even soft-deleted, is not added again. A year with more than
// WTHolidaysPerYearLimit holidays loses all of them first (a failure of that delete shows the database error).
// The number of calendars inserted or restored.
int WTCreateDefaultHolidayCalendars(THLADConnection* connection, int year = 0);

// The changes made in the existing years of their calendars, one after the other: a year gets an added template, or
// loses a removed one (soft-deleted, as a user unticks it), only while its holidays are exactly the calendar's
// built-in ones before the change (none soft-deleted), so that a calendar a user changed keeps its days. True
// unless a database failure stopped it (on the error list).
bool WTAddDefaultHolidayAdditions(THLADConnection& connection, THLDBLogList& errors);

// Registers the writers with the schema upgrade: level 91 writes all of them (absence types, break-time rules,
// overtime rules, holiday templates, holiday calendars of the current year, company sites, departments,
// workplaces, work models), level 92 the absence types, holiday templates and holiday calendars again; and the
// holiday additions with the fix-ups made whenever a database is opened.
void WTInstallSchemaHooks();

} // namespace hl
