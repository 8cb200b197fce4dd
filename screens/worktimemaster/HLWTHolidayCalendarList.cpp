/*
 * Builds the statements behind a list of holiday calendars and their days, and decides the date,
 * the check state and the storage of a day. The three statement builders return text and bound
 * parameters and run nothing, so their caller opens them and joins the results in memory by
 * calendar and template key. A null storniert marks a live row in each of these tables, and taking
 * a day away fills that field instead of deleting the row. WTSetHolidayAssigned is the one
 * function here that writes, and it hands the row's key back through its last parameter.
 */
#include "screens/worktimemaster/HLWTHolidayCalendarList.h"

#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "worktime/WTHolidayCalendars.h"

namespace hl {

// The comparison is case-sensitive, so "at" gives "DE" just as an empty text does. The statement
// builders therefore test for an empty country first; otherwise "no country filter" would turn
// into a filter on "DE".
std::string WTHolidayCountry(const std::string& countrycode) {
    for (const char* c : {"DE", "AT", "CH", "PL"})
        if (countrycode == c) return c;
    return "DE";
}

THLListSQL WTHolidayCalendarsSQL(const std::string& calendar_nr, const std::string& calendarname,
                                 const std::string& countrycode, TqdWTTreeHolidayCalendarsFilterState state) {
    THLListSQL sql;
    sql.SQL = "select hdc.holidaycalendar_nr, hdc.calendarname, hdc.active, hdc.state, hdc.countrycode  from "
              "holidaycalendars hdc  where hdc.storniert is null ";
    // A key that is no valid GUID drops this condition, so the list then shows the calendars of
    // any key instead of none.
    if (IsValidGUID(calendar_nr)) {
        sql.SQL = SQLAddWhere(sql.SQL, "hdc.holidaycalendar_nr = :calendar ");
        sql.Params.Add("calendar", Variant(calendar_nr));
    }
    if (!calendarname.empty()) {
        sql.SQL = SQLAddWhere(sql.SQL, "{fn ucase(hdc.calendarname)} like {fn ucase(:calendarname)}");
        sql.Params.Add("calendarname", Variant("%" + calendarname + "%"));
    }
    if (!countrycode.empty()) {
        // The bound value is already one of the upper-case codes, so just the column needs ucase.
        // The parentheses keep the "or" from undoing the conditions joined before it.
        sql.SQL = SQLAddWhere(sql.SQL, "({fn ucase(hdc.countrycode)} = :country or hdc.countrycode is null)");
        sql.Params.Add("country", Variant(WTHolidayCountry(countrycode)));
    }
    // This is the one state that narrows the statement. The two states about days are applied
    // after reading, because an unassigned day may have no row to select.
    if (state == wtfshdcAssignedCalendarsOnly)
        sql.SQL = SQLAddWhere(sql.SQL, "hdc.holidaycalendar_nr in (select emp.holidaycalendar_nr from employments emp "
                                       "where emp.storniert is null)");
    sql.SQL = SQLSetOrderBy(sql.SQL, "hdc.calendarname");
    return sql;
}

THLListSQL WTHolidayTemplatesSQL(const std::string& countrycode, const std::string& holidayname) {
    THLListSQL sql;
    sql.SQL = "select hdt.holidaytemplate_nr, hdt.holidayname, hdt.halfday, hdt.holidaytype, hdt.date_holiday, "
              "hdt.countrycode  from holidaytemplates hdt where hdt.storniert is null ";
    if (!countrycode.empty()) {
        // The text is searched for the code, so one template can serve several countries: a
        // countrycode of "DE,AT" matches both "%DE%" and "%AT%". A template whose countrycode is
        // null matches no country.
        sql.SQL += " and ({fn ucase(hdt.countrycode)} like :country) ";
        sql.Params.Add("country", Variant("%" + WTHolidayCountry(countrycode) + "%"));
    }
    if (!holidayname.empty()) {
        sql.SQL += " and ({fn ucase(hdt.holidayname)} like {fn ucase(:holidayname)}) ";
        sql.Params.Add("holidayname", Variant("%" + holidayname + "%"));
    }
    sql.SQL += " order by hdt.holidayname";
    return sql;
}

THLListSQL WTHolidaysOfYearSQL(int year) {
    THLListSQL sql;
    // Cancelled rows are read too, because their key lets a later tick restore the row instead of
    // adding a second one.
    sql.SQL = "select holiday_nr, holidaycalendar_nr, holidaytemplate_nr, storniert  from holidays  where   {id year} "
              "= :year  order by holidaycalendar_nr";
    sql.Params.Add("year", Variant(year));
    return sql;
}

TDateTime WTHolidayDayDate(std::uint8_t holidaytype, TDateTime templatedate, int year) {
    return WTHolidayDateInYear(holidaytype, templatedate, year);
}

TqdHLCheckState WTHolidayDayCheckState(bool inYear, bool mayChange, bool hasRow, bool cancelled) {
    if (!inYear) return csUncheckedPressed;
    // A cancelled row counts like no row at all: hasRow true with cancelled true gives the
    // unchecked state.
    const bool assigned = hasRow && !cancelled;
    if (!mayChange) return assigned ? csCheckedPressed : csUncheckedPressed;
    return assigned ? csCheckedNormal : csUncheckedNormal;
}

bool WTSetHolidayAssigned(THLADConnection& connection, const std::string& calendar_nr, const std::string& template_nr,
                          int year, bool assign, std::string& holiday_nr) {
    // The lookup sets no condition on storniert, so it also finds a cancelled row, which the
    // update below then brings back to life.
    if (holiday_nr.empty()) {
        THLDBParams p = THLDBParams::Texts({{"calendar", calendar_nr}, {"template", template_nr}});
        p.Add("year", Variant(year));
        holiday_nr = HLDBOpenSQLFieldValue(&connection,
                                           "select holiday_nr from holidays where holidaycalendar_nr = :calendar and "
                                           "holidaytemplate_nr = :template and {id year} = :year",
                                           p, std::string(), std::string(), true);
    }
    if (!holiday_nr.empty()) {
        // The row keeps its key through any number of ticks; just storniert and lastchange alter.
        // The values :now and :utcnow are not added here and are left to HLDBExecSql.
        THLDBParams p = THLDBParams::Texts({{"nr", holiday_nr}});
        return HLDBExecSql(&connection,
                           assign ? "update holidays set storniert = null, lastchange = :utcnow where holiday_nr = :nr"
                                  : "update holidays set storniert = :now, lastchange = :utcnow where holiday_nr = :nr",
                           p, true);
    }
    // Taking away a day that has no row writes nothing and gives false, so in that case false does
    // not mean a failed statement.
    if (!assign) return false;
    const std::string key = CreateGUIDString();
    THLDBParams p = THLDBParams::Texts({{"nr", key}, {"template", template_nr}, {"calendar", calendar_nr}});
    p.Add("year", Variant(year));
    if (!HLDBExecSql(&connection,
                     "insert into holidays (holiday_nr,holidaytemplate_nr,holidaycalendar_nr,{id year},lastchange) "
                     "values(:nr, :template, :calendar, :year, :utcnow)",
                     p, true))
        return false;
    // The new key is handed out after the insert has succeeded. After a failure holiday_nr stays
    // empty, and the next call looks the row up again.
    holiday_nr = key;
    return true;
}

} // namespace hl
