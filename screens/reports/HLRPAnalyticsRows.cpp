/*
 * Turns the rows of two query results, time entries and project items, into a tree of summed
 * report rows, optionally under group nodes. For a row that passes the currency filter, AddItem
 * builds a row key and a group key, finds or creates the group and the summed row, names the row
 * once and adds minutes, prices or item margins to it. Several sums count a project once by
 * comparing with the previous row, so they depend on the order in which rows arrive. After
 * loading, the footer is added first; then HLAnalyticsRecalcGroupSum derives profit, progress and
 * percentages and copies the footer's sums into the totals.
 */
#include "screens/reports/HLRPAnalyticsRows.h"

#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreDataSet.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "model/HLFuncsTimestampAmounts.h"
#include "screens/reports/HLRPRows.h"

#include <algorithm>
#include <cstdlib>

namespace hl {

namespace {

// Stands in for the entry's own price group when AddTimes prices an estimate.
constexpr const char* kDefaultPricegroup = "{09A384F6-B273-4D18-A575-C65984B09EB3}";

// The columns of the keys: of the summed row by the sum-up mode, of what a grouping adds to it, and of the group.
constexpr THLReportModeColumn kSumUpKeys[] = {{hlrpasuClient, "client_nr"},
                                              {hlrpasuMainProject, "parent_project_nr"},
                                              {hlrpasuProject, "project_nr"},
                                              {hlrpasuWorkgroup, "created_workgroup_nr"}};
constexpr THLReportModeColumn kGroupKeyParts[] = {{hlgbrpaProject, "project_nr"},
                                                  {hlgbrpaClient, "client_nr"},
                                                  {hlgbrpaActivity, "activity_nr"},
                                                  {hlgbrpaPricegroup, "pricegroup_nr"}};
// Has no entry for the user field groupings; for those AddItem builds the column name from the
// field's number instead.
constexpr THLReportModeColumn kGroupKeys[] = {
    {hlgbrpaClient, "client_nr"},     {hlgbrpaProject, "project_nr"},       {hlgbrpaMainProject, "parent_project_nr"},
    {hlgbrpaActivity, "activity_nr"}, {hlgbrpaPricegroup, "pricegroup_nr"}, {hlgbrpaWorkgroup, "created_workgroup_nr"}};

// Whole cents, halves to even.
Currency RoundToCents(Currency value) {
    // The raw value is counted in ten-thousandths, so 100 raw units are one cent.
    const std::int64_t raw = value.Raw();
    std::int64_t q = raw / 100, r = raw % 100;
    // C++ division truncates towards zero; this moves a negative value to the floor with a
    // remainder of 0 to 99, so one rounding test serves both signs. Raw -250 gives q -2 and r -50,
    // then q -3 and r 50.
    if (r < 0) {
        r += 100;
        --q;
    }
    // On an exact half only an odd q moves up: raw 12350 becomes 12400, and raw 12450 becomes
    // 12400 too. The floored -3 with r 50 from above becomes -2, that is raw -200.
    if (r > 50 || (r == 50 && (q % 2) != 0)) ++q;
    return Currency::FromRaw(q * 100);
}

// Without numbers the id is passed as 0. A name that is blank after trimming gets the placeholder,
// so the row or group still has a visible text.
std::string ClientText(const std::string& name, int clientid, bool numbers) {
    const std::string text = HLBuildClientname(name, numbers ? clientid : 0);
    return Trim(text).empty() ? std::string("< ohne Kunde >") : text;
}

// Counts the non-blank parts between semicolons: "a;;b" gives 2, an empty list 0. A missing last
// semicolon is covered by taking the end of the string.
int MasterClientCount(const std::string& list) {
    int n = 0;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(';', start), list.size());
        if (!Trim(std::string_view(list).substr(start, end - start)).empty()) ++n;
        start = end + 1;
    }
    return n;
}

