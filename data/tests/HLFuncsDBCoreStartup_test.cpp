// labels: unit sqlite
#include "data/HLFuncsDBCoreStartup.h"
#include "tests/support/HLTestDialogs.h"

#include "core/HLFuncsIni.h"
#include "core/HLFuncsStartup.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsIni.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreConnection.h"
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

// The connection dialog and the keyboard: a scripted answer, counted calls.
class TScriptedDBInteraction : public THLDBInteraction {
public:
    // Keeps the ini file and the incoming text before params can be overwritten, so DialogParamsIn
    // is what the caller offered, not the answer. The expectations hold for each dialog a test
    // opens: the configuration number passed in is 0 even where configuration 2 is the one being
    // asked about.
    bool ShowDBConnectionConfig(THLDialogOwner, const std::string& iniFileName, std::string& params, bool reconnect,
                                const std::string&, int configNumber, bool showIniFileName, bool checkPatchlevel,
                                const std::string&) override {
        ++DialogCalls;
        DialogIniFile = iniFileName;
        DialogParamsIn = params;
        EXPECT_TRUE(reconnect);
        EXPECT_EQ(configNumber, 0);
        EXPECT_TRUE(showIniFileName);
        EXPECT_TRUE(checkPatchlevel);
        // An empty DialogResult stands for pressing OK without a change, so params keeps its text.
        // On cancel params is left alone, and a caller that returns a text afterwards has it from
        // its own work.
        if (DialogAnswer) params = DialogResult.empty() ? params : DialogResult;
        return DialogAnswer;
    }
    bool IsCtrlAloneDown() const override { return CtrlDown; }
    // Only counts, so control returns to the code under test and the tests can look at what it
    // returns after asking for the end.
    void TerminateApplication() override { ++Terminations; }
    // Works as a depth, not as a flag: on, on, off leaves 1. Only as many ends as starts bring it
    // back to 0.
    void SetWaitCursor(bool on) override { WaitDepth += on ? 1 : -1; }
    int WaitDepth = 0; // wait cursors shown and not yet ended
    bool DialogAnswer = true;
    std::string DialogResult;
    bool CtrlDown = false;
    int DialogCalls = 0;
    std::string DialogIniFile, DialogParamsIn;
    int Terminations = 0;
};

class DBStartupTest : public ::testing::Test {
protected:
    // Points the global state at a fresh temporary directory: fake folders with the program in
    // bin, the ini path, a startup state from empty inputs, and the scripted dialogs.
    // HLDBConfigNumber starts at -1, which lets a test tell "no configuration chosen" from
    // configuration 0.
    void SetUp() override {
        fFolders = test::FakeProgramFolders(fDir.Path(), "bin/horasyncsvc");
        fScoped = std::make_unique<THLScopedFolders>(fFolders);
        fIni = fDir / "bin/Horalog.ini";
        SetHLIniFileName(fIni);
        HLInitStartupState(THLStartupInputs{});
        HLSetDialogInteraction(fDialogs);
        HLSetDBInteraction(fUI);
        HLDBConfigNumber = -1;
        // adcMain can be null, so the fixture checks it, and tests that can't do without it skip
        // themselves.
        if (adcMain) {
            adcMain->Close();
            adcMain->SetParamsText("");
        }
    }
    // Undoes the globals while the fixture members still exist, since GoogleTest calls TearDown
    // before it destroys the fixture. ReconnectOpensTheGlobalConnection leaves adcMain open on a
    // file below fDir, so it is closed here first.
    void TearDown() override {
        if (adcMain) {
            adcMain->Close();
            adcMain->SetParamsText("");
        }
        HLInitStartupState(THLStartupInputs{});
        SetHLIniFileName("");
        HLSetDialogInteraction(nullptr);
        HLSetDBInteraction(nullptr);
    }
    void WriteIni(const std::string& text) { test::WriteFile(fIni, text); }
    // The REST server's call: silent, accept-empty, Ctrl; the default configuration.
    std::string ServerCall() { return HLDBGetConnectionParams(fIni, false, false, false, true, true, true, -1); }
    // Expected text in the exact order and spelling of the builder, including the space in
    // "DateTimeFormat =Binary", because the tests compare whole strings. LoginTimeout is left out:
    // numbered configurations add it at the end, while the older layout, portable and demo texts
    // come without it.
    static std::string SQLiteText(const std::string& file, const std::string& user, const std::string& title) {
        return "ConnectionTitle=" + title + "\r\nDriverID=SQLite\r\nDatabase=" + file + "\r\nUser_Name=" + user +
               "\r\nOpenMode=ReadWrite\r\nLockingMode=Normal\r\nSynchronous=Normal\r\nDateTimeFormat =Binary\r\n";
    }

