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

// The session keeps its statements prepared by their text. One whose rows are handed on as they are read is still in
// use while the consumer runs further statements on the same session: the same text again gets a statement of its
// own, and so many other texts that the kept statements are dropped leave the running one alone.
TEST(HLDBCoreSqlite, AStatementStillReadingStaysWhileItsTextAndManyOthersRunAgain) {
    TempDir dir("hldbkept");
    THLADConnection c;
    c.SetParamsText("DriverID=SQLite\r\nDatabase=" + (dir / "kept.sqlite") + "\r\n");
    c.Open();
    c.ExecuteDirect("create table items (nr integer primary key, name text)");
    c.ExecuteDirect("insert into items values (1, 'one'), (2, 'two'), (3, 'three')");
    const std::string sql = "select nr, name from items order by nr";
    THLADQuery outer(&c);
    outer.SQL = sql;
    std::vector<std::string> seen;
    outer.OpenEach([&] {
        seen.push_back(outer.FieldByName("name").AsString());
        THLADQuery inner(&c);
        inner.SQL = sql;
        inner.Open();
        std::vector<std::string> names;
        for (; !inner.Eof(); inner.Next()) names.push_back(inner.FieldByName("name").AsString());
        EXPECT_EQ(names, (std::vector<std::string>{"one", "two", "three"}));
        for (int i = 0; i < 80; ++i) {
            THLADQuery other(&c);
            other.SQL = "select nr + " + std::to_string(i) + " as v from items where nr = 1";
            other.Open();
            EXPECT_EQ(other.Fields(0).AsInteger(), 1 + i);
        }
        return true;
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"one", "two", "three"}));
    THLADQuery again(&c);
    again.SQL = sql;
    again.Open();
    EXPECT_EQ(again.FieldByName("name").AsString(), "one");
}

// A statement from outside calls only the allowed functions, makes no virtual table and stays within its memory; its
// session is closed instead of going back to the pool, so that nothing it registered in the library reaches a later
// borrower.
TEST(HLDBCoreSqlite, AStatementFromOutsideCallsOnlyAllowedFunctionsAndLeavesNoSession) {
    TempDir dir("hldbout");
    const std::string def = RandomTestName("outside");
    HLDBAddPooledConnectionDef(def, "DriverID=SQLite\r\nDatabase=" + (dir / "out.sqlite") + "\r\n", 1);
    const auto borrow = [&] { return BorrowPooled(def); };
    borrow()->ExecuteDirect("create table t (a integer, b text)");
    struct TCase {
        const char* Sql;
        bool Allowed;
    } cases[] = {
        {"select upper(b), coalesce(a, 0), ifnull(b, ''), substr(b, 1, 2), length(b) from t", true},
        {"select strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime'), date('now', '-3 days', 'weekday 4')", true},
        {"select count(*), sum(a), max(a), min(a), avg(a), total(a), group_concat(b) from t", true},
        {"select row_number() over (order by a), round(1.25, 1), abs(-1), instr('ab', 'b') from t", true},
        {"select json_extract('{\"x\":1}', '$.x'), '{\"x\":1}' ->> 'x', typeof(1), total_changes()", true},
        {"select hex(fts3_tokenizer('simple'))", false},
        {"select hex(fts3_tokenizer('probe', x'4141414141414141'))", false},
        {"select load_extension('/tmp/x.so')", false},
        {"select sqlite_compileoption_used('ENABLE_FTS3_TOKENIZER')", false},
        {"select hex(zeroblob(1000000000))", false},
        {"create virtual table v using fts3(a, tokenize=probe)", false},
        {"create virtual table v using fts4(a)", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Sql);
        auto connection = borrow();
        THLDBOutsideStatementScope guard(*connection, 30);
        if (c.Allowed)
            EXPECT_NO_THROW(connection->ExecuteDirect(c.Sql));
        else
            EXPECT_THROW(connection->ExecuteDirect(c.Sql), EHLDBEngineError);
    }
    EXPECT_EQ(HLDBOpenSQLFieldValueNE(borrow().get(), "select count(*) from sqlite_master where name = 'v'", -1), 0);

    // Memory: no value beyond the length limit, which the library refuses before it allocates (the value stays
    // empty or the statement fails); a megabyte is fine.
    for (const auto& [length, made] : {std::pair{100000000, false}, std::pair{1000000, true}}) {
        SCOPED_TRACE(length);
        auto connection = borrow();
        THLDBOutsideStatementScope guard(*connection, 30);
        const int got = HLDBOpenSQLFieldValueNE(
            connection.get(), "select length(printf('%.*c', " + std::to_string(length) + ", 'x'))", -1);
        if (made)
            EXPECT_EQ(got, length);
        else
            EXPECT_LE(got, 0);
    }
    EXPECT_EQ(HLDBOpenSQLFieldValueNE(borrow().get(), "select length(printf('%.*c', 100000000, 'x'))", -1), 100000000)
        << "the program's own statements have no such limit";

    // total_changes() counts the writes of one session: a session lent again keeps its count, a new one starts at 0.
    borrow()->ExecuteDirect("insert into t (a, b) values (1, 'x')");
    EXPECT_EQ(HLDBOpenSQLFieldValueNE(borrow().get(), "select total_changes()", -1), 1) << "the same session again";
    {
        auto c = borrow();
        THLDBOutsideStatementScope guard(*c, 30);
        c->ExecuteDirect("update t set a = 2");
    }
    EXPECT_EQ(HLDBOpenSQLFieldValueNE(borrow().get(), "select total_changes()", -1), 0) << "a new session";
    HLDBRemovePooledConnectionDef(def);
}

} // namespace
} // namespace hl::test