// Adds the row's amounts to a group or the footer (flags and currencies merged).
void AddTo(TReportItemAnalyticsRec& sum, const TReportItemAnalyticsRec& row, bool count) {
    HLAddReportAmounts(sum, row, count);
    if (!row.issamecurrency) sum.issamecurrency = false;
    // The flag is merged before the item prices are added, and once false it stays false for the
    // rows that follow. From then on the item sum is held at zero, because amounts in different
    // currencies can't be added.
    const bool itemsSame = sum.issamecurrency_projectitems && row.issamecurrency_projectitems;
    sum.issamecurrency_projectitems = itemsSame;
    sum.TotalMinutesEstimated += row.TotalMinutesEstimated;
    sum.TotalMinutesEstimatedTask += row.TotalMinutesEstimatedTask;
    sum.FlatratePrice += row.FlatratePrice;
    sum.TotalPriceProfit += row.TotalPriceProfit;
    sum.TotalPriceEstimated += row.TotalPriceEstimated;
    sum.TotalPriceEstimatedTask += row.TotalPriceEstimatedTask;
    if (itemsSame) {
        sum.TotalPriceProjectItems += row.TotalPriceProjectItems;
        // The sum takes over the item currency of the first row that brings one; values of 0 or
        // below mean that no single currency is known.
        if (sum.currency_lcid_projectitems <= 0) sum.currency_lcid_projectitems = row.currency_lcid_projectitems;
    } else {
        sum.TotalPriceProjectItems = Currency();
    }
}

// Clears only sums, currencies and their flags; names, keys and colours of the group or footer
// stay. This lets the recalculation run again on the same tree without adding to its earlier sums.
void ResetSums(TReportItemAnalyticsRec& rec) {
    rec.TotalMinutesEstimatedTask = rec.TotalMinutesNeeded = rec.TotalMinutesEstimated = 0;
    rec.TotalPriceExtern = rec.TotalPriceIntern = rec.TotalPriceEstimated = rec.TotalPriceEstimatedTask =
        rec.TotalPriceProjectItems = rec.TotalPriceProfit = rec.FlatratePrice = Currency();
    rec.issamecurrency = rec.issamecurrency_projectitems = true;
    rec.currency_lcid = rec.currency_lcid_projectitems = 0; // not yet set
}

} // namespace

// The list is built on the first call and then shared, so the reference stays valid for callers.
// MinutesEstimatedTask isn't demanded here, which is why AddTimes asks whether that column exists
// before reading it.
const std::vector<THLReadColumn>& HLAnalyticsTimeColumns() {
    // The tasks' estimate and task come only with the estimates of tasks.
    static const std::vector<THLReadColumn> columns =
        HLReportRowColumns({{"MinutesEstimated", readtypes::I}}, kHLReportProjectUserFieldColumns);
    return columns;
}

TReportItemAnalyticsRec* HLAnalyticsRecOf(THLTreeNode* node) {
    return HLReportRecOf<TReportItemAnalyticsRec>(node);
}
const TReportItemAnalyticsRec* HLAnalyticsRecOf(const THLTreeNode* node) {
    return HLReportRecOf<TReportItemAnalyticsRec>(node);
}

// Whole percent with halves to even, or no value for a base of 0. The sign is taken off first and
// put back last, so both signs round alike: 3 of 8 is 37.5 and gives 38, -3 of 8 gives -38, and 1
// of 8 is 12.5 and gives 12.
std::optional<int> HLAnalyticsPercent(std::int64_t part, std::int64_t base) {
    if (base == 0) return std::nullopt;
    // Exact in integers: |part| × 100 never comes near the 64-bit limit for amounts of this system.
    const bool negative = (part < 0) != (base < 0);
    const std::int64_t n = std::llabs(part) * 100, d = std::llabs(base);
    std::int64_t q = n / d;
    const std::int64_t r2 = (n % d) * 2;
    if (r2 > d || (r2 == d && (q % 2) != 0)) ++q;
    return static_cast<int>(negative ? -q : q);
}

// Both amounts carry the same raw scale, so it cancels out and no conversion is needed.
std::optional<int> HLAnalyticsPercent(Currency part, Currency base) {
    return HLAnalyticsPercent(part.Raw(), base.Raw());
}

// A positive flat rate replaces the external price as the revenue against which profit and its
// percentage are measured; the two are not added.
Currency HLAnalyticsProfitBase(const TReportItemAnalyticsRec& rec) {
    return rec.FlatratePrice > Currency() ? rec.FlatratePrice : rec.TotalPriceExtern;
}

int HLAnalyticsShownEstimate(const TReportItemAnalyticsRec& rec, bool tasks) {
    return tasks ? rec.TotalMinutesEstimatedTask : rec.TotalMinutesEstimated;
}

