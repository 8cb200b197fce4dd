// labels: http postgres
// The statements the REST server sends per request on a PostgreSQL database of its own on the test server.
#include "tests/HLServerStatementsSuite.h"

namespace hl {
namespace {

using namespace test::statements;

TEST(ServerStatementsPostgres, ARecordReadAListAndACreateSendTheirKnownStatements) {
    const test::load::TOwnPostgresDatabase database;
    if (database.Params.empty()) {
        if (test::EnvText("HL_TEST_DATABASES_REQUIRED") == "1") FAIL() << "HL_TEST_PG_* are not set";
        GTEST_SKIP() << "HL_TEST_PG_* are not set: no test server";
    }
    ASSERT_FALSE(HasFailure());
    const test::TempDir dir("hlstatements");
    CountAndCheck(database.Params, dir.Path(), hldbPostgreSQL);
}

} // namespace
} // namespace hl
