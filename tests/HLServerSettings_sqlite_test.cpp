// labels: http sqlite statusblock
// The service program on an SQLite database decides on the settings stored in it (see HLServerSettingsSuite.h).
#include "tests/HLServerSettingsSuite.h"

namespace hl {
namespace {

TEST(ServerSettingsSQLite, TheLimitsAndTheWorkgroupRulesFollowTheStoredSettings) {
    const test::TempDir dir("hlsettings");
    const std::string params = test::load::NewSQLiteDatabase(dir / "data.sqlite");
    ASSERT_FALSE(HasFailure());
    test::serversettings::TheServerFollowsItsStoredSettings(params, dir.Path(), hldbSQLite);
}

} // namespace
} // namespace hl
