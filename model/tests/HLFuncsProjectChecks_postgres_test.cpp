// labels: postgres
// Project checks on the PostgreSQL test server (HL_TEST_* from scripts/test-databases).
#include "model/tests/HLFuncsProjectChecksSuite.h"

namespace hl::test::tasks {

INSTANTIATE_TEST_SUITE_P(Kinds, ProjectChecks, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(hl::test::patchlevel::KindName(p.param));
                         });

} // namespace hl::test::tasks
