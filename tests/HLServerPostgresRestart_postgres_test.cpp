// labels: http postgres soak
// The REST server on a PostgreSQL instance of the test's own that is restarted in the middle of a load: while the
// database is away the requests fail with the server's error answer, afterwards they succeed again without a
// restart of the server, and every acknowledged write is stored. (The shared test server is not touched: other
// tests run on it at the same time.)
#include "tests/HLServerLoadSuite.h"

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

extern char** environ;

namespace hl {
namespace {

using namespace test::load;

const std::string kServerPrograms = "/usr/lib/postgresql/15/bin";

// A PostgreSQL instance in a folder of its own on a free loopback port, stopped at the end. Run as root, its
// programs run as "nobody" (the server refuses to run as root).
class TOwnPostgresInstance {
public:
    explicit TOwnPostgresInstance(const std::string& folder) : fFolder(folder + "/pg"), fData(fFolder + "/data") {
        std::filesystem::create_directories(fFolder);
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            if (!nobody) return;
            fUid = nobody->pw_uid;
            fGid = nobody->pw_gid;
            std::filesystem::permissions(folder,
                                         std::filesystem::perms::owner_all | std::filesystem::perms::others_exec);
            if (::chown(fFolder.c_str(), fUid, fGid) != 0) return;
        }
        const std::string passwordFile = fFolder + "/pwfile";
        test::WriteFile(passwordFile, Password + "\n");
        if (fUid > 0 && ::chown(passwordFile.c_str(), fUid, fGid) != 0) return;
        if (Run({kServerPrograms + "/initdb", "-D", fData, "-U", User, "--pwfile=" + passwordFile, "-A",
                 "scram-sha-256", "-E", "UTF8", "--locale=C", "--no-sync", "--no-instructions"}) != 0)
            return;
        std::filesystem::remove(passwordFile);
        Port = FreePort();
        test::WriteFile(fData + "/postgresql.conf",
                        test::ReadFile(fData + "/postgresql.conf") +
                            "\nlisten_addresses = '127.0.0.1'\nport = " + std::to_string(Port) +
                            "\nunix_socket_directories = ''\nmax_connections = 200\nfsync = off\n"
                            "synchronous_commit = off\nfull_page_writes = off\n");
        Started = Control({"start"}) == 0;
    }
    ~TOwnPostgresInstance() {
        if (Started) Control({"-m", "immediate", "stop"});
    }
    TOwnPostgresInstance(const TOwnPostgresInstance&) = delete;
    TOwnPostgresInstance& operator=(const TOwnPostgresInstance&) = delete;

    // A fast restart: the sessions are ended, the server shuts down cleanly and starts again.
    bool Restart() { return Control({"-m", "fast", "restart"}) == 0; }

    std::string Params(const std::string& database) const {
        return HLDBParamsPostgreSQL("127.0.0.1", database, User, Password, Port, "Test", true);
    }
    std::string Log() const { return test::ReadFile(fFolder + "/server.log") + test::ReadFile(fFolder + "/out.txt"); }

    const std::string User = "hlload";
    const std::string Password = test::RandomTestName("pw");
    int Port = 0;
    bool Started = false;

private:
    int Control(std::vector<std::string> arguments) {
        std::vector<std::string> command{kServerPrograms + "/pg_ctl", "-D", fData, "-l",
                                         fFolder + "/server.log",     "-w", "-t",  "60"};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return Run(command);
    }

    // Runs the program (as the server user) and waits for it; its exit code, -1 when it did not exit.
    int Run(std::vector<std::string> command) {
        if (fUid > 0)
            command.insert(command.begin(), {"/usr/bin/setpriv", "--reuid=" + std::to_string(fUid),
                                             "--regid=" + std::to_string(fGid), "--clear-groups", "--"});
        std::vector<char*> argv;
        for (std::string& argument : command) argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string out = fFolder + "/out.txt";
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        pid_t pid = -1;
        const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (failed != 0) return -1;
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string fFolder, fData;
    uid_t fUid = 0;
    gid_t fGid = 0;
};

// Creates, reads, changes and deletes a client and a time entry, and reads the system record; true when every
// step got its success.
bool ServesEveryOperation(const std::string& base) {
    TKeepAliveClient client(base);
    const std::string entry = "project_nr=" + FormValue(kProject) + "&user_nr=" + FormValue(kUser) +
                              "&FromTime=45000.25&TillTime=45000.5&comment=one";
    const std::vector<std::pair<std::string, std::string>> routes = {{"/client/", "clientname=Probe&info=one"},
                                                                     {"/timestamp/", entry}};
    for (const auto& [route, fields] : routes) {
        const std::string path = route + PathId(CreateGUIDString());
        if (client.Send("PUT", path, fields).Status != 201 || client.Send("GET", path).Status != 200 ||
            client.Send("POST", path, "info=two&comment=two").Status != 200 ||
            client.Send("DELETE", path).Status != 200)
            return false;
    }
    return client.Send("GET", "/system").Status == 200;
}

TEST(ServerPostgresRestart, FailsClearlyWhileTheDatabaseIsAwayAndRecoversWithoutARestart) {
    if (!std::filesystem::exists(kServerPrograms + "/initdb")) GTEST_SKIP() << "no PostgreSQL server programs";
    curl_global_init(CURL_GLOBAL_DEFAULT);
    const test::TempDir dir("hlpgrestart");
    TOwnPostgresInstance instance(dir.Path());
    ASSERT_TRUE(instance.Started) << instance.Log();
    test::TKindConnection::Open(instance.Params("postgres"))->ExecuteDirect("create database hlload");
    const std::string params = instance.Params("hlload");
    RaiseToProgramLevel(params);
    ASSERT_FALSE(HasFailure());

    TInProcessServer server(dir.Path());
    WriteLoadSettings(server.ProgramFolder(), params, 0, false);
    ASSERT_FALSE(HasFailure());
    server.Start();
    CreateOwners(server.Base());
    ASSERT_TRUE(ServesEveryOperation(server.Base()));

    // The restart falls in the middle of the load, which goes on as long again after it.
    const int seconds = LoadSeconds();
    const auto restartAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(500 * seconds);
    std::optional<std::chrono::steady_clock::time_point> restarted;
    bool restartedCleanly = false;
    const TLoadResult result = RunLoad(
        server.Base(), 16,
        [&] {
            const auto now = std::chrono::steady_clock::now();
            if (!restarted && now >= restartAt) {
                restartedCleanly = instance.Restart();
                restarted = std::chrono::steady_clock::now();
            }
            return restarted && now >= *restarted + std::chrono::milliseconds(500 * seconds);
        },
        [&] { server.Pump(); });
    std::cout << "load: " << result.Summary() << std::endl;
    ASSERT_TRUE(restartedCleanly) << instance.Log();
    // Every request was answered by the server, a refusal with its error text.
    EXPECT_EQ(result.FaultCount, 0) << result.Summary();
    EXPECT_EQ(result.Count("transport"), 0) << result.Summary();
    EXPECT_GT(result.Count("create 201"), 0) << result.Summary();
    EXPECT_GT(Refusals(result), 0) << "no request met the restart: " << result.Summary();

    // The same server serves again (a bounded wait for the database to take connections).
    EXPECT_TRUE(Eventually([&] { return ServesEveryOperation(server.Base()); })) << instance.Log();
    const std::unique_ptr<THLADConnection> connection = test::TKindConnection::Open(params);
    const std::vector<std::string> problems = CheckStored(*connection, result.Records);
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

} // namespace
} // namespace hl
