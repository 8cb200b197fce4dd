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
                         [](const auto& p) { return std::string(p.param.Name); });

// A file written by another program may hold its date-times as Julian day numbers, Unix seconds or ISO texts.
TEST(HLDBCoreSqlite, ReadsTheStoredDateTimeFormsOfOtherPrograms) {
    TempDir dir("hldbjd");
    THLADConnection c;
    c.SetParamsText("DriverID=SQLite\r\nDatabase=" + (dir / "forms.sqlite") + "\r\n");
    c.Open();
    c.ExecuteDirect("create table forms (nr integer primary key, d datetime)");
    c.ExecuteDirect("insert into forms values (1, julianday('2024-02-29 12:00:00')), (2, '2024-02-29T12:00:00'), "
                    "(3, '2024-02-29 12:00:00.000'), (4, null)");
    THLDBParams p;
    p.SetDateTime("d", EncodeDateTime(2024, 2, 29, 12, 0, 0));
    c.ExecuteDirect("insert into forms values (5, :d)", p);
    auto q = HLDBOpenSql(&c, "select d, typeof(d) as t from forms order by nr", false);
    const TDateTime expected = EncodeDateTime(2024, 2, 29, 12, 0, 0);
    for (int row = 1; row <= 5; ++row, q->Next()) {
        SCOPED_TRACE(row);
        if (row == 4) {
            EXPECT_TRUE(q->FieldByName("d").IsNull());
            continue;
        }
        EXPECT_NEAR(q->FieldByName("d").AsDateTime(), expected, 1e-6);
    }
    // what this program writes is the text form
    EXPECT_EQ(HLDBOpenSQLFieldValueNE(&c, "select cast(d as text) from forms where nr = 5", std::string()),
              "2024-02-29 12:00:00.000");
}

} // namespace
} // namespace hl::test
