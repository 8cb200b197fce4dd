/*
 * Forwards the one start-up call to the installers of both services.
 */
#include "funcs/HLFuncsServices.h"

#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsEnumTextsDB.h"

namespace hl {

void HLInstallFuncsServices() {
    HLInstallDisplayNameServices();
    HLInstallStateIconLookups();
}

} // namespace hl
