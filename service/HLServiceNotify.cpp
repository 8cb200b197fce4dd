/*
 * Sends one status datagram to the socket named in NOTIFY_SOCKET and reports a missing or unusable
 * name, a failed socket or an incomplete send as false.
 */
#include "service/HLServiceNotify.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace hl {

bool HLServiceNotifyStatus(const std::string& text) {
    const char* socketName = std::getenv("NOTIFY_SOCKET");
    if (!socketName || text.find_first_of("\r\n") != std::string::npos) return false;
    const std::string name = socketName;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The name must be shorter than sun_path, so a path keeps a zero byte after it.
    if (name.size() < 2 || name.size() >= sizeof address.sun_path || (name[0] != '/' && name[0] != '@')) return false;
    std::memcpy(address.sun_path, name.data(), name.size());
    if (name[0] == '@') address.sun_path[0] = '\0'; // an abstract name
    // Counts just the name's bytes, because in an abstract name further zero bytes would count and
    // address another socket.
    const socklen_t length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name.size());

    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const std::string message = "STATUS=" + text;
    const ssize_t sent =
        ::sendto(fd, message.data(), message.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&address), length);
    ::close(fd);
    return sent == static_cast<ssize_t>(message.size());
}

} // namespace hl
