#pragma once
// The sums list ("Summen") without widgets: the time entries of its filters summed up per row by one of 16 sum-up
// modes, grouped by one of 23 groupings, priced entry by entry, with group, footer and list totals and each row's
// share of the list's minutes. The list core (ui/lists/HLFuncsTreeList.h) reads the query; the binding below turns
// every row into tree content; the generic list widget shows it. The model also works without any window, as the
// invoice lists use it to collect the times not yet invoiced.
//
// Main thread only.
#include "core/HLEvent.h"
#include "core/HLIncludesEnums.h"
#include "core/qdFuncsMemIni.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "model/HLItemChanged.h"
#include "model/HLObjectFieldsShown.h"
#include "reporting/charts/HLChartData.h"
#include "screens/reports/HLRPListMenus.h"
#include "screens/reports/HLRPSumsListSQL.h"
#include "screens/timestamps/HLTimestampsRows.h"
#include "ui/lists/HLFuncsTreeColumnMap.h"
#include "ui/lists/HLFuncsTreeList.h"
#include "ui/qdListViewNodeRecords.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hl {

class THLDataSet;
class TSysConfiguration;

enum TqdHLTreeReportingOptionExt : std::uint8_t {
    hloerpShowFooter,
    hloerpShowClientNumbers,
    hloerpShowProjectNumbers,
    hloerpSeperateItemsPerBillingUnit,
    hloerpDisplayTimesDecimal,
    hloerpShowDateFilterUserdefined,
    hloerpShowFilterCurrency,
    hloerpShowFilterStatus,
    hloerpShowFilterProjecttype,
    hloerpShowFilterAccountMode,
    hloerpShowFilterDate,
    hloerpShowFilterTimestampState,
    hloerpShowArchivedProjectsOnly,
    hloerpShowFilterBookingArchive,
    hloerpShowColorsGroupBy,
    hloerpShowColorsSumBy,
};
using TqdHLTreeReportingOptionsExt = THLEnumSet<TqdHLTreeReportingOptionExt, 16>;

enum TqdHLTreeReportingColumn : std::uint8_t {
    hlrpReportItemname,
    hlrpMinutesNeeded,
    hlrpPercentage,
    hlrpCurrency,
    hlrpBillingUnit,
    hlrpPricePerBillingUnit,
    hlrpAccountmode,
    hlrpTotalIntern,
    hlrpTotalExtern,
};
using TqdHLTreeReportingColumns = THLEnumSet<TqdHLTreeReportingColumn, 9>;

// The header columns by index.
enum THLSumsListColumnIndex : std::uint8_t {
    rpcReportitemname,
    rpcMinutesNeeded,
    rpcTotalPriceIntern,
    rpcTotalPriceExtern,
    rpcPercentage,
    rpcCurrency,
    rpcBillingUnit,
    rpcPricePerBillingUnit,
    rpcAccountmode,
};
inline constexpr int kHLSumsListColumnCount = rpcAccountmode + 1;

// The commands of the list (the tags of its buttons and menu items); only those the list offers are named.
enum TqdHLTreeReportingPopupmenuCommand : int {
    pmcrpNewTimestamp = 0,
    pmcrpPrint = 1,
    pmcrpRefresh = 2,
    pmcrpCollapseAll = 3,
    pmcrpExpandAll = 4,
    pmcrpExportToExcel = 6,
    pmcrpShowChartOpenPopupmenu = 7,
    pmcrpChartNone = 8,
    pmcrpChartTimes = 9,
    pmcrpChartMoney = 10,
    pmcrpRoundModeNone = 13,
    pmcrpRoundModeTimestamp = 14,
    pmcrpRoundModeToggle = 16,
    pmcrpOpenClient = 17,
    pmcrpOpenProject = 18,
    pmcrpOpenUser = 19,
    pmcrpOpenTodo = 20,
    pmcrpInvoiceClient = 22,
    pmcrpInvoiceProject = 23,
    pmcrpGroupByProjecttypeOn = 24,
    pmcrpGroupByProjecttypeOff = 25,
    pmcrpGroupByOpenPopupmenu = 26,
    pmcrpOptionsOpenPopupmenu = 43,
    pmcrpOptionClientNumbers = 44,
    pmcrpOptionProjectNumbers = 45,
    pmcrpOptionSeperateItems = 46,
    pmcrpOptionTimesDecimal = 47,
    pmcrpOptionColorsGroupBy = 48,
    pmcrpOptionColorsSumBy = 49,
    pmcrpSumUpOpenPopupmenu = 50,
    pmcrpFilterDateOpenPopupmenu = 68,
    pmcrpFilterCurrencyOpenPopupmenu = 79,
    pmcrpFilterCurrency = 80,
    pmcrpFilterProjectstateOpenPopupmenu = 81,
    pmcrpFilterProjectstate = 82,
    pmcrpFilterProjecttypeOpenPopupmenu = 83,
    pmcrpFilterProjecttype = 84,
    pmcrpFilterAccountmodeOpenPopupmenu = 85,
    pmcrpFilterAccountmode = 86,
    pmcrpFilterTimestampStateOpenPopupmenu = 87,
    pmcrpFilterTimestampState = 88,
    pmcrpFilterBookingArchiveOpenPopupmenu = 89,
    pmcrpFilterBookingArchive = 90,
};