Currency HLAnalyticsShownEstimatePrice(const TReportItemAnalyticsRec& rec, bool tasks) {
    return tasks ? rec.TotalPriceEstimatedTask : rec.TotalPriceEstimated;
}

// No value without a positive estimate. The result isn't capped: 90 minutes needed of 60 estimated
// give 150.
std::optional<int> HLAnalyticsProgress(const TReportItemAnalyticsRec& rec, bool tasks) {
    const int estimate = HLAnalyticsShownEstimate(rec, tasks);
    if (estimate <= 0) return std::nullopt;
    return HLAnalyticsPercent(static_cast<std::int64_t>(rec.TotalMinutesNeeded), static_cast<std::int64_t>(estimate));
}

THLAnalyticsTreeBuilder::THLAnalyticsTreeBuilder(THLAnalyticsRowSettings settings, THLTreeNodes& nodes,
                                                 THLAnalyticsRowServices services)
    : fSettings(std::move(settings)), fNodes(nodes), fServices(std::move(services)) {}

// Without a context the right counts as granted, so AddTimes then computes the prices.
bool THLAnalyticsTreeBuilder::HasRight(const std::string& right) const {
    return fServices.Context ? fServices.Context->HasRight(right) : true;
}

// Returns the existing group with this key or builds a new one from the current row, so a group's
// name, icon and colour come from the row that first needed it. Gives null when the list isn't
// grouped.
THLTreeNode* THLAnalyticsTreeBuilder::GroupNode(THLDataSet& row, const std::string& key) {
    const auto g = fSettings.GroupBy;
    if (g == hlgbrpaNone) return nullptr;
    if (THLTreeNode* node = HLFindReportNode<TReportItemAnalyticsRec>(
            fNodes, [&key](const TReportItemAnalyticsRec& rec, const THLTreeNode&) {
                // A node counts as a group when its type is at or above ntrpaMasterGroup. A group
                // type placed below that would not be found again, and its rows would each start a
                // new group.
                return rec.Nodetype >= ntrpaMasterGroup && rec.groupby == key;
            }))
        return node;
    TReportItemAnalyticsRec rec;
    rec.issamecurrency = rec.issamecurrency_projectitems = true;
    rec.nodeimageindex = -1;
    rec.groupby = key;
    const bool numbers = fSettings.ShowClientNumbers;
    // The client's name is put in front of project names only when MasterClient_Nr lists at least
    // two clients.
    const bool manyClients = MasterClientCount(fSettings.MasterClient_Nr) >= 2;
    const std::string client = manyClients ? fColumns.Text(row, "clientname") : std::string();
    const int clientid = numbers ? fColumns.Integer(row, "clientid") : 0;
    rec.client_nr = fColumns.Text(row, "client_nr");
    switch (g) {
    case hlgbrpaClient:
        rec.Nodetype = ntrpaClient;
        rec.nodeimageindex = 29;
        rec.groupbytext = ClientText(fColumns.Text(row, "clientname"), fColumns.Integer(row, "clientid"), numbers);
        rec.clientname = rec.groupbytext;
        rec.nodecolor = rec.client_color = fColumns.Integer(row, "client_color");
        break;
    case hlgbrpaProject:
        rec.Nodetype = ntrpaProject;
        rec.nodeimageindex = fColumns.Integer(row, "icon");
        rec.project_nr = fColumns.Text(row, "project_nr");
        rec.parent_project_nr = fColumns.Text(row, "parent_project_nr");
        rec.groupbytext = HLBuildProjectname(
            client, fSettings.MasterProject_Nr.empty() ? fColumns.Text(row, "mainprojectname") : std::string(),
            fColumns.Text(row, "projectname"), fColumns.Text(row, "projectnumber"), clientid,
            fSettings.ShowProjectNumbers ? fColumns.Text(row, "mainprojectnumber") : std::string(), "", "");
        rec.projectname = rec.groupbytext;
        rec.nodecolor = rec.project_color = fColumns.Integer(row, "project_color");
        break;
    case hlgbrpaMainProject:
        rec.Nodetype = ntrpaProject;
        rec.nodeimageindex = fColumns.Integer(row, "icon");
        // The group stands for the main project itself, so both identifiers get the parent's value
        // and not that of the subproject in the row.
        rec.project_nr = rec.parent_project_nr = fColumns.Text(row, "parent_project_nr");
        rec.groupbytext =
            HLBuildProjectname(client, fColumns.Text(row, "mainprojectname"), "", "", clientid,
                               fSettings.ShowProjectNumbers ? fColumns.Text(row, "mainprojectnumber") : "", "", "");
        rec.projectname = rec.groupbytext;
        rec.GetPriceFrom = static_cast<THLGetPriceFromMode>(fColumns.Integer(row, "GetPriceFromMP"));
        // Kept apart from FlatratePrice, which HLAnalyticsProfitBase reads, so this amount doesn't
        // enter the profit base.
        if (fColumns.Integer(row, "GetPriceFromMP") == 1)
            rec.FlatratePriceMPOnlyForDisplay = fColumns.CurrencyValue(row, "FlatratePriceMP");
        break;
    case hlgbrpaActivity:
        rec.Nodetype = ntrpaActivity;
        rec.activity_nr = key;
        rec.activityname = fServices.ActivityName(key);
        rec.groupbytext = rec.activityname;
        break;
    case hlgbrpaPricegroup:
        rec.Nodetype = ntrpaPricegroup;
        rec.Pricegroup_nr = key;
        rec.Pricegroupname = HLReportPricegroupName(key, fServices.PricegroupName);
        rec.groupbytext = rec.Pricegroupname;
        break;
    case hlgbrpaWorkgroup:
        rec.Nodetype = ntrpaWorkgroup;
        rec.nodeimageindex = 275;
        rec.created_workgroup_nr = key;
        // AddItem replaces an empty workgroup by this same text, so the literal must match there
        // and here; otherwise the text would be looked up as if it were an identifier.
        rec.created_workgroupname = HLCheckGuidEmpty(key) || key == "< ohne Arbeitsgruppe >"
                                        ? std::string("< ohne Arbeitsgruppe >")
                                        : fServices.WorkgroupName(key);
        rec.groupbytext = rec.created_workgroupname;
        break;
    default: {
        // The user field groupings must follow one another in the enum: hlgbrpaUserdef1 gives
        // field 1 and index 0, the next one field 2 and index 1. A new grouping of another kind
        // needs its own case above, or it would be taken for a user field here.
        const int field = g - hlgbrpaUserdef1 + 1;
        rec.Nodetype = ntrpaMasterGroup;
        rec.userdefined[field - 1] = key;
        rec.groupbytext = fServices.UserFieldCaption(field) + ": " + key;
        break;
    }
    }
    rec.nodetext = rec.groupbytext;
    // A subproject's group goes under the group of its main project when it follows that one.
    THLTreeNode* parent = &fNodes.Root();
    // Works on the order in which groups are created. Main project M goes to the root and becomes
    // fParentRoot; a subproject of M that comes next goes under it; a subproject of N then clears
    // fParentRoot and goes to the root.
    if (g == hlgbrpaProject) {
        const std::string project = fColumns.Text(row, "project_nr"), main = fColumns.Text(row, "parent_project_nr");
        const bool sub = project != main;
        if (!sub || main != fCurrentParentProject) fParentRoot = nullptr;
        if (sub && fParentRoot) parent = fParentRoot;
        fCurrentParentProject = main;
    }
    THLTreeNode* node = parent->Add({}, std::string());
    // Only a project that is its own parent can take subprojects, so just such a node is
    // remembered.
    if (g == hlgbrpaProject && fColumns.Text(row, "project_nr") == fColumns.Text(row, "parent_project_nr"))
        fParentRoot = node;
    node->Kind = rec.Nodetype;
    node->ImageIndex = rec.nodeimageindex;
    // The record is moved into the node, so its type and icon are copied out beforehand.
    node->Record = std::move(rec);
    return node;
}

