/*
 * Reads the employments with one bound SQL statement, turns the rows into tree nodes under group
 * nodes, and runs the commands on the focused employment. BuildSQL and ParentOfRow take the same
 * grouping, from the kit when one is linked, so the sort order of the statement fits the groups.
 * FillNode hangs a TEmploymentRec on each employment node; styles, hints, comparison and commands
 * work from that record, not from the cell texts. EndRows adds group counts and account values
 * once the rows are there. The constructor of the commands links kit, user and visibility rights
 * to the list, so it has to run before a read that should use them.
 */
#include "screens/worktimemaster/HLWTEmploymentList.h"

#include "core/HLDateTime.h"
#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/datefuncCalendar.h"
#include "core/qdFuncsMemIni.h"
#include "core/qdFuncsText.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreMacros.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/HLFuncsDBCoreStartup.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsLookups.h"
#include "funcs/HLFuncsWorkgroupFilters.h"
#include "screens/worktimemaster/HLWTEmploymentCommands.h"
#include "screens/worktimemaster/HLWTEmploymentEdit.h"
#include "screens/worktimemaster/HLWTOvertimeAccountList.h"
#include "worktime/WTEmployments.h"
#include "worktime/WTFuncsCaches.h"
#include "worktime/WTOvertimeAccounts.h"
#include "worktime/WTVacationAccounts.h"
#include "worktime/records/WTTypes.h"

#include <algorithm>
#include <map>

namespace hl {

namespace {

// The colour value holds blue, green and red from the high byte down: 0x99 = 153 is red, 0xCC =
// 204 is green, and blue is 0.
constexpr TColor kActiveTint = 0x00CC99; // RGB(153,204,0)

// An empty text becomes a single space, so a cell value passed through here is never an empty
// string.
std::string Blank(const std::string& s) {
    return s.empty() ? std::string(" ") : s;
}

// Drops leading spaces and dots in any mixture, as a name expression can leave them when its first
// parts are empty: ". . Meier" becomes "Meier". Dots further back stay. A text of nothing but dots
// and spaces ends as an empty string, which the callers test for.
std::string TrimDots(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '.')) ++i;
    return Trim(s.substr(i));
}

// One table for three uses: AddCommands registers each entry, DropDownMenu shows those with a
// caption in this order, and Execute maps the command back to its filter. A new filter needs a row
// here to be reachable; with an empty caption it can be executed but does not appear in the menu.
constexpr struct {
    int Command;
    TqdHLTreeFilterDate Filter;
    const char* Caption;
} kDateFilters[] = {
    {pmcemFilterDateAll, hlfdDateAll, "Alle anzeigen"},
    {pmcemFilterDateThisMonth, hlfdDateThisMonth, "Dieser Monat"},
    {pmcemFilterDateLastMonth, hlfdDateLastMonth, "Letzter Monat"},
    {pmcemFilterDateThisYear, hlfdDateThisYear, "Dieses Jahr"},
    {pmcemFilterDateLastYear, hlfdDateLastYear, "Letztes Jahr"},
    // without a menu item
    {pmcemFilterDateToday, hlfdDateToday, ""},
    {pmcemFilterDateYesterday, hlfdDateYesterday, ""},
    {pmcemFilterDateThisWeek, hlfdDateThisWeek, ""},
    {pmcemFilterDateLastWeek, hlfdDateLastWeek, ""},
    {pmcemFilterDateUserdefined, hlfdDateUserdefined, ""},
};

} // namespace

bool THLWTEmploymentList::MasterSet() const {
    return !HLCheckGuidEmpty(MasterUser_nr);
}

// For the user-defined filter the two range fields stay as they are, so the caller has to fill
// them itself before the next read. For the other filters whatever stood in them is overwritten.
void THLWTEmploymentList::SetFilterDate(TqdHLTreeFilterDate filter) {
    FilterDate = filter;
    if (filter != hlfdDateUserdefined) HLGetFilterDateRange(filter, FilterDateFrom, FilterDateTill);
}

// The master user and the workgroup key are not counted as filters here, although both can narrow
// the rows.
bool THLWTEmploymentList::HasFilter() const {
    return !FilterUsername.empty() || !FilterPosition.empty() || !FilterUser_Nr.empty() || FilterDate != hlfdDateAll;
}

