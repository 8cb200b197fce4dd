/*
 * Checks that the system, per-user and shared settings objects read, write and share their values
 * correctly against real tables. The typical test seeds a row, reads it into one object, changes
 * and writes it, and then reads a second object or the raw column to see what was really stored.
 * Change stamps set to a fixed old date show whether a write issued an update. Some tests also use
 * process-wide state (the global settings objects, the desktop hooks, the parameters of adcMain),
 * which has to be put back before the next test. GoogleTest runs the cases only for the database
 * kinds each of the two suites is instantiated with, and one program may include the header in a
 * single source file only, because TEST_P defines functions that are not inline.
 */
#pragma once
// The settings-object suite, written once and run per database kind. Each test gets a database of its own with
// the few columns of tables "system" and "usersettings" that the settings objects use: a temporary SQLite
// file, a schema of its own on PostgreSQL, a database of its own on MariaDB, and on Firebird the shared test
// database while holding the Firebird lock (the tables are dropped at the end).
#include "core/HLDateTime.h"
#include "core/HLFuncsTimeSettings.h"
#include "core/qdFuncsErrors.h"
#include "core/qdFuncsZlib.h"
#include "data/HLConfigGlobal.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLFuncsDBCoreMacros.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/tests/HLFuncsDBCoreSchemaTestKinds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace hl::test {

// fOwn is the connection the tests work on. It points into fKind or, on MySQL, into fOther, and
// stays null when no connection could be made.
class HLConfigSuite : public ::testing::TestWithParam<THLDBKind> {
protected:
    void SetUp() override {
        fKind = std::make_unique<TKindConnection>(GetParam());
        // Without a connection fReady stays false, so each test returns at once, and TearDown
        // stops at the null fOwn.
        if (!fKind->Connect()) return;
        fOwn = fKind->Get();
        const THLDBKind kind = GetParam();
        if (kind == hldbPostgreSQL) {
            // The random name keeps runs that share a server out of each other's tables.
            fSpace = RandomTestName("hlcfg_");
            fKind->Exec("create schema " + fSpace);
            // From here on, unqualified table names resolve to the new schema, but only in this
            // session. A further connection has to set its own search path.
            fKind->Exec("set search_path to " + fSpace);
        } else if (kind == hldbMySQL) {
            fSpace = RandomTestName("hlcfg_");
            fKind->Exec("create database " + fSpace);
            // The new database gets a connection of its own, while the one in fKind stays outside
            // it and is used to drop the database in TearDown.
            fOther = TKindConnection::Open(TestServerParams(kind, fKind->Settings(), fSpace));
            fOwn = fOther.get();
        } else if (kind == hldbFirebird) {
            // The Firebird database is shared and may still hold tables from a run that did not
            // reach TearDown; they would make the create statements fail.
            fOwn->Probe("drop table {id usersettings}", false);
            fOwn->Probe("drop table {id system}", false);
        }
        CreateTables(*fOwn);
        fReady = true;
    }
    // The two tables of the settings objects in the connection's database.
    void CreateTables(THLADConnection& c) {
        // The kind is taken from the connection and not from GetParam(), because one test creates
        // these tables in an additional SQLite database whatever kind it runs for.
        const THLDBKind kind = c.GetDatabaseType();
        // The settings texts need an unbounded text type, which has a different name on each
        // server.
        const std::string memo = kind == hldbMySQL ? "longtext" : kind == hldbFirebird ? "blob sub_type text" : "text";
        const std::string stamp = kind == hldbMySQL ? "datetime" : "timestamp";
        Exec(c, "create table {id system} (system_nr varchar(38) not null primary key, patchlevel integer, settings " +
                    memo + ", globalusersettings " + memo + ", lastchange " + stamp +
                    ", workgroupmode integer, serverip varchar(100))");
        Exec(c, "create table {id usersettings} (usersetting_nr varchar(38) not null primary key, user_nr "
                "varchar(38), {id type} integer, settings " +
                    memo + ", lastchange " + stamp + ")");
    }
    void TearDown() override {
        if (!fOwn) return;
        const THLDBKind kind = GetParam();
        if (kind == hldbPostgreSQL) {
            // cascade removes the tables along with the schema, so they need no drop of their own.
            fKind->Exec("drop schema " + fSpace + " cascade");
        } else if (kind == hldbMySQL) {
            // The connection into the database is closed before the database is dropped. fOwn
            // points to the freed object afterwards and must not be used any more.
            fOther.reset();
            fKind->Exec("drop database " + fSpace);
        } else {
            fOwn->Probe("drop table {id usersettings}", false);
            fOwn->Probe("drop table {id system}", false);
        }
    }

