// Copies of rows.
#include "model/HLFuncsRowCopy.h"

#include "core/HLException.h"
#include "core/HLRunTime.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"

#include <exception>

namespace hl::rowcopy {

namespace {

// Accepts ASCII letters, digits and the underscore, and nothing else: "project_nr" passes, while
// "a.b", a name with a space and the empty string do not.
bool PlainName(const std::string& name) {
    if (name.empty()) return false;
    for (const char ch : name)
        if (!((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_'))
            return false;
    return true;
}

// Table and column names cannot be bound as parameters, so they are joined into the SQL text.
// ReadRow and InsertRow must pass each name through here before they build the statement.
void CheckName(const std::string& name) {
    if (!PlainName(name)) throw Exception("invalid name: " + name);
}

} // namespace

// The pointer leads into Columns and goes stale once that vector is refilled or replaced, as
// ReadRow and Keep do.
TColumn* TRow::Find(const std::string& name) {
    for (TColumn& col : Columns)
        if (SameText(col.Name, name)) return &col;
    return nullptr;
}

void TRow::Set(const std::string& name, const Variant& value) {
    // Type stays as read, so InsertRow still binds the new value by the column's original type.
    if (TColumn* col = Find(name)) col->Value = value;
}

void TRow::SetDate(const std::string& name, TDateTime value) {
    if (TColumn* col = Find(name)) {
        col->Value = value == 0 ? Variant::Null() : Variant::FromDateTime(value);
        // The type is set for null too, so InsertRow binds an emptied date as a date.
        col->Type = TFieldType::ftDateTime;
    }
}

std::string TRow::Text(const std::string& name) {
    const TColumn* col = Find(name);
    return col && !col->Value.IsNull() ? col->Value.AsString() : std::string();
}

int TRow::Int(const std::string& name) {
    const TColumn* col = Find(name);
    // A result of 0 can mean a missing column, null or a stored 0; use Find where the difference
    // matters.
    return col && !col->Value.IsNull() ? static_cast<int>(col->Value.AsInteger()) : 0;
}

TDateTime TRow::Date(const std::string& name) {
    const TColumn* col = Find(name);
    return col && !col->Value.IsNull() ? col->Value.AsDateTime() : 0;
}

void TRow::Keep(std::initializer_list<const char*> names) {
    std::vector<TColumn> kept;
    for (TColumn& col : Columns)
        for (const char* name : names)
            if (SameText(col.Name, name)) {
                kept.push_back(col);
                // Leaving the inner loop keeps a column from being copied twice when names lists
                // it twice. The kept columns stay in the row's order, not that of names.
                break;
            }
    Columns = std::move(kept);
}

bool ReadRow(THLADConnection& c, const std::string& table, const std::string& keyColumn, const std::string& key,
             TRow& row) {
    CheckName(table);
    CheckName(keyColumn);
    THLDBParams p;
    p.Add("k", Variant(key));
    THLDBQueryPtr q = HLDBOpenSql(&c, "select * from " + table + " where " + keyColumn + " = :k", p, true);
    q->First();
    if (q->Eof()) return false;
    // Cleared only once a record is found, so a failed lookup leaves the caller's row as it was.
    row.Columns.clear();
    for (int i = 0; i < q->FieldCount(); ++i) {
        const THLDBField& f = q->Fields(i);
        row.Columns.push_back({f.FieldName(), f.DataType(), f.Value()});
    }
    return true;
}

void InsertRow(THLADConnection& c, const std::string& table, const TRow& row) {
    CheckName(table);
    std::string columns, values;
    THLDBParams params;
    int n = 0;
    for (const TColumn& col : row.Columns) {
        CheckName(col.Name);
        // Parameters are numbered instead of named after columns: columns a and b give "(a, b)
        // values (:v0, :v1)".
        const std::string param = "v" + std::to_string(n++);
        columns += (columns.empty() ? "" : ", ") + col.Name;
        values += (values.empty() ? ":" : ", :") + param;
        // The value's own kind counts as well, so a date put in with Set into a column of another
        // type is still bound as a date.
        const bool date = col.Type == TFieldType::ftDateTime || col.Type == TFieldType::ftDate ||
                          col.Value.Kind() == VariantKind::DateTime;
        const bool blob = col.Type == TFieldType::ftBlob;
        params.Add(param, col.Value,
                   date ? TFieldType::ftDateTime : (blob ? TFieldType::ftBlob : TFieldType::ftUnknown));
    }
    std::int64_t rows = 0;
    HLDBExecuteParams("insert into " + table + " (" + columns + ") values (" + values + ")", rows, &c, params);
}

std::vector<std::string> Keys(THLADConnection& c, const std::string& sql, const THLDBParams& params) {
    std::vector<std::string> keys;
    THLDBQueryPtr q = HLDBOpenSql(&c, sql, params, true);
    // Rows whose first column is null are skipped, so the list can be shorter than the result set.
    for (q->First(); !q->Eof(); q->Next())
        if (!q->Fields(0).IsNull()) keys.push_back(q->Fields(0).AsString());
    return keys;
}

void Begin(THLADConnection& c) {
    c.StartTransaction();
}

void End(THLADConnection& c, bool commit) {
    // InTransaction calls this from its catch block even when Begin itself failed; without this
    // test it would roll back a transaction that never started.
    if (!c.InTransaction()) return;
    if (commit)
        c.Commit();
    else
        c.Rollback();
}

void ShowFailure(const std::exception& e) {
    HLShowErrorMessage(e.what(), "Datenbankfehler");
}

} // namespace hl::rowcopy
