#pragma once
// Loopback ports for tests that start servers: a port bound (and listening when asked) for the lifetime of an
// object, a port that was free a moment ago, and whether a port is taken. POSIX sockets only.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

namespace hl::test {

// A loopback socket bound to a port the system chose; listening when asked (the port is then in use).
class TPort {
public:
    explicit TPort(bool listening) {
        fSocket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fSocket < 0 || ::bind(fSocket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return;
        socklen_t length = sizeof address;
        ::getsockname(fSocket, reinterpret_cast<sockaddr*>(&address), &length);
        fPort = ntohs(address.sin_port);
        if (listening) ::listen(fSocket, 1);
    }
    ~TPort() {
        if (fSocket >= 0) ::close(fSocket);
    }
    TPort(const TPort&) = delete;
    TPort& operator=(const TPort&) = delete;
    int Port() const { return fPort; }

private:
    int fSocket = -1;
    int fPort = 0;
};

// A free loopback port (free again once the probe is closed); 0 when none could be bound.
inline int FreePort() {
    TPort probe(false);
    return probe.Port();
}

// Whether the loopback port cannot be bound (another socket holds it).
inline bool PortInUse(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    const bool used = ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0;
    ::close(s);
    return used;
}

} // namespace hl::test
