#pragma once
// The patch-level engine on a real database: SQLite in a temporary folder, or the test servers named by
// HL_TEST_<KIND>_* (skipped when those are not set, unless HL_TEST_DATABASES_REQUIRED=1). Every test works in an
// empty schema (PostgreSQL), database (MariaDB) or file (SQLite, Firebird) of its own. One test file per kind
// instantiates the suite.
#include "core/qdHLDialogsExtHeadless.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/schema/FormPatchlevelProgress.h"
#include "data/schema/HLDBCreateDatabase.h"
#include "data/schema/HLDBDefaultData.h"
#include "data/schema/HLDBPatchlevel.h"
#include "data/schema/HLDBRights.h"
#include "data/schema/HLDBSchemaBase.h"
#include "data/tests/HLDBTestServers.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace hl;

namespace hl::test::patchlevel {

inline std::string Env(const char* name) { return EnvText(name); }

inline std::string UniqueName() { return RandomTestName("hlpe_"); }

inline const char* KindName(THLDBKind kind) { return TestServerEnvKind(kind); }

// The dialogs shown: caption and text of each.
struct TShownDialog {
    std::string Caption;
    std::string Text;
};
class TRecordingDialogs : public THLHeadlessDialogInteraction {
public:
    int ExecuteTaskDialog(TqdTaskDialog& dialog) override {
        Shown.push_back({dialog.Instruction, dialog.Content});
        return THLHeadlessDialogInteraction::ExecuteTaskDialog(dialog);
    }
    std::vector<TShownDialog> Shown;
};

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

class PatchlevelEngine : public ::testing::TestWithParam<THLDBKind> {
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
            fParams = HLDBParamsSQLite(file, "", "", "", true);
        } else {
            const std::string p = std::string("HL_TEST_") + KindName(fKind) + "_";
            fHost = Env((p + "HOST").c_str());
            fPort = Env((p + "PORT").c_str());
            fUser = Env((p + "USER").c_str());
            fPassword = Env((p + "PASSWORD").c_str());
            fDatabase = Env((p + "DATABASE").c_str());
            if (fHost.empty() || fPort.empty() || fUser.empty() || fDatabase.empty()) {
                if (Env("HL_TEST_DATABASES_REQUIRED") == "1") FAIL() << p << "* are not set";
                GTEST_SKIP() << p << "* are not set: no test server";
            }
            fOwnName = UniqueName();
            const int port = std::atoi(fPort.c_str());
            if (fKind == hldbPostgreSQL) {
                fParams = HLDBParamsPostgreSQL(fHost, fDatabase, fUser, fPassword, port, "", true);
            } else if (fKind == hldbMySQL) {
                auto admin = Open(AdminParamsMySQL());
                admin->ExecuteDirect("create database " + fOwnName + " character set utf8mb4");
                fParams =
                    HLDBParamsMySQL(fHost, fOwnName, fUser, fPassword, port, true, false, true, "", "", false, false);
            } else {
                fFirebirdFile = (std::filesystem::path(fDatabase).parent_path() / (fOwnName + ".fdb")).string();
                HLDBFirebirdCreateDatabaseFile(fHost, port, fFirebirdFile, fUser, fPassword);
                fParams = HLDBParamsFirebird(fHost, fFirebirdFile, fUser, fPassword, true, port, "", false, false);
            }
        }
        fConnection = Open(fParams);
        if (fKind == hldbPostgreSQL) {
            fConnection->ExecuteDirect("create schema " + fOwnName);
            fConnection->ExecuteDirect("set search_path to " + fOwnName);
        }
    }

    void TearDown() override {
        HLSetDialogInteraction(nullptr);
        HLSetPatchlevelUseTransactions({});
        HLSetPatchlevelProgressWindowFactory({});
        if (!fConnection) return;
        try {
            if (fConnection->InTransaction()) fConnection->Rollback();
            if (fKind == hldbPostgreSQL) {
                fConnection->ExecuteDirect("set search_path to public");
                fConnection->ExecuteDirect("drop schema " + fOwnName + " cascade");
            }
            fConnection->Close();
            fConnection.reset();
            if (fKind == hldbMySQL) Open(AdminParamsMySQL())->ExecuteDirect("drop database " + fOwnName);
            if (fKind == hldbFirebird) {
                std::error_code ec;
                std::filesystem::remove(fFirebirdFile, ec);
            }
        } catch (const std::exception& e) {
            ADD_FAILURE() << "clean-up: " << e.what();
        }
    }

    std::string AdminParamsMySQL() const {
        return HLDBParamsMySQL(fHost, fDatabase, fUser, fPassword, std::atoi(fPort.c_str()), true, false, true, "", "",
                               false, false);
    }

    static std::unique_ptr<THLADConnection> Open(const std::string& params) {
        auto c = std::make_unique<THLADConnection>();
        c->SetCheckCreateRightsAfterConnect(false);
        c->SetParamsText(params);
        c->Open();
        return c;
    }

    bool Apply(bool ask = true) { return HLDBApplyPatchLevels(C(), nullptr, ask, nullptr, false, false); }

    void Exec(const std::string& sql, const THLDBParams& params = THLDBParams()) {
        std::int64_t rows = 0;
        ASSERT_TRUE(HLDBExecuteParams(sql, rows, C(), params)) << sql;
    }

    int Count(const std::string& sql, const THLDBParams& params = THLDBParams()) {
        return HLDBOpenSQLFieldValue(C(), sql, params, std::string(), 0, true);
    }

    std::string Text(const std::string& sql) {
        return HLDBOpenSQLFieldValue(C(), sql, THLDBParams(), std::string(), std::string(), true);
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

    bool DialogShown(const std::string& caption, const std::string& text) const {
        for (const TShownDialog& d : fDialogs->Shown)
            if (d.Caption == caption && d.Text == text) return true;
        return false;
    }

    THLADConnection* C() { return fConnection.get(); }

    THLDBKind fKind = hldbSQLite;
    std::shared_ptr<TRecordingDialogs> fDialogs;
    std::vector<std::string> fWindowTexts;
    std::unique_ptr<hl::test::TempDir> fDir;
    std::unique_ptr<THLADConnection> fConnection;
    std::string fParams, fHost, fPort, fUser, fPassword, fDatabase, fOwnName, fFirebirdFile;
};

