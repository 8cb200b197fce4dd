/*
 * Runs the writers against freshly created tables and reads the result back with plain SQL. SetUp
 * opens a private database, schema or file for the kind under test, CreateTables builds the tables
 * the writers expect to find, and TearDown removes the private store. Many tests call a writer
 * twice to show that a repeated run adds nothing; where a silent update must be noticed, they
 * clear lastchange first, since a write stamps it. The functions here are not inline, so one
 * program can link a single source file that includes this header.
 */
#pragma once
// The writers of the rights catalogue and the default rows on a real database: SQLite in a temporary folder, or
// the test servers named by HL_TEST_<KIND>_* (skipped when those are not set, unless HL_TEST_DATABASES_REQUIRED=1).
// Every test works in a schema, database or file of its own. One test file per kind instantiates the suite.
#include "core/HLFuncsPassword.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreInteraction.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/schema/HLDBDefaultData.h"
#include "data/schema/HLDBRights.h"
#include "tests/support/HLDBTestServers.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace hl;

namespace hl::test::rights {

const char* KindName(THLDBKind kind) {
    return TestServerEnvKind(kind);
}

// MySQL's plain datetime keeps whole seconds, so the precision is given. SQLite accepts the name
// timestamp like any other type name.
std::string DateTimeType(THLDBKind kind) {
    switch (kind) {
    case hldbMySQL:
        return "datetime(3)";
    default:
        return "timestamp";
    }
}

// Firebird has no type named text; long text is a blob with a sub type there.
std::string MemoType(THLDBKind kind) {
    switch (kind) {
    case hldbMySQL:
        return "longtext";
    case hldbFirebird:
        return "blob sub_type text";
    default:
        return "text";
    }
}

// The tables the writers fill, with the columns they read and write.
std::vector<std::string> TableStatements(THLDBKind kind, bool rightsWithDescription) {
    const std::string g = "varchar(38)";
    // The identifier is a 38 character text on all kinds, the length of a GUID with its braces.
    const std::string key = g + " not null primary key";
    const std::string dt = DateTimeType(kind);
    // All tables end with these two columns. storniert marks a row as soft-deleted when it holds a
    // time, and lastchange shows the tests whether a writer touched the row.
    const std::string stamps = ", storniert " + dt + ", lastchange " + dt;
    const std::string memo = MemoType(kind);
    // The tables have no foreign keys, so tests can store rows that point to missing users or
    // rights. The width of rightname, 160, is relied on by the test that cuts a long name.
    return {
        "create table rights (right_nr " + key + ", rightname varchar(160), rightsgroup integer default 0" +
            (rightsWithDescription ? ", description " + memo : std::string()) + stamps + ")",
        "create table usergrouprights (usergroupright_nr " + key + ", right_nr " + g + ", usergroup_nr " + g + stamps +
            ")",
        "create table usergroups (usergroup_nr " + key + ", groupname varchar(80), description varchar(255), " +
            "isdefault integer default 0" + stamps + ")",
        "create table notecategory (notecategory_nr " + key + ", categoryname varchar(80), color integer" + stamps +
            ")",
        "create table activities (activity_nr " + key + ", activityname varchar(80), shortcut varchar(20), " +
            "color integer" + stamps + ")",
        "create table applogapps (applogapp_nr " + key + ", applicationname varchar(80), color integer" + stamps + ")",
        "create table apploggroups (apploggroup_nr " + key + ", groupname varchar(80), color integer" + stamps + ")",
        "create table projectstates (projectstate_nr " + key + ", projectstate_id integer, projectstatename " +
            "varchar(80), comment varchar(255), readonly integer, active integer, icon integer, orderpos integer" +
            stamps + ")",
        "create table taskstates (taskstate_nr " + key + ", taskstate_id integer, taskstatename varchar(80), " +
            "comment varchar(255), readonly integer, active integer, icon integer, orderpos integer" + stamps + ")",
        "create table itemcategory (itemcategory_nr " + key + ", itemcategoryname varchar(80), date_created " + dt +
            ", color integer" + stamps + ")",
        "create table todocategory (todocategory_nr " + key + ", categoryname varchar(80), active integer, " +
            "color integer" + stamps + ")",
        "create table itemunits (itemunit_nr " + key + ", itemunitname varchar(80), shortcut varchar(20), " +
            "active integer" + stamps + ")",
        "create table catalogitems (catalogitem_nr " + key + ", itemname varchar(80), itemnumber integer, comment " +
            memo + ", vatpercentage float, itemunit_nr " + g + ", itemcategory_nr " + g +
            ", accountable integer, active integer, price_payable decimal(18,4), price_accountable decimal(18,4), " +
            "quantity float" + stamps + ")",
        "create table documentfolders (documentfolder_nr " + key + ", foldername varchar(80)" + stamps + ")",
        "create table projecttypes (projecttype_nr " + key + ", typename varchar(80), icon integer" + stamps + ")",
        "create table reportgroups (reportgroup_nr " + key + ", groupname varchar(80)" + stamps + ")",
        "create table users (user_nr " + key + ", mainworkgroup_nr " + g + stamps + ")",
        "create table workgroups (workgroup_nr " + key + stamps + ")",
        "create table workgroupusers (workgroupuser_nr " + key + ", workgroup_nr " + g + ", user_nr " + g + stamps +
            ")",
        "create table workgroupprojects (workgroupproject_nr " + key + ", workgroup_nr " + g + ", project_nr " + g +
            stamps + ")",
        "create table projects (project_nr " + key + ", teamproject integer" + stamps + ")",
        "create table userprojects (userproject_nr " + key + ", project_nr " + g + ", user_nr " + g + stamps + ")",
    };
}

// Fixture with the database kind as its parameter. A test calls CreateTables first, since SetUp
// leaves the store empty.
class DefaultDataWriters : public ::testing::TestWithParam<THLDBKind> {
protected:
    // Prepares fParams for the kind and then opens the one connection that the test works on.
    // SQLite needs no server; the other kinds get a store with a random name.
    void SetUp() override {
        fKind = GetParam();
        if (fKind == hldbSQLite) {
            // Held by the fixture so that the folder exists as long as the database file in it is
            // in use.
            fDir = std::make_unique<hl::test::TempDir>("hlrights");
            std::string file = *fDir / "test.sqlite";
            fParams = HLDBParamsSQLite(file, "", "", "", true);
        } else {
            const auto server = TestServerSettings(fKind);
            // Leaves before a connection is opened; TearDown recognises the skipped case by the
            // null fConnection.
            if (!server) return SkipWithoutTestServer(fKind);
            fServer = *server;
            // A random name keeps parallel runs on the same server apart.
            fOwnName = RandomTestName("hlrt_");
            const int port = std::atoi(fServer.Port.c_str());
            if (fKind == hldbPostgreSQL) {
                // PostgreSQL uses the configured database itself; the separation comes from a
                // schema created after connecting.
                fParams = TestServerParams(fKind, fServer);
            } else if (fKind == hldbMySQL) {
                // A new database can only be created through a connection to an existing one, so
                // an administrative connection is opened for this step and ends with the block.
                auto admin = Open(TestServerParams(fKind, fServer));
                admin->ExecuteDirect("create database " + fOwnName + " character set utf8mb4");
                fParams = TestServerParams(fKind, fServer, fOwnName);
            } else {
                // The new file goes beside the configured database, in a folder the server already
                // uses. The path counts on the server: "/data/main.fdb" leads to "/data/" plus the
                // random name and ".fdb".
                fFirebirdFile = (std::filesystem::path(fServer.Database).parent_path() / (fOwnName + ".fdb")).string();
                fParams = HLDBParamsFirebird(fServer.Host, fFirebirdFile, fServer.User, fServer.Password, true, port,
                                             "", false, true);
            }
        }
        fConnection = Open(fParams);
        if (fKind == hldbPostgreSQL) {
            fConnection->ExecuteDirect("create schema " + fOwnName);
            // Lets table names without a schema resolve to the new schema. The setting belongs to
            // this session, so another connection would not see these tables.
            fConnection->ExecuteDirect("set search_path to " + fOwnName);
        }
    }

