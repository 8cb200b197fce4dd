// The rows of the sums list: each row of the query (one time entry) finds or makes its group node, an optional
// project-type node and the summed row of its key, and adds its minutes and prices; the group sums follow.
#include "screens/reports/HLRPSumsList.h"

#include "core/HLDateTime.h"
#include "core/HLFuncsDurationTexts.h"
#include "core/HLFuncsEnumTexts.h"
#include "core/HLFuncsPassword.h"
#include "core/datefuncCalendar.h"
#include "core/qdFuncsText.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreDataSet.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsLookups.h"
#include "screens/reports/HLRPRows.h"
#include "screens/timestamps/HLTimestampsPrices.h"
#include "screens/timestamps/HLTimestampsRows.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace hl {

namespace {

// Shared by the client group's heading, the client row's text and the client name of each summed
// row, so that all three read alike.
constexpr const char* kWithoutClient = "< ohne Kunde >";

// The columns of the keys: of the summed row by the sum-up mode, of what a grouping adds to it, and of the group;
// the other modes' keys are worked out from the row.
constexpr THLReportModeColumn kSumUpKeys[] = {
    {hlsurpClient, "client_nr"},     {hlsurpMainProject, "parent_project_nr"},
    {hlsurpProject, "project_nr"},   {hlsurpProjecttype, "projecttype_nr"},
    {hlsurpUser, "user_nr"},         {hlsurpWorkgroup, "created_workgroup_nr"},
    {hlsurpActivity, "activity_nr"}, {hlsurpPricegroup, "pricegroup_nr"},
    {hlsurpLocation, "location"}};
// Appended to a summed row's key, so that the same item under two groups stays two rows. Summed by
// user and grouped by client, one user working for two clients gets two keys that differ only in
// the client_nr at the end. Groupings that need more than a plain column are handled in RowKey.
constexpr THLReportModeColumn kGroupKeyParts[] = {
    {hlgbrpClient, "client_nr"},     {hlgbrpMainProject, "parent_project_nr"},
    {hlgbrpProject, "project_nr"},   {hlgbrpWorkgroup, "created_workgroup_nr"},
    {hlgbrpActivity, "activity_nr"}, {hlgbrpPricegroup, "pricegroup_nr"}};
// Activity and price group are absent here, although they are in the table above: GroupKey passes
// their values through HLReportKeyOrEmptyGuid first.
constexpr THLReportModeColumn kGroupKeys[] = {{hlgbrpClient, "client_nr"},
                                              {hlgbrpMainProject, "parent_project_nr"},
                                              {hlgbrpProject, "project_nr"},
                                              {hlgbrpTodo, "todo_nr"},
                                              {hlgbrpWorkgroup, "created_workgroup_nr"}};

// The result is cut at 159 characters. The values go straight to snprintf, so their types must
// match the format exactly; a std::string can't be passed.
std::string Fmt(const char* format, auto... values) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}

// The Monday of the ISO week of the date.
TDateTime WeekStart(TDateTime date) {
    // Cuts off the time of day, so that entries at 08:00 and 17:00 lead to the same Monday.
    const double day = std::floor(date);
    // ISO days count from 1 for Monday: a Monday loses 0 days, a Wednesday (3) loses 2.
    return day - (GetISODayOfWeek(day) - 1);
}
// "<ISO week>/<year of the week's Monday>".
std::string WeekText(TDateTime date) {
    return Fmt("%d/%d", CalcISOWeekNumber(date), YearOfDate(WeekStart(date)));
}

// Depends on the order of the enum: a new group type must stand between these two values to be
// found again. Project-type nodes are excluded separately by the group search in AddItem.
bool IsGroupType(int type) {
    return type >= ntrpMasterGroup && type <= ntrpPricegroup;
}

TColor ColorOf(const THLColumnMap& columns, THLDataSet& row, const char* name) {
    return static_cast<TColor>(columns.Integer(row, name));
}

// n counts from 1, as the column names do; the arrays in the records count from 0.
std::string UserField(const THLColumnMap& columns, THLDataSet& row, int n) {
    return columns.Text(row, "userdefined" + std::to_string(n));
}

} // namespace

const std::vector<THLReadColumn>& HLSumsListRowColumns() {
    using namespace readtypes;
    // Built on the first call and reused, because AddItem asks for the list with every row of the
    // query. It adds the sums list's own columns to those that HLReportRowColumns contributes.
    static const std::vector<THLReadColumn> columns = HLReportRowColumns(
        {
            {"todo_nr", S},
            {"todosubject", S},
            {"todonumber", I},
            {"itemdate", D},
            {"tilltime", D},
            {"user_nr", S},
            {"username", S},
            {"location", S},
            {"times_nr", S},
            {"client_pricetable_id_nr", S},
            {"parentproject_pricetable_id_nr", S},
            {"ba_priceperunit_intern", C},
            {"ba_priceperunit_extern", C},
            {"ba_billingunit_extern", I},
            {"ba_billingunit_intern", I},
        },
        kHLReportUserFieldColumns);
    return columns;
}

TReportItemRec* HLReportItemRecOf(THLTreeNode* node) {
    return HLReportRecOf<TReportItemRec>(node);
}
const TReportItemRec* HLReportItemRecOf(const THLTreeNode* node) {
    return HLReportRecOf<TReportItemRec>(node);
}

std::string HLSumsListWorkgroupName(const THLSumsListEnvironment& env, const std::string& workgroupNr) {
    // Without system settings the pointer is null and the lookup is created as if the workgroup
    // module were off.
    const TSysConfiguration* sys = HLContextSystemSettings(env.Context);
    return HLWorkgroupnameLookup(sys && sys->ModuleActiveWorkgroups, HLContextConnection(env.Context))(workgroupNr);
}

THLTimestampRowServices HLSumsListRowServices(const THLSumsListEnvironment& env) {
    return THLTimestampRowServices(env.Context.get(), nullptr);
}

