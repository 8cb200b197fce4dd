// labels: postgres mariadb
// The start-up check of the server's database role on the test servers: the server's own role has data rights
// only, the privileged role of the test servers is warned of.
#include "server/HLRESTServerChecks.h"

#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "tests/support/HLDBTestServers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace hl {
namespace {

std::string Params(THLDBKind kind, const std::string& user, const std::string& password) {
    const std::string p = std::string("HL_TEST_") + test::TestServerEnvKind(kind) + "_";
    const std::string host = test::EnvText(p + "HOST"), database = test::EnvText(p + "DATABASE");
    const int port = std::atoi(test::EnvText(p + "PORT").c_str());
    if (kind == hldbPostgreSQL) return HLDBParamsPostgreSQL(host, database, user, password, port, "", true);
    return HLDBParamsMySQL(host, database, user, password, port, true, false, true, "", "", false, false);
}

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
        if (test::EnvText(p + "HOST").empty()) {
            if (test::DatabasesRequired()) FAIL() << p << "* are not set";
            continue;
        }
        if (c.Admin && test::EnvText(p + "ADMIN_USER").empty()) continue;
        const std::string user = c.Admin ? test::TestServerAdminUser(c.Kind) : test::EnvText(p + "USER");
        const std::string password = c.Admin ? test::TestServerAdminPassword(c.Kind) : test::EnvText(p + "PASSWORD");
        auto connection = test::OpenTestConnection(Params(c.Kind, user, password));
        EXPECT_EQ(!HLDBServerRoleWarning(connection.get()).empty(), c.Warned);
    }
}

} // namespace
} // namespace hl
