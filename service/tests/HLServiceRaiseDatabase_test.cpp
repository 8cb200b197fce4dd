// labels: sqlite
// The start's schema step on a database that the service's first start did not make: a new, empty database gets
// the schema up to the program's level, an older one is raised, one at that level is left alone, and one of a newer
// version is refused and left as it was.
#include "service/HLServiceFirstStart.h"

#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/HLFuncsDBCoreSchema.h"
#include "data/HLFuncsDBCoreStartup.h"
#include "data/schema/FormPatchlevelProgress.h"
#include "data/schema/HLDBPatchlevel.h"
#include "data/schema/HLDBSchemaBase.h"
#include "server/HLServerStartup.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLDBTestServers.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace hl {
namespace {

int StoredLevel(const std::string& params) {
    return HLDBStoredPatchlevel(test::OpenTestConnection(params).get());
}

// The database raised up to the level only (the run cancelled above it), as an older version leaves it.
void RaiseOnlyTo(const std::string& params, int level) {
    std::vector<std::string> texts;
    HLSetPatchlevelProgressWindowFactory([&texts, level](THLDialogOwner) {
        return std::make_unique<test::patchlevel::TStopAboveLevelWindow>(&texts, level);
    });
    HLDBApplyPatchLevels(test::OpenTestConnection(params).get(), nullptr, false, nullptr, true, false);
    HLSetPatchlevelProgressWindowFactory({});
}

// A database of an older version: an empty one raised up to level 88 only (the run cancelled above it).
TEST(ServiceRaiseDatabase, AnOlderDatabaseIsRaisedToTheProgramsLevel) {
    HLServerStartup();
    test::TempDir dir{"hlraiseold"};
    std::string database = dir / "old.sqlite";
    test::WriteFile(database, "");
    const std::string ini = dir / "horasync.ini";
    const std::string params = HLDBParamsSQLite(database, "", "", "T", false);
    ASSERT_TRUE(HLDBWriteConfig(nullptr, ini, params, 0, true, false, false, "T"));
    RaiseOnlyTo(params, 88);
    ASSERT_EQ(StoredLevel(params), 88);
    std::string report;
    ASSERT_TRUE(HLServiceRaiseDatabase(ini, report)) << report;
    EXPECT_EQ(report, "raised the database from schema level 88 to " + std::to_string(HLDBProgramPatchlevel));
    EXPECT_EQ(StoredLevel(params), HLDBProgramPatchlevel);
}

TEST(ServiceRaiseDatabase, AnEmptyDatabaseGetsTheSchemaANewerOneIsRefused) {
    HLServerStartup();
    test::TempDir dir{"hlraise"};
    std::string database = dir / "empty.sqlite";
    test::WriteFile(database, ""); // an empty file is an empty SQLite database
    const std::string ini = dir / "horasync.ini";
    const std::string params = HLDBParamsSQLite(database, "", "", "T", false);
    ASSERT_TRUE(HLDBWriteConfig(nullptr, ini, params, 0, true, false, false, "T"));
    ASSERT_EQ(StoredLevel(params), 0);

    std::string report;
    ASSERT_TRUE(HLServiceRaiseDatabase(ini, report)) << report;
    EXPECT_NE(report.find("created the schema of the database"), std::string::npos) << report;
    EXPECT_EQ(StoredLevel(params), HLDBProgramPatchlevel);
    EXPECT_TRUE(HLServiceRaiseDatabase(ini, report)) << report;
    EXPECT_EQ(report, "") << "nothing to do at the program's level";

    const int newer = HLDBProgramPatchlevel + 2;
    ASSERT_TRUE(HLDBExecSql(test::OpenTestConnection(params).get(),
                            "update {id system} set patchlevel = " + std::to_string(newer), false));
    EXPECT_FALSE(HLServiceRaiseDatabase(ini, report));
    EXPECT_NE(report.find("the database is at schema level " + std::to_string(newer) + ", above the level " +
                          std::to_string(HLDBProgramPatchlevel) + " of this program"),
              std::string::npos)
        << report;
    EXPECT_EQ(StoredLevel(params), newer);
}

// A first start that was cut off after some tables of the base schema (a server that commits each table at once):
// the next start says so and completes the schema.
TEST(ServiceRaiseDatabase, AHalfMadeSchemaIsNamedAndCompleted) {
    HLServerStartup();
    test::TempDir dir{"hlraisehalf"};
    std::string database = dir / "half.sqlite";
    test::WriteFile(database, "");
    const std::string ini = dir / "horasync.ini";
    const std::string params = HLDBParamsSQLite(database, "", "", "T", false);
    ASSERT_TRUE(HLDBWriteConfig(nullptr, ini, params, 0, true, false, false, "T"));
    {
        const auto c = test::OpenTestConnection(params);
        for (const THLDBTableDef& table : HLDBBaseSchemaTables().first(5))
            ASSERT_TRUE(HLDBExecSql(c.get(), HLDBCreateTableSQL(table, hldbSQLite), false)) << table.Name;
    }
    ASSERT_EQ(StoredLevel(params), 0);
    std::string report;
    ASSERT_TRUE(HLServiceRaiseDatabase(ini, report)) << report;
    EXPECT_EQ(report, "found a half-made schema at level 0 (a first start that did not finish) and completed it up "
                      "to level " +
                          std::to_string(HLDBProgramPatchlevel));
    EXPECT_EQ(StoredLevel(params), HLDBProgramPatchlevel);
    const auto c = test::OpenTestConnection(params);
    for (const THLDBTableDef& table : HLDBBaseSchemaTables())
        EXPECT_TRUE(c->Probe("select * from " + std::string(table.Name) + " where 1 = 0")) << table.Name;
    EXPECT_EQ(HLDBOpenSQLFieldValue(c.get(), "select count(*) from users where shortcut = 'HLADMIN'", 0, false), 1);
}

// A start at the program's level changes nothing once a start finished the schema: a built-in administrator removed
// by hand stays removed and a user who took its shortcut keeps it. Only a database whose start was cut off before it
// finished (killed in the finishing steps) is finished by the next start.
TEST(ServiceRaiseDatabase, AStartAtTheLevelChangesNothingUnlessTheSchemaWasLeftUnfinished) {
    HLServerStartup();
    const struct {
        const char* What;
        bool KilledBeforeFinished;
    } cases[] = {{"finished", false}, {"killed in the finishing steps", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        test::TempDir dir{"hlraiseat"};
        std::string database = dir / "at.sqlite";
        test::WriteFile(database, "");
        const std::string ini = dir / "horasync.ini";
        const std::string params = HLDBParamsSQLite(database, "", "", "T", false);
        ASSERT_TRUE(HLDBWriteConfig(nullptr, ini, params, 0, true, false, false, "T"));
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            if (c.KilledBeforeFinished)
                HLSetPatchlevelStepHook([](int level, int step) {
                    if (level == HLDBProgramPatchlevel && step == kHLPatchlevelFinishStep) ::_exit(77);
                });
            std::string report;
            ::_exit(HLServiceRaiseDatabase(ini, report) ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_EQ(WEXITSTATUS(status), c.KilledBeforeFinished ? 77 : 0);
        ASSERT_EQ(StoredLevel(params), HLDBProgramPatchlevel);
        {
            const auto db = test::OpenTestConnection(params);
            EXPECT_EQ(HLDBSchemaFinished(db.get()), !c.KilledBeforeFinished);
            // removed by hand, and a company user with the shortcut
            ASSERT_TRUE(HLDBExecSql(db.get(),
                                    std::string("delete from users where user_nr = '") + HLDBAdminUserNr + "'", false));
            ASSERT_TRUE(HLDBExecSql(db.get(),
                                    "insert into users (user_nr, active, shortcut, lastname) values "
                                    "('{6D1C1E36-0B7A-4C55-9A0E-2B3F1A6C7D10}', 1, 'HLADMIN', 'Huber')",
                                    false));
        }
        std::string report;
        ASSERT_TRUE(HLServiceRaiseDatabase(ini, report)) << report;
        EXPECT_EQ(report, "");
        const auto db = test::OpenTestConnection(params);
        EXPECT_EQ(HLDBOpenSQLFieldValue(
                      db.get(), std::string("select count(*) from users where user_nr = '") + HLDBAdminUserNr + "'", 0,
                      false),
                  c.KilledBeforeFinished ? 1 : 0);
        EXPECT_EQ(HLDBOpenSQLFieldValue(db.get(),
                                        "select count(*) from users where shortcut = 'HLADMIN' and storniert is null "
                                        "and lastname = 'Huber'",
                                        0, false),
                  c.KilledBeforeFinished ? 0 : 1);
        EXPECT_TRUE(HLDBSchemaFinished(db.get()));
        // and the start after that changes nothing either
        ASSERT_TRUE(
            HLDBExecSql(db.get(), std::string("delete from users where user_nr = '") + HLDBAdminUserNr + "'", false));
        ASSERT_TRUE(HLServiceRaiseDatabase(ini, report)) << report;
        EXPECT_EQ(HLDBOpenSQLFieldValue(
                      db.get(), std::string("select count(*) from users where user_nr = '") + HLDBAdminUserNr + "'", 0,
                      false),
                  0);
    }
}

// A program folder with an older SQLite database and no settings file (a database copied into a fresh folder): the
// first start takes it and writes the settings, and the schema step raises it without a question.
TEST(ServiceRaiseDatabase, AnOlderDatabaseInAFolderWithoutSettingsIsRaised) {
    HLServerStartup();
    test::TempDir dir{"hlraisefolder"};
    const std::string folder = dir.Path() + "/";
    std::string database = folder + kHLFirstStartDatabaseName;
    test::WriteFile(database, "");
    const std::string params = HLDBParamsSQLite(database, "", "", "T", false);
    RaiseOnlyTo(params, 88);
    ASSERT_EQ(StoredLevel(params), 88);
    std::string report;
    ASSERT_TRUE(HLServiceFirstStart(folder, report)) << report;
    EXPECT_EQ(report, "took the database " + database + " and wrote the settings file " + folder + "horasync.ini");
    EXPECT_EQ(StoredLevel(params), 88);
    ASSERT_TRUE(HLServiceRaiseDatabase(folder + "horasync.ini", report)) << report;
    EXPECT_EQ(report, "raised the database from schema level 88 to " + std::to_string(HLDBProgramPatchlevel));
    EXPECT_EQ(StoredLevel(params), HLDBProgramPatchlevel);
}

// The settings file of a first start is written whole under a temporary name and renamed into place; one that names
// no database (a start cut off while writing it) is an unfinished first start, completed keeping what it holds; one
// that names a database is left as it is.
TEST(ServiceRaiseDatabase, AFirstStartWritesItsSettingsFileWholeAndCompletesAnUnfinishedOne) {
    HLServerStartup();
    struct TCase {
        const char* Name;
        std::string Before; // the settings file before the start (empty: none)
        std::vector<std::string> After;
        bool Untouched;
    } cases[] = {
        {"no settings file", "", {"Encoding=0", "Port=8090", "LoginUsername=admin", "Databasetype=3"}, false},
        {"cut off after the title",
         "[DBConfig0]\r\nTitle=horasync\r\n",
         {"Encoding=0", "Port=8090", "Databasetype=3"},
         false},
        {"cut off with a port of its own",
         "[Connection]\r\nPort=8091\r\n",
         {"Port=8091", "Encoding=0", "Databasetype=3"},
         false},
        {"a finished file", "", {}, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        test::TempDir dir{"hlfirststart"};
        const std::string folder = dir.Path() + "/", ini = folder + "horasync.ini";
        std::string report;
        if (c.Untouched) {
            ASSERT_TRUE(HLServiceFirstStart(folder, report)) << report;
            test::WriteFile(ini, test::ReadFile(ini) + "[General]\r\nLogging=1\r\n");
        } else if (!c.Before.empty()) {
            test::WriteFile(ini, c.Before);
        }
        const std::string before = c.Untouched ? test::ReadFile(ini) : std::string();
        ASSERT_TRUE(HLServiceFirstStart(folder, report)) << report;
        const std::string written = test::ReadFile(ini);
        if (c.Untouched) {
            EXPECT_EQ(written, before);
        }
        const auto hasLine = [&written](const std::string& line) {
            const std::size_t at = written.find(line);
            return at != std::string::npos && (at + line.size() == written.size() ||
                                               written[at + line.size()] == '\r' || written[at + line.size()] == '\n');
        };
        for (const std::string& line : c.After) EXPECT_TRUE(hasLine(line)) << line << " in " << written;
        EXPECT_FALSE(HLDBGetConnectionParams(ini, false, false, false, true, true, false, -1).empty());
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            EXPECT_FALSE(entry.path().filename().string().starts_with("horasync.ini.")) << entry.path();
    }
}

} // namespace
} // namespace hl
