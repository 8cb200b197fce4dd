/*
 * Builds two reports on stamped times: hours per user and month for a year, and first and last
 * stamp, breaks and overtime per user and day. Each build function gets its statement from the
 * matching SQL function, which adds its columns and grouping to a common query with period, joins
 * and visibility. The rows feed a dataset named sqlquery, and the expressions in the bands read
 * the columns by the aliases of the select, so an alias and its expressions have to change
 * together. The headings yield the left edges that the cells and totals below them reuse.
 */
#include "reporting/HLFRUserTimeReports.h"

#include "core/HLDateTime.h"
#include "core/HLFormatSettings.h"
#include "core/HLFuncsTranslate.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreMacros.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsWorkgroupFilters.h"
#include "reporting/HLFRDocumentPrint.h"
#include "reporting/HLFRLayoutBuilder.h"
#include "reporting/HLFRReportCreation.h"
#include "reporting/engine/HLRPDataset.h"
#include "reporting/engine/HLRPTemplate.h"

#include <QCursor>
#include <QGuiApplication>

namespace hl {

namespace {

constexpr std::uint32_t kMaroon = 0x800000; // the group caption's colour (#800000)

// The common part: the period, the joins of entries, users and projects (billable kinds, not deleted), the user,
// then the viewer's visibility; group and order follow.
THLFRUserTimeQuery Query(const THLUserContext& viewer, const std::string& select, const std::string& extraWhere,
                         const std::string& groupOrder, const std::string& user_nr, int year, int month,
                         TqdHLVisibilityMode mode) {
    // Month 0 or less means the whole year. The end is exclusive: month 5 of 2024 runs from 1 May
    // to before 1 June, and month 0 or 12 ends before 1 January 2025, because there is no month 13
    // to encode.
    const TDateTime from = EncodeDate(year, month > 0 ? month : 1, 1);
    const TDateTime till = month <= 0 || month == 12 ? EncodeDate(year + 1, 1, 1) : EncodeDate(year, month + 1, 1);
    // The aliases t, u, p and pp are used by the select lists and, for u and p, by the visibility
    // filter. The join to pp reads nothing here but drops entries whose project has no parent
    // project.
    std::string sql = select +
                      " from times t, users u, projects p, projects pp"
                      " where t.fromtime >= :date_from and t.fromtime < :date_till"
                      " and t.storniert is null and u.user_nr = t.user_nr" +
                      (user_nr.empty() ? std::string() : std::string(" and t.user_nr = :user_nr")) +
                      " and p.storniert is null and t.project_nr = p.project_nr"
                      " and pp.project_nr = p.parent_project_nr and p.accountmode > 0" +
                      extraWhere;
    THLDBParams params;
    params.SetDateTime("date_from", from);
    params.SetDateTime("date_till", till);
    // Added under the same condition as the placeholder in the text, so that statement and
    // parameters match.
    if (!user_nr.empty()) params.Add("user_nr", Variant(user_nr));
    // The filter gets the statement while it still ends in its where clause; grouping and order
    // are appended afterwards, since no condition may follow them. The parameters are copied out
    // only after this call, so whatever the filter adds to them is carried along.
    sql = HLBuildSQLTimestampVisibilityFilter(viewer, sql, mode, "u", "p", "", false, params);
    THLFRUserTimeQuery q;
    q.SQL = sql + groupOrder;
    for (const THLDBParam& p : params.Items()) q.Params.emplace_back(p.Name, p.Value);
    return q;
}

// Gives "lastname, firstname" in the concatenation syntax of the database. It uses only columns
// that both statements group by, so it needs no group entry of its own.
std::string UserNameExpression(THLDBKind kind) {
    return SQLConcat({"u.lastname", "', '", "u.firstname"}, kind) + " as username";
}

// The settings value of the system settings the viewer acts in; empty without them.
std::string SystemText(const THLUserContext& viewer, std::string TSysConfiguration::*field) {
    const TSysConfiguration* sys = viewer.Settings;
    if (!sys) return std::string();
    // The shared lock is held until the string has been copied into the return value, so a writer
    // cannot change it halfway.
    std::shared_lock lock(sys->Guard());
    return sys->*field;
}

// The report on the print template of the viewer's settings with the three variables.
std::unique_ptr<THLReport> NewReport(const THLUserContext& viewer, const std::string& title, const std::string& user_nr,
                                     THLADConnection& connection) {
    THLFRReportArgs a;
    a.ReportTitle = title;
    a.TemplateName = SystemText(viewer, &TSysConfiguration::Printtemplate);
    a.ShowHeader = true;
    auto report = CreateReport(a, HLFRSettingsOf(viewer.Settings));
    // Connection and viewer are handed over as pointers, so both should live as long as the report
    // is in use.
    report->SetConnection(&connection);
    report->SetUser(&viewer);
    // Without a user number the report covers all users and the header says so instead of giving a
    // name.
    report->SetVariable("username",
                        Variant(user_nr.empty() ? TranslateBusinessTerms("Alle Mitarbeiter")
                                                : HLGetUsername(viewer, user_nr, false, false, true, &connection)));
    report->SetVariable("licensename", Variant(SystemText(viewer, &TSysConfiguration::company_name)));
    return report;
}

// The dataset "sqlquery" of the statement on the report's connection.
std::shared_ptr<THLRPDataset> Rows(THLADConnection& connection, const THLFRUserTimeQuery& q) {
    // The expressions in the bands address the columns as sqlquery."column", so this name must not
    // change on its own.
    return THLRPDataset::FromQuery(connection, "sqlquery", q.SQL, q.Params);
}

// A column of a report table, with its width in centimetres.
struct TColumn {
    const char* caption;
    double width;
};

// The column headings from the left edge; the left edges of the columns in centimetres.
std::vector<double> Headings(THLRPBand& header, const std::vector<TColumn>& columns) {
    // Each left edge is the sum of the widths before it: 3.0, 2.6 and 1.9 give 0, 3.0 and 5.6. The
    // last column gets its own alignment and style.
    std::vector<double> lefts;
    double left = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const bool last = i + 1 == columns.size();
        // The left edge is converted with HLRPcm here, while the data and footer memos below are
        // given the returned centimetres as they are.
        THLRPObject* memo = AddReportColumnHeaderMemo(header, columns[i].caption, last ? 1 : 0, columns[i].width,
                                                      HLRPcm(left), 0, 2, i == 0);
        if (last) memo->Style = "colheaderright";
        lefts.push_back(left);
        left += columns[i].width;
    }
    return lefts;
}

// The group of each user with the user's name as its caption.
void UserGroup(THLRPPage& page, double height, const std::string& text, double gapX) {
    // Grouped by the user number and not by the caption, so two users of the same name do not fall
    // into one group.
    THLRPBand* byUser = AddReportGroupHeader(page, "<sqlquery.\"user_nr\">", true, height, 6.6);
    byUser->Name = "BandGHUser";
    THLRPObject* caption = AddReportGroupHeaderMemo(*byUser, text, 0, false, 0);
    caption->Name = "MemoUsernameGHUser";
    caption->GapX = gapX;
    caption->Font.Color = kMaroon;
}

void WithCursor(bool on) {
    // Does nothing without a GUI application, as in a console or service process, because override
    // cursors belong to QGuiApplication. The cast also gives null when there is no application
    // object at all.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    if (on)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::restoreOverrideCursor();
}

// Shows the wait cursor for the life of the object. Qt keeps override cursors on a stack, so each
// one set needs exactly one restore; the destructor does that on an exception too, and a copy
// would restore once too often.
class TWaitCursor {
public:
    TWaitCursor() { WithCursor(true); }
    ~TWaitCursor() { WithCursor(false); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

} // namespace

THLFRUserTimeQuery HLFRUserMonthHoursSQL(const THLUserContext& viewer, const std::string& user_nr, int year, int month,
                                         TqdHLVisibilityMode mode, THLDBKind kind) {
    // an entry without its day (not written so by the program) counts in the month of its start, by which the
    // period took it
    const std::string day = "{IFNULL(t.itemdate, t.fromtime)}";
    // The braces mark macros that are written out for the database in use. An entry without a day
    // that starts on 31 March counts in month 3.
    const std::string monthOf = "{MONTH(" + day + ")}", yearOf = "{YEAR(" + day + ")}";
    // One row per user and month that has entries; a month without any yields no row. The grouping
    // repeats the full expressions and not the aliases amonth and ayear.
    return Query(viewer,
                 "select t.user_nr, u.lastname, u.firstname, " + monthOf + " as amonth, " + yearOf + " as ayear, " +
                     UserNameExpression(kind) + ", sum(t.minutesneeded) as minutes",
                 "",
                 " group by u.lastname, u.firstname, t.user_nr, " + yearOf + ", " + monthOf + " order by u.lastname, " +
                     "u.firstname, " + yearOf + ", " + monthOf,
                 user_nr, year, month, mode);
}

THLFRUserTimeQuery HLFRUserAttendanceSQL(const THLUserContext& viewer, const std::string& user_nr, int year, int month,
                                         TqdHLVisibilityMode mode, THLDBKind kind) {
    // One row per user and day. First and last stamp also come split into hours and minutes,
    // because the report calculates with minutes of the day. Entries that are still running have
    // no tilltime and are left out entirely, so they count neither in the sums nor as a first
    // stamp. The column hoursday is selected without an aggregate and therefore has to stand in
    // the group by.
    return Query(viewer,
                 "select u.user_nr, t.itemdate, u.lastname, u.firstname, u.hoursday, "
                 "{DAYOFMONTH(t.itemdate)} as aday, {MONTH(t.itemdate)} as amonth, {YEAR(t.itemdate)} as ayear, "
                 "{HOUR(min(t.fromtime))} as fromtime_hours, {MINUTE(min(t.fromtime))} as fromtime_minutes, "
                 "{HOUR(max(t.tilltime))} as tilltime_hours, {MINUTE(max(t.tilltime))} as tilltime_minutes, "
                 "min(t.fromtime) as FromTime, max(t.tilltime) as TillTime, sum(t.minutesneeded) as minutes, "
                 "sum(t.minutespause) as minutespause, " +
                     UserNameExpression(kind),
                 // a row is a day of the entries: an entry without its day (not written so by the program) has none
                 " and t.tilltime is not null and t.itemdate is not null",
                 " group by u.lastname, u.firstname, u.user_nr, u.hoursday, t.itemdate"
                 " order by u.lastname, u.firstname, u.user_nr, t.itemdate",
                 user_nr, year, month, mode);
}

std::unique_ptr<THLReport> BuildUserMonthHoursReport(const THLUserContext& viewer, const std::string& user_nr, int year,
                                                     int, TqdHLVisibilityMode mode, THLADConnection& connection) {
    // Declared first and so destroyed last: the wait cursor stays until the function is left.
    const TWaitCursor wait;
    THLADConnection* c = &connection;
    // The hours report always covers the whole year.
    const THLFRUserTimeQuery q = HLFRUserMonthHoursSQL(viewer, user_nr, year, 0, mode, c->GetDatabaseType());
    auto report = NewReport(viewer, "Erfasste Zeiten " + std::to_string(year), user_nr, connection);
    THLRPPage& page = *GetReportPage(*report);
    THLRPBand* header = AddReportColumnHeader(page, 8, 1.1);
    header->Name = "ColumnHeader";
    const std::vector<double> lefts = Headings(*header, {{" Monat", 6.2}, {"Summe der Zeitstempel", 4.6}});
    UserGroup(page, 0.7, "[sqlquery.\"username\"]", 20);
    // The inner group, within the user's. Its key is the month of a date put together from the two
    // number columns.
    THLRPBand* byMonth = AddReportGroupHeader(page, "MonthOf(EncodeDate(<sqlquery.\"ayear\">,<sqlquery.\"amonth\">,1))",
                                              false, 0.2, 7.2);
    byMonth->Name = "BandGHMonth";
    // The band carries no memos and is almost without height; it is there so that the sums in the
    // footers have rows to run over.
    AddReportMasterData(*report, page, "sqlquery", "MasterData", Rows(connection, q), 0.01, 8.6, "");
    // Minutes become decimal hours: 450 minutes print as 7.50 h. Month and user footer share this
    // text.
    const std::string sum = "[SUM(<sqlquery.\"minutes\">,MasterData) / 60]  h";
    // The footers follow from the inside out, month before user, the reverse of the group headers.
    THLRPBand* monthFooter = AddReportGroupFooter(page, false, 0, 0.5, 9.2, 0);
    monthFooter->Name = "BandGFMonth";
    // The first stands in for the day, since only the month name is printed from this date.
    THLRPObject* monthName = AddReportMemo(*monthFooter, "[EncodeDate(<sqlquery.\"ayear\">,<sqlquery.\"amonth\">,1)]",
                                           0, 6.2, 0, lefts[0], 0, 40, "mmmm", 0, 8, false);
    monthName->Name = "MemoMonthGFMonth";
    AddReportMemo(*monthFooter, sum, 1, 4.6, 0, lefts[1], 0, 2, "%2.2f", 0, 8, false)->Name = "MemoTimesGFMonth";
    THLRPBand* userFooter = AddReportGroupFooter(page, false, 0, 0.7, 10.3, 0);
    userFooter->Name = "BandGFUser";
    THLRPObject* line = AddReportLine(*userFooter, 0, 0);
    line->Left = HLRPcm(0.7);
    line->Width = HLRPcm(8);
    line->Frame.Color = 0;
    AddReportMemo(*userFooter, sum, 1, 4.6, 0.1, lefts[1], 0, 2, "%2.2f", 4, 8, false)->Name = "MemoTimesGFUser";
    // Only a report on all users can have a next user to be set apart from. The footer refers to
    // the child band by name, so the band is named first.
    if (user_nr.empty()) {
        THLRPBand* separator = AddReportChildBand(page, true, 0, 0.6, 12.0);
        separator->Name = "ChildSeparator";
        userFooter->Child = separator->Name;
    }
    return report;
}

std::unique_ptr<THLReport> BuildUserAttendanceReport(const THLUserContext& viewer, const std::string& user_nr, int year,
                                                     int month, TqdHLVisibilityMode mode,
                                                     THLDocumentPrintOutputs* designer, THLADConnection& connection) {
    const TWaitCursor wait;
    THLADConnection* c = &connection;
    const THLFRUserTimeQuery q = HLFRUserAttendanceSQL(viewer, user_nr, year, month, mode, c->GetDatabaseType());
    // The name list starts at index 0, so month 5 reads index 4. The blank at the end separates
    // name and year in the title; for a whole year the text stays empty.
    const std::string monthName =
        month > 0 && month <= 12 ? FormatSettings().LongMonthNames[static_cast<std::size_t>(month - 1)] + " " : "";
    auto report = NewReport(viewer, "Übersicht Kommt / Geht - " + std::string(" ") + monthName + std::to_string(year),
                            user_nr, connection);
    THLRPPage& page = *GetReportPage(*report);
    THLRPBand* header = AddReportColumnHeader(page, 8, 1.3);
    header->Name = "ColumnHeader";
    // The cells below are matched to these columns by index, so both lists need the same length
    // and order. The widths add up to 19.0 cm.
    const std::vector<TColumn> columns = {{"Datum", 3.0},
                                          {"Wochentag", 2.6},
                                          {"Erster Stempel", 1.9},
                                          {"Letzter Stempel", 1.8},
                                          {"Anwesend", 2.0},
                                          {"Summe der Zeitstempel", 2.5},
                                          {"Summe der Pausen", 2.5},
                                          {"Über-/Unterstunden", 2.7}};
    const std::vector<double> lefts = Headings(*header, columns);
    UserGroup(page, 0.8, " [sqlquery.\"username\"]", 0);

    THLRPBand* master = AddReportMasterData(*report, page, "sqlquery", "MasterData", Rows(connection, q), 0.5, 8.6, "");
    const std::string date = "EncodeDate(<sqlquery.\"ayear\">,<sqlquery.\"amonth\">,<sqlquery.\"aday\">)";
    const std::string weekday = "formatdatetime('dddd', " + date + ")";
    // Stamps as minutes since midnight: 7:45 gives 465 and 16:15 gives 975, so the presence is 510
    // minutes or 8:30 hours.
    const std::string first = "(<sqlquery.\"fromtime_hours\"> * 60 + <sqlquery.\"fromtime_minutes\">)";
    const std::string last = "(<sqlquery.\"tilltime_hours\"> * 60 + <sqlquery.\"tilltime_minutes\">)";
    // Worked minutes less the daily target: 510 minutes against 8 hours give 510 - 480 = 30. The
    // cell puts the plus sign in front only when the value is above zero.
    const std::string overtime = "(<sqlquery.\"minutes\"> - (<sqlquery.\"hoursday\"> * 60))";
    THLRPObject* weekStart = AddReportLine(*master, 0, 0);
    weekStart->Name = "LineWeekStart";
    weekStart->Left = HLRPcm(0.7);
    // From 0.7 cm this reaches 19.0 cm, the right edge of the last column; the line in the footer
    // does the same, so changed column widths affect both.
    weekStart->Width = HLRPcm(18.3);
    weekStart->Frame.Color = kHLFRSilver;
    // Two letters match both Montag and Monday, so the line that opens a week does not depend on
    // which of the two languages supplies the day names.
    weekStart->VisibleWhen = "copy(" + weekday + ", 1, 2) = 'Mo'";
    // One data cell: the memo's name, its expression, its display format, and whether it has a
    // line on its left instead of the usual style.
    struct TCell {
        std::string name, text, format;
        bool leftLine;
    };
    // Date and weekday print the same date and differ only in the format. A day without breaks
    // leaves its cell empty, unit included.
    const std::vector<TCell> cells = {
        {"memDate", "[" + date + "]", "dd.mm.yyyy", false},
        {"memWeekday", "[" + date + "]", "dddd", false},
        {"memFirst", "[EncodeTime(<sqlquery.\"fromtime_hours\">,<sqlquery.\"fromtime_minutes\">,0,0)]", "hh:nn", false},
        {"memLast", "[EncodeTime(<sqlquery.\"tilltime_hours\">,<sqlquery.\"tilltime_minutes\">,0,0)]", "hh:nn", false},
        // The presence: the last stamp minus the first one, as times of day.
        {"memInoffice", "[HLMinutesToTimeString(" + last + " - " + first + ")] h", "", false},
        {"memMinutes", "[HLMinutesToTimeString(<sqlquery.\"minutes\">)] h ", "", true},
        {"memMinutesPause",
         "[IIF(<sqlquery.\"minutespause\"> <= 0,'',HLMinutesToTimeString(<sqlquery.\"minutespause\">)+' h')] ", "",
         true},
        {"memMinutesOvertime",
         "([IIF(((<sqlquery.\"minutes\"> /60) - <sqlquery.\"hoursday\">) > 0,'+','')][HLMinutesToTimeString(" +
             overtime + ")] h) ",
         "", true},
    };
    THLRPRule weekend;
    // The tests cover German and English day names: Sa fits Samstag and Saturday, So fits Sonntag,
    // and Sunday needs the test for Sun.
    weekend.When = "(copy(" + weekday + ", 1, 2) = 'Sa') or (copy(" + weekday + ", 1, 2) = 'So') or (copy(" + weekday +
                   ", 1, 3) = 'Sun') or (copy(" + weekday + ", 1, 3) = 'Sat')";
    weekend.FontStyle = 2;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        THLRPObject* memo = AddReportDataMemo(*master, cells[i].text, i + 1 == cells.size() ? 1 : 0, columns[i].width,
                                              lefts[i], 0, 2, cells[i].format, 0, false, 8);
        memo->Name = cells[i].name;
        // Each cell gets its own copy of the rule, so the whole row changes its font style at
        // weekends.
        memo->Rules.push_back(weekend);
        if (cells[i].leftLine) {
            memo->Style.clear();
            memo->Frame.Lines = 1;
            memo->Frame.Color = kHLFRGray;
        }
    }