// The lookups for activities, price-group names and table rates come from the factory in the
// list's environment once per builder and then serve every row.
THLSumsListBuilder::THLSumsListBuilder(TqdHLTreeReporting& list, THLTreeNodes& nodes)
    : fList(list), fNodes(nodes), fRows(list.Env.Rows(list.Env)) {}

THLTreeNode* THLSumsListBuilder::NewNode(THLTreeNode* parent, TReportItemNodeType type, int image) {
    // A null parent means the top level of the tree.
    THLTreeNode* node = (parent ? parent : &fNodes.Root())->Add({});
    node->Kind = type;
    node->ImageIndex = image;
    TReportItemRec rec;
    rec.node = node;
    rec.Nodetype = type;
    rec.nodeimageindex = image;
    // Starts as true because a row or group without entries has no conflicting currency; the
    // currency checks can then turn it off.
    rec.issamecurrency = true;
    // The filled record is assigned to the node as the last step, so callers must fetch it again
    // through HLReportItemRecOf to change it.
    node->Record = rec;
    return node;
}

// The project path with the parts the caller keeps; numbers and the client id by the options.
std::string THLSumsListBuilder::ProjectPath(THLDataSet& row, bool client, bool mainProject, bool project) const {
    const bool numbers = fList.OptionsExt.Contains(hloerpShowProjectNumbers);
    // An id of 0 stands for "show no client number".
    const int clientid = fList.OptionsExt.Contains(hloerpShowClientNumbers) ? fColumns.Integer(row, "clientid") : 0;
    const std::string clientname = client ? fColumns.Text(row, "clientname") : std::string();
    const std::string main = mainProject ? fColumns.Text(row, "mainprojectname") : std::string();
    const std::string mainNumber = mainProject && numbers ? fColumns.Text(row, "mainprojectnumber") : std::string();
    // Without the project part, the main project moves into the project's position together with
    // its number, and the main project's own position stays empty. Otherwise the main project
    // would appear as the parent of a nameless project.
    if (!project) return HLBuildProjectname(clientname, std::string(), main, mainNumber, clientid, "", "", "");
    return HLBuildProjectname(clientname, main, fColumns.Text(row, "projectname"),
                              numbers ? fColumns.Text(row, "projectnumber") : std::string(), clientid, mainNumber, "",
                              "");
}

// The task text: "< ohne Aufgabe >" without a task, else "[number] " and the subject cut to 80 characters.
std::string THLSumsListBuilder::TodoText(THLDataSet& row) const {
    if (HLCheckGuidEmpty(fColumns.Text(row, "todo_nr"))) return "< ohne Aufgabe >";
    // The helper for client names is used here with the task's subject and number, since the form
    // with the number in front is the same.
    return HLBuildClientnameIdFirst(TruncateText(fColumns.Text(row, "todosubject"), 80),
                                    fColumns.Integer(row, "todonumber"));
}

// Two entries are added up in one row exactly when their keys are equal, so whatever must stay
// apart has to be in the key. It is built from the sum-up value, the currency, optionally the
// rate, and the value of the grouping. For sums by month, grouped by client, an entry of March
// 2024 gives "202403", the currency text and the client_nr, separated by spaces. The price must
// have been calculated before, because its currency and rate are part of the key.
std::string THLSumsListBuilder::RowKey(THLDataSet& row, const TTimestampRec& price) const {
    const TqdHLTreeReportingGroupBy groupBy = fList.Query.GroupBy;
    const TDateTime date = fColumns.DateTime(row, "itemdate");
    std::string key;
    // No column is returned for modes whose key is worked out; the switch then supplies it.
    if (const char* column = HLReportModeColumn(kSumUpKeys, fList.Query.SumUpMode)) key = fColumns.Text(row, column);
    switch (fList.Query.SumUpMode) {
    case hlsurpTodo:
        // The project is included because entries without a task would otherwise fall into one row
        // across all projects.
        key = fColumns.Text(row, "project_nr") + " " + fColumns.Text(row, "todo_nr");
        break;
    case hlsurpDailySum:
        key = FormatDateTime("yyyymmdd", date);
        break;
    case hlsurpWeek:
        key = WeekText(date);
        break;
    case hlsurpMonth:
        // The year belongs to the key, so March 2023 and March 2024 are two rows.
        key = FormatDateTime("yyyymm", date);
        break;
    case hlsurpYear:
        key = FormatDateTime("yyyy", date);
        break;
    case hlsurpAccountmode:
        key = std::to_string(fColumns.Integer(row, "accountmode"));
        break;
    case hlsurpTimestampstate:
        key = std::to_string(fColumns.Integer(row, "timestampstate"));
        break;
    default: // the mode's column
        break;
    }
    // Keeps amounts in different currencies in separate rows. The text is compared and not the
    // number, so two numbers with the same currency text share a row.
    key += " " + HLGetCurrency(price.currency_lcid);
    // Splits rows by everything that makes the rate differ. A rate of 80 per 60 minutes with
    // account mode 1, state 0 and no flat rate adds " 80.00 60 1 0 0"; the last digit becomes 1
    // for a project with a flat rate.
    if (fList.OptionsExt.Contains(hloerpSeperateItemsPerBillingUnit))
        key += Fmt(" %.2f %d %d %d %d", price.PricePerBillingUnitExtern.ToDouble(), price.BillingUnit,
                   fColumns.Integer(row, "accountmode"), fColumns.Integer(row, "timestampstate"),
                   fColumns.CurrencyValue(row, "FlatratePriceP") > Currency() ? 1 : 0);
    // A daily sum shows a span of working hours, which makes sense only for one person, so it is
    // split by user even if the list is not.
    if (fList.Query.SumUpMode == hlsurpDailySum || groupBy == hlgbrpUser) key += " " + fColumns.Text(row, "user_nr");
    if (const char* column = HLReportModeColumn(kGroupKeyParts, groupBy)) key += " " + fColumns.Text(row, column);
    switch (groupBy) {
    case hlgbrpTodo:
        key += " " + fColumns.Text(row, "project_nr") + " " + fColumns.Text(row, "todo_nr");
        break;
    case hlgbrpMonth:
        key += " " + FormatDateTime("yyyymm", date);
        break;
    case hlgbrpYear:
        key += " " + FormatDateTime("yyyy", date);
        break;
    case hlgbrpWeek:
        key += " " + WeekText(date);
        break;
    default: // the grouping's column or none
        break;
    }
    // The user may already be in the key from above. Repeating it changes nothing in which entries
    // match.
    if (fList.SumUpByUser) key += " " + fColumns.Text(row, "user_nr");
    return key;
}

