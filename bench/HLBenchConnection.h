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

} // namespace hl
