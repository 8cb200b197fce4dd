#pragma once
// The indexes the server's lists need beyond the schema levels' own: made by the server when it opens or creates a
// database (one entry of the fix-ups at open), named so that they never meet a level's "<table><columns>Index".
// They are not part of the stored format: the level stays, and the other programs read and write the tables as
// before. Made on SQLite and PostgreSQL; the other kinds keep their tables as they are.
#include "data/HLFuncsDBCoreSQL.h"
#include "data/HLFuncsDBKind.h"

#include <span>
#include <string_view>

namespace hl {

class THLADConnection;

struct THLDBListIndexDef {
    std::string_view Name;
    std::string_view Table;
    // The column that must exist for the index to be made (a database below the level that makes it gets none).
    std::string_view Column;
    // The index's column list per kind.
    std::string_view SQLite;
    std::string_view PostgreSQL;
};

// The list indexes in the order they are made.
std::span<const THLDBListIndexDef> HLDBListIndexes();

// The column list of the index on the kind; empty where the kind gets none.
std::string_view HLDBListIndexColumns(const THLDBListIndexDef& index, THLDBKind kind);

// Makes every list index the database lacks (its table and column there); true when all of them are there
// afterwards. Failures go to the error list.
bool HLDBCreateListIndexes(THLADConnection& connection, THLDBLogList& errors);

} // namespace hl
