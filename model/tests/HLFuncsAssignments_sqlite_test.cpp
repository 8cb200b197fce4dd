// labels: sqlite
// The project and workgroup assignments on an SQLite file in a temporary folder.
#include "model/tests/HLFuncsAssignmentsSuite.h"

namespace hl::test::assignments {

INSTANTIATE_TEST_SUITE_P(Kinds, Assignments, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(KindName(p.param));
                         });

} // namespace hl::test::assignments
