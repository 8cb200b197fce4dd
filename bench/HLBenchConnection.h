#pragma once
// The benchmarks' own database connections: opened from a parameter text without the schema-rights test, and
// the parameters of the PostgreSQL server of the test run (HL_TEST_PG_*).
#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreConnection.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace hl {

// The environment variable's value; empty when it is not set.
inline std::string HLBenchEnv(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

inline std::unique_ptr<THLADConnection> HLBenchOpen(const std::string& params) {
    auto c = std::make_unique<THLADConnection>();
    c->SetCheckCreateRightsAfterConnect(false);
    c->SetParamsText(params);
    c->Open();
    return c;
}

// The parameter text of the database on the test run's PostgreSQL server (HL_TEST_PG_DATABASE when empty).
inline std::string HLBenchPgParams(const std::string& database = std::string(),
                                   const std::string& title = std::string()) {
    return HLDBParamsPostgreSQL(HLBenchEnv("HL_TEST_PG_HOST"),
                                database.empty() ? HLBenchEnv("HL_TEST_PG_DATABASE") : database,
                                HLBenchEnv("HL_TEST_PG_USER"), HLBenchEnv("HL_TEST_PG_PASSWORD"),
                                std::atoi(HLBenchEnv("HL_TEST_PG_PORT").c_str()), title, true);
}

// The privileged role of the test run's PostgreSQL server that makes and drops databases (HL_TEST_PG_ADMIN_USER;
// the test user when it is not set).
inline std::string HLBenchPgAdminParams() {
    const std::string user = HLBenchEnv("HL_TEST_PG_ADMIN_USER");
    if (user.empty()) return HLBenchPgParams();
    return HLDBParamsPostgreSQL(HLBenchEnv("HL_TEST_PG_HOST"), HLBenchEnv("HL_TEST_PG_DATABASE"), user,
                                HLBenchEnv("HL_TEST_PG_ADMIN_PASSWORD"),
                                std::atoi(HLBenchEnv("HL_TEST_PG_PORT").c_str()), "", true);
}

} // namespace hl
