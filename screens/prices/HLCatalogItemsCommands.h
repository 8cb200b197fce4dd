#pragma once
// The commands of the catalogue list in the list's commands table (toolbar, context menu and keys): new, edit,
// delete (with the question for one or several templates), duplicate under a new name, collapse and expand, the
// status filter, the currency and category filters and the grouping. The template dialog and the name input are
// the window's (services).
#include "core/HLHook.h"
#include "screens/prices/HLTreeCatalogItems.h"
#include "ui/lists/HLFuncsTreeCommands.h"

#include <functional>
#include <optional>
#include <string>

namespace hl {

// The command identifiers (the toolbar buttons' and menu items' tags).
enum THLCatalogItemsPopupmenuCommand : int {
    pmcciNew = 0,
    pmcciEdit = 1,
    pmcciDelete = 2,
    pmcciPrint = 3,
    pmcciCollapseAll = 4,
    pmcciExpandAll = 5,
    pmcciDuplicate = 6,
    pmcciCheckAll = 7,
    pmcciUncheckAll = 8,
    pmcciFilterStatusShowAll = 9,
    pmcciFilterStatusActiveOnly = 10,
    pmcciFilterStatusInactiveOnly = 11,
    pmcciFilterCurrencyOpenPopupMenu = 12,
    pmcciFilterCurrency = 13,
    pmcciGroupByCategoryOn = 14,
    pmcciGroupByCategoryOff = 15,
    pmcciCategoryOpenPopupMenu = 16,
    pmcciFilterCategory = 17,
    pmcciGroupByOpenPopupmenu = 18,
    pmcciGroupByNone = 19,
    pmcciGroupByProject = 20,
    pmcciGroupByCategory = 21,
    pmcciGroupByCurrency = 22,
};

struct THLCatalogItemsServices {
    // "Leistungsvorlage erstellen", "... bearbeiten", "... löschen" and the like; the list gives its user's, until
    // then no right is held.
    std::function<bool(const std::string& right)> HasRight = [](const std::string&) { return false; };
    // The template dialog for the number (empty: a new template, whose number is given back); true on OK. The
    // list's widget shows the dialog; until then nothing is saved.
    std::function<bool(std::string& nr)> EditItem = [](std::string&) { return false; };
    // The name of a copy, preset with the name followed by " - Kopie"; none when cancelled (and until the list's
    // widget asks).
    std::function<std::optional<std::string>(const std::string& preset)> InputName = [](const std::string&) {
        return std::optional<std::string>();
    };
    // The printed list; none: no print command.
    std::optional<THLHook<void(TqdHLListCore&)>> Print;
};

// The question before a delete: the template's name for one, the number for several.
std::string HLCatalogItemDeleteQuestion(const std::vector<std::string>& names);

// The commands; the binding and the services outlive the table.
THLListCommands HLCatalogItemsCommands(THLCatalogItemsBinding& binding, const THLCatalogItemsServices& services);

} // namespace hl