    void Exec(const std::string& sql, const THLDBParams& params = THLDBParams()) { Exec(*fOwn, sql, params); }
    // An SQL error is recorded as a test failure and the test carries on, so a failed seed
    // statement shows up with its SQL text ahead of the failures that follow from it. Being
    // static, it also serves connections other than fOwn.
    static void Exec(THLADConnection& c, const std::string& sql, const THLDBParams& params = THLDBParams()) {
        std::int64_t rows = 0;
        try {
            HLDBExecuteParams(sql, rows, &c, params);
        } catch (const std::exception& e) {
            ADD_FAILURE() << sql << ": " << e.what();
        }
    }
    void AddSystemRow(const std::string& nr, int patchlevel, const std::string& settings) {
        AddSystemRow(*fOwn, nr, patchlevel, settings);
    }
    // The stamp is fixed at 3 February 2001, so a later date in the row proves that a write
    // touched it. The columns globalusersettings, workgroupmode and serverip stay null.
    static void AddSystemRow(THLADConnection& c, const std::string& nr, int patchlevel, const std::string& settings) {
        THLDBParams p;
        p.Add("nr", Variant(nr));
        p.Add("pl", Variant(patchlevel));
        // The text is bound as a memo to match the long text type of the column.
        p.Add("s", Variant(settings), TFieldType::ftMemo);
        Exec(c,
             "insert into {id system} (system_nr, patchlevel, settings, lastchange) values (:nr, :pl, :s, " +
                 DateTimeToSQL(EncodeDate(2001, 2, 3)) + ")",
             p);
    }
    // The column name becomes part of the SQL text, because a parameter can stand only for a
    // value; the row number is bound.
    std::string Text(const std::string& column, const std::string& nr) {
        THLDBParams p;
        p.Add("nr", Variant(nr));
        return HLDBOpenSQLFieldValueNE(fOwn, "select {id " + column + "} from {id system} where system_nr = :nr", p,
                                       column, std::string());
    }
    // The stamp of the row, as a whole date (the stamps set by the tests are at midnight).
    TDateTime Stamp(const std::string& nr) {
        THLDBParams p;
        p.Add("nr", Variant(nr));
        return HLDBOpenSQLFieldValueNE(fOwn, "select lastchange from {id system} where system_nr = :nr", p,
                                       "lastchange", TDateTime(0));
    }
    // Puts the old date back after a write that was expected to update the row, so that the next
    // write can be checked on its own.
    void ResetStamp(const std::string& nr) {
        THLDBParams p;
        p.Add("nr", Variant(nr));
        Exec("update {id system} set lastchange = " + DateTimeToSQL(EncodeDate(2001, 2, 3)) + " where system_nr = :nr",
             p);
    }

    // The settings part of the programs' start-up step (the layers above add theirs) on the suite's tables, with the
    // system row the schema makes: the settings objects made and the system settings read as when the program's
    // connection opens; a user's own settings are read when he logs in (ReadConfig of the program's object). Freed
    // with the object.
    struct TSettingsStart {
        // The objects have to exist before the load, which returns false when there is nothing to
        // read into.
        explicit TSettingsStart(THLADConnection& connection) {
            HLConfigInitialize();
            EXPECT_TRUE(HLConfigLoadSystemSettings(connection));
        }
        // Running this in the destructor frees the global objects even when a failed ASSERT leaves
        // the test early.
        ~TSettingsStart() { HLConfigFinalize(); }
        // A copy would shut the settings down a second time.
        TSettingsStart(const TSettingsStart&) = delete;
        TSettingsStart& operator=(const TSettingsStart&) = delete;
    };
    // The caller must keep the returned object for as long as it uses the global settings. Pass
    // false when the test has already added the SysNr row, since a second one would violate the
    // primary key.
    std::unique_ptr<TSettingsStart> StartProgram(bool addSystemRow = true);
    // Gives false without a preceding StartProgram, as there is no global Configuration to read
    // into.
    static bool LogIn(const std::string& userNr, THLADConnection& connection) {
        return Configuration && Configuration->ReadConfig(userNr, &connection);
    }

    bool fReady = false;
    std::unique_ptr<TKindConnection> fKind;
    std::unique_ptr<THLADConnection> fOther;
    // Not owned; see fKind and fOther.
    THLADConnection* fOwn = nullptr;
    std::string fSpace;
};

// With its braces the number has 38 characters, the exact width of the key column.
inline constexpr const char* SysNr = "{A0000000-0000-0000-0000-000000000001}";

inline std::unique_ptr<HLConfigSuite::TSettingsStart> HLConfigSuite::StartProgram(bool addSystemRow) {
    if (addSystemRow) AddSystemRow(SysNr, 82, "");
    return std::make_unique<TSettingsStart>(*fOwn);
}

// A failed read must leave the fields as they were, here port 25. The write still returns true,
// but it only updates an existing row and does not insert one, so the count stays 0.
TEST_P(HLConfigSuite, NoSystemRowReadsNothingAndWritesNothing) {
    if (!fReady) return;
    TSysConfiguration sys;
    sys.SMTPPort = 25;
    EXPECT_FALSE(sys.ReadConfig(true, fOwn));
    EXPECT_EQ(sys.SMTPPort, 25);
    EXPECT_TRUE(sys.WriteConfig(true, fOwn));
    EXPECT_EQ(HLDBOpenSQLFieldValueNE(fOwn, "select count(*) from {id system}", 0), 0);
}

