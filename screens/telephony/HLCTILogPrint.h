#pragma once
// The printed call list "Anrufe": a report built in code on the report engine over the listed calls (or the selected
// ones when at least two are) as the dataset "sqlquery", with the list's visible columns in their order, the list's
// grouping as report groups with duration sums and the total duration. Building it needs no window.
#include "reporting/HLFRReportCreation.h"
#include "reporting/HLFRReportOptions.h"
#include "reporting/engine/HLRPReport.h"
#include "screens/telephony/HLCTILog.h"

#include <memory>
#include <string>
#include <vector>

namespace hl {

class THLRPDataset;

struct THLCTILogPrintArgs {
    THLCTILogFilter Filter;
    std::vector<int> VisibleColumns;   // THLCTILogColumn in display order
    std::vector<std::string> Selected; // the selected calls
    std::string Title = "Anrufe", TemplateName;
    // The header: master project or client, the filtered user, the date range, the call type filter.
    std::string ClientName, ProjectName, UserName, DateRange;
    // The options' choices.
    bool ShowHeader = true;
    int Orientation = 0;
    THLFRReportFontsize FontSize = rpfsNormal;
};

// The rows of the print: the list's statement, limited to the selected calls when more than one is selected; the
// users named as the acting user may see them.
std::vector<THLCTILogRow> HLCTILogPrintRows(THLADConnection& connection, const THLUserContext& acting,
                                            const THLCTILogPrintArgs& args);
// The dataset "sqlquery" of the rows, with the texts the report prints and the group key.
std::shared_ptr<THLRPDataset> HLCTILogPrintDataset(const std::vector<THLCTILogRow>& rows, THLCTILogGroupBy groupBy);
// The report; null when there are no rows.
std::unique_ptr<THLReport> HLCTILogBuildReport(const THLCTILogPrintArgs& args, std::shared_ptr<THLRPDataset> dataset,
                                               const THLFRCreateSettings& settings);
// The header's names of the filter's master project (or parent project), with the project's client, or of the
// master client.
void HLCTILogPrintHeader(THLADConnection& connection, THLCTILogPrintArgs& args);
// "Eingegangen" / "Ausgegangen" for a call type filter, else empty.
std::string HLCTILogPrintCallTypeText(THLCTILogFilterState state);
// The proposed file name: client, project, user and date range, each followed by "_", the last "_" removed.
std::string HLCTILogPrintFileName(const THLCTILogPrintArgs& args);

} // namespace hl
