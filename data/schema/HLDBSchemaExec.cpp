// Statement runners of the schema writers.
#include "data/schema/HLDBSchemaExec.h"

#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"

namespace hl {

bool HLDBExecSqlSkipFailure(THLADConnection* connection, const std::string& sql, const THLDBParams& params) {
    THLADConnection* conn = HLDBConnectionOrMain(connection);
    // On PostgreSQL one failed statement makes the server refuse the rest of the transaction.
    // Other kinds, a null connection and work outside a transaction take the direct path.
    const bool savepoint = conn != nullptr && conn->InTransaction() && conn->GetDatabaseType() == hldbPostgreSQL;
    if (!savepoint) return HLDBExecSql(conn, sql, params, false);
    conn->StartTransaction(); // a savepoint inside the running transaction
    bool ran = false;
    try {
        ran = HLDBExecSql(conn, sql, params, false);
    } catch (...) {
        // The savepoint must end here too, or the caller's next Commit or Rollback would close
        // this inner level.
        conn->Rollback();
        throw;
    }
    if (ran) {
        conn->Commit();
    } else {
        conn->Rollback();
    }
    return ran;
}

bool HLDBGlobalPatchlevelAbove(int level) {
    return adcMain != nullptr && adcMain->Connected() && adcMain->Patchlevel() > level;
}

} // namespace hl
