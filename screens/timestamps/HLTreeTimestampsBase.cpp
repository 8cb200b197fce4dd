/*
 * Holds the settings of a time-entry list and turns them into one SQL statement: BuildSQL joins
 * the tables the grouping needs, sets the order from GetSQLSortOrder and then adds a condition for
 * each filter, master and right that applies. Rights, modules and the user are taken from
 * Env.Context. ReadUserparams and WriteUserparams keep the settings in an ini section under
 * matching keys. The table kHeaderColumns links each header index to the data it shows, and the
 * money check for columns relies on it. BuildSQL also changes the model, because it renews the
 * dates of relative filters such as today.
 */
#include "screens/timestamps/HLTreeTimestampsBase.h"

#include "core/HLFuncsDurationTexts.h"
#include "core/HLFuncsEnumTexts.h"
#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsTables.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLFuncsWorkgroupFilters.h"
#include "model/HLObjectsClients.h"
#include "model/HLObjectsProjects.h"
#include "model/HLObjectsTimestamps.h"
#include "screens/timestamps/HLTimestampsCells.h"

#include <algorithm>
#include <initializer_list>
#include <sstream>
#include <utility>

namespace hl {

namespace {

// What each header column shows: the column of ColumnsAvailable it stands for and the members of the entry (and of
// its project and user, whose rates and flat rate an entry may take).
constexpr auto kEntry = &THLTimestampData::TypeInfo;
constexpr auto kProject = &THLProjectData::TypeInfo;
constexpr auto kUser = &THLUserData::TypeInfo;
constexpr THLShownMember kDate[] = {{kEntry, "itemdate"}, {kEntry, "FromTime"}, {kEntry, "TillTime"}};
constexpr THLShownMember kPause[] = {{kEntry, "minutespause"}};
constexpr THLShownMember kMinutes[] = {{kEntry, "minutesneeded"}};
// Lists the user's internal rate as well, since the column may be computed from it. HLShowsMoney
// judges a column by these members, so a price source left out here would not count in that check.
constexpr THLShownMember kPriceIntern[] = {
    {kEntry, "ba_totalprice_intern"}, {kEntry, "ba_priceperunit_intern"}, {kUser, "priceperbillingunitinternal"}};
constexpr THLShownMember kPriceExtern[] = {{kEntry, "ba_totalprice_extern"},
                                           {kEntry, "ba_priceperunit_extern"},
                                           {kProject, "priceperbillingunit"},
                                           {kProject, "flatrateprice"},
                                           {kUser, "priceperbillingunit"}};
constexpr THLShownMember kPricePerUnit[] = {
    {kEntry, "ba_priceperunit_extern"}, {kProject, "priceperbillingunit"}, {kUser, "priceperbillingunit"}};
constexpr THLShownMember kState[] = {{kEntry, "state"}};
constexpr THLShownMember kUsername[] = {{kEntry, "user_nr"}};
constexpr THLShownMember kProjectname[] = {{kEntry, "project_nr"}};
constexpr THLShownMember kTodo[] = {{kEntry, "todo_nr"}};
constexpr THLShownMember kBillingUnit[] = {{kEntry, "ba_billingunit_extern"}, {kProject, "billingunit"}};
constexpr THLShownMember kComment[] = {{kEntry, "comment"}};
constexpr THLShownMember kLocation[] = {{kEntry, "location"}};
constexpr THLShownMember kActivity[] = {{kEntry, "activity_nr"}};
constexpr THLShownMember kPricetable[] = {{kProject, "pricetable_id_nr"}};
constexpr THLShownMember kPricegroup[] = {{kEntry, "pricegroup_nr"}};
constexpr THLShownMember kProjectnumber[] = {{kProject, "projectnumber"}};
constexpr THLShownMember kLastChange[] = {{kEntry, "lastchange"}};
// Pairs the entry of ColumnsAvailable that FitColumnsToRights removes with the members by which
// the column is judged.
struct THeaderColumn {
    TqdHLTreeTimestampsColumn Available;
    THLShownMembers Shows;
};
// ColumnShows indexes this table with the header column, so the rows have to stand in the order of
// the tsc constants. The start/stop column shows no data and has an empty member list.
const THeaderColumn kHeaderColumns[] = {
    {hltsFrom, kDate},
    {hltsMinutesPause, kPause},
    {hltsMinutes, kMinutes},
    {hltsPriceIntern, kPriceIntern},
    {hltsPriceExtern, kPriceExtern},
    {hltsTimestampState, kState},
    {hltsUsername, kUsername},
    {hltsProjectname, kProjectname},
    {hltsTodoSubject, kTodo},
    {hltsPricePerUnitExtern, kPricePerUnit},
    {hltsBillingUnit, kBillingUnit},
    {hltsComment, kComment},
    {hltsLocation, kLocation},
    {hltsActivity, kActivity},
    {hltsPricetablename, kPricetable},
    {hltsPricegroupname, kPricegroup},
    {hltsProjectnumber, kProjectnumber},
    {hltsLastChange, kLastChange},
    {hltsActions, {}},
};
// Catches a missing or surplus row, but not two rows in the wrong order.
static_assert(std::size(kHeaderColumns) == tscActions + 1);

// Splits at semicolons. An empty list gives no parts, "a;b" gives two, and "a;" gives one, because
// getline returns nothing after a closing separator.
std::vector<std::string> SplitList(const std::string& list) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(list);
    while (std::getline(in, part, ';')) parts.push_back(part);
    return parts;
}

// Only a stored 1 counts as on. The settings read with "!= 0" further down differ in this: they
// also take a 2 as on.
bool ReadFlag(const TqdMemIniFile& store, const std::string& section, const char* key, bool fallback) {
    return store.ReadInteger(section, key, fallback ? 1 : 0) == 1;
}
void WriteFlag(TqdMemIniFile& store, const std::string& section, const char* key, bool value) {
    store.WriteString(section, key, value ? "1" : "0");
}
void WriteInt(TqdMemIniFile& store, const std::string& section, const char* key, std::int64_t value) {
    store.WriteString(section, key, std::to_string(value));
}
// Reads a date stored as a plain number, the form FormatDate writes.
TDateTime ReadDate(const TqdMemIniFile& store, const std::string& section, const char* key, TDateTime fallback) {
    const std::string text = store.ReadString(section, key, std::string());
    if (text.empty()) return fallback;
    // stod throws on text that is no number and on a value out of range; both end in the fallback,
    // so a damaged setting does not stop the loading.
    try {
        return std::stod(text);
    } catch (const std::exception&) {
        return fallback;
    }
}
std::string FormatDate(TDateTime value) {
    std::ostringstream out;
    // 17 digits bring a double back unchanged. The stream's default of 6 would turn 45000.125 into
    // 45000.1 and move the time by 36 minutes.
    out.precision(17);
    out << value;
    return out.str();
}

void SetOption(TqdHLTreeTimestampsOptionsExt& options, TqdHLTreeTimestampsOptionExt option, bool on) {
    if (on)
        options.Include(option);
    else
        options.Exclude(option);
}

} // namespace

