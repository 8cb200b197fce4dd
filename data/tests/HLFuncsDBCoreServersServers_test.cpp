// labels: postgres mariadb
// Database lists and server checks against the test-database servers.
#include "core/HLRunTime.h"
#include "data/HLFuncsDBCoreServers.h"
#include "data/tests/HLFuncsDBCoreSchemaTestKinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace hl {
namespace {

using test::TKindConnection;
using test::TScopedDialogs;
using Texts = std::vector<std::string>;

// Compares whole names with their case. The tests ask for single names and not for the complete
// list, because a server can hold further databases that are none of their business.
bool Has(const Texts& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// The list starts with an entry that no server has, which shows that the call replaces the
// contents and does not append to them.
TEST(ServerChecks, MySQLDatabaseList) {
    TKindConnection db(hldbMySQL);
    if (!db.Connect()) return;
    const auto& s = db.Settings();
    TScopedDialogs dialogs;
    Texts list{"stale entry"};
    HLDBListMySQLDatabases(list, s.Host, s.User, s.Password, std::stoi(s.Port));
    EXPECT_TRUE(Has(list, s.Database));
    EXPECT_TRUE(Has(list, "mysql"));
    EXPECT_FALSE(Has(list, "information_schema"));
    EXPECT_FALSE(Has(list, "stale entry"));
    EXPECT_TRUE(dialogs->Shown.empty());
    // A login that fails: an empty list and the failure in the error dialog.
    HLDBListMySQLDatabases(list, s.Host, s.User, s.Password + "x", std::stoi(s.Port));
    // The list still held the names from the first call, so it must be emptied even when the login
    // fails.
    EXPECT_TRUE(list.empty());
    ASSERT_EQ(dialogs->Shown.size(), 1u);
}

// The maintenance database postgres is hidden along with the two templates, whereas the MySQL list
// keeps its mysql database and hides only information_schema.
TEST(ServerChecks, PostgreSQLDatabaseList) {
    TKindConnection db(hldbPostgreSQL);
    if (!db.Connect()) return;
    const auto& s = db.Settings();
    TScopedDialogs dialogs;
    Texts list;
    HLDBListPostgreSQLDatabases(list, s.Host, s.User, s.Password, std::stoi(s.Port));
    EXPECT_TRUE(Has(list, s.Database));
    EXPECT_FALSE(Has(list, "postgres"));
    EXPECT_FALSE(Has(list, "template0"));
    EXPECT_FALSE(Has(list, "template1"));
    EXPECT_TRUE(dialogs->Shown.empty());
    HLDBListPostgreSQLDatabases(list, s.Host, s.User, s.Password + "x", std::stoi(s.Port));
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(dialogs->Shown.size(), 1u);
}

TEST(ServerChecks, DatabaseExists) {
    for (THLDBKind kind : {hldbMySQL, hldbPostgreSQL}) {
        TKindConnection db(kind);
        if (!db.Connect()) return;
        // The upper-cased name must still be found, so the comparison ignores case. The random
        // name in the next check stands for a database that does not exist.
        EXPECT_TRUE(HLDBDatabaseExists(UpperCase(db.Settings().Database), db.Get())) << int(kind);
        EXPECT_FALSE(HLDBDatabaseExists(test::RandomTestName("hlst_"), db.Get())) << int(kind);
    }
}

TEST(ServerChecks, MySQLVersionText) {
    TKindConnection db(hldbMySQL);
    if (!db.Connect()) return;
    const std::string full = HLDBMySQLVersionText(db.Get(), true);
    const std::string shortForm = HLDBMySQLVersionText(db.Get(), false);
    EXPECT_NE(full.find("MariaDB"), std::string::npos) << full;
    // The short form is the part before the first hyphen: 10.5.8 for 10.5.8-MariaDB. Searching
    // backwards from position 0 can match only at the very start, so this tests for a prefix.
    EXPECT_EQ(full.rfind(shortForm + "-", 0), 0u) << full << " / " << shortForm;
    EXPECT_EQ(shortForm.find('-'), std::string::npos);
    EXPECT_EQ(db.Get()->MySQLVersion(), full);
}

// The server-wide setting is put back at the end; new logins are not affected by it meanwhile.
TEST(ServerChecks, MySQLPasswordLifetimeIsSwitchedOffOnYes) {
    TKindConnection db(hldbMySQL);
    if (!db.Connect()) return;
    // The test needs a server whose lifetime is 0 at the start, the value it also puts back at the
    // end.
    EXPECT_EQ(HLDBMySQLPasswordLifetime(db.Get()), 0);
    struct Row {
        int answer;
        int lifetimeAfter;
        std::size_t dialogs;
    };
    // No leaves the 30 days and shows the question alone; Yes sets 0 and adds a second dialog that
    // confirms it.
    const Row rows[] = {{HLDialogIdNo, 30, 1}, {HLDialogIdYes, 0, 2}};
    for (const Row& r : rows) {
        // Set again in each round, so that no row depends on the answer of the one before.
        db.Exec("SET GLOBAL default_password_lifetime = 30");
        TScopedDialogs dialogs;
        dialogs->Answers = {r.answer};
        HLDBCheckMySQLPasswordLifetime(nullptr, db.Get());
        EXPECT_EQ(HLDBMySQLPasswordLifetime(db.Get()), r.lifetimeAfter);
        // Asserted, because the next lines index into the recorded dialogs.
        ASSERT_EQ(dialogs->Shown.size(), r.dialogs);
        EXPECT_EQ(dialogs->Shown[0].Caption, "MySQL-Server Passworteinstellung");
        if (r.dialogs > 1) {
            EXPECT_EQ(dialogs->Shown[1].Text,
                      "Die Einstellung zum Ablauf der Passwörter wurde auf dem MySQL-Server deaktiviert");
        }
    }
    db.Exec("SET GLOBAL default_password_lifetime = 0");
    TScopedDialogs dialogs;
    HLDBCheckMySQLPasswordLifetime(nullptr, db.Get()); // 0: no question
    EXPECT_TRUE(dialogs->Shown.empty());
}

} // namespace
} // namespace hl
