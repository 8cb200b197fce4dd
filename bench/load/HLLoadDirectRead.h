#pragma once
// The database baseline: the single-record read of the REST read done directly through the database core, a
// query on a connection of its own per thread, from as many threads as the load runs have connections.
#include "bench/load/HLLoadFixture.h"
#include "bench/load/HLLoadWrk.h"

#include <string>

namespace hl::loadbench {

// Reads random rows of the fixture's table (clients or times by their key) for the given seconds.
THLLoadFigures HLLoadDirectReads(const THLLoadFixture& fixture, const std::string& table, int threads, double seconds);

} // namespace hl::loadbench