// The value by which AddItem finds an existing group again. It has to be the same for every entry
// of a group and is stored as groupby in the group's record.
std::string THLSumsListBuilder::GroupKey(THLDataSet& row) const {
    const TDateTime date = fColumns.DateTime(row, "itemdate");
    // The plain columns come first; the cases below deal with the values that need work.
    if (const char* column = HLReportModeColumn(kGroupKeys, fList.Query.GroupBy)) return fColumns.Text(row, column);
    switch (fList.Query.GroupBy) {
    case hlgbrpNone:
        return fGroupBy;
    case hlgbrpUser: {
        // The name is the key, so users with the same name fall into one group, and entries
        // without a name are gathered in one of their own.
        const std::string name = fColumns.Text(row, "username");
        return name.empty() ? "< ohne Mitarbeiter >" : name;
    }
    case hlgbrpMonth:
        // Month and year keys hold digits only; the readable heading is made in AddGroupNode.
        return FormatDateTime("yyyymm", date);
    case hlgbrpYear:
        return FormatDateTime("yyyy", date);
    case hlgbrpWeek:
        return WeekText(date);
    case hlgbrpCurrency:
        return HLGetCurrency(fColumns.Integer(row, "currency_lcid"));
    case hlgbrpActivity:
        return HLReportKeyOrEmptyGuid(fColumns.Text(row, "activity_nr"));
    case hlgbrpPricegroup:
        return HLReportKeyOrEmptyGuid(fColumns.Text(row, "pricegroup_nr"));
    default:
        break;
    }
    const std::string value = UserField(fColumns, row, fList.Query.GroupBy - hlgbrpUserdef1 + 1);
    // A field with nothing but spaces counts as empty. Any other value is returned untrimmed, so
    // "Nord" and "Nord " are two groups.
    return Trim(value).empty() ? "< ohne Inhalt >" : value;
}

