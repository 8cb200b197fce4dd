// THLADConnection: sessions opened from the parameter text or borrowed from a pooled definition, savepoint-nested
// transactions, the after-connect checks, the lost-connection handling and the catalogue look-ups.
#include "data/HLFuncsDBCoreConnection.h"

#include "core/HLException.h"
#include "core/HLFuncsLog.h"
#include "core/HLFuncsLogin.h"
#include "core/HLRunTime.h"
#include "core/HLStageTimes.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsShell.h"
#include "core/qdFuncsVersion.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreEngine.h"
#include "data/HLFuncsDBCorePrepare.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

namespace hl {

// --- process-wide state ------------------------------------------------------------------------------------
namespace {

std::thread::id& MainThreadId() {
    static std::thread::id id = std::this_thread::get_id();
    return id;
}
// Records the thread that initialises this unit (the program's start-up) as the main thread.
const bool gMainThreadNoted = (MainThreadId(), true);

std::mutex gHooksMutex;
THLDBReconnectHandler gReconnectHandler;
THLDBCheckDDLRightsHook gDDLRightsHook;
THLDBConnectionParamsHook gConnectionParamsHook;
THLDBMainConnectedHook gMainConnectedHook;
thread_local bool gInMainConnectedHook = false;

template <class T> T CopyHook(const T& hook) {
    std::lock_guard<std::mutex> lock(gHooksMutex);
    return hook;
}

THLADConnection* CreateMainConnection() {
    auto* c = new THLADConnection();
    c->Name = "adcMain";
    c->AutoReconnect = false;
    c->InitializeEvents();
    return c;
}

// True when a debugger traces the program (the tracer's process number in /proc/self/status).
bool DebuggerAttached() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("TracerPid:", 0) == 0) return std::atoi(line.c_str() + 10) != 0;
    return false;
}

// The connection that the program created as adcMain; a connection another part put there in its place (the
// gallery, tests) stays its owner's and is not deleted here.
THLADConnection* gCreatedMainConnection = nullptr;

struct TMainConnectionOwner {
    ~TMainConnectionOwner() {
        adcMain = nullptr;
        try {
            delete gCreatedMainConnection;
        } catch (...) {
        }
        gCreatedMainConnection = nullptr;
        try {
            HLDBRemovePooledConnectionDef("HLConnectionPooled");
        } catch (...) {
        }
        // the query-leak report for the developer (a plain message on the error output)
        const int leaked = HLDBLiveQueryCount.load();
        if (leaked > 0 && DebuggerAttached())
            std::fprintf(stderr, "Meldung an den Entwickler\r\n\r\n%d THLADQuery wurden noch nicht freigegeben.\n",
                         leaked);
        HLDBPooledDefName.clear();
    }
};

} // namespace

std::atomic<THLDBKind> HLDBDatabaseType{hldbUnknown};
std::string HLDBPooledDefName;
THLADConnection* adcMain = gCreatedMainConnection = CreateMainConnection();
namespace {
TMainConnectionOwner gMainConnectionOwner;
}

bool HLDBIsMainThread() {
    (void)gMainThreadNoted;
    return std::this_thread::get_id() == MainThreadId();
}
void HLDBSetMainThread() {
    MainThreadId() = std::this_thread::get_id();
}

void HLDBSetReconnectHandler(THLDBReconnectHandler handler) {
    std::lock_guard<std::mutex> lock(gHooksMutex);
    gReconnectHandler = std::move(handler);
}
void HLDBSetCheckDDLRightsHook(THLDBCheckDDLRightsHook hook) {
    std::lock_guard<std::mutex> lock(gHooksMutex);
    gDDLRightsHook = std::move(hook);
}
void HLDBSetConnectionParamsHook(THLDBConnectionParamsHook hook) {
    std::lock_guard<std::mutex> lock(gHooksMutex);
    gConnectionParamsHook = std::move(hook);
}
void HLDBSetMainConnectedHook(THLDBMainConnectedHook hook) {
    std::lock_guard<std::mutex> lock(gHooksMutex);
    gMainConnectedHook = std::move(hook);
}

namespace dbdetail {
std::string ConnectionParamsFromSettings(const std::string& iniFileName) {
    const THLDBConnectionParamsHook hook = CopyHook(gConnectionParamsHook);
    return hook ? hook(iniFileName) : std::string();
}

// Shows the reconnect dialog (main thread, handler installed); false elsewhere.
bool OfferReconnect(const THLDBReconnectRequest& request) {
    if (!HLDBIsMainThread()) return false;
    const THLDBReconnectHandler handler = CopyHook(gReconnectHandler);
    if (!handler) return false;
    return handler(request);
}

} // namespace dbdetail

// --- network-error phrases -------------------------------------------------------------------------------------
namespace {
struct TNetworkPhrase {
    const char* Phrase;
    bool Opening;
    bool Executing;
};
constexpr TNetworkPhrase kNetworkPhrases[] = {
    {"Netzwerkfehler", true, true},
    {"Network", true, false},
    {"Fehler beim Verbinden", true, true},
    {"connect", true, false},
    {"Netzwerkzugriff wurde unterbrochen", true, true},
    {"waiting for initial communication packet", true, true},
    {"der anmeldevorgang konnte wegen verzögerung", true, true},
    {"server has gone away", true, true},
    {"findet die Eingangstabelle oder Abfrage", true, false},
    {"Communication link failure", true, true},
    {"Error Locating Server", true, true},
};
} // namespace

