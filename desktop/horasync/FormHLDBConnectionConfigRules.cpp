/*
 * Turns a stored connection text into editable fields for each database kind, and turns the fields
 * back into texts for connecting, testing, creating a database and saving. LoadConfiguration hands
 * the text to ShowConnectionParams, which fills Fields and sets Kind; the methods that build texts
 * or compute control states then switch on Kind and read the fields of that kind. Kind and Fields
 * must therefore be current before Controls, BuildParams, TestParams or Save is called. Save
 * builds the text through BuildParams, checks it and writes it to the settings file. The free
 * functions take what they need as arguments and mostly compose messages.
 */
#include "desktop/horasync/FormHLDBConnectionConfigRules.h"

#include "core/HLFuncsLogin.h"
#include "core/HLRandom.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsIni.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreServers.h"

namespace hl {

namespace {

// Any other value, an empty one included, counts as no.
bool Yes(const std::string& value) {
    return SameText(value, "yes");
}

// An empty or unreadable port silently becomes the fallback: " 3307 " gives 3307, "abc" with
// fallback 3306 gives 3306. TestPort below reports such a text instead.
int PortOf(const std::string& text, int fallback) {
    int port = 0;
    return TryStrToInt(Trim(text), port) ? port : fallback;
}

// Blanks are not trimmed, so a single space counts as filled. A port field holding one space thus
// enables the buttons, and PortOf then supplies the standard port.
bool Filled(const std::string& text) {
    return !text.empty();
}

// The extension of a file name, with its dot; empty without one.
std::string Extension(const std::string& file) {
    // The folder is cut off first, so that a dot in a folder name is not taken for the start of an
    // extension. The last dot counts: "data.old.sqlite" gives ".sqlite".
    const std::string name = ExtractFileName(file);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

} // namespace

// Without a settings file there is nothing to choose from and the list stays empty.
std::vector<int> THLDBConnectionConfigModel::ConfigNumbers() const {
    std::vector<int> numbers;
    if (IniFileName.empty()) return numbers;
    const int count = HLDBGetConfigCount(IniFileName);
    // The upper bound is included: a count of 2 gives 0, 1 and 2, and a count of 0 still offers
    // number 0.
    for (int i = 0; i <= count; ++i) numbers.push_back(i);
    return numbers;
}

// Title, description and default mark come from the settings file even when paramsText is given;
// that text replaces only the stored connection data. ConfigID, under which Save writes, is not
// changed here, and a text of unknown kind leaves Kind and Fields as they were.
void THLDBConnectionConfigModel::LoadConfiguration(int number, const std::string& paramsText) {
    const std::string section = "DBConfig" + std::to_string(number);
    Title = IniReadVariant(IniFileName, section, "Title", Variant("Horalog")).AsString();
    Description = IniReadVariant(IniFileName, section, "Description", Variant("")).AsString();
    // One setting for the whole file names the default configuration, so at most one number
    // matches. When it is missing it reads as 0, which makes configuration 0 the default.
    Default = IniReadVariant(IniFileName, "DBConfigSettings", "Default", Variant(0)).AsInteger() == number;
    ShowConnectionParams(paramsText.empty() ? HLDBReadConfig(IniFileName, number) : paramsText);
}

// Overwrites the fields of the recognised kind only; what was entered for the other kinds survives
// a load. Returns false, with nothing changed, for a text whose kind has no page here.
bool THLDBConnectionConfigModel::ShowConnectionParams(const std::string& p) {
    const THLDBKind kind = HLDBGetDatabaseTypeFromParams(p);
    const auto v = [&](const char* name) { return HLDBParamsValue(p, name); };
    THLDBConfigFields& f = Fields;
    switch (kind) {
    case kHLDBKindAccess:
        f.AccessFile = v("Database");
        f.AccessUser = v("User_Name");
        f.AccessPassword = v("Password");
        break;
    case kHLDBKindSQLite:
        f.SQLiteFile = v("Database");
        f.SQLiteUser = v("User_Name");
        f.SQLitePassword = v("Password");
        break;
    case kHLDBKindMSSQL:
        f.MSSQLServer = v("Server");
        f.MSSQLDatabase = v("Database");
        f.MSSQLUser = v("User_Name");
        f.MSSQLPassword = v("Password");
        f.MSSQLWindowsSecurity = Yes(v("OSAuthent"));
        f.MSSQLEncrypt = Yes(v("Encrypt"));
        f.MSSQLMARS = Yes(v("MARS"));
        // Without a "Protocol" entry the field keeps its present value; an entry that is no number
        // gives 0.
        if (HLDBParamsHasValue(p, "Protocol")) f.MSSQLProtocol = PortOf(v("Protocol"), 0);
        f.MSSQLODBCDriver = v("ODBCDriver");
        break;
    case kHLDBKindMySQL:
        f.MySQLServer = v("Server");
        f.MySQLDatabase = v("Database");
        f.MySQLUser = v("User_Name");
        f.MySQLPassword = v("Password");
        // The standard port is put into the field itself, because Controls treats an empty port as
        // incomplete and would keep the buttons disabled.
        f.MySQLPort = v("Port").empty() ? "3306" : v("Port");
        // On unless the text says "0" explicitly, in contrast to the yes/no options around it,
        // which are off unless set.
        f.MySQLKeepConnection = v("KeepConnection") != "0";
        f.MySQLSSL = Yes(v("UseSSL"));
        f.MySQLUTF8 = SameText(v("CharacterSet"), "UTF8");
        break;
    case kHLDBKindFirebird:
        f.FBServer = v("Server");
        f.FBDatabase = v("Database");
        f.FBUser = v("User_Name");
        f.FBPassword = v("Password");
        f.FBPort = v("Port").empty() ? "3050" : v("Port");
        f.FBWindowsSecurity = Yes(v("OSAuthent"));
        f.FBEmbedded = Yes(v("Embedded"));
        break;
    case kHLDBKindPostgreSQL:
        f.PGServer = v("Server");
        // Database and login get defaults when the text has none, so a bare PostgreSQL text
        // already shows a usable page.
        f.PGDatabase = v("Database").empty() ? "HL" : v("Database");
        f.PGUser = v("User_Name").empty() ? "postgres" : v("User_Name");
        f.PGPassword = v("Password");
        f.PGPort = v("Port").empty() ? "5432" : v("Port");
        f.PGSSLMode = v("SSLMode");
        f.PGSSLRootCert = v("SSLRootCert");
        break;
    default:
        return false;
    }
    // Set last, and only for a recognised kind, so that Kind always names a page whose fields have
    // just been filled.
    Kind = kind;
    return true;
}

// Computes the state afresh from Fields, Kind, CheckPatchlevel and LocalConnected and changes
// nothing, so it can be called after every edit. Flags that a kind does not mention keep the
// defaults of THLDBConfigControls.
THLDBConfigControls THLDBConnectionConfigModel::Controls() const {
    THLDBConfigControls c;
    const THLDBConfigFields& f = Fields;
    c.NewDatabaseVisible = CheckPatchlevel;
    c.TitleValid = Filled(Title);
    switch (Kind) {
    case kHLDBKindAccess: {
        // Connecting and compressing need an existing file, whereas a new database needs only an
        // empty name or a fitting extension.
        c.ConnectEnabled = c.CompressEnabled = FileExists(f.AccessFile);
        const std::string ext = Extension(f.AccessFile);
        c.NewDatabaseEnabled = f.AccessFile.empty() || ext == ".mdb" || ext.empty();
        c.ServerOrFileValid = Filled(f.AccessFile);
        break;
    }
    case kHLDBKindSQLite: {
        c.ConnectEnabled = c.CompressEnabled = FileExists(f.SQLiteFile);
        const std::string ext = Extension(f.SQLiteFile);
        // "data.sqlite", "data.db" and "data" allow a new database, "data.txt" does not. An empty
        // name is allowed too.
        c.NewDatabaseEnabled = f.SQLiteFile.empty() || ext == ".sqlite" || ext == ".db" || ext.empty();
        c.ServerOrFileValid = Filled(f.SQLiteFile);
        break;
    }
    case kHLDBKindMSSQL:
        c.ConnectEnabled = c.NewDatabaseEnabled = Filled(f.MSSQLServer) && Filled(f.MSSQLDatabase);
        // Logins are created over the dialog's open connection, so a filled server field alone is
        // not enough.
        c.CreateUserEnabled = Filled(f.MSSQLServer) && LocalConnected;
        c.CreateUserVisible = !f.MSSQLWindowsSecurity;
        c.TestEnabled = Filled(f.MSSQLServer);
        c.ServerOrFileValid = Filled(f.MSSQLServer);
        c.DatabaseNameValid = HLDBIsValidDatabaseName(f.MSSQLDatabase, false);
        break;
    case kHLDBKindMySQL: {
        // An embedded server has no host or port; the database name alone then replaces both
        // conditions.
        const bool embedded = f.MySQLEmbedded && Filled(f.MySQLDatabase);
        // A server connection is possible without a database name, but creating a database needs
        // one, hence the extra condition in the next line.
        c.ConnectEnabled = (Filled(f.MySQLServer) && Filled(f.MySQLPort)) || embedded;
        c.NewDatabaseEnabled = (Filled(f.MySQLServer) && Filled(f.MySQLPort) && Filled(f.MySQLDatabase)) || embedded;
        c.CreateUserEnabled = Filled(f.MySQLServer) && Filled(f.MySQLDatabase) && LocalConnected;
        c.TestEnabled = Filled(f.MySQLServer) || f.MySQLEmbedded;
        c.ServerOrFileValid = Filled(f.MySQLServer);
        c.DatabaseNameValid = HLDBIsValidDatabaseName(f.MySQLDatabase, false);
        break;
    }
    case kHLDBKindFirebird:
        // The port is not required for connecting, since BuildParams falls back to 3050; for a new
        // database it must be filled in.
        c.ConnectEnabled = Filled(f.FBServer) && Filled(f.FBDatabase);
        c.NewDatabaseEnabled = Filled(f.FBServer) && Filled(f.FBPort) && Filled(f.FBDatabase);
        c.ServerOrFileValid = Filled(f.FBServer);
        break;
    case kHLDBKindPostgreSQL:
        // The database name is no condition for connecting; Save checks it separately.
        c.ConnectEnabled = Filled(f.PGServer) && Filled(f.PGPort);
        c.NewDatabaseEnabled = Filled(f.PGServer) && Filled(f.PGPort) && Filled(f.PGDatabase);
        c.CreateUserEnabled = Filled(f.PGServer) && Filled(f.PGDatabase) && LocalConnected;
        c.TestEnabled = Filled(f.PGServer);
        c.ServerOrFileValid = Filled(f.PGServer);
        c.DatabaseNameValid = HLDBIsValidDatabaseName(f.PGDatabase, false);
        break;
    default:
        break;
    }
    return c;
}

// The counterpart of ShowConnectionParams: the text for the current Kind, with Title in it. A kind
// without a page gives an empty text, which Save reports as a missing connection.
std::string THLDBConnectionConfigModel::BuildParams() const {
    const THLDBConfigFields& f = Fields;
    switch (Kind) {
    case kHLDBKindAccess: {
        // The builder receives a copy, so whatever it does to the name cannot reach Fields.
        std::string file = f.AccessFile;
        return HLDBParamsMSAccess(file, f.AccessUser, f.AccessPassword, Title);
    }
    case kHLDBKindSQLite: {
        std::string file = f.SQLiteFile;
        return HLDBParamsSQLite(file, f.SQLiteUser, f.SQLitePassword, Title, false);
    }
    case kHLDBKindMSSQL:
        // The builder asks for the server's own login, the field holds the Windows security, hence
        // the negation. The Firebird call below does the same.
        return HLDBParamsMSSQL(f.MSSQLServer, f.MSSQLDatabase, f.MSSQLUser, f.MSSQLPassword, !f.MSSQLWindowsSecurity,
                               f.MSSQLEncrypt, f.MSSQLMARS, f.MSSQLProtocol, Title, false, f.MSSQLODBCDriver);
    case kHLDBKindMySQL:
        return HLDBParamsMySQL(f.MySQLServer, f.MySQLDatabase, f.MySQLUser, f.MySQLPassword, PortOf(f.MySQLPort, 3306),
                               f.MySQLKeepConnection, f.MySQLSSL, f.MySQLUTF8, Title, std::string(), f.MySQLEmbedded,
                               true);
    case kHLDBKindFirebird:
        return HLDBParamsFirebird(f.FBServer, f.FBDatabase, f.FBUser, f.FBPassword, !f.FBWindowsSecurity,
                                  PortOf(f.FBPort, 3050), Title, f.FBEmbedded, false);
    case kHLDBKindPostgreSQL:
        // The TLS settings are added to the finished text in a second step, from the two fields
        // that ShowConnectionParams reads back.
        return HLDBWithPostgreSQLTLS(
            HLDBParamsPostgreSQL(f.PGServer, f.PGDatabase, f.PGUser, f.PGPassword, PortOf(f.PGPort, 5432), Title, true),
            f.PGSSLMode, f.PGSSLRootCert);
    default:
        return std::string();
    }
}

// Returns an empty string on success, otherwise the message to show. params receives the built
// text in either case, so the caller must look at the result before using it.
std::string THLDBConnectionConfigModel::Save(std::string& params) const {
    params = BuildParams();
    // The kind is read back from the built text, so the checks apply to what would really be
    // stored and not to the fields.
    const THLDBKind kind = HLDBGetDatabaseTypeFromParams(params);
    if ((kind == kHLDBKindAccess || kind == kHLDBKindSQLite || kind == kHLDBKindPostgreSQL) &&
        HLDBParamsValue(params, "Database").empty())
        return "Sie haben noch keinen Datenbankdateinamen angegeben. Bitte tragen Sie diesen nach.";
    if (params.empty()) return "Bitte stellen Sie erst eine Verbindung zur Datenbank her.";
    // Without a settings file nothing is written and the call still succeeds; the caller then has
    // the configuration only in params.
    if (!IniFileName.empty() &&
        !HLDBWriteConfig(nullptr, IniFileName, params, ConfigID, Default, false, Fields.MSSQLMARS, Title, Description))
        return "Die Datenbankkonfiguration konnte nicht gespeichert werden.";
    return std::string();
}

// Adds a timeout of 10 only when the text has none, so a second call changes nothing. The entry is
// appended directly, so params must be empty or end with a line break; otherwise it would run into
// the last entry.
std::string HLDBConnectionConfigResult(const std::string& params) {
    if (params.find("LoginTimeout") != std::string::npos) return params;
    return params + Format("LoginTimeout=%d", static_cast<std::int64_t>(10)) + "\r\n";
}

// Builds the code one character at a time, a drawn 4 becoming '4'. A count of zero or less gives
// an empty string.
std::string RandomDigitCode(int count) {
    std::string code;
    for (int i = 0; i < count; ++i) code += static_cast<char>('0' + HLRandomInt(1, 9));
    return code;
}

} // namespace hl

namespace hl {

namespace {

// The port of a test connection: the field as a number, -1 when it is none.
int TestPort(const std::string& text) {
    // No fallback here: testing the standard port while the field shows something unreadable would
    // report on a different server than the one entered. "abc" gives -1, which TestParams refuses.
    int port = 0;
    return TryStrToInt(Trim(text), port) ? port : -1;
}

} // namespace

// Builds a text that reaches the server without the database entered on the page, so a test works
// before that database exists. An empty result means that no test is possible: an unreadable port,
// or a kind without a server test here. applicationName is used for MS SQL Server only.
std::string THLDBConnectionConfigModel::TestParams(const std::string& applicationName) const {
    const THLDBConfigFields& f = Fields;
    std::string p;
    switch (Kind) {
    case kHLDBKindMSSQL:
        // "master" is present on every MS SQL Server, so the login can be tried without the page's
        // database.
        p = HLDBParamsMSSQL(f.MSSQLServer, "master", f.MSSQLUser, f.MSSQLPassword, !f.MSSQLWindowsSecurity,
                            f.MSSQLEncrypt, f.MSSQLMARS, f.MSSQLProtocol, std::string(), false, f.MSSQLODBCDriver);
        HLDBParamsSetValue(p, "ApplicationName", applicationName);
        HLDBParamsSetValue(p, "LoginTimeout", "10");
        return p;
    case kHLDBKindMySQL: {
        const int port = TestPort(f.MySQLPort);
        // An embedded server needs no port, so an unreadable one stops the test only for a real
        // server.
        if (port < 0 && !f.MySQLEmbedded) return std::string();
        p = HLDBParamsMySQL(f.MySQLServer, std::string(), f.MySQLUser, f.MySQLPassword, port, false, f.MySQLSSL,
                            f.MySQLUTF8, std::string(), std::string(), f.MySQLEmbedded, true);
        HLDBParamsSetValue(p, "LoginTimeout", "60");
        return p;
    }
    case kHLDBKindPostgreSQL: {
        const int port = TestPort(f.PGPort);
        if (port < 0) return std::string();
        // The client library connects to a database of the login's name unless one is given; the server's
        // maintenance database is there on every server.
        return HLDBWithPostgreSQLTLS(
            HLDBParamsPostgreSQL(f.PGServer, "postgres", f.PGUser, f.PGPassword, port, std::string(), false),
            f.PGSSLMode, f.PGSSLRootCert);
    }
    default:
        return std::string();
    }
}

std::string THLDBConnectionConfigModel::Server() const {
    switch (Kind) {
    case kHLDBKindMSSQL:
        return Fields.MSSQLServer;
    case kHLDBKindMySQL:
        return Fields.MySQLServer;
    case kHLDBKindPostgreSQL:
        return Fields.PGServer;
    case kHLDBKindFirebird:
        return Fields.FBServer;
    default:
        return std::string();
    }
}

// Replaces each slash in Fields: "sql01/HL" becomes "sql01\HL", the form in which MS SQL Server
// names an instance. Firebird and the file kinds are left alone, since a slash can belong to a
// path there.
void THLDBConnectionConfigModel::NormalizeServerName() {
    std::string* server = Kind == kHLDBKindMSSQL        ? &Fields.MSSQLServer
                          : Kind == kHLDBKindMySQL      ? &Fields.MySQLServer
                          : Kind == kHLDBKindPostgreSQL ? &Fields.PGServer
                                                        : nullptr;
    if (server) *server = StringReplaceAll(*server, "/", "\\");
}

// A name for messages, not for connecting: server "sql01" and database "HL" give "sql01\HL", and
// the file kinds give the file name.
std::string THLDBConnectionConfigModel::ConnectTarget() const {
    const THLDBConfigFields& f = Fields;
    switch (Kind) {
    case kHLDBKindAccess:
        return f.AccessFile;
    case kHLDBKindSQLite:
        return f.SQLiteFile;
    case kHLDBKindMSSQL:
        return f.MSSQLServer + "\\" + f.MSSQLDatabase;
    case kHLDBKindMySQL:
        return f.MySQLServer + "\\" + f.MySQLDatabase;
    case kHLDBKindPostgreSQL:
        return f.PGServer + "\\" + f.PGDatabase;
    case kHLDBKindFirebird:
        return f.FBServer + "\\" + f.FBDatabase;
    default:
        return std::string();
    }
}

std::string THLDBConnectionConfigModel::DatabaseName() const {
    switch (Kind) {
    case kHLDBKindMSSQL:
        return Fields.MSSQLDatabase;
    case kHLDBKindMySQL:
        return Fields.MySQLDatabase;
    case kHLDBKindPostgreSQL:
        return Fields.PGDatabase;
    case kHLDBKindFirebird:
        return Fields.FBDatabase;
    default:
        return std::string();
    }
}

// Takes the database as an argument instead of from Fields, so the same login can address the
// server or the new database. Unlike TestParams, it replaces an unreadable port by the standard
// one. Firebird and the file kinds give an empty text.
std::string THLDBConnectionConfigModel::NewDatabaseParams(const std::string& database) const {
    const THLDBConfigFields& f = Fields;
    switch (Kind) {
    case kHLDBKindMSSQL:
        return HLDBParamsMSSQL(f.MSSQLServer, database, f.MSSQLUser, f.MSSQLPassword, !f.MSSQLWindowsSecurity,
                               f.MSSQLEncrypt, f.MSSQLMARS, f.MSSQLProtocol, std::string(), false, f.MSSQLODBCDriver);
    case kHLDBKindMySQL:
        return HLDBParamsMySQL(f.MySQLServer, database, f.MySQLUser, f.MySQLPassword, PortOf(f.MySQLPort, 3306), false,
                               false, false, std::string(), std::string(), false, true);
    case kHLDBKindPostgreSQL:
        // Without a database the client library takes one of the login's name: the server's maintenance database.
        return HLDBParamsPostgreSQL(f.PGServer, database.empty() ? "postgres" : database, f.PGUser, f.PGPassword,
                                    PortOf(f.PGPort, 5432), std::string(), true);
    default:
        return std::string();
    }
}

std::string HLDBNewServerDatabaseQuestion(THLDBKind kind, const std::string& database, const std::string& server) {
    return Format("Wollen Sie jetzt die neue Datenbank\r\n\r\n\"%s\"\r\n\r\nauf dem %s\r\n\r\n\"%s\"\r\n\r\nerzeugen?",
                  database, HLDBServerKindName(kind), server);
}

std::string HLDBDatabaseExistsText(THLDBKind kind, const std::string& database) {
    return Format("Datenbank \"%s\" ist bereits auf dem %s vorhanden.\r\rWie wollen Sie fortfahren?", database,
                  HLDBServerKindName(kind));
}

// Starts with its own line breaks so that it can be appended to a finished message. createTest
// chooses between the rights to create and the rights to update a database.
std::string HLDBRightsLine(bool granted, bool createTest) {
    return "\r\r" + Format(createTest ? "SQL-Server-Rechte für DB-Erstellung sind%s vorhanden."
                                      : "SQL-Server-Rechte für DB-Update sind%s vorhanden.",
                           granted ? "" : " NICHT");
}

std::string HLDBServerKindName(THLDBKind kind) {
    switch (kind) {
    case kHLDBKindMSSQL:
        return "MS-SQL-Server";
    case kHLDBKindMySQL:
        return "MySQL-Server";
    case kHLDBKindPostgreSQL:
        return "PostgreSQL-Server";
    case kHLDBKindFirebird:
        return "Firebird-Server";
    default:
        return std::string();
    }
}

std::string HLDBDriverLabelText(const std::string& driverLibrary) {
    return std::string("Treiber") + ": " + (driverLibrary.empty() ? "< unbekannt >" : driverLibrary);
}

std::string HLDBTestSucceededText(THLDBKind kind, const std::string& server, const std::string& driverLibrary,
                                  const std::string& version, bool rightsGranted) {
    std::string text = Format("Verbindung zu %s \"%s\" hergestellt.", HLDBServerKindName(kind), server);
    // The driver matters for MS SQL Server only and is left out when unknown; the version is
    // likewise used for MySQL only.
    if (kind == kHLDBKindMSSQL && !driverLibrary.empty()) text += "\r\n\r\n" + HLDBDriverLabelText(driverLibrary);
    if (kind == kHLDBKindMySQL) text += "\r\rMySQL-Version: v" + version;
    // A server test asks about the rights to create a database, while the connect message below
    // asks about those to update one.
    return text + HLDBRightsLine(rightsGranted, true);
}

std::string HLDBTestFailedText(THLDBKind kind, const std::string& server, const std::string& error) {
    // The error is joined on after formatting, so a percent sign in a driver's message is not read
    // as a placeholder.
    return Format("Verbindung zu %s \"%s\" konnte nicht hergestellt werden.\r\n\r\n", HLDBServerKindName(kind),
                  server) +
           error;
}

std::string HLDBConnectSucceededText(THLDBKind kind, const std::string& target, const std::string& driverLibrary,
                                     bool rightsGranted) {
    // A database file has no server rights, so rightsGranted is ignored and the text ends here.
    if (kind == kHLDBKindAccess || kind == kHLDBKindSQLite)
        return Format("Verbindung zu Datenbank \"%s\" hergestellt.", target);
    std::string text = Format("Verbindung zu %s \"%s\" hergestellt.", HLDBServerKindName(kind), target);
    if (kind == kHLDBKindMSSQL && !driverLibrary.empty()) text += "\r\n\r\n" + HLDBDriverLabelText(driverLibrary);
    return text + HLDBRightsLine(rightsGranted, false);
}

std::string HLDBConnectFailedText(const std::string& params, const std::string& error) {
    // The message shows the whole connection text, so the password in it is masked before
    // formatting.
    return Format("Fehler beim Verbinden zur Datenbank: \"%s\"\r\n\r\n", HLMaskPasswordInConnectionString(params)) +
           error;
}

bool HLDBMARSRecommended(const std::string& driverName, bool mars) {
    // Nothing to recommend when the option is already on or no particular driver is chosen.
    if (mars || driverName.empty()) return false;
    // Matches a part of the name: "odbc driver 17 for sql server" qualifies, "odbc driver 13 for
    // sql server" does not. A further driver version has to be added to this list.
    for (const char* version : {"driver 17", "driver 18", "driver 19"})
        if (ContainsText(driverName, version)) return true;
    return false;
}

std::string HLDBMARSQuestionText(const std::string& driverName) {
    return Format("Für den Treiber \"%s\" wird empfohlen die Option \"MARS\" zu aktivieren.\r\rWollen Sie das jetzt "
                  "tun?",
                  LowerCase(driverName));
}

} // namespace hl