// Works in three steps: choose the node's type, image and parent; create the node and fill the
// fields its grouping needs; make it the builder's current group. Call it only after the search
// for the key has found nothing, as it doesn't check for duplicates itself.
void THLSumsListBuilder::AddGroupNode(THLDataSet& row, const std::string& key) {
    const TqdHLTreeReportingGroupBy groupBy = fList.Query.GroupBy;
    const bool clientNumbers = fList.OptionsExt.Contains(hloerpShowClientNumbers);
    const TDateTime date = fColumns.DateTime(row, "itemdate");
    const int lcid = fColumns.Integer(row, "currency_lcid");
    const bool masterClient = HLCheckGuidNotEmpty(fList.Query.MasterClient_Nr);
    const bool masterProject = HLCheckGuidNotEmpty(fList.Query.MasterProject_Nr);
    THLTreeNode* parent = nullptr;
    // Month, year, week and user-field groups have no type of their own and keep these defaults.
    TReportItemNodeType type = ntrpMasterGroup;
    int image = -1;
    switch (groupBy) {
    case hlgbrpClient:
        type = ntrpClient, image = 29;
        break;
    case hlgbrpMainProject:
    case hlgbrpProject:
    case hlgbrpTodo:
        type = groupBy == hlgbrpTodo ? ntrpTodo : ntrpProject;
        image = fColumns.Integer(row, "icon");
        // AddItem has set this to the main project's group for a sub-project and to null in the
        // other cases, and null puts the group at the top level.
        parent = fParentRootNode;
        break;
    case hlgbrpUser:
        type = ntrpUser;
        break;
    case hlgbrpCurrency:
        type = ntrpCurrency, image = 0;
        break;
    case hlgbrpWorkgroup:
        type = ntrpWorkgroup, image = 271;
        break;
    case hlgbrpActivity:
        type = ntrpActivity;
        break;
    case hlgbrpPricegroup:
        type = ntrpPricegroup;
        break;
    default:
        break;
    }
    THLTreeNode* node = NewNode(parent, type, image);
    node->Key = key; // the expansion state keeps group rows by their key
    // Taken after NewNode has stored the record, so the changes below reach the node directly.
    TReportItemRec& g = *HLReportItemRecOf(node);
    // The search in AddItem compares this field; without it every entry would open a new group.
    g.groupby = key;
    g.currency_lcid = lcid;
    g.itemdate = date;
    switch (groupBy) {
    case hlgbrpClient: {
        const std::string name = fColumns.Text(row, "clientname");
        g.client_nr = fColumns.Text(row, "client_nr");
        // The id is stored even when client numbers are hidden; only the text below leaves it out.
        g.clientid = fColumns.Integer(row, "clientid");
        g.clientname = HLBuildClientname(name, clientNumbers ? g.clientid : 0);
        g.groupbytext = name.empty() ? kWithoutClient : g.clientname;
        g.nodecolor = ColorOf(fColumns, row, "client_color");
        break;
    }
    case hlgbrpMainProject:
    case hlgbrpProject:
        // Leaves out what the masters already fix: the client under a client master, the main
        // project under a project master. When grouping by main project, that name is the heading
        // itself and stays in any case, while the project part is dropped.
        g.projectname =
            ProjectPath(row, !masterClient, groupBy == hlgbrpMainProject || !masterProject, groupBy == hlgbrpProject);
        g.groupbytext = g.projectname;
        g.client_nr = fColumns.Text(row, "client_nr");
        g.project_nr = fColumns.Text(row, "project_nr");
        g.parent_project_nr = fColumns.Text(row, "parent_project_nr");
        g.projectnumber = fColumns.Text(row, "projectnumber");
        g.mainprojectnumber = fColumns.Text(row, "mainprojectnumber");
        g.clientid = fColumns.Integer(row, "clientid");
        g.nodecolor = ColorOf(fColumns, row, "project_color");
        if (groupBy == hlgbrpProject) g.userdefined = HLReportUserFields(fColumns, row, kHLReportUserFieldColumns);
        break;
    case hlgbrpTodo:
        // The heading of a task keeps the complete path, whatever masters are set.
        g.projectnamefull = ProjectPath(row, true, true, true);
        g.groupbytext = g.projectnamefull + HLPathSeparator + TodoText(row);
        g.todo_nr = fColumns.Text(row, "todo_nr");
        g.project_nr = fColumns.Text(row, "project_nr");
        g.parent_project_nr = fColumns.Text(row, "parent_project_nr");
        g.client_nr = fColumns.Text(row, "client_nr");
        g.todonumber = fColumns.Integer(row, "todonumber");
        g.user_nr = fColumns.Text(row, "user_nr");
        g.nodecolor = ColorOf(fColumns, row, "project_color");
        break;
    case hlgbrpUser:
        g.username = fList.Env.AnonymousUsernames ? HLGetAnonymousUsername() : fColumns.Text(row, "username");
        // A missing name takes precedence over the anonymous one, so entries without a user remain
        // recognisable as such.
        if (fColumns.Text(row, "username").empty()) g.username = "< ohne Mitarbeiter >";
        g.groupbytext = g.username;
        g.user_nr = fColumns.Text(row, "user_nr");
        break;
    case hlgbrpMonth:
        g.groupbytext = FormatDateTime("mmmm yyyy", date);
        break;
    case hlgbrpYear:
        g.groupbytext = FormatDateTime("yyyy", date);
        break;
    case hlgbrpWeek:
        g.groupbytext = "KW " + WeekText(date);
        break;
    case hlgbrpCurrency:
        g.groupbytext = HLGetCurrency(lcid);
        break;
    case hlgbrpWorkgroup:
        g.created_workgroup_nr = fColumns.Text(row, "created_workgroup_nr");
        g.created_workgroupname = fList.Env.WorkgroupName(fList.Env, g.created_workgroup_nr);
        g.groupbytext = g.created_workgroupname.empty() ? "< ohne Arbeitsgruppe >" : g.created_workgroupname;
        break;
    case hlgbrpActivity: {
        g.activity_nr = fColumns.Text(row, "activity_nr");
        // The lookup runs only for a filled activity number. An unknown number ends with the same
        // text and colour as none.
        const auto activity = HLCheckGuidNotEmpty(g.activity_nr) ? fRows.Activity(g.activity_nr) : std::nullopt;
        g.activityname = activity ? activity->Name : "Ohne Tätigkeit";
        g.activitycolor = activity ? activity->Color : 0;
        g.groupbytext = g.activityname;
        break;
    }
    case hlgbrpPricegroup:
        g.Pricegroup_nr = fColumns.Text(row, "pricegroup_nr");
        g.Pricegroupname = HLReportPricegroupName(g.Pricegroup_nr, fRows.PricegroupName.Function());
        g.groupbytext = g.Pricegroupname;
        break;
    default: {
        // hlgbrpUserdef1 gives 1, so column "userdefined1" is read into index 0. With the caption
        // "Region" and the key "Nord" the heading reads "Region: Nord".
        const int n = groupBy - hlgbrpUserdef1 + 1;
        g.userdefined[static_cast<std::size_t>(n - 1)] = UserField(fColumns, row, n);
        g.groupbytext = fList.UserFieldCaptions[static_cast<std::size_t>(n - 1)] + ": " + key;
        break;
    }
    }
    fGroupNode = node;
    // The project-type node belonged to the group before this one and must not receive rows of the
    // new group.
    fProjecttypeNode = nullptr;
    fGroupBy = key;
    if (groupBy == hlgbrpProject && fColumns.Text(row, "project_nr") == fColumns.Text(row, "parent_project_nr"))
        fParentRootNode = node;
    fCurrentProject_Nr = fColumns.Text(row, "project_nr");
    fCurrentParentProject_Nr = fColumns.Text(row, "parent_project_nr");
}

