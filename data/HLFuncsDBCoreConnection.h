#pragma once
// The program's database connection THLADConnection, the global connection adcMain, pooled connection
// definitions for request threads, and the recognition of a lost network connection by its error text.
//
// A connection is described by its parameter text: lines Name=Value ended by CR LF ("DriverID=SQLite\r\n
// Database=/path/db.sqlite\r\n..."). The "DriverID" line chooses the kind (SQLite, PG, MySQL, FB, MSSQL,
// MSSQLODBC, MSAcc). A connection is used by one thread at a time; adcMain belongs to the main thread.
#include "core/HLException.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreTypes.h"
#include "data/HLFuncsDBKind.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace hl {

// The channel of the notice that the system settings changed (THLADConnection::NoticeSettingsChanged).
inline constexpr const char* kHLDBSettingsChannel = "hl_settings";

class THLADConnection;
class THLADQuery;

// A failure reported by the database engine: the engine's text and the SQL text that it ran.
class EHLDBEngineError : public Exception {
public:
    EHLDBEngineError(const std::string& text, std::string sql) : Exception(text), fSQL(std::move(sql)) {}
    const std::string& SQL() const { return fSQL; }

private:
    std::string fSQL;
};

// --- the network-error phrases ---------------------------------------------------------------------------
enum class THLDBNetworkErrorUse { Opening, Executing };
// True when the failure text contains (exact, case-sensitive) one of the phrases that mark a lost connection
// for opening a query or for executing a statement.
bool HLDBIsNetworkError(const std::string& failureText, THLDBNetworkErrorUse use);

// --- the reconnect dialog ----------------------------------------------------------------------------
// The reconnect dialog of the desktop program (installed by the desktop; none in servers and tests). It gets
// the failure text (or the status text), the connection (may be null) and whether it reconnects the
// connection itself; true when the connection is back. The core calls it only on the main thread; without an
// installed handler, and on every other thread, the failure is raised.
struct THLDBReconnectRequest {
    std::string Text;  // the failure text, or "Verbindung unterbrochen" from the lost handler
    std::string Title; // "Datenbankverbindung unterbrochen"
    THLADConnection* Connection = nullptr;
    std::string ServerIP; // the connection's ReconnectServerIP
    void* ParentForm = nullptr;
    bool Reconnect = false; // the dialog reconnects the given connection itself
};
using THLDBReconnectHandler = std::function<bool(const THLDBReconnectRequest&)>;
void HLDBSetReconnectHandler(THLDBReconnectHandler handler);
// True on the thread that started the program (the thread that initialised this unit).
bool HLDBIsMainThread();
// Marks the calling thread as the program's main thread (the desktop's start-up calls it; tests may too).
void HLDBSetMainThread();

// --- hooks of the layers above -------------------------------------------------------------------------
// The schema-rights test run after connecting (CheckDDLRights with the table test only and the wait cursor);
// the schema layer installs it. Without it HasCreateRightsTable stays false.
using THLDBCheckDDLRightsHook = std::function<bool(THLADConnection&)>;
void HLDBSetCheckDDLRightsHook(THLDBCheckDDLRightsHook hook);
// The parameter text of the program's configuration (HLDBGetConnectionParams of the settings file with the
// accept-empty flag); the layer that chooses the configuration installs it. Without it ReadSettings finds none.
using THLDBConnectionParamsHook = std::function<std::string(const std::string& iniFileName)>;
void HLDBSetConnectionParamsHook(THLDBConnectionParamsHook hook);
// What the program reads each time its global connection (adcMain) has connected: the settings and caches of its
// start-up step, which installs it. A failure it raises is logged; the connection stays open.
using THLDBMainConnectedHook = std::function<void(THLADConnection&)>;
void HLDBSetMainConnectedHook(THLDBMainConnectedHook hook);

// --- the connection --------------------------------------------------------------------------------------
class THLADConnection {
public:
    // Create: keep-connection on, automatic reconnect off, no login prompt, CurrentDBConfigId -1.
    THLADConnection();
    virtual ~THLADConnection();
    THLADConnection(const THLADConnection&) = delete;
    THLADConnection& operator=(const THLADConnection&) = delete;

    // --- the parameter text and the definition ---------------------------------------------------------
    std::string ParamsText() const { return fParams; }
    void SetParamsText(const std::string& text);
    std::string ParamValue(const std::string& name) const { return HLDBParamsValue(fParams, name); }
    void SetParamValue(const std::string& name, const std::string& value);
    // A pooled definition's name (HLDBAddPooledConnectionDef); when set, opening borrows a session of that
    // definition's pool and closing gives it back. Its parameter text replaces ParamsText on opening.
    std::string ConnectionDefName;
    std::string DriverName; // the driver identifier set by HLDBConnect ("DriverID" of the text)
    std::string Name;       // the component name ("adcMain" for the global connection)

    // --- options -------------------------------------------------------------------------------------
    bool LoginPrompt = false;
    bool KeepConnection = true;
    bool AutoReconnect = false;