// Sets the names of a summed row from the first data row that reaches it; what is shown depends on
// the sum-up mode.
void THLAnalyticsTreeBuilder::Describe(TReportItemAnalyticsRec& rec, THLDataSet& row) const {
    HLReadReportRowNames(rec, fColumns, row);
    const bool clientNumbers = fSettings.ShowClientNumbers, projectNumbers = fSettings.ShowProjectNumbers;
    // Under a client group the name already stands in the group's line, so it is left out of the
    // project names.
    const bool manyClients = MasterClientCount(fSettings.MasterClient_Nr) >= 2 && fSettings.GroupBy != hlgbrpaClient;
    const std::string client = manyClients ? rec.clientname : std::string();
    const int clientid = clientNumbers ? rec.clientid : 0;
    switch (fSettings.SumUpMode) {
    case hlrpasuClient:
        rec.nodeimageindex = 29;
        rec.reportitemname = rec.clientname = ClientText(rec.clientname, rec.clientid, clientNumbers);
        break;
    case hlrpasuMainProject:
        rec.reportitemname = HLBuildProjectname(client, rec.mainprojectname, "", "", clientid,
                                                projectNumbers ? rec.mainprojectnumber : "", "", "");
        break;
    case hlrpasuProject: {
        // The main project's name is dropped where the list is set to a main project or the
        // group's line already shows it.
        const bool leaveOutMain = !fSettings.MasterProject_Nr.empty() || fSettings.GroupBy == hlgbrpaMainProject;
        rec.projectnamefull = HLBuildProjectname(client, leaveOutMain ? std::string() : rec.mainprojectname,
                                                 rec.projectname, projectNumbers ? rec.projectnumber : "", clientid,
                                                 projectNumbers ? rec.mainprojectnumber : "", "", "");
        rec.reportitemname = rec.projectnamefull;
        break;
    }
    case hlrpasuWorkgroup:
        rec.reportitemname = rec.projectnamefull;
        break;
    }
}

