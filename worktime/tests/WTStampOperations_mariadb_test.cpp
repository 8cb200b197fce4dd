// labels: mariadb
// Clock stamps and daily totals on MariaDB.
#include "worktime/tests/WTStampOperationsSuite.h"

namespace hl::test::wtstamps {

INSTANTIATE_TEST_SUITE_P(Kinds, WTStampOperations, ::testing::Values(hldbMySQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& kind) {
                             return std::string(KindName(kind.param));
                         });

} // namespace hl::test::wtstamps
