#include "rest/server/HLRESTRoute.h"

#include "core/qdFuncsGUID.h"
#include "funcs/HLFuncsProgramStartup.h"
#include "rest/server/HLRESTServerSide.h"
#include "rest/server/HLRESTServerSideHandlers.h"

#include <exception>

namespace hl {

namespace {

void RouteToHandler(const THLRESTRequest& request, THLRESTReply& reply, THLLoginTokenTable& tokens,
                    THLRequestContext& context) {
    const std::string& object = request.Object;
    // a system row another program changed applies within the settings' check interval (login and /system read
    // what they need themselves)
    const auto currentSettings = [&context] { HLProgramSettingsCurrentWithinInterval(context.Connection()); };
    if (object == "report" || object == "command") currentSettings();
    if (object == "report") {
        // a statement of a report may write the system row: the next request compares its stamp
        struct TAfterReport {
            ~TAfterReport() { HLProgramSettingsMayHaveChanged(); }
        } afterReport;
        return THLRESTServerSideReport::RESTProcessRequest(request, reply, request.Params, context);
    }
    if (object == "command")
        return THLRESTServerSideCommand::RESTProcessRequest(request, reply, request.Params, context);
    if (object == "system") return THLRESTServerSideSystem::RESTProcessRequest(request, reply, request.Params, context);
    if (object == "login")
        return THLRESTServerSideLogin::RESTProcessRequest(request, reply, tokens, request.Params, context);
    // The identifier is checked before the object: "GET /foo/xyz" is an invalid identifier like "/client/xyz".
    const bool keyed = request.Method == THLRESTMethod::Get || request.Method == THLRESTMethod::Post ||
                       request.Method == THLRESTMethod::Delete;
    if (request.ID != "*" && keyed && !IsValidGUID(request.ID, true)) {
        SetRestError(reply, 404, "Invalid ObjectID");
        return;
    }
    if (!HLRESTIsObjectRoute(object)) {
        SetRestError(reply, 400, "Object \"" + object + "\" not supported");
        return;
    }
    currentSettings();
    THLRESTServerSide::RESTProcessRequest(object, request.ID, request, reply, request.Filter, context);
}

} // namespace

THLRESTRouteResult HLRESTRoute(const THLRESTRequest& request, THLRESTReply& reply, THLLoginTokenTable& tokens,
                               THLRequestContext& context) {
    THLRESTRouteResult result;
    try {
        RouteToHandler(request, reply, tokens, context);
    } catch (const std::exception& e) {
        result.Failed = true;
        result.Message = e.what();
        HLRESTAnswerFailure(reply, HLRESTClientFailureText(e));
    }
    return result;
}

} // namespace hl
