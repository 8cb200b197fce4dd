#pragma once
// The reports menu of a list: the stored reports of a report group that the logged-in user may run and whose file
// lies in the report folder, as the menu entries the desktop adds below the list's print command.
#include <string>
#include <vector>

namespace hl {

class THLADConnection;

// One entry of the reports menu: the caption (the report's name without extension), the report's key and its file
// (the hint).
struct THLFRReportsMenuEntry {
    std::string Caption;
    std::string ReportNr;
    std::string FileName;
};

// The visible, not deleted reports of the group (none of the report, the group and their link deleted) with a
// security level not above the user's (no level counts as allowed), ordered by name; only those whose file exists in
// the report folder. None while the reporting module is off or without a group name.
std::vector<THLFRReportsMenuEntry> HLFRReportsMenuEntries(THLADConnection& connection, bool reportingModule,
                                                          const std::string& groupName, int userSecuritylevel,
                                                          const std::string& reportFolder);

} // namespace hl
