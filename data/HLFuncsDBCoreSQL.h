#pragma once
// The SQL helpers every layer runs its SQL through: open a query, test for rows or a positive count, read one
// value converted to the type of the caller's default, execute a statement, change one column of a row with its
// change stamps, and edit SQL texts. Every text passes the macro replacement just before it runs. Values from
// outside are always bound parameters (THLDBParams, or the numbered ":param1", ":param2" ... form).
//
// Connections: every operation takes an optional connection; none means adcMain. Request threads always pass
// their own connection. Errors are shown in the error dialog (caption "Datenbankfehler") only where the
// show-errors flag is set; a failure that names a lost network connection marks the connection lost, and only
// on the main thread of the desktop the reconnect dialog is offered; elsewhere the failure is raised.
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace hl {

using THLDBQueryPtr = std::unique_ptr<THLADQuery>;
// The error list of the statement runners: lines appended on a failure.
using THLDBLogList = std::vector<std::string>;

// --- opening -------------------------------------------------------------------------------------------------
// Closes the query, gives it adcMain when it has no connection, replaces the macros, pages by skip and max (when
// skip is above 0), makes sure the connection is up ("Error Locating Server", "Database not connected") and opens
// it. A lost network connection is handled as described above; after a successful reconnect the query is opened
// once more. True when the query is open.
bool HLDBOpenDataset(THLADQuery* query, const std::string& sql, int skip = 0, int max = 0);
// The open query (the caller owns it); on a failure the error dialog when asked, then the failure is raised.
THLDBQueryPtr HLDBOpenSql(const std::string& sql, bool showErrors, THLADConnection* connection = nullptr,
                          bool fetchAll = false);
THLDBQueryPtr HLDBOpenSql(const std::string& sql, THLADConnection* connection, bool fetchAll = false);
THLDBQueryPtr HLDBOpenSql(THLADConnection* connection, const std::string& sql, bool showErrors);
// With bound parameters.
THLDBQueryPtr HLDBOpenSql(THLADConnection* connection, const std::string& sql, const THLDBParams& params,
                          bool showErrors = true);
// Rows of a page: skip rows, then at most max rows (0: all), with bound parameters.
THLDBQueryPtr HLDBOpenSqlPage(THLADConnection* connection, const std::string& sql, const THLDBParams& params, int skip,
                              int max, bool showErrors = true);

// True when the statement returns at least one row; failures give false (dialog when asked).
bool HLDBOpenSqlCheck(const std::string& sql, bool showErrors = true, THLADConnection* connection = nullptr);
bool HLDBOpenSqlCheck(THLADConnection* connection, const std::string& sql, bool showErrors = true);
bool HLDBOpenSqlCheck(THLADConnection* connection, const std::string& sql, const THLDBParams& params,
                      bool showErrors = true);
// True when the first field of the first row is above 0.
bool HLDBOpenSqlCheckCount(const std::string& sql, bool showErrors = true, THLADConnection* connection = nullptr);
bool HLDBOpenSqlCheckCount(THLADConnection* connection, const std::string& sql, bool showErrors = true);
bool HLDBOpenSqlCheckCount(THLADConnection* connection, const std::string& sql, const THLDBParams& params,
                           bool showErrors = true);

// --- reading one value ---------------------------------------------------------------------------------------
// The kind of conversion a default's type asks for.
enum class THLDBValueKind { Integer, Single, DateTime, Currency, Boolean, Text, Unsupported };

namespace dbdetail {
template <class T> constexpr THLDBValueKind ValueKindOf() {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<U, bool>)
        return THLDBValueKind::Boolean;
    else if constexpr (std::is_same_v<U, std::int16_t> || std::is_same_v<U, std::int32_t> ||
                       std::is_same_v<U, std::int64_t> || std::is_same_v<U, std::uint8_t> ||
                       std::is_same_v<U, std::uint16_t> || std::is_same_v<U, long long>)
        return THLDBValueKind::Integer;
    else if constexpr (std::is_same_v<U, float>)
        return THLDBValueKind::Single;
    else if constexpr (std::is_same_v<U, double>)
        return THLDBValueKind::DateTime; // TDateTime is a double
    else if constexpr (std::is_same_v<U, Currency>)
        return THLDBValueKind::Currency;
    else if constexpr (std::is_same_v<U, std::string>)
        return THLDBValueKind::Text;
    else
        return THLDBValueKind::Unsupported;
}
// Reads the value: the default when there is no row, no field or a null; the converted field otherwise.
// Unsupported kinds show the developer message (naming HLDBOpenSQLFieldValueNE when ne is set).
Variant ReadFieldValue(const std::string& sql, const std::string& fieldName, const Variant& def, THLDBValueKind kind,
                       THLADConnection* connection, bool showErrors, bool ne, const THLDBParams* params);
template <class T> T FromVariant(const Variant& v, const T& def) {
    constexpr THLDBValueKind kind = ValueKindOf<T>();
    if (v.IsNull()) return def;
    if constexpr (kind == THLDBValueKind::Boolean)
        return v.AsBoolean();
    else if constexpr (kind == THLDBValueKind::Integer)
        return static_cast<T>(v.AsInteger());
    else if constexpr (kind == THLDBValueKind::Single)
        return static_cast<float>(v.AsFloat());
    else if constexpr (kind == THLDBValueKind::DateTime)
        return v.AsFloat();
    else if constexpr (kind == THLDBValueKind::Currency)
        return v.AsCurrency();
    else if constexpr (kind == THLDBValueKind::Text)
        return v.AsString();
    else
        return def;
}
template <class T> Variant ToVariant(const T& value) {
    constexpr THLDBValueKind kind = ValueKindOf<T>();
    if constexpr (kind == THLDBValueKind::Boolean)
        return Variant(value);
    else if constexpr (kind == THLDBValueKind::Integer)
        return Variant(static_cast<std::int64_t>(value));
    else if constexpr (kind == THLDBValueKind::Single || kind == THLDBValueKind::DateTime)
        return Variant(static_cast<double>(value));
    else if constexpr (kind == THLDBValueKind::Currency || kind == THLDBValueKind::Text)
        return Variant(value);
    else
        return Variant();
}
template <class T>
T ReadTyped(const std::string& sql, const std::string& field, const T& def, THLADConnection* connection,
            bool showErrors, bool ne, const THLDBParams* params = nullptr) {
    const Variant v = ReadFieldValue(sql, field, ToVariant(def), ValueKindOf<T>(), connection, showErrors, ne, params);
    return FromVariant(v, def);
}
} // namespace dbdetail