// The order has to match TqdWTTreeEmploymentsColumn and the order of node.Values in FillNode,
// because columns are addressed by position, for example wtemcDate = 1 for "Datum". A column
// inserted in one place only would shift styles, hints and sorting to the wrong cell.
void THLWTEmploymentList::DeclareColumns(const TqdHLListCore&, THLTreeColumns& columns) {
    HLAddColumn(columns, "Mitarbeiter", 150, 50, 300, true);
    HLAddColumn(columns, "Datum", 140, 80, 400, true);
    HLAddColumn(columns, "Typ", 60, 40, -1, true);
    HLAddColumn(columns, "Position", 120, 40, -1, true);
    HLAddColumn(columns, "Urlaubsanspruch", 120, 40, -1, true);
    HLAddColumn(columns, "Arbeitszeitmodell", 120, 40, -1, true);
    HLAddColumn(columns, "Feiertagskalender", 120, 40, -1, true);
    HLAddColumn(columns, "Abteilung", 120, 40, -1, false);
    HLAddColumn(columns, "Vorgesetzter", 120, 40, -1, true);
    HLAddColumn(columns, "Kommentar", 200, 40, -1, true);
}

// Puts the statement together in steps: the fixed select, the order, then one condition with its
// parameter for each filter that is set. The left joins keep employments without a site or
// department; the inner join and the fixed conditions drop those of inactive or cancelled users.
// Columns read by FillNode and ParentOfRow have to be in this select.
THLListSQL THLWTEmploymentList::BuildSQL(const TqdHLListCore& list) {
    THLListSQL sql;
    // The kit's grouping goes before the list's own, and ParentOfRow chooses the same way. If the
    // two differed, rows would be sorted for one grouping and hung under another.
    const int group = Kit ? Kit->GroupBy : GroupBy;
    sql.SQL = "select em.employment_nr, em.user_nr, em.positionname, em.employmenttype, em.comment, "
              "em.vacationdaysentitlement, em.holidaycalendar_nr, em.workmodelweek_nr, em.department_nr, "
              "em.companysite_nr, em.supervisor_nr, em.supervisor2_nr, " +
              SQLUserNameExpressionForKind(HLDBGetDatabaseType(&fConnection), "u.firstname", "u.lastname", "u.title",
                                           "u.nickname", false) +
              " as username, u.firstname, u.lastname, em.date_start, em.date_end, cs.sitename, dep.departmentname, "
              "u.mainworkgroup_nr from employments em inner join users u on em.user_nr = u.user_nr "
              "left join companysites cs on cs.companysite_nr = em.companysite_nr "
              "left join departments dep on dep.department_nr = em.department_nr "
              "where u.storniert is null and em.storniert is null and u.active = 1 ";
    // Indexed by TqdWTTreeEmploymentsGroupBy, so the entries follow the enum: 2 is the department,
    // 3 the site. A further grouping needs an entry at its enum position and a higher upper bound
    // in the clamp below.
    static const char* const groups[] = {"", "em.user_nr", "cs.sitename, dep.departmentname", "cs.sitename",
                                         "u.mainworkgroup_nr, u.lastname, u.firstname"};
    // User name and position have their own order expressions; a sort by any other column falls
    // back to the start date.
    const int sort = list.Header().SortColumn;
    std::string column = sort == wtemcUsername   ? "u.lastname, u.firstname, em.user_nr"
                         : sort == wtemcPosition ? "em.positionname"
                                                 : "em.date_start";
    column += list.Header().SortDirection == 1 ? " desc" : " asc";
    // The clamp keeps a grouping number outside 0 to 4 from reading past the array. The group part
    // comes first in the order, the chosen column after it: grouped by department and sorted by
    // position, the order is site, department, position.
    const std::string groupPart = groups[std::clamp(group, 0, 4)];
    sql.SQL = SQLSetOrderBy(sql.SQL, groupPart.empty() ? column : groupPart + ", " + column);
    // Without a master no user condition is added, and the statement covers all users that the
    // remaining conditions let through.
    if (MasterSet()) {
        sql.SQL = SQLAddWhere(sql.SQL, "em.user_nr = :master");
        sql.Params.Add("master", Variant(MasterUser_nr));
    }
    // Upper case on both sides makes the search independent of case, and the percent signs find
    // the text anywhere: "leit" matches "Teamleiter".
    if (!FilterPosition.empty()) {
        sql.SQL = SQLAddWhere(sql.SQL, "{fn ucase(em.positionname)} like {fn ucase(:fposition)}");
        sql.Params.Add("fposition", Variant("%" + FilterPosition + "%"));
    }
    if (!FilterUsername.empty()) {
        // The brackets hold the three alternatives together; without them the "or" would bypass
        // the conditions joined by "and". The one parameter serves all three places.
        sql.SQL = SQLAddWhere(sql.SQL, "({fn ucase(u.firstname)} like {fn ucase(:fname)} or {fn ucase(u.lastname)} "
                                       "like {fn ucase(:fname)} or {fn ucase(u.nickname)} like {fn ucase(:fname)})");
        sql.Params.Add("fname", Variant("%" + FilterUsername + "%"));
    }
    // The date range selects by the start date.
    if (FilterDate != hlfdDateUserdefined) HLGetFilterDateRange(FilterDate, FilterDateFrom, FilterDateTill);
    // A range bound of 0 means that this side is open, so either condition can be missing.
    if (FilterDateFrom > 0) {
        sql.SQL = SQLAddWhere(sql.SQL, "em.date_start >= :ffrom");
        sql.Params.SetDateTime("ffrom", DateOf(FilterDateFrom));
    }
    // The upper bound is the day after the last one, compared with "less than": a range up to 31
    // March asks for starts before 1 April, so a start on 31 March with a time of day still
    // counts.
    if (FilterDateTill > 0) {
        sql.SQL = SQLAddWhere(sql.SQL, "em.date_start < :ftill");
        sql.Params.SetDateTime("ftill", DateOf(FilterDateTill) + 1);
    }
    // SplitAtText takes one key after the other off the front of the copy, which ends the loop
    // once the copy is empty. Empty keys are skipped before the counter rises, so "A;;B" gives the
    // parameters fuser0 and fuser1. If no key is left, no condition is added.
    std::string users;
    int n = 0;
    std::string rest = FilterUser_Nr;
    while (!rest.empty()) {
        const std::string key = Trim(SplitAtText(rest, ";"));
        if (HLCheckGuidEmpty(key)) continue;
        const std::string name = "fuser" + std::to_string(n++);
        users += (users.empty() ? "" : " or ") + std::string("(em.user_nr = :") + name + ")";
        sql.Params.Add(name, Variant(key));
    }
    // A list used without the commands has to get its User from the host, since this condition is
    // built only when one is set.
    if (User)
        HLWTAddUserVisibility(sql, *User, list.VisibilityRights, list.Visibilitymode(), HLWTSystemWorkgroupMode(list),
                              FilterWorkgroup_Nr, Today());
    if (!users.empty()) sql.SQL = SQLAddWhere(sql.SQL, "(" + users + ")");
    return sql;
}

