// labels: postgres
// The built-in work-time master data on the PostgreSQL test server.
#include "worktime/records/tests/WTDefaultDataSuite.h"

namespace hl::test::wtdefaults {

INSTANTIATE_TEST_SUITE_P(Kinds, WTDefaultData, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(KindName(p.param));
                         });

INSTANTIATE_TEST_SUITE_P(Kinds, WTDefaultDataUpgrade, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(KindName(p.param));
                         });

} // namespace hl::test::wtdefaults
