#pragma once
// The printed and exported vacation requests: the print table of the listed requests in tree order (group rows
// left out), ordered as the grouping and the header's direction say; the report "Urlaubsanträge" built in code
// over it with the list's visible printable columns in their header order and the grouping as report groups; the
// options of the workbook export. Building them needs no window.
#include "exchange/HLFuncsExport.h"
#include "reporting/HLFRReportCreation.h"
#include "reporting/engine/HLRPReport.h"
#include "screens/worktime/HLWTVacationRequestList.h"

#include <memory>
#include <string>
#include <vector>

namespace hl {

class THLMemTable;
class THLRPDataset;

// The request rows of the list in tree order (collapsed groups too), in the order of the grouping's field (the
// department name, the state text, else the employee's name; without regard to case, descending with a descending
// header), stable.
std::vector<TVacationrequestRec> HLWTVacationRequestPrintRows(const TqdHLListCore& list, int groupBy);
// The names of the deciders by key (empty function: none).
using THLWTUsernameOf = std::function<std::string(const std::string& user_nr)>;
// The print table (the twenty fields of the export).
std::unique_ptr<THLMemTable> HLWTVacationRequestPrintTable(const std::vector<TVacationrequestRec>& rows,
                                                           const THLWTUsernameOf& username);
// The report's dataset "sqlquery" with the same fields.
std::shared_ptr<THLRPDataset> HLWTVacationRequestReportDataset(const std::vector<TVacationrequestRec>& rows,
                                                               const THLWTUsernameOf& username);

struct THLWTVacationRequestPrintArgs {
    int GroupBy = wtgbvrNone;
    // The visible columns in display order, with their captions.
    std::vector<int> VisibleColumns;
    std::vector<std::string> Captions;
    std::string Title = "Urlaubsanträge", TemplateName;
    int Orientation = 1;  // landscape
    int FontSizeMode = 0; // normal, small, manual
};
// The report; null without rows.
std::unique_ptr<THLReport> HLWTVacationRequestBuildReport(const THLWTVacationRequestPrintArgs& args,
                                                          std::shared_ptr<THLRPDataset> dataset,
                                                          const THLFRCreateSettings& settings);
// The options of the workbook export ("Urlaubsanträge", the twelve columns, the dates hidden).
THLExportOptions HLWTVacationRequestExportOptions(const std::string& treeGuid);

} // namespace hl
