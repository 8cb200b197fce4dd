// labels: postgres
// The work-side pairs on the PostgreSQL test server (HL_TEST_* from scripts/test-databases).
#include "model/tests/HLObjectsProjectsSuite.h"

namespace hl::test::projects {

INSTANTIATE_TEST_SUITE_P(Kinds, ObjectsProjects, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(KindName(p.param));
                         });

} // namespace hl::test::projects
