// labels: http sqlite soak
// The REST server under a mixed load of many keep-alive clients on an SQLite database.
#include "tests/HLServerLoadSuite.h"

namespace hl {
namespace {

using namespace test::load;

TEST(ServerLoadSQLite, KeepsEveryAcknowledgedWriteUnderAMixedLoad) {
    const test::TempDir dir("hlload");
    const std::string params = NewSQLiteDatabase(dir / "load.sqlite");
    ASSERT_FALSE(HasFailure());
    LoadAndCheck(params, dir.Path());
}

} // namespace
} // namespace hl
