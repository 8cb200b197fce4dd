#pragma once
// Start-up of the shared functions: installs the services this layer offers to the layers below it, which know
// them only as hooks (contact texts ask for display names, the state texts for the icons of user-defined states).
namespace hl {

// Installs the display names into the contact texts and the state icon lookups. Program start-up, before the first
// request.
void HLInstallFuncsServices();

} // namespace hl