std::vector<std::string> HLTimestampsGuidList(const std::string& list) {
    return HLSQLGuidList(list);
}

// These are the values before any settings are read. hltsActions is available, yet the column
// needs hltsCanStartStopProject too, which is not among the options here. hltsNachtrag has no
// column of its own in kHeaderColumns.
TqdHLTreeTimestampsBase::TqdHLTreeTimestampsBase()
    : ColumnsAvailable{hltsUsername, hltsFrom,           hltsMinutes,     hltsMinutesPause,       hltsNachtrag,
                       hltsComment,  hltsProjectname,    hltsPriceExtern, hltsPricePerUnitExtern, hltsBillingUnit,
                       hltsActivity, hltsPricegroupname, hltsActions},
      OptionsExt{hltsShowFooter,
                 hltsMultiline,
                 hltsShowFilterAccountMode,
                 hltsShowFilterBookingArchive,
                 hltsShowFilterDate,
                 hltsShowFilterProjecttype} {}

bool TqdHLTreeTimestampsBase::HasRight(const std::string& right) const {
    return HLContextHasRight(Env.Context, right);
}
// Without a context every module counts as active, so the model can also be used on its own.
bool TqdHLTreeTimestampsBase::ModuleActive(const char* module) const {
    return !Env.Context || Env.Context->Modules.Active(module);
}
const THLUserContext& TqdHLTreeTimestampsBase::User() const {
    return HLContextUser(Env.Context);
}

// Overwrites FilterDateFrom and FilterDateTill from the kind of filter. Whoever has a range of his
// own sets the two dates after this call, as ReadUserparams does for the user-defined kind.
void TqdHLTreeTimestampsBase::SetFilterDate(TqdHLTreeFilterDate value) {
    fFilterDate = value;
    HLGetFilterDateRange(value, FilterDateFrom, FilterDateTill);
}

// Grouping by user makes sense only when several users can appear: no user filter or one with two
// numbers or more. With a single number the user level is left out although GroupByUser is set.
bool TqdHLTreeTimestampsBase::CanGroupByUser() const {
    return GroupByUser && (FilterUser_Nr.empty() || SplitList(FilterUser_Nr).size() >= 2);
}

// Looks at the text, dates, project type and status. Masters and the filters for user, invoice,
// account mode and booking archive do not make the list count as filtered.
bool TqdHLTreeTimestampsBase::HasFilter() const {
    return !FilterText.empty() || FilterDateFrom > 0 || FilterDateTill > 0 || !FilterProjecttype_Nr.empty() ||
           FilterStatus != hlfstsAll || fFilterDate != hlfdDateAll;
}

