// links: hl_server
// The request line and header lines of the HTTP transport, as a client sends them: the input goes to a server on
// loopback over a connection of its own (then the client's half of the connection is closed). Whatever arrives,
// the server answers with a well-formed status line or closes the connection, within the read timeout; the
// requests that reach the handler keep the transport's promises (method and version, path and query from the
// target, the basic credentials from an Authorization header).
#include "fuzz/HLFuzzCheck.h"
#include "model/HLObjectMapping.h"
#include "server/HLHTTPServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

using namespace hl;

namespace {

void CheckRequest(const THLHTTPRequest& request) {
    HL_FUZZ_CHECK(!request.Method.empty());
    HL_FUZZ_CHECK(request.Version == 10 || request.Version == 11);
    const std::size_t query = request.Target.find('?');
    HL_FUZZ_CHECK(request.Query == (query == std::string::npos ? std::string() : request.Target.substr(query + 1)));
    HL_FUZZ_CHECK(request.Path.size() <= request.Target.size() + 1);
    if (!request.AuthUsername.empty() || !request.AuthPassword.empty()) {
        bool found = false;
        const auto [first, last] = request.Headers.equal_range("Authorization");
        for (auto it = first; it != last && !found; ++it) {
            std::string user, password;
            found = HLDecodeBasicAuthorization(it->second, user, password) && user == request.AuthUsername &&
                    password == request.AuthPassword;
        }
        HL_FUZZ_CHECK(found);
    }
}

THLHTTPServer& Server() {
    static const std::unique_ptr<THLHTTPServer> server = [] {
        auto s = std::make_unique<THLHTTPServer>([](const THLHTTPRequest& request, THLHTTPReply& reply) {
            CheckRequest(request);
            reply.ContentType = "text/plain";
            reply.Body = "ok";
        });
        s->Options.Bindings = {THLHTTPBinding{"127.0.0.1", 0}};
        s->Options.MaxHeaderSize = 8192;
        s->Options.MaxBodySize = 65536;
        s->Options.IdleTimeout = std::chrono::milliseconds(2000);
        s->Options.ReadTimeout = std::chrono::milliseconds(2000);
        s->Start();
        return s;
    }();
    return *server;
}

// Connects the socket, also when the fuzzer's timer signal interrupts the wait (a socket with a send timeout is not
// restarted after a signal; the connection goes on being made, and is waited for).
bool Connect(int fd, const sockaddr_in& address) {
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return true;
    if (errno != EINTR && errno != EINPROGRESS) return false;
    pollfd ready{fd, POLLOUT, 0};
    int n = 0;
    while ((n = ::poll(&ready, 1, 10000)) < 0 && errno == EINTR) {
    }
    int error = 0;
    socklen_t length = sizeof error;
    return n == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

// Sends the bytes on a new connection, closes the sending half and reads what comes back until the server closes.
std::string Exchange(std::uint16_t port, std::string_view bytes) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    HL_FUZZ_CHECK(fd >= 0);
    timeval timeout{10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    HL_FUZZ_CHECK(Connect(fd, address));
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break; // the server closed the connection already (a refused request)
        sent += static_cast<std::size_t>(n);
    }
    ::shutdown(fd, SHUT_WR);
    std::string reply;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n == 0) break;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            HL_FUZZ_CHECK(errno == ECONNRESET); // a timeout here: the server hangs
            break;
        }
        reply.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return reply;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    THLHTTPServer& server = Server();
    const std::string reply = Exchange(server.BoundPorts().front(), fuzz::Text(data, size));
    if (reply.empty()) return 0;
    // A status line: "HTTP/1.x nnn ".
    HL_FUZZ_CHECK(reply.size() >= 13 && reply.compare(0, 7, "HTTP/1.") == 0);
    HL_FUZZ_CHECK(reply[8] == ' ' && reply[12] == ' ');
    for (int i = 9; i < 12; ++i) HL_FUZZ_CHECK(reply[i] >= '0' && reply[i] <= '9');
    return 0;
}
