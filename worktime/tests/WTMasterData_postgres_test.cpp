// labels: postgres
// The work-time master data on PostgreSQL.
#include "worktime/tests/WTMasterDataSuite.h"

namespace hl::test::wtmaster {

INSTANTIATE_TEST_SUITE_P(Kinds, WTMasterData, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& kind) {
                             return std::string(KindName(kind.param));
                         });

} // namespace hl::test::wtmaster
