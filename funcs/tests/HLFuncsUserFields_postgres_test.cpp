// labels: postgres
// The user-field definitions on the PostgreSQL test server (HL_TEST_* from scripts/test-databases).
#include "funcs/tests/HLFuncsUserFieldsSuite.h"

namespace hl::test::userfields {

INSTANTIATE_TEST_SUITE_P(Kinds, UserFields, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(KindName(p.param));
                         });

} // namespace hl::test::userfields
