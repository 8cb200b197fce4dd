#pragma once
// The base schema: every table of patch level 82 that a new, empty database gets in one pass, as tables of
// definitions (columns with their type roles, what is written after the type, indexes and foreign keys), and
// the statements built from them for one database kind. The tables "system" and "patchlog" are not part of it.
//
// Statement texts hold the identifier escape {id name} where a name is a reserved word in some kinds (the bare
// name on PostgreSQL); the statement runner rewrites the escapes for the connected kind. All functions are pure
// and may be called from any thread.
#include "core/HLFuncsPassword.h"
#include "data/HLFuncsDBKind.h"
#include "data/schema/HLDBColumnTypes.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hl {

// What a column definition writes after the type, as flags.
constexpr std::uint8_t hlcPrimaryKey = 1; // "PRIMARY KEY"
constexpr std::uint8_t hlcNull = 2;       // "NULL" (otherwise the database's default nullability)
constexpr std::uint8_t hlcEscaped = 4;    // the name goes through the identifier escape
// A name that is a reserved word of Firebird only: escaped on Firebird, written bare on every other kind.
constexpr std::uint8_t hlcEscapedFirebird = 8;

// The empty identifier as the default of a reference column.
constexpr std::string_view HLDBEmptyGuidDefault = HLEmptyGuidQuoted;

struct THLDBColumnDef {
    std::string_view Name;
    THLDBColumnRole Role = THLDBColumnRole::crInteger;
    int Length = 0; // the length of a crString column
    std::uint8_t Flags = 0;
    std::string_view Default; // the SQL literal written after "default"; empty: no default

    constexpr bool IsPrimaryKey() const { return (Flags & hlcPrimaryKey) != 0; }
    constexpr bool IsNull() const { return (Flags & hlcNull) != 0; }
    constexpr bool IsEscaped() const { return (Flags & hlcEscaped) != 0; }
    // True when the name is written through the identifier escape on that kind.
    constexpr bool IsEscapedOn(THLDBKind kind) const {
        return IsEscaped() || ((Flags & hlcEscapedFirebird) != 0 && kind == hldbFirebird);
    }
    constexpr bool HasDefault() const { return !Default.empty(); }
};

// A reference from Column of the table to the same-named key column of ReferencedTable.
struct THLDBForeignKeyDef {
    std::string_view Column;
    std::string_view ReferencedTable;
};

struct THLDBTableDef {
    std::string_view Name;
    std::span<const THLDBColumnDef> Columns;
    std::span<const std::string_view> Indexes; // one single-column index each, in the order of creation
    std::span<const THLDBForeignKeyDef> ForeignKeys;
    // A failing create statement also shows the database-error dialog.
    bool ShowErrors = false;

    const THLDBColumnDef* FindColumn(std::string_view column) const; // exact spelling
};

// --- the definitions ---------------------------------------------------------------------------------------------
// The 46 tables in the order of creation (a foreign key names a table made before it).
std::span<const THLDBTableDef> HLDBBaseSchemaTables();
// The table of that name (exact spelling), nullptr when the base schema has none.
const THLDBTableDef* HLDBBaseSchemaFindTable(std::string_view table);

// --- statement texts ---------------------------------------------------------------------------------------------
// One column as it is written in the create statement: name (escaped where marked for the kind), type and the words
// after the type, e.g. "admin INT(10) NULL default 0". On Firebird the word NULL is left out: it is no column
// constraint there (a syntax error), and a column without it is nullable anyway.
std::string HLDBColumnDefinitionSQL(const THLDBColumnDef& column, THLDBKind kind, const THLDBColumnTypes& types);
// "create table <name> (<column>, <column>, ...)".
std::string HLDBCreateTableSQL(const THLDBTableDef& table, THLDBKind kind, const THLDBColumnTypes& types);
// The same with the column types of the kind.
std::string HLDBCreateTableSQL(const THLDBTableDef& table, THLDBKind kind);
// The name of a table's single-column index: "<table><column>Index".
std::string HLDBIndexName(std::string_view table, std::string_view column);
// The index statements of a table in their order: "CREATE INDEX <table><column>Index ON {id <table>} (<column>)".
std::vector<std::string> HLDBCreateIndexesSQL(const THLDBTableDef& table);
// The foreign-key statements of a table in their order; none on MS Access and SQLite.
std::vector<std::string> HLDBAddForeignKeysSQL(const THLDBTableDef& table, THLDBKind kind);

// Every statement for one table.
struct THLDBTableSQL {
    const THLDBTableDef* Table = nullptr;
    std::string Create;
    std::vector<std::string> Indexes;
    std::vector<std::string> ForeignKeys;
};
// The statements of the whole base schema for a kind, table by table in the order of creation.
std::vector<THLDBTableSQL> HLDBBaseSchemaSQL(THLDBKind kind, const THLDBColumnTypes& types);
std::vector<THLDBTableSQL> HLDBBaseSchemaSQL(THLDBKind kind);

// Every identifier of the base schema (table, column and index names, each once, in the order of creation).
std::vector<std::string> HLDBBaseSchemaIdentifiers();

} // namespace hl
