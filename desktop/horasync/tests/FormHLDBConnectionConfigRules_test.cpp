// labels: unit
// The database connection dialog's rules: the configuration numbers, loading a configuration into the fields of
// its kind with their completions, the enabling and colour rules, the returned text and saving.
#include "desktop/horasync/FormHLDBConnectionConfigRules.h"

#include "data/HLFuncsDBCoreConfig.h"
#include "server/HLServerStartup.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

// Drives the dialog's rules through THLDBConnectionConfigModel and free HLDB functions, without
// opening a window. A test fills the model's Fields by hand, from a parameter text or from an ini
// file in a temporary directory, then reads back what Controls(), Save() or TestParams() makes of
// them. Models share nothing but that ini file, so a second model is how a test proves that
// something was really stored. The message texts are compared as whole strings, line breaks
// included, except the connect failure, which is checked in pieces.
class DBConnectionConfigRules : public ::testing::Test {
protected:
    // Runs before each test of this fixture, so the startup has to bear repeated calls within one
    // process.
    void SetUp() override { HLServerStartup(); }
    std::string SQLiteParams(const std::string& name) {
        std::string file = fDir / name;
        return HLDBParamsSQLite(file, "", "", "Test", false);
    }
    // Must stay declared before fIni: members are initialised in declaration order, and fIni takes
    // its path from this directory.
    test::TempDir fDir{"hldbcfg"};
    std::string fIni = fDir / "horasync.ini";
};

TEST_F(DBConnectionConfigRules, TwoConfigurationsOfferThreeNumbersAndTheNewOneIsEmpty) {
    // The number after the parameters is the configuration's place in the ini file, and the first
    // flag after it is what comes back as Default. Configurations 0 and 1 get different flags and
    // titles so that a mix-up shows.
    ASSERT_TRUE(HLDBWriteConfig(nullptr, fIni, SQLiteParams("a.sqlite"), 0, true, false, false, "Erste", "eins"));
    ASSERT_TRUE(HLDBWriteConfig(nullptr, fIni, SQLiteParams("b.sqlite"), 1, false, false, false, "Zweite", ""));
    THLDBConnectionConfigModel m;
    m.IniFileName = fIni;
    // The stored numbers come first, then the next free one for a new configuration: 0 and 1 are
    // stored, so 2 is added.
    EXPECT_EQ(m.ConfigNumbers(), (std::vector<int>{0, 1, 2}));
    m.LoadConfiguration(0, "");
    EXPECT_EQ(m.Title, "Erste");
    EXPECT_EQ(m.Description, "eins");
    EXPECT_TRUE(m.Default);
    EXPECT_EQ(m.Kind, kHLDBKindSQLite);
    EXPECT_EQ(m.Fields.SQLiteFile, fDir / "a.sqlite");
    // Loading the unused number after number 0 shows that nothing of "Erste" lingers: the title
    // returns to its preset, and the description and default mark are cleared.
    m.LoadConfiguration(2, "");
    EXPECT_EQ(m.Title, "Horalog");
    EXPECT_EQ(m.Description, "");
    EXPECT_FALSE(m.Default);
}

TEST_F(DBConnectionConfigRules, WithoutTheActiveMarkOnlyNumberZeroIsOffered) {
    // A section with only a title does not count as a stored configuration, so 0 is still the free
    // number and the list does not grow to {0, 1}.
    test::WriteFile(fIni, "[DBConfig0]\r\nTitle=X\r\n");
    THLDBConnectionConfigModel m;
    m.IniFileName = fIni;
    EXPECT_EQ(m.ConfigNumbers(), (std::vector<int>{0}));
    // Without an ini file name not even a new configuration is offered: the list is empty, not
    // {0}.
    m.IniFileName.clear();
    EXPECT_TRUE(m.ConfigNumbers().empty());
}