bool HLDBIsNetworkError(const std::string& failureText, THLDBNetworkErrorUse use) {
    for (const auto& p : kNetworkPhrases) {
        const bool applies = use == THLDBNetworkErrorUse::Opening ? p.Opening : p.Executing;
        if (applies && failureText.find(p.Phrase) != std::string::npos) return true;
    }
    return false;
}

// --- pooled definitions ------------------------------------------------------------------------------------------
namespace {

struct TPool {
    THLDBKind Kind = hldbUnknown;
    std::string Name;
    std::string Params;
    int MaxSessions = 50;
    int WaitSeconds = 30;
    std::mutex Mutex;
    std::condition_variable Freed;
    // The idle sessions, each with the thread that gave it back.
    struct TIdle {
        std::unique_ptr<dbengine::TSession> Session;
        std::thread::id Thread;
    };
    std::vector<TIdle> Idle;
    int Total = 0;
    bool Removed = false;

    // The idle session for the calling thread: the one it gave back itself, else the one idle longest. A thread
    // that keeps borrowing keeps its session, so that the session's memory and (on a database server) the
    // server's process that serves it stay with the thread instead of passing from thread to thread.
    std::unique_ptr<dbengine::TSession> TakeIdle() {
        const std::thread::id self = std::this_thread::get_id();
        auto found = std::find_if(Idle.rbegin(), Idle.rend(), [&](const TIdle& idle) { return idle.Thread == self; });
        const auto at = found == Idle.rend() ? Idle.begin() : std::prev(found.base());
        std::unique_ptr<dbengine::TSession> s = std::move(at->Session);
        Idle.erase(at);
        return s;
    }

    std::unique_ptr<dbengine::TSession> Acquire() {
        std::unique_lock<std::mutex> lock(Mutex);
        for (;;) {
            if (Removed) throw Exception("Connection definition \"" + Name + "\" was removed");
            while (!Idle.empty()) {
                std::unique_ptr<dbengine::TSession> s = TakeIdle();
                lock.unlock();
                bool alive = false;
                try {
                    alive = s->Ping();
                    if (!alive) {
                        s->Reconnect();
                        alive = s->Ping();
                    }
                } catch (...) {
                    alive = false;
                }
                if (alive) return s;
                s.reset();
                lock.lock();
                --Total;
            }
            if (Total < MaxSessions) {
                ++Total;
                lock.unlock();
                try {
                    return dbengine::OpenSession(Params);
                } catch (...) {
                    lock.lock();
                    --Total;
                    Freed.notify_one();
                    throw;
                }
            }
            if (Freed.wait_for(lock, std::chrono::seconds(WaitSeconds)) == std::cv_status::timeout && Idle.empty() &&
                Total >= MaxSessions)
                throw Exception("Cannot get a connection of the pooled definition \"" + Name + "\"");
        }
    }

    void Release(std::unique_ptr<dbengine::TSession> session, bool healthy) {
        std::unique_lock<std::mutex> lock(Mutex);
        if (Removed || !healthy) {
            --Total;
            lock.unlock();
            session.reset();
        } else {
            Idle.push_back({std::move(session), std::this_thread::get_id()});
            lock.unlock();
        }
        Freed.notify_one();
    }
};

std::mutex gPoolsMutex;
// Never destroyed: the owner of adcMain removes its pooled definition at program end, after the statics made on
// first use (as this one would be) are gone.
std::map<std::string, std::shared_ptr<TPool>>& Pools() {
    static auto* pools = new std::map<std::string, std::shared_ptr<TPool>>;
    return *pools;
}

// The key of a definition's name. A thread asks for the same few names again and again (a request's connection
// asks for its definition several times), so the key of its last name is kept: no new string for each look-up.
const std::string& PoolKey(const std::string& name) {
    thread_local std::string lastName, lastKey;
    if (lastKey.empty() || name != lastName) {
        lastName = name;
        lastKey = LowerCase(name);
    }
    return lastKey;
}

std::shared_ptr<TPool> FindPool(const std::string& name) {
    const std::string& key = PoolKey(name);
    std::lock_guard<std::mutex> lock(gPoolsMutex);
    auto it = Pools().find(key);
    return it == Pools().end() ? nullptr : it->second;
}

} // namespace

void HLDBAddPooledConnectionDef(const std::string& name, const std::string& paramsText, int maxSessions,
                                int waitSeconds) {
    auto pool = std::make_shared<TPool>();
    pool->Name = name;
    pool->Params = paramsText;
    pool->Kind = HLDBGetDatabaseTypeFromParams(paramsText);
    pool->MaxSessions = maxSessions > 0 ? maxSessions : 50;
    pool->WaitSeconds = waitSeconds > 0 ? waitSeconds : 30;
    std::shared_ptr<TPool> old;
    {
        std::lock_guard<std::mutex> lock(gPoolsMutex);
        auto& slot = Pools()[LowerCase(name)];
        old = slot;
        slot = pool;
    }
    if (old) {
        std::lock_guard<std::mutex> lock(old->Mutex);
        old->Removed = true;
        old->Total -= static_cast<int>(old->Idle.size());
        old->Idle.clear();
    }
}

void HLDBRemovePooledConnectionDef(const std::string& name) {
    std::shared_ptr<TPool> old;
    {
        std::lock_guard<std::mutex> lock(gPoolsMutex);
        auto it = Pools().find(LowerCase(name));
        if (it == Pools().end()) return;
        old = it->second;
        Pools().erase(it);
    }
    std::lock_guard<std::mutex> lock(old->Mutex);
    old->Removed = true;
    old->Total -= static_cast<int>(old->Idle.size());
    old->Idle.clear();
    old->Freed.notify_all();
}