    // Undoes SetUp in reverse. The PostgreSQL schema is dropped over the test's own connection,
    // whereas the MySQL database and the Firebird file go after that connection is closed, as they
    // should no longer be in use.
    void TearDown() override {
        if (!fConnection) return;
        try {
            if (fKind == hldbPostgreSQL) {
                fConnection->ExecuteDirect("set search_path to public");
                fConnection->ExecuteDirect("drop schema " + fOwnName + " cascade");
            }
            fConnection->Close();
            fConnection.reset();
            if (fKind == hldbMySQL) {
                auto admin = Open(TestServerParams(fKind, fServer));
                admin->ExecuteDirect("drop database " + fOwnName);
            }
            if (fKind == hldbFirebird) {
                // With an error code the removal does not throw, so a file that cannot be deleted
                // from here does not fail the test.
                std::error_code ec;
                std::filesystem::remove(fFirebirdFile, ec);
            }
        } catch (const std::exception& e) {
            // Turns a failed clean-up into a test failure with its cause, because a leftover store
            // on the server would otherwise go unnoticed.
            ADD_FAILURE() << "clean-up: " << e.what();
        }
    }

    static std::unique_ptr<THLADConnection> Open(const std::string& params) { return OpenTestConnection(params); }

    // Pass false to leave out the description column of rights, for the test of a table without
    // it.
    void CreateTables(bool rightsWithDescription = true) {
        for (const std::string& sql : TableStatements(fKind, rightsWithDescription)) Exec(sql);
        // Firebird uses a table only after the transaction that created it is committed.
        if (fConnection->InTransaction()) fConnection->Commit();
    }

    // Runs a statement that has to succeed. A failed ASSERT leaves just this function, so the
    // calling test is marked as failed but continues with its next line.
    void Exec(const std::string& sql, const THLDBParams& params = THLDBParams()) {
        std::int64_t rows = 0;
        ASSERT_TRUE(HLDBExecuteParams(sql, rows, C(), params)) << sql;
    }

    // Reads a number from the first field of a query, be it a count or a stored integer. The fifth
    // argument is an int here and a string in Text, matching the type each one returns.
    int Count(const std::string& sql, const THLDBParams& params = THLDBParams()) {
        return HLDBOpenSQLFieldValue(C(), sql, params, std::string(), 0, true);
    }

    std::string Text(const std::string& sql, const THLDBParams& params = THLDBParams()) {
        return HLDBOpenSQLFieldValue(C(), sql, params, std::string(), std::string(), true);
    }

    // Builds the parameters from a braced list. The names stand without the colon: {"nr", value}
    // fills ":nr" in the statement.
    static THLDBParams P(std::initializer_list<std::pair<const char*, Variant>> values) {
        THLDBParams params;
        for (const auto& [name, value] : values) params.Add(name, value);
        return params;
    }