TEST_P(HLConfigSuite, EmptyTextGivesCatalogueDefaultsAndTheWriteStoresThem) {
    if (!fReady) return;
    // An empty settings text still counts as a system row: the read succeeds and each missing key
    // takes its default.
    AddSystemRow(SysNr, 82, "");
    TSysConfiguration sys;
    ASSERT_TRUE(sys.ReadConfig(true, fOwn));
    EXPECT_TRUE(sys.ModuleActiveNotes && sys.ModuleActiveSync && sys.ModuleActiveReporting && sys.ModuleActiveDMS);
    // The row has patchlevel 82, below the 95 needed.
    EXPECT_FALSE(sys.ModuleActiveContingents); // contingents need level 95
    EXPECT_EQ(sys.SMTPPort, 465);
    EXPECT_EQ(sys.WebserverPort, 8090);
    EXPECT_EQ(sys.WebserverUsername, "admin");
    EXPECT_EQ(sys.DMSMaxSize, 1048576);
    EXPECT_DOUBLE_EQ(sys.invoice_default_vat, 19);
    EXPECT_EQ(sys.invoice_template, "HL_INVOICE");
    EXPECT_EQ(sys.WTMonthEndClosingMode, wtmecmAuto);

    ASSERT_TRUE(sys.WriteConfig(true, fOwn));
    TSysConfiguration again;
    ASSERT_TRUE(again.ReadConfig(true, fOwn));
    // The parsed parameters reproduce the column exactly, so the system settings are stored as
    // plain, uncompressed text.
    EXPECT_EQ(again.sysparams.Text(), Text("settings", SysNr));
    EXPECT_EQ(again.sysparams.ReadString("Config", "SMTPPort", ""), "465");
    // Enumerations are stored as numbers; wtmecmAuto is written as 2.
    EXPECT_EQ(again.sysparams.ReadString("ConfigWT", "MonthEndClosingMode", ""), "2");
    // Every key but the read-only one, the business translations and the contingents, plus the two module flags.
    std::vector<std::string> config, wt;
    again.sysparams.ReadSectionValues("Config", config);
    again.sysparams.ReadSectionValues("ConfigWT", wt);
    // 140 catalogue keys, less 1 read-only key, 7 for business translations and 1 for contingents,
    // plus 2 module flags, make 133.
    EXPECT_EQ(config.size(), 140u - 1 - 7 - 1 + 2);
    EXPECT_EQ(wt.size(), 18u);
    EXPECT_FALSE(again.sysparams.ValueExists("Config", "Template_PDFEmbeddedFonts"));
    EXPECT_FALSE(again.sysparams.ValueExists("Config", "BusinessTranslationsClient"));
    EXPECT_EQ(again.sysparams.ReadString("Config", "WorktimesActive", ""), "1");
}

TEST_P(HLConfigSuite, ValuesSurviveAWriteAndARead) {
    if (!fReady) return;
    AddSystemRow(SysNr, 82, "");
    TSysConfiguration sys;
    ASSERT_TRUE(sys.ReadConfig(true, fOwn));
    // The quote and the semicolon check that such characters come back unchanged.
    sys.SMTPPassword = "geheim'; drop table x";
    sys.ProxyPassword = "pr0xy";
    // An ini entry occupies one line, so the line breaks have to be encoded on writing and
    // restored on reading.
    sys.template_AddressBlock = "Firma\r\nStraße 1\r\n12345 Ort";
    sys.invoicereminder_fee_level2 = Currency::FromDouble(2.5);
    sys.invoice_default_vat = 7.7;
    sys.WTVacationRequestApprovementtype = wtvratCheckApprove;
    sys.company_name = "Müller & Söhne";
    ASSERT_TRUE(sys.WriteConfig(true, fOwn));

    const std::string stored = Text("settings", SysNr);
    // Passwords must not be readable in the stored text, although they read back unchanged below.
    EXPECT_EQ(stored.find("geheim"), std::string::npos);
    EXPECT_EQ(stored.find("pr0xy"), std::string::npos);

    TSysConfiguration again;
    ASSERT_TRUE(again.ReadConfig(true, fOwn));
    EXPECT_EQ(again.SMTPPassword, sys.SMTPPassword);
    EXPECT_EQ(again.ProxyPassword, "pr0xy");
    // A password that was not set stays empty through the round trip.
    EXPECT_EQ(again.WebserverPassword, "");
    EXPECT_EQ(again.template_AddressBlock, sys.template_AddressBlock);
    EXPECT_EQ(again.invoicereminder_fee_level2, Currency::FromDouble(2.5));
    EXPECT_DOUBLE_EQ(again.invoice_default_vat, 7.7);
    EXPECT_EQ(again.WTVacationRequestApprovementtype, wtvratCheckApprove);
    EXPECT_EQ(again.company_name, "Müller & Söhne");
}

// A write compares the new text with the stored one and updates the row only if they differ. Each
// step is judged by whether the stamp moves away from the old date.
TEST_P(HLConfigSuite, AnUnchangedWriteIssuesNoUpdate) {
    if (!fReady) return;
    AddSystemRow(SysNr, 82, "");
    const TDateTime old = EncodeDate(2001, 2, 3);
    TSysConfiguration sys;
    ASSERT_TRUE(sys.ReadConfig(true, fOwn));
    ASSERT_TRUE(sys.WriteConfig(true, fOwn)); // the defaults are new: stored, with a new stamp
    // The margin of one day rules out a mere rounding difference between the servers' time types.
    EXPECT_GT(Stamp(SysNr), old + 1);
    ResetStamp(SysNr);
    ASSERT_DOUBLE_EQ(Stamp(SysNr), old);
    ASSERT_TRUE(sys.WriteConfig(true, fOwn)); // same text: no update
    EXPECT_DOUBLE_EQ(Stamp(SysNr), old);
    TSysConfiguration other;
    ASSERT_TRUE(other.ReadConfig(true, fOwn));
    // A fresh object has to produce the same text from what it read, key order and number formats
    // included, or opening and saving would count as a change.
    ASSERT_TRUE(other.WriteConfig(true, fOwn)); // read and written back unchanged: no update either
    EXPECT_DOUBLE_EQ(Stamp(SysNr), old);
    other.SMTPPort = 587;
    ASSERT_TRUE(other.WriteConfig(true, fOwn));
    EXPECT_GT(Stamp(SysNr), old + 1);
}

