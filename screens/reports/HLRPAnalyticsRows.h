#pragma once
// The rows of the project analytics list: one summed row per client, main project or project (by the sum-up
// mode) under the group rows of the grouping, filled from the rows of the time-entry and project-item queries,
// and the profit, profit percentage, progress and group, footer and list totals worked out from them.
//
// Percentages (profit in percent of the revenue, time spent in percent of the estimate) are whole numbers: the
// exact quotient of the fixed-point amounts (or of the minutes) rounded to the nearest whole number, halves to
// the even one. A base of 0 gives no percentage. The same numbers are shown, sorted, printed and exported.
// The node record is TReportItemAnalyticsRec (ui/qdListViewNodeRecords.h).
#include "core/HLCurrency.h"
#include "core/HLDateTime.h"
#include "core/HLIncludesRecords.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "screens/reports/HLRPAnalyticsSQL.h"
#include "ui/lists/HLFuncsTreeColumnMap.h"
#include "ui/lists/HLFuncsTreeNodes.h"
#include "ui/qdListViewNodeRecords.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hl {

class THLDataSet;

// The record of a node; null for a node without one.
TReportItemAnalyticsRec* HLAnalyticsRecOf(THLTreeNode* node);
const TReportItemAnalyticsRec* HLAnalyticsRecOf(const THLTreeNode* node);

// part × 100 / base rounded to a whole number, halves to even; nothing for a base of 0.
std::optional<int> HLAnalyticsPercent(std::int64_t part, std::int64_t base);
std::optional<int> HLAnalyticsPercent(Currency part, Currency base);
// The base of the profit: the flat rate when above 0, else the price on hourly basis.
Currency HLAnalyticsProfitBase(const TReportItemAnalyticsRec& rec);
// The estimate shown: the tasks' with task estimates, else the projects'.
int HLAnalyticsShownEstimate(const TReportItemAnalyticsRec& rec, bool tasks);
Currency HLAnalyticsShownEstimatePrice(const TReportItemAnalyticsRec& rec, bool tasks);
// The time spent in percent of the shown estimate; nothing without an estimate.
std::optional<int> HLAnalyticsProgress(const TReportItemAnalyticsRec& rec, bool tasks);

// What the rows ask of their surroundings; every member has a neutral answer until given. The list's binding gives
// the names of activities, price groups and workgroups read on its connection.
struct THLAnalyticsRowServices {
    std::shared_ptr<const THLDesktopContext> Context; // the user's rights; all when empty
    std::function<std::string(const std::string& nr)> ActivityName = [](const std::string&) { return std::string(); };
    std::function<std::string(const std::string& nr)> PricegroupName = [](const std::string&) {
        return std::string("[unbekannt]");
    };
    std::function<std::string(const std::string& nr)> WorkgroupName = [](const std::string& nr) { return nr; };
    // The caption of a project user field; "Feld <n>" until the window gives the fields' captions.
    std::function<std::string(int field)> UserFieldCaption = [](int field) { return "Feld " + std::to_string(field); };
    bool PriceTablesActive = false;
    int SystemCurrency = 0;
};

// The settings of the list the rows depend on.
struct THLAnalyticsRowSettings {
    TqdHLTreeReportingAnalysisSumUpMode SumUpMode = hlrpasuProject;
    TqdHLTreeReportingAnalysisGroupBy GroupBy = hlgbrpaMainProject;
    bool UseEstimateOfTasks = false;
    bool ShowClientNumbers = true, ShowProjectNumbers = true;
    int FilterCurrency = 0;
    std::string MasterClient_Nr, MasterProject_Nr;
};

struct THLAnalyticsTotals {
    int TotalMinutesNeeded = 0;
    Currency TotalPriceIntern, TotalPriceExtern, TotalPriceProjectItems;
    TDateTime MinTimestamp = 0, MaxTimestamp = 0;
};

// Every column the rows of the time entries' statement are read from (with the estimates of tasks also
// MinutesEstimatedTask and todo_nr); a result without one of them is not read.
const std::vector<THLReadColumn>& HLAnalyticsTimeColumns();

class THLAnalyticsTreeBuilder {
public:
    THLAnalyticsTreeBuilder(THLAnalyticsRowSettings settings, THLTreeNodes& nodes, THLAnalyticsRowServices services);
    // Adds the dataset's current row (of either query); returns the summed row's node, null when skipped.
    THLTreeNode* AddItem(THLDataSet& row);
    THLAnalyticsTotals Totals;

private:
    THLTreeNode* GroupNode(THLDataSet& row, const std::string& key);
    void Describe(TReportItemAnalyticsRec& rec, THLDataSet& row) const;
    void AddTimes(TReportItemAnalyticsRec& rec, THLDataSet& row);
    void AddProjectItem(TReportItemAnalyticsRec& rec, THLDataSet& row) const;
    bool HasRight(const std::string& right) const;

    THLAnalyticsRowSettings fSettings;
    THLTreeNodes& fNodes;
    THLAnalyticsRowServices fServices;
    THLColumnMap fColumns;              // of the result the row comes from (the time entries' or the project items')
    THLTreeNode* fParentRoot = nullptr; // the main project's group that its subprojects' groups go under
    std::string fCurrentParentProject;
};

// Adds the footer row ("Gesamt:") at the end.
void HLAnalyticsAddFooter(THLTreeNodes& nodes);
// Profit, percentages and progress of every row, the group sums and the footer; the list totals.
void HLAnalyticsRecalcGroupSum(THLTreeNodes& nodes, bool tasks, int systemCurrency, THLAnalyticsTotals& totals);

} // namespace hl