    // Member order matters: fDir is built first and destroyed last, so the directory outlives the
    // members that refer to it, and fScoped goes before the fFolders it was made from.
    test::TempDir fDir{"hldbstartup"};
    THLFakeFolders fFolders;
    std::unique_ptr<THLScopedFolders> fScoped;
    std::string fIni;
    std::shared_ptr<TScriptedDialogs> fDialogs = std::make_shared<TScriptedDialogs>(HLDialogIdYes);
    std::shared_ptr<TScriptedDBInteraction> fUI = std::make_shared<TScriptedDBInteraction>();
};

// --- numbered configurations ------------------------------------------------------------------------------------

TEST_F(DBStartupTest, DefaultConfigurationAndTheAskMark) {
    // This database is never created. The call builds a connection text and does not connect, so a
    // path is enough.
    const std::string db = fDir / "data/two.sqlite";
    WriteIni("[DBConfigSettings]\r\nActive=1\r\nDefault=2\r\n[DBConfig0]\r\nTitle=Null\r\nDatabasetype=3\r\n"
             "Databasename=zero.sqlite\r\n[DBConfig1]\r\nTitle=Eins\r\nDatabasetype=3\r\nDatabasename=one.sqlite\r\n"
             "[DBConfig2]\r\nTitle=Zwei\r\nDatabasetype=3\r\nDatabasename=" +
             db + "\r\nAsk=1\r\n");
    // The ini sets no login timeout, and the text still ends with 10.
    // ConnectOpensOrReportsTheFailure shows a value read from the ini instead.
    const std::string expected = SQLiteText(db, "admin", "Zwei") + "LoginTimeout=10\r\n";
    EXPECT_EQ(ServerCall(), expected);
    // Default=2 picks the third section; with the default ignored, this would be 0 and the title
    // "Null".
    EXPECT_EQ(HLDBConfigNumber, 2);
    EXPECT_EQ(fUI->DialogCalls, 1);
    EXPECT_EQ(fUI->DialogParamsIn, expected);
    // The fallback of -1 tells a missing key from a stored 0: the mark has to be written back as
    // 0, not removed.
    EXPECT_EQ(IniReadVariant(fIni, "DBConfig2", "Ask", -1).AsInteger(), 0);
    // the mark asks once
    EXPECT_EQ(ServerCall(), expected);
    // The counter runs on through the test, so 1 means that the second call opened no dialog.
    EXPECT_EQ(fUI->DialogCalls, 1);
    // a given number wins over the default
    EXPECT_EQ(HLDBGetConnectionParams(fIni, false, false, false, true, true, false, 1),
              SQLiteText("one.sqlite", "admin", "Eins") + "LoginTimeout=10\r\n");
    EXPECT_EQ(HLDBConfigNumber, 1);
    EXPECT_EQ(fUI->Terminations, 0);
    EXPECT_TRUE(fDialogs->Captions.empty());
    // None of the calls above reconnects, yet adcMain already carries the text and driver name of
    // the last one, configuration 1.
    if (adcMain) {
        EXPECT_EQ(adcMain->ParamsText(), SQLiteText("one.sqlite", "admin", "Eins") + "LoginTimeout=10\r\n");
        EXPECT_EQ(adcMain->DriverName, "SQLite");
    }
}

// Without a Default key configuration 0 is taken. Cancelling asks for the program's end but does
// not empty the returned text, and Ask stays 1, so the next start would ask again.
TEST_F(DBStartupTest, CancellingTheAskedDialogEndsTheProgram) {
    WriteIni("[DBConfigSettings]\r\nActive=1\r\n[DBConfig0]\r\nTitle=A\r\nDatabasetype=3\r\nDatabasename=a.sqlite\r\n"
             "Ask=1\r\n");
    fUI->DialogAnswer = false;
    EXPECT_NE(ServerCall(), "");
    EXPECT_EQ(fUI->Terminations, 1);
    EXPECT_EQ(IniReadVariant(fIni, "DBConfig0", "Ask", -1).AsInteger(), 1);
}

