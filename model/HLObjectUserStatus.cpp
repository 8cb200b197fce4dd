/*
 * Answers what a user is working on right now and how many minutes have been booked. ReadFromDB
 * works along a chain: the running time entry gives the project and task keys, and these keys
 * select the project and task rows and the totals worth computing. A link that finds no row leaves
 * its fields cleared, and the read goes on. HLGetUserMinutesNeeded sums finished entries for a
 * period that HLMinutesPeriodRange turns into dates, and one `now` taken at the start serves all
 * periods of a read.
 */
#include "model/HLObjectUserStatus.h"

#include "core/HLFuncsPassword.h"
#include "core/HLFuncsTimeFormats.h"
#include "data/HLFuncsDBCore.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "model/HLHandlerConnection.h"
#include "model/HLRowValues.h"

namespace hl {

namespace {

using namespace rowvalues;

using U = THLUserStatusData;
const THLFieldDef kUserStatusFields[] = {
    HL_FIELD(U, user_nr, hlfInList | hlfPrimaryKey),
    HL_FIELD(U, activeproject_nr),
    HL_FIELD(U, activetimes_nr),
    HL_FIELD(U, activetodo_nr),
    HL_FIELD(U, activeprojectname),
    HL_FIELD(U, activetodosubject),
    HL_FIELD(U, activeprojecticon),
    HL_FIELD(U, activeprojectaccountmode),
    HL_DATETIME(U, activetimestampstart),
    HL_DATETIME(U, activetimestampend),
    HL_FIELD(U, activetimestamptotal),
    HL_FIELD(U, activetimestamppause),
    HL_FIELD(U, UserMinutesNeededToday),
    HL_FIELD(U, UserMinutesNeededWeek),
    HL_FIELD(U, UserMinutesNeededMonth),
    HL_FIELD(U, ProjectMinutesNeededDay),
    HL_FIELD(U, ProjectMinutesNeededTotal),
    HL_FIELD(U, MainProjectMinutesNeededtotal),
    HL_FIELD(U, TodoMinutesNeededTotal),
    HL_FIELD(U, MinutesEstimatedProject),
    HL_FIELD(U, MinutesEstimatedMainProject),
    HL_FIELD(U, MinutesEstimatedTodo),
    HL_FIELD(U, TotalMoneyActiveProject, hlfPrice),
    HL_FIELD(U, TotalMoneyActiveMainProject, hlfPrice),
    HL_DATETIME(U, _lastread),
};

// The first row of the statement on a new connection of its own, or null when it has none. The connection lives
// as long as the returned holder.
struct TFirstRow {
    // Declared before Row on purpose: members are destroyed in reverse order, so the query goes
    // before the connection it runs on.
    THLHandlerConnection Connection;
    THLDBQueryPtr Row;
    explicit TFirstRow(THLADConnection* given, const std::string& sql, const THLDBParams& params) : Connection(given) {
        Row = HLDBOpenSql(Connection.Get(), sql, params, false);
        // Callers need to test only Row for null, since a query that did not open and an empty
        // result both end up that way.
        if (Row && Row->Active() && !Row->IsEmpty())
            Row->First();
        else
            Row.reset();
    }
};

THLDBParams One(const char* name, const std::string& value) {
    THLDBParams params;
    params.Add(name, Variant(value));
    return params;
}

} // namespace

const THLRecordType& THLUserStatusData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<THLUserStatusData>("THLUserStatusData", kUserStatusFields);
    return type;
}

