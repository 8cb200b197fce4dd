// labels: sqlite
// The base schema created on a new SQLite database.
#include "data/schema/HLDBSchemaBaseCreate.h"

#include "core/qdHLDialogsExtInteraction.h"
#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreSchemaSQL.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace hl {
namespace {

// Counts the database-error dialogs and answers them at once.
class TCountingDialogs : public THLDialogInteraction {
public:
    int ExecuteTaskDialog(TqdTaskDialog&) override {
        // No dialog appears; the counter is what the tests compare, and the fixed answer lets the
        // caller go on.
        ++Shown;
        return 1;
    }
    bool ExecuteInputDialog(THLInputDialogRequest&) override { return false; }
    void CloseMessageDialogs(TqdTaskDialogFormType) override {}
    bool IsLeftShiftDown() const override { return false; }
    std::string ApplicationTitle() const override { return "test"; }
    int Shown = 0;
};

class HLDBSchemaBaseSQLite : public ::testing::Test {
protected:
    void SetUp() override {
        HLSetDialogInteraction(fDialogs);
        std::string file = fDir / "base.sqlite";
        fConnection.SetCheckCreateRightsAfterConnect(false);
        fConnection.SetParamsText(HLDBParamsSQLite(file, "", "", "", true));
        fConnection.Open();
    }
    void TearDown() override {
        fConnection.Close();
        HLSetDialogInteraction(nullptr);
    }

    // Returns the first field of each row as text, in the order of the result. No rows give an
    // empty vector, which the callers notice by a size or set comparison.
    std::vector<std::string> Column(const std::string& sql) {
        std::vector<std::string> values;
        THLDBQueryPtr q = HLDBOpenSql(&fConnection, sql, false);
        for (q->First(); !q->Eof(); q->Next()) values.push_back(q->Fields(0).AsString());
        return values;
    }
    // Reads the names from the database itself, so a comparison with the definitions also shows a
    // table that should not be there.
    std::set<std::string> Tables() {
        const auto names = Column("select name from sqlite_master where type = 'table'");
        return {names.begin(), names.end()};
    }
    std::set<std::string> Indexes() {
        // The automatic indexes of the primary keys have no statement.
        const auto names = Column("select name from sqlite_master where type = 'index' and sql is not null");
        return {names.begin(), names.end()};
    }
    // Builds the names from the definitions: table, column and the word Index joined without a
    // separator, so projects and project_nr give projectsproject_nrIndex.
    static std::set<std::string> ExpectedIndexes() {
        std::set<std::string> names;
        for (const THLDBTableDef& t : HLDBBaseSchemaTables())
            for (std::string_view column : t.Indexes) names.insert(std::string(t.Name) + std::string(column) + "Index");
        return names;
    }

