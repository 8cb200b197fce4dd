/*
 * Checks the client driver of the main connection, reads and changes server settings of MySQL, and
 * lists the databases of a server before the program is connected to one. For a list, a parameter
 * text is built per database kind, a temporary connection is opened with it and the catalog names
 * are read and filtered. The list functions clear the caller's list first and report a failed
 * connection in a dialog instead of raising it. The driver check works on the shared adcMain and
 * can end the application.
 */
#include "data/HLFuncsDBCoreServers.h"

#include "core/HLFuncsIni.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsShell.h"
#include "core/qdFuncsSystem.h"
#include "core/qdFuncsText.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreInteraction.h"
#include "data/HLFuncsDBCoreSQL.h"

#include <cctype>

namespace hl {
namespace {

void ShowFailure(const std::string& text) {
    HLDBInteraction()->BringApplicationToFront();
    HLShowErrorMessage(text);
}

// Takes the text by value and returns it with one more entry, so the builders below can chain
// their calls without touching the caller's string.
std::string Line(std::string params, const char* name, const std::string& value) {
    HLDBParamsSetValue(params, name, value);
    return params;
}

// Opens a temporary connection with the text and adds its catalog names but the excluded ones (lower case).
void ListCatalogs(std::vector<std::string>& list, const std::string& params,
                  std::initializer_list<const char*> excluded) {
    // The list is cleared before connecting, and the names are read completely before the first
    // one is added. A failed connection or query therefore leaves an empty list, not a partial
    // one.
    THLDBWaitCursor wait;
    list.clear();
    try {
        // Declared inside the try block, so the temporary connection is already gone when the
        // handler shows its message.
        THLADConnection connection;
        connection.LoginPrompt = false;
        connection.SetCheckCreateRightsAfterConnect(false);
        connection.SetParamsText(params);
        connection.Open();
        for (const std::string& name : HLDBCatalogNames(connection)) {
            if (name.empty()) continue;
            bool skip = false;
            for (const char* x : excluded) skip = skip || LowerCase(name) == x;
            if (!skip) list.push_back(name);
        }
    } catch (const std::exception& e) {
        ShowFailure(e.what());
    }
}

const char* const kMySQLCaption = "MySQL-Server Passworteinstellung";

} // namespace

// --- MS SQL Server driver ----------------------------------------------------------------------------------

std::int64_t HLDBMSSQLVersionNumber(const std::string& versionText) {
    for (std::size_t i = 0; i < versionText.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(versionText[i]))) continue;
        std::int64_t parts[4] = {0, 0, 0, 0};
        int count = 0;
        std::size_t j = i;
        while (count < 4 && j < versionText.size() && std::isdigit(static_cast<unsigned char>(versionText[j]))) {
            std::int64_t v = 0;
            // The limit stops a part at seven digits, which keeps the packed result well inside 64
            // bits however long the digit run is.
            while (j < versionText.size() && std::isdigit(static_cast<unsigned char>(versionText[j])) && v < 1000000)
                v = v * 10 + (versionText[j++] - '0');
            parts[count++] = v;
            // A dot is only stepped over when a digit follows, so a full stop after a number does
            // not count as the start of another part.
            if (j + 1 < versionText.size() && versionText[j] == '.' &&
                std::isdigit(static_cast<unsigned char>(versionText[j + 1])))
                ++j;
            else
                break;
        }
        if (count >= 2) return parts[0] * 100000000 + parts[1] * 1000000 + parts[2] * 100 + parts[3];
        // Goes on behind the single number; its digits must not be looked at again as the start of
        // a shorter one.
        i = j;
    }
    return 0;
}

