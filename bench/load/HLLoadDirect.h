#pragma once
// The database baseline: the work of a REST call done directly through the database core, on a connection of its
// own per thread, from as many threads as the load runs have connections: the single-record read by key, and the
// create of one time entry in a transaction of its own (the database's commit rate).
#include "bench/load/HLLoadFixture.h"
#include "bench/load/HLLoadWrk.h"

#include <string>

namespace hl::loadbench {

// Reads random rows of the fixture's table (clients or times by their key) for the given seconds.
THLLoadFigures HLLoadDirectReads(const THLLoadFixture& fixture, const std::string& table, int threads, double seconds);

// Inserts new time entries, each in a transaction of its own, for the given seconds; run numbers the identifiers.
THLLoadFigures HLLoadDirectCreates(const THLLoadFixture& fixture, int run, int threads, double seconds);

} // namespace hl::loadbench
