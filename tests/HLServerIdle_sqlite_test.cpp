// labels: http sqlite soak
// Many idle connections on the REST server: connections that sent nothing and keep-alive connections between two
// requests. While they are all open, a normal client is answered, none of them had to be closed for it, and the
// server's thread count does not grow with them. The idle clients run in a child process, so that each side's
// descriptors fit the limit of one process.
#include "tests/HLServerLoadSuite.h"

#include "core/HLBase64.h"

#include <sys/resource.h>
#include <sys/wait.h>

#include <fstream>

namespace hl {
namespace {

using namespace test::load;

// The threads of this process, from /proc/self/status.
int ThreadCount() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Threads:", 0) == 0) return std::atoi(line.c_str() + 8);
    return -1;
}

// The child: opens the connections (sending the request on each when there is one), reports how many it opened
// and holds them until its parent closes the hold pipe. System calls only: the parent has threads.
[[noreturn]] void HoldConnections(std::uint16_t port, int count, const std::string& request, int ready, int hold) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int opened = 0;
    for (int i = 0; i < count; ++i) {
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        if (socket < 0) break;
        if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) break;
        if (!request.empty() && ::send(socket, request.data(), request.size(), MSG_NOSIGNAL) < 0) break;
        ++opened;
    }
    (void)!::write(ready, &opened, sizeof opened);
    char byte;
    (void)!::read(hold, &byte, 1);
    _exit(0);
}

TEST(ServerIdleConnections, DoNotStopOthersFromBeingAnswered) {
    struct TCase {
        const char* Name;
        int Count;
        bool KeepAlive;
    };
    const TCase cases[] = {
        {"connections that sent nothing", 1000, false},
        {"idle keep-alive connections", 10000, true},
    };
    const test::TempDir dir("hlidle");
    const std::string params = NewSQLiteDatabase(dir / "idle.sqlite");
    ASSERT_FALSE(HasFailure());
    TInProcessServer server(dir.Path());
    WriteLoadSettings(server.ProgramFolder(), params, 0, false);
    // The idle connections stay open for the whole test: only their clients end them.
    server.Start([](THLRestServer& rest) { rest.Listener().Options.IdleTimeout = std::chrono::minutes(10); });
    THLHTTPServer& listener = server.Server().Listener();
    const auto port = static_cast<std::uint16_t>(server.Server().BoundBindings().at(0).Port);
    const std::string request = "GET /echo HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Basic " +
                                HLBase64Encode("admin:" + kPassword) + "\r\n\r\n";
    const int threadsBefore = ThreadCount();

    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        if (!AllowDescriptors(static_cast<rlim_t>(c.Count) + 1000)) {
            GTEST_SKIP() << c.Name << ": " << c.Count << " connections need more descriptors than this process may "
                         << "open (RLIMIT_NOFILE); raise the hard limit (ulimit -Hn) to run this case";
        }
        int ready[2], hold[2];
        ASSERT_EQ(pipe(ready), 0);
        ASSERT_EQ(pipe(hold), 0);
        const std::string sent = c.KeepAlive ? request : std::string();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            ::close(hold[1]);
            HoldConnections(port, c.Count, sent, ready[1], hold[0]);
        }
        ::close(ready[1]);
        ::close(hold[0]);
        int opened = 0;
        EXPECT_EQ(::read(ready[0], &opened, sizeof opened), static_cast<ssize_t>(sizeof opened));
        EXPECT_EQ(opened, c.Count);
        EXPECT_TRUE(Eventually([&] { return listener.ConnectionCount() >= static_cast<std::size_t>(opened); }))
            << listener.ConnectionCount() << " of " << opened << " accepted";

        TKeepAliveClient client(server.Base());
        const TReply answer = client.Send("GET", "/echo");
        EXPECT_EQ(answer.Code, CURLE_OK);
        EXPECT_EQ(answer.Status, 200) << answer.Body;
        // None of the idle connections was closed to make room, and no thread was started for them.
        EXPECT_GE(listener.ConnectionCount(), static_cast<std::size_t>(opened));
        EXPECT_LT(ThreadCount(), threadsBefore + 100) << "threads before: " << threadsBefore;

        ::close(hold[1]);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(ready[0]);
        // The clients are gone: so are their connections.
        EXPECT_TRUE(Eventually([&] { return listener.ConnectionCount() <= 1; })) << listener.ConnectionCount();
        server.Pump();
    }
}

} // namespace
} // namespace hl