// Adds one row of the time entries' result to the summed row and widens the date range in Totals.
// Minutes, estimates and flat rates come first, because the prices of the estimates further down
// are worked out from them.
void THLAnalyticsTreeBuilder::AddTimes(TReportItemAnalyticsRec& rec, THLDataSet& row) {
    const std::string project = fColumns.Text(row, "project_nr");
    rec.TotalMinutesNeeded += fColumns.Integer(row, "TotalMinutesNeeded");
    // Compared before rec.project_nr is overwritten below. Rows A (600 minutes estimated), A, B
    // (300) give 900; in the order A, B, A the estimate of A would count twice and give 1500, so
    // the rows of a project must come together.
    const bool otherProject = project != rec.project_nr;
    // A project's estimate and flat rate count once while its entries follow one another.
    if (otherProject || rec.TotalMinutesEstimated == 0)
        rec.TotalMinutesEstimated += fColumns.Integer(row, "MinutesEstimated");
    if (otherProject || rec.FlatratePrice == Currency())
        rec.FlatratePrice += fColumns.CurrencyValue(row, "FlatratePriceP");
    rec.project_nr = project;
    if (fSettings.UseEstimateOfTasks && fColumns.Has("MinutesEstimatedTask")) {
        const std::string task = fColumns.Text(row, "todo_nr");
        // The same rule per task: the estimate is added when the task changes, so the rows of a
        // task must follow one another as well.
        if (task != rec.todo_nr || rec.TotalMinutesEstimatedTask == 0)
            rec.TotalMinutesEstimatedTask += fColumns.Integer(row, "MinutesEstimatedTask");
        rec.todo_nr = task;
    }
    rec.client_color = fColumns.Integer(row, "client_color");
    rec.project_color = fColumns.Integer(row, "project_color");
    rec.userdefined = HLReportUserFields(fColumns, row, kHLReportProjectUserFieldColumns);
    // Totals spans the rows of the whole list, not one summed row. A MinTimestamp of 0 means not
    // yet set, so the first date is taken whatever it is.
    if (!fColumns.Field(row, "daterange_from").IsNull()) {
        const TDateTime first = fColumns.DateTime(row, "daterange_from");
        const TDateTime last = fColumns.DateTime(row, "daterange_till");
        if (Totals.MinTimestamp == 0 || first < Totals.MinTimestamp) Totals.MinTimestamp = first;
        if (last > Totals.MaxTimestamp) Totals.MaxTimestamp = last;
    }
    // Without the right the external, internal and estimated prices and the currency stay as they
    // are; minutes and date range are already in.
    if (!HasRight(hlrights::PricesVisible)) return;

    THLTimestampAmountInput input;
    input.BookingarchiveNr = fColumns.Text(row, "bookingarchive_nr");
    input.ArchivedExternal = fColumns.CurrencyValue(row, "ba_totalprice_extern");
    input.ArchivedInternal = fColumns.CurrencyValue(row, "ba_totalprice_intern");
    HLReadReportPrices(input.Prices, fColumns, row);
    input.Accountmode = static_cast<int>(rec.accountmode);
    input.State = fColumns.Integer(row, "timestampstate");
    input.Roundmode = 0; // the list's rounding plays no part here
    input.ModulePricetables = fServices.PriceTablesActive;
    input.PricetableIdNr = fColumns.Text(row, "project_pricetable_id_nr");
    input.PricegroupNr = fColumns.Text(row, "pricegroup_nr");
    input.Date = fColumns.DateTime(row, "fromtime");
    // An archived entry brings its own currency column along with its archived amounts, so the
    // currency check has to use that one.
    const bool archived = HLHasBookingArchive(input.BookingarchiveNr);
    const int lcid =
        archived ? fColumns.Integer(row, "ba_currency_lcid_extern") : fColumns.Integer(row, "currency_lcid");
    HLCheckSameCurrency(lcid, rec.currency_lcid, rec.issamecurrency);
    rec.GetPriceFrom = static_cast<THLGetPriceFromMode>(input.Prices.GetPriceFromP);
    // The calculation works on a local copy, so the minutes summed in the record can't be changed
    // by it. The two estimates below are copied for the same reason.
    int minutes = fColumns.Integer(row, "TotalMinutesNeeded");
    // the rates of the price tables of the list's database, in its settings
    THLADConnection* connection = HLContextConnection(fServices.Context);
    const TSysConfiguration* sys = HLContextSystemSettings(fServices.Context);
    const THLTimestampAmounts amounts = CalcTimestampAmounts(input, minutes, sys, connection);
    rec.TotalPriceExtern += amounts.External;
    rec.TotalPriceIntern += amounts.Internal;

    // The estimate priced as this entry would be, without archive values and in the default price group.
    THLTimestampAmountInput estimate = input;
    estimate.BookingarchiveNr.clear();
    estimate.PricegroupNr = kDefaultPricegroup;
    int estimated = rec.TotalMinutesEstimated;
    // Assigned, not added: TotalMinutesEstimated is already the sum so far, so each row prices the
    // whole estimate again, at the rates of the latest row. Adding would count earlier estimates
    // repeatedly.
    rec.TotalPriceEstimated = CalcTimestampAmounts(estimate, estimated, sys, connection).External;
    int taskEstimated = rec.TotalMinutesEstimatedTask;
    rec.TotalPriceEstimatedTask = fSettings.UseEstimateOfTasks && taskEstimated > 0
                                      ? CalcTimestampAmounts(estimate, taskEstimated, sys, connection).External
                                      : Currency();
}

