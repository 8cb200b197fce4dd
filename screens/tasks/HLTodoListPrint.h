#pragma once
// The printed task list "Aufgaben": a report built in code on the report engine over the list's task table
// (HLTodoTaskDataset) as the dataset "sqlquery", with the list's visible columns in their header order (the column
// of the grouping left out), the grouping as report groups with their captions, the category rows as a second
// level, the duration sums per group and in total, and the header texts and file name of the list's filters.
// Building it needs no window.
#include "reporting/HLFRReportCreation.h"
#include "reporting/engine/HLRPReport.h"
#include "screens/tasks/HLTreeTodoBase.h"
#include "ui/lists/HLFuncsTreeColumns.h"

#include <memory>
#include <optional>
#include <string>

namespace hl {

class THLRPDataset;

// The options the user chooses before printing.
struct THLTodoListPrintOptions {
    std::string Title = "Aufgaben", TemplateName;
    bool ShowClientNumbers = true, ShowProjectNumbers = true, NewPagePerGroup = false, PrintColors = true;
    int FontSizeMode = 0;
    // The options dialog's header and signature-field switches and its orientation (0 portrait, 1 landscape);
    // without an orientation chosen, the one of the visible columns (HLTodoListPrintOrientation).
    bool ShowHeader = true, ShowSignatureField = false;
    std::optional<int> Orientation;
};

// The header texts of the list's master, user filter, dates and filter state.
struct THLTodoListPrintHeader {
    std::string ClientName, ProjectName, MainProjectName, UserName, DateRange, FilterName, ProjectNumber;
    std::string ClientPlainName; // the client's name without number: left out of each row's project path
};

// Landscape (1) when the user, creator, text or project column is visible, else portrait (0).
int HLTodoListPrintOrientation(const THLTreeColumns& columns);
// 3 (long date) for the day filters of due and to-do dates, 4 (calendar weeks) for their week filters, else 0.
int HLTodoListPrintDateRangeMode(TqdHLTreeTodoFilterState state);
// "Erledigte", "Offene", "Fällige", ...; empty for the other states.
std::string HLTodoListPrintFilterName(TqdHLTreeTodoFilterState state);
// The caption expression of the grouping's header; empty for the groupings without one.
std::string HLTodoListPrintGroupCaption(const TqdHLTreeTodoBase& list, const THLTodoListPrintOptions& options);
// The report; null without rows.
std::unique_ptr<THLReport> HLTodoBuildListReport(const TqdHLTreeTodoBase& list, const THLTreeColumns& columns,
                                                 std::shared_ptr<THLRPDataset> dataset,
                                                 const THLTodoListPrintOptions& options,
                                                 const THLTodoListPrintHeader& header,
                                                 const THLFRCreateSettings& settings);
// Client, project and user text and the creation-date range, each followed by "_", the last "_" removed, free of
// path characters.
std::string HLTodoListPrintFileName(const THLTodoListPrintHeader& header, const std::string& createdRange);

} // namespace hl
