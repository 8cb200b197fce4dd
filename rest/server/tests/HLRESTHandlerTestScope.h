#pragma once
// What the REST handler suites share: the handlers' own connections pointed at the test's database, a REST
// parameter encoding for the test, both restored at the end, and the record twins registered once per program.
#include "data/HLFuncsDBCoreConnection.h"
#include "model/HLObjectMapping.h"
#include "model/HLObjectRegistry.h"
#include "worktime/records/WTObjects.h"

#include <mutex>
#include <string>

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

} // namespace hl::test
