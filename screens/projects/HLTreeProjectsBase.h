#pragma once
// The project list model (TqdHLTreeProjects) without widgets: its groupings, filters, columns and options, the
// header's 41 columns with the column chooser, the user parameters with the preset views, and the list query with
// its sort order (every outside value a bound parameter). The list core reads the rows with the query; the widgets
// show them.
#include "core/HLDateTime.h"
#include "core/HLIncludesEnums.h"
#include "core/qdFuncsMemIni.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBKind.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "model/HLObjectFieldsShown.h"
#include "ui/lists/HLFuncsTreeColumns.h"
#include "ui/lists/HLFuncsTreeSQL.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hl {

class THLUserContext;
class TqdHLListCore;

// Ordinals are stored in user parameters ("GroupBy"): never reorder.
enum TqdHLTreeProjectsGroupBy : std::uint8_t {
    hlgbprNone,
    hlgbprProjecttype,
    hlgbprUserInCharge,
    hlgbprUser,
    hlgbprStatus,
    hlgbprProgress,
    hlgbprProgress_target,
    hlgbprStartDate,
    hlgbprEndDate,
    hlgbprPriority,
    hlgbprAccountmode,
    hlgbprSecuritylevel,
    hlgbprWorkgroup,
    hlgbprEscalationstate,
    hlgbprPricetable,
    hlgbprUserdef1,
    hlgbprUserdef2,
    hlgbprUserdef3,
    hlgbprUserdef4,
    hlgbprUserdef5,
    hlgbprUserdef6,
    hlgbprUserdef7,
    hlgbprUserdef8,
    hlgbprUserdef9,
    hlgbprUserdef10,
};
inline constexpr int kHLProjectsGroupByLast = hlgbprUserdef10;

enum TqdHLDisplayMode : std::uint8_t { hldmprDefault, hldmprAssignProjects, hldmprSelectProject };
enum TqdHLFilterTeam : std::uint8_t { hlftAll, hlftNoTeam, hlftTeamOnly };
enum TqdHLFilterLastTimestampAfter : std::uint8_t {
    hlftsAll,
    hlftsToday,
    hlftsYesterday,
    hlftsThisWeek,
    hlftsLastWeek,
    hlftsThisMonth,
    hlftsLastMonth,
    hlftsThisYear,
    hlftsLastYear,
    hlftsUserdefined,
};

// The columns a list may show (ColumnsAvailable); not the header's order (THLProjectsColumnIndex).
enum TqdHLTreeProjectsColumn : std::uint8_t {
    hlpcProjectname,
    hlpcQuickAccess,
    hlpcProjectnumber,
    hlpcProjecttype,
    hlpcState,
    hlpcProgress,
    hlpcProgress_target,
    hlpcPriority,
    hlpcMinutesNeededTotal,
    hlpcMinutesNeededUser,
    hlpcMinutesEstimated,
    hlpcStartDate,
    hlpcEndDate,
    hlpcFlatrate,
    hlpcBillingUnit,
    hlpcPricePerBillingUnit,
    hlpcInCharge,
    hlpcDescription,
    hlpcStorniert,
    hlpcAccountmode,
    hlpcSubprojectOrder,
    hlpcSecurityLevel,
    hlpcEscalationstate,
    hlpcCTIPhoneNumbers,
    hlpcStorniertVon,
    hlpcDateCreated,
    hlpcContactname,
    hlpcMainWorkgroup,
    hlpcPricetable,
    hlpcMinutesLeft,
    hlpcActions,
};
using TqdHLTreeProjectsColumns = THLEnumSet<TqdHLTreeProjectsColumn, 31>;
// The ten user-field columns: bit i - 1 stands for user field i.
using TqdHLTreeProjectsUserdefColumns = THLEnumSet<std::uint8_t, 10>;

enum TqdHLTreeProjectsOptionExt : std::uint8_t {
    hlpoMainprojectsOnly,
    hlpoShowFooter,
    hlpoCanStartStopProject,
    hlpoShowUsers,
    hlpoShowProjectsOfAllusers,
    hlpoShowArchivedProjectsOnly,
    hlpoShowArchivedProjects,
    hlpoShowStornierteProjectsOnly,
    hlpoShowPopupmenuMainfilter,
    hlpoStartStopViaProjectmanager,
    hlpoShowClientsWithoutProjects,
    hlpoShowOnlyProjectsToBeArchived,
    hlpoShowActiveClientsOnly,
    hlpoForceHideChart,
};
using TqdHLTreeProjectsOptionsExt = THLEnumSet<TqdHLTreeProjectsOptionExt, 14>;

enum TqdHLTreeProjectsShowFilter : std::uint8_t {
    hlsfAccountmode,
    hlsfStatus,
    hlsfPriority,
    hlsfProjecttype,
    hlsfLasttimestamp,
};
using TqdHLTreeProjectsShowFilters = THLEnumSet<TqdHLTreeProjectsShowFilter, 5>;