// The value of the named field of the first row (a name "x AS y" reads y; a missing field reads the first
// field), converted by the type of the default: integers as a 32-bit integer, float, double/date-time (a date
// field's date-time, a number as it is, a text as a year-first date-time), currency, Boolean (an integer not
// 0), text. The default when there is no row or the value is null. Failures are passed on (dialog when asked).
template <class T>
T HLDBOpenSQLFieldValue(const std::string& sql, const std::string& fieldName, const T& def,
                        THLADConnection* connection = nullptr, bool showErrors = true) {
    return dbdetail::ReadTyped(sql, fieldName, def, connection, showErrors, false);
}
inline std::string HLDBOpenSQLFieldValue(const std::string& sql, const std::string& fieldName, const char* def,
                                         THLADConnection* connection = nullptr, bool showErrors = true) {
    return dbdetail::ReadTyped(sql, fieldName, std::string(def), connection, showErrors, false);
}
// (The show-errors flag is required here, so that a call with the connection first and four arguments always
// means the first-field form below.)
template <class T>
T HLDBOpenSQLFieldValue(THLADConnection* connection, const std::string& sql, const std::string& fieldName, const T& def,
                        bool showErrors) {
    return dbdetail::ReadTyped(sql, fieldName, def, connection, showErrors, false);
}
// The first field.
template <class T>
T HLDBOpenSQLFieldValue(THLADConnection* connection, const std::string& sql, const T& def, bool showErrors = true) {
    return dbdetail::ReadTyped(sql, std::string(), def, connection, showErrors, false);
}
inline std::string HLDBOpenSQLFieldValue(THLADConnection* connection, const std::string& sql, const char* def,
                                         bool showErrors = true) {
    return dbdetail::ReadTyped(sql, std::string(), std::string(def), connection, showErrors, false);
}
// With bound parameters (empty field name: the first field).
template <class T>
T HLDBOpenSQLFieldValue(THLADConnection* connection, const std::string& sql, const THLDBParams& params,
                        const std::string& fieldName, const T& def, bool showErrors = true) {
    return dbdetail::ReadTyped(sql, fieldName, def, connection, showErrors, false, &params);
}
// The same without error dialog.
template <class T>
T HLDBOpenSQLFieldValueNE(const std::string& sql, const std::string& fieldName, const T& def,
                          THLADConnection* connection = nullptr) {
    return dbdetail::ReadTyped(sql, fieldName, def, connection, false, true);
}
inline std::string HLDBOpenSQLFieldValueNE(const std::string& sql, const std::string& fieldName, const char* def,
                                           THLADConnection* connection = nullptr) {
    return dbdetail::ReadTyped(sql, fieldName, std::string(def), connection, false, true);
}
template <class T> T HLDBOpenSQLFieldValueNE(THLADConnection* connection, const std::string& sql, const T& def) {
    return dbdetail::ReadTyped(sql, std::string(), def, connection, false, true);
}
template <class T>
T HLDBOpenSQLFieldValueNE(THLADConnection* connection, const std::string& sql, const THLDBParams& params,
                          const std::string& fieldName, const T& def) {
    return dbdetail::ReadTyped(sql, fieldName, def, connection, false, true, &params);
}
// The first field of the first row as read (null when there is no row), without error dialog; failures raise.
Variant HLDBOpenSQLFieldValueVariant(THLADConnection* connection, const std::string& sql, const Variant& def,
                                     const THLDBParams& params = THLDBParams());

