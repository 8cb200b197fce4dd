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

#include <malloc.h>

#include <mutex>

namespace hl {

void HLServerStartup() {
    static std::once_flag installed;
    std::call_once(installed, [] {
        // Buffers of a megabyte and more (the texts of large answers) get a mapping of their own, given back to the
        // system when they are freed. With the allocator's moving threshold they came from the heaps of the threads
        // that built them, which keep what they once held: many concurrent large lists then held several times the
        // answer budget.
        mallopt(M_MMAP_THRESHOLD, 1 << 20);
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
