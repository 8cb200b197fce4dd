#pragma once
// The parts of a report list's context menu that the sums and the analytics list share.
#include "ui/lists/HLFuncsTreeList.h"

namespace hl {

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
// A submenu entry of the given entries.
THLMenuItem HLReportListSubmenu(const std::string& caption, int image, THLMenuItems entries);

} // namespace hl
