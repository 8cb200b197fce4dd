// labels: firebird owndb
// The built-in work-time master data on the Firebird test server.
#include "worktime/records/tests/WTDefaultDataSuite.h"

namespace hl::test::wtdefaults {

INSTANTIATE_TEST_SUITE_P(Kinds, WTDefaultData, ::testing::Values(hldbFirebird),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(KindName(p.param));
                         });

INSTANTIATE_TEST_SUITE_P(Kinds, WTDefaultDataUpgrade, ::testing::Values(hldbFirebird),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(KindName(p.param));
                         });

} // namespace hl::test::wtdefaults