// Finds the group node for a row, or null when the rows stand at the top level. The group key is a
// letter for the kind plus the caption, so rows with the same caption share a key; a change to how
// a caption is built therefore also changes which rows come together.
THLTreeNode* THLWTEmploymentList::ParentOfRow(TqdHLListCore& list, THLDataSet& row) {
    const int group = Kit ? Kit->GroupBy : GroupBy;
    const std::string site = Trim(row.FieldByName("sitename").AsString());
    const std::string department = Trim(row.FieldByName("departmentname").AsString());
    switch (group) {
    case wtgbemUser: {
        std::string name = TrimDots(row.FieldByName("username").AsString());
        if (name.empty()) name = "< ohne Mitarbeiter >";
        return HLWTGroupNode(list.ChangingNodes(), "u:" + name, name, ntemUser);
    }
    case wtgbemDepartment: {
        // The site is passed along with the department, matching the order by site and then
        // department in BuildSQL.
        const std::string caption =
            department.empty() ? std::string("< ohne Abteilung >") : HLBuildDepartmentname(site, department, "");
        return HLWTGroupNode(list.ChangingNodes(), "d:" + caption, caption, ntemDepartment);
    }
    case wtgbemCompanysite: {
        const std::string caption = site.empty() ? std::string("< ohne Standort >") : site;
        return HLWTGroupNode(list.ChangingNodes(), "s:" + caption, caption, ntemCompanysite);
    }
    case wtgbemMainWorkgroup: {
        // The statement delivers only the key of the main workgroup, so the name comes from the
        // cache. The groups are ordered by that key in the SQL, not by the name shown.
        std::string caption =
            HLGetWorkgroupnameCached(HLGivenUser(User), row.FieldByName("mainworkgroup_nr").AsString(), &fConnection);
        if (caption.empty()) caption = "< ohne Arbeitsgruppe >";
        return HLWTGroupNode(list.ChangingNodes(), "w:" + caption, caption, ntemMainworkgroup);
    }
    default:
        return nullptr;
    }
}

