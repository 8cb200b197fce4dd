#pragma once
// The schema step when a program is killed in the middle of a first start, and when two programs start it on one
// database at once: a later start reaches the program's level with every table and column, and two at once both
// succeed (the second waits for the first). Each run is a child process of the test, so that it can end at a
// chosen step the way a killed program ends: without closing anything, its session dropped by the server.
#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCoreSchema.h"
#include "data/schema/FormPatchlevelProgress.h"
#include "data/schema/HLDBPatchlevel84_86.h"
#include "data/schema/HLDBPatchlevelOps.h"
#include "tests/support/HLDBPatchlevelFixture.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace hl::test::patchlevel {

// The exit code of a child that ended at its kill point.
constexpr int kKilledAtStep = 77;

class SchemaRecovery : public PatchlevelDatabase {
protected:
    // Starts the schema step in a child process on the test's own database; with a level, the child ends
    // (kKilledAtStep) right after that level's step number `step`. Returns the child's identifier.
    pid_t StartRun(int killLevel = 0, int killStep = 0) {
        std::fflush(nullptr);
        const pid_t parent = ::getpid();
        const pid_t pid = ::fork();
        if (pid != 0) return pid;
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(126);
        if (killLevel > 0)
            HLSetPatchlevelStepHook([=](int level, int step) {
                if (level == killLevel && step == killStep) ::_exit(kKilledAtStep);
            });
        int rc = 1;
        try {
            std::unique_ptr<THLADConnection> c = OpenOwn();
            rc = HLDBApplyPatchLevels(c.get(), nullptr, false, nullptr, true, false) ? 0 : 1;
        } catch (...) {
            rc = 2;
        }
        ::_exit(rc);
    }