// Turns a period into a half-open range, `from` included and `till` excluded, so neighbouring
// periods share no moment. False means that there is no date limit.
bool HLMinutesPeriodRange(int period, TDateTime now, TDateTime& from, TDateTime& till) {
    const TDateTime today = DateOf(now);
    int year = 0, month = 0, day = 0;
    DecodeDate(today, year, month, day);
    switch (period) {
    case hlmpAll:
        from = till = 0;
        return false;
    // For a Sunday (1 + 5) % 7 = 6 goes back six days, for a Monday (2 + 5) % 7 = 0 stays, and for
    // a Wednesday (4 + 5) % 7 = 2 goes back two.
    case hlmpWeek:
        // DayOfWeek: 1 Sunday ... 7 Saturday; Monday starts the week.
        from = today - ((DayOfWeek(today) + 5) % 7);
        till = from + 7;
        return true;
    case hlmpMonth:
        from = EncodeDate(year, month, 1);
        // December has no month 13 to encode, so its end is 1 January of the next year.
        till = month == 12 ? EncodeDate(year + 1, 1, 1) : EncodeDate(year, month + 1, 1);
        return true;
    case hlmpYear:
        from = EncodeDate(year, 1, 1);
        till = EncodeDate(year + 1, 1, 1);
        return true;
    // Serves today and also any period number not listed above.
    default:
        from = today;
        till = today + 1;
        return true;
    }
}

int HLGetUserMinutesNeeded(THLADConnection* connection, const std::string& userNr, int period, TDateTime now,
                           const std::string& clientNr, const std::string& projectNr,
                           const std::string& parentProjectNr, const std::string& todoNr) {
    // The running entry has no `tilltime` and is therefore not in the sum. The join also drops
    // entries without a matching project and those whose project has an `accountmode` of 0 or
    // less.
    std::string sql = "select sum(t.minutesneeded) as minutes from times t, projects p "
                      "where t.project_nr = p.project_nr and t.user_nr = :user_nr and t.storniert is null "
                      "and t.tilltime is not null and p.accountmode > 0";
    THLDBParams params;
    params.Add("user_nr", Variant(userNr));
    TDateTime from = 0, till = 0;
    if (HLMinutesPeriodRange(period, now, from, till)) {
        // An entry belongs wholly to the period in which it starts: one from 23:30 to 00:30 counts
        // in full for the first day and not at all for the second.
        sql += " and t.fromtime >= :fromdate and t.fromtime < :tilldate";
        params.SetDateTime("fromdate", from);
        params.SetDateTime("tilldate", till);
    }
    // From here on an empty key means no restriction, not a search for empty values. Each
    // condition is added together with its parameter, so the text and the bound names stay in
    // step, and several filters combine with AND.
    if (!clientNr.empty()) {
        sql += " and p.client_nr = :client_nr";
        params.Add("client_nr", Variant(clientNr));
    }
    if (!projectNr.empty()) {
        sql += " and p.project_nr = :project_nr";
        params.Add("project_nr", Variant(projectNr));
    }
    if (!parentProjectNr.empty()) {
        sql += " and p.parent_project_nr = :parent_project_nr";
        params.Add("parent_project_nr", Variant(parentProjectNr));
    }
    if (!todoNr.empty()) {
        sql += " and t.todo_nr = :todo_nr";
        params.Add("todo_nr", Variant(todoNr));
    }
    THLHandlerConnection c(connection);
    return HLDBOpenSQLFieldValue(c.Get(), sql, params, "minutes", 0, false);
}

