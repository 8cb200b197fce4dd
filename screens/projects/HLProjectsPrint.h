#pragma once
// The printed project list "Projektliste": a report built in code over the list query (the selected projects with
// their sub-projects, or those of one client or project) as the dataset "sqlquery", with the totals of each
// project, main project, client and group walked once over the rows, one group per client or per value of the
// list's grouping, one line per project with the list's visible columns in their header order, optional lines per
// assigned user, and the overdue and over-budget values highlighted. Building it needs no window.
#include "funcs/HLFuncsCaches.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsLookups.h"
#include "reporting/HLFRReportCreation.h"
#include "reporting/HLFRReportOptions.h"
#include "reporting/engine/HLRPReport.h"
#include "screens/projects/HLTreeProjectsBase.h"
#include "ui/lists/HLFuncsTreeColumns.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;
class THLRPDataset;
class TqdHLListCore;

// The slots of the optional report options.
enum THLProjectsPrintOption : int {
    prpoMainProjectsOnly,
    prpoHideUsers,
    prpoClientNumbers,
    prpoPrintColors,
};

// What the print takes from the installation beside the list.
struct THLProjectsPrintContext {
    bool ClientModule = true;
    bool PricesVisible = false; // the right to see prices
    std::string DateFormat = "dd.mm.yyyy";
    std::string TemplateName; // the system's print template
};
THLProjectsPrintContext HLProjectsPrintCurrentContext(const TqdHLTreeProjectsBase& list);

// The choices of the options dialog.
struct THLProjectsPrintChoices {
    bool MainProjectsOnly = false, HideUsers = false, ClientNumbers = true, Colors = true;
};

// The header texts of the print.
struct THLProjectsPrintHeader {
    std::string ClientName, ClientNr, PlainClientName, ProjectName, ProjectNr, ProjectNumber, MainProjectName, UserName,
        WorkgroupName;
};

// What the dataset looks up: a user's names (by default from the user cache) and a workgroup's name (by default
// while workgroups are active in the context the list's user acts in).
struct THLProjectsPrintLookups {
    std::function<bool(const std::string& userNr, THLCachedUserRec& user)> User = HLGetCachedUser;
    std::function<std::string(const THLUserContext& user, const std::string& workgroupNr)> WorkgroupName =
        [](const THLUserContext& user, const std::string& workgroupNr) {
            return HLGetWorkgroupname(user, workgroupNr);
        };
};

// The report options before the dialog: title "Projektliste", the print template, landscape, the font size
// choosable and the four optional options (the user level only offered with user rows, the client numbers only
// with the clients module).
THLReportOptions HLProjectsReportOptions(const TqdHLTreeProjectsBase& list, const THLProjectsPrintContext& ctx);
THLProjectsPrintChoices HLProjectsPrintChoicesOf(const TqdHLTreeProjectsBase& list, const THLReportOptions& options);

// The list query limited to what is printed: with two or more selected projects each of them with its
// sub-projects; else, with a key, the project, its sub-projects or the client's projects. Every key bound.
THLListSQL HLProjectsPrintSQL(TqdHLTreeProjectsBase& list, const std::vector<std::string>& selectedProjects,
                              const std::string& guid_nr);

// The dataset "sqlquery" of the query's rows (in their order) with the user names, the group value and caption,
// and the totals: per project, per main project (with its sub-project count, earliest start and latest end), per
// client and per group. A row counts with a time budget and an account mode above 0. "printalternate" marks the
// project lines printed in the alternate row colour: every other one, the first tinted, starting again at every
// client (without grouping) or group (not with main projects only, where only main projects switch it); every
// one while user lines are printed.
std::shared_ptr<THLRPDataset> HLProjectsPrintDataset(const TqdHLTreeProjectsBase& list, const THLRPDataset& rows,
                                                     const THLProjectsPrintLookups& lookups = {},
                                                     const THLProjectsPrintChoices& choices = {});

// The header texts of the key (a client or a project) and the masters; names read on the connection, keys bound.
THLProjectsPrintHeader HLProjectsPrintHeaderOf(const TqdHLTreeProjectsBase& list, const THLProjectsPrintChoices& c,
                                               const std::string& guid_nr, THLADConnection* connection);

// The report over the dataset; null when it has no rows.
std::unique_ptr<THLReport> HLProjectsBuildReport(const TqdHLTreeProjectsBase& list, const THLTreeColumns& columns,
                                                 std::shared_ptr<THLRPDataset> dataset, const THLReportOptions& options,
                                                 const THLProjectsPrintHeader& header,
                                                 const THLProjectsPrintContext& ctx,
                                                 const THLFRCreateSettings& settings);

// The proposed file name: client, project and user each followed by "_" when given, trailing underscores removed,
// cleaned of path characters.
std::string HLProjectsPrintFileName(const THLProjectsPrintHeader& header);

// The whole print: the options dialog (stored under "Projects"), the rows on the connection, the report, then the
// print dialog of the installed outputs. False when the options are cancelled, without rows or when the dialog
// completes no output.
bool HLProjectsPrint(TqdHLTreeProjectsBase& list, TqdHLListCore& core, THLADConnection* connection,
                     const std::vector<std::string>& selectedProjects, const std::string& guid_nr);

// The e-mail report of the client or project the key names: the same print written as a PDF into the temporary
// folder (written privately, then moved into place; named after the client, else the project) and mailed without a
// dialog to the project's report recipients (else its main project's), without any to the client's main contact.
// False when cancelled, without rows, without a file, or with neither recipients nor a client.
bool HLProjectsEmailReport(TqdHLTreeProjectsBase& list, TqdHLListCore& core, THLADConnection* connection,
                           const std::string& guid_nr);

} // namespace hl
