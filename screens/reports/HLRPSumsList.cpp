/*
 * Shows time entries summed into a tree of groups, summed rows and a footer. For a read, BuildSQL
 * gives the statement, BeginRows makes a builder, FillNode hands it each query row and EndRows
 * calls Finish, which adds the footer, sums the groups and fills the cell texts. The model holds
 * filters, options and totals; the binding updates them and the cell functions read them.
 * Percentages depend on the total of the whole list, so changes to single rows end in Finish as
 * well.
 */
#include "screens/reports/HLRPSumsList.h"

#include "core/HLDateTime.h"
#include "core/HLFormatSettings.h"
#include "core/HLFuncsDurationTexts.h"
#include "core/HLFuncsEnumTexts.h"
#include "core/HLFuncsPassword.h"
#include "core/HLFuncsTranslate.h"
#include "core/HLFuncsUserParams.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsErrors.h"
#include "core/qdFuncsShell.h"
#include "core/qdFuncsText.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreDataSet.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "exchange/FormExportOptions.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsLookups.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLObjectsClients.h"
#include "model/HLObjectsProjects.h"
#include "model/HLObjectsTimestamps.h"
#include "screens/reports/HLRPListMenus.h"
#include "screens/reports/HLRPSumsListCommands.h"
#include "screens/reports/HLRPSumsListExport.h"
#include "screens/reports/HLRPSumsListPrint.h"
#include "screens/reports/HLRPSumsListStyles.h"

#include <algorithm>
#include <cmath>