// Both inis give no usable numbered configuration: one has no section at all, the other has type
// 4, for which a numbered configuration gives an empty text although the older layout builds one.
// With the accept-empty flag this is a quiet result: no dialog, no message, no end of the program.
TEST_F(DBStartupTest, EmptyResultOfTheServerCallShowsNothing) {
    struct Case {
        const char* name;
        const char* ini;
    } cases[] = {
        {"no configuration", "[DBConfigSettings]\r\nActive=1\r\n"},
        {"Oracle configuration", "[DBConfigSettings]\r\nActive=1\r\n[DBConfig0]\r\nTitle=O\r\nDatabasetype=4\r\n"},
    };
    // The cases share one fixture and its counters, so a dialog or message in the first would also
    // fail the second.
    for (const Case& c : cases) {
        WriteIni(c.ini);
        EXPECT_EQ(ServerCall(), "") << c.name;
        EXPECT_EQ(fUI->DialogCalls, 0) << c.name;
        EXPECT_EQ(fUI->Terminations, 0) << c.name;
        EXPECT_TRUE(fDialogs->Captions.empty()) << c.name;
        // HLDBConfigNumber must keep the -1 from SetUp, as no configuration was taken.
        EXPECT_EQ(HLDBConfigNumber, -1) << c.name;
    }
    // without the accept-empty flag the connection dialog opens
    fUI->DialogAnswer = false;
    // The ini still holds the last case of the loop, type 4. Only the sixth argument,
    // accept-empty, and the seventh, Ctrl, differ from ServerCall; the cancelled dialog then
    // leaves the result empty.
    EXPECT_EQ(HLDBGetConnectionParams(fIni, false, false, false, true, false, false, -1), "");
    EXPECT_EQ(fUI->DialogCalls, 1);
}

TEST_F(DBStartupTest, CtrlHeldOpensTheDialogOutsideU3AndPortable) {
    WriteIni("[DBConfigSettings]\r\nActive=1\r\n[DBConfig0]\r\nTitle=A\r\nDatabasetype=3\r\nDatabasename=a.sqlite\r\n");
    // The key counts as held for the whole test; what differs between the two calls is the seventh
    // argument, which decides whether it matters.
    fUI->CtrlDown = true;
    fUI->DialogAnswer = false;
    EXPECT_EQ(HLDBGetConnectionParams(fIni, false, false, false, true, true, false, -1),
              SQLiteText("a.sqlite", "admin", "A") + "LoginTimeout=10\r\n");
    EXPECT_EQ(fUI->DialogCalls, 0); // the Ctrl flag not set
    EXPECT_EQ(ServerCall(), "");    // cancelled: empty
    EXPECT_EQ(fUI->DialogCalls, 1);
    // Configuration 0 would give a text, as the first call shows, but the dialog opened by Ctrl
    // starts from an empty one. That is why cancelling returns nothing and does not fall back to
    // configuration 0.
    EXPECT_EQ(fUI->DialogParamsIn, "");
}

// --- the older single-database layout ---------------------------------------------------------------------------

