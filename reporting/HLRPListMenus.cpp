#include "reporting/HLRPListMenus.h"

namespace hl {

void HLReportListAddCollapseItems(THLMenuItems& items, const TqdHLListCore& core, int collapse, int expand) {
    if (!HLHasExpandableNodes(core.Nodes) || (core.CommandOnToolbar(collapse) && core.CommandOnToolbar(expand))) return;
    items.push_back(HLMenuSeparator());
    items.push_back(core.CommandMenuItem("Alles zuklappen", collapse, 66));
    items.push_back(core.CommandMenuItem("Alles aufklappen", expand, 67));
}

void HLReportListAddExportPrintItems(THLMenuItems& items, const TqdHLListCore& core, int exportCommand,
                                     int printCommand, bool view) {
    items.push_back(HLMenuSeparator());
    items.push_back(core.CommandMenuItem("Export nach Excel", exportCommand, 70, view));
    items.push_back(HLMenuSeparator());
    items.push_back(core.CommandMenuItem("Liste &drucken\t\tCtrl+P", printCommand, 3, view));
}

THLMenuItem HLReportListSubmenu(const std::string& caption, int image, THLMenuItems entries) {
    THLMenuItem item = HLMenuItem(caption, -1, "", false, 0, image);
    item.Items = std::move(entries);
    return item;
}

} // namespace hl
