#pragma once
// JSON arrays of rows for the REST layer: a dataset to a JSON array of objects and back into an in-memory table,
// a JSON array to dictionaries keyed by one member, and the list filter member of a REST list request. Texts and
// date-times take the form of the REST encoding passed (model/HLObjectMapping.h).
#include "core/HLVariant.h"

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace hl {

class THLADQuery;
class THLDataSet;
class THLMemTable;

// One object per row from the current row to the end, each column a member under its lower-case name: texts
// encoded (a column `datainfoext` and blobs as EncodeBytes64 of their bytes), integers and Booleans as 32-bit
// numbers, floating and currency columns as numbers, date-times as numbers under REST encoding 1 and as ISO 8601
// texts taken as UTC (null for NULL) under 0 and 2. A column of a type outside these raises
// "Type not Supported: %d - %s". ASCII only, as the record JSON.
// With maxBytes above 0, an answer that grows beyond that many bytes raises "The answer of the statement is larger
// than <n> MiB ..." as soon as it does.
std::string DatasetToJSONArray(THLDataSet* dataset, int encoding, std::size_t maxBytes = 0);
// The same array of the rows of the query's SQL text, run with OpenEach: each row is written as the engine reads
// it, and no row is kept.
std::string QueryToJSONArray(THLADQuery& query, int encoding, std::size_t maxBytes = 0);

// Fills the in-memory table (a new one when null, which the caller then owns) from a JSON array of objects. An
// absent, empty or non-array value leaves the table untouched. The columns come from the first element: a number
// member a floating column, any other a text column of 1024 characters, named in lower case (columns the table
// has already are kept). Every element appends a row: null clears the field, a number sets it, any other member
// is decoded and, under REST encoding 0 or 2, stored as a date-time when it is an ISO 8601 date-time
// ("yyyy-mm-ddThh:nn:ss..."), else as the text. A member without a column is reported with HLShowErrorMessage
// (the error text, ": " and the member name) and skipped. The table stands on its first row at the end.
THLMemTable* JSONArrayToDataset(const std::string& json, THLMemTable* dataset, int encoding);

// Dictionaries from lower-case member name to value (numbers as floating values, other members decoded texts),
// filed under the decoded value of the member named exactly keyName, or under a new identifier when an element
// has none. Nothing (nullopt) when the text is no JSON array. Two elements with the same key raise.
using THLJSONDictionary = std::map<std::string, Variant>;
using THLJSONDictionaries = std::map<std::string, THLJSONDictionary>;
std::optional<THLJSONDictionaries> JSONArrayToDictionaries(const std::string& json, const std::string& keyName,
                                                           int encoding);

// The text of the member "sqlfilter" of a JSON object; empty when the text is no object, the member is missing or
// no string.
std::string GetSQLFilterFromJSON(const std::string& json);

} // namespace hl
