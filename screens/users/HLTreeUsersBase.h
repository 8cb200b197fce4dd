#pragma once
// The user list model (TqdHLTreeUsers) without widgets: its commands, groupings, filters, columns and options, the
// header's 24 columns with the column chooser, the user parameters, the list query with its sort order (every
// outside value a bound parameter) and the rules that enable each command. The list core reads the rows with the
// query; the widgets show them.
#include "core/HLDateTime.h"
#include "core/HLIncludesEnums.h"
#include "core/qdFuncsMemIni.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBKind.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "ui/lists/HLFuncsTreeColumns.h"
#include "ui/lists/HLFuncsTreeSQL.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hl {

class THLUserContext;

// The user rights the list tests beyond the named ones of the rights table.
namespace hlrights::users {
using hlrights::AssignUsersToWorkgroups;
using hlrights::DeleteUsers;
} // namespace hlrights::users

// The commands; also the numbers of the toolbar buttons and menu items.
enum TqdHLTreeUsersPopupmenuCommand : std::uint8_t {
    pmcuNew,
    pmcuEdit,
    pmcuDelete,
    pmcuPrint,
    pmcuExportToExcel,
    pmcuDeactivate,
    pmcuAdminOpenPopupmenu,
    pmcuAdminCmdLogoutAll,
    pmcuAdminCmdCloseAll,
    pmcuAdminCmdLogoutUser,
    pmcuAdminCmdCloseUser,
    pmcuAdminCmdUpdateLock,
    pmcuAdminCmdResetSettings,
    pmcuAdminCmdCopySettingsToClipboard,
    pmcuAdminCmdPasteSettingsFromClipboard,
    pmcuAdminCmdCopySettings,
    pmcuAdminCmdClearDontShow,
    pmcuAdminCmdClearFormSettings,
    pmcuAdminCmdResetPassword,
    pmcuAdminCmdResetPasswordHLADMIN,
    pmcuAdminCmdEditSettings,
    pmcuAddDomainUsers,
    pmcuSetMainWorkgroup,
    pmcuSetPricegroup,
    pmcuExpandAll,
    pmcuCollapseAll,
    pmcuReminderAdd,
    pmcuGroupByOpenPopupmenu,
    pmcuGroupByNone,
    pmcuGroupByAlphabet,
    pmcuGroupByWorkgroup,
    pmcuGroupByUsergroup,
    pmcuGroupByLoginmode,
    pmcuGroupBySecuritylevel,
    pmcuGroupByAccessmode,
    pmcuGroupByDepartment,
    pmcuGroupByCompanySite,
};
using TqdHLTreeUsersPopupmenuCommands = THLEnumSet<TqdHLTreeUsersPopupmenuCommand, 37>;

enum TqdHLTreeUsersFilterState : std::uint8_t { hlfsuAll, hlfsuActive, hlfsuInactive };
enum TqdHLTreeUsersFilterEmployment : std::uint8_t {
    hlfempAll,
    hlfempWithAnyEmployment,
    hlfempWithoutAnyEmployment,
    hlfempWithEmploymentValidToday,
};
// Ordinals are stored in user parameters ("GroupBy"): never reorder.
enum TqdHLTreeUsersGroupBy : std::uint8_t {
    hlgbuNone,
    hlgbuAlphabet,
    hlgbuWorkgroup,
    hlgbuUsergroup,
    hlgbuLoginmode,
    hlgbuSecuritylevel,
    hlgbuAccessmode,
    hlgbuDepartment,
    hlgbuCompanysite,
};
inline constexpr int kHLUsersGroupByLast = hlgbuCompanysite;

// The columns a list may show (ColumnsAvailable); not the header's order (THLUsersColumnIndex).
enum TqdHLTreeUsersColumn : std::uint8_t {
    hlcoluAdmin,
    hlcoluActive,
    hlcoluPersnr,
    hlcoluUsername,
    hlcoluFirstname,
    hlcoluLastname,
    hlcoluCostcenter,
    hlcoluLastLogin,
    hlcoluIsLoggedIn,
    hlcoluSecurityLevel,
    hlcoluLoginmode,
    hlcoluHoursPerDay,
    hlcoluPlannedHoursPerDay,
    hlcoluDaysPerWeek,
    hlcoluEmail,
    hlcoluMainWorkgroup,
    hlcoluExtensions,
    hlcoluApplicationVersion,
    hlcoluTitle,
    hlcoluNickname,
    hlcoluDateCreated,
    hlcoluPricegroup,
    hlcoluAccessmode,
    hlcoluCardnumber,
};
using TqdHLTreeUsersColumns = THLEnumSet<TqdHLTreeUsersColumn, 24>;

