// labels: http sqlite
// The statements the REST server sends per request on an SQLite database.
#include "tests/HLServerStatementsSuite.h"

namespace hl {
namespace {

using namespace test::statements;

TEST(ServerStatementsSQLite, ARecordReadAListAndACreateSendTheirKnownStatements) {
    const test::TempDir dir("hlstatements");
    const std::string params = test::load::NewSQLiteDatabase(dir / "statements.sqlite");
    ASSERT_FALSE(HasFailure());
    CountAndCheck(params, dir.Path(), hldbSQLite);
}

} // namespace
} // namespace hl
