// The client list model: construction defaults, grouping and date filter, the header's columns, the column chooser,
// the user parameters and the environment's answers.
#include "screens/clients/HLTreeClientsBase.h"

#include "data/HLConfigSys.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/prices/HLPrices.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <algorithm>
#include <mutex>
#include <shared_mutex>

namespace hl {

namespace {

void WriteInt(TqdMemIniFile& store, const std::string& section, const char* key, std::int64_t value) {
    store.WriteString(section, key, std::to_string(value));
}

// A stored number outside 0 to last is moved to the nearer end before the cast, so a damaged or
// foreign entry still gives a value in range: with last 2, a stored 7 becomes 2 and a stored -1
// becomes 0. A missing key reads as 0.
template <typename E> E ReadEnum(const TqdMemIniFile& store, const std::string& section, const char* key, int last) {
    return static_cast<E>(std::clamp<std::int64_t>(store.ReadInteger(section, key, 0), 0, last));
}

} // namespace

THLClientsSwitches HLClientsSwitchesOf(const THLDesktopContext* context) {
    THLClientsSwitches switches;
    if (!context) return switches;
    switches.PricetablesActive = context->Modules.Pricetables;
    if (const TSysConfiguration* sys = HLContextSystemSettings(context)) {
        // The shared lock covers the three reads together, so they come from one state of the
        // settings even if another thread replaces them. It is released on return, and callers
        // work on the copy.
        std::shared_lock lock(sys->Guard());
        switches.UseProjectAssignments = sys->UseProjectAssignments;
        switches.WorkgroupMode = sys->WorkgroupMode;
        switches.SystemCurrency = sys->currency_lcid;
    }
    return switches;
}

TqdHLTreeClientsBase::TqdHLTreeClientsBase(THLClientsEnvironment env) : Env(std::move(env)) {}

bool TqdHLTreeClientsBase::HasRight(const std::string& right) const {
    return HLContextHasRight(Env.Context, right);
}

bool TqdHLTreeClientsBase::WorkgroupsActive() const {
    // A missing context passes the module test, but its switches then hold the default hlwmOff, so
    // the result is still false without a context.
    return Env.Switches().WorkgroupMode != hlwmOff && (!Env.Context || Env.Context->Modules.Active("Workgroups"));
}

const THLUserContext& TqdHLTreeClientsBase::User() const {
    return HLContextUser(Env.Context);
}

void TqdHLTreeClientsBase::SetGroupBy(int value) {
    // The range is checked on the int, before the cast to the one-byte enum, where a large number
    // would wrap round: 263 would turn into 7, the first user field.
    if (value < hlgbclNone || value > hlgbclUserdef10) value = hlgbclNone;
    if (value == hlgbclWorkgroup && !WorkgroupsActive()) value = hlgbclNone;
    fGroupBy = static_cast<TqdHLTreeClientsGroupBy>(value);
}

std::string TqdHLTreeClientsBase::GroupByText() const {
    switch (fGroupBy) {
    case hlgbclAlphabet:
        return "Alphabet";
    case hlgbclCategory:
        return "Kategorie";
    case hlgbclRelationState:
        return "Kundenbeziehung";
    case hlgbclSecuritylevel:
        return "Sicherheitsstufe";
    case hlgbclWorkgroup:
        return "Hauptarbeitsgruppe";
    case hlgbclCurrency:
        return "Währung";
    case hlgbclNone:
        return std::string();
    default:
        // The values from hlgbclUserdef1 (7) on are the user fields, so value 9 gives 9 - 7 + 1 =
        // field 3.
        return UserFieldCaption(fGroupBy - hlgbclUserdef1 + 1);
    }
}

void TqdHLTreeClientsBase::SetFilterDate(TqdHLTreeFilterDate value) {
    // Setting the same range again leaves both dates as they are. BuildSQL works out the range
    // anew for its query, so it does not depend on this call for a fresh day.
    if (value == fFilterDate) return;
    fFilterDate = value;
    HLGetFilterDateRange(value, FilterDateFrom, FilterDateTill);
}

std::string TqdHLTreeClientsBase::FilterCurrencyText() const {
    return FilterCurrency > 0 ? HLGetCurrency(FilterCurrency) : std::string();
}

std::string TqdHLTreeClientsBase::UserFieldCaption(int i, bool* visible) const {
    std::string caption;
    bool shown = true;
    HLGetUserDefFieldname(&Env.UserFields, i, caption, shown);
    // A field without a caption counts as not visible even if its definition says it is shown.
    // Callers that need just the text may pass no pointer.
    if (visible) *visible = shown && !caption.empty();
    return caption;
}

// The main workgroup and the user fields have their own rule; the other indexes, the contact name
// after the user fields included, need only lie in the range 0 to 17.
bool TqdHLTreeClientsBase::ColumnOffered(int column) const {
    if (column == hlclMainworkgroup) return WorkgroupsActive();
    if (column >= hlclUserDefined1 && column <= hlclUserDefined10)
        return !UserFieldCaption(column - hlclUserDefined1 + 1).empty();
    return column >= 0 && column < kHLClientsColumnCount;
}

// The add calls must follow the order of TqdHLTreeClientsColumn, because the lines below and the
// sort code use the enum value as the column index. A column starts visible if it is in
// ColumnsAvailable and its own condition holds.
void TqdHLTreeClientsBase::DeclareColumns(THLTreeColumns& columns, int dpi) const {
    columns.clear();
    const auto a = [this](int c) { return ColumnsAvailable.Contains(static_cast<TqdHLTreeClientsColumn>(c)); };
    const auto add = [&](int c, const std::string& caption, int width, int min, int max, bool shown) {
        HLAddColumn(columns, caption, width, min, max, a(c) && shown, hlcaLeft, 0, "", dpi);
    };
    add(hlclClientId, "Kundennr.", 100, 50, 150, true);
    add(hlclClientname, "Kundenname", 185, 100, -1, true);
    add(hlclComment, "Kommentar", 200, 50, -1, true);
    add(hlclSecuritylevel, "Sicherh.", 100, 100, -1, true);
    add(hlclMainworkgroup, "Hauptarbeitsgruppe", 200, 100, -1, WorkgroupsActive());
    add(hlclCurrency, "Währung", 80, 80, -1, true);
    add(hlclDateCreated, "Erstellt", 80, 40, 120, true);
    for (int i = 1; i <= 10; ++i) {
        bool shown = false;
        const std::string caption = UserFieldCaption(i, &shown);
        // User field 1 lands on index 7 and field 10 on 16. Undefined fields are added too, with
        // an empty caption, so that the contact name keeps index 17.
        add(hlclUserDefined1 + i - 1, caption, 120, 50, -1, shown);
    }
    add(hlclContactname, "Ansprechpartner", 120, 10, -1, true);
    if (!WorkgroupsActive()) columns[hlclMainworkgroup].Forbid();
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (!ColumnOffered(static_cast<int>(i))) columns[i].Listed = false;
    columns[hlclClientname].Fixed = true;
}

TqdHLVisibilityMode TqdHLTreeClientsBase::PresetVisibilitymode() const {
    const THLVisibilityRights rights = VisibilityRights();
    // The rights are tested from the widest to the narrowest, so a user who holds several starts
    // with the widest view.
    if (HasRight(rights.All)) return hlvmAll;
    if (HasRight(rights.Workgroup)) return hlvmWorkgroup;
    if (HasRight(rights.InChargeOfProject)) return hlvmInChargeOfProject;
    return hlvmOwn;
}

void TqdHLTreeClientsBase::ReadUserparams(const TqdMemIniFile& store, const std::string& section) {
    FilterProjectAssignments = ReadEnum<TqdHLTreeClientsFilterProjectAssignments>(
        store, section, "FilterProjectAssignments", hlfsasProjectsAssignedOwn);
    // The value is taken unclamped; zero and negative numbers mean no currency filter, as both the
    // query and FilterCurrencyText test for a value above 0.
    FilterCurrency = static_cast<int>(store.ReadInteger(section, "FilterCurrency", 0));
    SetGroupBy(static_cast<int>(store.ReadInteger(section, "GroupBy", 0)));
    // This must run before the two dates are read, since SetFilterDate may overwrite them. Stored
    // dates count only for the user-defined range, and a missing one falls back to the current
    // value.
    SetFilterDate(ReadEnum<TqdHLTreeFilterDate>(store, section, "FilterDate", hlfdDateUserdefined));
    if (fFilterDate == hlfdDateUserdefined) {
        FilterDateFrom =
            store.ReadUserParam(section, "FilterDateFrom", Variant::FromDateTime(FilterDateFrom)).AsDateTime();
        FilterDateTill =
            store.ReadUserParam(section, "FilterDateTill", Variant::FromDateTime(FilterDateTill)).AsDateTime();
    }
    if (!WorkgroupsActive()) ColumnsAvailable.Exclude(hlclMainworkgroup);
}

void TqdHLTreeClientsBase::WriteUserparams(TqdMemIniFile& store, const std::string& section) const {
    WriteInt(store, section, "FilterProjectAssignments", FilterProjectAssignments);
    WriteInt(store, section, "FilterCurrency", FilterCurrency);
    WriteInt(store, section, "GroupBy", fGroupBy);
    WriteInt(store, section, "FilterDate", fFilterDate);
    // The dates of a named range are left out because they follow from the day on which the range
    // is read again.
    if (fFilterDate == hlfdDateUserdefined) {
        store.WriteUserParam(section, "FilterDateFrom", Variant::FromDateTime(FilterDateFrom));
        store.WriteUserParam(section, "FilterDateTill", Variant::FromDateTime(FilterDateTill));
    }
}

// Call this before BuildSQL when the header has changed: ColumnVisible decides whether the contact
// table is joined, and the sort fields decide the order.
void TqdHLTreeClientsBase::TakeCoreState(const TqdHLListCore& core) {
    const THLTreeColumns& columns = core.Columns();
    // The flags are reset first, so a core with fewer columns leaves the rest hidden; surplus
    // columns are ignored.
    ColumnVisible.assign(kHLClientsColumnCount, false);
    for (std::size_t i = 0; i < columns.size() && i < ColumnVisible.size(); ++i) ColumnVisible[i] = columns[i].Visible;
    SortColumn = core.Header().SortColumn;
    SortDirection = core.Header().SortDirection;
    // A core that has not set its mode yet must not replace the one already held here.
    if (core.Visibilitymode() != hlvmNotInitialized) Visibilitymode = core.Visibilitymode();
}

int TqdHLTreeClientsBase::ClientCurrency(const std::string& pricetable_id_nr, int currency_lcid,
                                         bool hasPricetableColumn) const {
    // With the price-table module on, the currency belongs to the price table and not to the
    // client row. A row read without the price-table column falls back to the client's own
    // currency.
    if (!Env.Switches().PricetablesActive || !hasPricetableColumn) return currency_lcid;
    return Env.PricetableCurrency(Env, pricetable_id_nr);
}

} // namespace hl
