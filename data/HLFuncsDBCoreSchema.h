#pragma once
// Schema-change operations of the numbered schema patches: add, retype, rename and drop columns, add keys and
// indexes, drop tables, the MS SQL Server row-size test of the system table, and the built-in administrator
// and empty user rows. Each takes the connection first (none: adcMain) and most an optional log list, into
// which failing statements write their error and command (HLDBExecSql). SQLite, which cannot drop, retype or
// rename columns here, is skipped with a note in the log.
//
// Table and column names come from the program's own code; they are checked against a strict identifier
// character set and refused with EHLInvalidIdentifier (HLFuncsDBCoreSchemaSQL.h) before anything runs.
// Statements that probe and may fail run as probes of the connection: on PostgreSQL inside a transaction they
// run within a savepoint, so that the surrounding transaction survives them.
//
// Main thread, on the connection the schema upgrade uses; not while request threads use the database.
#include "data/HLFuncsDBCoreSQL.h"
#include "data/HLFuncsDBCoreSchemaSQL.h"

#include <string>

namespace hl {

// The built-in administrator and the empty user row.
inline constexpr const char* HLDBAdminUserNr = "{A689D2EC-0CAE-4FA9-8975-FF5AE16184F3}";
inline constexpr const char* HLDBAdminShortcut = "HLADMIN";
inline constexpr const char* HLDBAdminLastname = "Administrator";
// The initial password of the built-in administrator: a setting whose shipped value is "pelworb".
inline constexpr const char* HLDBAdminInitialPasswordDefault = "pelworb";
std::string HLDBAdminInitialPassword();
void HLSetDBAdminInitialPassword(const std::string& password);
// The support address named in the row-size warning.
inline constexpr const char* HLDBSupportMailAddress = "support@horalog.example";

// True when the column exists or was added (and, with the index flag, indexed). A default equal to the empty
// identifier is written in apostrophes; with a default the existing rows are set to it. A failure raised on the
// way shows "Fehler bei Datenbankpatch für Tabelle \"<table>\" Feld \"<field>\"" when showErrors is set.
bool PatchDBAddField(THLADConnection* connection, const std::string& table, const std::string& field,
                     const std::string& columnType, const std::string& defaultValue, bool notNull, bool index,
                     THLDBLogList* log = nullptr, bool showErrors = false);
// True when "select <field> from <table> where 1 = 0" opens.
bool PatchDBFieldExists(THLADConnection* connection, const std::string& table, const std::string& field);
// Whether an index of that name is there (PostgreSQL: in the current schema; MySQL/MariaDB: in the database). Other
// kinds answer false: their create statement then tells.
bool PatchDBIndexExists(THLADConnection* connection, const std::string& index);
// Whether a foreign key of the column to the table is there (PostgreSQL: in the current schema; MySQL/MariaDB: in the
// database). Other kinds answer false: their statement then tells.
bool PatchDBForeignKeyExists(THLADConnection* connection, const std::string& table, const std::string& field,
                             const std::string& referencedTable);
// Retypes a column through the temporary column "<field>_"; with the integer type of the kind the values -1
// become 1 afterwards. MySQL/MariaDB: a column that has the type already keeps it and is given the default and NOT
// NULL of the change in place. SQLite: only the note in the log, true.
bool PatchDBChangeFieldType(THLADConnection* connection, const std::string& table, const std::string& field,
                            const std::string& columnType, const std::string& defaultValue, bool notNull,
                            THLDBLogList* log = nullptr);
// MS SQL Server: sp_rename. Access, MySQL/MariaDB, Firebird, PostgreSQL: new column, copy, drop the old one.
// SQLite: only the note, true. Oracle and unknown kinds: false.
bool PatchDBRenameField(THLADConnection* connection, const std::string& table, const std::string& oldField,
                        const std::string& newField, const std::string& columnType, const std::string& defaultValue,
                        bool notNull, THLDBLogList* log = nullptr);
// MS SQL Server drops the column's default constraints first. SQLite: only the note, true.
bool PatchDBDropField(THLADConnection* connection, const std::string& table, const std::string& field,
                      THLDBLogList* log = nullptr);
// Access and SQLite: true without a statement.
bool PatchDBAddForeignKey(THLADConnection* connection, const std::string& table, const std::string& referencedTable,
                          const std::string& keyField, THLDBLogList* log = nullptr);
// fields: comma-separated. SQLite: false. Any failure: false.
bool PatchDBAddPrimaryKey(THLADConnection* connection, const std::string& table, const std::string& fields,
                          THLDBLogList* log = nullptr);
inline bool PatchDBCreatePrimaryKey(THLADConnection* connection, const std::string& table, const std::string& fields,
                                    THLDBLogList* log = nullptr) {
    return PatchDBAddPrimaryKey(connection, table, fields, log);
}
// "CREATE INDEX <table><fields without commas>Index ON {id <table>} (<fields>)".
bool PatchDBCreateIndex(THLADConnection* connection, const std::string& table, const std::string& fields,
                        THLDBLogList* log = nullptr);
bool PatchDBDropTable(THLADConnection* connection, const std::string& table, bool showErrors);

// MS SQL Server only (false in the U3 and portable modes and on every other kind): true when a test column
// cannot be added to the system table because a row would be longer than 8060 bytes; with warn the error
// dialog "Problem in Datenbankstruktur erkannt".
bool MSSQLCheckSystemTableRowSize(THLADConnection* connection, bool warn);

// Adds the built-in administrator when its number is missing (other undeleted users with the short name
// "HLADMIN" are soft-deleted first); true when the row was added.
bool HLDBEnsureAdminUser(THLADConnection* connection);
// Adds the empty user row (inactive, no administrator, soft-deleted) when it is missing; true when added.
bool HLDBEnsureEmptyUser(THLADConnection* connection);

} // namespace hl
