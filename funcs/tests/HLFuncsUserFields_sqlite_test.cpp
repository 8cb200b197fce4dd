// labels: sqlite
// The user-field definitions on SQLite in a temporary folder.
#include "funcs/tests/HLFuncsUserFieldsSuite.h"

namespace hl::test::userfields {

INSTANTIATE_TEST_SUITE_P(Kinds, UserFields, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(KindName(p.param));
                         });

} // namespace hl::test::userfields
