// labels: sqlite
// The user-group, price, state and application-log pairs on a new SQLite database.
#include "model/tests/HLObjectsGroupsSuite.h"

namespace hl::test::groups {

INSTANTIATE_TEST_SUITE_P(Kinds, Groups, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(KindName(p.param));
                         });

} // namespace hl::test::groups