bool HLDBHasPooledConnectionDef(const std::string& name) {
    return FindPool(name) != nullptr;
}

std::string HLDBPooledConnectionDefParams(const std::string& name) {
    auto pool = FindPool(name);
    return pool ? pool->Params : std::string();
}

bool HLDBPooledConnectionDefParamsAre(const std::string& name, std::string_view paramsText) {
    auto pool = FindPool(name);
    return pool && pool->Params == paramsText;
}

int HLDBPooledSessionCount(const std::string& name) {
    auto pool = FindPool(name);
    if (!pool) return 0;
    std::lock_guard<std::mutex> lock(pool->Mutex);
    return pool->Total;
}

// --- the connection ------------------------------------------------------------------------------------------------
struct THLADConnection::TImpl {
    std::unique_ptr<dbengine::TSession> Session;
    std::shared_ptr<TPool> Pool;
    // The savepoint level whose release is still to be sent (0: none); see StartTransaction.
    int PendingRelease = 0;
    // The session's statement count right after the transaction's begin, and the levels above the first whose
    // savepoints were set there without being sent (levels 2 to AtBeginLevels + 1; see StartTransaction).
    std::uint64_t SentAtBegin = 0;
    int AtBeginLevels = 0;
};

THLADConnection::THLADConnection() : fImpl(std::make_unique<TImpl>()) {}

THLADConnection::~THLADConnection() {
    try {
        Close();
    } catch (...) {
    }
}

void THLADConnection::SetParamsText(const std::string& text) {
    fParams = text;
    fKind = HLDBGetDatabaseTypeFromParams(fParams);
}

void THLADConnection::SetParamValue(const std::string& name, const std::string& value) {
    HLDBParamsSetValue(fParams, name, value);
    fKind = HLDBGetDatabaseTypeFromParams(fParams);
}

void THLADConnection::InitializeEvents() {
    // The after-connect, lost and restored handlers are members of this class; nothing to install.
}

bool THLADConnection::Connected() const {
    return fImpl->Session != nullptr;
}

void THLADConnection::Open() {
    InitializeEvents();
    if (Connected()) return;
    const THLStageClock session(THLStage::Session);
    if (!ConnectionDefName.empty()) {
        auto pool = FindPool(ConnectionDefName);
        if (!pool) throw Exception("Connection definition \"" + ConnectionDefName + "\" not found");
        fImpl->Session = pool->Acquire();
        fImpl->Pool = pool;
        if (fParams != pool->Params) {
            fParams = pool->Params;
            fKind = pool->Kind;
        }
    } else {
        if (fParams.empty()) throw Exception("Database not connected");
        fImpl->Session = dbengine::OpenSession(fParams);
    }
    fTransactionDepth = 0;
    fImpl->PendingRelease = 0;
    fImpl->AtBeginLevels = 0;
    ConnectionLost = false;
    fFirebirdMajorVersion = 0;
    try {
        fServerVersion = fImpl->Session->ServerVersion();
    } catch (...) {
        fServerVersion.clear();
    }
    if (GetDatabaseType() == hldbFirebird) {
        fFirebirdMajorVersion = std::atoi(fServerVersion.c_str());
        if (fFirebirdMajorVersion <= 0) fFirebirdMajorVersion = 3;
    }
    AfterConnect();
}

void THLADConnection::AfterConnect() {
    if ((KeepConnection || FirstConnect) && fCheckCreateRightsAfterConnect) {
        std::string program = LowerCase(std::filesystem::path(GetProgramFileName()).filename().string());
        if (program.size() > 4 && program.compare(program.size() - 4, 4, ".exe") == 0)
            program.resize(program.size() - 4);
        if (program != "horasync" && program != "horasyncsvc") {
            const THLDBCheckDDLRightsHook hook = CopyHook(gDDLRightsHook);
            try {
                HasCreateRightsTable = hook ? hook(*this) : false;
            } catch (...) {
                HasCreateRightsTable = false;
            }
        }
    }
    const THLDBKind kind = GetDatabaseType();
    if (kind == hldbMySQL) {
        fMySQLVersion = fServerVersion;
        MySQLSqlModeONLY_FULL_GROUP_BY = HLDBMySQLOnlyFullGroupBy(this);
    }
    if (kind == hldbMSSQL) {
        try {
            MSSQLIsAzure = GetMSSQLIsAzure();
        } catch (...) {
            MSSQLIsAzure = false;
        }
    }
    FirstConnect = false;
    if (this == adcMain && !gInMainConnectedHook) {
        const THLDBMainConnectedHook hook = CopyHook(gMainConnectedHook);
        if (hook) {
            gInMainConnectedHook = true;
            try {
                hook(*this);
            } catch (const std::exception& e) {
                HLWriteLogLine(std::string("Reading after connecting failed: ") + e.what());
            }
            gInMainConnectedHook = false;
        }
    }
}

void THLADConnection::Close() {
    if (!fImpl->Session) return;
    if (fTransactionDepth > 0) {
        try {
            fImpl->Session->Rollback();
        } catch (...) {
            ConnectionLost = true;
        }
        fTransactionDepth = 0;
        fImpl->PendingRelease = 0;
    }
    std::unique_ptr<dbengine::TSession> session = std::move(fImpl->Session);
    if (fImpl->Pool) {
        // What one borrower left in the session (an open transaction, session state) does not reach the next.
        bool clean = false;
        if (!ConnectionLost) {
            try {
                clean = session->ResetForPool();
            } catch (...) {
                clean = false;
            }
        }
        fImpl->Pool->Release(std::move(session), clean);
        fImpl->Pool.reset();
    }
}

