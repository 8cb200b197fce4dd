// labels: sqlite
// Project checks on an SQLite file in a temporary folder.
#include "model/tests/HLFuncsProjectChecksSuite.h"

namespace hl::test::tasks {

INSTANTIATE_TEST_SUITE_P(Kinds, ProjectChecks, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(hl::test::patchlevel::KindName(p.param));
                         });

} // namespace hl::test::tasks