namespace hl {

namespace {

// Returns 64 bits whatever the setting's type; callers clamp or narrow the value themselves.
std::int64_t ReadInt(const TqdMemIniFile& store, const std::string& section, const char* key, std::int64_t fallback) {
    return store.ReadUserParam(section, key, Variant(fallback)).AsInteger();
}
// Only a stored 1 counts as set. Any other number, such as 2 or -1, reads as false even when the
// fallback is true.
bool ReadFlag(const TqdMemIniFile& store, const std::string& section, const char* key, bool fallback) {
    return ReadInt(store, section, key, fallback ? 1 : 0) == 1;
}
void WriteFlag(TqdMemIniFile& store, const std::string& section, const char* key, bool value) {
    store.WriteUserParam(section, key, Variant(value ? 1 : 0));
}
void WriteInt(TqdMemIniFile& store, const std::string& section, const char* key, std::int64_t value) {
    store.WriteUserParam(section, key, Variant(value));
}
// A missing key switches the option on, because the fallback is true. This also holds for the two
// colour options, which the constructor leaves off.
void ReadOption(const TqdMemIniFile& store, const std::string& section, const char* key,
                TqdHLTreeReportingOptionsExt& options, TqdHLTreeReportingOptionExt option) {
    if (ReadFlag(store, section, key, true))
        options.Include(option);
    else
        options.Exclude(option);
}
// A stored number outside the enumeration lands on its nearest end instead of becoming an invalid
// value: for RoundMode, 99 becomes rtsmPriceExtern and -3 becomes 0. last must be the highest
// enumerator, so a new one added behind it has to be named at the call.
template <typename E> E Clamped(std::int64_t value, int last) {
    return static_cast<E>(std::clamp<std::int64_t>(value, 0, last));
}

// The stored bits of the project-state filter: bits 0-5 the states 0-5, bit 6 archived (11), bit 7 state 6, bits
// 8-17 the user states 100-109.
int StateOfBit(int bit) {
    // Bit 7 gives state 6, bit 8 gives 100 and bit 17 gives 109. ReadUserparams and
    // WriteUserparams both go through this mapping, so changing it changes the meaning of filters
    // already stored.
    return bit <= 5 ? bit : bit == 6 ? 11 : bit == 7 ? 6 : 100 + bit - 8;
}

// In these modes HLSumsListCompare orders the name column by itemdate instead of by text.
bool IsDateMode(TqdHLTreeReportingSumUpMode mode) {
    return mode == hlsurpDailySum || mode == hlsurpWeek || mode == hlsurpMonth || mode == hlsurpYear;
}

// Rounds to a whole number first: a difference of 0.4 counts as equal, 0.5 gives 1 and -0.5 gives
// -1.
int Sign(double difference) {
    const double rounded = std::round(difference);
    return rounded < 0 ? -1 : rounded > 0 ? 1 : 0;
}

// The price per unit of a row without ",00".
std::string RateText(int lcid, Currency rate) {
    std::string text = HLFormatCurrency(lcid, 2, true, rate);
    for (std::size_t at; (at = text.find(",00")) != std::string::npos;) text.erase(at, 3);
    return text;
}

// Zero minutes give a single blank, the mark for an empty cell that HLSumsListFillTexts looks for
// before it appends a second text.
std::string MinutesText(const TqdHLTreeReporting& list, int minutes) {
    if (minutes == 0) return " ";
    return list.OptionsExt.Contains(hloerpDisplayTimesDecimal) ? HLMinutesToTimeStringDecimal(minutes, true, 2)
                                                               : HLMinutesToTimeStringNotDecimal(minutes);
}

// What each tree column shows: the column of ColumnsAvailable it stands for and the members of the entries, their
// projects and users its sums are made of.
constexpr auto kEntry = &THLTimestampData::TypeInfo;
constexpr auto kProject = &THLProjectData::TypeInfo;
constexpr auto kUser = &THLUserData::TypeInfo;
constexpr THLShownMember kMinutesMembers[] = {{kEntry, "minutesneeded"}};
// The prices list every member an amount can come from, archived or live, since HLShowsMoney
// judges a column by these members alone.
constexpr THLShownMember kInternMembers[] = {{kEntry, "ba_totalprice_intern"}, {kUser, "priceperbillingunitinternal"}};
constexpr THLShownMember kExternMembers[] = {{kEntry, "ba_totalprice_extern"},
                                             {kProject, "priceperbillingunit"},
                                             {kProject, "flatrateprice"},
                                             {kUser, "priceperbillingunit"}};
constexpr THLShownMember kCurrencyMembers[] = {{kEntry, "ba_currency_lcid_extern"}};
constexpr THLShownMember kBillingUnitMembers[] = {{kEntry, "ba_billingunit_extern"}, {kProject, "billingunit"}};
constexpr THLShownMember kRateMembers[] = {
    {kEntry, "ba_priceperunit_extern"}, {kProject, "priceperbillingunit"}, {kUser, "priceperbillingunit"}};
constexpr THLShownMember kAccountmodeMembers[] = {{kProject, "accountmode"}};
// Ties a column's switch in ColumnsAvailable to the data it reveals, so that money columns can be
// found without naming them one by one.
struct THeaderColumn {
    TqdHLTreeReportingColumn Available;
    THLShownMembers Shows;
};
// The position in this table is the tree column's index: ColumnShows looks entries up by it. The
// order must match the definitions in HLSumsListDeclareColumns and the rpc constants used by
// HLSumsListCellText.
const THeaderColumn kHeaderColumns[] = {
    {hlrpReportItemname, {}},
    {hlrpMinutesNeeded, kMinutesMembers},
    {hlrpTotalIntern, kInternMembers},
    {hlrpTotalExtern, kExternMembers},
    {hlrpPercentage, kMinutesMembers},
    {hlrpCurrency, kCurrencyMembers},
    {hlrpBillingUnit, kBillingUnitMembers},
    {hlrpPricePerBillingUnit, kRateMembers},
    {hlrpAccountmode, kAccountmodeMembers},
};
// Checks the number of entries only; their order has to be kept by hand.
static_assert(std::size(kHeaderColumns) == kHLSumsListColumnCount);

} // namespace

// --- the model --------------------------------------------------------------------------------------------------

TqdHLTreeReporting::TqdHLTreeReporting() {
    // Takes every enumerator lying numerically between the two names, so one inserted there would
    // be shown by default.
    for (int c = hlrpReportItemname; c <= hlrpTotalExtern; ++c)
        ColumnsAvailable.Include(static_cast<TqdHLTreeReportingColumn>(c));
    for (auto o : {hloerpShowFooter, hloerpShowClientNumbers, hloerpShowProjectNumbers,
                   hloerpSeperateItemsPerBillingUnit, hloerpDisplayTimesDecimal, hloerpShowDateFilterUserdefined,
                   hloerpShowFilterCurrency, hloerpShowFilterStatus, hloerpShowFilterProjecttype,
                   hloerpShowFilterAccountMode, hloerpShowFilterDate, hloerpShowFilterBookingArchive})
        OptionsExt.Include(o);
    // These defaults hold until ReadUserparams runs, which then replaces them by the stored values
    // or by its own fallbacks.
    Query.GroupBy = hlgbrpProject;
    Query.SumUpMode = hlsurpProject;
    Query.FilterAccountMode = hlfamInternalAndExternal;
    UserFieldCaptions = HLReportListProjectUserFields();
}

// Without a context no right is held, so commands that ask for one stay hidden or disabled.
bool TqdHLTreeReporting::HasRight(const std::string& right) const {
    return Env.Context && Env.Context->HasRight(right);
}

// The static empty user keeps the returned reference valid when there is no context. BuildSQL
// recognises such a user by the empty UserNr and refuses to read.
const THLUserContext& TqdHLTreeReporting::User() const {
    static const THLUserContext nobody;
    return Env.Context ? Env.Context->User.Context() : nobody;
}

// Facts set in MenuFacts replace the computed ones as a whole. Otherwise they are worked out at
// each call, so a changed module or right shows the next time a menu is built.
THLSumsListMenuFacts TqdHLTreeReporting::Facts() const {
    if (MenuFacts) return *MenuFacts;
    return HLSumsListMenuFacts(
        HLContextSystemSettings(Env.Context), [this](const std::string& right) { return HasRight(right); },
        IsDeveloperWorkstation());
}

int TqdHLTreeReporting::SystemCurrency() const {
    return HLContextSystemCurrency(Env.Context);
}

// Copies the system settings the statement depends on into the query. BuildSQL and
// AddReportItemEntry call it right before building their statements, so that a module switched
// meanwhile takes effect. Without system settings both modules count as inactive.
void TqdHLTreeReporting::TakeSystemState() {
    const TSysConfiguration* sys = HLContextSystemSettings(Env.Context);
    const THLModuleSwitches modules = HLModuleSwitchesOf(sys);
    Query.SystemCurrency = SystemCurrency();
    Query.PriceTablesActive = sys && modules.Pricetables;
    Query.BookingArchiveActive = sys && modules.BookingArchive;
}

bool HLSumsListUseExcel(const THLSumsListEnvironment& env) {
    return HLReportListUseExcel(HLContextUserSettings(env.Context));
}
// Asks the function held in Env and passes Env itself, so the environment decides which check is
// used.
bool TqdHLTreeReporting::UseExcel() const {
    return Env.UseExcel(Env);
}

// Without system settings only Developer is filled and the other facts keep their defaults. Price
// tables need the module and the right; an empty hasRight counts as lacking it.
THLSumsListMenuFacts HLSumsListMenuFacts(const TSysConfiguration* sys,
                                         const std::function<bool(const std::string& right)>& hasRight,
                                         bool developer) {
    THLSumsListMenuFacts facts;
    facts.Developer = developer;
    if (!sys) return facts;
    const THLModuleSwitches modules = HLModuleSwitchesOf(sys);
    facts.Clients = modules.Clients;
    facts.Todos = modules.Todos;
    facts.Invoice = modules.Invoice;
    facts.Pricetables = modules.Pricetables && hasRight && hasRight(hlrights::ViewPricetables);
    facts.BookingArchive = modules.BookingArchive;
    facts.WorkgroupMode = HLReportListWorkgroupMode(sys);
    return facts;
}

// Replaces the current settings by those stored in the section. Enumerations are clamped, while
// FilterCurrency is only narrowed to int. The entry-state filter is not among the stored values
// and keeps what it had. The date filter's kind has to be read before its range, because the kind
// decides where the range comes from.
void TqdHLTreeReporting::ReadUserparams(const TqdMemIniFile& store, const std::string& section) {
    Query.FilterBookingArchive =
        Clamped<TFilterBookingArchive>(ReadInt(store, section, "FilterBookingArchive", 0), hlfbaOnlyWhenNotArchived);
    Query.FilterBookingArchive_Nr =
        store.ReadUserParam(section, "FilterBookingArchive_Nr", Variant(std::string())).AsString();
    RoundMode = Clamped<THLRoundTimestampMode>(ReadInt(store, section, "RoundMode", 0), rtsmPriceExtern);
    ChartMode = Clamped<THLChartMode>(ReadInt(store, section, "ChartMode", 0), hlcmNone);
    ChartShowLegend = ReadFlag(store, section, "ShowChartLegend", true);
    ChartShow3D = ReadFlag(store, section, "ShowChart3D", true);
    // With nothing stored, the sum-up becomes mode 2, "Projekt" in GetSumUpModeText, and the
    // grouping becomes 0, whose text in GroupByText is empty. The constructor's grouping by
    // project therefore does not survive a read from an empty store.
    Query.SumUpMode = Clamped<TqdHLTreeReportingSumUpMode>(ReadInt(store, section, "SumUpMode", 2), hlsurpLocation);
    Query.GroupBy = Clamped<TqdHLTreeReportingGroupBy>(ReadInt(store, section, "GroupBy", 0), hlgbrpUserdef10);
    GroupByProjecttype = ReadFlag(store, section, "GroupByProjecttype", false);
    ReadOption(store, section, "DisplayTimesInDecimal", OptionsExt, hloerpDisplayTimesDecimal);
    ReadOption(store, section, "ShowClientNumbers", OptionsExt, hloerpShowClientNumbers);
    ReadOption(store, section, "ShowProjectNumbers", OptionsExt, hloerpShowProjectNumbers);
    ReadOption(store, section, "SeperateItemsPerBillingUnit", OptionsExt, hloerpSeperateItemsPerBillingUnit);
    ReadOption(store, section, "ShowColorsGroupBy", OptionsExt, hloerpShowColorsGroupBy);
    ReadOption(store, section, "ShowColorsSumBy", OptionsExt, hloerpShowColorsSumBy);
    Query.FilterCurrency = static_cast<int>(ReadInt(store, section, "FilterCurrency", 0));
    Query.FilterProjectname = store.ReadUserParam(section, "FilterText", Variant(std::string())).AsString();
    Query.FilterDate = Clamped<TqdHLTreeFilterDate>(ReadInt(store, section, "FilterDate", 0), hlfdDateUserdefined);
    Query.FilterProjectType_Nr =
        store.ReadUserParam(section, "FilterProjecttype_Nr", Variant(std::string())).AsString();
    Query.FilterAccountMode = Clamped<TFilterAccountmodes>(ReadInt(store, section, "FilterAccountMode", 0),
                                                           hlfamInternalOnlyAndInternalExternal);
    Query.FilterStatus = TFilterProjectStates();
    // A stored 65 has bits 0 and 6 set and selects the states 0 and 11. With 0 the set stays
    // empty, which HasFilter takes as no state filter.
    const std::int64_t bits = ReadInt(store, section, "FilterStatus", 0);
    for (int bit = 0; bit <= 17; ++bit)
        if ((bits >> bit) & 1) Query.FilterStatus.Include(StateOfBit(bit));
    // Only a user-defined range is read from the store, with the present range as fallback. For
    // the other kinds the range is worked out again from the kind, so no outdated dates are taken
    // over.
    if (Query.FilterDate == hlfdDateUserdefined) {
        Query.FilterDateFrom = store.ReadUserParam(section, "FilterDateFrom", Variant(Query.FilterDateFrom)).AsFloat();
        Query.FilterDateTill = store.ReadUserParam(section, "FilterDateTill", Variant(Query.FilterDateTill)).AsFloat();
    } else {
        HLGetFilterDateRange(Query.FilterDate, Query.FilterDateFrom, Query.FilterDateTill);
    }
    // Without the right to see prices, the columns whose members show money are taken out. This
    // step only removes: nothing here puts a column back once prices become visible.
    if (!PricesVisible())
        for (const THeaderColumn& column : kHeaderColumns)
            if (HLShowsMoney(column.Shows)) ColumnsAvailable.Exclude(column.Available);
}

// An index outside the table gives an empty set of members instead of reading past its end. The
// function needs no list, since the table is the same for all of them.
THLShownMembers TqdHLTreeReporting::ColumnShows(int column) {
    return column >= 0 && column < kHLSumsListColumnCount ? kHeaderColumns[column].Shows : THLShownMembers();
}

// Counterpart of ReadUserparams: the keys must be spelled the same in both, or a setting falls
// back to its default at the next read.
void TqdHLTreeReporting::WriteUserparams(TqdMemIniFile& store, const std::string& section) const {
    WriteInt(store, section, "FilterBookingArchive", Query.FilterBookingArchive);
    store.WriteUserParam(section, "FilterBookingArchive_Nr", Variant(Query.FilterBookingArchive_Nr));
    WriteFlag(store, section, "DisplayTimesInDecimal", OptionsExt.Contains(hloerpDisplayTimesDecimal));
    WriteFlag(store, section, "ShowClientNumbers", OptionsExt.Contains(hloerpShowClientNumbers));
    WriteFlag(store, section, "ShowProjectNumbers", OptionsExt.Contains(hloerpShowProjectNumbers));
    WriteFlag(store, section, "SeperateItemsPerBillingUnit", OptionsExt.Contains(hloerpSeperateItemsPerBillingUnit));
    WriteFlag(store, section, "ShowColorsGroupBy", OptionsExt.Contains(hloerpShowColorsGroupBy));
    WriteFlag(store, section, "ShowColorsSumBy", OptionsExt.Contains(hloerpShowColorsSumBy));
    WriteInt(store, section, "FilterCurrency", Query.FilterCurrency);
    store.WriteUserParam(section, "FilterText", Variant(Query.FilterProjectname));
    // Written as 0 each time and not read by ReadUserparams.
    WriteFlag(store, section, "FilterShowAllProjects", false);
    WriteInt(store, section, "FilterDate", Query.FilterDate);
    store.WriteUserParam(section, "FilterProjecttype_Nr", Variant(Query.FilterProjectType_Nr));
    WriteInt(store, section, "FilterAccountMode", Query.FilterAccountMode);
    WriteInt(store, section, "RoundMode", RoundMode);
    WriteInt(store, section, "SumUpMode", Query.SumUpMode);
    WriteInt(store, section, "GroupBy", Query.GroupBy);
    WriteFlag(store, section, "GroupByProjecttype", GroupByProjecttype);
    WriteInt(store, section, "ChartMode", ChartMode);
    WriteFlag(store, section, "ShowChartLegend", ChartShowLegend);
    WriteFlag(store, section, "ShowChart3D", ChartShow3D);
    // The reverse of the loop in ReadUserparams: the states 11 and 100 set bits 6 and 8, so 64 +
    // 256 = 320 is stored.
    std::int64_t bits = 0;
    for (int bit = 0; bit <= 17; ++bit)
        if (Query.FilterStatus.Contains(StateOfBit(bit))) bits |= std::int64_t{1} << bit;
    WriteInt(store, section, "FilterStatus", bits);
    // A range worked out from another kind of filter is stored as zeros, so that it is not kept as
    // if the user had entered it.
    const bool own = Query.FilterDate == hlfdDateUserdefined;
    store.WriteUserParam(section, "FilterDateFrom", Variant(own ? Query.FilterDateFrom : 0.0));
    store.WriteUserParam(section, "FilterDateTill", Variant(own ? Query.FilterDateTill : 0.0));
}

std::string GetSumUpModeText(int mode) {
    // Indexed by the number of the sum-up mode, so the order must follow the enumeration and the
    // bound of 16 below must follow the table. The terms are translated at each call, not once
    // when the table is made.
    static const char* const texts[] = {"Kunde",
                                        "Hauptprojekt",
                                        "Projekt",
                                        "Aufgabe",
                                        "Projekttyp",
                                        "Tag",
                                        "Woche",
                                        "Monat",
                                        "Jahr",
                                        "Mitarbeiter",
                                        "Abr.modus",
                                        "Zeitst.status",
                                        "Hauptarbeitsgruppe",
                                        "Tätigkeit",
                                        "Preisgruppe",
                                        "Ort"};
    return mode >= 0 && mode < 16 ? TranslateBusinessTerms(texts[mode]) : std::string();
}

// The table covers the modes before hlgbrpUserdef1; from there on the caption comes from the user
// fields by distance, so hlgbrpUserdef1 itself takes index 0 and hlgbrpUserdef10 index 9. GroupBy
// must lie within the enumeration, which the clamping in ReadUserparams ensures for stored values.
std::string TqdHLTreeReporting::GroupByText() const {
    static const char* const texts[] = {
        "",      "Kunde",   "Hauptprojekt",       "Projekt",   "Aufgabe",    "Mitarbeiter", "Monat", "Jahr",
        "Woche", "Währung", "Hauptarbeitsgruppe", "Tätigkeit", "Preisgruppe"};
    if (Query.GroupBy < hlgbrpUserdef1) return TranslateBusinessTerms(texts[Query.GroupBy]);
    return UserFieldCaptions[static_cast<std::size_t>(Query.GroupBy - hlgbrpUserdef1)];
}

std::string TqdHLTreeReporting::SumupModeText() const {
    return GetSumUpModeText(Query.SumUpMode);
}

std::string TqdHLTreeReporting::FilterCurrencyText() const {
    return Query.FilterCurrency > 0 ? HLGetCurrency(Query.FilterCurrency) : std::string();
}

std::string TqdHLTreeReporting::FilterAccountmodeText() const {
    return Query.FilterAccountMode == hlfamAll ? std::string() : HLGetFilterAccountmodeText(Query.FilterAccountMode);
}

// The unfiltered state gives an empty text, which FilterTextSimple then leaves out.
std::string TqdHLTreeReporting::FilterTimestampStateText() const {
    switch (Query.FilterTimestampState) {
    case hlrpfsNotAccountable:
        return "Nicht zu verrechnen";
    case hlrpfsNotAccounted:
        return "Noch nicht verrechnet";
    case hlrpfsAccounted:
        return "Bereits verrechnet";
    default:
        return std::string();
    }
}

// Strings the active filters together, each in brackets with a blank before it; the final Trim
// removes the leading one, so two parts read "[A] [B]". Empty parts vanish, so callers need not
// know which filters are set.
std::string TqdHLTreeReporting::FilterTextSimple() const {
    std::string text;
    const auto part = [&text](const std::string& value) {
        if (!value.empty()) text += " [" + value + "]";
    };
    // The master the list shows, then the users of the user filter (names read where the list reads; none given: the
    // program's connection).
    THLADConnection* connection = Env.Context ? Env.Context->Connections.Main : nullptr;
    // Only one master is named: the project before the client, the client before the workgroup.
    if (HLCheckGuidNotEmpty(Query.MasterProject_Nr))
        part(HLGetProjectname(Query.MasterProject_Nr, true, true, connection));
    else if (!Query.MasterClient_Nr.empty())
        part(HLGetClientname(Query.MasterClient_Nr, false, connection));
    else if (HLCheckGuidNotEmpty(Query.MasterWorkgroup_Nr))
        part(HLGetWorkgroupname(User(), Query.MasterWorkgroup_Nr, connection));
    if (!Query.FilterUser_Nr.empty()) part(HLGetUsername(User(), Query.FilterUser_Nr, false, false, true, connection));
    // A chosen booking archive takes the place of the date range, which is then not mentioned.
    if (Query.FilterBookingArchive_Nr.empty() && Query.FilterDate != hlfdDateAll)
        part(HLGetFilterDateText(Query.FilterDate, Query.FilterDateFrom, Query.FilterDateTill));
    part(FilterAccountmodeText());
    part(FilterTimestampStateText());
    part(FilterCurrencyText());
    return Trim(text);
}

// Counts only the project name, the project states and the date. A filter by currency, user,
// account mode or entry state does not make this true.
bool TqdHLTreeReporting::HasFilter() const {
    return !Query.FilterProjectname.empty() || !Query.FilterStatus.Empty() || Query.FilterDate != hlfdDateAll;
}

// --- percentages and cells --------------------------------------------------------------------------------------

std::optional<std::int64_t> HLSumsListPercentHundredths(std::int64_t minutes, std::int64_t total) {
    // Without a positive total there is no share to give; this also keeps the division below from
    // dividing by zero.
    if (total <= 0) return std::nullopt;
    // 10000 * minutes / total, halves rounded away from zero, without floating point.
    const std::int64_t scaled = 10000 * minutes;
    // Adding total before dividing by 2 * total rounds to the nearest. For 2 of 3 minutes: scaled
    // is 20000, (40000 + 3) / 6 gives 6667, that is 66.67 percent. The sign is taken off first, as
    // integer division cuts towards zero, and put back below.
    const std::int64_t magnitude = (2 * (scaled < 0 ? -scaled : scaled) + total) / (2 * total);
    return scaled < 0 ? -magnitude : magnitude;
}

std::string HLSumsListPercentText(std::int64_t minutes, std::int64_t total) {
    const auto hundredths = HLSumsListPercentHundredths(minutes, total);
    if (!hundredths) return " ";
    // The sign is written separately, because -5 / 100 is 0 and would lose it. With a comma as
    // separator, -5 becomes "-0,05%" and 605 becomes "6,05%", the padding keeping the second
    // digit.
    const std::int64_t value = *hundredths < 0 ? -*hundredths : *hundredths;
    std::string fraction = std::to_string(value % 100);
    if (fraction.size() < 2) fraction = "0" + fraction;
    return (*hundredths < 0 ? "-" : "") + std::to_string(value / 100) + FormatSettings().DecimalSeparator + fraction +
           "%";
}

// Gives a cell's main text, with a single blank for an empty cell. The first switch serves columns
// that groups and footer also fill, the second only summed rows. Amounts are withheld here when
// prices are not visible, so the cell texts stay free of them even if the column exists.
std::string HLSumsListCellText(const TqdHLTreeReporting& list, const TReportItemRec& rec, int column) {
    const bool row = rec.Nodetype == ntrpReportItem;
    const bool footer = rec.Nodetype == ntrpFooter;
    const bool prices = list.PricesVisible();
    const bool external = rec.accountmode == hlamInternalAndExternal;
    switch (column) {
    case rpcReportitemname:
        return row ? rec.reportitemname : footer ? "Gesamt:" : rec.groupbytext;
    case rpcMinutesNeeded:
        return MinutesText(list, rec.TotalMinutesNeeded);
    case rpcTotalPriceIntern:
        // A summed row shows an internal price of zero, while groups and the footer stay blank.
        // The internal price is formatted in the system currency, whatever currency the row itself
        // has.
        if (!prices || (!row && rec.TotalPriceIntern == Currency())) return " ";
        return HLFormatCurrency(list.SystemCurrency(), 2, true, rec.TotalPriceIntern);
    case rpcTotalPriceExtern:
        if (!prices) return " ";
        // The order matters: a flat rate hides the amount of a summed row, and a footer sum of
        // exactly -1 gives the text used for mixed currencies instead of a number. After that a
        // zero is blank in a summed row, but still written in a group or the footer.
        if (row && rec.HasFlatrate) return "(Pauschale)";
        if (footer && rec.TotalPriceExtern == Currency::FromInt(-1)) return HLFormatCurrency(0, 2, false, Currency());
        if (row && rec.TotalPriceExtern == Currency()) return " ";
        return HLFormatCurrency(rec.currency_lcid, 2, rec.issamecurrency, rec.TotalPriceExtern);
    case rpcPercentage:
        return HLSumsListPercentText(rec.TotalMinutesNeeded, list.TotalMinutesNeeded);
    default:
        break;
    }
    // From here on groups and the footer have nothing to show, since a unit, a rate or an account
    // mode describes a single summed row.
    if (!row) return " ";
    switch (column) {
    case rpcCurrency:
        return rec.issamecurrency ? HLGetCurrency(rec.currency_lcid) : HLFormatCurrency(0, 2, false, Currency());
    case rpcBillingUnit: {
        // The flat rate is tested before the account mode here, so a row that is not billed
        // externally still shows it; the price column tests the other way round and stays blank.
        if (rec.HasFlatrate) return "(Pauschale)";
        if (!external) return " ";
        // Entries with different units give a range: 15 and 60 become "15..60min".
        return rec.BillingUnitMin == rec.BillingUnitMax
                   ? std::to_string(rec.BillingUnit) + "min"
                   : std::to_string(rec.BillingUnitMin) + ".." + std::to_string(rec.BillingUnitMax) + "min";
    }
    case rpcPricePerBillingUnit: {
        if (!external || !prices) return " ";
        if (rec.HasFlatrate) return "(Pauschale)";
        // Tested before the range, as a lowest and highest rate in different currencies could not
        // be written with one currency.
        if (!rec.issamecurrency) return HLFormatCurrency(0, 2, false, Currency());
        return rec.PricePerBillingUnitMin == rec.PricePerBillingUnitMax
                   ? RateText(rec.currency_lcid, rec.PricePerBillingUnit)
                   : RateText(rec.currency_lcid, rec.PricePerBillingUnitMin) + ".." +
                         RateText(rec.currency_lcid, rec.PricePerBillingUnitMax);
    }
    case rpcAccountmode:
        return HLGetAccountmodetext(rec.accountmode);
    default:
        return " ";
    }
}

// Gives the second text of a cell, which HLSumsListFillTexts appends to the main one: the row
// count of a group, the source of a unit or rate, or the rate after a row's name. An empty string
// means there is none.
std::string HLSumsListStaticText(const TqdHLTreeReporting& list, const TReportItemRec& rec, int column) {
    if (rec.Nodetype == ntrpFooter) return std::string();
    if (rec.Nodetype != ntrpReportItem) {
        // With three summed rows below it, a group reads "/ 3" after its name. totalcount must
        // have been summed before.
        if (column == rpcReportitemname) return "/ " + std::to_string(rec.totalcount);
        return std::string();
    }
    if ((column == rpcBillingUnit || column == rpcPricePerBillingUnit) && rec.accountmode == hlamInternalAndExternal &&
        !(rec.GetPriceFrom == gpmMainProject && rec.FlatratePriceMP != Currency()) && !rec.HasFlatrate) {
        // A unit or rate of zero normally has no source worth naming. If the price comes from the
        // user, the source is named even then.
        const bool fromUser = rec.GetPriceFrom == gpmUser;
        if (column == rpcBillingUnit && rec.BillingUnit == 0 && !fromUser) return std::string();
        if (column == rpcPricePerBillingUnit && rec.PricePerBillingUnit == Currency() && !fromUser)
            return std::string();
        return HLGetPriceFromModeShortText(rec.GetPriceFrom);
    }
    // With rows separated by billing unit, one name can stand in several rows; the rate behind it
    // tells them apart. Rows with neither a flat rate nor a rate above zero get no addition.
    if (column == rpcReportitemname && list.OptionsExt.Contains(hloerpSeperateItemsPerBillingUnit) &&
        (rec.HasFlatrate || rec.PricePerBillingUnit > Currency())) {
        if (rec.HasFlatrate) return "(Pauschale)";
        // Without the right to see prices a question mark and the currency stand in for the rate,
        // while the billing unit stays readable.
        const std::string rate = list.PricesVisible()
                                     ? HLFormatCurrency(rec.currency_lcid, 2, true, rec.PricePerBillingUnit)
                                     : "? " + HLGetCurrency(rec.currency_lcid);
        return "(" + rate + "/" + std::to_string(rec.BillingUnit) + "min)";
    }
    return std::string();
}

// Returns the ascending order for every column. direction matters only for the footer, because the
// result is turned round for a descending sort.
int HLSumsListCompare(const TqdHLTreeReporting& list, const TReportItemRec& a, const TReportItemRec& b, int column,
                      int direction) {
    const bool af = a.Nodetype == ntrpFooter, bf = b.Nodetype == ntrpFooter;
    // The footer compares greater ascending and smaller descending: it stays last either way.
    if (af || bf) {
        if (af && bf) return 0;
        // With direction 1 and a as the footer this is 1 * -1 = -1; turned round by the descending
        // sort, it puts the footer last.
        return (af ? 1 : -1) * (direction == 1 ? -1 : 1);
    }
    switch (column) {
    case rpcReportitemname:
        // Dates are compared as days, since as text "10.02." would come before "9.01.". Other
        // modes compare names by the user's locale, with groupbytext standing in for records that
        // have no item name.
        if (IsDateMode(list.Query.SumUpMode)) return Sign(a.itemdate - b.itemdate);
        return HLCompareTextUserLocale(a.reportitemname.empty() ? a.groupbytext : a.reportitemname,
                                       b.reportitemname.empty() ? b.groupbytext : b.reportitemname);
    // All percentages share the same total, so ordering by minutes orders them too.
    case rpcMinutesNeeded:
    case rpcPercentage:
        return Sign(a.TotalMinutesNeeded - b.TotalMinutesNeeded);
    case rpcTotalPriceIntern:
        return Sign((a.TotalPriceIntern - b.TotalPriceIntern).ToDouble());
    case rpcTotalPriceExtern:
        return Sign((a.TotalPriceExtern - b.TotalPriceExtern).ToDouble());
    case rpcCurrency:
        return Sign(a.currency_lcid - b.currency_lcid);
    case rpcBillingUnit:
        return Sign(a.BillingUnit - b.BillingUnit);
    case rpcPricePerBillingUnit:
        return Sign((a.PricePerBillingUnit - b.PricePerBillingUnit).ToDouble());
    case rpcAccountmode:
        return Sign(a.accountmode - b.accountmode);
    default:
        return 0;
    }
}

// Declares the columns in the order of kHeaderColumns, whose position equals the column index.
// ColumnsAvailable decides what is shown at first, the right to see prices what may be shown at
// all.
void HLSumsListDeclareColumns(const TqdHLTreeReporting& list, THLTreeColumns& columns, int dpi) {
    const auto& a = list.ColumnsAvailable;
    const bool prices = list.PricesVisible();
    const struct {
        const char* Caption;
        int Width, Min, Max;
        THLColumnAlignment Align;
        bool Shown;
    } defs[] = {
        {"Bezeichnung", 400, 100, 1200, hlcaLeft, a.Contains(hlrpReportItemname)},
        {"Zeit benötigt", 90, 60, -1, hlcaRight, a.Contains(hlrpMinutesNeeded)},
        {"Intern", 110, 60, -1, hlcaRight, a.Contains(hlrpTotalIntern)},
        {"Preis", 110, 60, -1, hlcaRight, a.Contains(hlrpTotalExtern)},
        {"Prozent", 80, 60, 80, hlcaRight, a.Contains(hlrpPercentage)},
        {"Währung", 70, 60, -1, hlcaCenter, a.Contains(hlrpCurrency)},
        {"Einheit", 80, 60, -1, hlcaRight, a.Contains(hlrpBillingUnit)},
        {"Preis/EH", 80, 60, -1, hlcaRight, a.Contains(hlrpPricePerBillingUnit)},
        {"Abr.modus", 90, 60, -1, hlcaLeft, a.Contains(hlrpAccountmode)},
    };
    // Starts from empty, because the index for ColumnShows below is taken from the number of
    // columns added so far.
    columns.clear();
    for (const auto& d : defs) {
        HLAddColumn(columns, d.Caption, d.Width, d.Min, d.Max, d.Shown, d.Align, 0, "", dpi);
        // A money column is still added and only then forbidden, so that the columns behind it
        // keep their index.
        if (!prices && HLShowsMoney(TqdHLTreeReporting::ColumnShows(static_cast<int>(columns.size()) - 1)))
            columns.back().Forbid();
    }
}

// Needs final sums and the list's final total of minutes, which is why Finish calls it last. Nodes
// without a record are left as they are. Every column gets its text, shown or not.
void HLSumsListFillTexts(TqdHLTreeReporting& list, THLTreeNodes& nodes) {
    for (THLTreeNode* node : nodes.All()) {
        TReportItemRec* rec = HLReportItemRecOf(node);
        if (!rec) continue;
        const auto hundredths = HLSumsListPercentHundredths(rec->TotalMinutesNeeded, list.TotalMinutesNeeded);
        // Hundredths become percent: 6667 gives 66.67. Without a total the percentage is 0,
        // although the cell text stays blank.
        rec->percentage = hundredths ? static_cast<float>(*hundredths) / 100.0F : 0.0F;
        node->Values.assign(kHLSumsListColumnCount, std::string());
        for (int column = 0; column < kHLSumsListColumnCount; ++column) {
            std::string text = HLSumsListCellText(list, *rec, column);
            const std::string extra = HLSumsListStaticText(list, *rec, column);
            // A blank main text is replaced by the addition; otherwise two spaces separate them,
            // so a group's name is followed by "  / 3".
            if (!extra.empty()) text = (text == " " ? std::string() : text + "  ") + extra;
            node->Values[static_cast<std::size_t>(column)] = text;
        }
        if (rec->Nodetype != ntrpReportItem) node->FontStyle.Include(fsBold);
    }
}

// --- the binding to the list core -------------------------------------------------------------------------------

THLSumsListBinding::THLSumsListBinding(TqdHLListCore& core, TqdHLTreeReporting& list) : fCore(core), fList(list) {
    fCore.ClassName = "TqdHLTreeReporting";
    fCore.Objectname = "Summen";
    fCore.KeyField = "times_nr";
    fCore.Options.Include(hlopDontSelectNodeAfterRead);
    fCore.SetDefinition(this);
    // The totals of the read before must not carry over into the next. AddReportItemEntry raises
    // the same event to get this reset.
    fEvents += fCore.ReadStarted.Connect([this] {
        fList.TotalMinutesNeeded = 0;
        fList.TotalPriceIntern = fList.TotalPriceExtern = Currency();
    });
    // A store given to the core goes before the program's own; without either, the settings stay
    // as they are. Writing below chooses in the same way, so values return to where they were read
    // from.
    fEvents += fCore.UserparamsRead.Connect([this] {
        if (const TqdMemIniFile* store = fCore.Store ? fCore.Store : HLUserParamStore())
            fList.ReadUserparams(*store, fCore.Section());
    });
    fEvents += fCore.UserparamsWriting.Connect([this] {
        if (TqdMemIniFile* store = fCore.Store ? fCore.Store : HLUserParamStore())
            fList.WriteUserparams(*store, fCore.Section());
    });

    const auto reread = [](TqdHLListCore& c) { c.Read(); };
    // Looks at the root's direct children only. The footer stands there even in an empty list and
    // must not count, or print and export would be enabled with nothing to output.
    const auto hasRows = [this](const TqdHLListCore& c) {
        for (const auto& node : c.Nodes().Root().Children)
            if (const TReportItemRec* r = HLReportItemRecOf(node.get()); r && r->Nodetype != ntrpFooter) return true;
        return false;
    };
    THLListCommand refresh;
    refresh.Id = pmcrpRefresh;
    refresh.Text = "Aktualisieren";
    refresh.ImageIndex = 186;
    refresh.Shortcut = "F5";
    refresh.Visible = [](const TqdHLListCore& c) { return c.HasOption(hlopShowButtonRefresh); };
    refresh.Run = [reread](TqdHLListCore& c, const THLListCommand&, const std::string&) { reread(c); };
    THLListCommand collapse;
    collapse.Id = pmcrpCollapseAll;
    collapse.Text = "Zu";
    collapse.ImageIndex = 66;
    collapse.Hint = "Alles zuklappen";
    // Collapsing is offered only while something is expanded; the button itself is visible as soon
    // as any node could be.
    collapse.Enabled = [](const TqdHLListCore& c) { return HLAreNodesExpanded(c.Nodes()); };
    collapse.Visible = [](const TqdHLListCore& c) { return HLHasExpandableNodes(c.Nodes()); };
    collapse.Run = [](TqdHLListCore& c, const THLListCommand&, const std::string&) { c.FullCollapse(); };
    THLListCommand expand;
    expand.Id = pmcrpExpandAll;
    expand.Text = "Auf";
    expand.ImageIndex = 67;
    expand.Hint = "Alles aufklappen";
    expand.Enabled = [](const TqdHLListCore& c) { return HLHasExpandableNodes(c.Nodes()); };
    expand.Visible = expand.Enabled;
    expand.Run = [](TqdHLListCore& c, const THLListCommand&, const std::string&) { c.FullExpand(); };
    THLListCommand round;
    round.Id = pmcrpRoundModeToggle;
    round.Text = "Runden";
    round.ImageIndex = 324;
    round.Hint = "Zeiten bei Anzeige auf volle Abrechnungseinheit runden";
    round.Style = hlcsCheck;
    // Only rounding of the times shows as checked; another mode such as rtsmPriceExtern leaves the
    // button unchecked.
    round.Checked = [this](const TqdHLListCore&) { return fList.RoundMode == rtsmTimestamp; };
    // The list is read anew because a summed row no longer holds its single entries, so its sum
    // cannot be rounded afterwards. The new mode is stored along the way.
    round.Run = [this, reread](TqdHLListCore& c, const THLListCommand&, const std::string& data) {
        HLSumsListApplyCommand(fList, pmcrpRoundModeToggle, data);
        c.WriteUserparams("", 0);
        reread(c);
    };
    THLListCommand print;
    print.Id = pmcrpPrint;
    print.Text = "&Drucken";
    print.ImageIndex = 3;
    print.Hint = "Drucken";
    print.Style = hlcsDropDown;
    print.Menu = [](const TqdHLListCore& c) { return c.BuildPrintViewsMenu(); };
    // Lacking the right to view projects hides the button. Lacking the rights to print or to view
    // time entries, tested below, only disables it.
    print.Visible = [this](const TqdHLListCore& c) {
        return fList.HasRight(hlrights::ViewProject) && !c.HasOption(hlopActionDisabledPrint);
    };
    print.Enabled = [this, hasRows](const TqdHLListCore& c) {
        return hasRows(c) && fList.HasRight(hlrights::PrintReport) && fList.HasRight(hlrights::ViewTimestamps);
    };
    print.Run = [this](TqdHLListCore&, const THLListCommand&, const std::string&) { Print(); };
    THLListCommand exportCommand;
    exportCommand.Id = pmcrpExportToExcel;
    exportCommand.Text = "Export";
    exportCommand.ImageIndex = 70;
    exportCommand.Hint = "Export nach Excel";
    // The Excel setting and the general export right decide whether the button is there; the right
    // to export reports and the presence of rows decide whether it can be used.
    exportCommand.Visible = [this](const TqdHLListCore& c) {
        return fList.UseExcel() && fList.HasRight(hlrights::ExportData) && !c.HasOption(hlopActionDisabledExport);
    };
    exportCommand.Enabled = [this, hasRows](const TqdHLListCore& c) {
        return hasRows(c) && fList.HasRight(hlrights::ExportReport);
    };
    exportCommand.Run = [this](TqdHLListCore&, const THLListCommand&, const std::string&) { Export(); };
    THLListCommand newEntry = HLReportListNewCommand([this] { return HLSumsListNewFacts(fList, fCore); }, NewEntry);
    const auto dropDown = [this](int command) { return HLSumsListDropDownCommand(fList, command); };
    // In the order of the toolbars: options; the filters, grouping and sum-up (on the filter bar when the list has
    // one); collapse and expand, chart, rounding and export, refresh, print.
    fCore.Commands = {
        dropDown(pmcrpOptionsOpenPopupmenu), HLCommandSeparator(), dropDown(pmcrpFilterBookingArchiveOpenPopupmenu),
        dropDown(pmcrpFilterCurrencyOpenPopupmenu), dropDown(pmcrpFilterTimestampStateOpenPopupmenu),
        dropDown(pmcrpFilterAccountmodeOpenPopupmenu), dropDown(pmcrpFilterProjecttypeOpenPopupmenu),
        dropDown(pmcrpFilterProjectstateOpenPopupmenu), dropDown(pmcrpFilterDateOpenPopupmenu),
        // "sepFilter": the filters that narrow the rows (not the currency or the archive).
        HLReportListSeparatorFor({pmcrpFilterAccountmodeOpenPopupmenu, pmcrpFilterProjecttypeOpenPopupmenu,
                                  pmcrpFilterProjectstateOpenPopupmenu, pmcrpFilterDateOpenPopupmenu,
                                  pmcrpFilterTimestampStateOpenPopupmenu},
                                 hlcpFilterToolbar),
        dropDown(pmcrpGroupByOpenPopupmenu), HLCommandSeparator(hlcpFilterToolbar), dropDown(pmcrpSumUpOpenPopupmenu),
        HLCommandSeparator(hlcpFilterToolbar), collapse, expand, HLCommandSeparator(),
        dropDown(pmcrpShowChartOpenPopupmenu), HLCommandSeparator(), round, exportCommand, HLCommandSeparator(),
        refresh, HLCommandSeparator(), print, newEntry};
    // Row and menu commands follow the toolbar ones, so the toolbar order above is not disturbed.
    for (THLListCommand& rowCommand : HLSumsListRowCommands(fList)) fCore.Commands.push_back(std::move(rowCommand));
    for (THLListCommand& menuCommand : HLSumsListMenuCommands(fList)) {
        // The chart commands change no rows: the chart is drawn again from those it has.
        if (menuCommand.Id >= pmcrpChartNone && menuCommand.Id <= 12)
            menuCommand.Run = [this, run = menuCommand.Run](TqdHLListCore& owner, const THLListCommand& command,
                                                            const std::string& data) {
                // run holds the command's own action, captured before Run is replaced. It goes
                // first, so the chart is drawn with the setting just chosen.
                run(owner, command, data);
                if (OnAfterRecalc) OnAfterRecalc();
            };
        fCore.Commands.push_back(std::move(menuCommand));
    }
}

void THLSumsListBinding::DeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns) {
    HLSumsListDeclareColumns(fList, columns, core.Dpi);
}