TEST_F(DBStartupTest, OlderLayoutIsConvertedOnce) {
    // The first call reads the older keys, shows their text in the dialog and stores them as
    // configuration 0; the second call finds that configuration and takes the normal way.
    const std::string db = fDir / "old/hl.sqlite";
    // The content need not be a real database, because the test compares texts and opens no
    // connection.
    test::WriteFile(db, "x");
    // The ini holds the password encoded, whereas the connection text expected below holds it
    // decoded.
    WriteIni("[General]\r\nDatabasetype=3\r\nDatabase=" + db +
             "\r\n[SQLite]\r\nUsername=chef\r\nPassword=" + HLDBEncodePassword("geheim") + "\r\n");
    const std::string expected = "ConnectionTitle=SQLite\r\nDriverID=SQLite\r\nDatabase=" + db +
                                 "\r\nUser_Name=chef\r\nPassword=geheim\r\nOpenMode=ReadWrite\r\nLockingMode=Normal\r\n"
                                 "Synchronous=Normal\r\nDateTimeFormat =Binary\r\n";
    EXPECT_EQ(ServerCall(), expected);
    // The accepted dialog returns the text unchanged, since DialogResult is empty, so the same
    // string is expected both as its input and as the result.
    EXPECT_EQ(fUI->DialogCalls, 1);
    EXPECT_EQ(fUI->DialogParamsIn, expected);
    // Compares the whole file, so the order of sections and keys counts too. Databasetype and
    // Database leave [General], which stays behind empty; [SQLite] is kept, and its user and
    // password are copied to the new section.
    EXPECT_EQ(test::ReadFile(fIni),
              "[General]\r\n[SQLite]\r\nUsername=chef\r\nPassword=" + HLDBEncodePassword("geheim") +
                  "\r\n[DBConfig0]\r\nTitle=Standard Datenbank\r\nDatabasetype=3\r\n"
                  "Username=chef\r\nPassword=" +
                  HLDBEncodePassword("geheim") + "\r\nDatabasename=" + db +
                  "\r\n[DBConfigSettings]\r\nDefault=0\r\nActive=1\r\n");
    // the next start reads configuration 0
    EXPECT_EQ(ServerCall(), "ConnectionTitle=Standard Datenbank\r\nDriverID=SQLite\r\nDatabase=" + db +
                                "\r\nUser_Name=chef\r\nPassword=geheim\r\nOpenMode=ReadWrite\r\nLockingMode=Normal\r\n"
                                "Synchronous=Normal\r\nDateTimeFormat =Binary\r\nLoginTimeout=10\r\n");
    // Still 1: the converted configuration carries no Ask mark, so the second start opens no
    // dialog. Its text differs from the first in the title and the added LoginTimeout.
    EXPECT_EQ(fUI->DialogCalls, 1);
    EXPECT_EQ(HLDBConfigNumber, 0);
}