    // --- opening and closing -------------------------------------------------------------------------
    // Opens the connection with its parameter text (runs InitializeEvents and the after-connect handler).
    // Raises hl::Exception with the engine's text on failure.
    void Open();
    void Close();
    bool Connected() const;
    void SetConnected(bool connected) { connected ? Open() : Close(); }
    // Pings the server (reconnecting when it can, outside a transaction); a ping that raises counts as true.
    bool CheckConnection();

    // --- transactions --------------------------------------------------------------------------------
    // A StartTransaction inside a running transaction sets a savepoint; its Commit releases the savepoint and
    // its Rollback goes back to it. The outermost Commit or Rollback ends the transaction.
    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const { return fTransactionDepth > 0; }
    int TransactionDepth() const { return fTransactionDepth; }
    // On PostgreSQL, with this on, every statement inside a transaction runs within a savepoint of its own: a
    // failing statement raises as always but leaves the transaction usable for the next one (a schema step that
    // runs many statements, some of which may fail, in one transaction). Other kinds ignore it.
    void SetStatementSavepoints(bool on) { fStatementSavepoints = on; }
    bool StatementSavepoints() const {
        return fStatementSavepoints && fKind == hldbPostgreSQL && fTransactionDepth > 0;
    }

    // --- the context of the acting user --------------------------------------------------------------
    // The acting user's number (GUID text) of the request or program this connection works for: the value of
    // the macro ":hluser_nr". Empty while nobody is logged in (the macro then gives the all-ones identifier).
    std::string HLUserNr;
    // SQL texts run unchanged: no macros, escapes or ":name" parameters are expanded (the command handlers'
    // connections). Only the Firebird 3 identifier mapping still applies.
    bool RawSQL = false;

    // --- fields of the program ------------------------------------------------------------------------
    bool ConnectionLost = false;
    bool FirstConnect = true;
    void* ReconnectParentForm = nullptr;
    std::string ReconnectServerIP;
    int CurrentDBConfigId = -1;
    bool HasCreateRightsTable = false;
    bool MySQLSqlModeONLY_FULL_GROUP_BY = false;
    bool MSSQLIsAzure = false;

    bool ReadSettingsFromIni() const { return fReadSettingsFromIni; }
    void SetReadSettingsFromIni(bool value) { fReadSettingsFromIni = value; }
    bool ShowEnvironmentReportWhenConnecting() const { return fShowEnvironmentReportWhenConnecting; }
    void SetShowEnvironmentReportWhenConnecting(bool value) { fShowEnvironmentReportWhenConnecting = value; }
    bool CheckCreateRightsAfterConnect() const { return fCheckCreateRightsAfterConnect; }
    void SetCheckCreateRightsAfterConnect(bool value) { fCheckCreateRightsAfterConnect = value; }
    bool ReconnectActive() const { return fReconnectActive; }
    void SetReconnectActive(bool value) { fReconnectActive = value; }
    std::string MySQLVersion() const { return fMySQLVersion; }

    // --- inspection ----------------------------------------------------------------------------------
    // The kind of the parameter text, read when the text is set.
    THLDBKind GetDatabaseType() const { return fKind; }
    std::string GetDriverID() const { return ParamValue("DriverID"); }
    std::string Username() const { return ParamValue("User_Name"); }
    void SetUsername(const std::string& value) { SetParamValue("User_Name", value); }
    std::string Password() const { return ParamValue("Password"); }
    void SetPassword(const std::string& value) { SetParamValue("Password", value); }
    std::string GetUsername() const { return Username(); }
    std::string GetPassword() const { return Password(); }
    std::string DatabaseFilename() const;
    std::string GetDatabaseFilename() const { return DatabaseFilename(); }
    std::string DriverDLLname() const;
    std::string DriverVersion() const;
    int MSAccessVersion() const;
    std::string MSAccessVersionString() const;
    // Firebird: the server's major version, read when connecting (0 for other kinds or before connecting).
    // Identifiers longer than 31 characters are mapped to their short forms on version 3 and below.
    int FirebirdMajorVersion() const { return fFirebirdMajorVersion; }
    // The server's version text as read when connecting (empty for SQLite).
    std::string ServerVersion() const { return fServerVersion; }

    void InitializeEvents();
    // Copies adcMain's parameter text when adcMain has one; else the configuration of the settings file (and
    // with Pooled the line "Pooled=True"). True when the parameter text is not empty.
    bool ReadSettings(const std::string& iniFileName, bool pooled);
    int Patchlevel();
    void RereadPatchlevel();
    bool ShowEnvironmentReport(bool checkShiftKey);

