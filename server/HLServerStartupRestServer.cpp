// The program's hooks of a REST server.
#include "server/HLServerStartup.h"

#include "funcs/HLFuncsCaches.h"
#include "funcs/HLFuncsProgramStartup.h"
#include "server/HLRESTServer.h"

#include <utility>

namespace hl {

void HLServerWireRestServer(THLRestServer& server) {
    // The previous handler is moved into the closure before the assignment replaces it, so wiring
    // again chains the handlers; an empty one is skipped by the test.
    server.OnAfterDBConnect = [previous = std::move(server.OnAfterDBConnect)](THLRestServer& sender) {
        if (previous) previous(sender);
        HLProgramDatabaseOpened(*sender.Connection());
        HLLoadPricetables(sender.Connection());
    };
}

} // namespace hl
