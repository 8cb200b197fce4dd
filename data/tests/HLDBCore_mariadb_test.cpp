// labels: mariadb
// The database-core suite on the MariaDB test server (HL_TEST_MYSQL_* from scripts/test-databases).
#include "data/tests/HLDBCoreSuite.h"

namespace hl::test {
namespace {

THLDBCoreTarget ServerTarget() {
    // The kind is the MySQL one, and MYSQL is the part used in the variable names. The column type
    // needs its precision of 3, since a plain datetime keeps whole seconds and drops milliseconds.
    return THLDBCoreTarget{"MariaDB",
                           hldbMySQL,
                           [] { return ServerParamsFromEnv("MYSQL", "MySQL"); },
                           [] {
                               // With no server configured the text starts from the DriverID line
                               // alone, and the lines below add the rest.
                               auto params = ServerParamsFromEnv("MYSQL", "MySQL").value_or("DriverID=MySQL\r\n");
                               HLDBParamsSetValue(params, "Server", "127.0.0.1");
                               HLDBParamsSetValue(params, "Port", "1"); // nothing listens there
                               HLDBParamsSetValue(params, "LoginTimeout", "2");
                               return params;
                           },
                           "datetime(3)",
                           "longblob",
                           "longtext"};
}

INSTANTIATE_TEST_SUITE_P(MariaDB, HLDBCoreSuite, ::testing::Values(ServerTarget()),
                         [](const auto& p) { return std::string(p.param.Name); });

} // namespace
} // namespace hl::test