// "select <field> from <table>[ where <condition>]"; a field count(*) or count reads "count(*) as Anzahl".
template <class T>
T HLDBLookupValue(const std::string& table, const std::string& field, const std::string& condition,
                  THLADConnection* connection, const T& def);
std::string HLDBLookupValueSQL(const std::string& table, const std::string& field, const std::string& condition,
                               std::string& readField);
template <class T>
T HLDBLookupValue(const std::string& table, const std::string& field, const std::string& condition,
                  THLADConnection* connection, const T& def) {
    std::string readField;
    const std::string sql = HLDBLookupValueSQL(table, field, condition, readField);
    return HLDBOpenSQLFieldValueNE(sql, readField, def, connection);
}

// "select {id <column>} from {id system}" (with " order by patchlevel desc" when ordered).
std::string HLDBSystemValueSQL(const std::string& column, bool ordered);
template <class T>
T HLDBReadSystemValue(const std::string& column, const T& def, THLADConnection* connection = nullptr) {
    return HLDBOpenSQLFieldValue(HLDBSystemValueSQL(column, true), column, def, HLDBConnectionOrMain(connection), true);
}

// --- executing -------------------------------------------------------------------------------------------------
// The core runners: they raise database errors. rowsAffected gets the affected row count.
bool HLDBExecute(const std::string& sql, THLADConnection* connection = nullptr);
bool HLDBExecuteParams(const std::string& sql, std::int64_t& rowsAffected, THLADConnection* connection,
                       const THLDBParams& params);
// The error-handling runners: a database-engine failure gives false, appends to the log list (when given)
// "FEHLER: <text>", "KOMMANDO: <SQL for display>", " ", 40 "=", " ", and with show-errors shows the dialog.
// Note: pass a typed null for the log list when the third argument would otherwise be a bare nullptr.
bool HLDBExecSql(const std::string& sql, bool showErrors, THLDBLogList* log, THLADConnection* connection = nullptr);
bool HLDBExecSql(THLADConnection* connection, const std::string& sql, bool showErrors = true,
                 THLDBLogList* log = nullptr);