// The query runs only when the cache has no name and the key is not empty, which spares a database
// call for rows without a model. Such rows also show "[unbekannt]".
std::string THLWTEmploymentList::WeekModelName(const std::string& key) const {
    std::string name = GetWorkmodelWeekName(key, false);
    if (name.empty() && !HLCheckGuidEmpty(key))
        name =
            HLDBOpenSQLFieldValue(&fConnection, "select weekmodelname from workmodelweeks where workmodelweek_nr = :nr",
                                  THLDBParams::Texts({{"nr", key}}), std::string(), std::string(), false);
    return name.empty() ? std::string("[unbekannt]") : name;
}

// Fills the record and the cell texts from one row. The record keeps real dates and separate name
// parts, because comparison and the active check cannot work from formatted text.
void THLWTEmploymentList::FillNode(TqdHLListCore& core, THLTreeNode& node, THLDataSet& row) {
    const THLUserContext& acting = HLContextUser(core.UsedContext());
    TEmploymentRec rec;
    rec.employment_nr = row.FieldByName("employment_nr").AsString();
    rec.user_nr = row.FieldByName("user_nr").AsString();
    // The cached name goes first; the name computed by the SQL is the fallback and is cleaned of
    // leading dots.
    rec.username = HLGetUsernameCached(acting, rec.user_nr);
    if (rec.username.empty()) rec.username = TrimDots(row.FieldByName("username").AsString());
    rec.lastname = row.FieldByName("lastname").AsString();
    rec.firstname = row.FieldByName("firstname").AsString();
    rec.positionname = row.FieldByName("positionname").AsString();
    rec.comment = row.FieldByName("comment").AsString();
    rec.date_start = row.FieldByName("date_start").AsDateTime();
    rec.date_end = row.FieldByName("date_end").AsDateTime();
    std::string date = DateToStr(rec.date_start);
    // An end date of 0 means an open employment, shown by its start alone.
    if (rec.date_end != 0) date += " - " + DateToStr(rec.date_end);
    const std::string type = GetEmploymentTypeName(row.FieldByName("employmenttype").AsInteger());
    const std::string sup1 = HLGetUsernameCached(acting, row.FieldByName("supervisor_nr").AsString());
    const std::string sup2 = HLGetUsernameCached(acting, row.FieldByName("supervisor2_nr").AsString());
    // The employment key is the node key, which lets FocusedEmployment find the node again and
    // lets a read after a command return to the same row.
    node.Key = rec.employment_nr;
    node.Kind = ntemEmployment;
    // One value per column, in the order of the column enum. With two supervisors the cell reads
    // "A, B"; the comma appears only when both names are there.
    node.Values = {rec.username,
                   date,
                   type,
                   Blank(rec.positionname),
                   FloatToStrF(row.FieldByName("vacationdaysentitlement").AsFloat(), 2, false),
                   Blank(WeekModelName(row.FieldByName("workmodelweek_nr").AsString())),
                   Blank(GetHolidayCalendarName(fConnection, row.FieldByName("holidaycalendar_nr").AsString())),
                   Blank(WTGetDepartmentName(row.FieldByName("department_nr").AsString())),
                   Blank(sup1) + (!sup1.empty() && !sup2.empty() ? ", " : "") + (sup2.empty() ? "" : sup2),
                   Blank(rec.comment)};
    // The move comes last because the cell texts above still read from rec.
    node.Record = std::move(rec);
}