enum TqdHLTreeUsersOptionExt : std::uint8_t {
    hloeuNoHLADMIN,
    hloeuShowOnlyUserNotAssignedToProject,
    hloeuUseFilterGUIDS,
    hloeuMultiSelect,
    hloeuShowOnlyUsersWithWorktime,
    hloeuShowOnlyUsersWithProjecttime,
    hloeuShowAdminMenu,
    hloeuAddItemAllUsers,
    hloeuShowAdminHints,
};
using TqdHLTreeUsersOptionsExt = THLEnumSet<TqdHLTreeUsersOptionExt, 9>;

enum TqdHLTreeUsersUsageMode : std::uint8_t { hlumProjecttime, hlumWorktime };

// The header's columns in index order: the cell texts, the sorting, the painting and the menus use the index.
enum THLUsersColumnIndex : std::uint8_t {
    vtcuPersNr,
    vtcuLastname,
    vtcuFirstname,
    vtcuUsername,
    vtcuAdmin,
    vtcuActive,
    vtcuCostcenter,
    vtcuIsLoggedIn,
    vtcuLastLogin,
    vtcuSecurityLevel,
    vtcuLoginmode,
    vtcuHoursPerDay,
    vtcuHoursPerDayPlanned,
    vtcuDaysPerWeek,
    vtcuEmail,
    vtcuMainWorkgroup,
    vtcuExtensions,
    vtcuApplicationVersion,
    vtcuTitle,
    vtcuNickname,
    vtcuDateCreated,
    vtcuPricegroup,
    vtcuAccessmode,
    vtcuCardnumber,
};
inline constexpr int kHLUsersColumnCount = vtcuCardnumber + 1;

// What the model asks of its surroundings: the user with rights and modules, and the system switches. The window's
// main fills it from the system settings; tests set it.
struct THLUsersEnvironment {
    // The acting user with the rights and the module switches; empty: nobody, with no right, and every module on.
    std::shared_ptr<const THLDesktopContext> Context;
    THLDBKind Kind = hldbSQLite;
    bool UseProjectAssignments = true;
    THLWorkgroupMode WorkgroupMode = hlwmOff; // workgroups are active when not off (and the module is on)
    bool PricetablesAllowed = false;
    bool ExcelEnabled = true; // the user configuration's Excel use
    bool MessagingActive = false;
    bool UserAnonymisation = false;
    bool ProjecttimeModule = true, WorktimeModule = false;
    bool RemindersModule = true;
    bool DeveloperMode = false;
};

// The environment of a window's user list acting for the context's user: the context, the workgroup mode (off while
// the module is off) and the project assignments of its system settings, and the price tables where the module is
// on and its user may see them.
THLUsersEnvironment HLUsersEnvironmentOf(std::shared_ptr<const THLDesktopContext> context);

// The state of the list's rows that the command rules need (the list core holds it in a window).
struct THLUsersSelection {
    std::string User_Nr;          // the command's user: the first selected one
    bool HasRow = false;          // a user row of the number exists
    bool FocusedRow = false;      // a row is focused
    std::string FocusedUser_Nr;   // the focused row's user
    bool RowActive = false;       // the user row is active
    bool RowBuiltInAdmin = false; // the user row is a built-in administrator
    int SelectedUserRows = 0;
    bool QueryRead = false; // the list was read
    bool HasNodes = false, HasExpandableNodes = false, SomeExpanded = false;
    int Count = 0; // user rows, built-in administrators not counted
    bool ControlEnabled = true;
};

class TqdHLTreeUsersBase {
public:
    explicit TqdHLTreeUsersBase(THLUsersEnvironment env = {});

    THLUsersEnvironment Env;