bool HLDBExecSql(const std::string& sql, THLADConnection* connection = nullptr);
bool HLDBExecSql(const std::string& sql, bool showErrors, THLADConnection* connection);
// With bound parameters and the same error handling.
bool HLDBExecSql(THLADConnection* connection, const std::string& sql, const THLDBParams& params, bool showErrors,
                 THLDBLogList* log = nullptr);
// The numbered form without error handling: the values bound in order to ":param1", ":param2" ...
bool HLDBExecSql(const std::string& sql, const std::vector<Variant>& values, THLADConnection* connection = nullptr);
bool HLDBExecSqlRows(const std::string& sql, std::int64_t& rowsAffected, bool showErrors,
                     THLADConnection* connection = nullptr, THLDBLogList* log = nullptr);
bool HLDBExecSqlWait(const std::string& sql, bool showErrors, THLDBLogList* log, THLADConnection* connection = nullptr);
bool HLDBExecSqlWait(const std::string& sql, THLADConnection* connection = nullptr);
// Takes the write lock of the system row for the connection's open transaction, held until it ends: writers in
// several programs on one database whose check and write must not interleave (one login name per live user) take it
// first and so come one after the other. On SQLite the transaction's write lock of the whole file serves. A failure
// is raised.
void HLDBLockSystemRow(THLADConnection& connection);
// The error-list lines of a failure (the five lines above).
std::vector<std::string> HLDBErrorLogLines(const std::string& failureText, const std::string& sql);

std::string SQLFormatForDisplay(const std::string& sql, bool lineBreaks);

// --- changing one column -----------------------------------------------------------------------------------------
// Edits the first row of "select <field>[,LastChange] from <table> where <condition>" (select-all: "select *"):
// the field := value, "Lastchange" := UTC now and "LastChangeBy_Nr" := the acting user where the row has them.
// False when there is no row. The condition may name bound parameters.
bool HLDBSetFieldValue(const std::string& table, const std::string& field, const std::string& condition,
                       const std::string& value, bool selectAll = false, bool withLastchange = false,
                       bool raiseErrors = false, const THLDBParams& conditionParams = THLDBParams(),
                       THLADConnection* connection = nullptr);
bool HLDBSetFieldValueFloat(const std::string& table, const std::string& field, const std::string& condition,
                            bool withLastchange, bool selectAll, float value,
                            const THLDBParams& conditionParams = THLDBParams(), THLADConnection* connection = nullptr);
bool HLDBSetFieldValueCurrency(const std::string& table, const std::string& field, const std::string& condition,
                               bool withLastchange, bool selectAll, Currency value,
                               const THLDBParams& conditionParams = THLDBParams(),
                               THLADConnection* connection = nullptr);
bool HLDBSetFieldValueDateTime(const std::string& table, const std::string& field, const std::string& condition,
                               bool withLastchange, bool selectAll, TDateTime value,
                               const THLDBParams& conditionParams = THLDBParams(),
                               THLADConnection* connection = nullptr);

// --- field and list helpers ------------------------------------------------------------------------------------
// Per row the first field's text, and with a second field name ";" and its text (CR LF and CR as "/n").
int HLDBOpenSQLToStringList(const std::string& fieldName, const std::string& secondFieldName, const std::string& sql,
                            std::vector<std::string>& list, THLADConnection* connection = nullptr);
std::string SQLFieldAsStringDef(THLADQuery& dataset, const std::string& fieldName, const std::string& def);
void SetFieldStringIfChanged(THLDBField* field, const std::string& text);
void SetBlobFieldBinary(THLDBField* field);
TDateTime HLDBFieldAsDateTime(THLDBField* field);

// --- SQL text editing --------------------------------------------------------------------------------------------
std::string SQLAddWhere(const std::string& sql, const std::string& condition);
std::string SQLSetOrderBy(const std::string& sql, const std::string& fields);
std::string SQLSetSelectFields(const std::string& sql, const std::string& fields);
// The name as an identifier of the connection's kind (SQLQuoteIdentifierForKind); without a connection the name
// unchanged.
std::string SQLQuoteIdentifier(std::string_view name, const THLADConnection* connection);

} // namespace hl
