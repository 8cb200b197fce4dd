/*
 * Sums timestamps and project items into a tree of report rows with times, prices, profit and
 * progress, and offers it as a chart, a report dataset and an Excel export.
 * TqdHLTreeReportingAnalytics holds the filters, grouping, options and permitted columns; free
 * functions turn these and the records at the nodes into columns, cell texts, menus and chart.
 * THLAnalyticsListBinding ties them to the list core: BuildSQL makes the query, BeginRows a tree
 * builder, FillNode feeds it row by row, and EndRows adds the project items before Finish makes
 * footer, sums, texts, sorting and chart. Commands change the settings object, then read the list
 * again or recalculate the chart, and store the settings. Steps after a change keep one order:
 * sums first, then the texts made from them, then the chart.
 */
#include "screens/reports/HLRPAnalytics.h"

#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsCurrency.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "funcs/HLFuncsDesktopContext.h"

#include "core/HLFuncsDurationTexts.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsErrors.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsShell.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreDataSet.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "exchange/FormExportOptions.h"
#include "exchange/HLFuncsExport.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsLookups.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsStateTexts.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLObjectsClients.h"
#include "model/HLObjectsInvoices.h"
#include "model/HLObjectsProjects.h"
#include "model/HLObjectsTimestamps.h"
#include "reporting/HLFRDocumentPrint.h"
#include "screens/reports/HLRPAnalyticsPrint.h"
#include "screens/reports/HLRPAnalyticsStyles.h"
#include "screens/reports/HLRPListMenus.h"
#include "screens/timestamps/HLTimestampsRows.h"

#include <algorithm>
#include <filesystem>
#include <utility>

