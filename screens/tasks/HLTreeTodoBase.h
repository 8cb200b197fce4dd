#pragma once
// The task list model (TqdHLTreeTodo) without widgets: the enumerations of the list, its columns and preset views,
// the filter state with the list query and its sort order (every typed or picked value a bound parameter), the
// filter texts, the defaults of a new task and the list's user parameters. The list core reads the rows with the
// query; the widgets show them.
#include "core/HLDateTime.h"
#include "core/HLIncludesEnums.h"
#include "core/qdFuncsMemIni.h"
#include "data/HLFuncsDBKind.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "ui/lists/HLFuncsTreeSQL.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hl {

struct THLUserContext;
struct TTodoRec;

// Ordinals are stored in user parameters and used as menu tags: never reorder.
enum TqdHLTreeTodoFilterState : std::uint8_t {
    hlfstdAll,
    hlfstdDone,
    hlfstdOpen,
    hlfstdDueToday,
    hlfstdUnread,
    hlfstdStarted,
    hlfstdDoneThisWeek,
    hlfstdDoneYesterday,
    hlfstdDoneToday,
    hlfstdDone7Days,
    hlfstdDueThisWeek,
    hlfstdDueTomorow,
    hlfstdDue7Days,
    hlfstdToBeDoneToday,
    hlfstdToBeDoneThisWeek,
    hlfstdToBeDoneTomorow,
    hlfstdToBeDone7Days,
    hlfstdCreatedToday,
    hlfstdCreatedThisWeek,
    hlfstdCreatedLast7Days,
    hlfstdTesting,
    hlfstdTestOk,
    hlfstdTestFailed,
    hlfstdProblem,
    hlfstdReady,
};
inline constexpr int kHLTodoFilterStateLast = hlfstdReady;

enum TqdHLTreeTodoGroupBy : std::uint8_t {
    hlgbtdNone,
    hlgbtdUser,
    hlgbtdProject,
    hlgbtdClient,
    hlgbtdDateCreated,
    hlgbtdDateStart,
    hlgbtdDateDue,
    hlgbtdDateDone,
    hlgbtdPriority,
    hlgbtdCreator,
    hlgbtdTaskstate,
    hlgbtdCategory,
    hlgbtdTodoGroup,
    hlgbtdTaskstateComment,
    hlgbtdUserdef1,
    hlgbtdUserdef2,
    hlgbtdUserdef3,
    hlgbtdUserdef4,
    hlgbtdUserdef5,
};
inline constexpr int kHLTodoGroupByLast = hlgbtdUserdef5;

enum TqdHLTreeTodoFilterDatefield : std::uint8_t { hlfdfCreated, hlfdfStarts, hlfdfDue, hlfdfDone, hlfdfModified };

enum TqdHLTreeTodoFindTextIgnoreFilter : std::uint8_t { hligfDate, hligfTaskstate, hligfCategory, hligfPriority };

enum TqdHLTreeTodoOptionExt : std::uint8_t {
    hloeDisableProjectStart,
    hloeDisableTodoStart,
    hloeShowArchivedProjectsOnly,
    hloeMultiLine,
    hloeShowTemplatesOnly,
    hloeUseNewFromTemplate,
};

enum TqdHLTreeTodoSearchfield : std::uint8_t { hltdsfSubject, hltdsfNumber, hltdsfText, hltdsfTaskstateComment };

// The availability bits of the columns (not the order of the header columns, see HLTodoColumns).
enum TqdHLTreeTodoColumn : std::uint8_t {
    hltcCategory,
    hltcTodoNumber,
    hltcDoneDate,
    hltcDueDate,
    hltcStartDate,
    hltcDate,
    hltcUser,
    hltcCreator,
    hltcTaskstate,
    hltcTaskstateComment,
    hltcProgress,
    hltcPriority,
    hltcSubject,
    hltcMinutesEstimated,
    hltcMinutesNeeded,
    hltcText,
    hltcProjectname,
    hltcTodoGroup,
    hltcLastChange,
    hltcMinutesLeft,
    hltcNoteCount,
    hltcAttachmentCount,
    hltcUserDefined1,
    hltcUserDefined2,
    hltcUserDefined3,
    hltcUserDefined4,
    hltcUserDefined5,
    hltcTextformat,
    hltcActions,
};

enum ThlFilterTaskPool : std::uint8_t { hlftpOff, hlftpOnly, hlftpMixed };

enum TqdHLTreeTodoIgnoreMasterItem : std::uint8_t { hltimClient, hltimProject, hltimUser };

