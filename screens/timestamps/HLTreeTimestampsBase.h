#pragma once
// The time-entry list model (TqdHLTreeTimestampsBase) without widgets: the groupings, filters, columns and options
// of a time-entry list, its user parameters, the list query with its sort order (every outside value a bound
// parameter), the filter texts and the grouping's name. The list core (ui/lists/HLFuncsTreeList.h) reads the rows
// with the query; the widgets show them.
#include "core/HLDateTime.h"
#include "core/HLFuncsTimeFormats.h"
#include "core/HLIncludesEnums.h"
#include "core/qdFuncsMemIni.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBKind.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "model/HLObjectFieldsShown.h"
#include "ui/lists/HLFuncsTreeSQL.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hl {

struct THLUserContext;

// Ordinals are stored in user parameters and used as command and column ids: never reorder.
enum TqdHLTreeTimestampsGroupBy : std::uint8_t {
    hlgbtsNone,
    hlgbtsProject,
    hlgbtsParentProject,
    hlgbtsDate,
    hlgbtsWeek,
    hlgbtsMonth,
    hlgbtsYear,
    hlgbtsComment,
    hlgbtsTodo,
    hlgbtsLocation,
    hlgbtsInvoiceitem,
    hlgbtsProjectitem,
    hlgbtsClient,
    hlgbtsActivity,
    hlgbtsPricegroup,
    hlgbtsTimestampState,
    hlgbtsProjecttype,
};
inline constexpr int kHLTimestampsGroupByLast = hlgbtsProjecttype;

enum TqdHLTreeTimestampsFilterStatus : std::uint8_t {
    hlfstsAll,
    hlfstsNotAccountable,
    hlfstsNotAccounted,
    hlfstsAccounted,
};

enum TqdHLTreeTimestampsColumn : std::uint8_t {
    hltsUsername,
    hltsFrom,
    hltsMinutes,
    hltsMinutesPause,
    hltsNachtrag,
    hltsComment,
    hltsProjectname,
    hltsProjectnumber,
    hltsTodoSubject,
    hltsPriceIntern,
    hltsPriceExtern,
    hltsDate,
    hltsTimestampState,
    hltsPricePerUnitExtern,
    hltsBillingUnit,
    hltsLocation,
    hltsActivity,
    hltsPricegroupname,
    hltsPricetablename,
    hltsLastChange,
    hltsActions,
};

enum TqdHLTreeTimestampsOptionExt : std::uint8_t {
    hltsShowFooter,
    hltsShowInvoiceButton,
    hltsShowArchivedProjectsOnly,
    hltsShowDateFilterUserdefined,
    hltsShowDateFilterUserdefinedDialog,
    hltsShowDateOnly,
    hltsMultiline,
    hltsCanStartStopProject,
    hltsStartStopViaProjectmanager,
    hltsShowFilterAccountMode,
    hltsShowFilterBookingArchive,
    hltsShowFilterDate,
    hltsOptionShowClientNumbers,
    hltsOptionShowProjectNumbers,
    hltsOptionDisplayTimesDecimal,
    hltsShowOptionsButton,
    hltsShowFilterProjecttype,
    hltsOptionShowPersNumbers,
    hltsOptionShowCalendar,
};

// The master filters a list may ignore.
enum TqdHLTreeIgnoreMasterItem : std::uint8_t { hlimClient, hlimProject };

using TqdHLTreeTimestampsColumns = THLEnumSet<TqdHLTreeTimestampsColumn, 21>;
using TqdHLTreeTimestampsOptionsExt = THLEnumSet<TqdHLTreeTimestampsOptionExt, 19>;
using TqdHLTreeIgnoreMaster = THLEnumSet<TqdHLTreeIgnoreMasterItem, 2>;

// What the model asks of its surroundings; every member has the desktop's answer when left empty.
struct THLTimestampsEnvironment {
    // The user with the rights and the module switches ("Todos", "Pricetables", "ProjectItems", ...); empty:
    // nobody, with no right, and every module on.
    std::shared_ptr<const THLDesktopContext> Context;
    bool ReducedData = false;    // the reduced-data switch
    THLDBKind Kind = hldbSQLite; // the kind the query is written for
    int MaxFilterProjects = 0;   // "General" / "maxfilterprojects"
};