namespace hl {

namespace {

// Stands in a cell instead of an amount or percentage whose parts are in different currencies,
// because one figure over them would mean nothing.
constexpr const char* kMixed = "Untersch.Währungen";

// The date filters of the commands 43 to 54, in command order.
constexpr TqdHLTreeFilterDate kDateCommands[12] = {hlfdDateAll,       hlfdDateToday,       hlfdDateYesterday,
                                                   hlfdDateThisWeek,  hlfdDateLastWeek,    hlfdDateThisMonth,
                                                   hlfdDateLastMonth, hlfdDateThisQuarter, hlfdDateLastQuarter,
                                                   hlfdDateThisYear,  hlfdDateLastYear,    hlfdDateUserdefined};

// Whether the list holds a summed row (print and export need one).
bool HLAnalyticsHasSummedRows(const THLTreeNodes& nodes) {
    // The cast only gives the loop its node list; the nodes are read through const pointers and
    // not changed. The first summed row ends the search, so a tree holding nothing but group rows
    // and a footer yields false.
    for (const THLTreeNode* node : const_cast<THLTreeNodes&>(nodes).All())
        if (const TReportItemAnalyticsRec* rec = HLAnalyticsRecOf(node); rec && rec->Nodetype == ntrpaReportItem)
            return true;
    return false;
}

// Inverse of kDateCommands: the position in the table is the offset from pmcrpaFilterDateAll.
// hlfdDateYesterday stands at index 2 and gives pmcrpaFilterDateAll + 2. AddCommands registers the
// commands with the same offsets, so reordering the table moves the menu and the commands
// together. A filter that is not in the table gives -1.
int DateCommand(TqdHLTreeFilterDate filter) {
    for (int i = 0; i < 12; ++i)
        if (kDateCommands[i] == filter) return pmcrpaFilterDateAll + i;
    return -1;
}

// Just the stored value 1 counts as on, so a 2 reads as off. The fallback decides when the key is
// missing, which makes it the default of the option.
bool Flag(const TqdMemIniFile& store, const std::string& section, const char* key, int fallback) {
    return store.ReadInteger(section, key, fallback) == 1;
}
// Takes 64 bits so that the state mask and the plain enums go through the same helper; the number
// is stored as decimal text.
void WriteInt(TqdMemIniFile& store, const std::string& section, const char* key, std::int64_t value) {
    store.WriteString(section, key, std::to_string(value));
}
// Touches the one option and leaves the rest of the set alone. ReadUserparams relies on that:
// options it does not read, such as the footer or the filter buttons, keep what the owner of the
// list has set.
void SetOption(TqdHLTreeReportingAnalysisOptionsExt& options, TqdHLTreeReportingAnalysisOptionExt option, bool on) {
    if (on)
        options.Include(option);
    else
        options.Exclude(option);
}

// The stored bit mask of the project states: bits 0-5 states 0-5, bit 6 state 11, bit 7 state 6, 8-17 states
// 100-109.
std::int64_t StatusMask(const TFilterProjectStates& states) {
    // Example: the states 0, 11 and 100 give bit 0 (1), bit 6 (64) and bit 8 (256), so 321 is
    // stored. States outside the listed ones have no bit and are lost when the settings are
    // written.
    std::int64_t mask = 0;
    for (int s = 0; s <= 5; ++s)
        if (states.Contains(s)) mask |= std::int64_t{1} << s;
    // States 11 and 6 do not follow the order of their numbers: 11 has bit 6 and 6 has bit 7.
    // StatusFromMask mirrors exactly this; changing one side alone would give stored filters
    // another meaning.
    if (states.Contains(11)) mask |= 1 << 6;
    if (states.Contains(6)) mask |= 1 << 7;
    // The shift of 92 puts state 100 on bit 8, directly behind the two special bits, and state 109
    // on bit 17.
    for (int s = 100; s <= 109; ++s)
        if (states.Contains(s)) mask |= std::int64_t{1} << (s - 92);
    return mask;
}
// Exact inverse of StatusMask for the bits 0 to 17: 321 becomes the states 0, 11 and 100 again. A
// mask of 0, which is also the default for a missing key, gives the empty set, and higher bits are
// ignored.
TFilterProjectStates StatusFromMask(std::int64_t mask) {
    TFilterProjectStates states;
    for (int s = 0; s <= 5; ++s)
        if (mask & (std::int64_t{1} << s)) states.Include(s);
    if (mask & (1 << 6)) states.Include(11);
    if (mask & (1 << 7)) states.Include(6);
    for (int s = 100; s <= 109; ++s)
        if (mask & (std::int64_t{1} << (s - 92))) states.Include(s);
    return states;
}

std::string Blank(const std::string& text) {
    return text.empty() ? std::string(" ") : text;
}

// The flag tells the formatter whether the amount is in one currency; callers that print kMixed
// for mixed amounts test that beforehand and pass true.
std::string Price(Currency value, int lcid, bool same) {
    return HLFormatCurrencyTwoDecimals(lcid, same, value);
}

// Zero minutes give a blank instead of a zero time, so rows without time or without an estimate
// stay quiet. Otherwise the list's option chooses between decimal hours with two places and hours
// with minutes.
std::string Minutes(const TqdHLTreeReportingAnalytics& list, int minutes) {
    if (minutes == 0) return " ";
    return list.OptionsExt.Contains(hloerpaOptionDisplayTimesDecimal) ? HLMinutesToTimeStringDecimal(minutes, true, 2)
                                                                      : HLMinutesToTimeStringNotDecimal(minutes);
}

// Profit sets the row's amounts against staff costs, which are shown in the system currency, so it
// is one figure only if the project items share a currency and the row's currency matches the
// system's. A currency of 0 or less on either side counts as unknown and does not block: a row
// with 0 passes as long as its items agree.
bool ProfitInOneCurrency(const TqdHLTreeReportingAnalytics& list, const TReportItemAnalyticsRec& rec) {
    return rec.issamecurrency_projectitems && (rec.currency_lcid <= 0 || list.SystemCurrency() <= 0 ||
                                               HLSameCurrency(rec.currency_lcid, list.SystemCurrency()));
}

// An absent value means that no percentage could be calculated; it is shown as a blank, distinct
// from a calculated "0%".
std::string Percent(std::optional<int> value) {
    return value ? std::to_string(*value) + "%" : std::string(" ");
}

// Compares instead of subtracting, because the difference of two 64-bit amounts could overflow or
// lose its sign when narrowed to int.
int Compare(std::int64_t a, std::int64_t b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

// What each tree column shows: the column of ColumnsAvailable it stands for and the members of the entries, projects,
// users and project items its sums are made of.
constexpr auto kEntry = &THLTimestampData::TypeInfo;
constexpr auto kProject = &THLProjectData::TypeInfo;
constexpr auto kUser = &THLUserData::TypeInfo;
constexpr auto kItem = &THLProjectItemData::TypeInfo;
// Both profit columns are made of these members: the prices of entries, projects, users and
// project items. HLShowsMoney judges a column by its members, so a member left out here could let
// a column pass that the right to see prices should cover.
constexpr THLShownMember kProfitMembers[] = {{kEntry, "ba_totalprice_extern"},  {kEntry, "ba_totalprice_intern"},
                                             {kProject, "priceperbillingunit"}, {kProject, "flatrateprice"},
                                             {kUser, "priceperbillingunit"},    {kUser, "priceperbillingunitinternal"},
                                             {kItem, "price_accountable"},      {kItem, "price_payable"}};
constexpr THLShownMember kFlatrateMembers[] = {{kProject, "flatrateprice"}};
constexpr THLShownMember kExternMembers[] = {
    {kEntry, "ba_totalprice_extern"}, {kProject, "priceperbillingunit"}, {kUser, "priceperbillingunit"}};
constexpr THLShownMember kPriceEstimatedMembers[] = {{kProject, "priceperbillingunit"}, {kProject, "minutesestimated"}};
constexpr THLShownMember kProjectItemsMembers[] = {{kItem, "price_accountable"}, {kItem, "price_payable"}};
constexpr THLShownMember kInternMembers[] = {{kEntry, "ba_totalprice_intern"}, {kUser, "priceperbillingunitinternal"}};
constexpr THLShownMember kMinutesNeededMembers[] = {{kEntry, "minutesneeded"}};
constexpr THLShownMember kMinutesEstimatedMembers[] = {{kProject, "minutesestimated"}};
constexpr THLShownMember kProgressMembers[] = {{kEntry, "minutesneeded"}, {kProject, "minutesestimated"}};
// Pairs the entry of ColumnsAvailable with the data the column is calculated from. The name column
// has no such data, so its member list stays empty.
struct THeaderColumn {
    TqdHLTreeReportingAnalysisColumn Available;
    THLShownMembers Shows;
};
// The position in this table is the tree column's number, since ColumnShows indexes it directly.
// The order must therefore match the ac constants and the definitions in
// HLAnalyticsDeclareColumns; a swapped pair would apply the price rule to the wrong column.
const THeaderColumn kHeaderColumns[] = {
    {hlrpaReportitemname, {}},
    {hlrpaProfitPercentage, kProfitMembers},
    {hlrpaTotalPriceProfit, kProfitMembers},
    {hlrpaTotalPriceFlatrate, kFlatrateMembers},
    {hlrpaTotalExtern, kExternMembers},
    {hlrpaTotalPriceEstimated, kPriceEstimatedMembers},
    {hlrpaTotalPriceProjectItems, kProjectItemsMembers},
    {hlrpaTotalIntern, kInternMembers},
    {hlrpaMinutesNeeded, kMinutesNeededMembers},
    {hlrpaMinutesEstimated, kMinutesEstimatedMembers},
    {hlrpaProgress, kProgressMembers},
};
// Catches a column added on one side only. It compares the count, not the order, so two swapped
// entries still compile.
static_assert(std::size(kHeaderColumns) == acProgress + 1);

} // namespace

// The profit percentage and the progress are not among the default columns. Also off are the
// options for the date, booking archive and timestamp state filters, so AddCommands keeps those
// buttons hidden until the owner of the list includes them.
TqdHLTreeReportingAnalytics::TqdHLTreeReportingAnalytics()
    : ColumnsAvailable{hlrpaReportitemname,      hlrpaMinutesNeeded,      hlrpaMinutesEstimated,
                       hlrpaTotalPriceEstimated, hlrpaTotalPriceFlatrate, hlrpaTotalPriceProjectItems,
                       hlrpaTotalPriceProfit,    hlrpaTotalIntern,        hlrpaTotalExtern},
      OptionsExt{hloerpaShowFooter,
                 hloerpaOptionShowClientNumbers,
                 hloerpaOptionShowProjectNumbers,
                 hloerpaOptionDisplayTimesDecimal,
                 hloerpaOptionUseEstimateOfTask,
                 hloerpaShowFilterStatus,
                 hloerpaShowFilterProjecttype,
                 hloerpaShowFilterCurrency,
                 hloerpaShowFilterAccountMode} {
    // The project user fields' captions, for the groupings by them.
    const std::array<std::string, 10> captions = HLReportListProjectUserFields();
    // The caption function is set here only if at least one of the ten fields has a caption. The
    // grouping menu tests whether the function is set before it asks for captions.
    if (std::any_of(captions.begin(), captions.end(), [](const std::string& c) { return !c.empty(); }))
        Services.UserFieldCaption = [captions](int field) {
            // Fields count from 1 and the array from 0, so field 3 reads captions[2]; a number
            // outside 1 to 10 gives an empty text. The lambda holds its own copy of the captions,
            // taken when the list was made.
            return field >= 1 && field <= 10 ? captions[static_cast<std::size_t>(field - 1)] : std::string();
        };
}

// Without a context nobody is logged in and no right is granted.
bool TqdHLTreeReportingAnalytics::HasRight(const std::string& right) const {
    return Env.Context && Env.Context->HasRight(right);
}
// The opposite default of HasRight: without a context every module counts as active, so what the
// list shows is then held back by rights, not by modules.
bool HLAnalyticsModuleActive(const THLAnalyticsEnvironment& env, const char* module) {
    return !env.Context || env.Context->Modules.Active(module);
}
bool HLAnalyticsUseExcel(const THLAnalyticsEnvironment& env) {
    return HLReportListUseExcel(HLContextUserSettings(env.Context));
}
// Goes through the callable in the environment instead of calling HLAnalyticsModuleActive
// directly, so an environment can put its own answer in place; UseExcel works the same way.
bool TqdHLTreeReportingAnalytics::ModuleActive(const char* module) const {
    return Env.ModuleActive(Env, module);
}
// A mode set in the environment wins; the system settings are consulted only when it is unset.
THLWorkgroupMode TqdHLTreeReportingAnalytics::WorkgroupMode() const {
    return Env.WorkgroupMode ? *Env.WorkgroupMode : HLReportListWorkgroupMode(HLContextSystemSettings(Env.Context));
}
int TqdHLTreeReportingAnalytics::SystemCurrency() const {
    return HLContextSystemCurrency(Env.Context);
}
bool TqdHLTreeReportingAnalytics::UseExcel() const {
    return Env.UseExcel(Env);
}
// Returns a reference, so the user without a context has to be a static object; a local one would
// be gone when the caller uses it.
const THLUserContext& TqdHLTreeReportingAnalytics::User() const {
    static const THLUserContext nobody;
    return Env.Context ? Env.Context->User.Context() : nobody;
}

// Choosing the filter that is already set returns before the range is calculated, so a from and
// till the user entered by hand survive. The other side of this is that setting the same filter
// again does not refresh its range.
void TqdHLTreeReportingAnalytics::SetFilterDate(TqdHLTreeFilterDate value) {
    if (value == Filter.FilterDate) return;
    Filter.FilterDate = value;
    HLGetFilterDateRange(value, Filter.FilterDateFrom, Filter.FilterDateTill);
}

// Copies the filter and lays the list's current settings over it, so the caller gets a query of
// its own: AddReportItemEntry narrows such a copy to one project without touching the filter the
// user sees.
THLAnalyticsQuery TqdHLTreeReportingAnalytics::Query() const {
    THLAnalyticsQuery q = Filter;
    q.SumUpMode = SumUpMode;
    q.GroupBy = GroupBy;
    q.UseEstimateOfTasks = UseEstimateOfTasks();
    q.ShowArchivedProjectsOnly = OptionsExt.Contains(hloerpaShowArchivedProjectsOnly);
    q.SortDirection = SortDirection;
    q.PriceTablesActive = ModuleActive("Pricetables");
    q.BookingArchiveActive = ModuleActive("BookingArchive");
    // With the module inactive the mode is off, whatever the system settings or the environment
    // say.
    q.WorkgroupMode = ModuleActive("Workgroups") ? WorkgroupMode() : hlwmOff;
    q.SystemCurrency = SystemCurrency();
    q.Kind = Env.Kind;
    return q;
}

// A snapshot for the tree builder, taken from the same members as Query. Rows and query must come
// from one state of the settings, which is why commands that change the grouping or sum-up read
// the list again.
THLAnalyticsRowSettings TqdHLTreeReportingAnalytics::RowSettings() const {
    THLAnalyticsRowSettings s;
    s.SumUpMode = SumUpMode;
    s.GroupBy = GroupBy;
    s.UseEstimateOfTasks = UseEstimateOfTasks();
    s.ShowClientNumbers = OptionsExt.Contains(hloerpaOptionShowClientNumbers);
    s.ShowProjectNumbers = OptionsExt.Contains(hloerpaOptionShowProjectNumbers);
    s.FilterCurrency = Filter.FilterCurrency;
    s.MasterClient_Nr = Filter.MasterClient_Nr;
    s.MasterProject_Nr = Filter.MasterProject_Nr;
    return s;
}

// Values are clamped before the cast, so that a damaged or foreign number still gives a usable
// mode: a SumUpMode of 7 becomes 3. A missing key does not leave the member as it was but sets the
// default named here.
void TqdHLTreeReportingAnalytics::ReadUserparams(const TqdMemIniFile& store, const std::string& s) {
    RoundMode =
        static_cast<THLRoundTimestampMode>(std::clamp<std::int64_t>(store.ReadInteger(s, "RoundMode", 0), 0, 2));
    ChartMode = static_cast<THLChartMode>(std::clamp<std::int64_t>(store.ReadInteger(s, "ChartMode", 0), 0, 2));
    // Emptied first because the next two lines only include; without it a stored "0" could not
    // switch an option off.
    ChartOptions = {};
    if (Flag(store, s, "ShowChartLegend", 1)) ChartOptions.Include(hlctShowLegend);
    if (Flag(store, s, "ShowChart3D", 1)) ChartOptions.Include(hlctShow3D);
    // The default 2 sums by project, matching the third entry in SumupModeText and the command
    // pmcrpaSumUpClient + 2. The upper bound 3 keeps the index inside the four texts there.
    SumUpMode = static_cast<TqdHLTreeReportingAnalysisSumUpMode>(
        std::clamp<std::int64_t>(store.ReadInteger(s, "SumUpMode", 2), 0, 3));
    GroupBy = static_cast<TqdHLTreeReportingAnalysisGroupBy>(
        std::clamp<std::int64_t>(store.ReadInteger(s, "GroupBy", 0), 0, hlgbrpaUserdef10));
    SetOption(OptionsExt, hloerpaOptionDisplayTimesDecimal, Flag(store, s, "DisplayTimesInDecimal", 1));
    SetOption(OptionsExt, hloerpaOptionShowClientNumbers, Flag(store, s, "ShowClientNumbers", 1));
    SetOption(OptionsExt, hloerpaOptionShowProjectNumbers, Flag(store, s, "ShowProjectNumbers", 1));
    // The default here is off, while the constructor switches the option on: a list that has read
    // its settings without this key takes its estimates from the projects.
    SetOption(OptionsExt, hloerpaOptionUseEstimateOfTask, Flag(store, s, "UseEstimateOfTask", 0));
    SetOption(OptionsExt, hloerpaShowColorsGroupBy, Flag(store, s, "ShowColorsGroupBy", 1));
    SetOption(OptionsExt, hloerpaShowColorsSumBy, Flag(store, s, "ShowColorsSumBy", 1));
    Filter.FilterBookingArchive = static_cast<TFilterBookingArchive>(
        std::clamp<std::int64_t>(store.ReadInteger(s, "FilterBookingArchive", 0), 0, 2));
    Filter.FilterBookingArchive_Nr = store.ReadString(s, "FilterBookingArchive_Nr", "");
    Filter.FilterCurrency = static_cast<int>(store.ReadInteger(s, "FilterCurrency", 0));
    Filter.FilterProjectname = store.ReadString(s, "FilterText", "");
    Filter.FilterShowAllProjects = store.ReadInteger(s, "FilterShowAllProjects", 0) == 1;
    // Has to come before the stored from and till are read, since setting the filter calculates
    // the range anew and would overwrite them.
    SetFilterDate(static_cast<TqdHLTreeFilterDate>(store.ReadInteger(s, "FilterDate", 0)));
    Filter.FilterProjectType_Nr = store.ReadString(s, "FilterProjecttype_Nr", "");
    Filter.FilterAccountMode =
        static_cast<TFilterAccountmodes>(std::clamp<std::int64_t>(store.ReadInteger(s, "FilterAccountMode", 0), 0, 4));
    Filter.FilterTimestampState = static_cast<TqdHLTreeReportingFilterState>(
        std::clamp<std::int64_t>(store.ReadInteger(s, "FilterTimestampState", 0), 0, 3));
    Filter.FilterStatus = StatusFromMask(store.ReadInteger(s, "FilterStatus", 0));
    // Only the free range is taken from the store; the named filters keep the range calculated
    // above. A text that is not a number leaves the bound as it is.
    if (Filter.FilterDate == hlfdDateUserdefined) {
        Filter.FilterDateFrom = StrToFloatDef(store.ReadString(s, "FilterDateFrom", ""), Filter.FilterDateFrom);
        Filter.FilterDateTill = StrToFloatDef(store.ReadString(s, "FilterDateTill", ""), Filter.FilterDateTill);
    }
    // Comes last and only takes columns away, so no stored setting can bring back a column the
    // user may not see.
    FitColumnsToRights();
}

// Writes the same keys that ReadUserparams reads. A new setting needs a line in both, with flags
// as "1" and "0" because Flag accepts nothing but 1 as on.
void TqdHLTreeReportingAnalytics::WriteUserparams(TqdMemIniFile& store, const std::string& s) const {
    const auto flag = [&](const char* key, bool on) { store.WriteString(s, key, on ? "1" : "0"); };
    WriteInt(store, s, "FilterBookingArchive", Filter.FilterBookingArchive);
    store.WriteString(s, "FilterBookingArchive_Nr", Filter.FilterBookingArchive_Nr);
    flag("DisplayTimesInDecimal", OptionsExt.Contains(hloerpaOptionDisplayTimesDecimal));
    flag("ShowClientNumbers", OptionsExt.Contains(hloerpaOptionShowClientNumbers));
    flag("ShowProjectNumbers", OptionsExt.Contains(hloerpaOptionShowProjectNumbers));
    flag("UseEstimateOfTask", OptionsExt.Contains(hloerpaOptionUseEstimateOfTask));
    flag("ShowColorsGroupBy", OptionsExt.Contains(hloerpaShowColorsGroupBy));
    flag("ShowColorsSumBy", OptionsExt.Contains(hloerpaShowColorsSumBy));
    WriteInt(store, s, "FilterCurrency", Filter.FilterCurrency);
    store.WriteString(s, "FilterText", Filter.FilterProjectname);
    flag("FilterShowAllProjects", Filter.FilterShowAllProjects);
    WriteInt(store, s, "FilterDate", Filter.FilterDate);
    store.WriteString(s, "FilterProjecttype_Nr", Filter.FilterProjectType_Nr);
    WriteInt(store, s, "FilterAccountMode", Filter.FilterAccountMode);
    WriteInt(store, s, "FilterTimestampState", Filter.FilterTimestampState);
    WriteInt(store, s, "ChartMode", ChartMode);
    WriteInt(store, s, "RoundMode", RoundMode);
    WriteInt(store, s, "SumUpMode", SumUpMode);
    WriteInt(store, s, "GroupBy", GroupBy);
    flag("ShowChartLegend", ChartOptions.Contains(hlctShowLegend));
    flag("ShowChart3D", ChartOptions.Contains(hlctShow3D));
    WriteInt(store, s, "FilterStatus", StatusMask(Filter.FilterStatus));
    // For a named filter both dates are written as 0: its range is worked out from the filter when
    // read, and old dates left in the store could otherwise pass for a range the user entered.
    const bool own = Filter.FilterDate == hlfdDateUserdefined;
    store.WriteString(s, "FilterDateFrom", FloatToStr(own ? Filter.FilterDateFrom : 0));
    store.WriteString(s, "FilterDateTill", FloatToStr(own ? Filter.FilterDateTill : 0));
}

// A column outside the table has no members, so it counts as showing nothing instead of reading
// past the end.
THLShownMembers TqdHLTreeReportingAnalytics::ColumnShows(int column) {
    return column >= 0 && column <= acProgress ? kHeaderColumns[column].Shows : THLShownMembers();
}

// Excludes columns and includes none, so calling it repeatedly does no harm, but a right granted
// later does not bring a column back into this set. The price columns are found through their
// members, the others are named.
void TqdHLTreeReportingAnalytics::FitColumnsToRights() {
    if (!HasRight(hlrights::PricesVisible))
        for (const THeaderColumn& column : kHeaderColumns)
            if (HLShowsMoney(column.Shows)) ColumnsAvailable.Exclude(column.Available);
    // The estimated price falls under both rules: it needs the right to see prices and the right
    // to see estimates.
    if (!HasRight(hlrights::ViewEstimates))
        for (auto c : {hlrpaMinutesEstimated, hlrpaTotalPriceEstimated, hlrpaProgress}) ColumnsAvailable.Exclude(c);
    // Project items need the right and the active module; one of them missing removes the column.
    if (!HasRight(hlrights::ViewProjectItems) || !ModuleActive("ProjectItems"))
        ColumnsAvailable.Exclude(hlrpaTotalPriceProjectItems);
}

std::string TqdHLTreeReportingAnalytics::GroupByText() const {
    switch (GroupBy) {
    case hlgbrpaNone:
        return std::string();
    case hlgbrpaClient:
        return "Kunde";
    case hlgbrpaProject:
        return "Projekt";
    case hlgbrpaMainProject:
        return "Hauptprojekt";
    case hlgbrpaActivity:
        return "Tätigkeit";
    case hlgbrpaPricegroup:
        return "Preisgruppe";
    case hlgbrpaWorkgroup:
        return "Hauptarbeitsgruppe";
    // The user fields follow one another in the enum, so the distance from the first gives the
    // field number: hlgbrpaUserdef1 + 2 is field 3.
    default: {
        const int field = GroupBy - hlgbrpaUserdef1 + 1;
        return Services.UserFieldCaption(field);
    }
    }
}

// Indexed by the enum value, so the order of the texts must follow the enum. The fourth mode has
// no text, which leaves the button caption with the bare "S: ".
std::string TqdHLTreeReportingAnalytics::SumupModeText() const {
    static const char* const kTexts[] = {"Kunde", "Hauptprojekt", "Projekt", ""};
    return kTexts[SumUpMode];
}

// Three cases in order of rank: a chosen booking archive suppresses the text, a list with the date
// filter shows that filter, and otherwise the span of the timestamps found by the last read is
// shown.
std::string TqdHLTreeReportingAnalytics::FilterDateText(const THLAnalyticsTotals& totals) const {
    if (!Filter.FilterBookingArchive_Nr.empty()) return std::string();
    if (OptionsExt.Contains(hloerpaShowFilterDate))
        return "Projekt erstellt: " +
               HLGetFilterDateText(Filter.FilterDate, Filter.FilterDateFrom, Filter.FilterDateTill);
    // A latest timestamp of 0 means that no timestamp was read, so there is no span to show.
    if (totals.MaxTimestamp == 0) return std::string();
    return DateToStr(totals.MinTimestamp) + " - " + DateToStr(totals.MaxTimestamp);
}

std::string TqdHLTreeReportingAnalytics::FilterStatusText() const {
    std::string text;
    // The bound takes in the states 0 to 111, which covers the ones the settings can store, up to
    // 109.
    for (int state = 0; state < 112; ++state) {
        if (!Filter.FilterStatus.Contains(state)) continue;
        if (!text.empty()) text += ",";
        text += HLGetProjectStatusFilterText(state);
    }
    return text;
}

// Looks at the project name, the states and the date alone. A filter on currency, project type,
// account mode, timestamp state or booking archive does not make it true.
bool TqdHLTreeReportingAnalytics::HasFilter() const {
    return !Filter.FilterProjectname.empty() || !Filter.FilterStatus.Empty() || Filter.FilterDate != hlfdDateAll;
}

// Declares every column for every user and marks the ones not permitted, instead of leaving them
// out. The column numbers so stay equal to the ac constants that the texts, the comparison and
// ColumnShows depend on.
void HLAnalyticsDeclareColumns(const TqdHLTreeReportingAnalytics& list, THLTreeColumns& columns, int dpi) {
    const auto& a = list.ColumnsAvailable;
    const bool prices = list.HasRight(hlrights::PricesVisible), estimates = list.HasRight(hlrights::ViewEstimates);
    const bool items = list.HasRight(hlrights::ViewProjectItems) && list.ModuleActive("ProjectItems");
    // The caption names the source of the estimate, so switching that source needs a new header;
    // the command pmcrpaOptionsSetUseEstimateOfTask creates it before reading.
    const std::string estimate =
        std::string("Zeit geschätzt ") + (list.UseEstimateOfTasks() ? "(Aufgaben)" : "(Projekte)");
    const struct {
        std::string Caption;
        int Width, Min, Max;
        THLColumnAlignment Align;
        bool Shown;
        bool Allowed; // the user may see the column at all (the money columns also need "Preise sichtbar")
    } defs[] = {
        {"Bezeichnung", 400, 100, 1200, hlcaLeft, a.Contains(hlrpaReportitemname), true},
        {"Gewinn %", 80, 10, -1, hlcaRight, a.Contains(hlrpaProfitPercentage), true},
        {"G/V", 120, 60, -1, hlcaRight, a.Contains(hlrpaTotalPriceProfit), true},
        {"Pauschale", 120, 60, -1, hlcaRight, a.Contains(hlrpaTotalPriceFlatrate), true},
        {"Preis auf Std.Basis", 120, 60, -1, hlcaRight, a.Contains(hlrpaTotalExtern), true},
        {"Preisschätzung", 120, 60, -1, hlcaRight, a.Contains(hlrpaTotalPriceEstimated), estimates},
        {"Leistungen G/V", 120, 60, -1, hlcaRight, a.Contains(hlrpaTotalPriceProjectItems), items},
        {"Mitarb.kosten", 120, 60, -1, hlcaRight, a.Contains(hlrpaTotalIntern), true},
        {"Zeit benötigt", 90, 60, -1, hlcaRight, a.Contains(hlrpaMinutesNeeded), true},
        {estimate, 90, 60, -1, hlcaRight, a.Contains(hlrpaMinutesEstimated), estimates},
        {"Zeitverbr.%", 90, 10, -1, hlcaCenter, a.Contains(hlrpaProgress), estimates},
    };
    columns.clear();
    for (const auto& d : defs) {
        HLAddColumn(columns, d.Caption, d.Width, d.Min, d.Max, d.Shown, d.Align, 0, "", dpi);
        // The column was just added, so its number is the size less one: after the third call that
        // is 2, the profit column, whose members are then looked up.
        const bool money = HLShowsMoney(TqdHLTreeReportingAnalytics::ColumnShows(static_cast<int>(columns.size()) - 1));
        // Forbidding is separate from hiding: Shown follows the choice of columns in
        // ColumnsAvailable, while a missing right closes the column whatever that set says.
        if (!d.Allowed || (money && !prices)) columns.back().Forbid();
    }
}

// Produces one cell from the record, by the kind of row: summed rows, group rows and the footer
// differ in name, percentages and the treatment of zero. Amounts without a value give a blank, so
// that an empty cell and a sum of zero can be told apart where zero is shown.
std::string HLAnalyticsCellText(const TqdHLTreeReportingAnalytics& list, const TReportItemAnalyticsRec& rec,
                                int column) {
    const bool footer = rec.Nodetype == ntrpaFooter, row = rec.Nodetype == ntrpaReportItem;
    const bool tasks = list.UseEstimateOfTasks();
    // The price columns lie next to each other, from the profit percentage to the staff costs, so
    // a range test is enough; a price column placed outside it would escape the test. It is needed
    // beside the forbidden header because HLAnalyticsFillTexts fills the cells of hidden columns
    // too.
    if (column >= acProfitPercentage && column <= acIntern && !list.HasRight(hlrights::PricesVisible)) return " ";
    const auto price = [&](Currency value, int lcid, bool same, bool showZero) {
        return value == Currency() && !showZero ? std::string(" ") : Price(value, lcid, same);
    };
    switch (column) {
    case acName:
        return Blank(footer ? std::string("Gesamt:") : row ? rec.reportitemname : rec.groupbytext);
    case acProfitPercentage: {
        if (footer) return " ";
        const Currency base = HLAnalyticsProfitBase(rec);
        // Without a base there is no percentage. This is settled before the currency test, so a
        // row without amounts stays empty instead of reporting mixed currencies.
        if (base == Currency()) return std::string();
        if (!ProfitInOneCurrency(list, rec)) return kMixed;
        return Percent(HLAnalyticsPercent(rec.TotalPriceProfit, base));
    }
    case acProfit:
        // The currency test comes before the zero test in the lambda, so a mixed row says so even
        // when its figures happen to cancel out to zero.
        if (!ProfitInOneCurrency(list, rec)) return kMixed;
        return price(rec.TotalPriceProfit, rec.currency_lcid, true, false);
    case acFlatrate:
        return price(rec.FlatratePrice, rec.currency_lcid, rec.issamecurrency, false);
    case acExtern:
        // Group rows and the footer print a zero here, summed rows leave it blank.
        return price(rec.TotalPriceExtern, rec.currency_lcid, rec.issamecurrency, !row);
    case acPriceEstimated:
        if (!list.HasRight(hlrights::ViewEstimates)) return " ";
        return price(HLAnalyticsShownEstimatePrice(rec, tasks), rec.currency_lcid, rec.issamecurrency, false);
    case acProjectItems:
        // Project items carry their own currency and their own flag, separate from the row's, so
        // they are tested and formatted by those.
        if (!rec.issamecurrency_projectitems) return kMixed;
        return price(rec.TotalPriceProjectItems, rec.currency_lcid_projectitems, true, false);
    case acIntern:
        // Staff costs are formatted in the system currency and not in the row's, which is why
        // ProfitInOneCurrency compares the two. A zero is printed on summed rows and left blank on
        // group rows and the footer.
        return price(rec.TotalPriceIntern, list.SystemCurrency(), true, row);
    case acMinutesNeeded:
        return Minutes(list, rec.TotalMinutesNeeded);
    case acMinutesEstimated:
        if (!list.HasRight(hlrights::ViewEstimates)) return " ";
        return Minutes(list, HLAnalyticsShownEstimate(rec, tasks));
    case acProgress:
        if (!list.HasRight(hlrights::ViewEstimates)) return " ";
        // The footer shows no progress, as it shows no profit percentage.
        return footer ? std::string(" ") : Percent(HLAnalyticsProgress(rec, tasks));
    default:
        return " ";
    }
}

// Formats whatever the records hold at this moment, so it has to run again after each
// recalculation; Finish and Resum both call it directly behind HLAnalyticsRecalcGroupSum.
void HLAnalyticsFillTexts(const TqdHLTreeReportingAnalytics& list, THLTreeNodes& nodes) {
    for (THLTreeNode* node : nodes.All()) {
        const TReportItemAnalyticsRec* rec = HLAnalyticsRecOf(node);
        if (!rec) continue;
        // Replaces the old texts as a whole. Without the reset the additional text appended below
        // would grow with each call.
        node->Values.assign(acProgress + 1, std::string());
        for (int column = 0; column <= acProgress; ++column)
            node->Values[static_cast<std::size_t>(column)] = HLAnalyticsCellText(list, *rec, column);
        if (const std::string extra = HLAnalyticsStaticText(*rec, acName); !extra.empty())
            node->Values[acName] += "  " + extra;
        // Bold marks the rows that are sums over others: the groups and the footer.
        if (rec->Nodetype != ntrpaReportItem) node->FontStyle.Include(fsBold);
        // Groups are opened again at each refill, so a group the user has closed opens when a row
        // is deleted or read again.
        node->Expanded = !node->Children.empty();
    }
}

// Returns a comparison that holds the estimate source and the direction by value, so a later
// change of the option does not alter a sort under way.
THLNodeCompare HLAnalyticsNodeCompare(const TqdHLTreeReportingAnalytics& list, int direction) {
    const bool tasks = list.UseEstimateOfTasks();
    return [tasks, direction](const THLTreeNode& na, const THLTreeNode& nb, int column) {
        const TReportItemAnalyticsRec* a = HLAnalyticsRecOf(&na);
        const TReportItemAnalyticsRec* b = HLAnalyticsRecOf(&nb);
        // Nodes without a record count as equal, so the sort has no opinion on their order.
        if (!a || !b) return 0;
        // The footer stays last in either direction (the sort reverses descending results).
        const bool fa = a->Nodetype == ntrpaFooter, fb = b->Nodetype == ntrpaFooter;
        // Example: comparing the footer with a row gives 1 when ascending, so the footer comes
        // later. For direction 1, the descending one, it gives -1, which the sort's reversal turns
        // back into 1.
        if (fa != fb) return (fa ? 1 : -1) * (direction == 1 ? -1 : 1);
        switch (column) {
        case acName:
            // Groups have no item name and are compared by their group text, so both kinds of row
            // sort by the name they show.
            return HLCompareTextUserLocale(a->reportitemname.empty() ? a->groupbytext : a->reportitemname,
                                           b->reportitemname.empty() ? b->groupbytext : b->reportitemname);
        case acProfitPercentage:
            // A row without a percentage sorts as 0, between losses and profits, although its cell
            // is blank.
            return Compare(HLAnalyticsPercent(a->TotalPriceProfit, HLAnalyticsProfitBase(*a)).value_or(0),
                           HLAnalyticsPercent(b->TotalPriceProfit, HLAnalyticsProfitBase(*b)).value_or(0));
        case acProfit:
            // Amounts are compared by their raw number, without conversion: rows in different
            // currencies sort as if they had the same one.
            return Compare(a->TotalPriceProfit.Raw(), b->TotalPriceProfit.Raw());
        case acFlatrate:
            return Compare(a->FlatratePrice.Raw(), b->FlatratePrice.Raw());
        case acExtern:
            return Compare(a->TotalPriceExtern.Raw(), b->TotalPriceExtern.Raw());
        case acProjectItems:
            return Compare(a->TotalPriceProjectItems.Raw(), b->TotalPriceProjectItems.Raw());
        case acIntern:
            return Compare(a->TotalPriceIntern.Raw(), b->TotalPriceIntern.Raw());
        case acMinutesNeeded:
            return Compare(a->TotalMinutesNeeded, b->TotalMinutesNeeded);
        case acMinutesEstimated:
            return Compare(HLAnalyticsShownEstimate(*a, tasks), HLAnalyticsShownEstimate(*b, tasks));
        case acProgress:
            // If no progress can be calculated for the chosen estimate, the value stored in the
            // record decides the order.
            return Compare(HLAnalyticsProgress(*a, tasks).value_or(a->Progress),
                           HLAnalyticsProgress(*b, tasks).value_or(b->Progress));
        default:
            return 0;
        }
    };
}

// Builds the menu of one drop-down button from the current settings, so the ticks are right each
// time it opens. The connection is used by the currency, project type and booking archive menus;
// the others can be asked for without one. An unknown command gives an empty menu.
THLMenuItems HLAnalyticsMenu(const TqdHLTreeReportingAnalytics& list, int command, THLADConnection* connection) {
    THLMenuItems items;
    const auto radio = [&items](const char* caption, int id, bool ticked, const std::string& data = std::string()) {
        items.push_back(HLMenuItem(caption, id, data, ticked, 2));
    };
    const auto check = [&items](const char* caption, int id, bool ticked, const std::string& data = std::string()) {
        items.push_back(HLMenuItem(caption, id, data, ticked));
    };
    const auto& o = list.OptionsExt;
    switch (command) {
    case pmcrpaShowChartOpenPopupMenu:
        radio("Kein Diagramm", pmcrpaShowChartOff, list.ChartMode == hlcmNone);
        items.push_back(HLMenuSeparator());
        radio("Diagramm für benötigte Zeit", pmcrpaShowChartTime, list.ChartMode == hlcmShowTimes);
        // The entry needs the right to see prices; HLAnalyticsCalcChart checks that right once
        // more, because a stored chart mode does not pass through this menu.
        if (list.HasRight(hlrights::PricesVisible))
            radio("Diagramm für Gewinn/Verlust", pmcrpaShowChartMoney, list.ChartMode == hlcmShowMoney);
        items.push_back(HLMenuSeparator());
        check("Legende anzeigen", pmcrpaShowChartLegendToogle, list.ChartOptions.Contains(hlctShowLegend));
        check("3D-Ansicht", pmcrpaShowChart3DToogle, list.ChartOptions.Contains(hlctShow3D));
        break;
    case pmcrpaGroupByOpenPopupmenu:
        radio("Keine", pmcrpaGroupByNone, list.GroupBy == hlgbrpaNone);
        items.push_back(HLMenuSeparator());
        if (list.ModuleActive("Clients")) radio("Kunde", pmcrpaGroupByNone + 1, list.GroupBy == hlgbrpaClient);
        // The offsets are positions in the groups table of AddCommands and not the order of this
        // menu: main project is +3 and project +2 although they are listed the other way round.
        radio("Hauptprojekt", pmcrpaGroupByNone + 3, list.GroupBy == hlgbrpaMainProject);
        radio("Projekt", pmcrpaGroupByNone + 2, list.GroupBy == hlgbrpaProject);
        // The developer's groupings: the main workgroup while workgroups are on, the project user fields that
        // have a caption.
        if (IsDeveloperWorkstation()) {
            if (list.WorkgroupMode() != hlwmOff)
                radio("Hauptarbeitsgruppe", pmcrpaGroupByNone + 4, list.GroupBy == hlgbrpaWorkgroup);
            // The separator goes in front of the first field that has a caption, so fields without
            // captions do not leave one dangling at the end.
            bool first = true;
            for (int n = 1; n <= 10 && list.Services.UserFieldCaption; ++n)
                if (const std::string caption = list.Services.UserFieldCaption(n); !caption.empty()) {
                    if (std::exchange(first, false)) items.push_back(HLMenuSeparator());
                    // The ten fields share one command and are told apart by the data: field 3
                    // sends "3" and is ticked when the grouping is hlgbrpaUserdef1 + 2.
                    items.push_back(HLMenuItem(caption, pmcrpaGroupByUserdef, std::to_string(n),
                                               list.GroupBy == hlgbrpaUserdef1 + n - 1, 2));
                }
        }
        break;
    case pmcrpaOptionsOpenPopupmenu:
        check("Zeiten in Dezimal anzeigen", pmcrpaOptionsDisplayTimesDecimalToggle,
              o.Contains(hloerpaOptionDisplayTimesDecimal));
        items.push_back(HLMenuSeparator());
        if (list.ModuleActive("Clients"))
            check("Kundennummern anzeigen", pmcrpaOptionsShowClientNumbersToggle,
                  o.Contains(hloerpaOptionShowClientNumbers));
        check("Projektnummern anzeigen", pmcrpaOptionsShowProjectNumbersToggle,
              o.Contains(hloerpaOptionShowProjectNumbers));
        items.push_back(HLMenuSeparator());
        // Two entries with the same command; the data "0" or "1" says which source is meant, and
        // the command treats everything but "0" as the tasks.
        items.push_back(HLMenuItem("Schätzung aus Projekt holen", pmcrpaOptionsSetUseEstimateOfTask, "0",
                                   !list.UseEstimateOfTasks(), 1));
        items.push_back(HLMenuItem("Schätzung aus Aufgaben holen", pmcrpaOptionsSetUseEstimateOfTask, "1",
                                   list.UseEstimateOfTasks(), 1));
        items.push_back(HLMenuSeparator());
        check("Farben anzeigen bei Gruppierung", pmcrpaOptionsShowColorsGroupBy, o.Contains(hloerpaShowColorsGroupBy));
        check("Farben anzeigen bei Summierung", pmcrpaOptionsShowColorsSumBy, o.Contains(hloerpaShowColorsSumBy));
        break;
    case pmcrpaSumUpOpenPopupmenu:
        if (list.ModuleActive("Clients")) radio("Kunde", pmcrpaSumUpClient, list.SumUpMode == hlrpasuClient);
        radio("Hauptprojekt", pmcrpaSumUpClient + 1, list.SumUpMode == hlrpasuMainProject);
        radio("Projekt", pmcrpaSumUpClient + 2, list.SumUpMode == hlrpasuProject);
        break;
    case pmcrpaFilterDateOpenPopupmenu: {
        // The order is the menu's own and differs from that of the commands (the last quarter
        // stands before this one), so the command is looked up through DateCommand and not
        // counted. Entries named "-" are separators and their filter is not used.
        const struct {
            const char* Caption;
            TqdHLTreeFilterDate Filter;
        } dates[] = {{"Alle anzeigen", hlfdDateAll},
                     {"-", hlfdDateAll},
                     {"Heute", hlfdDateToday},
                     {"Gestern", hlfdDateYesterday},
                     {"Diese Woche", hlfdDateThisWeek},
                     {"Letzte Woche", hlfdDateLastWeek},
                     {"Dieser Monat", hlfdDateThisMonth},
                     {"Letzter Monat", hlfdDateLastMonth},
                     {"-", hlfdDateAll},
                     {"Letztes Quartal", hlfdDateLastQuarter},
                     {"Dieses Quartal", hlfdDateThisQuarter},
                     {"-", hlfdDateAll},
                     {"Dieses Jahr", hlfdDateThisYear},
                     {"Letztes Jahr", hlfdDateLastYear}};
        for (const auto& d : dates) {
            // The caption is a char pointer; making a string of it compares the characters and not
            // the addresses.
            if (std::string(d.Caption) == "-") {
                items.push_back(HLMenuSeparator());
                continue;
            }
            items.push_back(HLMenuItem(d.Caption, DateCommand(d.Filter), "", list.FilterDate() == d.Filter, 3));
        }
        // The free range is not a row of the table above because it is offered only by lists that
        // can take one.
        if (o.Contains(hloerpaShowDateFilterUserdefined)) {
            items.push_back(HLMenuSeparator());
            items.push_back(HLMenuItem("Freie Eingabe", pmcrpaFilterDateUserdefined, "",
                                       list.FilterDate() == hlfdDateUserdefined, 3));
        }
        break;
    }
    case pmcrpaFilterProjectstateOpenPopupmenu:
        items = HLReportListProjectStateMenu(list.Filter.FilterStatus, pmcrpaFilterProjectstate);
        break;
    case pmcrpaFilterCurrencyOpenPopupmenu:
        items = HLReportListCurrencyMenu(
            connection, list.Filter.FilterCurrency, pmcrpaFilterCurrency,
            {list.ModuleActive("Clients"), list.ModuleActive("Pricetables"), list.ModuleActive("BookingArchive")});
        break;
    case pmcrpaFilterProjecttypeOpenPopupmenu:
        items = HLListProjecttypeFilterMenu(connection, pmcrpaFilterProjecttype, list.Filter.FilterProjectType_Nr);
        break;
    case pmcrpaFilterBookingArchiveOpenPopupmenu:
        // The user's main workgroup is handed on only in single-workgroup mode; otherwise the menu
        // gets an empty number.
        items = HLListBookingArchiveFilterMenu(connection, pmcrpaFilterBookingArchive, list.Filter.FilterBookingArchive,
                                               list.Filter.FilterBookingArchive_Nr,
                                               list.WorkgroupMode() == hlwmSingleworkgroup ? list.User().MainWorkgroupNr
                                                                                           : std::string());
        break;
    case pmcrpaFilterAccountmodeOpenPopupmenu:
        items = HLReportListAccountModeMenu(list.Filter.FilterAccountMode, pmcrpaFilterAccountmode);
        break;
    case pmcrpaFilterTimestampStateOpenPopupmenu:
        items = HLReportListTimestampStateMenu(list.Filter.FilterTimestampState, pmcrpaFilterTimestampState);
        break;
    default:
        break;
    }
    return items;
}

// Works on the finished sums in the tree without a query, so switching the chart mode needs no new
// read.
THLChartData HLAnalyticsCalcChart(const TqdHLTreeReportingAnalytics& list, const THLTreeNodes& nodes) {
    THLChartData chart;
    // Without the right to see prices a stored money mode falls back to the times, in the caption
    // and the format as well as in the values.
    const bool money = list.ChartMode == hlcmShowMoney && list.HasRight(hlrights::PricesVisible);
    chart.SeriesCaption = money ? "Preis" : "Zeit benötigt";
    chart.ValueFormat = money ? "%0.2m" : "%0.2fh";
    std::vector<const THLTreeNode*> all;
    // Collects the nodes from the top down, parents before their children and without the root. It
    // is a std::function because a lambda stored in auto could not call itself by name here.
    const std::function<void(const THLTreeNode&)> walk = [&](const THLTreeNode& n) {
        for (const auto& c : n.Children) {
            all.push_back(c.get());
            walk(*c);
        }
    };
    walk(nodes.Root());
    for (const THLTreeNode* node : all) {
        const TReportItemAnalyticsRec* rec = HLAnalyticsRecOf(node);
        if (!rec || rec->Nodetype == ntrpaFooter) continue;
        const bool group = rec->Nodetype != ntrpaReportItem;
        // With a grouping only the groups are charted, without one only the summed rows. Taking
        // both would count time twice: a group of 2 hours over two rows of 1 hour each must give
        // one slice of 2 and not four hours in total.
        if (group != (list.GroupBy != hlgbrpaNone)) continue;
        // Minutes become hours for the format set above: 90 minutes are 1.5.
        const double value = money ? rec->TotalPriceExtern.ToDouble() : rec->TotalMinutesNeeded / 60.0;
        // A pie has no slice for zero or for a negative amount, so such rows are left out.
        if (value <= 0) continue;
        std::string caption = group ? rec->groupbytext : rec->reportitemname;
        if (!group && !rec->reportitemname_additional.empty()) caption += " " + rec->reportitemname_additional;
        AddChartValue(chart, value, caption);
    }
    HLFinishListChart(chart, list.ChartOptions);
    return chart;
}

// Flattens the tree into a table with one record per summed row. It writes prices and estimates
// without asking for rights, so whoever uses the table has to choose the fields by the user's
// rights, as the Excel export does with its columns.
void HLAnalyticsBuildReportDataset(const TqdHLTreeReportingAnalytics& list, const THLTreeNodes& nodes, THLMemTable& d) {
    using F = TFieldType;
    // HLAnalyticsExportToExcel picks its columns by these names, so renaming a field means
    // changing the column there too.
    const std::pair<const char*, F> fields[] = {{"reportitem_nr", F::ftString},
                                                {"reportitemname", F::ftString},
                                                {"currency_lcid", F::ftInteger},
                                                {"currency_lcid_projectitems", F::ftInteger},
                                                {"client_nr", F::ftString},
                                                {"parent_project_nr", F::ftString},
                                                {"project_nr", F::ftString},
                                                {"clientname", F::ftString},
                                                {"mainprojectname", F::ftString},
                                                {"projectname", F::ftString},
                                                {"projecttypename", F::ftString},
                                                {"projecttype_nr", F::ftString},
                                                {"projectnumber", F::ftString},
                                                {"mainprojectnumber", F::ftString},
                                                {"clientid", F::ftInteger},
                                                {"TotalMinutesNeededPercentage", F::ftFloat},
                                                {"TotalPriceFlatrate", F::ftCurrency},
                                                {"TotalPriceExtern", F::ftCurrency},
                                                {"TotalPriceIntern", F::ftCurrency},
                                                {"TotalPriceEstimated", F::ftCurrency},
                                                {"TotalPriceEstimatedTask", F::ftCurrency},
                                                {"TotalPriceProjectItems", F::ftCurrency},
                                                {"TotalPriceProfit", F::ftCurrency},
                                                {"TotalMinutesNeeded", F::ftInteger},
                                                {"TotalMinutesEstimated", F::ftInteger},
                                                {"TotalMinutesEstimatedTask", F::ftInteger},
                                                {"TotalProfitPercentage", F::ftInteger},
                                                {"activityname", F::ftString},
                                                {"Pricegroupname", F::ftString},
                                                {"IsSameCurrency", F::ftInteger},
                                                {"IsSameCurrency_projectitems", F::ftInteger},
                                                {"client_color", F::ftInteger},
                                                {"project_color", F::ftInteger},
                                                {"created_workgroup_nr", F::ftString},
                                                {"created_workgroupname", F::ftString}};
    for (const auto& [name, type] : fields) d.AddFieldDef(name, type);
    for (int i = 1; i <= 10; ++i) d.AddFieldDef("p_userdefined" + std::to_string(i), F::ftString);
    // The table is created once the fields are defined, and records can be added only after that.
    d.CreateDataSet();
    THLTreeNodes& all = const_cast<THLTreeNodes&>(nodes);
    for (THLTreeNode* node : all.All()) {
        const TReportItemAnalyticsRec* r = HLAnalyticsRecOf(node);
        // Groups and footer are skipped: they are sums over the same rows, and a total over the
        // table would count them again.
        if (!r || r->Nodetype != ntrpaReportItem) continue;
        d.Append();
        const auto set = [&d](const char* name, const Variant& value) { d.FieldByName(name).SetValue(value); };
        set("reportitem_nr", Variant(r->reportitem_nr));
        set("reportitemname",
            Variant(r->reportitemname_additional.empty() ? r->reportitemname
                                                         : r->reportitemname + " " + r->reportitemname_additional));
        set("currency_lcid", Variant(r->currency_lcid));
        set("currency_lcid_projectitems", Variant(r->currency_lcid_projectitems));
        set("client_nr", Variant(r->client_nr));
        set("parent_project_nr", Variant(r->parent_project_nr));
        set("project_nr", Variant(r->project_nr));
        set("clientname", Variant(r->clientname));
        set("mainprojectname", Variant(r->mainprojectname));
        set("projectname", Variant(r->projectname));
        set("projecttypename", Variant(r->projecttypename));
        set("projecttype_nr", Variant(r->projecttype_nr));
        set("projectnumber", Variant(r->projectnumber));
        set("mainprojectnumber", Variant(r->mainprojectnumber));
        set("clientid", Variant(r->clientid));
        set("TotalMinutesNeededPercentage",
            Variant(static_cast<double>(HLAnalyticsProgress(*r, list.UseEstimateOfTasks()).value_or(0))));
        set("TotalPriceFlatrate", Variant(r->FlatratePrice));
        set("TotalPriceExtern", Variant(r->TotalPriceExtern));
        set("TotalPriceIntern", Variant(r->TotalPriceIntern));
        set("TotalPriceEstimated", Variant(r->TotalPriceEstimated));
        set("TotalPriceEstimatedTask", Variant(r->TotalPriceEstimatedTask));
        set("TotalPriceProjectItems", Variant(r->TotalPriceProjectItems));
        set("TotalPriceProfit", Variant(r->TotalPriceProfit));
        set("TotalMinutesNeeded", Variant(r->TotalMinutesNeeded));
        set("TotalMinutesEstimated", Variant(r->TotalMinutesEstimated));
        set("TotalMinutesEstimatedTask", Variant(r->TotalMinutesEstimatedTask));
        set("TotalProfitPercentage", Variant(r->TotalPriceProfitPercentage));
        set("activityname", Variant(r->activityname));
        set("Pricegroupname", Variant(r->Pricegroupname));
        set("IsSameCurrency", Variant(ProfitInOneCurrency(list, *r) && r->issamecurrency ? 1 : 0));
        set("IsSameCurrency_projectitems", Variant(r->issamecurrency_projectitems ? 1 : 0));
        set("client_color", Variant(r->client_color));
        set("project_color", Variant(r->project_color));
        set("created_workgroup_nr", Variant(r->created_workgroup_nr));
        set("created_workgroupname", Variant(r->created_workgroupname));
        // The field names count from 1 and the array from 0: p_userdefined3 takes userdefined[2].
        for (int i = 0; i < 10; ++i)
            set(("p_userdefined" + std::to_string(i + 1)).c_str(),
                Variant(r->userdefined[static_cast<std::size_t>(i)]));
        d.Post();
    }
    // Leaves the table on its first record, since after the loop it stands on the one added last.
    d.First();
}

// Returns false when there is nothing to export, when the options dialog is cancelled or when
// writing fails. fileName goes in as the proposal and comes out as the file written; it is left
// unchanged in the cases that return false.
bool HLAnalyticsExportToExcel(const TqdHLTreeReportingAnalytics& list, const THLTreeNodes& nodes,
                              THLADConnection& connection, std::string& fileName,
                              const std::function<bool(THLExportOptions&)>& showOptions) {
    THLMemTable dataset;
    HLAnalyticsBuildReportDataset(list, nodes, dataset);
    if (dataset.IsEmpty()) return false;
    THLExportOptions options;
    options.exporttitle = "Gewinn/Verlust";
    options.exportobject = hleoReporttotals;
    options.exporttype = hletExcel;
    options.exportfilename = "Gewinn-Verlust";
    const bool prices = list.HasRight(hlrights::PricesVisible), estimates = list.HasRight(hlrights::ViewEstimates);
    // Chooses which of the two estimate fields feeds the price and time columns, so the workbook
    // shows the same estimates as the list. The captions stay the same either way.
    const bool tasks = list.UseEstimateOfTasks();
    options.AddColumn("reportitemname", "Bezeichnung", true, false, 50, hlftString);
    if (list.ModuleActive("Clients")) options.AddColumn("CLIENTNAME", "Kunde", false, false, 20, hlftString);
    options.AddColumn("MAINPROJECTNAME", "Hauptprojekt", false, false, 20, hlftString);
    options.AddColumn("PROJECTNAME", "Projekt", false, false, 20, hlftString);
    options.AddColumn("MAINPROJECTNUMBER", "Hauptprojektnummer", false, false, 20, hlftString);
    options.AddColumn("PROJECTNUMBER", "Projektnummer", false, false, 20, hlftString);
    // The dataset holds the prices in any case, so leaving out the columns here is what keeps them
    // from a user without the right.
    if (prices) {
        options.AddColumn("TotalProfitPercentage", "Gewinn %", true, false, 10, hlftPercentage);
        options.AddColumn("TotalPriceProfit", "G/V", true, true, 10, hlftCurrency);
        options.AddColumn("TotalPriceFlatrate", "Pauschale", false, false, 8, hlftCurrency);
        options.AddColumn("TotalPriceIntern", "Mitarbeiterkosten", true, true, 10, hlftCurrency);
        options.AddColumn("TotalPriceExtern", "Preis auf Std.Basis", true, true, 10, hlftCurrency);
        options.AddColumn(tasks ? "TotalPriceEstimatedTask" : "TotalPriceEstimated", "Preisschätzung", true, true, 10,
                          hlftCurrency);
        if (list.HasRight(hlrights::ViewProjectItems))
            options.AddColumn("TotalPriceProjectItems", "Leistungen G/V", true, true, 10, hlftCurrency);
    }
    options.AddColumn("TotalMinutesNeeded", "Zeit benötigt", true, true, 10, hlftHoursDecimal);
    if (estimates) {
        options.AddColumn(tasks ? "TotalMinutesEstimatedTask" : "TotalMinutesEstimated", "Zeit geschätzt", true, true,
                          10, hlftHoursDecimal);
        options.AddColumn("TotalMinutesNeededPercentage", "Zeitverbr.%", true, false, 10, hlftPercentage);
    }
    // The proposed file under its cleaned name; without a folder the export folder's. The workbook writer asks for
    // the file and writes a private temporary file beside it that it renames into place.
    namespace fs = std::filesystem;
    // Example: "out/Sommer.xlsx" gives the path "out" and the name "Sommer.xlsx". Splitting comes
    // before cleaning, so the cleaning sees the name alone and cannot touch the separators of the
    // folder.
    const fs::path given(fileName.empty() ? std::string("Gewinn-Verlust.xlsx") : fileName);
    if (given.has_parent_path()) options.exportpath = given.parent_path().string();
    options.exportfilename = HLFRCleanFileName(given.filename().string());
    // The callback gets the options by reference and may change them before the file is written;
    // without a callback the export runs as prepared.
    if (showOptions && !showOptions(options)) return false;
    std::string written;
    if (!ExportToExcel(connection, nullptr, "Gewinn/Verlust", options, written, false, &dataset)) return false;
    fileName = written;
    return true;
}

// --- the binding -------------------------------------------------------------------------------------------------

THLAnalyticsListBinding::THLAnalyticsListBinding(TqdHLListCore& core, TqdHLTreeReportingAnalytics& list)
    : fCore(core), fList(list) {
    // The binding registers itself as the core's definition, so from here on the core asks it for
    // columns, SQL, rows, styles and menus. The class name and key field have to be in place
    // before the core reads.
    fCore.ClassName = "TqdHLTreeReportingAnalytics";
    fCore.Objectname = "Summen";
    fCore.KeyField = "project_nr";
    fCore.SetDefinition(this);
    // Clears the time span as soon as a read starts, so the filter text cannot show the span of
    // the previous result while the new one is loading.
    fEvents += fCore.ReadStarted.Connect([this] { Totals = THLAnalyticsTotals(); });
    // The list's own keys follow the core's in its section (a list without a store of its own keeps them in the
    // logged-in user's, which the core reads itself).
    fEvents += fCore.UserparamsRead.Connect([this] {
        if (fCore.Store) fList.ReadUserparams(*fCore.Store, fCore.Section());
    });
    // Without a section of its own the list falls back to one derived from the tree's GUID, so its
    // keys do not end up under an empty name.
    fEvents += fCore.UserparamsWriting.Connect([this] {
        if (fCore.Store)
            fList.WriteUserparams(*fCore.Store,
                                  fCore.Section().empty() ? HLTreeConfigSection(fCore.TreeGUID(), 0) : fCore.Section());
    });
    AddCommands();
}

void THLAnalyticsListBinding::DeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns) {
    HLAnalyticsDeclareColumns(fList, columns, core.Dpi);
}

THLListSQL THLAnalyticsListBinding::BuildSQL(const TqdHLListCore& core) {
    // The header owns the direction the user clicked; copying it first lets the query sort the
    // same way as the later comparison of nodes.
    fList.SortDirection = core.Header().SortDirection;
    // The list's visibility mode is the core's once the core has one.
    if (core.Visibilitymode() != hlvmNotInitialized) fList.Filter.Visibilitymode = core.Visibilitymode();
    // The query is a changeable copy. Its dates are copied back after the SQL is built, so that
    // FilterDateText names the range the query was really made with.
    THLAnalyticsQuery query = fList.Query();
    THLListSQL sql = HLBuildAnalyticsSQL(query, fList.User(), "");
    fList.Filter.FilterDateFrom = query.FilterDateFrom;
    fList.Filter.FilterDateTill = query.FilterDateTill;
    return sql;
}

// Puts each non-empty part in brackets, for example "[01.01. - 31.01.] [offen]"; the leading space
// is trimmed off. The date part can depend on Totals and is therefore complete only after Finish
// has run.
std::string THLAnalyticsListBinding::FilterTextSimple() const {
    std::string text;
    for (const std::string& part : {fList.FilterDateText(Totals), fList.FilterStatusText()})
        if (!part.empty()) text += " [" + part + "]";
    return Trim(text);
}

void THLAnalyticsListBinding::BeginRows(TqdHLListCore& core) {
    // Each read gets fresh totals and a new builder, because the builder adds up what it is given
    // and would otherwise carry on with the sums of the last read.
    Totals = THLAnalyticsTotals();
    fBuilder = std::make_unique<THLAnalyticsTreeBuilder>(fList.RowSettings(), core.ChangingNodes(), RowServices());
}

// The core adds a node per query row under the scratch node; the builder sums the rows into the tree.
THLTreeNode* THLAnalyticsListBinding::ParentOfRow(TqdHLListCore&, THLDataSet&) {
    return &fScratch;
}

// Uses the builder made in BeginRows and ignores the node the core hands in.
void THLAnalyticsListBinding::FillNode(TqdHLListCore&, THLTreeNode&, THLDataSet& row) {
    fBuilder->AddItem(row);
}

// The scratch nodes have done their service and are dropped. The project items go to the same
// builder after the times, so both count in the same rows.
void THLAnalyticsListBinding::EndRows(TqdHLListCore& core) {
    fScratch.Children.clear();
    if (fList.ModuleActive("ProjectItems") && fBuilder) {
        THLAnalyticsQuery query = fList.Query();
        const THLListSQL sql = HLBuildAnalyticsProjectItemsSQL(query, fList.User(), "");
        // Finish stands behind the try block, so a failed query of the items still leaves a list
        // with footer, sums and texts.
        try {
            THLADQuery q(core.Connection);
            q.SQL = sql.SQL;
            q.Params = sql.Params;
            q.Open();
            for (q.First(); !q.Eof(); q.Next()) fBuilder->AddItem(q);
        } catch (const std::exception&) {
            // Shown by the database core; the times stay listed.
        }
    }
    Finish();
}

std::optional<THLCellStyle> THLAnalyticsListBinding::CellStyle(const TqdHLListCore& core, const THLTreeNode& node,
                                                               int column) const {
    const TReportItemAnalyticsRec* rec = HLAnalyticsRecOf(&node);
    return rec ? HLAnalyticsCellStyle(fList, *rec, column, HLFirstVisibleColumn(core.Columns())) : THLCellStyle();
}

std::optional<std::string> THLAnalyticsListBinding::Hint(const TqdHLListCore&, const THLTreeNode& node,
                                                         int column) const {
    const TReportItemAnalyticsRec* rec = HLAnalyticsRecOf(&node);
    return rec ? HLAnalyticsHint(*rec, column) : std::nullopt;
}

// Takes the direction from the header at each call, so the comparison follows a click on the
// header without further notice.
int THLAnalyticsListBinding::CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const {
    return HLAnalyticsNodeCompare(fList, fCore.Header().SortDirection)(a, b, column);
}

std::optional<THLMenuItems> THLAnalyticsListBinding::ContextMenu(const TqdHLListCore& core, int) const {
    return HLAnalyticsContextMenu(fList, core);
}

// New is the one action handled here; for the others the && ends at once and false tells the core
// that nothing was done.
bool THLAnalyticsListBinding::ExecuteAction(THLListAction action, const std::string&) {
    return action == THLListAction::New && ExecuteActionNew();
}

bool THLAnalyticsListBinding::Print(const std::string&, bool preview) {
    return HLAnalyticsPrint(fList, fCore, preview, HLFRSettingsOf(HLContextSystemSettings(fCore.UsedContext())));
}

// Prepares the name lookups for the tree builder. Functions the list's owner has put into Services
// serve as the base; the context falls back from there to the environment's and then to an empty
// one, so the pointer used below is not null.
THLAnalyticsRowServices THLAnalyticsListBinding::RowServices() const {
    THLAnalyticsRowServices services = fList.Services;
    if (!services.Context) services.Context = fList.Env.Context;
    if (!services.Context) services.Context = std::make_shared<const THLDesktopContext>(); // nobody: no right
    // the names of the groups by activity, price group and workgroup from the list's context
    THLADConnection* connection = HLContextConnection(services.Context, fCore.Connection);
    const THLTimestampRowServices rows(services.Context.get(), connection);
    // Copies the lookup out of rows, which is local to this method: a reference to it would dangle
    // once the builder calls the function.
    services.ActivityName = [activity = rows.Activity](const std::string& nr) {
        THLActivityRec rec;
        // An empty number is not looked up. For that and for an activity not found the record
        // stays blank, and HLGetActivityText decides the text of such a group.
        if (const std::optional<THLTimestampActivity> found = HLCheckGuidEmpty(nr) ? std::nullopt : activity(nr)) {
            rec.activity_nr = nr;
            rec.activityname = found->Name;
            rec.shortcut = found->Shortcut;
        }
        return HLGetActivityText(rec);
    };
    services.PricegroupName = rows.PricegroupName.Function();
    services.WorkgroupName = HLWorkgroupnameLookup(fList.ModuleActive("Workgroups"), connection);
    services.PriceTablesActive = fList.ModuleActive("Pricetables");
    services.SystemCurrency = fList.SystemCurrency();
    return services;
}

// Final step shared by a read and by Fill. The footer is added before the sums, because it is one
// of the rows that receive them, and the texts come after, because they format the result.
void THLAnalyticsListBinding::Finish() {
    if (fBuilder) {
        // Only the time span comes from the builder; the totals object is then passed on to the
        // recalculation.
        Totals.MinTimestamp = fBuilder->Totals.MinTimestamp;
        Totals.MaxTimestamp = fBuilder->Totals.MaxTimestamp;
    }
    fCore.ChangeRows([this] { // inside the read's announcement
        THLTreeNodes& nodes = fCore.ChangingNodes();
        if (fList.OptionsExt.Contains(hloerpaShowFooter)) HLAnalyticsAddFooter(nodes);
        HLAnalyticsRecalcGroupSum(nodes, fList.UseEstimateOfTasks(), fList.SystemCurrency(), Totals);
        HLAnalyticsFillTexts(fList, nodes);
    });
    // Sorts after the texts are filled and only if a column is chosen; with a negative sort column
    // the rows keep the order in which they were built.
    if (fCore.Header().SortColumn >= 0) fCore.SortLoaded();
    Chart = HLAnalyticsCalcChart(fList, fCore.Nodes());
    if (OnChartChanged) OnChartChanged();
}

// The lighter counterpart of Finish for rows that were removed or replaced: sums, texts and chart
// are made again, but no footer is added and nothing is sorted. The time span stays that of the
// last read.
void THLAnalyticsListBinding::Resum() {
    fCore.ChangeValues([this](THLTreeNodes& nodes) {
        HLAnalyticsRecalcGroupSum(nodes, fList.UseEstimateOfTasks(), fList.SystemCurrency(), Totals);
        HLAnalyticsFillTexts(fList, nodes);
    });
    Chart = HLAnalyticsCalcChart(fList, fCore.Nodes());
    if (OnChartChanged) OnChartChanged();
}

bool THLAnalyticsListBinding::DeleteNodeByNr(const std::string& reportitem_nr) {
    for (const THLTreeNode* node : fCore.Nodes().All()) {
        const TReportItemAnalyticsRec* rec = HLAnalyticsRecOf(node);
        if (!rec || rec->Nodetype != ntrpaReportItem || rec->reportitem_nr != reportitem_nr) continue;
        // Removing changes the list being walked, so the method returns right after the first
        // match and does not go on with the loop.
        fCore.RemoveNodeAndFocusNext(*node);
        Resum();
        return true;
    }
    return false;
}

bool THLAnalyticsListBinding::DeleteNodeByProjectNr(const std::string& project_nr) {
    // A project can have several rows, one under each group. They are collected first and removed
    // afterwards, because removing inside the loop would change the list it runs over.
    std::vector<const THLTreeNode*> rows;
    for (const THLTreeNode* node : fCore.Nodes().All())
        if (const TReportItemAnalyticsRec* rec = HLAnalyticsRecOf(node);
            rec && rec->Nodetype == ntrpaReportItem && rec->project_nr == project_nr)
            rows.push_back(node);
    for (const THLTreeNode* node : rows) fCore.RemoveNodeAndFocusNext(*node);
    // The sums are made once for all the removed rows, and not at all when the project was not
    // listed.
    if (!rows.empty()) Resum();
    return !rows.empty();
}

// Refreshes one project in place: its rows and the footer are removed, its data is queried and
// added again, then everything is summed. Returns the last row the times were added to, or null if
// the project yields no row under the current filters.
const THLTreeNode* THLAnalyticsListBinding::AddReportItemEntry(const std::string& project_nr) {
    std::vector<const THLTreeNode*> rows;
    for (const THLTreeNode* node : fCore.Nodes().All())
        if (const TReportItemAnalyticsRec* rec = HLAnalyticsRecOf(node);
            rec && (rec->Nodetype == ntrpaReportItem || rec->Nodetype == ntrpaFooter) &&
            (rec->Nodetype == ntrpaFooter || rec->project_nr == project_nr))
            rows.push_back(node);
    // The footer goes too, although it belongs to no project: it is added again after the new rows
    // and so stays behind them.
    for (const THLTreeNode* node : rows) fCore.RemoveNodeAndFocusNext(*node);
    THLAnalyticsQuery query = fList.Query();
    const THLListSQL sql = HLBuildAnalyticsSQL(query, fList.User(), project_nr);
    const THLTreeNode* found = nullptr;
    // The project's rows are summed into the tree anew (its groups with them): one announcement.
    fCore.ChangeRows([&] {
        // A builder of its own, made on the present tree with the current settings; the one in
        // fBuilder belongs to the last full read and is not touched.
        THLAnalyticsTreeBuilder builder(fList.RowSettings(), fCore.ChangingNodes(), RowServices());
        THLADQuery q(fCore.Connection);
        q.SQL = sql.SQL;
        q.Params = sql.Params;
        q.Open();
        // Every row of the project: one row per user, state, activity and price group.
        for (q.First(); !q.Eof(); q.Next())
            if (THLTreeNode* node = builder.AddItem(q)) found = node;
        // The project's items count again, so that its margin is not lost with its old row.
        if (fList.ModuleActive("ProjectItems")) {
            // Narrows the item query to the project by making it the master project. This changes
            // the local query only, so the list's own master project stays as it is.
            query.MasterProject_Nr = project_nr;
            query.IgnoreMasterProject = false;
            const THLListSQL items = HLBuildAnalyticsProjectItemsSQL(query, fList.User(), "");
            THLADQuery i(fCore.Connection);
            i.SQL = items.SQL;
            i.Params = items.Params;
            i.Open();
            for (i.First(); !i.Eof(); i.Next())
                if (i.FieldByName("project_nr").AsString() == project_nr) builder.AddItem(i);
        }
        if (fList.OptionsExt.Contains(hloerpaShowFooter)) HLAnalyticsAddFooter(fCore.ChangingNodes());
    });
    // Stands outside the change of rows, since it makes its own announcement about changed values.
    Resum();
    return found;
}

// Reacts to changes announced elsewhere in the program. A list not yet initialised, not visible or
// told that the change is already handled does nothing.
void THLAnalyticsListBinding::ItemChanged(THLItemType itemtype, THLItemChangedState& itemstate,
                                          const std::string& guid_nr, const std::string&,
                                          const THLItemChangedReceiver*) {
    if (!fCore.IsInitialized() || !IsVisible() || itemstate == hlicsHandled) return;
    // Of the changes to a project just the deletion matters here; other changes to projects show
    // up with the next read.
    if (itemtype == hlitProject) {
        if (itemstate == hlicsDelete) DeleteNodeByProjectNr(guid_nr);
        return;
    }
    if (itemtype != hlitProjectItem) return;
    switch (itemstate) {
    case hlicsRereadList:
        fCore.Read();
        break;
    case hlicsGoto:
        // Moves the focus only if the key is in the tree; otherwise the focus stays where it is
        // and only the status is shown again.
        if (fCore.Nodes().Find(guid_nr)) fCore.SetFocusedKey(guid_nr);
        fCore.DisplayStatus();
        break;
    case hlicsDelete:
        DeleteNodeByNr(guid_nr);
        break;
    case hlicsDisplayStatus:
        fCore.DisplayStatus();
        break;
    default: {
        // The item's project is read again (the rows are the projects', not the items').
        THLADQuery q(fCore.Connection);
        q.SQL = "select project_nr from projectitems where projectitem_nr = :nr";
        q.Params.Add("nr", Variant(guid_nr));
        q.Open();
        // An item no longer in the database has no project to refresh, and the list stays as it
        // is.
        if (!q.Eof()) AddReportItemEntry(q.FieldByName("project_nr").AsString());
        break;
    }
    }
}

// Builds the tree from datasets the caller supplies instead of the list's own queries. The items
// may be null; the times come first, in the same order as in a read. Finish runs inside this
// change of rows, which encloses its own.
void THLAnalyticsListBinding::Fill(THLDataSet& times, THLDataSet* projectItems) {
    fCore.ChangeRows([&] {
        fCore.ChangingNodes().Clear();
        Totals = THLAnalyticsTotals();
        fBuilder = std::make_unique<THLAnalyticsTreeBuilder>(fList.RowSettings(), fCore.ChangingNodes(), RowServices());
        for (times.First(); !times.Eof(); times.Next()) fBuilder->AddItem(times);
        if (projectItems)
            for (projectItems->First(); !projectItems->Eof(); projectItems->Next()) fBuilder->AddItem(*projectItems);
        Finish();
    });
}

// Fills the command list: first the toolbar buttons in display order, then commands that appear in
// no toolbar and are reached through menus. Lines using c.back() refine the command added just
// before, so nothing may be inserted between the two.
void THLAnalyticsListBinding::AddCommands() {
    THLListCommands& c = fCore.Commands;
    // Common ending of the commands that change a filter, grouping or option. Writing the settings
    // raises UserparamsWriting, through which the binding adds the list's own keys.
    const auto read = [this](TqdHLListCore& core) {
        core.Read();
        core.WriteUserparams("", 0);
    };
    const auto command = [&c](int id, const char* text, int image, std::uint8_t places, THLCommandStyle style,
                              std::function<void(TqdHLListCore&, const std::string&)> run) {
        THLListCommand cmd;
        cmd.Id = id;
        cmd.Text = text;
        cmd.ImageIndex = image;
        cmd.Places = places;
        cmd.Style = style;
        // Adapts the shorter signature used here to the one the core calls; the command itself is
        // not needed by these functions, as each has its values captured.
        cmd.Run = [run = std::move(run)](TqdHLListCore& core, const THLListCommand&, const std::string& data) {
            run(core, data);
        };
        c.push_back(std::move(cmd));
    };
    const std::uint8_t none = hlcpNone, main = hlcpMainToolbar, filter = hlcpFilterToolbar;
    // A drop-down button opens its menu, headed by its title while the toolbar shows no captions.
    const auto dropDown = [this, &c](int id, const char* text, const char* hint, const char* title, int image,
                                     std::uint8_t places) {
        THLListCommand cmd;
        cmd.Id = id;
        cmd.Text = text;
        cmd.Hint = hint;
        cmd.ImageIndex = image;
        cmd.Places = places;
        cmd.Style = hlcsDropDown;
        // The menu is built at the moment of opening, so ticks and entries follow the settings.
        // The title is put in only while the toolbar shows no captions, when the button alone
        // would not say what the menu is for.
        cmd.Menu = [this, id, heading = std::string(title)](const TqdHLListCore& core) {
            THLMenuItems items = HLAnalyticsMenu(fList, id, core.Connection);
            if (!core.Toolbars.MainCaptions) HLMenuInsertTitle(items, heading);
            return items;
        };
        cmd.Run = [id](TqdHLListCore& core, const THLListCommand&, const std::string&) { core.DropDownRequested(id); };
        c.push_back(std::move(cmd));
    };
    // The toolbars in their order: options; date filter, grouping and sum-up (on the filter bar when the list has
    // one); collapse and expand, chart, export, refresh, print.
    dropDown(pmcrpaOptionsOpenPopupmenu, "Optionen", "Optionen", "Optionen", 172, main);
    c.push_back(HLCommandSeparator());
    dropDown(pmcrpaFilterBookingArchiveOpenPopupmenu, "Buchungsarchiv", "Filter auf Buchungsarchiv",
             "Filter auf Buchungsarchiv", 267, filter);
    // Needs the module, the list's option and the right together.
    c.back().Visible = [this](const TqdHLListCore&) {
        return fList.ModuleActive("BookingArchive") && fList.OptionsExt.Contains(hloerpaShowFilterBookingArchive) &&
               fList.HasRight(hlrights::ViewBookingArchive);
    };
    // Either part of the filter, a mode or a single archive, switches to the second image, so that
    // a filter in force can be seen on the button.
    c.back().Image = [this](const TqdHLListCore&, const THLListCommand&) {
        const THLAnalyticsQuery& f = fList.Filter;
        return f.FilterBookingArchive == hlfbaAll && f.FilterBookingArchive_Nr.empty() ? 267 : 268;
    };
    dropDown(pmcrpaFilterCurrencyOpenPopupmenu, "Währung", "Filter auf Währung", "Filter auf Währung",
             HLGetCurrencyImageIndex(false), filter);
    c.back().Visible = [this](const TqdHLListCore&) { return fList.OptionsExt.Contains(hloerpaShowFilterCurrency); };
    // Names the chosen currency on the button itself; 0 stands for no filter and leaves the plain
    // caption.
    c.back().Caption = [this](const TqdHLListCore&, const THLListCommand&) {
        const int lcid = fList.Filter.FilterCurrency;
        return lcid == 0 ? std::string("Währung") : "Währung (" + HLGetCurrency(lcid) + ")";
    };
    c.back().Image = [this](const TqdHLListCore&, const THLListCommand&) {
        return HLGetCurrencyImageIndex(fList.Filter.FilterCurrency != 0);
    };
    dropDown(pmcrpaFilterTimestampStateOpenPopupmenu, "Zeitst.status", "Filter auf Zeitstempelstatus",
             "Filter auf Zeitstempelstatus", 17, filter);
    c.back().Visible = [this](const TqdHLListCore&) {
        return fList.OptionsExt.Contains(hloerpaShowFilterTimestampState);
    };
    c.back().Image = [this](const TqdHLListCore&, const THLListCommand&) {
        return fList.Filter.FilterTimestampState != 0 ? 185 : 17;
    };
    dropDown(pmcrpaFilterAccountmodeOpenPopupmenu, "Abr.modus", "Filter auf Abrechnungsmodus",
             "Filter auf Abrechnungsmodus", 19, filter);
    c.back().Visible = [this](const TqdHLListCore&) { return fList.OptionsExt.Contains(hloerpaShowFilterAccountMode); };
    c.back().Image = [this](const TqdHLListCore&, const THLListCommand&) {
        return fList.Filter.FilterAccountMode != 0 ? 326 : 19;
    };
    dropDown(pmcrpaFilterProjecttypeOpenPopupmenu, "Projekttyp", "Filter auf Projekttyp", "Filter auf Projekttyp", 99,
             filter);
    c.back().Visible = [this](const TqdHLListCore&) { return fList.OptionsExt.Contains(hloerpaShowFilterProjecttype); };
    c.back().Image = [this](const TqdHLListCore&, const THLListCommand&) {
        return fList.Filter.FilterProjectType_Nr.empty() ? 99 : 121;
    };
    dropDown(pmcrpaFilterProjectstateOpenPopupmenu, "Status", "Filter auf Projektstatus", "Statusfilter", 35, filter);
    c.back().Visible = [this](const TqdHLListCore&) { return fList.OptionsExt.Contains(hloerpaShowFilterStatus); };
    c.back().Image = [this](const TqdHLListCore&, const THLListCommand&) {
        return HLReportListProjectStateImage(fList.Filter.FilterStatus);
    };
    dropDown(pmcrpaFilterDateOpenPopupmenu, "Projekt erstellt", "Filter auf Datum der Projekterstellung",
             "Datumsfilter", 16, filter);
    // Hidden while a single booking archive is chosen, in line with FilterDateText, which then
    // gives no date text.
    c.back().Visible = [this](const TqdHLListCore&) {
        return fList.OptionsExt.Contains(hloerpaShowFilterDate) && fList.Filter.FilterBookingArchive_Nr.empty();
    };
    // "sepFilter": the filters that narrow the projects (not the currency).
    c.push_back(
        HLReportListSeparatorFor({pmcrpaFilterAccountmodeOpenPopupmenu, pmcrpaFilterProjecttypeOpenPopupmenu,
                                  pmcrpaFilterProjectstateOpenPopupmenu, pmcrpaFilterTimestampStateOpenPopupmenu,
                                  pmcrpaFilterDateOpenPopupmenu, pmcrpaFilterBookingArchiveOpenPopupmenu},
                                 filter));
    dropDown(pmcrpaGroupByOpenPopupmenu, "Gruppierung", "Gruppierung ändern", "Gruppierung", 65, filter);
    // With a grouping the caption shows it behind "G: ", for example "G: Kunde", so the state is
    // readable without opening the menu.
    c.back().Caption = [this](const TqdHLListCore&, const THLListCommand&) {
        return fList.GroupBy == hlgbrpaNone ? std::string("Gruppierung") : "G: " + fList.GroupByText();
    };
    c.back().Image = [this](const TqdHLListCore&, const THLListCommand&) {
        return fList.GroupBy == hlgbrpaNone ? 65 : 106;
    };
    c.push_back(HLCommandSeparator(filter));
    dropDown(pmcrpaSumUpOpenPopupmenu, "Summierung", "Summierung", "Summierung", 77, filter);
    c.back().Caption = [this](const TqdHLListCore&, const THLListCommand&) { return "S: " + fList.SumupModeText(); };
    c.push_back(HLCommandSeparator(filter));
    command(pmcrpaCollapseAll, "Zu", 66, main, hlcsButton,
            [](TqdHLListCore& core, const std::string&) { core.FullCollapse(); });
    c.back().Hint = "Alles zuklappen";
    // Evaluated on the current nodes: a flat list without groups has nothing to close and hides
    // both buttons.
    c.back().Visible = [](const TqdHLListCore& core) { return HLHasExpandableNodes(core.Nodes()); };
    command(pmcrpaExpandAll, "Auf", 67, main, hlcsButton,
            [](TqdHLListCore& core, const std::string&) { core.FullExpand(); });
    c.back().Hint = "Alles aufklappen";
    c.back().Visible = [](const TqdHLListCore& core) { return HLHasExpandableNodes(core.Nodes()); };
    c.push_back(HLCommandSeparator());
    dropDown(pmcrpaShowChartOpenPopupMenu, "Chart", "Kuchendiagramm anzeigen", "Kuchendiagramm", 238, main);
    c.back().Visible = [this](const TqdHLListCore&) { return fList.HasRight(hlrights::ViewProject); };
    // The button stays visible but disabled as long as no chart is linked to the list.
    c.back().Enabled = [this](const TqdHLListCore&) { return fList.ChartLinked; };
    c.push_back(HLCommandSeparator());
    // Exports the rows as they stand in the tree. The file name is replaced by the one written, so
    // ShellOpen gets the real path; without a connection, after a cancel or after a failure
    // nothing is opened.
    command(pmcrpaExportToExcel, "Export", 70, main, hlcsButton, [this](TqdHLListCore& core, const std::string&) {
        std::string file = "Gewinn-Verlust.xlsx";
        const std::string guid = core.TreeGUID();
        // The written workbook opens in the desktop's program.
        if (THLADConnection* connection = HLContextConnection(fList.Env.Context, core.Connection);
            connection &&
            HLAnalyticsExportToExcel(fList, core.Nodes(), *connection, file, [this, &guid](THLExportOptions& options) {
                // Runs during the export call, so the reference to the local GUID is still valid.
                return ShowExportOptions(nullptr, options, guid, HLContextUserSettings(fList.Env.Context));
            }))
            ShellOpen(file);
    });
    c.back().Hint = "Export nach Excel";
    // Offered with both export rights, the user setting and the action not disabled; it runs on summed rows.
    c.back().Visible = [this](const TqdHLListCore& core) {
        return fList.HasRight(hlrights::ExportReport) && fList.HasRight(hlrights::ExportData) && fList.UseExcel() &&
               !core.HasOption(hlopActionDisabledExport);
    };
    // Keeps an export without rows from being started; the export itself would return false on an
    // empty dataset.
    c.back().Enabled = [](const TqdHLListCore& core) { return HLAnalyticsHasSummedRows(core.Nodes()); };
    c.push_back(HLCommandSeparator());
    command(pmcrpaRefresh, "Aktualisieren", 186, main, hlcsButton,
            [read](TqdHLListCore& core, const std::string&) { read(core); });
    c.back().Visible = [](const TqdHLListCore& core) { return core.HasOption(hlopShowButtonRefresh); };
    c.push_back(HLCommandSeparator());
    // A click on the button goes to the preview, while its arrow offers the print views.
    command(pmcrpaPrint, "&Drucken", 3, main, hlcsDropDown, [this](TqdHLListCore&, const std::string&) {
        HLAnalyticsPrint(fList, fCore, true, HLFRSettingsOf(HLContextSystemSettings(fCore.UsedContext())));
    });
    c.back().Hint = "Drucken";
    c.back().Menu = [](const TqdHLListCore& core) { return core.BuildPrintViewsMenu(); };
    c.back().Visible = [this](const TqdHLListCore& core) {
        return fList.HasRight(hlrights::ViewProject) && !core.HasOption(hlopActionDisabledPrint);
    };
    // A missing print or timestamp right disables the button, whereas the project right and the
    // list option above decide whether it is there at all.
    c.back().Enabled = [this](const TqdHLListCore& core) {
        return fList.HasRight(hlrights::PrintReport) && fList.HasRight(hlrights::ViewTimestamps) &&
               HLAnalyticsHasSummedRows(core.Nodes());
    };
    // The facts are gathered when the command is used and not now, so they contain the row focused
    // at that time.
    c.push_back(HLReportListNewCommand([this] { return HLAnalyticsNewFacts(fList, fCore); }, NewEntry));
    // Makes the three chart commands. The rows already hold the sums, so it is enough to calculate
    // the chart again, tell the listener and store the mode; the list is not read.
    const auto chart = [this](THLChartMode mode) {
        return [this, mode](TqdHLListCore& core, const std::string&) {
            fList.ChartMode = mode;
            Chart = HLAnalyticsCalcChart(fList, core.Nodes());
            if (OnChartChanged) OnChartChanged();
            core.WriteUserparams("", 0);
        };
    };
    // Rounding is stored with the list's settings; it changes none of this list's minutes or prices.
    for (const auto& [id, mode] :
         {std::pair{int(pmcrpaRoundModeNone), rtsmNone}, std::pair{int(pmcrpaRoundModeTimestamp), rtsmTimestamp},
          std::pair{int(pmcrpaRoundModeToggle), rtsmNone}})
        command(id, "", -1, none, hlcsButton,
                [this, read, id = id, mode = mode](TqdHLListCore& core, const std::string&) {
                    // The toggle ignores the mode it was registered with and switches between the
                    // other two: from rounding by timestamp to none, and from anything else to
                    // timestamp.
                    if (id == pmcrpaRoundModeToggle)
                        fList.RoundMode = fList.RoundMode == rtsmTimestamp ? rtsmNone : rtsmTimestamp;
                    else
                        fList.RoundMode = mode;
                    read(core);
                });
    command(pmcrpaShowChartOff, "Kein Diagramm", -1, none, hlcsButton, chart(hlcmNone));
    command(pmcrpaShowChartTime, "Diagramm für benötigte Zeit", -1, none, hlcsButton, chart(hlcmShowTimes));
    command(pmcrpaShowChartMoney, "Diagramm für Gewinn/Verlust", -1, none, hlcsButton, chart(hlcmShowMoney));
    // The two display options of the chart work as switches and, like the chart mode, need no new
    // read.
    for (const auto& [id, option] : {std::pair{int(pmcrpaShowChartLegendToogle), hlctShowLegend},
                                     std::pair{int(pmcrpaShowChart3DToogle), hlctShow3D}})
        command(id, "", -1, none, hlcsButton, [this, option = option](TqdHLListCore& core, const std::string&) {
            if (fList.ChartOptions.Contains(option))
                fList.ChartOptions.Exclude(option);
            else
                fList.ChartOptions.Include(option);
            Chart = HLAnalyticsCalcChart(fList, core.Nodes());
            if (OnChartChanged) OnChartChanged();
            core.WriteUserparams("", 0);
        });
    // The index is the offset of the command from pmcrpaGroupByNone and has to match the offsets
    // in HLAnalyticsMenu: +3 is the main project in both. Inserting an entry in the middle would
    // make the later menu entries set the wrong grouping.
    const TqdHLTreeReportingAnalysisGroupBy groups[] = {hlgbrpaNone,        hlgbrpaClient,    hlgbrpaProject,
                                                        hlgbrpaMainProject, hlgbrpaWorkgroup, hlgbrpaActivity,
                                                        hlgbrpaPricegroup};
    for (int i = 0; i < 7; ++i)
        command(pmcrpaGroupByNone + i, "", -1, none, hlcsButton,
                [this, read, g = groups[i]](TqdHLListCore& core, const std::string&) {
                    fList.GroupBy = g;
                    read(core);
                });
    command(pmcrpaGroupByUserdef, "", -1, none, hlcsButton, [this, read](TqdHLListCore& core, const std::string& d) {
        // The field number comes as text from the menu. "3" selects hlgbrpaUserdef3, "12" is
        // limited to field 10, and a text that is no number gives field 1.
        const int n = StrToIntDef(d, 1);
        fList.GroupBy = static_cast<TqdHLTreeReportingAnalysisGroupBy>(hlgbrpaUserdef1 + std::clamp(n, 1, 10) - 1);
        read(core);
    });
    // Options that are simply reversed by their command. They affect the texts or colours of the
    // rows, and the read brings both up to date.
    const struct {
        int Id;
        TqdHLTreeReportingAnalysisOptionExt Option;
    } toggles[] = {{pmcrpaOptionsShowClientNumbersToggle, hloerpaOptionShowClientNumbers},
                   {pmcrpaOptionsShowProjectNumbersToggle, hloerpaOptionShowProjectNumbers},
                   {pmcrpaOptionsDisplayTimesDecimalToggle, hloerpaOptionDisplayTimesDecimal},
                   {pmcrpaOptionsShowColorsGroupBy, hloerpaShowColorsGroupBy},
                   {pmcrpaOptionsShowColorsSumBy, hloerpaShowColorsSumBy}};
    for (const auto& t : toggles)
        command(t.Id, "", -1, none, hlcsButton,
                [this, read, option = t.Option](TqdHLListCore& core, const std::string&) {
                    SetOption(fList.OptionsExt, option, !fList.OptionsExt.Contains(option));
                    read(core);
                });
    command(pmcrpaOptionsSetUseEstimateOfTask, "", -1, none, hlcsButton,
            [this, read](TqdHLListCore& core, const std::string& d) {
                SetOption(fList.OptionsExt, hloerpaOptionUseEstimateOfTask, d != "0");
                // The caption of the estimate column names its source, so the header is created
                // again before the rows are read.
                core.CreateHeader();
                read(core);
            });
    // The number i is the mode and at the same time the offset of the command, as the sum-up menu
    // uses it: 0 client, 1 main project, 2 project.
    for (int i = 0; i < 3; ++i)
        command(pmcrpaSumUpClient + i, "", -1, none, hlcsButton,
                [this, read, i](TqdHLListCore& core, const std::string&) {
                    fList.SumUpMode = static_cast<TqdHLTreeReportingAnalysisSumUpMode>(i);
                    read(core);
                });
    // The filters take the menu entry's data: a state, a currency, a type, a mode or an archive.
    const auto number = [](const std::string& d) { return StrToIntDef(Trim(d), 0); };
    command(pmcrpaFilterProjectstate, "", -1, none, hlcsButton,
            [this, read, number](TqdHLListCore& core, const std::string& d) {
                // The toggle works on another set type than the filter, so the states are copied
                // over, toggled and copied back. The filter is emptied in between, since otherwise
                // a state switched off would remain in it.
                THLProjectStatusFilter states;
                for (int state = 0; state < 112; ++state)
                    if (fList.Filter.FilterStatus.Contains(state)) states.insert(state);
                fList.Filter.FilterStatus = TFilterProjectStates();
                for (int state : HLToggleProjectStatusFilter(states, number(d)))
                    fList.Filter.FilterStatus.Include(state);
                read(core);
            });
    command(pmcrpaFilterCurrency, "", -1, none, hlcsButton,
            [this, read, number](TqdHLListCore& core, const std::string& d) {
                fList.Filter.FilterCurrency = number(d);
                read(core);
            });
    command(pmcrpaFilterProjecttype, "", -1, none, hlcsButton, [this, read](TqdHLListCore& core, const std::string& d) {
        // The chosen types are kept in one text separated by semicolons: with "A" chosen, "B"
        // gives "A;B". A type already contained is taken out, and an entry without data clears the
        // filter.
        std::string& types = fList.Filter.FilterProjectType_Nr;
        if (d.empty())
            types.clear();
        else if (types.find(d) != std::string::npos)
            types = StringReplaceAll(types, d, "");
        else
            types += (types.empty() ? "" : ";") + d;
        read(core);
    });
    command(pmcrpaFilterAccountmode, "", -1, none, hlcsButton,
            [this, read, number](TqdHLListCore& core, const std::string& d) {
                // Limited to the same range as in ReadUserparams, so a command cannot set a mode
                // that would come back different from the store.
                fList.Filter.FilterAccountMode = static_cast<TFilterAccountmodes>(std::clamp(number(d), 0, 4));
                read(core);
            });
    command(pmcrpaFilterTimestampState, "", -1, none, hlcsButton,
            [this, read, number](TqdHLListCore& core, const std::string& d) {
                fList.Filter.FilterTimestampState =
                    static_cast<TqdHLTreeReportingFilterState>(std::clamp(number(d), 0, 3));
                read(core);
            });
    command(pmcrpaFilterBookingArchive, "", -1, none, hlcsButton,
            [this, read, number](TqdHLListCore& core, const std::string& d) {
                // Both parts are reset first, so that a single archive and a general mode are not
                // in force together. A GUID selects one archive, a number one of the modes 0 to 2,
                // and empty data leaves the filter off.
                fList.Filter.FilterBookingArchive = hlfbaAll;
                fList.Filter.FilterBookingArchive_Nr.clear();
                if (IsValidGUID(d))
                    fList.Filter.FilterBookingArchive_Nr = d;
                else if (!d.empty())
                    fList.Filter.FilterBookingArchive = static_cast<TFilterBookingArchive>(std::clamp(number(d), 0, 2));
                read(core);
            });
    for (int i = 0; i < 12; ++i)
        command(pmcrpaFilterDateAll + i, "", -1, none, hlcsButton,
                [this, read, filter = kDateCommands[i]](TqdHLListCore& core, const std::string&) {
                    fList.SetFilterDate(filter);
                    // The listener is told after the new range is set and before the read, so it
                    // already finds the new dates while the rows are still the old ones.
                    if (fList.OnFilterDateChanged) fList.OnFilterDateChanged();
                    read(core);
                });
    // The focused row's client, project and user, and its invoice (the context menu's own items).
    const auto focused = [](const TqdHLListCore& core, std::string TReportItemAnalyticsRec::*key) {
        const TReportItemAnalyticsRec* row = HLAnalyticsFocused(core);
        return row ? row->*key : std::string();
    };
    c.push_back(HLReportListOpenCommand(
        pmcrpaOpenClient, "Kunde öffnen", 29, "clients", fList.Env.Context,
        [focused](const TqdHLListCore& core) { return focused(core, &TReportItemAnalyticsRec::client_nr); }));
    // The row's project (its main project when the list sums by those), unless it is the list's own.
    c.push_back(HLReportListOpenCommand(pmcrpaOpenProject, "Projekt öffnen", 7, "projects", fList.Env.Context,
                                        [this, focused](const TqdHLListCore& core) {
                                            // If no row is focused the number is empty, and the
                                            // comparison with the master project passes an empty
                                            // text on in either case.
                                            std::string nr = focused(core, &TReportItemAnalyticsRec::project_nr);
                                            if (fList.SumUpMode == hlrpasuMainProject)
                                                nr = focused(core, &TReportItemAnalyticsRec::parent_project_nr);
                                            return nr == fList.Filter.MasterProject_Nr ? std::string() : nr;
                                        }));
    c.push_back(HLReportListOpenCommand(
        pmcrpaOpenUser, "Mitarbeiter öffnen", 28, "users", fList.Env.Context,
        [focused](const TqdHLListCore& core) { return focused(core, &TReportItemAnalyticsRec::user_nr); }));
    c.push_back(HLReportListInvoiceCommand(pmcrpaInvoiceClient, "Rechnung schreiben", fList.Env.Context,
                                           [focused](const TqdHLListCore& core) {
                                               // The pair is client and project. The project is
                                               // left empty on purpose here, as this invoice is for
                                               // the client as a whole; the command below passes
                                               // both.
                                               return std::pair<std::string, std::string>(
                                                   focused(core, &TReportItemAnalyticsRec::client_nr), std::string());
                                           }));
    c.push_back(HLReportListInvoiceCommand(
        pmcrpaInvoiceProject, "Projekt abrechnen", fList.Env.Context, [focused](const TqdHLListCore& core) {
            return std::pair<std::string, std::string>(focused(core, &TReportItemAnalyticsRec::client_nr),
                                                       focused(core, &TReportItemAnalyticsRec::project_nr));
        }));
}

// The focus mark at the nodes comes first, the key remembered by the core is the fallback. The
// pointer leads into the tree and is valid only until the rows change, so it should be used at
// once and not kept.
const TReportItemAnalyticsRec* HLAnalyticsFocused(const TqdHLListCore& core) {
    const TReportItemAnalyticsRec* focused = nullptr;
    for (const THLTreeNode* node : core.Nodes().All())
        if (node->Focused) focused = HLAnalyticsRecOf(node);
    if (!focused && !core.FocusedKey().empty()) focused = HLAnalyticsRecOf(core.Nodes().Find(core.FocusedKey()));
    return focused;
}

// Collects what the decision about a new entry depends on, so that the toolbar command, the
// context menu and ExecuteActionNew judge by the same facts. Without a focused row the project and
// user of the focus stay at their defaults.
THLReportListNewFacts HLAnalyticsNewFacts(const TqdHLTreeReportingAnalytics& list, const TqdHLListCore& core) {
    THLReportListNewFacts facts;
    facts.Right = list.HasRight(hlrights::AddTimestamps);
    facts.DisplayDataWithoutMaster = list.DisplayDataWithoutMaster;
    facts.MasterClient_Nr = list.Filter.MasterClient_Nr;
    facts.MasterProject_Nr = list.Filter.MasterProject_Nr;
    facts.FilterUser_Nr = list.Filter.FilterUser_Nr;
    facts.LoggedInUser_Nr = list.User().UserNr;
    if (const TReportItemAnalyticsRec* focused = HLAnalyticsFocused(core)) {
        facts.FocusedProject_Nr = focused->project_nr;
        facts.FocusedUser_Nr = focused->user_nr;
    }
    return facts;
}

bool THLAnalyticsListBinding::ExecuteActionNew() {
    return HLReportListExecuteActionNew(fCore, HLAnalyticsNewFacts(fList, fCore), NewEntry);
}

namespace {

// Group rows do not count as summed by something, even if the list's mode matches; they are
// recognised by their node type instead.
bool SummedBy(const TReportItemAnalyticsRec& row, TqdHLTreeReportingAnalysisSumUpMode mode,
              TqdHLTreeReportingAnalysisSumUpMode m) {
    return row.Nodetype == ntrpaReportItem && m == mode;
}

// The client and project of a client or project row, or of a row summed by them.
void AddOpenItems(THLMenuItems& items, const TqdHLTreeReportingAnalytics& list, const TqdHLListCore& core,
                  const TReportItemAnalyticsRec& row) {
    const int t = row.Nodetype;
    const TqdHLTreeReportingAnalysisSumUpMode m = list.SumUpMode;
    // Rows summed by project or main project can lead to a project, which a row summed by client
    // cannot.
    const bool byProject = m == hlrpasuMainProject || m == hlrpasuProject;
    // Leaves before the separator is added, so a row such as a group by activity does not get a
    // separator without items behind it.
    if (t != ntrpaClient && t != ntrpaProject && t != ntrpaMainProject &&
        !(t == ntrpaReportItem && (m == hlrpasuClient || byProject)))
        return;
    items.push_back(HLMenuSeparator());
    if (list.ModuleActive("Clients"))
        items.push_back(
            core.CommandMenuItem("Kunde öffnen", pmcrpaOpenClient, 29, list.HasRight(hlrights::ViewClients)));
    // On a group row for a client the project is offered only if the list sums by projects; on the
    // other rows that get this far it is offered without that condition.
    if (t == ntrpaReportItem || t == ntrpaProject || t == ntrpaMainProject || (t == ntrpaClient && byProject))
        items.push_back(
            core.CommandMenuItem("Projekt öffnen", pmcrpaOpenProject, 7, list.HasRight(hlrights::ViewProject)));
}

// "Rechnung schreiben" on a client's row, "Projekt abrechnen" on a project's, for a row with a real client.
void AddInvoiceItem(THLMenuItems& items, const TqdHLTreeReportingAnalytics& list, const TqdHLListCore& core,
                    const TReportItemAnalyticsRec& row) {
    // Invoices need both modules, and the client must be one that can be invoiced; otherwise
    // neither item nor separator appears.
    if (!list.ModuleActive("Invoice") || !list.ModuleActive("Clients") || !HLReportListInvoiceableClient(row.client_nr))
        return;
    const int t = row.Nodetype;
    const bool visible = list.HasRight(hlrights::NewInvoice) && !core.ReadOnly;
    // The two items exclude each other: a row stands either for a client or for a project. Groups
    // of another kind, such as a price group, match neither branch and get no invoice item.
    if (t == ntrpaClient || SummedBy(row, hlrpasuClient, list.SumUpMode)) {
        items.push_back(HLMenuSeparator());
        items.push_back(core.CommandMenuItem("Rechnung schreiben", pmcrpaInvoiceClient, 19, visible));
    } else if (t == ntrpaProject || t == ntrpaMainProject || SummedBy(row, hlrpasuMainProject, list.SumUpMode) ||
               SummedBy(row, hlrpasuProject, list.SumUpMode)) {
        items.push_back(HLMenuSeparator());
        items.push_back(core.CommandMenuItem("Projekt abrechnen", pmcrpaInvoiceProject, 19, visible));
    }
}

} // namespace

// Puts the menu together from the top: new entry, open items, collapse and expand, invoice,
// filters, export and print. The open and invoice items need a focused row; the rest is offered on
// an empty list as well.
THLMenuItems HLAnalyticsContextMenu(const TqdHLTreeReportingAnalytics& list, const TqdHLListCore& core) {
    THLMenuItems items;
    HLReportListAddNewEntryItem(items, core, HLAnalyticsNewFacts(list, core));
    const TReportItemAnalyticsRec* row = HLAnalyticsFocused(core);
    if (row) AddOpenItems(items, list, core, *row);
    HLReportListAddCollapseItems(items, core, pmcrpaCollapseAll, pmcrpaExpandAll);
    if (row) AddInvoiceItem(items, list, core, *row);
    // Without a toolbar the menus of its grouping and filter buttons.
    if (!core.Toolbars.HasMain) {
        // The submenus come from HLAnalyticsMenu, the same source as the toolbar's drop-downs, so
        // ticks and commands agree. The connection is passed only to the menus that use it.
        items.push_back(HLMenuSeparator());
        items.push_back(HLReportListSubmenu("Gruppierung", 65, HLAnalyticsMenu(list, pmcrpaGroupByOpenPopupmenu)));
        items.push_back(HLReportListSubmenu("Filter nach Status", 35,
                                            HLAnalyticsMenu(list, pmcrpaFilterProjectstateOpenPopupmenu)));
        // The booking archive is left out here if its button is already on a toolbar, so that it
        // is not offered twice.
        if (!core.CommandOnToolbar(pmcrpaFilterBookingArchiveOpenPopupmenu) &&
            list.HasRight(hlrights::ViewBookingArchive) && list.ModuleActive("BookingArchive"))
            items.push_back(
                HLReportListSubmenu("Filter auf Buchungsarchiv", 267,
                                    HLAnalyticsMenu(list, pmcrpaFilterBookingArchiveOpenPopupmenu, core.Connection)));
        if (list.OptionsExt.Contains(hloerpaShowFilterDate))
            items.push_back(
                HLReportListSubmenu("Datumsfilter", 16, HLAnalyticsMenu(list, pmcrpaFilterDateOpenPopupmenu)));
        items.push_back(HLReportListSubmenu("Filter auf Abrechnungsmodus", 99,
                                            HLAnalyticsMenu(list, pmcrpaFilterAccountmodeOpenPopupmenu)));
        if (list.OptionsExt.Contains(hloerpaShowFilterTimestampState))
            items.push_back(HLReportListSubmenu("Filter auf Zeitstempelstatus", 99,
                                                HLAnalyticsMenu(list, pmcrpaFilterTimestampStateOpenPopupmenu)));
        items.push_back(HLReportListSubmenu(
            "Filter auf Projekttyp", 99, HLAnalyticsMenu(list, pmcrpaFilterProjecttypeOpenPopupmenu, core.Connection)));
        // The rounding entries are added to the currency menu before it is moved into its submenu;
        // after the move the local list must not be used any more.
        THLMenuItems currencies = HLAnalyticsMenu(list, pmcrpaFilterCurrencyOpenPopupmenu, core.Connection);
        HLReportListAddRoundItem(currencies, list.RoundMode == rtsmTimestamp, pmcrpaRoundModeNone,
                                 pmcrpaRoundModeTimestamp);
        items.push_back(
            HLReportListSubmenu("Filter auf Währung", HLGetCurrencyImageIndex(false), std::move(currencies)));
    }
    HLReportListAddExportPrintItems(items, core, pmcrpaExportToExcel, pmcrpaPrint,
                                    list.HasRight(hlrights::ViewTimestamps));
    return items;
}

} // namespace hl
