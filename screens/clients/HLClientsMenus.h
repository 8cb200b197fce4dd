#pragma once
// The client list's menus from the database and the commands behind them: the currency, state and creation-date
// filters, the telephone and e-mail items of the focused client's contacts, the main contact and main workgroup of
// the selected clients, the import/export drop-down and the context menu. Every value is a bound parameter.
#include "screens/clients/HLClientsCommands.h"

#include <optional>

namespace hl {

enum : int {
    pmcclPhoneCall = 19,
    pmcclOptionsOpenPopupMenu = 22,
    pmcclOptionsSetShowAllClients = 23,
    pmcclOptionsSetShowOnlyClientsWithOwnProjects = 24,
    pmcclOptionsSetShowOnlyClientsWithProjects = 25,
    pmcclWriteEmail = 20,
    pmcclFilterCurrencyOpenPopupMenu = 35,
    pmcclFilterCurrency = 36,
    pmcclFilterStatusOpenPopupmenu = 37,
    pmcclFilterState = 38,
    pmcclFilterDateAll = 39,
    pmcclFilterDateUserdefined = 50,
    pmcclFilterDateOpenPopupmenu = 51,
    pmcclImportExportOpenPopupmenu = 56,
    pmcclImportCSV = 57,
    pmcclSetMaincontact = 63,
    pmcclSetMainWorkgroup = 67,
};

// "Alle Anzeigen" and one radio item per currency of the clients without price table and (with the price-table
// module) of the price tables, by symbol without duplicates; data the locale identifier.
THLMenuItems HLClientsCurrencyMenu(THLADConnection& connection, int current, bool pricetables);
// The options drop-down: "Alle Kunden anzeigen" and "Nur Kunden mit Projekten" as radio items, the current one
// checked.
THLMenuItems HLClientsOptionsMenu(TqdHLTreeClientsFilterProjectAssignments current);
// "Alle anzeigen" .. "Letztes Jahr" and, when asked, "Freie Eingabe"; the current range checked.
THLMenuItems HLClientsDateFilterMenu(TqdHLTreeFilterDate current, bool userdefined);
// The telephone items of the client's contacts (data: the first number, ";" and the contact) and its e-mail items
// (data: the first address).
THLMenuItems HLClientsPhoneItems(THLADConnection& connection, const std::string& client_nr);
THLMenuItems HLClientsEmailItems(THLADConnection& connection, const std::string& client_nr);
// The client's active contacts (data: the contact) and every workgroup (data: the workgroup); the current one
// checked, enabled unless checked on a single selected client, and only with the right to edit clients.
THLMenuItems HLClientsMainContactItems(THLADConnection& connection, const std::string& client_nr,
                                       const std::string& current, int selected, bool canEdit);
THLMenuItems HLClientsMainWorkgroupItems(THLADConnection& connection, const std::string& current, int selected,
                                         bool canEdit);
// Stores the contact (the workgroup) for every selected client row (the focused one without a selection) and shows
// it in the row; the number of clients changed.
int HLClientsSetMainContact(TqdHLTreeClientsBase& list, TqdHLListCore& core, const std::string& contact_nr);
int HLClientsSetMainWorkgroup(TqdHLTreeClientsBase& list, TqdHLListCore& core, const std::string& workgroup_nr);

// Adds the commands of these menus to the table and gives the binding its context menu.
void HLClientsAddMenuCommands(THLListCommands& commands, TqdHLTreeClientsBase& list, THLClientsListBinding& binding,
                              const THLClientsCommandServices& services);
// The context menu for the column under the mouse: only the main contacts on the contact column and only the main
// workgroups on the workgroup column of a client row the user may edit; else the list's items.
THLMenuItems HLClientsContextMenu(const TqdHLTreeClientsBase& list, const THLClientsListBinding& binding,
                                  const TqdHLListCore& core, const THLClientsCommandServices& services, int column);

} // namespace hl
