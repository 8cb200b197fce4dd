// labels: sqlite
// The minute totals and task counters on an SQLite file in a temporary folder.
#include "model/tests/HLFuncsTotalsSuite.h"

namespace hl::test::totals {

INSTANTIATE_TEST_SUITE_P(Kinds, Totals, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(KindName(p.param));
                         });

} // namespace hl::test::totals