TEST_F(DBConnectionConfigRules, TheReturnedTextAlwaysHasALoginTimeout) {
    // The timeout is appended as a last line only when the key is missing; an existing value such
    // as 30 stays, and an empty text becomes the timeout line alone.
    EXPECT_EQ(HLDBConnectionConfigResult("DriverID=PG\r\n"), "DriverID=PG\r\nLoginTimeout=10\r\n");
    EXPECT_EQ(HLDBConnectionConfigResult("DriverID=PG\r\nLoginTimeout=30\r\n"), "DriverID=PG\r\nLoginTimeout=30\r\n");
    EXPECT_EQ(HLDBConnectionConfigResult(""), "LoginTimeout=10\r\n");
}

TEST_F(DBConnectionConfigRules, MissingValuesAreCompletedPerKind) {
    THLDBConnectionConfigModel m;
    ASSERT_TRUE(m.ShowConnectionParams("DriverID=PG\r\nServer=db\r\n"));
    EXPECT_EQ(m.Kind, kHLDBKindPostgreSQL);
    EXPECT_EQ(m.Fields.PGPort, "5432");
    EXPECT_EQ(m.Fields.PGUser, "postgres");
    EXPECT_EQ(m.Fields.PGDatabase, "HL");
    // A missing KeepConnection counts as on; only the explicit 0 in the next text switches it off.
    ASSERT_TRUE(m.ShowConnectionParams("DriverID=MySQL\r\nServer=db\r\n"));
    EXPECT_TRUE(m.Fields.MySQLKeepConnection);
    EXPECT_EQ(m.Fields.MySQLPort, "3306");
    ASSERT_TRUE(m.ShowConnectionParams("DriverID=MySQL\r\nServer=db\r\nKeepConnection=0\r\nCharacterSet=utf8\r\n"));
    EXPECT_FALSE(m.Fields.MySQLKeepConnection);
    EXPECT_TRUE(m.Fields.MySQLUTF8);
    // The yes values are read without regard to case, and a protocol that is no number falls back
    // to 0 instead of failing the load.
    ASSERT_TRUE(m.ShowConnectionParams("DriverID=MSSQL\r\nServer=S\r\nOSAuthent=YES\r\nMARS=yes\r\nProtocol=x\r\n"));
    EXPECT_TRUE(m.Fields.MSSQLWindowsSecurity);
    EXPECT_TRUE(m.Fields.MSSQLMARS);
    EXPECT_EQ(m.Fields.MSSQLProtocol, 0);
    // a kind the dialog does not offer keeps the fields and the kind
    EXPECT_FALSE(m.ShowConnectionParams("DriverID=Ora\r\nServer=o\r\n"));
    EXPECT_EQ(m.Kind, kHLDBKindMSSQL);
}

TEST_F(DBConnectionConfigRules, NewDatabaseButtonsFollowTheFileExtension) {
    THLDBConnectionConfigModel m;
    m.Kind = kHLDBKindSQLite;
    m.CheckPatchlevel = true;
    // The extension is compared case-sensitively, so ".sqlite" passes and ".SQLITE" does not. An
    // empty name and a name without an extension are accepted too.
    struct Case {
        const char* file;
        bool enabled;
    } cases[] = {{"", true},      {"/x/db.sqlite", true}, {"/x/db.db", true},
                 {"/x/db", true}, {"/x/db.txt", false},   {"/x/db.SQLITE", false}};
    for (const Case& c : cases) {
        // Controls() works out its answer from the current Fields at each call, so changing a
        // field is enough and no refresh step is needed.
        m.Fields.SQLiteFile = c.file;
        EXPECT_EQ(m.Controls().NewDatabaseEnabled, c.enabled) << c.file;
    }
    EXPECT_TRUE(m.Controls().NewDatabaseVisible);
    m.Fields.SQLiteFile = SQLiteParams("missing.sqlite");
    EXPECT_FALSE(m.Controls().ConnectEnabled); // the file does not exist
}

