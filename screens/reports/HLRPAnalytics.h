#pragma once
// The project analytics list ("Gewinn/Verlust") without widgets: its settings, user parameters and columns, the
// read of both queries into the rows (HLRPAnalyticsRows.h), the cell texts, the node order, its commands and
// menus, the pie chart of its rows and the dataset of its print and export. The list core
// (ui/lists/HLFuncsTreeList.h) keeps the header, the views and the visibility; the window is in
// widgets/.
#include "core/HLEvent.h"
#include "core/qdFuncsMemIni.h"
#include "data/HLFuncsDBCoreMemTable.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "model/HLItemChanged.h"
#include "model/HLObjectFieldsShown.h"
#include "reporting/charts/HLChartData.h"
#include "screens/reports/HLRPAnalyticsRows.h"
#include "screens/reports/HLRPListMenus.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hl {

class THLADConnection;
class THLExportOptions;

enum TqdHLTreeReportingAnalysisColumn : std::uint8_t {
    hlrpaReportitemname,
    hlrpaMinutesNeeded,
    hlrpaMinutesEstimated,
    hlrpaTotalPriceEstimated,
    hlrpaTotalPriceFlatrate,
    hlrpaTotalPriceProjectItems,
    hlrpaTotalPriceProfit,
    hlrpaTotalIntern,
    hlrpaTotalExtern,
    hlrpaProgress,
    hlrpaProfitPercentage,
};
using TqdHLTreeReportingAnalysisColumns = THLEnumSet<TqdHLTreeReportingAnalysisColumn, 11>;

enum TqdHLTreeReportingAnalysisOptionExt : std::uint8_t {
    hloerpaShowFooter,
    hloerpaOptionShowClientNumbers,
    hloerpaOptionShowProjectNumbers,
    hloerpaOptionDisplayTimesDecimal,
    hloerpaOptionUseEstimateOfTask,
    hloerpaShowFilterStatus,
    hloerpaShowFilterProjecttype,
    hloerpaShowFilterCurrency,
    hloerpaShowFilterAccountMode,
    hloerpaShowDateFilterUserdefined,
    hloerpaShowFilterDate,
    hloerpaShowFilterTimestampState,
    hloerpaShowArchivedProjectsOnly,
    hloerpaShowFilterBookingArchive,
    hloerpaShowColorsGroupBy,
    hloerpaShowColorsSumBy,
};
using TqdHLTreeReportingAnalysisOptionsExt = THLEnumSet<TqdHLTreeReportingAnalysisOptionExt, 16>;

// The tree columns, in header order at creation.
enum THLAnalyticsColumnIndex : int {
    acName,
    acProfitPercentage,
    acProfit,
    acFlatrate,
    acExtern,
    acPriceEstimated,
    acProjectItems,
    acIntern,
    acMinutesNeeded,
    acMinutesEstimated,
    acProgress,
};

