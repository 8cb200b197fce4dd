#pragma once
// The printed time-entry list "Erfasste Zeiten": a report built in code over the listed (or the selected) entries
// as the dataset "sqlquery", with the list's visible columns in their header order, the list's grouping as report
// groups with sums, a user level above them, the grand totals and a header naming the list's filters. The print
// dialog of the installed outputs shows the prepared report; building it needs no window.
#include "reporting/HLFRReportCreation.h"
#include "reporting/HLFRReportOptions.h"
#include "reporting/engine/HLRPReport.h"
#include "screens/timestamps/HLTreeTimestampsBase.h"
#include "ui/lists/HLFuncsTreeColumns.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;
class THLRPDataset;
class TqdHLListCore;
class THLTreeNodes;

// The slots of the optional report options.
enum THLTimestampsPrintOption : int {
    tspoClientNumbers,
    tspoProjectNumbers,
    tspoTodoNumbers,
    tspoDescription,
    tspoNewPagePerGroup,
    tspoPrintColors,
};

// What the print takes from the installation beside the list.
struct THLTimestampsPrintContext {
    int SystemCurrency = 0;     // the system currency's lcid
    int TimesDecimalDigits = 2; // decimals of decimal hours
    bool ClientModule = true, TodoModule = true;
    bool TwelveHourClock = false;
    bool Anonymised = false; // user names and times anonymised
    std::string TimeFormat = "hh:nn", DateFormat = "dd.mm.yyyy";
};
// The context of the running program (system settings, user configuration, locale).
THLTimestampsPrintContext HLTimestampsPrintCurrentContext(const TqdHLTreeTimestampsBase& list);

// The header texts of the print (what the masters and filters name).
struct THLTimestampsPrintHeader {
    std::string ClientName, PlainClientName, ClientNr, ProjectName, ProjectNumber, Description, TodoName, UserName,
        WorkgroupName, DateRange;
};

// The report options before the options dialog: title "Erfasste Zeiten", report name "times", the header lines
// hidden that the masters and filters leave empty, the orientation and the six optional options.
THLReportOptions HLTimestampsReportOptions(const TqdHLTreeTimestampsBase& list, const THLTreeColumns& columns,
                                           const THLTimestampsPrintContext& ctx, const std::string& templateName);

// The dataset "sqlquery": the list's print table (every listed entry, or the selected ones when at least two are;
// the user of the user row or of the user filter, booking-archive prices) in the tree's order, which the groups of
// the report follow. userName names a user key.
std::shared_ptr<THLRPDataset>
HLTimestampsPrintReportDataset(const TqdHLTreeTimestampsBase& list, const THLTreeNodes& nodes,
                               const std::function<std::string(const std::string&)>& userName);

// The report over the dataset; null when it has no rows.
std::unique_ptr<THLReport> HLTimestampsBuildReport(const TqdHLTreeTimestampsBase& list, const THLTreeColumns& columns,
                                                   std::shared_ptr<THLRPDataset> dataset,
                                                   const THLReportOptions& options,
                                                   const THLTimestampsPrintHeader& header,
                                                   const THLTimestampsPrintContext& ctx,
                                                   const THLFRCreateSettings& settings);

// The header texts from the masters and filters (names read on the connection, keys bound); an invoice's list
// without a date filter gives the span of the entries in nodes as its date range.
THLTimestampsPrintHeader HLTimestampsPrintHeaderOf(const TqdHLTreeTimestampsBase& list, const THLReportOptions& options,
                                                   THLADConnection* connection, const THLTreeNodes* nodes = nullptr);

// The proposed file name: client, project and user each followed by "_" when given, then the date range for a
// file; trailing blanks and underscores removed.
std::string HLTimestampsPrintFileName(const THLTimestampsPrintHeader& header, TDateTime from, TDateTime till);

// The whole print: the entries, the options dialog (stored under "times"), a master task's project and client
// taken over, the names read on the connection, the report, then the print dialog of the installed outputs. False
// without entries, when the options are cancelled or the dialog completes no output.
bool HLTimestampsPrint(TqdHLTreeTimestampsBase& list, TqdHLListCore& core, THLADConnection* connection);

} // namespace hl