// Refuses a read by throwing, before any statement is built. A client master counts when its list
// yields at least one identifier; a workgroup master alone is not enough.
THLListSQL THLSumsListBinding::BuildSQL(const TqdHLListCore& core) {
    // Without a logged-in user the list reads nothing.
    if (fList.User().UserNr.empty()) throw Exception("Kein angemeldeter Benutzer");
    // Without a master the list shows rows only when it is meant to.
    if (!fList.DisplayDataWithoutMaster && !HLCheckGuidNotEmpty(fList.Query.MasterProject_Nr) &&
        HLTimestampsGuidList(fList.Query.MasterClient_Nr).empty())
        throw Exception("Kein Kunde und kein Projekt gewählt");
    fList.Query.SortDirection = core.Header().SortDirection;
    // A core whose visibility is not initialised yet leaves the query's own mode in place.
    if (core.Visibilitymode() != hlvmNotInitialized) fList.Query.Visibilitymode = core.Visibilitymode();
    fList.TakeSystemState();
    return HLBuildSumsListSQL(fList.Query, fList.User(), std::string());
}

void THLSumsListBinding::BeginRows(TqdHLListCore& core) {
    // Each read gets a new builder on the nodes being changed, so nothing remembered about rows of
    // an earlier read is used again.
    fBuilder = std::make_unique<THLSumsListBuilder>(fList, core.ChangingNodes());
}

