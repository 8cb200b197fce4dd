#include "funcs/HLFuncsServices.h"

#include "data/HLConfigSys.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsEnumTextsDB.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"

namespace hl {

void HLInstallFuncsServices() {
    HLInstallDisplayNameServices();
    HLInstallStateIconLookups();
    THLConfigUserRights rights;
    rights.IsAdmin = [] { return HLCurrentUser().Admin; };
    rights.HasRight = [](const std::string& rightGuid) { return HLUserHasRight(HLCurrentUser(), rightGuid); };
    HLSetConfigUserRights(std::move(rights));
}

} // namespace hl
