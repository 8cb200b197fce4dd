// labels: http postgres statusblock
// The README's steps of a server on PostgreSQL (see HLServerSetupSuite.h) on the test database server.
#include "tests/HLServerSetupSuite.h"

namespace hl::test::serversetup {
INSTANTIATE_TEST_SUITE_P(Kinds, ServerSetup, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& kind) {
                             return std::string(TestServerEnvKind(kind.param));
                         });
} // namespace hl::test::serversetup
