// labels: postgres
// The lookup caches on the PostgreSQL test server (HL_TEST_* from scripts/test-databases).
#include "funcs/tests/HLFuncsCachesSuite.h"

namespace hl::test::caches {

INSTANTIATE_TEST_SUITE_P(Kinds, Caches, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(KindName(p.param));
                         });

} // namespace hl::test::caches
