#pragma once
// Resetting a user's password by the administrator, and the support command that resets the built-in
// administrator's. The passwords are stored as the password module stores them (HLHashPassword); the log never
// sees them. Main thread of the desktop (dialogs).
#include "core/qdHLDialogsExtInteraction.h"

#include <functional>
#include <string>

namespace hl {

class THLADConnection;
class THLUserContext;

// The passwords a reset sets: settings whose shipped values are these.
struct THLPasswordResetSettings {
    std::string UserPassword = "tulvenik";
    std::string AdminPassword = "pelworb";
};
THLPasswordResetSettings HLPasswordResetSettings();
void HLSetPasswordResetSettings(const THLPasswordResetSettings& settings);

// Resets the user's password to the reset password (to be changed at the next login) after the question; only an
// administrator may, and never for a built-in administrator (each refusal shown). True when reset, also when the
// user has no row.
bool HLResetUserPassword(THLDialogOwner owner, THLADConnection& c, const THLUserContext& current,
                         const std::string& userNr);

// The command that resets the built-in administrator's password: on a developer's workstation it is copied (through
// copyToClipboard) and shown, not run; elsewhere the refusal is shown. Always 0.
int HLShowAdminPasswordResetCommand(THLDialogOwner owner,
                                    const std::function<void(const std::string&)>& copyToClipboard);
// The command text with the hash of the administrator reset password.
std::string HLAdminPasswordResetCommand(const std::string& adminPassword);

} // namespace hl
