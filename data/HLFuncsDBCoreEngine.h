#pragma once
// Inside the database core only: one physical database session behind a small interface, opened from a
// connection parameter text. SQLite runs on the native handle of its session (typed cells, blobs, date-time
// texts and Julian day numbers read as they are stored); the server kinds run on the database library's
// dynamic rows. The texts given here have their parameters as "?" placeholders in order of occurrence.
#include "core/HLHook.h"
#include "data/HLFuncsDBCoreTypes.h"
#include "data/HLFuncsDBKind.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hl::dbengine {

struct TColumn {
    std::string Name;
    TFieldType Type = TFieldType::ftUnknown;
    int Size = 0;
};

struct TResult {
    std::vector<TColumn> Columns;
    std::vector<std::vector<Variant>> Rows;
    // When set, each row is handed to it as soon as it is read, with the columns (known by then), instead of being
    // kept in Rows; it returns false to stop the reading. The rows of a large result then need no room together.
    std::optional<THLHook<bool(const std::vector<TColumn>& columns, std::vector<Variant>& row)>> EachRow;
    // The rows read so far (kept or handed on).
    int Count = 0;
    // The text a date-time cell of a kept row was read from, by row and column, where the engine keeps a date-time
    // as text and that text is not the one it writes itself (a value typed in by hand): the row is found again by
    // that text. Rows after the last entry have none.
    std::vector<std::map<int, std::string>> ReadTexts;

    // Takes a row that was read; false when the reading ends here.
    bool Add(std::vector<Variant>&& row) {
        ++Count;
        if (EachRow) return (*EachRow)(Columns, row);
        Rows.push_back(std::move(row));
        return true;
    }
    // No columns and no rows, the consumer kept.
    void Reset() {
        Columns.clear();
        Rows.clear();
        ReadTexts.clear();
        Count = 0;
    }
};

// A bound value: a Variant (the caller's, which outlives the statement's run) and, for raw bytes or date-times, the
// type.
struct TBound {
    const Variant& Value;
    TFieldType Type = TFieldType::ftUnknown;
};

// Every statement an engine sends to its database (a query, a change, a transaction's begin, commit or rollback, a
// savepoint, a live check that reaches the server) counts once; HLDBStatementCount reads the process's total.
void CountStatement();

class TSession {
public:
    virtual ~TSession() = default;
    virtual THLDBKind Kind() const = 0;
    // Reads the rows of a query: skip rows, then at most max rows (0: all).
    virtual void Query(const std::string& sql, const std::vector<TBound>& values, int skip, int max,
                       TResult& result) = 0;
    // Runs a statement; the affected row count (-1 when the engine does not report it).
    virtual std::int64_t Execute(const std::string& sql, const std::vector<TBound>& values) = 0;
    // A live check of the server; raises when the check itself fails.
    virtual bool Ping() = 0;
    virtual void Reconnect() = 0;
    // The server's version text (empty for SQLite).
    virtual std::string ServerVersion() = 0;
    // Transactions of the engine (savepoints are plain statements).
    virtual void Begin() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
    // Statements from outside the program (a peer's report statement) run between these two calls: the engine
    // refuses what reaches other files or the server's host where it can, and stops a statement that runs longer
    // than the limit. The session remembers that such a statement ran until it is reset.
    virtual void BeginOutsideStatement(int seconds) = 0;
    virtual void EndOutsideStatement() = 0;
    // Before the session goes back to its pool: ends a transaction that is still open by the engine's own state
    // and, after an outside statement, clears what it may have left in the session (settings, temporary objects,
    // attached databases, locks). False when the session cannot be brought back and must be closed.
    virtual bool ResetForPool() = 0;
    // True when the notice that the system settings changed (THLADConnection::NoticeSettingsChanged) reached this
    // session since the last call, without a statement: it reads what the server already sent. The first call makes
    // the session listen and counts as a notice (one may have been missed before). Engines without notices answer
    // false.
    virtual bool SettingsNoticed() { return false; }

    // The primary-key columns of the tables asked for on this session (by the lower-cased table name), for the
    // generation of KeptStatementsGeneration they were read in: a change of the schema by this program forgets them.
    // Only tables that have a primary key are kept (one added later is found on the next call).
    std::map<std::string, std::vector<std::string>> KeyColumns;
    std::uint64_t KeyColumnsGeneration = 0;
    // Whether a column exists ("table.column", lower-cased), as probed on this session, for the generation of
    // KeptStatementsGeneration it was probed in: a column another program adds or drops while the session is open is
    // seen on the session's next opening.
    std::map<std::string, bool> ColumnsProbed;
    std::uint64_t ColumnsProbedGeneration = 0;

    // The statements this session has sent so far (each also counts in the process's total).
    std::uint64_t StatementsSent() const { return fSent; }

protected:
    void CountStatement() {
        dbengine::CountStatement();
        ++fSent;
    }

private:
    std::uint64_t fSent = 0;
};

// Opens a session for the parameter text. Raises hl::Exception with the engine's text.
std::unique_ptr<TSession> OpenSession(const std::string& paramsText);
std::unique_ptr<TSession> OpenSqliteSession(const std::string& paramsText);
std::unique_ptr<TSession> OpenSociSession(const std::string& paramsText, THLDBKind kind);

// The statements that sessions keep prepared on the server are forgotten: every session drops its kept statements
// before its next query (after a change of the schema). KeptStatementsGeneration counts the calls.
void HLDBForgetKeptStatements();
std::uint64_t KeptStatementsGeneration();

// The date-time text stored in SQLite and bound to the server kinds: "yyyy-mm-dd hh:nn:ss.zzz".
std::string DateTimeStorageText(TDateTime value);
// The same text written into the buffer, which the view returned points into.
using TDateTimeStorageBuffer = std::array<char, 40>;
std::string_view DateTimeStorageText(TDateTime value, TDateTimeStorageBuffer& buffer);
// Reads a stored date-time: the texts "yyyy-mm-dd[ T]hh:nn[:ss[.f...]]" (a trailing zone is ignored), "yyyy-mm-dd",
// "hh:nn[:ss]"; false for any other text.
bool ParseStoredDateTime(std::string_view text, TDateTime& result);
// A number stored in a date-time column: Julian day numbers (1e6 to 1e8) and Unix seconds (from 1e8) are
// recognised by their size (Unix seconds are UTC and give local time); anything smaller is a day serial.
TDateTime NumberToDateTime(double value);

} // namespace hl::dbengine
