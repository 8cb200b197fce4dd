// Creating new SQLite and Firebird databases and raising them to the program's patch level.
#include "data/schema/HLDBCreateDatabase.h"

#include "core/HLException.h"
#include "core/HLFuncsLog.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsNet.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreInteraction.h"
#include "data/HLFuncsDBCoreStartup.h"
#include "data/schema/HLDBOpenFixups.h"
#include "data/schema/HLDBPatchlevel.h"

#include <fcntl.h>
#include <ibase.h>
#include <unistd.h>

#include <dlfcn.h>

#include <filesystem>
#include <memory>

namespace hl {

namespace {

// The folder of the file, created with every missing parent when it does not exist (a failure is ignored: the
// connection then reports it).
void EnsureFolderOf(const std::string& fileName) {
    const std::filesystem::path folder = std::filesystem::path(fileName).parent_path();
    if (folder.empty() || NetDirectoryExists(folder.string(), 2000)) return;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
}

// Connects a new connection with the text and raises the database; the result of the engine. A failed connection
// is shown once the run's wait cursor is gone. A raised database gets the fix-ups at open as well (a failed one is
// logged; the server tries again when it opens the database).
bool ConnectAndRaise(THLDialogOwner owner, const std::string& params, THLDBWaitCursor& wait) {
    auto connection = std::make_unique<THLADConnection>();
    std::string failure;
    if (!HLDBConnectKeepingFailure(params, connection.get(), failure)) {
        wait.End();
        if (!failure.empty()) HLDBShowConnectFailure(failure);
        return false;
    }
    const bool result = HLDBApplyPatchLevels(connection.get(), nullptr, true, owner, false, false);
    if (result) {
        THLDBLogList errors;
        if (!HLDBApplyOpenFixups(*connection, errors))
            for (const std::string& error : errors) HLWriteLogLine(error);
    }
    connection->Close();
    return result;
}

// --- the Firebird client library -----------------------------------------------------------------------------------
// Loaded at run time: the database core reaches Firebird through its own backend, and only the creation of a
// database file needs the client library's own calls.
struct TFbClient {
    decltype(&isc_create_database) Create = nullptr;
    decltype(&isc_attach_database) Attach = nullptr;
    decltype(&isc_detach_database) Detach = nullptr;
    decltype(&fb_interpret) Interpret = nullptr;
    bool Loaded() const { return Create && Attach && Detach && Interpret; }
};

const TFbClient& FbClient() {
    static const TFbClient client = [] {
        TFbClient c;
        void* library = dlopen("libfbclient.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!library) library = dlopen("libfbclient.so", RTLD_NOW | RTLD_LOCAL);
        if (!library) return c;
        c.Create = reinterpret_cast<decltype(&isc_create_database)>(dlsym(library, "isc_create_database"));
        c.Attach = reinterpret_cast<decltype(&isc_attach_database)>(dlsym(library, "isc_attach_database"));
        c.Detach = reinterpret_cast<decltype(&isc_detach_database)>(dlsym(library, "isc_detach_database"));
        c.Interpret = reinterpret_cast<decltype(&fb_interpret)>(dlsym(library, "fb_interpret"));
        return c;
    }();
    return client;
}

std::string StatusText(const TFbClient& client, const ISC_STATUS* status) {
    std::string text;
    char buffer[512];
    const ISC_STATUS* p = status;
    while (client.Interpret(buffer, sizeof buffer, &p) > 0) {
        if (!text.empty()) text += "\n";
        text += buffer;
    }
    return text;
}

// A database parameter block item (string value, at most 255 bytes).
void AddItem(std::string& dpb, char item, const std::string& value) {
    if (value.size() > 255) throw Exception("Der Wert ist für die Firebird-Anmeldung zu lang.");
    dpb += item;
    dpb += static_cast<char>(value.size());
    dpb += value;
}

} // namespace

bool HLDBFirebirdCreateDatabaseFile(const std::string& server, int port, const std::string& databaseFile,
                                    const std::string& user, const std::string& password) {
    const TFbClient& client = FbClient();
    if (!client.Loaded()) throw Exception("Die Firebird-Clientbibliothek (libfbclient) ist nicht verfügbar.");
    std::string target = databaseFile;
    if (!server.empty()) target = server + (port > 0 && port != 3050 ? "/" + IntToStr(port) : "") + ":" + databaseFile;
    if (target.size() > 32000) throw Exception("Der Datenbankname ist zu lang.");
    std::string dpb(1, static_cast<char>(isc_dpb_version1));
    AddItem(dpb, isc_dpb_user_name, user);
    AddItem(dpb, isc_dpb_password, password);
    AddItem(dpb, isc_dpb_lc_ctype, "UTF8");
    ISC_STATUS_ARRAY status{};
    isc_db_handle handle = 0;
    // an existing database is opened, not created
    if (client.Attach(status, static_cast<short>(target.size()), target.c_str(), &handle,
                      static_cast<short>(dpb.size()), dpb.c_str()) == 0) {
        client.Detach(status, &handle);
        return true;
    }
    std::string create = dpb;
    AddItem(create, isc_dpb_set_db_charset, "UTF8");
    create += static_cast<char>(isc_dpb_sql_dialect);
    create += static_cast<char>(4);
    create.append("\x03\x00\x00\x00", 4);
    ISC_STATUS_ARRAY createStatus{};
    handle = 0;
    if (client.Create(createStatus, static_cast<short>(target.size()), target.c_str(), &handle,
                      static_cast<short>(create.size()), create.c_str(), 0) != 0)
        throw Exception(StatusText(client, createStatus));
    client.Detach(createStatus, &handle);
    return true;
}

bool CreateSQLiteDatabase(THLDialogOwner owner, const std::string& fileName, const std::string& user,
                          const std::string& password) {
    // The wait cursor shows over the whole run: raising a new database takes a while.
    THLDBWaitCursor wait;
    try {
        std::string file = fileName;
        EnsureFolderOf(file);
        // The new file is for the owner only (SQLite gives its journal files the same mode).
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) ::close(fd);
        const std::string params = HLDBParamsSQLite(file, user, password, std::string(), true);
        if (params.empty()) return false;
        return ConnectAndRaise(owner, params, wait);
    } catch (const std::exception& e) {
        wait.End();
        HLShowErrorMessageOnForm(owner, e.what());
        return false;
    }
}

bool CreateFirebirdDatabase(THLDialogOwner owner, const std::string& server, const std::string& databaseFile,
                            const std::string& user, const std::string& password, bool sqlLogin, int port) {
    THLDBWaitCursor wait;
    try {
        EnsureFolderOf(databaseFile);
        const std::string params =
            HLDBParamsFirebird(server, databaseFile, user, password, sqlLogin, port, std::string(), false, true);
        // the open mode "OpenOrCreate": the database exists when the connection opens
        HLDBFirebirdCreateDatabaseFile(server, port, databaseFile, user, password);
        return ConnectAndRaise(owner, params, wait);
    } catch (const std::exception& e) {
        wait.End();
        HLShowErrorMessageOnForm(owner, e.what());
        return false;
    }
}

} // namespace hl

namespace hl {

namespace {

std::string QuotedName(const std::string& name, char quote) {
    std::string out(1, quote);
    for (const char ch : name) {
        out += ch;
        if (ch == quote) out += quote;
    }
    return out + quote;
}

} // namespace

std::string HLDBCreateServerDatabaseSQL(THLDBKind kind, const std::string& databaseName) {
    if (kind == hldbMySQL)
        return "CREATE DATABASE " + QuotedName(databaseName, '`') +
               " DEFAULT CHARSET=`utf8mb3` COLLATE=`utf8_general_ci`";
    if (kind == hldbPostgreSQL) return "CREATE DATABASE " + QuotedName(databaseName, '"') + " ENCODING='UTF8'";
    return std::string();
}

std::string HLDBDropServerDatabaseSQL(THLDBKind kind, const std::string& databaseName) {
    if (kind == hldbMySQL) return "DROP DATABASE " + QuotedName(databaseName, '`');
    if (kind == hldbPostgreSQL) return "DROP DATABASE " + QuotedName(databaseName, '"');
    return std::string();
}

} // namespace hl