    // A borrowed pointer; the fixture keeps the ownership, and the pointer is invalid after
    // TearDown.
    THLADConnection* C() { return fConnection.get(); }

    THLDBKind fKind = hldbSQLite;
    // Declared before fConnection, so it is destroyed after it. The folder is thus removed once
    // the connection to its file is gone.
    std::unique_ptr<hl::test::TempDir> fDir;
    std::unique_ptr<THLADConnection> fConnection;
    TTestServerSettings fServer;
    // fOwnName is the random name of the schema, the database or the file, depending on the kind;
    // it stays empty for SQLite.
    std::string fParams, fOwnName, fFirebirdFile;
};

// The catalogue without the eight rights that need a patch level above 93 or 94 of the global connection.
constexpr int kUnconditionalRights = 397;

} // namespace hl::test::rights

using hl::test::rights::DefaultDataWriters;
using hl::test::rights::kUnconditionalRights;

// The fixture sets up no global connection, so the rights that depend on its patch level stay out
// and 397 rows are expected.
TEST_P(DefaultDataWriters, RightsCatalogueIsWrittenOnceAndThenLeftAlone) {
    CreateTables();
    EXPECT_TRUE(HLUpdateUserrights(C()));
    EXPECT_EQ(Count("select count(*) from rights"), kUnconditionalRights);
    EXPECT_EQ(Count("select count(*) from rights where lastchange is null"), 0);
    EXPECT_EQ(Count("select count(*) from rights where rightsgroup = 2"), 3);
    EXPECT_EQ(Count("select count(*) from rights where rightsgroup = 25"), 0);
    EXPECT_EQ(Count("select count(*) from rights where right_nr = :nr",
                    P({{"nr", Variant("{59477359-6CB3-4E3D-B9E7-70A7F7D74014}")}})),
              0);
    struct Row {
        const char* nr;
        const char* name;
        int group;
    };
    // The samples hold double quotes, umlauts and a name of more than 100 characters, to show that
    // they arrive in the table unchanged.
    const Row rows[] = {
        {"{9F36C910-E898-48F1-8394-0FD0E30939DE}", "Konfiguration bearbeiten \"SYSTEM\"", 8},
        {"{F0215D04-05BA-499E-9D3F-283B75BDFB46}", "Übernehmen der Arbeitszeiten aus den Projektzeiten", 26},
        {"{7FB446B7-5398-485C-AA14-9E400869F210}",
         "Arbeitsgruppenleiter sieht alle Arbeitsgruppen seiner Arbeitsgruppenmitarbeiter arbeitsgruppenübergreifend",
         1},
    };
    for (const Row& row : rows) {
        const THLDBParams key = P({{"nr", Variant(row.nr)}});
        EXPECT_EQ(Text("select rightname from rights where right_nr = :nr", key), row.name);
        EXPECT_EQ(Count("select rightsgroup from rights where right_nr = :nr", key), row.group);
    }
    EXPECT_EQ(Text("select description from rights where right_nr = :nr",
                   P({{"nr", Variant("{3ACF3DDD-27B1-42FD-82A5-6BF984C4A0DD}")}})),
              "Der Mitarbeiter bekommt einen Menüpunkt \"Auf Updates prüfen\" im Projektmanager.");

    // A second run writes no row.
    Exec("update rights set lastchange = null");
    EXPECT_TRUE(HLUpdateUserrights(C()));
    // All rows still have the null that was set before the second run. A single rewritten row
    // would have a new time and lower the count.
    EXPECT_EQ(Count("select count(*) from rights where lastchange is null"), kUnconditionalRights);
}

TEST_P(DefaultDataWriters, OneRightIsCutToTheColumnAndSoftDeletedRightsStaySoftDeleted) {
    CreateTables();
    // Without an identifier there is no row to address, so the call reports false.
    EXPECT_FALSE(HLUpdateUserright(C(), "", "Name", 1, ""));
    const std::string nr = "{8E71043A-90D4-441F-861F-88914BFCF9DC}";
    // 150 letters and the ten special ones make 160 characters, the exact width of the column, so
    // "tail" is cut off. The ten letters take two bytes each in UTF-8, so a cut after 160 bytes
    // would lose five of them.
    const std::string longName = std::string(150, 'x') + "ÄÖÜäöüßéèê" + "tail";
    EXPECT_TRUE(HLUpdateUserright(C(), nr, longName, 1, "erklärt"));
    const THLDBParams key = P({{"nr", Variant(nr)}});
    EXPECT_EQ(Text("select rightname from rights where right_nr = :nr", key), std::string(150, 'x') + "ÄÖÜäöüßéèê");
    // The stored name equals the new name cut to the column's size: nothing is written.
    Exec("update rights set lastchange = null");
    EXPECT_TRUE(HLUpdateUserright(C(), nr, longName, 1, "erklärt"));
    // The one row keeps its null time. Comparing the stored name with the uncut one would find a
    // difference on each run and write again.
    EXPECT_EQ(Count("select count(*) from rights where lastchange is null"), 1);
    // A changed description or group is written; storniert stays.
    Exec("update rights set rightname = 'alt', storniert = {dt 2020-01-02 03:04:05}");
    EXPECT_TRUE(HLUpdateUserright(C(), nr, "Mitarbeiter anlegen", 3, "neu"));
    EXPECT_EQ(Text("select rightname from rights where right_nr = :nr", key), "Mitarbeiter anlegen");
    EXPECT_EQ(Count("select rightsgroup from rights where right_nr = :nr", key), 3);
    EXPECT_EQ(Text("select description from rights where right_nr = :nr", key), "neu");
    // Both conditions hold for the same row: the new time shows that it was written, and the
    // filled storniert shows that the writer did not bring a soft-deleted right back.
    EXPECT_EQ(Count("select count(*) from rights where storniert is not null and lastchange is not null"), 1);
}

