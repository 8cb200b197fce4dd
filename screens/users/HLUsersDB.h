#pragma once
// The statements of one change of the user area, in one transaction.
#include "data/HLFuncsDBCoreTypes.h"

#include <string>
#include <vector>

namespace hl {

class THLADConnection;

// Runs the statements with the values in one transaction (a savepoint inside a running one): committed when every
// one succeeded; else rolled back and false, the failure shown by the database layer.
bool HLUsersExecInTransaction(THLADConnection& connection, const std::vector<std::string>& statements,
                              const THLDBParams& params);

} // namespace hl
