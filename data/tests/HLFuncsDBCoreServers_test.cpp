// labels: unit sqlite
#include "core/HLFuncsIni.h"
#include "data/HLFuncsDBCoreInteraction.h"
#include "data/HLFuncsDBCoreServers.h"
#include "data/tests/HLFuncsDBCoreSchemaTestKinds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hl {
namespace {

using test::TScopedDialogs;
using Texts = std::vector<std::string>;

// The first number that is followed by a dot starts the version, so the 2019 in the product name
// is passed over. The four parts are weighted by 100000000, 1000000, 100 and 1: 15.0.2000.5 gives
// 1500000000 + 0 + 200000 + 5 = 1500200005. Missing parts count as 0, and a text without a dotted
// number gives 0. The result is 64 bits wide because a major version of 22 would already exceed a
// signed 32-bit number.
TEST(HLFuncsDBCoreServers, MSSQLVersionNumber) {
    const std::pair<const char*, std::int64_t> rows[] = {
        {"8.00.9900.00", 800990000},
        {"08.00.2039", 800203900},
        {"Microsoft SQL Server 2019 (RTM) - 15.0.2000.5 (X64)", 1500200005},
        {"10.50", 1050000000},
        {"", 0},
        {"no version", 0},
        {"2019", 0},
    };
    for (const auto& [text, number] : rows) EXPECT_EQ(HLDBMSSQLVersionNumber(text), number) << text;
}

TEST(HLFuncsDBCoreServers, MSSQLDriverAccepted) {
    struct Row {
        const char* driver;
        std::int64_t version;
        bool accepted;
    };
    const Row rows[] = {
        {"MSODBCSQL18.DLL", 0, true}, // the name counts whatever its case
        {"msodbcsql17.dll", 1500200005, true},
        {"C:\\Windows\\System32\\msodbcsql18.dll", 0, true},
        {"sqlncli11.dll", 0, true},
        {"sqlncli10.dll", 0, true},
        {"sqlncli.dll", 0, true},
        {"sqlsrv32.dll", 800990000, true}, // the SQL Server 2000 generation
        {"sqlsrv32.dll", 800990001, false},
        {"sqlsrv32.dll", 1500200005, false},
        {"msodbcsql1.dll", 0, false},
        {"sqlncli12.dll", 0, false},
        {"/usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so", 0, true},
        {"libmsodbcsql-18.3.so.2.1", 0, true},
        {"odbc driver 18 for sql server", 0, true},
        {"FreeTDS", 0, true},
        {"", 0, false},
        {"libmyodbc8w.so", 0, false},
    };
    for (const Row& r : rows) EXPECT_EQ(HLDBMSSQLDriverAccepted(r.driver, r.version), r.accepted) << r.driver;
}

// Counts the requests to end the program and lets it run on, so that the test can still look at
// the result of the check.
class TRecordingDBInteraction : public THLDBInteraction {
public:
    int Terminated = 0;
    void TerminateApplication() override { ++Terminated; }
};

// The check works on the shared connection adcMain, so its parameters are saved first and put back
// at the end for the tests that follow.
TEST(HLFuncsDBCoreServers, MSSQLDriverCheckAnswers) {
    ASSERT_NE(adcMain, nullptr);
    const std::string oldParams = adcMain->ParamsText();
    struct Row {
        int answer; // identifier the dialog returns: 100 + button position, 2 when closed
        bool result;
        std::size_t dialogs;
        int terminated;
    };
    // The buttons are numbered from 100 in the order listed below: 102 continues with the old
    // driver and gives true, 103 ends the program. Closing the dialog gives false, shows a second
    // dialog with the installation hint and ends the program as well. That second dialog finds the
    // answer queue empty and so gets its default button.
    const Row rows[] = {{102, true, 1, 0}, {103, false, 1, 1}, {HLDialogIdCancel, false, 2, 1}};
    for (const Row& r : rows) {
        adcMain->SetParamsText("DriverID=MSSQL\r\nServer=nowhere\r\n");
        auto db = std::make_shared<TRecordingDBInteraction>();
        HLSetDBInteraction(db);
        TScopedDialogs dialogs;
        dialogs->Answers = {r.answer};
        EXPECT_EQ(HLDBCheckMSSQLDriver(nullptr), r.result) << r.answer;
        ASSERT_EQ(dialogs->Shown.size(), r.dialogs) << r.answer;
        EXPECT_EQ(dialogs->Shown[0].Caption, "Fehlender/veralteter Datenbanktreiber");
        EXPECT_NE(dialogs->Shown[0].Text.find("Ihre Treiberversion: \r\n"), std::string::npos);
        EXPECT_EQ(dialogs->Shown[0].Buttons, (Texts{"Treiber herunterladen (32bit)", "Treiber herunterladen (64bit)",
                                                    "Trotzdem fortfahren (nicht empfohlen)", "Beenden"}));
        if (r.dialogs > 1) {
            EXPECT_EQ(dialogs->Shown[1].Text.rfind("Bitte starten Sie nach dem Herunterladen das "
                                                   "Installationsprogramm für die Datenbanktreiber (sqlncli.msi)",
                                                   0),
                      0u);
        }
        EXPECT_EQ(db->Terminated, r.terminated);
        // The check has to do its work without opening the connection, whose server name leads
        // nowhere.
        EXPECT_FALSE(adcMain->Connected());
        // Takes the recorder out again, so that no later code reports to the object of this round.
        HLSetDBInteraction(nullptr);
    }
    // Not MS SQL Server: no check at all.
    adcMain->SetParamsText("DriverID=SQLite\r\n");
    TScopedDialogs dialogs;
    EXPECT_TRUE(HLDBCheckMSSQLDriver(nullptr));
    EXPECT_TRUE(dialogs->Shown.empty());
    adcMain->SetParamsText(oldParams);
}

TEST(HLFuncsDBCoreServers, MySQLVersionText) {
    struct Row {
        const char* reported;
        bool full;
        const char* expected;
    };
    // The short form stops at the first hyphen. The full form keeps everything but joins several
    // lines into one: the line feed and tab in 5.7.1\n\tcommunity\n become a single semicolon, and
    // the line feed at the end disappears.
    const Row rows[] = {
        {"10.5.8-MariaDB", false, "10.5.8"},
        {"10.5.8-MariaDB", true, "10.5.8-MariaDB"},
        {"8.0.36-0ubuntu0.22.04.1", false, "8.0.36"},
        {"10.11.6-MariaDB-0+deb12u1-log", true, "10.11.6-MariaDB-0+deb12u1-log"},
        {"5.7.1\n\tcommunity\n", true, "5.7.1;community"},
        {"8.0.1", false, "8.0.1"},
        {"", false, ""},
    };
    for (const Row& r : rows) EXPECT_EQ(HLDBMySQLVersionTextOf(r.reported, r.full), r.expected) << r.reported;
}

TEST(HLFuncsDBCoreServers, ValidDatabaseNames) {
    const std::pair<const char*, bool> rows[] = {
        {"HL_2024", true}, {"horalog", true}, {"", false},     {"a b", false},    {"a.b", false},
        {"a/b", false},    {"a\\b", false},   {"a\"b", false}, {"o'neil", false}, {"zeit-db", true},
    };
    // With false as second argument the check stays silent, also for refused names. The call with
    // true further down shows the message.
    for (const auto& [name, valid] : rows) {
        TScopedDialogs dialogs;
        EXPECT_EQ(HLDBIsValidDatabaseName(name, false), valid) << name;
        EXPECT_TRUE(dialogs->Shown.empty());
    }
    TScopedDialogs dialogs;
    EXPECT_FALSE(HLDBIsValidDatabaseName("my db", true));
    ASSERT_EQ(dialogs->Shown.size(), 1u);
    EXPECT_EQ(dialogs->Shown[0].Text, "Der Name der Datenbank darf nicht die folgenden Zeichen enthalten.\r\r"
                                      "\"/\", \"\\\", \".\" sowie einfache und doppelte Anführungszeichen");
    // A valid name adds no dialog, so the count stays at the one from the refused name.
    EXPECT_TRUE(HLDBIsValidDatabaseName("ok", true));
    EXPECT_EQ(dialogs->Shown.size(), 1u);
}

TEST(HLFuncsDBCoreServers, ListConnectionParams) {
    struct Row {
        std::string params;
        std::string expected;
    };
    // The order of the lines and the CR LF after each are part of the expected text. With
    // operating system authentication the user and password are left out although the caller
    // passes them. In the last row the CR and the LF each become a blank, so x\r\nDatabase=other
    // stays one password line with two blanks in it.
    const Row rows[] = {
        {HLDBListMySQLDatabasesParams("db1", "hluser", "pw", 3306),
         "DriverID=MySQL\r\nServer=db1\r\nUser_name=hluser\r\nPassword=pw\r\nPort=3306\r\n"},
        {HLDBListPostgreSQLDatabasesParams("db1", "hluser", "pw", 5433),
         "DriverID=PG\r\nServer=db1\r\nUser_name=hluser\r\nPassword=pw\r\nPort=5433\r\nDatabase=postgres\r\n"},
        {HLDBListMSSQLDatabasesParams("srv\\SQL", true, "sa", "pw"),
         "DriverID=MSSQL\r\nServer=srv\\SQL\r\nMetaDefCatalog=master\r\nMetaDefSchema=dbo\r\nOSAuthent=Yes\r\n"},
        {HLDBListMSSQLDatabasesParams("srv", false, "sa", "pw"),
         "DriverID=MSSQL\r\nServer=srv\r\nMetaDefCatalog=master\r\nMetaDefSchema=dbo\r\nUser_name=sa\r\n"
         "Password=pw\r\n"},
        // A typed value cannot add a line of its own.
        {HLDBListMySQLDatabasesParams("db1", "u", "x\r\nDatabase=other", 3306),
         "DriverID=MySQL\r\nServer=db1\r\nUser_name=u\r\nPassword=x  Database=other\r\nPort=3306\r\n"},
    };
    for (const Row& r : rows) EXPECT_EQ(r.params, r.expected);
}

TEST(HLFuncsDBCoreServers, CompressSettings) {
    test::TempDir dir;
    const std::string ini = dir / "horasync.ini";
    test::ScopedValue<std::string> file(HLIniFileName, SetHLIniFileName, ini);
    // The database type is a global value, so it is kept here and restored after the loop.
    const THLDBKind oldKind = HLDBDatabaseType.load();
    struct Row {
        const char* iniText;
        THLDBKind kind;
        bool expected;
    };
    // Without an entry in the file the setting counts as on for SQLite; an explicit 0 switches it
    // off.
    const Row rows[] = {
        {"", hldbSQLite, true},
        {"[General]\r\nCompressSettings=0\r\n", hldbSQLite, false},
        {"[General]\r\nCompressSettings=1\r\n", hldbMySQL, true},
        {"", hldbPostgreSQL, false}, // never compressed on PostgreSQL
    };
    for (const Row& r : rows) {
        // The same file is rewritten for each row, so the setting must be read from it on every
        // call and not remembered.
        test::WriteFile(ini, r.iniText);
        HLDBDatabaseType = r.kind;
        EXPECT_EQ(HLCompressSettings(), r.expected) << r.iniText << int(r.kind);
    }
    HLDBDatabaseType = oldKind;
}

TEST(HLFuncsDBCoreServers, DatabaseExistsOnSQLite) {
    test::TKindConnection db(hldbSQLite);
    if (!db.Connect()) return;
    TScopedDialogs dialogs;
    // SQLite calls the main database of a connection main; the upper-case spelling shows that case
    // is ignored.
    EXPECT_TRUE(HLDBDatabaseExists("MAIN", db.Get()));
    EXPECT_FALSE(HLDBDatabaseExists("other", db.Get()));
    EXPECT_FALSE(HLDBDatabaseExists("main", nullptr));
    // Closed only now, because the checks above need the open connection. A closed or null
    // connection gives false without a dialog.
    db.Get()->Close();
    EXPECT_FALSE(HLDBDatabaseExists("main", db.Get())); // not open
    EXPECT_TRUE(dialogs->Shown.empty());
}

TEST(HLFuncsDBCoreServers, MySQLChecksOnOtherKinds) {
    test::TKindConnection db(hldbSQLite);
    if (!db.Connect()) return;
    TScopedDialogs dialogs;
    // The -1 means that the lifetime could not be read, as opposed to 0 for switched off. Neither
    // leads to a question, so the check below must stay silent.
    EXPECT_EQ(HLDBMySQLPasswordLifetime(db.Get()), -1); // the statement fails on SQLite
    HLDBCheckMySQLPasswordLifetime(nullptr, db.Get());
    EXPECT_TRUE(dialogs->Shown.empty());
    EXPECT_EQ(HLDBMySQLVersionText(db.Get(), true), "");
}

// The browser replies of the server search: the default instance by its host, the others with the instance, each
// name once in the order found.
TEST(ServerSearch, BrowserRepliesGiveTheServerNames) {
    // A reply is a chain of names and values separated by semicolons, and a double semicolon ends
    // one instance. H with SQLEXPRESS becomes H\SQLEXPRESS, while the instance MSSQLSERVER gives
    // the host alone. A last instance without the double semicolon still counts.
    const struct {
        const char* name;
        std::vector<std::string> replies, expected;
    } rows[] = {
        {"default instance",
         {"ServerName;HOST1;InstanceName;MSSQLSERVER;IsClustered;No;Version;16.0.1000.6;tcp;1433;;"},
         {"HOST1"}},
        {"two instances in one reply",
         {"ServerName;H;InstanceName;SQLEXPRESS;IsClustered;No;tcp;1434;;ServerName;H;InstanceName;TEST;tcp;1500;;"},
         {"H\\SQLEXPRESS", "H\\TEST"}},
        {"repeated and unterminated",
         {"ServerName;A;InstanceName;X;;", "ServerName;A;InstanceName;X;;", "ServerName;B;InstanceName;Y"},
         {"A\\X", "B\\Y"}},
        {"no server name", {"InstanceName;X;;", ""}, {}},
    };
    for (const auto& row : rows) {
        std::vector<std::string> list;
        // All replies of a row go into the same list, since repeated names have to be dropped
        // across replies too.
        for (const std::string& reply : row.replies) HLDBAddSQLBrowserReply(list, reply);
        EXPECT_EQ(list, row.expected) << row.name;
    }
}

TEST(ServerSearch, TheMSSQLDriversOfTheDriverConfiguration) {
    // Only section names that contain "SQL Server" in any case are returned, in file order and
    // with their own spelling. The text also holds a commented header, an empty one and a line
    // ending in CR LF, none of which may disturb the result.
    const std::string text = "[PostgreSQL Unicode]\nDriver=psqlodbcw.so\n\n[ODBC Driver 18 for SQL Server]\n"
                             "Description=x\n  [FreeTDS]\n[sql server native]\r\n# [SQL Server comment]\n[]\n";
    EXPECT_EQ(HLDBMSSQLODBCDriversOf(text),
              (std::vector<std::string>{"ODBC Driver 18 for SQL Server", "sql server native"}));
    EXPECT_TRUE(HLDBMSSQLODBCDriversOf("").empty());
}

} // namespace
} // namespace hl
