#pragma once
// What the sums and the analytics list share: parts of their context menus and toolbars, and what they take from
// the settings.
#include "core/HLIncludesEnums.h"
#include "ui/lists/HLFuncsTreeFilterMenus.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <string_view>
#include <vector>

namespace hl {

class TConfiguration;
class TSysConfiguration;

// A separator of the commands table shown exactly while the toolbar button of one of the commands is (by the
// command's own rules and the user's choice of buttons).
THLListCommand HLReportListSeparatorFor(std::vector<int> commands, std::uint8_t places);

// What the lists take from the settings: the user setting that offers the Excel export (off without settings), a
// module switch of the system settings by name ("Clients", "Todos", "Pricetables", "BookingArchive",
// "ProjectItems", "Invoice"; the fallback without system settings or for another name) and the system's workgroup
// mode (off without system settings).
bool HLReportListUseExcel(const TConfiguration* configuration);
bool HLReportListModuleActive(const TSysConfiguration* sys, std::string_view module, bool fallback);
THLWorkgroupMode HLReportListWorkgroupMode(const TSysConfiguration* sys);

// A separator, "Alles zuklappen" and "Alles aufklappen" while the list has expandable nodes and one of the two
// toolbar buttons is not shown.
void HLReportListAddCollapseItems(THLMenuItems& items, const TqdHLListCore& core, int collapse, int expand);
// A separator and the export, a separator and the print entry, both shown only when view is true.
void HLReportListAddExportPrintItems(THLMenuItems& items, const TqdHLListCore& core, int exportCommand,
                                     int printCommand, bool view);
// The account-mode and time-entry state filter menus: radio entries of the command with the value as their data,
// the current value ticked.
THLMenuItems HLReportListAccountModeMenu(int current, int command);
THLMenuItems HLReportListTimestampStateMenu(int current, int command);
// The project-state filter: "< Alle >" (ticked when the set is empty or holds it), the built-in states, the
// user-defined ones when there are any and "Archiviert", each only while active, as check entries of the command
// with the state as their data.
THLMenuItems HLReportListProjectStateMenu(const TFilterProjectStates& current, int command);
// The project-state button's image: 35 without a filter, 110 when it is exactly the active state, else 124.
int HLReportListProjectStateImage(const TFilterProjectStates& current);
// The currency filter: "Alle Anzeigen" and one radio entry per currency symbol the clients (with a price table),
// the price tables and the archived entries use (each source only with its module), sorted by symbol, the current
// id ticked.
struct THLCurrencySources {
    bool Clients = true, Pricetables = false, BookingArchive = false;
};
THLMenuItems HLReportListCurrencyMenu(THLADConnection* connection, int current, int command,
                                      const THLCurrencySources& sources);
// A submenu entry of the given entries.
THLMenuItem HLReportListSubmenu(const std::string& caption, int image, THLMenuItems entries);

} // namespace hl
