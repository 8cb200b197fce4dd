#pragma once
// Copies of rows: a row read whole by its key, changed column by column and inserted again with every value bound.
// The table and key names come from the callers' own constants, never from outside. Internal to model/.
#include "core/HLVariant.h"
#include "data/HLFuncsDBCoreTypes.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;

namespace rowcopy {

struct TColumn {
    std::string Name;
    TFieldType Type = TFieldType::ftUnknown;
    Variant Value;
};

// One row as read: its columns in the table's order.
struct TRow {
    std::vector<TColumn> Columns;
    TColumn* Find(const std::string& name);
    // Sets a column the row has (others are left alone).
    void Set(const std::string& name, const Variant& value);
    void SetDate(const std::string& name, TDateTime value); // 0: null
    std::string Text(const std::string& name);              // empty for null or a missing column
    int Int(const std::string& name);
    TDateTime Date(const std::string& name);
    // Keeps only the named columns (compared without regard to case).
    void Keep(std::initializer_list<const char*> names);
};

// Reads the row of table whose keyColumn is key; false when there is none.
bool ReadRow(THLADConnection& c, const std::string& table, const std::string& keyColumn, const std::string& key,
             TRow& row);
// Inserts the row into the table; raises on a database failure.
void InsertRow(THLADConnection& c, const std::string& table, const TRow& row);
// The first column of every row of the query.
std::vector<std::string> Keys(THLADConnection& c, const std::string& sql, const THLDBParams& params);

// Runs the body in one transaction: committed when it returns true, else rolled back; a failure is rolled back,
// shown (caption "Datenbankfehler") and gives false.
template <class Body> bool InTransaction(THLADConnection& c, Body body);

void Begin(THLADConnection& c);
void End(THLADConnection& c, bool commit);
void ShowFailure(const std::exception& e);

template <class Body> bool InTransaction(THLADConnection& c, Body body) {
    try {
        Begin(c);
        const bool ok = body();
        End(c, ok);
        return ok;
    } catch (const std::exception& e) {
        End(c, false);
        ShowFailure(e);
        return false;
    }
}

} // namespace rowcopy
} // namespace hl
