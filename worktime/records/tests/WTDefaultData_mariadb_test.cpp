// labels: mariadb
// The built-in work-time master data on the MariaDB test server.
#include "worktime/records/tests/WTDefaultDataSuite.h"

namespace hl::test::wtdefaults {

INSTANTIATE_TEST_SUITE_P(Kinds, WTDefaultData, ::testing::Values(hldbMySQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(KindName(p.param));
                         });

INSTANTIATE_TEST_SUITE_P(Kinds, WTDefaultDataUpgrade, ::testing::Values(hldbMySQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(KindName(p.param));
                         });

} // namespace hl::test::wtdefaults