// Adds one project item: its margin goes to the item sum and the profit. The flat rate follows the
// rule of AddTimes, so items of the project whose times came last don't add it again.
void THLAnalyticsTreeBuilder::AddProjectItem(TReportItemAnalyticsRec& rec, THLDataSet& row) const {
    const std::string project = fColumns.Text(row, "project_nr");
    if (project != rec.project_nr || rec.FlatratePrice == Currency())
        rec.FlatratePrice += fColumns.CurrencyValue(row, "FlatratePriceP");
    rec.project_nr = project;
    // Comes after the flat rate on purpose of the count: an item that isn't accountable brings no
    // margin, but its project's flat rate is still taken.
    if (fColumns.Integer(row, "accountable") == 0) return;
    const int lcid = fColumns.Integer(row, "currency_lcid");
    // 0 means no item currency yet, a positive value the common one, and -1 mixed. As -1 passes
    // neither test, a mixed row stays mixed whatever items follow.
    if (rec.currency_lcid_projectitems == 0) {
        rec.currency_lcid_projectitems = lcid;
    } else if (rec.currency_lcid_projectitems > 0 && !HLSameCurrency(rec.currency_lcid_projectitems, lcid)) {
        rec.issamecurrency_projectitems = false;
        rec.currency_lcid_projectitems = -1;
    }
    if (!rec.issamecurrency_projectitems) {
        rec.TotalPriceProjectItems = rec.TotalPriceProfit = Currency();
        return;
    }
    // Each item is rounded by itself before it is summed. A price of 1.05 against 1.00 with
    // quantity 0.5 gives 0.025, which rounds to 0.02.
    const Currency margin =
        RoundToCents((fColumns.CurrencyValue(row, "price_accountable") - fColumns.CurrencyValue(row, "price_payable")) *
                     fColumns.CurrencyValue(row, "quantity"));
    rec.TotalPriceProjectItems += margin;
    // Provisional: the recalculation assigns the profit anew from base, internal price and item
    // sum, so the margin isn't counted twice.
    rec.TotalPriceProfit += margin;
}

