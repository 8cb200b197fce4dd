#pragma once
// The statement texts of the schema-change operations, per database kind. They are built only from the
// program's own fragments (table, column and type names written in the code of the schema patches); every
// name is checked against a strict identifier character set first and refused with EHLInvalidIdentifier
// otherwise, so that no text can change what a statement does. The texts still hold the escapes ({id x})
// that the statement runner rewrites for the connected kind. Pure and thread-safe.
#include "core/HLException.h"
#include "data/HLFuncsDBKind.h"

#include <string>
#include <string_view>

namespace hl {

// Raised for a table, column, index or column-type name outside the permitted character set.
class EHLInvalidIdentifier : public Exception {
public:
    using Exception::Exception;
};

// Names: a letter or "_" followed by letters, digits and "_" (ASCII), at most 128 characters.
bool HLDBIsSchemaIdentifier(std::string_view name);
// Raises EHLInvalidIdentifier "Ungültiger SQL-Bezeichner für <what>: \"<name>\"" unless the name passes.
void HLDBCheckSchemaIdentifier(std::string_view name, std::string_view what);
// A comma-separated list of names without blanks ("user_nr,project_nr"); each name must pass.
void HLDBCheckSchemaIdentifierList(std::string_view names, std::string_view what);
// Column types: letters, digits, "_", blanks, "(", ")" and "," ("varchar(50)", "numeric(19,4)"), not empty.
void HLDBCheckSchemaColumnType(std::string_view columnType);

// The integer column type of a kind: "INTEGER" for Access, MS SQL Server, SQLite and Firebird, "INT(10)" for
// MySQL/MariaDB, "NUMBER(19)" for Oracle and "INT" for PostgreSQL; empty for other kinds.
std::string HLDBSchemaIntegerType(THLDBKind kind);

// --- statement texts (kind: the kind of the connection the statements will run on) ------------------
// Adding a column: the existence probe, the ALTER statement, the index and the update to the default.
struct TPatchDBAddFieldSQL {
    std::string Probe;     // "select <field> from <table> where 1 = 0"
    std::string Add;       // "ALTER TABLE <table> ADD <field> <type> [NOT ]NULL[ DEFAULT <default>]"
    std::string Index;     // "CREATE INDEX <table><field>Index ON <table> (<field>)"; empty without the index flag
    std::string Update;    // "UPDATE <table> SET <field> = <default>"; empty without a default
    std::string IndexName; // "<table><field>Index" (lower case); empty without the index flag
    std::string Fill;      // Update for the rows still without a value: "... WHERE <field> IS NULL"
};
TPatchDBAddFieldSQL PatchDBAddFieldSQL(THLDBKind kind, std::string_view table, std::string_view field,
                                       std::string_view columnType, std::string_view defaultValue, bool notNull,
                                       bool index);

// Dropping a column. MS SQL Server first lists the default constraints of the column (ConstraintQuery, its
// first field is the constraint name) and drops each of them (PatchDBDropConstraintSQL).
struct TPatchDBDropFieldSQL {
    std::string ConstraintQuery; // MS SQL Server only
    std::string Drop;            // "ALTER TABLE {id <table>} DROP COLUMN <field>"
};
TPatchDBDropFieldSQL PatchDBDropFieldSQL(THLDBKind kind, std::string_view table, std::string_view field);
// "alter table {id <table>} drop constraint \"<name>\"": a constraint name as the database lists it; a double
// quote inside it is doubled.
std::string PatchDBDropConstraintSQL(std::string_view table, std::string_view constraintName);

// Changing a column's type through the temporary column "<field>_" (not used for SQLite).
struct TPatchDBChangeFieldTypeSQL {
    std::string DropTemp;   // drop of a leftover temporary column (also the clean-up after success)
    std::string AddTemp;    // the temporary column with the new type, NULL
    std::string CopyToTemp; // temporary column := field
    TPatchDBDropFieldSQL DropField;
    std::string AddField;   // the column again with the new type, [NOT ]NULL and the default
    std::string CopyBack;   // field := temporary column
    std::string IntegerFix; // "UPDATE ... SET <field> = 1 where <field> = -1"; empty unless the integer type
    std::string Modify;     // MySQL/MariaDB: the column in place with its type, [NOT ]NULL and default; else empty
};
TPatchDBChangeFieldTypeSQL PatchDBChangeFieldTypeSQL(THLDBKind kind, std::string_view table, std::string_view field,
                                                     std::string_view columnType, std::string_view defaultValue,
                                                     bool notNull);

// Renaming a column: MS SQL Server uses Rename alone; Access, MySQL/MariaDB, Firebird and PostgreSQL add the
// new column, copy the values and drop the old one. Supported is false for SQLite, Oracle and unknown kinds.
struct TPatchDBRenameFieldSQL {
    bool Supported = false;
    std::string Rename; // "sp_rename '<table>.<old>','<new>' "
    std::string AddNew;
    std::string Copy;
    TPatchDBDropFieldSQL DropOld;
};
TPatchDBRenameFieldSQL PatchDBRenameFieldSQL(THLDBKind kind, std::string_view table, std::string_view oldField,
                                             std::string_view newField, std::string_view columnType,
                                             std::string_view defaultValue, bool notNull);

// Empty for Access and SQLite (nothing to run).
std::string PatchDBAddForeignKeySQL(THLDBKind kind, std::string_view table, std::string_view referencedTable,
                                    std::string_view keyField);
// Empty for SQLite (not supported). Each of the comma-separated fields gets its own identifier escape.
std::string PatchDBAddPrimaryKeySQL(THLDBKind kind, std::string_view table, std::string_view fields);
// "CREATE INDEX <table><fields without commas>Index ON {id <table>} (<fields>)".
std::string PatchDBCreateIndexSQL(std::string_view table, std::string_view fields);
// "DROP TABLE {id <table>}".
std::string PatchDBDropTableSQL(std::string_view table);

// The log note of a column operation that SQLite cannot do: "<operation text>\r\rTablename: <table>\r
// Fieldname: <field>\r" with the operation texts of PatchDBChangeFieldType, PatchDBRenameField and
// PatchDBDropField.
std::string PatchDBSQLiteChangeFieldTypeNote(std::string_view table, std::string_view field);
std::string PatchDBSQLiteRenameFieldNote(std::string_view table, std::string_view field);
std::string PatchDBSQLiteDropFieldNote(std::string_view table, std::string_view field);

} // namespace hl
