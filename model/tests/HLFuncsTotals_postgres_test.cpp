// labels: postgres
// The minute totals and task counters on the PostgreSQL test server (HL_TEST_* from scripts/test-databases).
#include "model/tests/HLFuncsTotalsSuite.h"

namespace hl::test::totals {

INSTANTIATE_TEST_SUITE_P(Kinds, Totals, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(KindName(p.param));
                         });

} // namespace hl::test::totals