    THLRPBand* userFooter = AddReportGroupFooter(page, false, 0, 0.6, 10.3, 0);
    userFooter->Name = "BandGFUser";
    THLRPObject* line = AddReportLine(*userFooter, 0, 0);
    line->Left = HLRPcm(0.7);
    line->Width = HLRPcm(18.3);
    line->Frame.Color = kHLFRGray;
    // Cuts the blank that the title needed: "Mai " becomes "Mai". For a whole year the footer
    // shows the year instead.
    const std::string period = month > 0 ? monthName.substr(0, monthName.size() - 1) : std::to_string(year);
    THLRPObject* periodMemo =
        AddReportMemo(*userFooter, period, 0, columns[0].width, 0.1, lefts[0], 0, 2, "", 1, 8, false);
    periodMemo->Name = "memDateGFUser";
    // The period is plain text and is printed as it stands, not searched for expressions.
    periodMemo->AllowExpressions = false;
    // The totals repeat the row expressions inside SUM, so a change to first, last or overtime
    // reaches rows and totals alike.
    const std::pair<const char*, std::string> sums[] = {
        {"memMinutesGFUserInoffice", "[HLMinutesToTimeString(SUM(" + last + " - " + first + ",MasterData,1))] h"},
        {"memMinutesGFUser", "[HLMinutesToTimeString(SUM(<sqlquery.\"minutes\">,MasterData,1))] h"},
        // No breaks: no lone unit, as in the rows.
        {"memMinutesPauseGFUser", "[IIF(SUM(<sqlquery.\"minutespause\">,MasterData,1) <= 0,'',"
                                  "HLMinutesToTimeString(SUM(<sqlquery.\"minutespause\">,MasterData,1))+' h')]"},
        {"memOvertimeGFUser", "[IIF(SUM(" + overtime + ",MasterData,1) > 0,'+','')][HLMinutesToTimeString(SUM(" +
                                  overtime + ",MasterData,1))] h"},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        // The four totals stand under the last four columns: index 0 goes to column 4 at 9.3 cm,
        // index 3 to column 7, which takes the alignment of a last column. A further total would
        // need the loop bound changed as well.
        const std::size_t column = 4 + i;
        AddReportMemo(*userFooter, sums[i].second, column + 1 == columns.size() ? 1 : 0, columns[column].width, 0.1,
                      lefts[column], 0, 2, "", 1, 8, false)
            ->Name = sums[i].first;
    }
    // As in the hours report, space between users is needed only when several can follow one
    // another.
    if (user_nr.empty()) {
        THLRPBand* separator = AddReportChildBand(page, true, 0, 0.6, 12.0);
        separator->Name = "ChildSeparator";
        userFooter->Child = separator->Name;
    }
    // Called when the layout is complete, so the designer receives the finished report; null skips
    // this step, and the report is returned either way.
    if (designer) designer->Design(*report, "");
    return report;
}

} // namespace hl
