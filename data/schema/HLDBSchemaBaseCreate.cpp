#include "data/schema/HLDBSchemaBaseCreate.h"

#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"

namespace hl {

bool HLDBCreateBaseSchemaTables(THLADConnection* connection, std::vector<std::string>* errors,
                                const std::function<void(const THLDBTableDef&)>& afterTable) {
    if (!connection) connection = adcMain;
    const THLDBKind kind = connection ? connection->GetDatabaseType() : hldbUnknown;
    const THLDBColumnTypes& types = HLDBColumnTypesForKind(kind);
    bool result = true;
    for (const THLDBTableDef& table : HLDBBaseSchemaTables()) {
        const bool created = HLDBExecSql(connection, HLDBCreateTableSQL(table, kind, types), table.ShowErrors, errors);
        result = result && created;
        if (result) {
            // The statements of PatchDBCreateIndex and PatchDBAddForeignKey, run the same way: without a
            // message, failures into the error list; their success does not count.
            for (const std::string& sql : HLDBCreateIndexesSQL(table)) HLDBExecSql(connection, sql, false, errors);
            for (const std::string& sql : HLDBAddForeignKeysSQL(table, kind))
                HLDBExecSql(connection, sql, false, errors);
        }
        if (afterTable) afterTable(table);
    }
    return result;
}

} // namespace hl
