// labels: firebird owndb
// Business numbers and their uniqueness checks on firebird.
#include "funcs/tests/HLFuncsNumbersSuite.h"

namespace hl::test::numbers {

INSTANTIATE_TEST_SUITE_P(Kinds, Numbers, ::testing::Values(hldbFirebird),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(hl::test::patchlevel::KindName(p.param));
                         });

} // namespace hl::test::numbers
