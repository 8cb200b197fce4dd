// labels: http sqlite statusblock
// One login name, one live user, on an SQLite database (see HLServerLoginNamesSuite.h).
#include "tests/HLServerLoginNamesSuite.h"

namespace hl {
namespace {

TEST(ServerLoginNamesSQLite, ConcurrentCreatesOfOneLoginNameGiveItToOneLiveUser) {
    const test::TempDir dir("hlloginnames");
    const std::string params = test::load::NewSQLiteDatabase(dir / "data.sqlite");
    ASSERT_FALSE(HasFailure());
    test::loginnames::OneLoginNameGoesToOneLiveUser(params, dir.Path());
}

TEST(ServerLoginNamesSQLite, ConcurrentCreatesOnTwoServersOfOneDatabaseGiveTheNameToOneLiveUser) {
    const test::TempDir dir("hlloginnames");
    const std::string params = test::load::NewSQLiteDatabase(dir / "data.sqlite");
    ASSERT_FALSE(HasFailure());
    test::loginnames::OneLoginNameGoesToOneLiveUserOfTwoServers(params, dir.Path());
}

} // namespace
} // namespace hl