// The core adds a node per query row; the builder merges the rows into the tree itself, so the core's nodes go to a
// scratch parent that each row empties again.
THLTreeNode* THLSumsListBinding::ParentOfRow(TqdHLListCore&, THLDataSet&) {
    // Destroys the node made for the previous row, so the scratch parent holds at most one however
    // long the result is.
    fScratch.Children.clear();
    return &fScratch;
}

void THLSumsListBinding::FillNode(TqdHLListCore&, THLTreeNode&, THLDataSet& row) {
    // The core's node is ignored; the entry goes to the builder, which finds or makes its summed
    // row.
    fBuilder->AddItem(row);
}

void THLSumsListBinding::EndRows(TqdHLListCore&) {
    // The node of the last query row is still there, as no further row follows to clear it.
    fScratch.Children.clear();
    Finish();
    // The list selects no row after a read unless it kept the one selected before, or holds a single row.
    if (fCore.FocusedKey().empty()) {
        // Groups and the footer are not counted. With a single summed row the first root node
        // takes the focus: the row itself, or the group it stands under. The footer cannot be
        // first, since Finish appends it last.
        int rows = 0;
        for (const THLTreeNode* node : fCore.Nodes().All())
            if (const TReportItemRec* rec = HLReportItemRecOf(node); rec && rec->Nodetype == ntrpReportItem) ++rows;
        if (rows == 1) fCore.SetFocusedKey(fCore.Nodes().Root().Children.front()->Key);
    }
    // Finish has just set the flag from the rows shown, so the message comes only if archived
    // entries are really among them.
    if (fList.RoundMode != rtsmNone && fList.IsBookingArchiveAvailable)
        HLShowInfoMessageOnForm(nullptr, "Zeiten aus dem Buchungsarchiv können nicht nachträglich gerundet werden.",
                                "Runden", "{6755BF40-1D1A-41D1-B7B6-74D64AAB3D88}", "icoInfo");
}

