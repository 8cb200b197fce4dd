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
                                                    const THLFRCreateSettings& settings);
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
class THLDocumentPrintOutputs;
class THLUserContext;
class THLWTDayTotalsListBinding;
class TqdHLListCore;

// The whole print of the list: nothing without day rows (false), else the options "Worktimetotals" ("Tagesummen",
// landscape, header shown, the font size changeable, with a grouping "Neue Seite pro Gruppe anfangen"), the report
// over the selected days (from two on) or all of them with the list's visible columns, and the print dialog of the
// outputs with the file name "<users>_<month text>". False when cancelled or nothing was printed.
bool HLWTDayTotalsPrint(const THLWTDayTotalsListBinding& binding, const TqdHLListCore& core,
                        const std::vector<std::string>& selectedNrs, bool workflow, const THLUserContext& user,
                        THLDocumentPrintOutputs& outputs);
// The display name of the first master user (empty without one): the user name of rows without one.
std::string HLWTDayTotalsMasterUserName(const THLWTDayTotalsFilter& filter, const THLUserContext& user,
                                        THLADConnection* connection);

// Exports the rows (exExcel or exCSV); false without rows, for another mode or when the options are cancelled.
bool HLWTDayTotalsExportToFile(THLADConnection& connection, const std::vector<TWorktimetotalRec>& rows,
                               THLExportmode mode, std::string& fileName, bool exportGuids,
                               const std::string& masterUserName, const IHLWTDayTotalsLookups& lookups,
                               const std::string& settingsGuid,
                               const std::function<bool(THLExportOptions&)>& showOptions, bool silent = false);

} // namespace hl