struct THLSumsListEnvironment;
// A workgroup's name for the list's group captions: read on the context's main connection while the context's
// system settings have workgroups on, else empty.
std::string HLSumsListWorkgroupName(const THLSumsListEnvironment& env, const std::string& workgroupNr);
// The context's user setting that offers the export (off without settings).
bool HLSumsListUseExcel(const THLSumsListEnvironment& env);
// The activities, price groups and table rates of the context on its main connection.
THLTimestampRowServices HLSumsListRowServices(const THLSumsListEnvironment& env);

// What the list asks of its surroundings: the desktop's context (without one nobody is logged in and holds no
// right); every other member has the desktop's answer unless replaced.
struct THLSumsListEnvironment {
    std::shared_ptr<const THLDesktopContext> Context; // the user and rights; empty: nobody, no right
    bool AnonymousUsernames = false;                  // the user-name anonymisation switch
    // The user setting that offers the export.
    std::function<bool(const THLSumsListEnvironment& env)> UseExcel = HLSumsListUseExcel;
    // The activities, price groups and table rates of the rows, taken by each build of the rows.
    std::function<THLTimestampRowServices(const THLSumsListEnvironment& env)> Rows = HLSumsListRowServices;
    std::function<std::string(const THLSumsListEnvironment& env, const std::string& workgroupNr)> WorkgroupName =
        HLSumsListWorkgroupName;
};

// What the menus depend on besides the list and its rights.
struct THLSumsListMenuFacts {
    bool Clients = true, Todos = true, Invoice = true, Pricetables = false, BookingArchive = false;
    THLWorkgroupMode WorkgroupMode = hlwmOff;
    bool Developer = false;
};

class TqdHLTreeReporting {
public:
    TqdHLTreeReporting();

    THLSumsListEnvironment Env;
    // The modules and switches the menus offer their entries by: these when set, else those of the settings
    // (Facts()), read each time a menu opens.
    std::optional<THLSumsListMenuFacts> MenuFacts;
    THLSumsListMenuFacts Facts() const;
    bool UseExcel() const;
    // The system currency of the context's system settings; 0 without settings.
    int SystemCurrency() const;
    // Takes into Query what it depends on of the context's system settings (the system currency, the price-table
    // and booking-archive modules; 0 and off without settings). Done before every read.
    void TakeSystemState();

    // The grouping, the filters and the masters the query reads (SumUpMode, GroupBy, Filter..., Master...).
    THLSumsListQuery Query;
    bool GroupByProjecttype = false;
    bool SumUpByUser = false;
    TqdHLTreeReportingOptionsExt OptionsExt;
    TqdHLTreeReportingColumns ColumnsAvailable;
    THLRoundTimestampMode RoundMode = rtsmNone;
    THLChartMode ChartMode = hlcmShowTimes;
    TqdHLChartOptions ChartOptions{hlctShowLegend, hlctShow3D};
    bool ChartShowLegend = true, ChartShow3D = true;
    // A chart shows the list's values (its window has one); the chart button is enabled only then.
    bool ChartLinked = false;
    // Runs after a date-filter command has set the filter (before the list is read again).
    THLEvent<void()> OnFilterDateChanged;
    std::array<std::string, 10> UserFieldCaptions; // the captions of the project user fields
    bool DisplayDataWithoutMaster = true;          // rows also without a master client or project

    // The list totals, set by RecalcGroupSum (0 between the start of a read and the sums).
    int TotalMinutesNeeded = 0;
    Currency TotalPriceIntern, TotalPriceExtern;
    TDateTime MinTimestamp = 0, MaxTimestamp = 0; // widened by daily sums only
    bool IsBookingArchiveAvailable = false;

