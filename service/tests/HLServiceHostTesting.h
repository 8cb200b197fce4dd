#pragma once
// What the tests of the service host share: waiting without a timed assertion, a loopback HTTP GET with basic
// login, free loopback ports, and the settings file of a service on an SQLite database at the program's level.
#include "core/HLFuncsPassword.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "data/schema/HLDBCreateDatabase.h"
#include "tests/support/HLTestHttpClient.h"
#include "tests/support/HLTestLoopback.h"
#include "tests/support/HLTestServerSettings.h"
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

using test::FreePort;
using test::PortInUse;
using test::TPort;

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

// horasync.ini in the folder with the SQLite database data.sqlite beside it, created at the program's level (the
// program's start-up hooks installed first), loopback only, basic login with kPassword, logging on, standard
// Base64 parameters.
inline void WriteServiceSettings(const std::string& folder, int port) {
    std::string database = folder + "/data.sqlite";
    const std::string ini = folder + "/horasync.ini";
    ASSERT_TRUE(CreateSQLiteDatabase(nullptr, database, std::string(), std::string()));
    const std::string params = HLDBParamsSQLite(database, std::string(), std::string(), "Test", false);
    WriteServerSettings(ini, params, port, true, kPassword, 2);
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