    // The exit code of a child started by StartRun (-1 when it ended otherwise).
    static int WaitRun(pid_t pid) {
        int status = 0;
        if (::waitpid(pid, &status, 0) != pid) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The tables and columns the database holds: "table.column" lines.
    std::vector<std::string> Catalogue() {
        const std::string where =
            fKind == hldbPostgreSQL ? "table_schema = current_schema()" : "table_schema = database()";
        std::vector<std::string> columns;
        THLDBQueryPtr q = HLDBOpenSql(C(),
                                      "select lower(table_name) as t, lower(column_name) as c from "
                                      "information_schema.columns where " +
                                          where + " order by 1, 2",
                                      false);
        for (q->First(); !q->Eof(); q->Next())
            columns.push_back(q->Fields(0).AsString() + "." + q->Fields(1).AsString());
        return columns;
    }

    // The indexes and foreign keys the database holds, sorted: "index <table>.<index>" and "key <table>.<column>
    // <referenced table>" lines (a key made twice gives two lines).
    std::vector<std::string> Keys() {
        std::vector<std::string> keys;
        const auto add = [&](const std::string& sql) {
            THLDBQueryPtr q = HLDBOpenSql(C(), sql, false);
            for (q->First(); !q->Eof(); q->Next()) keys.push_back(q->Fields(0).AsString());
        };
        if (fKind == hldbPostgreSQL) {
            add("select 'index ' || lower(tablename) || '.' || lower(indexname) from pg_indexes where schemaname = "
                "current_schema()");
            add("select 'key ' || lower(t.relname) || '.' || lower(a.attname) || ' ' || lower(r.relname) from "
                "pg_constraint k join pg_class t on t.oid = k.conrelid join pg_namespace n on n.oid = t.relnamespace "
                "join pg_class r on r.oid = k.confrelid join pg_attribute a on a.attrelid = k.conrelid and a.attnum = "
                "any(k.conkey) where k.contype = 'f' and n.nspname = current_schema()");
        } else {
            add("select distinct concat('index ', lower(table_name), '.', lower(index_name)) from "
                "information_schema.statistics where table_schema = database()");
            add("select concat('key ', lower(table_name), '.', lower(column_name), ' ', lower(referenced_table_name)) "
                "from information_schema.key_column_usage where table_schema = database() and referenced_table_name "
                "is not null");
        }
        std::sort(keys.begin(), keys.end());
        return keys;
    }

    // The lines a clean start has that the database lacks (" -line") and those it has besides (" +line"), each as
    // often as it is missing or more.
    static std::string Difference(std::vector<std::string> clean, std::vector<std::string> actual) {
        std::sort(clean.begin(), clean.end());
        std::sort(actual.begin(), actual.end());
        std::vector<std::string> missing, extra;
        std::set_difference(clean.begin(), clean.end(), actual.begin(), actual.end(), std::back_inserter(missing));
        std::set_difference(actual.begin(), actual.end(), clean.begin(), clean.end(), std::back_inserter(extra));
        std::string text;
        for (const std::string& line : missing) text += " -" + line;
        for (const std::string& line : extra) text += " +" + line;
        return text;
    }

    std::size_t TableCount() {
        std::vector<std::string> tables;
        for (const std::string& line : Catalogue()) {
            const std::string table = line.substr(0, line.find('.'));
            if (tables.empty() || tables.back() != table) tables.push_back(table);
        }
        return tables.size();
    }

    // The empty database again.
    void ResetDatabase() {
        if (C()->InTransaction()) C()->Commit();
        if (fKind == hldbPostgreSQL) {
            C()->ExecuteDirect("drop schema " + fOwnName + " cascade");
            C()->ExecuteDirect("create schema " + fOwnName);
        } else {
            fConnection.reset();
            std::unique_ptr<THLADConnection> admin = Open(AdminParamsMySQL());
            admin->ExecuteDirect("drop database " + fOwnName);
            hl::test::MySQLCreateDatabase(*admin, fOwnName);
        }
        fConnection = OpenOwn();
    }

    // What a first start that nobody disturbed leaves: the catalogue, the indexes and keys and the rows of the base
    // schema's tables.
    struct TReference {
        std::vector<std::string> Catalogue, Keys;
        std::map<std::string, int> Rows;
    };
    TReference CleanFirstStart() {
        TReference reference;
        EXPECT_EQ(WaitRun(StartRun()), 0);
        reference.Catalogue = Catalogue();
        reference.Keys = Keys();
        reference.Rows = RowCounts();
        reference.Rows.erase("patchlog");
        ResetDatabase();
        return reference;
    }

    // The state after a start in the parent: the program's level, the catalogue, the indexes and keys and the rows of
    // a clean first start (nothing made or written twice), one administrator and one successful patchlog row for each
    // level.
    void ExpectAsAfterACleanStart(const TReference& reference, const std::string& what) {
        if (C()->InTransaction()) C()->Commit();
        EXPECT_EQ(HLDBGetPatchlevel(C(), -1), HLDBTargetPatchlevel()) << what;
        EXPECT_EQ(TableCount(), 111u) << what;
        EXPECT_EQ(Difference(reference.Catalogue, Catalogue()), "") << what << "columns";
        EXPECT_EQ(Difference(reference.Keys, Keys()), "") << what << "indexes and keys";
        std::map<std::string, int> rows = RowCounts();
        rows.erase("patchlog");
        EXPECT_EQ(rows, reference.Rows) << what;
        EXPECT_EQ(Count("select count(*) from users where shortcut = 'HLADMIN'"), 1) << what;
        EXPECT_EQ(Count("select count(distinct newpatchlevel) from patchlog where successfull = 1"),
                  HLDBTargetPatchlevel() - HLDBBaseSchemaPatchlevel + 1)
            << what;
    }
};

} // namespace hl::test::patchlevel

using hl::test::patchlevel::kKilledAtStep;
using hl::test::patchlevel::SchemaRecovery;

TEST_P(SchemaRecovery, AFirstStartKilledAtAnyPointIsCompletedByTheNextStart) {
    const auto reference = CleanFirstStart();
    ASSERT_EQ(reference.Catalogue.size() > 0, true);
    // level, step after which the program ends: in the base schema's tables and its default rows, in the middle
    // of the level that changes column types and makes the price tables, and in the last levels
    const struct {
        int Level, Step;
    } points[] = {{82, 3},  {82, 40}, {82, 52}, {83, 2}, {88, 2}, {88, 3},
                  {88, 16}, {88, 30}, {91, 1},  {91, 2}, {93, 1}};
    for (const auto& point : points) {
        const std::string what =
            "killed after step " + std::to_string(point.Step) + " of level " + std::to_string(point.Level) + ": ";
        ASSERT_EQ(WaitRun(StartRun(point.Level, point.Step)), kKilledAtStep) << what << "no such step";
        EXPECT_LT(HLDBStoredPatchlevel(C()), point.Level) << what;
        // the next start completes what the killed one left
        ASSERT_TRUE(Apply(false)) << what << FailedLevels();
        ExpectAsAfterACleanStart(reference, what);
        ResetDatabase();
    }
}

