// labels: sqlite ui
// The reconnect dialog's rules on an SQLite database: the timing and its lines, the ping before the attempt, a
// failed and a successful attempt, and the window refused while one is open or the connection does not reconnect.
#include "ui/dialogs/FormHLDBReconnect.h"

#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/schema/HLDBCreateDatabase.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace hl {
namespace {

// Holds a real SQLite file and a connection that has its parameters but is not opened, only marked
// as lost, so an attempt has something to restore.
class DBReconnect : public ::testing::Test {
protected:
    void SetUp() override {
        std::string database = fDir / "r.sqlite";
        ASSERT_TRUE(CreateSQLiteDatabase(nullptr, database, std::string(), std::string()));
        fConnection.SetParamsText(HLDBParamsSQLite(database, "", "", "Test", false));
        // ShowDBReconnect refuses a connection without this, as a test below shows.
        fConnection.SetReconnectActive(true);
        fConnection.ConnectionLost = true;
    }
    // Builds a session whose time, waiting and ping are replaced, so the lines can be compared
    // exactly and neither network nor delay is involved. The ping refers to the fixture, so the
    // session must not outlive it.
    std::unique_ptr<THLDBReconnectSession> Session(const std::string& server, bool reconnect) {
        auto s = std::make_unique<THLDBReconnectSession>(fConnection, server, reconnect, "Verbindung unterbrochen");
        s->TimeText = [] { return std::string("12:00:00"); };
        s->Wait = [](int) {}; // the clock: no real waiting
        s->Ping = [this](const std::string& host, int count, int timeout) {
            // Host, count and timeout in one text, such as "db.example.org/2/10".
            Pinged.push_back(host + "/" + std::to_string(count) + "/" + std::to_string(timeout));
            return PingAnswers;
        };
        return s;
    }
    test::TempDir fDir{"hlreconn"};
    THLADConnection fConnection;
    std::vector<std::string> Pinged;
    bool PingAnswers = true;
};

TEST_F(DBReconnect, TheFirstAttemptWaitsByTheReconnectFlag) {
    auto quick = Session("", true);
    // The intervals are milliseconds and the line shows whole seconds: 100 becomes 0, 5000 becomes
    // 5.
    EXPECT_EQ(quick->FirstInterval(), 100);
    quick->Shown();
    EXPECT_EQ(quick->Lines().back(), "12:00:00: Teste Verbindung erneut in 0 Sekunden ...");
    auto slow = Session("", false);
    EXPECT_EQ(slow->FirstInterval(), 5000);
    slow->Shown();
    EXPECT_EQ(slow->Lines().back(), "12:00:00: Teste Verbindung erneut in 5 Sekunden ...");
    const std::string ini = fDir / "t.ini";
    // InitialDelay takes the place of both the 100 and the 5000 for the first attempt;
    // ReconnectDelay is the interval between later ones.
    test::WriteFile(ini, "[DBConnectionCheck]\r\nInitialDelay=2000\r\nReconnectDelay=7000\r\n");
    HLDBReconnectIniFileName = ini;
    EXPECT_EQ(Session("", true)->FirstInterval(), 2000);
    EXPECT_EQ(Session("", false)->Interval(), 7000);
    // The name is global; left set, it would point sessions of later tests to a file in this
    // test's temporary directory.
    HLDBReconnectIniFileName.clear();
}

TEST_F(DBReconnect, AnUnreachableServerLeavesTheConnectionAlone) {
    // The SQLite file itself could be opened, so only the failed ping can stop this attempt. The
    // connection must stay closed and keep its lost mark.
    PingAnswers = false;
    auto s = Session("db.example.org", false);
    EXPECT_FALSE(s->Attempt());
    EXPECT_EQ(Pinged, (std::vector<std::string>{"db.example.org/2/10"}));
    ASSERT_EQ(s->Lines().size(), 3u);
    EXPECT_EQ(s->Lines()[0], "12:00:00: Server nicht erreichbar: db.example.org");
    EXPECT_EQ(s->Lines()[2], "12:00:00: Teste Verbindung erneut in 5 Sekunden ...");
    EXPECT_FALSE(fConnection.Connected());
    EXPECT_TRUE(fConnection.ConnectionLost);
}

TEST_F(DBReconnect, AFailingDatabaseShowsItsErrorAndTriesAgain) {
    // SQLite creates no missing directories, so opening fails here even where a missing file alone
    // would be created.
    std::string missing = fDir / "gone/none.sqlite";
    fConnection.SetParamsText(HLDBParamsSQLite(missing, "", "", "Test", false));
    auto s = Session("", false);
    EXPECT_FALSE(s->Attempt());
    EXPECT_TRUE(Pinged.empty()); // no address: no ping
    ASSERT_EQ(s->Lines().size(), 3u);
    // The error's wording comes from the database layer, so only the time in front of it is
    // checked.
    EXPECT_NE(s->Lines()[0].find("12:00:00: "), std::string::npos);
    EXPECT_EQ(s->Lines()[2], "12:00:00: Teste Verbindung erneut in 5 Sekunden ...");
}

TEST_F(DBReconnect, ARestoredConnectionClearsTheLostMark) {
    auto s = Session("127.0.0.1", true);
    int waited = 0;
    // Replaces the fixture's empty wait by a sum: a successful attempt asks for 500 ms in all,
    // without the test really waiting.
    s->Wait = [&](int ms) { waited += ms; };
    EXPECT_TRUE(s->Attempt());
    EXPECT_TRUE(fConnection.Connected());
    EXPECT_FALSE(fConnection.ConnectionLost);
    EXPECT_EQ(s->Lines().back(), "12:00:00: Die Verbindung zur Datenbank wurde wieder hergestellt");
    EXPECT_EQ(waited, 500);
}

TEST_F(DBReconnect, TheWindowIsRefusedForAConnectionThatDoesNotReconnect) {
    test::HLTestApplication();
    // Takes back what SetUp switched on; the call must return at once, since nothing here would
    // close a window.
    fConnection.SetReconnectActive(false);
    EXPECT_FALSE(ShowDBReconnect("x", "", "", true, nullptr, "", &fConnection));
}

TEST_F(DBReconnect, TheWindowClosesItselfOnceTheConnectionWorks) {
    test::HLTestApplication();
    // Nothing clicks or closes the window: the call comes back with true because the window's own
    // attempt reaches the SQLite file.
    EXPECT_TRUE(ShowDBReconnect("Verbindung unterbrochen", "Rückkehr aus Ruhezustand/Energiesparen", "", true, nullptr,
                                "", &fConnection));
    EXPECT_FALSE(fConnection.ConnectionLost);
}

} // namespace
} // namespace hl
