/*
 * Lists vacation requests as a tree, optionally grouped, and runs the commands that decide, delete
 * or open them. The statement is built from the filters, the visibility mode and the user's
 * rights; each row read then gets its group from ParentOfRow and its texts from FillNode, and
 * EndRows labels the groups once their rows are in. The command class shares the list object: it
 * passes the date range to it, answers which commands are enabled or visible for the focused
 * request, and calls the model for a decision before reading again. Column numbers follow the
 * order of kColumns throughout, so the cell texts, the comparison and the cell styles have to
 * change together with that table.
 */
#include "screens/worktime/HLWTVacationRequestList.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsRights.h"

#include "core/HLDateTime.h"
#include "core/HLFormatSettings.h"
#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdGraphicFuncs.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreMacros.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/HLFuncsDBCoreStartup.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsLookups.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLFuncsWorkgroupFilters.h"
#include "screens/worktime/HLWTList.h"
#include "screens/worktime/HLWTVacationRequestStates.h"
#include "ui/lists/HLFuncsTreeList.h"
#include "worktime/WTFuncsCaches.h"
#include "worktime/WTVacationAccounts.h"
#include "worktime/WTVacationRequests.h"

#include <cmath>
#include <cstdio>

namespace hl {

namespace {

// TColor keeps blue in the high byte, so this value is a dark blue and not a dark red.
constexpr TColor kNavy = 0x800000;
// These texts serve as caption and as group key, so rows without a value gather under one node.
const char* const kNoUser = "< ohne Mitarbeiter >";
const char* const kNoDepartment = "< ohne Abteilung >";
const char* const kNoSite = "< ohne Standort >";
const char* const kNoWorkgroup = "< ohne Arbeitsgruppe >";

std::string ShortDate(TDateTime d) {
    return FormatDateTime(FormatSettings().ShortDateFormat, d);
}
// A date of 0 means not set and would otherwise be printed as a real day.
std::string DateOrBlank(TDateTime d) {
    return d == 0 ? std::string(" ") : ShortDate(d);
}
std::string OrBlank(const std::string& s) {
    return s.empty() ? std::string(" ") : s;
}
// Leading blanks and dots removed.
std::string TrimName(const std::string& name) {
    // A name of nothing but blanks and dots becomes empty, so ParentOfRow can put kNoUser in its
    // place. For example, \" . Muster\" gives \"Muster\".
    const std::size_t at = name.find_first_not_of(" .");
    return at == std::string::npos ? std::string() : name.substr(at);
}
struct TColumnDef {
    // The wtvrc constant that is looked up in ColumnsAvailable; the column's number is its
    // position in kColumns and not this value.
    int Member;
    const char* Caption;
    int Width, Min, Max;
};
// The position here is the column number used in FillNode, CompareNodes and CellStyle: the state
// is 1, the days are 4, the comment is 11. An entry inserted in the middle shifts the numbers
// after it.
constexpr TColumnDef kColumns[] = {
    {wtvrcUsername, "Mitarbeiter", 150, 50, 300},
    {wtvrcApprovementstate, "Status", 90, 40, -1},
    {wtvrcDateCreated, "Erstellt", 90, 80, 400},
    {wtvrcDateBeginEnd, "Datum", 140, 80, 400},
    {wtvrcDays, "Tage", 60, 40, -1},
    {wtvrcDepartment, "Abteilung", 120, 40, -1},
    {wtvrcSupervisor, "Prüfer", 120, 40, -1},
    {wtvrcSubstitute, "Vertretung", 120, 40, -1},
    {wtvrcApproved, "Genehmigt", 100, 80, 400},
    {wtvrcRejected, "Abgelehnt", 100, 80, 400},
    {wtvrcChecked, "Geprüft", 100, 80, 400},
    {wtvrcComment, "Kommentar", 200, 40, -1},
};

} // namespace

THLWTVacationRequestList::THLWTVacationRequestList() {
    // Every column but "Geprüft" (never filled) and the department (never offered).
    for (const TColumnDef& c : kColumns)
        if (c.Member != wtvrcChecked && c.Member != wtvrcDepartment) ColumnsAvailable.insert(c.Member);
}

// The pointer form of any_cast gives null instead of throwing when a node has no record, so
// callers test the result. The pointer refers into the node and is good only as long as the node
// keeps that record.
const TVacationrequestRec* THLWTVacationRequestList::Rec(const THLTreeNode& node) {
    return std::any_cast<TVacationrequestRec>(&node.Record);
}

// The master text can hold several employee keys; one that yields no key counts as no master.
bool THLWTVacationRequestList::MasterSet() const {
    return !WTGuidList(MasterUser_nr).empty();
}

void THLWTVacationRequestList::DeclareColumns(const TqdHLListCore& list, THLTreeColumns& columns) {
    // "Geprüft" only where requests are checked before they are approved; the department never at the start.
    const TSysConfiguration* sys = HLContextSystemSettings(list.UsedContext());
    // Without system settings the list behaves as if requests were approved without a check.
    const bool checking = sys && sys->WTVacationRequestApprovementtype == wtvratCheckApprove;
    // A column that is not offered is still added, just hidden, because leaving it out would shift
    // the numbers of those behind it.
    for (const TColumnDef& c : kColumns)
        HLAddColumn(columns, c.Caption, c.Width, c.Min, c.Max,
                    ColumnsAvailable.count(c.Member) > 0 && (c.Member != wtvrcChecked || checking) &&
                        c.Member != wtvrcDepartment,
                    hlcaLeft);
}

// Builds the statement in a fixed sequence: fields and tables, order, then one condition per
// filter, each with its named parameters. It reads its input from the list object and changes
// nothing there.
THLListSQL HLWTVacationRequestsBuildSQL(const THLWTVacationRequestList& l, THLDBKind kind, int sortColumn,
                                        int sortDirection, int groupBy) {
    THLListSQL q;
    // Only these two groupings need the company site table and its fields.
    const bool sites = groupBy == wtgbvrDepartment || groupBy == wtgbvrCompanysite;
    std::string fields =
        "vr.VacationRequest_Nr, vr.user_nr, vr.approvementstate, vr.comment, vr.daystotal, vr.daysneeded, "
        "vr.absencetype_nr, vr.department_nr, vr.supervisor_nr, vr.supervisor2_nr, vr.substitute_nr,  "
        "vr.approvedby_nr, vr.date_approved, vr.rejectedby_nr, vr.date_rejected, vr.rejectedcomment, "
        "vr.date_created, vr.creator_nr,  " +
        SQLUserNameExpressionForKind(kind, "u.firstname", "u.lastname", "u.title", "u.nickname", true) +
        " as username, u.firstname, u.lastname ,vr.date_begin, vr.date_end";
    // ParentOfRow reads these fields by name under the same groupings, so the two places have to
    // agree.
    if (sites) fields += ",cs.sitename,dep.departmentname,cs.companysite_nr";
    if (groupBy == wtgbvrMainWorkgroup) fields += ",u.mainworkgroup_nr";
    if (sites)
        q.SQL = "select " + fields +
                " from users u, vacationrequests vr, companysites as cs, departments as dep  where u.storniert is "
                "null and vr.storniert is null and u.active = 1   and vr.user_nr = u.user_nr  and "
                "cs.companysite_nr = dep.companysite_nr  and dep.department_nr = vr.department_nr  order by "
                "cs.sitename, dep.departmentname, u.lastname, u.firstname";
    else
        q.SQL = "select " + fields +
                " from vacationrequests vr, users u, departments as dep  where u.storniert is null and vr.storniert "
                "is null and u.active = 1  and vr.user_nr = u.user_nr  and dep.department_nr = vr.department_nr  "
                "order by dep.departmentname, u.lastname, u.firstname";
    // The group expressions go first in the order, so that rows of one group arrive together.
    std::string group;
    switch (groupBy) {
    case wtgbvrUser:
        group = "vr.user_nr";
        break;
    case wtgbvrDepartment:
        group = "cs.sitename, dep.departmentname";
        break;
    case wtgbvrCompanysite:
        group = "cs.sitename";
        break;
    case wtgbvrMainWorkgroup:
        group = "u.mainworkgroup_nr,lastname,firstname";
        break;
    case wtgbvrApprovementstate:
        group = "vr.approvementstate";
        break;
    default:
        break;
    }
    // Only column 0 is read by name; for the other columns the rows come by begin date, and
    // CompareNodes holds the comparison by column.
    const std::string sort = sortColumn == 0 ? "u.lastname,u.firstname, vr.user_nr" : "vr.date_begin";
    // Avoids naming an expression twice. Grouped by employee and sorted by column 0, the sort
    // already contains vr.user_nr, so it is used alone. Sorted by column 3 instead, the order
    // becomes vr.user_nr,vr.date_begin with the direction.
    std::string order;
    if (!group.empty() && group.find(sort) != std::string::npos)
        order = group;
    else if (!group.empty() && sort.find(group) == std::string::npos)
        order = group + "," + sort + (sortDirection == 1 ? " desc " : " asc ");
    else
        order = sort + (sortDirection == 1 ? " desc " : " asc ");
    q.SQL = SQLSetOrderBy(q.SQL, order);
    THLDBParams& p = q.Params;
    // Conditions are joined to the statement one by one; an empty one is skipped.
    const auto add = [&](const std::string& condition) {
        if (!condition.empty()) q.SQL = SQLAddWhere(q.SQL, condition);
    };
    if (!l.FilterUsername.empty()) {
        // One parameter serves first name, last name and nickname. Both sides are turned to upper
        // case, so the search ignores case, and the percent signs find the text anywhere in the
        // name.
        p.Add("vrname", Variant("%" + l.FilterUsername + "%"));
        add("({fn ucase(u.firstname)} like {fn ucase(:vrname)} or {fn ucase(u.lastname)} like {fn ucase(:vrname)} "
            "or {fn ucase(u.nickname)} like {fn ucase(:vrname)})");
    }
    // Both limits test the begin date, so a request that began before the range and reaches into
    // it is not listed.
    if (l.FilterDateFrom > 0) {
        p.Add("vrfrom", Variant::FromDateTime(std::floor(l.FilterDateFrom)), TFieldType::ftDateTime);
        add("vr.date_begin >= :vrfrom");
    }
    if (l.FilterDateTill > 0) {
        // The limit is the start of the following day and is excluded. A till date of 45010 gives
        // less than 45011, which keeps requests beginning at any time on day 45010.
        p.Add("vrtill", Variant::FromDateTime(std::floor(l.FilterDateTill) + 1), TFieldType::ftDateTime);
        add("vr.date_begin < :vrtill");
    }
    // Visibility.
    static const THLUserContext nobody;
    // Without an acting user an empty context takes part in the rights checks, so the code below
    // needs no null test.
    const THLUserContext& acting = l.Acting ? *l.Acting : nobody;
    const THLWTVacationRequestsVisibility& v = l.Visibility;
    const bool anyRight = HLUserHasRightByRules(acting, hlrights::SeeVacationRequestsOfCompany) ||
                          HLUserHasRightByRules(acting, hlrights::SeeVacationRequestsOfWorkgroups) ||
                          HLUserHasRightByRules(acting, hlrights::WorkgroupLeaderSeesVacationRequestsOfStaff) ||
                          HLUserHasRightByRules(acting, hlrights::SupervisorSeesVacationRequestsOfStaff);
    // The narrowest view: just the requests of the acting user.
    const auto own = [&] {
        p.Add("vrown", Variant(acting.UserNr));
        add("u.user_nr = :vrown");
    };
    const auto condition = [&](const THLSQLWorkgroupCondition& c) { WTAddSQLCondition(q, c); };
    const bool supervisor = HLUserHasRightByRules(acting, hlrights::SupervisorSeesVacationRequestsOfStaff);
    // With work groups active, each wider view needs its own right. A mode whose right the user
    // lacks ends in the last branch and shows the user's own requests.
    if (v.WorkgroupsActive) {
        const bool leader = HLUserHasRightByRules(acting, hlrights::WorkgroupLeaderSeesVacationRequestsOfStaff);
        if (v.Mode == hlvmWorkgroup && HLUserHasRightByRules(acting, hlrights::SeeVacationRequestsOfWorkgroups))
            condition(HLBuildSQLWorkgroupUsersFilter(acting, "u", std::string(), std::string(), p));
        else if (v.MultiWorkgroups && v.Mode == hlvmInChargeOfWorkgroup && leader)
            condition(HLBuildSQLInChargeOfWorkgroupUsersFilter(acting, "u", std::string(), std::string(), p));
        else if (!((v.Mode == hlvmInChargeOfWorkgroup && leader) || (v.Mode == hlvmInChargeOfEmployee && supervisor) ||
                   (v.Mode == hlvmAll && HLUserHasRightByRules(acting, hlrights::SeeVacationRequestsOfCompany))))
            own();
        // The chosen work group narrows the result further, whatever the mode has added.
        if (IsValidGUID(l.MasterWorkgroup_Nr))
            condition(HLBuildSQLWorkgroupMemberFilter(acting, "u", l.MasterWorkgroup_Nr, p));
    } else if (!(v.Mode != hlvmOwn && anyRight)) {
        // Without work groups the list falls back to the user's own requests in the own mode, and
        // in the other modes when none of the four rights is held.
        own();
    }
    // Comes on top of the conditions above, with or without work groups. A request belongs to the
    // supervisor by one of three ways: the employee's employment names them, the department of
    // that employment names them, or the request itself does.
    if (v.Mode == hlvmInChargeOfEmployee && supervisor) {
        p.Add("vrtoday", Variant::FromDateTime(Date()), TFieldType::ftDateTime);
        p.Add("vrsuper", Variant(acting.UserNr));
        // Shared by both subselects: the employment must cover today. One that began last year
        // without an end date counts, one that ended yesterday does not.
        const std::string valid =
            " and em.user_nr = u.user_nr and em.date_start <= :vrtoday and (em.date_end is null or em.date_end >= "
            ":vrtoday)";
        add("((u.user_nr in (select distinct em.user_nr from employments em  where em.storniert is null and  "
            "(em.supervisor_nr = :vrsuper or em.supervisor2_nr = :vrsuper) " +
            valid +
            ")) OR ((u.user_nr in (select distinct em.user_nr from employments em, departments dep "
            " where em.storniert is null and dep.storniert is null and em.department_nr = dep.department_nr and "
            "dep.active = 1  and (dep.supervisor_nr = :vrsuper or dep.supervisor2_nr = :vrsuper) " +
            valid + "))) OR ((vr.supervisor_nr = :vrsuper) or vr.supervisor2_nr = :vrsuper))");
    }
    // Master employees.
    std::string masters;
    int n = 0;
    // Each key gets a parameter of its own, so two masters give vrmu1 and vrmu2 joined by OR.
    for (const std::string& key : WTGuidList(l.MasterUser_nr)) {
        const std::string name = "vrmu" + std::to_string(++n);
        p.Add(name, Variant(key));
        masters += (masters.empty() ? "" : " OR ") + std::string(" (vr.user_nr = :") + name + ") ";
    }
    // The outer brackets keep the OR parts together; without them they would loosen the conditions
    // they are combined with.
    if (!masters.empty()) add("(" + masters + ")");
    // Set by ReadEntry for a single row. The other conditions still apply, so a request that no
    // longer fits the filters or the user's view is not returned.
    if (!l.OnlyRequest_nr.empty()) {
        p.Add("vronly", Variant(l.OnlyRequest_nr));
        add("vr.vacationrequest_nr = :vronly");
    }
    return q;
}

// Takes sort column, direction and grouping from the current state of the list, so a change of
// these needs a new read to reach the statement.
THLListSQL THLWTVacationRequestList::BuildSQL(const TqdHLListCore& list) {
    return HLWTVacationRequestsBuildSQL(*this, HLDBGetDatabaseType(list.Connection), list.Header().SortColumn,
                                        list.Header().SortDirection, GroupBy());
}

bool THLWTVacationRequestList::Read(TqdHLListCore& list, const std::string& guid) {
    // Without a user no rights can be tested; the rows already shown are left as they are.
    if (!Acting || Acting->UserNr.empty()) return false;
    // Without a chosen employee the list is emptied instead of showing the requests of everybody,
    // unless the screen allows that.
    if (!MasterSet() && !DisplayDataWithoutMaster) {
        list.ChangeRows([&] { list.ChangingNodes().Clear(); });
        return false;
    }
    return IHLListDefinition::Read(list, guid);
}

// Finds or creates the group node for a row. A null result puts the row at the top level. The key
// groupby decides which node the row joins, while groupbytext is what the user sees.
THLTreeNode* THLWTVacationRequestList::ParentOfRow(TqdHLListCore& list, THLDataSet& row) {
    const int group = GroupBy();
    if (group == wtgbvrNone) return nullptr;
    TVacationrequestRec rec;
    const auto text = [&](const char* field) { return row.FieldByName(field).AsString(); };
    // A text of blanks only becomes empty: the first erase removes it all, and npos + 1 in the
    // second wraps around to 0.
    const auto trimmed = [](std::string t) {
        t.erase(0, t.find_first_not_of(' '));
        t.erase(t.find_last_not_of(' ') + 1);
        return t;
    };
    // Stays -1 for groups without a picture; CellStyle draws one only from 0 upwards.
    int image = -1;
    switch (group) {
    case wtgbvrUser: {
        rec.user_nr = text("user_nr");
        const std::string name = TrimName(text("username"));
        rec.groupby = name.empty() ? std::string(kNoUser) : name;
        // A row without a valid employee key is captioned as having no employee, even if a name
        // was read.
        rec.username = !HLCheckGuidNotEmpty(rec.user_nr) ? std::string(kNoUser) : rec.groupby;
        rec.groupbytext = rec.username;
        rec.Nodetype = ntvrUser;
        break;
    }
    case wtgbvrDepartment: {
        const std::string site = text("sitename"), department = text("departmentname");
        rec.department_nr = text("department_nr");
        // The key uses the names as read, the caption below uses the trimmed ones.
        rec.groupby = department.empty() ? std::string(kNoDepartment) : HLBuildDepartmentname(site, department, "");
        rec.companysitename = trimmed(site);
        // A missing department key and a blank name lead to the same caption.
        rec.departmentname = !HLCheckGuidNotEmpty(rec.department_nr) || trimmed(department).empty()
                                 ? std::string(kNoDepartment)
                                 : trimmed(department);
        rec.groupbytext = HLBuildDepartmentname(rec.companysitename, rec.departmentname, "");
        rec.Nodetype = ntvrDepartment;
        break;
    }
    case wtgbvrCompanysite: {
        const std::string site = text("sitename");
        rec.companysite_nr = text("companysite_nr");
        rec.groupby = site.empty() ? std::string(kNoSite) : site;
        rec.companysitename =
            !HLCheckGuidNotEmpty(rec.companysite_nr) || trimmed(site).empty() ? std::string(kNoSite) : trimmed(site);
        rec.groupbytext = rec.companysitename;
        rec.Nodetype = ntvrCompanysite;
        break;
    }
    case wtgbvrMainWorkgroup: {
        const std::string nr = text("mainworkgroup_nr");
        // The statement delivers only the key of the main work group, so the name is looked up
        // here. No key and an unknown group both end under kNoWorkgroup.
        const std::string name =
            HLCheckGuidNotEmpty(nr) ? Workgroupname(HLGivenUser(Acting), nr, list.Connection) : std::string();
        rec.groupby = name.empty() ? std::string(kNoWorkgroup) : name;
        rec.groupbytext = rec.groupby;
        rec.Nodetype = ntvrMainworkgroup;
        image = 0;
        break;
    }
    // Handles the grouping by state, the one value left after the cases above. The state number is
    // kept in the record along with its name.
    default: {
        rec.approvementstate = row.FieldByName("approvementstate").AsInteger();
        const std::string name = WTVacationrequestGetApprovementstatename(rec.approvementstate);
        rec.groupby = name.empty() ? std::string("< ohne >") : name;
        rec.groupbytext = rec.groupby;
        rec.Nodetype = ntvrApprovementstate;
        break;
    }
    }
    THLTreeNode* node = HLWTGroupNode(list.ChangingNodes(), rec.groupby, rec.groupbytext, rec.Nodetype);
    // A node without a record has just been created. Later rows of the group find it filled and
    // leave it alone, so its record keeps the values of the group's first row.
    if (!node->Record.has_value()) {
        node->ImageIndex = image;
        node->Record = std::move(rec);
    }
    return node;
}

// Turns one row into the record used by the commands and the cell texts shown. The names are
// resolved here once, so that sorting and drawing need no further lookups.
void THLWTVacationRequestList::FillNode(TqdHLListCore&, THLTreeNode& node, THLDataSet& row) {
    TVacationrequestRec r;
    const auto text = [&](const char* field) { return row.FieldByName(field).AsString(); };
    const auto when = [&](const char* field) { return row.FieldByName(field).AsDateTime(); };
    r.vacationrequest_nr = text("vacationrequest_nr");
    r.user_nr = text("user_nr");
    r.date_begin = when("date_begin");
    r.date_end = when("date_end");
    r.daystotal = row.FieldByName("daystotal").AsFloat();
    r.daysneeded = row.FieldByName("daysneeded").AsFloat();
    r.absencetype_nr = text("absencetype_nr");
    r.department_nr = text("department_nr");
    r.supervisor_nr = text("supervisor_nr");
    r.supervisor2_nr = text("supervisor2_nr");
    r.substitute_nr = text("substitute_nr");
    r.approvementstate = row.FieldByName("approvementstate").AsInteger();
    r.nodecomment = text("comment");
    r.approvedby_nr = text("approvedby_nr");
    r.date_approved = when("date_approved");
    r.rejectedby_nr = text("rejectedby_nr");
    r.date_rejected = when("date_rejected");
    r.rejectedcomment = text("rejectedcomment");
    r.date_created = when("date_created");
    r.creator_nr = text("creator_nr");
    // A missing key gives an empty name rather than a lookup; otherwise the key itself is passed
    // along as the second argument.
    const auto name = [&](const std::string& key) {
        if (!HLCheckGuidNotEmpty(key)) return std::string();
        return Username(key, key);
    };
    r.username = Username(r.user_nr, std::string());
    // When the lookup finds nothing, the name the statement built is taken, without its leading
    // blanks and dots.
    if (r.username.empty()) r.username = TrimName(text("username"));
    r.supervisorname = name(r.supervisor_nr);
    if (HLCheckGuidNotEmpty(r.supervisor2_nr)) r.supervisorname += ", " + name(r.supervisor2_nr);
    r.substitutename = name(r.substitute_nr);
    r.creatorname = name(r.creator_nr);
    if (HLCheckGuidNotEmpty(r.department_nr)) r.departmentname = Departmentname(r.department_nr);
    // The request number is the node's key, by which the delete command finds the record again.
    node.Key = r.vacationrequest_nr;
    node.Kind = ntvrVacationRequest;
    node.ImageIndex = -1; // the state's picture is drawn in the state column
    // Shows the begin alone while there is no end, else both, such as 01.07.2025 - 11.07.2025.
    // Without a begin the cell is blank even if an end is stored.
    std::string range = r.date_begin == 0 ? std::string(" ") : ShortDate(r.date_begin);
    if (r.date_begin != 0 && r.date_end > 0) range += " - " + ShortDate(r.date_end);
    const std::string days = Format("%.2f", r.daysneeded); // the decimal separator of the user's locale
    // One text per entry of kColumns and in the same order, hidden columns included.
    node.Values = {r.username,
                   WTVacationrequestGetApprovementstatename(r.approvementstate),
                   DateOrBlank(r.date_created),
                   range,
                   days,
                   OrBlank(r.departmentname),
                   OrBlank(r.supervisorname),
                   OrBlank(r.substitutename),
                   DateOrBlank(r.date_approved),
                   DateOrBlank(r.date_rejected),
                   DateOrBlank(r.date_checked),
                   OrBlank(r.nodecomment)};
    // Moved last, because the cell texts above are still taken from r.
    node.Record = std::move(r);
}

// Runs over the finished tree, since the number of requests in a group is known only when its rows
// have been added.
void THLWTVacationRequestList::EndRows(TqdHLListCore& list) {
    list.ChangeRows([&] {
        for (auto& top : list.ChangingNodes().Root().Children) {
            const auto* group = Rec(*top);
            // In an ungrouped list the requests themselves stand at the top level and must keep
            // their texts.
            if (!group || group->Nodetype == ntvrVacationRequest) continue;
            // A group row gets an empty text for each column, with its caption in the first.
            top->Values.assign(std::size(kColumns), std::string());
            top->Values[0] = group->groupbytext;
            // A group of three requests shows (3) beside its caption.
            top->StaticTexts = {top->Children.empty() ? std::string()
                                                      : "(" + std::to_string(top->Children.size()) + ")"};
        }
    });
}

// Gives a negative, zero or positive result in ascending sense; nodes without a record count as
// equal.
int THLWTVacationRequestList::CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const {
    const TVacationrequestRec *ra = Rec(a), *rb = Rec(b);
    if (!ra || !rb) return 0;
    // Differences cut towards zero: values less than one apart compare equal.
    const auto cut = [](double d) {
        // Two times such as 45001.25 and 45000.75 differ by 0.5, which is cut to 0 and counts as
        // equal, while 45002 against 45000 gives 1.
        const double t = std::trunc(d);
        return t > 0 ? 1 : t < 0 ? -1 : 0;
    };
    switch (column) {
    case 0:
        return HLCompareTextUserLocale(ra->username, rb->username);
    case 1:
        // Ordered by the number of the state, not by its displayed name.
        return ra->approvementstate - rb->approvementstate;
    case 2:
        return cut(ra->date_created - rb->date_created);
    case 3:
        return cut(ra->date_begin - rb->date_begin);
    case 4:
        return cut(ra->daysneeded - rb->daysneeded);
    case 6:
        return HLCompareTextUserLocale(ra->supervisorname, rb->supervisorname);
    case 7:
        return HLCompareTextUserLocale(ra->substitutename, rb->substitutename);
    case 8:
        return cut(ra->date_approved - rb->date_approved);
    case 9:
        return cut(ra->date_rejected - rb->date_rejected);
    case 10:
        return cut(ra->date_checked - rb->date_checked);
    default:
        // Columns without a comparison, such as the department and the comment, leave the nodes
        // equal.
        return 0;
    }
}

// Collects the deviations from the normal look in s. The flag any records whether there was one,
// so a plain cell returns nothing.
std::optional<THLCellStyle> THLWTVacationRequestList::CellStyle(const TqdHLListCore& list, const THLTreeNode& node,
                                                                int column) const {
    const TVacationrequestRec* r = Rec(node);
    if (!r) return std::nullopt;
    THLCellStyle s;
    bool any = false;
    if (r->Nodetype != ntvrVacationRequest) {
        s.FontColor = kNavy;
        s.FontStyle = THLFontStyles{fsBold};
        // A group row's picture (main work groups have one) is a button picture in the first visible column.
        const bool picture = node.ImageIndex >= 0 && column == HLFirstVisibleColumn(list.Columns());
        // The picture is set in one column only, or it would appear in each cell of the group row.
        s.ImageList = picture ? hlciButtons : hlciNone;
        s.ImageIndex = picture ? node.ImageIndex : -1;
        any = true;
    }
    // Checked rows get a light blue gradient; this is added to the group style and does not
    // replace it.
    if (node.CheckState == csCheckedNormal) {
        s.GradientTop = 0x00FFE1E1; // RGB(225,225,255)
        s.GradientBottom = ScaleColorLightness(s.GradientTop, 0.9);
        any = true;
    }
    if (column == 1 && r->Nodetype == ntvrVacationRequest) {
        s.ImageList = hlciButtons;
        s.ImageIndex = GetVacationRequestStateImageIndex(r->approvementstate);
        // A state without a picture does not count as a style, but must not cancel one set above.
        any = s.ImageIndex >= 0 || any;
    }
    // While the comment column is hidden, the first column marks a row with a comment.
    const auto& columns = list.Columns();
    // The size is tested first, so a list with fewer columns is treated as one with the comment
    // hidden.
    const bool commentShown = static_cast<int>(columns.size()) > 11 && columns[11].Visible;
    if (column == 0 && !commentShown && r->Nodetype == ntvrVacationRequest) {
        std::string comment = r->nodecomment;
        // Leading white space is removed before the test, so a comment made of blanks and line
        // breaks leaves no mark.
        comment.erase(0, comment.find_first_not_of(" \t\r\n"));
        if (!comment.empty()) {
            s.CornerMark = true;
            any = true;
        }
    }
    if (!any) return std::nullopt;
    return s;
}

std::optional<std::string> THLWTVacationRequestList::Hint(const TqdHLListCore&, const THLTreeNode& node, int) const {
    const TVacationrequestRec* r = Rec(node);
    // Group rows carry no comment in their record and so get no hint either.
    if (!r || r->nodecomment.empty()) return std::nullopt;
    return HLWTCutText(r->nodecomment, 1000);
}

bool THLWTVacationRequestList::HasFilter() const {
    // Only the date range counts as a filter here, not the name search or the chosen employee. Kit
    // is tested because the list can exist before a command object has attached itself.
    return FilterDateFrom > 0 || FilterDateTill > 0 || (Kit && Kit->FilterDate != hlfdDateAll);
}

// Names a request in the delete question and in a reminder, for example \"Muster vom
// 01.07.2025-11.07.2025\". The end is left out when there is none.
std::string THLWTVacationRequestList::ObjectText(const TVacationrequestRec& r) {
    std::string text = r.username + " vom " + ShortDate(r.date_begin);
    if (r.date_end > 0) text += "-" + ShortDate(r.date_end);
    return text;
}

// Describes this list to the shared kit: its texts, rights, command numbers and groupings. What
// differs for vacation requests beyond that is handled in the overrides of the command class.
THLWTListDescriptor WTVacationRequestListDescriptor() {
    THLWTListDescriptor d;
    d.ItemType = hlitVacationRequest;
    d.ObjectName = "Urlaubsantrag";
    d.Article = "den";
    d.ObjectNamePlural = "Urlaubsanträge";
    d.NewMenuCaption = "&Neuer Antrag";
    d.PrintHint = "Urlaubsantrag drucken";
    d.RightView = hlrights::ViewVacationRequests;
    d.RightCreate = hlrights::NewVacationRequest;
    d.RightEdit = hlrights::EditVacationRequest;
    d.RightDelete = hlrights::DeleteVacationRequest;
    d.RightExport = hlrights::ExportData;
    d.Ids = {pmcvrNew,       pmcvrEdit,        pmcvrDelete,
             pmcvrPrint,     pmcvrRefresh,     pmcvrExportToExcel,
             pmcvrExpandAll, pmcvrCollapseAll, pmcvrGroupByOpenPopupmenu};
    // The test receives the kit in its base type, hence the cast. Grouping by main work group is
    // offered only when the list works with work groups.
    const auto workgroups = [](const THLWTListKit& kit) {
        const auto* commands = dynamic_cast<const THLWTVacationRequestCommands*>(&kit);
        return commands && commands->List().Visibility.WorkgroupsActive;
    };
    d.Groupings = {{pmcvrGroupByNone, wtgbvrNone, "&Keine"},
                   {pmcvrGroupByUser, wtgbvrUser, "Mitarbeiter"},
                   {pmcvrGroupByMainWorkgroup, wtgbvrMainWorkgroup, "Hauptarbeitsgruppe", workgroups},
                   {pmcvrGroupByApprovementstate, wtgbvrApprovementstate, "Status"},
                   {pmcvrGroupByCompanysite, wtgbvrCompanysite, "Standort", HLWTGroupingAlwaysOffered, true},
                   {pmcvrGroupByDepartment, wtgbvrDepartment, "Abteilung"}};
    d.RecordKinds = {ntvrVacationRequest};
    d.ExpandAllBelow = 3;
    d.DateFilterMenu = pmcvrFilterDateOpenPopupmenu;
    d.DateFilterFirst = pmcvrFilterDateAll;
    d.ExportButton = true;
    d.RestoreStoredExpansion = true;
    return d;
}

THLWTVacationRequestCommands::THLWTVacationRequestCommands(TqdHLListCore& core, THLWTVacationRequestList& list,
                                                           const THLUserContext& user, THLADConnection& connection)
    : THLWTListKit(core, WTVacationRequestListDescriptor(), user), fList(list), fConnection(connection) {
    // Gives the list access to the kit's date filter, which HasFilter asks for.
    fList.Kit = this;
    // A list allowed to show data without a chosen employee counts as having its master, matching
    // the test in Read.
    MasterSet = [this] { return fList.MasterSet() || fList.DisplayDataWithoutMaster; };
    // An approved request stays; the others are removed through the model.
    DeleteInDB = [this, &core, &connection, &user](const std::string& key) {
        // The state is taken from the row in the tree. A key that is not in the tree passes this
        // test and is left to the model. The connection and the user are captured by reference and
        // have to outlive this object.
        const THLTreeNode* node = core.Nodes().Find(key);
        const TVacationrequestRec* r = node ? THLWTVacationRequestList::Rec(*node) : nullptr;
        if (r && r->approvementstate == wtasApproved) return false;
        return DeleteVacationRequest(connection, user, Owner, key);
    };
    DeleteEntryText = [](const THLTreeNode& node) {
        const TVacationrequestRec* r = THLWTVacationRequestList::Rec(node);
        // A row without a record is named by the text of its first column.
        return r ? THLWTVacationRequestList::ObjectText(*r) : node.Value(0);
    };
    // After a read another request may have the focus, or the same one another state, so the hint
    // is made anew.
    fEvents += core.ReadFinished.Connect([this] { UpdateRetractHint(); });
}

// Builds the hint of the retract button from the state of the focused request, and a general text
// when none has the focus.
std::string THLWTVacationRequestCommands::UpdateRetractHint() {
    const TVacationrequestRec* r = FocusedRequest();
    std::string hint = "Genehmigungsstatus zu Antrag zurücknehmen";
    if (r) {
        std::string state = WTVacationrequestGetApprovementstatename(r->approvementstate);
        // Doubles each apostrophe in the name. The search goes on two places further, behind the
        // pair just made; one place further it would find the inserted character again and never
        // end.
        for (std::size_t at = state.find('\''); at != std::string::npos; at = state.find('\'', at + 2))
            state.insert(at, 1, '\'');
        hint = "'" + state + "' Zurücknehmen";
    }
    // Only the entry of the main toolbar is changed; others with the same number keep their hint.
    for (THLListCommand& c : fCore.Commands)
        if (c.Id == pmcvrRetract && c.Places == hlcpMainToolbar) c.Hint = hint;
    return hint;
}

void THLWTVacationRequestCommands::DateRangeChanged() {
    // The statement reads the range from the list and not from the kit, so it has to be copied; it
    // takes effect with the next read.
    fList.FilterDateFrom = FilterDateFrom;
    fList.FilterDateTill = FilterDateTill;
}

const TVacationrequestRec* THLWTVacationRequestCommands::FocusedRequest() const {
    const THLTreeNode* node = FocusedRecord();
    return node ? THLWTVacationRequestList::Rec(*node) : nullptr;
}

bool THLWTVacationRequestCommands::NamesMe(bool supervisorOnly) const {
    const TVacationrequestRec* r = FocusedRequest();
    // An empty user number must be refused here, since it would equal the empty supervisor fields
    // of a request that has none.
    if (!r || fUser.UserNr.empty()) return false;
    (void)supervisorOnly; // the approver is never read: only the two supervisors name anybody
    return r->supervisor_nr == fUser.UserNr || r->supervisor2_nr == fUser.UserNr;
}

std::vector<int> THLWTVacationRequestCommands::AvailableCommands() const {
    std::vector<int> set = THLWTListKit::AvailableCommands();
    const auto add = [&](int id) {
        // Reject, feedback and retract are listed under both rights below; a user who holds both
        // still gets each command once.
        if (std::find(set.begin(), set.end(), id) == set.end()) set.push_back(id);
    };
    add(pmcvrOptionsOpenPopupMenu);
    // A read-only list offers none of the deciding commands, whatever rights the user has.
    if (!fCore.ReadOnly) {
        if (Right(hlrights::ApproveVacationRequest))
            for (int id : {pmcvrApprove, pmcvrReject, pmcvrFeedbackrequired, pmcvrRetract}) add(id);
        if (Right(hlrights::CheckVacationRequest))
            for (int id : {pmcvrReject, pmcvrFeedbackrequired, pmcvrRetract, pmcvrCheck}) add(id);
    }
    if (Right(hlrights::ExportData) && Right(Descriptor.RightView) && !fCore.HasOption(hlopActionDisabledExport) &&
        UseExcel)
        add(pmcvrExportToExcel);
    return set;
}

// Tells whether a command can run now on the focused request. Decisions need a right, a request of
// somebody else, and a user who is named as its supervisor or is an administrator of security
// level 5 or higher.
bool THLWTVacationRequestCommands::CheckEnabled(int command) const {
    const TVacationrequestRec* r = FocusedRequest();
    // Nobody decides a request of their own.
    const bool decides = r && r->user_nr != fUser.UserNr &&
                         (NamesMe(false) || (fUser.Admin && fUser.Securitylevel >= 5)) &&
                         (Right(hlrights::ApproveVacationRequest) || Right(hlrights::CheckVacationRequest));
    const int state = r ? r->approvementstate : -1;
    switch (command) {
    case pmcvrDelete:
        // The same rule as in the delete step, applied early so the command is greyed for an
        // approved request.
        return THLWTListKit::CheckEnabled(command) && r && state != wtasApproved;
    case pmcvrEdit:
        return !fCore.HasOption(hlopActionDisabledEdit) && r && !fCore.ReadOnly &&
               (Right(Descriptor.RightEdit) || Right(Descriptor.RightCreate));
    case pmcvrReminderAdd:
        return r != nullptr && !fCore.ReadOnly;
    case pmcvrApprove:
    case pmcvrReject:
    case pmcvrCheck:
        // Approve, reject and check start from an open request or from one waiting for feedback; a
        // decided one has to be retracted first.
        return decides && (state == wtasRequested || state == wtasFeedbackRequired);
    case pmcvrFeedbackrequired:
        // Asking for feedback a second time is not possible while the first is still open.
        return decides && state == wtasRequested;
    case pmcvrRetract:
        // Only a state that a decision has set can be taken back, so a request still at
        // wtasRequested has nothing to retract.
        return decides && (state == wtasApproved || state == wtasRejected || state == wtasFeedbackRequired);
    case pmcvrOpenUser:
        return r && HLCheckGuidNotEmpty(r->user_nr);
    default:
        return THLWTListKit::CheckEnabled(command);
    }
}

// Decides whether a command is shown, apart from whether it is enabled. The state of the request
// plays no part for the deciding commands, so they stay in place and are greyed when they do not
// fit.
bool THLWTVacationRequestCommands::CheckVisible(int command) const {
    const bool focused = FocusedRequest() != nullptr;
    bool visible = true;
    switch (command) {
    case pmcvrExportToExcel:
        visible = Right(Descriptor.RightView) && Right(hlrights::ExportData) && UseExcel &&
                  !fCore.HasOption(hlopActionDisabledExport);
        break;
    case pmcvrReminderAdd:
        visible = focused;
        break;
    case pmcvrApprove:
        visible = NamesMe(false) && Right(hlrights::ApproveVacationRequest);
        break;
    case pmcvrReject:
    case pmcvrFeedbackrequired:
    case pmcvrRetract:
        visible = NamesMe(false) && (Right(hlrights::ApproveVacationRequest) || Right(hlrights::CheckVacationRequest));
        break;
    case pmcvrCheck:
        // Checking appears only where the system settings require a check before approval; without
        // settings it is hidden.
        visible = SystemSettings() && SystemSettings()->WTVacationRequestApprovementtype == wtvratCheckApprove &&
                  NamesMe(true) && Right(hlrights::CheckVacationRequest);
        break;
    case pmcvrOpenUser:
        // The screen around the list supplies these services; a command without its service is
        // hidden.
        visible = Right(hlrights::ViewUsers) && static_cast<bool>(Services.OpenUser);
        break;
    case pmcvrOpenVacationAccount:
        visible = Right(hlrights::ViewVacationaccount) && static_cast<bool>(Services.OpenVacationAccount);
        break;
    default:
        return THLWTListKit::CheckVisible(command);
    }
    // The user's choice of toolbar buttons can hide a command further, but cannot show one refused
    // above.
    return visible && fCore.ToolbarChoiceShows(command);
}

void THLWTVacationRequestCommands::AddCommands(THLListCommands& table) {
    // Made right to left: the main toolbar shows them after expand and collapse as check, approve, reject,
    // feedback, retract.
    const std::vector<int> available = AvailableCommands();
    // The commands are taken from one snapshot of the rights, so a later change of rights shows
    // only when the table is built again.
    const auto offered = [&](int id) { return std::find(available.begin(), available.end(), id) != available.end(); };
    if (offered(pmcvrRetract))
        AddCommand(table, pmcvrRetract, "Zurücknehmen", "Genehmigungsstatus zu Antrag zurücknehmen", 1,
                   hlcpMainToolbar);
    if (offered(pmcvrFeedbackrequired))
        AddCommand(table, pmcvrFeedbackrequired, "Rücksprache", "Rücksprache erforderlich", 28, hlcpMainToolbar);
    if (offered(pmcvrReject)) AddCommand(table, pmcvrReject, "Ablehnen", "Antrag ablehnen", 12, hlcpMainToolbar);
    if (offered(pmcvrApprove)) AddCommand(table, pmcvrApprove, "Genehmigen", "Antrag genehmigen", 11, hlcpMainToolbar);
    if (offered(pmcvrCheck)) AddCommand(table, pmcvrCheck, "Prüfen", "Antrag prüfen", 11, hlcpMainToolbar);
    // These have no caption and no place on a toolbar; AddContextItems supplies their texts in the
    // context menu.
    for (int id : {pmcvrOpenUser, pmcvrOpenVacationAccount})
        AddCommand(table, id, std::string(), std::string(), -1, hlcpNone);
    AddCommand(table, pmcvrReminderAdd, std::string(), std::string(), -1, hlcpNone).Shortcut = "Ctrl+R";
}

void THLWTVacationRequestCommands::AddContextItems(THLMenuItems& items) const {
    const bool writable = !fCore.ReadOnly;
    // An item that is not visible is still added with its flag, and its enabled state comes from
    // the same test the toolbar uses.
    const auto add = [&](const std::string& caption, int id, int image, bool visible) {
        THLMenuItem item = HLMenuItem(caption, id, std::string(), false, 0, image);
        item.Visible = visible;
        item.Enabled = CheckEnabled(id);
        items.push_back(std::move(item));
    };
    // The deciding and opening items refer to a request; without a focused one the export remains
    // as the only entry made here.
    if (FocusedRequest()) {
        items.push_back(HLMenuSeparator());
        add("Prüfen", pmcvrCheck, 11, CheckVisible(pmcvrCheck));
        add("Genehmigen", pmcvrApprove, 11, CheckVisible(pmcvrApprove));
        add("Ablehnen", pmcvrReject, 12, CheckVisible(pmcvrReject));
        add("Rücksprache", pmcvrFeedbackrequired, 28, CheckVisible(pmcvrFeedbackrequired));
        add("Zurücknehmen", pmcvrRetract, 1, CheckVisible(pmcvrRetract));
        items.push_back(HLMenuSeparator());
        add("Mitarbeiter öffnen", pmcvrOpenUser, 28, CheckVisible(pmcvrOpenUser));
        add("Urlaubskonto öffnen", pmcvrOpenVacationAccount, 344, CheckVisible(pmcvrOpenVacationAccount));
        items.push_back(HLMenuSeparator());
        // Visibility is worked out on the spot, because a reminder needs more than a focused
        // request: a writable list, the right, the active reminder module and the service that
        // creates it.
        add("Erinnerung hinzufügen\t\t" + HLShortcutText("Ctrl+R"), pmcvrReminderAdd, 149,
            writable && Right(hlrights::NewReminder) && SystemSettings() && SystemSettings()->ModuleActiveReminders &&

                static_cast<bool>(Services.AddReminder));
    }
    items.push_back(HLMenuSeparator());
    add("Export nach Excel", pmcvrExportToExcel, 70, CheckVisible(pmcvrExportToExcel));
}

// Asks the user and then passes the decision to the model. The result is false when the command is
// not enabled, the user cancels or the model refuses, and the caller then does not read again.
bool THLWTVacationRequestCommands::Decide(int command) {
    const TVacationrequestRec* r = FocusedRequest();
    if (!r || !CheckEnabled(command)) return false;
    // Key and name are copied out of the node, so the calls made after a question no longer depend
    // on r.
    const std::string key = r->vacationrequest_nr;
    const std::string name =
        fList.Username(r->user_nr, HLGetUsernameCached(fUser, r->user_nr, false, false, false, &fConnection));
    // Taken before the question is shown, so the time handed to the model is when the command was
    // started and not when it was confirmed.
    const TDateTime now = Now();
    switch (command) {
    case pmcvrApprove:
        if (!HLShowQuestionOnForm(Owner, "Wollen Sie den Urlaubsantrag von \"" + name + "\" genehmigen?",
                                  "Urlaubsantrag genehmigen", "{A7E7A7C3-0EE9-47B1-B4DD-3DFC189300BB}"))
            return false;
        return ApproveVacationRequest(fConnection, fUser, Owner, key, now);
    case pmcvrCheck:
        if (!HLShowQuestionOnForm(Owner, "Wollen Sie den Urlaubsantrag von \"" + name + "\" prüfen?",
                                  "Urlaubsantrag prüfen", "{70B07F03-68D2-4C8C-91EF-1BD10021C062}"))
            return false;
        return CheckVacationRequest(fConnection, fUser, Owner, key, now);
    case pmcvrReject:
    case pmcvrFeedbackrequired: {
        // Both commands ask for a remark in the same way and differ in the title and the model
        // call. Cancelling the input ends the command without a change.
        const bool reject = command == pmcvrReject;
        std::string remark;
        if (!Services.InputRemark(reject ? "Urlaubsantrag ablehnen" : "Rücksprache zu Antrag", remark)) return false;
        return reject ? RejectVacationRequest(fConnection, fUser, Owner, key, remark, now)
                      : SetVacationRequestFeedbackRequired(fConnection, fUser, key, remark);
    }
    case pmcvrRetract: {
        // The question and its title name the state to be taken back, so it is read before the
        // model resets it.
        const std::string state = WTVacationrequestGetApprovementstatename(r->approvementstate);
        if (!HLShowQuestionOnForm(Owner, "Wollen Sie den Antragsstatus \"" + state + "\" zurücknehmen?",
                                  "'" + state + "' Zurücknehmen", "{E254DD83-723F-400B-91EA-8A211C6410D9}"))
            return false;
        return ResetVacationRequest(fConnection, fUser, Owner, key);
    }
    default:
        return false;
    }
}

// Returns true for each command this class handles, even if the user cancelled or a condition was
// missing; false means the number is not known here.
bool THLWTVacationRequestCommands::Execute(int command, const std::string&) {
    const TVacationrequestRec* r = FocusedRequest();
    switch (command) {
    case pmcvrApprove:
    case pmcvrReject:
    case pmcvrFeedbackrequired:
    case pmcvrRetract:
    case pmcvrCheck:
        // The list is read again only after a decision has gone through, to show the new state and
        // regroup the row.
        if (Decide(command)) fCore.Read(KeyOr(std::string()));
        return true;
    case pmcvrOpenUser:
        if (r && HLCheckGuidNotEmpty(r->user_nr) && Services.OpenUser) (*Services.OpenUser)(r->user_nr);
        return true;
    case pmcvrOpenVacationAccount: {
        if (!r || !HLCheckGuidNotEmpty(r->user_nr) || !Services.OpenVacationAccount) return true;
        // Looks for the account valid today and not for the year of the request. The focused
        // request for next January therefore opens this year's account.
        const std::string account = GetVacationAccountNr(fConnection, r->user_nr, Date());
        int year = 0, month = 0, day = 0;
        DecodeDate(Date(), year, month, day);
        // Without an account the user gets a message naming the current year, and nothing is
        // opened.
        if (!HLCheckGuidNotEmpty(account))
            HLShowErrorMessageOnForm(
                Owner, "Es konnte kein Urlaubskonto für das Jahr " + std::to_string(year) + " gefunden werden.",
                "Fehler");
        else if ((*Services.OpenVacationAccount)(account))
            fCore.Read(KeyOr(std::string()));
        return true;
    }
    case pmcvrReminderAdd:
        if (r && Services.AddReminder)
            (*Services.AddReminder)(r->vacationrequest_nr, THLWTVacationRequestList::ObjectText(*r));
        return true;
    case pmcvrExportToExcel:
        // Tested again at this point, since a shortcut or another caller can arrive without the
        // menu having been asked.
        if (CheckEnabled(command)) Services.ExportToExcel();
        return true;
    case pmcvrOptionsOpenPopupMenu:
        // Nothing is done here; the command merely counts as handled.
        return true;
    default:
        return false;
    }
}

// Reads a single request again without rebuilding the list, using the list's own statement
// narrowed to one key.
bool THLWTVacationRequestCommands::ReadEntry(const std::string& key) {
    if (key.empty() || !fList.Acting) return false;
    fList.OnlyRequest_nr = key;
    THLListSQL sql;
    try {
        sql = fList.BuildSQL(fCore);
    } catch (const std::exception&) {
        // The key must be removed on failure too, or the next full read would return this one
        // request only.
        fList.OnlyRequest_nr.clear();
        return false;
    }
    // The finished statement already carries the key as a parameter, so the list can be released
    // before the row is read.
    fList.OnlyRequest_nr.clear();
    const bool read = THLWTListKit::ReadEntry(fList, key, sql);
    // The row just read may be the focused one with a new state, which the hint has to name.
    UpdateRetractHint();
    return read;
}

} // namespace hl