// Clears the filters but leaves the masters, FilterProjectsSQL, the grouping and the record limit
// as they are. The result is always true.
bool TqdHLTreeTimestampsBase::ResetFilter() {
    FilterProjectname.clear();
    FilterText.clear();
    FilterUser_Nr.clear();
    FilterProjectitem_Nr.clear();
    FilterProjecttype_Nr.clear();
    FilterInvoice_Nr.clear();
    FilterStatus = hlfstsAll;
    // Goes through the setter so that the two dates change together with the kind.
    SetFilterDate(hlfdDateAll);
    FilterAccountMode = hlfamAll;
    FilterBookingArchive = hlfbaAll;
    return true;
}

std::string TqdHLTreeTimestampsBase::GetSQLSortOrder() const {
    std::string order;
    switch (GroupBy) {
    case hlgbtsProject:
        // Each name is followed by its number, so that two projects of the same name do not mix
        // their rows.
        order = "c.clientname, p.client_nr, pp.projectname, p.parent_project_nr, p.projectname, t.project_nr";
        break;
    case hlgbtsParentProject:
        order = "c.clientname, p.client_nr, pp.projectname, p.parent_project_nr";
        break;
    case hlgbtsComment:
        // Only the first 80 characters take part; comments that differ later on are ordered by
        // start time among each other.
        order = "{SUBSTRING(t.comment,1,80)}";
        break;
    case hlgbtsTodo:
        // On Access the order names the table column, on the other databases the alias given in
        // the select list of BuildSQL.
        order = "{id " + std::string(Env.Kind == hldbMSAccess ? "td.Text" : "todosubject") + "}, t.todo_nr";
        break;
    case hlgbtsLocation:
        order = "t.location";
        break;
    case hlgbtsInvoiceitem:
        order = "t.invoiceitem_nr";
        break;
    case hlgbtsProjectitem:
        order = "t.projectitem_nr";
        break;
    case hlgbtsClient:
        order = "c.clientname, p.client_nr";
        break;
    case hlgbtsActivity:
        order = "t.activity_nr";
        break;
    case hlgbtsPricegroup:
        order = "t.pricegroup_nr";
        break;
    case hlgbtsTimestampState:
        order = "t.state";
        break;
    case hlgbtsProjecttype:
        order = "pt.typename";
        break;
    // Also serves the groupings without a case of their own, such as day, week, month and year,
    // whose groups follow from the start time.
    default:
        order = "t.FromTime";
        break;
    }
    // The user goes in front of everything else and so becomes the outer level of the groups.
    if (CanGroupByUser()) order = "u.shortcut, t.user_nr, " + order;
    // The default order already has the start time, and the check keeps it from being listed
    // twice.
    if (order.find("t.FromTime") == std::string::npos) order += ", t.FromTime";
    return order + (SortDirection == 1 ? " desc" : " asc");
}