void THLADConnection::BeginOutsideStatement(int seconds) {
    if (!Connected()) Open();
    fImpl->Session->BeginOutsideStatement(seconds);
}

void THLADConnection::EndOutsideStatement() {
    if (Connected()) fImpl->Session->EndOutsideStatement();
}

void THLADConnection::MarkLostAndClose() {
    ConnectionLost = true;
    try {
        Close();
    } catch (...) {
    }
}

bool THLADConnection::CheckConnection() {
    if (!Connected()) {
        try {
            Open();
        } catch (...) {
            return false;
        }
        return Connected();
    }
    try {
        if (fImpl->Session->Ping()) return true;
        if (fTransactionDepth == 0) {
            fImpl->Session->Reconnect();
            if (fImpl->Session->Ping()) {
                ConnectionLost = false;
                return true;
            }
        }
    } catch (...) {
        return true; // a check that raises counts as passed; the statement will tell
    }
    // The server is gone: the lost handler marks and closes the connection.
    MarkLostAndClose();
    if (fReconnectActive) {
        THLDBReconnectRequest request;
        request.Text = "Verbindung unterbrochen";
        request.Title = "Datenbankverbindung unterbrochen";
        request.Connection = this;
        request.ServerIP = ReconnectServerIP;
        request.ParentForm = ReconnectParentForm;
        request.Reconnect = true;
        dbdetail::OfferReconnect(request);
    }
    return Connected();
}

// --- transactions -----------------------------------------------------------------------------------------------
namespace {
std::string SavepointName(int depth) {
    return "hl_sp" + std::to_string(depth);
}
} // namespace

// A savepoint whose level has ended (committed, or rolled back to) is released only when that matters: before the
// next savepoint is set, so that they do not pile up in a long transaction. Otherwise the end of the transaction
// releases it with the rest, and a rollback to an earlier savepoint with everything after it: a write whose nested
// levels end together with its transaction sends no release at all. An unreleased savepoint changes nothing that
// the transaction does: a savepoint set again under the same name is the one a rollback to that name finds.
// A savepoint asked for before the transaction has sent anything (a write that opens its own level inside a
// caller's fresh transaction, and levels opened inside that one before anything is sent) marks the state at its
// begin: it is not sent, and a rollback to it rolls the transaction back and begins it anew, which leaves the same
// state with the same open transaction (and the levels below it still at the begin).
void THLADConnection::StartTransaction() {
    if (!Connected()) Open();
    if (fTransactionDepth == 0) {
        fImpl->PendingRelease = 0;
        fImpl->AtBeginLevels = 0;
        const THLStageClock statement(THLStage::Statements);
        fImpl->Session->Begin();
        fImpl->SentAtBegin = fImpl->Session->StatementsSent();
    } else if (fImpl->AtBeginLevels == fTransactionDepth - 1 && fImpl->PendingRelease == 0 &&
               fImpl->Session->StatementsSent() == fImpl->SentAtBegin) {
        ++fImpl->AtBeginLevels;
    } else {
        const THLStageClock statement(THLStage::Statements);
        if (fImpl->PendingRelease > 0) {
            const int level = fImpl->PendingRelease;
            fImpl->PendingRelease = 0;
            fImpl->Session->Execute("RELEASE SAVEPOINT " + SavepointName(level), {});
        }
        const std::string name = SavepointName(fTransactionDepth);
        fImpl->Session->Execute(GetDatabaseType() == hldbMSSQL ? "SAVE TRANSACTION " + name : "SAVEPOINT " + name, {});
    }
    ++fTransactionDepth;
}

void THLADConnection::Commit() {
    if (fTransactionDepth <= 0 || !Connected()) throw Exception("No transaction is active");
    if (fTransactionDepth == 1) {
        fImpl->PendingRelease = 0;
        fImpl->AtBeginLevels = 0;
        const THLStageClock statement(THLStage::Statements);
        fImpl->Session->Commit();
    } else if (fTransactionDepth <= fImpl->AtBeginLevels + 1) {
        // nothing was sent for it, so there is nothing to release (a deeper level's release stays due)
        --fImpl->AtBeginLevels;
    } else if (GetDatabaseType() != hldbMSSQL) {
        // releasing this level's savepoint releases those of the deeper levels that ended before it
        fImpl->PendingRelease = fTransactionDepth - 1;
    }
    --fTransactionDepth;
}

void THLADConnection::Rollback() {
    if (fTransactionDepth <= 0 || !Connected()) throw Exception("No transaction is active");
    if (fTransactionDepth == 1) {
        fTransactionDepth = 0;
        fImpl->PendingRelease = 0;
        fImpl->AtBeginLevels = 0;
        fImpl->Session->Rollback();
        return;
    }
    const bool atBegin = fTransactionDepth <= fImpl->AtBeginLevels + 1;
    --fTransactionDepth;
    if (atBegin) {
        // back to the state at the begin: the deeper savepoints go with the transaction
        --fImpl->AtBeginLevels;
        fImpl->PendingRelease = 0;
        fImpl->Session->Rollback();
        try {
            fImpl->Session->Begin();
        } catch (...) {
            // no transaction is open any more: the outer level ends with it
            fTransactionDepth = 0;
            fImpl->AtBeginLevels = 0;
            throw;
        }
        fImpl->SentAtBegin = fImpl->Session->StatementsSent();
        return;
    }
    const std::string name = SavepointName(fTransactionDepth);
    if (GetDatabaseType() == hldbMSSQL) {
        fImpl->Session->Execute("ROLLBACK TRANSACTION " + name, {});
    } else {
        // the deeper savepoints go with the rollback; this one stays until its release is sent
        fImpl->Session->Execute("ROLLBACK TO SAVEPOINT " + name, {});
        fImpl->PendingRelease = fTransactionDepth;
    }
}

