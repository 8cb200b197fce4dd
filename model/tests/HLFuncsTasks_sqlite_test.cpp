// labels: sqlite
// Task field setters, reassignment, moves and deletion on an SQLite file in a temporary folder.
#include "model/tests/HLFuncsTasksSuite.h"

namespace hl::test::tasks {

INSTANTIATE_TEST_SUITE_P(Kinds, Tasks, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(hl::test::patchlevel::KindName(p.param));
                         });

} // namespace hl::test::tasks
