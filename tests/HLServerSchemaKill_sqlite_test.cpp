// labels: http sqlite statusblock soak
// The first start in an empty program folder, with its own SQLite database, killed at a spread of moments (see
// HLServerSchemaKillSuite.h).
#include "tests/HLServerSchemaKillSuite.h"

namespace hl::test::serversetup {
// the set-up's own tests run in their own programs
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ServerSetup);
INSTANTIATE_TEST_SUITE_P(Kinds, ServerSchemaKill, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("sqlite"); });
} // namespace hl::test::serversetup
