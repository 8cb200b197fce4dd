/*
 * Puts together the parts of report list menus: some functions append to a menu the caller is
 * filling, the others return entries of their own. The entries of a filter menu share one command
 * and carry their value as text data, so that data is what tells them apart.
 */
#include "reporting/HLRPListMenus.h"

#include "core/HLFuncsEnumTexts.h"
#include "core/HLRunTime.h"

namespace hl {

void HLReportListAddCollapseItems(THLMenuItems& items, const TqdHLListCore& core, int collapse, int expand) {
    // With nothing to expand, or with both buttons on the toolbar, not even the separator is
    // added. One button alone does not suppress the entries.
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

THLMenuItems HLReportListAccountModeMenu(int current, int command) {
    // The texts may hold an ampersand, which a menu would take for its hot-key marker.
    const auto item = [current, command](const std::string& caption, int value) {
        return HLMenuItem(caption, command, std::to_string(value), current == value, 1);
    };
    const auto text = [](int value) { return StringReplaceAll(HLGetFilterAccountmodeText(value), "&", "&&"); };
    // One value feeds the caption, the data and the tick, which keeps the three in step.
    return {item("Alle anzeigen", 0), HLMenuSeparator(), item(text(1), 1), item(text(2), 2),
            item(text(3), 3),         HLMenuSeparator(), item(text(4), 4)};
}

THLMenuItems HLReportListTimestampStateMenu(int current, int command) {
    THLMenuItems items{HLMenuItem("Alle anzeigen", command, "0", current == 0, 1), HLMenuSeparator()};
    // The counter is raised before use, so the texts get 1, 2 and 3, while 0 belongs to "Alle
    // anzeigen". Reordering the texts changes their values.
    int value = 0;
    for (const char* text : {"nicht zu verrechnende", "noch nicht verrechnete", "bereits verrechnete"}) {
        ++value;
        items.push_back(
            HLMenuItem(std::string("Nur \"") + text + "\"", command, std::to_string(value), current == value, 1));
    }
    return items;
}

THLMenuItem HLReportListSubmenu(const std::string& caption, int image, THLMenuItems entries) {
    THLMenuItem item = HLMenuItem(caption, -1, "", false, 0, image);
    // A menu passed as a temporary is moved into the item without a copy.
    item.Items = std::move(entries);
    return item;
}

} // namespace hl
