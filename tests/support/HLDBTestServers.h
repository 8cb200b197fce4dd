#pragma once
// The test database servers of scripts/test-databases as the suites see them: their environment variables
// (HL_TEST_<PG|MYSQL|FB>_HOST, _PORT, _USER, _PASSWORD, _DATABASE) and the connection a test opens; random
// names for what a test makes there come from RandomTestName.
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBKind.h"
#include "tests/support/HLTestSupport.h"

#include <memory>
#include <string>

namespace hl::test {

// The kind's part of the variable names: "PG", "MYSQL", "FB"; "SQLITE" for every other kind.
inline const char* TestServerEnvKind(THLDBKind kind) {
    switch (kind) {
    case hldbPostgreSQL:
        return "PG";
    case hldbMySQL:
        return "MYSQL";
    case hldbFirebird:
        return "FB";
    default:
        return "SQLITE";
    }
}

// The privileged role of a test server for what the server's own role may not do (create databases and roles):
// HL_TEST_<KIND>_ADMIN_USER and _ADMIN_PASSWORD, else the server's role itself.
inline std::string TestServerAdminUser(THLDBKind kind) {
    const std::string p = std::string("HL_TEST_") + TestServerEnvKind(kind) + "_";
    const std::string admin = EnvText(p + "ADMIN_USER");
    return admin.empty() ? EnvText(p + "USER") : admin;
}
inline std::string TestServerAdminPassword(THLDBKind kind) {
    const std::string p = std::string("HL_TEST_") + TestServerEnvKind(kind) + "_";
    return EnvText(p + "ADMIN_USER").empty() ? EnvText(p + "PASSWORD") : EnvText(p + "ADMIN_PASSWORD");
}

// A connection of a test opened from a parameter text, without the check of the rights to create tables that a
// program makes after connecting.
inline std::unique_ptr<THLADConnection> OpenTestConnection(const std::string& params) {
    auto c = std::make_unique<THLADConnection>();
    c->SetCheckCreateRightsAfterConnect(false);
    c->SetParamsText(params);
    c->Open();
    return c;
}

} // namespace hl::test
