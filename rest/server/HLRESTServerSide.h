#pragma once
// The generic object handler: one handler serves every object route ("client", "project", "worktimestamp", ...)
// through the SQL twin registered for the route (model/HLObjectDB.h). It lists, reads, creates, updates and
// soft-deletes records and answers with the record's JSON, a JSON array of list entries or the reply envelope.
//
// Each request makes its own twin for its request context, on the context's connection (the request's one
// connection); failures pass to the caller (the router answers them with 400 "Server-Exception: ...").
#include "rest/server/HLRESTRequest.h"
#include "rest/server/HLRESTResponse.h"

#include <string>
#include <string_view>
#include <vector>

namespace hl {

class THLRequestContext;

// The object routes, in the order in which the server tests them.
const std::vector<std::string_view>& HLRESTObjectRoutes();
bool HLRESTIsObjectRoute(std::string_view name);

// For a time measurement of a restricted user that starts on the project (empty: a stop or a pause), true with the
// refusal answered when the record locks refuse it: the start's project checks, and the locks of the user's running
// entry that the stop (also the one before a start) writes.
bool HLRESTTimeMeasureLocked(const std::string& userNr, const std::string& startProjectNr, THLRequestContext& context,
                             THLRESTReply& reply);

class THLRESTServerSide {
public:
    // sObjectID: "*" for the list, else the identifier in the braced form; filter: the list filter text.
    static void RESTProcessRequest(const std::string& route, const std::string& sObjectID,
                                   const THLRESTRequest& request, THLRESTReply& reply, const std::string& filter,
                                   THLRequestContext& context);
};

} // namespace hl