TEST_P(HLConfigSuite, TheRowWithTheHighestPatchlevelIsUsed) {
    if (!fReady) return;
    // The row with the lower level goes in first, so an implementation that simply took the first
    // row would read port 1 and fail.
    AddSystemRow("{A0000000-0000-0000-0000-000000000002}", 10, "[Config]\r\nSMTPPort=1\r\n");
    AddSystemRow(SysNr, 82, "[Config]\r\nSMTPPort=2\r\n");
    TSysConfiguration sys;
    ASSERT_TRUE(sys.ReadConfig(true, fOwn));
    EXPECT_EQ(sys.SMTPPort, 2);
    sys.SMTPPort = 3;
    ASSERT_TRUE(sys.WriteConfig(true, fOwn));
    // The write has to choose the same row as the read and leave the other untouched.
    EXPECT_EQ(Text("settings", "{A0000000-0000-0000-0000-000000000002}"), "[Config]\r\nSMTPPort=1\r\n");
    EXPECT_NE(Text("settings", SysNr).find("SMTPPort=3"), std::string::npos);
}

TEST_P(HLConfigSuite, TheWorkgroupModeComesFromTheDatabase) {
    if (!fReady) return;
    AddSystemRow(SysNr, 82, "[Config]\r\nUseProjectAssignments=0\r\n");
    TSysConfiguration sys;
    ASSERT_TRUE(sys.ReadConfig(true, fOwn));
    EXPECT_EQ(sys.WorkgroupMode, hlwmOff);
    EXPECT_FALSE(sys.UseProjectAssignments);
    // No where clause is needed, since the table holds a single row. The stored switch remains 0,
    // so a true value below can come only from the mode.
    Exec("update {id system} set workgroupmode = 2, serverip = ' 10.1.2.3 '");
    ASSERT_TRUE(sys.ReadConfig(true, fOwn));
    if (GetParam() == hldbSQLite) {
        // an SQLite database knows no workgroup mode, whatever the column holds: the switch is read as stored
        EXPECT_EQ(sys.WorkgroupMode, hlwmOff);
        EXPECT_FALSE(sys.UseProjectAssignments);
    } else {
        EXPECT_EQ(sys.WorkgroupMode, hlwmSingleworkgroup);
        EXPECT_TRUE(sys.UseProjectAssignments); // workgroups on and a mode: always on
    }
}

TEST_P(HLConfigSuite, TheProgramsSettingsFollowTheSystemRow) {
    if (!fReady) return;
    AddSystemRow(SysNr, 82, "[Config]\r\nSMTPPort=25\r\n");
    // The escapes put real line breaks into the SQL literal, so the column holds proper ini text.
    Exec("update {id system} set globalusersettings = '[Shared]\r\nKey=1\r\n'");
    EXPECT_FALSE(HLConfigLoadSystemSettings(*fOwn)); // before the start-up step there is nothing to read into
    HLConfigInitialize();
    ASSERT_TRUE(HLConfigLoadSystemSettings(*fOwn));
    EXPECT_EQ(SysConfiguration->SMTPPort, 25);
    EXPECT_EQ(GlobaluserConfiguration->userparamsini.ReadString("Shared", "Key", ""), "1");
    // a settings dialog writes a copy of its own: the program's settings follow the row at once
    TSysConfiguration dialog;
    ASSERT_TRUE(dialog.ReadConfig(true, fOwn));
    dialog.SMTPPort = 587;
    ASSERT_TRUE(dialog.WriteConfig(true, fOwn));
    // Nothing was reloaded here: the write through the dialog's object has itself refreshed the
    // global one.
    EXPECT_EQ(SysConfiguration->SMTPPort, 587);
    HLConfigFinalize();
}

// The program's global connection leads to the given database for the test's time (it is not opened).
class TProgramDatabase {
public:
    // Saves the current parameters of adcMain and restores them in the destructor, also when an
    // assertion ends the test early.
    explicit TProgramDatabase(const std::string& params) : fSaved(adcMain->ParamsText()) {
        adcMain->SetParamsText(params);
    }
    ~TProgramDatabase() { adcMain->SetParamsText(fSaved); }
    // A copy would restore the parameters a second time, possibly too early.
    TProgramDatabase(const TProgramDatabase&) = delete;
    TProgramDatabase& operator=(const TProgramDatabase&) = delete;

private:
    std::string fSaved;
};

