#pragma once
// Statement runners of the schema writers.
#include "data/HLFuncsDBCoreTypes.h"

#include <string>

namespace hl {

class THLADConnection;

// Runs a statement whose failure is expected now and then and is skipped without a message (a default row whose
// identifier exists already); true when it ran. On PostgreSQL inside a transaction it runs within a savepoint,
// so that the surrounding transaction survives the failure. None: the global connection.
bool HLDBExecSqlSkipFailure(THLADConnection* connection, const std::string& sql,
                            const THLDBParams& params = THLDBParams());

// The global connection exists, is connected and its stored patch level is above 94 (contingents) / above 93
// (the vacation request check).
bool HLDBGlobalPatchlevelAbove(int level);

} // namespace hl
