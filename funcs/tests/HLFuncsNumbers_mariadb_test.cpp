// labels: mariadb
// Business numbers and their uniqueness checks on mariadb.
#include "funcs/tests/HLFuncsNumbersSuite.h"

namespace hl::test::numbers {

INSTANTIATE_TEST_SUITE_P(Kinds, Numbers, ::testing::Values(hldbMySQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(hl::test::patchlevel::KindName(p.param));
                         });

} // namespace hl::test::numbers
