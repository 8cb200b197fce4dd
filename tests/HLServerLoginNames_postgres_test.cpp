// labels: http postgres statusblock
// One login name, one live user, on a PostgreSQL database of its own (see HLServerLoginNamesSuite.h).
#include "tests/HLServerLoginNamesSuite.h"

namespace hl {
namespace {

TEST(ServerLoginNamesPostgres, ConcurrentCreatesOfOneLoginNameGiveItToOneLiveUser) {
    const test::load::TOwnPostgresDatabase database;
    if (database.Params.empty()) {
        if (test::EnvText("HL_TEST_DATABASES_REQUIRED") == "1") FAIL() << "HL_TEST_PG_* are not set";
        GTEST_SKIP() << "HL_TEST_PG_* are not set: no test server";
    }
    const test::TempDir dir("hlloginnames");
    test::loginnames::OneLoginNameGoesToOneLiveUser(database.Params, dir.Path());
}

TEST(ServerLoginNamesPostgres, ConcurrentCreatesOnTwoServersOfOneDatabaseGiveTheNameToOneLiveUser) {
    const test::load::TOwnPostgresDatabase database;
    if (database.Params.empty()) {
        if (test::EnvText("HL_TEST_DATABASES_REQUIRED") == "1") FAIL() << "HL_TEST_PG_* are not set";
        GTEST_SKIP() << "HL_TEST_PG_* are not set: no test server";
    }
    const test::TempDir dir("hlloginnames");
    test::loginnames::OneLoginNameGoesToOneLiveUserOfTwoServers(database.Params, dir.Path());
}

} // namespace
} // namespace hl