// An empty times_nr reads the whole list. With a number the same statement is narrowed to that
// entry and all filters still apply, so an entry that no longer fits them returns no row.
THLListSQL TqdHLTreeTimestampsBase::BuildSQL(const std::string& times_nr) {
    THLListSQL sql;
    std::string& s = sql.SQL;
    THLDBParams& params = sql.Params;
    int limit = LimitRecordCount;
    // Reduced data caps a larger limit at 1000 records: 5000 becomes 1000, while 500 stays.
    if (Env.ReducedData && limit > 999) limit = 1000;
    s = "SELECT ";
    // A limit below 1 writes no limit clause.
    if (limit >= 1) s += " {limit(" + std::to_string(limit) + ")} ";
    s += "t.FromTime, t.TillTime, t.MinutesNeeded, t.MinutesPause, t.manualentry, t.Storniert, t.Project_nr, "
         "p.Parent_Project_nr, t.state, "
         " t.TillTimeBeforeRounding,t.fulltimestampmode, t.todo_nr, "
         " t.User_nr, t.times_nr, t.comment, t.itemdate, t.lastchange, t.lastchangeby_nr, t.location, "
         "t.invoiceitem_nr,t.projectitem_nr,"
         "c.currency_lcid,"
         "t.activity_nr, "
         "t.timezonebias, t.timezonename, "
         "c.pricetable_id_nr as client_pricetable_id_nr,p.pricetable_id_nr as project_pricetable_id_nr,"
         "pp.pricetable_id_nr as parentproject_pricetable_id_nr,t.pricegroup_nr, "
         "t.bookingarchive_nr, "
         "t.ba_totalprice_extern, t.ba_totalprice_intern, t.ba_currency_lcid_extern, t.ba_priceperunit_intern, "
         "t.ba_priceperunit_extern, t.ba_billingunit_extern, t.ba_billingunit_intern,";
    // The same columns in every grouping: those of a table the grouping does not join are null.
    const auto joined = [&s](bool join, std::initializer_list<std::pair<const char*, const char*>> columns) {
        for (const auto& [column, name] : columns)
            s += (join ? std::string(column) : std::string("{fn CONVERT(null, CHAR)}")) + " as " + name + ",";
    };
    // The aliases pi, ii and i exist only if the tables are joined, so these conditions have to
    // match those at the FROM and WHERE parts below.
    joined(GroupBy == hlgbtsProjectitem, {{"pi.projectitemname", "projectitemname"}});
    joined(GroupBy == hlgbtsInvoiceitem, {{"ii.invoice_nr", "invoice_nr"},
                                          {"ii.itemtext", "invoiceitemtext"},
                                          {"ii.itemdate", "invoiceitemdate"},
                                          {"i.invoicename", "invoicename"},
                                          {"i.invoicedate", "invoicedate"},
                                          {"i.invoicenumber", "invoicenumber"}});
    s += " p.ProjectName,pp.ProjectName as mainprojectname, pt.icon, pt.typename as projecttypename, "
         "pt.projecttype_nr, "
         " u.firstname,u.lastname,u.persnr, u.nickname,u.title,"
         " p.projectnumber, pp.projectnumber as mainprojectnumber, c.clientid, c.clientname, c.client_nr, "
         " p.color as project_color, c.color as client_color, "
         " u.PricePerBillingUnitInternal as PricePerBillingUnitInternalUser, u.PricePerBillingUnit as "
         "PricePerBillingUnitUser, u.BillingUnit as BillingUnitUser,   "
         " p.PricePerBillingUnit as PricePerBillingUnit, p.BillingUnit as BillingUnit,  "
         " pp.PricePerBillingUnit as PricePerBillingUnitMP, pp.BillingUnit as BillingUnitMP, "
         " p.state as projectstate, p.accountmode, p.GetPriceFrom, pp.GetPriceFrom as "
         "GetPriceFromMP,p.Flatrateprice,pp.flatrateprice as FlatratepriceMP ";
    s += ",p.archived, td.Text as todosubject,td.todonumber  ";
    // projects is read twice: p is the entry's project and pp the parent of that project. The same
    // holds for every grouping, so later conditions can rely on the aliases t, u, p, pp, pt, c and
    // td.
    s += " FROM times t, users u, projects p, projects pp, projecttypes pt, clients c ,todo td";
    if (GroupBy == hlgbtsProjectitem) s += ",projectitems pi";
    if (GroupBy == hlgbtsInvoiceitem) s += ",invoiceitems ii, invoices i";
    s += " WHERE t.user_nr = u.user_nr  AND t.todo_nr = td.todo_nr ";
    if (GroupBy == hlgbtsProjectitem) s += " AND t.projectitem_nr = pi.projectitem_nr ";
    if (GroupBy == hlgbtsInvoiceitem)
        s += " AND t.invoiceitem_nr = ii.invoiceitem_nr and ii.invoice_nr = i.invoice_nr ";
    s += " AND p.projecttype_nr = pt.projecttype_nr  AND p.client_nr = c.client_nr "
         " AND t.project_nr = p.project_nr and p.parent_project_nr = pp.project_nr and t.storniert is null and "
         "p.storniert is null";
    // The order is put in before the filters, so HLSQLAddCondition below is given a statement that
    // already has its ORDER BY.
    s = SQLSetOrderBy(s, GetSQLSortOrder());

    switch (FilterStatus) {
    case hlfstsNotAccountable:
        // The entry's own state or its project's account mode is enough. The bare "or" depends on
        // HLSQLAddCondition keeping the condition together as one unit; without that it would
        // loosen the joins.
        HLSQLAddCondition(sql, "t.state = 1 or p.accountmode = 0");
        break;
    case hlfstsNotAccounted:
        // A null state counts like 0. An entry with state 0 in a project of account mode 0 is not
        // found here but under hlfstsNotAccountable.
        HLSQLAddCondition(sql, "(t.state = 0 or t.state is null) and p.accountmode = 2");
        break;
    case hlfstsAccounted:
        HLSQLAddCondition(sql, "t.state = 2 and p.accountmode = 2");
        break;
    default:
        break;
    }
    HLSQLAddCondition(sql, HLSQLAccountmodeCondition(FilterAccountMode));
    HLSQLAddCondition(sql, HLSQLBookingArchiveCondition(FilterBookingArchive));

    HLSQLAddCondition(sql, HLSQLGuidListCondition("p.projecttype_nr", FilterProjecttype_Nr, "tsptype", params, true));

    // Tells whether the list of chosen projects went into the statement. If it did, it takes the
    // place of the client, parent and project masters.
    bool projectListApplied = false;
    // With FilterProjectsSQL set the project list is skipped; the masters then apply, and the
    // sub-query is added at the end.
    if (FilterProjectsSQL.empty()) {
        // True when no master restricts the projects, or when the project master is to be ignored.
        const bool noMaster =
            (MasterProject_Nr.empty() && MasterParent_Project_Nr.empty() && MasterClient_Nr.empty()) ||
            IgnoreMaster.Contains(hlimProject);
        projectListApplied =
            HLAddProjectFilterToSQL(sql, FilterProjectGUIDS, noMaster, Env.Kind, Env.MaxFilterProjects, "tspfilter");
    }
    if (!projectListApplied) {
        if (!HLCheckGuidEmpty(MasterClient_Nr) && !IgnoreMaster.Contains(hlimClient))
            HLSQLAddCondition(sql, HLSQLGuidListCondition("p.client_nr", MasterClient_Nr, "tsclient", params));
        // hlimProject switches off this master and the project master below, while the client has
        // its own flag.
        if (!MasterParent_Project_Nr.empty() && !IgnoreMaster.Contains(hlimProject)) {
            params.Add("tsmainproject", Variant(MasterParent_Project_Nr));
            HLSQLAddCondition(sql, "p.parent_project_nr = :tsmainproject");
        }
        if (!MasterProject_Nr.empty() && !IgnoreMaster.Contains(hlimProject)) {
            params.Add("tsproject", Variant(MasterProject_Nr));
            // Takes the project's own entries and those of the projects directly below it; the one
            // named parameter serves both places.
            HLSQLAddCondition(sql, "p.parent_project_nr = :tsproject or p.project_nr = :tsproject");
        }
    }

    const THLUserContext& user = User();
    // Administrators see every level. For others the project, its parent and the client all have
    // to pass: with level 3 a project of level 2 or without a level is shown, but not if its
    // client has level 4.
    if (!HLIsAdminUser(user)) {
        const std::string level = std::to_string(user.Securitylevel);
        HLSQLAddCondition(sql, "(p.securitylevel <= " + level + " or p.securitylevel is null) ");
        HLSQLAddCondition(sql, "(pp.securitylevel <= " + level + " or pp.securitylevel is null) ");
        HLSQLAddCondition(sql, "(c.securitylevel <= " + level + " or c.securitylevel is null) ");
    }
    // Receives and returns the whole statement, unlike the calls that add a single condition. It
    // is also told whether an invoice is filtered.
    s = HLBuildSQLTimestampVisibilityFilter(user, s, Visibilitymode, "u", "p", MasterWorkgroup_Nr,
                                            !FilterInvoice_Nr.empty(), params);

    // The user filter counts only for someone who holds at least one right to see the times of
    // others. For an invoice it is left out, so the entries of all its users can appear.
    if (FilterInvoice_Nr.empty() &&
        (HasRight(hlrights::SeeTimesOfCompany) || HasRight(hlrights::SeeTimesOfAssignedWorkgroups) ||
         HasRight(hlrights::ProjectLeaderSeesTimesOfStaff) || HasRight(hlrights::WorkgroupLeaderSeesTimesOfStaff) ||
         HasRight(hlrights::WorkgroupLeaderSeesTimesOfProjects)))
        HLSQLAddCondition(sql, HLSQLGuidListCondition("t.user_nr", FilterUser_Nr, "tsuser", params));

    switch (fFilterDate) {
    case hlfdDateToday:
    case hlfdDateYesterday:
    case hlfdDateThisWeek:
    case hlfdDateLastWeek:
    case hlfdDateThisMonth:
    case hlfdDateLastMonth:
    case hlfdDateThisYear:
    case hlfdDateLastYear:
        // Relative filters are worked out again for every statement, so a list on "today" that
        // stays open past midnight moves to the new day. The other kinds keep the dates they have.
        HLGetFilterDateRange(fFilterDate, FilterDateFrom, FilterDateTill);
        break;
    default:
        break;
    }
    // A particular booking archive is shown in full, so the date range is left out then.
    if (FilterBookingArchive_Nr.empty()) {
        if (FilterDateFrom != 0) {
            params.SetDateTime("tsdatefrom", DateOf(FilterDateFrom));
            HLSQLAddCondition(sql, "t.FromTime >= :tsdatefrom");
        }
        if (FilterDateTill != 0) {
            // The end date is inclusive: the day after is used with "less than", so an end of 31
            // March still finds an entry that starts that day at 23:30.
            params.SetDateTime("tsdatetill", DateOf(FilterDateTill) + 1);
            HLSQLAddCondition(sql, "t.FromTime < :tsdatetill");
        }
    }
    if (!FilterProjectname.empty()) {
        // Wildcards on both sides find the text anywhere in the project name.
        params.Add("tsprojectname", Variant("%" + FilterProjectname + "%"));
        HLSQLAddCondition(sql, "{fn UCASE(p.projectname)} LIKE {fn UCASE(:tsprojectname)}");
    }
    // Both sides upper-cased, so that the search ignores case on every database kind.
    s = HLBuildSQLSearchFilter(nullptr, FilterText, s, "{fn UCASE(t.comment)} LIKE {fn UCASE({s %%%s%%})}", params);
    // exists instead of a join keeps an entry from appearing twice if its user has more than one
    // row in the workgroup.
    if (!MasterWorkgroup_Nr.empty()) {
        params.Add("tsworkgroup", Variant(MasterWorkgroup_Nr));
        HLSQLAddCondition(sql, "exists (select wu.user_nr from workgroupusers wu where wu.user_nr = t.user_nr and "
                               "wu.workgroup_nr = :tsworkgroup and wu.storniert is null)");
    }
    if (!MasterTodo_Nr.empty()) {
        params.Add("tstodo", Variant(MasterTodo_Nr));
        HLSQLAddCondition(sql, "t.todo_nr = :tstodo");
    }
    if (!FilterBookingArchive_Nr.empty()) {
        params.Add("tsbookingarchive", Variant(FilterBookingArchive_Nr));
        HLSQLAddCondition(sql, "t.bookingarchive_nr = :tsbookingarchive");
    }
    if (!FilterInvoice_Nr.empty()) {
        params.Add("tsinvoice", Variant(FilterInvoice_Nr));
        // invoiceitems is joined only when grouping by invoice item, so the filter brings its own
        // sub-query, under the alias fi to keep it apart from ii.
        HLSQLAddCondition(sql, "exists (select fi.invoiceitem_nr from invoiceitems fi where fi.invoiceitem_nr = "
                               "t.invoiceitem_nr and fi.invoice_nr = :tsinvoice and fi.storniert is null)");
    }
    if (!FilterProjectitem_Nr.empty()) {
        params.Add("tsprojectitem", Variant(FilterProjectitem_Nr));
        HLSQLAddCondition(sql, "t.projectitem_nr = :tsprojectitem");
    }
    // Three cases: with the option only archived projects are shown; without it and without any
    // booking archive filter they are hidden; with such a filter both kinds are shown.
    if (OptionsExt.Contains(hltsShowArchivedProjectsOnly))
        HLSQLAddCondition(sql, "p.archived is not null ");
    else if (FilterBookingArchive_Nr.empty() && FilterBookingArchive == hlfbaAll)
        HLSQLAddCondition(sql, "p.archived is null ");
    if (!times_nr.empty()) {
        params.Add("tstimes_nr", Variant(times_nr));
        HLSQLAddCondition(sql, "t.times_nr = :tstimes_nr");
    }
    if (!FilterProjectsSQL.empty()) {
        // Removes the sub-query's order and cuts its fields to p.project_nr, because "in" accepts
        // one column. The statement given has to use the alias p for projects, which inside the
        // brackets hides the outer p. Only its text is taken over, without parameters.
        const std::string sub = SQLSetSelectFields(SQLSetOrderBy(FilterProjectsSQL, std::string()), "p.project_nr");
        HLSQLAddCondition(sql, "p.project_nr in (" + sub + ")");
    }
    return sql;
}