int THLObjectUserStatusDB::ReadFromDB(const std::string& uuid) {
    // Leaves before Clear, so with an empty identifier the record keeps its earlier values
    // although the result is 0.
    if (HLCheckGuidEmpty(uuid)) return 0;
    Clear();
    THLUserStatusData& d = fields;
    const TDateTime now = Now();
    d._lastread = now;

    // The running entry.
    {
        // The enclosing block ends the entry's query and connection before the next lookup starts.
        TFirstRow entry(adc,
                        "select times_nr, project_nr, todo_nr, fromtime, minutespause from times where user_nr = "
                        ":user_nr and tilltime is null and storniert is null",
                        One("user_nr", uuid));
        if (entry.Row) {
            THLADQuery& r = *entry.Row;
            d.activetimes_nr = TextOf(r, "times_nr");
            d.activeproject_nr = TextOf(r, "project_nr");
            d.activetodo_nr = TextOf(r, "todo_nr");
            d.activetimestampstart = DateTimeOf(r, "fromtime");
            // The entry is still open, so the moment of reading stands in as its end and the total
            // below grows with each read.
            d.activetimestampend = now;
            d.activetimestamppause = IntegerOf(r, "minutespause");
            d.activetimestamptotal =
                HLGetDurationMinutes(d.activetimestamppause, d.activetimestampstart, d.activetimestampend);
        }
    }

    // Its project with main project, client and project type.
    std::string parentProjectNr;
    if (!d.activeproject_nr.empty()) {
        // These are inner joins: if the main project, client or project type has no matching row,
        // nothing comes back, the project fields stay cleared and parentProjectNr stays empty.
        TFirstRow project(adc,
                          "select p.projectname, p.projectnumber, p.accountmode, p.minutesestimated, "
                          "p.parent_project_nr, pp.projectname as mainprojectname, pp.minutesestimated as "
                          "mainminutesestimated, c.clientname, c.clientid, pt.icon from projects p, projects pp, "
                          "clients c, projecttypes pt where p.project_nr = :project_nr and p.parent_project_nr = "
                          "pp.project_nr and c.client_nr = p.client_nr and p.projecttype_nr = pt.projecttype_nr",
                          One("project_nr", d.activeproject_nr));
        if (project.Row) {
            THLADQuery& r = *project.Row;
            d.activeprojectname = HLBuildProjectname(
                TextOf(r, "clientname"), TextOf(r, "mainprojectname"), TextOf(r, "projectname"),
                TextOf(r, "projectnumber"), IntegerOf(r, "clientid"), std::string(), std::string(), std::string());
            d.activeprojecticon = IntegerOf(r, "icon");
            d.activeprojectaccountmode = IntegerOf(r, "accountmode");
            d.MinutesEstimatedProject = IntegerOf(r, "minutesestimated");
            d.MinutesEstimatedMainProject = IntegerOf(r, "mainminutesestimated");
            parentProjectNr = TextOf(r, "parent_project_nr");
        }
    }

    // Its task.
    if (HLCheckGuidNotEmpty(d.activetodo_nr)) {
        // A task with `storniert` set is not found, so its subject and minutes stay cleared while
        // activetodo_nr keeps the key.
        TFirstRow task(adc,
                       "select text, minutesestimated, minutesneeded from todo where todo_nr = :todo_nr and "
                       "storniert is null",
                       One("todo_nr", d.activetodo_nr));
        if (task.Row) {
            THLADQuery& r = *task.Row;
            d.activetodosubject = TextOf(r, "text");
            d.MinutesEstimatedTodo = IntegerOf(r, "minutesestimated");
            // Taken from the stored total in the task row, not summed from this user's entries
            // like the other totals.
            d.TodoMinutesNeededTotal = IntegerOf(r, "minutesneeded");
        }
    }

    // The totals.
    d.UserMinutesNeededToday = HLGetUserMinutesNeeded(adc, uuid, hlmpToday, now);
    // The check is essential: an empty project key would drop the filter in HLGetUserMinutesNeeded
    // and report the user's minutes on all projects as those of one project. The same holds for
    // the main project below.
    if (!d.activeproject_nr.empty()) {
        d.ProjectMinutesNeededDay = HLGetUserMinutesNeeded(adc, uuid, hlmpToday, now, {}, d.activeproject_nr);
        d.ProjectMinutesNeededTotal = HLGetUserMinutesNeeded(adc, uuid, hlmpAll, now, {}, d.activeproject_nr);
        // Without a known main project there is no main-project total.
        if (!parentProjectNr.empty())
            d.MainProjectMinutesNeededtotal = HLGetUserMinutesNeeded(adc, uuid, hlmpAll, now, {}, {}, parentProjectNr);
    }
    // A week can begin in the previous month, so this total may be larger than the month's: if the
    // 1st is a Wednesday, the week also includes the Monday and Tuesday before it.
    d.UserMinutesNeededWeek = HLGetUserMinutesNeeded(adc, uuid, hlmpWeek, now);
    d.UserMinutesNeededMonth = HLGetUserMinutesNeeded(adc, uuid, hlmpMonth, now);
    return 0;
}

} // namespace hl
