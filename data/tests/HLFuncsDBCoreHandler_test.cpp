// labels: sqlite
#include "data/HLFuncsDBCoreHandler.h"
#include "data/tests/HLFuncsDBCoreSchemaTestKinds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <string>
#include <thread>

namespace hl {
namespace {

using test::TempDir;
using test::TScopedDialogs;

// The process-wide connection state of the server for one test.
struct TServerState {
    // HLDBPooledDefName is a global that the connection functions look at before a parameter text,
    // as FromThePooledDefinition shows. A name left in it by another test would send the
    // connections of this one to the wrong database.
    test::ScopedValue<std::string> pooled{[] { return HLDBPooledDefName; },
                                          [](const std::string& v) { HLDBPooledDefName = v; }, ""};
};

// The last argument is true here, where the file does not exist yet when the first connection
// opens it. The tests that need a connection to fail pass false instead.
std::string SQLiteParams(const std::string& file) {
    std::string f = file;
    return HLDBParamsSQLite(f, "", "", "", true);
}

// The table is made through a connection opened outside the handler functions, so it does not add
// to the handler session count: ShareTheSessionsOfTheirParameterText still expects 1 after calling
// this. The connection ends with the function, before the handler connections open the same file.
void CreateTable(const std::string& params) {
    auto c = test::TKindConnection::Open(params);
    HLDBExecute("CREATE TABLE t (id integer PRIMARY KEY, v varchar(20))", c.get());
}

TEST(HandlerConnections, FromTheServersParameterText) {
    TempDir dir;
    TServerState state;
    const std::string params = SQLiteParams(dir / "a.sqlite");
    CreateTable(params);
    // The second argument is the show-error switch. A failed connection raises with either value,
    // and with true a dialog is shown as well, as AFailureRaisesAndShowsTheMaskedParameters
    // checks.
    auto c = HLDBCreateConnectionFor(params, false);
    ASSERT_TRUE(c->Connected());
    EXPECT_EQ(c->ParamsText(), params);
    EXPECT_FALSE(c->LoginPrompt);
    EXPECT_FALSE(c->CheckCreateRightsAfterConnect());
    EXPECT_TRUE(HLDBExecSql("insert into t (id, v) values (1, 'x')", c.get()));
    HLDBCloseHandlerSessions();
}

// Handler connections of one parameter text share physical sessions: a closed connection's session serves the
// next one, connections open at the same time have sessions of their own, a new parameter text gets new sessions
// and closing the handler sessions leaves none open.
TEST(HandlerConnections, ShareTheSessionsOfTheirParameterText) {
    TempDir dir;
    TServerState state;
    const auto sessions = [] { return HLDBPooledSessionCount(HLDBHandlerSessionsDefName); };
    std::string params = SQLiteParams(dir / "a.sqlite");
    CreateTable(params);
    // c ends with each pass, so its session is back before the next pass asks for one. Three
    // connections in a row therefore leave a count of 1, not 3.
    for (int i = 1; i <= 3; ++i) {
        auto c = HLDBCreateConnectionFor(params, false);
        EXPECT_TRUE(HLDBExecSql("insert into t (id, v) values (" + std::to_string(i) + ", 'a')", c.get()));
    }
    EXPECT_EQ(sessions(), 1);
    {
        // Both connections are held at once: one can take the idle session from the loop, the
        // other needs a second one, which makes the count 2.
        auto first = HLDBCreateConnectionFor(params, false);
        auto second = HLDBCreateConnectionFor(params, false);
        // A transaction left open is rolled back before the session serves again.
        first->StartTransaction();
        // The delete is not committed. Both connections end with the block, and the count of 3
        // read afterwards shows that the rows from the loop survived the rollback.
        EXPECT_TRUE(HLDBExecSql("delete from t", first.get()));
        EXPECT_EQ(sessions(), 2);
    }
    EXPECT_EQ(HLDBOpenSQLFieldValue(HLDBCreateConnectionFor(params, false).get(), "select count(*) as n from t", "n",
                                    std::string(), false),
              "3");

    // The same variable now names another file. The count of 1 further down, after 2 for the first
    // file, shows that the sessions of the old parameter text are no longer kept.
    params = SQLiteParams(dir / "b.sqlite");
    CreateTable(params);
    {
        auto c = HLDBCreateConnectionFor(params, false);
        EXPECT_EQ(HLDBOpenSQLFieldValue(c.get(), "select count(*) as n from t", "n", std::string(), false), "0");
        EXPECT_EQ(sessions(), 1);
    }
    // The block above has ended, so no connection is lent any more when the sessions are closed
    // and the count has to reach 0.
    HLDBCloseHandlerSessions();
    EXPECT_EQ(sessions(), 0);
}

// A thread gets back the session it gave back, also when another thread gave one back after it; while its own is
// lent it takes another idle one before a new session is opened.
TEST(HandlerConnections, AThreadGetsBackItsOwnSession) {
    TempDir dir;
    TServerState state;
    const std::string params = SQLiteParams(dir / "a.sqlite");
    CreateTable(params);
    // A session is known by the temporary table its first borrower made in it.
    const auto mark = [](THLADConnection& c, const std::string& name) {
        HLDBExecute("CREATE TEMP TABLE " + name + " (a integer)", &c);
    };
    // A temporary table belongs to one SQLite connection and is invisible to others. Reading its
    // name back therefore identifies the physical session, whichever connection object currently
    // borrows it.
    const auto marked = [](THLADConnection& c) {
        return HLDBOpenSQLFieldValueNE(&c, "select name from sqlite_temp_master", std::string());
    };
    auto mine = HLDBCreateConnectionFor(params, false);
    mark(*mine, "mine");
    // The two promises fix the order of events. The other thread borrows while mine is still lent,
    // so it needs a session of its own, and it gives that one back only after mine has been
    // returned.
    std::promise<void> borrowed, given;
    std::thread other([&] {
        auto theirs = HLDBCreateConnectionFor(params, false);
        mark(*theirs, "theirs");
        borrowed.set_value();
        given.get_future().wait();
    });
    borrowed.get_future().wait();
    // The session marked mine goes back first and theirs last. A pool that simply handed out the
    // session returned last would give this thread theirs, and the check on again would fail.
    mine.reset();
    given.set_value();
    // After the join, the other thread's connection is destroyed and its session is idle, so the
    // borrowing below does not race with its return.
    other.join();

    auto again = HLDBCreateConnectionFor(params, false);
    EXPECT_EQ(marked(*again), "mine");
    // This thread's own session is lent to again, so the idle one of the finished thread is taken.
    // The count below stays at 2 because no third session was needed.
    auto second = HLDBCreateConnectionFor(params, false);
    EXPECT_EQ(marked(*second), "theirs");
    EXPECT_EQ(HLDBPooledSessionCount(HLDBHandlerSessionsDefName), 2);
    // Both connections give their sessions back before the handler sessions are closed.
    again.reset();
    second.reset();
    HLDBCloseHandlerSessions();
}

TEST(HandlerConnections, WithoutMacrosTheTextRunsUnchanged) {
    TempDir dir;
    TServerState state;
    const std::string params = SQLiteParams(dir / "a.sqlite");
    CreateTable(params);
    TScopedDialogs dialogs;
    // The third argument turns the rewriting of SQL texts off for this connection, which RawSQL
    // reports. Both connections use the same parameter text, so the switch is the only difference
    // between them.
    auto raw = HLDBCreateConnectionFor(params, false, true);
    auto expanded = HLDBCreateConnectionFor(params, false);
    EXPECT_TRUE(raw->RawSQL);
    EXPECT_FALSE(expanded->RawSQL);
    // The text is stored and read back through the raw connection, so a macro expanded in either
    // direction would show up in the comparison.
    ASSERT_TRUE(HLDBExecSql("insert into t (id, v) values (1, '&{x}:now')", raw.get()));
    EXPECT_EQ(HLDBOpenSQLFieldValue(raw.get(), "select v from t", "v", std::string(), false), "&{x}:now");
    // Escapes and macros reach the engine as written (SQLite knows neither), but are expanded otherwise.
    const char* const texts[] = {"update t set v = {fn UCASE('a')}", "update t set v = :today",
                                 "update t set v = {dt 2024-12-24 18:30:00}"};
    // The same text must fail on one connection and succeed on the other. For example, {dt
    // 2024-12-24 18:30:00} is a syntax error to SQLite as written, while the rewriting turns it
    // into the plain text '2024-12-24 18:30:00.000'.
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(HLDBExecSql(raw.get(), text, false));
        EXPECT_TRUE(HLDBExecSql(expanded.get(), text, false));
    }
}

TEST(HandlerConnections, FromThePooledDefinition) {
    TempDir dir;
    TServerState state;
    // Connection definitions are registered by name for the whole process, so a random name keeps
    // this one apart from those of other tests.
    const std::string name = test::RandomTestName("pool_");
    HLDBAddPooledConnectionDef(name, SQLiteParams(dir / "pooled.sqlite"));
    HLDBPooledDefName = name;
    for (bool given : {false, true}) {
        // A parameter text is not taken while a definition is named.
        auto c = given ? HLDBCreateConnectionFor(SQLiteParams(dir / "p.sqlite"), false) : HLDBCreateConnection(false);
        EXPECT_EQ(c->ConnectionDefName, name);
        // On the second pass p.sqlite was passed in, yet the connection still leads to
        // pooled.sqlite.
        EXPECT_EQ(HLDBParamsValue(c->ParamsText(), "Database"), dir / "pooled.sqlite");
        // Both passes reach the same file, so the second one finds the table already there and
        // needs the "if not exists".
        EXPECT_TRUE(HLDBExecSql("create table if not exists pooled (id integer)", c.get()));
    }
    HLDBRemovePooledConnectionDef(name);
}

TEST(HandlerConnections, FromTheSettingsFile) {
    TempDir dir;
    TServerState state;
    const std::string ini = dir / "horasync.ini";
    ASSERT_TRUE(HLDBWriteConfig(nullptr, ini, SQLiteParams(dir / "zero.sqlite"), 0, true, false, false, "Null"));
    ASSERT_TRUE(HLDBWriteConfig(nullptr, ini, SQLiteParams(dir / "one.sqlite"), 1, false, false, false, "Eins"));
    // Number -1 must lead to the same entry as 0, while 1 selects the second entry written to the
    // same settings file.
    const std::pair<int, std::string> rows[] = {
        {-1, dir / "zero.sqlite"}, {0, dir / "zero.sqlite"}, {1, dir / "one.sqlite"}};
    for (const auto& [number, file] : rows) {
        auto c = HLDBCreateConnection(false, ini, number);
        EXPECT_TRUE(c->Connected()) << number;
        EXPECT_EQ(HLDBParamsValue(c->ParamsText(), "Database"), file) << number;
    }
}

TEST(HandlerConnections, AFailureRaisesAndShowsTheMaskedParameters) {
    TempDir dir;
    TServerState state;
    // The parent folders do not exist, and SQLite creates a missing file but not missing folders,
    // so opening has to fail.
    std::string file = dir / "missing/folder/db.sqlite";
    const std::string params = HLDBParamsSQLite(file, "u", "secret", "", false);
    for (bool showError : {false, true}) {
        // The dialogs are captured anew for each pass, so the count is 0 or 1 for that pass alone.
        TScopedDialogs dialogs;
        EXPECT_THROW(HLDBCreateConnectionFor(params, showError), std::exception);
        ASSERT_EQ(dialogs->Shown.size(), showError ? 1u : 0u);
        if (!showError) continue;
        const std::string& text = dialogs->Shown[0].Text;
        EXPECT_EQ(dialogs->Shown[0].Caption, "Datenbankverbindung");
        EXPECT_EQ(text.rfind("Meldung \"", 0), 0u) << text;
        EXPECT_NE(text.find("\"\r\n\r\nVerbindungsdaten:\r\nDriverID=SQLite"), std::string::npos) << text;
        EXPECT_NE(text.find("Password=******"), std::string::npos) << text;
        // The mask must replace the password rather than stand beside it, so the text is searched
        // for the real value too.
        EXPECT_EQ(text.find("secret"), std::string::npos) << text;
    }
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(HandlerConnections, OpenSqlOnANewConnection) {
    TempDir dir;
    TServerState state;
    // The new connections come from the program's pooled definition.
    const std::string params = SQLiteParams(dir / "q.sqlite");
    CreateTable(params);
    const std::string name = test::RandomTestName("pool_");
    HLDBAddPooledConnectionDef(name, params);
    HLDBPooledDefName = name;
    ASSERT_TRUE(HLDBExecSqlNewConnection("insert into t (id, v) values (1, 'eins')", true));
    // The query brings its new connection along: it can still be read after the call, and the
    // connection is reachable through it.
    THLDBQueryPtr q = HLDBOpenSqlNewConnection("select v from t", true);
    ASSERT_TRUE(q->Active());
    EXPECT_EQ(q->Fields(0).AsString(), "eins");
    ASSERT_NE(q->Connection(), nullptr);
    EXPECT_TRUE(q->Connection()->Connected());
    // An SQL error on a connected connection: the query comes back unopened.
    TScopedDialogs dialogs;
    // The connection works here and only the statement fails, so nothing is raised.
    // OpenSqlWithoutAConnectionRaises covers the other case, where there is no connection at all.
    THLDBQueryPtr bad = HLDBOpenSqlNewConnection("select nothing from nowhere", true);
    EXPECT_FALSE(bad->Active());
    // A connection of the caller stays the caller's.
    auto own = test::TKindConnection::Open(params);
    {
        // With a connection passed in, the query runs on that one instead of a new one. The block
        // ends the query, and the statements after it show that own is still connected.
        THLDBQueryPtr mine = HLDBOpenSqlNewConnection("select count(*) from t", false, own.get());
        EXPECT_EQ(mine->Connection(), own.get());
        EXPECT_EQ(mine->Fields(0).AsInteger(), 1);
    }
    EXPECT_TRUE(HLDBExecSqlNewConnection("insert into t (id, v) values (2, 'zwei')", false, nullptr, own.get()));
    EXPECT_TRUE(own->Connected());
    EXPECT_EQ(HLDBOpenSQLFieldValue(own.get(), "select count(*) from t", 0, false), 2);
    // q still holds a connection made from the pooled definition, so the queries are released
    // before the definition is removed.
    q.reset();
    bad.reset();
    HLDBRemovePooledConnectionDef(name);
}

TEST(HandlerConnections, OpenSqlWithoutAConnectionRaises) {
    TempDir dir;
    TServerState state;
    std::string file = dir / "no/such/db.sqlite";
    const std::string name = test::RandomTestName("pool_");
    HLDBAddPooledConnectionDef(name, HLDBParamsSQLite(file, "", "", "", false));
    HLDBPooledDefName = name;
    for (bool showError : {false, true}) {
        TScopedDialogs dialogs;
        EXPECT_THROW(HLDBOpenSqlNewConnection("select 1", showError), std::exception);
        ASSERT_EQ(dialogs->Shown.size(), showError ? 1u : 0u);
        if (showError) {
            EXPECT_EQ(dialogs->Shown[0].Caption, "Datenbankfehler");
        }
        // Without a connection the executing form raises too, rather than returning false. It runs
        // after the dialog count, so a dialog of its own cannot disturb that check.
        EXPECT_THROW(HLDBExecSqlNewConnection("delete from t", showError), std::exception);
    }
    HLDBRemovePooledConnectionDef(name);
}

TEST(SQLiteMaintenance, CompactShrinksTheFile) {
    TempDir dir;
    const std::string file = dir / "big.sqlite";
    {
        // The block closes this connection before the size is read and the file is compacted.
        auto c = test::TKindConnection::Open(SQLiteParams(file));
        HLDBExecute("CREATE TABLE blobs (id integer PRIMARY KEY, data text)", c.get());
        // 200 rows of 4000 characters are about 800,000 bytes, and the delete keeps the 10 rows
        // with ids 0 to 9, about 40,000 bytes. SQLite by default keeps freed pages in the file, so
        // it stays large until it is compacted.
        for (int i = 0; i < 200; ++i)
            HLDBExecSql("insert into blobs (id, data) values (:param1, :param2)",
                        {Variant(i), Variant(std::string(4000, 'x'))}, c.get());
        HLDBExecute("delete from blobs where id >= 10", c.get());
    }
    const auto before = std::filesystem::file_size(file);
    TScopedDialogs dialogs;
    EXPECT_TRUE(CompactSQLiteDatabase(nullptr, file));
    EXPECT_TRUE(dialogs->Shown.empty());
    // A quarter of the old size is at least 200,000 bytes, well above what 10 rows need, so the
    // limit does not depend on exact page counts.
    EXPECT_LT(std::filesystem::file_size(file), before / 4);
    auto c = test::TKindConnection::Open(SQLiteParams(file));
    EXPECT_EQ(HLDBOpenSQLFieldValue(c.get(), "select count(*) from blobs", 0, false), 10);
}

TEST(SQLiteMaintenance, CompactFailuresAreShown) {
    TempDir dir;
    test::WriteFile(dir / "notes.txt", std::string(5000, 'n'));
    // One file is missing and the other is no SQLite database. The checks after the loop make sure
    // that the failed attempt neither creates the first nor changes the second.
    const std::string rows[] = {dir / "missing.sqlite", dir / "notes.txt"};
    for (const std::string& file : rows) {
        TScopedDialogs dialogs;
        EXPECT_FALSE(CompactSQLiteDatabase(nullptr, file)) << file;
        ASSERT_EQ(dialogs->Shown.size(), 1u) << file;
        EXPECT_FALSE(dialogs->Shown[0].Text.empty());
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "missing.sqlite"));
    EXPECT_EQ(test::ReadFile(dir / "notes.txt"), std::string(5000, 'n'));
}

} // namespace
} // namespace hl