    // Declared before the connection and so destroyed after it: the connection to the database
    // file is gone by the time its folder goes.
    test::TempDir fDir{"hlbaseschema"};
    std::shared_ptr<TCountingDialogs> fDialogs = std::make_shared<TCountingDialogs>();
    THLADConnection fConnection;
};

TEST_F(HLDBSchemaBaseSQLite, CreatesEveryTableColumnAndIndex) {
    std::vector<std::string> errors;
    std::vector<std::string> progress;
    EXPECT_TRUE(HLDBCreateBaseSchemaTables(&fConnection, &errors,
                                           [&](const THLDBTableDef& t) { progress.push_back(std::string(t.Name)); }));
    // The message is built only when the check fails, so front() is not called on an empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(fDialogs->Shown, 0);
    // The callback is called once per table in creation order, so the first and last names show
    // the order and 46 the completeness.
    ASSERT_EQ(progress.size(), 46u);
    EXPECT_EQ(progress.front(), "users");
    EXPECT_EQ(progress.back(), "userprojects");

    std::set<std::string> expectedTables;
    int columns = 0;
    for (const THLDBTableDef& t : HLDBBaseSchemaTables()) {
        expectedTables.insert(std::string(t.Name));
        for (const THLDBColumnDef& c : t.Columns) {
            // Asked of the connection, not of the definition, so it proves that the column reached
            // the database. The count kept beside it must end at 599, which catches a column lost
            // from the definitions themselves.
            EXPECT_TRUE(fConnection.FieldExists(std::string(t.Name), std::string(c.Name))) << t.Name << "." << c.Name;
            ++columns;
        }
    }
    EXPECT_EQ(Tables(), expectedTables);
    EXPECT_EQ(columns, 599);
    const auto indexes = Indexes();
    EXPECT_EQ(indexes.size(), 40u);
    EXPECT_EQ(indexes, ExpectedIndexes());
}

TEST_F(HLDBSchemaBaseSQLite, TypeNamesAreStoredAsWritten) {
    std::vector<std::string> errors;
    ASSERT_TRUE(HLDBCreateBaseSchemaTables(&fConnection, &errors));
    struct Case {
        const char* table;
        const char* column;
        const char* type;
    };
    const Case cases[] = {
        {"users", "user_nr", "UNIQUEIDENTIFIER"},
        {"contacts", "active", "SMALLINT"},
        {"clients", "active", "INTEGER"},
        {"users", "priceperbillingunit", "MONEY"},
        {"users", "settings", "NTEXT"},
        {"documents", "filecontent", "LONGBLOB"},
        {"users", "hoursday", "REAL"},
        {"users", "email", "NVARCHAR(128)"},
        {"history", "system", "INTEGER"},
        {"notes", "text", "NTEXT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        const auto types = Column("select type from pragma_table_info('" + std::string(c.table) + "') where name = '" +
                                  c.column + "'");
        ASSERT_EQ(types.size(), 1u);
        EXPECT_EQ(types[0], c.type);
    }
    // The defaults as written: the empty identifier and numbers.
    EXPECT_EQ(Column("select dflt_value from pragma_table_info('projects') where name = 'client_nr'"),
              std::vector<std::string>{"'{11111111-1111-1111-1111-111111111111}'"});
    // Gives a value for the key alone, so the three fields read below come from their defaults.
    // Joining with || makes the result NULL if one of them is NULL, so a single missing default
    // spoils the entire text.
    ASSERT_TRUE(HLDBExecSql(&fConnection, "insert into projects (project_nr) values ('{A}')", false));
    EXPECT_EQ(Column("select client_nr || '/' || priority || '/' || accountmode from projects"),
              std::vector<std::string>{"{11111111-1111-1111-1111-111111111111}/3/2"});
}

// The index statements are the ones the schema-change operation makes.
TEST_F(HLDBSchemaBaseSQLite, IndexStatementsMatchTheSchemaChangeOperation) {
    for (const THLDBTableDef& t : HLDBBaseSchemaTables()) {
        const auto statements = HLDBCreateIndexesSQL(t);
        // The sizes must agree before the loop indexes both lists with one counter.
        ASSERT_EQ(statements.size(), t.Indexes.size());
        for (std::size_t i = 0; i < statements.size(); ++i)
            EXPECT_EQ(statements[i], PatchDBCreateIndexSQL(t.Name, t.Indexes[i]));
        // SQLite and Access are left out because the schema makes no foreign keys for them; the
        // sizes below would differ for a table that defines some.
        for (THLDBKind kind : {hldbMSSQL, hldbMySQL, hldbFirebird, hldbPostgreSQL}) {
            const auto keys = HLDBAddForeignKeysSQL(t, kind);
            ASSERT_EQ(keys.size(), t.ForeignKeys.size());
            for (std::size_t i = 0; i < keys.size(); ++i)
                EXPECT_EQ(keys[i], PatchDBAddForeignKeySQL(kind, t.Name, t.ForeignKeys[i].ReferencedTable,
                                                           t.ForeignKeys[i].Column));
        }
    }
}

// A table that cannot be created makes the result false and stops the indexes of every later table; the other
// tables are still created.
TEST_F(HLDBSchemaBaseSQLite, AFailedTableStopsTheIndexesButNotTheTables) {
    ASSERT_TRUE(HLDBExecSql(&fConnection, "create table todo (x integer)", false));
    std::vector<std::string> errors;
    EXPECT_FALSE(HLDBCreateBaseSchemaTables(&fConnection, &errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front().rfind("FEHLER: ", 0), 0u) << errors.front();
    EXPECT_EQ(Tables().size(), 46u);
    // Indexes only of the tables before todo: projects and notes.
    EXPECT_EQ(Indexes(), (std::set<std::string>{"projectsproject_nrIndex", "projectsuser_nrIndex",
                                                "notesclient_nrIndex", "notesproject_nrIndex"}));
    EXPECT_EQ(fDialogs->Shown, 0); // todo shows no dialog
}

// A second run fails on every table; the dialog is shown for the 27 marked tables only.
TEST_F(HLDBSchemaBaseSQLite, SecondRunFailsAndShowsTheMarkedTables) {
    std::vector<std::string> errors;
    // The first run has to succeed without an error, because the errors collected below must come
    // from the second one.
    ASSERT_TRUE(HLDBCreateBaseSchemaTables(&fConnection, &errors));
    ASSERT_TRUE(errors.empty());
    EXPECT_FALSE(HLDBCreateBaseSchemaTables(&fConnection, &errors));
    EXPECT_FALSE(errors.empty());
    EXPECT_EQ(fDialogs->Shown, 27);
    // The failed run leaves the number of indexes from the first run as it was.
    EXPECT_EQ(Indexes().size(), 40u);
}

} // namespace
} // namespace hl