// The catalogue without the eight rights that need a patch level above 93 or 94 of the global connection.
constexpr int kUnconditionalRights = 397;

} // namespace hl::test::patchlevel

using hl::test::patchlevel::PatchlevelEngine;

TEST_P(PatchlevelEngine, EmptyDatabaseGetsTheBaseSchemaInOneLevel) {
    ASSERT_TRUE(Apply());
    EXPECT_EQ(HLDBGetPatchlevel(C(), -1), 82);
    EXPECT_EQ(C()->Patchlevel(), 82);
    // every table and column of the base schema, and of system and patchlog
    int columns = 0;
    for (const THLDBTableDef& table : HLDBBaseSchemaTables())
        for (const THLDBColumnDef& column : table.Columns) {
            // a reserved word of the kind is probed through the identifier escape, as the schema wrote it
            const std::string name(column.Name), tableName(table.Name);
            EXPECT_TRUE(column.IsEscapedOn(fKind)
                            ? C()->Probe("select {id " + name + "} from {id " + tableName + "} where 1 = 0")
                            : C()->FieldExists(tableName, name))
                << table.Name << "." << column.Name;
            ++columns;
        }
    EXPECT_EQ(columns, 599);
    for (const char* column :
         {"system_nr", "database_nr", "patchlevel", "usepassword", "isdemodb", "settings", "serverip", "lastchange",
          "lastbackup", "datainfoext", "userfields", "invoice_next_number", "DBLanguageID", "logbookmode",
          "messagingactive", "messaginginterval"})
        EXPECT_TRUE(C()->FieldExists("system", column)) << column;
    for (const char* column : {"patchlog_nr", "date_created", "username", "oldpatchlevel", "newpatchlevel", "appname",
                               "appversion", "successfull", "errors"})
        EXPECT_TRUE(C()->FieldExists("patchlog", column)) << column;
    // one system row and one patchlog row
    EXPECT_EQ(Count("select count(*) from {id system}"), 1);
    EXPECT_EQ(Count("select DBLanguageID from {id system}"), 7);
    EXPECT_EQ(Count("select invoice_next_number from {id system}"), 1);
    EXPECT_EQ(Count("select count(*) from patchlog"), 1);
    EXPECT_EQ(Count("select count(*) from patchlog where oldpatchlevel = 0 and newpatchlevel = 82 and "
                    "successfull = 1"),
              1);
    // the rights catalogue and the default rows
    EXPECT_EQ(Count("select count(*) from rights"), hl::test::patchlevel::kUnconditionalRights);
    const struct {
        const char* Sql;
        int Expected;
    } rows[] = {
        {"select count(*) from usergroups", static_cast<int>(HLDBDefaultUsergroupRows().size())},
        {"select count(*) from projecttypes", static_cast<int>(HLDBDefaultProjecttypeRows().size())},
        {"select count(*) from itemunits", static_cast<int>(HLDBDefaultItemunitRows().size())},
        {"select count(*) from itemcategory", static_cast<int>(HLDBDefaultItemcategoryRows().size())},
        {"select count(*) from todocategory", static_cast<int>(HLDBDefaultTodocategoryRows().size())},
        {"select count(*) from catalogitems", static_cast<int>(HLDBDefaultCatalogitemRows().size()) + 1},
        {"select count(*) from documentfolders", static_cast<int>(HLDBDefaultDocumentfolderRows().size())},
        {"select count(*) from reportgroups", static_cast<int>(HLDBDefaultReportgroupRows().size())},
        // the placeholders of the empty identifier and the built-in administrator
        {"select count(*) from users where user_nr = '{11111111-1111-1111-1111-111111111111}' and active = 0 and "
         "storniert is not null",
         1},
        {"select count(*) from clients where client_nr = '{11111111-1111-1111-1111-111111111111}'", 1},
        {"select count(*) from projects where project_nr = '{11111111-1111-1111-1111-111111111111}' and "
         "parent_project_nr = project_nr and client_nr = project_nr and projecttype_nr = project_nr",
         1},
        {"select count(*) from todo where todo_nr = '{11111111-1111-1111-1111-111111111111}'", 1},
    };
    for (const auto& row : rows) EXPECT_EQ(Count(row.Sql), row.Expected) << row.Sql;
    EXPECT_GT(Count("select count(*) from usergrouprights"), 0);
    // no question on a new database; the window reported the level and the result
    EXPECT_TRUE(fDialogs->Shown.empty()) << fDialogs->Shown.front().Text;
    const auto shown = [&](const std::string& text) {
        return std::find(fWindowTexts.begin(), fWindowTexts.end(), text) != fWindowTexts.end();
    };
    EXPECT_TRUE(shown("Patchlevel 82 abgeschlossen"));
    EXPECT_TRUE(shown("Die Datenbank (PL 82) wurde erfolgreich erstellt."));
    EXPECT_EQ(PatchlevelProgressWindow(), nullptr);
}

