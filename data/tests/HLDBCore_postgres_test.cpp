// labels: postgres
// The database-core suite on the PostgreSQL test server (HL_TEST_PG_* from scripts/test-databases).
#include "data/tests/HLDBCoreSuite.h"

namespace hl::test {
namespace {

THLDBCoreTarget ServerTarget() {
    return THLDBCoreTarget{"PostgreSQL",
                           hldbPostgreSQL,
                           [] { return ServerParamsFromEnv("PG", "PG"); },
                           [] {
                               auto params = ServerParamsFromEnv("PG", "PG").value_or("DriverID=PG\r\n");
                               HLDBParamsSetValue(params, "Server", "127.0.0.1");
                               HLDBParamsSetValue(params, "Port", "1"); // nothing listens there
                               HLDBParamsSetValue(params, "LoginTimeout", "2");
                               return params;
                           },
                           "timestamp",
                           "bytea",
                           "text"};
}

INSTANTIATE_TEST_SUITE_P(PostgreSQL, HLDBCoreSuite, ::testing::Values(ServerTarget()),
                         [](const auto& p) { return std::string(p.param.Name); });

} // namespace
} // namespace hl::test
