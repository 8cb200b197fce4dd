// The installations of the program start-up. (The REST server's hooks are in HLServerStartupRestServer.cpp.)
#include "server/HLServerStartup.h"

#include "funcs/HLFuncsServices.h"
#include "model/HLFuncsAssignments.h"
#include "model/HLObjectRegistry.h"
#include "model/prices/HLPrices.h"
#include "model/telephony/HLCTIContactSearch.h"
#include "worktime/WTFuncsCaches.h"
#include "worktime/records/WTDefaultData.h"
#include "worktime/records/WTObjects.h"

#include <mutex>

namespace hl {

void HLServerStartup() {
    static std::once_flag installed;
    std::call_once(installed, [] {
        HLInstallFuncsServices();
        HLModelInstallSchemaHooks();
        WTInstallSchemaHooks();
        HLRegisterModelObjects();
        WTRegisterObjects();
        // the price-table pairs refill the cache after a write: they need the registered twins
        HLInstallPriceServices();
        HLInstallTelephonyServices();
        WTStartupCaches();
    });
}

} // namespace hl