// Runs for every entry and not only for a new row. Plain fields and the text therefore follow the
// latest entry, while time spans are widened step by step. It relies on AddItem having set the
// row's numbers first, Pricegroup_nr above all.
void THLSumsListBuilder::FillRowText(TReportItemRec& rec, THLDataSet& row) {
    const TqdHLTreeReportingGroupBy groupBy = fList.Query.GroupBy;
    const bool clientNumbers = fList.OptionsExt.Contains(hloerpShowClientNumbers);
    const bool masterClient = HLCheckGuidNotEmpty(fList.Query.MasterClient_Nr);
    const bool masterProject = HLCheckGuidNotEmpty(fList.Query.MasterProject_Nr);
    const TDateTime date = fColumns.DateTime(row, "itemdate");
    // A reference, so each assignment to name below writes the row's text.
    std::string& name = rec.reportitemname;
    switch (fList.Query.SumUpMode) {
    case hlsurpClient: {
        const std::string clientname = fColumns.Text(row, "clientname");
        rec.client_nr = fColumns.Text(row, "client_nr");
        rec.clientid = fColumns.Integer(row, "clientid");
        rec.clientname = HLBuildClientname(clientname, clientNumbers ? rec.clientid : 0);
        name = clientname.empty() ? kWithoutClient : rec.clientname;
        rec.nodeimageindex = 29;
        break;
    }
    case hlsurpMainProject:
        // The client is left out when a master or the group heading already names it.
        name = ProjectPath(row, !masterClient && groupBy != hlgbrpClient, true, false);
        break;
    case hlsurpProject:
        rec.projectnamefull = ProjectPath(row, !masterClient && groupBy != hlgbrpClient,
                                          !masterProject && groupBy != hlgbrpMainProject, true);
        name = rec.projectnamefull;
        break;
    case hlsurpTodo:
        // Grouped by project, the heading holds client and main project, so the path is reduced to
        // the project and the line below prints the task alone.
        rec.projectnamefull = ProjectPath(row, !masterClient && groupBy != hlgbrpClient && groupBy != hlgbrpProject,
                                          !masterProject && groupBy != hlgbrpProject, true);
        name = groupBy == hlgbrpProject ? TodoText(row) : rec.projectnamefull + HLPathSeparator + TodoText(row);
        break;
    case hlsurpProjecttype: {
        rec.projecttype_nr = fColumns.Text(row, "projecttype_nr");
        rec.projecttypename = fColumns.Text(row, "typename");
        name = rec.projecttypename.empty() ? "< ohne Projekttyp >" : rec.projecttypename;
        break;
    }
    case hlsurpDailySum: {
        const TDateTime from = HLTruncSeconds(fColumns.DateTime(row, "fromtime"));
        const TDateTime till = HLTruncSeconds(fColumns.DateTime(row, "tilltime"));
        // 0 means not set yet, so the first entry is taken as it is; a plain minimum would stay at
        // 0. Entries of 08:00 to 12:00 and 13:00 to 17:00 on one day end as "(08:00-17:00)", with
        // the break not shown.
        rec.fromtime = rec.fromtime > 0 ? std::min(rec.fromtime, from) : from;
        rec.tilltime = std::max(rec.tilltime, till);
        name = FormatDateTime("ddd. ", date) + FormatDateTime("dd.mm.yyyy", date) + " (" +
               FormatDateTime("hh:nn", rec.fromtime) + "-" + FormatDateTime("hh:nn", rec.tilltime) + ")";
        rec.nodeimageindex = 16;
        const TDateTime first = fColumns.DateTime(row, "daterange_from"),
                        last = fColumns.DateTime(row, "daterange_till");
        // Widens the range of the whole list, not of the row. It is maintained only in this mode.
        fList.MinTimestamp = fList.MinTimestamp > 0 ? std::min(fList.MinTimestamp, first) : first;
        fList.MaxTimestamp = std::max(fList.MaxTimestamp, last);
        break;
    }
    case hlsurpWeek:
        // Under a year heading the week number alone is clear, otherwise the year is added. The
        // month below follows the same rule.
        name = "KW " + (groupBy == hlgbrpYear ? std::to_string(CalcISOWeekNumber(date)) : WeekText(date));
        rec.nodeimageindex = 16;
        break;
    case hlsurpMonth:
        name = FormatDateTime(groupBy == hlgbrpYear ? "mmmm" : "mmmm yyyy", date);
        rec.nodeimageindex = 16;
        break;
    case hlsurpYear:
        name = FormatDateTime("yyyy", date);
        rec.nodeimageindex = 16;
        break;
    case hlsurpUser:
        rec.user_nr = fColumns.Text(row, "user_nr");
        rec.username = fList.Env.AnonymousUsernames ? HLGetAnonymousUsername() : fColumns.Text(row, "username");
        name = rec.username;
        rec.nodeimageindex = 28;
        break;
    case hlsurpAccountmode:
        name = HLGetAccountmodetext(fColumns.Integer(row, "accountmode"));
        rec.nodeimageindex = -1;
        break;
    case hlsurpTimestampstate:
        name = HLGetTimestampStateText(fColumns.Integer(row, "timestampstate"));
        rec.nodeimageindex = -1;
        break;
    case hlsurpWorkgroup: {
        rec.created_workgroup_nr = fColumns.Text(row, "created_workgroup_nr");
        rec.created_workgroupname = fList.Env.WorkgroupName(fList.Env, rec.created_workgroup_nr);
        name = rec.created_workgroupname.empty() ? "< ohne Arbeitsgruppe >" : rec.created_workgroupname;
        rec.nodeimageindex = -1;
        break;
    }
    case hlsurpActivity: {
        rec.activity_nr = fColumns.Text(row, "activity_nr");
        const auto activity = HLCheckGuidNotEmpty(rec.activity_nr) ? fRows.Activity(rec.activity_nr) : std::nullopt;
        // The record keeps an empty name when there is no activity; only the displayed text gets
        // the substitute.
        rec.activityname = activity ? activity->Name : std::string();
        rec.activitycolor = activity ? activity->Color : 0;
        name = rec.activityname.empty() ? "Ohne Tätigkeit" : rec.activityname;
        rec.nodeimageindex = -1;
        break;
    }
    case hlsurpPricegroup:
        // Reads the number from the record and not from the query row, so AddItem must store it
        // before calling this method.
        rec.Pricegroupname = HLReportPricegroupName(rec.Pricegroup_nr, fRows.PricegroupName.Function());
        name = rec.Pricegroupname;
        rec.nodeimageindex = -1;
        break;
    case hlsurpLocation:
        rec.location = fColumns.Text(row, "location");
        // Here the substitute goes into the record itself, so later users of the field see it as
        // well.
        if (rec.location.empty()) rec.location = "Ohne Ort";
        name = rec.location;
        break;
    }
    // With a split by user, the name is set again here so that the anonymous name replaces the one
    // stored earlier.
    if (fList.SumUpByUser) {
        rec.user_nr = fColumns.Text(row, "user_nr");
        rec.username = fList.Env.AnonymousUsernames ? HLGetAnonymousUsername() : fColumns.Text(row, "username");
    }
    const TDateTime first = HLTruncSeconds(fColumns.DateTime(row, "daterange_from"));
    const TDateTime last = HLTruncSeconds(fColumns.DateTime(row, "daterange_till"));
    // As above, 0 stands for a range without entries; afterwards the range only grows.
    rec.daterange_min = rec.daterange_min > 0 ? std::min(rec.daterange_min, first) : first;
    rec.daterange_max = std::max(rec.daterange_max, last);
}

