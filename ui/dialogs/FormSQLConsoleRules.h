#pragma once
// The rules of the SQL console without widgets: tidying the typed text, which texts may run, the statements of
// the query menu, and running a text on a connection. Every text runs as a statement from outside the program
// (data/HLFuncsDBCoreOutside.h: one statement, no transaction control, the engine's guards against other files
// and extension loading, a time limit). In the read-only mode the database itself refuses every change: SQLite
// runs the statement with "query_only" on, the server kinds inside a read-only transaction (or, where the kind
// has none, a transaction that is always rolled back).
#include "data/HLFuncsDBCoreSQL.h"
#include "data/HLFuncsDBKind.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;

// The text as the console shows and runs it: every "'#$D'" removed (case ignored), "''{" -> "'{", "}''" -> "}'",
// an empty line before " (SELECT ", " WHERE ", " GROUP BY ", " FROM " and " ORDER BY " (the blank before them
// becomes two line breaks), the keywords upper-cased and the spacing tidied.
std::string HLSQLConsoleTidy(const std::string& sql);
// Opened as a query: the text holds "SELECT" (or, without it, "SHOW") and does not begin with "DELETE".
bool HLSQLConsoleIsQuery(const std::string& sql);
// The execute button: a text other than blanks that holds "SELECT", or any such text when not read-only.
bool HLSQLConsoleCanExecute(const std::string& sql, bool readOnly);

// "Tabellennamen" and "Tabelleninfos" of the kind (empty for kinds without one).
std::string HLSQLConsoleTableNamesSQL(THLDBKind kind);
std::string HLSQLConsoleTableInfosSQL(THLDBKind kind);
// The query of "MSSQL: DATABASE/USER/HOST".
std::string HLSQLConsoleMSSQLInfoSQL();

struct THLSQLConsoleResult {
    bool Ok = false;
    bool IsQuery = false;
    std::string Error; // the database's text or why the text may not run; the caption is "SQL-Fehler"
    std::string Info;  // an information instead of a run
    std::vector<std::string> Columns;
    std::vector<std::vector<std::string>> Rows;
    std::vector<std::vector<bool>> Nulls;
    std::int64_t RowsAffected = 0;
    // The open result whose rows the console edits (not in the read-only mode).
    THLDBQueryPtr Query;
};

// Runs the text (macros replaced) on the connection under the guards of statements from outside.
THLSQLConsoleResult HLSQLConsoleRun(THLADConnection& connection, const std::string& sql, bool readOnly);
// "&Ergebnismenge (12) (0:01.250)" for a query, "Betroffene Datensätze: 3 (0:00.004)" for a command, else empty.
std::string HLSQLConsoleResultCaption(const THLSQLConsoleResult& result, std::int64_t elapsedMs);

// The buttons under the grid: "Neu" while a result is open, "Löschen" when it has rows, "Speichern" and
// "Verwerfen" while a row is edited or added.
struct THLSQLConsoleNavigatorState {
    bool Add = false, Delete = false, Post = false, Cancel = false;
    bool operator==(const THLSQLConsoleNavigatorState&) const = default;
};
THLSQLConsoleNavigatorState HLSQLConsoleNavigatorState(const THLADQuery* query);
// A typed cell text as the value of a column of that type, read as the cell shows it: a whole number for integer
// columns, a number or an amount for number columns, a date, a time or a date-time for those columns (bound as
// such on every engine); the text for every other column and for an empty cell. A text that does not read raises
// Exception with '"..." ist keine gültige Zahl.' (or the date's or time's answer): nothing is written.
Variant HLSQLConsoleFieldValue(TFieldType type, const std::string& text);
// Writes a cell of the result row (0-based; the added row while one is added): the typed text, or NULL without
// one ("Feldwert auf NULL setzen"). The row stays in edit state until it is posted; Post writes the changed
// fields through bound parameters, keyed by the row's key.
void HLSQLConsoleSetField(THLADQuery& query, int row, int column, const std::optional<std::string>& text);
// The text a cell shows (empty for NULL).
std::string HLSQLConsoleCellText(const THLDBField& field);

} // namespace hl