TEST_P(SchemaRecovery, TwoProgramsStartingTogetherBothReachTheLevel) {
    const auto reference = CleanFirstStart();
    const pid_t first = StartRun();
    const pid_t second = StartRun();
    EXPECT_EQ(WaitRun(first), 0);
    EXPECT_EQ(WaitRun(second), 0);
    ExpectAsAfterACleanStart(reference, "two at once: ");
    // the schema was made once: one patchlog row per level
    EXPECT_EQ(Count("select count(*) from patchlog"), HLDBTargetPatchlevel() - HLDBBaseSchemaPatchlevel + 1);
}

// The state an older program left when it was killed while it changed the type of rights.rightname: the column
// dropped, its values only in the temporary column. The next start finishes the change and keeps the names.
TEST_P(SchemaRecovery, AColumnTypeChangeCutOffAfterTheDropIsFinished) {
    ASSERT_NO_FATAL_FAILURE(ApplyUpTo(87));
    const int names = Count("select count(*) from rights where rightname is not null");
    ASSERT_GT(names, 0);
    const std::string type = HLDBColumnTypesForKind(fKind).TypeOf(THLDBColumnRole::crString, 160);
    Exec("alter table rights add rightname_ " + type);
    Exec("update rights set rightname_ = rightname");
    Exec("alter table rights drop column rightname");
    if (C()->InTransaction()) C()->Commit();
    ASSERT_TRUE(Apply(false)) << FailedLevels();
    EXPECT_EQ(HLDBGetPatchlevel(C(), -1), HLDBTargetPatchlevel());
    EXPECT_EQ(Count("select count(*) from rights where rightname is not null"), names);
    EXPECT_FALSE(C()->FieldExists("rights", "rightname_"));
    EXPECT_EQ(TableCount(), 111u);
}

// A start at the program's level finishes what a start cut off after its last level left: the administrator and
// the empty user, no grant twice, the patch log's index and the row of the last level.
TEST_P(SchemaRecovery, AStartAtTheLevelFinishesWhatACutOffStartLeft) {
    const auto reference = CleanFirstStart();
    // cut off in its finishing steps; what it had not made yet is removed below
    ASSERT_EQ(WaitRun(StartRun(HLDBTargetPatchlevel(), hl::kHLPatchlevelFinishStep)), kKilledAtStep);
    ASSERT_FALSE(HLDBSchemaFinished(C()));
    Exec(std::string("delete from users where user_nr in ('") + hl::HLDBAdminUserNr + "', '" +
         std::string(hl::HLEmptyGuid) + "')");
    {
        THLDBQueryPtr grant = HLDBOpenSql(C(), "select usergroup_nr, right_nr from usergrouprights", false);
        grant->First();
        THLDBParams p;
        p.Add("nr", Variant(CreateGUIDString()));
        p.Add("g", Variant(grant->Fields(0).AsString()));
        p.Add("r", Variant(grant->Fields(1).AsString()));
        Exec("insert into usergrouprights (usergroupright_nr, usergroup_nr, right_nr) values (:nr, :g, :r)", p);
    }
    Exec(fKind == hldbPostgreSQL ? "drop index patchlogindex" : "drop index PatchlogIndex on patchlog");
    Exec("delete from patchlog where newpatchlevel = " + std::to_string(HLDBTargetPatchlevel()));
    if (C()->InTransaction()) C()->Commit();
    ASSERT_FALSE(PatchDBIndexExists(C(), "PatchlogIndex"));
    ASSERT_TRUE(Apply(false)) << FailedLevels();
    ExpectAsAfterACleanStart(reference, "finished at the level: ");
    EXPECT_EQ(Count(std::string("select count(*) from users where user_nr = '") + std::string(hl::HLEmptyGuid) + "'"),
              1);
    EXPECT_TRUE(PatchDBIndexExists(C(), "PatchlogIndex"));
    // a second start finds nothing to do
    ASSERT_TRUE(Apply(false)) << FailedLevels();
    EXPECT_EQ(Count("select count(*) from patchlog"), HLDBTargetPatchlevel() - HLDBBaseSchemaPatchlevel + 1);
}

