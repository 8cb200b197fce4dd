/*
 * Creates database connections owned by their caller, runs SQL on them and compacts SQLite files.
 * NewHandlerConnection sets the flags, the create functions choose where the parameters come from,
 * and OpenHandlerConnection connects or raises. The two SQL helpers use a connection passed in or
 * make one that lives as long as the query or the call. gHandlerSessionsMutex guards the one
 * definition shared by connections made from a parameter text.
 */
#include "data/HLFuncsDBCoreHandler.h"

#include "core/HLFuncsLogin.h"
#include "core/HLRunTime.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreInteraction.h"
#include "data/HLFuncsDBCoreStartup.h"

#include <sqlite3.h>

#include <mutex>

namespace hl {
namespace {

// A query that owns its connection and frees it after itself.
class TConnectionOwningQuery : public THLADQuery {
public:
    // The base class is initialised before fOwned, so connection.get() is read while the argument
    // still holds the pointer.
    explicit TConnectionOwningQuery(std::unique_ptr<THLADConnection> connection)
        : THLADQuery(connection.get()), fOwned(std::move(connection)) {}
    // fOwned is destroyed before the base destructor runs; closing and detaching here keeps the
    // base from reaching a freed connection.
    ~TConnectionOwningQuery() override {
        Close();
        SetConnection(nullptr);
    }

private:
    std::unique_ptr<THLADConnection> fOwned;
};

// The definition whose sessions the handler connections of one parameter text share. Its size is not the
// limit of concurrent requests (the transport's connection limit is): a request never waits for a session that
// another request holds, as it would not without sharing.
constexpr int kHandlerSessionsMax = 100000;
std::mutex gHandlerSessionsMutex;

// Check and registration share one lock, so threads with the same text do not both register it.
// For calls with texts A, A, B the first registers A, the second leaves the definition as it is,
// and the third registers B under the same name.
std::string HandlerSessionsFor(std::string_view params) {
    std::lock_guard<std::mutex> lock(gHandlerSessionsMutex);
    if (!HLDBPooledConnectionDefParamsAre(HLDBHandlerSessionsDefName, params))
        HLDBAddPooledConnectionDef(HLDBHandlerSessionsDefName, std::string(params), kHandlerSessionsMax);
    return HLDBHandlerSessionsDefName;
}

} // namespace

void HLDBCloseHandlerSessions() {
    std::lock_guard<std::mutex> lock(gHandlerSessionsMutex);
    HLDBRemovePooledConnectionDef(HLDBHandlerSessionsDefName);
}

namespace {

// Opens the prepared handler connection: a connection that cannot connect is freed and the failure raised, shown
// first when asked.
std::unique_ptr<THLADConnection> OpenHandlerConnection(std::unique_ptr<THLADConnection> connection, bool showError,
                                                       std::string_view params = std::string_view()) {
    connection->SetCheckCreateRightsAfterConnect(false);
    try {
        connection->Open();
    } catch (const std::exception& e) {
        // An exception alone is not a failure: if the connection stands in spite of it, the caller
        // gets the connection and the exception ends here.
        if (connection->Connected()) return connection;
        // Built before the reset below, because ParamsText is read from the connection.
        const std::string masked =
            HLMaskPasswordInConnectionString(params.empty() ? connection->ParamsText() : std::string(params));
        connection.reset();
        if (showError)
            HLShowInfoMessage(Format("Meldung \"%s\"\r\n\r\nVerbindungsdaten:\r\n%s", e.what(), masked),
                              "Datenbankverbindung", std::string(), "icoDBConnect");
        throw;
    }
    return connection;
}

std::unique_ptr<THLADConnection> NewHandlerConnection(bool noMacros) {
    auto connection = std::make_unique<THLADConnection>();
    connection->LoginPrompt = false;
    connection->RawSQL = noMacros;
    return connection;
}

} // namespace

std::unique_ptr<THLADConnection> HLDBCreateConnection(bool showError, const std::string& iniFileName, int configNumber,
                                                      bool noMacros) {
    std::unique_ptr<THLADConnection> connection = NewHandlerConnection(noMacros);
    // With a pooled definition set, iniFileName and configNumber have no effect.
    if (!HLDBPooledDefName.empty()) {
        connection->ConnectionDefName = HLDBPooledDefName;
    } else {
        // Silent and accepting an empty result: a handler never opens a dialog.
        connection->SetParamsText(
            HLDBGetConnectionParams(iniFileName, false, false, false, true, true, false, configNumber));
    }
    return OpenHandlerConnection(std::move(connection), showError);
}

std::unique_ptr<THLADConnection> HLDBCreateConnectionFor(std::string_view params, bool showError, bool noMacros) {
    if (params.empty()) return HLDBCreateConnection(showError, std::string(), -1, noMacros);
    std::unique_ptr<THLADConnection> connection = NewHandlerConnection(noMacros);
    // The pooled definition wins over params, which is then not passed on, so a failure message
    // shows the connection's own text.
    if (!HLDBPooledDefName.empty()) {
        connection->ConnectionDefName = HLDBPooledDefName;
        return OpenHandlerConnection(std::move(connection), showError);
    }
    // Opening takes the parameter text from the shared sessions' definition.
    connection->ConnectionDefName = HandlerSessionsFor(params);
    return OpenHandlerConnection(std::move(connection), showError, params);
}

THLDBQueryPtr HLDBOpenSqlNewConnection(const std::string& sql, bool showError, THLADConnection* connection) {
    THLDBQueryPtr query;
    try {
        if (connection) {
            query = std::make_unique<THLADQuery>(connection);
        } else {
            // showError is false here so that a failed connect is shown once, by the catch block
            // below.
            query = std::make_unique<TConnectionOwningQuery>(HLDBCreateConnection(false, std::string(), -1, false));
        }
        HLDBOpenDataset(query.get(), sql, 0, 0);
    } catch (const std::exception& e) {
        // query is still null when making the connection failed, hence the first test.
        if (query && query->Connection() && query->Connection()->Connected()) return query;
        query.reset();
        if (showError) HLShowErrorMessage(e.what(), "Datenbankfehler");
        throw;
    }
    return query;
}

bool HLDBExecSqlNewConnection(const std::string& sql, bool showError, THLDBLogList* log, THLADConnection* connection) {
    std::unique_ptr<THLADConnection> own;
    if (!connection) {
        // own outlives the HLDBExecSql call and frees the connection on return or exception; a
        // connection passed in stays with its caller.
        own = HLDBCreateConnection(false, std::string(), -1, false);
        connection = own.get();
    }
    return HLDBExecSql(sql, showError, log, connection);
}

bool CompactSQLiteDatabase(THLDialogOwner owner, const std::string& fileName) {
    THLDBWaitCursor wait;
    sqlite3* db = nullptr;
    try {
        const int opened = sqlite3_open_v2(fileName.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        // SQLite usually hands back a handle even when opening fails, and its message is the more
        // detailed one; without a handle only the code can be translated.
        if (opened != SQLITE_OK)
            throw Exception(Format("%s: \"%s\"", db ? sqlite3_errmsg(db) : sqlite3_errstr(opened), fileName));
        sqlite3_busy_timeout(db, 5000);
        char* message = nullptr;
        if (sqlite3_exec(db, "VACUUM", nullptr, nullptr, &message) != SQLITE_OK) {
            // The text is copied first, since sqlite3_free releases the buffer it came from.
            const std::string text = message ? message : sqlite3_errmsg(db);
            sqlite3_free(message);
            throw Exception(text);
        }
        sqlite3_close(db);
        return true;
    } catch (const std::exception& e) {
        // A handle from a failed open must be closed too, and sqlite3_close ignores null. The
        // exception already holds its own copy of the message.
        sqlite3_close(db);
        wait.End();
        HLShowErrorMessageOnForm(owner, e.what());
        return false;
    }
}

} // namespace hl
