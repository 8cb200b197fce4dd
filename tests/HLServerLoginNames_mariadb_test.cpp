// labels: http mariadb statusblock
// One login name, one live user, on a MariaDB database of its own (see HLServerLoginNamesSuite.h).
#include "tests/HLServerLoginNamesSuite.h"

namespace hl {
namespace {

TEST(ServerLoginNamesMariaDB, ConcurrentCreatesOfOneLoginNameGiveItToOneLiveUser) {
    const test::load::TOwnMariaDBDatabase database;
    if (database.Params.empty()) {
        if (test::EnvText("HL_TEST_DATABASES_REQUIRED") == "1") FAIL() << "HL_TEST_MYSQL_* are not set";
        GTEST_SKIP() << "HL_TEST_MYSQL_* are not set: no test server";
    }
    const test::TempDir dir("hlloginnames");
    test::loginnames::OneLoginNameGoesToOneLiveUser(database.Params, dir.Path());
}

TEST(ServerLoginNamesMariaDB, ConcurrentCreatesOnTwoServersOfOneDatabaseGiveTheNameToOneLiveUser) {
    const test::load::TOwnMariaDBDatabase database;
    if (database.Params.empty()) {
        if (test::EnvText("HL_TEST_DATABASES_REQUIRED") == "1") FAIL() << "HL_TEST_MYSQL_* are not set";
        GTEST_SKIP() << "HL_TEST_MYSQL_* are not set: no test server";
    }
    const test::TempDir dir("hlloginnames");
    test::loginnames::OneLoginNameGoesToOneLiveUserOfTwoServers(database.Params, dir.Path());
}

} // namespace
} // namespace hl
