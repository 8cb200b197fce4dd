/*
 * Pins the exact statement texts that the schema builders return for each database kind, without
 * opening a connection. Three small wrappers flatten the returned structs into lists of strings,
 * so that one table can compare the results of different builders; an empty string stands for a
 * statement that the kind does not get. That first table sees the texts with their {id ...}
 * escapes still in place, and a later test sends a selection through SQLRewriteEscapes to check
 * the quoting that reaches the engine. The remaining tests cover the integer type of each kind and
 * the names and types that must throw EHLInvalidIdentifier.
 */
#include "data/HLFuncsDBCoreMacros.h"
#include "data/HLFuncsDBCoreSchemaSQL.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace hl {
namespace {

using Texts = std::vector<std::string>;

// The names and the type are given in mixed or upper case on purpose: the expected texts hold
// times, user_nr and varchar(38), which shows that the builder folds all three to lower case. The
// default is SQL text, so a string default brings its own apostrophes.
Texts AddField(THLDBKind kind, const std::string& def, bool notNull, bool index) {
    const TPatchDBAddFieldSQL s = PatchDBAddFieldSQL(kind, "Times", "User_NR", "VARCHAR(38)", def, notNull, index);
    // The order of this list is the order of the expected texts in the table below, so a statement
    // moved here must be moved in each add-field row too.
    return {s.Probe, s.Add, s.Index, s.Update};
}

// The column always becomes NOT NULL with the default 0 here. Unlike the add-field builder, this
// one keeps the type in the case the caller used: INTEGER stays INTEGER in the expected texts,
// while the names still become lower case.
Texts ChangeType(THLDBKind kind, const std::string& type) {
    const TPatchDBChangeFieldTypeSQL s = PatchDBChangeFieldTypeSQL(kind, "Times", "Active", type, "0", true);
    // The order follows the data through the temporary column active_: drop a leftover one, add
    // it, copy the values over, drop and add the real column, copy back. The temporary column is
    // added as nullable because existing rows have no value for it yet; only the final column gets
    // NOT NULL and the default. The in-place statement (Modify) is not in this list and has a row
    // of its own.
    return {s.DropTemp,       s.AddTemp,  s.CopyToTemp, s.DropField.ConstraintQuery,
            s.DropField.Drop, s.AddField, s.CopyBack,   s.IntegerFix};
}

// The target column is a nullable int without a default. Supported becomes a word so that a kind
// without any rename statement can be told from one whose single fields are merely empty. In the
// rows below a supported kind fills either Rename alone or the three steps AddNew, Copy and
// DropOld.
Texts Rename(THLDBKind kind) {
    const TPatchDBRenameFieldSQL s = PatchDBRenameFieldSQL(kind, "Times", "Old_Name", "NewName", "int", "", false);
    return {s.Supported ? "supported" : "not supported", s.Rename, s.AddNew, s.Copy, s.DropOld.Drop};
}

// Finds the default constraints (xtype 'D') that belong to one column. SQL Server refuses to drop
// a column while such a constraint exists, so their names must be known before the DROP COLUMN
// runs. Table and column stand here as string literals in apostrophes and not as {id ...} escapes,
// because they are compared with catalog values.
const std::string kMSSQLConstraints =
    "SELECT name FROM sysobjects so JOIN sysconstraints sc ON so.id = sc.constid WHERE object_name(so.parent_obj) = "
    "'times' AND so.xtype = 'D' AND sc.colid = (SELECT colid FROM syscolumns WHERE id = object_id('dbo.times') AND "
    "name = 'active')";

// The statement texts as the operations hand them to the statement runner (escapes not yet rewritten).
TEST(HLFuncsDBCoreSchemaSQL, StatementTextsPerKind) {
    // One case: a label for the failure message, a call that builds the statements, and the texts
    // expected in the same order. The call is stored as a function, so each builder runs only when
    // the loop at the end reaches its row.
    struct Row {
        const char* what;
        std::function<Texts()> build;
        Texts expected;
    };
    // Worked example for the MySQL add-field row: table times and field user_nr join to the index
    // name timesuser_nrIndex, and the default 'x' shows up twice, once in the ADD and once in the
    // UPDATE that fills the existing rows. Without a default, as in the SQLite row, the UPDATE is
    // empty; without the index flag the CREATE INDEX is empty.
    const Row rows[] = {
        {"add field, SQLite: bare names, lower case, type lower-cased",
         [] { return AddField(hldbSQLite, "", false, false); },
         {"select user_nr from times where 1 = 0", "ALTER TABLE times ADD user_nr varchar(38) NULL", "", ""}},
        {"add field, MySQL: escapes, NOT NULL, default and index",
         [] { return AddField(hldbMySQL, "'x'", true, true); },
         {"select {id user_nr} from {id times} where 1 = 0",
          "ALTER TABLE {id times} ADD {id user_nr} varchar(38) NOT NULL DEFAULT 'x'",
          "CREATE INDEX timesuser_nrIndex ON {id times} ({id user_nr})", "UPDATE {id times} SET {id user_nr} = 'x'"}},
        {"add field, PostgreSQL: bare column names",
         [] { return AddField(hldbPostgreSQL, "0", false, true); },
         {"select user_nr from {id times} where 1 = 0", "ALTER TABLE {id times} ADD user_nr varchar(38) NULL DEFAULT 0",
          "CREATE INDEX timesuser_nrIndex ON {id times} (user_nr)", "UPDATE {id times} SET user_nr = 0"}},
        {"add field: the empty identifier as default goes in apostrophes",
         [] { return AddField(hldbMSSQL, "{11111111-1111-1111-1111-111111111111}", true, false); },
         {"select {id user_nr} from {id times} where 1 = 0",
          "ALTER TABLE {id times} ADD {id user_nr} varchar(38) NOT NULL DEFAULT "
          "'{11111111-1111-1111-1111-111111111111}'",
          "", "UPDATE {id times} SET {id user_nr} = '{11111111-1111-1111-1111-111111111111}'"}},
        {"change type, MS SQL Server: integer type, constraints of the column dropped first",
         [] { return ChangeType(hldbMSSQL, "INTEGER"); },
         {"ALTER TABLE {id times} DROP COLUMN {id active_}", "ALTER TABLE {id times} ADD {id active_} INTEGER NULL",
          "UPDATE {id times} SET {id active_} = {id active}", kMSSQLConstraints,
          "ALTER TABLE {id times} DROP COLUMN {id active}",
          "ALTER TABLE {id times} ADD {id active} INTEGER NOT NULL DEFAULT 0",
          "UPDATE {id times} SET {id active} = {id active_}",
          "UPDATE {id times} SET {id active} = 1 where {id active} = -1"}},
        {"change type, Access: the integer type turns -1 into 1",
         [] { return ChangeType(hldbMSAccess, "INTEGER"); },
         {"ALTER TABLE {id times} DROP COLUMN {id active_}", "ALTER TABLE {id times} ADD {id active_} INTEGER NULL",
          "UPDATE {id times} SET {id active_} = {id active}", "", "ALTER TABLE {id times} DROP COLUMN {id active}",
          "ALTER TABLE {id times} ADD {id active} INTEGER NOT NULL DEFAULT 0",
          "UPDATE {id times} SET {id active} = {id active_}",
          "UPDATE {id times} SET {id active} = 1 where {id active} = -1"}},
        {"change type, MySQL: INT(10) is its integer type",
         [] { return ChangeType(hldbMySQL, "INT(10)"); },
         {"ALTER TABLE {id times} DROP COLUMN {id active_}", "ALTER TABLE {id times} ADD {id active_} INT(10) NULL",
          "UPDATE {id times} SET {id active_} = {id active}", "", "ALTER TABLE {id times} DROP COLUMN {id active}",
          "ALTER TABLE {id times} ADD {id active} INT(10) NOT NULL DEFAULT 0",
          "UPDATE {id times} SET {id active} = {id active_}",
          "UPDATE {id times} SET {id active} = 1 where {id active} = -1"}},
        {"change type in place: MySQL only, with NULL and the default",
         [] {
             // The default follows the flag: NOT NULL is built with the default 0, and the
             // nullable form with an empty default, which must leave out the DEFAULT clause
             // altogether.
             const auto modify = [](THLDBKind kind, bool notNull) {
                 return PatchDBChangeFieldTypeSQL(kind, "Times", "Active", "INT(10)", notNull ? "0" : "", notNull)
                     .Modify;
             };
             // The third call uses the same arguments as the first and differs only in the kind,
             // so its empty text shows that the kind alone decides whether a column can be changed
             // in place.
             return Texts{modify(hldbMySQL, true), modify(hldbMySQL, false), modify(hldbPostgreSQL, true)};
         },
         {"ALTER TABLE {id times} MODIFY {id active} INT(10) NOT NULL DEFAULT 0",
          "ALTER TABLE {id times} MODIFY {id active} INT(10) NULL", ""}},
        {"change type, PostgreSQL: a type other than the integer type has no -1 fix",
         [] { return ChangeType(hldbPostgreSQL, "varchar(10)"); },
         {"ALTER TABLE {id times} DROP COLUMN active_", "ALTER TABLE {id times} ADD active_ varchar(10) NULL",
          "UPDATE {id times} SET active_ = active", "", "ALTER TABLE {id times} DROP COLUMN active",
          "ALTER TABLE {id times} ADD active varchar(10) NOT NULL DEFAULT 0", "UPDATE {id times} SET active = active_",
          ""}},
        {"rename, MS SQL Server: sp_rename",
         [] { return Rename(hldbMSSQL); },
         {"supported", "sp_rename 'times.old_name','newname' ", "", "", ""}},
        {"rename, PostgreSQL: add, copy, drop",
         [] { return Rename(hldbPostgreSQL); },
         {"supported", "", "ALTER TABLE {id times} ADD newname int NULL", "UPDATE {id times} SET newname = old_name",
          "ALTER TABLE {id times} DROP COLUMN old_name"}},
        {"rename, Firebird: no explicit NULL, DROP without COLUMN",
         [] { return Rename(hldbFirebird); },
         {"supported", "", "ALTER TABLE {id times} ADD {id newname} int",
          "UPDATE {id times} SET {id newname} = {id old_name}", "ALTER TABLE {id times} DROP {id old_name}"}},
        {"add field, Firebird: the default before NOT NULL",
         [] { return AddField(hldbFirebird, "'x'", true, false); },
         {"select {id user_nr} from {id times} where 1 = 0",
          "ALTER TABLE {id times} ADD {id user_nr} varchar(38) DEFAULT 'x' NOT NULL", "",
          "UPDATE {id times} SET {id user_nr} = 'x'"}},
        {"change type, Firebird",
         [] { return ChangeType(hldbFirebird, "INTEGER"); },
         {"ALTER TABLE {id times} DROP {id active_}", "ALTER TABLE {id times} ADD {id active_} INTEGER",
          "UPDATE {id times} SET {id active_} = {id active}", "", "ALTER TABLE {id times} DROP {id active}",
          "ALTER TABLE {id times} ADD {id active} INTEGER DEFAULT 0 NOT NULL",
          "UPDATE {id times} SET {id active} = {id active_}",
          "UPDATE {id times} SET {id active} = 1 where {id active} = -1"}},
        {"rename, Oracle: not supported", [] { return Rename(hldbOracle); }, {"not supported", "", "", "", ""}},
        {"rename, unknown kind: not supported", [] { return Rename(hldbUnknown); }, {"not supported", "", "", "", ""}},
        {"primary key per kind",
         [] {
             // The results are compared by position, so the order of the kinds in the loop must
             // match the order of the expected texts. SQLite is fourth and gets an empty text; MS
             // SQL Server is second and is the kind whose constraint gets a name, pk_times.
             Texts t;
             for (THLDBKind k : {hldbMSAccess, hldbMSSQL, hldbMySQL, hldbSQLite, hldbOracle, hldbFirebird,
                                 hldbPostgreSQL, hldbUnknown})
                 t.push_back(PatchDBAddPrimaryKeySQL(k, "times", "time_nr"));
             return t;
         },
         {"CREATE UNIQUE INDEX timestime_nr_PKIndex ON {id times} ({id time_nr}) WITH PRIMARY",
          "ALTER TABLE {id times} ADD CONSTRAINT pk_times PRIMARY KEY ({id time_nr})",
          "ALTER TABLE {id times} ADD PRIMARY KEY ({id time_nr})", "",
          "CREATE UNIQUE INDEX timestime_nr_PKIndex ON {id times} ({id time_nr}) WITH PRIMARY",
          "ALTER TABLE {id times} ADD PRIMARY KEY ({id time_nr})",
          "ALTER TABLE {id times} ADD PRIMARY KEY ({id time_nr})",
          "CREATE UNIQUE INDEX timestime_nr_PKIndex ON {id times} ({id time_nr}) WITH PRIMARY"}},
        {"primary key of two columns: each column in its own escape",
         [] {
             // The comma list is used in two ways. In the column list each part gets its own
             // escape, since one escape around both would name a single column called
             // user_nr,project_nr. In the index name the comma is dropped, which gives
             // userprojectsuser_nrproject_nr_PKIndex.
             return Texts{PatchDBAddPrimaryKeySQL(hldbMySQL, "userprojects", "user_nr,project_nr"),
                          PatchDBAddPrimaryKeySQL(hldbMSAccess, "userprojects", "user_nr,project_nr")};
         },
         {"ALTER TABLE {id userprojects} ADD PRIMARY KEY ({id user_nr},{id project_nr})",
          "CREATE UNIQUE INDEX userprojectsuser_nrproject_nr_PKIndex ON {id userprojects} ({id user_nr},{id "
          "project_nr}) WITH PRIMARY"}},
        {"foreign key: nothing for Access and SQLite",
         [] {
             // The two kinds that get no foreign key come first, so the expected list starts with
             // two empty texts. The referenced column has the same name as the referencing one, as
             // the builder takes just one field name.
             Texts t;
             for (THLDBKind k : {hldbMSAccess, hldbSQLite, hldbMSSQL, hldbPostgreSQL})
                 t.push_back(PatchDBAddForeignKeySQL(k, "times", "projects", "project_nr"));
             return t;
         },
         {"", "", "ALTER TABLE {id times} ADD FOREIGN KEY ({id project_nr}) REFERENCES {id projects}({id project_nr})",
          "ALTER TABLE {id times} ADD FOREIGN KEY ({id project_nr}) REFERENCES {id projects}({id project_nr})"}},
        {"index name: table and fields without commas",
         [] { return Texts{PatchDBCreateIndexSQL("times", "user_nr,project_nr")}; },
         {"CREATE INDEX timesuser_nrproject_nrIndex ON {id times} (user_nr,project_nr)"}},
        {"drop table and a constraint whose name holds a double quote",
         [] {
             // A constraint name is quoted and not held to the identifier set: DF__x"y is accepted
             // and its quote doubled, giving "DF__x""y". The table name beside it is still
             // checked, as the refusal test shows with the table "t t".
             return Texts{PatchDBDropTableSQL("times"), PatchDBDropConstraintSQL("Times", "DF__x\"y")};
         },
         {"DROP TABLE {id times}", "alter table {id times} drop constraint \"DF__x\"\"y\""}},
        {"SQLite notes",
         [] {
             // The notes break their lines with a bare carriage return, so a comparison that
             // expects line feeds would fail.
             return Texts{PatchDBSQLiteChangeFieldTypeNote("t", "f"), PatchDBSQLiteRenameFieldNote("t", "f"),
                          PatchDBSQLiteDropFieldNote("t", "f")};
         },
         {"PatchDBChangeFieldType: Operation is not supported in SQLite.\r\rTablename: t\rFieldname: f\r",
          "PatchDBRenameField: Operation is not supported in SQLite.\r\rTablename: t\rFieldname: f\r",
          "Patch Database: DROPCOLUMN-Operation is not supported in SQLite.\r\rTablename: t\rFieldname: f\r"}},
    };
    // EXPECT and not ASSERT, so that one wrong row does not hide the rows after it; the label
    // tells which case failed.
    for (const Row& r : rows) EXPECT_EQ(r.build(), r.expected) << r.what;
}

// These are the types that count as integer when a column type is changed. Changing to INT(10) on
// MySQL therefore adds the statement that turns -1 into 1, while varchar(10) on PostgreSQL does
// not. An unknown kind has no integer type and gives an empty text.
TEST(HLFuncsDBCoreSchemaSQL, IntegerTypePerKind) {
    const std::pair<THLDBKind, const char*> rows[] = {
        {hldbMSAccess, "INTEGER"},  {hldbMSSQL, "INTEGER"},    {hldbMySQL, "INT(10)"},  {hldbSQLite, "INTEGER"},
        {hldbOracle, "NUMBER(19)"}, {hldbFirebird, "INTEGER"}, {hldbPostgreSQL, "INT"}, {hldbUnknown, ""}};
    for (const auto& [kind, type] : rows) EXPECT_EQ(HLDBSchemaIntegerType(kind), type) << int(kind);
}

// Names outside the identifier set are refused before any text is built.
TEST(HLFuncsDBCoreSchemaSQL, RefusesNamesOutsideTheIdentifierSet) {
    // The built statements are thrown away, since only the exception matters here.
    struct Row {
        const char* what;
        std::function<void()> build;
    };
    // Each row breaks one rule and keeps its other arguments valid, so the exception can only come
    // from the part named in the label. A list of fields allows no blank after the comma ("a, b"
    // is refused), whereas a column type does, as numeric(19, 4) shows further down.
    const Row rows[] = {
        {"table with a semicolon", [] { PatchDBAddFieldSQL(hldbMySQL, "t;drop table x", "f", "int", "", 0, 0); }},
        {"field with a blank", [] { PatchDBAddFieldSQL(hldbMySQL, "t", "a b", "int", "", false, false); }},
        {"field with a quote", [] { PatchDBDropFieldSQL(hldbMSSQL, "t", "a'--"); }},
        {"empty field", [] { PatchDBDropFieldSQL(hldbPostgreSQL, "t", ""); }},
        {"leading digit", [] { PatchDBDropTableSQL("1times"); }},
        {"brace", [] { PatchDBDropTableSQL("t}"); }},
        {"non-ASCII letter", [] { PatchDBDropTableSQL("zeitkonten_ä"); }},
        {"type with a semicolon", [] { PatchDBAddFieldSQL(hldbMySQL, "t", "f", "int; drop table t", "", 0, 0); }},
        {"type with a comment", [] { PatchDBChangeFieldTypeSQL(hldbMySQL, "t", "f", "int --", "", false); }},
        {"empty type", [] { PatchDBChangeFieldTypeSQL(hldbMySQL, "t", "f", "", "", false); }},
        {"field list with a blank", [] { PatchDBCreateIndexSQL("t", "a, b"); }},
        {"field list with an empty part", [] { PatchDBAddPrimaryKeySQL(hldbMySQL, "t", "a,"); }},
        {"referenced table", [] { PatchDBAddForeignKeySQL(hldbMySQL, "t", "p)", "x"); }},
        {"renamed to a bad name", [] { PatchDBRenameFieldSQL(hldbMySQL, "t", "a", "b\"", "int", "", false); }},
        {"constraint table", [] { PatchDBDropConstraintSQL("t t", "x"); }},
    };
    for (const Row& r : rows) EXPECT_THROW(r.build(), EHLInvalidIdentifier) << r.what;
    // Written as try and catch because the message is checked as well: it names the role of the
    // refused name (here the table) and repeats the name in quotes. FAIL() ends the test when
    // nothing is thrown.
    try {
        PatchDBDropTableSQL("x;y");
        FAIL();
    } catch (const EHLInvalidIdentifier& e) {
        EXPECT_STREQ(e.what(), "Ungültiger SQL-Bezeichner für Tabelle: \"x;y\"");
    }
    // The accepted side of the rule: a leading underscore is fine, although a leading digit is
    // not. A name of 32 letters passes and one of 129 is refused, so the length limit lies between
    // the two.
    EXPECT_TRUE(HLDBIsSchemaIdentifier("_tempcol"));
    EXPECT_TRUE(HLDBIsSchemaIdentifier("vacationdaysentitlementfirstyear"));
    EXPECT_FALSE(HLDBIsSchemaIdentifier(std::string(129, 'a')));
    // Types may hold blanks, digits, parentheses and a comma, which names may not. A semicolon or
    // a double hyphen is still refused in a type, as the rows above show.
    EXPECT_NO_THROW(HLDBCheckSchemaColumnType("numeric(19, 4)"));
    EXPECT_NO_THROW(HLDBCheckSchemaColumnType("BLOB SUB_TYPE TEXT"));
}

// The final SQL as it reaches each kind's engine once the escapes are rewritten.
TEST(HLFuncsDBCoreSchemaSQL, FinalSQLPerKind) {
    // The kind is used for the rewrite only; the statement in system has already been built. Where
    // a builder takes a kind too, both must be the same, or the text would mix the rules of two
    // engines.
    struct Row {
        THLDBKind kind;
        std::string system;
        std::string expected;
    };
    const std::string add = PatchDBAddFieldSQL(hldbMySQL, "times", "user_nr", "int", "0", true, false).Add;
    // The same escape ends in different quotes: `times` on MySQL, [times] on MS SQL Server and
    // "times" on PostgreSQL, while Firebird also turns the name to upper case, so {id user_nr}
    // becomes "USER_NR". Names built without an escape stay bare. SQLite shows both forms: its ADD
    // has bare names, but the DROP TABLE builder takes no kind, always writes the escape and so
    // ends up quoted.
    const Row rows[] = {
        {hldbMySQL, add, "ALTER TABLE `times` ADD `user_nr` int NOT NULL DEFAULT 0"},
        {hldbMSSQL, PatchDBAddFieldSQL(hldbMSSQL, "times", "user_nr", "int", "", false, false).Add,
         "ALTER TABLE [times] ADD [user_nr] int NULL"},
        {hldbSQLite, PatchDBAddFieldSQL(hldbSQLite, "times", "user_nr", "int", "", false, false).Add,
         "ALTER TABLE times ADD user_nr int NULL"},
        {hldbPostgreSQL, PatchDBAddFieldSQL(hldbPostgreSQL, "times", "user_nr", "int", "", false, false).Add,
         "ALTER TABLE \"times\" ADD user_nr int NULL"},
        {hldbFirebird, PatchDBAddFieldSQL(hldbFirebird, "times", "user_nr", "int", "", false, false).Probe,
         "select \"USER_NR\" from \"TIMES\" where 1 = 0"},
        {hldbMSAccess, PatchDBAddPrimaryKeySQL(hldbMSAccess, "times", "time_nr"),
         "CREATE UNIQUE INDEX timestime_nr_PKIndex ON [times] ([time_nr]) WITH PRIMARY"},
        {hldbSQLite, PatchDBDropTableSQL("times"), "DROP TABLE \"times\""},
        {hldbFirebird, PatchDBChangeFieldTypeSQL(hldbFirebird, "times", "active", "INTEGER", "", false).IntegerFix,
         "UPDATE \"TIMES\" SET \"ACTIVE\" = 1 where \"ACTIVE\" = -1"},
        {hldbMySQL, PatchDBAddPrimaryKeySQL(hldbMySQL, "userprojects", "user_nr,project_nr"),
         "ALTER TABLE `userprojects` ADD PRIMARY KEY (`user_nr`,`project_nr`)"},
        {hldbMSSQL, PatchDBAddPrimaryKeySQL(hldbMSSQL, "times", "time_nr"),
         "ALTER TABLE [times] ADD CONSTRAINT pk_times PRIMARY KEY ([time_nr])"},
        {hldbPostgreSQL, PatchDBDropFieldSQL(hldbPostgreSQL, "times", "x").Drop, "ALTER TABLE \"times\" DROP COLUMN x"},
        {hldbMySQL, PatchDBCreateIndexSQL("times", "user_nr,project_nr"),
         "CREATE INDEX timesuser_nrproject_nrIndex ON `times` (user_nr,project_nr)"},
    };
    for (const Row& r : rows) EXPECT_EQ(SQLRewriteEscapes(r.system, r.kind), r.expected) << r.system;
}

} // namespace
} // namespace hl
