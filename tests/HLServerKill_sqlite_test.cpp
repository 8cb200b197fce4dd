// labels: http sqlite statusblock soak
// The service program killed with SIGKILL in the middle of a write load on its SQLite database: the database file
// stays sound, every acknowledged write is in it, and the program started again serves. Its status block has a name
// of this test program's own; it runs one at a time with the other tests that start the service (label
// "statusblock").
#include "tests/HLServerServiceProgram.h"

namespace hl {
namespace {

using namespace test::load;

using TService = test::load::TServiceProgram;

bool Serves(const std::string& base) {
    TKeepAliveClient client(base);
    return client.Send("GET", "/echo").Status == 200;
}

TEST(ServerKill, KeepsTheDatabaseSoundAndEveryAcknowledgedWrite) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    const test::TempDir dir("hlkill");
    const std::string params = NewSQLiteDatabase(dir / "data.sqlite");
    const int port = FreePort();
    WriteLoadSettings(dir.Path(), params, port, true);
    ASSERT_FALSE(HasFailure());
    const std::string base = "http://127.0.0.1:" + std::to_string(port);

    TService service(dir.Path());
    service.Start();
    ASSERT_TRUE(Eventually([&] { return !service.Running() || Serves(base); }) && service.Running())
        << service.Output();
    CreateOwners(base);

    // The kill falls in the middle of the load; the clients go on a little while after it (their requests then
    // find nobody).
    const auto started = std::chrono::steady_clock::now();
    const auto killAt = started + std::chrono::milliseconds(500 * LoadSeconds());
    bool killed = false;
    const TLoadResult result = RunLoad(base, kThreads, [&] {
        const auto now = std::chrono::steady_clock::now();
        if (!killed && now >= killAt) {
            service.Kill();
            killed = true;
        }
        return killed && now >= killAt + std::chrono::milliseconds(300);
    });
    std::cout << "load: " << result.Summary() << std::endl;
    EXPECT_EQ(result.FaultCount, 0) << result.Summary();
    EXPECT_GT(result.Count("create 201"), 0) << result.Summary();

    {
        const std::unique_ptr<THLADConnection> connection = test::TKindConnection::Open(params);
        EXPECT_EQ(HLDBOpenSQLFieldValue<std::string>(connection.get(), "pragma integrity_check", std::string(), true),
                  "ok");
        const std::vector<std::string> problems = CheckStored(*connection, result.Records);
        EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
        connection->Close();
    }

    // Started again on the same database, the program serves: a new client is created and read back.
    service.Start();
    ASSERT_TRUE(Eventually([&] { return !service.Running() || Serves(base); }) && service.Running())
        << service.Output();
    TKeepAliveClient client(base);
    const std::string key = CreateGUIDString();
    EXPECT_EQ(client.Send("PUT", "/client/" + PathId(key), "clientname=After&info=restart").Status, 201);
    const TReply read = client.Send("GET", "/client/" + PathId(key));
    EXPECT_EQ(read.Status, 200);
    EXPECT_NE(read.Body.find("\"restart\""), std::string::npos) << read.Body;
    EXPECT_EQ(service.Stop(), 0) << service.Output();
}

} // namespace
} // namespace hl
