#include "rest/client/HLRESTClientCalls.h"

#include "core/HLException.h"
#include "core/HLJSONParse.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsSystem.h"
#include "data/HLFuncsDBCoreMemTable.h"
#include "model/HLObjectMapping.h"
#include "rest/client/qdHLHttp.h"

#include <boost/json/serialize.hpp>

namespace hl {

namespace {

THLHttp& Client() {
    THLHttp* client = BaseIdHTTP();
    if (!client) throw Exception("BaseIdHTTP is nil");
    return *client;
}

// The route with its parameter text, when there is one, encoded and escaped for the path. The text goes after
// the identifier "*", where the server takes the whole rest of the path as the parameter block: a text that holds
// "/" (standard Base64, or a text sent without encoding) then arrives whole.
std::string RouteURL(const std::string& route, const std::string& parameters) {
    std::string url = BaseRestURL() + route;
    if (!parameters.empty()) url += "/*/" + URLEncode(EncodeRESTParameters(parameters, HLRESTEncoding()));
    return url;
}

std::optional<boost::json::value> ParseReply(const std::string& text) {
    boost::json::value value;
    if (!HLParseJSON(text, value)) return std::nullopt;
    return value;
}

// The report, command and login routes: the parsed reply, or nothing (errorcode 5).
void RouteCall(const std::string& route, std::optional<boost::json::value>& json, const std::string& jsontext,
               THLAPIRESTResponse& response, bool zeroOnSuccess) {
    THLHttp& client = Client();
    json.reset();
    try {
        json = ParseReply(client.Get(RouteURL(route, jsontext)));
        if (!json)
            response.errorcode = 5;
        else if (zeroOnSuccess)
            response.errorcode = 0;
    } catch (const std::exception& e) {
        json.reset();
        RestResponseFromException(e, response);
    }
}

} // namespace

std::string RestObjectURL(const std::string& objectname, const std::string& id) {
    return BaseRestURL() + URLEncode(objectname) + "/" + URLEncode(CompressGUID(id));
}

void RestDelete(const std::string& objectname, const std::string& id, THLAPIRESTResponse& response) {
    THLHttp& client = Client();
    ClearRestResponse(response);
    try {
        client.Delete(RestObjectURL(objectname, id));
    } catch (const std::exception& e) {
        RestResponseFromException(e, response);
    }
}

namespace {

// POST object/id32 with the form parameters, the reply read as an envelope (an empty body as "{}").
void PostRecord(const std::string& objectname, const std::string& id, const THLHTTPParams& params,
                THLAPIRESTResponse& response) {
    std::string reply = Client().Post(RestObjectURL(objectname, id), params);
    if (reply.empty()) reply = "{}";
    if (!RestResponseFromJSON(reply, response)) throw Exception("The reply is no JSON object");
}

} // namespace

void RestUpdate(const std::string& objectname, const std::string& id, const THLHTTPParams& params,
                THLAPIRESTResponse& response) {
    Client();
    ClearRestResponse(response);
    try {
        PostRecord(objectname, id, params, response);
    } catch (const EHLHTTPProtocolError& e) {
        RestResponseFromHTTPError(e.ErrorCode, e.ErrorMessage, response);
    }
}

void RestAdd(const std::string& objectname, const std::string& id, const THLHTTPParams& params,
             THLAPIRESTResponse& response) {
    Client();
    ClearRestResponse(response);
    try {
        PostRecord(objectname, id, params, response);
    } catch (const std::exception& e) {
        RestResponseFromException(e, response);
    }
}

void RestGet(const std::string& objectname, const std::string& id, std::string& reply, THLAPIRESTResponse& response) {
    ClearRestResponse(response);
    THLHttp& client = Client();
    reply.clear();
    try {
        reply = client.Get(RestObjectURL(objectname, id));
    } catch (const std::exception& e) {
        reply.clear();
        RestResponseFromException(e, response);
    }
}

void RestList(const std::string& objectname, std::optional<boost::json::value>& json, const std::string& filter,
              THLAPIRESTResponse& response) {
    ClearRestResponse(response);
    THLHttp& client = Client();
    json.reset();
    try {
        std::string url = BaseRestURL() + URLEncode(objectname) + "/*";
        if (!filter.empty()) url += "/" + URLEncode(EncodeRESTParameters(filter, HLRESTEncoding()));
        json = ParseReply(client.Get(url));
        if (json) {
            response.errorcode = 0;
        } else {
            response.errorcode = 5;
            response.errortext = "unknown error";
        }
    } catch (const std::exception& e) {
        json.reset();
        RestResponseFromException(e, response);
    }
}

void RestReport(std::optional<boost::json::value>& json, const std::string& jsontext, THLAPIRESTResponse& response) {
    RouteCall("report", json, jsontext, response, false);
}
void RestCommand(std::optional<boost::json::value>& json, const std::string& jsontext, THLAPIRESTResponse& response) {
    RouteCall("command", json, jsontext, response, true);
}
void RestLogin(std::optional<boost::json::value>& json, const std::string& jsontext, THLAPIRESTResponse& response) {
    RouteCall("login", json, jsontext, response, true);
}

void RestExecuteSQL(const std::string& sql, THLAPIRESTResponse& response) {
    ClearRestResponse(response);
    if (sql.empty()) return;
    std::optional<boost::json::value> json;
    RestReport(json, "{\"sqlcommand\":" + HLJSONQuote(sql) + "}", response);
    if (response.errorcode != 0) throw Exception(response.errortext);
}

std::unique_ptr<THLMemTable> RestSelectSQLToDataset(const std::string& sql, int firstRec, int recCount) {
    if (sql.empty()) return nullptr;
    std::string request = "{\"sqlselect\":" + HLJSONQuote(sql);
    if (firstRec != 0)
        request +=
            ",\"firstrec\":\"" + std::to_string(firstRec) + "\",\"reccount\":\"" + std::to_string(recCount) + "\"";
    request += "}";
    THLAPIRESTResponse response;
    std::optional<boost::json::value> json;
    RestReport(json, request, response);
    if (response.errorcode != 0 || !json) return nullptr;
    std::unique_ptr<THLMemTable> table(JSONArrayToDataset(boost::json::serialize(*json), nullptr, HLRESTEncoding()));
    return table;
}

void RestSelectSQLToDictionaries(const std::string& sql, std::optional<THLJSONDictionaries>& rows,
                                 THLAPIRESTResponse& response) {
    ClearRestResponse(response);
    if (sql.empty()) return;
    std::optional<boost::json::value> json;
    RestReport(json, "{\"sqlselect\":" + HLJSONQuote(sql) + "}", response);
    if (response.errorcode == 0 && json)
        rows = JSONArrayToDictionaries(boost::json::serialize(*json), std::string(), HLRESTEncoding());
}

} // namespace hl
