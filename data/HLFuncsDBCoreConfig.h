#pragma once
// Database kinds, the numbered database configurations of the product settings file and the connection
// parameter texts built from them.
//
// A connection parameter text is a list of lines "Name=Value", each ended by CR LF, in the order the builder
// adds them. Values are looked up by name (the first line of that name; names compare without regard to
// case); a value set by name replaces the value of the first line of that name, else a line is appended.
//
// The product settings file is the file a caller passes; where none is passed, HLGetIniFileName("", false).
//
// Builders, kind tests and the configuration reader keep no state; they read the product settings file and
// the SQL trace switch, both fixed before the server starts. The write-access check of the file-database
// builders, the dialogs and HLDBConnect belong to the main thread.
#include "core/qdHLDialogsExtInteraction.h"
#include "data/HLFuncsDBKind.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hl {

class THLADConnection;
class THLADQuery;

// --- parameter texts -----------------------------------------------------------------------------
// The value of the first line whose name is `name` (any letter case); empty when there is none.
std::string HLDBParamsValue(std::string_view params, std::string_view name);
// True when a line of that name exists.
bool HLDBParamsHasValue(std::string_view params, std::string_view name);
// Replaces the value of the first line of that name, else appends "name=value" with CR LF. Line breaks in the
// value become blanks, so that a value can never add a line of its own.
void HLDBParamsSetValue(std::string& params, std::string_view name, std::string_view value);

// --- kinds ---------------------------------------------------------------------------------------
// The "DriverID" value.
std::string HLDBGetDriverID(std::string_view params);
// The kind whose driver identifier equals the "DriverID" value (any letter case), checked in the order
// MSAcc, SQLite, MySQL, PG, FB, Oracle, MSSQL, MSSQLODBC; hldbUnknown when none does.
THLDBKind HLDBGetDatabaseTypeFromParams(std::string_view params);
// "MS-Access", "MS-SQL", "MySQL", "SQLite", "Oracle", "Firebird", "PostgreSQL"; "unknown" for other codes.
std::string HLDBGetDatabaseTypeName(THLDBKind kind);
// The driver identifier of a kind ("MSAcc", "MSSQL", "MySQL", "SQLite", "Oracle", "FB", "PG"); empty for
// other codes.
std::string HLDBDriverIDOfKind(THLDBKind kind);
// True when the database-access backend of the kind can be loaded on this system (Access and MS SQL Server
// through the ODBC backend). Codes 7 and above: false.
bool HLDBDriverAvailable(THLDBKind kind);

// --- passwords of the configurations --------------------------------------------------------------
// Passwords of database configurations are stored as the hexadecimal text of the password scrambled with
// the word-key scrambler under one fixed 16-bit key. The key is part of the stored format: every program
// that shares a settings file must use the same one. Its default never changes.
inline constexpr std::uint16_t HLDBPasswordKeyDefault = 51239;
std::uint16_t HLDBPasswordKey();
void HLSetDBPasswordKey(std::uint16_t key);
// StringToHex(ScrambleWithWordKey(password, HLDBPasswordKey())); empty for an empty password.
std::string HLDBEncodePassword(std::string_view password);
// UnscrambleWithWordKey(HexToString(stored), HLDBPasswordKey()).
std::string HLDBDecodePassword(std::string_view stored);

// --- configurations ------------------------------------------------------------------------------
// StringToHex / HexToString when `encrypted` is set, the text unchanged otherwise.
std::string HLDBEncodeConfigText(std::string_view text, bool encrypted);
std::string HLDBDecodeConfigText(std::string_view text, bool encrypted);

// The number of leading sections "DBConfig<n>" with a title or a description; 0 unless
// "DBConfigSettings"/"Active" is true. Empty file name: the product settings file.
int HLDBGetConfigCount(const std::string& iniFileName = std::string());