void THLWTEmploymentList::EndRows(TqdHLListCore& list) {
    // Group nodes get the number of their direct children, such as "(3)"; an empty group gets no
    // text instead of "(0)".
    for (THLTreeNode* top : list.ChangingNodes().All())
        if (top->Kind != ntemEmployment)
            top->StaticTexts = {top->Children.empty() ? std::string()
                                                      : "(" + std::to_string(top->Children.size()) + ")"};
    // The size is checked before the index, so a layout with fewer columns is not read past its
    // end.
    if (list.Columns().size() > wtemcDepartment && list.Columns()[wtemcDepartment].Visible)
        list.SetColumnVisible(wtemcDepartment, false);
    // With both values switched off, the account queries below are spared altogether.
    if (!ShowColumnVacationLeft && !ShowColumnOvertime) return;
    // Once per user: a user may have several employments.
    std::map<std::string, std::pair<float, float>> accounts;
    // The year comes from the list's Today function, the same source as the date of the supervisor
    // condition.
    const int year = YearOfDate(Today());
    for (THLTreeNode* node : list.ChangingNodes().All()) {
        auto* rec = node->Kind == ntemEmployment ? std::any_cast<TEmploymentRec>(&node->Record) : nullptr;
        if (!rec) continue;
        auto it = accounts.find(rec->user_nr);
        if (it == accounts.end()) {
            // A value that is switched off is stored as 0, so hosts cannot tell it from a real
            // balance of 0 by the record alone.
            const float left = ShowColumnVacationLeft ? GetVacationLeft(fConnection, rec->user_nr, year, false) : 0;
            const float hours =
                ShowColumnOvertime ? WTGetOvertimeAccountTotalHours(fConnection, rec->user_nr, wtotOvertime) : 0;
            it = accounts.emplace(rec->user_nr, std::make_pair(left, hours)).first;
        }
        rec->vacationleft = it->second.first;
        rec->overtimehours = it->second.second;
    }
}

// Null for group nodes, so callers have to test the result. The pointer leads into the node itself
// and is valid only as long as that node and its record exist.
const TEmploymentRec* THLWTEmploymentList::Rec(const THLTreeNode& node) {
    return node.Kind == ntemEmployment ? std::any_cast<TEmploymentRec>(&node.Record) : nullptr;
}

// Compares whole days with both ends included: an employment ending on 30 June is active that day
// and no longer on 1 July. An end of 0 never expires.
bool THLWTEmploymentList::Active(const TEmploymentRec& rec, TDateTime day) {
    return DateOf(rec.date_start) <= DateOf(day) && (rec.date_end == 0 || DateOf(rec.date_end) >= DateOf(day));
}

// Marks the date cell of employments active today; other cells and group nodes keep their normal
// look.
std::optional<THLCellStyle> THLWTEmploymentList::CellStyle(const TqdHLListCore&, const THLTreeNode& node,
                                                           int column) const {
    const TEmploymentRec* r = Rec(node);
    if (!r || column != wtemcDate || !Active(*r, Date())) return std::nullopt;
    THLCellStyle s;
    s.Background = kActiveTint;
    s.BackgroundOpacity = 45;
    s.CornerMark = true;
    return s;
}

// Compares the stored values, not the cells: "Anna Zimmer" is sorted under her last name. Columns
// without a rule here, and pairs with a group node, count as equal.
int THLWTEmploymentList::CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const {
    const TEmploymentRec* x = Rec(a);
    const TEmploymentRec* y = Rec(b);
    if (!x || !y) return 0;
    if (column == wtemcUsername) return CompareText(x->lastname, y->lastname);
    // Whole days are subtracted, so a start five days earlier gives -5 and two times on the same
    // day give 0.
    if (column == wtemcDate) return static_cast<int>(DateOf(x->date_start) - DateOf(y->date_start));
    if (column == wtemcPosition) return CompareText(x->positionname, y->positionname);
    return 0;
}

// Only the date cell has a hint: the note on an active employment, then the comment on a new line.
// With neither there is none, so no empty hint comes up. The text is cut to a limit of 1000.
std::optional<std::string> THLWTEmploymentList::Hint(const TqdHLListCore&, const THLTreeNode& node, int column) const {
    const TEmploymentRec* r = Rec(node);
    if (!r || column != wtemcDate) return std::nullopt;
    std::string hint = Active(*r, Date()) ? "Aktive Beschäftigung" : "";
    if (!r->comment.empty()) hint += (hint.empty() ? "" : "\n") + r->comment;
    if (hint.empty()) return std::nullopt;
    return HLWTCutText(hint, 1000);
}

