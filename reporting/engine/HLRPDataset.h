#pragma once
// The datasets of a report: in-memory tables of named fields with named, optionally descending indexes that
// choose the print order, filled by code or by a query with bound parameters through the database core.
#include "core/HLVariant.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hl {

class THLADConnection;
class THLDataSet;

class THLRPDataset {
public:
    THLRPDataset(std::string name, std::vector<std::string> fields);

    const std::string& Name() const { return fName; }
    const std::vector<std::string>& Fields() const { return fFields; }
    // Case-insensitive; -1 when the dataset has no such field.
    int FieldIndex(std::string_view field) const;
    void AddRow(std::vector<Variant> values); // missing values are null, extra ones an error
    int RowCount() const { return static_cast<int>(fRows.size()); }

    // An index: fields in order, each optionally descending. Choosing one sorts the print order (stable).
    void AddIndex(std::string name, std::vector<std::pair<std::string, bool>> fieldsDescending);
    void SetIndex(std::string_view name); // empty: the order of adding
    const std::string& IndexName() const { return fIndexName; }

    // Rows in print order, 0-based.
    const Variant& Value(int row, int field) const;
    bool Value(int row, std::string_view field, Variant& value) const;

    // Runs the select with bound parameters (":name" in the SQL) and takes its rows and fields.
    static std::shared_ptr<THLRPDataset> FromQuery(THLADConnection& connection, std::string name,
                                                   const std::string& sql,
                                                   const std::vector<std::pair<std::string, Variant>>& params);
    // The rows of a table from its first to its last, with its fields (the table is left after its last row).
    static std::shared_ptr<THLRPDataset> FromDataSet(std::string name, THLDataSet& rows);

private:
    void Reorder();

    std::string fName;
    std::vector<std::string> fFields;
    std::vector<std::vector<Variant>> fRows;
    std::vector<int> fOrder;
    struct Index {
        std::string Name;
        std::vector<std::pair<int, bool>> Fields;
    };
    std::vector<Index> fIndexes;
    std::string fIndexName;
};

} // namespace hl