// A description that cannot be stored must not count as a difference, or the second run would
// rewrite all rows; the count of null times shows that it does not.
TEST_P(DefaultDataWriters, RightsWithoutDescriptionColumnGetNamesAndGroups) {
    CreateTables(false);
    EXPECT_TRUE(HLUpdateUserrights(C()));
    EXPECT_EQ(Count("select count(*) from rights"), kUnconditionalRights);
    Exec("update rights set lastchange = null");
    EXPECT_TRUE(HLUpdateUserrights(C()));
    EXPECT_EQ(Count("select count(*) from rights where lastchange is null"), kUnconditionalRights);
}

TEST_P(DefaultDataWriters, DuplicateGroupRightsKeepTheNewestRow) {
    CreateTables();
    const char* group = "{6403CE33-CF20-4A8F-BFA3-E1850B157588}";
    const char* right = "{8E71043A-90D4-441F-861F-88914BFCF9DC}";
    struct Row {
        const char* nr;
        const char* right;
        const char* lastchange;
    };
    // Rows 1 to 3 grant the same right to the same group with different times, out of order on
    // purpose. Row 4 grants another right and has no duplicate.
    const Row rows[] = {
        {"{00000000-0000-0000-0000-000000000001}", right, "{dt 2021-01-01 00:00:00}"},
        {"{00000000-0000-0000-0000-000000000002}", right, "{dt 2023-01-01 00:00:00}"}, // the newest stays
        {"{00000000-0000-0000-0000-000000000003}", right, "{dt 2022-01-01 00:00:00}"},
        {"{00000000-0000-0000-0000-000000000004}", "{8A8496EC-D645-4C02-961E-9C3615C4435E}", "null"},
    };
    for (const Row& row : rows)
        Exec(std::string("insert into usergrouprights (usergroupright_nr, usergroup_nr, right_nr, lastchange) values "
                         "(:nr, :grp, :rgt, ") +
                 row.lastchange + ")",
             P({{"nr", Variant(row.nr)}, {"grp", Variant(group)}, {"rgt", Variant(row.right)}}));
    // The catalogue writer stamps the missing lastchange.
    EXPECT_TRUE(HLUpdateUserrights(C()));
    EXPECT_EQ(Count("select count(*) from usergrouprights where lastchange is null"), 0);
    // a row written since without a change time is older than every dated one
    Exec("insert into usergrouprights (usergroupright_nr, usergroup_nr, right_nr) values "
         "('{00000000-0000-0000-0000-000000000005}', :grp, :rgt)",
         P({{"grp", Variant(group)}, {"rgt", Variant(right)}}));
    // Rows 1, 3 and 5 go. Row 5 was added after the catalogue run, since that run stamps missing
    // times and would have made it the newest of its group. Row 2 from 2023 stays, and so does row
    // 4.
    EXPECT_EQ(HLDBRemoveDuplicateUsergrouprights(C()), 3);
    EXPECT_EQ(Text("select usergroupright_nr from usergrouprights where right_nr = :rgt", P({{"rgt", Variant(right)}})),
              "{00000000-0000-0000-0000-000000000002}");
    EXPECT_EQ(Count("select count(*) from usergrouprights"), 2);
    // With one row left for each pair of group and right, a repeated run finds nothing.
    EXPECT_EQ(HLDBRemoveDuplicateUsergrouprights(C()), 0);
}

namespace hl::test::rights {
// The wait cursor as the user sees it.
struct TCursorSeen : THLDBInteraction {
    // Records the calls in their order, so a test sees a missing end as well as a second start.
    void SetWaitCursor(bool on) override { Events.push_back(on ? "wait" : "end"); }
    std::vector<std::string> Events;
};
} // namespace hl::test::rights

// Writing the catalogue and removing duplicate grants show the wait cursor for the whole run, also when a database
// error ends the run.
TEST_P(DefaultDataWriters, RightsRunsShowTheWaitCursorUntilTheyEnd) {
    if (fKind != hldbSQLite) GTEST_SKIP() << "one kind shows the rule";
    CreateTables();
    // The test keeps its own reference, so the recorded events can still be read after the
    // interaction has been taken out again.
    auto seen = std::make_shared<hl::test::rights::TCursorSeen>();
    HLSetDBInteraction(seen);
    // Exactly one pair is expected; inner steps of a run must not switch the cursor on and off
    // again.
    const std::vector<std::string> once = {"wait", "end"};
    EXPECT_TRUE(HLUpdateUserrights(C()));
    EXPECT_EQ(seen->Events, once);
    seen->Events.clear();
    EXPECT_EQ(HLDBRemoveDuplicateUsergrouprights(C()), 0);
    EXPECT_EQ(seen->Events, once);
    seen->Events.clear();
    // The missing table makes the next run fail with a database error, which is the case in which
    // the cursor could stay on.
    Exec("drop table rights");
    EXPECT_ANY_THROW(HLUpdateUserrights(C()));
    // The interaction is global. It is removed before the last check so that later tests do not
    // write into this recorder.
    HLSetDBInteraction(nullptr);
    EXPECT_EQ(seen->Events, once);
}