    // --- user parameters ---------------------------------------------------------------------------------------
    void ReadUserparams(const TqdMemIniFile& store, const std::string& section);
    void WriteUserparams(TqdMemIniFile& store, const std::string& section) const;

    // --- texts -------------------------------------------------------------------------------------------------
    std::string GroupByText() const;
    std::string SumupModeText() const;
    std::string FilterCurrencyText() const;
    std::string FilterAccountmodeText() const;
    std::string FilterTimestampStateText() const;
    std::string FilterTextSimple() const;
    bool HasFilter() const;

    bool HasRight(const std::string& right) const;
    bool PricesVisible() const { return HasRight(hlrights::PricesVisible); }
    // The members of the entries, their projects and users a tree column's sums are made of; the columns that show
    // money are seen only with PricesVisible.
    static THLShownMembers ColumnShows(int column);
    const THLUserContext& User() const;
};

// The menu facts of the system settings (the client, task, invoice, price-table and booking-archive modules, the
// workgroup mode), the right to view price lists and the developer switch; without system settings the defaults of
// THLSumsListMenuFacts with the developer switch.
THLSumsListMenuFacts HLSumsListMenuFacts(const TSysConfiguration* sys,
                                         const std::function<bool(const std::string& right)>& hasRight, bool developer);

// The display text of a sum-up mode; empty for a value outside the modes.
std::string GetSumUpModeText(int mode);

// The share of the minutes in the total in hundredths of a percent, rounded half up (exact integer arithmetic);
// none while the total is not above 0. The list, the print and the export all show this value.
std::optional<std::int64_t> HLSumsListPercentHundredths(std::int64_t minutes, std::int64_t total);
// The percentage as "%2.2f%%" ("33,33%" in a German locale); a blank while the total is 0.
std::string HLSumsListPercentText(std::int64_t minutes, std::int64_t total);

// The record of a node; null for a node without one.
TReportItemRec* HLReportItemRecOf(THLTreeNode* node);
const TReportItemRec* HLReportItemRecOf(const THLTreeNode* node);

// Turns the rows of the query into tree content (AddItem), keeping the grouping state between rows.
// Every column the rows are read from, as the list's statement selects it; a result without one of them is not read.
const std::vector<THLReadColumn>& HLSumsListRowColumns();

class THLSumsListBuilder {
public:
    THLSumsListBuilder(TqdHLTreeReporting& list, THLTreeNodes& nodes);
    // The row's node (found by its key or new); null when the currency filter skips the row.
    THLTreeNode* AddItem(THLDataSet& row);

private:
    std::string RowKey(THLDataSet& row, const TTimestampRec& price) const;
    std::string GroupKey(THLDataSet& row) const;
    void AddGroupNode(THLDataSet& row, const std::string& key);
    std::string ProjectPath(THLDataSet& row, bool client, bool mainProject, bool project) const;
    std::string TodoText(THLDataSet& row) const;
    void FillRowText(TReportItemRec& rec, THLDataSet& row);
    THLTreeNode* NewNode(THLTreeNode* parent, TReportItemNodeType type, int image);

    TqdHLTreeReporting& fList;
    THLTreeNodes& fNodes;
    THLTimestampRowServices fRows; // of the list's environment
    THLColumnMap fColumns;         // of the result the rows come from; a column it lacks raises THLMissingColumn
    std::string fGroupBy, fGroupByProjecttype, fCurrentProject_Nr, fCurrentParentProject_Nr;
    THLTreeNode* fGroupNode = nullptr;
    THLTreeNode* fProjecttypeNode = nullptr;
    THLTreeNode* fParentRootNode = nullptr;
};

// Appends the footer row when the list has rows and shows a footer.
void HLSumsListAddFooter(const TqdHLTreeReporting& list, THLTreeNodes& nodes);
// Recomputes the group rows (each row adds to its parent and grandparent), the footer and the list totals.
void RecalcGroupSum(TqdHLTreeReporting& list, THLTreeNodes& nodes);

// The text of a cell and the small text drawn after it.
std::string HLSumsListCellText(const TqdHLTreeReporting& list, const TReportItemRec& rec, int column);
std::string HLSumsListStaticText(const TqdHLTreeReporting& list, const TReportItemRec& rec, int column);
// The order of two nodes by a column: the footer last in either direction, prices and dates rounded to whole units.
int HLSumsListCompare(const TqdHLTreeReporting& list, const TReportItemRec& a, const TReportItemRec& b, int column,
                      int direction);
