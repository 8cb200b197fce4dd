#pragma once
// The test database servers of scripts/test-databases as the suites see them: their environment variables
// (HL_TEST_<PG|MYSQL|FB>_HOST, _PORT, _USER, _PASSWORD, _DATABASE), the parameter texts made of them, the skip of a
// test without its server and the connection a test opens; random names for what a test makes there come from
// RandomTestName.
#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBKind.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace hl::test {

// The kind's part of the variable names: "PG", "MYSQL", "FB"; "SQLITE" for every other kind.
inline const char* TestServerEnvKind(THLDBKind kind) {
    switch (kind) {
    case hldbPostgreSQL:
        return "PG";
    case hldbMySQL:
        return "MYSQL";
    case hldbFirebird:
        return "FB";
    default:
        return "SQLITE";
    }
}

// A test server's settings as its variables give them.
struct TTestServerSettings {
    std::string Host, Port, User, Password, Database;
};

// The settings of the kind's test server, or none when they are not all set (the password may be empty).
inline std::optional<TTestServerSettings> TestServerSettings(THLDBKind kind) {
    const std::string p = std::string("HL_TEST_") + TestServerEnvKind(kind) + "_";
    TTestServerSettings s{EnvText(p + "HOST"), EnvText(p + "PORT"), EnvText(p + "USER"), EnvText(p + "PASSWORD"),
                          EnvText(p + "DATABASE")};
    if (s.Host.empty() || s.Port.empty() || s.User.empty() || s.Database.empty()) return std::nullopt;
    return s;
}

// Skips the test for want of the kind's test server, or fails it where the test servers are required. A fixture's
// SetUp returns after it.
inline void SkipWithoutTestServer(THLDBKind kind) {
    const std::string p = std::string("HL_TEST_") + TestServerEnvKind(kind) + "_";
    if (DatabasesRequired()) FAIL() << p << "* are not set";
    GTEST_SKIP() << p << "* are not set: no test server";
}

// The connection parameter text of a server kind's test server, with another database (empty: the test database).
inline std::string TestServerParams(THLDBKind kind, const TTestServerSettings& s, const std::string& database = "") {
    const std::string db = database.empty() ? s.Database : database;
    const int port = std::atoi(s.Port.c_str());
    switch (kind) {
    case hldbPostgreSQL:
        return HLDBParamsPostgreSQL(s.Host, db, s.User, s.Password, port, "", true);
    case hldbMySQL:
        return HLDBParamsMySQL(s.Host, db, s.User, s.Password, port, true, false, true, "", "", false, false);
    case hldbFirebird:
        return HLDBParamsFirebird(s.Host, db, s.User, s.Password, true, port, "", false, false);
    default:
        return "";
    }
}

// The same for another role of the server.
inline std::string TestServerParamsAs(THLDBKind kind, TTestServerSettings s, const std::string& user,
                                      const std::string& password) {
    s.User = user;
    s.Password = password;
    return TestServerParams(kind, s);
}

// The privileged role of a test server for what the server's own role may not do (create databases and roles):
// HL_TEST_<KIND>_ADMIN_USER and _ADMIN_PASSWORD, else the server's role itself.
inline std::string TestServerAdminUser(THLDBKind kind) {
    const std::string p = std::string("HL_TEST_") + TestServerEnvKind(kind) + "_";
    const std::string admin = EnvText(p + "ADMIN_USER");
    return admin.empty() ? EnvText(p + "USER") : admin;
}
inline std::string TestServerAdminPassword(THLDBKind kind) {
    const std::string p = std::string("HL_TEST_") + TestServerEnvKind(kind) + "_";
    return EnvText(p + "ADMIN_USER").empty() ? EnvText(p + "PASSWORD") : EnvText(p + "ADMIN_PASSWORD");
}

// A connection of a test opened from a parameter text, without the check of the rights to create tables that a
// program makes after connecting.
inline std::unique_ptr<THLADConnection> OpenTestConnection(const std::string& params) {
    auto c = std::make_unique<THLADConnection>();
    c->SetCheckCreateRightsAfterConnect(false);
    c->SetParamsText(params);
    c->Open();
    return c;
}

} // namespace hl::test
