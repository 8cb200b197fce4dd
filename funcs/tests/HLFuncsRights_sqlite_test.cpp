// labels: sqlite
// The rights and roles of a user context on SQLite.
#include "funcs/tests/HLFuncsRightsSuite.h"

namespace hl::test::rights {

INSTANTIATE_TEST_SUITE_P(Kinds, RightsDatabase, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(hl::test::patchlevel::KindName(p.param));
                         });

} // namespace hl::test::rights