enum TqdHLCheckboxMode : std::uint8_t { hlcbmNone, hlcbmProjectManager, hlcbmAssignProjects };

// The header's columns in index order: the index is the one the context menu, the sort order and the preset views
// use.
enum THLProjectsColumnIndex : std::uint8_t {
    vtcProjectname,
    vtcSubprojectOrder,
    vtcDescription,
    vtcProjectnumber,
    vtcProjecttype,
    vtcState,
    vtcQuickAccess,
    vtcPriority,
    vtcInCharge,
    vtcStartDate,
    vtcEndDate,
    vtcFlatrate,
    vtcPricePerBillingUnit,
    vtcBillingUnit,
    vtcProgress_actual,
    vtcProgress_target,
    vtcAccountmode,
    vtcSecurityLevel,
    vtcEscalationstate,
    vtcMinutesNeededUser,
    vtcMinutesNeededTotal,
    vtcMinutesEstimated,
    vtcCTIPhoneNumbers,
    vtcStorniert,
    vtcStorniertVon,
    vtcDateCreated,
    vtcUserdefined1,
    vtcUserdefined10 = vtcUserdefined1 + 9,
    vtcContactname,
    vtcMainworkgroup,
    vtcPricetable,
    vtcMinutesLeft,
    vtcActions,
};
inline constexpr int kHLProjectsColumnCount = vtcActions + 1;

// The project state that stands for "< Alle >" in the status filter, and the one for archived projects.
inline constexpr int kHLProjectStateAll = 10;
inline constexpr int kHLProjectStateArchived = 11;

// What the column chooser answers for a column.
enum THLProjectsColumnOffer : std::uint8_t { hlpcoOffered, hlpcoFixed, hlpcoHidden };

// Whether the list offers a project state: a built-in one (0..6) when the state cache switches it on (every one
// without a cache), a user-defined one (100..109) only when the cache has it switched on.
bool HLProjectsStateOffered(int state);

// What the model asks of its surroundings: the user with rights and modules, and the system switches. The window's
// main fills it from the system settings; tests set it.
struct THLProjectsEnvironment {
    // The acting user with the rights and the module switches; empty: nobody, with no right, and every module on.
    std::shared_ptr<const THLDesktopContext> Context;
    THLDBKind Kind = hldbSQLite;
    bool UseProjectAssignments = true;
    THLWorkgroupMode WorkgroupMode = hlwmOff; // workgroups are active when not off (and the module is on)
    bool PricetablesAllowed = false;
    bool TelephonyActive = false;
    bool ExcelEnabled = true; // the user configuration's Excel use
    // Whether a project state is switched on, for its menus and filter.
    std::function<bool(int state)> ProjectstateActive = HLProjectsStateOffered;
    // The definitions of the ten project user fields, one a line (HLLoadUserDefFieldsProjects).
    std::vector<std::string> UserFields;
};

// The environment of a window's project list acting for the context's user: the context, the price tables where
// the context's module is on and its user may see them, the workgroup mode and project assignments of the
// context's system settings, and the project user fields stored on the context's connection.
THLProjectsEnvironment HLProjectsEnvironmentOf(std::shared_ptr<const THLDesktopContext> context);

class TqdHLTreeProjectsBase {
public:
    // The defaults of construction; Env must be set before, as the available columns follow the rights.
    explicit TqdHLTreeProjectsBase(THLProjectsEnvironment env = {});

    THLProjectsEnvironment Env;

    // --- options, grouping, columns ----------------------------------------------------------------------------
    TqdHLTreeProjectsOptionsExt OptionsExt() const { return fOptionsExt; }
    // Drops hlpoShowUsers when project assignments are not used.
    void SetOptionsExt(TqdHLTreeProjectsOptionsExt value);
    TqdHLTreeProjectsGroupBy GroupBy() const { return fGroupBy; }
    // Refuses hlgbprUser without project assignments (the old value stays); a value above the last is the last.
    void SetGroupBy(int value);
    TqdHLTreeProjectsColumns ColumnsAvailable() const { return fColumnsAvailable; }
    // Drops the quick-access and the user's minutes without project assignments.
    void SetColumnsAvailable(TqdHLTreeProjectsColumns value);
    TqdHLTreeProjectsUserdefColumns ColumnsAvailableUserdefs = TqdHLTreeProjectsUserdefColumns::FromBits(0x3FF);
    TqdHLDisplayMode Displaymode = hldmprDefault;
    TqdHLTreeProjectsShowFilters ShowFilters = TqdHLTreeProjectsShowFilters::FromBits(0x1F);
    TqdHLCheckboxMode CheckboxMode = hlcbmNone;
    THLChartMode ChartMode = hlcmShowTimes;
    bool ChartShowLegend = true, ChartShow3D = true;
    bool DropAllowedExternal = true, DropAllowedInternal = true;
    bool CanEditMasterUser = true, CanEditMasterClient = true, CanEditMasterProject = true;

