#pragma once
// The printed contact cards of a client ("Kontakte / Adressen"): a report built in code on the report engine over
// the cards of the list's last statement (the dataset "sqlclients", in the query's order): per contact its address
// type, the contact with its name on the address and birthday, the address (the free letter address instead when
// there is one), the phone numbers, fax, e-mail and web site; a group per first letter of the client name while the
// list shows every client, and under each group a separator and the client's comment. Building it needs no window.
#include "reporting/HLFRReportCreation.h"
#include "reporting/engine/HLRPReport.h"
#include "ui/lists/HLFuncsTreeSQL.h"

#include <memory>
#include <string>

namespace hl {

class THLADConnection;
class THLRPDataset;

struct THLContactCardsPrintArgs {
    std::string Title = "Kontakte / Adressen", TemplateName;
    std::string ClientName; // the master client's name with its number in the header; empty without one
    bool ShowHeader = true;
    int Orientation = 1; // landscape
};

// The dataset of the cards the statement returns, with the printed texts.
std::shared_ptr<THLRPDataset> HLContactCardsPrintDataset(THLADConnection& connection, const THLListSQL& lastRead);
// The report; null when there are no rows.
std::unique_ptr<THLReport> HLContactCardsBuildReport(const THLContactCardsPrintArgs& args,
                                                     std::shared_ptr<THLRPDataset> dataset,
                                                     const THLFRCreateSettings& settings);
// The proposed file name: the client text without trailing "_".
std::string HLContactCardsPrintFileName(const THLContactCardsPrintArgs& args);

} // namespace hl
