// labels: firebird
// The work-time record pairs on the Firebird test server (HL_TEST_* from scripts/test-databases).
#include "worktime/records/tests/WTObjectsSuite.h"

namespace hl::test::wtobjects {

INSTANTIATE_TEST_SUITE_P(Kinds, WTObjects, ::testing::Values(hldbFirebird),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(KindName(p.param));
                         });

} // namespace hl::test::wtobjects
