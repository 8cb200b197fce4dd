// The SQLite engine: the session is opened by the database library's sqlite3 backend; statements run on its
// native handle so that every cell is read as it is stored (integers, reals, texts, blobs) and date-time
// columns accept the stored forms a file may hold (texts, Julian day numbers, Unix seconds).
#include "core/HLBlockingWait.h"
#include "core/HLException.h"
#include "core/HLRunTime.h"
#include "data/HLFuncsDBCoreConnectError.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreEngine.h"
#include "data/HLFuncsDBCoreOutside.h"

#include "data/HLFuncsDBCoreSoci.h"
#include <soci/sqlite3/soci-sqlite3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <span>
#include <unordered_map>

namespace hl::dbengine {

namespace {

namespace sq = ::sqlite_api;
const sq::sqlite3_destructor_type kTransient = reinterpret_cast<sq::sqlite3_destructor_type>(-1);

bool Has(const std::string& s, const char* part) {
    return s.find(part) != std::string::npos;
}

// The field type of a declared column type, after the type-name rules of SQLite's affinity plus the names the
// schema uses for dates, Booleans and money.
TFieldType TypeOfDeclared(const char* declared) {
    if (!declared) return TFieldType::ftUnknown;
    const std::string d = LowerCase(declared);
    if (d.empty()) return TFieldType::ftUnknown;
    if (Has(d, "bool") || d == "bit") return TFieldType::ftBoolean;
    if (Has(d, "datetime") || Has(d, "timestamp")) return TFieldType::ftDateTime;
    if (Has(d, "date")) return TFieldType::ftDate;
    if (Has(d, "time")) return TFieldType::ftTime;
    if (Has(d, "bigint") || Has(d, "int8")) return TFieldType::ftLargeint;
    if (Has(d, "int")) return TFieldType::ftInteger;
    if (Has(d, "money") || Has(d, "currency")) return TFieldType::ftCurrency;
    if (Has(d, "char") || Has(d, "clob") || Has(d, "guid")) return TFieldType::ftString;
    if (Has(d, "text") || Has(d, "memo")) return TFieldType::ftMemo;
    if (Has(d, "blob") || Has(d, "binary") || Has(d, "image")) return TFieldType::ftBlob;
    if (Has(d, "real") || Has(d, "floa") || Has(d, "doub") || Has(d, "numeric") || Has(d, "decimal"))
        return TFieldType::ftFloat;
    return TFieldType::ftString;
}

int SizeOfDeclared(const char* declared) {
    if (!declared) return 0;
    const std::string d = declared;
    const auto open = d.find('(');
    if (open == std::string::npos) return 0;
    try {
        return std::stoi(d.substr(open + 1));
    } catch (...) {
        return 0;
    }
}

// The writers of one database file in this program wait here for their turn, in the order they came. SQLite's
// own wait for a busy file polls with growing sleeps, so that under many concurrent writers some of them wait past
// the busy timeout and fail with "database is locked" while later ones pass them; here the turn goes round in
// order and only the file's commit rate limits the writers. Other programs on the file still meet the busy
// timeout. A turn is not bound to a thread. Each waiting writer sleeps on a wake-up of its own, so that the end of
// a turn wakes the next writer only instead of every waiting one (of which all but one would sleep again).
class TWriteQueue {
public:
    // True when the turn came within the wait.
    bool Enter(std::chrono::milliseconds wait) {
        std::unique_lock<std::mutex> lock(fMutex);
        const std::uint64_t ticket = fNext++;
        if (fServing == ticket) return true;
        std::condition_variable turn;
        fWaiting.emplace(ticket, &turn);
        const THLBlockingWait waiting;
        const bool came = turn.wait_for(lock, wait, [&] { return fServing == ticket; });
        fWaiting.erase(ticket);
        if (!came) fAbandoned.insert(ticket);
        return came;
    }
    void Leave() {
        std::lock_guard<std::mutex> lock(fMutex);
        ++fServing;
        while (fAbandoned.erase(fServing) > 0) ++fServing;
        // Woken while the lock is held: the waiter's wake-up lives as long as it waits, which it cannot stop
        // doing without the lock.
        const auto next = fWaiting.find(fServing);
        if (next != fWaiting.end()) next->second->notify_one();
    }

