// labels: mariadb
// The work-time master data on MariaDB.
#include "worktime/tests/WTMasterDataSuite.h"

namespace hl::test::wtmaster {

INSTANTIATE_TEST_SUITE_P(Kinds, WTMasterData, ::testing::Values(hldbMySQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& kind) {
                             return std::string(KindName(kind.param));
                         });

} // namespace hl::test::wtmaster