// Nodes without a record count as equal. The direction is passed on for the footer's sake only.
int THLSumsListBinding::CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const {
    const TReportItemRec* ra = HLReportItemRecOf(&a);
    const TReportItemRec* rb = HLReportItemRecOf(&b);
    return ra && rb ? HLSumsListCompare(fList, *ra, *rb, column, fCore.Header().SortDirection) : 0;
}

std::optional<std::string> THLSumsListBinding::Hint(const TqdHLListCore&, const THLTreeNode& node, int column) const {
    const TReportItemRec* rec = HLReportItemRecOf(&node);
    return rec ? HLSumsListHint(*rec, column) : std::nullopt;
}

std::optional<THLCellStyle> THLSumsListBinding::CellStyle(const TqdHLListCore& core, const THLTreeNode& node,
                                                          int column) const {
    const TReportItemRec* rec = HLReportItemRecOf(&node);
    // The first visible column is worked out for each call, as hiding a column moves the row's
    // picture to the next one.
    return rec ? HLSumsListCellStyle(fList, *rec, column, HLFirstVisibleColumn(core.Columns())) : THLCellStyle();
}

std::optional<THLMenuItems> THLSumsListBinding::ContextMenu(const TqdHLListCore& core, int) const {
    return HLSumsListContextMenu(fList, core);
}