// After a write, the connection's database is compared with the one adcMain leads to, and the
// global settings follow only if they are the same. The test writes once to a different database
// and once to the same one through a new connection.
TEST_P(HLConfigSuite, OnlyAWriteOnTheProgramsOwnDatabaseReachesItsSettings) {
    if (!fReady) return;
    ASSERT_NE(adcMain, nullptr);
    AddSystemRow(SysNr, 82, "[Config]\r\nSMTPPort=25\r\nCompany_Name=Muster GmbH\r\n");
    // Declared before the start object and therefore destroyed after it, so adcMain keeps these
    // parameters until the settings are shut down.
    const TProgramDatabase program(fOwn->ParamsText());
    // The system row was added above with its own values, so no second one is wanted.
    const auto start = StartProgram(false);
    ASSERT_EQ(SysConfiguration->SMTPPort, 25);

    // a second database, its settings written as a settings dialog writes them
    const TempDir folder("hlcfgother");
    std::string otherFile = folder / "other.sqlite";
    const auto other = OpenTestConnection(HLDBParamsSQLite(otherFile, "", "", "", true));
    ASSERT_NE(other, nullptr);
    CreateTables(*other);
    // Both databases use the same row number on purpose: the number alone cannot tell whose
    // settings were written.
    AddSystemRow(*other, SysNr, 82, "[Config]\r\nSMTPPort=2525\r\nCompany_Name=Beispiel AG\r\n");
    // The assertions return from the lambda only. The test itself goes on, and the checks after
    // each call show the result.
    const auto write = [](THLADConnection& c, int port) {
        TSysConfiguration dialog;
        ASSERT_TRUE(dialog.ReadConfig(true, &c));
        dialog.SMTPPort = port;
        ASSERT_TRUE(dialog.WriteConfig(true, &c));
    };
    write(*other, 465);
    EXPECT_EQ(SysConfiguration->SMTPPort, 25) << "another database's row leaves the program's settings";
    EXPECT_EQ(SysConfiguration->company_name, "Muster GmbH");

    // a connection of its own to the program's database (a file reached by another spelling of its path)
    std::string params = fOwn->ParamsText();
    if (GetParam() == hldbSQLite) {
        // The added "/./" names the same file with a different text, so comparing the two paths as
        // plain strings would take them for different databases.
        std::string file = fKind->Folder() + "/./test.sqlite";
        params = HLDBParamsSQLite(file, "", "", "", true);
    }
    const auto second = OpenTestConnection(params);
    ASSERT_NE(second, nullptr);
    // The search path belongs to the session, so without this the new connection would not find
    // the tables in the test's schema.
    if (GetParam() == hldbPostgreSQL) Exec(*second, "set search_path to " + fSpace);
    write(*second, 587);
    EXPECT_EQ(SysConfiguration->SMTPPort, 587) << "the program's own database, written on another connection";
}

// Without force, each part is written only if the callback grants its right, and the result tells
// whether any part was open. The cases share one row and build on each other: port and days go
// from 25 and 3, to 25 and 9, to 587 and 9. Their order therefore matters, and the last case finds
// the 9 already stored.
TEST_P(HLConfigSuite, WithoutForceOnlyTheOpenGatesWrite) {
    if (!fReady) return;
    AddSystemRow(SysNr, 82, "[Config]\r\nSMTPPort=25\r\n[ConfigWT]\r\nManualEntryRangeDays=3\r\n");
    struct TCase {
        const char* Name;
        const char* Right;
        bool Result;
        const char* Smtp;
        const char* Days;
    } cases[] = {
        {"nothing", "", false, "25", "3"},
        {"work time only", "{6F2C4F94-548B-4B7B-B59B-352DA36A67AF}", true, "25", "9"},
        {"configuration", "{9F36C910-E898-48F1-8394-0FD0E30939DE}", true, "587", "9"},
    };
    for (const auto& c : cases) {
        const std::string right = c.Right;
        TSysConfiguration sys;
        ASSERT_TRUE(sys.ReadConfig(true, fOwn));
        sys.SMTPPort = 587;
        sys.WTManualEntryRangeDays = 9;
        // The callback grants exactly the right named in the case.
        EXPECT_EQ(sys.WriteConfig(false, fOwn, [&right](const std::string& r) { return r == right; }), c.Result)
            << c.Name;
        // Parsing the raw column checks the single keys without going through the settings object
        // under test.
        TqdMemIniFile stored;
        stored.SetText(Text("settings", SysNr));
        EXPECT_EQ(stored.ReadString("Config", "SMTPPort", ""), c.Smtp) << c.Name;
        EXPECT_EQ(stored.ReadString("ConfigWT", "ManualEntryRangeDays", ""), c.Days) << c.Name;
    }
}

// --- per-user settings -----------------------------------------------------------------------------------------

inline constexpr const char* UserNr = "{B0000000-0000-0000-0000-000000000001}";

// Inherits the database set-up and adds access to the usersettings table. The helpers for the row
// count and the stamp do not filter by user, so they expect the test to keep at most one row.
class HLConfigUserSuite : public HLConfigSuite {
protected:
    // Returns the column as it is stored, which may be the compressed form.
    std::string StoredUserText() {
        THLDBParams p;
        p.Add("u", Variant(UserNr));
        return HLDBOpenSQLFieldValueNE(fOwn, "select settings from usersettings where user_nr = :u and type = 0", p,
                                       "settings", std::string());
    }
    int UserRows() { return HLDBOpenSQLFieldValueNE(fOwn, "select count(*) from usersettings", 0); }
    TDateTime UserStamp() { return HLDBOpenSQLFieldValueNE(fOwn, "select lastchange from usersettings", TDateTime(0)); }
    // The key of the row is fixed, so a second call in one test must be preceded by deleting the
    // first row.
    void StoreUserText(const std::string& text) {
        THLDBParams p;
        p.Add("u", Variant(UserNr));
        p.Add("s", Variant(text), TFieldType::ftMemo);
        Exec("insert into usersettings (usersetting_nr, user_nr, type, settings) values "
             "('{C0000000-0000-0000-0000-000000000001}', :u, 0, :s)",
             p);
    }
};

