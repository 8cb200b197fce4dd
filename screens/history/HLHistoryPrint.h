#pragma once
// The printed history list "Tätigkeitshistorie": a report built in code over the list's entries as the dataset
// "sqlquery", one group per day under its long date, per entry its time of day (or a bullet), its project path
// (without what the header names), its text and, when all users are listed, the user. Building it needs no window.
#include "core/HLFuncsTimeFormats.h"
#include "reporting/HLFRReportCreation.h"
#include "reporting/HLFRReportOptions.h"
#include "reporting/engine/HLRPReport.h"
#include "screens/history/HLTreeHistory.h"

#include <memory>
#include <string>

namespace hl {

class THLADConnection;
class THLRPDataset;
class THLUserContext;
struct THLDesktopContext;

// The slots of the optional report options.
enum THLHistoryPrintOption : int { hpoClientNumbers, hpoProjectNumbers, hpoNewPagePerGroup };

// What the print takes from the list beside its filter.
struct THLHistoryPrintSettings {
    TqdHLTreeFilterDate FilterDate = hlfdDateAll;
    TqdHLTreeHistoryGroupBy GroupBy = hlgbhNone;
    bool ClientModule = true;
    bool ShowTime = false; // HistoryShowTime
    std::string TimeFormat = "hh:nn", TemplateName;
};

// The header texts of the print (what the masters and the user filter name).
struct THLHistoryPrintHeader {
    std::string ClientName, PlainClientName, ClientNr, ProjectName, MainProjectName, ProjectNumber, UserName, DateRange;
};

// The report options before the options dialog: title "Tätigkeitshistorie", report name "History", the date-range
// mode of the date filter and the three optional options.
THLReportOptions HLHistoryReportOptions(const THLHistoryPrintSettings& settings);

// The header texts from the masters and filters (names read on the connection, keys bound).
THLHistoryPrintHeader HLHistoryPrintHeaderOf(const THLHistoryFilter& filter, const THLReportOptions& options,
                                             const THLUserContext& user, THLADConnection* connection);

// The report over the dataset (the rows of the list's statement); null when it has no rows.
std::unique_ptr<THLReport> HLHistoryBuildReport(const THLHistoryFilter& filter, std::shared_ptr<THLRPDataset> dataset,
                                                const THLReportOptions& options, const THLHistoryPrintHeader& header,
                                                const THLHistoryPrintSettings& settings,
                                                const THLFRCreateSettings& create);

// The proposed file name: client, project and user each followed by "_" when given, then the date range for a
// file; trailing underscores removed.
std::string HLHistoryPrintFileName(const THLHistoryPrintHeader& header, TDateTime from, TDateTime till);

// The whole print: the statement of the list's last read run again (so it prints exactly the entries the list's
// visibility mode and filters let it show, in its order), the options dialog, the names, the report, then the
// print dialog of the installed outputs. False without a statement or entries, when the options are cancelled or
// the dialog completes no output.
bool HLHistoryPrint(const THLListSQL& listSQL, const THLHistoryFilter& filter, const THLHistoryPrintSettings& settings,
                    const THLUserContext& user, const THLDesktopContext* context, THLADConnection& connection);

} // namespace hl