TEST_F(DBConnectionConfigRules, DatabaseNamesWithABlankAreMarked) {
    THLDBConnectionConfigModel m;
    m.Kind = kHLDBKindPostgreSQL;
    m.Fields.PGServer = "db";
    m.Fields.PGDatabase = "HL";
    EXPECT_TRUE(m.Controls().DatabaseNameValid);
    EXPECT_TRUE(m.Controls().ConnectEnabled);
    m.Fields.PGDatabase = "H L";
    EXPECT_FALSE(m.Controls().DatabaseNameValid);
    // The name still holds its blank here, so ServerOrFileValid is the check that ties the result
    // to the empty server.
    m.Fields.PGServer.clear();
    EXPECT_FALSE(m.Controls().ConnectEnabled);
    EXPECT_FALSE(m.Controls().ServerOrFileValid);
}

TEST_F(DBConnectionConfigRules, SavingRefusesAnEmptyFileAndWritesTheConfiguration) {
    THLDBConnectionConfigModel m;
    m.IniFileName = fIni;
    m.Kind = kHLDBKindSQLite;
    m.Title = "Neu";
    std::string params;
    // Save() returns the message to show, and an empty string means success; the parameter text
    // comes back through the argument.
    EXPECT_EQ(m.Save(params), "Sie haben noch keinen Datenbankdateinamen angegeben. Bitte tragen Sie diesen nach.");
    m.Fields.SQLiteFile = fDir / "neu.sqlite";
    m.Default = true;
    EXPECT_EQ(m.Save(params), "");
    EXPECT_EQ(HLDBParamsValue(params, "Database"), fDir / "neu.sqlite");
    EXPECT_EQ(HLDBParamsValue(HLDBReadConfig(fIni, 0), "Database"), fDir / "neu.sqlite");
    // A fresh model has only the ini file to read from, so title and default mark must have been
    // written, not just kept in memory.
    THLDBConnectionConfigModel again;
    again.IniFileName = fIni;
    again.LoadConfiguration(0, "");
    EXPECT_EQ(again.Title, "Neu");
    EXPECT_TRUE(again.Default);
}

// The page has no TLS fields: a configuration with them (written by horasyncctl set-database or by hand) keeps them
// when the dialog saves it, and the page's test connection uses them too.
TEST_F(DBConnectionConfigRules, SavingKeepsTheTLSSettingsOfAPostgreSQLConfiguration) {
    const std::string tls = "SSLMode=verify-full\r\nSSLRootCert=/etc/hl/root.crt\r\n";
    ASSERT_TRUE(HLDBWriteConfig(nullptr, fIni, HLDBParamsPostgreSQL("pg", "zeit", "hl", "pw", 5432, "P", true) + tls, 0,
                                true, false, false, "P"));
    THLDBConnectionConfigModel m;
    m.IniFileName = fIni;
    m.LoadConfiguration(0, "");
    ASSERT_EQ(m.Kind, kHLDBKindPostgreSQL);
    // Changing one field forces the saved text to differ from the loaded one, so the TLS lines
    // must survive a real merge and not just an unchanged copy.
    m.Fields.PGDatabase = "zeit2";
    std::string params;
    EXPECT_EQ(m.Save(params), "");
    const std::string read = HLDBReadConfig(fIni, 0);
    EXPECT_EQ(HLDBParamsValue(read, "Database"), "zeit2");
    EXPECT_EQ(HLDBParamsValue(read, "SSLMode"), "verify-full");
    EXPECT_EQ(HLDBParamsValue(read, "SSLRootCert"), "/etc/hl/root.crt");
    const std::string test = m.TestParams("prog");
    EXPECT_EQ(HLDBParamsValue(test, "SSLMode"), "verify-full");
    EXPECT_EQ(HLDBParamsValue(test, "SSLRootCert"), "/etc/hl/root.crt");
}

TEST(RandomDigitCodes, DigitsOneToNineOnly) {
    EXPECT_EQ(RandomDigitCode(0), "");
    // The codes are random, so one sample proves little: 200 codes of 5 give 1000 digits, and a
    // generator that also drew zeros evenly would practically never get through.
    for (int i = 0; i < 200; ++i) {
        const std::string code = RandomDigitCode(5);
        // The length is asserted first because an empty code would pass the digit check below.
        ASSERT_EQ(code.size(), 5u);
        EXPECT_EQ(code.find_first_not_of("123456789"), std::string::npos);
    }
}

