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
};

// The returned parameter text: "LoginTimeout=10" and a line break appended when the text has no "LoginTimeout".
std::string HLDBConnectionConfigResult(const std::string& params);
// A text of count random digits 1 to 9.
std::string RandomDigitCode(int count);

} // namespace hl