// Decides by the file name alone, in lower case, so neither the folder nor the spelling matters. A
// driver manager name holds no slash and is compared as a whole.
bool HLDBMSSQLDriverAccepted(const std::string& driverLibrary, std::int64_t serverVersionNumber) {
    // The file name of a path of either kind (the layer may report a Windows path).
    const std::size_t slash = driverLibrary.find_last_of("/\\");
    const std::string name = LowerCase(slash == std::string::npos ? driverLibrary : driverLibrary.substr(slash + 1));
    if (name.empty()) return false;
    if (MatchesWildcard(name, "msodbcsql??.dll") || name == "sqlncli11.dll" || name == "sqlncli10.dll" ||
        name == "sqlncli.dll")
        return true;
    if (name == "sqlsrv32.dll") return serverVersionNumber > 0 && serverVersionNumber <= 800990000;
    // Linux: the driver libraries, and the driver names of the ODBC driver manager's list.
    return MatchesWildcard(name, "libmsodbcsql-??.*") || MatchesWildcard(name, "libtdsodbc.so*") ||
           MatchesWildcard(name, "odbc driver ?? for sql server") || name == "freetds";
}

// True means the caller may go on. Without a main connection, for another database kind or with
// the nodrivercheck switch there is nothing to check, and the result is true without a dialog.
bool HLDBCheckMSSQLDriver(THLDialogOwner owner) {
    if (!adcMain || adcMain->GetDatabaseType() != hldbMSSQL || HasProgramSwitch("nodrivercheck")) return true;
    const std::string driver = LowerCase(adcMain->DriverDLLname());
    if (HLDBMSSQLDriverAccepted(driver, HLDBMSSQLVersionNumber(adcMain->ServerVersion()))) return true;
    const int answer = HLShowButtonsDialog(
        Format("Sie haben eine fehlende/veraltete Version der Microsoft SQL-Server Datenbanktreiber auf Ihrem "
               "System.\r\n\r\nBenötigter Treiber: sqlncli.dll/sqlncli10.dll/sqlncli11.dll/msodbcsqlxx.dll\r\n\r\n"
               "Ihre Treiberversion: %s\r\n\r\nWas wollen Sie tun?",
               driver),
        "Fehlender/veralteter Datenbanktreiber", "icoDBPatch",
        {"Treiber herunterladen (32bit)", "Treiber herunterladen (64bit)", "Trotzdem fortfahren (nicht empfohlen)",
         "Beenden"},
        0, std::string(), 0, false, std::string(), owner);
    // The answers are the positions of the buttons in the list above, counted from 0. Whoever
    // reorders the buttons must change the numbers here too.
    bool result = false;
    if (answer == 2) {
        result = true;
    } else if (answer == 3) {
        HLDBInteraction()->TerminateApplication();
    } else {
        if (answer == 0) ShellOpen(HLDBMSSQLDriverURL32);
        if (answer == 1) ShellOpen(HLDBMSSQLDriverURL64);
        HLShowInfoMessageOnForm(
            owner,
            Format("Bitte starten Sie nach dem Herunterladen das Installationsprogramm für die Datenbanktreiber "
                   "(%s)\r\n\r\nWICHTIG: Für eine korrekte Installation der Treiber sind Adminrechte erforderlich."
                   "\r\n\r\nNach Abschluss der Treiberinstallation muss das Programm neu gestartet werden.",
                   "sqlncli.msi"),
            std::string(), std::string(), "icoInfo");
        HLDBInteraction()->TerminateApplication();
    }
    adcMain->Close();
    return result;
}

// --- MySQL/MariaDB -----------------------------------------------------------------------------------------

std::string HLDBMySQLVersionTextOf(const std::string& reported, bool full) {
    // The inner replacement must run first: "a\n\tb\n" becomes "a;b". If the line feeds were
    // removed first, the tab would stay and no ";" would be set.
    std::string text = StringReplaceAll(StringReplaceAll(reported, "\n\t", ";"), "\n", "");
    if (!full) {
        // The short form ends before the first hyphen: "5.1.2-log" gives "5.1.2".
        const std::size_t hyphen = text.find('-');
        if (hyphen != std::string::npos) text.erase(hyphen);
    }
    return text;
}

std::string HLDBMySQLVersionText(THLADConnection* connection, bool full) {
    try {
        return HLDBMySQLVersionTextOf(
            HLDBOpenSQLFieldValueNE("select version()", "version()", std::string(), connection), full);
    } catch (const std::exception&) {
        // A failed query gives an empty text and no message, so callers must treat empty as
        // unknown.
        return std::string();
    }
}

