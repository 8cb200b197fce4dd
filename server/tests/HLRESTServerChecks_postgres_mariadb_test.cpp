// labels: postgres mariadb
// The start-up check of the server's database role on the test servers: the server's own role has data rights
// only, the privileged role of the test servers is warned of.
#include "server/HLRESTServerChecks.h"

#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "tests/support/HLDBTestServers.h"

#include <gtest/gtest.h>

#include <string>

namespace hl {
namespace {

TEST(HLDBServerRoleWarning, WarnsOfASuperuserOrGlobalPrivilegesOnly) {
    struct TCase {
        THLDBKind Kind;
        bool Admin;
        bool Warned;
    } cases[] = {
        {hldbPostgreSQL, false, false},
        {hldbPostgreSQL, true, true},
        // The MariaDB test user holds global privileges.
        {hldbMySQL, false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(test::TestServerEnvKind(c.Kind)) + (c.Admin ? " admin" : " server"));
        const std::string p = std::string("HL_TEST_") + test::TestServerEnvKind(c.Kind) + "_";
        const auto server = test::TestServerSettings(c.Kind);
        if (!server) {
            if (test::DatabasesRequired()) FAIL() << p << "* are not set";
            continue;
        }
        if (c.Admin && test::EnvText(p + "ADMIN_USER").empty()) continue;
        const std::string user = c.Admin ? test::TestServerAdminUser(c.Kind) : server->User;
        const std::string password = c.Admin ? test::TestServerAdminPassword(c.Kind) : server->Password;
        auto connection = test::OpenTestConnection(test::TestServerParamsAs(c.Kind, *server, user, password));
        EXPECT_EQ(!HLDBServerRoleWarning(connection.get()).empty(), c.Warned);
    }
}

} // namespace
} // namespace hl
