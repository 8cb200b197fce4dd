#pragma once
// The printed user list "Mitarbeiterliste": a report built in code over the list's statement (narrowed to the
// selected users when more than one is selected, their numbers bound), grouped as the list is, with the visible
// printable columns in the list's header order and the filters as the header text.
#include "reporting/HLFRReportCreation.h"
#include "reporting/HLFRReportOptions.h"
#include "reporting/engine/HLRPReport.h"
#include "screens/users/HLTreeUsersBase.h"

#include <memory>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;
class THLRPDataset;
struct THLDesktopContext;

// The list's statement, with two or more selected users only those.
THLListSQL HLUsersPrintSQL(const TqdHLTreeUsersBase& list, const std::vector<std::string>& selectedUsers);
// The report options before the options dialog: report "users", title "Mitarbeiterliste", the template, the header
// shown, landscape, the font size changeable.
THLReportOptions HLUsersReportOptions(const std::string& templateName);
// The filters joined by "  |  ": the name search, "Nur Inaktive", the workgroup, the rights group and the project
// (names read with bound keys; a name that cannot be read prints empty).
std::string HLUsersPrintFilterLine(const TqdHLTreeUsersBase& list, THLADConnection& connection);
// The printed columns (header indexes) in header order: the visible ones of the twelve printable columns.
std::vector<int> HLUsersPrintColumns(const THLTreeColumns& columns);
// The report over the dataset; null when there is none.
std::unique_ptr<THLReport> HLUsersBuildReport(const TqdHLTreeUsersBase& list, const THLTreeColumns& columns,
                                              std::shared_ptr<THLRPDataset> dataset, const THLReportOptions& options,
                                              const std::string& filterLine, const THLFRCreateSettings& create);
// The whole print: the statement run, the options dialog, the report, the print dialog of the installed outputs.
// False without rows ("Keine Datenmenge für Druck vorhanden."), when the options are cancelled or no output is made.
bool HLUsersPrint(const TqdHLTreeUsersBase& list, const THLTreeColumns& columns,
                  const std::vector<std::string>& selectedUsers, const THLDesktopContext* context,
                  THLADConnection& connection);

} // namespace hl
