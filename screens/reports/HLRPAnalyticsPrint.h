#pragma once
// The print of the project analytics list ("Gewinn/Verlust"): the summed rows as a report built on a template,
// in landscape, grouped as the list groups, with the visible columns of the list, group sums and the totals, and
// handed to the print dialog of the installed outputs (reporting/HLFRDocumentPrint.h).
#include "reporting/HLFRDocumentPrint.h"
#include "screens/reports/HLRPAnalytics.h"

#include <memory>
#include <string>

namespace hl {

// The report over the list's summed rows; null without rows.
std::unique_ptr<THLReport> HLAnalyticsBuildReport(const TqdHLTreeReportingAnalytics& list, const TqdHLListCore& core,
                                                  const THLReportOptions& options, const THLFRCreateSettings& settings);
// Client, project and user names, each followed by "_" when not empty, then the date range; no trailing "_".
std::string HLAnalyticsPrintFileName(const std::string& client, const std::string& project, const std::string& user,
                                     TDateTime from, TDateTime till);
// Asks for the report options ("ProjectAnalytics"), builds the report and hands it to the print dialog (or the
// preview); false without rows, when the options are cancelled or no output completes.
bool HLAnalyticsPrint(const TqdHLTreeReportingAnalytics& list, const TqdHLListCore& core, bool preview,
                      const THLFRCreateSettings& settings);

} // namespace hl
