#pragma once
// The record mapping: the generic walks over a record type's field descriptors (model/HLObjectFields.h) that
// every record class and SQL twin use: the column lists of the list and object queries, the key and change time
// of a record value, record from and into a database row or dataset row, record to and from JSON, record to and
// from HTTP parameters (name=value lines), and the REST text encoding.
//
// The walks keep no state: REST connection threads use them at the same time on their own connections. The REST
// encoding is a parameter: a request passes its context's, the desktop and the client side HLRESTEncoding().
#include "core/HLBase64.h"
#include "core/HLDateTime.h"
#include "core/HLJSONWriter.h"
#include "core/HLNameMap.h"
#include "data/HLFuncsDBCoreTypes.h"
#include "funcs/HLFuncsRequestContext.h"
#include "model/HLObjectFields.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace hl {

class THLADConnection;
class THLDataSet;

// --- REST encoding -----------------------------------------------------------------------------------------------
// How texts (and date-times) travel in JSON, parameters and list filters: 0 unchanged, 1 the own 6-bit encoding
// (Encode64), 2 standard Base64 of the UTF-8 bytes. The desktop main thread's encoding (HLRESTEncoding, default 1)
// is declared in funcs/HLFuncsRequestContext.h.
std::string EncodeRESTParameters(std::string_view text, int encoding);
// Encoding 2: a text that does not decode as Base64 comes back as it is.
std::string DecodeRESTParameters(std::string_view text, int encoding);

// --- column lists ------------------------------------------------------------------------------------------------
// The columns of the in-list, writable, non-local fields joined by ","; "*" when there is none.
std::string RttiGetListFieldnames(const THLRecordType& type);
// The columns of all writable non-local fields; "*" when there is none.
std::string RttiGetObjectFieldnames(const THLRecordType& type);

// --- key and change time -----------------------------------------------------------------------------------------
// The name of the first primary-key field (empty when there is none).
std::string RttiGetPrimaryKeyName(const THLRecordType& type);
std::string RttiGetPrimaryKeyValue(const THLRecordType& type, const void* record);
void RttiSetPrimaryKeyValue(const std::string& value, const THLRecordType& type, void* record);
// The field `lastchange` (any case); 0 when the record has none.
TDateTime RttiGetLastChange(const THLRecordType& type, const void* record);

// --- database and datasets ---------------------------------------------------------------------------------------
// Reads the first row of the statement into the record; true means "not found" (no row, or a null first column)
// and leaves the record alone. Fields without a column in the row keep their values; `_lastread` gets the local
// now. A connection of null means the global connection. Database errors are raised.
bool RttiReadFieldsFromDatabase(const std::string& sql, const THLDBParams& params, const THLRecordType& type,
                                void* record, THLADConnection* connection);
// Opens the statement (a select of one table), appends a row when it gives none, else edits the first row,
// writes every writable non-local field that has a column, and posts. Answers 0; database errors are raised.
// With newRowOnly the row is only ever appended (the statement is then opened for a new row, see
// THLADQuery::OpenForNewRow): where it finds a row, or one of the same key is there at the insert, nothing is
// written and the answer is 7.
int RttiWriteFieldsToDatabase(const std::string& sql, const THLDBParams& params, const THLRecordType& type,
                              const void* record, THLADConnection* connection, bool newRowOnly = false);
// 0 read, 1 the dataset has no row, 5 no dataset.
int RttiReadFieldsFromDataset(THLDataSet* dataset, const THLRecordType& type, void* record);
// 0 written (appended to an empty dataset, else into the current row), 5 no dataset.
int RttiWriteFieldsToDataset(THLDataSet* dataset, const THLRecordType& type, const void* record);
// Reads only the in-list writable non-local fields of the current row: 0 when one was read, else 5.
int RttiReadListFieldsFromDataset(THLDataSet* dataset, const THLRecordType& type, void* record);

// --- JSON --------------------------------------------------------------------------------------------------------
// One member per field in field order (local fields included), ASCII only (every other character escaped).
std::string RttiFieldsToJSON(const THLRecordType& type, const void* record, int encoding);
// Only the in-list fields, as the members of one JSON object text.
std::string RttiListFieldsToJSON(const THLRecordType& type, const void* record, int encoding);
// The same object text (all fields, or only the in-list ones) appended to out.
void RttiAppendFieldsToJSON(std::string& out, const THLRecordType& type, const void* record, int encoding,
                            bool listOnly);
// The same object text for many records of one type (the rows of a list), with the members' names written out once.
class THLRecordJSONWriter {
public:
    THLRecordJSONWriter(const THLRecordType& type, bool listOnly);
    void Append(std::string& out, const void* record, int encoding) const;
    // The same without the JSON stage's clock, for a caller that times its rows itself (THLStageRows).
    void AppendUntimed(std::string& out, const void* record, int encoding) const;

private:
    struct TMember {
        const THLFieldDef* Field;
        std::string Key;
        bool Text, Binary;
    };
    std::vector<TMember> fMembers;
};
// Sets every field from its member: 0, or 5 when the text is no JSON. A text that is JSON but no object, and a
// missing member of a non-local field, raise ("RttiSetValue(JSON->RTTI): Field not found: \"name\"").
int RttiReadFieldsFromJSON(const std::string& json, const THLRecordType& type, void* record, int encoding);
// Sets the in-list fields that have a member: 0 when one was set, else 5 (also for a text that is no object).
int RttiReadListFieldsFromJSON(const std::string& json, const THLRecordType& type, void* record, int encoding);

// --- HTTP parameters ---------------------------------------------------------------------------------------------
// Name=value lines (THLHTTPParams, core/HLNameMap.h); names compare without regard to case.
// Every field in field order as its text; a field whose text is empty gets no line (and loses an existing one).
bool ToHTTPParameters(const THLRecordType& type, const void* record, THLHTTPParams& params, int encoding);
// Sets every field that has a line; true when at least one was set.
bool FromHTTPParameters(const THLRecordType& type, void* record, const THLHTTPParams& params, int encoding);
// The name of the first sent enumeration field whose parameter is a decimal number past the field's width (300 for
// a 1-byte field); empty when every sent number fits. A write refuses such a value rather than storing it.
std::string HLParameterPastRange(const THLRecordType& type, const THLHTTPParams& params);

// --- JSON writing ------------------------------------------------------------------------------------------------
// HLJSONQuote and HLJSONNumber: core/HLJSONWriter.h.
// The ISO 8601 text of a date-time taken as UTC: "yyyy-mm-ddThh:nn:ss.zzzZ".
std::string HLDateTimeToISOUTC(TDateTime value);
void HLAppendDateTimeISOUTC(std::string& out, TDateTime value);

} // namespace hl
