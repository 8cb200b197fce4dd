#pragma once
// Start-up of the shared functions: installs the services this layer offers to the layers below it, which know
// them only as hooks (contact texts ask for display names, the state texts for the icons of user-defined states,
// the settings gates for the rights of the acting user).
namespace hl {

// Installs the display names into the contact texts, the state icon lookups, and the rights test of the desktop main
// thread's logged-in user (HLCurrentUser()) into the settings gates. Program start-up, before the first request.
void HLInstallFuncsServices();

} // namespace hl
