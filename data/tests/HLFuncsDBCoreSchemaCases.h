/*
 * Runs the schema changes on a live database of the kind in kKind and judges them by reading the
 * rows back, by the lines in the log and by the dialogs shown. The usual path is to connect, pick
 * a random table name, register it with TDropTables, create the table, call the PatchDB function
 * and query the result. Tests end early when no connection comes about. On SQLite several changes
 * are expected to leave the table alone and log a note, so those tests branch and return. The user
 * tests get their table from TUsersTable, which keeps it apart from other users tables on a shared
 * server.
 */
#pragma once
// The schema-change operations run for real on one database kind. A test file defines kKind and the suite names
// HL_SCHEMA_CHANGES and HL_SCHEMA_USERS (one pair per kind, so that every test has a name of its own) and
// includes this.
#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "data/HLFuncsDBCoreMacros.h"
#include "data/HLFuncsDBCoreSchema.h"
#include "data/tests/HLFuncsDBCoreSchemaTestKinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace hl {
namespace {

using test::RandomTestName;
using test::TDropTables;
using test::TKindConnection;
using Texts = std::vector<std::string>;

bool IsSQLite() {
    return kKind == hldbSQLite;
}

// MySQL has a timestamp type too, but it covers only 1970 to 2038 and is converted by the
// session's time zone; datetime does neither.
std::string TimestampType() {
    switch (kKind) {
    case hldbSQLite:
    case hldbMySQL:
        return "datetime";
    default:
        return "timestamp";
    }
}

// Engines report column names in their own case, Firebird in capitals for example, so names are
// folded before they are compared.
Texts Lower(Texts v) {
    for (auto& s : v) s = LowerCase(s);
    return v;
}

// A table "<t>" (id integer primary key, name varchar(40), flag smallint) with three rows.
void MakeTable(TKindConnection& db, const std::string& t) {
    // The flags -1, 0 and 1 matter to the type change tests, which expect -1 to become 1 and the
    // other two to stay. The ids 1 to 3 are taken, so tests that add rows go on from 4.
    db.Exec("CREATE TABLE {id " + t + "} (id integer NOT NULL PRIMARY KEY, name varchar(40), flag smallint)");
    db.Exec("INSERT INTO {id " + t + "} (id, name, flag) VALUES (1, 'a', -1)");
    db.Exec("INSERT INTO {id " + t + "} (id, name, flag) VALUES (2, 'b', 0)");
    db.Exec("INSERT INTO {id " + t + "} (id, name, flag) VALUES (3, 'c', 1)");
}

TEST(HL_SCHEMA_CHANGES, AddFieldAddsOnceWithDefaultAndIndex) {
    TKindConnection db(kKind);
    if (!db.Connect()) return;
    const std::string t = RandomTestName("hlst_");
    // Declared after db and so destroyed before it, while the connection is still there. It also
    // stands before the table is made, so a failure halfway through is covered as well.
    TDropTables drop(db.Get(), {t});
    MakeTable(db, t);
    THLDBLogList log;
    // The column is added as Amount and looked up as amount: names are compared without regard to
    // case. This first check also shows that a missing column gives false and no exception.
    EXPECT_FALSE(PatchDBFieldExists(db.Get(), t, "Amount"));
    // The default has to reach the rows that exist already, which is why all three read 5 below.
    EXPECT_TRUE(PatchDBAddField(db.Get(), t, "Amount", "INTEGER", "5", false, true, &log));
    EXPECT_TRUE(log.empty()) << (log.empty() ? "" : log.front());
    EXPECT_TRUE(PatchDBFieldExists(db.Get(), t, "amount"));
    EXPECT_EQ(db.Column("select amount from {id " + t + "} order by id"), (Texts{"5", "5", "5"}));
    // An existing column runs no statement: another default changes nothing.
    EXPECT_TRUE(PatchDBAddField(db.Get(), t, "amount", "INTEGER", "7", false, true, &log));
    EXPECT_EQ(db.Column("select amount from {id " + t + "} order by id"), (Texts{"5", "5", "5"}));
    EXPECT_TRUE(log.empty());
    // The empty identifier as default is written in apostrophes.
    EXPECT_TRUE(PatchDBAddField(db.Get(), t, "owner_nr", "varchar(38)", std::string(HLEmptyGuid), false, false, &log));
    EXPECT_EQ(db.Column("select owner_nr from {id " + t + "} where id = 2"), (Texts{std::string(HLEmptyGuid)}));
}

// A statement the database refuses gives false and one log entry of five lines: the error, the
// command, a blank, a rule of 40 equals signs and another blank. Other tests count on this size
// when they expect exactly one failure.
TEST(HL_SCHEMA_CHANGES, AddFieldOnAMissingTableLogsTheFailure) {
    TKindConnection db(kKind);
    if (!db.Connect()) return;
    test::TScopedDialogs dialogs;
    THLDBLogList log;
    const std::string missing = RandomTestName("hlst_");
    EXPECT_FALSE(PatchDBAddField(db.Get(), missing, "x", "integer", "", false, false, &log, true));
    // The lines below index into the log, so a wrong size has to stop the test here.
    ASSERT_EQ(log.size(), 5u);
    // A search with rfind from position 0 can match only at the start of the line. Just the prefix
    // is compared, since the rest is the engine's own wording.
    EXPECT_EQ(log[0].rfind("FEHLER: ", 0), 0u) << log[0];
    EXPECT_EQ(log[1].rfind("KOMMANDO: ALTER TABLE ", 0), 0u) << log[1];
    EXPECT_EQ(log[2], " ");
    EXPECT_EQ(log[3], std::string(40, '='));
    EXPECT_EQ(log[4], " ");
    // A database error goes to the log only; the patch message is for failures raised on the way.
    EXPECT_TRUE(dialogs->Shown.empty());
}

// A failure raised on the way (here: the connection cannot be opened) shows the patch message when asked.
TEST(HL_SCHEMA_CHANGES, AddFieldShowsARaisedFailure) {
    if (!IsSQLite()) GTEST_SKIP() << "one kind is enough";
    test::TempDir dir;
    // The folder does not exist, and SQLite creates a missing file but no missing folder, so
    // opening fails.
    std::string file = dir / "missing/db.sqlite";
    THLADConnection c;
    c.SetParamsText(HLDBParamsSQLite(file, "", "", "", false));
    for (bool show : {false, true}) {
        test::TScopedDialogs dialogs;
        // The log may be null. The result is false in both rounds; show decides only whether the
        // message appears. Its text has the names in small letters although they are passed in as
        // Times and Amount.
        EXPECT_FALSE(PatchDBAddField(&c, "Times", "Amount", "integer", "", false, false, nullptr, show));
        ASSERT_EQ(dialogs->Shown.size(), show ? 1u : 0u);
        if (show) {
            EXPECT_EQ(dialogs->Shown[0].Text, "Fehler bei Datenbankpatch für Tabelle \"times\" Feld \"amount\"");
            EXPECT_EQ(dialogs->Shown[0].Caption, "Datenbankfehler");
        }
    }
}

// Names outside the identifier set are refused before anything runs.
TEST(HL_SCHEMA_CHANGES, RefusedNamesRunNothing) {
    TKindConnection db(kKind);
    if (!db.Connect()) return;
    const std::string t = RandomTestName("hlst_");
    TDropTables drop(db.Get(), {t});
    MakeTable(db, t);
    THLDBLogList log;
    // A refused name raises an exception, unlike a failed statement, which gives false and a log
    // entry. Table, field and type are each checked, since each becomes part of the statement
    // text.
    EXPECT_THROW(PatchDBAddField(db.Get(), t, "x integer, y", "integer", "", false, false, &log), EHLInvalidIdentifier);
    EXPECT_THROW(PatchDBDropTable(db.Get(), t + "; drop table " + t, false), EHLInvalidIdentifier);
    EXPECT_THROW(PatchDBCreateIndex(db.Get(), t, "id) where (1=1", &log), EHLInvalidIdentifier);
    EXPECT_THROW(PatchDBChangeFieldType(db.Get(), t, "flag", "int; drop table x", "", false, &log),
                 EHLInvalidIdentifier);
    // No log entry, no column x and still 3 rows: together these show that neither a whole
    // statement nor a part of one was run.
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(PatchDBFieldExists(db.Get(), t, "x"));
    EXPECT_EQ(db.Column("select count(*) from {id " + t + "}"), (Texts{"3"}));
}

TEST(HL_SCHEMA_CHANGES, ChangeFieldTypeKeepsValuesAndTurnsMinusOneIntoOne) {
    TKindConnection db(kKind);
    if (!db.Connect()) return;
    const std::string t = RandomTestName("hlst_");
    TDropTables drop(db.Get(), {t});
    MakeTable(db, t);
    THLDBLogList log;
    EXPECT_TRUE(PatchDBChangeFieldType(db.Get(), t, "Flag", HLDBSchemaIntegerType(kKind), "0", true, &log));
    // SQLite reports success but changes nothing: the log gets one note, and the flags still read
    // -1, 0, 1.
    if (IsSQLite()) {
        EXPECT_EQ(log, (Texts{PatchDBSQLiteChangeFieldTypeNote(t, "flag")}));
        EXPECT_EQ(db.Column("select flag from {id " + t + "} order by id"), (Texts{"-1", "0", "1"}));
        return;
    }
    EXPECT_TRUE(log.empty()) << (log.empty() ? "" : log.front());
    EXPECT_EQ(db.Column("select flag from {id " + t + "} order by id"), (Texts{"1", "0", "1"}));
    // The temporary column has the field's name with an underscore added. It must be gone after
    // the change, or the next run would meet it again.
    EXPECT_FALSE(PatchDBFieldExists(db.Get(), t, "flag_"));
    // A temporary column left over by an interrupted run is removed first.
    db.Exec("ALTER TABLE {id " + t + "} ADD " + SQLQuoteIdentifierForKind("name_", kKind) + " varchar(5)");
    // No default and no NOT NULL this time. The values have to survive the change, and the
    // leftover name_ made above must be neither an obstacle nor a result.
    EXPECT_TRUE(PatchDBChangeFieldType(db.Get(), t, "name", "varchar(80)", "", false, &log));
    EXPECT_EQ(db.Column("select name from {id " + t + "} order by id"), (Texts{"a", "b", "c"}));
    EXPECT_FALSE(PatchDBFieldExists(db.Get(), t, "name_"));
}

// A column that has the new type already (a repeated run, an old database) still gets the default and NOT NULL.
TEST(HL_SCHEMA_CHANGES, ChangeFieldTypeToTheTypeItHasGivesTheDefault) {
    if (IsSQLite()) GTEST_SKIP() << "SQLite only notes the change";
    TKindConnection db(kKind);
    if (!db.Connect()) return;
    const std::string t = RandomTestName("hlst_");
    TDropTables drop(db.Get(), {t});
    MakeTable(db, t);
    THLDBLogList log;
    // The default is a piece of SQL, so the text x is passed with its own apostrophes.
    EXPECT_TRUE(PatchDBChangeFieldType(db.Get(), t, "name", "varchar(40)", "'x'", true, &log));
    EXPECT_TRUE(log.empty()) << (log.empty() ? "" : log.front());
    // The insert leaves out name, so the x read back for row 4 can come only from the column's
    // default.
    db.Exec("INSERT INTO {id " + t + "} (id, flag) VALUES (4, 0)");
    EXPECT_EQ(db.Column("select name from {id " + t + "} order by id"), (Texts{"a", "b", "c", "x"}));
    EXPECT_FALSE(PatchDBFieldExists(db.Get(), t, "name_"));
}

TEST(HL_SCHEMA_CHANGES, RenameFieldCopiesTheValues) {
    TKindConnection db(kKind);
    if (!db.Connect()) return;
    const std::string t = RandomTestName("hlst_");
    TDropTables drop(db.Get(), {t});
    MakeTable(db, t);
    THLDBLogList log;
    // The new column is given with its full type and takes over the values; afterwards the old one
    // must be gone. The null log check on the other kinds and the note on SQLite both rest on the
    // log being empty before this call.
    EXPECT_TRUE(PatchDBRenameField(db.Get(), t, "Name", "Title", "varchar(40)", "", false, &log));
    if (IsSQLite()) {
        EXPECT_EQ(log, (Texts{PatchDBSQLiteRenameFieldNote(t, "name")}));
        EXPECT_TRUE(PatchDBFieldExists(db.Get(), t, "name"));
        return;
    }
    EXPECT_TRUE(log.empty()) << (log.empty() ? "" : log.front());
    EXPECT_EQ(db.Column("select title from {id " + t + "} order by id"), (Texts{"a", "b", "c"}));
    EXPECT_FALSE(PatchDBFieldExists(db.Get(), t, "name"));
}

TEST(HL_SCHEMA_CHANGES, DropField) {
    TKindConnection db(kKind);
    if (!db.Connect()) return;
    const std::string t = RandomTestName("hlst_");
    TDropTables drop(db.Get(), {t});
    MakeTable(db, t);
    THLDBLogList log;
    // The field is passed in capitals, yet the SQLite note carries it in small letters, so the
    // name is folded before it is used.
    EXPECT_TRUE(PatchDBDropField(db.Get(), t, "NAME", &log));
    if (IsSQLite()) {
        EXPECT_EQ(log, (Texts{PatchDBSQLiteDropFieldNote(t, "name")}));
        EXPECT_TRUE(PatchDBFieldExists(db.Get(), t, "name"));
        return;
    }
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(PatchDBFieldExists(db.Get(), t, "name"));
    // gone already (a level run again after it was cut off): done, nothing to report
    EXPECT_TRUE(PatchDBDropField(db.Get(), t, "name", &log));
    EXPECT_TRUE(log.empty()) << (log.empty() ? "" : log.front());
}

TEST(HL_SCHEMA_CHANGES, PrimaryKeysOfOneAndTwoColumns) {
    TKindConnection db(kKind);
    if (!db.Connect()) return;
    const std::string t = RandomTestName("hlst_"), u = RandomTestName("hlst_");
    TDropTables drop(db.Get(), {t, u});
    // The key columns are NOT NULL from the start, because a primary key does not accept a column
    // that may hold null.
    db.Exec("CREATE TABLE {id " + t + "} (id integer NOT NULL, name varchar(40))");
    db.Exec("CREATE TABLE {id " + u + "} (user_nr varchar(38) NOT NULL, project_nr varchar(38) NOT NULL)");
    THLDBLogList log;
    // SQLite cannot add a primary key to an existing table. The answer here is false with an empty
    // log, unlike renaming or dropping a field, which give true and a note.
    if (IsSQLite()) {
        EXPECT_FALSE(PatchDBAddPrimaryKey(db.Get(), t, "id", &log));
        EXPECT_TRUE(log.empty());
        return;
    }
    EXPECT_TRUE(PatchDBAddPrimaryKey(db.Get(), t, "id", &log));
    EXPECT_EQ(Lower(db.Get()->PrimaryKeyFields(t)), (Texts{"id"}));
    // This failure may write to the log, so the log is not checked after it.
    EXPECT_FALSE(PatchDBAddPrimaryKey(db.Get(), t, "id", &log)); // a table has one primary key
    EXPECT_TRUE(PatchDBCreatePrimaryKey(db.Get(), u, "user_nr,project_nr", &log));
    Texts keys = Lower(db.Get()->PrimaryKeyFields(u));
    // Sorted because only the set of key columns is tested, not the order in which the engine
    // lists them.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (Texts{"project_nr", "user_nr"}));
}

// The key columns are kept per session: a table dropped and made again with another key shows the new one.
TEST(HL_SCHEMA_CHANGES, PrimaryKeyOfATableMadeAgainIsReadAfresh) {
    TKindConnection db(kKind);
    if (!db.Connect()) return;
    const std::string t = RandomTestName("hlst_");
    TDropTables drop(db.Get(), {t});
    db.Exec("CREATE TABLE {id " + t + "} (id integer NOT NULL PRIMARY KEY, code integer NOT NULL)");
    EXPECT_EQ(Lower(db.Get()->PrimaryKeyFields(t)), (Texts{"id"}));
    EXPECT_EQ(Lower(db.Get()->PrimaryKeyFields(t)), (Texts{"id"}));
    // The key has been read twice by now, so it is held for the session. If the old answer
    // outlived the drop and the new CREATE, the last check would still get id instead of code.
    EXPECT_TRUE(PatchDBDropTable(db.Get(), t, false));
    db.Exec("CREATE TABLE {id " + t + "} (id integer NOT NULL, code integer NOT NULL PRIMARY KEY)");
    EXPECT_EQ(Lower(db.Get()->PrimaryKeyFields(t)), (Texts{"code"}));
}

TEST(HL_SCHEMA_CHANGES, ForeignKeyRefusesRowsWithoutParent) {
    TKindConnection db(kKind);
    if (!db.Connect()) return;
    const std::string parent = RandomTestName("hlst_"), child = RandomTestName("hlst_");
    TDropTables drop(db.Get(), {parent, child});
    db.Exec("CREATE TABLE {id " + parent + "} (project_nr integer NOT NULL PRIMARY KEY)");
    db.Exec("CREATE TABLE {id " + child + "} (id integer NOT NULL PRIMARY KEY, project_nr integer)");
    THLDBLogList log;
    // On SQLite the call gives true without a note, and as no constraint exists there, the test
    // ends before the rows are tried.
    EXPECT_TRUE(PatchDBAddForeignKey(db.Get(), child, parent, "project_nr", &log));
    EXPECT_TRUE(log.empty()) << (log.empty() ? "" : log.front());
    if (IsSQLite()) return; // nothing to run on SQLite
    db.Exec("INSERT INTO {id " + parent + "} (project_nr) VALUES (1)");
    EXPECT_TRUE(HLDBExecSql(db.Get(), "INSERT INTO {id " + child + "} (id, project_nr) VALUES (1, 1)", false));
    // 99 is not in the parent table, so the constraint has to refuse the row; the row with project
    // 1 shows that valid rows still pass.
    EXPECT_FALSE(HLDBExecSql(db.Get(), "INSERT INTO {id " + child + "} (id, project_nr) VALUES (2, 99)", false));
    // A referenced table that does not exist: a logged failure.
    EXPECT_FALSE(PatchDBAddForeignKey(db.Get(), child, RandomTestName("hlst_"), "project_nr", &log));
    // The log was empty up to here, as the refused insert does not write to it, so five lines mean
    // exactly one logged failure.
    EXPECT_EQ(log.size(), 5u);
}

TEST(HL_SCHEMA_CHANGES, CreateIndexNamedByTableAndFields) {
    TKindConnection db(kKind);
    if (!db.Connect()) return;
    // The index name is the table, the fields and the word index run together: user_nr has 7
    // characters, project_nr 10 and index 5, which makes 22 and leaves 9 for the table, the i and
    // 8 random ones. A longer prefix would go past the limit.
    const std::string t = RandomTestName("i", 8); // the index name has 31 characters, Firebird 3's limit
    TDropTables drop(db.Get(), {t});
    db.Exec("CREATE TABLE {id " + t + "} (user_nr varchar(38), project_nr varchar(38))");
    THLDBLogList log;
    EXPECT_TRUE(PatchDBCreateIndex(db.Get(), t, "user_nr,project_nr", &log));
    EXPECT_TRUE(log.empty()) << (log.empty() ? "" : log.front());
    // On these two kinds an index that is there already counts as done, so the second call gives
    // true and logs nothing. The remaining kinds run the statement and fail on the name.
    if (kKind == hldbPostgreSQL || kKind == hldbMySQL) {
        // the index a level made before it was cut off is kept when the level runs again
        EXPECT_TRUE(PatchDBCreateIndex(db.Get(), t, "user_nr,project_nr", &log));
        EXPECT_TRUE(log.empty()) << (log.empty() ? "" : log.front());
        return;
    }
    EXPECT_FALSE(PatchDBCreateIndex(db.Get(), t, "user_nr,project_nr", &log)); // the name is taken
    ASSERT_EQ(log.size(), 5u);
    EXPECT_NE(LowerCase(log[1]).find(LowerCase(t) + "user_nrproject_nrindex"), std::string::npos) << log[1];
}

TEST(HL_SCHEMA_CHANGES, DropTable) {
    TKindConnection db(kKind);
    if (!db.Connect()) return;
    const std::string t = RandomTestName("hlst_");
    TDropTables drop(db.Get(), {t});
    MakeTable(db, t);
    EXPECT_TRUE(PatchDBDropTable(db.Get(), t, false));
    // Reading from the table must fail now; that is the proof that it is gone.
    EXPECT_FALSE(HLDBOpenSqlCheck(db.Get(), "select id from {id " + t + "}", false));
    test::TScopedDialogs dialogs;
    // Dropping a missing table is a failure, and with the last argument true it is shown in a
    // dialog, once.
    EXPECT_FALSE(PatchDBDropTable(db.Get(), t, true));
    ASSERT_EQ(dialogs->Shown.size(), 1u);
    EXPECT_EQ(dialogs->Shown[0].Caption, "Datenbankfehler");
}

// Probes that fail (a missing column, a leftover temporary column) leave a surrounding transaction usable.
TEST(HL_SCHEMA_CHANGES, FailingProbesKeepTheTransaction) {
    TKindConnection db(kKind);
    if (!db.Connect()) return;
    const std::string t = RandomTestName("hlst_");
    TDropTables drop(db.Get(), {t});
    MakeTable(db, t);
    // PostgreSQL refuses every further statement of a transaction once one has failed. The insert
    // of row 5 after the failing probe therefore works only if the probe's error is kept away from
    // the transaction.
    db.Get()->StartTransaction();
    db.Exec("INSERT INTO {id " + t + "} (id, name, flag) VALUES (4, 'd', -1)");
    EXPECT_FALSE(PatchDBFieldExists(db.Get(), t, "missing"));
    db.Exec("INSERT INTO {id " + t + "} (id, name, flag) VALUES (5, 'e', -1)");
    // MySQL commits on its own at each schema change, which would end the transaction early, so
    // this part runs on PostgreSQL only.
    if (kKind == hldbPostgreSQL) { // DDL is transactional here
        EXPECT_TRUE(PatchDBAddField(db.Get(), t, "extra", "integer", "", false, false));
        EXPECT_TRUE(PatchDBChangeFieldType(db.Get(), t, "flag", HLDBSchemaIntegerType(kKind), "0", true));
    }
    db.Get()->Commit();
    EXPECT_EQ(db.Column("select name from {id " + t + "} order by id"), (Texts{"a", "b", "c", "d", "e"}));
    if (kKind == hldbPostgreSQL) {
        EXPECT_TRUE(PatchDBFieldExists(db.Get(), t, "extra"));
        // The flags were -1, 0, 1 and twice -1 for the rows added in the transaction; each -1 has
        // become 1.
        EXPECT_EQ(db.Column("select flag from {id " + t + "} order by id"), (Texts{"1", "0", "1", "1", "1"}));
    }
}

TEST(HL_SCHEMA_CHANGES, RowSizeTestOnlyOnMSSQLServer) {
    TKindConnection db(kKind);
    if (!db.Connect()) return;
    test::TScopedDialogs dialogs;
    // On the kinds tested here the answer is false and no dialog appears, even though the last
    // argument is true.
    EXPECT_FALSE(MSSQLCheckSystemTableRowSize(db.Get(), true));
    EXPECT_TRUE(dialogs->Shown.empty());
}

// The users table lives in a schema (PostgreSQL) or database (MySQL/MariaDB) of the test's own; SQLite has its
// own file. Firebird has neither, so these run on the other kinds.
class TUsersTable {
public:
    // The space is made through db, then the table in it. On PostgreSQL search_path points the
    // same session to the new schema, so a plain users means this table. MySQL gets a second
    // connection opened on the new database. The table is created last, because fC has to be set
    // first.
    explicit TUsersTable(TKindConnection& db) : fDb(db), fSpace(RandomTestName("hlst_")) {
        switch (kKind) {
        case hldbPostgreSQL:
            db.Exec("CREATE SCHEMA " + fSpace);
            db.Exec("SET search_path TO " + fSpace);
            fC = db.Get();
            break;
        case hldbMySQL:
            db.Exec("CREATE DATABASE " + fSpace);
            fOwn = TKindConnection::Open(test::TestServerParams(kKind, db.Settings(), fSpace));
            fC = fOwn.get();
            break;
        default:
            fC = db.Get();
            break;
        }
        HLDBExecute("CREATE TABLE users (user_nr varchar(38) NOT NULL PRIMARY KEY, active integer, admin integer, "
                    "lastchange " +
                        TimestampType() + ", shortcut varchar(20), lastname varchar(40), " +
                        SQLQuoteIdentifierForKind("password", kKind) + " varchar(100), storniert " + TimestampType() +
                        ")",
                    fC);
    }
    // The space is dropped through fDb, not through fC. This body runs before the members are
    // destroyed, so on MySQL the second connection still exists at that moment. CASCADE takes the
    // table along with the schema.
    ~TUsersTable() {
        if (kKind == hldbPostgreSQL) fDb.Get()->Probe("DROP SCHEMA " + fSpace + " CASCADE", false);
        if (kKind == hldbMySQL) fDb.Get()->Probe("DROP DATABASE " + fSpace, false);
    }
    // The caller does not own the connection, and it is valid only as long as this object and the
    // db passed in.
    THLADConnection* Get() const { return fC; }

private:
    // A reference, so db has to be declared before this object and outlive it.
    TKindConnection& fDb;
    std::string fSpace;
    std::unique_ptr<THLADConnection> fOwn;
    // Points either to the connection of fDb or to the one fOwn holds; only the latter is owned
    // here.
    THLADConnection* fC = nullptr;
};

TEST(HL_SCHEMA_USERS, EnsureAdminUserAddsItOnce) {
    if (kKind == hldbFirebird) GTEST_SKIP() << "no schema of the test's own on Firebird";
    TKindConnection db(kKind);
    if (!db.Connect()) return;
    TUsersTable users(db);
    THLADConnection* c = users.Get();
    const std::string other = "{7A1E3A2C-55B1-4C52-9B8E-0D7A5B3C2F10}";
    // This user holds the shortcut HLADMIN under another number. The call is expected to keep the
    // row but set its storniert date, and to add the administrator under the fixed number, which
    // makes two rows.
    HLDBExecute("INSERT INTO users (user_nr, active, admin, shortcut) VALUES ('" + other + "', 1, 1, 'HLADMIN')", c);
    EXPECT_TRUE(HLDBEnsureAdminUser(c));
    THLDBQueryPtr q = HLDBOpenSql(c, "select * from users order by user_nr", false);
    ASSERT_EQ(q->RecordCount(), 2);
    q->First(); // {7A1E...} sorts before {A689...}
    EXPECT_EQ(q->FieldByName("user_nr").AsString(), other);
    EXPECT_FALSE(q->FieldByName("storniert").IsNull());
    q->Next();
    EXPECT_EQ(q->FieldByName("user_nr").AsString(), HLDBAdminUserNr);
    EXPECT_EQ(q->FieldByName("shortcut").AsString(), "HLADMIN");
    EXPECT_EQ(q->FieldByName("lastname").AsString(), "Administrator");
    EXPECT_EQ(q->FieldByName("active").AsInteger(), 1);
    EXPECT_EQ(q->FieldByName("admin").AsInteger(), 1);
    EXPECT_FALSE(q->FieldByName("lastchange").IsNull());
    EXPECT_TRUE(q->FieldByName("storniert").IsNull());
    // The check takes the user number along with the stored value, so the hash has to be made with
    // that same number.
    EXPECT_TRUE(HLCheckPassword("pelworb", q->FieldByName("password").AsString(), HLDBAdminUserNr));
    // Present already: nothing changes.
    HLDBExecute("update users set lastname = 'Chef' where user_nr = '" + std::string(HLDBAdminUserNr) + "'", c);
    // The last name was changed just before, so a second call that wrote the row again would show
    // up as Administrator instead of Chef.
    EXPECT_FALSE(HLDBEnsureAdminUser(c));
    EXPECT_EQ(HLDBOpenSQLFieldValue(c, "select lastname from users where shortcut = 'HLADMIN' and storniert is null",
                                    std::string(), false),
              "Chef");
}

TEST(HL_SCHEMA_USERS, EnsureAdminUserTakesTheConfiguredPassword) {
    if (kKind == hldbFirebird) GTEST_SKIP() << "no schema of the test's own on Firebird";
    TKindConnection db(kKind);
    if (!db.Connect()) return;
    TUsersTable users(db);
    // The apostrophe would end a text literal, so this password also tests that the value reaches
    // the statement properly quoted or bound.
    test::ScopedValue<std::string> password(HLDBAdminInitialPassword, HLSetDBAdminInitialPassword, "an'other");
    EXPECT_TRUE(HLDBEnsureAdminUser(users.Get()));
    // The table was empty before the call, so its only row is the administrator and no condition
    // is needed.
    const std::string hash = HLDBOpenSQLFieldValue(users.Get(), "select password from users", std::string(), false);
    EXPECT_TRUE(HLCheckPassword("an'other", hash, HLDBAdminUserNr));
}

// The user with the empty identifier is a row that exists but cannot act: not active, no
// administrator and with storniert set from the start. A second call finds it and gives false.
TEST(HL_SCHEMA_USERS, EnsureEmptyUserAddsItOnce) {
    if (kKind == hldbFirebird) GTEST_SKIP() << "no schema of the test's own on Firebird";
    TKindConnection db(kKind);
    if (!db.Connect()) return;
    TUsersTable users(db);
    EXPECT_TRUE(HLDBEnsureEmptyUser(users.Get()));
    THLDBQueryPtr q = HLDBOpenSql(users.Get(), "select * from users", false);
    ASSERT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(q->FieldByName("user_nr").AsString(), HLEmptyGuid);
    EXPECT_EQ(q->FieldByName("active").AsInteger(), 0);
    EXPECT_EQ(q->FieldByName("admin").AsInteger(), 0);
    EXPECT_FALSE(q->FieldByName("storniert").IsNull());
    EXPECT_FALSE(q->FieldByName("lastchange").IsNull());
    EXPECT_FALSE(HLDBEnsureEmptyUser(users.Get()));
}

} // namespace
} // namespace hl