// --- statements ----------------------------------------------------------------------------------------------------
namespace dbdetail {
// Runs one statement, within its own savepoint when the connection asks for that (SetStatementSavepoints): a
// failure goes back to the savepoint and is passed on, the transaction stays usable.
template <class Run> auto WithStatementSavepoint(THLADConnection& connection, Run run) {
    if (!connection.StatementSavepoints()) return run();
    dbengine::TSession& session = *connection.Impl().Session;
    session.Execute("SAVEPOINT hl_statement", {});
    try {
        auto result = run();
        session.Execute("RELEASE SAVEPOINT hl_statement", {});
        return result;
    } catch (...) {
        try {
            session.Execute("ROLLBACK TO SAVEPOINT hl_statement", {});
        } catch (const std::exception&) {
            // a lost session: the statement's own error is the one to pass on
        }
        throw;
    }
}
} // namespace dbdetail

namespace {
// Whether a statement creates, drops or alters a database object (its first word, past blanks and comments).
bool ChangesSchema(const std::string& sql) {
    std::size_t i = 0;
    while (i < sql.size()) {
        const unsigned char c = static_cast<unsigned char>(sql[i]);
        if (std::isspace(c) || c == '(') {
            ++i;
        } else if (sql.compare(i, 2, "--") == 0) {
            const std::size_t end = sql.find('\n', i);
            i = end == std::string::npos ? sql.size() : end + 1;
        } else if (sql.compare(i, 2, "/*") == 0) {
            const std::size_t end = sql.find("*/", i + 2);
            i = end == std::string::npos ? sql.size() : end + 2;
        } else {
            break;
        }
    }
    std::size_t end = i;
    while (end < sql.size() && std::isalpha(static_cast<unsigned char>(sql[end]))) ++end;
    const std::string word = LowerCase(sql.substr(i, end - i));
    return word == "create" || word == "drop" || word == "alter";
}
} // namespace

void THLADConnection::NoticeSettingsChanged() {
    if (fKind == hldbPostgreSQL && Connected()) ExecuteDirect(std::string("NOTIFY ") + kHLDBSettingsChannel);
}

bool THLADConnection::SettingsNoticed() {
    return fImpl->Session && fImpl->Session->SettingsNoticed();
}

std::int64_t THLADConnection::ExecuteDirect(const std::string& sql, const THLDBParams& params) {
    if (!Connected()) throw Exception("Database not connected");
    const dbdetail::TBoundText bound = dbdetail::BindParameters(*this, sql, params);
    const THLStageClock statement(THLStage::Statements);
    return dbdetail::WithStatementSavepoint(*this, [&] {
        try {
            const std::int64_t rows = fImpl->Session->Execute(bound.Text(), bound.Values);
            // a table made again may have other key columns: every session reads its kept keys and statements anew
            if (ChangesSchema(sql)) dbengine::HLDBForgetKeptStatements();
            return rows;
        } catch (const EHLDBEngineError&) {
            throw;
        } catch (const std::exception& e) {
            throw EHLDBEngineError(e.what(), bound.Text());
        }
    });
}

namespace dbdetail {
void QueryDirect(THLADConnection& connection, const std::string& sql, const THLDBParams& params, int skip, int max,
                 dbengine::TResult& result) {
    if (!connection.Connected()) throw Exception("Database not connected");
    const TBoundText bound = BindParameters(connection, sql, params);
    const THLStageClock statement(THLStage::Statements);
    // Rows handed on as they are read reach their consumer with the columns named back as well.
    if (result.EachRow) {
        result.EachRow = [&connection, each = std::move(*result.EachRow), named = dbengine::TResult(), ready = false](
                             const std::vector<dbengine::TColumn>& columns, std::vector<Variant>& row) mutable {
            if (!ready) {
                named.Columns = columns;
                MapColumnNamesBack(connection, named);
                ready = true;
            }
            return each(named.Columns, row);
        };
    }
    WithStatementSavepoint(connection, [&] {
        try {
            connection.Impl().Session->Query(bound.Text(), bound.Values, skip, max, result);
        } catch (const EHLDBEngineError&) {
            throw;
        } catch (const std::exception& e) {
            throw EHLDBEngineError(e.what(), bound.Text());
        }
        return 0;
    });
    MapColumnNamesBack(connection, result);
}
} // namespace dbdetail

bool THLADConnection::Probe(const std::string& sql, bool returnsRows) {
    if (!Connected()) Open();
    const std::string text = dbdetail::PrepareStatementText(*this, sql);
    const bool savepoint = GetDatabaseType() == hldbPostgreSQL && fTransactionDepth > 0;
    if (savepoint) fImpl->Session->Execute("SAVEPOINT hl_probe", {});
    try {
        if (returnsRows) {
            dbengine::TResult result;
            dbdetail::QueryDirect(*this, text, THLDBParams(), 0, 1, result);
        } else {
            ExecuteDirect(text);
        }
    } catch (const std::exception&) {
        if (savepoint) fImpl->Session->Execute("ROLLBACK TO SAVEPOINT hl_probe", {});
        return false;
    }
    if (savepoint) fImpl->Session->Execute("RELEASE SAVEPOINT hl_probe", {});
    return true;
}

