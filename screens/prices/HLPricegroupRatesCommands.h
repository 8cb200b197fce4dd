#pragma once
// The commands of the rate list in the list's commands table (toolbar, context menu and keys): a new rate of a
// price group chosen from the drop-down of "Neuer Abrechnungssatz", the delete of the focused rate after the
// question, the status filter and the print.
#include "screens/prices/HLPricetableDaysCommands.h"
#include "screens/prices/HLTreePricegroupRates.h"

namespace hl {

// The command identifiers (the toolbar buttons' and menu items' tags).
enum THLPricegroupRatesPopupmenuCommand : int {
    pmcpgrNew = 0,
    pmcpgrNewFromPricegroup = 1,
    pmcpgrEdit = 2,
    pmcpgrDelete = 3,
    pmcpgrPrint = 4,
    pmcpgrNewOpenPopupmenu = 5,
    pmcpgrFilterStatusOpenPopupmenu = 6,
    pmcpgrFilterStatusShowAll = 7,
    pmcpgrFilterStatusActiveOnly = 8,
    pmcpgrFilterStatusInactiveOnly = 9,
};

// The question before a delete: "Wollen Sie den Abrechnungssatz\r\n\r\n\"%s\"\r\n\r\nwirklich löschen?".
std::string HLPricegroupRateDeleteQuestion(const std::string& pricegroupName);

// The commands; the binding outlives the table. New and delete show only while the list is not read-only and are
// enabled with their right ("anlegen", "löschen"; delete with a focused rate); with a print, the print command
// ("ansehen", at least one rate) runs it.
THLListCommands HLPricegroupRatesCommands(THLPricegroupRatesBinding& binding, THLPricetableDaysRights rights,
                                          std::function<void(TqdHLListCore&)> print = {});

} // namespace hl
