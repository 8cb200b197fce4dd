// labels: sqlite
// The project structure operations and the copies on an SQLite file in a temporary folder.
#include "model/tests/HLFuncsProjectOpsSuite.h"

namespace hl::test::timemeasure {

INSTANTIATE_TEST_SUITE_P(Kinds, ProjectOps, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(hl::test::patchlevel::KindName(param.param));
                         });

} // namespace hl::test::timemeasure
