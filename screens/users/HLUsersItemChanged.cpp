/*
 * Translates a broadcast about a user into calls on the list's core and binding, and ignores it
 * while the list is uninitialised or hidden.
 */
#include "screens/users/HLUsersItemChanged.h"

#include "screens/users/HLTreeUsers.h"

namespace hl {

void THLUsersItemChangedReceiver::ItemChanged(THLItemType itemtype, THLItemChangedState& itemstate,
                                              const std::string& guid_nr, const std::string&,
                                              const THLItemChangedReceiver*) {
    if (itemtype != hlitUser || !fCore.IsInitialized() || !IsVisible()) return;
    switch (itemstate) {
    case hlicsRereadList:
        fCore.Read();
        break;
    case hlicsGoto:
        fCore.ClearSelection();
        fBinding.SetSelectedUser_Nr(guid_nr);
        break;
    case hlicsDelete:
        fBinding.DeleteNodeByNr(guid_nr);
        break;
    case hlicsDisplayStatus:
        fCore.DisplayStatus();
        break;
    default:
        // States without a case of their own end here; the last argument is false for
        // hlicsUpdateAndKeepSelection alone. The selection follows the reread, when the row has
        // been brought up to date.
        fBinding.AddUserEntry(guid_nr, true, itemstate != hlicsUpdateAndKeepSelection);
        if (itemstate == hlicsUpdateAndSelect) fBinding.SetSelectedUser_Nr(guid_nr);
        break;
    }
}

} // namespace hl
