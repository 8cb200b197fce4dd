#pragma once
// A fixture for the upgrade levels on a real database: SQLite in a temporary folder, or the test servers named by
// HL_TEST_<KIND>_* (skipped when those are not set, unless HL_TEST_DATABASES_REQUIRED=1). Every test works in an
// empty schema (PostgreSQL), database (MariaDB) or file (SQLite, Firebird) of its own, with the dialogs and the
// patch-level window recorded. A suite derives from it; one test file per kind instantiates the suite. A suite that
// starts from a new database at the program's level (SetUpAtProgramLevel) makes it once per kind and copies it
// for its further tests: a template file on SQLite and Firebird (see HLTestTemplateDatabase.h), a template
// database on the PostgreSQL and MariaDB servers (HLTestServerTemplates.h). There every test of such a suite has
// a database of its own (on PostgreSQL with the schema kPgTemplateSchema), made by the server's admin role
// (HL_TEST_PG_ADMIN_USER / _PASSWORD when set, else the test user).
#include "core/HLRunTime.h"
#include "core/qdHLDialogsExtHeadless.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/schema/FormPatchlevelProgress.h"
#include "data/schema/HLDBCreateDatabase.h"
#include "data/schema/HLDBDefaultData.h"
#include "data/schema/HLDBPatchlevel.h"
#include "data/schema/HLDBRights.h"
#include "data/schema/HLDBSchemaBase.h"
#include "tests/support/HLDBTestServers.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestServerTemplates.h"
#include "tests/support/HLTestSupport.h"
#include "tests/support/HLTestTemplateDatabase.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace hl;

namespace hl::test::patchlevel {

inline const char* KindName(THLDBKind kind) {
    return TestServerEnvKind(kind);
}

// The dialogs shown: caption and text of each.
using TShownDialog = hl::test::TShownDialog;
using TRecordingDialogs = hl::test::TRecordingHeadlessDialogs;

// The texts the patch-level window showed.
class TRecordingWindow : public THLHeadlessPatchlevelProgressWindow {
public:
    explicit TRecordingWindow(std::vector<std::string>* texts) : fTexts(texts) {}
    void SetText(const std::string& text, int color) override {
        fTexts->push_back(text);
        THLHeadlessPatchlevelProgressWindow::SetText(text, color);
    }

private:
    std::vector<std::string>* fTexts;
};

// A fixed test identifier: "{00000000-0000-0000-0000-<n with 12 digits>}".
inline std::string Id(int n) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "{00000000-0000-0000-0000-%012d}", n);
    return buf;
}

// A recording window whose cancel button counts as pressed once a level above `last` is shown ("In Bearbeitung: PL
// <n>"): the engine then stops after level `last`.
class TStopAboveLevelWindow : public TRecordingWindow {
public:
    TStopAboveLevelWindow(std::vector<std::string>* texts, int last) : TRecordingWindow(texts), fLast(last) {}
    void ShowLevel(const std::string& text) override {
        const auto pos = text.find_last_of(' ');
        if (pos != std::string::npos) fShown = std::atoi(text.c_str() + pos + 1);
        TRecordingWindow::ShowLevel(text);
    }
    bool Cancelled() const override { return fShown > fLast; }

private:
    int fLast;
    int fShown = 0;
};

// The schema of a PostgreSQL test that has a database of its own: the same in the template and in its copies.
constexpr const char* kPgTemplateSchema = "hlpe_template";