// Each writer runs twice. Most return the number of rows added, so the second result is 0. The two
// state writers return 17 both times although no state is added.
TEST_P(DefaultDataWriters, LookupWritersAddWhatIsMissingAndNeverChangeARow) {
    CreateTables();
    struct Case {
        const char* table;
        std::function<int()> write;
        int first;
        int second;
    };
    // A copy of the pointer that the lambdas below can capture by value.
    THLADConnection* c = C();
    // Catalogue items come to 10: the nine default items and a placeholder with the empty
    // identifier.
    const Case cases[] = {
        {"notecategory", [c] { return HLDBDefaultNotecategories(c); }, 8, 0},
        {"activities", [c] { return HLDBDefaultActivities(c); }, 14, 0},
        {"applogapps", [c] { return HLDBDefaultApplogApps(c); }, 3, 0},
        {"apploggroups", [c] { return HLDBDefaultApplogGroups(c); }, 3, 0},
        {"itemcategory", [c] { return HLDBDefaultItemcategories(c); }, 8, 0},
        {"itemunits", [c] { return HLDBDefaultItemunits(c); }, 20, 0},
        {"catalogitems", [c] { return HLDBDefaultCatalogitems(c); }, 10, 0},
        {"projectstates", [c] { return HLDBDefaultProjectstates(c); }, 17, 17},
        {"taskstates", [c] { return HLDBDefaultTaskstates(c); }, 17, 17},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(k.write(), k.first) << k.table;
        EXPECT_EQ(k.write(), k.second) << k.table;
    }
    const struct {
        const char* table;
        int rows;
    } totals[] = {
        {"notecategory", 8}, {"activities", 14},   {"applogapps", 3},     {"apploggroups", 3}, {"itemcategory", 8},
        {"itemunits", 20},   {"catalogitems", 10}, {"projectstates", 17}, {"taskstates", 17},
    };
    // The totals are taken after both runs, so they also show that the second result of 17 for the
    // states does not mean doubled rows.
    for (const auto& t : totals) EXPECT_EQ(Count(std::string("select count(*) from ") + t.table), t.rows) << t.table;

    EXPECT_TRUE(HLDBDefaultTodocategories(C()));
    // This writer reports true for rows that are there already; the count below stays at ten.
    EXPECT_TRUE(HLDBDefaultTodocategories(C()));
    EXPECT_EQ(Count("select count(*) from todocategory where active = 1"), 10);
    EXPECT_TRUE(HLDBDefaultDocumentfolders(C()));
    EXPECT_FALSE(HLDBDefaultDocumentfolders(C())); // not all eleven stored the second time
    // With true as the second argument the filled table is no failure, and the number of folders
    // remains eleven.
    EXPECT_TRUE(HLDBDefaultDocumentfolders(C(), true));
    EXPECT_EQ(Count("select count(*) from documentfolders"), 11);
    EXPECT_TRUE(HLDBDefaultProjecttypes(C()));
    EXPECT_EQ(Count("select count(*) from projecttypes where lastchange is not null"), 27);
    EXPECT_TRUE(HLDBDefaultReportgroups(C()));
    EXPECT_EQ(Count("select count(*) from reportgroups where lastchange is not null"), 7);

    // Rows as stored.
    const THLDBParams pause = P({{"nr", Variant("{35D38150-B459-46BB-91DF-F04B1774B564}")}});
    EXPECT_EQ(Text("select activityname from activities where activity_nr = :nr", pause), "Pause");
    EXPECT_EQ(Text("select shortcut from activities where activity_nr = :nr", pause), "P");
    EXPECT_EQ(Count("select color from activities where activity_nr = :nr", pause), 4548489);
    EXPECT_EQ(Text("select categoryname from notecategory where notecategory_nr = :nr",
                   P({{"nr", Variant(std::string(HLEmptyGuid))}})),
              "");
    EXPECT_EQ(Text("select itemunitname from itemunits where shortcut = :s", P({{"s", Variant("%")}})), "Prozent");
    // The placeholder item is stored as soft-deleted from the start.
    EXPECT_EQ(Count("select count(*) from catalogitems where catalogitem_nr = :nr and storniert is not null",
                    P({{"nr", Variant(std::string(HLEmptyGuid))}})),
              1);
    // The nine items of the first call are numbered 1 to 9 in table order.
    EXPECT_EQ(Count("select itemnumber from catalogitems where itemname = 'ABRECHNUNGSZEITRAUM'"), 1);
    EXPECT_EQ(Count("select itemnumber from catalogitems where itemname = 'Tagessatz'"), 3);
    EXPECT_EQ(Count("select max(itemnumber) from catalogitems where itemname = 'Materialkosten'"), 9);
    // Six of the items have no fixed identifier, so a second run can recognise them by name alone;
    // without that it would add them again.
    EXPECT_EQ(Count("select count(*) from catalogitems where itemname = 'Spesen'"), 1) << "an item known by its name";
    // Nine and not ten: the placeholder does not carry these values.
    EXPECT_EQ(Count("select count(*) from catalogitems where vatpercentage = -1 and quantity = 1"), 9);
    const THLDBParams taskstate0 = P({{"nr", Variant("{56EBC3B8-0FF1-47D2-947A-FE4B832296EB}")}});
    EXPECT_EQ(Text("select taskstatename from taskstates where taskstate_nr = :nr", taskstate0), "Nicht begonnen");
    EXPECT_EQ(Count("select icon from taskstates where taskstate_nr = :nr", taskstate0), 96);
    EXPECT_EQ(Count("select orderpos from projectstates where projectstate_id = 109"), 8);
}

