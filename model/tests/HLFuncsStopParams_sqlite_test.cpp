// labels: sqlite
// What a stop leaves beside the entry, on an SQLite file in a temporary folder.
#include "model/tests/HLFuncsStopParamsSuite.h"

namespace hl::test::timemeasure {

INSTANTIATE_TEST_SUITE_P(Kinds, StopParams, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(hl::test::patchlevel::KindName(param.param));
                         });

} // namespace hl::test::timemeasure
