#pragma once
// The system table and its row as the patch-level engine makes them for a new database, for a suite that builds its
// own tables instead of bringing the database to the program's level: the program's start-up step (TProgramStart)
// then reads the system settings from that row, and the settings dialog writes them there.
#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/schema/HLDBPatchlevel.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace hl::test {

inline void CreateSystemRow(THLADConnection& connection) {
    ASSERT_TRUE(HLDBExecSql(&connection, HLDBCreateTableSystemBuildSQL(connection.GetDatabaseType(), ""), false));
    THLDBParams p;
    p.Add("system_nr", Variant(CreateGUIDString()));
    p.Add("patchlevel", Variant(0));
    p.Add("language", Variant(1031));
    p.Add("database_nr", Variant(CreateGUIDString()));
    std::int64_t rows = 0;
    ASSERT_TRUE(HLDBExecuteParams("insert into {id system} (system_nr,patchlevel,DBLanguageID,database_nr,lastchange) "
                                  "values(:system_nr,:patchlevel,:language,:database_nr,:utcnow)",
                                  rows, &connection, p));
    if (connection.InTransaction()) connection.Commit();
}

} // namespace hl::test