// The first flag limits a writer to the row with the empty identifier, and the second one of the
// catalogue writer limits it to the items with a fixed identifier. After both calls there are 1 +
// 3 = 4 items.
TEST_P(DefaultDataWriters, EmptyRowFlagsStopAfterTheEmptyIdentifier) {
    CreateTables();
    EXPECT_EQ(HLDBDefaultNotecategories(C(), true), 1);
    EXPECT_EQ(HLDBDefaultItemunits(C(), true), 1);
    EXPECT_EQ(HLDBDefaultCatalogitems(C(), true), 1);
    EXPECT_EQ(HLDBDefaultCatalogitems(C(), false, true), 3); // the placeholder exists: the three system items
    EXPECT_TRUE(HLDBDefaultProjecttypes(C(), true));
    EXPECT_EQ(Count("select count(*) from notecategory"), 1);
    // Works without a condition because the flag left just one row in the table.
    EXPECT_EQ(Text("select itemunitname from itemunits"), "Keine");
    EXPECT_EQ(Count("select count(*) from catalogitems"), 4);
    EXPECT_EQ(Text("select typename from projecttypes"), "< kein >");
}

// A stored row is recognised by its identifier, so a name changed by the user is neither
// overwritten nor taken for a missing row.
TEST_P(DefaultDataWriters, RenamedDefaultRowKeepsItsName) {
    CreateTables();
    EXPECT_EQ(HLDBDefaultActivities(C()), 14);
    const THLDBParams key = P({{"nr", Variant("{4306C5CA-4147-4467-9B81-A35ABA818007}")}});
    Exec("update activities set activityname = 'Dienstreise' where activity_nr = :nr", key);
    EXPECT_EQ(HLDBDefaultActivities(C()), 0);
    EXPECT_EQ(Text("select activityname from activities where activity_nr = :nr", key), "Dienstreise");
}

TEST_P(DefaultDataWriters, FixedStatesTakeTheirIdentifiersByNumber) {
    CreateTables();
    // State 3 under another identifier keeps its name and flags and gets the fixed identifier.
    Exec("insert into projectstates (projectstate_nr, projectstate_id, projectstatename, readonly, active, icon, "
         "orderpos) values ('{AAAAAAAA-0000-0000-0000-000000000003}', 3, 'Fertig', 0, 0, 7, 99)");
    // An identifier of the table under another number is not written.
    Exec("insert into projectstates (projectstate_nr, projectstate_id, projectstatename, readonly, active, icon, "
         "orderpos) values ('{4A2BF93C-6D58-43A0-9B2C-FCBF728B8C72}', 55, 'Eigener', 0, 1, 1, 1)");
    // State 3 gets its fixed identifier and 15 states are added, which makes 16. State 100 is left
    // out, because its identifier is already taken by the row with number 55.
    EXPECT_EQ(HLDBDefaultProjectstates(C()), 16);
    const THLDBParams three = P({{"nr", Variant("{3671415A-9F97-4888-BF9D-930A67BD4FC4}")}});
    EXPECT_EQ(Count("select projectstate_id from projectstates where projectstate_nr = :nr", three), 3);
    EXPECT_EQ(Text("select projectstatename from projectstates where projectstate_nr = :nr", three), "Fertig");
    // The position 99 of the existing row shows that just the identifier was replaced, not the
    // whole row.
    EXPECT_EQ(Count("select orderpos from projectstates where projectstate_nr = :nr", three), 99);
    EXPECT_EQ(Count("select count(*) from projectstates where projectstate_id = 100"), 0);
    // Two rows inserted by the test and 15 added by the writer; state 3 was changed in place.
    EXPECT_EQ(Count("select count(*) from projectstates"), 17);
}

TEST_P(DefaultDataWriters, DefaultUserGroupsAndTheirRights) {
    CreateTables();
    // On a new database the rights table is still empty: "Alle Rechte" gets no rows.
    EXPECT_TRUE(HLDBDefaultUsergroups(C()));
    EXPECT_EQ(Count("select count(*) from usergroups"), 4);
    // Counts the grants of one group. It captures this in order to reach Count.
    const auto rightsOf = [this](const char* group) {
        return Count("select count(*) from usergrouprights where usergroup_nr = :g", P({{"g", Variant(group)}}));
    };
    EXPECT_EQ(rightsOf("{D57E371C-56A4-4EA4-8C6F-069A0C94F217}"), 0);
    // These numbers are the sizes of the groups' lists in the default data. The grants are written
    // although the rights table has no rows yet.
    EXPECT_EQ(rightsOf("{6403CE33-CF20-4A8F-BFA3-E1850B157588}"), 224);
    EXPECT_EQ(rightsOf("{2EF2AAD0-0D90-4011-BC50-6E4FDDC95F6D}"), 52);
    EXPECT_EQ(rightsOf("{FBD10946-9024-492B-95ED-F0149A9BE24D}"), 62);
    EXPECT_EQ(Count("select isdefault from usergroups where usergroup_nr = '{2EF2AAD0-0D90-4011-BC50-6E4FDDC95F6D}'"),
              1);
    EXPECT_EQ(Text("select description from usergroups where usergroup_nr = '{6403CE33-CF20-4A8F-BFA3-E1850B157588}'"),
              "Notwendige Rechte für Abteilungsleiter");
    // A second call writes nothing.
    EXPECT_TRUE(HLDBDefaultUsergroups(C()));
    // 224 + 52 + 62 = 338, with nothing for "Alle Rechte", whose grants would come from the empty
    // rights table.
    EXPECT_EQ(Count("select count(*) from usergrouprights"), 338);
    // A run cut off in the middle of a group's rights: the next one gives the group the rights it lacks, once.
    Exec("delete from usergrouprights where usergroup_nr = '{6403CE33-CF20-4A8F-BFA3-E1850B157588}' and "
         "right_nr > '{8'");
    // One group has lost a part of its grants and this one all of them, so both forms of an
    // interrupted run are covered.
    Exec("delete from usergrouprights where usergroup_nr = '{FBD10946-9024-492B-95ED-F0149A9BE24D}'");
    // Makes sure that the text comparison in the delete did hit some rows; otherwise the repair
    // below would prove nothing.
    ASSERT_LT(rightsOf("{6403CE33-CF20-4A8F-BFA3-E1850B157588}"), 224);
    EXPECT_TRUE(HLDBDefaultUsergroups(C()));
    EXPECT_EQ(rightsOf("{6403CE33-CF20-4A8F-BFA3-E1850B157588}"), 224);
    EXPECT_EQ(rightsOf("{FBD10946-9024-492B-95ED-F0149A9BE24D}"), 62);
    // The same total as before shows that grants still in place were not written a second time.
    EXPECT_EQ(Count("select count(*) from usergrouprights"), 338);
    EXPECT_EQ(Count("select count(*) from usergroups"), 4);
}

