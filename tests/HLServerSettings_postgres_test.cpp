// labels: http postgres statusblock
// The service program on a PostgreSQL database of its own decides on the settings stored in it (see
// HLServerSettingsSuite.h).
#include "tests/HLServerSettingsSuite.h"

namespace hl {
namespace {

TEST(ServerSettingsPostgres, TheLimitsAndTheWorkgroupRulesFollowTheStoredSettings) {
    const test::load::TOwnPostgresDatabase database;
    if (database.Params.empty()) {
        if (test::EnvText("HL_TEST_DATABASES_REQUIRED") == "1") FAIL() << "HL_TEST_PG_* are not set";
        GTEST_SKIP() << "HL_TEST_PG_* are not set: no test server";
    }
    const test::TempDir dir("hlsettings");
    test::serversettings::TheServerFollowsItsStoredSettings(database.Params, dir.Path(), hldbPostgreSQL);
}

} // namespace
} // namespace hl
