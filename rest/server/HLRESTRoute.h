#pragma once
// The routing of a decoded request to its handler: "report", "command", "system" and "login" to their handlers,
// every object route of the route table to the generic object handler, anything else refused. The server's own
// routes (status page, echo, ping, time, backup, upload) and its checks (prefix, address, authentication, token)
// come before this step and are the HTTP server's.
#include "rest/server/HLRESTRequest.h"
#include "rest/server/HLRESTResponse.h"

#include <string>
#include <string_view>
#include <vector>

namespace hl {

class THLLoginTokenTable;
class THLRequestContext;

struct THLRESTRouteResult {
    // A failure left a handler: the reply is the 400 "Server-Exception: " envelope and Message the failure's text
    // (the server counts and logs it).
    bool Failed = false;
    std::string Message;
};

// Routes the request and lets its handler answer into the reply:
// - "report", "command", "system", "login" (the login handler with the token table);
// - an object route: when the identifier is not "*", the method is GET, POST or DELETE and the identifier is no
//   valid GUID, 404 "Invalid ObjectID"; otherwise the generic handler of the route;
// - any other name: 400 "Object \"<name>\" not supported".
// A failure that leaves a handler replaces whatever it wrote by SetRestError 400 "Server-Exception: <message>"
// (HLRESTClientFailureText: a database that cannot be reached is not named; Message keeps the full text).
// The handlers work for the request context: its user, its one connection, its encoding.
THLRESTRouteResult HLRESTRoute(const THLRESTRequest& request, THLRESTReply& reply, THLLoginTokenTable& tokens,
                               THLRequestContext& context);

} // namespace hl
