#pragma once
// What the command tables of the price lists share: the three items of the status filter (all, active only, inactive
// only), each checked by the filter and reading the list again.
#include "ui/lists/HLFuncsTreeCommands.h"

#include <cstdint>
#include <functional>

namespace hl {

// The status of the list as 0 (all), 1 (active only), 2 (inactive only), read and written by the table's items.
struct THLPricesStatusFilter {
    std::function<int()> Get;
    std::function<void(int)> Set;
};
// Appends "Alle anzeigen", "Nur Aktive" and "Nur Inaktive" with the three identifiers, in the context menu; the
// list is read again keeping its focused row.
void HLAddPricesStatusFilterCommands(THLListCommands& commands, const int (&ids)[3], THLPricesStatusFilter filter);

} // namespace hl