    // The queue of a database file, by its full path.
    static std::shared_ptr<TWriteQueue> Of(const std::string& file) {
        std::error_code error;
        std::filesystem::path path = std::filesystem::weakly_canonical(file, error);
        if (error) path = std::filesystem::absolute(file, error);
        static std::mutex mutex;
        static std::map<std::string, std::shared_ptr<TWriteQueue>> queues;
        std::lock_guard<std::mutex> lock(mutex);
        auto& queue = queues[path.string()];
        if (!queue) queue = std::make_shared<TWriteQueue>();
        return queue;
    }

private:
    std::mutex fMutex;
    // The waiting writers' wake-ups by their tickets.
    std::map<std::uint64_t, std::condition_variable*> fWaiting;
    std::uint64_t fNext = 0;
    std::uint64_t fServing = 0;
    std::set<std::uint64_t> fAbandoned;
};

// How much of a database file a session reads through a memory mapping.
constexpr long long kMappedBytes = 1LL << 30;

// How long a writer waits for its turn (the busy timeout of the session as well).
constexpr std::chrono::seconds kWriteWait{10};

class TSqliteSession : public TSession {
public:
    explicit TSqliteSession(const std::string& paramsText) {
        const std::string file = HLDBParamsValue(paramsText, "Database");
        if (file.empty()) throw Exception("No database file given");
        const std::string openMode = LowerCase(HLDBParamsValue(paramsText, "OpenMode"));
        std::string connect = "db=\"" + file + "\" timeout=10";
        fReadOnly = openMode == "readonly";
        if (fReadOnly) connect += " readonly=1";
        if (!fReadOnly) fWriters = TWriteQueue::Of(file);
        try {
            fSession.open(soci::sqlite3, connect);
        } catch (const std::exception& e) {
            throw EHLDBConnectError(e.what());
        }
        auto* backend = static_cast<soci::sqlite3_session_backend*>(fSession.get_backend());
        fDb = backend->conn_;
        const std::string locking = LowerCase(HLDBParamsValue(paramsText, "LockingMode"));
        Exec(locking == "exclusive" ? "PRAGMA locking_mode=EXCLUSIVE" : "PRAGMA locking_mode=NORMAL");
        const std::string sync = LowerCase(HLDBParamsValue(paramsText, "Synchronous"));
        if (sync == "full")
            Exec("PRAGMA synchronous=FULL");
        else if (sync == "off")
            Exec("PRAGMA synchronous=OFF");
        else
            Exec("PRAGMA synchronous=NORMAL");
        // Pages are read through a mapping of the file: a read finds a page in the mapping instead of a read call
        // and a copy into the session's own page cache (each session of the server had its own copy of the pages it
        // read). Beyond the mapped size the file is read as before.
        Exec("PRAGMA mmap_size=" + std::to_string(kMappedBytes));
    }

    ~TSqliteSession() override {
        if (fHoldsTurn) fWriters->Leave();
    }

    THLDBKind Kind() const override { return hldbSQLite; }

