#pragma once
// The start-up of the three programs: the start-up state of core/HLFuncsStartup.h with the inputs only this layer
// knows (the online manual's address from the product settings file).
#include "core/HLFuncsStartup.h"

namespace hl {

// The inputs with the manual's address of HLGetManualURL added.
THLStartupInputs HLProgramStartupInputs(THLStartupInputs inputs = HLDefaultStartupInputs());
// HLInitStartupState with HLProgramStartupInputs of the inputs, then HLInstallPerUserStores.
void HLInitProgramStartupState(THLStartupInputs inputs = HLDefaultStartupInputs());

} // namespace hl
