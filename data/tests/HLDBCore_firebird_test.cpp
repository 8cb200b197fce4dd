// labels: firebird
// The database-core suite on the Firebird test server (HL_TEST_FB_* from scripts/test-databases).
#include "data/tests/HLDBCoreSuite.h"

namespace hl::test {
namespace {

// The first function yields the parameters of the configured server, or nothing when none is set.
// The second yields parameters that reach no server.
THLDBCoreTarget ServerTarget() {
    return THLDBCoreTarget{"Firebird",
                           hldbFirebird,
                           [] { return ServerParamsFromEnv("FB", "FB"); },
                           [] {
                               // A bare DriverID line stands in when no server is configured, so
                               // these parameters exist either way.
                               auto params = ServerParamsFromEnv("FB", "FB").value_or("DriverID=FB\r\n");
                               HLDBParamsSetValue(params, "Server", "127.0.0.1");
                               HLDBParamsSetValue(params, "Port", "1"); // nothing listens there
                               HLDBParamsSetValue(params, "LoginTimeout", "2");
                               return params;
                           },
                           "timestamp",
                           "blob sub_type 0",
                           "blob sub_type text"};
}

// The target's Name becomes the test suffix, so it may hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Firebird, HLDBCoreSuite, ::testing::Values(ServerTarget()),
                         [](const auto& p) { return std::string(p.param.Name); });

} // namespace
} // namespace hl::test
