// The check of statements from outside: one statement, no transaction control, read the way that refuses rather
// than lets a hidden second statement through.
#include "data/HLFuncsDBCoreOutside.h"

#include <gtest/gtest.h>

#include <string>

namespace hl {
namespace {

TEST(HLDBOutsideStatement, AllowsOneStatementAndRefusesTransactionControlAndSeveral) {
    struct TCase {
        const char* Sql;
        THLDBKind Kind;
        bool Allowed;
    } cases[] = {
        {"select * from clients", hldbSQLite, true},
        {"select * from clients;", hldbSQLite, true},
        {"select * from clients ; ; -- done", hldbPostgreSQL, true},
        {"update times set x = ';' where y = 'a;b'", hldbMySQL, true},
        {"select \"a;b\" from t", hldbPostgreSQL, true},
        {"select 1 /* ; drop table t */", hldbSQLite, true},
        {"select $x$;drop table t;$x$", hldbPostgreSQL, true},
        {"-- comment\nselect 1", hldbSQLite, true},
        {"select 1; drop table t", hldbSQLite, false},
        {"select 1;drop table t", hldbPostgreSQL, false},
        {"select 1; -- x\n delete from t", hldbMySQL, false},
        // A backslash does not escape the quote: on PostgreSQL the text ends at the second quote.
        {"select 'a\\'; drop table t; --'", hldbPostgreSQL, false},
        // Dollar quotes only on PostgreSQL and not inside a name.
        {"select $x$;drop table t;$x$", hldbMySQL, false},
        {"select 1 as a$x$; drop table t; select $x$", hldbPostgreSQL, false},
        {"BEGIN", hldbSQLite, false},
        {"  begin immediate", hldbSQLite, false},
        {"/* x */ COMMIT", hldbPostgreSQL, false},
        {"rollback", hldbMySQL, false},
        {"savepoint a", hldbSQLite, false},
        {"RELEASE a", hldbSQLite, false},
        {"end transaction", hldbSQLite, false},
        {"start transaction", hldbMySQL, false},
        {"abort", hldbPostgreSQL, false},
        {"set autocommit = 0", hldbMySQL, false},
        {"SET TRANSACTION ISOLATION LEVEL SERIALIZABLE", hldbPostgreSQL, false},
        {"prepare transaction 'x'", hldbPostgreSQL, false},
        {"select begin from t", hldbSQLite, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Sql);
        EXPECT_EQ(HLDBOutsideStatementRefusal(c.Sql, c.Kind).empty(), c.Allowed);
    }
}

} // namespace
} // namespace hl