// The command numbers (the tags of buttons and menu items).
enum TqdHLTreeReportingAnalysisPopupmenuCommand : int {
    pmcrpaNewTimestamp = 0,
    pmcrpaPrint = 1,
    pmcrpaRefresh = 2,
    pmcrpaCollapseAll = 3,
    pmcrpaExpandAll = 4,
    pmcrpaExportToExcel = 6,
    pmcrpaShowChartOpenPopupMenu = 7,
    pmcrpaShowChartOff = 8,
    pmcrpaShowChartTime = 9,
    pmcrpaShowChartMoney = 10,
    pmcrpaShowChartLegendToogle = 11,
    pmcrpaShowChart3DToogle = 12,
    pmcrpaRoundModeNone = 13,
    pmcrpaRoundModeTimestamp = 14,
    pmcrpaRoundModeToggle = 16,
    pmcrpaOpenClient = 17,
    pmcrpaOpenProject = 18,
    pmcrpaOpenUser = 19,
    pmcrpaGroupByOpenPopupmenu = 20,
    pmcrpaGroupByNone = 21,
    pmcrpaGroupByUserdef = 28,
    pmcrpaOptionsOpenPopupmenu = 29,
    pmcrpaOptionsShowClientNumbersToggle = 30,
    pmcrpaOptionsShowProjectNumbersToggle = 31,
    pmcrpaOptionsDisplayTimesDecimalToggle = 32,
    pmcrpaOptionsSetUseEstimateOfTask = 33,
    pmcrpaOptionsShowColorsGroupBy = 34,
    pmcrpaOptionsShowColorsSumBy = 35,
    pmcrpaSumUpOpenPopupmenu = 36,
    pmcrpaSumUpClient = 37,
    pmcrpaInvoiceClient = 40,
    pmcrpaInvoiceProject = 41,
    pmcrpaFilterDateOpenPopupmenu = 42,
    pmcrpaFilterDateAll = 43,
    pmcrpaFilterDateUserdefined = 54,
    pmcrpaFilterProjectstateOpenPopupmenu = 55,
    pmcrpaFilterProjectstate = 56,
    pmcrpaFilterCurrencyOpenPopupmenu = 57,
    pmcrpaFilterCurrency = 58,
    pmcrpaFilterProjecttypeOpenPopupmenu = 59,
    pmcrpaFilterProjecttype = 60,
    pmcrpaFilterAccountmodeOpenPopupmenu = 61,
    pmcrpaFilterAccountmode = 62,
    pmcrpaFilterTimestampStateOpenPopupmenu = 63,
    pmcrpaFilterTimestampState = 64,
    pmcrpaFilterBookingArchiveOpenPopupmenu = 65,
    pmcrpaFilterBookingArchive = 66,
};

struct THLAnalyticsEnvironment;
// The environment context's module switch (all on without a context).
bool HLAnalyticsModuleActive(const THLAnalyticsEnvironment& env, const char* module);
// The environment context's user setting that offers the export (off without settings).
bool HLAnalyticsUseExcel(const THLAnalyticsEnvironment& env);

// What the list asks of its surroundings: the desktop's context (without one nobody is logged in and holds no
// right); every other member has the desktop's answer unless replaced.
struct THLAnalyticsEnvironment {
    std::shared_ptr<const THLDesktopContext> Context; // the user and rights; empty: nobody, no right
    // "Clients", "ProjectItems", "Pricetables", "BookingArchive": by default the context's switches.
    std::function<bool(const THLAnalyticsEnvironment& env, const char* module)> ModuleActive = HLAnalyticsModuleActive;
    THLDBKind Kind = hldbSQLite;
    // Single workgroup: the archives of the user's main workgroup only. The system settings' mode when unset.
    std::optional<THLWorkgroupMode> WorkgroupMode;
    // The user setting that offers the export; by default the context's user settings.
    std::function<bool(const THLAnalyticsEnvironment& env)> UseExcel = HLAnalyticsUseExcel;
};

class TqdHLTreeReportingAnalytics {
public:
    TqdHLTreeReportingAnalytics();

    THLAnalyticsEnvironment Env;
    THLAnalyticsRowServices Services; // names of activities, price groups, workgroups, user fields

    TqdHLTreeReportingAnalysisColumns ColumnsAvailable;
    TqdHLTreeReportingAnalysisOptionsExt OptionsExt;
    TqdHLTreeReportingAnalysisSumUpMode SumUpMode = hlrpasuProject;
    TqdHLTreeReportingAnalysisGroupBy GroupBy = hlgbrpaMainProject;
    THLRoundTimestampMode RoundMode = rtsmNone;
    THLChartMode ChartMode = hlcmShowTimes;
    TqdHLChartOptions ChartOptions{hlctShowLegend, hlctShow3D};
    // A chart shows the list's values (its window has one); the chart button is enabled only then.
    bool ChartLinked = false;
    // Runs after a date-filter command has set the filter (before the list is read again).
    THLEvent<void()> OnFilterDateChanged;
    int SortDirection = 0, SortColumn = 0;
    bool DisplayDataWithoutMaster = true; // rows also without a master client or project

    // The filters and masters, as the query takes them (SumUpMode, GroupBy and the estimate option are copied in
    // by Query()).
    THLAnalyticsQuery Filter;
    TqdHLTreeFilterDate FilterDate() const { return Filter.FilterDate; }
    // Stores a changed choice and sets the range to it; the same choice again keeps a user-defined range.
    void SetFilterDate(TqdHLTreeFilterDate value);