// Runs the catalogue first, so that "Alle Rechte" can take its grants from a filled rights table.
TEST_P(DefaultDataWriters, AllRightsGroupTakesTheTableAndExistingNamesAreSkipped) {
    CreateTables();
    EXPECT_TRUE(HLUpdateUserrights(C()));
    // "Management" under another identifier: that group is not written, the next ones are.
    Exec("insert into usergroups (usergroup_nr, groupname) values ('{ABCDEF00-0000-0000-0000-000000000000}', "
         "'Management')");
    EXPECT_TRUE(HLDBDefaultUsergroups(C()));
    // Three groups are written beside the existing "Management". The writer keeps to that name
    // although the identifier differs, and the fixed identifier does not appear.
    EXPECT_EQ(Count("select count(*) from usergroups"), 4);
    EXPECT_EQ(Count("select count(*) from usergroups where usergroup_nr = '{6403CE33-CF20-4A8F-BFA3-E1850B157588}'"),
              0);
    EXPECT_EQ(
        Count("select count(*) from usergrouprights where usergroup_nr = '{D57E371C-56A4-4EA4-8C6F-069A0C94F217}'"),
        kUnconditionalRights - 2);
    // AnonymizeUsers is one of the two rights held back from "Alle Rechte", and no other default
    // group has it either.
    EXPECT_EQ(Count("select count(*) from usergrouprights where right_nr = :r",
                    P({{"r", Variant(std::string(hlrights::AnonymizeUsers))}})),
              0);
    // 395 + 52 + 62 = 509. The 224 grants of the skipped "Management" group are missing, so they
    // were not given to the existing group of that name.
    EXPECT_EQ(Count("select count(*) from usergrouprights"), kUnconditionalRights - 2 + 52 + 62);
}