class PatchlevelDatabase : public ::testing::TestWithParam<THLDBKind> {
protected:
    void SetUp() override {
        fKind = GetParam();
        fDialogs = std::make_shared<TRecordingDialogs>();
        HLSetDialogInteraction(fDialogs);
        HLSetPatchlevelUseTransactions([] { return true; });
        HLSetPatchlevelProgressWindowFactory(
            [this](THLDialogOwner) { return std::make_unique<TRecordingWindow>(&fWindowTexts); });
        fDir = std::make_unique<hl::test::TempDir>("hlpatch");
        if (fKind == hldbSQLite) {
            std::string file = *fDir / "test.sqlite";
            fSQLiteFile = file;
            CopyProgramLevelTemplate(file);
            fParams = HLDBParamsSQLite(file, "", "", "", true);
        } else {
            const auto server = TestServerSettings(fKind);
            if (!server) return SkipWithoutTestServer(fKind);
            fServer = *server;
            fOwnName = RandomTestName("hlpe_");
            const int port = std::atoi(fServer.Port.c_str());
            if (fKind == hldbPostgreSQL && UseServerTemplate()) {
                fPgOwnDatabase = RandomTestName("hlpd_");
                fOwnName = kPgTemplateSchema;
                CreatePgOwnDatabase();
                fParams = TestServerParams(fKind, fServer, fPgOwnDatabase);
            } else if (fKind == hldbPostgreSQL) {
                fParams = TestServerParams(fKind, fServer);
            } else if (fKind == hldbMySQL) {
                auto admin = Open(AdminParamsMySQL());
                MySQLCreateDatabase(*admin, fOwnName);
                if (UseServerTemplate() && ServerTemplateLocked() && MySQLTemplateWhole(*admin, fTemplateName)) {
                    MySQLCopyTables(*admin, fTemplateName, fOwnName);
                    fTemplate->Release();
                    fFromTemplate = true;
                }
                fParams = TestServerParams(fKind, fServer, fOwnName);
            } else {
                fFirebirdFile = (std::filesystem::path(fServer.Database).parent_path() / (fOwnName + ".fdb")).string();
                if (!CopyProgramLevelTemplate(fFirebirdFile))
                    HLDBFirebirdCreateDatabaseFile(fServer.Host, port, fFirebirdFile, fServer.User, fServer.Password);
                fParams = TestServerParams(fKind, fServer, fFirebirdFile);
            }
        }
        fConnection = Open(fParams);
        if (fKind == hldbPostgreSQL) {
            if (!fFromTemplate) fConnection->ExecuteDirect("create schema " + fOwnName);
            fConnection->ExecuteDirect("set search_path to " + fOwnName);
        }
    }

    // The test's connection to its own database, on PostgreSQL in its schema.
    std::unique_ptr<THLADConnection> OpenOwn() const {
        std::unique_ptr<THLADConnection> c = Open(fParams);
        if (fKind == hldbPostgreSQL) c->ExecuteDirect("set search_path to " + fOwnName);
        return c;
    }

    void TearDown() override {
        HLSetDialogInteraction(nullptr);
        HLSetPatchlevelUseTransactions({});
        HLSetPatchlevelProgressWindowFactory({});
        if (!fConnection) return;
        try {
            if (fConnection->InTransaction()) fConnection->Rollback();
            if (fKind == hldbPostgreSQL && fPgOwnDatabase.empty()) {
                fConnection->ExecuteDirect("set search_path to public");
                fConnection->ExecuteDirect("drop schema " + fOwnName + " cascade");
            }
            fConnection->Close();
            fConnection.reset();
            if (!fPgOwnDatabase.empty()) PgDropDatabase(*Open(AdminParamsPostgreSQL()), fPgOwnDatabase);
            if (fKind == hldbMySQL) Open(AdminParamsMySQL())->ExecuteDirect("drop database " + fOwnName);
            if (fKind == hldbFirebird) {
                std::error_code ec;
                std::filesystem::remove(fFirebirdFile, ec);
            }
        } catch (const std::exception& e) {
            ADD_FAILURE() << "clean-up: " << e.what();
        }
    }

    std::string AdminParamsMySQL() const { return TestServerParams(hldbMySQL, fServer); }

    // The role that makes and drops the PostgreSQL databases of the tests: HL_TEST_PG_ADMIN_USER when set.
    std::string AdminParamsPostgreSQL() const {
        const std::string user = EnvText("HL_TEST_PG_ADMIN_USER");
        return HLDBParamsPostgreSQL(fServer.Host, fServer.Database, user.empty() ? fServer.User : user,
                                    user.empty() ? fServer.Password : EnvText("HL_TEST_PG_ADMIN_PASSWORD"),
                                    std::atoi(fServer.Port.c_str()), "", true);
    }

    static std::unique_ptr<THLADConnection> Open(const std::string& params) { return OpenTestConnection(params); }

    bool Apply(bool ask = true) { return HLDBApplyPatchLevels(C(), nullptr, ask, nullptr, false, false); }

    void Exec(const std::string& sql, const THLDBParams& params = THLDBParams()) {
        std::int64_t rows = 0;
        ASSERT_TRUE(HLDBExecuteParams(sql, rows, C(), params)) << sql;
    }

    int Count(const std::string& sql, const THLDBParams& params = THLDBParams()) {
        return HLDBOpenSQLFieldValue(C(), sql, params, std::string(), 0, true);
    }

    std::string Text(const std::string& sql, const THLDBParams& params = THLDBParams()) {
        return HLDBOpenSQLFieldValue(C(), sql, params, std::string(), std::string(), true);
    }

