#pragma once
// The settings file of a server under test: the database configuration of a parameter text, then the server's own
// sections (loopback only, basic login as admin).
#include "core/HLFuncsPassword.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace hl::test {

// The settings file `ini` for a server on the database of the parameter text: the request log as asked, loopback
// only on the port (0: the system chooses), basic login admin with the password, parameters in the encoding.
inline void WriteServerSettings(const std::string& ini, const std::string& params, int port, bool logging,
                                const std::string& password, int encoding) {
    ASSERT_TRUE(HLDBWriteConfig(nullptr, ini, params, 0, true, false, false, "Test"));
    WriteFile(ini, ReadFile(ini) + "[General]\r\nLogging=" + (logging ? "1" : "0") +
                       "\r\n[Connection]\r\nIP=127.0.0.1\r\nPort=" + std::to_string(port) +
                       "\r\nLoginActive=1\r\nLoginUsername=admin\r\nLoginPassword=" + HLEncryptPassword(password) +
                       "\r\nEncoding=" + std::to_string(encoding) + "\r\n");
}

} // namespace hl::test
