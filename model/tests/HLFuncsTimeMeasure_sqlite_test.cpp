// labels: sqlite
// The time measurement and the time-entry operations on an SQLite file in a temporary folder.
#include "model/tests/HLFuncsTimeMeasureSuite.h"

namespace hl::test::timemeasure {

INSTANTIATE_TEST_SUITE_P(Kinds, TimeMeasure, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(hl::test::patchlevel::KindName(param.param));
                         });

} // namespace hl::test::timemeasure
