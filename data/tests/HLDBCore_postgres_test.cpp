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

// The SSLMode of the parameters reaches the client library: the test server speaks no TLS, so a mode that requires
// it cannot connect, and one that turns it off can.
TEST(HLDBCorePostgres, TheSSLModeReachesTheClientLibrary) {
    const std::optional<std::string> server = ServerParamsFromEnv("PG", "PG");
    if (!server) GTEST_SKIP() << "no PostgreSQL test server";
    struct TCase {
        const char* Mode;
        bool Connects;
    } cases[] = {{"disable", true}, {"prefer", true}, {"require", false}, {"verify-full", false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Mode);
        std::string params = *server;
        HLDBParamsSetValue(params, "SSLMode", c.Mode);
        HLDBParamsSetValue(params, "SSLRootCert", "/nonexistent/root.crt");
        THLADConnection connection;
        connection.SetParamsText(params);
        connection.SetCheckCreateRightsAfterConnect(false);
        if (c.Connects) {
            EXPECT_NO_THROW(connection.Open());
            continue;
        }
        try {
            connection.Open();
            ADD_FAILURE() << "connected without TLS";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find("SSL"), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace hl::test
