#pragma once
// A connection to a new SQLite database file in a temporary folder, for the widget tests that need a few rows.
#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "tests/support/HLTestSupport.h"

#include <string>

namespace hl::test {

struct TSQLiteTestDB {
    TSQLiteTestDB() {
        Connection.SetCheckCreateRightsAfterConnect(false);
        Connection.SetParamsText(HLDBParamsSQLite(File, "", "", "", true));
        Connection.Open();
    }
    TempDir Dir;
    std::string File = Dir.Path() + "/widgets.sqlite";
    THLADConnection Connection;
};

} // namespace hl::test
