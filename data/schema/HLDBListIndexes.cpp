#include "data/schema/HLDBListIndexes.h"

#include "data/HLFuncsDBCoreConnection.h"

#include <exception>
#include <string>

namespace hl {

namespace {

// The client list searches by the name's beginning ("clientname like 'Mei%'"), which SQLite compares without
// regard to case: only an index of the case-blind collation serves it there. PostgreSQL compares with case; an
// index of the pattern operators serves the prefix whatever the database's collation. The time-entry list takes
// one project's entries from a day on, in date order.
constexpr THLDBListIndexDef kListIndexes[] = {
    {"clientsclientnamelistIndex", "clients", "clientname", "clientname COLLATE NOCASE",
     "clientname varchar_pattern_ops"},
    {"timesproject_nritemdatelistIndex", "times", "itemdate", "project_nr, itemdate", "project_nr, itemdate"},
};

} // namespace

std::span<const THLDBListIndexDef> HLDBListIndexes() {
    return kListIndexes;
}

std::string_view HLDBListIndexColumns(const THLDBListIndexDef& index, THLDBKind kind) {
    if (kind == hldbSQLite) return index.SQLite;
    if (kind == hldbPostgreSQL) return index.PostgreSQL;
    return {};
}

bool HLDBCreateListIndexes(THLADConnection& connection, THLDBLogList& errors) {
    bool ok = true;
    for (const THLDBListIndexDef& index : kListIndexes) {
        const std::string_view columns = HLDBListIndexColumns(index, connection.GetDatabaseType());
        if (columns.empty() || !connection.FieldExists(std::string(index.Table), std::string(index.Column))) continue;
        try {
            connection.ExecuteDirect("CREATE INDEX IF NOT EXISTS " + std::string(index.Name) + " ON " +
                                     std::string(index.Table) + " (" + std::string(columns) + ")");
        } catch (const std::exception& e) {
            errors.push_back(std::string(index.Name) + ": " + e.what());
            ok = false;
        }
    }
    return ok;
}

} // namespace hl
