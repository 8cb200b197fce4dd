/*
 * Runs the statements of one change with a single shared parameter set inside one transaction; the
 * first failing statement ends the loop, so later ones never run.
 */
#include "screens/users/HLUsersDB.h"

#include "data/HLFuncsDBCoreSQL.h"
#include "model/HLFuncsRowCopy.h"

namespace hl {

bool HLUsersExecInTransaction(THLADConnection& connection, const std::vector<std::string>& statements,
                              const THLDBParams& params) {
    return rowcopy::InTransaction(connection, [&] {
        for (const std::string& sql : statements)
            if (!HLDBExecSql(&connection, sql, params, true)) return false;
        return true;
    });
}

} // namespace hl
