// labels: unit
// The status text to systemd's notification socket: sent to a path or an abstract name, nothing without one.
#include "service/HLServiceNotify.h"

#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace hl;

namespace {

// NOTIFY_SOCKET set for the test and restored after it.
class ServiceNotify : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* saved = std::getenv("NOTIFY_SOCKET")) fSaved = saved;
    }
    void TearDown() override {
        if (fSaved.empty())
            ::unsetenv("NOTIFY_SOCKET");
        else
            ::setenv("NOTIFY_SOCKET", fSaved.c_str(), 1);
    }
    // A datagram socket bound to name ("@..." abstract); the descriptor.
    static int Bind(const std::string& name) {
        const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", name.c_str());
        if (name[0] == '@') address.sun_path[0] = '\0';
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name.size());
        EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), length), 0) << name;
        return fd;
    }
    static std::string Received(int fd) {
        char buffer[256];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
    }
    std::string fSaved;
};

} // namespace

TEST_F(ServiceNotify, SendsTheStatusToThePathOrAbstractName) {
    test::TempDir dir("hlnotify");
    const std::string names[] = {dir.Path() + "/notify", "@hlnotify-" + std::to_string(::getpid())};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const int fd = Bind(name);
        ::setenv("NOTIFY_SOCKET", name.c_str(), 1);
        EXPECT_TRUE(HLServiceNotifyStatus("Paused"));
        EXPECT_EQ(Received(fd), "STATUS=Paused");
        // a text that would be read as a further assignment is not sent
        EXPECT_FALSE(HLServiceNotifyStatus("Running\nREADY=1"));
        EXPECT_EQ(Received(fd), "");
        ::close(fd);
    }
}

TEST_F(ServiceNotify, NothingWithoutAUsableSocket) {
    ::unsetenv("NOTIFY_SOCKET");
    EXPECT_FALSE(HLServiceNotifyStatus("Running"));
    for (const char* name : {"", "relative/notify", "/", "/nonexistent/folder/notify"}) {
        SCOPED_TRACE(name);
        ::setenv("NOTIFY_SOCKET", name, 1);
        EXPECT_FALSE(HLServiceNotifyStatus("Running"));
    }
}
