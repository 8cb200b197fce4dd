/*
 * Builds the JSON envelope that handlers answer with and reads it back on the client side.
 * SetRestResponse and SetRestError put one status into both the reply and a fresh envelope, which
 * RestResponseToJSON turns into the content text. In the other direction, RestResponseFromJSON
 * merges a received text into an envelope, while the two failure readers replace the envelope
 * completely.
 */
#include "rest/server/HLRESTResponse.h"

#include "core/HLJSONParse.h"
#include "data/HLFuncsDBCoreConnectError.h"
#include "model/HLObjectMapping.h"

#include <boost/json.hpp>

namespace hl {

namespace {

// HTTP statuses start at 100, so this code cannot be mistaken for a status stored by
// RestResponseFromHTTPError.
constexpr int kLocalFailure = 5;

// Only a number parsed as a signed integer counts: 200 is taken, while 200.0 or "200" leaves the
// field unchanged.
void ReadInteger(const boost::json::object& o, const char* name, std::int32_t& field) {
    const boost::json::value* v = o.if_contains(name);
    if (v && v->is_int64()) field = static_cast<std::int32_t>(v->get_int64());
}

void ReadText(const boost::json::object& o, const char* name, std::string& field) {
    const boost::json::value* v = o.if_contains(name);
    if (v && v->is_string()) field.assign(v->get_string().data(), v->get_string().size());
}

} // namespace

void ClearRestResponse(THLAPIRESTResponse& response) {
    response = THLAPIRESTResponse();
}

std::string RestResponseToJSON(const THLAPIRESTResponse& response) {
    return "{\"errorcode\":" + std::to_string(response.errorcode) +
           ",\"errortext\":" + HLJSONQuote(response.errortext) +
           ",\"statuscode\":" + std::to_string(response.statuscode) +
           ",\"statustext\":" + HLJSONQuote(response.statustext) + ",\"return\":" + HLJSONQuote(response.return_) + "}";
}

// Nothing is reset here, so a reused envelope keeps old values for absent members unless
// ClearRestResponse runs first.
bool RestResponseFromJSON(const std::string& json, THLAPIRESTResponse& response) {
    boost::json::value parsed;
    if (!HLParseJSON(json, parsed) || !parsed.is_object()) return false;
    const boost::json::object& o = parsed.get_object();
    ReadInteger(o, "errorcode", response.errorcode);
    ReadText(o, "errortext", response.errortext);
    ReadInteger(o, "statuscode", response.statuscode);
    ReadText(o, "statustext", response.statustext);
    ReadText(o, "return", response.return_);
    return true;
}

std::string RestErrorJSON(int status, const std::string& errortext) {
    THLAPIRESTResponse r;
    r.errorcode = status;
    r.errortext = errortext;
    return RestResponseToJSON(r);
}

std::string RestResponseJSON(int status, const std::string& statustext, const std::string& returnValue) {
    THLAPIRESTResponse r;
    r.statuscode = status;
    r.statustext = statustext;
    r.return_ = returnValue;
    return RestResponseToJSON(r);
}

// ContentType is left untouched; status 404 gives ResponseNo 404 and "statuscode":404 with
// errorcode 0.
void SetRestResponse(THLRESTReply& reply, int status, const std::string& statustext, const std::string& returnValue) {
    reply.ResponseNo = status;
    reply.ContentText = RestResponseJSON(status, statustext, returnValue);
}

void SetRestError(THLRESTReply& reply, int status, const std::string& errortext) {
    reply.ResponseNo = status;
    reply.ContentText = RestErrorJSON(status, errortext);
}

void HLRESTAnswerFailure(THLRESTReply& reply, const std::string& message) {
    SetRestError(reply, 400, "Server-Exception: " + message);
}

// The pointer form of dynamic_cast yields null for other exception types instead of throwing, so
// they fall through to their own text.
std::string HLRESTClientFailureText(const std::exception& failure) {
    if (dynamic_cast<const EHLDBConnectError*>(&failure)) return "The database cannot be reached";
    return failure.what();
}

// ResponseNo keeps its value, 200 in a fresh reply.
void SetRestJSONContent(THLRESTReply& reply, std::string text) {
    reply.ContentType = "application/json";
    reply.ContentText = std::move(text);
}

// The body is stored as received, even if it is itself an envelope. It must not refer to a text
// inside response, which is cleared first.
void RestResponseFromHTTPError(int status, const std::string& body, THLAPIRESTResponse& response) {
    ClearRestResponse(response);
    response.errorcode = status;
    response.errortext = body;
}

void RestResponseFromException(const std::exception& e, THLAPIRESTResponse& response) {
    ClearRestResponse(response);
    response.errorcode = kLocalFailure;
    response.errortext = e.what();
}

} // namespace hl
