/*
 * Builds the header of the project list and decides which of its columns the acting user may see,
 * may choose and has switched on. The environment supplies rights, modules and system switches;
 * the constructor derives the available columns from it, and the setters drop what project
 * assignments do not allow. DeclareColumns combines three separate questions: what is available
 * (ColumnsAvailable), what is permitted (ColumnMayShow) and what the chooser lists (ColumnOffer).
 * Stored parameters are clamped on reading and then fitted to the rights, so a saved view cannot
 * bring back a column the user has lost. Sorting and visible columns come from the list core
 * through TakeCoreState before the next query.
 */
#include "screens/projects/HLTreeProjectsBase.h"

#include "data/HLConfigSys.h"
#include "funcs/HLFuncsCaches.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsStateTexts.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLFuncsUserFields.h"
#include "model/HLObjectsClients.h"
#include "model/HLObjectsProjects.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <algorithm>
#include <array>
#include <optional>

namespace hl {

namespace {

// Stores the number as decimal text through the store's string writer; flags are passed in as 1 or
// 0.
void WriteInt(TqdMemIniFile& store, const std::string& section, const char* key, std::int64_t value) {
    store.WriteString(section, key, std::to_string(value));
}

// The column each header column stands for in ColumnsAvailable (none for the user fields).
std::optional<TqdHLTreeProjectsColumn> AvailableColumnOf(int index) {
    // One entry for each header index below vtcUserdefined1 (0 to 25), in header order, which
    // differs from the enum order of the result: index 1 gives hlpcSubprojectOrder, index 6 gives
    // hlpcQuickAccess. A new header column before the user fields needs its entry at the same
    // place. If the list were too short it would still compile, and the rest would become
    // hlpcProjectname, whose value is 0.
    static constexpr std::array<TqdHLTreeProjectsColumn, vtcUserdefined1> kFirst = {
        hlpcProjectname,         hlpcSubprojectOrder,   hlpcDescription,
        hlpcProjectnumber,       hlpcProjecttype,       hlpcState,
        hlpcQuickAccess,         hlpcPriority,          hlpcInCharge,
        hlpcStartDate,           hlpcEndDate,           hlpcFlatrate,
        hlpcPricePerBillingUnit, hlpcBillingUnit,       hlpcProgress,
        hlpcProgress_target,     hlpcAccountmode,       hlpcSecurityLevel,
        hlpcEscalationstate,     hlpcMinutesNeededUser, hlpcMinutesNeededTotal,
        hlpcMinutesEstimated,    hlpcCTIPhoneNumbers,   hlpcStorniert,
        hlpcStorniertVon,        hlpcDateCreated};
    if (index >= 0 && index < vtcUserdefined1) return kFirst[static_cast<std::size_t>(index)];
    // From index 26 on the user fields come first, and they fall to the default because
    // ColumnsAvailableUserdefs governs them instead. Callers must therefore treat an empty result
    // as "not governed by ColumnsAvailable", not as "not available".
    switch (index) {
    case vtcContactname:
        return hlpcContactname;
    case vtcMainworkgroup:
        return hlpcMainWorkgroup;
    case vtcPricetable:
        return hlpcPricetable;
    case vtcMinutesLeft:
        return hlpcMinutesLeft;
    case vtcActions:
        return hlpcActions;
    default:
        return std::nullopt;
    }
}

// The members of the project (and of its user, whose rate a project may take) behind the header columns.
constexpr auto kProject = &THLProjectData::TypeInfo;
constexpr auto kUser = &THLUserData::TypeInfo;
// ColumnShows hands these arrays out, and ColumnMayShow and FitColumnsToRights judge by them
// whether a column shows money. A money member left out here would let its column pass without the
// right to see prices.
constexpr THLShownMember kProjectname[] = {{kProject, "projectname"}};
constexpr THLShownMember kSubprojectOrder[] = {{kProject, "subprojectorder"}};
constexpr THLShownMember kDescription[] = {{kProject, "description"}};
constexpr THLShownMember kProjectnumber[] = {{kProject, "projectnumber"}};
constexpr THLShownMember kProjecttype[] = {{kProject, "projecttype_nr"}};
// Archiving is held in a member of its own, so the state column depends on both.
constexpr THLShownMember kState[] = {{kProject, "state"}, {kProject, "archived"}};
constexpr THLShownMember kPriority[] = {{kProject, "priority"}};
constexpr THLShownMember kInCharge[] = {{kProject, "incharge_nr"}, {kProject, "secondincharge_nr"}};
constexpr THLShownMember kStartDate[] = {{kProject, "datebegin"}};
constexpr THLShownMember kEndDate[] = {{kProject, "dateend"}};
constexpr THLShownMember kFlatrate[] = {{kProject, "flatrateprice"}};
constexpr THLShownMember kPricePerBillingUnit[] = {{kProject, "priceperbillingunit"}, {kUser, "priceperbillingunit"}};
constexpr THLShownMember kBillingUnit[] = {{kProject, "billingunit"}};
constexpr THLShownMember kProgress[] = {{kProject, "progress"}};
// Shared by the target progress and the remaining time, which both rest on the needed and the
// estimated minutes.
constexpr THLShownMember kEstimate[] = {{kProject, "minutesneeded"}, {kProject, "minutesestimated"}};
constexpr THLShownMember kAccountmode[] = {{kProject, "accountmode"}};
constexpr THLShownMember kSecurityLevel[] = {{kProject, "securitylevel"}};
constexpr THLShownMember kEscalationstate[] = {{kProject, "escalationstate"}};
constexpr THLShownMember kMinutesNeeded[] = {{kProject, "minutesneeded"}};
constexpr THLShownMember kMinutesEstimated[] = {{kProject, "minutesestimated"}};
constexpr THLShownMember kPhoneNumbers[] = {{kProject, "cti_phonenumber"}};
constexpr THLShownMember kCanceled[] = {{kProject, "canceled"}};
constexpr THLShownMember kCanceledBy[] = {{kProject, "canceledby_nr"}};
constexpr THLShownMember kDateCreated[] = {{kProject, "datecreated"}};
// Ten arrays of one member, so that kUserdefined[i] has the same form as the single arrays above
// and ColumnShows can return it directly.
constexpr THLShownMember kUserdefined[10][1] = {{{kProject, "userdefined1"}}, {{kProject, "userdefined2"}},
                                                {{kProject, "userdefined3"}}, {{kProject, "userdefined4"}},
                                                {{kProject, "userdefined5"}}, {{kProject, "userdefined6"}},
                                                {{kProject, "userdefined7"}}, {{kProject, "userdefined8"}},
                                                {{kProject, "userdefined9"}}, {{kProject, "userdefined10"}}};
constexpr THLShownMember kContact[] = {{kProject, "maincontact_nr"}};
constexpr THLShownMember kMainworkgroup[] = {{kProject, "created_workgroup_nr"}};
constexpr THLShownMember kPricetable[] = {{kProject, "pricetable_id_nr"}};

// The built-in states 0-5 in bits 0-5, archived in bit 6, state 6 in bit 7, the user states from bit 8.
struct TStatusBit {
    int State;
    int Bit;
};
// The bit is not simply the state number: archived (11) took bit 6, so state 6 sits in bit 7 and
// state 100 in bit 8. These positions are in saved parameters, so existing pairs must stay as they
// are and a new state needs a free bit. kHLProjectStateAll (10) has no pair: a filter holding just
// that state is stored as 0 and read back as the empty set.
constexpr std::array<TStatusBit, 18> kStatusBits = {{{0, 0},
                                                     {1, 1},
                                                     {2, 2},
                                                     {3, 3},
                                                     {4, 4},
                                                     {5, 5},
                                                     {kHLProjectStateArchived, 6},
                                                     {6, 7},
                                                     {100, 8},
                                                     {101, 9},
                                                     {102, 10},
                                                     {103, 11},
                                                     {104, 12},
                                                     {105, 13},
                                                     {106, 14},
                                                     {107, 15},
                                                     {108, 16},
                                                     {109, 17}}};

} // namespace

// For a user state the cache is tested first, so state 103 without a cache is refused before
// HLIsProjectstateActive is asked. State 3 skips the cache test and depends on that function
// alone.
bool HLProjectsStateOffered(int state) {
    return (state < 100 || HLProjectstateCache().Exists()) && HLIsProjectstateActive(state);
}

// Works with an empty context too: price tables are then refused by the first test. Kind,
// TelephonyActive and ExcelEnabled are not touched here and keep their defaults, so a caller that
// needs other values sets them on the result.
THLProjectsEnvironment HLProjectsEnvironmentOf(std::shared_ptr<const THLDesktopContext> context) {
    THLProjectsEnvironment env;
    env.PricetablesAllowed = context && context->Modules.Pricetables && context->HasRight(hlrights::ViewPricetables);
    // Without system settings the defaults of the struct stay: workgroups off, project assignments
    // on.
    if (const TSysConfiguration* sys = HLContextSystemSettings(context)) {
        env.WorkgroupMode = sys->WorkgroupMode;
        env.UseProjectAssignments = sys->UseProjectAssignments;
    }
    // the captions of the project user fields, as stored
    if (THLADConnection* connection = HLContextConnection(context))
        env.UserFields = HLReadUserdefFieldLines("userfields_projects", *connection);
    // The context is moved away last, because the price table, settings and connection lookups
    // above still read it.
    env.Context = std::move(context);
    return env;
}

// Env is initialised before the body runs, which matters because the setters and HasRight read it.
// The choice is made once: changing Env later does not add columns, and FitColumnsToRights can
// take columns away but not bring them back.
TqdHLTreeProjectsBase::TqdHLTreeProjectsBase(THLProjectsEnvironment env) : Env(std::move(env)) {
    SetOptionsExt({hlpoShowFooter, hlpoStartStopViaProjectmanager});
    TqdHLTreeProjectsColumns columns{hlpcProjectname, hlpcProjectnumber, hlpcState};
    if (HasRight(hlrights::ViewContacts)) columns.Include(hlpcContactname);
    if (WorkgroupsActive() && HasRight(hlrights::ViewWorkgroups)) columns.Include(hlpcMainWorkgroup);
    if (Env.PricetablesAllowed) columns.Include(hlpcPricetable);
    // The right makes the start/stop column available, but ColumnMayShow also asks for
    // hlpoCanStartStopProject, which is not among the options set above. The column therefore
    // stays forbidden until the owner sets that option.
    if (HasRight(hlrights::StartProjects)) columns.Include(hlpcActions);
    SetColumnsAvailable(columns);
}

bool TqdHLTreeProjectsBase::HasRight(const std::string& right) const {
    return HLContextHasRight(Env.Context, right);
}
bool TqdHLTreeProjectsBase::ModuleActive(const char* module) const {
    return !Env.Context || Env.Context->Modules.Active(module);
}
bool TqdHLTreeProjectsBase::WorkgroupsActive() const {
    return Env.WorkgroupMode != hlwmOff && ModuleActive("Workgroups");
}
const THLUserContext& TqdHLTreeProjectsBase::User() const {
    return HLContextUser(Env.Context);
}

void TqdHLTreeProjectsBase::SetOptionsExt(TqdHLTreeProjectsOptionsExt value) {
    if (!Env.UseProjectAssignments) value.Exclude(hlpoShowUsers);
    fOptionsExt = value;
}

void TqdHLTreeProjectsBase::SetGroupBy(int value) {
    // Clamping comes before the cast, so the enum can hold no ordinal outside its range: -1
    // becomes hlgbprNone and 99 becomes 24, hlgbprUserdef10.
    value = std::clamp(value, 0, kHLProjectsGroupByLast);
    if (value == hlgbprUser && !Env.UseProjectAssignments) return;
    fGroupBy = static_cast<TqdHLTreeProjectsGroupBy>(value);
}

void TqdHLTreeProjectsBase::SetColumnsAvailable(TqdHLTreeProjectsColumns value) {
    if (!Env.UseProjectAssignments) {
        value.Exclude(hlpcQuickAccess);
        value.Exclude(hlpcMinutesNeededUser);
    }
    fColumnsAvailable = value;
}

bool TqdHLTreeProjectsBase::MasterUserSet() const {
    return HLCheckGuidNotEmpty(fMasterUser_Nr);
}

// --- header ----------------------------------------------------------------------------------------------------------

std::string TqdHLTreeProjectsBase::UserFieldCaption(int i, bool* visible) const {
    // Field numbers start at 1, the vector at 0. With i = 0 the subtraction wraps to a huge index,
    // which the size test turns into an empty definition instead of a read outside the vector.
    const std::size_t n = static_cast<std::size_t>(i - 1);
    std::string line = n < Env.UserFields.size() ? Env.UserFields[n] : std::string();
    // The leading underscore must be looked at before the next step erases it.
    const bool hidden = !line.empty() && line.front() == '_';
    // Underscores go at every position, not just the first: "_Kosten_stelle" is hidden and gives
    // "Kostenstelle". A definition of "_" alone ends up empty, so field 3 is hidden and still gets
    // the caption "Benutzerdefiniert 3".
    line.erase(std::remove(line.begin(), line.end(), '_'), line.end());
    if (visible) *visible = !hidden;
    return line.empty() ? "Benutzerdefiniert " + std::to_string(i) : line;
}

void TqdHLTreeProjectsBase::DeclareColumns(THLTreeColumns& columns, int dpi) const {
    // Availability decides the initial visibility in the tables below. The extra conditions there
    // switch a column off at the start; the loop at the end separately forbids what the user may
    // not see.
    const auto a = [this](TqdHLTreeProjectsColumn c) { return fColumnsAvailable.Contains(c); };
    const bool estimates = HasRight(hlrights::ViewEstimates);
    const bool team = HasRight(hlrights::ViewTeamTotals);
    const bool sums = HasRight(hlrights::TimeSumsVisible);
    const bool deleted = fOptionsExt.Contains(hlpoShowStornierteProjectsOnly);
    const bool assignments = Env.UseProjectAssignments;
    // The row position is the header index: 26 rows here, then ten user fields, then five rows, 41
    // in all. ColumnOffer and TakeCoreState look columns up by that index, so a row must not be
    // moved without moving its enumerator in THLProjectsColumnIndex, and the same goes for the
    // second table.
    const struct {
        std::string Caption;
        int Width, Min, Max;
        THLColumnAlignment Align;
        bool Shown;
    } first[] = {
        {"Projektname", 250, 200, 800, hlcaLeft, a(hlpcProjectname)},
        {"UP Nr.", 50, 20, -1, hlcaCenter, a(hlpcSubprojectOrder)},
        {"Beschreibung", 140, 40, -1, hlcaLeft, a(hlpcDescription)},
        {"Projektnr.", 100, 40, -1, hlcaLeft, a(hlpcProjectnumber)},
        {"Projekttyp", 140, 10, -1, hlcaLeft, a(hlpcProjecttype)},
        {"Status", 100, 40, 400, hlcaLeft, a(hlpcState)},
        {"Schnellzugriff", 90, 0, -1, hlcaLeft, a(hlpcQuickAccess)},
        {"Priorität", 22, 22, -1, hlcaLeft, a(hlpcPriority)},
        {"Verantwortlich", 120, 10, -1, hlcaLeft, a(hlpcInCharge)},
        {"Start", 80, 10, -1, hlcaLeft, a(hlpcStartDate)},
        {"Ende", 80, 10, -1, hlcaLeft, a(hlpcEndDate)},
        {"Pauschale", 80, 10, -1, hlcaRight, a(hlpcFlatrate)},
        {"Pr./Einheit", 80, 0, -1, hlcaRight, a(hlpcPricePerBillingUnit)},
        {"Abr.einheit", 80, 10, -1, hlcaRight, a(hlpcBillingUnit)},
        {"Fortschritt", 80, 10, -1, hlcaCenter, a(hlpcProgress)},
        {"Zeitverbr. %", 90, 10, -1, hlcaCenter, a(hlpcProgress_target) && estimates},
        {"Abr.modus", 90, 40, -1, hlcaLeft, a(hlpcAccountmode)},
        {"Sicherh.", 100, 50, -1, hlcaLeft, a(hlpcSecurityLevel)},
        {"Eskalation", 90, 50, -1, hlcaLeft, a(hlpcEscalationstate)},
        {"Zeit benötigt", 80, 10, -1, hlcaRight, a(hlpcMinutesNeededUser) && assignments && sums},
        {assignments ? "Zeit benötigt (Team)" : "Zeit benötigt", assignments ? 110 : 80, 10, -1, hlcaRight,
         a(hlpcMinutesNeededTotal) && team && sums},
        {"Geschätzt", 85, 10, -1, hlcaRight, a(hlpcMinutesEstimated) && estimates},
        {"Telefonie", 120, 10, -1, hlcaLeft, a(hlpcCTIPhoneNumbers)},
        {"Gelöscht am", 120, 10, -1, hlcaLeft, a(hlpcStorniert) && deleted},
        {"Gelöscht von", 120, 10, -1, hlcaLeft, a(hlpcStorniertVon) && deleted},
        {"Erstellt", 80, 40, 120, hlcaLeft, a(hlpcDateCreated)},
    };
    // A caller may pass a list that is already filled; appending to it would shift the indexes
    // used below.
    columns.clear();
    for (const auto& d : first) HLAddColumn(columns, d.Caption, d.Width, d.Min, d.Max, d.Shown, d.Align, 0, "", dpi);
    for (int i = 1; i <= 10; ++i) {
        bool shown = true;
        const std::string caption = UserFieldCaption(i, &shown);
        // Field i is bit i - 1, so field 1 tests bit 0. Both the stored definition and the list's
        // own set must agree before the field is shown.
        shown = shown && ColumnsAvailableUserdefs.Contains(static_cast<std::uint8_t>(i - 1));
        HLAddColumn(columns, caption, 120, 50, -1, shown, hlcaLeft, 0, "", dpi);
    }
    const struct {
        const char* Caption;
        int Width, Min, Max;
        THLColumnAlignment Align;
        bool Shown;
    } last[] = {
        {"Ansprechpartner", 120, 10, -1, hlcaLeft, a(hlpcContactname) && HasRight(hlrights::ViewContacts)},
        {"Hauptarbeitsgruppe", 120, 10, -1, hlcaLeft,
         a(hlpcMainWorkgroup) && WorkgroupsActive() && HasRight(hlrights::ViewWorkgroups)},
        {"Preisliste", 120, 10, -1, hlcaLeft, a(hlpcPricetable) && Env.PricetablesAllowed},
        {"Verbleibend", 85, 10, -1, hlcaRight, a(hlpcMinutesLeft) && estimates && team},
        {"Start/Stopp", 24, 24, 24, hlcaLeft, a(hlpcActions)},
    };
    for (const auto& d : last) HLAddColumn(columns, d.Caption, d.Width, d.Min, d.Max, d.Shown, d.Align, 0, "", dpi);
    // The two narrow columns show a picture in their header instead of a caption cut to a few letters.
    columns[vtcPriority].ImageIndex = 105;
    columns[vtcActions].ImageIndex = 278;
    // What the user may see and what the chooser offers.
    for (std::size_t i = 0; i < columns.size(); ++i) {
        THLTreeColumn& c = columns[i];
        const int column = static_cast<int>(i);
        // The caption is handed over on purpose: the overload without it calls DeclareColumns, and
        // using it here would recurse without end.
        const THLProjectsColumnOffer offer = ColumnOffer(column, c.Caption);
        // Forbidding follows the rights, listing follows the chooser, and the two can differ. The
        // deletion date in a normal list passes ColumnMayShow and is not forbidden, yet
        // ColumnOffer hides it, so it is merely left out of the chooser.
        if (!ColumnMayShow(column)) c.Forbid();
        c.Listed = offer != hlpcoHidden;
        c.Fixed = offer == hlpcoFixed;
    }
    // A click on the start/stop cell opens the start or stop menu.
    columns[vtcActions].ClickActs = true;
    // The start/stop column right after the project name.
    HLMoveColumn(columns, vtcActions, 1);
}

THLShownMembers TqdHLTreeProjectsBase::ColumnShows(int column) {
    // Only the first and last user field have enumerators, so the range is handled ahead of the
    // switch. Index 28 is 26 + 2 and gives kUserdefined[2], the member "userdefined3".
    if (column >= vtcUserdefined1 && column <= vtcUserdefined10) return kUserdefined[column - vtcUserdefined1];
    switch (column) {
    case vtcProjectname:
        return kProjectname;
    case vtcSubprojectOrder:
        return kSubprojectOrder;
    case vtcDescription:
        return kDescription;
    case vtcProjectnumber:
        return kProjectnumber;
    case vtcProjecttype:
        return kProjecttype;
    case vtcState:
        return kState;
    case vtcPriority:
        return kPriority;
    case vtcInCharge:
        return kInCharge;
    case vtcStartDate:
        return kStartDate;
    case vtcEndDate:
        return kEndDate;
    case vtcFlatrate:
        return kFlatrate;
    case vtcPricePerBillingUnit:
        return kPricePerBillingUnit;
    case vtcBillingUnit:
        return kBillingUnit;
    case vtcProgress_actual:
        return kProgress;
    case vtcProgress_target:
    case vtcMinutesLeft:
        return kEstimate;
    case vtcAccountmode:
        return kAccountmode;
    case vtcSecurityLevel:
        return kSecurityLevel;
    case vtcEscalationstate:
        return kEscalationstate;
    case vtcMinutesNeededTotal:
        return kMinutesNeeded;
    case vtcMinutesEstimated:
        return kMinutesEstimated;
    case vtcCTIPhoneNumbers:
        return kPhoneNumbers;
    case vtcStorniert:
        return kCanceled;
    case vtcStorniertVon:
        return kCanceledBy;
    case vtcDateCreated:
        return kDateCreated;
    case vtcContactname:
        return kContact;
    case vtcMainworkgroup:
        return kMainworkgroup;
    case vtcPricetable:
        return kPricetable;
    default:
        // Quick access, the user's own minutes and start/stop land here, as does an index outside
        // the header. They name no members, so rules for them must stand in ColumnMayShow itself.
        return {};
    }
}

// Holds the same rules as FitColumnsToRights, which applies them to ColumnsAvailable. A right
// added or changed in one of them must be changed in the other, or a column may be available and
// forbidden at once.
bool TqdHLTreeProjectsBase::ColumnMayShow(int column) const {
    // The money test runs before the switch because it applies to whichever column shows a price,
    // so a case below needs no price check of its own.
    if (HLShowsMoney(ColumnShows(column)) && !HasRight(hlrights::PricesVisible)) return false;
    const bool estimates = HasRight(hlrights::ViewEstimates);
    const bool team = HasRight(hlrights::ViewTeamTotals);
    const bool sums = HasRight(hlrights::TimeSumsVisible);
    switch (column) {
    case vtcMinutesNeededTotal:
        return team && sums;
    case vtcMinutesNeededUser:
        return Env.UseProjectAssignments && sums;
    case vtcQuickAccess:
        return Env.UseProjectAssignments;
    case vtcCTIPhoneNumbers:
        return HasRight(hlrights::ViewCalls) && Env.TelephonyActive;
    case vtcMinutesEstimated:
        return estimates;
    case vtcProgress_target:
        return estimates && sums;
    case vtcMinutesLeft:
        // The remaining time sets the estimate against the needed time, so it takes the rights of
        // both columns; with fewer, one hidden figure could be worked out from the other.
        return estimates && team && sums;
    case vtcMainworkgroup:
        return WorkgroupsActive() && HasRight(hlrights::ViewWorkgroups);
    case vtcContactname:
        return HasRight(hlrights::ViewContacts);
    case vtcPricetable:
        return Env.PricetablesAllowed;
    case vtcActions:
        return HasRight(hlrights::StartProjects) && fOptionsExt.Contains(hlpoCanStartStopProject);
    default:
        return true;
    }
}

// The order of the tests matters. Rights come first, so nothing forbidden is offered; the project
// name is settled before the deleted-projects rule, which would otherwise hide it. In a list of
// deleted projects the number and the two deletion columns are offered and, for example, the state
// is hidden.
THLProjectsColumnOffer TqdHLTreeProjectsBase::ColumnOffer(int column, const std::string& caption) const {
    if (!ColumnMayShow(column)) return hlpcoHidden;
    const bool deleted = fOptionsExt.Contains(hlpoShowStornierteProjectsOnly);
    if ((column == vtcStorniert || column == vtcStorniertVon) && !deleted) return hlpcoHidden;
    if (column == vtcProjectname) return hlpcoFixed;
    if (deleted)
        return column == vtcProjectnumber || column == vtcStorniert || column == vtcStorniertVon ? hlpcoOffered
                                                                                                 : hlpcoHidden;
    // A column without a caption would be a blank entry in the chooser.
    return caption.empty() ? hlpcoHidden : hlpcoOffered;
}

THLProjectsColumnOffer TqdHLTreeProjectsBase::ColumnOffer(int column) const {
    // Declares the whole header just to learn one caption, so code that already has the caption
    // should call the other overload. An index outside the header is answered as hidden.
    THLTreeColumns columns;
    DeclareColumns(columns);
    if (column < 0 || column >= static_cast<int>(columns.size())) return hlpcoHidden;
    return ColumnOffer(column, columns[static_cast<std::size_t>(column)].Caption);
}

bool TqdHLTreeProjectsBase::ColumnNeedsRead(int column) {
    return column == vtcInCharge || column == vtcContactname || column == vtcMainworkgroup;
}

// --- user parameters ---------------------------------------------------------------------------------------------

std::int64_t TqdHLTreeProjectsBase::EncodeFilterStatus(const TFilterProjectStates& states) {
    // States 0, 1 and archived give 1 + 2 + 64 = 67, and state 6 alone gives 128. States without a
    // pair in the table leave no trace.
    std::int64_t bits = 0;
    for (const TStatusBit& b : kStatusBits)
        if (states.Contains(b.State)) bits |= std::int64_t{1} << b.Bit;
    return bits;
}

TFilterProjectStates TqdHLTreeProjectsBase::DecodeFilterStatus(std::int64_t bits) {
    // The reverse of EncodeFilterStatus: 67 gives 0, 1 and archived again. Bits above 17 match no
    // pair and are ignored.
    TFilterProjectStates states;
    for (const TStatusBit& b : kStatusBits)
        if ((bits & (std::int64_t{1} << b.Bit)) != 0) states.Include(b.State);
    return states;
}

void TqdHLTreeProjectsBase::ReadUserparams(const TqdMemIniFile& store, const std::string& section) {
    // Stored numbers may be anything, so the enum values here are clamped while still 64 bits wide
    // and cast afterwards.
    ChartMode =
        static_cast<THLChartMode>(std::clamp<std::int64_t>(store.ReadInteger(section, "ChartMode", 0), 0, hlcmNone));
    ChartShowLegend = store.ReadInteger(section, "ShowChartLegend", 1) != 0;
    ChartShow3D = store.ReadInteger(section, "ShowChart3D", 1) != 0;
    LimitRecordCount = static_cast<int>(store.ReadInteger(section, "FilterRecordLimit", 0));
    // The first clamp keeps the narrowing to int from wrapping: 4294967299 would turn into 3,
    // hlgbprUser. Here it becomes 255, which SetGroupBy lowers to the last grouping. A stored 3
    // without project assignments leaves the grouping as it was before reading.
    SetGroupBy(static_cast<int>(std::clamp<std::int64_t>(store.ReadInteger(section, "GroupBy", 0), 0, 255)));
    FilterTeam = static_cast<TqdHLFilterTeam>(
        std::clamp<std::int64_t>(store.ReadInteger(section, "FilterTeam", 0), 0, hlftTeamOnly));
    FilterProjectType_Nr = store.ReadString(section, "FilterProjectType_Nr", std::string());
    FilterText = store.ReadString(section, "FilterText", std::string());
    FilterAccountMode = static_cast<TFilterAccountmodes>(std::clamp<std::int64_t>(
        store.ReadInteger(section, "FilterAccountMode", 0), 0, hlfamInternalOnlyAndInternalExternal));
    FilterLastTimestampAfter = static_cast<TqdHLFilterLastTimestampAfter>(
        std::clamp<std::int64_t>(store.ReadInteger(section, "FilterDateLastTimestampAfter", 0), 0, hlftsUserdefined));
    FilterPriority =
        THLPriorities::FromBits(static_cast<std::uint64_t>(store.ReadInteger(section, "FilterPriority", 0)));
    FilterStatus = DecodeFilterStatus(store.ReadInteger(section, "FilterStatus", 0));
    // Rights may have changed since the parameters were saved, so columns are fitted again on each
    // read.
    FitColumnsToRights();
    // -1 stands for no sorting; a list read from parameters falls back to the project name.
    if (SortColumn < 0) SortColumn = vtcProjectname;
}

// The key names and value forms must match ReadUserparams. Sort column, sort direction and visible
// columns are not among them.
void TqdHLTreeProjectsBase::WriteUserparams(TqdMemIniFile& store, const std::string& section) const {
    WriteInt(store, section, "ChartMode", ChartMode);
    WriteInt(store, section, "ShowChartLegend", ChartShowLegend ? 1 : 0);
    WriteInt(store, section, "ShowChart3D", ChartShow3D ? 1 : 0);
    WriteInt(store, section, "FilterRecordLimit", LimitRecordCount);
    WriteInt(store, section, "GroupBy", fGroupBy);
    WriteInt(store, section, "FilterAccountMode", FilterAccountMode);
    store.WriteString(section, "FilterProjectType_Nr", FilterProjectType_Nr);
    store.WriteString(section, "FilterText", FilterText);
    WriteInt(store, section, "FilterTeam", FilterTeam);
    WriteInt(store, section, "FilterDateLastTimestampAfter", FilterLastTimestampAfter);
    // Keeps the lowest six bits of the priority set and drops the rest.
    WriteInt(store, section, "FilterPriority", static_cast<std::int64_t>(FilterPriority.Bits() & 0x3F));
    WriteInt(store, section, "FilterStatus", EncodeFilterStatus(FilterStatus));
}

// Works on a copy and stores it once at the end. It assigns the field directly instead of using
// SetColumnsAvailable, which is why the project assignment rule is repeated below. Set the options
// before calling, as the start/stop column depends on one of them.
void TqdHLTreeProjectsBase::FitColumnsToRights() {
    TqdHLTreeProjectsColumns c = fColumnsAvailable;
    const auto drop = [&c](std::initializer_list<TqdHLTreeProjectsColumn> columns) {
        for (TqdHLTreeProjectsColumn column : columns) c.Exclude(column);
    };
    // Runs over header columns because ColumnShows is keyed by header index. User fields have no
    // counterpart in ColumnsAvailable and are passed over; for them ColumnMayShow makes the money
    // check.
    if (!HasRight(hlrights::PricesVisible))
        for (int column = 0; column < kHLProjectsColumnCount; ++column)
            if (const auto available = AvailableColumnOf(column); available && HLShowsMoney(ColumnShows(column)))
                c.Exclude(*available);
    if (!HasRight(hlrights::ViewEstimates)) drop({hlpcProgress_target, hlpcMinutesEstimated, hlpcMinutesLeft});
    if (!HasRight(hlrights::ViewTeamTotals)) drop({hlpcMinutesNeededTotal, hlpcMinutesLeft});
    if (!HasRight(hlrights::TimeSumsVisible))
        drop({hlpcMinutesNeededTotal, hlpcMinutesNeededUser, hlpcMinutesLeft, hlpcProgress_target});
    if (!HasRight(hlrights::ViewCalls) || !Env.TelephonyActive) drop({hlpcCTIPhoneNumbers});
    if (!Env.UseProjectAssignments) drop({hlpcMinutesNeededUser, hlpcQuickAccess});
    if (!WorkgroupsActive() || !HasRight(hlrights::ViewWorkgroups)) drop({hlpcMainWorkgroup});
    if (!HasRight(hlrights::ViewContacts)) drop({hlpcContactname});
    if (!Env.PricetablesAllowed) drop({hlpcPricetable});
    if (!HasRight(hlrights::StartProjects) || !fOptionsExt.Contains(hlpoCanStartStopProject)) drop({hlpcActions});
    fColumnsAvailable = c;
    // ColumnVisible is public and may be shorter than the header, hence the second bound.
    // Visibility is taken away here but not granted, and user fields keep theirs.
    for (int i = 0; i < kHLProjectsColumnCount && i < static_cast<int>(ColumnVisible.size()); ++i) {
        const auto column = AvailableColumnOf(i);
        if (column && !c.Contains(*column)) ColumnVisible[static_cast<std::size_t>(i)] = false;
    }
}

int TqdHLTreeProjectsBase::CreatePresetConfigs(TqdHLListCore& core, TqdMemIniFile& store) {
    // Once a saved view exists nothing is created, so repeated calls do not add duplicates.
    if (!core.HasOption(hlopCreatePresetConfigs) || core.GetConfigCount() > 0) return 0;
    // States 0, 1 and 100 to 109; stored as "FilterStatus" this is 3 + 261888 = 261891.
    TFilterProjectStates open{0, 1};
    for (int state = 100; state <= 109; ++state) open.Include(state);
    const TqdHLTreeProjectsColumns critical{hlpcProjectname,       hlpcProjectnumber,    hlpcProgress,
                                            hlpcProgress_target,   hlpcPriority,         hlpcMinutesNeededTotal,
                                            hlpcMinutesNeededUser, hlpcMinutesEstimated, hlpcActions};
    const TqdHLTreeProjectsColumns dates{hlpcProjectname,        hlpcProjectnumber,     hlpcPriority,
                                         hlpcMinutesNeededTotal, hlpcMinutesNeededUser, hlpcMinutesEstimated,
                                         hlpcStartDate,          hlpcEndDate,           hlpcActions};
    const TqdHLTreeProjectsColumns accounted{
        hlpcProjectname,       hlpcProjectnumber,    hlpcProgress_target, hlpcMinutesNeededTotal,
        hlpcMinutesNeededUser, hlpcMinutesEstimated, hlpcActions};
    const struct {
        const char* Name;
        TqdHLTreeProjectsColumns Columns;
        TFilterProjectStates Status;
        // Without a value the view keeps what the model holds at that moment, which may come from
        // the view before it. That is why the last view names an empty priority set: otherwise it
        // would inherit the three high priorities of the fourth.
        std::optional<TqdHLTreeProjectsGroupBy> GroupBy;
        std::optional<THLPriorities> Priority;
        int SortColumn, SortDirection;
    } views[] = {
        {"Kritische Projekte [Zeitverbrauch]", critical, open, std::nullopt, std::nullopt, vtcProgress_target, 1},
        {"Kommender Projektbeginn [Startdatum]", dates, open, hlgbprStartDate, std::nullopt, vtcProjectname, 0},
        {"Kommendes Projektende [Enddatum]", dates, open, hlgbprEndDate, std::nullopt, vtcProjectname, 0},
        {"Projekte mit hoher Priorität [Priorität]", critical, open, hlgbprPriority,
         THLPriorities{hlpriASAP, hlpriHighest, hlpriHigh}, vtcProjectname, 1},
        {"Abgerechnete Projekte", accounted, TFilterProjectStates{5}, hlgbprStatus, THLPriorities{}, vtcProjectname, 1},
    };
    int created = 0;
    bool first = true;
    for (const auto& v : views) {
        TqdHLTreeProjectsColumns columns = v.Columns;
        if (!HasRight(hlrights::ViewTeamTotals)) columns.Exclude(hlpcMinutesNeededTotal);
        if (first && (!HasRight(hlrights::ViewCalls) || !Env.TelephonyActive)) columns.Exclude(hlpcCTIPhoneNumbers);
        first = false;
        SetColumnsAvailable(columns);
        FilterStatus = v.Status;
        if (v.GroupBy) SetGroupBy(*v.GroupBy);
        if (v.Priority) FilterPriority = *v.Priority;
        // The model is set up before the core is asked to store the view. A negative answer means
        // it was not stored: its keys are not written and it is not counted, while its filters
        // stay on the model until a later view or the reset replaces them.
        if (core.CreateConfig(v.Name, v.SortColumn, -1, v.SortDirection) < 0) continue;
        SortColumn = v.SortColumn;
        SortDirection = v.SortDirection;
        // The section is asked for after CreateConfig has succeeded, so the keys follow the view
        // just stored. Fetching it once before the loop would write all views to one section.
        WriteUserparams(store, core.Section());
        ++created;
    }
    // The last view leaves state 5, grouping by status; without this reset the list would open
    // narrowed to it.
    FilterStatus = TFilterProjectStates{kHLProjectStateAll};
    SetGroupBy(hlgbprNone);
    FilterPriority = THLPriorities{};
    return created;
}

void TqdHLTreeProjectsBase::TakeCoreState(const TqdHLListCore& core) {
    const THLTreeColumns& columns = core.Columns();
    // All flags start as false, so a core with fewer columns leaves no stale flag from an earlier
    // call, and one with more is cut off at the header's size.
    ColumnVisible.assign(kHLProjectsColumnCount, false);
    for (std::size_t i = 0; i < columns.size() && i < ColumnVisible.size(); ++i) ColumnVisible[i] = columns[i].Visible;
    SortColumn = core.Header().SortColumn;
    SortDirection = core.Header().SortDirection;
    // A core that has not settled its mode yet must not overwrite the one the model already has.
    if (core.Visibilitymode() != hlvmNotInitialized) Visibilitymode = core.Visibilitymode();
}

} // namespace hl