// Missing keys fall back to the defaults given here, which may differ from the constructor's:
// without a stored ShowMultiLine the option hltsMultiline is switched off.
void TqdHLTreeTimestampsBase::ReadUserparams(const TqdMemIniFile& store, const std::string& section) {
    ChartMode = static_cast<int>(store.ReadInteger(section, "ChartMode", 2));
    ChartShowLegend = store.ReadInteger(section, "ShowChartLegend", 1) != 0;
    ChartShow3D = store.ReadInteger(section, "ShowChart3D", 1) != 0;
    LimitRecordCount = static_cast<int>(store.ReadInteger(section, "FilterRecordLimit", 0));
    // Read only when the list offers this filter; otherwise the value the window set stays in
    // force, as with account mode and project type below.
    if (OptionsExt.Contains(hltsShowFilterBookingArchive)) {
        FilterBookingArchive = static_cast<TFilterBookingArchive>(std::clamp<std::int64_t>(
            store.ReadInteger(section, "FilterBookingArchive", 0), 0, hlfbaOnlyWhenNotArchived));
        FilterBookingArchive_Nr = store.ReadString(section, "FilterBookingArchive_Nr", std::string());
    }
    if (OptionsExt.Contains(hltsShowFilterAccountMode))
        FilterAccountMode = static_cast<TFilterAccountmodes>(std::clamp<std::int64_t>(
            store.ReadInteger(section, "FilterAccountMode", 0), 0, hlfamInternalOnlyAndInternalExternal));
    MarkFullEntry = store.ReadInteger(section, "MarkFullEntry", 0) != 0;
    // Stored numbers are limited before the cast, so the enum stays within its range: -1 becomes
    // the first value and 99 the last one. The other enums are read the same way.
    RoundMode = static_cast<THLRoundTimestampMode>(
        std::clamp<std::int64_t>(store.ReadInteger(section, "RoundMode", 0), 0, rtsmPriceExtern));
    FilterStatus = static_cast<TqdHLTreeTimestampsFilterStatus>(
        std::clamp<std::int64_t>(store.ReadInteger(section, "FilterStatus", 0), 0, hlfstsAccounted));
    // Sets the dates as well, so it has to run before the user-defined range is read further down.
    // Without a stored value the list starts with this month.
    SetFilterDate(static_cast<TqdHLTreeFilterDate>(
        std::clamp<std::int64_t>(store.ReadInteger(section, "FilterDate", hlfdDateThisMonth), 0, hlfdDateUserdefined)));
    FilterText = store.ReadString(section, "FilterText", std::string());
    FilterShowAllProjects = store.ReadInteger(section, "FilterShowAllProjects", 0) != 0;
    if (OptionsExt.Contains(hltsShowFilterProjecttype))
        FilterProjecttype_Nr = store.ReadString(section, "FilterProjecttype_Nr", std::string());
    // The upper limit also protects GroupByText, which uses GroupBy as an array index.
    GroupBy = static_cast<TqdHLTreeTimestampsGroupBy>(
        std::clamp<std::int64_t>(store.ReadInteger(section, "GroupBy", 0), 0, kHLTimestampsGroupByLast));
    GroupByUser = store.ReadInteger(section, "GroupByUser", 0) != 0;
    SetOption(OptionsExt, hltsShowDateOnly, store.ReadInteger(section, "ShowDateOnly", 0) != 0);
    SetOption(OptionsExt, hltsMultiline, store.ReadInteger(section, "ShowMultiLine", 0) != 0);
    // Stored dates count only for the user-defined kind. The other kinds keep the range that
    // SetFilterDate has just worked out.
    if (fFilterDate == hlfdDateUserdefined) {
        FilterDateFrom = ReadDate(store, section, "FilterDateFrom", FilterDateFrom);
        FilterDateTill = ReadDate(store, section, "FilterDateTill", FilterDateTill);
    }
    SetOption(OptionsExt, hltsOptionDisplayTimesDecimal, ReadFlag(store, section, "DisplayTimesInDecimal", true));
    SetOption(OptionsExt, hltsOptionShowClientNumbers, ReadFlag(store, section, "ShowClientNumbers", true));
    SetOption(OptionsExt, hltsOptionShowProjectNumbers, ReadFlag(store, section, "ShowProjectNumbers", true));
    SetOption(OptionsExt, hltsOptionShowPersNumbers, ReadFlag(store, section, "ShowPersnumber", false));
    SetOption(OptionsExt, hltsOptionShowCalendar, ReadFlag(store, section, "ShowCalendar", false));
    // Comes last because it depends on the options, and takes out columns the user may not see.
    FitColumnsToRights();
}

