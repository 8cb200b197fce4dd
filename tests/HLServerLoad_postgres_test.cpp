// labels: http postgres soak
// The REST server under a mixed load of many keep-alive clients on a PostgreSQL database of its own on the test
// server.
#include "tests/HLServerLoadSuite.h"

namespace hl {
namespace {

using namespace test::load;

TEST(ServerLoadPostgres, KeepsEveryAcknowledgedWriteUnderAMixedLoad) {
    const TOwnPostgresDatabase database;
    if (database.Params.empty()) {
        if (test::EnvText("HL_TEST_DATABASES_REQUIRED") == "1") FAIL() << "HL_TEST_PG_* are not set";
        GTEST_SKIP() << "HL_TEST_PG_* are not set: no test server";
    }
    ASSERT_FALSE(HasFailure());
    const test::TempDir dir("hlload");
    LoadAndCheck(database.Params, dir.Path());
}

} // namespace
} // namespace hl