TEST_F(DBStartupTest, OlderLayoutKinds) {
    // Both files exist during all cases. Without a Databasetype the Access file is taken although
    // an SQLite file lies in the documents folder, and the unknown type 9 gives an empty text
    // instead of falling back to either.
    test::WriteFile(fDir / "docs/Horalog/hl.sqlite", "x");
    test::WriteFile(fDir / "bin/Database/hl.mdb", "x");
    // Each ini is paired with its full text, which pins defaults and conversions. In the MySQL
    // case type 2 from [General] beats type 1 from [Allgemein], the missing database and user
    // become HL and hluser, and utf8 becomes UTF8. In the MS SQL case Protocol=1 turns the server
    // sql1 into TCP:sql1.
    struct Case {
        const char* name;
        std::string ini;
        std::string expected;
    } cases[] = {
        {"General wins over Allgemein",
         "[Allgemein]\r\nDatabasetype=1\r\n[General]\r\nDatabasetype=2\r\n[MySQL-Server]\r\nservername=db1\r\n"
         "CharacterSet=utf8\r\nKeepConnection=0\r\nVendorLib=/opt/libmariadb.so\r\n",
         "ConnectionTitle=MySQL\r\nDriverID=MySQL\r\nDatabase=HL\r\nServer=db1\r\nUser_Name=hluser\r\n"
         "Compress=True\r\nCharacterSet=UTF8\r\nVendorLib=/opt/libmariadb.so\r\n"},
        {"Allgemein alone", "[Allgemein]\r\nDatabasetype=6\r\n[PostgreSQL]\r\nservername=pg\r\nUsername=u\r\n",
         "ConnectionTitle=PostgreSQL\r\nDriverID=PG\r\nServer=pg\r\nDatabase=HL\r\nUser_Name=u\r\n"
         "CharacterSet=UTF8\r\nApplicationName=Horalog\r\n"},
        {"Firebird", "[General]\r\nDatabasetype=5\r\n[Firebird]\r\nservername=fb\r\ndatabasename=/fb/hl.fdb\r\n",
         "ConnectionTitle=Firebird\r\nDriverID=FB\r\nDatabase=/fb/hl.fdb\r\nServer=fb\r\nUser_Name=hluser\r\n"
         "Protocol=Local\r\nCharacterSet=UTF8\r\nApplicationName=Horalog\r\n"},
        {"MS SQL", "[General]\r\nDatabasetype=1\r\n[SQL-Server]\r\nservername=sql1\r\nProtocol=1\r\nSecuritySQL=1\r\n",
         "ConnectionTitle=MS-SQL\r\nDriverID=MSSQL\r\nServer=TCP:sql1\r\nDatabase=HL\r\nMetaDefCatalog=HL\r\n"
         "ApplicationName=" +
             fFolders.FProgramFile +
             "\r\nEncrypt=No\r\nODBCAdvanced=TrustServerCertificate=Yes\r\nUser_Name=sa\r\nKeepConnection=1\r\n"},
        {"Oracle", "[General]\r\nDatabasetype=4\r\n[Oracle]\r\nservername=ora\r\n",
         "ConnectionTitle=Oracle\r\nDriverID=Oracle\r\nServer=ora\r\nDatabase=HL\r\nUser_Name=system\r\n"},
        {"SQLite found in documents", "[General]\r\nDatabasetype=3\r\n",
         SQLiteText(fDir / "docs/Horalog/hl.sqlite", "Admin", "SQLite")},
        {"Access found in the program's Database folder", "[Allgemein]\r\nSprache=de\r\n",
         "ConnectionTitle=MS-Access\r\nDriverID=MSAcc\r\nDatabase=" + (fDir / "bin/Database/hl.mdb") +
             "\r\nUser_Name=Admin\r\n"},
        {"Access named in Allgemein", "[Allgemein]\r\nDatenbank=/x/old.mdb\r\n",
         "ConnectionTitle=MS-Access\r\nDriverID=MSAcc\r\nDatabase=/x/old.mdb\r\nUser_Name=Admin\r\n"},
        {"unknown kind", "[General]\r\nDatabasetype=9\r\n", ""},
    };
    for (const Case& c : cases) {
        // Has to replace the ini for each case: a successful call stores a numbered configuration,
        // and the next case would otherwise read that one instead of its older keys.
        WriteIni(c.ini);
        EXPECT_EQ(ServerCall(), c.expected) << c.name;
        // A non-empty text must also have been converted, which shows in Active. For the unknown
        // type nothing is claimed about the ini.
        if (!c.expected.empty()) {
            EXPECT_TRUE(IniReadVariant(fIni, "DBConfigSettings", "Active", false).AsBoolean()) << c.name;
        }
    }
}

// --- U3, portable and demo databases ---------------------------------------------------------------------------

TEST_F(DBStartupTest, PortableMode) {
    // Portable mode is expected for a program in App with a Data folder beside it. Both folders
    // are made before HLInitStartupState runs, and the ASSERT stops the test if the mode is not
    // on, as the rest would then check the normal mode.
    THLStartupInputs inputs;
    inputs.ProgramFile = fDir / "port/App/horasync";
    std::filesystem::create_directories(fDir / "port/App");
    std::filesystem::create_directories(fDir / "port/Data");
    HLInitStartupState(inputs);
    ASSERT_TRUE(HLPortableMode);
    WriteIni("[SQLite]\r\nUsername=p\r\n");
    // No database file exists yet, so the result is empty; writing the file is the only change
    // before the next call returns a text. The user p comes from the [SQLite] section.
    EXPECT_EQ(ServerCall(), "");
    const std::string db = fDir / "port/Data/Database/hl.sqlite";
    test::WriteFile(db, "x");
    EXPECT_EQ(ServerCall(), SQLiteText(db, "p", "PortableApps"));
    // The second argument asks for the demo database. Its path is returned although hl_demo.mdb
    // was never written, unlike in normal mode, where a missing demo gives an empty text; the user
    // is admin, not p.
    EXPECT_EQ(HLDBGetConnectionParams(fIni, true, false, false, true, true, true),
              "ConnectionTitle=PortableApps\r\nDriverID=MSAcc\r\nDatabase=" +
                  (fDir / "port/Data/Database/hl_demo.mdb") + "\r\nUser_Name=admin\r\n");
    // Ctrl opens no dialog in portable mode
    fUI->CtrlDown = true;
    EXPECT_EQ(ServerCall(), SQLiteText(db, "p", "PortableApps"));
    EXPECT_EQ(fUI->DialogCalls, 0);
}

