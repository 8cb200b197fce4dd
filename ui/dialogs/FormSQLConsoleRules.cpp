/*
 * Decides what a typed statement may do, runs it and converts between database fields and the
 * texts of the grid. HLSQLConsoleRun classifies the statement by its keywords, sets up the
 * read-only scope if asked, and then either reads all rows of a query or executes a command and
 * counts the affected rows. Outside the read-only mode the open query is returned with the rows,
 * and HLSQLConsoleSetField and HLSQLConsoleNavigatorState work on it afterwards. A failed run
 * comes back as text in the result, whereas a refused cell value is thrown to the caller.
 */
#include "ui/dialogs/FormSQLConsoleRules.h"

#include "ui/qdEditRules.h"

#include "core/HLCurrency.h"
#include "core/HLException.h"
#include "core/HLFormatSettings.h"
#include "core/HLRunTime.h"
#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreOutside.h"
#include "data/HLFuncsDBCoreSQL.h"

#include <cstdio>
#include <functional>

namespace hl {

namespace {

// Applies the change to the parts of the text outside quoted texts and names, which stay as typed.
std::string OutsideQuotes(const std::string& sql, const std::function<std::string(const std::string&)>& change) {
    std::string result, plain;
    for (std::size_t i = 0; i < sql.size();) {
        const char q = sql[i];
        if (q != '\'' && q != '"') {
            plain += sql[i++];
            continue;
        }
        // The text collected so far ends at this quote and is changed as one piece, so a change
        // cannot match across a quoted part.
        result += change(plain);
        plain.clear();
        std::size_t end = i + 1;
        while (end < sql.size()) {
            // A doubled quote belongs to the text and does not end it: 'a''b' is copied as one
            // piece, not as two texts side by side.
            if (sql[end] == q && end + 1 < sql.size() && sql[end + 1] == q) {
                end += 2;
                continue;
            }
            if (sql[end] == q) break;
            ++end;
        }
        // Steps past the closing quote. Without one the rest of the statement counts as quoted and
        // stays as typed.
        end = end < sql.size() ? end + 1 : end;
        result += sql.substr(i, end - i);
        i = end;
    }
    return result + change(plain);
}

// "SELECT A FROM B WHERE C" gets an empty line before FROM and before WHERE. The blank in front of
// the keyword is part of the match and is replaced by the line breaks, so a second pass finds
// nothing more to split there.
std::string AddEmptyLines(const std::string& sql) {
    std::string s = sql;
    for (const char* keyword : {"(SELECT ", "WHERE ", "GROUP BY ", "FROM ", "ORDER BY "})
        s = StringReplaceAll(s, std::string(" ") + keyword, std::string("\n\n") + keyword, true);
    return s;
}

bool Blank(const std::string& sql) {
    return Trim(sql).empty();
}

// The read-only mode by the database's own means, for the life of the scope.
class TReadOnlyScope {
public:
    TReadOnlyScope(THLADConnection& connection, bool readOnly) : fConnection(connection), fReadOnly(readOnly) {
        if (!fReadOnly) return;
        switch (fConnection.GetDatabaseType()) {
        case hldbSQLite:
            fConnection.ExecuteDirect("PRAGMA query_only = 1");
            break;
        case hldbMySQL:
            // In MySQL this statement applies to the next transaction and is refused inside a
            // running one, so it comes before the start.
            fConnection.ExecuteDirect("SET TRANSACTION READ ONLY");
            fConnection.StartTransaction();
            fTransaction = true;
            break;
        case hldbPostgreSQL:
            // PostgreSQL applies SET TRANSACTION to the current transaction, hence the opposite
            // order to MySQL.
            fConnection.StartTransaction();
            fTransaction = true;
            fConnection.ExecuteDirect("SET TRANSACTION READ ONLY");
            break;
        default: // a transaction that never keeps its changes
            fConnection.StartTransaction();
            fTransaction = true;
            break;
        }
    }
    // The transaction is rolled back after success too, which is what discards changes in the
    // default case. The SQLite setting belongs to the connection and would otherwise outlast the
    // scope. Exceptions stop here, because one leaving a destructor ends the program.
    ~TReadOnlyScope() {
        try {
            if (fTransaction) fConnection.Rollback();
            if (fReadOnly && fConnection.GetDatabaseType() == hldbSQLite)
                fConnection.ExecuteDirect("PRAGMA query_only = 0");
        } catch (...) {
        }
    }
    TReadOnlyScope(const TReadOnlyScope&) = delete;
    TReadOnlyScope& operator=(const TReadOnlyScope&) = delete;

private:
    THLADConnection& fConnection;
    bool fReadOnly;
    bool fTransaction = false;
};

} // namespace

std::string HLSQLConsoleTidy(const std::string& sql) {
    // These replacements change the quotes themselves, so they come before OutsideQuotes, which
    // finds the quoted parts by them. ''{A}'' becomes '{A}' and is then left alone as a quoted
    // text.
    std::string s = StringReplaceAll(sql, "'#$D'", "", true);
    s = StringReplaceAll(s, "''{", "'{");
    s = StringReplaceAll(s, "}''", "}'");
    return OutsideQuotes(s, [](const std::string& part) { return SQLFormatForDisplay(AddEmptyLines(part), false); });
}

bool HLSQLConsoleIsQuery(const std::string& sql) {
    const std::string upper = UpperCase(sql);
    const bool select = upper.find("SELECT") != std::string::npos || upper.find("SHOW") != std::string::npos;
    // A DELETE with a subselect contains SELECT as well but returns no rows, so it has to be run
    // as a command.
    return select && !StartsText("DELETE", TrimLeft(upper));
}

// Serves to enable the button; HLSQLConsoleRun makes its own check of the read-only mode.
bool HLSQLConsoleCanExecute(const std::string& sql, bool readOnly) {
    return !Blank(sql) && (UpperCase(sql).find("SELECT") != std::string::npos || !readOnly);
}

std::string HLSQLConsoleTableNamesSQL(THLDBKind kind) {
    switch (kind) {
    case hldbMSAccess:
        return "SELECT Name FROM MSysObjects WHERE (Left([Name],1)<>\"~\") AND (Left([Name],4) <> \"MSys\") AND "
               "([Type] In (1, 4, 6)) ORDER BY Name";
    case hldbMSSQL:
        return "SELECT * FROM sys.Tables";
    case hldbMySQL:
        return "SHOW TABLES";
    case hldbPostgreSQL:
        return "SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema() AND "
               "table_type = 'BASE TABLE' ORDER BY table_name";
    case hldbSQLite:
        return "SELECT * FROM sqlite_master where type='table' ";
    default:
        // An empty statement leaves the run button disabled, so choosing the menu entry runs
        // nothing.
        return std::string();
    }
}

std::string HLSQLConsoleTableInfosSQL(THLDBKind kind) {
    if (kind != hldbMSSQL) return HLSQLConsoleTableNamesSQL(kind);
    // SQL Server pages are 8 KB, so pages * 8 gives KB: 128 pages are 1024 KB or 1.00 MB.
    return "SELECT t.NAME AS TableName, s.Name AS SchemaName, p.rows AS RowCounts, SUM(a.total_pages) * 8 AS "
           "TotalSpaceKB, CAST(ROUND(((SUM(a.total_pages) * 8) / 1024.00), 2) AS NUMERIC(36, 2)) AS TotalSpaceMB, "
           "SUM(a.used_pages) * 8 AS UsedSpaceKB, CAST(ROUND(((SUM(a.used_pages) * 8) / 1024.00), 2) AS NUMERIC(36, "
           "2)) AS UsedSpaceMB, (SUM(a.total_pages) - SUM(a.used_pages)) * 8 AS UnusedSpaceKB, "
           "CAST(ROUND(((SUM(a.total_pages) - SUM(a.used_pages)) * 8) / 1024.00, 2) AS NUMERIC(36, 2)) AS "
           "UnusedSpaceMB FROM sys.tables t INNER JOIN sys.indexes i ON t.OBJECT_ID = i.object_id INNER JOIN "
           "sys.partitions p ON i.object_id = p.OBJECT_ID AND i.index_id = p.index_id INNER JOIN "
           "sys.allocation_units a ON p.partition_id = a.container_id LEFT OUTER JOIN sys.schemas s ON "
           "t.schema_id = s.schema_id WHERE t.NAME NOT LIKE 'dt%' AND t.is_ms_shipped = 0 AND i.OBJECT_ID > 255 "
           "GROUP BY t.Name, s.Name, p.Rows ORDER BY t.Name";
}

std::string HLSQLConsoleMSSQLInfoSQL() {
    // The doubled backslash is C++ escaping; the server gets a single one between server and
    // database name.
    return "SELECT @@SERVERNAME + '\\' + DB_NAME() + ' [' + USER_NAME() + ']' AS ServerAndDatabasename, HOST_NAME() "
           "+ ':' + SUSER_NAME() AS HostPCAndLoggedInUser";
}

THLSQLConsoleResult HLSQLConsoleRun(THLADConnection& connection, const std::string& sql, bool readOnly) {
    THLSQLConsoleResult result;
    result.IsQuery = HLSQLConsoleIsQuery(sql);
    // Returns with Ok false and Error empty, which the window shows as a notice instead of an
    // error.
    if (!result.IsQuery && readOnly) {
        result.Info = "Sie können nur SELECT-Statements ausführen.";
        return result;
    }
    try {
        // Tested before the scopes open, so a refused statement starts no transaction. The throw
        // ends in the catch below and becomes the result's error.
        const std::string refusal = HLDBOutsideStatementRefusal(sql, connection.GetDatabaseType());
        if (!refusal.empty()) throw Exception(refusal);
        TReadOnlyScope readOnlyScope(connection, readOnly);
        THLDBOutsideStatementScope guard(connection);
        if (result.IsQuery) {
            THLDBQueryPtr rows = HLDBOpenSql(&connection, sql, THLDBParams(), false);
            // In the read-only mode the query stays in rows, which is destroyed before
            // readOnlyScope rolls back. Otherwise the result owns it, rows is null after the move,
            // and the query outlives this function.
            if (!readOnly) result.Query = std::move(rows);
            THLADQuery* query = result.Query ? result.Query.get() : rows.get();
            result.Columns = query->FieldNames();
            for (query->First(); !query->Eof(); query->Next()) {
                std::vector<std::string> texts;
                std::vector<bool> nulls;
                for (int i = 0; i < query->FieldCount(); ++i) {
                    THLDBField& field = query->Fields(i);
                    // Kept beside the text because NULL and an empty string both give an empty
                    // text.
                    nulls.push_back(field.IsNull());
                    texts.push_back(HLSQLConsoleCellText(field));
                }
                result.Rows.push_back(std::move(texts));
                result.Nulls.push_back(std::move(nulls));
            }
            // The loop ends behind the last record; a query that is kept starts at its first one
            // again.
            query->First();
        } else {
            if (!HLDBExecuteParams(sql, result.RowsAffected, &connection, THLDBParams()))
                throw Exception("Das Kommando wurde nicht ausgeführt.");
        }
        result.Ok = true;
    } catch (const std::exception& e) {
        // Drops rows read before the failure and the open query, so an error is not returned
        // together with half a result.
        result = THLSQLConsoleResult{};
        result.IsQuery = HLSQLConsoleIsQuery(sql);
        result.Error = e.what();
    }
    return result;
}

std::string HLSQLConsoleResultCaption(const THLSQLConsoleResult& result, std::int64_t elapsedMs) {
    if (!result.Ok) return std::string();
    char elapsed[48];
    const std::int64_t ms = elapsedMs < 0 ? 0 : elapsedMs;
    // 61005 ms gives "(1:01.005)". Minutes are not turned into hours, so one hour reads
    // "60:00.000"; a negative time counts as 0.
    std::snprintf(elapsed, sizeof elapsed, "(%lld:%02lld.%03lld)", static_cast<long long>(ms / 60000),
                  static_cast<long long>(ms / 1000 % 60), static_cast<long long>(ms % 1000));
    if (result.IsQuery) return "&Ergebnismenge (" + std::to_string(result.Rows.size()) + ") " + elapsed;
    return "Betroffene Datensätze: " + std::to_string(result.RowsAffected) + " " + elapsed;
}

THLSQLConsoleNavigatorState HLSQLConsoleNavigatorState(const THLADQuery* query) {
    THLSQLConsoleNavigatorState state;
    if (!query || !query->Active()) return state;
    const bool editing = query->State() == TDataSetState::dsEdit || query->State() == TDataSetState::dsInsert;
    state.Add = true;
    state.Delete = !query->IsEmpty();
    // Post and Cancel go together: both need a record in edit or being added.
    state.Post = state.Cancel = editing;
    return state;
}

Variant HLSQLConsoleFieldValue(TFieldType type, const std::string& text) {
    const std::string t = Trim(text);
    if (t.empty()) return Variant(text); // the column's own empty value, as the database takes it
    double number = 0;
    TDateTime value = 0;
    switch (type) {
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint: {
        THLNumberField whole;
        whole.Decimals = 0;
        // The limits lie within the range of a 64 bit integer, about 9.22e18 either way, so a
        // number inside them can be cast below.
        whole.Minimum = -9.0e18;
        whole.Maximum = 9.0e18;
        const std::string error = HLReadNumberField(t, whole, number);
        if (!error.empty()) throw Exception(error);
        std::int64_t exact = 0;
        std::string digits = t;
        std::erase(digits, FormatSettings().ThousandSeparator);
        // A double holds whole numbers exactly up to 2^53, so 9007199254740993 would come out as
        // 9007199254740992. The digits are therefore read directly, without thousand separators,
        // and the double is the fallback.
        return Variant(TryStrToInt64(digits, exact) ? exact : static_cast<std::int64_t>(number));
    }
    case TFieldType::ftFloat:
        if (!HLReadNumberText(t, number)) throw Exception(HLNotANumberMessage(t));
        return Variant(number);
    case TFieldType::ftCurrency: {
        const std::string error = HLReadNumberField(t, HLAmountField(), number);
        if (!error.empty()) throw Exception(error);
        return Variant(Currency::FromDouble(number));
    }
    case TFieldType::ftDate:
        if (!HLReadDateText(t, value)) throw Exception(HLNotADateMessage(t));
        return Variant::FromDateTime(value);
    case TFieldType::ftTime:
        if (!HLReadTimeText(t, value)) throw Exception(HLNotATimeMessage(t));
        return Variant::FromDateTime(value);
    case TFieldType::ftDateTime:
        // A date-time as the cell shows it ("02.03.2027 08:15:00"), bound as a date-time on every engine.
        if (!HLReadDateTimeText(t, value)) throw Exception(HLNotADateMessage(t));
        return Variant::FromDateTime(value);
    default:
        // The text goes on untrimmed, so leading and trailing blanks in a text column are kept.
        return Variant(text);
    }
}

void HLSQLConsoleSetField(THLADQuery& query, int row, int column, const std::optional<std::string>& text) {
    // A record being added is already the current one, and row is not used for it. Otherwise row 4
    // means record 5, and the query moves only if it is elsewhere, so that a second field of the
    // same row joins the pending edit.
    if (query.State() != TDataSetState::dsInsert) {
        if (query.RecNo() != row + 1) query.SetRecNo(row + 1);
        query.Edit();
    }
    // An unreadable text throws after Edit was called, so the caller has to cancel the edit, as
    // CellEdited does.
    THLDBField& field = query.Fields(column);
    if (text)
        field.SetValue(HLSQLConsoleFieldValue(field.DataType(), *text));
    else
        field.Clear();
}

std::string HLSQLConsoleCellText(const THLDBField& field) {
    return field.IsNull() ? std::string() : field.AsString();
}

} // namespace hl
