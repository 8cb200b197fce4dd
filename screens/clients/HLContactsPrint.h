#pragma once
// The printed contact list "Kontakte": a report built in code on the report engine over the contacts of the list's
// last statement (the dataset "sqlquery", in the query's order, with the texts the list shows), the list's visible
// columns in their header order, the list's grouping as report groups and, when the client column is printed, each
// contact's comment in a band of its own under its row. Building it needs no window.
#include "reporting/HLFRReportCreation.h"
#include "reporting/HLFRReportOptions.h"
#include "reporting/engine/HLRPReport.h"
#include "screens/clients/HLTreeContactList.h"

#include <memory>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;
class THLRPDataset;

struct THLContactsPrintArgs {
    std::vector<int> VisibleColumns; // TqdHLTreeContactListColumn in header order
    TqdHLTreeContactListGroupBy GroupBy = hlgbctNone;
    bool ShowClientNumbers = true; // the option "Kundennummern anzeigen" (with the clients module)
    std::string Title = "Kontakte", TemplateName;
    std::string ClientName;            // the master client's name in the header; empty without one
    std::vector<std::string> Captions; // the header's captions by column index (user fields included)
    // The options' choices: landscape with the header at first.
    bool ShowHeader = true;
    int Orientation = 1;
    THLFRReportFontsize FontSize = rpfsNormal;
};

// The dataset of the contacts the statement returns, with the printed texts, the group key and the group caption.
std::shared_ptr<THLRPDataset> HLContactsPrintDataset(THLADConnection& connection, const THLListSQL& lastRead,
                                                     const TqdHLTreeContactListBase& list, bool showClientNumbers);
// The report in the orientation of the options (landscape at first); null when there are no rows or the list shows
// the duplicate check.
std::unique_ptr<THLReport> HLContactsBuildReport(const THLContactsPrintArgs& args,
                                                 std::shared_ptr<THLRPDataset> dataset,
                                                 const THLFRCreateSettings& settings);
// The proposed file name: the client text without trailing "_"; empty without a master client.
std::string HLContactsPrintFileName(const THLContactsPrintArgs& args);

} // namespace hl
