/*
 * Fills charts from the database. Each fill function builds a statement with bound parameters,
 * stores it in the THLDBChart with a reader for its rows, sets kind and title, and lets
 * HLOpenDBChart run it. The reader adds a slice per row, and Active turns true only once the rows
 * are read and coloured. Statement and reader stay in the chart, so it can be opened again without
 * being filled anew.
 */
#include "reporting/charts/HLChartSetups.h"

#include "core/HLFuncsDurationTexts.h"
#include "core/HLRunTime.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreMacros.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsWorkgroupFilters.h"

#include <cmath>

namespace hl {

namespace {

void AddWhere(THLListSQL& sql, const std::string& condition) {
    // The statements here already end in Order By, some with a Group By before it, so a condition
    // has to go into the WHERE part and cannot just be appended to the text.
    sql.SQL = SQLAddWhere(sql.SQL, condition);
}

// The date bounds: from the day of dateFrom, strictly below the day after dateTill.
void AddDateRange(THLListSQL& sql, const std::string& field, TDateTime dateFrom, TDateTime dateTill) {
    // A date of 0 leaves that side open. The time of day is cut off: a dateTill of 15 March 14:30
    // becomes "below 16 March 00:00", which keeps the entries of the whole last day.
    if (dateFrom != 0) {
        sql.Params.SetDateTime("chartfrom", DateOf(dateFrom));
        AddWhere(sql, field + " >= :chartfrom");
    }
    if (dateTill != 0) {
        sql.Params.SetDateTime("charttill", DateOf(dateTill) + 1);
        AddWhere(sql, field + " < :charttill");
    }
}

// Hours of summed minutes, rounded to two decimals.
double Hours(const THLDBField& minutes) {
    // Multiplying by 100 before rounding keeps two decimals: 100 minutes are 1.6667 hours and give
    // 1.67.
    return std::round(minutes.AsFloat() / 60.0 * 100.0) / 100.0;
}

void Configure(THLDBChart& chart, THLChartKind kind, const std::string& title, const std::string& value,
               const std::string& xaxis) {
    // Slices of an earlier run may still be present while title and fields change, so the chart
    // stays inactive until HLOpenDBChart has replaced them.
    chart.Active = false;
    chart.Data.Kind = kind;
    chart.Data.Title = title;
    chart.FieldnameValue = value;
    chart.FieldnameXAxis = xaxis;
}

} // namespace

void HLReadChartRowOfFields(THLADQuery& query, THLDBChart& chart) {
    const THLDBField& x = query.FieldByName(chart.FieldnameXAxis);
    // A date column is labelled with its day only; other types use their text as it is.
    const std::string label = x.DataType() == TFieldType::ftDateTime ? DateToStr(x.AsDateTime()) : x.AsString();
    AddChartValue(chart.Data, query.FieldByName(chart.FieldnameValue).AsFloat(), label);
}

bool HLOpenDBChart(THLDBChart& chart, THLADConnection& connection) {
    // Resetting first means that a blank statement, or an exception while the query runs, leaves
    // the chart inactive and without old slices.
    chart.Active = false;
    chart.Data.Slices.clear();
    if (Trim(chart.SQL.SQL).empty()) return false;
    THLADQuery query(&connection);
    query.SQL = chart.SQL.SQL;
    query.Params = chart.SQL.Params;
    query.Open();
    // ReadRow must be assigned before this call. It receives the chart too, because it adds the
    // slices itself.
    for (query.First(); !query.Eof(); query.Next()) chart.ReadRow(query, chart);
    // Replaces colours a reader may have chosen with those of the palette.
    SetColors(chart.Data);
    chart.Active = true;
    return true;
}

// Draws one point per progress row in date order, without merging or sorting by value. With an
// empty project number the rows of every project form a single series.
void FillChartProjectProgress(THLDBChart& chart, THLADConnection& connection, const std::string& project_nr,
                              TDateTime dateFrom, TDateTime dateTill) {
    THLListSQL sql;
    sql.SQL = "select progress,itemdate,state from projectprogress order by itemdate";
    if (!project_nr.empty()) {
        sql.Params.Add("chartproject", Variant(project_nr));
        AddWhere(sql, "project_nr = :chartproject ");
    }
    AddDateRange(sql, "itemdate", dateFrom, dateTill);
    chart.SQL = sql;
    chart.ReadRow = HLReadChartRowOfFields;
    Configure(chart, hlckArea,
              project_nr.empty() ? "Fortschrittsverlauf in %"
                                 : "Projekt: " + HLGetProjectname(project_nr, true, true, &connection),
              "progress", "itemdate");
    HLOpenDBChart(chart, connection);
}

void FillChartTimePerMonth(THLDBChart& chart, THLADConnection& connection, const THLUserContext& user,
                           const std::string& client_nr, const std::string& project_nr, const std::string& user_nr,
                           TDateTime dateFrom, TDateTime dateTill, TqdHLVisibilityMode visibilityMode) {
    chart.Active = false;
    // Each project is joined to its parent as pp, so a booking counts only if neither of them is
    // cancelled through storniert. The inner join also leaves out projects whose parent row does
    // not exist.
    THLListSQL sql;
    // Hours and the "month/year" label are made from the summed minutes of each month.
    sql.SQL = "SELECT SUM(t.MinutesNeeded) as MinutesNeeded, {fn YEAR(t.itemdate)} as itemyear, "
              "{fn MONTH(t.itemdate)} as itemmonth "
              " FROM times t, projects p, projects pp, users u "
              " WHERE p.accountmode > 0 and t.storniert is null and p.storniert is null and pp.storniert is null "
              " AND t.project_nr = p.project_nr and p.parent_project_nr = pp.project_nr and t.user_nr = u.user_nr "
              " Group By {fn YEAR(t.itemdate)},{fn MONTH(t.itemdate)} "
              " Order By {fn YEAR(t.itemdate)},{fn MONTH(t.itemdate)}";
    // A project takes precedence over a client, and the title below follows the same order.
    // Bookings on the project and its direct children count, those on deeper levels do not.
    if (!project_nr.empty()) {
        sql.Params.Add("chartproject", Variant(project_nr));
        AddWhere(sql, "(p.parent_project_nr = :chartproject or p.project_nr = :chartproject) ");
    } else if (!client_nr.empty()) {
        sql.Params.Add("chartclient", Variant(client_nr));
        AddWhere(sql, "p.client_nr = :chartclient ");
    }
    if (!user_nr.empty()) {
        sql.Params.Add("chartuser", Variant(user_nr));
        AddWhere(sql, "t.User_Nr = :chartuser ");
    }
    AddDateRange(sql, "t.FromTime", dateFrom, dateTill);
    // "u" and "p" are the table aliases of the statement above and must be renamed together with
    // it. The filter works with the same parameter set, so it has to run before the statement is
    // copied into the chart.
    sql.SQL = HLBuildSQLTimestampVisibilityFilter(user, sql.SQL, visibilityMode, "u", "p", "", false, sql.Params);
    chart.SQL = sql;
    std::string title = "Zeitverbrauch pro Monat";
    if (!project_nr.empty())
        title = "Projekt: " + HLGetProjectname(project_nr, true, true, &connection);
    else if (!client_nr.empty())
        title = "Kunde: " + HLGetClientname(client_nr, true, &connection);
    // The statement returns no "monthname" column. The reader below builds the label itself, so
    // HLReadChartRowOfFields could not serve this chart.
    Configure(chart, hlckBar, title, "MinutesNeeded", "monthname");
    // A row with month 3, year 2024 and 90 minutes becomes the bar "3/2024" with the value 1.5.
    chart.ReadRow = [](THLADQuery& q, THLDBChart& c) {
        const std::string label = std::to_string(q.FieldByName("itemmonth").AsInteger()) + "/" +
                                  std::to_string(q.FieldByName("itemyear").AsInteger());
        AddChartValue(c.Data, Hours(q.FieldByName("MinutesNeeded")), label);
    };
    HLOpenDBChart(chart, connection);
}

void FillChartTimePerUser(THLDBChart& chart, THLADConnection& connection, const THLUserContext& user,
                          const std::string& project_nr, int dateFilter, TDateTime dateFrom, TDateTime dateTill,
                          TqdHLVisibilityMode visibilityMode) {
    // The database composes the name, in the form its kind requires. As the name is selected
    // beside a sum, the four columns it is made of are repeated in the Group By below; change both
    // together.
    const std::string name = SQLUserNameExpressionForKind(connection.GetDatabaseType(), "u.firstname", "u.lastname",
                                                          "u.title", "u.nickname", false);
    THLListSQL sql;
    sql.SQL = "SELECT SUM(t.MinutesNeeded) as MinutesNeeded, t.User_nr, " + name + " as username " +
              " FROM times t, users u, projects p, projects pp WHERE t.user_nr = u.user_nr "
              " AND p.accountmode > 0 and p.storniert is null "
              " AND t.project_nr = p.project_nr and p.parent_project_nr = pp.project_nr and t.storniert is null "
              "and u.storniert is null "
              " Group By t.User_Nr, u.Firstname, u.Lastname ,u.title , u.nickname Order By t.User_Nr";
    // An empty project matches nothing: the chart stays empty.
    sql.Params.Add("chartproject", Variant(project_nr));
    AddWhere(sql, "(p.parent_project_nr = :chartproject or p.project_nr = :chartproject) ");
    AddDateRange(sql, "t.FromTime", dateFrom, dateTill);
    sql.SQL = HLBuildSQLTimestampVisibilityFilter(user, sql.SQL, visibilityMode, "u", "p", "", false, sql.Params);
    chart.SQL = sql;
    // In this function dateFilter affects only the title; the rows are limited by dateFrom and
    // dateTill.
    Configure(chart, hlckPie, "Zeitverbrauch pro Mitarbeiter - " + HLGetFilterDateText(dateFilter, dateFrom, dateTill),
              "MinutesNeeded", "username");
    // Grouping includes the user number, so two users of the same name keep separate slices. The
    // slices follow that number, not their size, and small ones are not merged.
    chart.ReadRow = [](THLADQuery& q, THLDBChart& c) {
        AddChartValue(c.Data, Hours(q.FieldByName("MinutesNeeded")), q.FieldByName("username").AsString());
    };
    HLOpenDBChart(chart, connection);
}

} // namespace hl