int HLDBMySQLPasswordLifetime(THLADConnection* connection) {
    try {
        // The alias gives the column a fixed name by which the value is fetched. A server that
        // does not know this variable raises an error, which ends as -1 below.
        return HLDBOpenSQLFieldValueNE("select @@global.default_password_lifetime as lifetime", "lifetime", -1,
                                       connection);
    } catch (const std::exception&) {
        return -1;
    }
}

void HLDBCheckMySQLPasswordLifetime(THLDialogOwner owner, THLADConnection* connection) {
    THLADConnection* c = HLDBConnectionOrMain(connection);
    // The order matters: the connection is tested before it is used, and the query runs only on
    // MySQL. Both 0 (passwords do not expire) and -1 (not readable) end the check without a
    // question.
    if (!c || c->GetDatabaseType() != hldbMySQL || HLDBMySQLPasswordLifetime(c) <= 0) return;
    if (!HLShowQuestionOnForm(owner,
                              "Die Einstellung zum Ablauf der Passwörter ist aktiv. Dies kann zukünftig zu Problemen "
                              "beim Verbinden zur Datenbank führen.\r\n\r\nWollen Sie diese Einstellung deaktivieren?",
                              kMySQLCaption, "{9122223F-C831-431A-8ECD-4B00509A9696}", 0, "icoWarning", 0, 2))
        return;
    // SET GLOBAL changes the setting for the whole server, not just this session, and needs a
    // login with the rights for it. The confirmation appears only if the statement succeeded.
    if (HLDBExecSql(c, "SET GLOBAL default_password_lifetime = 0", true, static_cast<THLDBLogList*>(nullptr)))
        HLShowInfoMessageOnForm(owner,
                                "Die Einstellung zum Ablauf der Passwörter wurde auf dem MySQL-Server deaktiviert",
                                kMySQLCaption, std::string(), "icoInfo");
}

// --- database lists ----------------------------------------------------------------------------------------

std::string HLDBListMSSQLDatabasesParams(const std::string& server, bool windowsSecurity, const std::string& user,
                                         const std::string& password) {
    std::string p = Line(std::string(), "DriverID", "MSSQL");
    p = Line(p, "Server", server);
    p = Line(p, "MetaDefCatalog", "master");
    p = Line(p, "MetaDefSchema", "dbo");
    // With Windows authentication the text ends here; user and password are ignored and never
    // written into it.
    if (windowsSecurity) return Line(p, "OSAuthent", "Yes");
    p = Line(p, "User_name", user);
    return Line(p, "Password", password);
}

std::string HLDBListMySQLDatabasesParams(const std::string& server, const std::string& user,
                                         const std::string& password, int port) {
    std::string p = Line(std::string(), "DriverID", "MySQL");
    p = Line(p, "Server", server);
    p = Line(p, "User_name", user);
    p = Line(p, "Password", password);
    return Line(p, "Port", IntToStr(port));
}

std::string HLDBListPostgreSQLDatabasesParams(const std::string& server, const std::string& user,
                                              const std::string& password, int port) {
    std::string p = Line(std::string(), "DriverID", "PG");
    p = Line(p, "Server", server);
    p = Line(p, "User_name", user);
    p = Line(p, "Password", password);
    p = Line(p, "Port", IntToStr(port));
    // The client library connects to a database of the login's name unless one is given; the server's
    // maintenance database is there on every server.
    return Line(p, "Database", "postgres");
}

// Returns the names unfiltered, system databases included; leaving some out is up to the caller.
// Other database kinds give an empty list without a query. Errors are passed on, so callers need
// their own handler.
std::vector<std::string> HLDBCatalogNames(THLADConnection& connection) {
    std::string sql;
    switch (connection.GetDatabaseType()) {
    case hldbMSSQL:
        sql = "SELECT name FROM sys.databases";
        break;
    case hldbMySQL:
        sql = "SHOW DATABASES";
        break;
    case hldbPostgreSQL:
        sql = "SELECT datname FROM pg_database";
        break;
    case hldbSQLite:
        // SQLite lists the databases attached to this connection, with names such as "main", not
        // the files in a folder.
        sql = "PRAGMA database_list";
        break;
    default:
        return {};
    }
    std::vector<std::string> names;
    THLDBQueryPtr q = HLDBOpenSql(&connection, sql, false);
    const int field = connection.GetDatabaseType() == hldbSQLite ? 1 : 0; // PRAGMA database_list: seq, name, file
    for (q->First(); !q->Eof(); q->Next()) names.push_back(q->Fields(field).AsString());
    return names;
}