    void Query(const std::string& sql, const std::vector<TBound>& values, int skip, int max, TResult& result) override {
        result.Reset();
        CountStatement();
        TStatement st(*this, sql);
        Bind(st.fStmt, values, sql);
        // The columns as the statement declares them, kept with a kept statement until the library prepares it
        // anew (after a change of the schema, which its first step does): read after that step.
        int n = -1;
        const auto describe = [&] {
            const int reprepares = sq::sqlite3_stmt_status(st.fStmt, SQLITE_STMTSTATUS_REPREPARE, 0);
            TKept& kept = *st.fKept;
            if (kept.DeclaredOf != reprepares) {
                const int count = sq::sqlite3_column_count(st.fStmt);
                kept.Declared.assign(static_cast<std::size_t>(count), TColumn());
                for (int i = 0; i < count; ++i) {
                    const char* name = sq::sqlite3_column_name(st.fStmt, i);
                    const char* declared = sq::sqlite3_column_decltype(st.fStmt, i);
                    kept.Declared[i].Name = name ? name : "";
                    kept.Declared[i].Type = TypeOfDeclared(declared);
                    kept.Declared[i].Size = SizeOfDeclared(declared);
                }
                kept.DeclaredOf = reprepares;
            }
            result.Columns = kept.Declared;
            n = static_cast<int>(result.Columns.size());
        };
        int skipped = 0;
        // One row's cells; a row handed on gives back its room for the next, its texts' room too.
        std::vector<Variant> row;
        for (;;) {
            const int rc = sq::sqlite3_step(st.fStmt);
            if (rc != SQLITE_DONE && rc != SQLITE_ROW) Fail(sql);
            if (n < 0) describe();
            if (rc == SQLITE_DONE) break;
            if (skipped < skip) {
                ++skipped;
                continue;
            }
            row.resize(static_cast<std::size_t>(n));
            // Rows handed on are not found again by their date-time texts: those are not kept for them.
            const bool handedOn = result.EachRow.has_value();
            for (int i = 0; i < n; ++i) {
                std::string readText;
                Cell(st.fStmt, i, result.Columns[i], handedOn ? nullptr : &readText, row[static_cast<std::size_t>(i)]);
                if (readText.empty()) continue;
                if (result.ReadTexts.size() <= static_cast<std::size_t>(result.Count))
                    result.ReadTexts.resize(static_cast<std::size_t>(result.Count) + 1);
                result.ReadTexts[static_cast<std::size_t>(result.Count)][i] = std::move(readText);
            }
            // Handed on at once, the columns get their types from the first row.
            if (result.EachRow && result.Count == 0) UndeclaredTypes(result, &row);
            if (!result.Add(std::move(row))) break;
            if (max > 0 && result.Count >= max) break;
        }
        UndeclaredTypes(result, nullptr);
    }

    // Columns without a declared type take the type of their first value: of the one row given, or of the rows.
    void UndeclaredTypes(TResult& result, const std::vector<Variant>* only) {
        const int n = static_cast<int>(result.Columns.size());
        for (int i = 0; i < n; ++i) {
            if (result.Columns[i].Type != TFieldType::ftUnknown) continue;
            TFieldType t = TFieldType::ftString;
            const std::span<const std::vector<Variant>> rows = only
                                                                   ? std::span<const std::vector<Variant>>(only, 1)
                                                                   : std::span<const std::vector<Variant>>(result.Rows);
            for (const auto& row : rows) {
                if (row[i].IsNull()) continue;
                switch (row[i].Kind()) {
                case VariantKind::Integer:
                    t = TFieldType::ftLargeint;
                    break;
                case VariantKind::Float:
                    t = TFieldType::ftFloat;
                    break;
                default:
                    t = fBlobCells.count(i) ? TFieldType::ftBlob : TFieldType::ftString;
                }
                break;
            }
            result.Columns[i].Type = t;
        }
        if (!only) fBlobCells.clear();
    }

    std::int64_t Execute(const std::string& sql, const std::vector<TBound>& values) override {
        // A text may hold several statements (a script); values bind to the first.
        // A text of one statement is kept prepared like a query.
        if (TKept* cached = fOutside ? nullptr : fStatements.Take(sql)) {
            TStatement st(*this, cached);
            Bind(st.fStmt, values, sql);
            return Run(st.fStmt, sql);
        }
        const char* rest = sql.c_str();
        std::int64_t changes = 0;
        bool first = true;
        while (rest && *rest) {
            sq::sqlite3_stmt* stmt = nullptr;
            const char* tail = nullptr;
            if (sq::sqlite3_prepare_v2(fDb, rest, -1, &stmt, &tail) != SQLITE_OK) Fail(sql);
            if (!stmt) break; // only blanks or comments left
            // A statement from outside is one statement: a text of several runs none of them.
            if (fOutside && !OnlyBlanks(tail)) {
                sq::sqlite3_stmt* next = nullptr;
                const char* after = nullptr;
                const bool more = sq::sqlite3_prepare_v2(fDb, tail, -1, &next, &after) != SQLITE_OK || next;
                sq::sqlite3_finalize(next);
                if (more) {
                    sq::sqlite3_finalize(stmt);
                    throw EHLDBEngineError("Only one statement is allowed here", sql);
                }
            }
            const bool whole = first && OnlyBlanks(tail) && !fOutside;
            TStatement st(*this, whole ? &sql : nullptr, stmt);
            if (first) Bind(stmt, values, sql);
            first = false;
            changes = Run(stmt, sql);
            rest = tail;
        }
        return changes;
    }

