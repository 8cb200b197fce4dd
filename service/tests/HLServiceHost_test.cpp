// labels: http sqlite statusblock
// The service program itself: horasyncsvc started in a program folder of its own (the built program linked or
// copied there), asked over loopback, read through the shared status block, and stopped with SIGTERM. Each test
// program's block has a name of its own (HLServiceStatusBlockTesting.h); the tests that start the service still
// run one at a time (label "statusblock").
#include "service/HLServiceStatusBlock.h"

#include "HLBuildVersion.h"
#include "core/qdFuncsIni.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/schema/HLDBPatchlevel.h"
#include "platform/HLSharedMemory.h"
#include "server/HLServerStartup.h"
#include "service/tests/HLServiceHostTesting.h"
#include "service/tests/HLServiceStatusBlockTesting.h"

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace hl {
namespace {

using namespace test::servicehost;

// The service program in a program folder of its own, its output in out.txt and err.txt there.
class TServiceProcess {
public:
    explicit TServiceProcess(const test::TempDir& folder) : fFolder(folder) {
        const std::string program = fFolder / "horasyncsvc";
        std::error_code ec;
        if (!std::filesystem::exists(program, ec)) {
            std::filesystem::create_hard_link(HL_HORASYNCSVC_PATH, program, ec);
            if (ec) std::filesystem::copy_file(HL_HORASYNCSVC_PATH, program, ec);
        }
    }
    ~TServiceProcess() {
        if (fPid > 0 && !fExit) {
            ::kill(fPid, SIGKILL);
            int status = 0;
            ::waitpid(fPid, &status, 0);
        }
    }

    // extraEnvironment: "NAME=value" entries added to this process's environment for the program.
    void Start(const std::vector<std::string>& extraEnvironment = {}) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string out = fFolder / "out.txt", err = fFolder / "err.txt";
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const std::string program = fFolder / "horasyncsvc";
        std::vector<char*> argv{const_cast<char*>(program.c_str()), nullptr};
        std::vector<char*> environment;
        for (char** e = environ; *e; ++e) environment.push_back(*e);
        for (const std::string& e : extraEnvironment) environment.push_back(const_cast<char*>(e.c_str()));
        environment.push_back(nullptr);
        const int failed = posix_spawn(&fPid, program.c_str(), &actions, nullptr, argv.data(), environment.data());
        posix_spawn_file_actions_destroy(&actions);
        ASSERT_EQ(failed, 0) << program;
    }

    // True once the process has ended (its exit status is then kept).
    bool Ended() {
        if (fExit) return true;
        int status = 0;
        if (::waitpid(fPid, &status, WNOHANG) != fPid) return false;
        fExit = status;
        return true;
    }
    // Waits for the end; the exit code, or -1 when it did not exit normally (or took longer than a minute).
    int WaitForExit() {
        if (!Eventually([this] { return Ended(); })) return -1;
        return WIFEXITED(*fExit) ? WEXITSTATUS(*fExit) : -1;
    }
    void Terminate() { ::kill(fPid, SIGTERM); }
    void Signal(int signal) { ::kill(fPid, signal); }

    // Waits until the program answers /echo on the port; false when it ended or took longer than a minute.
    bool WaitForEcho(int port, const std::string& password) {
        return Eventually([&] {
                   if (Ended()) return true;
                   return Get(EchoURL(port), "admin", password).Status == 200;
               }) &&
               !Ended();
    }

    std::string Out() const { return test::ReadFile(fFolder / "out.txt"); }
    // Waits until the program has written its access lines (they end with the "running" line, which flushes them:
    // the first answer to /echo may come before); false when it ended or took longer than a minute.
    bool WaitForAccessLines() {
        return Eventually([&] { return Ended() || Out().find("horasyncsvc: running") != std::string::npos; }) &&
               !Ended();
    }
    std::string Err() const { return test::ReadFile(fFolder / "err.txt"); }
    std::string Log() const { return test::ReadFile(fFolder / "horasyncsvc.log"); }
    std::string Program() const { return fFolder / "horasyncsvc"; }

private:
    const test::TempDir& fFolder;
    pid_t fPid = -1;
    std::optional<int> fExit;
};

// A notification socket as systemd offers one to the services it starts: the messages a program sends to it.
class TNotifySocket {
public:
    explicit TNotifySocket(const test::TempDir& folder) : fPath(folder / "notify") {
        fFd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", fPath.c_str());
        fBound = fPath.size() < sizeof address.sun_path &&
                 ::bind(fFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        // a program that never sends lets the test fail instead of hanging
        timeval wait{60, 0};
        ::setsockopt(fFd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    }
    ~TNotifySocket() { ::close(fFd); }
    bool Bound() const { return fBound; }
    std::string Environment() const { return "NOTIFY_SOCKET=" + fPath; }
    // The next message; empty when none came.
    std::string Next() {
        char buffer[512];
        const ssize_t n = ::recv(fFd, buffer, sizeof buffer, 0);
        return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
    }

private:
    std::string fPath;
    int fFd = -1;
    bool fBound = false;
};

class ServiceHost : public ::testing::Test {
protected:
    void SetUp() override {
        HLServerStartup();
        test::UseOwnServiceStatusBlock();
        fDir = std::make_unique<test::TempDir>("hlsvc");
        // no block left over from a program that was killed
        CloseServiceStatusBlock();
        HLSharedMemory().Remove(HLServiceStatusBlockName());
    }
    // no block of this test program left on the machine by a program that was killed
    void TearDown() override { HLSharedMemory().Remove(HLServiceStatusBlockName()); }

    void WriteSettings(int port) { WriteServiceSettings(fDir->Path(), port); }

    std::string Ini() const { return *fDir / "horasync.ini"; }

    std::unique_ptr<test::TempDir> fDir;
};

TEST_F(ServiceHost, PublishesItsServerWhileRunningAndEndsCleanlyOnSIGTERM) {
    const int port = FreePort();
    ASSERT_NO_FATAL_FAILURE(WriteSettings(port));
    TServiceProcess service(*fDir);
    service.Start();
    ASSERT_TRUE(service.WaitForEcho(port, kPassword)) << service.Out() << service.Err();

    // three accepted requests and a refused login, all counted as requests and none as an error
    for (int i = 0; i < 2; ++i) EXPECT_EQ(Get(EchoURL(port), "admin", kPassword).Status, 200);
    EXPECT_EQ(Get(EchoURL(port), "admin", "falsch").Status, 401);
    THLWebserverInfo info;
    // the echo that the wait saw answered counts as well
    ASSERT_TRUE(Eventually([&] { return ReadServiceStatusBlock(info) && info.CommandCount >= 4; }))
        << info.CommandCount;

    EXPECT_EQ(info.IP, "127.0.0.1");
    EXPECT_EQ(info.ExternalIP, "");
    EXPECT_EQ(info.Port, port);
    EXPECT_GE(info.CommandCount, 4);
    EXPECT_EQ(info.ErrorCount, 0);
    EXPECT_EQ(info.DateTimeLastError, 0);
    EXPECT_GE(info.BytesReceived, static_cast<std::int32_t>(4 * std::string("/echo").size()));
    EXPECT_GT(info.BytesSent, 0);
    EXPECT_GT(info.DateTimeStarted, 0);
    EXPECT_GE(info.DateTimeLastCommand, info.DateTimeStarted);
    EXPECT_GE(info.DateTimeCreated, info.DateTimeLastCommand);
    EXPECT_GE(info.DateTimeLastWrite, info.DateTimeCreated);
    EXPECT_EQ(info.Options, kHLWebserverOptionLogin | kHLWebserverOptionLogging);
    EXPECT_EQ(info.WebserverUsername, "admin");
    EXPECT_TRUE(info.WebserverLoginActive);
    EXPECT_FALSE(info.WebserverUseSSL);
    EXPECT_EQ(info.WebserverEncoding, 2);
    EXPECT_EQ(info.Titel, "Horalog Zodazuravi");
    EXPECT_EQ(info.Version, std::to_string(HL_VERSION_MAJOR) + "." + std::to_string(HL_VERSION_MINOR) + "." +
                                std::to_string(HL_VERSION_RELEASE) + "." + std::to_string(HL_VERSION_BUILD));
    EXPECT_EQ(info.Exename, service.Program());
    EXPECT_EQ(info.DatabaseInifile, Ini());
    EXPECT_NE(info.Database.find("Database=" + (*fDir / "data.sqlite")), std::string::npos) << info.Database;
    EXPECT_EQ(info.PatchlevelApplication, HLDBProgramPatchlevel);
    EXPECT_EQ(info.PatchlevelDatabase, HLDBProgramPatchlevel);
    EXPECT_EQ(info.REST_API_LEVEL, 12);

    // neither the password nor its scrambled form reaches the block; its password and data fields stay zero
    THLWebserverInfoBytes bytes{};
    ASSERT_TRUE(HLSharedMemory().Read(HLServiceStatusBlockName(), bytes.data(), bytes.size()));
    const std::string raw(bytes.begin(), bytes.end());
    EXPECT_EQ(raw.find(kPassword), std::string::npos);
    EXPECT_EQ(raw.find(HLEncryptPassword(kPassword)), std::string::npos);
    for (std::size_t i = 0; i <= kHLWebserverUsernameLength; ++i)
        EXPECT_EQ(bytes[WebserverInfoOffset::WebserverPassword + i], 0) << i;
    for (std::size_t i = 0; i <= kHLWebserverTextLength; ++i) EXPECT_EQ(bytes[WebserverInfoOffset::Data + i], 0) << i;

    service.Terminate();
    EXPECT_EQ(service.WaitForExit(), 0) << service.Err();
    EXPECT_NE(Get(EchoURL(port), "admin", kPassword).Code, CURLE_OK);
    THLWebserverInfo after;
    after.Port = -1;
    EXPECT_TRUE(ReadServiceStatusBlock(after));
    EXPECT_EQ(after, THLWebserverInfo{});
    ExpectLogInOrder(service.Log(), {"Starting ZodaZuravi-Service ...", "Creating RestServer", "Starting RestServer",
                                     "RestServer active", "ZodaZuravi-Service started",
                                     "Stopping ZodaZuravi-Service ...", "ZodaZuravi-Service stopped"});
    // the server's own lines (logging is on) land in the same log
    EXPECT_NE(service.Log().find("CONNECTED TO:"), std::string::npos);
}

TEST_F(ServiceHost, PausesOnSIGUSR1AndContinuesOnSIGUSR2) {
    const int port = FreePort();
    ASSERT_NO_FATAL_FAILURE(WriteSettings(port));
    TNotifySocket notify(*fDir);
    ASSERT_TRUE(notify.Bound());
    TServiceProcess service(*fDir);
    service.Start({notify.Environment()});
    ASSERT_TRUE(service.WaitForEcho(port, kPassword)) << service.Out() << service.Err();
    EXPECT_EQ(notify.Next(), "STATUS=Running");
    THLWebserverInfo info;
    ASSERT_TRUE(Eventually([&] { return ReadServiceStatusBlock(info) && info.DateTimeStarted > 0; }));

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        service.Signal(SIGUSR1);
        EXPECT_EQ(notify.Next(), "STATUS=Paused");
        // paused: nothing listens, the block is still published with the start time cleared
        EXPECT_NE(Get(EchoURL(port), "admin", kPassword).Code, CURLE_OK);
        ASSERT_TRUE(Eventually([&] { return ReadServiceStatusBlock(info) && info.DateTimeStarted == 0; }));
        EXPECT_EQ(info.IP, "127.0.0.1");
        EXPECT_EQ(info.Port, port);
        EXPECT_FALSE(service.Ended());

        service.Signal(SIGUSR2);
        EXPECT_EQ(notify.Next(), "STATUS=Running");
        EXPECT_EQ(Get(EchoURL(port), "admin", kPassword).Status, 200);
        ASSERT_TRUE(Eventually([&] { return ReadServiceStatusBlock(info) && info.DateTimeStarted > 0; }));
    }

    // a paused service stops as a running one does
    service.Signal(SIGUSR1);
    EXPECT_EQ(notify.Next(), "STATUS=Paused");
    service.Terminate();
    EXPECT_EQ(service.WaitForExit(), 0) << service.Err();
    ExpectLogInOrder(service.Log(),
                     {"ZodaZuravi-Service started", "Stopping ZodaZuravi-Service ...", "ZodaZuravi-Service stopped"});
}

TEST_F(ServiceHost, FirstStartCreatesItsSettingsAndDatabaseAndServesLoopback) {
    if (PortInUse(8090)) GTEST_SKIP() << "port 8090 is in use on this machine";
    TServiceProcess service(*fDir);
    service.Start();
    ASSERT_TRUE(service.WaitForEcho(8090, std::string())) << service.Out() << service.Err();
    ASSERT_TRUE(service.WaitForAccessLines()) << service.Out() << service.Err();

    const TAnswer echo = Get(EchoURL(8090), "admin", std::string());
    EXPECT_EQ(echo.Status, 200);
    EXPECT_NE(echo.Body.find("\"statustext\":\"echo\""), std::string::npos) << echo.Body;
    EXPECT_NE(service.Out().find("curl -u admin: http://127.0.0.1:8090/echo"), std::string::npos) << service.Out();

    // one configuration: the SQLite database beside the program, at the program's level; login on, no password
    const std::string database = *fDir / "horasync.sqlite";
    EXPECT_EQ(HLDBReadConfig(Ini(), 1), "");
    EXPECT_NE(HLDBReadConfig(Ini(), 0).find("Database=" + database), std::string::npos) << test::ReadFile(Ini());
    EXPECT_EQ(IniReadVariant(Ini(), "Connection", "LoginActive", Variant(0)).AsInteger(), 1);
    EXPECT_EQ(IniReadVariant(Ini(), "Connection", "LoginUsername", Variant("")).AsString(), "admin");
    EXPECT_EQ(IniReadVariant(Ini(), "Connection", "LoginPassword", Variant("")).AsString(), "");
    THLWebserverInfo info;
    ASSERT_TRUE(Eventually([&] { return ReadServiceStatusBlock(info) && !info.IP.empty(); }));
    EXPECT_EQ(info.PatchlevelDatabase, HLDBProgramPatchlevel);
    EXPECT_EQ(info.Port, 8090);

    service.Terminate();
    EXPECT_EQ(service.WaitForExit(), 0) << service.Err();
    // the fix-ups of a created database: the columns that no schema level holds
    THLADConnection created;
    created.SetParamsText("DriverID=SQLite\r\nDatabase=" + database + "\r\n");
    created.SetCheckCreateRightsAfterConnect(false);
    created.Open();
    for (const char* column : {"checkedby_nr", "date_checked"})
        EXPECT_TRUE(created.FieldExists("vacationrequests", column)) << column;
}

TEST_F(ServiceHost, AFailedStartNamesItsReasonAndEndsWithAnError) {
    TPort busy(true);
    struct TCase {
        const char* Name;
        bool Database;      // the configured database exists (else the port is free)
        std::string Reason; // in the error output
    };
    const std::vector<TCase> cases = {
        {"port in use", true, "the server did not start"},
        {"no database", false, "CONNECTION FAILED"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        fDir = std::make_unique<test::TempDir>("hlsvc");
        ASSERT_NO_FATAL_FAILURE(WriteSettings(c.Database ? busy.Port() : FreePort()));
        // the configuration names a database in a folder that does not exist
        if (!c.Database) IniWriteVariant(Ini(), "DBConfig0", "Databasename", Variant(*fDir / "missing/data.sqlite"));
        TServiceProcess service(*fDir);
        service.Start();
        EXPECT_NE(service.WaitForExit(), 0) << service.Out();
        EXPECT_NE(service.Err().find(c.Reason), std::string::npos) << service.Err();
        ExpectLogInOrder(service.Log(), {"Starting ZodaZuravi-Service ...", "Creating RestServer",
                                         "Starting RestServer", "ZodaZuravi-Service NOT started"});
        EXPECT_EQ(service.Log().find("RestServer active"), std::string::npos);
        THLWebserverInfo info;
        ReadServiceStatusBlock(info);
        EXPECT_EQ(info, THLWebserverInfo{});
    }
}

} // namespace
} // namespace hl
