// The project list's query and its sort order: the assignment form (one row per project and assigned user) and the
// project form (one row per project), the filters, the visibility by rights and workgroups. Every value from outside
// (numbers of users, clients, projects and workgroups, search terms, dates, states) is a bound parameter.
#include "screens/projects/HLTreeProjectsBase.h"

#include "core/HLFuncsPassword.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsStateTexts.h"
#include "funcs/HLFuncsTables.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLFuncsWorkgroupFilters.h"

#include <algorithm>

namespace hl {

namespace {

// Merges the parameters that a workgroup helper returns into those of the statement. Name, value
// and data type travel together, so the condition text that refers to these names can be added to
// the same SQL.
void AddParams(THLDBParams& to, const THLDBParams& from) {
    for (const THLDBParam& p : from.Items()) to.Add(p.Name, p.Value, p.DataType);
}

// The terms joined with " OR " and bracketed; empty without terms.
std::string OrTerms(const std::vector<std::string>& terms) {
    std::string joined;
    for (const std::string& term : terms) joined += (joined.empty() ? "" : " OR ") + term;
    return joined.empty() ? joined : "(" + joined + ")";
}

// The first day of the last-time-entry filter, 0 for none.
TDateTime LastTimestampStart(TqdHLFilterLastTimestampAfter filter, TDateTime today) {
    int y = 0, m = 0, d = 0;
    DecodeDate(today, y, m, d);
    // Steps back to the Monday of the week. The formula counts Sunday as 1 and Saturday as 7:
    // Monday (2) gives 7 % 7 = 0 days back, Sunday (1) gives 6, so a Sunday belongs to the week
    // that began six days earlier.
    const auto monday = [](TDateTime day) { return day - ((DayOfWeek(day) + 5) % 7); };
    switch (filter) {
    case hlftsToday:
        return today;
    case hlftsYesterday:
        return today - 1;
    case hlftsThisWeek:
        return monday(today);
    case hlftsLastWeek:
        return monday(today - 7);
    case hlftsThisMonth:
        return EncodeDate(y, m, 1);
    case hlftsLastMonth: {
        // In January the previous month is December of the year before, so month and year have to
        // change together.
        const int py = m == 1 ? y - 1 : y, pm = m == 1 ? 12 : m - 1;
        // Takes the same day of the previous month, cut to that month's length: 31 March 2023
        // becomes 28 February 2023, where EncodeDate would otherwise get a day that does not
        // exist.
        return EncodeDate(py, pm, std::min(d, CivilDaysInMonth(py, pm)));
    }
    case hlftsThisYear:
        return EncodeDate(y, 1, 1);
    case hlftsLastYear:
        return EncodeDate(y - 1, 1, 1);
    default:
        return 0;
    }
}

// The group part of the order (the grouping's fields).
std::string GroupOrder(TqdHLTreeProjectsGroupBy group, bool assignments) {
    switch (group) {
    case hlgbprProjecttype:
        return "pt.typename,p.projecttype_nr";
    case hlgbprUserInCharge:
        return "p.user_nr";
    case hlgbprUser:
        // up.user_nr belongs to userprojects. Without assignments there is no such column to group
        // by, and the empty result leaves the order to the sort column alone.
        return assignments ? "up.user_nr" : "";
    case hlgbprStatus:
        return "p.state";
    case hlgbprProgress:
        return "p.progress";
    case hlgbprProgress_target:
        // The minus turns the order round, so that ascending puts the project furthest over its
        // estimate first: 120 of 60 minutes gives -2 and comes before 60 of 60 with -1. BuildSQL
        // adds a condition on both minute fields for this grouping, which keeps a zero estimate
        // out of the division.
        return "-(p.minutesneeded/p.minutesestimated)";
    case hlgbprStartDate:
        return "p.StartDate";
    case hlgbprEndDate:
        return "p.EndDate";
    case hlgbprPriority:
        return "p.priority";
    case hlgbprAccountmode:
        return "p.accountmode";
    case hlgbprSecuritylevel:
        return "p.securitylevel";
    case hlgbprWorkgroup:
        return "p.created_workgroup_nr";
    case hlgbprEscalationstate:
        return "p.escalationstate";
    case hlgbprPricetable:
        return "c.pricetable_id_nr,pp.pricetable_id_nr,p.pricetable_id_nr";
    default:
        // Relies on the ten enum values being consecutive and in the order of the columns:
        // hlgbprUserdef3 is 2 above hlgbprUserdef1, plus 1 gives p.userdefined3.
        if (group >= hlgbprUserdef1 && group <= hlgbprUserdef10)
            return "p.userdefined" + std::to_string(group - hlgbprUserdef1 + 1);
        return "";
    }
}

// The order of main and sub-projects: by client, main project, sub-project position and name.
constexpr const char* kDefaultOrder = "c.clientname,c.client_nr,pp.projectname,p.parent_project_nr,p.subprojectorder,"
                                      "p.projectname";

bool Contains(const std::string& a, const std::string& b) {
    return a.find(b) != std::string::npos;
}

} // namespace

bool TqdHLTreeProjectsBase::AssignmentForm() const {
    // Decides which SELECT BuildSQL writes and whether the alias up is certain to be there.
    // Assignments must be in use, and the display mode for assigning projects keeps the project
    // form whatever the grouping or visibility. Otherwise showing users, grouping by user or any
    // visibility other than hlvmAll is enough.
    return Env.UseProjectAssignments && Displaymode != hldmprAssignProjects &&
           (fOptionsExt.Contains(hlpoShowUsers) || fGroupBy == hlgbprUser || Visibilitymode != hlvmAll);
}

// Builds the ORDER BY fields from two parts, the grouping and the clicked column, and removes one
// part where they overlap. The field names use the aliases of BuildSQL's FROM clause, so a changed
// alias there has to be changed here and in GroupOrder as well.
std::string TqdHLTreeProjectsBase::GetSQLSortOrder() const {
    const std::string group = GroupOrder(fGroupBy, Env.UseProjectAssignments);
    std::string sort;
    switch (SortColumn) {
    case vtcDescription:
        sort = "{SUBSTRING(p.comment,1,80)}";
        break;
    case vtcProjectnumber:
        sort = "p.projectnumber";
        break;
    case vtcProjecttype:
        sort = "pt.typename";
        break;
    case vtcState:
        sort = "p.state";
        break;
    case vtcPriority:
        sort = "p.priority";
        break;
    case vtcInCharge:
        sort = "p.user_nr";
        break;
    case vtcStartDate:
        sort = "p.startdate";
        break;
    case vtcEndDate:
        sort = "p.enddate";
        break;
    case vtcFlatrate:
        sort = "p.flatrateprice";
        break;
    case vtcPricePerBillingUnit:
        sort = "p.priceperbillingunit";
        break;
    case vtcBillingUnit:
        sort = "p.billingunit";
        break;
    case vtcProgress_actual:
        sort = "p.progress";
        break;
    // The same expression as in GroupOrder, so that the overlap test below recognises grouping and
    // sorting by target progress as one and the same.
    case vtcProgress_target:
        sort = "-(p.minutesneeded/p.minutesestimated)";
        break;
    case vtcAccountmode:
        sort = "p.accountmode";
        break;
    case vtcSecurityLevel:
        sort = "p.securitylevel";
        break;
    case vtcEscalationstate:
        sort = "p.escalationstate";
        break;
    case vtcMinutesNeededTotal:
        sort = "p.minutesneeded";
        break;
    case vtcMinutesEstimated:
        sort = "p.minutesestimated";
        break;
    case vtcCTIPhoneNumbers:
        sort = "p.cti_phonenumber";
        break;
    case vtcStorniert:
        sort = "p.Storniert";
        break;
    case vtcStorniertVon:
        sort = "p.StorniertVon_Nr";
        break;
    case vtcDateCreated:
        sort = "p.date_created";
        break;
    case vtcContactname:
        sort = "ct.name,ct.firstname";
        break;
    case vtcMainworkgroup: {
        // The workgroup leads the order only for a user who can see that column; otherwise the
        // default order applies. The size test has to come first, because ColumnVisible may be
        // shorter than the column's index.
        const bool shown = static_cast<std::size_t>(vtcMainworkgroup) < ColumnVisible.size() &&
                           ColumnVisible[vtcMainworkgroup] && WorkgroupsActive() && HasRight(hlrights::ViewWorkgroups);
        sort = shown ? std::string("p.created_workgroup_nr, ") + kDefaultOrder : kDefaultOrder;
        break;
    }
    case vtcPricetable:
        sort = "c.pricetable_id_nr,pp.pricetable_id_nr,p.pricetable_id_nr";
        break;
    case vtcMinutesLeft:
        sort = "p.minutesestimated - p.minutesneeded";
        break;
    default:
        // Works like the user-defined groupings: the distance to vtcUserdefined1 plus 1 is the
        // column number, so vtcUserdefined4 gives p.userdefined4. Columns without a case of their
        // own get the default order.
        if (SortColumn >= vtcUserdefined1 && SortColumn <= vtcUserdefined10)
            sort = "p.userdefined" + std::to_string(SortColumn - vtcUserdefined1 + 1);
        else
            sort = kDefaultOrder;
        break;
    }
    std::string g = group;
    // With users shown, a project can have several rows. Adding p.project_nr as the last field
    // keeps those rows together when two projects have equal sort values, for example the same
    // state. Groupings by a user are left out, since there the rows are to gather under the user.
    if (fOptionsExt.Contains(hlpoShowUsers) && fGroupBy != hlgbprUserInCharge && fGroupBy != hlgbprUser) {
        sort += (sort.empty() ? "" : ",") + std::string("p.project_nr");
        // Here the group part gives way, because the sort part also holds p.project_nr, which must
        // not get lost. Grouping and sorting by state give "p.state" and "p.state,p.project_nr";
        // the first is contained in the second, so the second stays alone.
        if (!g.empty() && (Contains(g, sort) || Contains(sort, g))) g.clear();
    } else if (!g.empty() && (Contains(g, sort) || Contains(sort, g))) {
        // Without the added project number the group part stays and the sort part goes: grouping
        // and sorting by priority would otherwise name p.priority twice.
        sort.clear();
    }
    return AddOrderByField(g, sort, SortDirection);
}

// Writes one of the two SELECT forms, sets the order and then narrows the rows with one condition
// after another. Optional columns, tables and joins hang on the same flags, so a new optional
// field has to be added under the flag that also brings in its table. The filters add up: a row
// has to meet them all.
THLListSQL TqdHLTreeProjectsBase::BuildSQL(const std::string& guid_nr) {
    // Clears the master user in the tree itself, not just for this query, which is why the method
    // cannot be const. It has to come first, because masterUser, the assigned user and the
    // time-entry filters below all read that number.
    if (fOptionsExt.Contains(hlpoShowStornierteProjectsOnly)) SetMasterUser_Nr(std::string());
    const THLUserContext& user = User();
    const auto shown = [this](int index) {
        return static_cast<std::size_t>(index) < ColumnVisible.size() && ColumnVisible[static_cast<std::size_t>(index)];
    };
    // This flag governs the contact fields, the two contacts tables and their joins. The three
    // have to stay in step in both forms, or the statement names an alias that its FROM clause
    // lacks.
    const bool contacts = shown(vtcContactname) && HasRight(hlrights::ViewContacts);
    const bool workgroups = shown(vtcMainworkgroup) && WorkgroupsActive() && HasRight(hlrights::ViewWorkgroups);
    const bool prices = Env.PricetablesAllowed;
    const bool assignmentForm = AssignmentForm();
    // When this is false, the assignment form is cut down to the rows of a single user. Besides
    // the two options, a workgroup or company view lifts that limit, provided workgroups are
    // active and the user holds the matching right.
    const bool allUsers = fOptionsExt.Contains(hlpoShowUsers) || fOptionsExt.Contains(hlpoShowProjectsOfAllusers) ||
                          (WorkgroupsActive() &&
                           ((Visibilitymode == hlvmWorkgroup && HasRight(hlrights::SeeProjectsOfAssignedWorkgroups)) ||
                            (Visibilitymode == hlvmAll && HasRight(hlrights::SeeProjectsOfCompany))));
    const bool masterUser = MasterUserSet() && Env.UseProjectAssignments;

    THLListSQL sql;
    // A reference into the result, so text appended to s and conditions added through sql change
    // the same string.
    std::string& s = sql.SQL;
    THLDBParams& params = sql.Params;
    // Bound up front because several optional conditions further down use :pruser, among them the
    // user's own assignments, workgroup membership and being in charge.
    params.Add("pruser", Variant(user.UserNr));
    // A limit of 0 or less means no limit; 50 gives " {limit(50)} " right after SELECT. The braces
    // mark a placeholder that still has to be translated for the database in use.
    const std::string limit =
        LimitRecordCount >= 1 ? " {limit(" + std::to_string(LimitRecordCount) + ")} " : std::string();
    const char* contactFields =
        ",ct.firstname as firstname_contact, ct.name as lastname_contact,ct.title as title_contact, ct.salutation as "
        "salutation_contact ,c.maincontact_nr as client_maincontact_nr,ctc.firstname as client_firstname_contact, "
        "ctc.name as client_lastname_contact,ctc.title as client_title_contact, ctc.salutation as "
        "client_salutation_contact ";
    const char* priceFields = ",c.pricetable_id_nr as client_pricetable_id_nr,p.pricetable_id_nr as "
                              "project_pricetable_id_nr,pp.pricetable_id_nr as parentproject_pricetable_id_nr ";
    if (assignmentForm) {
        s = "SELECT " + limit +
            " p.*,pp.projectname as mainprojectname, pp.projectnumber as mainprojectnumber, "
            " up.shortcut as quickaccessshortcut, pt.icon, pt.typename, "
            " up.user_nr as assigneduser_nr,"
            " c.clientname, c.info as clientcomment, p.user_nr as incharge_nr, "
            " c.color as clientcolor, c.clientid, c.active, c.securitylevel as clientsecuritylevel,"
            " c.currency_lcid"
            ",up.progress as userprojects_progress, up.userproject_nr, up.minutesneeded as minutesneededuser, "
            "up.minutesestimated as minutesestimateduser, up.storniert as storniertuser, up.menuitem as "
            "userprojects_menuitem, "
            " pp.PricePerBillingUnit as PricePerBillingUnitMP, pp.BillingUnit as BillingUnitMP, "
            " pp.GetPriceFrom as GetPriceFromMP,pp.flatrateprice as FlatratepriceMP ";
        if (prices) s += std::string(",up.pricegroup_nr") + priceFields;
        if (contacts) s += contactFields;
        if (workgroups) s += ",c.created_workgroup_nr as client_mainworkgroup_nr ";
        s += " FROM clients c,projects p, projects pp, projecttypes pt, userprojects up ";
        if (contacts) s += ", contacts ct , contacts ctc ";
        // Each project is joined to its main project. A main project names itself as its parent,
        // so it finds its own row as pp, and the pp conditions below work for main and
        // sub-projects alike.
        s += " WHERE p.parent_project_nr = pp.project_nr   and c.client_nr = p.client_nr ";
        // These are inner joins: a row appears only if the main contact numbers of both the
        // project and the client have a row in contacts.
        if (contacts) s += " and p.maincontact_nr = ct.contact_nr  and c.maincontact_nr = ctc.contact_nr ";
        // A cancelled assignment stays in the list as long as time was spent on it, so that its
        // minutes remain visible. The assignment of the placeholder user is left out.
        s += "  and up.project_nr = p.project_nr   and p.projecttype_nr = pt.projecttype_nr "
             "  and (up.storniert is null or up.minutesneeded > 0)  and up.user_nr <> :emptyguid ";
        // The master user takes precedence over the logged-in user, so a list opened for a
        // colleague shows the colleague's assignments.
        if (!allUsers) {
            params.Add("prassigned", Variant(fMasterUser_Nr.empty() ? user.UserNr : fMasterUser_Nr));
            s += " and up.user_nr = :prassigned";
        }
    } else {
        // The project's own minutes go out under the name minutesneededuser, which the assignment
        // form fills from userprojects. Code that reads the rows can use one field name for both
        // forms.
        s = "SELECT " + limit +
            "p.*,p.minutesneeded as minutesneededuser, pp.projectname as mainprojectname, pp.projectnumber as "
            "mainprojectnumber, pt.icon, pt.typename, "
            "c.color as clientcolor, c.clientname, c.info as clientcomment, c.clientid, c.active, c.securitylevel as "
            "clientsecuritylevel, "
            "c.currency_lcid,";
        // The project form has userprojects in its FROM clause only when a master user is set, so
        // the fields of up may be selected only then.
        if (masterUser)
            s += "up.progress as userprojects_progress, up.shortcut as quickaccessshortcut, up.menuitem as "
                 "userprojects_menuitem,";
        s += " pp.PricePerBillingUnit as PricePerBillingUnitMP, pp.BillingUnit as BillingUnitMP, "
             " pp.GetPriceFrom as GetPriceFromMP,pp.flatrateprice as FlatratepriceMP, "
             " p.user_nr as incharge_nr ";
        if (masterUser && prices) s += ",up.pricegroup_nr";
        if (prices) s += priceFields;
        if (contacts) s += contactFields;
        if (workgroups) s += ",c.created_workgroup_nr as client_mainworkgroup_nr";
        s += " FROM clients c,projects p, projects pp, projecttypes pt ";
        if (contacts) s += ", contacts ct , contacts ctc ";
        if (masterUser) s += ",userprojects up";
        s += " WHERE p.parent_project_nr = pp.project_nr   and c.client_nr = p.client_nr "
             "  and p.projecttype_nr = pt.projecttype_nr ";
        if (contacts) s += " and p.maincontact_nr = ct.contact_nr  and c.maincontact_nr = ctc.contact_nr ";
    }
    // The order is set before the conditions are added. HLSQLAddCondition and
    // HLBuildSQLSearchFilter therefore have to place their text in the WHERE part, ahead of ORDER
    // BY; appending to s by hand from here on would break the statement.
    s = SQLSetOrderBy(s, GetSQLSortOrder());

    // 1-7: the placeholder project, estimates, main projects, the context of the host.
    HLSQLAddCondition(sql, "p.project_nr <> :emptyguid ");
    // Keeps the quotient in the order from dividing by zero. It also shortens the list: projects
    // without an estimate or without time spent disappear as soon as target progress is the
    // grouping or the sort column.
    if (fGroupBy == hlgbprProgress_target || SortColumn == vtcProgress_target)
        HLSQLAddCondition(sql, "p.minutesestimated > 0 and p.minutesneeded > 0");
    if (fOptionsExt.Contains(hlpoMainprojectsOnly)) HLSQLAddCondition(sql, "p.project_nr = p.parent_project_nr ");
    // A sub-project counts for the client if either it or its main project belongs to that client.
    // The condition has a bare "or", so it depends on HLSQLAddCondition bracketing what it is
    // given.
    if (HLCheckGuidNotEmpty(MasterClient_Nr)) {
        params.Add("prclient", Variant(MasterClient_Nr));
        HLSQLAddCondition(sql, "p.client_nr = :prclient or pp.client_nr = :prclient ");
    }
    // The main project itself is in the result too, because its parent number is its own number.
    if (HLCheckGuidNotEmpty(MasterParentProject_Nr)) {
        params.Add("prmainproject", Variant(MasterParentProject_Nr));
        HLSQLAddCondition(sql, "p.parent_project_nr = :prmainproject ");
    }
    if (masterUser) {
        // In the project form this is what ties userprojects to the project; without it every
        // project would be paired with every assignment. In the assignment form it also removes
        // the cancelled assignments that the time-spent rule above lets through.
        params.Add("prmasteruser", Variant(fMasterUser_Nr));
        HLSQLAddCondition(sql,
                          "p.project_nr  = up.project_nr and up.user_nr = :prmasteruser and up.storniert is null ");
    } else if (!HasRight(hlrights::SeeProjectsOfCompany) && !HasRight(hlrights::SeeProjectsOfAssignedWorkgroups) &&
               user.LoggedIn() && Env.UseProjectAssignments) {
        // Without either of the two rights, a logged-in user sees just the projects with a current
        // assignment of their own. A sub-select is used because the project form has no alias up
        // in this branch.
        HLSQLAddCondition(sql, "p.project_nr in (select project_nr from userprojects where user_nr = :pruser and "
                               "storniert is null) ");
    }
    // Projects whose client number is the empty one stay in the list even though no active client
    // stands behind them.
    if (fOptionsExt.Contains(hlpoShowActiveClientsOnly))
        HLSQLAddCondition(sql, "(c.active = 1 or p.client_nr = :emptyguid)");

    // 8, 9: time entries.
    std::string userPart;
    // With a master user the time-entry filters look at that person's entries alone; without one,
    // an entry by anybody counts.
    if (!HLCheckGuidEmpty(fMasterUser_Nr)) {
        params.Add("prtimesuser", Variant(fMasterUser_Nr));
        userPart = " and user_nr = :prtimesuser";
    }
    // Ends after "fromtime " on purpose: each use adds its own comparison and the closing bracket.
    const std::string times = "select times_nr from times where project_nr = p.project_nr and fromtime ";
    if (FilterLastTimestampAfter == hlftsUserdefined) {
        // Both ends are needed. While one of them is still 0, the filter adds nothing and the list
        // stays complete.
        if (FilterLastTimestampAfterDateFrom != 0 && FilterLastTimestampAfterDateTill != 0) {
            params.SetDateTime("prlastfrom", DateOf(FilterLastTimestampAfterDateFrom));
            // The end is exclusive and moved on by one day, so that the last day counts in full:
            // from 3 to 5 May means from 3 May 00:00 up to, but not including, 6 May 00:00.
            params.SetDateTime("prlasttill", DateOf(FilterLastTimestampAfterDateTill) + 1);
            HLSQLAddCondition(sql, "exists (" + times +
                                       ">= :prlastfrom and fromtime < :prlasttill and storniert is null " + userPart +
                                       ") ");
        }
    } else if (FilterLastTimestampAfter != hlftsAll) {
        // The named periods have a start but no end: "yesterday" also finds a project whose only
        // entry is from today.
        params.SetDateTime("prlastfrom", LastTimestampStart(FilterLastTimestampAfter, Date()));
        HLSQLAddCondition(sql, "exists (" + times + ">= :prlastfrom and storniert is null " + userPart + ") ");
    }
    // Finds projects that have gone quiet: there is an entry up to the date but none from it
    // onwards. With 1 June, a last entry on 20 May qualifies; an entry on 2 June rules the project
    // out, and so does having no entries at all. Projects with timeaccount 0 are left out.
    if (FilterDateNoTimestampAfter > 0) {
        params.SetDateTime("prnotimes", FilterDateNoTimestampAfter);
        HLSQLAddCondition(sql, "p.timeaccount <> 0 ");
        HLSQLAddCondition(sql, "not exists (" + times + ">= :prnotimes and storniert is null " + userPart + ") ");
        HLSQLAddCondition(sql, "exists (" + times + "<= :prnotimes and storniert is null " + userPart + ") ");
    }

    // 10-14: value filters.
    switch (FilterAccountMode) {
    case hlfamNone:
        HLSQLAddCondition(sql, "p.accountmode = 0 ");
        break;
    case hlfamInternalOnly:
        HLSQLAddCondition(sql, "p.accountmode = 1 ");
        break;
    case hlfamInternalAndExternal:
        HLSQLAddCondition(sql, "p.accountmode = 2 ");
        break;
    case hlfamInternalOnlyAndInternalExternal:
        HLSQLAddCondition(sql, "(p.accountmode = 2 or p.accountmode = 1)");
        break;
    default:
        break;
    }
    if (!FilterText.empty()) {
        std::string term = FilterText;
        // In LIKE patterns of SQL Server a "[" opens a set of characters, so it is taken out of
        // the term. The "*" users type becomes the SQL wildcard: "Mei*er" turns into "Mei%er".
        term.erase(std::remove(term.begin(), term.end(), '['), term.end());
        std::replace(term.begin(), term.end(), '*', '%');
        const auto like = [](const std::string& field) {
            // This is a template, not finished SQL: HLBuildSQLSearchFilter puts the term in place
            // of %s, and a doubled percent sign stands for a single one. The term may thus occur
            // anywhere in the field, and upper-casing both sides makes case irrelevant.
            return "{fn UCASE(" + field + ")} LIKE {fn UCASE({s %%%s%%})}";
        };
        std::string condition;
        switch (FilterSearchField) {
        case hlsfprClientname:
            condition = like("c.clientname");
            break;
        case hlsfprProjectname:
            // Names are searched for the term anywhere inside, but the template puts no wildcards
            // round the project numbers. A hit on the main project also brings in its
            // sub-projects.
            condition = "(" + like("p.projectname") + " or " + like("pp.projectname") +
                        " or p.projectnumber LIKE %s or pp.projectnumber LIKE %s)";
            break;
        case hlsfprDescription:
            condition = like("p.comment");
            break;
        case hlsfprUserdef:
            // A field number outside 1 to 10 leaves the condition empty, and the search is then
            // skipped below.
            if (FilterUserField >= 1 && FilterUserField <= 10)
                condition = like("p.userdefined" + std::to_string(FilterUserField));
            break;
        case hlsfprProjectnumber:
            // The main project's number counts only for sub-projects that have none of their own.
            condition = "(p.projectnumber LIKE %s or (pp.projectnumber LIKE %s and p.projectnumber is null))";
            break;
        }
        if (!condition.empty()) s = HLBuildSQLSearchFilter(nullptr, term, s, condition, params);
    }
    // An empty set, or one holding just the "all" state, means no filter.
    if (!FilterStatus.Empty() && !(FilterStatus == TFilterProjectStates{kHLProjectStateAll})) {
        std::vector<std::string> terms;
        const auto add = [&](int state) {
            const std::string name = "prstate" + std::to_string(state);
            params.Add(name, Variant(state));
            terms.push_back(" (p.state = :" + name + ") ");
        };
        // States 0 to 6 count only if they are switched on in Env; 100 to 109 are taken without
        // that test. With 1 and 3 chosen and active, the terms are p.state = :prstate1 and p.state
        // = :prstate3, joined by OR. The state in the parameter name keeps the names distinct.
        for (int state = 0; state <= 6; ++state)
            if (FilterStatus.Contains(state) && Env.ProjectstateActive(state)) add(state);
        for (int state = 100; state <= 109; ++state)
            if (FilterStatus.Contains(state)) add(state);
        HLSQLAddCondition(sql, OrTerms(terms));
    }
    if (!FilterPriority.Empty()) {
        std::vector<std::string> terms;
        for (int priority = hlpriASAP; priority <= hlpriLowest; ++priority)
            if (FilterPriority.Contains(static_cast<THLPriority>(priority))) {
                const std::string name = "prpriority" + std::to_string(priority);
                params.Add(name, Variant(priority));
                terms.push_back(" (p.priority = :" + name + ") ");
            }
        HLSQLAddCondition(sql, OrTerms(terms));
    }
    HLSQLAddCondition(sql, HLSQLGuidListCondition("p.projecttype_nr", FilterProjectType_Nr, "prtype", params, true));

    // 15-17: archive, deleted projects, security.
    if (fOptionsExt.Contains(hlpoShowArchivedProjectsOnly) || FilterStatus.Contains(kHLProjectStateArchived))
        HLSQLAddCondition(sql, "p.archived is not null ");
    else if (!fOptionsExt.Contains(hlpoShowArchivedProjects))
        HLSQLAddCondition(sql, "p.archived is null and pp.archived is null ");
    if (fOptionsExt.Contains(hlpoShowStornierteProjectsOnly))
        HLSQLAddCondition(sql, "p.storniert is not null  ");
    else
        HLSQLAddCondition(sql, "p.storniert is null and pp.storniert is null ");
    // Project, main project and client must each lie within the user's level, and a missing level
    // hides nothing. For a user with level 2, a project with level 1 stays hidden if its client
    // has level 3.
    if (!HLIsAdminUser(user)) {
        params.Add("prlevel", Variant(user.Securitylevel));
        HLSQLAddCondition(sql, "(p.securitylevel <= :prlevel or p.securitylevel is null) ");
        HLSQLAddCondition(sql, "(pp.securitylevel <= :prlevel or pp.securitylevel is null) ");
        HLSQLAddCondition(sql, "(c.securitylevel <= :prlevel or c.securitylevel is null) ");
    }

    // 18-20: workgroups and the projects the user is in charge of.
    const bool masterWorkgroup = !MasterWorkgroup_Nr.empty();
    if (masterWorkgroup) params.Add("prworkgroup", Variant(MasterWorkgroup_Nr));
    const std::string workgroupProjects = "exists (select project_nr from workgroupprojects where project_nr = "
                                          "p.project_nr and workgroup_nr = :prworkgroup and storniert is null) ";
    if (WorkgroupsActive()) {
        // Calling this also adds parameters to the statement, so it should run only where its
        // condition is used. The alias up is passed on in the assignment form alone, where it is
        // sure to exist.
        const auto leaderCondition = [&] {
            const THLSQLWorkgroupCondition l = HLBuildSQLInChargeOfWorkgroupFilter(
                user, assignmentForm ? "up" : "", "p", user.UserNr, MasterWorkgroup_Nr, params);
            AddParams(params, l.Params);
            return l.Condition;
        };
        if (Env.WorkgroupMode == hlwmMultiWorkgroup) {
            if (Visibilitymode == hlvmWorkgroup && HasRight(hlrights::SeeProjectsOfAssignedWorkgroups)) {
                if (!HLIsAdminUser(user)) {
                    // Membership is tested through the link tables with "exists", so a project
                    // that shares several workgroups with the user still gives one row. Cancelled
                    // memberships and cancelled project links do not count.
                    std::string w = "exists (select project_nr from workgroupprojects wgp, workgroupusers wgu where "
                                    "wgp.project_nr = p.project_nr and wgp.workgroup_nr = wgu.workgroup_nr and  "
                                    "wgu.storniert is null and wgp.storniert is null and  wgu.user_nr = :pruser ";
                    if (masterWorkgroup) w += " and wgp.workgroup_nr = :prworkgroup";
                    w += ")";
                    const std::string l = leaderCondition();
                    // The workgroups the user leads widen the result beyond those the user is a
                    // member of. An empty leader condition has to be left out, since empty
                    // brackets are not valid SQL.
                    HLSQLAddCondition(sql, l.empty() ? w : "(" + w + ") OR (" + l + ")");
                }
            } else if (Visibilitymode == hlvmInChargeOfWorkgroup &&
                       (HasRight(hlrights::WorkgroupLeaderSeesProjectsOfStaff) ||
                        HasRight(hlrights::WorkgroupLeaderSeesStaffOfProjects))) {
                if (!HLIsAdminUser(user)) HLSQLAddCondition(sql, leaderCondition());
            } else if (Visibilitymode != hlvmWorkgroup && masterWorkgroup) {
                HLSQLAddCondition(sql, workgroupProjects);
            }
            if (Visibilitymode == hlvmOwn && Env.UseProjectAssignments)
                HLSQLAddCondition(sql, "p.project_nr in (select project_nr from userprojects where user_nr = :pruser "
                                       "and storniert is null) ");
        } else if (Env.WorkgroupMode == hlwmSingleworkgroup) {
            // In single-workgroup mode the workgroup that created the project decides, not the
            // workgroupprojects table. The host's workgroup comes before the user's main one; if
            // both are empty, or everything is to be visible, no condition is added.
            const std::string wg = masterWorkgroup ? MasterWorkgroup_Nr : user.MainWorkgroupNr;
            if (!wg.empty() && Visibilitymode != hlvmAll) {
                params.Add("prcreatedwg", Variant(wg));
                HLSQLAddCondition(sql, " p.created_workgroup_nr = :prcreatedwg");
            }
        }
    }
    if (masterWorkgroup && (Env.WorkgroupMode == hlwmOff || Visibilitymode == hlvmOwn))
        HLSQLAddCondition(sql, workgroupProjects);
    // Both the first and the second person in charge count, and being in charge of a main project
    // includes its sub-projects.
    if (Visibilitymode == hlvmInChargeOfProject && HasRight(hlrights::ProjectLeaderSeesOwnProjects))
        HLSQLAddCondition(sql, "p.user_nr = :pruser or pp.user_nr = :pruser or p.secondincharge_nr = :pruser or "
                               "pp.secondincharge_nr = :pruser");

    // 21, 22: the host's condition and the one project.
    if (!FilterSQL.empty()) HLSQLAddCondition(sql, FilterSQL);
    // The single project is picked on top of all the filters above, so a project that they hide
    // gives no row here either.
    if (!guid_nr.empty()) {
        params.Add("prproject", Variant(guid_nr));
        HLSQLAddCondition(sql, "p.project_nr = :prproject ");
    }
    return sql;
}

// Selects active clients to be listed without a project. With the right to see such clients, it
// offers those without a current assignment; without it, just the ones the user created.
THLListSQL TqdHLTreeProjectsBase::BuildClientsWithoutProjectsSQL() const {
    const THLUserContext& user = User();
    THLListSQL result;
    std::string& sql = result.SQL;
    THLDBParams& params = result.Params;
    params.Add("prcuser", Variant(user.UserNr));
    sql = "select c.client_nr,c.info,c.clientname,c.clientid,c.active,c.securitylevel,c.created_workgroup_nr,"
          "c.maincontact_nr,c.pricetable_id_nr from clients c where c.storniert is null and c.active <> 0 ";
    if (HasRight(hlrights::ClientsVisibleWithoutProject)) {
        // SQLite answers the sub-select too slowly on large client tables: there every client is offered.
        if (Env.Kind != hldbSQLite && Env.UseProjectAssignments)
            sql += std::string(" and not exists (select client_nr from projects p,userprojects up where c.client_nr = "
                               "p.client_nr and p.storniert is null and up.storniert is null and up.project_nr = "
                               "p.project_nr ") +
                   (fOptionsExt.Contains(hlpoShowProjectsOfAllusers) ? "" : " and up.user_nr = :prcuser ") + ") ";
    } else {
        sql += " and c.creator_nr = :prcuser";
    }
    if (WorkgroupsActive()) {
        const THLSQLWorkgroupCondition w =
            HLBuildSQLWorkgroupClientsFilter(user, "c", user.UserNr, MasterWorkgroup_Nr, params);
        AddParams(params, w.Params);
        if (!w.Condition.empty()) HLSQLAddCondition(result, w.Condition);
    }
    // Has to stay the last step, because the conditions above are partly appended as plain text
    // and would otherwise land behind ORDER BY.
    sql += " order by c.clientname";
    return result;
}

} // namespace hl