    bool Ping() override { return true; }
    void Reconnect() override {}
    std::string ServerVersion() override { return std::string(); }
    // The write lock is taken when the transaction starts, after the writer's turn in the file's queue: two
    // transactions that both read before they write would otherwise deadlock on the upgrade of their read locks,
    // and one of them fails at once with "database is locked" instead of waiting. A read-only file cannot give the
    // write lock. The turn ends with the transaction; a commit that fails leaves the transaction and the turn.
    void Begin() override {
        if (fReadOnly) return Exec("BEGIN");
        TakeTurn("BEGIN IMMEDIATE");
        try {
            Exec("BEGIN IMMEDIATE");
        } catch (...) {
            EndTurn();
            throw;
        }
    }
    void Commit() override {
        try {
            Exec("COMMIT");
        } catch (...) {
            // A failure that ended the transaction (SQLite rolls back on some errors) ends the turn as well.
            if (sq::sqlite3_get_autocommit(fDb)) EndTurn();
            throw;
        }
        EndTurn();
    }
    void Rollback() override {
        try {
            Exec("ROLLBACK");
        } catch (...) {
            EndTurn();
            throw;
        }
        EndTurn();
    }

    // An outside statement has a time limit and a limit of its values: no text or blob (nor row) beyond
    // kHLDBOutsideMaxLength, which the library refuses before it allocates (a function gives an empty value, a stored
    // value that long fails the statement).
    void BeginOutsideStatement(int seconds) override {
        fOutside = true;
        fOutsideRan = true;
        fDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        fLengthBefore = sq::sqlite3_limit(fDb, SQLITE_LIMIT_LENGTH, kHLDBOutsideMaxLength);
        sq::sqlite3_set_authorizer(fDb, &TSqliteSession::Authorize, this);
        sq::sqlite3_progress_handler(fDb, 1000, &TSqliteSession::Progress, this);
    }
    void EndOutsideStatement() override {
        sq::sqlite3_progress_handler(fDb, 0, nullptr, nullptr);
        sq::sqlite3_set_authorizer(fDb, nullptr, nullptr);
        if (fLengthBefore > 0) sq::sqlite3_limit(fDb, SQLITE_LIMIT_LENGTH, fLengthBefore);
        fOutside = false;
    }
    // A session on which an outside statement ran is closed: what such a statement may leave in the session
    // (temporary objects, attached databases, registrations inside the library) is not all visible from here.
    // One left inside a transaction by the program's own statements is rolled back.
    bool ResetForPool() override {
        if (fOutsideRan) return false;
        if (!sq::sqlite3_get_autocommit(fDb)) {
            try {
                Rollback();
            } catch (...) {
                return false;
            }
            if (!sq::sqlite3_get_autocommit(fDb)) return false;
        }
        return true;
    }

private:
    // The pragmas that an outside statement may run: they only read. Any other pragma, and one of these with
    // a value to set (those that take no argument), is refused.
    static bool ReadingPragma(const char* name, const char* argument) {
        static const std::set<std::string> withArgument = {
            "table_info",       "table_xinfo",       "index_list",      "index_info",  "index_xinfo",
            "foreign_key_list", "foreign_key_check", "integrity_check", "quick_check", "table_list"};
        static const std::set<std::string> withoutArgument = {
            "user_version",   "schema_version", "application_id", "page_count",    "page_size",
            "encoding",       "collation_list", "function_list",  "pragma_list",   "compile_options",
            "freelist_count", "data_version",   "module_list",    "database_list", "journal_mode"};
        const std::string n = LowerCase(name ? name : "");
        if (withArgument.count(n)) return true;
        return !argument && withoutArgument.count(n);
    }