// Every key written here has its counterpart in ReadUserparams; a new setting belongs in both.
void TqdHLTreeTimestampsBase::WriteUserparams(TqdMemIniFile& store, const std::string& section) const {
    WriteInt(store, section, "ChartMode", ChartMode);
    WriteFlag(store, section, "ShowChartLegend", ChartShowLegend);
    WriteFlag(store, section, "ShowChart3D", ChartShow3D);
    WriteInt(store, section, "FilterRecordLimit", LimitRecordCount);
    WriteInt(store, section, "FilterBookingArchive", FilterBookingArchive);
    store.WriteString(section, "FilterBookingArchive_Nr", FilterBookingArchive_Nr);
    WriteInt(store, section, "FilterAccountMode", FilterAccountMode);
    WriteFlag(store, section, "MarkFullEntry", MarkFullEntry);
    WriteInt(store, section, "RoundMode", RoundMode);
    WriteInt(store, section, "FilterStatus", FilterStatus);
    WriteInt(store, section, "FilterDate", fFilterDate);
    store.WriteString(section, "FilterText", FilterText);
    WriteFlag(store, section, "FilterShowAllProjects", FilterShowAllProjects);
    // Without the project type filter the key is not touched, so a value stored earlier remains.
    if (OptionsExt.Contains(hltsShowFilterProjecttype))
        store.WriteString(section, "FilterProjecttype_Nr", FilterProjecttype_Nr);
    WriteInt(store, section, "GroupBy", GroupBy);
    WriteFlag(store, section, "GroupByUser", GroupByUser);
    WriteFlag(store, section, "ShowDateOnly", OptionsExt.Contains(hltsShowDateOnly));
    WriteFlag(store, section, "ShowMultiLine", OptionsExt.Contains(hltsMultiline));
    // For relative filters 0 is stored instead of the dates, since the range is worked out again
    // from the kind.
    const bool userdefined = fFilterDate == hlfdDateUserdefined;
    store.WriteString(section, "FilterDateFrom", FormatDate(userdefined ? FilterDateFrom : 0));
    store.WriteString(section, "FilterDateTill", FormatDate(userdefined ? FilterDateTill : 0));
    WriteFlag(store, section, "DisplayTimesInDecimal", OptionsExt.Contains(hltsOptionDisplayTimesDecimal));
    WriteFlag(store, section, "ShowClientNumbers", OptionsExt.Contains(hltsOptionShowClientNumbers));
    WriteFlag(store, section, "ShowProjectNumbers", OptionsExt.Contains(hltsOptionShowProjectNumbers));
    WriteFlag(store, section, "ShowPersnumber", OptionsExt.Contains(hltsOptionShowPersNumbers));
    WriteFlag(store, section, "ShowCalendar", OptionsExt.Contains(hltsOptionShowCalendar));
}

