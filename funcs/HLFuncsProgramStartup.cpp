#include "funcs/HLFuncsProgramStartup.h"

#include "funcs/HLFuncsManualURLs.h"

#include <utility>

namespace hl {

THLStartupInputs HLProgramStartupInputs(THLStartupInputs inputs) {
    if (!inputs.ManualURL) inputs.ManualURL = [] { return HLGetManualURL(); };
    return inputs;
}

void HLInitProgramStartupState(THLStartupInputs inputs) {
    HLInitStartupState(HLProgramStartupInputs(std::move(inputs)));
    HLInstallPerUserStores();
}

} // namespace hl