// Describes the list to the kit: texts, rights, command numbers and groupings. View, create and
// edit use the rights record declared with the employment dialog, so list and dialog rest on the
// same rights.
THLWTListDescriptor WTEmploymentsDescriptor() {
    THLWTListDescriptor d;
    d.ItemType = hlitEmployment;
    d.ObjectName = "Beschäftigung";
    d.Article = "die";
    d.ObjectNamePlural = "Beschäftigungen";
    d.NewMenuCaption = "&Neue Beschäftigung";
    d.RightView = WTEmploymentRights().View;
    d.RightCreate = WTEmploymentRights().Create;
    d.RightEdit = WTEmploymentRights().Edit;
    d.RightDelete = hlrights::DeleteEmployments;
    d.Ids.New = pmcemNew;
    d.Ids.Edit = pmcemEdit;
    d.Ids.Delete = pmcemDelete;
    d.Ids.Print = pmcemPrint;
    d.PrintViewsMenu = true;
    d.Ids.Refresh = pmcemRefresh;
    d.Ids.ExpandAll = pmcemExpandAll;
    d.Ids.CollapseAll = pmcemCollapseAll;
    d.Ids.GroupByMenu = pmcemGroupByOpenPopupmenu;
    // Each entry ties a menu command to its grouping value, so the menu order is free and differs
    // from the enum. The main workgroup is offered only while workgroups are active in the system
    // settings.
    d.Groupings = {{pmcemGroupByNone, wtgbemNone, "&Keine", HLWTGroupingAlwaysOffered, false},
                   {pmcemGroupByUser, wtgbemUser, "Mitarbeiter", HLWTGroupingAlwaysOffered, true},
                   {pmcemGroupByMainWorkgroup, wtgbemMainWorkgroup, "Hauptarbeitsgruppe",
                    [](const THLWTListKit& kit) { return HLWorkgroupsActive(kit.SystemSettings()); }, false},
                   {pmcemGroupByCompanysite, wtgbemCompanysite, "Standort", HLWTGroupingAlwaysOffered, true},
                   {pmcemGroupByDepartment, wtgbemDepartment, "Abteilung", HLWTGroupingAlwaysOffered, false}};
    d.RecordKinds = {ntemEmployment};
    d.ExpandAllBelow = 3;
    return d;
}

THLVisibilityRights HLWTEmploymentsVisibilityRights() {
    THLVisibilityRights r;
    r.All = hlrights::SeeEmploymentsOfCompany;
    r.Workgroup = hlrights::SeeEmploymentsOfWorkgroups;
    r.InChargeOfWorkgroupUsers = hlrights::WorkgroupLeaderSeesEmploymentsOfStaff;
    r.InChargeOfEmployee = hlrights::SupervisorSeesEmploymentsOfStaff;
    return r;
}

// Links the commands and the list both ways. The list, user and connection are held by reference
// or pointer, also inside the callbacks, and the list keeps a pointer to this object; all of them
// have to live as long as the list is read or commands run.
THLWTEmploymentCommands::THLWTEmploymentCommands(TqdHLListCore& core, THLWTEmploymentList& list,
                                                 const THLUserContext& user, THLADConnection& connection)
    : THLWTListKit(core, WTEmploymentsDescriptor(), user), fList(list), fConnection(connection) {
    GroupBy = wtgbemDepartment;
    list.Kit = this;
    list.User = &user;
    core.VisibilityRights = HLWTEmploymentsVisibilityRights();
    // Counts as set also when the list may show data without a master, so the kit does not treat
    // that case as a missing user.
    MasterSet = [&list] { return list.MasterSet() || list.DisplayDataWithoutMaster; };
    // The model's delete: it warns before the active employment goes and offers to delete the user's accounts
    // with the last one.
    DeleteInDB = [this, &connection, &user](const std::string& key) {
        return CancelEmployment(connection, user, Owner, key);
    };
    // Builds the text for one entry to be deleted: user name, "vom", the start, "-" and the end if
    // there is one, then the position cut to a limit of 80. A group node falls back to its first
    // cell.
    DeleteEntryText = [](const THLTreeNode& node) {
        const TEmploymentRec* r = THLWTEmploymentList::Rec(node);
        if (!r) return node.Value(0);
        std::string text = r->username + " vom " + DateToStr(r->date_start);
        if (r->date_end != 0) text += "-" + DateToStr(r->date_end);
        return text + " " + HLWTCutText(r->positionname, 80);
    };
}

