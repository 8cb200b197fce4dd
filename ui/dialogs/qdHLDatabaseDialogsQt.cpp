/*
 * Runs the three window installers in turn: reconnect dialog, schema progress window, login
 * dialog; keeps no state.
 */
#include "ui/dialogs/qdHLDatabaseDialogsQt.h"

#include "ui/dialogs/FormHLDBLogin.h"
#include "ui/dialogs/FormHLDBReconnect.h"
#include "ui/dialogs/FormPatchlevelProgressQt.h"

namespace hl {

void HLInstallDatabaseDialogs() {
    HLInstallDBReconnectDialog();
    HLInstallPatchlevelProgressWindow();
    HLInstallDBLoginDialog();
}

} // namespace hl
