// labels: http mariadb statusblock soak
// The first start on MariaDB killed at a spread of moments (see HLServerSchemaKillSuite.h) on the test database server.
#include "tests/HLServerSchemaKillSuite.h"

namespace hl::test::serversetup {
// the set-up's own tests run in their own programs
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ServerSetup);
INSTANTIATE_TEST_SUITE_P(Kinds, ServerSchemaKill, ::testing::Values(hldbMySQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& kind) {
                             return std::string(TestServerEnvKind(kind.param));
                         });
} // namespace hl::test::serversetup