bool THLSumsListBinding::ExecuteAction(THLListAction action, const std::string&) {
    // Edit and New are handled; for any other action the result is false.
    if (action == THLListAction::Edit) return ExecuteActionEdit();
    return action == THLListAction::New && ExecuteActionNew();
}

// The command follows from the kind of the focused row and the sum-up mode, and a number below 0
// means there is nothing to edit. True says that the command was started, not that something was
// changed.
bool THLSumsListBinding::ExecuteActionEdit() {
    if (fCore.HasOption(hlopActionDisabledEdit) || fCore.ReadOnly) return false;
    const TReportItemRec* row = HLSumsListFocused(fCore);
    const int command = row ? HLSumsListEditCommand(row->Nodetype, fList.Query.SumUpMode) : -1;
    if (command < 0) return false;
    fCore.ExecuteCommand(command);
    return true;
}

bool THLSumsListBinding::ExecuteActionNew() {
    return HLReportListExecuteActionNew(fCore, HLSumsListNewFacts(fList, fCore), NewEntry);
}

// Brings the tree up to date after rows were added or removed; it can be repeated, as footer and
// sums are made anew. All changes are announced together through ChangeRows. The new footer counts
// among the root nodes when the number of them is tested for expanding, so two groups plus footer
// already make three.
void THLSumsListBinding::Finish() {
    fCore.ChangeRows([this] {
        THLTreeNodes& nodes = fCore.ChangingNodes();
        // A footer of an earlier sum goes first: the new one comes last.
        std::erase_if(nodes.Root().Children, [](const auto& node) { return node->Kind == ntrpFooter; });
        // The order is fixed: the footer has to stand in the tree before the sums are made, and
        // the texts need the finished sums.
        HLSumsListAddFooter(fList, nodes);
        RecalcGroupSum(fList, nodes);
        // Starts from false each time, because the last archived row may have been deleted since.
        fList.IsBookingArchiveAvailable = false;
        for (const THLTreeNode* node : nodes.All())
            if (const TReportItemRec* rec = HLReportItemRecOf(node); rec && HLCheckGuidNotEmpty(rec->bookingarchive_nr))
                fList.IsBookingArchiveAvailable = true;
        HLSumsListFillTexts(fList, nodes);
        // Expanded when everything was or when there are fewer than three root nodes.
        if (nodes.Root().Children.size() < 3 || !fList.Query.FilterProjectname.empty())
            for (THLTreeNode* node : nodes.All()) node->Expanded = !node->Children.empty();
    });
    // Called after ChangeRows has returned, so whoever listens sees the finished tree.
    if (OnAfterRecalc) OnAfterRecalc();
}

