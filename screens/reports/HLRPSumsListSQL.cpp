#include "screens/reports/HLRPSumsListSQL.h"

#include "core/HLDateTime.h"
#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/datefuncCalendar.h"
#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCoreMacros.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsStateTexts.h"
#include "funcs/HLFuncsWorkgroupFilters.h"
#include "screens/reports/HLRPListSQL.h"

#include <vector>

namespace hl {

namespace {

// Each plain column here must also stand in GroupByList, because the statement aggregates minutes
// and dates. A column added to one function needs adding to the other under the same mode test.
std::string SelectList(const THLSumsListQuery& query, bool dateMode) {
    std::string s = "SELECT p.project_Nr, p.client_nr, p.Parent_Project_Nr, p.color as project_color, "
                    "p.Projectname, p.projectnumber, pp.projectname as mainprojectname, "
                    "pp.projectnumber as mainprojectnumber, c.clientname, c.color as client_color, c.clientid, "
                    "td.text as todosubject, td.todo_nr, td.todonumber, c.currency_lcid, "
                    "c.pricetable_id_nr as client_pricetable_id_nr, p.pricetable_id_nr as project_pricetable_id_nr, "
                    "pp.pricetable_id_nr as parentproject_pricetable_id_nr, t.pricegroup_nr, ";
    // The same columns in every mode: those the mode does not group by are null.
    constexpr const char* kNull = "{fn CONVERT(null, CHAR)}";
    // The start time stays a real column in both modes; itemdate and tilltime turn into nulls
    // outside date mode. The aliases keep the column names the same, so a reader can fetch them by
    // name in either case.
    s += dateMode ? "t.itemdate,t.fromtime,t.tilltime, "
                  : std::string(kNull) + " as itemdate,t.fromtime," + kNull + " as tilltime,";
    s += query.SumUpMode == hlsurpLocation ? "t.location," : std::string(kNull) + " as location,";
    // Project, main project and user each carry their own billing columns. The suffixes P, MP and
    // User keep equal column names apart, so code reading the rows can tell which level a price or
    // unit came from.
    s += " t.state as timestampstate, t.user_nr, t.times_nr, p.projecttype_nr, pt.icon, pt.typename, "
         "p.created_workgroup_nr, p.accountmode, p.RoundMode, pp.RoundMode as RoundModeMP, "
         "p.GetPriceFrom as GetPriceFromP, p.BillingUnit as BillingUnitP, "
         "p.PricePerBillingUnit as PricePerBillingUnitP, p.FlatratePrice as FlatratePriceP, "
         "pp.GetPriceFrom as GetPriceFromMP, pp.BillingUnit as BillingUnitMP, "
         "pp.PricePerBillingUnit as PricePerBillingUnitMP, pp.FlatratePrice as FlatratePriceMP, ";
    // Yields p.userdefined1 to p.userdefined10; the loop in GroupByList must cover the same range.
    for (int i = 1; i <= 10; ++i) s += "p.userdefined" + std::to_string(i) + ", ";
    // Rows are also grouped by t.times_nr, so entries with different numbers are never merged by
    // these aggregates. Merging them into larger totals is left to whoever reads the rows.
    s += "u.BillingUnit as BillingUnitUser, u.PricePerBillingUnit as PricePerBillingUnitUser, "
         "u.PricePerBillingUnitInternal as PricePerBillingUnitInternalUser, t.bookingarchive_nr, "
         "t.ba_totalprice_extern, t.ba_totalprice_intern, t.ba_currency_lcid_extern, t.ba_priceperunit_intern, "
         "t.ba_priceperunit_extern, t.ba_billingunit_extern, t.ba_billingunit_intern, t.activity_nr, "
         "SUM(t.MinutesNeeded) as TotalMinutesNeeded, MIN(t.itemdate) as daterange_from, "
         "MAX(t.itemdate) as daterange_till, ";
    s += SQLUserNameExpressionForKind(query.Kind, "u.firstname", "u.lastname", "u.title", "u.nickname", true) +
         " as username ";
    return s;
}

std::string GroupByList(const THLSumsListQuery& query, bool dateMode) {
    std::string s = " GROUP BY p.client_nr,  p.Parent_Project_Nr,p.project_nr, p.projectname, "
                    "td.todo_nr,td.text,td.todonumber,  p.created_workgroup_nr, "
                    "p.PricePerBillingUnit, p.billingunit,p.FlatratePrice, p.GetPriceFrom, "
                    "pp.PricePerBillingUnit, pp.billingunit,pp.FlatratePrice, pp.GetPriceFrom, "
                    "u.PricePerBillingUnit, u.PricePerBillingUnitInternal, u.BillingUnit,  "
                    "p.accountmode, p.projectnumber,pp.projectname,pp.projectnumber, t.state,p.roundmode,"
                    "pp.roundmode, t.user_nr,p.color, p.projecttype_nr, p.subprojectorder, pt.icon, pt.typename,";
    for (int i = 1; i <= 10; ++i) s += " p.userdefined" + std::to_string(i) + ",";
    s += " c.clientname, c.color , c.clientid  ";
    s += dateMode ? ",t.itemdate,t.fromtime,t.tilltime " : ",t.fromtime";
    s += ",c.currency_lcid,u.nickname,u.firstname,u.lastname,u.title,t.activity_nr, t.times_nr "
         ",c.pricetable_id_nr,p.pricetable_id_nr,pp.pricetable_id_nr ,t.pricegroup_nr "
         ",t.bookingarchive_nr, t.ba_totalprice_extern, t.ba_totalprice_intern, t.ba_currency_lcid_extern, "
         "t.ba_priceperunit_intern, t.ba_priceperunit_extern, t.ba_billingunit_extern, t.ba_billingunit_intern ";
    // Follows the same test as in SelectList: in other modes location is a constant null there and
    // needs no grouping.
    if (query.SumUpMode == hlsurpLocation) s += ",t.location";
    return s;
}

// Turns the chosen states into one OR group. States 0 to 6 count only if HLIsProjectstateActive
// accepts them, while 100 to 109 count as soon as they are chosen. With 2 and 101 chosen and 2
// active, the result is p.state = 2 OR p.state = 101.
void AddProjectStates(THLListSQL& sql, const TFilterProjectStates& states) {
    std::string condition;
    const auto add = [&condition](int state) {
        if (!condition.empty()) condition += " OR ";
        condition += " (p.state = " + std::to_string(state) + ") ";
    };
    for (int state = 0; state <= 6; ++state)
        if (states.Contains(state) && HLIsProjectstateActive(state)) add(state);
    for (int state = 100; state <= 109; ++state)
        if (states.Contains(state)) add(state);
    // If no state qualifies, no condition is added, so the state does not restrict the list at
    // all.
    if (!condition.empty()) HLSQLAddCondition(sql, "(" + condition + ")");
}

} // namespace

// Date mode is needed for grouping by month to week as well as for the date sums, because those
// sort orders use t.itemdate, which is grouped only in this mode. Both tests are ranges over enum
// values, so reordering either enum changes the result.
bool HLSumsListDateMode(const THLSumsListQuery& query) {
    return (query.SumUpMode >= hlsurpDailySum && query.SumUpMode <= hlsurpYear) ||
           (query.GroupBy >= hlgbrpMonth && query.GroupBy <= hlgbrpWeek);
}

// Names come before their numbers so that the list reads alphabetically, yet two clients or
// projects sharing a name still form separate blocks. Any field named here must be part of
// GroupByList.
std::string HLSumsListSortOrder(TqdHLTreeReportingGroupBy groupBy, int direction) {
    static const char* const kProject =
        "c.clientname, p.client_nr, pp.projectname, p.parent_project_nr, p.subprojectorder, p.projectname, "
        "p.project_nr";
    std::string fields;
    switch (groupBy) {
    // Leaves the fields empty, so AddOrderByField gets just p.projectname and the direction to
    // work with.
    case hlgbrpNone:
        break;
    case hlgbrpClient:
        fields = "c.clientname, p.client_nr";
        break;
    case hlgbrpMainProject:
        fields = "c.clientname, p.client_nr, pp.projectname, p.parent_project_nr, p.projectname, p.project_nr";
        break;
    case hlgbrpProject:
        fields = kProject;
        break;
    case hlgbrpTodo:
        fields = std::string(kProject) + ", td.text, td.todo_nr";
        break;
    case hlgbrpUser:
        fields = "t.user_nr";
        break;
    case hlgbrpMonth:
        fields = "{fn YEAR(t.itemdate)}, {fn MONTH(t.itemdate)}";
        break;
    case hlgbrpYear:
        fields = "{fn YEAR(t.itemdate)}";
        break;
    case hlgbrpWeek:
        fields = "{fn YEAR(t.itemdate)}, {fn WEEK(t.itemdate)}";
        break;
    case hlgbrpCurrency:
        fields = "c.currency_lcid";
        break;
    case hlgbrpWorkgroup:
        fields = "p.created_workgroup_nr";
        break;
    case hlgbrpActivity:
        fields = "t.activity_nr";
        break;
    case hlgbrpPricegroup:
        fields = "t.pricegroup_nr";
        break;
    default:
        // The enum values for the user-defined fields must be consecutive: the third one gives 2 +
        // 1 and so p.userdefined3.
        if (groupBy >= hlgbrpUserdef1 && groupBy <= hlgbrpUserdef10)
            fields = "p.userdefined" + std::to_string(groupBy - hlgbrpUserdef1 + 1);
        break;
    }
    return AddOrderByField(fields, "p.projectname", direction);
}

// Changes query: the project name loses its opening brackets and the date range is resolved and
// cut to whole days. A caller that needs the original input must keep a copy.
THLListSQL HLBuildSumsListSQL(THLSumsListQuery& query, const THLUserContext& user, const std::string& guid_nr) {
    // Opening square brackets are pattern characters on some kinds; the name is searched literally otherwise.
    query.FilterProjectname = StringReplaceAll(query.FilterProjectname, "[", "");
    // Computed once and passed to both column lists, so they cannot disagree.
    const bool dateMode = HLSumsListDateMode(query);

    THLListSQL sql;
    THLDBParams& params = sql.Params;
    // An alias of sql.SQL: text assigned to s and conditions added through sql change the same
    // string.
    std::string& s = sql.SQL;
    s = SelectList(query, dateMode);
    s += " FROM times t, todo td, projects p, projects pp, users u, projecttypes pt, clients c "
         " WHERE p.parent_project_nr = pp.project_nr "
         " AND t.project_nr <> :emptyguid AND p.parent_project_nr <> :emptyguid "
         " AND p.client_nr = c.client_nr "
         " AND t.storniert is null and p.storniert IS null and pp.storniert IS null "
         " AND t.project_nr = p.project_nr AND t.user_nr = u.user_nr  AND t.todo_nr = td.todo_nr "
         " AND p.projecttype_nr = pt.projecttype_nr ";
    if (!HLCheckGuidEmpty(query.MasterProject_Nr) && !query.IgnoreMasterProject) {
        params.Add("rpmasterproject", Variant(query.MasterProject_Nr));
        // Matches the main project itself and its direct subprojects. This is appended as plain
        // text, so it has to come before GROUP BY is written.
        s += " AND (p.parent_project_nr = :rpmasterproject or p.project_nr = :rpmasterproject) ";
    }
    s += GroupByList(query, dateMode);
    // From here on the text already ends in GROUP BY and ORDER BY, so further conditions must go
    // through HLSQLAddCondition instead of being appended.
    s = SQLSetOrderBy(s, HLSumsListSortOrder(query.GroupBy, query.SortDirection));

    HLSQLAddCondition(sql, HLReportListEntryStateCondition(query.FilterTimestampState));
    HLSQLAddCondition(sql, HLSQLAccountmodeCondition(query.FilterAccountMode));
    HLSQLAddCondition(sql, HLSQLBookingArchiveCondition(query.FilterBookingArchive));
    if (!query.FilterBookingArchive_Nr.empty()) {
        params.Add("rpbookingarchive", Variant(query.FilterBookingArchive_Nr));
        HLSQLAddCondition(sql, "t.BookingArchive_Nr = :rpbookingarchive ");
    }

    // With price tables the currency is tested row by row when the rows are added.
    if (query.FilterCurrency > 0 && !query.PriceTablesActive) {
        params.Add("rpcurrency", Variant(query.FilterCurrency));
        // A client without a currency counts as using the system currency. If that is 1031,
        // filtering for 1031 also finds clients with null, while filtering for 1033 does not.
        std::string condition = query.FilterCurrency == query.SystemCurrency
                                    ? "c.currency_lcid is null or c.currency_lcid = :rpcurrency"
                                    : "c.currency_lcid = :rpcurrency";
        // With booking archives active, an entry also passes by the external currency stored on
        // the entry itself, whatever the client's currency is now.
        if (query.BookingArchiveActive) condition += " OR t.ba_currency_lcid_extern = :rpcurrency";
        HLSQLAddCondition(sql, condition);
    }

    if (!query.FilterUser_Nr.empty()) {
        // Entries without an employee always pass.
        params.Add("rpnouser", Variant(GetSpecialGUID(1)));
        std::string condition = "t.user_nr is null or t.user_nr = :rpnouser";
        int n = 0;
        for (const std::string& guid : HLSQLGuidList(query.FilterUser_Nr)) {
            // Each GUID gets its own parameter name, so two users give rpuser1 and rpuser2.
            const std::string name = "rpuser" + std::to_string(++n);
            params.Add(name, Variant(guid));
            condition += " OR  (t.user_nr = :" + name + ") ";
        }
        HLSQLAddCondition(sql, "(" + condition + ")");
    }
    if (!query.MasterClient_Nr.empty() && !query.IgnoreMasterClient)
        HLSQLAddCondition(sql, HLSQLGuidListCondition("p.client_nr", query.MasterClient_Nr, "rpclient", params));

    // A predefined period overwrites both dates in query; only the user-defined setting keeps the
    // ones passed in.
    if (query.FilterDate != hlfdDateUserdefined)
        HLGetFilterDateRange(query.FilterDate, query.FilterDateFrom, query.FilterDateTill);
    query.FilterDateFrom = DateOf(query.FilterDateFrom);
    query.FilterDateTill = DateOf(query.FilterDateTill);
    // A single booking archive replaces the date range; an entry belongs to the range by its start.
    if (query.FilterBookingArchive_Nr.empty()) {
        // Zero means the range is open on this side. The comparison is strict, so the bound has to
        // lie just before midnight for an entry starting at exactly 00:00 on the first day to be
        // included.
        if (query.FilterDateFrom != 0) {
            params.SetDateTime("rpdatefrom", SubtractTimeEpsilon(1, query.FilterDateFrom));
            HLSQLAddCondition(sql, "t.fromtime > :rpdatefrom");
        }
        if (query.FilterDateTill != 0) {
            // Adding 1 moves the bound to the next midnight and so includes the whole last day.
            // With 31 March as the end, an entry from 23:00 to 02:00 still counts, as it starts
            // before 1 April.
            params.SetDateTime("rpdatetill", query.FilterDateTill + 1);
            HLSQLAddCondition(sql, "t.fromtime < :rpdatetill");
        }
    }

    if (!query.FilterProjectname.empty()) {
        // Names match anywhere and ignore case; in numbers an asterisk stands for any text.
        params.Add("rpname", Variant("%" + query.FilterProjectname + "%"));
        // Without an asterisk the whole number must match: 12 finds just 12, while 12* becomes 12%
        // and also finds 1200.
        params.Add("rpnumber", Variant(StringReplaceAll(query.FilterProjectname, "*", "%")));
        HLSQLAddCondition(
            sql, "({fn UCASE(p.projectname)} like {fn UCASE(:rpname)} or {fn UCASE(pp.projectname)} like "
                 "{fn UCASE(:rpname)} or p.projectnumber like :rpnumber or pp.projectnumber like :rpnumber ) ");
    }

    // State 11 is outside both ranges of AddProjectStates and is handled here through the archived
    // column. In the normal list, a project under an archived main project is left out even if its
    // own archived value is null.
    if (query.ShowArchivedProjectsOnly || query.FilterStatus.Contains(11))
        HLSQLAddCondition(sql, "p.archived is not null ");
    else
        HLSQLAddCondition(sql, "p.archived is null and pp.archived is null");
    AddProjectStates(sql, query.FilterStatus);
    if (!query.FilterProjectType_Nr.empty())
        HLSQLAddCondition(
            sql, HLSQLGuidListCondition("p.projecttype_nr", query.FilterProjectType_Nr, "rpptype", params, true));

    if (!HLIsAdminUser(user)) {
        // Project, main project and client must each pass, and a null level counts as
        // unrestricted. A user with level 3 sees levels up to 3 and null.
        const std::string level = std::to_string(user.Securitylevel);
        HLSQLAddCondition(sql, "(p.securitylevel <= " + level + " or p.securitylevel is null) ");
        HLSQLAddCondition(sql, "(pp.securitylevel <= " + level + " or pp.securitylevel is null) ");
        HLSQLAddCondition(sql, "(c.securitylevel <= " + level + " or c.securitylevel is null) ");
    }
    // The helper receives the whole statement and its result replaces it, so the conditions added
    // so far must already be in s. The aliases u and p have to match those in the FROM clause.
    s = HLBuildSQLTimestampVisibilityFilter(user, s, query.Visibilitymode, "u", "p", query.MasterWorkgroup_Nr, false,
                                            params);
    if (!guid_nr.empty()) {
        params.Add("rpproject", Variant(guid_nr));
        // Restricts the list to exactly this project; unlike the master project filter, it does
        // not bring in subprojects.
        HLSQLAddCondition(sql, "p.project_nr = :rpproject ");
    }
    return sql;
}

} // namespace hl