    // --- the base's state the query reads (the list core holds it in a window) ---------------------------------
    int LimitRecordCount = 0;
    TqdHLVisibilityMode Visibilitymode = hlvmAll;
    int SortColumn = vtcProjectname; // -1: none
    int SortDirection = 0;           // 0 ascending, 1 descending
    // The header columns shown (index THLProjectsColumnIndex); the contact and workgroup result columns follow them.
    std::vector<bool> ColumnVisible = std::vector<bool>(kHLProjectsColumnCount, false);

    // --- filters and master context ------------------------------------------------------------------------------
    std::string MasterClient_Nr, MasterParentProject_Nr, MasterWorkgroup_Nr;
    const std::string& MasterUser_Nr() const { return fMasterUser_Nr; }
    void SetMasterUser_Nr(const std::string& value) { fMasterUser_Nr = value; }
    std::string FilterProjectType_Nr, FilterText, FilterSQL;
    TqdHLFilterTeam FilterTeam = hlftAll;
    TFilterProjectStates FilterStatus;
    THLPriorities FilterPriority;
    TFilterAccountmodes FilterAccountMode = hlfamAll;
    TqdHLFilterLastTimestampAfter FilterLastTimestampAfter = hlftsAll;
    TDateTime FilterLastTimestampAfterDateFrom = 0, FilterLastTimestampAfterDateTill = 0;
    TDateTime FilterDateNoTimestampAfter = 0;
    TqdHLTreeProjectsSearchfield FilterSearchField = hlsfprProjectname;
    int FilterUserField = 0;

    // --- header --------------------------------------------------------------------------------------------------
    // The 41 columns in index order with their captions, widths and initial visibility.
    void DeclareColumns(THLTreeColumns& columns, int dpi = 96) const;
    // The caption of user field i (1 to 10) and whether it is shown: "Benutzerdefiniert <i>" without a definition;
    // a definition beginning with an underscore hides the field.
    std::string UserFieldCaption(int i, bool* visible = nullptr) const;
    // The column chooser's answer for the header column (of the caption given).
    THLProjectsColumnOffer ColumnOffer(int column) const;
    THLProjectsColumnOffer ColumnOffer(int column, const std::string& caption) const;
    // The members of the project (or its user) a header column shows; the columns that show money are seen only
    // with "Preise sichtbar".
    static THLShownMembers ColumnShows(int column);
    // Whether the user may see the header column at all (his rights, the modules, the list's options).
    bool ColumnMayShow(int column) const;
    // Switching the column on needs a new read (in charge, contact, main workgroup: their values are read only
    // while shown).
    static bool ColumnNeedsRead(int column);

    // --- user parameters -------------------------------------------------------------------------------------
    // The list's keys of the section (the list core reads its own before).
    void ReadUserparams(const TqdMemIniFile& store, const std::string& section);
    void WriteUserparams(TqdMemIniFile& store, const std::string& section) const;
    // Takes the columns the user may not see out of ColumnsAvailable.
    void FitColumnsToRights();
    // The five preset views stored one after the other through the core's view storing, once: only with
    // hlopCreatePresetConfigs and while the user has no saved view. The working state is reset afterwards. The
    // number of views created. The list's own keys of each view go to the store (the core's parameter store).
    int CreatePresetConfigs(TqdHLListCore& core, TqdMemIniFile& store);
    // Takes the core's header state (visible columns, sorting) and visibility mode for the next query.
    void TakeCoreState(const TqdHLListCore& core);

    // "FilterStatus" as stored: bits 0-5 the states 0-5, bit 6 archived, bit 7 state 6, bits 8-17 the user states.
    static std::int64_t EncodeFilterStatus(const TFilterProjectStates& states);
    static TFilterProjectStates DecodeFilterStatus(std::int64_t bits);

    // --- query -----------------------------------------------------------------------------------------------
    // The list query; with a project number the query of that one project. With hlpoShowStornierteProjectsOnly
    // the master user is cleared first.
    THLListSQL BuildSQL(const std::string& guid_nr = std::string());
    std::string GetSQLSortOrder() const;
    // The active clients offered without a listed project (hlpoShowClientsWithoutProjects): with the right to see
    // clients without projects those where the user (anyone with hlpoShowProjectsOfAllusers) has no assignment, on
    // SQLite every one; without it the clients the user created; and the workgroup condition of clients.
    THLListSQL BuildClientsWithoutProjectsSQL() const;
    // One row per project and assigned user (else one per project).
    bool AssignmentForm() const;
    // The master user names a user (neither empty nor the empty identifier).
    bool MasterUserSet() const;

    // --- environment -----------------------------------------------------------------------------------------
    bool HasRight(const std::string& right) const;
    bool ModuleActive(const char* module) const;
    bool WorkgroupsActive() const;
    const THLUserContext& User() const;

private:
    std::string fMasterUser_Nr;
    TqdHLTreeProjectsOptionsExt fOptionsExt;
    TqdHLTreeProjectsGroupBy fGroupBy = hlgbprNone;
    TqdHLTreeProjectsColumns fColumnsAvailable;
};

} // namespace hl