TEST_F(DBStartupTest, U3Mode) {
    // U3 mode is driven by environment variables alone. It yields Access databases with the user
    // from the [Access] section, and looks below both the device folder and the application data
    // folder.
    const std::string appData = fDir / "u3/appdata";
    const std::string device = fDir / "u3/device";
    THLStartupInputs inputs;
    // Replaces the real environment: three names have a value, and each other name reads as empty.
    inputs.Environment = [&](const std::string& name) -> std::string {
        if (name == "U3_DEVICE_SERIAL") return "1234";
        if (name == "U3_APP_DATA_PATH") return appData;
        if (name == "U3_DEVICE_EXEC_PATH") return device;
        return {};
    };
    HLInitStartupState(inputs);
    ASSERT_TRUE(HLU3Mode);
    WriteIni("[Access]\r\nUsername=u3\r\n");
    // Neither folder holds a database yet, so nothing is returned.
    EXPECT_EQ(ServerCall(), "");
    test::WriteFile(device + "/Database/hl.mdb", "x");
    EXPECT_EQ(ServerCall(),
              "ConnectionTitle=U3\r\nDriverID=MSAcc\r\nDatabase=" + device + "/Database/hl.mdb\r\nUser_Name=u3\r\n");
    // The device database from the step before still exists, so this shows the order: the file in
    // the application data folder wins over it.
    test::WriteFile(appData + "/Datenbank/" + HLDBLegacyAccessFileName, "x");
    EXPECT_EQ(ServerCall(), "ConnectionTitle=U3\r\nDriverID=MSAcc\r\nDatabase=" + appData + "/Datenbank/" +
                                HLDBLegacyAccessFileName + "\r\nUser_Name=u3\r\n");
    // As in portable mode the demo path comes back without a file behind it, here below the
    // application data folder.
    EXPECT_EQ(HLDBGetConnectionParams(fIni, true, false, false, true, true, true),
              "ConnectionTitle=U3 Demo-DB\r\nDriverID=MSAcc\r\nDatabase=" + appData +
                  "/Database/hl_demo.mdb\r\nUser_Name=admin\r\n");
}

TEST_F(DBStartupTest, DemoDatabaseInNormalMode) {
    WriteIni("[DBConfigSettings]\r\nActive=1\r\n");
    // Differs from ServerCall in the demo flag and in the Ctrl flag, and leaves the configuration
    // number to its default argument.
    const auto demoCall = [&] { return HLDBGetConnectionParams(fIni, true, false, false, true, true, false); };
    EXPECT_EQ(demoCall(), "");
    EXPECT_EQ(HLDBFindDemoDatabase(""), "");
    // The files are added one by one, and each later check relies on the earlier ones still being
    // there.
    const std::string sqlite = fDir / "bin/Database/hl_demo.sqlite";
    test::WriteFile(sqlite, "x");
    EXPECT_EQ(demoCall(), SQLiteText(sqlite, "admin", "Demo-DB"));
    // the Access demo comes first, and the folder of the reference file before all others
    const std::string mdb = fDir / "local/Horalog/hl_demo.mdb";
    test::WriteFile(mdb, "x");
    EXPECT_EQ(demoCall(), "ConnectionTitle=Demo-DB\r\nDriverID=MSAcc\r\nDatabase=" + mdb + "\r\nUser_Name=admin\r\n");
    const std::string beside = fDir / "ref/hl_demo.sqlite";
    test::WriteFile(beside, "x");
    // The kind is weighed before the folder: the SQLite demo beside the reference file loses to an
    // Access demo in another folder. The reference file itself does not exist; its folder is what
    // counts.
    EXPECT_EQ(HLDBFindDemoDatabase(fDir / "ref/hl.sqlite"), mdb);
    test::WriteFile(fDir / "ref/hl_demo.mdb", "x");
    // Now both candidates are Access files, so the folder of the reference file decides.
    EXPECT_EQ(HLDBFindDemoDatabase(fDir / "ref/hl.sqlite"), fDir / "ref/hl_demo.mdb");
}