// Null when nothing is focused or the focus is on a group node. The result points into the node,
// so values needed after a read have to be copied first.
const TEmploymentRec* THLWTEmploymentCommands::FocusedEmployment() const {
    const THLTreeNode* node = fCore.Nodes().Find(fCore.FocusedKey());
    return node ? THLWTEmploymentList::Rec(*node) : nullptr;
}

// Copy and close need exactly one selected record and a focused employment, since they act on the
// focus and not on the selection. Execute relies on this check: once it passes, the focused record
// is not null.
bool THLWTEmploymentCommands::CheckEnabled(int command) const {
    const bool writable = !fCore.ReadOnly;
    const bool one = SelectedRecords().size() == 1;
    switch (command) {
    case pmcemCopyEmployment:
        return writable && one && FocusedEmployment() && Right(Descriptor.RightCreate);
    case pmcemCloseEmployment: {
        const TEmploymentRec* r = FocusedEmployment();
        // The null test stands before the end date is read. An employment that already has an end
        // cannot be closed again.
        return writable && one && Right(Descriptor.RightEdit) && r && r->date_end == 0;
    }
    default:
        return THLWTListKit::CheckEnabled(command);
    }
}

// Depends on rights and read-only mode, not on the focus: without a suitable row the commands stay
// visible but disabled.
bool THLWTEmploymentCommands::CheckVisible(int command) const {
    if (command == pmcemCopyEmployment) return Right(Descriptor.RightCreate) && !fCore.ReadOnly;
    if (command == pmcemCloseEmployment) return Right(Descriptor.RightEdit) && !fCore.ReadOnly;
    // The date filter's drop-down only where the host offers it (the user dialog's list has none).
    if (command == pmcemFilterDateOpenPopupmenu) return ShowDateFilter && fCore.ToolbarChoiceShows(command);
    return THLWTListKit::CheckVisible(command);
}

// The close button is added only when right and mode allow it at the time the table is built. The
// copy command and the single date filters are registered without a toolbar place, so that the
// menus can run them.
void THLWTEmploymentCommands::AddCommands(THLListCommands& table) {
    if (Right(Descriptor.RightEdit) && !fCore.ReadOnly) {
        fCore.VisibleButtons[pmcemCloseEmployment] = true;
        AddCommand(table, pmcemCloseEmployment, "Abschließen", "Beschäftigung abschließen", 123, hlcpMainToolbar);
    }
    fCore.VisibleButtons[pmcemFilterDateOpenPopupmenu] = ShowDateFilter;
    THLListCommand& dates = AddCommand(table, pmcemFilterDateOpenPopupmenu, "Datumsfilter", "Filter auf Datumsbereich",
                                       16, hlcpFilterToolbar);
    dates.Style = hlcsDropDown;
    // The enabled check is cleared because the filter depends on neither a selection nor a right.
    dates.Enabled = nullptr;
    dates.Menu = [this](const TqdHLListCore&) { return DropDownMenu(pmcemFilterDateOpenPopupmenu); };
    // Asked through a function, so the image follows the filter that is set at that moment.
    dates.Image = [this](const TqdHLListCore&, const THLListCommand&) { return HLFilterDateImage(fList.FilterDate); };
    AddCommand(table, pmcemCopyEmployment, std::string(), std::string(), -1, hlcpNone);
    for (const auto& d : kDateFilters)
        AddCommand(table, d.Command, std::string(), std::string(), -1, hlcpNone).Enabled = nullptr;
}