    // --- options, grouping, columns ----------------------------------------------------------------------------
    TqdHLTreeUsersOptionsExt OptionsExt = {hloeuNoHLADMIN};
    TqdHLTreeUsersGroupBy GroupBy() const { return fGroupBy; }
    // A value above the last is the last.
    void SetGroupBy(int value);
    TqdHLTreeUsersColumns ColumnsAvailable = TqdHLTreeUsersColumns::FromBits(0x7FFF); // columns 0-14
    TqdHLTreeUsersUsageMode UsageMode = hlumProjecttime;
    TqdHLTreeUsersPopupmenuCommands AvailableToolbarCommands;
    TqdHLTreeOptions Options = kHLDefaultTreeOptions;
    bool ReadOnly = false;

    // --- the base's state the query reads (the list core holds it in a window) ---------------------------------
    TqdHLVisibilityMode Visibilitymode = hlvmAll;
    int SortColumn = vtcuPersNr; // -1: none
    int SortDirection = 0;       // 0 ascending, 1 descending
    // The header columns shown (index THLUsersColumnIndex).
    std::vector<bool> ColumnVisible = std::vector<bool>(kHLUsersColumnCount, false);

    // --- filters -------------------------------------------------------------------------------------------------
    const std::string& FilterText() const { return fFilterText; }
    // Trimmed; a text holding the search field's placeholders "Find by" or "Suchen" becomes empty.
    void SetFilterText(const std::string& value);
    TDateTime FilterDateFrom = 0, FilterDateTill = 0;
    TqdHLTreeUsersFilterState FilterState = hlfsuActive;
    TqdHLTreeUsersFilterEmployment FilterEmployment = hlfempAll;
    int FilterAlphabet = 0; // 1-26: last names beginning with A-Z
    int FilterPersnr = 0;   // above 0 it replaces the other filters
    std::string FilterWorkgroup_Nr, FilterUsergroup_Nr, FilterProject_Nr, FilterNotInProject_Nr, FilterSQL;
    std::string MasterDepartment_Nr, MasterCompanySite_Nr;
    std::vector<std::string> FilterGUIDS;
    std::string ExternalSelectedWorkgroup_Nr;

    // --- set-up --------------------------------------------------------------------------------------------------
    // The commands offered as toolbar buttons and the visible-button table (Bearbeiten entered hidden).
    void Initialize(std::map<int, bool>& visibleButtons);
    // The 24 columns in index order with their captions, widths and initial visibility.
    void DeclareColumns(THLTreeColumns& columns, int dpi = 96) const;
    // Whether the column chooser offers the column.
    bool ColumnOffered(int column) const;
    // The list's keys of the section (the list core reads its own before); then the columns whose feature is off
    // are taken out of ColumnsAvailable.
    void ReadUserparams(const TqdMemIniFile& store, const std::string& section);
    void WriteUserparams(TqdMemIniFile& store, const std::string& section) const;
    void FitColumnsToFeatures();

    // --- query -----------------------------------------------------------------------------------------------
    // The list query; with a user number the query of that one user.
    THLListSQL BuildSQL(const std::string& user_nr = std::string()) const;
    std::string GetSQLSortOrder() const;
    bool HasFilter() const;

    // --- commands --------------------------------------------------------------------------------------------
    // Whether the command is enabled for the rows' state (Selection); the number is the command's row.
    bool CheckEnabled(TqdHLTreeUsersPopupmenuCommand command, const THLUsersSelection& selection) const;
    // "Alphabet", "Hauptarbeitsgruppe", ... for groupings 1-8, empty for none.
    static std::string GetGroupByCaption(TqdHLTreeUsersGroupBy group);

    // --- environment -----------------------------------------------------------------------------------------
    bool HasRight(const std::string& right) const;
    bool ModuleActive(const char* module) const;
    bool WorkgroupsActive() const;
    const THLUserContext& User() const;
    // The logged-in user works with work time (module on, access mode with work time).
    bool UserWorksWithWorktime() const;
    bool IsAdmin() const;

private:
    bool Visible(int column) const {
        return column >= 0 && column < static_cast<int>(ColumnVisible.size()) && ColumnVisible[column];
    }
    std::string fFilterText;
    TqdHLTreeUsersGroupBy fGroupBy = hlgbuNone;
};

} // namespace hl