// Takes one time entry and returns the summed row it went into, or null if the currency filter
// rejects it. The order is fixed: the price comes first because filter and key need it, the filter
// before any node is made, the group and project type before the row that hangs below them, and
// the amounts at the end.
THLTreeNode* THLSumsListBuilder::AddItem(THLDataSet& row) {
    fColumns.Resolve(row, HLSumsListRowColumns());
    const THLSumsListQuery& query = fList.Query;
    // The entry's price: the archive's, the price table's or the source's rate, rounded as the list rounds.
    TTimestampRec price;
    HLReadReportPrices(price, fColumns, row);
    price.GetPriceFrom = price.GetPriceFromP;
    price.Accountmode = static_cast<THLAccountMode>(fColumns.Integer(row, "accountmode"));
    price.timestampstate = static_cast<THLTimeStampState>(fColumns.Integer(row, "timestampstate"));
    price.FromTime = fColumns.DateTime(row, "fromtime");
    price.currency_lcid = fColumns.Integer(row, "currency_lcid");
    // An archived entry brings its booked totals, rates and units along, so the calculation can
    // use them. Its filled archive number is also what marks it as archived further down.
    if (const std::string archive = fColumns.Text(row, "bookingarchive_nr"); HLCheckGuidNotEmpty(archive)) {
        price.bookingarchive_nr = archive;
        price.ba_totalprice_extern = fColumns.CurrencyValue(row, "ba_totalprice_extern");
        price.ba_totalprice_intern = fColumns.CurrencyValue(row, "ba_totalprice_intern");
        price.ba_currency_lcid_extern = fColumns.Integer(row, "ba_currency_lcid_extern");
        price.ba_priceperunit_intern = fColumns.CurrencyValue(row, "ba_priceperunit_intern");
        price.ba_priceperunit_extern = fColumns.CurrencyValue(row, "ba_priceperunit_extern");
        price.ba_billingunit_extern = fColumns.Integer(row, "ba_billingunit_extern");
        price.ba_billingunit_intern = fColumns.Integer(row, "ba_billingunit_intern");
    } else if (query.PriceTablesActive && price.GetPriceFromP == gpmPricetable) {
        // The table numbers are needed only when price tables are active and this entry takes its
        // price from one.
        price.Pricegroup_nr = fColumns.Text(row, "pricegroup_nr");
        price.client_pricetable_id_nr = fColumns.Text(row, "client_pricetable_id_nr");
        price.project_pricetable_id_nr = fColumns.Text(row, "project_pricetable_id_nr");
        price.parentproject_pricetable_id_nr = fColumns.Text(row, "parentproject_pricetable_id_nr");
    }
    THLTimestampPriceRow priceRow;
    priceRow.MinutesNeeded = fColumns.Integer(row, "TotalMinutesNeeded");
    priceRow.FlatratepriceP = fColumns.CurrencyValue(row, "FlatratePriceP");
    priceRow.FlatratepriceMP = fColumns.CurrencyValue(row, "FlatratePriceMP");
    priceRow.DefaultPricetable_id_nr = fRows.DefaultPricetable_id_nr;
    // Turns minutes, flat rates and table rates into the entry's amounts. The code below adjusts
    // the result, so it has to stay after this call.
    HLTimestampCalcPrices(price, priceRow, fList.RoundMode, fRows.TableRate.Function());
    const bool archived = !price.bookingarchive_nr.empty();
    // Both amounts must be above 0, which also rules out a division by zero below. Archived
    // amounts keep their booked value.
    if (fList.RoundMode == rtsmPriceExtern && !archived && price.PriceExtern > Currency() &&
        price.PricePerBillingUnitExtern > Currency()) {
        const std::int64_t unit = price.PricePerBillingUnitExtern.Raw();
        // Rounds up to a whole multiple of the rate with integer division. For a price of 250 and
        // a rate of 80, (250 + 79) / 80 is 4, which gives 320; a price of 240 gives 319 / 80 = 3
        // and stays 240.
        price.PriceExtern = Currency::FromRaw((price.PriceExtern.Raw() + unit - 1) / unit * unit);
    }
    // An entry of a project with a flat rate adds nothing to the external sum; the flat rate is
    // kept apart in FlatRate. The internal price is untouched.
    if (priceRow.FlatratepriceP > Currency()) price.PriceExtern = Currency();
    // Zeroed before anything is added, so the row, group and list sums contain no amounts when
    // prices are hidden.
    if (!fList.PricesVisible()) price.PriceExtern = price.PriceIntern = Currency();

    // 1. The currency filter.
    if (query.FilterCurrency > 0 && !row.IsEmpty()) {
        // With a price table the calculated price decides the currency, otherwise the entry's own
        // field does. An archived entry must match in both its own and its booked currency.
        const bool ok = price.GetPriceFromP == gpmPricetable && query.PriceTablesActive && !archived
                            ? price.currency_lcid == query.FilterCurrency
                            : fColumns.Integer(row, "currency_lcid") == query.FilterCurrency &&
                                  (!archived || price.ba_currency_lcid_extern == query.FilterCurrency);
        // Leaves before a group or row exists, so a rejected entry can't leave an empty group
        // behind.
        if (!ok) return nullptr;
    }
    // 2. - 3. The row's key and its group.
    const std::string key = RowKey(row, price);
    const TqdHLTreeReportingGroupBy groupBy = query.GroupBy;
    if (groupBy != hlgbrpNone) {
        const std::string groupKey = GroupKey(row);
        // Project-type nodes may lie within the range of group types but are no groups of this
        // kind, so they are excluded by name.
        fGroupNode = HLFindReportNode<TReportItemRec>(fNodes, [&groupKey](const TReportItemRec& g, const THLTreeNode&) {
            return IsGroupType(g.Nodetype) && g.Nodetype != ntrpProjecttype && g.groupby == groupKey;
        });
        fGroupBy = fGroupNode ? groupKey : std::string();
        // 5. A new group node; a sub-project's group goes under its main project's group.
        if (!fGroupNode) {
            // Cleared so that a new group can't end up under the main project of an earlier entry.
            fParentRootNode = nullptr;
            const std::string project = fColumns.Text(row, "project_nr"),
                              parent = fColumns.Text(row, "parent_project_nr");
            // A main project has itself as parent and needs no search. If the main project's group
            // does not exist yet, the search finds nothing and the sub-project's group stands at
            // the top level.
            if (groupBy == hlgbrpProject && project != parent)
                fParentRootNode =
                    HLFindReportNode<TReportItemRec>(fNodes, [&parent](const TReportItemRec& g, const THLTreeNode&) {
                        return g.Nodetype == ntrpProject && g.groupby == parent;
                    });
            AddGroupNode(row, groupKey);
        }
    }
    // 4. and 6. The project-type node under the group.
    fProjecttypeNode = nullptr;
    if (fList.GroupByProjecttype) {
        const std::string typeNr = fColumns.Text(row, "projecttype_nr"), typeName = fColumns.Text(row, "typename");
        // Entries without a project type get no extra level; their rows hang directly under the
        // group or the root.
        if (HLCheckGuidNotEmpty(typeNr)) {
            fProjecttypeNode =
                HLFindReportNode<TReportItemRec>(fNodes, [&](const TReportItemRec& t, const THLTreeNode& node) {
                    // The parent is compared too, so the same project type appears once in each
                    // group and not once for the whole list.
                    return t.Nodetype == ntrpProjecttype && t.GroupByProjecttype == typeName &&
                           (!fGroupNode || node.Parent == fGroupNode);
                });
            if (!fProjecttypeNode) {
                fProjecttypeNode = NewNode(fGroupNode, ntrpProjecttype, -1);
                TReportItemRec& t = *HLReportItemRecOf(fProjecttypeNode);
                t.project_nr = fColumns.Text(row, "project_nr");
                t.parent_project_nr = fColumns.Text(row, "parent_project_nr");
                t.projecttype_nr = typeNr;
                t.projecttypename = t.groupbytext = t.GroupByProjecttype = typeName;
                t.currency_lcid = fColumns.Integer(row, "currency_lcid");
            }
            fGroupByProjecttype = typeName;
        }
    }
    // 7. The summed row: found by its key (and moved under the right group) or new.
    THLTreeNode* target = fProjecttypeNode ? fProjecttypeNode : fGroupNode ? fGroupNode : &fNodes.Root();
    THLTreeNode* node = HLReportSummedRow(fNodes, ntrpReportItem, &TReportItemRec::reportItem_nr, key, *target,
                                          [this](THLTreeNode& parent) {
                                              THLTreeNode* fresh = NewNode(&parent, ntrpReportItem, -1);
                                              // 0 means no currency yet, as in ListSameCurrency of
                                              // the print, so the first entry can set it.
                                              HLReportItemRecOf(fresh)->currency_lcid = 0;
                                              return fresh;
                                          });
    TReportItemRec& rec = *HLReportItemRecOf(node);
    // 8. - 9. The row's fields.
    rec.node = node;
    rec.Nodetype = ntrpReportItem;
    rec.reportItem_nr = key;
    // Group rows and summed rows both carry their key on the node, by which the tree can recognise
    // them.
    node->Key = key;
    HLReadReportRowNames(rec, fColumns, row);
    rec.timestampstate = price.timestampstate;
    rec.FlatRate = priceRow.FlatratepriceP;
    // The user fields come from the current entry, so a row that sums several entries shows those
    // of the last one. The first five are copied into single fields as well and must be kept in
    // step.
    rec.userdefined = HLReportUserFields(fColumns, row, kHLReportUserFieldColumns);
    rec.userdefined1 = rec.userdefined[0], rec.userdefined2 = rec.userdefined[1], rec.userdefined3 = rec.userdefined[2];
    rec.userdefined4 = rec.userdefined[3], rec.userdefined5 = rec.userdefined[4];
    const std::string timesNr = fColumns.Text(row, "times_nr");
    // Collects the numbers of all entries in the row: "a", then "a;b". The test for the first
    // entry further down depends on this list.
    rec.included_timestamps += (rec.included_timestamps.empty() ? "" : ";") + timesNr;
    rec.project_nr = fColumns.Text(row, "project_nr");
    // The client's name with its number by the options; "< ohne Kunde >" without a name.
    rec.clientname =
        rec.clientname.empty()
            ? std::string(kWithoutClient)
            : HLBuildClientname(rec.clientname, fList.OptionsExt.Contains(hloerpShowClientNumbers) ? rec.clientid : 0);
    rec.todo_nr = fColumns.Text(row, "todo_nr");
    rec.todosubject = fColumns.Text(row, "todosubject");
    rec.todonumber = fColumns.Integer(row, "todonumber");
    rec.activity_nr = fColumns.Text(row, "activity_nr");
    // Must be set before FillRowText, which looks up the price group's name from this field.
    rec.Pricegroup_nr = fColumns.Text(row, "pricegroup_nr");
    rec.itemdate = fColumns.DateTime(row, "itemdate");
    // Filled only while still empty, so a value already in the record stays.
    if (rec.user_nr.empty()) rec.user_nr = fColumns.Text(row, "user_nr");
    if (rec.username.empty()) rec.username = fColumns.Text(row, "username");
    // 10. The row's text.
    FillRowText(rec, row);
    // 11. - 12. The price source and the range of rates.
    if (archived) {
        // The archive fields describe the latest entry only, not a sum; an entry that is not
        // archived clears the number and totals again.
        rec.bookingarchive_nr = price.bookingarchive_nr;
        rec.ba_totalprice_extern = price.ba_totalprice_extern;
        rec.ba_totalprice_intern = price.ba_totalprice_intern;
        rec.ba_currency_lcid_extern = price.ba_currency_lcid_extern;
        rec.ba_priceperunit_intern = price.ba_priceperunit_intern;
        rec.ba_priceperunit_extern = price.ba_priceperunit_extern;
        rec.ba_billingunit_extern = price.ba_billingunit_extern;
        rec.ba_billingunit_intern = price.ba_billingunit_intern;
    } else {
        rec.bookingarchive_nr.clear();
        rec.ba_totalprice_extern = rec.ba_totalprice_intern = Currency();
    }
    rec.Pricetable_id_nr = price.Pricetable_id_nr;
    HLCheckSameCurrency(price.currency_lcid, rec.currency_lcid, rec.issamecurrency);
    // -1 marks a row with more than one currency; ListSameCurrency passes the same value for such
    // rows.
    if (!rec.issamecurrency) rec.currency_lcid = -1;
    // Only with separate rows per rate is the flat rate part of the key, so that all entries of
    // the row agree on it.
    rec.HasFlatrate =
        priceRow.FlatratepriceP > Currency() && fList.OptionsExt.Contains(hloerpSeperateItemsPerBillingUnit);
    // True while the list holds just this entry's number. The ranges below then start from its
    // values; starting from the record's initial 0, the minimum would never rise.
    const bool firstEntry = rec.included_timestamps == timesNr;
    rec.BillingUnitMin = firstEntry ? price.BillingUnit : std::min(rec.BillingUnitMin, price.BillingUnit);
    rec.BillingUnitMax = firstEntry ? price.BillingUnit : std::max(rec.BillingUnitMax, price.BillingUnit);
    rec.PricePerBillingUnitMin = firstEntry ? price.PricePerBillingUnitExtern
                                            : std::min(rec.PricePerBillingUnitMin, price.PricePerBillingUnitExtern);
    rec.PricePerBillingUnitMax = firstEntry ? price.PricePerBillingUnitExtern
                                            : std::max(rec.PricePerBillingUnitMax, price.PricePerBillingUnitExtern);
    // Unit and rate follow the latest entry. The print uses them only when minimum and maximum are
    // equal, and then they hold for the whole row.
    rec.BillingUnit = price.BillingUnit;
    rec.PricePerBillingUnit = price.PricePerBillingUnitExtern;
    rec.GetPriceFrom = price.GetPriceFrom;
    // 13. - 15. The entry's minutes and prices.
    rec.TotalMinutesNeeded += price.MinutesNeeded;
    rec.TotalPriceExtern += price.PriceExtern;
    rec.TotalPriceIntern += price.PriceIntern;
    rec.TotalFlatrate += rec.FlatRate;
    // 16. - 17. The rate behind the name.
    rec.reportitemname_additional.clear();
    // Shown only when rows are split by rate, since a mixed row has no single rate to name. A rate
    // of 60 minutes ends in "/60min)".
    if (fList.OptionsExt.Contains(hloerpSeperateItemsPerBillingUnit) && rec.PricePerBillingUnit > Currency())
        rec.reportitemname_additional =
            rec.HasFlatrate ? "(Pauschale)"
                            : "(" + HLFormatCurrency(rec.currency_lcid, 2, true, rec.PricePerBillingUnit) + "/" +
                                  std::to_string(rec.BillingUnit) + "min)";
    rec.nodetext = rec.reportitemname;
    return node;
}

