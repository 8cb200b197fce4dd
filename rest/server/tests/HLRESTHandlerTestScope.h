#pragma once
// What the REST handler suites share: request contexts on connections of the test's database in the test's REST
// parameter encoding (the program's own encoding set for the test and restored at the end), the record twins registered
// once per program, and query parameters from name/value pairs.
#include "core/HLJSONParse.h"
#include "core/HLJSONWriter.h"
#include "core/HLRunTime.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreTypes.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsRequestContext.h"
#include "model/HLObjectDB.h"
#include "model/HLObjectRegistry.h"
#include "worktime/records/WTObjects.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace hl::test {

class RESTHandlerScope {
public:
    RESTHandlerScope(std::string connectionParams, int encoding)
        : fParams(std::move(connectionParams)), fEncoding(encoding), fSavedEncoding(HLRESTEncoding()) {
        HLSetRESTEncoding(encoding);
    }
    ~RESTHandlerScope() { HLSetRESTEncoding(fSavedEncoding); }
    RESTHandlerScope(const RESTHandlerScope&) = delete;
    RESTHandlerScope& operator=(const RESTHandlerScope&) = delete;

    // A new request context on a connection of the test's database (opened on first use), in the test's
    // current encoding of the program (the innermost scope's), acting for the user (by default nobody).
    std::unique_ptr<THLRequestContext> NewContext(const THLUserContext& user = HLContextUser(nullptr)) const {
        return std::make_unique<THLRequestContext>(user, fParams, HLRESTEncoding());
    }
    const std::string& Params() const { return fParams; }
    int Encoding() const { return fEncoding; }

private:
    std::string fParams;
    int fEncoding;
    int fSavedEncoding;
};

// The twins of every object route, as the server registers them at start.
inline void RegisterRESTObjectsOnce() {
    static std::once_flag registered;
    std::call_once(registered, [] {
        HLRegisterModelObjects();
        WTRegisterObjects();
    });
}

// A row of the route written by its twin on the connection, before any request: its insert, then its whole write,
// in the name of the user (his defaults and stamps).
inline void SeedRecord(THLADConnection* connection, const THLUserContext& user, const std::string& route,
                       const std::string& id, const THLHTTPParams& fields) {
    THLUserRequest request(user, *connection);
    std::unique_ptr<THLObject> twin = HLCreateObject(route, request);
    ASSERT_NE(twin, nullptr) << route;
    twin->FromHTTPParameters(fields);
    twin->SetUUID(id);
    ASSERT_EQ(twin->AddToDB(), id) << route;
    ASSERT_EQ(twin->WriteToDB(false), 0) << route;
}

// The reply envelope of a refusal with its status and text.
inline std::string ErrorEnvelope(int status, const std::string& text) {
    return "{\"errorcode\":" + std::to_string(status) + ",\"errortext\":" + HLJSONQuote(text) +
           ",\"statuscode\":0,\"statustext\":\"\",\"return\":\"\"}";
}

// The member of the record, or of a list's first record, as JSON text ("<none>" when it is not there).
inline std::string MemberOfFirst(const std::string& json, const std::string& name) {
    boost::json::value value;
    if (!HLParseJSON(json, value)) return "<no JSON>";
    const boost::json::object* row =
        value.is_array() && !value.as_array().empty() ? value.as_array()[0].if_object() : value.if_object();
    if (!row) return "<no row>";
    for (const auto& m : *row)
        if (SameText(std::string(m.key()), name)) return boost::json::serialize(m.value());
    return "<none>";
}

// Query parameters with string values, in the order given.
inline THLDBParams P(const std::vector<std::pair<std::string, std::string>>& values) {
    THLDBParams params;
    for (const auto& [name, value] : values) params.Add(name, Variant(value));
    return params;
}

} // namespace hl::test