    // --- keys and columns -----------------------------------------------------------------------------
    // True when "select <column> from <table> where 1 = 0" opens (names lower-cased; the table in the escape
    // form except on PostgreSQL). Runs as a probe: a surrounding transaction survives a failure.
    bool FieldExists(const std::string& tableName, const std::string& fieldName);
    // Runs a statement that may fail and reports whether it ran; on PostgreSQL inside a transaction it runs
    // within a savepoint so that the transaction survives the failure. Without result rows when asRows is false.
    bool Probe(const std::string& sql, bool returnsRows = true);
    // The primary-key columns of a table as the database catalogue lists them (empty when none).
    std::vector<std::string> PrimaryKeyFields(const std::string& tableName);
    // The user's own tables.
    std::vector<std::string> TableNames();
    bool HasIndex(const std::string& tableName);
    bool CheckIndexes();
    // The listed tables of the program that have no primary key; none (std::nullopt) when every one has one.
    std::optional<std::vector<std::string>> CheckMissingIndexes();

    // --- MS SQL Server ---------------------------------------------------------------------------------
    std::string MSSQLGetDBUsername();
    bool MSSQLIsDBOUser();
    bool GetMSSQLIsAzure();
    bool MSSQLIsDBOwner();
    std::string MSSQLGetRolesString();

    // --- running statements (the SQL helpers and THLADQuery use these) --------------------------------
    // Runs a statement without result rows. The text has passed the macro replacement already; the
    // kind's identifier mapping is applied here. Returns the affected row count. Raises EHLDBEngineError.
    std::int64_t ExecuteDirect(const std::string& sql, const THLDBParams& params = THLDBParams());

    // --- the notice that the system settings changed (PostgreSQL; the other engines have none) ----------------
    // Sends it with the running transaction (at its commit), or at once outside one.
    void NoticeSettingsChanged();
    // True when it reached this connection's session since the last call, read without a statement; the first call
    // of a session makes it listen and counts as a notice. False when not connected and on the other engines.
    bool SettingsNoticed();

    // Statements from outside the program run between these two (THLDBOutsideStatementScope): the engine's
    // guards against reaching other files and its time limit. Opens the connection when needed.
    void BeginOutsideStatement(int seconds);
    void EndOutsideStatement();

    // --- internal ---------------------------------------------------------------------------------------
    struct TImpl;
    TImpl& Impl() const { return *fImpl; }

private:
    void AfterConnect();
    void MarkLostAndClose();

    std::string fParams;
    THLDBKind fKind = hldbUnknown;
    bool fReadSettingsFromIni = false;
    bool fShowEnvironmentReportWhenConnecting = false;
    int fPatchlevel = 0;
    bool fCheckCreateRightsAfterConnect = true;
    std::string fMySQLVersion;
    bool fReconnectActive = false;
    int fTransactionDepth = 0;
    bool fStatementSavepoints = false;
    int fFirebirdMajorVersion = 0;
    std::string fServerVersion;
    std::unique_ptr<TImpl> fImpl;
};

// --- the global connection and the process-wide connection state ------------------------------------------
// The program's global connection, created unconnected when the program starts ("adcMain", keep-connection on,
// automatic reconnect off) and freed when it ends. Main thread only.
extern THLADConnection* adcMain;
// The kind of the global connection's parameter text; read by the literal and escape helpers.
extern std::atomic<THLDBKind> HLDBDatabaseType;
extern std::string HLDBPooledDefName;
// The pooled definition's name that the REST server uses.
inline constexpr const char* HLDBServerPooledDefName = "ZodaZuravi_Pooled";

// --- pooled connection definitions ---------------------------------------------------------------------
// Adds (or replaces) a connection definition with a pool of physical sessions: a THLADConnection whose
// ConnectionDefName is the name borrows a session when it opens and gives it back when it closes; sessions
// stay open in the pool (an SQLite file is not opened and its schema not read again per request). Thread-safe.
// maxSessions 0 means 50. A request waits for a free session at most waitSeconds, then raises.
void HLDBAddPooledConnectionDef(const std::string& name, const std::string& paramsText, int maxSessions = 0,
                                int waitSeconds = 30);
// Closes the idle sessions of a definition and removes it (sessions in use are closed when given back).
void HLDBRemovePooledConnectionDef(const std::string& name);
bool HLDBHasPooledConnectionDef(const std::string& name);
std::string HLDBPooledConnectionDefParams(const std::string& name);
// True when the definition exists and has exactly that parameter text.
bool HLDBPooledConnectionDefParamsAre(const std::string& name, std::string_view paramsText);
// Open sessions of a definition (idle and in use); for tests and the status view.
int HLDBPooledSessionCount(const std::string& name);

// --- unit operations -------------------------------------------------------------------------------------
bool HLDBCheckPrimaryKeys();
bool HLDBMySQLVersionAtLeast(const std::string& version, THLADConnection* connection = nullptr);
std::string HLDBMySQLSqlMode(THLADConnection* connection);
bool HLDBMySQLOnlyFullGroupBy(THLADConnection* connection);
// The connection given, else adcMain (may be null).
inline THLADConnection* HLDBConnectionOrMain(THLADConnection* connection) {
    return connection ? connection : adcMain;
}

} // namespace hl
