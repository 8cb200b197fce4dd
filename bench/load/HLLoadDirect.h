#pragma once
// The database baseline: the work of a REST call done directly through the database core, on a connection of its
// own per thread, from as many threads as the load runs have connections: the single-record read by key, the lists
// of the list cases, and the create of one time entry in a transaction of its own (the database's commit rate).
#include "bench/load/HLLoadFixture.h"
#include "bench/load/HLLoadWrk.h"

#include <string>

namespace hl::loadbench {

// Reads random rows of the fixture's table (clients or times by their key) for the given seconds.
THLLoadFigures HLLoadDirectReads(const THLLoadFixture& fixture, const std::string& table, int threads, double seconds);

// Reads the lists of the load cases with the list route's statement (the twin's list columns, its order and the
// condition), every column of every row, for the given seconds: table "clients" for a random hundred clients by
// their name's prefix, "times" for a random project's time entries from the fixture's list day on.
THLLoadFigures HLLoadDirectLists(const THLLoadFixture& fixture, const std::string& table, int threads, double seconds);

// Inserts new time entries, each in a transaction of its own, for the given seconds; run numbers the identifiers.
THLLoadFigures HLLoadDirectCreates(const THLLoadFixture& fixture, int run, int threads, double seconds);

} // namespace hl::loadbench
