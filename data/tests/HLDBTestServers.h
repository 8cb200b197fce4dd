#pragma once
// The test database servers of scripts/test-databases as the suites see them: their environment variables
// (HL_TEST_<PG|MYSQL|FB>_HOST, _PORT, _USER, _PASSWORD, _DATABASE) and random names for what a test makes there.
#include "data/HLFuncsDBKind.h"

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

namespace hl::test {

// The value of an environment variable, empty when unset.
inline std::string EnvText(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The prefix and ten random hexadecimal digits: a schema, database or table name of one test.
inline std::string RandomTestName(const std::string& prefix) {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    std::string name = prefix;
    std::uint64_t v = random();
    for (int i = 0; i < 10; ++i, v >>= 4) name += "0123456789abcdef"[v & 15];
    return name;
}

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

} // namespace hl::test
