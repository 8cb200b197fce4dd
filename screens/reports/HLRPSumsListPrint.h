#pragma once
// The printed sums list "Reportsummen": a report built in code over the report dataset (the summed rows), with the
// list's visible columns in their header order, the groups of its grouping with their sums, and the totals. The
// print dialog shows the prepared report; building it needs no window.
#include "reporting/HLFRReportCreation.h"
#include "reporting/HLFRReportOptions.h"
#include "reporting/engine/HLRPReport.h"
#include "screens/reports/HLRPSumsList.h"

#include <memory>
#include <string>

namespace hl {

// The options the print offers: title "Reportsummen", landscape, the header shown, the colour and cost-centre
// parameters, the header lines hidden that the masters and filters leave empty.
THLReportOptions HLSumsListReportOptions(const TqdHLTreeReporting& list, const std::string& templateName);

// The header texts of the print (what the masters and filters name).
struct THLSumsListPrintHeader {
    std::string ClientName, ProjectName, MainProjectName, ProjectNumber, UserName, DateRange, BookingArchive;
    std::string ClientNr;
};

// The report expression that formats a minutes expression as the list shows times.
std::string FormatMinutesExpression(const TqdHLTreeReporting& list, const std::string& expression, int decimals);

// The report over the summed rows; null when there are none. columns are the list's header columns.
std::unique_ptr<THLReport> HLSumsListBuildReport(TqdHLTreeReporting& list, const THLTreeNodes& nodes,
                                                 const THLTreeColumns& columns, const THLReportOptions& options,
                                                 const THLSumsListPrintHeader& header,
                                                 const THLFRCreateSettings& settings);

// The header texts from the masters and filters that the print shows (the names read on the connection).
THLSumsListPrintHeader HLSumsListPrintHeaderOf(const TqdHLTreeReporting& list, THLADConnection* connection);

// The whole print: the report options (the list context's outputs, ReportOptions, stored under "Reporttotals"), the
// report over the rows, then the print dialog of the installed outputs with the title and the proposed file name.
// False without summed rows, when the options are cancelled or when the dialog completes no output.
bool HLSumsListPrint(TqdHLTreeReporting& list, TqdHLListCore& core);

// The proposed file name: client, project and user each followed by "_" when given, then the date range; trailing
// underscores removed and the name cleaned for a file.
std::string HLSumsListPrintFileName(const THLSumsListPrintHeader& header, TDateTime from, TDateTime till);

} // namespace hl
