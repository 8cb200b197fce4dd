#pragma once
// The columns of a read's result by name, resolved once per result: a row reader asks for a column by its name and
// gets the field of the current row by its index. A column the result does not have is a fault of the statement
// or of the reader: asking for it raises THLMissingColumn with the column's name instead of giving an empty value.
// Optional columns are asked with Has first. Names compare without regard to letter case. Plain C++.
#include "core/HLException.h"
#include "data/HLFuncsDBCoreDataSet.h"
#include "data/HLFuncsDBCoreTypes.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace hl {

class THLMissingColumn : public Exception {
public:
    explicit THLMissingColumn(const std::string& column)
        : Exception("Die Spalte \"" + column + "\" fehlt im Ergebnis der Abfrage."), Column(column) {}
    std::string Column;
};

// A column a row reader reads: its name and the type of its values (for a result made in memory).
struct THLReadColumn {
    const char* Name;
    TFieldType Type;
};

// The value types as the tables of read columns write them: {"projectname", S}, {"persnr", I} ...
namespace readtypes {
inline constexpr TFieldType S = TFieldType::ftString, I = TFieldType::ftInteger, C = TFieldType::ftCurrency,
                            D = TFieldType::ftDateTime;
} // namespace readtypes

class THLColumnMap {
public:
    THLColumnMap() = default;
    explicit THLColumnMap(THLDataSet& rows) { Resolve(rows); }
    // The columns of the result anew (true); nothing (false) when they are those of the same result already.
    bool Resolve(THLDataSet& rows);
    // The same; on a new result every column the reader reads must be there (Require), whichever of them a row's
    // path reads.
    bool Resolve(THLDataSet& rows, const std::vector<THLReadColumn>& reads);
    // THLMissingColumn for the first of the columns the result does not have.
    void Require(const std::vector<THLReadColumn>& reads) const;
    bool Has(const std::string& name) const;
    // The column's index; THLMissingColumn when the result has no such column.
    int Index(const std::string& name) const;
    // The column's field in the current row of the rows the map was resolved for.
    THLDBField& Field(THLDataSet& rows, const std::string& name) const { return rows.Fields(Index(name)); }

    // The current row's value of the column; a null gives the empty text, 0 or the zero date-time.
    std::string Text(THLDataSet& rows, const std::string& name) const;
    int Integer(THLDataSet& rows, const std::string& name) const;
    Currency CurrencyValue(THLDataSet& rows, const std::string& name) const;
    TDateTime DateTime(THLDataSet& rows, const std::string& name) const;

private:
    const THLDataSet* fSource = nullptr;
    int fCount = -1;
    std::unordered_map<std::string, int> fIndex; // upper-cased name -> first column of that name
};

} // namespace hl
