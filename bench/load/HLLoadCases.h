#pragma once
// The measured requests: each case is a Lua script for the load generator, made for one run (the run number keeps
// the identifiers of created records apart between runs).
#include "bench/load/HLLoadFixture.h"
#include "bench/load/HLLoadStatements.h"

#include <functional>
#include <string>
#include <vector>

namespace hl::loadbench {

struct THLLoadCase {
    std::string Name;
    // The row of the database baseline its rate is compared with.
    std::string Baseline;
    std::function<std::string(int run)> Script;
    // The n-th request of the same kind as the script's, for counting its statements.
    std::function<THLLoadSample(int n)> Sample;
};

// The cases against the service program with a login token of the fixture's first user.
// The names of the database baseline rows.
inline constexpr char kReadClient[] = "direct read client";
inline constexpr char kReadTimeEntry[] = "direct read time entry";
inline constexpr char kCreateTimeEntry[] = "direct create time entry";
inline constexpr char kListClients[] = "direct list clients";
inline constexpr char kListTimeEntries[] = "direct list time entries";

std::vector<THLLoadCase> HLLoadServerCases(const THLLoadFixture& fixture, const std::string& token);

// The path of one client's record in the short identifier form (what the static baseline serves).
std::string HLLoadClientPath(int n);

// A fixed request to one path (the static baseline and the first client read).
std::string HLLoadFixedScript(const std::string& path, const std::string& token);

} // namespace hl::loadbench