bool THLADConnection::FieldExists(const std::string& tableName, const std::string& fieldName) {
    const std::string table = LowerCase(tableName);
    // Firebird 3 reserves some of the schema's column names ("admin", "parameter"): escape them there.
    const std::string field =
        GetDatabaseType() == hldbFirebird ? "{id " + LowerCase(fieldName) + "}" : LowerCase(fieldName);
    const std::string sql = "select " + field + " from " +
                            (GetDatabaseType() == hldbPostgreSQL ? table : "{id " + table + "}") + " where 1 = 0";
    // A probe of a missing column is a failed statement on the server (logged there): the answer is kept for the
    // session until this program changes the schema.
    if (!Connected()) Open();
    dbengine::TSession& session = *fImpl->Session;
    if (session.ColumnsProbedGeneration != dbengine::KeptStatementsGeneration()) {
        session.ColumnsProbed.clear();
        session.ColumnsProbedGeneration = dbengine::KeptStatementsGeneration();
    }
    const std::string key = table + "." + LowerCase(fieldName);
    if (const auto found = session.ColumnsProbed.find(key); found != session.ColumnsProbed.end()) return found->second;
    // PostgreSQL answers from its catalogue, a statement that does not fail; the others probe the column.
    bool exists = false;
    if (GetDatabaseType() == hldbPostgreSQL) {
        THLDBParams params;
        params.Add("t", Variant(table));
        params.Add("c", Variant(LowerCase(fieldName)));
        dbengine::TResult result;
        dbdetail::QueryDirect(*this,
                              "select count(*) from pg_attribute where attrelid = to_regclass(:t) and attname = :c "
                              "and attnum > 0 and not attisdropped",
                              params, 0, 1, result);
        exists = !result.Rows.empty() && !result.Rows[0].empty() && result.Rows[0][0].AsInteger() > 0;
    } else {
        exists = Probe(sql, true);
    }
    // Kept only on the session it was probed on (a lost connection may have been opened again meanwhile).
    if (fImpl->Session.get() == &session) session.ColumnsProbed[key] = exists;
    return exists;
}

// --- catalogue
// ---------------------------------------------------------------------------------------------------------
namespace {
std::vector<std::string> FirstColumn(THLADConnection& c, const std::string& sql, const THLDBParams& params) {
    if (!c.Connected()) c.Open();
    dbengine::TResult result;
    dbdetail::QueryDirect(c, sql, params, 0, 0, result);
    std::vector<std::string> values;
    for (const auto& row : result.Rows)
        if (!row.empty() && !row[0].IsNull()) values.push_back(Trim(row[0].AsString()));
    return values;
}
} // namespace

std::vector<std::string> THLADConnection::PrimaryKeyFields(const std::string& tableName) {
    // The keys of a table do not change but through the program's schema changes: read once per session.
    const std::string kept = LowerCase(tableName);
    if (dbengine::TSession* session = fImpl->Session.get()) {
        if (session->KeyColumnsGeneration != dbengine::KeptStatementsGeneration()) {
            session->KeyColumns.clear();
            session->KeyColumnsGeneration = dbengine::KeptStatementsGeneration();
        }
        if (const auto found = session->KeyColumns.find(kept); found != session->KeyColumns.end()) return found->second;
    }
    THLDBParams params;
    std::string sql;
    switch (GetDatabaseType()) {
    case hldbSQLite:
        sql = "select name from pragma_table_info(:t) where pk > 0 order by pk";
        params.Add("t", Variant(tableName));
        break;
    case hldbPostgreSQL:
        sql = "select a.attname from pg_index i join pg_attribute a on a.attrelid = i.indrelid and a.attnum = "
              "any(i.indkey) where i.indisprimary and i.indrelid = to_regclass(:t)";
        params.Add("t", Variant(LowerCase(tableName)));
        break;
    case hldbMySQL:
        sql = "select column_name from information_schema.key_column_usage where table_schema = database() and "
              "table_name = :t and constraint_name = 'PRIMARY' order by ordinal_position";
        params.Add("t", Variant(tableName));
        break;
    case hldbFirebird:
        sql = "select s.rdb$field_name from rdb$relation_constraints rc join rdb$index_segments s on "
              "s.rdb$index_name = rc.rdb$index_name where rc.rdb$constraint_type = 'PRIMARY KEY' and "
              "rc.rdb$relation_name = :t order by s.rdb$field_position";
        params.Add("t", Variant(UpperCase(dbdetail::MapIdentifier(*this, tableName))));
        break;
    case hldbMSSQL:
        sql = "select kcu.column_name from information_schema.table_constraints tc join "
              "information_schema.key_column_usage kcu on kcu.constraint_name = tc.constraint_name and "
              "kcu.table_name = tc.table_name where tc.constraint_type = 'PRIMARY KEY' and tc.table_name = :t "
              "order by kcu.ordinal_position";
        params.Add("t", Variant(tableName));
        break;
    default:
        return {};
    }
    const std::uint64_t generation = dbengine::KeptStatementsGeneration();
    std::vector<std::string> keys = FirstColumn(*this, sql, params);
    for (auto& k : keys) k = dbdetail::MapIdentifierBack(*this, k);
    dbengine::TSession* session = fImpl->Session.get();
    if (session && !keys.empty() && session->KeyColumnsGeneration == generation) session->KeyColumns[kept] = keys;
    return keys;
}

