#pragma once
// The request as the REST handlers see it. The HTTP server fills it from the wire: the method, the decoded path
// parts (route name, identifier, parameter text and list filter), the name=value list of the URL query and of a
// form-encoded body, the client's address and whether the request passed basic authentication or a login-token
// check. The handlers answer into a THLRESTReply (rest/server/HLRESTResponse.h); a reply whose content text stays
// empty is answered by the server with its fallback 404 "Document not found".
//
// The acting user, the connection, the REST encoding and the log sink of a request travel beside it in its request
// context (funcs/HLFuncsRequestContext.h), which the server builds once per request.
#include "core/HLNameMap.h"

#include <string>
#include <string_view>

namespace hl {

// The name of the cookie the server gives a client at a successful login, by which it knows the client during a
// lock-out of failed logins; the client sends it back with every later request.
inline constexpr const char* kHLRESTClientCookie = "hlclient";

enum class THLRESTMethod { Unknown, Head, Get, Post, Delete, Put, Trace, Options };

// "UNKNOWN", "HEAD", "GET", "POST", "DELETE", "PUT", "TRACE", "OPTIONS".
const char* HLRESTMethodName(THLRESTMethod method);
// The method of an HTTP method name (exact, upper case); Unknown for any other.
THLRESTMethod HLRESTMethodFromName(std::string_view name);

struct THLRESTRequest {
    THLRESTMethod Method = THLRESTMethod::Get;
    // The route name: the first part of the path.
    std::string Object;
    // The record identifier: "*" when the path names none, else the second part of the path brought to the braced
    // form by ExpandGUID (a text that is no GUID stays as it is).
    std::string ID = "*";
    // The decoded parameter text of the path (usually a JSON object); empty when there is none.
    std::string Params;
    // The list filter of the object routes: the member "sqlfilter" of Params read as a JSON object.
    std::string Filter;
    // The name=value list of the URL query and of a form-encoded body (names compare without regard to case).
    THLHTTPParams Fields;
    std::string ClientAddress;
    // The request passed the server's basic authentication or its login-token check.
    bool Authenticated = false;
    // The parameter block of the path (its third part) does not decode in the REST encoding, or is no JSON.
    bool BlockUndecodable = false;
    // The request carries a valid login token: it acts for the token's user (the request context's user) with
    // that user's rights. Without one an authenticated request acts with the server's own credential.
    bool TokenLogin = false;
    // The request comes from a browser that does not show it to come from the server's own pages (fetch metadata
    // "same-origin" or a user's own navigation, or an Origin of the server's host): it runs no statement.
    bool CrossOriginUnproven = false;
};

// Fills Object, ID, Params and Filter from the request path: the URL-decoded path without the server's prefix and
// without a leading "/". Its first "/"-separated part is the object, the second the identifier, everything after
// the second "/" the parameter block (so a block holding "/" arrives whole), decoded with DecodeRESTParameters.
// When the block is empty and the second part is not a valid GUID, the second part is also decoded as the block (a
// part that does not decode gives an empty block). The identifier is "*" when the second part is empty. The block
// is decoded in the REST encoding given; a third part that does not decode, or decodes to a text that is no JSON,
// sets BlockUndecodable.
void HLRESTDecodePath(std::string_view path, THLRESTRequest& request, int encoding);

} // namespace hl