using TqdHLTreeTodoFindTextIgnoreFilters = THLEnumSet<TqdHLTreeTodoFindTextIgnoreFilter, 4>;
using TqdHLTreeTodoOptionsExt = THLEnumSet<TqdHLTreeTodoOptionExt, 6>;
using TqdHLTreeTodoSearchfields = THLEnumSet<TqdHLTreeTodoSearchfield, 4>;
using TqdHLTreeTodoColumns = THLEnumSet<TqdHLTreeTodoColumn, 29>;
using TqdHLTreeTodoIgnoreMaster = THLEnumSet<TqdHLTreeTodoIgnoreMasterItem, 3>;

// The header column indices that the sort order and the preset views name.
enum THLTodoColumnIndex : std::uint8_t {
    vtcCategory,
    vtcTodoNumber,
    vtcDateDone,
    vtcDateDue,
    vtcDateStart,
    vtcDateCreated,
    vtcUser,
    vtcCreator,
    vtcTaskstate,
    vtcTaskstateComment,
    vtcProgress,
    vtcPriority,
    vtcSubject,
    vtcMinutesEstimated,
    vtcMinutesNeeded,
    vtcMinutesLeft,
    vtcText,
    vtcProject,
    vtcTodoGroup,
    vtcLastChange,
    vtcNoteCount,
    vtcAttachmentCount,
    vtcUserdefined1,
    vtcUserdefined2,
    vtcUserdefined3,
    vtcUserdefined4,
    vtcUserdefined5,
    vtcTextformat,
    vtcActions,
};
inline constexpr int kHLTodoColumnCount = 29;

enum THLTodoColumnAlign : std::uint8_t { hltcaLeft, hltcaRight, hltcaCenter };

// One header column in creation order: caption, widths at 96 dpi (0 = no bound), the availability bit, the
// header image (-1 none) and the right it needs besides the bit (null: none).
struct THLTodoColumnDef {
    THLTodoColumnIndex Index;
    const char* Caption; // empty for the user fields: the caption of their definition
    int Width, MinWidth, MaxWidth;
    TqdHLTreeTodoColumn Bit;
    int Image;
    THLTodoColumnAlign Align;
    const char* Right;
    bool Focusable;
};
const std::array<THLTodoColumnDef, kHLTodoColumnCount>& HLTodoColumns();
// The header's display order: the columns in creation order with the start/stop column moved to position 12.
std::vector<THLTodoColumnIndex> HLTodoColumnDisplayOrder();

// A preset view of a new user: name, columns, filter state, grouping (none: unchanged), priorities, sort and
// auto-size column and direction (0 ascending, 1 descending).
struct THLTodoPresetView {
    std::string Name;
    TqdHLTreeTodoColumns Columns;
    TqdHLTreeTodoFilterState FilterState;
    bool SetsGroupBy;
    TqdHLTreeTodoGroupBy GroupBy;
    THLPriorities Priorities;
    int SortColumn, AutoSizeColumn, SortDirection;
};
// The six preset views in their order; without the creator column under user anonymisation.
std::vector<THLTodoPresetView> HLTodoPresetViews(bool anonymised);

// What the model asks of its surroundings; every member has the desktop's answer when left empty.
struct THLTodoEnvironment {
    // The user with the rights, the module switches and the clock; empty: nobody, with no right.
    std::shared_ptr<const THLDesktopContext> Context;
    THLDBKind Kind = hldbSQLite;              // the kind the query is written for
    int MaxFilterProjects = 0;                // "General" / "maxfilterprojects"
    bool Anonymised = false;                  // user anonymisation
    bool UserFieldsDefined = false;           // the task user-field definitions are not empty
    std::string DefaultCategory_Nr;           // the user's "TodoDefaultCategory_Nr"
    THLWorkgroupMode WorkgroupMode = hlwmOff; // of the system settings; workgroups count with the module on
};

class TqdHLTreeTodoBase {
public:
    TqdHLTreeTodoBase();

    THLTodoEnvironment Env;
    // Adds the start/stop column when the user may start tasks (after Env is set).
    void InitColumnsAvailable();