void HLSumsListAddFooter(const TqdHLTreeReporting& list, THLTreeNodes& nodes) {
    // An empty list gets no footer even when the option is on. Call this before RecalcGroupSum,
    // which fills a footer node that it finds.
    if (nodes.Empty() || !list.OptionsExt.Contains(hloerpShowFooter)) return;
    TReportItemRec rec;
    rec.nodeimageindex = -1;
    THLTreeNode* footer = HLAddReportFooter(nodes, ntrpFooter, std::move(rec));
    // The back pointer can be set only now, because the node did not exist when the record was
    // filled.
    HLReportItemRecOf(footer)->node = footer;
}

// Starts each sum from zero, so it can run again after changes without counting amounts twice.
// Only summed rows are added, not groups, as their amounts already come from those rows.
void RecalcGroupSum(TqdHLTreeReporting& list, THLTreeNodes& nodes) {
    const auto reset = [](TReportItemRec& sum) {
        sum.TotalMinutesNeeded = 0;
        sum.TotalPriceExtern = sum.TotalPriceIntern = Currency();
        // The flag must be true again before the rows are added, or a sum that was once mixed
        // would remain so.
        sum.issamecurrency = true;
        sum.currency_lcid = -1;
    };
    const auto addTo = HLAddReportAmounts<TReportItemRec>;
    // The list totals are summed whether or not a footer row shows them.
    TReportItemRec total;
    reset(total);
    // Returns null when the tree has no footer; the total collected beside it is complete either
    // way.
    TReportItemRec* footer = HLSumUpReportRows<TReportItemRec>(
        nodes, ntrpFooter, ntrpReportItem, [](THLTreeNode* node) { return HLReportItemRecOf(node); }, reset,
        [&](const TReportItemRec& row) { addTo(total, row, false); }, addTo);
    list.TotalMinutesNeeded = total.TotalMinutesNeeded;
    list.TotalPriceIntern = total.TotalPriceIntern;
    // Amounts of different currencies can't be added, so the external total is 0 for a mixed list.
    // Minutes and internal prices are kept.
    list.TotalPriceExtern = total.issamecurrency ? total.TotalPriceExtern : Currency();
    // The footer uses -1 instead of 0, which keeps a mixed total distinct from a real total of
    // nothing.
    if (footer && !footer->issamecurrency) footer->TotalPriceExtern = Currency::FromInt(-1);
}

} // namespace hl