    // The functions that an outside statement may call: the core scalar, aggregate, window, date-time, mathematical
    // and JSON functions that the program's own statements and their escapes use, and their ordinary kin. Not among
    // them: extension loading, the full-text tokenizer registration (it reads and writes raw pointers of the
    // library), the full-text and R-tree helpers, the compile-option and log functions and the blob generators.
    static bool AllowedFunction(const char* name) {
        static const std::set<std::string> allowed = {
            // scalar
            "abs", "changes", "char", "coalesce", "concat", "concat_ws", "format", "glob", "hex", "ifnull", "iif",
            "instr", "last_insert_rowid", "length", "like", "likelihood", "likely", "lower", "ltrim", "max", "min",
            "nullif", "octet_length", "printf", "quote", "random", "replace", "round", "rtrim", "sign", "soundex",
            "sqlite_version", "substr", "substring", "total_changes", "trim", "typeof", "unhex", "unicode", "unlikely",
            "upper",
            // aggregate
            "avg", "count", "group_concat", "string_agg", "sum", "total",
            // window
            "row_number", "rank", "dense_rank", "percent_rank", "cume_dist", "ntile", "lag", "lead", "first_value",
            "last_value", "nth_value",
            // date and time
            "date", "time", "datetime", "julianday", "unixepoch", "strftime", "timediff", "current_date",
            "current_time", "current_timestamp",
            // mathematical
            "acos", "acosh", "asin", "asinh", "atan", "atan2", "atanh", "ceil", "ceiling", "cos", "cosh", "degrees",
            "exp", "floor", "ln", "log", "log10", "log2", "mod", "pi", "pow", "power", "radians", "sin", "sinh", "sqrt",
            "tan", "tanh", "trunc",
            // JSON
            "json", "json_array", "json_array_length", "json_extract", "json_insert", "json_object", "json_patch",
            "json_quote", "json_remove", "json_replace", "json_set", "json_type", "json_valid", "json_group_array",
            "json_group_object", "->", "->>"};
        return name && allowed.count(LowerCase(name)) > 0;
    }

    // The authorizer of outside statements: no other database files (ATTACH, DETACH), no transaction control, no
    // pragma that changes anything, no function outside the allowed ones, no virtual table made or dropped.
    static int Authorize(void* /*self*/, int action, const char* first, const char* second, const char*, const char*) {
        switch (action) {
        case SQLITE_ATTACH:
        case SQLITE_DETACH:
        case SQLITE_TRANSACTION:
        case SQLITE_SAVEPOINT:
        case SQLITE_CREATE_VTABLE:
        case SQLITE_DROP_VTABLE:
            return SQLITE_DENY;
        case SQLITE_PRAGMA:
            return ReadingPragma(first, second) ? SQLITE_OK : SQLITE_DENY;
        case SQLITE_FUNCTION:
            return AllowedFunction(second) ? SQLITE_OK : SQLITE_DENY;
        default:
            return SQLITE_OK;
        }
    }

    // Stops an outside statement past its time limit (the statement fails with "interrupted").
    static int Progress(void* self) {
        return std::chrono::steady_clock::now() > static_cast<TSqliteSession*>(self)->fDeadline ? 1 : 0;
    }

    // A prepared statement with the columns it declares (of the library's preparation count DeclaredOf; -1: not
    // yet read), and whether a statement of the session runs it now.
    struct TKept {
        sq::sqlite3_stmt* Stmt = nullptr;
        std::vector<TColumn> Declared;
        int DeclaredOf = -1;
        bool InUse = false;
    };

