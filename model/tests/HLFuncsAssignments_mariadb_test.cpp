// labels: mariadb
// The project and workgroup assignments on the MariaDB test server (HL_TEST_* from scripts/test-databases).
#include "model/tests/HLFuncsAssignmentsSuite.h"

namespace hl::test::assignments {

INSTANTIATE_TEST_SUITE_P(Kinds, Assignments, ::testing::Values(hldbMySQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(KindName(p.param));
                         });

} // namespace hl::test::assignments
