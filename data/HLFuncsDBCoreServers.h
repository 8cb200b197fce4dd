#pragma once
// Server checks and database lists of the connection dialog: the MS SQL Server driver check, the MySQL/MariaDB
// version text and password-lifetime warning, the databases of an MS SQL Server, MySQL/MariaDB or PostgreSQL
// server, whether a database exists, whether a database name is usable, and whether settings texts are stored
// compressed. Main thread only (dialogs, wait cursor). Discovery and lists never raise: they leave the list as
// far as it was filled and report connection failures in the error dialog.
#include "core/HLException.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "data/HLFuncsDBCoreConnection.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hl {

// --- MS SQL Server driver ------------------------------------------------------------------------------
// The data-access layer's version number of an MS SQL Server version text: the first dotted number
// "major.minor.build[.revision]" in it as major * 100000000 + minor * 1000000 + build * 100 + revision
// ("8.00.9900.00" gives 800990000); 0 when the text holds none.
std::int64_t HLDBMSSQLVersionNumber(const std::string& versionText);
// True when the driver library (its file name, any letter case) is one the program works with:
// "msodbcsql??.dll", "sqlncli11.dll", "sqlncli10.dll", "sqlncli.dll", and "sqlsrv32.dll" for a server version
// number of at most 800990000; on Linux also the ODBC driver libraries "libmsodbcsql-??.*" and FreeTDS'
// "libtdsodbc.so*", and the driver names "ODBC Driver ?? for SQL Server" and "FreeTDS" of the driver manager.
bool HLDBMSSQLDriverAccepted(const std::string& driverLibrary, std::int64_t serverVersionNumber);
// The download addresses of the driver packages.
inline constexpr const char* HLDBMSSQLDriverURL32 =
    "https://download.horalog.example/additional/sqlncli10/x86/sqlncli.msi";
inline constexpr const char* HLDBMSSQLDriverURL64 =
    "https://download.horalog.example/additional/sqlncli10/x64/sqlncli.msi";
// False when the program is to stop: adcMain is MS SQL Server (and the switch "nodrivercheck" is absent) with a
// missing or old driver, and the user chose to download it or to end. adcMain is closed after the dialog.
bool HLDBCheckMSSQLDriver(THLDialogOwner owner);

// --- MySQL/MariaDB -----------------------------------------------------------------------------------------
// The version text as the server reports it, tidied: every line feed followed by a tab becomes a semicolon,
// every other line feed is removed; unless full only the part before the first hyphen ("10.5.8").
std::string HLDBMySQLVersionTextOf(const std::string& reported, bool full);
// The field "version()" of "select version()" on the connection, tidied; empty on a failure.
std::string HLDBMySQLVersionText(THLADConnection* connection, bool full);
// "select @@global.default_password_lifetime as lifetime"; -1 on any failure.
int HLDBMySQLPasswordLifetime(THLADConnection* connection);
// MySQL/MariaDB with a password lifetime above 0: offers to switch it off ("SET GLOBAL
// default_password_lifetime = 0") and reports when that worked. Connection none: adcMain.
void HLDBCheckMySQLPasswordLifetime(THLDialogOwner owner, THLADConnection* connection = nullptr);
inline void MySQLCheckPasswordExpiry(THLDialogOwner owner, THLADConnection* connection) {
    HLDBCheckMySQLPasswordLifetime(owner, connection);
}

// --- server search ---------------------------------------------------------------------------------------
// The server names of the replies of the servers' browser service (UDP port 1434): each instance record
// "ServerName;<host>;InstanceName;<instance>;...", records ended by ";;"; the default instance "MSSQLSERVER" is named
// by its host alone, any other as host, a backslash and the instance. Names already in the list are not added again.
void HLDBAddSQLBrowserReply(std::vector<std::string>& list, std::string_view reply);
// Adds the MS SQL Servers of the local network that answer the browser query within the wait; failures are
// ignored (an empty list).
void HLDBListMSSQLServers(std::vector<std::string>& list, int waitMilliseconds = 1500);

// The ODBC drivers of the driver manager's configuration (the sections of the file "odbcinst.ini" in the folder of
// ODBCSYSINI, else /etc) whose name contains "SQL Server" (any letter case), in the file's order. The text form for
// tests: the names of a configuration text.
std::vector<std::string> HLDBMSSQLODBCDrivers();
std::vector<std::string> HLDBMSSQLODBCDriversOf(const std::string& odbcinstText);

// --- database lists ----------------------------------------------------------------------------------------
// The parameter texts of the temporary connections of the lists (outside values can never add a line).
std::string HLDBListMSSQLDatabasesParams(const std::string& server, bool windowsSecurity, const std::string& user,
                                         const std::string& password);
std::string HLDBListMySQLDatabasesParams(const std::string& server, const std::string& user,
                                         const std::string& password, int port);
std::string HLDBListPostgreSQLDatabasesParams(const std::string& server, const std::string& user,
                                              const std::string& password, int port);
// The catalog names of an open connection, as the database lists them (MS SQL Server, MySQL/MariaDB,
// PostgreSQL: its databases; SQLite: the attached databases; other kinds: none). Raises on failures.
std::vector<std::string> HLDBCatalogNames(THLADConnection& connection);
// Each clears the list first, then adds the server's databases: MS SQL Server without "model", "tempdb" and
// "msdb", MySQL/MariaDB without "information_schema", PostgreSQL without the templates and "postgres".
void HLDBListMSSQLDatabases(std::vector<std::string>& list, const std::string& server, bool windowsSecurity,
                            const std::string& user, const std::string& password);
void HLDBListMySQLDatabases(std::vector<std::string>& list, const std::string& server, const std::string& user,
                            const std::string& password, int port);
void HLDBListPostgreSQLDatabases(std::vector<std::string>& list, const std::string& server, const std::string& user,
                                 const std::string& password, int port);

// True when the connection is open and one of its catalog names equals the name (compared in lower case).
bool HLDBDatabaseExists(const std::string& databaseName, THLADConnection* connection);
// False for an empty name or one holding "/", "\", ".", a blank, a double quote or an apostrophe; with the
// message flag a false result shows which characters are not allowed.
bool HLDBIsValidDatabaseName(const std::string& name, bool showMessage);

// True unless the program's database is PostgreSQL, "CompressSettings" of section "General" of the product
// settings file is false, or the command-line switch "CompressSettings" has the value "false".
bool HLCompressSettings();

} // namespace hl
