// labels: postgres
// The running-entry status and the user totals on the PostgreSQL test server.
#include "model/tests/HLFuncsRunningStatusSuite.h"

namespace hl::test::timemeasure {

INSTANTIATE_TEST_SUITE_P(Kinds, RunningStatus, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(hl::test::patchlevel::KindName(param.param));
                         });

} // namespace hl::test::timemeasure