// The texts of the tests and of "Verbinden": rights lines, driver line, MySQL version, failure text with the error
// as it is (a percent sign stays), and the connect failure with the password masked.
TEST_F(DBConnectionConfigRules, TestAndConnectTextsByKind) {
    // The first flag of HLDBRightsLine says whether the rights exist, the second picks creation
    // (true) or update (false). Its wording is pinned by the first two rows; later rows call it
    // again to build their expected text.
    const struct {
        const char* name;
        std::string text, expected;
    } rows[] = {
        {"rights granted", HLDBRightsLine(true, true), "\r\rSQL-Server-Rechte für DB-Erstellung sind vorhanden."},
        {"rights missing", HLDBRightsLine(false, false), "\r\rSQL-Server-Rechte für DB-Update sind NICHT vorhanden."},
        {"MS SQL test with driver", HLDBTestSucceededText(kHLDBKindMSSQL, "SRV\\SQL", "libtdsodbc.so", "", true),
         "Verbindung zu MS-SQL-Server \"SRV\\SQL\" hergestellt.\r\n\r\nTreiber: libtdsodbc.so" +
             HLDBRightsLine(true, true)},
        {"MS SQL test, driver unknown", HLDBTestSucceededText(kHLDBKindMSSQL, "SRV", "", "", false),
         "Verbindung zu MS-SQL-Server \"SRV\" hergestellt." + HLDBRightsLine(false, true)},
        {"MySQL test", HLDBTestSucceededText(kHLDBKindMySQL, "db", "", "10.11.6", true),
         "Verbindung zu MySQL-Server \"db\" hergestellt.\r\rMySQL-Version: v10.11.6" + HLDBRightsLine(true, true)},
        {"PostgreSQL test", HLDBTestSucceededText(kHLDBKindPostgreSQL, "pg", "x", "", true),
         "Verbindung zu PostgreSQL-Server \"pg\" hergestellt." + HLDBRightsLine(true, true)},
        {"failed test", HLDBTestFailedText(kHLDBKindMySQL, "db", "100% kaputt"),
         "Verbindung zu MySQL-Server \"db\" konnte nicht hergestellt werden.\r\n\r\n100% kaputt"},
        {"SQLite connected", HLDBConnectSucceededText(kHLDBKindSQLite, "/x/hl.sqlite", "", false),
         "Verbindung zu Datenbank \"/x/hl.sqlite\" hergestellt."},
        {"Firebird connected", HLDBConnectSucceededText(kHLDBKindFirebird, "fb\\/x/hl.fdb", "", true),
         "Verbindung zu Firebird-Server \"fb\\/x/hl.fdb\" hergestellt." + HLDBRightsLine(true, false)},
        {"driver label unknown", HLDBDriverLabelText(""), "Treiber: < unbekannt >"},
        {"MARS question", HLDBMARSQuestionText("ODBC Driver 17 for SQL Server"),
         "Für den Treiber \"odbc driver 17 for sql server\" wird empfohlen die Option \"MARS\" zu "
         "aktivieren.\r\rWollen Sie das jetzt tun?"},
    };
    for (const auto& row : rows) EXPECT_EQ(row.text, row.expected) << row.name;

    const std::string failed =
        HLDBConnectFailedText("DriverID=PG\r\nUser_Name=u\r\nPassword=geheim\r\n", "Fehler 50% %s");
    EXPECT_EQ(failed.find("geheim"), std::string::npos) << failed;
    // rfind with start position 0 can match only at the very beginning, which makes this a prefix
    // test.
    EXPECT_EQ(failed.rfind("Fehler beim Verbinden zur Datenbank: \"", 0), 0u) << failed;
    EXPECT_NE(failed.find("\"\r\n\r\nFehler 50% %s"), std::string::npos) << failed;
}