    // The row count of every table of the base schema and of system and patchlog.
    std::map<std::string, int> RowCounts() {
        std::map<std::string, int> counts;
        for (const THLDBTableDef& table : HLDBBaseSchemaTables()) {
            const std::string name(table.Name);
            counts[name] = Count("select count(*) from {id " + name + "}");
        }
        counts["system"] = Count("select count(*) from {id system}");
        counts["patchlog"] = Count("select count(*) from patchlog");
        return counts;
    }

    // Runs one level step directly, with the patch-level window open (the gate of a level needs it), as the
    // engine would; the step's result. Its error list is kept in fErrors.
    bool RunLevel(THLDBPatchLevelFunc step, bool ignoreErrors = false) {
        ShowPatchlevelProgress(nullptr, false);
        THLDBProgress* progress = nullptr;
        fErrors.clear();
        bool ok = false;
        try {
            ok = step(C(), progress, fErrors, ignoreErrors);
        } catch (...) {
            ClosePatchlevelProgress(false);
            throw;
        }
        ClosePatchlevelProgress(false);
        Commit();
        return ok;
    }

    // SetUp of a suite that works on a database at the program's level: the fixture's own database, raised by the
    // engine and committed. The caller returns when IsSkipped() or HasFatalFailure().
    void SetUpAtProgramLevel() {
        fUseTemplate = true;
        PatchlevelDatabase::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (!fFromTemplate) {
            ASSERT_TRUE(Apply()) << FailedLevels();
            Commit();
            StoreProgramLevelTemplate();
        }
        Commit();
    }

    // The template of the suite and kind at the program's level: SQLite files beside the test program, Firebird
    // files in the server's database folder. PostgreSQL and MariaDB keep theirs on the server
    // (ServerTemplateLocked).
    std::unique_ptr<TTemplateDatabaseFile> ProgramLevelTemplate() const {
        const std::string stamp = TestProgramStamp();
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        if (stamp.empty() || !info) return nullptr;
        const std::string name = ProgramLevelTemplatePrefix(info->test_suite_name()) + stamp;
        if (fKind == hldbSQLite)
            return std::make_unique<TTemplateDatabaseFile>(TestProgramFolder() / "templates" / (name + ".sqlite"));
        if (fKind == hldbFirebird)
            return std::make_unique<TTemplateDatabaseFile>(std::filesystem::path(fServer.Database).parent_path() /
                                                           (name + ".fdb"));
        return nullptr;
    }

    std::string ProgramLevelTemplatePrefix(const std::string& suite) const {
        return "hltpl_" + TemplateNamePart(suite) + "_" + KindName(fKind) + "_";
    }

    // With SetUpAtProgramLevel: the suite's template as the test's database file when there is one (true); else
    // the lock of the template stays held until StoreProgramLevelTemplate or the end of the test.
    bool CopyProgramLevelTemplate(const std::string& file) {
        if (!fUseTemplate) return false;
        fTemplate = ProgramLevelTemplate();
        if (!fTemplate || !fTemplate->Acquire()) return false;
        fTemplate->CopyTo(file);
        fTemplate->Release();
        fFromTemplate = true;
        return true;
    }

    // With SetUpAtProgramLevel on PostgreSQL and MariaDB: the name of the suite's template on the server
    // (fTemplateName) is known, and so is every name that goes into SQL text.
    bool UseServerTemplate() {
        const std::string stamp = TestProgramStamp();
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        if (!fUseTemplate || stamp.empty() || !info) return false;
        fTemplatePrefix = ServerTemplatePrefix(fKind == hldbPostgreSQL ? "pg" : "my", info->test_suite_name());
        fTemplateName = fTemplatePrefix + StableNameHash(stamp);
        return PlainSqlName(fTemplateName) && PlainSqlName(fServer.User);
    }

    // Waits for the lock of the suite's server template (a lock file beside the test program); true when held.
    bool ServerTemplateLocked() {
        fTemplate = std::make_unique<TTemplateDatabaseFile>(TestProgramFolder() / "templates" / fTemplateName);
        return fTemplate->Lock();
    }

    // The test's own PostgreSQL database: a copy of the suite's template when there is one, else empty (the test
    // user may make its schema there).
    void CreatePgOwnDatabase() {
        std::unique_ptr<THLADConnection> admin = Open(AdminParamsPostgreSQL());
        if (ServerTemplateLocked() && PgDatabaseExists(*admin, fTemplateName)) {
            admin->ExecuteDirect("create database " + fPgOwnDatabase + " template " + fTemplateName);
            fTemplate->Release();
            fFromTemplate = true;
        } else {
            admin->ExecuteDirect("create database " + fPgOwnDatabase);
        }
        admin->ExecuteDirect("grant create on database " + fPgOwnDatabase + " to \"" + fServer.User + "\"");
    }

