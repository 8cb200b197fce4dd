// labels: postgres
// Task field setters, reassignment, moves and deletion on the PostgreSQL test server (HL_TEST_* from
// scripts/test-databases).
#include "model/tests/HLFuncsTasksSuite.h"

namespace hl::test::tasks {

INSTANTIATE_TEST_SUITE_P(Kinds, Tasks, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(hl::test::patchlevel::KindName(p.param));
                         });

} // namespace hl::test::tasks
