// labels: sqlite
// The database-core suite on an SQLite file in a temporary folder.
#include "data/tests/HLDBCoreSuite.h"

namespace hl::test {
namespace {

TempDir& Folder() {
    static TempDir dir("hldbcore");
    return dir;
}

THLDBCoreTarget SqliteTarget() {
    return THLDBCoreTarget{
        "SQLite",
        hldbSQLite,
        [] {
            return std::optional<std::string>(
                "DriverID=SQLite\r\nDatabase=" + (Folder() / "core.sqlite") +
                "\r\nOpenMode=CreateUTF16\r\nLockingMode=Normal\r\nSynchronous=Normal\r\n");
        },
        [] { return std::string("DriverID=SQLite\r\nDatabase=" + (Folder() / "missing/x.sqlite") + "\r\n"); },
        "datetime",
        "blob",
        "text"};
}

INSTANTIATE_TEST_SUITE_P(SQLite, HLDBCoreSuite, ::testing::Values(SqliteTarget()),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace hl::test
