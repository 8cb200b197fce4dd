#pragma once
// The client selections of the client list (table clientselection: a name and the client numbers one a line): saved
// from the checked clients under a name (an existing name, also a deleted one, is overwritten), loaded (the list
// shows only those clients, checked), extended by the focused client, deleted after a question; their menus; and
// the list's commands for them, for a new note of the client and for the quick-start project. Every value is bound.
#include "screens/clients/HLClientsCommands.h"

#include "core/HLDateTime.h"

#include <string>
#include <vector>

namespace hl {

class THLADConnection;

enum : int {
    pmcclClientSelectionLoadOpenPopupMenu = 7,
    pmcclClientSelectionAddOpenPopupMenu = 8,
    pmcclClientSelectionSave = 9,
    pmcclClientSelectionLoad = 10,
    pmcclClientSelectionDelete = 11,
    pmcclClientSelectionClear = 12,
    pmcclClientSelectionAdd = 13,
    pmcclWriteNote = 17,
    pmcclQuickstartProject = 65,
};

// Writes the selection under the name: the row of that name (deleted or not) is taken, else a new one; it becomes
// active with the clients, their count, today as its date and the user as its creator. Its number, empty when the
// write failed.
std::string HLClientSelectionSave(THLADConnection& connection, const std::string& name,
                                  const std::vector<std::string>& clients, const std::string& user_nr, TDateTime today,
                                  TDateTime utcNow);
// The name and clients of the selection; false when there is none of that number.
bool HLClientSelectionLoad(THLADConnection& connection, const std::string& selection_nr, std::string& name,
                           std::vector<std::string>& clients);
// Appends the client to the selection (a client it holds already is listed twice); false without such a selection.
bool HLClientSelectionAdd(THLADConnection& connection, const std::string& selection_nr, const std::string& client_nr,
                          TDateTime utcNow);
// Marks the selection deleted; false when no active selection of that number was changed.
bool HLClientSelectionDelete(THLADConnection& connection, const std::string& selection_nr, TDateTime now,
                             TDateTime utcNow);
// The active selections by name as items "n. name" of the command (data: the number), the loaded one checked; for
// loading headed by "< Alle anzeigen >" (the command that clears the selection), radio items.
THLMenuItems HLClientSelectionItems(THLADConnection& connection, int command, const std::string& loaded);

// Adds the commands to the table: saving, loading, deleting, clearing and extending selections, the new note and
// the quick-start project.
void HLClientsAddSelectionCommands(THLListCommands& commands, TqdHLTreeClientsBase& list,
                                   THLClientsListBinding& binding, const THLClientsCommandServices& services);
// The context menu's part for them: the quick-start item for a client row, the selection items and submenus while
// the list shows check boxes (with the option for selections).
THLMenuItems HLClientsSelectionContextItems(const TqdHLTreeClientsBase& list, const TqdHLListCore& core,
                                            const THLClientsCommandServices& services);

} // namespace hl
