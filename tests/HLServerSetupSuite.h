#pragma once
// The steps of the README's section "Running on PostgreSQL or MariaDB" on the test database servers: the role and
// database made with the section's own SQL (its names and password replaced by the test's), a fresh program folder
// with the two programs, "horasyncctl set-database ... --test" with the password on standard input, horasyncsvc
// started (it creates the schema), /echo and a client created and read back over HTTP; then a second start that
// leaves the schema alone, and a start on a database of a newer version, which is refused. The service program's
// status block has a name of this test program's own; these run one at a time with the other tests that start the
// service (label "statusblock").
#include "core/qdFuncsIni.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/schema/HLDBPatchlevel.h"
#include "service/tests/HLServiceStatusBlockTesting.h"
#include "tests/support/HLDBTestServers.h"
#include "tests/support/HLTestHttpClient.h"
#include "tests/support/HLTestLoopback.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace hl::test::serversetup {

// The README's text with every occurrence of the words replaced.
inline std::string Replaced(std::string text, const std::vector<std::pair<std::string, std::string>>& words) {
    for (const auto& [from, to] : words) {
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    }
    return text;
}

// The statements of the n-th "```sql" block of the README's section (0: PostgreSQL, 1: MariaDB).
inline std::vector<std::string> ReadmeStatements(int n) {
    const std::string readme = ReadFile(std::string(HL_SOURCE_DIR) + "/README.md");
    const std::size_t section = readme.find("\n## Running on PostgreSQL or MariaDB\n");
    if (section == std::string::npos) return {};
    const std::size_t end = readme.find("\n## ", section + 1);
    std::size_t at = section;
    for (int i = 0; i <= n; ++i) {
        at = readme.find("```sql\n", at);
        if (at == std::string::npos || at > end) return {};
        at += 7;
    }
    const std::size_t close = readme.find("```", at);
    std::vector<std::string> statements;
    std::string statement;
    for (std::size_t i = at; i < close; ++i) {
        if (readme[i] == ';') {
            statements.push_back(Trim(statement));
            statement.clear();
        } else {
            statement += readme[i] == '\n' ? ' ' : readme[i];
        }
    }
    return statements;
}

// A program run to its end, standard input from a file, its output kept.
struct TRun {
    int Exit = -1;
    std::string Out, Err;
};

