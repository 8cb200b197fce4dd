// The program's hooks of a REST server.
#include "server/HLServerStartup.h"

#include "funcs/HLFuncsCaches.h"
#include "funcs/HLFuncsProgramStartup.h"
#include "server/HLRESTServer.h"
#include "server/HLRESTUpload.h"

#include <utility>

namespace hl {

void HLServerWireRestServer(THLRestServer& server) {
    server.OnUpload = [](THLRestServer&, const THLHTTPRequest& request, const std::string&, const std::string& params,
                         THLRESTReply& reply, THLRequestContext& context) {
        THLRESTUploadRequest upload;
        upload.Body = request.Body.empty() ? nullptr : &request.Body;
        upload.HeaderFilename = request.Header("filename");
        upload.Params = params;
        HLRESTProcessUpload(upload, reply, context);
    };
    server.OnAfterDBConnect = [previous = std::move(server.OnAfterDBConnect)](THLRestServer& sender) {
        if (previous) previous(sender);
        HLProgramDatabaseOpened(*sender.Connection());
        HLLoadPricetables(sender.Connection());
    };
}

} // namespace hl