// Takes one row of either result and returns its summed node, or null when the currency filter
// drops it. The presence of TotalMinutesNeeded decides which kind of row it is.
THLTreeNode* THLAnalyticsTreeBuilder::AddItem(THLDataSet& row) {
    const bool newResult = fColumns.Resolve(row);
    const bool times = fColumns.Has("TotalMinutesNeeded"); // the time entries' result, else the project items'
    if (newResult && times) fColumns.Require(HLAnalyticsTimeColumns());
    // Runs before any node is created, so a dropped row leaves no empty group behind. An archived
    // time entry must match the filter with both its own and its archive currency; project items
    // pass unfiltered.
    if (fSettings.FilterCurrency > 0 && fColumns.Has("GetPriceFromP") && !fServices.PriceTablesActive) {
        const std::string archive = fColumns.Text(row, "bookingarchive_nr");
        if (fColumns.Integer(row, "currency_lcid") != fSettings.FilterCurrency && times) return nullptr;
        if (times && HLHasBookingArchive(archive) &&
            fColumns.Integer(row, "ba_currency_lcid_extern") != fSettings.FilterCurrency)
            return nullptr;
    }
    // The summed row's key: the sum-up mode's column, with the grouping's column for some groupings.
    std::string key;
    if (const char* column = HLReportModeColumn(kSumUpKeys, fSettings.SumUpMode)) key = fColumns.Text(row, column);
    // Summed by client and grouped by activity, the key is "client activity", so one client gets a
    // separate row for each activity.
    if (const char* column = HLReportModeColumn(kGroupKeyParts, fSettings.GroupBy))
        key += " " + fColumns.Text(row, column);
    // The group's key: the grouping's column (an empty activity or price group the empty identifier, the
    // workgroup trimmed), or the user field's content trimmed.
    const char* groupColumn = HLReportModeColumn(kGroupKeys, fSettings.GroupBy);
    std::string group = groupColumn ? fColumns.Text(row, groupColumn) : std::string();
    switch (fSettings.GroupBy) {
    case hlgbrpaNone:
    case hlgbrpaClient:
    case hlgbrpaProject:
    case hlgbrpaMainProject:
        break;
    case hlgbrpaActivity:
    case hlgbrpaPricegroup:
        group = HLReportKeyOrEmptyGuid(group);
        break;
    case hlgbrpaWorkgroup:
        group = Trim(group);
        if (group.empty()) group = "< ohne Arbeitsgruppe >";
        break;
    default: {
        const int field = fSettings.GroupBy - hlgbrpaUserdef1 + 1;
        group = Trim(fColumns.Text(row, ("p_userdefined" + std::to_string(field)).c_str()));
        if (group.empty()) group = "< ohne Inhalt >";
        break;
    }
    }
    // The group comes first because a new summed row is added beneath it.
    THLTreeNode* parent = fSettings.GroupBy == hlgbrpaNone ? &fNodes.Root() : GroupNode(row, group);
    THLTreeNode* node = HLReportSummedRow(fNodes, ntrpaReportItem, &TReportItemAnalyticsRec::reportitem_nr, key,
                                          *parent, [&key](THLTreeNode& target) {
                                              THLTreeNode* fresh = target.Add({}, key);
                                              TReportItemAnalyticsRec rec;
                                              // The record is put in at creation, since the code
                                              // below dereferences it without a test. The flags
                                              // start true so that the first row's currency is
                                              // accepted.
                                              rec.issamecurrency = rec.issamecurrency_projectitems = true;
                                              rec.nodeimageindex = -1;
                                              fresh->Record = std::move(rec);
                                              return fresh;
                                          });
    TReportItemAnalyticsRec& rec = *HLAnalyticsRecOf(node);
    rec.Nodetype = ntrpaReportItem;
    // This is the field by which the next row with the same key finds the node.
    rec.reportitem_nr = key;
    node->Kind = ntrpaReportItem;
    // An empty project_nr marks a row not yet filled. AddTimes and AddProjectItem set it, so the
    // names have to be made before them.
    if (rec.project_nr.empty()) Describe(rec, row);
    if (times)
        AddTimes(rec, row);
    else
        AddProjectItem(rec, row);
    rec.nodetext = rec.reportitemname;
    node->ImageIndex = rec.nodeimageindex;
    return node;
}

