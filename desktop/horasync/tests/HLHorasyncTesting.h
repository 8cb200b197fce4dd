#pragma once
// What the desktop server's tests share: horasync.ini on an SQLite database at the program's level beside the
// program, and whether the loopback server answers its echo route with the test's login.
#include "data/HLFuncsDBCoreConfig.h"
#include "data/schema/HLDBCreateDatabase.h"
#include "tests/support/HLTestHttpClient.h"
#include "tests/support/HLTestServerSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace hl::test::horasync {

inline const std::string kPassword = "geheim";

// <folder>/horasync.ini on <folder>/data.sqlite: loopback on the port, basic login admin with kPassword.
inline void WriteHorasyncSettings(const std::string& folder, int port, bool logging, int encoding) {
    std::string database = folder + "/data.sqlite";
    ASSERT_TRUE(CreateSQLiteDatabase(nullptr, database, std::string(), std::string()));
    WriteServerSettings(folder + "/horasync.ini", HLDBParamsSQLite(database, "", "", "Test", false), port, logging,
                        kPassword, encoding);
}

inline bool EchoAnswers(int port) {
    THttpCall call;
    call.Url = "http://127.0.0.1:" + std::to_string(port) + "/echo";
    call.User = "admin";
    call.Password = kPassword;
    return HttpPerform(call, 30).Status == 200;
}

} // namespace hl::test::horasync