// A start at the program's level after one that finished changes nothing: an administrator removed by hand stays
// removed, a user who took its shortcut keeps it.
TEST_P(SchemaRecovery, AStartAfterAFinishedOneChangesNothing) {
    ASSERT_EQ(WaitRun(StartRun()), 0);
    ASSERT_TRUE(HLDBSchemaFinished(C()));
    Exec(std::string("delete from users where user_nr = '") + hl::HLDBAdminUserNr + "'");
    THLDBParams p;
    p.Add("nr", Variant(CreateGUIDString()));
    Exec("insert into users (user_nr, active, shortcut, lastname) values (:nr, 1, 'HLADMIN', 'Huber')", p);
    Commit();
    const int patchlog = Count("select count(*) from patchlog");
    ASSERT_EQ(WaitRun(StartRun()), 0);
    EXPECT_EQ(Count(std::string("select count(*) from users where user_nr = '") + hl::HLDBAdminUserNr + "'"), 0);
    EXPECT_EQ(Count("select count(*) from users where shortcut = 'HLADMIN' and storniert is null"), 1);
    EXPECT_EQ(Count("select count(*) from patchlog"), patchlog);
}

// What a run cut off in the middle of making tables left, on a kind that commits each table at once: tables with the
// indexes and keys made with them, and a table whose index was not made yet. The next start keeps each index and key
// that is there and makes each one that is missing: in the base schema and in a later level (85 makes its tables with
// indexes of their own names).
TEST_P(SchemaRecovery, TablesACutOffRunMadeGetEachIndexAndKeyTheyLackOnce) {
    const auto reference = CleanFirstStart();
    const auto dropIndex = [this](const std::string& table, const std::string& index) {
        Exec(fKind == hldbPostgreSQL ? "drop index " + index : "drop index " + index + " on " + table);
    };
    // the base schema up to the projects with their indexes and keys, the first index of the projects missing
    std::span<const THLDBTableDef> tables = HLDBBaseSchemaTables();
    while (!tables.empty() && tables.back().Name != "projects") tables = tables.first(tables.size() - 1);
    ASSERT_FALSE(tables.empty());
    for (const THLDBTableDef& table : tables) {
        Exec(HLDBCreateTableSQL(table, fKind));
        for (const std::string& sql : HLDBCreateIndexesSQL(table)) Exec(sql);
        for (const std::string& sql : HLDBAddForeignKeysSQL(table, fKind)) Exec(sql);
    }
    const THLDBTableDef& projects = tables.back();
    ASSERT_FALSE(projects.Indexes.empty());
    dropIndex("projects", HLDBIndexName(projects.Name, projects.Indexes[0]));
    if (C()->InTransaction()) C()->Commit();
    ASSERT_TRUE(Apply(false)) << FailedLevels();
    ExpectAsAfterACleanStart(reference, "cut off in the base schema: ");
    ResetDatabase();

    // level 85 cut off after its second table: the first with its index, the second without, the third not made
    ASSERT_NO_FATAL_FAILURE(ApplyUpTo(85));
    const std::span<const THLDBTableDef> level85 = HLDBPatchLevel85Tables();
    ASSERT_EQ(level85.size(), 3u);
    dropIndex(std::string(level85[1].Name), "QuoteitemsIndex");
    Exec("drop table " + std::string(level85[2].Name));
    Exec("delete from patchlog where newpatchlevel = 85");
    Exec("update {id system} set patchlevel = 84");
    Commit();
    ASSERT_TRUE(Apply(false)) << FailedLevels();
    ExpectAsAfterACleanStart(reference, "cut off in level 85: ");
}

// A column that a run cut off after adding it gets, when its level runs again, the index and the values of the
// rows still without one; the values the rows have are kept.
TEST_P(SchemaRecovery, AColumnAddedByACutOffRunGetsItsIndexAndFill) {
    Exec("create table probe (id integer, v integer)");
    Exec("insert into probe (id, v) values (1, null)");
    Exec("insert into probe (id, v) values (2, 5)");
    if (C()->InTransaction()) C()->Commit();
    ASSERT_FALSE(PatchDBIndexExists(C(), "probevIndex"));
    EXPECT_TRUE(PatchDBAddField(C(), "probe", "v", "integer", "7", false, true));
    if (C()->InTransaction()) C()->Commit();
    EXPECT_TRUE(PatchDBIndexExists(C(), "probevIndex"));
    EXPECT_EQ(Count("select v from probe where id = 1"), 7);
    EXPECT_EQ(Count("select v from probe where id = 2"), 5);
    EXPECT_TRUE(PatchDBAddField(C(), "probe", "v", "integer", "7", false, true)) << "once more: nothing to do";
}
