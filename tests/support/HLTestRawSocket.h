#pragma once
// A raw loopback TCP client for tests of the transport: bytes sent as they are, one reply read by its
// Content-Length, and whether the server closed the connection. A receive guard of 20 seconds keeps a test from
// hanging; no assertion depends on it.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace hl::test {

class TRawSocket {
public:
    // source: the local IPv4 address the connection comes from ("127.0.0.2": a client that the server does not
    // take for the loopback's own 127.0.0.1); empty: the system's choice.
    explicit TRawSocket(std::uint16_t port, const std::string& source = std::string()) {
        FHandle = socket(AF_INET, SOCK_STREAM, 0);
        // A guard against a hanging test only; no assertion depends on it.
        timeval guard{20, 0};
        setsockopt(FHandle, SOL_SOCKET, SO_RCVTIMEO, &guard, sizeof guard);
        if (!source.empty()) {
            sockaddr_in local{};
            local.sin_family = AF_INET;
            inet_pton(AF_INET, source.c_str(), &local.sin_addr);
            if (bind(FHandle, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) return;
        }
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        FConnected = connect(FHandle, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~TRawSocket() { Close(); }
    TRawSocket(const TRawSocket&) = delete;
    TRawSocket& operator=(const TRawSocket&) = delete;

    bool Connected() const { return FConnected; }
    void Close() {
        if (FHandle >= 0) close(FHandle);
        FHandle = -1;
    }
    void Send(const std::string& text) {
        ASSERT_EQ(send(FHandle, text.data(), text.size(), MSG_NOSIGNAL), static_cast<ssize_t>(text.size()));
    }

    // One reply: the header up to the blank line and as many body bytes as its Content-Length says.
    std::string ReadReply() {
        std::size_t end;
        while ((end = FPending.find("\r\n\r\n")) == std::string::npos)
            if (!Receive()) return {};
        std::size_t length = 0;
        const std::string header = FPending.substr(0, end + 4);
        std::string lower = header;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        if (const std::size_t at = lower.find("content-length:"); at != std::string::npos)
            length = std::strtoul(header.c_str() + at + 15, nullptr, 10);
        while (FPending.size() < header.size() + length)
            if (!Receive()) return {};
        std::string reply = FPending.substr(0, header.size() + length);
        FPending.erase(0, reply.size());
        return reply;
    }

    // True when the server closed the connection (rather than the guard expiring).
    bool ReadsEndOfStream() {
        char buffer[1024];
        for (;;) {
            const ssize_t received = recv(FHandle, buffer, sizeof buffer, 0);
            if (received == 0) return true;
            if (received < 0) return errno == ECONNRESET;
        }
    }

    // True when bytes have arrived that no read took yet (without waiting for any).
    bool HasPending() {
        char byte;
        return !FPending.empty() || recv(FHandle, &byte, 1, MSG_PEEK | MSG_DONTWAIT) > 0;
    }

private:
    bool Receive() {
        char buffer[4096];
        const ssize_t received = recv(FHandle, buffer, sizeof buffer, 0);
        if (received <= 0) return false;
        FPending.append(buffer, static_cast<std::size_t>(received));
        return true;
    }

    int FHandle = -1;
    bool FConnected = false;
    std::string FPending;
};

} // namespace hl::test