std::vector<std::string> THLADConnection::TableNames() {
    std::string sql;
    switch (GetDatabaseType()) {
    case hldbSQLite:
        sql = "select name from sqlite_master where type = 'table' and name not like 'sqlite\\_%' escape '\\' "
              "order by name";
        break;
    case hldbPostgreSQL:
        sql = "select table_name from information_schema.tables where table_schema = current_schema() and "
              "table_type = 'BASE TABLE' order by table_name";
        break;
    case hldbMySQL:
        sql = "select table_name from information_schema.tables where table_schema = database() and table_type = "
              "'BASE TABLE' order by table_name";
        break;
    case hldbFirebird:
        sql = "select rdb$relation_name from rdb$relations where coalesce(rdb$system_flag, 0) = 0 and "
              "rdb$view_blr is null order by rdb$relation_name";
        break;
    case hldbMSSQL:
        sql = "select table_name from information_schema.tables where table_type = 'BASE TABLE' order by "
              "table_name";
        break;
    default:
        return {};
    }
    std::vector<std::string> names = FirstColumn(*this, sql, THLDBParams());
    for (auto& n : names) n = dbdetail::MapIdentifierBack(*this, n);
    return names;
}

bool THLADConnection::HasIndex(const std::string& tableName) {
    try {
        return !PrimaryKeyFields(tableName).empty();
    } catch (const std::exception&) {
        return false;
    }
}

bool THLADConnection::CheckIndexes() {
    for (const auto& t : TableNames())
        if (!HasIndex(t)) return false;
    return true;
}

namespace {
constexpr const char* kKeyTables[] = {"clients",
                                      "projects",
                                      "projectprogress",
                                      "userprojects",
                                      "todo",
                                      "history",
                                      "projectitems",
                                      "times",
                                      "notes",
                                      "notecategory",
                                      "invoices",
                                      "quotes",
                                      "invoiceitems",
                                      "quoteitems",
                                      "invoicereminders",
                                      "contacts",
                                      "projectstates",
                                      "taskstates",
                                      "documents",
                                      "reminders",
                                      "users",
                                      "workgroups",
                                      "usergroups",
                                      "userphotos",
                                      "usersettings",
                                      "workgroupusers",
                                      "workgroupprojects",
                                      "usergrouprights",
                                      "userusergroups",
                                      "catalogitems",
                                      "ctilog",
                                      "textphrases",
                                      "rights",
                                      "todocategory",
                                      "todogroups",
                                      "projecttypes",
                                      "clientselection",
                                      "clientcategory",
                                      "clientclientcategory",
                                      "itemcategory",
                                      "itemunits",
                                      "documentfolders",
                                      "documentprojects",
                                      "activities",
                                      "userfields",
                                      "pricetables",
                                      "pricegroups",
                                      "pricegrouprates",
                                      "pricetabledays",
                                      "bookingarchives",
                                      "applog",
                                      "applogapps",
                                      "apploggroups",
                                      "applogusers",
                                      "reportgroups",
                                      "reports",
                                      "reportreportgroups",
                                      "reportworkgroups"};
static_assert(std::size(kKeyTables) == 58);
} // namespace

std::optional<std::vector<std::string>> THLADConnection::CheckMissingIndexes() {
    std::vector<std::string> missing;
    for (const auto& t : TableNames()) {
        const std::string lower = LowerCase(t);
        const bool listed =
            std::any_of(std::begin(kKeyTables), std::end(kKeyTables), [&](const char* name) { return lower == name; });
        if (listed && !HasIndex(t)) missing.push_back(t);
    }
    if (missing.empty()) return std::nullopt;
    return missing;
}

// --- inspection
// -------------------------------------------------------------------------------------------------------
std::string THLADConnection::DatabaseFilename() const {
    switch (GetDatabaseType()) {
    case hldbMSAccess:
    case hldbSQLite:
        return ParamValue("Database");
    case hldbMSSQL:
        return ParamValue("Server") + "\\" + ParamValue("Database");
    default:
        return std::string();
    }
}

std::string THLADConnection::DriverDLLname() const {
    if (!Connected()) return std::string();
    switch (GetDatabaseType()) {
    case hldbMSAccess:
    case hldbMSSQL:
        return LowerCase(ParamValue("ODBCDriver"));
    case hldbMySQL:
    case hldbPostgreSQL:
        return ParamValue("VendorLib");
    default:
        return std::string();
    }
}

std::string THLADConnection::DriverVersion() const {
    // The ODBC driver version is not reported through the database library.
    return std::string();
}

int THLADConnection::MSAccessVersion() const {
    if (HLDBDatabaseType.load() != hldbMSAccess) return 0;
    return 4;
}

std::string THLADConnection::MSAccessVersionString() const {
    switch (MSAccessVersion()) {
    case 4:
        return "Access 2000";
    case 5:
        return "Access 2003";
    case 6:
        return "Access 2007";
    default:
        return std::string();
    }
}

bool THLADConnection::ReadSettings(const std::string& iniFileName, bool pooled) {
    if (adcMain && adcMain != this && !adcMain->ParamsText().empty()) {
        fParams = adcMain->ParamsText();
    } else {
        fParams = dbdetail::ConnectionParamsFromSettings(iniFileName);
        if (pooled && !fParams.empty()) {
            if (fParams.size() >= 2 && fParams.compare(fParams.size() - 2, 2, "\r\n") != 0) fParams += "\r\n";
            fParams += "Pooled=True\r\n";
        }
    }
    fKind = HLDBGetDatabaseTypeFromParams(fParams);
    return !fParams.empty();
}

int THLADConnection::Patchlevel() {
    if (fPatchlevel <= 0) {
        try {
            RereadPatchlevel();
        } catch (...) {
        }
    }
    return fPatchlevel;
}

void THLADConnection::RereadPatchlevel() {
    fPatchlevel =
        HLDBOpenSQLFieldValueNE("select patchlevel from {id system} order by patchlevel desc", "patchlevel", 0, this);
}

