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
