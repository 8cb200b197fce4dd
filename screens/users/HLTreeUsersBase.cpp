// The user list model: defaults, the header with the column chooser, the user parameters and the command rules.
#include "screens/users/HLTreeUsersBase.h"

#include "core/qdStringHelpers.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"

#include <algorithm>

namespace hl {

namespace {

// Stored as decimal text, which ReadInteger turns back into the number.
void WriteInt(TqdMemIniFile& store, const std::string& section, const char* key, std::int64_t value) {
    store.WriteString(section, key, std::to_string(value));
}

// The column each header column stands for in ColumnsAvailable.
constexpr TqdHLTreeUsersColumn kColumnBits[kHLUsersColumnCount] = {
    hlcoluPersnr,        hlcoluLastname,    hlcoluFirstname,          hlcoluUsername,    hlcoluAdmin,
    hlcoluActive,        hlcoluCostcenter,  hlcoluIsLoggedIn,         hlcoluLastLogin,   hlcoluSecurityLevel,
    hlcoluLoginmode,     hlcoluHoursPerDay, hlcoluPlannedHoursPerDay, hlcoluDaysPerWeek, hlcoluEmail,
    hlcoluMainWorkgroup, hlcoluExtensions,  hlcoluApplicationVersion, hlcoluTitle,       hlcoluNickname,
    hlcoluDateCreated,   hlcoluPricegroup,  hlcoluAccessmode,         hlcoluCardnumber,
};

// These three columns are offered only to users who don't work with the worktime module.
bool IsHoursColumn(int column) {
    return column == vtcuHoursPerDay || column == vtcuHoursPerDayPlanned || column == vtcuDaysPerWeek;
}

} // namespace

// Without system settings the workgroup mode and the project assignments keep the defaults of the
// environment.
THLUsersEnvironment HLUsersEnvironmentOf(std::shared_ptr<const THLDesktopContext> context) {
    THLUsersEnvironment env;
    if (const TSysConfiguration* sys = HLContextSystemSettings(context)) {
        // The module switch overrides the stored mode: a configured mode counts as hlwmOff while
        // the module is inactive.
        env.WorkgroupMode = sys->ModuleActiveWorkgroups ? sys->WorkgroupMode : hlwmOff;
        env.UseProjectAssignments = sys->UseProjectAssignments;
    }
    // A missing context means no price tables, unlike ModuleActive, which takes it as active.
    env.PricetablesAllowed = context && context->Modules.Pricetables && context->HasRight(hlrights::ViewPricetables);
    // Must come last, since the move empties the parameter that the lines above still read.
    env.Context = std::move(context);
    return env;
}

TqdHLTreeUsersBase::TqdHLTreeUsersBase(THLUsersEnvironment env) : Env(std::move(env)) {}

bool TqdHLTreeUsersBase::HasRight(const std::string& right) const {
    return HLContextHasRight(Env.Context, right);
}
bool TqdHLTreeUsersBase::ModuleActive(const char* module) const {
    // Without a context every module counts as active, so such a list isn't cut down.
    return !Env.Context || Env.Context->Modules.Active(module);
}
// Both conditions are needed; if either fails, the main workgroup column is neither offered nor
// kept.
bool TqdHLTreeUsersBase::WorkgroupsActive() const {
    return Env.WorkgroupMode != hlwmOff && ModuleActive("Workgroups");
}
const THLUserContext& TqdHLTreeUsersBase::User() const {
    return HLContextUser(Env.Context);
}
bool TqdHLTreeUsersBase::UserWorksWithWorktime() const {
    return User().WorktimeModuleActive;
}
bool TqdHLTreeUsersBase::IsAdmin() const {
    return User().Admin;
}

void TqdHLTreeUsersBase::SetGroupBy(int value) {
    // Clamped before the cast, so fGroupBy always holds a valid grouping: -1 becomes 0, and a
    // number too high becomes the last one.
    fGroupBy = static_cast<TqdHLTreeUsersGroupBy>(std::clamp(value, 0, kHLUsersGroupByLast));
}

void TqdHLTreeUsersBase::SetFilterText(const std::string& value) {
    fFilterText = TrimBlanks(value);
    // Either phrase anywhere in the text, in exactly this case, makes the filter empty; "Suchen
    // Meier" therefore filters nothing.
    if (fFilterText.find("Find by") != std::string::npos || fFilterText.find("Suchen") != std::string::npos)
        fFilterText.clear();
}

// Collects the toolbar commands from rights, options and the read-only state. Expanding,
// collapsing and grouping are always among them, as they need no right.
void TqdHLTreeUsersBase::Initialize(std::map<int, bool>& visibleButtons) {
    TqdHLTreeUsersPopupmenuCommands set{pmcuExpandAll, pmcuCollapseAll, pmcuGroupByOpenPopupmenu};
    const auto off = [this](TqdHLTreeOption option) { return !Options.Contains(option); };
    // Commands that change users are left out of a read-only list; printing and exporting stay
    // possible, so they are decided outside this block.
    if (!ReadOnly) {
        if (HasRight(hlrights::NewUser) && off(hlopActionDisabledNew)) set.Include(pmcuNew);
        if (HasRight(hlrights::EditUsers) && off(hlopActionDisabledEdit)) set.Include(pmcuEdit);
        if (HasRight(hlrights::users::DeleteUsers) && off(hlopActionDisabledDelete)) set.Include(pmcuDelete);
        // Being an administrator isn't enough: the list must also be set to show the admin menu.
        if (IsAdmin() && OptionsExt.Contains(hloeuShowAdminMenu)) {
            set.Include(pmcuDeactivate);
            set.Include(pmcuAdminOpenPopupmenu);
        }
    }
    if (HasRight(hlrights::ViewUsers) && off(hlopActionDisabledPrint)) set.Include(pmcuPrint);
    if (HasRight(hlrights::ExportData) && off(hlopActionDisabledExport) && Env.ExcelEnabled)
        set.Include(pmcuExportToExcel);
    // Replaced as a whole, so a second call after a change of rights leaves no old command behind.
    AvailableToolbarCommands = set;
    for (int command = 0; command <= pmcuGroupByCompanySite; ++command) {
        const auto c = static_cast<TqdHLTreeUsersPopupmenuCommand>(command);
        // Only commands in the set get an entry; the others keep what the caller put in the map.
        // Edit is available, but its button is entered as hidden.
        if (set.Contains(c)) visibleButtons[command] = c != pmcuEdit;
    }
}

void TqdHLTreeUsersBase::DeclareColumns(THLTreeColumns& columns, int dpi) const {
    // The position in the table is the column's index. The order must match kColumnBits and the
    // vtcu constants, or captions and visibility would belong to different columns.
    const struct {
        const char* Caption;
        int Width, Max, Min;
        THLColumnAlignment Align;
    } table[kHLUsersColumnCount] = {
        {"Pers.Nr.", 75, 100, 50, hlcaLeft},
        {"Nachname", 120, -1, 50, hlcaLeft},
        {"Vorname", 100, -1, 50, hlcaLeft},
        {"Benutzername", 120, -1, 50, hlcaLeft},
        {"Admin", 50, 70, 50, hlcaCenter},
        {"Aktiv", 50, 70, 50, hlcaCenter},
        {"Kostenstelle", 90, -1, 50, hlcaLeft},
        {"Eingeloggt", 110, -1, 50, hlcaCenter},
        {"Letzter Login", 110, -1, 50, hlcaLeft},
        {"Sicherh.", 70, -1, 50, hlcaLeft},
        {"Anmeldemodus", 120, -1, 50, hlcaLeft},
        {"Arbeitsstunden/Tag", 130, -1, 50, hlcaRight},
        {"Planstunden/Tag", 120, -1, 50, hlcaRight},
        {"Arbeitstage/Woche", 120, -1, 50, hlcaRight},
        {"E-Mail", 200, -1, 50, hlcaLeft},
        {"Hauptarbeitsgruppe", 150, -1, 50, hlcaLeft},
        {"Zusatzmodule", 150, -1, 50, hlcaLeft},
        {"Programmversion", 100, -1, 50, hlcaLeft},
        {"Titel", 50, -1, 30, hlcaLeft},
        {"Kurzname", 60, -1, 30, hlcaLeft},
        {"Erstellt", 80, 120, 40, hlcaLeft},
        {"Preisgruppe", 100, -1, 30, hlcaLeft},
        {"Zugriffsmodus", 140, -1, 50, hlcaLeft},
        {"Stempelkarte", 100, -1, 50, hlcaLeft},
    };
    // Makes a repeated declaration start anew instead of appending a second set.
    columns.clear();
    for (int i = 0; i < kHLUsersColumnCount; ++i) {
        bool shown = ColumnsAvailable.Contains(kColumnBits[i]);
        if (i == vtcuPricegroup) shown = shown && Env.PricetablesAllowed;
        // The table holds Max before Min and the call takes Min first: "Pers.Nr." with 75, 100, 50
        // is added with width 75, minimum 50 and maximum 100.
        HLAddColumn(columns, table[i].Caption, table[i].Width, table[i].Min, table[i].Max, shown, table[i].Align, 0, "",
                    dpi);
        // A column that isn't offered is still added and then forbidden, so the indexes of the
        // columns after it don't shift.
        if (!ColumnOffered(i)) columns.back().Forbid();
    }
}

// Decides by feature alone, regardless of what the user has switched on. The card number and the
// hours columns exclude each other: the first needs the worktime module, the others its absence.
bool TqdHLTreeUsersBase::ColumnOffered(int column) const {
    if (column == vtcuMainWorkgroup && !WorkgroupsActive()) return false;
    if (column == vtcuCardnumber && !UserWorksWithWorktime()) return false;
    if (column == vtcuPricegroup && !Env.PricetablesAllowed) return false;
    if (IsHoursColumn(column) && UserWorksWithWorktime()) return false;
    return true;
}

void TqdHLTreeUsersBase::ReadUserparams(const TqdMemIniFile& store, const std::string& section) {
    // Limited while still 64 bits wide, so a huge stored number can't wrap in the cast to int.
    // SetGroupBy then narrows it to the valid groupings: 300 becomes 255 and then the last
    // grouping.
    SetGroupBy(static_cast<int>(std::clamp<std::int64_t>(store.ReadInteger(section, "GroupBy", 0), 0, 255)));
    // A missing key gives hlfsuAll, and a stored number beyond the range ends at the nearest valid
    // state, so the cast can't produce an unknown one.
    FilterState = static_cast<TqdHLTreeUsersFilterState>(
        std::clamp<std::int64_t>(store.ReadInteger(section, "FilterState", hlfsuAll), 0, hlfsuInactive));
    FilterEmployment = static_cast<TqdHLTreeUsersFilterEmployment>(std::clamp<std::int64_t>(
        store.ReadInteger(section, "FilterEmployment", hlfempWithAnyEmployment), 0, hlfempWithEmploymentValidToday));
    FitColumnsToFeatures();
}

// Works in one direction only: it takes columns away and never adds one back when a feature
// becomes active again.
void TqdHLTreeUsersBase::FitColumnsToFeatures() {
    const auto drop = [this](TqdHLTreeUsersColumn bit, int column) {
        ColumnsAvailable.Exclude(bit);
        // ColumnVisible may still be empty or shorter than the header, as it gets its full length
        // only when the core's state is taken.
        if (column < static_cast<int>(ColumnVisible.size())) ColumnVisible[column] = false;
    };
    if (!WorkgroupsActive()) drop(hlcoluMainWorkgroup, vtcuMainWorkgroup);
    if (!Env.PricetablesAllowed) drop(hlcoluPricegroup, vtcuPricegroup);
    if (UserWorksWithWorktime()) {
        drop(hlcoluHoursPerDay, vtcuHoursPerDay);
        drop(hlcoluPlannedHoursPerDay, vtcuHoursPerDayPlanned);
        drop(hlcoluDaysPerWeek, vtcuDaysPerWeek);
    }
}

// Writes the keys ReadUserparams reads, with the enum values as plain numbers. Renumbering these
// enums would change the meaning of settings already stored.
void TqdHLTreeUsersBase::WriteUserparams(TqdMemIniFile& store, const std::string& section) const {
    WriteInt(store, section, "GroupBy", fGroupBy);
    WriteInt(store, section, "FilterState", FilterState);
    WriteInt(store, section, "FilterEmployment", FilterEmployment);
}

bool TqdHLTreeUsersBase::HasFilter() const {
    // A date that differs from itself is NaN, which fails the test for greater than 0; the
    // self-comparison makes it count as a set filter all the same.
    return !fFilterText.empty() || FilterDateFrom > 0 || FilterDateTill > 0 || FilterDateFrom != FilterDateFrom ||
           FilterDateTill != FilterDateTill || FilterPersnr > 0 || FilterState != hlfsuAll ||
           !FilterWorkgroup_Nr.empty() || !FilterUsergroup_Nr.empty() || !FilterProject_Nr.empty() ||
           !FilterNotInProject_Nr.empty();
}

std::string TqdHLTreeUsersBase::GetGroupByCaption(TqdHLTreeUsersGroupBy group) {
    static const char* const captions[] = {"",
                                           "Alphabet",
                                           "Hauptarbeitsgruppe",
                                           "Rechtegruppe",
                                           "Anmeldemodus",
                                           "Sicherheitsstufe",
                                           "Zugriffsmodus",
                                           "Abteilung",
                                           "Standort"};
    // The grouping is the index into the captions, so a new one needs its caption at the same
    // position. No grouping gives an empty caption.
    return captions[std::clamp<int>(group, 0, kHLUsersGroupByLast)];
}

// The rules look at two subjects: edit, delete and deactivate go by the command's user in User_Nr,
// the commands on a single user's session and settings by the focused row.
bool TqdHLTreeUsersBase::CheckEnabled(TqdHLTreeUsersPopupmenuCommand command, const THLUsersSelection& s) const {
    const bool admin = IsAdmin();
    // False without a focused row, so commands meant for someone else are off then.
    const bool otherUser = s.FocusedRow && s.FocusedUser_Nr != User().UserNr;
    const auto off = [this](TqdHLTreeOption option) { return !Options.Contains(option); };
    const bool given = !s.User_Nr.empty();
    switch (command) {
    case pmcuNew:
        return HasRight(hlrights::NewUser) && off(hlopActionDisabledNew) && !ReadOnly && s.ControlEnabled;
    case pmcuEdit:
        return HasRight(hlrights::ViewUsers) && off(hlopActionDisabledEdit) && given && !ReadOnly;
    case pmcuDelete:
        // Exactly one user row must be selected: with two, SelectedUserRows is 2 and the command
        // is off, even if User_Nr names a listed user.
        return HasRight(hlrights::users::DeleteUsers) && off(hlopActionDisabledDelete) && given && !ReadOnly &&
               s.HasRow && !s.RowBuiltInAdmin && s.SelectedUserRows == 1;
    case pmcuPrint:
        return s.QueryRead && s.HasNodes;
    case pmcuExportToExcel:
        // Count leaves out built-in administrators, so a list showing only those can't be
        // exported.
        return HasRight(hlrights::ViewUsers) && s.Count > 0 && HasRight(hlrights::ExportData);
    case pmcuDeactivate:
        // Needs an active user but, unlike deleting, no particular number of selected rows.
        return HasRight(hlrights::EditUsers) && off(hlopActionDisabledEdit) && given && !ReadOnly && s.HasRow &&
               s.RowActive && !s.RowBuiltInAdmin;
    case pmcuAdminCmdLogoutAll:
    case pmcuAdminCmdCloseAll:
        // Addressed to everyone, so no row is needed, only active messaging.
        return admin && Env.MessagingActive;
    case pmcuAdminCmdLogoutUser:
    case pmcuAdminCmdCloseUser:
        return admin && otherUser && Env.MessagingActive;
    case pmcuAdminCmdResetSettings:
    case pmcuAdminCmdCopySettingsToClipboard:
    case pmcuAdminCmdPasteSettingsFromClipboard:
    case pmcuAdminCmdCopySettings:
    case pmcuAdminCmdEditSettings:
        // Works without messaging, unlike logging a user out or closing the program.
        return admin && otherUser;
    case pmcuAdminCmdClearDontShow:
    case pmcuAdminCmdClearFormSettings:
        // The reverse of the commands above: allowed only on the administrator's own row.
        return admin && s.FocusedRow && s.FocusedUser_Nr == User().UserNr;
    case pmcuExpandAll:
        return s.HasNodes && s.HasExpandableNodes;
    case pmcuCollapseAll:
        return s.SomeExpanded && s.HasExpandableNodes;
    case pmcuReminderAdd:
        return otherUser;
    default:
        // Commands without a rule are enabled, so a new command that needs a right must get its
        // own case.
        return true;
    }
}

} // namespace hl
