/*
 * Builds the query for the telephone call log and turns its rows into texts, groups, sums and
 * chart values; it also changes, deletes and assigns logged calls. Data runs from the filter
 * through HLCTILogBuildSQL to the data set, from there through HLCTILogReadRow into plain row
 * structs, and the display functions work on those alone. Query and grouping depend on each other:
 * grouping joins only neighbouring rows, so the query has to sort by the group first. Calls are
 * deleted by marking them, and the query leaves marked calls out.
 */
#include "screens/telephony/HLCTILog.h"

#include "core/HLCTIPhoneNumbers.h"
#include "core/HLFuncsDurationTexts.h"
#include "core/HLFuncsEnumTexts.h"
#include "core/HLFuncsPassword.h"
#include "core/HLFuncsTimeFormats.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreDataSet.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsRowVisibility.h"
#include "funcs/HLFuncsWorkgroupFilters.h"

#include <cmath>
#include <exception>

namespace hl {

namespace {

// Starts without the word select because the row limit goes in between, and ends inside the where
// clause so that further conditions can follow. The joins are inner: a call appears only if its
// user, client, contact, project and parent project rows all exist. HLCTILogReadRow reads the
// columns by these names and aliases, so a renamed alias must be changed there too.
constexpr const char* kSelect =
    "cti.ctilog_nr, cti.phonenumber_user, cti.phonenumber, cti.fromtime, cti.tilltime, cti.duration, cti.creator_nr, "
    "cti.comment, u.firstname, u.lastname, u.persnr, u.title, u.nickname, cti.calltype, cti.client_nr, c.clientname, "
    "c.clientid, c.color as client_color, cti.project_nr, p.projectname, p.projectnumber, p.color as project_color, "
    "p.parent_project_nr, pp.projectname as mainprojectname, pp.projectnumber as mainprojectnumber, cti.contact_nr, "
    "ct.firstname as contact_firstname, ct.name as contact_lastname, ct.salutation as contact_salutation, ct.title "
    "as contact_title, ct.description as contact_description from ctilog cti, users u, clients c, contacts ct, "
    "projects p, projects pp where u.user_nr = cti.creator_nr and c.client_nr = cti.client_nr and ct.contact_nr = "
    "cti.contact_nr and p.project_nr = cti.project_nr and p.parent_project_nr = pp.project_nr and cti.storniert is "
    "null and u.storniert is null";

// One sixtieth of a second, in days.
constexpr TDateTime kTick = 1.0 / (24.0 * 60.0 * 60.0 * 60.0);

// Comes first in the order by, so that calls of one group arrive next to each other for
// HLCTILogGroupRows. A new grouping needs a case here as well as in the key and the caption.
const char* GroupOrder(THLCTILogGroupBy groupBy) {
    switch (groupBy) {
    case hlgbctiUser:
        return "u.firstname,u.lastname";
    case hlgbctiClient:
        return "c.clientname";
    case hlgbctiCalltype:
        return "cti.calltype";
    case hlgbctiProject:
        return "pp.projectname,p.projectname";
    case hlgbctiContact:
        return "ct.name";
    case hlgbctiNone:
        break;
    }
    return "";
}

// The column number is the index into this array, whose entries follow the same sequence as the
// cases in HLCTILogCellText. Inserting a field in the middle shifts the sorting of the columns
// after it.
const char* SortField(int column) {
    static const char* const kFields[] = {"cti.calltype",
                                          "cti.phonenumber",
                                          "cti.phonenumber_user",
                                          "cti.fromtime",
                                          "cti.tilltime",
                                          "(cti.tilltime-cti.fromtime)",
                                          "cti.comment",
                                          "c.clientname",
                                          "ct.name",
                                          "pp.projectname,p.projectname",
                                          "u.firstname,u.lastname"};
    // A negative or too large column sorts by start time and does not read past the array.
    if (column < 0 || column >= static_cast<int>(std::size(kFields))) return "cti.fromtime";
    return kFields[column];
}

// True only for a reference to a real record: text that is no GUID, the empty GUID and the zero
// GUID all count as none.
bool Named(const std::string& nr) {
    return IsValidGUID(nr) && nr != HLEmptyGuid && nr != HLAllZeroGuid;
}

std::string Upper(const std::string& column) {
    return "upper(" + column + ")";
}

// Copies the parameters along with the text, because the condition refers to them by name. An
// empty condition adds neither.
void AddCondition(THLListSQL& s, const THLSQLWorkgroupCondition& c) {
    if (c.Condition.empty()) return;
    for (const THLDBParam& p : c.Params.Items()) s.Params.Add(p.Name, p.Value, p.DataType);
    HLSQLAddCondition(s, c.Condition);
}

// Whose calls the visibility mode shows: with workgroups the calls of the workgroups' projects and users or of the
// led workgroups; the calls of the led projects; all calls; else the own.
void AddVisibility(THLListSQL& s, const THLCTILogFilter& f) {
    // The visibility rules expect a user context, so one is assembled from the filter fields; the
    // query therefore depends on the filter alone and not on a logged-in user.
    THLUserContext user;
    user.UserNr = f.UserNr;
    user.Admin = f.Admin;
    user.Securitylevel = f.Securitylevel;
    user.MainWorkgroupNr = f.MainWorkgroupNr;
    user.Rights = f.Rights;
    AddCondition(s, HLBuildSQLCallVisibilityFilter(user, f.Visibility, f.WorkgroupsActive, f.MultiWorkgroup,
                                                   f.FilterWorkgroupNr, s.Params));
}

} // namespace

// Adds one condition for each filter field that is set; empty texts, invalid GUIDs and zero dates
// add none. Values are bound as parameters, and each parameter name may stand for only one value
// within the statement.
THLListSQL HLCTILogBuildSQL(const THLCTILogFilter& f) {
    THLListSQL s;
    s.SQL = "select ";
    // Zero or a negative limit means no limit.
    if (f.RecordLimit > 0) s.SQL += " {limit(" + std::to_string(f.RecordLimit) + ")} ";
    s.SQL += kSelect;
    // Registers the value and returns its placeholder, so bind("fuser", v) yields ":fuser" for use
    // in the condition text.
    auto bind = [&](const std::string& name, const Variant& v) {
        s.Params.Add(name, v);
        return ":" + name;
    };
    if (IsValidGUID(f.FilterUserNr)) HLSQLAddCondition(s, "cti.creator_nr = " + bind("fuser", Variant(f.FilterUserNr)));
    if (!f.SearchText.empty()) {
        // The number in any of its spellings, or the comment as typed, upper-cased on both sides; a text without
        // digits searches the comment only.
        std::string any =
            Upper("cti.comment") + " like " + bind("s0", Variant("%" + AnsiUpperCase(f.SearchText) + "%"));
        const std::string n = CTINormalizeNumber(f.SearchText);
        if (!n.empty()) {
            // Each spelling gets its own parameter, s1 to s5, next to s0 for the comment.
            // Spellings that turn out equal are still bound separately, which only repeats a
            // condition.
            const std::string variants[] = {n, CTINumberToInternational(n), CTINumberAddAreaCode(n),
                                            CTINumberStripAreaCode(n), CTINumberStripCountryCode(n)};
            int i = 1;
            for (const std::string& v : variants)
                any += " or " + Upper("cti.phonenumber") + " like " +
                       bind("s" + std::to_string(i++), Variant("%" + AnsiUpperCase(v) + "%"));
        }
        HLSQLAddCondition(s, "(" + any + ")");
    }
    HLSQLAddCondition(s,
                      f.ArchivedProjectsOnly ? "p.archived is not null" : "p.archived is null and pp.archived is null");
    if (f.DateFrom != 0) {
        THLDBParams& p = s.Params;
        // The time of day is cut off and one tick taken away, because the comparison is strict.
        // With DateFrom 45000.6 the bound lies just below 45000, so a call starting exactly at
        // that midnight is included.
        p.SetDateTime("dfrom", std::floor(f.DateFrom) - kTick);
        HLSQLAddCondition(s, "cti.fromtime > :dfrom");
    }
    if (f.DateTill != 0) {
        // The last day counts in full: DateTill 45000.6 gives the bound 45001, so a call ending at
        // 45000.99 is in and one ending at 45001 is out.
        s.Params.SetDateTime("dtill", std::floor(f.DateTill) + 1);
        HLSQLAddCondition(s, "cti.tilltime < :dtill");
    }
    // Type 0 is incoming and 1 outgoing; a state other than these two adds no condition and shows
    // both.
    if (f.State == hlclfsIncoming) HLSQLAddCondition(s, "cti.calltype = 0");
    if (f.State == hlclfsOutgoing) HLSQLAddCondition(s, "cti.calltype = 1");
    if (!f.Admin) {
        // One parameter serves all three checks. Project, parent project and client must each be
        // within the user's level, and a record without a level does not restrict.
        const std::string sl = bind("sl", Variant(f.Securitylevel));
        for (const char* alias : {"p", "pp", "c"})
            HLSQLAddCondition(s, std::string("(") + alias + ".securitylevel <= " + sl + " or " + alias +
                                     ".securitylevel is null)");
    }
    AddVisibility(s, f);
    if (IsValidGUID(f.FilterWorkgroupNr))
        HLSQLAddCondition(s, "exists (select project_nr from workgroupprojects where project_nr = p.project_nr and "
                             "workgroup_nr = " +
                                 bind("wg", Variant(f.FilterWorkgroupNr)) + " and storniert is null)");
    // The master client, project and parent filters apply only when the explicit project filter
    // reports that it added nothing; otherwise they are skipped as a whole.
    if (!AddProjectFilterToSQL(s, f.FilterProjectGUIDS, true)) {
        if (IsValidGUID(f.MasterClientNr) && f.MasterClientNr != HLEmptyGuid && !f.IgnoreMasterClient)
            HLSQLAddCondition(s, "p.client_nr = " + bind("mclient", Variant(f.MasterClientNr)));
        if (IsValidGUID(f.MasterProjectNr) && !f.IgnoreMasterProject) {
            // Bound once and used twice, so that choosing a main project also brings the calls of
            // its direct subprojects.
            const std::string m = bind("mproject", Variant(f.MasterProjectNr));
            HLSQLAddCondition(s, "(p.project_nr = " + m + " or p.parent_project_nr = " + m + ")");
        }
        if (IsValidGUID(f.MasterParentProjectNr))
            HLSQLAddCondition(s, "p.parent_project_nr = " + bind("mparent", Variant(f.MasterParentProjectNr)));
    }
    // The given statement becomes a subquery for in, so its sorting is removed and its field list
    // reduced to the project number.
    if (!f.FilterProjectsSQL.empty())
        HLSQLAddCondition(s, "p.project_nr in (" +
                                 SQLSetSelectFields(SQLSetOrderBy(f.FilterProjectsSQL, std::string()), "p.project_nr") +
                                 ")");
    if (!f.SelectedNrs.empty()) {
        std::string list;
        for (const std::string& nr : f.SelectedNrs) list += nr + ";";
        HLSQLAddCondition(s, HLSQLGuidListCondition("cti.ctilog_nr", list, "sel", s.Params));
    }
    if (!f.CtilogNr.empty()) HLSQLAddCondition(s, "cti.ctilog_nr = " + bind("nr", Variant(f.CtilogNr)));
    std::string order = GroupOrder(f.GroupBy);
    // The chosen column sorts within the group. Without grouping the text starts out empty, so a
    // comma left at the front is removed before it goes behind order by.
    order = AddOrderByField(order, SortField(f.SortColumn), f.SortDirection);
    if (!order.empty() && order[0] == ',') order.erase(0, 1);
    s.SQL += " order by " + order;
    return s;
}

// Takes the current record only and does not move the data set. The acting user is needed for
// building the user's display name.
THLCTILogRow HLCTILogReadRow(const THLUserContext& acting, THLDataSet& d) {
    auto text = [&](const char* name) { return d.FieldByName(name).AsString(); };
    // Null becomes 0, so colours, call type and IDs need no null check later on.
    auto number = [&](const char* name) { return d.FieldByName(name).IsNull() ? 0 : d.FieldByName(name).AsInteger(); };
    THLCTILogRow r;
    r.CtilogNr = text("ctilog_nr");
    r.Phonenumber = text("phonenumber");
    r.PhonenumberUser = text("phonenumber_user");
    r.Comment = text("comment");
    r.ClientNr = text("client_nr");
    r.ContactNr = text("contact_nr");
    // Placeholder GUIDs become an empty string here, so later code can test for a missing project
    // with empty(). Client and contact numbers stay as stored, which is why the captions compare
    // those with HLEmptyGuid.
    r.ProjectNr = Named(text("project_nr")) ? text("project_nr") : std::string();
    r.CreatorNr = text("creator_nr");
    r.ClientColor = number("client_color");
    r.ProjectColor = number("project_color");
    r.Calltype = number("calltype");
    r.FromTime = d.FieldByName("fromtime").IsNull() ? 0 : d.FieldByName("fromtime").AsDateTime();
    // A missing end becomes 0, and TillTime > 0 is the test used from here on for a call that has
    // ended.
    r.TillTime = d.FieldByName("tilltime").IsNull() ? 0 : d.FieldByName("tilltime").AsDateTime();
    // Calculated from start and end; the duration column of the query is not read. A call without
    // an end counts 0 minutes and adds nothing to the sums.
    r.Duration = r.TillTime > 0 ? HLGetDurationMinutes(0, r.FromTime, r.TillTime) : 0;
    r.ClientText = HLBuildClientname(text("clientname"), number("clientid"));
    r.ContactText =
        HLBuildContactname(text("contact_firstname"), text("contact_lastname"), number("contact_salutation"),
                           text("contact_title"), std::string(), -1, text("contact_description"));
    r.UserText = HLBuildUsername(acting, text("firstname"), text("lastname"), text("title"), text("nickname"),
                                 number("persnr"), r.CreatorNr, false, false);
    const std::string client = text("clientname"), main = text("mainprojectname"), project = text("projectname");
    const int clientid = number("clientid");
    // Without a project both texts stay empty, which gives the group caption "< ohne Projekt >".
    if (!r.ProjectNr.empty()) {
        r.ProjectText = HLBuildProjectname(client, main, project, text("projectnumber"), clientid,
                                           text("mainprojectnumber"), "", "");
        // An empty client name and ID 0 leave the client out, for places where it is already
        // shown.
        r.ProjectTextWithoutClient =
            HLBuildProjectname("", main, project, text("projectnumber"), 0, text("mainprojectnumber"), "", "");
    }
    return r;
}

// The key decides which rows belong together, the caption only what the group is called. Without
// grouping the key is the same empty text for each row.
std::string HLCTILogGroupKey(const THLCTILogRow& row, THLCTILogGroupBy groupBy) {
    switch (groupBy) {
    case hlgbctiUser:
        return row.UserText;
    case hlgbctiClient:
        return row.ClientNr;
    case hlgbctiCalltype:
        return std::to_string(row.Calltype);
    case hlgbctiProject:
        return row.ProjectNr;
    case hlgbctiContact:
        return row.ContactNr;
    case hlgbctiNone:
        break;
    }
    return std::string();
}

std::string HLCTILogGroupCaption(const THLCTILogRow& row, THLCTILogGroupBy groupBy) {
    switch (groupBy) {
    case hlgbctiUser:
        return row.UserText;
    case hlgbctiClient:
        return row.ClientNr == HLEmptyGuid || row.ClientText.empty() ? "< ohne Kunde >" : row.ClientText;
    case hlgbctiCalltype:
        return HLGetCallTypeStringPast(row.Calltype != 0);
    case hlgbctiProject:
        return row.ProjectText.empty() ? "< ohne Projekt >" : row.ProjectText;
    case hlgbctiContact:
        if (row.ContactNr == HLEmptyGuid) return "< ohne Kontakt >";
        // A contact without a name is shown by the phone number of the call.
        return row.ContactText.empty() ? row.Phonenumber : row.ContactText;
    case hlgbctiNone:
        break;
    }
    return std::string();
}

// Compares each row only with the last group. Keys A, A, B give two groups with counts 2 and 1,
// while A, B, A would give three, so the rows must arrive sorted by group. Without grouping all
// rows share one group with no caption; no rows give no groups.
std::vector<THLCTILogGroup> HLCTILogGroupRows(const std::vector<THLCTILogRow>& rows, THLCTILogGroupBy groupBy) {
    std::vector<THLCTILogGroup> groups;
    for (const THLCTILogRow& row : rows) {
        const std::string key = HLCTILogGroupKey(row, groupBy);
        if (groups.empty() || groups.back().Key != key)
            groups.push_back(
                {key, groupBy == hlgbctiNone ? std::string() : HLCTILogGroupCaption(row, groupBy), {}, 0, 0});
        THLCTILogGroup& g = groups.back();
        g.Calls.push_back(row);
        ++g.Count;
        g.Duration += row.Duration;
    }
    return groups;
}

std::string HLCTILogGroupSumText(const THLCTILogGroup& group) {
    // An empty group has no sum line. A count of 1 takes the singular, so the text starts with "/
    // 1 Anruf", and with 2 calls it is "/ 2 Anrufe".
    if (group.Count <= 0) return std::string();
    return "/ " + std::to_string(group.Count) + (group.Count == 1 ? " Anruf" : " Anrufe") +
           " / Dauer: " + HLMinutesToDurationText(group.Duration, true, true);
}

std::vector<THLCTILogChartValue> HLCTILogChartValues(const std::vector<THLCTILogGroup>& groups,
                                                     THLCTILogGroupBy groupBy) {
    std::vector<THLCTILogChartValue> values;
    if (groupBy == hlgbctiNone) return values;
    // Minutes become hours, so 90 minutes are charted as 1.5. Groups without duration are left
    // out.
    for (const THLCTILogGroup& g : groups)
        if (g.Duration > 0) values.push_back({g.Caption, g.Duration / 60.0});
    return values;
}

std::string HLCTILogCellText(const THLCTILogRow& row, int column, THLCTILogGroupBy groupBy, bool clientColumnVisible) {
    switch (column) {
    case hlcolCalltype:
        return HLGetCallTypeStringPast(row.Calltype != 0);
    case hlcolPhonenumber:
        return row.Phonenumber;
    case hlcolPhonenumberUser:
        return row.PhonenumberUser;
    case hlcolFromTime:
        return FormatDateTime("dd.mm.yyyy hh:nn", row.FromTime);
    case hlcolTillTime:
        // A call that has not ended gives a single blank, not an empty string and not the date for
        // 0; the duration column does the same and also for 0 minutes.
        return row.TillTime > 0 ? FormatDateTime("dd.mm.yyyy hh:nn", row.TillTime) : " ";
    case hlcolDuration:
        return row.TillTime > 0 && row.Duration != 0 ? HLMinutesToDurationText(row.Duration, true, true) : " ";
    case hlcolComment:
        return row.Comment;
    case hlcolClient:
        return row.ClientText;
    case hlcolContact:
        return row.ContactText;
    case hlcolProject:
        // The client is left out of the project text when the grouping or a visible client column
        // already shows it.
        return groupBy == hlgbctiClient || clientColumnVisible ? row.ProjectTextWithoutClient : row.ProjectText;
    case hlcolUser:
        return row.UserText;
    default:
        break;
    }
    return std::string();
}

bool HLCTILogSetComment(THLADConnection& connection, const std::string& ctilogNr, const std::string& text,
                        std::string& written) {
    // Only the first line is stored: "Rückruf\r\nmorgen" becomes "Rückruf". Without a line break
    // the whole text is taken, and a text beginning with one becomes empty.
    const std::string first = text.substr(0, text.find_first_of("\r\n"));
    THLDBParams key;
    key.Add("nr", Variant(ctilogNr));
    if (!HLDBSetFieldValue("ctilog", "comment", "ctilog_nr = :nr", first, false, true, false, key, &connection))
        return false;
    // Set only after a successful write, so the caller can show exactly what was stored; on
    // failure it keeps its old value.
    written = first;
    return true;
}

std::string HLCTILogDeleteQuestion(const std::vector<THLCTILogRow>& selected) {
    // Only a single call is named with number and start time; any other count, zero included,
    // gives the question with the number of calls.
    if (selected.size() == 1)
        return "Wollen Sie wirklich den Anruf von " + selected[0].Phonenumber + " um " +
               FormatDateTime("dd.mm.yyyy hh:nn", selected[0].FromTime) + " löschen?";
    return "Wollen Sie die " + std::to_string(selected.size()) + " Anrufe wirklich löschen?";
}

// Marks all calls in one transaction, so an exception on one of them undoes the others as well. An
// empty list commits and returns true.
bool HLCTILogDelete(THLADConnection& connection, const std::vector<std::string>& ctilogNrs) {
    connection.StartTransaction();
    try {
        for (const std::string& nr : ctilogNrs) {
            THLDBParams p;
            p.Add("nr", Variant(nr));
            std::int64_t rows = 0;
            // The check for null keeps the first deletion time of a call that is already marked.
            // Such a call, or an unknown number, changes no row and does not count as a failure.
            HLDBExecuteParams("update ctilog set storniert = :now, lastchange = :utcnow where storniert is null and "
                              "ctilog_nr = :nr",
                              rows, &connection, p);
        }
        connection.Commit();
        return true;
    } catch (const std::exception&) {
        connection.Rollback();
        return false;
    }
}

// Works together with HLCTILogTimeEntryVisible: visibility asks for a duration, enabling for an
// ended call without a project. An ended call of 10 minutes that already has a project therefore
// shows the item disabled.
bool HLCTILogTimeEntryEnabled(const THLCTILogRow& row, bool hasRight, bool readOnly) {
    return hasRight && !readOnly && row.TillTime > 0 && row.ProjectNr.empty();
}

bool HLCTILogTimeEntryVisible(const THLCTILogRow& row, bool hasRight, bool readOnly) {
    return hasRight && !readOnly && row.Duration > 0;
}

// Writes client and project to the call in one transaction and then fills the entry for the time
// recording. On an exception both updates are undone and entry stays as it was.
bool HLCTILogAssignProject(THLADConnection& connection, const THLCTILogRow& row, const std::string& projectNr,
                           THLCTILogTimeEntry& entry) {
    // The client already on the call takes precedence; the project's client is looked up only when
    // the call has none. If neither names a real client, the client column is left alone.
    std::string client = Named(row.ClientNr) ? row.ClientNr : std::string();
    THLDBParams key;
    key.Add("p", Variant(projectNr));
    if (client.empty()) {
        const std::string c =
            HLDBOpenSQLFieldValue<std::string>(&connection, "select client_nr from projects where project_nr = :p", key,
                                               std::string(), std::string(), false);
        if (Named(c)) client = c;
    }
    connection.StartTransaction();
    try {
        THLDBParams p;
        p.Add("nr", Variant(row.CtilogNr));
        std::int64_t rows = 0;
        if (!client.empty()) {
            p.Add("v", Variant(client));
            HLDBExecuteParams("update ctilog set client_nr = :v, lastchange = :utcnow where ctilog_nr = :nr", rows,
                              &connection, p);
        }
        // An empty project number leaves the project column unchanged; the client can still be
        // written.
        if (!projectNr.empty()) {
            THLDBParams q;
            q.Add("nr", Variant(row.CtilogNr));
            q.Add("v", Variant(projectNr));
            HLDBExecuteParams("update ctilog set project_nr = :v, lastchange = :utcnow where ctilog_nr = :nr", rows,
                              &connection, q);
        }
        connection.Commit();
    } catch (const std::exception&) {
        connection.Rollback();
        return false;
    }
    // Filled only after the commit, so the entry describes what is stored. The client may be empty
    // here when none was found.
    entry.ClientNr = client;
    entry.ProjectNr = projectNr;
    entry.CtilogNr = row.CtilogNr;
    entry.UserNr = row.CreatorNr;
    // The day is the start time without its fraction, so 45000.98 gives 45000; a call running past
    // midnight belongs to the day it began.
    entry.Day = std::floor(row.FromTime);
    entry.From = row.FromTime;
    entry.Till = row.TillTime;
    return true;
}

} // namespace hl
