/*
 * Keeps a report's rows in memory and presents them in an order chosen by a named index. The rows
 * themselves stay in the order of adding; fOrder maps each print position to a row, and only this
 * map is sorted. Indexes are declared with AddIndex before SetIndex may choose them. Rows come one
 * by one through AddRow or as a copy of a database table, after which the dataset no longer needs
 * the connection.
 */
#include "reporting/engine/HLRPDataset.h"

#include "core/HLException.h"
#include "core/HLRunTime.h"
#include "data/HLFuncsDBCoreQuery.h"

#include <algorithm>
#include <numeric>

namespace hl {

THLRPDataset::THLRPDataset(std::string name, std::vector<std::string> fields)
    : fName(std::move(name)), fFields(std::move(fields)) {}

// With two fields of the same name the first one is found.
int THLRPDataset::FieldIndex(std::string_view field) const {
    for (std::size_t i = 0; i < fFields.size(); ++i)
        if (SameText(fFields[i], field)) return static_cast<int>(i);
    return -1;
}

void THLRPDataset::AddRow(std::vector<Variant> values) {
    if (values.size() > fFields.size())
        throw Exception("Dataset " + fName + ": the row has more values than the dataset has fields");
    values.resize(fFields.size());
    fRows.push_back(std::move(values));
    fOrder.push_back(static_cast<int>(fRows.size()) - 1);
    // With an index chosen, each added row sorts the whole order anew, so filling first and
    // choosing the index afterwards is much cheaper.
    if (!fIndexName.empty()) Reorder();
}

void THLRPDataset::AddIndex(std::string name, std::vector<std::pair<std::string, bool>> fieldsDescending) {
    // Names are turned into column positions here, so sorting needs no lookup. An unknown field
    // throws before the index is stored.
    Index index{std::move(name), {}};
    for (const auto& [field, descending] : fieldsDescending) {
        const int at = FieldIndex(field);
        if (at < 0) throw Exception("Dataset " + fName + ": index " + index.Name + " names the unknown field " + field);
        index.Fields.emplace_back(at, descending);
    }
    fIndexes.push_back(std::move(index));
}

void THLRPDataset::SetIndex(std::string_view name) {
    // Checked before the name is kept, because Reorder uses the index it finds without testing
    // that there is one.
    if (!name.empty() &&
        std::none_of(fIndexes.begin(), fIndexes.end(), [&](const Index& i) { return SameText(i.Name, name); }))
        throw Exception("Dataset " + fName + " has no index " + std::string(name));
    fIndexName = std::string(name);
    Reorder();
}

namespace {

int CompareVariants(const Variant& a, const Variant& b) {
    // Null sorts before any value, and two nulls are equal.
    if (a.IsNull() || b.IsNull()) return a.IsNull() == b.IsNull() ? 0 : (a.IsNull() ? -1 : 1);
    // One text is enough to compare both sides as text; only otherwise are they compared as
    // numbers.
    if (a.Kind() == VariantKind::Text || b.Kind() == VariantKind::Text) {
        return AnsiSameText(a.AsString(), b.AsString()) ? 0 : CompareText(a.AsString(), b.AsString());
    }
    const double x = a.AsFloat(), y = b.AsFloat();
    return x < y ? -1 : (x > y ? 1 : 0);
}

} // namespace

void THLRPDataset::Reorder() {
    fOrder.resize(fRows.size());
    // Starts from the order of adding each time, so rows with equal keys do not depend on the
    // index chosen before.
    std::iota(fOrder.begin(), fOrder.end(), 0);
    if (fIndexName.empty()) return;
    const Index& index =
        *std::find_if(fIndexes.begin(), fIndexes.end(), [&](const Index& i) { return SameText(i.Name, fIndexName); });
    std::stable_sort(fOrder.begin(), fOrder.end(), [&](int l, int r) {
        for (const auto& [field, descending] : index.Fields) {
            const int c = CompareVariants(fRows[static_cast<std::size_t>(l)][static_cast<std::size_t>(field)],
                                          fRows[static_cast<std::size_t>(r)][static_cast<std::size_t>(field)]);
            // The first field that differs decides. For the values 2, null, 1 the order becomes
            // {1, 2, 0} ascending and {0, 2, 1} descending, which puts null last.
            if (c != 0) return descending ? c > 0 : c < 0;
        }
        return false;
    });
}

// Both positions are checked by at(), which throws std::out_of_range for a wrong row or field.
const Variant& THLRPDataset::Value(int row, int field) const {
    return fRows.at(static_cast<std::size_t>(fOrder.at(static_cast<std::size_t>(row))))
        .at(static_cast<std::size_t>(field));
}

// The variant for callers that are not sure of the field: value is left untouched when the result
// is false.
bool THLRPDataset::Value(int row, std::string_view field, Variant& value) const {
    const int at = FieldIndex(field);
    if (at < 0 || row < 0 || row >= RowCount()) return false;
    value = Value(row, at);
    return true;
}

std::shared_ptr<THLRPDataset> THLRPDataset::FromQuery(THLADConnection& connection, std::string name,
                                                      const std::string& sql,
                                                      const std::vector<std::pair<std::string, Variant>>& params) {
    THLADQuery q(&connection);
    q.SQL = sql;
    for (const auto& [param, value] : params) q.Params.Add(param, value);
    q.Open();
    // The rows are copied while the query is still open; it ends with this function.
    return FromDataSet(std::move(name), q);
}

std::shared_ptr<THLRPDataset> THLRPDataset::FromDataSet(std::string name, THLDataSet& rows) {
    std::vector<std::string> fields;
    for (int i = 0; i < rows.FieldCount(); ++i) fields.push_back(rows.Fields(i).FieldName());
    auto ds = std::make_shared<THLRPDataset>(std::move(name), std::move(fields));
    for (rows.First(); !rows.Eof(); rows.Next()) {
        std::vector<Variant> row;
        row.reserve(static_cast<std::size_t>(rows.FieldCount()));
        for (int i = 0; i < rows.FieldCount(); ++i) row.push_back(rows.Fields(i).Value());
        ds->AddRow(std::move(row));
    }
    return ds;
}

} // namespace hl
