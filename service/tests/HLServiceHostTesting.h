#pragma once
// What the tests of the service host share: waiting without a timed assertion, a loopback HTTP GET with basic
// login, free loopback ports, and the settings file of a service on an SQLite database at the program's level.
#include "core/HLFuncsPassword.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "data/schema/HLDBCreateDatabase.h"
#include "tests/support/HLTestHttpClient.h"
#include "tests/support/HLTestSupport.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace hl::test::servicehost {

inline const std::string kPassword = "geheim";

// Waits until the condition holds; false when that takes longer than a minute.
template <class TCondition> bool Eventually(TCondition condition) {
    for (int i = 0; i < 1200; ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return condition();
}

using TAnswer = THttpReply;

inline TAnswer Get(const std::string& url, const std::string& user, const std::string& password) {
    THttpCall call;
    call.Url = url;
    call.User = user;
    call.Password = password;
    return HttpPerform(call, 30);
}

inline std::string EchoURL(int port) {
    return "http://127.0.0.1:" + std::to_string(port) + "/echo";
}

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

// A free loopback port (free again once the probe is closed).
inline int FreePort() {
    TPort probe(false);
    return probe.Port();
}

// horasync.ini in the folder with the SQLite database data.sqlite beside it, created at the program's level (the
// program's start-up hooks installed first), loopback only, basic login with kPassword, logging on, standard
// Base64 parameters.
inline void WriteServiceSettings(const std::string& folder, int port) {
    std::string database = folder + "/data.sqlite";
    const std::string ini = folder + "/horasync.ini";
    ASSERT_TRUE(CreateSQLiteDatabase(nullptr, database, std::string(), std::string()));
    const std::string params = HLDBParamsSQLite(database, std::string(), std::string(), "Test", false);
    ASSERT_TRUE(HLDBWriteConfig(nullptr, ini, params, 0, true, false, false, "Test"));
    WriteFile(ini, ReadFile(ini) +
                       "[General]\r\nLogging=1\r\n[Connection]\r\nIP=127.0.0.1\r\nPort=" + std::to_string(port) +
                       "\r\nLoginActive=1\r\nLoginUsername=admin\r\nLoginPassword=" + HLEncryptPassword(kPassword) +
                       "\r\nEncoding=2\r\n");
}

// Every text appears as a log line's text, in this order.
inline void ExpectLogInOrder(const std::string& log, const std::vector<std::string>& lines) {
    std::size_t at = 0;
    for (const std::string& line : lines) {
        const std::size_t found = log.find(": " + line + "\r\n", at);
        ASSERT_NE(found, std::string::npos) << "\"" << line << "\" missing after position " << at << " in\n" << log;
        at = found + line.size();
    }
}

} // namespace hl::test::servicehost