// The choice list of the configurations (a combo box of the desktop).
struct THLDBConfigListBox {
    std::vector<std::string> Items;
    int ItemIndex = -1; // -1: nothing selected
};
// Fills the box with the stored titles (an encrypted title as stored) with " (Aktiv)" for the active and
// " (Standard)" for the default configuration, selects the entry at the position of the default number
// (active <= 0) or of the active number; true when the box has entries.
bool HLDBFillConfigList(THLDBConfigListBox& box, int active, const std::string& iniFileName = std::string());

// The parameter text of configuration n; empty when there is no such configuration or its kind has no
// builder. Failures are shown with HLShowErrorMessage and leave the text as far as it was built.
std::string HLDBReadConfig(const std::string& iniFileName, int n);
// Writes the parameter text as configuration n (the section is rewritten as a whole) and marks the
// configurations active; false for an empty text or on a failure (shown on the owner).
bool HLDBWriteConfig(THLDialogOwner owner, const std::string& iniFileName, const std::string& params, int n,
                     bool setDefault, bool encrypted, bool mars, const std::string& title = std::string(),
                     const std::string& description = std::string());

// The full path of the first of "libmariadb.dll", "libmysql8.dll", "libmysql57.dll" in the program's folder;
// empty when none is there (the database-access backend then uses the system's own client library).
std::string HLDBFindMySQLClientLibrary();

// --- parameter-text builders -----------------------------------------------------------------------
// Every text argument may be empty. The file-database builders may replace the caller's file by a copy in a
// writable folder (write-access check); an empty text means the user declined and the program ends.
std::string HLDBParamsMSAccess(std::string& databaseFile, const std::string& user, const std::string& password,
                               const std::string& title);
std::string HLDBParamsSQLite(std::string& databaseFile, const std::string& user, const std::string& password,
                             const std::string& title, bool create);
std::string HLDBParamsMSSQL(const std::string& server, const std::string& database, const std::string& user,
                            const std::string& password, bool sqlLogin, bool encrypt, bool mars, int protocol,
                            const std::string& title, bool defaultSchema, const std::string& odbcDriver);
std::string HLDBParamsMySQL(const std::string& server, const std::string& database, const std::string& user,
                            const std::string& password, int port, bool keepConnection, bool ssl, bool utf8,
                            const std::string& title, const std::string& clientLibrary, bool embedded, bool compress);
std::string HLDBParamsFirebird(const std::string& server, const std::string& database, const std::string& user,
                               const std::string& password, bool sqlLogin, int port, const std::string& title,
                               bool embedded, bool create);
std::string HLDBParamsPostgreSQL(const std::string& server, const std::string& database, const std::string& user,
                                 const std::string& password, int port, const std::string& title, bool utf8);
// The PostgreSQL parameter text with the TLS settings "SSLMode" (the client library's sslmode: require, verify-ca,
// verify-full, ...) and "SSLRootCert" (the root certificate file the server is checked against); empty values add
// nothing.
std::string HLDBWithPostgreSQLTLS(std::string params, const std::string& sslMode, const std::string& rootCert);
std::string HLDBParamsOracle(const std::string& server, const std::string& database, const std::string& user,
                             const std::string& password, const std::string& title);

// The ODBC driver name the MS SQL Server driver link holds (set by HLDBParamsMSSQL); empty when none.
std::string HLDBMSSQLODBCDriverName();

// --- OLE DB connection strings of the print dialog ----------------------------------------------------
std::string HLDBOleDbJet(const std::string& databaseFile, const std::string& user, const std::string& password);
std::string HLDBOleDbSQLServer(const std::string& server, const std::string& database, const std::string& user,
                               const std::string& password, bool windowsSecurity);
std::string HLDBOleDbMySQLDSN(const std::string& server, const std::string& database, const std::string& user,
                              const std::string& password);

// --- connecting ------------------------------------------------------------------------------------
// "Meldung \"<error>\"\r\n\r\nVerbindungsdaten:\r\n<params with the password masked>", with the hint on
// 64-bit ODBC drivers for the driver manager's "data source not found" message.
std::string HLDBConnectionErrorText(const std::string& errorText, const std::string& params);

} // namespace hl
