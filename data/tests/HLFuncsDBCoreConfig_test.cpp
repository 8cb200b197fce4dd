/*
 * Pins the texts that the database configuration functions produce, mostly through tables of cases
 * compared character by character. A parameter text is a run of Name=Value lines: the builders
 * make it from single values, HLDBWriteConfig spreads it over the keys of a [DBConfigN] section in
 * the settings file, and HLDBReadConfig builds a parameter text from that section again.
 * DBConfigTest gives its tests their own folders and settings file. The settings file name, the
 * password key and the dialog and database interactions are shared by the whole process, so
 * whatever a test changes there must be put back before the next one runs.
 */
#include "data/HLFuncsDBCoreConfig.h"
#include "tests/support/HLTestDialogs.h"

#include "core/HLFuncsIni.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsIni.h"
#include "core/qdFuncsScramble.h"
#include "core/qdHLDialogsExt.h"
#include "core/qdStringHelpers.h"
#include "data/HLFuncsDBCoreInteraction.h"
#include "platform/HLFolders.h"
#include "tests/support/HLTestProgramFolders.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace hl {
namespace {

using test::TScriptedDialogs;

// Counts the requests to end the program instead of ending it, so a test can go on after the user
// has refused the copy and check that exactly one request came.
class TRecordingDBInteraction : public THLDBInteraction {
public:
    void TerminateApplication() override { ++Terminations; }
    int Terminations = 0;
};

// A program folder, documents and application-data folders below a temporary folder, the product settings file
// in the program folder, headless dialogs.
class DBConfigTest : public ::testing::Test {
protected:
    // fFolders is filled before the scoped object puts it in force. The password key is set here
    // as well, because the stored passwords in the expected texts are right for the default key
    // only.
    void SetUp() override {
        fFolders = test::FakeProgramFolders(fDir.Path(), "bin/horasyncsvc");
        fScoped = std::make_unique<THLScopedFolders>(fFolders);
        fIni = fDir / "bin/Horalog.ini";
        SetHLIniFileName(fIni);
        HLSetDBPasswordKey(HLDBPasswordKeyDefault);
    }
    // These settings are not members and would outlive the fixture: the next test would see a
    // settings file in a deleted folder or the dialogs of this one. A null dialog interaction
    // brings back the headless dialogs.
    void TearDown() override {
        SetHLIniFileName("");
        HLSetDialogInteraction(nullptr);
        HLSetDBInteraction(nullptr);
    }
    void WriteIni(const std::string& text) { test::WriteFile(fIni, text); }
    std::string IniText() const { return test::ReadFile(fIni); }