// The nine columns of the header in index order, shown by the available columns and the price right.
void HLSumsListDeclareColumns(const TqdHLTreeReporting& list, THLTreeColumns& columns, int dpi = 96);
// The texts of every node's columns (cell text, then two blanks and the static text), group rows in bold, and each
// row's percentage stored into its record.
void HLSumsListFillTexts(TqdHLTreeReporting& list, THLTreeNodes& nodes);

// Connects the core to the model: columns, query, rows, footer and sums, texts, order, user parameters and the
// commands of the toolbar. The model must live as long as the core.
class THLSumsListBinding : public IHLListDefinition {
public:
    THLSumsListBinding(TqdHLListCore& core, TqdHLTreeReporting& list);
    // Its commands call its own members.
    THLSumsListBinding(const THLSumsListBinding&) = delete;
    THLSumsListBinding& operator=(const THLSumsListBinding&) = delete;
    // The rows of a dataset (sorted as the query sorts them) instead of a read, for fixtures and tests.
    void Fill(THLDataSet& rows);
    // Reads the entries of one project again: its rows are taken out and rebuilt from all of its entries, then
    // sorted and summed. False when the query fails.
    bool AddReportItemEntry(const std::string& projectNr);
    // Delete one summed row / every row of a project (with the groups they leave empty) and sum again; true when a
    // row was deleted.
    bool DeleteNodeByNr(const std::string& reportItemNr);
    bool DeleteNodeByProjectNr(const std::string& projectNr);
    // The first summed row of that key; null when none.
    const TReportItemRec* FindByNr(const std::string& reportItemNr) const;
    // The answer to the item-changed broadcast while the list is shown and initialised.
    void ItemChanged(THLItemType type, THLItemChangedState state, const std::string& guid, bool visible);
    // Runs after every read and fill (the chart's refill).
    THLEvent<void()> OnAfterRecalc;
    // The commands print and export (HLSumsListPrint, HLSumsListExportToFile into the desktop folder).
    std::function<bool()> Print = [this] { return PrintList(); };
    std::function<bool()> Export = [this] { return ExportList(); };
    // The new-entry action ("Nachtrag": command 0, its context-menu entry and the Insert key) while enabled: the
    // event of NewEntry decides when assigned, else its add-afterwards dialog with the list's presets
    // (HLReportListNewPresets). After success the list is read again; the result.
    THLReportListNewEntry NewEntry;
    bool ExecuteActionNew();

    // --- the definition ---------------------------------------------------------------------------------------
    void DeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns) override;
    THLListSQL BuildSQL(const TqdHLListCore& core) override;
    void BeginRows(TqdHLListCore& core) override;
    THLTreeNode* ParentOfRow(TqdHLListCore& core, THLDataSet& row) override;
    void FillNode(TqdHLListCore& core, THLTreeNode& node, THLDataSet& row) override;
    void EndRows(TqdHLListCore& core) override;
    int CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const override;
    // The statement's order builds the groups: a new sort order reads again.
    bool SortReads() const override { return true; }
    std::optional<std::string> Hint(const TqdHLListCore& core, const THLTreeNode& node, int column) const override;
    std::optional<THLCellStyle> CellStyle(const TqdHLListCore& core, const THLTreeNode& node,
                                          int column) const override;
    bool HasFilter() const override { return fList.HasFilter(); }
    std::string FilterTextSimple() const override { return fList.FilterTextSimple(); }
    std::optional<THLMenuItems> ContextMenu(const TqdHLListCore& core, int column) const override;
    bool HasAction(THLListAction action) const override {
        return action == THLListAction::New || action == THLListAction::Edit;
    }
    bool ExecuteAction(THLListAction action, const std::string& guid) override;
    // The edit action (Enter, a double click) on a writable list: the dialog of what the focused row stands for
    // (HLSumsListEditCommand); false when it stands for nothing to open.
    bool ExecuteActionEdit();
    // Whose list it is: the list's environment's context.
    const THLDesktopContext* ListContext() const override { return fList.Env.Context.get(); }

private:
    bool PrintList();
    bool ExportList();
    void Finish();
    int DeleteRows(const std::function<bool(const TReportItemRec&)>& which);
    TqdHLListCore& fCore;
    TqdHLTreeReporting& fList;
    std::unique_ptr<THLSumsListBuilder> fBuilder;
    THLTreeNode fScratch; // takes the core's row nodes: the builder places the rows itself
    THLConnections fEvents;
};

} // namespace hl
