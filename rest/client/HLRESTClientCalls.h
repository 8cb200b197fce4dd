#pragma once
// The calls of the REST client: delete, update, add, get and list of an object, the report, command and login
// routes, and SQL over the report route. Each builds its URL from BaseRestURL(), sends it with BaseIdHTTP()
// (rest/client/qdHLHttp.h) and turns the reply, and every failure, into the reply envelope or a parsed JSON value.
//
// Paths: a record identifier travels as its 32 hexadecimal digits; parameter texts (list filters, the JSON texts of
// the report, command and login routes) are encoded with the REST encoding (EncodeRESTParameters) and then
// URL-escaped. Every call raises "BaseIdHTTP is nil" when no client is set. Calls run on the caller's thread.
#include "core/HLNameMap.h"
#include "model/HLObjectJSONArrays.h"
#include "rest/server/HLRESTResponse.h"

#include <boost/json/value.hpp>

#include <memory>
#include <optional>
#include <string>

namespace hl {

class THLMemTable;

// DELETE object/id32; the reply body is not read: a cleared envelope on success, errorcode 5 and the status text
// on any failure.
void RestDelete(const std::string& objectname, const std::string& id, THLAPIRESTResponse& response);
// POST object/id32 with the form parameters; the reply read as an envelope (an empty body as "{}"). An error
// status gives errorcode = the status and errortext = the body the server sent; every other failure (no answer,
// a reply that is no JSON) is raised to the caller.
void RestUpdate(const std::string& objectname, const std::string& id, const THLHTTPParams& params,
                THLAPIRESTResponse& response);
// The same request; every failure becomes errorcode 5 with its message.
void RestAdd(const std::string& objectname, const std::string& id, const THLHTTPParams& params,
             THLAPIRESTResponse& response);
// GET object/id32; the reply body handed back (empty after a failure, which gives errorcode 5).
void RestGet(const std::string& objectname, const std::string& id, std::string& reply, THLAPIRESTResponse& response);
// GET object/* [+ "/" + encoded filter]; the reply parsed as JSON. A reply that is no JSON gives errorcode 5 and
// "unknown error".
void RestList(const std::string& objectname, std::optional<boost::json::value>& json, const std::string& filter,
              THLAPIRESTResponse& response);
// GET report, command or login [+ "/*/" + encoded JSON text]. The envelope keeps what the caller put in it unless the
// call fails (errorcode 5; a failure of the request also sets errortext) or, for command and login, succeeds
// (errorcode 0).
void RestReport(std::optional<boost::json::value>& json, const std::string& jsontext, THLAPIRESTResponse& response);
void RestCommand(std::optional<boost::json::value>& json, const std::string& jsontext, THLAPIRESTResponse& response);
void RestLogin(std::optional<boost::json::value>& json, const std::string& jsontext, THLAPIRESTResponse& response);

// {"sqlcommand":sql} over the report route; nothing is sent for an empty text. A failure raises with errortext.
void RestExecuteSQL(const std::string& sql, THLAPIRESTResponse& response);
// {"sqlselect":sql[,"firstrec":"n","reccount":"m"]} (paging only when firstRec is not 0); the rows as an in-memory
// table, or null for an empty text or a failure.
std::unique_ptr<THLMemTable> RestSelectSQLToDataset(const std::string& sql, int firstRec, int recCount);
// {"sqlselect":sql}; the rows as dictionaries filed under new identifiers. rows stays unset on a failure.
void RestSelectSQLToDictionaries(const std::string& sql, std::optional<THLJSONDictionaries>& rows,
                                 THLAPIRESTResponse& response);

// The URL of an object request: BaseRestURL() + object + "/" + the identifier's 32 digits.
std::string RestObjectURL(const std::string& objectname, const std::string& id);

} // namespace hl
