/*
 * Derives a desktop context from the opener's, sharing the same object when nothing differs and
 * changing a copy otherwise.
 */
#include "funcs/HLFuncsWindowContext.h"

namespace hl {

std::shared_ptr<const THLDesktopContext> HLNarrowContext(const std::shared_ptr<const THLDesktopContext>& opener,
                                                         const THLUserContext* user, THLADConnection* connection) {
    if (!opener) return nullptr;
    const bool otherUser = user && user->UserNr != opener->User.UserNr();
    const bool otherConnection = connection && connection != opener->Connections.Main;
    if (!otherUser && !otherConnection) return opener;
    auto narrowed = std::make_shared<THLDesktopContext>(*opener);
    if (otherUser) {
        narrowed->User = THLDesktopUser(*user);
        // Assigning a new THLDesktopUser replaced the copied user as a whole, so the settings are
        // set again from the opener, after that assignment.
        narrowed->User.Context().Settings = opener->Settings.System;
        narrowed->User.Context().UserSettings = opener->Settings.User;
    }
    if (otherConnection) narrowed->Connections.Main = connection;
    return narrowed;
}

} // namespace hl
