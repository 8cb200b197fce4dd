#pragma once
// The printed daily totals "Tagesummen" and their export: the rows (the selected days when at least two are
// selected, else every day of the list), the dataset "sqlquery" of them ordered by the grouping, the report built
// in code after the list's visible columns with group headers, group sums and the closing sum line, the proposed
// file name, and the workbook and CSV export of the same rows.
#include "exchange/HLFuncsExport.h"
#include "reporting/HLFRReportCreation.h"
#include "reporting/engine/HLRPReport.h"
#include "screens/worktime/HLWTDayTotalsList.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hl {

class THLRPDataset;
class THLMemTable;
class THLADConnection;

// The days of the print and the export.
std::vector<TWorktimetotalRec> HLWTDayTotalsPrintRows(const THLWTDayTotals& list,
                                                      const std::vector<std::string>& selectedNrs);

// One line of the dataset, in the order of the fields.
struct THLWTDayTotalsPrintFields {
    static const std::vector<std::string>& Names();
};
// The dataset "sqlquery"; masterUserName is the user name of rows without one; lookups give the persons' names.
std::shared_ptr<THLRPDataset> HLWTDayTotalsPrintDataset(const std::vector<TWorktimetotalRec>& rows,
                                                        TqdWTTreeWorktimeTotalsGroupBy effective,
                                                        const std::string& masterUserName,
                                                        const IHLWTDayTotalsLookups& lookups);

struct THLWTDayTotalsPrintArgs {
    TqdWTTreeWorktimeTotalsGroupBy Effective = wtgbwttNone;
    std::vector<int> VisibleColumns; // the list's visible columns (THLWTDayTotalsColumnNo) in display order
    bool Decimal = false;
    bool Workflow = false;
    bool MasterUserSet = false;
    bool NewPagePerGroup = false;
    std::string Title = "Tagesummen", TemplateName, UserNames, DateRange;
};
// The report; null without rows.
std::unique_ptr<THLReport> HLWTDayTotalsBuildReport(const THLWTDayTotalsPrintArgs& args,
                                                    std::shared_ptr<THLRPDataset> dataset,
                                                    const THLFRCreateSettings& settings = HLFRCurrentSettings());
// The report text of an hours expression: as it is with the decimal display, else through the "h:mm" function.
std::string HLWTDayTotalsHoursExpression(const std::string& expression, bool decimal);
// "<users>_<month text>", trailing underscores removed.
std::string HLWTDayTotalsPrintFileName(const std::string& userNames, const std::string& dateRangeMonth);

// The export options of the workbook: title, object, file name and the columns.
THLExportOptions HLWTDayTotalsExportOptions(const std::string& settingsGuid);
// The rows as an in-memory table with the dataset's fields.
std::unique_ptr<THLMemTable> HLWTDayTotalsExportTable(const std::vector<TWorktimetotalRec>& rows,
                                                      const std::string& masterUserName,
                                                      const IHLWTDayTotalsLookups& lookups);
// Exports the rows (exExcel or exCSV); false without rows, for another mode or when the options are cancelled.
bool HLWTDayTotalsExportToFile(THLADConnection& connection, const std::vector<TWorktimetotalRec>& rows,
                               THLExportmode mode, std::string& fileName, bool exportGuids,
                               const std::string& masterUserName, const IHLWTDayTotalsLookups& lookups,
                               const std::string& settingsGuid,
                               const std::function<bool(THLExportOptions&)>& showOptions, bool silent = false);

} // namespace hl
