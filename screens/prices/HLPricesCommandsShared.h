#pragma once
// What the command tables of the price lists share: the three items of the status filter (all, active only, inactive
// only), each checked by the filter and reading the list again; and the commands of a version's row lists (the rates,
// the day factors): the new command's frame, the delete of the focused row after the question, the status filter and
// the print.
#include "core/HLHook.h"
#include "screens/prices/HLPricetableRows.h"
#include "ui/lists/HLFuncsTreeCommands.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hl {

// The status of the list as 0 (all), 1 (active only), 2 (inactive only), read and written by the table's items;
// the list that adds the items gives both.
struct THLPricesStatusFilter {
    THLHook<int()> Get;
    THLHook<void(int)> Set;
};
// Appends "Alle anzeigen", "Nur Aktive" and "Nur Inaktive" with the three identifiers, in the context menu; the
// list is read again keeping its focused row.
void HLAddPricesStatusFilterCommands(THLListCommands& commands, const int (&ids)[3], THLPricesStatusFilter filter);

// The rights test of the acting user ("Preisliste/Preisgruppe anlegen", "... löschen"); empty: every right held.
using THLPricetableDaysRights = std::function<bool(const std::string& right)>;

// "Wollen Sie den <object>\r\n\r\n\"<name>\"\r\n\r\nwirklich löschen?"
std::string HLPricetableRowDeleteQuestion(const std::string& object, const std::string& name);

// What a row list's delete, filter and print commands differ by.
struct THLPricetableRowCommands {
    std::string Object;  // "Abrechnungssatz": the delete's hint "<object> löschen" and its question
    std::string Objects; // "Abrechnungssätze": the print's hint "<objects> drucken"
    int Delete = -1, Print = -1;
    int Filter[3] = {-1, -1, -1}; // all, active only, inactive only
    // The focused row's name in the question (none: the row is not deleted) and the delete; the list gives both.
    THLHook<std::optional<std::string>(const TqdHLListCore& list, const std::string& nr)> Name;
    THLHook<bool(TqdHLListCore& list, const std::string& nr)> DeleteRow;
    // The print is enabled with one of these rights.
    std::vector<std::string> PrintRights;
};

// The new command "Neuer <object>" ("Neuen <object> anlegen", image 0): shown while the list is writable, enabled
// with the right to create; its run, menu and keys are the list's.
THLListCommand HLPricetableRowNewCommand(const THLPricetableRowsBinding& binding, const THLPricetableDaysRights& rights,
                                         const std::string& object, int id, std::uint8_t places);
// Appends the delete (shown while the list is writable, enabled with the delete right and a focused row; the row
// deleted after the question), the status filter of the binding and, with a print, its command (enabled with one of
// its rights and at least one row). The binding outlives the table.
void HLAddPricetableRowCommands(THLListCommands& commands, THLPricetableRowsBinding& binding,
                                const THLPricetableDaysRights& rights, const THLPricetableRowCommands& rows,
                                std::function<void(TqdHLListCore&)> print);

} // namespace hl