// An index outside the header gives an empty list and not an access beyond the table.
THLShownMembers TqdHLTreeTimestampsBase::ColumnShows(int column) {
    return column >= 0 && column <= tscActions ? kHeaderColumns[column].Shows : THLShownMembers();
}

// Decides by rights, modules and options alone, without asking ColumnsAvailable;
// HLTimestampsDeclareColumns forbids the columns refused here.
bool TqdHLTreeTimestampsBase::ColumnMayShow(int column) const {
    // The money check comes first and covers all price columns through kHeaderColumns, so the
    // switch needs no cases for them.
    if (HLShowsMoney(ColumnShows(column)) && !HasRight(hlrights::PricesVisible)) return false;
    switch (column) {
    case tscTodo:
        return ModuleActive("Todos") && HasRight(hlrights::ViewTodos);
    case tscPricegroup:
    case tscPricetable:
        return ModuleActive("Pricetables") && HasRight(hlrights::ViewPricetables);
    case tscActivity:
        return HasRight(hlrights::ViewActivities);
    case tscActions:
        // The option and one of the two start rights are needed; either right will do.
        return OptionsExt.Contains(hltsCanStartStopProject) &&
               (HasRight(hlrights::StartProjects) || HasRight(hlrights::StartTodos));
    default:
        return true;
    }
}