// Call it before HLAnalyticsRecalcGroupSum, which fills the totals from the footer and leaves them
// untouched when there is none.
void HLAnalyticsAddFooter(THLTreeNodes& nodes) {
    TReportItemAnalyticsRec rec;
    rec.issamecurrency = rec.issamecurrency_projectitems = true;
    rec.reportitemname = kHLReportFooterText;
    HLAddReportFooter(nodes, ntrpaFooter, std::move(rec));
}

void HLAnalyticsRecalcGroupSum(THLTreeNodes& nodes, bool tasks, int systemCurrency, THLAnalyticsTotals& totals) {
    const auto recOf = [](THLTreeNode* node) { return HLAnalyticsRecOf(node); };
    // External 1000, internal 600 and items 50 without a flat rate give a profit of 450 and 45
    // percent. With a flat rate of 800 it is 800 - 600 + 50 = 250, and 31.25 percent rounds to 31.
    const auto profit = [tasks, systemCurrency](TReportItemAnalyticsRec& rec) {
        const Currency base = HLAnalyticsProfitBase(rec);
        rec.TotalPriceProfit = base - rec.TotalPriceIntern;
        if (rec.issamecurrency_projectitems) rec.TotalPriceProfit += rec.TotalPriceProjectItems;
        rec.Progress = HLAnalyticsProgress(rec, tasks).value_or(0);
        // A currency of 0 or below is unknown and counts as equal. With a foreign currency or
        // mixed item currencies the percentage is left as it was.
        const bool sameAsSystem =
            rec.currency_lcid <= 0 || systemCurrency <= 0 || HLSameCurrency(rec.currency_lcid, systemCurrency);
        if (base != Currency() && rec.issamecurrency_projectitems && sameAsSystem)
            rec.TotalPriceProfitPercentage = HLAnalyticsPercent(rec.TotalPriceProfit, base).value_or(0);
    };
    TReportItemAnalyticsRec* footer = HLSumUpReportRows<TReportItemAnalyticsRec>(nodes, ntrpaFooter, ntrpaReportItem,
                                                                                 recOf, ResetSums, profit, AddTo);
    // A group's own percentages come from its sums, by the same rule.
    for (THLTreeNode* node : nodes.All()) {
        // Percentages can't be added up: rows with 10 of 100 and 90 of 300 have 10 and 30 percent,
        // but their group has 100 of 400, which is 25. The footer is covered here too.
        TReportItemAnalyticsRec* rec = HLAnalyticsRecOf(node);
        if (!rec || rec->Nodetype == ntrpaReportItem) continue;
        rec->Progress = HLAnalyticsProgress(*rec, tasks).value_or(0);
        rec->TotalPriceProfitPercentage =
            HLAnalyticsPercent(rec->TotalPriceProfit, HLAnalyticsProfitBase(*rec)).value_or(0);
    }
    if (!footer) return;
    totals.TotalMinutesNeeded = footer->TotalMinutesNeeded;
    totals.TotalPriceIntern = footer->TotalPriceIntern;
    totals.TotalPriceProjectItems = footer->TotalPriceProjectItems;
    if (footer->issamecurrency) {
        totals.TotalPriceExtern = footer->TotalPriceExtern;
    } else {
        totals.TotalPriceExtern = Currency();
        // The -1 marks a footer whose external prices have mixed currencies, while the totals get
        // 0. It must be set after the loop above, which reads this field as the footer's profit
        // base.
        footer->TotalPriceExtern = Currency::FromInt(-1);
    }
}

} // namespace hl
