#pragma once
// The database connection dialog without widgets: one numbered configuration of the settings file shown as the
// fields of its database kind, the rules that enable the buttons and colour the fields, the parameter text built
// from the fields, and saving the configuration.
#include "data/HLFuncsDBKind.h"

#include <string>
#include <vector>

namespace hl {

inline constexpr char kHLDBConnectionConfigCaption[] = "Datenbankverbindung herstellen";
inline constexpr THLDBKind kHLDBKindAccess = 0;
inline constexpr THLDBKind kHLDBKindMSSQL = 1;
inline constexpr THLDBKind kHLDBKindMySQL = 2;
inline constexpr THLDBKind kHLDBKindSQLite = 3;
inline constexpr THLDBKind kHLDBKindFirebird = 5;
inline constexpr THLDBKind kHLDBKindPostgreSQL = 6;

struct THLDBConfigFields {
    std::string AccessFile, AccessUser = "admin", AccessPassword;
    std::string SQLiteFile, SQLiteUser, SQLitePassword;
    std::string MSSQLServer, MSSQLDatabase = "HL", MSSQLUser = "sa", MSSQLPassword;
    bool MSSQLWindowsSecurity = true, MSSQLEncrypt = false, MSSQLMARS = false;
    int MSSQLProtocol = 0;
    std::string MSSQLODBCDriver; // empty: automatic
    std::string MySQLServer = "localhost", MySQLPort = "3306", MySQLUser = "root", MySQLPassword, MySQLDatabase = "HL";
    bool MySQLKeepConnection = true, MySQLSSL = false, MySQLEmbedded = false, MySQLUTF8 = false;
    std::string PGServer, PGPort = "5432", PGUser = "postgres", PGPassword, PGDatabase = "HL";
    // TLS to the server (kept from the settings file; the page has no fields for them)
    std::string PGSSLMode, PGSSLRootCert;
    std::string FBServer = "localhost", FBPort = "3050", FBDatabase = "HL", FBUser = "sysdba", FBPassword;
    bool FBWindowsSecurity = false, FBEmbedded = false;
};

// The enabled and coloured state of the controls.
struct THLDBConfigControls {
    bool ConnectEnabled = false;  // "Verbinden" of the chosen kind
    bool CompressEnabled = false; // "Komprimieren / Reparieren" (SQLite, Access)
    bool NewDatabaseEnabled = false;
    bool NewDatabaseVisible = false;
    bool TestEnabled = false;
    bool CreateUserEnabled = false;
    bool CreateUserVisible = true;
    bool TitleValid = false, ServerOrFileValid = false, DatabaseNameValid = true;
};

class THLDBConnectionConfigModel {
public:
    std::string IniFileName;
    bool CheckPatchlevel = false;
    int ConfigID = 0;
    THLDBKind Kind = kHLDBKindAccess;
    std::string Title, Description;
    bool Default = false;
    THLDBConfigFields Fields;
    bool LocalConnected = false; // the dialog's own connection is open

    // The numbers offered: 0 .. the number of configurations (one more, for a new one); none without a file.
    std::vector<int> ConfigNumbers() const;
    // Title, description, default mark and the connection of the configuration (the text when given, else the
    // configuration read from the file).
    void LoadConfiguration(int number, const std::string& paramsText);
    // Fills the fields of the text's kind; false (fields kept) for a kind the dialog does not offer.
    bool ShowConnectionParams(const std::string& paramsText);
    THLDBConfigControls Controls() const;
    // The parameter text of the chosen kind.
    std::string BuildParams() const;
    // Saving: the error text that keeps the dialog open, or empty when the configuration was written (or there
    // is no settings file); params receives the text.
    std::string Save(std::string& params) const;
    // The parameter text of the page's short-lived test connection (MS SQL Server, MySQL/MariaDB, PostgreSQL);
    // empty when the port is no number, which fails like a refused connection.
    std::string TestParams(const std::string& applicationName) const;
    // The server field of the chosen page ("Server" of MS SQL Server, MySQL, PostgreSQL, Firebird).
    std::string Server() const;
    // Written back with every slash as a backslash (a server written "host/instance").
    void NormalizeServerName();
    // The server and database of the success message of "Verbinden": the file name for Access and SQLite, else
    // server, a backslash and the database name.
    std::string ConnectTarget() const;
    // The database name of the server pages (the database file of Firebird).
    std::string DatabaseName() const;
    // The parameter text of a new database's server (MySQL/MariaDB, PostgreSQL, MS SQL Server) without a title: the
    // server alone with an empty database, or the new database when given.
    std::string NewDatabaseParams(const std::string& database) const;
};

// The lights of the server pages: not tried since the last change, failed, succeeded.
enum class THLDBTestLight { Yellow, Red, Green };
inline constexpr char kHLDBTestLightHint[] =
    "Bitte versuchen Sie über den Knopf \"Verbinden\" eine Verbindung mit dem SQL-Server herzustellen";
inline constexpr char kHLDBConnectedCaption[] = "Verbindung hergestellt";
inline constexpr char kHLDBTestFailedCaption[] = "Verbindung nicht hergestellt";
inline constexpr char kHLDBConnectFailedCaption[] = "Verbindungsfehler";

// "\r\rSQL-Server-Rechte für DB-Erstellung sind vorhanden." (createTest) or "... für DB-Update ...", with
// " NICHT" before "vorhanden" when the right is missing.
std::string HLDBRightsLine(bool granted, bool createTest);
// "MS-SQL-Server", "MySQL-Server", "PostgreSQL-Server", "Firebird-Server" by kind.
std::string HLDBServerKindName(THLDBKind kind);
// The report of a test: success with the driver library (MS SQL Server, when known), the version text (MySQL)
// and the rights line; failure with the server and the error text.
std::string HLDBTestSucceededText(THLDBKind kind, const std::string& server, const std::string& driverLibrary,
                                  const std::string& version, bool rightsGranted);
std::string HLDBTestFailedText(THLDBKind kind, const std::string& server, const std::string& error);
// The report of a successful "Verbinden" (the rights line is that of the update test; none for files).
std::string HLDBConnectSucceededText(THLDBKind kind, const std::string& target, const std::string& driverLibrary,
                                     bool rightsGranted);
// The report of a failed "Verbinden": the masked parameter text, then the error text as it is.
std::string HLDBConnectFailedText(const std::string& params, const std::string& error);
// "Treiber: <library>" or "Treiber: < unbekannt >".
std::string HLDBDriverLabelText(const std::string& driverLibrary);
// True when choosing the ODBC driver should offer "MARS": MARS off and a driver of version 17, 18 or 19.
bool HLDBMARSRecommended(const std::string& driverName, bool mars);
std::string HLDBMARSQuestionText(const std::string& driverName);
// The questions of a new server database (its two logins are offered by HLDBOfferSQLLogin).
std::string HLDBNewServerDatabaseQuestion(THLDBKind kind, const std::string& database, const std::string& server);
std::string HLDBDatabaseExistsText(THLDBKind kind, const std::string& database);

// The returned parameter text: "LoginTimeout=10" and a line break appended when the text has no "LoginTimeout".
std::string HLDBConnectionConfigResult(const std::string& params);
// A text of count random digits 1 to 9.
std::string RandomDigitCode(int count);

} // namespace hl
