// labels: postgres
// The database-core suite on the PostgreSQL test server (HL_TEST_PG_* from scripts/test-databases).
#include "data/tests/HLDBCoreSuite.h"

#include <chrono>
#include <filesystem>
#include <thread>

namespace hl::test {
namespace {

THLDBCoreTarget ServerTarget() {
    return THLDBCoreTarget{"PostgreSQL",
                           hldbPostgreSQL,
                           [] { return ServerParamsFromEnv("PG", "PG"); },
                           [] {
                               auto params = ServerParamsFromEnv("PG", "PG").value_or("DriverID=PG\r\n");
                               HLDBParamsSetValue(params, "Server", "127.0.0.1");
                               HLDBParamsSetValue(params, "Port", "1"); // nothing listens there
                               HLDBParamsSetValue(params, "LoginTimeout", "2");
                               return params;
                           },
                           "timestamp",
                           "bytea",
                           "text"};
}

INSTANTIATE_TEST_SUITE_P(PostgreSQL, HLDBCoreSuite, ::testing::Values(ServerTarget()),
                         [](const auto& p) { return std::string(p.param.Name); });

// The SSLMode of the parameters reaches the client library: the test server speaks no TLS, so a mode that requires
// it cannot connect, and one that turns it off can.
TEST(HLDBCorePostgres, TheSSLModeReachesTheClientLibrary) {
    const std::optional<std::string> server = ServerParamsFromEnv("PG", "PG");
    if (!server) GTEST_SKIP() << "no PostgreSQL test server";
    struct TCase {
        const char* Mode;
        bool Connects;
    } cases[] = {{"disable", true}, {"prefer", true}, {"require", false}, {"verify-full", false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Mode);
        std::string params = *server;
        HLDBParamsSetValue(params, "SSLMode", c.Mode);
        HLDBParamsSetValue(params, "SSLRootCert", "/nonexistent/root.crt");
        THLADConnection connection;
        connection.SetParamsText(params);
        connection.SetCheckCreateRightsAfterConnect(false);
        if (c.Connects) {
            EXPECT_NO_THROW(connection.Open());
            continue;
        }
        try {
            connection.Open();
            ADD_FAILURE() << "connected without TLS";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find("SSL"), std::string::npos) << e.what();
        }
    }
}

// A server on this computer named by its loopback address is reached through the socket it keeps in one of the
// default folders (the server then sees no network address), and over the network where it keeps none there; a
// mode that asks for TLS keeps the network.
TEST(HLDBCorePostgres, ALocalServerIsReachedThroughItsSocket) {
    const std::optional<std::string> server = ServerParamsFromEnv("PG", "PG");
    if (!server) GTEST_SKIP() << "no PostgreSQL test server";
    const std::string port = HLDBParamsValue(*server, "Port");
    bool socketKept = false;
    for (const char* folder : {"/run/postgresql", "/var/run/postgresql", "/tmp"})
        socketKept = socketKept || std::filesystem::exists(std::string(folder) + "/.s.PGSQL." + port);
    struct TCase {
        const char* Server;
        const char* SSLMode;
        bool Socket;
    } cases[] = {{"127.0.0.1", "", socketKept},
                 {"localhost", "prefer", socketKept},
                 {"127.0.0.1", "disable", socketKept},
                 {"127.0.0.1", "require", false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Server) + " " + c.SSLMode);
        std::string params = *server;
        HLDBParamsSetValue(params, "Server", c.Server);
        HLDBParamsSetValue(params, "SSLMode", c.SSLMode);
        THLADConnection connection;
        connection.SetParamsText(params);
        connection.SetCheckCreateRightsAfterConnect(false);
        if (std::string(c.SSLMode) == "require") {
            // the test server speaks no TLS: the network was tried, not the socket
            EXPECT_THROW(connection.Open(), std::exception);
            continue;
        }
        connection.Open();
        THLADQuery q(&connection);
        q.SQL = "select case when inet_server_addr() is null then 1 else 0 end as local_socket";
        q.Open();
        EXPECT_EQ(q.Fields(0).AsInteger(), c.Socket ? 1 : 0);
    }
}

} // namespace
} // namespace hl::test

namespace hl::test {
namespace {

// The notice that the system settings changed: a session that listens reads it without a statement, once; a
// notice sent inside a transaction arrives with its commit, and none with its rollback.
TEST(HLDBCorePostgres, TheSettingsNoticeReachesTheSessionsThatListen) {
    const std::optional<std::string> server = ServerParamsFromEnv("PG", "PG");
    if (!server) GTEST_SKIP() << "no PostgreSQL test server";
    const auto open = [&] {
        auto connection = std::make_unique<THLADConnection>();
        connection->SetParamsText(*server);
        connection->SetCheckCreateRightsAfterConnect(false);
        connection->Open();
        return connection;
    };
    const std::unique_ptr<THLADConnection> listener = open(), writer = open();
    const auto noticedSoon = [&] {
        for (int i = 0; i < 200; ++i) {
            if (listener->SettingsNoticed()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    };
    EXPECT_TRUE(listener->SettingsNoticed()) << "the first call listens";
    EXPECT_FALSE(listener->SettingsNoticed());
    writer->NoticeSettingsChanged();
    EXPECT_TRUE(noticedSoon());
    const std::uint64_t before = HLDBStatementCount();
    EXPECT_FALSE(listener->SettingsNoticed()) << "read once";
    EXPECT_EQ(HLDBStatementCount(), before) << "no statement of its own";

    writer->StartTransaction();
    writer->NoticeSettingsChanged();
    writer->Rollback();
    writer->StartTransaction();
    writer->NoticeSettingsChanged();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(listener->SettingsNoticed()) << "neither a rolled back notice nor one before its commit";
    writer->Commit();
    EXPECT_TRUE(noticedSoon());
}

} // namespace
} // namespace hl::test
