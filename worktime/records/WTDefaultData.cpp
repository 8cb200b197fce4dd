// The writers of the built-in work-time master data and their registration with the schema upgrade.
#include "worktime/records/WTDefaultData.h"

#include "core/HLDateTime.h"
#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/datefuncCalendar.h"
#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreInteraction.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/schema/HLDBDefaultData.h"
#include "data/schema/HLDBOpenFixups.h"
#include "data/schema/HLDBPatchlevel.h"
#include "data/schema/HLDBSchemaExec.h"

#include <exception>
#include <map>
#include <set>
#include <string>

namespace hl {

namespace {

// Holiday names are stored cut to the column's length.
constexpr int kHolidaynameLength = 40;

Variant Text(std::string_view text) {
    return Variant(std::string(text));
}

// The default-row writer of the schema layer on the resolved connection (none: nothing is written).
template <class Row, class Bind>
int InsertRows(THLADConnection* connection, std::span<const Row> rows, const char* sql, bool noneOnly, Bind bind) {
    THLADConnection* c = HLDBConnectionOrMain(connection);
    return c ? HLDBWriteDefaultRows(c, rows, sql, noneOnly, bind) : 0;
}

TDateTime TemplateDate(const TWTDefaultHolidaytemplateRow& row) {
    return row.Year > 0 ? EncodeDate(row.Year, row.Month, row.Day) : TDateTime(0);
}

// The calendar row inserted, or else the existing row reset to the built-in values and made live again. True
// when one of the two statements ran.
bool WriteHolidaycalendar(THLADConnection* c, const TWTDefaultHolidaycalendarRow& row) {
    THLDBParams params;
    params.Add("nr", Text(row.Nr));
    params.Add("name", Text(row.Name));
    params.Add("state", Text(row.State));
    params.Add("countrycode", Text(row.CountryCode));
    if (HLDBExecSqlSkipFailure(c,
                               "INSERT INTO holidaycalendars (holidaycalendar_nr,calendarname,state,countrycode,"
                               "date_created,lastchange) VALUES(:nr,:name,:state,:countrycode,:today,:utcnow)",
                               params))
        return true;
    return HLDBExecSqlSkipFailure(c,
                                  "UPDATE holidaycalendars SET calendarname = :name, state = :state, "
                                  "countrycode = :countrycode, date_created = :today, lastchange = :utcnow, "
                                  "storniert = NULL WHERE holidaycalendar_nr = :nr",
                                  params);
}

// The calendar's holiday of a template and year, unless one exists already (soft-deleted rows count).
void WriteHoliday(THLADConnection* c, std::string_view calendarNr, std::string_view templateNr, int year) {
    THLDBParams key;
    key.Add("calendar", Text(calendarNr));
    key.Add("template", Text(templateNr));
    key.Add("year", Variant(year));
    const int found = HLDBOpenSQLFieldValueNE(c,
                                              "select count(*) from holidays where holidaycalendar_nr = :calendar "
                                              "and holidaytemplate_nr = :template and {id year} = :year",
                                              key, std::string(), 0);
    if (found > 0) return;
    key.Add("nr", Variant(CreateGUIDString()));
    HLDBExecSqlSkipFailure(c,
                           "INSERT INTO holidays (holiday_nr,holidaycalendar_nr,holidaytemplate_nr,{id year},"
                           "lastchange,date_created,creator_nr) "
                           "VALUES(:nr,:calendar,:template,:year,:utcnow,:today,:hluser_nr)",
                           key);
}

} // namespace

// --- rows inserted when missing -------------------------------------------------------------------------------------

int WTCreateDefaultAbsencetypes(THLADConnection* connection, bool noneOnly) {
    return InsertRows(connection, WTDefaultAbsencetypeRows(),
                      "INSERT INTO absencetypes (absencetype_nr,absencetypename,shortcut,lastchange,color,category,"
                      "halfday) VALUES(:nr,:name,:shortcut,:utcnow,:color,:category,:halfday)",
                      noneOnly, [](const TWTDefaultAbsencetypeRow& row, THLDBParams& params) {
                          params.Add("nr", Text(row.Nr));
                          params.Add("name", Text(row.Name));
                          params.Add("shortcut", Text(row.Shortcut));
                          params.Add("color", Variant(row.Color));
                          params.Add("category", Variant(row.Category));
                          params.Add("halfday", Variant(row.Halfday));
                      });
}

int WTCreateDefaultCompanysites(THLADConnection* connection, bool noneOnly) {
    return InsertRows(connection, WTDefaultCompanysiteRows(),
                      "INSERT INTO companysites (companysite_nr,sitename,active,lastchange,date_created) "
                      "VALUES(:nr,:name,1,:utcnow,:today)",
                      noneOnly, [](const TWTDefaultNamedRow& row, THLDBParams& params) {
                          params.Add("nr", Text(row.Nr));
                          params.Add("name", Text(row.Name));
                      });
}

int WTCreateDefaultDepartments(THLADConnection* connection, bool noneOnly) {
    return InsertRows(connection, WTDefaultDepartmentRows(),
                      "INSERT INTO departments (department_nr,departmentname,companysite_nr,active,lastchange,"
                      "date_created) VALUES(:nr,:name,:companysite_nr,1,:utcnow,:today)",
                      noneOnly, [](const TWTDefaultDepartmentRow& row, THLDBParams& params) {
                          params.Add("nr", Text(row.Nr));
                          params.Add("name", Text(row.Name));
                          params.Add("companysite_nr", Text(row.CompanysiteNr));
                      });
}

int WTCreateDefaultWorkplaces(THLADConnection* connection, bool noneOnly) {
    return InsertRows(connection, WTDefaultWorkplaceRows(),
                      "INSERT INTO workplaces (workplace_nr,workplacename,companysite_nr,department_nr,active,"
                      "lastchange,date_created) VALUES(:nr,:name,:companysite_nr,:department_nr,1,:utcnow,:today)",
                      noneOnly, [](const TWTDefaultNamedRow& row, THLDBParams& params) {
                          params.Add("nr", Text(row.Nr));
                          params.Add("name", Text(row.Name));
                          params.Add("companysite_nr", Text(HLEmptyGuid));
                          params.Add("department_nr", Text(HLEmptyGuid));
                      });
}

int WTCreateDefaultBreaktimerules(THLADConnection* connection, bool noneOnly) {
    return InsertRows(connection, WTDefaultBreaktimeruleRows(),
                      "INSERT INTO breaktimerules (breaktimerule_nr,breakrulename,breakruleshortcut,active,"
                      "breakrulemode,maximumworkhoursday,minimumbreakminutes,rule1_workhours,rule1_breakminutes,"
                      "rule2_workhours,rule2_breakminutes,rule3_workhours,rule3_breakminutes,lastchange,date_created) "
                      "VALUES(:nr,:name,:shortcut,1,2,:maximumworkhoursday,:minimumbreakminutes,:rule1_workhours,"
                      ":rule1_breakminutes,:rule2_workhours,:rule2_breakminutes,:rule3_workhours,:rule3_breakminutes,"
                      ":utcnow,:today)",
                      noneOnly, [](const TWTDefaultBreaktimeruleRow& row, THLDBParams& params) {
                          params.Add("nr", Text(row.Nr));
                          params.Add("name", Text(row.Name));
                          params.Add("shortcut", Text(row.Shortcut));
                          params.Add("maximumworkhoursday", Variant(row.MaximumWorkhoursDay));
                          params.Add("minimumbreakminutes", Variant(row.MinimumBreakMinutes));
                          params.Add("rule1_workhours", Variant(row.Rule1Workhours));
                          params.Add("rule1_breakminutes", Variant(row.Rule1Breakminutes));
                          params.Add("rule2_workhours", Variant(row.Rule2Workhours));
                          params.Add("rule2_breakminutes", Variant(row.Rule2Breakminutes));
                          params.Add("rule3_workhours", Variant(row.Rule3Workhours));
                          params.Add("rule3_breakminutes", Variant(row.Rule3Breakminutes));
                      });
}

int WTCreateDefaultOvertimerules(THLADConnection* connection, bool noneOnly) {
    return InsertRows(connection, WTDefaultOvertimeruleRows(),
                      "INSERT INTO overtimerules (overtimerule_nr,rulename,ruleshortcut,active,compensatedhoursday,"
                      "compensatedhoursmonth,cuthours,cuthoursmode,factor_saturday,factor_sunday,factor_holiday,"
                      "factor_extracharge50,factor_extracharge100,extracharge50_from,extracharge50_till,"
                      "extracharge100_from,extracharge100_till,lastchange,date_created) "
                      "VALUES(:nr,:name,:shortcut,1,:compensatedhoursday,:compensatedhoursmonth,:cuthours,"
                      ":cuthoursmode,:factor_saturday,:factor_sunday,:factor_holiday,:factor_extracharge50,"
                      ":factor_extracharge100,:extracharge50_from,:extracharge50_till,:extracharge100_from,"
                      ":extracharge100_till,:utcnow,:today)",
                      noneOnly, [](const TWTDefaultOvertimeruleRow& row, THLDBParams& params) {
                          params.Add("nr", Text(row.Nr));
                          params.Add("name", Text(row.Name));
                          params.Add("shortcut", Text(row.Shortcut));
                          params.Add("compensatedhoursday", Variant(row.CompensatedHoursDay));
                          params.Add("compensatedhoursmonth", Variant(row.CompensatedHoursMonth));
                          params.Add("cuthours", Variant(row.CutHours));
                          params.Add("cuthoursmode", Variant(row.CutHoursMode));
                          params.Add("factor_saturday", Variant(row.FactorSaturday));
                          params.Add("factor_sunday", Variant(row.FactorSunday));
                          params.Add("factor_holiday", Variant(row.FactorHoliday));
                          params.Add("factor_extracharge50", Variant(row.FactorExtracharge50));
                          params.Add("factor_extracharge100", Variant(row.FactorExtracharge100));
                          // The surcharge times are not set on any built-in rule.
                          params.SetDateTime("extracharge50_from", 0);
                          params.SetDateTime("extracharge50_till", 0);
                          params.SetDateTime("extracharge100_from", 0);
                          params.SetDateTime("extracharge100_till", 0);
                      });
}

int WTCreateDefaultWorkmodels(THLADConnection* connection) {
    InsertRows(connection, WTDefaultWorkmodeldayRows(),
               "INSERT INTO workmodeldays (workmodelday_nr,daymodelname,daymodelshortcut,active,hoursday,lastchange,"
               "date_created) VALUES(:nr,:name,:shortcut,:active,:hoursday,:utcnow,:today)",
               false, [](const TWTDefaultWorkmodeldayRow& row, THLDBParams& params) {
                   params.Add("nr", Text(row.Nr));
                   params.Add("name", Text(row.Name));
                   params.Add("shortcut", Text(row.Shortcut));
                   params.Add("active", Variant(row.Active));
                   params.Add("hoursday", Variant(row.HoursDay));
               });
    return InsertRows(connection, WTDefaultWorkmodelweekRows(),
                      "INSERT INTO workmodelweeks (workmodelweek_nr,weekmodelname,weekmodelshortcut,active,hoursmode,"
                      "hoursweek,workmodelday1_nr,workmodelday2_nr,workmodelday3_nr,workmodelday4_nr,"
                      "workmodelday5_nr,workmodelday6_nr,workmodelday7_nr,overtimerule_nr,breaktimerule_nr,"
                      "lastchange,date_created) VALUES(:nr,:name,:shortcut,1,:hoursmode,:hoursweek,:day1,:day2,:day3,"
                      ":day4,:day5,:day6,:day7,:overtimerule_nr,:breaktimerule_nr,:utcnow,:today)",
                      false, [](const TWTDefaultWorkmodelweekRow& row, THLDBParams& params) {
                          params.Add("nr", Text(row.Nr));
                          params.Add("name", Text(row.Name));
                          params.Add("shortcut", Text(row.Shortcut));
                          params.Add("hoursmode", Variant(row.HoursMode));
                          params.Add("hoursweek", Variant(row.HoursWeek));
                          for (std::size_t day = 0; day < row.Days.size(); ++day)
                              params.Add("day" + std::to_string(day + 1), Text(row.Days[day]));
                          params.Add("overtimerule_nr", Text(WTOvertimeruleStandardNr));
                          params.Add("breaktimerule_nr", Text(WTBreaktimeruleGermanyNr));
                      });
}

// --- holiday templates and calendars --------------------------------------------------------------------------------

int WTCreateDefaultHolidayTemplates(THLADConnection* connection) {
    THLADConnection* c = HLDBConnectionOrMain(connection);
    if (!c) return 0;
    int inserted = 0;
    for (const TWTDefaultHolidaytemplateRow& row : WTDefaultHolidaytemplateRows()) {
        THLDBParams key;
        key.Add("nr", Text(row.Nr));
        // A failing delete lets the insert fail on the key: the template then keeps its stored values.
        HLDBExecSqlSkipFailure(c, "DELETE FROM holidaytemplates WHERE holidaytemplate_nr = :nr", key);
        THLDBParams params;
        params.Add("nr", Text(row.Nr));
        params.Add("name", Variant(Utf8Copy(row.Name, 1, kHolidaynameLength)));
        params.Add("holidaytype", Variant(row.HolidayType));
        params.Add("halfday", Variant(row.Halfday));
        params.SetDateTime("date_holiday", TemplateDate(row));
        params.Add("countrycode", Text(row.CountryCode));
        if (HLDBExecSqlSkipFailure(c,
                                   "INSERT INTO holidaytemplates (holidaytemplate_nr,holidayname,holidaytype,halfday,"
                                   "date_holiday,countrycode,date_created,lastchange) "
                                   "VALUES(:nr,:name,:holidaytype,:halfday,:date_holiday,:countrycode,:today,:utcnow)",
                                   params))
            ++inserted;
    }
    return inserted;
}

int WTCreateDefaultHolidayCalendars(THLADConnection* connection, int year) {
    THLADConnection* c = HLDBConnectionOrMain(connection);
    if (!c) return 0;
    THLDBWaitCursor waitCursor;
    if (year <= 0) year = YearOfDate(Date());

    // A year with too many holidays comes from a broken generation: all of its holidays go first.
    THLDBParams yearParam;
    yearParam.Add("year", Variant(year));
    const int holidays = HLDBOpenSQLFieldValueNE(c, "select count(*) from holidays where {id year} = :year", yearParam,
                                                 std::string(), 0);
    if (holidays > WTHolidaysPerYearLimit)
        HLDBPatchExecSql(c, "delete from holidays where {id year} = :year", true, nullptr, yearParam);

    int written = 0;
    for (const TWTDefaultHolidaycalendarRow& calendar : WTDefaultHolidaycalendarRows()) {
        if (!WriteHolidaycalendar(c, calendar)) continue;
        ++written;
        for (std::string_view templateNr : calendar.Templates) WriteHoliday(c, calendar.Nr, templateNr, year);
    }
    return written;
}

namespace {

// The built-in templates of a calendar before the change: its templates now, without what this and the later
// changes added and with what they removed.
std::set<std::string> TemplatesBefore(std::span<const TWTDefaultHolidayAddition> changes, std::size_t change) {
    const std::string_view calendarNr = changes[change].CalendarNr;
    std::set<std::string> templates;
    for (const TWTDefaultHolidaycalendarRow& calendar : WTDefaultHolidaycalendarRows())
        if (calendar.Nr == calendarNr)
            for (std::string_view nr : calendar.Templates) templates.insert(UpperCase(std::string(nr)));
    for (std::size_t later = change; later < changes.size(); ++later)
        if (changes[later].CalendarNr == calendarNr) {
            const std::string nr = UpperCase(std::string(changes[later].TemplateNr));
            if (changes[later].Removed)
                templates.insert(nr);
            else
                templates.erase(nr);
        }
    return templates;
}

void RemoveHoliday(THLADConnection* c, std::string_view calendarNr, std::string_view templateNr, int year) {
    THLDBParams key;
    key.Add("calendar", Text(calendarNr));
    key.Add("template", Text(templateNr));
    key.Add("year", Variant(year));
    HLDBExecSqlSkipFailure(c,
                           "update holidays set storniert = :now, lastchange = :utcnow where storniert is null and "
                           "holidaycalendar_nr = :calendar and holidaytemplate_nr = :template and {id year} = :year",
                           key);
}

} // namespace

bool WTAddDefaultHolidayAdditions(THLADConnection& connection, THLDBLogList& errors) {
    try {
        const std::span<const TWTDefaultHolidayAddition> changes = WTDefaultHolidayAdditions();
        for (std::size_t i = 0; i < changes.size(); ++i) {
            const TWTDefaultHolidayAddition& change = changes[i];
            const std::set<std::string> builtIn = TemplatesBefore(changes, i);
            THLDBParams calendar;
            calendar.Add("calendar", Text(change.CalendarNr));
            THLDBQueryPtr q = HLDBOpenSql(&connection,
                                          "select {id year}, holidaytemplate_nr, storniert from holidays where "
                                          "holidaycalendar_nr = :calendar",
                                          calendar, false);
            // Per year: the live templates, and whether the year is the built-in one untouched.
            std::map<int, std::set<std::string>> years;
            std::set<int> changed;
            for (q->First(); !q->Eof(); q->Next()) {
                const int year = static_cast<int>(q->Fields(0).AsInteger());
                years[year].insert(UpperCase(q->Fields(1).AsString()));
                if (!q->Fields(2).IsNull()) changed.insert(year);
            }
            for (const auto& [year, templates] : years) {
                if (changed.contains(year) || templates != builtIn) continue;
                if (change.Removed)
                    RemoveHoliday(&connection, change.CalendarNr, change.TemplateNr, year);
                else
                    WriteHoliday(&connection, change.CalendarNr, change.TemplateNr, year);
            }
        }
    } catch (const std::exception& e) {
        errors.push_back(e.what());
        return false;
    }
    return true;
}

// --- the schema upgrade ---------------------------------------------------------------------------------------------

void WTInstallSchemaHooks() {
    HLDBSetWorktimeDefaults([](THLADConnection* connection, int level) {
        if (level == 91) {
            WTCreateDefaultAbsencetypes(connection, false);
            WTCreateDefaultBreaktimerules(connection, false);
            WTCreateDefaultOvertimerules(connection, false);
            WTCreateDefaultHolidayTemplates(connection);
            WTCreateDefaultHolidayCalendars(connection, 0);
            WTCreateDefaultCompanysites(connection, false);
            WTCreateDefaultDepartments(connection, false);
            WTCreateDefaultWorkplaces(connection, false);
            WTCreateDefaultWorkmodels(connection);
        } else if (level == 92) {
            WTCreateDefaultAbsencetypes(connection, false);
            WTCreateDefaultHolidayTemplates(connection);
            WTCreateDefaultHolidayCalendars(connection, 0);
        }
    });
    HLDBSetWorktimeOpenFixup(WTAddDefaultHolidayAdditions);
}

} // namespace hl