TEST_P(PatchlevelEngine, NewDatabaseGetsTheBuiltInAdministrator) {
    ASSERT_TRUE(Apply());
    EXPECT_EQ(Count("select count(*) from users where user_nr = '{A689D2EC-0CAE-4FA9-8975-FF5AE16184F3}' and "
                    "shortcut = 'HLADMIN' and active = 1"),
              1);
}

TEST_P(PatchlevelEngine, SecondRunChangesNothing) {
    ASSERT_TRUE(Apply());
    const auto before = RowCounts();
    const std::string lastchange = Text("select lastchange from {id system}");
    fDialogs->Shown.clear();
    EXPECT_TRUE(Apply());
    EXPECT_EQ(RowCounts(), before);
    EXPECT_EQ(Text("select lastchange from {id system}"), lastchange);
    EXPECT_EQ(HLDBGetPatchlevel(C(), -1), 82);
    EXPECT_TRUE(fDialogs->Shown.empty());
}

TEST_P(PatchlevelEngine, LevelsOneToSeventyThreeAreRefused) {
    Exec(HLDBCreateTableSystemBuildSQL(fKind, ""));
    Exec("insert into {id system} (system_nr, patchlevel) values ('{00000000-0000-0000-0000-000000000001}', 1)");
    if (C()->InTransaction()) C()->Commit();
    for (const int level : {1, 50, 73}) {
        THLDBParams p;
        p.Add("level", Variant(level));
        Exec("update {id system} set patchlevel = :level", p);
        fDialogs->Shown.clear();
        EXPECT_FALSE(Apply()) << level;
        EXPECT_TRUE(DialogShown("Kein Datenbankupdate möglich",
                                "Diese Datenbank ist auf Patchlevel " + std::to_string(level) +
                                    ". Das Update auf Patchlevel 93 (V5.x) ist jedoch erst ab Patchlevel 74 (V2.x) "
                                    "möglich."))
            << level;
        EXPECT_EQ(HLDBGetPatchlevel(C(), -1), level);
        EXPECT_EQ(Count("select count(*) from patchlog"), 0);
        EXPECT_FALSE(C()->FieldExists("users", "user_nr"));
    }
}