// The state of both items is worked out while the menu is built, so it fits the row focused at
// that time.
void THLWTEmploymentCommands::AddContextItems(THLMenuItems& items) const {
    const auto add = [&](const char* caption, int command, int image) {
        THLMenuItem item = HLMenuItem(caption, command, std::string(), false, 0, image);
        item.Enabled = CheckEnabled(command);
        item.Visible = CheckVisible(command);
        items.push_back(std::move(item));
    };
    items.push_back(HLMenuSeparator());
    add("Beschäftigung kopieren ...", pmcemCopyEmployment, 43);
    add("Beschäftigung abschließen ...", pmcemCloseEmployment, 123);
    items.push_back(HLMenuSeparator());
}

// Builds the date menu itself and leaves the other drop-downs to the kit. The separators before
// this month and this year give three blocks: all, months, years. The filter in use is the checked
// item.
THLMenuItems THLWTEmploymentCommands::DropDownMenu(int command) const {
    if (command != pmcemFilterDateOpenPopupmenu) return THLWTListKit::DropDownMenu(command);
    THLMenuItems items;
    if (!fCore.Toolbars.FilterCaptions) HLMenuInsertTitle(items, "Datumsfilter");
    for (const auto& d : kDateFilters) {
        if (!*d.Caption) continue;
        if (d.Filter == hlfdDateThisMonth || d.Filter == hlfdDateThisYear) items.push_back(HLMenuSeparator());
        items.push_back(HLMenuItem(d.Caption, d.Command, std::string(), fList.FilterDate == d.Filter, 3));
    }
    return items;
}

// Returns true when the command is dealt with here, also when the user cancels or the check
// refuses it; false leaves it unhandled.
bool THLWTEmploymentCommands::Execute(int command, const std::string&) {
    for (const auto& d : kDateFilters)
        if (d.Command == command) {
            // The order matters: the filter is set before it is stored and before the read that
            // uses it, and the event comes last, so its receivers find the new rows. Before the
            // list is initialized nothing is stored.
            fList.SetFilterDate(d.Filter);
            if (fCore.IsInitialized()) fCore.WriteUserparams("", 0);
            fCore.Read(KeyOr(std::string()));
            if (OnFilterDateChanged) OnFilterDateChanged();
            return true;
        }
    const TEmploymentRec* r = FocusedEmployment();
    if (command == pmcemCloseEmployment) {
        // This check also guards r, which is null without a focused employment; the lines below
        // use it untested.
        if (!CheckEnabled(command)) return true;
        TDateTime end = Date();
        // An end before the start would leave an employment of no day.
        if (!InputCloseDate(end) || DateOf(end) < DateOf(r->date_start)) return true;
        // The key is copied because r points into a node that the read after closing can replace.
        const std::string key = r->employment_nr;
        if (CloseEmployment(fConnection, User(), key, DateOf(end))) fCore.Read(key);
        return true;
    }
    if (command == pmcemCopyEmployment) {
        if (!CheckEnabled(command)) return true;
        const std::string key = r->employment_nr;
        // The statement is built for the user of the focused employment. The list is read again
        // only if at least one copy was made, and the focus returns to the original.
        const std::vector<std::string> users = PickUsers(WTUsersWithoutEmploymentSQL(r->user_nr));
        if (WTCopyEmploymentToUsers(fConnection, User(), Owner, key, users) > 0) fCore.Read(key);
        return true;
    }
    return command == pmcemFilterDateOpenPopupmenu || command == pmcemOptionsOpenPopupMenu ||
           command == pmcemExportToExcel;
}

// The stored number is limited to the range of the enum before the cast, since the store can hold
// any number. SetFilterDate then also works out the range that belongs to the filter.
void THLWTEmploymentCommands::ReadUserparams(TqdMemIniFile& store, const std::string& section) {
    THLWTListKit::ReadUserparams(store, section);
    fList.SetFilterDate(static_cast<TqdHLTreeFilterDate>(
        std::clamp<std::int64_t>(store.ReadInteger(section, "FilterDate", 0), 0, hlfdDateUserdefined)));
}

// The filter is stored as its enum number without the range, so renumbering TqdHLTreeFilterDate
// would change the meaning of settings already stored.
void THLWTEmploymentCommands::WriteUserparams(TqdMemIniFile& store, const std::string& section) {
    THLWTListKit::WriteUserparams(store, section);
    store.WriteString(section, "FilterDate", std::to_string(static_cast<int>(fList.FilterDate)));
}

} // namespace hl
