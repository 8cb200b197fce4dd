// labels: postgres
// The user-group, price, state and application-log pairs on the PostgreSQL test server (HL_TEST_* from
// scripts/test-databases).
#include "model/tests/HLObjectsGroupsSuite.h"

namespace hl::test::groups {

INSTANTIATE_TEST_SUITE_P(Kinds, Groups, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(KindName(p.param));
                         });

} // namespace hl::test::groups
