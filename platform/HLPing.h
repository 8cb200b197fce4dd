#pragma once
// Whether a host answers ICMP echo requests, and its IPv4 address. The echo goes through an unprivileged ICMP
// socket where the system allows it (net.ipv4.ping_group_range holds the process's group), else through a raw
// ICMP socket when the process may open one, else through the system's ping tool (iputils "ping", one request
// per call, its time-out rounded up to whole seconds). The host name is a name or a dotted address; it is looked
// up before anything is sent and never handed to a shell.
#include <cstdint>
#include <string>

namespace hl {

// How the last echo request of this process was sent.
enum class THLPingMethod { None, DatagramSocket, RawSocket, PingTool };

// The host's first IPv4 address in network order; 0 (0.0.0.0) when the look-up fails.
std::uint32_t HLResolveHostIPv4(const std::string& hostName);
// True when one of up to count echo requests got a reply within timeoutMs each; false for count <= 0 or a host
// that cannot be looked up.
bool HLPingHost(const std::string& hostName, int count, int timeoutMs);
THLPingMethod HLLastPingMethod();

} // namespace hl