// --- opening the global connection ------------------------------------------------------------------------------

TEST_F(DBStartupTest, ReconnectOpensTheGlobalConnection) {
    if (!adcMain) GTEST_SKIP() << "no global connection";
    const std::string db = fDir / "data/hl.sqlite";
    std::filesystem::create_directories(fDir / "data");
    WriteIni("[DBConfigSettings]\r\nActive=1\r\n[DBConfig0]\r\nTitle=A\r\nDatabasetype=3\r\nDatabasename=" + db +
             "\r\n");
    // the builders read files in "ReadWrite" mode: make the database first
    ASSERT_TRUE(HLDBConnect("DriverID=SQLite\r\nDatabase=" + db + "\r\nOpenMode=CreateUTF16\r\n"));
    // Closes the connection that creating the file has opened. Otherwise Connected() below would
    // be true without the tested call having done anything.
    adcMain->Close();
    const std::string text = HLDBGetConnectionParams(fIni, false, true, true, false, true, false, -1);
    EXPECT_EQ(text, SQLiteText(db, "admin", "A") + "LoginTimeout=10\r\n");
    EXPECT_TRUE(adcMain->Connected());
    // The stored type and the type asked through the function have to agree after the connection
    // is opened.
    EXPECT_EQ(HLDBDatabaseType.load(), hldbSQLite);
    EXPECT_EQ(HLDBGetDatabaseType(), hldbSQLite);
    EXPECT_TRUE(fDialogs->Captions.empty());
}

TEST_F(DBStartupTest, ReconnectWithoutAnyConnectionEndsTheProgram) {
    if (!adcMain) GTEST_SKIP() << "no global connection";
    // The same ini gives a quiet empty result in EmptyResultOfTheServerCallShowsNothing. The
    // difference is the reconnect flag: with it a missing configuration ends the program even
    // though an empty result is accepted.
    WriteIni("[DBConfigSettings]\r\nActive=1\r\n");
    EXPECT_EQ(HLDBGetConnectionParams(fIni, false, true, false, false, true, false, -1), "");
    // An ASSERT, because the next lines index the first entry, which would be out of range with no
    // message recorded.
    ASSERT_EQ(fDialogs->Captions.size(), 1u);
    EXPECT_EQ(fDialogs->Captions[0], "Datenbankverbindung");
    EXPECT_EQ(fDialogs->Texts[0], "Sie haben noch keine Datenbankverbindung definiert.\r\n\r\nDas Programm wird nun "
                                  "beendet.");
    EXPECT_EQ(fUI->Terminations, 1);
    // silent: no message, the end all the same
    EXPECT_EQ(HLDBGetConnectionParams(fIni, false, true, false, true, true, false, -1), "");
    // Counts run on from the first call: still one message, but a second termination.
    EXPECT_EQ(fDialogs->Captions.size(), 1u);
    EXPECT_EQ(fUI->Terminations, 2);
}

TEST_F(DBStartupTest, FailingConnectionIsReportedUnlessSilent) {
    if (!adcMain) GTEST_SKIP() << "no global connection";
    // The parent folders do not exist, so SQLite cannot open or create the file and the connection
    // fails.
    const std::string db = fDir / "missing/folder/hl.sqlite";
    WriteIni("[DBConfigSettings]\r\nActive=1\r\n[DBConfig0]\r\nTitle=A\r\nDatabasetype=3\r\nDatabasename=" + db +
             "\r\nPassword=" + HLDBEncodePassword("geheim") + "\r\n");
    std::string file = db;
    // The connection text is returned although connecting failed, so the caller can't take a
    // non-empty result as proof of an open connection.
    EXPECT_EQ(HLDBGetConnectionParams(fIni, false, true, false, true, true, false, -1),
              HLDBParamsSQLite(file, "admin", "geheim", "A", false) + "LoginTimeout=10\r\n");
    EXPECT_FALSE(adcMain->Connected());
    EXPECT_TRUE(fDialogs->Captions.empty());
    HLDBGetConnectionParams(fIni, false, true, false, false, true, false, -1);
    ASSERT_EQ(fDialogs->Captions.size(), 1u);
    EXPECT_EQ(fDialogs->Captions[0], "Fehler beim Verbinden zur Datenbank.");
    // rfind with position 0 only tests for a match at the very start, so this means "begins with".
    EXPECT_EQ(fDialogs->Texts[0].rfind("Meldung \"", 0), 0u);
    // The message quotes the connection text, so the password must be masked there: the key stays
    // visible, its value is replaced by asterisks.
    EXPECT_EQ(fDialogs->Texts[0].find("geheim"), std::string::npos);
    EXPECT_NE(fDialogs->Texts[0].find("Password=******"), std::string::npos);
}