    // Keeps the database just raised to the program's level as the suite's template (closed for the copy).
    void StoreProgramLevelTemplate() {
        if (!fTemplate || !fTemplate->Held()) return;
        fConnection->Close();
        fConnection.reset();
        if (fKind == hldbPostgreSQL) {
            PgStoreTemplate(*Open(AdminParamsPostgreSQL()), fPgOwnDatabase, fTemplateName, fTemplatePrefix);
            fTemplate->RemoveOthers(fTemplatePrefix);
            fTemplate->Release();
        } else if (fKind == hldbMySQL) {
            MySQLStoreTemplate(*Open(AdminParamsMySQL()), fOwnName, fTemplateName, fTemplatePrefix);
            fTemplate->RemoveOthers(fTemplatePrefix);
            fTemplate->Release();
        } else {
            fTemplate->Store(fKind == hldbSQLite ? fSQLiteFile : fFirebirdFile);
            fTemplate->RemoveOthers(
                ProgramLevelTemplatePrefix(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()));
        }
        fConnection = OpenOwn();
    }

    // An empty database raised by the engine up to `level` and no further.
    void ApplyUpTo(int level) {
        HLSetPatchlevelProgressWindowFactory(
            [this, level](THLDialogOwner) { return std::make_unique<TStopAboveLevelWindow>(&fWindowTexts, level); });
        Apply(false);
        HLSetPatchlevelProgressWindowFactory(
            [this](THLDialogOwner) { return std::make_unique<TRecordingWindow>(&fWindowTexts); });
        Commit();
        ASSERT_EQ(HLDBGetPatchlevel(C(), -1), level) << FailedLevels();
    }

    // Ends an open transaction and reads the stored level again.
    void Commit() {
        if (C()->InTransaction()) C()->Commit();
        C()->RereadPatchlevel();
    }

    // The patchlog rows that record a failed level, with their errors: the message of a failed run.
    std::string FailedLevels() {
        std::string text;
        try {
            THLDBQueryPtr q =
                HLDBOpenSql(C(), "select newpatchlevel, errors from patchlog where successfull = 0", false);
            if (q)
                for (q->First(); !q->Eof(); q->Next())
                    text += "level " + q->Fields(0).AsString() + ": " + q->Fields(1).AsString() + "\n";
        } catch (const std::exception& e) {
            text += e.what();
        }
        for (const TShownDialog& d : fDialogs->Shown) text += "dialog " + d.Caption + ": " + d.Text + "\n";
        return text;
    }

    bool DialogShown(const std::string& caption, const std::string& text) const {
        return fDialogs->WasShown(caption, text);
    }

    THLADConnection* C() { return fConnection.get(); }

    // The statement opened on the test database, on its first row; null when it does not open (the test has
    // failed with the database's message and the statement).
    std::unique_ptr<THLADQuery> OpenQuery(const std::string& sql, const THLDBParams& params) {
        auto q = std::make_unique<THLADQuery>(C());
        q->SQL = sql;
        q->Params = params;
        try {
            q->Open();
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what() << "\n" << sql;
            return nullptr;
        }
        return q;
    }
    // The names of the result's columns, upper-cased as every kind's names compare.
    static std::vector<std::string> ColumnNames(THLDataSet& rows) {
        std::vector<std::string> names;
        for (int i = 0; i < rows.FieldCount(); ++i) names.push_back(UpperCase(rows.Fields(i).FieldName()));
        return names;
    }

    THLDBKind fKind = hldbSQLite;
    std::shared_ptr<TRecordingDialogs> fDialogs;
    std::vector<std::string> fWindowTexts;
    THLDBLogList fErrors; // the error list of the last RunLevel
    std::unique_ptr<hl::test::TempDir> fDir;
    std::unique_ptr<THLADConnection> fConnection;
    TTestServerSettings fServer;
    std::string fParams, fOwnName, fFirebirdFile, fSQLiteFile;
    std::string fPgOwnDatabase;                 // PostgreSQL with a server template: the test's own database
    std::string fTemplatePrefix, fTemplateName; // the suite's template on the server
    bool fUseTemplate = false;  // SetUpAtProgramLevel: start from the suite's template where there is one
    bool fFromTemplate = false; // the database is a copy of the template
    std::unique_ptr<TTemplateDatabaseFile> fTemplate;
};

// The catalogue without the eight rights that need a patch level above 93 or 94 of the global connection.
constexpr int kUnconditionalRights = 397;

} // namespace hl::test::patchlevel