    bool UseEstimateOfTasks() const { return OptionsExt.Contains(hloerpaOptionUseEstimateOfTask); }
    bool HasRight(const std::string& right) const;
    bool ModuleActive(const char* module) const;
    THLWorkgroupMode WorkgroupMode() const;
    // The system currency (its LCID) of the context's system settings; 0 without settings.
    int SystemCurrency() const;
    bool UseExcel() const;
    const THLUserContext& User() const;
    THLAnalyticsQuery Query() const;
    THLAnalyticsRowSettings RowSettings() const;

    // --- user parameters (after the core's own, in the list's section) ---------------------------------------
    void ReadUserparams(const TqdMemIniFile& store, const std::string& section);
    void WriteUserparams(TqdMemIniFile& store, const std::string& section) const;
    // The members of the entries, projects, users and project items a tree column's sums are made of; the columns
    // that show money are seen only with "Preise sichtbar".
    static THLShownMembers ColumnShows(int column);
    // Takes the columns the user may not see out of ColumnsAvailable.
    void FitColumnsToRights();

    // --- texts -----------------------------------------------------------------------------------------------
    std::string GroupByText() const;
    std::string SumupModeText() const;
    std::string FilterDateText(const THLAnalyticsTotals& totals) const;
    std::string FilterStatusText() const;
    bool HasFilter() const;
};

// The eleven columns in index order, shown by the available columns and rights.
void HLAnalyticsDeclareColumns(const TqdHLTreeReportingAnalytics& list, THLTreeColumns& columns, int dpi = 96);
// The text of a cell; a blank is a text of one space.
std::string HLAnalyticsCellText(const TqdHLTreeReportingAnalytics& list, const TReportItemAnalyticsRec& rec,
                                int column);
// The small text drawn after a cell's text: the number of summed rows after a group's name.
std::string HLAnalyticsStaticText(const TReportItemAnalyticsRec& rec, int column);
void HLAnalyticsFillTexts(const TqdHLTreeReportingAnalytics& list, THLTreeNodes& nodes);
// The order of two rows by a column; the footer always last.
THLNodeCompare HLAnalyticsNodeCompare(const TqdHLTreeReportingAnalytics& list, int direction);

// The menus of the drop-down buttons 7 (chart), 20 (grouping), 29 (options), 36 (sum-up), 42 (date filter), 55
// (project state), 57 (currency), 59 (project type), 61 (account-mode filter), 63 (time-entry state filter) and 65
// (booking archive); the currency, project-type and archive menus read their rows through the connection (null:
// the program's).
THLMenuItems HLAnalyticsMenu(const TqdHLTreeReportingAnalytics& list, int command,
                             THLADConnection* connection = nullptr);
// The focused row's record; null without one.
const TReportItemAnalyticsRec* HLAnalyticsFocused(const TqdHLListCore& core);
// What the new-entry rules ("Nachtrag") read of the list and its focused row.
THLReportListNewFacts HLAnalyticsNewFacts(const TqdHLTreeReportingAnalytics& list, const TqdHLListCore& core);

// The context menu: "Nachtrag", the focused row's client and project, collapse and expand while their buttons are
// not shown, the row's invoice, the grouping and filter menus when the list has no toolbar, the export and the
// print.
THLMenuItems HLAnalyticsContextMenu(const TqdHLTreeReportingAnalytics& list, const TqdHLListCore& core);

// The pie of the summed rows (no grouping) or of the group rows: times in hours or prices on hourly basis,
// values above 0, the small ones merged, the largest pulled out.
THLChartData HLAnalyticsCalcChart(const TqdHLTreeReportingAnalytics& list, const THLTreeNodes& nodes);

// The summed rows as the report and export dataset, in tree order.
void HLAnalyticsBuildReportDataset(const TqdHLTreeReportingAnalytics& list, const THLTreeNodes& nodes,
                                   THLMemTable& dataset);
