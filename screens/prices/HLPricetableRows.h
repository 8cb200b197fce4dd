#pragma once
// The rows a price-table version holds in its own lists (the rates of the price groups, the days with their
// factors): the sort order of the list's column, a new row and a cancelled row. Plain C++ over the list core.
#include "data/HLFuncsDBCoreTypes.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <iterator>
#include <string>

namespace hl {

// The order clause of the list's sort column (" desc " or " asc " after it): the column's Sort, the first column's
// without a sort column, fallback for a column the table lacks.
std::string HLPricetableRowsOrder(const TqdHLListCore& list, const char* const* sorts, int count, const char* fallback);
template <class TColumn, std::size_t N>
std::string HLPricetableRowsOrder(const TqdHLListCore& list, const TColumn (&columns)[N], const char* fallback) {
    const char* sorts[N];
    for (std::size_t i = 0; i < N; ++i) sorts[i] = columns[i].Sort;
    return HLPricetableRowsOrder(list, sorts, static_cast<int>(N), fallback);
}

// Inserts a row of the version by the statement, which takes the new key as ":nr", the version as ":version" and
// the creating user as ":user" besides the parameters given; the list is read again with the new row selected. The
// new key; empty when the statement fails.
std::string HLPricetableInsertRow(TqdHLListCore& list, const std::string& sql, THLDBParams params,
                                  const std::string& pricetableNr, const std::string& userNr, bool showError);

// Cancels the row of the key in the table (its key column keyColumn; both names of the code, never outside input)
// as the user's and takes its node off the list; false when the statement fails.
bool HLPricetableCancelRow(TqdHLListCore& list, const char* table, const char* keyColumn, const std::string& key,
                           const std::string& userNr);

} // namespace hl
