#pragma once
// The commands of the daily totals list: their numbers, the commands the toolbar offers, the enabled and visible
// rules over the facts of the list (rights, settings, options, the focused row and the counters), the captions of
// the grouping and view buttons, and the period rules of next, previous, view mode and recalculation. Pure.
#include "data/HLConfigTypes.h"
#include "screens/worktime/HLWTDayTotalsList.h"

#include <bitset>
#include <string>
#include <vector>

namespace hl {

enum TqdWTTreeWorktimeTotalsPopupmenuCommand : std::uint8_t {
    pmcwttNew,
    pmcwttNewBreak,
    pmcwttEdit,
    pmcwttDelete,
    pmcwttPrint,
    pmcwttRefresh,
    pmcwttCollapseAll,
    pmcwttExpandAll,
    pmcwttExportToExcel,
    pmcwttImportProjecttimes,
    pmcwttOpenUser,
    pmcwttRecalcYear,
    pmcwttRecalcMonth,
    pmcwttRecalcWeek,
    pmcwttRecalcDay,
    pmcwttSetAbsencetypeOpenPopupmenu,
    pmcwttSetAbsencetype,
    pmcwttViewModeOpenPopupmenu,
    pmcwttSetViewmode,
    pmcwttSetIgnoreError,
    pmcwttClearIgnoreError,
    pmcwttFillEmptyDays,
    pmcwttConfirmTimes,
    pmcwttApproveTimes,
    pmcwttAccountTimes,
    pmcwttRejectTimes,
    pmcwttDeleteMonthEndClosing,
    pmcwttDeleteConfirmation,
    pmcwttDeleteApprovement,
    pmcwttTimestampFinish,
    pmcwttTimestampAddComes,
    pmcwttTimestampAddLeaves,
    pmcwttWriteFixedBreaksToDatabase,
    pmcwttFilterStatusOpenPopupmenu,
    pmcwttFilterStatusShowAll,
    pmcwttFilterStatusShowWarnings,
    pmcwttFilterStatusShowErrors,
    pmcwttFilterStatusShowHints,
    pmcwttFilterStatusShowHintsWarningsErrors,
    pmcwttOptionsOpenPopupmenu,
    pmcwttOptionsColorizeWarnings,
    pmcwttOptionsColorizeErrors,
    pmcwttOptionsFilterBySupervisor,
    pmcwttOptionsFilterDontShowAccounted,
    pmcwttOptionsFilterOnlyShowAccounted,
    pmcwttOptionsDisplayTimesDecimalToggle,
    pmcwttDateNext,
    pmcwttDatePrevious,
    pmcwttGotoToday,
    pmcwttGroupByOpenPopupmenu,
    pmcwttGroupByNone,
    pmcwttGroupByUser,
    pmcwttGroupByMonth,
    pmcwttGroupByWeek,
    pmcwttGroupByYear,
    pmcwttGroupByMonthtotalRequest,
    pmcwttGroupByWorkgroup,
    pmcwttFilterDateOpenPopupmenu,
    pmcwttFilterDateAll,
    pmcwttFilterDateToday,
    pmcwttFilterDateYesterday,
    pmcwttFilterDateThisWeek,
    pmcwttFilterDateLastWeek,
    pmcwttFilterDateThisMonth,
    pmcwttFilterDateLastMonth,
    pmcwttFilterDateThisYear,
    pmcwttFilterDateLastYear,
    pmcwttFilterDateUserdefined,
    pmcwttCommandCount
};
using TqdWTTreeWorktimeTotalsPopupmenuCommands = std::bitset<72>;

// The built-in absence types the rules name.
namespace wtabsencetypes {
inline constexpr const char* U = "{3BA9E55A-04F6-41FC-9304-6EFBD6362904}";
inline constexpr const char* UHalf = "{811B6F7B-0F61-46D5-BD37-0757B074158D}";
inline constexpr const char* K = "{D90A7B19-FD16-4941-8288-0D52EA1CA149}";
inline constexpr const char* F = "{66E368F4-416A-4996-86DA-DBF5831E71AB}";
inline constexpr const char* FHalf = "{4B0A2B1A-C8D6-400B-940B-C419263D641D}";
inline constexpr const char* KUG = "{2DB225FD-085E-4839-9209-EC6F66BFAEDE}";
inline constexpr const char* KUGHalf = "{A6626150-876C-4C11-A0E4-CE743861738C}";
} // namespace wtabsencetypes

// Everything the rules look at.
struct THLWTDayTotalsFacts {
    const THLUserContext* User = nullptr;
    bool ReadOnly = false, Enabled = true;
    bool DisabledNew = false, DisabledEdit = false, DisabledDelete = false, DisabledPrint = false,
         DisabledExport = false, ShowButtonRefresh = false, ExcelInUse = true, Developer = false;
    TqdWTTreeWorktimeTotalsOptionsExt Options = kWTDayTotalsDefaultOptions;
    TqdWTTreeWorktimeTotalsViewMode ViewMode = wtvmMonth;
    TDateTime FilterDateFrom = 0, FilterDateTill = 0, Today = 0;
    std::string MasterUser_Nr;
    // The system settings of the month closing.
    bool Workflow = false, ConfirmRequired = false, ApproveRequired = false, OwnClosing = false;
    TWTMonthEndClosingMode ClosingMode = wtmecmOff;
    // The focused row (null: none), the selected day rows, the state of the tree.
    const TWorktimetotalRec* Focused = nullptr;
    int SelectedDays = 0, DayRows = 0, NodeCount = 0;
    bool ReadOnce = false, AnyExpanded = false, TopLevelHasChildren = false;
    bool FocusedFixBreak = false; // the focused row's user works with fixed breaks on that day
    // The counters of the list.
    int ToConfirm = 0, ToApprove = 0, ToAccount = 0;
};

bool HLWTDayTotalsCheckEnabled(int command, const THLWTDayTotalsFacts& facts);
// Without the toolbar's own configuration (the caller adds it for buttons).
bool HLWTDayTotalsCheckVisible(int command, const THLWTDayTotalsFacts& facts);

// The commands the toolbar offers.
TqdWTTreeWorktimeTotalsPopupmenuCommands HLWTDayTotalsAvailableCommands(const THLWTDayTotalsFacts& facts,
                                                                        bool ownWeekUsesFixedBreaks);

// "Mitarbeiter", "Woche", "Monat", "Jahr", "Monatsabschluss", "Arbeitsgruppe"; empty without grouping.
std::string HLWTDayTotalsGroupByText(TqdWTTreeWorktimeTotalsGroupBy effective);
// "Woche", "Monat", "Jahr"; empty for all.
std::string HLWTDayTotalsViewModeButtonText(TqdWTTreeWorktimeTotalsViewMode mode);
// "Alles", "KW 12/2026", "März 2026", "2026".
std::string HLWTDayTotalsViewModeText(const THLWTDayTotalsFilter& filter);
// The captions of the grouping, view, next and previous buttons.
struct THLWTDayTotalsButtonTexts {
    std::string GroupBy, ViewMode, Next, Previous;
    int GroupByImage = 65, FilterStatusImage = 35, FilterDateImage = 16;
};
THLWTDayTotalsButtonTexts HLWTDayTotalsButtonTexts(const THLWTDayTotalsFilter& filter);

// The next (step 1) or previous (step -1) period of the week, month or year view.
void HLWTDayTotalsStepPeriod(THLWTDayTotalsFilter& filter, int step);
// The view mode of the data text "0" to "3": the period follows the shown from date; without the grouping menu the
// grouping follows the view.
void HLWTDayTotalsSetViewMode(THLWTDayTotalsFilter& filter, int mode);
// The days a recalculation command (11 year, 12 month, 13 week, 14 day) computes for a day: the year stops at
// today.
std::vector<TDateTime> HLWTDayTotalsRecalcDays(int command, TDateTime day, TDateTime today);
// The caption suffix " (3 Mitarbeiter)" of the recalculations for several users; empty for one.
std::string HLWTDayTotalsRecalcSuffix(const std::string& masterUser_Nr, bool mayEditDayTotals);

} // namespace hl