    // The session's prepared statements by their SQL text, each reset and without bound values while it waits
    // here (a reset statement holds no lock). A statement in use stays in its place, marked, so that the same text
    // running again inside it (a nested query) prepares a statement of its own, and it goes back without a new
    // entry. When full, every statement not in use is finalised.
    class TStatementCache {
    public:
        static constexpr std::size_t kMaxStatements = 64;
        TStatementCache() = default;
        TStatementCache(const TStatementCache&) = delete;
        TStatementCache& operator=(const TStatementCache&) = delete;
        ~TStatementCache() {
            for (auto& [sql, kept] : fItems) sq::sqlite3_finalize(kept.Stmt);
        }

        // The kept statement of the text, now in use; none when there is none or it is in use.
        TKept* Take(const std::string& sql) {
            const auto it = fItems.find(sql);
            if (it == fItems.end() || it->second.InUse) return nullptr;
            it->second.InUse = true;
            return &it->second;
        }
        // A statement taken here is done.
        void Return(TKept& kept) {
            sq::sqlite3_reset(kept.Stmt);
            sq::sqlite3_clear_bindings(kept.Stmt);
            kept.InUse = false;
        }
        // Keeps a statement prepared for the text, unless one is kept for it already.
        void Give(const std::string& sql, TKept kept) {
            sq::sqlite3_reset(kept.Stmt);
            sq::sqlite3_clear_bindings(kept.Stmt);
            kept.InUse = false;
            if (fItems.size() >= kMaxStatements) ClearIdle();
            sq::sqlite3_stmt* stmt = kept.Stmt;
            const auto [it, added] = fItems.emplace(sql, std::move(kept));
            if (!added) sq::sqlite3_finalize(stmt);
        }

    private:
        void ClearIdle() {
            for (auto it = fItems.begin(); it != fItems.end();) {
                if (it->second.InUse) {
                    ++it;
                    continue;
                }
                sq::sqlite3_finalize(it->second.Stmt);
                it = fItems.erase(it);
            }
        }

        std::unordered_map<std::string, TKept> fItems;
    };

    // A statement prepared for one text, or taken from the cache; given back to the cache afterwards when it has
    // a text to be found by (a whole text of one statement), else finalised.
    struct TStatement {
        // An outside statement is prepared anew under the session's authorizer and not kept.
        TStatement(TSqliteSession& s, const std::string& sql) : fSession(s), fSql(s.fOutside ? nullptr : &sql) {
            if (!s.fOutside) {
                if (TKept* kept = s.fStatements.Take(sql)) {
                    fKept = kept;
                    fStmt = kept->Stmt;
                    return;
                }
            }
            if (sq::sqlite3_prepare_v2(s.fDb, sql.c_str(), static_cast<int>(sql.size()), &fOwn.Stmt, nullptr) !=
                SQLITE_OK)
                s.Fail(sql);
            if (!fOwn.Stmt) throw EHLDBEngineError("Empty statement", sql);
            fStmt = fOwn.Stmt;
        }
        // sql: the text the statement is cached under, or none.
        TStatement(TSqliteSession& s, const std::string* sql, sq::sqlite3_stmt* stmt)
            : fSession(s), fSql(sql), fStmt(stmt) {
            fOwn.Stmt = stmt;
        }
        // A statement taken from the cache.
        TStatement(TSqliteSession& s, TKept* kept) : fSession(s), fSql(nullptr), fStmt(kept->Stmt), fKept(kept) {}
        TStatement(const TStatement&) = delete;
        TStatement& operator=(const TStatement&) = delete;
        ~TStatement() {
            if (fKept != &fOwn)
                fSession.fStatements.Return(*fKept);
            else if (fSql)
                fSession.fStatements.Give(*fSql, std::move(fOwn));
            else
                sq::sqlite3_finalize(fOwn.Stmt);
        }
        TSqliteSession& fSession;
        const std::string* fSql;
        sq::sqlite3_stmt* fStmt = nullptr;
        // The statement's entry: its place in the cache, or its own.
        TKept fOwn;
        TKept* fKept = &fOwn;
    };