TEST_F(DBStartupTest, ConnectOpensOrReportsTheFailure) {
    const std::string db = fDir / "c.sqlite";
    THLADConnection connection;
    // HLDBConnect gets no ini path; the timeouts come from the ini that SetUp made the global one.
    WriteIni("[Database]\r\nLoginTimeOut=7\r\nReadWriteTimeOut=30\r\n");
    EXPECT_TRUE(HLDBConnect("DriverID=SQLite\r\nDatabase=" + db + "\r\nOpenMode=CreateUTF16\r\nKeepConnection=0\r\n",
                            &connection, "chef", "pw"));
    EXPECT_TRUE(connection.Connected());
    // The given text stays in front and the additions follow it: the login timeout of 7, the
    // single ReadWriteTimeOut of 30 as both a read and a write timeout, then the user and password
    // arguments.
    EXPECT_EQ(connection.ParamsText(), "DriverID=SQLite\r\nDatabase=" + db +
                                           "\r\nOpenMode=CreateUTF16\r\nKeepConnection=0\r\nLoginTimeout=7\r\n"
                                           "ReadTimeout=30\r\nWriteTimeout=30\r\nUser_Name=chef\r\nPassword=pw\r\n");
    EXPECT_EQ(connection.DriverName, "SQLite");
    // KeepConnection=0 in the text also reaches the property, while AutoReconnect is on without
    // the text naming it.
    EXPECT_FALSE(connection.KeepConnection);
    EXPECT_TRUE(connection.AutoReconnect);
    EXPECT_EQ(HLDBGetDatabaseType(&connection), hldbSQLite);
    EXPECT_TRUE(fDialogs->Captions.empty());

    // the failure is shown with the normal cursor back
    struct TCursorAtMessage : TScriptedDialogs {
        explicit TCursorAtMessage(const TScriptedDBInteraction& ui) : TScriptedDialogs(HLDialogIdOK), fUI(ui) {}
        int ExecuteTaskDialog(TqdTaskDialog& dialog) override {
            // Notes the depth at the moment the message appears, before the base class answers it.
            // A check after HLDBConnect has returned could not tell whether the wait cursor was
            // still on during the message.
            WaitDepths.push_back(fUI.WaitDepth);
            return TScriptedDialogs::ExecuteTaskDialog(dialog);
        }
        std::vector<int> WaitDepths;
        const TScriptedDBInteraction& fUI;
    };
    auto dialogs = std::make_shared<TCursorAtMessage>(*fUI);
    HLSetDialogInteraction(dialogs);
    // Reuses the connection that is open from the first part, so Connected() being false
    // afterwards also shows that the old connection does not survive a failed attempt.
    EXPECT_FALSE(HLDBConnect("DriverID=SQLite\r\nDatabase=" + (fDir / "none/x.sqlite") + "\r\nPassword=geheim\r\n",
                             &connection));
    HLSetDialogInteraction(fDialogs);
    EXPECT_FALSE(connection.Connected());
    ASSERT_EQ(dialogs->Captions.size(), 1u);
    EXPECT_EQ(dialogs->Captions[0], "Fehler beim Verbinden zur Datenbank.");
    EXPECT_EQ(dialogs->Texts[0].find("geheim"), std::string::npos);
    // One entry with the value 0: exactly one message, shown with no wait cursor active.
    EXPECT_EQ(dialogs->WaitDepths, std::vector<int>{0});
    EXPECT_EQ(fUI->WaitDepth, 0);
}

} // namespace
} // namespace hl