TEST_P(HLConfigUserSuite, TheFirstWriteInsertsTheRowAndAnUnchangedWriteIssuesNoUpdate) {
    if (!fReady) return;
    TConfiguration c;
    // An empty user number is refused by both directions before any row is touched.
    EXPECT_FALSE(c.WriteUserParamsToDB("", false, fOwn));
    EXPECT_FALSE(c.ReadUserParamsFromDB("", false, fOwn));
    c.userparamsini.WriteString("ListView", "Columns", "a;b");
    c.userparamsini.WriteString("Config", "ReminderInterval", "45");
    // Collects the dialogs an error would bring up, so that the failure message can quote them and
    // the test can check that there were none.
    TScopedDialogs dialogs;
    ASSERT_TRUE(c.WriteUserParamsToDB(UserNr, false, fOwn))
        << (dialogs->Shown.empty() ? ""
                                   : dialogs->Shown.back().Caption + " | " + dialogs->Shown.back().Text + " | " +
                                         dialogs->Shown.back().Footer);
    EXPECT_TRUE(dialogs->Shown.empty());
    EXPECT_EQ(UserRows(), 1);
    const std::string stored = StoredUserText();
    // Whether compressed or plain, the stored text contains no line feed; its lines are separated
    // by a carriage return alone.
    EXPECT_EQ(stored.find('\n'), std::string::npos);
    // Compressed unless the database is PostgreSQL.
    EXPECT_EQ(stored.find("ListView") == std::string::npos, GetParam() != hldbPostgreSQL);
    EXPECT_GT(UserStamp(), EncodeDate(2020, 1, 1));
    // The old date makes an update visible: the second write has the same text and must leave this
    // stamp alone.
    Exec("update usersettings set lastchange = " + DateTimeToSQL(EncodeDate(2001, 2, 3)));
    ASSERT_TRUE(c.WriteUserParamsToDB(UserNr, false, fOwn));
    EXPECT_EQ(UserRows(), 1);
    EXPECT_DOUBLE_EQ(UserStamp(), EncodeDate(2001, 2, 3));

    TConfiguration again;
    ASSERT_TRUE(again.ReadConfig(UserNr, fOwn));
    EXPECT_EQ(again.userparamsini.ReadString("ListView", "Columns", ""), "a;b");
    // ReadConfig fills the typed fields as well as the raw parameters, so the "45" written as text
    // arrives as a number.
    EXPECT_EQ(again.ReminderInterval, 45);
}

TEST_P(HLConfigUserSuite, ANullTextGivesTheReadDefaults) {
    if (!fReady) return;
    // The settings column is left out and so stays null. The row exists all the same and the read
    // must succeed.
    Exec("insert into usersettings (usersetting_nr, user_nr, type) values "
         "('{C0000000-0000-0000-0000-000000000001}', '" +
         std::string(UserNr) + "', 0)");
    TConfiguration c;
    ASSERT_TRUE(c.ReadConfig(UserNr, fOwn));
    EXPECT_EQ(c.userparamsini.Text(), "");
    EXPECT_EQ(c.ReminderInterval, 60);
    EXPECT_FALSE(c.LockWorkstationOnPause); // the read default, not the constructor's
    EXPECT_TRUE(c.UseAppLog);
    EXPECT_EQ(c.TimepanelItems, 0x3FFF);
    // This is the value HLDarkenColor gives for 0x99FFFF darkened by 50.
    EXPECT_EQ(c.ExportExcelHeaderColorValue, 0x67CDCD);
    EXPECT_EQ(c.ActionAutoPauseFrom, EncodeTime(12, 0, 0));
    EXPECT_EQ(c.SpellCheckerDictionary, "de_DE");
    EXPECT_EQ(c.BackuppathSQL, "C:\\Programme\\Microsoft SQL Server\\MSSQL.1\\MSSQL\\Backup");
    // By default the automatic backup is on only for SQLite, and there only away from a
    // developer's workstation.
    EXPECT_EQ(c.AutoBackup, GetParam() == hldbSQLite && !IsDeveloperWorkstation(true));
}

TEST_P(HLConfigUserSuite, StoredValuesWithRulesOfTheirOwn) {
    if (!fReady) return;
    const TDateTime threeWeeksAgo = Date() - 21;
    // The date is written with DateTimeToStr, in the format of the running system, and not as a
    // fixed literal that another regional setting might not parse.
    StoreUserText(
        "[config]\rlockworkstationonpause=1\rHideDescriptiveDialogHeadersAfterDate=" + DateTimeToStr(threeWeeksAgo) +
        "\r[Actions]\rStartProjectOnProgramStartTimeout=75\rAutoPauseFrom=xx\r" +
        "StartProjectOnProgramStartNotBefore=yy\r");
    TConfiguration c;
    ASSERT_TRUE(c.ReadConfig(UserNr, fOwn));
    EXPECT_TRUE(c.LockWorkstationOnPause); // keys in other letter cases, CR line breaks
    // The stored 75 is above the upper limit and is cut to 59.
    EXPECT_EQ(c.ActionStartProjectOnProgramStartTimeout, 59);
    // An unreadable time falls back to the default of its own field: noon here, and 0 for the next
    // one.
    EXPECT_EQ(c.ActionAutoPauseFrom, EncodeTime(12, 0, 0));
    EXPECT_EQ(c.ActionStartProjectOnProgramStartNotBefore, 0);
    // Dates count in days, so 1 / 86400 allows a difference of one second.
    EXPECT_NEAR(c.HideDescriptiveDialogHeadersAfterDate, threeWeeksAgo, 1.0 / 86400);
}