    static bool OnlyBlanks(const char* text) {
        for (; text && *text; ++text)
            if (!std::isspace(static_cast<unsigned char>(*text))) return false;
        return true;
    }

    void TakeTurn(const std::string& sql) {
        if (!fWriters->Enter(kWriteWait)) throw EHLDBEngineError("database is locked", sql);
        fHoldsTurn = true;
    }
    void EndTurn() {
        if (!fHoldsTurn) return;
        fHoldsTurn = false;
        fWriters->Leave();
    }

    // Steps the statement to its end; the changes it made. A statement that writes outside a transaction takes
    // the writer's turn for its run.
    std::int64_t Run(sq::sqlite3_stmt* stmt, const std::string& sql) {
        const bool turn =
            fWriters && !fHoldsTurn && sq::sqlite3_get_autocommit(fDb) && !sq::sqlite3_stmt_readonly(stmt);
        if (turn) TakeTurn(sql);
        CountStatement();
        int rc;
        while ((rc = sq::sqlite3_step(stmt)) == SQLITE_ROW) {
        }
        if (turn) EndTurn();
        if (rc != SQLITE_DONE) Fail(sql);
        return sq::sqlite3_changes(fDb);
    }

    [[noreturn]] void Fail(const std::string& sql) { throw EHLDBEngineError(sq::sqlite3_errmsg(fDb), sql); }

    void Exec(const std::string& sql) { Execute(sql, {}); }

    void Bind(sq::sqlite3_stmt* stmt, const std::vector<TBound>& values, const std::string& sql) {
        const int expected = sq::sqlite3_bind_parameter_count(stmt);
        if (expected != static_cast<int>(values.size()))
            throw EHLDBEngineError("The statement has " + std::to_string(expected) + " parameters, " +
                                       std::to_string(values.size()) + " values were given",
                                   sql);
        for (int i = 0; i < expected; ++i) {
            const TBound& b = values[i];
            const int pos = i + 1;
            int rc = SQLITE_OK;
            const Variant& v = b.Value;
            if (v.IsNull()) {
                rc = sq::sqlite3_bind_null(stmt, pos);
            } else if (b.Type == TFieldType::ftBlob) {
                const std::string bytes = v.AsString();
                rc = sq::sqlite3_bind_blob64(stmt, pos, bytes.data(), bytes.size(), kTransient);
            } else if (b.Type == TFieldType::ftDateTime || v.Kind() == VariantKind::DateTime) {
                TDateTimeStorageBuffer buffer;
                const std::string_view text = DateTimeStorageText(v.AsFloat(), buffer);
                rc = sq::sqlite3_bind_text64(stmt, pos, text.data(), text.size(), kTransient, SQLITE_UTF8);
            } else {
                switch (v.Kind()) {
                case VariantKind::Integer:
                    rc = sq::sqlite3_bind_int64(stmt, pos, v.AsInteger());
                    break;
                case VariantKind::Boolean:
                    rc = sq::sqlite3_bind_int64(stmt, pos, v.AsBoolean() ? 1 : 0);
                    break;
                case VariantKind::Float:
                    rc = sq::sqlite3_bind_double(stmt, pos, v.AsFloat());
                    break;
                case VariantKind::Currency:
                    rc = sq::sqlite3_bind_double(stmt, pos, v.AsCurrency().ToDouble());
                    break;
                default: {
                    // a text is bound from the value itself (the library copies it)
                    if (const std::string* own = v.Text()) {
                        rc = sq::sqlite3_bind_text64(stmt, pos, own->data(), own->size(), kTransient, SQLITE_UTF8);
                        break;
                    }
                    const std::string text = v.AsString();
                    rc = sq::sqlite3_bind_text64(stmt, pos, text.data(), text.size(), kTransient, SQLITE_UTF8);
                }
                }
            }
            if (rc != SQLITE_OK) Fail(sql);
        }
    }

