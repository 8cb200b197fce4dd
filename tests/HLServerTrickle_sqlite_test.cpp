// labels: http sqlite soak
// Many connections from one address that trickle a request header and never send credentials, more than a service
// with the default descriptor limit could hold. While they try, a client that logged in before from the same
// address, a new client from another address and one from this computer are answered at once; the cap per address
// keeps them to a few, and the header deadline ends them. The trickling clients run in a child process, so that each
// side's descriptors fit the limit of one process.
#include "tests/HLServerLoadSuite.h"

#include "core/HLBase64.h"
#include "tests/support/HLTestRawSocket.h"

#include <poll.h>
#include <sys/wait.h>

namespace hl {
namespace {

using namespace test::load;

constexpr const char* kTrickler = "127.0.0.2";
constexpr int kTrickling = 1100;
// The connections a service with the default limit of 1,024 descriptors could serve.
constexpr std::size_t kServiceConnections = 1000;

// The child: opens the connections from the trickler's address, reports how many it opened and sends one more
// byte of a request header on each every half second until its parent closes the hold pipe. System calls only:
// the parent has threads.
[[noreturn]] void Trickle(std::uint16_t port, int ready, int hold) {
    static const char header[] = "GET /echo HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: trickle";
    sockaddr_in server{}, source{};
    server.sin_family = source.sin_family = AF_INET;
    server.sin_port = htons(port);
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    inet_pton(AF_INET, kTrickler, &source.sin_addr);
    std::vector<int> sockets;
    for (int i = 0; i < kTrickling; ++i) {
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        if (socket < 0) break;
        if (::bind(socket, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0 ||
            ::connect(socket, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
            ::close(socket);
            break;
        }
        sockets.push_back(socket);
    }
    const int opened = static_cast<int>(sockets.size());
    (void)!::write(ready, &opened, sizeof opened);
    pollfd wait{hold, POLLIN, 0};
    for (std::size_t sent = 0; ::poll(&wait, 1, 500) == 0; sent = (sent + 1) % (sizeof header - 1))
        for (int socket : sockets) (void)!::send(socket, header + sent, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    _exit(0);
}

TEST(ServerTricklingConnections, DoNotLockOutClientsWithCredentials) {
    if (!AllowDescriptors(kTrickling + 1000)) {
        GTEST_SKIP() << kTrickling << " connections need more descriptors than this process may open "
                     << "(RLIMIT_NOFILE); raise the hard limit (ulimit -Hn) to run this test";
    }
    const test::TempDir dir("hltrickle");
    const std::string params = NewSQLiteDatabase(dir / "trickle.sqlite");
    ASSERT_FALSE(HasFailure());
    TInProcessServer server(dir.Path());
    WriteLoadSettings(server.ProgramFolder(), params, 0, false);
    // Idle connections are kept long, so that only the header deadline ends the trickling ones.
    server.Start([](THLRestServer& rest) {
        rest.Listener().Options.MaxConnections = kServiceConnections;
        rest.Listener().Options.IdleTimeout = std::chrono::minutes(1);
    });
    THLHTTPServer& listener = server.Server().Listener();
    const std::size_t cap = listener.Options.MaxUnauthenticatedPerAddress;
    const auto port = static_cast<std::uint16_t>(server.Server().BoundBindings().at(0).Port);
    const std::string echo = "GET /echo HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Basic " +
                             HLBase64Encode("admin:" + kPassword) + "\r\n\r\n";
    // Logged in from the trickler's address before the trickling begins, and kept alive.
    test::TRawSocket loggedIn(port, kTrickler);
    ASSERT_TRUE(loggedIn.Connected());
    loggedIn.Send(echo);
    ASSERT_NE(loggedIn.ReadReply().find(" 200 "), std::string::npos);

    int ready[2], hold[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(hold), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        ::close(hold[1]);
        Trickle(port, ready[1], hold[0]);
    }
    ::close(ready[1]);
    ::close(hold[0]);
    int opened = 0;
    EXPECT_EQ(::read(ready[0], &opened, sizeof opened), static_cast<ssize_t>(sizeof opened));
    EXPECT_EQ(opened, kTrickling);

    // The trickling connections beyond the cap are closed at once: there is room for everybody else.
    EXPECT_TRUE(Eventually([&] { return listener.ConnectionCount() <= cap + 1; }, 3)) << listener.ConnectionCount();
    const auto started = std::chrono::steady_clock::now();
    loggedIn.Send(echo);
    EXPECT_NE(loggedIn.ReadReply().find(" 200 "), std::string::npos) << "the client that logged in before";
    {
        test::TRawSocket other(port, "127.0.0.3");
        other.Send(echo);
        EXPECT_NE(other.ReadReply().find(" 200 "), std::string::npos) << "a new client from another address";
        test::THttpClient local(5);
        test::THttpCall call("GET", server.Base() + "/echo");
        call.User = "admin";
        call.Password = kPassword;
        const TReply answer = local.Perform(call);
        EXPECT_EQ(answer.Code, CURLE_OK) << curl_easy_strerror(answer.Code);
        EXPECT_EQ(answer.Status, 200) << answer.Body;
    }
    // Held out, they would have been let in only once the header deadline had ended the trickling connections.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));

    // However slowly they trickle, the header deadline ends the trickling connections that got in.
    EXPECT_TRUE(Eventually([&] { return listener.ConnectionCount() <= 1; }, 15)) << listener.ConnectionCount();
    loggedIn.Send(echo);
    EXPECT_NE(loggedIn.ReadReply().find(" 200 "), std::string::npos) << "the client that logged in, still";
    ::close(hold[1]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    server.Pump();
}

} // namespace
} // namespace hl