// The excluded names are system databases; "master" is not among them and stays in the list.
void HLDBListMSSQLDatabases(std::vector<std::string>& list, const std::string& server, bool windowsSecurity,
                            const std::string& user, const std::string& password) {
    ListCatalogs(list, HLDBListMSSQLDatabasesParams(server, windowsSecurity, user, password),
                 {"model", "tempdb", "msdb"});
}

void HLDBListMySQLDatabases(std::vector<std::string>& list, const std::string& server, const std::string& user,
                            const std::string& password, int port) {
    ListCatalogs(list, HLDBListMySQLDatabasesParams(server, user, password, port), {"information_schema"});
}

// Does not go through ListCatalogs, as the statement itself already leaves out the templates and
// the maintenance database used for connecting.
void HLDBListPostgreSQLDatabases(std::vector<std::string>& list, const std::string& server, const std::string& user,
                                 const std::string& password, int port) {
    THLDBWaitCursor wait;
    list.clear();
    // Declared outside the try block because the handler still asks it whether the connection was
    // made.
    THLADConnection connection;
    try {
        connection.LoginPrompt = false;
        connection.SetCheckCreateRightsAfterConnect(false);
        connection.SetParamsText(HLDBListPostgreSQLDatabasesParams(server, user, password, port));
        connection.Open();
        THLDBQueryPtr q = HLDBOpenSql(
            &connection, "SELECT datname FROM pg_database WHERE datistemplate = false and datname <> 'postgres'", true);
        for (q->First(); !q->Eof(); q->Next()) list.push_back(q->Fields(0).AsString());
    } catch (const std::exception& e) {
        // Only a failed connection is reported. If an error comes while still connected, the list
        // keeps the names read so far.
        if (!connection.Connected()) ShowFailure(e.what());
    }
}

// Compares without regard to case, so "Sales" finds "SALES". False does not prove that the name is
// free: it also comes back without an open connection and, after a message, when the names cannot
// be read.
bool HLDBDatabaseExists(const std::string& databaseName, THLADConnection* connection) {
    THLDBWaitCursor wait;
    if (!connection || !connection->Connected()) return false;
    try {
        const std::string wanted = LowerCase(databaseName);
        for (const std::string& name : HLDBCatalogNames(*connection))
            if (LowerCase(name) == wanted) return true;
    } catch (const std::exception& e) {
        ShowFailure(e.what());
    }
    return false;
}

bool HLDBIsValidDatabaseName(const std::string& name, bool showMessage) {
    // An empty name fails, as does one with a slash, backslash, dot, blank or quote of either
    // kind; "my.db" is refused, "my_db" passes.
    const bool valid = !name.empty() && name.find_first_of("/\\. \"'") == std::string::npos;
    if (!valid && showMessage)
        HLShowInfoMessage("Der Name der Datenbank darf nicht die folgenden Zeichen enthalten.\r\r"
                          "\"/\", \"\\\", \".\" sowie einfache und doppelte Anführungszeichen");
    return valid;
}

// Compression is on unless something turns it off. PostgreSQL comes first and overrules both
// settings. The command line can only switch it off: "False" in any case does so, while "true"
// cannot undo a false in the ini file.
bool HLCompressSettings() {
    if (HLDBDatabaseType.load() == hldbPostgreSQL) return false;
    if (!HLReadIniValue("General", "CompressSettings", Variant(true)).AsBoolean()) return false;
    return LowerCase(GetCommandLineSwitch("CompressSettings")) != "false";
}

} // namespace hl