class TqdHLTreeTimestampsBase {
public:
    TqdHLTreeTimestampsBase();

    THLTimestampsEnvironment Env;

    // --- grouping, columns, options --------------------------------------------------------------------------
    TqdHLTreeTimestampsGroupBy GroupBy = hlgbtsNone;
    bool GroupByUser = true;
    TqdHLTreeTimestampsColumns ColumnsAvailable;
    TqdHLTreeTimestampsOptionsExt OptionsExt;
    THLRoundTimestampMode RoundMode = rtsmNone;
    bool MarkFullEntry = false;
    int ChartMode = 2;
    bool ChartShowLegend = true, ChartShow3D = true;
    int LimitRecordCount = 0;
    int SortDirection = 0; // of the header: 0 ascending, 1 descending
    TqdHLVisibilityMode Visibilitymode = hlvmAll;
    TqdHLTreeIgnoreMaster IgnoreMaster;
    bool IsReading = false;

    // --- filters ---------------------------------------------------------------------------------------------
    std::string FilterProjectname, FilterText, FilterUser_Nr, FilterProjectitem_Nr, FilterProjecttype_Nr,
        FilterInvoice_Nr, FilterBookingArchive_Nr, FilterProjectsSQL;
    TDateTime FilterDateFrom = 0, FilterDateTill = 0;
    TqdHLTreeTimestampsFilterStatus FilterStatus = hlfstsAll;
    TFilterAccountmodes FilterAccountMode = hlfamAll;
    TFilterBookingArchive FilterBookingArchive = hlfbaAll;
    std::vector<std::string> FilterProjectGUIDS;
    bool FilterShowAllProjects = false;
    std::string MasterClient_Nr, MasterParent_Project_Nr, MasterProject_Nr, MasterWorkgroup_Nr, MasterTodo_Nr;

    TqdHLTreeFilterDate FilterDate() const { return fFilterDate; }
    // Stores the choice and sets the range to it (0 and 0 for all; user-defined keeps the range).
    void SetFilterDate(TqdHLTreeFilterDate value);

    // GroupByUser, and no user filter or one naming at least two users.
    bool CanGroupByUser() const;
    bool HasFilter() const;
    // Clears the filters except the booking archive, the masters and the project list.
    bool ResetFilter();
    bool ReadOnly(bool baseReadOnly) const { return baseReadOnly || OptionsExt.Contains(hltsShowArchivedProjectsOnly); }

    // --- query -----------------------------------------------------------------------------------------------
    // The list query; with a times_nr the query of that one entry. Recomputes the standard date ranges first.
    THLListSQL BuildSQL(const std::string& times_nr = std::string());
    std::string GetSQLSortOrder() const;

    // --- user parameters -------------------------------------------------------------------------------------
    // The keys of the list's section (the base's own are read by the list core before).
    void ReadUserparams(const TqdMemIniFile& store, const std::string& section);
    void WriteUserparams(TqdMemIniFile& store, const std::string& section) const;
    // Takes the columns the user may not see out of ColumnsAvailable.
    void FitColumnsToRights();
    // The members of the entry (or its project or user) a header column shows; the columns that show money are
    // seen only with "Preise sichtbar".
    static THLShownMembers ColumnShows(int column);
    // Whether the user may see the header column at all (his rights, the modules, the list's options).
    bool ColumnMayShow(int column) const;

    // --- texts -----------------------------------------------------------------------------------------------
    std::string FilterStatusText() const;
    std::string FilterDateText() const;
    std::string FilterAccountmodeText() const;
    std::string FilterTextSimple() const;
    // The grouping's name; with a user level "Bearbeiter" and "/" with that name.
    std::string GroupByText() const;

    bool HasRight(const std::string& right) const;
    bool ModuleActive(const char* module) const;
    const THLUserContext& User() const;

private:
    TqdHLTreeFilterDate fFilterDate = hlfdDateThisMonth;
};

// The valid GUIDs of a ";"-separated list, in their order.
std::vector<std::string> HLTimestampsGuidList(const std::string& list);

} // namespace hl
