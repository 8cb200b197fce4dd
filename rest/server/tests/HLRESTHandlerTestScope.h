#pragma once
// What the REST handler suites share: the handlers' own connections pointed at the test's database, a REST
// parameter encoding for the test, both restored at the end, the record twins registered once per program, and
// query parameters from name/value pairs.
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreTypes.h"
#include "model/HLObjectMapping.h"
#include "model/HLObjectRegistry.h"
#include "worktime/records/WTObjects.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace hl::test {

class RESTHandlerScope {
public:
    RESTHandlerScope(const std::string& connectionParams, int encoding)
        : fSavedParams(HLDBConnectionParamsText), fSavedEncoding(HLRESTEncoding()) {
        HLDBConnectionParamsText = connectionParams;
        HLSetRESTEncoding(encoding);
    }
    ~RESTHandlerScope() {
        HLDBConnectionParamsText = fSavedParams;
        HLSetRESTEncoding(fSavedEncoding);
    }
    RESTHandlerScope(const RESTHandlerScope&) = delete;
    RESTHandlerScope& operator=(const RESTHandlerScope&) = delete;

private:
    std::string fSavedParams;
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

// Query parameters with string values, in the order given.
inline THLDBParams P(const std::vector<std::pair<std::string, std::string>>& values) {
    THLDBParams params;
    for (const auto& [name, value] : values) params.Add(name, Variant(value));
    return params;
}

} // namespace hl::test