// User A1 has no main workgroup and belongs to B1 and B2, A2 has the empty identifier and belongs
// to B2, and A3 belongs to none. A null and the empty identifier both count as not set.
TEST_P(DefaultDataWriters, MainWorkgroupsAndWorkgroupProjects) {
    CreateTables();
    const std::string empty(HLEmptyGuid);
    Exec("insert into users (user_nr, mainworkgroup_nr) values ('{00000000-0000-0000-0000-0000000000A1}', null)");
    Exec("insert into users (user_nr, mainworkgroup_nr) values ('{00000000-0000-0000-0000-0000000000A2}', :e)",
         P({{"e", Variant(empty)}}));
    Exec("insert into users (user_nr, mainworkgroup_nr) values ('{00000000-0000-0000-0000-0000000000A3}', null)");
    Exec("insert into workgroups (workgroup_nr) values ('{00000000-0000-0000-0000-0000000000B1}')");
    Exec("insert into workgroups (workgroup_nr) values ('{00000000-0000-0000-0000-0000000000B2}')");
    Exec("insert into workgroupusers (workgroupuser_nr, workgroup_nr, user_nr) values "
         "('{00000000-0000-0000-0000-0000000000C1}', '{00000000-0000-0000-0000-0000000000B1}', "
         "'{00000000-0000-0000-0000-0000000000A1}')");
    Exec("insert into workgroupusers (workgroupuser_nr, workgroup_nr, user_nr) values "
         "('{00000000-0000-0000-0000-0000000000C2}', '{00000000-0000-0000-0000-0000000000B2}', "
         "'{00000000-0000-0000-0000-0000000000A1}')");
    Exec("insert into workgroupusers (workgroupuser_nr, workgroup_nr, user_nr) values "
         "('{00000000-0000-0000-0000-0000000000C3}', '{00000000-0000-0000-0000-0000000000B2}', "
         "'{00000000-0000-0000-0000-0000000000A2}')");
    // D1 is a team project and D2 is not; A2 takes part in both, so only the project's kind can
    // tell them apart.
    Exec("insert into projects (project_nr, teamproject) values ('{00000000-0000-0000-0000-0000000000D1}', 1)");
    Exec("insert into projects (project_nr, teamproject) values ('{00000000-0000-0000-0000-0000000000D2}', 0)");
    Exec("insert into userprojects (userproject_nr, project_nr, user_nr) values "
         "('{00000000-0000-0000-0000-0000000000E1}', '{00000000-0000-0000-0000-0000000000D1}', "
         "'{00000000-0000-0000-0000-0000000000A2}')");
    Exec("insert into userprojects (userproject_nr, project_nr, user_nr) values "
         "('{00000000-0000-0000-0000-0000000000E2}', '{00000000-0000-0000-0000-0000000000D2}', "
         "'{00000000-0000-0000-0000-0000000000A2}')");
    std::vector<std::pair<std::string, std::string>> assigned;
    // Replaces the real assignment with a recorder, so the test sees which pairs the writer asks
    // for without any row being written to workgroupprojects.
    HLDBSetAssignWorkgroupToProject(
        [&assigned](const std::string& project, const std::string& workgroup, THLADConnection*) {
            assigned.emplace_back(project, workgroup);
            return true;
        });
    EXPECT_TRUE(HLDBSetMainWorkgroups(C()));
    // Has to be undone before the test ends, since the registered function holds a reference to
    // the local list.
    HLDBSetAssignWorkgroupToProject(nullptr);
    const std::string first =
        Text("select mainworkgroup_nr from users where user_nr = '{00000000-0000-0000-0000-0000000000A1}'");
    // A1 belongs to two workgroups and the test sets no order between them, so either one is
    // right.
    EXPECT_TRUE(first == "{00000000-0000-0000-0000-0000000000B1}" || first == "{00000000-0000-0000-0000-0000000000B2}")
        << first;
    EXPECT_EQ(Text("select mainworkgroup_nr from users where user_nr = '{00000000-0000-0000-0000-0000000000A2}'"),
              "{00000000-0000-0000-0000-0000000000B2}");
    // Without a membership there is nothing to choose, and the column keeps its null.
    EXPECT_EQ(Count("select count(*) from users where user_nr = '{00000000-0000-0000-0000-0000000000A3}' and "
                    "mainworkgroup_nr is null"),
              1);
    // Only the team project of the member of workgroup B2; B1's member has no project.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"{00000000-0000-0000-0000-0000000000D1}", "{00000000-0000-0000-0000-0000000000B2}"}};
    // The exact comparison also fails if D1 is assigned twice or D2 at all.
    EXPECT_EQ(assigned, expected);
}

TEST_P(DefaultDataWriters, DuplicateUserProjectsAndRowsOfMissingUsersGo) {
    CreateTables();
    Exec("insert into users (user_nr) values ('{00000000-0000-0000-0000-0000000000A1}')");
    struct Row {
        const char* nr;
        const char* project;
        std::string user;
        const char* lastchange;
    };
    const std::string user = "{00000000-0000-0000-0000-0000000000A1}";
    // Rows 1, 2, 3 and 7 repeat the same project and user. Rows 4 and 5 belong to the empty
    // identifier and to a user without a row, and row 6 is a plain valid one.
    const Row rows[] = {
        {"{00000000-0000-0000-0000-000000000001}", "{00000000-0000-0000-0000-0000000000D1}", user,
         "{dt 2021-01-01 00:00:00}"},
        {"{00000000-0000-0000-0000-000000000002}", "{00000000-0000-0000-0000-0000000000D1}", user,
         "{dt 2024-01-01 00:00:00}"},
        {"{00000000-0000-0000-0000-000000000003}", "{00000000-0000-0000-0000-0000000000D1}", user,
         "{dt 2022-01-01 00:00:00}"},
        {"{00000000-0000-0000-0000-000000000004}", "{00000000-0000-0000-0000-0000000000D2}", std::string(HLEmptyGuid),
         "{dt 2022-01-01 00:00:00}"},
        {"{00000000-0000-0000-0000-000000000005}", "{00000000-0000-0000-0000-0000000000D2}",
         "{00000000-0000-0000-0000-0000000000FF}", "{dt 2022-01-01 00:00:00}"},
        {"{00000000-0000-0000-0000-000000000006}", "{00000000-0000-0000-0000-0000000000D2}", user,
         "{dt 2022-01-01 00:00:00}"},
        // without a change time: older than every dated row of its project and user
        {"{00000000-0000-0000-0000-000000000007}", "{00000000-0000-0000-0000-0000000000D1}", user, "null"},
    };
    for (const Row& row : rows)
        Exec(std::string("insert into userprojects (userproject_nr, project_nr, user_nr, lastchange) values (:nr, "
                         ":prj, :usr, ") +
                 row.lastchange + ")",
             P({{"nr", Variant(row.nr)}, {"prj", Variant(row.project)}, {"usr", Variant(row.user)}}));
    // Three duplicates (1, 3 and 7) and two rows without an existing user (4 and 5) make five.
    EXPECT_EQ(HLDBRemoveDuplicateUserprojects(C()), 5);
    std::vector<std::string> left;
    THLDBQueryPtr query =
        HLDBOpenSql(C(), "select userproject_nr from userprojects order by userproject_nr", THLDBParams(), true);
    // The order by in the query makes the list comparable as a whole, whatever order the database
    // stores the rows in.
    for (query->First(); !query->Eof(); query->Next()) left.push_back(query->FieldByName("userproject_nr").AsString());
    const std::vector<std::string> expected = {"{00000000-0000-0000-0000-000000000002}",
                                               "{00000000-0000-0000-0000-000000000006}"};
    EXPECT_EQ(left, expected);
}
