// labels: sqlite
// The work-side pairs on a new SQLite database.
#include "model/tests/HLObjectsProjectsSuite.h"

namespace hl::test::projects {

INSTANTIATE_TEST_SUITE_P(Kinds, ObjectsProjects, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(KindName(p.param));
                         });

} // namespace hl::test::projects
