#include "platform/HLPing.h"

#include "platform/HLProcess.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace hl {

namespace {

std::atomic<THLPingMethod> gLastMethod{THLPingMethod::None};

std::uint16_t Checksum(const std::uint8_t* data, std::size_t size) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < size; i += 2) sum += static_cast<std::uint32_t>(data[i] << 8 | data[i + 1]);
    if (size % 2) sum += static_cast<std::uint32_t>(data[size - 1] << 8);
    while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum);
}

// One echo request on an open ICMP socket; true when the matching reply came in time.
bool EchoOnSocket(int fd, bool raw, std::uint32_t address, int timeoutMs, std::uint16_t sequence) {
    std::array<std::uint8_t, 8 + 32> packet{};
    packet[0] = ICMP_ECHO;
    const std::uint16_t id = static_cast<std::uint16_t>(getpid());
    packet[4] = static_cast<std::uint8_t>(id >> 8);
    packet[5] = static_cast<std::uint8_t>(id);
    packet[6] = static_cast<std::uint8_t>(sequence >> 8);
    packet[7] = static_cast<std::uint8_t>(sequence);
    for (std::size_t i = 8; i < packet.size(); ++i) packet[i] = static_cast<std::uint8_t>(i);
    const std::uint16_t sum = Checksum(packet.data(), packet.size());
    packet[2] = static_cast<std::uint8_t>(sum >> 8);
    packet[3] = static_cast<std::uint8_t>(sum);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = address;
    if (sendto(fd, packet.data(), packet.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) < 0)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left)) <= 0) return false;
        std::array<std::uint8_t, 1500> reply{};
        sockaddr_in from{};
        socklen_t length = sizeof from;
        const ssize_t n = recvfrom(fd, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
        if (n <= 0 || from.sin_addr.s_addr != address) continue;
        std::size_t at = 0;
        if (raw) at = static_cast<std::size_t>(reply[0] & 0x0F) * 4; // the raw socket delivers the IP header too
        if (static_cast<std::size_t>(n) < at + 8 || reply[at] != ICMP_ECHOREPLY) continue;
        const std::uint16_t seq = static_cast<std::uint16_t>(reply[at + 6] << 8 | reply[at + 7]);
        // the kernel rewrites the identifier of a datagram ICMP socket: only the sequence is compared there
        const std::uint16_t rid = static_cast<std::uint16_t>(reply[at + 4] << 8 | reply[at + 5]);
        if (seq == sequence && (!raw || rid == id)) return true;
    }
}

} // namespace

std::uint32_t HLResolveHostIPv4(const std::string& hostName) {
    if (hostName.empty()) return 0;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (getaddrinfo(hostName.c_str(), nullptr, &hints, &found) != 0 || !found) return 0;
    const std::uint32_t address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
    freeaddrinfo(found);
    return address;
}

bool HLPingHost(const std::string& hostName, int count, int timeoutMs) {
    if (count <= 0) return false;
    const std::uint32_t address = HLResolveHostIPv4(hostName);
    if (address == 0) return false;
    if (timeoutMs < 1) timeoutMs = 1;
    bool raw = false;
    int fd = socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
    if (fd < 0) {
        fd = socket(AF_INET, SOCK_RAW, IPPROTO_ICMP);
        raw = true;
    }
    if (fd >= 0) {
        gLastMethod = raw ? THLPingMethod::RawSocket : THLPingMethod::DatagramSocket;
        bool answered = false;
        for (int i = 0; i < count && !answered; ++i)
            answered = EchoOnSocket(fd, raw, address, timeoutMs, static_cast<std::uint16_t>(i + 1));
        close(fd);
        return answered;
    }
    gLastMethod = THLPingMethod::PingTool;
    char text[INET_ADDRSTRLEN] = {};
    in_addr a{};
    a.s_addr = address;
    inet_ntop(AF_INET, &a, text, sizeof text);
    const std::string seconds = std::to_string((timeoutMs + 999) / 1000);
    for (int i = 0; i < count; ++i) {
        const THLProcessResult r = HLRunProcess({"ping", "-n", "-q", "-c", "1", "-W", seconds, text}, timeoutMs + 5000,
                                                THLProcessOutput::Discard);
        if (r.Finished && r.ExitCode == 0) return true;
    }
    return false;
}

THLPingMethod HLLastPingMethod() {
    return gLastMethod.load();
}

} // namespace hl