TEST_P(HLConfigUserSuite, TheTimePanelUpgradeRunsOnce) {
    if (!fReady) return;
    StoreUserText("[Config]\rTimepanelItems=1\rTimepanelButtons=1\r");
    const auto start = StartProgram();
    TConfiguration c;
    ASSERT_TRUE(c.ReadConfig(UserNr, fOwn));
    // The upgrade adds its bits to the stored 1 and replaces nothing: the items become 0x3201 and
    // the buttons 0xE00001.
    EXPECT_EQ(c.TimepanelItems, 0x3000 | 0x2201 | 1);
    EXPECT_EQ(c.TimepanelButtons, 0xE00000 | 1);
    // This flag marks the upgrade as done. It has to be saved with the settings, or the next read
    // would run the upgrade again.
    EXPECT_EQ(c.userparamsini.ReadString("Config", "FirstUseOfHLWorktime", ""), "0");
    ASSERT_TRUE(c.WriteConfig(UserNr, fOwn));
    TConfiguration again;
    ASSERT_TRUE(again.ReadConfig(UserNr, fOwn));
    EXPECT_EQ(again.TimepanelItems, c.TimepanelItems);
    EXPECT_EQ(again.TimepanelButtons, c.TimepanelButtons);
    // Comparing the whole text also catches a change to a key that the test does not look at.
    EXPECT_EQ(again.userparamsini.Text(), c.userparamsini.Text());
}

TEST_P(HLConfigUserSuite, WrittenFieldsReadBackAndTheWriterSpellingsAreKept) {
    if (!fReady) return;
    TConfiguration c;
    // No usersettings row exists yet, and ReadConfig still returns true with the defaults, unlike
    // the system settings without a row.
    ASSERT_TRUE(c.ReadConfig(UserNr, fOwn));
    c.OutputEmailtext = "Hallo\r\nWelt";
    c.ActionAutoPauseTill = EncodeTime(13, 30, 0);
    c.TipOfTheDayDoNotShowBefore = EncodeDate(2030, 1, 2);
    c.ToDoSortMode = smSortPriority;
    c.LockWorkstationOnPause = true;
    ASSERT_TRUE(c.WriteConfig(UserNr, fOwn));
    // find distinguishes letter case, so this pins the writer's spelling with a capital S. Reading
    // ignores the case of keys.
    EXPECT_NE(c.userparamsini.Text().find("LockWorkStationOnPause=1"), std::string::npos);
    EXPECT_FALSE(c.userparamsini.ValueExists("Config", "AutoAbgleich"));
    EXPECT_FALSE(c.userparamsini.ValueExists("Config", "CTI_Line")); // no CTI module without system settings
    TConfiguration again;
    ASSERT_TRUE(again.ReadConfig(UserNr, fOwn));
    EXPECT_EQ(again.OutputEmailtext, "Hallo\r\nWelt");
    // The time is stored as text, so a tolerance of 1e-6 days, about 0.09 seconds, absorbs the
    // rounding.
    EXPECT_NEAR(again.ActionAutoPauseTill, EncodeTime(13, 30, 0), 1e-6);
    EXPECT_DOUBLE_EQ(again.TipOfTheDayDoNotShowBefore, EncodeDate(2030, 1, 2));
    EXPECT_EQ(again.ToDoSortMode, smSortPriority);
    EXPECT_TRUE(again.LockWorkstationOnPause);
}

TEST_P(HLConfigUserSuite, AStoredPlainTextIsReadWhateverTheCompression) {
    if (!fReady) return;
    // On the kinds that compress, this text lacks the compression, so the reader has to decide by
    // the content and not by the kind of database.
    StoreUserText("[Config]\rReminderInterval=17\r");
    TConfiguration c;
    ASSERT_TRUE(c.ReadConfig(UserNr, fOwn));
    EXPECT_EQ(c.ReminderInterval, 17);
}

TEST_P(HLConfigUserSuite, TextOutsideOneCodePageSurvivesAWriteAndARead) {
    if (!fReady) return;
    // No single ANSI code page holds all these characters, so a compression working on ANSI text
    // would lose some of them.
    const std::string text = "Zoë – Łódź ✓ 東京 €";
    TConfiguration c;
    c.userparamsini.WriteString("Config", "Signature", text);
    ASSERT_TRUE(c.WriteUserParamsToDB(UserNr, false, fOwn));
    TConfiguration again;
    ASSERT_TRUE(again.ReadUserParamsFromDB(UserNr, false, fOwn));
    EXPECT_EQ(again.userparamsini.ReadString("Config", "Signature", ""), text);
}

