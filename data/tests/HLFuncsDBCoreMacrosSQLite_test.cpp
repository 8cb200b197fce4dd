// labels: sqlite
// The SQLite forms of the escapes run on an in-memory database and give the values they stand for.
#include "data/HLFuncsDBCoreMacros.h"

#include "core/HLClock.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

namespace hl {
namespace {

// Owns one in-memory SQLite database with three fixed rows. It lives as long as its connection, so
// each object starts from the same data.
class MemoryDatabase {
public:
    MemoryDatabase() {
        if (sqlite3_open(":memory:", &fDb) != SQLITE_OK) throw std::runtime_error("cannot open");
        // The quoted column name "system" is what {id system} becomes on SQLite. The rows cover a
        // doubled apostrophe, a null text, a value at exactly midnight and one in the last
        // millisecond of a day.
        Exec("create table t (\"system\" integer, d text, s text, n integer)");
        Exec("insert into t values (1, '2021-01-03 10:20:30.000', 'O''Brien', 90)");
        Exec("insert into t values (2, '2021-01-04 00:00:00.000', NULL, 45)");
        Exec("insert into t values (3, '2024-12-30 23:59:59.999', 'x', 30)");
    }
    ~MemoryDatabase() { sqlite3_close(fDb); }

    void Exec(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(fDb, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            // The message is copied before it is freed, because SQLite allocated it and the
            // exception needs its text.
            const std::string text = error ? error : "";
            sqlite3_free(error);
            throw std::runtime_error(text + ": " + sql);
        }
    }

    // Every row's columns as texts joined by "|", rows joined by ";" ("NULL" for a null).
    std::string Query(const std::string& portableSql) {
        // Statements are written with escapes and macros and rewritten for SQLite here, while Exec
        // passes its text on as it is.
        const std::string sql = HLDBPrepareSQL(portableSql, hldbSQLite, {});
        sqlite3_stmt* raw = nullptr;
        // A statement SQLite rejects comes back as a text with the rewritten SQL, so the
        // comparison in the test fails and shows what was sent.
        if (sqlite3_prepare_v2(fDb, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK)
            return std::string("ERROR ") + sqlite3_errmsg(fDb) + ": " + sql;
        // The statement is finalized on leaving the function. sqlite3_close refuses to close a
        // connection that still has open statements.
        std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> stmt(raw, sqlite3_finalize);
        std::string result;
        while (sqlite3_step(raw) == SQLITE_ROW) {
            if (!result.empty()) result += ";";
            for (int c = 0; c < sqlite3_column_count(raw); ++c) {
                if (c) result += "|";
                const unsigned char* text = sqlite3_column_text(raw, c);
                // A null column gives a null pointer and is written as NULL, while an empty text
                // adds nothing: the substring of 'x' from position 2 leaves the last column of
                // that result empty.
                result += text ? reinterpret_cast<const char*>(text) : "NULL";
            }
        }
        return result;
    }

private:
    sqlite3* fDb = nullptr;
};

TEST(HLDBPrepareSQLOnSQLite, EscapesGiveTheirValues) {
    test::ScopedTimeZone zone("Europe/Berlin");
    // The moment is noon on Monday, 4 January 2021, so :today and :thisweek both start at the
    // midnight stored in row 2. That row alone lies between :today and :thisyearend, and row 1
    // alone lies before :thisweek.
    ScopedFixedClock clock(LocalDateTimeToTimePoint(EncodeDateTime(2021, 1, 4, 12, 0, 0)));
    MemoryDatabase db;
    const std::pair<const char*, const char*> rows[] = {
        {"select {id system} from t where {id system} = 2", "2"},
        {"select {fn YEAR(d)}, {fn MONTH(d)}, {DAYOFMONTH(d)}, {HOUR(d)}, {MINUTE(d)} from t where {id system} = 1",
         "2021|1|3|10|20"},
        // ISO weeks: 3 January 2021 is in week 53 of 2020, 4 January 2021 starts week 1, 30 December 2024 is in
        // week 1 of 2025
        {"select {fn WEEK(d)} from t order by {id system}", "53;1;1"},
        {"select {id system} from t where d >= {dt 2021-01-04} and d < {dt 2021-01-05} ", "2"},
        {"select {id system} from t where d = {ts '2021-01-03 10:20:30'}", "1"},
        {"select {id system} from t where d >= :today and d < :thisyearend", "2"},
        {"select {id system} from t where d < :thisweek", "1"},
        {"select {LIMIT(2)} {id system} from t order by {id system} desc", "3;2"},
        {"select {id system} from t where {id system} in (select {limit(1)} {id system} from t order by d desc)", "3"},
        {"select {IFNULL(s, '-')}, {LENGTH({IFNULL(s, '')})}, {LEFT(s,1)}, {SUBSTRING(s,2,3)} from t order by "
         "{id system}",
         "O'Brien|7|O|'Br;-|0|NULL|NULL;x|1|x|"},
        {"select {id system} from t where {ucase(s)} like {ucase({s %o'b%})}", "1"},
        {"select {fn IIF(n > 40,'long','short')} from t order by {id system}", "long;long;short"},
        {"select {ROUND((sum({CONVERT(n,DECIMAL)}) / 60),2)} from t", "2.75"},
        {"select {CONCAT({CONCAT({CONVERT({MONTH(d)}, CHAR)}, {s/})}, {fn CONVERT({YEAR(d)}, CHAR)})} from t where "
         "{id system} = 3",
         "12/2024"},
        {"select max({fn CONVERT(s,INTEGER)}) + 1 from t where {id system} = 3", "1"},
        {"select {e -2.5} - {e 1}, {e 1.5E2}", "-3.5|150.0"},
        {"select length({CURRENT_TIMESTAMP(3)})", "23"},
    };
    // The expected texts are results of the engine, not SQL. The rounded sum, for example, is (90
    // + 45 + 30) / 60 = 2.75.
    for (const auto& [sql, expected] : rows) EXPECT_EQ(db.Query(sql), expected) << sql;
}

} // namespace
} // namespace hl