// Waits until the condition holds; false when that takes longer than two minutes.
template <class TCondition> bool Eventually(TCondition condition) {
    for (int i = 0; i < 2400; ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return condition();
}

// One of the programs in the program folder, started with its arguments.
class TProgram {
public:
    TProgram(const std::string& folder, const std::string& name, const std::vector<std::string>& args,
             const std::string& input = std::string())
        : fOut(folder + "/" + name + ".out"), fErr(folder + "/" + name + ".err") {
        const std::string in = folder + "/" + name + ".in";
        WriteFile(in, input);
        ::chmod(in.c_str(), 0600);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, fOut.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, fErr.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const std::string program = folder + "/" + name;
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // the service's start-up of a systemd unit is not this one's
        std::vector<char*> environment;
        for (char** e = environ; *e; ++e)
            if (!std::string_view(*e).starts_with("INVOCATION_ID=") &&
                !std::string_view(*e).starts_with("NOTIFY_SOCKET="))
                environment.push_back(*e);
        environment.push_back(nullptr);
        fStarted = posix_spawn(&fPid, program.c_str(), &actions, nullptr, argv.data(), environment.data()) == 0;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~TProgram() {
        if (fStarted && !fExit) {
            ::kill(fPid, SIGKILL);
            int status = 0;
            ::waitpid(fPid, &status, 0);
        }
    }
    TProgram(const TProgram&) = delete;
    TProgram& operator=(const TProgram&) = delete;

    bool Started() const { return fStarted; }
    bool Ended() {
        if (!fStarted || fExit) return true;
        int status = 0;
        if (::waitpid(fPid, &status, WNOHANG) != fPid) return false;
        fExit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return true;
    }
    // The exit code once it ended (-1 when it did not end normally or within the bound).
    TRun Wait() {
        TRun run;
        if (Eventually([this] { return Ended(); }) && fExit) run.Exit = *fExit;
        run.Out = Out();
        run.Err = Err();
        return run;
    }
    void Terminate() { ::kill(fPid, SIGTERM); }
    std::string Out() const { return ReadFile(fOut); }
    std::string Err() const { return ReadFile(fErr); }

private:
    std::string fOut, fErr;
    pid_t fPid = -1;
    bool fStarted = false;
    std::optional<int> fExit;
};

class ServerSetup : public ::testing::TestWithParam<THLDBKind> {
protected:
    void SetUp() override {
        UseOwnServiceStatusBlock();
        const std::optional<TTestServerSettings> s = TestServerSettings(GetParam());
        if (!s) {
            SkipWithoutTestServer(GetParam());
            return;
        }
        fServer = *s;
        fName = RandomTestName("hlreadme_", 8);
        fPassword = RandomTestName("pw", 16);
        const bool pg = GetParam() == hldbPostgreSQL;
        // PostgreSQL: the privileged role on its maintenance database; MariaDB: the test user, which may create
        // databases and users
        std::string admin = TestServerParamsAs(GetParam(), fServer, TestServerAdminUser(GetParam()),
                                               TestServerAdminPassword(GetParam()));
        if (pg) HLDBParamsSetValue(admin, "Database", "postgres");
        fAdmin = OpenTestConnection(admin);
        // the test's server is reached over TCP on its loopback address, not through the socket of 'localhost'
        const std::vector<std::pair<std::string, std::string>> words = {
            {"'choose-a-password'", "'" + fPassword + "'"}, {"horasync", fName}, {"'localhost'", "'127.0.0.1'"}};
        const std::vector<std::string> statements = ReadmeStatements(pg ? 0 : 1);
        ASSERT_EQ(statements.size(), pg ? 3u : 3u) << "the README's SQL of the kind";
        for (const std::string& statement : statements) {
            fMade = true;
            ASSERT_TRUE(HLDBExecSql(fAdmin.get(), Replaced(statement, words), false)) << Replaced(statement, words);
        }
        const std::string folder = fFolder.Path();
        for (const auto& [name, built] : {std::pair<std::string, std::string>{"horasyncsvc", HL_HORASYNCSVC_PATH},
                                          {"horasyncctl", HL_HORASYNCCTL_PATH}}) {
            std::error_code ec;
            std::filesystem::create_hard_link(built, folder + "/" + name, ec);
            if (ec) std::filesystem::copy_file(built, folder + "/" + name, ec);
            ASSERT_FALSE(ec) << name;
        }
    }
    void TearDown() override {
        if (!fMade || !fAdmin) return;
        if (GetParam() == hldbPostgreSQL) {
            HLDBExecSql(fAdmin.get(), "DROP DATABASE IF EXISTS " + fName + " WITH (FORCE)", false);
            HLDBExecSql(fAdmin.get(), "DROP ROLE IF EXISTS " + fName, false);
        } else {
            HLDBExecSql(fAdmin.get(), "DROP DATABASE IF EXISTS " + fName, false);
            HLDBExecSql(fAdmin.get(), "DROP USER IF EXISTS '" + fName + "'@'127.0.0.1'", false);
        }
    }

    std::string Ini() const { return fFolder.Path() + "/horasync.ini"; }
    // The connection written by the control program, the server on a port of its own.
    std::string SetDatabase() {
        TRun set = TProgram(fFolder.Path(), "horasyncctl",
                            {"set-database", KindWord(), "--server", fServer.Host, "--port", fServer.Port, "--database",
                             fName, "--user", fName, "--test"},
                            fPassword + "\n")
                       .Wait();
        EXPECT_EQ(set.Exit, 0) << set.Out << set.Err;
        const int port = FreePort();
        IniWriteVariant(Ini(), "Connection", "Port", Variant(port));
        return "http://127.0.0.1:" + std::to_string(port);
    }

    std::string KindWord() const { return GetParam() == hldbPostgreSQL ? "postgresql" : "mariadb"; }
    // The server's own connection, as the role the README makes.
    std::unique_ptr<THLADConnection> AsRole() {
        TTestServerSettings s = fServer;
        s.User = s.Database = fName;
        s.Password = fPassword;
        return OpenTestConnection(TestServerParams(GetParam(), s));
    }

    TTestServerSettings fServer;
    std::string fName, fPassword;
    std::unique_ptr<THLADConnection> fAdmin;
    bool fMade = false;
    TempDir fFolder{"hlreadme"};
};

inline THttpReply Call(const std::string& method, const std::string& url, std::optional<std::string> body = {}) {
    THttpCall call(method, url, std::move(body));
    call.User = "admin";
    THttpClient client(30);
    return client.Perform(call);
}

TEST_P(ServerSetup, TheReadmeStepsServeANewDatabase) {
    // step 2: the connection from standard input, tried first
    TRun set = TProgram(fFolder.Path(), "horasyncctl",
                        {"set-database", KindWord(), "--server", fServer.Host, "--port", fServer.Port, "--database",
                         fName, "--user", fName, "--test"},
                        fPassword + "\n")
                   .Wait();
    ASSERT_EQ(set.Exit, 0) << set.Out << set.Err;
    EXPECT_NE(set.Out.find("it has no schema yet"), std::string::npos) << set.Out;
    EXPECT_EQ(ReadFile(Ini()).find(fPassword), std::string::npos) << "the password is never in the clear";
    // a wrong password is refused by the test and writes nothing
    const std::string written = ReadFile(Ini());
    TRun wrong = TProgram(fFolder.Path(), "horasyncctl",
                          {"set-database", KindWord(), "--server", fServer.Host, "--port", fServer.Port, "--database",
                           fName, "--user", fName, "--test"},
                          "not-" + fPassword + "\n")
                     .Wait();
    EXPECT_EQ(wrong.Exit, 1) << wrong.Out << wrong.Err;
    EXPECT_NE(wrong.Err.find("the database cannot be reached"), std::string::npos) << wrong.Err;
    EXPECT_NE(wrong.Err.find("nothing was written"), std::string::npos) << wrong.Err;
    EXPECT_EQ(ReadFile(Ini()), written);

    // step 3: the first start creates the schema (on a port of the test's own instead of 8090)
    const int port = FreePort();
    IniWriteVariant(Ini(), "Connection", "Port", Variant(port));
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    {
        TProgram service(fFolder.Path(), "horasyncsvc", {});
        ASSERT_TRUE(service.Started());
        ASSERT_TRUE(Eventually([&] { return service.Ended() || Call("GET", base + "/echo").Status == 200; }) &&
                    !service.Ended())
            << service.Out() << service.Err();
        EXPECT_NE(service.Out().find("created the schema of the database, level by level up to level " +
                                     std::to_string(HLDBProgramPatchlevel)),
                  std::string::npos)
            << service.Out();
        // step 4: a client created and read back
        const std::string id = "4f2a9c1e7b3d4e5f8a6b0c1d2e3f4a5b";
        const THttpReply put =
            Call("PUT", base + "/client/" + id, std::string("clientname=Muster%20GmbH&info=first%20client"));
        EXPECT_EQ(put.Status, 201) << put.Body;
        const THttpReply get = Call("GET", base + "/client/" + id);
        EXPECT_EQ(get.Status, 200) << get.Body;
        EXPECT_NE(get.Body.find("Muster GmbH"), std::string::npos) << get.Body;
        service.Terminate();
        EXPECT_EQ(service.Wait().Exit, 0) << service.Err();
    }
    EXPECT_EQ(HLDBStoredPatchlevel(AsRole().get()), HLDBProgramPatchlevel);
    EXPECT_EQ(HLDBOpenSQLFieldValue(AsRole().get(), "select count(*) from clients where clientname = 'Muster GmbH'", 0,
                                    false),
              1);

    // the written connection tried again; a second start leaves the schema alone
    TRun test = TProgram(fFolder.Path(), "horasyncctl", {"set-database", "--test"}).Wait();
    EXPECT_EQ(test.Exit, 0) << test.Err;
    EXPECT_NE(test.Out.find("its schema level is " + std::to_string(HLDBProgramPatchlevel) + ", this program's level"),
              std::string::npos)
        << test.Out;
    {
        TProgram service(fFolder.Path(), "horasyncsvc", {});
        ASSERT_TRUE(Eventually([&] { return service.Ended() || Call("GET", base + "/echo").Status == 200; }) &&
                    !service.Ended())
            << service.Out() << service.Err();
        EXPECT_EQ(service.Out().find("schema"), std::string::npos) << service.Out();
        service.Terminate();
        EXPECT_EQ(service.Wait().Exit, 0) << service.Err();
    }

    // a database of a newer version is refused and left as it was
    const int newer = HLDBProgramPatchlevel + 1;
    ASSERT_TRUE(HLDBExecSql(AsRole().get(), "update {id system} set patchlevel = " + std::to_string(newer), false));
    TRun refused = TProgram(fFolder.Path(), "horasyncsvc", {}).Wait();
    EXPECT_EQ(refused.Exit, 1) << refused.Out;
    EXPECT_NE(refused.Err.find("the database is at schema level " + std::to_string(newer) + ", above the level"),
              std::string::npos)
        << refused.Err;
    EXPECT_EQ(HLDBStoredPatchlevel(AsRole().get()), newer);
}

// A stop (SIGTERM) while the first start waits for another program's schema step ends the wait, changing nothing;
// one during the schema step ends the start after the level it is at, and the next start completes the schema.
TEST_P(ServerSetup, AStopEndsTheWaitForTheSchemaLockAndTheSchemaStepAfterItsLevel) {
    const std::string base = SetDatabase();
    {
        const std::unique_ptr<THLADConnection> holder = AsRole();
        const THLDBSchemaLock held(holder.get());
        TProgram waiting(fFolder.Path(), "horasyncsvc", {});
        ASSERT_TRUE(waiting.Started());
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        ASSERT_FALSE(waiting.Ended()) << waiting.Out() << waiting.Err();
        waiting.Terminate();
        const TRun stopped = waiting.Wait();
        EXPECT_EQ(stopped.Exit, 0) << stopped.Out << stopped.Err;
        EXPECT_NE(stopped.Out.find("stopped as asked while waiting for another program's schema step"),
                  std::string::npos)
            << stopped.Out << stopped.Err;
        EXPECT_EQ(HLDBStoredPatchlevel(holder.get()), 0) << "nothing changed";
    }
    {
        TProgram raising(fFolder.Path(), "horasyncsvc", {});
        ASSERT_TRUE(raising.Started());
        const std::unique_ptr<THLADConnection> watch = AsRole();
        ASSERT_TRUE(Eventually([&] {
            try {
                return raising.Ended() || HLDBStoredPatchlevel(watch.get()) >= HLDBBaseSchemaPatchlevel;
            } catch (const std::exception&) {
                return false;
            }
        }));
        raising.Terminate();
        const TRun stopped = raising.Wait();
        EXPECT_EQ(stopped.Exit, 0) << stopped.Out << stopped.Err;
        const int level = HLDBStoredPatchlevel(watch.get());
        if (level < HLDBProgramPatchlevel) {
            EXPECT_NE(stopped.Out.find("stopped as asked at schema level " + std::to_string(level)), std::string::npos)
                << stopped.Out << stopped.Err;
        }
    }
    TProgram next(fFolder.Path(), "horasyncsvc", {});
    ASSERT_TRUE(Eventually([&] { return next.Ended() || Call("GET", base + "/echo").Status == 200; }) && !next.Ended())
        << next.Out() << next.Err();
    EXPECT_EQ(HLDBStoredPatchlevel(AsRole().get()), HLDBProgramPatchlevel);
    next.Terminate();
    EXPECT_EQ(next.Wait().Exit, 0);
}

} // namespace hl::test::serversetup
