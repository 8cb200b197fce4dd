// labels: sqlite
// User creation, deactivation, card numbers and photos on an SQLite file in a temporary folder.
#include "model/tests/HLFuncsUsersSuite.h"

namespace hl::test::timemeasure {

INSTANTIATE_TEST_SUITE_P(Kinds, Users, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(hl::test::patchlevel::KindName(param.param));
                         });

} // namespace hl::test::timemeasure