TEST_P(PatchlevelEngine, FailedBaseSchemaLeavesTheDatabaseAndSaysSo) {
    // a table of the base schema that exists already with other columns makes its create statement fail
    const THLDBTableDef& last = HLDBBaseSchemaTables().back();
    Exec("create table " + std::string(last.Name) + " (other integer)");
    if (C()->InTransaction()) C()->Commit();
    EXPECT_FALSE(Apply());
    EXPECT_EQ(HLDBGetPatchlevel(C(), -1), 0);
    EXPECT_EQ(Count("select count(*) from patchlog"), 1);
    EXPECT_EQ(Count("select count(*) from patchlog where newpatchlevel = 82 and successfull = 0"), 1);
    EXPECT_NE(Text("select errors from patchlog").find("FEHLER: "), std::string::npos);
    // where the level ran in a transaction, the tables made before the failure are gone again
    const bool rolledBack = fKind != hldbMySQL;
    EXPECT_EQ(C()->FieldExists("users", "user_nr"), !rolledBack);
    EXPECT_EQ(C()->FieldExists("rights", "right_nr"), !rolledBack);
    EXPECT_TRUE(C()->FieldExists(std::string(last.Name), "other"));
}

TEST_P(PatchlevelEngine, SystemTableMissingInADatabaseWithUsersIsRefused) {
    Exec("create table users (user_nr varchar(38), shortcut varchar(50))");
    Exec("insert into users (user_nr, shortcut) values ('{00000000-0000-0000-0000-000000000001}', 'MM')");
    if (C()->InTransaction()) C()->Commit();
    EXPECT_FALSE(Apply());
    EXPECT_TRUE(DialogShown("Systemmeldung",
                            "Datenbank: Systemtabelle (SYSTEM) kann nicht geöffnet werden.\r\n\r\nDas Programm wird "
                            "beendet."));
    EXPECT_FALSE(C()->FieldExists("system", "system_nr"));
}

TEST_P(PatchlevelEngine, CreationRoutineMakesANewDatabaseAtTheEnginesLevel) {
    std::string params;
    if (fKind == hldbSQLite) {
        // a folder that does not exist yet is created first
        std::string file = (std::filesystem::path(fDir->Path()) / "new" / "folder" / "horasync.sqlite").string();
        ASSERT_TRUE(CreateSQLiteDatabase(nullptr, file, "", ""));
        params = HLDBParamsSQLite(file, "", "", "", false);
    } else if (fKind == hldbFirebird) {
        const std::string file =
            (std::filesystem::path(fFirebirdFile).parent_path() / (fOwnName + "_new.fdb")).string();
        const int port = std::atoi(fPort.c_str());
        const bool created = CreateFirebirdDatabase(nullptr, fHost, file, fUser, fPassword, true, port);
        params = HLDBParamsFirebird(fHost, file, fUser, fPassword, true, port, "", false, false);
        if (created) {
            auto c = Open(params);
            EXPECT_EQ(HLDBGetPatchlevel(c.get(), -1), HLDBTargetPatchlevel());
            EXPECT_EQ(HLDBOpenSQLFieldValueNE(c.get(), "select count(*) from patchlog", 0), 1);
            c->Close();
        }
        std::error_code ec;
        std::filesystem::remove(file, ec);
        EXPECT_TRUE(created);
        return;
    } else {
        GTEST_SKIP() << "the creation routines make file and Firebird databases";
    }
    auto c = Open(params);
    EXPECT_EQ(HLDBGetPatchlevel(c.get(), -1), HLDBTargetPatchlevel());
    EXPECT_EQ(HLDBOpenSQLFieldValueNE(c.get(), "select count(*) from patchlog", 0), 1);
    EXPECT_TRUE(c->FieldExists("users", "user_nr"));
}
