#pragma once
// The fix-ups at open on a real database at the program's level (the fixture of HLDBPatchlevelFixture.h): what they
// add is there afterwards and takes values, a second run changes nothing, and the stored level stays.
#include "core/HLRunTime.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSchema.h"
#include "data/schema/HLDBListIndexes.h"
#include "data/schema/HLDBOpenFixups.h"
#include "data/schema/HLDBPatchlevel.h"
#include "data/schema/HLDBSchemaBase.h"
#include "tests/support/HLDBPatchlevelFixture.h"

#include <functional>

namespace hl::test::patchlevel {
class OpenFixups : public PatchlevelDatabase {
protected:
    void SetUp() override { SetUpAtProgramLevel(); }

    // Runs the fix-ups twice: each run holds without errors and leaves what `added` checks; the level stays.
    void ApplyTwice(const std::function<void()>& added) {
        const int level = HLDBGetPatchlevel(C(), -1);
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(run);
            THLDBLogList errors;
            EXPECT_TRUE(HLDBApplyOpenFixups(*C(), errors));
            EXPECT_TRUE(errors.empty()) << errors.front();
            Commit();
            added();
        }
        EXPECT_EQ(HLDBGetPatchlevel(C(), -1), level);
    }
    // The index's name and its PostgreSQL columns as a pattern of its definition ("CREATE INDEX … (columns)").
    static THLDBParams ListIndexParams(const char* name) {
        THLDBParams p;
        p.Add("name", Variant(std::string(name)));
        for (const THLDBListIndexDef& index : HLDBListIndexes())
            if (index.Name == std::string_view(name))
                p.Add("columns", Variant("%(" + std::string(HLDBListIndexColumns(index, hldbPostgreSQL)) + ")%"));
        return p;
    }
    // Whether PostgreSQL holds the index back from transactions older than the one that made it (indcheckxmin).
    bool IndexWaitsForOlderTransactions(const char* name) {
        return Count("select count(*) from pg_index i join pg_class c on c.oid = i.indexrelid join pg_namespace n on "
                     "n.oid = c.relnamespace where n.nspname = current_schema() and c.relname = lower(:name) and "
                     "i.indcheckxmin",
                     [&] {
                         THLDBParams p;
                         p.Add("name", Variant(std::string(name)));
                         return p;
                     }()) > 0;
    }
};
} // namespace hl::test::patchlevel

using hl::test::patchlevel::OpenFixups;

TEST_P(OpenFixups, AddTheVacationRequestCheckColumnsOnceAndKeepTheLevel) {
    using namespace hl;
    using hl::test::patchlevel::Id;
    for (const char* column : {"checkedby_nr", "date_checked"})
        EXPECT_FALSE(C()->FieldExists("vacationrequests", column)) << column << ": a schema level makes it now";
    ApplyTwice([&] {
        for (const char* column : {"checkedby_nr", "date_checked"})
            EXPECT_TRUE(C()->FieldExists("vacationrequests", column)) << column;
    });
    THLDBParams p;
    p.Add("nr", Variant(Id(1)));
    p.Add("by", Variant(Id(2)));
    p.SetDateTime("at", EncodeDateTime(2026, 4, 14, 12, 0, 0));
    Exec("insert into vacationrequests (vacationrequest_nr, checkedby_nr, date_checked) values (:nr, :by, :at)", p);
    Exec("insert into vacationrequests (vacationrequest_nr) values (:by)", p);
    Commit();
    EXPECT_EQ(Text("select checkedby_nr from vacationrequests where vacationrequest_nr = :nr", p), Id(2));
    EXPECT_EQ(Count("select count(*) from vacationrequests where checkedby_nr is null and date_checked is null"), 1);
}

