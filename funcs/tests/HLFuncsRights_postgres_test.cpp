// labels: postgres
// The rights and roles of a user context on the PostgreSQL test server (HL_TEST_* from scripts/test-databases).
#include "funcs/tests/HLFuncsRightsSuite.h"

namespace hl::test::rights {

INSTANTIATE_TEST_SUITE_P(Kinds, RightsDatabase, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(hl::test::patchlevel::KindName(p.param));
                         });

} // namespace hl::test::rights