    // A cell as it is stored, read from the column's value in the current row: the library's session lock is taken
    // once for the cell instead of once for its type and again for its content. The statement and its session
    // serve one request at a time, so that nothing else touches the row while it is read. A date-time read from a
    // text that is not the one this engine writes gives that text in readText.
    // The cell's value into into; a text is written into the text into holds already, in its room.
    void Cell(sq::sqlite3_stmt* stmt, int i, const TColumn& column, std::string* readText, Variant& into) {
        sq::sqlite3_value* cell = sq::sqlite3_column_value(stmt, i);
        switch (sq::sqlite3_value_type(cell)) {
        case SQLITE_NULL:
            into = Variant();
            return;
        case SQLITE_INTEGER: {
            const std::int64_t v = sq::sqlite3_value_int64(cell);
            if (IsDateTimeFieldType(column.Type))
                into = Variant::FromDateTime(NumberToDateTime(static_cast<double>(v)));
            else if (column.Type == TFieldType::ftBoolean)
                into = Variant(v != 0);
            else if (column.Type == TFieldType::ftFloat)
                into = Variant(static_cast<double>(v));
            else if (column.Type == TFieldType::ftCurrency)
                into = Variant(Currency::FromInt(v));
            else
                into = Variant(v);
            return;
        }
        case SQLITE_FLOAT: {
            const double v = sq::sqlite3_value_double(cell);
            if (IsDateTimeFieldType(column.Type))
                into = Variant::FromDateTime(NumberToDateTime(v));
            else if (column.Type == TFieldType::ftCurrency)
                into = Variant(Currency::FromDouble(v));
            else if (column.Type == TFieldType::ftBoolean)
                into = Variant(v != 0);
            else
                into = Variant(v);
            return;
        }
        case SQLITE_BLOB: {
            const void* data = sq::sqlite3_value_blob(cell);
            const int size = sq::sqlite3_value_bytes(cell);
            fBlobCells.insert(i);
            into = Variant(std::string(static_cast<const char*>(data), static_cast<std::size_t>(size)));
            return;
        }
        default: {
            const unsigned char* data = sq::sqlite3_value_text(cell);
            const int size = sq::sqlite3_value_bytes(cell);
            const std::string_view text(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size));
            if (IsDateTimeFieldType(column.Type)) {
                TDateTime dt;
                if (ParseStoredDateTime(text, dt)) {
                    TDateTimeStorageBuffer own;
                    if (readText && text != DateTimeStorageText(dt, own)) *readText = std::string(text);
                    into = Variant::FromDateTime(dt);
                    return;
                }
            }
            if (std::string* room = into.MutableText())
                room->assign(text);
            else
                into = Variant(std::string(text));
            return;
        }
        }
    }

    soci::session fSession;
    sq::sqlite3* fDb = nullptr;
    bool fReadOnly = false;
    // The file's writer queue (none for a read-only file) and whether this session has the turn.
    std::shared_ptr<TWriteQueue> fWriters;
    bool fHoldsTurn = false;
    std::set<int> fBlobCells;
    // An outside statement is running; one ran since the last reset; when it is stopped.
    bool fOutside = false;
    bool fOutsideRan = false;
    std::chrono::steady_clock::time_point fDeadline;
    int fLengthBefore = 0;
    // Last: finalised before the session closes.
    TStatementCache fStatements;
};

} // namespace

namespace {

// The library's allocation statistics (on by default) take one process-wide lock on every allocation and free, so
// that sessions on different threads wait for each other while they parse the schema or run statements. Nothing
// here reads those statistics. A session is used by one thread at a time (a connection is nobody else's while a
// request or a job has it), so its own lock, taken on every step and on every column read, guards nothing: the
// library runs without the connections' locks. The settings are only accepted before the library initialises
// itself on the first open (this runs when the program loads); later they are refused and left as they are.
[[maybe_unused]] const bool gLibraryConfigured = sq::sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK &&
                                                 sq::sqlite3_config(SQLITE_CONFIG_MULTITHREAD) == SQLITE_OK;

} // namespace

std::unique_ptr<TSession> OpenSqliteSession(const std::string& paramsText) {
    return std::make_unique<TSqliteSession>(paramsText);
}

} // namespace hl::dbengine