bool THLADConnection::ShowEnvironmentReport(bool checkShiftKey) {
    // Servers and tests have no keyboard state: with the Shift test the report is not made.
    if (checkShiftKey) return false;
    THLADConnection* c = adcMain ? adcMain : this;
    const std::string file = CreateTempFileNameWithPrefix(".txt", "HLConnectionReport_", false);
    if (file.empty()) return false;
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << "Connection definition:\r\n" << HLMaskPasswordInConnectionString(c->ParamsText()) << "\r\n";
        out << "Connected: " << (c->Connected() ? "yes" : "no") << "\r\n";
        out << "Server version: " << c->ServerVersion() << "\r\n";
    }
    ShellOpen(file);
    return std::filesystem::exists(file);
}

// --- MS SQL Server ---------------------------------------------------------------------------------------------------
namespace {
constexpr const char* kRoleQuery =
    "SELECT r.name FROM sys.database_role_members AS m INNER JOIN sys.database_principals AS r ON "
    "m.role_principal_id = r.principal_id INNER JOIN sys.database_principals AS u ON u.principal_id = "
    "m.member_principal_id WHERE u.name = (SELECT login_name FROM sys.dm_exec_sessions WHERE session_id = @@SPID)";
constexpr const char* kRoleQueryCI =
    "SELECT r.name FROM sys.database_role_members AS m INNER JOIN sys.database_principals AS r ON "
    "m.role_principal_id = r.principal_id INNER JOIN sys.database_principals AS u ON u.principal_id = "
    "m.member_principal_id WHERE u.name COLLATE Latin1_General_CI_AS = (SELECT login_name COLLATE "
    "Latin1_General_CI_AS FROM sys.dm_exec_sessions WHERE session_id = @@SPID)";

// The role names, or none when both role queries fail.
std::optional<std::vector<std::string>> MSSQLRoles(THLADConnection& c) {
    for (const char* sql : {kRoleQuery, kRoleQueryCI}) {
        try {
            auto q = HLDBOpenSql(&c, sql, false);
            std::vector<std::string> roles;
            for (q->First(); !q->Eof(); q->Next()) roles.push_back(q->FieldByName("name").AsString());
            return roles;
        } catch (const std::exception&) {
        }
    }
    return std::nullopt;
}
} // namespace

std::string THLADConnection::MSSQLGetDBUsername() {
    if (GetDatabaseType() != hldbMSSQL) return std::string();
    return HLDBOpenSQLFieldValueNE("select user_name() as username", "username", std::string(), this);
}

bool THLADConnection::MSSQLIsDBOUser() {
    if (GetDatabaseType() != hldbMSSQL) return true;
    return LowerCase(MSSQLGetDBUsername()) == "dbo";
}

bool THLADConnection::GetMSSQLIsAzure() {
    if (GetDatabaseType() != hldbMSSQL) return false;
    return HLDBOpenSQLFieldValueNE("select ServerProperty('Edition') as edition", "edition", std::string(), this)
               .find("Azure") != std::string::npos;
}

bool THLADConnection::MSSQLIsDBOwner() {
    if (GetDatabaseType() != hldbMSSQL) return true;
    const auto roles = MSSQLRoles(*this);
    if (!roles || roles->empty()) return true;
    return std::find(roles->begin(), roles->end(), "db_owner") != roles->end();
}

std::string THLADConnection::MSSQLGetRolesString() {
    if (GetDatabaseType() != hldbMSSQL) return std::string();
    const auto roles = MSSQLRoles(*this);
    if (!roles) return std::string();
    std::string text;
    for (const auto& r : *roles) text += (text.empty() ? "" : ", ") + r;
    return text;
}

// --- unit operations
// ------------------------------------------------------------------------------------------------------ The support
// address named in the missing-key warning.
constexpr const char* kSupportMail = "support@horalog.example";

bool HLDBCheckPrimaryKeys() {
    if (!adcMain) return true;
    std::optional<std::vector<std::string>> missing;
    try {
        missing = adcMain->CheckMissingIndexes();
    } catch (const std::exception&) {
        return true;
    }
    if (!missing || missing->empty()) return true;
    std::string text = "Die folgenden Tabellen haben keinen Primärschlüssel:\r\n\r\n";
    for (const auto& t : *missing) text += UpperCase(t) + "\r\n";
    text += "\r\nDies kann z.B. durch einen Rechnerabsturz entstehen.\r\n\r\n";
    text += std::string("Bitte spielen Sie eine Datensicherung ein oder kontaktieren unseren Support unter ") +
            kSupportMail;
    HLShowErrorMessage(text, "Problem mit der Datenbankstruktur");
    return false;
}

bool HLDBMySQLVersionAtLeast(const std::string& version, THLADConnection* connection) {
    THLADConnection* c = HLDBConnectionOrMain(connection);
    if (!c) return false;
    std::string server = c->MySQLVersion();
    const auto dash = server.find('-');
    if (dash != std::string::npos) server.resize(dash);
    return VersionIsNewerOrEqual(server, version, true, false);
}

std::string HLDBMySQLSqlMode(THLADConnection* connection) {
    THLADConnection* c = HLDBConnectionOrMain(connection);
    if (!c || c->GetDatabaseType() != hldbMySQL) return std::string();
    try {
        return HLDBOpenSQLFieldValueNE("select @@sql_mode as sql_mode", "sql_mode", std::string(), c);
    } catch (const std::exception&) {
        return std::string();
    }
}

bool HLDBMySQLOnlyFullGroupBy(THLADConnection* connection) {
    return HLDBMySQLSqlMode(connection).find("ONLY_FULL_GROUP_BY") != std::string::npos;
}

} // namespace hl
