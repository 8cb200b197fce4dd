// labels: sqlite
// The lookup caches on SQLite.
#include "funcs/tests/HLFuncsCachesSuite.h"

namespace hl::test::caches {

INSTANTIATE_TEST_SUITE_P(Kinds, Caches, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(KindName(p.param));
                         });

} // namespace hl::test::caches
