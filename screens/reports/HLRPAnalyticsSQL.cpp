/*
 * Builds two separate statements, one for time entries and one for project items, whose rows end
 * up in the same list. Each builder starts a THLListSQL with fixed select and join text, then
 * passes it through the shared helpers, which add conditions to its text and the matching values
 * to its Params. Text and parameters therefore have to grow together, and a parameter name has to
 * keep one meaning within a statement. The query is taken by reference because AddCreationRange
 * writes the dates it works out back into it. Rights, security level and visibility come from the
 * user context and narrow the result on top of the chosen filters.
 */
#include "screens/reports/HLRPAnalyticsSQL.h"

#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/datefuncCalendar.h"
#include "core/qdFuncsGUID.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreMacros.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsStateTexts.h"
#include "funcs/HLFuncsWorkgroupFilters.h"
#include "screens/reports/HLRPListSQL.h"

#include <vector>

namespace hl {

namespace {

// The order matters: AddProjectItemVisibility and the project-item builder pick single rights by
// index (1 assigned workgroups, 2 project leader, 3 workgroup leader), while HLUserHasAnyRight
// takes the whole list. Append new rights at the end, or those indexes test the wrong right.
const std::vector<std::string> kVisibilityRights = {hlrights::SeeTimesOfCompany, hlrights::SeeTimesOfAssignedWorkgroups,
                                                    hlrights::ProjectLeaderSeesTimesOfStaff,
                                                    hlrights::WorkgroupLeaderSeesTimesOfStaff};

// The name expression may draw on all four name columns of u, so the grouped time-entry statement
// lists each of them in its GROUP BY.
std::string UserName(const THLAnalyticsQuery& query) {
    return SQLUserNameExpressionForKind(query.Kind, "u.firstname", "u.lastname", "u.title", "u.nickname", true);
}

// Gives "p.userdefined1 as p_userdefined1, " up to number 10. The text ends in a comma, so another
// column has to follow it. The GROUP BY of the time-entry statement runs its own loop over the
// same ten fields; change both together.
std::string UserFields() {
    std::string s;
    for (int i = 1; i <= 10; ++i)
        s += "p.userdefined" + std::to_string(i) + " as p_userdefined" + std::to_string(i) + ", ";
    return s;
}

// The date range of the projects' creation: recomputed, whole days, the till day included.
void AddCreationRange(THLListSQL& sql, THLAnalyticsQuery& query) {
    // A user-defined range is kept as given; any other kind is worked out anew at each build, so a
    // relative range does not stay at the day it was first chosen.
    if (query.FilterDate != hlfdDateUserdefined)
        HLGetFilterDateRange(query.FilterDate, query.FilterDateFrom, query.FilterDateTill);
    // The cut dates are stored before the return below, so the caller's query holds whole days
    // even when a chosen booking archive makes the creation date irrelevant and no condition is
    // added.
    query.FilterDateFrom = DateOf(query.FilterDateFrom);
    query.FilterDateTill = DateOf(query.FilterDateTill);
    if (!query.FilterBookingArchive_Nr.empty()) return;
    // A date of 0 leaves that end open. The comparison is strict, so the bound is first moved just
    // below midnight; otherwise a project created exactly at the start of the from day would drop
    // out.
    if (query.FilterDateFrom != 0) {
        sql.Params.SetDateTime("rpadatefrom", SubtractTimeEpsilon(1, query.FilterDateFrom));
        HLSQLAddCondition(sql, "p.date_created > :rpadatefrom");
    }
    // The bound is midnight after the till day: with a till day of 5 March, everything before 6
    // March 0:00 passes, whatever its time of day.
    if (query.FilterDateTill != 0) {
        sql.Params.SetDateTime("rpadatetill", query.FilterDateTill + 1);
        HLSQLAddCondition(sql, "p.date_created < :rpadatetill");
    }
}

// The name is found anywhere and without regard to case, whereas the number has to match as a
// whole unless the user types a star. For "12*" the number pattern is "12%" and finds 1234; for
// "12" it finds only 12, while the name pattern "%12%" still finds any name containing 12. The
// star is not replaced in the name pattern. With mainProject false only the project's own name and
// number are searched, not those of its main project.
void AddProjectName(THLListSQL& sql, const THLAnalyticsQuery& query, bool mainProject) {
    if (query.FilterProjectname.empty()) return;
    sql.Params.Add("rpaname", Variant("%" + query.FilterProjectname + "%"));
    sql.Params.Add("rpanumber", Variant(StringReplaceAll(query.FilterProjectname, "*", "%")));
    std::string condition = "({fn UCASE(p.projectname)} like {fn UCASE(:rpaname)} ";
    if (mainProject) condition += "or {fn UCASE(pp.projectname)} like {fn UCASE(:rpaname)} ";
    condition += "or p.projectnumber like :rpanumber ";
    if (mainProject) condition += "or pp.projectnumber like :rpanumber ";
    HLSQLAddCondition(sql, condition + ") ");
}

// Archived projects, account mode, project states and project types.
void AddProjectFilters(THLListSQL& sql, const THLAnalyticsQuery& query, bool untypedToo) {
    // The two cases are not exact opposites. The normal list also hides a project whose main
    // project is archived, but the archive list shows only projects that are archived themselves.
    // Status 11 acts as this switch and lies outside both state loops below, so it never becomes a
    // p.state test.
    if (query.ShowArchivedProjectsOnly || query.FilterStatus.Contains(11))
        HLSQLAddCondition(sql, "p.archived is not null ");
    else
        HLSQLAddCondition(sql, "p.archived is null and pp.archived is null");
    HLSQLAddCondition(sql, HLSQLAccountmodeCondition(query.FilterAccountMode));
    std::string states;
    const auto add = [&states](int state) {
        if (!states.empty()) states += " OR ";
        states += " (p.state = " + std::to_string(state) + ") ";
    };
    // States 0 to 6 count only while HLIsProjectstateActive accepts them; 100 to 109 are taken as
    // chosen. With 0 and 100 chosen the result is (p.state = 0) OR (p.state = 100).
    for (int state = 0; state <= 6; ++state)
        if (query.FilterStatus.Contains(state) && HLIsProjectstateActive(state)) add(state);
    for (int state = 100; state <= 109; ++state)
        if (query.FilterStatus.Contains(state)) add(state);
    // With no usable state chosen nothing is added and projects of every state pass; an empty pair
    // of brackets would be invalid SQL.
    if (!states.empty()) HLSQLAddCondition(sql, "(" + states + ")");
    if (!query.FilterProjectType_Nr.empty())
        HLSQLAddCondition(sql, HLSQLGuidListCondition("p.projecttype_nr", query.FilterProjectType_Nr, "rpaptype",
                                                      sql.Params, untypedToo));
}

// Project, main project and client each have to pass, and a missing level counts as open to
// everyone. For a user of level 3, a project of level 2 under a main project of level 5 stays
// hidden. Administrators get no condition at all. The level goes into the text directly because it
// is a number, not entered text.
void AddSecurityLevel(THLListSQL& sql, const THLUserContext& user) {
    if (HLIsAdminUser(user)) return;
    const std::string level = std::to_string(user.Securitylevel);
    HLSQLAddCondition(sql, "(p.securitylevel <= " + level + " or p.securitylevel is null) ");
    HLSQLAddCondition(sql, "(pp.securitylevel <= " + level + " or pp.securitylevel is null) ");
    HLSQLAddCondition(sql, "(c.securitylevel <= " + level + " or c.securitylevel is null) ");
}

// Serves the time entries only. The project-item statement builds its own client condition, since
// it also accepts the client of the main project.
void AddMasterClients(THLListSQL& sql, const THLAnalyticsQuery& query, const std::string& field) {
    if (!query.MasterClient_Nr.empty() && !query.IgnoreMasterClient)
        HLSQLAddCondition(sql, HLSQLGuidListCondition(field, query.MasterClient_Nr, "rpaclient", sql.Params));
}

} // namespace

// Each name is followed by its key, so two clients or main projects of the same name stay in
// separate blocks instead of mixing. Subprojects follow their own order before their name. Every
// column named here also has to be in the GROUP BY of the time-entry statement.
std::string HLAnalyticsSortOrder(int direction) {
    return AddOrderByField(std::string(),
                           "c.clientname, p.client_nr, pp.projectname, p.parent_project_nr, "
                           "p.subprojectorder, p.projectname, p.project_nr",
                           direction);
}

// Returns one row per combination of the grouped columns, not one per project. The start time is
// among them: 60 minutes from 8:00 and 30 from 10:00 give two rows, not one of 90. A project's
// estimate and flat rate are repeated on each of its rows, so whoever adds up the rows must count
// them once per project.
THLListSQL HLBuildAnalyticsSQL(THLAnalyticsQuery& query, const THLUserContext& user, const std::string& project_nr) {
    const bool tasks = query.UseEstimateOfTasks;
    THLListSQL sql;
    // Refers to the text inside sql, so direct appends and the helpers that take sql work on the
    // same statement.
    std::string& s = sql.SQL;
    s = "SELECT SUM(t.MinutesNeeded) as TotalMinutesNeeded, MIN(t.itemdate) as daterange_from, "
        "MAX(t.itemdate) as daterange_till, p.project_Nr, p.client_nr, p.Parent_Project_Nr, p.color as project_color, "
        "p.Projectname, p.projectnumber, pp.projectname as mainprojectname, pp.projectnumber as mainprojectnumber, "
        "c.clientname, c.color as client_color, c.clientid, c.currency_lcid, " +
        UserFields();
    // The task's estimate comes with the task's key, which is grouped as well: entries of two
    // tasks of one project arrive in separate rows, each with its own task's estimate.
    if (tasks) s += "td.MinutesEstimated as MinutesEstimatedTask, td.todo_nr, ";
    s += "p.accountmode, p.MinutesEstimated, p.RoundMode, pp.RoundMode as RoundModeMP, "
         "p.GetPriceFrom as GetPriceFromP, p.BillingUnit as BillingUnitP, "
         "p.PricePerBillingUnit as PricePerBillingUnitP, p.FlatratePrice as FlatratePriceP, "
         "pp.GetPriceFrom as GetPriceFromMP, pp.BillingUnit as BillingUnitMP, "
         "pp.PricePerBillingUnit as PricePerBillingUnitMP, pp.FlatratePrice as FlatratePriceMP, "
         "u.BillingUnit as BillingUnitUser, u.PricePerBillingUnit as PricePerBillingUnitUser, "
         "u.PricePerBillingUnitInternal as PricePerBillingUnitInternalUser, " +
         UserName(query) +
         " as username, t.activity_nr, c.pricetable_id_nr as client_pricetable_id_nr, "
         "p.pricetable_id_nr as project_pricetable_id_nr, pp.pricetable_id_nr as parentproject_pricetable_id_nr, "
         "t.pricegroup_nr, t.bookingarchive_nr, t.ba_totalprice_extern, t.ba_totalprice_intern, "
         "t.ba_currency_lcid_extern, t.ba_priceperunit_intern, t.ba_priceperunit_extern, t.ba_billingunit_extern, "
         "t.ba_billingunit_intern, t.state as timestampstate, t.user_nr, t.fromtime, p.projecttype_nr, pt.icon, "
         "pt.typename, p.created_workgroup_nr ";
    s += " FROM times t, projects p, projects pp, users u, projecttypes pt, clients c ";
    if (tasks) s += ", todo td ";
    // The comma joins are inner joins: an entry whose project has no matching main project, client
    // or project type row does not appear.
    s += " WHERE p.parent_project_nr = pp.project_nr "
         " AND t.project_nr <> :emptyguid AND p.parent_project_nr <> :emptyguid  AND p.client_nr = c.client_nr "
         " AND t.storniert is null  AND t.project_nr = p.project_nr AND t.user_nr = u.user_nr "
         " AND p.projecttype_nr = pt.projecttype_nr and p.accountmode > 0 ";
    // Also an inner join, so with task estimates on, entries that belong to no task are left out
    // of the list.
    if (tasks) s += " and t.todo_nr = td.todo_nr ";
    // Appended as plain text while the WHERE part is still the end of the statement, so it has to
    // stay ahead of the GROUP BY. A main project's number brings in its subprojects as well as
    // itself.
    if (!HLCheckGuidEmpty(query.MasterProject_Nr) && !query.IgnoreMasterProject) {
        sql.Params.Add("rpamasterproject", Variant(query.MasterProject_Nr));
        s += " AND (p.parent_project_nr = :rpamasterproject or p.project_nr = :rpamasterproject) ";
    }
    // Every selected column that is not a SUM, MIN or MAX has to be listed here, or the database
    // can reject the statement. A column added to the SELECT needs its entry here too, and may
    // split the rows further.
    s += " GROUP BY p.client_nr, p.Parent_Project_Nr, p.project_nr, p.projectname, p.created_workgroup_nr, "
         "p.PricePerBillingUnit, p.billingunit, p.FlatratePrice, p.GetPriceFrom, pp.PricePerBillingUnit, "
         "pp.billingunit, pp.FlatratePrice, pp.GetPriceFrom, u.PricePerBillingUnit, u.PricePerBillingUnitInternal, "
         "u.BillingUnit, p.accountmode, p.projectnumber, pp.projectname, pp.projectnumber, t.state, p.roundmode, "
         "pp.roundmode, t.user_nr, p.color, p.MinutesEstimated, ";
    if (tasks) s += " td.todo_nr, td.MinutesEstimated, ";
    // p.subprojectorder is not selected; it is grouped because the sort order uses it.
    s += "p.projecttype_nr, p.subprojectorder, pt.icon, pt.typename, ";
    for (int i = 1; i <= 10; ++i) s += " p.userdefined" + std::to_string(i) + ",";
    s += " c.clientname, c.color, c.clientid, c.currency_lcid, u.nickname, u.firstname, u.lastname, u.title, "
         "t.fromtime, t.activity_nr, c.pricetable_id_nr, p.pricetable_id_nr, pp.pricetable_id_nr, t.pricegroup_nr, "
         "t.bookingarchive_nr, t.ba_totalprice_extern, t.ba_totalprice_intern, t.ba_currency_lcid_extern, "
         "t.ba_priceperunit_intern, t.ba_priceperunit_extern, t.ba_billingunit_extern, t.ba_billingunit_intern ";
    // From here on the statement already ends in its GROUP BY and ORDER BY, so further conditions
    // must go through HLSQLAddCondition and not be appended to the text.
    s = SQLSetOrderBy(s, HLAnalyticsSortOrder(query.SortDirection));

    HLSQLAddCondition(sql, HLSQLBookingArchiveCondition(query.FilterBookingArchive));
    if (!query.FilterBookingArchive_Nr.empty()) {
        sql.Params.Add("rpabookingarchive", Variant(query.FilterBookingArchive_Nr));
        HLSQLAddCondition(sql, "t.BookingArchive_Nr = :rpabookingarchive ");
    }
    // With price tables the currency is tested row by row when the rows are added.
    if (query.FilterCurrency > 0 && !query.PriceTablesActive) {
        sql.Params.Add("rpacurrency", Variant(query.FilterCurrency));
        // A client without a currency counts as using the system currency, so it passes only when
        // that one is chosen. With booking archives in use, an entry also passes by the currency
        // archived with it, whatever its client's currency is now.
        std::string condition = query.FilterCurrency == query.SystemCurrency
                                    ? "c.currency_lcid is null or c.currency_lcid = :rpacurrency"
                                    : "c.currency_lcid = :rpacurrency";
        if (query.BookingArchiveActive) condition += " OR t.ba_currency_lcid_extern = :rpacurrency";
        HLSQLAddCondition(sql, condition);
    }
    if (!query.FilterUser_Nr.empty()) {
        // Entries without an employee always pass.
        sql.Params.Add("rpanouser", Variant(GetSpecialGUID(1)));
        std::string condition = "t.user_nr is null or t.user_nr = :rpanouser";
        int n = 0;
        // Each employee gets a numbered parameter: two of them give rpauser1 and rpauser2, joined
        // by OR.
        for (const std::string& guid : HLSQLGuidList(query.FilterUser_Nr)) {
            const std::string name = "rpauser" + std::to_string(++n);
            sql.Params.Add(name, Variant(guid));
            condition += " OR  (t.user_nr = :" + name + ") ";
        }
        HLSQLAddCondition(sql, "(" + condition + ")");
    }
    AddMasterClients(sql, query, "p.client_nr");
    AddCreationRange(sql, query);
    AddProjectName(sql, query, true);
    HLSQLAddCondition(sql, HLReportListEntryStateCondition(query.FilterTimestampState));
    AddProjectFilters(sql, query, true);
    AddSecurityLevel(sql, user);
    // Unlike the steps around it, this helper takes the whole statement and returns the new one,
    // so the result has to be assigned back. It finds users and projects by the aliases u and p
    // used in the FROM part.
    s = HLBuildSQLTimestampVisibilityFilter(user, s, query.Visibilitymode, "u", "p", query.MasterWorkgroup_Nr, false,
                                            sql.Params);
    // Narrows the list and replaces none of its filters: a single project that the filters or the
    // user's rights exclude gives an empty result.
    if (!project_nr.empty()) {
        sql.Params.Add("rpaproject", Variant(project_nr));
        HLSQLAddCondition(sql, "p.project_nr = :rpaproject ");
    }
    return sql;
}

namespace {

// Who sees which project items. Items without an employee are everyone's. While workgroups are in use, the
// workgroup mode shows the items of the projects of the user's workgroups (in single-workgroup mode the projects
// created in his main workgroup) and a workgroup leader's mode those his workgroups reach; otherwise, and without
// workgroups, another user's items only in the modes whose rights the user holds.
void AddProjectItemVisibility(THLListSQL& sql, const THLAnalyticsQuery& query, const THLUserContext& user) {
    // Copies the parameters that come with a prepared condition before adding its text; without
    // them the statement would name parameters that have no value.
    const auto add = [&sql](const THLSQLWorkgroupCondition& c, const std::string& before, const std::string& after) {
        for (const THLDBParam& p : c.Params.Items()) sql.Params.Add(p.Name, p.Value, p.DataType);
        HLSQLAddCondition(sql, before + c.Condition + after);
    };
    // True only outside the own-items mode and with at least one of the four rights. It is tested
    // last, after the workgroup cases have had their turn.
    const bool seesOthers = query.Visibilitymode != hlvmOwn && HLUserHasAnyRight(user, kVisibilityRights);
    const bool workgroups = query.WorkgroupMode != hlwmOff;
    if (workgroups && query.Visibilitymode == hlvmWorkgroup && HLUserHasRight(user, kVisibilityRights[1])) {
        if (query.WorkgroupMode == hlwmMultiWorkgroup) {
            // Items without an employee pass beside the workgroup filter; the brackets keep that
            // filter together as one side of the "or".
            add(HLBuildSQLWorkgroupProjectsFilter(user, "p", user.UserNr, query.MasterWorkgroup_Nr, sql.Params),
                "pi.user_nr is null or (", ")");
        } else if (!user.MainWorkgroupNr.empty()) {
            sql.Params.Add("rpamainworkgroup", Variant(user.MainWorkgroupNr));
            HLSQLAddCondition(sql, "p.created_workgroup_nr = :rpamainworkgroup");
        }
    } else if (query.WorkgroupMode == hlwmMultiWorkgroup && query.Visibilitymode == hlvmInChargeOfWorkgroup &&
               HLUserHasRight(user, kVisibilityRights[3])) {
        add(HLBuildSQLInChargeOfWorkgroupFilter(user, "u", "p", user.UserNr, query.MasterWorkgroup_Nr, sql.Params), "",
            "");
    } else if (!seesOthers) {
        sql.Params.Add("rpaactinguser", Variant(user.UserNr));
        HLSQLAddCondition(sql, workgroups ? "pi.user_nr is null or pi.user_nr = :rpaactinguser"
                                          : "pi.user_nr is null or pi.user_nr = :rpaactinguser or "
                                            "pi.user_nr = :emptyguid");
    }
}

} // namespace

// Nothing is summed or grouped here: each project item is a row of its own, and the caller adds
// them up.
THLListSQL HLBuildAnalyticsProjectItemsSQL(THLAnalyticsQuery& query, const THLUserContext& user,
                                           const std::string& projectitem_nr) {
    THLListSQL sql;
    std::string& s = sql.SQL;
    // pi.* already brings the item's own currency_lcid, so the client's is selected as
    // client_currency_lcid, unlike in the time-entry statement, where currency_lcid is the
    // client's.
    s = "SELECT pi.*, c.clientid, c.clientname, c.client_nr, p.projectname, p.parent_project_nr, p.state, "
        "pp.projectname as mainprojectname, c.color as client_color, p.color as project_color, "
        "pp.projectnumber as mainprojectnumber, p.projectnumber, pt.icon, iu.shortcut as itemunitname, "
        "ic.itemcategoryname, ic.color as itemcategorycolor, p.GetPriceFrom as GetPriceFromP, "
        "p.BillingUnit as BillingUnitP, p.PricePerBillingUnit as PricePerBillingUnitP, "
        "p.FlatratePrice as FlatratePriceP, pp.GetPriceFrom as GetPriceFromMP, pp.BillingUnit as BillingUnitMP, "
        "pp.PricePerBillingUnit as PricePerBillingUnitMP, pp.FlatratePrice as FlatratePriceMP, " +
        UserFields() + "ci.itemnumber as catalogitemnumber, p.accountmode, c.currency_lcid as client_currency_lcid, " +
        // The columns of the time entries' statement: the projects' and types', and null for those the items have
        // none of.
        "p.created_workgroup_nr, p.projecttype_nr, pt.typename, {fn CONVERT(null, CHAR)} as activity_nr, "
        "{fn CONVERT(null, CHAR)} as pricegroup_nr, " +
        UserName(query) +
        " as username "
        " FROM projects p, projects pp, projecttypes pt, projectitems pi, itemunits iu, users u, clients c, "
        "catalogitems ci, itemcategory ic "
        " WHERE p.storniert is null and pp.storniert is null and pi.storniert is null "
        "  and p.parent_project_nr = pp.project_nr and p.projecttype_nr = pt.projecttype_nr "
        "  and p.project_nr = pi.project_nr and iu.itemunit_nr = pi.itemunit_nr "
        "  and ic.itemcategory_nr = pi.itemcategory_nr and ci.catalogitem_nr = pi.catalogitem_nr "
        "  and u.user_nr = pi.user_nr and c.client_nr = p.client_nr ";
    // Items that stand for time entries or flat rates are not counted twice.
    sql.Params.Add("rpaciperiod", Variant(std::string(kHLCatalogItemBillingPeriod)));
    sql.Params.Add("rpaciflatrate", Variant(std::string(kHLCatalogItemProjectFlatrate)));
    sql.Params.Add("rpaicsystem", Variant(std::string(kHLItemCategorySystem)));
    sql.Params.Add("rpaictimes", Variant(std::string(kHLItemCategoryTimes)));
    // Any one of the four matches is enough to drop an item: an ordinary catalog item filed under
    // the times category is left out too.
    HLSQLAddCondition(sql, "pi.catalogitem_nr <> :rpaciperiod");
    HLSQLAddCondition(sql, "pi.catalogitem_nr <> :rpaciflatrate");
    HLSQLAddCondition(sql, "pi.itemcategory_nr <> :rpaicsystem");
    HLSQLAddCondition(sql, "pi.itemcategory_nr <> :rpaictimes");
    AddProjectName(sql, query, false);
    // Null and the empty GUID both mean not archived. A comparison with null is never true in SQL,
    // so the "<>" test drops null by itself, while the opposite case has to ask for it. Other
    // filter values add no condition.
    if (query.FilterBookingArchive == hlfbaOnlyWhenArchived)
        HLSQLAddCondition(sql, "pi.bookingarchive_nr <> :emptyguid ");
    if (query.FilterBookingArchive == hlfbaOnlyWhenNotArchived)
        HLSQLAddCondition(sql, "(pi.bookingarchive_nr = :emptyguid or pi.bookingarchive_nr is null)");
    if (!query.FilterBookingArchive_Nr.empty()) {
        sql.Params.Add("rpabookingarchive", Variant(query.FilterBookingArchive_Nr));
        HLSQLAddCondition(sql, "pi.BookingArchive_Nr = :rpabookingarchive ");
    }
    // Tested here even when price tables are active, since the item carries its own currency.
    if (query.FilterCurrency > 0) {
        sql.Params.Add("rpacurrency", Variant(query.FilterCurrency));
        HLSQLAddCondition(sql, "pi.currency_lcid = :rpacurrency");
    }
    AddCreationRange(sql, query);
    // An item passes when either its project or the main project belongs to a chosen client; one
    // parameter per client serves both tests.
    if (!query.MasterClient_Nr.empty() && !query.IgnoreMasterClient) {
        std::string condition;
        int n = 0;
        for (const std::string& guid : HLSQLGuidList(query.MasterClient_Nr)) {
            const std::string name = "rpaclient" + std::to_string(++n);
            sql.Params.Add(name, Variant(guid));
            if (!condition.empty()) condition += " OR ";
            condition += " ((p.client_nr = :" + name + ") or (pp.client_nr = :" + name + ")) ";
        }
        if (!condition.empty()) HLSQLAddCondition(sql, "(" + condition + ")");
    }
    if (!HLCheckGuidEmpty(query.MasterProject_Nr) && !query.IgnoreMasterProject) {
        sql.Params.Add("rpamasterproject", Variant(query.MasterProject_Nr));
        HLSQLAddCondition(sql, "(p.project_nr = :rpamasterproject or p.parent_project_nr = :rpamasterproject) ");
    }
    // Collects two conditions over the same parameters: who the item belongs to, and whose
    // projects count.
    if (!query.FilterUser_Nr.empty()) {
        std::string condition = "pi.user_nr is null or pi.user_nr = :emptyguid";
        std::string assigned;
        int n = 0;
        for (const std::string& guid : HLSQLGuidList(query.FilterUser_Nr)) {
            const std::string name = "rpauser" + std::to_string(++n);
            sql.Params.Add(name, Variant(guid));
            condition += " OR  (pi.user_nr = :" + name + ") ";
            if (!assigned.empty()) assigned += " OR ";
            assigned += " (up.user_nr = :" + name + ") ";
        }
        HLSQLAddCondition(sql, "(" + condition + ")");
        // With project assignments both conditions have to hold, but not for the same employee:
        // with A and B chosen, an item of A in a project assigned only to B passes. Cancelled
        // assignments do not count.
        if (query.UseProjectAssignments) {
            std::string sub = "select up.project_nr from userprojects up where up.storniert is null";
            if (!assigned.empty()) sub = SQLAddWhere(sub, assigned);
            HLSQLAddCondition(sql, "pi.project_nr in (" + sub + ")");
        }
    }
    AddProjectFilters(sql, query, false);
    AddSecurityLevel(sql, user);
    AddProjectItemVisibility(sql, query, user);
    // Comes on top of AddProjectItemVisibility, which adds nothing in this mode for a holder of
    // this right, as the right is one of the four. Being first or second in charge of either the
    // project or its main project is enough.
    if (query.Visibilitymode == hlvmInChargeOfProject && HLUserHasRight(user, kVisibilityRights[2]))
        HLSQLAddCondition(sql,
                          "p.user_nr = :hluser_nr or pp.user_nr = :hluser_nr or p.secondincharge_nr = :hluser_nr or "
                          "pp.secondincharge_nr = :hluser_nr");
    // Applies in every visibility mode, and goes by the workgroup the project was created in, not
    // by that of the item's employee.
    if (!query.MasterWorkgroup_Nr.empty()) {
        sql.Params.Add("rpaworkgroup", Variant(query.MasterWorkgroup_Nr));
        HLSQLAddCondition(sql, "p.created_workgroup_nr = :rpaworkgroup");
    }
    if (!projectitem_nr.empty()) {
        sql.Params.Add("rpaprojectitem", Variant(projectitem_nr));
        HLSQLAddCondition(sql, "pi.projectitem_nr = :rpaprojectitem ");
    }
    return sql;
}

} // namespace hl