TEST_F(DBConnectionConfigRules, MARSIsRecommendedForTheNewerDriversOnlyWhileOff) {
    // The driver name is matched without regard to case; versions 17 to 19 get the recommendation,
    // while 13, FreeTDS and an unknown driver do not.
    const struct {
        const char* driver;
        bool mars, expected;
    } rows[] = {{"ODBC DRIVER 17 FOR SQL SERVER", false, true},
                {"ODBC Driver 18 for SQL Server", false, true},
                {"odbc driver 19 for sql server", false, true},
                {"ODBC DRIVER 17 FOR SQL SERVER", true, false},
                {"ODBC Driver 13 for SQL Server", false, false},
                {"FreeTDS", false, false},
                {"", false, false}};
    for (const auto& row : rows) EXPECT_EQ(HLDBMARSRecommended(row.driver, row.mars), row.expected) << row.driver;
}

// The test connections: the server alone with its login, the port as a number (none: no connection), the server
// written with a backslash before the instance.
TEST_F(DBConnectionConfigRules, TestParamsOfTheServerPages) {
    THLDBConnectionConfigModel m;
    m.Kind = kHLDBKindMySQL;
    m.Fields.MySQLServer = "db";
    m.Fields.MySQLPort = "3307";
    m.Fields.MySQLUser = "root";
    m.Fields.MySQLPassword = "pw";
    m.Fields.MySQLUTF8 = true;
    std::string p = m.TestParams("prog");
    EXPECT_EQ(HLDBParamsValue(p, "DriverID"), "MySQL");
    EXPECT_EQ(HLDBParamsValue(p, "Port"), "3307");
    EXPECT_EQ(HLDBParamsValue(p, "Database"), "");
    EXPECT_EQ(HLDBParamsValue(p, "LoginTimeout"), "60");
    EXPECT_EQ(HLDBParamsValue(p, "Compress"), "True");
    EXPECT_EQ(HLDBParamsValue(p, "CharacterSet"), "UTF8");
    // A port that is no number yields an empty parameter text, which stands for "no connection
    // possible".
    m.Fields.MySQLPort = "drei";
    EXPECT_EQ(m.TestParams("prog"), "");

    // The same model changes kind while the MySQL port still reads "drei"; only the fields of the
    // current kind count.
    m.Kind = kHLDBKindPostgreSQL;
    m.Fields.PGServer = "pg";
    m.Fields.PGPort = "5433";
    p = m.TestParams("prog");
    EXPECT_EQ(HLDBParamsValue(p, "DriverID"), "PG");
    EXPECT_EQ(HLDBParamsValue(p, "Port"), "5433");
    EXPECT_EQ(HLDBParamsValue(p, "User_Name"), "postgres");
    // An empty port is not replaced by 5432 here; that completion belongs to ShowConnectionParams.
    m.Fields.PGPort = "";
    EXPECT_EQ(m.TestParams("prog"), "");

    m.Kind = kHLDBKindMSSQL;
    m.Fields.MSSQLServer = "SRV/SQLEXPRESS";
    // Rewrites the field in place, so it has to run before ConnectTarget() and TestParams() for
    // both to see the backslash form.
    m.NormalizeServerName();
    EXPECT_EQ(m.Fields.MSSQLServer, "SRV\\SQLEXPRESS");
    // The target is server, backslash, database; "HL" is the preset name, as the test sets none.
    EXPECT_EQ(m.ConnectTarget(), "SRV\\SQLEXPRESS\\HL");
    p = m.TestParams("/opt/horasync");
    EXPECT_EQ(HLDBParamsValue(p, "Server"), "SRV\\SQLEXPRESS");
    EXPECT_EQ(HLDBParamsValue(p, "MetaDefCatalog"), "master");
    EXPECT_EQ(HLDBParamsValue(p, "LoginTimeout"), "10");
    EXPECT_EQ(HLDBParamsValue(p, "ApplicationName"), "/opt/horasync");
    EXPECT_EQ(HLDBParamsValue(p, "OSAuthent"), "Yes");
}

} // namespace
} // namespace hl