// Groups and the footer are skipped. The pointer leads into the tree and is valid only until that
// node is removed.
const TReportItemRec* THLSumsListBinding::FindByNr(const std::string& reportItemNr) const {
    for (const THLTreeNode* node : fCore.Nodes().All())
        if (const TReportItemRec* rec = HLReportItemRecOf(node);
            rec && rec->Nodetype == ntrpReportItem && rec->reportItem_nr == reportItemNr)
            return rec;
    return nullptr;
}

// Removes the matching summed rows and returns how many there were. Sums and texts are left as
// they are; the callers run Finish afterwards.
int THLSumsListBinding::DeleteRows(const std::function<bool(const TReportItemRec&)>& which) {
    // The nodes are collected first, as removing them during the walk would change the tree being
    // walked.
    std::vector<const THLTreeNode*> doomed;
    for (const THLTreeNode* node : fCore.Nodes().All())
        if (const TReportItemRec* rec = HLReportItemRecOf(node); rec && rec->Nodetype == ntrpReportItem && which(*rec))
            doomed.push_back(node);
    for (const THLTreeNode* node : doomed) {
        // A focused row gives up the focus before it goes, so the focused key does not name a row
        // about to be removed.
        if (node->Key == fCore.FocusedKey()) fCore.SetFocusedKey(std::string());
        fCore.RemoveNodeAndFocusNext(*node);
    }
    return static_cast<int>(doomed.size());
}