// The lists' statements use the list indexes: before the fix-ups the database has none of them, afterwards each is
// there once, and the plan of its list reads the rows through it by the list's condition (PostgreSQL with sequential
// scans off).
TEST_P(OpenFixups, MakeTheListIndexesThatTheListsUse) {
    using namespace hl;
    using hl::test::patchlevel::Id;
    const THLDBKind kind = C()->GetDatabaseType();
    if (kind != hldbSQLite && kind != hldbPostgreSQL) GTEST_SKIP() << "no list indexes on this kind";
    const std::string indexCount =
        kind == hldbSQLite ? "select count(*) from sqlite_master where type = 'index' and lower(name) = lower(:name)"
                           : "select count(*) from pg_indexes where schemaname = current_schema() and "
                             "indexname = lower(:name)";
    const auto count = [&](std::string_view name) {
        THLDBParams p;
        p.Add("name", Variant(std::string(name)));
        return Count(indexCount, p);
    };
    for (const THLDBListIndexDef& index : HLDBListIndexes()) EXPECT_EQ(count(index.Name), 0) << index.Name;
    ApplyTwice([&] {
        for (const THLDBListIndexDef& index : HLDBListIndexes()) EXPECT_EQ(count(index.Name), 1) << index.Name;
    });

    struct TCase {
        const char* Index;
        const char* Table;
        const char* SQL;
    };
    const TCase cases[] = {
        {"clientsclientnamelistIndex", "clients",
         "select client_nr from clients where storniert is null and clientname LIKE :name order by clientname"},
        {"timesproject_nritemdatelistIndex", "times",
         "select times_nr from times where project_nr = :project and itemdate >= :day order by itemdate"},
    };
    if (kind == hldbPostgreSQL) Exec("set enable_seqscan = off");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Index);
        THLADQuery q(C());
        q.SQL = std::string(kind == hldbSQLite ? "explain query plan " : "explain ") + c.SQL;
        if (std::string_view(c.SQL).find(":name") != std::string_view::npos)
            q.Params.Add("name", Variant("Client 01%"));
        else {
            q.Params.Add("project", Variant(Id(1)));
            q.Params.SetDateTime("day", EncodeDateTime(2026, 4, 14, 0, 0, 0));
        }
        q.Open();
        std::string plan;
        for (q.First(); !q.Eof(); q.Next()) plan += LowerCase(q.Fields(q.FieldCount() - 1).AsString()) + "\n";
        // The index bounds the rows it reads (a scan of a whole index in its order would name it as well).
        const std::string index = LowerCase(c.Index);
        if (kind == hldbSQLite)
            EXPECT_NE(plan.find("search " + std::string(c.Table) + " using index " + index + " ("), std::string::npos)
                << plan;
        else if (plan.find(index) == std::string::npos && IndexWaitsForOlderTransactions(c.Index))
            // An index made on a table with broken update chains serves only transactions that began after it, and
            // the snapshot of this one may reach back to a transaction of another database of the server.
            EXPECT_EQ(Count("select count(*) from pg_indexes where schemaname = current_schema() and indexname = "
                            "lower(:name) and indexdef like :columns",
                            ListIndexParams(c.Index)),
                      1)
                << plan;
        else
            EXPECT_TRUE(plan.find(index) != std::string::npos && plan.find("index cond") != std::string::npos) << plan;
    }
}

// The workgroups' project types: a database the schema raised has no table for them; the fix-ups make it in the
// form of the workgroups' project links, with its indexes, and it takes the rows the assignments write. A second run
// keeps those rows.
TEST_P(OpenFixups, MakeTheWorkgroupProjecttypesTableOnceAndKeepItsRows) {
    using namespace hl;
    using hl::test::patchlevel::Id;
    EXPECT_FALSE(C()->FieldExists("workgroupprojecttypes", "workgroupprojecttype_nr")) << "a schema level makes it now";
    THLDBParams p;
    p.Add("nr", Variant(Id(1)));
    p.Add("group", Variant(Id(2)));
    p.Add("type", Variant(Id(3)));
    bool written = false;
    ApplyTwice([&] {
        for (const char* column : {"workgroupprojecttype_nr", "workgroup_nr", "projecttype_nr", "creator_nr",
                                   "date_created", "storniert", "lastchange"})
            EXPECT_TRUE(C()->FieldExists("workgroupprojecttypes", column)) << column;
        if (!written) {
            Exec(
                "insert into workgroupprojecttypes (workgroupprojecttype_nr, workgroup_nr, projecttype_nr, creator_nr, "
                "date_created, lastchange) values (:nr, :group, :type, :group, :now, :utcnow)",
                p);
            Commit();
            written = true;
        }
        EXPECT_EQ(Text("select projecttype_nr from workgroupprojecttypes where workgroup_nr = :group and storniert is "
                       "null",
                       p),
                  Id(3));
    });
    const THLDBKind kind = C()->GetDatabaseType();
    if (kind != hldbPostgreSQL && kind != hldbMySQL) return; // the only kinds whose indexes can be looked up
    for (const char* column : {"workgroup_nr", "projecttype_nr"})
        EXPECT_TRUE(PatchDBIndexExists(C(), HLDBIndexName("workgroupprojecttypes", column))) << column;
}