    // Declared first and so destroyed last: the temporary folder is still there while the members
    // below, which hold paths into it, go away.
    test::TempDir fDir{"hldbconfig"};
    THLFakeFolders fFolders;
    std::unique_ptr<THLScopedFolders> fScoped;
    std::string fIni;
};

// --- parameter texts and kinds -------------------------------------------------------------------------------

TEST(DBParams, ValuesByNameFirstLineAnyCase) {
    // SERVER finds the first matching line in any case, so it gives a and not b. The last line has
    // a space before its equals sign, which belongs to the name, so DateTimeFormat without the
    // space finds nothing. A line without an equals sign has no name at all.
    const std::string text = "DriverID=PG\r\nserver=a\r\nServer=b\r\nOdd line\r\nDateTimeFormat =Binary\r\n";
    struct Case {
        const char* name;
        const char* value;
        bool present;
    } cases[] = {
        {"DriverID", "PG", true},      {"SERVER", "a", true},   {"Port", "", false},
        {"DateTimeFormat", "", false}, {"Odd line", "", false},
    };
    for (const Case& c : cases) {
        // A name that is not found reads as an empty text and is no failure; HLDBParamsHasValue is
        // the call that tells whether it was there.
        EXPECT_EQ(HLDBParamsValue(text, c.name), c.value) << c.name;
        EXPECT_EQ(HLDBParamsHasValue(text, c.name), c.present) << c.name;
    }
}

// The replaced line keeps its own spelling of the name and later lines of that name stay: setting
// Port turns port=1 into port=5433 and leaves Port=2. Text with bare line feeds comes back with
// CRLF endings. In a value, CR and LF each become one space, hence the two spaces after the a in
// the last case.
TEST(DBParams, SetValueReplacesTheFirstLineOrAppends) {
    struct Case {
        const char* before;
        const char* name;
        const char* value;
        const char* after;
    } cases[] = {
        {"", "LoginTimeout", "10", "LoginTimeout=10\r\n"},
        {"DriverID=PG\r\nport=1\r\nPort=2\r\n", "Port", "5433", "DriverID=PG\r\nport=5433\r\nPort=2\r\n"},
        {"DriverID=PG\nServer=a\n", "User_Name", "x", "DriverID=PG\r\nServer=a\r\nUser_Name=x\r\n"},
        // a value never adds a line of its own
        {"DriverID=PG\r\n", "Password", "a\r\nDatabase=other", "DriverID=PG\r\nPassword=a  Database=other\r\n"},
    };
    for (const Case& c : cases) {
        std::string text = c.before;
        HLDBParamsSetValue(text, c.name, c.value);
        EXPECT_EQ(text, c.after) << c.before;
    }
}

// Letter case does not matter in the name or the value of DriverID, but the value is not trimmed:
// "PG" followed by a space is unknown. A missing DriverID, an empty text and a driver without a
// kind of its own, such as ODBC, give hldbUnknown too.
TEST(DBKinds, KindFromDriverIDNamesAndDriverIDs) {
    struct Case {
        const char* params;
        THLDBKind kind;
    } cases[] = {
        {"DriverID=MSAcc\r\n", hldbMSAccess},
        {"DriverID=mssqlodbc\r\n", hldbMSSQL},
        {"DriverID=MSSQL\r\n", hldbMSSQL},
        {"DriverID=MySQL\r\n", hldbMySQL},
        {"driverid=sqlite\r\n", hldbSQLite},
        {"DriverID=Oracle\r\n", hldbOracle},
        {"DriverID=FB\r\n", hldbFirebird},
        {"DriverID=PG\r\n", hldbPostgreSQL},
        {"Database=x\r\n", hldbUnknown},
        {"DriverID=ODBC\r\n", hldbUnknown},
        {"", hldbUnknown},
        {"DriverID=PG \r\n", hldbUnknown},
    };
    for (const Case& c : cases) EXPECT_EQ(HLDBGetDatabaseTypeFromParams(c.params), c.kind) << c.params;

    // The kinds are pinned by number because the settings file stores that number as Databasetype.
    // Renumbering them would make a stored 3 open as something other than SQLite. Numbers outside
    // 0 to 6 get the name "unknown" and an empty driver ID instead of a failure.
    struct Name {
        THLDBKind kind;
        const char* name;
        const char* driverID;
    } names[] = {
        {0, "MS-Access", "MSAcc"}, {1, "MS-SQL", "MSSQL"},  {2, "MySQL", "MySQL"},
        {3, "SQLite", "SQLite"},   {4, "Oracle", "Oracle"}, {5, "Firebird", "FB"},
        {6, "PostgreSQL", "PG"},   {7, "unknown", ""},      {255, "unknown", ""},
    };
    for (const Name& n : names) {
        EXPECT_EQ(HLDBGetDatabaseTypeName(n.kind), n.name) << int(n.kind);
        EXPECT_EQ(HLDBDriverIDOfKind(n.kind), n.driverID) << int(n.kind);
    }
    EXPECT_EQ(HLDBGetDriverID("ConnectionTitle=x\r\nDriverID=FB\r\n"), "FB");
}

TEST(DBKinds, DriverAvailableFollowsTheInstalledBackends) {
    // Installed here: sqlite3, postgresql, mysql, firebird and odbc; no Oracle backend.
    struct Case {
        THLDBKind kind;
        bool available;
    } cases[] = {{hldbSQLite, true},  {hldbPostgreSQL, true}, {hldbMySQL, true},   {hldbFirebird, true},
                 {hldbMSSQL, true},   {hldbMSAccess, true},   {hldbOracle, false}, {7, false},
                 {hldbUnknown, false}};
    // The expected values describe the machine that runs the tests: taking a backend away or
    // adding one changes the result. The odbc backend stands behind both MS-SQL and MS-Access, so
    // those two rows depend on it together.
    for (const Case& c : cases) EXPECT_EQ(HLDBDriverAvailable(c.kind), c.available) << int(c.kind);
}

// --- passwords -------------------------------------------------------------------------------------------------

TEST(DBPasswords, KeyAndStoredFormArePinned) {
    // This test has no fixture to set the key, so it does so itself and does not depend on the
    // tests that ran before.
    HLSetDBPasswordKey(HLDBPasswordKeyDefault);
    // Passwords already stored in settings files can be decoded only with the key they were
    // written with, so a change of the default would make them unreadable.
    EXPECT_EQ(HLDBPasswordKeyDefault, 51239);
    struct Case {
        const char* password;
        const char* stored;
    } cases[] = {
        {"", ""},
        {"geheim", "AF09446C55CB"},
        {"sa", "BBB7"},
        {"Pässwort%s", "98D14F25B8AACB09B1A0"},
    };
    // The stored form is the scrambled text in hexadecimal, two digits a byte: "sa" gives four
    // digits. The password with the umlaut has ten characters and gives twenty digits, so the
    // umlaut takes one byte and not the two it has in UTF-8.
    for (const Case& c : cases) {
        EXPECT_EQ(HLDBEncodePassword(c.password), c.stored) << c.password;
        EXPECT_EQ(HLDBDecodePassword(c.stored), c.password) << c.password;
        EXPECT_EQ(HLDBEncodePassword(c.password), StringToHex(ScrambleWithWordKey(c.password, 51239)));
    }
    // Another key must give another stored form, and the round trip must still work as long as
    // both directions use the same key.
    HLSetDBPasswordKey(1234);
    EXPECT_NE(HLDBEncodePassword("geheim"), "AF09446C55CB");
    EXPECT_EQ(HLDBDecodePassword(HLDBEncodePassword("geheim")), "geheim");
    // The key is shared by the whole process; left at the other value, it would spoil the stored
    // passwords that later tests without the fixture compare.
    HLSetDBPasswordKey(HLDBPasswordKeyDefault);
}

// Here "encrypted" means hexadecimal digits without any key: d is 64 and b is 62, so the nine
// characters of db-server give eighteen digits. The o with umlaut is the single byte F6. Without
// the flag the text passes through unchanged, so reader and writer must agree on the flag.
TEST(DBConfigText, EncodeAndDecode) {
    struct Case {
        const char* text;
        bool encrypted;
        const char* stored;
    } cases[] = {
        {"db-server", true, "64622D736572766572"},
        {"db-server", false, "db-server"},
        {"", true, ""},
        {"Jörg", true, "4AF67267"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HLDBEncodeConfigText(c.text, c.encrypted), c.stored) << c.text;
        EXPECT_EQ(HLDBDecodeConfigText(c.stored, c.encrypted), c.text) << c.text;
    }
}

// --- builders --------------------------------------------------------------------------------------------------

TEST_F(DBConfigTest, BuildersGiveTheExactLinesInOrder) {
    // The MS SQL builder gives the path of the program file as the application name, while the
    // Firebird and PostgreSQL builders write a fixed one.
    const std::string app = fFolders.FProgramFile;
    // Not const, because the builders of the file databases take the name by reference and may
    // replace it with the path of a copy.
    std::string sqliteFile = fDir / "db/hl.sqlite"; // not there: no write-access check
    // An empty file name gives no Database line at all, as the Access case expects.
    std::string accessFile = "";
    // Ports that are the default of the kind, 3306 for MySQL and 5432 for PostgreSQL, give no Port
    // line, while 3307 and 5433 do. The embedded forms also leave out the server and the login,
    // even though both are passed in. For MS SQL the protocol number becomes a prefix of the
    // server: 1 gives TCP:, 2 gives NP:, and another number such as 7 gives none.
    struct Case {
        // The name appears only in the failure message. The params are built by the real calls
        // while this table is being initialized, so the file name variables above must be set
        // before it.
        const char* name;
        std::string params;
        std::string expected;
    } cases[] = {
        {"SQLite", HLDBParamsSQLite(sqliteFile, "admin", "", "SQLite", false),
         "ConnectionTitle=SQLite\r\nDriverID=SQLite\r\nDatabase=" + sqliteFile +
             "\r\nUser_Name=admin\r\nOpenMode=ReadWrite\r\nLockingMode=Normal\r\nSynchronous=Normal\r\n"
             "DateTimeFormat =Binary\r\n"},
        {"SQLite create, no title", HLDBParamsSQLite(sqliteFile, "", "pw", "", true),
         "DriverID=SQLite\r\nDatabase=" + sqliteFile +
             "\r\nPassword=pw\r\nOpenMode=CreateUTF16\r\nLockingMode=Normal\r\nSynchronous=Normal\r\n"
             "DateTimeFormat =Binary\r\n"},
        {"Access without file", HLDBParamsMSAccess(accessFile, "Admin", "x", "MS-Access"),
         "ConnectionTitle=MS-Access\r\nDriverID=MSAcc\r\nUser_Name=Admin\r\nPassword=x\r\n"},
        {"MySQL", HLDBParamsMySQL("db1", "HL", "hluser", "geheim", 3307, true, true, true, "MySQL", "", false, true),
         "ConnectionTitle=MySQL\r\nDriverID=MySQL\r\nDatabase=HL\r\nServer=db1\r\nPort=3307\r\nUser_Name=hluser\r\n"
         "Password=geheim\r\nKeepConnection=1\r\nUseSSL=yes\r\nSSL_ca=ca-cert.pem\r\nSSL_cert=client-cert.pem\r\n"
         "SSL_key=client-key.pem\r\nCompress=True\r\nCharacterSet=UTF8\r\n"},
        {"MySQL default port, library, embedded",
         HLDBParamsMySQL("db1", "HL", "hluser", "geheim", 3306, false, false, false, "", "/opt/lib.so", true, false),
         "DriverID=MySQL\r\nDatabase=HL\r\nVendorLib=/opt/lib.so\r\n"},
        {"MySQL port 3306", HLDBParamsMySQL("db1", "HL", "", "", 3306, false, false, false, "", "", false, false),
         "DriverID=MySQL\r\nDatabase=HL\r\nServer=db1\r\n"},
        {"Firebird",
         HLDBParamsFirebird("fbhost", "/data/hl.fdb", "sysdba", "masterkey", true, 3051, "Firebird", false, true),
         "ConnectionTitle=Firebird\r\nDriverID=FB\r\nDatabase=/data/hl.fdb\r\nServer=fbhost\r\nPort=3051\r\n"
         "User_Name=sysdba\r\nPassword=masterkey\r\nProtocol=Local\r\nOpenMode=OpenOrCreate\r\nCharacterSet=UTF8\r\n"
         "ApplicationName=Horalog\r\n"},
        {"Firebird embedded", HLDBParamsFirebird("fbhost", "HL", "sysdba", "x", false, 3050, "", true, false),
         "DriverID=FB\r\nDatabase=HL\r\nProtocol=Local\r\nCharacterSet=UTF8\r\nApplicationName=Horalog\r\n"},
        {"PostgreSQL", HLDBParamsPostgreSQL("pghost", "HL", "hluser", "geheim", 5433, "PostgreSQL", true),
         "ConnectionTitle=PostgreSQL\r\nDriverID=PG\r\nServer=pghost\r\nDatabase=HL\r\nPort=5433\r\n"
         "User_Name=hluser\r\nPassword=geheim\r\nCharacterSet=UTF8\r\nApplicationName=Horalog\r\n"},
        {"PostgreSQL default port", HLDBParamsPostgreSQL("pghost", "HL", "", "", 5432, "", false),
         "DriverID=PG\r\nServer=pghost\r\nDatabase=HL\r\nApplicationName=Horalog\r\n"},
        {"MS SQL native, TCP, SQL login",
         HLDBParamsMSSQL("sql1", "HL", "sa", "pw", true, true, true, 1, "MS-SQL", true, ""),
         "ConnectionTitle=MS-SQL\r\nDriverID=MSSQL\r\nServer=TCP:sql1\r\nDatabase=HL\r\nMetaDefCatalog=HL\r\n"
         "ApplicationName=" +
             app +
             "\r\nMetaCurSchema=dbo\r\nEncrypt=Yes\r\nODBCAdvanced=TrustServerCertificate=Yes\r\n"
             "MARS=Yes\r\nUser_Name=sa\r\nPassword=pw\r\nKeepConnection=1\r\n"},
        {"MS SQL ODBC, named pipes, OS login",
         HLDBParamsMSSQL("sql1", "HL", "sa", "pw", false, false, false, 2, "", false, "ODBC Driver 18 for SQL Server"),
         "DriverID=MSSQLODBC\r\nODBCDriver=ODBC Driver 18 for SQL Server\r\nServer=NP:sql1\r\nDatabase=HL\r\n"
         "MetaDefCatalog=HL\r\nApplicationName=" +
             app +
             "\r\nEncrypt=No\r\nODBCAdvanced=TrustServerCertificate=Yes\r\n"
             "OSAuthent=Yes\r\nKeepConnection=1\r\n"},
        {"MS SQL other protocol", HLDBParamsMSSQL("sql1", "", "", "", true, false, false, 7, "", false, ""),
         "DriverID=MSSQL\r\nServer=sql1\r\nDatabase=\r\nMetaDefCatalog=\r\nApplicationName=" + app +
             "\r\nEncrypt=No\r\nODBCAdvanced=TrustServerCertificate=Yes\r\nKeepConnection=1\r\n"},
        {"Oracle", HLDBParamsOracle("orahost", "HL", "system", "manager", "Oracle"),
         "ConnectionTitle=Oracle\r\nDriverID=Oracle\r\nServer=orahost\r\nDatabase=HL\r\nUser_Name=system\r\n"
         "Password=manager\r\n"},
    };
    // The whole text is compared, so the order of the lines, the CRLF endings and the space in
    // "DateTimeFormat =Binary" all count. A lookup by name would miss a moved line.
    for (const Case& c : cases) EXPECT_EQ(c.params, c.expected) << c.name;
}

TEST_F(DBConfigTest, MSSQLBuilderKeepsTheODBCDriverOfTheLink) {
    // The returned text is ignored on purpose; what counts is the side effect. The builder
    // remembers the driver name it was given, and HLDBMSSQLODBCDriverName hands it out later. The
    // second call shows that an empty name replaces the remembered one instead of leaving it in
    // place.
    HLDBParamsMSSQL("s", "d", "", "", false, false, false, 0, "", false, "ODBC Driver 17 for SQL Server");
    EXPECT_EQ(HLDBMSSQLODBCDriverName(), "ODBC Driver 17 for SQL Server");
    HLDBParamsMSSQL("s", "d", "", "", false, false, false, 0, "", false, "");
    EXPECT_EQ(HLDBMSSQLODBCDriverName(), "");
}

TEST_F(DBConfigTest, ClientLibraryOfMySQLAndPostgreSQL) {
    // the settings file's library first, then the client libraries in the program folder
    WriteIni("[DBConfigSettings]\r\nVendorLib=/usr/lib/libmariadb.so.3\r\n");
    // No library is passed in, so the builder takes VendorLib from [DBConfigSettings]. The same
    // key serves the PostgreSQL builder below.
    EXPECT_EQ(HLDBParamsMySQL("h", "HL", "", "", 3306, false, false, false, "", "", false, false),
              "DriverID=MySQL\r\nDatabase=HL\r\nServer=h\r\nVendorLib=/usr/lib/libmariadb.so.3\r\n");
    EXPECT_EQ(
        HLDBParamsPostgreSQL("h", "HL", "", "", 5432, "", false),
        "DriverID=PG\r\nServer=h\r\nDatabase=HL\r\nApplicationName=Horalog\r\nVendorLib=/usr/lib/libmariadb.so.3\r\n");

    // Emptying the settings file removes the library named there, so the search in the program
    // folder comes into play. It starts with no library present and must then find nothing.
    WriteIni("");
    EXPECT_EQ(HLDBFindMySQLClientLibrary(), "");
    test::WriteFile(fDir / "bin/libmysql57.dll", "x");
    EXPECT_EQ(HLDBFindMySQLClientLibrary(), fDir / "bin/libmysql57.dll");
    // Both libraries are now in the folder, and the MariaDB one wins over the MySQL one that was
    // found a moment ago. The content of the files plays no part: a single letter is enough.
    test::WriteFile(fDir / "bin/libmariadb.dll", "x");
    EXPECT_EQ(HLDBFindMySQLClientLibrary(), fDir / "bin/libmariadb.dll");
    EXPECT_EQ(HLDBParamsMySQL("h", "HL", "", "", 3306, false, false, false, "", "", false, false),
              "DriverID=MySQL\r\nDatabase=HL\r\nServer=h\r\nVendorLib=" + (fDir / "bin/libmariadb.dll") + "\r\n");
    // The folder search belongs to MySQL alone: with the settings file empty, the PostgreSQL text
    // gets no VendorLib line although both libraries lie in the folder.
    EXPECT_EQ(HLDBParamsPostgreSQL("h", "HL", "", "", 5432, "", false),
              "DriverID=PG\r\nServer=h\r\nDatabase=HL\r\nApplicationName=Horalog\r\n");
}

// --- the write-access check of the file databases ----------------------------------------------------------------

TEST_F(DBConfigTest, ReadOnlyDatabaseFolderOffersACopy) {
    // A file in a folder that nobody (not even the superuser) can create files in.
    const std::string file = "/proc/self/status";
    // The test needs the proc file system of Linux. Without this file there would be no
    // write-access question and the checks below would fail for an unrelated reason, so the test
    // stops here.
    ASSERT_TRUE(FileExists(file));
    // The copy keeps the file's own name and goes to the program's folder below the documents
    // folder.
    const std::string copy = fDir / "docs/Horalog/status";

    struct Case {
        int answer;
        bool expectCopy;
    } cases[] = {{HLDialogIdNo, false}, {HLDialogIdCancel, false}, {HLDialogIdYes, true}};
    // Yes has to be the last row: it leaves the copy behind, while the rows for No and Cancel
    // check that no copy exists. New dialog and interaction objects are made for a row so that
    // their counts start at zero.
    for (const Case& c : cases) {
        auto dialogs = std::make_shared<TScriptedDialogs>(c.answer);
        auto ui = std::make_shared<TRecordingDBInteraction>();
        HLSetDialogInteraction(dialogs);
        HLSetDBInteraction(ui);
        // A fresh variable for this row, since the builder takes it by reference and changes it
        // when the answer is Yes.
        std::string given = file;
        const std::string params = HLDBParamsSQLite(given, "", "", "T", false);
        // Must stop the test if it fails, as the lines below read entry 0 of the captions and
        // texts.
        ASSERT_EQ(dialogs->Captions.size(), 1u);
        EXPECT_EQ(dialogs->Captions[0], "Keine Schreibrechte vorhanden");
        EXPECT_NE(dialogs->Texts[0].find("Datenbankdatei\r\n\r\n\"" + file + "\""), std::string::npos);
        EXPECT_NE(dialogs->Texts[0].find("\"" + (fDir / "docs/Horalog") + "\""), std::string::npos);
        if (c.expectCopy) {
            EXPECT_EQ(given, copy);
            EXPECT_TRUE(FileExists(copy));
            EXPECT_EQ(params, "ConnectionTitle=T\r\nDriverID=SQLite\r\nDatabase=" + copy +
                                  "\r\nOpenMode=ReadWrite\r\nLockingMode=Normal\r\nSynchronous=Normal\r\n"
                                  "DateTimeFormat =Binary\r\n");
            EXPECT_EQ(ui->Terminations, 0);
        } else {
            // A refusal gives an empty parameter text, leaves the given path as it was and asks
            // once for the program to end. A caller therefore has to expect an empty text from the
            // builder.
            EXPECT_EQ(params, "");
            EXPECT_EQ(given, file);
            EXPECT_FALSE(FileExists(copy));
            EXPECT_EQ(ui->Terminations, 1);
        }
    }
    // an existing copy is used, not overwritten
    test::WriteFile(copy, "mine");
    // The Access builder goes through the same check as the SQLite one. Yes switches to the copy
    // that is already there, and its content "mine" shows that it was not copied over again.
    HLSetDialogInteraction(std::make_shared<TScriptedDialogs>(HLDialogIdYes));
    std::string given = file;
    HLDBParamsMSAccess(given, "", "", "");
    EXPECT_EQ(given, copy);
    EXPECT_EQ(test::ReadFile(copy), "mine");
    // the headless dialogs answer Yes
    HLSetDialogInteraction(nullptr);
    // With the copy gone it has to be made anew, so the checks below cannot pass on the leftover
    // of the step before.
    std::filesystem::remove(copy);
    given = file;
    EXPECT_NE(HLDBParamsMSAccess(given, "", "", ""), "");
    EXPECT_EQ(given, copy);
}

// --- configurations of the settings file ------------------------------------------------------------------------

TEST_F(DBConfigTest, CountAndListRules) {
    // The count stops at the first number whose section has neither a title nor a description,
    // while the list shows only sections with a title and goes on past a gap: with A, an untitled
    // section and C, the count is 1 but the list has two entries. Without Active=1 both are empty
    // even though sections exist. A missing Default key means number 0, so the single A is marked
    // as the default.
    struct Case {
        const char* name;
        const char* ini;
        int active;
        int count;
        std::vector<std::string> items;
        int itemIndex;
    } cases[] = {
        {"no settings section", "[DBConfig0]\r\nTitle=A\r\n", 0, 0, {}, -1},
        {"not active", "[DBConfigSettings]\r\nActive=0\r\n[DBConfig0]\r\nTitle=A\r\n", 0, 0, {}, -1},
        {"one", "[DBConfigSettings]\r\nActive=1\r\n[DBConfig0]\r\nTitle=A\r\n", 0, 1, {"A (Aktiv) (Standard)"}, 0},
        {"gap ends the count",
         "[DBConfigSettings]\r\nActive=1\r\nDefault=2\r\n[DBConfig0]\r\nTitle=A\r\n[DBConfig1]\r\nDatabasetype=3\r\n"
         "[DBConfig2]\r\nTitle=C\r\n",
         -1,
         1,
         {"A", "C (Standard)"},
         -1},
        {"description counts, list needs a title",
         "[DBConfigSettings]\r\nActive=1\r\nDefault=0\r\n[DBConfig0]\r\nDescription=only\r\n[DBConfig1]\r\nTitle=B\r\n",
         1,
         2,
         {"B (Aktiv)"},
         -1},
        {"active selects its position",
         "[DBConfigSettings]\r\nActive=1\r\nDefault=0\r\n[DBConfig0]\r\nTitle=A\r\n[DBConfig1]\r\nTitle=B\r\n",
         1,
         2,
         {"A (Standard)", "B (Aktiv)"},
         1},
        {"encrypted title as stored",
         "[DBConfigSettings]\r\nActive=1\r\n[DBConfig0]\r\nTitle=4142\r\nEncrypted=1\r\n",
         0,
         1,
         {"4142 (Aktiv) (Standard)"},
         0},
    };
    for (const Case& c : cases) {
        WriteIni(c.ini);
        EXPECT_EQ(HLDBGetConfigCount(fIni), c.count) << c.name;
        THLDBConfigListBox box;
        // An old entry is put in first to show that filling replaces the list, also when there is
        // nothing to show and the result is false.
        box.Items = {"old"};
        EXPECT_EQ(HLDBFillConfigList(box, c.active, fIni), !c.items.empty()) << c.name;
        EXPECT_EQ(box.Items, c.items) << c.name;
        EXPECT_EQ(box.ItemIndex, c.itemIndex) << c.name;
        // A count of zero also closes the reader: in the row with Active=0 the section for number
        // 0 is there, yet reading it gives an empty text.
        if (c.count == 0) {
            EXPECT_EQ(HLDBReadConfig(fIni, 0), "") << c.name;
        }
    }
    // without a file name: the product settings file of the program folder
    WriteIni("[DBConfigSettings]\r\nActive=1\r\n[DBConfig0]\r\nTitle=A\r\n");
    EXPECT_EQ(HLDBGetConfigCount(), 1);
}

// Reading stored configurations: every kind, plain and encrypted, with the defaults of missing keys.
TEST_F(DBConfigTest, ReadConfigGivesTheParameterTextOfTheKind) {
    const std::string app = fFolders.FProgramFile;
    // A password is stored scrambled whether or not the section is marked as encrypted, so the
    // plain sections below use this value too. It has to be made after SetUp has set the key.
    const std::string pw = HLDBEncodePassword("geheim");
    // Missing keys fall back to defaults: kind 0, which is Access, the database HL for the server
    // kinds, and a user that depends on the kind, such as hluser for MySQL or sysdba for Firebird.
    // A default is not decoded in an encrypted section, so hluser stays as it is, and the title is
    // taken as stored. A Databasetype that is no number counts as 0, while 9 names no kind and
    // gives an empty text.
    struct Case {
        const char* name;
        std::string section;
        std::string expected;
    } cases[] = {
        {"SQLite", "Databasetype=3\r\nTitle=Lokal\r\nDatabasename=/data/hl.sqlite\r\n",
         "ConnectionTitle=Lokal\r\nDriverID=SQLite\r\nDatabase=/data/hl.sqlite\r\nUser_Name=admin\r\n"
         "OpenMode=ReadWrite\r\nLockingMode=Normal\r\nSynchronous=Normal\r\nDateTimeFormat =Binary\r\n"
         "LoginTimeout=10\r\n"},
        {"Access", "Title=Acc\r\nDatabasename=/data/hl.mdb\r\nUsername=Admin\r\nPassword=" + pw + "\r\n",
         "ConnectionTitle=Acc\r\nDriverID=MSAcc\r\nDatabase=/data/hl.mdb\r\nUser_Name=Admin\r\nPassword=geheim\r\n"
         "LoginTimeout=10\r\n"},
        {"MySQL defaults", "Title=M\r\nDatabasetype=2\r\nServername=db1\r\nPort=3306\r\n",
         "ConnectionTitle=M\r\nDriverID=MySQL\r\nDatabase=HL\r\nServer=db1\r\nUser_Name=hluser\r\nKeepConnection=1\r\n"
         "Compress=True\r\nLoginTimeout=10\r\n"},
        {"MySQL 3307, no keep, SSL, utf8",
         "Title=M\r\nDatabasetype=2\r\nServername=db1\r\nPort=3307\r\nKeepConnection=0\r\nUseSSL=1\r\n"
         "Characterset=utf8\r\nUsername=u\r\nPassword=" +
             pw + "\r\n",
         "ConnectionTitle=M\r\nDriverID=MySQL\r\nDatabase=HL\r\nServer=db1\r\nPort=3307\r\nUser_Name=u\r\n"
         "Password=geheim\r\nUseSSL=yes\r\nSSL_ca=ca-cert.pem\r\nSSL_cert=client-cert.pem\r\nSSL_key=client-key.pem\r\n"
         "Compress=True\r\nCharacterSet=UTF8\r\nLoginTimeout=10\r\n"},
        {"MySQL encrypted with library",
         "Title=M\r\nDatabasetype=2\r\nEncrypted=1\r\nServername=" + StringToHex("db1") +
             "\r\nDatabasename=" + StringToHex("zeit") + "\r\nVendorLib=" + StringToHex("/opt/libmariadb.so") + "\r\n",
         "ConnectionTitle=M\r\nDriverID=MySQL\r\nDatabase=zeit\r\nServer=db1\r\nUser_Name=hluser\r\n"
         "KeepConnection=1\r\nCompress=True\r\nVendorLib=/opt/libmariadb.so\r\nLoginTimeout=10\r\n"},
        {"PostgreSQL", "Title=P\r\nDatabasetype=6\r\nServername=pg\r\nPort=5433\r\nUsername=u\r\n",
         "ConnectionTitle=P\r\nDriverID=PG\r\nServer=pg\r\nDatabase=HL\r\nPort=5433\r\nUser_Name=u\r\n"
         "CharacterSet=UTF8\r\nApplicationName=Horalog\r\nLoginTimeout=10\r\n"},
        {"PostgreSQL with TLS",
         "Title=P\r\nDatabasetype=6\r\nServername=pg\r\nSSLMode=verify-full\r\nSSLRootCert=/etc/hl/root.crt\r\n",
         "ConnectionTitle=P\r\nDriverID=PG\r\nServer=pg\r\nDatabase=HL\r\nUser_Name=hluser\r\n"
         "CharacterSet=UTF8\r\nApplicationName=Horalog\r\nSSLMode=verify-full\r\nSSLRootCert=/etc/hl/root.crt\r\n"
         "LoginTimeout=10\r\n"},
        {"PostgreSQL encrypted user default not decoded",
         "Title=P\r\nDatabasetype=6\r\nEncrypted=1\r\nServername=" + StringToHex("pg") + "\r\nPort=\r\n",
         "ConnectionTitle=P\r\nDriverID=PG\r\nServer=pg\r\nDatabase=HL\r\nUser_Name=hluser\r\n"
         "CharacterSet=UTF8\r\nApplicationName=Horalog\r\nLoginTimeout=10\r\n"},
        {"Firebird", "Title=F\r\nDatabasetype=5\r\nServername=fb\r\nDatabasename=/fb/hl.fdb\r\nPassword=" + pw + "\r\n",
         "ConnectionTitle=F\r\nDriverID=FB\r\nDatabase=/fb/hl.fdb\r\nServer=fb\r\nUser_Name=sysdba\r\n"
         "Password=geheim\r\nProtocol=Local\r\nCharacterSet=UTF8\r\nApplicationName=Horalog\r\nLoginTimeout=10\r\n"},
        {"Firebird embedded", "Title=F\r\nDatabasetype=5\r\nDatabasename=hl.fdb\r\nUseEmbedded=1\r\nPort=3052\r\n",
         "ConnectionTitle=F\r\nDriverID=FB\r\nDatabase=hl.fdb\r\nProtocol=Local\r\nCharacterSet=UTF8\r\n"
         "ApplicationName=Horalog\r\nLoginTimeout=10\r\n"},
        {"MS SQL",
         "Title=S\r\nDatabasetype=1\r\nServername=TCP:sql1\r\nSecuritySQL=1\r\nEncrypt=1\r\nMars=1\r\n"
         "Password=" +
             pw + "\r\n",
         "ConnectionTitle=S\r\nDriverID=MSSQL\r\nServer=TCP:sql1\r\nDatabase=HL\r\nMetaDefCatalog=HL\r\n"
         "ApplicationName=" +
             app +
             "\r\nEncrypt=Yes\r\nODBCAdvanced=TrustServerCertificate=Yes\r\nMARS=Yes\r\n"
             "User_Name=sa\r\nPassword=geheim\r\nKeepConnection=1\r\nLoginTimeout=10\r\n"},
        {"MS SQL ODBC, protocol 2",
         "Title=S\r\nDatabasetype=1\r\nServername=sql1\r\nProtocol=2\r\nODBCDriver=FreeTDS\r\n",
         "ConnectionTitle=S\r\nDriverID=MSSQLODBC\r\nODBCDriver=FreeTDS\r\nServer=NP:sql1\r\nDatabase=HL\r\n"
         "MetaDefCatalog=HL\r\nApplicationName=" +
             app +
             "\r\nEncrypt=No\r\nODBCAdvanced=TrustServerCertificate=Yes\r\n"
             "OSAuthent=Yes\r\nKeepConnection=1\r\nLoginTimeout=10\r\n"},
        {"Oracle", "Title=O\r\nDatabasetype=4\r\nServername=ora\r\n", ""},
        {"unknown kind", "Title=X\r\nDatabasetype=9\r\n", ""},
        {"number that does not convert", "Title=Q\r\nDatabasetype=drei\r\nDatabasename=q.mdb\r\n",
         "ConnectionTitle=Q\r\nDriverID=MSAcc\r\nDatabase=q.mdb\r\nUser_Name=admin\r\nLoginTimeout=10\r\n"},
    };
    for (const Case& c : cases) {
        // The file is written anew for the row, so no key of the row before can fill in for one
        // that this row leaves out.
        WriteIni("[DBConfigSettings]\r\nActive=1\r\n[DBConfig0]\r\n" + c.section);
        EXPECT_EQ(HLDBReadConfig(fIni, 0), c.expected) << c.name;
        // A number without a section and a negative number both give an empty text, not a failure.
        EXPECT_EQ(HLDBReadConfig(fIni, 1), "") << c.name;
        EXPECT_EQ(HLDBReadConfig(fIni, -1), "") << c.name;
    }
}

TEST_F(DBConfigTest, ReadConfigTakesTheClientLibraryFromTheProgramFolder) {
    // The section names no VendorLib, so the reader falls back to the search in the program
    // folder. The LoginTimeout line is still the last one, after the library.
    test::WriteFile(fDir / "bin/libmysql8.dll", "x");
    WriteIni("[DBConfigSettings]\r\nActive=1\r\n[DBConfig0]\r\nTitle=M\r\nDatabasetype=2\r\nServername=db\r\n");
    EXPECT_EQ(HLDBReadConfig(fIni, 0), "ConnectionTitle=M\r\nDriverID=MySQL\r\nDatabase=HL\r\nServer=db\r\n"
                                       "User_Name=hluser\r\nKeepConnection=1\r\nCompress=True\r\nVendorLib=" +
                                           (fDir / "bin/libmysql8.dll") + "\r\nLoginTimeout=10\r\n");
}

// Writing: the exact section per kind (plain and encrypted), the older keys removed, the settings marked.
TEST_F(DBConfigTest, WriteConfigStoresTheKeysOfTheKind) {
    // Taken from the encoder, so the expected sections follow the key that the fixture has set.
    const std::string pw = HLDBEncodePassword("geheim");
    // With the encrypted flag the title, description, user, database and server are stored as
    // hexadecimal digits, so the title S becomes 53, but the ODBC driver name stays readable. The
    // password is scrambled in either case. An empty title is replaced by "Standard Datenbank",
    // and Description, Encrypted and MARS are written only when they are set. A parameter text
    // without a Port line gives an empty Port key for the server kinds that have one.
    struct Case {
        const char* name;
        std::string params;
        bool encrypted, mars;
        const char* title;
        const char* description;
        std::string section;
    } cases[] = {
        {"SQLite", "DriverID=SQLite\r\nDatabase=/d/hl.sqlite\r\nUser_Name=admin\r\nOpenMode=ReadWrite\r\n", false,
         false, "Lokal", "", "Title=Lokal\r\nDatabasetype=3\r\nUsername=admin\r\nDatabasename=/d/hl.sqlite\r\n"},
        {"Access encrypted without title", "DriverID=MSAcc\r\nDatabase=/d/hl.mdb\r\nPassword=geheim\r\n", true, false,
         "", "Büro",
         "Title=" + StringToHex("Standard Datenbank") + "\r\nDescription=" + StringToHex("Büro") +
             "\r\nDatabasetype=0\r\nEncrypted=1\r\nPassword=" + pw + "\r\nDatabasename=" + StringToHex("/d/hl.mdb") +
             "\r\n"},
        {"MySQL", HLDBParamsMySQL("db1", "HL", "hluser", "geheim", 3307, true, true, true, "", "", false, true), false,
         false, "M", "",
         "Title=M\r\nDatabasetype=2\r\nUsername=hluser\r\nPassword=" + pw +
             "\r\nDatabasename=HL\r\nServername=db1\r\nPort=3307\r\nUseSSL=1\r\nKeepConnection=1\r\nCharacterset="
             "UTF8\r\n"},
        {"MySQL default port without character set",
         "DriverID=MySQL\r\nDatabase=HL\r\nServer=db1\r\nKeepConnection=0\r\n", false, false, "M", "",
         "Title=M\r\nDatabasetype=2\r\nDatabasename=HL\r\nServername=db1\r\nPort=\r\nUseSSL=0\r\nKeepConnection=0\r\n"},
        {"MS SQL encrypted, MARS",
         HLDBParamsMSSQL("sql1", "HL", "sa", "geheim", true, true, true, 1, "", false, "FreeTDS"), true, true, "S", "",
         "Title=53\r\nDatabasetype=1\r\nEncrypted=1\r\nMARS=1\r\nUsername=" + StringToHex("sa") + "\r\nPassword=" + pw +
             "\r\nDatabasename=" + StringToHex("HL") + "\r\nServername=" + StringToHex("TCP:sql1") +
             "\r\nSecuritySQL=1\r\nEncrypt=1\r\nODBCDriver=FreeTDS\r\n"},
        {"MS SQL OS login", HLDBParamsMSSQL("sql1", "HL", "", "", false, false, false, 0, "", false, ""), false, false,
         "S", "",
         "Title=S\r\nDatabasetype=1\r\nDatabasename=HL\r\nServername=sql1\r\nSecuritySQL=0\r\nEncrypt=0\r\nODBCDriver="
         "\r\n"},
        {"Firebird", HLDBParamsFirebird("fb", "/fb/hl.fdb", "sysdba", "geheim", true, 3050, "", false, false), false,
         false, "F", "",
         "Title=F\r\nDatabasetype=5\r\nUsername=sysdba\r\nPassword=" + pw +
             "\r\nDatabasename=/fb/hl.fdb\r\nServername=fb\r\nSecuritySQL=1\r\nPort=\r\nUseEmbedded=0\r\n"},
        {"PostgreSQL", HLDBParamsPostgreSQL("pg", "HL", "hluser", "", 5433, "", true), false, false, "P", "",
         "Title=P\r\nDatabasetype=6\r\nUsername=hluser\r\nDatabasename=HL\r\nServername=pg\r\nPort=5433\r\n"},
        {"Oracle", HLDBParamsOracle("ora", "HL", "system", "", ""), false, false, "O", "",
         "Title=O\r\nDatabasetype=4\r\nUsername=system\r\n"},
    };
    for (const Case& c : cases) {
        // Starts from a file with older keys to show what goes and what stays. The connection keys
        // of [Allgemein] and [General] are removed but Sprache survives, and Ask and Old vanish
        // because the whole [DBConfig0] section is replaced, not merged.
        WriteIni("[Allgemein]\r\nDatenbank=x\r\nConnectionString=y\r\nSprache=de\r\n[General]\r\nDatabase=x\r\n"
                 "ConnectionString=y\r\nDatabasetype=3\r\n[DBConfig0]\r\nAsk=1\r\nOld=1\r\n");
        ASSERT_TRUE(HLDBWriteConfig(nullptr, fIni, c.params, 0, true, c.encrypted, c.mars, c.title, c.description))
            << c.name;
        // Compares the complete file, so an extra key or a changed order fails as well. The
        // settings section did not exist before, so it lands at the end.
        EXPECT_EQ(IniText(), "[Allgemein]\r\nSprache=de\r\n[General]\r\n[DBConfig0]\r\n" + c.section +
                                 "[DBConfigSettings]\r\nDefault=0\r\nActive=1\r\n")
            << c.name;
    }
    // An empty parameter text, which is what a builder returns after a refused copy, is not
    // stored: the call gives false.
    EXPECT_FALSE(HLDBWriteConfig(nullptr, fIni, "", 0, true, false, false));
}

// Written and read back: the same lines (those the reader adds come on top).
TEST_F(DBConfigTest, WrittenConfigurationsReadBack) {
    std::string sqliteFile = "/d/hl.sqlite";
    // An encrypted title comes back as its digits, because the reader does not decode titles; that
    // is why the expected text has StringToHex("T"). For MS SQL the server is stored with its TCP:
    // prefix and without a protocol number, so the expected text is built with protocol 0: with 1
    // the prefix would appear twice.
    struct Case {
        const char* name;
        std::string params;
        bool encrypted;
        std::string readBack;
    } cases[] = {
        {"SQLite", HLDBParamsSQLite(sqliteFile, "admin", "geheim", "T", false), false,
         HLDBParamsSQLite(sqliteFile, "admin", "geheim", "T", false) + "LoginTimeout=10\r\n"},
        {"MySQL encrypted",
         HLDBParamsMySQL("db-server", "HL", "hluser", "geheim", 3306, true, false, true, "T", "", false, true), true,
         ""},
        {"PostgreSQL encrypted", HLDBParamsPostgreSQL("pg-server", "zeit", "hl", "geheim", 5432, "T", true), true,
         HLDBParamsPostgreSQL("pg-server", "zeit", "hl", "geheim", 5432, StringToHex("T"), true) +
             "LoginTimeout=10\r\n"},
        {"PostgreSQL with TLS",
         HLDBParamsPostgreSQL("pg-server", "zeit", "hl", "geheim", 5433, "T", true) +
             "SSLMode=verify-full\r\nSSLRootCert=/etc/hl/root.crt\r\n",
         false,
         HLDBParamsPostgreSQL("pg-server", "zeit", "hl", "geheim", 5433, "T", true) +
             "SSLMode=verify-full\r\nSSLRootCert=/etc/hl/root.crt\r\nLoginTimeout=10\r\n"},
        {"MS SQL with prefix", HLDBParamsMSSQL("sql1", "HL", "sa", "geheim", true, false, false, 1, "T", false, ""),
         false,
         HLDBParamsMSSQL("TCP:sql1", "HL", "sa", "geheim", true, false, false, 0, "T", false, "") +
             "LoginTimeout=10\r\n"},
    };
    for (const Case& c : cases) {
        // Emptied before the row is written, so the text read back can come from this row alone.
        WriteIni("");
        ASSERT_TRUE(HLDBWriteConfig(nullptr, fIni, c.params, 0, true, c.encrypted, false, "T")) << c.name;
        const std::string read = HLDBReadConfig(fIni, 0);
        // An empty readBack skips the comparison of the whole text, as for MySQL, where the
        // reader's lines need not match the builder's. The server and the password are still
        // checked below.
        if (!c.readBack.empty()) {
            EXPECT_EQ(read, c.readBack) << c.name;
        }
        EXPECT_EQ(HLDBParamsValue(read, "Server"), HLDBParamsValue(c.params, "Server")) << c.name;
        EXPECT_EQ(HLDBParamsValue(read, "Password"), "geheim") << c.name;
    }
    // After the loop the file holds the last row, the MS SQL one. This file began empty and the
    // search expects bare line feeds, whereas the test that starts from a CRLF file expects CRLF.
    EXPECT_NE(IniText().find("\nServername=TCP:sql1\n"), std::string::npos);

    // an encrypted server name is stored as its hex digits and read back as the name itself
    WriteIni("");
    ASSERT_TRUE(HLDBWriteConfig(nullptr, fIni, HLDBParamsPostgreSQL("pg-server", "HL", "", "", 5432, "", true), 0, true,
                                true, false, "T"));
    EXPECT_NE(IniText().find("\nServername=70672D736572766572\n"), std::string::npos);
    EXPECT_EQ(HLDBParamsValue(HLDBReadConfig(fIni, 0), "Server"), "pg-server");
}

TEST_F(DBConfigTest, SetDefaultFlagAndFurtherNumbers) {
    // Number 0 exists and is the default before number 1 is added, so a wrongly changed default
    // would show.
    WriteIni("[DBConfigSettings]\r\nActive=1\r\nDefault=0\r\n[DBConfig0]\r\nTitle=A\r\nDatabasetype=3\r\n");
    ASSERT_TRUE(HLDBWriteConfig(nullptr, fIni, "DriverID=PG\r\nServer=pg\r\n", 1, false, false, false, "B"));
    // The fallback of -1 tells a missing key from a stored 0.
    EXPECT_EQ(IniReadVariant(fIni, "DBConfigSettings", "Default", -1).AsInteger(), 0);
    EXPECT_EQ(HLDBGetConfigCount(fIni), 2);
    // Writes number 1 a second time, now with the default flag set; only that flag moves Default
    // from 0 to 1.
    ASSERT_TRUE(HLDBWriteConfig(nullptr, fIni, "DriverID=PG\r\nServer=pg\r\n", 1, true, false, false, "B"));
    EXPECT_EQ(IniReadVariant(fIni, "DBConfigSettings", "Default", -1).AsInteger(), 1);
}

TEST_F(DBConfigTest, WriteFailureIsShownAndGivesFalse) {
    auto dialogs = std::make_shared<TScriptedDialogs>(HLDialogIdOK);
    HLSetDialogInteraction(dialogs);
    // a folder where the settings file should be: it cannot be written
    const std::string blocked = fDir / "blocked.ini";
    // A folder under the file's name stops the write even for the superuser, whom missing write
    // permissions would not hold back.
    std::filesystem::create_directories(blocked);
    EXPECT_FALSE(HLDBWriteConfig(nullptr, blocked, "DriverID=SQLite\r\n", 0, true, false, false));
    // The failure must be shown once, besides the false result that the caller gets.
    EXPECT_EQ(dialogs->Texts.size(), 1u);
}

// --- OLE DB strings and error texts ---------------------------------------------------------------------------

TEST_F(DBConfigTest, OleDbConnectionStrings) {
    const std::string mdb = fDir / "hl.mdb";
    // The file has to exist, since the Jet function gives an empty text for a missing one; its
    // content does not matter.
    test::WriteFile(mdb, "x");
    // An empty user or password drops its whole part from the string, and with Windows security
    // the login is left out although it is passed in. The %s in the Jet password must come through
    // unchanged, which would fail if the password were ever used as a format text.
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    } cases[] = {
        {"Jet", HLDBOleDbJet(mdb, "Admin", "p%s"),
         "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + mdb +
             ";User ID=Admin;Persist Security Info=false;Jet OLEDB:Password=p%s;"},
        {"Jet plain", HLDBOleDbJet(mdb, "", ""),
         "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + mdb + ";Persist Security Info=false;"},
        {"Jet missing file", HLDBOleDbJet(fDir / "none.mdb", "Admin", "x"), ""},
        {"SQL Server login", HLDBOleDbSQLServer("sql1", "HL", "sa", "pw", false),
         "Provider=SQLOLEDB.1;Password=pw;Persist Security Info=True;User ID=sa;Initial Catalog=HL;Data Source=sql1"},
        {"SQL Server Windows security", HLDBOleDbSQLServer("sql1", "HL", "sa", "pw", true),
         "Provider=SQLOLEDB.1;Persist Security Info=False;Integrated Security=SSPI;Initial Catalog=HL;Data "
         "Source=sql1"},
        {"MySQL DSN", HLDBOleDbMySQLDSN("db1", "HL", "hluser", "pw"),
         "Provider=MSDASQL;Data Source=MySQLHL;User ID=hluser;Password=pw;Option=16386;Database=HL;Server=db1"},
        {"MySQL DSN without login", HLDBOleDbMySQLDSN("db1", "HL", "", ""),
         "Provider=MSDASQL;Data Source=MySQLHL;Option=16386;Database=HL;Server=db1"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, c.expected) << c.name;
}

TEST(DBConnectionErrorText, MasksThePasswordAndAddsTheDriverHint) {
    const std::string params = "DriverID=PG\r\nUser_Name=hl\r\nPassword=geheim\r\n";
    // The hint depends on the wording of the error: the driver manager reports a missing data
    // source in the language of the system, so the English and the German message are both
    // covered. An ordinary refusal to connect gets no hint.
    struct Case {
        const char* error;
        bool hint;
    } cases[] = {
        {"connection refused", false},
        {"[FireDAC][Phys][ODBC][Microsoft][ODBC Driver Manager] Data source name not found and no default driver "
         "specified.",
         true},
        {"[FireDAC][Phys][ODBC][Microsoft][ODBC Driver Manager] Der Datenquellenname wurde nicht gefunden, und es "
         "wurde kein Standardtreiber angegeben",
         true},
    };
    for (const Case& c : cases) {
        // The expected text carries the parameter lines as they were given, except that the
        // password is masked, so the message can be shown without giving it away.
        std::string expected = std::string("Meldung \"") + c.error +
                               "\"\r\n\r\nVerbindungsdaten:\r\nDriverID=PG\r\nUser_Name=hl\r\nPassword=******\r\n";
        if (c.hint)
            expected += "\r\n\r\nBitte stellen Sie sicher das die entsprechenden 64bit Treiber installiert sind.";
        EXPECT_EQ(HLDBConnectionErrorText(c.error, params), expected) << c.error;
    }
}

} // namespace
} // namespace hl
