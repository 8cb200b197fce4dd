// labels: postgres
// Clock stamps and daily totals on PostgreSQL.
#include "worktime/tests/WTStampOperationsSuite.h"

namespace hl::test::wtstamps {

INSTANTIATE_TEST_SUITE_P(Kinds, WTStampOperations, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& kind) {
                             return std::string(KindName(kind.param));
                         });

} // namespace hl::test::wtstamps