TEST_P(HLConfigUserSuite, ACompressedTextOfTheAnsiCodePageIsStillRead) {
    if (!fReady || GetParam() == hldbPostgreSQL) return; // PostgreSQL stores the text uncompressed
    std::string stored;
    // The column holds text, so each compressed byte is stored as the character with that number,
    // in UTF-8. Bytes below 0x80 stay as they are and the others take two: 0xE9 becomes 0xC0 | 3 =
    // 0xC3 and 0x80 | 0x29 = 0xA9.
    for (unsigned char b : CompressText("[Config]\rSignature=Grüße\r", TZTextEncoding::Ansi)) {
        if (b < 0x80) {
            stored += static_cast<char>(b);
        } else {
            stored += static_cast<char>(0xC0 | (b >> 6));
            stored += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    StoreUserText(stored);
    TConfiguration c;
    ASSERT_TRUE(c.ReadUserParamsFromDB(UserNr, false, fOwn));
    EXPECT_EQ(c.userparamsini.ReadString("Config", "Signature", ""), "Grüße");
}

TEST_P(HLConfigUserSuite, TheGlobalObjectInstallsItsTimeSettings) {
    if (!fReady) return;
    StoreUserText("[Config]\rTimesDecimal=1\rTimesDecimalDigits=3\rWeekStartsWithMonday=0\rTodoDateformat=1\r");
    const auto start = StartProgram();
    // Reading into the global Configuration is what installs the user's time settings, so the
    // start-up step has to come first.
    ASSERT_TRUE(LogIn(UserNr, *fOwn)); // the user logs in
    const auto t = HLTimeSettings();
    EXPECT_TRUE(t->TimesDecimal());
    EXPECT_EQ(t->TimesDecimalDigits(), 3);
    EXPECT_FALSE(t->WeekStartsWithMonday());
    EXPECT_TRUE(t->TodoDateformat());
    // Takes this user's time settings out again, as they are process-wide and would otherwise
    // carry over.
    HLSetTimeSettings(nullptr);
}

TEST_P(HLConfigUserSuite, SharedSettingsAreWrittenOnlyWhenChanged) {
    if (!fReady) return;
    AddSystemRow(SysNr, 82, "");
    TGlobaluserConfiguration g;
    // Unlike a plain TConfiguration, this object registers its parameters as the global store on
    // construction.
    EXPECT_EQ(HLGlobalUserParamStore(), &g.userparamsini);
    ASSERT_TRUE(g.ReadConfig(fOwn));
    g.userparamsini.WriteString("Shared", "x", "1");
    ASSERT_TRUE(g.WriteConfig(fOwn));
    // The shared settings are stored as plain text with CR LF line breaks on all kinds, whereas
    // the per-user text may be compressed.
    EXPECT_EQ(Text("globalusersettings", SysNr), "[Shared]\r\nx=1\r\n");
    ResetStamp(SysNr);
    ASSERT_TRUE(g.WriteConfig(fOwn));
    EXPECT_DOUBLE_EQ(Stamp(SysNr), EncodeDate(2001, 2, 3));
}

} // namespace hl::test

namespace hl::test {

// Reading the global settings switches to the stored language and applies the regional settings through the
// desktop's hooks; the printer is the stored one, else the system's default, and none without a printer; writing
// stores the language in use.
TEST_P(HLConfigUserSuite, TheDesktopHooksTakeTheLanguageTheRegionAndThePrinter) {
    if (!fReady) return;
    // switched lists the languages the read is expected to change to, and is empty when the stored
    // language is the current one or is not set.
    const struct {
        const char* name;
        const char* stored;
        bool printers;
        std::vector<int> switched;
        const char* printer;
    } rows[] = {
        {"another language, no printer set", "[config]\rSprache=9\r", true, {9}, "Büro"},
        {"the language in use, a printer set", "[config]\rSprache=7\rOutputPrinter=Etikett\r", true, {}, "Etikett"},
        {"no printer in the system", "[config]\rOutputPrinter=Etikett\r", false, {}, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // StoreUserText inserts under a fixed key, so the row of the previous pass has to go
        // first.
        Exec("delete from usersettings");
        StoreUserText(row.stored);
        std::vector<int> switched;
        int applied = 0;
        THLConfigDesktopHooks hooks;
        hooks.CurrentLanguageId = [] { return 7; };
        hooks.ApplyUserSettings = [&](std::uint8_t, std::uint8_t, const std::function<int(int)>& userLanguage) {
            // The settings object passes in a function that maps the current language to the one
            // wanted. For a stored 9, userLanguage(7) gives 9 and is recorded; without a stored
            // language it gives 7 back.
            ++applied;
            if (const int id = userLanguage(7); id != 7) switched.push_back(id);
        };
        hooks.HasPrinter = [&] { return row.printers; };
        hooks.DefaultPrinterName = [] { return std::string("Büro"); };
        // The hooks must be in place before the log-in, which is the step that calls them.
        HLConfigSetDesktopHooks(hooks);
        // StartProgram adds the system row again on each pass and would collide with the one left
        // from the pass before.
        Exec("delete from {id system}");
        const auto start = StartProgram();
        const bool read = LogIn(UserNr, *fOwn); // the user logs in
        // The hooks refer to variables of this pass, so they are removed before the result is
        // asserted, as a failing ASSERT would leave the test with them still installed.
        HLConfigSetDesktopHooks({});
        ASSERT_TRUE(read);
        EXPECT_EQ(switched, row.switched);
        // Exactly one call shows that the start-up step alone does not apply the user's settings;
        // the log-in does.
        EXPECT_EQ(applied, 1);
        // In the last row a printer is stored, but the name must come out empty because the system
        // has none.
        EXPECT_EQ(Configuration->OutputPrinter, row.printer);
    }
    THLConfigDesktopHooks hooks;
    // The row left by the loop has no language entry, and the check below uses 0 as its default,
    // so a 9 can only have come from this hook through the write.
    hooks.CurrentLanguageId = [] { return 9; };
    HLConfigSetDesktopHooks(hooks);
    TConfiguration c;
    ASSERT_TRUE(c.ReadConfig(UserNr, fOwn));
    c.WriteConfig(UserNr, fOwn);
    HLConfigSetDesktopHooks({});
    EXPECT_EQ(c.userparamsini.ReadUserParam("Config", "Sprache", Variant(0)).AsInteger(), 9);
}

} // namespace hl::test
