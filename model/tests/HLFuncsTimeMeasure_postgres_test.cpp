// labels: postgres
// The time measurement and the time-entry operations on the PostgreSQL test server.
#include "model/tests/HLFuncsTimeMeasureSuite.h"

namespace hl::test::timemeasure {

INSTANTIATE_TEST_SUITE_P(Kinds, TimeMeasure, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(hl::test::patchlevel::KindName(param.param));
                         });

} // namespace hl::test::timemeasure
