/*
 * Turns the table definitions of the base schema into SQL text for one database kind; nothing is
 * executed here. Two partial lists are joined once into a static list, and the lookups, the
 * statement builders and the identifier list all read from it. HLDBBaseSchemaSQL combines the
 * builders into one set of statements per table.
 */
#include "data/schema/HLDBSchemaBase.h"

#include "data/HLFuncsDBCoreMacros.h"
#include "data/schema/HLDBSchemaBaseData.h"

#include <set>

namespace hl {

namespace {

// The order of joining is the order of creation, so a foreign key in the first list must not name
// a table of the second.
std::vector<THLDBTableDef> AllTables() {
    std::vector<THLDBTableDef> tables;
    for (const auto& part : {schemadata::TablesPeople(), schemadata::TablesBusiness()})
        tables.insert(tables.end(), part.begin(), part.end());
    return tables;
}

} // namespace

// Returns a pointer into the definition itself, not a copy; nullptr when no name matches exactly,
// including case.
const THLDBColumnDef* THLDBTableDef::FindColumn(std::string_view column) const {
    for (const THLDBColumnDef& c : Columns)
        if (c.Name == column) return &c;
    return nullptr;
}

std::span<const THLDBTableDef> HLDBBaseSchemaTables() {
    // Built at the first call, which C++ makes safe for concurrent callers, and not changed
    // afterwards. Spans and table pointers taken from it therefore stay valid.
    static const std::vector<THLDBTableDef> tables = AllTables();
    return tables;
}

const THLDBTableDef* HLDBBaseSchemaFindTable(std::string_view table) {
    for (const THLDBTableDef& t : HLDBBaseSchemaTables())
        if (t.Name == table) return &t;
    return nullptr;
}

std::string HLDBColumnDefinitionSQL(const THLDBColumnDef& column, THLDBKind kind, const THLDBColumnTypes& types) {
    std::string sql =
        column.IsEscapedOn(kind) ? SQLQuoteIdentifierForKind(column.Name, kind) : std::string(column.Name);
    sql += ' ';
    // The length is passed for every role; a column that sets none passes 0.
    sql += types.TypeOf(column.Role, column.Length);
    if (column.IsPrimaryKey()) sql += " PRIMARY KEY";
    // Firebird knows no explicit NULL constraint (a syntax error there); its columns are nullable without it.
    if (column.IsNull() && kind != hldbFirebird) sql += " NULL";
    // The default is inserted exactly as defined, so a text default must bring its own
    // apostrophes. An empty string as default has to be defined as two apostrophes, since an empty
    // Default means that there is none.
    if (column.HasDefault()) {
        sql += " default ";
        sql += column.Default;
    }
    return sql;
}

std::string HLDBCreateTableSQL(const THLDBTableDef& table, THLDBKind kind, const THLDBColumnTypes& types) {
    std::string sql = "create table ";
    sql += table.Name;
    sql += " (";
    bool first = true;
    for (const THLDBColumnDef& column : table.Columns) {
        // The comma goes before every column but the first, so none is left before the closing
        // bracket.
        if (!first) sql += ", ";
        first = false;
        sql += HLDBColumnDefinitionSQL(column, kind, types);
    }
    sql += ')';
    return sql;
}

std::string HLDBCreateTableSQL(const THLDBTableDef& table, THLDBKind kind) {
    return HLDBCreateTableSQL(table, kind, HLDBColumnTypesForKind(kind));
}

// Shared by the index statements and the identifier list, so both use the same name. The parts are
// joined without a separator: table "ab" with column "c" and table "a" with column "bc" both give
// "abcIndex".
std::string HLDBIndexName(std::string_view table, std::string_view column) {
    return std::string(table) + std::string(column) + "Index";
}

// The statements of the schema-change operations PatchDBCreateIndex and PatchDBAddForeignKey, which the schema
// run uses to make them.
std::vector<std::string> HLDBCreateIndexesSQL(const THLDBTableDef& table) {
    std::vector<std::string> result;
    for (std::string_view column : table.Indexes)
        result.push_back("CREATE INDEX " + HLDBIndexName(table.Name, column) + " ON {id " + std::string(table.Name) +
                         "} (" + std::string(column) + ")");
    return result;
}

std::vector<std::string> HLDBAddForeignKeysSQL(const THLDBTableDef& table, THLDBKind kind) {
    std::vector<std::string> result;
    // These two kinds get an empty list; SQLite, for one, cannot add a foreign key to an existing
    // table.
    if (kind == hldbMSAccess || kind == hldbSQLite) return result;
    for (const THLDBForeignKeyDef& key : table.ForeignKeys) {
        // One name serves both sides: table "ord" with column "adrid" referencing "adr" gives
        // ALTER TABLE {id ord} ADD FOREIGN KEY ({id adrid}) REFERENCES {id adr}({id adrid}).
        const std::string column(key.Column);
        result.push_back("ALTER TABLE {id " + std::string(table.Name) + "} ADD FOREIGN KEY ({id " + column +
                         "}) REFERENCES {id " + std::string(key.ReferencedTable) + "}({id " + column + "})");
    }
    return result;
}

std::vector<THLDBTableSQL> HLDBBaseSchemaSQL(THLDBKind kind, const THLDBColumnTypes& types) {
    std::vector<THLDBTableSQL> result;
    for (const THLDBTableDef& table : HLDBBaseSchemaTables()) {
        THLDBTableSQL statements;
        // Points into the static list, so it remains valid after the result is returned or copied.
        statements.Table = &table;
        statements.Create = HLDBCreateTableSQL(table, kind, types);
        statements.Indexes = HLDBCreateIndexesSQL(table);
        statements.ForeignKeys = HLDBAddForeignKeysSQL(table, kind);
        result.push_back(std::move(statements));
    }
    return result;
}

std::vector<THLDBTableSQL> HLDBBaseSchemaSQL(THLDBKind kind) {
    return HLDBBaseSchemaSQL(kind, HLDBColumnTypesForKind(kind));
}

std::vector<std::string> HLDBBaseSchemaIdentifiers() {
    std::vector<std::string> result;
    std::set<std::string> seen;
    // The set detects repeats while the vector keeps the order of first appearance. The set
    // receives a copy, so the name can still be moved afterwards. Names that differ only in case
    // count as two.
    auto add = [&](std::string name) {
        if (seen.insert(name).second) result.push_back(std::move(name));
    };
    for (const THLDBTableDef& table : HLDBBaseSchemaTables()) {
        add(std::string(table.Name));
        for (const THLDBColumnDef& column : table.Columns) add(std::string(column.Name));
        for (std::string_view column : table.Indexes) add(HLDBIndexName(table.Name, column));
    }
    return result;
}

} // namespace hl
