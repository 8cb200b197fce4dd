#pragma once
// The REST reply envelope: the small JSON object of the answers that are neither a record, a list nor a report
// result ({"errorcode":0,"errortext":"","statuscode":200,"statustext":"Update Ok","return":""}), its writers for the
// handlers and its readers for the REST client. Every operation works on its arguments only and may run on any
// connection thread.
#include <cstdint>
#include <exception>
#include <string>

namespace hl {

struct THLAPIRESTResponse {
    std::int32_t errorcode = 0;
    std::string errortext;
    std::int32_t statuscode = 0;
    std::string statustext;
    std::string return_; // the JSON member "return"
};

// The answer of one request as a handler fills it: the HTTP status, the content type and the content text.
struct THLRESTReply {
    int ResponseNo = 200;
    std::string ContentType;
    std::string ContentText;
};

void ClearRestResponse(THLAPIRESTResponse& response);
// The five members in their order, no blanks or line breaks; texts as JSON strings ("" when empty), everything
// outside printable ASCII escaped.
std::string RestResponseToJSON(const THLAPIRESTResponse& response);
// Fills the envelope member by member by name from a JSON object text; members that are missing or of another
// kind leave their field as it is; false when the text is no JSON object.
bool RestResponseFromJSON(const std::string& json, THLAPIRESTResponse& response);
// An error envelope (errorcode := status) and a success envelope (statuscode := status), as JSON.
std::string RestErrorJSON(int status, const std::string& errortext);
std::string RestResponseJSON(int status, const std::string& statustext, const std::string& returnValue);

// The writers of the handlers: the answer's status and its content text (the envelope); a second call replaces
// what the first wrote.
void SetRestResponse(THLRESTReply& reply, int status, const std::string& statustext,
                     const std::string& returnValue = std::string());
void SetRestError(THLRESTReply& reply, int status, const std::string& errortext);
// The answer of a failure that left a handler: SetRestError 400 "Server-Exception: " followed by the message.
void HLRESTAnswerFailure(THLRESTReply& reply, const std::string& message);
// The text of a failure as a client may read it: its own text, except for a database that could not be reached,
// whose text may name the server's address ("The database cannot be reached"; the log keeps the full text).
std::string HLRESTClientFailureText(const std::exception& failure);
// The answer's content type "application/json" and its content text.
void SetRestJSONContent(THLRESTReply& reply, std::string text);

// The client side: an answer with an error status (the status and the body the server sent) and a call that
// failed without an answer (errorcode 5 and the failure's message).
void RestResponseFromHTTPError(int status, const std::string& body, THLAPIRESTResponse& response);
void RestResponseFromException(const std::exception& e, THLAPIRESTResponse& response);

} // namespace hl