// Finish runs only if a row was removed; otherwise sums and texts are still right.
bool THLSumsListBinding::DeleteNodeByNr(const std::string& reportItemNr) {
    const bool found = DeleteRows([&](const TReportItemRec& rec) { return rec.reportItem_nr == reportItemNr; }) > 0;
    if (found) Finish();
    return found;
}

// One project can have several rows, for instance one for each billing unit, and all of them go.
bool THLSumsListBinding::DeleteNodeByProjectNr(const std::string& projectNr) {
    const bool found = DeleteRows([&](const TReportItemRec& rec) { return rec.project_nr == projectNr; }) > 0;
    if (found) Finish();
    return found;
}

// Rebuilds the rows of one project from a fresh query with the list's filters. On failure the
// result is false; the project's earlier rows are already gone by then, and sorting, footer and
// sums are still brought up to date for the rest.
bool THLSumsListBinding::AddReportItemEntry(const std::string& projectNr) {
    // The window's filters and the totals start as for a read of the whole list.
    fCore.ReadStarted();
    // A row sums several entries: the project's rows are rebuilt from all of its entries, not added to.
    DeleteRows([&](const TReportItemRec& rec) { return rec.project_nr == projectNr; });
    bool ok = false;
    try {
        // Sort direction and system state are taken over as BuildSQL does, so these rows are read
        // under the same settings as a full read.
        fList.Query.SortDirection = fCore.Header().SortDirection;
        fList.TakeSystemState();
        const THLListSQL sql = HLBuildSumsListSQL(fList.Query, fList.User(), projectNr);
        THLDBQueryPtr q = HLDBOpenSql(fCore.Connection, sql.SQL, sql.Params, true);
        // The project's rows merge into its groups: one announcement.
        fCore.ChangeRows([&] {
            // Works on the nodes already in the tree, so that the rows join existing groups
            // instead of starting new ones.
            THLSumsListBuilder builder(fList, fCore.ChangingNodes());
            for (q->First(); !q->Eof(); q->Next()) builder.AddItem(*q);
        });
        ok = true;
    } catch (const std::exception&) {
        ok = false;
    }
    // Sorted before Finish, which takes the old footer out and appends the new one behind the
    // sorted rows.
    if (fCore.HasSortColumn()) fCore.SortLoaded();
    Finish();
    fCore.DisplayStatus();
    return ok;
}

// Reacts to a change reported from elsewhere in the program. Nothing happens while the list is
// hidden or not initialised, or when the change was already handled.
void THLSumsListBinding::ItemChanged(THLItemType type, THLItemChangedState state, const std::string& guid,
                                     bool visible) {
    if (!visible || !fCore.IsInitialized() || state == hlicsHandled) return;
    if (type == hlitProject) {
        // Any other change of a project leaves the rows alone.
        if (state == hlicsDelete) DeleteNodeByProjectNr(guid);
        return;
    }
    if (type != hlitProjectItem) return;
    switch (state) {
    case hlicsRereadList:
        fCore.Read();
        break;
    case hlicsGoto:
        // If no row has that key, the focus is cleared rather than left on another row.
        fCore.SetFocusedKey(FindByNr(guid) ? guid : std::string());
        break;
    case hlicsDelete:
        DeleteNodeByNr(guid);
        break;
    case hlicsDisplayStatus:
        fCore.DisplayStatus();
        break;
    default:
        AddReportItemEntry(guid);
        // Each state but hlicsUpdateAndKeepSelection clears the focus after the rebuild.
        // hlicsUpdateAndSelect then focuses the row, provided the filters still let it appear.
        if (state != hlicsUpdateAndKeepSelection) fCore.SetFocusedKey(std::string());
        if (state == hlicsUpdateAndSelect && FindByNr(guid)) fCore.SetFocusedKey(guid);
        break;
    }
}

bool THLSumsListBinding::PrintList() {
    return HLSumsListPrint(fList, fCore);
}

// The export writes the path into file, and ShellOpen runs only if the export returned true. guid
// and file are captured or passed by reference, so both must outlive the call, as these locals do.
bool THLSumsListBinding::ExportList() {
    std::string file;
    const std::string guid = fCore.TreeGUID();
    // The written workbook opens in the desktop's program.
    return HLSumsListExportToFile(fList, fCore.Nodes(), *HLContextConnection(fList.Env.Context, fCore.Connection), guid,
                                  std::string(), file, {},
                                  [this, &guid](THLExportOptions& options) {
                                      return ShowExportOptions(nullptr, options, guid,
                                                               HLContextUserSettings(fList.Env.Context));
                                  }) &&
           ShellOpen(file);
}

// Fills the list from a given dataset instead of its own query. No read event is raised on this
// path, so the totals are reset here, and the old rows are cleared in the same announcement that
// brings the new ones.
void THLSumsListBinding::Fill(THLDataSet& rows) {
    fCore.ChangeRows([&] {
        fCore.ChangingNodes().Clear();
        fList.TotalMinutesNeeded = 0;
        fList.TotalPriceIntern = fList.TotalPriceExtern = Currency();
        THLSumsListBuilder builder(fList, fCore.ChangingNodes());
        for (rows.First(); !rows.Eof(); rows.Next()) builder.AddItem(rows);
    });
    // As in AddReportItemEntry, sorting comes before Finish, so that the footer is appended last.
    if (fCore.HasSortColumn()) fCore.SortLoaded();
    Finish();
}

} // namespace hl
