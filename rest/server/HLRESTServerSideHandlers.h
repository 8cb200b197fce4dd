#pragma once
// The handlers of the routes "login", "system", "report" and "command". Each gets the request, the reply, the
// decoded parameter text of the path and the request context (its connection and encoding are the handler's),
// answers into the reply (a reply left empty gets the server's fallback 404) and lets failures pass to the caller
// (the router answers them with 400 "Server-Exception: ...").
#include "model/HLLoginTokens.h"
#include "model/HLObjectReport.h"
#include "model/HLObjectSystem.h"
#include "rest/server/HLRESTRequest.h"
#include "rest/server/HLRESTResponse.h"

#include <memory>
#include <string>

namespace hl {

class THLRESTServerSideLogin : public THLObjectLoginDB {
public:
    using THLObjectLoginDB::THLObjectLoginDB;
    // Commands 40 (get a token), 41 (check it), 42 (remove it) of the member "login" of the parameter text.
    static void RESTProcessRequest(const THLRESTRequest& request, THLRESTReply& reply, THLLoginTokenTable& tokens,
                                   const std::string& params, THLRequestContext& context);
};

class THLRESTServerSideSystem : public THLObjectSystemDB {
public:
    THLRESTServerSideSystem();
    // GET: the system record; other methods 400 "Error". The parameter text is not used.
    static void RESTProcessRequest(const THLRESTRequest& request, THLRESTReply& reply, const std::string& params,
                                   THLRequestContext& context);
    std::string get();

    std::unique_ptr<THLObjectSystemDB> hlobject;
};

class THLRESTServerSideReport : public THLObjectReportDB {
public:
    using THLObjectReportDB::THLObjectReportDB;
    // "sqlselect" with paging, "sqlcommand" (both only for an authenticated request) or a prepared "report".
    static void RESTProcessRequest(const THLRESTRequest& request, THLRESTReply& reply, const std::string& params,
                                   THLRequestContext& context);
};

class THLRESTServerSideCommand : public THLObjectCommandDB {
public:
    using THLObjectCommandDB::THLObjectCommandDB;
    // The member "command" of the parameter text: 1 start, 2 stop, 3 pause, 4 recount a project, 24 a task.
    static void RESTProcessRequest(const THLRESTRequest& request, THLRESTReply& reply, const std::string& params,
                                   THLRequestContext& context);
};

} // namespace hl
