// labels: sqlite
// The running-entry status and the user totals on an SQLite file in a temporary folder.
#include "model/tests/HLFuncsRunningStatusSuite.h"

namespace hl::test::timemeasure {

INSTANTIATE_TEST_SUITE_P(Kinds, RunningStatus, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(hl::test::patchlevel::KindName(param.param));
                         });

} // namespace hl::test::timemeasure