    // --- kind of list, grouping, columns, options ------------------------------------------------------------
    bool nt = true; // false in the task template list
    TqdHLTreeTodoGroupBy GroupBy = hlgbtdNone;
    bool GroupByCategory = false;
    TqdHLTreeTodoColumns ColumnsAvailable;
    TqdHLTreeTodoOptionsExt OptionsExt{hloeMultiLine};
    bool ShowPreviewHint = false;
    bool HasPreviewControl = false;
    bool TextColumnVisible = false;
    int ChartMode = 2;
    bool ChartShowLegend = true, ChartShow3D = true;
    int LimitRecordCount = 0;
    int SortColumn = -1;   // header index; -1 none
    int SortDirection = 0; // 0 ascending, 1 descending
    TqdHLVisibilityMode Visibilitymode = hlvmAll;
    TqdHLTreeTodoIgnoreMaster IgnoreMaster;

    // --- filters ---------------------------------------------------------------------------------------------
    std::string FilterText;
    TqdHLTreeTodoSearchfields Searchfields{hltdsfSubject, hltdsfNumber, hltdsfText, hltdsfTaskstateComment};
    TqdHLTreeTodoFindTextIgnoreFilters FilterIgnore{hligfCategory, hligfPriority};
    std::string FilterCategory_Nr, FilterTodoGroup_Nr, FilterUser_Nr, FilterWorkgroup_Nr, FilterProjectsSQL;
    THLPriorities FilterPriority;
    TFilterTaskStates FilterStatus;
    TqdHLTreeTodoFilterState FilterState = hlfstdOpen;
    TDateTime FilterDateCreatedFrom = 0, FilterDateCreatedTill = 0, FilterDateDueFrom = 0, FilterDateDueTill = 0,
              FilterDateStartFrom = 0, FilterDateStartTill = 0, FilterDateDoneFrom = 0, FilterDateDoneTill = 0;
    TqdHLTreeTodoFilterDatefield FilterDatefield = hlfdfCreated;
    TDateTime FilterDateFrom = 0, FilterDateTill = 0;
    std::vector<std::string> FilterProjectGUIDS;
    bool FilterShowAllProjects = false;
    ThlFilterTaskPool FilterTaskPool = hlftpOff;
    std::string MasterClient_Nr, MasterProject_Nr, MasterParentProject_Nr;

    bool FilterTaskPoolOnly() const { return FilterTaskPool != hlftpOff; }
    bool HasFilter() const;

    // --- query -----------------------------------------------------------------------------------------------
    // The list query; with a todo_nr the query of that one task.
    THLListSQL BuildSQL(const std::string& todo_nr = std::string()) const;
    std::string GetSQLSortOrder() const;

    // --- texts -----------------------------------------------------------------------------------------------
    std::string FilterStatusText() const;
    std::string FilterTaskstateText() const;
    std::string FilterPriorityText() const;
    // The short filter text; the category names are the caller's (they come from the database).
    std::string FilterTextSimple(const std::string& categoryText = std::string()) const;
    // The filter text of an HTML label: grouping, filter state, task states, priorities, pool or search text, each
    // part in a small coloured FONT element.
    std::string FilterTextHtml() const;
    // The grouping's name for the grouping button (user fields by their captions), without ampersands.
    std::string GroupByCaption(const std::function<std::string(int field)>& userFieldCaption = nullptr) const;

    // --- new tasks -------------------------------------------------------------------------------------------
    // The defaults of a new task from the filter and the focused row (null: none) with its parent row (null:
    // none or the root).
    struct TNewTodoDefaults {
        std::string Client_Nr, Project_Nr, User_Nr, Todocategory_Nr, Todogroup_Nr;
        THLPriority Priority = hlpriNormal;
    };
    TNewTodoDefaults GetFilterBeforeAdd(const TTodoRec* focused, const TTodoRec* parent) const;

    // --- user parameters -------------------------------------------------------------------------------------
    // The keys of the list's section (the base's own are read by the list core before).
    void ReadUserparams(const TqdMemIniFile& store, const std::string& section);
    void WriteUserparams(TqdMemIniFile& store, const std::string& section) const;
    // Takes the columns the user may not see out of ColumnsAvailable.
    void FitColumnsToRights();

    bool HasRight(const std::string& right) const;
    bool ModuleActive(const char* module) const;
    const THLUserContext& User() const;
    TDateTime Now() const;
};

// The status command of a task state and back (the menu's command numbers: 102 + the built-in state, the
// user-defined states 100-104 at 114-118; any other state "not started").
int HLTodoTaskstateToCommand(int state);
int HLTodoCommandToTaskstate(int command);

// The "FilterStatus" user-parameter bits: 0-11 the built-in states, 12-16 the user-defined states 100-104.
std::int64_t HLTodoStatusFilterToBits(const TFilterTaskStates& states);
TFilterTaskStates HLTodoStatusFilterFromBits(std::int64_t bits);

} // namespace hl
