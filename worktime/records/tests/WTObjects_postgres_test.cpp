// labels: postgres
// The work-time record pairs on the PostgreSQL test server (HL_TEST_* from scripts/test-databases).
#include "worktime/records/tests/WTObjectsSuite.h"

namespace hl::test::wtobjects {

INSTANTIATE_TEST_SUITE_P(Kinds, WTObjects, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(KindName(p.param));
                         });

} // namespace hl::test::wtobjects