// Only removes columns from ColumnsAvailable. If a right or module is added later, the column does
// not come back by itself. The rights to see price tables and activities are not looked at here
// but in ColumnMayShow.
void TqdHLTreeTimestampsBase::FitColumnsToRights() {
    if (!HasRight(hlrights::PricesVisible))
        for (const THeaderColumn& column : kHeaderColumns)
            if (HLShowsMoney(column.Shows)) ColumnsAvailable.Exclude(column.Available);
    if (!ModuleActive("Todos") || !HasRight(hlrights::ViewTodos)) ColumnsAvailable.Exclude(hltsTodoSubject);
    if ((!HasRight(hlrights::StartProjects) && !HasRight(hlrights::StartTodos)) ||
        !OptionsExt.Contains(hltsCanStartStopProject))
        ColumnsAvailable.Exclude(hltsActions);
    if (!ModuleActive("Pricetables"))
        for (auto c : {hltsPricegroupname, hltsPricetablename}) ColumnsAvailable.Exclude(c);
}

std::string TqdHLTreeTimestampsBase::FilterStatusText() const {
    switch (FilterStatus) {
    case hlfstsNotAccountable:
        return "Nicht zu verrechnen";
    case hlfstsNotAccounted:
        return "Noch nicht verrechnet";
    case hlfstsAccounted:
        return "Bereits verrechnet";
    default:
        return std::string();
    }
}
std::string TqdHLTreeTimestampsBase::FilterDateText() const {
    return HLGetFilterDateText(fFilterDate, FilterDateFrom, FilterDateTill);
}
std::string TqdHLTreeTimestampsBase::FilterAccountmodeText() const {
    return FilterAccountMode == hlfamAll ? std::string() : HLGetFilterAccountmodeText(FilterAccountMode);
}
// Joins the parts that are not empty, each in brackets: a status filter alone gives "[Bereits
// verrechnet]". Trim removes the blank in front of the first one.
std::string TqdHLTreeTimestampsBase::FilterTextSimple() const {
    std::string text;
    for (const std::string& part : {FilterDateText(), FilterStatusText(), FilterAccountmodeText()})
        if (!part.empty()) text += " [" + part + "]";
    return Trim(text);
}

std::string TqdHLTreeTimestampsBase::GroupByText() const {
    // The names stand in the order of the grouping enum and are read by its value. A new grouping
    // needs its name at the same place, or the access runs past the end.
    static const char* const names[] = {"",          "Projekt",   "Hauptprojekt", "Tag",
                                        "Woche",     "Monat",     "Jahr",         "Kommentar",
                                        "Aufgabe",   "Ort",       "Rechnung",     "Projektleistung",
                                        "Kunde",     "Tätigkeit", "Preisgruppe",  "Zeitstempelstatus",
                                        "Projekttyp"};
    const std::string name = names[GroupBy];
    if (!GroupByUser) return name;
    // The user is named as the outer level: "Bearbeiter/Projekt", or just "Bearbeiter" without a
    // further grouping.
    return name.empty() ? "Bearbeiter" : "Bearbeiter/" + name;
}

} // namespace hl