// Writes the workbook "Gewinn-Verlust" of the summed rows; false without rows or when the options dialog or the
// file dialog is cancelled. fileName: the file proposed (its name cleaned; without a folder in the export folder),
// then the written file.
bool HLAnalyticsExportToExcel(const TqdHLTreeReportingAnalytics& list, const THLTreeNodes& nodes,
                              THLADConnection& connection, std::string& fileName,
                              const std::function<bool(THLExportOptions&)>& showOptions = nullptr);

// Connects the core to the list: columns, both queries, the rows, footer and sums, texts, order, commands.
class THLAnalyticsListBinding : public THLItemChangedReceiver, public IHLListDefinition {
public:
    THLAnalyticsListBinding(TqdHLListCore& core, TqdHLTreeReportingAnalytics& list);
    // The broadcast: a deleted project's rows go; a project item's change reads the whole list, focuses, deletes
    // or reads the item's project again. Nothing unless the list is initialised and visible (IsVisible).
    void ItemChanged(THLItemType itemtype, THLItemChangedState& itemstate, const std::string& guid_nr,
                     const std::string& Data, const THLItemChangedReceiver* SelfControl) override;
    std::function<bool()> IsVisible = [] { return true; };
    // The rows of datasets (sorted as the queries sort them) instead of a read, for fixtures and tests.
    void Fill(THLDataSet& times, THLDataSet* projectItems);
    // Deletes the summed row of that number / every summed row of the project, with the groups left empty, and
    // sums the rest again; true when a row was deleted.
    bool DeleteNodeByNr(const std::string& reportitem_nr);
    bool DeleteNodeByProjectNr(const std::string& project_nr);
    // Reads one project again (after a change of its entries): its rows are replaced by those of the time-entry
    // query of that project, then everything is summed again. The row of the project, null when it has none.
    const THLTreeNode* AddReportItemEntry(const std::string& project_nr);
    THLAnalyticsTotals Totals;
    THLChartData Chart; // refilled after every read and chart command
    THLEvent<void()> OnChartChanged;
    // The new-entry action ("Nachtrag": command 0, its context-menu entry and the Insert key) while enabled: the
    // event of NewEntry decides when assigned, else its add-afterwards dialog with the list's presets. After
    // success the list is read again; the result.
    THLReportListNewEntry NewEntry;
    bool ExecuteActionNew();

    // --- the definition ---------------------------------------------------------------------------------------
    void DeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns) override;
    THLListSQL BuildSQL(const TqdHLListCore& core) override;
    void BeginRows(TqdHLListCore& core) override;
    THLTreeNode* ParentOfRow(TqdHLListCore& core, THLDataSet& row) override;
    void FillNode(TqdHLListCore& core, THLTreeNode& node, THLDataSet& row) override;
    void EndRows(TqdHLListCore& core) override;
    std::optional<THLCellStyle> CellStyle(const TqdHLListCore& core, const THLTreeNode& node,
                                          int column) const override;
    std::optional<std::string> Hint(const TqdHLListCore& core, const THLTreeNode& node, int column) const override;
    int CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const override;
    // The statement's order builds the groups: a new sort order reads again.
    bool SortReads() const override { return true; }
    bool HasFilter() const override { return fList.HasFilter(); }
    std::string FilterTextSimple() const override;
    std::optional<THLMenuItems> ContextMenu(const TqdHLListCore& core, int column) const override;
    bool HasAction(THLListAction action) const override { return action == THLListAction::New; }
    bool ExecuteAction(THLListAction action, const std::string& guid) override;
    bool Print(const std::string& guid, bool preview) override;
    // Whose list it is: the list's environment's context.
    const THLDesktopContext* ListContext() const override { return fList.Env.Context.get(); }

private:
    void Finish();
    void Resum();
    void AddCommands();
    THLAnalyticsRowServices RowServices() const;
    TqdHLListCore& fCore;
    TqdHLTreeReportingAnalytics& fList;
    std::unique_ptr<THLAnalyticsTreeBuilder> fBuilder;
    THLTreeNode fScratch; // the nodes the core adds per query row; the builder's tree is the core's
    THLConnections fEvents;
};

} // namespace hl
