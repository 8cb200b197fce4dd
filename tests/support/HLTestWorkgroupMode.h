#pragma once
// The database's workgroup mode for a test that started the program (TProgramStart): the mode is the database's
// own, held in the system row's column as the system record writes it, and the program reads it when its
// connection opens. SQLite never has a workgroup mode on (the program reads off whatever is stored), so a test of a
// mode other than off runs that case on the kinds that have one.
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsProgramStartup.h"

#include <gtest/gtest.h>

namespace hl::test {

// Writes the mode into the system row and lets the program read it as at connect; whether the program now works
// in that mode (false on SQLite for every mode but off, and then nothing is written).
inline bool WriteWorkgroupMode(THLADConnection& connection, THLWorkgroupMode mode) {
    if (mode != hlwmOff && connection.GetDatabaseType() == hldbSQLite) return false;
    if (connection.FieldExists("system", "workgroupmode")) {
        THLDBParams p;
        p.Add("mode", Variant(static_cast<int>(mode)));
        EXPECT_TRUE(HLDBExecSql(&connection, "update {id system} set workgroupmode = :mode", p, false));
    }
    HLProgramDatabaseOpened(connection);
    return SysConfiguration && SysConfiguration->WorkgroupMode == mode;
}

} // namespace hl::test
