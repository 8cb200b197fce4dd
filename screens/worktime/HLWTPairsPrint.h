#pragma once
// The printed and exported clock-stamp pairs: the print table of the listed pairs (or of the selected ones when at
// least two are selected), the report "Arbeitszeitstempel" built in code over it with the list's visible columns, its
// grouping as report groups with "Summe:" footers and the "Gesamt:" summary, and the export options of the
// workbook export. Building them needs no window.
#include "exchange/HLFuncsExport.h"
#include "reporting/HLFRReportCreation.h"
#include "reporting/HLFRReportOptions.h"
#include "reporting/engine/HLRPReport.h"
#include "screens/worktime/HLWTPairsList.h"

#include <memory>
#include <string>
#include <vector>

namespace hl {

class THLMemTable;
class THLRPDataset;

// The pair rows of the list in tree order (collapsed groups too), or the selected ones when at least two are.
std::vector<TWorktimestampPairRec> HLWTPairsPrintRows(const TqdHLListCore& list);
// The print table; a pair without go time other than the running pair has 0 hours; an empty user name becomes
// masterName.
std::unique_ptr<THLMemTable> HLWTPairsPrintTable(const std::vector<TWorktimestampPairRec>& rows,
                                                 const std::string& masterName);
// The report's dataset "sqlquery": the table's fields, the stamp mode's printed text, the hours worked ("workhours":
// a pause adds none, as in the list's sums) and the group key and caption.
std::shared_ptr<THLRPDataset> HLWTPairsReportDataset(const std::vector<TWorktimestampPairRec>& rows, int groupBy,
                                                     const std::string& masterName);
// The report group's caption of a row ("dd. mmmm yyyy", "KW1/2025", ...); empty without grouping.
std::string HLWTPairsReportGroupCaption(const TWorktimestampPairRec& row, int groupBy);

struct THLWTPairsPrintArgs {
    int GroupBy = wtgbwtspNone;      // the effective grouping
    std::vector<int> VisibleColumns; // in display order
    bool MasterSet = true;           // the employee column prints only without master
    bool NewPagePerGroup = false;
    std::string Title = "Arbeitszeitstempel", TemplateName;
    std::string UserName, DateRange;
    bool ShowHeader = true;                    // the options' header switch
    int Orientation = 0;                       // the options' orientation (portrait at first)
    THLFRReportFontsize FontSize = rpfsNormal; // the options' font size
};
// The report; null without rows.
std::unique_ptr<THLReport> HLWTPairsBuildReport(const THLWTPairsPrintArgs& args, std::shared_ptr<THLRPDataset> dataset,
                                                const THLFRCreateSettings& settings);
// The proposed file name: the employee text and "_" when there is one, then the date range, trailing "_" removed.
std::string HLWTPairsPrintFileName(const THLWTPairsPrintArgs& args);
// The options of the workbook export ("Arbeitszeitstempel", the nine columns).
THLExportOptions HLWTPairsExportOptions(const std::string& treeGuid);

} // namespace hl
